// The array command's rules (link 13): element indexes, the circular
// array's angles, count and step, and the sparse element list. The command
// itself is run_array_cmd (select_commands.h).
#pragma once

#include <cstdint>
#include <vector>

// The most elements a sparse list names.
inline constexpr std::int32_t MAX_SPARSE_ELEMENTS = 500;

// The index (from 0) of the element at `column` and `row` (each from 1) of a
// rectangular array of `columns` columns: (row - 1) x columns + column - 1.
// Touches no shared words.
std::int32_t rect_element_index(std::int32_t column, std::int32_t row, std::int32_t columns);

// A circular array's angles in degrees after the start is raised by 360
// until it is not negative and the end by 360 until it lies above the start.
struct CircularSpan {
  float start = 0;  // degrees, 0 <= start
  float end = 0;  // degrees, above start
  float span() const { return end - start; }
};
// Touches no shared words.
CircularSpan normalise_circular_angles(float start, float end);

// Elements of a circular span at `step` degrees apart: the integer part of
// span / step, plus 1 unless the span is a full circle (360 or more), where
// the end element would lie on the first. 0 for a step not above 0. Touches
// no shared words.
std::int32_t circular_count_from_step(float span, float step);
// The step that spreads `count` elements over the span: span / (count - 1),
// or span / count for a span of 359 or more. A single element on an open
// span takes the whole span as its step. Touches no shared words.
float circular_step_from_count(float span, std::int32_t count);

// The sparse element list of an array being defined: mode 0 the listed
// elements are the only ones, 1 they are left out.
struct SparseList {
  std::int32_t mode = 1;  // 0 add, 1 omit
  std::vector<std::int32_t> elements;  // element indexes (rectangular, from 0) or numbers (circular, from 1)
  bool full() const { return static_cast<std::int32_t>(elements.size()) >= MAX_SPARSE_ELEMENTS; }
};

// The integer data of a rectangular array (type 12): base id, columns, rows,
// the listed count + 2, the mode, the elements. Touches no shared words.
std::vector<std::int32_t> rect_array_ints(std::int32_t base, std::int32_t columns, std::int32_t rows,
                                          const SparseList& list);
// The integer data of a circular array (type 13): base id, count, the listed
// count + 2, the mode, the elements. Touches no shared words.
std::vector<std::int32_t> circular_array_ints(std::int32_t base, std::int32_t count, const SparseList& list);
