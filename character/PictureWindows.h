#pragma once

#include <windows.h>

#include <string>

// The portrait's Windows side (the rest is in Picture.h).

// A JPEG resource of the program (numeric type 23) named `name`, else the
// JPEG file at `name`, decoded into a new 24-bit bottom-up DIB section that
// the caller owns; null when neither decodes.
HBITMAP LoadJpegBitmap(const std::string& name);
