// Implicit points: the step machine of the "Implicit Point" menu that runs
// while another command waits for a pick (link 48), and the storing of its
// point (link 57), temporary in three reused slots unless the modal asks
// for regular points.
#include "engine/construct/implicit_point.h"

#include <algorithm>
#include <array>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/point_engine.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// CONWRK head word (from 0) of the second pick.
constexpr std::size_t SECOND_PICK = 4;

// Per-item header tables (menu items 1-10).
constexpr std::int32_t ITEMS = 10;
// The three tables are read together at the item number less one. Item 5, for example, reads index
// 4: subtype 19, one integer, four reals.
constexpr std::array<std::int32_t, ITEMS> SUBTYPES = {1, 1, 2, 3, 19, 5, 6, 7, 8, 11};
constexpr std::array<std::int32_t, ITEMS> INT_COUNTS = {0, 0, 1, 1, 1, 1, 1, 2, 3, 2};
constexpr std::array<std::int32_t, ITEMS> REAL_COUNTS = {3, 3, 5, 6, 4, 3, 4, 3, 3, 3};

enum Item : std::int32_t {
  CROSSHAIR = 1,
  KEY_IN = 2,
  POLAR = 3,
  DELTA = 4,
  NORMAL_FROM_CROSSHAIRS = 5,
  CENTRE = 6,
  ON_CIRCLE = 7,
  ENDPOINT = 8,
  INTERSECT = 9,
  NORMAL_FROM_POINT = 10,
};

// These values are kept in CMDSTA.step and are also handed to picks and to the engine link as the
// step to go on with, so they must match the cases of prompt_point_on_curve.
enum Step : std::int32_t {
  MENU = 1,
  POINT_PICKED = 2,
  ARC_PICKED = 3,
  CURVE_PICKED = 4,
  POSITION = 5,
  KEY_IN_FORM = 6,
  POLAR_FORM = 7,
  DELTA_FORM = 8,
  ANGLE_FORM = 9,
  TWO_PICKED = 10,
  STORED = 11,
};

// The id list offset of the two-entity pick: its ids come back in entries 4
// and 5.
constexpr std::int32_t TWO_ENTITY_OFFSET = 3;
// Question number of every pick and form of this command.
constexpr std::int32_t Q_IMPLICIT = 0;

std::int32_t item() { return CMDSTA.sub_item; }

// A negative key_status is an answer and zero is the back key. A positive one is neither, and the
// callers treat it in different ways.
bool answered() { return CMDSTA.key_status < 0; }
bool backed() { return CMDSTA.key_status == 0; }

// Turns the item and its collected answers into the work areas, then leaves for the engine link.
// It does not return, so point_refs and key_values must be filled before the call.
[[noreturn]] void complete() {
  // The clamp keeps the table index within 0-9 even if sub_item is out of range.
  const std::size_t k = static_cast<std::size_t>(std::clamp(item(), 1, ITEMS) - 1);
  const std::int32_t subtype = SUBTYPES[k];
  std::int32_t ints[6] = {};
  std::copy_n(CMDSTA.point_refs, std::min<std::int32_t>(INT_COUNTS[k], 4), ints);
  // key_values supplies at most three words, whatever count the item declares: the polar item
  // announces five reals but passes three here. The centre subtype passes none, since its position
  // is not asked for.
  const std::size_t real_words = subtype == POINT_CENTRE ? 0 : std::min<std::size_t>(REAL_COUNTS[k], 3);
  fill_work_areas(TYPE_POINT, subtype, INT_COUNTS[k], REAL_COUNTS[k], std::span<const std::int32_t>(ints, 6),
                  std::span<const float>(CMDSTA.key_values, real_words));
  run_engine_link(STORED);
}

// Does not return. The locals of the caller are lost, so whatever the return step needs has to be
// in CMDSTA or CONWRK first.
[[noreturn]] void pick(std::initializer_list<std::int32_t> types, std::int32_t return_step) {
  set_pick_types(types);
  start_construction_pick(return_step, Q_IMPLICIT);
}

void remember_pick(std::int32_t id) {
  // Only the first pick is kept; a later one leaves pick1 alone until it is cleared.
  if (CONWRK.pick1 == 0) CONWRK.pick1 = id;
}

// Takes back the pick of the current step and returns to it.
std::int32_t pick_again(std::int32_t id) {
  if (id > 0) eg07(id, 0);
  // Clearing pick1 lets remember_pick accept the pick that replaces this one.
  if (CONWRK.pick1 == id) CONWRK.pick1 = 0;
  return -1;
}

// The menu (step 1). 0 ends the command; otherwise the next step, or -1
// for a pick that leaves.
std::int32_t menu() {
  CMDSTA.step = MENU;
  ig08(CLEAR_MESSAGE_LINE);
  static Prompt36 title("Implicit Point");
  static OptionList<400> list(10,
                              "Crosshair Position*Key In Coordinates*Polar*Delta*Curve Normal From Crosshairs*"
                              "Circle Or Ellipse Center*On A Circle At An Angle*Entity Endpoint*"
                              "Intersect Two Entities*Curve Normal From Point*");
  load_menu_file(0, 12, 0, 0, title, list);
  ask_menu_choice(title, list);
  // Cleared before the answer is tested, so that leaving from the menu does not make finish hand
  // an earlier first pick to eg07.
  CONWRK.pick1 = 0;
  if (!answered() || CMDSTA.reply < 1 || CMDSTA.reply > ITEMS) return 0;
  CMDSTA.sub_item = CMDSTA.reply;
  ig01(MESSAGE_AREA, title);
  CMDSTA.modify_mode = 0;
  eg02(0);
  return CMDSTA.sub_item;
}

// The first question of an item.
std::int32_t first_question() {
  // Form and position items return their step. The items that start with a pick leave inside the
  // call, so their cases need no break.
  switch (item()) {
    case CROSSHAIR: return POSITION;
    case KEY_IN: return KEY_IN_FORM;
    case POLAR:
    case DELTA:
    case NORMAL_FROM_POINT: pick({TYPE_POINT}, POINT_PICKED);
    case NORMAL_FROM_CROSSHAIRS:
      pick({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_STRING}, CURVE_PICKED);
    case CENTRE: pick({TYPE_ARC, TYPE_CONIC}, ARC_PICKED);
    case ON_CIRCLE: pick({TYPE_ARC}, ARC_PICKED);
    case ENDPOINT:
      pick({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_COMPOSITE, TYPE_2D_STRING, TYPE_3D_SPLINE,
            TYPE_3D_STRING},
           CURVE_PICKED);
    case INTERSECT:
      set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_3D_STRING});
      start_construction_pick(TWO_PICKED, Q_IMPLICIT, 2, TWO_ENTITY_OFFSET);
    default: return 0;
  }
}

std::int32_t position() {
  if (work_plane_seen_edge_on()) construction_error(ERROR_WORK_PLANE_EDGE_ON, MENU);
  float p[3];
  switch (indicate_position(p)) {
    // complete() does not return, so this case never runs on into the next one.
    case PositionAnswer::GIVEN: std::copy_n(p, 3, CMDSTA.key_values); complete();
    case PositionAnswer::BACK: return MENU;
    case PositionAnswer::DONE: break;
  }
  return 0;
}

// A form after a pick: the done key takes the values shown.
std::int32_t form_after_pick(std::int32_t number, const float preset[3], std::int32_t pick_step) {
  // The form edits a copy; the preset, which may be CMDSTA.last_delta itself, stays as it was if
  // the user goes back.
  float v[3] = {preset[0], preset[1], preset[2]};
  edit_three_reals(number, v);
  if (backed()) {
    pick_again(CMDSTA.point_refs[0]);
    // The callers pass -1 here, which makes the step loop ask the item's first question again.
    return pick_step;
  }
  std::copy_n(v, 3, CMDSTA.key_values);
  complete();
}

// The ends of the command: with or without a point.
void finish(std::int32_t made) {
  CMDSTA.implicit_made = made;
  if (CONWRK.pick1 != 0 && CONWRK.pick1 != 2) eg07(CONWRK.pick1, 0);
  // The second pick word is filled only by the two-entity item, so it is looked at for that item
  // alone.
  if (item() == INTERSECT && CONWRK.head[SECOND_PICK] > 0) eg07(CONWRK.head[SECOND_PICK], 0);
  end_construction_command();
}

std::int32_t create_point_from_work_areas() {
  std::int32_t id = 0, status = 0;
  eu11(CONWRK.entity_type, CONWRK.subtype, std::clamp(CONWRK.int_count, 0, 511), CONWRK.int_params,
       std::clamp(CONWRK.real_count, 0, 1023), CONREAL.real_params, id, status);
  return id;
}

}  // namespace

// Handles CMDSTA.step in a loop until a pick or complete() leaves the function or finish ends the
// command. Within the loop, next is 0 to end without a point, -1 to ask the item's first question
// again, and otherwise the step to run at once.
void prompt_point_on_curve() {
  for (;;) {
    std::int32_t next = 0;
    switch (CMDSTA.step) {
      case POINT_PICKED:
        if (!pick_counts()) {
          // The back key returns to the menu; any other key that gives no pick ends the command.
          next = backed() ? MENU : 0;
          break;
        }
        if (item() == NORMAL_FROM_POINT) {
          CMDSTA.point_refs[0] = CMDSTA.reply;
          remember_pick(CMDSTA.reply);
          // The point is already in point_refs[0]; the curve picked next goes to point_refs[1],
          // and that order is what complete() stores.
          pick({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_STRING}, CURVE_PICKED);
        }
        CMDSTA.point_refs[0] = CMDSTA.reply;
        remember_pick(CMDSTA.reply);
        next = item() == POLAR ? POLAR_FORM : DELTA_FORM;
        break;
      case ARC_PICKED:
        if (!pick_counts()) {
          next = backed() ? MENU : 0;
          break;
        }
        CMDSTA.point_refs[0] = CMDSTA.reply;
        remember_pick(CMDSTA.reply);
        if (item() == ON_CIRCLE) {
          next = ANGLE_FORM;
          break;
        }
        complete();
      case CURVE_PICKED: {
        if (!pick_counts()) {
          // Only this item has an earlier pick to undo, so going back takes back the point and
          // asks for it anew instead of showing the menu.
          if (backed() && item() == NORMAL_FROM_POINT) {
            pick_again(CMDSTA.point_refs[0]);
            pick({TYPE_POINT}, POINT_PICKED);
          }
          next = backed() ? MENU : 0;
          break;
        }
        const std::int32_t id = CMDSTA.reply;
        remember_pick(id);
        if (item() == NORMAL_FROM_POINT) {
          CMDSTA.point_refs[1] = id;
          complete();
        }
        CMDSTA.point_refs[0] = id;
        // The endpoint item stores two integers, so the second must be zero and not a leftover id.
        // The crosshairs item stores just the first.
        CMDSTA.point_refs[1] = 0;
        if (item() == NORMAL_FROM_CROSSHAIRS) {
          if (work_plane_seen_edge_on()) construction_error(ERROR_WORK_PLANE_EDGE_ON, MENU);
          map17(CMDSTA.cursor_pixel, CMDSTA.key_values);
        } else {
          map06(CMDSTA.cursor_pixel, CMDSTA.key_values);
        }
        complete();
      }
      case POSITION: next = position(); break;
      case KEY_IN_FORM: {
        float v[3] = {0, 0, CMDSTA.work_depth};
        edit_three_reals(1, v);
        if (backed()) {
          next = MENU;
          break;
        }
        // Unlike the forms that follow a pick, this one needs a real answer: a key that is neither
        // answer nor back ends the command without a point.
        if (!answered()) break;
        std::copy_n(v, 3, CMDSTA.key_values);
        complete();
      }
      case POLAR_FORM: {
        const float preset[3] = {CMDSTA.polar_angle, CMDSTA.last_radius, 0};
        next = form_after_pick(2, preset, -1);
        break;
      }
      case DELTA_FORM: next = form_after_pick(6, CMDSTA.last_delta, -1); break;
      case ANGLE_FORM: {
        const float preset[3] = {CMDSTA.polar_angle, 0, 0};
        next = form_after_pick(3, preset, -1);
        break;
      }
      case TWO_PICKED:
        CMDSTA.input_kind = 0;
        // Anything but two picked entities leaves next at 0, so the command ends without a point.
        if (CMDSTA.reply != 2) break;
        CMDSTA.point_refs[0] = listed_id(TWO_ENTITY_OFFSET, 1);
        CMDSTA.point_refs[1] = listed_id(TWO_ENTITY_OFFSET, 2);
        // The intersection stores three integers; the third starts as zero.
        CMDSTA.point_refs[2] = 0;
        // Both ids are kept in CONWRK so that finish can pass them to eg07 after the engine has
        // run.
        CONWRK.pick1 = CMDSTA.point_refs[0];
        CONWRK.head[SECOND_PICK] = CMDSTA.point_refs[1];
        map06(CMDSTA.cursor_pixel, CMDSTA.key_values);
        complete();
      case STORED: finish(1); return;
      default:  // step 1 and any step out of 1-11: the menu
        next = menu();
        // The menu's result only tells whether to go on; the step comes from first_question.
        // Choosing item 2 makes menu() return 2, yet the next step is KEY_IN_FORM, 6.
        if (next != 0) next = first_question();
        break;
    }
    if (next == 0) {
      finish(0);
      return;
    }
    // A taken-back pick is asked again: the item's first question.
    if (next == -1) next = first_question();
    CMDSTA.step = next;
  }
}

void store_position_point() {
  // eg08 does not return, so a regular point never reaches the slots.
  if (ATTMOD.implicit_point_mode == 1) eg08(create_point_from_work_areas());
  ImplicitPointSlots& s = implicit_point_slots;
  // At most one pass frees a dead slot; the second finds a free one.
  for (int round = 0; round < 2; ++round) {
    const std::int32_t free = free_implicit_slot(s);
    if (free >= 0) {
      // The old value is put back rather than zero, so a suspension already in force outlasts this
      // creation.
      const std::int32_t saved = MACSTA.journal_suspend;
      MACSTA.journal_suspend = 1;
      const std::int32_t id = create_point_from_work_areas();
      MACSTA.journal_suspend = saved;
      s.slot[free] = id;
      eu02(id);
      ENTHDR.flag_22 = 1;
      eu03(id);
      ENTHDR.adcom_last_entity = id;
      break;
    }
    const std::int32_t t = std::clamp(s.turn, 0, 2);
    // A slot may still hold the id of a point that is gone. With slots 50, 51, 52, turn 1 and
    // point 51 gone, the first round zeroes slot 1 and the second creates a new point there; the
    // turn stays at 1.
    if (!implicit_slot_point_alive(s.slot[t])) {
      s.slot[t] = 0;
      continue;
    }
    const std::int32_t id = s.slot[t];
    // Must precede the loop, which takes the real count and offset of this point from ENTHDR.
    eu04(id);
    // Overwrites at most the first three reals, and fewer if the point has fewer, so the entity
    // keeps its id and no word past its own reals is touched.
    for (std::int32_t k = 0; k < std::min(ENTHDR.real_count, 3); ++k)
      set_page_real(REAL_KIND, ENTHDR.real_offset + k, CONREAL.real_params[k]);
    mark_page_changed(REAL_KIND);
    ENTHDR.adcom_last_entity = id;
    s.turn = next_implicit_turn(t);
    break;
  }
  // Creating and moving both leave their id in adcom_last_entity, so one call serves either way.
  eg08(ENTHDR.adcom_last_entity);
}
