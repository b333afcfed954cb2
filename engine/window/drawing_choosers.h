// The drawing file choosers the engine asks in dialog mode (and after -w).
// Plain C++ types only; the dialogs implement them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The save-as chooser: the chosen folder becomes the current folder, the
// file's name without folder, ".dwg" and a sheet suffix of up to four digits
// goes into VIEWST.drawing_name (at most its 28 characters) and the sheet
// into VIEWST.sheet_number. Answers the name's full length, which may exceed
// the field; 0 when cancelled (nothing changed).
std::int32_t choose_drawing_save_as();

// The name field the open and delete choosers fill: the chosen file's name
// with its extension, NUL-terminated.
inline constexpr std::size_t DRAWING_CHOOSER_FIELD = 40;

// The open chooser, or the recent drawing the frame queued
// (recent_drawing_path, emptied when taken): the chosen file's folder becomes
// the current folder, its name goes into `field`, the name without ".dwg"
// and sheet suffix into VIEWST.drawing_name (a sheet up to 999 into
// VIEWST.sheet_number) and CMDSTA.key_status becomes -1; 1. The chooser
// takes the name of a drawing that does not exist yet (a new drawing). A
// cancel, or a name the field or VIEWST.drawing_name cannot hold, sets
// CMDSTA.key_status 0 and answers 0.
std::int32_t choose_drawing_to_open(char (&field)[DRAWING_CHOOSER_FIELD]);
// The same for the drawing to delete: the name and sheet go into
// CONWRK.name_field and CONWRK.name_sheet (any sheet).
std::int32_t choose_drawing_to_delete(char (&field)[DRAWING_CHOOSER_FIELD]);
// The folder browser, starting in the current folder: 1 and the chosen
// folder in `path`, or 0 when cancelled (path unchanged).
std::int32_t browse_for_directory(std::string& path);
