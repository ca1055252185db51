#pragma once

#include <windows.h>

#include <string>

// Tab captions. Texts are code page 932 bytes.

// Writes the text only when the tab shows another; the label and those
// after it are repainted whole.
void SetTabText(HWND tab, int index, const std::string& text);
std::string GetTabText(HWND tab, int index);
void InsertTab(HWND tab, int index, const std::string& text);
