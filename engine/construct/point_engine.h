// The point engines: the point of each construction mode computed from the
// gathered input (links 56 and 57), the implicit point the pick loop asks
// for, and the spline's fit points made again as point entities.
#pragma once

#include <cstdint>

// Engine modes: re-creation from the stored words, a new point, and the
// pick loop's implicit point.
constexpr std::int32_t POINT_RECREATE = 1;
constexpr std::int32_t POINT_NEW = 2;
constexpr std::int32_t POINT_IMPLICIT = 7;

// Point subtypes: how a point was constructed (the words after x, y, z keep
// the construction input).
enum PointSubtype : std::int32_t {
  POINT_AT_POSITION = 1,   // crosshair position or keyed coordinates
  POINT_POLAR = 2,         // base point I0; R3 angle (degrees), R4 distance
  POINT_DELTA = 3,         // base point I0; R3-R5 delta
  POINT_VECTORED = 4,      // base point I0, line I1, side code I2; R3 distance
  POINT_CENTRE = 5,        // arc or conic I0
  POINT_ON_CIRCLE = 6,     // arc I0; R3 angle (degrees)
  POINT_ENDPOINT = 7,      // curve I0, side code I1 of the chosen end
  POINT_INTERSECTION = 8,  // entities I0, I1, side code I2
  POINT_SPLINE_FIT = 9,    // spline I0
  POINT_ON_LINE = 10,      // line I0, axis I1 (1-3); R3 first form value
  POINT_CURVE_NORMAL = 11,  // point I0, curve I1
  POINT_AT_PARAMETER = 13,  // curve I0; R3 parameter
  POINT_SURFACE_NORMAL = 14,  // point I0, surface I3
  POINT_TEXT_ORIGIN = 15,   // as subtype 1, in model coordinates
  POINT_MIDWAY = 16,        // as subtype 1, in model coordinates
  POINT_NORMAL_FROM_CROSSHAIRS = 19,  // curve I0; R3 parameter (position input only)
};

// build_point_entity, point engine: computes the point of `subtype` from the
// first 6 words of `ints` and 3 of `reals` and returns it in model
// coordinates in reals[0..2], the construction values after it (integer
// words it chooses, such as side codes, go back into `ints`). `mode` is
// POINT_NEW (2) for a new point and POINT_RECREATE (1) to make it again from
// the stored words; POINT_IMPLICIT (7) with the curve in ints[0] and the
// cursor (current view) in reals[0..1] puts the curve's end nearest the
// cursor into reals[0..2], current-view coordinates, and does nothing else.
// `depth` is the work depth. May leave through link 50 (numbered messages
// 2, 10, 11) or, for spline fit points, through eg08.
// Reads VIEWST (current, work and model views), CMDSTA.work_depth,
// CMDSTA.polar_distance, CONWRK.normal_mode. Writes ENTHDR, CMDSTA.option_word,
// the evaluation words of CMDSTA.
void build_point_entity(std::int32_t mode, std::int32_t subtype, std::int32_t* ints, float* reals, float depth);

// compute_point_on_curve, engine of the position-input points (link 57):
// build_point_entity for the shared cases; subtype 19 (curve normal from the
// crosshairs) and 11 (curve normal from a point) as the nearest point on the
// curve, with the curve's parameter in reals[3] for subtype 19; subtype 8
// without a stored side code. Same arguments.
void compute_point_on_curve(std::int32_t mode, std::int32_t subtype, std::int32_t* ints, float* reals, float depth);

// recreate_spline_points: every fit point of spline ints[0] as a point entity
// of subtype 9 (its integer word the spline's id), ids listed in
// created_id_list; ends with eg08 of minus the count.
[[noreturn]] void recreate_spline_points(const std::int32_t* ints);

// ---- Decisions (no shared words) ----

// The end of two (ends[0..2] and ends[3..5]) nearer to `ref` in x and y: 0
// the first (also on a tie), 1 the second.
std::int32_t nearer_end(const float ends[6], const float ref[2]);
// The end of two that side code `code` selects (gm30 mode 1): 0 or 1.
std::int32_t end_by_side_code(const float ends[6], std::int32_t code);
// The far reference point that stands for a stored intersection side code:
// 1007 (29999, 0), 1008 (-29999, 0), 1009 (0, 29999), 1010 (0, -29999),
// other codes (29999, 0).
void far_point_of_side_code(std::int32_t code, float out[2]);
// The point of a line from s to e whose coordinate on `axis` (1 x, 2 y, 3 z)
// is `value`; false when the line does not change along that axis or the
// axis is not 1-3.
[[nodiscard]] bool point_on_line_at(const float s[3], const float e[3], std::int32_t axis, float value,
                                    float out[3]);
