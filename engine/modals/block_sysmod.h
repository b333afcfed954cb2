// System modals: output device, current colour and weight, grid, line-font
// lengths, number display, drafting text placement, and the drawing's colour
// names and palette words. Part of the saved-state image: positions are
// header-area word numbers; reals are single precision.
#pragma once

#include <cstdint>

// A named zoom window: 9 words.
struct ZoomWindow {
  char name[16];  // blank-padded name
  std::int32_t view;  // VIEWST.current_view_number of the view it was defined in
  float box[4];  // minimum X, Y, maximum X, Y in that view's coordinates
};

// The named zoom windows kept with the drawing: 91 words.
struct ZoomWindowTable {
  std::int32_t count;  // windows defined, 0 to 10 (read from a file: clamp before use)
  ZoomWindow windows[10];  // window k at index k - 1
};

struct SysmodBlock {
  char weights_mark[4];  // "INIT" once the table below is in use
  float decimal_weights[100];  // decimal line weights in inches (ATTMOD.weight_count in use)
  ZoomWindowTable zoom_window_table;  // the drawing's named zoom windows (header words 1958-2048)
  std::int32_t spare_2049[8];  // free (header words 2049-2056)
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
  float last_decimal_weight;  // last decimal weight given, inches (default of "New Weight")
  std::int32_t angle_units;  // 0 decimal degrees, 1 degrees, minutes, seconds
  std::int32_t decimal_separator;  // 0 point, 1 comma, other values the character itself
  std::int32_t decimal_point_char;  // dimension decimal point: 0 baseline '.', 1 baseline ',', 2 centred '.'
  std::int32_t fraction_step;  // rounding step of fractional values in 64ths (1-32)
  std::int32_t fraction_mode;  // nonzero: reals are shown as fractions
  std::int32_t dim_ref_mode;  // 0 ordinary, 1 basic box, 2 " BSC", 3 "(", 4 " REF"
  std::int32_t text_orientation;  // 0 horizontal, 1 parallel to the dimension or leader lines
  std::int32_t text_position;  // 0 above, 1 inserted, 2 below the line
  std::int32_t places_position;  // "Quantity Format": 0 "nX" before the value, 1 number of places after it
  std::int32_t
      spare_2245;  // free (header word 2245) since radius_quantity_style became another name of places_position
  std::int32_t vertical_flag_option;  // nonzero: the vertical placement receives bit 0x200 of the dimension's flags
  std::int32_t
      option_menus_off;  // positive: the leader tail menu and the radius and diameter arrow questions are skipped
  std::int32_t no_angle_prompt;  // 1: the note and label angle is not asked
  float leader_stem_length;  // length of a label's leader stem
  float leader_shoulder;  // length of the leader shoulder beside dimension text
  float centre_mark_size;  // cross size of a centre mark
  float centre_mark_gap;  // gap between a centre mark's cross and its extension lines
  std::int32_t arrow_type;  // 0 triangle, 1 open, 2 filled triangle, 3 wedge ... 8 filled circle
  std::int32_t drafting_standard;  // 0 ANSI, 1 ISO, 2 BSI, 3 DIN, 4 JIS
  std::int32_t spare_2255;  // free (header word 2255) since geometry_scale became another name of drafting_scale
  float downspace;  // exchange downspace (0.25 at start; written as 1.0, not read)
  float tol_upper;  // upper tolerance of dimensions (0 with tol_lower 0: no tolerance)
  float tol_lower;  // lower tolerance of dimensions, a magnitude
  std::int32_t drafting_display;  // drafting display choice of the frame's menu (0 or 1)
  std::int32_t drafting_views;  // drafting entities: 0 all views, 1 view of definition
  std::int32_t drafting_view_mode;  // 0 "View of Def", 1 "All Views"
  std::int32_t greek_text;  // 1 while too-small text is drawn as lines
  std::int32_t dummy_text_display;  // 1 while text is shown as a dummy display
  std::int32_t iges_vendor;  // sending system of an IGES file (0-13)
  float iges_unit_factor;  // 1, 25.4 or 0.03937008
  float pattern_scale;  // last pattern retrieval scale (0 is offered as 1)
  float pattern_angle;  // last pattern retrieval angle, degrees
  std::int32_t pattern_layer_mode;  // 0 keep each entity's layer, 1 current layer
  std::int32_t pattern_template_mode;  // 1: retrieval places a template in the current view
  std::int32_t pattern_mirror_prompt;  // 1: pattern retrieval asks about mirroring
  std::int32_t copy_layer_mode;  // 1: copies go to a chosen layer
  std::int32_t mirror_mode;  // 0 duplicate, 1 retain mirrored only, 2 prompt
  std::int32_t mirror_text_mode;  // 0 reverse text image, 1 readable, 2 prompt
  std::int32_t no_drag_prompt;  // 1: "Drag?" is not asked
  float projection_depth;  // last "Delta Zt" of the projection command
  std::int32_t view_borders;  // 1: output draws the border of every view
  std::int32_t offset_hatch_prompt;  // 1: output asks whether solid crosshatching is offset
  std::int32_t duplicate_line_prompt;  // 1: output asks whether duplicate lines are removed
  std::int32_t stroke_fill_prompt;  // 1: output asks whether area fills are stroked
  std::int32_t gerber_fill_boundary_prompt;  // 1: Gerber output asks about area fill boundaries (preference slot 26)
  std::int32_t spare_2281[2];
  std::int32_t buffering_mode;  // 0 watch repaint, 1 view results only
  std::int32_t grid_state;  // 4: grid display refused or deactivated
  std::int32_t retired_grid_snap;  // free: the grid's snap follows SYSMOD.grid_on (grid_snap below)
  float grid_point[2];  // grid node last snapped to, work-view x, y
  std::int32_t grid_refresh[2];  // set to 1, 0 to redraw the grid
  std::int32_t position_wait;  // 1 while a command waits for a position or a pick
  std::int32_t position_key;  // key of the position-input mode in force
  std::int32_t
      input_pick_mode;  // input mode word of the input reader (33 while the DXF command asks a file name, -33 after)
  std::int32_t pick_members_only;  // nonzero: picking takes only group members other than CMDSTA.pick_exclude
  std::int32_t pick_preset;  // 1: the entity to pick is already ENTHDR.adcom_last_entity
  std::int32_t pick_resume;  // 1: the pick loop is entered again after it made a point
  std::int32_t anchor_valid;  // 1 while anchor_point holds the command's anchor
  float anchor_point[2];  // model anchor of the command, current-view x, y
  float reference_point[2];  // reference of the delta and angle-length readouts, current-view x, y
  std::int32_t echo_anchor[2];  // x, y window pixels
  std::int32_t echo_flag;  // cleared when a command is abandoned
  std::int32_t saved_echo_mode;  // echo mode put back when a middle press turns out to be a click
  std::int32_t spare_2305;  // free (header word 2305) since menu_mode_marker became another name of prompt_state
  std::int32_t menu_state;  // prompt areas to clear on abandon: 0 area 1, 1 area 1 with menu_top, 2 area 3
  std::int32_t menu_top;  // menu top used when area 1 is cleared on abandon
  std::int32_t rubber_box;  // 1 while the rubber box is shown
  std::int32_t rubber_box_size[2];  // width and height in pixels
  std::int32_t prompt_state;  // 0 input taken, 1 prompt shown, 2 waiting (set by the input wait in display modes 7-9)
  std::int32_t wait_kind;  // 1 menu or yes/no wait, 2 message or form wait
  std::int32_t last_key;  // code of the last key or button read by the input layer ('G'/'g' after a grid snap)
  std::int32_t list_kind;  // pick list on screen and the question it answers: 1 drawings of the front end, 3/4 of the
                           // operations menu, 7/8 patterns, odd 9-109 file kinds (the code of a file question); negated
                           // while its question is closed
  std::int32_t spare_2315;
  std::int32_t panel_repaint;  // 1: the return to the top menu repaints the panel
  std::int32_t status_line;  // 1: the status line is shown
  std::int32_t screen_changed;  // 1 once echo mode 5 drew; cleared when a redraw is no longer pending
  std::int32_t spare_2319;
  std::int32_t screen_overlay;  // 0 after a repaint, 1 once drawn, raised by 2 by each listing
  std::int32_t screen_direct;  // 1 when stroke text went straight to the screen (with DSPSTA.screen_direct)
  std::int32_t repaint_key;  // 1 when the repaint came from the 'R' key
  std::int32_t repaint_pending;  // 1: the return to the top menu repaints first
  std::int32_t abandon_flag;  // 1 when the input wait abandoned the command
  std::int32_t transient_word;  // cleared when a command is abandoned
  std::int32_t dotted_pass;  // 1 while a highlight pass draws dotted lines
  std::int32_t pass_done;  // 1 once the display pass ended
  std::int32_t extents_started;  // 1 once an extents run reset its box
  std::int32_t view_changed;  // 1 after any change of the screen mapping; the input reader clears it
  std::int32_t zoom_changed;  // 1 after a zoom from the frame; the input reader clears it
  float previous_window[4];  // xmin, ymin, xmax, ymax, current-view coordinates
  std::int32_t undo_redo_pending;  // 1 when the input reader took an undo or redo key
  std::int32_t spare_2336[30];  // free (header words 2336-2365)
  std::int32_t plot_fill_choice;  // plot area fills: 0 fill commands, 1 stroked
  std::int32_t spare_2367[68];  // free (header words 2367-2434)
  std::int32_t word_2435;  // checked on retrieve: above 1 becomes 0
  std::int32_t spare_2436[6];  // free (header words 2436-2441)
  std::int32_t text_justification;  // 0 left, 1 centre, 2 right
  std::int32_t spare_2443;  // free (header word 2443)
  std::int32_t word_2444;  // 1-6 (a reading makes any other value 1); 1 in a new drawing
  std::int32_t spare_2445[2];  // free (header words 2445-2446)
  std::int32_t drawing_date;  // date of the last save (day + 32 x month + 512 x year)
  std::int32_t colour;  // current colour of new entities
  std::int32_t spare_2449[2];  // free (header words 2449-2450)
  std::int32_t data_display_mode;  // 0 decimal, 1 fractions, 2 feet/inches based in feet, 3 based in inches
  std::int32_t spare_2452;  // free (header word 2452)
  std::int32_t grid_on;  // 1 grid displayed
  std::int32_t grid_display;  // 0 lines, 1 not displayed, 2 points, 3 grayscale
  std::int32_t grid_scale_off;  // 0 grid scale marks shown, 1 not
  std::int32_t spare_2456[7];  // free (header words 2456-2462)
  std::int32_t word_2463;  // cleared on retrieve
  std::int32_t word_2464;  // checked on retrieve: above 1 becomes 0
  std::int32_t menu_mode;  // echo mode of the input layer (5 drag image, 10 paper outline, 1 rubber band box)
  std::int32_t spare_2466[2];  // free (header words 2466-2467)
  std::int32_t word_2468;  // checked on retrieve: above 1 becomes 0
  std::int32_t spare_2469[6];  // free (header words 2469-2474)
  std::int32_t word_2475;  // cleared on retrieve
  std::int32_t spare_2476;  // free (header word 2476)
  std::int32_t word_2477;  // checked on retrieve: above 1 becomes 0
  std::int32_t word_2478;  // checked on retrieve: above 2 becomes 0
  std::int32_t spare_2479[2];  // free (header words 2479-2480)
  std::int32_t weight;  // current line weight of new entities
  std::int32_t menu_font;  // 0 standard, 1 enlarged menu font (kept in the work-file header)
  std::int32_t word_2483;  // cleared on retrieve
  std::int32_t word_2484;  // cleared on retrieve
  std::int32_t spare_2485;  // free (header word 2485)
  std::int32_t word_2486;  // checked on retrieve: above 1 becomes 0
  std::int32_t word_2487;  // checked on retrieve: above 2 becomes 0
  std::int32_t word_2488;  // checked on retrieve: above 1 becomes 0
  std::int32_t spare_2489;  // free (header word 2489)
  std::int32_t word_2490;  // checked on retrieve: above 2 becomes 0
  std::int32_t spare_2491;  // free (header word 2491)
  std::int32_t device;  // output device code (0 screen)
  // The design element library's modals (LIBMOD names them), header words
  // 2493-2499 and, for the line classes, 2534-2557.
  std::int32_t library_view;  // view in which library parts are drawn: 1 top, 2 side
  std::int32_t library_thread_form;  // thread representation: 0 none, 1 simplified, 2 schematic, 3 detail
  std::int32_t library_spare;  // set to 0 with the library defaults; not read
  std::int32_t library_offset_origin;  // 1 from an Offset placement until the part is finished
  std::int32_t library_visibility;  // 0 visible, 1 hidden body, 2 hidden head and body, 3 head only
  std::int32_t library_metric;  // 0 inch library sizes, 1 metric
  std::int32_t library_head_slot;  // screw drive: 0 slotted, 1 cross recess
  std::int32_t spare_2500;  // free (header word 2500)
  float grid_spec[6];  // grid spacing x, y; display spacing x, y; scale spacing x, y
  float grid_origin[2];  // grid origin in the work plane
  std::int32_t spare_2509[6];  // free (header words 2509-2514)
  float dot_length;  // line-font dot length, inches at paper size
  std::int32_t spare_2516[5];  // free (header words 2516-2520)
  float drafting_scale;  // "Geometry Scale Factor", above 0: measured lengths are divided by it for dimension text
                         // (not positive reads as 1.0)
  float dash_lengths[5];  // line-font lengths, inches: short dash, long dash, short space, medium dash, medium space
  std::int32_t spare_2527[5];  // free (header words 2527-2531)
  float fraction_spacing;  // gap between stacked fraction parts / character height
  float leader_gap;  // length of the leader stub beside a note block
  std::int32_t library_line_class[6][4];  // per library line class: font, pen, weight, colour (1-based)
  std::int32_t spare_2558[3];  // free (header words 2558-2560)

  // Other names of words above; new code uses the storage name.
  static std::int32_t& fraction_display;  // = SYSMOD.data_display_mode
  static float& geometry_scale;  // = SYSMOD.drafting_scale
  static std::int32_t& radius_quantity_style;  // = SYSMOD.places_position
  static std::int32_t& grid;  // = SYSMOD.grid_on
  static std::int32_t& grid_snap;  // = SYSMOD.grid_on ('G' snaps the cursor while the grid is shown)
  static std::int32_t& menu_mode_marker;  // = SYSMOD.prompt_state
  static std::int32_t& grid_kind;  // = SYSMOD.grid_display
  static std::int32_t& grid_type;  // = SYSMOD.grid_display
  static std::int32_t& grid_scale_hidden;  // = SYSMOD.grid_scale_off
  static std::int32_t& grid_ruler_off;  // = SYSMOD.grid_scale_off
  static std::int32_t& echo_mode;  // = SYSMOD.menu_mode
  static std::int32_t& menu_font_size;  // = SYSMOD.menu_font
  static float (&grid_spacing)[6];  // = SYSMOD.grid_spec
  static float& grid_x;  // = SYSMOD.grid_spec[0]
  static float& grid_delx;  // = SYSMOD.grid_spec[0]
  static float& grid_y;  // = SYSMOD.grid_spec[1]
  static float& grid_dely;  // = SYSMOD.grid_spec[1]
  static float& grid_display_x;  // = SYSMOD.grid_spec[2]
  static float& disp_delx;  // = SYSMOD.grid_spec[2]
  static float& grid_display_y;  // = SYSMOD.grid_spec[3]
  static float& disp_dely;  // = SYSMOD.grid_spec[3]
  static float& grid_scale_x;  // = SYSMOD.grid_spec[4]
  static float& scale_delx;  // = SYSMOD.grid_spec[4]
  static float& grid_scale_y;  // = SYSMOD.grid_spec[5]
  static float& scale_dely;  // = SYSMOD.grid_spec[5]
  static float& grid_origin_x;  // = SYSMOD.grid_origin[0]
  static float& grid_origin_y;  // = SYSMOD.grid_origin[1]
  static float& short_dash;  // = SYSMOD.dash_lengths[0]
  static float& dash_length;  // = SYSMOD.dash_lengths[0]
  static float& line_pattern_1;  // = SYSMOD.dash_lengths[0]
  static float& long_dash;  // = SYSMOD.dash_lengths[1]
  static float& long_dash_length;  // = SYSMOD.dash_lengths[1]
  static float& short_space;  // = SYSMOD.dash_lengths[2]
  static float& line_pattern_3;  // = SYSMOD.dash_lengths[2]
  static float& medium_dash;  // = SYSMOD.dash_lengths[3]
  static float& medium_dash_length;  // = SYSMOD.dash_lengths[3]
  static float& medium_space;  // = SYSMOD.dash_lengths[4]
  static float& fraction_gap;  // = SYSMOD.fraction_spacing
  static float& frac_tol_spacing;  // = SYSMOD.fraction_spacing
  static std::int32_t& drawing_changed;  // = SYSMOD.drawing_modified
  static std::int32_t& modified;  // = SYSMOD.drawing_modified
  static std::int32_t& fill_mode;  // = SYSMOD.area_fill
  static std::int32_t& arc_attribute_mode;  // = SYSMOD.area_fill
  static std::int32_t& highlight_draw;  // = SYSMOD.highlight_mode
  static std::int32_t& erase_draw;  // = SYSMOD.highlight_mode
  static std::int32_t& colours_used;  // = SYSMOD.colour_used
  static std::int32_t& colour_set;  // = SYSMOD.colour_used
  static std::int32_t& xref_mode;  // = SYSMOD.cross_reference_mode
  static std::int32_t& pen_link_mode;  // = SYSMOD.cross_reference_mode
  static std::int32_t& pen_coupling;  // = SYSMOD.cross_reference_mode
  static std::int32_t& angular_units;  // = SYSMOD.angle_units
  static std::int32_t& dim_angle_units;  // = SYSMOD.angle_units
  static std::int32_t& decimal_comma;  // = SYSMOD.decimal_separator
  static std::int32_t& decimal_point;  // = SYSMOD.decimal_point_char
  static std::int32_t& dim_text_orientation;  // = SYSMOD.text_orientation
  static std::int32_t& text_positioning;  // = SYSMOD.text_position
  static std::int32_t& dim_text_position;  // = SYSMOD.text_position
  static std::int32_t& ask_text_angle;  // = SYSMOD.no_angle_prompt
  static std::int32_t& note_angle_off;  // = SYSMOD.no_angle_prompt
  static float& label_stem_length;  // = SYSMOD.leader_stem_length
  static std::int32_t& arrowhead_kind;  // = SYSMOD.arrow_type
  static std::int32_t& arrow_style;  // = SYSMOD.arrow_type
  static std::int32_t& text_entry_display;  // = ATTMOD.text_entry_display
  static std::int32_t& decimal_weight_count;  // = ATTMOD.weight_count
  static std::int32_t& vendor_code;  // = SYSMOD.iges_vendor
  static float& iges_unit_scale;  // = SYSMOD.iges_unit_factor
  static std::int32_t& pattern_level_mode;  // = SYSMOD.pattern_layer_mode
  static std::int32_t& pattern_view_mode;  // = SYSMOD.pattern_template_mode
  static std::int32_t& copy_to_level;  // = SYSMOD.copy_layer_mode
  static std::int32_t& drag_prompt_off;  // = SYSMOD.no_drag_prompt
  static std::int32_t& borders;  // = SYSMOD.view_borders
  static std::int32_t& dynamic_buffering;  // = SYSMOD.buffering_mode
  static std::int32_t& view_results_only;  // = SYSMOD.buffering_mode
  static std::int32_t& grid_status;  // = SYSMOD.grid_state
  static std::int32_t& grid_mode;  // = SYSMOD.grid_state
  static std::int32_t& grid_snap_keys;  // = ATTMOD.grid_snap_mode
  static std::int32_t& cursor_readout;  // = SYSMOD.position_wait
  static std::int32_t& position_question;  // = SYSMOD.position_wait
  static std::int32_t (&box_cursor_size)[2];  // = SYSMOD.rubber_box_size
  static std::int32_t& status_line_on;  // = SYSMOD.status_line
  static std::int32_t& file_prompt_kind;  // = SYSMOD.list_kind
  static std::int32_t& listing_prompt;  // = SYSMOD.list_kind
  static std::int32_t& list_panel_mode;  // = SYSMOD.list_kind
  static std::int32_t& screen_dirty;  // = SYSMOD.screen_overlay
};
