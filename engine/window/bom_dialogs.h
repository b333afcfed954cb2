// The bill-of-materials dialogs of dialog mode: "Bill of Materials
// Contents" (the columns, handed to the command as a record it reads
// through the accessors and then frees) and "Bill of Materials Format"
// (the output options as one word), and the report's file chooser. Plain
// C++ types only; without a windowed application each answers Cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/modals/bom_contents.h"

// run_bom_contents_dialog: the record's handle (a pointer, never cut to 32
// bits), null on Cancel.
BomContentsRecord* run_bom_contents_dialog();

// run_bom_format_dialog: the options word (bits: 0 output file, 1 selected
// entities, 2-3 sorting, 4 upward, 5-6 origin, 7 right side, 8 group, 9-18
// level, 19-31 font index), 0 on Cancel; the file name in `file`. With
// "Drawing", CONREAL.real_params words 1-2 get a keyed origin and 3-6 the
// character size, delta, aspect ratio and downspace. `fonts` the font
// names (the last one is not offered). Reads ADCOM.current_level,
// CMDSTA.text_font, CMDSTA.char_size, CMDSTA.drafting_scale_factor,
// CMDSTA.char_ratios.
std::int32_t run_bom_format_dialog(const std::vector<std::string>& fonts, std::string& file);

// choose_bom_file: the report's save chooser ("Enter Bill Of Materials File
// Name"), offered `path` first; true with the chosen path (at most 256
// characters), false on Cancel (`path` unchanged).
bool choose_bom_file(std::string& path);
