#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/DatabaseList.h"
#include "editor/PageFields.h"
#include "editor/PageRecords.h"
#include "editor/RecordListPane.h"
#include "window/ControlHelpers.h"
#include "window/DialogControls.h"
#include "window/DialogWindow.h"

// The window side shared by the pages: moving a page model's texts into the
// dialog's controls and back.

// How a page writes its numbers: always, or with SetDlgItemNumber, which
// leaves a control that already shows the value alone.
enum class NumberWriting { Always, WhenChanged };

// Empties the choice box and adds the entries in order.
void FillChoiceBox(HWND combo, const std::vector<std::string>& entries);
// Fills the dialog's choice box with the names of the list's records.
template <class T>
void FillChoice(HWND dialog, int id, const DatabaseList<T>& list) {
    FillChoiceBox(DialogControl(dialog, id), ChoiceNames(list));
}
void WriteControl(HWND window, const ShownControl& control, NumberWriting numbers);
// Choice boxes give their selected entry, or the typed text.
ControlTexts ReadControls(const DialogControls& dialog, const std::vector<PageControl>& controls);
// The notifications by which a control tells that it was changed.
bool IsChangeNotice(WORD code);

// One page's model with its dialog, whose controls were taken as the dialog
// was made (every record shown writes and reads them all). While a show
// writes the controls, their notifications are the page's own doing: they
// neither count as the user's changes nor rename the selected row.
template <class T>
class PageWindow {
public:
    PageWindow(std::vector<FieldControl<T>> fields, NumberWriting numbers)
        : model_(std::move(fields)), numbers_(numbers) {}

    void Show(const T& record) {
        const std::vector<ShownControl> written = model_.Show(record);
        Quietly([&] {
            for (const ShownControl& control : written)
                WriteControl(Controls()[control.id], control, numbers_);
        });
        model_.Shown(written, ReadControls(Controls(), model_.Controls()));
    }

    T Store(T base) const {
        return model_.Store(std::move(base), ReadControls(Controls(), model_.Controls()));
    }

    // A control's notification: false while the page itself writes. A
    // number field the user left shows what storing takes from it; the
    // write is the user's change, as the typing was.
    bool Notice(WPARAM wParam) {
        if (quiet_) return false;
        const int id = LOWORD(wParam);
        if (IsChangeNotice(HIWORD(wParam))) model_.Touch(id);
        if (HIWORD(wParam) == EN_KILLFOCUS) {
            HWND control = Controls()[id];
            const std::string text = GetControlText(control);
            if (const std::optional<std::string> left = model_.LeftText(id, text); left && *left != text)
                SetWindowTextA(control, left->c_str());
        }
        return true;
    }

    // A new dialog shows nothing yet.
    void Reset(HWND dialog) {
        dialog_ = DialogOf(dialog);
        model_.Forget();
        quiet_ = false;
    }

    HWND Control(int id) const { return Controls()[id]; }
    // Enables or disables every field of the page; labels and frames stay.
    void EnableFields(bool enabled) const;

    template <class Body>
    void Quietly(Body body) {
        struct Restore {
            bool& flag;
            bool was;
            ~Restore() { flag = was; }
        } restore{quiet_, quiet_};
        quiet_ = true;
        body();
    }

private:
    PageModel<T> model_;
    NumberWriting numbers_;
    bool quiet_ = false;
    const DialogWindow* dialog_ = nullptr;

    const DialogControls& Controls() const {
        static const DialogControls none;
        return dialog_ ? dialog_->Controls() : none;
    }
};

void EnablePageFields(const DialogControls& dialog, bool enabled);

template <class T>
void PageWindow<T>::EnableFields(bool enabled) const {
    EnablePageFields(Controls(), enabled);
}

// Shows record index of the file (-1: an empty record). With no record the
// fields take no input: what was typed there would belong to none.
template <class T>
void ShowPageRecord(PageWindow<T>& page, const DatabaseList<T>& list, int file, int index) {
    page.Show(RecordToShow(list, file, index));
    page.EnableFields(index >= 0);
}

// Stores the controls into record index of the file, starting from the
// record as it is stored, so that what the page does not show stays.
template <class T>
void StorePageRecord(const PageWindow<T>& page, DatabaseList<T>& list, int file, int index) {
    if (index < 0) return;
    StoreRecordAt(list, file, index, page.Store(RecordToShow(list, file, index)));
}

// The rows of the data file chosen in the pane: the records' names.
template <class T>
void FillNameList(const DatabaseList<T>& list) {
    ShowRecordRows(NameRows(list.GetRecords(ListIndex(GetSelectedDataFile()))));
}

// The dialog procedure of a page whose name edit is shown in the first
// column: fills the choice boxes once, and renames the selected row while
// the name is typed (which makes the pane store the record).
template <class T, class FillChoices>
INT_PTR HandleNamedPage(PageWindow<T>& page, HWND dialog, UINT message, WPARAM wParam, int nameEdit,
                        FillChoices fillChoices) {
    switch (message) {
        case WM_INITDIALOG:
            page.Reset(dialog);
            page.Quietly(fillChoices);
            return TRUE;
        case WM_COMMAND:
            if (!page.Notice(wParam)) return TRUE;
            if (LOWORD(wParam) == nameEdit && HIWORD(wParam) == EN_UPDATE)
                SetSelectedRowCell(0, GetControlText(page.Control(nameEdit)));
            return TRUE;
    }
    return FALSE;
}
