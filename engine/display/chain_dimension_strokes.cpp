// The strokes of ordinate dimensions (type 40), point dimensions and general
// symbols read from IGES (type 41) and running dimensions (type 42), display
// pass 116: one line ending in one arrow, the running dimension's witness
// line, the point dimension's circle, the text, and the ordinate's basic
// frame or the bar between stacked values.
//
// Sections: helpers; the common body; the entries.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/display/drafting_strokes.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

Point2 operator+(Point2 a, Point2 b) { return {a[0] + b[0], a[1] + b[1]}; }
Point2 operator-(Point2 a, Point2 b) { return {a[0] - b[0], a[1] - b[1]}; }
Point2 operator*(float s, Point2 a) { return {s * a[0], s * a[1]}; }

float real_word(std::int32_t k) { return page_real(REAL_KIND, ENTHDR.real_offset + k); }
Point2 point_at(std::int32_t k) { return {real_word(k), real_word(k + 1)}; }

// The entity's data lie inside their pages and hold the words read here.
bool holds(std::int32_t ints, std::int32_t reals) {
  const std::int32_t io = ENTHDR.int_offset, ro = ENTHDR.real_offset;
  return ENTHDR.int_count >= ints && ENTHDR.real_count >= reals && io >= 1 && ro >= 1 &&
         io + ENTHDR.int_count - 1 <= page_size(INT_KIND) && ro + ENTHDR.real_count - 1 <= page_size(REAL_KIND);
}

// ---- The common body ----

// These types have no datum triangle: kinds 9 and 10 are a plain outline,
// never filled.
std::int32_t chain_arrow_kind(std::int32_t word) {
  const std::int32_t kind = (word >> 10) & 15;
  return kind == ARROW_DATUM || kind == ARROW_FILLED_DATUM ? ARROW_TRIANGLE : kind;
}

// The line from the far end F to the tip T and the arrow at T; an ordinate
// offset (kind 4 on an ordinate) stops a witness gap short of T, headless.
void draw_line_and_arrow(const Point2& F, const Point2& T, const Point2& d, float sign, std::int32_t kind, float depth,
                         bool ordinate) {
  if (ordinate && kind == ARROW_ORDINATE_OFFSET) {
    const Point2 moved = T + CMDSTA.witness_gap * unit_or_zero(F - T);
    const float p[3] = {F[0], F[1], depth}, q[3] = {moved[0], moved[1], depth};
    DSPSTA.pen_down = 0;
    draw_to_point_listed(p);
    draw_to_point_listed(q);
    return;
  }
  const std::int32_t head = kind == ARROW_ORDINATE_OFFSET ? ARROW_TRIANGLE : kind;
  draw_arrow_end({head, {F}, true, T, d, sign, depth, false});
}

// The ordinate's text record with its count capped to the words it has.
std::vector<std::int32_t> capped_text_record(const std::vector<std::int32_t>& ints) {
  std::vector<std::int32_t> record(ints.begin() + 4, ints.end());
  record[0] = drafting_text_count(record[0], 4, static_cast<std::int32_t>(ints.size()));
  return record;
}

// The basic-dimension frame or the bar of stacked values of an ordinate.
void draw_ordinate_frame_or_bar(const std::vector<std::int32_t>& ints, float depth) {
  const std::int32_t kind_word = ints[0], word = ints[3];
  const bool stacked = (kind_word & 0x1000) != 0 || (word & 0x100) != 0;
  if ((word & (1 << 19)) == 0 && !stacked) return;
  DSPSTA.pen_down = 0;
  const float gap_word = real_word(15);
  float box[4] = {0, 0, 0, 0};
  float before_mark = 0.0f;
  const bool stored =
      !stacked && ENTHDR.real_count > 20 &&
      !(real_word(17) == 1.0f && real_word(18) == 1.0f && real_word(19) == -1.0f && real_word(20) == -1.0f);
  if (stored) {
    for (std::int32_t k = 0; k < 4; ++k) box[k] = real_word(17 + k);
  } else {
    const float origin[3] = {real_word(0), real_word(1), real_word(2)};
    const float ratios[3] = {real_word(12), real_word(13), real_word(14)};
    const std::vector<std::int32_t> record = capped_text_record(ints);
    const TextLayout t = layout_text_string(origin, ratios, record, word, gap_word);
    std::copy(t.box, t.box + 4, box);
    before_mark = t.prefix_width;
  }
  const bool vertical = (kind_word & 3) == 1;
  if (!stacked) {
    const float g = gap_word > 0.0f ? gap_word : CMDSTA.text_dim_gap;
    if (vertical) {
      const float x1 = real_word(0) - real_word(2) - g, y1 = real_word(1) - g;
      const float turned[4] = {x1, y1, x1 + (box[3] - box[1]), y1 + (box[2] - box[0])};
      std::copy(turned, turned + 4, box);
    }
    draw_basic_frame(box, depth);
    return;
  }
  const float g = gap_word != 0.0f ? gap_word : CMDSTA.text_dim_gap;
  if (vertical) {
    const float x = real_word(5), y = real_word(1) + before_mark;
    draw_drafting_line({x, y}, {x, y + (box[2] - box[0]) - 2.0f * g}, depth);
  } else {
    const float y = (box[1] + box[3]) / 2.0f;
    draw_drafting_line({box[0] + g, y}, {box[2] - g, y}, depth);
  }
}

void draw_chain_entity(std::int32_t& id) {
  if (drafting_output_closed()) return;
  const std::int32_t type = ENTHDR.entity_type;
  const bool ordinate = type == TYPE_ORDINATE_DIMENSION, running = type == TYPE_RUNNING_DIMENSION;
  if (!holds(ordinate || running ? 5 : 3, ordinate ? 17 : (running ? 14 : 9))) return;
  const std::vector<std::int32_t> ints = resident_int_data();
  DraftingOutput output;
  Point2 T, F, d;
  float depth = 0.0f, sign = 1.0f;
  std::int32_t word = 0;
  if (ordinate) {
    T = point_at(5), F = point_at(7), depth = real_word(11), word = ints[3];
    d = F - T;
  } else if (running) {
    T = point_at(7), F = point_at(9), depth = real_word(13), word = ints[3];
    d = F - T;
    // The witness line: beyond the dimension line by the extension, short of
    // the feature by the gap.
    const Point2 P = point_at(5);
    const Point2 w = unit_or_zero(T - P);
    const Point2 q = T + CMDSTA.witness_extension * w, p = P + CMDSTA.witness_gap * w;
    const float a[3] = {q[0], q[1], depth}, b[3] = {p[0], p[1], depth};
    DSPSTA.pen_down = 0;
    draw_to_point_listed(a);
    draw_to_point_listed(b);
    DSPSTA.pen_down = 0;
  } else {
    T = point_at(3), depth = real_word(8), word = ints[1];
    const Point2 C = point_at(5);
    d = unit_or_zero(T - C);
    F = C + real_word(7) * d;
    sign = -1.0f;
  }
  // A line of no length has no direction: it gets no arrowhead.
  draw_line_and_arrow(F, T, d, sign, chain_arrow_kind(word), depth, ordinate);
  if (type == TYPE_IGES_DRAFTING) draw_drafting_circle(point_at(5), real_word(7), depth);
  std::int32_t text_id = id;
  draw_drafting_text(text_id);
  if (ordinate) draw_ordinate_frame_or_bar(ints, depth);
}

}  // namespace

// ---- The entries ----

void draw_ordinate_dimension(std::int32_t& id) { draw_chain_entity(id); }
void draw_iges_drafting_entity(std::int32_t& id) { draw_chain_entity(id); }
void draw_running_dimension(std::int32_t& id) { draw_chain_entity(id); }
