// Sprocket and spur gear outlines: the size and odontograph tables, the
// tooth of each kind in its tooth frame, and the teeth stored about the
// gear centre.
#include "library/drawings/teeth_drawings.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_placement.h"

namespace {

constexpr float DEG = 0.017453292f;  // radians a degree

// ---- Tables -----------------------------------------------------------------------

constexpr std::int32_t CHAINS[14] = {25, 35, 41, 40, 52, 50, 60, 80, 100, 120, 140, 160, 180, 200};
constexpr std::array<float, 14> PITCHES = {0.25f, 0.375f, 0.5f, 0.5f,  0.625f, 0.625f, 0.75f,
                                           1.0f,  1.25f,  1.5f, 1.75f, 2.0f,   2.25f,  2.5f};
constexpr std::array<float, 14> ROLLERS = {0.130f, 0.200f, 0.306f, 0.312f, 0.400f, 0.400f, 0.469f,
                                           0.625f, 0.750f, 0.875f, 1.000f, 1.125f, 1.406f, 1.562f};

// Rows 4-39: 4-30 one tooth count each (teeth - 6), 31-39 the ranges below.
constexpr std::array<float, 36> FACES = {2.28f, 2.40f, 2.51f, 2.62f, 2.72f, 2.82f, 2.92f, 3.02f,  3.12f,
                                         3.22f, 3.32f, 3.41f, 3.49f, 3.57f, 3.64f, 3.71f, 3.78f,  3.85f,
                                         3.92f, 3.99f, 4.06f, 4.13f, 4.20f, 4.27f, 4.33f, 4.39f,  4.45f,
                                         4.20f, 4.63f, 5.06f, 5.74f, 6.52f, 7.72f, 9.78f, 13.38f, 21.62f};
constexpr std::array<float, 36> FLANKS = {0.69f, 0.83f, 0.96f, 1.09f, 1.22f, 1.34f, 1.46f, 1.58f,  1.69f,
                                          1.79f, 1.89f, 1.98f, 2.06f, 2.15f, 2.24f, 2.33f, 2.42f,  2.50f,
                                          2.59f, 2.67f, 2.76f, 2.85f, 2.93f, 3.01f, 3.09f, 3.16f,  3.23f,
                                          4.20f, 4.63f, 5.06f, 5.74f, 6.52f, 7.72f, 9.78f, 13.38f, 21.62f};
// First tooth counts of rows 31-39, and one past the last of row 39.
constexpr std::int32_t RANGE_STARTS[10] = {37, 41, 46, 52, 61, 71, 91, 121, 181, 361};

// ---- Geometry ---------------------------------------------------------------------

struct Circle {
  float x, y, r;
};

void intersect_circles(const Circle& c1, const Circle& c2, float near_x, float near_y, float out[2]) {
  float* w = DELCOM.work;
  w[0] = c1.x, w[1] = c1.y, w[2] = c1.r, w[3] = c1.r;
  w[4] = c2.x, w[5] = c2.y, w[6] = c2.r, w[7] = 0;
  const float near[2] = {near_x, near_y};
  intersect_with_part_curve(near, PART_TWO_CIRCLES, out);
}

void intersect_line_circle(const float p1[2], const float p2[2], const Circle& c, float near_x, float near_y,
                           float out[2]) {
  float* w = DELCOM.work;
  w[0] = p1[0], w[1] = p1[1], w[2] = p2[0], w[3] = p2[1];
  w[4] = c.x, w[5] = c.y, w[6] = c.r, w[7] = 0;
  const float near[2] = {near_x, near_y};
  intersect_with_part_curve(near, PART_LINE_AND_CIRCLE, out);
}

// The signed angle from the direction from -> to1 to the direction from -> to2.
float sweep(const float from[2], const float to1[2], const float to2[2]) {
  const float s1[4] = {from[0], from[1], to1[0], to1[1]};
  const float s2[4] = {from[0], from[1], to2[0], to2[1]};
  float angle = 0;
  forward_to_gm24(s1, s2, angle);
  return angle;
}

ToothEntity arc(float cx, float cy, float r, float a0, float a1) {
  ToothEntity e;
  e.arc = true;
  e.cx = cx, e.cy = cy, e.r = r, e.a0 = a0, e.a1 = a1;
  return e;
}

ToothEntity line(float x1, float y1, float x2, float y2) {
  ToothEntity e;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  return e;
}

}  // namespace

ChainSize chain_size(std::int32_t index) {
  if (index < 3 || index > 16) return {};
  const auto k = static_cast<std::size_t>(index - 3);
  return {PITCHES[k], ROLLERS[k]};
}

std::int32_t sprocket_index(std::int32_t chain) {
  for (std::int32_t k = 0; k < 14; ++k)
    if (CHAINS[k] == chain) return k + 3;
  return 0;
}

std::int32_t chain_number(std::int32_t index) { return index >= 3 && index <= 16 ? CHAINS[index - 3] : 0; }

std::int32_t odontograph_row(std::int32_t teeth) {
  if (teeth >= 10 && teeth <= 36) return teeth - 6;
  for (std::int32_t k = 0; k < 9; ++k)
    if (teeth >= RANGE_STARTS[k] && teeth < RANGE_STARTS[k + 1]) return 31 + k;
  return 0;
}

OdontographRadii odontograph_radii(std::int32_t row) {
  if (row < 4 || row > 39) return {};
  const auto k = static_cast<std::size_t>(row - 4);
  return {FACES[k], FLANKS[k]};
}

std::int32_t odontograph_first_teeth(std::int32_t row) {
  if (row < 4 || row > 39) return 0;
  return row <= 30 ? row + 6 : RANGE_STARTS[row - 31];
}

const std::array<float, 14>& chain_pitches() { return PITCHES; }
const std::array<float, 14>& chain_rollers() { return ROLLERS; }
const std::array<float, 36>& odontograph_faces() { return FACES; }
const std::array<float, 36>& odontograph_flanks() { return FLANKS; }

SprocketTooth sprocket_tooth(float pitch, float roller, std::int32_t teeth) {
  SprocketTooth t;
  const float n = static_cast<float>(std::max(teeth, 1));
  const float th = 180.0f / n * DEG;
  const float dr = roller;
  t.pitch_radius = pitch / (2 * std::sin(th));
  t.seat_radius = (1.005f * dr + 0.003f) / 2;
  t.topping_radius =
      dr * (0.8f * std::cos((18 - 56 / n) * DEG) + 1.4f * std::cos((17 - 64 / n) * DEG) - 1.3025f) - 0.0015f;
  const float k = 1.4f * dr - pitch / 2;
  t.h = std::sqrt(std::max(t.topping_radius * t.topping_radius - k * k, 0.0f));
  t.tip_radius = (pitch / std::tan(th) + (2 * t.seat_radius - dr) * std::cos(th) + 2 * t.h) / 2;
  t.working_radius = 1.305f * dr + 0.0015f;
  t.a[0] = t.pitch_radius * std::cos(th), t.a[1] = t.pitch_radius * std::sin(th);
  t.b[0] = t.a[0], t.b[1] = t.a[1] - 1.4f * dr;
  const float wa = (55 + 120 / n) * DEG;
  t.c[0] = t.a[0] + 0.8f * dr * std::cos(wa), t.c[1] = t.a[1] + 0.8f * dr * std::sin(wa);
  const float r0[2] = {(t.pitch_radius - t.seat_radius) * std::cos(th),
                       (t.pitch_radius - t.seat_radius) * std::sin(th)};
  const float g[2] = {(t.tip_radius + r0[0]) / 2, r0[1] / 2};
  const Circle seat{t.a[0], t.a[1], t.seat_radius}, top{t.b[0], t.b[1], t.topping_radius};
  const Circle work{t.c[0], t.c[1], t.working_radius};
  intersect_circles(seat, work, g[0], g[1], t.x);
  intersect_circles(top, work, g[0], g[1], t.y);

  const float pi = 180 * DEG;
  const float s1 = sweep(t.a, r0, t.x);
  const float tip[2] = {t.tip_radius, 0};
  const float tau = std::atan(-t.b[1] / (t.tip_radius - t.b[0]));
  const float s2 = sweep(t.b, tip, t.y);
  const float omega = 270 * DEG - std::atan((t.c[0] - t.x[0]) / (t.c[1] - t.x[1]));
  const float s3 = sweep(t.c, t.x, t.y);
  t.entities = {arc(t.a[0], t.a[1], t.seat_radius, pi + th, pi + th + s1),
                arc(t.a[0], -t.a[1], t.seat_radius, pi - th - s1, pi - th),
                arc(t.b[0], t.b[1], t.topping_radius, tau, tau + s2),
                arc(t.b[0], -t.b[1], t.topping_radius, -tau - s2, -tau),
                arc(t.c[0], t.c[1], t.working_radius, omega, omega + s3),
                arc(t.c[0], -t.c[1], t.working_radius, 2 * pi - omega - s3, 2 * pi - omega)};
  return t;
}

GearTooth spur_gear_tooth(std::int32_t pitch, std::int32_t teeth, std::int32_t row) {
  GearTooth g;
  const float p = static_cast<float>(std::max(pitch, 1));
  const float n = static_cast<float>(std::max(teeth, 1));
  const float th = 180.0f / n * DEG;
  const OdontographRadii radii = odontograph_radii(row);
  g.tip_radius = (n + 2) / (2 * p);
  g.root_radius = (n - 2.314f) / (2 * p);
  g.pitch_radius = n / (2 * p);
  g.base_radius = g.pitch_radius - n / (60 * p);
  const bool base_is_root = g.base_radius < g.root_radius;
  if (base_is_root) g.base_radius = g.root_radius;
  const float s = 1.5708f / (2 * p);
  const float rf = radii.face / p, rfl = radii.flank / p;
  g.p[0] = g.pitch_radius * std::cos(std::asin(s / g.pitch_radius)), g.p[1] = s;
  const Circle base{0, 0, g.base_radius};
  intersect_circles({g.p[0], g.p[1], rfl}, base, g.base_radius, 0, g.flank_centre);
  intersect_circles({g.flank_centre[0], g.flank_centre[1], rfl}, base, g.base_radius, 0, g.q);
  intersect_circles({g.p[0], g.p[1], rf}, base, g.base_radius, -g.base_radius, g.face_centre);
  const float l1[2] = {g.tip_radius, 0}, l2[2] = {g.tip_radius, 10};
  intersect_line_circle(l1, l2, {g.face_centre[0], g.face_centre[1], rf}, g.tip_radius, 0, g.t);
  const float m2[2] = {0, g.q[1]};
  intersect_line_circle(g.q, m2, {0, 0, g.root_radius}, g.root_radius, 0, g.r1);

  const float two_pi = 360 * DEG;
  const float* cf = g.face_centre;
  const float* cfl = g.flank_centre;
  const float f1 = std::atan((g.t[1] - cf[1]) / (g.tip_radius - cf[0]));
  const float s1 = sweep(cf, g.t, g.p);
  const float f2 = std::atan((g.p[1] - cfl[1]) / (g.p[0] - cfl[0]));
  const float s2 = sweep(cfl, g.p, g.q);
  const float f3 = std::atan(g.r1[1] / g.r1[0]);
  g.entities[0] = arc(cf[0], cf[1], rf, f1, f1 + s1);
  g.entities[1] = arc(cf[0], -cf[1], rf, two_pi - f1 - s1, two_pi - f1);
  g.entities[2] = arc(cfl[0], cfl[1], rfl, f2, f2 + s2);
  g.entities[3] = arc(cfl[0], -cfl[1], rfl, two_pi - f2 - s2, two_pi - f2);
  g.entities[4] = arc(0, 0, g.root_radius, f3, th);
  g.entities[5] = arc(0, 0, g.root_radius, two_pi - th, two_pi - f3);
  std::size_t k = 6;
  // With the base circle on the root circle the lines below it have no
  // length: they are left out rather than stored as points.
  g.count = base_is_root ? 7 : 9;
  if (!base_is_root) {
    g.entities[k++] = line(g.q[0], g.q[1], g.r1[0], g.r1[1]);
    g.entities[k++] = line(g.q[0], -g.q[1], g.r1[0], -g.r1[1]);
  }
  g.entities[k] = line(g.tip_radius, -g.t[1], g.tip_radius, g.t[1]);
  return g;
}

namespace {

// The teeth of the current definition about the origin, tooth 0 at the
// start angle, into the part list; returns the entity count.
std::int32_t store_teeth(const ToothEntity* tooth, std::int32_t per_tooth) {
  const std::int32_t teeth = std::max(DELCOM.form_ints[0], 1);
  const std::int32_t to_draw = std::clamp(DELCOM.form_ints[1], 0, teeth);
  const float x0 = CONREAL.real_params[0], y0 = CONREAL.real_params[1];
  use_body_line_attrs();
  std::int32_t n = 0;
  for (std::int32_t k = 0; k < to_draw; ++k) {
    const float turn = (DELCOM.size + static_cast<float>(k) * 360.0f / static_cast<float>(teeth)) * DEG;
    const float c = std::cos(turn), s = std::sin(turn);
    const auto at = [&](float x, float y, float& ox, float& oy) {
      ox = x0 + c * x - s * y;
      oy = y0 + s * x + c * y;
    };
    for (std::int32_t j = 0; j < per_tooth; ++j) {
      const ToothEntity& e = tooth[j];
      float ax = 0, ay = 0, bx = 0, by = 0;
      if (e.arc) {
        at(e.cx, e.cy, ax, ay);
        add_part_arc(n, ax, ay, e.r, e.a0 + turn, e.a1 + turn);
      } else {
        at(e.x1, e.y1, ax, ay);
        at(e.x2, e.y2, bx, by);
        add_part_line(n, ax, ay, bx, by);
      }
    }
  }
  return n;
}

// The part ended in inch sizes and shown.
[[noreturn]] void finish_teeth(std::int32_t n) {
  DELCOM.default_offset_x = DELCOM.default_offset_y = 0;
  DELCOM.place_angle = 0;
  DELCOM.part_scale = 1.0f;
  // The tables are inches whatever sizes the library is set to.
  const std::int32_t sizes = SYSMOD.library_metric;
  SYSMOD.library_metric = 0;
  std::int32_t m = 0;
  finish_part_placement(n, m);
  SYSMOD.library_metric = sizes;
  show_finished_part();
}

}  // namespace

std::int32_t store_chain_sprocket(std::int32_t index) {
  const ChainSize size = chain_size(index);
  const SprocketTooth t = sprocket_tooth(size.pitch, size.roller, DELCOM.form_ints[0]);
  return store_teeth(t.entities.data(), 6);
}

std::int32_t store_spur_gear(std::int32_t row) {
  const GearTooth g = spur_gear_tooth(DELCOM.view, DELCOM.form_ints[0], row);
  return store_teeth(g.entities.data(), g.count);
}

void draw_chain_sprocket(std::int32_t index) { finish_teeth(store_chain_sprocket(index)); }

void draw_spur_gear(std::int32_t row) { finish_teeth(store_spur_gear(row)); }
