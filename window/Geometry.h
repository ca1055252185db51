#pragma once

#include <windows.h>

// Points, rectangles and an alpha-blended copy between device contexts.

bool SetPoint(POINT* point, int x, int y);
// Edges count as inside.
bool IsPointInRect(const RECT* rect, const POINT* point);
bool ScreenToClientRect(HWND window, RECT* rect);
bool DrawAlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, int alpha);
