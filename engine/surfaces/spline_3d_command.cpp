// "3-D Spline": the command that collects up to 165 points in space and the
// engine that fits and stores the spline through them.
//
// Sections: the point table; the command's steps; the engine.
#include <algorithm>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/spline_3d_fit.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"

namespace {

// ---- The point table

// Shared between the command and the engine; cleared at every start.
struct SplinePointTable {
  std::int32_t count = 0;
  SplinePoint points[SPLINE_3D_MOST_POINTS];
};
SplinePointTable table;
// The last action at a point question removed a point.
bool removed_last = false;

enum Spline3dStep : std::int32_t {
  STEP_MENU = 2,
  STEP_CROSSHAIR = 3,
  STEP_KEY_IN = 4,
  STEP_PICK = 5,
  STEP_STORED = 9,
  STEP_FIT = 10,
  STEP_PICK_ANSWER = 13,
};

// The engine's state word (the construction work area's second word) and
// what it says.
std::int32_t& curve_state() { return CONWRK.head[1]; }
constexpr std::int32_t CURVE_FIT_WANTED = 1;
constexpr std::int32_t CURVE_STORED = 4;

// Marker kinds: a new point, and the one drawn over a removed one.
constexpr std::int32_t MARKER_POINT = 6;
constexpr std::int32_t MARKER_REMOVED = 3;

constexpr std::int32_t KEY_IN_FORM = 32;
constexpr std::int32_t FEW_POINTS_TO_THINK = 40;
// The engine's message when it is entered again with nothing to store in
// repeat mode.
constexpr std::int32_t REPEAT_DONE_OPTION = 15;

bool answered() { return CMDSTA.key_status < 0; }
bool back_key() { return CMDSTA.key_status == 0; }

void clear_table() {
  table = SplinePointTable{};
  removed_last = false;
}

// Leaves the command: message line cleared, selection cleared, step 1.
void leave_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = 1;
}

void start_over() {
  eg02(0);
  set_pick_types({TYPE_POINT});
  CMDSTA.pick_mode = 1;
  clear_table();
  CMDSTA.step = STEP_MENU;
}

// Appends a point (model coordinates); the table full goes to the fit.
void append(const float p[3], std::int32_t source, std::int32_t same_step) {
  if (table.count >= SPLINE_3D_MOST_POINTS) return;
  table.points[table.count] = SplinePoint{{p[0], p[1], p[2]}, source};
  ++table.count;
  removed_last = false;
  CMDSTA.step = table.count >= SPLINE_3D_MOST_POINTS ? STEP_FIT : same_step;
}

// The back key at a point question: the last point goes once; a second back
// key in a row, or an empty table, goes to the menu.
void go_back(std::int32_t same_step) {
  if (removed_last || table.count == 0) {
    CMDSTA.step = STEP_MENU;
    return;
  }
  const SplinePoint gone = table.points[--table.count];
  removed_last = true;
  if (same_step == STEP_PICK) {
    if (gone.source != 0) eg07(gone.source, 0);
  } else {
    float w[3];
    std::int32_t pixel[2];
    map16(gone.p.data(), w);
    work_point_to_pixel(w, pixel);
    draw_cursor_marker(pixel, MARKER_REMOVED);
  }
  CMDSTA.step = same_step;
}

// ---- The command's steps

// Returns false when the command ends.
bool ask_menu() {
  ICNTL.help_context = extended_geometry_help_context(11);
  show_command_title("3-D Spline");
  Prompt36 title("3D Spline Break Pts Definition");
  OptionList<80> options(3, "Crosshair Position*Key In Coordinates*Choose Point*");
  ask_menu_choice(title, options);
  if (back_key()) {
    leave_command();
    return false;
  }
  if (!answered()) {
    CMDSTA.step = STEP_FIT;
    return true;
  }
  switch (CMDSTA.reply) {
    case 2: CMDSTA.step = STEP_KEY_IN; break;
    case 3: CMDSTA.step = STEP_PICK; break;
    default: CMDSTA.step = STEP_CROSSHAIR; break;
  }
  return true;
}

void ask_crosshair() {
  SYSMOD.position_wait = 1;
  Prompt36 question("Indicate Spline Point Position");
  wait_key_with_prompt_c(question);
  SYSMOD.position_wait = 0;
  if (back_key()) return go_back(STEP_CROSSHAIR);
  if (!answered()) {
    CMDSTA.step = STEP_MENU;
    return;
  }
  float v[3], m[3];
  map06(CMDSTA.cursor_pixel, v);
  v[2] = CMDSTA.work_depth;
  draw_cursor_marker(CMDSTA.cursor_pixel, MARKER_POINT);
  map15(v, m);
  append(m, 0, STEP_CROSSHAIR);
}

void ask_key_in() {
  show_command_title("3D Spline - Key In Coordinates");
  const float preset[3] = {0, 0, 0};
  float out[6] = {};
  const FormAnswer a = ask_form(KEY_IN_FORM, 0, preset, out);
  if (a == FormAnswer::BACK) return go_back(STEP_KEY_IN);
  if (a == FormAnswer::DONE) {
    CMDSTA.step = STEP_MENU;
    return;
  }
  float m[3];
  map15(out, m);
  append(m, 0, STEP_KEY_IN);
}

[[noreturn]] void ask_pick() {
  SYSMOD.position_wait = 1;
  set_pick_types({TYPE_POINT});
  start_construction_pick(STEP_PICK_ANSWER, 0);
}

void take_pick() {
  SYSMOD.position_wait = 0;
  if (pick_counts() && CMDSTA.reply >= 1) {
    const std::int32_t id = CMDSTA.reply;
    eu04(id);
    const float p[3] = {entity_real(0), entity_real(1), entity_real(2)};
    append(p, id, STEP_PICK);
    return;
  }
  if (back_key() && CMDSTA.pick_pending == 0) return go_back(STEP_PICK);
  CMDSTA.step = STEP_MENU;
}

// The points are in: thinned, then handed to the engine link.
bool go_fit() {
  if (table.count < 3) {
    leave_command();
    return false;
  }
  const std::vector<SplinePoint> kept =
      thin_spline_points(std::span<const SplinePoint>(table.points, static_cast<std::size_t>(table.count)));
  if (kept.size() < 3) {
    eg01();
    const Prompt36 message[1] = {Prompt36("Error In Point Select")};
    show_message_wait_key(message);
    CMDSTA.step = 1;
    return true;
  }
  table = SplinePointTable{};
  table.count = static_cast<std::int32_t>(kept.size());
  std::copy(kept.begin(), kept.end(), table.points);
  CMDSTA.pick_mode = 0;
  ig08(CLEAR_MESSAGE_LINE);
  show_command_title(table.count <= FEW_POINTS_TO_THINK ? "Thinking" : "Lots of Thinking");
  eg01();
  CMDSTA.step = STEP_STORED;
  CMDSTA.previous_link = CMDSTA.link;
  CMDSTA.sub_item = 1;
  curve_state() = CURVE_FIT_WANTED;
  transfer_to_link(CMDSTA.next_link);
}

}  // namespace

void define_3d_spline_points_cmd(std::int32_t) {
  for (;;) {
    switch (CMDSTA.step) {
      case STEP_MENU:
        if (!ask_menu()) return;
        break;
      case STEP_CROSSHAIR: ask_crosshair(); break;
      case STEP_KEY_IN: ask_key_in(); break;
      case STEP_PICK: ask_pick();
      case STEP_PICK_ANSWER: take_pick(); break;
      case STEP_FIT:
        if (!go_fit()) return;
        break;
      case STEP_STORED:
        ig08(CLEAR_MESSAGE_LINE);
        start_over();
        break;
      default: start_over(); break;
    }
  }
}

// ---- The engine

void store_3d_spline() {
  const std::int32_t state = curve_state();
  if (state >= 2 && state <= 4) {
    if (CMDSTA.repeat_mode == 1) {
      CMDSTA.option_word = REPEAT_DONE_OPTION;
      transfer_to_link(ADCOM.menu_return_link);
    }
    transfer_to_link(CMDSTA.previous_link);
  }
  const std::int32_t n = std::clamp(table.count, 0, SPLINE_3D_MOST_POINTS);
  const Spline3dRecord record =
      fit_3d_spline(std::span<const SplinePoint>(table.points, static_cast<std::size_t>(n)), CMDSTA.units_scale);
  // Nothing the store could hold (the command thins to what it holds).
  if (record.ints.empty()) transfer_to_link(CMDSTA.previous_link);
  std::int32_t id = 0, status = 0;
  {
    const CurrentViewAs model(VIEWST.model_view);
    eu11(TYPE_3D_SPLINE, SPLINE3D_KNOTS_WITH_DERIVATIVES, static_cast<std::int32_t>(record.ints.size()),
         record.ints.data(), static_cast<std::int32_t>(record.reals.size()), record.reals.data(), id, status);
  }
  curve_state() = CURVE_STORED;
  eg08(id);
}
