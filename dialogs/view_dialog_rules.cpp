// The decisions of the view, layout and stretch dialogs.
#include "dialogs/view_dialog_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

constexpr std::int32_t ONE_VIEW[] = {9101};
constexpr std::int32_t ABOVE_BELOW[] = {9102, 9103};
constexpr std::int32_t SIDE_BY_SIDE[] = {9104, 9105};
constexpr std::int32_t FOUR_VIEWS[] = {9106, 9107, 9108, 9109};

constexpr std::int32_t SLOT_COUNT_WORD = 16;
constexpr std::int32_t MOST_SLOTS = 16;

std::int32_t slot_count(std::span<const std::int32_t, 18> places) {
  return std::clamp(places[SLOT_COUNT_WORD], 0, MOST_SLOTS);
}

}  // namespace

std::span<const std::int32_t> display_views_fields(std::int32_t layout) {
  switch (layout) {
    case 1: return ONE_VIEW;
    case 2: return ABOVE_BELOW;
    case 3: return SIDE_BY_SIDE;
    case 4: return FOUR_VIEWS;
    default: return {};
  }
}

bool view_number_fits(std::int32_t n, std::int32_t defined) { return n >= 1 && n <= defined; }

std::int32_t display_views_answer(std::int32_t layout, bool fit, std::int32_t plane_choice, std::int32_t view) {
  return layout + 8 * (fit ? 1 : 0) + 16 * plane_choice + (plane_choice == 3 ? 64 * view : 0);
}

std::int32_t zoom_window_add_answer(std::string_view typed, char (&name)[16]) {
  const std::string_view kept = typed.substr(0, std::min<std::size_t>(typed.size(), 16));
  if (kept.empty()) return 0;
  std::fill(std::begin(name), std::end(name), ' ');
  std::copy(kept.begin(), kept.end(), name);
  return 65536 + static_cast<std::int32_t>(kept.size());
}

std::int32_t zoom_window_modify_answer(std::int32_t item) { return 131072 + item; }
std::int32_t zoom_window_delete_answer(std::int32_t item) { return 196608 + item; }

std::string zoom_window_item_name(const char (&name)[16]) {
  const std::string_view all(name, 16);
  return std::string(all.substr(0, std::min(all.find_first_of(std::string_view(" \0", 2)), all.size())));
}

std::string zoom_window_rectangle_text(const float (&box)[4], std::int32_t decimals) {
  const int d = std::clamp(decimals, 0, 9);
  char text[160];
  std::snprintf(text, sizeof text, "(%-1.*f, %-1.*f), (%-1.*f, %-1.*f)", d, static_cast<double>(box[0]), d,
                static_cast<double>(box[1]), d, static_cast<double>(box[2]), d, static_cast<double>(box[3]));
  return text;
}

std::int32_t stretch_answer(std::int32_t lines, std::int32_t base, std::int32_t location) {
  return 21 + lines + 2 * base + 8 * location;
}

std::int32_t layout_views_in_use(std::span<const std::int32_t, 18> places) {
  const std::int32_t n = slot_count(places);
  return static_cast<std::int32_t>(
      std::count_if(places.begin(), places.begin() + n, [](std::int32_t v) { return v > 0; }));
}

void drop_unused_layout_slots(std::span<std::int32_t, 18> places, std::int32_t views) {
  const std::int32_t n = slot_count(places);
  for (std::int32_t k = std::max(views, 0); k < n; ++k)
    if (places[static_cast<std::size_t>(k)] > 0)
      places[static_cast<std::size_t>(k)] = -places[static_cast<std::size_t>(k)];
}

std::int32_t drawing_layout_answer(bool on_now, bool on_before) { return on_now || on_before ? 1 : 0; }

LayoutPlaceOffer layout_place_offer(std::int32_t view, float scale, std::int32_t highest_view) {
  LayoutPlaceOffer offer{view < 0 ? -std::max(view, -INT32_MAX) : view, scale};
  if (offer.view == 0 && highest_view >= 1) offer.view = 1;
  if (!(offer.scale > 0.0f)) offer.scale = 1.0f;
  return offer;
}

bool pan_zoom_percentage_fits(float percentage) { return percentage >= 0.0f && percentage <= 100.0f; }
bool repeat_factor_fits(std::int32_t repeat) { return repeat > 0; }
bool z_range_fits(float minimum, float maximum) { return !(maximum < minimum); }
