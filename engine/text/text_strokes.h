// Texts drawn as strokes on the current output device.
#pragma once

#include <cstdint>

// Draws `count` characters of `text` from character `first` (1-based) at
// (x, y) of the current view, `height` high, turned by `angle` radians, in
// font word `font_word`; `flags` as the callers pass it (0 for plain text).
void draw_text_string(float x, float y, float height, std::int32_t count, const char* text, std::int32_t first,
                      float angle, std::int32_t font_word, std::int32_t flags);
