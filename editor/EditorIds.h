#pragma once

// Ids of datawright's windows, commands and controls, shared by the
// resource script and the code. Plain defines: windres reads this file too.

// Children of the main window.
#define IDC_TAB 1001
#define IDC_STATUS 1002

// Menu "MENU" and accelerators "ACCEL".
#define ID_FILE_EXIT 40003
#define ID_FILE_SAVE 40004

// The record-list pane (template "LISTDLG").
#define IDC_FILE_COMBO 1100
#define IDC_RECORD_LIST 1101

// Its right-click menu (first sub-menu of "POPUP").
#define ID_RECORD_ADD 40008
#define ID_RECORD_DELETE 40009
#define ID_RECORD_UP 40012
#define ID_RECORD_DOWN 40013
#define ID_RECORD_COPY 40018
#define ID_RECORD_PASTE 40019

// Private message to the pane and the page dialogs: show the DataPage
// given as the first parameter.
#define WM_SWITCHPAGE 10000

// The name edit of each page: its text is the first column of the row.
#define IDC_WEAPON_NAME 1027
#define IDC_PROTECTOR_NAME 1043
#define IDC_ORNAMENT_NAME 1054
#define IDC_ITEM_NAME 1061
#define IDC_MAGIC_NAME 1002
#define IDC_BULLET_NAME 1017
#define IDC_EFFECT_NAME 1072
#define IDC_BEAST_NAME 1102
#define IDC_BEASTPART_NAME 1085
