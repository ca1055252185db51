#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The modeless main sheet "MAINDLG": it always shows the current character
// of the main window.

// Creates the sheet as a child of the main window; null when it cannot.
HWND CreateMainSheet(HINSTANCE instance, HWND parent);
HWND GetMainSheet();
// A control of the sheet by id, through the handles taken when it was made.
HWND GetSheetControl(int id);
INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Set-up, once, when the sheet is created.
void FillSexCombo();
void FillRaceCombo();
void FillUrlCombo();
void FillFaithCombo();
void SetupSkillListView();
void SetupTechniqueListView();
void SetupLanguageListView();
void SetupBattleSkillListView();
void SetupWeaponListView();
void SetupProtectorListView();
void SetupOrnamentListView();
void SetupMagicListView();
void SetupFairyListView();
void SetupItemListView();

// The show operations: each writes one group of the current character.
void ShowBasics();
void FillBirthCombo();
void ShowRaceTraits();
void ShowUrlLink();
void ShowAbilities();
void ShowGrowthTotal();
void ShowExperience();
void ShowMoney();
void ShowHonor();
void ShowMove();
void ShowLifeResistance();
void ShowSpiritResistance();
void ShowMonsterKnowledge();
void ShowInitiative();
void ShowHP();
void ShowMP();
void ShowEvasion();
void ShowDefense();
void ShowSkills();
void ShowBattleSkills();
void ShowTechniques();
void ShowLanguages();
void ShowWeapons();
void ShowProtectors();
void ShowOrnaments();
void ShowMagic();
void ShowFairySummary();
void ShowItems();
void ShowTraitsLabel();
// The portrait is painted again when the picture to show is another.
void ShowPortrait();

// Refresh entry points. RefreshSheet is the one refresh after any change to
// the character: every group is shown again, writing only what differs and
// never the field the user is typing in; the portrait is painted again only
// when another picture is to be shown. RefreshMainDialog is the same
// refresh, for another character (start, tab change, add, reset, delete).
// ShowCharacterPage selects the page and refreshes.
void RefreshSheet();
// The refresh after the user left field `id`: a number field shows what the
// character holds, in decimal, whatever was typed.
void RefreshLeftField(int id);
void RefreshMainDialog();
void ShowCharacterPage(int index);

// The sheet's handling of its own edits, buttons, portrait, lists and
// menus; the creation and drawing messages are handled before it. Never
// throws; the result is the dialog procedure's.
INT_PTR HandleMainSheetMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// True while the sheet writes its own controls: the notifications that
// raises are not the user's.
bool IsSheetWriting();

// How the sheet opens a modal editor by template name and procedure, and
// how 開く hands an address to the shell. Tests put stand-ins here; an empty
// function restores the real ones.
using SheetDialogOpener = std::function<INT_PTR(const char* templateName, DLGPROC procedure)>;
using ShellOpener = std::function<void(const std::string& address)>;
void SetSheetDialogOpenerForTests(SheetDialogOpener opener);
void SetShellOpenerForTests(ShellOpener opener);

// Forgets the sheet's handles; the window goes with the main window. For
// tests only.
void ForgetMainSheetForTests();
