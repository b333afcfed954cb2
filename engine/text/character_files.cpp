// Character files and the stroke-font file made from them: the records,
// the names, the segments of arcs and splines, the ordering into chains,
// the template and the font file text.
#include "engine/text/character_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "engine/exec/text_utils.h"
#include "engine/files/output_file_name.h"
#include "engine/text/stroke_fonts.h"

// Converts character segments between memory, character files and the stroke-font file.
// character_record writes the fixed columns that read_character_records takes apart again, so the
// two must change together. Arcs and splines are cut into short segments first, and
// sort_character_segments then joins touching ones into chains, which lets font_file_text spend
// one point code instead of two on each continuing segment. The functions keep no state between
// calls.
std::string character_record(const CharacterSegment& s) {
  char line[80];
  std::snprintf(line, sizeof line, "%4d%12.4f%12.4f%12.4f%12.4f", 2, static_cast<double>(s.x1),
                static_cast<double>(s.y1), static_cast<double>(s.x2), static_cast<double>(s.y2));
  return line;
}

namespace {

// A fixed-width field: blank gives 0; otherwise a number filling it (blanks
// around it allowed).
std::optional<double> field_value(std::string_view f, bool integer) {
  const std::size_t a = f.find_first_not_of(' ');
  if (a == std::string_view::npos) return 0.0;
  const std::size_t b = f.find_last_not_of(' ');
  const std::string text(f.substr(a, b - a + 1));
  char* end = nullptr;
  const double v = integer ? static_cast<double>(std::strtol(text.c_str(), &end, 10)) : std::strtod(text.c_str(), &end);
  // The number must use up the whole trimmed text, so "12x" and "1 2" are refused, as is "2.0" in
  // an integer field. The finite test is needed because strtod also accepts "inf" and "nan".
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// Stops at the first bad record but keeps the segments read before it, so callers must look at
// bad_line before using them.
CharacterFileRead read_character_records(std::string_view content) {
  constexpr std::size_t KIND_WIDTH = 4, REAL_WIDTH = 12;
  CharacterFileRead out;
  std::int32_t line_number = 0;
  for (std::string_view line : text_lines(content)) {
    ++line_number;
    // Lets files with CR LF line ends read the same as those with LF alone.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto bad = [&](const char* why) {
      out.bad_line = line_number;
      out.message = why;
      return out;
    };
    if (line.find('\0') != std::string_view::npos) return bad("holds a character that is no text");
    const std::optional<double> kind = field_value(line.substr(0, std::min(line.size(), KIND_WIDTH)), true);
    if (!kind) return bad("holds a record kind that is no number");
    // A blank line has kind 0 and is passed over here too; the coordinates of other kinds are not
    // checked.
    if (*kind != 2.0) continue;
    float v[4];
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t from = KIND_WIDTH + k * REAL_WIDTH;
      // Columns beyond the end of the line count as 0: a 28-character record holds x1 and y1 only,
      // and its segment ends at (0, 0).
      const std::optional<double> x =
          from < line.size() ? field_value(line.substr(from, std::min(REAL_WIDTH, line.size() - from)), false) : 0.0;
      if (!x || std::fabs(*x) > 1e6) return bad("holds a coordinate that is no number");
      v[k] = static_cast<float>(*x);
    }
    out.segments.push_back({v[0], v[1], v[2], v[3]});
  }
  return out;
}

std::optional<std::string> character_file_name(std::string_view typed) {
  if (typed.size() != 1) return std::nullopt;
  // The cast keeps codes above 127 positive where char is signed, so code 233 gives c233.chr and
  // not a negative number.
  return "c" + std::to_string(static_cast<unsigned char>(typed[0])) + ".chr";
}

std::optional<std::int32_t> character_code_of_name(std::string_view name) {
  // One to four digits after the first character, which is not itself checked. The code therefore
  // stays at or below 9999 and cannot overflow.
  if (name.size() < 2 || name.size() > 5) return std::nullopt;
  std::int32_t code = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + (c - '0');
  }
  return code;
}

// Chains grow at their end only, and the lowest unwritten index that fits is taken. Segments
// (0,0)-(1,0), (5,5)-(6,6), (2,0)-(1,0) come out as (0,0)-(1,0), (1,0)-(2,0), (5,5)-(6,6), the
// last one read having been reversed. Each segment is written once, so the count does not change.
std::vector<CharacterSegment> sort_character_segments(const std::vector<CharacterSegment>& segments) {
  constexpr float NEAR = 0.001f;
  std::vector<CharacterSegment> out;
  std::vector<bool> written(segments.size(), false);
  auto near = [](float ax, float ay, float bx, float by) {
    return std::fabs(ax - bx) <= NEAR && std::fabs(ay - by) <= NEAR;
  };
  for (std::size_t first = 0; first < segments.size(); ++first) {
    if (written[first]) continue;
    written[first] = true;
    out.push_back(segments[first]);
    for (bool found = true; found;) {
      found = false;
      const CharacterSegment end = out.back();
      for (std::size_t k = 0; k < segments.size() && !found; ++k) {
        if (written[k]) continue;
        const CharacterSegment& s = segments[k];
        // The start is tried before the end, so a segment with both ends near the chain's end
        // keeps its direction.
        if (near(s.x1, s.y1, end.x2, end.y2)) {
          out.push_back(s);
        } else if (near(s.x2, s.y2, end.x2, end.y2)) {
          out.push_back({s.x2, s.y2, s.x1, s.y1});
        } else {
          continue;
        }
        written[k] = true;
        found = true;
      }
    }
  }
  return out;
}

// Factor 32 over a quarter circle gives 8 points. An end angle below the start gives a negative
// number and is raised to 2, a single chord. The clamp comes before the cast because converting a
// double outside the integer range is undefined.
std::int32_t arc_character_points(std::int32_t factor, float start, float end) {
  const double n = static_cast<double>(factor) * (static_cast<double>(end) - start) / (2.0 * std::numbers::pi);
  if (!std::isfinite(n)) return 2;
  return static_cast<std::int32_t>(std::clamp(n, 2.0, 1e6));
}

std::vector<CharacterSegment> arc_character_segments(float cx, float cy, float r, float start, float end,
                                                     std::int32_t factor) {
  const std::int32_t n = arc_character_points(factor, start, end);
  std::vector<CharacterSegment> out;
  // At least 2 points are promised, so the divisor is never 0, and dividing by n - 1 puts the last
  // point on the end angle.
  const double step = (static_cast<double>(end) - start) / (n - 1);
  auto at = [&](std::int32_t i) {
    const double a = start + step * i;
    return std::array<float, 2>{static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a))};
  };
  std::array<float, 2> last = at(0);
  for (std::int32_t i = 1; i < n; ++i) {
    const std::array<float, 2> p = at(i);
    out.push_back({last[0], last[1], p[0], p[1]});
    last = p;
  }
  return out;
}

std::int32_t spline_character_steps(std::int32_t factor, std::int32_t points) {
  return std::max(factor * points - 2, 1);
}

std::int32_t character_template_size(std::int32_t item) {
  switch (item) {
    case 1: return 511;
    case 2: return 255;
    case 3: return 127;
    default: return 63;
  }
}

CharacterTemplate character_template(std::int32_t size) {
  const auto a = static_cast<float>(size);
  // Integer division keeps the baseline on a whole grid line: 511 x 2 / 7 gives 146, and 63 gives
  // 18.
  const auto b = static_cast<float>(size * 2 / 7);
  CharacterTemplate t;
  t.lines = {CharacterSegment{0, 0, a, 0}, CharacterSegment{a, 0, a, a}, CharacterSegment{a, a, 0, a},
             CharacterSegment{0, a, 0, 0}, CharacterSegment{0, b, a, b}};
  t.cx = 0;
  t.cy = b;
  // Also whole-number division before the halving: 511 / 63 is 8, so the radius is 4; size 63
  // gives 0.5.
  t.radius = static_cast<float>(size / 63) * 0.5f;
  return t;
}

std::optional<std::string> font_file_name(std::string_view typed) {
  if (typed.size() > 92) return std::nullopt;
  return output_file_name(typed, ".fnt");
}

std::optional<std::string> font_file_text(std::int32_t filled, float height, float baseline,
                                          const std::vector<FontCharacter>& characters, float tolerance,
                                          std::string& message) {
  constexpr std::int32_t FIRST_CODE = 32, LAST_CODE = 828, GRID_MOST = 511;
  std::vector<std::int32_t> index(STROKE_INDEX_VALUES, 0), widths(STROKE_WIDTHS, 0);
  // The blank's width when there is no file for code 32 or that file has no segments.
  widths[0] = 40;
  std::vector<std::int32_t> points;
  auto grid = [](float v) { return static_cast<std::int32_t>(std::lround(v)); };
  for (const FontCharacter& ch : characters) {
    if (ch.code < FIRST_CODE || ch.code > LAST_CODE) continue;
    // Two index values per code: the number of point codes, then the position of the first,
    // counted from 1. Code 65 uses slots 66 and 67.
    const auto slot = static_cast<std::size_t>(2 * (ch.code - FIRST_CODE));
    index[slot + 1] = static_cast<std::int32_t>(points.size()) + 1;
    // The blank draws nothing; its file only supplies a width, the horizontal extent of the first
    // segment.
    if (ch.code == FIRST_CODE) {
      index[slot] = index[slot + 1] = 0;
      if (!ch.segments.empty()) widths[0] = static_cast<std::int32_t>(std::fabs(ch.segments[0].x2 - ch.segments[0].x1));
      continue;
    }
    // Lies outside the grid, more than 0.5 from any accepted coordinate, so with a tolerance up to
    // 0.5 the first segment always opens a contour.
    float px = -1.0f, py = -1.0f;
    std::int32_t& width = widths[static_cast<std::size_t>(ch.code - FIRST_CODE)];
    for (const CharacterSegment& s : ch.segments) {
      // Checked before rounding, so the result is 0 to 511 and x cannot spill into the y part of
      // the code. The negated form also refuses NaN.
      for (const float v : {s.x1, s.y1, s.x2, s.y2})
        if (!(v > -0.5f && v < GRID_MOST + 0.5f)) {
          message = "Character " + std::to_string(ch.code) + " Lies Outside The Grid";
          return std::nullopt;
        }
      width = std::max(width, static_cast<std::int32_t>(std::max(s.x1, s.x2)));
      if (std::fabs(s.x1 - px) > tolerance || std::fabs(s.y1 - py) > tolerance) {
        // The largest plain code is 511 x 512 + 511 = 262143, so adding 262144 marks a contour
        // start without ambiguity. A segment from (3, 2) to (10, 2) gives 263171 and then 1034.
        points.push_back(grid(s.y1) * 512 + grid(s.x1) + 262144);
        ++index[slot];
      }
      points.push_back(grid(s.y2) * 512 + grid(s.x2));
      ++index[slot];
      px = s.x2, py = s.y2;
    }
    if (static_cast<std::int32_t>(points.size()) > FONT_FILE_MOST_POINTS) {
      message = "Too Many Points For A Font File";
      return std::nullopt;
    }
  }
  std::string out;
  char field[32];
  auto put = [&](std::int64_t v) {
    std::snprintf(field, sizeof field, "%8lld\n", static_cast<long long>(v));
    out += field;
  };
  // The header is one record of three fields, as the stroke-font loader
  // reads it.
  std::snprintf(field, sizeof field, "%8lld%8lld", static_cast<long long>(filled), static_cast<long long>(height));
  out += field;
  put(static_cast<std::int64_t>(baseline));
  for (const std::int32_t p : points) put(p);
  put(STROKE_END_MARK);
  for (const std::int32_t v : index) put(v);
  put(STROKE_END_MARK);
  for (const std::int32_t v : widths) put(v);
  return out;
}
