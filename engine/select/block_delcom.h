// Shared block DELCOM: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DelcomBlock {
  std::int32_t angle;
  std::int32_t clinch_code;
  std::int32_t default_offset_x;
  std::int32_t default_offset_y;
  std::int32_t drag_mode;
  std::int32_t group_wanted;
  std::int32_t kind;
  std::int32_t last_origin_x;
  std::int32_t last_origin_y;
  std::int32_t last_part_count;
  std::int32_t last_part_ids;
  std::int32_t last_part_state;
  std::int32_t length;
  std::int32_t no_centre_lines;
  std::int32_t offset_x;
  std::int32_t offset_y;
  std::int32_t old_origin;
  std::int32_t part_scale;
  std::int32_t place_angle;
  std::int32_t place_step;
  std::int32_t remembered;
  std::int32_t saved_colour;
  std::int32_t saved_font;
  std::int32_t saved_pen;
  std::int32_t saved_weight;
  std::int32_t size;
  std::int32_t view;
  std::int32_t work;
  std::int32_t work_ints;
};

extern DelcomBlock DELCOM;
