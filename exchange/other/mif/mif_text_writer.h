// The MIF text writer's decisions that touch no shared words: the font size,
// the font statement and which lines must be stroked. The device entry
// write_mif_text_line is declared with the other device writers
// (engine/display/output_devices.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The font size of a text `height` high at plot scale `scale`: the integer
// part of scale x height x 100 (0 for a size no word holds).
std::int32_t mif_font_size(float scale, float height);

// The records of the font statement of `font` (the text layer's numbering)
// at `size`; `face` is the system face of fonts 11 and 12.
std::vector<std::string> mif_font_records(std::int32_t font, std::int32_t size, std::string_view face);

// Whether a line holds a character only the stroke fonts can show ('~', '^',
// 129, 130): such a line is stroked instead of written as MIF text.
bool mif_line_needs_strokes(std::string_view line);
