// What the screen shows of the marks the engine asked for: the XOR markers
// and polylines now standing, the entities drawn highlighted and the boxes
// erased. Tests
// read the screen back through these.
#pragma once

#include <cstdint>
#include <vector>

struct ShownMarker {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ShownMarker&, const ShownMarker&) = default;
  friend auto operator<=>(const ShownMarker&, const ShownMarker&) = default;
};

// The selection-marker boxes now on the screen (drawn an odd number of
// times), ordered by x, then y.
std::vector<ShownMarker> shown_markers();
// Whether the last drawing of `id` was in the highlight appearance.
bool shown_highlighted(std::int32_t id);
// How many drawings of entities in their normal appearance there were.
std::int32_t normal_redraw_count();
// How many rectangles were erased to the background.
std::int32_t erased_box_count();
// The exclusive-or polylines now on the screen (drawn an odd number of
// times), each as its pixel points x1, y1, x2, y2, ..., in sorted order.
std::vector<std::vector<std::int32_t>> shown_xor_polylines();
// Starts from an empty screen.
void clear_screen_readback();

// What the screen layer notes: a box marker (kinds 1 and 8) drawn or taken
// back at a pixel, an entity drawn (mode 1 highlighted), a box erased.
void note_marker_toggled(std::int32_t x, std::int32_t y);
void note_entity_drawn(std::int32_t id, std::int32_t mode);
void note_box_erased();
// An exclusive-or polyline of n points drawn (a second drawing takes it back).
void note_xor_polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t n);
