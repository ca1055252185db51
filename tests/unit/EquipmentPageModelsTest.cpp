#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/EquipmentPageModels.h"
#include "tests/unit/SessionFixture.h"

namespace {

using Cells = std::vector<std::string>;

class EquipmentPageModelsTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        AddRecords(database.parts, {"頭:頭飾り,小物", "手:指輪,腕輪,小物", "腰:帯,小物"});
        AddRecords(database.ornaments, {
                                           "額冠:頭飾り:知力+2:3000,0,0:賢者の",
                                           "指輪:指輪:器用度+2:1000,0,0:",
                                           "腕帯:帯:部位+手:8000,0,0:腕が増える",
                                           "お守り:小物::100,0,0:",
                                       });
        AddRecords(database.protectorCategories, {"金属鎧,金:", "盾,盾:"});
        AddRecords(database.protectors, {"鎖帷子:金属鎧:B:12,0,5::500,0,0:重い", "小盾:盾:B:1,1,0::60,0,0:"});
        character.SetOrnament(0, database.ornaments.FindByName("額冠"));
        character.SetOrnament(1, database.ornaments.FindByName("指輪"));
        character.SetOrnament(2, database.ornaments.FindByName("腕帯"));
        character.SetOrnament(3, database.ornaments.FindByName("お守り"));
        character.EquipOrnament("腰", 2);  // the belt adds a second hand
        character.EquipOrnament("頭", 0);
        character.SetProtector(0, database.protectors.FindByName("鎖帷子"));
        character.SetProtector(1, database.protectors.FindByName("小盾"));
    }

    static std::vector<Cells> Shown(const SessionCharacterData& session) {
        std::vector<Cells> rows;
        for (const OrnamentRow& row : OrnamentRows(session)) rows.push_back(row.Cells());
        return rows;
    }

    static OrnamentRow RowOf(const SessionCharacterData& session, const std::string& name) {
        for (const OrnamentRow& row : OrnamentRows(session)) {
            if (row.ornament.name == name) return row;
        }
        ADD_FAILURE() << name;
        return {};
    }
};

TEST_F(EquipmentPageModelsTest, ArmourRows) {
    SessionCharacterData& session = Session("");
    EXPECT_EQ(ProtectorRowCells(session, 0), (Cells{"鎖帷子", "金/B", "12", "0", "5", "重い"}));
    EXPECT_EQ(ProtectorRowCells(session, 1), (Cells{"小盾", "盾/B", "1", "1", "0", ""}));
    // The situational modifiers of the category count in the row.
    AddEffect("鉄壁:支援:3:回避力[金属鎧]+1,防護点[金属鎧]+2");
    EXPECT_EQ(ProtectorRowCells(session, 0), (Cells{"鎖帷子", "金/B", "12", "1", "7", "重い"}));
    EXPECT_EQ(ProtectorRowCells(session, 1)[4], "0");
}

// Accessories worn on a part added by a code (手2) are listed and can be
// moved there.
TEST_F(EquipmentPageModelsTest, AccessoryRowsAndBodyPartsAddedByCodes) {
    SessionCharacterData& session = Session("");
    ASSERT_EQ(NamesOf(session.GetParts()), (std::vector<std::string>{"頭", "手", "手2", "腰"}));
    session.EquipOrnament("手2", 0);  // 指輪
    EXPECT_EQ(Shown(session), (std::vector<Cells>{
                                  {"頭", "額冠", "賢者の"},
                                  {"手2", "指輪", ""},
                                  {"腰", "腕帯", "腕が増える"},
                                  {" ", "お守り", ""},
                              }));
    const std::vector<OrnamentPart> hands = PartsAccepting(session, "指輪");
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[1].position, 2);
    EXPECT_EQ(hands[1].name, "手2");
    EXPECT_EQ(PartsAccepting(session, "小物").size(), 4u);
    EXPECT_TRUE(PartsAccepting(session, "無い").empty());

    // Moving the ring from 手2 to 手, then the charm onto 手: the ring is
    // displaced to the carried ones.
    EquipOrnamentRow(session, RowOf(session, "指輪"), 1);
    EXPECT_EQ(session.GetEquippedOrnament("手").name, "指輪");
    EXPECT_EQ(session.GetEquippedOrnament("手2").name, "");
    EquipOrnamentRow(session, RowOf(session, "お守り"), 1);
    EXPECT_EQ(session.GetEquippedOrnament("手").name, "お守り");
    EXPECT_EQ(session.GetOrnament(session.GetOrnamentCount() - 1).name, "指輪");
    UnequipOrnamentRow(session, RowOf(session, "お守り"));
    EXPECT_EQ(session.GetEquippedOrnament("手").name, "");

    // Taking off the belt takes away 手2.
    session.EquipOrnament("手2", 0);
    UnequipOrnamentRow(session, RowOf(session, "腕帯"));
    EXPECT_EQ(NamesOf(session.GetParts()), (std::vector<std::string>{"頭", "手", "腰"}));
    // The character itself never changed.
    EXPECT_EQ(character.GetEquippedOrnament("頭").name, "額冠");
    EXPECT_EQ(character.GetOrnamentCount(), 2);
}

TEST_F(EquipmentPageModelsTest, DestroyAndRestore) {
    SessionCharacterData& session = Session("");
    DestroyOrnamentRow(session, RowOf(session, "額冠"));    // worn
    DestroyOrnamentRow(session, RowOf(session, "お守り"));  // carried
    EXPECT_EQ(Shown(session), (std::vector<Cells>{
                                  {"腰", "腕帯", "腕が増える"},
                                  {" ", "指輪", ""},
                                  {"破壊", "額冠", "賢者の"},
                                  {"破壊", "お守り", ""},
                              }));
    EXPECT_EQ(session.GetEquippedOrnament("頭").name, "");
    EXPECT_EQ(session.GetRevisionTotal("知力", ""), 0);

    // Restored, it is carried, not worn again.
    RestoreOrnamentRow(session, RowOf(session, "額冠"));
    EXPECT_EQ(Shown(session), (std::vector<Cells>{
                                  {"腰", "腕帯", "腕が増える"},
                                  {" ", "指輪", ""},
                                  {" ", "額冠", "賢者の"},
                                  {"破壊", "お守り", ""},
                              }));
    // Commands on rows they do not fit change nothing.
    RestoreOrnamentRow(session, RowOf(session, "指輪"));
    UnequipOrnamentRow(session, RowOf(session, "指輪"));
    EquipOrnamentRow(session, RowOf(session, "お守り"), 0);
    EquipOrnamentRow(session, RowOf(session, "指輪"), 99);
    EXPECT_EQ(Shown(session).size(), 4u);
    EXPECT_EQ(session.GetEquippedOrnament("頭").name, "");
}

// Taking off the belt also takes off what its second hand wore; the belt,
// not that piece, is the one destroyed, moved or taken out again.
TEST_F(EquipmentPageModelsTest, TheBeltNotWhatItsHandWoreIsTheOneTakenOff) {
    SessionCharacterData& session = Session("");
    session.EquipOrnament("手2", 0);  // 指輪
    EquipOrnamentRow(session, RowOf(session, "腕帯"), 3);  // 腰 again
    EXPECT_EQ(session.GetEquippedOrnament("腰").name, "腕帯");
    EXPECT_EQ(NamesOf(session.GetParts()), (std::vector<std::string>{"頭", "手", "手2", "腰"}));

    session.EquipOrnament("手2", session.GetOrnamentCount() - 1);  // 指輪, taken off by the move
    DestroyOrnamentRow(session, RowOf(session, "腕帯"));
    ASSERT_EQ(session.GetDestroyedOrnaments().size(), 1u);
    EXPECT_EQ(session.GetDestroyedOrnaments()[0].ornament.name, "腕帯");
    EXPECT_EQ(Shown(session), (std::vector<Cells>{
                                  {"頭", "額冠", "賢者の"},
                                  {" ", "お守り", ""},
                                  {" ", "指輪", ""},
                                  {"破壊", "腕帯", "腕が増える"},
                              }));

    // A fresh copy whose second hand wears the ring gives up the belt only.
    CharacterData worn = character;
    worn.EquipOrnament("手2", 0);  // 指輪
    session.Attach(worn);
    EXPECT_EQ(Shown(session), (std::vector<Cells>{
                                  {"頭", "額冠", "賢者の"},
                                  {" ", "お守り", ""},
                                  {" ", "指輪", ""},
                                  {"破壊", "腕帯", "腕が増える"},
                              }));
}

// Destroyed accessories belong to the session: they stay destroyed when
// the same character is attached again, and go with another character.
TEST_F(EquipmentPageModelsTest, DestroyedAccessoriesSurviveReattaching) {
    SessionCharacterData& session = Session("");
    DestroyOrnamentRow(session, RowOf(session, "額冠"));
    DestroyOrnamentRow(session, RowOf(session, "お守り"));
    session.Attach(character);
    EXPECT_EQ(Shown(session), (std::vector<Cells>{
                                  {"腰", "腕帯", "腕が増える"},
                                  {" ", "指輪", ""},
                                  {"破壊", "額冠", "賢者の"},
                                  {"破壊", "お守り", ""},
                              }));
    EXPECT_EQ(session.GetRevisionTotal("知力", ""), 0);

    // One the character no longer owns leaves the list.
    CharacterData changed = character;
    changed.RemoveOrnament(1);  // お守り
    session.Attach(changed);
    ASSERT_EQ(session.GetDestroyedOrnaments().size(), 1u);
    EXPECT_EQ(session.GetDestroyedOrnaments()[0].ornament.name, "額冠");

    // Worn elsewhere now, it still leaves the copy.
    changed.UnequipOrnament("頭");
    session.Attach(changed);
    EXPECT_EQ(session.GetOrnamentCount(), 1);
    EXPECT_EQ(session.GetOrnament(0).name, "指輪");

    CharacterData other;
    session.Attach(other);
    EXPECT_TRUE(session.GetDestroyedOrnaments().empty());
}

// Each character keeps its own destroyed accessories for the whole run:
// serving another one in between neither shows nor loses them.
TEST_F(EquipmentPageModelsTest, EachCharacterKeepsItsDestroyedAccessories) {
    SessionCharacterData& session = Session("");
    CharacterData other;
    other.SetOrnament(0, database.ornaments.FindByName("指輪"));
    other.EquipOrnament("手", 0);

    DestroyOrnamentRow(session, RowOf(session, "額冠"));
    session.Attach(other);
    EXPECT_TRUE(session.GetDestroyedOrnaments().empty());
    DestroyOrnamentRow(session, RowOf(session, "指輪"));
    EXPECT_EQ(Shown(session), (std::vector<Cells>{{"破壊", "指輪", ""}}));

    session.Attach(character);
    EXPECT_EQ(Shown(session), (std::vector<Cells>{
                                  {"腰", "腕帯", "腕が増える"},
                                  {" ", "指輪", ""},
                                  {" ", "お守り", ""},
                                  {"破壊", "額冠", "賢者の"},
                              }));
    EXPECT_EQ(session.GetEquippedOrnament("頭").name, "");
    EXPECT_EQ(session.GetRevisionTotal("知力", ""), 0);

    session.Attach(other);
    EXPECT_EQ(Shown(session), (std::vector<Cells>{{"破壊", "指輪", ""}}));
    EXPECT_EQ(session.GetRevisionTotal("器用度", ""), 0);

    // A character that is gone (deleted, or reset to a new one) takes its
    // list with it; the others keep theirs.
    session.KeepDestroyedOrnamentsOf({other});
    session.Attach(character);
    EXPECT_TRUE(session.GetDestroyedOrnaments().empty());
    EXPECT_EQ(session.GetEquippedOrnament("頭").name, "額冠");
    session.Attach(other);
    EXPECT_EQ(Shown(session), (std::vector<Cells>{{"破壊", "指輪", ""}}));
}

TEST_F(EquipmentPageModelsTest, EffectRows) {
    AddRecords(database.effectKinds, {"補助", "妨害"});
    AddRecords(database.effects, {"祝福:補助:3:命中力+1:", "暗闇:妨害:0:命中力-2:", "加速:補助:2::"});
    EXPECT_EQ(EffectKindNames(), (std::vector<std::string>{"補助", "妨害"}));
    EXPECT_EQ(EffectNamesOfKind("補助"), (std::vector<std::string>{"祝福", "加速"}));
    EXPECT_TRUE(EffectNamesOfKind("").empty());

    SessionCharacterData& session = Session("");
    session.AddEffect(database.effects.FindByName("祝福"), 1);
    session.AddEffect(database.effects.FindByName("暗闇"), 0);
    EXPECT_EQ(EffectRowCells(session, 0), (Cells{"祝福", "1/3"}));
    EXPECT_EQ(EffectRowCells(session, 1), (Cells{"暗闇", "0/0"}));
    EXPECT_EQ(EffectRowOf(session, "暗闇"), 1);
    EXPECT_EQ(EffectRowOf(session, "加速"), -1);
}

}  // namespace
