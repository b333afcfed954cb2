// Command state: the step machine of the running command, the answers of the
// prompt layer, drawing units and tolerances, text, drafting and output modals.
// Part of the saved-state image: positions are header-area word numbers of the
// drawing file; a member once placed never moves. Reals are single precision.
#pragma once

#include <cstdint>
#include <span>

#include "engine/prompt/prompt_layout_words.h"

struct CmdstaBlock {
  std::int32_t spare_322;
  std::int32_t metric_units;  // 1 metric (millimetre) drawing, 2 inch drawing
  std::int32_t repeat_mode;  // 1 repeat the command after each entity, 2 normal work
  std::int32_t modify_mode;  // 1: an engine's result replaces the data of ADCOM.last_entity
  std::int32_t auto_dimensions;  // 2 dimension text keyed in, otherwise computed
  std::int32_t geometry_views;  // geometry: 0 all views, 1 view of definition
  std::int32_t spare_328;
  std::int32_t view_of_def_mode;  // 0 "All Views", 1 "View of Def" for new entities
  std::int32_t mode_bits;  // bit value 4: rotations always 2-D; bits 0-1: echo coordinates after a drag
  std::int32_t coord_display;  // bits 0-1 nonzero: show coordinates after each output pass
  std::int32_t coord_echo;
  std::int32_t geometry_display;
  std::int32_t vector_display;
  std::int32_t display_type;  // display type code set at start-up (17 drag-image hooks, 18 screen y not flipped)
  std::int32_t display_mode;  // screen layout mode (9 menu-mouse selection); with the next three words from the work-file header
  std::int32_t display_words[3];  // the three display words that follow display_mode
  std::int32_t axes_mode;  // low two bits: view axes symbol
  std::int32_t screen_origin_mode;
  std::int32_t witness_control;  // 1 no suppression, 2 first, 3 second, 4 both suppressed
  std::int32_t dim_input_mode;  // 1 automatic (measured), 2 keyed in
  std::int32_t text_arrow_control;  // 1-4: text in/out, arrows in/out
  std::int32_t arrow_placement;  // 1 arrows in, 2 out
  std::int32_t dim_case;  // dimension style case (1-4)
  std::int32_t dim_units;  // dimension units code (1 decimal)
  std::int32_t dim_input_prompt;  // 1 no, 2 yes
  std::int32_t dim_placement_code;  // 1-4
  std::int32_t dim_text_mode;
  std::int32_t dim_decimals;  // 0-6
  std::int32_t decimal_places;  // 0-6 decimals of dimension values
  std::int32_t text_font;  // current font of texts and drafting (0-based index in the font list)
  char level_mark[4];  // "LEVL" once the drawing carries level names
  std::int32_t spare_355;
  std::int32_t drawing_released;  // 0 in process, 7 released; saved with the drawing
  std::int32_t read_only_drawing;
  std::int32_t system_decimal_places;  // 0-14 decimals of printed reals
  std::int32_t display_precision;  // decimals of reals in dialogs and lists (0-14)
  std::int32_t display_decimals;
  std::int32_t menu_display;  // 1 on, 0 off, -1 prompt
  std::int32_t region_select_boundary;  // 1 boundary shown during region selection
  std::int32_t partial_select;
  std::int32_t key_layout;  // 1 selects the second key layout of the option keys
  std::int32_t text_origin_mode;  // 1 crosshair ... 4 keyed in (stored +4 for the last mode)
  float extents_max[3];
  std::int32_t spare_369[2];
  std::int32_t in_progress;  // 1 while display and placement routines work
  std::int32_t drafting_switch;
  std::int32_t redraw_request;  // 0, -1, -2: repaint at the next wait; above 0 counted up
  std::int32_t auto_key_in;
  std::int32_t current_font;  // current line font given to new entities
  std::int32_t line_font;  // current line font of new entities (0-63)
  std::int32_t note_format;  // note format word (font and justification) of new notes
  std::int32_t text_font_word;
  std::int32_t drafting_font;  // font number - 1 of drafting text
  std::int32_t font_index;  // font of the text being drawn (0-10 built in, 11 and up table fonts)
  std::int32_t drafting_flags;
  std::int32_t drafting_prompt_flags;  // bit 0
  std::int32_t drafting_flag_mode;  // 1 or 2
  std::int32_t drafting_modal_word;
  std::int32_t arrow_text_mode;
  std::int32_t hatch_material;  // 0-based crosshatch material
  float hatch_angle;  // current crosshatch angle, degrees (0.1-179.9)
  float hatch_distance;  // current crosshatch line distance
  float hatch_intol;  // crosshatch boundary inner chord tolerance
  float hatch_outol;  // crosshatch boundary outer chord tolerance
  float analysis_in_tol;  // tessellation tolerances of the analysis boundaries
  float analysis_out_tol;
  float balloon_radius;
  float symbol_origin[2];  // origin x, y of the last keyed symbol
  std::int32_t nc_rapid_mode;  // bit 0: rapid feed
  std::int32_t nc_coolant;  // 1 on, 2 none, 3 flood, 4 mist, 5 tap
  std::int32_t nc_spindle_dir;  // 1 clockwise, 2 counterclockwise
  std::int32_t nc_spindle_speed;
  std::int32_t nc_path_display;  // 1 finish tangent, 2 finish offset, 3 both
  std::int32_t nc_surface_feet;
  std::int32_t nc_cycle;  // point-to-point cycle 1-9
  float nc_clearance;  // plane elevations
  float nc_retract;
  float nc_tool_radius;
  float nc_gage_length;
  float nc_feeds[3];  // rough, finish, rapid
  float nc_tolerances[4];  // rough in, rough out, finish in, finish out
  std::int32_t surface_path_counts[4];  // U paths, V paths, points per U path, points per V path
  float fit_tolerance;  // start value 0.005
  float path_tolerance;
  float draft_depth;
  float last_half_angle;  // cone half angle, degrees
  float fit_tol;
  float fit_chord_tol;
  float path_tol;
  float stroke_buffer[6];  // start x, y, z, end x, y, z of a stroke
  std::int32_t cursor_pixel[2];  // x, y
  std::int32_t screen_kind;
  std::int32_t rescale_hold;
  std::int32_t rescale_wanted;
  std::int32_t view_zoomed;  // 1 while a zoom relative to the screen is in effect
  std::int32_t zoom_mode;
  std::int32_t fit_mode;
  std::int32_t view_window_offset;
  std::int32_t type_mask[4];  // pick filter: bit t mod 16 of word t div 16 admits type t
  std::int32_t class_mask[2];
  std::int32_t modal_bits;
  std::int32_t filter_mode;
  PromptLayout prompt_layout;  // line, column and cell counters of the prompt areas
  std::int32_t spare_474[4];
  float fraction_height;  // height of stacked fraction and tolerance parts / character height
  float dim_gap;
  float text_gap;  // gap between dimension text and dimension line
  float text_dim_offset;
  float dim_line_offset_h;
  float dim_line_offset_v;
  float dim_line_level_h;  // level of the last horizontal dimension line
  float dim_line_level_v;  // position of the last vertical dimension line
  float last_dim_line_x;
  float last_dim_line_y;
  float witness_line_offset;
  float witness_line_extension;
  float ext_line_offset;
  float ext_line_overrun;
  float arrow_length;
  std::int32_t spare_493[4];
  float char_ratios[3];  // text modals: character delta, aspect ratio, downspace ratio
  float drafting_scale_factor;  // lengths are stored divided by it (first of the 14 drafting defaults)
  float char_size;  // current character size
  float text_angle;  // degrees
  float drafting_extension;
  float witness_point_gap;
  float drafting_scale;  // shown character sizes are multiplied by it
  float drafting_factor;
  float dim_offset_1;
  float dim_offset_2;
  float dim_offset_3;
  float arrow_size;
  float text_dim_gap;  // gap between a text and its frame or leader
  float witness_gap;  // measured point to the start of a witness line
  float witness_extension;  // overrun of a witness line beyond the dimension line (last drafting default)
  float size_scale;
  float last_radius;
  float construction_radius;
  float last_length;
  float last_delta[3];  // x, y, z
  float base_point[3];  // x, y, z
  float move_point[3];  // x, y, z
  float xf_centre[3];  // rotation centre
  float rotate_angle;  // degrees
  float scale_complement;  // 1 minus the scale factor of a transform
  float transform_vector[3];
  float last_centre[2];
  float polar_angle;
  float polar_distance;
  float offset_distance;
  float last_text_coords[3];
  float last_text_delta[2];
  float key_values[3];
  AnswerMark answer_marks[3];  // per area 0-2: mark width in pixels, mark y
  std::int32_t cell_height;
  std::int32_t cell_width;
  std::int32_t menu_x;
  std::int32_t menu_extent;
  std::int32_t menu_list;
  std::int32_t menu_list_mode;
  std::int32_t menu_list_row;
  std::int32_t menu_list_mark;
  std::int32_t last_prompt[16];  // prompt record: count, then 60 characters
  float work_depth;  // depth of the work plane in the work view
  std::int32_t point_refs[4];
  std::int32_t offset_side;  // 0 left of the direction of travel, nonzero right
  std::int32_t chain_mode;
  std::int32_t corner_mode;
  std::int32_t chain_closed;  // 1 closed chain, 2 open
  std::int32_t fillet_mode;
  float evaluation[7];  // curve evaluators: parameter, point x, y, z, derivative x, y, z
  float surf_u;
  float surf_v;
  float surf_point[3];
  float surf_normal[3];
  float surf_tangent_u[3];
  float surf_tangent_v[3];
  std::int32_t array_more;  // 1 when array elements follow the one asked for
  float arc_resolution;
  std::int32_t segment_factor;  // multiplier of curve segment counts (1 normally)
  std::int32_t curve_trim_mode;
  std::int32_t mirror_in_place;  // 1 mirror the entity itself
  std::int32_t retain_mirrored_only;
  std::int32_t readable_text;  // 1 text stays readable
  std::int32_t next_line_infinite;  // 1: the next line created is an infinite line
  std::int32_t next_line_flag;
  std::int32_t force_repeat;  // 2 runs the engines as in repeat mode
  std::int32_t modify_flag;  // 1 while an existing entity is being rewritten
  std::int32_t entry_field;  // field typed last
  std::int32_t text_entry_active;
  std::int32_t pick_words;
  std::int32_t spare_623[26];
  std::int32_t step;  // step of the running command's step machine
  std::int32_t sub_item;  // menu item (sub-mode) chosen for the command
  std::int32_t previous_link;
  std::int32_t sub_step;  // second step word of pattern and drafting commands
  std::int32_t select_step;  // step of the selection command (link 4)
  std::int32_t select_state;  // 1 after picking, 2 after selecting all that pass the masks
  std::int32_t zoom_step;  // step of the zoom and work-depth entry (1-9)
  std::int32_t edit_item;  // chosen item (1-17) of "Item to Modify"
  std::int32_t drafting_kind;  // drafting entity kind; also the design element library's step
  std::int32_t link;  // link number of the running command
  std::int32_t gui_item;  // list position passed by the frame or a dialog result
  std::int32_t next_link;
  std::int32_t next_link2;
  std::int32_t next_link_2;
  std::int32_t menu_group;
  std::int32_t option_word;  // number of the current question or entry-error code
  std::int32_t reserved_665;  // set to 9 when a drawing is read
  std::int32_t saved_option;
  std::int32_t return_link;
  std::int32_t redraw_return_link;  // link to return to when a redraw ends
  std::int32_t view_return_link;  // link restored after an auto max-min or zoom
  std::int32_t fit_return_link;
  std::int32_t resume_link;  // link to which the automatic view fit hands control back
  std::int32_t pass_return;
  std::int32_t pass_link;  // 85 while a one-walk pass runs
  std::int32_t walk_in_progress;  // 85 during the walk
  std::int32_t view_submode;
  std::int32_t view_control_mode;
  std::int32_t drafting_code;
  std::int32_t draw_phase;  // 1 build a library part, 2 only hand it on for display
  std::int32_t section_state;
  float section_length;  // running offset of a section plane along its normal
  std::int32_t list_redraw;  // 1 while the transform command redisplays its list
  std::int32_t pick_mode;
  std::int32_t pick_style;
  std::int32_t pick_echo;
  std::int32_t input_kind;
  std::int32_t skip_selected;  // 1: when adding, skip entities already selected
  std::int32_t pick_exclude;  // entity that picking must not return
  std::int32_t force_select_menu;
  std::int32_t pick_count;
  std::int32_t pick_max;
  std::int32_t pick_id;
  std::int32_t pick_unselected;
  std::int32_t pick_missed;  // 1 before a pick, 0 once it found an entity
  std::int32_t pick_refresh;  // 1 or more while a pass only refreshes pick positions
  std::int32_t region_state;  // window/fence input: 1 idle, 2 first corner, 3 second, 4 fence start, 5 next fence point
  std::int32_t no_erase;
  std::int32_t position_mode;
  std::int32_t position_prompt;
  std::int32_t spare_699[4];
  std::int32_t key_status;  // below 0 an answer, 0 back, above 0 done
  std::int32_t pick_pending;  // word after key_status: nonzero until a candidate is accepted
  std::int32_t reply;  // item number, 1 yes / 2 no, name length, picked id or count
  std::int32_t in_prompt;  // 1 while a prompt or key-in waits
  std::int32_t offer_yes_no;
  std::int32_t id_list_capacity;  // size of the integer construction area (at least 5120)
  std::int32_t real_record_limit;  // size of the real construction area (at least 1024)
  std::int32_t hatch_bound_capacity;  // words of the crosshatch boundary area (2560)
  std::int32_t hatch_bound_block;  // first block of the crosshatch boundary area
  std::int32_t hatch_points_block;
  std::int32_t hatch_stream_block;
  std::int32_t hatch_stream_unit;
  std::int32_t block_words;  // words per work-file block (128)
  std::int32_t work_area_start[4];  // first blocks of the four scratch areas
  std::int32_t input_mask;  // what the next input wait accepts
  std::int32_t input_options;
  std::int32_t wait_flags;
  std::int32_t wait_word;
  std::int32_t implicit_made;
  std::int32_t spare_725[2];
  float units_scale;  // drawing units factor: 1.0 inch, 25.4 metric drawings
  float chord_tolerance;  // 0.001 inch, scaled
  float point_tolerance;  // square of the chord tolerance
  float display_tolerance;
  float small_tolerance;
  float inner_tolerance;  // chord tolerances when arcs become points
  float outer_tolerance;
  float distance_tolerance;
  float distance_tolerance2;  // square of the distance tolerance
  float match_tolerance;
  float match_tolerance2;  // square of the match tolerance
  float pi;
  float deg_to_rad;
  float rad_to_deg;
  float zero_real;  // 0.0
  float mm_per_inch;  // 25.4
  float geom_tolerance;  // arcs of a smaller included angle are not turned into points
  float parallel_tol;  // on the squared length of a cross product of unit vectors
  float angle_tolerance;
  float drawing_tolerance;  // length tolerance of the drawing
  float metric_offset_factor;  // divisor of keyed plot offsets in metric drawings
  float last_plot_scale;
  float plot_offsets[2];  // last x and y plot offsets
  float paper_size[2];  // usable paper x and y
  std::int32_t paper_max;
  std::int32_t output_target;  // 1 screen, 2 device or file
  std::int32_t window_clip_state;  // 1 last output point inside the plot window, 3 outside
  std::int32_t output_cleared_word;  // saved, cleared for an output run and restored
  std::int32_t output_view;  // view id in whose coordinates the entity is stored
  std::int32_t pass_view;  // 1-based view-table entry being drawn
  std::int32_t pass_mode;
  std::int32_t active_view_only;  // 1: the next full redraw draws the active view alone
  std::int32_t entity_clipped;
  std::int32_t single_entity_pass;
  std::int32_t single_entity_draw;
  std::int32_t projection_view;
  std::int32_t marker_style;
  std::int32_t zclip_on;  // depth clipping switch of the view being drawn (1 on)
  float zclip_min;
  float zclip_max;
  std::int32_t clip_ready;
  float screen_box[4];  // pixel box of the view being drawn
  float layout_extents[8];  // view layout words saved around multi-view output
  float pick_point_box[6];  // cursor in view coordinates while picking; else model extents box
  float extents_min[3];

  // Other names of words above; new code uses the storage name.
  static std::int32_t& metric_drawing;  // = CMDSTA.metric_units
  static std::int32_t& units_system;  // = CMDSTA.metric_units
  static std::int32_t& metric_flag;  // = CMDSTA.metric_units
  static std::int32_t& drawing_units;  // = CMDSTA.metric_units
  static std::int32_t& axis_triad;  // = CMDSTA.axes_mode
  static std::int32_t& witness_suppression;  // = CMDSTA.witness_control
  static std::int32_t& witness_line_control;  // = CMDSTA.witness_control
  static std::int32_t& drafting_decimals;  // = CMDSTA.decimal_places
  static std::int32_t& region_boundary;  // = CMDSTA.region_select_boundary
  static std::int32_t& keyboard_layout;  // = CMDSTA.key_layout
  static std::int32_t& current_line_font;  // = CMDSTA.line_font
  static std::int32_t& xhatch_pattern;  // = CMDSTA.hatch_material
  static float& keyed_angle;  // = CMDSTA.hatch_angle
  static float& xhatch_angle;  // = CMDSTA.hatch_angle
  static float& keyed_length;  // = CMDSTA.hatch_distance
  static float& xhatch_distance;  // = CMDSTA.hatch_distance
  static float& in_tol;  // = CMDSTA.hatch_intol
  static float& out_tol;  // = CMDSTA.hatch_outol
  static std::int32_t (&surface_paths)[4];  // = CMDSTA.surface_path_counts
  static std::int32_t& u_paths;  // = CMDSTA.surface_path_counts[0]
  static std::int32_t& v_paths;  // = CMDSTA.surface_path_counts[1]
  static std::int32_t& points_per_u_path;  // = CMDSTA.surface_path_counts[2]
  static std::int32_t& points_per_v_path;  // = CMDSTA.surface_path_counts[3]
  static float& frac_tol_height;  // = CMDSTA.fraction_height
  static float (&text_modals)[3];  // = CMDSTA.char_ratios
  static float& char_delta;  // = CMDSTA.char_ratios[0]
  static float& char_spacing;  // = CMDSTA.char_ratios[0]
  static float& note_char_spacing;  // = CMDSTA.char_ratios[0]
  static float& text_spacing;  // = CMDSTA.char_ratios[0]
  static float& aspect_ratio;  // = CMDSTA.char_ratios[1]
  static float& char_aspect;  // = CMDSTA.char_ratios[1]
  static float& note_width_ratio;  // = CMDSTA.char_ratios[1]
  static float& text_aspect;  // = CMDSTA.char_ratios[1]
  static float& downspace_ratio;  // = CMDSTA.char_ratios[2]
  static float& char_down_space;  // = CMDSTA.char_ratios[2]
  static float& line_spacing;  // = CMDSTA.char_ratios[2]
  static float& note_line_spacing;  // = CMDSTA.char_ratios[2]
  static float& text_line_spacing;  // = CMDSTA.char_ratios[2]
  static float& modal_length_scale;  // = CMDSTA.drafting_scale_factor
  static float& text_height;  // = CMDSTA.char_size
  static float& drawing_scale;  // = CMDSTA.drafting_scale
  static float (&xf_delta)[3];  // = CMDSTA.last_delta
  static float (&xf_base)[3];  // = CMDSTA.base_point
  static float (&xf_move)[3];  // = CMDSTA.move_point
  static float& plot_width;  // = CMDSTA.move_point[1]
  static float& plot_height;  // = CMDSTA.move_point[2]
  static float& xf_angle;  // = CMDSTA.rotate_angle
  static float& xf_one_minus_scale;  // = CMDSTA.scale_complement
  static float& eval_param;  // = CMDSTA.evaluation[0]
  static const std::span<float, 3> eval_point;  // = CMDSTA.evaluation[1] to [3]
  static const std::span<float, 3> eval_deriv;  // = CMDSTA.evaluation[4] to [6]
  static float& eval_u;  // = CMDSTA.surf_u
  static float& surface_u;  // = CMDSTA.surf_u
  static float& eval_v;  // = CMDSTA.surf_v
  static float& surface_v;  // = CMDSTA.surf_v
  static float (&surface_point)[3];  // = CMDSTA.surf_point
  static std::int32_t& library_step;  // = CMDSTA.drafting_kind
  static std::int32_t& key_status2;  // = CMDSTA.pick_pending
  static std::int32_t& held_pick;  // = CMDSTA.pick_pending
  static float& deg_per_rad;  // = CMDSTA.rad_to_deg
  static float& metric_factor;  // = CMDSTA.metric_offset_factor
  static float& plot_scale;  // = CMDSTA.last_plot_scale
  static float& last_plot_offset_x;  // = CMDSTA.plot_offsets[0]
  static float& last_plot_offset_y;  // = CMDSTA.plot_offsets[1]
  static std::int32_t& output_mode;  // = CMDSTA.output_target
  static std::int32_t& output_pass;  // = CMDSTA.output_target
  static std::int32_t& output_pass_mode;  // = CMDSTA.output_target
  static std::int32_t& clip_state;  // = CMDSTA.window_clip_state
  static std::int32_t& output_option;  // = CMDSTA.output_cleared_word
  static std::int32_t& view_depth_clip;  // = CMDSTA.zclip_on
  static float& view_near;  // = CMDSTA.zclip_min
  static float& view_far;  // = CMDSTA.zclip_max
  static float (&layout_words)[8];  // = CMDSTA.layout_extents
};
