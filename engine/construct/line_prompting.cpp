// The line command of link 58: the step machine of the "Line/Chamfer" modes,
// its completion into the work areas and the two-position machine. The
// chamfer questions are in chamfer_questions.cpp.
//
// Sections: rules without shared words; prompts, picks and positions;
// completion and ending; the modes, step by step; infinite status; delta
// lines; reflection; break positions; the step machine; the two-position
// machine; completing a chamfer.
#include "engine/construct/line_prompting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/construct/line_engines.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/tangent_points.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/prompt_dialogs.h"

LineCommandState line_command{};

namespace {

// ---- Rules without shared words

constexpr LineCompletion COMPLETIONS[20] = {
    {1, 0, 8},  {1, 0, 8},  {13, 4, 12}, {3, 4, 12}, {4, 2, 8},  {5, 3, 10}, {6, 2, 10},
    {7, 2, 8},  {8, 2, 8},  {9, 2, 9},   {10, 3, 8}, {11, 3, 8}, {12, 2, 1}, {19, 4, 12},
    {14, 1, 8}, {15, 1, 8}, {1, 0, 8},   {18, 2, 8}, {18, 2, 8}, {20, 0, 8},
};

}  // namespace

LineCompletion line_completion(std::int32_t line_item) {
  if (line_item < 1 || line_item > 20) line_item = 1;
  return COMPLETIONS[line_item - 1];
}

std::int32_t line_engine_link(std::int32_t subtype, std::int32_t chamfer_link) {
  switch (subtype) {
    case LINE_TANGENT_TWO_CURVES:
    case LINE_TANGENT_THRU_POINT: return LINK_LINE_STORE_2;
    case LINE_TANGENT_PARALLEL:
    case LINE_TANGENT_REFERENCE:
    case LINE_JOIN:
    case LINE_TANGENT_AT_ANGLE: return LINK_LINE_STORE_3;
    case LINE_CHAMFER: return chamfer_link;
    default: return LINK_LINE_STORE;
  }
}

bool accept_break_position(const float s[2], const float e[2], const float p[2], const float* taken,
                           std::int32_t taken_count, float spacing, float foot[2]) {
  float t = 0.0f;
  gm01e(s, e, p, foot, t);
  if (!(t >= 0.0f && t <= 1.0f)) return false;
  for (std::int32_t k = 0; k < taken_count; ++k) {
    float d = 0.0f;
    gm07(foot, taken + 2 * k, d);
    if (d < spacing) return false;
  }
  return true;
}

bool plane_of_points(const float a[3], const float b[3], const float c[3], float n[3], float& d) {
  float ab[3], ac[3], cross[3];
  vsub(b, a, ab);
  vsub(c, a, ac);
  axb(ab, ac, cross);
  if (std::sqrt(dot(cross, cross)) < 1e-4f) return false;
  std::int32_t flag = 0;
  unit(cross, n, flag);
  d = dot(n, a);
  return true;
}

Reflection reflect_line(const float s[3], const float e[3], const float n[3], float d, float out_s[3], float out_e[3]) {
  float se[3], es[3];
  vsub(s, e, se);
  vsub(e, s, es);
  const float along = dot(n, es);
  if (std::fabs(dot(n, se)) < 1e-7f) return Reflection::PARALLEL;
  const float t = (d - dot(n, s)) / along;
  const float hit[3] = {s[0] + t * es[0], s[1] + t * es[1], s[2] + t * es[2]};
  const float off = std::fabs(hit[0] - s[0]) + std::fabs(hit[1] - s[1]) + std::fabs(hit[2] - s[2]);
  const float* far = off < 0.0001f ? e : s;
  const float hit_n[3] = {hit[0] + n[0], hit[1] + n[1], hit[2] + n[2]};
  float m[3], q[3];
  float unused = 0.0f;
  if (!plane_of_points(far, hit, hit_n, m, unused)) return Reflection::DEGENERATE;
  const float hit_m[3] = {hit[0] + m[0], hit[1] + m[1], hit[2] + m[2]};
  float qd = 0.0f;
  if (!plane_of_points(hit, hit_n, hit_m, q, qd)) return Reflection::DEGENERATE;
  const float ss = dot(q, q);
  if (ss < 1e-7f) return Reflection::DEGENERATE;
  for (int k = 0; k < 3; ++k) {
    out_s[k] = s[k] + 2.0f * q[k] * (qd - dot(q, s)) / ss;
    out_e[k] = e[k] + 2.0f * q[k] * (qd - dot(q, e)) / ss;
  }
  return Reflection::MADE;
}

namespace {

// ---- Prompts, picks and positions

// Menu items of the "Line/Chamfer" menu that the steps test.
enum LineItem : std::int32_t {
  ITEM_CROSSHAIR = 1,
  ITEM_KEY_IN = 2,
  ITEM_JOIN = 3,
  ITEM_TANGENT_TWO = 4,
  ITEM_INFINITE_HV = 5,
  ITEM_TANTO = 6,
  ITEM_POLAR = 7,
  ITEM_PARALLEL_THRU_POINT = 8,
  ITEM_PERPENDICULAR = 9,
  ITEM_PARALLEL_AT_DISTANCE = 10,
  ITEM_WALL = 11,
  ITEM_BREAK = 12,
  ITEM_SEGMENT = 13,
  ITEM_INFINITE_STATUS = 14,
  ITEM_STRING = 15,
  ITEM_CHAMFER = 16,
  ITEM_DELTA = 17,
  ITEM_REFLECT = 18,
  ITEM_INFINITE_STATUS_MENU_FILE = 19,
};

// Working items that are not menu items.
constexpr std::int32_t WORK_TANTO_THRU_POINT = 6;
constexpr std::int32_t WORK_TANTO_PARALLEL = 11;
constexpr std::int32_t WORK_TANTO_REFERENCE = 12;
constexpr std::int32_t WORK_TANTO_AT_ANGLE = 14;
constexpr std::int32_t WORK_INFINITE_STATUS = 19;
constexpr std::int32_t WORK_BREAK = 20;

// A step that ends the command (also where a refused position goes on).
constexpr std::int32_t STEP_END = 16;

// Rubber-band echo modes.

// Pick styles of the two-entity modes.
constexpr std::int32_t STYLE_JOIN = 2;
constexpr std::int32_t STYLE_TANGENT_FIRST = 3;
constexpr std::int32_t STYLE_TANGENT_SECOND = 4;

LineCommandState& w = line_command;

constexpr std::string_view HINT_NEW_START = "Press [ key for new start, ] key to finish";
constexpr std::string_view HINT_CLOSE = "Press [ key for new start, ] key to finish and close";
constexpr std::string_view HINT_END = "Position the crosshairs near the desired end to connect";

// The rubber band from a work-view point, or off.
void rubber_band_from(const float p[3]) {
  anchor_echo_at_work_point(p);
  SYSMOD.menu_mode = ECHO_LINE;
}
void rubber_band_off() { SYSMOD.menu_mode = ECHO_NONE; }

// Starts a pick of one entity of `types` for question `option`; the command
// comes back at `return_step`. Never returns.
[[noreturn]] void pick(std::initializer_list<std::int32_t> types, std::int32_t option, std::int32_t return_step,
                       std::int32_t style = 1) {
  set_pick_types(types);
  if (style == 1) start_construction_pick(return_step, option);
  CMDSTA.step = return_step;
  CMDSTA.option_word = option;
  CMDSTA.pick_echo = 0;
  CMDSTA.input_kind = 1;
  CMDSTA.pick_style = style;
  ig10(1, 1, 0, 0);
}

// A question asked at a position on the work plane (or in the current view).
PositionAnswer ask_position(std::string_view question, std::int32_t option, float out[3], bool on_work_plane = true) {
  CMDSTA.option_word = option;
  return indicate_position_as(question, out, on_work_plane);
}

// The position of the last pick, on the work plane or in the current view.
void pick_position(bool on_work_plane, float out[3]) {
  if (on_work_plane)
    map17(CMDSTA.cursor_pixel, out);
  else
    map06(CMDSTA.cursor_pixel, out);
}

// A position may be asked only while the work plane is not seen edge-on.
void require_work_plane() {
  if (work_plane_seen_edge_on()) refuse_position(STEP_END);
}

// A menu of the modes: true with the item chosen in CMDSTA.reply; false
// after an ending key, which ends the command.
bool ask_sub_menu(PromptRef title, OptionListRef options) {
  ig02(title, options);
  return CMDSTA.key_status < 0;
}

// ---- Completion and ending

// Ends the command: selection and message line cleared, rubber band off,
// CMDSTA.step 1; the routine then returns to its entry routine.
void end_line_command() {
  end_construction_command();
  rubber_band_off();
  CMDSTA.next_line_flag = 0;
}

// A back road that lets a picked entity go: `id` shown unpicked again, the
// command back at `step`.
std::int32_t back_unpicked(std::int32_t id, std::int32_t step) {
  eg07(id, 0);
  return step;
}

// The step a completed item continues at.
std::int32_t continuation_step(const LineCompletion& row) {
  const std::int32_t item = w.line_item;
  if (item == ITEM_CROSSHAIR) return w.chain_count == -1 ? 5 : 40;
  if (row.subtype == LINE_INFINITE_HV) return w.line_work_ints[2] == ORIENT_BOTH ? 27 : 36;
  switch (item) {
    case WORK_TANTO_THRU_POINT: return 3;
    case WORK_TANTO_PARALLEL: return 4;
    case WORK_TANTO_REFERENCE: return 44;
    case WORK_TANTO_AT_ANGLE: return 46;
    case ITEM_DELTA: return w.continue_step;
    default: break;
  }
  if (row.subtype == LINE_POLAR) return 11;
  if (row.subtype == LINE_PARALLEL_AT_DISTANCE) return 12;
  return 2;
}

// The input is complete: the work areas are filled for the working item
// and the engine link of its subtype is entered. Never returns.
[[noreturn]] void complete_line() {
  const LineCompletion row = line_completion(w.line_item);
  const std::int32_t link = line_engine_link(row.subtype, CMDSTA.next_link2);
  if (w.line_item == WORK_BREAK) {
    // The break list stays where the positions left it; only the mode and
    // counts go to the engine, beside the work areas.
    fill_work_areas(TYPE_LINE, row.subtype, row.int_count, row.real_count, {}, {});
    CMDSTA.step = 5;
  } else {
    const std::span<const float> reals =
        row.subtype == LINE_CHAMFER
            ? std::span<const float>{}
            : std::span<const float>{w.line_work_reals, static_cast<std::size_t>(row.real_count)};
    fill_work_areas(TYPE_LINE, row.subtype, row.int_count, row.real_count,
                    {w.line_work_ints, static_cast<std::size_t>(std::min(row.int_count, 8))}, reals);
    CMDSTA.step = continuation_step(row);
  }
  CONWRK.pick1 = 1;
  if (row.subtype != LINE_PARALLEL_AT_DISTANCE && w.line_item != WORK_BREAK) eg01();
  rubber_band_off();
  transfer_to_link(link);
}

void clear_work() {
  std::fill(std::begin(w.line_work_ints), std::end(w.line_work_ints), 0);
  std::fill(std::begin(w.line_work_reals), std::end(w.line_work_reals), 0.0f);
}

// ---- The modes, step by step

std::int32_t start_step() {
  CMDSTA.drafting_kind = 1;
  CMDSTA.pick_pending = 0;
  if (CMDSTA.sub_item != ITEM_CHAMFER) {
    const PromptText<32>& name = menu_group_names[9];
    show_command_title(name.view());
  }
  CMDSTA.modify_mode = 0;
  CMDSTA.next_line_flag = 0;
  w.chain_count = 0;
  w.pick_open = 0;
  return 2;
}

std::int32_t dispatch_step() {
  eg02(0);
  w.line_item = CMDSTA.sub_item;
  CONWRK.pick1 = 1;
  // The chamfer questions go on with the modes they were left with.
  if (CMDSTA.sub_item != ITEM_CHAMFER) CMDSTA.drafting_kind = 1;
  clear_work();
  switch (CMDSTA.sub_item) {
    case ITEM_CROSSHAIR: return 5;
    case ITEM_KEY_IN: return 7;
    case ITEM_JOIN:
    case ITEM_TANGENT_TWO: return 8;
    case ITEM_INFINITE_HV: return 10;
    case ITEM_TANTO: return 45;
    case ITEM_POLAR:
    case ITEM_PARALLEL_THRU_POINT:
    case ITEM_PERPENDICULAR: return 3;
    case ITEM_PARALLEL_AT_DISTANCE:
    case ITEM_SEGMENT: return 4;
    case ITEM_INFINITE_STATUS:
    case ITEM_INFINITE_STATUS_MENU_FILE: w.line_item = WORK_INFINITE_STATUS; return 4;
    case ITEM_WALL: return 49;
    case ITEM_BREAK: w.line_item = WORK_BREAK; return 47;
    case ITEM_STRING: CMDSTA.step = 1; transfer_to_link(LINK_STRING);
    case ITEM_CHAMFER: return 26;
    case ITEM_DELTA: return 28;
    case ITEM_REFLECT: w.pick_open = 0; return 37;
    default: return STEPS_END;
  }
}

void show_break_preview();

// Step 5: "Indicate Line Start" (crosshair lines and the line to break).
std::int32_t line_start_step() {
  require_work_plane();
  const bool breaking = w.line_item == WORK_BREAK;
  show_construction_hint(HINT_CANCEL);
  float p[3];
  switch (ask_position("Indicate Line Start", 230, p)) {
    case PositionAnswer::BACK: return breaking ? 47 : STEPS_END;
    case PositionAnswer::DONE: return STEPS_END;
    case PositionAnswer::GIVEN: break;
  }
  std::copy_n(p, 3, w.line_work_reals);
  std::copy_n(p, 3, w.chain_start);
  if (!breaking) w.chain_count = 1;
  rubber_band_from(p);
  return 6;
}

// Step 6: "Indicate Line End".
std::int32_t line_end_step() {
  require_work_plane();
  const bool breaking = w.line_item == WORK_BREAK;
  show_construction_hint(!breaking && w.chain_count >= 3 ? HINT_CLOSE : HINT_NEW_START);
  float p[3];
  switch (ask_position("Indicate Line End", 230, p)) {
    case PositionAnswer::BACK:
      rubber_band_off();
      w.chain_count = 0;
      return 5;
    case PositionAnswer::DONE:
      if (breaking || w.chain_count < 3) return STEPS_END;
      // The closing line, from the last end back to the chain's start.
      std::copy_n(w.last_end, 3, w.line_work_reals);
      std::copy_n(w.chain_start, 3, w.line_work_reals + 3);
      w.chain_count = -1;
      complete_line();
    case PositionAnswer::GIVEN: break;
  }
  std::copy_n(p, 3, w.line_work_reals + 3);
  std::copy_n(p, 3, w.last_end);
  if (!breaking) {
    ++w.chain_count;
    complete_line();
  }
  // The line to break: its ends head the break list.
  float* list = CONREAL.real_params;
  list[BREAK_LIST_START] = w.line_work_reals[0];
  list[BREAK_LIST_START + 1] = w.line_work_reals[1];
  list[BREAK_LIST_END] = p[0];
  list[BREAK_LIST_END + 1] = p[1];
  rubber_band_off();
  if (break_request.break_mode == 1) return 14;
  w.break_count = 0;
  show_break_preview();
  return 48;
}

// Step 40: the next line of the chain starts at the last end.
std::int32_t next_chained_step() {
  std::copy_n(w.last_end, 3, w.line_work_reals);
  rubber_band_from(w.last_end);
  return 6;
}

// Step 7: both ends keyed in.
std::int32_t key_in_step() {
  show_command_title("Line - Key in Coordinates");
  show_construction_hint(HINT_FORM);
  const float depth = CMDSTA.work_depth;
  const float preset[6] = {0, 0, depth, 0, 0, depth};
  float v[6];
  if (ask_form(9, 232, preset, v) != FormAnswer::VALUES) return STEPS_END;
  if (v[0] == v[3] && v[1] == v[4] && v[2] == v[5]) return 7;
  std::copy_n(v, 6, w.line_work_reals);
  complete_line();
}

// Step 8: the first or second entity of "Join Two Entities" and "Tangent
// To Two Entities".
std::int32_t two_entity_pick_step() {
  const bool first = CONWRK.pick1 <= 1;
  if (w.line_item == ITEM_JOIN) {
    show_construction_hint(HINT_END);
    pick({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_COMPOSITE, TYPE_2D_STRING,
          TYPE_3D_SPLINE, TYPE_3D_STRING},
         first ? 236 : 237, 22, STYLE_JOIN);
  }
  require_work_plane();
  show_construction_hint(HINT_TANGENCY);
  pick({TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE}, first ? 234 : 235, 22,
       first ? STYLE_TANGENT_FIRST : STYLE_TANGENT_SECOND);
}

// Step 22, items 3 and 4: the entity picked.
std::int32_t two_entity_return_step() {
  const bool first = CONWRK.pick1 <= 1;
  switch (pick_outcome()) {
    case PickOutcome::BACK:
      if (first) return STEPS_END;
      eg07(w.line_work_ints[0], 0);
      rubber_band_off();
      CONWRK.pick1 = 1;
      return 8;
    case PickOutcome::END: return STEPS_END;
    case PickOutcome::ENTITY: break;
  }
  const std::int32_t id = CMDSTA.reply;
  if (!first && id == w.line_work_ints[0]) return STEPS_END;
  float p[3];
  pick_position(w.line_item == ITEM_TANGENT_TWO, p);
  std::copy_n(p, 3, w.line_work_reals + (first ? 0 : 2));
  w.line_work_ints[first ? 0 : 1] = id;
  if (!first) complete_line();
  CONWRK.pick1 = 2;
  if (w.line_item == ITEM_JOIN) {
    // The rubber band runs from the end the join will use.
    std::int32_t code = 0;
    float end[3];
    join_end(id, p, 2, code, end);
    std::int32_t pixel[2];
    map02(end, pixel);
    anchor_echo_at_pixel(pixel);
    SYSMOD.menu_mode = ECHO_LINE;
  }
  return 8;
}

// Step 10: "Line Orientation".
std::int32_t orientation_step() {
  static Prompt36 title("Line Orientation");
  static OptionList<40> options(3, "Horizontal*Vertical*Both*");
  load_menu_file(10, 5, 0, 0, title, options);
  CMDSTA.option_word = 238;
  if (!ask_sub_menu(title, options)) return STEPS_END;
  w.orientation = std::clamp(CMDSTA.reply, 1, 3);
  w.line_work_ints[1] = w.orientation == ORIENT_BOTH ? ORIENT_HORIZONTAL : w.orientation;
  w.line_work_ints[2] = w.orientation;
  return 3;
}

// Step 3: pick a point.
[[noreturn]] void point_pick_step() {
  show_construction_hint(HINT_CANCEL);
  pick({TYPE_POINT}, 202, 19);
}

// Step 19: the point picked.
std::int32_t point_return_step() {
  switch (pick_outcome()) {
    case PickOutcome::BACK:
      if (w.line_item == ITEM_INFINITE_HV) return 10;
      if (w.line_item == WORK_TANTO_THRU_POINT) return 45;
      return STEPS_END;
    case PickOutcome::END: return STEPS_END;
    case PickOutcome::ENTITY: break;
  }
  w.line_work_ints[0] = CMDSTA.reply;
  CONWRK.pick1 = 2;
  switch (w.line_item) {
    case ITEM_INFINITE_HV: CMDSTA.next_line_flag = 1; complete_line();
    case WORK_TANTO_THRU_POINT: {
      float p[3];
      gm03u(w.line_work_ints[0], p);
      rubber_band_from(p);
      return 46;
    }
    default: return 4;
  }
}

// Step 4: pick a line (or, for the perpendicular, a curve).
[[noreturn]] void line_pick_step() {
  show_construction_hint(HINT_CANCEL);
  if (w.line_item == ITEM_SEGMENT) show_command_title("Line - Divide Line");
  if (w.line_item == ITEM_PERPENDICULAR)
    pick({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_STRING}, 205, 20);
  pick({TYPE_LINE}, 205, 20);
}

// Step 20: the line or curve picked.
std::int32_t line_return_step() {
  const PickOutcome result = pick_outcome();
  if (result != PickOutcome::ENTITY) {
    if (result == PickOutcome::END) return STEPS_END;
    switch (w.line_item) {
      case ITEM_POLAR:
      case ITEM_PARALLEL_THRU_POINT:
      case ITEM_PERPENDICULAR: return back_unpicked(w.line_work_ints[0], 3);
      case WORK_TANTO_PARALLEL: return 45;
      case WORK_TANTO_REFERENCE: return 44;
      default: return STEPS_END;
    }
  }
  const std::int32_t id = CMDSTA.reply;
  switch (w.line_item) {
    case ITEM_POLAR: w.line_work_ints[1] = id; return 11;
    case ITEM_PARALLEL_THRU_POINT:
    case ITEM_PERPENDICULAR:
      w.line_work_ints[1] = id;
      CMDSTA.next_line_flag = 1;
      complete_line();
    case ITEM_PARALLEL_AT_DISTANCE: w.line_work_ints[0] = id; return 12;
    case ITEM_SEGMENT:
      eu02(id);
      if (ENTHDR.seq_word != 0) {
        eg07(id, 0);
        return 2;
      }
      w.line_work_ints[0] = id;
      return 14;
    case WORK_INFINITE_STATUS:
      CONWRK.piece_count = id;
      CMDSTA.step = 41;
      eg08(CONWRK.piece_count);
    case WORK_TANTO_PARALLEL:
    case WORK_TANTO_REFERENCE: w.line_work_ints[1] = id; return 46;
    default: return STEPS_END;
  }
}

// Step 11: the polar form.
std::int32_t polar_form_step() {
  show_command_title("Line - Polar");
  if (!ask_polar_form(239, w.line_work_reals)) return back_unpicked(w.line_work_ints[1], 4);
  // The engine stores no line whose ends coincide and asks the form again:
  // the user is told why.
  if (w.line_work_reals[1] == 0.0f) construction_message("The Distance Is 0: A Line Of/No Length Is Not Made", 11);
  complete_line();
}

// Step 12: the distance of the parallel.
std::int32_t distance_form_step() {
  show_command_title("Line - Parlel A Line At A Dist");
  if (!ask_held_value(5, 240, CMDSTA.polar_distance, w.line_work_reals[0]))
    return back_unpicked(w.line_work_ints[0], 4);
  require_work_plane();
  return 13;
}

// Step 13: "Indicate Side".
std::int32_t side_step() {
  float p[3];
  switch (ask_position("Indicate Side", 241, p)) {
    case PositionAnswer::BACK: return 12;
    case PositionAnswer::DONE: return STEPS_END;
    case PositionAnswer::GIVEN: break;
  }
  std::copy_n(p, 3, w.line_work_reals + 1);
  // The parallel of an infinite line is infinite.
  eu02(w.line_work_ints[0]);
  CMDSTA.next_line_flag = ENTHDR.flag_23 != 0 ? 1 : 0;
  complete_line();
}

// Step 14: the number of segments of a divided or broken line.
std::int32_t segment_count_step() {
  const bool breaking = w.line_item == WORK_BREAK;
  if (breaking) show_command_title("Line - Break With Equal Segments");
  const std::int32_t preset = std::max(w.line_work_ints[1], 1);
  std::int32_t n = 0;
  const FormAnswer answer = ask_form(10, 242, {}, {}, &preset, &n);
  if (answer == FormAnswer::BACK) {
    if (breaking) return 5;
    return back_unpicked(w.line_work_ints[0], 4);
  }
  if (answer == FormAnswer::DONE) return STEPS_END;
  if (n < 1) construction_error(ERROR_NOT_POSITIVE, 14);
  w.line_work_ints[1] = n;
  if (breaking) break_request.segments = n;
  complete_line();
}

// Step 45: the "Tanto A Curve" sub-menu.
std::int32_t tanto_menu_step() {
  static Prompt36 title("Tanto A Curve   ");
  static OptionList<80> options(4, "Thru Point*Parallel A Line*Reference A Line*At An Angle*");
  if (!ask_sub_menu(title, options)) return STEPS_END;
  constexpr std::int32_t items[4] = {WORK_TANTO_THRU_POINT, WORK_TANTO_PARALLEL, WORK_TANTO_REFERENCE,
                                     WORK_TANTO_AT_ANGLE};
  constexpr std::int32_t help[4] = {HELP_TANTO_THRU_POINT, HELP_TANTO_PARALLEL, HELP_TANTO_REFERENCE,
                                    HELP_TANTO_AT_ANGLE};
  const std::int32_t k = std::clamp(CMDSTA.reply, 1, 4) - 1;
  if (ICNTL.dialog_mode == 1) ICNTL.help_context = help[k];
  w.line_item = items[k];
  CONWRK.pick1 = 1;
  switch (w.line_item) {
    case WORK_TANTO_THRU_POINT: return 3;
    case WORK_TANTO_PARALLEL: return 4;
    case WORK_TANTO_REFERENCE: return 44;
    default: return 46;
  }
}

// Step 44: the angle to the reference line.
std::int32_t reference_angle_step() {
  show_command_title("Line - Tanto A Crv, Ref A Line");
  // The done key takes the value shown; the back key goes back to the
  // Tanto A Curve menu (showing the form again left a dialog-mode user no
  // way out but OK).
  if (!ask_held_value(3, 0, CMDSTA.polar_angle, w.line_work_reals[3])) return 45;
  return 4;
}

// Step 46: the curve a tangent touches.
[[noreturn]] void tangent_curve_pick_step() {
  if (w.line_item == WORK_TANTO_AT_ANGLE) CMDSTA.next_line_flag = 1;
  require_work_plane();
  show_construction_hint(HINT_TANGENCY);
  pick({TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE}, 234, 22);
}

// Step 22, the tangent sub-modes: the curve picked.
std::int32_t tangent_curve_return_step() {
  switch (pick_outcome()) {
    case PickOutcome::BACK:
      switch (w.line_item) {
        case WORK_TANTO_THRU_POINT:
          eg07(w.line_work_ints[0], 0);
          rubber_band_off();
          return 3;
        case WORK_TANTO_PARALLEL:
        case WORK_TANTO_REFERENCE: return back_unpicked(w.line_work_ints[1], 4);
        default: return 45;
      }
    case PickOutcome::END: return STEPS_END;
    case PickOutcome::ENTITY: break;
  }
  const std::int32_t id = CMDSTA.reply;
  float p[3];
  pick_position(true, p);
  std::copy_n(p, 3, w.line_work_reals);
  if (w.line_item == WORK_TANTO_THRU_POINT) {
    w.line_work_ints[1] = id;
    complete_line();
  }
  w.line_work_ints[0] = id;
  if (w.line_item == WORK_TANTO_AT_ANGLE) return 15;
  complete_line();
}

// Step 15: the angle of "At An Angle".
std::int32_t at_angle_form_step() {
  show_command_title("Line - Tanto A Crv, At An Angle");
  if (!ask_held_value(3, 0, CMDSTA.polar_angle, w.line_work_reals[2])) return back_unpicked(w.line_work_ints[0], 46);
  CMDSTA.next_line_flag = 1;
  complete_line();
}

// Step 36: the next infinite line, with the same orientation.
std::int32_t next_infinite_step() {
  w.line_work_ints[1] = w.orientation == ORIENT_BOTH ? ORIENT_HORIZONTAL : w.orientation;
  w.line_work_ints[2] = w.orientation;
  return 3;
}

// Step 27: the vertical line of "Both", through the same point.
[[noreturn]] void both_vertical_step() {
  w.line_work_ints[1] = ORIENT_VERTICAL;
  w.line_work_ints[2] = ORIENT_VERTICAL;
  CMDSTA.next_line_flag = 1;
  complete_line();
}

// Step 47: "Break Lines With".
std::int32_t break_menu_step() {
  static Prompt36 title("Break Lines With");
  static OptionList<60> options(2, "Equal Segments*Crosshair Positions*");
  if (!ask_sub_menu(title, options)) return STEPS_END;
  const std::int32_t k = std::clamp(CMDSTA.reply, 1, 2);
  if (ICNTL.dialog_mode == 1) ICNTL.help_context = k == 1 ? HELP_BREAK_EQUAL_SEGMENTS : HELP_BREAK_CROSSHAIR_POSITIONS;
  break_request.break_mode = k;
  w.line_item = WORK_BREAK;
  return 5;
}

// ---- Infinite status

// Step 41: the picked line's infinite flag is turned over, and the views
// drawn again: drawing the line over its old image would leave the rest of
// an infinite image on the screen, and erasing that image takes pixels from
// the curves it crosses (the delete command repaints for the same reason).
// The repaint comes back to this command at step 4, the next pick.
[[noreturn]] void toggle_infinite_step() {
  const std::int32_t id = CONWRK.piece_count;
  eu02(id);
  write_journal_record('P', id, 1);
  ENTHDR.flag_23 = ENTHDR.flag_23 != 0 ? 0 : 1;
  eu03(id);
  eg07(id, 0);
  CMDSTA.step = 4;
  ENTHDR.adcom_last_entity = id;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  eg08(CONWRK.piece_count);
}

// ---- Delta lines

constexpr std::int32_t DELTA_POSITION = 1;
constexpr std::int32_t DELTA_KEY_IN = 2;
constexpr std::int32_t DELTA_POINT = 3;

// Step 28: how the delta chain starts.
std::int32_t delta_start_menu_step() {
  const PromptText<32>& name = menu_group_names[9];
  show_command_title(name.view());
  show_construction_hint(HINT_CANCEL);
  eg01();
  w.pick_open = 0;
  w.delta_line = 0;
  static Prompt36 title("Delta Line - Start Point");
  static OptionList<60> options(3, "Crosshair Position*Key In Coordinates*Choose Point*");
  ask_menu_choice(title, options);
  if (CMDSTA.key_status >= 0) return STEPS_END;
  CONWRK.int_params[0] = std::clamp(CMDSTA.reply, 1, 3);
  return 28 + CONWRK.int_params[0];
}

// Steps 29-31: the start by position, key-in or point.
std::int32_t delta_start_step() {
  float p[3] = {0, 0, CMDSTA.work_depth};
  switch (CMDSTA.step) {
    case 29: {
      show_command_title("Delta Line - Start Point");
      require_work_plane();
      const PositionAnswer a = ask_position("Indicate Position", 0, p);
      if (a == PositionAnswer::BACK) return 28;
      if (a == PositionAnswer::DONE) return STEPS_END;
      break;
    }
    case 30: {
      show_command_title("Delta Line - Key-In Start Point");
      const float preset[3] = {0, 0, CMDSTA.work_depth};
      const FormAnswer a = ask_form(1, 0, preset, p);
      if (a == FormAnswer::BACK) return 28;
      if (a == FormAnswer::DONE) return STEPS_END;
      break;
    }
    default: {
      if (w.pick_open == 0) {
        w.pick_open = 1;
        pick({TYPE_POINT}, 202, 31);
      }
      w.pick_open = 0;
      const PickOutcome r = pick_outcome();
      if (r == PickOutcome::BACK) return 28;
      if (r == PickOutcome::END) return STEPS_END;
      gm03u(CMDSTA.reply, p);
      break;
    }
  }
  std::copy_n(p, 3, w.delta_start);
  w.delta_line = 0;
  return 32;
}

// Steps 32 and 34: the delta of the next segment.
std::int32_t delta_form_step() {
  const bool chained = w.delta_line != 0;
  show_command_title("Delta Line");
  float v[6];
  const FormAnswer a = ask_form(6, 0, CMDSTA.last_delta, v);
  // The dialog's Done button finishes the chain, as the done key does: the
  // segments made stay. Escape and the close box are its back key.
  const bool done = a == FormAnswer::DONE || (a == FormAnswer::BACK && chained && form_left_by_done_button());
  if (done && chained) return 28;
  if (a == FormAnswer::BACK) {
    if (chained) return 35;
    return 28 + std::clamp(CONWRK.int_params[0], DELTA_POSITION, DELTA_POINT);
  }
  std::copy_n(v, 3, CMDSTA.last_delta);
  float* r = w.line_work_reals;
  std::copy_n(w.delta_start, 3, r);
  for (int k = 0; k < 3; ++k) r[3 + k] = w.delta_start[k] + v[k];
  std::copy_n(r, 6, r + 9);
  w.continue_step = 33;
  complete_line();
}

// Step 33: the segment made; its end starts the next one.
std::int32_t delta_made_step() {
  w.delta_line = ENTHDR.adcom_last_entity;
  std::copy_n(w.line_work_reals + 12, 3, w.delta_start);
  return 34;
}

// Step 35: the last segment is taken back and its delta asked again.
std::int32_t delta_take_back_step() {
  const bool taken = w.delta_line != 0 && is_live_entity(w.delta_line);
  if (taken) {
    erase_entity_image(w.delta_line);
    eu15(w.delta_line);
  }
  std::copy_n(w.line_work_reals + 9, 3, w.delta_start);
  w.delta_line = 0;
  // The segment before it lost the pixels their ends shared: the views are
  // drawn whole, and the delta is asked again from there.
  if (taken) {
    CMDSTA.step = 32;
    redraw_after_erase(CMDSTA.link);
  }
  return 32;
}

// ---- Reflect off a curve

// The mirror plane of a 2-D line (x1, y1, x2, y2) of the current view: the
// plane through it at the work depth and one unit below, in model
// coordinates.
bool mirror_plane_of_line(const float seg[4], float n[3], float& d) {
  const float depth = CMDSTA.work_depth;
  const float view_points[3][3] = {{seg[0], seg[1], depth}, {seg[2], seg[3], depth}, {seg[0], seg[1], depth - 1.0f}};
  float model[3][3];
  for (int k = 0; k < 3; ++k) map05(view_points[k], model[k]);
  return plane_of_points(model[0], model[1], model[2], n, d);
}

// Step 37: the mirror.
std::int32_t mirror_pick_step() {
  if (w.pick_open == 0) {
    w.pick_open = 1;
    show_construction_hint(HINT_CANCEL);
    pick({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE}, 205, 37);
  }
  w.pick_open = 0;
  if (pick_outcome() != PickOutcome::ENTITY) return STEPS_END;
  w.line_work_ints[0] = CMDSTA.reply;
  eu02(CMDSTA.reply);
  w.line_work_ints[1] = ENTHDR.entity_type;
  if (ENTHDR.entity_type == TYPE_LINE) {
    float seg[4];
    gm05a(CMDSTA.reply, seg);
    float n[3], d = 0.0f;
    if (!mirror_plane_of_line(seg, n, d)) return back_unpicked(w.line_work_ints[0], 37);
    std::copy_n(n, 3, w.line_work_reals);
    w.line_work_reals[3] = d;
  }
  return 38;
}

// Steps 38 and 39: an incident line, reflected off the mirror.
std::int32_t incident_pick_step() {
  if (w.pick_open == 0) {
    w.pick_open = 1;
    pick({TYPE_LINE}, 244, CMDSTA.step);
  }
  w.pick_open = 0;
  const std::int32_t mirror = w.line_work_ints[0];
  if (pick_outcome() != PickOutcome::ENTITY) {
    eg07(mirror, 0);
    return 37;
  }
  const std::int32_t incident = CMDSTA.reply;
  float n[3] = {w.line_work_reals[0], w.line_work_reals[1], w.line_work_reals[2]};
  float d = w.line_work_reals[3];
  if (w.line_work_ints[1] != TYPE_LINE) {
    // A curve mirrors like its tangent line where the incident line meets it.
    const std::int32_t ids[2] = {mirror, incident};
    float pick_at[3], hit[2] = {0, 0}, tangent[4] = {0, 0, 0, 0};
    pick_position(false, pick_at);
    intersection_point_of_picks(ids, pick_at, hit);
    std::int32_t count = 0;
    tangent_points_to_curve(hit, mirror, tangent, count);
    if (count != -1 || !mirror_plane_of_line(tangent, n, d)) {
      show_command_title("No Intersection Found");
      eg07(incident, 0);
      return 38;
    }
  }
  float ends[6];
  gm05b(incident, ends);
  float line_view[2][3] = {{ends[0], ends[1], ends[2]}, {ends[3], ends[4], ends[5]}};
  float s[3], e[3];
  map05(line_view[0], s);
  map05(line_view[1], e);
  float reals[8] = {0.0f, 1.0f};
  if (reflect_line(s, e, n, d, reals + 2, reals + 5) != Reflection::MADE) {
    eg07(incident, 0);
    return 38;
  }
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, LINE_PLAIN, 0, nullptr, 8, reals, id, status);
  eg07(id, 1);
  CMDSTA.step = 39;
  eg08(id);
}

// ---- Break positions

// A tick across the line to break at a break point: `half` along either
// side of the line's unit normal (-dy, dx). Touches no shared words.
std::array<float, 4> break_tick(const float s[2], const float e[2], const float foot[2], float half) {
  float n[2] = {-(e[1] - s[1]), e[0] - s[0]};
  const float length = std::sqrt(n[0] * n[0] + n[1] * n[1]);
  if (length > 0.0f) {
    n[0] /= length;
    n[1] /= length;
  }
  return {foot[0] - half * n[0], foot[1] - half * n[1], foot[0] + half * n[0], foot[1] + half * n[1]};
}

// Draws the tick of the break at `foot` in exclusive-or in the work view;
// the tick keeps its size on the screen as the view is zoomed.
void draw_break_tick(const float s[2], const float e[2], const float foot[2]) {
  const CurrentViewAs in_work_view(VIEWST.work_view);
  const float zoom = VIEWST.zoom_ratio > 0.0f ? VIEWST.zoom_ratio : 1.0f;
  const float half = CMDSTA.units_scale * 0.1f / zoom;
  const std::array<float, 4> tick = break_tick(s, e, foot, half);
  gru14(2, tick.data(), CMDSTA.work_depth);
}

// The preview of the line to break and its ticks, drawn in exclusive-or in
// the work view: drawing it again erases it.
void draw_break_preview(const float* list, std::int32_t breaks) {
  {
    const CurrentViewAs in_work_view(VIEWST.work_view);
    gru14(2, list, CMDSTA.work_depth);
  }
  for (std::int32_t k = 0; k < breaks; ++k) draw_break_tick(list, list + 2, list + 4 + 2 * k);
}

// Draws the break preview as the list stands; the redraw request word then
// says so (-1), as for the preview of a string.
void show_break_preview() {
  draw_break_preview(CONREAL.real_params + BREAK_LIST_START, std::clamp(w.break_count, 0, MAX_BREAK_POINTS));
  CMDSTA.redraw_request = -1;
}

// Step 48: breaks indicated along the line; the list runs from the line's
// ends on in CONREAL.real_params. The line and the ticks of the breaks stand
// on the screen while the positions are asked.
std::int32_t break_positions_step() {
  float* list = CONREAL.real_params + BREAK_LIST_START;
  const float s[2] = {list[0], list[1]};
  const float e[2] = {list[2], list[3]};
  const float scale = CMDSTA.drafting_scale != 0.0f ? CMDSTA.drafting_scale : 1.0f;
  const float spacing = CMDSTA.units_scale * 0.25f / scale;
  w.break_count = std::clamp(w.break_count, 0, MAX_BREAK_POINTS);
  // A redraw of the views since the preview was drawn took it away.
  if (CMDSTA.redraw_request != -1) show_break_preview();
  for (;;) {
    float p[3];
    switch (ask_position("Indicate Position", 0, p)) {
      case PositionAnswer::BACK:
        draw_break_preview(list, w.break_count);  // erased
        if (w.break_count == 0) return 47;
        --w.break_count;
        draw_break_preview(list, w.break_count);
        continue;
      case PositionAnswer::DONE:
        draw_break_preview(list, w.break_count);  // erased
        if (w.break_count == 0) return STEPS_END;
        break_request.point_count = w.break_count;
        complete_line();
      case PositionAnswer::GIVEN: break;
    }
    float foot[2];
    if (!accept_break_position(s, e, p, list, 2 + w.break_count, spacing, foot)) continue;
    list[4 + 2 * w.break_count] = foot[0];
    list[5 + 2 * w.break_count] = foot[1];
    ++w.break_count;
    draw_break_tick(s, e, foot);  // the new break's tick joins the preview
    if (w.break_count >= MAX_BREAK_POINTS) {
      draw_break_preview(list, w.break_count);  // erased
      break_request.point_count = w.break_count;
      complete_line();
    }
  }
}

// ---- The step machine

// One step of the line command: the next step, or STEPS_END.
std::int32_t line_step() {
  switch (CMDSTA.step) {
    case 2: return dispatch_step();
    case 3: point_pick_step();
    case 4: line_pick_step();
    case 5: return line_start_step();
    case 6: return line_end_step();
    case 7: return key_in_step();
    case 8: return two_entity_pick_step();
    case 10: return orientation_step();
    case 11: return polar_form_step();
    case 12: return distance_form_step();
    case 13: return side_step();
    case 14: return segment_count_step();
    case 15: return at_angle_form_step();
    case 16:
    case 18:
    case 25: return STEPS_END;
    case 19: return point_return_step();
    case 20: return line_return_step();
    case 22:
      return (w.line_item == ITEM_JOIN || w.line_item == ITEM_TANGENT_TWO) ? two_entity_return_step()
                                                                           : tangent_curve_return_step();
    case 26: ask_chamfer_questions(); return STEPS_END;
    case 27: both_vertical_step();
    case 28: return delta_start_menu_step();
    case 29:
    case 30:
    case 31: return delta_start_step();
    case 32:
    case 34: return delta_form_step();
    case 33: return delta_made_step();
    case 35: return delta_take_back_step();
    case 36: return next_infinite_step();
    case 37: return mirror_pick_step();
    case 38:
    case 39: return incident_pick_step();
    case 40: return next_chained_step();
    case 41: toggle_infinite_step();
    case 43: create_line_between_positions(); return STEPS_END;
    case 44: return reference_angle_step();
    case 45: return tanto_menu_step();
    case 46: tangent_curve_pick_step();
    case 47: return break_menu_step();
    case 48: return break_positions_step();
    case 49: build_wall_lines(); return STEPS_END;
    default: return start_step();
  }
}

}  // namespace

void prompt_line_construction() { run_construction_steps(line_step, end_line_command); }

// ---- The two-position machine

void create_line_between_positions() {
  float* r = CONREAL.real_params;
  for (;;) {
    switch (CMDSTA.drafting_kind) {
      case 1:
        if (work_plane_seen_edge_on()) refuse_position(4);
        r[12] = 0.0f;
        r[13] = 1.0f;
        CMDSTA.drafting_kind = 2;
        break;
      case 2: {
        float p[3];
        const PositionAnswer a = ask_position("Indicate Position", 0, p);
        if (a == PositionAnswer::BACK) rubber_band_off();
        if (a != PositionAnswer::GIVEN) return;
        std::copy_n(p, 3, r + 14);
        rubber_band_from(p);
        CMDSTA.drafting_kind = 3;
        break;
      }
      case 3: {
        float p[3];
        if (ask_position("Indicate Position", 0, p) != PositionAnswer::GIVEN) {
          rubber_band_off();
          return;
        }
        std::copy_n(p, 3, r + 17);
        std::int32_t id = 0, status = 0;
        eu11(TYPE_LINE, LINE_TWO_POSITIONS, 0, nullptr, 8, r + 12, id, status);
        CMDSTA.drafting_kind = 1;
        eg08(id);
      }
      default: return;
    }
  }
}

// ---- Completing a chamfer

void complete_line_chamfer(const std::int32_t (&picks)[4]) {
  std::copy_n(picks, 4, w.line_work_ints);
  w.line_item = ITEM_CHAMFER;
  complete_line();
}
