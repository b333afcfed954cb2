// The construction grid of the work plane on the screen, with its ruler.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/display/block_dspscr.h"
#include "engine/display/display_commands.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"

namespace {

constexpr std::int32_t GRID_REFUSED = 4;
constexpr std::int32_t STYLE_DASHED = 0;
constexpr std::int32_t STYLE_DOTS = 2;
constexpr std::int32_t STYLE_SHADED = 3;
constexpr std::int32_t LINE_SOLID = 0;
constexpr std::int32_t LINE_DASHED = 2;
constexpr std::int32_t COLOUR_MAJOR = 25;
constexpr std::int32_t COLOUR_MINOR = 26;
constexpr std::int32_t RULER_EDGE = -4;
constexpr std::int32_t LABEL_COLOUR = 3;
constexpr float ON_MULTIPLE = 0.0001f;
// Pixel coordinates beyond this cannot be handed to the window layer.
constexpr float PIXEL_RANGE = 1e9f;

// The built-in spacings: grid x, y; display x, y; ruler labels x, y.
constexpr std::array<float, 6> INCH_SPACING = {0.2f, 0.2f, 1, 1, 1, 1};
constexpr std::array<float, 6> METRIC_SPACING = {5, 5, 20, 20, 20, 20};

struct Range {
  float first = 0;
  float last = 0;
};

struct Box {
  float xlo = 0, ylo = 0, xhi = 0, yhi = 0;
};

void hint(std::string_view text) {
  Prompt36 record(text);
  ig01(HINT_AREA, record);
  ICNTL.keep_hint = 1;
}

void erase_window() {
  if (ICNTL.no_display == 1) return;
  fill_screen_box(0, 0, 0, VIEWST.window_width, VIEWST.window_height);
}

// The work-plane point under a pixel.
std::array<float, 2> on_plane(std::int32_t x, std::int32_t y) {
  const std::int32_t pixel[2] = {x, y};
  float p[3];
  map17(pixel, p);
  return {p[0], p[1]};
}

// The work-plane box seen through the screen box moved inward by `inset`,
// its right edge moved left by `right_cut` more.
Box plane_box(std::int32_t inset, std::int32_t right_cut) {
  const std::int32_t x0 = VIEWST.screen_min[0] + inset;
  const std::int32_t y0 = VIEWST.screen_min[1] + inset;
  const std::int32_t x1 = VIEWST.screen_max[0] - inset - right_cut;
  const std::int32_t y1 = VIEWST.screen_max[1] - inset;
  Box box{1e30f, 1e30f, -1e30f, -1e30f};
  for (const auto& corner : {on_plane(x0, y0), on_plane(x1, y0), on_plane(x1, y1), on_plane(x0, y1)}) {
    box.xlo = std::min(box.xlo, corner[0]);
    box.xhi = std::max(box.xhi, corner[0]);
    box.ylo = std::min(box.ylo, corner[1]);
    box.yhi = std::max(box.yhi, corner[1]);
  }
  return box;
}

// The grid positions of spacing s from origin o that the window lo..hi
// shows: inside it in the work view, one step beyond it in other views.
Range line_range(float lo, float hi, float s, float o, bool work_view) {
  Range r{std::trunc((lo - o) / s) * s + o, std::trunc((hi - o) / s) * s + o};
  if (work_view) {
    if (r.first < lo) r.first += s;
    if (r.last > hi) r.last -= s;
  } else {
    r.first -= s;
    r.last += s;
  }
  return r;
}

// How many positions of spacing s the range holds, held to a count that
// fits: the caller refuses a count past the window's pixels anyway.
std::int32_t steps_in(const Range& r, float s) {
  const double n = std::trunc((static_cast<double>(r.last) - r.first) / s) + 1;
  if (!(n < 1e7)) return 10000000;
  return n < 0 ? 0 : static_cast<std::int32_t>(n);
}

bool on_display_multiple(float value, float origin, float display) {
  const float n = (value - origin) / display;
  return std::fabs(n - std::round(n)) * std::fabs(display) <= ON_MULTIPLE;
}

// The ruler's text of a value (a prompt record: count word, then text).
std::string label_text(float value, std::int32_t decimals) {
  std::array<char, 4 + 40> record{};
  format_real_display_text(value, decimals, record);
  return std::string(prompt_record_text(record));
}

std::int32_t label_length(float value, std::int32_t decimals) {
  return static_cast<std::int32_t>(label_text(value, decimals).size());
}

std::array<std::int32_t, 2> pixel_of_work(float x, float y) {
  const float p[3] = {x, y, CMDSTA.work_depth};
  std::int32_t pixel[2];
  work_point_to_pixel(p, pixel);
  return {pixel[0], pixel[1]};
}

void draw_two_point_line(const std::array<std::int32_t, 2>& a, const std::array<std::int32_t, 2>& b) {
  const std::int32_t xs[2] = {a[0], b[0]};
  const std::int32_t ys[2] = {a[1], b[1]};
  draw_polyline_open(xs, ys, 2);
}

// Whether a node at (dx, dy) display steps from the window's centre lands
// past what the pixel mapping can hold, or the steps between nodes are
// closer than `least` pixels.
bool too_dense(float dx, float dy, bool work_view, float least) {
  const float px = (VIEWST.window_min[0] + VIEWST.window_max[0]) / 2 + dx;
  const float py = (VIEWST.window_min[1] + VIEWST.window_max[1]) / 2 + dy;
  const float* m = VIEWST.world_to_pixel;
  if (px != 0 && py != 0) {
    // The y test uses the y row's own scale.
    if (std::fabs(m[3]) > PIXEL_RANGE || std::fabs(m[7]) > PIXEL_RANGE || std::fabs(PIXEL_RANGE / px) < m[0] ||
        std::fabs(PIXEL_RANGE / py) < m[5])
      return true;
  }
  const auto at = pixel_of_work(px, py);
  const auto step_x = pixel_of_work(px + dx, py);
  const auto step_y = pixel_of_work(px, py + dy);
  float along_x = 0, along_y = 0;
  if (work_view) {
    along_x = static_cast<float>(std::abs(step_x[0] - at[0]));
    along_y = static_cast<float>(std::abs(step_y[1] - at[1]));
  } else {
    along_x = std::hypot(static_cast<float>(step_x[0] - at[0]), static_cast<float>(step_x[1] - at[1]));
    along_y = std::hypot(static_cast<float>(step_y[0] - at[0]), static_cast<float>(step_y[1] - at[1]));
  }
  return along_x < least || along_y < least;
}

void draw_lines(std::int32_t style, const Range& xs, const Range& ys, float sx, float sy, const Box& inset,
                bool work_view) {
  const std::int32_t kept_width = DSPSCR.screen_width;
  set_line_width(0);
  // The style in effect is recorded, so that the grid's end sets it back.
  DSPSCR.line_style_set = style == STYLE_DASHED ? LINE_DASHED : LINE_SOLID;
  set_line_style(DSPSCR.line_style_set);
  const float ylo = work_view ? inset.ylo : ys.first;
  const float yhi = work_view ? inset.yhi : ys.last;
  const float xlo = work_view ? inset.xlo : xs.first;
  const float xhi = work_view ? inset.xhi : xs.last;
  auto colour_of = [&](float value, float origin, float display) {
    if (style == STYLE_DASHED) return 0;
    return on_display_multiple(value, origin, display) ? COLOUR_MAJOR : COLOUR_MINOR;
  };
  const std::int32_t nx = steps_in(xs, sx);
  for (std::int32_t k = 0; k < nx; ++k) {
    const float x = xs.first + static_cast<float>(k) * sx;
    set_drawing_colour(colour_of(x, SYSMOD.grid_origin[0], SYSMOD.grid_spec[2]));
    draw_two_point_line(pixel_of_work(x, ylo), pixel_of_work(x, yhi));
  }
  const std::int32_t ny = steps_in(ys, sy);
  for (std::int32_t k = 0; k < ny; ++k) {
    const float y = ys.first + static_cast<float>(k) * sy;
    set_drawing_colour(colour_of(y, SYSMOD.grid_origin[1], SYSMOD.grid_spec[3]));
    draw_two_point_line(pixel_of_work(xlo, y), pixel_of_work(xhi, y));
  }
  set_line_width(kept_width);
}

// A dot at every display node, projected as the entities are.
void draw_dots(const Range& xs, const Range& ys) {
  set_line_style(LINE_SOLID);
  set_drawing_colour(0);
  set_line_width(1);
  float work[12];
  view_transform(VIEWST.work_view, work);
  const float* m = VIEWST.world_to_pixel;
  const float sx = SYSMOD.grid_spec[2];
  const float sy = SYSMOD.grid_spec[3];
  const std::int32_t nx = steps_in(xs, sx);
  const std::int32_t ny = steps_in(ys, sy);
  for (std::int32_t i = 0; i < nx; ++i) {
    for (std::int32_t j = 0; j < ny; ++j) {
      const float node[3] = {xs.first + static_cast<float>(i) * sx, ys.first + static_cast<float>(j) * sy,
                             CMDSTA.work_depth};
      float p[3] = {node[0], node[1], node[2]};
      if (VIEWST.work_view != VIEWST.model_view) gm16(node, work, p);
      const std::int32_t pixel[2] = {static_cast<std::int32_t>(m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3] + 0.5f),
                                     static_cast<std::int32_t>(m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7] + 0.5f)};
      draw_cursor_marker(pixel, -6);
    }
  }
}

void swap_first_two_colours() {
  std::int32_t words[ENGINE_COLOURS];
  read_palette_colours(words);
  std::swap(words[0], words[1]);
  load_palette_colours(words);
}

void draw_ruler(float u, std::int32_t inset, std::int32_t y_label_width, std::int32_t x_label_width,
                std::int32_t decimals) {
  const bool swapped = ICNTL.dialog_mode == 1 && SYSMOD.grid_display == STYLE_SHADED && ICNTL.menu_colour == 0;
  if (swapped) swap_first_two_colours();
  const std::int32_t x0 = VIEWST.screen_min[0] + inset;
  const std::int32_t y0 = VIEWST.screen_min[1] + inset;
  const std::int32_t x1 = VIEWST.screen_max[0] - inset;
  const std::int32_t y1 = VIEWST.screen_max[1] - inset;
  draw_screen_segment(RULER_EDGE, {x0, y0, x1, y0});
  draw_screen_segment(RULER_EDGE, {x1, y0, x1, y1});

  // Ticks at every grid step between the inset corners, long ones on the
  // display spacing.
  float lo[3], hi[3];
  const std::int32_t corner_lo[2] = {x0, y0};
  const std::int32_t corner_hi[2] = {x1, y1};
  map06(corner_lo, lo);
  map06(corner_hi, hi);
  const float gx = SYSMOD.grid_spec[0], gy = SYSMOD.grid_spec[1];
  const Range tx = line_range(std::min(lo[0], hi[0]), std::max(lo[0], hi[0]), gx, SYSMOD.grid_origin[0], true);
  const Range ty = line_range(std::min(lo[1], hi[1]), std::max(lo[1], hi[1]), gy, SYSMOD.grid_origin[1], true);
  const std::int32_t long_tick = static_cast<std::int32_t>(u / 8);
  const std::int32_t short_tick = static_cast<std::int32_t>(u / 16);
  for (std::int32_t k = 0, n = steps_in(tx, gx); k < n; ++k) {
    const float x = tx.first + static_cast<float>(k) * gx;
    const std::int32_t px = pixel_of_work(x, ty.first)[0];
    const std::int32_t len =
        on_display_multiple(x, SYSMOD.grid_origin[0], SYSMOD.grid_spec[2]) ? long_tick : short_tick;
    draw_screen_segment(RULER_EDGE, {px, y0, px, y0 + len});
  }
  for (std::int32_t k = 0, n = steps_in(ty, gy); k < n; ++k) {
    const float y = ty.first + static_cast<float>(k) * gy;
    const std::int32_t py = pixel_of_work(tx.first, y)[1];
    const std::int32_t len =
        on_display_multiple(y, SYSMOD.grid_origin[1], SYSMOD.grid_spec[3]) ? long_tick : short_tick;
    draw_screen_segment(RULER_EDGE, {x1, py, x1 - len, py});
  }
  if (swapped) swap_first_two_colours();

  // Labels: the label spacing doubles until neighbouring labels clear each other.
  const float lx = SYSMOD.grid_spec[4], ly = SYSMOD.grid_spec[5];
  if (lx <= 0 || ly <= 0) return;
  float fx = 1, fy = 1;
  for (std::int32_t round = 0; round < 64; ++round) {
    const float a[3] = {lx * fx, ly * fy, 0};
    const float b[3] = {2 * lx * fx, 2 * ly * fy, 0};
    std::int32_t pa[2], pb[2];
    map02(a, pa);
    map02(b, pb);
    if (std::abs(pb[0] - pa[0]) < x_label_width) {
      fx *= 2;
    } else if (std::abs(pb[1] - pa[1]) < 2 * line_height) {
      fy *= 2;
    } else {
      break;
    }
  }
  set_text_colour(15);
  const float step_x = lx * fx, step_y = ly * fy;
  const Range labels_x =
      line_range(std::min(lo[0], hi[0]), std::max(lo[0], hi[0]), step_x, SYSMOD.grid_origin[0], true);
  const Range labels_y =
      line_range(std::min(lo[1], hi[1]), std::max(lo[1], hi[1]), step_y, SYSMOD.grid_origin[1], true);
  for (std::int32_t k = 0, n = steps_in(labels_x, step_x); k < n && labels_x.first <= labels_x.last; ++k) {
    const float x = labels_x.first + static_cast<float>(k) * step_x;
    const std::string text = label_text(x, decimals);
    const auto count = static_cast<std::int32_t>(text.size());
    const std::int32_t px = pixel_of_work(x, labels_y.first)[0] - count * char_width / 2;
    const std::int32_t py = VIEWST.screen_min[1] + static_cast<std::int32_t>(u / 4) - line_height / 2;
    gru02(count, text.c_str(), {px, py}, LABEL_COLOUR);
  }
  for (std::int32_t k = 0, n = steps_in(labels_y, step_y); k < n && labels_y.first <= labels_y.last; ++k) {
    const float y = labels_y.first + static_cast<float>(k) * step_y;
    const std::string text = label_text(y, decimals);
    const auto count = static_cast<std::int32_t>(text.size());
    const std::int32_t px = VIEWST.screen_max[0] + char_width - y_label_width;
    const std::int32_t py =
        pixel_of_work(labels_x.first, y)[1] - static_cast<std::int32_t>(static_cast<float>(line_height) / 3.7f);
    gru02(count, text.c_str(), {px, py}, LABEL_COLOUR);
  }
  set_text_colour(8);
}

bool whole(float v) { return v == std::trunc(v); }

}  // namespace

void grid() {
  const std::int32_t style = SYSMOD.grid_display;
  auto finish = [&] {
    if (DSPSCR.line_style_set != LINE_SOLID) {
      flush_screen_polyline();
      DSPSCR.line_style_set = LINE_SOLID;
      set_line_style(LINE_SOLID);
    }
    if (SYSMOD.grid_display == STYLE_SHADED && SYSMOD.grid_state == GRID_REFUSED) gru8b(24);
  };
  if (VIEWST.view_count > 1) {
    SYSMOD.grid_state = GRID_REFUSED;
    hint("Grid is deactivated in a multi-view display");
    bell();
    return finish();
  }
  if (ICNTL.no_display == 1) return;
  if (SYSMOD.last_key == 'G' || SYSMOD.last_key == 'g') SYSMOD.last_key = 'c';
  const std::int32_t entry_state = SYSMOD.grid_state;
  SYSMOD.grid_state = 0;
  // Any spacing of zero or less (not only the first) takes the defaults:
  // such a spacing would never end a line loop.
  if (!std::all_of(std::begin(SYSMOD.grid_spec), std::end(SYSMOD.grid_spec), [](float v) { return v > 0; })) {
    const auto& spacing = CMDSTA.metric_units == 1 ? METRIC_SPACING : INCH_SPACING;
    std::copy(spacing.begin(), spacing.end(), SYSMOD.grid_spec);
    SYSMOD.grid_origin[0] = SYSMOD.grid_origin[1] = 0;
  }

  const float u = VIEWST.default_scale * CMDSTA.units_scale;
  const bool work_view = VIEWST.current_view == VIEWST.work_view;
  const std::int32_t inset = work_view ? static_cast<std::int32_t>(u / 2) : 0;
  Box box = plane_box(inset, 0);
  const float ox = SYSMOD.grid_origin[0], oy = SYSMOD.grid_origin[1];
  const float sx = style == STYLE_SHADED ? SYSMOD.grid_spec[0] : SYSMOD.grid_spec[2];
  const float sy = style == STYLE_SHADED ? SYSMOD.grid_spec[1] : SYSMOD.grid_spec[3];
  const float dx = SYSMOD.grid_spec[2], dy = SYSMOD.grid_spec[3];
  Range xs = line_range(box.xlo, box.xhi, sx, ox, work_view);
  const Range ys = line_range(box.ylo, box.yhi, sy, oy, work_view);

  // Ruler label widths from the first and last lines' labels.
  std::int32_t decimals = 0;
  if (!whole(SYSMOD.grid_spec[4]) || !whole(SYSMOD.grid_spec[5])) decimals = CMDSTA.metric_units == 1 ? 1 : 2;
  const std::int32_t x_label_width =
      std::max(label_length(xs.last, decimals), label_length(xs.first, decimals) + 1) * char_width;
  const std::int32_t y_label_width =
      std::max(label_length(ys.last, decimals), label_length(ys.first, decimals) + 2) * char_width;
  Range display_x = line_range(box.xlo, box.xhi, dx, ox, work_view);
  if (work_view && static_cast<float>(y_label_width) > u / 2) {
    box = plane_box(inset, y_label_width);
    display_x = line_range(box.xlo, box.xhi, dx, ox, work_view);
    xs.last = display_x.last;
  }
  const Range display_y = line_range(box.ylo, box.yhi, dy, oy, work_view);

  if (display_x.first > box.xhi || (work_view && display_y.first > box.yhi)) {
    SYSMOD.grid_state = GRID_REFUSED;
    hint("Zoom too large to display any grid lines");
    erase_window();
    bell();
    return finish();
  }
  // A grid spacing far finer than the display spacing is refused as too
  // dense too: more lines than pixels would draw nothing a user can see.
  const bool too_many = steps_in(xs, sx) > VIEWST.window_width + 1 || steps_in(ys, sy) > VIEWST.window_height + 1;
  if (too_many || too_dense(dx, dy, work_view, u / 8)) {
    SYSMOD.grid_state = GRID_REFUSED;
    erase_window();
    hint("Grid too dense to display");
    bell();
    return finish();
  }

  if (entry_state == GRID_REFUSED && style == STYLE_SHADED) gru8b(24);
  if (style == STYLE_DASHED || style == STYLE_SHADED) {
    draw_lines(style, xs, ys, sx, sy, box, work_view);
  } else if (style == STYLE_DOTS) {
    draw_dots(display_x, display_y);
  }
  if (SYSMOD.grid_scale_off == 0 && work_view) draw_ruler(u, inset, y_label_width, x_label_width, decimals);
  finish();
}
