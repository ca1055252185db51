#include "session/SessionRules.h"

#include <cstddef>
#include <utility>

#include "character/RevisionTable.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionCharacter.h"

namespace {

// The session window registers itself while it exists; the rules are
// single-threaded like the window, so plain statics will do.
SessionView* currentView = nullptr;
bool recomputing = false;

long long Wide(int value) { return value; }

SessionSituation ReadSituation() { return currentView != nullptr ? currentView->GetSituation() : SessionSituation(); }

// The view is looked up anew for every call: a handler run by a write may
// close the window.
void Write(int control, int value) {
    if (currentView != nullptr) currentView->SetNumber(control, value);
}

void SendEditUpdate(int control) {
    if (currentView != nullptr) currentView->SendEditUpdate(control);
}

void RunRefresher(int type) {
    if (currentView != nullptr) currentView->RunRefresher(type);
}

struct ModifierControl {
    const char* name;
    int control;
};

// Check names and the controls that show their situational modifier.
const ModifierControl kWindowControls[] = {
    {"回避力", 20047},         {"防護点", 20051},         {"生命抵抗力", 20012},
    {"精神抵抗力", 20016},     {"物理ダメージ軽減", 20021}, {"魔法ダメージ軽減", 20028},
    {"魔物知識", 20072},       {"先制力", 20083},         {"被回復量", 20043},
};
const ModifierControl kWeaponControls[] = {
    {"命中力", 21011}, {"威力", 21022}, {"クリティカル値", 21025}, {"追加ダメージ", 21029}, {"射程", 21033},
};
const ModifierControl kMagicControls[] = {
    {"魔力", 22032}, {"行使判定", 22036}, {"魔法ダメージ", 22040}, {"回復量", 22044},
};
const ModifierControl kParamControls[] = {
    {"器用度", 26011},         {"敏捷度", 26012},         {"筋力", 26013},
    {"生命力", 26014},         {"知力", 26015},           {"精神力", 26016},
    {"器用度ボーナス", 26111}, {"敏捷度ボーナス", 26112}, {"筋力ボーナス", 26113},
    {"生命力ボーナス", 26114}, {"知力ボーナス", 26115},   {"精神力ボーナス", 26116},
    {"HP", 26142},             {"MP", 26146},             {"移動力", 26150},
};
constexpr int kLimitedMoveControl = 20055;
constexpr int kWeaponRangeModifierControl = 21033;
constexpr int kWeaponPowerBaseControl = 21021;
constexpr int kParamMoveModifierControl = 26150;

bool IsCheck(const std::string& name) {
    if (name == "行為判定" || name == "行動判定") return false;
    for (const char* check : {"命中力", "回避力", "行使判定", "魔物知識", "先制力", "生命抵抗力", "精神抵抗力"}) {
        if (name == check) return true;
    }
    // Looked up, not walked: this runs for every modifier of every row.
    return database.judges.Find(name) != nullptr;
}

// An empty combo declares nothing, even should a record have no name.
std::string DeclarationText(const std::string& name) {
    return name.empty() ? std::string() : database.declarations.FindByName(name).text;
}

// A feat is declared once however many combos name it: the second combo
// naming the first one's feat declares nothing more, neither its text nor
// its word.
std::string SecondDeclaration(const SessionSituation& situation) {
    return situation.declaration2 == situation.declaration1 ? std::string() : situation.declaration2;
}

std::string DeclarationTexts(const SessionSituation& situation) {
    return DeclarationText(situation.declaration1) + "," + DeclarationText(SecondDeclaration(situation));
}

std::string SituationKeys(const SessionSituation& situation) {
    const SessionCharacterData& character = SessionCharacter();
    std::string keys;
    if (situation.riding) keys += "騎乗,";
    keys += situation.declaration1 + ",";
    keys += SecondDeclaration(situation) + ",";
    keys += situation.attribute + "属性,";
    keys += situation.enemyTribe + ",";
    keys += situation.attackMethod + ",";
    for (int i = 0; i < character.GetEffectCount(); ++i) {
        if (character.IsEffectEnabled(i) != 0) keys += character.GetEffect(i).name + ",";
    }
    return keys;
}

// Summed wide: every term may come from a file or a typed number.
long long SituationalModifier(const SessionSituation& situation, const std::string& keys, const std::string& name) {
    const SessionCharacterData& character = SessionCharacter();
    long long r = 0;
    if (name == "行為判定") r += situation.actModifier;
    if (name == "行動判定") {
        if (situation.fallen) r -= 2;
        r += situation.actionModifier;
    }
    // Every check takes the act modifier; all but the two resistances also
    // take the action modifier and the fallen penalty.
    if (IsCheck(name)) {
        r += SituationalModifier(situation, keys, "行為判定");
        if (name != "生命抵抗力" && name != "精神抵抗力") r += SituationalModifier(situation, keys, "行動判定");
    }
    if (name == "命中力" && situation.ambidextrous) r -= 2;
    if (situation.bulletEnabled) {
        const std::string effect = database.bullets.FindByName(situation.bullet).effect;
        r += Wide(character.EvaluateRevision(effect, "", name)) + character.EvaluateRevision(effect, keys, name);
    }
    const std::string declarations = DeclarationTexts(situation);
    r += Wide(character.EvaluateRevision(declarations, "", name)) + character.EvaluateRevision(declarations, keys, name);
    r += Wide(character.GetEffectRevisionTotal(name, "")) + character.GetEffectRevisionTotal(name, keys);
    // Flight lifts the familiar; riding a flying familiar lifts the rider.
    if (situation.flying) {
        if (name == "使役命中力" || name == "使役回避力") r += 1;
        if (situation.riding && (name == "命中力" || name == "回避力")) r += 1;
    }
    r += character.GetRevisionTotal(name, keys);
    return r;
}

// Clears the recomputation flag however the recomputation ends.
class RecomputeGuard {
public:
    RecomputeGuard() : owns_(!recomputing) { recomputing = true; }
    ~RecomputeGuard() {
        if (owns_) recomputing = false;
    }
    RecomputeGuard(const RecomputeGuard&) = delete;
    RecomputeGuard& operator=(const RecomputeGuard&) = delete;
    bool Owns() const { return owns_; }

private:
    bool owns_;
};

}  // namespace

void SetSessionView(SessionView* view) { currentView = view; }

std::string FormatCheckDice(int n) {
    if (n > 0) return "2d6+" + ToString(n);
    if (n < 0) return "2d6" + ToString(n);
    return "2d6";
}

// A key outside any brace group (a malformed template) is left as it
// stands and the search goes on after it.
// Templates are code page 932 text: "{", "}" and "[" are also second bytes
// of double-byte characters (＋ is 81 7B), so the template is searched by
// character, never inside one.
std::string FillDiceTemplateKey(std::string templateText, const std::string& key, int value) {
    const std::string number = ToString(value);
    std::string text = ReplaceAll(std::move(templateText), "[" + key + "]", number);
    if (key.empty()) return text;
    std::size_t from = 0;
    for (std::size_t p = FindText(text, key, from); p != std::string::npos; p = FindText(text, key, from)) {
        const std::size_t open = FindLastText(text, "{", p);
        const std::size_t close = FindText(text, "}", p + key.size());
        const bool inGroup = open != std::string::npos && close != std::string::npos &&
                             FindText(text, "}", open) > p;
        if (!inGroup) {
            from = p + key.size();
            continue;
        }
        std::string group;
        if (value != 0) {
            group = ReplaceAll(text.substr(open + 1, close - open - 1), key, number);
            group = ReplaceAll(group, "%+", value >= 1 ? "+" : "");
        }
        text.replace(open, close - open + 1, group);
        from = open;
    }
    return text;
}

std::string MakeDamageDiceText(int power, int extraDamage, int critical, int powerIncrease, int diceModifier,
                               int decayRate, int damageModifier) {
    const int index = ReadSituation().diceIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= database.dice.records.size()) return "";
    std::string text = database.dice.records[static_cast<std::size_t>(index)].templateText;
    // 威力上昇 before 威力, which it contains.
    text = FillDiceTemplateKey(text, "威力上昇", powerIncrease);
    text = FillDiceTemplateKey(text, "威力", power);
    text = FillDiceTemplateKey(text, "追加ダメージ", extraDamage);
    text = FillDiceTemplateKey(text, "クリティカル値", critical);
    text = FillDiceTemplateKey(text, "ダイス修正", diceModifier);
    text = FillDiceTemplateKey(text, "減衰率", decayRate);
    text = FillDiceTemplateKey(text, "ダメージ修正", damageModifier);
    return text;
}

std::string BuildSituationKeys() { return SituationKeys(ReadSituation()); }

int GetSituationalModifier(const std::string& name) {
    const SessionSituation situation = ReadSituation();
    return ClampToInt(SituationalModifier(situation, SituationKeys(situation), name));
}

bool IsSessionKeywordActive(const std::string& keyword) {
    const SessionSituation situation = ReadSituation();
    if (situation.bulletEnabled && HasEffect(database.bullets.FindByName(situation.bullet).effect, keyword)) {
        return true;
    }
    if (HasEffect(DeclarationTexts(situation), keyword)) return true;
    return SessionCharacter().HasEffectKeyword(keyword);
}

int ReducedMentalPointCost(int cost, const std::string& kind) {
    if (cost == 0) return 0;
    const long long reduced = Wide(cost) - SessionCharacter().GetReduction(kind) - GetSituationalModifier("軽減") -
                              GetSituationalModifier("軽減[" + kind + "]");
    return ClampToInt(reduced < 1 ? 1 : reduced);
}

// The writes below run control handlers that call this again; those calls
// return at once.
void RefreshSessionFields() {
    const RecomputeGuard guard;
    if (!guard.Owns()) return;
    const SessionCharacterData& character = SessionCharacter();
    const std::string keys = BuildSituationKeys();

    for (const ModifierControl& row : kWindowControls) {
        const std::string name = row.name;
        long long v = GetSituationalModifier(name);
        if (name == "回避力" || name == "防護点") {
            for (int i = 0; i < character.GetProtectorCount(); ++i) {
                if (!character.IsProtectorEquipped(i)) continue;
                const ProtectorData protector = character.GetProtector(i);
                v += Wide(GetSituationalModifier(name + "[" + protector.category + "]")) +
                     character.EvaluateRevision(protector.code, keys, "[" + name + "]");
            }
        }
        if (name == "物理ダメージ軽減" || name == "魔法ダメージ軽減" || name == "被回復量") {
            v += character.GetRevisionTotal(name, "");
        }
        Write(row.control, ClampToInt(v));
    }
    Write(kLimitedMoveControl, character.GetLimitedMove());

    const int row = ReadSituation().selectedWeaponRow;
    const WeaponData weapon = character.GetWeapon(row);
    for (const ModifierControl& entry : kWeaponControls) {
        const std::string name = entry.name;
        long long v = GetSituationalModifier(name);
        if (row >= 0) {
            v += Wide(GetSituationalModifier(name + "[" + weapon.category + "]")) +
                 character.EvaluateRevision(weapon.code, keys, "[" + name + "]");
            // A gun's extra damage is its wielder's magitech power.
            if (name == "追加ダメージ" && weapon.category == "ガン") {
                v += Wide(GetSituationalModifier("魔力")) + GetSituationalModifier("魔力[魔動機術]");
            }
        }
        Write(entry.control, ClampToInt(v));
    }
    SendEditUpdate(kWeaponRangeModifierControl);
    SendEditUpdate(kWeaponPowerBaseControl);

    const std::string kind = ReadSituation().magicKind;
    for (const ModifierControl& entry : kMagicControls) {
        const std::string name = entry.name;
        Write(entry.control,
              ClampToInt(Wide(GetSituationalModifier(name)) + GetSituationalModifier(name + "[" + kind + "]")));
    }

    for (const ModifierControl& entry : kParamControls) Write(entry.control, GetSituationalModifier(entry.name));
    SendEditUpdate(kParamMoveModifierControl);

    RunRefresher(kRefreshSessionBeastTab);
    RunRefresher(kRefreshSessionJudgeTab);
}

void RefreshOtherSessionTabs(int type) {
    for (int t = 0; t < kSessionRefreshTypeCount; ++t) {
        if (t != type) RunRefresher(t);
    }
}
