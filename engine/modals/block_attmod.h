// Shared block ATTMOD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct AttmodBlock {
  std::int32_t annotation_only_mode;
  std::int32_t colour_xref_on;
  std::int32_t coplanar_text;
  std::int32_t corner_style;
  std::int32_t decimal_weight_base;
  std::int32_t decimal_weight_count;
  std::int32_t default_colours;
  std::int32_t default_colours_on;
  std::int32_t delete_mode;
  std::int32_t delete_no_compact;
  std::int32_t delete_processing_mode;
  std::int32_t diameter_indicator;
  std::int32_t dim_prefix;
  std::int32_t dim_suffix;
  std::int32_t drag_mode;
  std::int32_t drag_outline;
  std::int32_t extra_weights;
  std::int32_t fast_delete;
  std::int32_t grid_snap_mode;
  std::int32_t high_pen_colours;
  std::int32_t highlight_by_colour;
  std::int32_t highlight_by_redraw;
  std::int32_t highlight_mode;
  std::int32_t highlight_redraw;
  std::int32_t implicit_point_display;
  std::int32_t implicit_point_mode;
  std::int32_t implicit_points;
  std::int32_t implicit_slots;
  std::int32_t label_option;
  std::int32_t label_row_alignment;
  std::int32_t label_stem_off;
  std::int32_t label_stem_omitted;
  std::int32_t label_text_flag;
  std::int32_t label_text_position;
  std::int32_t layout_mode;
  std::int32_t layout_use;
  std::int32_t layout_views_on;
  std::int32_t leader_tail_location;
  std::int32_t live_text_echo;
  std::int32_t marker_boxes_off;
  std::int32_t min_pixel_height;
  std::int32_t min_text_pixels;
  std::int32_t new_entity_tag;
  std::int32_t pen_colour;
  std::int32_t pen_colours;
  std::int32_t permanent_implicit_points;
  std::int32_t prefix_len;
  std::int32_t prefix_mode;
  std::int32_t prefix_prompt;
  std::int32_t prefix_text;
  std::int32_t radius_indicator;
  std::int32_t suffix_len;
  std::int32_t suffix_text;
  std::int32_t surface_xref_colour;
  std::int32_t text_entry_display;
  std::int32_t text_in_coplanar_views;
  std::int32_t text_list_entity;
  std::int32_t tol_as_limits;
  std::int32_t tolerance_limits;
  std::int32_t upper_pen_colours;
  std::int32_t use_class;
  std::int32_t use_default_colours;
  std::int32_t weight_count;
  std::int32_t weight_end_style;
  std::int32_t xref_colour;
};

extern AttmodBlock ATTMOD;
