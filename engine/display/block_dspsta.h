// Display-pass state: full or incremental redraw, extents runs, the output
// pipeline's pen and visibility flags. Part of the saved-state image: positions
// are header-area word numbers.
#pragma once

#include <cstdint>

struct DspstaBlock {
  std::int32_t boxes_valid;  // 0: incremental passes, 1: full passes
  std::int32_t redraw_all;  // 1 while the passes redraw whole views; 0 incremental drawing
  std::int32_t entity_visible;  // 1 once a stroke of the entity reached the screen, -1 skipped
  std::int32_t pen_down;  // 0: the next point starts a stroke, 1: it draws
  std::int32_t clipped;  // 1 when a stroke was clipped at the view window
  std::int32_t last_point_inside;  // 1 when the last point lay inside the screen box
  std::int32_t track_display_flags;  // nonzero: full passes keep the not-displayed flags and screen positions
  std::int32_t walk_all;  // 1 or more: walks also return hidden, blanked and subordinate entities
  std::int32_t spare_1630;  // free since include_hidden became another name of walk_all
  std::int32_t extents_pass;  // 1 while a pass only collects the drawing's extents
  std::int32_t extents_view;  // view whose extents are collected (0 every view)
  std::int32_t entity_id;  // id of the entity a dispatcher draws
  std::int32_t off_screen;  // set when incremental drawing widened the off-screen box
  std::int32_t spare_1635;  // free since pass_request became another name of rebuild_display_list
  std::int32_t
      rebuild_display_list;  // 1: the display-list file is rebuilt at the next repaint (set by an aborted pass)
  std::int32_t screen_direct;  // 1 when text strokes went straight to the screen
  std::int32_t command_abandoned;  // 1 when the input wait abandoned a command
  std::int32_t chain_state;  // chained LINE output of the drafting writers
  std::int32_t spare_1640;  // free (header word 1640)

  // Other names of words above; new code uses the storage name.
  static std::int32_t& entity_drawn;  // = DSPSTA.entity_visible
  static std::int32_t& pen_state;  // = DSPSTA.pen_down
  static std::int32_t& last_visible;  // = DSPSTA.last_point_inside
  static std::int32_t& extents_only;  // = DSPSTA.extents_pass
  static std::int32_t& collect_extents;  // = DSPSTA.extents_pass
  static std::int32_t& maxmin_collect;  // = DSPSTA.extents_pass
  static std::int32_t& maxmin_view;  // = DSPSTA.extents_view
  static std::int32_t& current_entity;  // = DSPSTA.entity_id
  static std::int32_t& include_hidden;  // = DSPSTA.walk_all
  static std::int32_t& pass_request;  // = DSPSTA.rebuild_display_list
};
