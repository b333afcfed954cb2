// The control routines of the engine's dialogs.
//
// Sections: finding controls; radio buttons and check boxes; numbers; lists
// and combos; refusing and enabling; building dialogs; multi-line text; the
// weight combo; the owner-drawn items; new entities.
#include "shell/app/dialog_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/exec/number_text.h"
#include "engine/exec/text_utils.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/window_services.h"
#include "shell/device/graphics_device.h"
#include "shell/frame/attribute_bar.h"
#include "shell/frame/frame_popups.h"
#include "shell/frame/main_frame.h"

// ---- Finding controls ----

QWidget* dialog_control(QWidget* dialog, int id) {
  if (!dialog) return nullptr;
  // A control's id is its object name in decimal, so id 101 is looked up as "101". findChild
  // searches nested children too, which finds controls inside group boxes. The result is null when
  // there is none, and the qobject_cast in the callers turns that into a silent no-op.
  return dialog->findChild<QWidget*>(QString::number(id));
}

// The spelling must be the one dialog_control searches for. The control must not be null.
void set_control_id(QWidget* control, int id) { control->setObjectName(QString::number(id)); }

// The cast fails both before an application object exists and when it is one without widgets, so
// this guards code that would create a widget.
bool engine_dialogs_available() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QWidget* engine_dialog_owner() {
  if (!engine_dialogs_available()) return nullptr;
  // The main frame comes first, then the window of the graphics device. Null means that the dialog
  // has no owner.
  if (the_frame) return the_frame;
  GraphicsDevice* device = graphics_device();
  return device ? device->window : nullptr;
}

QWidget* visible_main_window() {
  // A visible main window is preferred to the active window, which may be a dialog, or null when
  // the application has no focus.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
  return QApplication::activeWindow();
}

// ---- Radio buttons and check boxes ----

std::int32_t get_radio_choice(QWidget* dialog, int first, int last) {
  // The choice counts from 1 within the range: for ids 101 to 104 with 103 checked the result is
  // 3. An id without a button is passed over but still takes up its number, and 0 means nothing is
  // checked.
  for (int id = first; id <= last; ++id)
    if (auto* b = qobject_cast<QAbstractButton*>(dialog_control(dialog, id)); b && b->isChecked())
      return id - first + 1;
  return 0;
}

// Clears no other button itself: that is left to Qt, which keeps radio buttons of one parent
// exclusive by default.
void check_radio(QWidget* dialog, int id) { set_checked(dialog, id, true); }

bool is_checked(QWidget* dialog, int id) {
  auto* b = qobject_cast<QAbstractButton*>(dialog_control(dialog, id));
  return b && b->isChecked();
}

void set_checked(QWidget* dialog, int id, bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(dialog_control(dialog, id))) b->setChecked(checked);
}

// ---- Numbers ----

std::string field_text(QWidget* dialog, int id) {
  // The kind of control decides where its text comes from. A missing control, or one of another
  // kind, gives an empty text, which callers can't tell from an empty field.
  QWidget* w = dialog_control(dialog, id);
  QString text;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    text = e->text();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    text = p->toPlainText();
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    text = l->text();
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    text = c->currentText();
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = b->text();
  }
  // Latin-1 gives one byte per character, so the byte limits used below are also character limits.
  return text.toLatin1().toStdString();
}

void set_field_text(QWidget* dialog, int id, std::string_view text) {
  QWidget* w = dialog_control(dialog, id);
  const QString q = latin1(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(q);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->setPlainText(q);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(q);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // Has an effect only on an editable combo; one without a line edit keeps its current text.
    c->setEditText(q);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(q);
  }
}

namespace {

constexpr std::size_t NUMBER_TEXT_MOST = 127;
// The value chnum leaves in its count argument for a text that is not a number. A text length is
// never negative, so the two can't be confused.
constexpr std::int32_t NO_NUMBER = -99;
constexpr std::size_t LIST_ITEM_MOST = 63;

// chnum over a field's text: ok and the real and integer values.
bool field_number(QWidget* dialog, int id, float& real, std::int32_t& integer) {
  std::string text = field_text(dialog, id);
  // Longer text is cut to 127 characters so that the copy below stays inside the buffer.
  if (text.size() > NUMBER_TEXT_MOST) text.resize(NUMBER_TEXT_MOST);
  std::array<char, NUMBER_TEXT_MOST + 1> buffer;
  buffer.fill(' ');
  std::copy(text.begin(), text.end(), buffer.begin());
  // Goes into chnum as the length of the text and comes back as the sign of failure, which is why
  // it isn't const.
  auto n = static_cast<std::int32_t>(text.size());
  real = 0.0f;
  integer = 0;
  chnum(std::span<char>(buffer.data(), text.size()), n, real, integer);
  return n != NO_NUMBER;
}

}  // namespace

float read_real_field(QWidget* dialog, int id, std::int32_t& ok) {
  float real = 0.0f;
  std::int32_t integer = 0;
  ok = field_number(dialog, id, real, integer) ? 1 : 0;
  // A field that can't be read gives 0, the same as a typed 0, so the caller must look at ok.
  return ok == 1 ? real : 0.0f;
}

std::int32_t read_int_field(QWidget* dialog, int id, std::int32_t& ok) {
  float real = 0.0f;
  std::int32_t integer = 0;
  ok = field_number(dialog, id, real, integer) ? 1 : 0;
  // The integer comes from the same chnum call as the real; as there, only ok tells a failure from
  // a typed 0.
  return ok == 1 ? integer : 0;
}

std::int32_t write_real_field(QWidget* dialog, int id, float value) {
  set_field_text(dialog, id, engine_real_text(value, CMDSTA.display_precision));
  return 1;
}

std::int32_t write_length_field(QWidget* dialog, int id, float value) {
  // Only display mode 0 shows a length as a plain real; the other modes use the engine's length
  // text.
  if (SYSMOD.data_display_mode == 0) return write_real_field(dialog, id, value);
  set_field_text(dialog, id, engine_length_text(value, CMDSTA.display_precision));
  return 1;
}

std::int32_t write_int_field(QWidget* dialog, int id, std::int32_t value) {
  set_field_text(dialog, id, std::to_string(value));
  return 1;
}

void write_real_field_exactly(QWidget* dialog, int id, float value) {
  // Starts with the usual display precision and raises it one step at a time until the text reads
  // back as the value, so a number that is already exact keeps its short form. The search ends at
  // precision 9, and the text written last then stays.
  write_real_field(dialog, id, value);
  for (std::int32_t d = std::max(CMDSTA.display_precision, 0) + 1; d <= 9; ++d) {
    std::int32_t ok = 0;
    // The number the text reads back as may differ from the value in its
    // last bit: that much is the same value.
    const float back = read_real_field(dialog, id, ok);
    // The tolerance grows with the value but not below that for 1: about 4.8e-7 for values up to
    // 1, and about 4.8e-5 for 100.
    if (ok == 1 &&
        std::fabs(back - value) <= 4 * std::numeric_limits<float>::epsilon() * std::max(1.0f, std::fabs(value)))
      return;
    set_field_text(dialog, id, engine_real_text(value, d));
  }
}

void write_length_field_exactly(QWidget* dialog, int id, float value) {
  // The search by reading back is done for plain reals only. In the other modes the length text is
  // written once, at the display precision.
  if (SYSMOD.data_display_mode == 0) {
    write_real_field_exactly(dialog, id, value);
  } else {
    write_length_field(dialog, id, value);
  }
}

// ---- Lists and combos ----

std::vector<std::string> counted_list_items(std::int32_t count, std::string_view items) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // Stops at the count or at the end of the text, whichever comes first: "A*B" with a count of 3
  // gives two items. The test is <= so that an empty item after a last '*' counts: "A*" with a
  // count of 2 gives "A" and an empty text.
  for (std::int32_t k = 0; k < count && at <= items.size(); ++k) {
    std::size_t end = items.find('*', at);
    if (end == std::string_view::npos) end = items.size();
    // An item holds at most 63 characters: a longer one is cut, not overrun.
    out.emplace_back(items.substr(at, std::min(end - at, LIST_ITEM_MOST)));
    // Steps over the '*'. After the last item this lands past the end of the text, which ends the
    // loop.
    at = end + 1;
  }
  return out;
}

void fill_combo_from_list(QWidget* dialog, int id, std::int32_t count, std::string_view items, std::int32_t selection) {
  auto* combo = qobject_cast<QComboBox*>(dialog_control(dialog, id));
  if (!combo) return;
  combo->clear();
  for (const std::string& item : counted_list_items(count, items)) combo->addItem(latin1(item));
  // The selection counts from 0. One outside the filled items becomes -1, Qt's index for no
  // selection, so a list shorter than expected can't select a wrong row.
  combo->setCurrentIndex(selection >= 0 && selection < combo->count() ? selection : -1);
}

void fill_list_from_list(QWidget* dialog, int id, std::int32_t count, std::string_view items, std::int32_t selection) {
  auto* list = qobject_cast<QListWidget*>(dialog_control(dialog, id));
  // The same call serves dialogs that use a combo for the list. A missing control also comes this
  // way and is ignored there.
  if (!list) return fill_combo_from_list(dialog, id, count, items, selection);
  list->clear();
  for (const std::string& item : counted_list_items(count, items)) list->addItem(latin1(item));
  list->setCurrentRow(selection >= 0 && selection < list->count() ? selection : -1);
}

// ---- Refusing and enabling ----

std::string field_refusal_reason(std::string_view text, bool is_number) {
  const std::size_t first = text.find_first_not_of(' ');
  // Tested before is_number, so a field of blanks is reported as empty whatever the number reader
  // made of it.
  if (first == std::string_view::npos) return "This field must be filled in";
  if (!is_number) {
    std::string_view shown = text.substr(first);
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    // Only the quoted part is cut, to 24 characters, which keeps the message short when a long
    // text was typed.
    if (shown.size() > 24) shown = shown.substr(0, 24);
    return "\"" + std::string(shown) + "\" is not a number";
  }
  // A text that did read as a number can only have been refused for its value.
  return "This value is out of range";
}

std::string empty_field_reason(std::string_view name) {
  const std::string_view shown = blank_trimmed(name);
  return shown.empty() ? "This field needs a value" : std::string(shown) + " needs a value";
}

void show_field_refusal(QWidget* field, std::string_view reason) {
  // Comes before the test below, so a refusal without a field or a reason is still heard.
  bell();
  if (!field || reason.empty()) return;
  // The length is passed because a string_view need not end in a zero byte.
  const QString text = QString::fromLatin1(reason.data(), static_cast<qsizetype>(reason.size()));
  // Below the field, where the eye is; it stays until the next key or click.
  QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field, QRect(), 30000);
}

std::int32_t reject_field(QWidget* dialog, int id, std::string_view reason) {
  QWidget* w = dialog_control(dialog, id);
  std::string why(reason);
  // The focus goes to the field with its text selected, so that the next key typed replaces the
  // refused entry. Without a control only the bell remains.
  if (w) {
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
    // A reason is worked out only when the caller gave none, and only for controls the user types
    // in. Other controls get the focus and the bell but no message.
    if (why.empty() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))) {
      std::int32_t ok = 0;
      (void)read_real_field(dialog, id, ok);
      // The field is read again just for ok, which chooses between "is not a number" and "out of
      // range".
      why = field_refusal_reason(field_text(dialog, id), ok == 1);
    }
  }
  show_field_refusal(w, why);
  // The result is 1 in every case, whether or not the control exists.
  return 1;
}

void enable_control_range(QWidget* dialog, int first, int last, bool flag) {
  // Both ends are included. Ids without a control are skipped, so a range may have gaps, and
  // nothing happens when first is above last.
  for (int id = first; id <= last; ++id)
    if (QWidget* w = dialog_control(dialog, id)) w->setEnabled(flag);
}

void show_control_range(QWidget* dialog, int first, int last, bool show) {
  for (int id = first; id <= last; ++id)
    if (QWidget* w = dialog_control(dialog, id)) w->setVisible(show);
}

// ---- Building dialogs ----

QLineEdit* add_line_field(QWidget* owner, QFormLayout* form, const char* label, int id) {
  auto* edit = with_id(new QLineEdit(owner), id);
  form->addRow(QString::fromLatin1(label), edit);
  return edit;
}

QGroupBox* add_radios(QWidget* owner, QLayout* layout, const char* title, int first,
                      std::initializer_list<const char*> labels) {
  auto* box = new QGroupBox(QString::fromLatin1(title), owner);
  auto* v = new QVBoxLayout(box);
  // The ids follow the order of the labels without gaps, as get_radio_choice expects: three labels
  // from 201 get 201 to 203, and the second one checked reads as choice 2. The box is the parent
  // of all of them, which makes them exclude each other but not the radios of another box.
  int id = first;
  for (const char* label : labels) v->addWidget(with_id(new QRadioButton(QString::fromLatin1(label), box), id++));
  layout->addWidget(box);
  return box;
}

QCheckBox* add_check(QWidget* owner, QLayout* layout, const char* label, int id) {
  auto* box = with_id(new QCheckBox(QString::fromLatin1(label), owner), id);
  layout->addWidget(box);
  return box;
}

QPushButton* add_button(QWidget* owner, QLayout* layout, const char* label, int id) {
  auto* b = with_id(new QPushButton(QString::fromLatin1(label), owner), id);
  // Push buttons in a QDialog are auto-default, so without this Enter in a field could press this
  // button instead of OK.
  b->setAutoDefault(false);
  layout->addWidget(b);
  return b;
}

QLineEdit* add_name_row(QWidget* owner, QLayout* layout, int name_id, int browse_id) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel("&Filename:", owner);
  row->addWidget(label);
  auto* name = with_id(new QLineEdit(owner), name_id);
  label->setBuddy(name);  // the mnemonic goes to the field, not on the screen
  // The stretch of 1 gives the spare width of the row to the name field; the label and the browse
  // button keep theirs.
  row->addWidget(name, 1);
  auto* browse = with_id(new QPushButton("&...", owner), browse_id);
  browse->setAutoDefault(false);
  browse->setFixedWidth(30);
  row->addWidget(browse);
  // Takes a box layout, since addLayout belongs to QBoxLayout and not to the QLayout base.
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) box->addLayout(row);
  return name;
}

void add_ok_cancel(QDialog* dialog, QLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  // The names "1" and "2" are ids in the sense of dialog_control, so OK and Cancel can be found,
  // enabled or hidden by number like the other controls.
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
}

bool real_field(QWidget* dialog, int id, float& value) {
  std::int32_t ok = 0;
  // Writes to value in both cases: after a refusal it holds 0, not what it had before the call.
  value = read_real_field(dialog, id, ok);
  if (ok == 1) return true;
  reject_field(dialog, id);
  return false;
}

bool real_field_above(QWidget* dialog, int id, float lowest, float& value, bool or_equal) {
  std::int32_t ok = 0;
  value = read_real_field(dialog, id, ok);
  // The bound itself passes only with or_equal: for a lowest of 0, an entry of 0 is refused with
  // "The value must be above 0" unless or_equal is set. The value is stored even when refused.
  if (ok == 1 && (or_equal ? value >= lowest : value > lowest)) return true;
  if (ok == 1) {
    // Large enough: the text before the number has at most 27 characters, and %g adds about a
    // dozen.
    char why[64];
    std::snprintf(why, sizeof why, "The value must be %s %g", or_equal ? "at least" : "above", double(lowest));
    reject_field(dialog, id, why);
  } else {
    // The text was no number, so the bound would be a misleading reason; reject_field finds the
    // right one from the text.
    reject_field(dialog, id);
  }
  return false;
}

// ---- Multi-line text ----

void del_to_crlf(const char* source, char* destination, std::int32_t n) {
  // The destination needs room for up to 2 * n + 1 bytes, since each DEL becomes two characters
  // and a zero byte is added. "A", DEL, "B" with n = 3 takes 5 bytes. The source is read by its
  // count and needs no zero byte.
  std::int32_t out = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    if (source[k] == '\x7f') {
      destination[out++] = '\r';
      destination[out++] = '\n';
    } else {
      destination[out++] = source[k];
    }
  }
  destination[out] = '\0';
}

std::int32_t crlf_to_del(const char* source, char* destination) {
  // The reverse of del_to_crlf, but the source must end in a zero byte and the destination gets
  // none: the returned count is its length. "A", CR, LF, "B" gives "A", DEL, "B" and 3. The result
  // is never longer than the source, and an LF without a CR before it is copied as it is.
  std::int32_t out = 0;
  for (std::int32_t k = 0; source[k] != '\0'; ++k) {
    if (source[k] == '\r') {
      destination[out++] = '\x7f';
      // The test matters for a CR at the very end: skipping the zero byte would carry the loop
      // past the end of the source.
      if (source[k + 1] != '\0') ++k;  // the character after the CR goes with it
    } else {
      destination[out++] = source[k];
    }
  }
  return out;
}

// ---- The weight combo ----

void fill_weight_combo(QWidget* dialog, int id, std::int32_t count, const float* weights, std::int32_t selection) {
  auto* combo = qobject_cast<QComboBox*>(dialog_control(dialog, id));
  if (!combo) return;
  combo->clear();
  // At most 100 weights are listed and a negative count lists none; weights must hold as many
  // values as are used.
  for (const std::string& text : weight_list_texts(weights, std::clamp(count, 0, 100), CMDSTA.display_precision))
    combo->addItem(latin1(text));
  combo->setCurrentIndex(selection >= 0 && selection < combo->count() ? selection : -1);
}

// ---- The owner-drawn items ----

namespace {

// Maps an item to its offset from the palette base: item 0 gives 1 and item 2 gives 4. The order
// is that of the combo's rows, and the size is repeated in the range check of colour_slot, so the
// two must change together.
constexpr std::int32_t COLOUR_SLOTS[17] = {1, 7, 4, 3, 2, 6, 5, 16, 17, 18, 19, 20, 21, 22, 23, 0, 14};

// Segments in percent of the usable width, per line font in combo order.
const std::vector<std::pair<int, int>>& dash_row(std::int32_t item) {
  // Built once, on the first call, and kept for the whole run, so the returned references stay
  // valid.
  static const std::array<std::vector<std::pair<int, int>>, 10> rows = [] {
    std::array<std::vector<std::pair<int, int>>, 10> r;
    r[0] = {{0, 100}};
    // Seventeen dashes of 4 percent with gaps of 2; the last runs from 96 to 100 and so ends at
    // the right edge.
    for (int a = 0; a <= 96; a += 6) r[1].push_back({a, a + 4});
    r[2] = {{0, 24}, {26, 30}, {32, 36}, {38, 62}, {64, 68}, {70, 74}, {76, 100}};
    r[3] = {{0, 28}, {30, 34}, {36, 64}, {66, 70}, {72, 100}};
    r[4] = {{0, 14}, {18, 31}, {35, 48}, {52, 65}, {69, 82}, {86, 100}};
    r[5] = {{0, 22}, {26, 48}, {52, 74}, {78, 100}};
    r[6] = {{0, 13}, {17, 18}, {22, 35}, {39, 40}, {44, 57}, {61, 62}, {66, 79}, {83, 84}, {88, 100}};
    r[7] = {{0, 15}, {19, 20}, {24, 25}, {29, 43}, {47, 48}, {52, 53}, {57, 71}, {75, 76}, {80, 81}, {85, 100}};
    r[8] = {{0, 11}, {15, 27}, {31, 32}, {36, 48}, {52, 64}, {68, 69}, {73, 85}, {89, 100}};
    for (int a = 0; a <= 95; a += 5) r[9].push_back({a, a + 1});
    // The loop's last dot ends at 96, so one more is set at the right edge.
    r[9].push_back({99, 100});
    return r;
  }();
  // Static because the function returns a reference, which must outlive the call for an unknown
  // item too.
  static const std::vector<std::pair<int, int>> none;
  return item >= 0 && item < 10 ? rows[static_cast<std::size_t>(item)] : none;
}

// The item's background and the colour of its text and lines.
QColor paint_background(QPainter* painter, const QStyleOptionViewItem& option) {
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QPalette& p = option.palette;
  painter->fillRect(option.rect, selected ? p.highlight() : p.base());
  // Tested before the selected colour, so a disabled item keeps its disabled text colour even on
  // the highlight.
  if ((option.state & QStyle::State_Enabled) == 0) return p.color(QPalette::Disabled, QPalette::Text);
  return selected ? p.highlightedText().color() : p.text().color();
}

// An owner-drawn item: its background, then `draw(ink, rect)` between the
// painter's save and restore; an invalid index paints nothing.
template <class Draw>
void paint_item(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, Draw draw) {
  if (!index.isValid()) return;
  // Without the save and restore, the pen and brush set by draw would carry over to whatever is
  // painted next.
  painter->save();
  const QColor ink = paint_background(painter, option);
  draw(ink, option.rect);
  painter->restore();
}

}  // namespace

std::int32_t colour_slot(std::int32_t item) { return item >= 0 && item < 17 ? COLOUR_SLOTS[item] : 0; }

std::vector<std::pair<int, int>> line_font_sample_segments(std::int32_t item, int width) {
  std::vector<std::pair<int, int>> out;
  // Leaves one pixel free at each end: the positions start at 1, and 100 percent gives width - 1,
  // which is itself not drawn.
  const int e = width - 2;
  for (const auto& [a, b] : dash_row(item)) {
    const int x1 = a * e / 100 + 1;
    int x2 = b * e / 100 + 1;
    // Integer division can put both ends of a dot on one pixel: at width 52 the dot from 0 to 1
    // percent gives 1 and 1, so x2 becomes 2.
    if (x2 == x1) ++x2;  // a dot stays visible
    out.push_back({x1, x2});
  }
  return out;
}

void ColourComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  paint_item(painter, option, index, [this, painter, &index](const QColor& ink, const QRect& r) {
    // The swatch is a square that leaves 2 pixels above and below it.
    const int side = r.height() - 4;
    // In the list form the first row stands for item 1, so row 0 shows slot 7 and the entry for
    // item 0 is not offered.
    const int item = list_ ? index.row() + 1 : index.row();
    const PaletteModel& palette = shown_palette();
    const QColor swatch = QColor::fromRgb(palette.rgb(palette.base() + colour_slot(item)));
    const int left = r.left() + 2;
    painter->setPen(Qt::black);
    painter->setBrush(swatch);
    painter->drawRect(QRect(left, r.top() + 2, side, side));
    painter->setPen(ink);
    // In a combo the text starts one row height from the left, 2 pixels after the swatch; the list
    // form uses a fixed column of 30.
    const QRect text_box = list_ ? r.adjusted(30, 0, 0, 0) : r.adjusted(r.height(), 0, 0, 0);
    painter->drawText(text_box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, index.data().toString());
  });
}

QSize ColourComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(option, index);
  // Rows in the list form are at least 20 pixels high, which gives a swatch of at least 16.
  if (list_) s.setHeight(std::max(s.height(), 20));
  return s;
}

void WeightComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  paint_item(painter, option, index, [painter, &index](const QColor& ink, const QRect& r) {
    painter->setPen(ink);
    // The first eight rows show a line as thick as the row number plus one, from 1 to 8 pixels;
    // later rows show their text. The flat cap keeps thick lines from reaching beyond their end
    // points.
    if (index.row() < 8) {
      painter->setPen(QPen(ink, index.row() + 1, Qt::SolidLine, Qt::FlatCap));
      const int y = r.top() + r.height() / 2;
      painter->drawLine(r.left() + 10, y, r.right() - 10, y);
    } else {
      painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, index.data().toString());
    }
  });
}

void LineFontComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  paint_item(painter, option, index, [painter, &index](const QColor& ink, const QRect& r) {
    painter->setPen(QPen(ink, 1));
    const int y = r.top() + r.height() / 2;
    // The segments end before x2 while drawLine includes its last point, hence the -1: a dot from
    // 1 to 2 paints a single pixel.
    for (const auto& [x1, x2] : line_font_sample_segments(index.row(), r.width()))
      painter->drawLine(r.left() + x1, y, r.left() + x2 - 1, y);
  });
}

// ---- New entities ----

std::int32_t make_entity(std::int32_t type, std::int32_t subtype, std::int32_t int_count, const std::int32_t* ints,
                         std::int32_t real_count, const float* reals) {
  // The id starts at 0, so the caller gets 0 when eu11 sets none. The counts must match the
  // arrays, as nothing here checks them.
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, int_count, ints, real_count, reals, id, status);
  return id;
}
