// DXF colours, line types, the run's layer-to-level mapping and the header
// variables the reader honours.
//
// Sections: colours; line types; layers; header variables; values.
#include "exchange/dxf/reader/dxf_settings.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/window/device_palette.h"
#include "exchange/dxf/reader/dxf_tables.h"

std::string_view trim_right(std::string_view text) {
  // The value fields are blank padded to thousands of characters and
  // trimmed for every group read: blanks are passed 32, then 8 at a time.
  constexpr std::uint64_t blanks = 0x2020202020202020u;
  std::size_t end = text.size();
  for (std::uint64_t w[4]; end >= 32; end -= 32) {
    std::memcpy(w, text.data() + end - 32, 32);
    if (((w[0] ^ blanks) | (w[1] ^ blanks) | (w[2] ^ blanks) | (w[3] ^ blanks)) != 0) break;
  }
  for (std::uint64_t w = 0; end >= 8; end -= 8) {
    std::memcpy(&w, text.data() + end - 8, 8);
    if (w != blanks) break;
  }
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\r' || text[end - 1] == '\t')) --end;
  return end == 0 ? std::string_view() : text.substr(0, end);
}

std::string_view trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : trim_right(text.substr(first));
}

// ---- Colours ----

std::array<double, 3> dxf_aci_rgb(std::int32_t c) {
  static constexpr double basic[9][3] = {{255, 0, 0},   {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255},
                                         {255, 0, 255}, {0, 0, 0},     {0, 0, 0},   {0, 0, 0}};
  static constexpr double greys[6] = {84.15, 118.32, 152.49, 186.66, 220.83, 255.0};
  if (c >= 1 && c <= 9) return {basic[c - 1][0], basic[c - 1][1], basic[c - 1][2]};
  if (c >= 250 && c <= 255) return {greys[c - 250], greys[c - 250], greys[c - 250]};
  if (c < 10 || c > 249) return {0, 0, 0};
  static constexpr double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const std::int32_t h = c / 10, k = c % 10;
  const double hue = (h - 1) * 15.0;
  const double saturation = k % 2 == 0 ? 1.0 : 0.5;
  const double value = 255.0 * values[k / 2];
  // HSV to RGB: chroma, the second largest component and the floor.
  const double chroma = value * saturation;
  const double sector = hue / 60.0;
  const double x = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
  const double m = value - chroma;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(sector)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  return {r + m, g + m, b + m};
}

double rgb_distance_squared(const std::array<double, 3>& rgb, std::int32_t word) {
  const double r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
  return (rgb[0] - r) * (rgb[0] - r) + (rgb[1] - g) * (rgb[1] - g) + (rgb[2] - b) * (rgb[2] - b);
}

std::int32_t nearest_engine_colour_in(std::int32_t c, const std::int32_t (&palette)[27]) {
  if (c == 7 || c < 1 || c > 255) return 0;
  // The palette entry (from 1) that each engine colour 0-14 is compared by.
  static constexpr std::int32_t entry_of[15] = {1, 8, 5, 4, 3, 7, 6, 17, 18, 19, 20, 21, 22, 23, 24};
  const std::array<double, 3> want = dxf_aci_rgb(c);
  std::int32_t best_colour = 0;
  double best = 1.0e20;
  for (std::int32_t i = 0; i < 15; ++i) {
    const double d = rgb_distance_squared(want, palette[entry_of[i] - 1]);
    if (d < best) {
      best = d;
      best_colour = i;
    }
  }
  return best_colour;
}

std::int32_t nearest_engine_colour(std::int32_t c) {
  if (c == 7 || c < 1 || c > 255) return 0;
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  return nearest_engine_colour_in(c, palette);
}

// ---- Line types ----

std::optional<std::int32_t> dxf_line_font(std::string_view name) {
  const std::string_view trimmed = trim_right(name);
  if (trimmed == "CONTINUOUS" || trimmed == "Continuous") return 0;
  struct Rule {
    std::string_view prefix;
    std::int32_t font;
  };
  static constexpr Rule rules[] = {{"DASHED", 4}, {"PHANTOM", 2}, {"CENTER", 3}, {"HIDDEN", 1},
                                   {"DOT", 9},    {"DASHDOT", 6}, {"BORDER", 8}, {"DIVIDE", 7}};
  for (const Rule& r : rules)
    if (name.starts_with(r.prefix)) return r.font;
  return std::nullopt;
}

// ---- Layers ----

namespace {
// The names met in this run and their levels, numbered in the order of
// first meeting; looked up, so that a group 8 is not compared with every
// name met before it.
std::map<std::string, std::int32_t, std::less<>>& run_layer_levels() {
  static std::map<std::string, std::int32_t, std::less<>> levels;
  return levels;
}
}  // namespace

std::optional<std::int32_t> map_dxf_layer_name(std::string_view name, bool& added) {
  added = false;
  const std::string_view key = trim_right(name.substr(0, std::min<std::size_t>(name.size(), DXF_NAME_CHARS)));
  std::map<std::string, std::int32_t, std::less<>>& levels = run_layer_levels();
  if (const auto known = levels.find(key); known != levels.end()) return known->second;
  if (levels.size() >= static_cast<std::size_t>(DXF_LEVELS)) return std::nullopt;
  const auto level = static_cast<std::int32_t>(levels.size());
  levels.emplace(std::string(key), level);
  added = true;
  return level;
}

void forget_dxf_layer_names() { run_layer_levels().clear(); }

std::string layer_map_lines(std::string_view name, std::int32_t level) {
  const std::string_view key = trim_right(name.substr(0, std::min<std::size_t>(name.size(), DXF_NAME_CHARS)));
  return std::string(key) + "\n " + std::to_string(level) + "\n";
}

std::optional<std::vector<LayerMapPair>> read_layer_map_pairs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<LayerMapPair> pairs;
  std::string name, number;
  while (std::getline(in, name)) {
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name.size() > static_cast<std::size_t>(DXF_NAME_CHARS)) name.resize(DXF_NAME_CHARS);
    if (trim_right(name).empty()) break;
    // The level: the next line that is not empty, in free format.
    bool got = false;
    while (std::getline(in, number)) {
      if (number.find_first_not_of(" \t\r") != std::string::npos) {
        got = true;
        break;
      }
    }
    if (!got) break;
    char* end = nullptr;
    const long level = std::strtol(number.c_str(), &end, 10);
    if (end == number.c_str()) break;
    pairs.push_back({name, level});
  }
  return pairs;
}

// ---- Header variables ----

HeaderValue dxf_header_value_kind(std::string_view name) {
  const std::string_view n = trim_right(name);
  if (n == "$ANGDIR" || n == "$CECOLOR") return HeaderValue::INTEGER;
  if (n == "$DIMSCALE" || n == "$DIMGAP" || n == "$DIMEXE" || n == "$DIMEXO" || n == "$DIMASZ")
    return HeaderValue::REAL;
  if (n == "$CELTYPE") return HeaderValue::TEXT;
  return HeaderValue::NONE;
}

// ---- Values ----

namespace {

// The magnitude from which a double no longer rounds to a finite single
// (the largest single and half its last place): a value written as the
// largest single, 3.402823E38, still reads.
constexpr double SINGLE_OVERFLOW = 3.4028235677973366e+38;

// White space as strtoll skips it in the C locale.
bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The library's road: strtod on the edited token, with its range report.
std::optional<float> strtod_real_value(const std::string& edited) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(edited.c_str(), &end);
  if (end == edited.c_str() || *end != '\0' || errno != 0 || !std::isfinite(v) || std::fabs(v) >= SINGLE_OVERFLOW)
    return std::nullopt;
  return static_cast<float>(v);
}

// The value of a plain decimal, "[+-]digits[.digits]" with at most 15
// significant digits and 22 after the point, the form of nearly every
// value of a file: the digits as a whole number over a power of ten, both
// exact in a double, so that the one division rounds as strtod does.
// Nothing for any other token.
std::optional<double> short_decimal(std::string_view t) {
  static constexpr double powers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t k = 0;
  bool negative = false;
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) negative = t[k++] == '-';
  std::uint64_t whole = 0;
  int significant = 0, after_point = 0;
  bool point = false, digit = false;
  for (; k < t.size(); ++k) {
    const char c = t[k];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digit = true;
    if (whole != 0 || c != '0') ++significant;
    if (significant > 15) return std::nullopt;
    whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    after_point += point ? 1 : 0;
  }
  if (!digit || after_point > 22) return std::nullopt;
  const double v = static_cast<double>(whole) / powers[after_point];
  return negative ? -v : v;
}

}  // namespace

std::optional<std::int32_t> dxf_integer_value(std::string_view token) {
  // Every pair starts with a group code: read by hand, not through a copy
  // and strtoll.
  std::size_t k = 0;
  while (k < token.size() && is_c_space(token[k])) ++k;
  bool negative = false;
  if (k < token.size() && (token[k] == '+' || token[k] == '-')) negative = token[k++] == '-';
  if (k == token.size()) return std::nullopt;
  constexpr long long most = static_cast<long long>(INT32_MAX) + 1;
  long long v = 0;
  for (; k < token.size(); ++k) {
    const char c = token[k];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > most) return std::nullopt;  // past 32 bits whatever follows
  }
  if (negative) return static_cast<std::int32_t>(-v);
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::optional<float> dxf_real_value(std::string_view token) {
  // The token edited: the exponent letter made "E"; only digits, signs, a
  // point and an exponent (no names of infinities).
  char edited[64];
  const bool short_token = token.size() < sizeof edited;
  bool nonzero_digit = false, in_exponent = false;
  for (std::size_t k = 0; k < token.size(); ++k) {
    char c = token[k];
    if (c == 'D' || c == 'd' || c == 'e') c = 'E';
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '+' && c != '-' && c != '.' && c != 'E') return std::nullopt;
    if (c == 'E') in_exponent = true;
    if (digit && c != '0' && !in_exponent) nonzero_digit = true;
    if (short_token) edited[k] = c;
  }
  if (!short_token) {
    std::string t(token);
    for (char& c : t)
      if (c == 'D' || c == 'd') c = 'E';
    return strtod_real_value(t);
  }
  if (!in_exponent) {
    if (const std::optional<double> v = short_decimal(std::string_view(edited, token.size())))
      return static_cast<float>(*v);
  }
  // from_chars rounds as strtod does but takes no "+" sign; a value it
  // cannot give (out of range, or near or below the smallest normal, where
  // strtod reports an underflow) goes the library's road.
  const char* first = edited;
  const char* last = edited + token.size();
  if (first != last && *first == '+' && last - first > 1 && first[1] != '+' && first[1] != '-') ++first;
  double v = 0;
  const std::from_chars_result r = std::from_chars(first, last, v);
  if (r.ec == std::errc::invalid_argument || (r.ec == std::errc{} && r.ptr != last)) return std::nullopt;
  const bool plain = r.ec == std::errc{} && (v == 0.0 ? !nonzero_digit : std::fabs(v) >= 1.0e-300);
  if (!plain) return strtod_real_value(std::string(edited, token.size()));
  if (std::fabs(v) >= SINGLE_OVERFLOW) return std::nullopt;
  return static_cast<float>(v);
}
