// The tolerancing entity's records, slides and reference arrow ends.
#include "engine/drafting/tolerance_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/tolerance_frame_strokes.h"
#include "engine/geom/segment_intersections.h"

namespace {

// Drops font bit 8, which both word builders store separately higher up; bit 9 keeps its place
// just below the arrow style at bit 10.
std::int32_t font_bits(std::int32_t font) { return (font & 0xFF) | (font & 0x200); }

// `text` as whole words, four characters a word, padded with `pad`.
void append_words(std::vector<std::int32_t>& ints, std::string_view text, std::size_t words, char pad = ' ') {
  // The buffer always fills the requested words, so a short text is padded and a long one cut, and
  // whatever is appended next lands at a fixed index.
  std::string s(words * 4, pad);
  text.copy(s.data(), std::min(text.size(), s.size()));
  const std::size_t at = ints.size();
  ints.resize(at + words);
  std::memcpy(ints.data() + at, s.data(), s.size());
}

}  // namespace

std::int32_t frame_word(std::int32_t font, std::int32_t arrow_style, std::int32_t characteristic) {
  // The masks keep an oversized value out of its neighbours' bits. Bits 15-21 stay clear here for
  // with_leader and slide_to_target to fill. Font 0x101 gives 1 in the low byte and sets bit 26.
  return font_bits(font) | ((arrow_style & 0x1F) << 10) | ((characteristic & 0xF) << 22) | (((font >> 8) & 1) << 26);
}

std::int32_t datum_word(std::int32_t font, std::int32_t arrow_style) {
  return font_bits(font) | ((arrow_style & 0xF) << 10) | (((font >> 8) & 1) << 23);
}

// Clears the old leader before setting the new one, so it can be applied again to a word that
// already has one.
std::int32_t with_leader(std::int32_t word, std::int32_t leader) { return (word & ~(7 << 15)) | ((leader & 7) << 15); }

std::string tolerance_text(const FrameSettings& s) {
  std::string t = s.diameter ? std::string(1, DIAMETER_SIGN) : std::string();
  t += s.tolerance;
  // The sign counts towards the field: with it, only 11 characters of the keyed tolerance remain.
  if (t.size() > static_cast<std::size_t>(TOLERANCE_FIELD)) t.resize(TOLERANCE_FIELD);
  return t;
}

SymbolRecord feature_control_frame_record(const FrameSettings& s, const SymbolModals& m, const float origin[2],
                                          const TextWidth& width) {
  SymbolRecord r;
  const float h = m.h;
  const std::string tol = tolerance_text(s);
  // The integer layout is fixed: three words here, three of tolerance text, one of conditions,
  // then three per datum, 16 in all.
  r.ints = {0, frame_word(m.font, m.arrow_style, s.characteristic), static_cast<std::int32_t>(tol.size())};
  append_words(r.ints, tol, 3);
  std::int32_t conditions = s.condition & 0xFF;
  r.reals.assign(FRAME_REAL_WORDS, 0.0f);
  r.reals[0] = origin[0], r.reals[1] = origin[1], r.reals[2] = h, r.reals[3] = m.depth;
  // The box grows by two character heights when it carries a condition: a text 0.6 wide at h =
  // 0.125 gives 0.6 + 0.5 + 0.25 = 1.35.
  r.reals[4] = width(tol) + 4.0f * h + (s.condition != 0 ? 2.0f * h : 0.0f);
  // Collected apart because the conditions word comes before the datums in the record but is
  // complete only after the loop.
  std::vector<std::int32_t> datum_words;
  bool listed = true;
  for (std::size_t i = 0; i < 3; ++i) {
    std::string letters = listed ? s.datums[i] : std::string();
    if (letters.size() > static_cast<std::size_t>(DATUM_FIELD)) letters.resize(DATUM_FIELD);
    // Once one datum is empty the later ones are dropped too, even if they hold letters. Each
    // still writes a zero length and two blank words, while its condition byte and width stay 0.
    if (letters.empty()) listed = false;
    datum_words.push_back(static_cast<std::int32_t>(letters.size()));
    append_words(datum_words, letters, 2);
    if (letters.empty()) continue;
    // One byte per condition: the tolerance's in bits 0-7, then the datums' from bits 8, 16 and
    // 24.
    conditions |= (s.datum_conditions[i] & 0xFF) << (8 * (i + 1));
    r.reals[5 + i] = width(letters) + h + (s.datum_conditions[i] != 0 ? 2.0f * h : 0.0f);
  }
  r.ints.push_back(conditions);
  r.ints.insert(r.ints.end(), datum_words.begin(), datum_words.end());
  r.reals[8] = m.elbow;
  std::copy(m.ratios, m.ratios + 3, r.reals.begin() + 11);
  r.reals[14] = m.gap;
  r.reals[15] = m.arrow_size;
  r.reals[17] = 1, r.reals[18] = 1, r.reals[19] = -1, r.reals[20] = -1;
  return r;
}

std::string datum_text(std::string_view letters) {
  std::string t = "-";
  t += letters.substr(0, DATUM_FIELD);
  t += '-';
  return t;
}

// Three leading words plus the text rounded up to whole words: n = 3 gives 4, n = 5 gives 5. The
// two dashes of datum_text keep n at 2 or more.
std::int32_t datum_int_words(std::int32_t n) { return (n - 1) / 4 + 4; }

SymbolRecord datum_reference_record(std::string_view letters, const SymbolModals& m, const float origin[2],
                                    const TextWidth& width) {
  SymbolRecord r;
  const std::string text = datum_text(letters);
  const auto n = static_cast<std::int32_t>(text.size());
  r.ints = {0, datum_word(m.font, m.arrow_style), n};
  // The unused characters of the last word are dashes, not blanks; the count in the third word
  // tells where the text ends.
  append_words(r.ints, text, static_cast<std::size_t>(datum_int_words(n) - 3), '-');
  r.reals.assign(DATUM_REAL_WORDS, 0.0f);
  r.reals[0] = origin[0], r.reals[1] = origin[1], r.reals[2] = m.h, r.reals[3] = m.depth;
  r.reals[4] = width(text) + m.h;
  std::copy(m.ratios, m.ratios + 3, r.reals.begin() + 7);
  r.reals[10] = m.gap;
  r.reals[11] = m.arrow_size;
  r.reals[13] = 1, r.reals[14] = 1, r.reals[15] = -1, r.reals[16] = -1;
  r.reals[17] = m.elbow;
  return r;
}

Slide slide_to_target(std::int32_t word, std::int32_t connection, float x, float y, float w, float h,
                      const float target[2]) {
  const auto c = tolerance_attachment_point(connection, x, y, w, h);
  // Any earlier slide is wiped first, both connection and sideways bit, so sliding a symbol again
  // leaves no stale bits.
  Slide s{x, y, (word & ~(7 << 18) & ~SLID_SIDEWAYS) | ((connection & 7) << 18)};
  // Moves along one axis only, the one with the smaller miss; equal misses go sideways.
  if (std::fabs(c[1] - target[1]) < std::fabs(c[0] - target[0])) {
    const bool upper = connection == 5 || connection == 6;
    const bool lower = connection == 3 || connection == 4;
    // Works back from the target to the symbol's y, taking its height as 2h. With h = 1 and target
    // y = 10, connection 5 gives y = 8, connection 3 gives 10 and connection 1 gives 9.
    s.y = target[1] - (upper ? 2.0f * h : lower ? 0.0f : h);
  } else {
    const bool right = connection == 2 || connection == 4 || connection == 5;
    s.x = target[0] - (right ? w : 0.0f);
    s.word |= SLID_SIDEWAYS;
  }
  return s;
}

ArrowEnds dimension_arrow_ends(std::int32_t kind, const std::vector<float>& r) {
  ArrowEnds e;
  // Too few words to read r[10]: both ends stay at (0, 0).
  if (r.size() < 11) return e;
  float d1[2] = {r[9], r[10]}, d2[2] = {r[9], r[10]};
  // A dimension line outside its witness lines turns each arrow to face its
  // own witness line.
  const auto turn = [&](float a, float b, float c, int axis) {
    const float sign = (a - b) > 0.0f ? 1.0f : (a - b) < 0.0f ? -1.0f : 0.0f;
    if (sign == 0.0f) return;
    // True only when b lies strictly between a and c. With a = 5, b = 3, c = 1 the sign is 1, so
    // d1 becomes -1 and d2 becomes 1 on this axis; the other component keeps its stored value.
    if ((a - c) * sign > 0.0f && sign * (c - b) < 0.0f) {
      d1[axis] = -sign;
      d2[axis] = sign;
    }
  };
  if (kind == 1) turn(r[4], r[1], r[6], 1);
  if (kind == 2) turn(r[3], r[0], r[5], 0);
  // Each end is its own stored point moved by its own length, r[7] or r[8], along its direction.
  e.ends[0][0] = r[3] + r[7] * d1[0], e.ends[0][1] = r[4] + r[7] * d1[1];
  e.ends[1][0] = r[5] + r[8] * d2[0], e.ends[1][1] = r[6] + r[8] * d2[1];
  return e;
}

std::int32_t nearer_end(const ArrowEnds& e, const float p[2]) {
  const float a = std::hypot(p[0] - e.ends[0][0], p[1] - e.ends[0][1]);
  const float b = std::hypot(p[0] - e.ends[1][0], p[1] - e.ends[1][1]);
  return b < a ? 1 : 0;
}

namespace {

// `first` counts words from 1, hence the -1 below. A negative count gives an empty text; the
// caller must make sure the words hold `count` characters.
std::string text_at(const std::int32_t* words, std::int32_t first, std::int32_t count) {
  std::string s(static_cast<std::size_t>(std::max(count, 0)), ' ');
  std::memcpy(s.data(), words + first - 1, s.size());
  return s;
}

}  // namespace

DialogChoices decode_frame_dialog(std::int32_t code, const std::int32_t* words, FrameSettings& out) {
  DialogChoices c;
  c.origin = code & 7;
  // Four bits can hold 0-15, so 0 becomes 1, and 14 and 15 become 13.
  out.characteristic = std::clamp((code >> 3) & 15, 1, 13);
  out.diameter = ((code >> 7) & 1) != 0;
  // Leaves room for the sign that tolerance_text puts in front, so a packed length of 15 becomes
  // 12, or 11 with the sign.
  const std::int32_t length = std::min((code >> 8) & 15, TOLERANCE_FIELD - (out.diameter ? 1 : 0));
  out.tolerance = text_at(words, 3, length);
  out.condition = (code >> 12) & 3;
  for (std::size_t i = 0; i < 3; ++i) {
    // Word number, from 1, of the datum's length: 6, 9, 12. The letters start one word later.
    const std::int32_t at = 6 + 3 * static_cast<std::int32_t>(i);
    out.datums[i] = text_at(words, at + 1, std::clamp(words[at - 1], 0, DATUM_FIELD));
    out.datum_conditions[i] = (code >> (14 + 2 * i)) & 3;
  }
  c.leader = (code >> 20) & 7;
  c.connection = (code >> 23) & 7;
  c.arc_centre = ((code >> 24) & 1) != 0;
  return c;
}

DialogChoices decode_datum_dialog(std::int32_t code, const std::int32_t* words, std::string& letters) {
  DialogChoices c;
  c.origin = code & 7;
  c.leader = (code >> 3) & 7;
  c.connection = (code >> 6) & 7;
  c.arc_centre = ((code >> 9) & 1) != 0;
  // The three bits hold the length less one, so 0-7 means 1-8 letters and never an empty text.
  letters = text_at(words, 5, ((code >> 10) & 7) + 1);
  return c;
}

namespace {

// Where segment a-b crosses the chord p-q within the chord (gm02l codes 3
// and 4).
bool crosses_chord(const float a[2], const float b[2], const std::array<float, 2>& p, const std::array<float, 2>& q,
                   float at[2]) {
  const float segs[8] = {a[0], a[1], b[0], b[1], p[0], p[1], q[0], q[1]};
  std::int32_t code = 0;
  float t1 = 0, t2 = 0;
  gm02l(segs, at, code, t1, t2);
  return code == 3 || code == 4;
}

}  // namespace

CurveAim aim_at_curve(const CurvePoint& point_at, float t0, float t1, const float a[2], const float b[2],
                      float tolerance) {
  CurveAim out;
  const float third = (t1 - t0) / 3.0f;
  // The last entry is t1 itself, so rounding in the thirds can't move the end of the curve.
  const float ts[4] = {t0, t0 + third, t0 + 2.0f * third, t1};
  std::array<float, 2> pts[4];
  for (int k = 0; k < 4; ++k) pts[k] = point_at(ts[k]);
  int kept = -1;
  float best = 0;
  for (int k = 0; k < 3; ++k) {
    float at[2];
    if (!crosses_chord(a, b, pts[k], pts[k + 1], at)) continue;
    const float d = std::hypot(at[0] - a[0], at[1] - a[1]);
    // The strict comparison keeps the earlier chord when two crossings are equally far from `a`.
    if (kept < 0 || d < best) kept = k, best = d;
  }
  if (kept < 0) {
    out.t = (t0 + t1) / 2.0f;
    out.p = point_at(out.t);
    return out;
  }
  float ta = ts[kept], tb = ts[kept + 1];
  // A tolerance of 0 or a parameter that stops shrinking ends the search
  // after enough halvings for single precision.
  for (int n = 0; n < 64 && std::fabs(ta - tb) > tolerance; ++n) {
    const float tm = (ta + tb) / 2.0f;
    float at[2];
    // Only the first half is tested; without a crossing there, the second half is taken unchecked.
    // From [1, 2], a crossing on the chord from 1 to 1.5 leaves [1, 1.5], otherwise [1.5, 2].
    if (crosses_chord(a, b, point_at(ta), point_at(tm), at))
      tb = tm;
    else
      ta = tm;
  }
  // Reports the interval's starting end, not its middle, so `t` and `p` belong to the same
  // parameter.
  out.t = ta;
  out.p = point_at(ta);
  return out;
}
