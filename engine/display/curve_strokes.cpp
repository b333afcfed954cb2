// Strokes of the remaining curves: 3-D splines, 3-D strings, line/arc
// strings and rectangular and circular arrays. None of them applies a line
// font of its own: they are drawn solid.
//
// Sections: 3-D splines; 3-D strings; line/arc strings; arrays (element
// positions, the member's points, the walk).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/arc_strokes.h"
#include "engine/display/line_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t MAX_CURVE_POINTS = 100000;  // more points than a screen or plot can show
constexpr std::int32_t INTERLEAF_CHAIN_BEGIN = 200;
constexpr std::int32_t INTERLEAF_CHAIN_END = 299;

std::int32_t point_count(float n) {
  if (!(n >= 1.0f)) return 1;
  return static_cast<std::int32_t>(std::min(n, static_cast<float>(MAX_CURVE_POINTS)));
}

// The spline's point at t, evaluated on the current entity.
void spline_point(std::int32_t mode, std::int32_t id, float t, float out[3]) {
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {mode, id};
  eval_3d_spline_at_param(request);
  std::copy(CMDSTA.evaluation + EVAL_POINT, CMDSTA.evaluation + EVAL_POINT + 3, out);
}

}  // namespace

std::int32_t spline_point_count(std::int32_t base_count, float tolerance, float scale) {
  const float ratio = tolerance > 0.0f ? 0.005f / tolerance * scale : 0.0f;
  const float h = ratio > 0.0f ? std::sqrt(std::sqrt(ratio)) : 0.0f;
  return point_count(std::trunc(static_cast<float>(base_count) * h + 1.0f));
}

void skip_entity_stroke(std::int32_t&) {}

// ---- 3-D splines ----

void draw_type7_9_entity(std::int32_t& id) {
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  const std::int32_t knots = spline3d_knot_count();
  const float tolerance = CMDSTA.display_tolerance, scale = display_scale();
  begin_entity_output(1, entity_output_view());
  float p[3];
  spline_point(-1, id, t0, p);
  DSPSTA.pen_down = 0;
  draw_to_point_clipped(p);
  if (ENTHDR.subtype == SPLINE3D_KNOTS_WITH_DERIVATIVES) {
    // Span by span, each cut to the curve's range (an edited spline keeps
    // its spans but ends inside one).
    std::vector<std::int32_t> counts;
    for (std::int32_t i = 1; i < knots; ++i) counts.push_back(entity_int(i));
    const float lo = std::min(t0, t1), hi = std::max(t0, t1);
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const auto w = static_cast<std::int32_t>(i);
      const float a = std::max(entity_real(SPLINE3D_RECORDS + SPLINE3D_RECORD_WORDS * w), lo);
      const float b = std::min(entity_real(SPLINE3D_RECORDS + SPLINE3D_RECORD_WORDS * (w + 1)), hi);
      if (!(b > a)) continue;
      const std::int32_t n = spline_point_count(counts[i], tolerance, scale);
      for (std::int32_t j = 1; j <= n; ++j) {
        if (j >= 2) ICNTL.stroke_position = 2;
        spline_point(1, id, a + (b - a) * static_cast<float>(j) / static_cast<float>(n), p);
        draw_to_point_clipped(p);
      }
    }
  } else {
    const std::int32_t n = spline_point_count(knots, tolerance, scale);
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j >= 2) ICNTL.stroke_position = 2;
      spline_point(1, id, t0 + (t1 - t0) * static_cast<float>(j) / static_cast<float>(n), p);
      draw_to_point_clipped(p);
    }
  }
  ICNTL.stroke_position = 0;
  spline_point(1, id, (t0 + t1) / 2.0f, p);
  eu04(id);
  flush_entity_output(p, id);
}

// ---- 3-D strings ----

void draw_type10_entity(std::int32_t& id) {
  std::vector<std::int32_t> records;
  const std::int32_t n = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  for (std::int32_t k = 1; k <= n; ++k) records.push_back(entity_int(k));
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  begin_entity_output(1, 0);
  for (const std::int32_t record : records) {
    if (!is_live_entity(record)) continue;
    eu04(record);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD) continue;
    ENTHDR.colour = colour;
    ENTHDR.weight = weight;
    draw_point_list(record, id);
  }
}

// ---- Line/arc strings ----

void draw_type11_entity(std::int32_t& id) {
  const float z = entity_real(0);
  const std::int32_t runs = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  std::vector<std::int32_t> counts;
  for (std::int32_t k = 1; k <= runs; ++k) counts.push_back(entity_int(k));
  const std::int32_t reals = ENTHDR.real_count;
  begin_entity_output(1, entity_output_view());
  const bool interleaf_chain =
      device_output() && SYSMOD.device == DEVICE_INTERLEAF && ENTHDR.field_26_31 != FONT_SHORT_DASH;
  if (interleaf_chain) send_device_code(DEVICE_INTERLEAF, 0, 0, INTERLEAF_CHAIN_BEGIN);
  bool visible = false, first_piece = true;
  std::int32_t w = 1;  // the next real word of the runs' data
  float* b = CMDSTA.stroke_buffer;
  auto start_piece = [&] {
    ICNTL.dash_position = first_piece ? 0 : 2;
    first_piece = false;
    DSPSTA.pen_down = 0;
    DSPSTA.entity_visible = 0;
  };
  for (const std::int32_t k : counts) {
    if (k > 0) {
      // k segments through k + 1 points; a run beyond the stored reals ends
      // the string.
      if (w + 2 * (static_cast<std::int64_t>(k) + 1) > reals) break;
      for (std::int32_t s = 0; s < k; ++s) {
        start_piece();
        const std::int32_t q = w + 2 * s;
        b[0] = entity_real(q), b[1] = entity_real(q + 1), b[2] = z;
        b[3] = entity_real(q + 2), b[4] = entity_real(q + 3), b[5] = z;
        std::int32_t none = 0;
        draw_line_entity(none);
        visible = visible || DSPSTA.entity_visible != 0;
      }
      w += 2 * (k + 1);
    } else if (k < 0) {
      const std::int64_t arcs = -static_cast<std::int64_t>(k);
      if (w + 5 * arcs > reals) break;
      for (std::int64_t a = 0; a < arcs; ++a) {
        start_piece();
        float d[5];
        entity_reals(w, 5, d);
        w += 5;
        float start = d[0], end = d[1];
        if (!std::isfinite(start) || !std::isfinite(end) || std::fabs(end - start) > 1e6f) continue;
        while (end <= start) end += 360.0f;
        b[0] = start * CMDSTA.deg_to_rad, b[1] = end * CMDSTA.deg_to_rad;
        b[2] = d[2], b[3] = d[3], b[4] = z, b[5] = d[4];
        std::int32_t none = 0;
        draw_arc_entity(none);
        visible = visible || DSPSTA.entity_visible != 0;
      }
    }
  }
  if (interleaf_chain) send_device_code(DEVICE_INTERLEAF, 0, 0, INTERLEAF_CHAIN_END);
  DSPSTA.entity_visible = visible ? 1 : 0;
  ICNTL.dash_position = 0;
  const float ref[3] = {entity_real(1), entity_real(2), z};
  flush_entity_output(ref, id);
}

// ---- Arrays ----

ArrayElementList array_elements(std::int32_t count, std::int32_t first_number, std::int32_t mode,
                                const std::vector<std::int32_t>& list) {
  ArrayElementList out;
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int32_t number = k + first_number;
    if (!list.empty()) {
      const bool listed = std::find(list.begin(), list.end(), number) != list.end();
      if ((mode == 1 && listed) || (mode != 1 && !listed)) continue;
    }
    out.push_back(k);
  }
  return out;
}

namespace {

constexpr std::int32_t MAX_ARRAY_ELEMENTS = 1000000;
// Element positions and group members taken for one array, over all its
// levels: an array of arrays (or of groups) multiplies its counts, and a
// damaged one could otherwise keep the drawing walk busy for days.
constexpr std::int64_t MAX_ARRAY_STEPS = MAX_ARRAY_ELEMENTS;

// One level of an array: what the walk needs of the current array entity.
struct ArrayLevel {
  std::int32_t type = 0;
  std::int32_t view = 0;
  std::int32_t member = 0;
  std::int32_t count = 0;
  std::int32_t columns = 1;
  float reals[6] = {};
  ArrayElementList elements;
};

ArrayLevel read_array_level() {
  ArrayLevel l;
  l.type = ENTHDR.entity_type;
  l.view = ENTHDR.view;
  l.member = entity_int(0);
  entity_reals(0, 6, l.reals);
  const bool rect = l.type == TYPE_RECT_ARRAY;
  const std::int32_t g = rect ? 1 : 0;
  if (rect) {
    l.columns = std::max(entity_int(1), 0);
    const std::int64_t n = static_cast<std::int64_t>(l.columns) * std::max(entity_int(2), 0);
    l.count = static_cast<std::int32_t>(std::min<std::int64_t>(n, MAX_ARRAY_ELEMENTS));
  } else {
    l.count = std::clamp(entity_int(1), 0, MAX_ARRAY_ELEMENTS);
  }
  const std::int32_t stored = std::max(0, ENTHDR.int_count - (g + 4));
  const std::int32_t length = std::clamp(entity_int(g + 2) - 2, 0, stored);
  std::vector<std::int32_t> list;
  for (std::int32_t j = 0; j < length; ++j) list.push_back(entity_int(g + 4 + j));
  l.elements = array_elements(l.count, rect ? 0 : 1, entity_int(g + 3), list);
  return l;
}

// Position of element k (from 0) of a level, in the level's view.
void element_position(const ArrayLevel& l, std::int32_t k, float out[3]) {
  const float* w = l.reals;
  if (l.type == TYPE_RECT_ARRAY) {
    array_element_offset(k, l.columns, w[3], w[4], std::sin(w[5]), std::cos(w[5]), w, out);
  } else {
    circular_element_position(k + 1, w[4], w[5], w[3], w, out);
  }
}

// The array's own attributes, put back into ENTHDR over each member's.
struct ArrayLook {
  std::int32_t font, pen, colour, weight;
};

// The array walk's state for one drawing.
struct ArrayDraw {
  std::int32_t array_view = 0;
  ArrayLook look{};
  float last[3] = {0, 0, 0};
  std::int64_t steps_left = MAX_ARRAY_STEPS;

  // False once the array has taken all the steps it may.
  bool take_step() {
    if (steps_left <= 0) return false;
    --steps_left;
    return true;
  }

  void send(const float p[3], bool move) {
    if (move) DSPSTA.pen_down = 0;
    draw_to_point_clipped(p);
    std::copy(p, p + 3, last);
  }

  // The member `member` drawn with its first point at `position`.
  void draw_member(std::int32_t member, const float position[3]) {
    if (!is_live_entity(member)) return;
    eu04(member);
    ENTHDR.field_26_31 = look.font;
    ENTHDR.pen = look.pen;
    ENTHDR.colour = look.colour;
    ENTHDR.weight = look.weight;
    float m[12];
    gm14(ENTHDR.view, array_view, m);
    DSPSTA.pen_down = 0;
    auto moved = [&](const float v[3], const float base[3], float out[3]) {
      for (int i = 0; i < 3; ++i) out[i] = v[i] - base[i] + position[i];
    };
    switch (ENTHDR.entity_type) {
      case TYPE_POINT: {
        // The point is its own base: it lands on the element.
        const float at[3] = {position[0], position[1], position[2]};
        CMDSTA.marker_style = 2;
        if (!device_output() && ENTHDR.weight == 0) {
          send(at, true);
        } else {
          CMDSTA.marker_style = 1;
          const float h = CMDSTA.units_scale * 0.05f / display_scale();
          const float a1[3] = {at[0] - h, at[1], at[2]}, a2[3] = {at[0] + h, at[1], at[2]};
          const float b1[3] = {at[0], at[1] - h, at[2]}, b2[3] = {at[0], at[1] + h, at[2]};
          send(a1, true), send(a2, false), send(b1, true), send(b2, false);
          std::copy(at, at + 3, last);
        }
        break;
      }
      case TYPE_LINE: {
        CMDSTA.marker_style = 1;
        float s[3], e[3], ps[3], pe[3], a[3], b[3];
        entity_reals(LINE_START, 3, s);
        entity_reals(LINE_END, 3, e);
        gm15(s, m, ps);
        gm15(e, m, pe);
        moved(ps, ps, a);
        moved(pe, ps, b);
        send(a, true);
        send(b, false);
        break;
      }
      case TYPE_ARC: {
        CMDSTA.marker_style = 1;
        // The centre is the base: it lands on the element.
        float d[6];
        entity_reals(0, 6, d);
        float* b = CMDSTA.stroke_buffer;
        b[0] = d[0], b[1] = d[1], b[2] = position[0], b[3] = position[1], b[4] = position[2];
        b[5] = std::fabs(gm26f(d[5]));
        std::int32_t none = 0;
        draw_arc_entity(none);
        std::copy(position, position + 3, last);
        break;
      }
      default: break;  // members of other types draw nothing
    }
  }

  // The member, or each member of a group, at `position`.
  void draw_at(std::int32_t member, const float position[3]) {
    if (!is_live_entity(member)) return;
    eu04(member);
    if (ENTHDR.entity_type == TYPE_GROUP) {
      for (const std::int32_t m : current_member_ids()) {
        if (!take_step()) return;
        draw_member(m, position);
      }
    } else {
      draw_member(member, position);
    }
  }
};

}  // namespace

void draw_type12_13_entity(std::int32_t& id) {
  eu02(id);
  ArrayDraw draw;
  draw.look = {ENTHDR.field_26_31, ENTHDR.pen, ENTHDR.colour, ENTHDR.weight};
  draw.array_view = ENTHDR.view;
  begin_entity_output(1, entity_output_view());
  eu04(id);
  const ArrayLevel outer = read_array_level();
  ArrayLevel inner;
  bool nested = false;
  if (is_live_entity(outer.member)) {
    eu04(outer.member);
    if (ENTHDR.entity_type == TYPE_RECT_ARRAY || ENTHDR.entity_type == TYPE_CIRC_ARRAY) {
      inner = read_array_level();
      nested = true;
    }
  }
  for (const std::int32_t k : outer.elements) {
    if (!draw.take_step()) break;
    float position[3];
    element_position(outer, k, position);
    if (!nested) {
      draw.draw_at(outer.member, position);
      continue;
    }
    // The inner array is brought into the outer array's view and moved so
    // that its first element lands on this outer element.
    float m[12], first[3], first_here[3];
    gm14(inner.view, outer.view, m);
    element_position(inner, 0, first);
    gm15(first, m, first_here);
    for (const std::int32_t j : inner.elements) {
      if (!draw.take_step()) break;
      float p[3], q[3];
      element_position(inner, j, p);
      gm15(p, m, q);
      for (int i = 0; i < 3; ++i) q[i] = q[i] - first_here[i] + position[i];
      // A third level is not drawn.
      if (is_live_entity(inner.member)) {
        eu04(inner.member);
        if (ENTHDR.entity_type == TYPE_RECT_ARRAY || ENTHDR.entity_type == TYPE_CIRC_ARRAY) continue;
      }
      draw.draw_at(inner.member, q);
    }
  }
  eu02(id);
  CMDSTA.marker_style = 1;
  flush_entity_output(draw.last, id);
}
