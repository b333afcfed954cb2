// What the drafting stroke routines share: the entry gate and output frame,
// the arrowhead shapes, how each arrow kind is stroked and filled, the
// basic-dimension frame, and the text of a drafting entity.
//
// Sections: shapes; entry and frame; arrows; fills; lines and frames; text.
#include "engine/display/drafting_strokes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/line_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/real_to_int.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_drawing.h"
#include "engine/text/text_layout.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {

// Upper bound of a full sweep, in radians; integral_terminator_arcs also adds it once to keep an
// arc's end angle above its start.
constexpr float TWO_PI = 6.2831853f;
constexpr float HALF_ROOT_TWO = 0.70710679f;
constexpr std::int32_t MIF_GROUP_OPEN = 150;
constexpr std::int32_t MIF_GROUP_CLOSE = 160;
constexpr std::int32_t FILL_ON = 170;
constexpr std::int32_t FILL_OFF = 180;
constexpr std::int32_t PLOT_POLYGON_START = 1000;
constexpr std::int32_t PLOT_POLYGON_FILL = 1002;
// Value put in ICNTL.stroke_position by draw_arrow_end from the third point of an arrow on; it
// goes back to 0 before arcs and fills are drawn.
constexpr std::int32_t STROKE_FINISH_ONLY = 2;
// Bound applied to a pixel value before it becomes an integer, so that the conversion and the
// subtraction from the window height in pixel_copy both stay far inside 32 bits.
constexpr float PIXEL_COPY_LIMIT = 65000.0f;
constexpr char ESC = 27;
constexpr char TEXT_LINE_END = 127;

Point2 operator+(Point2 a, Point2 b) { return {a[0] + b[0], a[1] + b[1]}; }
Point2 operator-(Point2 a, Point2 b) { return {a[0] - b[0], a[1] - b[1]}; }
Point2 operator*(float s, Point2 a) { return {s * a[0], s * a[1]}; }

// The device number counts only while output_target is 2; on any other target the answer is false,
// whatever SYSMOD.device still holds.
bool is_device(std::int32_t device) { return CMDSTA.output_target == 2 && SYSMOD.device == device; }

}  // namespace

// ---- Shapes ----

Point2 unit_or_zero(const Point2& d) {
  // The length is taken in double so that large float components do not overflow when squared.
  // Written as !(length > 0), the test also catches NaN. Callers compare the result with exactly
  // (0, 0) to learn that there is no direction. Example: (3, 4) has length 5 and gives (0.6, 0.8).
  const double length = std::hypot(static_cast<double>(d[0]), static_cast<double>(d[1]));
  if (!(length > 0.0) || !std::isfinite(length)) return {0.0f, 0.0f};
  return {static_cast<float>(d[0] / length), static_cast<float>(d[1] / length)};
}

// The corners lie `size` along d from the tip and size/6 to either side, so the head is three
// times as long as it is wide. d must be a unit vector; sign -1 puts the head on the other side of
// the tip. Example: tip (0, 0), d (1, 0), sign 1, size 6 gives b = 1 and the corners (6, 1) and
// (6, -1).
std::array<Point2, 2> arrowhead_corners(const Point2& tip, const Point2& d, float sign, float size) {
  const float b = size / 6.0f;
  return {Point2{tip[0] + sign * (size * d[0] - b * d[1]), tip[1] + sign * (size * d[1] + b * d[0])},
          Point2{tip[0] + sign * (size * d[0] + b * d[1]), tip[1] + sign * (size * d[1] - b * d[0])}};
}

// v is d plus its left normal, each scaled by size/3, so the tick stands at 45 degrees to the line
// and is centred on the point. With d (1, 0) and size 3 the ends are (1, 1) and (-1, -1). The sign
// only swaps the two ends.
std::array<Point2, 2> slash_tick_ends(const Point2& centre, const Point2& d, float sign, float size) {
  const float a = size / 3.0f;
  const Point2 v{a * d[0] - a * d[1], a * d[1] + a * d[0]};
  return {centre + sign * v, centre - sign * v};
}

// The apex comes first, then the two base corners. The base runs through the tip at right angles
// to d, and only the apex moves with the sign. For tip (0, 0), d (1, 0) and size 10 the points are
// (10, 0), (0, 7.07) and (0, -7.07).
std::array<Point2, 3> datum_triangle(const Point2& tip, const Point2& d, float sign, float size) {
  const float side = HALF_ROOT_TWO * size;
  return {tip + (size * sign) * d, Point2{tip[0] - side * d[1], tip[1] + side * d[0]},
          Point2{tip[0] + side * d[1], tip[1] - side * d[0]}};
}

float circle_arrow_radius(float size) { return size * 0.2222222222222222f; }

// Builds an S from two equal arcs that meet at p, the second being the first turned half round
// about p. The ends are those of the slash tick; each centre is 1.5a along d and 0.5a to its
// right, which is equally far from p and from the end. With size 3 and d (1, 0), a is 1, the first
// end is (1, 1), the centre (1.5, -0.5) and the radius the root of 2.5.
std::array<IntegralArc, 2> integral_terminator_arcs(const Point2& p, const Point2& d, float sign, float size) {
  const float a = size / 3.0f;
  const Point2 e{a * d[0] - a * d[1], a * d[1] + a * d[0]};
  const Point2 c{1.5f * a * d[0] + 0.5f * a * d[1], 1.5f * a * d[1] - 0.5f * a * d[0]};
  const Point2 ends[2] = {p + sign * e, p - sign * e};
  const Point2 centres[2] = {p + sign * c, p - sign * c};
  std::array<IntegralArc, 2> arcs;
  for (int k = 0; k < 2; ++k) {
    IntegralArc& arc = arcs[static_cast<std::size_t>(k)];
    const Point2 from = ends[k] - centres[k], to = p - centres[k];
    arc.start = at2pi(from[1], from[0]);
    arc.end = at2pi(to[1], to[0]);
    // Arcs run counterclockwise from start to end, so an end angle that has wrapped past zero is
    // lifted by a full turn. Without this the arc would have a negative sweep.
    if (arc.end < arc.start) arc.end += TWO_PI;
    arc.cx = centres[k][0];
    arc.cy = centres[k][1];
    arc.radius = std::hypot(to[0], to[1]);
  }
  return arcs;
}

// Flat-array form of arrowhead_corners for callers that hold plain floats: it takes the size from
// CMDSTA.arrow_size and writes x, y, x, y. d must already be a unit vector, since nothing here
// normalises it.
void compute_arrowhead_corners(const float tip[2], const float d[2], float sign, float corners[4]) {
  const auto c = arrowhead_corners({tip[0], tip[1]}, {d[0], d[1]}, sign, CMDSTA.arrow_size);
  corners[0] = c[0][0], corners[1] = c[0][1], corners[2] = c[1][0], corners[3] = c[1][1];
}

void compute_slash_tick_ends(const float centre[2], const float d[2], float sign, float ends[4]) {
  const auto e = slash_tick_ends({centre[0], centre[1]}, {d[0], d[1]}, sign, CMDSTA.arrow_size);
  ends[0] = e[0][0], ends[1] = e[0][1], ends[2] = e[1][0], ends[3] = e[1][1];
}

void compute_datum_triangle(const float p[2], const float d[2], float sign, float points[6]) {
  const auto t = datum_triangle({p[0], p[1]}, {d[0], d[1]}, sign, CMDSTA.arrow_size);
  for (std::size_t k = 0; k < 3; ++k) points[2 * k] = t[k][0], points[2 * k + 1] = t[k][1];
}

namespace {

// One arc through the arc stroke routine, solid, the pen lifted first.
void draw_solid_arc(float start, float end, float cx, float cy, float depth, float radius, bool filled) {
  // The arc routine reads its font and fill from the entity header, so both fields are borrowed
  // for this one arc and put back at the end. Leaving them changed would give the entity's later
  // strokes the wrong style. CMDSTA.stroke_buffer is overwritten and not restored.
  const std::int32_t font = ENTHDR.field_26_31, fill = ENTHDR.field_24_25;
  restore_solid_screen_line(false);
  ENTHDR.field_26_31 = 0;
  ENTHDR.field_24_25 = filled ? 1 : 0;
  const float buffer[6] = {start, end, cx, cy, depth, radius};
  std::copy(std::begin(buffer), std::end(buffer), CMDSTA.stroke_buffer);
  // With the pen lifted, the arc is not joined by a line to the last point sent. The pen state
  // after the arc is left to the caller; those that send more points set it to 0 again.
  DSPSTA.pen_down = 0;
  std::int32_t id = 0;
  draw_arc_entity(id);
  ENTHDR.field_24_25 = fill;
  ENTHDR.field_26_31 = font;
}

}  // namespace

void draw_integral_terminator(const float p[2], const float d[2], float sign, float depth) {
  for (const IntegralArc& arc : integral_terminator_arcs({p[0], p[1]}, {d[0], d[1]}, sign, CMDSTA.arrow_size))
    draw_solid_arc(arc.start, arc.end, arc.cx, arc.cy, depth, arc.radius, false);
}

// ---- Entry and frame ----

bool drafting_output_closed() {
  // The device is looked at only for target 2, so every other target returns false at once.
  if (CMDSTA.output_target != 2) return false;
  const std::int32_t d = SYSMOD.device;
  return d == DEVICE_DISPLAY_LIST || d == DEVICE_DISPLAY_LIST_2 || d == DEVICE_HOOK_FIRST || d == DEVICE_SHADE_COLLECT;
}

void restore_solid_screen_line(bool always) {
  // Nothing happens unless a line style is marked as set. With `always` false the style is also
  // kept while ICNTL.single_draw is 1; draw_drafting_line and DraftingOutput::end pass true to
  // override that.
  if (DSPSCR.line_style_set != 1) return;
  if (!always && ICNTL.single_draw == 1) return;
  // The call with no points comes before the style changes, the same order set_fill_colour uses
  // before a colour change. Keep it ahead of set_line_style.
  draw_screen_polyline(0, nullptr, -1);
  DSPSCR.line_style_set = 0;
  set_line_style(0);
}

// Opens the output of one drafting entity for the lifetime of the object. On the MIF device the
// group code goes out before anything else, so that all the strokes fall between it and the
// closing code sent by end().
DraftingOutput::DraftingOutput() {
  if (is_device(DEVICE_MIF)) send_device_code(DEVICE_MIF, 0.0f, 0.0f, MIF_GROUP_OPEN);
  restore_solid_screen_line(false);
  begin_entity_output(1, entity_output_view());
}

void DraftingOutput::end() {
  // The destructor calls end() too, so this flag keeps a caller that ends the output early from
  // sending the MIF group close twice.
  if (ended_) return;
  ended_ = true;
  restore_solid_screen_line(true);
  if (is_device(DEVICE_MIF)) send_device_code(DEVICE_MIF, 0.0f, 0.0f, MIF_GROUP_CLOSE);
}

DraftingOutput::~DraftingOutput() { end(); }

// ---- Arrows ----

namespace {

// Where the line from `from` to `tip` crosses the base c1-c2; the tip when
// the two do not cross at one point.
Point2 crossing_with_base(const Point2& from, const Point2& tip, const Point2& c1, const Point2& c2) {
  // p starts as the tip, and a code of 0 or a non-finite result also returns the tip, so the
  // caller gets a usable point in each case. Example: a line from (10, 0) to the tip (0, 0) meets
  // the base (6, 1)-(6, -1) at (6, 0). stroke_fill_triangle uses it as well, with the end of its
  // stroke in the place of the tip.
  const float segs[8] = {from[0], from[1], tip[0], tip[1], c1[0], c1[1], c2[0], c2[1]};
  float p[2] = {tip[0], tip[1]};
  std::int32_t code = 0;
  float t1 = 0, t2 = 0;
  intersect_segments_2d(segs, p, code, t1, t2);
  if (code == 0 || !std::isfinite(p[0]) || !std::isfinite(p[1])) return tip;
  return {p[0], p[1]};
}

}  // namespace

// Works out the whole arrow as data before anything is drawn: the points in order, whether the pen
// is lifted before each, and what arc, integral or fill follows. draw_arrow_end then plays it
// back.
ArrowStroke plan_arrow_end(const ArrowEnd& arrow, float size) {
  ArrowStroke s;
  // Points and lift flags grow together here, so index k means the same point in both vectors;
  // draw_arrow_end relies on that.
  auto add = [&](const Point2& p, bool lifted) {
    s.points.push_back(p);
    s.lifted.push_back(lifted);
  };
  // A requested lift belongs to the very first point sent. That is the first lead point when there
  // is one, and otherwise the first point of the head, which is what lift_tip carries.
  for (std::size_t k = 0; k < arrow.lead.size(); ++k) add(arrow.lead[k], k == 0 && arrow.lift_first);
  const bool lift_tip = arrow.lead.empty() && arrow.lift_first;
  const Point2& t = arrow.tip;
  const Point2 d = unit_or_zero(arrow.d);
  // A zero direction gives no head: the line runs to the tip.
  if (d[0] == 0.0f && d[1] == 0.0f) {
    add(t, lift_tip);
    return s;
  }
  const Point2 from = arrow.lead.empty() ? t : arrow.lead.back();
  // Only the low four bits select the shape, so a kind of 19 is drawn as kind 3.
  const std::int32_t kind = arrow.kind & 15;
  switch (kind) {
    // The line stops at the base so that it does not show inside the open head; open_to_tip lets
    // it run through to the tip instead. The outline is then started afresh at the tip with the
    // pen lifted.
    case ARROW_OPEN_TRIANGLE: {
      const auto c = arrowhead_corners(t, d, arrow.sign, size);
      add(arrow.open_to_tip ? t : crossing_with_base(from, t, c[0], c[1]), lift_tip);
      add(t, true);
      add(c[0], false), add(c[1], false), add(t, false);
      break;
    }
    // The pen is lifted on the way to the second corner, so the two slanted sides are drawn and
    // the base stays open.
    case ARROW_WEDGE: {
      const auto c = arrowhead_corners(t, d, arrow.sign, size);
      add(t, lift_tip), add(c[0], false), add(c[1], true), add(t, false);
      break;
    }
    // The tick is a separate stroke: lifted to one end, drawn to the other, and then a lifted move
    // that leaves the current point back at the tip.
    case ARROW_SLASH: {
      const auto e = slash_tick_ends(t, d, arrow.sign, size);
      add(t, lift_tip), add(e[0], true), add(e[1], false), add(t, true);
      break;
    }
    case ARROW_INTEGRAL:
      add(t, lift_tip);
      s.integral = true;
      break;
    // Asking for corners with the radius as the size puts the base line one radius from the tip,
    // so the line ends at the rim and not at the centre. With size 9 the radius is 2 and the line
    // stops 2 short of the tip.
    case ARROW_CIRCLE: {
      const float r = circle_arrow_radius(size);
      const auto c = arrowhead_corners(t, d, arrow.sign, r);
      add(crossing_with_base(from, t, c[0], c[1]), lift_tip);
      s.arc = true;
      s.arc_centre = t;
      s.arc_radius = r;
      break;
    }
    // Here the line runs on to the centre, as the disc is filled around it.
    case ARROW_FILLED_CIRCLE:
      add(t, lift_tip);
      s.arc = true;
      s.arc_filled = true;
      s.arc_centre = t;
      s.arc_radius = circle_arrow_radius(size);
      break;
    case ARROW_DATUM:
    // The line continues from the tip to the apex and the outline is closed there. The tip lies in
    // the middle of the base, so this stroke crosses the triangle from base to apex.
    case ARROW_FILLED_DATUM: {
      const auto tri = datum_triangle(t, d, arrow.sign, size);
      add(t, lift_tip), add(tri[0], false), add(tri[1], false), add(tri[2], false), add(tri[0], false);
      if (kind == ARROW_FILLED_DATUM) s.fill = {tri[0], tri[1], tri[2]};
      break;
    }
    default: {  // triangle, filled triangle, ordinate offset, kinds 11-15
      const auto c = arrowhead_corners(t, d, arrow.sign, size);
      add(t, lift_tip), add(c[0], false), add(c[1], false), add(t, false);
      // The order tip, first corner, second corner matters: fill_arrowhead hands these to
      // stroke_fill_triangle by position, and the strokes run parallel to the side from the last
      // one to the first.
      if (kind == ARROW_FILLED_TRIANGLE) s.fill = {t, c[0], c[1]};
      break;
    }
  }
  return s;
}

namespace {

// The pixel copy of a point for the screen fill: window x, and y counted
// from the top.
std::array<std::int32_t, 2> pixel_copy(const Point2& p, float depth) {
  // Adding 0.5 before truncation rounds a positive pixel value to the nearest whole one. Infinity
  // is held by the clamp, while NaN passes through it and is turned into 0 by the test that
  // follows. Example: in a window 800 high, a y of 100.6 becomes 101 and then 800 - 101 - 2 = 697.
  const float q[3] = {p[0], p[1], depth};
  float px[2];
  entity_pixel(q, px);
  auto copy = [](float v) {
    const float r = std::clamp(v + 0.5f, -PIXEL_COPY_LIMIT, PIXEL_COPY_LIMIT);
    return truncate_to_int32(std::isfinite(r) ? r : 0.0f);
  };
  return {copy(px[0]), VIEWST.window_height - copy(px[1]) - 2};
}

void send_point(const Point2& p, float depth) {
  const float q[3] = {p[0], p[1], depth};
  draw_to_point_listed(q);
}

// The screen colour of a filled arrowhead, set only when it changes.
void set_fill_colour() {
  auto set = [](std::int32_t colour) {
    if (DSPSCR.screen_colour == colour) return;
    draw_screen_polyline(0, nullptr, -1);
    set_drawing_colour(colour);
    DSPSCR.screen_colour = colour;
  };
  // Colours below 7 are used as they are and the others move up by 9, so 7 becomes 16. The values
  // 7 to 15 are therefore never produced by an entity colour, which keeps the highlight values 7
  // and 14 distinct.
  const std::int32_t colour = ENTHDR.colour;
  set(colour < 7 ? colour : colour + 9);
  // The highlight is set after the entity's own colour and so replaces it.
  if (SYSMOD.highlight_mode == 1) set(7);
  if (SYSMOD.highlight_mode == 2) set(14);
}

// The triangle filled by strokes `w` apart parallel to its side from c2 to
// the tip, moving inward until the turn of the triangle changes.
void stroke_fill_triangle(const Point2& tip, const Point2& c1, const Point2& c2, float w, float depth) {
  // A spacing of zero or less would never carry the strokes across the triangle, and the loop
  // would run to its guard; NaN is refused by the same test.
  if (!(w > 0.0f) || !std::isfinite(w)) return;
  const float seg[4] = {c2[0], c2[1], tip[0], tip[1]};
  const float p[2] = {c1[0], c1[1]};
  float foot[2];
  gm01a(seg, p, foot);
  // n points from the side c2-tip towards c1, which is inward. It is zero when c1 lies on that
  // side; a triangle with no area has nothing to fill.
  const Point2 n = unit_or_zero({c1[0] - foot[0], c1[1] - foot[1]});
  if (n[0] == 0.0f && n[1] == 0.0f) return;
  auto turn = [](const Point2& a, const Point2& b, const Point2& c) {
    const float rec[7] = {a[0], a[1], 0.0f, b[0], b[1], c[0], c[1]};
    std::int32_t sign = 0;
    turn_sign_of_three_points(rec, sign);
    return sign;
  };
  // The turn of the full triangle is the reference. As long as the shifted side has not reached
  // c1, the turn from c1 over a to b keeps this sign; at or past c1 it changes and the loop ends.
  // With a height of 1 and w of 0.3, strokes fall at 0.3, 0.6 and 0.9, and 1.2 stops it.
  const std::int32_t t0 = turn(c1, c2, tip);
  const std::int32_t weight = ENTHDR.weight;
  // The fill strokes are sent with weight 0, and the entity's weight returns after the loop. An
  // early return added inside the loop would lose it.
  ENTHDR.weight = 0;
  Point2 a = c2, b = tip;
  // A triangle is at most its height over the spacing strokes deep.
  for (int guard = 0; guard < 100000; ++guard) {
    a = a + w * n;
    b = b + w * n;
    if (turn(c1, a, b) != t0) break;
    // The shifted side is cut to the triangle by crossing it with the other two sides. The pen is
    // not lifted between strokes, so each one is joined to the next inside the outline.
    send_point(crossing_with_base(a, b, c2, c1), depth);
    send_point(crossing_with_base(a, b, c1, tip), depth);
  }
  ENTHDR.weight = weight;
}

// The filled arrowhead of the three corners, after its outline.
void fill_arrowhead(const std::vector<Point2>& tri, float depth) {
  // The corner list is empty for arrow kinds without a fill, so draw_arrow_end can call this for
  // each arrow. In an extents pass the fill is left out.
  if (tri.size() != 3 || DSPSTA.extents_pass == 1) return;
  if (CMDSTA.output_target == 2) {
    const std::int32_t device = SYSMOD.device;
    // These devices fill a polygon themselves. The plot device does so only while
    // ICNTL.plot_area_fills is 0; otherwise it falls through to the stroked fill, like the
    // remaining devices.
    const bool own_fill =
        device == DEVICE_PDF || device == DEVICE_POSTSCRIPT || (device == DEVICE_PLOT && ICNTL.plot_area_fills == 0);
    if (own_fill) {
      ICNTL.fill_in_progress = 1;
      DSPSTA.pen_down = 0;
      // The start code differs in place as well as value: PDF and PostScript take FILL_ON before
      // the first point, while the plot device takes its polygon start only after that point has
      // been sent. Both get the first corner again to close the outline.
      if (device != DEVICE_PLOT) send_device_code(device, 0.0f, 0.0f, FILL_ON);
      send_point(tri[0], depth);
      if (device == DEVICE_PLOT) send_device_code(device, 0.0f, 0.0f, PLOT_POLYGON_START);
      send_point(tri[1], depth);
      send_point(tri[2], depth);
      send_point(tri[0], depth);
      send_device_code(device, 0.0f, 0.0f, device == DEVICE_PLOT ? PLOT_POLYGON_FILL : FILL_OFF);
      // The plot writer sends its next point as a move.
      CONREAL.real_params[19] = 7654321.0f;
      CONREAL.real_params[20] = 1234567.0f;
      ICNTL.fill_in_progress = 0;
      return;
    }
    const float scale = CONREAL.real_params[0];
    // Turns the device's pen width into drawing units, so that neighbouring strokes lie one pen
    // width apart: a width of 0.02 with units_scale 1 and scale 2 gives 0.01. A zero scale gives
    // 0, which stroke_fill_triangle refuses.
    const float w = scale != 0.0f ? stroked_fill_pen_width(device) * CMDSTA.units_scale / scale : 0.0f;
    stroke_fill_triangle(tri[0], tri[1], tri[2], w, depth);
    return;
  }
  set_fill_colour();
  // The colour has already been set at this point, even for an entity that is not visible; only
  // the polygon is skipped.
  if (DSPSTA.entity_visible == 0) return;
  std::int32_t pixels[6];
  for (std::size_t k = 0; k < 3; ++k) {
    const auto p = pixel_copy(tri[k], depth);
    pixels[2 * k] = p[0];
    pixels[2 * k + 1] = p[1];
  }
  fill_polygon(3, pixels);
}

}  // namespace

void draw_arrow_end(const ArrowEnd& arrow) {
  const float size = CMDSTA.arrow_size;
  const ArrowStroke s = plan_arrow_end(arrow, size);
  for (std::size_t k = 0; k < s.points.size(); ++k) {
    // The count includes the lead points, so with two lead points the whole head is sent with this
    // value. The reset after the loop must stay, or the arcs and later strokes would inherit it.
    if (k >= 2) ICNTL.stroke_position = STROKE_FINISH_ONLY;
    if (s.lifted[k]) DSPSTA.pen_down = 0;
    send_point(s.points[k], arrow.depth);
  }
  ICNTL.stroke_position = 0;
  if (s.integral) {
    const float t[2] = {arrow.tip[0], arrow.tip[1]};
    const Point2 d = unit_or_zero(arrow.d);
    const float dd[2] = {d[0], d[1]};
    draw_integral_terminator(t, dd, arrow.sign, arrow.depth);
    // Lifts the pen so that the next point sent by the caller is not joined to the end of the last
    // arc.
    DSPSTA.pen_down = 0;
  }
  if (s.arc) {
    draw_solid_arc(0.0f, TWO_PI, s.arc_centre[0], s.arc_centre[1], arrow.depth, s.arc_radius, s.arc_filled);
    DSPSTA.pen_down = 0;
  }
  // The fill follows the outline and does nothing when the plan holds no fill corners.
  fill_arrowhead(s.fill, arrow.depth);
}

// ---- Lines and frames ----

void draw_drafting_line(const Point2& a, const Point2& b, float depth) {
  // Unlike draw_solid_arc, this restores the solid style even while ICNTL.single_draw is 1. The
  // entity's font is set to 0 for the line and put back afterwards, because the line routine works
  // from the header.
  restore_solid_screen_line(true);
  const std::int32_t font = ENTHDR.field_26_31;
  ENTHDR.field_26_31 = 0;
  const float buffer[6] = {a[0], a[1], depth, b[0], b[1], depth};
  std::copy(std::begin(buffer), std::end(buffer), CMDSTA.stroke_buffer);
  DSPSTA.pen_down = 0;
  std::int32_t id = 0;
  draw_line_entity(id);
  ENTHDR.field_26_31 = font;
}

void draw_drafting_circle(const Point2& c, float radius, float depth) {
  draw_solid_arc(0.0f, 6.283184f, c[0], c[1], depth, radius, false);
}

void draw_basic_frame(const float box[4], float depth) {
  // The box is given as low x, low y, high x, high y. The sides go round from the low corner, each
  // as a line of its own with the pen lifted first, so no side depends on where the one before
  // ended.
  const Point2 lo{box[0], box[1]}, hi{box[2], box[3]};
  const Point2 lr{hi[0], lo[1]}, ul{lo[0], hi[1]};
  draw_drafting_line(lo, lr, depth);
  draw_drafting_line(lr, hi, depth);
  draw_drafting_line(hi, ul, depth);
  draw_drafting_line(ul, lo, depth);
}

// ---- Text ----

DraftingTextWords drafting_text_words(std::int32_t type, std::int32_t real_count) {
  // Gives, for each type, the 0-based integer word of the text length and the real words of the
  // depth and of the first of three size words. The attribute word sits just before the length and
  // the characters just after it. Types not listed get the default words, and draw_drafting_text
  // refuses a length word below 1.
  switch (type) {
    case TYPE_LINEAR_DIMENSION: return {4, 15, 16};
    case TYPE_RADIUS_DIMENSION: return {2, 10, 11};
    case TYPE_LABEL: return {2, 9, 11};
    // The length word depends on the size of the record: with more than 15 reals it is word 3,
    // with fewer it is word 1.
    case TYPE_DIAMETER_DIMENSION: return {real_count > 15 ? 3 : 1, 9, 10};
    case TYPE_ANGULAR_DIMENSION: return {3, 20, 21};
    case TYPE_NOTE: return {1, 3, 5};
    case TYPE_ORDINATE_DIMENSION: return {4, 11, 12};
    case TYPE_IGES_DRAFTING: return {2, 8, 9};
    case TYPE_RUNNING_DIMENSION: return {4, 13, 14};
    default: return {};
  }
}

std::int32_t drafting_text_count(std::int32_t stored, std::int32_t length_word, std::int32_t int_count) {
  // Holds the stored length to what the record can contain, at four characters a word after the
  // length word. With length word 4 and 10 integers, words 5 to 9 are left, so a stored 30 becomes
  // 20. A negative length becomes 0, and the 64-bit arithmetic keeps extreme counts from
  // overflowing.
  const std::int64_t room = 4LL * std::max<std::int64_t>(static_cast<std::int64_t>(int_count) - length_word - 1, 0);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, room));
}

// The value is a two-bit field whose place depends on the type; 1 centres the text on its origin
// and 2 ends it there. For a linear dimension the attribute 32768 shifted right by 14 gives 2.
// Types without such a field start at the origin.
std::int32_t drafting_text_justification(std::int32_t type, std::int32_t attribute) {
  switch (type) {
    case TYPE_NOTE: return note_justification(attribute);
    case TYPE_LINEAR_DIMENSION:
    case TYPE_RADIUS_DIMENSION:
    case TYPE_DIAMETER_DIMENSION: return (attribute >> 14) & 3;
    case TYPE_LABEL: return (attribute >> 8) & 3;
    default: return 0;
  }
}

float drafting_text_angle(float stored) {
  // Non-finite values, values too small to matter and values below minus one full turn become
  // exactly 0. Others are returned unchanged, which lets the caller see by comparison whether the
  // stored word needs correcting.
  if (!std::isfinite(stored) || std::fabs(stored) <= 1e-30f || stored < -TWO_PI) return 0.0f;
  return stored;
}

namespace {

// The entity's words as the text routine reads them; all reads are held to
// the entity's data.
struct EntityText {
  std::int32_t type = 0;
  std::int32_t reals = 0;
  std::int32_t ints = 0;
  DraftingTextWords words;
  // The integer word just before the length word; font and justification are both taken from it.
  std::int32_t attribute = 0;
  std::string text;
};

// k counts from 0 within the entity, while the offset counts from 1 in the page. There is no
// bounds check here, so data_inside_pages must have passed and k must be below the entity's count.
float real_word(std::int32_t k) { return page_real(REAL_KIND, ENTHDR.real_offset + k); }
std::int32_t int_word(std::int32_t k) { return page_int(INT_KIND, ENTHDR.int_offset + k); }

// Whether the entity's data words lie inside their pages.
bool data_inside_pages() {
  // Offsets start at 1, so the last word is offset + count - 1: four words at offset 97 end at 100
  // and just fit a page of 100.
  const std::int32_t io = ENTHDR.int_offset, ro = ENTHDR.real_offset;
  const std::int32_t ni = ENTHDR.int_count, nr = ENTHDR.real_count;
  return io >= 1 && ro >= 1 && ni >= 1 && nr >= 1 && io + ni - 1 <= page_size(INT_KIND) &&
         ro + nr - 1 <= page_size(REAL_KIND);
}

// A line of characters drawn with draw_text_string at p.
void draw_run(const Point2& p, float depth, float h, std::string_view chars, float angle, std::int32_t font,
              std::int32_t justification) {
  if (chars.empty()) return;
  // The call works on local copies, so the caller's origin, angle and font stay as they were for
  // the next run.
  float origin[3] = {p[0], p[1], depth};
  float a = angle;
  std::int32_t f = font;
  DSPSTA.pen_down = 0;
  draw_text_string(origin, h, static_cast<std::int32_t>(chars.size()), chars.data(), 1, a, f, justification);
}

// How the text of the dimension types is laid out run by run.
struct RunLayout {
  float h = 0;  // character height
  float hs = 0;  // stacked height
  float pitch = 0;  // the character pitch c
  float ratio = 1;  // width ratio x height factor
  float gap = 0;  // the stack gap ratio
  float depth = 0;
  float angle = 0;
  std::int32_t font = 0;
  std::int32_t justification = 0;
  // Unit vectors along the line and upward across it. Each step of the layout is a multiple of one
  // of these, so turned text needs no other handling: at a quarter turn u is (0, 1) and n is (-1,
  // 0).
  Point2 u{1, 0}, n{0, 1};
};

// The width of one line from `at` (0-based) to its end for the
// justification, and where the line ends.
float line_width(const RunLayout& L, std::string_view text, std::size_t at) {
  std::size_t end = text.find(TEXT_LINE_END, at);
  if (end == std::string_view::npos) end = text.size();
  const std::string_view line = text.substr(at, end - at);
  const StackedParts parts = split_stacked_text(line, 1, static_cast<std::int32_t>(line.size()));
  if (parts.stack == 0) {
    const auto shown = static_cast<float>(line.size());
    // The last character counts with its height and not with a full pitch. Five characters with
    // pitch 0.8 and height 1 give 4 x 0.8 + 1 = 4.2.
    return shown > 0 ? (shown - 1.0f) * L.pitch + L.h : 0.0f;
  }
  // A negative stack marks a fraction cell. Its base count takes in the backslash, hence one less
  // for the plain characters, and the cell ends four characters after it. A positive stack is the
  // column count of a tolerance.
  const std::int32_t columns = parts.stack < 0 ? -parts.stack : parts.stack;
  const std::int32_t whole = parts.stack < 0 ? parts.base - 1 : parts.base;
  const std::int32_t stacked_chars = parts.stack < 0 ? 5 : parts.upper + parts.lower;
  const auto rest = static_cast<float>(std::max<std::int64_t>(
      static_cast<std::int64_t>(line.size()) - (parts.stack < 0 ? parts.base + 4 : whole + stacked_chars), 0));
  // Plain characters count one pitch each and stacked columns a pitch reduced by fraction_height,
  // except the last, which counts as hs. With pitch 1, three plain characters, two columns,
  // fraction_height 0.5 and hs 0.5 the width is 3 + 0.5 + 0.5 = 4.
  return L.pitch * (rest + static_cast<float>(whole) + static_cast<float>(columns - 1) * CMDSTA.fraction_height) + L.hs;
}

// The lines of `text` drawn run by run from `origin`: plain parts at the
// character height, stacked tolerances and fractions at the stacked height.
void draw_runs(const RunLayout& L, std::string_view text, const Point2& origin) {
  // line_start stays at the unjustified start of the current line while p moves along it. The next
  // line is measured down from line_start, so neither the length nor the justification of one line
  // shifts the one below.
  Point2 line_start = origin;
  Point2 p = origin;
  bool first_run = true;
  bool stacked_line = false;
  std::size_t k = 0;
  while (k < text.size()) {
    const char c = text[k];
    if (c == TEXT_LINE_END) {
      // A line that held a stack is followed by a larger step, to clear the lower part. With
      // height 1, line ratio 2, fraction_height 0.75 and gap 0.25 the step is 2 + 0.5 = 2.5.
      const float down = L.h * CMDSTA.char_ratios[2] + (stacked_line ? (CMDSTA.fraction_height - L.gap) * L.h : 0.0f);
      line_start = line_start - down * L.n;
      p = line_start;
      first_run = true;
      stacked_line = false;
      ++k;
      continue;
    }
    // An escape and the letter after it are skipped as a pair and take no width.
    if (c == ESC) {
      k += 2;
      continue;
    }
    // The shift is made once, at the first character drawn on a line, since it uses the width of
    // the whole line. Repeating it at later runs would pull them back over the earlier ones.
    if (first_run && L.justification != 0) {
      const float w = line_width(L, text, k);
      p = p - (L.justification == 1 ? w / 2.0f : w) * L.u;
    }
    first_run = false;
    const std::string_view rest = text.substr(k);
    // The text is split only as far as the next escape or line end, so a stack never reaches into
    // the next line. The current character is neither of these, so stop is at least 1.
    std::size_t stop = rest.find_first_of(std::string_view("\x1b\x7f", 2));
    if (stop == std::string_view::npos) stop = rest.size();
    const StackedParts parts = split_stacked_text(rest, 1, static_cast<std::int32_t>(stop));
    const auto whole = static_cast<std::size_t>(std::max(parts.stack < 0 ? parts.base - 1 : parts.base, 0));
    const std::size_t shown_whole = std::min(whole, stop);
    draw_run(p, L.depth, L.h, rest.substr(0, shown_whole), L.angle, L.font, 0);
    p = p + (static_cast<float>(shown_whole) * L.pitch) * L.u;
    std::size_t used = shown_whole;
    // Without a stack, the characters the split counted as upper and lower are ordinary text and
    // follow in line at full height.
    if (parts.stack == 0) {
      const std::size_t inline_count = std::min<std::size_t>(
          static_cast<std::size_t>(std::max(parts.upper, 0) + std::max(parts.lower, 0)), stop - used);
      draw_run(p, L.depth, L.h, rest.substr(used, inline_count), L.angle, L.font, 0);
      p = p + (static_cast<float>(inline_count) * L.pitch) * L.u;
      used += inline_count;
      if (used == 0) {
        // A character the grammar leaves out: drawn plainly.
        draw_run(p, L.depth, L.h, rest.substr(0, 1), L.angle, L.font, 0);
        p = p + L.pitch * L.u;
        used = 1;
      }
    } else {
      stacked_line = true;
      const Point2 start = p;
      // Places both parts about the middle of the character height, half the gap above and below
      // it. With h 1, gap 0.2 and hs 0.6 the upper part starts at 0.6 and the lower at 0.6 - 0.8 =
      // -0.2, so its top is at 0.4.
      const Point2 up = ((L.gap / 2.0f + 0.5f) * L.h) * L.n;
      const Point2 down = (L.h * L.gap + L.hs) * L.n;
      std::string_view upper, lower;
      float columns = 0;
      if (parts.stack < 0) {
        // A fraction cell: the backslash, two numerator and two denominator
        // characters, under a bar.
        used += 1;
        // A cell cut off by the end of the text is shorter than four characters; the bounds here
        // and on the two halves keep each substring inside it.
        const std::string_view cell = rest.substr(std::min(used, rest.size()), 4);
        used += cell.size();
        std::string_view num = cell.substr(0, std::min<std::size_t>(2, cell.size()));
        std::string_view den = cell.size() > 2 ? cell.substr(2) : std::string_view{};
        while (!num.empty() && num.front() == ' ') num.remove_prefix(1);
        while (!num.empty() && num.back() == ' ') num.remove_suffix(1);
        while (!den.empty() && den.back() == ' ') den.remove_suffix(1);
        upper = num, lower = den;
        // The width of the cell follows the trimmed denominator, with at least one column; a stack
        // of -1 is always one column wide.
        columns = parts.stack == -1 ? 1.0f : static_cast<float>(std::max<std::size_t>(den.size(), 1));
        // The space after the last character is taken off so that the bar ends with the digits.
        // With two columns and ratios 1.2 and 1 the bar is (2.4 - 0.2) x hs long.
        const float bar = (columns * L.ratio - (CMDSTA.char_ratios[0] - CMDSTA.char_ratios[1])) * L.hs;
        const Point2 b0 = start + (L.h / 2.0f) * L.n;
        DSPSTA.pen_down = 0;
        send_point(b0, L.depth);
        send_point(b0 + bar * L.u, L.depth);
      } else {
        upper = rest.substr(used, std::min<std::size_t>(static_cast<std::size_t>(parts.upper), stop - used));
        used += upper.size();
        lower = rest.substr(used, std::min<std::size_t>(static_cast<std::size_t>(parts.lower), stop - used));
        used += lower.size();
        columns = static_cast<float>(parts.stack);
      }
      const Point2 top = start + up;
      draw_run(top, L.depth, L.hs, upper, L.angle, L.font, 0);
      draw_run(top - down, L.depth, L.hs, lower, L.angle, L.font, 0);
      // Moves on from the start of the stack by its columns at stacked size plus one normal
      // character space. With hs 0.5, ratio 1.2, two columns, a space of 0.2 and h 1 that is 1.2 +
      // 0.2 = 1.4.
      p = start + (L.hs * L.ratio * columns + (CMDSTA.char_ratios[0] - CMDSTA.char_ratios[1]) * L.h) * L.u;
    }
    // At least one character is consumed on each turn, so the loop always ends.
    k += std::max<std::size_t>(used, 1);
  }
}

// The prefix, the stacked block and the suffix of a text marked by ESC "P"
// and ESC "S".
void draw_block_text(const RunLayout& L, std::string_view text, const Point2& origin, float margin,
                     const float (&ratios)[3]) {
  const std::size_t p_mark = text.find(std::string_view("\x1bP", 2));
  const std::size_t s_mark = text.find(std::string_view("\x1bS", 2));
  const std::string_view prefix = p_mark == std::string_view::npos ? std::string_view{} : text.substr(0, p_mark);
  const std::size_t block_start = p_mark == std::string_view::npos ? 0 : p_mark + 2;
  // Without an ESC "S" the block runs to the end, and without an ESC "P" it starts at 0. A suffix
  // mark that stands before the prefix mark gives an empty block, where the plain difference would
  // wrap round. Example: "2X", ESC "P", "10.5", ESC "S", "TYP" has the block from 4 to 8.
  const std::size_t block_end = s_mark == std::string_view::npos ? text.size() : std::max(s_mark, block_start);
  const std::string_view block = text.substr(block_start, block_end - block_start);
  const std::string_view suffix = s_mark == std::string_view::npos ? std::string_view{} : text.substr(s_mark + 2);

  const float at[3] = {origin[0], origin[1], L.h};
  const TextLayout box = layout_text_chars(at, ratios, text, L.font, margin);
  const float width = box.box[2] - box.box[0];
  const float inner = width - 2.0f * margin;
  const float height = box.box[3] - box.box[1];
  // The part of the inner width that lies to the left of the origin: none, half or all of it.
  // Prefix, block and suffix are all placed from this one value, which is why the block lines are
  // drawn with justification 0.
  const float share = L.justification == 1 ? inner / 2.0f : (L.justification == 2 ? inner : 0.0f);
  const Point2 across = ((margin + L.h) - height / 2.0f - L.h / 2.0f) * Point2{std::sin(L.angle), std::cos(L.angle)};
  if (!prefix.empty()) {
    const Point2 start = origin - (share + box.prefix_width) * L.u + across;
    draw_run(start, L.depth, L.h, prefix, L.angle, L.font, 0);
  }
  // The block lines, one below the other from the origin.
  Point2 line = origin - share * L.u;
  std::size_t k = 0;
  // The comparison allows k to equal the size, so a block ending in a line end still gets its
  // last, empty line. Empty lines draw nothing but move the position down all the same.
  while (k <= block.size()) {
    std::size_t end = block.find(TEXT_LINE_END, k);
    if (end == std::string_view::npos) end = block.size();
    if (end > k)
      draw_runs(RunLayout{L.h, L.hs, L.pitch, L.ratio, L.gap, L.depth, L.angle, L.font, 0, L.u, L.n},
                block.substr(k, end - k), line);
    line = line - (L.h * ratios[2]) * L.n;
    k = end + 1;
  }
  if (!suffix.empty()) {
    // Measured from the origin to the right end of the inner width, plus half a character space.
    // With width 10, margin 1, share 4, first ratio 1.2 and h 1 this is 0.1 + 10 - 1 - 4 = 5.1.
    const float along = (ratios[0] - 1.0f) * L.h / 2.0f + width - margin - share;
    draw_run(origin + along * L.u + across, L.depth, L.h, suffix, L.angle, L.font, 0);
  }
}

// Whether the entity's frame flag asks for the block form.
bool block_frame_flag(std::int32_t type) {
  // Each type has two separate bits, in places of its own, and either of them is enough.
  switch (type) {
    case TYPE_LINEAR_DIMENSION: return ((int_word(2) >> 12) & 1) != 0 || ((int_word(3) >> 8) & 1) != 0;
    case TYPE_RADIUS_DIMENSION: return ((int_word(0) >> 13) & 1) != 0 || ((int_word(1) >> 8) & 1) != 0;
    case TYPE_DIAMETER_DIMENSION: return ((int_word(2) >> 17) & 1) != 0 || ((int_word(2) >> 8) & 1) != 0;
    case TYPE_ORDINATE_DIMENSION: return ((int_word(0) >> 12) & 1) != 0 || ((int_word(3) >> 8) & 1) != 0;
    default: return false;
  }
}

// The margin word of the block form; the text gap when not positive.
float block_margin(std::int32_t type, std::int32_t reals) {
  // -1 stands for a type without a margin word. A record too short to hold the word also falls
  // back to the gap: a linear dimension with 20 reals has no word 20.
  std::int32_t word = -1;
  if (type == TYPE_LINEAR_DIMENSION) word = 20;
  if (type == TYPE_RADIUS_DIMENSION || type == TYPE_DIAMETER_DIMENSION) word = 14;
  if (type == TYPE_ORDINATE_DIMENSION) word = 15;
  const float m = word >= 0 && word < reals ? real_word(word) : 0.0f;
  return m > 0.0f ? m : CMDSTA.text_dim_gap;
}

// The note's text box: stored, widened by the margin, in words 8-11.
void store_note_box(const EntityText& e, const float (&origin)[3], float h, float angle, const float (&ratios)[3]) {
  // Only records long enough for the box take part, and only unturned text. A label keeps its box
  // in words 16 to 19.
  const bool stores = e.type == TYPE_NOTE ? e.reals > 12 : (e.type == TYPE_LABEL && e.reals > 22);
  if (!stores || angle != 0.0f) return;
  const std::int32_t first = e.type == TYPE_NOTE ? 8 : 16;
  const bool extents = DSPSTA.extents_pass != 0;
  // An extents pass always recomputes the box. Elsewhere it is stored only outside a full redraw
  // and while its first word is still 0, which is taken to mean that no box has been stored yet.
  if (!extents && (DSPSTA.redraw_all != 0 || real_word(first) != 0.0f)) return;
  const float at[3] = {origin[0], origin[1], h};
  TextLayout t = layout_text_chars(at, ratios, e.text, e.attribute, 0.0f);
  const float m = CMDSTA.text_dim_gap;
  const float w = (t.box[2] - t.box[0]) - 2.0f * m;
  const std::int32_t j = drafting_text_justification(e.type, e.attribute);
  const float shift = j == 1 ? w / 2.0f : (j == 2 ? w : 0.0f);
  const float box[4] = {t.box[0] - shift, t.box[1], t.box[2] - shift, t.box[3]};
  for (std::int32_t k = 0; k < 4; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + first + k, box[k]);
  mark_page_changed(REAL_KIND);
  if (SYSMOD.menu_mode == 5) return;
  const float depth = origin[2];
  const float c1[3] = {box[0], box[1], depth}, c2[3] = {box[2], box[3], depth};
  // The pen is lifted before each corner, so the two corners are passed on as moves and no
  // diagonal is drawn between them.
  DSPSTA.pen_down = 0;
  draw_to_point_clipped(c1);
  DSPSTA.pen_down = 0;
  draw_to_point_clipped(c2);
  DSPSTA.pen_down = 0;
}

}  // namespace

void draw_drafting_text(std::int32_t& id) {
  eu04(id);
  EntityText e;
  e.type = ENTHDR.entity_type;
  e.reals = ENTHDR.real_count;
  e.ints = ENTHDR.int_count;
  e.words = drafting_text_words(e.type, e.reals);
  // The order of these tests matters: the word positions and page bounds are checked before
  // int_word reads anything. A note must also have room for its text: 9 characters need (9 - 1) /
  // 4 + 3 = 5 integers, two leading words and three of text.
  const bool bad = e.words.length < 1 || !data_inside_pages() || e.words.length >= e.ints || e.words.depth >= e.reals ||
                   int_word(0) < 0 || (e.type == TYPE_NOTE && e.ints < (int_word(1) - 1) / 4 + 3);
  if (bad) {
    // A record that fails is flagged and handed to eu03 before any output is opened or shared
    // setting changed, so there is nothing to undo on this return.
    ENTHDR.flag_22 = 1;
    eu03(id);
    return;
  }
  // An old marker value of word 10, converted when met.
  if (e.reals > 10 && std::bit_cast<std::int32_t>(real_word(10)) == -939) {
    set_page_real(REAL_KIND, ENTHDR.real_offset + 10, std::bit_cast<float>(std::int32_t{-93900000}));
    mark_page_changed(REAL_KIND);
  }
  e.attribute = int_word(e.words.length - 1);
  const std::int32_t count = drafting_text_count(int_word(e.words.length), e.words.length, e.ints);
  e.text.resize(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    const auto w = static_cast<std::uint32_t>(int_word(e.words.length + 1 + k / 4));
    // Characters are packed four to a word, lowest byte first: character 5 is in the second text
    // word, shifted down by 8 bits.
    e.text[static_cast<std::size_t>(k)] = static_cast<char>((w >> (8 * (k % 4))) & 0xFF);
  }
  const bool mif_note = e.type == TYPE_NOTE && is_device(DEVICE_MIF);
  if (mif_note) send_device_code(DEVICE_MIF, 0.0f, 0.0f, MIF_GROUP_OPEN);

  // The character ratios, work depth and font are changed below for this text alone and restored
  // at the end. There is no return between here and that point; a new one would have to restore
  // them and close the MIF group.
  float saved_ratios[3];
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), saved_ratios);
  const float saved_depth = CMDSTA.work_depth;
  const std::int32_t saved_font = CMDSTA.text_font;
  const float depth = real_word(e.words.depth);
  CMDSTA.work_depth = depth;
  DSPSTA.pen_down = 0;
  // Applies to the current ratios, which stay in use when the entity has none of its own. With
  // ratios 1.2 and 0.8 the first becomes 1.5; a zero second ratio skips the division.
  if (CMDSTA.char_ratios[1] != 0.0f) CMDSTA.char_ratios[0] /= std::fabs(CMDSTA.char_ratios[1]);
  // All three size words must exist, and a note needs more than 9 reals as well. A first size of 0
  // means that the entity has no sizes of its own.
  const bool own_sizes = e.words.sizes + 2 < e.reals && (e.type != TYPE_NOTE || e.reals > 9);
  if (own_sizes && real_word(e.words.sizes) != 0.0f)
    for (std::int32_t k = 0; k < 3; ++k) CMDSTA.char_ratios[k] = real_word(e.words.sizes + k);
  const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};

  std::int32_t font = font_number_of_word(e.attribute);
  if (e.type == TYPE_NOTE && e.reals == 5) font = 0;
  const std::int32_t justification = drafting_text_justification(e.type, e.attribute);
  const float origin[3] = {real_word(0), real_word(1), depth};
  const float h = e.reals > 2 ? real_word(2) : CMDSTA.char_size;

  std::int32_t angle_word = -1;
  if (e.type == TYPE_LINEAR_DIMENSION && e.reals > 15) angle_word = 19;
  if (e.type == TYPE_LABEL && e.reals > 10) angle_word = 10;
  if (e.type == TYPE_NOTE && e.reals > 4) angle_word = 4;
  float angle = 0.0f;
  if (angle_word >= 0) {
    const float stored = real_word(angle_word);
    angle = drafting_text_angle(stored);
    // A corrected angle is written back to the entity and its page marked as changed, so the next
    // drawing finds it already in order. A stored NaN differs from any value and is replaced too.
    if (angle != stored) {
      set_page_real(REAL_KIND, ENTHDR.real_offset + angle_word, angle);
      mark_page_changed(REAL_KIND);
    }
  }
  // For these two types the direction comes from flag bits and not from a stored angle: the
  // ordinate dimension turns a quarter when its low two bits are 1, the running dimension when
  // they are 2 and the upper half of word 3 is not 0.
  if (e.type == TYPE_ORDINATE_DIMENSION && (int_word(0) & 3) == 1) angle = CMDSTA.pi / 2.0f;
  if (e.type == TYPE_RUNNING_DIMENSION && (int_word(0) & 3) == 2 && e.ints > 3 && (int_word(3) >> 16) != 0)
    angle = CMDSTA.pi / 2.0f;

  if (e.type == TYPE_NOTE) begin_entity_output(1, entity_output_view());
  // Done before the test of the extents pass, because the box is also needed there, where the
  // characters themselves are not drawn.
  store_note_box(e, origin, h, angle, ratios);

  if (DSPSTA.extents_pass == 0) {
    // Labels and notes go out as one string, with the justification left to draw_text_string. The
    // dimension types are laid out here run by run, since they may hold stacked tolerances and
    // fractions.
    if (e.type == TYPE_LABEL || e.type == TYPE_NOTE) {
      draw_run({origin[0], origin[1]}, depth, h, e.text, angle, font, justification);
    } else {
      RunLayout L;
      L.h = h;
      L.hs = h * CMDSTA.fraction_height;
      L.ratio = ratios[0] * ratios[1];
      L.pitch = L.ratio * h;
      L.gap = SYSMOD.fraction_spacing;
      L.depth = depth;
      L.angle = angle;
      L.font = font;
      L.justification = justification;
      L.u = {std::cos(angle), std::sin(angle)};
      L.n = {-std::sin(angle), std::cos(angle)};
      // The block form needs both a mark in the text and the entity's frame flag. Without the flag
      // the text goes to draw_runs, which steps over the marks.
      const bool marked = (e.type == TYPE_LINEAR_DIMENSION || e.type == TYPE_RADIUS_DIMENSION ||
                           e.type == TYPE_DIAMETER_DIMENSION || e.type == TYPE_ORDINATE_DIMENSION) &&
                          (e.text.find(std::string_view("\x1bP", 2)) != std::string::npos ||
                           e.text.find(std::string_view("\x1bS", 2)) != std::string::npos);
      if (marked && block_frame_flag(e.type))
        draw_block_text(L, e.text, {origin[0], origin[1]}, block_margin(e.type, e.reals), ratios);
      else
        draw_runs(L, e.text, {origin[0], origin[1]});
    }
  }
  flush_entity_output(origin, id);
  if (mif_note) send_device_code(DEVICE_MIF, 0.0f, 0.0f, MIF_GROUP_CLOSE);
  std::copy(std::begin(saved_ratios), std::end(saved_ratios), CMDSTA.char_ratios);
  CMDSTA.work_depth = saved_depth;
  CMDSTA.text_font = saved_font;
}

// ---- Pieces for the other drafting routines ----

void send_drafting_point(const Point2& p, float depth) { send_point(p, depth); }
void fill_drafting_triangle(const std::vector<Point2>& tri, float depth) { fill_arrowhead(tri, depth); }
void draw_drafting_arc(const Point2& centre, float radius, float start, float end, float depth) {
  draw_solid_arc(start, end, centre[0], centre[1], depth, radius, false);
  // Leaves the pen lifted, so a point sent next through send_drafting_point is not joined to the
  // arc.
  DSPSTA.pen_down = 0;
}
