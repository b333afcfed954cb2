// The library's symbol dialogs: "Finish Mark Definition" (6500) and "Weld
// Definition" (6600), each on the plain values of engine/window/symbol_dialogs.h.
#include "engine/window/symbol_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include "dialogs/engine_dialog.h"
#include "shell/app/dialog_controls.h"

using engine_dialog::EngineDialog;

namespace {

enum : int {
  MARK_ROUGHNESS = 6501,
  MARK_MINIMUM = 6502,
  MARK_MAXIMUM = 6503,
  MARK_WAVINESS = 6504,
  MARK_WAVE = 6505,
  MARK_LAY = 6506,  // 6506-6512: None, then lays 1-6
  MARK_GROUP = 6513,
  MARK_ANGLE = 6514,
  MARK_ORIGIN = 6515,  // 6515-6518
  MARK_X = 6519,
  MARK_Y = 6520,
};
constexpr engine_dialog::OriginIds MARK_ORIGIN_IDS = {MARK_ORIGIN, MARK_X, MARK_Y};

enum : int {
  WELD_SIZE = 6601,
  WELD_SECOND = 6602,
  WELD_THIRD = 6603,
  WELD_ROOT = 6604,
  WELD_ANGLE = 6605,
  WELD_ALL_AROUND = 6606,
  WELD_FIELD = 6607,
  WELD_GROUP = 6608,
  WELD_PROCESS = 6610,
  WELD_LOCATION = 6611,  // 6611-6613
  WELD_SECOND_LABEL = 6614,
  WELD_THIRD_LABEL = 6615,
  WELD_ROOT_LABEL = 6616,
  WELD_ANGLE_LABEL = 6617,
};

}  // namespace

// Opens on zeros and None instead of the caller's values. The answers are gathered in a fresh form
// and copied to `form` once every field has passed, so a refusal or Cancel leaves the caller's
// form untouched. Returns 1 for OK and 0 otherwise.
std::int32_t run_finish_mark_form(FinishMarkForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Finish Mark Definition", owner);
  d.body()->addWidget(d.check(MARK_ROUGHNESS, "&Roughness?"), 0, 0);
  d.field(d.body(), MARK_MINIMUM, "&Minimum:", 1, 0);
  d.field(d.body(), MARK_MAXIMUM, "Max&imum:", 2, 0);
  d.body()->addWidget(d.check(MARK_WAVINESS, "&Waviness?"), 3, 0);
  d.field(d.body(), MARK_WAVE, "Ma&ximum:", 4, 0);
  d.field(d.body(), MARK_ANGLE, "Symbol &Angle:", 5, 0);
  d.body()->addWidget(d.check(MARK_GROUP, "&Group?"), 6, 0);
  auto* lays = new QButtonGroup(&d);
  d.group("Lay Designation", lays,
          {{MARK_LAY, "&None"},
           {MARK_LAY + 1, "Para&llel"},
           {MARK_LAY + 2, "P&erpendicular"},
           {MARK_LAY + 3, "Ang&ular"},
           {MARK_LAY + 4, "Multi-&Directional"},
           {MARK_LAY + 5, "Concen&tric"},
           {MARK_LAY + 6, "&Radial"}},
          0, 2, 5, 1);
  engine_dialog::add_origin_group(d, "Symbol Origin", MARK_ORIGIN_IDS, 7, 0, 1, 3);
  d.add_buttons();
  write_int_field(&d, MARK_MINIMUM, 0);
  write_int_field(&d, MARK_MAXIMUM, 0);
  write_real_field(&d, MARK_WAVE, 0);
  write_real_field(&d, MARK_ANGLE, 0);
  check_radio(&d, MARK_LAY);
  // The last two arguments are the first and last id of the fields that follow the checkbox: 6502
  // to 6503 here, and 6505 alone for the waviness.
  engine_dialog::couple_to_button(d, MARK_ROUGHNESS, MARK_MINIMUM, MARK_MAXIMUM);
  engine_dialog::couple_to_button(d, MARK_WAVINESS, MARK_WAVE, MARK_WAVE);
  d.accept_fields = [&d, &form]() -> std::int32_t {
    FinishMarkForm f;
    f.roughness = is_checked(&d, MARK_ROUGHNESS) ? 1 : 0;
    // The limits are read only when roughness is ticked. Otherwise bad text in them cannot block
    // OK, and `f` keeps the values a new form starts with.
    if (f.roughness == 1 && (!d.take_int(MARK_MINIMUM, f.minimum) || !d.take_int(MARK_MAXIMUM, f.maximum))) return 0;
    f.waviness = is_checked(&d, MARK_WAVINESS) ? 1 : 0;
    if (f.waviness == 1 && !d.take_real(MARK_WAVE, f.wave)) return 0;
    // The radio position counts from 1, so None gives 0 and Radial, the seventh, gives 6.
    f.lay = get_radio_choice(&d, MARK_LAY, MARK_LAY + 6) - 1;
    if (!d.take_real(MARK_ANGLE, f.angle)) return 0;
    f.group = is_checked(&d, MARK_GROUP) ? 1 : 0;
    if (!engine_dialog::take_origin(d, MARK_ORIGIN_IDS, f.origin_choice, f.x, f.y)) return 0;
    form = f;
    return 1;
  };
  return d.exec() == 0 ? 0 : 1;
}

// The size fields open on the values in `form`, and form.kind decides which fields show and what
// they mean. Returns the location, 1 to 3, or 0 for Cancel; the location is not stored in the
// form.
std::int32_t run_weld_form(WeldForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const std::int32_t kind = form.kind;
  const bool spot = kind == 3, plug = kind == 2, groove = kind >= 5;
  EngineDialog d("Weld Definition", owner);
  // Field 6602 has four meanings, so its label must follow the kind. For a groove (kind 5 and up)
  // it holds the first end size, and the length moves to the third field.
  const char* second = groove ? "End 1 Size:" : spot ? "Quantity:" : plug ? "Fill Depth:" : "Length:";
  d.field(d.body(), WELD_SIZE, "Weld Size:", 0, 0);
  d.field(d.body(), WELD_SECOND, second, 1, 0, WELD_SECOND_LABEL);
  d.field(d.body(), WELD_THIRD, groove ? "Length:" : "Pitch:", 2, 0, WELD_THIRD_LABEL);
  d.field(d.body(), WELD_ROOT, "Root Opening:", 3, 0, WELD_ROOT_LABEL);
  d.field(d.body(), WELD_ANGLE, "Groove Angle:", 4, 0, WELD_ANGLE_LABEL);
  QLineEdit* process = d.field(d.body(), WELD_PROCESS, "Welding Process:", 5, 0);
  process->setMaxLength(4);
  d.body()->addWidget(d.check(WELD_ALL_AROUND, "Weld All Around?"), 0, 2);
  d.body()->addWidget(d.check(WELD_FIELD, "Field Weld?"), 1, 2);
  d.body()->addWidget(d.check(WELD_GROUP, "Group?"), 2, 2);
  auto* locations = new QButtonGroup(&d);
  d.group("Weld Location", locations,
          {{WELD_LOCATION, "Arrow Side"},
           {WELD_LOCATION + 1, "Other Side"},
           {WELD_LOCATION + 2, spot || kind == 4 ? "Either Side" : "Both Sides"}},
          3, 2, 3, 1);
  d.add_buttons();
  write_real_field_exactly(&d, WELD_SIZE, form.size);
  if (spot)
    write_int_field(&d, WELD_SECOND, form.quantity);
  else
    write_real_field_exactly(&d, WELD_SECOND, form.second);
  write_real_field_exactly(&d, WELD_THIRD, form.third);
  write_real_field_exactly(&d, WELD_ROOT, form.root);
  write_real_field_exactly(&d, WELD_ANGLE, form.angle);
  // Both fields are built for every kind, so the writes above find their controls, and are then
  // hidden unless the weld is a groove.
  if (!groove) {
    engine_dialog::hide_field(d, WELD_ROOT);
    engine_dialog::hide_field(d, WELD_ANGLE);
  }
  // A plug weld (kind 2) is offered the arrow side and the other side, so its result is 1 or 2.
  if (plug) show_control_range(&d, WELD_LOCATION + 2, WELD_LOCATION + 2, false);
  check_radio(&d, WELD_LOCATION);
  d.accept_fields = [&d, &form, spot, groove]() -> std::int32_t {
    // Starts from the caller's form so that members no field sets here, such as the kind, or the
    // root and angle of a weld that is not a groove, come back unchanged.
    WeldForm f = form;
    f.all_around = is_checked(&d, WELD_ALL_AROUND) ? 1 : 0;
    f.field_weld = is_checked(&d, WELD_FIELD) ? 1 : 0;
    f.process = field_text(&d, WELD_PROCESS).substr(0, 4);
    f.group = is_checked(&d, WELD_GROUP) ? 1 : 0;
    if (!d.take_real(WELD_SIZE, f.size, [](float v) { return v > 0.0f; })) return 0;
    // A spot weld's field is a whole number kept in `quantity`, and `second` stays as it was; for
    // other kinds it is the reverse. The opening values follow the same split.
    if (spot ? !d.take_int(WELD_SECOND, f.quantity) : !d.take_real(WELD_SECOND, f.second)) return 0;
    if (!d.take_real(WELD_THIRD, f.third)) return 0;
    if (groove && (!d.take_real(WELD_ROOT, f.root) || !d.take_real(WELD_ANGLE, f.angle))) return 0;
    form = f;
    return get_radio_choice(&d, WELD_LOCATION, WELD_LOCATION + 2);
  };
  return engine_dialog::run_for_code(d);
}
