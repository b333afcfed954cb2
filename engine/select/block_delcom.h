// Design element library: the part being defined and placed. Reals are single
// precision.
#pragma once

#include <cstdint>

struct DelcomBlock {
  std::int32_t view;  // 1 top view, 2 side view
  std::int32_t no_centre_lines;  // 0 draw centre lines, 1 do not
  std::int32_t clinch_code;
  std::int32_t group_wanted;
  std::int32_t kind;
  std::int32_t drag_mode;
  std::int32_t last_part_state;  // 1 deletable, 2 deleted, 0 none
  std::int32_t place_step;
  std::int32_t last_part_count;
  std::int32_t saved_weight;
  std::int32_t saved_pen;
  std::int32_t saved_font;
  std::int32_t saved_colour;
  std::int32_t work_ints[6];
  float work[13];  // part working block W1-W13
  float size;
  float length;
  float angle;
  float place_angle;  // degrees
  float part_scale;
  float old_origin[3];
  float last_origin_x;
  float offset_x;
  float default_offset_x;
  float last_origin_y;
  float offset_y;
  float default_offset_y;
  float remembered[16];
  std::int32_t last_part_ids[5000];
};

extern DelcomBlock DELCOM;
