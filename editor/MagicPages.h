#pragma once

#include <windows.h>

#include "editor/DataPage.h"

// The pages of spells, bullets, effects, mounts and mount parts. Each is
// made once, with its dialog, by its singleton.

class MagicDataPage final : public DataPage {
public:
    MagicDataPage();
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

class BulletDataPage final : public DataPage {
public:
    BulletDataPage();
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

class EffectDataPage final : public DataPage {
public:
    EffectDataPage();
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

class BeastDataPage final : public DataPage {
public:
    BeastDataPage();
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

// Its list shows familiar, level and part; the part edit feeds the third
// column, not the first.
class BeastPartDataPage final : public DataPage {
public:
    BeastPartDataPage();
    void SetupColumns() override;
    void FillList() override;
    void StoreRecord(int file, int index) override;
    void ShowRecord(int file, int index) override;
};

DataPage* GetMagicDataPage();
DataPage* GetBulletDataPage();
DataPage* GetEffectDataPage();
DataPage* GetBeastDataPage();
DataPage* GetBeastPartDataPage();

INT_PTR CALLBACK MagicDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BulletDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EffectDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BeastDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BeastPartDataPageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
