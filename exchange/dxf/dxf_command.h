// The DXF translator command (link 112): the option menu, the file name and
// the files beside an import. Writing DXF files is not available yet.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The DXF file for a typed name: nothing for more than 96 characters;
// control characters become '_'; ".dxf" is appended unless the name is
// longer than 4 characters and ends in ".dxf" or ".DXF". Touches no shared
// words.
std::optional<std::string> dxf_file_name(std::string_view typed);

// The layer map beside DXF file `dxf`: the whole name and ".lay" with long
// file names (style 0), else ".lay" in place of its last four characters.
// Touches no shared words.
std::string dxf_layer_map_name(std::string_view dxf, std::int32_t file_name_style);

// The import summary's file name for a file name style: 0
// "dxf_translator_summary", 2 "dxf_summ.txt", others "dxf_summary". Touches
// no shared words.
std::string dxf_summary_name(std::int32_t file_name_style);

// The options the menu offers, whatever count its menu file gives.
constexpr std::int32_t DXF_MENU_OPTIONS = 3;

// run_dxf_translator, DXF command: option menu "DXF Interface"; "Read A DXF
// File" reads a named DXF file into the drawing. Reads and writes
// CMDSTA.step, CMDSTA.reply, CMDSTA.key_status, CONWRK.subtype (the mode),
// SYSMOD.input_pick_mode and DXFCMD; the import's words are the reader's.
// `arrays` are the reader's eleven tables.
void run_dxf_translator(std::span<void* const> arrays);
