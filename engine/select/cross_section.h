// Rules of the cross-section command (cross_section.cpp).
#pragma once

#include <array>
#include <cstdint>

// The two ends of a section line on the screen, in whole pixels.
struct SectionEnds {
  std::int32_t first[2];
  std::int32_t second[2];
};

// The line through the picks `first` and `second` (pixels) cut at the
// graphics area box: a vertical line at its top and bottom, a horizontal one
// at its sides, others where they leave the box's rows or columns. The end
// nearer the first pick comes second. Truncated to whole pixels. Touches no
// shared words.
SectionEnds section_line_ends(const float first[2], const float second[2], const std::int32_t box_min[2],
                              const std::int32_t box_max[2]);

// The corners P1-P4 of the section plane through the section ends `s` and
// `e` (current-view coordinates): four section lengths beyond each end, and
// 50,000 before and behind their mean depth (P1, P2 before; P3, P4 behind).
// Touches no shared words.
std::array<std::array<float, 3>, 4> section_plane_corners(const float s[3], const float e[3]);

// `v` as the value of its printed decimal form (15 characters, 7
// significant digits), in double precision. Touches no shared words.
double printed_value(float v);
