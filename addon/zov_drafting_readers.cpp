// The .zov reader's drafting records: notes (also from an extract text
// slot), labels, balloons and the linear, angular, radius, diameter,
// ordinate and running dimensions, each rebuilt by the drafting builders
// from the record's points and text under the current values.
//
// Sections: work areas; notes; labels and balloons; dimensions; dispatch.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "addon/addon_state.h"
#include "addon/zov_modals.h"
#include "addon/zov_read_context.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/angular_dimension.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/drafting/linear_placement.h"
#include "engine/drafting/ordinate_running_dimension.h"
#include "engine/drafting/radial_dimension.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float TWO_PI = 6.283185f;
constexpr float DEGREES_PER_RADIAN = 57.29578f;

using Point = std::array<float, 2>;

// ---- Work areas ----

// Clears the words the builders read, so that nothing of an earlier build
// leaks into this one.
void clear_work_areas() {
  std::fill(std::begin(CONREAL.real_params), std::end(CONREAL.real_params), 0.0f);
  std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
  CONWRK.picked[0] = CONWRK.picked[1] = 0;
  CONWRK.labelled_entity = 0;
  CONWRK.leader_mode = 0;
  CONWRK.text_side = 0;
  CONWRK.text_alignment = 0;
  CONWRK.places = 0;
  CONWRK.dim_witness = 0;
  CONWRK.dim_flags = 0;
  CONWRK.dim_kind = 0;
}

// The record's text as a supplied text: its count in integer word 1, the
// characters from word 2, four to a word in memory order.
void put_supplied_text(const ZovRecord& r) {
  const std::int32_t c = std::max(r.char_count, 0);
  CONWRK.int_params[1] = c;
  const std::string_view bytes(r.text.data(), std::min<std::size_t>(r.text.size(), static_cast<std::size_t>(c)));
  zov_text_to_entity_words(bytes, std::span<std::int32_t>(CONWRK.int_params + 2, (bytes.size() + 3) / 4));
}

// Whether the text of `r` fits an entity with `fixed` integer words before
// its text.
bool text_fits(const ZovRecord& r, std::int32_t fixed, std::int32_t most_chars, ZovReadContext& cx) {
  if (r.char_count > most_chars || fixed + zov_text_words(r.char_count) > ZOV_MOST_ENTITY_INTS)
    return cx.refuse("a text of " + std::to_string(r.char_count) + " characters does not fit its entity");
  return true;
}

Point placed(const ZovReadContext& cx, float x, float y) { return cx.placement.point(x, y); }

// The real words from `at` of a built entity moved by (dx, dy): a text box
// that follows an origin put back.
void shift_box(float* r, std::size_t at, float dx, float dy) {
  r[at] += dx, r[at + 1] += dy, r[at + 2] += dx, r[at + 3] += dy;
}

// ---- Notes ----

bool build_note(Point at, const ZovRecord& text, ZovReadContext& cx) {
  clear_work_areas();
  CONREAL.real_params[0] = at[0], CONREAL.real_params[1] = at[1];
  CONREAL.real_params[2] = 0.0f;  // depth
  CONREAL.real_params[9] = zov_modals.text_angle * DEGREES_PER_RADIAN;
  put_supplied_text(text);
  build_general_note_header();
  return cx.create_from_work_areas();
}

bool read_note(const ZovRecord& r, ZovReadContext& cx) {
  if (r.char_count <= 0) return true;  // no text, no note
  if (!text_fits(r, 2, NOTE_MOST_CHARS, cx)) return false;
  const Point at = placed(cx, r.reals[0], r.reals[1]);
  cx.apply_modals();
  return build_note(at, r, cx);
}

// A note of extract text slot v / 100 - 1, counted from 1 (v = 200 the
// first).
bool read_mek_note(const ZovRecord& r, ZovReadContext& cx) {
  const std::int64_t v = r.ints[1];
  const std::int64_t slot = v / 100 - 2;  // from 0
  if (v < 0 || slot < 0 || slot >= static_cast<std::int64_t>(MEK_FIELD_COUNT))
    return cx.refuse("an extract text selector " + std::to_string(v) + " names no slot");
  ZovRecord text;
  text.text = std::string(addon_state.mek_fields[static_cast<std::size_t>(slot)].view());
  text.char_count = static_cast<std::int32_t>(text.text.size());
  if (text.char_count <= 0) return true;
  const Point at = placed(cx, r.reals[0], r.reals[1]);
  cx.apply_modals();
  return build_note(at, text, cx);
}

// ---- Labels and balloons ----

bool read_label(const ZovRecord& r, ZovReadContext& cx) {
  if (!text_fits(r, 3, LABEL_MOST_CHARS, cx)) return false;
  const bool ours = r.opcode == ZOV_OP_LABEL;
  // 4505: leader tip, stem start, stem end, origin; 4500: leader tip, origin.
  const Point tip = placed(cx, r.reals[0], r.reals[1]);
  const Point origin = ours ? placed(cx, r.reals[6], r.reals[7]) : placed(cx, r.reals[2], r.reals[3]);
  const Point stem_start = ours ? placed(cx, r.reals[2], r.reals[3]) : Point{};
  const Point stem_end = ours ? placed(cx, r.reals[4], r.reals[5]) : Point{};
  cx.apply_modals();
  clear_work_areas();
  CONREAL.real_params[0] = origin[0], CONREAL.real_params[1] = origin[1];
  CONREAL.real_params[2] = 0.0f;  // depth
  CONREAL.real_params[LEADER_POINT] = tip[0], CONREAL.real_params[LEADER_POINT + 1] = tip[1];
  CONWRK.text_side = zov_modals.leader_tail_location == 3 ? 1 : 0;
  put_supplied_text(r);
  const std::int32_t tail = ATTMOD.leader_tail_location;
  ATTMOD.leader_tail_location = 0;
  regen_general_label();
  ATTMOD.leader_tail_location = tail;
  if (ours) {
    // The stem as written.
    CONREAL.real_params[6] = stem_start[1];
    CONREAL.real_params[7] = stem_end[0], CONREAL.real_params[8] = stem_end[1];
  }
  return cx.create_from_work_areas();
}

bool read_balloon(const ZovRecord& r, ZovReadContext& cx) {
  if (!text_fits(r, 3, BALLOON_MOST_CHARS, cx)) return false;
  const Point tip = placed(cx, r.reals[0], r.reals[1]);
  const Point origin = placed(cx, r.reals[2], r.reals[3]);
  const Point centre = placed(cx, r.reals[4], r.reals[5]);
  const float radius = cx.placement.length(r.reals[6]);
  cx.apply_modals();
  SYSMOD.area_fill = 0;
  clear_work_areas();
  CONREAL.real_params[0] = origin[0], CONREAL.real_params[1] = origin[1];
  CONREAL.real_params[LEADER_POINT] = tip[0], CONREAL.real_params[LEADER_POINT + 1] = tip[1];
  put_supplied_text(r);
  regen_balloon();
  // The circle as written.
  CONREAL.real_params[5] = centre[0], CONREAL.real_params[6] = centre[1];
  CONREAL.real_params[7] = radius;
  std::int32_t id = 0;
  if (!cx.create_from_work_areas(&id)) return false;
  eu02(id);
  ENTHDR.field_24_25 = 0;
  eu03(id);
  return true;
}

// ---- Dimensions ----

// The legs of an angular dimension: each from the point `other` to the
// point `picked` on it, whose stored parameter 1 marks the picked end.
void put_angular_legs(Point other1, Point picked1, Point other2, Point picked2) {
  float* p = CONREAL.real_params;
  p[100] = other1[0], p[101] = other1[1], p[102] = picked1[0], p[103] = picked1[1];
  p[104] = other2[0], p[105] = other2[1], p[106] = picked2[0], p[107] = picked2[1];
  p[120] = 0.0f;  // depth
  p[131] = p[132] = 1.0f;
}

bool read_angular(const ZovRecord& r, ZovReadContext& cx) {
  if (!text_fits(r, ANGULAR_INT_WORDS_BEFORE_TEXT, 4 * ZOV_MOST_ENTITY_INTS, cx)) return false;
  const bool ours = r.opcode == ZOV_OP_ANGULAR_DIMENSION;
  const auto& P = r.reals;
  const Point origin = placed(cx, P[0], P[1]);
  const Point vertex = placed(cx, P[2], P[3]);
  const Point a = placed(cx, P[4], P[5]), b = placed(cx, P[6], P[7]);
  cx.apply_modals();
  clear_work_areas();
  CONREAL.real_params[0] = origin[0], CONREAL.real_params[1] = origin[1];
  CONREAL.real_params[4] = vertex[0], CONREAL.real_params[5] = vertex[1];
  if (ours) {
    // The witness starts and, one unit back along each leg, a second point.
    put_angular_legs(placed(cx, P[8], P[9]), a, placed(cx, P[10], P[11]), b);
  } else {
    put_angular_legs(vertex, a, vertex, b);
  }
  CONWRK.dim_witness = zov_modals.witness_line_control;
  CONWRK.dim_flags = zov_modals.text_arrow_control - 1;
  put_supplied_text(r);
  regen_angular_dimension();
  CONWRK.subtype = ours ? 1 : 0;
  return cx.create_from_work_areas();
}

bool read_radius(const ZovRecord& r, ZovReadContext& cx) {
  if (!text_fits(r, RADIUS_INT_WORDS_BEFORE_TEXT, 4 * ZOV_MOST_ENTITY_INTS, cx)) return false;
  const auto& P = r.reals;
  const Point centre = placed(cx, P[0], P[1]);
  const float value = cx.placement.length(P[2]);
  const Point origin = placed(cx, P[3], P[4]);
  const Point arrow = placed(cx, P[5], P[6]);
  const float word_5 = cx.placement.length(P[7]);
  const Point word_6 = placed(cx, P[8], P[9]);
  cx.apply_modals();
  if (r.text.substr(0, static_cast<std::size_t>(std::max(r.char_count, 0))).find('R') != std::string::npos)
    ATTMOD.diameter_indicator = 2;
  std::int32_t flags = 0;
  if (zov_modals.leader_tail_location == 1) flags |= RADIUS_TAIL_AT_END;
  if (zov_modals.line_center == 1) flags |= RADIUS_ARROW_FROM_OUTSIDE;
  if (zov_modals.center_cross == 1) flags |= RADIUS_CENTRE_CROSS;
  ATTMOD.radius_indicator = 2;
  clear_work_areas();
  CONWRK.dim_flags = flags;
  CONREAL.real_params[0] = origin[0], CONREAL.real_params[1] = origin[1];
  // The arc: its centre, and its radius from the arrow point on it (the
  // value word is 0 in a dimension of a supplied text).
  const float radius = std::hypot(arrow[0] - centre[0], arrow[1] - centre[1]);
  float* p = CONREAL.real_params;
  p[100] = centre[0], p[101] = centre[1], p[102] = 0.0f, p[103] = radius > 0.0f ? radius : value;
  p[104] = 0.0f, p[105] = TWO_PI;
  put_supplied_text(r);
  regen_radius_dimension();
  // The words as written.
  const float dx = origin[0] - p[0], dy = origin[1] - p[1];
  shift_box(p, 16, dx, dy);
  p[25] = zov_modals.geometry_scale_factor;
  p[22] = value;
  p[0] = origin[0], p[1] = origin[1];
  p[3] = arrow[0], p[4] = arrow[1];
  p[5] = word_5, p[6] = word_6[0], p[7] = word_6[1];
  CONWRK.int_params[0] = flags | (zov_modals.dimension_units == 1 ? 4 : 0);
  CONWRK.subtype = 1;
  return cx.create_from_work_areas();
}

bool read_diameter(const ZovRecord& r, ZovReadContext& cx) {
  if (!text_fits(r, DIAMETER_INT_WORDS_BEFORE_TEXT, 4 * ZOV_MOST_ENTITY_INTS, cx)) return false;
  const auto& P = r.reals;
  const Point far_end = placed(cx, P[0], P[1]), near_end = placed(cx, P[2], P[3]);
  const float diameter = cx.placement.length(P[4]);
  const Point origin = placed(cx, P[5], P[6]);
  const float word_7 = cx.placement.length(P[7]);
  cx.apply_modals();
  clear_work_areas();
  CONWRK.dim_witness = zov_modals.leader_tail_location & DIAMETER_TAIL_AT_END;
  CONREAL.real_params[0] = origin[0], CONREAL.real_params[1] = origin[1];
  // The circle through the two ends of the dimension line.
  const float span = std::hypot(far_end[0] - near_end[0], far_end[1] - near_end[1]);
  float* p = CONREAL.real_params;
  p[100] = (far_end[0] + near_end[0]) / 2.0f, p[101] = (far_end[1] + near_end[1]) / 2.0f, p[102] = 0.0f;
  p[103] = span > 0.0f ? span / 2.0f : diameter / 2.0f;
  put_supplied_text(r);
  regen_diameter_dimension();
  const float dx = origin[0] - p[0], dy = origin[1] - p[1];
  shift_box(p, 16, dx, dy);
  p[0] = origin[0], p[1] = origin[1];
  p[3] = far_end[0], p[4] = far_end[1], p[5] = near_end[0], p[6] = near_end[1];
  p[7] = word_7;
  return cx.create_from_work_areas();
}

// The two measured points and the text origin of a linear, ordinate or
// running dimension record, placed, into the construction words of an
// emptied work area (the origin at words 1-2, the points at 104-107) with
// the record's modals in force; the measured points.
std::array<Point, 2> place_measured_points(const ZovRecord& r, ZovReadContext& cx) {
  const auto& P = r.reals;
  const Point first = placed(cx, P[0], P[1]), second = placed(cx, P[2], P[3]);
  const Point origin = placed(cx, P[4], P[5]);
  cx.apply_modals();
  clear_work_areas();
  float* p = CONREAL.real_params;
  p[0] = origin[0], p[1] = origin[1];
  p[103] = first[0], p[104] = first[1], p[105] = second[0], p[106] = second[1];
  return {first, second};
}

bool read_linear(const ZovRecord& r, ZovReadContext& cx) {
  if (!text_fits(r, LINEAR_INT_WORDS_BEFORE_TEXT, 4 * ZOV_MOST_ENTITY_INTS, cx)) return false;
  const auto [first, second] = place_measured_points(r, cx);
  const auto& P = r.reals;
  float* p = CONREAL.real_params;
  const std::int32_t kind = r.opcode - ZOV_OP_LINEAR_DIMENSION;
  if (kind == 4) {
    // A parallel dimension without a span has no placement (the builder
    // would leave for the error of its command), in either point order.
    const float a[2] = {first[0], first[1]}, b[2] = {second[0], second[1]};
    if (!parallel_dimension_has_span(a, b, P[6]) || !parallel_dimension_has_span(b, a, P[6]))
      return cx.refuse("a parallel dimension has no span");
    p[30] = P[6];  // the measuring direction, radians
  }
  CONWRK.dim_kind = kind;
  CONWRK.dim_witness = zov_modals.witness_line_control;
  put_supplied_text(r);
  regen_linear_dimension();
  return cx.create_from_work_areas();
}

bool read_chain(const ZovRecord& r, ZovReadContext& cx) {
  if (!text_fits(r, CHAIN_INT_WORDS_BEFORE_TEXT, 4 * ZOV_MOST_ENTITY_INTS, cx)) return false;
  const bool ordinate = r.opcode < ZOV_OP_RUNNING_DIMENSION;
  const std::int32_t kind = r.opcode - (ordinate ? ZOV_OP_ORDINATE_DIMENSION : ZOV_OP_RUNNING_DIMENSION);
  place_measured_points(r, cx);
  float* p = CONREAL.real_params;
  // The record's kind is the kind word's bit 0: set for x, clear for y.
  CONWRK.dim_kind = (kind & 1) != 0 ? CHAIN_KIND_X : CHAIN_KIND_Y;
  put_supplied_text(r);
  const float scale_factor = CMDSTA.drafting_scale_factor;
  CMDSTA.drafting_scale_factor = 1.0f;
  if (ordinate)
    regen_ordinate_dimension();
  else
    regen_running_dimension();
  CMDSTA.drafting_scale_factor = scale_factor;
  const std::size_t tol = ordinate ? 22 : 20;
  p[tol] = SYSMOD.tol_upper, p[tol + 1] = SYSMOD.tol_lower, p[tol + 2] = zov_modals.geometry_scale_factor;
  if (!ordinate) p[19] = 0.0f;
  return cx.create_from_work_areas();
}

bool in(std::int32_t v, std::int32_t first, std::int32_t last) { return v >= first && v <= last; }

}  // namespace

// ---- Dispatch ----

bool read_zov_drafting_record(const ZovRecord& r, ZovReadContext& cx) {
  const std::int32_t op = r.opcode;
  if (op == ZOV_OP_NOTE || op == ZOV_OP_NOTE_OTHER) return read_note(r, cx);
  if (op == ZOV_OP_MEK_TEXT_REFERENCE) return read_mek_note(r, cx);
  if (op == ZOV_OP_LABEL || op == ZOV_OP_LABEL_OTHER) return read_label(r, cx);
  if (op == ZOV_OP_BALLOON) return read_balloon(r, cx);
  if (op == ZOV_OP_ANGULAR_DIMENSION || op == ZOV_OP_ANGULAR_DIMENSION_OTHER) return read_angular(r, cx);
  if (in(op, 6000, 6099)) return read_linear(r, cx);
  if (in(op, 6250, 6299)) return read_radius(r, cx);
  if (in(op, 6300, 6399)) return read_diameter(r, cx);
  if (in(op, 6400, 6599)) return read_chain(r, cx);
  return true;
}
