// Shared pieces of the line and arc stroke routines.
#include "engine/display/stroke_common.h"

#include <algorithm>
#include <cmath>

#include "engine/display/block_dspscr.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/real_to_int.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"

namespace {

// Sets pen colour, style and width for screen strokes and supplies the scales, pixels and view ids
// that the stroke routines share. DSPSCR remembers what the screen pen was last given, so the
// setters can skip repeated calls; code that changes the pen must update it too.
constexpr std::int32_t HIGHLIGHT_INDEX = 15;

// The screen colour of an entity colour: unchanged up to 6, else + 9.
std::int32_t screen_colour_of(std::int32_t colour) { return colour < 7 ? colour : colour + 9; }

}  // namespace

void set_entity_colours() {
  const std::int32_t colour = screen_colour_of(ENTHDR.colour);
  if (colour != DSPSCR.screen_colour) {
    set_drawing_colour(colour);
    DSPSCR.screen_colour = colour;
  }
  // The highlight colour replaces the entity's colour and is recorded as the current one, so the
  // next entity compares against 7 or 14.
  if (SYSMOD.highlight_mode == 1 || SYSMOD.highlight_mode == 2) {
    set_highlight_colour(HIGHLIGHT_INDEX);
    const std::int32_t fixed = SYSMOD.highlight_mode == 1 ? 7 : 14;
    set_drawing_colour(fixed);
    DSPSCR.screen_colour = fixed;
  }
}

float display_scale() {
  const float s = device_output() ? VIEWST.plot_scale : VIEWST.screen_scale;
  // Callers divide by the result, so a scale of zero becomes 1.
  return s != 0.0f ? s : 1.0f;
}

FontLengths scaled_font_lengths() {
  // Dividing by the display scale keeps dashes the same size when zoomed: a length of 0.2 at scale
  // 4 becomes 0.05 drawing units.
  const float f = CMDSTA.units_scale / display_scale();
  FontLengths l;
  l.short_dash = SYSMOD.dash_lengths[0] * f;
  l.long_dash = SYSMOD.dash_lengths[1] * f;
  l.short_space = SYSMOD.dash_lengths[2] * f;
  l.medium_dash = SYSMOD.dash_lengths[3] * f;
  l.medium_space = SYSMOD.dash_lengths[4] * f;
  l.dot = SYSMOD.dot_length * f;
  return l;
}

WindowCircle window_circle(const float centre[3], float radius) {
  float p[2];
  entity_pixel(centre, p);
  return {screen_pixel(p[0]), VIEWST.window_height - screen_pixel(p[1]) - 4, screen_pixel(radius * VIEWST.pixel_step)};
}

void note_off_screen(const float a[2], const float b[2]) {
  DSPSTA.clipped = 1;
  std::int32_t* box = VIEWST.off_screen_box;
  for (const float* p : {a, b}) {
    const std::int32_t x = screen_pixel(p[0]), y = screen_pixel(p[1]);
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  }
}

void set_screen_width() {
  if (ENTHDR.weight != DSPSCR.screen_width) {
    set_line_width(ENTHDR.weight);
    DSPSCR.screen_width = ENTHDR.weight;
  }
}

void set_screen_line_pen(std::int32_t font) {
  // Queued segments belong to the previous pen and must be drawn before it changes.
  flush_screen_polyline();
  set_entity_colours();
  if (ICNTL.windows_host != 0 && font == FONT_SHORT_DASH) {
    if (DSPSCR.line_style_set != 1) {
      set_line_style(PEN_DASH);
      DSPSCR.line_style_set = 1;
    }
  } else if (DSPSCR.line_style_set == 1) {
    set_line_style(PEN_SOLID);
    DSPSCR.line_style_set = 0;
  }
  set_screen_width();
}

void restore_screen_line_pen() {
  set_entity_colours();
  if (DSPSCR.line_style_set == 1) {
    set_line_style(PEN_SOLID);
    DSPSCR.line_style_set = 0;
  }
}

std::int32_t drawn_view_id() {
  const std::int32_t v = CMDSTA.pass_view;
  if (v < 1 || v > 17) return VIEWST.model_view;
  // Slots count from 1 and take five words each, so slot 3 reads word 10.
  return VIEWST.view_table[(v - 1) * 5];
}

std::int32_t entity_output_view() { return ENTHDR.view == VIEWST.model_view ? 0 : ENTHDR.view; }
