// The IGES export's general notes (212) and their intercharacter spacing
// properties (406 form 18).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines of a note text split at character 127: an empty line is
// dropped except one at the very start; a separator that is the last
// character stays on the last line. Touches no shared words.
std::vector<std::string> iges_note_lines(std::string_view text);
// A note line for receiving system `vendor` as its Hollerith string; a
// stacked fraction cell is written as the plain fraction ("2 5/16").
// Touches no shared words.
std::string iges_note_hollerith(std::string_view line, std::int32_t vendor);

// Clears the spacing cache (the start of every export).
void reset_iges_character_spacing();
// write_iges_character_spacing: the 406 form 18 of spacing factor s.
void write_iges_character_spacing(float s);
// write_iges_general_note: one 212 of the text at `point` (view
// coordinates) with the given height, angle (radians), justification 0-2,
// spacing, width ratio and line spacing factors.
struct IgesNoteStyle {
  float spacing = 1.0f, ratio = 1.0f, line_spacing = 1.0f;
};
void write_iges_general_note(const float (&point)[3], float height, std::string_view text, float angle,
                             std::int32_t justification, std::int32_t subordinate_code, float slant_key,
                             const IgesNoteStyle& style);
// The native note (type 37) as a general note. Reads ENTHDR, the entity's
// data and CMDSTA.char_ratios.
void write_iges_note(std::int32_t id);
