// The DXF writers of the dimensions, labels and IGES drafting entities,
// exploded into plain records.
//
// Sections: record pieces; arrowheads at a dimension-line piece; linear and
// diameter dimensions; radius dimensions and labels; angular dimensions;
// ordinate dimensions; IGES drafting entities; running dimensions.
#include "exchange/dxf/writer/dxf_drafting.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/display/block_dspsta.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/turn_tests.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/writer/dxf_entities.h"
#include "exchange/dxf/writer/dxf_groups.h"

namespace {

Point2 operator+(Point2 a, Point2 b) { return {a[0] + b[0], a[1] + b[1]}; }
Point2 operator-(Point2 a, Point2 b) { return {a[0] - b[0], a[1] - b[1]}; }
Point2 operator*(float s, Point2 a) { return {s * a[0], s * a[1]}; }

float real(std::int32_t k) { return entity_real(k); }
Point2 point_at(std::int32_t k) { return {entity_real(k), entity_real(k + 1)}; }
bool bit(std::int32_t word, std::int32_t n) { return ((word >> n) & 1) != 0; }
std::int32_t arrow_kind_of(std::int32_t word) { return (word >> 10) & 15; }

Point2 unit(Point2 v) {
  float w[2] = {v[0], v[1]};
  gm13(w);
  return {w[0], w[1]};
}

Point2 along(Point2 p, float t, Point2 d) {
  float out[2];
  gm51(p.data(), t, d.data(), out);
  return {out[0], out[1]};
}

float distance(Point2 a, Point2 b) {
  float d = 0;
  gm07(a.data(), b.data(), d);
  return d;
}

float dot_radius(double factor) { return static_cast<float>(CMDSTA.arrow_size * factor); }

// The back corners taken with the arrow size times the dot factor.
std::array<Point2, 2> small_corners(Point2 tip, Point2 u, float s) {
  return arrowhead_corners(tip, u, s, dot_radius(DOT_FACTOR));
}

Point2 last_chain_point{0, 0};

// The text box widened by the leading and trailing widths.
std::array<float, 4> full_box(const TextLayout& t) {
  return {t.box[0] - t.prefix_width, t.box[1], t.box[2] + t.suffix_width, t.box[3]};
}

void box_lines(const std::array<float, 4>& b, float z) {
  drafting_line({b[0], b[1]}, {b[2], b[1]}, z);
  drafting_line({b[2], b[1]}, {b[2], b[3]}, z);
  drafting_line({b[2], b[3]}, {b[0], b[3]}, z);
  drafting_line({b[0], b[3]}, {b[0], b[1]}, z);
}

bool all_ones(float v) { return std::bit_cast<std::uint32_t>(v) == 0xFFFFFFFFu; }

bool no_stored_box(std::int32_t first) {
  return real(first) == 1.0f && real(first + 1) == 1.0f && real(first + 2) == -1.0f && real(first + 3) == -1.0f;
}

}  // namespace

// ---- Record pieces ----

void drafting_line(const Point2& a, const Point2& b, float z) {
  write_dxf_line_record({a[0], a[1], z}, {b[0], b[1], z}, false);
}

void drafting_solid(const Point2& p0, const Point2& p1, const Point2& p2, const Point2& p3, float z) {
  write_dxf_solid({p0[0], p0[1], p1[0], p1[1], p2[0], p2[1], p3[0], p3[1]}, z);
}

void drafting_circle(const Point2& c, float radius, float z, bool filled, float end_angle) {
  float* arc = &CMDSTA.evaluation[EVAL_PARAM];
  const float record[6] = {0.0f, end_angle, c[0], c[1], z, radius};
  std::copy(record, record + 6, arc);
  ENTHDR.field_26_31 = 0;
  ENTHDR.field_24_25 = filled ? 1 : 0;
  write_dxf_line_arc();
  ENTHDR.field_24_25 = 0;
}

void chain_point(const Point2& p, float z) {
  if (DSPSTA.chain_state != 0) {
    drafting_line(last_chain_point, p, z);
    DSPSTA.chain_state = 2;
  } else {
    DSPSTA.chain_state = 1;
  }
  last_chain_point = p;
}

void chain_break() { DSPSTA.chain_state = 0; }

void drafting_arc_arrowhead(const Point2& tip, const Point2& u, float s, float z) {
  const float t[2] = {tip[0], tip[1]}, d[2] = {u[0], u[1]};
  write_dxf_arc_arrowhead(t, d, s, z);
}

Point2 line_crossing(const Point2& a, const Point2& b, const Point2& c, const Point2& d, const Point2& otherwise) {
  const float segs[8] = {a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]};
  float p[2] = {otherwise[0], otherwise[1]}, t1 = 0, t2 = 0;
  std::int32_t code = 0;
  intersect_segments_2d(segs, p, code, t1, t2);
  return code == 0 ? otherwise : Point2{p[0], p[1]};
}

DraftingText drafting_text(std::int32_t count_word) {
  DraftingText t;
  for (std::int32_t k = count_word; k < ENTHDR.int_count; ++k) t.record.push_back(entity_int(k));
  if (t.record.empty()) t.record.push_back(0);
  t.chars = std::string(text_record_chars(t.record));
  return t;
}

TextLayout drafting_layout(float x, float y, float height, const float (&ratios)[3], const DraftingText& text,
                           std::int32_t font_word, float margin) {
  const float origin[3] = {x, y, height};
  return layout_text_string(origin, ratios, text.record, font_word, margin);
}

void report_dxf_export_problem(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// ---- Arrowheads at a dimension-line piece ----

namespace {

// How a writer's filled triangle is written: back corners first and only
// while the extents are not being gathered, or tip first in every pass.
enum class SolidForm { BACK_FIRST, TIP_FIRST };

// The piece D-T and the arrowhead at T (direction u, sign s) by the kind's
// row, starting and ending a run.
void arrow_run(std::int32_t kind, Point2 d, Point2 t, Point2 u, float s, float z, SolidForm form,
               bool offset_leader = false) {
  const Point2 tc = t;
  chain_break();
  if (offset_leader && kind == ARROW_ORDINATE_OFFSET) {
    drafting_line(d, along(t, CMDSTA.witness_gap, u), z);
    return;
  }
  if (kind == ARROW_SLASH) {
    const auto e = slash_tick_ends(t, u, s, CMDSTA.arrow_size);
    chain_point(d, z), chain_point(t, z);
    chain_break();
    chain_point(e[0], z), chain_point(e[1], z);
    chain_break();
    return;
  }
  const auto c = arrowhead_corners(t, u, s, CMDSTA.arrow_size);
  switch (kind) {
    case ARROW_OPEN_TRIANGLE:
      chain_point(d, z), chain_point(line_crossing(d, t, c[0], c[1], t), z);
      chain_break();
      chain_point(tc, z), chain_point(c[0], z), chain_point(c[1], z), chain_point(tc, z);
      break;
    case ARROW_WEDGE:
      chain_point(d, z), chain_point(t, z), chain_point(c[0], z);
      chain_break();
      chain_point(c[1], z), chain_point(tc, z);
      break;
    case ARROW_INTEGRAL:
      chain_point(d, z), chain_point(t, z);
      chain_break();
      drafting_arc_arrowhead(t, u, s, z);
      break;
    case ARROW_CIRCLE: {
      const auto small = small_corners(t, u, s);
      chain_point(d, z), chain_point(line_crossing(d, t, small[0], small[1], t), z);
      chain_break();
      drafting_circle(tc, dot_radius(DOT_FACTOR), z, false, 2.0f * CMDSTA.pi);
      break;
    }
    case ARROW_FILLED_CIRCLE:
      chain_point(d, z), chain_point(t, z);
      chain_break();
      drafting_circle(t, dot_radius(DOT_FACTOR), z, true, 2.0f * CMDSTA.pi);
      break;
    default:
      chain_point(d, z), chain_point(t, z), chain_point(c[0], z), chain_point(c[1], z), chain_point(tc, z);
      if (kind != ARROW_FILLED_TRIANGLE) break;
      if (form == SolidForm::TIP_FIRST)
        drafting_solid(t, c[0], c[1], c[1], z);
      else if (DSPSTA.extents_pass == 0)
        drafting_solid(c[0], c[1], tc, tc, z);
      break;
  }
  chain_break();
}

// The shift of a text box for its justification: the width less twice the
// gap for right-justified text, half of it for centred; a negative aspect
// runs the characters leftwards and swaps left and right.
float justification_shift(std::int32_t justification, float width, float aspect) {
  if (justification == 1) return width / 2.0f;
  const bool right = justification == 2;
  return (right != (aspect < 0.0f)) ? width : 0.0f;
}

}  // namespace

// ---- Linear and diameter dimensions ----

void write_dxf_linear_dimension() {
  const float z0 = entity_real(0), z1 = entity_real(1);
  // Invalid data is left out and reported; it is not marked, which would
  // hide it for good without a journal record.
  if (all_ones(z0) || all_ones(z1)) {
    report_dxf_export_problem(INVALID_DRAFTING_MESSAGE);
    return;
  }
  const bool diameter = ENTHDR.entity_type == TYPE_DIAMETER_DIMENSION;
  const std::int32_t nr = ENTHDR.real_count;
  const std::int32_t w0 = entity_int(0), w1 = entity_int(1), w2 = entity_int(2), w3 = entity_int(3);
  const float arrow = CMDSTA.arrow_size;
  const float z = real(diameter ? 9 : 15);
  const std::int32_t ratio_word = diameter ? 10 : 16;
  const float ratios[3] = {real(ratio_word), real(ratio_word + 1), real(ratio_word + 2)};
  const std::int32_t font_word = diameter ? w2 : w3;
  const DraftingText text = drafting_text(diameter ? 3 : 4);
  const float gap_word = real(diameter ? 14 : 20);
  const float g = gap_word != 0.0f ? gap_word : CMDSTA.text_dim_gap;
  const std::int32_t justification = (font_word >> 14) & 3;
  const float h = real(2);

  // The text box, moved for the justification.
  const bool laid = diameter ? (nr < 16 || no_stored_box(16)) : (nr <= 22 || no_stored_box(21));
  const float margin = diameter ? gap_word : (nr <= 16 ? CMDSTA.text_dim_gap : gap_word);
  TextLayout layout;
  if (laid) {
    layout = drafting_layout(z0, z1, h, ratios, text, font_word, margin);
  } else {
    const std::int32_t first = diameter ? 16 : 21;
    for (std::int32_t k = 0; k < 4; ++k) layout.box[k] = real(first + k);
  }
  std::array<float, 4> full = full_box(layout);
  const float shift = justification_shift(justification, (layout.box[2] - layout.box[0]) - 2.0f * g, ratios[1]);
  full[0] -= shift, full[2] -= shift;
  const float moved_x = z0 - shift;

  write_dxf_text({z0, z1, z}, h, text.chars, diameter ? 0.0f : real(19) * CMDSTA.rad_to_deg, justification, ratios[0],
                 font_word & 31);
  const bool stacked = diameter ? (bit(w2, 17) || bit(w2, 8)) : (bit(w2, 12) || bit(w3, 8));

  // Directions.
  const Point2 p1 = point_at(3), p2 = point_at(5);
  Point2 e1 = point_at(9), e2 = e1, d{0, 0};
  const std::int32_t kind = w0 & 7;
  if (diameter) {
    d = unit(p2 - p1);
  } else {
    d = {-e1[1], e1[0]};
    auto between = [&](std::int32_t axis, float ref) {
      const float diff = p1[axis] - ref;
      if (diff == 0.0f) return;
      const float s1 = diff > 0.0f ? 1.0f : -1.0f;
      if ((p1[axis] - p2[axis]) * s1 > 0.0f && (p2[axis] - ref) * s1 < 0.0f) e1[axis] = -s1, e2[axis] = s1;
    };
    if (kind == 1) between(1, (full[1] + full[3]) / 2.0f);
    if (kind == 2) {
      const float gv = real(20) > 0.0f ? real(20) : CMDSTA.text_dim_gap;
      float t = (full[0] + full[2]) / 2.0f;
      if (!bit(w3, 16)) {
        if (bit(w2, 1)) t = bit(w2, 9) ? full[2] + 3.0f * h - gv : full[0] - 3.0f * h + gv;
      } else {
        const float c = (w2 & 0xC00) != 0 ? 0.4f * h : 0.0f;
        const std::int32_t position = (w3 >> 17) & 3;
        // Position 3 has no reference of its own: the middle of the box.
        if (position == 0) t = full[0] - gv / 2.0f - c;
        if (position == 1) t = full[0] + (full[3] - full[1]) / 2.0f;
        if (position == 2) t = full[0] + (full[3] - full[1]) + gv + c;
      }
      between(0, t);
    }
    if (kind == 4) {
      Point2 q = point_at(13);
      if (!bit(w2, 1)) {
        q = {(full[0] + full[2]) / 2.0f - layout.prefix_width / 2.0f + layout.suffix_width / 2.0f,
             (full[1] + full[3]) / 2.0f};
        const float width = full[2] - full[0];
        if (justification == 1) q[0] -= width / 2.0f;
        if (justification == 2) q[0] -= width;
      }
      const Point2 n{-e1[1], e1[0]};
      const Point2 a = q + 100.0f * n, b = q - 100.0f * n;
      const float seg[4] = {a[0], a[1], b[0], b[1]};
      float foot[2];
      gm01a(seg, p1.data(), foot);
      e1 = unit(Point2{foot[0], foot[1]} - p1);
      gm01a(seg, p2.data(), foot);
      e2 = unit(Point2{foot[0], foot[1]} - p2);
    }
  }

  // The two ends.
  const std::int32_t control = w2 & 3;
  const bool b3 = nr >= 16 && bit(w0, 3), b6 = nr >= 16 && bit(w0, 6);
  const std::int32_t arrow_kind = arrow_kind_of(diameter ? (nr == 15 ? w0 : w2) : w3);
  Point2 tips[2] = {{0, 0}, {0, 0}}, leader_end{0, 0};
  for (std::int32_t i = 1; i <= 2; ++i) {
    chain_break();
    const Point2 pi = i == 1 ? p1 : p2;
    const float si = i == 1 ? 1.0f : -1.0f;
    float s = si, n = 0;
    Point2 t{0, 0}, dd = d;
    if (!diameter) {
      const Point2 ei = i == 1 ? e1 : e2;
      const float li = real(i == 1 ? 7 : 8);
      if (!bit(w1, i - 1))
        drafting_line(along(pi, CMDSTA.witness_gap, ei), along(pi, CMDSTA.witness_extension + li, ei), z);
      t = along(pi, li, ei);
      tips[i - 1] = t;
      n = real(i == 1 ? 11 : 12);
      if (control == 1) {
        s = -si;
        n = 2.0f * arrow;
      } else if (control >= 2) {
        if (control == 2) s = -si;
        if (kind == 1 || kind == 2) {
          Point2 v = point_at(13) - t;
          v[kind == 1 ? 1 : 0] = 0.0f;
          dd = unit(v);
          s = bit(w2, 8) != (i == 2) ? -1.0f : 1.0f;
        } else if (control == 3) {
          s = si;
          if (i == 1 && real(12) < real(11) && bit(w2, 8)) s = -1.0f;
          if (i == 2 && real(11) < real(12) && !bit(w2, 8)) s = -1.0f;
        }
      }
    } else {
      t = pi;
      n = real(i == 1 ? 7 : 8);
      if (b3 && !b6) {
        if (i == 2) continue;
        t = p2;
        n = real(7) - distance(p2, p1);
      }
      if (b3 && b6) {
        s = -si;
        n = 2.0f * arrow;
      }
    }
    const Point2 far = along(t, n * s, dd);
    if (diameter ? i == 1 : bit(w2, 8) == (i == 2)) leader_end = far;
    arrow_run(arrow_kind, far, t, dd, s, z, SolidForm::BACK_FIRST);
  }

  // The middle line, the shoulder or the leader.
  if (!diameter && bit(w3, 16) && ((w3 >> 17) & 3) != 1 && control == 1) {
    drafting_line(tips[0], tips[1], z);
  } else if (diameter && nr >= 16 && !b6) {
    const float l = real(13);
    drafting_line(leader_end, {leader_end[0] + (bit(w0, 0) ? -l : l), leader_end[1]}, z);
  } else if (!diameter && control >= 2) {
    drafting_line(point_at(13), leader_end, z);
  }

  // The box or the bar.
  if (diameter && nr == 15) return;
  if (stacked) {
    const TextLayout again = drafting_layout(moved_x, z1, h, ratios, text, font_word, gap_word);
    const float* b = again.box;
    const float a = real(19);
    const bool level = diameter || nr < 16 || a == 0.0f || (!bit(w3, 16) && w0 != 3);
    if (level) {
      const float ym = (b[1] + b[3]) / 2.0f;
      drafting_line({b[0] + g, ym}, {b[2] - g, ym}, z);
    } else {
      const float w = (b[2] - b[0]) - 2.0f * g;
      const Point2 dir{std::cos(a), std::sin(a)};
      Point2 start{b[0] + 1.5f * g, z1};
      if (justification == 1) {
        const float h2 = w / 2.0f;
        start = {b[0] + 1.5f * g + h2 - h2 * dir[0], z1 - h2 * dir[1]};
      }
      if (justification == 2) start = Point2{b[2] - 0.5f * g, z1} - w * dir;
      drafting_line(start, start + w * dir, z);
    }
  } else if (bit(diameter ? w0 : w3, 19)) {
    box_lines(full, z);
  }
  ENTHDR.field_26_31 = 0;
}

// ---- Radius dimensions and labels ----

void write_dxf_radius_dimension() {
  const bool label = ENTHDR.entity_type == TYPE_LABEL;
  const std::int32_t nr = ENTHDR.real_count;
  const std::int32_t w0 = entity_int(0), w1 = entity_int(1);
  const bool short_label = label && nr == 9;
  const float z = real(label ? (short_label ? 8 : 9) : 10);
  Point2 l0 = label && !short_label ? point_at(7) : point_at(6);
  Point2 l1 = label && !short_label ? point_at(5) : Point2{real(5), real(7)};
  Point2 p = point_at(3);
  const Point2 tc = p, centre = point_at(8), origin = point_at(0);
  const float h = real(2);
  const DraftingText text = drafting_text(2);
  // A short label stores no text words: the modal ones stand for them.
  const float ratios[3] = {short_label ? CMDSTA.char_ratios[0] : real(11),
                           short_label ? CMDSTA.char_ratios[1] : real(12),
                           short_label ? CMDSTA.char_ratios[2] : real(13)};
  const std::int32_t justification = (w1 >> 14) & 3;
  const float gap_word = real(14);

  bool inside = false;
  TextLayout layout;
  float g = 0, w = 0;
  if (!label) {
    inside = distance(origin, centre) < distance(p, centre);
    if (nr <= 16) {
      layout = drafting_layout(origin[0], origin[1], h, ratios, text, w1, gap_word);
    } else {
      for (std::int32_t k = 0; k < 4; ++k) layout.box[k] = real(16 + k);
    }
    g = gap_word > 0.0f ? gap_word : CMDSTA.text_dim_gap;
    w = (layout.box[2] - layout.box[0]) - 2.0f * g;
    const float x0 = origin[0] - static_cast<float>(justification) * w / 2.0f;
    if (!bit(w0, 0) ? real(6) < x0 : x0 + w < real(6)) inside = false;
  }

  write_dxf_text({origin[0], origin[1], z}, h, text.chars, label && !short_label ? real(10) * CMDSTA.rad_to_deg : 0.0f,
                 label ? 0 : justification, ratios[0], w1 & 31);

  Point2 u{0, 0};
  chain_break();
  if (!inside) {
    u = l1 - p;
    if (u == Point2{0, 0}) u = l0 - p;
    if (u == Point2{0, 0}) u = origin - p;
    u = unit(u);
  } else {
    u = unit(p - centre);
    const float r1 = distance(l0, centre) - real(5);
    const float r2 = r1 + 2.0f * real(5);
    const Point2 g1 = along(centre, r1, u), g2 = along(centre, r2, u);
    const bool first_near = distance(g1, centre) <= distance(g2, centre);
    drafting_line(centre, first_near ? g1 : g2, z);
    l1 = first_near ? g2 : g1;
  }
  float s = 1.0f;
  if (!bit(w0, 1)) s = distance(l1, centre) < distance(l1, p) ? 1.0f : -1.0f;
  if (inside) s = -1.0f;

  const std::int32_t kind = arrow_kind_of(w1);
  std::array<Point2, 2> c =
      kind == ARROW_SLASH ? slash_tick_ends(p, u, s, CMDSTA.arrow_size) : arrowhead_corners(p, u, s, CMDSTA.arrow_size);
  Point2 ts = p, x = p;
  if (kind == ARROW_OPEN_TRIANGLE) {
    p = line_crossing(l1, p, c[0], c[1], p);
    x = p;
  } else if (kind == ARROW_CIRCLE) {
    const auto small = small_corners(p, u, s);
    x = line_crossing(l1, p, small[0], small[1], p);
    const auto plus = small_corners(p, u, 1.0f);
    p = line_crossing(l1, p, plus[0], plus[1], p);
  }
  // The run: L0 (left out with the text inside), L1, then the kind's points.
  if (!inside) chain_point(l0, z);
  chain_point(l1, z);
  switch (kind) {
    case ARROW_OPEN_TRIANGLE:
      if (s >= 0.0f) {
        chain_point(p, z);
        chain_break();
      }
      chain_point(ts, z), chain_point(c[0], z), chain_point(c[1], z), chain_point(tc, z);
      break;
    case ARROW_WEDGE:
      chain_point(p, z), chain_point(c[0], z);
      chain_break();
      chain_point(c[1], z), chain_point(tc, z);
      break;
    case ARROW_SLASH:
      chain_point(p, z);
      chain_break();
      chain_point(c[0], z), chain_point(c[1], z), chain_point(tc, z);
      break;
    case ARROW_INTEGRAL:
      chain_point(p, z);
      chain_break();
      drafting_arc_arrowhead(p, u, s, z);
      break;
    case ARROW_CIRCLE:
    case ARROW_FILLED_CIRCLE:
      chain_point(p, z);
      chain_break();
      drafting_circle(kind == ARROW_CIRCLE ? ts : p, dot_radius(DOT_FACTOR), z, kind == ARROW_FILLED_CIRCLE,
                      2.0f * CMDSTA.pi);
      break;
    default:
      chain_point(p, z), chain_point(c[0], z), chain_point(c[1], z), chain_point(tc, z);
      if (kind == ARROW_FILLED_TRIANGLE && DSPSTA.extents_pass == 0) {
        drafting_solid(p, c[0], c[1], c[1], z);
        chain_break();
      }
      break;
  }
  // On to the centre from the back of the arrowhead or the run's end.
  if (s < 0.0f && !inside) {
    if (kind == ARROW_OPEN_TRIANGLE || kind == ARROW_FILLED_TRIANGLE || kind == ARROW_CIRCLE ||
        kind == ARROW_FILLED_CIRCLE) {
      DSPSTA.chain_state = 2;
      last_chain_point = x;
    }
    if (DSPSTA.chain_state > 0) chain_point(centre, z);
  }
  if (label) return;
  if (bit(w0, 12)) {
    const float o = CMDSTA.witness_gap;
    drafting_line({centre[0], centre[1] - o}, {centre[0], centre[1] + o}, z);
    drafting_line({centre[0] - o, centre[1]}, {centre[0] + o, centre[1]}, z);
  }
  const bool stacked = bit(w0, 13) || bit(w1, 8);
  if (!bit(w1, 19) && !stacked) return;
  std::array<float, 4> box = full_box(layout);
  TextLayout main = layout;
  if (stacked) main = drafting_layout(origin[0], origin[1], h, ratios, text, w1, gap_word);
  const float wm = (main.box[2] - main.box[0]) - 2.0f * g;
  const float shift = justification == 1 ? wm / 2.0f : justification == 2 ? wm : 0.0f;
  ENTHDR.field_26_31 = 0;
  if (!stacked) {
    box[0] -= shift, box[2] -= shift;
    box_lines(box, z);
  } else {
    const float gb = gap_word != 0.0f ? gap_word : CMDSTA.text_dim_gap;
    const float ym = (main.box[1] + main.box[3]) / 2.0f;
    drafting_line({main.box[0] - shift + gb, ym}, {main.box[2] - shift - gb, ym}, z);
  }
}

// ---- Angular dimensions ----

namespace {

// POLYLINE pieces of the dimension arc.
void write_arc_piece(Point2 centre, float radius, float a1, float a2, float z) {
  const float step = std::sqrt(0.008f * CMDSTA.units_scale / radius);
  const float count = std::trunc(std::fabs(a2 - a1) / step + 2.0f);
  // A zero radius or an absurd count has no arc to approximate.
  if (!std::isfinite(count) || !(radius > 0.0f)) return;
  const std::int32_t n = CMDSTA.segment_factor * static_cast<std::int32_t>(std::min(count, 100000.0f));
  if (n < 1) return;
  set_dxf_layer_name();
  begin_dxf_record("POLYLINE");
  write_dxf_colour_group();
  dxf_output().group(100, "AcDb2dPolyline");
  dxf_output().group(66, "1");
  write_dxf_real_group(10, 0.0f);
  write_dxf_real_group(20, 0.0f);
  write_dxf_real_group(30, dxf_placed_object_elevation(z));
  dxf_output().group(70, "2");
  if (ENTHDR.weight > 0) {
    const float width = dxf_polyline_width(ENTHDR.weight, SYSMOD.decimal_weights);
    write_dxf_real_group(40, width);
    write_dxf_real_group(41, width);
  }
  write_dxf_extrusion_groups();
  for (std::int32_t k = 0; k <= n; ++k) {
    const float a = a1 + static_cast<float>(k) * (a2 - a1) / static_cast<float>(n);
    begin_dxf_record("VERTEX");
    write_dxf_colour_group();
    dxf_output().group(100, "AcDbVertex");
    dxf_output().group(100, "AcDb2dVertex");
    float o[3];
    dxf_placed_object_point({centre[0] + radius * std::cos(a), centre[1] + radius * std::sin(a), z}, o);
    write_dxf_real_group(10, o[0]);
    write_dxf_real_group(20, o[1]);
    dxf_output().group(42, "0");
    dxf_output().group(70, "1");
  }
  begin_dxf_record("SEQEND");
  write_dxf_colour_group();
}

}  // namespace

void write_dxf_angular_dimension() {
  const float z = real(20);
  const std::int32_t w0 = entity_int(0), w1 = entity_int(1), w2 = entity_int(2);
  const DraftingText text = drafting_text(3);
  write_dxf_text({real(0), real(1), z}, real(2), text.chars, 0.0f, 0, real(21), w2 & 31);

  const float arrow = CMDSTA.arrow_size;
  const float radius = real(11);
  const Point2 vertex = point_at(3);
  const std::int32_t placement = (w1 & 3) + 1;
  const bool arrows_inside = placement == 1 || placement == 4;
  const std::int32_t kind = arrow_kind_of(w2);
  const float start = real(18), end = real(19);
  // A zero radius leaves the arrow angles undefined: the arrowheads are left
  // out and the arc with them.
  const bool has_arc = radius > 0.0f;
  const float a = has_arc ? 2.0f * std::asin(std::min(arrow / 2.0f, 0.75f * radius) / radius) : 0.0f;
  const float tail = has_arc ? 3.0f * CMDSTA.text_dim_gap / radius : 0.0f;
  const float shorten = has_arc && kind == ARROW_OPEN_TRIANGLE ? std::atan(arrow / radius) : 0.0f;

  for (std::int32_t leg = 0; leg < 2; ++leg) {
    const Point2 u = point_at(leg == 0 ? 7 : 9), b = point_at(leg == 0 ? 14 : 16);
    const float l = real(leg == 0 ? 5 : 6);
    if (!bit(w0, leg)) drafting_line(along(b, CMDSTA.witness_gap, u), along(b, l + CMDSTA.witness_extension, u), z);
    chain_break();
    if (!has_arc) continue;
    const Point2 t = along(vertex, radius, u);
    const float angle = leg == 0 ? (arrows_inside ? start + a : start - a) : (arrows_inside ? end - a : end + a);
    const Point2 p{vertex[0] + radius * std::cos(angle), vertex[1] + radius * std::sin(angle)};
    const Point2 dir = unit(leg == 0 ? t - p : p - t);
    const float s = leg == 0 ? -1.0f : 1.0f;
    if (kind == ARROW_SLASH) {
      const auto e = slash_tick_ends(t, dir, s, arrow);
      chain_point(t, z), chain_point(e[0], z), chain_point(e[1], z), chain_point(t, z);
    } else if (kind == ARROW_INTEGRAL) {
      drafting_arc_arrowhead(t, dir, s, z);
    } else if (kind == ARROW_CIRCLE || kind == ARROW_FILLED_CIRCLE) {
      drafting_circle(t, dot_radius(DOT_FACTOR), z, kind == ARROW_FILLED_CIRCLE, 2.0f * CMDSTA.pi);
    } else {
      const auto c = arrowhead_corners(t, dir, s, arrow);
      chain_point(t, z), chain_point(c[0], z);
      if (kind == ARROW_WEDGE) chain_break();
      chain_point(c[1], z), chain_point(t, z);
      if (kind == ARROW_FILLED_TRIANGLE && DSPSTA.extents_pass == 0) drafting_solid(c[0], c[1], t, t, z);
    }
    chain_break();
  }

  // Where the text lies, seen from the vertex.
  const float m = (real(12) + real(13)) / 2.0f;
  const float mid[4] = {0, 0, std::cos(m), std::sin(m)};
  const float leg0[4] = {0, 0, real(7), real(8)}, leg1[4] = {0, 0, real(9), real(10)};
  float sum[2];
  gm12(&leg0[2], &leg1[2], sum);
  const float back[4] = {0, 0, -sum[0], -sum[1]};
  float p = 0, q = 0, r = 0;
  gm24(mid, leg0, p);
  gm24(mid, leg1, q);
  gm24(mid, back, r);
  std::int32_t where = 1;
  if (r <= 0.0f && p > 0.0f) where = 2;
  if (p <= 0.0f && q > 0.0f) where = 3;

  if (has_arc) {
    const float g1 = real(12), g2 = real(13);
    constexpr float TURN = 6.283185f;
    const bool shortened = kind == ARROW_OPEN_TRIANGLE && arrows_inside;
    const float s1 = shortened ? start + shorten : start, e1 = shortened ? end - shorten : end;
    struct Piece {
      float a1, a2;
      bool from_tail, tail_end;
    };
    std::vector<Piece> pieces;
    if (arrows_inside) {
      if (where != 2) pieces.push_back({s1, g1, false, false});
      if (where != 1) pieces.push_back({g2, e1, false, false});
    } else {
      pieces.push_back(where == 2 ? Piece{g2, start, false, false} : Piece{start - tail, start, true, false});
      pieces.push_back(where == 1 ? Piece{end, g1, false, false} : Piece{end, end + tail, false, true});
    }
    for (Piece piece : pieces) {
      if (piece.from_tail) {
        if (piece.a1 < 0.0f) piece.a1 += TURN, piece.a2 += TURN;
      } else if (!piece.tail_end && piece.a2 < piece.a1) {
        piece.a2 += TURN;
      }
      write_arc_piece(vertex, radius, piece.a1, piece.a2, z);
    }
  }

  if (!bit(w2, 19)) return;
  std::array<float, 4> box{};
  if (ENTHDR.real_count > 34) {
    for (std::int32_t k = 0; k < 4; ++k) box[static_cast<std::size_t>(k)] = real(33 + k);
  } else {
    const float ratios[3] = {real(21), real(22), real(23)};
    const TextLayout t = drafting_layout(real(0), real(1), real(2), ratios, text, w2, real(24));
    box = {t.box[0], t.box[1], t.box[2], t.box[3]};
  }
  ENTHDR.field_26_31 = 0;
  box_lines(box, z);
}

// ---- Ordinate dimensions ----

void write_dxf_ordinate_dimension() {
  const float z = real(11);
  const std::int32_t w0 = entity_int(0), w3 = entity_int(3);
  const bool vertical = (w0 & 3) == 1;
  const DraftingText text = drafting_text(4);
  const Point2 origin = point_at(0);
  const float h = real(2);
  write_dxf_text({origin[0], origin[1], z}, h, text.chars, vertical ? 90.0f : 0.0f, 0, real(12), w3 & 31);

  const Point2 t = point_at(5), d = point_at(7);
  arrow_run(arrow_kind_of(w3), d, t, unit(d - t), 1.0f, z, SolidForm::TIP_FIRST, true);

  const bool stacked = bit(w0, 12) || bit(w3, 8);
  if (!bit(w3, 19) && !stacked) return;
  chain_break();
  std::array<float, 4> box{};
  float lead = 0;
  if (!stacked && ENTHDR.real_count >= 21 && !no_stored_box(16)) {
    for (std::int32_t k = 0; k < 4; ++k) box[static_cast<std::size_t>(k)] = real(16 + k);
  } else {
    const float ratios[3] = {real(12), real(13), real(14)};
    const TextLayout laid = drafting_layout(origin[0], origin[1], h, ratios, text, w3, real(15));
    box = {laid.box[0], laid.box[1], laid.box[2], laid.box[3]};
    lead = laid.prefix_width;
  }
  if (!stacked) {
    if (vertical) {
      const float w = box[2] - box[0], height = box[3] - box[1];
      const float g = real(15) > 0.0f ? real(15) : CMDSTA.text_dim_gap;
      box[0] = origin[0] - h - g;
      box[1] = origin[1] - g;
      box[2] = box[0] + height;
      box[3] = box[1] + w;
    }
    box_lines(box, z);
    return;
  }
  const float g = real(15) != 0.0f ? real(15) : CMDSTA.text_dim_gap;
  if (vertical) {
    const float y = origin[1] + lead;
    drafting_line({real(5), y}, {real(5), y + (box[2] - box[0]) - 2.0f * g}, z);
  } else {
    const float ym = (box[1] + box[3]) / 2.0f;
    drafting_line({box[0] + g, ym}, {box[2] - g, ym}, z);
  }
}

// ---- IGES drafting entities ----

void write_dxf_iges_drafting() {
  const float z = real(8);
  const std::int32_t w1 = entity_int(1);
  const DraftingText text = drafting_text(2);
  write_dxf_text({real(0), real(1), z}, real(2), text.chars, 0.0f, 0, 1.1f, w1 & 31);
  const Point2 p = point_at(3), q = point_at(5);
  const float r = real(7);
  // A tip on the centre has no leader direction: only the text and circle.
  if (p != q) {
    const Point2 u = unit(p - q);
    arrow_run(arrow_kind_of(w1), along(q, r, u), p, u, -1.0f, z, SolidForm::TIP_FIRST);
  }
  drafting_circle(q, r, z, false, 6.283184f);
}

// ---- Running dimensions ----

void write_dxf_running_dimension() {
  const float z = real(13);
  const std::int32_t w0 = entity_int(0), w3 = entity_int(3);
  const DraftingText text = drafting_text(4);
  write_dxf_text({real(0), real(1), z}, real(2), text.chars, (w0 & 3) == 1 ? 0.0f : 90.0f, 0, real(14), w3 & 31);
  const Point2 p1 = point_at(5), p2 = point_at(7), d = point_at(9);
  const Point2 e = unit(p2 - p1);
  drafting_line(along(p2, CMDSTA.witness_extension, e), along(p1, CMDSTA.witness_gap, e), z);
  // A tip on the far end has no direction for its arrowhead.
  if (d != p2) arrow_run(arrow_kind_of(w3), d, p2, unit(d - p2), 1.0f, z, SolidForm::TIP_FIRST);
}
