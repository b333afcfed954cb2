// The four fixed-pitch stroke fonts compiled into the program.
#pragma once

#include <cstdint>

// Each draws `count` characters of `text` from `start` (1-based) at `origin`
// (x, y, z of the view being drawn), `height` high, turned by `angle`
// radians; `font` is the font number (odd numbers 1, 3, 5 are the slanted
// variants); justification 0 left, 1 centre, any other right. The text ratios
// come from CMDSTA.char_ratios (spacing, aspect, line spacing).
void text_standard_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification);
void text_lefont(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                 float angle, std::int32_t font, std::int32_t justification);
void text_tefont(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                 float angle, std::int32_t font, std::int32_t justification);
void text_triplex_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                       float angle, std::int32_t font, std::int32_t justification);
