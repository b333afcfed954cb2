// Named colours of the drawing.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The built-in colour table a drawing starts from: 16 names of 24
// characters (96 words) and the 16 colour-map words (0xRRGGBB).
inline constexpr int BUILT_IN_COLOUR_WORDS = 112;
std::span<const std::int32_t, BUILT_IN_COLOUR_WORDS> built_in_colour_words();

// The "*"-separated colour names the menus show.
std::string& colour_name_list();
