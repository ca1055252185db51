#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "character/DialogRecords.h"

// Three modal dialogs that the program also exports by name, at the
// ordinals 1, 2 and 3 that sheetwright.def fixes, so that other programs
// built with the same exchange records can call them. Each edits the record
// it is given in place.
extern "C" {
// True when the dialog ended with OK.
bool BattleSkillDlg(HINSTANCE instance, HWND parent, BattleSkillChoice* choice);
// False only when the dialog could not be created; the record changes on
// OK only.
bool FairyDlg(HINSTANCE instance, HWND parent, FairyContract* contract);
// True when the dialog ended with OK; only the owned flags change.
bool RuleBookDlg(HINSTANCE instance, HWND parent, std::vector<RulebookChoice>* choices);
}

INT_PTR CALLBACK BattleSkillDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FairyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RuleBookDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The steps of the dialogs, named as the dialogs use them.
void FillFeatLevelCombos(HWND dialog, const std::vector<std::string>& candidates);
void FillSecretFeatCombos(HWND dialog, const std::vector<std::string>& candidates);
void SetupFairyContractList(HWND dialog);
void ShowFairyContract(HWND dialog);
void RecountFairyContract(HWND dialog);
