#pragma once

#include <windows.h>

// The modal editors of one weapon, piece of armour, accessory and carried
// item ("WEAPONDLG", "PROTECTORDLG", "ORNAMENTDLG", "ITEMDLG"). The sheet
// opens them with itself as owner and parameter 0; each finds the edited row
// from the sheet's list and ends with 1 (OK) or 2 (Cancel). They change the
// current character's entry while they are open; Cancel puts it back.
INT_PTR CALLBACK WeaponDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ProtectorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OrnamentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The steps of the open editor of each kind: the entry to the controls
// (show), the controls to the entry (store), the name list of the chosen
// category and rank (fill), and the rows of base, revision and total values.
void ShowWeaponSlot();
void StoreWeaponSlot();
void FillWeaponNameList();
void ShowWeaponStrengthRow();
void ShowWeaponAccuracyRow();
void ShowWeaponPowerRow();
void ShowWeaponCriticalRow();
void ShowWeaponDamageRow();

void ShowProtectorSlot();
void StoreProtectorSlot();
void FillProtectorNameList();
void ShowProtectorStrengthRow();
void ShowProtectorEvasionRow();
void ShowProtectorDefenseRow();

void ShowOrnamentSlot();
void StoreOrnamentSlot();
void FillOrnamentNameList();

void ShowItemSlot();
void StoreItemSlot();
void FillItemNameList();
