// MOSS graphics elements to entities: the sheet outline, polylines (lines,
// 2-D strings, or the dashes of a vector line type laid along them), arcs,
// pip marks, texts as notes, symbols as their strokes, and hatches as
// boundary point records and a crosshatch.
//
// Sections: attributes and points; entities; polylines and patterns; arcs,
// pip marks, texts, symbols; hatches.
#include <algorithm>
#include <cmath>

#include "engine/drafting/annotation_builders.h"
#include "engine/geom/entity_layouts.h"
#include "exchange/other/moss/moss_graphics_reading.h"

namespace moss_graphics {

namespace {

constexpr std::int32_t MOST_STRING_POINTS = 500;  // a polyline's strings hold about this many points
constexpr std::size_t HATCH_BUFFER_WORDS = 1000;
constexpr std::size_t MOST_BOUNDARIES = 10;
// Pattern repetitions laid along one polyline; past it the rest is drawn solid.
constexpr std::int64_t MOST_REPEATS = 100000;

// `p` appended to `reals` as x, y and taken into `box` (least x, least y,
// most x, most y).
void append_within_box(std::vector<float>& reals, double (&box)[4], const Point& p) {
  reals.push_back(static_cast<float>(p.x));
  reals.push_back(static_cast<float>(p.y));
  box[0] = std::min(box[0], p.x);
  box[1] = std::min(box[1], p.y);
  box[2] = std::max(box[2], p.x);
  box[3] = std::max(box[3], p.y);
}

}  // namespace

// ---- Attributes and points ----

void Reading::use_attributes(std::int32_t colour_number, std::int32_t thickness_number) {
  if (const auto e = entry(colour_number, "colour")) colour_ = tables_.colour_map[*e];
  if (const auto e = entry(thickness_number, "thickness")) weight_ = tables_.weight_map[*e];
}

void Reading::put_back_attributes() {
  colour_ = hooks_.colour;
  weight_ = hooks_.weight;
  line_font_ = hooks_.line_font;
}

std::int32_t Reading::line_type_of(std::int32_t number) {
  if (number == 0) return 0;  // no line type: solid
  const auto e = entry(number, "line type");
  return e ? tables_.line_types[*e] : 0;
}

Point Reading::next_point() {
  if (point_field_ > 5) {
    next_card();
    point_field_ = 1;
  }
  Point p;
  p.x = real(point_field_);
  p.y = real(point_field_ + 1);
  point_field_ += 2;
  return p;
}

// The VECTORS blocks after an element, passed over; the next card is left.
void Reading::skip_vectors_blocks() {
  next_card();
  while (is(1, "VECTORS")) {
    const std::int32_t n = integer(4);
    const std::int32_t c = (n + 2) / 3;
    for (std::int32_t k = 0; k < c; ++k) next_card();
    const std::int64_t f = 2 * (static_cast<std::int64_t>(n) - 3 * static_cast<std::int64_t>(std::max(c, 0))) + 5;
    if (f < 1 || f > 6 || !is(static_cast<std::int32_t>(f), "ENDVECTORS")) log("Missing ENDVECTORS after VECTORS");
    next_card();
  }
}

void Reading::end_element(std::string_view end, std::string_view element) {
  put_back_attributes();
  skip_vectors_blocks();
  if (!is(1, end)) log("Missing " + std::string(end) + " after " + std::string(element));
}

// ---- Entities ----

std::int32_t Reading::make(std::int32_t type, std::int32_t subtype, std::vector<std::int32_t> ints,
                           std::vector<float> reals) {
  if (!hooks_.make) return 0;
  // Sizes that overflow single precision make nothing.
  if (!std::all_of(reals.begin(), reals.end(), [](float r) { return std::isfinite(r); })) {
    log("Value out of range: element not made");
    return 0;
  }
  MossGraphicsEntity e;
  e.entity = hooks_.like;
  e.entity.type = type;
  e.entity.subtype = subtype;
  e.entity.ints = std::move(ints);
  e.entity.reals = std::move(reals);
  e.entity.weight = weight_;
  e.entity.line_font = line_font_;
  e.colour = colour_;
  return hooks_.make(e);
}

std::int32_t Reading::make_line(Point a, Point b) {
  return make(TYPE_LINE, 1, {},
              {0.0f, 1.0f, static_cast<float>(a.x), static_cast<float>(a.y), 0.0f, static_cast<float>(b.x),
               static_cast<float>(b.y), 0.0f});
}

// A 2-D string of subtype 1 is a closed one: the display makes its last
// point the first. The outline's four corners are kept by closing the
// string on its first corner.
void Reading::sheet_outline(float width, float height) {
  make(TYPE_2D_STRING, 1, {5}, {1.0f, 5.0f, 0.0f, 0.0f, 0.0f, width, 0.0f, width, height, 0.0f, height, 0.0f, 0.0f});
}

// ---- Polylines and patterns ----

void Reading::make_strings(const std::vector<Point>& points) {
  const auto n = static_cast<std::int64_t>(points.size());
  if (n == 2) {
    make_line(points[0], points[1]);
    return;
  }
  // A string needs two points; a polyline of fewer makes nothing.
  if (n < 2) return;
  const std::int64_t c = n / MOST_STRING_POINTS + 1;
  for (std::int64_t k = 0; k < c; ++k) {
    // Points k*n/c + 1 to (k+1)*n/c (from 1), each string after the first
    // from the last point of the one before.
    const std::int64_t first = k == 0 ? 0 : k * n / c - 1, last = (k + 1) * n / c - 1;
    const auto count = static_cast<std::int32_t>(last - first + 1);
    std::vector<float> reals = {1.0f, static_cast<float>(count), 0.0f};
    double box[4] = {1e30, 1e30, -1e30, -1e30};
    for (std::int64_t i = first; i <= last; ++i) {
      append_within_box(reals, box, points[static_cast<std::size_t>(i)]);
    }
    for (const double b : box) reals.push_back(static_cast<float>(b));
    make(TYPE_2D_STRING, 2, {count}, std::move(reals));
  }
}

Stroke Reading::line_type_stroke(std::int64_t word) const {
  Stroke s;
  s.x = static_cast<double>(word / 65536 - 8192) / 100.0;
  s.y = static_cast<double>((word / 4) % 16384 - 8192) / 100.0;
  s.pen = static_cast<std::int32_t>(word % 4);
  return s;
}

void Reading::lay_pattern(std::int32_t entry_word, std::size_t line_type, float pattern_length, float pattern_width,
                          const std::vector<Point>& points) {
  if (points.size() < 2) return;
  const std::int32_t parts = entry_word / 65536;
  const std::int32_t start = entry_word % 65536;
  const double lx = tables_.line_type_extents[line_type][0], ly = tables_.line_type_extents[line_type][1];
  const double pl = lx * 0.01;
  if (!(pl > 0.0)) {
    // A pattern of no length cannot be laid.
    log("Line type of no length: drawn solid");
    make_strings(points);
    return;
  }
  double along = 1.0, across = 1.0;
  if (pattern_length > 0.0f) along = across = pattern_length / lx;
  if (pattern_width > 0.0f && ly > 0.0) across = pattern_width / ly;
  double phase = 0.0, covered = 0.0, length = 0.0;
  std::int64_t repeats = 0;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const Point from = points[k - 1], to = points[k];
    const double d = std::hypot(to.x - from.x, to.y - from.y);
    if (!(d > 0.0)) continue;
    if (repeats > MOST_REPEATS) {
      make_line(from, to);
      continue;
    }
    length += d;
    const double c = (to.x - from.x) / d, s = (to.y - from.y) / d;
    Point origin = from;
    covered = length - d;
    while (covered < length) {
      if (++repeats > MOST_REPEATS) {
        log("Line type pattern too fine: the rest drawn solid");
        make_line(origin, to);
        break;
      }
      const double phi0 = phase;
      const bool fits = length <= (pl - phi0) * along + covered;
      const double phi1 = fits ? (length - covered) / along + phi0 : pl;
      const auto map = [&](double u, double v) {
        return Point{origin.x + (u - phi0) * along * c - v * across * s,
                     origin.y + (u - phi0) * along * s + v * across * c};
      };
      // The pattern's words until its parts end; strokes start at the pen
      // position (the pattern origin before any move).
      Stroke pen_at;
      std::int32_t ended = 0;
      for (auto w = static_cast<std::size_t>(std::max(start, 1)) - 1; w < store_.size() && ended < parts; ++w) {
        const Stroke st = line_type_stroke(store_[w]);
        if (st.pen == 1) {
          ++ended;
          continue;
        }
        if (st.pen == 3) {
          pen_at = st;
          continue;
        }
        const double ua = pen_at.x, va = pen_at.y, ub = st.x, vb = st.y;
        if (ua == ub) {
          if (ua >= phi0 && ua < phi1) make_line(map(ua, va), map(ub, vb));
          continue;
        }
        const double lo = std::max(std::min(ua, ub), phi0), hi = std::min(std::max(ua, ub), phi1);
        if (!(hi > lo)) continue;
        const auto v_at = [&](double u) { return va + (vb - va) * (u - ua) / (ub - ua); };
        make_line(map(lo, v_at(lo)), map(hi, v_at(hi)));
      }
      const double step = (phi1 - phi0) * along;
      if (fits) {
        covered = length;
      } else {
        covered += step;
        origin = Point{origin.x + step * c, origin.y + step * s};
      }
      phase = phi1 >= pl ? 0.0 : phi1;
    }
  }
}

void Reading::polyline() {
  const std::int32_t type_number = integer(2), colour_number = integer(3), thickness_number = integer(4);
  const float pattern_length = real(5);
  next_card();
  const float pattern_width = real(1);
  const std::int32_t n = integer(2);
  use_attributes(colour_number, thickness_number);
  const std::int32_t entry_word = line_type_of(type_number);
  start_points(3);
  std::vector<Point> points;
  for (std::int32_t k = 0; k < n; ++k) points.push_back(next_point());
  if (entry_word <= 0) {
    line_font_ = -entry_word;
    make_strings(points);
  } else {
    lay_pattern(entry_word, static_cast<std::size_t>(type_number - 1), pattern_length, pattern_width, points);
  }
  end_element("ENDPOLYLINE", "POLYLINE");
}

// ---- Arcs, pip marks, texts, symbols ----

void Reading::arc() {
  const std::int32_t type_number = integer(2), colour_number = integer(3), thickness_number = integer(4);
  const float cx = real(5), cy = real(6);
  next_card();
  const float radius = real(1), a1 = real(2), a2 = real(3);
  use_attributes(colour_number, thickness_number);
  const std::int32_t entry_word = line_type_of(type_number);
  if (entry_word <= 0) {
    line_font_ = -entry_word;
    if (radius > 0.0f)
      make(TYPE_ARC, 1, {}, {std::min(a1, a2), std::max(a1, a2), cx, cy, 0.0f, radius});
    else
      log("Arc of no radius");
  }
  end_element("ENDARC", "ARC");
}

void Reading::pipmark() {
  const std::int32_t colour_number = integer(2), thickness_number = integer(3), n = integer(4);
  use_attributes(colour_number, thickness_number);
  start_points(5);
  Point last;
  for (std::int32_t k = 0; k < n; ++k) {
    const Point p = next_point();
    if (k > 0) make_line(last, p);
    last = p;
  }
  end_element("ENDPIPMARK", "PIPMARK");
}

void Reading::text() {
  const std::int32_t font_number = integer(2), colour_number = integer(3), thickness_number = integer(4);
  const float x = real(5), y = real(6);
  next_card();
  const float angle = real(1);
  std::int32_t n = integer(2);
  if (n < 0) {
    log("Invalid text length");
    n = 0;
  }
  use_attributes(colour_number, thickness_number);
  // The characters, twelve to a field from field 3; the last field holds
  // the rest in its last columns.
  std::string characters;
  std::int32_t f = 3;
  std::int32_t left = n;
  do {
    if (f > 6) {
      next_card();
      f = 1;
    }
    const auto r = static_cast<std::size_t>(std::min<std::int32_t>(left, 12));
    const std::string_view fld = field(f);
    if (characters.size() < static_cast<std::size_t>(NOTE_MOST_CHARS)) characters += fld.substr(fld.size() - r);
    left -= static_cast<std::int32_t>(r);
    ++f;
  } while (left > 0);
  if (n > NOTE_MOST_CHARS) {
    log("Text longer than a note holds: cut");
    characters.resize(std::min(characters.size(), static_cast<std::size_t>(NOTE_MOST_CHARS)));
  }
  const auto count = static_cast<std::int32_t>(characters.size());
  float height = 0.0f, width = 0.0f, spacing = 0.0f;
  std::int32_t flag = 0;
  if (const auto e = entry(font_number, "font")) {
    height = tables_.font_height[*e];
    width = tables_.font_width[*e];
    spacing = tables_.font_spacing[*e];
    flag = tables_.font_flag[*e];
  }
  std::vector<std::int32_t> ints(static_cast<std::size_t>(annotation_int_count(2, count)), 0);
  ints[0] = flag;
  ints[1] = count;
  pack_text_chars(std::span<std::int32_t>(ints).subspan(2), 0, characters);
  make(TYPE_NOTE, 0, std::move(ints),
       {x, y, height, 0.0f, angle - hooks_.pi / 2.0f, spacing, width, 1.0f, x, y,
        x + static_cast<float>(count) * height * width, y + height, 0.0f});
  put_back_attributes();
  if (f > 6) {
    next_card();
    f = 1;
  }
  if (!is(f, "ENDTEXT")) log("Missing ENDTEXT after TEXT");
}

void Reading::symbol() {
  const std::int32_t symbol_number = integer(2), colour_number = integer(3), thickness_number = integer(4);
  const float x0 = real(5), y0 = real(6);
  next_card();
  const float angle = real(1), height = real(2), width = real(3);
  use_attributes(colour_number, thickness_number);
  const auto e = entry(symbol_number, "symbol");
  if (e && (height != 0.0f || width != 0.0f)) {
    const float sx_extent = tables_.symbol_extents[*e][0], sy_extent = tables_.symbol_extents[*e][1];
    double sx = 0.0, sy = 0.0;
    bool usable = true;
    if (height == 0.0f) {
      usable = sx_extent > 0.0f;
      sx = sy = usable ? width / sx_extent : 0.0;
    } else if (width == 0.0f) {
      usable = sy_extent > 0.0f;
      sx = sy = usable ? height / sy_extent : 0.0;
    } else {
      usable = sx_extent > 0.0f && sy_extent > 0.0f;
      if (usable) {
        sx = width / sx_extent;
        sy = height / sy_extent;
      }
    }
    if (!usable) log("Symbol of no extent not drawn");
    const std::int32_t entry_word = usable ? tables_.symbols[*e] : 0;
    const std::int32_t start = entry_word / 65536, parts = entry_word % 65536;
    const double ca = std::cos(angle), sa = std::sin(angle);
    Point pen_at{x0, y0};
    std::int32_t ended = 0;
    for (auto w = static_cast<std::size_t>(std::max(start, 1)) - 1; usable && w < store_.size() && ended < parts; ++w) {
      const std::int64_t word = store_[w];
      const double x = static_cast<double>(word / 1024 - 100), y = static_cast<double>((word / 4) % 256 - 100);
      const auto pen = static_cast<std::int32_t>(word % 4);
      const Point p{x0 + x * sx * ca - y * sy * sa, y0 + x * sx * sa + y * sy * ca};
      if (pen == 1) {
        ++ended;
      } else if (pen == 3) {
        pen_at = p;
      } else if (pen == 2) {
        make_line(pen_at, p);
        pen_at = p;
      }
    }
  }
  put_back_attributes();
  skip_vectors_blocks();
  if (!is(1, "ENDSYMBOL") && !is(1, "ENDCENTRED")) {
    log("Missing ENDSYMBOL or ENDCENTRED after");
    log("SYMBOL or CENTRED");
  }
}

// ---- Hatches ----

void Reading::hatch() {
  hatch_values_[0] = real(2);
  hatch_values_[1] = real(3);
  const std::int32_t kind = integer(4);
  hatch_box_[0] = hatch_box_[1] = 1e30;
  hatch_box_[2] = hatch_box_[3] = -1e30;
  hatch_buffer_.clear();
  boundaries_.clear();
  if (kind == 1) return;
  // Other kinds come with no boundary this reader takes.
  log("Hatch of kind " + std::to_string(kind) + " not read");
  do next_card();
  while (!is(1, "ENDPOLYLINE") && !is(1, "ENDSYMBOL"));
}

void Reading::store_boundary() {
  if (hatch_buffer_.empty()) return;
  if (boundaries_.size() >= MOST_BOUNDARIES) {
    log("More than ten hatch boundaries: the rest left out");
  } else {
    std::vector<float> reals = {0.0f};
    reals.insert(reals.end(), hatch_buffer_.begin(), hatch_buffer_.end());
    const auto points = static_cast<std::int32_t>((hatch_buffer_.size() + 2) / 2 - 1);
    const std::int32_t id = make(TYPE_POINT_RECORD, 0, {1, points, 0}, std::move(reals));
    if (id != 0) boundaries_.push_back(id);
  }
  hatch_buffer_.clear();
}

void Reading::vectors() {
  hatch_colour_number_ = integer(2);
  hatch_thickness_number_ = integer(3);
  use_attributes(hatch_colour_number_, hatch_thickness_number_);
  start_points(5);
  const Point a = next_point();
  next_card();
  start_points(1);
  const Point b = next_point();
  for (const Point& p : {a, b}) append_within_box(hatch_buffer_, hatch_box_, p);
  // The next free word (from 1, the first being the record's 0.0) past the buffer.
  if (hatch_buffer_.size() + 2 > HATCH_BUFFER_WORDS) store_boundary();
  put_back_attributes();
}

void Reading::end_hatch() {
  if (hatch_buffer_.empty() && boundaries_.empty()) {
    log("Hatch without a boundary not made");
  } else {
    use_attributes(hatch_colour_number_, hatch_thickness_number_);
    store_boundary();
  }
  if (!boundaries_.empty()) {
    std::vector<std::int32_t> ints = {static_cast<std::int32_t>(boundaries_.size())};
    ints.insert(ints.end(), boundaries_.begin(), boundaries_.end());
    make(TYPE_CROSSHATCH, 0, std::move(ints),
         {0.0f, hatch_values_[0], hatch_values_[1], static_cast<float>(hatch_box_[0]),
          static_cast<float>(hatch_box_[1]), static_cast<float>(hatch_box_[2]), static_cast<float>(hatch_box_[3])});
  }
  boundaries_.clear();
  put_back_attributes();
}

}  // namespace moss_graphics
