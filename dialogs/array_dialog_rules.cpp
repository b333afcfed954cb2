// The window-free rules of the array and polygon definition dialogs.
#include "dialogs/array_dialog_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/select/array_command.h"

namespace {

// The sweep from start to end, 360 added while it is below 0.
float sweep_of(float start, float end) {
  float sweep = end - start;
  if (!std::isfinite(sweep)) return 360;
  if (sweep < 0) sweep = sweep + 360 * std::ceil(-sweep / 360);
  return sweep;
}

}  // namespace

float angle_between_elements(float start, float end, std::int32_t n) {
  const float sweep = sweep_of(start, end);
  if (n < 1) return 0;
  if (sweep >= 360) return sweep / static_cast<float>(n);
  return n > 1 ? sweep / static_cast<float>(n - 1) : sweep;
}

std::int32_t element_count_for_angle(float start, float end, float step) {
  return circular_count_from_step(sweep_of(start, end), step);
}

float array_angle_between() {
  return angle_between_elements(CONREAL.real_params[4], CONREAL.real_params[5], CONWRK.head[6]);
}

std::int32_t array_count_for_angle() {
  return element_count_for_angle(CONREAL.real_params[4], CONREAL.real_params[5], CONREAL.real_params[6]);
}

UnitRect ring_button_rect(std::int32_t i, std::int32_t n) {
  const double a = static_cast<double>(i) * 2 * 3.141592653589793 / std::max(n, 1);
  return {5 + static_cast<std::int32_t>(std::trunc(75 * (std::cos(a) + 1))),
          5 + static_cast<std::int32_t>(std::trunc(75 * (1 - std::sin(a)))), 21, 10};
}

UnitRect grid_button_rect(std::int32_t x, std::int32_t p, std::int32_t c, std::int32_t r) {
  const std::int32_t left = c > 1 ? 5 + (x - 1) * 136 / (c - 1) : 5;
  const std::int32_t top = r > 1 ? 5 + (p - 1) * 150 / (r - 1) : 5;
  return {left, top, 32, 10};
}

std::int32_t grid_button_id(std::int32_t x, std::int32_t y, std::int32_t c) {
  return FIRST_ELEMENT_BUTTON + (x - 1) + c * (y - 1);
}

PartialEntries list_entries(const std::vector<bool>& selected, std::int32_t base) {
  const auto n = static_cast<std::int32_t>(selected.size());
  const auto chosen = static_cast<std::int32_t>(std::count(selected.begin(), selected.end(), true));
  PartialEntries out;
  out.flag = chosen >= n / 2 ? 1 : 0;
  for (std::int32_t k = 0; k < n; ++k)
    if (selected[static_cast<std::size_t>(k)] == (out.flag == 0)) out.entries.push_back(base + k);
  return out;
}

std::int32_t rect_list_element(std::int32_t k, std::int32_t c, std::int32_t r) {
  if (c < 1 || r < 1) return 0;
  const std::int32_t column = k / r, row = k % r;  // both from 0
  return row * c + column;
}

std::int32_t ngon_dialog_code(std::int32_t location, std::int32_t alignment, std::int32_t size_kind,
                              bool separate_lines) {
  return location | alignment << 2 | size_kind << 4 | (separate_lines ? 1 : 0) << 6;
}
