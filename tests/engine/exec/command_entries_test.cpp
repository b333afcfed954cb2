// The command entries of the link table: each link's entry sets its link
// word, calls its worker and names the next link; the words the table names,
// the menu choices that forward to other commands, and the position input's
// save and restore of the command state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_steps.h"
#include "engine/exec/link_table.h"
#include "engine/modals/block_attmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "output/output_links.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/prompt/console_typing.h"

namespace {

// Words every case starts from: each return word holds a link of its own,
// so the test sees which one an entry followed.
constexpr std::int32_t RUNNING = 205;  // CMDSTA.link of the command that was running
// The largest link in the case table is 199, so the values 201 to 206 cannot be mistaken for a
// link that an entry names outright. A run that reaches 201 can have got there only through
// CMDSTA.previous_link.
constexpr std::int32_t PREVIOUS = 201;  // CMDSTA.previous_link
constexpr std::int32_t RETURN = 202;  // ADCOM.return_link
constexpr std::int32_t VIEW_RETURN = 203;  // CMDSTA.view_return_link
constexpr std::int32_t REDRAW_RETURN = 204;
// No case expects 206. It is put into CMDSTA.next_link so that an entry that followed this word
// unasked would show up as a wrong link reached.
constexpr std::int32_t NEXT_LINK = 206;  // CMDSTA.next_link
// Not a link number: the same -1 that LinkRun.reached holds when a run ends without going on to
// another link. Rows with it are checked through ended_with as well.
constexpr std::int32_t RETURNS = -1;  // the entry returned: the run ends with its link

// One row is one run of one link. A link has several rows where its entry picks the worker by
// sub_item, kind or mode, or where other words change its way out. The first four fields and extra
// are input; link_word, workers and next are what the run must give.
struct Case {
  std::int32_t link;
  std::int32_t sub_item;
  std::int32_t kind;  // CMDSTA.drafting_kind
  std::int32_t mode;  // CONWRK.mode_word
  // Expected link word after the run. RUNNING means the command that was running is still the
  // remembered one. It need not be the row's own number: link 78 leaves 77, link 90 leaves 6, and
  // link 96 with item 2 leaves 95.
  std::int32_t link_word;
  // Names of the recorded workers in the order of their calls. The whole vector is compared, so an
  // additional call or a changed order fails the row, and an empty vector requires that no worker
  // was recorded.
  std::vector<std::string> workers;
  std::int32_t next;
  // A plain function pointer, so a lambda given here cannot capture anything; it changes the
  // global blocks directly. It may stay null, which prepare checks before calling it.
  void (*extra)() = nullptr;  // further words set before the run
};

// The window input of link 6 asks for its first corner: done there ends the
// input and goes back to the selection command.
void done_at_first_corner() {
  // Static, so the object that holds the directory outlives this function: prepare calls it, and
  // run_link starts only after prepare has returned.
  static testsupport::TempDir box;
  // ASSERT_TRUE leaves just this function when it fails. The test loop goes on and still runs the
  // row, so a failure here can be followed by a second one from the run itself.
  ASSERT_TRUE(type_console_lines(box.path() / "keys.txt", {"]"}));
}

// The add-on's "USER APPLICATIONS" is left at once: back to link 181, which
// goes on to the menu.
void leave_addon_menu() {
  static testsupport::TempDir box;
  ASSERT_TRUE(type_console_lines(box.path() / "keys.txt", {"["}));
}

// The state blocks are global and many rows run one after another in a single test, so the words
// that decide an entry's way are set anew before a run. Words not listed here, such as
// CMDSTA.reply and CMDSTA.menu_group, are left as they stand, and a test that depends on one must
// set it after this call.
void prepare(const Case& c) {
  CMDSTA.link = RUNNING;
  CMDSTA.previous_link = PREVIOUS;
  ADCOM.return_link = RETURN;
  CMDSTA.view_return_link = VIEW_RETURN;
  CMDSTA.redraw_return_link = REDRAW_RETURN;
  CMDSTA.next_link = NEXT_LINK;
  // Step 5 differs from the values that entries are expected to write, such as 1, 8 and 21, so a
  // check of the step sees that the entry changed it. Rows that need step 1, 2 or 3 set it in
  // extra.
  CMDSTA.step = 5;
  CMDSTA.sub_item = c.sub_item;
  CMDSTA.drafting_kind = c.kind;
  CONWRK.mode_word = c.mode;
  CMDSTA.zoom_step = 1;
  CMDSTA.region_state = 1;
  CMDSTA.select_state = 0;
  CMDSTA.select_step = 0;
  CMDSTA.section_state = 0;
  CMDSTA.repeat_mode = 1;  // eg08 goes back to the running command
  CMDSTA.modify_mode = 0;
  CMDSTA.key_status = -1;
  // Zero here and in option_word makes the later checks meaningful: a drafting code of 33 to 38,
  // or an option word of 18, 20 or 26, can then come only from the run.
  CMDSTA.drafting_code = 0;
  CMDSTA.option_word = 0;
  // Zero sends the view links 10 and 11 to the view return link; with 1 they go back to the
  // running command instead. One row of link 10 and the test of link 11 set it to 1.
  CONWRK.head[0] = 0;
  // Word 0 of the pick list is the number of picked entities and the ids follow from word 1. Zero
  // is the empty list that the rows of link 16 and the first row of link 131 rely on.
  CONWRK.pick_list[0] = 0;
  CONWRK.conic_result = 2;
  // A point to store: type 1, three reals.
  CONWRK.entity_type = 1;
  CONWRK.subtype = 0;
  CONWRK.int_count = 0;
  CONWRK.real_count = 3;
  CONREAL.real_params[0] = 1.0f;
  CONREAL.real_params[1] = 2.0f;
  CONREAL.real_params[2] = 3.0f;
  // ENTHDR gets the same description of the point as CONWRK above: type, subtype and counts. The
  // counts have to agree with the parameters filled in, so a row that changes the entity must
  // change them together, as the row of link 146 does.
  ENTHDR.entity_type = 1;
  ENTHDR.subtype = 0;
  ENTHDR.int_count = 0;
  ENTHDR.real_count = 3;
  ATTMOD.implicit_point_mode = 1;
  ICNTL.print_request = 0;
  // Called last so that a row's own words override the defaults above. Moved further up, its
  // settings of step or head[0], for instance, would be overwritten again.
  if (c.extra) c.extra();
}

using W = std::vector<std::string>;

// Expected values from the entry table of the command entries, worked out
// link by link.
const std::vector<Case>& cases() {
  // Built at the first call and kept until the program ends, so the reference returned stays valid
  // for the tests that loop over it. Row order does not decide which link is run, as each row
  // carries its own number.
  static const std::vector<Case> all = {
      {0, 0, 0, 0, RUNNING, W{"run_drawing_management"}, RETURNS},
      {1, 0, 0, 0, RUNNING, W{}, RUNNING},  // stored, then eg08 goes back to the command
      {2, 0, 0, 0, RUNNING, W{"run_drawing_file_menu"}, RETURNS},
      {3, 1, 0, 0, 3, W{"run_blank_cmd"}, 2},
      {3, 2, 0, 0, 3, W{"run_delete_cmd"}, 2},
      {3, 3, 0, 0, 3, W{"set_z_clipping"}, 2},
      {3, 4, 0, 0, 3, W{"delete_newest_type14_run"}, 2},
      {3, 15, 0, 0, 3, W{"run_blank_cmd"}, 2},
      {4, 0, 0, 0, 4, W{"run_select_entities_cmd"}, PREVIOUS},
      {5, 0, 0, 0, 5, W{"pick_entity_at_crosshair"}, PREVIOUS},
      {6, 0, 0, 0, 6, W{}, 4, done_at_first_corner},
      {7, 0, 0, 0, 7, W{"run_hatch_boundary_chain"}, 8},
      {8, 0, 0, 0, RUNNING, W{"run_hatch_boundary_points"}, PREVIOUS},
      {9, 0, 0, 0, 9, W{"run_zoom_control"}, VIEW_RETURN},
      {10, 0, 0, 0, 10, W{"enter_view_layout"}, VIEW_RETURN},
      {10, 0, 0, 0, 10, W{"enter_view_layout"}, RUNNING, [] { CONWRK.head[0] = 1; }},
      {11, 0, 0, 0, 11, W{"define_auxiliary_view"}, VIEW_RETURN},
      {12, 0, 0, 0, 12, W{"pan_zoom_rotate_view"}, 2},
      {13, 3, 0, 0, 13, W{"run_group_cmd"}, 2},
      {13, 1, 0, 0, 13, W{"run_array_cmd"}, 2},
      {14, 2, 0, 0, 14, W{"run_group_explode_cmd"}, 2},
      {14, 1, 0, 0, 14, W{"run_array_explode_cmd"}, 2},
      {15, 0, 0, 0, 15, W{"gtrd"}, 2},
      {16, 0, 0, 0, RUNNING, W{}, RUNNING},  // an empty entity list to duplicate
      {17, 0, 0, 0, RUNNING, W{"gm33"}, RUNNING},
      {18, 0, 0, 0, 18, W{"miror"}, 2},
      {19, 2, 0, 0, 19, W{"verify_line_entity"}, 2},
      {19, 3, 0, 0, 19, W{"verify_arc_entity"}, 2},
      {19, 0, 0, 0, 19, W{"verify_point_entity"}, 2},
      {19, 4, 0, 0, 19, W{}, 2},
      {20, 1, 0, 0, 20, W{"verify_spline_entity"}, 2},
      {20, 2, 0, 0, 20, W{"verify_ellipse_entity"}, 2},
      {20, 3, 0, 0, 20, W{"verify_hyperbola_entity"}, 2},
      {20, 4, 0, 0, 20, W{"verify_parabola_entity"}, 2},
      {20, 5, 0, 0, 20, W{}, 2},
      {21, 1, 0, 0, 21, W{"verify_array_entity"}, 2},
      {21, 2, 0, 0, 21, W{"verify_group_entity"}, 2},
      {21, 3, 0, 0, 21, W{"verify_measurement"}, 2},
      {21, 4, 0, 0, 21, W{"verify_drafting_entity"}, 2},
      {21, 5, 0, 0, 21, W{"verify_polygon_entity"}, 2},
      {21, 6, 0, 0, 21, W{"verify_entity_attributes"}, 2},
      {21, 7, 0, 0, 21, W{"verify_view_of_definition"}, 2},
      {21, 8, 0, 0, 21, W{}, 22},
      {21, 9, 0, 0, 21, W{"highlight_entities_by_value"}, 2},
      {21, 10, 0, 0, 21, W{"count_entities_by_type"}, 2},
      {21, 11, 0, 0, 21, W{"list_used_levels"}, 2},
      {21, 12, 0, 0, 21, W{}, 2},
      // Step 2 answered with done: the verification ends.
      {22, 0, 0, 0, 22, W{}, 2, [] {
         // These two words replace the step 5 and key status -1 from prepare. The three rows of
         // link 22 show its ways: done at step 2 ends at link 2 without a worker, step 3 verifies
         // an entity and then calls ig10, and step 1 calls ig10 alone. The last two come round to
         // link 22 again.
         CMDSTA.step = 2;
         CMDSTA.key_status = 1;
       }},
      {22, 0, 0, 0, 22, W{"verify_any_entity", "ig10"}, 22, [] { CMDSTA.step = 3; }},
      {22, 0, 0, 0, 22, W{"ig10"}, 22, [] { CMDSTA.step = 1; }},
      {23, 0, 0, 0, 23, W{"run_captured_variables_menu"}, 2},
      {24, 0, 0, 0, 24, W{"set_system_modals"}, 2},
      {25, 0, 0, 0, 25, W{"run_property_command"}, 2},
      {26, 0, 0, 0, 26, W{"run_moss_command"}, 2},
      {27, 0, 0, 0, 27, W{"run_attributes_bom"}, 25},
      {28, 0, 0, 0, 28, W{"save_drawing_command"}, RETURN},
      {31, 0, 0, 0, 31, W{"write_iges_file"}, 2},
      {32, 0, 0, 0, 32, W{"prepare_iges_import"}, 2},
      {33, 0, 0, 0, 33, W{"run_patterns_command"}, 2},
      {34, 0, 0, 0, 34, W{"define_pattern_command"}, 36},
      {35, 1, 0, 0, 35, W{"ask_pattern_to_retrieve"}, 37},
      {36, 1, 0, 0, 36, W{"locate_pattern_file"}, 34},
      {37, 0, 0, 0, RUNNING, W{"read_pattern_file"}, 35},
      {38, 0, 0, 0, 38, W{"translate_iges_entities"}, 2},
      {39, 0, 0, 0, 39, W{"run_key_log_command"}, 24},
      {40, 0, 0, 0, 40, W{"run_manipulation_modals_cmd"}, 2},
      {41, 0, 0, 0, 41, W{}, 2},
      {42, 0, 0, 0, 42, W{}, 2},
      {43, 0, 0, 0, 43, W{"write_patran_file"}, 2},
      {44, 1, 0, 0, 44, W{"write_pcl5_file"}, 2},
      {44, 2, 0, 0, 44, W{"write_postscript_file"}, 2},
      {44, 18, 0, 0, 44, W{"write_pdf_file"}, 2},
      {45, 0, 0, 0, 45, W{"run_geometric_analysis"}, 2},
      {46, 0, 0, 0, RUNNING, W{"show_section_region"}, 45},
      {47, 0, 0, 0, RUNNING, W{"run_spline_analysis"}, RUNNING},
      {48, 0, 0, 0, RUNNING, W{"prompt_point_on_curve"}, RUNNING},
      {49, 0, 0, 0, 49, W{"run_clipboard_command"}, 2},
      {50, 0, 0, 0, RUNNING, W{"show_error_and_resume"}, 2},
      {51, 0, 0, 0, 51, W{"write_interleaf_file"}, 2},
      {54, 0, 0, 3, RUNNING, W{}, PREVIOUS},
      {54, 0, 0, 4, RUNNING, W{"orient_line_chain"}, PREVIOUS},
      {54, 0, 0, 2, RUNNING, W{"evcxt"}, PREVIOUS},
      {54, 0, 0, 1, RUNNING, W{"evaluate_curve_at_param"}, PREVIOUS},
      {55, 0, 0, 0, 55, W{"prompt_point_construction"}, 2},
      {56, 0, 0, 0, RUNNING, W{"build_point_entity"}, RUNNING},
      {57, 0, 0, 0, RUNNING, W{"compute_point_on_curve"}, RUNNING},
      {58, 0, 0, 0, 58, W{"prompt_line_construction"}, 2},
      {59, 0, 0, 0, RUNNING, W{"build_line_entity"}, RUNNING},
      {60, 0, 0, 0, RUNNING, W{"build_line_for_link60"}, RUNNING},
      {61, 0, 0, 0, RUNNING, W{"build_line_for_link61"}, RUNNING},
      {62, 0, 0, 0, RUNNING, W{"build_chamfer_line"}, RETURN},
      {63, 0, 0, 0, 63, W{"prompt_arc_construction"}, 2},
      {64, 1, 0, 0, RUNNING, W{"build_arc_entity"}, RUNNING},
      {65, 0, 0, 0, RUNNING, W{"build_tangent_arc_general"}, RETURN},
      {66, 0, 0, 0, RUNNING, W{"redraw_curve_entities"}, RUNNING},
      {67, 1, 0, 0, 67, W{"prompt_spline_construction"}, 2},
      {67, 2, 0, 0, 67, W{"prompt_conic_construction"}, 2},
      {68, 0, 0, 0, RUNNING, W{"build_conic_entity"}, 101},  // repeat mode: option 18, link 101
      {68, 0, 0, 0, RUNNING, W{"build_conic_entity"}, 67, [] { CMDSTA.repeat_mode = 2; }},
      {69, 0, 0, 0, RUNNING, W{"store_prepared_entity"}, 2},
      {70, 2, 0, 0, 70, W{"prompt_offset_curve"}, 2},
      {70, 1, 0, 0, 70, W{}, 2},
      {71, 0, 0, 0, RUNNING, W{"ofset"}, 70},
      {72, 0, 0, 0, 72, W{"prompt_composite_curve"}, 2},
      {73, 0, 0, 0, 73, W{"store_composite_curve"}, 2},
      {74, 0, 0, 0, 74, W{"trace_contour"}, 2},
      {75, 0, 0, 0, 75, W{"prompt_string_construction"}, RETURNS},
      {76, 0, 0, 0, 76, W{"prompt_string_arc_segment"}, 75},
      {77, 0, 0, 0, 77, W{"run_move_stretch_cmd"}, 2},
      {78, 0, 0, 0, 77, W{"stretch_connected_lines"}, 16},
      {79, 0, 0, 0, 79, W{"select_by_sequence_range"}, 2},
      {80, 0, 0, 0, 80, W{"run_trim_extend_cmd"}, 2},
      {84, 0, 0, 0, 84, W{}, REDRAW_RETURN},
      {85, 0, 0, 0, RUNNING, W{"compute_view_extents"}, RETURNS},
      {86, 0, 0, 0, RUNNING, W{}, RETURNS},
      {88, 0, 0, 0, 88, W{"read_point_line_file"}, 2},
      {89, 0, 0, 0, 89, W{"forward_menu_page_choice"}, 2},
      {90, 0, 0, 0, 6, W{"select_on_chosen_levels"}, 4},
      {91, 0, 6, 0, 91, W{"prompt_radial_dimension"}, 2},
      {91, 0, 7, 0, 91, W{"prompt_radial_dimension"}, 2},
      {91, 0, 5, 0, 91, W{"prompt_angular_dimension"}, 2},
      {91, 0, 1, 0, 91, W{"prompt_linear_dimension"}, 101},
      {92, 0, 8, 0, 92, W{"prompt_general_label"}, 2},
      {92, 0, 9, 0, 92, W{"prompt_balloon"}, 2},
      {92, 0, 10, 0, 92, W{"create_centerline"}, 2},
      {92, 0, 1, 0, 92, W{"prompt_general_note"}, 2},
      {93, 0, 5, 0, RUNNING, W{"build_angular_dimension"}, RUNNING},
      {93, 0, 6, 0, RUNNING, W{"build_radius_dimension"}, RUNNING},
      {93, 0, 7, 0, RUNNING, W{"build_diameter_dimension"}, RUNNING},
      {93, 0, 1, 0, RUNNING, W{"build_linear_dimension"}, RUNNING},
      {94, 0, 8, 0, RUNNING, W{"build_general_label"}, RUNNING},
      {94, 0, 9, 0, RUNNING, W{"build_balloon"}, RUNNING},
      {94, 0, 1, 0, RUNNING, W{"build_general_note_header"}, RUNNING},
      {95, 2, 0, 0, 95, W{"run_sectioning_cmd"}, 2},
      {95, 1, 0, 0, 95, W{"prompt_projection_entities"}, 2},
      {96, 1, 0, 0, 96, W{"project_entities_along_depth"}, 2},
      {96, 3, 0, 0, 96, W{}, 2},
      {96, 2, 0, 0, 95, W{"build_crosshatch_entity"}, 95},
      {97, 1, 0, 0, 97, W{"set_text_modals"}, 2},
      {97, 2, 0, 0, 97, W{"set_drafting_modals"}, 2},
      {97, 3, 0, 0, 97, W{"run_edit_drafting_cmd"}, 2},
      {97, 4, 0, 0, 97, W{"run_arrow_on_curve_cmd"}, 2},
      {97, 5, 0, 0, 97, W{"run_drafting_text_editor"}, 2},
      {97, 6, 0, 0, 97, W{"apply_drafting_standard"}, 2},
      {97, 7, 0, 0, 97, W{"run_drafting_text_editor"}, 2},
      {98, 0, 0, 0, 98, W{"run_convert_curves_cmd"}, 2},
      {99, 0, 0, 0, RUNNING, W{"layout_drafting_entity"}, RETURNS},
      {100, 1, 0, 0, 100, W{"construct_triangle"}, 2},
      {100, 2, 0, 0, 100, W{"construct_rectangle"}, 2},
      {100, 3, 0, 0, 100, W{"construct_hexagon"}, 2},
      {100, 4, 0, 0, 100, W{"construct_ngon"}, 2},
      {101, 0, 0, 0, 101, W{}, 91, [] {
         // With the step 5 from prepare this link would ask for an item and read a typed line, as
         // two tests further down let it do. Step 2 makes it take the item from reply, so no
         // console input is needed, and item 1 leads to link 91.
         CMDSTA.step = 2;  // item 1 already chosen
         CMDSTA.reply = 1;
       }},
      {102, 0, 0, 0, 102, W{"run_plot_command"}, 2},
      {102, 0, 0, 0, 102, W{"run_plot_command", "show_plot_preview"}, 2, [] { ICNTL.print_request = 1; }},
      {102, 0, 0, 0, 102, W{"run_plot_command", "print_plot_preview"}, 2, [] { ICNTL.print_request = 2; }},
      {103, 0, 0, 0, 103, W{"run_note_file_io_cmd"}, 2},
      {104, 0, 0, 0, 104, W{"prompt_ordinate_dimension"}, 101},
      {105, 0, 0, 0, 105, W{"run_detail_magnification_cmd"}, 2},
      {107, 0, 0, 0, RUNNING, W{"build_ordinate_dimension"}, RUNNING},
      {108, 0, 0, 0, 108, W{"prompt_running_dimension"}, 101},
      {109, 0, 0, 0, RUNNING, W{"build_running_dimension"}, RUNNING},
      {110, 0, 0, 0, 110, W{"run_geometric_tolerance_cmd"}, 2},
      {112, 0, 0, 0, 112, W{"alloc_dxf_work_arrays"}, 2},  // no arrays: the message, then the menu
      {113, 0, 0, 0, 113, W{"run_auto_recreation_cmd"}, 2},
      {114, 8, 0, 0, 114, W{"import_gerber_file"}, 2},
      {114, 9, 0, 0, 114, W{"import_hpgl_file"}, 2},
      {114, 10, 0, 0, 114, W{"import_plot_file"}, 2},
      {114, 1, 0, 0, 114, W{}, 2},
      {118, 0, 0, 0, 118, W{"run_mif_command"}, 2},
      {120, 0, 0, 0, 120, W{}, 2},
      {121, 1, 0, 0, 121, W{"define_3d_spline_points_cmd"}, 2},
      {121, 2, 0, 0, 121, W{"surface_edge_curve_cmd"}, 2},
      {121, 3, 0, 0, 121, W{"surface_intersection_curve_cmd"}, 2},
      {121, 4, 0, 0, 121, W{"project_curve_to_surface_cmd"}, 2},
      {121, 5, 0, 0, 121, W{"surface_intersection_cmd"}, 2},
      {121, 9, 0, 0, 121, W{"surface_intersection_cmd"}, 2},
      {121, 10, 0, 0, 121, W{"run_cross_section_cmd"}, 2},
      {121, 11, 0, 0, 121, W{"run_surface_normals_cmd"}, 2},
      {121, 12, 0, 0, 121, W{"modify_surface_parameters"}, 2},
      {121, 13, 0, 0, 121, W{"define_lines_from_surface"}, 2},
      {122, 1, 0, 0, 122, W{"revolution_tabulated_surface_cmd"}, 124},
      {122, 2, 0, 0, 122, W{"revolution_tabulated_surface_cmd"}, 124},
      {122, 3, 0, 0, 122, W{"ruled_surface_cmd"}, 124},
      {122, 4, 0, 0, 122, W{"ruled_surface_cmd"}, 124},
      {122, 5, 0, 0, 122, W{}, 2},
      {123, 1, 0, 0, 123, W{"store_3d_spline"}, RETURN},
      {123, 2, 0, 0, 123, W{"store_surface_point_curve"}, RETURN},
      {123, 3, 0, 0, RUNNING, W{}, RETURN},
      {124, 1, 0, 0, RUNNING, W{"finish_revolution_tabulated"}, RETURN},
      {124, 2, 0, 0, RUNNING, W{"finish_revolution_tabulated"}, RETURN},
      {124, 3, 0, 0, RUNNING, W{"finish_ruled_surface"}, RETURN},
      {124, 4, 0, 0, RUNNING, W{"finish_ruled_surface"}, RETURN},
      {125, 6, 0, 0, 125, W{"free_form_surface_cmd"}, 2},
      {125, 7, 0, 0, 125, W{"fillet_surface_cmd"}, 2},
      {125, 1, 0, 0, 125, W{}, 2},
      {126, 0, 1, 0, RETURN, W{"free_form_mesh_check", "store_free_form_surface"}, RETURN},
      {126, 0, 2, 0, RETURN, W{"store_free_form_surface"}, RETURN},
      {127, 0, 0, 0, RUNNING, W{"trace_fillet_centre_path"}, 128},
      {128, 0, 0, 0, RUNNING, W{"store_fillet_surface"}, RETURN},
      // The projection failed: the point is asked again through link 55.
      {129, 0, 0, 0, RUNNING, W{"trace_surface_section_curve", "project_construction_point"}, 55},
      {129, 0, 0, 0, RUNNING, W{"project_construction_point"}, 55, [] { CMDSTA.section_state = 2; }},
      {129, 0, 0, 0, RUNNING, W{"project_construction_point"}, 55, [] { CMDSTA.section_state = 3; }},
      // The trace failed: the command is asked again at step 8.
      {130, 0, 0, 0, RUNNING, W{"trace_confined_intersection"}, RUNNING},
      {131, 0, 0, 0, RUNNING, W{}, RUNNING},
      {131, 0, 0, 0, RUNNING, W{"build_drafted_curve"}, RUNNING, [] { CONWRK.pick_list[0] = 1; }},
      {132, 0, 0, 0, RUNNING, W{"launch_help_viewer"}, RUNNING},
      {133, 0, 0, 0, 133, W{"edit_layout_views"}, 2},
      {136, 1, 0, 0, 136, W{"plane_surface_cmd"}, 2},
      {136, 12, 0, 0, 136, W{"plane_surface_cmd"}, 2},
      {136, 2, 0, 0, 136, W{"sphere_surface_cmd"}, 2},
      {136, 7, 0, 0, 136, W{"sphere_surface_cmd"}, 2},
      {136, 3, 0, 0, 136, W{"cylinder_surface_cmd"}, 2},
      {136, 8, 0, 0, 136, W{"cylinder_surface_cmd"}, 2},
      {136, 4, 0, 0, 136, W{"torus_surface_cmd"}, 2},
      {136, 9, 0, 0, 136, W{"torus_surface_cmd"}, 2},
      {136, 5, 0, 0, 136, W{"cone_surface_cmd"}, 2},
      {136, 6, 0, 0, 136, W{"composite_surface_cmd"}, 2},
      {136, 11, 0, 0, 136, W{"composite_surface_cmd"}, 2},
      {136, 10, 0, 0, 136, W{}, 2},
      {137, 1, 0, 0, RUNNING, W{"build_plane_surface"}, RETURN},
      {137, 12, 0, 0, RUNNING, W{"build_plane_surface"}, RETURN},
      {137, 7, 0, 0, RUNNING, W{"build_sphere_surface"}, RETURN},
      {137, 8, 0, 0, RUNNING, W{"build_cylinder_surface"}, RETURN},
      {137, 9, 0, 0, RUNNING, W{"build_torus_surface"}, RETURN},
      {137, 5, 0, 0, RUNNING, W{"build_cone_surface"}, RETURN},
      {137, 6, 0, 0, 137, W{"pick_composite_surface_edges"}, RETURN},
      {138, 0, 0, 0, 138, W{"run_copy_screen_command"}, 2},
      {139, 0, 0, 0, 139, W{"run_levels_pens_colors"}, 2},
      {140, 0, 1, 0, RUNNING, W{"trace_surface_edge_curve"}, PREVIOUS},
      {140, 0, 2, 0, RUNNING, W{}, PREVIOUS},
      {143, 0, 0, 0, RUNNING, W{"show_surface_section_region"}, 45},
      // A negative type goes back to the running command once stored.
      {146, 0, 0, 0, RUNNING, W{}, RUNNING, [] {
         // The parameter block must match the changed type: prepare fills three reals, so the
         // count goes up to 4 and the fourth real gets a value of its own.
         ENTHDR.entity_type = -18;
         ENTHDR.real_count = 4;
         CONREAL.real_params[3] = 4.0f;
       }},
      {178, 0, 0, 0, 178, W{"run_hidden_line_removal"}, 2},
      {179, 0, 0, 0, 179, W{"run_font_command"}, 2},
      {180, 0, 0, 0, 180, W{"run_character_editor"}, 2},
      {181, 3, 0, 0, 181, W{"users"}, 2},
      {181, 4, 0, 0, 181, W{"show_addon_utilities_menu"}, 2, leave_addon_menu},
      {181, 5, 0, 0, 181, W{"display_tolerance"}, 2},
      {181, 1, 0, 0, 181, W{}, 2},
      {195, 0, 0, 0, 195, W{"set_macro_directory"}, 2},
      {197, 0, 0, 0, 197, W{"run_cgm_command"}, 2},
      {198, 0, 0, 0, 198, W{"run_macro"}, 2},
      {199, 0, 0, 0, 199, W{"run_blk_file_command"}, 2},
  };
  return all;
}

// Adds nothing to CommandFixture; the separate class gives these tests a suite name of their own.
class CommandEntries : public CommandFixture {};

// The whole table runs inside one test. The checks in the loop are EXPECTs, which record a failure
// and continue, so one wrong row does not hide the rows after it.
TEST_F(CommandEntries, EachEntrySetsItsLinkWordCallsItsWorkerAndNamesTheNextLink) {
  for (const Case& c : cases()) {
    // Put in front of a failure message, since the checks below have the same source lines for
    // every row. Rows that differ only in extra, such as the three of link 102, print the same
    // trace; the workers and links in the message tell them apart.
    SCOPED_TRACE("link " + std::to_string(c.link) + " item " + std::to_string(c.sub_item) + " kind " +
                 std::to_string(c.kind) + " mode " + std::to_string(c.mode));
    prepare(c);
    const LinkRun r = run_link(c.link);
    EXPECT_EQ(r.workers, c.workers);
    // A returning entry names no next link, so two things are checked: that nothing was reached,
    // and that the run ended in the very link it started with.
    if (c.next == RETURNS) {
      EXPECT_EQ(r.reached, -1);
      EXPECT_EQ(r.ended_with, c.link);
    } else {
      EXPECT_EQ(r.reached, c.next);
    }
    EXPECT_EQ(r.link_word, c.link_word);
    // The message part is evaluated only when the expectation fails, that is, when the list holds
    // at least one name. So front() is never called on an empty list.
    EXPECT_TRUE(unbuilt_worker_calls().empty()) << unbuilt_worker_calls().front();
    // The list outlives a run. Without this, one recorded call would make the rows after it fail
    // too.
    clear_unbuilt_worker_calls();
  }
}

TEST_F(CommandEntries, EveryEngineLinkOfTheTableHasACase) {
  // A set, because many links have several rows and one is enough here. The test guards the case
  // table itself: a link added to the link table without an entry function of its own fails until
  // it gets a row or is named below.
  std::set<std::int32_t> tested;
  for (const Case& c : cases()) tested.insert(c.link);
  // Links 52 and 106 need entities of their own: tests below.
  tested.insert(52);
  tested.insert(106);
  // The NC links have their table test in tests/nc/nc_links_test.cpp.
  tested.insert(53);
  // Links 148 to 177, both ends included, count as covered, which makes 30 links.
  for (std::int32_t n = 148; n <= 177; ++n) tested.insert(n);
  for (const LinkRow& row : link_rows())
    if (row.entry == nullptr) {
      // EXPECT rather than ASSERT, so one run lists all the links that lack a case.
      EXPECT_TRUE(tested.count(row.link)) << "link " << row.link;
    }
}

TEST_F(CommandEntries, EntriesSetTheWordsTheTableNames) {
  // Several rows may name the same link when its entry sets more than one word: link 130 appears
  // twice, once for step 8 and once for option word 26.
  struct After {
    std::int32_t link;
    std::int32_t sub_item;
    std::int32_t kind;
    // A pointer to a member lets one loop check different words. It reaches only 32-bit integer
    // members of CmdstaBlock, which is why the word of link 78, kept in CONWRK, is checked
    // separately after the loop.
    std::int32_t CmdstaBlock::*word;
    std::int32_t value;
  };
  const After afters[] = {
      {4, 0, 0, &CmdstaBlock::select_step, 1},
      {5, 0, 0, &CmdstaBlock::select_step, 1},
      {7, 0, 0, &CmdstaBlock::modify_mode, 1},
      {19, 2, 0, &CmdstaBlock::step, 1},
      {21, 8, 0, &CmdstaBlock::step, 1},
      {26, 0, 0, &CmdstaBlock::step, 1},
      {33, 0, 0, &CmdstaBlock::sub_step, 1},
      {34, 0, 0, &CmdstaBlock::sub_item, 2},
      {37, 0, 0, &CmdstaBlock::sub_item, 3},
      {55, 0, 0, &CmdstaBlock::position_prompt, 1},
      {58, 0, 0, &CmdstaBlock::position_prompt, 1},
      {62, 0, 0, &CmdstaBlock::previous_link, 62},
      {63, 0, 0, &CmdstaBlock::position_prompt, 1},
      {65, 0, 0, &CmdstaBlock::previous_link, 65},
      {68, 0, 0, &CmdstaBlock::option_word, 18},
      {80, 0, 0, &CmdstaBlock::menu_group, 16},
      {89, 0, 0, &CmdstaBlock::menu_group, 1},
      {91, 0, 6, &CmdstaBlock::drafting_code, 35},
      {91, 0, 7, &CmdstaBlock::drafting_code, 37},
      {91, 0, 5, &CmdstaBlock::drafting_code, 36},
      {91, 0, 1, &CmdstaBlock::drafting_code, 33},
      {92, 0, 8, &CmdstaBlock::drafting_code, 34},
      {92, 0, 10, &CmdstaBlock::drafting_code, 38},
      {128, 0, 0, &CmdstaBlock::step, 1},
      {129, 0, 0, &CmdstaBlock::step, 21},
      {130, 0, 0, &CmdstaBlock::step, 8},
      {130, 0, 0, &CmdstaBlock::option_word, 26},
      {181, 1, 0, &CmdstaBlock::step, 1},
      {195, 0, 0, &CmdstaBlock::step, 1},
      {197, 0, 0, &CmdstaBlock::step, 1},
      {198, 0, 0, &CmdstaBlock::step, 1},
  };
  for (const After& a : afters) {
    SCOPED_TRACE("link " + std::to_string(a.link));
    // The zeros and the empty list at the end fill link_word, workers and next, which this test
    // does not compare. From the row, prepare reads just sub_item, kind, mode and extra.
    Case c{a.link, a.sub_item, a.kind, 0, 0, {}, 0};
    prepare(c);
    run_link(a.link);
    // The member access a.word binds first, so this reads from CMDSTA the word that the row points
    // to.
    EXPECT_EQ(CMDSTA.*a.word, a.value);
  }
  // Link 78 starts with mode 0 and leaves 3. It goes on to link 16, which takes mode 3 as the
  // stretch, as the last test of this file shows.
  Case c{78, 0, 0, 0, 0, {}, 0};
  prepare(c);
  run_link(78);
  EXPECT_EQ(CONWRK.mode_word, 3);
}

TEST_F(CommandEntries, ViewLinksKeepTheRunningLinkOnlyWhenTheFlagIsSet) {
  for (std::int32_t flag : {0, 1}) {
    Case c{11, 0, 0, 0, 0, {}, 0};
    prepare(c);
    // Set after prepare, which clears it. With 0 the run must reach 203, with 1 it must reach 205.
    CONWRK.head[0] = flag;
    const LinkRun r = run_link(11);
    EXPECT_EQ(r.reached, flag == 1 ? RUNNING : VIEW_RETURN);
    // The flag is 1 after both runs, so link 11 run again without clearing it would go back to the
    // running command.
    EXPECT_EQ(CONWRK.head[0], 1);
  }
}

TEST_F(CommandEntries, LinearDimensionMenuItemsChooseTheDimensionCommand) {
  // The expected words for one menu item: link is where the run arrives, next_link what it leaves
  // in CMDSTA. The arrival link asks for the dimension and the other one builds it: 91 with 93,
  // 104 with 107, 108 with 109.
  struct Item {
    std::int32_t next_link;
    std::int32_t sub_item;
    std::int32_t kind;
    std::int32_t code;
    std::int32_t link;
  };
  // Items 1-8 of the menu.
  const Item items[8] = {
      {93, 1, 1, 33, 91},   {93, 2, 2, 33, 91},   {93, 3, 3, 33, 91},   {93, 4, 4, 33, 91},
      {107, 1, 0, 40, 104}, {107, 2, 0, 40, 104}, {109, 1, 0, 42, 108}, {109, 2, 0, 42, 108},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("item " + std::to_string(i + 1));
    Case c{101, 0, 0, 0, 0, {}, 0};
    prepare(c);
    CMDSTA.step = 2;  // the item is already chosen
    // Items count from 1 and the array from 0. For i = 5 the reply is 6, and items[5] expects link
    // 104, next link 107, sub item 2 and code 40.
    CMDSTA.reply = i + 1;
    const LinkRun r = run_link(101);
    EXPECT_EQ(r.reached, items[i].link);
    EXPECT_EQ(CMDSTA.next_link, items[i].next_link);
    EXPECT_EQ(CMDSTA.sub_item, items[i].sub_item);
    EXPECT_EQ(CMDSTA.drafting_code, items[i].code);
    // A kind of 0 in the array means that the kind is not checked, not that it must be 0. This
    // applies to the ordinate and running dimensions, items 5 to 8.
    if (items[i].kind != 0) {
      EXPECT_EQ(CMDSTA.drafting_kind, items[i].kind);
    }
  }
}

TEST_F(CommandEntries, LinearDimensionMenuWithoutAnAnswerGoesToTheMenu) {
  Case c{101, 0, 0, 0, 0, {}, 0};
  prepare(c);
  // prepare leaves the step at 5, so the entry asks for an item and gets this line instead of
  // using the reply word.
  type_lines({"["});  // back
  const LinkRun r = run_link(101);
  EXPECT_EQ(r.reached, 2);
}

TEST_F(CommandEntries, LinearDimensionMenuItemSixGoesToTheOrdinateDimension) {
  Case c{101, 0, 0, 0, 0, {}, 0};
  prepare(c);
  // The same item 6 as in the loop above, but typed at the prompt: it has to give the same link,
  // next link and sub item as the item set directly.
  type_lines({"6"});
  const LinkRun r = run_link(101);
  EXPECT_EQ(r.reached, 104);
  EXPECT_EQ(CMDSTA.next_link, 107);
  EXPECT_EQ(CMDSTA.sub_item, 2);
}

TEST_F(CommandEntries, MenuPageChoiceStartsTheForwardedCommand) {
  Case c{89, 0, 0, 0, 0, {}, 0};
  prepare(c);
  // Runs when a worker is called and does here what the real one would do: name the command to
  // forward to. The name is compared as a std::string, so the text counts and not the address of
  // the characters.
  recorder_action = [](const Worker& w) {
    if (std::string(w.name) == "forward_menu_page_choice") forwarded_menu_link = 97;
  };
  CMDSTA.sub_item = 3;
  const LinkRun r = run_link(89);
  EXPECT_EQ(r.reached, 97);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(CMDSTA.sub_step, 1);
  // The forwarded command starts as if from the menu: previous_link no longer holds 201 but 2, so
  // a command that ends by going to its previous link comes back to link 2.
  EXPECT_EQ(CMDSTA.previous_link, 2);
  EXPECT_EQ(CMDSTA.position_prompt, 1);

  // An item of 98 or more (the menu was cancelled) stops the hand-over.
  prepare(c);
  // 98 is the lowest item that stops the hand-over, so this run tests the limit itself, while the
  // 3 used above is well below it.
  CMDSTA.sub_item = 98;
  EXPECT_EQ(run_link(89).reached, 2);
  EXPECT_EQ(CMDSTA.menu_group, 1);
}

TEST_F(CommandEntries, RemovingTheLastEntityWhenThereIsNoneGivesMessage20) {
  Case c{3, 5, 0, 0, 0, {}, 0};
  prepare(c);
  ENTHDR.adcom_last_entity = 0;
  // A number found nowhere else in this setup. The last check finds it in sub_item, which started
  // as 5, so the entry must have copied the reply there.
  CMDSTA.reply = 7;
  const LinkRun r = run_link(3);
  EXPECT_EQ(r.reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 20);
  EXPECT_EQ(r.link_word, RUNNING);  // the remembered command resumes after the message
  EXPECT_EQ(CMDSTA.sub_item, 7);
}

TEST_F(CommandEntries, RemovingTheLastEntityMarksItThenDeletesIt) {
  Case c{3, 5, 0, 0, 0, {}, 0};
  prepare(c);
  const std::int32_t id = make_point();
  ENTHDR.adcom_last_entity = id;
  // Removal takes two runs of the same link, and prepare must not be called between them: the
  // first run leaves sub_item at 10, and that value makes the second one delete the entity instead
  // of showing it.
  LinkRun r = run_link(3);
  // Shown, then eg08 comes back to link 3 with item 10.
  EXPECT_EQ(r.reached, 3);
  EXPECT_EQ(CMDSTA.sub_item, 10);
  r = run_link(3);
  EXPECT_EQ(r.reached, RUNNING);
  // Zero is the value that stands for no last entity in the test above, so a further removal would
  // end in message 20.
  EXPECT_EQ(ENTHDR.adcom_last_entity, 0);
  EXPECT_FALSE(is_live_entity(id));
}

TEST_F(CommandEntries, StoringANegativeTypeGoesBackToTheCommandWithoutEg08) {
  Case c{1, 0, 0, 0, 0, {}, 0};
  prepare(c);
  CMDSTA.repeat_mode = 2;  // eg08 would go elsewhere
  // The negative type makes the difference: the row of link 1 in the table stores type 1 and goes
  // on through eg08. With repeat mode 2, reaching RUNNING shows that eg08 was not asked.
  ENTHDR.entity_type = -1;
  const LinkRun r = run_link(1);
  EXPECT_EQ(r.reached, RUNNING);
  // An ASSERT, because the next line reads the entity by this id and has nothing to read if none
  // was stored.
  ASSERT_GT(ENTHDR.adcom_last_entity, 0);
  EXPECT_EQ(reals_of(ENTHDR.adcom_last_entity), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(CommandEntries, PointOnAPickedCurveGoesBackToThePreviousLink) {
  Case c{52, 0, 0, 3, 0, {}, 0};
  prepare(c);
  const std::int32_t view = add_view();
  VIEWST.current_view = view;
  VIEWST.work_view = view;
  // Real words 2-4 and 5-7: the ends.
  const std::int32_t line = create(2, {}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f});
  // The word numbers given above for the ends count from 0, so the line runs from the origin to
  // (10, 0, 0). Its id goes into word 1, the first place for a picked entity.
  CONWRK.pick_list[1] = line;
  // The point (4, 3) lies beside the line. The nearest point on the line is (4, 0), so the x value
  // must stay 4 and the y value must drop from 3 to 0.
  CONREAL.real_params[0] = 4.0f;
  CONREAL.real_params[1] = 3.0f;
  const LinkRun r = run_link(52);
  EXPECT_EQ(r.reached, PREVIOUS);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 4.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 0.0f);
}

TEST_F(CommandEntries, CutByACircleWithNothingToCutGoesToTheDetailMagnification) {
  Case c{106, 0, 0, 0, 0, {}, 0};
  // prepare empties the pick list, which is the case of nothing to cut. The link word must then be
  // 105 as well, not 106 and not the running command's 205.
  prepare(c);
  const LinkRun r = run_link(106);
  EXPECT_EQ(r.reached, 105);
  EXPECT_EQ(r.link_word, 105);
}

TEST_F(CommandEntries, WorkersOfSubsystemsNotBuiltRecordTheirCallAndGoToTheMenu) {
  // A worker not built yet (as some NC operations' are) records its call
  // and goes to the menu; a spare link stands for one here.
  constexpr std::int32_t SPARE_LINK = 123;
  Case c{SPARE_LINK, 6, 0, 0, 0, {}, 0};
  prepare(c);
  // Any value but 1 would do: the check below expects 1, so the way to the menu must have reset
  // the group.
  CMDSTA.menu_group = 16;
  const LinkRun r = run_as_link(
      SPARE_LINK,
      [] {
        // The false passed after this function lets the worker's own body run instead of just
        // recording its name; that body is what calls unbuilt_worker.
        call_worker(Worker{"stand_in_worker", [] { unbuilt_worker("stand_in_worker"); }});
      },
      false);
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.menu_group, 1);
  EXPECT_EQ(unbuilt_worker_calls(), std::vector<std::string>{"stand_in_worker"});
  // This test fills the list on purpose, so it empties it again for the tests that require it to
  // be empty.
  clear_unbuilt_worker_calls();
}

// ---- Position input keeps the running command's state

void scribble() {
  // Overwrites words in several of the blocks that fill_pattern fills. Neither the integer 77 nor
  // the float 77 can equal a word of the pattern: both contain two equal neighbouring bytes, while
  // the pattern goes up by one from byte to byte. So a word that was not restored always differs.
  std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 77);
  std::fill(CONWRK.int_params, CONWRK.int_params + 300, 77);
  std::fill(CONREAL.real_params, CONREAL.real_params + 200, 77.0f);
  CMDSTA.step = 77;
  CMDSTA.reply = 77;
  CMDSTA.key_status = 77;
  CMDSTA.chord_tolerance = 77.0f;
  CMDSTA.prompt_layout.line = 77;
  CMDSTA.last_prompt[3] = 77;
  CMDSTA.transform_vector[2] = 77.0f;
  ADCOM.return_link = 77;
  SYSMOD.menu_mode = 77;
}

PositionInputSave pattern_state() {
  // Starts zeroed, so that anything save_command_state does not write is the same in both
  // snapshots. A word it does not copy is not compared by the tests below.
  PositionInputSave s{};
  save_command_state(s);
  return s;
}

// Fills the saved words with a pattern of their own, link word `running`.
void fill_pattern(std::int32_t running) {
  // An unsigned byte that wraps from 255 to 0, so long areas repeat the pattern after 256 bytes.
  // The lambda holds it by reference and the count runs on from one area to the next: the first
  // area takes 1 to 80, the second 81 to 184.
  std::uint8_t byte = 1;
  auto fill = [&byte](void* p, std::size_t n) {
    auto* b = static_cast<std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i) b[i] = byte++;
  };
  // Writes 20 words of four bytes beginning at step, thus running on into the members declared
  // after it. The lengths in this group depend on the order and size of the members in the blocks,
  // so a change to the layout of a block has to be matched here.
  fill(&CMDSTA.step, 20 * 4);
  fill(&CMDSTA.prompt_layout, 26 * 4);
  fill(&CONWRK, 256 * 4);
  fill(&CMDSTA.answer_marks, 30 * 4);
  fill(&CMDSTA.key_status, 26 * 4);
  fill(&ADCOM, 30 * 4);
  fill(&CONREAL, 128 * 4);
  fill(&SYSMOD.menu_mode, 4);
  fill(&CMDSTA.last_delta, 17 * 4);
  // The words from here on need real values, so they are set after the fills, which would
  // otherwise write over them.
  CMDSTA.link = running;
  CMDSTA.display_mode = 6;  // the prompt area is not reset afterwards
  // Position input marks the integer and real pages changed after restoring.
  ADCOM.page_dirty[1] = 1;
  ADCOM.page_dirty[2] = 1;
  CMDSTA.previous_link = 3;
}

// Compares raw bytes over the full size of the type, so even a single changed bit in a float
// counts as a difference.
bool same_bytes(const PositionInputSave& a, const PositionInputSave& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(CommandEntries, PositionInputRestoresTheCommandStateByteForByte) {
  // The words a run of the worker changes come back as they were.
  fill_pattern(RUNNING);
  const PositionInputSave before = pattern_state();
  // Changes the state at the moment the worker is called, so after the entry has made its copy.
  // The snapshot before was taken from the untouched pattern, and only a restore after the worker
  // can make the two equal.
  recorder_action = [](const Worker&) { scribble(); };
  const LinkRun r = run_link(48);
  EXPECT_EQ(r.workers, W{"prompt_point_on_curve"});
  EXPECT_EQ(r.reached, RUNNING);
  EXPECT_TRUE(same_bytes(pattern_state(), before));
}

TEST_F(CommandEntries, PositionInputReenteredDoesNotSaveAgain) {
  fill_pattern(RUNNING);
  const PositionInputSave before = pattern_state();
  // The first time the worker leaves for a step of its own (link 57).
  recorder_action = [](const Worker&) {
    scribble();
    // Leaves the worker before it has finished. The entry does not get to its restore, so the
    // saved copy stays in use and position_input_saved stays true.
    transfer_to_link(57);
  };
  LinkRun r = run_link(48);
  EXPECT_EQ(r.reached, 57);
  EXPECT_TRUE(position_input_saved);
  // Entered again while link 48 runs: nothing is saved over the copy, and
  // the end restores what the command had before the first entry.
  CMDSTA.link = 48;
  recorder_action = [](const Worker&) { scribble(); };
  r = run_link(48);
  EXPECT_EQ(r.reached, RUNNING);
  // Once restored, the copy is given up, so the next position input saves the state again.
  EXPECT_FALSE(position_input_saved);
  EXPECT_TRUE(same_bytes(pattern_state(), before));
}

}  // namespace

// Link 17 puts the lower-left corner of the picked entities into the first
// real parameters; link 16 in stretch mode moves the picked entities beyond
// the tenth word by the stretch vector, journalled.
TEST_F(CommandEntries, ListExtentsAndStretchUseTheGeometryRoutines) {
  Case c{17, 0, 0, 3, 0, {}, 0};
  prepare(c);
  const std::int32_t view = add_view();
  // All three view words name the new view before any entity is created or measured.
  VIEWST.current_view = VIEWST.work_view = VIEWST.model_view = view;
  const std::int32_t a = create(1, {}, {4.0f, -1.0f, 0.0f});
  const std::int32_t b = create(1, {}, {-2.0f, 5.0f, 0.0f});
  CONWRK.pick_list[0] = 2;
  CONWRK.pick_list[1] = a;
  CONWRK.pick_list[2] = b;
  // Called with false so that the geometry routine itself runs; with the recorder alone there
  // would be no corner to check.
  EXPECT_EQ(run_link(17, false).reached, RUNNING);
  // The corner takes the smallest x and the smallest y separately: -2 comes from b and -1 from a,
  // so it is neither of the two points.
  EXPECT_EQ(CONREAL.real_params[0], -2.0f);
  EXPECT_EQ(CONREAL.real_params[1], -1.0f);

  prepare({16, 0, 0, 3, 0, {}, 0});
  // A count of 11 makes word 11 the one entry beyond the tenth. prepare clears word 0 alone and
  // nothing here resets words 1 and 2, where a and b were put above, so the run also shows that
  // these early words are not moved.
  CONWRK.pick_list[0] = 11;
  CONWRK.pick_list[11] = b;
  CMDSTA.transform_vector[0] = 1.0f;
  CMDSTA.transform_vector[1] = 2.0f;
  CMDSTA.transform_vector[2] = 3.0f;
  EXPECT_EQ(run_link(16, false).reached, RUNNING);
  // (-2, 5, 0) plus (1, 2, 3) gives (-1, 7, 3). The id of b was put into word 2 as well as word
  // 11; moved for both, it would end at (0, 9, 6).
  EXPECT_EQ(reals_of(b), (std::vector<float>{-1.0f, 7.0f, 3.0f}));
  EXPECT_EQ(reals_of(a), (std::vector<float>{4.0f, -1.0f, 0.0f}));
  // One move of b gives exactly one journal entry of kind M.
  EXPECT_EQ(count_journalled('M', b, 0), 1);
}
