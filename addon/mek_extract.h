// The extract text file of the document store: 29 lines of a drawing's
// title-block data that the extract tool leaves in the Mek folder, read into
// the 18 Mek fields of the add-on state.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "addon/addon_state.h"

// Lines read from the file, and the most characters one line keeps.
constexpr int MEK_LINE_COUNT = 29;
constexpr std::size_t MEK_LINE_MOST = 98;
// Between the lines of fields 2 and 9: the character that engine text shows
// as a line break.
constexpr char MEK_LINE_BREAK = 127;

using MekFields = AddonText<MEK_FIELD_ROOM>[MEK_FIELD_COUNT];

// The extract text file of the add-on drawing: the Mek path, '/', the
// drawing base name and "_1.mek".
std::string mek_extract_file_path();

// Reads one line of a text file: its characters without the line end (LF,
// or CR LF), cut to `most`; the rest of a longer line is passed over. A last
// line without a line end keeps all its characters. False at the end of the
// file.
bool read_cut_text_line(std::istream& in, std::string& line, std::size_t most);
// One line of the extract text file: read_cut_text_line to MEK_LINE_MOST.
inline bool read_mek_line(std::istream& in, std::string& line) { return read_cut_text_line(in, line, MEK_LINE_MOST); }

// Fills `fields` from the lines of `in`: field 1 line 1; field 2 lines 2-4
// with MEK_LINE_BREAK between them; fields 3-8 lines 5-10; field 9 lines
// 11-17 with MEK_LINE_BREAK between them; fields 10-17 lines 18-25; field 18
// lines 26-29 joined directly. A joined field is cut to its room; a field
// whose lines are all missing is empty, and a joined field takes only the
// lines the file has. Touches no shared words.
void fill_mek_fields(std::istream& in, MekFields& fields);

// read_mek_extract_file: the Mek fields of the add-on state from the
// extract text file of the add-on drawing. A file that cannot be opened
// shows "Cannot open mek file <path>" under "Mek File Open Error" and leaves
// the fields as they were. Writes addon_state.mek_read_ok (1 opened, 0 not)
// and addon_state.mek_fields; reads addon_state.mek_path and
// addon_state.drawing_base_name.
void read_mek_extract_file();

// Each Mek field becomes five blanks. Writes addon_state.mek_fields.
void clear_mek_fields();
