// System modals: output device, current colour and weight, grid, line-font
// lengths, number display, drafting text placement, and the drawing's colour
// names and palette words. Part of the saved-state image: positions are
// header-area word numbers; reals are single precision.
#pragma once

#include <cstdint>

struct SysmodBlock {
  char weights_mark[4];  // "INIT" once the table below is in use
  float decimal_weights[100];  // decimal line weights in inches (ATTMOD.weight_count in use)
  std::int32_t spare_1958[99];
  float stored_boxes[56];  // boxes of four reals (min x, min y, max x, max y); count in ATTMOD word 1660
  char colour_marks[8];  // "INIT" "INIT" once the colour names are stored
  char colour_names[384];  // 16 colour names of 24 characters, blank padded
  std::int32_t palette_low[8];  // palette slots 0-7 kept with the drawing, 0xRRGGBB
  std::int32_t palette_high[8];  // palette slots 16-23 kept with the drawing, 0xRRGGBB
  std::int32_t drawing_modified;  // unsaved-changes flag
  std::int32_t modals_changed;  // 1 when modal settings change
  std::int32_t area_fill;  // 1: new arcs, 2-D strings and dimensions are marked filled
  std::int32_t highlight_mode;  // stroke colour override: 0 normal, 1 erase colour 7, 2 colour 14
  std::int32_t colour_used;  // set once a colour other than 0 has been given
  std::int32_t word_2232;  // 1: the undo journal records surfaces without their subordinate entities
  std::int32_t cross_reference_mode;  // 0 none ... 4 pen-colour-weight coupling
  float decimal_weight;  // current decimal weight, inches
  float last_decimal_weight;
  std::int32_t angle_units;  // 0 decimal degrees, 1 degrees, minutes, seconds
  std::int32_t decimal_separator;  // 0 point, 1 comma, other values the character itself
  std::int32_t decimal_point_char;  // dimension decimal point: 0 baseline '.', 1 baseline ',', 2 centred '.'
  std::int32_t fraction_step;  // rounding step of fractional values in 64ths (1-32)
  std::int32_t fraction_mode;
  std::int32_t dim_ref_mode;  // 0 ordinary, 1 basic box, 2 " BSC", 3 "(", 4 " REF"
  std::int32_t text_orientation;  // 0 horizontal, 1 parallel to the dimension or leader lines
  std::int32_t text_position;  // 0 above, 1 inserted, 2 below the line
  std::int32_t places_position;  // 0 "nX" before the value, 1 after
  std::int32_t radius_quantity_style;
  std::int32_t vertical_flag_option;
  std::int32_t option_menus_off;
  std::int32_t no_angle_prompt;  // 1: the note and label angle is not asked
  float leader_stem_length;
  float leader_shoulder;
  float centre_mark_size;
  float centre_mark_gap;
  std::int32_t arrow_type;  // 0 triangle, 1 open, 2 filled triangle, 3 wedge ... 8 filled circle
  std::int32_t drafting_standard;  // 0 ANSI, 1 ISO, 2 BSI, 3 DIN, 4 JIS
  float geometry_scale;  // measured lengths are divided by it for dimension text
  float downspace;
  float tol_upper;
  float tol_lower;
  std::int32_t drafting_display;
  std::int32_t drafting_views;  // drafting entities: 0 all views, 1 view of definition
  std::int32_t drafting_view_mode;  // 0 "View of Def", 1 "All Views"
  std::int32_t greek_text;  // 1 while too-small text is drawn as lines
  std::int32_t dummy_text_display;
  std::int32_t iges_vendor;  // sending system of an IGES file (0-13)
  float iges_unit_factor;  // 1, 25.4 or 0.03937008
  float pattern_scale;
  float pattern_angle;
  std::int32_t pattern_layer_mode;  // 0 keep each entity's layer, 1 current layer
  std::int32_t pattern_template_mode;  // 1: retrieval places a template in the current view
  std::int32_t pattern_mirror_prompt;
  std::int32_t copy_layer_mode;  // 1: copies go to a chosen layer
  std::int32_t mirror_mode;  // 0 duplicate, 1 retain mirrored only, 2 prompt
  std::int32_t mirror_text_mode;  // 0 reverse text image, 1 readable, 2 prompt
  std::int32_t no_drag_prompt;  // 1: "Drag?" is not asked
  float projection_depth;  // last "Delta Zt" of the projection command
  std::int32_t view_borders;  // 1: output draws the border of every view
  std::int32_t offset_hatch_prompt;
  std::int32_t duplicate_line_prompt;
  std::int32_t stroke_fill_prompt;
  std::int32_t gerber_fill_boundary_prompt;
  std::int32_t spare_2281[2];
  std::int32_t buffering_mode;  // 0 watch repaint, 1 view results only
  std::int32_t grid_state;  // 4: grid display refused or deactivated
  std::int32_t grid_snap;  // 1: 'G' snaps the cursor to the grid
  float grid_point[2];  // grid node last snapped to, work-view x, y
  std::int32_t grid_refresh[2];  // set to 1, 0 to redraw the grid
  std::int32_t position_wait;  // 1 while a command waits for a position or a pick
  std::int32_t position_key;  // key of the position-input mode in force
  std::int32_t input_pick_mode;
  std::int32_t pick_members_only;
  std::int32_t pick_preset;
  std::int32_t pick_resume;
  std::int32_t anchor_valid;
  float anchor_point[2];  // model anchor of the command, current-view x, y
  float reference_point[2];
  std::int32_t echo_anchor[2];  // x, y window pixels
  std::int32_t echo_flag;
  std::int32_t saved_echo_mode;
  std::int32_t menu_mode_marker;
  std::int32_t menu_state;
  std::int32_t menu_top;
  std::int32_t rubber_box;  // 1 while the rubber box is shown
  std::int32_t rubber_box_size[2];  // width and height in pixels
  std::int32_t prompt_state;  // 0 input taken, 1 prompt shown, 2 waiting
  std::int32_t wait_kind;  // 1 menu or yes/no wait, 2 message or form wait
  std::int32_t last_key;
  std::int32_t list_kind;  // pick list on screen: 1 drawings of the front end, 3/4 of the operations menu, 7/8 patterns, odd 9-109 file kinds; negated while its question is closed
  std::int32_t spare_2315;
  std::int32_t panel_repaint;
  std::int32_t status_line;  // 1: the status line is shown
  std::int32_t screen_changed;
  std::int32_t spare_2319;
  std::int32_t screen_overlay;  // 0 after a repaint, 1 once drawn, raised by 2 by each listing
  std::int32_t screen_direct;
  std::int32_t repaint_key;
  std::int32_t repaint_pending;
  std::int32_t abandon_flag;
  std::int32_t transient_word;
  std::int32_t dotted_pass;
  std::int32_t pass_done;
  std::int32_t extents_started;  // 1 once an extents run reset its box
  std::int32_t view_changed;
  std::int32_t zoom_changed;
  float previous_window[4];  // xmin, ymin, xmax, ymax, current-view coordinates
  std::int32_t undo_redo_pending;
  std::int32_t spare_2336[30];
  std::int32_t plot_fill_choice;  // plot area fills: 0 fill commands, 1 stroked
  std::int32_t spare_2367[68];
  std::int32_t word_2435;  // checked on retrieve: above 1 becomes 0
  std::int32_t spare_2436[6];
  std::int32_t text_justification;  // 0 left, 1 centre, 2 right
  std::int32_t spare_2443;
  std::int32_t word_2444;  // checked on retrieve: outside 1-6 becomes 1
  std::int32_t spare_2445[2];
  std::int32_t drawing_date;  // date of the last save (day + 32 x month + 512 x year)
  std::int32_t colour;  // current colour of new entities
  std::int32_t spare_2449[2];
  std::int32_t data_display_mode;  // 0 decimal, 1 fractions, 2 feet/inches based in feet, 3 based in inches
  std::int32_t spare_2452;
  std::int32_t grid_on;  // 1 grid displayed
  std::int32_t grid_display;  // 0 lines, 1 not displayed, 2 points, 3 grayscale
  std::int32_t grid_scale_off;  // 0 grid scale marks shown, 1 not
  std::int32_t spare_2456[7];
  std::int32_t word_2463;  // cleared on retrieve
  std::int32_t word_2464;  // checked on retrieve: above 1 becomes 0
  std::int32_t menu_mode;  // echo mode of the input layer (5 drag image, 10 paper outline, 1 rubber band box)
  std::int32_t spare_2466[2];
  std::int32_t word_2468;  // checked on retrieve: above 1 becomes 0
  std::int32_t spare_2469[6];
  std::int32_t word_2475;  // cleared on retrieve
  std::int32_t spare_2476;
  std::int32_t word_2477;  // checked on retrieve: above 1 becomes 0
  std::int32_t word_2478;  // checked on retrieve: above 2 becomes 0
  std::int32_t spare_2479[2];
  std::int32_t weight;  // current line weight of new entities
  std::int32_t menu_font;  // 0 standard, 1 enlarged menu font (kept in the work-file header)
  std::int32_t word_2483;  // cleared on retrieve
  std::int32_t word_2484;  // cleared on retrieve
  std::int32_t spare_2485;
  std::int32_t word_2486;  // checked on retrieve: above 1 becomes 0
  std::int32_t word_2487;  // checked on retrieve: above 2 becomes 0
  std::int32_t word_2488;  // checked on retrieve: above 1 becomes 0
  std::int32_t spare_2489;
  std::int32_t word_2490;  // checked on retrieve: above 2 becomes 0
  std::int32_t spare_2491;
  std::int32_t device;  // output device code (0 screen)
  std::int32_t spare_2493[8];
  float grid_spec[6];  // grid spacing x, y; display spacing x, y; scale spacing x, y
  float grid_origin[2];  // grid origin in the work plane
  std::int32_t spare_2509[6];
  float dot_length;  // line-font dot length, inches at paper size
  std::int32_t spare_2516[5];
  float drafting_scale;
  float dash_lengths[5];  // line-font lengths, inches: short dash, long dash, short space, medium dash, medium space
  std::int32_t spare_2527[5];
  float fraction_spacing;  // gap between stacked fraction parts / character height
  float leader_gap;  // length of the leader stub beside a note block
  std::int32_t spare_2534[27];

  // Other names of words above (shared storage).
  static std::int32_t& fraction_display;
  static std::int32_t& grid;
  static std::int32_t& grid_kind;
  static std::int32_t& grid_type;
  static std::int32_t& grid_scale_hidden;
  static std::int32_t& grid_ruler_off;
  static std::int32_t& echo_mode;
  static std::int32_t& menu_font_size;
  static float (&grid_spacing)[6];
  static float& grid_x;
  static float& grid_delx;
  static float& grid_y;
  static float& grid_dely;
  static float& grid_display_x;
  static float& disp_delx;
  static float& grid_display_y;
  static float& disp_dely;
  static float& grid_scale_x;
  static float& scale_delx;
  static float& grid_scale_y;
  static float& scale_dely;
  static float& grid_origin_x;
  static float& grid_origin_y;
  static float& short_dash;
  static float& dash_length;
  static float& line_pattern_1;
  static float& long_dash;
  static float& long_dash_length;
  static float& short_space;
  static float& line_pattern_3;
  static float& medium_dash;
  static float& medium_dash_length;
  static float& medium_space;
  static float& fraction_gap;
  static float& frac_tol_spacing;
  static std::int32_t& drawing_changed;
  static std::int32_t& modified;
  static std::int32_t& fill_mode;
  static std::int32_t& arc_attribute_mode;
  static std::int32_t& highlight_draw;
  static std::int32_t& erase_draw;
  static std::int32_t& colours_used;
  static std::int32_t& colour_set;
  static std::int32_t& xref_mode;
  static std::int32_t& pen_link_mode;
  static std::int32_t& pen_coupling;
  static std::int32_t& angular_units;
  static std::int32_t& dim_angle_units;
  static std::int32_t& decimal_comma;
  static std::int32_t& decimal_point;
  static std::int32_t& dim_text_orientation;
  static std::int32_t& text_positioning;
  static std::int32_t& dim_text_position;
  static std::int32_t& ask_text_angle;
  static std::int32_t& note_angle_off;
  static float& label_stem_length;
  static std::int32_t& arrowhead_kind;
  static std::int32_t& arrow_style;
  static std::int32_t& text_entry_display;
  static std::int32_t& decimal_weight_count;
  static std::int32_t& vendor_code;
  static float& iges_unit_scale;
  static std::int32_t& pattern_level_mode;
  static std::int32_t& pattern_view_mode;
  static std::int32_t& copy_to_level;
  static std::int32_t& drag_prompt_off;
  static std::int32_t& borders;
  static std::int32_t& dynamic_buffering;
  static std::int32_t& view_results_only;
  static std::int32_t& grid_status;
  static std::int32_t& grid_mode;
  static std::int32_t& grid_snap_keys;
  static std::int32_t& cursor_readout;
  static std::int32_t& position_question;
  static std::int32_t (&box_cursor_size)[2];
  static std::int32_t& status_line_on;
  static std::int32_t& file_prompt_kind;
  static std::int32_t& listing_prompt;
  static std::int32_t& list_panel_mode;
  static std::int32_t& screen_dirty;
};

// SYSMOD is a member of the saved-state image; saved_state.h declares it.
#include "engine/store/saved_state.h"
