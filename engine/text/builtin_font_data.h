// The compiled-in glyph tables of the four built-in fixed-pitch fonts.
#pragma once

#include <cstdint>
#include <span>

// One font's packed stroke codes, character after character, and its index:
// for each character code 32 to 130 the number of codes and the 1-based
// position of the first ((0, 0) for a character without strokes).
struct BuiltinFontData {
  std::span<const std::uint16_t> codes;
  std::span<const std::int32_t> index;
};

BuiltinFontData standard_font_data();
BuiltinFontData lefont_font_data();
BuiltinFontData tefont_font_data();
BuiltinFontData triplex_font_data();
