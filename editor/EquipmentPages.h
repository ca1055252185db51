/*
 * Declares the four equipment page classes, their Get functions and the dialog procedures that the
 * Get functions hand to CreateEditorDialog.
 */
#pragma once

#include <windows.h>

#include "editor/DataPage.h"

// The pages of weapons, protectors, ornaments and items. Each is made once,
// with its dialog, by its singleton.

class WeaponDataPage final : public DataPage {
public:
    WeaponDataPage();
    // FillList fills the record list from the whole weapon list; StoreRecord and ShowRecord take a
    // data file number and a record index.
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

class ProtectorDataPage final : public DataPage {
public:
    ProtectorDataPage();
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

class OrnamentDataPage final : public DataPage {
public:
    OrnamentDataPage();
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

class ItemDataPage final : public DataPage {
public:
    ItemDataPage();
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

// Each returns the same page for the program's life and makes its dialog whenever the page has
// none.
DataPage* GetWeaponDataPage();
DataPage* GetProtectorDataPage();
DataPage* GetOrnamentDataPage();
DataPage* GetItemDataPage();

// lParam is named here, but every definition ignores it.
INT_PTR CALLBACK WeaponDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ProtectorDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK OrnamentDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ItemDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
