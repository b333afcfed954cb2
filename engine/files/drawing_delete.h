// Deleting a drawing file after asking.
//
// pfm07  drawing delete
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/store/drawing_file.h"

// The outcome texts of the delete.
inline constexpr std::string_view DELETE_DONE = "Deleted";
inline constexpr std::string_view DELETE_NOT_FOUND = "Not Found";
inline constexpr std::string_view DELETE_IN_USE = "Is in Use";

// pfm07, drawing delete: deletes the drawing file that CONWRK.name_field and
// CONWRK.name_sheet name (with long drawing names, the file whose header
// carries that name) after "Delete?", and for a released drawing also
// "Drawing Released, Delete Anyway?"; a file that is missing, open here or
// held by another program is refused. The outcome is shown as a two-line
// message. `record` receives the file's first record. Writes
// CMDSTA.redraw_request (1 while it runs), CMDSTA.reply and key status of
// its questions.
void pfm07(DirectoryEntry& record);
