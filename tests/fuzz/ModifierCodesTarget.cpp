// Modifier codes: macro substitution and condition groups, the modifier
// table, the sums with and without conditions, the keyword test, and the
// character's totals with "%" references, the code worn on a weapon.
//
// Input, parts separated by zero bytes: 0 "コード" lines (macros), 1 "魔法種別"
// lines, 2 the code, 3 the condition text, 4 the key.

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "character/RevisionTable.h"
#include "records/Database.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Bytes(data, size), 5);
    const std::string& code = parts[2];
    const std::string& conditions = parts[3];
    const std::string& key = parts[4];
    ResetDatabaseForTests();
    fuzz::AddLines(database.codes, parts[0]);
    fuzz::AddLines(database.magicKinds, parts[1]);

    (void)ExpandEffectText(code);
    RevisionTable table;
    table.AddCode(code);
    (void)table.Get(key);
    (void)table.Contains(key);
    (void)SumEffectModifier(code, "", key);
    (void)SumEffectModifier(code, conditions, key);
    (void)HasEffect(code, key);

    CharacterData character;
    WeaponData weapon;
    weapon.code = code;
    character.SetWeapon(0, weapon);
    character.EquipWeapon(0);
    (void)character.GetRevisionTotal(key, "");
    (void)character.GetRevisionTotal(key, conditions);
    (void)character.HasRevision(key);
    (void)character.EvaluateRevision(code, conditions, key);
    (void)character.ExpandReferences(code);
    (void)character.GetHP();
    (void)character.GetWeaponPower(0);
    ResetDatabaseForTests();
    return 0;
}
