// The spline command: its step machine (point input by crosshair, key-in,
// picked points and polar coordinates, the movement form and direction),
// the fit of the gathered points and the store of link 69.
//
// Sections: the point table; prompts; adding and removing points; the
// steps; fitting and storing.
#include "engine/construct/spline_construction.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

SplinePointTable spline_points{};

// ---- The point table

std::int32_t drop_coincident_points(std::int32_t n, float* x, float* y, std::int32_t* id) {
  n = std::clamp(n, 0, SPLINE_FIT_MAX_POINTS);
  if (n == 0) return 0;
  std::int32_t kept = 1;
  for (std::int32_t k = 1; k < n; ++k) {
    const float p[2] = {x[k], y[k]}, last[2] = {x[kept - 1], y[kept - 1]};
    float d = 0;
    gm07c(p, last, 0, d);
    if (d < SPLINE_SAME_POINT_SQUARED) continue;
    x[kept] = x[k];
    y[kept] = y[k];
    id[kept] = id[k];
    ++kept;
  }
  return kept;
}

namespace {

// Steps of the command; any other number starts a new spline.
enum SplineStep : std::int32_t {
  STEP_START = 1,
  STEP_METHOD = 2,
  STEP_CROSSHAIR = 3,
  STEP_KEY_IN = 4,
  STEP_PICK = 5,
  STEP_POINT_ERROR = 6,
  STEP_FIT_ERROR = 7,  // and 8
  STEP_STORED = 9,
  STEP_MOVEMENT = 10,
  STEP_DIRECTION = 11,
  STEP_FIT = 12,
  STEP_POLAR = 13,
  STEP_END = 14,
  STEP_PICK_BACK = 15,
};

// Question numbers (CMDSTA.option_word).
constexpr std::int32_t ASK_METHOD = 300;
constexpr std::int32_t ASK_CROSSHAIR = 301;
constexpr std::int32_t ASK_KEY_IN = 302;
constexpr std::int32_t ASK_PICK = 303;
constexpr std::int32_t ASK_POLAR = 304;
constexpr std::int32_t ASK_MOVEMENT = 305;
constexpr std::int32_t ASK_DIRECTION = 306;

// Marker kinds at a point: a new point, and the one drawn over a removed one.
constexpr std::int32_t MARKER_POINT = 6;
constexpr std::int32_t MARKER_REMOVED = 3;

constexpr float DEGREE = 0.017453292f;  // radians in a degree, as the form's angles are converted
constexpr double POLAR_DEGREE = 0.0174532925199433;
constexpr std::int32_t FEW_POINTS_TO_THINK = 41;

// The command's own words that outlive its returns to the operations menu.
struct SplineCommandWords {
  bool deleted_last = false;  // the last action removed a point
  bool awaiting_pick = false;  // a point pick was started at the pick step
};
SplineCommandWords words;

float& real(std::int32_t k) { return CONREAL.real_params[k - 1]; }
// The given-words of the start and end slopes (1 when the angle is given).
std::int32_t& start_given() { return CONWRK.head[4]; }
std::int32_t& end_given() { return CONWRK.head[5]; }
std::int32_t& point_count() { return CONWRK.pick1; }
std::int32_t points() { return std::clamp(point_count(), 0, SPLINE_FIT_MAX_POINTS); }

// ---- Prompts

void show_error(std::string_view text) {
  const Prompt36 message[1] = {Prompt36(text)};
  show_message_wait_key(message);
}

bool answered() { return CMDSTA.key_status < 0; }
bool back_key() { return CMDSTA.key_status == 0; }

// A numbered form on reals only; `values` in and out.
void ask_form(std::int32_t form, std::int32_t question, float* values, std::int32_t count) {
  CMDSTA.option_word = question;
  const auto out = edit_reals(form, {values, static_cast<std::size_t>(count)});
  if (answered() || CMDSTA.key_status > 0) std::copy_n(out.begin(), count, values);
}

void marker_at(float x, float y, std::int32_t kind) {
  const float p[3] = {x, y, CMDSTA.work_depth};
  std::int32_t pixel[2];
  work_point_to_pixel(p, pixel);
  draw_cursor_marker(pixel, kind);
}

// ---- Adding and removing points

// Ends the command: message line cleared, selection cleared, step 1.
void end_spline_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = STEP_START;
  CMDSTA.input_kind = 0;
}

// The points are all in: a spline needs three that do not coincide.
// Returns false when the command has ended.
bool finish_points() {
  if (points() < 3) {
    end_spline_command();
    return false;
  }
  point_count() = drop_coincident_points(points(), spline_points.x, spline_points.y, spline_points.id);
  if (points() < 3) {
    eg01();
    show_error("Error In Point Select");
    CMDSTA.step = STEP_START;
    return true;
  }
  CMDSTA.step = STEP_MOVEMENT;
  return true;
}

// Adds a point at the end of the table. A point on the last one would make
// a chord of no length: it is refused with the point-select message and the
// same question is asked again. Returns false when the point was refused.
bool add_point(float x, float y, std::int32_t id) {
  const std::int32_t n = points();
  if (n >= SPLINE_FIT_MAX_POINTS) return false;
  if (n > 0) {
    const float p[2] = {x, y}, last[2] = {spline_points.x[n - 1], spline_points.y[n - 1]};
    float d = 0;
    gm07c(p, last, 0, d);
    if (d < SPLINE_SAME_POINT_SQUARED) {
      show_error("Error In Point Select");
      return false;
    }
  }
  spline_points.x[n] = x;
  spline_points.y[n] = y;
  spline_points.id[n] = id;
  point_count() = n + 1;
  words.deleted_last = false;
  return true;
}

// After a point went in: the table full finishes the points at once.
void after_point(std::int32_t same_step) {
  if (points() >= SPLINE_FIT_MAX_POINTS) {
    (void)finish_points();
    return;
  }
  CMDSTA.step = same_step;
}

// The back key at a point question: the last point goes once; a second back
// key in a row, or no point, goes to the input-method menu.
void go_back(std::int32_t same_step, bool draw_marker) {
  const std::int32_t n = points();
  if (words.deleted_last || n == 0) {
    CMDSTA.step = STEP_METHOD;
    return;
  }
  point_count() = n - 1;
  if (draw_marker) marker_at(spline_points.x[n - 1], spline_points.y[n - 1], MARKER_REMOVED);
  words.deleted_last = true;
  CMDSTA.step = same_step;
}

// ---- The steps

void start_spline() {
  show_command_title("Spline");
  eg02(0);
  set_pick_types({TYPE_POINT});
  std::fill(std::begin(spline_points.x), std::end(spline_points.x), 0.0f);
  std::fill(std::begin(spline_points.y), std::end(spline_points.y), 0.0f);
  std::fill(std::begin(spline_points.id), std::end(spline_points.id), 0);
  CMDSTA.skip_selected = 1;
  point_count() = 0;
  words.awaiting_pick = false;
  CMDSTA.step = STEP_METHOD;
}

// Returns false when the command ends.
bool ask_method() {
  static Prompt36 title("2D Spline Break Pts Definition");
  static OptionList<80> options(4, "Crosshair Position*Key In Coordinates*Choose Points*Polar Coordinates*");
  CMDSTA.option_word = ASK_METHOD;
  show_command_title("Spline");
  load_menu_file(12, 1, 0, 0, title, options);
  ask_menu_choice(title, options);
  if (back_key()) {
    end_spline_command();
    return false;
  }
  if (!answered()) return finish_points();
  switch (CMDSTA.reply) {
    case 2: CMDSTA.step = STEP_KEY_IN; break;
    case 3: CMDSTA.step = STEP_PICK; break;
    case 4: CMDSTA.step = STEP_POLAR; break;
    default: CMDSTA.step = STEP_CROSSHAIR; break;
  }
  return true;
}

void ask_crosshair() {
  CMDSTA.option_word = ASK_CROSSHAIR;
  if (work_plane_seen_edge_on()) refuse_position(STEP_END);
  CMDSTA.input_kind = 1;
  Prompt36 question("Indicate Spline Point Position");
  wait_key_with_prompt_c(question);
  CMDSTA.input_kind = 0;
  if (back_key()) return go_back(STEP_CROSSHAIR, true);
  if (!answered()) {
    CMDSTA.step = STEP_METHOD;
    return;
  }
  float p[3];
  map17(CMDSTA.cursor_pixel, p);
  draw_cursor_marker(CMDSTA.cursor_pixel, MARKER_POINT);
  if (add_point(p[0], p[1], 0)) after_point(STEP_CROSSHAIR);
}

void ask_key_in() {
  show_command_title("Spline - Key In Coordinates");
  repntm();
  float v[2] = {0, 0};
  ask_form(23, ASK_KEY_IN, v, 2);
  if (back_key()) return go_back(STEP_KEY_IN, true);
  if (!answered()) {
    CMDSTA.step = STEP_METHOD;
    return;
  }
  if (!add_point(v[0], v[1], 0)) return;
  marker_at(v[0], v[1], MARKER_POINT);
  after_point(STEP_KEY_IN);
}

void ask_polar() {
  show_command_title("Spline - Polar Coordinates");
  repntm();
  float v[2] = {CMDSTA.polar_angle, CMDSTA.last_radius};
  ask_form(2, ASK_POLAR, v, 2);
  if (back_key()) return go_back(STEP_POLAR, true);
  if (!answered()) {
    CMDSTA.step = STEP_METHOD;
    return;
  }
  // Polar points are measured from the work view's origin.
  const double a = static_cast<double>(v[0]) * POLAR_DEGREE;
  const float x = static_cast<float>(v[1] * std::cos(a)), y = static_cast<float>(v[1] * std::sin(a));
  CMDSTA.polar_angle = v[0];
  CMDSTA.last_radius = v[1];
  if (!add_point(x, y, 0)) return;
  marker_at(x, y, MARKER_POINT);
  after_point(STEP_POLAR);
}

// Starts the pick of a point entity; the command comes back at the same step.
[[noreturn]] void start_point_pick() {
  eg02(0);
  set_pick_types({TYPE_POINT});
  words.awaiting_pick = true;
  start_construction_pick(STEP_PICK, ASK_PICK);
}

void take_point_pick() {
  words.awaiting_pick = false;
  const bool counts = pick_counts();
  if (counts && CMDSTA.reply >= 1) {
    const std::int32_t id = CMDSTA.reply;
    float p[3];
    gm03u(id, p);
    if (add_point(p[0], p[1], id)) {
      after_point(STEP_PICK);
    } else {
      eg07(id, 0);
      CMDSTA.step = STEP_PICK;
    }
    return;
  }
  if (back_key()) {
    const std::int32_t n = points();
    if (!words.deleted_last && n > 0 && spline_points.id[n - 1] != 0) eg07(spline_points.id[n - 1], 0);
    CMDSTA.step = STEP_PICK_BACK;
    return;
  }
  CMDSTA.step = STEP_METHOD;
}

// Returns false when the command ends.
bool ask_movement() {
  real(1) = CMDSTA.work_depth;
  real(2) = 0;
  real(3) = 0;
  start_given() = 0;
  end_given() = 0;
  CMDSTA.skip_selected = 0;
  default_spline_end_slopes(points(), spline_points.x, spline_points.y, start_given(), end_given(), real(4), real(5));
  start_given() = 1;
  end_given() = 1;
  real(4) /= DEGREE;
  real(5) /= DEGREE;
  show_command_title("Spline Point Movement");
  repntm();
  ask_form(24, ASK_MOVEMENT, &real(3), 3);
  if (back_key()) {
    eg01();
    CMDSTA.step = STEP_START;
    return true;
  }
  real(2) = std::fabs(real(3));
  real(3) = 0;
  real(4) *= DEGREE;
  real(5) *= DEGREE;
  CMDSTA.step = real(2) == 0 ? STEP_FIT : STEP_DIRECTION;
  return true;
}

void ask_direction() {
  static Prompt36 title("Spline Pt Movement Direction");
  static OptionList<40> options(3, "Xt, Yt*Xt Only*Yt Only*");
  CMDSTA.option_word = ASK_DIRECTION;
  if (ICNTL.dialog_mode == 1)
    show_command_title("Spline Point Movement Direction");
  else
    ig08(CLEAR_MESSAGE_LINE);
  load_menu_file(12, 5, 1, 1, title, options);
  CONWRK.pick3 = 1;
  ask_menu_choice(title, options);
  if (back_key()) {
    CMDSTA.step = STEP_MOVEMENT;
    return;
  }
  if (answered()) CONWRK.pick3 = CMDSTA.reply;
  CMDSTA.step = STEP_FIT;
}

[[noreturn]] void go_fit() {
  show_command_title(points() < FEW_POINTS_TO_THINK ? "Thinking" : "Lots of Thinking");
  eg01();
  CMDSTA.step = STEP_STORED;
  transfer_to_link(CMDSTA.next_link);
}

}  // namespace

void prompt_spline_construction() {
  for (;;) {
    switch (CMDSTA.step) {
      case STEP_METHOD:
        if (!ask_method()) return;
        break;
      case STEP_CROSSHAIR: ask_crosshair(); break;
      case STEP_KEY_IN: ask_key_in(); break;
      case STEP_PICK:
        if (!words.awaiting_pick) start_point_pick();
        take_point_pick();
        break;
      case STEP_PICK_BACK: go_back(STEP_PICK, false); break;
      case STEP_POLAR: ask_polar(); break;
      case STEP_MOVEMENT:
        if (!ask_movement()) return;
        break;
      case STEP_DIRECTION: ask_direction(); break;
      case STEP_FIT: go_fit();
      case STEP_STORED:
        ig08(CLEAR_MESSAGE_LINE);
        CMDSTA.step = STEP_START;
        break;
      case STEP_POINT_ERROR:
        eg01();
        show_error("Error In Point Select");
        CMDSTA.step = STEP_START;
        break;
      case STEP_FIT_ERROR:
      case STEP_FIT_ERROR + 1:
        show_error("Points Can't Be Fit");
        CMDSTA.step = STEP_START;
        break;
      case STEP_END: end_spline_command(); return;
      default: start_spline(); break;
    }
  }
}

// ---- Fitting and storing

std::int32_t fit_spline_table(PlanarSplineData& out) {
  const std::int32_t n = points();
  if (n < 3) return SPLINE_TOO_FEW_POINTS;
  auto in = std::make_unique<PlanarSplineInput>();
  in->n = n;
  std::copy(spline_points.x, spline_points.x + n, in->xs);
  std::copy(spline_points.y, spline_points.y + n, in->ys);
  std::copy(spline_points.id, spline_points.id + n, in->carried);
  in->depth = real(1);
  in->tolerance = std::max(real(2), 0.0f);
  in->offset = real(3);
  in->start_angle = real(4);
  in->end_angle = real(5);
  in->start_flag = start_given();
  in->end_flag = end_given();
  in->fairing_mode = CONWRK.pick3;
  const std::int32_t error = fit_planar_spline(*in, out);
  start_given() = in->start_flag;
  end_given() = in->end_flag;
  return error;
}

void prepare_spline_record(PlanarSplineData& out) {
  const std::int32_t error = fit_spline_table(out);
  if (error == FIT_OK) return;
  CMDSTA.step = error + 5;
  transfer_to_link(CMDSTA.link);
}

void store_prepared_entity() {
  auto data = std::make_unique<PlanarSplineData>();
  prepare_spline_record(*data);
  std::int32_t id = 0, status = 0;
  if (CMDSTA.link == LINK_SPLINE_CONIC_MENU) {
    const CurrentViewAs in_work_view(VIEWST.work_view);
    eu11(TYPE_PLANAR_SPLINE, 1, data->int_count, data->ints, data->real_count, data->reals, id, status);
  } else {
    eu11(TYPE_PLANAR_SPLINE, 1, data->int_count, data->ints, data->real_count, data->reals, id, status);
  }
  if (CMDSTA.link == LINK_SPLINE_CONIC_MENU) eg08(id);
  if (CMDSTA.link != LINK_3D_CURVE_STORE) {
    eu02(id);
    ENTHDR.view = CONWRK.spline_view;
    eu03(id);
    eg08(id);
  }
  transfer_to_link(CMDSTA.link);
}
