// What the line and arc stroke routines share: the display scale, the
// scaled line-font lengths, the screen pen for a dashed or coloured line,
// pixels of the entity's points and the off-screen box.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/display/line_fonts.h"
#include "engine/exec/real_to_int.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

// Pixels are clamped to this magnitude before they become integers.
inline constexpr float PIXEL_LIMIT = 2e9f;
// Weights from here on go through the pipeline's wide strokes.
inline constexpr std::int32_t HEAVY_WEIGHT = 8;

// VIEWST.screen_scale on the screen, VIEWST.plot_scale on device output
// (CMDSTA.output_target 2 or more); never zero.
float display_scale();
// The six line-font modal lengths times CMDSTA.units_scale over the display
// scale.
FontLengths scaled_font_lengths();

// The screen colour of ENTHDR.colour set when it differs from
// DSPSCR.screen_colour, then the highlight colours of SYSMOD.highlight_mode 1
// (colour 7) or 2 (colour 14). Writes DSPSCR.screen_colour.
void set_entity_colours();

// Whether the strokes go to a device or file rather than the screen.
inline bool device_output() { return CMDSTA.output_target >= 2; }

// Whether the strokes only measure the drawing's extents (the collecting
// pass of auto max-min, DSPSTA.extents_pass). DSPSTA.redraw_all is set for
// that pass too, but the input wait also sets it whenever it abandons a
// command, and whole-view redraws after that must still draw.
inline bool measuring_extents() { return DSPSTA.extents_pass != 0; }

// The six reals of a line (both ends) from the resident real page, at
// ENTHDR.real_offset. Asked for every line of every repaint: when the whole
// run lies in the page one check serves it; otherwise the word-by-word read
// raises the store's error at the first word outside.
inline void read_line_ends(float out[6]) {
  const std::int32_t first = ENTHDR.real_offset + 2;
  if (first >= 1 && first <= static_cast<std::int32_t>(std::size(adcom_pages.real_page)) - 5) {
    std::memcpy(out, &page_word(REAL_KIND, first), 6 * sizeof(float));
    return;
  }
  for (std::int32_t k = 0; k < 6; ++k) out[k] = page_real(REAL_KIND, first + k);
}

// The pixel helpers below are defined here: the stroke routines ask them
// for every point of every entity.

// The real pixel of a point under VIEWST.entity_to_pixel (row 0 x, row 1 y),
// before rounding.
inline void entity_pixel(const float p[3], float out[2]) {
  for (int row = 0; row < 2; ++row) {
    const float* c = VIEWST.entity_to_pixel + 4 * row;
    out[row] = c[0] * p[0] + c[1] * p[1] + c[2] * p[2] + c[3];
  }
}
// The pixel rounded as the screen draws it: plus 0.5, truncated, clamped.
// A value the clamp keeps as it is (every pixel near the screen) converts
// straight; the clamp and the range test are for the rest and NaN. Always
// inline: the walked road draws a million lines through it.
[[gnu::always_inline]] inline std::int32_t screen_pixel(float v) {
  const float r = v + 0.5f;
  if (std::fabs(r) <= PIXEL_LIMIT) [[likely]]
    return static_cast<std::int32_t>(r);
  return truncate_to_int32(std::clamp(r, -PIXEL_LIMIT, PIXEL_LIMIT));
}

// Where the segment between two real pixels lies against `box` (x0, y0,
// x1, y1): both ends beyond one edge, both inside, or neither. Touches no
// shared words.
enum class BoxPlace { Inside, Beyond, Partly };
inline BoxPlace place_in_box(const float a[2], const float b[2], const float* box) {
  if ((a[0] < box[0] && b[0] < box[0]) || (a[0] > box[2] && b[0] > box[2]) || (a[1] < box[1] && b[1] < box[1]) ||
      (a[1] > box[3] && b[1] > box[3]))
    return BoxPlace::Beyond;
  auto inside = [box](const float p[2]) {
    return p[0] >= box[0] && p[0] <= box[2] && p[1] >= box[1] && p[1] <= box[3];
  };
  return inside(a) && inside(b) ? BoxPlace::Inside : BoxPlace::Partly;
}
// The same against VIEWST.pixel_box.
inline BoxPlace place_in_pixel_box(const float a[2], const float b[2]) { return place_in_box(a, b, VIEWST.pixel_box); }

// A circle on the window as the circle primitives take it: the centre's
// window column and row moved 4 pixels up, and the radius, under
// VIEWST.entity_to_pixel and VIEWST.pixel_step.
struct WindowCircle {
  std::int32_t x = 0, y = 0, r = 0;
};
WindowCircle window_circle(const float centre[3], float radius);

// Widens VIEWST.off_screen_box by the two pixels (clamped) and sets
// DSPSTA.clipped: an entity drawn wholly off the screen during an
// incremental pass.
void note_off_screen(const float a[2], const float b[2]);

// The screen pen of a line of `font`: flushes the screen polyline, then
// sets the colour (only when it differs from DSPSCR.screen_colour), the
// highlight-mode colours, the dashed pen for the Short Dash font on a
// Windows-style host (solid otherwise) and the width. Reads ENTHDR.colour,
// ENTHDR.weight, SYSMOD.highlight_mode, ICNTL.windows_host. Writes DSPSCR.
void set_screen_line_pen(std::int32_t font);
// Puts the entity's colour and the highlight-mode colours back and returns
// to the solid pen. Writes DSPSCR.
void restore_screen_line_pen();
// The screen pen width of ENTHDR.weight, set only on a change.
void set_screen_width();

// The view id of the view being drawn (the VIEWST.view_table entry of
// CMDSTA.pass_view; the model view for a slot outside the table).
std::int32_t drawn_view_id();
// The view argument of begin_entity_output for the current entity: 0 when
// ENTHDR.view is the model view, else the view.
std::int32_t entity_output_view();
