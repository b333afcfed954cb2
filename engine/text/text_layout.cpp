// Text layout and measurement: the stacked-part grammar, the box of one text
// (layout_text_string) and the leader anchors of a note block
// (measure_text_lines).
//
// Sections: characters and fonts; the stacked parts; one text; note blocks.
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/exec/text_utils.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/font_table.h"
#include "engine/text/hangul_syllables.h"
#include "engine/text/stroke_fonts.h"
#include "engine/window/main_window.h"
#include "engine/window/text_fonts.h"

// ---- Characters and fonts ----

namespace {
// The window layer measures at most this many characters at a time.
constexpr std::int32_t MEASURE_BUFFER = 256;
}  // namespace

std::string_view text_record_chars(std::span<const std::int32_t> record) {
  if (record.empty() || record[0] <= 0) return {};
  const std::size_t room = (record.size() - 1) * sizeof(std::int32_t);
  const std::size_t count = std::min(static_cast<std::size_t>(record[0]), room);
  return {reinterpret_cast<const char*>(record.data() + 1), count};
}

float text_pixel_width(std::string_view chars) {
  float pixels = 0.0f;
  while (!chars.empty()) {
    const std::size_t piece = std::min<std::size_t>(chars.size(), MEASURE_BUFFER);
    char buffer[MEASURE_BUFFER + 1] = {};
    chars.copy(buffer, piece);
    pixels += static_cast<float>(get_text_width(buffer, static_cast<std::int32_t>(piece)));
    chars.remove_prefix(piece);
  }
  return pixels;
}

namespace {

constexpr char ESC = 27;
constexpr char LINE_END = 127;
// Width tables of the built-in proportional fonts are in fiftieths of the height.
constexpr float BUILTIN_HEIGHT_METRIC = 50.0f;

std::int32_t code_at(std::string_view text, std::int32_t k) {
  return static_cast<unsigned char>(text[static_cast<std::size_t>(k - 1)]);
}

// 1-based position of the first `first`, `second` pair in 1 .. n; 0 when none.
std::int32_t find_pair(std::string_view text, std::int32_t n, char first, char second) {
  for (std::int32_t k = 1; k < n; ++k)
    if (text[static_cast<std::size_t>(k - 1)] == first && text[static_cast<std::size_t>(k)] == second) return k;
  return 0;
}

// The kind of a font number's table font (0 for the built-in fonts and for
// numbers outside the table).
std::int32_t table_font_kind(std::int32_t font) {
  const std::int32_t k = font - 10;
  if (k < 1 || k > MAX_TABLE_FONTS) return 0;
  return TXTMOD.font_kind[k - 1];
}

bool is_system_kind(std::int32_t kind) { return kind == 11 || kind == 12; }

// Holds the window layer's measuring face for one call and puts the text
// font back when it ends.
class MeasuringFace {
 public:
  MeasuringFace(std::int32_t font, float height_pixels, float aspect, float delta) {
    get_text_font(saved_);
    const std::int32_t k = std::clamp(font - 10, 1, MAX_TABLE_FONTS);
    const char* face = FONTNM.face_string[k - 1];
    std::int32_t height = static_cast<std::int32_t>(std::clamp(height_pixels, -1e6f, 1e6f));
    select_truetype_font(std::string_view(face, strnlen(face, sizeof FONTNM.face_string[0])), height, aspect,
                         delta - 1.0f, 0);
  }
  ~MeasuringFace() { select_text_font_metrics(saved_); }
  MeasuringFace(const MeasuringFace&) = delete;
  MeasuringFace& operator=(const MeasuringFace&) = delete;

 private:
  std::int32_t saved_ = 0;
};

// A proportional font's width table and its height metric; empty for fonts
// without one.
struct WidthTable {
  std::span<const std::int32_t> widths;  // from code 32
  float metric = 0.0f;
};

WidthTable width_table(std::int32_t font, std::int32_t kind) {
  if (font >= 7 && font <= 10) return {helvetica_font(font <= 8).widths, BUILTIN_HEIGHT_METRIC};
  if ((font == 11 || font == 12) && kind == 0) return {stroke_arrays.widths, stroke_arrays.metrics[1]};
  return {};
}

float table_width(const WidthTable& table, std::int32_t c) {
  if (c < 32 || static_cast<std::size_t>(c - 32) >= table.widths.size()) return 0.0f;
  return static_cast<float>(table.widths[static_cast<std::size_t>(c - 32)]);
}

// Half the stack beyond the line: a stack of two parts of fh x h with a gap
// of fg x h between them, centred on the line.
float stack_reach(float h) { return ((SYSMOD.fraction_spacing - 1.0f) / 2.0f + CMDSTA.fraction_height) * h; }

// Fixed-pitch width of a line of n characters.
float fixed_width(std::int32_t n, float a, float delta, float h) {
  return a * h + static_cast<float>(n - 1) * a * delta * h;
}

// Fixed-pitch width of a line whose stack (d not 0) follows c1 characters.
float stacked_width(std::int32_t c1, std::int32_t d, float a, float delta, float h) {
  const float fh = CMDSTA.fraction_height;
  return a * h * fh + a * delta * h * (static_cast<float>(std::abs(d) - 1) * fh + static_cast<float>(c1));
}

// The base count and stack reach of a line from `first` (1-based) over
// `length` characters of the line, the grammar taken over first .. n.
struct LineStack {
  std::int32_t c1 = 0;
  std::int32_t d = 0;
  float v = 0.0f;
};
LineStack analyse_line(std::string_view text, std::int32_t first, std::int32_t n, std::int32_t length, float h) {
  const StackedParts parts = split_stacked_text(text, first, n - first + 1);
  LineStack line{parts.base, parts.stack, 0.0f};
  const std::int32_t counted = parts.base + parts.upper + parts.lower;
  if (length - counted > 0) line.c1 += length - counted;
  if (line.d == 0) {
    line.c1 += parts.upper + parts.lower;
  } else {
    if (line.d < 0) line.c1 -= 1;  // the backslash is not drawn
    line.v = stack_reach(h);
  }
  return line;
}

// Length of the line from `first` (1-based) to the next 127 or to n.
std::int32_t line_length(std::string_view text, std::int32_t first, std::int32_t n) {
  std::int32_t k = first;
  while (k <= n && text[static_cast<std::size_t>(k - 1)] != LINE_END) ++k;
  return k - first;
}

}  // namespace

// ---- The stacked parts ----

StackedParts split_stacked_text(std::string_view text, std::int32_t start, std::int32_t count) {
  std::int32_t counts[4] = {0, 0, 0, 0};  // by state 1-3
  if (count <= 0 || start < 1) return {};
  std::int32_t s = 1;
  char previous = ' ';
  const std::int32_t last =
      std::min<std::int64_t>(static_cast<std::int64_t>(start) + count - 1, static_cast<std::int64_t>(text.size()));
  for (std::int32_t k = start; k <= last; ++k) {
    const char c = text[static_cast<std::size_t>(k - 1)];
    if (c == ESC || c == LINE_END) break;
    if (c == '\\') {
      // A fraction cell of four characters follows; a blank fourth one is a
      // one-digit denominator. A cell cut short by the text counts as one.
      const std::size_t fourth = static_cast<std::size_t>(k) + 3;
      const bool one_digit = fourth >= text.size() || text[fourth] == ' ';
      return {counts[1] + 1, 2, 2, one_digit ? -1 : -2};
    }
    const bool digit = c >= '0' && c <= '9';
    if (digit || c == ' ') {
      ++counts[s];
    } else if (c == '+' || (c == '-' && previous != '\'')) {
      if (c == '+')
        s = std::min(s + 1, 3);
      else if (s == 2)
        s = 3;
      ++counts[s];
    } else if (s == 3) {
      if (c != '"' && c != '\'' && c != '^' && c != '.') break;
      ++counts[s];
    } else if (c == '~') {
      s = 3;
      ++counts[s];
    } else {
      ++counts[s];
    }
    previous = c;
  }
  const std::int32_t base = counts[1], upper = counts[2], lower = counts[3];
  if (upper > 0 && lower > 0) return {base, upper, lower, std::max(upper, lower)};
  if (upper > 0) return {base, upper, 0, 0};
  return {base, 0, lower, 0};
}

// ---- One text ----

TextLayout layout_text_string(const float (&origin)[3], const float (&ratios)[3], std::span<const std::int32_t> record,
                              std::int32_t font_word, float margin) {
  return layout_text_chars(origin, ratios, text_record_chars(record), font_word, margin);
}

TextLayout layout_text_chars(const float (&origin)[3], const float (&ratios)[3], std::string_view text,
                             std::int32_t font_word, float margin) {
  TextLayout out;
  const float x = origin[0], y = origin[1], h = origin[2];
  const float delta = ratios[0], a = ratios[1], ds = ratios[2];
  const float abs_a = std::fabs(a);
  const std::int32_t f = font_number_of_word(font_word);
  const std::int32_t kind = f > 10 ? table_font_kind(f) : 0;
  const bool system_font = is_system_kind(kind);
  const float default_scale = VIEWST.default_scale;
  const float per_pixel = default_scale > 0.0f ? h / default_scale : 0.0f;

  std::optional<MeasuringFace> face;
  if (system_font) face.emplace(f, default_scale, a, delta);

  std::int32_t n = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 0x7fffffff));
  // Prefix: the characters before the first ESC "P".
  std::int32_t j = 1;
  if (const std::int32_t p = find_pair(text, n, ESC, 'P'); p > 0) {
    j = p + 2;
    // An empty prefix has no width (the pitch rule would make it negative).
    if (p > 1) out.prefix_width = abs_a * h + static_cast<float>(p - 2) * abs_a * delta * h;
  }
  // Suffix: the characters after the first ESC "S".
  if (const std::int32_t q = find_pair(text, n, ESC, 'S'); q > 0) {
    if (q + 2 > n) {
      // An empty suffix has no width.
    } else if (system_font) {
      const std::string_view suffix = text.substr(static_cast<std::size_t>(q + 1), static_cast<std::size_t>(n - q - 1));
      out.suffix_width = text_pixel_width(suffix) * per_pixel;
    } else {
      out.suffix_width = abs_a * h + static_cast<float>(n - q - 2) * abs_a * delta * h;
    }
    n = q - 1;
  }

  // First line, its stack and the baseline of the box.
  const std::int32_t first_length = j <= n ? line_length(text, j, n) : 0;
  const LineStack first = j <= n ? analyse_line(text, j, n, first_length, h) : LineStack{};
  const float v = first.v;
  bool analysed = first.d != 0;
  float y0 = y - v;
  float x_max = x;
  float top = y0 + h + 2.0f * v;

  if (f <= 6 || system_font) {
    float w1 = 0.0f;
    if (system_font) {
      const std::int32_t shown = first.d != 0 ? first.c1 + first.d : first.c1;
      const std::int32_t measured = std::clamp(shown, 0, std::max(n - j + 1, 0));
      w1 = text_pixel_width(text.substr(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(measured))) *
           per_pixel;
    } else if (first.d == 0) {
      w1 = fixed_width(first.c1, a, delta, h);
    } else {
      w1 = stacked_width(first.c1, first.d, a, delta, h);
    }
    x_max = x + w1;
    float widest = w1;
    // Further lines: each 127 that is not the last character opens one.
    for (std::int32_t k = j + first_length; k < n; k += line_length(text, k + 1, n) + 1) {
      const std::int32_t start = k + 1;
      const std::int32_t length = line_length(text, start, n);
      float width;
      const StackedParts parts = analysed ? StackedParts{} : split_stacked_text(text, start, n - start + 1);
      if (!analysed && (parts.base != 0 || parts.upper != 0 || parts.lower != 0 || parts.stack != 0)) {
        analysed = true;
        const LineStack line = analyse_line(text, start, n, length, h);
        width = line.d == 0 ? fixed_width(line.c1, a, delta, h) : stacked_width(line.c1, line.d, a, delta, h);
        y0 -= 2.0f * line.v;
      } else {
        width = fixed_width(length, a, delta, h);
      }
      y0 -= h * ds;
      if (width > widest) {
        widest = width;
        x_max = x + width;
      }
    }
  } else {
    const WidthTable table = width_table(f, kind);
    const bool syllables = (f == 11 || f == 12) && (kind == 1 || kind == 10 || kind == 101);
    float sum = 0.0f;
    std::int32_t in_line = 0, lines = 0, line_start = j;
    x_max = -1e8f;
    for (std::int32_t k = j; k <= n; ++k) {
      const std::int32_t c = code_at(text, k);
      if (c != LINE_END) sum += table_width(table, c);
      ++in_line;
      const bool closed = c == LINE_END;
      if (!closed && k != n) continue;
      float w;
      if (syllables) {
        const std::int32_t length = closed ? k - line_start : k - line_start + 1;
        const std::int32_t cells = compose_hangul_syllables(length, text, line_start).cells;
        w = fixed_width(cells, a, delta, h);
      } else {
        const std::int32_t r = in_line - 1;  // the characters before the closing one
        const float widths = table.metric > 0.0f ? sum / table.metric : 0.0f;
        w = (static_cast<float>(r) * (delta - 1.0f) + widths * a) * h;
      }
      x_max = std::max(x_max, x + w);
      sum = 0.0f;
      in_line = 0;
      ++lines;
      line_start = k + 1;
    }
    if (lines == 0) x_max = x;
    top = y0 + h + 2.0f * v;
    y0 -= static_cast<float>(std::max(lines - 1, 0)) * (2.0f * v + h * ds);
  }

  const float m = margin > 0.0f ? margin : CMDSTA.text_dim_gap;
  out.box[0] = x - m;
  out.box[1] = y0 - m;
  out.box[2] = x_max + m;
  out.box[3] = top + m;
  if (out.prefix_width > 0.0f) out.prefix_width += 2.0f * (delta - 1.0f) * h;
  if (out.suffix_width > 0.0f) out.suffix_width += 2.0f * (delta - 1.0f) * h;
  return out;
}

// ---- Note blocks ----

void measure_text_lines(std::int32_t side_word, const float (&origin)[3], float angle,
                        std::span<const std::int32_t> note, float (&points)[4]) {
  const float x = origin[0], y = origin[1], h = origin[2];
  const float delta = CMDSTA.char_ratios[0], a = CMDSTA.char_ratios[1], ds = CMDSTA.char_ratios[2];
  const std::int32_t flags = note.empty() ? 0 : note[0];
  const std::int32_t f = note.size() > 1 ? font_number_of_word(note[1]) : 0;
  const std::string_view text = note.size() > 2 ? text_record_chars(note.subspan(2)) : std::string_view{};
  const float s = a < 0.0f ? -1.0f : 1.0f;
  const float m = s * CMDSTA.text_dim_gap;
  const std::int32_t mode = (flags & 0x80) != 0 ? 0 : (flags >> 4) & 7;
  const std::int32_t kind = f > 10 ? table_font_kind(f) : 0;
  const bool system_font = is_system_kind(kind);
  const float factor = VIEWST.screen_scale;

  std::optional<MeasuringFace> face;
  if (system_font) face.emplace(f, factor * h, a, delta);
  const WidthTable table = width_table(f, kind);
  const bool proportional = !system_font && f >= 7 && (f <= 10 || kind == 0);
  // Widths of kind 0 fonts are in fiftieths of the height.
  const float scale = 1.0f / BUILTIN_HEIGHT_METRIC;

  std::int32_t lines = 0, c_max = 0, c1 = 0;
  float w1 = 0.0f, w_max = 0.0f;
  std::size_t line_start = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const bool closed = k < text.size() && text[k] == LINE_END;
    if (k < text.size() && !closed) continue;
    const std::string_view line = text.substr(line_start, k - line_start);
    line_start = k + 1;
    const std::int32_t count = static_cast<std::int32_t>(line.size());
    if (closed && count < 2) continue;  // not a line: the next is still the first
    float width = 0.0f;
    if (system_font) {
      width = factor > 0.0f ? text_pixel_width(line) / factor : 0.0f;
    } else if (proportional) {
      for (const char ch : line) width += table_width(table, static_cast<unsigned char>(ch));
      width *= scale;
    }
    if (lines == 0) {
      c1 = count;
      if (system_font || (f >= 7 && f <= 10)) w1 = width;
    }
    ++lines;
    c_max = std::max(c_max, count);
    if (std::fabs(width) > std::fabs(w_max)) w_max = width;
  }

  float wide = 0.0f, first_width = 0.0f;
  if (f <= 6) {
    wide = static_cast<float>(c_max) * a * delta * h;
    first_width = static_cast<float>(c1) * a * delta * h;
  } else if (system_font) {
    wide = w_max;
    first_width = w1;
  } else {
    wide = (w_max * a + (delta - 1.0f) * static_cast<float>(c_max - 1)) * h;
    first_width = (w1 * a + (delta - 1.0f) * static_cast<float>(c1 - 1)) * h;
  }

  float e = h / 2.0f;
  if (mode == 2) e = h / 2.0f - static_cast<float>(std::max(lines - 1, 0)) * ds * h / 2.0f;
  const float c = std::cos(angle), sn = std::sin(angle);
  const float ux = -e * sn, uy = e * c;
  float near, far;
  if ((side_word & 1) == 0) {
    near = -m;
    far = -(m + SYSMOD.leader_gap);
  } else {
    const float w = (mode != 0 && mode != 2) ? first_width : wide;
    near = w + m;
    far = wide + m + s * SYSMOD.leader_gap;
  }
  points[0] = x + far * c + ux;
  points[1] = y + far * sn + uy;
  points[2] = x + near * c + ux;
  points[3] = y + near * sn + uy;
}
