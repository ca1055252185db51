#pragma once

// The records library is compiled twice from these sources: once as
// sheetwright reads the database and once, with DATAWRIGHT defined, as
// datawright reads it. The few places where the two readings differ test
// this constant (or the macro, where the members themselves differ).
#ifdef DATAWRIGHT
inline constexpr bool kEditorReading = true;
#else
inline constexpr bool kEditorReading = false;
#endif
