// The add-on's start-up modes: the environment read at every fresh start,
// the document store's drawing chosen and its extract tool run, and what
// each mode loads (a seating plan, a .zov drawing, or a drawing file for the
// front end to open). prepare_addon_start and finish_addon_start are
// declared with the front end's other add-on calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/addon_calls.h"

// The start-up mode of a CADSTARTUPMODE text: "SP" 1, "TC" 2 (any case),
// anything else 0. Touches no shared words.
std::int32_t startup_mode_of_text(std::string_view text);

// The base name the extract tool is given for a chosen file name (without
// its extension): cut at its first '.', then at its first '_' ("A123_B"
// gives "A123"). Touches no shared words.
std::string extract_base_name(std::string_view file_name);

// Whether `name` may be handed to the extract tool: not empty, not "." or
// "..", and no quote, back-quote, ';', '$', folder separator or control
// character, which could make the name mean more than one file's name.
bool is_plain_extract_name(std::string_view name);

// The extract tool's argument vector: the tool, the Mek folder, the base
// name.
std::vector<std::string> extract_tool_arguments(std::string_view tool, std::string_view mek_folder,
                                                std::string_view base);

// Runs the extract tool of the settings for `base` with the add-on's Mek
// folder and waits for it to end. Prints "COMMAND = " and the command on the
// console. The tool is started with its argument vector, never through a
// shell; a name that is not plain runs nothing. Either failure, and a tool
// that cannot be started, is shown ("Extract Tool Error") and gives false.
// Reads addon_state.mek_path.
bool run_extract_tool(std::string_view base);

// open_zov_drawing: the add-on drawing (drawing folder, base name and
// ".zov", or the extension as chosen when it is ".zov" in another case)
// read into the drawing, then its format and its sticker (one: not again
// when the format's load placed it). A file that cannot
// be opened gives "Cannot open Zov file" (caption "Zov File Open Error") and
// nothing else.
// Writes addon_state's loading words, the store, what load_drawing_format
// and load_sticker write.
void open_zov_drawing();
