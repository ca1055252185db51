#pragma once

// Move-only owners of Win32 handles and GDI state, for the Windows-only
// files of every folder.
#ifdef _WIN32

#include <windows.h>

#include <utility>

// Owns one handle and frees it with Free when it goes.
template <class Handle, auto Free>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    Handle Release() { return std::exchange(handle_, nullptr); }
    void Reset(Handle handle = nullptr) {
        if (handle_) Free(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

using GdiBitmap = UniqueHandle<HBITMAP, &DeleteObject>;
using GdiBrush = UniqueHandle<HBRUSH, &DeleteObject>;
using GdiFont = UniqueHandle<HFONT, &DeleteObject>;
using GdiRegion = UniqueHandle<HRGN, &DeleteObject>;
using MemoryDc = UniqueHandle<HDC, &DeleteDC>;
using MenuOwner = UniqueHandle<HMENU, &DestroyMenu>;

// Selects an object into a context and puts the previous one back when it
// goes, so that the object can then be deleted.
class SelectedObject {
public:
    SelectedObject(HDC context, HGDIOBJ object) : context_(context), previous_(SelectObject(context, object)) {}
    ~SelectedObject() {
        if (previous_) SelectObject(context_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    bool Selected() const { return previous_ != nullptr; }

private:
    HDC context_;
    HGDIOBJ previous_;
};

// One paint cycle of a window: BeginPaint now, EndPaint when it goes.
class PaintCycle {
public:
    explicit PaintCycle(HWND window) : window_(window), context_(BeginPaint(window, &paint_)) {}
    ~PaintCycle() { EndPaint(window_, &paint_); }
    PaintCycle(const PaintCycle&) = delete;
    PaintCycle& operator=(const PaintCycle&) = delete;

    HDC Context() const { return context_; }

private:
    HWND window_;
    PAINTSTRUCT paint_ = {};
    HDC context_;
};

// Puts the device context back as it was found.
class SavedDcState {
public:
    explicit SavedDcState(HDC context) : context_(context), state_(SaveDC(context)) {}
    ~SavedDcState() {
        if (state_) RestoreDC(context_, state_);
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

private:
    HDC context_;
    int state_;
};

#endif
