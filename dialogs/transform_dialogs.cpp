// The "Translation", "Rotate" and "Depth" dialogs: the transform command's
// whole set of choices packed into its result code, and the work depth.
//
// Sections: the translation dialog; the rotate dialog; the depth dialog.
#include "engine/window/transform_dialogs.h"

#include "dialogs/engine_dialog.h"
#include "engine/store/saved_state.h"

using namespace engine_dialog;

namespace {

// Runs modal dialogs and turns what the user picked into one nonzero result code, with 0 for
// Cancel or when engine dialogs are not available. Each run function builds its controls, fills
// them from saved state or its arguments, and hands EngineDialog an accept_fields callback that
// checks the fields and forms the code. The callback writes only to locals; once exec returns a
// nonzero code, the run function copies the accepted values to CMDSTA or to its reference
// arguments. Controls are reached by number, and both the range calls and the radio choices depend
// on those numbers being consecutive.
constexpr std::int32_t MODE_TRANSLATE = 1;
constexpr std::int32_t MODE_ROTATE = 2;
// The top layer is itself allowed: a_level passes 0 and 1023 and refuses -1 and 1024.
constexpr std::int32_t LEVEL_MOST = 1023;

bool above_zero(float v) { return v > 0; }
bool a_level(std::int32_t v) { return v >= 0 && v <= LEVEL_MOST; }
bool a_count(std::int32_t v) { return v > 0; }

// The copies and layer fields: hidden for a plain move, the layer also
// while copies keep their entity's layer.
void show_copy_fields(EngineDialog& d, bool copying, std::int32_t copies_id, std::int32_t layer_id) {
  if (!copying) hide_field(d, copies_id);
  if (!copying || SYSMOD.copy_layer_mode == 0) hide_field(d, layer_id);
  // Both fields are filled even when hidden; on a plain move take_copies reads neither of them.
  write_int_field(&d, copies_id, 1);
  write_int_field(&d, layer_id, ADCOM.current_level);
}

// The copies (and, when asked, their layer) on OK; a plain move makes one.
bool take_copies(EngineDialog& d, bool copying, std::int32_t copies_id, std::int32_t layer_id, std::int32_t& copies,
                 std::int32_t& level, bool& level_keyed) {
  // Cleared on each attempt, because OK can run this again after a refused field, and the caller
  // copies the level only when the flag is true.
  level_keyed = false;
  if (!copying) {
    copies = 1;
    return true;
  }
  if (!d.take_int(copies_id, copies, a_count)) return false;
  // With a copy_layer_mode other than 1, level keeps the value the caller put in and the flag
  // stays false.
  if (SYSMOD.copy_layer_mode != 1) return true;
  level_keyed = true;
  return d.take_int(layer_id, level, a_level);
}

void write_point(EngineDialog& d, std::int32_t first, const float (&p)[3]) {
  // Needs three consecutive ids: a first of 3110 fills 3110, 3111 and 3112.
  for (int k = 0; k < 3; ++k) write_real_field_exactly(&d, first + k, p[k]);
}

// ---- The translation dialog

enum TranslationControl : std::int32_t {
  // Keep each group's ids consecutive and in the order of its buttons. A radio choice is the
  // position in its group counted from 1, so BASE_KEY_IN is 3107 - 3106 + 1 = 2, the value the
  // code tests for.
  DELTA = 3101,
  BASE_MOVE = 3102,
  DX = 3103,  // dX, dY, dZ: 3103-3105
  BASE_CROSSHAIR = 3106,  // 3106-3109 the base choices
  BASE_KEY_IN = 3107,
  BASE_CHOOSE = 3108,
  BASE_LOWER_LEFT = 3109,
  BASE_X = 3110,  // 3110-3112
  MOVE_CROSSHAIR = 3113,  // 3113-3115 the move choices
  MOVE_KEY_IN = 3114,
  MOVE_CHOOSE = 3115,
  MOVE_X = 3116,  // 3116-3118
  DRAG = 3119,
  SCALE = 3120,
  COPIES_LABEL = 3121,
  COPIES = 3122,
  LAYER = 3123,
  LAYER_LABEL = 3124,
};

// Which controls the radio choices leave enabled: the delta fields with
// Delta, else the location groups, each group's coordinates with its key-in
// choice, and Drag only when both locations come from the screen.
void enable_translation_controls(EngineDialog& d) {
  const bool delta = is_checked(&d, DELTA);
  enable_control_range(&d, DX, DX + 2, delta);
  // Sets the whole span 3106-3119 first, and the lines below then narrow it; in the other order
  // this call would enable the coordinates and Drag again. Scale, copies and layer lie beyond DRAG
  // and are not touched.
  enable_control_range(&d, BASE_CROSSHAIR, DRAG, !delta);
  if (delta) return;
  const std::int32_t base = get_radio_choice(&d, BASE_CROSSHAIR, BASE_LOWER_LEFT);
  const std::int32_t move = get_radio_choice(&d, MOVE_CROSSHAIR, MOVE_CHOOSE);
  enable_control_range(&d, BASE_X, BASE_X + 2, base == 2);
  enable_control_range(&d, MOVE_X, MOVE_X + 2, move == 2);
  // Choices 1 and 3 are the crosshair and the chosen point. A keyed location or the lower left
  // corner rules dragging out.
  const bool on_screen = (base == 1 || base == 3) && (move == 1 || move == 3);
  enable_control_range(&d, DRAG, DRAG, on_screen);
}

void build_translation_dialog(EngineDialog& d) {
  QGridLayout* top = d.body();
  d.field(top, SCALE, "&Scale Factor:", 0, 0);
  d.field(top, COPIES, "&Number of Copies:", 1, 0, COPIES_LABEL);
  d.field(top, LAYER, "L&ayer:", 2, 0, LAYER_LABEL);

  auto* kind = new QButtonGroup(&d);
  top->addWidget(d.radio(kind, DELTA, "&Delta"), 3, 0);
  auto* deltas = new QGridLayout;
  d.field(deltas, DX, "d&X:", 0, 0);
  d.field(deltas, DX + 1, "d&Y:", 0, 2);
  d.field(deltas, DX + 2, "d&Z:", 0, 4);
  top->addLayout(deltas, 4, 0, 1, 2);
  top->addWidget(d.radio(kind, BASE_MOVE, "&Base/Move Location"), 5, 0);

  auto* base = new QButtonGroup(&d);
  QGridLayout* b = d.group("Base Location", base,
                           {{BASE_CROSSHAIR, "&Crosshair Position"},
                            {BASE_KEY_IN, "&Key In Coordinates"},
                            {BASE_CHOOSE, "Choose &Point"},
                            {BASE_LOWER_LEFT, "&Lower Left Corner"}},
                           6, 0);
  d.field(b, BASE_X, "X:", 4);
  d.field(b, BASE_X + 1, "Y:", 5);
  d.field(b, BASE_X + 2, "Z:", 6);
  auto* move = new QButtonGroup(&d);
  QGridLayout* m = d.group(
      "Move Location", move,
      {{MOVE_CROSSHAIR, "C&rosshair Position"}, {MOVE_KEY_IN, "Ke&y In Coordinates"}, {MOVE_CHOOSE, "C&hoose Point"}},
      6, 1);
  d.field(m, MOVE_X, "X:", 3);
  d.field(m, MOVE_X + 1, "Y:", 4);
  d.field(m, MOVE_X + 2, "Z:", 5);
  top->addWidget(d.check(DRAG, "Dra&g"), 7, 0);

  // One handler serves all three groups, since the state of the coordinates and of Drag depends on
  // the groups together and is worked out afresh on each click.
  for (QButtonGroup* g : {kind, base, move})
    QObject::connect(g, &QButtonGroup::buttonClicked, &d, [&d](QAbstractButton*) { enable_translation_controls(d); });
}

// ---- The rotate dialog

enum RotateControl : std::int32_t {
  // The axis ids 2603-2606 and base ids 2607-2610 must stay consecutive, because their positions
  // counted from 1 go into the result code.
  R_SCALE = 2601,
  R_COPIES = 2602,
  AXIS_NORMAL = 2603,  // 2603-2606 the axis choices
  AXIS_LINE = 2606,
  R_BASE_CROSSHAIR = 2607,  // 2607-2610 the base choices
  R_BASE_KEY_IN = 2608,
  R_BASE_LOWER_LEFT = 2610,
  R_BASE_X = 2611,  // 2611-2613
  R_ANGLE = 2614,
  R_COPIES_LABEL = 2615,
  R_LAYER = 2616,
  R_LAYER_LABEL = 2617,
};

void build_rotate_dialog(EngineDialog& d) {
  QGridLayout* top = d.body();
  d.field(top, R_SCALE, "&Scale Factor:", 0, 0);
  d.field(top, R_ANGLE, "Rotation &Angle:", 1, 0);
  d.field(top, R_COPIES, "N&umber of Copies:", 2, 0, R_COPIES_LABEL);
  d.field(top, R_LAYER, "La&yer:", 3, 0, R_LAYER_LABEL);
  auto* axis = new QButtonGroup(&d);
  d.group("Rotation Axis", axis,
          {{AXIS_NORMAL, "&Normal (2D)"},
           {AXIS_NORMAL + 1, "&Horizontal"},
           {AXIS_NORMAL + 2, "&Vertical"},
           {AXIS_LINE, "&Line"}},
          4, 0);
  auto* base = new QButtonGroup(&d);
  QGridLayout* b = d.group("Base Location", base,
                           {{R_BASE_CROSSHAIR, "&Crosshair Position"},
                            {R_BASE_KEY_IN, "&Key In Coordinates"},
                            {R_BASE_KEY_IN + 1, "Choose &Point"},
                            {R_BASE_LOWER_LEFT, "L&ower Left Corner"}},
                           4, 1);
  d.field(b, R_BASE_X, "&X:", 4);
  d.field(b, R_BASE_X + 1, "&Y:", 5);
  d.field(b, R_BASE_X + 2, "&Z:", 6);
  // Only the base group needs a handler: the axis choice enables or disables nothing.
  QObject::connect(base, &QButtonGroup::buttonClicked, &d, [&d](QAbstractButton*) {
    enable_control_range(&d, R_BASE_X, R_BASE_X + 2, is_checked(&d, R_BASE_KEY_IN));
  });
}

// ---- The depth dialog

constexpr std::int32_t DEPTH_KEY_IN = 9501, DEPTH_ENDPOINT = 9503, DEPTH_FIELD = 9504;

}  // namespace

std::int32_t run_translation_dialog(std::int32_t mode, std::int32_t& copies, std::int32_t& level) {
  QWidget* owner = engine_dialog_owner();
  // Answers as Cancel does, leaving copies and level as the caller set them.
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Translation", owner);
  build_translation_dialog(d);
  // Any mode other than MODE_TRANSLATE counts as copying.
  const bool copying = mode != MODE_TRANSLATE;
  show_copy_fields(d, copying, COPIES, LAYER);
  if (SYSMOD.no_drag_prompt != 0) show_control_range(&d, DRAG, DRAG, false);
  check_radio(&d, BASE_MOVE);
  check_radio(&d, BASE_CROSSHAIR);
  check_radio(&d, MOVE_CROSSHAIR);
  // Offers the delta of the last accepted Delta move; the store after exec keeps it up to date.
  write_point(d, DX, CMDSTA.last_delta);
  const float origin[3] = {0, 0, 0};
  write_point(d, BASE_X, origin);
  write_point(d, MOVE_X, origin);
  write_real_field_exactly(&d, SCALE, 1);
  // Must follow the check_radio calls, as it reads the marks to set the starting state. The click
  // handler covers later changes.
  enable_translation_controls(d);
  d.add_buttons();

  // Everything is checked before anything is stored, so that a Cancel after
  // a refused field writes nothing.
  float scale = 1, delta[3] = {}, base_point[3] = {}, move_point[3] = {};
  // keyed_level starts from the caller's level, and both are copied out only after OK.
  std::int32_t keyed_copies = 1, keyed_level = level;
  bool level_keyed = false;
  std::int32_t base = 1, move = 1;
  // Returning 0 refuses OK, so every accepted combination has to give a nonzero code; the constant
  // 64 sees to that.
  d.accept_fields = [&]() -> std::int32_t {
    if (!d.take_real(SCALE, scale, above_zero)) return 0;
    if (!take_copies(d, copying, COPIES, LAYER, keyed_copies, keyed_level, level_keyed)) return 0;
    if (is_checked(&d, DELTA)) {
      if (!d.take_point(DX, delta)) return 0;
      // 5 lies outside the four base choices, so after exec it tells that the delta was keyed. The
      // code is then 64 + 32 + 16 + 0 = 112, above the highest location code, 64 + 32 + 12 + 2 =
      // 110.
      base = 5;  // "Go Straight To Delta"
      move = 1;
      return 64 + 32 + 4 * (base - 1) + (move - 1);
    }
    // The floor of 1 makes a missing choice count as the first one and keeps base - 1 and move - 1
    // from going negative.
    base = std::max(get_radio_choice(&d, BASE_CROSSHAIR, BASE_LOWER_LEFT), 1);
    move = std::max(get_radio_choice(&d, MOVE_CROSSHAIR, MOVE_CHOOSE), 1);
    if (base == 2 && !d.take_point(BASE_X, base_point)) return 0;
    if (move == 2 && !d.take_point(MOVE_X, move_point)) return 0;
    // The Drag box counts by its mark, also while disabled or hidden.
    const std::int32_t drag = is_checked(&d, DRAG) ? 1 : 0;
    // The move part is 0-2 and the base part 0, 4, 8 or 12, so they never overlap. Lower left
    // corner to a keyed point without Drag gives 64 + 0 + 12 + 1 = 77.
    return 64 + 32 * drag + 4 * (base - 1) + (move - 1);
  };
  const std::int32_t code = d.exec();
  if (code == 0) return 0;
  // Stored as the difference from 1: a scale of 1 gives 0 and a scale of 2 gives -1.
  CMDSTA.scale_complement = 1 - scale;
  copies = keyed_copies;
  if (level_keyed) level = keyed_level;
  // Only the points that were keyed are stored; for the other choices the saved values stay as
  // they were.
  if (base == 5) std::copy_n(delta, 3, CMDSTA.last_delta);
  if (base == 2) std::copy_n(base_point, 3, CMDSTA.base_point);
  if (move == 2) std::copy_n(move_point, 3, CMDSTA.move_point);
  return code;
}

std::int32_t run_rotate_dialog(std::int32_t mode, std::int32_t& copies, std::int32_t& level) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Rotate", owner);
  build_rotate_dialog(d);
  show_copy_fields(d, mode != MODE_ROTATE, R_COPIES, R_LAYER);
  check_radio(&d, AXIS_NORMAL);
  check_radio(&d, R_BASE_CROSSHAIR);
  write_real_field_exactly(&d, R_SCALE, 1);
  write_real_field_exactly(&d, R_ANGLE, CMDSTA.rotate_angle);
  write_point(d, R_BASE_X, CMDSTA.base_point);
  // Crosshair is the starting choice, so the coordinates start disabled; the handler on the base
  // group acts only on a click.
  enable_control_range(&d, R_BASE_X, R_BASE_X + 2, false);
  d.add_buttons();

  const bool copying = mode != MODE_ROTATE;
  float scale = 1, angle = 0, base_point[3] = {};
  std::int32_t keyed_copies = 1, keyed_level = level;
  bool level_keyed = false;
  std::int32_t base = 1;
  d.accept_fields = [&]() -> std::int32_t {
    if (!d.take_real(R_SCALE, scale, above_zero)) return 0;
    if (!d.take_real(R_ANGLE, angle)) return 0;
    const std::int32_t axis = std::max(get_radio_choice(&d, AXIS_NORMAL, AXIS_LINE), 1);
    base = std::max(get_radio_choice(&d, R_BASE_CROSSHAIR, R_BASE_LOWER_LEFT), 1);
    if (base == 2 && !d.take_point(R_BASE_X, base_point)) return 0;
    if (!take_copies(d, copying, R_COPIES, R_LAYER, keyed_copies, keyed_level, level_keyed)) return 0;
    // The axis part is 0-3 and the base part 0-12, so codes run from 32 to 47. Vertical axis with
    // keyed base coordinates gives 32 + 4 + 2 = 38.
    return 32 + 4 * (base - 1) + (axis - 1);
  };
  const std::int32_t code = d.exec();
  if (code == 0) return 0;
  CMDSTA.scale_complement = 1 - scale;
  CMDSTA.rotate_angle = angle;
  // The coordinates were read only for choice 2; for the others base_point still holds zeros,
  // which must not replace the saved point.
  if (base == 2) std::copy_n(base_point, 3, CMDSTA.base_point);
  copies = keyed_copies;
  if (level_keyed) level = keyed_level;
  return code;
}

// Answers 1 for a keyed depth, 2 for an indicated point, 3 for an entity endpoint and 0 for
// Cancel. The depth argument changes only for 1; for 2 and 3 the caller gets just the choice.
std::int32_t run_depth_dialog(float& depth) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Depth", owner);
  auto* choice = new QButtonGroup(&d);
  QGridLayout* g = d.group(
      "Depth Definition", choice,
      {{DEPTH_KEY_IN, "&Key In"}, {DEPTH_KEY_IN + 1, "Indicate &Point"}, {DEPTH_ENDPOINT, "Entity &Endpoint"}}, 0, 0);
  d.field(g, DEPTH_FIELD, "&Depth:", 3);
  check_radio(&d, DEPTH_KEY_IN);
  write_real_field_exactly(&d, DEPTH_FIELD, depth);
  QObject::connect(choice, &QButtonGroup::buttonClicked, &d, [&d](QAbstractButton*) {
    enable_control_range(&d, DEPTH_FIELD, DEPTH_FIELD, is_checked(&d, DEPTH_KEY_IN));
  });
  d.add_buttons();
  float keyed = depth;
  d.accept_fields = [&]() -> std::int32_t {
    const std::int32_t c = std::max(get_radio_choice(&d, DEPTH_KEY_IN, DEPTH_ENDPOINT), 1);
    // The field is read only for Key In, so bad text in it does not block the other two choices.
    // No range check is passed.
    if (c == 1 && !d.take_real(DEPTH_FIELD, keyed)) return 0;
    return c;
  };
  const std::int32_t code = d.exec();
  if (code == 1) depth = keyed;
  return code;
}
