// The outlines of the seven pin kinds in top and side view, stored into
// the part list about the part origin under the library's line classes.
#pragma once

#include <cstdint>

#include "library/definitions/small_part_steps.h"

enum PinKind : std::int32_t { PIN_CLEVIS = 1, PIN_COTTER, PIN_DOWEL, PIN_TAPER, PIN_ROUND, PIN_ROLL, PIN_SPIRAL };

// What an outline is drawn from, in the part's own unit.
struct PinDimensions {
  float length = 0;  // L
  float size = 0;  // s, the size answer
  float diameter = 0;  // d: the row's pin diameter (cotter: cotter diameter); D of Taper, Round, Roll, Spiral
  float hole = 0;  // h: clevis cross hole
  float head_diameter = 0;  // HD: clevis head
  float head_height = 0;  // HH: clevis head
  float taper = 0;  // t: taper per foot / 12 (Taper)
};

// Draws pin `kind` in the side view (`side`) or the top view. True when
// the top view began with its two centre lines (DELCOM.no_centre_lines 0;
// the Cotter has none). Reads DELCOM.no_centre_lines.
bool draw_pin_outline(SmallPartPen& pen, std::int32_t kind, bool side, const PinDimensions& p);

// The stacking offset y after the outline: 0 after a top view, L - h after
// a Clevis side view, L after the other side views.
float pin_stacking_offset(std::int32_t kind, bool side, const PinDimensions& p);
