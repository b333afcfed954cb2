// Real construction work area: the real data of the entity being built, the
// plot transform during output runs and the named parameters of the prompting
// routines. Real parameter k, counted from 1 as the commands number them, is
// real_params[k - 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct ConrealBlock {
  float real_params[1024];  // real data of the entity being built, the plot transform in output runs, prompt parameters

  // Other names of words above; new code uses the storage name.
  static float& plot_scale;  // = CONREAL.real_params[0]
  static const std::span<float, 2> plot_offset;  // = CONREAL.real_params[1] to [2]
  static const std::span<float, 2> plot_origin;  // = CONREAL.real_params[3] to [4]
  static const std::span<float, 10> plot_boundary;  // = CONREAL.real_params[29] to [38]
  static const std::span<float, 6> plot_window;  // = CONREAL.real_params[29] to [34]
  static const std::span<float, 2> plot_inside_point;  // = CONREAL.real_params[49] to [50]
  static const std::span<float, 12> transform;  // = CONREAL.real_params[110] to [121]
  static const std::span<float, 2> leader_point;  // = CONREAL.real_params[989] to [990]
  static const std::span<float, 3> pick_point;  // = CONREAL.real_params[991] to [993]
  static float& label_leader_param;  // = CONREAL.real_params[994]
  static float& balloon_leader_param;  // = CONREAL.real_params[995]
  static float& leader_slope;  // = CONREAL.real_params[996]
  static const std::span<float, 2> fillet_radius;  // = CONREAL.real_params[997] to [998]
  static float& fillet_radius_step;  // = CONREAL.real_params[999]
  static const std::span<float, 3> fillet_start;  // = CONREAL.real_params[1000] to [1002]
  static const std::span<float, 3> fillet_restart;  // = CONREAL.real_params[1003] to [1005]
  static const std::span<float, 2> fillet_sides;  // = CONREAL.real_params[1006] to [1007]
  static const std::span<float, 2> mirror_axis;  // = CONREAL.real_params[1008] to [1009]
  static const std::span<float, 4> mirror_plane;  // = CONREAL.real_params[1010] to [1013]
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
