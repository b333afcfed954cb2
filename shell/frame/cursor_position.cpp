// The cursor readout on the status bar: where the pointer is, in the form the
// user chose.
#include "engine/window/cursor_position.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "engine/exec/number_text.h"
#include "engine/geom/grid_snap.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/window/prompt_window.h"

namespace {

// Writes the pointer's position to one pane of the status bar, as plain coordinates, as an offset
// from the reference point or as angle and length. The caller keeps the mode and passes it in on
// each call. A mode whose grid or menu condition does not hold falls through to the plain view
// coordinates at the end. The result is 0, with the pane untouched, when the input kind is 0, and
// 1 otherwise.
constexpr std::int32_t READOUT_PANE = 2;
constexpr std::int32_t GRID_DEACTIVATED = 4;

std::string number(float v) {
  std::array<char, 4 + 40> record{};
  format_real_display_text(v, CMDSTA.display_precision, record);
  return std::string(prompt_record_text(record));
}

// The pointer's point: on the grid node while the grid is active.
void point_of(const std::int32_t pixel[2], float out[3]) {
  if (SYSMOD.grid_state == GRID_DEACTIVATED) {
    map06(pixel, out);
    return;
  }
  // The snap works on a copy, so the caller's pixel stays as it was.
  std::int32_t snapped[2] = {pixel[0], pixel[1]};
  snap_pixel_to_grid(snapped, out);
}

bool band_from_reference() { return SYSMOD.menu_mode == 1 || SYSMOD.menu_mode == 2; }

std::string pair(std::string_view label, float a, float b) {
  return std::string(label) + " (" + number(a) + ", " + number(b) + ")";
}

}  // namespace

std::int32_t show_cursor_position(const std::int32_t pixel[2], std::int32_t& mode) {
  if (CMDSTA.input_kind == 0) return 0;
  // Mode 5 blanks the pane once and turns into mode 0, so the next call shows the bare label.
  if (mode == 0 || mode == 5) {
    set_status_text(READOUT_PANE, mode == 0 ? "X, Y:" : "");
    mode = 0;
    return 1;
  }
  float p[3] = {0, 0, 0};
  if (mode == 2 && SYSMOD.grid_on == 1) {
    point_of(pixel, p);
    set_status_text(READOUT_PANE, pair("X, Y:", p[0], p[1]));
    return 1;
  }
  if ((mode == 3 || mode == 4) && band_from_reference()) {
    point_of(pixel, p);
    const float* ref = SYSMOD.reference_point;
    if (mode == 3) {
      set_status_text(READOUT_PANE, pair("Delta X, Y:", p[0] - ref[0], p[1] - ref[1]));
    } else {
      float length = 0;
      gm07(ref, p, length);
      // With the pointer on the reference point there is no direction, so the angle is set to 0.
      // Otherwise atan2 keeps the quadrant: an offset of (-1, 1) is 135 degrees, not -45.
      const float angle = length == 0 ? 0.0f : std::atan2(p[1] - ref[1], p[0] - ref[0]) * CMDSTA.rad_to_deg;
      set_status_text(READOUT_PANE, pair("Angle, Length:", angle, length));
    }
    return 1;
  }
  // Each axis has its own scale and offset: x uses m[0] and m[1], y uses m[2] and m[3]. No grid
  // snap is applied here.
  const float* m = VIEWST.pixel_to_view;
  set_status_text(READOUT_PANE, pair("X, Y:", static_cast<float>(pixel[0]) * m[0] + m[1],
                                     static_cast<float>(pixel[1]) * m[2] + m[3]));
  return 1;
}
