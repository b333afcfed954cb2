// Design element library: the part being defined and placed. Reals are single
// precision.
#pragma once

#include <cstdint>

struct DelcomBlock {
  std::int32_t view;  // 1 top view, 2 side view
  std::int32_t no_centre_lines;  // 0 draw centre lines, 1 do not
  std::int32_t clinch_code;  // clinch size code 0-3 of the press-in nut last keyed
  std::int32_t group_wanted;  // 1: the finished part is made a group
  std::int32_t kind;  // kind chosen in a definition's kind menu (nuts 1-9)
  std::int32_t drag_mode;  // 1: parts are placed by dragging
  std::int32_t last_part_state;  // 1 deletable, 2 deleted, 0 none
  std::int32_t place_step;  // step of the placement step machine; 1 starts over
  std::int32_t last_part_count;  // entities of the last finished part, its group entity included
  std::int32_t saved_weight;  // current weight saved at the first entry, put back when a part is finished
  std::int32_t saved_pen;  // current pen, saved and put back with saved_weight
  std::int32_t saved_font;  // current line font, saved and put back with saved_weight
  std::int32_t saved_colour;  // current colour, saved and put back with saved_weight
  std::int32_t work_ints[6];  // integer data of the conic or note being stored
  float work[13];  // part working block W1-W13
  float size;  // nominal size keyed, or the pin diameter of the chosen row
  float length;  // length of the part
  float angle;  // angle of the part, degrees
  float place_angle;  // degrees
  float part_scale;  // scale of the finished part about its origin (1.0 unless its drawing routine sets another)
  float old_origin[3];  // origin of the part before a Move, x, y, z
  float last_origin_x;  // origin x of the last placed part
  float offset_x;  // x added to the origin by the Offset origin choice
  float default_offset_x;  // the part's own default offset x, written by its drawing routine
  float last_origin_y;  // origin y of the last placed part
  float offset_y;  // y added to the origin by the Offset origin choice
  float default_offset_y;  // the part's own default offset y
  float
      remembered[16];  // last values keyed in the definitions' forms, one slot per quantity (slot 14 the Rotate angle)
  std::int32_t last_part_ids[5000];  // entity ids of the last finished part, in part-list order
};

extern DelcomBlock DELCOM;
