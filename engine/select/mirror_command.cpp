// The mirror command (link 18, miror): mirrors the selected entities across
// the plane through an axis (two crosshair positions, two point entities or
// a line) and the work view's depth direction, as copies beside them or in
// their place.
//
// Sections: rules without shared words; the command's state; the axis; the
// selection and the questions; the mirror pass (each entity's images go
// through the display passes, which come back at steps 7 and 8); miror.
#include "engine/select/mirror_command.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_read.h"
#include "engine/store/mirror_copy.h"
#include "engine/store/saved_state.h"

// ---- Rules

bool mirror_plane_through_axis(const float first[3], const float second[3], const float depth[3], MirrorPlane& plane) {
  float d[3];
  vsub(first, second, d);
  std::int32_t parallel = 0;
  axbu(d, depth, plane.normal, parallel);
  if (parallel != 0) return false;
  plane.offset = dot(plane.normal, first);
  return true;
}

std::int32_t preset_mirror_flag(std::int32_t modal) {
  if (modal == 2) return -1;
  return modal == 1 ? 1 : 0;
}

bool is_mirrored(std::int32_t type, std::int32_t subtype) { return !(type == TYPE_ARC && subtype == 10); }

bool mirror_takes_line_font(std::int32_t type) { return carries_line_font(type); }

namespace {

// ---- The command's state, kept across the selection and the display passes

enum MirrorStep : std::int32_t {
  STEP_START = 1,
  STEP_LINE_PICKED = 3,
  STEP_SELECTED = 5,
  STEP_ERASED = 7,
  STEP_DRAWN = 8,
  STEP_MESSAGE_SHOWN = 9,
  STEP_FIRST_POINT_PICKED = 13,
  STEP_SECOND_POINT_PICKED = 14,
};

// The attributes in force when the mirror pass began.
struct SavedAttributes {
  bool held = false;  // the words below are to be put back
  CurrentAttributeWords words;  // attribute words of new entities
  std::int32_t walk_all = 0;  // DSPSTA.walk_all
};

struct MirrorWork {
  std::int32_t axis_mode = 0;  // 1-3 as answered
  bool axis_drawn = false;  // the axis is shown as a screen segment
  bool axis_shown = false;  // the axis was put on the screen in this run
  std::int32_t segment[4] = {0, 0, 0, 0};  // its pixels
  float first[3] = {0, 0, 0};  // axis points, current view then model
  float second[3] = {0, 0, 0};
  std::int32_t axis_line = 0;  // the picked line (axis by line)
  std::int32_t retain = 0;  // the image replaces the entity
  std::int32_t readable = 0;  // text stays readable
  std::vector<std::int32_t> walk;  // the selected entities, newest first
  std::size_t next = 0;  // position in the walk
  ProgressCounter progress;
  SavedAttributes saved;
};

MirrorWork work;

constexpr std::int32_t ENTRY_ERROR_EDGE_ON = 28;
constexpr std::int32_t MARKER_POSITION = 7;
constexpr std::int32_t HIGHLIGHT_COLOUR = 4;
constexpr std::int32_t PARALLEL_PICKING_BIT = 16;
// The most entities one selection hands over.
constexpr std::int32_t SELECTION_LIMIT = 32767;

void filter_one_type(std::int32_t type) {
  eg02(0);
  CMDSTA.type_mask[type / 16] = 1 << (type % 16);
}

[[noreturn]] void pick_one(std::int32_t step, std::int32_t offset) {
  CMDSTA.step = step;
  ig10(1, 1, offset, 1);
}

// ---- The axis

// The axis segment on the screen; drawing it twice removes it.
void draw_axis() { draw_screen_segment(HIGHLIGHT_COLOUR, work.segment); }

// The pixel of the first point, in window pixels, anchors the rubber band.
void anchor_rubber_band(const std::int32_t pixel[2]) {
  anchor_echo_at_pixel(pixel);
  SYSMOD.anchor_point[0] = work.first[0];
  SYSMOD.anchor_point[1] = work.first[1];
}

// How the axis menu was answered: 0 the command ends.
std::int32_t ask_axis_mode() {
  work.axis_drawn = false;
  CMDSTA.step = 10;
  show_message_line("Mirror");
  static Prompt36 title("Define Mirror Axis By:");
  static OptionList<80> options(3, "Two Crosshair Positions*Selecting Two Points*Selecting A Line*");
  load_menu_file(13, 4, 0, 0, title, options);
  ask_menu_choice(title, options);
  if (!prompt_answered() || CMDSTA.reply < AXIS_BY_CROSSHAIR || CMDSTA.reply > AXIS_BY_LINE) return 0;
  work.axis_mode = CMDSTA.reply;
  if (work.axis_mode != AXIS_BY_LINE) {
    work.axis_drawn = true;
    show_message_line("Define Mirror Axis");
  }
  return work.axis_mode;
}

// Waits for an axis position with `prompt`; true for a position.
bool wait_axis_position(std::string_view dialog_prompt) {
  SYSMOD.position_wait = 1;
  Prompt36 record(text_prompts() ? "Indicate Position" : dialog_prompt);
  wait_key_with_prompt_c(record);
  SYSMOD.position_wait = 0;
  draw_cursor_marker(CMDSTA.cursor_pixel, MARKER_POSITION);
  return prompt_answered();
}

// What follows an axis question.
enum class AxisOutcome { DONE, AGAIN, MENU, END };

AxisOutcome first_crosshair_position() {
  CMDSTA.step = 11;
  std::int32_t edge_on = 0;
  work_plane_edge_on(edge_on);
  if (edge_on != 0) {
    CMDSTA.step = STEP_MESSAGE_SHOWN;
    go_to_link_with_option(ENTRY_ERROR_EDGE_ON);
  }
  if (!wait_axis_position("Indicate Mirror Axis Start")) return prompt_backed() ? AxisOutcome::MENU : AxisOutcome::END;
  map06(CMDSTA.cursor_pixel, work.first);
  anchor_rubber_band(CMDSTA.cursor_pixel);
  return AxisOutcome::DONE;
}

AxisOutcome second_crosshair_position() {
  CMDSTA.step = 12;
  SYSMOD.menu_mode = ECHO_LINE;
  const bool position = wait_axis_position("Indicate Mirror Axis End");
  SYSMOD.menu_mode = ECHO_NONE;
  if (!position) return prompt_backed() ? AxisOutcome::AGAIN : AxisOutcome::END;
  map06(CMDSTA.cursor_pixel, work.second);
  return AxisOutcome::DONE;
}

// Both axis points are known in the current view: the axis is shown and
// taken to model coordinates.
void axis_points_known() {
  work.axis_mode = -work.axis_mode;
  std::int32_t a[2], b[2];
  map02(work.first, a);
  map02(work.second, b);
  work.segment[0] = a[0];
  work.segment[1] = a[1];
  work.segment[2] = b[0];
  work.segment[3] = b[1];
  work.axis_shown = true;
  draw_axis();
  const float first[3] = {work.first[0], work.first[1], work.first[2]};
  const float second[3] = {work.second[0], work.second[1], work.second[2]};
  map05(first, work.first);
  map05(second, work.second);
}

// How the pick of an axis point came back.
enum class PointPick { BACK, NONE, TAKEN };

// The pick of an axis point has come back: a live point's position in the
// current view goes into `at`.
PointPick take_axis_point(float (&at)[3]) {
  SYSMOD.position_wait = 0;
  if (prompt_backed()) return PointPick::BACK;
  if (!prompt_answered() || CMDSTA.pick_pending != 0 || !is_live_entity(CMDSTA.reply)) return PointPick::NONE;
  gm03t(CMDSTA.reply, at);
  return PointPick::TAKEN;
}

// The plane through the axis; false when there is none.
bool set_mirror_plane() {
  float depth[3];
  const float z[3] = {0, 0, 1};
  view_direction_to_model(z, VIEWST.work_view, depth);
  MirrorPlane plane;
  if (!mirror_plane_through_axis(work.first, work.second, depth, plane)) return false;
  // The axis direction reflects the tangents of 3-D string point records.
  CONREAL.real_params[MIRROR_AXIS_WORD] = work.first[0] - work.second[0];
  CONREAL.real_params[MIRROR_AXIS_WORD + 1] = work.first[1] - work.second[1];
  const float words[4] = {plane.normal[0], plane.normal[1], plane.normal[2], plane.offset};
  eu14(words);
  return true;
}

// ---- The selection and the questions

[[noreturn]] void select_entities() {
  show_message_line("Mirror");
  CMDSTA.modal_bits |= PARALLEL_PICKING_BIT;
  eg02(0);
  std::copy(std::begin(MIRROR_TYPE_MASK), std::end(MIRROR_TYPE_MASK), CMDSTA.type_mask);
  CMDSTA.option_word = 357;
  CMDSTA.step = STEP_SELECTED;
  ig10(SELECTION_LIMIT, -8, 6, 1);
}

// The flag a modal gives, or the answer to its question; -1 when the
// question was left without an answer.
std::int32_t mirror_flag(std::int32_t modal, std::int32_t step, std::string_view title, std::string_view question,
                         std::int32_t on_yes) {
  const std::int32_t preset = preset_mirror_flag(modal);
  if (preset >= 0) return preset;
  CMDSTA.step = step;
  show_message_line(title);
  Prompt36 record(question);
  ig04(record);
  if (!prompt_answered()) return -1;
  return CMDSTA.reply == 1 ? on_yes : 1 - on_yes;
}

// ---- The mirror pass

void hold_attributes() {
  work.saved.words = CurrentAttributeWords::now();
  work.saved.walk_all = DSPSTA.walk_all;
  work.saved.held = true;
}

void restore_attributes() {
  if (!work.saved.held) return;
  work.saved.words.put_back();
  DSPSTA.walk_all = work.saved.walk_all;
  work.saved.held = false;
}

// The selected entities, newest first.
std::vector<std::int32_t> selected_entities_newest_first() {
  return walked_entity_ids(WalkOrder::NEWEST_FIRST, false, [](std::int32_t) { return ENTHDR.selected == 1; });
}

// Groups hand their selection to their members.
void select_group_members() {
  for (const std::int32_t id : selected_entities_newest_first()) {
    eu04(id);
    if (ENTHDR.entity_type != TYPE_GROUP) continue;
    for (const std::int32_t m : current_member_ids())
      if (is_live_entity(m)) eg07(m, 1);
    eg07(id, 0);
  }
}

// The source entity's attributes become current so that its image takes
// them.
void take_attributes(std::int32_t id) {
  eu02(id);
  if (mirror_takes_line_font(ENTHDR.entity_type)) CMDSTA.line_font = ENTHDR.field_26_31;
  SYSMOD.colour = ENTHDR.colour;
  ADCOM.current_pen = ENTHDR.pen;
  SYSMOD.weight = ENTHDR.weight;
  SYSMOD.area_fill = ENTHDR.field_24_25;
  if (SYSMOD.copy_layer_mode != 1) ADCOM.current_level = ENTHDR.level;
}

// The image of the entity in hand, drawn through its display pass, which
// comes back at step 8; returns when there is none.
void mirror_entity(std::int32_t id) {
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  take_attributes(id);
  const std::int32_t view = VIEWST.current_view;
  const std::int32_t modify = CMDSTA.modify_mode, select_state = CMDSTA.select_state;
  VIEWST.current_view = VIEWST.work_view;
  CMDSTA.modify_mode = work.retain;
  CMDSTA.select_state = work.readable;
  std::int32_t image = 0;
  eu12(id, image);
  CMDSTA.modify_mode = modify;
  CMDSTA.select_state = select_state;
  VIEWST.current_view = view;
  if (image == 0) return;
  CMDSTA.step = STEP_DRAWN;
  CMDSTA.list_redraw = 1;
  eg08(image);
}

// Goes on through the walk from work.next; returns when it is done.
void mirror_pass() {
  while (work.next < work.walk.size()) {
    const std::int32_t id = work.walk[work.next++];
    if (!is_live_entity(id)) continue;
    eu02(id);
    if (ENTHDR.selected != 1 || !is_mirrored(ENTHDR.entity_type, ENTHDR.subtype)) continue;
    show_percent_complete(work.progress.advance());
    eg07(id, 0);
    if (work.retain == 1) {
      // The entity's old image is erased first; the pass comes back at step 7.
      write_journal_record('M', id, 1);
      erase_image_then(id, STEP_ERASED);
    }
    mirror_entity(id);
  }
}

void start_mirroring() {
  hold_attributes();
  if (work.axis_mode == -AXIS_BY_LINE || work.axis_mode == AXIS_BY_LINE) {
    if (is_live_entity(work.axis_line)) eg07(work.axis_line, 0);
  }
  DSPSTA.walk_all = 1;
  repntm();
  show_message_line("Mirroring Entities");
  Prompt36 blank("    Percent Complete");
  ig01(QUESTION_AREA, blank);
  select_group_members();
  work.walk = selected_entities_newest_first();
  work.next = 0;
  work.progress.start(static_cast<std::int32_t>(work.walk.size()));
  mirror_pass();
}

void end_mirroring() {
  restore_attributes();
  CMDSTA.list_redraw = 0;
  SYSMOD.highlight_mode = 0;
  if (work.axis_drawn) draw_axis();
}

// ---- The steps before the mirror pass; each returns the step that follows,
// STEP_START to end the command.

enum : std::int32_t {
  NEXT_END = 0,
  NEXT_MENU = 10,
  NEXT_CROSSHAIR = 11,
  NEXT_POINTS = 13,
  NEXT_LINE = 2,
  NEXT_PLANE = 100
};

std::int32_t after_axis_menu() {
  switch (ask_axis_mode()) {
    case AXIS_BY_CROSSHAIR: return NEXT_CROSSHAIR;
    case AXIS_BY_POINTS: return NEXT_POINTS;
    case AXIS_BY_LINE: return NEXT_LINE;
    default: return NEXT_END;
  }
}

std::int32_t crosshair_axis() {
  for (;;) {
    const AxisOutcome first = first_crosshair_position();
    if (first == AxisOutcome::MENU) return NEXT_MENU;
    if (first == AxisOutcome::END) return NEXT_END;
    const AxisOutcome second = second_crosshair_position();
    if (second == AxisOutcome::AGAIN) continue;
    if (second == AxisOutcome::END) return NEXT_END;
    axis_points_known();
    return NEXT_PLANE;
  }
}

void start_command() {
  restore_attributes();
  work = MirrorWork{};
  eg01a();
  eg02(0);
  CMDSTA.skip_selected = 1;
}

}  // namespace

// ---- miror

void miror() {
  std::int32_t next = NEXT_END;
  switch (CMDSTA.step) {
    case STEP_LINE_PICKED:
      SYSMOD.position_wait = 0;
      if (prompt_backed()) {
        next = NEXT_MENU;
        break;
      }
      if (!prompt_answered() || !is_live_entity(CMDSTA.reply)) break;
      work.axis_line = CMDSTA.reply;
      eu04(work.axis_line);
      entity_reals(2, 3, work.first);
      entity_reals(5, 3, work.second);
      next = NEXT_PLANE;
      break;
    case STEP_FIRST_POINT_PICKED: {
      if (const PointPick got = take_axis_point(work.first); got != PointPick::TAKEN) {
        if (got == PointPick::BACK) next = NEXT_MENU;
        break;
      }
      std::int32_t pixel[2];
      map02(work.first, pixel);
      anchor_rubber_band(pixel);
      filter_one_type(TYPE_POINT);
      SYSMOD.menu_mode = ECHO_LINE;
      SYSMOD.position_wait = 2;
      pick_one(STEP_SECOND_POINT_PICKED, 1);
    }
    case STEP_SECOND_POINT_PICKED:
      SYSMOD.menu_mode = ECHO_NONE;
      if (const PointPick got = take_axis_point(work.second); got != PointPick::TAKEN) {
        if (got == PointPick::BACK) next = NEXT_POINTS;
        break;
      }
      axis_points_known();
      next = NEXT_PLANE;
      break;
    case STEP_SELECTED: {
      CMDSTA.modal_bits &= ~PARALLEL_PICKING_BIT;
      // Leaving the selection takes the axis off the screen.
      if (CMDSTA.key_status >= 0 && work.axis_drawn) draw_axis();
      if (prompt_backed()) {
        next = NEXT_MENU;
        break;
      }
      if (!prompt_answered() || CMDSTA.reply < 1) break;
      work.retain = mirror_flag(SYSMOD.mirror_mode, 6, "Mirror Mode", "Retain Mirrored Geometry Only?", 1);
      if (work.retain < 0) break;
      work.readable = mirror_flag(SYSMOD.mirror_text_mode, 15, "Mirror Text Mode", "Reverse Text Image?", 0);
      if (work.readable < 0) break;
      CMDSTA.readable_text = work.readable;
      CMDSTA.retain_mirrored_only = work.retain;
      start_mirroring();
      end_mirroring();
      break;
    }
    case STEP_ERASED:
      if (work.next >= 1 && work.next <= work.walk.size()) mirror_entity(work.walk[work.next - 1]);
      mirror_pass();
      end_mirroring();
      break;
    case STEP_DRAWN:
      mirror_pass();
      end_mirroring();
      break;
    case STEP_MESSAGE_SHOWN: break;
    default:
      start_command();
      next = NEXT_MENU;
      break;
  }

  while (next != NEXT_END) {
    switch (next) {
      case NEXT_MENU: next = after_axis_menu(); break;
      case NEXT_CROSSHAIR: next = crosshair_axis(); break;
      case NEXT_POINTS:
        CMDSTA.step = 13;
        filter_one_type(TYPE_POINT);
        SYSMOD.position_wait = 1;
        pick_one(STEP_FIRST_POINT_PICKED, 1);
      case NEXT_LINE:
        show_message_line("Select Mirror Axis");
        filter_one_type(TYPE_LINE);
        SYSMOD.position_wait = 1;
        pick_one(STEP_LINE_PICKED, 6);
      case NEXT_PLANE:
        // An axis along the depth direction gives no plane: start again.
        if (!set_mirror_plane()) {
          if (work.axis_drawn) draw_axis();
          start_command();
          next = NEXT_MENU;
          break;
        }
        select_entities();
      default: next = NEXT_END; break;
    }
  }
  restore_attributes();
  CMDSTA.step = STEP_START;
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  // The sources a retained mirror image replaced were erased one by one,
  // taking the pixels they shared with the grid and the curves they crossed:
  // the views are drawn whole before the operations menu. So they are after
  // an axis shown between crosshair picks: where the crosshair crossed it
  // over a curve, its removal left a hole in the curve.
  const bool axis_shown = work.axis_shown;
  work.axis_shown = false;
  if (axis_shown && ICNTL.no_display != 1) {
    redraw_after_erase(LINK_OPERATIONS_MENU);
  } else {
    redraw_if_erased(LINK_OPERATIONS_MENU);
  }
}
