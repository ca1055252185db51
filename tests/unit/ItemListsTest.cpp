/*
 * Unit tests for the equipment lists (WeaponList, ProtectorList) and the accessory list
 * (OrnamentList). They check which wanted entries take effect under the groups of the duplicate
 * table, which codes the lists hand out, and how Set, Swap, Remove, Clear, pricing and
 * serialization behave. Records are built by parsing colon-separated text through ParseLine and
 * the Kind traits. Groups are written to a temporary file and loaded into the global duplicate
 * table before a list is built, because the lists consult that table when equipping. The fixture
 * resets the global database around each test, and the table-driven tests also reset it per case.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "character/ItemLists.h"
#include "records/Database.h"
#include "records/TextUtil.h"
#include "tests/support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;
using Indexes = std::vector<unsigned>;

// Builds a default record and fills it through its own Parse. Tests therefore create records from
// the same colon-separated text that Serialize produces and the page reader reads back.
template <class T>
T ParseLine(const std::string& line) {
    T record;
    record.Parse(line);
    return record;
}

// The two lists differ only in their record, duplicate-table key and
// category table.
template <class List>
struct Kind;

// Weapon traits: the key that starts this list's lines in the duplicate table, the global weapon
// category table, and a record factory.
template <>
struct Kind<WeaponList> {
    using Record = WeaponData;
    // Only group lines whose first field equals this key restrict weapons; OtherKeysDoNotRestrict
    // relies on that.
    static constexpr const char* key = "武器";
    static DataTable<CategoryData>& Categories() { return database.weaponCategories; }
    static Record Make(const std::string& name, const std::string& category, const std::string& code,
                       const std::string& price = "0", const std::string& remarks = "") {
        // The middle fields are fixed, so records differ only in name, category, code, price and
        // remarks. Remarks come last, which lets a remark such as "備考:長い" keep its colon through a
        // round trip. Price is passed as text so that tests can write the int limits exactly.
        return ParseLine<Record>(name + ":" + category + ":B:両手:10,1,20,10,3,0,0:" + code + ":" + price +
                                 ",5,1:" + remarks);
    }
};

// Protector traits, with the same shape as the weapon ones but with their own key, category table
// and fixed fields.
template <>
struct Kind<ProtectorList> {
    using Record = ProtectorData;
    static constexpr const char* key = "防具";
    static DataTable<CategoryData>& Categories() { return database.protectorCategories; }
    static Record Make(const std::string& name, const std::string& category, const std::string& code,
                       const std::string& price = "0", const std::string& remarks = "") {
        return ParseLine<Record>(name + ":" + category + ":B:7,-1,4:" + code + ":" + price + ",0,1:" + remarks);
    }
};

// The accessory category and remarks are fixed. The code defaults to empty and the price to "0",
// so most tests pass only a name.
OrnamentData Ornament(const std::string& name, const std::string& code = "", const std::string& price = "0") {
    return ParseLine<OrnamentData>(name + ":指輪:" + code + ":" + price + ",2,0:備考");
}

class ItemListsTest : public ::testing::Test {
protected:
    // The duplicate table and the category tables live in the global database. Resetting on both
    // sides keeps one test's groups and categories out of the next.
    void SetUp() override { ResetDatabaseForTests(); }
    void TearDown() override { ResetDatabaseForTests(); }

    // Lines of section 重複テーブル.
    void LoadDuplicates(const std::string& lines) {
        // The groups go through a real file and LoadFile, so tests exercise the same loading path
        // as data files. Callers end each line with "\r\n".
        folder.Write("dup.txt", lines);
        duplicateTable.LoadFile(folder.File("dup.txt"));
    }

    // Holds dup.txt for the fixture's lifetime.
    TempFolder folder;
};

// Copies the list's effective indexes in the container's iteration order. The tests compare that
// order with ascending index vectors.
template <class List>
Indexes Effective(const List& list) {
    return Indexes(list.effective.begin(), list.effective.end());
}

// Collects the indexes whose wanted flag is set. IsEquipped reports wanting, not effect, so an
// entry refused by the rule still shows up here.
template <class List>
Indexes Wanted(const List& list) {
    Indexes wanted;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.IsEquipped(static_cast<unsigned>(i))) wanted.push_back(static_cast<unsigned>(i));
    }
    return wanted;
}

// Each entry's own code in list order. Since Make gives distinct codes, Swap tests use this to
// follow entries as they move.
template <class List>
Strings CodesOfEntries(const List& list) {
    Strings codes;
    for (int i = 0; i < list.Count(); ++i) codes.push_back(list.Get(static_cast<unsigned>(i)).code);
    return codes;
}

// The page reader's steps for one block: append each entry, then equip or
// unequip it by its flag.
template <class List>
List ReadBlock(const std::string& text) {
    List list;
    for (const std::string& line : Split(text, "\n", 0)) {
        // The block ends at the first empty line. The caller adds an extra "\n" so that the
        // serialized text, which already ends in "\n", yields one.
        if (line.empty()) break;
        // A limit of 2 splits only at the first colon, so the record text keeps any colons in its
        // own fields.
        const Strings pieces = Split(line, ":", 2);
        const unsigned i = static_cast<unsigned>(list.Count());
        list.Set(i, ParseLine<typename Kind<List>::Record>(pieces[1]));
        // ToInt of the flag piece; any non-zero value counts as wanted.
        if (ToInt(pieces[0]) != 0) list.Equip(i);
        else list.Unequip(i);
    }
    return list;
}

template <class List>
class EquipmentListTest : public ItemListsTest {
protected:
    using K = Kind<List>;

    // Each group on its own line under the list's key.
    void LoadGroups(const Strings& groups) {
        // For example, groups {"A,B", "C,D"} become two lines, each of the form key:A,B and
        // key:C,D followed by "\r\n".
        std::string lines;
        for (const std::string& group : groups) lines += std::string(K::key) + ":" + group + "\r\n";
        LoadDuplicates(lines);
    }

    // Entry i gets the code name "+" i, so that entries of one name differ.
    static List Make(const Strings& names) {
        // For names {"A","A"} the codes are "A+0" and "A+1". The category is empty and nothing is
        // equipped yet.
        List list;
        for (std::size_t i = 0; i < names.size(); ++i) {
            list.Set(static_cast<unsigned>(i), K::Make(names[i], "", names[i] + "+" + std::to_string(i)));
        }
        return list;
    }
};

using EquipmentLists = ::testing::Types<WeaponList, ProtectorList>;
// Runs each TYPED_TEST below once for WeaponList and once for ProtectorList.
TYPED_TEST_SUITE(EquipmentListTest, EquipmentLists);

// Table-driven check of the equip rule. E equips, U unequips and R removes the given index. After
// the steps, both the effective set and the wanted set are compared.
TYPED_TEST(EquipmentListTest, EquipRuleUnderTheDuplicateTable) {
    enum Op { E, U, R };
    struct Step {
        Op op;
        unsigned index;
    };
    struct Case {
        const char* label;
        Strings groups;
        Strings names;
        std::vector<Step> steps;
        Indexes effective;
        Indexes wanted;
    };
    // Trace of the first case. Equip(0) makes A effective, giving {0}. Equip(1) puts C, which is
    // later than A in A,B,C, in place of A, so effective is {1} while both entries stay wanted.
    const Case cases[] = {
        {"later in the group displaces the earlier", {"A,B,C"}, {"A", "C"}, {{E, 0}, {E, 1}}, {1}, {0, 1}},
        {"earlier in the group is refused", {"A,B,C"}, {"C", "A"}, {{E, 0}, {E, 1}}, {0}, {0, 1}},
        {"unequipping the holder admits the refused", {"A,B,C"}, {"C", "A"}, {{E, 0}, {E, 1}, {U, 0}}, {1}, {1}},
        {"same item twice: the second is refused", {"A,B"}, {"A", "A"}, {{E, 0}, {E, 1}}, {0}, {0, 1}},
        {"same item twice: unequipping the first admits the second",
         {"A,B"}, {"A", "A"}, {{E, 0}, {E, 1}, {U, 0}}, {1}, {1}},
        {"a name in no group is never restricted",
         {"A,B"}, {"X", "X", "X"}, {{E, 0}, {E, 1}, {E, 2}}, {0, 1, 2}, {0, 1, 2}},
        {"groups act apart", {"A,B", "C,D"}, {"A", "C", "B", "D"},
         {{E, 0}, {E, 1}, {E, 2}, {E, 3}}, {2, 3}, {0, 1, 2, 3}},
        // The groups are kept in byte order, not file order: A,B comes
        // first, so B is compared only with A and C stays in effect.
        {"a name in two groups: only its first group counts", {"B,C", "A,B"}, {"C", "A", "B"},
         {{E, 0}, {E, 1}, {E, 2}}, {0, 2}, {0, 1, 2}},
        // B and D are both in effect (D's first group is 9,D). C is compared
        // with B, the lowest index, and displaces it although D would refuse
        // it.
        {"only the first effective member of the group is compared", {"9,D", "A,B,C,D"}, {"B", "D", "C"},
         {{E, 0}, {E, 1}, {E, 2}}, {1, 2}, {0, 1, 2}},
        {"equipping an effective entry again keeps it", {"A,B"}, {"B", "A"}, {{E, 0}, {E, 1}, {E, 0}, {E, 1}},
         {0}, {0, 1}},
        // Unequipping C re-runs the rule in index order: A first, then B
        // displaces A.
        {"unequip re-admits the wanted in ascending order", {"A,B,C"}, {"A", "C", "B"},
         {{E, 0}, {E, 1}, {E, 2}, {U, 1}}, {2}, {0, 2}},
        {"removing the holder admits the refused", {"A,B,C"}, {"C", "A"}, {{E, 0}, {E, 1}, {R, 0}}, {0}, {0}},
        {"removing an earlier entry renumbers the set", {}, {"X", "A", "Y"}, {{E, 1}, {E, 2}, {R, 0}}, {0, 1},
         {0, 1}},
        {"removing keeps unwanted entries out", {"A,B"}, {"U", "A", "A"}, {{E, 1}, {E, 2}, {R, 0}}, {0}, {0, 1}},
        {"unequipping an unwanted entry changes nothing", {"A,B"}, {"B", "A"}, {{E, 0}, {U, 1}}, {0}, {0}},
        {"indexes out of range do nothing", {"A,B"}, {"A", "B"}, {{E, 0}, {E, 2}, {U, 2}, {R, 2}, {E, 99}},
         {0}, {0}},
    };
    // Each case starts from a fresh database and list, because groups differ between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ResetDatabaseForTests();
        this->LoadGroups(c.groups);
        TypeParam list = this->Make(c.names);
        for (const Step& step : c.steps) {
            // Equip, Unequip and Remove are the only mutators exercised here. Out-of-range indexes
            // are passed unchanged to check that they are ignored.
            if (step.op == E) list.Equip(step.index);
            else if (step.op == U) list.Unequip(step.index);
            else list.Remove(step.index);
        }
        EXPECT_EQ(Effective(list), c.effective);
        EXPECT_EQ(Wanted(list), c.wanted);
        // Only effective entries give codes: an empty category code, then
        // their own.
        Strings expected;
        // The expected codes follow the effective set's order, two strings per effective entry.
        for (unsigned i : c.effective) {
            expected.push_back("");
            expected.push_back(list.Get(i).code);
        }
        EXPECT_EQ(list.GetCodes(), expected);
    }
}

// Groups under the other equipment key and under the accessory key must not restrict this list, so
// both A and B take effect.
TYPED_TEST(EquipmentListTest, OtherKeysDoNotRestrict) {
    // Picks whichever equipment key this list does not use.
    const std::string other = std::string(TestFixture::K::key) == "武器" ? "防具" : "武器";
    this->LoadDuplicates(other + ":A,B\r\n装飾品:A,B\r\n");
    TypeParam list = this->Make({"A", "B"});
    list.Equip(0);
    list.Equip(1);
    EXPECT_EQ(Effective(list), (Indexes{0, 1}));
}

// Codes come in ascending index order, not equip order: the equips run 3, 1, 0 but the codes list
// entry 0 first.
TYPED_TEST(EquipmentListTest, CodesAreCategoryThenOwnPerEffectiveEntry) {
    using K = typename TestFixture::K;
    // A category line whose code is "命中力+1". Entries of category "軽" pick it up.
    K::Categories().AddOrReplace(ParseLine<CategoryData>("軽,L:命中力+1"));
    TypeParam list;
    list.Set(0, K::Make("一", "軽", "HP+1"));
    // A category missing from the table still contributes a code slot, which is empty, as the
    // expectation below shows.
    list.Set(1, K::Make("二", "無いカテゴリ", "MP+2"));
    list.Set(2, K::Make("三", "軽", "筋力+3"));
    list.Set(3, K::Make("四", "軽", ""));
    list.Equip(3);
    list.Equip(1);
    list.Equip(0);
    // The unwanted entry 2 gives nothing; entry 3 gives its category's code
    // and its empty own code.
    EXPECT_EQ(list.GetCodes(), (Strings{"命中力+1", "HP+1", "", "MP+2", "命中力+1", ""}));
}

// Walks one list through Set, Equip, Unequip, Remove and Clear, and checks after each call that
// GetCodes is rebuilt rather than left stale.
TYPED_TEST(EquipmentListTest, EveryMutationRebuildsTheCodes) {
    using K = typename TestFixture::K;
    this->LoadGroups({"A,B"});
    TypeParam list;
    list.Set(0, K::Make("A", "", "a"));
    EXPECT_EQ(list.GetCodes(), Strings{});
    list.Equip(0);
    EXPECT_EQ(list.GetCodes(), (Strings{"", "a"}));
    // Set past the end appends at Count, here index 1. The new entry is not wanted, so the codes
    // stay unchanged.
    list.Set(5, K::Make("B", "", "b"));  // beyond the end: appended at 1, not wanted
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.IsEquipped(1));
    EXPECT_EQ(list.GetCodes(), (Strings{"", "a"}));
    list.Equip(1);  // B displaces A
    EXPECT_EQ(list.GetCodes(), (Strings{"", "b"}));
    // Replacing a record in place keeps its wanted flag and reruns the rule for it. X is in no
    // group, so it stays effective.
    list.Set(1, K::Make("X", "", "x"));  // wanted bit kept, rule run again
    EXPECT_TRUE(list.IsEquipped(1));
    EXPECT_EQ(list.GetCodes(), (Strings{"", "x"}));
    list.Unequip(1);  // A, still wanted, is admitted
    EXPECT_EQ(list.GetCodes(), (Strings{"", "a"}));
    // Remove(0) drops A, which was the only effective entry. X shifts to 0, but it was unequipped
    // just before, so no codes remain.
    list.Remove(0);
    EXPECT_EQ(list.GetCodes(), Strings{});
    list.Equip(0);
    // Clear drops the entries, the wanted flags and the effective set together.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetCodes(), Strings{});
    EXPECT_TRUE(list.effective.empty());
}

// Set reruns the rule for the replaced index only. Entries that an earlier holder refused are not
// reconsidered.
TYPED_TEST(EquipmentListTest, SetReappliesTheRuleForThatEntryOnly) {
    using K = typename TestFixture::K;
    this->LoadGroups({"A,B,C"});

    // A renamed holder: the entry it refused stays refused until its own
    // rule runs again.
    TypeParam list = this->Make({"A", "A"});
    list.Equip(0);
    list.Equip(1);
    // The holder becomes X, but entry 1 (A) stays refused because only entry 0's rule ran.
    list.Set(0, K::Make("X", "", "x"));
    EXPECT_EQ(Effective(list), Indexes{0});
    EXPECT_EQ(Wanted(list), (Indexes{0, 1}));
    EXPECT_EQ(list.GetCodes(), (Strings{"", "x"}));
    // Equipping entry 1 again reruns its rule. X is in no group, so A now takes effect beside it.
    list.Equip(1);
    EXPECT_EQ(Effective(list), (Indexes{0, 1}));

    // A refused entry renamed to one later in the group displaces the holder.
    TypeParam refused = this->Make({"B", "A"});
    refused.Equip(0);
    refused.Equip(1);
    // Renaming the refused A to C runs C's rule. C is later than B in A,B,C, so C displaces B.
    refused.Set(1, K::Make("C", "", "c"));
    EXPECT_EQ(Effective(refused), Indexes{1});
    EXPECT_EQ(refused.GetCodes(), (Strings{"", "c"}));

    // An unwanted entry stays out.
    TypeParam unwanted = this->Make({"A"});
    // Set on an unwanted entry does not make it effective.
    unwanted.Set(0, K::Make("X", "", "x"));
    EXPECT_TRUE(unwanted.effective.empty());
    EXPECT_EQ(unwanted.GetCodes(), Strings{});
}

// Swap moves entries together with their wanted flags and effective state, so the codes handed out
// do not change.
TYPED_TEST(EquipmentListTest, SwapKeepsBitsAndEffectWithTheirEntries) {
    this->LoadGroups({"A,B"});
    TypeParam list = this->Make({"A", "A", "U"});
    list.Equip(0);
    list.Equip(1);
    const Strings codes = list.GetCodes();
    // Entry "A+0", effective before the swap, moves to index 1 and stays effective. "A+1" moves to
    // 0 and stays refused.
    list.Swap(0, 1);
    EXPECT_EQ(CodesOfEntries(list), (Strings{"A+1", "A+0", "U+2"}));
    EXPECT_EQ(Effective(list), Indexes{1});  // still the entry first equipped
    EXPECT_EQ(list.GetCodes(), codes);
    list.Unequip(1);  // that entry leaves; the other A is admitted
    EXPECT_EQ(Effective(list), Indexes{0});
    EXPECT_EQ(list.GetCodes(), (Strings{"", "A+1"}));

    // Index 2 holds the unwanted U and index 0 holds the effective A+1. After the swap, index 2 is
    // both wanted and effective.
    list.Swap(2, 0);  // unwanted and wanted trade places with their bits
    EXPECT_EQ(Wanted(list), Indexes{2});
    EXPECT_EQ(Effective(list), Indexes{2});
    EXPECT_EQ(list.Get(2).code, "A+1");

    TypeParam both = this->Make({"X", "Y"});
    both.Equip(0);
    both.Equip(1);
    both.Swap(1, 0);
    EXPECT_EQ(Effective(both), (Indexes{0, 1}));

    // Covers an index past the end (3 on three entries), the same index twice, and UINT_MAX. Each
    // pair works on a fresh copy, so one no-op cannot hide another.
    for (auto [i, j] : {std::pair{0u, 3u}, std::pair{3u, 0u}, std::pair{1u, 1u}, std::pair{UINT_MAX, 0u}}) {
        TypeParam copy = list;
        copy.Swap(i, j);
        EXPECT_EQ(CodesOfEntries(copy), CodesOfEntries(list));
        EXPECT_EQ(Effective(copy), Effective(list));
        EXPECT_EQ(Wanted(copy), Wanted(list));
    }
}

// Removing an earlier, unwanted entry shifts the effective index from 1 to 0. The remaining entry
// still yields its category code and its own code.
TYPED_TEST(EquipmentListTest, RemoveBeforeAnEffectiveEntryKeepsItsCodes) {
    using K = typename TestFixture::K;
    // A category line with no comma part. Entries of category "重" get "回避力-1".
    K::Categories().AddOrReplace(ParseLine<CategoryData>("重:回避力-1"));
    TypeParam list;
    list.Set(0, K::Make("不要", "重", "unwanted"));
    list.Set(1, K::Make("鎧", "重", "kept"));
    list.Equip(1);
    list.Remove(0);
    EXPECT_EQ(Effective(list), Indexes{0});
    EXPECT_EQ(list.GetCodes(), (Strings{"回避力-1", "kept"}));
}

// Reads past the end give false or a default record instead of failing. ApplyEquipRule ignores an
// absent index and does not admit an unwanted one.
TYPED_TEST(EquipmentListTest, OutOfRangeReadsGiveDefaults) {
    TypeParam list = this->Make({"A"});
    list.Equip(0);
    EXPECT_TRUE(list.IsEquipped(0));
    EXPECT_FALSE(list.IsEquipped(1));
    EXPECT_FALSE(list.IsEquipped(UINT_MAX));
    const auto missing = list.Get(1);
    EXPECT_EQ(missing.name, "");
    EXPECT_EQ(missing.code, "");
    EXPECT_EQ(missing.price, 0);
    // The building blocks leave an index that is absent or unwanted alone.
    list.ApplyEquipRule(7);
    TypeParam unwanted = this->Make({"A", "B"});
    unwanted.ApplyEquipRule(1);
    EXPECT_TRUE(unwanted.effective.empty());
    EXPECT_EQ(Effective(list), Indexes{0});
}

// TotalPrice sums the price of every entry, wanted or not, and saturates at the int limits instead
// of wrapping.
TYPED_TEST(EquipmentListTest, TotalPriceCountsEveryEntryOnce) {
    using K = typename TestFixture::K;
    TypeParam list;
    EXPECT_EQ(list.TotalPrice(), 0);
    list.Set(0, K::Make("一", "", "", "100"));
    list.Set(1, K::Make("二", "", "", "50"));
    list.Equip(0);
    EXPECT_EQ(list.TotalPrice(), 150);  // honour and declared numbers do not count

    // Prices come from files: a sum past the int range stops at its end.
    TypeParam dear;
    // INT_MAX + INT_MAX would overflow, so the expected total stops at INT_MAX.
    dear.Set(0, K::Make("一", "", "", "2147483647"));
    dear.Set(1, K::Make("二", "", "", "2147483647"));
    EXPECT_EQ(dear.TotalPrice(), INT_MAX);
    TypeParam owed;
    // INT_MIN plus -1 would overflow downward, so the expected total stops at INT_MIN.
    owed.Set(0, K::Make("一", "", "", "-2147483648"));
    owed.Set(1, K::Make("二", "", "", "-1"));
    EXPECT_EQ(owed.TotalPrice(), INT_MIN);
}

// Serialize writes one line per entry in index order, made of the wanted flag as "1:" or "0:", the
// record's own Serialize, and "\n". An empty list gives "".
TYPED_TEST(EquipmentListTest, SerializeAndReadBack) {
    using K = typename TestFixture::K;
    this->LoadGroups({"A,B"});
    TypeParam list;
    list.Set(0, K::Make("B", "剣", "b", "10", "備考:長い"));
    list.Set(1, K::Make("A", "剣", "a", "20"));
    list.Set(2, K::Make("X", "", "", "0"));
    list.Equip(0);
    list.Equip(1);
    const std::string text = list.Serialize();
    EXPECT_EQ(text, "1:" + list.Get(0).Serialize() + "\n1:" + list.Get(1).Serialize() + "\n0:" +
                        list.Get(2).Serialize() + "\n");
    EXPECT_EQ(TypeParam().Serialize(), "");

    // Reading back restores the wanted flags from the text and recomputes the effect by the rule.
    // B at index 0 is effective, and A at 1 is refused because A is earlier than B in A,B.
    const TypeParam back = ReadBlock<TypeParam>(text + "\n");
    ASSERT_EQ(back.Count(), 3);
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(back.Get(i).Serialize(), list.Get(i).Serialize());
    EXPECT_EQ(back.Get(0).remarks, "備考:長い");
    EXPECT_EQ(Wanted(back), (Indexes{0, 1}));
    EXPECT_EQ(Effective(back), Indexes{0});
    EXPECT_EQ(back.GetCodes(), list.GetCodes());
}

// The reader's bulk append must end exactly where appending and equipping
// line by line ends, refused and displaced entries included.
TYPED_TEST(EquipmentListTest, AppendingInBulkMatchesEquippingOneByOne) {
    using K = typename TestFixture::K;
    // Each case lists the appended entries and, in before, the wanted entries already present.
    struct Case {
        const char* label;
        Strings groups;
        Strings flagsAndNames;  // "1A": wanted A
        Indexes before;         // entries (wanted) already in the list
    };
    // Trace of the second case. C at 0 takes effect, A at 1 is refused (earlier than C), X is
    // unwanted, B at 3 is refused (also earlier than C), and Y is unwanted. The effective set is
    // {0}.
    const Case cases[] = {
        {"nothing refused", {"A,B"}, {"1X", "0Y", "1Z"}, {}},
        {"a refused entry stays refused past unwanted ones", {"A,B,C"}, {"1C", "1A", "0X", "1B", "0Y"}, {}},
        {"a displaced entry is looked at again by the next unwanted one",
         {"9,D", "A,B,C,D"}, {"1B", "1D", "1C", "0X", "1A", "0Y"}, {}},
        {"the same name twice", {"A,B"}, {"1A", "0X", "1A", "0Y", "1B"}, {}},
        {"appended after entries already there", {"A,B,C"}, {"0X", "1A", "0Y"}, {0}},
        // D displaces E under E's second group; E's first group does not
        // hold D, so the unwanted X lets E in again, and the second E is
        // refused by it. Deferring that pass to the end would admit the
        // second E instead.
        {"a pass between appends admits a displaced entry", {"E,B", "E,D,A"}, {"1E", "1D", "0X", "1E", "0Y"}, {}},
        {"the same with groups that overlap twice",
         {"I,J", "J,K"}, {"1J", "1I", "1K", "0X", "1I", "0Y", "0Z", "1K"}, {}},
        {"a displacement after many unwanted entries",
         {"I,J", "J,K"}, {"1J", "0X", "0X", "1I", "0X", "1K", "0Y", "1I", "0Y"}, {}},
        {"entries already there, one refused, then unwanted ones", {"C,D"}, {"0X", "1D", "0Y", "1C", "0Z"}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ResetDatabaseForTests();
        this->LoadGroups(c.groups);
        TypeParam oneByOne;
        for (unsigned i : c.before) {
            // Pre-existing entries are all named C with code "before", set and equipped one at a
            // time.
            oneByOne.Set(i, K::Make("C", "", "before"));
            oneByOne.Equip(i);
        }
        // The bulk list starts as a copy of the one-by-one list, so both share the same starting
        // entries before their appends.
        TypeParam bulk = oneByOne;
        std::vector<typename TypeParam::Entry> entries;
        for (std::size_t i = 0; i < c.flagsAndNames.size(); ++i) {
            const std::string name = c.flagsAndNames[i].substr(1);
            const auto record = K::Make(name, "", name + "+" + std::to_string(i));
            // The one-by-one list appends at Count and then equips or unequips, matching the steps
            // of ReadBlock.
            const unsigned index = static_cast<unsigned>(oneByOne.Count());
            oneByOne.Set(index, record);
            const bool wanted = c.flagsAndNames[i][0] == '1';
            if (wanted) oneByOne.Equip(index);
            else oneByOne.Unequip(index);
            // Entry pairs a flag word (kWanted or 0) with the record. AppendEntries receives the
            // whole batch in one call.
            entries.push_back({wanted ? TypeParam::kWanted : 0, record});
        }
        bulk.AppendEntries(entries);
        // Serialize, wanted flags, effective set and codes must all match, so refusals and
        // displacements must come out the same.
        EXPECT_EQ(bulk.Serialize(), oneByOne.Serialize());
        EXPECT_EQ(Wanted(bulk), Wanted(oneByOne));
        EXPECT_EQ(Effective(bulk), Effective(oneByOne));
        EXPECT_EQ(bulk.GetCodes(), oneByOne.GetCodes());
    }
}

// The protector table holds a category named "ガン" with a different code. The weapon list reads
// only the weapon table, so its code is "(射撃)命中力+1".
TEST_F(ItemListsTest, GunGivesItsCategoryCodeAndItsOwn) {
    database.weaponCategories.AddOrReplace(ParseLine<CategoryData>("ソード,剣:命中力+1"));
    database.weaponCategories.AddOrReplace(ParseLine<CategoryData>("ガン,銃:(射撃)命中力+1"));
    database.protectorCategories.AddOrReplace(ParseLine<CategoryData>("ガン,銃:防護点+9"));
    WeaponList list;
    list.Set(0, Kind<WeaponList>::Make("拳銃", "ガン", "[威力]+2"));
    list.Equip(0);
    EXPECT_EQ(list.GetCodes(), (Strings{"(射撃)命中力+1", "[威力]+2"}));
}

// Changing a copy's entries, flags and codes leaves the original's untouched.
TEST_F(ItemListsTest, CopiesAreIndependent) {
    LoadDuplicates("武器:A,B\r\n");
    WeaponList list;
    list.Set(0, Kind<WeaponList>::Make("A", "", "a"));
    list.Equip(0);
    WeaponList copy = list;
    copy.Set(1, Kind<WeaponList>::Make("B", "", "b"));
    copy.Equip(1);
    EXPECT_EQ(copy.GetCodes(), (Strings{"", "b"}));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Effective(list), Indexes{0});
    EXPECT_EQ(list.GetCodes(), (Strings{"", "a"}));
}

// Accessories.

Strings Names(const std::vector<OrnamentData>& ornaments) {
    Strings names;
    for (const OrnamentData& o : ornaments) names.push_back(o.name);
    return names;
}

// Walks the worn map, giving part=name pairs in the map's part order.
Strings WornNames(const OrnamentList& list) {
    Strings names;
    for (const auto& [part, ornament] : list.worn) names.push_back(part + "=" + ornament.name);
    return names;
}

// Effective parts in the container's iteration order.
Strings EffectiveParts(const OrnamentList& list) {
    return Strings(list.effectiveParts.begin(), list.effectiveParts.end());
}

// Appends each name at Count with the code name + "+1", so codes can be traced back to names.
OrnamentList Carrying(const Strings& names) {
    OrnamentList list;
    for (const std::string& name : names) list.Set(static_cast<unsigned>(list.Count()), Ornament(name, name + "+1"));
    return list;
}

// Equip(part, index) moves the carried ornament at index onto the part. If the part is occupied,
// the previous ornament goes to the end of the carried list. So Y leaves at the first Equip, X
// replaces it on the second, and Y is appended after D.
TEST_F(ItemListsTest, WearingOnAnOccupiedPart) {
    OrnamentList list = Carrying({"Y", "A", "B", "X", "D"});
    list.Equip("頭", 0);
    ASSERT_EQ(Names(list.carried), (Strings{"A", "B", "X", "D"}));
    list.Equip("頭", 2);
    EXPECT_EQ(Names(list.carried), (Strings{"A", "B", "D", "Y"}));
    EXPECT_EQ(WornNames(list), Strings{"頭=X"});
    EXPECT_EQ(list.GetEquipped("頭").name, "X");
    EXPECT_EQ(list.GetCodes(), Strings{"X+1"});
}

// Each wear sets carried index 0 and wears it at once. The carried list is therefore empty before
// each Set, and the Set appends.
TEST_F(ItemListsTest, OrnamentEquipRule) {
    struct Wear {
        const char* part;
        const char* name;
    };
    struct Case {
        const char* label;
        std::string groups;
        std::vector<Wear> wears;
        Strings effective;
    };
    // CP932 byte order of the parts: 首 (8E F1) < 頭 (93 AA) < 腕 (98 72).
    const Case cases[] = {
        {"later in the group wins, worn first", "装飾品:R1,R2\r\n", {{"首", "R1"}, {"頭", "R2"}}, {"頭"}},
        {"later in the group wins, worn second", "装飾品:R1,R2\r\n", {{"首", "R2"}, {"頭", "R1"}}, {"首"}},
        {"same accessory on two parts", "装飾品:R1,R2\r\n", {{"腕", "R1"}, {"首", "R1"}}, {"腕"}},
        {"names in no group all take effect", "装飾品:R1,R2\r\n", {{"腕", "Q"}, {"首", "Q"}, {"頭", "Q"}},
         {"首", "頭", "腕"}},
        {"other keys do not restrict accessories", "武器:R1,R2\r\n防具:R1,R2\r\n", {{"首", "R2"}, {"頭", "R1"}},
         {"首", "頭"}},
        // B and D both take effect (D's first group is 9,D). C meets D first,
        // because the walk is in part-name byte order, not wearing order,
        // and is refused.
        {"the walk follows the part names' byte order", "装飾品:9,D\r\n装飾品:A,B,C,D\r\n",
         {{"腕", "B"}, {"首", "D"}, {"頭", "C"}}, {"首", "腕"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ResetDatabaseForTests();
        LoadDuplicates(c.groups);
        OrnamentList list;
        for (const Wear& wear : c.wears) {
            // The code is part + name, so the expected codes can be rebuilt from the effective
            // parts below.
            list.Set(0, Ornament(wear.name, std::string(wear.part) + wear.name));
            list.Equip(wear.part, 0);
        }
        // The parts in each case are distinct, so every wear stays worn, whether effective or
        // refused.
        EXPECT_EQ(list.worn.size(), c.wears.size());
        EXPECT_EQ(EffectiveParts(list), c.effective);
        Strings expected;
        for (const std::string& part : c.effective) expected.push_back(part + list.GetEquipped(part).name);
        EXPECT_EQ(list.GetCodes(), expected);
    }
}

// With group R1,R2, R2 on 首 wins over R1 on 頭. Taking R2 off returns it to the carried list and
// lets R1 take effect.
TEST_F(ItemListsTest, TakingOffTheWinnerAdmitsTheRefused) {
    LoadDuplicates("装飾品:R1,R2\r\n");
    OrnamentList list = Carrying({"R2", "R1"});
    list.Equip("首", 0);
    list.Equip("頭", 0);
    ASSERT_EQ(EffectiveParts(list), Strings{"首"});
    list.Unequip("首");
    EXPECT_EQ(EffectiveParts(list), Strings{"頭"});
    EXPECT_EQ(list.GetCodes(), Strings{"R1+1"});
    EXPECT_EQ(Names(list.carried), Strings{"R2"});
}

// Worn in the order 頭, 腕, 首, but the codes follow the part order 首, 頭, 腕, which holds 三, 一 and 二.
TEST_F(ItemListsTest, CodesFollowThePartNamesByteOrder) {
    OrnamentList list = Carrying({"一", "二", "三"});
    list.Equip("頭", 0);
    list.Equip("腕", 0);
    list.Equip("首", 0);
    EXPECT_EQ(list.GetCodes(), (Strings{"三+1", "一+1", "二+1"}));
}

// Taking off appends the ornament after the remaining carried ones and clears the part's worn and
// effective state.
TEST_F(ItemListsTest, TakingOffAppendsToTheCarried) {
    OrnamentList list = Carrying({"X", "A", "B"});
    list.Equip("指", 0);
    list.Unequip("指");
    EXPECT_EQ(Names(list.carried), (Strings{"A", "B", "X"}));
    EXPECT_TRUE(list.worn.empty());
    EXPECT_TRUE(list.effectiveParts.empty());
    EXPECT_EQ(list.GetCodes(), Strings{});
    EXPECT_EQ(list.GetEquipped("指").name, "");

    // A bare part: only the codes are rebuilt.
    list.codes = {"stale"};
    list.Unequip("指");
    EXPECT_EQ(Names(list.carried), (Strings{"A", "B", "X"}));
    EXPECT_EQ(list.GetCodes(), Strings{});
}

// An index at or past the carried count still takes off what the part held, but wears nothing.
TEST_F(ItemListsTest, WearingWithAnIndexOutOfRangeOnlyTakesOff) {
    OrnamentList list = Carrying({"X", "A"});
    list.Equip("頭", 0);
    // The first Equip moved X off the carried list, leaving only A at 0. Index 1 is therefore out
    // of range, and X simply returns to the carried list.
    list.Equip("頭", 1);  // one past the carried ones the caller saw
    EXPECT_EQ(Names(list.carried), (Strings{"A", "X"}));
    EXPECT_TRUE(list.worn.empty());
    EXPECT_EQ(list.GetCodes(), Strings{});
    list.Equip("首", UINT_MAX);
    EXPECT_EQ(Names(list.carried), (Strings{"A", "X"}));
    EXPECT_TRUE(list.worn.empty());
}

// The second Equip on 頭 wears B and returns A to the carried list. The codes hold only B's.
TEST_F(ItemListsTest, WearingTwiceOnOnePartKeepsTheSecond) {
    OrnamentList list;
    list.Set(0, Ornament("A", "a"));
    list.Equip("頭", 0);
    list.Set(0, Ornament("B", "b"));
    list.Equip("頭", 0);
    EXPECT_EQ(WornNames(list), Strings{"頭=B"});
    EXPECT_EQ(Names(list.carried), Strings{"A"});
    EXPECT_EQ(list.GetCodes(), Strings{"b"});
}

// Set, Swap and Remove act only on the carried list, so the worn ornament and the codes stay as
// they were.
TEST_F(ItemListsTest, CarriedOperationsLeaveTheCodes) {
    OrnamentList list = Carrying({"W", "A", "B", "C"});
    list.Equip("頭", 0);
    const Strings codes = list.GetCodes();
    list.Set(0, Ornament("A2"));
    // Set past the end appends, so D lands at index 3.
    list.Set(99, Ornament("D"));
    EXPECT_EQ(Names(list.carried), (Strings{"A2", "B", "C", "D"}));
    list.Swap(0, 3);
    // Index 4 is past the end, and UINT_MAX on the next line is too. Both swaps do nothing.
    list.Swap(0, 4);
    list.Swap(UINT_MAX, 1);
    EXPECT_EQ(Names(list.carried), (Strings{"D", "B", "C", "A2"}));
    list.Remove(1);
    // After the first Remove only three entries remain, so index 3 is out of range and nothing is
    // removed.
    list.Remove(3);
    EXPECT_EQ(Names(list.carried), (Strings{"D", "C", "A2"}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(2).name, "A2");
    EXPECT_EQ(list.Get(3).name, "");
    EXPECT_EQ(list.GetCodes(), codes);
    EXPECT_EQ(WornNames(list), Strings{"頭=W"});

    // Clear empties the carried list, the worn map, the effective parts and the codes.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.worn.empty());
    EXPECT_TRUE(list.effectiveParts.empty());
    EXPECT_EQ(list.GetCodes(), Strings{});
}

// The worn A (300) plus the carried B and C (40 and 5) make 345.
TEST_F(ItemListsTest, OrnamentTotalPriceCountsWornAndCarried) {
    OrnamentList list;
    list.Set(0, Ornament("A", "", "300"));
    list.Set(1, Ornament("B", "", "40"));
    list.Set(2, Ornament("C", "", "5"));
    list.Equip("頭", 0);
    EXPECT_EQ(list.TotalPrice(), 345);
    // After A was worn, carried index 0 is B. Replacing it with D makes 300 + INT_MAX + 5, which
    // saturates at INT_MAX.
    list.Set(0, Ornament("D", "", "2147483647"));
    EXPECT_EQ(list.TotalPrice(), INT_MAX);
}

TEST_F(ItemListsTest, OrnamentSerializeAndReadBack) {
    LoadDuplicates("装飾品:R1,R2\r\n");
    // Even an empty list writes the blank line that ends the worn section.
    EXPECT_EQ(OrnamentList().Serialize(), "\n");

    OrnamentList list = Carrying({"R2", "R1", "C1", "C2"});
    list.Equip("頭", 0);
    list.Equip("首", 0);
    // The layout is the worn lines as part:record in part order, a blank line, then one line per
    // carried record. Here R2 went to 頭 and R1 to 首, and 首 is written first.
    const std::string text = list.Serialize();
    EXPECT_EQ(text, "首:" + Ornament("R1", "R1+1").Serialize() + "\n頭:" + Ornament("R2", "R2+1").Serialize() +
                        "\n\n" + Ornament("C1", "C1+1").Serialize() + "\n" + Ornament("C2", "C2+1").Serialize() +
                        "\n");

    // The page reader: each worn line is set at carried index 0 and worn
    // from there; the carried lines are appended.
    OrnamentList back;
    const Strings lines = Split(text, "\n", 0);
    std::size_t n = 0;
    // The worn lines end at the blank line. Each one is set at index 0 and worn straight away.
    for (; !lines[n].empty(); ++n) {
        const Strings pieces = Split(lines[n], ":", 2);
        back.Set(0, ParseLine<OrnamentData>(pieces[1]));
        back.Equip(pieces[0], 0);
    }
    // Skips the blank line. The carried lines then run until the empty piece after the final "\n".
    for (++n; !lines[n].empty(); ++n) {
        back.Set(static_cast<unsigned>(back.Count()), ParseLine<OrnamentData>(lines[n]));
    }
    EXPECT_EQ(back.Serialize(), text);
    // Wearing on read-back recomputes the rule, so R2 on 頭 is again the only effective part.
    EXPECT_EQ(EffectiveParts(back), Strings{"頭"});
    EXPECT_EQ(back.GetCodes(), list.GetCodes());
}

// The wears include 首 and 頭 twice, so the displaced ornaments return to the carried list. WearAll
// must reproduce that order and the effect of wearing one at a time.
TEST_F(ItemListsTest, WearingInBulkMatchesWearingOneByOne) {
    LoadDuplicates("装飾品:R1,R2\r\n");
    const std::vector<std::pair<std::string, std::string>> wears = {
        {"首", "R2"}, {"頭", "R1"}, {"首", "R1"}, {"腕", "Q"}, {"頭", "R2"}};
    OrnamentList oneByOne = Carrying({"C"});
    OrnamentList bulk = oneByOne;
    std::vector<std::pair<std::string, OrnamentData>> added;
    for (const auto& [part, name] : wears) {
        // Appending at Count and wearing from there matches the reader's steps for one worn line.
        const unsigned index = static_cast<unsigned>(oneByOne.Count());
        oneByOne.Set(index, Ornament(name, part + name));
        oneByOne.Equip(part, index);
        added.emplace_back(part, Ornament(name, part + name));
    }
    bulk.WearAll(added);
    EXPECT_EQ(bulk.Serialize(), oneByOne.Serialize());
    EXPECT_EQ(Names(bulk.carried), Names(oneByOne.carried));
    EXPECT_EQ(EffectiveParts(bulk), EffectiveParts(oneByOne));
    EXPECT_EQ(bulk.GetCodes(), oneByOne.GetCodes());
}

}  // namespace
