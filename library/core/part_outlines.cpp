// The outlines library parts share: hexagon, socket, cross recess, square
// and the side view of a hexagonal head.
#include "library/core/part_outlines.h"

#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/core/part_entities.h"

namespace {

float& x0() { return CONREAL.real_params[0]; }
float& y0() { return CONREAL.real_params[1]; }

}  // namespace

void draw_part_hexagon(std::int32_t& n, float w) {
  const float x = x0(), y = y0();
  const float a = w / 4.0f, h = 0.866f * w / 2.0f, b = w / 2.0f;
  add_part_line(n, x - a, y - h, x + a, y - h);
  add_part_line(n, x - a, y + h, x + a, y + h);
  add_part_line(n, x - b, y, x - a, y - h);
  add_part_line(n, x - b, y, x - a, y + h);
  add_part_line(n, x + a, y + h, x + b, y);
  add_part_line(n, x + b, y, x + a, y - h);
}

void draw_hex_socket_side_view(std::int32_t& n, float s, float top) {
  const float x = x0();
  const float t = y0() + top;
  const float p = 0.57f * s, q = 0.28f * s, e = t - 0.75f * s;
  add_part_line(n, x - p, e, x + p, e);
  add_part_line(n, x - p, e, x - p, t);
  add_part_line(n, x - q, e, x - q, t);
  add_part_line(n, x + p, e, x + p, t);
  add_part_line(n, x + q, e, x + q, t);
  add_part_line(n, x - p, e, x, t - s);
  add_part_line(n, x + p, e, x, t - s);
}

bool screw_recess_size(std::int32_t d, float& arm_width, float& diameter) {
  constexpr float ARM[5] = {0.011f, 0.02f, 0.027f, 0.032f, 0.048f};
  constexpr float DIAMETER[5] = {0.062f, 0.1f, 0.18f, 0.3f, 0.4f};
  if (d < 0 || d > 4) return false;
  arm_width = ARM[d];
  diameter = DIAMETER[d];
  return true;
}

void draw_screw_recess_top_view(std::int32_t& n, std::int32_t kind, float driver, float top) {
  float A = 0.0f, B = 0.0f;
  // The size is the driver column's value truncated toward zero; a value
  // past the table draws no recess.
  if (!std::isfinite(driver) || !screw_recess_size(static_cast<std::int32_t>(driver), A, B)) return;
  const float x = x0(), y = y0();
  if (kind == 2) {
    const float t = y + top;
    const float u = B / 4.0f, g = 0.433f * B;
    add_part_line(n, x + B / 2.0f, t, x + u, t - g);
    add_part_line(n, x - B / 2.0f, t, x - u, t - g);
    add_part_line(n, x + u, t, x + u, t - g);
    add_part_line(n, x - u, t, x - u, t - g);
    add_part_line(n, x - u, t - g, x, t - g - 0.12f * B);
    add_part_line(n, x + u, t - g, x, t - g - 0.12f * B);
    add_part_line(n, x - A / 2.0f, t, x - A / 2.0f, t - B / 2.0f);
    add_part_line(n, x + A / 2.0f, t, x + A / 2.0f, t - B / 2.0f);
    return;
  }
  const float a = std::asin(A / B);
  const float r = (A / 2.0f) / std::tan(a);
  const float q = B / 4.0f, inner = q - 0.12f * B, slant = 0.7072136f * B / 4.0f;
  for (std::int32_t arm = 0; arm < 4; ++arm) {
    const std::int32_t first = n + 1;
    add_part_arc(n, x, y, B / 2.0f, -a, a);
    add_part_line(n, x + r, y + A / 2.0f, x + q, y + A / 2.0f);
    add_part_line(n, x + r, y - A / 2.0f, x + q, y - A / 2.0f);
    add_part_line(n, x + q, y + A / 2.0f, x + inner, y + slant);
    add_part_line(n, x + q, y - A / 2.0f, x + inner, y - slant);
    if (arm == 0) continue;
    const float turn[2] = {90.0f * static_cast<float>(arm), 1.0f};
    for (std::int32_t k = first; k <= n; ++k) rotate_part_entity(k, turn);
  }
}

void draw_part_square(std::int32_t& n, float d) {
  const float x = x0(), y = y0();
  const float k = d / 2.0f;
  add_part_line(n, x, y - k, x - k, y);
  add_part_line(n, x, y - k, x + k, y);
  add_part_line(n, x - k, y, x, y + k);
  add_part_line(n, x, y + k, x + k, y);
}

void draw_hex_side_view(std::int32_t& n, float w, float h, float yoff) {
  y0() += yoff;
  const float x = x0(), y = y0();
  const float b = w / 2.0f, c = w / 4.0f, e = b - h, f = 0.866f * b;
  add_part_line(n, x - b, y, x - b, y + e - f);
  add_part_line(n, x, y, x, y + e - f);
  add_part_line(n, x + b, y, x + b, y + e - f);
  add_part_line(n, x - c, y - h, x + c, y - h);
  const float a0 = 240.0f * CMDSTA.deg_to_rad, a1 = 300.0f * CMDSTA.deg_to_rad;
  add_part_arc(n, x - c, y + e, b, a0, a1);
  add_part_arc(n, x + c, y + e, b, a0, a1);
}
