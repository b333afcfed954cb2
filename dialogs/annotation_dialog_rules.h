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
