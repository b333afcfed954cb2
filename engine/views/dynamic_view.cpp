// The dynamic view command: the picture moved in steps (pan, zoom, rotate),
// each step redrawn from the display-list file instead of the entities.
//
// Sections: the steps on the mapping and the working matrix; the temporary
// view; the command's menus and key-ins.
#include "engine/views/dynamic_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/display/display_list_replay.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/display_list_file.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/block_dynmod.h"
#include "engine/views/view_commands.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_frames.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "engine/window/view_dialogs.h"

DynamicViewWork dynamic_view_work;

namespace {

DynamicViewWork& work = dynamic_view_work;

enum Step : std::int32_t {
  START = 1,
  FIRST_MENU = 2,
  STEP_MENU = 3,
  STEP_ANSWERED = 4,
  PERCENTAGE = 5,
  ANGLE = 6,
  AFTER_WINDOW_ROTATION = 7,
  AFTER_MODEL_ROTATION = 8,
  REPEAT = 9,
  BUFFERING = 10,
  AFTER_SAVE = 11,
  AFTER_CLOSING_FIT = 13,
};

enum FirstItem : std::int32_t {
  PAN_ZOOM_ROTATION = 1,
  PERCENTAGE_ITEM = 2,
  ANGLE_ITEM = 3,
  REPEAT_ITEM = 4,
  BUFFERING_ITEM = 5,
  SAVE_AS_VIEW = 6,
};

constexpr std::int32_t SCREEN_DEVICE = 1;
constexpr std::int32_t DISPLAY_LIST_DEVICE = 2;
constexpr std::int32_t NON_POSITIVE_ENTRY = 24;
constexpr std::int32_t PERCENTAGE_FORM = 69, ANGLE_FORM = 70, REPEAT_FORM = 71;
constexpr std::int32_t LAYOUT_INDICATE_WORK_AREA = 5;

std::int32_t& step() { return CMDSTA.step; }

std::int32_t area_centre(int axis) { return (VIEWST.screen_min[axis] + VIEWST.screen_max[axis]) / 2; }
float area_size(int axis) { return static_cast<float>(VIEWST.screen_max[axis] - VIEWST.screen_min[axis]); }

void zoom_about_centre(float f) {
  VIEWST.zoom = f * VIEWST.zoom;
  for (int axis = 0; axis < 2; ++axis) {
    const auto m = static_cast<float>(area_centre(axis));
    VIEWST.zoom_shift[axis] = m - f * (m - VIEWST.zoom_shift[axis]);
  }
}

// Angle of a rotation item: the CLW, Top Out and Right Out items (odd k)
// turn the other way.
float step_angle(std::int32_t k) {
  const float angle = VIEWST.rotation_angle * CMDSTA.deg_to_rad;
  return k % 2 == 1 ? -angle : angle;
}

// ---- The temporary view ----

void show_temporary_view() {
  if (work.temporary) {
    (void)release_view_record(work.temporary_id);
    VIEWST.view_table[0] = work.kept_entry;
    VIEWST.current_view_number = work.kept_number;
    VIEWST.current_view = work.kept_id;
    work.temporary = false;
  }
  work.kept_entry = VIEWST.view_table[0];
  work.kept_number = VIEWST.current_view_number;
  work.kept_id = VIEWST.current_view;
  std::int32_t id = 0, number = 0;
  store_view_with_window(work.working, work.corners, id, number);
  show_single_view(id, number);
  work.temporary = true;
  work.temporary_id = id;
  layout_view_viewports();
}

}  // namespace

void start_dynamic_view() {
  std::int32_t box[4];
  active_viewport_box(box);
  view_corners_of_box(box, work.corners);
  view_matrix_of(VIEWST.current_view, work.working);
  work.start_number = VIEWST.current_view_number;
  SYSMOD.device = SCREEN_DEVICE;
  work.temporary = false;
  work.temporary_id = 0;
}

void apply_dynamic_step(std::int32_t item) {
  const float p = DYNMOD.pan_zoom_fraction;
  switch (item) {
    case PAN_LEFT: VIEWST.zoom_shift[0] -= area_size(0) * p; break;
    case PAN_RIGHT: VIEWST.zoom_shift[0] += area_size(0) * p; break;
    case PAN_UP: VIEWST.zoom_shift[1] += area_size(1) * p; break;
    case PAN_DOWN: VIEWST.zoom_shift[1] -= area_size(1) * p; break;
    case ZOOM_IN: zoom_about_centre(1.0f + p); break;
    case ZOOM_OUT: zoom_about_centre(1.0f / (1.0f + p)); break;
    default: {
      if (item < NORMAL_CLW || item > MODEL_Z_CCLW) return;
      float q[12];
      if (item < MODEL_X_CLW) {
        window_axis_rotation(item - NORMAL_CLW + 1, VIEWST.rotation_angle * CMDSTA.deg_to_rad, q);
      } else {
        const std::int32_t k = item - MODEL_X_CLW + 1;
        const std::int32_t axis = (k - 1) / 2;
        // The model axis seen in the view: R e, the translation left out.
        const float a[3] = {work.working[axis], work.working[3 + axis], work.working[6 + axis]};
        direction_rotation(a, step_angle(k), q);
      }
      compose_rotation(work.working, q);
      show_temporary_view();
      break;
    }
  }
  layout_view_viewports();
  DSPSTA.rebuild_display_list = 1;
}

bool leave_temporary_view() {
  if (!work.temporary || VIEWST.current_view_number <= VIEWST.defined_views) return false;
  (void)release_view_record(work.temporary_id);
  work.temporary = false;
  show_view_fitted(work.start_number);
  return true;
}

namespace {

// ---- Menus and key-ins ----

enum class Flow { AGAIN, DONE };

void message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

// The end of the command: the view from before it comes back when the
// rotations shown were not kept.
Flow end_command() {
  step() = START;
  if (SYSMOD.device == DISPLAY_LIST_DEVICE && leave_temporary_view()) {
    step() = AFTER_CLOSING_FIT;
    if (CMDSTA.display_mode == 9) repntd();
    repnt();
    step() = START;
  }
  return Flow::DONE;
}

Flow first_menu() {
  static Prompt36 title("Dynamic Mode");
  static OptionList<400> options(9,
                                 "Pan/Zoom/Rotation*Percentage Pan/Zoom*Rotation Angle*Repeat Factor*Set Buffering*"
                                 "Save As A View*Enter View No. For Current Display*Rotation Reference Point*"
                                 "Display Model View Vectors*");
  step() = FIRST_MENU;
  ask_menu_with_file(8, 10, 0, 0, title, options);
  if (CMDSTA.key_status >= 0) return end_command();
  const std::int32_t item = CMDSTA.reply;
  if (ICNTL.dialog_mode == 1 && item >= PERCENTAGE_ITEM && item <= REPEAT_ITEM) {
    float fraction = DYNMOD.pan_zoom_fraction;
    float angle = VIEWST.rotation_angle;
    std::int32_t repeat = DYNMOD.repeat_factor, buffering = SYSMOD.buffering_mode;
    run_dynamic_modals_dialog(fraction, angle, repeat, buffering);
    // The dialog checked its fields; the limits are kept here as well.
    if (fraction >= 0.0f && fraction <= 1.0f) DYNMOD.pan_zoom_fraction = fraction;
    if (angle > 0.0f) VIEWST.rotation_angle = angle;
    if (repeat >= 1) DYNMOD.repeat_factor = repeat;
    if (buffering == 0 || buffering == 1) SYSMOD.buffering_mode = buffering;
    return Flow::AGAIN;
  }
  switch (item) {
    case PAN_ZOOM_ROTATION: step() = STEP_MENU; break;
    case PERCENTAGE_ITEM: step() = PERCENTAGE; break;
    case ANGLE_ITEM: step() = ANGLE; break;
    case REPEAT_ITEM: step() = REPEAT; break;
    case BUFFERING_ITEM: step() = BUFFERING; break;
    case SAVE_AS_VIEW:
      if (!work.temporary) return end_command();
      VIEWST.defined_views = VIEWST.current_view_number;
      work.temporary = false;
      SYSMOD.drawing_modified = 1;
      step() = AFTER_SAVE;
      CMDSTA.view_control_mode = 1;
      SHRWRK.substep = LAYOUT_INDICATE_WORK_AREA;
      repnt();
      break;
    default: message("Currently Not Implemented"); break;
  }
  return Flow::AGAIN;
}

// One answer of the step menu, done the repeat factor's number of times,
// each redrawn from the display-list file.
void run_steps(std::int32_t item) {
  const std::int32_t times = std::max(DYNMOD.repeat_factor, 1);
  for (std::int32_t n = 0; n < times; ++n) {
    apply_dynamic_step(item);
    replay_display_list(work.replay_valid);
  }
  SYSMOD.view_changed = 1;
  step() = item >= MODEL_X_CLW ? AFTER_MODEL_ROTATION : item >= NORMAL_CLW ? AFTER_WINDOW_ROTATION : STEP_MENU;
}

Flow step_menu() {
  static Prompt36 title("Pan/Zoom/Rotations");
  static OptionList<700> options(18,
                                 "Pan Left*Pan Right*Pan Up*Pan Down*Zoom In*Zoom Out*Normal Rotation CLW*"
                                 "Normal Rotation CCLW*Horizontal Rotation Top Out*Horizontal Rotation Top In*"
                                 "Vertical Rotation Right Out*Vertical Rotation Right In*Model X-Axis CLW*"
                                 "Model X-Axis CCLW*Model Y-Axis CLW*Model Y-Axis CCLW*Model Z-Axis CLW*"
                                 "Model Z-Axis CCLW*");
  step() = STEP_MENU;
  ask_menu_with_file(8, 10, 1, 0, title, options);
  if (CMDSTA.key_status >= 0) {
    step() = FIRST_MENU;
    return Flow::AGAIN;
  }
  work.answer = CMDSTA.reply;
  if (SYSMOD.device == SCREEN_DEVICE) {
    // The picture is recorded once, by the repaint's walk in its device
    // form (the redraw links do not record); the steps then only replay it.
    open_display_list_file();
    work.replay_valid = 0;
    work.start_number = VIEWST.current_view_number;
    SYSMOD.device = DISPLAY_LIST_DEVICE;
    CMDSTA.output_target = 2;
    step() = STEP_ANSWERED;
    repaint_all_views();
  }
  step() = STEP_ANSWERED;
  return Flow::AGAIN;
}

Flow step_answered() {
  CMDSTA.output_target = 1;
  run_steps(work.answer);
  return Flow::AGAIN;
}

// A real key-in of form `form` offered with `value`; false when the form
// was left.
bool key_in_real(std::int32_t form, float& value) {
  const float offered[1] = {value};
  float answer[1] = {value};
  key_in_numbered_form(form, FORM_MODE_EDIT, nullptr, offered, nullptr, answer);
  if (CMDSTA.key_status == 0) return false;
  value = answer[0];
  return true;
}

Flow percentage() {
  float value = DYNMOD.pan_zoom_fraction * 100.0f;
  if (!key_in_real(PERCENTAGE_FORM, value)) {
    step() = FIRST_MENU;
    return Flow::AGAIN;
  }
  if (!(value > 0.0f)) go_to_link_with_option(NON_POSITIVE_ENTRY);
  if (value >= 100.0f) {
    const Prompt36 chain[2] = {Prompt36("Percentage Cannot Be Greater/"), Prompt36("Than Or Equal To 100")};
    show_message_wait_key(chain);
    return Flow::AGAIN;
  }
  DYNMOD.pan_zoom_fraction = value * 0.01f;
  step() = FIRST_MENU;
  return Flow::AGAIN;
}

Flow angle() {
  float value = VIEWST.rotation_angle;
  if (!key_in_real(ANGLE_FORM, value)) {
    step() = FIRST_MENU;
    return Flow::AGAIN;
  }
  if (!(value > 0.0f)) go_to_link_with_option(NON_POSITIVE_ENTRY);
  VIEWST.rotation_angle = value;
  step() = FIRST_MENU;
  return Flow::AGAIN;
}

Flow repeat() {
  const std::int32_t offered[1] = {DYNMOD.repeat_factor};
  std::int32_t answer[1] = {DYNMOD.repeat_factor};
  key_in_numbered_form(REPEAT_FORM, FORM_MODE_EDIT, offered, nullptr, answer, nullptr);
  if (CMDSTA.key_status == 0) {
    step() = FIRST_MENU;
    return Flow::AGAIN;
  }
  if (answer[0] < 1) go_to_link_with_option(NON_POSITIVE_ENTRY);
  DYNMOD.repeat_factor = answer[0];
  step() = FIRST_MENU;
  return Flow::AGAIN;
}

Flow buffering() {
  static Prompt36 title("Set Buffering");
  static OptionList<80> options(2, "Watch Repaint*View Results Only*");
  ask_menu_with_file(8, 10, 5, 0, title, options);
  if (CMDSTA.key_status < 0 && (CMDSTA.reply == 1 || CMDSTA.reply == 2)) SYSMOD.buffering_mode = CMDSTA.reply - 1;
  step() = FIRST_MENU;
  return Flow::AGAIN;
}

}  // namespace

void pan_zoom_rotate_view() {
  if (step() < START || step() > AFTER_CLOSING_FIT) step() = START;
  for (;;) {
    Flow flow = Flow::AGAIN;
    switch (step()) {
      case START:
        start_dynamic_view();
        step() = FIRST_MENU;
        break;
      case FIRST_MENU:
      case AFTER_SAVE: flow = first_menu(); break;
      case STEP_MENU:
      case AFTER_WINDOW_ROTATION:
      case AFTER_MODEL_ROTATION: flow = step_menu(); break;
      case STEP_ANSWERED: flow = step_answered(); break;
      case PERCENTAGE: flow = percentage(); break;
      case ANGLE: flow = angle(); break;
      case REPEAT: flow = repeat(); break;
      case BUFFERING: flow = buffering(); break;
      case AFTER_CLOSING_FIT:
        step() = START;
        flow = Flow::DONE;
        break;
      default: step() = FIRST_MENU; break;
    }
    if (flow == Flow::DONE) return;
  }
}
