// "Edit Text": a drafting entity's whole text in one multi-line field.
#include <QPlainTextEdit>

#include "dialogs/annotation_dialog_rules.h"
#include "dialogs/engine_dialog.h"
#include "engine/window/text_edit_dialog.h"

using namespace engine_dialog;

namespace {

constexpr std::int32_t TEXT_FIELD = 1101;
// The field holds 2,000 bytes with its NUL.
constexpr std::size_t TEXT_MOST = 1999;

}  // namespace

std::int32_t run_edit_text_dialog(std::string& text) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return -1;
  EngineDialog d("Edit Text", owner);
  auto* field = new QPlainTextEdit(&d);
  set_control_id(field, TEXT_FIELD);
  field->setTabChangesFocus(true);
  d.body()->addWidget(field, 0, 0);
  d.add_buttons();
  std::string shown(text.size() * 2 + 1, '\0');
  del_to_crlf(text.data(), shown.data(), static_cast<std::int32_t>(text.size()));
  set_field_text(&d, TEXT_FIELD, shown.c_str());
  std::string edited;
  d.accept_fields = [&d, &edited]() -> std::int32_t {
    edited = dialog_text_to_drafting(field_text(&d, TEXT_FIELD), TEXT_MOST);
    return 1;
  };
  if (d.exec() == 0) return -1;
  text = edited;
  return static_cast<std::int32_t>(text.size());
}
