// Control words. The extension library reaches this block through GetICNTL and
// addresses it by word number (1-based), so every numbered word is pinned; a
// word once placed never moves.
#pragma once

#include <cstddef>
#include <cstdint>

struct IcntlBlock {
  std::int32_t separate_files;  // 1: every drawing is a drawing file of its own (always 1)
  std::int32_t abort_request;  // 1 asks a long operation to stop; the operation resets it
  std::int32_t user_break;  // set from outside the input reader (abort key)
  std::int32_t spare_4;  // free (word 4) since busy_flag became another name of help_context
  std::int32_t drawing_read_only;  // 1 when the open drawing was opened read-only
  std::int32_t long_drawing_names;  // nonzero: new drawing names go through the unique short-name maker
  std::int32_t open_count;  // drawings opened in this session
  std::int32_t block_unit;  // nonzero: block transfers address this stream (17 for patterns), 0 the work file
  std::int32_t stream_mode;  // nonzero: word streams go to the drawing stream
  std::int32_t backup_management;  // 1: old drawings are kept in "vudo.bak"
  std::int32_t output_overwrite;  // existing output file: 0 ask, 1 always overwrite, 2 never
  std::int32_t menu_text_mode;  // 1 menus merge with the graphics
  std::int32_t menus_in_colour;  // 1 colour menus, 0 black and white
  std::int32_t menu_colour;  // nonzero: the menus are drawn in colour (readout colour index menu_colour + 1)
  std::int32_t menu_set;  // 1 geometry, 2 shading, 3 drafting, 4 library, 5 dynamic, 6 properties
  std::int32_t menu_area_cleared;  // cleared by the input reader at every entry
  std::int32_t spare_17;  // free (word 17)
  std::int32_t
      startup_answer_18;  // start-up answer slot 3 of the preferences (the drawing-management front end reads it)
  char private_patterns[12];  // private patterns folder name, blank padded
  std::int32_t plot_area_fills;  // 0 fill commands, 1 stroked
  std::int32_t hatch_output_order;  // solid crosshatching: 1 by pen, 2 at the start, 3 at the end
  std::int32_t offset_solid_hatch;  // 1: solid crosshatch boundaries are offset on output
  std::int32_t remove_duplicate_lines;  // 1: the output pipeline drops duplicate lines
  std::int32_t pen_line_widths;  // 0 screen weights, 1 pen widths
  std::int32_t plot_scratch_file;  // 1: pen-plotter output goes through a temporary scratch file first
  std::int32_t print_request;  // 1 print preview, 2 print
  std::int32_t fill_in_progress;  // 1 while a device-filled polygon or arrowhead is being sent
  std::int32_t single_draw;  // 1: a dashed screen line style is left in place between strokes
  std::int32_t chord_weighted_arcs;  // 1: weighted arcs go out as chords (set by nothing yet)
  std::int32_t dash_position;  // stroke-position code before the first dash of a line font (0 as 1)
  std::int32_t
      stroke_position;  // which ends of the next stroke are real line ends: 0 both, 1 start, 2 finish, 3 neither
  std::int32_t output_current_view;  // current view when the entity output began
  std::int32_t output_entity_view;  // view id given to the entity output (0 none)
  std::int32_t text_inside_window;  // 1 text wholly inside the screen window
  std::int32_t drawing_id_mode;  // 1: drawings are found by the name recorded in their header
  std::int32_t display_depth;  // colour depth of the display in bits per pixel
  std::int32_t text_state;  // text style request of the next drawn text (-1 tolerance frame, 0 plain)
  std::int32_t echo_on;  // 1 while a key-in draws its text as an echo on the drawing
  std::int32_t echo_line;  // line number of the text echo (lines keyed so far)
  float echo_angle;  // angle of the typed text echoed in place, degrees
  std::int32_t echo_justification;  // justification of the text echo (0 on displays of depth 1)
  std::int32_t keyin_active;  // 1 around a prompted key-in with echo (also set by the forms)
  std::int32_t keyin_open;  // 1 while a key-in is in progress
  std::int32_t text_entry;  // 1 while a form value or text is typed
  std::int32_t text_in_drawing;  // above 0: typed note, label and balloon text is echoed in place
  std::int32_t capture_mode;  // 1 while a form captures field values under names ("!" key)
  std::int32_t key_log_mode;  // 0 none, 1 recording, 2 fast playback, 3 playback at the recorded pace
  std::int32_t select_mode;  // 1 picks add to the selection, 0 take out
  std::int32_t select_on;  // 1 while entities are being selected
  std::int32_t
      selection_mode;  // nonzero: the readout shows "Unselect"; 1 once an entity filter was chosen in this selection
  std::int32_t selection_pending;  // 1 once an entity was added; cleared by the full clear
  std::int32_t pending_highlight;  // 1: the next clearing of the selection walks all entities
  std::int32_t range_pick;  // nonzero while a command picks within the crosshair range
  std::int32_t crosshair_limit;  // 1: range picks ignore entities beyond the crosshair range
  std::int32_t crosshair_mode;  // 0 full-screen crosshairs, 1 small crosshairs
  std::int32_t crosshair_size;  // small crosshair half-length in pixels (5-50)
  std::int32_t pick_preview;  // 0 off, 1 highlight, 2 tangent arrow, 3 normal arrows
  std::int32_t property_pick_only;  // 1: picking accepts only entities with properties
  std::int32_t batch_state;  // 2 while a run of entities is created, 3 after eg08
  std::int32_t redraw_aborted;  // 1 when the last display walk was aborted by the user
  std::int32_t stop_repaint;  // a stop request from the input reader ends the shading walk
  std::int32_t walk_done;  // 1 once a display walk reached its end
  std::int32_t single_view_pass;  // 1 while an automatic fit treats a layout as one view
  std::int32_t layout_override;  // 1: the full pass draws the layout's views as ordinary view slots
  std::int32_t drag_echo;  // nonzero: the input layer redraws the dragged echo (cleared while a zoom runs)
  std::int32_t views_refitted;  // 1 after the view extents were computed again; the surface normal command resets it
  std::int32_t prompt_area_erased;  // 0 after every input event; 1 once eg08 erased the prompt area
  std::int32_t keep_hint;  // 1 after the grid display showed a hint in area 3; the next clear of area 2 keeps it
  std::int32_t modal_from_wait;  // 1 when a modal command was started from an input wait (it returns to the wait)
  std::int32_t no_menu_save;  // 0: in display mode 7 the menu strip under a text line is saved and put back
  std::int32_t frame_style;  // 1: menu boxes get a drawn frame box, else four edge segments
  std::int32_t abandon_words[6];  // cleared when a command is abandoned
  std::int32_t entry_flag;  // 1 after a command was abandoned
  std::int32_t group_word;  // cleared when a command is abandoned
  std::int32_t redraw_word;  // cleared when a command is abandoned or a repaint is asked for
  std::int32_t attribute_keys;  // 1 while the attribute editor's keystroke words are in place
  std::int32_t chooser_mode;  // 1: the automatic save asks for a name with the save-as chooser
  std::int32_t display_type;  // display type copied by the window layer (below 4: monochrome)
  std::int32_t spare_86;  // free (word 86)
  std::int32_t system_colours;  // System Modals "System Operation Colors" switch: 1 on
  std::int32_t palette_mode;  // above 1 when the display palette can be set
  std::int32_t colour_list_plain;  // 1: colour lists keep "White" for colour 0
  std::int32_t level_names_changed;  // 2 once a level name was given, changed or removed
  std::int32_t dim_option;  // nonzero: the vertical dimension placement receives bit 9 of the dimension's flags
  std::int32_t dim_trim_zeros;  // 1: trailing zeros of dimension values are trimmed
  std::int32_t leader_to_arc_center;  // 1: label leader arrow points to the arc centre
  std::int32_t iges_colour_override;  // colour of every IGES entity stored, -1 none
  std::int32_t iges_level_override;  // level of every IGES entity stored, -1 none
  std::int32_t iges_duplicate_check_off;  // 1: IGES lines and arcs are not checked for duplicates
  std::int32_t iges_update_mode;  // update mode chosen for a Pro/Engineer IGES import
  std::int32_t iges_update_choice;  // choice of the update menu of an IGES import, from 0
  std::int32_t
      pattern_library;  // pattern library: 1 mechanical ... 7 general, 8 private, 9 a public folder named by the user
  std::int32_t pattern_library_kind;  // 1-7 public, 8 private, 9 user folder
  std::int32_t pattern_lock;  // nonzero stops the pattern writer (another user holds the pattern file)
  std::int32_t unique_drawing_names;  // nonzero: drawing titles use unique short names
  std::int32_t sheet_request;  // 1: system modals run as a property sheet
  std::int32_t window_request;  // one-shot request word set by the window layer
  std::int32_t undo_step;  // re-entry point of the undo replay; 1 between commands
  std::int32_t redo_step;  // re-entry point of the redo replay; 1 between commands
  std::int32_t spare_107;  // free (word 107)
  std::int32_t startup_prompts;  // 1: the start-up asks its questions on the console
  std::int32_t spare_109;  // free (word 109)
  std::int32_t file_name_style;  // 0 long, 1 medium, 2 short 8.3 file names
  std::int32_t spare_111[5];  // free (words 111-115)
  std::int32_t host_little_endian;  // 1 when the host stores words little-endian
  std::int32_t spare_117[3];  // free (words 117-119)
  std::int32_t dialog_mode;  // 1: prompts, menus and questions go to dialogs
  std::int32_t spare_121;  // free (word 121)
  std::int32_t help_context;  // help context of the running command and step
  std::int32_t spare_123[7];  // free (words 123-129)
  std::int32_t windows_host;  // 1: the host is Windows (set once at start-up)
  std::int32_t spare_131;  // free (word 131)
  std::int32_t video_kind;  // 0 when the "Video" setting is "S3", nonzero otherwise
  std::int32_t spare_133[2];  // free (words 133-134)
  std::int32_t no_display;  // 1 after -nodisplay
  std::int32_t start_iconic;  // 1 after -icon: the main frame starts minimised
  std::int32_t spare_137;  // free (word 137)
  std::int32_t file_choosers;  // 1 after -w: file names come from file choosers
  std::int32_t spare_139[22];  // free (words 139-160)

  // Other names of words above; new code uses the storage name.
  static std::int32_t& file_storage;  // = ICNTL.separate_files
  static std::int32_t& busy_flag;  // = ICNTL.help_context
  static std::int32_t& ask_start_questions;  // = ICNTL.startup_prompts
  static std::int32_t& windows_platform;  // = ICNTL.windows_host
  static std::int32_t& video_not_s3;  // = ICNTL.video_kind
  static std::int32_t& line_shortcut;  // = ICNTL.video_kind
  static std::int32_t& start_minimized;  // = ICNTL.start_iconic
  static std::int32_t& file_chooser;  // = ICNTL.file_choosers
  static std::int32_t& use_file_chooser;  // = ICNTL.file_choosers
  static std::int32_t& chooser_first;  // = ICNTL.file_choosers
  static std::int32_t& file_dialogs;  // = ICNTL.file_choosers
  static std::int32_t& use_file_dialogs;  // = ICNTL.file_choosers
  static std::int32_t& interrupt_request;  // = ICNTL.abort_request
  static std::int32_t& backup_mode;  // = ICNTL.backup_management
  static std::int32_t& overwrite_mode;  // = ICNTL.output_overwrite
  static std::int32_t& overwrite_policy;  // = ICNTL.output_overwrite
  static std::int32_t& stroke_area_fills;  // = ICNTL.plot_area_fills
  static std::int32_t& stroke_fills;  // = ICNTL.plot_area_fills
  static std::int32_t& plot_fill_order;  // = ICNTL.hatch_output_order
  static std::int32_t& fill_pass_order;  // = ICNTL.hatch_output_order
  static std::int32_t& offset_solid_boundaries;  // = ICNTL.offset_solid_hatch
  static std::int32_t& width_source;  // = ICNTL.pen_line_widths
  static std::int32_t& output_scratch;  // = ICNTL.plot_scratch_file
  static std::int32_t& print_mode;  // = ICNTL.print_request
  static std::int32_t& small_crosshair;  // = ICNTL.crosshair_mode
  static std::int32_t& crosshair_range;  // = ICNTL.crosshair_size
  static std::int32_t& property_pick_filter;  // = ICNTL.property_pick_only
  static std::int32_t& pick_with_properties;  // = ICNTL.property_pick_only
  static std::int32_t& batch_create_state;  // = ICNTL.batch_state
  static std::int32_t& batch_refresh_state;  // = ICNTL.batch_state
  static std::int32_t& repaint_aborted;  // = ICNTL.redraw_aborted
  static std::int32_t& keep_white_name;  // = ICNTL.colour_list_plain
  static std::int32_t& trim_value_zeros;  // = ICNTL.dim_trim_zeros
  static std::int32_t& leader_to_arc_centre;  // = ICNTL.leader_to_arc_center
  static std::int32_t& label_arc_center;  // = ICNTL.leader_to_arc_center
  static std::int32_t& display_colours;  // = ICNTL.display_depth (the colour class: 1 monochrome, 4 and above colour)
};

extern IcntlBlock ICNTL;

inline std::int32_t& IcntlBlock::file_storage = ICNTL.separate_files;
inline std::int32_t& IcntlBlock::busy_flag = ICNTL.help_context;
inline std::int32_t& IcntlBlock::ask_start_questions = ICNTL.startup_prompts;
inline std::int32_t& IcntlBlock::windows_platform = ICNTL.windows_host;
inline std::int32_t& IcntlBlock::video_not_s3 = ICNTL.video_kind;
inline std::int32_t& IcntlBlock::line_shortcut = ICNTL.video_kind;
inline std::int32_t& IcntlBlock::start_minimized = ICNTL.start_iconic;
inline std::int32_t& IcntlBlock::file_chooser = ICNTL.file_choosers;
inline std::int32_t& IcntlBlock::use_file_chooser = ICNTL.file_choosers;
inline std::int32_t& IcntlBlock::chooser_first = ICNTL.file_choosers;
inline std::int32_t& IcntlBlock::file_dialogs = ICNTL.file_choosers;
inline std::int32_t& IcntlBlock::use_file_dialogs = ICNTL.file_choosers;
inline std::int32_t& IcntlBlock::interrupt_request = ICNTL.abort_request;
inline std::int32_t& IcntlBlock::backup_mode = ICNTL.backup_management;
inline std::int32_t& IcntlBlock::overwrite_mode = ICNTL.output_overwrite;
inline std::int32_t& IcntlBlock::overwrite_policy = ICNTL.output_overwrite;
inline std::int32_t& IcntlBlock::stroke_area_fills = ICNTL.plot_area_fills;
inline std::int32_t& IcntlBlock::stroke_fills = ICNTL.plot_area_fills;
inline std::int32_t& IcntlBlock::plot_fill_order = ICNTL.hatch_output_order;
inline std::int32_t& IcntlBlock::fill_pass_order = ICNTL.hatch_output_order;
inline std::int32_t& IcntlBlock::offset_solid_boundaries = ICNTL.offset_solid_hatch;
inline std::int32_t& IcntlBlock::width_source = ICNTL.pen_line_widths;
inline std::int32_t& IcntlBlock::output_scratch = ICNTL.plot_scratch_file;
inline std::int32_t& IcntlBlock::print_mode = ICNTL.print_request;
inline std::int32_t& IcntlBlock::small_crosshair = ICNTL.crosshair_mode;
inline std::int32_t& IcntlBlock::crosshair_range = ICNTL.crosshair_size;
inline std::int32_t& IcntlBlock::property_pick_filter = ICNTL.property_pick_only;
inline std::int32_t& IcntlBlock::pick_with_properties = ICNTL.property_pick_only;
inline std::int32_t& IcntlBlock::batch_create_state = ICNTL.batch_state;
inline std::int32_t& IcntlBlock::batch_refresh_state = ICNTL.batch_state;
inline std::int32_t& IcntlBlock::repaint_aborted = ICNTL.redraw_aborted;
inline std::int32_t& IcntlBlock::keep_white_name = ICNTL.colour_list_plain;
inline std::int32_t& IcntlBlock::trim_value_zeros = ICNTL.dim_trim_zeros;
inline std::int32_t& IcntlBlock::leader_to_arc_centre = ICNTL.leader_to_arc_center;
inline std::int32_t& IcntlBlock::label_arc_center = ICNTL.leader_to_arc_center;
inline std::int32_t& IcntlBlock::display_colours = ICNTL.display_depth;

static_assert(sizeof(IcntlBlock) == 160 * 4);
static_assert(offsetof(IcntlBlock, separate_files) == (1 - 1) * 4);
static_assert(offsetof(IcntlBlock, startup_answer_18) == (18 - 1) * 4);
static_assert(offsetof(IcntlBlock, drawing_id_mode) == (37 - 1) * 4);
static_assert(offsetof(IcntlBlock, display_depth) == (38 - 1) * 4);
static_assert(offsetof(IcntlBlock, startup_prompts) == (108 - 1) * 4);
static_assert(offsetof(IcntlBlock, file_name_style) == (110 - 1) * 4);
static_assert(offsetof(IcntlBlock, host_little_endian) == (116 - 1) * 4);
static_assert(offsetof(IcntlBlock, dialog_mode) == (120 - 1) * 4);
static_assert(offsetof(IcntlBlock, help_context) == (122 - 1) * 4);
static_assert(offsetof(IcntlBlock, windows_host) == (130 - 1) * 4);
static_assert(offsetof(IcntlBlock, video_kind) == (132 - 1) * 4);
static_assert(offsetof(IcntlBlock, no_display) == (135 - 1) * 4);
static_assert(offsetof(IcntlBlock, start_iconic) == (136 - 1) * 4);
static_assert(offsetof(IcntlBlock, file_choosers) == (138 - 1) * 4);
