// The pick preview: the entity nearest the pointer highlighted while a
// position is asked for, with the marks of where a pick there would start;
// the arrow's geometry on lines and full circles.
//
// Sections: arrow geometry; the preview's state; the arrows of an entity;
// the preview.
#include "engine/prompt/pick_preview.h"

#include <algorithm>
#include <cmath>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/select/nearest_pick.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/draw_primitives.h"

namespace {

float squared_distance(const float a[2], const float b[2]) {
  const float dx = a[0] - b[0];
  const float dy = a[1] - b[1];
  return dx * dx + dy * dy;
}

void take(ArrowStart& s, std::int32_t kind, const float p[2]) {
  s.kind = kind;
  s.point[0] = p[0];
  s.point[1] = p[1];
}

}  // namespace

// ---- Arrow geometry ----

ArrowStart line_arrow_start(const float end[2], const float midpoint[2], const float pointer[2]) {
  ArrowStart s;
  take(s, ARROW_AT_END, end);
  if (squared_distance(midpoint, pointer) < squared_distance(end, pointer)) take(s, ARROW_ACROSS_MIDPOINT, midpoint);
  return s;
}

ArrowStart circle_arrow_start(const float end[2], const float centre[2], float radius, const float pointer[2]) {
  ArrowStart s;
  take(s, ARROW_AT_END, end);
  const float candidates[4][2] = {
      {centre[0], centre[1] + radius},  // pi/2
      {centre[0] - radius, centre[1]},  // pi
      {centre[0], centre[1] - radius},  // 3 pi/2
      {centre[0], centre[1]},
  };
  const std::int32_t kinds[4] = {ARROW_UP, ARROW_LEFT, ARROW_DOWN, ARROW_DIAGONAL};
  for (int i = 0; i < 4; ++i)
    if (squared_distance(candidates[i], pointer) < squared_distance(s.point, pointer)) take(s, kinds[i], candidates[i]);
  return s;
}

void arrow_direction(std::int32_t kind, const float tangent[2], float t, float r0, float r1, float out[2]) {
  out[0] = 0;
  out[1] = 0;
  switch (kind) {
    case ARROW_AT_END:
    case ARROW_ACROSS_MIDPOINT: {
      const float length = std::sqrt(tangent[0] * tangent[0] + tangent[1] * tangent[1]);
      if (!(length > 0)) return;
      float dx = tangent[0] / length;
      float dy = tangent[1] / length;
      bool reverse = false;
      if (kind == ARROW_AT_END) {
        reverse = std::fabs(t - r0) < std::fabs(r1) - t;
      } else {
        const float across_x = -dy;
        dy = dx;
        dx = across_x;
        reverse = tangent[0] < 0;
      }
      out[0] = reverse ? -dx : dx;
      out[1] = reverse ? -dy : dy;
      return;
    }
    case ARROW_UP: out[1] = 1; return;
    case ARROW_LEFT: out[0] = -1; return;
    case ARROW_DOWN: out[1] = -1; return;
    case ARROW_DIAGONAL:
      out[0] = 0.70710678f;
      out[1] = 0.70710678f;
      return;
    default: return;
  }
}

// ---- The preview's state ----

namespace {

constexpr std::int32_t NO_PIXEL = -9999;
constexpr std::int32_t START_MARKER = 9;
constexpr std::int32_t END_MARKER_BASE = 10;  // marker kind + 10 at the arrow's end
constexpr float TANGENT_ARROW_PIXELS = 16;
constexpr float NORMAL_ARROW_PIXELS = 32;
constexpr float FULL_TURN = 6.2831855f;

enum ArrowState : std::int32_t {
  ARROW_NONE = 0,
  ARROW_MARKERS = 2,  // marker 9 at the start, the kind's marker at the end
  ARROW_LINE = 3,  // one exclusive-or line through the curve point
};

// An arrow on the screen: pixels counted upward.
struct Arrow {
  std::int32_t state = ARROW_NONE;
  std::int32_t kind = ARROW_AT_END;
  std::int32_t start[2] = {NO_PIXEL, NO_PIXEL};
  std::int32_t end[2] = {NO_PIXEL, NO_PIXEL};
  bool point = false;  // a point entity shows the start marker alone
  bool operator==(const Arrow&) const = default;
};

struct PreviewState {
  std::int32_t entity = 0;  // previewed entity; negated once un-highlighted; 0 none
  std::int32_t nearest = 0;  // the nearest entity of the last call
  Arrow shown;  // the arrow on the screen
  std::int32_t drawn_at[2] = {NO_PIXEL, NO_PIXEL};  // where the arrow was drawn last
  bool redraw = false;  // the echo must be drawn again
  bool line_held = false;  // the line echo stayed on the screen through a move
};

PreviewState preview;

void draw_arrow(const Arrow& a) {
  if (a.state == ARROW_MARKERS) {
    draw_cursor_marker(a.start, START_MARKER);
    if (!a.point) draw_cursor_marker(a.end, a.kind + END_MARKER_BASE);
  } else if (a.state == ARROW_LINE) {
    const std::int32_t x[2] = {a.start[0], a.end[0]};
    const std::int32_t y[2] = {a.start[1], a.end[1]};
    draw_xor_polyline(x, y, 1);
  }
}

// ---- The arrows of an entity ----

// The curve's point and derivative that the last evaluation left, in the
// current view (arcs, conics and planar splines are kept in their own
// view, points, lines and 3-D curves in the model's).
void evaluation_in_current_view(std::int32_t type, std::int32_t view, float point[2], float derivative[2]) {
  const float* e = CMDSTA.evaluation;
  float p[6] = {e[EVAL_POINT],
                e[EVAL_POINT + 1],
                e[EVAL_POINT + 2],
                e[EVAL_POINT] + e[EVAL_DERIV],
                e[EVAL_POINT + 1] + e[EVAL_DERIV + 1],
                e[EVAL_POINT + 2] + e[EVAL_DERIV + 2]};
  const std::int32_t from = stored_in_model_coordinates(type) ? VIEWST.model_view : view;
  if (from != VIEWST.current_view && from > 0) move_points_between_views(from, VIEWST.current_view, p, 2);
  point[0] = p[0];
  point[1] = p[1];
  derivative[0] = p[3] - p[0];
  derivative[1] = p[4] - p[1];
}

// The curve's nearest point to p (current view) evaluated; false when the
// evaluators do not serve it.
bool evaluate_nearest(std::int32_t id, const float p[2], float& t) {
  const std::int32_t request[2] = {-2, id};
  std::int32_t flag = 0;
  t = 0;
  evcxt(request, p, t, flag);
  return flag != 0;
}

void pixel_of(const float view_point[2], float depth, std::int32_t pixel[2]) {
  const float p[3] = {view_point[0], view_point[1], depth};
  map02(p, pixel);
}

// Mode 2: where a pick at the pointer would start on the entity and which
// way it would run.
Arrow tangent_arrow(std::int32_t id, const float pointer[2]) {
  float ends[6];
  gm05c(id, ends);
  if (std::equal(ends, ends + 6, kNoEnds)) return {};
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t view = ENTHDR.view;
  const float r0 = entity_real(0), r1 = entity_real(1);
  // The end nearer the pointer, taken at the depth between the two ends.
  const float depth = (ends[2] + ends[5]) / 2;
  const float ref[3] = {pointer[0], pointer[1], depth};
  const float flat[6] = {ends[0], ends[1], depth, ends[3], ends[4], depth};
  float end[3] = {ends[0], ends[1], depth};
  gm30(0, 2, flat, ref, 0, end);

  ArrowStart s;
  s.point[0] = end[0];
  s.point[1] = end[1];
  if (type == TYPE_LINE) {
    const float mid[2] = {(ends[0] + ends[3]) / 2, (ends[1] + ends[4]) / 2};
    s = line_arrow_start(end, mid, pointer);
  } else if (type == TYPE_ARC && r1 - r0 >= FULL_TURN) {
    float circle[3];
    circle_in_current_view(id, circle);
    s = circle_arrow_start(end, circle, circle[2], pointer);
  }
  // Any other curve starts at its end point, as a pick there would.

  float tangent[2] = {0, 0}, t = 0;
  if (type != TYPE_POINT && (s.kind == ARROW_AT_END || s.kind == ARROW_ACROSS_MIDPOINT) &&
      evaluate_nearest(id, s.point, t)) {
    float on_curve[2];
    evaluation_in_current_view(type, view, on_curve, tangent);
  }
  float direction[2];
  arrow_direction(s.kind, tangent, t, r0, r1, direction);
  const float length = TANGENT_ARROW_PIXELS * std::fabs(VIEWST.pixel_to_view[2]);
  const float tip[2] = {s.point[0] + length * direction[0], s.point[1] + length * direction[1]};
  Arrow a;
  a.state = ARROW_MARKERS;
  a.kind = s.kind;
  a.point = type == TYPE_POINT;
  pixel_of(s.point, depth, a.start);
  pixel_of(tip, depth, a.end);
  return a;
}

// Mode 3: the curve's direction at its point nearest the pointer, both ways.
Arrow normal_arrows(std::int32_t id, const float pointer[2]) {
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t view = ENTHDR.view;
  float t = 0;
  if (type == TYPE_POINT || !evaluate_nearest(id, pointer, t)) return {};
  float point[2], derivative[2];
  evaluation_in_current_view(type, view, point, derivative);
  const float size = std::hypot(derivative[0], derivative[1]);
  if (!(size > 0)) return {};
  const float length = NORMAL_ARROW_PIXELS * std::fabs(VIEWST.pixel_to_view[2]) / size;
  const float a_end[2] = {point[0] + length * derivative[0], point[1] + length * derivative[1]};
  const float b_end[2] = {point[0] - length * derivative[0], point[1] - length * derivative[1]};
  Arrow a;
  a.state = ARROW_LINE;
  pixel_of(a_end, CMDSTA.work_depth, a.start);
  pixel_of(b_end, CMDSTA.work_depth, a.end);
  return a;
}

// The entity nearest the pixel (y upward), 0 for none; the cursor words
// the command keeps are put back.
std::int32_t nearest_entity_at(const std::int32_t pixel[2]) {
  const std::int32_t kept_pixel[2] = {CMDSTA.cursor_pixel[0], CMDSTA.cursor_pixel[1]};
  float kept_box[6];
  std::copy(std::begin(CMDSTA.pick_point_box), std::end(CMDSTA.pick_point_box), kept_box);
  const std::int32_t kept_pending = CMDSTA.pick_pending;
  CMDSTA.cursor_pixel[0] = pixel[0];
  CMDSTA.cursor_pixel[1] = pixel[1];
  map06(CMDSTA.cursor_pixel, CMDSTA.pick_point_box);
  std::int32_t id = 0;
  pick_nearest_entity(id);
  CMDSTA.cursor_pixel[0] = kept_pixel[0];
  CMDSTA.cursor_pixel[1] = kept_pixel[1];
  std::copy(kept_box, kept_box + 6, CMDSTA.pick_point_box);
  CMDSTA.pick_pending = kept_pending;
  return id;
}

// A line echo left on the screen for an arrow that is gone or moved is
// taken away; the reader draws the echo again.
void release_held_line() {
  if (!preview.line_held) return;
  preview.line_held = false;
  if (echo_drawn == 1) redraw_drag_echo();
}

}  // namespace

// ---- The preview ----

void preview_nearest_entity(std::int32_t how) {
  preview.redraw = false;
  const std::int32_t pixel[2] = {EVTREC.last_pointer[0], VIEWST.window_height - EVTREC.last_pointer[1]};
  const std::int32_t mode = ICNTL.pick_preview;
  const std::int32_t nearest = how == 1 ? nearest_entity_at(pixel) : 0;
  if (how == 1 && nearest != 0 && nearest == preview.entity && mode == 1) return;

  Arrow next;
  if (how == 1 && nearest != 0) {
    float pointer[3];
    map06(pixel, pointer);
    if (mode == 2) next = tangent_arrow(nearest, pointer);
    if (mode == 3) next = normal_arrows(nearest, pointer);
  }
  const bool arrow_changed = !(next == preview.shown);
  if (arrow_changed) {
    draw_arrow(preview.shown);
    preview.shown = {};
  }
  const std::int32_t old = preview.entity;
  if (old > 0 && (old != nearest || how == 2)) gru12a(old, 0);
  preview.nearest = nearest;

  if (how == 2) {
    preview.entity = 0;
    preview.drawn_at[0] = preview.drawn_at[1] = NO_PIXEL;
    release_held_line();
    return;
  }
  if (nearest == 0) {
    if (preview.entity > 0) preview.entity = -preview.entity;
    preview.redraw = true;
    release_held_line();
    return;
  }
  if (old != nearest) gru12a(nearest, 1);
  preview.entity = nearest;
  if (arrow_changed) {
    // The echo line still runs to the old arrow's start.
    release_held_line();
    draw_arrow(next);
    preview.shown = next;
  }
  preview.drawn_at[0] = preview.shown.start[0];
  preview.drawn_at[1] = preview.shown.start[1];
}

bool preview_arrow_start(std::int32_t pixel[2], std::int32_t* tip) {
  if (preview.shown.state != ARROW_MARKERS || preview.entity <= 0) return false;
  pixel[0] = preview.shown.start[0];
  pixel[1] = preview.shown.start[1];
  if (tip != nullptr) {
    tip[0] = preview.shown.end[0];
    tip[1] = preview.shown.end[1];
  }
  return true;
}

bool preview_holds_line_echo() {
  const bool holds = preview.shown.state == ARROW_MARKERS && preview.entity > 0 && preview.entity == preview.nearest &&
                     preview.shown.start[0] == preview.drawn_at[0] && preview.shown.start[1] == preview.drawn_at[1] &&
                     echo_points.x[1] == preview.shown.start[0] && echo_points.y[1] == preview.shown.start[1];
  if (holds) preview.redraw = false;
  return holds;
}

void note_line_echo_held(bool held) { preview.line_held = held; }
bool line_echo_held() { return preview.line_held; }

void reset_pick_preview() { preview = {}; }
