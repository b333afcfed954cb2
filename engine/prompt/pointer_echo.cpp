// Pointer echo: the figures of the echo modes, their removal, the crosshair,
// the hover highlight and the menu-box frame.
//
// Sections: figure geometry; echo state; the figures; removal; crosshair;
// hover highlight and frame.
#include "engine/prompt/pointer_echo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/construct/block_conreal.h"
#include "engine/display/screen_buffer.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/pick_preview.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/event_codes.h"
#include "platform/units/units.h"

EchoPoints echo_points;
std::int32_t echo_drawn = 0;
std::int32_t drag_base[2] = {0, 0};
std::int32_t drag_offset[2] = {0, 0};
std::int32_t drag_point_count = 0;
std::int32_t drag_redraw = 0;
std::int32_t readout_mode = 0;

// ---- Figure geometry ----

ScreenPoint axis_line_end(ScreenPoint anchor, ScreenPoint pointer) {
  const std::int64_t dx = std::llabs(std::int64_t{pointer.x} - anchor.x);
  const std::int64_t dy = std::llabs(std::int64_t{pointer.y} - anchor.y);
  if (dx > dy) return {pointer.x, anchor.y};
  return {anchor.x, pointer.y};
}

ScreenPoint projected_line_end(ScreenPoint anchor, ScreenPoint through, ScreenPoint pointer) {
  const double dx = double(through.x) - anchor.x;
  const double dy = double(through.y) - anchor.y;
  if (dx == 0 && dy == 0) return pointer;
  if (dx == 0) return {anchor.x, pointer.y};
  if (dy == 0) return {pointer.x, anchor.y};
  const double t = ((double(pointer.x) - anchor.x) * dx + (double(pointer.y) - anchor.y) * dy) / (dx * dx + dy * dy);
  const auto pixel = [](double v) {
    return static_cast<std::int32_t>(std::clamp(std::lround(v), -(1L << 30), 1L << 30));
  };
  return {pixel(anchor.x + t * dx), pixel(anchor.y + t * dy)};
}

void fixed_box_points(ScreenPoint corner, std::int32_t width, std::int32_t height, std::int32_t x[8],
                      std::int32_t y[8]) {
  const std::int32_t left = corner.x;
  const std::int32_t right = corner.x + width;
  const std::int32_t bottom = std::max(corner.y, 0);
  const std::int32_t top = std::max(corner.y + height, 0);
  const std::int32_t xs[8] = {left, right, right, right, right, left, left, left};
  const std::int32_t ys[8] = {bottom, bottom, bottom, top, top, top, top, bottom + 1};
  std::copy(xs, xs + 8, x);
  std::copy(ys, ys + 8, y);
}

std::int32_t rubber_circle_radius(ScreenPoint centre, ScreenPoint pointer) {
  const double dx = double(pointer.x) - centre.x;
  const double dy = double(pointer.y) - centre.y;
  return static_cast<std::int32_t>(std::min(std::sqrt(dx * dx + dy * dy), double(1 << 30)));
}

// ---- Echo state ----

namespace {

struct CircleEcho {
  bool shown = false;
  std::int32_t x = 0;  // centre, window pixels (y from the top)
  std::int32_t y = 0;
  std::int32_t radius = 0;
};

struct TraceState {
  bool active = false;
  ScreenPoint previous;
};

struct HoverState {
  std::int32_t id = 0;
  std::int32_t colour = 0;
};

constexpr std::int32_t UNFLIPPED_SCREEN = 18;  // CMDSTA.display_type of a screen counted upward
constexpr std::int32_t FRAME_INSET = 2;
constexpr std::int32_t FRAME_RAISED = 1;  // the panel's own look: the frame removed
constexpr std::int32_t FRAME_SUNKEN = 2;

struct FrameState {
  bool drawn = false;
  std::int32_t corners[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // P1-P4 from the lower left (y upward)
};

// The work-view point the echo is anchored at, when a command gave one.
struct TrackedPoint {
  bool set = false;
  float point[3] = {0, 0, 0};
};

TrackedPoint tracked;
CircleEcho rubber_circle;
CircleEcho fixed_circle;
TraceState trace;
HoverState hover;
FrameState frame;

ScreenPoint pointer_point() { return {EVTREC.last_pointer[0], VIEWST.window_height - EVTREC.last_pointer[1]}; }
ScreenPoint anchor_point() { return {SYSMOD.echo_anchor[0], VIEWST.window_height - SYSMOD.echo_anchor[1]}; }

void draw_echo_line_to(ScreenPoint end) {
  const ScreenPoint a = anchor_point();
  echo_points.x[0] = a.x;
  echo_points.y[0] = a.y;
  echo_points.x[1] = end.x;
  echo_points.y[1] = end.y;
  draw_xor_polyline(echo_points.x, echo_points.y, 1);
}

// The circle of `circle` drawn once more (removing it), then forgotten.
void erase_circle(CircleEcho& circle) {
  if (!circle.shown) return;
  draw_circle_outline(circle.x, circle.y, circle.radius, 0, 0);
  circle.shown = false;
}

void draw_circle_echo(CircleEcho& circle, std::int32_t x, std::int32_t y, std::int32_t radius, std::int32_t draw) {
  set_cursor_tracking(-1);
  erase_circle(circle);
  if (draw == 1) {
    draw_circle_outline(x, y, radius, 0, 0);
    circle = {true, x, y, radius};
  }
  set_cursor_tracking(cursor_state_word);
}

bool outline_moves() { return ATTMOD.drag_mode == 1 && drag_point_count - 1 <= ECHO_POINT_CAPACITY; }

// The drag outline or the drag image at drag_offset.
void draw_drag_figure() {
  if (outline_moves()) {
    if (drag_point_count >= 2) draw_xor_segments(echo_points.x, echo_points.y, drag_point_count - 2);
  } else {
    show_drag_image(drag_offset[0], drag_offset[1]);
  }
}

}  // namespace

// ---- The drag outline ----

void begin_drag_outline_capture() { drag_echo_buffer().next = 1; }

void take_captured_drag_outline() {
  const DragEchoBuffer& e = drag_echo_buffer();
  const std::int32_t n = std::clamp(e.next - 1, 0, std::min(DragEchoBuffer::SIZE, ECHO_POINT_CAPACITY));
  for (std::int32_t k = 0; k < n; ++k) {
    echo_points.x[k] = e.x[static_cast<std::size_t>(k)];
    echo_points.y[k] = e.y[static_cast<std::size_t>(k)];
  }
  drag_point_count = n + 1;
}

// ---- The figures ----

void echo_box() {
  const ScreenPoint a = anchor_point();
  const ScreenPoint p = pointer_point();
  const std::int32_t xs[5] = {a.x, p.x, p.x, a.x, a.x};
  const std::int32_t ys[5] = {a.y, a.y, p.y, p.y, a.y};
  std::copy(xs, xs + 5, echo_points.x);
  std::copy(ys, ys + 5, echo_points.y);
  draw_xor_polyline(echo_points.x, echo_points.y, 4);
}

void echo_line() {
  std::int32_t start[2];
  if (!preview_arrow_start(start)) {
    draw_echo_line_to(pointer_point());
    return;
  }
  // While the pick preview shows where a pick would start, the line runs
  // there; one left on the screen to that very pixel is not drawn again.
  const bool held = line_echo_held();
  note_line_echo_held(false);
  if (held) {
    if (echo_points.x[1] == start[0] && echo_points.y[1] == start[1]) return;
    draw_xor_polyline(echo_points.x, echo_points.y, 1);
  }
  draw_echo_line_to({start[0], start[1]});
}

void echo_axis_line() { draw_echo_line_to(axis_line_end(anchor_point(), pointer_point())); }

void echo_projected_line() {
  const float construction_point[3] = {CONREAL.real_params[4], CONREAL.real_params[5], CONREAL.real_params[6]};
  std::int32_t pixel[2] = {0, 0};
  map02(construction_point, pixel);
  draw_echo_line_to(projected_line_end(anchor_point(), {pixel[0], pixel[1]}, pointer_point()));
}

void echo_rubber_circle(std::int32_t draw) {
  const ScreenPoint a = anchor_point();
  const std::int32_t radius = rubber_circle_radius(a, pointer_point());
  draw_circle_echo(rubber_circle, SYSMOD.echo_anchor[0], SYSMOD.echo_anchor[1], radius, draw);
}

void echo_fixed_circle(std::int32_t draw) {
  draw_circle_echo(fixed_circle, EVTREC.last_pointer[0], EVTREC.last_pointer[1], SYSMOD.echo_anchor[0], draw);
}

void echo_fixed_box() {
  fixed_box_points(pointer_point(), SYSMOD.echo_anchor[0], SYSMOD.echo_anchor[1], echo_points.x, echo_points.y);
  draw_xor_segments(echo_points.x, echo_points.y, 7);
}

void echo_drag() {
  set_cursor_tracking(-1);
  // Window offsets: y grows downward, as the pointer's.
  const std::int32_t offset[2] = {EVTREC.last_pointer[0] - drag_base[0], EVTREC.last_pointer[1] - drag_base[1]};
  if (outline_moves()) {
    if (echo_drawn == 1) draw_drag_figure();
    const std::int32_t dx = offset[0] - drag_offset[0];
    const std::int32_t dy = offset[1] - drag_offset[1];
    // The outline is kept upward: a pointer moving down lowers it.
    for (std::int32_t i = 0; i < drag_point_count - 1; ++i) {
      echo_points.x[i] += dx;
      echo_points.y[i] -= dy;
    }
    drag_offset[0] = offset[0];
    drag_offset[1] = offset[1];
    draw_drag_figure();
  } else {
    if (echo_drawn == 1) show_drag_image(drag_offset[0], drag_offset[1]);
    show_drag_image(offset[0], offset[1]);
    drag_offset[0] = offset[0];
    drag_offset[1] = offset[1];
  }
  flush_graphics();
  set_cursor_tracking(cursor_state_word);
}

std::string trace_record_text(float x, float y) {
  return units::format_fixed(x, 14, 4) + units::format_fixed(y, 14, 4);
}

bool read_trace_record(std::string_view record, float& x, float& y) {
  // Two fields of 14; a wider number has pushed the second along, so the
  // fields are read as two numbers in turn.
  const std::string text(record);
  const char* at = text.c_str();
  char* end = nullptr;
  const double a = std::strtod(at, &end);
  if (end == at) return false;
  at = end;
  const double b = std::strtod(at, &end);
  if (end == at || !std::isfinite(a) || !std::isfinite(b)) return false;
  x = static_cast<float>(a);
  y = static_cast<float>(b);
  return true;
}

void echo_trace() {
  const ScreenPoint p = pointer_point();
  const std::int32_t pixel[2] = {p.x, p.y};
  float work[3] = {0, 0, 0};
  map17(pixel, work);
  const std::string record = trace_record_text(work[0], work[1]);
  if (units::write_text(TRACE_UNIT, record) != 0) {
    // A record that failed half-way is stepped back over and written again.
    (void)units::backspace_unit(TRACE_UNIT);
    (void)units::write_text(TRACE_UNIT, record);
  }
  if (!trace.active) {
    trace.active = true;
    trace.previous = p;
  }
  const std::int32_t xs[2] = {trace.previous.x, p.x};
  const std::int32_t ys[2] = {trace.previous.y, p.y};
  draw_xor_segments(xs, ys, 1);
  draw_xor_point(p.x, p.y);
  trace.previous = p;
}

void draw_current_echo() {
  switch (SYSMOD.menu_mode) {
    case ECHO_BOX: echo_box(); break;
    case ECHO_LINE: echo_line(); break;
    case ECHO_AXIS_LINE: echo_axis_line(); break;
    case ECHO_DRAG: echo_drag(); break;
    case ECHO_TRACE: echo_trace(); break;
    case ECHO_PROJECTED_LINE: echo_projected_line(); break;
    case ECHO_RUBBER_CIRCLE: echo_rubber_circle(1); break;
    case ECHO_FIXED_CIRCLE: echo_fixed_circle(1); break;
    case ECHO_FIXED_BOX: echo_fixed_box(); break;
    default: break;
  }
}

void anchor_echo_at_pixel(const std::int32_t pixel[2]) {
  SYSMOD.echo_anchor[0] = pixel[0];
  SYSMOD.echo_anchor[1] = CMDSTA.display_type == UNFLIPPED_SCREEN ? pixel[1] : VIEWST.window_height - pixel[1];
  tracked.set = false;
}

void anchor_echo_at_work_point(const float p[3]) {
  std::int32_t pixel[2];
  work_point_to_pixel(p, pixel);
  anchor_echo_at_pixel(pixel);
  std::copy(p, p + 3, tracked.point);
  tracked.set = true;
}

void refresh_tracked_point_pixel() {
  if (SYSMOD.menu_mode == 0 || !tracked.set) return;
  std::int32_t pixel[2];
  work_point_to_pixel(tracked.point, pixel);
  SYSMOD.echo_anchor[0] = pixel[0];
  SYSMOD.echo_anchor[1] = CMDSTA.display_type == UNFLIPPED_SCREEN ? pixel[1] : VIEWST.window_height - pixel[1];
}

// ---- Removal ----

void redraw_drag_echo() {
  const std::int32_t mode = SYSMOD.menu_mode;
  // A pointer move that leaves the pick preview's arrow where it was leaves
  // the line to it too: nothing to erase or draw.
  if (mode == ECHO_LINE && EVTREC.code == EVENT_CODE_POINTER && echo_drawn == 1 && preview_holds_line_echo()) {
    note_line_echo_held(true);
    return;
  }
  note_line_echo_held(false);
  switch (mode) {
    case ECHO_BOX: draw_xor_polyline(echo_points.x, echo_points.y, 4); break;
    case ECHO_FIXED_BOX: draw_xor_segments(echo_points.x, echo_points.y, 7); break;
    case ECHO_LINE:
    case ECHO_AXIS_LINE:
    case ECHO_PROJECTED_LINE: draw_xor_polyline(echo_points.x, echo_points.y, 1); break;
    case ECHO_DRAG:
      if (echo_drawn == 1) draw_drag_figure();
      break;
    case ECHO_RUBBER_CIRCLE:
      if (echo_drawn == 1) echo_rubber_circle(0);
      break;
    case ECHO_FIXED_CIRCLE:
      if (echo_drawn == 1) echo_fixed_circle(0);
      break;
    default: break;
  }
  if (mode != ECHO_BOX && mode != ECHO_FIXED_BOX) draw_crosshair(0, 0, 1);
  echo_drawn = 0;
}

void clear_drag_offset() {
  drag_offset[0] = 0;
  drag_offset[1] = 0;
}

void end_echo_trace() { trace.active = false; }

// ---- Crosshair ----

void draw_echo_crosshair() {
  if (echo_drawn == 1) draw_crosshair(0, 0, 1);
  draw_crosshair(EVTREC.last_pointer[0], EVTREC.last_pointer[1], 0);
}

void sync_crosshair_size(std::int32_t& size) {
  if (ICNTL.crosshair_mode == 0 && size != 0) {
    size = 0;
  } else if (ICNTL.crosshair_mode == 1 && size != ICNTL.crosshair_size) {
    size = ICNTL.crosshair_size;
  } else {
    return;
  }
  set_crosshair_size(size);
}

// ---- Hover highlight and frame ----

namespace {
void remove_frame() {
  if (!frame.drawn) return;
  set_cursor_tracking(-1);
  draw_frame_box(FRAME_RAISED, frame.corners, FRAME_INSET);
  frame.drawn = false;
  set_cursor_tracking(cursor_state_word);
}
}  // namespace

void draw_rubber_box(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     std::int32_t colour) {
  if (id == hover.id) return;
  if (colour != 0 && colour != hover.colour) {
    // The previous box is inverted back in the colour it was inverted in.
    set_highlight_colour(hover.colour);
    highlight_menu_item(0, 0, 0, 0, 0);
  }
  const std::int32_t used = colour != 0 ? colour : hover.colour;
  set_highlight_colour(used);
  highlight_menu_item(id, x, y, width, height);
  if (ICNTL.menu_colour != 0) remove_frame();
  hover.colour = used;
  hover.id = id;
  set_highlight_colour(15);
}

std::int32_t hovered_box_id() { return hover.id; }

void frame_menu_box(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t draw) {
  if (ICNTL.menu_colour == 0) return;
  if (draw != 1) {
    remove_frame();
    return;
  }
  set_cursor_tracking(-1);
  const std::int32_t bottom = VIEWST.window_height - y - height;
  const std::int32_t top = VIEWST.window_height - y;
  const std::int32_t corners[8] = {x, bottom, x + width, bottom, x + width, top, x, top};
  std::copy(corners, corners + 8, frame.corners);
  draw_frame_box(FRAME_SUNKEN, frame.corners, FRAME_INSET);
  frame.drawn = true;
  set_cursor_tracking(cursor_state_word);
}

void reset_pointer_echo() {
  tracked = {};
  rubber_circle = {};
  fixed_circle = {};
  trace = {};
  hover = {};
  frame = {};
  echo_drawn = 0;
  cursor_state_word = -1;
  clear_drag_offset();
  drag_point_count = 0;
  drag_redraw = 0;
  readout_mode = 0;
  reset_pick_preview();
}
