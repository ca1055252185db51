/*
 * Gives the equipment, effect, judge, ability and familiar tabs dialog procedures and refresh
 * hooks that do nothing, so the session window can create and refresh these pages before they have
 * content.
 */
#include "session/SessionPages.h"

// The equipment, effect, judge, ability and familiar pages: empty tabs for
// now.

namespace {

// TRUE for WM_INITDIALOG lets the dialog manager set the default keyboard focus; FALSE for every
// other message leaves it to the default dialog handling.
INT_PTR EmptyPage(UINT message) { return message == WM_INITDIALOG ? TRUE : FALSE; }

}  // namespace

INT_PTR CALLBACK SessionEquipDlgProc(HWND, UINT message, WPARAM, LPARAM) { return EmptyPage(message); }
INT_PTR CALLBACK SessionEffectDlgProc(HWND, UINT message, WPARAM, LPARAM) { return EmptyPage(message); }
INT_PTR CALLBACK SessionJudgeDlgProc(HWND, UINT message, WPARAM, LPARAM) { return EmptyPage(message); }
INT_PTR CALLBACK SessionParamDlgProc(HWND, UINT message, WPARAM, LPARAM) { return EmptyPage(message); }
INT_PTR CALLBACK SessionBeastDlgProc(HWND, UINT message, WPARAM, LPARAM) { return EmptyPage(message); }
void RefreshSessionEquipTab() {}
void RefreshSessionEffectTab() {}
void FillJudgeSkillCombo() {}
void RefreshSessionJudgeTab() {}
void RefreshSessionParamTab() {}
void RefreshSessionBeastTab() {}
