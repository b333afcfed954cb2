// The dialogs the system modals show in dialog mode: the "Geometry Modals"
// property sheet and the file choosers of the tablet overlay and the colour
// map. Plain C++ types only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/prompt/prompt_record.h"
#include "engine/store/drawing_words.h"

// run_geometry_modals_sheet: the "Geometry Modals" sheet over the system
// modal words, given the no-rescale-prompt word and the level-name table
// (1,024 rows; null: the drawing's); writes the settings back only on OK.
// Sets CMDSTA.key_status 1 on OK, 0 on Cancel (and without a windowed
// application). True when a setting the preferences file fixes was changed
// on the sheet and kept its old value, so that the caller reports it.
bool run_geometry_modals_sheet(std::int32_t& no_rescale_prompt, LevelNameRow* level_names);

// The tablet overlay chooser (up to 100 characters) and the colour map
// choosers (up to 256; `save` picks the save chooser). True with the chosen
// path, false on Cancel.
bool choose_tablet_file(std::string& path);
bool choose_colour_map_file(bool save, std::string& path);
// The level-name report's save chooser, offered `path` first; true with the
// chosen path (at most 256 characters), false on Cancel.
bool choose_level_names_file(std::string& path);

// run_drafting_modals_sheet: the "Drafting Modals" property sheet over the
// drafting, dimension and label modal words, given the font, dimension
// units, angular units and arrow type option lists and the two user-font
// factors (read before, written after). Writes the words back only on OK
// (then also SYSMOD.modals_changed); a setting that the preferences file
// fixes keeps its value and the call returns true so that the caller
// reports it. Without a windowed application it answers Cancel.
bool run_drafting_modals_sheet(OptionListRef fonts, OptionListRef units, OptionListRef angular_units,
                               OptionListRef arrow_types, std::int32_t& spline_factor, std::int32_t& arc_factor);
