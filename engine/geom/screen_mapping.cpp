// Pixels to and from the current view, the model and the work plane; the grid snap.
#include "engine/geom/screen_mapping.h"

#include <cmath>
#include <iterator>

#include "engine/geom/grid_snap.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/input_cursor.h"
#include "engine/store/saved_state.h"

namespace {

bool grid_key(std::int32_t key) { return key == 'G' || key == 'g'; }

void use_grid_point(float out[3]) {
  out[0] = SYSMOD.grid_point[0];
  out[1] = SYSMOD.grid_point[1];
}

// Pixel to the current view's plane at the work depth.
void pixel_to_current_view(const std::int32_t pixel[2], float out[3]) {
  view_xy_of_pixel(VIEWST.pixel_to_view, pixel, out);
  out[2] = CMDSTA.work_depth;
}

// The grid snap: the node nearest to the pixel, kept inside the graphics
// area, and its pixel.
void snap_to_grid(std::int32_t pixel[2], float node[2]) {
  float w[3];
  if (VIEWST.work_view != VIEWST.current_view) {
    pixel_to_work_plane(pixel, w);
  } else {
    pixel_to_current_view(pixel, w);
  }
  const float* spacing = SYSMOD.grid_spec;
  const float* origin = SYSMOD.grid_origin;
  float p[3] = {nearest_grid_node(w[0], origin[0], spacing[0]), nearest_grid_node(w[1], origin[1], spacing[1]), w[2]};
  std::int32_t px[2];
  work_point_to_pixel(p, px);
  for (int i = 0; i < 2; ++i) {
    if (px[i] < VIEWST.screen_min[i]) {
      p[i] += spacing[i];
    } else if (px[i] > VIEWST.screen_max[i]) {
      p[i] -= spacing[i];
    }
  }
  work_point_to_pixel(p, pixel);
  node[0] = p[0];
  node[1] = p[1];
}

}  // namespace

void map03(const float p[3], std::int32_t pixel[2]) { pixel_of_point(VIEWST.world_to_pixel, p, pixel); }

void map02(const float p[3], std::int32_t pixel[2]) {
  float m[3];
  map05(p, m);
  map03(m, pixel);
}

void work_point_to_pixel(const float p[3], std::int32_t pixel[2]) {
  float m[3];
  map15(p, m);
  map03(m, pixel);
}

void map06(const std::int32_t pixel[2], float out[3]) {
  view_xy_of_pixel_guarded(VIEWST.pixel_to_view, pixel, out);
  out[2] = CMDSTA.work_depth;
  if (grid_key(SYSMOD.last_key)) use_grid_point(out);
}

void map06a(const std::int32_t pixel[2], float out[3]) { pixel_to_current_view(pixel, out); }

void map04(const std::int32_t pixel[2], float out[3]) {
  float v[3];
  map06(pixel, v);
  map05(v, out);
}

void pixel_to_work_plane(const std::int32_t pixel[2], float out[3]) {
  const float d = CMDSTA.work_depth;
  float q0[3], q1[3];
  pixel_to_current_view(pixel, q0);
  q1[0] = q0[0];
  q1[1] = q0[1];
  q1[2] = d + 1.0f;
  map05(q0, q0);
  map16(q0, q0);
  map05(q1, q1);
  map16(q1, q1);
  // A line of sight parallel to the work plane has no crossing; the step
  // then is the depth difference itself.
  const float a = q1[2] != q0[2] ? (d - q0[2]) / (q1[2] - q0[2]) : d - q0[2];
  out[0] = q0[0] + a * (q1[0] - q0[0]);
  out[1] = q0[1] + a * (q1[1] - q0[1]);
  out[2] = d;
}

void map17(const std::int32_t pixel[2], float out[3]) {
  pixel_to_work_plane(pixel, out);
  const std::int32_t key = SYSMOD.last_key;
  const bool cursor_snap =
      (key == 'X' || key == 'x') && ATTMOD.grid_snap_mode == 0 && SYSMOD.grid_state != 4 && SYSMOD.grid_on == 1;
  if (grid_key(key) || cursor_snap) use_grid_point(out);
}

void snap_cursor_to_grid() {
  std::int32_t* pixel = CMDSTA.cursor_pixel;
  float node[2];
  snap_to_grid(pixel, node);
  SYSMOD.grid_point[0] = node[0];
  SYSMOD.grid_point[1] = node[1];
  set_input_cursor_position(pixel[0], CMDSTA.screen_kind == 18 ? pixel[1] : graphics_height() - pixel[1]);
}

void snap_pixel_to_grid(std::int32_t pixel[2], float out[2]) { snap_to_grid(pixel, out); }

void work_plane_edge_on(std::int32_t& flag) {
  flag = 0;
  if (VIEWST.current_view == VIEWST.work_view) return;
  // A viewport number outside the table stands for the current view.
  const std::int32_t viewport = VIEWST.active_slot;
  constexpr std::int32_t entry_words = 5;
  constexpr auto viewports = static_cast<std::int32_t>(std::size(VIEWST.view_table)) / entry_words;
  const std::int32_t view =
      viewport >= 1 && viewport <= viewports ? VIEWST.view_table[(viewport - 1) * entry_words] : VIEWST.current_view;
  float m[12];
  gm14(VIEWST.work_view, view, m);
  const float nx = m[2], ny = m[5];
  const float len = std::sqrt(nx * nx + ny * ny);
  flag = std::fabs(len - 1.0f) <= 0.001f ? 1 : 0;
}
