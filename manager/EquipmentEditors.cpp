#include "manager/EquipmentEditors.h"

// Not built yet: without their templates the dialogs do not open.
INT_PTR CALLBACK WeaponDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK ProtectorDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK OrnamentDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK ItemDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
