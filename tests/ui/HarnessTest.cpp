/*
 * Drives a dialog built from a code page 932 resource, modeless and modal, and checks that
 * resource strings load whole. HarnessProc serves every test: apply appends "を反映" to the edit's
 * text in the result line, OK copies the edit's text into the shared committed string, and Cancel
 * leaves that string alone. Modal tests set committed first, so its value afterwards shows which
 * button ended the dialog.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/ui/UiDriver.h"
#include "tests/ui/harness.h"

namespace {

// The dialog under test: "反映" copies the edit's text into the result line;
// OK keeps the edit's text.
std::string committed;

// Returning TRUE from WM_INITDIALOG lets the system set the default focus; unhandled messages
// return FALSE for default dialog handling.
INT_PTR CALLBACK HarnessProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDC_HARNESS_APPLY:
            SetItemText(dialog, IDC_HARNESS_RESULT, GetItemText(dialog, IDC_HARNESS_EDIT) + "を反映");
            return TRUE;
        case IDOK:
            committed = GetItemText(dialog, IDC_HARNESS_EDIT);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
    }
    return FALSE;
}

// CreateDialogParamA returns at once, so the test clicks directly and must destroy the dialog
// itself.
TEST(WindowHarness, ModelessDialogFromCodePage932Resource) {
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HARNESS), nullptr,
                                     HarnessProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetText(dialog), "試験ダイアログ");
    EXPECT_EQ(GetItemText(dialog, IDC_HARNESS_RESULT), "未設定");
    SetItemText(dialog, IDC_HARNESS_EDIT, "ソ表の剣");
    Click(dialog, IDC_HARNESS_APPLY);
    EXPECT_EQ(GetItemText(dialog, IDC_HARNESS_RESULT), "ソ表の剣を反映");
    DestroyWindow(dialog);
}

TEST(WindowHarness, ModalDialogDrivenInsideItsLoop) {
    committed.clear();
    // DialogBoxParamA blocks in its own loop, so the driver's callback fills the edit and clicks
    // OK from inside it; Ran() confirms that happened.
    ModalDriver driver([](HWND dialog) {
        SetItemText(dialog, IDC_HARNESS_EDIT, "冒険者");
        Click(dialog, IDOK);
    });
    const INT_PTR result =
        DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HARNESS), nullptr, HarnessProc, 0);
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(committed, "冒険者");
}

TEST(WindowHarness, ModalDialogCancelled) {
    // A sentinel value shows whether Cancel left committed untouched.
    committed = "unchanged";
    ModalDriver driver([](HWND dialog) {
        SetItemText(dialog, IDC_HARNESS_EDIT, "捨てる");
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HARNESS), nullptr, HarnessProc, 0),
              IDCANCEL);
    EXPECT_EQ(committed, "unchanged");
}

// Resource texts keep every code page 932 character as written, also those
// whose second byte is "\", while the escapes written in a script still
// work.
TEST(WindowHarness, ResourceTextsKeepEveryCharacter) {
    const char* const expected[] = {"能力", "ソnト",  "表t",      "一覧表", "貼\"り",
                                    "予\\", "行\t列", "円\\記号", "次の行"};
    // Nine strings with consecutive ids from IDS_HARNESS_FIRST, matching expected.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        char text[64] = {};
        ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_HARNESS_FIRST + i, text, sizeof text), 0);
        EXPECT_EQ(std::string(text), expected[i]);
    }
}

}  // namespace
