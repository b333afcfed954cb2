// The angular dimension builder (link 93, kind 5), its recreation twin, the
// re-layout after a text move and the gap the text cuts from the dimension
// arc.
//
// Sections: value text; gap and code; the shared build; the layout; the
// entries.
#include "engine/drafting/angular_dimension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/number_text.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/vector_math.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;
constexpr std::int32_t SUPPLIED_TEXT = static_cast<std::int32_t>(0x80000000u);
// The command that reads dimensions from a drawing exchange file: its legs
// are never clipped to the screen.
constexpr std::int32_t LINK_DXF_TRANSLATOR = 112;

std::string counted(const char* record, std::size_t size) {
  std::int32_t n = 0;
  std::memcpy(&n, record, sizeof n);
  n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(size - sizeof n));
  return std::string(record + sizeof n, static_cast<std::size_t>(n));
}

std::string degrees_minutes_seconds(float v) {
  char record[64] = {};
  flasc3(v, record);
  return counted(record, sizeof record);
}

}  // namespace

// ---- Value text ----

AngularValueText angular_value_text(float v, std::int32_t format) {
  AngularValueText out;
  out.format = format;
  const bool dms = SYSMOD.angle_units == 1;
  const std::int32_t units = CMDSTA.dim_units;
  std::string& t = out.text;
  if (units == 2 && SYSMOD.list_kind == 0) {
    t = dimension_fraction_text(v);
    if (dimension_tolerance_set()) {
      if (!dms) t += DEGREE_MARK;
      t += '~';
      const float up = std::fabs(SYSMOD.tol_upper), lo = std::fabs(SYSMOD.tol_lower);
      t += dimension_fraction_text(up >= lo ? up : lo);
      out.flags |= 0x800;
    }
  } else {
    if (SYSMOD.dim_ref_mode == 3) t += '(';
    const std::int32_t p = std::clamp(CMDSTA.dim_decimals, 0, 6);
    if (dms) {
      t += degrees_minutes_seconds(v);
      out.format |= 1 << 20;
    } else {
      t += dimension_decimal_text(v, p);
      out.format |= p << 25;
    }
    if (dimension_tolerance_set()) {
      if (!dms) t += DEGREE_MARK;
      t += dimension_tolerance_text(p);
      out.flags |= 0x800;
    }
  }
  if (!dms) t += DEGREE_MARK;
  if (units != 2) t += dimension_reference_end(SYSMOD.dim_ref_mode);
  return out;
}

// ---- Gap and code ----

TextGapAngles angular_dim_text_gap(const float v[2], const float box[4], const float t[2]) {
  const float phi0 = at2pi(t[1] - v[1], t[0] - v[0]);
  const float R = std::hypot(t[0] - v[0], t[1] - v[1]);
  float s[2] = {0, 0};
  int found = 0;
  auto take = [&](float x, float y) {
    if (found < 2) s[found] = at2pi(y - v[1], x - v[0]);
    ++found;
  };
  // The edge of the box at `at` on axis `across` (0: an upright edge at x,
  // 1: a level edge at y), crossed within its ends.
  auto edge = [&](std::size_t across, float at) {
    const std::size_t along = 1 - across;
    const float d = at - v[across];
    if (!(std::fabs(d) < R)) return;
    const float h = std::sqrt(R * R - d * d);
    for (const float u : {v[along] + h, v[along] - h}) {
      if (!(box[along] <= u && u <= box[along + 2])) continue;
      if (across == 0)
        take(at, u);
      else
        take(u, at);
    }
  };
  edge(0, box[0]);
  edge(1, box[3]);
  if (found < 2) edge(0, box[2]);
  if (found < 2) edge(1, box[1]);
  // No crossing at all: no gap.
  if (found == 0 || !(R > 0.0f)) return {};
  if (found < 2) s[1] = s[0];
  float phi = phi0;
  if (std::fabs(s[1] - s[0]) > PI) {
    for (float* a : {&s[0], &s[1], &phi})
      if (*a < PI) *a += TWO_PI;
  }
  if (s[0] > s[1]) std::swap(s[0], s[1]);
  return {phi - s[0], s[1] - phi};
}

std::int32_t angular_text_arrow_code(std::int32_t code, bool text_inside) {
  code &= 3;
  if (text_inside) {
    if (code == 3) return 0;
    if (code == 2) return 1;
  } else {
    if (code == 0) return 3;
    if (code == 1) return 2;
  }
  return code;
}

namespace {

// The text lies between the legs' directions b1 and b2 (counter-clockwise
// from b1) when seen at k from the vertex.
bool between_legs(float b1, float b2, float k, bool raise_k) {
  if (b1 > b2) {
    b2 += TWO_PI;
    // A direction below the first leg's is reached only after a turn.
    if (raise_k && k < b1) k += TWO_PI;
  }
  if (b2 == 0.0f) b2 = TWO_PI;
  return b1 <= k && k <= b2;
}

struct Point {
  float x = 0, y = 0;
};

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point unit(float dx, float dy) {
  const float n = std::hypot(dx, dy);
  if (!(n > 0.0f) || !std::isfinite(n)) return {0, 0};
  return {dx / n, dy / n};
}

TextLayout lay_out(float x, float y, float h, std::string_view text, std::int32_t format) {
  const float origin[3] = {x, y, h};
  const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  return layout_text_chars(origin, ratios, text, format, 0.0f);
}

// The radius through the text box centre, the automatic placement on the
// bisector and the gap angles: real words 0-1 (moved), 11, 12, 13. `box` is
// the working box at the text origin.
void place_arc(std::vector<float>& r, float box[4]) {
  const Point V{r[3], r[4]};
  Point T{(box[0] + box[2]) / 2.0f, (box[1] + box[3]) / 2.0f};
  float R = distance(V, T);
  r[11] = R;
  const float a1 = r[18], a2 = r[19];
  if (CMDSTA.text_origin_mode == ORIGIN_AUTOMATIC) {
    float k = at2pi(T.y - V.y, T.x - V.x);
    if (k <= a1) k += TWO_PI;
    if (a1 < k && k < a2) {
      const float m = (a1 + a2) / 2.0f;
      const Point moved{V.x + R * std::cos(m), V.y + R * std::sin(m)};
      const float dx = moved.x - T.x, dy = moved.y - T.y;
      r[0] += dx, r[1] += dy;
      box[0] += dx, box[2] += dx, box[1] += dy, box[3] += dy;
      T = moved;
    }
  }
  float phi = at2pi(T.y - V.y, T.x - V.x);
  if (a2 - phi - TWO_PI >= 0.0f) phi += TWO_PI;
  const float v[2] = {V.x, V.y}, t[2] = {T.x, T.y};
  const TextGapAngles gap = angular_dim_text_gap(v, box, t);
  r[12] = phi - gap.before;
  r[13] = phi + gap.after;
}

// ---- The shared build ----

enum class Source { PICKS, STORED };

void build(Source source) {
  std::vector<float> r(ANGULAR_REAL_WORDS, 0.0f);
  r[21] = CMDSTA.char_ratios[0], r[22] = CMDSTA.char_ratios[1], r[23] = CMDSTA.char_ratios[2];
  r[24] = CMDSTA.text_dim_gap;
  r[25] = CMDSTA.arrow_size;
  // 1. The format word.
  const std::int32_t font = CMDSTA.text_font;
  std::int32_t format = source == Source::STORED ? font : (font & 0x2FF) | (((font >> 8) & 1) << 23);
  format |= (SYSMOD.arrow_type & 15) * 1024;
  if (SYSMOD.dim_ref_mode == 1) format |= 0x80000;

  // 2. The legs in the work view.
  const std::int32_t id1 = CONWRK.picked[0], id2 = CONWRK.picked[1];
  r[29] = static_cast<float>(id1), r[30] = static_cast<float>(id2);
  float legs[2][4] = {};
  if (source == Source::PICKS) {
    float ends[6] = {};
    if (is_live_entity(id1)) gm05ca(id1, ends);
    r[20] = ends[2];
    legs[0][0] = ends[0], legs[0][1] = ends[1], legs[0][2] = ends[3], legs[0][3] = ends[4];
    if (is_live_entity(id2)) gm05aa(id2, legs[1]);
    // 3. The indicated position on the first leg's plane.
    const std::int32_t mode = CMDSTA.text_origin_mode;
    if (CMDSTA.work_depth != r[20] && (mode == ORIGIN_CROSSHAIR || mode == ORIGIN_AUTOMATIC)) {
      const float depth = CMDSTA.work_depth;
      CMDSTA.work_depth = r[20];
      map17(CONWRK.text_cursor, CONREAL.real_params);
      CMDSTA.work_depth = depth;
    }
  } else {
    std::copy(CONREAL.real_params + 100, CONREAL.real_params + 104, legs[0]);
    std::copy(CONREAL.real_params + 104, CONREAL.real_params + 108, legs[1]);
    r[20] = CONREAL.real_params[120];
    r[31] = CONREAL.real_params[131], r[32] = CONREAL.real_params[132];
  }
  float unclipped[2][4];
  std::copy(&legs[0][0], &legs[0][0] + 8, &unclipped[0][0]);

  // 4.-5. The picked ends (clipped to the screen while the work view is
  // drawn) and their parameters.
  Point picked[2], other[2];
  if (source == Source::PICKS) {
    if (CMDSTA.link != LINK_DXF_TRANSLATOR && VIEWST.current_view == VIEWST.work_view) {
      clip_segment_to_graphics_area(legs[0]);
      clip_segment_to_graphics_area(legs[1]);
    }
    const std::int32_t view = VIEWST.current_view;
    for (int k = 0; k < 2; ++k) {
      float p[2] = {CONREAL.real_params[6 + 2 * k], CONREAL.real_params[7 + 2 * k]};
      std::int32_t which = 0;
      gm07a(p, legs[k], 2, which);
      picked[k] = {p[0], p[1]};
      const float* o = which == 0 ? legs[k] + 2 : legs[k];
      other[k] = {o[0], o[1]};
      const std::int32_t id = k == 0 ? id1 : id2;
      float t = 0.0f;
      std::int32_t flag = 0;
      if (is_live_entity(id)) {
        const std::int32_t request[2] = {-2, id};
        VIEWST.current_view = VIEWST.work_view;
        evcxt(request, p, t, flag);
        VIEWST.current_view = view;
      }
      r[31 + k] = t;
    }
  } else {
    // The stored parameter of a line is 0 at its first end and 1 at its
    // second: the picked end is the one nearer that parameter.
    for (int k = 0; k < 2; ++k) {
      const bool second = r[31 + k] >= 0.5f;
      const float* p = second ? legs[k] + 2 : legs[k];
      const float* o = second ? legs[k] : legs[k] + 2;
      picked[k] = {p[0], p[1]};
      other[k] = {o[0], o[1]};
    }
  }

  // 6. The leg angles.
  const float d1x = picked[0].x - other[0].x, d1y = picked[0].y - other[0].y;
  const float d2x = picked[1].x - other[1].x, d2y = picked[1].y - other[1].y;
  const float a1 = at2pi(d1y, d1x);
  float a2 = at2pi(d2y, d2x);
  if (a1 > a2) a2 += TWO_PI;

  // 7. The value text.
  std::string text;
  std::int32_t flags = CONWRK.dim_flags & 3;
  if (supplied_dimension_count() > 0) {
    format |= SUPPLIED_TEXT;
    text = supplied_dimension_text(std::size(CONWRK.int_params));
  } else {
    const float v = CMDSTA.rad_to_deg * a2 - CMDSTA.rad_to_deg * a1;
    r[26] = v;
    if (SYSMOD.angle_units == 1 || !(CMDSTA.dim_units == 2 && SYSMOD.list_kind == 0))
      r[27] = SYSMOD.tol_upper, r[28] = SYSMOD.tol_lower;
    const AngularValueText value = angular_value_text(v, format);
    text = value.text;
    flags |= value.flags;
    format = value.format;
  }
  const std::size_t room = 4 * (std::size(CONWRK.int_params) - ANGULAR_INT_WORDS_BEFORE_TEXT);
  if (text.size() > room) text.resize(room);

  // 8. The origin, vertex and angles.
  const float h = CMDSTA.char_size;
  r[2] = h;
  r[0] = CONREAL.real_params[0], r[1] = CONREAL.real_params[1];
  r[3] = CONREAL.real_params[4], r[4] = CONREAL.real_params[5];
  r[18] = a1, r[19] = a2;

  // 9.-12. The text box, the arc's radius and its gap.
  const TextLayout t = lay_out(r[0], r[1], h, text, format);
  float box[4] = {t.box[0] - t.prefix_width, t.box[1], t.box[2] + t.suffix_width, t.box[3]};
  std::copy(box, box + 4, r.begin() + 33);
  place_arc(r, box);

  // 13. The leg directions and the arc's ends on the legs.
  const Point u1 = unit(d1x, d1y), u2 = unit(d2x, d2y);
  r[7] = u1.x, r[8] = u1.y, r[9] = u2.x, r[10] = u2.y;
  const Point V{r[3], r[4]};
  const float R = r[11];
  const Point P[2] = {{V.x + R * u1.x, V.y + R * u1.y}, {V.x + R * u2.x, V.y + R * u2.y}};

  // 14. The witness lines: from the vertex when the arc meets the leg within
  // it, else from the leg's end nearer the meeting point.
  std::int32_t witness = CONWRK.dim_witness & 3;
  for (int k = 0; k < 2; ++k) {
    float leg[4];
    if (source == Source::PICKS) {
      const std::int32_t id = k == 0 ? id1 : id2;
      if (is_live_entity(id))
        gm05aa(id, leg);
      else
        std::copy(unclipped[k], unclipped[k] + 4, leg);
    } else {
      std::copy(unclipped[k], unclipped[k] + 4, leg);
    }
    const float segs[8] = {P[0].x, P[0].y, P[1].x, P[1].y, leg[0], leg[1], leg[2], leg[3]};
    float X[2] = {P[k].x, P[k].y};
    std::int32_t code = 0;
    float s1 = 0, s2 = 0;
    gm02l(segs, X, code, s1, s2);
    // The arc's ends coincide (no radius) or run along the leg: the arc
    // meets the leg at its own end.
    if (code == 0) X[0] = P[k].x, X[1] = P[k].y, s2 = -1.0f;
    Point E = V;
    if (code != 0 && s2 >= 0.0f && s2 <= 1.0f) {
      witness |= 1 << k;
    } else {
      float q[2] = {X[0], X[1]};
      std::int32_t which = 0;
      gm07a(q, leg, 2, which);
      E = {q[0], q[1]};
    }
    r[5 + static_cast<std::size_t>(k)] = distance(E, {X[0], X[1]});
    r[14 + 2 * static_cast<std::size_t>(k)] = E.x;
    r[15 + 2 * static_cast<std::size_t>(k)] = E.y;
  }

  // 15. The text half of the text/arrow code follows the text.
  const float b1 = at2pi(u1.y, u1.x), b2 = at2pi(u2.y, u2.x);
  const float K = at2pi(r[1] - V.y, r[0] - V.x);
  flags = (flags & ~3) | angular_text_arrow_code(flags, between_legs(b1, b2, K, true));

  // 16. The record.
  auto& iw = CONWRK.int_params;
  iw[0] = witness;
  iw[1] = flags;
  iw[2] = format;
  iw[3] = static_cast<std::int32_t>(text.size());
  pack_dimension_text(text, std::span<std::int32_t>(iw).subspan(ANGULAR_INT_WORDS_BEFORE_TEXT));
  std::copy(r.begin(), r.end(), CONREAL.real_params);
  CONWRK.entity_type = TYPE_ANGULAR_DIMENSION;
  CONWRK.subtype = 0;
  CONWRK.int_count = ANGULAR_INT_WORDS_BEFORE_TEXT + static_cast<std::int32_t>((text.size() + 3) / 4);
  CONWRK.real_count = ANGULAR_REAL_WORDS;
}

}  // namespace

// ---- The layout ----

void layout_angular_dim_arc(std::vector<std::int32_t>& int_words, std::vector<float>& real_words) {
  auto& r = real_words;
  auto& iw = int_words;
  if (r.size() < static_cast<std::size_t>(ANGULAR_REAL_WORDS) - 1 || iw.size() < 4) return;
  const std::int32_t n = std::clamp(iw[3], 0, static_cast<std::int32_t>(4 * (iw.size() - 4)));
  std::string text(static_cast<std::size_t>(n), ' ');
  for (std::int32_t k = 0; k < n; ++k) {
    const auto w = static_cast<std::uint32_t>(iw[4 + static_cast<std::size_t>(k / 4)]);
    text[static_cast<std::size_t>(k)] = static_cast<char>((w >> (8 * (k % 4))) & 0xFF);
  }
  // 1.-4. The box at the new origin, the radius, the placement, the gap.
  const TextLayout t = lay_out(r[0], r[1], r[2], text, iw[2]);
  float box[4] = {t.box[0] - t.prefix_width, t.box[1], t.box[2] + t.suffix_width, t.box[3]};
  place_arc(r, box);
  // 5. The witness lengths, negative when the arc's end lies behind the
  // witness line's start.
  const Point V{r[3], r[4]};
  const float R = r[11];
  for (int k = 0; k < 2; ++k) {
    const std::size_t at = 7 + 2 * static_cast<std::size_t>(k);
    const Point u{r[at], r[at + 1]};
    const Point E{r[14 + 2 * static_cast<std::size_t>(k)], r[15 + 2 * static_cast<std::size_t>(k)]};
    const Point P{V.x + R * u.x, V.y + R * u.y};
    float length = distance(E, P);
    const float a[2] = {E.x, E.y}, b[2] = {E.x + 10.0f * u.x, E.y + 10.0f * u.y}, p[2] = {P.x, P.y};
    float foot[2], s = 0.0f;
    gm01e(a, b, p, foot, s);
    if (s < 0.0f) length = -length;
    r[5 + static_cast<std::size_t>(k)] = length;
  }
  // 6. The text half of the code, seen from the box centre.
  Point T{(box[0] + box[2]) / 2.0f, (box[1] + box[3]) / 2.0f};
  float phi = at2pi(T.y - V.y, T.x - V.x);
  if (r[19] - phi - TWO_PI >= 0.0f) phi += TWO_PI;
  const float b1 = at2pi(r[8], r[7]), b2 = at2pi(r[10], r[9]);
  iw[1] = (iw[1] & ~3) | angular_text_arrow_code(iw[1], between_legs(b1, b2, phi, false));
}

// ---- The entries ----

void build_angular_dimension() { build(Source::PICKS); }
void regen_angular_dimension() { build(Source::STORED); }
