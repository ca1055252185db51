#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "character/CharacterData.h"
#include "manager/MainSheet.h"
#include "manager/MainWindow.h"
#include "manager/SheetwrightIds.h"
#include "records/Database.h"
#include "tests/ui/SheetFixture.h"
#include "tests/ui/UiDriver.h"
#include "window/ControlHelpers.h"

// The equipment and list editors opened from the real main sheet: the
// fixtures and the ways a user reaches the editors' controls.
namespace sheet_editors {

using Strings = std::vector<std::string>;

inline HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// As the user picks an entry: the selection, then the combo's notification.
inline void Choose(HWND dialog, int id, const std::string& text) {
    HWND combo = Item(dialog, id);
    const Strings items = ComboItems(combo);
    int index = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) index = static_cast<int>(i);
    if (index < 0) {
        ADD_FAILURE() << "no entry " << text;
        return;
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

inline int Selection(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}
inline bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }
inline std::string ComboText(HWND dialog, int id) { return GetComboText(Item(dialog, id)); }

inline HWND SheetList(int id) { return GetDlgItem(GetMainSheet(), id); }
inline std::string Cell(int list, int row, int column) {
    return GetListViewCellText(SheetList(list), row, column);
}
inline int RowCount(int list) {
    return static_cast<int>(SendMessageA(SheetList(list), LVM_GETITEMCOUNT, 0, 0));
}

// Selects one row of a sheet list, or none (-1), as a click would.
inline void SelectRow(int list, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    SendMessageA(SheetList(list), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (row < 0) return;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(SheetList(list), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

// The main window and sheet from the real resources on the sample
// database; each editor opens as the sheet opens it: its template, the
// sheet as owner, parameter 0.
class EditorsTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        if (IsSkipped()) return;
        Start();
    }

    static CharacterData& Character() { return GetCurrentCharacter(); }

    static WeaponData Weapon(const std::string& name) { return database.weapons.FindByName(name); }
    static ProtectorData Protector(const std::string& name) { return database.protectors.FindByName(name); }
    static OrnamentData Ornament(const std::string& name) { return database.ornaments.FindByName(name); }
};

// The editors opened from the real sheet of a character whose codes add
// body parts, typed into through their own controls, with the sheet's own
// refresh; read back from the sheet and from the file the sheet saves.
class PartAddingSheetTest : public SheetFixture {
protected:
    void StartWith(const CharacterData& character) {
        WriteCharacters({character});
        Start();
    }

    void SetUp() override {
        SheetFixture::SetUp();
        if (IsSkipped()) return;
        LoadSample();
    }

    // The character file as the program's save writes it.
    std::string Saved() {
        Command(ID_FILE_SAVE);
        return program.Read("Data/0.txt");
    }

    // The same character written by itself, as the file should read.
    std::string Written(const CharacterData& character) {
        EXPECT_EQ(character.Save(program.File("expected.txt")), 1);
        return program.Read("expected.txt");
    }

    // Double-clicks the row of the sheet's list; drive runs in the editor
    // that opens.
    static void OpenRow(int list, int row, const std::function<void(HWND)>& drive) {
        ModalDriver driver(drive);
        SelectRow(list, row);
        NotifyList(list, NM_DBLCLK);
        EXPECT_TRUE(driver.Ran()) << list;
    }

    static int PartRow(const std::string& part) {
        const std::vector<PartData>& parts = GetCurrentCharacter().GetParts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].name == part) return static_cast<int>(i);
        ADD_FAILURE() << "no part " << part;
        return -1;
    }
};

}  // namespace sheet_editors
