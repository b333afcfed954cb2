// The pick preview's arrow geometry: where the arrow starts on a line or a
// full circle and which way it points.
#include "engine/prompt/pick_preview.h"

#include <cmath>

namespace {

float squared_distance(const float a[2], const float b[2]) {
  const float dx = a[0] - b[0];
  const float dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

void take(ArrowStart& s, std::int32_t kind, const float p[2]) {
  s.kind = kind;
  s.point[0] = p[0];
  s.point[1] = p[1];
}

}  // namespace

ArrowStart line_arrow_start(const float end[2], const float midpoint[2], const float pointer[2]) {
  ArrowStart s;
  take(s, ARROW_AT_END, end);
  if (squared_distance(midpoint, pointer) < squared_distance(end, pointer)) take(s, ARROW_ACROSS_MIDPOINT, midpoint);
  return s;
}

ArrowStart circle_arrow_start(const float end[2], const float centre[2], float radius, const float pointer[2]) {
  ArrowStart s;
  take(s, ARROW_AT_END, end);
  const float candidates[4][2] = {
      {centre[0], centre[1] + radius},  // pi/2
      {centre[0] - radius, centre[1]},  // pi
      {centre[0], centre[1] - radius},  // 3 pi/2
      {centre[0], centre[1]},
  };
  const std::int32_t kinds[4] = {ARROW_UP, ARROW_LEFT, ARROW_DOWN, ARROW_DIAGONAL};
  for (int i = 0; i < 4; ++i)
    if (squared_distance(candidates[i], pointer) < squared_distance(s.point, pointer)) take(s, kinds[i], candidates[i]);
  return s;
}

void arrow_direction(std::int32_t kind, const float tangent[2], float t, float r0, float r1, float out[2]) {
  out[0] = 0;
  out[1] = 0;
  switch (kind) {
    case ARROW_AT_END:
    case ARROW_ACROSS_MIDPOINT: {
      const float length = std::sqrt(tangent[0] * tangent[0] + tangent[1] * tangent[1]);
      if (!(length > 0)) return;
      float dx = tangent[0] / length;
      float dy = tangent[1] / length;
      bool reverse = false;
      if (kind == ARROW_AT_END) {
        reverse = std::fabs(t - r0) < std::fabs(r1) - t;
      } else {
        const float across_x = -dy;
        dy = dx;
        dx = across_x;
        reverse = tangent[0] < 0;
      }
      out[0] = reverse ? -dx : dx;
      out[1] = reverse ? -dy : dy;
      return;
    }
    case ARROW_UP: out[1] = 1; return;
    case ARROW_LEFT: out[0] = -1; return;
    case ARROW_DOWN: out[1] = -1; return;
    case ARROW_DIAGONAL:
      out[0] = 0.70710678f;
      out[1] = 0.70710678f;
      return;
    default: return;
  }
}
