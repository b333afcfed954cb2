// The entity-type and line-font chooser that the by-type commands ask.
#pragma once

#include <cstdint>
#include <string>

// Runs the "Entity Types" menu (with the "Entity Font" list behind item 11)
// and leaves the chosen filter in CMDSTA.type_mask and CMDSTA.class_mask
// (bit f + 1 of class word 0 for line font f). CMDSTA.key_status is 0
// afterwards when nothing was chosen (back, or done with no choice), and
// CMDSTA.reply holds the last line chosen. Reads ICNTL.dialog_mode.
void choose_entity_filter();

// The chooser's menus as they are shown: `options` is a '*'-separated list;
// each option whose flag is set is padded to the option width with "X" in its
// last position. Touches no shared words.
std::string mark_chosen_options(std::string_view options, const bool* chosen, std::int32_t count);
