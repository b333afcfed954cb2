// The translate and rotate command (link 15, gtrd): moves or copies the
// selected entities by a translation (with a uniform scale about a base
// point) or a rotation in the work view's plane or about an axis, once or
// several times in a row, with a drag image for translations.
//
// Sections: rules without shared words; the command's state; prompts and
// masks; the start and the selection; the base; the move; copies and the
// motion applied; redisplay; the continuation menu; drag; gtrd.
//
// The command is a step machine: it leaves only through the selection links,
// the display passes and the message link, which enter it again at
// CMDSTA.step; everything else it asks is answered within the call. Each
// stage of the work below returns the stage that follows it.
#include "engine/select/transform_command.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/transform_dialogs.h"

// ---- Rules

std::int32_t transform_mode(std::int32_t item) { return item >= MODE_TRANSLATE && item <= MODE_COPY_ROTATE ? item : 1; }

std::string_view transform_title(std::int32_t mode) {
  static constexpr std::array<std::string_view, 4> TITLES = {"Translate", "Rotate", "Copy And Translate",
                                                             "Copy And Rotate"};
  return TITLES[static_cast<std::size_t>(transform_mode(mode) - 1)];
}

std::vector<std::int32_t> transform_pick_types(std::int32_t mode, std::int32_t motion) {
  if (motion == MOTION_ROTATION_3D) return {1, 2, 3, 10, 15};
  std::vector<std::int32_t> types = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 15};
  if (is_rotation_mode(mode)) {
    types.insert(types.end(), {34, 37, 38, 39, 45, 46});
  } else {
    for (std::int32_t t = 32; t <= 43; ++t) types.push_back(t);
    types.insert(types.end(), {45, 46});
  }
  types.push_back(48);
  return types;
}

bool takes_part_in_transform(std::int32_t type, std::int32_t seq_word, bool copying) {
  if (type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE || type == TYPE_TOOL ||
      (type >= TYPE_DAMAGED && type <= 60))
    return false;
  return copying || seq_word != 1;
}

std::vector<std::int32_t> expand_transform_groups(std::vector<std::int32_t> ids,
                                                  const std::function<ListedEntity(std::int32_t)>& lookup,
                                                  std::int32_t capacity) {
  const auto room = static_cast<std::size_t>(std::max(capacity, 0));
  if (ids.size() > room) ids.resize(room);
  // Each expansion takes one top-level group or composite curve out of the
  // list for good, so a damaged store that names a group from inside itself
  // cannot keep the scan going.
  for (std::size_t expansions = 0; expansions <= room; ++expansions) {
    bool found = false;
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const ListedEntity e = lookup(ids[k]);
      if ((e.type != TYPE_GROUP && e.type != TYPE_COMPOSITE) || e.nesting != 0) continue;
      std::vector<std::int32_t> members;
      for (const std::int32_t m : e.members)
        if (m != 0 && m != INT32_MIN) members.push_back(std::abs(m));
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(k));
      if (!members.empty()) {
        ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(k), members.front());
        for (std::size_t m = 1; m < members.size() && ids.size() < room; ++m) ids.push_back(members[m]);
      }
      found = true;
      break;
    }
    if (!found) break;
  }
  return ids;
}

TransformDialogChoice decode_transform_dialog(std::int32_t word) {
  TransformDialogChoice c;
  c.location_mode = (word & 3) + 1;
  c.base_mode = std::min(((word >> 2) & 7) + 1, 5);
  c.drag = (word & 0x20) != 0;
  return c;
}

bool drag_offered(std::int32_t no_drag_prompt, std::int32_t mode, float scale, bool base_by_pick) {
  return no_drag_prompt == 0 && (mode == MODE_TRANSLATE || mode == MODE_COPY_TRANSLATE) && scale == 1.0f &&
         base_by_pick;
}

TransformBranch continuation_branch(std::int32_t answer) {
  const std::int32_t mode = std::clamp(answer - 4, 1, 4);
  return {mode, is_rotation_mode(mode) ? MOTION_ROTATION_2D : MOTION_TRANSLATION};
}

void scaled_move_translation(float scale, const float base[3], const float delta[3], float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = (1.0f - scale) * base[k] + delta[k];
}

namespace {

// ---- The command's state, kept across the selection, the display passes
// and the message link

// What runs next.
enum class Stage {
  START,  // title, dialog
  START_AGAIN,  // clear the selection, defaults
  START_FILTER,  // masks, motion kind
  ROTATION_TYPE,  // "Rotation Type"
  SELECT,  // the selection request
  SELECTED,  // back from the selection
  SCALE,  // "Scale Fac"
  ROTATION_AXIS,  // "Rotation Axis"
  AXIS_LINE,  // pick the axis line
  AXIS_LINE_PICKED,
  BASE_MENU,  // "Base Location Mode"
  BASE_CROSSHAIR,
  BASE_KEY_IN,
  BASE_POINT,
  BASE_POINT_PICKED,
  BASE_KNOWN,
  ANGLE,  // "Rot Angle"
  MOVE_MENU,  // "Move Location Mode"
  MOVE_CROSSHAIR,
  MOVE_KEY_IN,
  MOVE_POINT,
  MOVE_POINT_PICKED,
  DELTA,  // "Delta Xt"...
  MOTION_COMPLETE,
  COPIES,  // "Copies"
  APPLY,
  APPLY_ERASED,  // the old images are gone: transform
  REPEATED,  // after each repetition
  CONTINUATION,  // "Continuation Options"
  REPEAT_ANGLE,  // "Repeat Angle Option"
  NEW_SCALE,
  DRAG_DRAWN,  // the drag image is complete
  END_DRAG,
  REDISPLAY,  // the next chunk of the list through the display pass
  END,
};

// Steps stored where the command leaves and is entered again.
enum TransformStep : std::int32_t {
  STEP_ENDED = 2,  // also the step of the selection's return
  STEP_MOVE_MENU = 4,
  STEP_MOVE_POINT_PICKED = 7,
  STEP_REPEATED = 12,
  CONTINUATION_STEP = 18,
  STEP_BASE_MENU = 20,
  STEP_BASE_POINT_PICKED = 23,
  STEP_AXIS_LINE = 26,
  STEP_ERASED = 31,
  STEP_REDISPLAYED = 32,
  STEP_DRAG_CROSSHAIR_DRAWN = 34,
  STEP_DRAG_POINT_DRAWN = 36,
  STEP_DRAG_ENDED = 37,
  STEP_END = 40,
};

struct TransformWork {
  std::int32_t mode = MODE_TRANSLATE;  // 1-4
  std::int32_t motion = MOTION_TRANSLATION;  // motion kind
  std::vector<std::int32_t> list;  // ids to transform
  std::int32_t copies = 1;  // copies to make (1 for moves)
  std::int32_t copy_level = 0;  // level of the copies
  std::int32_t repetitions = 0;  // repetitions done
  std::int32_t picked_point = 0;  // point entity chosen as base or move location
  bool base_by_pick = false;  // the base came from the crosshair or a point
  std::int32_t axis_choice = 1;  // 1 normal, 2 horizontal, 3 vertical, 4 line
  std::int32_t axis_line = 0;  // line entity of axis choice 4
  std::int32_t base_mode = 1;  // last answer of "Base Location Mode"
  float scale = 1.0f;  // > 0
  float view_point[3] = {0, 0, 0};  // the base in current-view coordinates
  float pending[3] = {0, 0, 0};  // translation of the next move
  float translation[3] = {0, 0, 0};  // translation handed to gm35
  ProgressCounter progress;  // duplication progress
  bool drag_from_point = false;  // the drag ends at a chosen point
  bool drag_active = false;  // the drag image follows the cursor
  std::int32_t kept_last = 0;  // ENTHDR.adcom_last_entity kept over a redisplay
  // Where a transfer comes back.
  std::int32_t resume_step = 0;  // CMDSTA.step of the re-entry, 0 none
  Stage resume_stage = Stage::START;  // what runs then
  // The list redisplay in progress.
  std::size_t display_next = 0;  // next list position
  std::int32_t display_step = 0;  // step the display pass comes back to
  Stage display_after = Stage::END;  // what follows the last chunk
};

TransformWork work;

constexpr std::int32_t ENTRY_ERROR_EDGE_ON = 28;
constexpr std::int32_t CHUNK = 256;

bool translating() { return work.motion == MOTION_TRANSLATION; }

// Leaves through `transfer`, coming back at `step` into `stage`.
template <typename Transfer>
[[noreturn]] void leave(std::int32_t step, Stage stage, Transfer transfer) {
  CMDSTA.step = step;
  work.resume_step = step;
  work.resume_stage = stage;
  transfer();
  std::abort();  // the transfers never return
}

[[noreturn]] void pick_one(std::int32_t step, Stage stage) {
  leave(step, stage, [] { ig10(1, 1, 1, 1); });
}

// ---- Prompts and masks

void show_title() { show_message_line(transform_title(work.mode)); }

// The pick filter admits `types` only.
void filter_types(const std::vector<std::int32_t>& types) {
  eg02(0);
  for (const std::int32_t t : types)
    if (t >= 0 && t < 64) CMDSTA.type_mask[t / 16] |= 1 << (t % 16);
}

// A point chosen before that is still shown selected is shown normally.
void release_picked_point() {
  if (work.picked_point == 0) return;
  if (is_live_entity(work.picked_point)) eg07(work.picked_point, 0);
  work.picked_point = 0;
}

// The edge-on work plane refuses crosshair positions: the message, then the
// command again at `resume` (the menu step, or the end in dialog mode).
void refuse_when_edge_on(std::int32_t resume_step, Stage resume_stage) {
  std::int32_t edge_on = 0;
  work_plane_edge_on(edge_on);
  if (edge_on == 0) return;
  const bool dialog = !text_prompts();
  leave(dialog ? STEP_END : resume_step, dialog ? Stage::END : resume_stage,
        [] { go_to_link_with_option(ENTRY_ERROR_EDGE_ON); });
}

// Waits for a position with `prompt`; the readout is on meanwhile.
void wait_position(std::string_view prompt) {
  SYSMOD.position_wait = 1;
  Prompt36 record(prompt);
  wait_key_with_prompt_c(record);
  SYSMOD.position_wait = 0;
}

// A form of reals; false when it was left with back or done.
bool ask_reals(std::int32_t form, std::span<float> values) {
  return ask_reals_in_place(form, values) == FormAnswer::VALUES;
}

// The scale form until a value above 0; false on back or done.
bool ask_scale() {
  for (;;) {
    float value[1] = {1.0f};
    if (!ask_reals(76, value)) return false;
    if (value[0] > 0.0f) {
      work.scale = value[0];
      CMDSTA.scale_complement = 1.0f - value[0];
      return true;
    }
  }
}

// ---- The start and the selection

Stage start() {
  work.mode = transform_mode(CMDSTA.sub_item);
  show_title();
  ICNTL.help_context = HELP_TRANSFORM + HELP_PER_ITEM * (work.mode - 1);
  if (!text_prompts()) {
    CMDSTA.gui_item = is_rotation_mode(work.mode) ? run_rotate_dialog(work.mode, work.copies, work.copy_level)
                                                  : run_translation_dialog(work.mode, work.copies, work.copy_level);
  }
  return Stage::START_AGAIN;
}

Stage start_again() {
  eg01a();
  work.base_by_pick = false;
  if (!text_prompts()) {
    work.scale = 1.0f - CMDSTA.scale_complement;
    if (CMDSTA.gui_item == 0 || !(work.scale > 0.0f)) return Stage::END;
  } else {
    std::fill(std::begin(CMDSTA.base_point), std::end(CMDSTA.base_point), 0.0f);
    work.copies = 1;
  }
  return Stage::START_FILTER;
}

// The rotation type menu, or the selection when rotations are always 2-D.
Stage after_motion_kind() { return (CMDSTA.mode_bits & 4) != 0 ? Stage::SELECT : Stage::ROTATION_TYPE; }

Stage start_filter() {
  work.picked_point = 0;
  work.motion = is_rotation_mode(work.mode) ? MOTION_ROTATION_2D : MOTION_TRANSLATION;
  filter_types(transform_pick_types(work.mode, work.motion));
  return is_rotation_mode(work.mode) ? after_motion_kind() : Stage::SELECT;
}

Stage rotation_type() {
  CMDSTA.step = 28;
  // Asked in both modes: the keystrokes of the Rotate and Copy/Rotate
  // commands end with its answer, which must not be left for the
  // selection. In dialog mode the dialog's axis decides.
  static Prompt36 title("Rotation Type");
  static OptionList<60> options(2, "2-D*3-D With Rotation Axis*3-D View to View*");
  options.count = 2;
  ask_menu_with_file(13, 6, 0, 0, title, options);
  if (!prompt_answered()) return Stage::END;
  const bool axis = text_prompts() ? CMDSTA.reply != 1 : (CMDSTA.gui_item & 3) != 0;
  work.motion = axis ? MOTION_ROTATION_3D : MOTION_ROTATION_2D;
  if (axis) filter_types(transform_pick_types(work.mode, work.motion));
  return Stage::SELECT;
}

[[noreturn]] void select_entities() {
  CMDSTA.option_word = 358;
  leave(STEP_ENDED, Stage::SELECTED, [] { ig10(TRANSFORM_LIST_CAPACITY, -8, 1, 1); });
}

// The selected entities, newest first, at most `count` of them.
std::vector<std::int32_t> selected_for_transform(std::int32_t count, bool copying) {
  std::vector<std::int32_t> ids;
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::int32_t id = 0;
  while (static_cast<std::int32_t>(ids.size()) < count) {
    eu01(id);
    if (id < 1) break;
    eu02(id);
    if (ENTHDR.selected == 1 && takes_part_in_transform(ENTHDR.entity_type, ENTHDR.seq_word, copying))
      ids.push_back(id);
  }
  DSPSTA.walk_all = walk_all;
  return ids;
}

ListedEntity listed_entity(std::int32_t id) {
  ListedEntity e;
  if (!is_live_entity(id)) return e;
  eu04(id);
  e.type = ENTHDR.entity_type;
  e.nesting = ENTHDR.field_w3_10;
  if (e.type == TYPE_GROUP || e.type == TYPE_COMPOSITE) {
    const std::vector<std::int32_t> ints = current_entity_ints();
    const std::int32_t n = ints.empty() ? 0 : std::clamp(ints[0], 0, static_cast<std::int32_t>(ints.size()) - 1);
    for (std::int32_t k = 1; k <= n; ++k)
      if (is_live_entity(std::abs(ints[static_cast<std::size_t>(k)])))
        e.members.push_back(ints[static_cast<std::size_t>(k)]);
  }
  return e;
}

Stage selected() {
  if (prompt_backed()) {
    if (!text_prompts()) return Stage::START;
    if (is_rotation_mode(work.mode)) return after_motion_kind();
    return Stage::END;
  }
  if (CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) return Stage::END;
  work.mode = transform_mode(CMDSTA.sub_item);
  const std::int32_t count = std::min(CMDSTA.reply, TRANSFORM_LIST_CAPACITY);
  work.list = expand_transform_groups(selected_for_transform(count, is_copy_mode(work.mode)), listed_entity);
  if (text_prompts()) return Stage::SCALE;
  work.axis_choice = decode_transform_dialog(CMDSTA.gui_item).location_mode;
  return work.axis_choice == 4 ? Stage::AXIS_LINE : Stage::BASE_MENU;
}

Stage scale() {
  CMDSTA.step = 30;
  CMDSTA.option_word = 359;
  work.scale = 1.0f;
  repntm();
  if (work.mode == MODE_TRANSLATE) show_title();
  if (!ask_scale()) return Stage::START_AGAIN;
  return work.motion == MOTION_ROTATION_3D ? Stage::ROTATION_AXIS : Stage::BASE_MENU;
}

Stage rotation_axis() {
  CMDSTA.step = 29;
  static Prompt36 title("Rotation Axis");
  static OptionList<60> options(4, "Normal*Horizontal*Vertical*Line*");
  load_menu_file(13, 6, 1, 0, title, options);
  ask_menu_choice(title, options);
  if (prompt_answered() && CMDSTA.reply >= 1 && CMDSTA.reply <= 4) {
    work.axis_choice = CMDSTA.reply;
    return work.axis_choice == 4 ? Stage::AXIS_LINE : Stage::BASE_MENU;
  }
  eg01();
  return after_motion_kind();
}

[[noreturn]] void pick_axis_line() {
  filter_types({TYPE_LINE});
  SYSMOD.position_wait = 1;
  pick_one(STEP_AXIS_LINE, Stage::AXIS_LINE_PICKED);
}

Stage axis_line_picked() {
  SYSMOD.position_wait = 0;
  if (!text_prompts()) {
    if (CMDSTA.key_status > 0) return Stage::END;
    if (prompt_backed()) {
      show_title();
      return Stage::START_AGAIN;
    }
  }
  if (prompt_answered() && CMDSTA.pick_pending == 0 && CMDSTA.reply > 0) {
    work.axis_line = CMDSTA.reply;
    ig08(CLEAR_MESSAGE_LINE);
    return Stage::BASE_MENU;
  }
  return Stage::ROTATION_AXIS;
}

// ---- The base

// How a location menu was answered: the option chosen, or the stage its
// back key or a missing answer leaves for.
struct LocationAnswer {
  std::int32_t answer = 1;
  std::optional<Stage> leave;
};

// A location menu: in text mode `options` under `title` (the back key leaves
// for `back`), else the dialog's `dialog_answer`; then the pick filter admits
// points only and a point chosen before is shown normally.
LocationAnswer ask_location(PromptRef title, OptionListRef options, std::int32_t dialog_answer, Stage back) {
  const bool text = text_prompts();
  LocationAnswer got{dialog_answer, std::nullopt};
  if (text) {
    ig02(title, options);
    got.answer = CMDSTA.reply;
  }
  filter_types({TYPE_POINT});
  release_picked_point();
  if (text && prompt_backed()) {
    got.leave = back;
  } else if (text && !prompt_answered()) {
    got.leave = Stage::END;
  }
  return got;
}

Stage base_menu() {
  CMDSTA.step = STEP_BASE_MENU;
  CMDSTA.option_word = 360;
  static Prompt36 title("Base Location Mode");
  static OptionList<100> options(5,
                                 "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*"
                                 "Go Straight To Delta*");
  options.count = translating() ? 5 : 4;
  if (text_prompts()) SYSMOD.menu_mode = 0;
  const LocationAnswer got =
      ask_location(title, options, decode_transform_dialog(CMDSTA.gui_item).base_mode, Stage::SCALE);
  if (got.leave) return *got.leave;
  const std::int32_t limit = translating() ? 5 : 4;
  work.base_mode = got.answer >= 1 && got.answer <= limit ? got.answer : 1;
  switch (work.base_mode) {
    case 2: return Stage::BASE_KEY_IN;
    case 3: return Stage::BASE_POINT;
    case 4:
    case 5: {
      if (work.base_mode == 5 && CMDSTA.scale_complement == 0.0f) return Stage::DELTA;
      const std::int32_t current = VIEWST.current_view;
      VIEWST.current_view = VIEWST.work_view;
      float corner[2] = {0, 0};
      gm33(static_cast<std::int32_t>(work.list.size()), work.list.data(), corner);
      VIEWST.current_view = current;
      CMDSTA.base_point[0] = corner[0];
      CMDSTA.base_point[1] = corner[1];
      CMDSTA.base_point[2] = CMDSTA.work_depth;
      return work.base_mode == 5 ? Stage::DELTA : Stage::BASE_KNOWN;
    }
    default: return Stage::BASE_CROSSHAIR;
  }
}

// Where back from a base position goes.
Stage back_from_base() {
  if (text_prompts()) return Stage::BASE_MENU;
  if (is_rotation_mode(work.mode) && work.axis_choice == 4) return Stage::AXIS_LINE;
  return Stage::START_AGAIN;
}

Stage base_crosshair() {
  CMDSTA.step = 21;
  CMDSTA.option_word = 361;
  refuse_when_edge_on(STEP_BASE_MENU, Stage::BASE_MENU);
  show_message_line("Base Location");
  const std::string_view prompt = text_prompts()                ? "Indicate Position"
                                  : is_rotation_mode(work.mode) ? "Indicate Rotate Base Position"
                                                                : "Indicate Translate Base Position";
  wait_position(prompt);
  show_title();
  if (prompt_answered()) {
    map17(CMDSTA.cursor_pixel, CMDSTA.base_point);
    map06(CMDSTA.cursor_pixel, work.view_point);
    work.base_by_pick = true;
    return Stage::BASE_KNOWN;
  }
  return prompt_backed() ? back_from_base() : Stage::END;
}

Stage base_key_in() {
  CMDSTA.step = 24;
  CMDSTA.option_word = 362;
  if (text_prompts() && !ask_reals(translating() ? 78 : 77, CMDSTA.base_point)) return Stage::BASE_MENU;
  return Stage::BASE_KNOWN;
}

[[noreturn]] void base_point() {
  show_message_line("Base Location");
  CMDSTA.option_word = 202;
  eg01();
  SYSMOD.position_wait = 1;
  pick_one(STEP_BASE_POINT_PICKED, Stage::BASE_POINT_PICKED);
}

// The point picked for a location: its coordinates into `at`, its view
// point kept. False when no live point came.
bool take_picked_point(float (&at)[3]) {
  SYSMOD.position_wait = 0;
  show_title();
  if (!prompt_answered() || CMDSTA.pick_pending != 0 || !is_live_entity(CMDSTA.reply)) return false;
  work.picked_point = CMDSTA.reply;
  gm03u(work.picked_point, at);
  gm03t(work.picked_point, work.view_point);
  return true;
}

Stage base_point_picked() {
  if (take_picked_point(CMDSTA.base_point)) {
    work.base_by_pick = true;
    return Stage::BASE_KNOWN;
  }
  return prompt_backed() ? back_from_base() : Stage::END;
}

Stage base_known() {
  if (translating()) return Stage::MOVE_MENU;
  std::copy(std::begin(CMDSTA.base_point), std::end(CMDSTA.base_point), CMDSTA.xf_centre);
  const float none[3] = {0, 0, 0};
  scaled_move_translation(work.scale, CMDSTA.xf_centre, none, work.translation);
  return text_prompts() ? Stage::ANGLE : Stage::MOTION_COMPLETE;
}

Stage angle() {
  CMDSTA.step = 10;
  CMDSTA.option_word = 369;
  float value[1] = {CMDSTA.rotate_angle};
  if (!ask_reals(19, value)) return Stage::BASE_MENU;
  CMDSTA.rotate_angle = value[0];
  return Stage::MOTION_COMPLETE;
}

// ---- The move

// The move point is known: the delta and the translation follow.
Stage move_known() {
  for (int k = 0; k < 3; ++k) CMDSTA.last_delta[k] = CMDSTA.move_point[k] - CMDSTA.base_point[k];
  scaled_move_translation(work.scale, CMDSTA.base_point, CMDSTA.last_delta, work.pending);
  return Stage::MOTION_COMPLETE;
}

// Where back from a move position goes.
Stage back_from_move() {
  if (text_prompts()) return Stage::MOVE_MENU;
  const std::int32_t bits = CMDSTA.gui_item & 3;
  return bits == 1 || bits == 3 ? Stage::START_AGAIN : Stage::BASE_MENU;
}

// The move position is asked next (at a chosen point when `to_point`):
// dragging is offered first, and a drag image drawn through the display
// passes before the wait.
Stage drag_or_wait(bool to_point);

Stage move_menu() {
  CMDSTA.step = STEP_MOVE_MENU;
  CMDSTA.option_word = 363;
  SYSMOD.menu_mode = 0;
  work.drag_active = false;
  static Prompt36 title("Move Location Mode");
  static OptionList<80> options(4, "Crosshair Position*Key In Coordinates*Choose Point*Delta*");
  const LocationAnswer got =
      ask_location(title, options, decode_transform_dialog(CMDSTA.gui_item).location_mode, Stage::BASE_MENU);
  if (got.leave) return *got.leave;
  switch (got.answer) {
    case 2: return Stage::MOVE_KEY_IN;
    case 3: return drag_or_wait(true);
    case 4: return Stage::DELTA;
    default: return drag_or_wait(false);
  }
}

Stage move_crosshair() {
  CMDSTA.step = work.drag_active ? 38 : 5;
  CMDSTA.option_word = 364;
  refuse_when_edge_on(STEP_MOVE_MENU, Stage::MOVE_MENU);
  show_message_line("Move Location");
  wait_position(text_prompts() ? "Indicate Position" : "Indicate Translate Move Position");
  show_title();
  if (prompt_answered()) {
    map17(CMDSTA.cursor_pixel, CMDSTA.move_point);
    map06(CMDSTA.cursor_pixel, work.view_point);
    return move_known();
  }
  return prompt_backed() ? back_from_move() : Stage::END_DRAG;
}

Stage move_key_in() {
  CMDSTA.step = 8;
  CMDSTA.option_word = 365;
  if (text_prompts()) {
    std::copy(std::begin(CMDSTA.base_point), std::end(CMDSTA.base_point), CMDSTA.move_point);
    if (!ask_reals(79, CMDSTA.move_point)) return Stage::MOVE_MENU;
  }
  return move_known();
}

// The pick of the move point goes through the selection request also while
// dragging, so that back and done come back here.
[[noreturn]] void move_point() {
  show_message_line("Move Location");
  CMDSTA.option_word = 366;
  if (!work.drag_active) eg01();
  SYSMOD.position_wait = 2;
  pick_one(STEP_MOVE_POINT_PICKED, Stage::MOVE_POINT_PICKED);
}

Stage move_point_picked() {
  if (take_picked_point(CMDSTA.move_point)) return move_known();
  return prompt_backed() ? back_from_move() : Stage::END_DRAG;
}

Stage delta() {
  CMDSTA.step = 9;
  CMDSTA.option_word = 367;
  if (text_prompts() && !ask_reals(6, CMDSTA.last_delta))
    return work.base_mode == 5 ? Stage::BASE_MENU : Stage::MOVE_MENU;
  scaled_move_translation(work.scale, CMDSTA.base_point, CMDSTA.last_delta, work.pending);
  return Stage::MOTION_COMPLETE;
}

// ---- Copies and the motion applied

Stage motion_complete() {
  if (is_copy_mode(work.mode)) return Stage::COPIES;
  CMDSTA.list_redraw = 1;
  work.repetitions = 0;
  return Stage::APPLY;
}

// Replaces every listed id by a copy of it on the copy level; an interrupt
// request cuts the list to the copies made.
void duplicate_list() {
  const std::int32_t level = ADCOM.current_level;
  if (SYSMOD.copy_layer_mode == 1) ADCOM.current_level = work.copy_level;
  for (std::size_t k = 0; k < work.list.size(); ++k) {
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      work.list.resize(k);
      break;
    }
    show_percent_complete(work.progress.advance());
    std::int32_t id = work.list[k];
    dupl(id);
    work.list[k] = ENTHDR.adcom_last_entity;
  }
  ADCOM.current_level = level;
}

// The copies form until at least one copy on a level that exists; false on
// back or done.
bool ask_copies() {
  for (;;) {
    const bool with_level = SYSMOD.copy_layer_mode == 1;
    std::int32_t values[2] = {work.copies, ADCOM.current_level};
    key_in_numbered_form(with_level ? 81 : 80, FORM_MODE_EDIT, values, nullptr, values, nullptr);
    if (!prompt_answered()) return false;
    if (values[0] < 1 || (with_level && (values[1] < 0 || values[1] > 1023))) continue;
    work.copies = values[0];
    if (with_level) work.copy_level = values[1];
    return true;
  }
}

Stage copies() {
  CMDSTA.step = 13;
  CMDSTA.option_word = 371;
  const bool keyed = text_prompts() ? ask_copies() : work.copies >= 1;
  if (!keyed || work.list.empty()) return translating() ? Stage::MOVE_MENU : Stage::BASE_MENU;
  const std::int64_t total = static_cast<std::int64_t>(work.list.size()) * work.copies;
  work.progress.start(static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX)));
  show_message_line("Copying Entities");
  Prompt36 blank("    Percent Complete");
  ig01(QUESTION_AREA, blank);
  duplicate_list();
  CMDSTA.list_redraw = 1;
  work.repetitions = 0;
  return Stage::APPLY;
}

// Sends the list through the display passes from its start, `step` being
// where they come back; then `after`.
Stage redisplay_list(std::int32_t step, Stage after) {
  work.display_next = 0;
  work.display_step = step;
  work.display_after = after;
  work.kept_last = ENTHDR.adcom_last_entity;
  return Stage::REDISPLAY;
}

Stage apply() {
  eg01();
  if (translating()) {
    std::copy(std::begin(work.pending), std::end(work.pending), work.translation);
    // The next repetition goes on from where this one ended.
    for (int k = 0; k < 3; ++k) CMDSTA.base_point[k] += CMDSTA.last_delta[k];
    scaled_move_translation(work.scale, CMDSTA.base_point, CMDSTA.last_delta, work.pending);
  }
  if (is_copy_mode(work.mode)) return Stage::APPLY_ERASED;
  SYSMOD.highlight_mode = 1;
  return redisplay_list(STEP_ERASED, Stage::APPLY_ERASED);
}

Stage apply_erased() {
  SYSMOD.highlight_mode = 0;
  const std::int32_t current = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  bool usable = true;
  if (work.motion == MOTION_ROTATION_3D) {
    const std::int32_t kind[2] = {work.axis_choice, work.axis_line};
    // An axis line without length gives no rotation: nothing is moved.
    usable =
        build_rotation_transform(kind, CMDSTA.xf_centre, CMDSTA.rotate_angle, general_transform()) == ROTATION_BUILT;
  }
  const float p[2] = {CMDSTA.rotate_angle, work.scale};
  const std::int32_t mode = is_copy_mode(work.mode) ? -work.motion : work.motion;
  for (const std::int32_t id : work.list) {
    if (!usable) break;
    if (id < 1) continue;
    VIEWST.current_view = VIEWST.work_view;
    gm35(id, CMDSTA.xf_centre, p, mode, work.translation);
  }
  VIEWST.current_view = current;
  if (ICNTL.batch_state != 2 && ICNTL.batch_state != 3) ICNTL.batch_state = 2;
  SYSMOD.menu_mode = 0;
  return redisplay_list(STEP_REDISPLAYED, Stage::REPEATED);
}

Stage repeated() {
  ++work.repetitions;
  if (work.repetitions < work.copies) {
    duplicate_list();
    return Stage::APPLY;
  }
  CMDSTA.list_redraw = 0;
  // The erased pictures took pixels they shared with the grid and the curves
  // they crossed: the views are drawn whole before the continuation menu.
  if (screen_erase() != ScreenErase::NONE)
    leave(CONTINUATION_STEP, Stage::CONTINUATION, [] {
      redraw_after_erase(CMDSTA.link);
      transfer_to_link(CMDSTA.link);
    });
  return Stage::CONTINUATION;
}

// ---- Redisplay

Stage redisplay() {
  for (;;) {
    std::int32_t n = 0;
    while (work.display_next < work.list.size() && n < CHUNK) {
      const std::int32_t id = work.list[work.display_next++];
      if (id > 0) display_id_list[n++] = id;
    }
    if (n == 0) break;
    std::int32_t count = -n;
    leave(work.display_step, Stage::REDISPLAY, [&count] { eg08(count); });
  }
  ENTHDR.adcom_last_entity = work.kept_last;
  return work.display_after;
}

// ---- The continuation menu

Stage continuation() {
  CMDSTA.step = CONTINUATION_STEP;
  CMDSTA.option_word = 368;
  SYSMOD.menu_mode = 0;
  if (is_copy_mode(work.mode) && (SYSMOD.position_key == 'u' || SYSMOD.position_key == 'U')) return Stage::END;
  ig08(CLEAR_MESSAGE_LINE);
  if (!text_prompts()) return Stage::END;
  static Prompt36 title("Continuation Options");
  static OptionList<240> options(8,
                                 "Terminate*Repeat With Same Entities*Repeat With New Scale*"
                                 "Begin Again With New Entities*Branch To Translate*Branch To 2-D Rotation*"
                                 "Branch To Copy And Translate*Branch To Copy And 2-D Rotation*");
  options.count = work.motion == MOTION_ROTATION_3D ? 4 : 8;
  load_menu_file(13, 5, 0, 0, title, options);
  ask_menu_choice(title, options);
  if (!prompt_answered()) return Stage::END;
  const std::int32_t answer = CMDSTA.reply;
  const std::int32_t shown = work.motion == MOTION_ROTATION_3D ? 4 : 8;
  if (answer < 2 || answer > shown) return Stage::END;
  switch (answer) {
    case 2: return translating() ? Stage::MOVE_MENU : Stage::REPEAT_ANGLE;
    case 3: return Stage::NEW_SCALE;
    case 4: CMDSTA.sub_item = work.mode; return Stage::START;
    default: {
      const TransformBranch b = continuation_branch(answer);
      work.mode = b.mode;
      work.motion = b.motion;
      CMDSTA.sub_item = b.mode;
      show_title();
      return Stage::BASE_MENU;
    }
  }
}

Stage repeat_angle() {
  CMDSTA.step = 11;
  CMDSTA.option_word = 370;
  static Prompt36 title("Repeat Angle Option");
  static OptionList<40> options(2, "Use Same Angle*Change Angle*");
  load_menu_file(13, 6, 2, 0, title, options);
  ask_menu_choice(title, options);
  if (prompt_backed()) return Stage::BASE_MENU;
  if (!prompt_answered()) return Stage::END_DRAG;
  const float none[3] = {0, 0, 0};
  scaled_move_translation(work.scale, CMDSTA.xf_centre, none, work.translation);
  return CMDSTA.reply == 2 ? Stage::ANGLE : Stage::MOTION_COMPLETE;
}

Stage new_scale() {
  CMDSTA.step = 19;
  if (!ask_scale()) return Stage::CONTINUATION;
  return translating() ? Stage::MOVE_MENU : Stage::REPEAT_ANGLE;
}

// ---- Drag

Stage drag_or_wait(bool to_point) {
  const Stage wait = to_point ? Stage::MOVE_POINT : Stage::MOVE_CROSSHAIR;
  if (!drag_offered(SYSMOD.no_drag_prompt, work.mode, work.scale, work.base_by_pick)) return wait;
  CMDSTA.step = to_point ? 35 : 33;
  const bool drag = text_prompts() ? answered_yes_to("Drag?") : decode_transform_dialog(CMDSTA.gui_item).drag;
  if (!drag) return wait;
  if (work.mode == MODE_TRANSLATE) SYSMOD.highlight_mode = 1;
  work.drag_from_point = to_point;
  std::int32_t pixel[2] = {0, 0};
  map02(work.view_point, pixel);
  drag_base[0] = pixel[0];
  drag_base[1] = CMDSTA.display_type == 18 ? pixel[1] : VIEWST.window_height - pixel[1];
  work.drag_active = true;
  if (work.list.empty()) return Stage::DRAG_DRAWN;
  eg01();
  CMDSTA.list_redraw = 1;
  if (CMDSTA.display_type == 17) {
    prepare_drag_overlay();
    reset_drag_image();
  }
  flush_screen_polyline();
  drag_point_count = 1;
  // The display passes draw into the drag image, which then follows the
  // cursor while the move position is awaited.
  SYSMOD.menu_mode = ECHO_DRAG;
  drag_capture = 1;
  return redisplay_list(to_point ? STEP_DRAG_POINT_DRAWN : STEP_DRAG_CROSSHAIR_DRAWN, Stage::DRAG_DRAWN);
}

Stage drag_drawn() {
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  drag_capture = 0;
  return work.drag_from_point ? Stage::MOVE_POINT : Stage::MOVE_CROSSHAIR;
}

Stage end_drag() {
  drag_capture = 0;
  if (SYSMOD.menu_mode != ECHO_DRAG) return Stage::END;
  SYSMOD.menu_mode = 0;
  work.drag_active = false;
  if (CMDSTA.display_type == 17) prepare_drag_overlay();
  return_to_top_menu(0);
  if ((CMDSTA.mode_bits & 3) != 0) coord();
  return redisplay_list(STEP_DRAG_ENDED, Stage::END);
}

// ---- The stages in turn

Stage run_stage(Stage stage) {
  switch (stage) {
    case Stage::START: return start();
    case Stage::START_AGAIN: return start_again();
    case Stage::START_FILTER: return start_filter();
    case Stage::ROTATION_TYPE: return rotation_type();
    case Stage::SELECT: select_entities();
    case Stage::SELECTED: return selected();
    case Stage::SCALE: return scale();
    case Stage::ROTATION_AXIS: return rotation_axis();
    case Stage::AXIS_LINE: pick_axis_line();
    case Stage::AXIS_LINE_PICKED: return axis_line_picked();
    case Stage::BASE_MENU: return base_menu();
    case Stage::BASE_CROSSHAIR: return base_crosshair();
    case Stage::BASE_KEY_IN: return base_key_in();
    case Stage::BASE_POINT: base_point();
    case Stage::BASE_POINT_PICKED: return base_point_picked();
    case Stage::BASE_KNOWN: return base_known();
    case Stage::ANGLE: return angle();
    case Stage::MOVE_MENU: return move_menu();
    case Stage::MOVE_CROSSHAIR: return move_crosshair();
    case Stage::MOVE_KEY_IN: return move_key_in();
    case Stage::MOVE_POINT: move_point();
    case Stage::MOVE_POINT_PICKED: return move_point_picked();
    case Stage::DELTA: return delta();
    case Stage::MOTION_COMPLETE: return motion_complete();
    case Stage::COPIES: return copies();
    case Stage::APPLY: return apply();
    case Stage::APPLY_ERASED: return apply_erased();
    case Stage::REPEATED: return repeated();
    case Stage::CONTINUATION: return continuation();
    case Stage::REPEAT_ANGLE: return repeat_angle();
    case Stage::NEW_SCALE: return new_scale();
    case Stage::DRAG_DRAWN: return drag_drawn();
    case Stage::END_DRAG: return end_drag();
    case Stage::REDISPLAY: return redisplay();
    case Stage::END: return Stage::END;
  }
  return Stage::END;
}

}  // namespace

// ---- gtrd

void gtrd() {
  Stage stage = Stage::START;
  if (work.resume_step != 0 && CMDSTA.step == work.resume_step) stage = work.resume_stage;
  work.resume_step = 0;
  while (stage != Stage::END) stage = run_stage(stage);
  work.resume_step = 0;
  work.drag_active = false;
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  SYSMOD.position_wait = 0;
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = STEP_ENDED;
}
