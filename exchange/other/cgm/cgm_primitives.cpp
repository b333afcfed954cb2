// CGM primitives to entities: point lists, the entities made, the fill
// boundary and its crosshatch, and one converter per class 4 element.
//
// Sections: parameters; entities; boundary and fill; lines and markers;
// text; polygons; circles and arcs; ellipses; the dispatch.
#include "exchange/other/cgm/cgm_primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/conic_engine.h"
#include "engine/construct/construct_commands.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/sectioning_command.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/select/selection_scans.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_element_reader.h"
#include "exchange/other/cgm/cgm_interpreter.h"
#include "exchange/other/cgm/cgm_writer.h"

namespace {

const CgmPictureState& st = cgm_picture_state;

constexpr float TWO_PI = 6.2831855f;
constexpr std::size_t TEXT_MOST = 255;
// Bytes a GDP's data record is looked for in (character encoding).
constexpr std::int32_t RECORD_SEARCH_MOST = 1 << 20;
// Crosshatch materials of the fills.
constexpr std::int32_t MATERIAL_IRON = 0;
constexpr std::int32_t MATERIAL_CROSSED = 6;
constexpr std::int32_t MATERIAL_SOLID = 8;

// ---- Parameters ----

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

float vdc() {
  float v = 0.0f;
  read_cgm_vdc(v);
  return v;
}

Point point() {
  Point p;
  read_cgm_point(p.x, p.y);
  return p;
}

// The points of one element's list: binary, as many as its length holds
// (`extra` bytes follow each point, the flag of a polygon set); otherwise
// until the list ends. Relative points count from the point given: every
// point of the character encoding, and those of the clear-text incremental
// keywords (length 2).
class PointList {
 public:
  explicit PointList(std::int32_t length, std::int32_t extra = 0)
      : relative_(cgm_character() || (cgm_clear_text() && length == 2)) {
    if (cgm_binary()) left_ = std::max(length, 0) / (cgm_point_bytes() + extra);
  }
  bool more() const { return cgm_binary() ? left_ > 0 : cgm_list_ends() == 0; }
  // The next point, relative to `from` where the list is relative; false
  // when none is left or nothing could be read.
  bool next(Point from, Point& out) {
    if (!more()) return false;
    const std::int64_t before = cgm_position();
    const Point p = point();
    if (cgm_binary()) {
      --left_;
    } else if (cgm_position() == before) {
      return false;
    }
    out = relative_ ? from + p : p;
    return true;
  }
  // The first point of the list (relative to the origin).
  bool first(Point& out) { return next({}, out); }

 private:
  bool relative_;
  std::int32_t left_ = 0;
};

// ---- Entities ----

void use(std::int32_t font, std::int32_t weight, std::int32_t colour) {
  CMDSTA.line_font = font;
  SYSMOD.weight = weight;
  SYSMOD.colour = colour;
}

void use_lines() { use(st.line_type, st.line_weight, st.line_colour); }
void use_edges() { use(st.edge_type, st.edge_weight, st.edge_colour); }

std::int32_t create(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                    std::span<const float> reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.empty() ? nullptr : ints.data(),
       static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
  return id;
}

// A line; 0 (nothing made) when its ends are the same point.
std::int32_t line(Point a, Point b) {
  if (a.x == b.x && a.y == b.y) return 0;
  const float r[8] = {0.0f, 1.0f, a.x, a.y, 0.0f, b.x, b.y, 0.0f};
  return create(TYPE_LINE, 1, {}, r);
}

std::int32_t point_entity(Point p) {
  const float r[3] = {p.x, p.y, 0.0f};
  return create(TYPE_POINT, 1, {}, r);
}

// An arc from `start` to `end` (radians, counterclockwise); 0 for a radius of 0.
std::int32_t arc(Point c, float radius, float start, float end) {
  if (!(radius > 0.0f)) return 0;
  const float r[6] = {start, end, c.x, c.y, 0.0f, radius};
  return create(TYPE_ARC, 1, {}, r);
}

// ---- Boundary and fill ----

bool collecting = false;  // rings of a polygon set collected for the fill to come

// The ids that bound one closed primitive, in order.
// Where a boundary entity reaches: the box of its points.
struct Reach {
  Point low, high;
};
Reach reach_of(Point a, Point b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}
Reach reach_round(Point c, float r) { return {{c.x - r, c.y - r}, {c.x + r, c.y + r}}; }

class Boundary {
 public:
  // Blanks each entity added when `blank`; `rings`: the boundary of a
  // polygon set, whose rings are collected into one fill.
  explicit Boundary(bool blank, bool rings = false) : blank_(blank), rings_(rings) {}
  // Makes one entity of the boundary with `make` (which gives 0 when it
  // makes nothing) and adds it, blanked when `blank_this`; false, after a
  // summary line and with nothing made, when the fill boundary is full.
  // `reach` is where the entity lies.
  template <typename Make>
  bool add(Make make, bool blank_this, Reach reach) {
    const std::int32_t room = std::min(HATCH_BOUNDARY_MOST, id_list_last_entry() - HATCH_BOUNDARY_AT);
    if (count_ >= room) {
      cgm_summary_line("Too many edges for a fill boundary: rest of element passed over");
      return false;
    }
    const std::int32_t id = make();
    if (id <= 0) return true;
    if (blank_this) blank_cgm_entity(id);
    ++count_;
    *id_list_entry(HATCH_BOUNDARY_AT + count_) = id;
    low_ = {std::min(low_.x, reach.low.x), std::min(low_.y, reach.low.y)};
    high_ = {std::max(high_.x, reach.high.x), std::max(high_.y, reach.high.y)};
    return true;
  }
  template <typename Make>
  bool add(Make make, Reach reach) {
    return add(make, blank_, reach);
  }
  // A line of the boundary.
  bool add_line(Point a, Point b, bool blank_this) {
    return add([&] { return line(a, b); }, blank_this, reach_of(a, b));
  }
  bool add_line(Point a, Point b) { return add_line(a, b, blank_); }
  std::int32_t count() const { return count_; }
  // The next ring of a polygon set: its fill spans the rings before it.
  void restart() { count_ = 0; }
  // The fill's spacing: a hundredth of the picture, but never so fine that
  // the box the crosshatch sweeps takes more than MOST_FILL_LINES lines.
  // That box is the boundaries' own, and for collected rings it starts as
  // the crosshatch's collection starts it, at x and y from 10000 to -10000.
  float spacing() const {
    Point low = low_, high = high_;
    if (rings_) {
      low = {std::min(low.x, 10000.0f), std::min(low.y, 10000.0f)};
      high = {std::max(high.x, -10000.0f), std::max(high.y, -10000.0f)};
    }
    const float size = std::max(high.x - low.x, high.y - low.y);
    const float least = std::isfinite(size) && size > 0.0f ? size / MOST_FILL_LINES : 0.0f;
    return std::max(st.extent_size * 0.01f, least);
  }
  // Fills the boundary with the fill's attributes, mode 2.
  void fill() const {
    use(st.edge_type, 0, st.fill_colour);
    fill_cgm_boundary(count_, st.interior_style, st.hatch_index, spacing(), 2);
  }

 private:
  static constexpr float MOST_FILL_LINES = 1000.0f;
  bool blank_;
  bool rings_;
  std::int32_t count_ = 0;
  Point low_{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Point high_{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
};

bool edges_hidden() { return st.edge_visibility == 0; }

// ---- Lines and markers ----

void polyline(std::int32_t length) {
  PointList list(length);
  Point p, q;
  if (!list.first(p)) return;
  use_lines();
  while (list.next(p, q)) {
    (void)line(p, q);
    p = q;
  }
}

void disjoint_polyline(std::int32_t length) {
  PointList list(length);
  use_lines();
  Point last, a, b;
  while (list.next(last, a)) {
    if (!list.next(a, b)) return;
    (void)line(a, b);
    last = b;
  }
}

void marker(Point p) {
  const float s = st.marker_size, x = p.x, y = p.y;
  const float h = s / 2.0f;
  switch (st.marker_type) {
    case 1: (void)point_entity(p); break;
    case 2:
      (void)line({x - h, y}, {x + h, y});
      (void)line({x, y - h}, {x, y + h});
      break;
    case 4: (void)arc(p, h, 0.0f, TWO_PI); break;
    case 5: {
      const float d = 0.3535f * s;
      (void)line({x - d, y - d}, {x + d, y + d});
      (void)line({x - d, y + d}, {x + d, y - d});
      break;
    }
    default: {
      const float u = 0.433f * s, v = 0.25f * s;
      (void)line({x, y - h}, {x, y + h});
      (void)line({x - u, y - v}, {x + u, y + v});
      (void)line({x - u, y + v}, {x + u, y - v});
      break;
    }
  }
}

void polymarker(std::int32_t length) {
  PointList list(length);
  use(0, 0, st.marker_colour);
  Point p;
  while (list.next(p, p)) marker(p);
}

// ---- Text ----

struct Text {
  std::string chars;  // at most TEXT_MOST kept
  std::int32_t kind = 0;  // 0 TEXT, 1 RESTRICTED TEXT
  Point at;
  float box_width = 0.0f;
  float box_height = 0.0f;
} text;

void make_note() {
  const auto n = static_cast<float>(text.chars.size());
  const float e = st.expansion, s = st.spacing, a = st.baseline_angle;
  const float x = text.at.x, y = text.at.y;
  float h = st.char_height;
  float r[13] = {x, y, h, 0.0f, a, 1.0f + s, e, 1.5f, x, y, 0.0f, 0.0f, 0.0f};
  auto extent = [&] {
    r[2] = h;
    r[10] = x + h * e * n + h * e * (n - 1.0f) * s;
    r[11] = y + h;
  };
  extent();
  if (text.kind == 1) {
    if (1.3f * h > text.box_height) {
      h = text.box_height * 0.7692308f;
      extent();
    }
    const float along = e * n + e * (n - 1.0f) * s;
    if (r[10] - x > text.box_width && along > 0.0f) {
      h = text.box_width / along;
      r[2] = h;
      r[10] = x + text.box_width;
      r[11] = y + h;
    }
  }
  h = r[2];
  std::int32_t justification = 0;
  switch (st.horizontal_alignment) {
    case 2: justification = 1; break;
    case 3: justification = 2; break;
    case 4: {
      const float d = st.horizontal_factor * h * e * (n + (n - 1.0f) * s);
      r[0] -= d * std::cos(a);
      r[1] -= d * std::sin(a);
      break;
    }
    default: break;
  }
  float d = 0.0f;
  switch (st.vertical_alignment) {
    case 1:
    case 2: d = h; break;
    case 3: d = 0.65f * h; break;
    case 5: d = -0.3f * h; break;
    case 6: d = st.vertical_factor * h; break;
    default: break;
  }
  r[0] += d * std::sin(a);
  r[1] -= d * std::cos(a);
  const auto count = static_cast<std::int32_t>(text.chars.size());
  std::vector<std::int32_t> words(static_cast<std::size_t>(count / 4 + 3), 0);
  words[0] = with_note_justification(0, justification);
  words[1] = count;
  pack_text_chars(std::span<std::int32_t>(words).subspan(2), 0, text.chars);
  use(0, 0, st.text_colour);
  (void)create(TYPE_NOTE, 0, words, r);
}

void text_element(std::int32_t id) {
  if (id == 5) {
    text.box_width = vdc();
    text.box_height = vdc();
  }
  Point at;
  if (id != 6) at = point();
  std::int32_t final_piece = 1;
  if (cgm_clear_text()) {
    std::string k;
    read_cgm_keyword(k, 15);
    if (k == "NOTFINAL")
      final_piece = 0;
    else if (k != "FINAL")
      cgm_summary_line("Invalid text continuation flag: " + k);
  } else {
    const std::int32_t v = read_cgm_enumerated();
    if (v == 0) final_piece = 0;
    if (v != 0 && v != 1) cgm_summary_line("Invalid text continuation flag: ", v, 3);
  }
  std::string piece;
  std::int32_t n = 0;
  read_cgm_string(piece, n);
  if (id != 6) {
    text.chars.clear();
    text.kind = id == 5 ? 1 : 0;
    text.at = at;
  }
  text.chars += piece.substr(0, TEXT_MOST - std::min(TEXT_MOST, text.chars.size()));
  if (final_piece == 0) return;
  if (!text.chars.empty()) make_note();
  text.chars.clear();
}

// ---- Polygons ----

void polygon(std::int32_t length) {
  PointList list(length);
  Point f, p, q;
  if (!list.first(f)) return;
  use_edges();
  Boundary boundary(edges_hidden());
  for (p = f; list.next(p, q); p = q)
    if (!boundary.add_line(p, q)) return;
  if (!boundary.add_line(p, f)) return;
  boundary.fill();
}

// A polygon set's edge flag: 0 invisible, 1 visible, 2 close invisible, 3
// close visible (a bad flag counts as 1).
std::int32_t edge_flag() {
  if (cgm_clear_text()) {
    std::string k;
    read_cgm_keyword(k, 15);
    if (k == "INVIS") return 0;
    if (k == "VIS") return 1;
    if (k == "CLOSEINVIS") return 2;
    if (k == "CLOSEVIS") return 3;
    cgm_summary_line("Invalid Polygon Set flag: " + k);
    return 1;
  }
  const std::int32_t v = read_cgm_enumerated();
  if (v >= 0 && v <= 3) return v;
  cgm_summary_line("Invalid Polygon Set flag: ", v, 3);
  return 1;
}

void polygon_set(std::int32_t length) {
  PointList list(length, 2);
  Point s, p, q;
  if (!list.first(s)) return;
  p = s;
  use_edges();
  Boundary ring(false, true);
  for (;;) {
    const std::int32_t flag = edge_flag();
    const bool more = list.next(p, q);
    const bool closes = flag >= 2;
    const bool edge = closes || more;
    if (edge && !ring.add_line(p, closes ? s : q, flag % 2 == 0)) return;
    if (closes) {
      if (more) {
        fill_cgm_boundary(ring.count(), st.interior_style, st.hatch_index, ring.spacing(), 1);
      } else {
        ring.fill();
      }
      ring.restart();
      s = q;
    }
    if (!more) return;
    p = closes ? s : q;
    use_edges();
  }
}

void rectangle() {
  const Point a = point(), b = point();
  use_edges();
  Boundary boundary(edges_hidden());
  const Point edges[4][2] = {
      {{a.x, a.y}, {a.x, b.y}}, {{b.x, b.y}, {a.x, b.y}}, {{b.x, b.y}, {b.x, a.y}}, {{a.x, a.y}, {b.x, a.y}}};
  for (const auto& e : edges)
    if (!boundary.add_line(e[0], e[1])) return;
  boundary.fill();
}

// ---- Circles and arcs ----

void circle() {
  const Point c = point();
  const float r = vdc();
  if (r < 0.0f) {
    cgm_summary_line("Negative radius for circle");
    return;
  }
  use_edges();
  Boundary boundary(edges_hidden());
  if (!boundary.add([&] { return arc(c, r, 0.0f, TWO_PI); }, reach_round(c, r))) return;
  boundary.fill();
}

// A close type: 0 pie, 1 chord; -1, after the summary line, for any other.
std::int32_t close_type(std::string_view what) {
  if (cgm_clear_text()) {
    std::string k;
    read_cgm_keyword(k, 15);
    if (k == "PIE") return 0;
    if (k == "CHORD") return 1;
    cgm_summary_line("Invalid close-type for " + std::string(what) + ": " + k);
    return -1;
  }
  const std::int32_t v = read_cgm_enumerated();
  if (v == 0 || v == 1) return v;
  cgm_summary_line("Invalid close-type for " + std::string(what));
  return -1;
}

// Whether angle b lies on the counterclockwise run from a to c.
bool on_run(float a, float b, float c) {
  auto turn = [](float from, float to) {
    float d = std::fmod(to - from, TWO_PI);
    return d < 0.0f ? d + TWO_PI : d;
  };
  return turn(a, b) < turn(a, c);
}

// The closing lines of a closed arc about `c` whose ends are `from` and
// `to`: a pie's two radii to them, or the chord (from `to` to `from` when
// `chord_back`); then the fill of the whole boundary.
void close_arc(Boundary& boundary, std::int32_t close, Point c, Point from, Point to, bool chord_back = false) {
  if (close == 0) {
    if (!boundary.add_line(c, from) || !boundary.add_line(c, to)) return;
  } else if (!boundary.add_line(chord_back ? to : from, chord_back ? from : to)) {
    return;
  }
  boundary.fill();
}

void arc_3_point(bool closed) {
  const Point p1 = point(), p2 = point(), p3 = point();
  const std::int32_t close = closed ? close_type("Circular Arc 3 Point Close") : 0;
  if (close < 0) return;
  const float tri[6] = {p1.x, p1.y, p2.x, p2.y, p3.x, p3.y};
  float c[3] = {0.0f, 0.0f, 0.0f};
  std::int32_t collinear = 0;
  gm37(tri, c, collinear);
  if (closed)
    use_edges();
  else
    use_lines();
  Boundary boundary(closed && edges_hidden());
  if (collinear == 1) {
    (void)boundary.add_line(p1, p3);
    return;
  }
  if (c[2] < 0.0f) {
    cgm_summary_line("Negative radius for circular arc 3 point");
    return;
  }
  const Point centre{c[0], c[1]};
  float start = at2pi(p1.y - centre.y, p1.x - centre.x);
  float end = at2pi(p3.y - centre.y, p3.x - centre.x);
  if (!on_run(start, at2pi(p2.y - centre.y, p2.x - centre.x), end)) std::swap(start, end);
  if (end < start) end += TWO_PI;
  if (!boundary.add([&] { return arc(centre, c[2], start, end); }, reach_round(centre, c[2]))) return;
  if (closed) close_arc(boundary, close, centre, p1, p3);
}

void arc_centre(bool closed) {
  const Point c = point(), u = point(), v = point();
  const float r = vdc();
  const std::int32_t close = closed ? close_type("Circular Arc Centre Close") : 0;
  if (close < 0) return;
  const float start = at2pi(u.y, u.x);
  float end = at2pi(v.y, v.x);
  if (end < start) end += TWO_PI;
  if (r < 0.0f) {
    cgm_summary_line("Negative radius for Circular Arc Centre");
    return;
  }
  if (closed)
    use_edges();
  else
    use_lines();
  Boundary boundary(closed && edges_hidden());
  if (!boundary.add([&] { return arc(c, r, start, end); }, reach_round(c, r)) || !closed) return;
  float du[2] = {u.x, u.y}, dv[2] = {v.x, v.y};
  gm13(du);
  gm13(dv);
  const float from[2] = {c.x, c.y};
  float a[2], b[2];
  gm51(from, r, du, a);
  gm51(from, r, dv, b);
  close_arc(boundary, close, c, {a[0], a[1]}, {b[0], b[1]}, true);
}

// ---- Ellipses ----

// The axes of the ellipse whose conjugate diameters end at c + a and c + b:
// the semi-axes and the first axis's angle in degrees.
struct Axes {
  float first = 0.0f;
  float second = 0.0f;
  float degrees = 0.0f;
};

Axes ellipse_axes(Point a, Point b) {
  const Point m{(b.x + a.y) / 2.0f, (b.y - a.x) / 2.0f};
  const float r = std::hypot(m.x, m.y);
  const Point bm{b.x - m.x, b.y - m.y};
  const float s = std::hypot(bm.x, bm.y);
  Axes axes{r + s, std::fabs(r - s), 0.0f};
  Point d = m;
  if (s > 0.0f) d = {m.x + r * bm.x / s, m.y + r * bm.y / s};
  // When the diameters are at right angles that axis point falls on the
  // centre: the first axis is then at right angles to the other axis point.
  const float tiny = 1.0e-5f * (r + s);
  float radians = at2pi(d.y, d.x);
  if (s > 0.0f && std::hypot(d.x, d.y) <= tiny) {
    const Point other{m.x - r * bm.x / s, m.y - r * bm.y / s};
    radians = std::fmod(at2pi(other.y, other.x) + TWO_PI / 4.0f, TWO_PI);
  }
  axes.degrees = radians * CMDSTA.rad_to_deg;
  if (axes.degrees < 0.0f) axes.degrees += 180.0f;
  if (axes.degrees >= 359.9999f) axes.degrees = 0.0f;
  return axes;
}

// Element 17 ELLIPSE, 18 ELLIPTICAL ARC, 19 ELLIPTICAL ARC CLOSE.
void ellipse(std::int32_t id) {
  const Point c = point(), pa = point(), pb = point();
  const Axes axes = ellipse_axes({pa.x - c.x, pa.y - c.y}, {pb.x - c.x, pb.y - c.y});
  float* w = CONREAL.real_params;
  std::fill_n(w, 14, 0.0f);
  w[2] = axes.first;
  w[3] = axes.second;
  w[4] = axes.degrees;
  w[8] = c.x;
  w[9] = c.y;
  w[1] = 360.0f;
  if (id != 17) {
    const Point u = point(), v = point();
    w[0] = at2pi(u.y, u.x) * CMDSTA.rad_to_deg - axes.degrees;
    w[1] = at2pi(v.y, v.x) * CMDSTA.rad_to_deg - axes.degrees;
    if (w[1] < w[0]) w[1] += 360.0f;
  }
  if (id == 18)
    use_lines();
  else
    use_edges();
  CONWRK.conic_kind = CONIC_ELLIPSE;
  build_conic_entity(1);
  if (CONWRK.conic_result != CONIC_BUILT) {
    if (id == 19) (void)close_type("Elliptical Arc Close");
    return;  // no axes: nothing to make
  }
  const std::int32_t ints[2] = {CONWRK.conic_kind, CONWRK.pick1};
  float words[13];
  std::copy_n(CONREAL.real_params, 13, words);
  Boundary boundary(id != 18 && edges_hidden());
  if (!boundary.add([&] { return create(TYPE_CONIC, CONWRK.conic_kind, ints, words); },
                    reach_round({words[7], words[8]}, std::max(words[9], words[10]))))
    return;
  if (id == 17) boundary.fill();
  if (id != 19) return;
  // The ellipse is made already: a bad close type leaves it unclosed.
  const std::int32_t close = close_type("Elliptical Arc Close");
  if (close < 0) return;
  close_arc(boundary, close, {words[7], words[8]}, {words[3], words[4]}, {words[5], words[6]});
}

// ---- Other primitives ----

void generalized_drawing_primitive() {
  cgm_summary_line("Ignoring Generalized Drawing Primitive: ", cgm_integer_parameter(), 3);
  if (!cgm_character()) return;  // the rest of the element is passed over
  if (skip_cgm_to_string(RECORD_SEARCH_MOST) == 1) {
    std::string record;
    std::int32_t n = 0;
    read_cgm_string(record, n);
  }
}

}  // namespace

void reset_cgm_primitives() {
  text = Text{};
  collecting = false;
}

void blank_cgm_entity(std::int32_t id) {
  eu02(id);
  ENTHDR.flag_18 = 1;
  eu03(id);
}

void fill_cgm_boundary(std::int32_t count, std::int32_t interior_style, std::int32_t hatch_index, float spacing,
                       std::int32_t mode) {
  if (interior_style != 1 && interior_style != 3) return;
  CMDSTA.reply = count;
  // The rings of one polygon set are collected into one crosshatch; any
  // other fill starts afresh, its box empty.
  if (!collecting) {
    CONWRK.hatch_counters[0] = CONWRK.hatch_counters[1] = 0;
    constexpr float MOST = std::numeric_limits<float>::max();
    const float empty[4] = {MOST, MOST, -MOST, -MOST};
    std::copy(empty, empty + 4, CONREAL.real_params + 3);
  }
  collecting = mode == 1;
  CONREAL.real_params[1] = spacing;
  CONREAL.real_params[7] = 0.0f;
  if (interior_style == 1) {
    CMDSTA.hatch_material = MATERIAL_SOLID;
    CONREAL.real_params[0] = 0.1f;
  } else {
    static constexpr float ANGLES[6] = {0.0f, 90.0f, 45.0f, -45.0f, 0.0f, 45.0f};
    const std::int32_t k = std::clamp(hatch_index, 1, 6);
    CMDSTA.hatch_material = k >= 5 ? MATERIAL_CROSSED : MATERIAL_IRON;
    CONREAL.real_params[0] = ANGLES[k - 1];
  }
  // The crosshatch keeps the angle and spacing it was swept with, which the
  // stored entity takes from the sectioning settings: those are the user's,
  // and stay as they were.
  const float angle = CMDSTA.hatch_angle, distance = CMDSTA.hatch_distance;
  CMDSTA.hatch_angle = reduce_hatch_angle(CONREAL.real_params[0]);
  CMDSTA.hatch_distance = least_hatch_distance(spacing, CMDSTA.units_scale);
  struct Restore {
    float angle, distance;
    ~Restore() {
      CMDSTA.hatch_angle = angle;
      CMDSTA.hatch_distance = distance;
    }
  } restore{angle, distance};
  hatch_boundary_regions(mode);
}

bool convert_cgm_primitive(std::int32_t id, std::int32_t length) {
  collecting = false;
  switch (id) {
    case 1: polyline(length); break;
    case 2: disjoint_polyline(length); break;
    case 3: polymarker(length); break;
    case 4:
    case 5:
    case 6: text_element(id); break;
    case 7: polygon(length); break;
    case 8: polygon_set(length); break;
    case 9:
      if (!cgm_character()) break;
      cgm_summary_line("Unable to parse Cell Array");
      cgm_summary_line("Terminating Metafile interpretation");
      return false;
    case 10: generalized_drawing_primitive(); break;
    case 11: rectangle(); break;
    case 12: circle(); break;
    case 13:
    case 14: arc_3_point(id == 14); break;
    case 15:
    case 16: arc_centre(id == 16); break;
    case 17:
    case 18:
    case 19: ellipse(id); break;
    default: break;
  }
  return true;
}
