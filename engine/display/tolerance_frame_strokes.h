// What the tolerancing entity's strokes are made of, apart from the stroke
// pipeline: the characteristic symbols' line work, the attachment points of
// an extension line and the caps on the stored text counts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/drafting_strokes.h"

// One piece of a characteristic symbol, in units of the character size h
// from the frame's lower left corner: a polyline (the pen lifted before its
// first point; from point `finish_from` on, when above 0, the strokes only
// finish the outline), a circle or arc about `centre`, or a filled
// triangle.
struct SymbolPiece {
  enum Kind { POLYLINE, ARC, FILL } kind = POLYLINE;
  std::vector<Point2> points;
  std::int32_t finish_from = 0;
  Point2 centre{0, 0};
  float radius = 0, start = 0, end = 0;
};
// The pieces of characteristic `code` (1-13); any other code gives the
// Straightness line. Touches no shared words.
std::vector<SymbolPiece> tolerance_symbol_pieces(std::int32_t code);

// The point of a symbol of width `w` and height 2h with its corner at
// (x0, y0) where an extension line attaches, by location 1-6 (middle of
// the left side, middle of the right side, lower left, lower right, upper
// right, upper left); any other location is the middle of the left side.
// Touches no shared words.
Point2 tolerance_attachment_point(std::int32_t location, float x0, float y0, float w, float h);

// A text count read from a drawing held to its field (0 .. field).
std::int32_t tolerance_text_cap(std::int32_t stored, std::int32_t field);
