// Curve flattening for crosshatch boundaries and surface paths: the polyline
// of a curve within a tolerance band, the evaluation steps a curve needs for
// a tolerance, and closed boundary polylines restarted and offset.
#pragma once

#include <cstdint>
#include <vector>

// The band request: start and end parameter, a word not read, the two band
// tolerances, the largest and the smallest step factor.
struct BandRequest {
  float start = 0;  // parameter to start at
  float end = 0;  // parameter to end at
  float unused = 0;  // not read
  float tol_a = 0;  // band half-width on the left of travel
  float tol_b = 0;  // band half-width on the right of travel
  float step_max = 2.0f;  // largest step factor
  float step_min = 0.0001f;  // smallest step factor
};

// The polyline of curve `id` from request.start to request.end, as x, y pairs
// in current-view coordinates, into points (capacity reals). Every chord stays
// within the band of width tol_a + tol_b around the curve; the points after
// the first lie on the band's borders, the last one (after the first output
// step) on the curve's end. count >= 0 on entry starts a new curve, a negative
// count continues the last one; on return count is the number of reals
// written, or its ones' complement when the array filled up and another call
// gives the rest. Two zero tolerances write nothing.
// Reads CMDSTA.units_scale, CMDSTA.cursor_pixel, VIEWST.current_view and
// VIEWST.model_view. Writes CMDSTA.evaluation and ENTHDR (evcur).
void flatten_curve_in_band(std::int32_t id, const BandRequest& request, std::int32_t capacity, float* points,
                           std::int32_t& count);

// Mode 0: the view, parameter range and number of evaluation steps of entity
// `id` for tolerance tol (spans: the number of spans or members, 1 for most
// curves; steps and spans 0 for curves that are not stepped this way).
// Mode 1 with view = a span number k: the range and steps of span k (3-D
// splines by their spans; other curves by their range cut into `spans` even
// pieces). A tolerance of 0 or less is taken as 1e-6.
// Writes ENTHDR (eu04); makes the entity's pages resident.
void curve_step_plan(std::int32_t mode, std::int32_t id, float tol, std::int32_t& view, float& t0, float& t1,
                     std::int32_t& steps, std::int32_t& spans);

// The number of steps that keeps the chords of an arc of radius r over the
// angle `sweep` within tol of the arc: nearest(sweep r / sqrt(8 r tol)) + 1,
// r held to at least 1e-6 in magnitude. Touches no shared words.
std::int32_t arc_step_count(float sweep, float r, float tol);

// Closed polylines stored one after another as x, y pairs (counts[k] points
// each, the last point repeating the first): each is restarted at the segment
// holding its leftmost crossing of a level line low in its box, then offset by
// dist into the hatched region (the first polyline inwards, the others
// outwards) through offset_point_chain. Both vectors are rewritten; counts
// that do not fit the points are held to what the points hold.
// The chains are closed, their loops cut, with tolerance 0.001.
void restart_polylines_at_level(std::vector<std::int32_t>& counts, std::vector<float>& points, float dist);

// The closed polyline pts (n points, the last repeating the first) rewritten
// to start at the segment that holds its leftmost crossing of the level line;
// returns that crossing's x, or the first point's x when no segment reaches
// the level. Touches no shared words.
float restart_at_level(std::vector<float>& pts);
