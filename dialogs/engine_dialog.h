// The frame of the engine's dialogs: controls named by their ids, OK and
// Cancel, fields read and refused the engine's way, and the work words a
// dialog may write kept so that Cancel gives them back.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "shell/app/dialog_controls.h"
#include "shell/app/dialog_window.h"

namespace engine_dialog {

inline constexpr std::int32_t ID_OK = 1;
inline constexpr std::int32_t ID_CANCEL = 2;

inline float& real_word(std::int32_t k) { return CONREAL.real_params[k - 1]; }  // numbered from 1
inline std::int32_t& head_word(std::int32_t k) { return CONWRK.head[k - 1]; }  // numbered from 1

// The words a dialog may write, kept so that Cancel gives them back.
struct SavedWords {
  ConrealBlock reals = CONREAL;
  std::array<std::int32_t, 10> head{};
  std::vector<std::int32_t> ints;
  SavedWords() {
    std::copy(std::begin(CONWRK.head), std::end(CONWRK.head), head.begin());
    ints.assign(std::begin(CONWRK.int_params), std::end(CONWRK.int_params));
  }
  void restore() const {
    CONREAL = reals;
    std::copy(head.begin(), head.end(), std::begin(CONWRK.head));
    std::copy(ints.begin(), ints.end(), std::begin(CONWRK.int_params));
  }
};

// A dialog of the engine: controls named by their ids, an OK and a Cancel
// (or "Done") button, and `accept_fields`, which checks the fields on OK and
// gives the result code (0: a field was refused, the dialog stays open).
class EngineDialog : public VekDialog {
 public:
  EngineDialog(const QString& caption, QWidget* owner) : VekDialog(owner) {
    setWindowTitle(caption);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    body_ = new QGridLayout;
    outer->addLayout(body_);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    outer->addLayout(buttons_);
  }

  std::function<std::int32_t()> accept_fields;

  QGridLayout* body() { return body_; }

  // The OK and Cancel buttons (Cancel may be named otherwise).
  void add_buttons(const QString& cancel_text = "Cancel") {
    auto* ok = new QPushButton("OK", this);
    set_control_id(ok, ID_OK);
    ok->setDefault(true);
    auto* cancel = new QPushButton(cancel_text, this);
    set_control_id(cancel, ID_CANCEL);
    buttons_->addWidget(ok);
    buttons_->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [this] {
      const std::int32_t code = accept_fields ? accept_fields() : 1;
      if (code != 0) done(code);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
  }
  void add_button(QPushButton* b) { buttons_->insertWidget(0, b); }
  // A dialog's one OK button (control id `id`), the default, in the button
  // row; what it does is the caller's.
  QPushButton* add_lone_ok(std::int32_t id = ID_OK) {
    auto* ok = new QPushButton("OK", this);
    set_control_id(ok, id);
    ok->setDefault(true);
    add_button(ok);
    return ok;
  }
  // A push button at row, column of `grid` that runs `clicked`, when given.
  QPushButton* button(QGridLayout* grid, std::int32_t id, const QString& text, int row, int column,
                      const std::function<void()>& clicked = {}) {
    auto* b = new QPushButton(text, this);
    set_control_id(b, id);
    grid->addWidget(b, row, column);
    if (clicked) connect(b, &QPushButton::clicked, this, clicked);
    return b;
  }

  // A labelled edit field at row, column of `grid`.
  QLineEdit* field(QGridLayout* grid, std::int32_t id, const QString& label, int row, int column = 0,
                   std::int32_t label_id = 0) {
    return labelled<QLineEdit>(grid, id, label, row, column, label_id);
  }
  // A labelled drop-down list at row, column of `grid`.
  QComboBox* list_field(QGridLayout* grid, std::int32_t id, const QString& label, int row, int column = 0) {
    return labelled<QComboBox>(grid, id, label, row, column, 0);
  }
  QRadioButton* radio(QButtonGroup* group, std::int32_t id, const QString& text) {
    auto* b = new QRadioButton(text, this);
    set_control_id(b, id);
    group->addButton(b);
    return b;
  }
  QCheckBox* check(std::int32_t id, const QString& text) {
    auto* b = new QCheckBox(text, this);
    set_control_id(b, id);
    return b;
  }
  // A titled group of radio buttons, one under the other; returns its
  // layout so that fields may go beside them.
  QGridLayout* group(const QString& title, QButtonGroup* buttons, std::initializer_list<std::pair<int, QString>> items,
                     int row, int column, int row_span = 1, int column_span = 1) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    int r = 0;
    for (const auto& [id, text] : items) grid->addWidget(radio(buttons, id, text), r++, 0);
    body_->addWidget(box, row, column, row_span, column_span);
    return grid;
  }

  // A real field read into `word` when it is a number (and passes `fits`);
  // otherwise the field is refused and false comes back.
  bool take_real(std::int32_t id, float& word, const std::function<bool(float)>& fits = {}) {
    return take_value(id, word, fits, read_real_field);
  }
  // The three real fields `first` to `first` + 2 (a point's X, Y and Z)
  // read into `point`; false after the first refusal.
  bool take_point(std::int32_t first, std::span<float, 3> point) {
    for (std::size_t k = 0; k < 3; ++k)
      if (!take_real(first + static_cast<std::int32_t>(k), point[k])) return false;
    return true;
  }
  // As take_real, for a whole number.
  bool take_int(std::int32_t id, std::int32_t& word, const std::function<bool(std::int32_t)>& fits = {}) {
    return take_value(id, word, fits, read_int_field);
  }

 private:
  // A control of `id` at row, column + 1 of `grid`, its label (with
  // `label_id` unless 0) before it.
  template <class Control>
  Control* labelled(QGridLayout* grid, std::int32_t id, const QString& label, int row, int column,
                    std::int32_t label_id) {
    auto* l = new QLabel(label, this);
    if (label_id != 0) set_control_id(l, label_id);
    auto* control = new Control(this);
    set_control_id(control, id);
    l->setBuddy(control);
    grid->addWidget(l, row, column);
    grid->addWidget(control, row, column + 1);
    return control;
  }
  // The field read by `read` into `word` when it is a number that passes
  // `fits`; otherwise refused.
  template <class T, class Read>
  bool take_value(std::int32_t id, T& word, const std::function<bool(T)>& fits, Read read) {
    std::int32_t ok = 0;
    const T v = read(this, id, ok);
    if (ok == 0 || (fits && !fits(v))) {
      reject_field(this, id);
      return false;
    }
    word = v;
    return true;
  }

  QGridLayout* body_;
  QHBoxLayout* buttons_;
};

// Runs the dialog modally; Cancel gives the saved words back.
inline std::int32_t run(EngineDialog& dialog, const SavedWords& saved) {
  const int code = dialog.exec();
  if (code == 0) saved.restore();
  return code;
}

// Runs the dialog modally for its code; a negative code (no dialog could be
// shown) reads as Cancel.
inline std::int32_t run_for_code(EngineDialog& dialog) {
  const int code = dialog.exec();
  return code < 0 ? 0 : code;
}

// Controls `first_field` to `last_field` open only while button `button_id`
// is on: a location group's key-in choice, a check box over its fields.
inline void couple_to_button(EngineDialog& d, std::int32_t button_id, std::int32_t first_field,
                             std::int32_t last_field) {
  auto* button = qobject_cast<QAbstractButton*>(dialog_control(&d, button_id));
  QObject::connect(button, &QAbstractButton::toggled, &d,
                   [&d, first_field, last_field](bool on) { enable_control_range(&d, first_field, last_field, on); });
  enable_control_range(&d, first_field, last_field, button->isChecked());
}

// The ids of a four-choice origin group and of its keyed X and Y.
struct OriginIds {
  std::int32_t first, x, y;  // first: Crosshair Position; Key In Coordinates is first + 1
};
// The origin group `title` at `row`, `column` of the body over the spans:
// Crosshair Position, Key In Coordinates, Choose Point and Offset (their
// keys marked unless `keys` is false), X and Y under them; the crosshair
// checked, X and Y 0 and open only for Key In Coordinates.
inline void add_origin_group(EngineDialog& d, const QString& title, const OriginIds& ids, int row, int column,
                             int row_span, int column_span, bool keys = true) {
  auto* origins = new QButtonGroup(&d);
  QGridLayout* g = d.group(title, origins,
                           {{ids.first, keys ? "&Crosshair Position" : "Crosshair Position"},
                            {ids.first + 1, keys ? "&Key In Coordinates" : "Key In Coordinates"},
                            {ids.first + 2, keys ? "Choose &Point" : "Choose Point"},
                            {ids.first + 3, keys ? "&Offset" : "Offset"}},
                           row, column, row_span, column_span);
  d.field(g, ids.x, keys ? "&X:" : "X:", 4, 0);
  d.field(g, ids.y, keys ? "&Y:" : "Y:", 5, 0);
  check_radio(&d, ids.first);
  write_real_field(&d, ids.x, 0);
  write_real_field(&d, ids.y, 0);
  couple_to_button(d, ids.first + 1, ids.x, ids.y);
}
// The origin chosen (1-4) into `choice` and, for Key In Coordinates, the
// keyed X and Y; false when one of them is refused.
inline bool take_origin(EngineDialog& d, const OriginIds& ids, std::int32_t& choice, float& x, float& y) {
  choice = get_radio_choice(&d, ids.first, ids.first + 3);
  return choice != 2 || (d.take_real(ids.x, x) && d.take_real(ids.y, y));
}

// Hides a field and the label that names it.
inline void hide_field(EngineDialog& d, std::int32_t id) {
  show_control_range(&d, id, id, false);
  for (QLabel* l : d.findChildren<QLabel*>())
    if (l->buddy() == dialog_control(&d, id)) l->hide();
}

}  // namespace engine_dialog
