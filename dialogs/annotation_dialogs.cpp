// The drafting annotation dialogs of dialog mode: "Note Definition",
// "Label Definition", "Balloon Definition", "Cross Hatching" and "Detail
// Magnification". Each fills its controls when it opens, checks its fields
// in order on OK (refusing the first bad one and staying open), writes the
// engine's words and ends with its result; Cancel ends with 0 and gives the
// work words back.
//
// Sections: texts; note; label; balloon; crosshatch; detail magnification.
#include "engine/window/annotation_dialogs.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <cmath>
#include <string>

#include "dialogs/annotation_dialog_rules.h"
#include "dialogs/engine_dialog.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/sectioning_command.h"
#include "engine/drafting/text_gap.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"

using namespace engine_dialog;

namespace {

// ---- Texts

// The multi-line text field: the whole field holds 2,000 bytes with its
// NUL, so at most 1,999 characters.
constexpr std::size_t DIALOG_TEXT_MOST = 1999;
constexpr std::size_t BALLOON_TEXT_MOST = 3;

QPlainTextEdit* text_field(EngineDialog& d, std::int32_t id) {
  auto* e = new QPlainTextEdit(&d);
  set_control_id(e, id);
  // Enter makes a new line; Tab goes on to the next control, as in every
  // other field of a dialog.
  e->setTabChangesFocus(true);
  return e;
}

// The field's text into the note words (count in integer word 2, the text
// from word 3); the count.
std::int32_t take_text(EngineDialog& d, std::int32_t id, std::size_t most) {
  const std::string text = dialog_text_to_drafting(field_text(&d, id), most);
  const auto n = static_cast<std::int32_t>(text.size());
  pack_text_chars(std::span<std::int32_t>(CONWRK.int_params + 2, (most + 3) / 4), 0, text);
  CONWRK.int_params[1] = n;
  return n;
}

// OK's answer in the note and label dialogs: the text's count, or -1 when
// there is no text, which ends the dialog as Cancel does.
std::int32_t text_answer(EngineDialog& d, std::int32_t id) {
  const std::int32_t n = take_text(d, id, DIALOG_TEXT_MOST);
  return n > 0 ? n : -1;
}
// Runs the note or label dialog: the text's count, 0 after Cancel or an OK
// with no text.
std::int32_t run_text_dialog(EngineDialog& d, const SavedWords& saved) {
  const std::int32_t code = run(d, saved);
  return code > 0 ? code : 0;
}

// The text angle field, hidden with its label when the angle is not asked.
void angle_field(EngineDialog& d, std::int32_t id, std::int32_t label_id, int row) {
  d.field(d.body(), id, "Text &Angle:", row, 0, label_id);
  write_real_field(&d, id, CMDSTA.text_angle);
  if (SYSMOD.no_angle_prompt != 0) hide_field(d, id);
}
bool take_angle(EngineDialog& d, std::int32_t id) {
  float a = CMDSTA.text_angle;
  if (!d.take_real(id, a)) return false;
  CMDSTA.text_angle = a;
  real_word(10) = a;
  return true;
}

}  // namespace

// ---- Note

std::int32_t run_note_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Note Definition", owner);
  d.body()->addWidget(text_field(d, 5101), 0, 0, 1, 2);
  angle_field(d, 5103, 5102, 1);
  d.add_buttons();
  d.accept_fields = [&d]() -> std::int32_t {
    if (!take_angle(d, 5103)) return 0;
    return text_answer(d, 5101);
  };
  return run_text_dialog(d, saved);
}

// ---- Label

std::int32_t run_label_dialog(std::int32_t& entity_type) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Label Definition", owner);
  auto* text_label = new QLabel("&Text:", &d);
  d.body()->addWidget(text_label, 0, 0);
  QWidget* text = text_field(d, 5006);
  text_label->setBuddy(text);
  d.body()->addWidget(text, 1, 0, 1, 2);
  auto* tail = new QButtonGroup(&d);
  d.group("Leader Tail Location", tail, {{5001, "From &Start of Text"}, {5002, "From &End of Text"}}, 2, 0);
  auto* aim = new QButtonGroup(&d);
  QGridLayout* g =
      d.group("Leader Line Orientation", aim, {{5003, "To Selected &Point on Entity"}, {5004, "&Key in Slope"}}, 2, 1);
  d.field(g, 5005, "S&lope:", 2, 0);
  angle_field(d, 5008, 5007, 3);
  QCheckBox* centre = d.check(5009, "Leader Arrow to Arc &Center?");
  d.body()->addWidget(centre, 4, 0, 1, 2);
  d.add_buttons();
  check_radio(&d, 5001);
  check_radio(&d, 5003);
  write_real_field(&d, 5005, 0.0f);
  const auto couple = [&d] {
    const bool at_centre = is_checked(&d, 5009) && dialog_control(&d, 5009)->isVisible();
    enable_control_range(&d, 5003, 5004, !at_centre);
    enable_control_range(&d, 5005, 5005, !at_centre && is_checked(&d, 5004));
  };
  QObject::connect(qobject_cast<QAbstractButton*>(dialog_control(&d, 5004)), &QAbstractButton::toggled, &d, couple);
  QObject::connect(centre, &QAbstractButton::toggled, &d, couple);
  if (entity_type == 3) {
    centre->setChecked(true);
  } else {
    centre->hide();
  }
  // The box is checked before it is shown: the rule reads the choice.
  enable_control_range(&d, 5003, 5004, entity_type != 3);
  enable_control_range(&d, 5005, 5005, false);
  d.accept_fields = [&d, centre]() -> std::int32_t {
    if (!take_angle(d, 5008)) return 0;
    head_word(10) = get_radio_choice(&d, 5001, 5002) - 1;
    if (!d.take_real(5005, real_word(5))) return 0;
    head_word(8) = get_radio_choice(&d, 5003, 5004);
    ICNTL.leader_to_arc_center = centre->isChecked() && !centre->isHidden() ? 1 : 0;
    return text_answer(d, 5006);
  };
  return run_text_dialog(d, saved);
}

// ---- Balloon

std::int32_t run_balloon_dialog(std::int32_t& entity_type) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  const float radius_before = CMDSTA.balloon_radius;
  EngineDialog d("Balloon Definition", owner);
  d.field(d.body(), 5401, "&Radius:", 0);
  QLineEdit* text = d.field(d.body(), 5402, "&Text:", 1);
  text->setMaxLength(static_cast<int>(BALLOON_TEXT_MOST));
  QCheckBox* centre = d.check(5403, "Leader Arrow from Arc &Center?");
  d.body()->addWidget(centre, 2, 0, 1, 2);
  d.add_buttons();
  write_length_field(&d, 5401, CMDSTA.balloon_radius);
  if (entity_type != 3) centre->hide();
  d.accept_fields = [&d, centre]() -> std::int32_t {
    const std::string chars = field_text(&d, 5402).substr(0, BALLOON_TEXT_MOST);
    if (chars.empty()) {
      reject_field(&d, 5402);
      return 0;
    }
    float r = 0.0f;
    if (!d.take_real(5401, r, [](float v) { return v > 0; })) return 0;
    head_word(8) = centre->isChecked() && !centre->isHidden() ? 1 : 0;
    CMDSTA.balloon_radius = r;
    const std::int32_t n = take_text(d, 5402, BALLOON_TEXT_MOST);
    // The text laid out from the origin: a radius smaller than the text
    // needs is replaced by the one it needs, for the user to confirm.
    const float origin[2] = {0.0f, 0.0f};
    float centre[2];
    const float needed = balloon_radius_needed(origin, std::span<const std::int32_t>(CONWRK.int_params + 1, 2), centre);
    if (needed > 1.001f * r) {
      write_length_field(&d, 5401, needed);
      reject_field(&d, 5401);
      return 0;
    }
    return n;
  };
  const std::int32_t code = run(d, saved);
  if (code == 0) CMDSTA.balloon_radius = radius_before;
  return code;
}

// ---- Crosshatch

std::int32_t run_crosshatch_dialog(std::int32_t count, std::string_view materials) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  const std::int32_t material_before = CMDSTA.hatch_material;
  EngineDialog d("Cross Hatching", owner);
  auto* list = new QListWidget(&d);
  set_control_id(list, 4801);
  auto* material = new QLabel("&Material", &d);
  material->setBuddy(list);
  d.body()->addWidget(material, 0, 0);
  d.body()->addWidget(list, 1, 0, 4, 1);
  d.field(d.body(), 4802, "&Angle:", 1, 1);
  d.field(d.body(), 4803, "&Distance:", 2, 1);
  d.field(d.body(), 4804, "&In Tol:", 3, 1);
  d.field(d.body(), 4805, "&Out Tol:", 4, 1);
  d.add_buttons();
  fill_list_from_list(&d, 4801, count, materials, 0);
  // The values the sectioning command keeps (the distance it keeps, not the
  // last length keyed elsewhere), each shown so that OK keeps it; the
  // tolerances as the command offers them, never the two zeros it refuses.
  write_real_field_exactly(&d, 4802, CMDSTA.hatch_angle);
  write_length_field_exactly(&d, 4803, CMDSTA.hatch_distance);
  const auto tolerances = offered_hatch_tolerances(CMDSTA.hatch_intol, CMDSTA.hatch_outol, CMDSTA.units_scale);
  write_length_field_exactly(&d, 4804, tolerances[0]);
  write_length_field_exactly(&d, 4805, tolerances[1]);
  d.accept_fields = [&d, list]() -> std::int32_t {
    CMDSTA.hatch_material = std::max(list->currentRow(), 0);
    head_word(3) = 0;
    head_word(4) = 0;
    float a = 0.0f, distance = 0.0f;
    if (!d.take_real(4802, a)) return 0;
    real_word(1) = crosshatch_angle(a);
    if (!d.take_real(4803, distance)) return 0;
    real_word(2) = crosshatch_distance(distance, CMDSTA.units_scale);
    const auto not_negative = [](float v) { return v >= 0; };
    if (!d.take_real(4804, real_word(3), not_negative) || !d.take_real(4805, real_word(4), not_negative)) return 0;
    real_word(5) = 10000.0f;
    real_word(6) = -10000.0f;
    real_word(7) = -10000.0f;
    return 1;
  };
  const std::int32_t code = run(d, saved);
  if (code == 0) CMDSTA.hatch_material = material_before;
  return code;
}

// ---- Detail magnification

std::int32_t run_detail_magnification_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Detail Magnification", owner);
  d.body()->addWidget(d.check(4901, "Detail of &Existing Circle?"), 0, 0, 1, 2);
  auto* area = new QButtonGroup(&d);
  d.group("Magnified Area", area,
          {{4902, "E&xisting Circle"}, {4903, "Center and &Edge"}, {4904, "Center and &Magnification"}}, 1, 0);
  d.field(d.body(), 4905, "Ma&gnification:", 2, 0);
  d.body()->addWidget(d.check(4906, "&Border?"), 3, 0, 1, 2);
  d.add_buttons();
  check_radio(&d, 4903);
  set_checked(&d, 4906, true);
  write_real_field(&d, 4905, 1.0f);
  const auto couple = [&d] {
    const std::int32_t choice = get_radio_choice(&d, 4902, 4904);
    enable_control_range(&d, 4906, 4906, choice != 1);
    enable_control_range(&d, 4905, 4905, choice == 3);
  };
  QObject::connect(area, &QButtonGroup::buttonToggled, &d, couple);
  couple();
  d.accept_fields = [&d]() -> std::int32_t {
    if (!d.take_real(4905, real_word(9))) return 0;
    return detail_magnification_code(is_checked(&d, 4901), get_radio_choice(&d, 4902, 4904), is_checked(&d, 4906));
  };
  return run(d, saved);
}
