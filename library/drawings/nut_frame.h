// The pieces the nut drawings share: the width across corners, the corner
// drop of a chamfered face, the hexagon's side-view lines and chamfer arcs,
// and the thread circles of a top view.
#pragma once

#include <cstdint>

#include "library/drawings/nut_drawings.h"

namespace nut_frame {

// The width across corners of a hexagon F across its flats.
inline float across_corners(float F) { return F / 0.866f; }
// How far a corner edge stops below a chamfered face: (A/4)(1 - 0.866).
inline float corner_drop(float A) { return A * 0.134f * 0.25f; }

// Lines 1-6 of the hex body's side view of height h standing on y0: the
// bearing face, the four corner edges and the top face. Sets no class.
void add_hex_body_lines(std::int32_t& n, float A, float h);
// Its chamfer arcs 7-9 (the top face's, about y0 + h) and 10-12 (the
// bearing face's). Set no class.
void add_hex_top_arcs(std::int32_t& n, float A, float h);
void add_hex_bearing_arcs(std::int32_t& n, float A);

// A line class setter.
using ClassSetter = void (*)();
// The top view's thread circles: radius D/2 in `outer`, D/2 - P in `inner`.
void add_thread_circles(std::int32_t& n, float D, float P, ClassSetter outer, ClassSetter inner);

// The top view of a hexagon nut: the centre lines (k 0.75 A; d.m 2 when
// drawn), the hexagon of width A and its chamfer circle in the head class,
// and the thread circles, the core circle's class `inner`.
void add_hex_top_view(DrawnPart& d, float A, float D, float P, ClassSetter inner);

// The tapped hole of the side view from y0 + start up over `depth`, with a
// copy of the pitch.
void add_nut_hole(std::int32_t& n, float D, float P, float depth, float start);

// The kinds drawn in hex_nut_variants.cpp and other_nut_drawings.cpp.
void elastic_lock_nut(DrawnPart& d, std::int32_t view, const float* r);
void flange_nut(DrawnPart& d, std::int32_t view, const float* r);
void slotted_hex_nut(DrawnPart& d, std::int32_t view, const float* r);
void acorn_nut(DrawnPart& d, std::int32_t view, const float* r);
void wing_nut(DrawnPart& d, std::int32_t view, const float* r);
void square_nut(DrawnPart& d, std::int32_t view, const float* r);
void press_in_nut(DrawnPart& d, std::int32_t view, const float* r);

}  // namespace nut_frame
