#pragma once

#include <windows.h>

#include <string>

#include "editor/DatabaseList.h"

// Base of the editor's pages: one record kind shown in a dialog right of
// the record-list pane. The pane drives a page only through the four
// operations below, in this order, and GetList. Each page is made once and
// never destroyed.
class DataPage {
public:
    DataPage(std::string name, DatabaseListInterface* list);

    // Creates the record list's columns: by default one, 159 pixels wide,
    // titled with the page's name.
    virtual void SetupColumns();
    // Makes the rows show the records of the file chosen in the file box.
    virtual void FillList() = 0;
    // Writes the page's controls into record index of the file; -1 does
    // nothing.
    virtual void StoreRecord(int file, int index) = 0;
    // Shows record index of the file in the controls; -1 shows an empty
    // record.
    virtual void ShowRecord(int file, int index) = 0;

    std::string GetName() const;
    DatabaseListInterface* GetList() const;
    HWND GetWindow() const;
    void SetWindow(HWND dialog);
    // Moves the page's dialog into the page area beside the pane.
    void MoveToPageArea() const;

    DataPage(const DataPage&) = delete;
    DataPage& operator=(const DataPage&) = delete;

protected:
    ~DataPage() = default;

private:
    std::string name;
    DatabaseListInterface* list;
    HWND window = nullptr;
};

// The page made at this address, or null. The page-switch message carries
// its page as a number that any program could send.
DataPage* FindDataPage(WPARAM value);

// Every page forgets its dialog, which went with the main window; the next
// call of its singleton makes a new one. For tests only.
void ForgetPageWindowsForTests();
