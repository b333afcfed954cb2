// Shared block VIEWST: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct ViewstBlock {
  std::int32_t active_pan;
  std::int32_t active_slot;
  std::int32_t active_view_index;
  std::int32_t active_view_slot;
  std::int32_t base_screen_box;
  std::int32_t current_view;
  std::int32_t current_view_number;
  std::int32_t current_viewport;
  std::int32_t default_scale;
  std::int32_t defined_views;
  std::int32_t display_factor;
  std::int32_t drawing_layout_entity;
  std::int32_t drawing_layout_mode;
  std::int32_t drawing_name;
  std::int32_t drawing_number;
  std::int32_t drawn_box;
  std::int32_t effective_scale;
  std::int32_t entity_projection;
  std::int32_t entity_to_pixel;
  std::int32_t fit_offset;
  std::int32_t grid_snap_choice;
  std::int32_t layout_code;
  std::int32_t layout_entity;
  std::int32_t layout_number;
  std::int32_t layout_on;
  std::int32_t layout_pixel_scale;
  std::int32_t layout_view_count;
  std::int32_t layout_views;
  std::int32_t model_view;
  std::int32_t off_screen_box;
  std::int32_t offscreen_box;
  std::int32_t offset;
  std::int32_t pixel_box;
  std::int32_t pixel_scale;
  std::int32_t pixel_step;
  std::int32_t pixel_to_view;
  std::int32_t plot_scale;
  std::int32_t rotation;
  std::int32_t rotation_angle;
  std::int32_t scale;
  std::int32_t screen_max;
  std::int32_t screen_min;
  std::int32_t screen_scale;
  std::int32_t sheet_mode;
  std::int32_t sheet_number;
  std::int32_t stroke_scale;
  std::int32_t tolerance_scale;
  std::int32_t view_count;
  std::int32_t view_entity_slot;
  std::int32_t view_index;
  std::int32_t view_pan;
  std::int32_t view_scale;
  std::int32_t view_slot;
  std::int32_t view_table;
  std::int32_t viewport_code;
  std::int32_t window_height;
  std::int32_t window_max;
  std::int32_t window_min;
  std::int32_t window_width;
  std::int32_t work_view;
  std::int32_t world_to_pixel;
  std::int32_t zoom;
  std::int32_t zoom_factor;
  std::int32_t zoom_ratio;
  std::int32_t zoom_scale;
  std::int32_t zoom_shift;
};

extern ViewstBlock VIEWST;
