// Drawing retrieve: loads the drawing named by the state words from its
// drawing file into the running program.
//
// The file is read whole into a scratch copy (header area, page directory,
// data blocks) and checked before any of it replaces the running drawing,
// so that a file that cannot be read leaves the drawing open before, its
// state, its page directory, its blocks and its drawing stream as they were.
// A drawing of a release before 4.0 is converted after it is in: the drawing
// open before is kept aside until the conversion has succeeded and put back
// when it fails (status -3) or a database error leaves it.
//
// pfm03  retrieve a drawing
#pragma once

#include <cstdint>
#include <string>

// Statuses of pfm03.
inline constexpr std::int32_t RETRIEVE_LOADED = 1;
inline constexpr std::int32_t RETRIEVE_CONVERTED = 2;  // an older release, converted
inline constexpr std::int32_t RETRIEVE_NO_FILE = 0;  // the caller starts a new drawing
inline constexpr std::int32_t RETRIEVE_NOT_OPENED = -1;  // open here already, or it cannot be opened
inline constexpr std::int32_t RETRIEVE_UNREADABLE = -2;  // not a drawing, or damaged
inline constexpr std::int32_t RETRIEVE_REFUSED = -3;  // access denied, a newer release, conversion failed
inline constexpr std::int32_t RETRIEVE_DAMAGED = -4;  // loaded, damaged entities marked

// pfm03, retrieve drawing: loads the drawing VIEWST.drawing_name /
// VIEWST.sheet_number from the folder in drawing_words. After 1 or -4 the
// drawing stream stays open on the file (for update, unless it could only be
// read). Reads ICNTL (identity mode, dialog mode, display depth). A load writes
// the whole saved-state image (ENTHDR, ADCOM, CMDSTA, VIEWST, DSPSTA, ATTMOD,
// SYSMOD), the page directory (ADCOM1), the work file's entity blocks, the
// drawing stream (STRIDS) and drawing_words; the palette and the colour names
// follow the drawing. A drawing that could only be opened for reading is
// announced in message area 3.
void pfm03(std::int32_t& status);

// Why the last retrieve failed, or what it repaired; empty after a clean load.
const std::string& retrieve_message();

// The file of the drawing the state words name: the folder, the name with
// its trailing blanks removed and its other blanks made "_", "_" and the
// sheet number when it is 1-999, and ".dwg".
std::string drawing_file_path();
