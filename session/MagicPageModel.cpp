/*
 * Works out what the session's magic page shows from the database's spell table and a character.
 * It covers the spell combo's lines, grouped by level under separators, and the chosen spell's
 * texts with the range modifier added and the cost reduced. It also gives the rows derived from
 * the magic power row and the damage or healing dice text. SpellComboLines clamps the typed level
 * through ClampSpellLevel and heads each level with SpellSeparator. GetSpellTexts passes the range
 * through SpellRangeText.
 */
#include "session/MagicPageModel.h"

#include <algorithm>
#include <map>

#include "records/Database.h"
#include "records/TextUtil.h"
#include "session/SessionRules.h"
#include "session/SessionWindowModel.h"

namespace {

const int kHighestListedLevel = 15;

bool IsOtherType(const std::string& type) {
    // Any type other than the first three entries, including an empty one, counts as その他.
    return type != kSpellTypes[0] && type != kSpellTypes[1] && type != kSpellTypes[2];
}

bool TypeMatches(const std::string& spellType, const std::string& chosen) {
    // Choosing その他 lists every spell whose type is none of the first three entries.
    return spellType == chosen || (chosen == kSpellTypes[3] && IsOtherType(spellType));
}

}  // namespace

std::string SpellSeparator(int level) {
    const std::string hyphens(25, '-');
    return hyphens + ToString(level) + "レベル" + hyphens;
}

int SpellLevelOfKind(const CharacterData& character, const std::string& kind) {
    const std::string classes = database.magicKinds.FindByName(kind).classes;
    if (classes.empty()) return kHighestListedLevel;
    int level = kHighestListedLevel;
    // The lowest skill level among the classes bounds the list: classes "A&B" at levels 5 and 3
    // give 3.
    for (const std::string& name : Split(classes, "&", 0))
        level = std::min(level, character.GetSkillLevel(name));
    return level;
}

int ClampSpellLevel(int typed) {
    int highest = 0;
    // With an empty spell table the highest level stays 0, so every typed level clamps to 0.
    for (const MagicData& spell : database.magics.records) highest = std::max(highest, spell.level);
    return std::clamp(typed, 0, highest);
}

// Spells below level 1 (none in a sound table) come before the first
// separator, where the separator of level 1 would have them.
std::vector<std::string> SpellComboLines(const std::string& kind, int typedLevel, const std::string& type) {
    const int level = ClampSpellLevel(typedLevel);
    std::vector<std::string> lines;
    // No kind, or a level of 0 after clamping, gives an empty combo.
    if (kind.empty() || level == 0) return lines;
    // The map keeps the levels ascending; within a level the names keep table order.
    std::map<int, std::vector<std::string>> byLevel;
    for (const MagicData& spell : database.magics.records) {
        if (spell.kind == kind && spell.level <= level && TypeMatches(spell.type, type)) {
            // Negative levels fold into 0, which gets no separator line.
            byLevel[std::max(spell.level, 0)].push_back(spell.name);
        }
    }
    for (const auto& [spellLevel, names] : byLevel) {
        if (spellLevel > 0) lines.push_back(SpellSeparator(spellLevel));
        lines.insert(lines.end(), names.begin(), names.end());
    }
    return lines;
}

// The metres end at the first "m" that is a character of its own, never
// the trail byte of a double-byte one (ノ is 83 6D).
std::string SpellRangeText(const std::string& rangeAndShape, int modifier) {
    const std::size_t m = FindText(rangeAndShape, "m");
    const std::string metres = rangeAndShape.substr(0, m);
    // Without an "m" the whole text is read as the number and the rest is empty.
    const std::string rest = m == std::string::npos ? std::string() : rangeAndShape.substr(m + 1);
    const int number = ToInt(metres);
    // When the leading part reads as 0, the text comes back unchanged, with no modifier added.
    if (number == 0) return rangeAndShape;
    return ToString(SumOf({number, modifier})) + "m" + rest;
}

SpellTexts GetSpellTexts(const SessionCharacterData& character, const std::string& kind,
                         const std::string& spell, const std::string& type) {
    const MagicData m = database.magics.FindByName(spell);
    SpellTexts texts;
    texts.target = m.target;
    // General and kind-specific revisions and situational modifiers all add up: +5 and +5 give
    // +10, so "30m/1体" becomes "40m/1体".
    const int rangeModifier = SumOf(
        {character.GetRevisionTotal("魔法射程", ""), character.GetRevisionTotal("魔法射程[" + kind + "]", ""),
         GetSituationalModifier("魔法射程"), GetSituationalModifier("魔法射程[" + kind + "]")});
    texts.range = SpellRangeText(m.rangeAndShape, rangeModifier);
    texts.resistance = m.resistance;
    texts.duration = m.duration;
    texts.attribute = m.attribute;
    texts.remarks = m.remarks;
    texts.cost = ReducedMentalPointCost(m.cost, kind);
    // A power outside 0 to 100 leaves the field empty, and SpellDiceText then gives no text.
    if (m.power >= 0 && m.power <= 100) texts.power = ToString(m.power);
    texts.critical = m.criticalValue;
    // For the healing type, 回復クリティカル from a revision or a session keyword forces the critical to
    // 10.
    if (type == kSpellTypes[1] &&
        (character.HasRevision("回復クリティカル") || IsSessionKeywordActive("回復クリティカル"))) {
        texts.critical = 10;
    }
    return texts;
}

MagicRowValues GetMagicRowValues(const CharacterData& character, const std::string& kind, int base,
                                 int situational, int user) {
    // The two modifiers are added in long long so that two large ints cannot overflow before
    // SumOf.
    const long long e = static_cast<long long>(situational) + user;
    MagicRowValues values;
    values.total = SumOf({base, e});
    values.casting = SumOf({character.GetCastingValue(kind), e});
    values.damage = SumOf({character.GetMagicDamage(kind), e});
    values.healing = SumOf({character.GetHealing(kind), e});
    return values;
}

// Reductions beyond the cost make a spell free; applying it never gives
// mental points back.
int SpellCostTotal(int cost, int multiplier, int reduction) {
    // A multiplier of 0 or below counts as 1. For example, cost 5, multiplier 3 and reduction 4
    // give 11, and a reduction of 20 gives 0.
    const long long n = multiplier > 0 ? multiplier : 1;
    return std::max(0, SumOf({cost * n, -static_cast<long long>(reduction)}));
}

std::string SpellDiceText(const SpellDiceInputs& in) {
    if (in.power.empty()) return "";
    const int power = ToInt(in.power);
    // A critical outside 8 to 12 is passed on as 0.
    const int critical = in.critical < 8 || in.critical > 12 ? 0 : in.critical;
    // Healing is checked first, so a resisted healing spell still uses the healing total.
    if (in.healing) return MakeDamageDiceText(power, in.healingTotal, critical, 0, 0, 0, 0);
    if (!in.resisted) return MakeDamageDiceText(power, in.damageTotal, critical, 0, 0, 0, 0);
    // A resisted spell: the magic power as extra damage, no critical, half
    // damage, and the rest of the damage total as a modifier.
    return MakeDamageDiceText(power, in.powerTotal, 0, 0, 0, 2,
                              SumOf({in.damageTotal, -static_cast<long long>(in.powerTotal)}));
}
