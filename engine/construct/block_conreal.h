// Shared block CONREAL: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct ConrealBlock {
  std::int32_t balloon_leader_param;
  std::int32_t fillet_radius;
  std::int32_t fillet_radius_step;
  std::int32_t fillet_restart;
  std::int32_t fillet_sides;
  std::int32_t fillet_start;
  std::int32_t label_leader_param;
  std::int32_t leader_point;
  std::int32_t leader_slope;
  std::int32_t mirror_axis;
  std::int32_t mirror_plane;
  std::int32_t pick_point;
  std::int32_t plot_boundary;
  std::int32_t plot_inside_point;
  std::int32_t plot_offset;
  std::int32_t plot_origin;
  std::int32_t plot_scale;
  std::int32_t plot_window;
  std::int32_t real_params;
  std::int32_t transform;
};

extern ConrealBlock CONREAL;
