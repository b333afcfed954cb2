// Curve flattening for crosshatch boundaries: the polyline of a curve within
// a tolerance band, and the evaluation steps a curve needs for a tolerance.
#pragma once

#include <cstdint>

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
// in current-view coordinates, into points (capacity reals). count >= 0 on
// entry starts a new curve, a negative count continues the last one; on
// return count is the number of reals written, or its ones' complement when
// the array filled up and another call gives the rest.
void flatten_curve_in_band(std::int32_t id, const BandRequest& request, std::int32_t capacity, float* points,
                           std::int32_t& count);

// Mode 0: the view, parameter range and number of evaluation steps of entity
// `id` for tolerance tol (spans: the number of spans, 1 for most curves).
// Mode 1 with view = a span number: that span's range and steps.
void curve_step_plan(std::int32_t mode, std::int32_t id, float tol, std::int32_t& view, float& t0, float& t1,
                     std::int32_t& steps, std::int32_t& spans);
