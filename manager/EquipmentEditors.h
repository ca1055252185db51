#pragma once

#include <windows.h>

// The modal editors of one weapon, piece of armour, accessory and carried
// item ("WEAPONDLG", "PROTECTORDLG", "ORNAMENTDLG", "ITEMDLG"). The sheet
// opens them with itself as owner and parameter 0; each finds the edited row
// from the sheet's list and ends with 1 (OK) or 2 (Cancel).
INT_PTR CALLBACK WeaponDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ProtectorDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OrnamentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ItemDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
