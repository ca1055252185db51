#pragma once

// The helpers over Win32 controls that every dialog of both programs uses,
// by concern: fields, lists and combo boxes, tabs, the checkbox-cell grid,
// the file dialog, points and rectangles, keys, and the dialogs' controls.
#include "window/CheckboxList.h"
#include "window/ControlText.h"
#include "window/DialogWindow.h"
#include "window/FileDialog.h"
#include "window/Geometry.h"
#include "window/KeyInput.h"
#include "window/ListControls.h"
#include "window/TabControls.h"
