// The point of a stored curve nearest to a given point, in the plane of the
// current view.
#pragma once

#include <cstdint>

// Nearest point on the entity by type; types it does not serve leave out.
void gm01l(std::int32_t id, const float p[2], float out[2]);
// Nearest point on a planar spline by a search along its parameter.
void nearest_on_planar_spline(std::int32_t id, const double p[2], double out[2]);
