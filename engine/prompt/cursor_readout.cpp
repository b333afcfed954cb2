// The cursor readout: the pointer's coordinates, its offset from the
// command's anchor, or the angle and length from it, in two rows beside the
// status line (or on the frame's status bar in dialog mode).
#include "engine/prompt/cursor_readout.h"

#include <array>
#include <cmath>
#include <span>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/geom/grid_snap.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/vector_math.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor_position.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/main_window.h"

namespace {

constexpr std::size_t VALUE_CHARS = 14;
constexpr const char* BLANK_LABEL = "        ";

std::array<ReadoutRow, 2> rows;

bool anchor_echo() { return SYSMOD.menu_mode >= ECHO_BOX && SYSMOD.menu_mode <= ECHO_AXIS_LINE; }

std::string value_text(float value, bool angle) {
  std::array<char, VALUE_CHARS> field;
  field.fill(' ');
  if (angle) {
    flasc(value, CMDSTA.display_decimals, std::span<char>(field));
  } else {
    format_real_display_text(value, CMDSTA.display_decimals, std::span<char>(field));
  }
  return std::string(field.data(), field.size());
}

}  // namespace

const ReadoutRow& readout_row(int row) { return rows[row == 0 ? 0 : 1]; }

void show_cursor_readout() {
  if (ICNTL.no_display == 1) return;
  // The event being read: the pointer tracking that follows in the reader
  // would leave last_pointer one event behind.
  std::int32_t pixel[2] = {EVTREC.x, VIEWST.window_height - EVTREC.y};
  if (ICNTL.dialog_mode == 1) {
    (void)show_cursor_position(pixel, readout_mode);
    return;
  }

  // Layout: 22 characters from the right edge, values 9 characters further.
  // The menu-mouse layout packs its rows closer and keeps the readout for
  // pointers over the graphics area.
  const bool menu_mouse = CMDSTA.display_mode == 9;
  const std::int32_t row_height = menu_mouse ? static_cast<std::int32_t>(line_height / 1.23) : line_height;
  const std::int32_t left_limit = menu_mouse ? VIEWST.screen_min[0] - 2 : 0;
  const std::int32_t left = VIEWST.window_width - 22 * char_width;
  const std::int32_t value_x = left + 9 * char_width;
  const std::int32_t row_y[2] = {2 * row_height, row_height};
  const bool fits = true;
  const std::int32_t box[6] = {left, 0, VIEWST.window_width, 0, 0, 2 * row_height + row_height / 2};
  draw_status_box(box, ICNTL.menu_colour != 0 && fits ? 10 : 7);

  float point[3] = {0, 0, 0};
  if (SYSMOD.grid_state == 4) {
    map17(pixel, point);
  } else {
    std::int32_t snapped[2] = {pixel[0], pixel[1]};
    snap_pixel_to_grid(snapped, point);
  }

  bool angle = false;
  float values[2] = {point[0], point[1]};
  const float offset[2] = {point[0] - SYSMOD.anchor_point[0], point[1] - SYSMOD.anchor_point[1]};
  const bool anchor = SYSMOD.anchor_valid == 1;
  if (readout_mode == 2 && SYSMOD.grid_on == 1 && anchor) {
    rows = {ReadoutRow{"    X = ", ""}, ReadoutRow{"    Y = ", ""}};
  } else if (readout_mode == 3 && anchor && anchor_echo()) {
    rows = {ReadoutRow{"DEL X = ", ""}, ReadoutRow{"DEL Y = ", ""}};
    values[0] = offset[0];
    values[1] = offset[1];
  } else if (readout_mode == 4 && anchor && anchor_echo()) {
    rows = {ReadoutRow{"ANGLE = ", ""}, ReadoutRow{"LNGTH = ", ""}};
    values[0] = at2pi(offset[1], offset[0]) * CMDSTA.rad_to_deg;
    gm07(SYSMOD.anchor_point, point, values[1]);
    angle = true;
  } else if (readout_mode == 5) {
    readout_mode = 0;
    rows = {ReadoutRow{BLANK_LABEL, std::string(VALUE_CHARS, ' ')},
            ReadoutRow{BLANK_LABEL, std::string(VALUE_CHARS, ' ')}};
    return;
  } else if (!anchor) {
    return;
  } else if (pixel[0] > left_limit && EVTREC.y < VIEWST.window_height - (36 * row_height / 10 + 8)) {
    rows = {ReadoutRow{"    X = ", ""}, ReadoutRow{"    Y = ", ""}};
    float view[3] = {0, 0, 0};
    map06a(pixel, view);
    values[0] = view[0];
    values[1] = view[1];
  }

  if (pixel[1] < VIEWST.screen_min[1] || pixel[0] < left_limit) return;
  for (int r = 0; r < 2; ++r) {
    rows[r].value = value_text(values[r], angle && r == 0);
    draw_text(left, row_y[r], rows[r].label.c_str(), 0);
    draw_text(value_x, row_y[r], rows[r].value.c_str(), 0);
  }
}
