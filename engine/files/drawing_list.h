// The drawing list: every drawing file of the current folder with the name,
// sheet, time, date, size and release its own records give, page by page,
// each shown line a pick cell that opens the drawing.
//
// pfm06  drawing list of the current folder
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/drawing_file.h"

// The file patterns of a listing request: for a name "LIST w1 w2/w3 ..."
// each word w (words separated by blanks or '/') gives w + ".dwg";
// otherwise every drawing: "*.dwg" and "*.DWG". The words are only
// patterns for the folder scan.
std::vector<std::string> drawing_list_patterns(std::string_view drawing_name);

// What one line of the list shows.
struct DrawingListEntry {
  std::string name;  // 28 characters at most
  std::string sheet;  // as shown
  std::array<std::int32_t, 2> saved{};  // date and time of the last save (datim words)
  std::int32_t blocks = 0;  // size in 512-byte blocks
  std::int32_t release_major = 0;
  std::int32_t release_minor = 0;
  bool read_only = false;
  bool released = false;
};

// The 128-character list line of an entry: name in columns 0-27, sheet
// ending at 32, time and date from 35, kilobytes ending at 60, release
// major ending at 66 with '.' at 67, marks from 72.
std::string drawing_list_line(const DrawingListEntry& entry);

// The first record and header record of a drawing file as the list uses
// them, after the fix-ups for a file of the other byte order (character
// words swapped) and for a name changed on disk. Touches no shared words
// but ICNTL.long_drawing_names.
struct DrawingRecords {
  DirectoryEntry entry{};
  std::array<std::int32_t, RECORD_WORDS> header{};
};
// Swaps the character words when the header does not read "PHD:", and the
// identification words when they read "TINI".
void fix_record_byte_order(DrawingRecords& records);
// The same, the identification words fixed when `with_identity`, whatever
// the long-names setting.
void fix_record_byte_order(DrawingRecords& records, bool with_identity);
// The entry of a readable drawing file listed under `file_name`; name and
// sheet come from the file name when the records name another file.
DrawingListEntry entry_from_records(DrawingRecords& records, std::string_view file_name, bool read_only);

// The first record and the header record of the drawing being edited,
// read again from its open file (rewound before and after); false when the
// first record cannot be read. A header that cannot be read is cleared.
bool read_open_drawing_records(DrawingRecords& records);
// The same of the drawing file `name`, opened as the second drawing file
// for reading and closed again; records that cannot be read are left
// cleared.
void read_drawing_records(const std::string& name, DrawingRecords& records);
// The names a folder listing file holds, one a line, trailing blanks removed.
std::vector<std::string> read_listing(const std::string& listing);

// pfm06, drawing list: lists the drawing files of the current folder (those
// that a "LIST ..." request in VIEWST.drawing_name names, else all) page by
// page with the page menu "List Options". `directory` is read only in the
// sector storage, which this system does not use. Reads VIEWST,
// CMDSTA.link, ICNTL. Writes SYSMOD.screen_overlay, IBCOM (pick cells),
// CMDSTA.option_word (76 when the list fits one page).
void pfm06(std::span<const std::int32_t> directory);
