// General label and balloon prompting (link 92, kinds 8 and 9): the picked
// entity, how the leader is aimed, the text and its origin, the arrow point
// on the entity, the hand-over to the builder (link 94), and the move of the
// new label or balloon; and the arrow point search they share.
//
// Sections: the arrow point; the label; the balloon.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/annotation_prompting.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/step_loop.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"
#include "engine/window/annotation_dialogs.h"
#include "engine/window/draw_primitives.h"

// ---- The arrow point ----

namespace {

// The crossing of the line through a and b with the segment c-d: true with
// the point when it lies on the segment.
bool crosses(const float (&a)[2], const float (&b)[2], const float (&c)[2], const float (&d)[2], float (&p)[2]) {
  const float segs[8] = {a[0], a[1], b[0], b[1], c[0], c[1], d[0], d[1]};
  std::int32_t code = 0;
  float t1 = 0, t2 = 0;
  gm02l(segs, p, code, t1, t2);
  return code == 3 || code == 4;
}

// The bisection halves at most this often: a tolerance of 0 (a drawing
// without units) must still end.
constexpr int MOST_HALVINGS = 60;

}  // namespace

void line_arrow_point(const float (&a)[2], const float (&b)[2], const float (&p0)[2], const float (&p1)[2],
                      float (&p)[2]) {
  const float segs[8] = {a[0], a[1], b[0], b[1], p0[0], p0[1], p1[0], p1[1]};
  std::int32_t code = 0;
  float t1 = 0, t2 = 0;
  float x[2];
  gm02l(segs, x, code, t1, t2);
  if (code == 0) {
    p[0] = b[0], p[1] = b[1];
  } else if (code == 3 || code == 4) {
    p[0] = x[0], p[1] = x[1];
  } else {
    p[0] = (p0[0] + p1[0]) / 2.0f, p[1] = (p0[1] + p1[1]) / 2.0f;
  }
}

void curve_arrow_point(const float (&a)[2], const float (&b)[2], float t0, float t1,
                       const std::function<void(float, float (&)[2])>& at, float tolerance, float (&p)[2], float& t) {
  std::array<float, 4> ts = {t0, t0 + (t1 - t0) / 3.0f, t0 + 2.0f * (t1 - t0) / 3.0f, t1};
  std::array<std::array<float, 2>, 4> pts{};
  for (std::size_t k = 0; k < 4; ++k) {
    float q[2];
    at(ts[k], q);
    pts[k] = {q[0], q[1]};
  }
  int best = -1;
  float nearest = 0.0f;
  for (int k = 0; k < 3; ++k) {
    float x[2];
    const float c[2] = {pts[k][0], pts[k][1]}, d[2] = {pts[k + 1][0], pts[k + 1][1]};
    if (!crosses(a, b, c, d, x)) continue;
    const float dist = std::hypot(x[0] - a[0], x[1] - a[1]);
    if (best < 0 || dist < nearest) best = k, nearest = dist;
  }
  if (best < 0) {
    t = (t0 + t1) / 2.0f;
    at(t, p);
    return;
  }
  float ta = ts[static_cast<std::size_t>(best)], tb = ts[static_cast<std::size_t>(best) + 1];
  for (int halving = 0; halving < MOST_HALVINGS && !(std::fabs(ta - tb) <= tolerance); ++halving) {
    const float tm = (ta + tb) / 2.0f;
    float pa[2], pm[2], x[2];
    at(ta, pa);
    at(tm, pm);
    if (crosses(a, b, pa, pm, x))
      tb = tm;
    else
      ta = tm;
  }
  t = ta;
  at(ta, p);
}

void leader_arrow_point(std::int32_t id, const float (&a)[2], const float (&b)[2], bool to_centre, float (&p)[2],
                        float& t) {
  t = 0.0f;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_LINE) {
    float ends[4];
    gm05aa(id, ends);
    const float p0[2] = {ends[0], ends[1]}, p1[2] = {ends[2], ends[3]};
    line_arrow_point(a, b, p0, p1, p);
    return;
  }
  if (type == TYPE_POINT) {
    const std::int32_t view = VIEWST.current_view;
    VIEWST.current_view = VIEWST.work_view;
    float q[3];
    gm03u(id, q);
    VIEWST.current_view = view;
    p[0] = q[0], p[1] = q[1];
    return;
  }
  float m[12];
  gm14(ENTHDR.view, VIEWST.work_view, m);
  float aim[2] = {b[0], b[1]};
  if (to_centre && type == TYPE_ARC) {
    const float c[3] = {entity_real(ARC_CENTRE), entity_real(ARC_CENTRE + 1), entity_real(ARC_DEPTH)};
    float w[3];
    gm15(c, m, w);
    aim[0] = w[0], aim[1] = w[1];
  }
  const float range[2] = {entity_real(RANGE_START), entity_real(RANGE_END)};
  // Each evaluation reads the entity afresh (the search evaluates no other).
  const auto at = [id, &m](float u, float(&q)[2]) {
    float out[3];
    evcur(-1, id, u, out);
    float w[3];
    gm15(out, m, w);
    q[0] = w[0], q[1] = w[1];
  };
  curve_arrow_point(a, aim, range[0], range[1], at, 0.002f * CMDSTA.units_scale, p, t);
}

// ---- The label ----

namespace {

enum LabelStep : std::int32_t {
  L_START = 1,
  L_PICKED = 2,
  L_TEXT_SIDE = 3,
  L_AIM = 4,
  L_SLOPE = 5,
  L_ANGLE = 6,
  L_ORIGIN = 7,
  L_TEXT = 8,
  L_ARC_CENTRE = 9,
  L_STORED = 10,
  L_MOVE_WAIT = 11,
  L_MOVE = 12,
};

constexpr std::int32_t ANNOTATED_TYPES = 1342;  // points, lines, arcs, conics, planar splines, 2-D and 3-D strings
constexpr std::int32_t SLOPE_FORM = 90;
constexpr std::int32_t RADIUS_FORM = 15;
constexpr std::int32_t LABEL_WORD_LIMIT = 518;
constexpr std::int32_t LABEL_DEPTH_WORD = 9;
constexpr std::int32_t BALLOON_DEPTH_WORD = 8;
constexpr std::int32_t MESSAGE_NOT_POSITIVE = 24;
constexpr std::int32_t MESSAGE_PLANE_EDGE_ON = 28;

std::int32_t label_built = 0;
constexpr MoveSteps LABEL_MOVES{L_STORED, L_MOVE_WAIT, L_MOVE, LABEL_DEPTH_WORD, LAYOUT_LABEL};

void end_annotation() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = L_START;
}

[[noreturn]] void start_pick(std::int32_t step) {
  pick_only_types(0, ANNOTATED_TYPES);
  CMDSTA.step = step;
  ig10(1, 1, 0, 1);
}

// The pick point on the work plane; false when the plane is seen edge-on.
bool take_pick_point() {
  if (work_plane_seen_edge_on()) return false;
  float p[3];
  map17(CMDSTA.cursor_pixel, p);
  std::copy(p, p + 3, CONREAL.real_params + PICK_POINT);
  return true;
}

std::int32_t label_start() {
  CONWRK.prompt_kind = TYPE_LABEL;
  show_command_title("General Label");
  label_built = 0;
  start_pick(L_PICKED);
}

// Deselects the picked entity and asks for another.
[[noreturn]] void pick_again(std::int32_t step) {
  if (CONWRK.labelled_entity > 0 && is_live_entity(CONWRK.labelled_entity)) eg07(CONWRK.labelled_entity, 0);
  start_pick(step);
}

std::int32_t label_picked() {
  if (!pick_counts()) return 0;
  CONWRK.labelled_entity = CMDSTA.reply;
  if (ICNTL.dialog_mode == 1) {
    eu02(CONWRK.labelled_entity);
    std::int32_t type = ENTHDR.entity_type;
    const bool arc = type == TYPE_ARC;
    if (run_label_dialog(type) <= 0) pick_again(L_PICKED);
    CONWRK.text_side = CONWRK.head[9];
    CONWRK.leader_mode = CONWRK.head[7];
    CONREAL.real_params[LEADER_SLOPE] = CONREAL.real_params[4];
    if (ICNTL.leader_to_arc_center == 0 || !arc) {
      ICNTL.leader_to_arc_center = 0;
      if (CONWRK.leader_mode == 1) (void)take_pick_point();
    }
    CONWRK.text_step = TEXT_STEP_START;
    return L_ORIGIN;
  }
  return L_TEXT_SIDE;
}

// Asks the label command's menu (16, 11, k) with its menu file's texts;
// false after the done key, which ends the command.
bool ask_label_menu(std::int32_t k, PromptRef title, OptionListRef options) {
  ask_menu_with_file(16, 11, k, 0, title, options);
  return CMDSTA.key_status <= 0;
}

std::int32_t label_text_side() {
  static Prompt36 title("Leader Tail Location");
  static OptionList<80> options(2, "From Start Of Text*From Text End*");
  if (!ask_label_menu(0, title, options)) return 0;
  if (CMDSTA.key_status == 0) pick_again(L_PICKED);
  CONWRK.text_side = std::clamp(CMDSTA.reply, 1, 2) - 1;
  eu02(CONWRK.labelled_entity);
  CONWRK.leader_mode = 1;
  ICNTL.leader_to_arc_center = 0;
  if (ENTHDR.entity_type == TYPE_ARC) return L_ARC_CENTRE;
  if (ENTHDR.entity_type == TYPE_POINT) return take_pick_point() ? L_ANGLE : L_AIM;
  return L_AIM;
}

std::int32_t label_arc_centre() {
  static Prompt36 question("Leader Arrow To Arc Center?");
  ig04(question);
  if (CMDSTA.key_status > 0) return 0;
  if (CMDSTA.key_status == 0) return L_TEXT_SIDE;
  if (CMDSTA.reply == 1) {
    ICNTL.leader_to_arc_center = 1;
    return take_pick_point() ? L_ANGLE : L_AIM;
  }
  return L_AIM;
}

std::int32_t label_aim() {
  static Prompt36 title("Leader Line Orientation");
  static OptionList<80> options(2, "To Selected Point On Entity*Key In Slope*");
  if (!ask_label_menu(1, title, options)) return 0;
  if (CMDSTA.key_status == 0) {
    eu02(CONWRK.labelled_entity);
    return ENTHDR.entity_type == TYPE_ARC ? L_ARC_CENTRE : L_TEXT_SIDE;
  }
  if (CMDSTA.reply <= 1) {
    CONWRK.leader_mode = 1;
    return take_pick_point() ? L_ANGLE : L_AIM;
  }
  CONWRK.leader_mode = 2;
  return L_SLOPE;
}

std::int32_t label_slope() {
  CONREAL.real_params[LEADER_SLOPE] = 1.0f;
  const float in[1] = {CONREAL.real_params[LEADER_SLOPE]};
  float out[1] = {CONREAL.real_params[LEADER_SLOPE]};
  // The slope starts at 1.0, which a form left empty takes.
  let_next_form_fields_stay_empty(1u);
  key_in_numbered_form(SLOPE_FORM, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status == 0) return L_AIM;
  CONREAL.real_params[LEADER_SLOPE] = out[0];
  return L_ANGLE;
}

std::int32_t back_from_angle() {
  if (ICNTL.leader_to_arc_center != 0) return L_ARC_CENTRE;
  return CONWRK.leader_mode == 2 ? L_SLOPE : L_AIM;
}

std::int32_t label_angle() {
  if (!ask_text_angle()) return back_from_angle();
  CONWRK.text_step = TEXT_STEP_START;
  return L_ORIGIN;
}

// The picked entity let go and marked as carrying an
// annotation, the arrow point of the leader from `a` aimed at `b` on it
// (its parameter into `param`), and the builder; the command comes back at
// `stored_step`. An entity gone in the meantime ends the command.
[[noreturn]] void hand_to_builder(const float (&a)[2], const float (&b)[2], bool to_centre, float& param,
                                  std::int32_t stored_step) {
  const std::int32_t id = CONWRK.labelled_entity;
  if (!is_live_entity(id)) {
    end_annotation();
    transfer_to_link(CMDSTA.link);
  }
  // The picked entity is let go before its annotation is drawn: its
  // exclusive-or mark, standing since the pick (a window restored under the
  // text was saved with it), would be drawn over by the leader, and taking
  // it off afterwards would cut the leader's pixels where the two cross.
  eg07(id, 0);
  eu02(id);
  ENTHDR.flag_20 = 16;
  eu03(id);
  float p[2];
  float t = 0.0f;
  leader_arrow_point(id, a, b, to_centre, p, t);
  eu02(id);  // the builder reads the picked entity's header
  CONREAL.real_params[LEADER_POINT] = p[0];
  CONREAL.real_params[LEADER_POINT + 1] = p[1];
  param = t;
  CMDSTA.step = stored_step;
  transfer_to_link(CMDSTA.next_link);
}

// The leader from the end of the text's stub, aimed at the pick point or
// along the keyed slope.
[[noreturn]] void label_arrow() {
  const float origin[3] = {CONREAL.real_params[0], CONREAL.real_params[1], CMDSTA.char_size};
  const float angle = CMDSTA.text_angle * CMDSTA.deg_to_rad;
  const std::vector<std::int32_t> block = label_text_block(CONWRK.text_side);
  float points[4];
  measure_text_lines(CONWRK.text_side, origin, angle, block, points);
  const float a[2] = {points[0], points[1]};
  float b[2] = {CONREAL.real_params[PICK_POINT], CONREAL.real_params[PICK_POINT + 1]};
  if (CONWRK.leader_mode == 2) {
    b[0] = a[0] + 1.0f;
    b[1] = a[1] + std::tan(CONREAL.real_params[LEADER_SLOPE] * CMDSTA.deg_to_rad);
  }
  CONREAL.real_params[10] = angle;
  hand_to_builder(a, b, ICNTL.leader_to_arc_center != 0, CONREAL.real_params[LABEL_LEADER_PARAM], L_STORED);
}

std::int32_t back_from_origin() {
  if (ICNTL.dialog_mode == 1) return L_PICKED;
  if (text_angle_asked()) return L_ANGLE;
  return CONWRK.leader_mode == 2 ? L_SLOPE : L_AIM;
}

std::int32_t label_origin() {
  const TextOriginAnswer a = locate_drafting_text();
  if (a == TextOriginAnswer::BACK) return back_from_origin();
  if (a != TextOriginAnswer::COMPLETE) return 0;
  if (ICNTL.dialog_mode == 1) label_arrow();
  return L_TEXT;
}

std::int32_t label_text() {
  switch (key_in_annotation_lines("Key In Label", LABEL_WORD_LIMIT, CONWRK.text_pixel)) {
    case LinesAnswer::BACK: CONWRK.text_step = TEXT_STEP_START; return L_ORIGIN;
    case LinesAnswer::NOTHING: return 0;
    case LinesAnswer::KEYED: break;
  }
  label_arrow();
}

}  // namespace

void prompt_general_label() {
  ICNTL.help_context = HELP_GENERAL_LABEL;
  run_command_steps(
      [&](std::int32_t step) -> std::int32_t {
        switch (step) {
          case L_PICKED: return label_picked();
          case L_TEXT_SIDE: return label_text_side();
          case L_ARC_CENTRE: return label_arc_centre();
          case L_AIM: return label_aim();
          case L_SLOPE: return label_slope();
          case L_ANGLE: return label_angle();
          case L_ORIGIN: return label_origin();
          case L_TEXT: return label_text();
          case L_STORED:
          case L_MOVE_WAIT:
          case L_MOVE: return annotation_move_step(LABEL_MOVES, step, label_built);
          default: return label_start();
        }
      },
      end_annotation);
}

// ---- The balloon ----

namespace {

enum BalloonStep : std::int32_t {
  B_START = 1,
  B_PICK = 2,
  B_PICKED = 3,
  B_ARC_CENTRE = 4,
  B_RADIUS = 5,
  B_CENTRE = 6,
  B_TEXT = 7,
  B_REQUIRED = 8,
  B_STORED = 9,
  B_MOVE_WAIT = 10,
  B_MOVE = 11,
  B_EDGE_ON = 12,
};

std::int32_t balloon_built = 0;
constexpr MoveSteps BALLOON_MOVES{B_STORED, B_MOVE_WAIT, B_MOVE, BALLOON_DEPTH_WORD, LAYOUT_BALLOON};
float balloon_required = 0.0f;  // the radius the text needs, offered at step 8

std::int32_t balloon_start() {
  CONWRK.prompt_kind = TYPE_BALLOON;
  show_command_title("Balloon");
  balloon_built = 0;
  return B_PICK;
}

std::int32_t balloon_picked() {
  if (!pick_counts()) return 0;
  CONWRK.labelled_entity = CMDSTA.reply;
  if (work_plane_seen_edge_on()) {
    CMDSTA.step = B_EDGE_ON;
    go_to_link_with_option(MESSAGE_PLANE_EDGE_ON);
  }
  (void)take_pick_point();
  eu02(CONWRK.labelled_entity);
  CONWRK.leader_mode = 0;
  CONWRK.int_params[1] = 0;
  if (ICNTL.dialog_mode == 1) {
    std::int32_t type = ENTHDR.entity_type;
    if (run_balloon_dialog(type) <= 0) return 0;
    CONWRK.leader_mode = type == TYPE_ARC ? CONWRK.head[7] : 0;
    CONWRK.text_step = TEXT_STEP_START;
    return B_CENTRE;
  }
  return ENTHDR.entity_type == TYPE_ARC ? B_ARC_CENTRE : B_RADIUS;
}

std::int32_t balloon_arc_centre() {
  static Prompt36 question("Leader Arrow To Arc Center?");
  ig04(question);
  if (CMDSTA.key_status > 0) return 0;
  if (CMDSTA.key_status == 0) pick_again(B_PICKED);
  CONWRK.leader_mode = CMDSTA.reply == 1 ? 1 : 0;
  return B_RADIUS;
}

// Form 15 preset to `r`: the back key gives false; a value of 0 or less
// shows message 24 and comes back to `step`.
bool ask_radius(float r, std::int32_t step) {
  const float in[1] = {r};
  float out[1] = {r};
  key_in_numbered_form(RADIUS_FORM, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status == 0) return false;
  if (!(out[0] > 0.0f)) {
    CMDSTA.step = step;
    go_to_link_with_option(MESSAGE_NOT_POSITIVE);
  }
  CMDSTA.balloon_radius = out[0];
  return true;
}

std::int32_t balloon_radius() {
  if (!ask_radius(CMDSTA.balloon_radius, B_RADIUS)) {
    eu02(CONWRK.labelled_entity);
    if (ENTHDR.entity_type == TYPE_ARC) return B_ARC_CENTRE;
    pick_again(B_PICKED);
  }
  CONWRK.text_step = TEXT_STEP_START;
  return B_CENTRE;
}

// The text's box about the centre: its middle Q becomes the leader's start.
// Outside dialog mode a text that needs a larger radius asks for it.
std::int32_t balloon_fit(float (&q)[2]) {
  const float origin[2] = {CONREAL.real_params[0], CONREAL.real_params[1]};
  const float needed = balloon_radius_needed(origin, std::span<const std::int32_t>(CONWRK.int_params + 1, 2), q);
  if (ICNTL.dialog_mode != 1 && needed > CMDSTA.balloon_radius) {
    balloon_required = needed;
    return B_REQUIRED;
  }
  return 0;
}

[[noreturn]] void balloon_arrow(const float (&q)[2]) {
  const float b[2] = {CONREAL.real_params[PICK_POINT], CONREAL.real_params[PICK_POINT + 1]};
  hand_to_builder(q, b, CONWRK.leader_mode != 0, CONREAL.real_params[BALLOON_LEADER_PARAM], B_STORED);
}

// The balloon's text is in place: its fit, then the arrow point.
std::int32_t balloon_text_done() {
  // The centre's depth is kept apart from the text's height.
  CONREAL.real_params[49] = CONREAL.real_params[2];
  float q[2];
  if (const std::int32_t next = balloon_fit(q); next != 0) return next;
  balloon_arrow(q);
}

std::int32_t balloon_centre() {
  const TextOriginAnswer a = locate_drafting_text();
  if (a == TextOriginAnswer::BACK) return ICNTL.dialog_mode == 1 ? 0 : B_RADIUS;
  if (a != TextOriginAnswer::COMPLETE) return 0;
  if (ICNTL.dialog_mode == 1) return balloon_text_done();
  return B_TEXT;
}

std::int32_t balloon_text() {
  std::array<char, KEYIN_BUFFER_CHARS> typed;
  typed.fill(' ');
  ICNTL.keyin_active = 1;
  ICNTL.echo_on = 1;
  ICNTL.echo_angle = 0.0f;
  ICNTL.echo_justification = 0;
  ICNTL.echo_line = 0;
  Prompt36 question("Key In Balloon Note");
  ig05(question, CONWRK.text_pixel, BALLOON_MOST_CHARS, std::span<char>(typed.data(), typed.size()));
  ICNTL.keyin_active = 0;
  ICNTL.echo_on = 0;
  if (CMDSTA.key_status == 0) {
    CONWRK.text_step = TEXT_STEP_START;
    return B_CENTRE;
  }
  const std::int32_t n = std::clamp(CMDSTA.reply, 0, BALLOON_MOST_CHARS);
  if (CMDSTA.key_status > 0 || n == 0) return 0;
  CONWRK.int_params[2] = 0;
  pack_text_chars(std::span<std::int32_t>(CONWRK.int_params + 2, 1), 0,
                  std::string_view(typed.data(), static_cast<std::size_t>(n)));
  CONWRK.int_params[1] = n;
  return balloon_text_done();
}

std::int32_t balloon_required_radius() {
  show_command_title("Required Balloon");
  if (!ask_radius(balloon_required, B_REQUIRED)) return B_TEXT;
  float q[2];
  const float origin[2] = {CONREAL.real_params[0], CONREAL.real_params[1]};
  (void)balloon_radius_needed(origin, std::span<const std::int32_t>(CONWRK.int_params + 1, 2), q);
  balloon_arrow(q);
}

}  // namespace

void prompt_balloon() {
  ICNTL.help_context = HELP_BALLOON;
  run_command_steps(
      [&](std::int32_t step) -> std::int32_t {
        switch (step) {
          case B_PICK: start_pick(B_PICKED);
          case B_PICKED: return balloon_picked();
          case B_ARC_CENTRE: return balloon_arc_centre();
          case B_RADIUS: return balloon_radius();
          case B_CENTRE: return balloon_centre();
          case B_TEXT: return balloon_text();
          case B_REQUIRED: return balloon_required_radius();
          case B_STORED:
          case B_MOVE_WAIT:
          case B_MOVE: return annotation_move_step(BALLOON_MOVES, step, balloon_built);
          case B_EDGE_ON: return 0;
          default: return balloon_start();
        }
      },
      end_annotation);
}
