// Sphere, cylinder, torus and cone: the commands that collect their
// definition and the engines that store each as a surface turned about an
// axis from a generating curve they make.
//
// Sections: shared prompting; sphere; cylinder and cone; torus; engines.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"
#include "engine/window/surface_dialogs.h"

// ---- Shared prompting

namespace {

constexpr auto& word = hand_over_word;

enum class Answer { GIVEN, BACK, DONE };

Answer answer_of_key() {
  if (CMDSTA.key_status == 0) return Answer::BACK;
  if (CMDSTA.key_status > 0) return Answer::DONE;
  return Answer::GIVEN;
}

// A menu of the first `count` options of `options`; the item, 0 for back,
// -1 for done.
std::int32_t ask_item(std::string_view title, std::int32_t count, std::string_view options) {
  Prompt36 prompt(title);
  OptionList<120> list(count, options);
  ask_menu_choice(prompt, list);
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > count) return -1;
  return CMDSTA.reply;
}

// A yes/no question: GIVEN with `yes` set, or BACK / DONE.
Answer ask_yes_no(std::string_view question, bool& yes) {
  Prompt36 prompt(question);
  ig04(prompt);
  const Answer a = answer_of_key();
  yes = CMDSTA.reply == 1;
  return a;
}

// A catalogue form over CONREAL words from `first`, `n` of them.
Answer ask_words(std::int32_t form, std::int32_t first, std::int32_t n) {
  float preset[10] = {}, out[10] = {};
  std::copy_n(&word(first), n, preset);
  // The done key takes the values shown, as the construction forms do.
  const FormAnswer a = ask_form(form, 0, std::span<const float>(preset, 10), std::span<float>(out, 6));
  if (a == FormAnswer::BACK) return Answer::BACK;
  std::copy_n(out, n, &word(first));
  return Answer::GIVEN;
}

void start_command(std::string_view title, std::int32_t item) {
  show_command_title(title);
  ICNTL.help_context = surface_help_context(item);
  CMDSTA.modify_mode = 0;
  eg02(0);
}

// The definition is complete: the store request's type and method, the
// curve count, and on to the engine link.
[[noreturn]] void hand_over(std::int32_t type) {
  CONWRK.surface_type = type;
  ENTHDR.entity_type = type;
  ENTHDR.subtype = CONWRK.method;
  CONWRK.curve_count = 1;
  eg01();
  run_engine_link(1);
}

// "Center Location Method" of the sphere and torus: the centre into words
// 1-3, or a chosen point (method 2). Returns false when the command ends;
// a point pick leaves through the pick and comes back at `pick_step`.
bool ask_centre(std::int32_t pick_step) {
  for (;;) {
    const std::int32_t item = ask_item("Center Location Method", 3,
                                       "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*"
                                       "Go Straight To Delta*");
    if (item <= 0) return false;
    CONWRK.method = 1;
    if (item == 1) {
      float p[3];
      const PositionAnswer a = indicate_position(p, false);
      if (a == PositionAnswer::DONE) return false;
      if (a == PositionAnswer::BACK) continue;
      std::copy_n(p, 3, &word(1));
      return true;
    }
    if (item == 2) {
      word(3) = CMDSTA.work_depth;
      const Answer a = ask_words(187, 1, 3);
      if (a == Answer::DONE) return false;
      if (a == Answer::BACK) continue;
      return true;
    }
    set_pick_types({TYPE_POINT});
    start_construction_pick(pick_step, 0);
  }
}

// A chosen point came back: its id and current-view coordinates.
bool take_chosen_centre() {
  if (!pick_counts()) return false;
  CONWRK.method = 2;
  CONWRK.head[0] = CMDSTA.reply;
  float p[3];
  gm03t(CMDSTA.reply, p);
  std::copy_n(p, 3, &word(1));
  return true;
}

// Dialog mode: the definition dialogs fill the hand-over words; the command
// asks only for the position or pick that the dialog's choice names.
bool dialog_mode() { return ICNTL.dialog_mode == 1; }

// A location choice of a dialog (1 crosshair, 2 key in, 3 choose point) for
// words `first` to `first` + 2; a chosen point leaves through the pick and
// comes back at `pick_step`. False when the user leaves the position.
bool locate_by_choice(std::int32_t choice, std::int32_t first, std::int32_t pick_step) {
  if (choice == 1) {
    float p[3];
    if (indicate_position(p, false) != PositionAnswer::GIVEN) return false;
    std::copy_n(p, 3, &word(first));
  } else if (choice == 3) {
    set_pick_types({TYPE_POINT});
    start_construction_pick(pick_step, 0);
  }
  return true;
}

// ---- Sphere

// Meridian angles (words 5-6), turn angles (words 7-8) and radius (word 4).
// False when the user goes back past the meridian question.
bool ask_sphere_sizes() {
  std::int32_t stage = 0;
  while (stage < 3) {
    if (stage == 0 || stage == 1) {
      const std::int32_t first = stage == 0 ? 5 : 7;
      word(first) = 0;
      word(first + 1) = stage == 0 ? 180.0f : 360.0f;
      bool full = true;
      const Answer a = ask_yes_no(stage == 0 ? "Full Equator?" : "Full Circumference?", full);
      if (a == Answer::BACK) {
        if (stage == 0) return false;
        stage = 0;
        continue;
      }
      if (a == Answer::DONE) return false;
      if (!full) {
        const Answer f = ask_words(188, first, 2);
        if (f == Answer::BACK) continue;
        if (f == Answer::DONE) return false;
        const auto pair = rising_angle_pair(word(first), word(first + 1));
        word(first) = pair[0];
        word(first + 1) = pair[1];
      }
      ++stage;
      continue;
    }
    // A radius of 0 makes no sphere: asked again like a negative one.
    word(4) = CMDSTA.last_radius;
    const Answer a = ask_words(15, 4, 1);
    if (a == Answer::BACK) {
      stage = 1;
      continue;
    }
    if (a == Answer::DONE) return false;
    if (!(word(4) > 0.0f)) continue;
    CMDSTA.last_radius = word(4);
    ++stage;
  }
  return true;
}

}  // namespace

namespace {

bool ask_torus_sizes();

// The sphere and the torus: a centre (keyed, indicated or a chosen point),
// then their sizes, or in dialog mode their dialog and the position or pick
// it names. A chosen point comes back at CENTRE_PICK.
constexpr std::int32_t CENTRE_PICK = 5;
struct CentredSurface {
  std::int32_t type;
  const char* title;
  std::int32_t item;  // in the surface menu
  std::int32_t (*dialog)();
  bool (*ask_sizes)();
};

void centred_surface_cmd(const CentredSurface& s) {
  if (CMDSTA.step == CENTRE_PICK) {
    if (!take_chosen_centre()) {
      if (CMDSTA.key_status != 0) return end_construction_command();
      CMDSTA.step = 1;
      return centred_surface_cmd(s);
    }
    if (dialog_mode()) hand_over(s.type);
  } else {
    start_command(s.title, s.item);
    if (dialog_mode()) {
      const std::int32_t choice = s.dialog();
      if (choice == 0) return end_construction_command();
      if (s.type == TYPE_SPHERE) CMDSTA.last_radius = word(4);
      CONWRK.method = 1;
      if (!locate_by_choice(choice, 1, CENTRE_PICK)) return end_construction_command();
      hand_over(s.type);
    }
    if (!ask_centre(CENTRE_PICK)) return end_construction_command();
  }
  if (!s.ask_sizes()) return end_construction_command();
  hand_over(s.type);
}

}  // namespace

void sphere_surface_cmd() { centred_surface_cmd({TYPE_SPHERE, "Sphere", 8, run_sphere_dialog, ask_sphere_sizes}); }

// ---- Cylinder and cone

namespace {

enum AxisStep : std::int32_t { AXIS_START = 1, AXIS_LINE_PICK = 3, AXIS_START_PICK = 10, AXIS_END_PICK = 12 };

// One end of the axis into words `first` to `first` + 2: crosshair, key-in,
// chosen point (through a pick that comes back at `pick_step`) or, for the
// end, a delta from the start.
Answer ask_axis_point(bool end, std::int32_t first, std::int32_t pick_step) {
  for (;;) {
    const std::int32_t item = end ? ask_item("Axis End", 4, "Crosshair Position*Key In Coordinates*Choose Point*Delta*")
                                  : ask_item("Axis Start", 3,
                                             "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*"
                                             "Go Straight To Delta*");
    if (item == 0) return Answer::BACK;
    if (item < 0) return Answer::DONE;
    if (item == 1) {
      float p[3];
      const PositionAnswer a = indicate_position(p, false);
      if (a == PositionAnswer::DONE) return Answer::DONE;
      if (a == PositionAnswer::BACK) continue;
      std::copy_n(p, 3, &word(first));
      return Answer::GIVEN;
    }
    if (item == 2) {
      word(first + 2) = CMDSTA.work_depth;
      const Answer a = ask_words(1, first, 3);
      if (a == Answer::BACK) continue;
      return a;
    }
    if (item == 4) {
      const float start[3] = {word(2), word(3), word(4)};
      std::fill_n(&word(first), 3, 0.0f);
      const Answer a = ask_words(6, first, 3);
      if (a == Answer::BACK) continue;
      if (a == Answer::DONE) return a;
      for (std::int32_t k = 0; k < 3; ++k) word(first + k) += start[k];
      return Answer::GIVEN;
    }
    set_pick_types({TYPE_POINT});
    start_construction_pick(pick_step, 0);
  }
}

// A chosen axis point came back into words `first` to `first` + 2.
bool take_axis_point(std::int32_t slot, std::int32_t first) {
  if (!pick_counts()) return false;
  CONWRK.head[slot] = CMDSTA.reply;
  float p[3];
  gm03t(CMDSTA.reply, p);
  std::copy_n(p, 3, &word(first));
  return true;
}

// The stage of the keyed axis questions after the pick of axis point `slot`
// (words `first` on): the next one when the point came back, `asked` again
// after the back key, none when the command ends.
std::optional<std::int32_t> stage_after_axis_pick(std::int32_t slot, std::int32_t first, std::int32_t asked) {
  if (!take_axis_point(slot, first)) {
    if (CMDSTA.key_status != 0) return std::nullopt;
    return asked;
  }
  CONWRK.method = 5;
  return asked + 1;
}

// The size forms: cylinder radius and turn angles; cone half angle, turn
// angles and small radius. False to go back to the axis form.
enum class Sizes { GIVEN, BACK, DONE };
Sizes ask_cylinder_sizes() {
  for (;;) {
    word(10) = CMDSTA.last_radius;
    word(8) = 0;
    word(9) = 360;
    const Answer a = ask_words(189, 8, 3);
    if (a == Answer::BACK) return Sizes::BACK;
    if (a == Answer::DONE) return Sizes::DONE;
    // A radius of 0 makes no cylinder: asked again like a negative one.
    if (!(word(10) > 0.0f)) continue;
    const auto turn = positive_turn_angles(word(8), word(9));
    word(8) = turn[0];
    word(9) = turn[1];
    CMDSTA.last_radius = word(10);
    word(1) = word(10);
    return Sizes::GIVEN;
  }
}

Sizes ask_cone_sizes() {
  for (;;) {
    const float last = CMDSTA.last_half_angle;
    word(1) = cone_half_angle_accepted(last) && last > 0.0f ? last : 30.0f;
    Answer a = ask_words(191, 1, 1);
    if (a == Answer::BACK) return Sizes::BACK;
    if (a == Answer::DONE) return Sizes::DONE;
    if (!cone_half_angle_accepted(word(1))) continue;
    CMDSTA.last_half_angle = word(1);
    for (;;) {
      word(8) = 0;
      word(9) = 360;
      word(10) = 0;
      a = ask_words(192, 8, 3);
      if (a == Answer::DONE) return Sizes::DONE;
      if (a == Answer::BACK || word(10) < 0.0f) break;
      const auto turn = positive_turn_angles(word(8), word(9));
      word(8) = turn[0] * CMDSTA.deg_to_rad;
      word(9) = turn[1] * CMDSTA.deg_to_rad;
      word(1) *= CMDSTA.deg_to_rad;
      return Sizes::GIVEN;
    }
  }
}

// The whole axis and size dialogue from `step` on (cylinder or cone).
// The end choice of the axis dialog, kept while the start is picked.
std::int32_t dialog_end_choice = 0;

// The sizes the cylinder and cone dialogs left, as the text forms leave them.
void take_dialog_sizes(bool cone) {
  if (cone) {
    CMDSTA.last_half_angle = word(1);
    word(1) *= CMDSTA.deg_to_rad;
    word(8) *= CMDSTA.deg_to_rad;
    word(9) *= CMDSTA.deg_to_rad;
  } else {
    CMDSTA.last_radius = word(10);
    word(1) = word(10);
  }
}

// Dialog mode from `step`: the size dialog, then the axis (a picked line,
// or the axis dialog and the positions and picks its choices name).
void axis_surface_by_dialog(std::int32_t type, std::int32_t item) {
  switch (CMDSTA.step) {
    case AXIS_LINE_PICK:
      if (!pick_counts()) return end_construction_command();
      CONWRK.method = 1;
      CONWRK.head[0] = CMDSTA.reply;
      cursor_into_words(5);
      hand_over(type);
    case AXIS_START_PICK:
      if (!take_axis_point(0, 2)) return end_construction_command();
      break;
    case AXIS_END_PICK:
      if (!take_axis_point(1, 5)) return end_construction_command();
      hand_over(type);
    default: {
      start_command(type == TYPE_CONE ? "Cone" : "Cylinder", item);
      const std::int32_t axis = type == TYPE_CONE ? run_cone_dialog() : run_cylinder_dialog();
      if (axis == 0) return end_construction_command();
      take_dialog_sizes(type == TYPE_CONE);
      if (axis == 1) {
        set_pick_types({TYPE_LINE});
        start_construction_pick(AXIS_LINE_PICK, 0);
      }
      const std::int32_t code = run_axis_dialog();
      if (code == 0) return end_construction_command();
      dialog_end_choice = (code - 1) / 4;
      CONWRK.method = 5;
      if (!locate_by_choice(code - 4 * dialog_end_choice, 2, AXIS_START_PICK)) return end_construction_command();
    }
  }
  // The end: a delta or keyed end is in the words already.
  if (!locate_by_choice(dialog_end_choice == 3 ? 3 : dialog_end_choice == 1 ? 1 : 2, 5, AXIS_END_PICK))
    return end_construction_command();
  hand_over(type);
}

void axis_surface_cmd(std::int32_t type, std::int32_t item) {
  if (dialog_mode()) return axis_surface_by_dialog(type, item);
  const bool cone = type == TYPE_CONE;
  std::int32_t stage = 0;  // 0 axis form, 1 start, 2 end, 3 sizes
  switch (CMDSTA.step) {
    case AXIS_LINE_PICK:
      if (!pick_counts()) {
        if (CMDSTA.key_status != 0) return end_construction_command();
        break;
      }
      CONWRK.method = 1;
      CONWRK.head[0] = CMDSTA.reply;
      cursor_into_words(5);
      stage = 3;
      break;
    case AXIS_START_PICK:
    case AXIS_END_PICK: {
      const bool end = CMDSTA.step == AXIS_END_PICK;
      const std::optional<std::int32_t> after = stage_after_axis_pick(end ? 1 : 0, end ? 5 : 2, end ? 2 : 1);
      if (!after) return end_construction_command();
      stage = *after;
      break;
    }
    default: start_command(cone ? "Cone" : "Cylinder", item);
  }
  for (;;) {
    if (stage == 0) {
      ICNTL.help_context = surface_help_context(item);
      const std::int32_t form = ask_item("Axis Form", 2, "Line*Points*");
      if (form <= 0) return end_construction_command();
      if (form == 1) {
        ICNTL.help_context = surface_help_context(item) + 32;
        set_pick_types({TYPE_LINE});
        start_construction_pick(AXIS_LINE_PICK, 0);
      }
      CONWRK.method = 5;
      stage = 1;
      continue;
    }
    if (stage == 1 || stage == 2) {
      ICNTL.help_context = surface_help_context(item) + 64;
      const Answer a = ask_axis_point(stage == 2, stage == 1 ? 2 : 5, stage == 1 ? AXIS_START_PICK : AXIS_END_PICK);
      if (a == Answer::DONE) return end_construction_command();
      stage += a == Answer::BACK ? -1 : 1;
      continue;
    }
    const Sizes s = cone ? ask_cone_sizes() : ask_cylinder_sizes();
    if (s == Sizes::DONE) return end_construction_command();
    if (s == Sizes::BACK) {
      stage = CONWRK.method == 1 ? 0 : 2;
      continue;
    }
    hand_over(type);
  }
}

}  // namespace

void cylinder_surface_cmd() { axis_surface_cmd(TYPE_CYLINDER, 9); }
void cone_surface_cmd(std::int32_t) { axis_surface_cmd(TYPE_CONE, 11); }

// ---- Torus

namespace {

// Radii (words 4-5) and the angles round the tube (words 7-8).
bool ask_torus_sizes() {
  for (;;) {
    const Answer a = ask_words(190, 4, 2);
    if (a != Answer::GIVEN) return false;
    // Equal radii leave no tube: asked again like negative ones.
    if (word(4) < 0.0f || word(5) < 0.0f || word(4) == word(5)) continue;
    const auto radii = torus_radii(word(4), word(5));
    word(4) = radii[0];
    word(5) = radii[1];
    word(7) = 0;
    word(8) = 360;
    const Answer b = ask_words(188, 7, 2);
    if (b == Answer::BACK) continue;
    return b == Answer::GIVEN;
  }
}

}  // namespace

void torus_surface_cmd() { centred_surface_cmd({TYPE_TORUS, "Torus", 10, run_torus_dialog, ask_torus_sizes}); }

// ---- Engines

namespace {

// The axis start S and end E in the current view: the picked line's ends
// (the end nearer the indicated position first when `nearer_first`), or
// words 2-4 and 5-7.
void axis_ends(bool nearer_first, Point3& s, Point3& e) {
  if (CONWRK.method != 1) {
    s = {word(2), word(3), word(4)};
    e = {word(5), word(6), word(7)};
    return;
  }
  float ends[6];
  gm05b(CONWRK.head[0], ends);
  s = {ends[0], ends[1], ends[2]};
  e = {ends[3], ends[4], ends[5]};
  if (!nearer_first) return;
  float p[3] = {word(5), word(6), (ends[2] + ends[5]) / 2};
  std::int32_t which = 0;
  gm07a(p, ends, 3, which);
  if (which == 1) std::swap(s, e);
}

Point3 unit_axis(const Point3& s, const Point3& e) {
  Point3 d = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
  const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (l > 0.0f)
    for (float& c : d) c /= l;
  return d;
}

// Sends the surface's reals and its generating curve to the surface store.
[[noreturn]] void request_surface(std::int32_t type, std::int32_t curve, std::initializer_list<float> reals) {
  ENTHDR.entity_type = type;
  ENTHDR.subtype = CONWRK.method;
  ENTHDR.int_count = 2;
  ENTHDR.real_count = static_cast<std::int32_t>(reals.size());
  CONWRK.int_params[0] = curve;
  std::copy(reals.begin(), reals.end(), CONREAL.real_params);
  transfer_to_link(LINK_SURFACE_MESH_STORE);
}

// A generating arc in the current view.
std::int32_t generating_arc(float start, float end, const Point3& centre, float radius) {
  const float reals[6] = {start, end, centre[0], centre[1], centre[2], radius};
  return store_construction_entity(TYPE_ARC, reals, false);
}

// A generating line between two current-view points, stored in model
// coordinates.
std::int32_t generating_line(const Point3& from, const Point3& to) {
  float a[3], b[3];
  map05(from.data(), a);
  map05(to.data(), b);
  const float reals[8] = {0, 1, a[0], a[1], a[2], b[0], b[1], b[2]};
  return store_construction_entity(TYPE_LINE, reals, true);
}

Point3 centre_of_quadric() {
  if (CONWRK.method == 2) {
    float p[3];
    gm03t(CONWRK.head[0], p);
    return {p[0], p[1], p[2]};
  }
  return {word(1), word(2), word(3)};
}

}  // namespace

void build_sphere_surface() {
  const Point3 c = centre_of_quadric();
  const float r = word(4), k = CMDSTA.deg_to_rad;
  const float angles[4] = {word(5), word(6), word(7), word(8)};
  const std::int32_t arc = generating_arc(0.0f, CMDSTA.pi, c, r);
  request_surface(TYPE_SPHERE, arc,
                  {angles[0] * k, angles[2] * k, angles[1] * k, angles[3] * k, 1, 0, 0, c[0], c[1], c[2], r});
}

void build_cylinder_surface() {
  Point3 s{}, e{};
  axis_ends(true, s, e);
  const float r = word(1), k = CMDSTA.deg_to_rad;
  const float v0 = word(8) * k, v1 = word(9) * k;
  Point3 from{}, to{};
  cylinder_generating_line(s, e, r, from, to);
  const std::int32_t line = generating_line(from, to);
  // The axis is in the surface's view, as the evaluator turns about it.
  const Point3 d = unit_axis(s, e);
  request_surface(TYPE_CYLINDER, line, {0, v0, 1, v1, d[0], d[1], d[2], s[0], s[1], s[2], r});
}

void build_torus_surface() {
  const Point3 c = centre_of_quadric();
  const float ri = word(4), ro = word(5), k = CMDSTA.deg_to_rad;
  const float tube = std::fabs(ro - ri) / 2;
  const std::int32_t circle = generating_arc(0.0f, 2 * CMDSTA.pi, {c[0], c[1] + ri + tube, c[2]}, tube);
  request_surface(TYPE_TORUS, circle, {word(7) * k, 0, word(8) * k, 2 * CMDSTA.pi, 1, 0, 0, c[0], c[1], c[2], ri, ro});
}

void build_cone_surface() {
  Point3 s{}, e{};
  axis_ends(false, s, e);
  const float a = word(1), r0 = word(10);
  const float length =
      std::sqrt((e[0] - s[0]) * (e[0] - s[0]) + (e[1] - s[1]) * (e[1] - s[1]) + (e[2] - s[2]) * (e[2] - s[2]));
  Point3 from{}, to{};
  cone_generating_line(s, e, a, r0, from, to);
  const std::int32_t line = generating_line(from, to);
  const Point3 d = unit_axis(s, e);
  request_surface(TYPE_CONE, line, {0, word(8), 1, word(9), d[0], d[1], d[2], s[0], s[1], s[2], a, r0, length});
}
