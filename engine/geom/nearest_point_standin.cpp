// Stand-in until the nearest-point searches are built: the given point is
// taken as the nearest one.
#include "engine/geom/nearest_point.h"

void gm01l(std::int32_t /*id*/, const float p[2], float out[2]) {
  out[0] = p[0];
  out[1] = p[1];
}

void nearest_on_planar_spline(std::int32_t /*id*/, const double p[2], double out[2]) {
  out[0] = p[0];
  out[1] = p[1];
}
