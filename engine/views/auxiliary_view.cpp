// The auxiliary view command: a new view from the current one turned about
// its axes or a picked line, or laid on a plane (three points, the end of a
// line, a plane surface), shown alone and kept when the user says so.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/block_shrwrk.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/plane_view.h"
#include "engine/views/view_commands.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_frames.h"
#include "engine/views/view_layout.h"
#include "engine/views/views_file.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  MENU = 2,
  ROTATION = 3,
  THREE_POINTS = 4,
  PLANE_VIEW = 6,
  PERMANENT = 7,
  LINE_END_STEP = 8,
  LINE_PICK = 9,
  LINE_ANGLE = 10,
  PLANE_SURFACE = 12,
  FROM_FILE = 13,
};

enum Item : std::int32_t {
  THRU_THREE_POINTS = 7,
  END_OF_A_LINE = 8,
  ROTATE_ABOUT_A_LINE = 9,
  PARALLEL_TO_A_PLANE = 10,
  INPUT_FROM_FILE = 11,
};

constexpr std::int32_t ROTATION_FORM = 70;
constexpr std::int32_t VIEWS_FILE_INPUT = 2;
constexpr std::int32_t MAXMIN_DONE = 7, AUTOMATIC_EXTENTS = 11;
constexpr std::int32_t ABOUT_A_LINE = 4;

// What the command keeps between its entries.
struct AuxiliaryWork {
  float working[12] = {};  // working_view_matrix
  float corners[4] = {};  // current-view coordinates of the graphics area at the start
  bool rotation_pending = false;
  std::int32_t item = 0;
  float plane[4] = {};
  std::int32_t line = 0;  // the picked line of "Rotate About A Line"
  std::int32_t pick_pixel[2] = {};
  bool stored = false;  // the extents at PLANE_VIEW are those of a stored rotated view
  std::int32_t new_id = 0, new_number = 0;
  std::int32_t kept_number = 0;  // the view shown before the rotated view was stored
  bool extents_started = false;
};
AuxiliaryWork work;

std::int32_t& step() { return SHRWRK.substep; }
bool dialog() { return ICNTL.dialog_mode == 1; }

void load_working_from_current() { view_matrix_of(VIEWST.current_view, work.working); }

void start() {
  work.rotation_pending = false;
  const std::int32_t area[4] = {VIEWST.screen_min[0], VIEWST.screen_min[1], VIEWST.screen_max[0], VIEWST.screen_max[1]};
  view_corners_of_box(area, work.corners);
  load_working_from_current();
  work.extents_started = false;
  step() = MENU;
}

// One entity of `type` picked; 0 when the pick failed or was cancelled.
std::int32_t pick_one(std::int32_t type) {
  eg01();
  eg02(0);
  CMDSTA.type_mask[type / 16] |= 1 << (type % 16);
  Prompt36 prompt(type == TYPE_POINT ? "Select Point" : type == TYPE_LINE ? "Select Line" : "Select Plane");
  ig09(prompt, 0);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply <= 0) return 0;
  work.pick_pixel[0] = CMDSTA.cursor_pixel[0];
  work.pick_pixel[1] = CMDSTA.cursor_pixel[1];
  return CMDSTA.reply;
}

// The end of line `id` nearest to the pick, compared in x and y of the
// current view, and the other end.
void nearer_end(std::int32_t id, float end[3], float other[3]) {
  float ends[6];
  gm05c(id, ends);
  float pick[3];
  map06(work.pick_pixel, pick);
  const float xy[4] = {ends[0], ends[1], ends[3], ends[4]};
  float p[2] = {pick[0], pick[1]};
  std::int32_t which = 0;
  gm07a(p, xy, 2, which);
  std::copy(ends + 3 * which, ends + 3 * which + 3, end);
  std::copy(ends + 3 * (1 - which), ends + 3 * (1 - which) + 3, other);
}

// The angle form with VIEWST.rotation_angle offered; false when left.
bool key_in_angle() {
  CMDSTA.option_word = 96;
  const float offered[1] = {VIEWST.rotation_angle};
  float answer[1] = {VIEWST.rotation_angle};
  key_in_numbered_form(ROTATION_FORM, FORM_MODE_EDIT, nullptr, offered, nullptr, answer);
  if (CMDSTA.key_status == 0) return false;
  VIEWST.rotation_angle = answer[0];
  return true;
}

// The automatic extents of the single view now shown; PLANE_VIEW is the step
// the fit keeps (it leaves the command's link alone there).
void fit_to_extents() {
  step() = PLANE_VIEW;
  work.extents_started = true;
  SHRWRK.maxmin_step = 1;
  SHRWRK.maxmin_mode = AUTOMATIC_EXTENTS;
  vz05();
}

void store_rotated_view() {
  ig08(CLEAR_MESSAGE_LINE);
  work.kept_number = VIEWST.current_view_number;
  store_view_with_window(work.working, work.corners, work.new_id, work.new_number);
  show_single_view(work.new_id, work.new_number);
  work.rotation_pending = false;
  work.stored = true;
  fit_to_extents();
}

// The layout becomes the single view on work.plane, which is also the work
// view at the plane's depth.
void show_plane_view() {
  float depth = 0.0f;
  std::int32_t view = 0;
  std::int32_t number = 0;
  plane_view_matrix(work.plane, depth, view);
  CMDSTA.work_depth = depth;
  view_id_to_number(view, number);
  SHRWRK.view_slots[0] = number;
  SHRWRK.slot_count = 1;
  show_single_view(view, number);
  VIEWST.work_view = view;
  work.stored = false;
}

void plane_view() {
  show_plane_view();
  fit_to_extents();
}

enum class Flow { AGAIN, DONE };

// Back to the menu, for a step that found nothing to go on with.
Flow to_menu() {
  step() = MENU;
  return Flow::AGAIN;
}

// After the extents: rotations may follow a plane's view; a stored rotated
// view is offered to be kept.
Flow after_extents() {
  if (!work.extents_started) return to_menu();
  if (SHRWRK.maxmin_step != MAXMIN_DONE && SHRWRK.maxmin_step != 2) {
    // Back from the extents pass: the second call fits and repaints.
    CMDSTA.view_return_link = LINK_OPERATIONS_MENU;
    vz05();
  }
  work.extents_started = false;
  if (work.stored) {
    step() = PERMANENT;
  } else {
    load_working_from_current();
    step() = MENU;
  }
  return Flow::AGAIN;
}

Flow menu() {
  static Prompt36 title("Auxiliary View");
  static OptionList<600> options(11,
                                 "Normal Axis CLW*Normal Axis CCLW*Horizontal Axis Top Out*Horizontal Axis Top In*"
                                 "Vertical Axis Right Out*Vertical Axis Right In*Thru Three Non-Collinear Points*"
                                 "End Of A Line*Rotate About A Line*Parallel To A Plane*Input From File*");
  load_menu_file(8, 5, 0, 0, title, options);
  const std::int32_t full = options.count;
  options.count = work.rotation_pending ? std::min(full, 6) : dialog() ? std::min(full, 10) : full;
  CMDSTA.option_word = 92;
  ask_menu_choice(title, options);
  options.count = full;
  if (CMDSTA.key_status >= 0) {
    if (!work.rotation_pending) return Flow::DONE;
    store_rotated_view();
    return Flow::AGAIN;
  }
  work.item = CMDSTA.reply;
  switch (work.item) {
    case THRU_THREE_POINTS: step() = THREE_POINTS; break;
    case END_OF_A_LINE: step() = LINE_END_STEP; break;
    case ROTATE_ABOUT_A_LINE: step() = LINE_PICK; break;
    case PARALLEL_TO_A_PLANE: step() = PLANE_SURFACE; break;
    case INPUT_FROM_FILE: step() = FROM_FILE; break;
    default:
      if (work.item >= 1 && work.item <= 6) step() = ROTATION;
      break;
  }
  return Flow::AGAIN;
}

Flow rotation() {
  step() = MENU;
  if (!key_in_angle()) return Flow::AGAIN;
  float q[12];
  window_axis_rotation(work.item, VIEWST.rotation_angle * CMDSTA.deg_to_rad, q);
  compose_rotation(work.working, q);
  work.rotation_pending = true;
  return Flow::AGAIN;
}

Flow three_points() {
  float p[3][3];
  for (auto& point : p) {
    const std::int32_t id = pick_one(TYPE_POINT);
    if (id == 0) return to_menu();
    gm03t(id, point);
  }
  float a[3], b[3], n[3];
  vsub(p[1], p[0], a);
  vsub(p[2], p[0], b);
  axb(a, b, n);
  if (!(dot(n, n) > 0.0f)) {
    // Collinear points lay no plane.
    return to_menu();
  }
  gm43(n, p[0], work.plane);
  plane_view();
  return Flow::AGAIN;
}

Flow line_end() {
  const std::int32_t id = pick_one(TYPE_LINE);
  if (id == 0) return to_menu();
  float end[3], other[3], n[3];
  nearer_end(id, end, other);
  vsub(other, end, n);
  if (!(dot(n, n) > 0.0f)) return to_menu();
  gm13a(n);
  gm43(n, end, work.plane);
  plane_view();
  return Flow::AGAIN;
}

Flow plane_surface() {
  const std::int32_t id = pick_one(TYPE_PLANE);
  if (id == 0) return to_menu();
  plane_equation_of_entity(id, work.plane);
  plane_view();
  return Flow::AGAIN;
}

Flow rotate_about_line() {
  if (step() == LINE_PICK) {
    work.line = pick_one(TYPE_LINE);
    if (work.line == 0) return to_menu();
    step() = LINE_ANGLE;
  }
  if (!key_in_angle()) {
    eg01();
    return to_menu();
  }
  float end[3], other[3], m[12];
  nearer_end(work.line, end, other);
  const std::int32_t kind[2] = {ABOUT_A_LINE, work.line};
  if (build_rotation_transform(kind, end, VIEWST.rotation_angle, m) != ROTATION_BUILT) return to_menu();
  m[9] = m[10] = m[11] = 0.0f;
  compose_rotation(work.working, m);
  store_rotated_view();
  return Flow::AGAIN;
}

Flow permanent() {
  CMDSTA.option_word = 97;
  std::string text = "Make View " + std::to_string(work.new_number) + " Permanent?";
  if (text.size() > 34) text.resize(34);
  Prompt36 question(text);
  ig04(question);
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) {
    VIEWST.defined_views = work.new_number;
    if (CMDSTA.coord_echo != 0)
      VIEWST.work_view = work.new_id;
    else
      change_axes_symbol([] { VIEWST.work_view = work.new_id; });
    SYSMOD.drawing_modified = 1;
    gru20();
    if (CMDSTA.coord_echo != 0) {
      return_to_top_menu(2);
      coord();
    }
    step() = START;
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  // Not kept: its room goes back, and the view from before it is shown.
  (void)release_view_record(work.new_id);
  work.stored = false;
  show_view_fitted(work.kept_number);
  SYSMOD.view_changed = 1;
  load_working_from_current();
  step() = MENU;
  repnt();
  return Flow::AGAIN;
}

Flow from_file() {
  CONWRK.int_params[2] = VIEWS_FILE_INPUT;
  CMDSTA.step = 1;
  read_write_views_file();
  if (CMDSTA.key_status == 0) return to_menu();
  return Flow::DONE;
}

}  // namespace

void define_auxiliary_view() {
  if (step() < START || step() > FROM_FILE) step() = START;
  for (;;) {
    Flow flow = Flow::AGAIN;
    switch (step()) {
      case START: start(); break;
      case MENU: flow = menu(); break;
      case ROTATION: flow = rotation(); break;
      case THREE_POINTS: flow = three_points(); break;
      case PLANE_VIEW: flow = after_extents(); break;
      case PERMANENT: flow = permanent(); break;
      case LINE_END_STEP: flow = line_end(); break;
      case LINE_PICK:
      case LINE_ANGLE: flow = rotate_about_line(); break;
      case PLANE_SURFACE: flow = plane_surface(); break;
      case FROM_FILE: flow = from_file(); break;
      default: step() = MENU; break;
    }
    if (flow == Flow::DONE) {
      step() = START;
      return;
    }
  }
}

void show_view_on_plane_surface(std::int32_t plane) {
  plane_equation_of_entity(plane, work.plane);
  show_plane_view();
}
