// The linear dimension builder (link 93) and its recreation twin: the picks
// resolved into two points, the measured value and its text, the text box,
// the justification and the placement (linear_placement).
//
// Sections: value text; picks; the shared build; the two entries.
#include "engine/drafting/linear_dimension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/dimension_text.h"
#include "engine/drafting/linear_placement.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

// ESC with 'P' closes a prefix and ESC with 'S' opens a suffix in stacked texts, so that the
// layout can measure both apart from the stacked lines.
constexpr char ESC = 27;
constexpr char TEXT_LINE_END = 127;
// Bit 31 of the format word. It stays clear of the dual places in bits 28-30, since those are at
// most 6.
constexpr std::int32_t SUPPLIED_TEXT = static_cast<std::int32_t>(0x80000000u);

// A record is a 4-byte count followed by its characters. The count is clamped to the room behind
// it, so a 64-byte record yields at most 60 characters and a negative count yields an empty
// string.
std::string counted(const char* record, std::size_t size) {
  std::int32_t n = 0;
  std::memcpy(&n, record, sizeof n);
  n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(size - sizeof n));
  return std::string(record + sizeof n, static_cast<std::size_t>(n));
}

std::string decimal_text(float v, std::int32_t decimals, bool trim) {
  char record[64] = {};
  if (trim)
    format_real_trim_zeros(v, decimals, record);
  else
    flasc2(v, decimals, record);
  return counted(record, sizeof record);
}

std::string fraction_text(float v) { return dimension_fraction_text(v); }
std::string tolerance_text(std::int32_t decimals) { return dimension_tolerance_text(decimals); }
bool tolerance_set() { return dimension_tolerance_set(); }
std::string prefix_text() { return dimension_prefix_text(); }

// Counts the digits before the decimal point: 254.0 gives 3. Values below 1 still give 1, and the
// cap of 6 keeps the result within three bits of the format word.
std::int32_t digits_of(double k) {
  std::int32_t n = 0;
  for (double x = std::trunc(k); x >= 1.0; x /= 10.0) ++n;
  return std::clamp(n, 1, 6);
}

}  // namespace

// ---- Text pieces ----

std::string dimension_decimal_text(float v, std::int32_t decimals) { return decimal_text(v, decimals, false); }

std::string dimension_fraction_text(float v) {
  char record[64] = {};
  format_dimension_fraction(v, record);
  return counted(record, sizeof record);
}

std::string dimension_tolerance_text(std::int32_t decimals) {
  // The zeroed record is a valid empty text (count 0) for append_tolerance_text to extend. That
  // call has no argument for the places, so they travel through CMDSTA.dim_decimals, which is put
  // back afterwards.
  char record[4 + 96] = {};
  const std::int32_t saved = CMDSTA.dim_decimals;
  CMDSTA.dim_decimals = decimals;
  append_tolerance_text(record);
  CMDSTA.dim_decimals = saved;
  return counted(record, sizeof record);
}

bool dimension_tolerance_set() { return SYSMOD.tol_upper != 0.0f || SYSMOD.tol_lower != 0.0f; }

std::string dimension_prefix_text() {
  return std::string(ATTMOD.prefix_text, static_cast<std::size_t>(std::clamp(ATTMOD.prefix_len, 0, 16)));
}

std::string dimension_suffix_text() {
  return std::string(ATTMOD.suffix_text, static_cast<std::size_t>(std::clamp(ATTMOD.suffix_len, 0, 16)));
}

std::int32_t supplied_dimension_count() { return CONWRK.int_params[1]; }

std::string supplied_dimension_text(std::size_t room) {
  // Characters start at int_params[2], four to a word, hence the cap of 4 * (size - 2) whatever
  // room the caller offers.
  const auto most = static_cast<std::int32_t>(std::min(room, 4 * (std::size(CONWRK.int_params) - 2)));
  const std::int32_t n = std::clamp(supplied_dimension_count(), 0, most);
  std::string s(static_cast<std::size_t>(n), ' ');
  for (std::int32_t k = 0; k < n; ++k) {
    // The inverse of pack_dimension_text: character 5 comes from word 2 + 1, shifted right by 8,
    // which is its second byte.
    const auto w = static_cast<std::uint32_t>(CONWRK.int_params[static_cast<std::size_t>(2 + k / 4)]);
    s[static_cast<std::size_t>(k)] = static_cast<char>((w >> (8 * (k % 4))) & 0xFF);
  }
  return s;
}

void pack_dimension_text(std::string_view text, std::span<std::int32_t> words) {
  const std::size_t n = text.size();
  for (std::size_t k = 0; k < (n + 3) / 4 && k < words.size(); ++k) {
    // Starting from four blanks leaves the unused bytes of the last word padded: "ABCDE" fills one
    // word and then 'E' with three blanks. Characters beyond the given words are dropped silently.
    std::uint32_t packed = 0x20202020u;
    for (std::size_t b = 0; b < 4 && 4 * k + b < n; ++b) {
      packed &= ~(0xFFu << (8 * b));
      packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[4 * k + b])) << (8 * b);
    }
    words[k] = static_cast<std::int32_t>(packed);
  }
}

std::string_view dimension_units_word(std::int32_t units) {
  switch (units) {
    case 3: return " feet";
    case 4: return " inches";
    case 7: return " mm";
    case 8: return " cm";
    case 9: return " m";
    default: return {};
  }
}

std::string_view dimension_reference_end(std::int32_t ref_mode) {
  switch (ref_mode) {
    case 2: return " BSC";
    // The opening parenthesis is written by linear_value_text, so the two places must agree on
    // mode 3.
    case 3: return ")";
    case 4: return " REF";
    default: return {};
  }
}

// ---- Value text ----

std::int32_t dual_decimal_places(std::int32_t units, std::int32_t p) {
  // The places follow from how many digits 10^p has after conversion, so the second value resolves
  // about as finely as the first. For units 14 and p = 2, 100 * 2.54 = 254 gives 3 places; for
  // units 12 and p = 3, 39.37 gives 2.
  const double power = std::pow(10.0, std::clamp(p, 0, 6));
  switch (units) {
    case 10: return digits_of(static_cast<float>(power * 100.0 * 0.08333333333333333) / 2.54);
    case 11: return digits_of(power * 0.39370079331436747);
    case 12: return digits_of(power * 0.03937007933143675);
    case 13: return digits_of(static_cast<double>(static_cast<float>(power * 0.01)) * 12.0 * 2.54);
    case 14: return digits_of(power * 2.54);
    case 15: return digits_of(power * 25.4);
    default: return 1;
  }
}

float dual_value(std::int32_t units, float v) {
  // Codes 10, 11 and 12 are undone by 13, 14 and 15: 1 becomes 0.3048 under 10, and 0.3048 becomes
  // 1 again under 13. Other codes pass v through unchanged.
  switch (units) {
    case 10: return v * 12.0f * 0.0254f;
    case 11: return v * 2.54f;
    case 12: return v * 25.4f;
    case 13: return static_cast<float>(static_cast<double>(v) / 12.0 * 39.370079215952515);
    case 14: return v / 2.54f;
    case 15: return v / 25.4f;
    default: return v;
  }
}

DualUnitsText dual_units_text(float v, std::int32_t units, std::int32_t p) {
  DualUnitsText out;
  const std::int32_t m = dual_decimal_places(units, p);
  // Places go into bits 28-30 and the unit pair into bits 20-22. Units 12 with p = 3 gives 2 << 28
  // and 2 << 20; units 10 leaves the pair bits zero.
  out.format = m << 28;
  if (units >= 11) out.format |= (units - 10) << 20;
  std::string& t = out.text;
  t += TEXT_LINE_END;
  t += '(';
  t += decimal_text(dual_value(units, v), m, false);
  t += ')';
  // This line end is written even when no tolerance follows, so the parenthesised value is closed
  // by a mark on both sides.
  t += TEXT_LINE_END;
  if (tolerance_set()) t += dual_tolerance_text(units, m);
  return out;
}

std::string dual_tolerance_text(std::int32_t units, std::int32_t m) {
  // The tolerances are in the first value's unit: the second line shows
  // them in its own, or "(58.42)" would read "+.01-.00" for .005 and .002.
  const float upper = SYSMOD.tol_upper, lower = SYSMOD.tol_lower;
  // For units 12, .005 and .002 become .127 and .0508 before they are formatted. The shared words
  // must be restored before returning, because build tests the tolerances again when it adds the
  // suffix.
  SYSMOD.tol_upper = dual_value(units, upper);
  SYSMOD.tol_lower = upper == lower ? SYSMOD.tol_upper : dual_value(units, lower);
  std::string t = tolerance_text(m);
  SYSMOD.tol_upper = upper;
  SYSMOD.tol_lower = lower;
  return t;
}

LinearValueText linear_value_text(float v, std::int32_t format, bool trim) {
  LinearValueText out;
  out.format = format;
  const std::int32_t units = CMDSTA.dim_units;
  const bool dual = units >= 10 && units <= 15;
  const std::string prefix = prefix_text();
  std::string& t = out.text;
  t = prefix;
  if (dual && !prefix.empty()) t += {ESC, 'P'};
  // The fraction forms return early: they add no decimal places to the format word and get no
  // reference words, no units word and no second value.
  if (units == 2 || units == 20) {
    t += fraction_text(v);
    out.flags = 0x400;
    if (tolerance_set()) {
      const float up = std::fabs(SYSMOD.tol_upper), lo = std::fabs(SYSMOD.tol_lower);
      t += '~';
      // Only one tolerance fits behind '~', so the larger magnitude is shown: .25 and -.5 give the
      // fraction of .5.
      t += fraction_text(up >= lo ? up : lo);
      out.flags |= 0x800;
    }
    if (units == 20) t += '"';
    return out;
  }
  if (units == 5 || units == 6) {
    t += fraction_text(v);
    out.flags = units == 5 ? 0x2400 : 0x4400;
    return out;
  }
  const std::int32_t p = std::clamp(CMDSTA.dim_decimals, 0, 6);
  std::string value = decimal_text(v, p, trim);
  if (SYSMOD.drafting_standard != 0 && SYSMOD.decimal_point_char == 1) {
    const std::size_t dot = value.find('.');
    if (dot != std::string::npos) value[dot] = ',';
  }
  // With p clamped to 0-6 the places fill bits 25-27, just below those of the second value.
  out.format |= p << 25;
  if (SYSMOD.dim_ref_mode == 3) t += '(';
  t += value;
  bool limits = false;
  if (tolerance_set()) {
    // Limits are written for single units only; dual units keep the value followed by its
    // tolerance text.
    if (ATTMOD.tol_as_limits != 0 && units < 10) {
      limits = true;
      // Starting over from the prefix discards the value and the "(" of mode 3, which is why the
      // closing reference words are skipped for limits. With v = 2.5, upper .01 and lower .02 the
      // two lines are 2.51 and 2.48; the lower tolerance is subtracted.
      t = prefix;
      if (!prefix.empty()) t += {ESC, 'P'};
      t += decimal_text(v + SYSMOD.tol_upper, p, false);
      t += TEXT_LINE_END;
      t += decimal_text(v - SYSMOD.tol_lower, p, false);
      out.flags = 0x1000;
    } else {
      t += tolerance_text(p);
      out.flags = 0x800;
    }
  }
  if (!limits) t += dimension_reference_end(SYSMOD.dim_ref_mode);
  t += dimension_units_word(units);
  if (dual) {
    const DualUnitsText second = dual_units_text(v, units, p);
    t += second.text;
    out.format |= second.format;
  }
  return out;
}

namespace {

// ---- Picks ----

float squared(const float a[2], const float b[2]) {
  // The squared distance is enough to compare which point is nearer, so no root is taken.
  const float dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

}  // namespace

DimensionPoint measured_dimension_point(std::int32_t id, const float pick[2], const DimensionPoint* first,
                                        std::int32_t first_id) {
  DimensionPoint r;
  // An id that is not live yields the origin with code 0 and curve false, so it cannot trigger the
  // coinciding-points error as a second pick.
  if (!is_live_entity(id)) return r;
  eu02(id);
  // Set before the type is examined, so a live pick is marked even when its data later proves too
  // short to give a point.
  ENTHDR.flag_20 = 16;
  eu03(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_CENTRE_MARK) {
    eu04(id);
    const std::vector<float> w = resident_real_data();
    if (w.size() < 4) return r;
    // The words are depth, centre x, centre y, radius and an optional angle. Without the fifth
    // word the arms lie along the axes.
    const float a = w.size() >= 5 ? w[4] : 0.0f;
    const float d = w[3] + CMDSTA.witness_extension;
    const float c = std::cos(a), s = std::sin(a);
    // Arms are a quarter turn apart and their index becomes the pick code. For centre (10, 5),
    // radius 2, extension 0.5 and angle 0 they end at (12.5, 5), (10, 7.5), (7.5, 5) and (10,
    // 2.5).
    float arms[4][3] = {{w[1] + d * c, w[2] + d * s, w[0]},
                        {w[1] - d * s, w[2] + d * c, w[0]},
                        {w[1] - d * c, w[2] - d * s, w[0]},
                        {w[1] + d * s, w[2] - d * c, w[0]}};
    const std::int32_t view = ENTHDR.view;
    float m[12];
    // The arms are carried into the work view before the comparison, because the pick is given in
    // work-view coordinates.
    gm14(view, VIEWST.work_view, m);
    for (auto& arm : arms) {
      float out[3];
      gm15(arm, m, out);
      std::copy(out, out + 3, arm);
    }
    std::int32_t best = 0;
    // The strict comparison keeps the lower arm number on a tie.
    for (std::int32_t k = 1; k < 4; ++k)
      if (squared(arms[k], pick) < squared(arms[best], pick)) best = k;
    std::copy(arms[best], arms[best] + 3, r.point);
    r.code = static_cast<float>(best);
    r.curve = true;
    return r;
  }
  if (type >= 2) {
    float ends[6];
    gm05ca(id, ends);
    const bool second = squared(ends + 3, pick) < squared(ends, pick);
    const float* p = second ? ends + 3 : ends;
    const float* other = second ? ends : ends + 3;
    // Picking one entity twice near the same end takes the opposite end instead, so two picks on a
    // line measure its whole length. The match is on the id and exact x and y of the first result.
    const bool same_end = first != nullptr && first_id == id && p[0] == first->point[0] && p[1] == first->point[1];
    std::copy(same_end ? other : p, (same_end ? other : p) + 3, r.point);
    // The code names the end that was measured, also when it is the other one.
    r.code = second != same_end ? 1.0f : 0.0f;
    r.curve = true;
    return r;
  }
  // curve stays false here, so build does not refuse a second pick of this kind that coincides
  // with the first.
  gm03u(id, r.point);
  r.code = 1.0f;
  return r;
}

namespace {

// ---- The shared build ----

enum class Source { PICKS, STORED };

std::int32_t supplied_count() { return supplied_dimension_count(); }

// Both entries run the same steps; the source decides only how the font word is read, where the
// points come from and whether zeros may be trimmed. Inputs and results share CONWRK and CONREAL,
// so the inputs must be read before step 13 overwrites them.
void build(Source source) {
  const float saved_downspace = CMDSTA.char_ratios[2];
  const float g = CMDSTA.text_dim_gap;
  const float h = CMDSTA.char_size;
  // 1. Stacked text keeps its two lines at least the text gap apart.
  const bool stacked = CMDSTA.dim_units >= 10 || (tolerance_set() && ATTMOD.tol_as_limits == 1);
  // With height .125, gap .1 and ratio 1.5 the lines stand .0625 apart, so the ratio rises to .1 /
  // .125 + 1 = 1.8. A zero height is excluded because it is the divisor.
  if (stacked && (CMDSTA.char_ratios[2] - 1.0f) * h < g && h != 0.0f) CMDSTA.char_ratios[2] = g / h + 1.0f;
  // The widened ratio must last through layout, placement and the final write of r[18], so it is
  // put back only when build ends.
  struct Restore {
    float value;
    ~Restore() { CMDSTA.char_ratios[2] = value; }
  } restore{saved_downspace};

  // 2. The real record.
  LinearRecord r{};
  r[0] = CONREAL.real_params[0];
  r[1] = CONREAL.real_params[1];
  r[2] = h;
  r[16] = CMDSTA.char_ratios[0], r[17] = CMDSTA.char_ratios[1], r[18] = CMDSTA.char_ratios[2];
  r[20] = g;
  r[21] = 1.0f, r[22] = 1.0f, r[23] = -1.0f, r[24] = -1.0f;
  r[25] = CMDSTA.arrow_size;
  r[27] = SYSMOD.tol_upper, r[28] = SYSMOD.tol_lower, r[29] = SYSMOD.drafting_scale;
  r[30] = static_cast<float>(CONWRK.picked[0]);
  r[31] = static_cast<float>(CONWRK.picked[1]);

  // 3. The text format word.
  const std::int32_t font = CMDSTA.text_font;
  // From picks, bit 8 of the font moves to bit 23, since bit 8 has another use in the next step:
  // 0x101 becomes 0x800001. A stored word is taken as it stands.
  std::int32_t format = source == Source::STORED ? font : (font & 0x2FF) | (((font >> 8) & 1) << 23);
  if (CMDSTA.auto_dimensions == 1 && CMDSTA.dim_units >= 10 && CMDSTA.dim_units <= 19) format |= 0x100;
  // Arrow type takes bits 10-13, justification 14-15, orientation 16, text position 17-18 and
  // reference mode 1 bit 19. The masks keep each setting out of its neighbour's bits.
  format |= (SYSMOD.arrow_type & 0xF) << 10;
  format |= (SYSMOD.text_justification & 3) << 14;
  format |= (SYSMOD.text_orientation & 1) << 16;
  format |= (SYSMOD.text_position & 3) << 17;
  if (SYSMOD.dim_ref_mode == 1) format |= 1 << 19;

  // 4. The two points.
  DimensionWords w{CONWRK.dim_kind, CONWRK.dim_witness, 0};
  // Kept to detect whether ordering the points changes the witness word.
  const std::int32_t witness_given = w.witness;
  if (source == Source::PICKS) {
    const float pick1[2] = {CONREAL.real_params[2], CONREAL.real_params[3]};
    const float pick2[2] = {CONREAL.real_params[4], CONREAL.real_params[5]};
    const DimensionPoint p1 = measured_dimension_point(CONWRK.picked[0], pick1, nullptr, 0);
    const DimensionPoint p2 = measured_dimension_point(CONWRK.picked[1], pick2, &p1, CONWRK.picked[0]);
    // The dimension has a single depth, that of the first point; the second point's depth is not
    // used.
    r[3] = p1.point[0], r[4] = p1.point[1], r[15] = p1.point[2];
    r[5] = p2.point[0], r[6] = p2.point[1];
    r[32] = p1.code, r[33] = p2.code;
    if (p2.curve && r[5] == r[3] && r[6] == r[4]) {
      CMDSTA.step = 1;
      go_to_link_with_option(ERROR_ZERO_DIMENSION);
    }
    // 5. The text origin on the first point's depth.
    const std::int32_t mode = CMDSTA.text_origin_mode;
    // In these modes the text cursor is mapped again with the work depth set to the first point's.
    // The call writes into real_params, which is harmless to the pick positions because they were
    // copied above.
    if ((mode == 1 || mode == 4) && CMDSTA.work_depth != r[15]) {
      const float depth = CMDSTA.work_depth;
      CMDSTA.work_depth = r[15];
      map17(CONWRK.text_cursor, CONREAL.real_params);
      CMDSTA.work_depth = depth;
      r[0] = CONREAL.real_params[0];
      r[1] = CONREAL.real_params[1];
    }
  } else {
    // The stored record sits 100 words above the one being built: r[3] comes from word 103 and
    // r[32] from 132. The final copy fills words 0-40 and so leaves it intact.
    r[3] = CONREAL.real_params[103], r[4] = CONREAL.real_params[104];
    r[5] = CONREAL.real_params[105], r[6] = CONREAL.real_params[106];
    r[15] = CONREAL.real_params[115];
    r[32] = CONREAL.real_params[132], r[33] = CONREAL.real_params[133];
  }
  // 6. The points in order.
  order_dimension_points(r, w.witness);
  // A changed witness word signals exchanged points, so the entity ids and pick codes must change
  // places too or they would name the wrong ends.
  if (w.witness != witness_given) {
    std::swap(r[30], r[31]);
    std::swap(r[32], r[33]);
  }

  // 7.-10. The text.
  std::string text;
  std::int32_t flags = 0;
  const bool supplied = supplied_count() > 0;
  std::int32_t kind = w.kind;
  if (kind == 4) {
    const float a = CONREAL.real_params[30];
    r[40] = a;
    // q is a second point on the line through the first point at angle a. The value is the
    // distance from the first point to f, the point gm01e returns, not to the second point itself.
    const float q[2] = {r[3] + std::cos(a), r[4] + std::sin(a)};
    // These words last only until the final copy of the record, which covers them.
    CONREAL.real_params[32] = q[0], CONREAL.real_params[33] = q[1];
    const float p1[2] = {r[3], r[4]}, p2[2] = {r[5], r[6]};
    float f[2], t = 0;
    gm01e(p1, q, p2, f, t);
    CONREAL.real_params[34] = f[0], CONREAL.real_params[35] = f[1];
    if (!supplied) r[26] = std::hypot(f[0] - r[3], f[1] - r[4]);
  }
  if (supplied) {
    // With a supplied text r[26] stays zero, the flags stay 0 and kind 3 is not reduced to
    // horizontal or vertical. The characters must be fetched before int_params receives the new
    // entity.
    format |= SUPPLIED_TEXT;
    text = supplied_dimension_text(std::size(CONWRK.int_params));
  } else {
    if (kind == 3) {
      // A point-to-point dimension whose points share an exact x or y becomes vertical or
      // horizontal: (2, 1) and (2, 5) give kind 2 and the value 4.
      if (r[3] == r[5]) {
        kind = 2;
        CONWRK.text_alignment = 0;
      } else if (r[4] == r[6]) {
        kind = 1;
        CONWRK.text_alignment = 0;
      } else {
        r[26] = std::hypot(r[5] - r[3], r[6] - r[4]);
      }
    }
    if (kind == 1) r[26] = std::fabs(r[5] - r[3]);
    if (kind == 2) r[26] = std::fabs(r[6] - r[4]);
    // Unknown kinds are measured as horizontal, matching the default branch of the placement.
    if (kind < 1 || kind > 4) r[26] = std::fabs(r[5] - r[3]);
    // Only the text is scaled; r[26] keeps the model distance. A distance of 5 at scale 2 prints
    // 2.5, and a zero scale counts as 1.
    const float scale = SYSMOD.drafting_scale != 0.0f ? SYSMOD.drafting_scale : 1.0f;
    const bool trim = source == Source::PICKS && ICNTL.dim_trim_zeros != 0;
    const LinearValueText value = linear_value_text(r[26] / scale, format, trim);
    text = value.text;
    flags = value.flags;
    format = value.format;
  }
  w.kind = kind;
  CONWRK.dim_kind = kind;
  if (ATTMOD.suffix_len > 0) {
    const std::int32_t units = CMDSTA.dim_units;
    // A supplied text too: its suffix stands behind ESC 'S' where the layout
    // looks for it.
    if ((units >= 10 && units <= 15) || (tolerance_set() && ATTMOD.tol_as_limits == 1)) text += {ESC, 'S'};
    text += dimension_suffix_text();
  }
  // Cut to the words left behind the five leading integers. Line marks and ESC pairs count as
  // characters, and the length stored later is that of the cut text.
  text = text.substr(0, static_cast<std::size_t>(4 * (std::size(CONWRK.int_params) - LINEAR_INT_WORDS_BEFORE_TEXT)));

  // 11. The text box, measured without a gap.
  DimensionText measured;
  measured.chars = text;
  measured.font_word = format;
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), measured.ratios);
  const float saved_gap = CMDSTA.text_dim_gap;
  // With the gap in place the box would already include it, and g is added explicitly to the
  // record's box below.
  CMDSTA.text_dim_gap = 0.0f;
  const float at[3] = {r[0], r[1], h};
  const TextLayout t = layout_text_chars(at, measured.ratios, text, format, 0.0f);
  CMDSTA.text_dim_gap = saved_gap;
  const float W = t.box[2] - t.box[0], H = t.box[3] - t.box[1];
  // The record's box covers prefix, suffix and gap, while box, handed to the placement, leaves out
  // the gap. W and H are the text body alone.
  r[21] = t.box[0] - t.prefix_width - g, r[22] = t.box[1] - g;
  r[23] = t.box[2] + t.suffix_width + g, r[24] = t.box[3] + g;
  TextBox box{t.box[0] - t.prefix_width, t.box[1], t.box[2] + t.suffix_width, t.box[3]};

  // 12. Justification around the placement.
  const std::int32_t j = SYSMOD.text_justification;
  const bool rotated = SYSMOD.text_orientation == 1;
  // Placement works from the left edge of the text, so the origin first moves back by this share
  // and is returned afterwards. Centred text 10 wide at x = 50 is placed from 45 and then gets 5
  // added.
  const float share = j == 1 ? W / 2.0f : (j == 2 ? W : 0.0f);
  auto shift_x = [&](float dx) { r[0] += dx, box[0] += dx, box[2] += dx; };
  if (!((kind == 3 || kind == 4) && rotated)) {
    if (kind == 2 && rotated) {
      r[1] -= share;
      box[1] -= share;
      box[3] = box[1] + H;
    } else {
      shift_x(-share);
    }
  }
  std::int32_t origin_mode = CMDSTA.text_origin_mode;
  // Taken after the ordering step, so the later test sees only changes made by the placement.
  const std::int32_t witness_before = w.witness;
  w.flags = flags;
  switch (kind) {
    case 2:
      place_vertical_dim_parts(r, box, origin_mode, CONWRK.text_alignment, -1, w);
      if (rotated)
        r[1] += share;
      else
        r[0] += share;
      break;
    case 3:
    case 4: {
      const bool placed = kind == 3 ? place_point_to_point_dim_parts(r, box, origin_mode, measured, w)
                                    : place_parallel_dim_parts(r, box, origin_mode, measured, w);
      if (!placed) {
        CMDSTA.step = 1;
        go_to_link_with_option(ERROR_ZERO_PARALLEL);
      }
      // Must mirror the test before the placement: rotated text of these kinds was never shifted.
      if (!rotated) r[0] += share;
      break;
    }
    default: {
      const bool mirrored = CMDSTA.char_ratios[1] < 0.0f;
      // Mirrored text extends the other way. Together with the earlier shift the offsets become
      // -W, -W/2 and 0 for justification 0, 1 and 2, and the same amounts are added back after
      // placement.
      if (mirrored) shift_x(j == 0 ? -W : (j == 2 ? W : 0.0f));
      place_horizontal_dim_parts(r, box, origin_mode, CONWRK.text_alignment, w);
      if (!mirrored)
        r[0] += share;
      else
        r[0] += j == 0 ? W : (j == 1 ? W / 2.0f : 0.0f);
      break;
    }
  }
  CONWRK.dim_witness = w.witness;

  // 13. The entity's words into the work areas.
  const auto n = static_cast<std::int32_t>(text.size());
  // Ten characters need three words, giving a count of 8.
  const std::int32_t int_count = (n + 3) / 4 + LINEAR_INT_WORDS_BEFORE_TEXT;
  auto& iw = CONWRK.int_params;
  iw[0] = kind;
  iw[1] = w.witness;
  iw[2] = w.flags;
  iw[3] = format;
  iw[4] = n;
  pack_dimension_text(text, std::span<std::int32_t>(iw).subspan(5));
  // The placement may change the witness side as well; ids and codes then change places once more.
  if (w.witness != witness_before) {
    std::swap(r[30], r[31]);
    std::swap(r[32], r[33]);
  }
  r[18] = CMDSTA.char_ratios[2];
  // Comes last because the steps above still read their inputs from real_params.
  std::copy(r.begin(), r.end(), CONREAL.real_params);
  CONWRK.entity_type = TYPE_LINEAR_DIMENSION;
  CONWRK.subtype = 0;
  CONWRK.int_count = int_count;
  CONWRK.real_count = LINEAR_REAL_WORDS;
}

}  // namespace

void build_linear_dimension() { build(Source::PICKS); }

void regen_linear_dimension() { build(Source::STORED); }
