// Shared block DSPSTA: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DspstaBlock {
  std::int32_t boxes_valid;
  std::int32_t chain_state;
  std::int32_t clipped;
  std::int32_t collect_extents;
  std::int32_t command_abandoned;
  std::int32_t current_entity;
  std::int32_t entity_drawn;
  std::int32_t entity_id;
  std::int32_t entity_visible;
  std::int32_t extents_only;
  std::int32_t extents_pass;
  std::int32_t extents_view;
  std::int32_t include_hidden;
  std::int32_t last_point_inside;
  std::int32_t last_visible;
  std::int32_t maxmin_collect;
  std::int32_t maxmin_view;
  std::int32_t off_screen;
  std::int32_t pass_request;
  std::int32_t pen_down;
  std::int32_t pen_state;
  std::int32_t rebuild_display_list;
  std::int32_t redraw_all;
  std::int32_t screen_direct;
  std::int32_t track_display_flags;
  std::int32_t walk_all;
};

extern DspstaBlock DSPSTA;
