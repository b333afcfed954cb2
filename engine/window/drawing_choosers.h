// The drawing file choosers the engine asks in dialog mode (and after -w).
// Plain C++ types only; the dialogs implement them.
#pragma once

#include <cstdint>

// The save-as chooser: the chosen folder becomes the current folder, the
// file's name without folder, ".dwg" and a sheet suffix of up to four digits
// goes into VIEWST.drawing_name (at most its 28 characters) and the sheet
// into VIEWST.sheet_number. Answers the name's full length, which may exceed
// the field; 0 when cancelled (nothing changed).
std::int32_t choose_drawing_save_as();
