// The radius and diameter dimension builders (link 93, kinds 6 and 7) and
// their recreation twins: the arc in the work view, the value text, the
// placement inside or outside the arc, the record for the store.
//
// Sections: helpers; value texts; the shared start; radius placement;
// diameter placement; the entries.
#include "engine/drafting/radial_dimension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/drafting/text_gap.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/number_text.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/vector_math.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

constexpr char ESC = 27;
constexpr char TEXT_LINE_END = 127;
constexpr std::int32_t SUPPLIED_TEXT = static_cast<std::int32_t>(0x80000000u);
constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;

enum class Source { PICKS, STORED };

std::string record_text(std::size_t record) {
  return std::string(prompt_table_text(prompt_table(DRAFTING_TABLE), record));
}

std::string places_text(std::int32_t n) {
  char record[32] = {};
  const std::int32_t count = inasc(n, record);
  return std::string(record + 4, static_cast<std::size_t>(std::clamp(count, 0, 27)));
}

bool dual_units(std::int32_t units) { return units >= 10 && units <= 15; }

// The text stands in two lines by the modals alone (before it is written).
bool two_line_by_modals() {
  const std::int32_t units = CMDSTA.dim_units;
  return units >= 10 || (dimension_tolerance_set() && ATTMOD.tol_as_limits == 1);
}

float drafting_scale() { return SYSMOD.drafting_scale != 0.0f ? SYSMOD.drafting_scale : 1.0f; }

// The second value of dual units in its own line, with the format bits.
void append_dual(RadialValueText& out, float v, std::int32_t places, bool with_tolerance) {
  const std::int32_t units = CMDSTA.dim_units;
  const std::int32_t m = dual_decimal_places(units, places);
  out.format |= std::min(m, 6) << 28;
  if (units >= 11) out.format |= (units - 10) << 20;
  out.text += TEXT_LINE_END;
  out.text += '(';
  out.text += dimension_decimal_text(dual_value(units, v), m);
  out.text += ')';
  out.text += TEXT_LINE_END;
  out.two_line = true;
  if (with_tolerance && dimension_tolerance_set()) out.text += dual_tolerance_text(units, m);
}

// The fraction form of v (units 2 and 20): with a tolerance "~" and the
// larger of the two as a fraction, then the inch mark for units 20. True
// when the tolerance was written.
bool append_fraction_value(std::string& t, float v, std::int32_t units) {
  t += dimension_fraction_text(v);
  const bool tolerance = dimension_tolerance_set();
  if (tolerance) {
    const float up = std::fabs(SYSMOD.tol_upper), lo = std::fabs(SYSMOD.tol_lower);
    t += '~';
    t += dimension_fraction_text(up >= lo ? up : lo);
  }
  if (units == 20) t += '"';
  return tolerance;
}

// The limits v + upper and v - lower tolerance in two lines.
std::string limits_text(float v, std::int32_t places) {
  return dimension_decimal_text(v + SYSMOD.tol_upper, places) + TEXT_LINE_END +
         dimension_decimal_text(v - SYSMOD.tol_lower, places);
}

// Whether the tolerance stands as limits: set in the modals, below dual
// units.
bool limits_form(std::int32_t units) { return ATTMOD.tol_as_limits != 0 && units < 10; }

// How the tolerance stands behind a decimal value.
enum class ToleranceForm { NONE, PLUS_MINUS, LIMITS };

// The tail of a decimal value text `t` (value v to p places): the tolerance,
// or the limits in place of the value, then the reference end and the units
// word.
ToleranceForm append_value_tail(std::string& t, float v, std::int32_t p, std::int32_t units) {
  ToleranceForm form = ToleranceForm::NONE;
  if (dimension_tolerance_set()) {
    if (limits_form(units)) {
      form = ToleranceForm::LIMITS;
      t = limits_text(v, p);
    } else {
      form = ToleranceForm::PLUS_MINUS;
      t += dimension_tolerance_text(p);
    }
  }
  if (form != ToleranceForm::LIMITS) t += dimension_reference_end(SYSMOD.dim_ref_mode);
  t += dimension_units_word(units);
  return form;
}

// The suffix behind a value text, after ESC "S" where the value has two
// lines by the modals.
void append_suffix(std::string& text) {
  if (ATTMOD.suffix_len < 1) return;
  if (dual_units(CMDSTA.dim_units) || (dimension_tolerance_set() && ATTMOD.tol_as_limits == 1)) text += {ESC, 'S'};
  text += dimension_suffix_text();
}

std::string prefix_with_mark() {
  std::string t = dimension_prefix_text();
  if (dual_units(CMDSTA.dim_units) && !t.empty()) t += {ESC, 'P'};
  return t;
}

// A value text begun: the builder's format, and the prefix unless the text
// is made again for a stored dimension.
RadialValueText begun_value_text(std::int32_t format, bool regen) {
  RadialValueText out;
  out.format = format;
  if (!regen) out.text = prefix_with_mark();
  return out;
}

}  // namespace

// ---- Value texts ----

RadialValueText radius_value_text(float v, std::int32_t places, std::int32_t format, bool regen) {
  RadialValueText out = begun_value_text(format, regen);
  const std::int32_t units = CMDSTA.dim_units;
  std::string& t = out.text;
  if (units == 2 || units == 20) {
    if (append_fraction_value(t, v, units)) out.flags |= 0x800;
    out.flags |= 4;
  } else if (units == 5 || units == 6) {
    t = dimension_fraction_text(v);
    out.flags |= (units - 4) * 8 | 4;
  } else {
    const std::int32_t p = std::clamp(CMDSTA.dim_decimals, 0, 6);
    out.format |= p << 25;
    const std::string value = dimension_decimal_text(v, p);
    const bool quantity = places != 0;
    if (ATTMOD.radius_indicator == 0 && !regen) {
      if (quantity && SYSMOD.places_position == 0) t += places_text(places) + "X ";
      t += "R ";
      if (quantity && SYSMOD.places_position == 1) t += places_text(places) + "X ";
    }
    if (SYSMOD.dim_ref_mode == 3) t += '(';
    t += value;
    const ToleranceForm tolerance = append_value_tail(t, v, p, units);
    if (tolerance == ToleranceForm::LIMITS) {
      out.flags |= 0x2000;
      out.two_line = true;
    } else if (tolerance == ToleranceForm::PLUS_MINUS) {
      out.flags |= 0x800;
    }
    if (dual_units(units)) append_dual(out, v, p, true);
    if (regen && ATTMOD.radius_indicator == 0) {
      // The recreation puts the indicator and places in front of the
      // finished value text.
      const std::string value_text = t;
      std::string rebuilt;
      if (quantity && SYSMOD.places_position == 0) rebuilt += places_text(places) + "X ";
      rebuilt += record_text(DRAFTING_RADIUS_RECORD);
      rebuilt += ' ';
      if (out.two_line) {
        rebuilt += {ESC, 'P'};
        if (quantity) rebuilt += TEXT_LINE_END;
      }
      rebuilt += value_text;
      if (quantity && SYSMOD.places_position == 1)
        rebuilt += TEXT_LINE_END + places_text(places) + ' ' + record_text(DRAFTING_PLACES_RECORD);
      t = rebuilt;
    }
  }
  if (ATTMOD.radius_indicator == 1 || ATTMOD.radius_indicator == 2) {
    if (out.two_line) t += {ESC, 'S'};
    t += ATTMOD.radius_indicator == 1 ? record_text(DRAFTING_RADIUS_RECORD) : std::string(" R");
  }
  if (!regen) append_suffix(t);
  return out;
}

RadialValueText diameter_value_text(float v, std::int32_t places, std::int32_t format, bool regen) {
  RadialValueText out = begun_value_text(format, regen);
  const std::int32_t units = CMDSTA.dim_units;
  std::string& t = out.text;
  if (units == 2 || units == 20) {
    if (append_fraction_value(t, v, units)) out.format |= 1 << 18;
    out.format |= 1 << 19;
  } else if (units == 5 || units == 6) {
    t += dimension_fraction_text(v);
    out.flags |= (units - 4) << 16;
    out.format |= 1 << 19;
  } else {
    const std::int32_t p = std::clamp(CMDSTA.dim_decimals, 0, 6);
    out.format |= p << 25;
    const std::string value = dimension_decimal_text(v, p);
    std::string indicator;
    if (ATTMOD.diameter_indicator == 0) {
      if (places != 0) indicator += places_text(places) + "X ";
      indicator += DIAMETER_SYMBOL;
    }
    // The builder opens the reference parenthesis before the symbol, the
    // recreation after it.
    std::string body;
    if (SYSMOD.dim_ref_mode == 3 && regen) body += '(';
    if (SYSMOD.dim_ref_mode == 3 && !regen) indicator.insert(0, 1, '(');
    body += value;
    const ToleranceForm tolerance = append_value_tail(body, v, p, units);
    if (tolerance == ToleranceForm::LIMITS) {
      out.format |= 1 << 17;
      out.two_line = true;
    } else if (tolerance == ToleranceForm::PLUS_MINUS) {
      out.format |= 1 << 18;
    }
    RadialValueText dual;
    if (dual_units(units)) {
      append_dual(dual, v, p, false);
      body += dual.text;
      out.format |= dual.format;
      out.two_line = true;
    }
    if (regen && ATTMOD.diameter_indicator == 0 && out.two_line) indicator += {ESC, 'P'};
    t += indicator + body;
  }
  if (ATTMOD.diameter_indicator == 1) {
    if (out.two_line) t += {ESC, 'S'};
    t += ' ';
    t += record_text(DRAFTING_DIAMETER_RECORD);
  }
  if (!regen) append_suffix(t);
  return out;
}

namespace {

// ---- The shared start ----

struct Arc {
  float cx = 0, cy = 0, z = 0, r = 0, start = 0, end = TWO_PI;
};

// What both builders share before the placement: the downspace ratio kept
// and widened, the format word, the arc and the indicated position.
struct Start {
  float saved_downspace = 0;
  std::int32_t format = 0;
  Arc arc;
  float X = 0, Y = 0;
};

Start common_start(Source source, std::int32_t arc_id, bool radius) {
  Start s;
  s.saved_downspace = CMDSTA.char_ratios[2];
  const float h = CMDSTA.char_size, g = CMDSTA.text_dim_gap;
  if (two_line_by_modals() && h != 0.0f && (CMDSTA.char_ratios[2] - 1.0f) * h < g) CMDSTA.char_ratios[2] = g / h + 1.0f;
  const std::int32_t font = CMDSTA.text_font;
  std::int32_t format = source == Source::STORED ? font : (font & 0x2FF) | (((font >> 8) & 1) << 23);
  const std::int32_t units = CMDSTA.dim_units;
  if (units >= 10 && units <= 19 && CMDSTA.auto_dimensions != 2) format |= 0x100;
  format |= (SYSMOD.arrow_type & 0xF) << 10;
  format |= (SYSMOD.text_justification & 3) << 14;
  if (radius && SYSMOD.dim_ref_mode == 1) format |= 1 << 19;
  s.format = format;
  if (source == Source::PICKS) {
    const std::int32_t view = VIEWST.current_view;
    VIEWST.current_view = VIEWST.work_view;
    float c[4] = {0, 0, 0, 0};
    if (is_live_entity(arc_id)) {
      gm04(arc_id, c);
      eu04(arc_id);
      const std::vector<float> w = resident_real_data();
      if (w.size() >= 2) {
        float a[2] = {w[0], w[1]};
        if (a[1] - a[0] < 1.999f * PI) normalize_angle_pair(1, a);
        s.arc.start = a[0], s.arc.end = a[1];
      }
    }
    VIEWST.current_view = view;
    s.arc.cx = c[0], s.arc.cy = c[1], s.arc.z = c[2], s.arc.r = c[3];
    const std::int32_t mode = CMDSTA.text_origin_mode;
    if (CMDSTA.work_depth != s.arc.z && (mode == ORIGIN_CROSSHAIR || mode == ORIGIN_AUTOMATIC)) {
      const float depth = CMDSTA.work_depth;
      CMDSTA.work_depth = s.arc.z;
      map17(CONWRK.text_cursor, CONREAL.real_params);
      CMDSTA.work_depth = depth;
    }
  } else {
    const float* p = CONREAL.real_params;
    s.arc.cx = p[100], s.arc.cy = p[101], s.arc.z = p[102], s.arc.r = p[103];
    if (radius) s.arc.start = p[104], s.arc.end = p[105];
  }
  s.X = CONREAL.real_params[0];
  s.Y = CONREAL.real_params[1];
  return s;
}

// Puts the downspace ratio back when the builder leaves, however it leaves.
struct KeptDownspace {
  float value;
  ~KeptDownspace() { CMDSTA.char_ratios[2] = value; }
};

TextLayout lay_out(float x, float y, const std::string& text, std::int32_t format) {
  const float origin[3] = {x, y, CMDSTA.char_size};
  const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  return layout_text_chars(origin, ratios, text, format, 0.0f);
}

// The real words both records take alike from the modals: the text height
// (word 3), the character ratios from word `ratios_at` on, the gap, the
// arrow size, an empty text box (words 17-20) and the drafting scale at
// word `scale_at`; every other word 0.
std::vector<float> modal_words(std::size_t count, std::size_t ratios_at, std::size_t scale_at) {
  std::vector<float> r(count, 0.0f);
  r[2] = CMDSTA.char_size;
  std::copy_n(CMDSTA.char_ratios, 3, r.begin() + static_cast<std::ptrdiff_t>(ratios_at));
  r[14] = CMDSTA.text_dim_gap;
  r[15] = CMDSTA.arrow_size;
  r[16] = 1, r[17] = 1, r[18] = -1, r[19] = -1;
  r[scale_at] = SYSMOD.drafting_scale;
  return r;
}

// The text's box at its final origin r[0..1], prefix and suffix included,
// into words 17-20.
void final_text_box(std::vector<float>& r, const std::string& text, std::int32_t format) {
  const TextLayout last = lay_out(r[0], r[1], text, format);
  r[16] = last.box[0] - last.prefix_width, r[17] = last.box[1];
  r[18] = last.box[2] + last.suffix_width, r[19] = last.box[3];
}

std::vector<std::int32_t> counted_record(const std::string& text) {
  std::vector<std::int32_t> w(1 + (text.size() + 3) / 4, 0);
  w[0] = static_cast<std::int32_t>(text.size());
  pack_dimension_text(text, std::span<std::int32_t>(w).subspan(1));
  return w;
}

float justification_share(float L) {
  const std::int32_t j = SYSMOD.text_justification;
  return j == 1 ? L / 2.0f : (j == 2 ? L : 0.0f);
}

bool angle_in_sweep(float a, const Arc& arc) {
  return (arc.start <= a && a <= arc.end) || (arc.start <= a + TWO_PI && a + TWO_PI <= arc.end);
}

// The text and the store request into the work areas.
void store_record(std::int32_t type, const std::vector<std::int32_t>& head, const std::string& text,
                  const std::vector<float>& reals) {
  const std::size_t room = std::size(CONWRK.int_params) - head.size();
  const std::string kept = text.substr(0, std::min(text.size(), 4 * (room - 1)));
  auto& iw = CONWRK.int_params;
  std::copy(head.begin(), head.end(), iw);
  iw[head.size()] = static_cast<std::int32_t>(kept.size());
  pack_dimension_text(kept, std::span<std::int32_t>(iw).subspan(head.size() + 1));
  std::copy(reals.begin(), reals.end(), CONREAL.real_params);
  CONWRK.entity_type = type;
  CONWRK.subtype = 0;
  CONWRK.int_count = static_cast<std::int32_t>(head.size()) + 1 + static_cast<std::int32_t>((kept.size() + 3) / 4);
  CONWRK.real_count = static_cast<std::int32_t>(reals.size());
}

// The builder's text: the one the user supplied (the format marks it so),
// or the value text of v by the modals.
RadialValueText builder_text(RadialValueText (*value_text)(float, std::int32_t, std::int32_t, bool), float v,
                             std::int32_t format, Source source) {
  if (supplied_dimension_count() > 0) {
    RadialValueText out;
    out.format = format | SUPPLIED_TEXT;
    out.text = supplied_dimension_text(std::size(CONWRK.int_params));
    return out;
  }
  return value_text(v, CONWRK.places, format, source == Source::STORED);
}

// ---- Radius placement ----

void build_radius(Source source) {
  const std::int32_t arc_id = CONWRK.dim_witness;
  Start s = common_start(source, arc_id, true);
  KeptDownspace restore{s.saved_downspace};
  const float h = CMDSTA.char_size, g = CMDSTA.text_dim_gap, S = SYSMOD.leader_stem_length;
  const Arc& arc = s.arc;
  std::vector<float> r = modal_words(RADIUS_REAL_WORDS, 11, 25);
  r[20] = static_cast<float>(arc_id);
  r[10] = arc.z;
  const float v = arc.r / drafting_scale();
  if (supplied_dimension_count() <= 0) {
    r[22] = v;
    r[23] = SYSMOD.tol_upper, r[24] = SYSMOD.tol_lower;
  }
  const RadialValueText value = builder_text(radius_value_text, v, s.format, source);
  std::int32_t flags = CONWRK.dim_flags | value.flags;
  const std::int32_t format = value.format;
  const std::string& text = value.text;
  const bool two_line = value.two_line;

  // 1. The text at the indicated position, its baseline half a height down.
  const float X = s.X, Y = s.Y;
  r[5] = X, r[7] = Y, r[0] = X, r[1] = Y - h / 2.0f;
  TextLayout t = lay_out(r[0], r[1], text, format);
  const float Bw = t.box[2] - t.box[0];
  const float L = Bw - 2.0f * g;
  if (two_line) {
    r[1] = (t.box[3] - t.box[1]) / 2.0f + Y - g - h;
    t = lay_out(r[0], r[1], text, format);
  }
  // 2. Inside the arc: nearer the centre than the radius, within the sweep.
  const float C[2] = {arc.cx, arc.cy};
  const float d = std::hypot(r[0] - C[0], r[1] - C[1]);
  const bool inside = d < arc.r && angle_in_sweep(at2pi(r[1] - C[1], r[0] - C[0]), arc);
  r[8] = C[0], r[9] = C[1];
  if (inside) {
    r[0] -= justification_share(L);
    const std::vector<std::int32_t> record = counted_record(text);
    const float block[3] = {r[0], r[1], h};
    float T[2] = {C[0], C[1]}, c = 0.0f;
    compute_text_gap_radial(C, block, record, format, T, c);
    r[6] = T[0], r[7] = T[1];
    // A box centred on the centre itself gives no direction: the arrow goes
    // to the arc's start.
    float ux = T[0] - C[0], uy = T[1] - C[1];
    const float n = std::hypot(ux, uy);
    if (n > 0.0f && std::isfinite(n)) {
      ux /= n, uy /= n;
    } else {
      ux = std::cos(arc.start), uy = std::sin(arc.start);
    }
    r[3] = C[0] + arc.r * ux, r[4] = C[1] + arc.r * uy;
    r[5] = c / 2.0f;
    r[0] += justification_share(L);
  } else {
    float left = 0.0f;
    if ((flags & RADIUS_TAIL_AT_END) == 0) {
      r[6] = X + S;
      left = X + g + S + t.prefix_width;
    } else {
      r[6] = X - S;
      left = X - S - Bw - t.suffix_width + g;
    }
    r[0] = left + justification_share(L);
    const float sheet = CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
    if (arc.r - 0.25f * CMDSTA.units_scale / sheet <= 0.0f) flags |= RADIUS_ARROW_FROM_OUTSIDE;
    const float a = at2pi(C[1] - Y, C[0] - X);
    const float candidates[5] = {a + PI, a >= PI ? a - PI : a, a, a + 3.0f * PI, a + TWO_PI};
    float chosen = (arc.start + arc.end) / 2.0f;
    for (const float c : candidates)
      if (arc.start <= c && c <= arc.end) {
        chosen = c;
        break;
      }
    float p[2];
    gm08(p, C, arc.r, chosen);
    r[3] = p[0], r[4] = p[1];
    r[21] = chosen;
  }
  // 5. The box at the final origin.
  final_text_box(r, text, format);
  r[13] = CMDSTA.char_ratios[2];
  store_record(TYPE_RADIUS_DIMENSION, {flags, format}, text, r);
}

// ---- Diameter placement ----

void build_diameter(Source source) {
  const std::int32_t arc_id = CONWRK.dim_flags;
  Start s = common_start(source, arc_id, false);
  KeptDownspace restore{s.saved_downspace};
  const float h = CMDSTA.char_size, g = CMDSTA.text_dim_gap, S = SYSMOD.leader_stem_length;
  const Arc& arc = s.arc;
  std::vector<float> r = modal_words(DIAMETER_REAL_WORDS, 10, 24);
  r[9] = arc.z;
  r[13] = S;
  std::int32_t flags = CONWRK.dim_witness & (DIAMETER_TAIL_AT_END | DIAMETER_ARROWS_OUTSIDE);
  if (SYSMOD.dim_ref_mode == 1) flags |= 1 << 19;
  const float v = 2.0f * arc.r / drafting_scale();
  if (supplied_dimension_count() > 0) {
    r[22] = v;
  } else {
    r[21] = 2.0f * arc.r;
    r[22] = SYSMOD.tol_upper, r[23] = SYSMOD.tol_lower;
  }
  const RadialValueText value = builder_text(diameter_value_text, v, s.format, source);
  flags |= value.flags;
  const std::int32_t format = value.format;
  const std::string& text = value.text;
  const bool two_line = value.two_line;

  const float X = s.X, Y = s.Y;
  const float C[2] = {arc.cx, arc.cy};
  r[0] = X, r[1] = Y;
  const float d = std::hypot(X - C[0], Y - C[1]);
  const TextLayout t = lay_out(X, Y, text, format);
  const float Bw = t.box[2] - t.box[0];
  const float L = Bw - 2.0f * g;
  const bool inside = d < arc.r;
  float T[2] = {X, Y};
  if (inside) {
    T[0] = (t.box[0] + t.box[2]) / 2.0f - t.prefix_width / 2.0f + t.suffix_width / 2.0f;
    T[1] = (t.box[1] + t.box[3]) / 2.0f;
    flags |= DIAMETER_TEXT_INSIDE;
  }
  const float a = at2pi(C[1] - T[1], C[0] - T[0]);
  float F[2], N[2];
  gm08(F, C, arc.r, a);
  gm08(N, C, arc.r, a + PI);
  r[3] = F[0], r[4] = F[1];
  r[5] = N[0], r[6] = N[1];
  r[20] = a;
  const std::vector<std::int32_t> record = counted_record(text);
  const float block[3] = {r[0], r[1], h};
  float mid[2], c = 0.0f;
  compute_text_gap_radial(F, block, record, format, mid, c);
  const float D = std::hypot(F[0] - N[0], F[1] - N[1]);
  if (inside) {
    r[7] = std::hypot(F[0] - T[0], F[1] - T[1]) - c / 2.0f;
    r[8] = std::hypot(N[0] - T[0], N[1] - T[1]) - c / 2.0f;
  } else {
    r[7] = d + arc.r;
    r[8] = 0.0f;
    r[1] = two_line ? Y + (CMDSTA.char_ratios[2] - 1.0f) * h / 2.0f : Y - h / 2.0f;
    r[0] = (flags & DIAMETER_TAIL_AT_END) == 0 ? X + g + S + t.prefix_width : X - Bw - S + g - t.suffix_width;
  }
  r[0] += justification_share(L);
  final_text_box(r, text, format);
  if (r[7] >= D && r[8] >= D) r[8] = 0.0f;
  store_record(TYPE_DIAMETER_DIMENSION, {flags, arc_id, format}, text, r);
}

}  // namespace

// ---- The entries ----

void build_radius_dimension() { build_radius(Source::PICKS); }
void build_diameter_dimension() { build_diameter(Source::PICKS); }
void regen_radius_dimension() { build_radius(Source::STORED); }
void regen_diameter_dimension() { build_diameter(Source::STORED); }
