// Real construction work area: the real data of the entity being built, the
// plot transform during output runs and the named parameters of the prompting
// routines. Real parameter k, counted from 1 as the prompting routines number
// them, is real_params[k - 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct ConrealBlock {
  float real_params[1024];

  // Other names of words above (shared storage).
  static float& plot_scale;
  static const std::span<float, 2> plot_offset;
  static const std::span<float, 2> plot_origin;
  static const std::span<float, 10> plot_boundary;
  static const std::span<float, 6> plot_window;
  static const std::span<float, 2> plot_inside_point;
  static const std::span<float, 12> transform;
  static const std::span<float, 2> leader_point;
  static const std::span<float, 3> pick_point;
  static float& label_leader_param;
  static float& balloon_leader_param;
  static float& leader_slope;
  static const std::span<float, 2> fillet_radius;
  static float& fillet_radius_step;
  static const std::span<float, 3> fillet_start;
  static const std::span<float, 3> fillet_restart;
  static const std::span<float, 2> fillet_sides;
  static const std::span<float, 2> mirror_axis;
  static const std::span<float, 4> mirror_plane;
};

extern ConrealBlock CONREAL;

inline float& ConrealBlock::plot_scale = CONREAL.real_params[0];
inline const std::span<float, 2> ConrealBlock::plot_offset{&CONREAL.real_params[1], 2};
inline const std::span<float, 2> ConrealBlock::plot_origin{&CONREAL.real_params[3], 2};
inline const std::span<float, 10> ConrealBlock::plot_boundary{&CONREAL.real_params[29], 10};
inline const std::span<float, 6> ConrealBlock::plot_window{&CONREAL.real_params[29], 6};
inline const std::span<float, 2> ConrealBlock::plot_inside_point{&CONREAL.real_params[49], 2};
inline const std::span<float, 12> ConrealBlock::transform{&CONREAL.real_params[110], 12};
inline const std::span<float, 2> ConrealBlock::leader_point{&CONREAL.real_params[989], 2};
inline const std::span<float, 3> ConrealBlock::pick_point{&CONREAL.real_params[991], 3};
inline float& ConrealBlock::label_leader_param = CONREAL.real_params[994];
inline float& ConrealBlock::balloon_leader_param = CONREAL.real_params[995];
inline float& ConrealBlock::leader_slope = CONREAL.real_params[996];
inline const std::span<float, 2> ConrealBlock::fillet_radius{&CONREAL.real_params[997], 2};
inline float& ConrealBlock::fillet_radius_step = CONREAL.real_params[999];
inline const std::span<float, 3> ConrealBlock::fillet_start{&CONREAL.real_params[1000], 3};
inline const std::span<float, 3> ConrealBlock::fillet_restart{&CONREAL.real_params[1003], 3};
inline const std::span<float, 2> ConrealBlock::fillet_sides{&CONREAL.real_params[1006], 2};
inline const std::span<float, 2> ConrealBlock::mirror_axis{&CONREAL.real_params[1008], 2};
inline const std::span<float, 4> ConrealBlock::mirror_plane{&CONREAL.real_params[1010], 4};

static_assert(sizeof(ConrealBlock) == 1024 * 4);
static_assert(offsetof(ConrealBlock, real_params) == (1 - 1) * 4);
