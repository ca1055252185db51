#include "manager/PageEditor.h"

// Not built yet: without its template the dialog does not open.
INT_PTR CALLBACK PageDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
