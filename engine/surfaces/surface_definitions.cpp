// The surface definitions' rules that touch no shared words.
#include "engine/surfaces/surface_definitions.h"

#include <algorithm>
#include <cmath>

namespace {

Point3 sub(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point3 cross(const Point3& a, const Point3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float length(const Point3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

}  // namespace

// Equal angles count as not rising, so 90, 90 gives 90, 450, a full turn; 350, 10 gives 350, 370.
std::array<float, 2> rising_angle_pair(float start, float end) {
  // A start far above the end must still end: at most a few turns are added.
  for (int k = 0; k < 1000 && !(end > start); ++k) end += 360.0f;
  return {start, end};
}

std::array<float, 2> revolution_angles(float start, float end) {
  // Each angle is brought into range by itself, so their order can change: -30, 20 gives 330, 20.
  // The cap of 1000 turns ends the loops even for an infinite value.
  const auto normal = [](float a) {
    for (int k = 0; k < 1000 && a < 0.0f; ++k) a += 360.0f;
    for (int k = 0; k < 1000 && a > 360.0f && a - 360.0f > 0.0f; ++k) a -= 360.0f;
    return a;
  };
  return {normal(start), normal(end)};
}

std::array<float, 2> positive_turn_angles(float start, float end) {
  // Both angles move together, which keeps the sweep: -90, 45 becomes 270, 405, still 135 degrees.
  if (start < 0.0f) return {start + 360.0f, end + 360.0f};
  return {start, end};
}

std::array<float, 2> torus_radii(float inner, float outer) {
  if (!(outer > inner)) return {outer, inner};
  return {inner, outer};
}

void cylinder_generating_line(const Point3& s, const Point3& e, float r, Point3& from, Point3& to) {
  // The axis direction in the view turned a quarter turn to the left: an axis along +x gives (0,
  // 1) once divided by its length.
  float nx = s[1] - e[1], ny = e[0] - s[0];
  const float l = std::sqrt(nx * nx + ny * ny);
  if (l > 1e-8f) {
    nx /= l;
    ny /= l;
  } else {
    // An axis seen end-on has no left side in the view: the line goes
    // along the view's x axis, as the cone's does.
    nx = 1.0f;
    ny = 0.0f;
  }
  from = {s[0] + r * nx, s[1] + r * ny, s[2]};
  to = {e[0] + r * nx, e[1] + r * ny, e[2]};
}

void cone_generating_line(const Point3& s, const Point3& e, float half_angle, float r0, Point3& from, Point3& to) {
  const float dx = e[0] - s[0], dy = e[1] - s[1];
  const float l = std::sqrt(dx * dx + dy * dy);
  float g = 1.0f, f = 0.0f;
  if (l > 1e-8f) {
    g = dy / l;
    f = dx / l;
  }
  // The radius grows along the true axis, so depth counts here, while l above sees only the view
  // plane.
  const float big_l = length(sub(e, s));
  float c = std::cos(half_angle);
  // Keeps the division below finite near 90 degrees, with the cosine's sign kept.
  if (std::fabs(c) < 1e-6f) c = c < 0.0f ? -1e-6f : 1e-6f;
  const float r1 = r0 + big_l * std::fabs(std::sin(half_angle) / c);
  from = {s[0] + r0 * g, s[1] - r0 * f, s[2]};
  to = {e[0] + r1 * g, e[1] - r1 * f, e[2]};
}

bool unit_plane_normal(const Point3& p1, const Point3& p2, const Point3& p3, Point3& n) {
  const Point3 c = cross(sub(p2, p1), sub(p3, p1));
  const float l = length(c);
  const float scale = std::max({length(sub(p2, p1)), length(sub(p3, p1)), 1e-30f});
  // The cross product grows with the square of the size, so the limit does too: with a longest
  // side of 10 it is 0.0001. Written negated so that a NaN also fails; n is then left as it was.
  if (!(l > 1e-6f * scale * scale)) return false;
  n = {c[0] / l, c[1] / l, c[2] / l};
  return true;
}

bool square_patch(std::array<Point3, 4>& r) {
  Point3 n{};
  if (!unit_plane_normal(r[0], r[1], r[2], n)) return false;
  const Point3 m = {(r[0][0] + r[2][0]) / 2, (r[0][1] + r[2][1]) / 2, (r[0][2] + r[2][2]) / 2};
  const Point3 mn = {m[0] + n[0], m[1] + n[1], m[2] + n[2]};
  Point3 w{};
  // w is perpendicular to both the diagonal and the normal, so it lies in the plane. It must be
  // found before r[1] is overwritten; the incoming r[3] is never read.
  if (!unit_plane_normal(m, r[0], mn, w)) return false;
  // Half the diagonal puts all four corners at the same distance from the middle m, which with
  // crossing at right angles makes a square.
  const float h = length(sub(r[0], r[2])) / 2;
  r[1] = {m[0] + h * w[0], m[1] + h * w[1], m[2] + h * w[2]};
  r[3] = {m[0] - h * w[0], m[1] - h * w[1], m[2] - h * w[2]};
  return true;
}
