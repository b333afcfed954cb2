// The decisions of the view, layout and stretch dialogs, kept apart from
// their widgets so that they are tested without a window. Touch no shared
// words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Display Views: the view-number fields of layout 1-6 (none for the two
// standard four-view layouts), in the order of the layout record's words.
std::span<const std::int32_t> display_views_fields(std::int32_t layout);
// Whether `n` is a view number of a drawing with `defined` views.
bool view_number_fits(std::int32_t n, std::int32_t defined);
// The answer: layout + 8 x fit + 16 x construction-plane choice (1-3) + 64
// x the keyed view (choice 3 only).
std::int32_t display_views_answer(std::int32_t layout, bool fit, std::int32_t plane_choice, std::int32_t view);

// Zoom Window Definition: the answers of Add (65536 + the name's length,
// 0 for an empty name), Modify (131072 + item) and Delete (196608 + item);
// Add leaves the name padded with blanks to 16 characters in `name`.
std::int32_t zoom_window_add_answer(std::string_view typed, char (&name)[16]);
std::int32_t zoom_window_modify_answer(std::int32_t item);
std::int32_t zoom_window_delete_answer(std::int32_t item);
// A list item's name: the window's name up to its first blank.
std::string zoom_window_item_name(const char (&name)[16]);
// Its rectangle "(x1, y1), (x2, y2)" at `decimals` decimals.
std::string zoom_window_rectangle_text(const float (&box)[4], std::int32_t decimals);

// Stretch: 21 + b + 2c + 8d for the checked buttons (b 1-2, c 1-4, d 1-4).
std::int32_t stretch_answer(std::int32_t lines, std::int32_t base, std::int32_t location);

// Drawing Layout: the places among the first slot-count (word 17) that hold a
// view number above 0; the places after `views` up to the slot count lose
// their positive numbers (negated); the answer after OK.
std::int32_t layout_views_in_use(std::span<const std::int32_t, 18> places);
void drop_unused_layout_slots(std::span<std::int32_t, 18> places, std::int32_t views);
std::int32_t drawing_layout_answer(bool on_now, bool on_before);
// What a place's fields offer: its view number (made positive) and its
// scale; a place never given a view (0) offers view 1, and a scale not above
// 0 is offered as 1, so that the dialog accepts what it opens with.
struct LayoutPlaceOffer {
  std::int32_t view;
  float scale;
};
LayoutPlaceOffer layout_place_offer(std::int32_t view, float scale, std::int32_t highest_view);

// Dynamic Modals: a pan and zoom percentage from 0 to 100, a repeat factor
// above 0.
bool pan_zoom_percentage_fits(float percentage);
bool repeat_factor_fits(std::int32_t repeat);
// Z-Clipping: a range whose maximum is not below its minimum.
bool z_range_fits(float minimum, float maximum);
