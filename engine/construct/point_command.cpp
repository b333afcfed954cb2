// The point command (link 55): the step machine of the 17 point modes, the
// rewrite of an existing point, and the completion that hands the gathered
// input to the point engine (link 56).
//
// Sections: mode tables; small helpers; picks and their returns; forms;
// completion; the step machine.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/point_engine.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// CONWRK head words (from 0) of the pick counter and the second pick.
constexpr std::size_t PICK_COUNTER = 5;
constexpr std::size_t SECOND_PICK = 4;

// ---- Mode tables (menu items 1-17) ----

constexpr std::int32_t ITEMS = 17;
// The list key of the "Point" menu.
constexpr std::int32_t POINT_MENU_KEY = 9;
// These three tables are indexed by menu item less 1. Item 7 reads index 6, which gives 4 reals, 1
// integer and subtype 6. A new item needs an entry in all of them and a higher ITEMS.
constexpr std::array<std::int32_t, ITEMS> REAL_COUNTS = {3, 3, 5, 6, 4, 3, 4, 3, 3, 3, 4, 3, 4, 4, 6, 3, 3};
constexpr std::array<std::int32_t, ITEMS> INT_COUNTS = {0, 0, 1, 1, 3, 1, 1, 2, 3, 1, 2, 2, 6, 2, 4, 0, 0};
// Items 1 and 2 share subtype 1, so from item 2 on the subtype is the item less 1. modify_picked
// turns a subtype back into an item by adding 1 and relies on this.
constexpr std::array<std::int32_t, ITEMS> SUBTYPES = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The values are the menu positions held in CMDSTA.sub_item. They also index the mode tables, so
// they cannot be reordered alone.
enum Item : std::int32_t {
  CROSSHAIR = 1,
  KEY_IN = 2,
  POLAR = 3,
  DELTA = 4,
  VECTORED = 5,
  CENTRE = 6,
  ON_CIRCLE = 7,
  ENDPOINT = 8,
  INTERSECT = 9,
  SPLINE_POINTS = 10,
  ON_LINE = 11,
  CURVE_NORMALS = 12,
  MODIFY = 13,
  AT_PARAMETER = 14,
  SURFACE_NORMAL = 15,
  TEXT_ORIGIN = 16,
  MIDWAY = 17,
};

// Steps of the command.
enum Step : std::int32_t {
  // No case in the step machine names this value. It reaches the default branch, as an unknown
  // step does, and that branch shows the title and goes on to DISPATCH.
  START = 1,
  DISPATCH = 2,
  POINT_PICK = 3,
  ARC_PICK = 4,
  LINE_PICK = 5,
  CURVE_PICK = 6,
  POSITION = 7,
  KEY_IN_FORM = 8,
  POLAR_FORM = 9,
  DELTA_FORM = 10,
  VECTORED_FORM = 11,
  ANGLE_FORM = 12,
  TWO_ENTITY_PICK = 13,
  SPLINE_PICK = 14,
  ON_LINE_FORM = 15,
  PARAMETER_FORM = 16,
  SURFACE_PICK = 17,
  SURFACE_PICKED = 18,
  DRAFTING_PICKED = 19,
  NORMALS_MENU = 20,
  NORMAL_DISTANCE_FORM = 21,
  POSITION_ON_CURVE = 22,
  SECOND_CURVE_PICKED = 23,
  MODIFY_PICKED = 25,
  MODIFY_QUESTION = 26,
  POINT_PICKED = 27,
  ARC_PICKED = 28,
  LINE_PICKED = 29,
  CURVE_PICKED = 30,
  TWO_ENTITIES_PICKED = 31,
  SPLINE_PICKED = 32,
  // The AGAIN steps show the same form as their first step, but there the done key ends the
  // command instead of accepting the preset values.
  POLAR_AGAIN = 36,
  DELTA_AGAIN = 37,
  ANGLE_AGAIN = 38,
  AFTER_REWRITE = 39,
  // Passed to refuse_position when the work plane is seen edge on. The step leaves next at 0,
  // which ends the command.
  ENDED_EDGE_ON = 40,
};

// Question numbers (CMDSTA.option_word) of the prompts.
constexpr std::int32_t Q_POSITION = 1;
constexpr std::int32_t Q_KEY_IN = 201;
constexpr std::int32_t Q_POINT = 202;
constexpr std::int32_t Q_POLAR = 203;
constexpr std::int32_t Q_DELTA = 204;
constexpr std::int32_t Q_LINE = 205;
constexpr std::int32_t Q_VECTORED = 206;
constexpr std::int32_t Q_ARC = 207;
constexpr std::int32_t Q_ANGLE = 208;
constexpr std::int32_t Q_ENDPOINT = 209;
constexpr std::int32_t Q_TWO_ENTITIES = 210;
constexpr std::int32_t Q_SPLINE = 211;
constexpr std::int32_t Q_ON_LINE = 212;
constexpr std::int32_t Q_CURVE = 213;
constexpr std::int32_t Q_MODIFY_MODE = 221;

// The id list offset of the two-entity pick: its ids come back in entries 4
// and 5.
constexpr std::int32_t TWO_ENTITY_OFFSET = 3;

// The continuation step stored by a repeat-form mode before its engine
// runs; the first showing of those forms is told apart by the pick counter.
constexpr std::int32_t FIRST_SHOWING = 1;
// Stored by parameter_form just before its engine run. That form comes back at its own step,
// having no AGAIN step, so this mark is what tells a repeat from a first showing.
constexpr std::int32_t SHOWN_AGAIN = 2;

// Compared with the narrower lists in pick_curve, this one also admits composites and 3D strings.
constexpr std::int32_t CURVE_TYPES_WIDE[] = {TYPE_LINE,      TYPE_ARC,       TYPE_CONIC,     TYPE_PLANAR_SPLINE,
                                             TYPE_COMPOSITE, TYPE_2D_STRING, TYPE_3D_SPLINE, TYPE_3D_STRING};

// Read afresh on each call, because modify_picked and modify_question change the item while the
// command runs.
std::int32_t item() { return CMDSTA.sub_item; }
bool item_in_range(std::int32_t i) { return i >= 1 && i <= ITEMS; }

// ---- Small helpers ----

void show_title(std::int32_t option_word, std::string_view text) {
  // The question number is set before the title is shown, and the callers show their form or menu
  // after it.
  CMDSTA.option_word = option_word;
  Prompt36 title(text);
  ig01(MESSAGE_AREA, title);
}

// The key status has three outcomes here: negative is an answer, zero is the back key, and
// positive is neither, which the forms treat as the done key.
bool answered() { return CMDSTA.key_status < 0; }
bool backed() { return CMDSTA.key_status == 0; }

// Selects and shows an entity picked earlier, as the rewrite does.
void highlight(std::int32_t id) {
  // A reference word of 0 or less names no entity, so callers can pass stored words unchecked.
  if (id <= 0) return;
  eg07(id, 1);
  gru12a(id, 1);
}

void deselect(std::int32_t id) {
  if (id > 0) eg07(id, 0);
}

// Where a pick that did not count goes: after the back key to `back_step`,
// the entity picked before it (`previous`) deselected; otherwise the end.
std::int32_t back_to_pick(std::int32_t previous, std::int32_t back_step) {
  // Returning 0 makes the step machine end the command, so a pick given up with a key other than
  // back stops here with the earlier entity left as it is.
  if (!backed()) return 0;
  deselect(previous);
  return back_step;
}

// Form `number` under its title, preset with `v`: true when the user
// answered back, the entity `picked` (read after the form) then deselected.
bool form_backed(std::int32_t option_word, std::string_view title, std::int32_t number, float (&v)[3],
                 const std::int32_t& picked) {
  show_title(option_word, title);
  edit_three_reals(number, v);
  // Only the back key is settled here. The caller still has to tell an answer from the done key,
  // and the edited values are in v by then.
  if (!backed()) return false;
  deselect(picked);
  return true;
}

// ---- Completion ----

// Hands the gathered input of the current item to the point engine, after
// which the command goes on at `continue_step`.
[[noreturn]] void complete(std::int32_t continue_step) {
  // Callers must have filled point_refs and key_values for the current item first, since this
  // reads them by the counts in the mode tables. It does not return, so a step function that ends
  // in it needs no return value.
  const std::int32_t i = item();
  // The clamp keeps the table index within 0 to 16 whatever the item is.
  const std::size_t k = static_cast<std::size_t>(std::clamp(i, 1, ITEMS) - 1);
  const std::int32_t subtype = SUBTYPES[k];
  const std::int32_t int_count = INT_COUNTS[k];
  const std::int32_t real_count = REAL_COUNTS[k];
  std::int32_t ints[6] = {};
  // At most four reference words are copied, even where the table says 6, and the rest of ints
  // stays zero.
  std::copy_n(CMDSTA.point_refs, std::min<std::int32_t>(int_count, 4), ints);
  // The table's real count is passed on whole, but the words taken from key_values are fewer. A
  // delta point counts 6 reals and supplies 3, a point at a parameter supplies 1, and a centre
  // point supplies none.
  std::int32_t real_words = real_count;
  if (subtype == POINT_DELTA) real_words = 3;
  if (subtype == POINT_AT_PARAMETER) real_words = 1;
  if (subtype == POINT_CENTRE) real_words = 0;
  // No mode hands over more than three key values, so the span stays within the x, y, z that the
  // forms and positions fill.
  real_words = std::min(real_words, 3);
  fill_work_areas(TYPE_POINT, subtype, int_count, real_count, std::span<const std::int32_t>(ints, 6),
                  std::span<const float>(CMDSTA.key_values, static_cast<std::size_t>(real_words)));
  // The base entity stays highlighted for the repeat forms.
  if (i != POLAR && i != DELTA && i != ON_CIRCLE && i != AT_PARAMETER) eg01();

  // In a rewrite the entity to change is the one modify_picked left in adcom_last_entity. If the
  // modification cannot begin, the command ends and control goes to the operations menu instead of
  // the engine.
  if (CMDSTA.modify_mode == 1) {
    if (!begin_modification(ENTHDR.adcom_last_entity)) {
      end_construction_command();
      transfer_to_link(LINK_OPERATIONS_MENU);
    }
  }
  // The step given here is where the command resumes after the engine: DISPATCH asks the item's
  // first question again, while a form step repeats the form with the same base.
  run_engine_link(continue_step);
}

// ---- Forms ----

// The polar form of the base point; `first` takes the done key as an answer.
// Returns the next step, or 0 to end the command.
std::int32_t polar_form(bool first) {
  // The presets are the last accepted angle and distance, so repeated points start from the
  // previous answer. In a rewrite they are the picked point's own values, put there by
  // modify_picked.
  float v[3] = {CMDSTA.polar_angle, CMDSTA.polar_distance, 0};
  if (form_backed(Q_POLAR, "Point - Polar", 2, v, CMDSTA.point_refs[0])) return POINT_PICK;
  // On the first showing the done key accepts the presets. On a repeat it returns 0, which is how
  // the user leaves the series of points around one base.
  if (!answered() && !first) return 0;
  CMDSTA.polar_angle = v[0];
  CMDSTA.polar_distance = v[1];
  CMDSTA.key_values[0] = v[0];
  CMDSTA.key_values[1] = v[1];
  CMDSTA.key_values[2] = 0;
  complete(POLAR_AGAIN);
}

// Works as polar_form does, with last_delta as the remembered preset. The base point stays in
// point_refs[0] from one repeat to the next.
std::int32_t delta_form(bool first) {
  float v[3] = {CMDSTA.last_delta[0], CMDSTA.last_delta[1], CMDSTA.last_delta[2]};
  if (form_backed(Q_DELTA, "Point - Delta", 6, v, CMDSTA.point_refs[0])) return POINT_PICK;
  if (!answered() && !first) return 0;
  std::copy_n(v, 3, CMDSTA.last_delta);
  std::copy_n(v, 3, CMDSTA.key_values);
  complete(DELTA_AGAIN);
}

// The back key returns to the arc pick on a repeat as well, so another circle can be chosen
// without restarting the item.
std::int32_t angle_form(bool first) {
  float v[3] = {CMDSTA.polar_angle, 0, 0};
  if (form_backed(Q_ANGLE, "Point - On A Circle At An Angle", 3, v, CMDSTA.point_refs[0])) return ARC_PICK;
  if (!answered() && !first) return 0;
  CMDSTA.polar_angle = v[0];
  CMDSTA.key_values[0] = v[0];
  complete(ANGLE_AGAIN);
}

std::int32_t vectored_form() {
  float v[3] = {CMDSTA.polar_distance, 0, 0};
  // Back gives up only the line in point_refs[1]. The base point in point_refs[0] stays for the
  // new line pick.
  if (form_backed(Q_VECTORED, "Point - Vectored", 5, v, CMDSTA.point_refs[1])) return LINE_PICK;
  const float d = v[0];
  // A distance of zero gives no side to choose, so it ends the command. The done key is not
  // tested, so it accepts a preset that is not zero.
  if (d == 0) return 0;
  CMDSTA.polar_distance = d;
  CMDSTA.key_values[0] = d;
  // The sign picks the side: -5 stores SIDE_SMALLEST_X and 5 stores SIDE_LARGEST_X. The distance
  // itself is handed over with its sign.
  CMDSTA.point_refs[2] = d < 0 ? SIDE_SMALLEST_X : SIDE_LARGEST_X;
  complete(DISPATCH);
}

std::int32_t key_in_form() {
  show_title(Q_KEY_IN, "Point - Key in Coordinates");
  // Depth is preset to the work depth, so keying x and y alone puts the point at that depth.
  float v[3] = {0, 0, CMDSTA.work_depth};
  edit_three_reals(1, v);
  // There is no earlier question to go back to, so the back key ends the command just as the done
  // key does.
  if (!answered()) return 0;
  std::copy_n(v, 3, CMDSTA.key_values);
  complete(DISPATCH);
}

std::int32_t on_line_form() {
  float v[3] = {0, 0, 0};
  if (form_backed(Q_ON_LINE, "Point - On A Line", 7, v, CMDSTA.point_refs[0])) return LINE_PICK;
  // The reply must be 1, 2 or 3. It becomes the second reference word, telling the engine which
  // way of placing the point on the line was answered.
  if (!answered() || CMDSTA.reply < 1 || CMDSTA.reply > 3) return 0;
  CMDSTA.point_refs[1] = CMDSTA.reply;
  std::copy_n(v, 3, CMDSTA.key_values);
  complete(DISPATCH);
}

// The curve's parameter range as the form shows it: degrees for arcs and
// conics.
void parameter_range(std::int32_t curve, float& first, float& last, bool& angular) {
  // The curve has to be read first, because the type test and the range words below refer to the
  // entity just loaded.
  eu04(curve);
  angular = ENTHDR.entity_type == TYPE_ARC || ENTHDR.entity_type == TYPE_CONIC;
  first = entity_real(RANGE_START);
  last = entity_real(RANGE_END);
  if (angular) {
    first *= CMDSTA.rad_to_deg;
    last *= CMDSTA.rad_to_deg;
  }
}

std::int32_t parameter_form() {
  // Taken once before the loop, so after an out-of-range answer on the first showing the done key
  // still counts as an answer.
  const bool first_showing = CONWRK.head[PICK_COUNTER] != SHOWN_AGAIN;
  const std::int32_t curve = CMDSTA.point_refs[0];
  for (;;) {
    float lo = 0, hi = 0;
    bool angular = false;
    parameter_range(curve, lo, hi, angular);
    // The first two values show the range and the third is the parameter asked for, preset to the
    // middle. An arc stored from 0 to pi/2 shows 0, 90 and 45. Only the third is read back.
    float v[3] = {lo, hi, (lo + hi) / 2};
    if (form_backed(Q_CURVE, "Point - On An Entity At A Param", 8, v, curve)) return CURVE_PICK;
    if (!answered() && !first_showing) return 0;
    const float p = v[2];
    // The smaller and larger bounds are worked out here, so a range stored in descending order is
    // accepted too: with 90 to 30, an answer of 60 passes.
    if (p < std::min(lo, hi) || p > std::max(lo, hi)) continue;  // outside the range: asked again
    // Undoes the conversion made for display, so the engine gets the curve's own units: 45 on an
    // arc goes over as pi/4.
    CMDSTA.key_values[0] = angular ? p / CMDSTA.rad_to_deg : p;
    CONWRK.head[PICK_COUNTER] = SHOWN_AGAIN;
    complete(PARAMETER_FORM);
  }
}

std::int32_t normal_distance_form() {
  float v[3] = {CMDSTA.polar_distance, 0, 0};
  // Back drops the curve and asks for another, while the base point in point_refs[0] is kept.
  if (form_backed(Q_CURVE, "Point - Normal Dist. From A Curve", 5, v, CMDSTA.point_refs[1])) return CURVE_PICK;
  CMDSTA.polar_distance = v[0];
  complete(POINT_PICK);
}

// ---- Picks ----

[[noreturn]] void pick_point() {
  // All items that start from a point share this pick. point_picked then uses the item to decide
  // what the point is for.
  set_pick_types({TYPE_POINT});
  start_construction_pick(POINT_PICKED, Q_POINT);
}

[[noreturn]] void pick_curve() {
  const std::int32_t i = item();
  std::int32_t option = Q_CURVE;
  if (i == CURVE_NORMALS) {
    if (CONWRK.normal_mode == 1)
      set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE});
    else
      set_pick_types({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE});
  } else if (CONWRK.normal_mode == 1) {
    set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE});
  } else {
    // The mask is emptied first because the loop only adds bits.
    set_pick_types({});
    for (const std::int32_t t : CURVE_TYPES_WIDE) CMDSTA.type_mask[0] |= 1 << t;
  }
  if (i == ENDPOINT) option = Q_ENDPOINT;
  // The endpoint pick has a pick style of its own.
  start_construction_pick(CURVE_PICKED, option, 1, 0, i == ENDPOINT ? 2 : 1);
}

// The pick position of the last pick in the current view.
void last_pick_in_current_view(float out[3]) { map06(CMDSTA.cursor_pixel, out); }

// After a point pick.
std::int32_t point_picked() {
  const std::int32_t i = item();
  if (!pick_counts()) {
    // Back on the second point of a midway pair drops the first point and starts the pair again.
    // With no first point held, back ends the command.
    if (backed() && i == MIDWAY && CONWRK.head[PICK_COUNTER] == 2) {
      deselect(CMDSTA.point_refs[0]);
      CONWRK.head[PICK_COUNTER] = 1;
      return POINT_PICK;
    }
    return 0;
  }
  const std::int32_t id = CMDSTA.reply;
  switch (i) {
    case POLAR: CMDSTA.point_refs[0] = id; return POLAR_FORM;
    case DELTA: CMDSTA.point_refs[0] = id; return DELTA_FORM;
    case VECTORED: CMDSTA.point_refs[0] = id; return LINE_PICK;
    case CURVE_NORMALS: CMDSTA.point_refs[0] = id; return CURVE_PICK;
    case SURFACE_NORMAL: CMDSTA.point_refs[0] = id; return SURFACE_PICK;
    // The reply is left untouched, since the MODIFY_PICKED step reads the picked id from it again.
    case MODIFY: return MODIFY_PICKED;
    case MIDWAY: {
      // The counter set to 1 by dispatch marks the first point. That point is kept, the counter
      // goes to 2 and the same pick is asked again.
      if (CONWRK.head[PICK_COUNTER] != 2) {
        CMDSTA.point_refs[0] = id;
        CONWRK.head[PICK_COUNTER] = 2;
        return POINT_PICK;
      }
      float a[3], b[3];
      gm03m(CMDSTA.point_refs[0], a);
      gm03m(id, b);
      // Points at (0, 0, 0) and (4, 2, 6) give (2, 1, 3). The table hands over no reference words
      // for this item, so the engine gets the coordinates and not the two ids.
      for (int k = 0; k < 3; ++k) CMDSTA.key_values[k] = (a[k] + b[k]) / 2;
      complete(DISPATCH);
    }
    default: return 0;
  }
}

std::int32_t arc_picked() {
  if (!pick_counts()) return 0;
  CMDSTA.point_refs[0] = CMDSTA.reply;
  // On a circle an angle is still needed. The centre needs only the entity, so it goes straight to
  // the engine.
  if (item() == ON_CIRCLE) return ANGLE_FORM;
  complete(DISPATCH);
}

std::int32_t line_picked() {
  // A vectored point already holds its base point, so back can return to that pick. For a point on
  // a line this is the first question, and the command ends.
  if (!pick_counts()) return item() == VECTORED ? back_to_pick(CMDSTA.point_refs[0], POINT_PICK) : 0;
  if (item() == VECTORED) {
    CMDSTA.point_refs[1] = CMDSTA.reply;
    return VECTORED_FORM;
  }
  CMDSTA.point_refs[0] = CMDSTA.reply;
  return ON_LINE_FORM;
}

std::int32_t curve_picked() {
  const std::int32_t i = item();
  if (!pick_counts()) {
    if (backed() && i == CURVE_NORMALS) {
      // The fourth normal mode picks the curve before anything else, so back leads to its menu.
      // The other modes hold a base point, which is deselected and asked for again.
      if (CONWRK.normal_mode == 4) return NORMALS_MENU;
      deselect(CMDSTA.point_refs[0]);
      return POINT_PICK;
    }
    return 0;
  }
  const std::int32_t id = CMDSTA.reply;
  switch (i) {
    case ENDPOINT: {
      CMDSTA.point_refs[0] = id;
      // Two reference words are handed over for this item, so the second is cleared of what an
      // earlier pick left. The pick position goes along in key_values.
      CMDSTA.point_refs[1] = 0;
      last_pick_in_current_view(CMDSTA.key_values);
      complete(DISPATCH);
    }
    case AT_PARAMETER:
      CMDSTA.point_refs[0] = id;
      // Marks a newly picked curve, so that parameter_form takes the done key as an answer once
      // more.
      CONWRK.head[PICK_COUNTER] = FIRST_SHOWING;
      return PARAMETER_FORM;
    case CURVE_NORMALS:
      switch (CONWRK.normal_mode) {
        // Going on at POINT_PICK asks for a new base point after each result, without showing the
        // normals menu again.
        case 1: CMDSTA.point_refs[1] = id; complete(POINT_PICK);
        case 2: CMDSTA.point_refs[1] = id; return NORMAL_DISTANCE_FORM;
        case 3: {
          CMDSTA.point_refs[1] = id;
          set_pick_types(
              {TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE, TYPE_3D_STRING});
          start_construction_pick(SECOND_CURVE_PICKED, Q_CURVE);
        }
        default:  // the position gives the base, the curve is the second word
          CMDSTA.point_refs[0] = 0;
          CMDSTA.point_refs[1] = id;
          return POSITION_ON_CURVE;
      }
    default: return 0;
  }
}

std::int32_t second_curve_picked() {
  // The first curve is dropped and asked for again on back, while the base point stays in
  // point_refs[0].
  if (!pick_counts()) return back_to_pick(CMDSTA.point_refs[1], CURVE_PICK);
  CONWRK.pick3 = CMDSTA.reply;
  // Where the second curve was picked chooses among its crossings.
  float at[3];
  map17(CMDSTA.cursor_pixel, at);
  CONREAL.real_params[20] = at[0];
  CONREAL.real_params[21] = at[1];
  complete(POINT_PICK);
}

std::int32_t two_entities_picked() {
  CMDSTA.input_kind = 0;
  // An intersection needs exactly two entities; any other count ends the command.
  if (CMDSTA.reply != 2) return 0;
  CMDSTA.point_refs[0] = listed_id(TWO_ENTITY_OFFSET, 1);
  CMDSTA.point_refs[1] = listed_id(TWO_ENTITY_OFFSET, 2);
  // Three reference words go to the engine for this item, so the third must not keep a value from
  // an earlier mode.
  CMDSTA.point_refs[2] = 0;
  last_pick_in_current_view(CMDSTA.key_values);
  complete(DISPATCH);
}

// Item 15: the surface the point is projected onto (kept in words 1 and 3);
// the back key returns to the point.
std::int32_t surface_picked() {
  if (!pick_counts()) return back_to_pick(CMDSTA.point_refs[0], POINT_PICK);
  CMDSTA.point_refs[1] = CMDSTA.reply;
  CMDSTA.point_refs[2] = 0;
  // Four reference words are handed over for this item, the surface in the second and fourth and
  // zero in the third.
  CMDSTA.point_refs[3] = CMDSTA.reply;
  std::fill(std::begin(CMDSTA.key_values), std::end(CMDSTA.key_values), 0.0f);
  complete(DISPATCH);
}

// Item 16: the origin of the picked drafting entity in model coordinates.
std::int32_t drafting_picked() {
  if (!pick_counts()) return 0;
  const std::int32_t id = CMDSTA.reply;
  eu04(id);
  // Each drafting type keeps its origin's x and y in words 0 and 1, but the depth in a word of its
  // own. A type without an entry here ends the command.
  std::int32_t z_word = 0;
  switch (ENTHDR.entity_type) {
    case TYPE_LINEAR_DIMENSION: z_word = 15; break;
    case TYPE_RADIUS_DIMENSION: z_word = 10; break;
    case TYPE_LABEL:
    case TYPE_DIAMETER_DIMENSION: z_word = 9; break;
    case TYPE_ANGULAR_DIMENSION: z_word = 20; break;
    case TYPE_NOTE:
    case TYPE_TOLERANCE_FRAME: z_word = 3; break;
    case TYPE_ORDINATE_DIMENSION: z_word = 11; break;
    case TYPE_IGES_DRAFTING: z_word = 8; break;
    case TYPE_RUNNING_DIMENSION: z_word = 13; break;
    default: return 0;
  }
  float p[3] = {entity_real(0), entity_real(1), entity_real(z_word)};
  // The words read are in the view the entity was made in. They are mapped through q into the
  // model view, and used as they stand when the two views are the same.
  if (ENTHDR.view != VIEWST.model_view) {
    float m[12];
    gm14(ENTHDR.view, VIEWST.model_view, m);
    float q[3];
    gm15(p, m, q);
    std::copy_n(q, 3, p);
  }
  std::copy_n(p, 3, CMDSTA.key_values);
  complete(DISPATCH);
}

// "Modify/Replace": the picked point's subtype chooses the questions again.
std::int32_t modify_picked() {
  const std::int32_t id = CMDSTA.reply;
  ENTHDR.adcom_last_entity = id;
  eu04(id);
  // A stored subtype below 1 is treated as a point at a position.
  const std::int32_t subtype = std::max(ENTHDR.subtype, 1);
  const std::int32_t w0 = entity_int(0);
  const std::int32_t w1 = entity_int(1);
  float r[3];
  entity_reals(3, 3, r);
  // The item has to be set before the next step runs, because the pick steps and complete go by
  // it. Subtype 5 becomes item 6, so ARC_PICK then offers conics as well as arcs.
  CMDSTA.sub_item = subtype + 1;
  CONWRK.pick1 = w0;
  CONWRK.head[SECOND_PICK] = w1;
  CMDSTA.modify_mode = 1;
  switch (subtype) {
    case POINT_AT_POSITION: return MODIFY_QUESTION;
    // The stored values become the form's presets and the base is highlighted, so the user edits
    // the old point from where it stands. The delta, vectored and circle cases do the same with
    // their own values.
    case POINT_POLAR:
      CMDSTA.polar_angle = r[0];
      CMDSTA.polar_distance = r[1];
      CMDSTA.point_refs[0] = w0;
      highlight(w0);
      return POLAR_FORM;
    case POINT_DELTA:
      std::copy_n(r, 3, CMDSTA.last_delta);
      CMDSTA.point_refs[0] = w0;
      highlight(w0);
      return DELTA_FORM;
    case POINT_VECTORED:
      CMDSTA.polar_distance = r[0];
      CMDSTA.point_refs[0] = w0;
      CMDSTA.point_refs[1] = w1;
      highlight(w0);
      highlight(w1);
      return VECTORED_FORM;
    case POINT_CENTRE: return ARC_PICK;
    case POINT_ON_CIRCLE:
      CMDSTA.polar_angle = r[0];
      CMDSTA.point_refs[0] = w0;
      highlight(w0);
      return ANGLE_FORM;
    // The remaining subtypes have no questions to ask again, so the command ends.
    default: return 0;
  }
}

std::int32_t modify_question() {
  static Prompt36 title("Modification Mode");
  static OptionList<80> list(2, "Crosshair Position*Key In Coordinates*");
  list.count = 2;
  CMDSTA.option_word = Q_MODIFY_MODE;
  ask_menu_choice(title, list);
  if (!answered() || CMDSTA.reply < 1 || CMDSTA.reply > 2) {
    // modify_picked has already changed the item, so it is put back to MODIFY when no mode is
    // chosen.
    CMDSTA.sub_item = MODIFY;
    return 0;
  }
  // The two choices have the same numbers as the first two menu items, so the reply serves
  // directly as the new item. complete then uses that item's table entries.
  CMDSTA.sub_item = CMDSTA.reply;
  return CMDSTA.reply == CROSSHAIR ? POSITION : KEY_IN_FORM;
}

std::int32_t normals_menu() {
  ICNTL.help_context = HELP_CURVE_NORMALS;
  static Prompt36 title("Curve Normals");
  static OptionList<120> list(4,
                              "On Entity*Distance From A Curve*From A Curve To A Curve*Crosshair Position On Curve*");
  ask_menu_choice(title, list);
  if (ICNTL.dialog_mode == 1 && answered()) ICNTL.help_context = help_for_answer(HELP_CURVE_NORMALS, CMDSTA.reply);
  if (!answered() || CMDSTA.reply < 1 || CMDSTA.reply > 4) return 0;
  CONWRK.normal_mode = CMDSTA.reply;
  // The crosshair mode takes its base from a position indicated later, so it starts with the
  // curve. The other three need a base point first.
  return CONWRK.normal_mode == 4 ? CURVE_PICK : POINT_PICK;
}

// A position on the work plane, for item 1 and the fourth normal mode.
std::int32_t position(std::int32_t terminal_step, std::int32_t done_step, std::int32_t back_step,
                      std::int32_t continue_step) {
  // A position cannot be indicated on a plane seen edge on, so this is tested before the question
  // is asked.
  if (work_plane_seen_edge_on()) refuse_position(terminal_step);
  CMDSTA.option_word = Q_POSITION;
  float p[3];
  switch (indicate_position(p)) {
    case PositionAnswer::GIVEN: std::copy_n(p, 3, CMDSTA.key_values); complete(continue_step);
    case PositionAnswer::BACK: return back_step;
    case PositionAnswer::DONE: return done_step;
  }
  return 0;
}

// Step 2: the first question of the chosen item.
std::int32_t dispatch() {
  eg02(0);
  // Starts a midway pair afresh. complete(DISPATCH) comes back through here, so a finished pair
  // does not leave the counter at 2.
  CONWRK.head[PICK_COUNTER] = 1;
  switch (item()) {
    case CROSSHAIR: return POSITION;
    case KEY_IN: return KEY_IN_FORM;
    case POLAR:
    case DELTA:
    case VECTORED:
    case MODIFY:
    case SURFACE_NORMAL:
    case MIDWAY: return POINT_PICK;
    case CURVE_NORMALS: return NORMALS_MENU;
    case CENTRE:
    case ON_CIRCLE: return ARC_PICK;
    case ENDPOINT:
    case AT_PARAMETER: return CURVE_PICK;
    case INTERSECT: return TWO_ENTITY_PICK;
    case SPLINE_POINTS: return SPLINE_PICK;
    case ON_LINE: return LINE_PICK;
    case TEXT_ORIGIN:
      set_pick_types({TYPE_LINEAR_DIMENSION, TYPE_RADIUS_DIMENSION, TYPE_LABEL, TYPE_DIAMETER_DIMENSION,
                      TYPE_ANGULAR_DIMENSION, TYPE_NOTE, TYPE_ORDINATE_DIMENSION, TYPE_IGES_DRAFTING,
                      TYPE_RUNNING_DIMENSION, TYPE_TOLERANCE_FRAME});
      start_construction_pick(DRAFTING_PICKED, Q_POINT);
    default: return 0;
  }
}

}  // namespace

// Each pass runs the step in CMDSTA.step and stores the one that follows. Picks and engine runs
// leave this function and come back in at the step they were given, so what must last between
// steps is kept in the shared blocks, not in locals.
void prompt_point_construction() {
  for (;;) {
    std::int32_t next = 0;
    const std::int32_t step = CMDSTA.step;
    switch (step) {
      case DISPATCH: next = item_in_range(item()) ? dispatch() : 0; break;
      // The pick cases have no break because starting a pick does not return here.
      case POINT_PICK: pick_point();
      case ARC_PICK:
        if (item() == CENTRE)
          set_pick_types({TYPE_ARC, TYPE_CONIC});
        else
          set_pick_types({TYPE_ARC});
        start_construction_pick(ARC_PICKED, Q_ARC);
      case LINE_PICK: set_pick_types({TYPE_LINE}); start_construction_pick(LINE_PICKED, Q_LINE);
      case CURVE_PICK: pick_curve();
      case POSITION: next = position(ENDED_EDGE_ON, 0, 0, DISPATCH); break;
      case KEY_IN_FORM: next = key_in_form(); break;
      case POLAR_FORM: next = polar_form(true); break;
      case POLAR_AGAIN: next = polar_form(false); break;
      case DELTA_FORM: next = delta_form(true); break;
      case DELTA_AGAIN: next = delta_form(false); break;
      case VECTORED_FORM: next = vectored_form(); break;
      case ANGLE_FORM: next = angle_form(true); break;
      case ANGLE_AGAIN: next = angle_form(false); break;
      case TWO_ENTITY_PICK:
        set_pick_types(
            {TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE, TYPE_3D_STRING});
        start_construction_pick(TWO_ENTITIES_PICKED, Q_TWO_ENTITIES, 2, TWO_ENTITY_OFFSET);
      case SPLINE_PICK:
        set_pick_types({TYPE_PLANAR_SPLINE, TYPE_3D_SPLINE});
        start_construction_pick(SPLINE_PICKED, Q_SPLINE);
      case ON_LINE_FORM: next = on_line_form(); break;
      case PARAMETER_FORM: next = parameter_form(); break;
      case DRAFTING_PICKED: next = drafting_picked(); break;
      case NORMALS_MENU: next = normals_menu(); break;
      case NORMAL_DISTANCE_FORM: next = normal_distance_form(); break;
      case POSITION_ON_CURVE:
        // After each position the command comes back to this step with the same curve, so several
        // points can be made on it. Done goes to the normals menu and back asks for another curve.
        next = position(ENDED_EDGE_ON, NORMALS_MENU, CURVE_PICK, POSITION_ON_CURVE);
        // position does not know about the curve, so its highlight is removed here when the user
        // goes back to pick another.
        if (next == CURVE_PICK) deselect(CMDSTA.point_refs[1]);
        break;
      case SECOND_CURVE_PICKED: next = second_curve_picked(); break;
      case MODIFY_PICKED: next = pick_counts() ? modify_picked() : 0; break;
      case MODIFY_QUESTION: next = modify_question(); break;
      case POINT_PICKED: next = point_picked(); break;
      case ARC_PICKED: next = arc_picked(); break;
      case LINE_PICKED: next = line_picked(); break;
      case CURVE_PICKED: next = curve_picked(); break;
      case TWO_ENTITIES_PICKED: next = two_entities_picked(); break;
      case SPLINE_PICKED:
        if (pick_counts()) {
          CMDSTA.point_refs[0] = CMDSTA.reply;
          complete(DISPATCH);
        }
        break;
      case AFTER_REWRITE: next = DISPATCH; break;
      case SURFACE_PICK: {
        // Surfaces only: types 18-29.
        set_pick_types({});
        // Each mask word holds 16 types: type 18 sets bit 2 of word 1 and type 29 sets bit 13.
        for (std::int32_t t = TYPE_PLANE; t <= TYPE_COMPOSITE_SURFACE; ++t) CMDSTA.type_mask[t / 16] |= 1 << (t % 16);
        start_construction_pick(SURFACE_PICKED, Q_POINT);
      }
      case SURFACE_PICKED: next = surface_picked(); break;
      case 24:
      case 33:
      case 34:
      case 35:
      case ENDED_EDGE_ON: break;
      default: {  // step 1 and any step out of range: the start
        // The menu's own title, as the menu-name table holds it.
        PromptText<32>& name = menu_group_names[POINT_MENU_KEY - 1];
        Prompt36 title(name.view().empty() ? std::string_view("Point") : name.view());
        ig01(MESSAGE_AREA, title);
        // Clears the rewrite mode set by modify_picked, so a newly started command creates points
        // instead of changing the last one picked.
        CMDSTA.modify_mode = 0;
        next = DISPATCH;
        break;
      }
    }
    // Zero is never a step to go on to, so the step functions use it for giving up and it also
    // covers the cases that leave next unset.
    if (next == 0) {
      end_construction_command();
      return;
    }
    CMDSTA.step = next;
  }
}
