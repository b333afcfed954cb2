// Command state: the step machine of the running command, the answers of the
// prompt layer, drawing units and tolerances, text, drafting and output modals.
// Part of the saved-state image: positions are header-area word numbers of the
// drawing file; a member once placed never moves. Reals are single precision.
#pragma once

#include <cstdint>
#include <span>

#include "engine/prompt/prompt_layout_words.h"

struct CmdstaBlock {
  std::int32_t spare_322;  // free (header word 322)
  std::int32_t metric_units;  // 1 metric (millimetre) drawing, 2 inch drawing
  std::int32_t repeat_mode;  // 1 repeat the command after each entity, 2 normal work
  std::int32_t modify_mode;  // 1: an engine's result replaces the data of ADCOM.last_entity
  std::int32_t auto_dimensions;  // dimension input: 1 automatic (measured), 2 the text is keyed in
  std::int32_t geometry_views;  // geometry: 0 all views, 1 view of definition
  std::int32_t spare_328;  // free (header word 328)
  std::int32_t view_of_def_mode;  // 0 "All Views", 1 "View of Def" for new entities
  std::int32_t mode_bits;  // bit value 4: rotations always 2-D; bits 0-1: echo coordinates after a drag
  std::int32_t coord_display;  // bits 0-1 nonzero: show coordinates after each output pass
  std::int32_t coord_echo;  // nonzero: the layout command echoes coordinates after a work-view change
  std::int32_t geometry_display;  // geometry display choice of the frame's menu (0 or 1)
  std::int32_t vector_display;  // vector display choice of the frame's menu (0-2)
  std::int32_t display_type;  // display type code set at start-up (17 drag-image hooks, 18 screen y not flipped)
  std::int32_t
      display_mode;  // screen layout mode (9 menu-mouse selection); with the next three words from the work-file header
  std::int32_t display_words[3];  // the three display words that follow display_mode
  std::int32_t axes_mode;  // low two bits: view axes symbol
  std::int32_t screen_origin_mode;  // 18: screen x is shifted by 292 pixels
  std::int32_t witness_control;  // 1 no suppression, 2 first, 3 second, 4 both suppressed
  std::int32_t spare_343;  // free (header word 343) since dim_input_mode became another name of auto_dimensions
  std::int32_t text_arrow_control;  // 1-4: text in/out, arrows in/out
  std::int32_t spare_345;  // free (header word 345) since arrow_placement became another name of text_arrow_control
  std::int32_t dim_case;  // dimension style case (1-4)
  std::int32_t dim_units;  // dimension units code (1 decimal)
  std::int32_t spare_348;  // free (header word 348) since dim_input_prompt became another name of auto_dimensions
  std::int32_t dim_placement_code;  // 1-4
  std::int32_t dim_text_mode;  // dimension text placement mode (4 keeps the text where it was put)
  std::int32_t dim_decimals;  // 0-6 decimals of dimension values
  std::int32_t spare_352;  // free (header word 352) since decimal_places became another name of dim_decimals
  std::int32_t text_font;  // current font of texts and drafting: font number - 1 (0-based index in the font list)
  char level_mark[4];  // "LEVL" once the drawing carries level names
  std::int32_t spare_355;  // free (header word 355)
  std::int32_t drawing_released;  // 0 in process, 7 released; saved with the drawing
  std::int32_t read_only_drawing;  // 1: the open drawing may not be saved
  std::int32_t
      spare_358;  // free (header word 358) since system_decimal_places became another name of display_precision
  std::int32_t display_precision;  // 0-14 decimals of reals shown and printed (System Decimal Places)
  std::int32_t display_decimals;  // decimals of the cursor readout values
  std::int32_t menu_display;  // 1 on, 0 off, -1 prompt
  std::int32_t region_select_boundary;  // 1 boundary shown during region selection
  std::int32_t partial_select;  // 1: region selection also takes items partly inside the boundary
  std::int32_t key_layout;  // 1 selects the second key layout of the option keys
  std::int32_t text_origin_mode;  // 1 crosshair ... 4 keyed in (stored +4 for the last mode)
  float extents_max[3];  // maximum x, y, z of the drawing's extents (-1e12 before a run)
  // Ids of the drawing's bookkeeping entities (0 none), saved with it so
  // that a reopened drawing finds them (header words 369-370).
  std::int32_t level_names_entity;  // master entity of the level names
  std::int32_t font_list_entity;  // entity listing the user fonts
  std::int32_t in_progress;  // 1 while display and placement routines work
  std::int32_t drafting_switch;  // drafting switch carried by the exchange records (1 after an import)
  std::int32_t redraw_request;  // 0, -1, -2: repaint at the next wait; above 0 counted up
  std::int32_t auto_key_in;  // automatic key-in modal carried by the exchange records
  std::int32_t spare_375;  // free (header word 375) since current_font became another name of line_font
  std::int32_t line_font;  // current line font of new entities (0-63)
  std::int32_t note_format;  // note format word (font and justification) of new notes
  std::int32_t text_font_word;  // font word of the text echoed while it is keyed
  std::int32_t spare_379;  // free (header word 379) since drafting_font became another name of text_font
  std::int32_t font_index;  // font of the text being drawn (0-10 built in, 11 and up table fonts)
  std::int32_t spare_381[2];  // free (header words 381-382) since drafting_flags and drafting_prompt_flags became other
                              // names of modal_bits
  std::int32_t drafting_flag_mode;  // 1 or 2
  std::int32_t drafting_modal_word;  // drafting modal word; a change restarts the running drafting command
  std::int32_t arrow_text_mode;  // arrow and text placement of new drafting, 1-4
  std::int32_t hatch_material;  // 0-based crosshatch material
  float hatch_angle;  // current crosshatch angle, degrees (0.1-179.9)
  float hatch_distance;  // current crosshatch line distance
  float hatch_intol;  // crosshatch boundary inner chord tolerance
  float hatch_outol;  // crosshatch boundary outer chord tolerance
  float analysis_in_tol;  // tessellation tolerances of the analysis boundaries
  float analysis_out_tol;  // outside chord tolerance of the analysis boundaries
  float balloon_radius;  // current balloon radius
  float symbol_origin[2];  // origin x, y of the last keyed symbol
  std::int32_t nc_rapid_mode;  // bit 0: rapid feed
  std::int32_t nc_coolant;  // 1 on, 2 none, 3 flood, 4 mist, 5 tap
  std::int32_t nc_spindle_dir;  // 1 clockwise, 2 counterclockwise
  std::int32_t nc_spindle_speed;  // NC modal: spindle speed
  std::int32_t nc_path_display;  // 1 finish tangent, 2 finish offset, 3 both
  std::int32_t nc_surface_feet;  // NC modal: surface feet per minute
  std::int32_t nc_cycle;  // point-to-point cycle 1-9
  float nc_clearance;  // plane elevations
  float nc_retract;  // NC modal: retract plane elevation
  float nc_tool_radius;  // NC modal: tool radius
  float nc_gage_length;  // NC modal: gage length
  float nc_feeds[3];  // rough, finish, rapid
  float nc_tolerances[4];  // rough in, rough out, finish in, finish out
  std::int32_t surface_path_counts[4];  // U paths, V paths, points per U path, points per V path
  float fit_tolerance;  // start value 0.005
  float path_tolerance;  // tolerance of projected and drafted paths (0.005 at start)
  float draft_depth;  // last draft depth (offered as -1.0 while 0)
  float last_half_angle;  // cone half angle, degrees
  float fit_tol;  // point tolerance of the arc fitter
  float fit_chord_tol;  // chord tolerance of the arc fitter
  float path_tol;  // stepping tolerance of offset chains; nearer points are dropped
  float stroke_buffer[6];  // start x, y, z, end x, y, z of a stroke
  std::int32_t cursor_pixel[2];  // x, y
  std::int32_t screen_kind;  // screen kind code (17 drag-image hooks, 18 screen y not flipped)
  std::int32_t rescale_hold;  // 1 holds the automatic rescale (forced while a macro runs or records)
  std::int32_t rescale_wanted;  // 1 when a display pass drew an entity (partly) outside the graphics window
  std::int32_t view_zoomed;  // 1 while a zoom relative to the screen is in effect
  std::int32_t zoom_mode;  // 1 zoom from the menu or Ctrl-X, 2 zoom hot key
  std::int32_t fit_mode;  // fit mode read by the automatic view fit (2 after an import)
  std::int32_t view_window_offset;  // widening of a layout view's window (the offsets are eight words; one word here)
  std::int32_t type_mask[4];  // pick filter: bit t mod 16 of word t div 16 admits type t
  std::int32_t class_mask[2];  // pick filter by line font: a curve of types 2-5, 8, 11 with bit f + 1 set passes
  std::int32_t modal_bits;  // bit 0: "Ask For Arrow Or Text Alignment?" is asked; bit value 16: picking wants planar
                            // entities parallel to the work view
  std::int32_t filter_mode;  // entity-type dialog mode: 1 clears both filters first, 3 one type or font only
  PromptLayout prompt_layout;  // line, column and cell counters of the prompt areas
  std::int32_t word_474[4];  // set for every drawing opened or made: VIEWST.model_view, 1, 1, 50; meaning not known yet
  float fraction_height;  // height of stacked fraction and tolerance parts / character height
  float dim_gap;  // gap between dimension text and its line (DXF "$DIMGAP")
  std::int32_t spare_480;  // free (header word 480) since text_gap became another name of text_dim_gap
  float text_dim_offset;  // offset of dimension text from its line (0.125 at start)
  float dim_line_offset_h;  // offset of a horizontal dimension line
  float dim_line_offset_v;  // offset of a vertical dimension line
  float dim_line_level_h;  // level of the last horizontal dimension line
  float dim_line_level_v;  // position of the last vertical dimension line
  float last_dim_line_x;  // x of the last vertical dimension line (alignment of the next)
  float last_dim_line_y;  // y of the last horizontal dimension line (alignment of the next)
  float witness_line_offset;  // gap between the measured point and its witness line (0.0625 at start)
  std::int32_t
      spare_489;  // free (header word 489) since witness_line_extension became another name of witness_extension
  float ext_line_offset;  // extension line offset (DXF "$DIMEXO")
  float ext_line_overrun;  // extension line overrun (DXF "$DIMEXE")
  std::int32_t spare_492;  // free (header word 492) since arrow_length became another name of arrow_size
  std::int32_t spare_493[4];  // free (header words 493-496)
  float char_ratios[3];  // text modals: character delta, aspect ratio, downspace ratio
  float drafting_scale_factor;  // "Drafting Scale Factor", above 0: drafting lengths are stored divided by it and
                                // shown and keyed multiplied by it (first of the 14 drafting defaults)
  float char_size;  // current character size
  float text_angle;  // degrees
  std::int32_t spare_503;  // free (header word 503) since drafting_extension became another name of witness_extension
  std::int32_t spare_504;  // free (header word 504) since witness_point_gap became another name of witness_gap
  float drafting_scale;  // shown character sizes are multiplied by it
  std::int32_t spare_506[4];  // free (header words 506-509) since drafting_factor and dim_offset_1 to 3 became other
                              // names of drafting_scale_factor, text_dim_gap, witness_gap and witness_extension
  float arrow_size;  // arrow length of new drafting entities (above 0; arrowheads are a/3 wide)
  float text_dim_gap;  // text-to-dimension distance: gap between a text and its dimension line, frame or leader
  float witness_gap;  // witness-point distance: measured point to the start of a witness line (above 0)
  float witness_extension;  // "Witness-Ex", the third drafting length of the dimension modals: overrun of a witness
                            // line beyond the dimension line, and the reach of a centerline's arms beyond its
                            // circle (drawn, picked, measured and exported)
  std::int32_t spare_514;  // free (header word 514) since size_scale became another name of drafting_scale_factor
  float last_radius;  // last radius keyed (also the chamfer distance)
  float construction_radius;  // radius of the line and arc construction prompts; default of circular arrays
  float last_length;  // last length keyed
  float last_delta[3];  // x, y, z
  float base_point[3];  // x, y, z
  float move_point[3];  // x, y, z
  float xf_centre[3];  // rotation centre
  float rotate_angle;  // degrees
  float scale_complement;  // 1 minus the scale factor of a transform
  float transform_vector[3];  // x, y, z by which the stretch moves its entities
  float last_centre[2];  // x, y of the last centre given by position or key-in
  float polar_angle;  // last polar, tangent or chamfer angle, degrees
  float polar_distance;  // last polar length or parallel distance
  float offset_distance;  // offset distance of the offset-curve command, above 0
  float last_text_coords[3];  // last keyed text origin x, y, z (defaults of the next key-in)
  float last_text_delta[2];  // last keyed delta of the Delta text origin
  float key_values[3];  // three reals gathered by the construction prompts
  AnswerMark answer_marks[3];  // per area 0-2: mark width in pixels, mark y
  std::int32_t cell_height;  // height of a screen text character cell, pixels
  std::int32_t cell_width;  // width of a screen text character cell, pixels
  std::int32_t menu_x;  // x of the menu text column, pixels
  std::int32_t menu_extent;  // x extent of the option columns written so far
  std::int32_t spare_558;  // free (header word 558) since menu_list became another name of menu_list_mode
  std::int32_t menu_list_mode;  // 1 while option lists are listed in the menu area; switched by 'M' during a wait, 0
                                // while a key string plays
  std::int32_t menu_list_row;  // row of the menu area where a listing stopped
  std::int32_t menu_list_mark;  // mark of that listing (-1 none)
  std::int32_t last_prompt[16];  // prompt record: count, then 60 characters
  float work_depth;  // depth of the work plane in the work view
  std::int32_t point_refs[4];  // four integers gathered by the construction prompts (ids, an axis, a side)
  std::int32_t offset_side;  // 0 left of the direction of travel, nonzero right
  std::int32_t chain_mode;  // 1 the offset chain is closed; larger values make fewer joints
  std::int32_t corner_mode;  // corner treatment of offset chains
  std::int32_t chain_closed;  // 1 closed chain, 2 open
  std::int32_t fillet_mode;  // fillet and chamfer generation mode (menu answer - 1)
  float evaluation[7];  // curve evaluators: parameter, point x, y, z, derivative x, y, z
  float surf_u;  // surface evaluation parameter u
  float surf_v;  // surface evaluation parameter v
  float surf_point[3];  // surface point at (u, v), model coordinates
  float surf_normal[3];  // unit surface normal at (u, v)
  float surf_tangent_u[3];  // tangent vector in u
  float surf_tangent_v[3];  // tangent vector in v
  std::int32_t array_more;  // 1 when array elements follow the one asked for
  float arc_resolution;  // an arc of a radians is divided into trunc(a x arc_resolution / 10) pieces (at least 2)
  std::int32_t segment_factor;  // multiplier of curve segment counts (1 normally)
  std::int32_t curve_trim_mode;  // 0: trimming chooses the marker points by the side test; nonzero keeps the caller's
  std::int32_t mirror_in_place;  // 1 mirror the entity itself
  std::int32_t retain_mirrored_only;  // 1: the mirror image replaces the entity, 0 a mirrored copy is stored
  std::int32_t readable_text;  // 1 text stays readable
  std::int32_t spare_616;  // free (header word 616) since next_line_infinite became another name of next_line_flag
  std::int32_t
      next_line_flag;  // 1: the next line created gets the infinite-line flag (header word 2 bit 23); eu11 clears it
  std::int32_t force_repeat;  // 2 runs the engines as in repeat mode
  std::int32_t spare_619;  // free (header word 619)
  std::int32_t entry_field;  // field typed last
  std::int32_t text_entry_active;  // 1 while text is being entered (refuses the repaint keys)
  std::int32_t pick_words;  // pick words of a construction prompt; cleared when a command is interrupted
  float word_623[25];  // construction reals of a new drawing (0.05, 0.005, ... 100.0); meaning not known yet
  std::int32_t spare_648;  // free (header word 648)
  std::int32_t step;  // step of the running command's step machine
  std::int32_t sub_item;  // menu item (sub-mode) chosen for the command
  std::int32_t previous_link;  // link a worker returns to (2 the operations menu)
  std::int32_t sub_step;  // second step word of pattern and drafting commands
  std::int32_t select_step;  // step of the selection command (link 4)
  std::int32_t select_state;  // the mirror command's text mode while it mirrors (nonzero keeps notes readable)
  std::int32_t zoom_step;  // step of the zoom and work-depth entry (1-9)
  std::int32_t edit_item;  // chosen item (1-17) of "Item to Modify"
  std::int32_t drafting_kind;  // drafting entity kind; also the design element library's step
  std::int32_t link;  // link number of the running command
  std::int32_t gui_item;  // list position passed by the frame or a dialog result
  std::int32_t next_link;  // continuation link handed to a command (2 before every dispatch)
  std::int32_t next_link2;  // second continuation link of the construction menus (62 for chamfers)
  std::int32_t spare_next_link_2;  // spare (was a second name of next_link2)
  std::int32_t menu_group;  // menu group of the running command
  std::int32_t option_word;  // number of the current question or entry-error code
  std::int32_t reserved_665;  // 9 in every drawing: a reading sets it, a new drawing starts with it
  std::int32_t saved_option;  // option word kept by the selection command and the pick link (116 several, 117 one)
  std::int32_t return_link;  // link saved by eg08 before the display pass of a new entity; the passes return to it
  std::int32_t redraw_return_link;  // link to return to when a redraw ends
  std::int32_t view_return_link;  // link restored after an auto max-min or zoom
  std::int32_t fit_return_link;  // link to which the fit of the views transfers when done
  std::int32_t resume_link;  // link to which the automatic view fit hands control back
  std::int32_t pass_return;  // 1: the display pass started by eg08 returns to the calling link
  std::int32_t pass_link;  // 85 while a one-walk pass runs
  std::int32_t walk_in_progress;  // 85 during the walk
  std::int32_t spare_675;  // free (header word 675) since view_submode became another name of view_control_mode
  std::int32_t view_control_mode;  // choice of the zoom, depth and view control menu; link 10's sub-mode: 2 "Indicate
                                   // Work Area", 3 the views file
  std::int32_t drafting_code;  // code of the drafting entity being prompted (31, 33, 36, ...)
  std::int32_t draw_phase;  // 1 build a library part, 2 only hand it on for display
  std::int32_t section_state;  // link 129's state: 1 the confined intersection engine, 2 and 3 its other callers (3
                               // ends at the operations menu)
  float section_length;  // running offset of a section plane along its normal
  std::int32_t list_redraw;  // 1 while the transform command redisplays its list
  std::int32_t pick_mode;  // 1 before the first pick of a command that collects several entities
  std::int32_t pick_style;  // 1 while a construction prompt picks
  std::int32_t pick_echo;  // echo of a construction pick (0 none)
  std::int32_t input_kind;  // 0 no readout, 1 pick or position, 2 rubber-band position
  std::int32_t skip_selected;  // 1: when adding, skip entities already selected
  std::int32_t pick_exclude;  // entity that picking must not return
  std::int32_t force_select_menu;  // nonzero: ig10 always goes through the selection menu (link 4)
  std::int32_t pick_count;  // entities picked in this pick sequence
  std::int32_t pick_max;  // most entities to pick
  std::int32_t pick_id;  // entity just picked
  std::int32_t pick_unselected;  // entity last taken back
  std::int32_t pick_missed;  // 1 before a pick, 0 once it found an entity
  std::int32_t pick_refresh;  // 1 or more while a pass only refreshes pick positions
  std::int32_t region_state;  // window/fence input: 1 idle, 2 first corner, 3 second, 4 fence start, 5 next fence point
  std::int32_t no_erase;  // 1: a screen pass does not erase the window first
  std::int32_t position_mode;  // 1: a position wait also ends on 'c', 'C' or Ctrl-]
  std::int32_t position_prompt;  // 1 before a construction prompt is entered
  std::int32_t word_699[3];  // set for every drawing opened or made: 1, 2, 200; meaning not known yet
  std::int32_t spare_702;  // free (header word 702)
  std::int32_t key_status;  // below 0 an answer, 0 back, above 0 done
  std::int32_t pick_pending;  // word after key_status: nonzero until a candidate is accepted
  std::int32_t reply;  // item number, 1 yes / 2 no, name length, picked id or count
  std::int32_t in_prompt;  // 1 while a prompt or key-in waits
  std::int32_t offer_yes_no;  // 1 normally; 0 while a save failure is shown without yes/no options
  std::int32_t id_list_capacity;  // size of the integer construction area (at least 5120)
  std::int32_t real_record_limit;  // size of the real construction area (at least 1024)
  std::int32_t hatch_bound_capacity;  // words of the crosshatch boundary area (2560)
  std::int32_t hatch_bound_block;  // first block of the crosshatch boundary area
  std::int32_t hatch_points_block;  // first work-file block of the crosshatch point area
  std::int32_t hatch_stream_block;  // first block of the crosshatch boundary stream
  std::int32_t hatch_stream_unit;  // stream selector of the crosshatch boundary stream
  std::int32_t block_words;  // words per work-file block (128)
  std::int32_t work_area_start[4];  // first blocks of the four scratch areas
  std::int32_t input_mask;  // what the next input wait accepts: 1 yes/no, 2 characters, 4 a position, 0x80 'M' returns,
                            // 0x100 hot keys off; cleared when it returns
  std::int32_t input_options;  // option bits of the next input wait (bit value 16 cleared on abandon)
  std::int32_t spare_722;  // free (header word 722) since wait_flags became another name of input_mask
  std::int32_t wait_word;  // word the caller gives the input wait; cleared when it returns
  std::int32_t implicit_made;  // 1 when link 48 created a point, 0 when it ended without one
  std::int32_t spare_725[2];  // free (header words 725-726)
  float units_scale;  // drawing units factor: 1.0 inch, 25.4 metric drawings
  float chord_tolerance;  // 0.001 inch, scaled
  float point_tolerance;  // square of the chord tolerance
  float display_tolerance;  // display tolerance (0.005 at start)
  float small_tolerance;  // small tolerance of geometry routines (0.0001 at start)
  float inner_tolerance;  // chord tolerances when arcs become points
  float outer_tolerance;  // outer chord tolerance when arcs become points
  float distance_tolerance;  // distance tolerance (0.005 at start)
  float distance_tolerance2;  // square of the distance tolerance
  float match_tolerance;  // match tolerance of comparisons and boundary joins (0.05 at start)
  float match_tolerance2;  // square of the match tolerance
  float pi;  // 3.1415927
  float deg_to_rad;  // pi / 180
  float rad_to_deg;  // degrees per radian, 57.29578
  float zero_real;  // 0.0
  float mm_per_inch;  // 25.4
  float geom_tolerance;  // arcs of a smaller included angle are not turned into points
  float parallel_tol;  // on the squared length of a cross product of unit vectors
  float angle_tolerance;  // tolerance of angle comparisons, radians
  float drawing_tolerance;  // length tolerance of the drawing
  float metric_offset_factor;  // divisor of keyed plot offsets in metric drawings
  float last_plot_scale;  // plot scale of the last plot: paper size over window size
  float plot_offsets[2];  // last x and y plot offsets
  float paper_size[2];  // usable paper x and y
  std::int32_t paper_max;  // largest paper extent of the output device
  std::int32_t output_target;  // 1 screen, 2 device or file
  std::int32_t window_clip_state;  // 1 last output point inside the plot window, 3 outside
  std::int32_t output_cleared_word;  // saved, cleared for an output run and restored
  std::int32_t output_view;  // view id in whose coordinates the entity is stored
  std::int32_t pass_view;  // 1-based view-table entry being drawn
  std::int32_t pass_mode;  // 2 when the repaint follows a view layout change
  std::int32_t active_view_only;  // 1: the next full redraw draws the active view alone
  std::int32_t spare_761;  // free (header word 761) since entity_clipped became another name of rescale_wanted
  std::int32_t single_entity_pass;  // 1: the display pass draws only the given entity or entities
  std::int32_t single_entity_draw;  // 1 while one entity is drawn highlighted
  std::int32_t projection_view;  // view whose coordinates VIEWST.entity_projection maps
  std::int32_t marker_style;  // marker style of the entity being drawn (2 point members of groups)
  std::int32_t zclip_on;  // depth clipping switch of the view being drawn (1 on)
  float zclip_min;  // near depth limit of the view being drawn
  float zclip_max;  // far depth limit of the view being drawn ("Zt-Max")
  std::int32_t clip_ready;  // 0 until the depth clipping of the current entity is set up
  float screen_box[4];  // pixel box of the view being drawn
  float layout_extents[8];  // view layout words saved around multi-view output
  float pick_point_box[6];  // cursor in view coordinates while picking; else model extents box
  float extents_min[3];  // minimum x, y, z of the drawing's extents (1e12 before a run)

  // Other names of words above; new code uses the storage name.
  static std::int32_t& menu_list;  // = CMDSTA.menu_list_mode
  static std::int32_t& wait_flags;  // = CMDSTA.input_mask
  static std::int32_t& metric_drawing;  // = CMDSTA.metric_units
  static std::int32_t& units_system;  // = CMDSTA.metric_units
  static std::int32_t& metric_flag;  // = CMDSTA.metric_units
  static std::int32_t& drawing_units;  // = CMDSTA.metric_units
  static std::int32_t& axis_triad;  // = CMDSTA.axes_mode
  static std::int32_t& witness_suppression;  // = CMDSTA.witness_control
  static std::int32_t& witness_line_control;  // = CMDSTA.witness_control
  static std::int32_t& drafting_decimals;  // = CMDSTA.decimal_places
  static std::int32_t& system_decimal_places;  // = CMDSTA.display_precision
  static std::int32_t& region_boundary;  // = CMDSTA.region_select_boundary
  static std::int32_t& keyboard_layout;  // = CMDSTA.key_layout
  static std::int32_t& current_line_font;  // = CMDSTA.line_font
  static std::int32_t& current_font;  // = CMDSTA.line_font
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
  static float& drafting_factor;  // = CMDSTA.drafting_scale_factor
  static float& size_scale;  // = CMDSTA.drafting_scale_factor
  static std::int32_t& dim_input_mode;  // = CMDSTA.auto_dimensions
  static std::int32_t& dim_input_prompt;  // = CMDSTA.auto_dimensions
  static std::int32_t& arrow_placement;  // = CMDSTA.text_arrow_control
  static std::int32_t& decimal_places;  // = CMDSTA.dim_decimals
  static std::int32_t& drafting_font;  // = CMDSTA.text_font
  static std::int32_t& drafting_flags;  // = CMDSTA.modal_bits
  static std::int32_t& drafting_prompt_flags;  // = CMDSTA.modal_bits
  static float& text_gap;  // = CMDSTA.text_dim_gap
  static float& dim_offset_1;  // = CMDSTA.text_dim_gap
  static float& dim_offset_2;  // = CMDSTA.witness_gap
  static float& witness_point_gap;  // = CMDSTA.witness_gap
  static float& dim_offset_3;  // = CMDSTA.witness_extension
  static float& drafting_extension;  // = CMDSTA.witness_extension
  static std::int32_t& entity_clipped;  // = CMDSTA.rescale_wanted
  static float& witness_line_extension;  // = CMDSTA.witness_extension (the add-on's .zov header word)
  static float& arrow_length;  // = CMDSTA.arrow_size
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
  static std::int32_t& next_line_infinite;  // = CMDSTA.next_line_flag
  static std::int32_t& modify_flag;  // = CMDSTA.modify_mode
  static std::int32_t& held_pick;  // = CMDSTA.pick_pending
  static std::int32_t& next_link_2;  // = CMDSTA.next_link2
  static float& deg_per_rad;  // = CMDSTA.rad_to_deg
  static float& metric_factor;  // = CMDSTA.metric_offset_factor
  static float& plot_scale;  // = CMDSTA.last_plot_scale
  static float& last_plot_offset_x;  // = CMDSTA.plot_offsets[0]
  static float& last_plot_offset_y;  // = CMDSTA.plot_offsets[1]
  static std::int32_t& output_mode;  // = CMDSTA.output_target
  static std::int32_t& output_pass;  // = CMDSTA.output_target
  static std::int32_t& view_submode;  // = CMDSTA.view_control_mode
  static std::int32_t& output_pass_mode;  // = CMDSTA.output_target
  static std::int32_t& clip_state;  // = CMDSTA.window_clip_state
  static std::int32_t& output_option;  // = CMDSTA.output_cleared_word
  static std::int32_t& view_depth_clip;  // = CMDSTA.zclip_on
  static float& view_near;  // = CMDSTA.zclip_min
  static float& view_far;  // = CMDSTA.zclip_max
  static float (&layout_words)[8];  // = CMDSTA.layout_extents
};
