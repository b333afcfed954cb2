// The Gerber reader: coordinate fields, the aperture lists, and the blocks
// of a file turned into lines, strings, arcs and flashes.
//
// Sections: values; aperture lists; records and blocks; runs and flashes.
#include "output/import/gerber_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/exec/text_utils.h"
#include "engine/geom/entity_layouts.h"

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr std::int32_t LINE_SUBTYPE = 1;
constexpr std::int32_t STRING_SUBTYPE = 2;
constexpr std::int32_t OUTLINE_SUBTYPE = 1;
constexpr std::int32_t ARC_SUBTYPE = 1;
constexpr std::size_t VALID_APR_CHARS = 100;

bool read_float(std::string_view text, float& v) {
  while (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(v);
}

bool read_int(std::string_view text, std::int32_t& v) {
  while (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::vector<std::string_view> words_of(std::string_view line, std::string_view separators) {
  std::vector<std::string_view> out;
  std::size_t k = 0;
  while (k < line.size()) {
    k = line.find_first_not_of(separators, k);
    if (k == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(separators, k), line.size());
    out.push_back(line.substr(k, end - k));
    k = end;
  }
  return out;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out = text_lines(text);
  for (std::string_view& line : out)
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return out;
}

}  // namespace

// ---- Values ----

std::optional<float> read_gerber_value(std::string_view text, const GerberFormat& format) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::int32_t width = format.integer_digits + format.decimal_digits;
  if (width > GERBER_FIELD_DIGITS_MOST) return std::nullopt;
  char field[GERBER_FIELD_DIGITS_MOST];
  std::fill(std::begin(field), std::end(field), '0');
  const auto n = static_cast<std::int32_t>(text.size());
  if (format.zero_mode == 2) {
    // Trailing zeros left out: the digits start where the field starts.
    if (n > width) return std::nullopt;
    std::copy(text.begin(), text.end(), field + (GERBER_FIELD_DIGITS_MOST - width));
  } else {
    if (n > GERBER_FIELD_DIGITS_MOST) return std::nullopt;
    std::copy(text.begin(), text.end(), field + (GERBER_FIELD_DIGITS_MOST - n));
  }
  double whole = 0.0;
  for (char c : field) whole = whole * 10.0 + (c - '0');
  float inverse = 1.0f;
  for (std::int32_t k = 0; k < format.decimal_digits; ++k) inverse /= 10.0f;
  const float v = static_cast<float>(whole) * inverse;
  return negative ? -v : v;
}

// ---- Aperture lists ----

void parse_gerber_aperture(std::string_view text, GerberApertureTable& table) {
  for (std::string_view line : lines_of(text)) {
    line = line.substr(0, std::min(line.size(), VALID_APR_CHARS));
    const std::vector<std::string_view> w = words_of(line, " \t");
    if (w.empty()) continue;
    const bool rectangle = w[0] == "RECTANGLE";
    if (!rectangle && w[0] != "CIRCLE" && w[0] != "LINE" && w[0] != "SQUARE") continue;
    const std::size_t d_word = rectangle ? 3 : 2;
    if (w.size() <= d_word || w[d_word].size() < 2) continue;
    float size = 0.0f, height = 0.0f;
    std::int32_t d = 0;
    if (!read_float(w[1], size) || (rectangle && !read_float(w[2], height)) || !read_int(w[d_word].substr(1), d))
      continue;
    if (d < 1 || d > GERBER_D_CODES_MOST) continue;
    GerberApertureShape& a = table[static_cast<std::size_t>(d)];
    if (rectangle) {
      a = {SHAPE_RECTANGLE, size / 1000.0f / 2.0f, height / 1000.0f / 2.0f};
    } else {
      a = {w[0] == "SQUARE" ? SHAPE_SQUARE : SHAPE_CIRCLE, size / 1000.0f, 0.0f};
    }
  }
}

bool read_import_aperture_file(std::string_view text, GerberApertureTable& table, std::vector<float>& weights) {
  const std::vector<std::string_view> lines = lines_of(text);
  if (lines.size() < 2) return false;
  weights.clear();
  for (std::size_t k = 2; k < lines.size(); ++k) {
    const std::vector<std::string_view> f = words_of(lines[k], " \t,");
    if (f.empty()) continue;
    std::int32_t sequence = 0, d = 0, shape = 0;
    float size = 0.0f;
    if (f.size() < 4 || !read_int(f[0], sequence) || !read_int(f[1], d) || !read_float(f[2], size) ||
        !read_int(f[3], shape))
      return false;
    // A D-code the tables cannot hold is left out.
    if (d < 1 || d > GERBER_D_CODES_MOST) continue;
    GerberApertureShape& a = table[static_cast<std::size_t>(d)];
    a.shape = shape >= SHAPE_CIRCLE && shape <= SHAPE_RECTANGLE ? shape : SHAPE_NONE;
    a.size_x = size;
    a.size_y = shape == SHAPE_RECTANGLE ? size : 0.0f;
    if (weights.size() < GERBER_WEIGHTS_MOST) weights.push_back(size);
  }
  return true;
}

// ---- Records and blocks ----

GerberReader::GerberReader(const GerberFormat& format, const GerberApertureTable& table, std::vector<float>& weights,
                           ImportedEntitySink sink, std::function<void(const std::string&)> warn)
    : format_(format), table_(table), weights_(weights), sink_(std::move(sink)), warn_(std::move(warn)) {}

void GerberReader::note(const std::string& text) {
  if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

void GerberReader::take_record(std::string_view record) {
  if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
  record = record.substr(0, std::min(record.size(), GERBER_BLOCK_MOST));
  std::string since;
  for (char c : record) {
    if (c == '*') {
      std::string text = carry_ + since;
      if (text.size() > GERBER_BLOCK_MOST) text.resize(GERBER_BLOCK_MOST);
      carry_.clear();
      since.clear();
      block(text);
    } else if (c == ' ') {
      break;
    } else {
      since += c;
    }
  }
  // A block spread over several records is joined, never cut to its last part.
  carry_ += since;
  if (carry_.size() > GERBER_BLOCK_MOST) {
    carry_.resize(GERBER_BLOCK_MOST);
    note("Gerber Block Longer Than 120 Characters, Cut");
  }
}

void GerberReader::block(std::string_view text) {
  if (text.empty()) return;
  const bool starts_xy = text.starts_with("XY");
  static constexpr std::string_view LETTERS = "XYIJ";
  std::size_t at[4] = {std::string_view::npos, std::string_view::npos, std::string_view::npos, std::string_view::npos};
  bool has_d = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == 'G') {
      const std::string_view g = text.substr(k + 1, std::min<std::size_t>(2, text.size() - k - 1));
      if (g == "54") {
        weight_code_ = 0;
        skip_ = false;
      } else if (g == "74" || g == "75") {
        arc_mode_ = g == "75";
        return;
      } else if (g == "02") {
        clockwise_ = true;
      } else if (g == "03") {
        clockwise_ = false;
      }
      continue;
    }
    if (c == 'D') {
      std::size_t end = k + 1;
      const std::size_t most = starts_xy ? k + 3 : text.size();
      while (end < std::min(most, text.size()) && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      std::int32_t d = 0;
      if (end == k + 1 || !read_int(text.substr(k + 1, end - k - 1), d)) continue;
      if (d == 51) {
        skip_ = true;
      } else if (d >= 10) {
        select_aperture(d);
        pen_ = MOVE;
      } else if (d >= 1 && d <= 3) {
        pen_ = d == 1 ? DRAW : d == 2 ? MOVE : FLASH;
        has_d = true;
      }
      continue;
    }
    const std::size_t letter = LETTERS.find(c);
    if (letter != std::string_view::npos) at[letter] = k;
  }
  if (skip_) return;

  // A value runs from after its letter to the next letter of the block.
  std::optional<float> v[4];
  bool given[4] = {}, empty = false;
  for (std::size_t l = 0; l < 4; ++l) {
    if (at[l] == std::string_view::npos) continue;
    given[l] = true;
    std::size_t end = at[l] + 1;
    while (end < text.size() && !std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view value = text.substr(at[l] + 1, end - at[l] - 1);
    if (value.empty()) {
      empty = true;
      continue;
    }
    v[l] = read_gerber_value(value, format_);
    if (!v[l]) {
      note("Gerber Value Does Not Fit Its Field, Block Left Out");
      return;
    }
    // Incremental coordinates add to the current point; I and J are offsets.
    if (format_.data_form == 1 && l == 0) *v[l] += x_;
    if (format_.data_form == 1 && l == 1) *v[l] += y_;
  }

  if (arc_mode_) {
    if (empty) return;
    if ((given[0] || given[1] || given[2] || given[3]) && has_d) arc_block(v);
    return;
  }
  if (pen_ == MOVE && !run_.empty()) end_run(true);
  const bool has_point = (given[0] && v[0]) || (given[1] && v[1]);
  const Point p{v[0] ? *v[0] : x_, v[1] ? *v[1] : y_};
  if (has_point) {
    x_ = p.x;
    y_ = p.y;
  }
  if (pen_ == FLASH) {
    // A flash ends the draws before it and lands on its own point.
    if (run_.size() >= 2) end_run(false);
    run_.clear();
    run_weight_ = weight_code_;
    run_shape_ = shape_;
    flash(Point{x_, y_});
    pen_ = MOVE;
    return;
  }
  if (has_point) {
    if (run_.size() >= GERBER_RUN_POINTS_MOST) end_run(false);
    run_.push_back(p);
  }
  run_weight_ = weight_code_;
  run_shape_ = shape_;
}

void GerberReader::arc_block(const std::optional<float> (&v)[4]) {
  const float i = v[2] ? *v[2] : 0.0f, j = v[3] ? *v[3] : 0.0f;
  const float x = v[0] ? *v[0] : x_, y = v[1] ? *v[1] : y_;
  const float cx = x_ + i, cy = y_ + j;
  const float radius = std::sqrt(i * i + j * j);
  const float a1 = std::atan2(y_ - cy, x_ - cx), a2 = std::atan2(y - cy, x - cx);
  float start = clockwise_ ? a2 : a1, end = clockwise_ ? a1 : a2;
  if (end <= start) end += TWO_PI;
  if (radius > 0.0f) {
    ImportedEntity e;
    e.type = TYPE_ARC;
    e.subtype = ARC_SUBTYPE;
    e.weight = weight_code_;
    e.reals = {start, end, cx, cy, 0.0f, radius};
    send(std::move(e));
  }
  end_run(false);
  x_ = x;
  y_ = y;
  run_ = {Point{x, y}};
  run_weight_ = weight_code_;
  run_shape_ = shape_;
}

void GerberReader::select_aperture(std::int32_t d) {
  const GerberApertureShape* a = d <= GERBER_D_CODES_MOST ? &table_[static_cast<std::size_t>(d)] : nullptr;
  if (!a || a->shape == SHAPE_NONE) {
    char line[80];
    std::snprintf(line, sizeof line, "WARNING: D-CODE%4d NOT IN GERBER_APERTURES FILE", d);
    if (warn_) warn_(line);
    weight_code_ = 0;
    return;
  }
  shape_ = a->shape;
  if (a->shape == SHAPE_RECTANGLE) {
    half_[0] = a->size_x;
    half_[1] = a->size_y;
    return;
  }
  auto found = std::find(weights_.begin(), weights_.end(), a->size_x);
  if (found == weights_.end()) {
    if (weights_.size() >= GERBER_WEIGHTS_MOST) {
      weight_code_ = 0;
      return;
    }
    weights_.push_back(a->size_x);
    found = weights_.end() - 1;
  }
  const auto k = static_cast<std::int32_t>(found - weights_.begin()) + 1;
  weight_code_ = 2 * k + (a->shape == SHAPE_CIRCLE ? 7 : 6);
}

void GerberReader::finish() {
  if (pen_ == DRAW && !run_.empty()) end_run(false);
  run_.clear();
}

// ---- Runs and flashes ----

std::int32_t GerberReader::send(ImportedEntity e) { return sink_ ? sink_(e) : 0; }

float GerberReader::weight_width(std::int32_t code) const {
  const std::int32_t k = (code - 6) / 2;
  if (code < 8 || k < 1 || static_cast<std::size_t>(k) > weights_.size()) return 0.0f;
  return weights_[static_cast<std::size_t>(k - 1)];
}

void GerberReader::end_run(bool lengthen) {
  const std::size_t n = run_.size();
  ImportedEntity e;
  e.weight = run_weight_;
  if (n == 2) {
    Point a = run_[0], b = run_[1];
    const float half = weight_width(run_weight_) / 2.0f;
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (lengthen && run_shape_ == SHAPE_RECTANGLE && half > 0.0f && length > 0.0f) {
      const float ux = (b.x - a.x) / length * half, uy = (b.y - a.y) / length * half;
      a = {a.x - ux, a.y - uy};
      b = {b.x + ux, b.y + uy};
    }
    e.type = TYPE_LINE;
    e.subtype = LINE_SUBTYPE;
    e.reals = {0.0f, 1.0f, a.x, a.y, 0.0f, b.x, b.y, 0.0f};
    send(std::move(e));
  } else if (n >= 3) {
    e.type = TYPE_2D_STRING;
    e.subtype = STRING_SUBTYPE;
    put_string_points(e, run_);
    send(std::move(e));
  }
  run_.clear();
}

void GerberReader::flash(Point at) {
  ImportedEntity e;
  e.weight = 0;
  e.area_fill = 1;
  float hx = 0.0f, hy = 0.0f;
  if (run_shape_ == SHAPE_RECTANGLE) {
    hx = half_[0];
    hy = half_[1];
  } else {
    const float width = weight_width(run_weight_);
    if (!(width > 0.0f)) return;
    if (run_shape_ == SHAPE_CIRCLE) {
      e.type = TYPE_ARC;
      e.subtype = ARC_SUBTYPE;
      e.reals = {0.0f, TWO_PI, at.x, at.y, 0.0f, width / 2.0f};
      send(std::move(e));
      return;
    }
    hx = hy = width / 2.0f;
  }
  if (!(hx > 0.0f) || !(hy > 0.0f)) return;
  e.type = TYPE_2D_STRING;
  e.subtype = OUTLINE_SUBTYPE;
  e.ints = {5};
  e.reals = {1.0f,      5.0f,      0.0f,      at.x - hx, at.y - hy, at.x + hx, at.y - hy,
             at.x + hx, at.y + hy, at.x - hx, at.y + hy, at.x - hx, at.y - hy};
  send(std::move(e));
}
