// The session's rules: the check texts, the damage-dice templates with the
// seven values filled in, the situation words, the situational modifier of a
// named check and the keyword test, and the full recomputation, on the
// sample database with the input's records added.
//
// Input, parts separated by zero bytes:
//   0 "ダイス" lines (name ":" template), one template chosen by the numbers
//   1 the situation, one value a line: check name, declaration 1 and 2,
//     attribute, enemy race, attack method, bullet, magic kind, keyword,
//     then the numbers: act modifier, action modifier, flags (bits: riding,
//     flying, fallen, ambidextrous, bullet enabled), weapon row, dice entry,
//     and the seven template values (power, extra damage, critical, power
//     increase, dice modifier, decay rate, damage modifier), "," between
//   2 "宣言特技" lines   3 "弾丸" lines   4 "効果" lines (become running
//     effects)   5 "判定" lines   6 "コード" lines (macros)
//   7 the session character's weapons   8 its armour (all equipped)

#include <string>
#include <vector>

#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionCharacter.h"
#include "session/SessionRules.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The window side, answering from the input; what the rules write goes
// nowhere.
class InputView : public SessionView {
public:
    explicit InputView(SessionSituation situation) : situation_(std::move(situation)) {}
    SessionSituation GetSituation() const override { return situation_; }
    void SetNumber(int, int) override {}
    void SendEditUpdate(int) override {}
    void RunRefresher(int) override {}

private:
    SessionSituation situation_;
};

std::string Line(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Bytes(data, size), 9);
    fuzz::RestoreSampleDatabase();
    fuzz::FixSeams();
    ResetSessionCharacterForTests();
    fuzz::AddLines(database.dice, parts[0]);
    fuzz::AddLines(database.declarations, parts[2]);
    fuzz::AddLines(database.bullets, parts[3]);
    fuzz::AddLines(database.judges, parts[5]);
    fuzz::AddLines(database.codes, parts[6]);

    const std::vector<std::string> lines = fuzz::Lines(parts[1]);
    std::vector<std::string> numbers = Split(Line(lines, 9), ",", 0);
    numbers.resize(16);
    std::vector<int> n;
    for (const std::string& number : numbers) n.push_back(ToInt(number));
    SessionSituation situation;
    situation.declaration1 = Line(lines, 1);
    situation.declaration2 = Line(lines, 2);
    situation.attribute = Line(lines, 3);
    situation.enemyTribe = Line(lines, 4);
    situation.attackMethod = Line(lines, 5);
    situation.bullet = Line(lines, 6);
    situation.magicKind = Line(lines, 7);
    situation.actModifier = n[0];
    situation.actionModifier = n[1];
    situation.riding = n[2] & 1;
    situation.flying = n[2] & 2;
    situation.fallen = n[2] & 4;
    situation.ambidextrous = n[2] & 8;
    situation.bulletEnabled = n[2] & 16;
    situation.selectedWeaponRow = n[3];
    situation.diceIndex = n[4];

    CharacterData character;
    for (const std::string& line : fuzz::Lines(parts[7])) {
        WeaponData weapon;
        weapon.Parse(line);
        const int index = character.GetWeaponCount();
        character.SetWeapon(index, weapon);
        character.EquipWeapon(index);
    }
    for (const std::string& line : fuzz::Lines(parts[8])) {
        ProtectorData protector;
        protector.Parse(line);
        const int index = character.GetProtectorCount();
        character.SetProtector(index, protector);
        character.EquipProtector(index);
    }
    SessionCharacterData& session = SessionCharacter();
    session.Attach(character);
    for (const std::string& line : fuzz::Lines(parts[4])) {
        EffectData effect;
        effect.Parse(line);
        session.AddEffect(effect, 0);
    }

    InputView view(situation);
    SetSessionView(&view);
    (void)FormatCheckDice(n[0]);
    (void)FormatCheckDice(GetSituationalModifier(Line(lines, 0)));
    (void)MakeDamageDiceText(n[5], n[6], n[7], n[8], n[9], n[10], n[11]);
    (void)BuildSituationKeys();
    (void)IsSessionKeywordActive(Line(lines, 8));
    RefreshSessionFields();
    session.AdvanceRound();
    SetSessionView(nullptr);
    ResetSessionCharacterForTests();
    return 0;
}
