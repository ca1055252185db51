#pragma once

#include <vector>

class DataPage;

// The nine pages in tab order, each made (with its dialog) on the first
// call of its singleton.
std::vector<DataPage*> GetEditorPages();
