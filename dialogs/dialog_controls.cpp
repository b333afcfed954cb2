// The shared control routines of the engine's dialogs.
#include "dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <span>

#include "engine/exec/number_text.h"
#include "engine/store/saved_state.h"
#include "shell/device/graphics_device.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/main_frame.h"

namespace {

// Finds a dialog's controls by numeric id and moves numbers, text, checks, enabling and visibility
// in and out of them. The lookups go through dialog_control, which searches the dialog's children
// for an object name equal to the id, so a control needs its id set before it can be reached.
// Number reads go from control_text through field_text into chnum, and writes go through
// set_control_text. A missing control is passed over quietly: it reads as empty, unchecked or no
// number, and writing to it does nothing.
constexpr int MOST_FIELD_CHARS = 127;

// The control's text as the engine reads it: Latin-1, at most 127
// characters, in a buffer with room for what chnum writes back.
struct FieldText {
  std::array<char, MOST_FIELD_CHARS + 1> text{};
  std::int32_t n = 0;
};

// The cut to 127 comes before the conversion, so the bytes always fit the 128-character buffer.
// The unused rest is blank and `n` alone carries the length.
FieldText field_text(QWidget* dialog, std::int32_t id) {
  FieldText f;
  const QByteArray bytes = control_text(dialog, id).left(MOST_FIELD_CHARS).toLatin1();
  f.text.fill(' ');
  std::copy(bytes.begin(), bytes.end(), f.text.begin());
  f.n = static_cast<std::int32_t>(bytes.size());
  return f;
}

// Reads the field as a number: false for a text that is no number.
bool read_number(QWidget* dialog, std::int32_t id, float& real, std::int32_t& integer) {
  FieldText f = field_text(dialog, id);
  // An empty field is no number, whatever the previous value.
  if (control_text(dialog, id).trimmed().isEmpty()) return false;
  real = 0;
  integer = 0;
  // chnum takes the length by reference and reports through it: a length of -99 afterwards means
  // the text was no number. Both results are set to 0 beforehand, so neither carries an old value
  // over.
  chnum(std::span<char>(f.text.data(), f.text.size()), f.n, real, integer);
  return f.n != -99;
}

}  // namespace

QWidget* dialog_control(QWidget* dialog, std::int32_t id) {
  if (!dialog) return nullptr;
  return dialog->findChild<QWidget*>(QString::number(id));
}

void set_control_id(QWidget* control, std::int32_t id) { control->setObjectName(QString::number(id)); }

// An id without a button still takes up a position. With first 1540 and last 1542, a checked 1541
// gives 1541 - 1540 + 1 = 2.
std::int32_t get_radio_choice(QWidget* dialog, std::int32_t first, std::int32_t last) {
  for (std::int32_t id = first; id <= last; ++id)
    if (auto* b = qobject_cast<QAbstractButton*>(dialog_control(dialog, id)); b && b->isChecked())
      return id - first + 1;
  return 0;
}

void check_control(QWidget* dialog, std::int32_t id, bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(dialog_control(dialog, id))) b->setChecked(checked);
}

bool control_checked(QWidget* dialog, std::int32_t id) {
  auto* b = qobject_cast<QAbstractButton*>(dialog_control(dialog, id));
  return b && b->isChecked();
}

float read_real_field(QWidget* dialog, std::int32_t id, std::int32_t& ok) {
  float real = 0;
  std::int32_t integer = 0;
  ok = read_number(dialog, id, real, integer) ? 1 : 0;
  return ok == 1 ? real : 0.0f;
}

// The field holds only the shown decimals, so reading it back can give a slightly different value
// from the one written.
std::int32_t write_real_field(QWidget* dialog, std::int32_t id, float value) {
  set_control_text(dialog, id, QString::fromStdString(engine_real_text(value, CMDSTA.display_precision)));
  return 1;
}

std::int32_t write_length_field(QWidget* dialog, std::int32_t id, float value) {
  set_control_text(dialog, id, QString::fromStdString(engine_length_text(value, CMDSTA.display_precision)));
  return 1;
}

std::int32_t read_int_field(QWidget* dialog, std::int32_t id, std::int32_t& ok) {
  float real = 0;
  std::int32_t integer = 0;
  ok = read_number(dialog, id, real, integer) ? 1 : 0;
  return ok == 1 ? integer : 0;
}

std::int32_t write_int_field(QWidget* dialog, std::int32_t id, std::int32_t value) {
  set_control_text(dialog, id, QString::number(value));
  return 1;
}

// Other control types, a combo box for example, give an empty text, which the number readers then
// refuse.
QString control_text(QWidget* dialog, std::int32_t id) {
  QWidget* c = dialog_control(dialog, id);
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
  return {};
}

void set_control_text(QWidget* dialog, std::int32_t id, const QString& text) {
  QWidget* c = dialog_control(dialog, id);
  if (auto* e = qobject_cast<QLineEdit*>(c))
    e->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(c))
    l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(c))
    b->setText(text);
}

// Selecting the text lets the next keystroke replace the refused entry. The beep sounds even when
// no control has the id.
std::int32_t reject_field(QWidget* dialog, std::int32_t id) {
  if (QWidget* c = dialog_control(dialog, id)) {
    c->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(c)) e->selectAll();
  }
  QApplication::beep();
  return 1;
}

void enable_control_range(QWidget* dialog, std::int32_t first, std::int32_t last, std::int32_t flag) {
  for (std::int32_t id = first; id <= last; ++id)
    if (QWidget* c = dialog_control(dialog, id)) c->setEnabled(flag != 0);
}

// The label is found through its buddy link, so a label without one keeps its visibility.
void show_control_range(QWidget* dialog, std::int32_t first, std::int32_t last, std::int32_t show) {
  for (std::int32_t id = first; id <= last; ++id) {
    QWidget* c = dialog_control(dialog, id);
    if (!c) continue;
    c->setVisible(show != 0);
    for (QLabel* l : dialog->findChildren<QLabel*>())
      if (l->buddy() == c) l->setVisible(show != 0);
  }
}

// The cast also fails for a QCoreApplication without widgets. Qt needs a QApplication before any
// widget is made, so dialog code asks this first.
bool engine_dialogs_available() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QWidget* engine_dialog_owner() {
  if (!engine_dialogs_available()) return nullptr;
  if (the_frame) return the_frame;
  GraphicsDevice* device = graphics_device();
  return device ? device->window : nullptr;
}
