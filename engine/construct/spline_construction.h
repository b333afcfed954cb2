// The spline command (link 67, item 1) and the store of a prepared spline
// (link 69): the points of a planar spline gathered one by one, fitted and
// stored as one planar spline entity.
#pragma once

#include <cstdint>

#include "engine/geom/spline_fitting.h"

// The points of the spline being defined, in work-view coordinates (their
// depth is CMDSTA.work_depth); the count is CONWRK.pick1. Kept apart from
// the construction work areas, which picks and messages use meanwhile.
struct SplinePointTable {
  float x[SPLINE_FIT_MAX_POINTS];  // point x
  float y[SPLINE_FIT_MAX_POINTS];  // point y
  std::int32_t id[SPLINE_FIT_MAX_POINTS];  // point entity that gave the point, 0 for an indicated or keyed one
};
extern SplinePointTable spline_points;

// The square of the distance below which two points are one.
inline constexpr float SPLINE_SAME_POINT_SQUARED = 1.0e-6f;

// Drops every point that lies within 0.001 of the last point kept (point 1
// always stays), moving the others down with their ids; returns how many
// stayed. Touches no shared words.
std::int32_t drop_coincident_points(std::int32_t n, float* x, float* y, std::int32_t* id);

// default_spline_end_slopes: the spline command's name for
// planar_spline_end_angles (each end angle whose given-word is 0 worked
// out, the word set to 1).
inline void default_spline_end_slopes(std::int32_t n, const float* x, const float* y, std::int32_t& start_given,
                                      std::int32_t& end_given, float& start_angle, float& end_angle) {
  planar_spline_end_angles(n, x, y, start_given, end_given, start_angle, end_angle);
}

// The fit error of fewer than three points.
inline constexpr std::int32_t SPLINE_TOO_FEW_POINTS = 3;

// Fits the points of the table into the data of a planar spline: the depth,
// movement limit, offset and end slopes (radians) from CONREAL.real_params
// 1-5, the given-words CONWRK.head[4] and CONWRK.head[5], the movement
// direction CONWRK.pick3. Returns 0, FIT_TOO_MANY_ADJUSTMENTS or
// SPLINE_TOO_FEW_POINTS; `out` is written only for 0. Reads CONWRK.pick1 and
// CMDSTA.units_scale. Writes the given-words (1 after the defaults).
[[nodiscard]] std::int32_t fit_spline_table(PlanarSplineData& out);

// prepare_spline_record: fit_spline_table, and on an error e the command's
// step e + 5 and a transfer to CMDSTA.link, where the command reports it.
void prepare_spline_record(PlanarSplineData& out);
