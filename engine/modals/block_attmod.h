// Attribute modals: colour cross-references of new entities, pen colours,
// highlighting, dimension prefix and suffix, label and delete modals. Part of
// the saved-state image: positions are header-area word numbers.
#pragma once

#include <cstdint>

struct AttmodBlock {
  std::int32_t prefix_len;  // characters in prefix_text
  char prefix_text[16];  // linear dimension prefix, blank padded
  std::int32_t prefix_prompt;  // 1 "Prompt During Creation", 0 "Predefine Here"
  std::int32_t spare_1647[4];  // free (header words 1647-1650)
  std::int32_t suffix_len;  // characters in suffix_text
  char suffix_text[16];  // linear dimension suffix, blank padded
  std::int32_t grid_snap_mode;  // 0 snap on C, G and the first button, 1 on G only
  std::int32_t spare_1657[3];  // free (header words 1657-1659)
  std::int32_t boxes_count_1660;  // number of stored boxes of four reals (from header word 2057)
  std::int32_t fast_delete;  // delete processing: 0 pack as you delete, 1 fast delete, pack with reload
  std::int32_t drag_mode;  // 0 bitmap drag, 1 vector drag
  std::int32_t layout_mode;  // use class of new entities: 0 unrestricted, 1 drawing annotation only
  std::int32_t layout_views_on;  // 1: the views of the drawing layout share one viewport
  std::int32_t colour_xref_on;  // nonzero: new entities take the colour of their class
  std::int32_t
      default_colours[6];  // points, dimensions, labels/notes/balloons, crosshatching, extended geometry, 3-D curves
  std::int32_t surface_xref_colour;  // cross-reference colour of surfaces
  std::int32_t pen_colours[8];  // colours of pens 1-8
  std::int32_t upper_pen_colours[8];  // colours of pens 9-16
  std::int32_t highlight_mode;  // 0 attention indicators, 1 highlight with colour change (redraw)
  std::int32_t implicit_point_mode;  // 0 suppress after repaint, 1 define as regular points
  std::int32_t implicit_slots[3];  // entity ids of the temporary implicit points
  std::int32_t radius_indicator;  // 0 'R' before the value with quantity, 1 'R' after, 2 ' R' after, 3 none
  std::int32_t diameter_indicator;  // 0 'D SYM' before the value, 1 'DIA' after, 2 and above none
  std::int32_t tol_as_limits;  // 1: tolerances shown as limits
  std::int32_t label_option;  // 0 or 1 (bit 7 of a new label's integer word 0)
  std::int32_t label_row_alignment;  // 0 first line minimum box, 1 first line close to text, 2 middle
  std::int32_t label_stem_omitted;  // 1 omit stem, 0 stem desired
  std::int32_t label_text_flag;  // set from preference slot 13 when a drawing is opened
  std::int32_t label_text_position;  // 1 above, 0 end, 2 below the leader stem
  std::int32_t leader_tail_location;  // leader tail of new labels (0 start of text); carried by the exchange records
  std::int32_t min_text_pixels;  // greeking threshold: minimum pixel height minus 1
  std::int32_t coplanar_text;  // 1: view-bound drafting also shows in parallel views
  std::int32_t text_entry_display;  // 0 show typed text with menu text, 1 with the drawing font
  std::int32_t live_text_echo;  // 1: typed text is echoed in the drawing as it is keyed (with ICNTL.text_in_drawing)
  std::int32_t marker_boxes_off;  // 1 suppresses the box part of marker kinds 1, 4, 5 and 8
  std::int32_t weight_end_style;  // 0 square, 1 round line ends
  std::int32_t weight_count;  // decimal line weights defined
  std::int32_t decimal_weight_base;  // decimal weight k (from 0) is weight code base + 2k + 8
  std::int32_t extra_weights;  // the weight field of the attribute bar runs from 0 to 2 x extra_weights + 7
  std::int32_t new_entity_tag;  // sequence-table tag given to new entities
  std::int32_t text_list_entity;  // entity whose integer data lists the entities of a text listing
  std::int32_t spare_1714[36];  // free (header words 1714-1749)
  std::int32_t saved_variable_count;  // user-variable count kept with the drawing (151 = none)
  std::int32_t saved_variable_names[105];  // names of user variables 152-256
  std::int32_t spare_1856;  // free (header word 1856)

  // Other names of words above; new code uses the storage name.
  static std::int32_t& dim_prefix;  // = ATTMOD.prefix_len
  static std::int32_t& prefix_mode;  // = ATTMOD.prefix_prompt
  static std::int32_t& dim_suffix;  // = ATTMOD.suffix_len
  static std::int32_t& delete_mode;  // = ATTMOD.fast_delete
  static std::int32_t& delete_no_compact;  // = ATTMOD.fast_delete
  static std::int32_t& delete_processing_mode;  // = ATTMOD.fast_delete
  static std::int32_t& drag_outline;  // = ATTMOD.drag_mode
  static std::int32_t& annotation_only_mode;  // = ATTMOD.layout_mode
  static std::int32_t& use_class;  // = ATTMOD.layout_mode
  static std::int32_t& layout_use;  // = ATTMOD.layout_mode
  static std::int32_t& use_default_colours;  // = ATTMOD.colour_xref_on
  static std::int32_t& default_colours_on;  // = ATTMOD.colour_xref_on
  static std::int32_t (&xref_colour)[6];  // = ATTMOD.default_colours
  static std::int32_t (&pen_colour)[8];  // = ATTMOD.pen_colours
  static std::int32_t (&high_pen_colours)[8];  // = ATTMOD.upper_pen_colours
  static std::int32_t& highlight_by_colour;  // = ATTMOD.highlight_mode
  static std::int32_t& highlight_by_redraw;  // = ATTMOD.highlight_mode
  static std::int32_t& highlight_redraw;  // = ATTMOD.highlight_mode
  static std::int32_t& implicit_point_display;  // = ATTMOD.implicit_point_mode
  static std::int32_t& implicit_points;  // = ATTMOD.implicit_point_mode
  static std::int32_t& permanent_implicit_points;  // = ATTMOD.implicit_point_mode
  static std::int32_t& tolerance_limits;  // = ATTMOD.tol_as_limits
  static std::int32_t& label_stem_off;  // = ATTMOD.label_stem_omitted
  static std::int32_t& min_pixel_height;  // = ATTMOD.min_text_pixels
  static std::int32_t& text_in_coplanar_views;  // = ATTMOD.coplanar_text
  static std::int32_t& corner_style;  // = ATTMOD.weight_end_style
  static std::int32_t& decimal_weight_count;  // = ATTMOD.weight_count
};
