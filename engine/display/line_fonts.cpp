// Line-font patterns and their fitting to lines and arcs.
#include "engine/display/line_fonts.h"

#include <cmath>

namespace {

// More dashes than this on one line or arc cannot be seen apart; such a
// line is drawn solid rather than looping for ever on a tiny pattern.
constexpr float MAX_PERIODS = 100000.0f;

// An arc spanning at least this much is a full circle for the pattern.
constexpr float FULL_CIRCLE_SPAN = 6.275f;

// One repeat includes its trailing gap, so n periods end on a gap and the fitters add one more
// first element to close the line. With first 6, short element 1, gap 1 and two shorts it is 6 + 2
// * 2 + 1 = 11.
float period(const FontPattern& p) {
  return p.composite ? p.first + static_cast<float>(p.shorts) * (p.gap + p.short_element) + p.gap : p.first + p.gap;
}

// Lays out one long element [at, at + length); the split first element of
// Dash Dash Dot is two dashes of (length - gap) / 2 with the gap between.
template <typename Out>
void put_long(const FontPattern& p, float at, float length, Out&& out) {
  if (!p.split_first) {
    out(at, at + length, true, true);
    return;
  }
  // Stretching changes only the two dashes, never the gap: length 10 with gap 2 gives 0 to 4 and 6
  // to 10. Only the outer ends are flagged as opening and closing.
  const float half = (length - p.gap) / 2.0f;
  out(at, at + half, true, false);
  out(at + half + p.gap, at + length, false, true);
}

}  // namespace

std::optional<FontPattern> font_pattern(std::int32_t font, const FontLengths& l) {
  // The braces fill FontPattern in declaration order (composite, first, short_element, gap,
  // shorts, split_first), so reordering its float fields would silently swap lengths.
  switch (font) {
    case FONT_SHORT_DASH: return FontPattern{false, l.short_dash, 0, l.short_space, 0, false};
    case FONT_PHANTOM: return FontPattern{true, l.long_dash, l.short_dash, l.short_space, 2, false};
    case FONT_CENTERLINE: return FontPattern{true, l.long_dash, l.short_dash, l.short_space, 1, false};
    case FONT_MEDIUM_DASH: return FontPattern{false, l.medium_dash, 0, l.medium_space, 0, false};
    case FONT_LONG_DASH: return FontPattern{false, l.long_dash, 0, l.medium_space, 0, false};
    case FONT_DASH_DOT: return FontPattern{true, l.medium_dash, l.dot, l.medium_space, 1, false};
    case FONT_DASH_DOT_DOT: return FontPattern{true, l.medium_dash, l.dot, l.medium_space, 2, false};
    case FONT_DASH_DASH_DOT:
      // The gap is counted inside the first element, so that put_long gets back two medium dashes
      // when nothing is stretched.
      return FontPattern{true, 2.0f * l.medium_dash + l.medium_space, l.dot, l.medium_space, 1, true};
    case FONT_DOTTED: return FontPattern{false, l.dot, 0, l.medium_space, 0, false};
    default: return std::nullopt;
  }
}

std::vector<LineDash> fit_line_dashes(const FontPattern& p, float length, ChainPlace place) {
  std::vector<LineDash> dashes;
  const float u = period(p);
  // The negated comparisons also turn away NaN, which would pass a plain "less than" test.
  if (!(length * length >= 1e-20f) || !(u > 0.0f)) return dashes;
  const float periods = std::trunc((length - p.first) / u);
  // Tested before the cast below, since a float too large for the integer type has no defined
  // conversion.
  if (periods > MAX_PERIODS) return dashes;
  std::int32_t n = periods < 1.0f ? 1 : static_cast<std::int32_t>(periods);
  const float rest = length - (static_cast<float>(n) * u + p.first);
  // The rest is shared by n + 1 first elements while gaps and shorts keep their size. Simple
  // pattern 3 and 1 on length 21: n = 4, rest 2, first 3.4, and 5 * 3.4 + 4 = 21. With n forced to
  // 1 the rest can be negative and shrinks the dashes.
  float first = p.first + rest / static_cast<float>(n + 1);
  float gap = p.gap;
  // Short-line rules, in order.
  if (!p.composite && first < gap && gap <= p.first) {
    // Dash, gap and dash each take a third of the line.
    first = gap = length / 3.0f;
    n = 1;
  }
  if (p.composite && !p.split_first && p.gap <= p.short_element && first <= 1.5f * p.short_element) return dashes;
  // At three gaps each half dash would be just as long as the gap between them.
  if (p.split_first && first <= 3.0f * p.gap) return dashes;
  if (first <= 0.0f) return dashes;

  const std::int32_t m = place.dash_position == 0 ? 1 : place.dash_position;
  // A line that continues a chain (2 or 3) starts with the middle code 3, and only a lone or first
  // piece starts with 1.
  const std::int32_t first_code = m == 2 ? 3 : m;
  std::int32_t last_code = place.dash_position == 3 ? 3 : 2;
  if (place.long_string && place.dash_position == 1) last_code = 3;

  bool first_element = true;
  // As n is at least 1, the first and last elements are never the same one. For a split element
  // only the outer half gets the end code.
  auto put = [&](float from, float to, bool opens, bool closes, bool last_element) {
    std::int32_t code = 3;
    if (first_element && opens) code = first_code;
    if (last_element && closes) code = last_code;
    dashes.push_back({from, to, code});
  };
  float s = 0.0f;
  if (!p.composite) {
    for (std::int32_t i = 0; i <= n; ++i) {
      put(s, s + first, true, true, i == n);
      first_element = false;
      s += first + gap;
    }
    return dashes;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    put_long(p, s, first, [&](float a, float b, bool o, bool c) { put(a, b, o, c, false); });
    first_element = false;
    float e = s + first;
    for (std::int32_t j = 0; j < p.shorts; ++j) {
      e += p.gap;
      put(e, e + p.short_element, true, true, false);
      e += p.short_element;
    }
    s = e + p.gap;
  }
  put_long(p, s, first, [&](float a, float b, bool o, bool c) { put(a, b, o, c, true); });
  return dashes;
}

std::vector<ArcDash> fit_arc_dashes(const FontPattern& p, float span, bool full_circle) {
  std::vector<ArcDash> dashes;
  const float u = period(p);
  if (!(u > 0.0f) || !(span > 0.0f)) return dashes;
  // The short elements and gaps of one period.
  const float groups = u - p.first;
  float at = 0.0f;
  // Moves `at` past everything between two long elements, so it must alternate with put_element,
  // which shares `at`.
  auto put_groups = [&]() {
    if (!p.composite) {
      at += p.gap;
      return;
    }
    for (std::int32_t j = 0; j < p.shorts; ++j) {
      at += p.gap;
      dashes.push_back({at, at + p.short_element, 0, true, true});
      at += p.short_element;
    }
    at += p.gap;
  };
  auto put_element = [&](float length, std::int32_t element) {
    put_long(p, at, length, [&](float a, float b, bool o, bool c) { dashes.push_back({a, b, element, o, c}); });
    at += length;
  };

  if (span <= p.first + u) {
    if (!p.composite) return dashes;
    // Unsplit example: span 15 with two shorts of 1 and gaps of 1 leaves (15 - 2 - 3) / 2 = 5 for
    // each long element.
    const float k = static_cast<float>(p.shorts);
    const float first = p.split_first ? (span - 3.0f * p.short_element - 4.0f * p.gap) / 2.0f
                                      : (span - k * p.short_element - (k + 1.0f) * p.gap) / 2.0f;
    if (!(first > 0.0f)) return dashes;
    put_element(first, 1);
    put_groups();
    put_element(first, 3);
    return dashes;
  }
  const float periods = std::trunc((span - p.first) / u);
  if (periods > MAX_PERIODS) return dashes;
  const auto n = static_cast<std::int32_t>(periods);
  const float rest = span - (static_cast<float>(n) * u + p.first);
  if (!full_circle || span < FULL_CIRCLE_SPAN) {
    const float first = p.first + rest / static_cast<float>(n + 1);
    if (!(first > 0.0f)) return {};
    for (std::int32_t i = 0; i <= n; ++i) {
      put_element(first, i == 0 ? 1 : (i == n ? 3 : 2));
      // No group follows the last element, so an open arc ends on a dash.
      if (i < n) put_groups();
    }
    return dashes;
  }
  // A full circle: n + 1 whole periods, begun in the middle of a long
  // element and ended with its first half.
  const float first = p.first + (rest - groups) / static_cast<float>(n + 1);
  if (!(first > 0.0f)) return {};
  dashes.push_back({0.0f, first / 2.0f, 1, true, true});
  at = first / 2.0f;
  put_groups();
  // These n elements and the two halves make up the n + 1 long elements of the divisor above.
  for (std::int32_t i = 0; i < n; ++i) {
    put_element(first, 2);
    put_groups();
  }
  dashes.push_back({at, at + first / 2.0f, 3, true, true});
  return dashes;
}
