// The dialogs the curve construction and array commands show in dialog
// mode instead of their chains of questions: conics, the bearing segment of a
// string, the N-gon (and hexagon), the rectangle, the circular and
// rectangular arrays and the partial-array selection. Plain C++ types only.
// Every dialog answers 0 for Cancel and then writes nothing; without a
// windowed application every one answers 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// run_conic_dialog: "Ellipse Definition", "Parabola Definition" or
// "Hyperbola Definition" for `kind` 2, 3 or 4: the centre location choice
// 1-3 (crosshair, key in, select point). Leaves the keyed centre in
// CONREAL.real_params[8-9] and the angles or limits, axes and rotation in
// [0-4] (the parabola's hidden field [3] is skipped when CONWRK.head[3] is 3).
std::int32_t run_conic_dialog(std::int32_t& kind);

// run_bearing_dialog: "String - Bearing Segment" over the three remembered
// bearings `recent` (as they were typed): 0 for "Done", 1-3 a remembered
// bearing with `reverse` 1 when "&Reverse?" is ticked, 4 a new bearing whose
// text (read up to its first blank) is left in `text`. The distance keyed
// goes to CMDSTA.polar_distance.
std::int32_t run_bearing_dialog(const std::array<std::string, 3>& recent, std::string& text, std::int32_t& reverse);

// run_ngon_dialog: the hexagon (`hexagon` true: caption "Hexagon
// Definition", no side count) or N-gon definition. 0 for Cancel, else
// centre method (1 crosshair, 2 key in, 3 select point) | side alignment
// << 2 | size method (1 inside radius, 2 side, 3 diagonal) << 4 |
// separate lines << 6. Leaves the side count (3-20) in CONWRK.head[2], the
// keyed centre in CONREAL.real_params[0-1] and the size in
// CONREAL.real_params[4].
std::int32_t run_ngon_dialog(bool hexagon);

// run_rectangle_dialog: the corner definition mode 1-6 (the order of the
// "Rectangle" list), 0 for Cancel; `one_string` 1 for one closed string, 0
// for separate lines. Leaves X1, Y1 in CONREAL.real_params[0-1] and X2, Y2
// or the delta in [2-3].
std::int32_t run_rectangle_dialog(std::int32_t& one_string);

// run_circular_array_dialog: "Circular Array Definition": the origin choice
// 1-3, plus 4 for a partial array. Leaves the keyed centre in
// CONREAL.real_params[0-1], the depth in [2], radius, start, end and the
// angle between elements (degrees) in [3-6] and the element count in
// CONWRK.head[6].
std::int32_t run_circular_array_dialog();

// run_rectangular_array_dialog: "Rectangular Array Definition": the origin
// choice 1-3, plus 4 for a partial array. Leaves the keyed origin in
// CONREAL.real_params[0-1], the spacings in [3-4], the tilt (degrees) in [5]
// and the counts in CONWRK.head[6-7].
std::int32_t run_rectangular_array_dialog();

// run_partial_circular_array_dialog: "Partial Array Definition" over
// `elements` elements: 1 for OK with CONWRK.head[7] = 1 + the number of
// entries, CONWRK.head[8] 0 when the entries are the defined elements and 1
// when they are the omitted ones, the entries (element numbers from 1) from
// CONWRK.head[9] on into CONWRK.int_params.
std::int32_t run_partial_circular_array_dialog(std::int32_t& elements);

// run_partial_rectangular_array_dialog: the same over `columns` x `rows`:
// CONWRK.head[8] = 1 + the number of entries, CONWRK.head[9] the 0/1 flag,
// the entries (element indexes from 0) from CONWRK.int_params[0] on.
std::int32_t run_partial_rectangular_array_dialog(std::int32_t& columns, std::int32_t& rows);
