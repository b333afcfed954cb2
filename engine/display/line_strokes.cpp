// Line strokes and their device output.
//
// Sections: extents and set-up; pattern choice; the quick screen test and
// clipping; software dashes; the solid fast path; plain output and finish;
// the plain screen road and the extents road taken before all of these.
#include "engine/display/line_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/block_dspscr.h"
#include "engine/display/device_codes.h"
#include "engine/display/line_fonts.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {

constexpr std::int32_t LINK_GROUP_TRANSFORM = 15;  // draws into the drag image: no pick positions
constexpr std::int32_t HIGHLIGHT_INDEX = 15;

// What the finish step must undo.
struct Finish {
  bool screen_pen = false;  // the screen pen was set up for the font
  bool device_dash = false;  // a device dash or group was begun
  bool flush = true;  // the entity's pick position is recorded
};

std::int32_t pass_view_id() {
  const std::int32_t v = CMDSTA.pass_view;
  if (v < 1 || v > 17) return VIEWST.model_view;
  return VIEWST.view_table[(v - 1) * 5];
}

// Step 7: cuts the segment in CMDSTA.stroke_buffer to the graphics area,
// in the pass view's coordinates; depths follow the segment.
void clip_to_graphics_area(float* buf) {
  const std::int32_t pass_view = pass_view_id();
  if (ENTHDR.view == pass_view) {
    float seg[4] = {buf[0], buf[1], buf[3], buf[4]};
    clip_segment_to_graphics_area(seg);
    buf[0] = seg[0], buf[1] = seg[1], buf[3] = seg[2], buf[4] = seg[3];
    return;
  }
  float m[12], a[3], b[3];
  gm14(ENTHDR.view, pass_view, m);
  gm15(buf, m, a);
  gm15(buf + 3, m, b);
  float seg[4] = {a[0], a[1], b[0], b[1]};
  clip_segment_to_graphics_area(seg);
  // The depth of a clipped end, interpolated along the segment as it was.
  auto depth_at = [&](float x, float y) {
    if (a[0] != b[0]) return a[2] + (b[2] - a[2]) * (x - a[0]) / (b[0] - a[0]);
    if (a[1] != b[1]) return a[2] + (b[2] - a[2]) * (y - a[1]) / (b[1] - a[1]);
    return a[2];
  };
  const float na[3] = {seg[0], seg[1], depth_at(seg[0], seg[1])};
  const float nb[3] = {seg[2], seg[3], depth_at(seg[2], seg[3])};
  gm16(na, m, buf);
  gm16(nb, m, buf + 3);
}

void send_to_current_device(std::int32_t code) {
  const std::int32_t d = SYSMOD.device;
  if (d == DEVICE_POSTSCRIPT || d == DEVICE_INTERLEAF || d == DEVICE_MIF || d == DEVICE_PDF)
    send_device_code(d, 0, 0, code);
}

// Step 10.
void plain_output(const float* buf) {
  draw_to_point_clipped(buf);
  draw_to_point_clipped(buf + 3);
}

// Step 8: the software pattern along the segment; `direct` draws each dash
// as one screen segment.
bool draw_pattern(const FontPattern& pattern, const float* buf, bool direct) {
  float d[3] = {buf[3] - buf[0], buf[4] - buf[1], buf[5] - buf[2]};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  ChainPlace place{ICNTL.dash_position, false};
  if (ENTHDR.entity_type == TYPE_2D_STRING && ENTHDR.int_offset > 0)
    place.long_string = page_int(INT_KIND, ENTHDR.int_offset) > 8;
  const std::vector<LineDash> dashes = fit_line_dashes(pattern, length, place);
  if (dashes.empty()) return false;
  const float u[3] = {d[0] / length, d[1] / length, d[2] / length};
  for (const LineDash& dash : dashes) {
    const float s[3] = {buf[0] + dash.from * u[0], buf[1] + dash.from * u[1], buf[2] + dash.from * u[2]};
    const float e[3] = {buf[0] + dash.to * u[0], buf[1] + dash.to * u[1], buf[2] + dash.to * u[2]};
    ICNTL.stroke_position = dash.stroke_position;
    if (direct) {
      float ps[2], pe[2];
      entity_pixel(s, ps);
      entity_pixel(e, pe);
      const std::int32_t x[2] = {screen_pixel(ps[0]), screen_pixel(pe[0])};
      const std::int32_t y[2] = {screen_pixel(ps[1]), screen_pixel(pe[1])};
      draw_line_end(x, y);
      DSPSTA.entity_visible = 1;
    } else {
      DSPSTA.pen_down = 0;
      draw_to_point_clipped(s);
      draw_to_point_clipped(e);
    }
  }
  return true;
}

// Step 9: a solid line; false when it must go through the pipeline.
bool draw_solid_fast(const float* buf, Finish& finish) {
  if (CMDSTA.output_target > 1 || CMDSTA.zclip_on == 1 || ENTHDR.weight >= HEAVY_WEIGHT) return false;
  set_screen_width();
  set_highlight_colour(HIGHLIGHT_INDEX);
  if (ENTHDR.flag_23 != 0) return false;
  float a[2], b[2];
  entity_pixel(buf, a);
  entity_pixel(buf + 3, b);
  switch (place_in_pixel_box(a, b)) {
    case BoxPlace::Beyond:
      if (DSPSTA.boxes_valid == 0) {
        note_off_screen(a, b);
        if (CMDSTA.link == LINK_GROUP_TRANSFORM) finish.flush = false;
      }
      return true;
    case BoxPlace::Inside: {
      const std::int32_t x[2] = {screen_pixel(a[0]), screen_pixel(b[0])};
      const std::int32_t y[2] = {screen_pixel(a[1]), screen_pixel(b[1])};
      draw_line_end(x, y);
      DSPSTA.entity_visible = 1;
      SYSMOD.screen_overlay = 1;
      return true;
    }
    case BoxPlace::Partly: return false;
  }
  return false;
}

// Whether the line in ENTHDR takes the plain screen road below: the road
// the general routine takes for a solid thin line of a redraw on the
// screen, without depth clipping, whose extents are already known. Fonts
// outside the dashed range draw solid there too.
bool plain_screen_line(std::int32_t id) {
  const std::int32_t font = ENTHDR.field_26_31;
  return id != 0 && ENTHDR.flag_23 == 0 && DSPSTA.extents_pass == 0 && DSPSTA.boxes_valid != 0 &&
         CMDSTA.output_target <= 1 && CMDSTA.zclip_on != 1 && ENTHDR.weight < HEAVY_WEIGHT &&
         !(font >= FONT_SHORT_DASH && font <= FONT_DOTTED) && !(drag_redraw == 1 && SYSMOD.menu_mode == ECHO_DRAG);
}

// The general routine's steps for such a line, without its choices.
void draw_plain_screen_line(std::int32_t id) {
  read_line_ends(CMDSTA.stroke_buffer);
  output_plain_screen_line(id);
}

}  // namespace

namespace {
[[gnu::always_inline]] inline void widen_extents_by(const float p[3]) {
  for (int k = 0; k < 3; ++k) {
    CMDSTA.extents_min[k] = std::min(CMDSTA.extents_min[k], p[k]);
    CMDSTA.extents_max[k] = std::max(CMDSTA.extents_max[k], p[k]);
  }
}
}  // namespace

void widen_extents(const float p[3]) { widen_extents_by(p); }

namespace {

// The extents step: the line's ends (given in the view's coordinates in the
// stroke buffer for an id 0), in the extents view when one is collected.
void widen_extents_by_line(std::int32_t id, const float* buf) {
  float ends[6];
  if (id != 0) {
    read_line_ends(ends);
  } else {
    view_direction_to_model(buf, ENTHDR.view, ends);
    view_direction_to_model(buf + 3, ENTHDR.view, ends + 3);
  }
  if (DSPSTA.extents_view > VIEWST.model_view) {
    float a[3], b[3];
    map01(ends, a);
    map01(ends + 3, b);
    std::copy(a, a + 3, ends);
    std::copy(b, b + 3, ends + 3);
  }
  widen_extents_by(ends);
  widen_extents_by(ends + 3);
}

// Whether the general routine below only takes the extents step for the
// line: a stored finite line of an extents run, its boxes valid or an arc's.
bool only_measured(std::int32_t id) {
  return id != 0 && ENTHDR.flag_23 == 0 && DSPSTA.extents_pass != 0 &&
         !(DSPSTA.boxes_valid == 0 && ENTHDR.entity_type != TYPE_ARC);
}

// Kept out of line, so that draw_line_entity's two common roads pay
// nothing for its registers.
[[gnu::noinline]] void draw_line_in_general(std::int32_t& id) {
  float* buf = CMDSTA.stroke_buffer;
  const bool infinite = ENTHDR.flag_23 != 0;

  // Extents: an extents run, or the incremental drawing of a new entity.
  if (!infinite && (measuring_extents() || DSPSTA.boxes_valid == 0)) {
    widen_extents_by_line(id, buf);
    if (!(DSPSTA.boxes_valid == 0 && ENTHDR.entity_type != TYPE_ARC)) return;
  }

  // Entity set-up.
  if (id != 0) {
    read_line_ends(buf);
    if (infinite) {
      clip_line_in_drawn_viewport(buf);
      if (measuring_extents()) {
        if (buf[0] == buf[3]) {
          CMDSTA.extents_min[0] = std::min(CMDSTA.extents_min[0], buf[0]);
          CMDSTA.extents_max[0] = std::max(CMDSTA.extents_max[0], buf[0]);
        }
        if (buf[1] == buf[4]) {
          CMDSTA.extents_min[1] = std::min(CMDSTA.extents_min[1], buf[1]);
          CMDSTA.extents_max[1] = std::max(CMDSTA.extents_max[1], buf[1]);
        }
        return;
      }
    }
    begin_entity_output(1, 0);
  }

  Finish finish;
  const bool device = device_output();
  const std::int32_t dev = SYSMOD.device;
  const std::int32_t font = ENTHDR.field_26_31;

  enum class Road { Solid, Pattern, Plain } road = Road::Solid;
  if (drag_redraw == 1 && SYSMOD.menu_mode == ECHO_DRAG) {
    road = Road::Plain;
  } else if (font >= FONT_SHORT_DASH && font <= FONT_DOTTED && !measuring_extents()) {
    road = Road::Pattern;
    if (device && dev >= 3 && dev <= 20) {
      if (font == FONT_SHORT_DASH && dev == DEVICE_MIF) {
        send_device_code(dev, 0, 0, CODE_GROUP_BEGIN);
      } else if (font == FONT_SHORT_DASH && dev != DEVICE_INTERLEAF && dev != DEVICE_GERBER && dev != DEVICE_CGM) {
        // The device dashes the line itself.
        if (dev == DEVICE_POSTSCRIPT || dev == DEVICE_PDF) send_device_code(dev, 0, 0, CODE_GROUP_BEGIN);
        finish.device_dash = true;
        road = Road::Plain;
      }
    } else if (!device) {
      const bool soft_short_dash = ICNTL.video_kind == 0 || (ENTHDR.weight > 0 && ICNTL.windows_host != 0);
      if (!(font == FONT_SHORT_DASH && soft_short_dash)) {
        set_screen_line_pen(font);
        finish.screen_pen = true;
        if (font == FONT_SHORT_DASH && ICNTL.windows_host != 0) road = Road::Solid;
      }
    }
  }

  bool drawn = false;
  if (road == Road::Pattern) {
    const std::optional<FontPattern> pattern = font_pattern(font, scaled_font_lengths());
    if (pattern && pattern->composite && device && dev == DEVICE_MIF) send_device_code(dev, 0, 0, CODE_GROUP_BEGIN);
    bool direct = false;
    bool skip = false;
    if (!(VIEWST.layout_on == 1 && CMDSTA.output_target == 2)) {
      float a[2], b[2];
      entity_pixel(buf, a);
      entity_pixel(buf + 3, b);
      switch (place_in_pixel_box(a, b)) {
        case BoxPlace::Beyond: skip = true; break;
        case BoxPlace::Inside: direct = CMDSTA.output_target != 2 && ENTHDR.weight == 0; break;
        case BoxPlace::Partly:
          if (!device) clip_to_graphics_area(buf);
          break;
      }
    }
    drawn = skip || (pattern && draw_pattern(*pattern, buf, direct));
  }
  if (!drawn && road != Road::Plain) drawn = draw_solid_fast(buf, finish);
  if (!drawn) plain_output(buf);

  // Finish.
  ICNTL.stroke_position = 0;
  if (id != 0 && finish.flush) {
    const float mid[3] = {(buf[0] + buf[3]) / 2, (buf[1] + buf[4]) / 2, (buf[2] + buf[5]) / 2};
    flush_entity_output(mid, id);
  }
  if (finish.screen_pen || finish.device_dash || (device && dev == DEVICE_MIF)) {
    if (device) {
      if (dev >= 3) send_to_current_device(CODE_GROUP_END);
    } else {
      if (id != 0) flush_screen_polyline();
      restore_screen_line_pen();
    }
  }
}

}  // namespace

void draw_line_entity(std::int32_t& id) {
  if (plain_screen_line(id)) {
    draw_plain_screen_line(id);
  } else if (only_measured(id)) {
    widen_extents_by_line(id, CMDSTA.stroke_buffer);
  } else {
    draw_line_in_general(id);
  }
}
