#pragma once

#include <windows.h>

// The pages of the session window: their dialog procedures and what the
// window and the refresh fan-out call on them. Each page keeps its handles
// in its own file. A page is made when its tab is first chosen; until then
// it ignores every call, but for what reaches beyond it: the equipment
// page's refresh still refreshes every other page, and the ability page's
// sets the adjustments and the window's maxima as the page would.

// The weapon page.
INT_PTR CALLBACK SessionWeaponDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FillSessionWeaponList();
void FillBulletCombo();
void RefreshSessionWeaponTab();
// The show and hide refresh: the bullets anew, the first weapon row chosen.
void RefillBulletsAndSelectFirstWeapon();

// The magic page.
INT_PTR CALLBACK SessionMagicDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FillSpellCombo();
void RefreshSessionMagicTab();
// The show and hide refresh: the spell combo anew, its selected row kept.
void RefillSpellComboKeepingSelection();

// The equipment and effect pages.
INT_PTR CALLBACK SessionEquipDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SessionEffectDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void RefreshSessionEquipTab();
void RefreshSessionEffectTab();

// The judge and ability pages.
INT_PTR CALLBACK SessionJudgeDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SessionParamDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void FillJudgeSkillCombo();
void RefreshSessionJudgeTab();
void RefreshSessionParamTab();
// The recomputation's last word to the ability page, its situational column
// recomputed: while the page is not made, what the page would set from that
// column is set without it.
void TakeParamSituationalWithoutPage();
// A new window: the ability page not made yet starts as a fresh page does.
void ForgetParamColumns();

// The familiar page.
INT_PTR CALLBACK SessionBeastDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
void RefreshSessionBeastTab();

// The session window's base values (refresh type 0).
void ShowSessionBaseValues();
