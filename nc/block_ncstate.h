// NC machining modals and the state of the tool-path commands. Reals are
// single precision.
#pragma once

#include <cstdint>

struct NcstateBlock {
  std::int32_t operation;
  std::int32_t tool_id;
  std::int32_t tool_kind;  // 9 milling tools
  std::int32_t last_tool;
  std::int32_t next_tool;
  float tool_radius;
  float flat_radius;
  float flat_diameter;
  float gage_length;
  std::int32_t nc_view;
  std::int32_t multax;  // 0 no multi-axis output, 1 keyed axis or view normal, 2 surface normal
  float tool_axis[3];  // I, J, K
  std::int32_t tool_axis_code;  // 1 +ZT, 2 +YT, 3 +XT, 4 -ZT, 5 -YT, 6 -XT
  std::int32_t from_wanted;
  float from_point[6];  // X, Y, Z, I, J, K
  std::int32_t rapto_wanted;
  float rapto_point[6];
  std::int32_t feed_flags;  // bit 0 rapid feed; bits 8-15 tool points shown
  float rough_feed;
  float finish_feed;
  float rapid_feed;
  std::int32_t spindle_speed;
  std::int32_t spindle_dir;
  std::int32_t sfm;  // surface speed
  std::int32_t coolant;
  std::int32_t path_display;
  std::int32_t retract_mode;
  std::int32_t entry_mode;
  float clear_plane;
  float retract_plane;
  float zt_level;
  float depth;
  float thickness;
  float step_over;
  float overlap;
  float depth_steps[4];  // heights above the final level of the depth rough passes
  float side_steps[4];  // extra offsets of the side rough passes
  std::int32_t base_passes;
  std::int32_t side_passes;  // at most 3
  float rough_intol;
  float rough_outol;
  float finish_intol;
  float finish_outol;
  float cur_intol;
  float cur_outol;
  float rough_tol;
  float finish_tol;
  float entry_point[2];  // x, y current-view coordinates
  float retract_point[2];
  float side_point[2];
  std::int32_t side;  // 0 offset to the left of the direction of travel, 1 right
  float offset;
  float offset_tol;
  std::int32_t closed;  // 1: the chain is closed
  std::int32_t analysis;
  std::int32_t reverse_finish;  // 1 yes, 2 no
};

extern NcstateBlock NCSTATE;
