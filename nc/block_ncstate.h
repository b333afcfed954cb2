// Shared block NCSTATE: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct NcstateBlock {
  std::int32_t analysis;
  std::int32_t base_passes;
  std::int32_t clear_plane;
  std::int32_t closed;
  std::int32_t coolant;
  std::int32_t cur_intol;
  std::int32_t cur_outol;
  std::int32_t depth;
  std::int32_t depth_steps;
  std::int32_t entry_mode;
  std::int32_t entry_point;
  std::int32_t feed_flags;
  std::int32_t finish_feed;
  std::int32_t finish_intol;
  std::int32_t finish_outol;
  std::int32_t finish_tol;
  std::int32_t flat_diameter;
  std::int32_t flat_radius;
  std::int32_t from_point;
  std::int32_t from_wanted;
  std::int32_t gage_length;
  std::int32_t last_tool;
  std::int32_t multax;
  std::int32_t nc_view;
  std::int32_t next_tool;
  std::int32_t offset;
  std::int32_t offset_tol;
  std::int32_t operation;
  std::int32_t overlap;
  std::int32_t path_display;
  std::int32_t rapid_feed;
  std::int32_t rapto_point;
  std::int32_t rapto_wanted;
  std::int32_t retract_mode;
  std::int32_t retract_plane;
  std::int32_t retract_point;
  std::int32_t reverse_finish;
  std::int32_t rough_feed;
  std::int32_t rough_intol;
  std::int32_t rough_outol;
  std::int32_t rough_tol;
  std::int32_t sfm;
  std::int32_t side;
  std::int32_t side_passes;
  std::int32_t side_point;
  std::int32_t side_steps;
  std::int32_t spindle_dir;
  std::int32_t spindle_speed;
  std::int32_t step_over;
  std::int32_t thickness;
  std::int32_t tool_axis;
  std::int32_t tool_axis_code;
  std::int32_t tool_id;
  std::int32_t tool_kind;
  std::int32_t tool_radius;
  std::int32_t zt_level;
};

extern NcstateBlock NCSTATE;
