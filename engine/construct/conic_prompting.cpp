// The conic command: the definition of an ellipse, hyperbola, parabola or
// general conic asked step by step (or in the conic dialog), handed to the
// conic store link, and Modify Angles, which gives a stored ellipse or
// hyperbola a new parameter range.
//
// Sections: the range rules; prompts; the definition steps; Modify Angles;
// the step machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/conic_engine.h"
#include "engine/construct/conic_rules.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/construction_dialogs.h"

// ---- The range rules

bool ellipse_range_ok(float start, float end) { return !(end < start || start < 0.0f || end <= 0.0f); }

bool hyperbola_range_ok(float start, float end) {
  if (end <= start) return false;
  // Away from 90 and 270 degrees, where a / cos t has no value.
  if (std::fabs(start) <= 271.0f) return start >= 0.0f && end <= 89.0f;
  return std::fabs(end) <= 449.0f;
}

bool modified_range_ok(std::int32_t kind, float start, float& end) {
  if (!ellipse_range_ok(start, end)) return false;
  if (kind == CONIC_HYPERBOLA && !hyperbola_range_ok(start, end)) return false;
  end = std::min(end, start + 360.0f);
  return true;
}

namespace {

// Steps of the command; any other number starts again.
enum ConicStep : std::int32_t {
  STEP_START = 1,
  STEP_ERROR_END = 2,  // after the edge-on message
  STEP_PICK_POINT = 3,
  STEP_GENERAL = 4,
  STEP_ELLIPSE_RANGE = 5,
  STEP_ELLIPSE_AXES = 6,
  STEP_PARABOLA_RANGE = 7,
  STEP_FOCAL_LENGTH = 8,
  STEP_HYPERBOLA_RANGE = 9,
  STEP_HYPERBOLA_AXES = 10,
  STEP_BRANCH = 11,
  STEP_ROTATION = 12,
  STEP_LOCATION = 13,
  STEP_KEY_IN_CENTRE = 14,
  STEP_TAKE_POINT = 15,
  STEP_CROSSHAIR = 16,
  STEP_MODIFY_PICK = 17,
  STEP_MODIFY_RANGE = 18,
  STEP_MODIFY_TAKE = 19,
};

// Question numbers (CMDSTA.option_word).
constexpr std::int32_t ASK_LOCATION = 330;
constexpr std::int32_t ASK_CENTRE = 331;
constexpr std::int32_t ASK_POINT = 332;
constexpr std::int32_t ASK_RANGE = 333;
constexpr std::int32_t ASK_AXES = 334;
constexpr std::int32_t ASK_ROTATION = 335;
constexpr std::int32_t ASK_BRANCH = 336;
constexpr std::int32_t ASK_COEFFICIENTS = 337;
constexpr std::int32_t ASK_CONIC = 338;

constexpr std::int32_t ERROR_NEGATIVE = 23;
constexpr std::int32_t MARKER_POINT = 6;
constexpr float SHORTEST_FOCAL_LENGTH = 0.001f;

float& real(std::int32_t k) { return CONREAL.real_params[k - 1]; }
std::int32_t kind() { return CONWRK.conic_kind; }
bool dialog_mode() { return ICNTL.dialog_mode == 1; }

// ---- Prompts

FormAnswer ask_reals(std::int32_t form, std::int32_t question, std::int32_t first, std::int32_t count) {
  float values[6] = {};
  for (std::int32_t k = 0; k < count; ++k) values[k] = real(first + k);
  const FormAnswer a = ask_form(form, question, std::span<const float>(values, count), std::span<float>(values, count));
  if (a == FormAnswer::VALUES)
    for (std::int32_t k = 0; k < count; ++k) real(first + k) = values[k];
  return a;
}

void show_kind_title() {
  switch (kind()) {
    case CONIC_ELLIPSE: show_command_title("Ellipse"); break;
    case CONIC_PARABOLA: show_command_title("Parabola"); break;
    case CONIC_HYPERBOLA: show_command_title("Hyperbola"); break;
    default: show_command_title("General Conic"); break;
  }
}

void show_point_title() { show_command_title(kind() == CONIC_PARABOLA ? "Pick Vertex Point" : "Pick Center Point"); }

// The positions marked on the screen while a conic is defined (dots drawn
// in exclusive-or), taken off again when the definition is done or left:
// drawn twice, a dot is gone, and the screen is the drawing's picture.
std::vector<std::array<std::int32_t, 2>> marked_positions;

void mark_position() {
  draw_cursor_marker(CMDSTA.cursor_pixel, MARKER_POINT);
  marked_positions.push_back({CMDSTA.cursor_pixel[0], CMDSTA.cursor_pixel[1]});
}

void take_marks_away() {
  for (const auto& m : marked_positions) {
    const std::int32_t pixel[2] = {m[0], m[1]};
    draw_cursor_marker(pixel, MARKER_POINT);
  }
  marked_positions.clear();
}

// "end": nothing is made and the command leaves for the operations menu.
void end_conic_command() {
  take_marks_away();
  end_construction_command();
}

// "done": the definition is complete; the store link makes the conic and
// comes back at the start for the next one.
[[noreturn]] void definition_done() {
  take_marks_away();
  real(14) = CMDSTA.work_depth;
  end_construction_command();
  transfer_to_link(CMDSTA.next_link);
}

// ---- The definition steps

void ellipse_defaults() {
  const float u = CMDSTA.units_scale;
  real(1) = 0;
  real(2) = 360;
  real(3) = 2 * u;
  real(4) = u;
  real(5) = 0;
}
void parabola_defaults() {
  const float u = CMDSTA.units_scale;
  real(1) = -u;
  real(2) = u;
  real(3) = u;
  real(4) = 0;
}
void hyperbola_defaults() {
  const float u = CMDSTA.units_scale;
  real(1) = 315;
  real(2) = 405;
  real(3) = 2 * u;
  real(4) = u;
}

// After the centre or vertex: the size questions of the kind.
void go_to_size_steps() {
  switch (kind()) {
    case CONIC_ELLIPSE:
      ellipse_defaults();
      CMDSTA.step = STEP_ELLIPSE_RANGE;
      break;
    case CONIC_PARABOLA:
      parabola_defaults();
      CMDSTA.step = STEP_PARABOLA_RANGE;
      break;
    default:
      hyperbola_defaults();
      CMDSTA.step = STEP_HYPERBOLA_RANGE;
      break;
  }
}

// In dialog mode the sizes came with the dialog: a hyperbola still needs
// its branch.
void after_centre() {
  if (!dialog_mode()) return go_to_size_steps();
  if (kind() == CONIC_HYPERBOLA) {
    CMDSTA.step = STEP_BRANCH;
    return;
  }
  definition_done();
}

// Returns false when the command ends (or, for kinds 6 and 7, returns).
bool start_conic() {
  CONWRK.conic_menu_kind = kind();
  show_kind_title();
  if (kind() == 5) {
    CMDSTA.step = STEP_MODIFY_PICK;
    return true;
  }
  if (kind() == 6 || kind() == 7) return false;
  if (dialog_mode() && kind() >= CONIC_ELLIPSE && kind() <= CONIC_HYPERBOLA) {
    std::int32_t k = kind();
    CONWRK.head[3] = k;  // the parabola's hidden field is skipped
    switch (run_conic_dialog(k)) {
      case 0: end_conic_command(); return false;
      case 1: CMDSTA.step = STEP_CROSSHAIR; return true;
      case 2:
        if (kind() == CONIC_HYPERBOLA) {
          CMDSTA.step = STEP_BRANCH;
          return true;
        }
        definition_done();
      default: CMDSTA.step = STEP_PICK_POINT; return true;
    }
  }
  const bool shaped = kind() >= CONIC_ELLIPSE && kind() <= CONIC_HYPERBOLA;
  CMDSTA.step = shaped ? STEP_LOCATION : STEP_GENERAL;
  return true;
}

// Returns false when the command ends.
bool ask_location() {
  static Prompt36 centre_title("Center Location Method");
  static Prompt36 vertex_title("Vertex Location Method");
  static OptionList<120> list(5,
                              "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*"
                              "Go Straight To Delta*");
  list.count = 3;
  real(5) = 0;
  CMDSTA.option_word = ASK_LOCATION;
  ask_menu_choice(kind() == CONIC_PARABOLA ? vertex_title : centre_title, list);
  if (CMDSTA.key_status >= 0) {
    end_conic_command();
    return false;
  }
  switch (CMDSTA.reply) {
    case 2: CMDSTA.step = STEP_KEY_IN_CENTRE; break;
    case 3: CMDSTA.step = STEP_PICK_POINT; break;
    default: CMDSTA.step = STEP_CROSSHAIR; break;
  }
  return true;
}

void ask_key_in_centre() {
  real(9) = 0;
  real(10) = 0;
  if (ask_reals(16, ASK_CENTRE, 9, 2) != FormAnswer::VALUES) {
    CMDSTA.step = STEP_LOCATION;
    return;
  }
  real(11) = CMDSTA.work_depth;
  go_to_size_steps();
}

void ask_crosshair_centre() {
  show_point_title();
  if (work_plane_seen_edge_on()) refuse_position(STEP_ERROR_END);
  CMDSTA.option_word = ASK_CENTRE;
  CMDSTA.input_kind = 1;
  Prompt36 question("Indicate Center");
  wait_key_with_prompt_c(question);
  CMDSTA.input_kind = 0;
  if (CMDSTA.key_status >= 0) {
    CMDSTA.step = dialog_mode() ? STEP_START : STEP_LOCATION;
    return;
  }
  float p[3];
  map17(CMDSTA.cursor_pixel, p);
  std::copy_n(p, 3, &real(9));
  mark_position();
  after_centre();
}

[[noreturn]] void start_point_pick() {
  show_point_title();
  eg02(0);
  set_pick_types({TYPE_POINT});
  start_construction_pick(STEP_TAKE_POINT, ASK_POINT);
}

void take_point_pick() {
  if (!pick_counts() || CMDSTA.reply < 1) {
    CMDSTA.step = dialog_mode() ? STEP_START : STEP_LOCATION;
    return;
  }
  CONWRK.head[4] = CMDSTA.reply;  // the picked centre or vertex point
  float p[3];
  gm03u(CONWRK.head[4], p);
  std::copy_n(p, 3, &real(9));
  after_centre();
}

void ask_ellipse_range() {
  switch (ask_reals(14, ASK_RANGE, 1, 2)) {
    case FormAnswer::VALUES:
      if (ellipse_range_ok(real(1), real(2))) {
        CMDSTA.step = STEP_ELLIPSE_AXES;
      } else {
        real(1) = 0;
        real(2) = 360;
      }
      return;
    default: CMDSTA.step = STEP_LOCATION; return;
  }
}

void ask_ellipse_axes() {
  if (ask_reals(17, ASK_AXES, 3, 2) != FormAnswer::VALUES) {
    ellipse_defaults();
    CMDSTA.step = STEP_ELLIPSE_RANGE;
    return;
  }
  if (real(3) > 0 && real(4) > 0 && real(3) >= real(4)) CMDSTA.step = STEP_ROTATION;
}

void ask_parabola_range() {
  if (ask_reals(20, ASK_RANGE, 1, 2) != FormAnswer::VALUES) {
    CMDSTA.step = STEP_LOCATION;
    return;
  }
  if (real(2) > real(1)) {
    CMDSTA.step = STEP_FOCAL_LENGTH;
    return;
  }
  real(1) = -CMDSTA.units_scale;
  real(2) = CMDSTA.units_scale;
}

void ask_focal_length() {
  if (ask_reals(21, ASK_AXES, 3, 1) != FormAnswer::VALUES) {
    parabola_defaults();
    CMDSTA.step = STEP_PARABOLA_RANGE;
    return;
  }
  if (real(3) >= SHORTEST_FOCAL_LENGTH) CMDSTA.step = STEP_ROTATION;
}

void ask_hyperbola_range() {
  if (ask_reals(14, ASK_RANGE, 1, 2) != FormAnswer::VALUES) {
    CMDSTA.step = STEP_LOCATION;
    return;
  }
  if (hyperbola_range_ok(real(1), real(2))) CMDSTA.step = STEP_HYPERBOLA_AXES;
}

void ask_hyperbola_axes() {
  if (ask_reals(18, ASK_AXES, 3, 2) != FormAnswer::VALUES) {
    CMDSTA.step = STEP_HYPERBOLA_RANGE;
    return;
  }
  if (real(3) > 0 && real(4) > 0) CMDSTA.step = STEP_BRANCH;
}

void ask_branch() {
  CMDSTA.option_word = ASK_BRANCH;
  CMDSTA.input_kind = 1;
  Prompt36 question("Indicate Hyperbola Branch");
  wait_key_with_prompt_c(question);
  CMDSTA.input_kind = 0;
  if (CMDSTA.key_status == 0) {
    CMDSTA.step = STEP_HYPERBOLA_AXES;
    return;
  }
  float p[3];
  map06(CMDSTA.cursor_pixel, p);
  std::copy_n(p, 3, &real(6));
  mark_position();
  if (dialog_mode()) definition_done();
  CMDSTA.step = STEP_ROTATION;
}

void ask_rotation() {
  if (ask_reals(19, ASK_ROTATION, 5, 1) != FormAnswer::VALUES) {
    switch (kind()) {
      case CONIC_ELLIPSE: CMDSTA.step = STEP_ELLIPSE_AXES; break;
      case CONIC_PARABOLA: CMDSTA.step = STEP_FOCAL_LENGTH; break;
      default: CMDSTA.step = STEP_BRANCH; break;
    }
    return;
  }
  if (real(5) < 0) construction_error(ERROR_NEGATIVE, STEP_ROTATION);
  definition_done();
}

// Returns false when the command ends.
bool ask_coefficients() {
  const float u = CMDSTA.units_scale;
  const float circle[6] = {u, 0, u, 0, 0, -u};
  std::copy_n(circle, 6, &real(1));
  // In dialog mode OK with the coefficients as offered takes them (the form
  // reports that OK as the done key); the dialog's Done is the back key.
  const FormAnswer answer = ask_reals(22, ASK_COEFFICIENTS, 1, 6);
  if (answer == FormAnswer::BACK || (answer == FormAnswer::DONE && !dialog_mode())) {
    end_conic_command();
    return false;
  }
  definition_done();
}

// ---- Modify Angles

std::int32_t& modified_conic() { return CONWRK.pick1; }

[[noreturn]] void start_conic_pick() {
  show_command_title("Conic - Modify Angles");
  eg02(0);
  set_pick_types({TYPE_CONIC});
  start_construction_pick(STEP_MODIFY_TAKE, ASK_CONIC);
}

// The stored range of the picked conic, in degrees, into reals 1-2.
void read_stored_range() {
  eu04(modified_conic());
  real(1) = entity_real(0) * CMDSTA.rad_to_deg;
  real(2) = entity_real(1) * CMDSTA.rad_to_deg;
}

// Returns false when the command ends.
bool take_conic_pick() {
  if (!pick_counts() || CMDSTA.reply < 1) {
    end_conic_command();
    return false;
  }
  modified_conic() = CMDSTA.reply;
  eu02(modified_conic());
  if (ENTHDR.entity_type != TYPE_CONIC || ENTHDR.subtype == CONIC_PARABOLA) {
    // A parabola's range is not an angle: another pick is asked.
    eg07(modified_conic(), 0);
    CMDSTA.step = STEP_MODIFY_PICK;
    return true;
  }
  read_stored_range();
  CMDSTA.step = STEP_MODIFY_RANGE;
  return true;
}

// Writes the new range, its end points and the segment count into the
// conic and draws it again; the command goes on with the next conic.
[[noreturn]] void rewrite_conic_range(std::int32_t id, float t0, float t1) {
  eg07(id, 0);
  float start[3], end[3];
  evcur(-1, id, t0, start);
  evcur(1, id, t1, end);
  if (!begin_modification(id)) {
    CMDSTA.step = STEP_MODIFY_PICK;
    transfer_to_link(CMDSTA.link);
  }
  eu04(id);
  const float a = entity_real(CONIC_A), b = entity_real(CONIC_B);
  const std::int32_t at = ENTHDR.real_offset;
  set_page_real(REAL_KIND, at + 0, t0);
  set_page_real(REAL_KIND, at + 1, t1);
  for (std::int32_t k = 0; k < 2; ++k) {
    set_page_real(REAL_KIND, at + CONIC_START + k, start[k]);
    set_page_real(REAL_KIND, at + CONIC_END + k, end[k]);
  }
  mark_page_changed(REAL_KIND);
  set_page_int(INT_KIND, ENTHDR.int_offset + 1, conic_arc_segments(t0, t1, std::fabs(a), b, CMDSTA.units_scale));
  mark_page_changed(INT_KIND);
  CMDSTA.step = STEP_MODIFY_PICK;
  eg08(id);
}

void ask_modified_range() {
  show_command_title("Conic - Modify Angles");
  repntm();
  const std::int32_t id = modified_conic();
  if (ask_reals(14, ASK_RANGE, 1, 2) != FormAnswer::VALUES) {
    eg07(id, 0);
    CMDSTA.step = STEP_MODIFY_PICK;
    return;
  }
  eu02(id);
  float end = real(2);
  if (!modified_range_ok(ENTHDR.subtype, real(1), end)) {
    read_stored_range();
    return;
  }
  rewrite_conic_range(id, real(1) / CMDSTA.rad_to_deg, end / CMDSTA.rad_to_deg);
}

}  // namespace

// ---- The step machine

void prompt_conic_construction() {
  for (;;) {
    switch (CMDSTA.step) {
      case STEP_ERROR_END: end_conic_command(); return;
      case STEP_PICK_POINT: start_point_pick();
      case STEP_TAKE_POINT: take_point_pick(); break;
      case STEP_GENERAL:
        if (!ask_coefficients()) return;
        break;
      case STEP_ELLIPSE_RANGE: ask_ellipse_range(); break;
      case STEP_ELLIPSE_AXES: ask_ellipse_axes(); break;
      case STEP_PARABOLA_RANGE: ask_parabola_range(); break;
      case STEP_FOCAL_LENGTH: ask_focal_length(); break;
      case STEP_HYPERBOLA_RANGE: ask_hyperbola_range(); break;
      case STEP_HYPERBOLA_AXES: ask_hyperbola_axes(); break;
      case STEP_BRANCH: ask_branch(); break;
      case STEP_ROTATION: ask_rotation(); break;
      case STEP_LOCATION:
        if (!ask_location()) return;
        break;
      case STEP_KEY_IN_CENTRE: ask_key_in_centre(); break;
      case STEP_CROSSHAIR: ask_crosshair_centre(); break;
      case STEP_MODIFY_PICK: start_conic_pick();
      case STEP_MODIFY_TAKE:
        if (!take_conic_pick()) return;
        break;
      case STEP_MODIFY_RANGE: ask_modified_range(); break;
      default:
        if (!start_conic()) return;
        break;
    }
  }
}
