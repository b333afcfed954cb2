// Pointer echo: the rubber-band figures, drag outline, trace and crosshair
// that follow the pointer while a command waits for a position, the hover
// highlight of screen boxes and the menu-box frame. Everything is drawn in
// exclusive-or, so drawing a figure again at the same place removes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Echo modes of SYSMOD.menu_mode.
enum EchoMode : std::int32_t {
  ECHO_NONE = 0,
  ECHO_BOX = 1,  // rectangle from the anchor to the pointer
  ECHO_LINE = 2,  // line from the anchor to the pointer
  ECHO_AXIS_LINE = 3,  // horizontal or vertical line from the anchor
  ECHO_DRAG = 5,  // outline or drag image moved with the pointer
  ECHO_TRACE = 6,  // the pointer's path, recorded on unit 49
  ECHO_PROJECTED_LINE = 7,  // anchor to the foot of the pointer on a line
  ECHO_RUBBER_CIRCLE = 8,  // centre the anchor, through the pointer
  ECHO_FIXED_CIRCLE = 9,  // centre the pointer, radius the first anchor word
  ECHO_FIXED_BOX = 10,  // width and height from the anchor words
  ECHO_MIDDLE_DRAG = 12,  // middle-button drag; -12 when it just ended
};

constexpr std::int32_t ECHO_POINT_CAPACITY = 1024;
constexpr std::int32_t TRACE_UNIT = 49;

// Screen coordinates (y counted upward) shared by the echo routines and the
// buffered drag outline; the figures of modes 1, 2, 3, 7 and 10 stay in the
// first entries so that drawing them again removes them.
struct EchoPoints {
  std::int32_t x[ECHO_POINT_CAPACITY];  // screen x
  std::int32_t y[ECHO_POINT_CAPACITY];  // screen y, upward
};
extern EchoPoints echo_points;

extern std::int32_t echo_drawn;  // 1 while an echo is on the screen
extern std::int32_t drag_base[2];  // window pixels where dragging started (y from the top)
extern std::int32_t drag_offset[2];  // offset drawn last (x, y from the top)
extern std::int32_t drag_point_count;  // points in the drag outline + 1
extern std::int32_t drag_redraw;  // non-zero while the display passes collect the outline
extern std::int32_t readout_mode;  // 0 off, 1-4 shown, 5 switches off

// The group drag's outline for vector drag: begin_drag_outline_capture
// empties the drag echo buffer before the display passes draw the entities
// to be dragged; take_captured_drag_outline then makes the segments they
// left there the drag outline (echo_points, drag_point_count).
void begin_drag_outline_capture();
void take_captured_drag_outline();

// ---- Geometry of the figures (no shared words) ----

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;  // upward
  bool operator==(const ScreenPoint&) const = default;
};
// The end of the axis line from `anchor` toward `pointer`: horizontal when
// the horizontal offset is larger, else (a tie too) vertical.
ScreenPoint axis_line_end(ScreenPoint anchor, ScreenPoint pointer);
// The foot of the perpendicular from `pointer` on the line through `anchor`
// and `through`; a vertical line gives (anchor x, pointer y), a horizontal
// one (pointer x, anchor y), a line of no length the pointer itself.
ScreenPoint projected_line_end(ScreenPoint anchor, ScreenPoint through, ScreenPoint pointer);
// The 8 points of the fixed box's four segments (bottom, right, top, left)
// with its lower-left corner at `corner`; the left side ends one pixel above
// the start, and a negative bottom or top becomes 0.
void fixed_box_points(ScreenPoint corner, std::int32_t width, std::int32_t height, std::int32_t x[8],
                      std::int32_t y[8]);
// The rubber circle's radius: the distance cut to whole pixels.
std::int32_t rubber_circle_radius(ScreenPoint centre, ScreenPoint pointer);

// ---- The echo routines ----
// Each draws its figure for EVTREC.last_pointer in the highlight mode.
// Read SYSMOD.echo_anchor, EVTREC.last_pointer, VIEWST.window_height.
void echo_box();
void echo_line();
void echo_axis_line();
// Reads ATTMOD.drag_mode, echo_points; writes drag_offset.
void echo_drag();
// Writes one record to unit 49 (the pointer on the work plane).
void echo_trace();
// One trace record (x and y on the work plane, fixed fields of 14), and the
// point read back from one; false for a record without two numbers.
std::string trace_record_text(float x, float y);
bool read_trace_record(std::string_view record, float& x, float& y);
// Reads CONREAL real parameters 5 to 7 (the construction point).
void echo_projected_line();
// draw 1 draws (erasing the previous circle), 0 only erases.
void echo_rubber_circle(std::int32_t draw);
void echo_fixed_circle(std::int32_t draw);
void echo_fixed_box();
// The echo of SYSMOD.menu_mode (nothing for modes without a figure).
void draw_current_echo();

// Anchors the echo at a screen pixel (y counted upward, as map02 and the
// indicated cursor pixel give it): SYSMOD.echo_anchor holds window pixels, y
// from the top, unless the screen is not flipped (CMDSTA.display_type 18).
// Reads VIEWST.window_height.
void anchor_echo_at_pixel(const std::int32_t pixel[2]);
// Anchors the echo at a work-view point and keeps the point as the tracked
// point, so that the anchor follows the picture when the view mapping
// changes (refresh_tracked_point_pixel).
void anchor_echo_at_work_point(const float p[3]);
// The anchor pixel taken again from the tracked point, while an echo mode
// is set (SYSMOD.menu_mode not 0) and a point is tracked: after a zoom, an
// auto max-min or a resize. Reads the view mapping.
void refresh_tracked_point_pixel();

// Erases the crosshair when an echo is drawn and draws it at the pointer.
void draw_echo_crosshair();
// Draws the current echo once more where it was (removing it), removes the
// crosshair and clears echo_drawn. Trace segments stay on the screen.
void redraw_drag_echo();
// Forgets the drag offset (a new call of the reader).
void clear_drag_offset();
// Ends the trace of mode 6: the next move starts a new one.
void end_echo_trace();

// Brings `size` in step with ICNTL.crosshair_mode and ICNTL.crosshair_size
// and hands a changed size to set_crosshair_size.
void sync_crosshair_size(std::int32_t& size);

// Hover highlight of one screen box (window pixels, y from the top); the
// same id again does nothing, all zeros removes the highlight.
void draw_rubber_box(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     std::int32_t colour);
// The id highlighted last (0 none).
std::int32_t hovered_box_id();
// Frame around a hovered menu box in the colour menus: draw 1 draws, 0
// removes a drawn frame.
void frame_menu_box(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t draw);

// Forgets every echo, circle, trace, highlight and frame (a new window).
void reset_pointer_echo();
