// The engine's questions as dialogs while it runs in dialog mode: the
// "Menu Title" list box, the generated input and show forms, the number-list
// entry, the yes/no question and the two warning boxes.
//
// Sections: helpers; list box; forms; number list; yes/no; warning boxes.
#include "engine/window/prompt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/exec/number_text.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor.h"
#include "engine/window/main_window.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"
#include "shell/app/dialog_controls.h"
#include "shell/app/dialog_window.h"
#include "shell/device/graphics_device.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/main_frame.h"

namespace {

// ---- Helpers ----

// Text limits of the dialogs' buffers; longer texts are cut.
constexpr std::size_t MENU_TEXT_CHARS = 39;
constexpr std::size_t TITLE_CHARS = 35;
constexpr std::size_t QUESTION_CHARS = 35;
constexpr std::size_t NUMBER_LIST_CAPTION_CHARS = 99;
constexpr int NUMBER_LIST_EDIT_CHARS = 100;
constexpr int FORM_EDIT_READ_CHARS = 36;
constexpr int FIXED_LIST_HEIGHT = 220;
constexpr int FIXED_DIALOG_HEIGHT = 300;
constexpr int CURSOR_BUSY = 1;
constexpr const char* WARNING_CAPTION = "CAD Vek";
constexpr const char* NO_VALUE_YET = "no value yet";

std::string_view cut(std::string_view text, std::size_t most) { return text.substr(0, std::min(text.size(), most)); }

std::string_view without_trailing_blanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The owner of the engine's dialogs: the frame, else the engine's window.
QWidget* dialog_owner() {
  if (the_frame) return the_frame;
  GraphicsDevice* device = graphics_device();
  return device ? device->window : nullptr;
}

// Two buttons side by side, the last row of a dialog's `layout`.
void add_button_row(QVBoxLayout* layout, QPushButton* first, QPushButton* second) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(first);
  buttons->addWidget(second);
  layout->addLayout(buttons);
}

// The options of a '*'-ended option list, each up to its '*'.
std::vector<std::string_view> option_texts(std::int32_t count, std::string_view options) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  for (std::int32_t k = 0; k < count && at < options.size(); ++k) {
    const std::size_t star = options.find('*', at);
    const std::size_t end = star == std::string_view::npos ? options.size() : star;
    out.push_back(options.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// ---- List box ("Menu Title", 3400) ----

// The first button is Done while no item is chosen and Select once one is:
// with nothing chosen it ends the question, as the done key does. The done
// key ']' and the right button answer Done wherever they are used on the
// box, the back key '[' answers Cancel. Return in the list chooses the row
// the keyboard stands on, which the list shows highlighted from the start.
class CMenuListDlg : public VekDialog {
 public:
  CMenuListDlg(QWidget* owner, std::string_view caption, const std::vector<std::string_view>& options, bool fixed)
      : VekDialog(owner) {
    setWindowTitle(latin1(cut(caption, MENU_TEXT_CHARS)));
    list = with_id(new QListWidget(this), 3401);
    for (std::string_view option : options) list->addItem(latin1(cut(option, MENU_TEXT_CHARS)));
    done_button = with_id(new QPushButton("Done", this), 1);
    auto* cancel = with_id(new QPushButton("Cancel", this), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    add_button_row(layout, done_button, cancel);
    if (fixed) {
      list->setFixedHeight(FIXED_LIST_HEIGHT);
      setFixedHeight(FIXED_DIALOG_HEIGHT);
    } else {
      const int item_height = std::max(list->sizeHintForRow(0), 1);
      list->setFixedHeight(item_height * (static_cast<int>(options.size()) + 1) + 2 * list->frameWidth());
    }
    // The row the keyboard stands on is not chosen until it is selected:
    // the button says what it does.
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this] { done_button->setText(chosen_row() < 0 ? "Done" : "Select"); });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { finish(list->row(item) + 1); });
    connect(done_button, &QPushButton::clicked, this, [this] { finish(chosen_row() + 1); });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(-1); });
    for (QWidget* w : std::initializer_list<QWidget*>{list, list->viewport(), done_button, cancel})
      w->installEventFilter(this);
  }
  std::int32_t answer = -1;  // closing the box is Cancel

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (answers(event)) return true;
    if (watched == list && chooses_current_row(event)) {
      finish(list->currentRow() + 1);
      return true;
    }
    return VekDialog::eventFilter(watched, event);
  }
  bool event(QEvent* event) override { return answers(event) || VekDialog::event(event); }

 private:
  QListWidget* list;
  QPushButton* done_button;

  // The selected row, -1 when none is.
  int chosen_row() const {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->row(chosen.front());
  }
  // Return or Enter on a row of the list.
  bool chooses_current_row(QEvent* event) const {
    if (event->type() != QEvent::KeyPress || list->currentRow() < 0) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  }
  // The done and back keys and the right button; true when they answered.
  bool answers(QEvent* event) {
    std::int32_t value = 1;
    if (event->type() == QEvent::KeyPress) {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      if (text == "]") value = 0;
      if (text == "[") value = -1;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
      value = 0;
    if (value > 0) return false;
    finish(value);
    return true;
  }
  void finish(std::int32_t value) {
    answer = value;
    accept();
  }
};

std::int32_t run_list_menu(std::string_view caption, std::int32_t count, std::string_view options, bool fixed) {
  if (!window_system_running()) return -1;
  CMenuListDlg dialog(dialog_owner(), caption, option_texts(count, options), fixed);
  dialog.exec();
  set_cursor_shape(CURSOR_BUSY);
  return dialog.answer;
}

// ---- Generated forms ("n Input Box" 300 + n, "n Show Box" 400 + n) ----

// One field of a form: its label with " =", the kind word and the value's
// 32 bits (an integer, or a single-precision real).
struct InputFieldRecord {
  std::string name;  // the label without its trailing blanks
  std::string label;
  std::int32_t kind = 0;
  std::uint32_t value = 0;
  bool integer() const { return (kind & FK_INTEGER) != 0; }
};

std::string field_text(const InputFieldRecord& field) {
  if (field.integer()) return std::to_string(std::bit_cast<std::int32_t>(field.value));
  const float real = std::bit_cast<float>(field.value);
  if ((field.kind & FK_DISPLAY_UNITS) != 0) return engine_length_text(real, CMDSTA.display_precision);
  return engine_real_text(real, CMDSTA.display_precision);
}

// The input form shown last was left by its Done button.
bool done_button_pressed = false;

class CFormDlg : public VekDialog {
 public:
  CFormDlg(QWidget* owner, std::vector<InputFieldRecord>& fields, bool input, std::int32_t focus_field = 1,
           std::uint32_t may_stay_empty = 0)
      : VekDialog(owner), fields_(fields), may_stay_empty_(may_stay_empty) {
    const int n = static_cast<int>(fields.size());
    setWindowTitle(latin1(cut(last_prompt().view(), TITLE_CHARS)));
    setProperty("template", (input ? 300 : 400) + n);
    CMDSTA.reply = -2;
    auto* grid = new QGridLayout;
    for (int k = 1; k <= n; ++k) {
      InputFieldRecord& f = fields_[static_cast<std::size_t>(k - 1)];
      auto* label = with_id(new QLabel(latin1(f.label), this), 550 + k);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->addWidget(label, k - 1, 0);
      const QString shown = (f.kind & FK_HAS_VALUE) != 0 ? latin1(field_text(f)) : QString();
      if (input) {
        auto* edit = with_id(new QLineEdit(shown, this), 500 + k);
        shown_.push_back(shown);
        edit->setEnabled((f.kind & FK_READ_ONLY) == 0);
        // A field offered without a value says so while it is empty.
        if ((f.kind & FK_HAS_VALUE) == 0) edit->setPlaceholderText(NO_VALUE_YET);
        edit->installEventFilter(this);
        edits_.push_back(edit);
        grid->addWidget(edit, k - 1, 1);
      } else {
        auto* text = with_id(new QLabel(shown, this), 500 + k);
        text->setEnabled((f.kind & FK_READ_ONLY) == 0);
        grid->addWidget(text, k - 1, 1);
      }
    }
    auto* ok = with_id(new QPushButton("OK", this), 1);
    auto* done = with_id(new QPushButton("Done", this), 2);
    // Enter anywhere in the form is OK, as in every dialog of the program.
    ok->setDefault(true);
    done->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    add_button_row(layout, ok, done);
    connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    connect(done, &QPushButton::clicked, this, [this] {
      if (!finished_) done_button_pressed = true;
      reject();
    });
    // A form shown again after a field ended it goes on where the user was.
    if (input && focus_field > n)
      ok->setFocus();
    else if (input && focus_field > 1)
      edits_[static_cast<std::size_t>(focus_field - 1)]->setFocus();
  }

  // Done, Escape and the close box leave the form as the back key does,
  // and the field that loses the focus as the box closes is no answer.
  void reject() override {
    if (!finished_) {
      finished_ = true;
      CMDSTA.key_status = 0;
    }
    VekDialog::reject();
  }

  // A field read when its edit loses the focus; the OK button reads the one
  // that has the focus first, so that a value typed last is never lost.
  void read_field(QLineEdit* edit) {
    const auto at = std::find(edits_.begin(), edits_.end(), edit);
    if (at == edits_.end() || finished_) return;
    const int k = static_cast<int>(at - edits_.begin()) + 1;
    InputFieldRecord& f = fields_[static_cast<std::size_t>(k - 1)];
    std::string text = edit->text().left(FORM_EDIT_READ_CHARS).toLatin1().toStdString();
    if (text.empty()) return;
    // A field left as it was shown keeps its value: the value is shown at
    // the display precision, and its rounded text read back would change it.
    const bool as_shown = edit->text() == shown_[static_cast<std::size_t>(k - 1)] && (f.kind & FK_HAS_VALUE) != 0;
    bool changed = false;
    if (!as_shown) {
      std::int32_t length = static_cast<std::int32_t>(text.size());
      float real = f.integer() ? 0.0f : std::bit_cast<float>(f.value);
      std::int32_t integer = 0;
      chnum(std::span<char>(text.data(), text.size()), length, real, integer);
      if (length == -99) {
        valid_ = false;
        invalid_ = edit;
        invalid_reason_ = field_refusal_reason(text, false);
        return;
      }
      const std::uint32_t value =
          f.integer() ? std::bit_cast<std::uint32_t>(integer) : std::bit_cast<std::uint32_t>(real);
      const bool differs =
          f.integer() ? integer != std::bit_cast<std::int32_t>(f.value) : real != std::bit_cast<float>(f.value);
      changed = differs || (f.kind & FK_HAS_VALUE) == 0;
      if (changed) {
        f.value = value;
        CMDSTA.reply = -1;
        edit->setText(latin1(field_text(f)));
        shown_[static_cast<std::size_t>(k - 1)] = edit->text();
      }
    }
    // Only a new value ends the form: a field the focus merely passes
    // through, or OK on the form as shown, is no answer of that field.
    if (changed && (f.kind & FK_ENDS_FORM) != 0) {
      CMDSTA.key_status = -1;
      CMDSTA.reply = k;
      finished_ = true;
      accept();
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusOut) read_field(edit);
    if (edit && event->type() == QEvent::FocusIn && !valid_ && invalid_ && edit != invalid_) refocus_invalid();
    return VekDialog::eventFilter(watched, event);
  }

 private:
  std::vector<InputFieldRecord>& fields_;
  std::vector<QLineEdit*> edits_;
  std::vector<QString> shown_;  // each edit's text as the form last showed it
  std::uint32_t may_stay_empty_;  // bit k-1: field k may be left without a value
  bool valid_ = true;
  bool finished_ = false;
  QLineEdit* invalid_ = nullptr;
  std::string invalid_reason_;

  // Back to the field that holds no number, saying why. The focus moves
  // once the focus change under way is over, so that the key that moved it
  // is not lost in the middle of it.
  void refocus_invalid() {
    valid_ = true;
    QPointer<QLineEdit> bad = invalid_;
    invalid_ = nullptr;
    const std::string why = invalid_reason_;
    QTimer::singleShot(0, this, [bad, why] {
      if (!bad) return;
      bad->setFocus();
      bad->selectAll();
      show_field_refusal(bad, why);
    });
  }
  // The first field OK cannot take as it is: one offered without a value
  // and left empty, which would be read as 0. Read-only fields, fields the
  // caller lets stay empty and fields of a form that any one of several
  // ends are passed over.
  QLineEdit* empty_field() const {
    std::int32_t ending = 0;
    for (const InputFieldRecord& f : fields_)
      if ((f.kind & FK_ENDS_FORM) != 0) ++ending;
    for (std::size_t k = 0; k < edits_.size(); ++k) {
      const std::int32_t kind = fields_[k].kind;
      const bool may_stay = (kind & (FK_HAS_VALUE | FK_READ_ONLY)) != 0 || (k < 32 && (may_stay_empty_ >> k & 1u)) ||
                            ((kind & FK_ENDS_FORM) != 0 && ending > 1);
      if (!may_stay && edits_[k]->text().trimmed().isEmpty()) return edits_[k];
    }
    return nullptr;
  }
  void press_ok() {
    if (auto* focused = qobject_cast<QLineEdit*>(focusWidget())) read_field(focused);
    if (finished_) return;
    if (!valid_) {
      refocus_invalid();
      return;
    }
    if (QLineEdit* empty = empty_field()) {
      const auto at = std::find(edits_.begin(), edits_.end(), empty);
      empty->setFocus(Qt::OtherFocusReason);
      show_field_refusal(empty, empty_field_reason(fields_[static_cast<std::size_t>(at - edits_.begin())].name));
      return;
    }
    CMDSTA.key_status = CMDSTA.reply == -2 ? 1 : -1;
    finished_ = true;
    accept();
  }
};

// The fields of a descriptor; false when there are more than twelve.
bool form_fields(const std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                 std::vector<InputFieldRecord>& fields, std::vector<std::int32_t>& field_slots) {
  const std::int32_t n = descriptor[0];
  if (n > FORM_DIALOG_FIELDS) return false;
  const std::size_t count = static_cast<std::size_t>(std::max(n, 0));
  std::vector<std::int32_t> kinds(count);
  for (std::size_t f = 0; f < count; ++f) kinds[f] = descriptor[1 + FORM_FIELD_WORDS * static_cast<int>(f)];
  field_slots.assign(count, 0);
  number_form_fields(kinds, field_slots);
  fields.assign(count, {});
  for (std::size_t f = 0; f < count; ++f) {
    InputFieldRecord& r = fields[f];
    r.name = std::string(without_trailing_blanks(form_field_label(descriptor, static_cast<std::int32_t>(f) + 1)));
    r.label = r.name + " =";
    r.kind = kinds[f];
    const std::size_t s = static_cast<std::size_t>(field_slots[f] - 1);
    if (r.integer())
      r.value = std::bit_cast<std::uint32_t>(ints_in ? ints_in[s] : 0);
    else
      r.value = std::bit_cast<std::uint32_t>(reals_in ? reals_in[s] : 0.0f);
  }
  return true;
}

std::int32_t run_form(const std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                      std::int32_t* ints_out, float* reals_out, bool input, std::int32_t focus_field = 1,
                      std::uint32_t may_stay_empty = 0) {
  std::vector<InputFieldRecord> fields;
  std::vector<std::int32_t> field_slots;
  if (!form_fields(descriptor, ints_in, reals_in, fields, field_slots)) return 1;
  if (!window_system_running()) return 1;  // the in-line editor asks instead
  done_button_pressed = false;
  CFormDlg dialog(dialog_owner(), fields, input, focus_field, may_stay_empty);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok && input) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const std::size_t s = static_cast<std::size_t>(field_slots[f] - 1);
      if (fields[f].integer()) {
        if (ints_out) ints_out[s] = std::bit_cast<std::int32_t>(fields[f].value);
      } else if (reals_out) {
        reals_out[s] = std::bit_cast<float>(fields[f].value);
      }
    }
  }
  set_cursor_shape(CURSOR_BUSY);
  return 0;
}

// ---- Number list ("Enter numbers and/or ", 6902) ----

class CNumberListDlg : public VekDialog {
 public:
  CNumberListDlg(QWidget* owner, std::string_view caption) : VekDialog(owner) {
    setWindowTitle(latin1(cut(caption, NUMBER_LIST_CAPTION_CHARS)));
    auto* text = new QLabel("Enter numbers or ranges of numbers separated by commas, e.g., 3,7 or 5,8-12,15", this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    edit = with_id(new QLineEdit(this), 6903);
    edit->setMaxLength(NUMBER_LIST_EDIT_CHARS);
    auto* ok = with_id(new QPushButton("OK", this), 1);
    auto* cancel = with_id(new QPushButton("Cancel", this), 2);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(edit);
    add_button_row(layout, ok, cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  }
  QLineEdit* edit;
};

// ---- Yes/no ("Prompt Title", 3402) ----

class CYesNoDlg : public VekDialog {
 public:
  CYesNoDlg(QWidget* owner, std::string_view question) : VekDialog(owner) {
    setWindowTitle(latin1(cut(last_prompt().view(), TITLE_CHARS)));
    const std::string_view q = cut(question, QUESTION_CHARS);
    auto* icon = with_id(new QLabel(this), 8258);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* text = with_id(new QLabel(latin1(q), this), 3403);
    auto* yes = with_id(new QPushButton("Yes", this), 1);
    auto* no = with_id(new QPushButton("No", this), 2);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(text, 1);
    layout->addLayout(top);
    add_button_row(layout, yes, no);
    // Wider by 6 pixels a character beyond 20, never narrower than 140.
    setMinimumWidth(std::max(140, 140 + 6 * static_cast<int>(q.size()) - 120));
    connect(yes, &QPushButton::clicked, this, [this] { answer(1); });
    connect(no, &QPushButton::clicked, this, [this] { answer(2); });
  }

 private:
  void answer(std::int32_t reply) {
    CMDSTA.reply = reply;
    accept();
  }
};

// ---- Warning boxes ----

void show_warning(const std::string& text) {
  if (!window_system_running()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      units::write_console_line(std::string_view(text).substr(start, end == std::string::npos ? end : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return;
  }
  // The dialog class gives the system cursor back while the box is open.
  QMessageBox box(QMessageBox::Warning, WARNING_CAPTION, latin1(text), QMessageBox::Ok, dialog_owner());
  const bool tracking = cursor_tracking == 1;
  if (tracking) set_cursor_tracking(0);
  box.exec();
  if (tracking) set_cursor_tracking(1);
  set_cursor_shape(CURSOR_BUSY);
}

}  // namespace

std::int32_t show_list_menu(std::string_view caption, std::int32_t count, std::string_view options) {
  return run_list_menu(caption, count, options, false);
}

std::int32_t show_list_menu_long(std::string_view caption, std::int32_t count, std::string_view options) {
  return run_list_menu(caption, count, options, true);
}

std::int32_t show_input_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                             std::int32_t* ints_out, float* reals_out, std::int32_t focus_field,
                             std::uint32_t may_stay_empty) {
  return run_form(descriptor, ints_in, reals_in, ints_out, reals_out, true, focus_field, may_stay_empty);
}

bool form_left_by_done_button() { return done_button_pressed; }

std::int32_t show_values_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in,
                              std::int32_t*, float*) {
  return run_form(descriptor, ints_in, reals_in, nullptr, nullptr, false);
}

std::int32_t ask_number_list(std::string_view caption, std::string& text) {
  if (!window_system_running()) return 0;
  CNumberListDlg dialog(dialog_owner(), caption);
  if (dialog.exec() != QDialog::Accepted) return 0;
  text = dialog.edit->text().left(NUMBER_LIST_EDIT_CHARS).toLatin1().toStdString();
  return 1;
}

void ask_yes_no(std::string_view question) {
  CMDSTA.reply = 2;  // closing the box answers No
  if (window_system_running()) {
    CYesNoDlg dialog(dialog_owner(), question);
    dialog.exec();
  }
  CMDSTA.key_status = -1;
  set_cursor_shape(CURSOR_BUSY);
}

void show_warning_lines(std::string_view text) {
  std::string shown(text.substr(0, std::min<std::size_t>(text.size(), 255)));
  std::replace(shown.begin(), shown.end(), '/', '\n');
  show_warning(shown);
}

void show_warning_records(std::string_view text) {
  show_warning(std::string(text.substr(0, std::min<std::size_t>(text.size(), 511))));
}
