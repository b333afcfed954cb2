// The ordinate and running dimension builders (links 107 and 109) and their
// recreation twins: value texts, the text kept clear of the measured point,
// and the entity's words in the work areas.
//
// Sections: value texts; shared pieces; ordinate; running; the entries.
#include "engine/drafting/ordinate_running_dimension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

constexpr char ESC = 27;
constexpr char TEXT_LINE_END = 127;
constexpr std::int32_t SUPPLIED_TEXT = static_cast<std::int32_t>(0x80000000u);

bool fraction_units(std::int32_t units) { return units == 2 || units == 20; }
bool feet_units(std::int32_t units) { return units == 5 || units == 6; }

}  // namespace

// ---- Value texts ----

ChainValueText ordinate_value_text(float v, std::int32_t format, bool full) {
  ChainValueText out;
  out.format = format;
  const std::int32_t units = CMDSTA.dim_units;
  const bool dual = full && units >= 10 && units <= 15;
  const std::string prefix = full ? dimension_prefix_text() : std::string();
  std::string& t = out.text;
  t = prefix;
  if (dual && !prefix.empty()) t += {ESC, 'P'};
  if (fraction_units(units) || feet_units(units)) {
    // Fractions carry no tolerance text.
    t += dimension_fraction_text(v);
    if (units == 20) t += '"';
    out.kind_bits = ORDINATE_FRACTION | (feet_units(units) ? 64 * (units - 4) : 0);
  } else {
    const std::int32_t p = std::clamp(CMDSTA.dim_decimals, 0, 6);
    out.format |= p << 25;
    std::string value = dimension_decimal_text(v, p);
    if (full && SYSMOD.drafting_standard != 0 && SYSMOD.decimal_point_char == 1) {
      const std::size_t dot = value.find('.');
      if (dot != std::string::npos) value[dot] = ',';
    }
    const bool reference = full && (units >= 10 || ATTMOD.tol_as_limits == 0);
    if (reference && SYSMOD.dim_ref_mode == 3) t += '(';
    t += value;
    if (dimension_tolerance_set()) {
      if (full && ATTMOD.tol_as_limits != 0 && units < 10) {
        t = prefix;
        if (!prefix.empty()) t += {ESC, 'P'};
        t += dimension_decimal_text(v + SYSMOD.tol_upper, p);
        t += TEXT_LINE_END;
        t += dimension_decimal_text(v - SYSMOD.tol_lower, p);
        out.kind_bits |= ORDINATE_LIMITS;
      } else {
        t += dimension_tolerance_text(p);
        out.tolerance = true;
        if (full) out.kind_bits |= ORDINATE_TOLERANCE;
      }
    }
    if (reference) t += dimension_reference_end(SYSMOD.dim_ref_mode);
    t += dimension_units_word(units);
    if (dual) {
      const DualUnitsText second = dual_units_text(v, units, p);
      t += second.text;
      out.format |= second.format;
    }
  }
  if (full && ATTMOD.suffix_len > 0) {
    if (dual || (dimension_tolerance_set() && ATTMOD.tol_as_limits == 1)) t += {ESC, 'S'};
    t += dimension_suffix_text();
  }
  return out;
}

ChainValueText running_value_text(float v, std::int32_t format) {
  ChainValueText out;
  out.format = format;
  const std::int32_t units = CMDSTA.dim_units;
  if (fraction_units(units) || feet_units(units)) {
    out.text = dimension_fraction_text(v);
    if (units == 20) out.text += '"';
    return out;
  }
  const std::int32_t p = std::clamp(CMDSTA.dim_decimals, 0, 6);
  out.text = dimension_decimal_text(v, p);
  out.format |= p << 25;
  if (dimension_tolerance_set()) {
    out.text += dimension_tolerance_text(p);
    out.kind_bits |= RUNNING_TOLERANCE;
    out.tolerance = true;
  }
  out.text += dimension_units_word(units);
  return out;
}

float chain_clearance(float units_scale, float modal_length_scale) {
  const float s = modal_length_scale != 0.0f ? modal_length_scale : 1.0f;
  return 0.25f * units_scale / s;
}

namespace {

// ---- Shared pieces ----

enum class Source { PICKS, STORED };

// The text's box around origin (x, y): the box with the gap on every side,
// and the lead and trail extents.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, lead = 0, trail = 0;
};

struct Chain {
  std::int32_t type = 0;
  std::size_t depth_word = 0;  // real parameter index of the depth
  std::size_t codes_word = 0;  // real parameter index of the pick codes
};

// What every build reads once: sizes, ratios and the two points.
struct Common {
  float c = 0, g = 0, p = 0;
  float ratios[3] = {0, 0, 0};
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float depth = 0;
  float xt = 0, yt = 0;
  std::int32_t kind = CHAIN_KIND_X;
  bool aligned = false;
  std::string text;
  std::int32_t format = 0;

  Box lay(float x, float y) const {
    const float at[3] = {x, y, c};
    const TextLayout t = layout_text_chars(at, ratios, text, format, 0.0f);
    return {t.box[0], t.box[1], t.box[2], t.box[3], t.prefix_width, t.suffix_width};
  }
};

Common read_common(const Chain& chain, Source source) {
  Common m;
  m.c = CMDSTA.char_size;
  m.g = CMDSTA.text_dim_gap;
  m.p = chain_clearance(CMDSTA.units_scale, CMDSTA.drafting_scale_factor);
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), m.ratios);
  const float* rp = CONREAL.real_params;
  m.x0 = rp[103], m.y0 = rp[104], m.x1 = rp[105], m.y1 = rp[106];
  m.depth = rp[chain.depth_word];
  m.kind = CONWRK.dim_kind == CHAIN_KIND_Y ? CHAIN_KIND_Y : CHAIN_KIND_X;
  m.aligned = CONWRK.text_alignment == 1;
  // The crosshair pixel is mapped again on the plane of the points.
  const std::int32_t mode = CMDSTA.text_origin_mode;
  if (source == Source::PICKS && (mode == 1 || mode == 4) && CMDSTA.work_depth != m.depth) {
    const float depth = CMDSTA.work_depth;
    CMDSTA.work_depth = m.depth;
    map17(CONWRK.text_cursor, CONREAL.real_params);
    CMDSTA.work_depth = depth;
  }
  m.xt = rp[0], m.yt = rp[1];
  return m;
}

// The font bits of the format word: mapped by the builders, whole for the
// recreation.
std::int32_t font_bits(Source source) {
  const std::int32_t font = CMDSTA.text_font;
  return source == Source::STORED ? font : (font & 0x2FF) | (((font >> 8) & 1) << 23);
}

float measured_length(const Common& m) {
  return m.kind == CHAIN_KIND_X ? std::fabs(m.x1 - m.x0) : std::fabs(m.y1 - m.y0);
}

float geometry_scale() { return SYSMOD.drafting_scale != 0.0f ? SYSMOD.drafting_scale : 1.0f; }

// The integer words into the work areas and the store request.
void store_words(std::int32_t type, std::int32_t kind_word, std::int32_t format, const std::string& text,
                 std::span<const float> reals) {
  const auto room = static_cast<std::size_t>(4 * (std::size(CONWRK.int_params) - CHAIN_INT_WORDS_BEFORE_TEXT));
  const std::string_view t(text.data(), std::min(text.size(), room));
  const auto n = static_cast<std::int32_t>(t.size());
  auto& iw = CONWRK.int_params;
  iw[0] = kind_word;
  iw[1] = CONWRK.picked[0];
  iw[2] = CONWRK.picked[1];
  iw[3] = format;
  iw[4] = n;
  pack_dimension_text(t, std::span<std::int32_t>(iw).subspan(CHAIN_INT_WORDS_BEFORE_TEXT));
  std::copy(reals.begin(), reals.end(), CONREAL.real_params);
  CONWRK.entity_type = type;
  CONWRK.subtype = 0;
  CONWRK.int_count = (n + 3) / 4 + CHAIN_INT_WORDS_BEFORE_TEXT;
  CONWRK.real_count = static_cast<std::int32_t>(reals.size());
}

// The words both records share: the character size and the two points at
// words 2-6; from word `at` the pick codes (real parameters `codes` on),
// the depth, the display ratios, the text gap and the arrow length.
void fill_common_reals(const Common& m, std::size_t codes, std::size_t at, std::span<float> r) {
  r[2] = m.c;
  r[3] = m.x0, r[4] = m.y0, r[5] = m.x1, r[6] = m.y1;
  r[at] = CONREAL.real_params[codes], r[at + 1] = CONREAL.real_params[codes + 1];
  r[at + 2] = m.depth;
  std::copy(m.ratios, m.ratios + 3, r.begin() + static_cast<std::ptrdiff_t>(at + 3));
  r[at + 6] = m.g;
  r[at + 7] = CMDSTA.arrow_size;
}

// The builder's text: the one the user supplied (`supplied`; the format
// marks it so), or the value text of the measured length, whose value
// words (the length, the tolerances, the drafting scale) go to `words`.
ChainValueText builder_text(const Common& m, bool supplied, std::int32_t format, std::span<float> words,
                            const std::function<ChainValueText(float, std::int32_t)>& value_text) {
  if (supplied) {
    ChainValueText out;
    out.text = supplied_dimension_text(std::size(CONWRK.int_params));
    out.format = format | SUPPLIED_TEXT;
    return out;
  }
  const float length = measured_length(m);
  words[0] = length;
  words[1] = SYSMOD.tol_upper, words[2] = SYSMOD.tol_lower, words[3] = SYSMOD.drafting_scale;
  return value_text(length / geometry_scale(), format);
}

// The text kept clear of the measured point: the witness end `e` and the
// text position `t` move together by what the clearance `d` lacks of `p`,
// up the axis when `up`, else down it.
void keep_clear(float d, float p, bool up, float& e, float& t) {
  if (!(d <= p)) return;
  const float missing = p - d;
  if (up) {
    e += missing, t += missing;
  } else {
    e -= missing, t -= missing;
  }
}

// A text beyond the measured point `at` on its axis: the witness end `e`
// at least p past it, the text position `t` a gap g and lead l beyond the end.
void keep_clear_beyond(float& e, float& t, float at, float p, float g, float l) {
  if (!(e - at <= p)) return;
  e = at + p;
  t = e + g + l;
}

// ---- Ordinate ----

void build_ordinate(Source source) {
  const bool regen = source == Source::STORED;
  Common m = read_common({TYPE_ORDINATE_DIMENSION, 111, 109}, source);
  std::array<float, ORDINATE_REAL_WORDS> r{};
  fill_common_reals(m, 109, 9, r);

  std::int32_t format = font_bits(source);
  const std::int32_t units = CMDSTA.dim_units;
  if (CMDSTA.auto_dimensions != 2 && units >= 10 && units <= 19) format |= 0x100;
  format |= (SYSMOD.arrow_type & 0xF) << 10;
  if (SYSMOD.dim_ref_mode == 1) format |= 1 << 19;

  const ChainValueText value =
      builder_text(m, regen && supplied_dimension_count() > 0, format, std::span<float>(r).subspan(21),
                   [regen](float v, std::int32_t f) { return ordinate_value_text(v, f, !regen); });
  m.text = value.text;
  format = value.format;
  const std::int32_t kind_word = m.kind | value.kind_bits;
  m.format = format;

  const float c = m.c, g = m.g, p = m.p;
  const Box b0 = m.lay(0.0f, 0.0f);
  const float h = (b0.y1 - b0.y0 - 2.0f * g) / 2.0f;
  const float l = regen ? 0.0f : b0.lead;
  float ex = 0, ey = 0;
  if (m.kind == CHAIN_KIND_X) {
    m.yt = m.aligned ? CMDSTA.last_dim_line_x : m.yt;
    m.xt = regen ? m.x1 + c / 2.0f : m.x1 - h + c;
    ex = m.x1;
    ey = m.yt - g - l;
    if (m.yt > m.y1) {
      keep_clear_beyond(ey, m.yt, m.y1, p, g, l);
    } else {
      const Box b = m.lay(m.xt, m.yt);
      ey += regen ? b.x1 - m.xt + g : b.x1 + b.trail - m.xt;
      keep_clear(m.y1 - ey, p, false, ey, m.yt);
    }
  } else {
    m.xt = m.aligned ? CMDSTA.last_dim_line_y : m.xt;
    m.yt = regen ? m.y1 - c / 2.0f : m.y1 + h - c;
    ex = m.xt - g - l;
    ey = m.y1;
    if (m.xt > m.x1) {
      keep_clear_beyond(ex, m.xt, m.x1, p, g, l);
    } else {
      const Box b = m.lay(m.xt, m.yt);
      ex = regen ? b.x1 : b.x1 + b.trail;
      keep_clear(m.x1 - ex, p, false, ex, m.xt);
    }
  }
  const Box b = m.lay(m.xt, m.yt);
  r[0] = m.xt, r[1] = m.yt;
  r[7] = ex, r[8] = ey;
  r[17] = b.x0 - b.lead, r[18] = b.y0, r[19] = b.x1 + b.trail, r[20] = b.y1;
  CMDSTA.last_dim_line_y = m.xt;
  CMDSTA.last_dim_line_x = m.yt;
  store_words(TYPE_ORDINATE_DIMENSION, kind_word, format, m.text, r);
}

// ---- Running ----

void build_running(Source source) {
  Common m = read_common({TYPE_RUNNING_DIMENSION, 113, 111}, source);
  std::array<float, RUNNING_REAL_WORDS> r{};
  fill_common_reals(m, 111, 11, r);

  std::int32_t format = font_bits(source) | (SYSMOD.arrow_type & 0xF) << 10;
  const ChainValueText value =
      builder_text(m, supplied_dimension_count() > 0, format, std::span<float>(r).subspan(19), running_value_text);
  m.text = value.text;
  format = value.format;
  std::int32_t kind_word = m.kind | value.kind_bits;
  const bool tolerance = value.tolerance;
  const std::int32_t units = CMDSTA.dim_units;
  kind_word |= ((units - 1) & 0x1F) << 2;

  const float c = m.c, g = m.g, p = m.p;
  const float e = tolerance || units == 2 || units == 5 || units == 6 ? 0.4f * c : 0.0f;
  const bool along = SYSMOD.text_orientation == 1;
  const std::int32_t pos = SYSMOD.text_position;
  const bool beside = along && (pos == 0 || pos == 2);  // the text above or below the line
  if (along) format |= 1 << 16 | (pos & 3) << 17;
  m.format = format;

  if (m.kind == CHAIN_KIND_X) {
    const float last = CMDSTA.last_dim_line_y;
    r[7] = m.x1;
    if (m.aligned) m.yt = last - c / 2.0f;
    r[8] = m.yt + c / 2.0f;
    if (along && pos == 0) {
      if (m.aligned) m.yt = last + g / 2.0f + e;
      r[8] = m.yt - g / 2.0f - e;
    } else if (along && pos == 2) {
      if (m.aligned) m.yt = last - c - g / 2.0f - e;
      r[8] = m.yt + c + g / 2.0f + e;
    }
    r[10] = r[8];
    CMDSTA.last_dim_line_y = r[8];
    const Box b = m.lay(m.xt, m.yt);
    if (m.xt > m.x1) {
      r[9] = beside ? b.x1 - g : m.xt - g;
      keep_clear(m.xt - g - m.x1, p, true, r[9], m.xt);
    } else {
      r[9] = beside ? m.xt : b.x1;
      keep_clear(m.x1 - b.x1 - g, p, false, r[9], m.xt);
    }
  } else {
    const float last = CMDSTA.last_dim_line_x;
    Box b = m.lay(m.xt, m.yt);
    if (m.aligned) {
      m.xt = last - (b.x1 - m.xt) / 2.0f;
      b = m.lay(m.xt, m.yt);
    }
    const float w = b.x1 - m.xt - g;
    r[7] = (m.xt + b.x1) / 2.0f;
    r[8] = m.y1;
    if (along) {
      if (pos == 0) {
        if (m.aligned) m.xt = last - g / 2.0f - e;
        r[7] = m.xt + g / 2.0f + e;
      } else if (pos == 1) {
        if (m.aligned) m.xt = last + c / 2.0f;
        r[7] = m.xt - c / 2.0f;
      } else if (pos == 2) {
        if (m.aligned) m.xt = last + c + g / 2.0f + e;
        r[7] = m.xt - c - g / 2.0f - e;
      }
    }
    r[9] = r[7];
    CMDSTA.last_dim_line_x = r[7];
    if (m.yt > m.y1) {
      r[10] = beside ? m.yt + w : m.yt - g - e;
      keep_clear(m.yt - g - m.y1, p, true, r[10], m.yt);
    } else {
      r[10] = m.yt + c + g + e;
      if (along) r[10] = pos == 1 ? m.yt + w + g : (beside ? m.yt : r[10]);
      keep_clear(beside ? m.y1 - (m.yt + w + g) : m.y1 - r[10], p, false, r[10], m.yt);
    }
  }
  r[0] = m.xt, r[1] = m.yt;
  store_words(TYPE_RUNNING_DIMENSION, kind_word, format, m.text, r);
}

}  // namespace

// ---- The entries ----

void build_ordinate_dimension() { build_ordinate(Source::PICKS); }
void regen_ordinate_dimension() { build_ordinate(Source::STORED); }
void build_running_dimension() { build_running(Source::PICKS); }
void regen_running_dimension() { build_running(Source::STORED); }
