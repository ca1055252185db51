#include "manager/ListEditors.h"

// Not built yet: without their templates the dialogs do not open.
INT_PTR CALLBACK SkillDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK LanguageDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK TechniqueDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
