// Command entries with steps of their own, and the entries of the command
// entry table that do more than pick a worker; the store steps are in
// store_steps.cpp.
//
// Sections: the other table entries (links 5-198); blank, delete and display
// items (3); zoom and work depth (9); duplicate or transform (16); verify any
// entity (22); patterns (35-37); position input (48); points on curves (52,
// 57); end of a redraw (84); section hatch (96); linear-dimension menu (101);
// cut by a circle (106); surface curve items (121); surface section point
// (129).
#include "engine/exec/command_steps.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/implicit_point.h"
#include "engine/construct/point_engine.h"
#include "engine/display/display_commands.h"
#include "engine/display/display_passes.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/display/whole_drawing.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/command_step_words.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/work_arrays.h"
#include "engine/files/drawing_management.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/drafted_curve.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/geometry_commands.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/turn_tests.h"
#include "engine/modals/data_verification.h"
#include "engine/modals/modal_commands.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/macro_run.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/block_shrwrk.h"
#include "engine/select/detail_cut.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/select/surface_mesh_store.h"
#include "engine/store/block_adcom.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/views/view_commands.h"
#include "engine/views/view_fit.h"
#include "engine/window/surface_dialogs.h"
#include "engine/window/transform_dialogs.h"

std::int32_t forwarded_menu_link = -1;
PositionInputSave position_input_save{};
bool position_input_saved = false;

namespace {

using command_step_words::bounded;
using command_step_words::construction_count;

// Numbered forms of the display, depth and surface items.
constexpr std::int32_t DEPTH_FORM = 52;  // "Depth"
constexpr std::int32_t VIEW_NUMBER_FORM = 53;  // "View No."
constexpr std::int32_t SURFACE_PATHS_FORM = 197;  // "No.U-Paths", "No.V-Paths", "Pts/U-Path", "Pts/V-Path"

void mark_drawing_changed() { SYSMOD.drawing_modified = 1; }

}  // namespace

// ---- The other table entries

void pick_at_crosshair_before() { MACSTA.pick_at_crosshair = 1; }

void pick_at_crosshair_after() {
  MACSTA.pick_at_crosshair = 0;
  CMDSTA.select_step = 1;
  if (MACSTA.state == 2) record_macro_keys(-2);
}

// The lower-left corner goes to the first real parameters for the
// integer-parameter and pick lists, and to the base point of the transform
// words for the entity list.
void list_extents_entry() {
  switch (CONWRK.mode_word) {
    case 2:
      call_worker(
          Worker{"gm33", [] { gm33(bounded(construction_count(), 4095), CONWRK.int_params, CONREAL.real_params); }});
      break;
    case 3:
      call_worker(
          Worker{"gm33", [] { gm33(bounded(CONWRK.pick_list[0], 200), &CONWRK.pick_list[1], CONREAL.real_params); }});
      break;
    default:
      call_worker(Worker{"gm33", [] {
                           float corner[2];
                           gm33(bounded(construction_count(), 511), CONWRK.int_params, corner);
                           CMDSTA.base_point[0] = corner[0];
                           CMDSTA.base_point[1] = corner[1];
                         }});
      break;
  }
}

// The request (order, id) in the first two integer parameters, the point or
// parameter in the first real parameters.
void curve_evaluation_entry() {
  switch (CONWRK.mode_word) {
    case 2:
      call_worker(Worker{"evcxt", [] {
                           float t = 0.0f;
                           std::int32_t flag = 0;
                           evcxt(CONWRK.int_params, CONREAL.real_params, t, flag);
                           CONREAL.real_params[2] = t;
                           CONWRK.int_params[2] = flag;
                         }});
      break;
    case 3: break;
    case 4:
      call_worker(Worker{"orient_line_chain",
                         [] { orient_line_chain(bounded(CONWRK.pick_list[0], 200), &CONWRK.pick_list[1]); }});
      break;
    default: call_worker(Worker{"evaluate_curve_at_param", [] { evaluate_curve_at_param(CONWRK.int_params); }}); break;
  }
}

void menu_page_choice_entry() {
  forwarded_menu_link = -1;
  call_worker(Worker{"forward_menu_page_choice", [] { forwarded_menu_link = forward_menu_page_choice(); }});
  const std::int32_t next = forwarded_menu_link;
  if (CMDSTA.sub_item < 98 && CMDSTA.drafting_kind < 98 && next >= 0) {
    CMDSTA.step = 1;
    CMDSTA.sub_step = 1;
    CMDSTA.previous_link = LINK_OPERATIONS_MENU;
    CMDSTA.position_prompt = 1;
    SYSMOD.menu_state = 0;
    SYSMOD.menu_top = 0;
    transfer_to_link(next);
  }
  CMDSTA.menu_group = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void dimension_prompt_entry() {
  const std::int32_t kind = CMDSTA.drafting_kind;
  if (kind == 6 || kind == 7) {
    CMDSTA.drafting_code = kind * 2 + 23;
    call_worker(WORKER(prompt_radial_dimension));
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  if (kind == 5) {
    CMDSTA.drafting_code = 36;
    call_worker(WORKER(prompt_angular_dimension));
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  CMDSTA.drafting_code = 33;
  call_worker(WORKER(prompt_linear_dimension));
  transfer_to_link(LINK_LINEAR_DIMENSION_MENU);
}

void label_note_prompt_entry() {
  switch (CMDSTA.drafting_kind) {
    case 8: CMDSTA.drafting_code = 34; return call_worker(WORKER(prompt_general_label));
    case 9: CMDSTA.drafting_code = 34; return call_worker(WORKER(prompt_balloon));
    case 10: CMDSTA.drafting_code = 38; return call_worker(WORKER(create_centerline));
    default: CMDSTA.drafting_code = 38; return call_worker(WORKER(prompt_general_note));
  }
}

namespace {
void show_insufficient_memory() {
  Prompt36 message("    Insufficient Memory For Operation.");
  ig01(MESSAGE_AREA, message);
}
}  // namespace

void dxf_entry() {
  static bool arrays = false;
  arrays = false;
  call_worker(Worker{"alloc_dxf_work_arrays", [] { arrays = alloc_dxf_work_arrays(); }});
  if (!arrays) {
    show_insufficient_memory();
    return;
  }
  call_worker(WORKER(run_dxf_with_work_arrays));
  call_worker(WORKER(free_dxf_work_arrays));
}

void hidden_line_entry() {
  static bool ran = false;
  ran = true;
  call_worker(Worker{"run_hidden_line_removal", [] { ran = run_hidden_line_removal(); }});
  if (!ran) show_insufficient_memory();
}

void revolution_ruled_entry() {
  const std::int32_t item = CMDSTA.sub_item;
  if (item == 1 || item == 2) {
    call_worker(Worker{"revolution_tabulated_surface_cmd", [] { revolution_tabulated_surface_cmd(CMDSTA.sub_item); }});
    transfer_to_link(LINK_RULED_SURFACE_STORE);
  }
  if (item == 3 || item == 4) {
    call_worker(Worker{"ruled_surface_cmd", [] { ruled_surface_cmd(CMDSTA.sub_item - 2); }});
    transfer_to_link(LINK_RULED_SURFACE_STORE);
  }
}

void revolution_tabulated_entry() {
  if (CMDSTA.drafting_kind != 2) call_worker(WORKER(free_form_mesh_check));
  CMDSTA.link = ADCOM.return_link;
  call_worker(WORKER(store_free_form_surface));
}

void drafted_curve_entry() {
  // The first word stays the curve count the engine walks by; the engine
  // takes the work view itself.
  if (CONWRK.pick_list[0] == 0) return;
  call_worker(WORKER(build_drafted_curve));
}

void macro_entry() {
  // The macro goes on after its hand-off: its next key waits in MACSTA.key
  // for the input reader of the operations menu.
  call_worker(Worker{"run_macro", [] {
                       std::int32_t status = -1;
                       run_macro(MACSTA.key, status, 1);
                     }});
  CMDSTA.step = 1;
}

// ---- Link 3: blank, delete and display items

namespace {

// The link that was running when link 3 was entered.
std::int32_t blank_delete_return = LINK_OPERATIONS_MENU;

[[noreturn]] void delete_last_entity() {
  // The erase through eg08 is over: the pass draws whole views again.
  CMDSTA.single_entity_pass = 0;
  SYSMOD.highlight_mode = 0;
  std::vector<std::int32_t> deleted;
  std::int32_t screen[2] = {0, 0};
  eu15a(ENTHDR.adcom_last_entity, deleted, screen);
  ENTHDR.adcom_last_entity = 0;
  // The erase drew the entity in the background colour over the pixels it
  // shared with the curves it crossed, and its marker is still shown: the
  // picture is drawn whole again, and the command resumes after it.
  if (ICNTL.no_display != 1) {
    CMDSTA.link = blank_delete_return;
    repnt();
  }
  transfer_to_link(blank_delete_return);
}

[[noreturn]] void remove_last_entity() {
  if (ENTHDR.adcom_last_entity < 1) {
    CMDSTA.link = blank_delete_return;
    CMDSTA.sub_item = CMDSTA.reply;
    go_to_link_with_option(20);
  }
  eu02(ENTHDR.adcom_last_entity);
  if (ENTHDR.selected == 1) {
    if (blank_delete_return == LINK_GROUP_TRANSFORM && CMDSTA.step == 18) {
      CMDSTA.step = 2;
      std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), -1);
      ig08(CLEAR_QUESTION_COLUMN);
      transfer_to_link(LINK_OPERATIONS_MENU);
    }
    transfer_to_link(blank_delete_return);
  }
  if (ATTMOD.highlight_mode == 1)
    gru12a(ENTHDR.adcom_last_entity, 1);
  else
    draw_cursor_marker({ENTHDR.field_w4_a, ENTHDR.field_w4_b}, 8);
  CMDSTA.sub_item = 10;
  if (ENTHDR.entity_type == TYPE_GROUP) delete_last_entity();
  // eg08's pass draws this entity alone, in the background colour, and comes
  // back here with item 10.
  CMDSTA.single_entity_pass = 1;
  SYSMOD.highlight_mode = 1;
  eg08(ENTHDR.adcom_last_entity);
}

void ask_work_view() {
  std::int32_t shown = 0;
  view_id_to_number(VIEWST.work_view, shown);
  for (;;) {
    // The form offers the work view's number, which a form left empty
    // keeps; a number out of range asks again.
    std::int32_t number[1] = {shown};
    let_next_form_fields_stay_empty(1u);
    key_in_numbered_form(VIEW_NUMBER_FORM, FORM_MODE_EDIT, number, nullptr, number, nullptr);
    if (CMDSTA.key_status == 0) return;
    if (number[0] >= 1 && number[0] <= VIEWST.defined_views) {
      std::int32_t view = 0;
      view_number_to_id(number[0], view);
      if (view != VIEWST.work_view) {
        VIEWST.work_view = view;
        mark_drawing_changed();
        redraw_screen_furniture();
      }
      return;
    }
  }
}

// The view vectors setting is read under three names: the display passes and
// the frame's menu read CMDSTA.vector_display, the axes symbol
// CMDSTA.axes_mode and the drag commands the low two bits of
// CMDSTA.mode_bits; all three carry it.
void set_view_vectors_mode(std::int32_t mode) {
  for (std::int32_t* w : {&CMDSTA.vector_display, &CMDSTA.axes_mode, &CMDSTA.mode_bits}) *w = (*w & ~3) | mode;
}

// "View Vectors": the coordinate axes symbol in no view, the active view
// or every view (answers 1-3); answers 4 and 5 choose decimal or fractional
// display of lengths (reached through a menu file with more options), 6
// the second display menu (item 14). Asked as the group menus are, in the
// dialog style too: the frame's View > Vectors items post their answer's
// key after the command's, and a list box would leave that key to the
// group menu shown next.
void ask_view_vectors() {
  static Prompt36 title("View Vectors");
  static OptionList<120> options(3, "No View Vectors*View Vectors In Active View*View Vectors In All Views*");
  ask_menu_with_file(8, 7, 0, 0, title, options);
  if (CMDSTA.key_status >= 0) return;
  const std::int32_t item = CMDSTA.reply;
  if (item >= 1 && item <= 3) {
    change_axes_symbol([item] {
      set_view_vectors_mode(item - 1);
      redraw_screen_furniture();
    });
  } else if (item == 4 || item == 5) {
    SYSMOD.data_display_mode = item - 4;
    SYSMOD.drawing_modified = 1;
  }
}

void ask_view_of_definition() {
  static Prompt36 title("View Dependent Display");
  static OptionList<40> options(2, "All Views*View of Def*");
  ask_menu_choice(title, options);
  if (CMDSTA.key_status < 0 && CMDSTA.reply >= 1 && CMDSTA.reply <= 2) CMDSTA.view_of_def_mode = CMDSTA.reply - 1;
}

}  // namespace

void blank_delete_display_items() {
  if (CMDSTA.sub_item != 10) blank_delete_return = CMDSTA.link;
  CMDSTA.link = LINK_BLANK_DELETE;
  switch (CMDSTA.sub_item) {
    case 1: call_worker(WORKER(run_blank_cmd)); break;
    case 2:
      call_worker(Worker{"run_delete_cmd", [] {
                           std::int32_t work = 0;
                           run_delete_cmd(work);
                         }});
      break;
    case 3: call_worker(WORKER(set_z_clipping)); break;
    case 4: call_worker(WORKER(delete_newest_type14_run)); break;
    case 5: remove_last_entity();
    case 10: delete_last_entity();
    case 6: {
      const std::int32_t n = bounded(construction_count(), 511);
      for (std::int32_t i = 0; i < n; ++i) eu15(CONWRK.int_params[i]);
      transfer_to_link(CMDSTA.next_link);
    }
    case 9:
      ICNTL.help_context = HELP_VIEW_BORDERS;
      SYSMOD.view_borders = SYSMOD.view_borders == 1 ? 0 : 1;
      mark_drawing_changed();
      if (SYSMOD.view_borders == 0)
        repnt();
      else
        draw_view_borders();
      break;
    case 11:
      ICNTL.help_context = HELP_WORK_VIEW;
      ask_work_view();
      break;
    case 12:
      ICNTL.help_context = HELP_VIEW_OF_DEFINITION;
      ask_view_of_definition();
      break;
    case 7:
      ICNTL.help_context = HELP_VIEW_VECTORS_MENU;
      ask_view_vectors();
      break;
    // Item 14, and View Vectors' sixth answer, would show a second display
    // menu; its title, options and the words they set are not known, so it
    // goes back to the operations menu like the reserved items.
    case 8:
    case 13:
    case 14: break;
    default: call_worker(WORKER(run_blank_cmd)); break;
  }
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// ---- Link 9: zoom and work depth

namespace {

[[noreturn]] void set_work_depth(float depth) {
  CMDSTA.work_depth = depth;
  mark_drawing_changed();
  // The redraw ends at the saved link, not back in this one (which would
  // start the zoom command).
  CMDSTA.link = CMDSTA.view_return_link;
  repnt();
  transfer_to_link(CMDSTA.view_return_link);
}

// The depth the entity that gm05c just read (ENTHDR) keeps in its own data:
// a point's or line's z, the plane depth of an arc, conic, planar spline or
// 2-D string; `fallback` for the other types.
float stored_entity_depth(float fallback) {
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: return page_real(REAL_KIND, ENTHDR.real_offset + 2);
    case TYPE_LINE:
    case TYPE_ARC: return page_real(REAL_KIND, ENTHDR.real_offset + 4);
    case TYPE_CONIC:
    case TYPE_2D_STRING: return page_real(REAL_KIND, ENTHDR.real_offset + 2);
    case TYPE_PLANAR_SPLINE: return page_real(REAL_KIND, ENTHDR.real_offset + 7);
    default: return fallback;
  }
}

// The work depth of a picked entity from its two ends in the current view:
// their mid-depth. With two or more views shown the current view need not
// be the one the entity was drawn in, so an entity whose ends lie at one
// depth gives the depth it stores.
float picked_entity_depth(const float (&ends)[6], std::int32_t views) {
  const float mid = (ends[2] + ends[5]) / 2.0f;
  if (views >= 2 && ends[2] == ends[5]) return stored_entity_depth(mid);
  return mid;
}

std::int32_t view_return_flag_for_key(std::int32_t key) {
  switch (key) {
    case 14: return 20;
    case 17: return 21;
    case 24: return 22;
    default: return 1;
  }
}

}  // namespace

namespace {

constexpr std::int32_t RESCALE_QUESTION = 31;

// After a display pass or a pattern placement that drew outside the window:
// "Rescale?"; yes fits the views to the drawing's extents and redraws; then
// back to the link that made the entities, which goes on at its own step.
[[noreturn]] void rescale_step() {
  CMDSTA.drafting_code = 0;
  Prompt36 question("    Rescale?");
  ig04(question);
  const std::int32_t back = CMDSTA.return_link;
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) {
    fit_views_to_drawing();
    // The redraw ends at the link it was asked from: the command's own.
    CMDSTA.link = back;
    repnt();
  }
  transfer_to_link(back);
}

}  // namespace

void zoom_and_work_depth() {
  if (CMDSTA.drafting_code == RESCALE_QUESTION) rescale_step();
  if (CMDSTA.zoom_step < 1 || CMDSTA.zoom_step > 9) CMDSTA.zoom_step = 1;
  switch (CMDSTA.zoom_step) {
    case 8: {
      if (ICNTL.dialog_mode == 1) {
        // The "Depth" dialog takes a keyed depth itself.
        float depth = CMDSTA.work_depth;
        const std::int32_t choice = run_depth_dialog(depth);
        if (choice == 0 || choice == 1) CMDSTA.zoom_step = 1;
        if (choice == 0) transfer_to_link(CMDSTA.view_return_link);
        if (choice == 1) set_work_depth(depth);
        CMDSTA.zoom_step = choice == 2 ? 7 : 9;
      } else {
        static Prompt36 title("Change Depth");
        static OptionList<80> options(3, "Key In Depth*Depth Of A Point*Depth Of An Entity*");
        load_menu_file(8, 2, 0, 0, title, options);
        ask_menu_choice(title, options);
        if (CMDSTA.key_status >= 0) transfer_to_link(CMDSTA.view_return_link);
        CMDSTA.zoom_step = CMDSTA.reply == 1 ? 6 : CMDSTA.reply == 2 ? 7 : 9;
        if (CMDSTA.zoom_step == 6) transfer_to_link(LINK_ZOOM_DEPTH);
      }
      // One entity picked at the crosshair (a point for the point's depth);
      // the pick enters this link again at the step just stored, with the
      // id in CMDSTA.reply. Extra 1: a plain pick, which a picked 2-D string
      // does not turn into the selection menu.
      eg02(CMDSTA.zoom_step == 9 ? 1 : 0);
      if (CMDSTA.zoom_step == 7) CMDSTA.type_mask[0] = 1 << TYPE_POINT;
      ig10(1, 1, 0, 1);
    }
    case 6: {
      ICNTL.help_context = HELP_WORK_DEPTH;
      float depth[1] = {CMDSTA.work_depth};
      key_in_numbered_form(DEPTH_FORM, FORM_MODE_EDIT, nullptr, depth, nullptr, depth);
      // A later entry starts at the zoom again. Back leaves the depth alone,
      // and so does done with nothing typed.
      CMDSTA.zoom_step = 1;
      if (CMDSTA.key_status >= 0) transfer_to_link(CMDSTA.view_return_link);
      set_work_depth(depth[0]);
    }
    case 7:
    case 9: {
      // The pick came back: a later entry starts at the zoom again. Back,
      // done or a miss leaves the depth as it was.
      const std::int32_t step = CMDSTA.zoom_step;
      CMDSTA.zoom_step = 1;
      if (CMDSTA.key_status >= 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1)
        transfer_to_link(CMDSTA.view_return_link);
      const std::int32_t id = CMDSTA.reply;
      if (step == 7) {
        float p[3];
        gm03u(id, p);
        set_work_depth(p[2]);
      }
      float ends[6];
      gm05c(id, ends);
      set_work_depth(picked_entity_depth(ends, VIEWST.view_count));
    }
    default: break;
  }
  // The wheel and the middle button start the zoom command at their own
  // steps; the command's step word is 1 again once it has ended.
  const std::int32_t flag = view_return_flag_for_key(SYSMOD.last_key);
  if (flag != 1) SHRWRK.substep = flag;
  call_worker(WORKER(run_zoom_control));
  SHRWRK.substep = 1;
  transfer_to_link(CMDSTA.view_return_link);
}

// ---- Link 16: duplicate or transform

// Runs `body` with the work view as the current view.
void in_work_view(const std::function<void()>& body) {
  const std::int32_t current = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  body();
  VIEWST.current_view = current;
}

// The transform words give the move (CMDSTA.last_delta), the centre
// (CMDSTA.xf_centre), the angle (CMDSTA.rotate_angle) and the scale (1 minus
// CMDSTA.scale_complement); the motion kind is the pick list's second word.
void duplicate_or_transform() {
  switch (CONWRK.mode_word) {
    case 2: {
      const std::int32_t kind = std::clamp(CONWRK.pick_list[1], 1, 3);
      bool usable = true;
      in_work_view([&] {
        if (kind == GENERAL_TRANSFORM) {
          const std::int32_t axis[2] = {1, 0};
          usable = build_rotation_transform(axis, CMDSTA.xf_centre, CMDSTA.rotate_angle, general_transform()) ==
                   ROTATION_BUILT;
        }
        const std::int32_t n = bounded(construction_count(), 511);
        const float p[2] = {CMDSTA.rotate_angle, 1.0f - CMDSTA.scale_complement};
        for (std::int32_t i = 0; i < n && usable; ++i)
          gm35(CONWRK.int_params[i], CMDSTA.xf_centre, p, kind, CMDSTA.last_delta);
      });
      break;
    }
    case 3: {
      // The stretch moves the listed entities (groups through their members).
      const std::int32_t n = bounded(CONWRK.pick_list[0], 200);
      in_work_view([&] {
        const float origin[2] = {0.0f, 0.0f};
        const float p[2] = {0.0f, 1.0f};
        for (std::int32_t i = 10; i < n; ++i) {
          const std::int32_t id = CONWRK.pick_list[1 + i];
          if (id < 1 || !is_live_entity(id)) continue;
          eu04(id);
          if (ENTHDR.entity_type != TYPE_GROUP) {
            gm35(id, origin, p, MOVE_AND_SCALE, CMDSTA.transform_vector);
            continue;
          }
          const std::vector<std::int32_t> members = resident_int_data();
          const std::int32_t count =
              members.empty() ? 0 : std::clamp(members[0], 0, static_cast<std::int32_t>(members.size()) - 1);
          for (std::int32_t k = 1; k <= count; ++k)
            gm35(std::abs(members[static_cast<std::size_t>(k)]), origin, p, MOVE_AND_SCALE, CMDSTA.transform_vector);
        }
      });
      break;
    }
    default: {
      const std::int32_t n = bounded(construction_count(), 511);
      for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t id = CONWRK.int_params[i];
        dupl(id);
        CONWRK.int_params[i] = ENTHDR.adcom_last_entity;
      }
      break;
    }
  }
  transfer_to_link(CMDSTA.link);
}

// ---- Link 22: verify any entity

void verify_any_entity_steps() {
  if (CMDSTA.step == 2 || CMDSTA.step == 3) {
    if (CMDSTA.key_status >= 0) {
      CMDSTA.pick_echo = 0;
      ig08(CLEAR_QUESTION_COLUMN);
      CMDSTA.step = 1;
      transfer_to_link(LINK_OPERATIONS_MENU);
    }
    CMDSTA.step = 3;
    CONWRK.verify_page = VERIFY_PAGE_START;
    call_worker(WORKER(verify_any_entity));
  }
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), -1);
  Prompt36 message("    DV Entity Type");
  ig01(MESSAGE_AREA, message);
  CMDSTA.pick_echo = 1;
  CMDSTA.step = 2;
  // The pick request enters this link again at step 2 with the answer; the
  // fourth word keeps it out of the 2-D string rule, so that a line comes
  // back at once rather than through the selection menu.
  call_worker(Worker{"ig10", [] { ig10(1, 1, 1, 1); }});
  transfer_to_link(LINK_VERIFY_ANY);
}

// ---- Links 35, 36, 37: patterns

void pattern_placement() {
  if (CMDSTA.sub_item < 2 || CMDSTA.sub_item > 4) {
    call_worker(WORKER(ask_pattern_to_retrieve));
    CMDSTA.sub_item = 2;
  }
  if (CMDSTA.sub_item == 2) transfer_to_link(LINK_PATTERN_READ);
  if (CMDSTA.sub_item == 3) {
    call_worker(WORKER(place_pattern_entities));
    // Every batch is placed: the one "Rescale?" of the placement, when a
    // batch was drawn outside the window and the Rescale setting is On.
    CMDSTA.single_entity_pass = 0;
    if (CONWRK.head[2] == 1 && rescale_modal == 0) {
      CMDSTA.drafting_code = RESCALE_QUESTION;
      CMDSTA.sub_item = 4;
      CMDSTA.redraw_return_link = LINK_PATTERN_PLACE;
      CMDSTA.return_link = LINK_PATTERN_PLACE;
      DSPSTA.redraw_all = 1;
      transfer_to_link(LINK_ZOOM_DEPTH);
    }
  }
  // A paste is one placement: no other pattern is asked for after it.
  if (take_paste_placement()) {
    ig08(CLEAR_MESSAGE_LINE);
    CMDSTA.redraw_return_link = LINK_OPERATIONS_MENU;
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  if (ICNTL.dialog_mode == 1) {
    CMDSTA.sub_step = 3;
    CMDSTA.step = 1;
    CMDSTA.sub_item = 2;
    transfer_to_link(LINK_PATTERNS);
  }
  static Prompt36 title("Retrieval Continuation Mode");
  static OptionList<400> options(5,
                                 "Terminate*Quick Repeat With Same Name*Repeat With Same Name & Prompts*"
                                 "Begin Again With New Name*List Patterns And Begin Again*");
  ask_menu_with_file(6, 2, 2, 1, title, options);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 2 || CMDSTA.reply > 5) {
    ig08(CLEAR_MESSAGE_LINE);
    CMDSTA.redraw_return_link = LINK_OPERATIONS_MENU;
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  switch (CMDSTA.reply) {
    case 2:
      CMDSTA.step = CMDSTA.drafting_kind == 7 ? 9 : CMDSTA.drafting_kind;
      CMDSTA.sub_step = 4;
      break;
    case 3:
      CMDSTA.step = 1;
      CMDSTA.sub_step = 4;
      break;
    case 4: CMDSTA.sub_step = 3; break;
    default:
      gru8b(1);
      call_worker(WORKER(show_pattern_library));
      CMDSTA.sub_step = 3;
      break;
  }
  CMDSTA.sub_item = 2;
  transfer_to_link(LINK_PATTERNS);
}

void pattern_store() {
  static std::int32_t answer = 0;
  if (CMDSTA.sub_item != 2) {
    answer = 0;
    call_worker(Worker{"locate_pattern_file", [] { answer = locate_pattern_file(); }});
    if (answer == 2) CMDSTA.step = 10;
    if (answer == 3) CMDSTA.step = 9;
    transfer_to_link(LINK_PATTERN_DEFINE);
  }
  call_worker(Worker{"locate_pattern_file", [] { answer = locate_pattern_file(); }});
  call_worker(WORKER(store_pattern_command));
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void pattern_read() {
  call_worker(WORKER(read_pattern_file));
  CMDSTA.sub_item = 3;
  CONWRK.head[2] = 0;  // no batch drawn outside the window yet
  // The display passes draw the batches and leave "Rescale?" to the placement.
  CMDSTA.single_entity_pass = 1;
  transfer_to_link(LINK_PATTERN_PLACE);
}

// ---- Link 48: position input

namespace {

template <typename Block>
char* bytes_of(Block& b, std::size_t offset) {
  return reinterpret_cast<char*>(&b) + offset;
}

static_assert(offsetof(CmdstaBlock, redraw_return_link) - offsetof(CmdstaBlock, step) == 19 * 4);
static_assert(offsetof(CmdstaBlock, chord_tolerance) - offsetof(CmdstaBlock, key_status) == 25 * 4);
static_assert(offsetof(CmdstaBlock, last_prompt) + 16 * 4 - offsetof(CmdstaBlock, answer_marks) == 30 * 4);
static_assert(offsetof(CmdstaBlock, transform_vector) + 3 * 4 - offsetof(CmdstaBlock, last_delta) == 17 * 4);
static_assert(sizeof(AdcomBlock) == 30 * 4);

template <std::size_t N>
void copy_out(std::int32_t (&to)[N], const char* from) {
  std::memcpy(to, from, sizeof to);
}
template <std::size_t N>
void copy_in(char* to, const std::int32_t (&from)[N]) {
  std::memcpy(to, from, sizeof from);
}

}  // namespace

void save_command_state(PositionInputSave& s) {
  copy_out(s.cmdsta_steps, bytes_of(CMDSTA, offsetof(CmdstaBlock, step)));
  copy_out(s.prompt_layout, bytes_of(CMDSTA, offsetof(CmdstaBlock, prompt_layout)));
  copy_out(s.conwrk, bytes_of(CONWRK, 0));
  copy_out(s.prompt_state, bytes_of(CMDSTA, offsetof(CmdstaBlock, answer_marks)));
  copy_out(s.cmdsta_status, bytes_of(CMDSTA, offsetof(CmdstaBlock, key_status)));
  copy_out(s.adcom, bytes_of(ADCOM, 0));
  copy_out(s.conreal, bytes_of(CONREAL, 0));
  s.menu_mode = SYSMOD.menu_mode;
  copy_out(s.transform, bytes_of(CMDSTA, offsetof(CmdstaBlock, last_delta)));
}

void restore_command_state(const PositionInputSave& s) {
  copy_in(bytes_of(CMDSTA, offsetof(CmdstaBlock, step)), s.cmdsta_steps);
  copy_in(bytes_of(CMDSTA, offsetof(CmdstaBlock, prompt_layout)), s.prompt_layout);
  copy_in(bytes_of(CONWRK, 0), s.conwrk);
  copy_in(bytes_of(CMDSTA, offsetof(CmdstaBlock, answer_marks)), s.prompt_state);
  copy_in(bytes_of(CMDSTA, offsetof(CmdstaBlock, key_status)), s.cmdsta_status);
  copy_in(bytes_of(ADCOM, 0), s.adcom);
  copy_in(bytes_of(CONREAL, 0), s.conreal);
  SYSMOD.menu_mode = s.menu_mode;
  copy_in(bytes_of(CMDSTA, offsetof(CmdstaBlock, last_delta)), s.transform);
}

void position_input() {
  // The row leaves the link word alone: the running link decides the save.
  const bool nested = CMDSTA.link == LINK_POSITION_INPUT || CMDSTA.previous_link == LINK_POSITION_INPUT ||
                      CMDSTA.link == LINK_REDRAW_END;
  if (!nested) {
    save_command_state(position_input_save);
    position_input_saved = true;
    CMDSTA.step = 1;
    CMDSTA.sub_item = 1;
    SYSMOD.menu_mode = 0;
    CMDSTA.next_link = LINK_POINT_ON_CURVE;
  }
  CMDSTA.link = LINK_POSITION_INPUT;
  CMDSTA.position_prompt = 1;
  call_worker(WORKER(prompt_point_on_curve));
  if (position_input_saved) {
    // The restored words cover CMDSTA.implicit_made, which tells the
    // waiting pick whether a point was made: it outlives the restore.
    const std::int32_t made = CMDSTA.implicit_made;
    restore_command_state(position_input_save);
    CMDSTA.implicit_made = made;
    position_input_saved = false;
  }
  mark_page_changed(INT_KIND);
  mark_page_changed(REAL_KIND);
  if (CMDSTA.display_mode != 6) repntm();
  transfer_to_link(CMDSTA.link);
}

// ---- Links 52 and 57: points on curves

void point_or_parameter_on_curve() {
  const std::int32_t id = CONWRK.pick_list[1];
  float* p = CONREAL.real_params;
  switch (CONWRK.mode_word) {
    case 2: {
      eu02(id);
      if (ENTHDR.entity_type == TYPE_3D_STRING) {
        float q[3] = {p[0], p[1], CMDSTA.work_depth};
        float out[3];
        float t = 0.0f;
        gm01r(id, q, out, t);
        p[3] = t;
      } else {
        float out[2];
        gm01l(id, p, out);
        p[0] = out[0];
        p[1] = out[1];
      }
      break;
    }
    case 3: {
      float out[2];
      gm01l(id, p, out);
      p[0] = out[0];
      p[1] = out[1];
      break;
    }
    default: {
      const std::int32_t ids[2] = {CONWRK.pick_list[1], CONWRK.pick_list[2]};
      float out[2];
      gm02b(ids, p, out);
      p[0] = out[0];
      p[1] = out[1];
      break;
    }
  }
  if (CMDSTA.modify_mode == 1 && CMDSTA.previous_link == LINK_POINT_STORE) {
    ENTHDR.entity_type = CONWRK.entity_type;
    if (CMDSTA.option_word != 0 && CMDSTA.position_mode == 1) transfer_to_link(LINK_OPERATIONS_MENU);
    transfer_to_link(LINK_STORE_ENTITY);
  }
  transfer_to_link(CMDSTA.previous_link);
}

void point_on_curve() {
  // Position input runs its engine as re-creation only under the forced repeat.
  call_worker(Worker{"compute_point_on_curve", [] {
                       compute_point_on_curve(CMDSTA.force_repeat == 2 ? 1 : CMDSTA.repeat_mode, CONWRK.subtype,
                                              CONWRK.int_params, CONREAL.real_params, CMDSTA.work_depth);
                     }});
  store_position_point();
}

// ---- Link 84: end of a redraw

void redraw_end() {
  // After the whole-drawing pass the furniture and the marks are drawn.
  const bool drawn = take_whole_drawing_furniture();
  if (SYSMOD.last_key != 18 && !drawn) {
    redraw_screen_furniture();
    // A redraw of the whole window erased the axes symbol with it.
    redraw_view_vectors_if_erased();
  }
  // Every selected entity is drawn selected again, in the look its unpick
  // takes off: the marker where the selection marks, else the highlight
  // (a highlight under a marker's exclusive-or outlasted the unpick).
  if (ENTHDR.adcom_selection_count > 0 && !drawn) {
    const std::int32_t walk = DSPSTA.walk_all;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) {
      get_entity_selected_flag(id);
      if (ENTHDR.selected == 1) show_selection_look(id);
    }
    DSPSTA.walk_all = walk;
  }
  if (ICNTL.abort_request == 1) DSPSTA.walk_all = 1;
  ICNTL.abort_request = 0;
  transfer_to_link(CMDSTA.redraw_return_link);
}

// ---- Link 96: section hatch

void section_hatch() {
  if (CMDSTA.sub_item == 2) {
    call_worker(WORKER(build_crosshatch_entity));
    CMDSTA.link = LINK_PROJECTION;
    eg08(ENTHDR.adcom_last_entity);
  }
  if (CMDSTA.sub_item == 3) {
    ig08(CLEAR_QUESTION_COLUMN);
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  call_worker(WORKER(project_entities_along_depth));
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// ---- Link 101: linear-dimension menu

void linear_dimension_menu() {
  if (CMDSTA.step != 2) {
    static Prompt36 title("Linear Dimensions");
    static OptionList<400> options(8,
                                   "Horizontal*Vertical*Point-To-Point*Parallel*XT Ordinate*YT Ordinate*"
                                   "Running Horizontal*Running Vertical*");
    ICNTL.help_context = HELP_LINEAR_DIMENSIONS;
    // Drafting item 6; key 17 belongs to the Geometric Analysis menu.
    ask_menu_with_file(16, 6, 0, 0, title, options);
    if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 8) transfer_to_link(LINK_OPERATIONS_MENU);
  }
  const std::int32_t item = std::clamp(CMDSTA.reply, 1, 8);
  static constexpr std::int32_t NEXT_BY_ITEM[8] = {LINK_DIMENSION_STORE, LINK_DIMENSION_STORE, LINK_DIMENSION_STORE,
                                                   LINK_DIMENSION_STORE, LINK_ORDINATE_STORE,  LINK_ORDINATE_STORE,
                                                   LINK_RUNNING_STORE,   LINK_RUNNING_STORE};
  CMDSTA.next_link = NEXT_BY_ITEM[item - 1];
  if (item <= 4) {
    CMDSTA.sub_item = item;
    CMDSTA.drafting_kind = item;
    CMDSTA.drafting_code = 33;
    transfer_to_link(LINK_DIMENSION_PROMPT);
  }
  if (item <= 6) {
    CMDSTA.sub_item = item - 4;
    CMDSTA.drafting_code = 40;
    transfer_to_link(LINK_ORDINATE_DIMENSION);
  }
  CMDSTA.sub_item = item - 6;
  CMDSTA.drafting_code = 42;
  transfer_to_link(LINK_RUNNING_DIMENSION);
}

// ---- Link 106: cut by a circle

void cut_by_circle() { run_cut_by_circle(); }

// ---- Link 121: surface curve items

namespace {
// The picked surface stored again with the new path counts; asked again
// from the counts while no surface is picked.
void modify_existing_surface() {
  CMDSTA.sub_item = 8;
  call_worker(WORKER(copy_surface_to_work_area));
  // Back at the surface pick: the counts are asked again.
  if (CMDSTA.key_status == 0) {
    CMDSTA.sub_item = 6;
    transfer_to_link(CMDSTA.link);
  }
}
}  // namespace

void surface_curve_items() {
  switch (CMDSTA.sub_item) {
    case 2: call_worker(WORKER(surface_edge_curve_cmd)); break;
    case 3: call_worker(WORKER(surface_intersection_curve_cmd)); break;
    case 4: call_worker(WORKER(project_curve_to_surface_cmd)); break;
    case 5:
    case 9: call_worker(WORKER(surface_intersection_cmd)); break;
    case 6: {
      ICNTL.help_context = HELP_SURFACE_PATHS;
      // The form shows the counts the next surface would get, so that a
      // drawing that never set them does not offer (and keep) zeros.
      std::int32_t counts[4];
      for (int i = 0; i < 4; ++i) counts[i] = surface_path_modal(i);
      if (ICNTL.dialog_mode == 1) {
        // The dialog asks "Modify Surfaces?" itself: 1 ticked, 2 not, 0 Cancel.
        const std::int32_t answer = run_surface_path_dialog(counts);
        if (answer == 0) break;
        for (int i = 0; i < 4; ++i) CMDSTA.surface_path_counts[i] = std::max(counts[i], 2);
        mark_drawing_changed();
        if (answer == 1) modify_existing_surface();
        break;
      }
      key_in_numbered_form(SURFACE_PATHS_FORM, FORM_MODE_EDIT, counts, nullptr, counts, nullptr);
      if (CMDSTA.key_status != 0) {
        for (int i = 0; i < 4; ++i) CMDSTA.surface_path_counts[i] = std::max(counts[i], 2);
        mark_drawing_changed();
      }
      CMDSTA.sub_item = 7;
      [[fallthrough]];
    }
    case 7: {
      Prompt36 question("    Modify Existing Surface?");
      ig04(question);
      if (CMDSTA.key_status >= 0 || CMDSTA.reply != 1) break;
      CMDSTA.sub_item = 8;
      [[fallthrough]];
    }
    case 8: modify_existing_surface(); break;
    case 10: call_worker(WORKER(run_cross_section_cmd)); break;
    case 11: call_worker(WORKER(run_surface_normals_cmd)); break;
    case 12: call_worker(WORKER(modify_surface_parameters)); break;
    case 13: call_worker(WORKER(define_lines_from_surface)); break;
    default:
      call_worker(Worker{"define_3d_spline_points_cmd", [] { define_3d_spline_points_cmd(CMDSTA.sub_item - 1); }});
      break;
  }
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// ---- Link 129: section point on a surface

// The state word is the one the link's callers set (1 the confined
// intersection, 2 and 3 the others); the selection links keep their own
// step word apart from it.
void surface_section_point() {
  static std::int32_t projected = 0;
  if (CMDSTA.section_state != 2 && CMDSTA.section_state != 3) call_worker(WORKER(trace_surface_section_curve));
  projected = 0;
  call_worker(Worker{"project_construction_point", [] {
                       projected = project_construction_point(CONWRK.pick_list[1], CONWRK.int_params[0] == 2 ? 4 : 3);
                     }});
  if (projected == 0) {
    CMDSTA.step = 21;
    CMDSTA.drafting_kind = 1;
    transfer_to_link(LINK_POINT_MENU);
  }
  if (CMDSTA.section_state == 3) transfer_to_link(LINK_OPERATIONS_MENU);
  ENTHDR.entity_type = CONWRK.entity_type;
  ENTHDR.subtype = CONWRK.subtype;
  ENTHDR.int_count = bounded(CONWRK.int_count, MAX_INT_WORDS);
  ENTHDR.real_count = bounded(CONWRK.real_count, MAX_REAL_WORDS);
  transfer_to_link(LINK_STORE_ENTITY);
}
