// Placing and finishing a library part: the placement step machine, the
// finishing of a drawn part and the batches of the last part through the
// display pass.
//
//   memory and helpers   the private words, the origin, leaving and coming back
//   display batches      show, erase and redraw of the kept part
//   the stages           start, origin, continue options, Move, Rotate, drag
//   place_library_part   the step machine
//   finishing            finish_part_placement and its rules
#include "library/core/part_placement.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/display/display_passes.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_dialogs.h"

namespace {

// ---- Memory and helpers -----------------------------------------------------

constexpr std::int32_t LINK_LIBRARY = 87;
constexpr std::int32_t LINK_RESCALE = 9;
constexpr std::int32_t RESCALE_QUESTION = 31;
constexpr std::int32_t EDGE_ON_MESSAGE = 28;  // numbered message of a crosshair on an edge-on work plane
constexpr std::int32_t DISPLAY_KIND_DRAG_HOOKS = 17;
constexpr std::int32_t DISPLAY_KIND_Y_DOWN = 18;

// The continue choices.
enum ContinueChoice : std::int32_t { TERMINATE = 1, REPEAT = 2, NEW = 3, ROTATE = 4, MOVE = 5 };

// What the display batches of the kept part do.
enum class Batches { NONE, SHOW, ERASE, REDRAW };

// The step machine's private words: they survive every excursion through
// clink, as DELCOM.place_step does.
struct PlacementMemory {
  std::int32_t last_choice = 0;  // the last continue choice, 0 at the start
  float dragged_to[3] = {0, 0, 0};  // the point a drag ends at
  bool move_pending = false;  // Move chosen: the next origin moves the part
  float origin[3] = {0, 0, 0};  // the part origin as the step machine last left it
  Batches batches = Batches::NONE;  // the batches under way
  std::int32_t batch_next = 0;  // next entry of the kept list to pass
  std::int32_t kept_hold = 0;  // CMDSTA.rescale_hold before the batches held it
  bool redraw_then_start = false;  // an abandoned drag: redraw, then start over
};
PlacementMemory memory;

float* origin() { return CONREAL.real_params; }
bool text_mode() { return ICNTL.dialog_mode != 1; }
std::int32_t kept_count() { return std::clamp(std::abs(DELCOM.last_part_count), 0, MAX_PART_ENTITIES); }
float& rotate_angle() { return DELCOM.remembered[SLOT_ANGLE - 1]; }

void keep_origin() { std::copy(origin(), origin() + 3, memory.origin); }
// The display pass and the selection links may use the construction reals:
// the part origin is given back on every return to the step machine.
void restore_origin() { std::copy(memory.origin, memory.origin + 3, origin()); }

// Leaves through `transfer` with the step set; link 87 resumes the definition
// at it.
template <typename Transfer>
[[noreturn]] void leave(std::int32_t step, Transfer transfer) {
  DELCOM.place_step = step;
  keep_origin();
  transfer();
  std::abort();  // the transfers never return
}

// Sets the erase word and its companion (1) or clears them (0).
void set_erase_words(std::int32_t value) {
  SYSMOD.highlight_mode = value;
  CMDSTA.list_redraw = value;
}

// ---- Display batches --------------------------------------------------------

// Begins passing the kept part through the display pass: the pass shall not
// ask "Rescale?" (the continue options ask it), and only this part's
// clipping counts.
void begin_batches(Batches what) {
  memory.batches = what;
  memory.batch_next = 0;
  memory.kept_hold = CMDSTA.rescale_hold;
  CMDSTA.rescale_hold = 1;
  CMDSTA.rescale_wanted = 0;
}

// Passes the kept part from memory.batch_next on, coming back at `step`
// after each batch; returns once all are through.
void run_batches(std::int32_t step) {
  if (memory.batches == Batches::ERASE) set_erase_words(1);
  DELCOM.place_step = step;
  keep_origin();
  pass_kept_part(memory.batch_next);
  if (memory.batches == Batches::ERASE) set_erase_words(0);
  CMDSTA.rescale_hold = memory.kept_hold;
  memory.batches = Batches::NONE;
}

// The kept part turned or moved in place: gm35 in the work view.
void transform_kept_part(const float centre[2], const float angle_scale[2], std::int32_t mode, const float vector[3]) {
  const std::int32_t current = VIEWST.current_view;
  const std::int32_t n = kept_count();
  for (std::int32_t k = 0; k < n; ++k) {
    VIEWST.current_view = VIEWST.work_view;
    if (DELCOM.last_part_ids[k] > 0) gm35(DELCOM.last_part_ids[k], centre, angle_scale, mode, vector);
  }
  VIEWST.current_view = current;
}

void translate_kept_part(const float by[3]) {
  const float none[2] = {0, 0};
  const float p[2] = {0, 1};
  transform_kept_part(none, p, MOVE_AND_SCALE, by);
}

// ---- The stages -------------------------------------------------------------

enum class Stage {
  START,
  ORIGIN,
  BY_ORIGIN_CHOICE,
  CROSSHAIR,
  KEY_IN,
  CHOOSE_POINT,
  POINT_CHOSEN,
  ORIGIN_SET,
  ORIGIN_CHECKED,
  CONTINUE,
  MOVE_ERASE,
  MOVE_REDRAW,
  ROTATE_ANGLE,
  ROTATE_ERASE,
  ROTATE_REDRAW,
  DRAG_CAPTURE,
  DRAG_WAIT,
  DRAG_MOVE,
  DRAG_REDRAW,
  DONE,
};

std::int32_t result = PLACE_LEAVE;

Stage finish(std::int32_t r) {
  result = r;
  return Stage::DONE;
}

Stage start() {
  result = PLACE_LEAVE;
  // Batches a link took the library away from are not gone on with.
  if (memory.batches != Batches::NONE) {
    CMDSTA.rescale_hold = memory.kept_hold;
    memory.batches = Batches::NONE;
    memory.batch_next = 0;
  }
  if (text_mode()) DELCOM.group_wanted = 0;
  ENTHDR.field_w3_10 = 0;  // the new entities start ungrouped
  DELCOM.place_step = PLACE_START;
  memory.last_choice = 0;
  memory.move_pending = false;
  CMDSTA.rescale_wanted = 0;
  if (text_mode()) {
    Prompt36 question("Group Desired?");
    del_yes_no(question);
    if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) DELCOM.group_wanted = 1;
  }
  return Stage::ORIGIN;
}

Stage origin_menu() {
  // In dialog mode the dialog that led here chose the origin.
  if (!text_mode()) return Stage::BY_ORIGIN_CHOICE;
  DELCOM.place_step = PLACE_ORIGIN_MENU;
  static Prompt36 title("Origin Placement:");
  static OptionList<80> options(4, "Crosshair Position*Key In Coordinates*Choose Point*Offset*");
  ask_library_menu(ICNTL.help_context, 15, 6, title, options);
  if (CMDSTA.key_status == 0) return Stage::START;
  if (CMDSTA.key_status > 0) return finish(PLACE_LEAVE);
  return Stage::BY_ORIGIN_CHOICE;
}

Stage by_origin_choice() {
  switch (CMDSTA.reply) {
    case 1: return Stage::CROSSHAIR;
    case 2: return Stage::KEY_IN;
    case 3: return Stage::CHOOSE_POINT;
    case 4:
      origin()[0] += DELCOM.offset_x;
      origin()[1] += DELCOM.offset_y;
      SYSMOD.library_offset_origin = 1;
      return Stage::ORIGIN_CHECKED;
    default: return text_mode() ? Stage::ORIGIN : finish(PLACE_LEAVE);
  }
}

Stage crosshair() {
  std::int32_t edge_on = 0;
  work_plane_edge_on(edge_on);
  if (edge_on != 0) leave(PLACE_ORIGIN_MENU, [] { go_to_link_with_option(EDGE_ON_MESSAGE); });
  DELCOM.place_step = PLACE_CROSSHAIR;
  const bool drag = DELCOM.drag_mode == 1;
  if (drag) {
    DELCOM.place_step = PLACE_CROSSHAIR_DRAG;
    if (memory.last_choice == MOVE) {
      // The part is dragged from where it stands (Move chose the origin
      // there).
      std::copy(DELCOM.old_origin, DELCOM.old_origin + 3, origin());
      memory.move_pending = false;
      return Stage::DRAG_CAPTURE;
    }
  }
  SYSMOD.position_wait = 1;
  Prompt36 prompt("Indicate Position");
  del_wait_key(prompt);
  SYSMOD.position_wait = 0;
  if (CMDSTA.key_status < 0) {
    map06(CMDSTA.cursor_pixel, origin());
    if (drag && !memory.move_pending) {
      DELCOM.place_step = PLACE_DRAG_START;
      DELCOM.last_origin_x = origin()[0];
      DELCOM.last_origin_y = origin()[1];
      keep_origin();
      return finish(PLACE_DRAW);
    }
    return Stage::ORIGIN_SET;
  }
  if (drag) return Stage::START;
  return text_mode() ? Stage::ORIGIN : finish(PLACE_LEAVE);
}

Stage key_in() {
  origin()[2] = CMDSTA.work_depth;
  DELCOM.place_step = PLACE_KEY_IN;
  if (text_mode()) {
    origin()[0] = 0;
    origin()[1] = 0;
    float values[3] = {0, 0, origin()[2]};
    key_in_numbered_form(1, FORM_MODE_EDIT, nullptr, values, nullptr, values);
    if (CMDSTA.key_status >= 0) return Stage::ORIGIN;
    std::copy(values, values + 3, origin());
  }
  return Stage::ORIGIN_SET;
}

[[noreturn]] void choose_point() {
  eg02(0);
  CMDSTA.type_mask[0] = 2;  // points only
  leave(PLACE_CHOOSING_POINT, [] { ig10(1, 1, 1, 1); });
}

Stage point_chosen() {
  if (CMDSTA.key_status > 0) return finish(PLACE_LEAVE);
  if (CMDSTA.key_status == 0) return Stage::ORIGIN;
  if (CMDSTA.pick_pending != 0) return finish(PLACE_LEAVE);
  const std::int32_t id = CMDSTA.reply;
  gm03t(id, origin());
  eg07(id, 0);
  return Stage::ORIGIN_SET;
}

Stage origin_set() {
  DELCOM.last_origin_x = origin()[0];
  DELCOM.last_origin_y = origin()[1];
  return Stage::ORIGIN_CHECKED;
}

Stage origin_checked() {
  if (memory.move_pending) return Stage::MOVE_ERASE;
  DELCOM.place_step = PLACE_CONTINUE;
  keep_origin();
  return finish(PLACE_DRAW);
}

Stage continue_options() {
  result = PLACE_LEAVE;
  DELCOM.place_step = PLACE_CONTINUE;
  if (CMDSTA.rescale_wanted != 0 && rescale_modal == 0) {
    del_clear_area(2);
    CMDSTA.rescale_wanted = 0;
    CMDSTA.drafting_code = RESCALE_QUESTION;
    CMDSTA.return_link = LINK_LIBRARY;
    leave(PLACE_CONTINUE, [] { transfer_to_link(LINK_RESCALE); });
  }
  std::int32_t choice = 0;
  if (!text_mode()) {
    const std::int32_t r = run_continue_options_dialog();
    if (r == 0) return finish(PLACE_LEAVE);
    CMDSTA.reply = r % 8;
    choice = r / 8;
  } else {
    static Prompt36 title("Continue Options");
    static OptionList<60> options(5, "Terminate*Repeat*New*Rotate*Move*");
    ask_library_menu(ICNTL.help_context, 15, 5, title, options);
    if (CMDSTA.key_status > 0) return finish(PLACE_LEAVE);
    choice = CMDSTA.key_status == 0 ? NEW : CMDSTA.reply;
  }
  memory.last_choice = choice;
  switch (choice) {
    case REPEAT: return Stage::ORIGIN;
    case NEW: DELCOM.place_step = PLACE_START; return finish(PLACE_NEW_VALUES);
    case ROTATE: return Stage::ROTATE_ANGLE;
    case MOVE:
      std::copy(origin(), origin() + 3, DELCOM.old_origin);
      DELCOM.place_step = PLACE_MOVE_CHOSEN;
      memory.move_pending = true;
      return Stage::ORIGIN;
    default: return finish(PLACE_LEAVE);
  }
}

Stage move_erase() {
  if (memory.batches != Batches::ERASE) begin_batches(Batches::ERASE);
  run_batches(PLACE_MOVE_ERASE);
  const float by[3] = {origin()[0] - DELCOM.old_origin[0], origin()[1] - DELCOM.old_origin[1],
                       origin()[2] - DELCOM.old_origin[2]};
  translate_kept_part(by);
  DELCOM.last_origin_x = origin()[0];
  DELCOM.last_origin_y = origin()[1];
  DELCOM.offset_x = DELCOM.default_offset_x;
  DELCOM.offset_y = DELCOM.default_offset_y;
  memory.move_pending = false;
  begin_batches(Batches::REDRAW);
  return Stage::MOVE_REDRAW;
}

Stage redraw(std::int32_t step) {
  if (memory.batches != Batches::REDRAW) begin_batches(Batches::REDRAW);
  run_batches(step);
  if (memory.redraw_then_start) {
    memory.redraw_then_start = false;
    return Stage::START;
  }
  return Stage::CONTINUE;
}

Stage rotate_angle_stage() {
  if (text_mode()) {
    DELCOM.place_step = PLACE_ROTATE_ANGLE;
    float angle[1] = {rotate_angle()};
    key_in_numbered_form(3, FORM_MODE_EDIT, nullptr, angle, nullptr, angle);
    if (CMDSTA.key_status == 0) return Stage::ORIGIN;
    rotate_angle() = angle[0];
  }
  begin_batches(Batches::ERASE);
  return Stage::ROTATE_ERASE;
}

Stage rotate_erase() {
  if (memory.batches != Batches::ERASE) begin_batches(Batches::ERASE);
  run_batches(PLACE_ROTATE_ERASE);
  const float p[2] = {rotate_angle(), 1};
  const float none[3] = {0, 0, 0};
  transform_kept_part(origin(), p, ROTATE_IN_VIEW, none);
  begin_batches(Batches::REDRAW);
  return Stage::ROTATE_REDRAW;
}

Stage drag_capture_stage() {
  if (memory.batches != Batches::SHOW) {
    DELCOM.place_step = PLACE_DRAG_CAPTURE;
    std::int32_t pixel[2] = {0, 0};
    map02(origin(), pixel);
    drag_base[0] = pixel[0];
    drag_base[1] = CMDSTA.display_type == DISPLAY_KIND_Y_DOWN ? pixel[1] : VIEWST.window_height - pixel[1];
    if (CMDSTA.display_type == DISPLAY_KIND_DRAG_HOOKS) {
      prepare_drag_overlay();
      reset_drag_image();
    }
    flush_screen_polyline();
    drag_point_count = 1;
    begin_drag_outline_capture();
    begin_batches(Batches::SHOW);
  }
  // The passes erase the part from the screen and draw it into the drag
  // image, which then follows the cursor.
  set_erase_words(1);
  SYSMOD.menu_mode = ECHO_DRAG;
  drag_capture = 1;  // the two drag words: the image captured,
  drag_redraw = 1;  // and every stroke through the capturing pipeline
  run_batches(PLACE_DRAG_CAPTURE);
  flush_screen_polyline();
  take_captured_drag_outline();  // the outline of a vector drag
  drag_capture = 0;
  set_erase_words(0);
  return Stage::DRAG_WAIT;
}

Stage drag_wait() {
  DELCOM.place_step = PLACE_DRAG_WAIT;
  SYSMOD.position_wait = 1;
  Prompt36 prompt("Indicate Position");
  del_wait_key(prompt);
  SYSMOD.position_wait = 0;
  if (CMDSTA.key_status >= 0) {
    // Abandoned: the part, erased for the drag, is shown again where it is.
    drag_capture = 0;
    drag_redraw = 0;
    SYSMOD.menu_mode = 0;
    memory.redraw_then_start = true;
    begin_batches(Batches::REDRAW);
    return Stage::DRAG_REDRAW;
  }
  map06(CMDSTA.cursor_pixel, memory.dragged_to);
  begin_batches(Batches::ERASE);
  return Stage::DRAG_MOVE;
}

Stage drag_move() {
  if (memory.batches != Batches::ERASE) begin_batches(Batches::ERASE);
  run_batches(PLACE_DRAG_MOVE);
  const float by[3] = {memory.dragged_to[0] - origin()[0], memory.dragged_to[1] - origin()[1], 0};
  translate_kept_part(by);
  // The part now stands at the dragged-to point: its origin, as the last
  // origin, is there, and an Offset goes on from it.
  origin()[0] = memory.dragged_to[0];
  origin()[1] = memory.dragged_to[1];
  DELCOM.last_origin_x = origin()[0];
  DELCOM.last_origin_y = origin()[1];
  DELCOM.offset_x = DELCOM.default_offset_x;
  DELCOM.offset_y = DELCOM.default_offset_y;
  if (SYSMOD.menu_mode == ECHO_DRAG) {
    if (CMDSTA.display_type == DISPLAY_KIND_DRAG_HOOKS) prepare_drag_overlay();
    // The drag image is an overlay here: the screen is kept as it is (an
    // erase would take every other entity off the screen).
    return_to_top_menu(0);
    if ((CMDSTA.mode_bits & 3) != 0) coord();
  }
  SYSMOD.menu_mode = 0;
  drag_redraw = 0;
  begin_batches(Batches::REDRAW);
  return Stage::DRAG_REDRAW;
}

Stage run_stage(Stage stage) {
  switch (stage) {
    case Stage::START: return start();
    case Stage::ORIGIN: return origin_menu();
    case Stage::BY_ORIGIN_CHOICE: return by_origin_choice();
    case Stage::CROSSHAIR: return crosshair();
    case Stage::KEY_IN: return key_in();
    case Stage::CHOOSE_POINT: choose_point();
    case Stage::POINT_CHOSEN: return point_chosen();
    case Stage::ORIGIN_SET: return origin_set();
    case Stage::ORIGIN_CHECKED: return origin_checked();
    case Stage::CONTINUE: return continue_options();
    case Stage::MOVE_ERASE: return move_erase();
    case Stage::MOVE_REDRAW: return redraw(PLACE_MOVE_REDRAW);
    case Stage::ROTATE_ANGLE: return rotate_angle_stage();
    case Stage::ROTATE_ERASE: return rotate_erase();
    case Stage::ROTATE_REDRAW: return redraw(PLACE_ROTATE_REDRAW);
    case Stage::DRAG_CAPTURE: return drag_capture_stage();
    case Stage::DRAG_WAIT: return drag_wait();
    case Stage::DRAG_MOVE: return drag_move();
    case Stage::DRAG_REDRAW: return redraw(PLACE_DRAG_REDRAW);
    case Stage::DONE: return Stage::DONE;
  }
  return Stage::DONE;
}

// Where a call resumes for the step it finds.
Stage resume_stage(std::int32_t step) {
  switch (step) {
    case PLACE_CONTINUE: return Stage::CONTINUE;
    case PLACE_CHOOSING_POINT: return Stage::POINT_CHOSEN;
    case PLACE_DRAG_CAPTURE: return Stage::DRAG_CAPTURE;
    case PLACE_DRAG_REDRAW: return Stage::DRAG_REDRAW;
    case PLACE_CROSSHAIR:
    case PLACE_CROSSHAIR_DRAG: return Stage::CROSSHAIR;
    case PLACE_KEY_IN: return Stage::KEY_IN;
    case PLACE_DRAG_START: return Stage::DRAG_CAPTURE;
    // In dialog mode no origin menu is shown: a return to it ends the placement.
    case PLACE_ORIGIN_MENU: return text_mode() ? Stage::ORIGIN : Stage::DONE;
    case PLACE_ROTATE_ERASE: return Stage::ROTATE_ERASE;
    case PLACE_ROTATE_REDRAW: return Stage::ROTATE_REDRAW;
    case PLACE_MOVE_CHOSEN: return Stage::ORIGIN;
    case PLACE_MOVE_ERASE: return Stage::MOVE_ERASE;
    case PLACE_MOVE_REDRAW: return Stage::MOVE_REDRAW;
    case PLACE_ROTATE_ANGLE: return Stage::ROTATE_ANGLE;
    case PLACE_DRAG_MOVE: return Stage::DRAG_MOVE;
    case PLACE_DRAG_WAIT: return Stage::DRAG_WAIT;
    default: return Stage::START;
  }
}

}  // namespace

// ---- place_library_part -----------------------------------------------------

std::int32_t place_library_part() {
  const std::int32_t step = DELCOM.place_step;
  const bool resumed = step >= PLACE_CONTINUE && step <= PLACE_DRAG_WAIT;
  if (resumed) restore_origin();
  // A finished part still being shown goes through first.
  if (memory.batches == Batches::SHOW && resumed && step != PLACE_DRAG_CAPTURE) run_batches(step);
  result = PLACE_LEAVE;
  Stage stage = resume_stage(step);
  while (stage != Stage::DONE) stage = run_stage(stage);
  keep_origin();
  return result;
}

void show_finished_part() {
  begin_batches(Batches::SHOW);
  run_batches(DELCOM.place_step);
  transfer_to_link(LINK_LIBRARY);
}

void reset_placement_memory() { memory = PlacementMemory{}; }

void pass_kept_part(std::int32_t& next) {
  const std::int32_t n = kept_count();
  while (next >= 0 && next < n) {
    const std::int32_t k = std::min(PART_DISPLAY_BATCH, n - next);
    std::copy_n(DELCOM.last_part_ids + next, k, display_id_list);
    next += k;
    std::int32_t code = -k;
    eg08(code);
  }
  next = 0;
}

// ---- Finishing ----------------------------------------------------------------

float library_unit_factor(std::int32_t metric_units, std::int32_t metric_sizes) {
  const bool millimetre_drawing = metric_units == 1;
  const bool metric = metric_sizes == 1;
  if (millimetre_drawing == metric) return 1.0f;
  return millimetre_drawing ? 25.4f : 0.03937008f;
}

PartTransform part_transform(float centre_x, float centre_y, float angle, float scale) {
  PartTransform t{};
  t.centre[0] = centre_x;
  t.centre[1] = centre_y;
  t.angle_scale[0] = angle;
  t.angle_scale[1] = scale;
  t.offset[0] = (1.0f - scale) * centre_x;
  t.offset[1] = (1.0f - scale) * centre_y;
  t.offset[2] = 0.0f;
  return t;
}

namespace {

void restore_entry_attributes() {
  CMDSTA.line_font = DELCOM.saved_font;
  ADCOM.current_pen = DELCOM.saved_pen;
  SYSMOD.weight = DELCOM.saved_weight;
  SYSMOD.colour = DELCOM.saved_colour;
}

void transform_part_range(std::int32_t from, std::int32_t to, const PartTransform& t) {
  const std::int32_t current = VIEWST.current_view;
  for (std::int32_t k = from; k < to; ++k) {
    VIEWST.current_view = VIEWST.work_view;
    // The library's own transforms write no journal records: a negative mode.
    if (IBCOM.words[k] > 0) gm35(IBCOM.words[k], t.centre, t.angle_scale, -ROTATE_IN_VIEW, t.offset);
  }
  VIEWST.current_view = current;
}

// A part beyond the part list's room: every entity it made is deleted (those
// past the list's words were deleted as they came).
void refuse_oversized_part(std::int32_t n) {
  const std::int32_t listed = std::min<std::int32_t>(n, static_cast<std::int32_t>(std::size(IBCOM.words)) - 1);
  for (std::int32_t k = 0; k < listed; ++k)
    if (IBCOM.words[k] > 0) eu15(IBCOM.words[k]);
  const Prompt36 chain[2] = {Prompt36("The Part Has Too Many Entities/"), Prompt36("And Is Not Drawn")};
  del_message(chain);
}

}  // namespace

void add_to_part_list(std::int32_t& n, std::int32_t id) {
  // The list keeps one word more than a part may hold: the group entity.
  if (n >= 0 && n < static_cast<std::int32_t>(std::size(IBCOM.words)) - 1)
    IBCOM.words[n] = id;
  else if (id > 0)
    eu15(id);
  ++n;
}

void finish_part_placement(std::int32_t& n, std::int32_t& m) {
  const float kept_origin[3] = {origin()[0], origin()[1], origin()[2]};
  if (n > MAX_PART_ENTITIES) {
    refuse_oversized_part(n);
    n = 0;
  }
  const std::int32_t count = std::max(n, 0);
  const float u = library_unit_factor(CMDSTA.metric_units, SYSMOD.library_metric);
  const float s = u * DELCOM.part_scale;
  const bool about_last = SYSMOD.library_offset_origin == 1;
  const float cx = about_last ? DELCOM.last_origin_x : origin()[0];
  const float cy = about_last ? DELCOM.last_origin_y : origin()[1];
  const std::int32_t unturned = std::clamp(m, 0, count);
  transform_part_range(unturned, count, part_transform(cx, cy, DELCOM.place_angle, s));
  if (u != 1.0f && unturned > 0) transform_part_range(0, unturned, part_transform(cx, cy, 0.0f, s));
  std::copy(kept_origin, kept_origin + 3, origin());

  DELCOM.place_angle = 0.0f;
  DELCOM.part_scale = 1.0f;
  DELCOM.offset_x = DELCOM.default_offset_x;
  DELCOM.offset_y = DELCOM.default_offset_y;

  n = count;
  if (DELCOM.group_wanted == 1 && n > 0) {
    const std::int32_t k = std::min(n, MAX_GROUP_MEMBERS);
    std::array<std::int32_t, MAX_GROUP_MEMBERS + 1> members{};
    members[0] = k;
    for (std::int32_t j = 0; j < k; ++j) {
      const std::int32_t id = IBCOM.words[j];
      members[static_cast<std::size_t>(j) + 1] = id;
      eu02(id);
      ENTHDR.field_w3_10 = 1;
      eu03(id);
    }
    std::int32_t group = 0, status = 0;
    eu11(TYPE_GROUP, 1, k + 1, members.data(), 0, nullptr, group, status);
    IBCOM.words[n] = group;
    n += 1;
  }
  DELCOM.last_part_count = n;
  SYSMOD.library_offset_origin = 0;
  m = -n;
  std::copy_n(IBCOM.words, std::min(n, MAX_PART_ENTITIES), DELCOM.last_part_ids);
  DELCOM.last_part_state = n > 0 ? 1 : 0;
  restore_entry_attributes();
  keep_origin();
}
