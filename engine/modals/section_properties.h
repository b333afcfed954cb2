// Section properties of a closed plane polygon and of the solid made from it
// by projection along Z or revolution about the X or Y axis, integrated
// exactly along the polygon's edges. The short-coded routines are exported
// for the extension library: every argument by reference, results through
// arguments.
//
//   c701a  sum of the edge integrals of y dx (minus the area counter-clockwise)
//   c701b  first moments about the x and the y axis
//   c701c  moments of inertia Ix, Iy
//   c701d  product of inertia
//   gc701  one plane property (items 1-9) about the caller's axes
//   c702a  moments of inertia of the prism
//   c702b  moments of inertia of the solid of revolution about X
//   gc702  one solid property (kinds 1-3, items 1-10)
#pragma once

#include <cstdint>

// A polygon is n points as x, y pairs of 32-bit reals; the caller leaves
// room for one more point, which every routine overwrites with the first
// point to close the polygon. gc702 and c702a further read point n + 2
// (Zi, Zf) and the x of point n + 3 (the density). The reference offset
// (rx, ry) is the amount by which the caller moved the polygon towards the
// origin; results are reported with the polygon moved back.

void c701a(const std::int32_t& n, float* pts, float& a);
void c701b(const std::int32_t& n, float* pts, float* q);
void c701c(const std::int32_t& n, float* pts, float* q);
void c701d(const std::int32_t& n, float* pts, float& p);

// The plane property `item` (1 perimeter, 2 area, 3 centre of gravity, 4
// first moments, 5 moments of inertia, 6 radii of gyration, 7 polar moment,
// 8 polar radius of gyration, 9 product of inertia; any other value the
// perimeter) into out[0..1]; false with nothing written when items 3, 6 or
// 8 meet a zero area. Touches no shared words.
[[nodiscard]] bool section_property(std::int32_t n, float* pts, std::int32_t item, float* out, const float* ref);

// The solid property `item` of kind 1 (prism between Zi and Zf), 2
// (revolution about X) or 3 (revolution about Y) into out[0..2]; false with
// nothing written when the polygon has zero area. A zero length times area
// times density gives 0 for the radii of gyration instead of a division by
// zero. Kind 3 exchanges x and y of the points in place and back. Touches
// no shared words.
[[nodiscard]] bool solid_property(std::int32_t n, float* pts, std::int32_t kind, std::int32_t item, float* out,
                                  const float* ref);

// gc701, plane property: section_property; at a zero area it gives up: at
// CMDSTA.step 18 it sets the step to 8, at 14 CMDSTA.drafting_kind to 10,
// then transfers to CMDSTA.link (item 3) or to the analysis command (items
// 6 and 8). Reads and writes CMDSTA.step, CMDSTA.drafting_kind.
void gc701(const std::int32_t& n, float* pts, const std::int32_t& item, float* out, float* ref);

void c702a(const std::int32_t& n, float* pts, float* out, float* ref);
void c702b(const std::int32_t& n, float* pts, float* out, float* ref);

// gc702, solid property: spec = kind, item and a word set to 0; the zero
// area gives up as gc701 item 3 does.
void gc702(const std::int32_t& n, float* pts, std::int32_t* spec, float* out, float* ref);
