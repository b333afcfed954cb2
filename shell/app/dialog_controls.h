// The control routines every dialog of the engine shares: controls found by
// their id (kept as the widget's object name), numbers read and written the
// engine's way, radio groups, lists and combos, the refusal of a field, the
// line-weight combo, the owner-drawn colour, weight and line-font items,
// multi-line text and new entities. (The main window's position is kept by
// the window layer's save_window_placement, in the form its start-up reads.)
#pragma once

#include <QStyledItemDelegate>
#include <QWidget>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The control `id` of `dialog` (a child whose object name is the id), or
// null.
QWidget* dialog_control(QWidget* dialog, int id);
// Gives `control` the id `id`.
void set_control_id(QWidget* control, int id);

// 1-based position of the first checked button among ids first..last; 0 when
// none is checked.
std::int32_t get_radio_choice(QWidget* dialog, int first, int last);
// Checks button `id` (and so unchecks its group's others).
void check_radio(QWidget* dialog, int id);
bool is_checked(QWidget* dialog, int id);
void set_checked(QWidget* dialog, int id, bool checked);

// The number in a field (at most 127 characters, arithmetic allowed); ok 0
// and 0 for a text that is no number.
float read_real_field(QWidget* dialog, int id, std::int32_t& ok);
std::int32_t read_int_field(QWidget* dialog, int id, std::int32_t& ok);
// Writes a real with CMDSTA.display_precision decimals, a length in the
// display form of SYSMOD.data_display_mode, an integer left-justified;
// each returns 1.
std::int32_t write_real_field(QWidget* dialog, int id, float value);
std::int32_t write_length_field(QWidget* dialog, int id, float value);
std::int32_t write_int_field(QWidget* dialog, int id, std::int32_t value);
// A real in the display precision, or with as many more decimals as it
// needs to read back the same: OK on fields left alone keeps every value
// (0.125 shown as "0" would be refused, 1.5 shown as "2" stored as 2).
void write_real_field_exactly(QWidget* dialog, int id, float value);
// A length the same way: in the display form of SYSMOD.data_display_mode,
// and in Decimal mode with the decimals it needs to read back the same.
void write_length_field_exactly(QWidget* dialog, int id, float value);
// A field's text (Latin-1 to engine text) and setting it; also a label's or
// a button's.
std::string field_text(QWidget* dialog, int id);
void set_field_text(QWidget* dialog, int id, std::string_view text);

// The items of a counted list ('*' ends each); an item longer than 63
// characters is cut to 63. Touches no shared words.
std::vector<std::string> counted_list_items(std::int32_t count, std::string_view items);
// Empties the combo or list box `id`, puts the items of the counted list in
// order and selects position `selection`.
void fill_combo_from_list(QWidget* dialog, int id, std::int32_t count, std::string_view items, std::int32_t selection);
void fill_list_from_list(QWidget* dialog, int id, std::int32_t count, std::string_view items, std::int32_t selection);

// Refuses a field: focus on it, its whole text selected, a beep and why
// beside it (`reason`, or one read from the field's text); returns 1.
std::int32_t reject_field(QWidget* dialog, int id, std::string_view reason = {});
// Shows `reason` beside `field` and beeps: a refused entry always says why.
void show_field_refusal(QWidget* field, std::string_view reason);
// Why a field holding `text` is refused when no reason is given: it is
// empty, it is no number, or its number is out of range. Touches no shared
// words.
std::string field_refusal_reason(std::string_view text, bool is_number);
// Why a form refuses its field `name` left empty: it needs a value. Touches
// no shared words.
std::string empty_field_reason(std::string_view name);
// Enables (flag 1) or disables every control first..last; shows or hides them.
void enable_control_range(QWidget* dialog, int first, int last, bool flag);
void show_control_range(QWidget* dialog, int first, int last, bool show);

// Multi-line text: n characters with each DEL (127) as CR LF, ended by NUL;
// and back, each CR and the character after it as one DEL, returning the
// number of characters written (no NUL). Touch no shared words.
void del_to_crlf(const char* source, char* destination, std::int32_t n);
std::int32_t crlf_to_del(const char* source, char* destination);

// The line-weight combo: "1 Raster Units" to "8 Raster Units", then each
// decimal weight with square and with round ends; selects `selection`.
void fill_weight_combo(QWidget* dialog, int id, std::int32_t count, const float* weights, std::int32_t selection);

// The palette slot of colour item k (0-16), added to the palette base.
std::int32_t colour_slot(std::int32_t item);
// The visible segments of line-font item `item` (0-9) across an item of
// `width` pixels from x = 0: the pixel pairs (x1, x2) drawn. Touches no
// shared words.
std::vector<std::pair<int, int>> line_font_sample_segments(std::int32_t item, int width);

// The owner-drawn items: colour swatch and name, the weight's line (items
// 0-7) or text, the line font's sample line; the Colors page list.
class ColourComboDelegate : public QStyledItemDelegate {
 public:
  explicit ColourComboDelegate(QObject* parent, bool colour_list = false)
      : QStyledItemDelegate(parent), list_(colour_list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool list_;
};
class WeightComboDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
class LineFontComboDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Dialogs built in code: each control given its id, added to `layout` (or a
// form row labelled `label`) and returned. The radio group's buttons take
// the ids first, first + 1, ...; a button is never the dialog's default.
class QCheckBox;
class QDialog;
class QFormLayout;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;
QLineEdit* add_line_field(QWidget* owner, QFormLayout* form, const char* label, int id);
QGroupBox* add_radios(QWidget* owner, QLayout* layout, const char* title, int first,
                      std::initializer_list<const char*> labels);
QCheckBox* add_check(QWidget* owner, QLayout* layout, const char* label, int id);
QPushButton* add_button(QWidget* owner, QLayout* layout, const char* label, int id);
// A "&Filename:" field and its narrow "&..." browse button in one row
// added to `layout` (a box layout); the field.
QLineEdit* add_name_row(QWidget* owner, QLayout* layout, int name_id, int browse_id);
// OK (id 1) and Cancel (id 2) at the foot of a dialog.
void add_ok_cancel(QDialog* dialog, QLayout* layout);
// The number in real field `id`; a field that holds no number, or one not
// above `lowest` (not below it with `or_equal`), is refused (reject_field).
bool real_field(QWidget* dialog, int id, float& value);
bool real_field_above(QWidget* dialog, int id, float lowest, float& value, bool or_equal = false);

// The parent for the engine's dialogs (the main window), or null when the
// program runs without a windowed application, where every engine dialog
// answers Cancel.
QWidget* engine_dialog_owner();
bool engine_dialogs_available();
// The parent of the output and translator dialogs: the visible main window,
// else the active window (null when there is none).
QWidget* visible_main_window();

// make_entity: creates the entity through eu11 and returns its id.
std::int32_t make_entity(std::int32_t type, std::int32_t subtype, std::int32_t int_count, const std::int32_t* ints,
                         std::int32_t real_count, const float* reals);
