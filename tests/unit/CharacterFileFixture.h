#pragma once

#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "records/Database.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/CharacterFixture.h"

// Characters saved into a test's folder, with a combat feat and a secret
// technique of each kind in the database.
class CharacterFileTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        AddRecords(database.revisedBattleSkills, {"頑強,,0:"});
        AddRecords(database.secretBattleSkills, {"秘伝甲,流派:"});
    }

    // Saved into the test's folder and read back as bytes.
    std::string Saved(const CharacterData& character) {
        EXPECT_EQ(character.Save(folder.File("c.txt")), 1);
        return folder.Read("c.txt");
    }

    CharacterData Reloaded(const CharacterData& character) {
        Saved(character);
        CharacterData loaded;
        EXPECT_EQ(loaded.Load(folder.File("c.txt")), 1);
        return loaded;
    }

    TempFolder folder;
};
