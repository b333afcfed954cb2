// The decisions of the drafting annotation dialogs, apart from their
// widgets. Touch no shared words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A crosshatch angle taken into 0.1 .. 179.9 degrees after folding it into
// one half turn.
float crosshatch_angle(float a);
// A crosshatch distance raised to the smallest one of the drawing units.
float crosshatch_distance(float d, float units_scale);
// The detail magnification's code.
std::int32_t detail_magnification_code(bool existing_circle, std::int32_t area_choice, bool border);
// A multi-line field's text as a drafting text: each line break (CR LF or
// LF) one separator 127, at most `most` characters.
std::string dialog_text_to_drafting(std::string_view text, std::size_t most);

// The most characters of a dimension's prefix or suffix typed in a dialog.
constexpr std::size_t DIMENSION_AFFIX_MOST = 32;
// A typed prefix or suffix: at most DIMENSION_AFFIX_MOST characters, control
// characters and 127 left out (the text keeps its prefix and suffix apart by
// escape characters and its lines by 127).
std::string dimension_affix(std::string_view typed);
