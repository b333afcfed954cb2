// Line fonts 0-9 as dash patterns, and how a pattern is fitted to a straight
// line or to a circular arc. Touches no shared words: the stroke routines
// scale the modal lengths and lay the dashes out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

enum LineFont : std::int32_t {
  FONT_SOLID = 0,
  FONT_SHORT_DASH = 1,
  FONT_PHANTOM = 2,
  FONT_CENTERLINE = 3,
  FONT_MEDIUM_DASH = 4,
  FONT_LONG_DASH = 5,
  FONT_DASH_DOT = 6,
  FONT_DASH_DOT_DOT = 7,
  FONT_DASH_DASH_DOT = 8,
  FONT_DOTTED = 9,
};

// The six modal lengths, already scaled to the units of the geometry.
struct FontLengths {
  float short_dash = 0;
  float medium_dash = 0;
  float long_dash = 0;
  float short_space = 0;
  float medium_space = 0;
  float dot = 0;
};

// One font's pattern. A simple pattern repeats (first, gap); a composite one
// repeats first, then `shorts` times (gap, short element), then gap. The
// first element of the Dash Dash Dot font is two medium dashes with a gap.
struct FontPattern {
  bool composite = false;
  float first = 0;
  float short_element = 0;
  float gap = 0;
  std::int32_t shorts = 0;
  bool split_first = false;
};

// The pattern of fonts 1-9; nothing for 0 and any other value (solid).
std::optional<FontPattern> font_pattern(std::int32_t font, const FontLengths& lengths);

// One dash of a fitted line, as distances from the start point, with the
// stroke-position code that the plotter step gets for it.
struct LineDash {
  float from = 0;
  float to = 0;
  std::int32_t stroke_position = 0;
};

// How the line's ends sit in a chain: the caller's dash-position code
// (0 lone line, 1 first piece, 2 last, 3 middle) and whether the line is the
// first piece of a 2-D string of more than 8 points.
struct ChainPlace {
  std::int32_t dash_position = 0;
  bool long_string = false;
};

// Fits `pattern` to a line of length `length`: every first element is
// stretched equally so that the line starts and ends with one. An empty
// result means the line is drawn solid (too short, or no room).
std::vector<LineDash> fit_line_dashes(const FontPattern& pattern, float length, ChainPlace place);

// One dash of a fitted arc, as angles from the arc's start. `element` says
// what it is part of: 0 a short element, 1 the first long element, 2 a long
// element between, 3 the last long element. `opens` and `closes` are false
// for the inner ends of a split long element.
struct ArcDash {
  float from = 0;
  float to = 0;
  std::int32_t element = 0;
  bool opens = true;
  bool closes = true;
};

// Fits an angular pattern (the lengths divided by the radius) to an arc of
// angle `span`; a full circle begins and ends inside the same long element.
// Empty: the arc is drawn solid.
std::vector<ArcDash> fit_arc_dashes(const FontPattern& pattern, float span, bool full_circle);
