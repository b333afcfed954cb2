// Turn tests, circles through three points, planes and chain orientation.
#include "engine/geom/turn_tests.h"

#include <cmath>

#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// Real words of a plane surface: the normal, then the constant.
constexpr std::int32_t PLANE_NORMAL = 8;
constexpr std::int32_t PLANE_CONSTANT = 11;

// sin 60 degrees: the height factor of an equilateral triangle.
constexpr float kSin60 = 0.8660254f;

}  // namespace

void gm34(float p[2], const float c[2], float a) {
  const float dx = p[0] - c[0], dy = p[1] - c[1];
  const float ca = std::cos(a), sa = std::sin(a);
  p[0] = c[0] + (dx * ca - dy * sa);
  p[1] = c[1] + (dx * sa + dy * ca);
}

void gm36(const float tri[6], std::int32_t& ccw) {
  const float turn = (tri[2] - tri[0]) * (tri[5] - tri[1]) - (tri[3] - tri[1]) * (tri[4] - tri[0]);
  ccw = turn >= 0.0f ? 1 : 0;
}

void angles_turn_counterclockwise(float a, float b, float c, std::int32_t& ccw) {
  const float tri[6] = {std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(c), std::sin(c)};
  gm36(tri, ccw);
}

void turn_sign_of_three_points(const float rec[7], std::int32_t& sign) {
  const float fx = rec[0] - rec[3], fy = rec[1] - rec[4];
  const float lx = rec[5] - rec[3], ly = rec[6] - rec[4];
  sign = fx * ly - fy * lx >= 0.0f ? 1 : -1;
}

void gm37(const float tri[6], float out[3], std::int32_t& flag) {
  flag = 0;
  const double x1 = tri[0], y1 = tri[1], x2 = tri[2], y2 = tri[3], x3 = tri[4], y3 = tri[5];
  const double dx21 = x2 - x1, dx32 = x3 - x2, dx31 = x3 - x1;
  const double dy21 = y2 - y1, dy32 = y3 - y2, dy31 = y3 - y1;
  const double d = dx21 * dy32 - dy21 * dx32;
  if (d == 0.0) {
    flag = 1;
    return;
  }
  const double r = (dx21 * dx31 + dy21 * dy31) / d;
  const double cx = ((x2 + x3) - r * dy32) * 0.5;
  const double cy = (r * dx32 + (y2 + y3)) * 0.5;
  out[0] = static_cast<float>(cx);
  out[1] = static_cast<float>(cy);
  out[2] = static_cast<float>(std::sqrt((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy)));
}

void gm51(const float p[2], float t, const float d[2], float out[2]) {
  out[0] = p[0] + t * d[0];
  out[1] = p[1] + t * d[1];
}

double min_magnitude_d(double x) {
  constexpr double kLeast = static_cast<double>(1e-6f);
  if (std::fabs(x) < kLeast) return x < 0.0 ? -kLeast : kLeast;
  return x;
}

void gm43(const float n[3], const float p[3], float plane[4]) {
  const float d = -dot(n, p);
  for (int i = 0; i < 3; ++i) plane[i] = n[i];
  plane[3] = d;
}

void plane_equation_of_entity(std::int32_t id, float plane[4]) {
  eu04(id);
  float normal[3];
  entity_reals(PLANE_NORMAL, 3, normal);
  // The normal is stored through the view-to-model point mapping; the same
  // mapping taken back gives the coefficients of creation.
  map01(normal, plane);
  plane[3] = entity_real(PLANE_CONSTANT);
}

void lift_points_to_plane(std::int32_t n, const float* pts, const float plane[4], float* out) {
  float a = plane[0], b = plane[1], c = plane[2], d = plane[3];
  if (c == 0.0f) {
    a = 0.0f;
    b = 0.0f;
    c = 1.0f;
    d = 0.0f;
  }
  const double reciprocal = 1.0 / static_cast<double>(c);
  // From the last point back, so that out may be the buffer of pts.
  for (std::int32_t i = n - 1; i >= 0; --i) {
    const float x = pts[2 * i], y = pts[2 * i + 1];
    const float sum = d + b * y + a * x;
    out[3 * i] = x;
    out[3 * i + 1] = y;
    out[3 * i + 2] = static_cast<float>(-static_cast<double>(sum) * reciprocal);
  }
}

void widen_xy_to_xyz(std::int32_t n, float* buf, float z) {
  for (std::int32_t i = n - 1; i >= 0; --i) {
    const float x = buf[2 * i], y = buf[2 * i + 1];
    buf[3 * i] = x;
    buf[3 * i + 1] = y;
    buf[3 * i + 2] = z;
  }
}

void plane_at_offset_along_axis(float s, const float q[6], float p[3], float plane[4]) {
  float normal[3];
  svv(s, q + 3, normal);
  lncm(1.0f, q, CMDSTA.section_length, normal, p);
  for (int i = 0; i < 3; ++i) plane[i] = normal[i];
  plane[3] = dot(normal, p);
}

void three_plane_point(const float a[4], const float b[4], const float c[4], float x[3]) {
  float ab[3];
  axb(a, b, ab);
  const float divisor = gm26f(dot(ab, c));
  for (int k = 0; k < 3; ++k) {
    // The plane words with column k replaced by the constants.
    float m[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
    m[k] = a[3];
    m[3 + k] = b[3];
    m[6 + k] = c[3];
    x[k] = det3(m) / divisor;
  }
}

void make_axis_triangle(const float line[6], const float s[2], float out[9]) {
  float d[3];
  vsub(line + 3, line, d);
  const float len = std::sqrt(dot(d, d));
  // A line without length has no direction: the triangle stands at its end.
  const float back = len > 0.0f ? s[0] / len : 0.0f;
  float centre[3];
  lncm(1.0f, line + 3, -back, d, centre);
  const float e = d[0] * d[0] + d[1] * d[1];
  float u[3] = {1.0f, 0.0f, 0.0f};
  float w[3] = {0.0f, 1.0f, 0.0f};
  float g = s[1];
  float h = s[1] * kSin60;
  // A direction whose x and y square to nothing counts as parallel to z.
  if ((d[0] != 0.0f || d[1] != 0.0f) && e > 0.0f) {
    u[0] = -d[1];
    u[1] = d[0];
    u[2] = 0.0f;
    axb(d, u, w);
    g = s[1] / std::sqrt(e);
    h = s[1] * kSin60 / std::sqrt(d[2] * (d[2] * e) + e * e);
  }
  float* v1 = out;
  float* v2 = out + 3;
  float* v3 = out + 6;
  for (int i = 0; i < 3; ++i) {
    v1[i] = centre[i] + g * u[i];
    v2[i] = centre[i] - 0.5f * g * u[i] + h * w[i];
    v3[i] = v2[i] - 2.0f * h * w[i];
  }
}

namespace {

// The 2-D start and end of a chain member in the current view, as the
// member runs: a negative id runs from its end to its start.
struct Ends {
  float start[2];
  float end[2];
};

Ends ends_of_member(std::int32_t id) {
  float e[6];
  gm05c(id < 0 ? -id : id, e);
  if (id < 0) return {{e[3], e[4]}, {e[0], e[1]}};
  return {{e[0], e[1]}, {e[3], e[4]}};
}

// Whether b is strictly nearer to p than a (a wins a tie).
bool second_nearer(const float p[2], const float a[2], const float b[2]) {
  float q[2] = {p[0], p[1]};
  const float pts[4] = {a[0], a[1], b[0], b[1]};
  std::int32_t which = 0;
  gm07a(q, pts, 2, which);
  return which == 1;
}

}  // namespace

void orient_line_chain(std::int32_t n, std::int32_t* ids) {
  if (n <= 1) return;
  Ends first = ends_of_member(ids[0]);
  const Ends second = ends_of_member(ids[1]);
  // The first member is turned when its start lies nearer the far end of
  // the second one, or, failing that, nearer its near end.
  const bool start_by_far_end = !second_nearer(second.end, first.start, first.end);
  if (start_by_far_end || !second_nearer(second.start, first.start, first.end)) {
    ids[0] = -ids[0];
    first = {{first.end[0], first.end[1]}, {first.start[0], first.start[1]}};
  }
  float previous_end[2] = {first.end[0], first.end[1]};
  for (std::int32_t k = 1; k < n; ++k) {
    const Ends member = ends_of_member(ids[k]);
    const bool turn = second_nearer(previous_end, member.start, member.end);
    if (turn) ids[k] = -ids[k];
    const float* end = turn ? member.start : member.end;
    previous_end[0] = end[0];
    previous_end[1] = end[1];
  }
}
