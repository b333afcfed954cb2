// Where the parts of a linear dimension go once its points are known and its
// text measured: text between or outside the witness lines, arrows in or
// out, witness lengths and directions, the two dimension-line pieces.
//
// The real record is the dimension's real words 0-40; the box is the text's
// box (x min, y min, x max, y max) measured at the text origin without a
// gap, the origin at the box's left edge; both move together. Reads the
// drafting modals CMDSTA.arrow_size (a), CMDSTA.text_dim_gap (g),
// CMDSTA.text_arrow_control, SYSMOD.text_orientation, SYSMOD.text_position,
// SYSMOD.text_justification, CMDSTA.fraction_height, CMDSTA.deg_to_rad.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using LinearRecord = std::array<float, 41>;
using TextBox = std::array<float, 4>;

// The integer words a placement reads and writes: the kind (1 horizontal,
// 2 vertical, 3 point-to-point, 4 parallel), the witness word (suppression
// in bits 0-2) and the flags word (state in bits 0-1, bit 8, bit 9; kept
// bits 0x400, 0x800, 0x1000 and 13-14).
struct DimensionWords {
  std::int32_t kind = 1;
  std::int32_t witness = 0;
  std::int32_t flags = 0;
};

// The flags bits a placement keeps from the word it is given.
inline constexpr std::int32_t KEPT_FLAG_BITS = 0x400 | 0x800 | 0x1000 | 0x6000;
// Bit 9 of the flags: text outside on the side of the smaller coordinate.
inline constexpr std::int32_t OUTSIDE_LOW_SIDE = 0x200;

// order_dimension_points: exchanges points 1 and 2 (words 3-4, 5-6) when the
// text origin lies on the negative side of the line from point 1 to point 2,
// turning a suppression of the first witness line into one of the second
// and back. True when the points were exchanged. Touches no shared words.
bool order_dimension_points(LinearRecord& r, std::int32_t& witness);

// The four placement routines. `origin_mode` is a copy of the text origin
// mode (4 automatic) that the routine sets to 0 where the automatic
// placement does not apply; `align` 1 lines the dimension line up with the
// last one of its direction. Writes words 7-14 and 19 of the record, the
// state bits of the flags word, and CMDSTA.last_dim_line_y (horizontal) or
// CMDSTA.last_dim_line_x (vertical).
void place_horizontal_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, std::int32_t align,
                                DimensionWords& w);
// `state_hint` below 0: text outside on the side of the smaller x sets bit 9;
// 0 or more: or-ed into the state handed to the outside layout.
void place_vertical_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, std::int32_t align,
                              std::int32_t state_hint, DimensionWords& w);
// The text as the point-to-point and parallel placements measure it again
// when they move rotated text: the characters, the font word and the text
// ratios (the height is word 2 of the record).
struct DimensionText {
  std::string_view chars;
  std::int32_t font_word = 0;
  float ratios[3] = {1.0f, 1.0f, 1.5f};
};
// The box of `text` at `origin` with height h and no margin. Reads
// CMDSTA.text_dim_gap, which it sets to 0 for the measurement and puts back.
TextBox measure_without_gap(const DimensionText& text, float x, float y, float h);

// Whether a parallel dimension from p1 to p2 measured along `angle`
// (radians) has a span: the foot of p2 on the line through p1 along the
// angle is not p1 itself. Touches no shared words.
bool parallel_dimension_has_span(const float p1[2], const float p2[2], float angle);

// False, with nothing placed, for a parallel dimension whose span is zero
// (parallel_dimension_has_span; the caller refuses it with code 32).
bool place_point_to_point_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, const DimensionText& text,
                                    DimensionWords& w);
bool place_parallel_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, const DimensionText& text,
                              DimensionWords& w);

// place_outside_text: for text outside the witness lines, the text-side
// point (words 13-14), the witness lengths (7-8) and the dimension-line
// pieces (11-12) from a probe point beyond the text, and the arrangement
// bits 0-1 and 8 of the flags word (only bits 0-9 are kept; the caller
// restores the others). A vertical dimension with horizontal text also gets
// its witness direction (words 9-10).
void place_outside_text(LinearRecord& r, const TextBox& box, DimensionWords& w);

// 1 while the text being placed carries a stacked fraction or tolerance
// (flags 0x400 or 0x800); the vertical placement clears it for a one-line
// text. Read by place_outside_text.
extern std::int32_t stacked_text_word;
