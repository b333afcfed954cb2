// The rules of the array and polygon definition dialogs that need no
// window: the circular array's angle and count, where the buttons of a
// partial array go, which elements a partial array lists, and the codes
// the polygon dialogs answer with.
#pragma once

#include <cstdint>
#include <vector>

// ---- Circular arrays

// The angle between elements over start..end (degrees; 360 added while the
// sweep is below 0): sweep / n for a full turn or more, else sweep / (n - 1);
// a single element on an open sweep takes the whole sweep, and no element
// gives 0. Touches no shared words.
float angle_between_elements(float start, float end, std::int32_t n);
// The element count for `step` degrees between elements: sweep / step
// truncated, plus 1 unless the sweep is a full turn or more; 0 for a step
// not above 0. Touches no shared words.
std::int32_t element_count_for_angle(float start, float end, float step);

// array_angle_between and array_count_for_angle: the same on the work-area
// words (start CONREAL.real_params[4], end [5], step [6], count
// CONWRK.head[6]).
float array_angle_between();
std::int32_t array_count_for_angle();

// ---- Partial arrays

// The most elements of a circular array shown as a ring of buttons, and the
// largest grid of buttons for a rectangular one (columns below 6, rows
// below 12); larger arrays are shown as a list.
inline constexpr std::int32_t RING_MOST_ELEMENTS = 22;
inline constexpr std::int32_t GRID_COLUMNS_BELOW = 6;
inline constexpr std::int32_t GRID_ROWS_BELOW = 12;
inline constexpr std::int32_t FIRST_ELEMENT_BUTTON = 101;

// A button's rectangle in dialog units.
struct UnitRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};
// Button i (from 0) of a ring of n: counter-clockwise from the right on a
// circle of radius 75 units.
UnitRect ring_button_rect(std::int32_t i, std::int32_t n);
// The button of column x (from 1) at row position p (from 1, the top) of a
// grid of c columns and r rows.
UnitRect grid_button_rect(std::int32_t x, std::int32_t p, std::int32_t c, std::int32_t r);
// The control id of the button of column x and row y (from 1, row 1 at the
// bottom) of a grid of c columns: 101 + (x - 1) + c (y - 1).
std::int32_t grid_button_id(std::int32_t x, std::int32_t y, std::int32_t c);

// The entries a partial array records and whether they are the omitted
// elements (flag 1) or the defined ones (flag 0).
struct PartialEntries {
  std::int32_t flag = 0;
  std::vector<std::int32_t> entries;
};
// From a list of n items, `selected` the defined ones (item k from 0): the
// unselected items when at least n / 2 (integer division) are selected,
// else the selected ones; each entry is `base` + the item's position.
PartialEntries list_entries(const std::vector<bool>& selected, std::int32_t base);
// The element index (from 0) of list item k (from 0) of a rectangular array
// of c columns and r rows, whose list runs column by column: item (i, j) is
// column i, row j, at index (j - 1) c + (i - 1).
std::int32_t rect_list_element(std::int32_t k, std::int32_t c, std::int32_t r);

// ---- Polygons

// The N-gon dialog's answer: location | alignment << 2 | size kind << 4 |
// separate << 6.
std::int32_t ngon_dialog_code(std::int32_t location, std::int32_t alignment, std::int32_t size_kind,
                              bool separate_lines);
