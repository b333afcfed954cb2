// The DXF translator command (link 112): the option menu, the file name,
// the files beside an import, the export of the drawing and the batch
// conversion of a folder of drawings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The DXF file for a typed name: nothing for more than 96 characters;
// control characters become '_'; ".dxf" is appended unless the name is
// longer than 4 characters and ends in ".dxf" or ".DXF". Touches no shared
// words.
std::optional<std::string> dxf_file_name(std::string_view typed);

// The layer map beside DXF file `dxf`: the whole name and ".lay" with long
// file names (style 0); with short names ".lay" in place of a ".dxf" ending
// (any case), else appended. Touches no shared words.
std::string dxf_layer_map_name(std::string_view dxf, std::int32_t file_name_style);

// The import summary's file name for a file name style: 0
// "dxf_translator_summary", 2 "dxf_summ.txt", others "dxf_summary". Touches
// no shared words.
std::string dxf_summary_name(std::int32_t file_name_style);

// The file name of a batch listing line: its last blank-separated word, the
// whole line when it has no blank. Touches no shared words.
std::string batch_listing_name(std::string_view line);

// What a batch conversion did: the DXF files written, and the drawings
// that could not be loaded or written.
struct DxfBatchResult {
  std::vector<std::string> written;
  std::vector<std::string> not_loaded;
  std::vector<std::string> not_written;
  std::vector<std::string> not_converted;  // summary lines: entities without a DXF record, by file
};
// The batch loop: every listing line naming a ".dwg" file (any case) of the
// current folder is retrieved and written beside it as the same name with
// ".dxf", its layers named by level, with the contents choice of IBCOM word
// 1. The drawing converted last stays open. Writes what pfm03 and
// write_dxf_file write, VIEWST.drawing_name, VIEWST.sheet_number, DXFCMD.
DxfBatchResult convert_drawings_to_dxf(const std::vector<std::string>& listing);

// The options the menu offers, whatever count its menu file gives.
constexpr std::int32_t DXF_MENU_OPTIONS = 3;

// run_dxf_translator, DXF command: option menu "DXF Interface"; "Create A
// DXF File" writes the drawing (pen size, name, contents), "Read A DXF File"
// reads a named DXF file into the drawing, "Folder of dwg Files to dxf
// files" converts the drawings of a folder (and returns to the main menu). Reads and writes
// CMDSTA.step, CMDSTA.reply, CMDSTA.key_status, CONWRK.subtype (the mode),
// SYSMOD.input_pick_mode and DXFCMD; the import's words are the reader's.
// `arrays` are the reader's eleven tables.
void run_dxf_translator(std::span<void* const> arrays);
