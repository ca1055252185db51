/*
 * Point and rectangle helpers that return false for a null pointer, plus a constant-alpha copy
 * between device contexts that reports success as a bool.
 */
#include "window/Geometry.h"

bool SetPoint(POINT* point, int x, int y) {
    if (!point) return false;
    point->x = x;
    point->y = y;
    return true;
}

bool IsPointInRect(const RECT* rect, const POINT* point) {
    if (!rect || !point) return false;
    return rect->left <= point->x && point->x <= rect->right && rect->top <= point->y &&
           point->y <= rect->bottom;
}

bool ScreenToClientRect(HWND window, RECT* rect) {
    if (!rect) return false;
    POINT topLeft = {rect->left, rect->top};
    POINT bottomRight = {rect->right, rect->bottom};
    // Both corners are converted before the rectangle is written, so a failed conversion leaves it
    // as it was.
    if (!ScreenToClient(window, &topLeft) || !ScreenToClient(window, &bottomRight)) return false;
    *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return true;
}

bool DrawAlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight, int alpha) {
    BLENDFUNCTION blend = {};
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = static_cast<BYTE>(alpha);
    // AlphaFormat 0 ignores the source's per-pixel alpha: every pixel is weighted by alpha alone,
    // 255 opaque, 128 about half.
    blend.AlphaFormat = 0;
    return AlphaBlend(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                      blend) != FALSE;
}
