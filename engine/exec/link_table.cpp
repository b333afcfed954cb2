// The link table: one row per link number that has an entry, -4 to 224. The
// engine's own rows describe their entry routine in the common shape
// (command_entries.h); the others name another subsystem's entry routine.
#include "engine/exec/link_table.h"

#include <array>
#include <utility>

#include "addon/addon_links.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/display/display_commands.h"
#include "engine/display/display_passes.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/command_steps.h"
#include "engine/exec/extension_links.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/numbered_messages.h"
#include "engine/files/drawing_management.h"
#include "engine/files/files_links.h"
#include "engine/files/key_log_command.h"
#include "engine/geom/geometry_commands.h"
#include "engine/geom/hatch_boundary.h"
#include "engine/modals/captured_variables.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modals_links.h"
#include "engine/prompt/prompt_commands.h"
#include "engine/select/manipulation_modals.h"
#include "engine/select/select_commands.h"
#include "engine/store/undo_links.h"
#include "engine/surfaces/composite_curve.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/text/font_commands.h"
#include "engine/text/font_table.h"
#include "engine/views/view_commands.h"
#include "engine/views/views_links.h"
#include "engine/window/window_commands.h"
#include "exchange/iges/iges_links.h"
#include "exchange/other/other_links.h"
#include "library/library_links.h"
#include "nc/nc_links.h"
#include "output/output_links.h"
#include "platform/os/extension_library.h"

namespace {

constexpr Worker NOTHING{};

// Words set before or after a worker.
void reset_step() { CMDSTA.step = 1; }
void prompt_positions() { CMDSTA.position_prompt = 1; }

// Link 102: the plot, then the preview the plot command asked for.
void plot_entry() {
  call_worker(WORKER(run_plot_command));
  if (ICNTL.print_request == 1) {
    call_worker(WORKER(show_plot_preview));
  } else if (ICNTL.print_request == 2) {
    call_worker(WORKER(print_plot_preview));
    ICNTL.print_request = 0;
  }
  if (ICNTL.print_request != 1 && ICNTL.dialog_mode == 1) CMDSTA.menu_group = 1;
}

// A row for another subsystem's entry routine.
constexpr LinkRow external(std::int32_t link, LinkEntry entry) { return LinkRow{link, CommandEntry{}, entry}; }

constexpr LinkRow ROWS[] = {
    {LINK_DRAWING_MANAGEMENT, command(WORKER(run_drawing_management)).unchanged().then(Next::BY_WORKER)},
    {LINK_STORE_ENTITY, command_steps(store_described_entity).unchanged()},
    {LINK_OPERATIONS_MENU, command(WORKER(run_drawing_file_menu)).unchanged().then(Next::BY_WORKER)},
    {LINK_BLANK_DELETE, command_steps(blank_delete_display_items).unchanged()},
    {LINK_SELECT_ENTITIES, command(WORKER(run_select_entities_cmd))
                               .after_worker([] { CMDSTA.select_step = 1; })
                               .then(Next::PREVIOUS)},
    {LINK_PICK_AT_CROSSHAIR, command(WORKER(pick_entity_at_crosshair))
                                 .before_worker(pick_at_crosshair_before)
                                 .after_worker(pick_at_crosshair_after)
                                 .then(Next::PREVIOUS)},
    {LINK_WINDOW_FENCE, command_steps(window_fence_input)},
    {LINK_HATCH_BOUNDARY, command(WORKER(run_hatch_boundary_chain))
                              .before_worker([] { CMDSTA.modify_mode = 1; })
                              .then_link(LINK_HATCH_POINTS)},
    {LINK_HATCH_POINTS, command(WORKER(run_hatch_boundary_points)).unchanged().then(Next::PREVIOUS)},
    {LINK_ZOOM_DEPTH, command_steps(zoom_and_work_depth)},
    {10, command(WORKER(enter_view_layout)).view_return_rule().then(Next::VIEW_RETURN)},
    {11, command(WORKER(define_auxiliary_view)).view_return_rule().then(Next::VIEW_RETURN)},
    {12, command(WORKER(pan_zoom_rotate_view))},
    {13, command_by(Choose::SUB_ITEM, {{3, 3, WORKER(run_group_cmd)}}, WORKER(run_array_cmd))},
    {14, command_by(Choose::SUB_ITEM, {{2, 2, WORKER(run_group_explode_cmd)}}, WORKER(run_array_explode_cmd))},
    {LINK_GROUP_TRANSFORM, command(WORKER(gtrd))},
    {LINK_DUPLICATE_TRANSFORM, command_steps(duplicate_or_transform).unchanged()},
    {17, command_steps(list_extents_entry).unchanged().then(Next::SAME)},
    {LINK_MIRROR, command(WORKER(miror)).before_worker([] { ICNTL.help_context = HELP_MIRROR; })},
    {19, command_by(Choose::SUB_ITEM,
                    {{2, 2, WORKER(verify_line_entity)},
                     {3, 3, WORKER(verify_arc_entity)},
                     {LOWEST, 1, WORKER(verify_point_entity)}})
             .after_worker([] {
               CMDSTA.step = 1;
               CONWRK.pick_list[0] = 0;  // the construction count word
             })},
    {20, command_by(Choose::SUB_ITEM,
                    {{2, 2, WORKER(verify_ellipse_entity)},
                     {3, 3, WORKER(verify_hyperbola_entity)},
                     {4, 4, WORKER(verify_parabola_entity)},
                     {5, HIGHEST, NOTHING}},
                    WORKER(verify_spline_entity))
             .after_worker(reset_step)},
    {21, command_by(Choose::SUB_ITEM,
                    {{2, 2, WORKER(verify_group_entity)},
                     {3, 3, WORKER(verify_measurement)},
                     {4, 4, WORKER(verify_drafting_entity)},
                     {5, 5, WORKER(verify_polygon_entity)},
                     {6, 6, WORKER(verify_entity_attributes)},
                     {7, 7, WORKER(verify_view_of_definition)},
                     {9, 9, WORKER(highlight_entities_by_value)},
                     {10, 10, WORKER(count_entities_by_type)},
                     {11, 11, WORKER(list_used_levels)},
                     {LOWEST, 1, WORKER(verify_array_entity)}})
             .before_worker([] {
               // Item 8 verifies any picked entity.
               if (CMDSTA.sub_item != 8) return;
               CMDSTA.step = 1;
               transfer_to_link(LINK_VERIFY_ANY);
             })
             .after_worker(reset_step)},
    {LINK_VERIFY_ANY, command_steps(verify_any_entity_steps)},
    {LINK_REGION_SELECT_MODALS, command(WORKER(run_captured_variables_menu))},
    {LINK_SYSTEM_MODALS, command(WORKER(set_system_modals))},
    {LINK_PROPERTIES, command(WORKER(run_property_command))},
    {26, command(WORKER(run_moss_command)).after_worker(reset_step)},
    {LINK_ATTRIBUTES_BOM, command(WORKER(run_attributes_bom)).then_link(LINK_PROPERTIES)},
    {LINK_SAVE_AS, command(WORKER(save_drawing_command)).then(Next::RETURN)},
    external(LINK_DRAWING_FILE_SERVICE, drawing_file_service_link),
    external(LINK_DELETE_DRAWING, delete_drawing_link),
    {LINK_IGES_WRITE, command(WORKER(write_iges_file))},
    {LINK_IGES_READ, command(WORKER(prepare_iges_import))},
    {LINK_PATTERNS, command(WORKER(run_patterns_command)).after_worker([] {
       CMDSTA.step = 1;
       CMDSTA.sub_step = 1;
     })},
    {LINK_PATTERN_DEFINE, command(WORKER(define_pattern_command))
                              .after_worker([] { CMDSTA.sub_item = 2; })
                              .then_link(LINK_PATTERN_STORE)},
    {LINK_PATTERN_PLACE, command_steps(pattern_placement)},
    {LINK_PATTERN_STORE, command_steps(pattern_store)},
    {LINK_PATTERN_READ, command_steps(pattern_read).unchanged()},
    {LINK_IGES_TRANSLATE_ENTITIES, command(WORKER(translate_iges_entities))},
    {LINK_KEY_LOG_RECORDING, command(WORKER(run_key_log_command)).then_link(LINK_SYSTEM_MODALS)},
    {LINK_MANIPULATION_MODALS, command(WORKER(run_manipulation_modals_cmd))},
    {41, command(NOTHING)},
    {42, command(NOTHING)},
    {43, command(WORKER(write_patran_file))},
    {44, command_by(Choose::SUB_ITEM, {{2, 2, WORKER(write_postscript_file)}, {18, 18, WORKER(write_pdf_file)}},
                    WORKER(write_pcl5_file))},
    {LINK_GEOMETRIC_ANALYSIS, command(WORKER(run_geometric_analysis))},
    {46, command(WORKER(show_section_region)).unchanged().then_link(LINK_GEOMETRIC_ANALYSIS)},
    {47, command(WORKER(run_spline_analysis)).unchanged().then(Next::SAME)},
    {LINK_POSITION_INPUT, command_steps(position_input).unchanged()},
    {49, command(WORKER(run_clipboard_command))},
    {LINK_SHOW_MESSAGE, command(WORKER(show_error_and_resume)).unchanged()},
    {51, command(WORKER(write_interleaf_file))},
    {52, command_steps(point_or_parameter_on_curve).unchanged()},
    {53, command(WORKER(offset_stored_chain)).unchanged().then(Next::SAME)},
    {54, command_steps(curve_evaluation_entry).unchanged().then(Next::PREVIOUS)},
    {LINK_POINT_MENU, command(WORKER(prompt_point_construction)).before_worker(prompt_positions)},
    {LINK_POINT_STORE, command_steps(store_point_entry).unchanged()},
    {LINK_POINT_ON_CURVE, command_steps(point_on_curve).unchanged()},
    {LINK_LINE_MENU, command(WORKER(prompt_line_construction)).before_worker(prompt_positions)},
    {LINK_LINE_STORE, command_steps(store_line_entry).unchanged()},
    {LINK_LINE_STORE_2, command_steps(store_line60_entry).unchanged()},
    {LINK_LINE_STORE_3, command_steps(store_line61_entry).unchanged()},
    {LINK_CHAMFER, command(WORKER(build_chamfer_line))
                       .unchanged()
                       .before_worker([] { CMDSTA.previous_link = LINK_CHAMFER; })
                       .then(Next::RETURN)},
    {LINK_ARC_MENU, command(WORKER(prompt_arc_construction)).before_worker(prompt_positions)},
    {LINK_ARC_STORE, command_steps(store_arc_entry).unchanged()},
    {LINK_TANGENT_ARC, command(WORKER(build_tangent_arc_general))
                           .unchanged()
                           .before_worker([] { CMDSTA.previous_link = LINK_TANGENT_ARC; })
                           .then(Next::RETURN)},
    {LINK_CURVE_REDRAW, command(WORKER(redraw_curve_entities)).unchanged().then(Next::SAME)},
    {LINK_SPLINE_CONIC_MENU,
     command_by(Choose::SUB_ITEM, {{1, 1, WORKER(prompt_spline_construction)}}, WORKER(prompt_conic_construction))},
    {68, command_steps(conic_store).unchanged()},
    {LINK_SPLINE_STORE, command(WORKER(store_prepared_entity)).unchanged()},
    {LINK_OFFSET_CURVE, command_by(Choose::SUB_ITEM, {{2, 2, WORKER(prompt_offset_curve)}})},
    {LINK_OFFSET_ENGINE, command_steps(offset_store_entry).unchanged().then_link(LINK_OFFSET_CURVE)},
    {72, command(WORKER(prompt_composite_curve))},
    {73, command(WORKER(store_composite_curve))},
    {74, command(WORKER(trace_contour)).before_worker([] { ICNTL.help_context = HELP_CONTOURS; })},
    {LINK_STRING, command(WORKER(prompt_string_construction)).then(Next::BY_WORKER)},
    {LINK_STRING_SEGMENT, command(WORKER(prompt_string_arc_segment)).then_link(LINK_STRING)},
    {LINK_MOVE_STRETCH, command(WORKER(run_move_stretch_cmd)).before_worker([] { ICNTL.help_context = HELP_STRETCH; })},
    {LINK_STRETCH_ENGINE, command(WORKER(stretch_connected_lines))
             .link_word(LINK_MOVE_STRETCH)
             .before_worker([] { CONWRK.mode_word = 3; })
             .then_link(LINK_DUPLICATE_TRANSFORM)},
    {LINK_SEQUENCE_NUMBERS, command(WORKER(select_by_sequence_range))},
    {LINK_TRIM_EXTEND, command(WORKER(run_trim_extend_cmd))
             .before_worker([] { CMDSTA.menu_group = 28; })
             .after_worker([] { CMDSTA.menu_group = 16; })},
    external(LINK_DISPLAY_CONTROL, enter_display_control),
    external(LINK_PASS_R, display_pass_link<LINK_PASS_R>),
    external(LINK_PASS_S, display_pass_link<LINK_PASS_S>),
    {LINK_REDRAW_END, command_steps(redraw_end)},
    {LINK_ONE_WALK_REDRAW, command(WORKER(compute_view_extents)).unchanged().then(Next::BY_WORKER)},
    // Nothing: the entry returns, so the run ends with 86 and no recovery save.
    {86, command(NOTHING).unchanged().then(Next::BY_WORKER)},
    external(LINK_DESIGN_LIBRARY, run_design_library_command),
    {88, command(WORKER(read_point_line_file))},
    {LINK_MENU_PAGE, command_steps(menu_page_choice_entry)},
    {LINK_SELECT_LEVELS, command(Worker{"select_on_chosen_levels",
                                        [] {
                                          static std::int32_t work[4] = {};
                                          select_on_chosen_levels(work);
                                        }})
                             .traced_as(LINK_WINDOW_FENCE)
                             .link_word(LINK_WINDOW_FENCE)
                             .then_link(LINK_SELECT_ENTITIES)},
    {LINK_DIMENSION_PROMPT, command_steps(dimension_prompt_entry)},
    {92, command_steps(label_note_prompt_entry)},
    {LINK_DIMENSION_STORE, command_steps(dimension_store_entry).unchanged()},
    {94, command_steps(label_note_store_entry).unchanged()},
    {LINK_PROJECTION,
     command_by(Choose::SUB_ITEM, {{2, 2, WORKER(run_sectioning_cmd)}}, WORKER(prompt_projection_entities))},
    {LINK_SECTION_HATCH, command_steps(section_hatch)},
    {LINK_DRAFTING_MODALS, command_by(Choose::SUB_ITEM,
                    {{2, 2, WORKER(set_drafting_modals)},
                     {3, 3, WORKER(run_edit_drafting_cmd)},
                     {4, 4, WORKER(run_arrow_on_curve_cmd)},
                     {5, 5, WORKER(run_drafting_text_editor)},
                     {7, 7, WORKER(run_drafting_text_editor)},
                     {6, 6, WORKER(apply_drafting_standard)}},
                    WORKER(set_text_modals))},
    {98, command(WORKER(run_convert_curves_cmd))},
    {LINK_DRAFTING_LAYOUT, command(WORKER(layout_drafting_entity)).unchanged().then(Next::BY_WORKER)},
    {100, command_by(Choose::SUB_ITEM,
                     {{2, 2, WORKER(construct_rectangle)},
                      {3, 3, WORKER(construct_hexagon)},
                      {4, 4, WORKER(construct_ngon)}},
                     WORKER(construct_triangle))},
    {LINK_LINEAR_DIMENSION_MENU, command_steps(linear_dimension_menu)},
    {102, command_steps(plot_entry)},
    {103, command(WORKER(run_note_file_io_cmd))},
    {LINK_ORDINATE_DIMENSION, command(WORKER(prompt_ordinate_dimension)).then_link(LINK_LINEAR_DIMENSION_MENU)},
    {LINK_DETAIL_MAGNIFICATION, command(WORKER(run_detail_magnification_cmd))},
    {LINK_CUT_BY_CIRCLE, command_steps(cut_by_circle).unchanged()},
    {LINK_ORDINATE_STORE, command_steps(ordinate_store_entry).unchanged()},
    {LINK_RUNNING_DIMENSION, command(WORKER(prompt_running_dimension)).then_link(LINK_LINEAR_DIMENSION_MENU)},
    {LINK_RUNNING_STORE, command_steps(running_store_entry).unchanged()},
    {110, command(WORKER(run_geometric_tolerance_cmd))},
    external(LINK_UNDO, undo_link_entry),
    {112, command_steps(dxf_entry)},
    {113, command(WORKER(run_auto_recreation_cmd))},
    {114, command_by(Choose::SUB_ITEM,
                     {{8, 8, WORKER(import_gerber_file)},
                      {9, 9, WORKER(import_hpgl_file)},
                      {10, 10, WORKER(import_plot_file)}})},
    external(LINK_PASS_s, display_pass_link<LINK_PASS_s>),
    external(LINK_PASS_t, display_pass_link<LINK_PASS_t>),
    external(LINK_PASS_u, display_pass_link<LINK_PASS_u>),
    {118, command(WORKER(run_mif_command))},
    external(LINK_PASS_w, display_pass_link<LINK_PASS_w>),
    {120, command(NOTHING)},
    {LINK_SURFACE_CURVES, command_steps(surface_curve_items)},
    {122, command_steps(revolution_ruled_entry)},
    {LINK_3D_CURVE_STORE, command_steps(spline_3d_store_entry).unchanged().then(Next::RETURN)},
    {LINK_RULED_SURFACE_STORE,
     command_by(Choose::SUB_ITEM,
                {{2, 2, Worker{"finish_revolution_tabulated", [] { finish_revolution_tabulated(2); }}},
                 {3, 3, Worker{"finish_ruled_surface", [] { finish_ruled_surface(1); }}},
                 {4, 4, Worker{"finish_ruled_surface", [] { finish_ruled_surface(2); }}}},
                Worker{"finish_revolution_tabulated", [] { finish_revolution_tabulated(1); }})
         .unchanged()
         .then(Next::RETURN)},
    {125, command_by(Choose::SUB_ITEM, {{6, 6, WORKER(free_form_surface_cmd)}, {7, 7, WORKER(fillet_surface_cmd)}})},
    {126, command_steps(revolution_tabulated_entry).then(Next::RETURN)},
    {127, command(WORKER(trace_fillet_centre_path)).unchanged().then_link(LINK_SURFACE_PROJECTION)},
    {LINK_SURFACE_PROJECTION,
     command(WORKER(store_fillet_surface)).unchanged().after_worker(reset_step).then(Next::RETURN)},
    {LINK_SURFACE_SECTION_POINT, command_steps(surface_section_point).unchanged()},
    {LINK_SURFACE_SECTION_TRACE, command_steps(surface_plane_section_entry).unchanged()},
    {131, command_steps(drafted_curve_entry).unchanged().then(Next::SAME)},
    {132, command(WORKER(launch_help_viewer)).unchanged().then(Next::SAME)},
    {133, command(WORKER(edit_layout_views))},
    {LINK_SURFACE_COMMANDS, command_by(Choose::SUB_ITEM,
                     {{1, 1, Worker{"plane_surface_cmd", [] { plane_surface_cmd(CMDSTA.sub_item - 1); }}},
                      {12, 12, Worker{"plane_surface_cmd", [] { plane_surface_cmd(CMDSTA.sub_item - 1); }}},
                      {2, 2, WORKER(sphere_surface_cmd)},
                      {7, 7, WORKER(sphere_surface_cmd)},
                      {3, 3, WORKER(cylinder_surface_cmd)},
                      {8, 8, WORKER(cylinder_surface_cmd)},
                      {4, 4, WORKER(torus_surface_cmd)},
                      {9, 9, WORKER(torus_surface_cmd)},
                      {5, 5, Worker{"cone_surface_cmd", [] { cone_surface_cmd(4); }}},
                      {6, 6, WORKER(composite_surface_cmd)},
                      {11, 11, WORKER(composite_surface_cmd)}})},
    {LINK_SURFACE_ENGINES,
     command_by(Choose::SUB_ITEM,
                {{1, 1, Worker{"build_plane_surface", [] { build_plane_surface(CMDSTA.sub_item - 1); }}},
                 {12, 12, Worker{"build_plane_surface", [] { build_plane_surface(CMDSTA.sub_item - 1); }}},
                 {2, 2, WORKER(build_sphere_surface)},
                 {7, 7, WORKER(build_sphere_surface)},
                 {3, 3, WORKER(build_cylinder_surface)},
                 {8, 8, WORKER(build_cylinder_surface)},
                 {4, 4, WORKER(build_torus_surface)},
                 {9, 9, WORKER(build_torus_surface)},
                 {5, 5, WORKER(build_cone_surface)},
                 {6, 6, WORKER(pick_composite_surface_edges)}})
         .unchanged()
         .before_worker([] {
           if (CMDSTA.sub_item == 6) CMDSTA.link = LINK_SURFACE_ENGINES;
         })
         .then(Next::RETURN)},
    {138, command(WORKER(run_copy_screen_command))},
    {LINK_ENTITY_CHARACTERISTICS, command(WORKER(run_levels_pens_colors))},
    {LINK_SURFACE_EDGE_START, command_by(Choose::DRAFTING_KIND, {{LOWEST, 1, WORKER(trace_surface_edge_curve)}})
              .unchanged()
              .then(Next::PREVIOUS)},
    {143, command(WORKER(show_surface_section_region)).unchanged().then_link(LINK_GEOMETRIC_ANALYSIS)},
    external(LINK_ATTRIBUTE_EDITOR, edit_entity_attributes),
    {LINK_SURFACE_MESH_STORE, command_steps(surface_mesh_store).unchanged()},
    external(LINK_PASS_147, display_pass_link<LINK_PASS_147>),
    // NC machining: return is Next::SAME, back Next::PREVIOUS.
    {148, command(WORKER(decide_cut_containment)).unchanged().then_link(166)},
    {149, command(WORKER(key_in_nc_value)).then(Next::PREVIOUS)},
    {150, command(WORKER(nc_modals_command))},
    {151, command(WORKER(cl_file_edit_entry))},
    {152, command(WORKER(look_up_post_word)).unchanged().then(Next::PREVIOUS)},
    {153, command(WORKER(start_post_command)).after_worker([] { CMDSTA.step = 18; }).then_link(151)},
    {155, command(WORKER(point_to_point_command)).then(Next::BY_WORKER)},
    {156, command(WORKER(write_drill_path)).then(Next::BY_WORKER)},
    {157, command(WORKER(profile_pocket_command))},
    {158, command(WORKER(run_profile_passes))},
    {159, command(WORKER(run_pocket_passes))},
    {160, command(WORKER(surfacing_command))},
    {161, command_by(Choose::DRAFTING_CODE,
                     {{2, 2, WORKER(set_up_surface_patch)}, {3, 3, WORKER(next_five_axis_strip)}},
                     WORKER(compute_surface_cut_spacing))
              .unchanged()
              .then(Next::PREVIOUS)},
    {162, command(WORKER(generate_surface_path))
              .after_worker([] { CONWRK.head[2] = 24; })  // CONWRK word 3
              .then(Next::PREVIOUS)},
    {163, command(WORKER(generate_cut_pages)).unchanged().after_worker(go_on_after_cut_pages).then(Next::BY_WORKER)},
    {164, command(WORKER(define_containment)).before_worker([] {
       CMDSTA.sub_step = 1;
       CMDSTA.select_step = 1;
       CMDSTA.drafting_kind = 2;
       CMDSTA.chain_mode = 1;
     })},
    {165, command(WORKER(search_cut_crossings)).unchanged().before_worker(return_when_zt_limits_only).then_link(148)},
    {166, command(WORKER(apply_cut_containment)).unchanged().then(Next::SAME)},
    {167, command(WORKER(lathe_command))},
    {168, command(WORKER(define_tool_command)).after_worker(resume_after_tool_definition)},
    {172, command(WORKER(absolute_motion_command))},
    {173, command(WORKER(absolute_path_points)).then_link(172)},
    {174, command(WORKER(build_edge_chains)).unchanged().after_worker(start_surface_path_generation).then_link(162)},
    {175, command(WORKER(cl_output_command)).after_worker(reset_step)},
    {176, command(WORKER(write_cl_job_records)).unchanged().then(Next::SAME)},
    {177, command(WORKER(write_cl_tool_path)).unchanged().then(Next::SAME)},
    {178, command_steps(hidden_line_entry).before_worker([] { ICNTL.help_context = HELP_HIDDEN_LINE; })},
    {LINK_USER_FONTS, command(WORKER(run_font_command))},
    {LINK_CHARACTER_EDITOR, command(WORKER(run_character_editor))},
    {181, command_by(Choose::SUB_ITEM,
                     {{3, 3, Worker{"users",
                                    [] {
                                      if (ExtensionRoutine users = extension_export("users")) users();
                                    }}},
                      {4, 4, WORKER(show_addon_utilities_menu)},
                      {5, 5, Worker{"display_tolerance", [] { CMDSTA.display_tolerance = 0.001f; }}}})
              .after_worker(reset_step)},
    {LINK_MACRO_DIRECTORY, command(WORKER(set_macro_directory)).after_worker(reset_step)},
    external(LINK_REDO, redo_link_entry),
    {197, command(WORKER(run_cgm_command)).after_worker(reset_step)},
    {LINK_MACRO, command_steps(macro_entry)},
    {199, command(WORKER(run_blk_file_command))},
    external(222, addon_link_format_utilities),
    external(223, addon_link_seating_plan_menu),
    external(224, addon_link_sticker_menu),
};

constexpr std::size_t ROW_COUNT = std::size(ROWS);

// Every row names a link of the table once, outside the extension ranges.
constexpr bool rows_are_sound() {
  for (std::size_t i = 0; i < ROW_COUNT; ++i) {
    const std::int32_t n = ROWS[i].link;
    if (n < LINK_FIRST || n > LINK_LAST) return false;
    if ((n >= LINK_EXTENSION_FIRST && n <= LINK_EXTENSION_LAST) ||
        (n >= LINK_EXTENSION2_FIRST && n <= LINK_EXTENSION2_LAST))
      return false;
    for (std::size_t j = i + 1; j < ROW_COUNT; ++j)
      if (ROWS[j].link == n) return false;
  }
  return true;
}
static_assert(rows_are_sound());

template <std::size_t I>
void row_entry() {
  run_command_entry(ROWS[I].link, ROWS[I].command);
}

template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_row_entries(std::index_sequence<I...>) {
  return {&row_entry<I>...};
}
constexpr auto ROW_ENTRIES = make_row_entries(std::make_index_sequence<ROW_COUNT>{});

template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_extension_entries(std::index_sequence<I...>) {
  return {&extension_link_entry<static_cast<int>(I)>...};
}
constexpr auto EXTENSION_ENTRIES = make_extension_entries(std::make_index_sequence<LINK_LAST + 1>{});

struct TableBuilder {
  TableBuilder() {
    for (auto& slot : link_table) slot = nullptr;
    // The extension library's links take their number from their routine's name.
    for (std::int32_t n = LINK_EXTENSION_FIRST; n <= LINK_EXTENSION_LAST; ++n)
      link_table[n - LINK_FIRST] = EXTENSION_ENTRIES[n];
    for (std::int32_t n = LINK_EXTENSION2_FIRST; n <= LINK_EXTENSION2_LAST; ++n)
      link_table[n - LINK_FIRST] = EXTENSION_ENTRIES[n];
    for (std::size_t i = 0; i < ROW_COUNT; ++i)
      link_table[ROWS[i].link - LINK_FIRST] = ROWS[i].entry != nullptr ? ROWS[i].entry : ROW_ENTRIES[i];
  }
};

}  // namespace

LinkEntry link_table[LINK_TABLE_SIZE];
static TableBuilder table_builder;

std::span<const LinkRow> link_rows() { return ROWS; }

const LinkRow* link_row(std::int32_t n) {
  for (const LinkRow& r : ROWS)
    if (r.link == n) return &r;
  return nullptr;
}

bool is_engine_command_link(std::int32_t n) {
  const LinkRow* r = link_row(n);
  return r != nullptr && r->entry == nullptr;
}
