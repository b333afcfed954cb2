// The gap a drafting text cuts from its dimension line or leader: the centre
// of the text's box and the length of the line through that centre that
// lies inside the box.
#pragma once

#include <cstdint>
#include <span>

// compute_text_gap_linear: the text `record` (a count word and the
// characters) laid out from `text_block` (origin x, y and height) with the
// current text ratios and the margin CMDSTA.text_dim_gap; for stroke fonts
// (font number 6 or less) the box moves left by a tenth of the height.
// `centre` gets the middle of the box, `gap` the length inside the box of
// the line through the centre across the direction from `point` to it.
// Reads CMDSTA.char_ratios, CMDSTA.text_dim_gap and what layout_text_string
// reads.
void compute_text_gap_linear(const float point[2], const float text_block[3], std::span<const std::int32_t> record,
                             std::int32_t font_word, float centre[2], float& gap);
// compute_text_gap_radial: the same with the line along the direction from
// `point` to the centre.
void compute_text_gap_radial(const float point[2], const float text_block[3], std::span<const std::int32_t> record,
                             std::int32_t font_word, float centre[2], float& gap);
// compute_box_gap: the same for a given box (x min, y min, x max, y max),
// which is first enlarged by CMDSTA.text_dim_gap on every side unless
// `enlarge` is false (the box then already holds its gap).
void compute_box_gap(const float point[2], const float box[4], float centre[2], float& gap, bool enlarge = true);

// The length inside `box` of the line through its middle along `d` (from
// `point` to the middle, turned by -90 degrees unless `radial`). A point at
// the middle itself gives no direction and a gap of 0. Touches no shared
// words.
float box_gap_length(const float point[2], const float box[4], bool radial, float centre[2]);
