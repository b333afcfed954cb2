// The fast screen strokes for lines and arcs of whole redraws.
//
// Sections: the screen pen; lines; arcs.
#include "engine/display/fast_strokes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/plane_primitives.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {

// The arc routines of the pipeline bring angles round by the same turn, so
// both roads draw an arc alike.
constexpr double TWO_PI = 6.283185307179586;
constexpr float FULL_SPAN = 6.283184f;  // a sweep from here on is a full circle
constexpr float MAX_SEGMENTS = 1e9f;
constexpr std::int32_t PICK_FIELD_MAX = 2047;  // the header's two 11-bit screen fields
constexpr std::int32_t SEGMENT_CODE = -4;  // a separate segment in the vertex buffer
constexpr std::int32_t FILL_OUTLINE = 0;
constexpr std::int32_t FILL_SOLID = 1;

// The output pipeline made ready for an entity of the model view, its
// projection VIEWST.world_to_pixel and VIEWST.pixel_box the screen box.
void prepare_model_view_output() { prepare_entity_output(1, 0); }

// The same for a line after one that went inside or beyond the screen with
// nothing drawn between. The preparation reads the projection, the views,
// the screen box, the layout's words and CMDSTA.output_target (ENTHDR only
// for device output), none of which a walk changes between its entities.
// Of what it writes (the marker style, DSPSTA.pen_down, DSPSTA.entity_visible,
// the first pixel drawn, the off-screen box of a full redraw, the entity's
// projection and pixel step, the output views, the clip-ready word and both
// screen boxes) such a line sets DSPSTA.entity_visible alone.
void keep_model_view_output(bool prepared) {
  if (prepared && CMDSTA.output_target < 2) [[likely]] {
    DSPSTA.entity_visible = 0;
    return;
  }
  prepare_model_view_output();
}

std::int32_t fast_screen_colour() {
  if (SYSMOD.highlight_mode == 1) return 7;
  if (SYSMOD.highlight_mode == 2) return 14;
  return ENTHDR.colour < 7 ? ENTHDR.colour : ENTHDR.colour + 9;
}

void change_fast_screen_pen(std::int32_t colour, std::int32_t weight, std::int32_t font);

// The pen test inline: the lines of a walk mostly share their pen.
inline void keep_fast_screen_pen() {
  const std::int32_t colour = fast_screen_colour();
  const std::int32_t weight = ENTHDR.weight;
  const std::int32_t font = ENTHDR.field_26_31;
  if (colour == DSPSCR.screen_colour && weight == DSPSCR.screen_width && font == DSPSCR.line_style_set) [[likely]]
    return;
  change_fast_screen_pen(colour, weight, font);
}

}  // namespace

// ---- The screen pen ----

void set_fast_screen_pen() { keep_fast_screen_pen(); }

namespace {

[[gnu::noinline]] void change_fast_screen_pen(std::int32_t colour, std::int32_t weight, std::int32_t font) {
  flush_screen_polyline();
  if (colour != DSPSCR.screen_colour) {
    set_drawing_colour(colour);
    DSPSCR.screen_colour = colour;
  }
  if (weight != DSPSCR.screen_width) {
    set_line_width(weight);
    DSPSCR.screen_width = weight;
  }
  if (font != DSPSCR.line_style_set) {
    set_line_style(font);
    DSPSCR.line_style_set = font;
  }
}

}  // namespace

// ---- Lines ----

namespace {

// The clipping road: the pipeline clips the segment and records the pick
// position of its middle.
void draw_line_through_pipeline(std::int32_t id, const float (&ends)[6]) {
  float* buf = CMDSTA.stroke_buffer;
  std::copy(ends, ends + 6, buf);
  DSPSTA.pen_down = 0;
  draw_to_point_clipped(buf);
  draw_to_point_clipped(buf + 3);
  const float mid[3] = {(buf[0] + buf[3]) / 2, (buf[1] + buf[4]) / 2, (buf[2] + buf[5]) / 2};
  flush_entity_output(mid, id);
}

// screen_pixel, its clamp and range test one comparison for the values they
// keep as they are (every pixel of a line inside the screen).
inline std::int32_t line_screen_pixel(float v) {
  const float r = v + 0.5f;
  if (std::fabs(r) <= PIXEL_LIMIT) [[likely]]
    return static_cast<std::int32_t>(r);
  return screen_pixel(v);
}

}  // namespace

bool draw_view_markers(std::int32_t id, std::int32_t mode, bool prepared) {
  keep_fast_screen_pen();
  keep_model_view_output(prepared);
  locate_entity_real_data(id);
  float ends[6];
  read_line_ends(ends);

  if (drag_redraw == 1 && SYSMOD.menu_mode == ECHO_DRAG) [[unlikely]] {
    draw_line_through_pipeline(id, ends);
    return false;
  }
  float a[2], b[2];
  BoxPlace place;
  if (mode == 2) {
    const float view_a[2] = {ends[0], ends[1]}, view_b[2] = {ends[3], ends[4]};
    place = place_in_box(view_a, view_b, DSPSCR.clip_box);
    const float* w = VIEWST.world_to_pixel;
    a[0] = w[0] * ends[0] + w[3], a[1] = w[5] * ends[1] + w[7];
    b[0] = w[0] * ends[3] + w[3], b[1] = w[5] * ends[4] + w[7];
  } else {
    entity_pixel(ends, a);
    entity_pixel(ends + 3, b);
    place = place_in_pixel_box(a, b);
  }
  switch (place) {
    case BoxPlace::Beyond: return true;
    case BoxPlace::Partly: draw_line_through_pipeline(id, ends); return false;
    case BoxPlace::Inside: break;
  }
  const std::int32_t pixels[4] = {line_screen_pixel(a[0]), line_screen_pixel(a[1]), line_screen_pixel(b[0]),
                                  line_screen_pixel(b[1])};
  draw_screen_polyline_segment(pixels);
  DSPSTA.entity_visible = 1;
  SYSMOD.screen_overlay = 1;
  if (CMDSTA.pass_view != VIEWST.active_slot) return true;
  const std::int32_t pick_x = std::clamp((pixels[0] + pixels[2]) / 2, 0, PICK_FIELD_MAX);
  const std::int32_t pick_y = std::clamp((pixels[1] + pixels[3]) / 2, 0, PICK_FIELD_MAX);
  // ENTHDR holds the fields as stored: a repaint that finds the same pixel
  // (nearly every one) stores nothing, as the store itself would.
  const bool stored = pick_x == ENTHDR.field_w4_a && pick_y == ENTHDR.field_w4_b;
  ENTHDR.field_w4_a = pick_x;
  ENTHDR.field_w4_b = pick_y;
  if (!stored) store_header_word4_fields(id);
  return true;
}

// ---- Arcs ----

namespace {

struct FastArc {
  float start = 0, sweep = 0;
  float cx = 0, cy = 0, cz = 0, r = 0;
};

// The segments the window primitives are told of (the chord rule's count).
std::int32_t primitive_segments(const FastArc& a) {
  const float tolerance = CMDSTA.display_tolerance / display_scale();
  const float count = a.sweep / std::sqrt(tolerance * 8.0f / a.r);
  return static_cast<std::int32_t>(std::min(count, MAX_SEGMENTS));
}

WindowCircle window_circle_of(const FastArc& a) {
  const float c[3] = {a.cx, a.cy, a.cz};
  return window_circle(c, a.r);
}

void draw_with_primitives(const FastArc& a, std::int32_t id) {
  const WindowCircle s = window_circle_of(a);
  const std::int32_t segments = primitive_segments(a);
  if (a.sweep < FULL_SPAN) {
    draw_arc(s.x, s.y, s.r, a.start, a.start + a.sweep);
  } else if (ENTHDR.field_24_25 == FILL_OUTLINE) {
    draw_circle_outline(s.x, s.y, s.r, segments, 1);
  } else if (ENTHDR.field_24_25 == FILL_SOLID) {
    draw_circle(s.x, s.y, s.r);
  }
  DSPSTA.entity_visible = 1;
  SYSMOD.screen_overlay = 1;
  if (id != 0 && ATTMOD.highlight_mode == 0)
    std::copy(std::begin(VIEWST.world_to_pixel), std::end(VIEWST.world_to_pixel), VIEWST.entity_to_pixel);
}

void draw_chords(const FastArc& a) {
  // A sweep of turns on turns (a damaged arc's): one turn of chords shows
  // the circle it draws over itself.
  const float sweep = a.sweep > 2.0 * TWO_PI ? static_cast<float>(TWO_PI) : a.sweep;
  const ChordPlan plan = plan_arc_chords(sweep, a.r, CMDSTA.display_tolerance / display_scale(), CMDSTA.output_target,
                                         device_output() && SYSMOD.device == DEVICE_DISPLAY_LIST, measuring_extents());
  const double cs = std::cos(static_cast<double>(plan.step)), sn = std::sin(static_cast<double>(plan.step));
  double c = std::cos(a.start), s = std::sin(a.start);
  DSPSTA.pen_down = 0;
  for (std::int32_t k = 1; k <= plan.points; ++k) {
    const float p[3] = {a.cx + a.r * static_cast<float>(c), a.cy + a.r * static_cast<float>(s), a.cz};
    draw_to_point_clipped(p);
    if (ICNTL.dash_position != 0)
      ICNTL.stroke_position = ICNTL.dash_position;
    else if (k == plan.points)
      ICNTL.stroke_position = 1;
    else if (k > 1)
      ICNTL.stroke_position = 2;
    const double next = c * cs - s * sn;
    s = s * cs + c * sn;
    c = next;
  }
}

}  // namespace

void draw_arc_markers(std::int32_t id) {
  locate_entity_real_data(id);
  float v[6];
  for (std::int32_t k = 0; k < 6; ++k) v[k] = page_real(REAL_KIND, ENTHDR.real_offset + k);
  if (bad_arc_data(v)) {
    ENTHDR.flag_22 = 1;
    eu03(id);
    return;
  }
  // A stored negative radius is mended (and journalled) by the general
  // routine; it is rare enough to leave to it.
  if (v[5] < 0.0f) {
    draw_arc_entity(id);
    return;
  }
  set_fast_screen_pen();
  prepare_model_view_output();

  FastArc a;
  double start = v[0], end = v[1];
  if (start < 0.0) {
    start += TWO_PI, end += TWO_PI;
  } else if (start >= FULL_SPAN && end >= FULL_SPAN) {
    start -= TWO_PI, end -= TWO_PI;
  }
  // Arcs run counter-clockwise: an end below the start lies a turn on.
  if (end < start) end += TWO_PI;
  a.start = static_cast<float>(start);
  a.sweep = static_cast<float>(end - start);
  a.cx = v[2], a.cy = v[3], a.cz = v[4];
  a.r = gm26f(v[5]);

  const float c[3] = {a.cx, a.cy, a.cz};
  float p[2];
  entity_pixel(c, p);
  const float rp = a.r * VIEWST.pixel_step;
  const float* box = VIEWST.pixel_box;
  if (p[0] + rp < box[0] || p[0] - rp > box[2] || p[1] + rp < box[1] || p[1] - rp > box[3]) return;
  const bool inside = p[0] - rp >= box[0] && p[0] + rp <= box[2] && p[1] - rp >= box[1] && p[1] + rp <= box[3];
  if (inside)
    draw_with_primitives(a, id);
  else
    draw_chords(a);

  ICNTL.stroke_position = 0;
  if (id != 0) {
    const double half = static_cast<double>(a.start) + static_cast<double>(a.sweep) / 2.0;
    const float mid[3] = {a.cx + a.r * static_cast<float>(std::cos(half)),
                          a.cy + a.r * static_cast<float>(std::sin(half)), a.cz};
    flush_arc_output(mid, id);
  }
  if (!inside && a.sweep >= FULL_SPAN && ENTHDR.field_24_25 == FILL_SOLID) {
    const WindowCircle s = window_circle_of(a);
    draw_circle(s.x, s.y, s.r);
  }
}
