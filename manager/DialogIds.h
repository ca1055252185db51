#pragma once

// Control ids of the exported dialogs and of the tool and player dialogs;
// shared by their resource script and their procedures.

// "BSDLG"
#define IDC_BS_TAB 1041
#define IDC_BS_LEVEL_FIRST 2033  // eight combos, levels 1, 3, ... 15
#define IDC_BS_SECRET_FIRST 2065  // sixteen combos

// "FAIRYDLG"
#define IDC_FAIRY_GRID 1001
#define IDC_FAIRY_LEVEL 1003
#define IDC_FAIRY_SPIN 1004
#define IDC_FAIRY_BASIC 1005
#define IDC_FAIRY_SPECIAL 1006
#define IDC_FAIRY_CLEAR 3

// "RULEBOOKDLG"
#define IDC_RULEBOOK_LIST 1001

// "ENTRYDLG"
#define IDC_ENTRY_TEXT 10004
#define IDC_ENTRY_LOWEST 10005
#define IDC_ENTRY_HIGHEST 10006
#define IDC_ENTRY_ROW_ONLY 10007
#define IDC_ENTRY_SUPPLEMENTS 10009
#define IDC_ENTRY_ALL_PAGES 10010

// "PLAYERDLG"
#define IDC_PLAYER_NAME 10003

// "TITLEDLG"
#define IDC_TITLE_TEXT 30064
#define IDC_TITLE_CHECK 1110
#define IDC_TITLE_LIST 1043
