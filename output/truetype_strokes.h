// System-face text on the output devices: each glyph's outline flattened
// into moves and draws inside polygon codes, for the device writer to fill.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/window/text_fonts.h"

// Polygon codes of the device writers.
enum GlyphPolygonCode : std::int32_t {
  GLYPH_POLYGON_BEGIN = 1000,
  GLYPH_POLYGON_NEXT = 1001,  // another boundary of the same polygon
  GLYPH_POLYGON_END = 1002,  // end and fill
};

// Outline point (16.16 fixed point) to device: x = X x x_scale + x_offset,
// y likewise.
struct GlyphTransform {
  float x_scale = 1.0f, x_offset = 0.0f, y_scale = 1.0f, y_offset = 0.0f;
};

struct GlyphStroke {
  float x = 0.0f, y = 0.0f;
  std::int32_t code = 0;
  bool operator==(const GlyphStroke&) const = default;
};

// The strokes of one glyph: one polygon of all its contours, or of each
// contour alone; every quadratic piece as three lines through the points at
// one and two thirds. A blank (no contours) is a move inside an empty
// polygon; an outline that could not be had gives nothing. Touches no shared
// words.
std::vector<GlyphStroke> glyph_outline_strokes(const std::optional<std::vector<GlyphContour>>& outline,
                                               const GlyphTransform& t, bool each_contour_alone);

// The character codes of a text: a lead byte and the next one make one code
// lead x 256 + next. Touches no shared words.
struct GlyphCode {
  std::int32_t code;
  std::size_t end;  // the byte after the character
};
std::vector<GlyphCode> glyph_codes(const char* chars, std::int32_t count, std::int32_t (*is_lead)(std::int32_t));

// Where the glyphs of a text come from: the current text font's lead bytes,
// outlines and text widths (pixels of the first n bytes), whether the
// "Language" setting is Chinese and the line height taken when the face was
// selected.
struct TextGlyphSource {
  std::int32_t (*is_lead)(std::int32_t) = nullptr;
  std::function<std::optional<std::vector<GlyphContour>>(std::int32_t)> outline;
  std::function<std::int32_t(const char*, std::int32_t)> width;
  bool chinese = false;
  std::int32_t line_height = 0;
};

// The device strokes of one line of text at `pixel` through the
// pixel-to-view mapping (sx, ox, sy, oy), the plot scale and offset, each
// glyph placed at the extent of the text before it along `direction`
// (cos, sin). With Chinese on, a double-byte glyph is raised by 0.09 line
// heights and each of its contours is a polygon of its own. Touches no
// shared words.
std::vector<GlyphStroke> truetype_text_strokes(const char* chars, std::int32_t count, const std::int32_t (&pixel)[2],
                                               const float (&pixel_to_view)[4], const float (&direction)[2],
                                               float plot_scale, const float (&plot_offset)[2],
                                               const TextGlyphSource& source);
