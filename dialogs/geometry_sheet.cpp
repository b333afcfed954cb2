// The "Geometry Modals" property sheet: its fourteen pages, their enabling
// rules, the list pages' buttons and the engine-callable wrapper.
//
// Sections: control helpers; the simple pages; the list pages; reading and
// checking; the wrapper.
#include "dialogs/geometry_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/property_sheet.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/level_names.h"
#include "engine/modals/modal_menus.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/modal_dialogs.h"
#include "shell/app/dialog_controls.h"

namespace {

// ---- Control helpers ----

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<int>(s.size())); }
// The reverse of latin1. Dialog text goes back to the engine as one byte per character, so a
// character outside Latin-1 does not survive the trip.
std::string engine_text(const QString& s) { return s.toLatin1().toStdString(); }

// Hands back the same pointer with its own type, so a control can be created, numbered and stored
// in one expression. The id is how the rest of the sheet finds the control again.
template <class W>
W* with_id(W* w, int id) {
  set_control_id(w, id);
  return w;
}

// The handles a builder needs for one tab. The form is the first thing in the column, so form rows
// stand above whatever goes straight into the column, even when they are added later.
struct Page {
  QWidget* widget;
  QVBoxLayout* column;
  QFormLayout* form;
};

// Each call appends a tab, so a page's index is simply its place in the order of calls. LEVEL_TAB,
// COLOUR_TAB and FOLDER_TAB depend on that order.
Page new_page(QTabWidget* tabs, const char* title) {
  auto* w = new QWidget;
  auto* column = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  column->addLayout(form);
  tabs->addTab(w, QString::fromLatin1(title));
  return {w, column, form};
}

// A radio group whose buttons take the ids in order; `checked` from 0.
QGroupBox* radios(QWidget* owner, QVBoxLayout* page, const char* title, std::initializer_list<int> ids,
                  std::initializer_list<const char*> labels, std::int32_t checked, int group_id = 0) {
  auto* box = new QGroupBox(QString::fromLatin1(title));
  // With an id of its own the box can fall inside an enable_control_range call together with its
  // buttons; 0 means it gets none.
  if (group_id != 0) set_control_id(box, group_id);
  auto* column = new QVBoxLayout(box);
  auto* group = new QButtonGroup(owner);
  // The labels are walked in step with the ids, so there must be at least as many labels as ids.
  auto label = labels.begin();
  int k = 0;
  for (int id : ids) {
    auto* button = with_id(new QRadioButton(QString::fromLatin1(*label++)), id);
    group->addButton(button, k);
    // The test uses k before it is raised. A stored value outside the group checks no button, and
    // radio_position then reads the group back as 0.
    if (k++ == checked) button->setChecked(true);
    column->addWidget(button);
  }
  page->addWidget(box);
  return box;
}

// The 0-based position of the checked button among `ids`; 0 when none is.
std::int32_t radio_position(QWidget* owner, std::initializer_list<int> ids) {
  // The ids need not be consecutive, since the place in the list counts and not the number: with
  // 3701, 3702, 3703, 3713 and the last one checked, the result is 3.
  std::int32_t k = 0;
  for (int id : ids) {
    if (is_checked(owner, id)) return k;
    ++k;
  }
  return 0;
}

void real_row(QWidget* owner, QFormLayout* form, const char* label, int id, float value) {
  // The field has to exist before the value is written, because the write finds it by its id.
  add_line_field(owner, form, label, id);
  write_real_field_exactly(owner, id, value);
}

void int_row(QWidget* owner, QFormLayout* form, const char* label, int id, std::int32_t value) {
  add_line_field(owner, form, label, id);
  write_int_field(owner, id, value);
}

QCheckBox* check_row(QWidget* owner, QVBoxLayout* page, const char* label, int id, bool value) {
  QCheckBox* box = add_check(owner, page, label, id);
  box->setChecked(value);
  return box;
}

// An owner-drawn colour combo offering colours 0-14; a colour outside them
// shows no selection.
QComboBox* colour_combo(const std::array<std::string, 16>& names, int id, std::int32_t colour) {
  auto* box = with_id(new QComboBox, id);
  box->setItemDelegate(new ColourComboDelegate(box));
  // Entry k is colour k, so the combo's index can be stored directly as the colour number. The
  // sixteenth name is not offered.
  for (int k = 0; k < 15; ++k) box->addItem(latin1(names[k]));
  // Index -1 shows nothing selected. The code that reads the combos back skips a negative index,
  // so an unlisted colour stays as it was unless the user picks another.
  box->setCurrentIndex(colour >= 0 && colour <= 14 ? colour : -1);
  return box;
}

QListWidget* list_widget(QWidget* owner, QLayout* layout, int id, bool sorted) {
  auto* list = with_id(new QListWidget(owner), id);
  // In a sorted list an item's row depends on its text and can shift as items come and go. Code
  // working with such a list must identify items by their content or data, not by row.
  list->setSortingEnabled(sorted);
  layout->addWidget(list);
  return list;
}

// Questions of the list pages: a message box with Yes and No.
bool ask_yes_no(QWidget* owner, const char* caption, const char* question) {
  return QMessageBox::question(owner, QString::fromLatin1(caption), QString::fromLatin1(question),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Tab indexes from 0, fixed by the order in which the constructor builds the pages: five from
// build_grid_pages (0-4), three from build_colour_pages (5-7), then Layer Names at 8, Display and
// Save at 9 and 10, Line Weights at 11, Colors at 12 and Directories at 13. Adding or moving a
// page means changing these too.
constexpr int LEVEL_TAB = 8, COLOUR_TAB = 12, FOLDER_TAB = 13;

}  // namespace

QWidget* GeometrySheet::control(std::int32_t id) const { return dialog_control(const_cast<GeometrySheet*>(this), id); }

// The sheet works on values_, its own copy of v. The pages are filled from that copy, and some
// buttons change it while the sheet is open, so the caller's values stay untouched until the
// result is taken after OK.
GeometrySheet::GeometrySheet(const GeometrySheetValues& v, QWidget* parent) : QDialog(parent), values_(v) {
  setWindowTitle(QStringLiteral("Geometry Modals"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  layout->addWidget(tabs_);
  // The order of these calls sets the tab indexes that the constants above rely on.
  build_grid_pages();
  build_colour_pages();
  build_level_page();
  build_display_pages();
  build_weight_page();
  build_colour_list_page();
  build_folder_page();
  // Without an Apply button: OK and Cancel only.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &GeometrySheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &GeometrySheet::reject);
  int shown = tabs_->currentIndex();
  // Records that a page has been seen; the flags are never cleared here. read_values takes the
  // level and colour names from their lists only when the matching flag is set.
  auto opened = [this](int tab) {
    if (tab == LEVEL_TAB) opened_.levels = true;
    if (tab == COLOUR_TAB) opened_.colours = true;
  };
  // The page showing at the start gives no change signal after the connection below, so it is
  // recorded by hand.
  opened(shown);
  // The lambda is mutable because it keeps its own copy of shown, which remembers the page being
  // left from one change to the next.
  connect(tabs_, &QTabWidget::currentChanged, this, [this, shown, opened](int tab) mutable {
    // At this point shown is still the old page, so this must come before it is updated. Leaving
    // the Directories page stores its three fields in values_.
    if (shown == FOLDER_TAB) read_folder_fields();
    shown = tab;
    opened(tab);
  });
}

// ---- The simple pages ----

void GeometrySheet::build_grid_pages() {
  const GeometrySheetValues& v = values_;
  Page grid = new_page(tabs_, "Grid");
  check_row(this, grid.column, "&Display Scale?", 3704, v.display_scale);
  radios(this, grid.column, "Grid Display", {3701, 3702, 3703, 3713}, {"&Lines", "&None", "&Points", "G&rayscale"},
         v.grid_display);
  radios(this, grid.column, "Grid Snap", {3705, 3706}, {"&C, G, Left Button", "&G Only"}, v.grid_snap);
  check_row(this, grid.column, "Gr&id On?", 3714, v.grid_on);
  auto* parameters = new QGroupBox(QStringLiteral("Grid Parameters"));
  auto* form = new QFormLayout(parameters);
  grid.column->addWidget(parameters);
  real_row(this, form, "Grid &X:", 3707, v.grid[0]);
  real_row(this, form, "Grid &Y:", 3708, v.grid[1]);
  // The ids of the two display spacings run against the array: grid[2] is field 3710 and grid[3]
  // is 3709. GRID_IDS in read_values repeats this order, and the two must agree or X and Y would
  // be swapped.
  real_row(this, form, "Dis&play X:", 3710, v.grid[2]);
  real_row(this, form, "Displa&y Y:", 3709, v.grid[3]);
  real_row(this, form, "&Scale X:", 3711, v.grid[4]);
  real_row(this, form, "S&cale Y:", 3712, v.grid[5]);

  Page zoom = new_page(tabs_, "Zoom");
  check_row(this, zoom.column, "Prompt for Automatic Rescale?", 10601, v.rescale_prompt);

  Page del = new_page(tabs_, "Delete");
  radios(this, del.column, "Delete Processing Mode", {3501, 3502},
         {"Data Packing as You Delete", "Fast Delete, Pack with Reload"}, v.delete_mode);

  Page modify = new_page(tabs_, "Modify");
  check_row(this, modify.column, "Prompt for Dragging When Translating?", 1401, v.drag_prompt);
  radios(this, modify.column, "Drag Mode", {1407, 1408}, {"Bitmap Drag", "Vector Drag"}, v.drag_mode);
  radios(this, modify.column, "Layer Processing When Copying", {1402, 1403},
         {"Maintain Entity Layer", "Set to Current Layer"}, v.copy_layer_mode);
  radios(this, modify.column, "Mirror Mode", {1404, 1405, 1406},
         {"Duplicate Selected Entities", "Retain Mirrored Geometry Only", "Prompt for Mode"}, v.mirror_mode);
  radios(this, modify.column, "Mirror Text Mode", {1409, 1410, 1411},
         {"Reverse Text Image", "Mirror As Readable Text", "Prompt for Mode"}, v.mirror_text_mode);

  Page line = new_page(tabs_, "Line Type");
  static constexpr const char* DASH_LABELS[6] = {
      "Short Dash:", "Medium Dash:", "Long Dash:", "Short Space:", "Medium Space:", "Dot:"};
  // Dash k has field 8901 + k, so the six lengths use 8901 to 8906; read_values counts the same
  // way.
  for (int k = 0; k < 6; ++k) real_row(this, line.form, DASH_LABELS[k], 8901 + k, v.dashes[k]);
}

void GeometrySheet::build_colour_pages() {
  const GeometrySheetValues& v = values_;
  Page xref = new_page(tabs_, "Cross Referencing");
  radios(this, xref.column, "", {8701, 8702, 8703, 8704, 8705},
         {"No Cross &Referencing", "&Pen", "P&en", "Pe&n", "&Color"}, v.xref_mode);
  // What each mode links, beside its button.
  static constexpr const char* LINKS[5] = {"", "Pen sets weight", "Pen sets weight, weight sets pen", "Pen sets color",
                                           ("Color sets pen and weight, pen sets color and weight, weight sets "
                                            "color and pen")};
  for (int k = 0; k < 5; ++k)
    if (*LINKS[k] != '\0') xref.column->addWidget(new QLabel(QString::fromLatin1(LINKS[k])));
  // The clicked signal comes from the user and not from setChecked, so the rule is also applied
  // once by hand when the page is complete.
  for (int id = 8701; id <= 8705; ++id)
    connect(static_cast<QRadioButton*>(control(id)), &QRadioButton::clicked, this, [this] { apply_xref_rule(); });
  auto* pens = new QGroupBox(QStringLiteral("Pen to Color References"));
  auto* row = new QHBoxLayout(pens);
  auto* form = new QFormLayout;
  row->addLayout(form);
  // Eight rows serve as a window onto the longer pen table. The combos take 8706-8713, the labels
  // 8714-8721 and the scroll bar 8722, an unbroken run that apply_xref_rule switches as one range.
  for (int i = 0; i < 8; ++i) {
    auto* label = with_id(new QLabel(QStringLiteral("Pen %1:").arg(i + 1)), 8714 + i);
    form->addRow(label, colour_combo(v.colour_names, 8706 + i, v.pens[i]));
  }
  auto* bar = with_id(new QScrollBar(Qt::Vertical), 8722);
  // The bar's position is the index of the first pen shown. At 0 the rows show pens 1 to 8, at 8
  // they show pens 9 to 16.
  bar->setRange(0, 8);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  row->addWidget(bar);
  connect(bar, &QScrollBar::valueChanged, this, [this](int p) { scroll_pens(p); });
  xref.column->addWidget(pens);
  // Runs after the combos, labels and bar exist, since it finds them by id.
  apply_xref_rule();

  Page def = new_page(tabs_, "Default Colors");
  QCheckBox* use = check_row(this, def.column, "Use Default &Colors?", 8607, v.use_default_colours);
  static constexpr const char* DEFAULT_LABELS[6] = {
      "&Points:",         "&Dimensions:",        "&Labels, Notes, && Balloons:",
      "Cross &Hatching:", "&Extended Geometry:", "&3-D Curves:"};
  auto* defaults = new QFormLayout;
  def.column->addLayout(defaults);
  for (int k = 0; k < 6; ++k)
    defaults->addRow(QString::fromLatin1(DEFAULT_LABELS[k]),
                     colour_combo(v.colour_names, 8601 + k, v.default_colours[k]));
  QPushButton* reset = add_button(this, def.column, "&Reset", 8610);
  // The six default colours can be chosen only while the check box is on. Reset, 8610, lies
  // outside the range and stays usable either way.
  auto apply = [this] { enable_control_range(this, 8601, 8606, is_checked(this, 8607)); };
  connect(use, &QCheckBox::clicked, this, apply);
  connect(reset, &QPushButton::clicked, this, [this] { reset_default_colours(); });
  apply();

  Page text = new_page(tabs_, "Coplanar Text");
  check_row(this, text.column, "Display Text In Coplanar Views", 8201, v.coplanar_text);
}

void GeometrySheet::apply_xref_rule() {
  // Buttons 8704 and 8705 are modes 3 and 4, the two in which a pen sets a colour. In the other
  // modes the pen table has no part, so all of it is disabled.
  const bool on = is_checked(this, 8704) || is_checked(this, 8705);
  enable_control_range(this, 8706, 8722, on);
}

// Copies the eight visible combos into the pen table given. scroll_pens passes values_.pens, while
// read_values passes the table of its own copy and so can stay const. With first_pen_ at 3, the
// third combo goes to pens[5]; the pens out of view are not touched.
void GeometrySheet::save_pen_combos(std::int32_t* pens) const {
  for (int i = 0; i < 8; ++i) {
    const int chosen = static_cast<QComboBox*>(control(8706 + i))->currentIndex();
    // A combo left without a selection keeps its pen's colour.
    if (chosen >= 0) pens[first_pen_ + i] = chosen;
  }
}

// Fills the rows from values_ for the current first_pen_. Labels count from 1, so with first_pen_
// at 3 the top row reads "Pen 4:".
void GeometrySheet::load_pen_combos() {
  for (int i = 0; i < 8; ++i) {
    const std::int32_t c = values_.pens[first_pen_ + i];
    static_cast<QComboBox*>(control(8706 + i))->setCurrentIndex(c >= 0 && c <= 14 ? c : -1);
    set_field_text(this, 8714 + i, "Pen " + std::to_string(first_pen_ + 1 + i) + ":");
  }
}

void GeometrySheet::scroll_pens(int first) {
  first = std::clamp(first, 0, 8);
  if (first == first_pen_) return;
  // The save must come before first_pen_ changes, because it uses first_pen_ to find the slots.
  // The other way round, the colours on show would be written to the wrong pens.
  save_pen_combos(values_.pens);
  first_pen_ = first;
  load_pen_combos();
}

// Changes just the combos. The colours reach the result when read_values reads them, so Cancel
// drops the reset like any other choice.
void GeometrySheet::reset_default_colours() {
  static constexpr int RESET[6] = {5, 5, 5, 4, 1, 2};
  for (int k = 0; k < 6; ++k) static_cast<QComboBox*>(control(8601 + k))->setCurrentIndex(RESET[k]);
}

void GeometrySheet::build_display_pages() {
  const GeometrySheetValues& v = values_;
  Page display = new_page(tabs_, "Display");
  check_row(this, display.column, "Se&lect Items Partially Inside Region Select Boundary?", 2201, v.partial_select);
  // Despite its name the value is a button position: 0 is full screen and 1 is small crosshairs.
  radios(this, display.column, "Crosshair Size", {2209, 2210}, {"Full &Screen", "Small Cross&hairs"},
         v.small_crosshair);
  auto* size = new QFormLayout;
  display.column->addLayout(size);
  int_row(this, size, "Si&ze (Pixels):", 2211, v.crosshair_size);
  radios(this, display.column, "Entity Highlighting", {2207, 2208}, {"&Attention Indicators", "&Color Change"},
         v.highlight_mode);
  // The box's id 2212 comes directly before its buttons' ids, so the range 2212-2216 disables the
  // box and all four together.
  radios(this, display.column, "Data Display Mode", {2213, 2214, 2215, 2216},
         {"&Decimal", "&Fractions", "Feet/Inches (&Base in Feet)", "F&eet/Inches (Base in Inches)"},
         v.data_display_mode, 2212);
  radios(this, display.column, "Implicit Points", {2205, 2206}, {"Suppress After &Repaint", "Define As &Points"},
         v.implicit_points, 2204);
  auto* numbers = new QFormLayout;
  display.column->addLayout(numbers);
  real_row(this, numbers, "Display &Tolerance:", 2202, v.display_tolerance);
  int_row(this, numbers, "&System Decimal Places:", 2203, v.display_precision);
  // The pixel size applies to small crosshairs, so its field is open only while that button is
  // checked. A disabled field keeps its text, which read_values still reads.
  auto size_rule = [this] { enable_control_range(this, 2211, 2211, is_checked(this, 2210)); };
  for (int id : {2209, 2210}) connect(static_cast<QRadioButton*>(control(id)), &QRadioButton::clicked, this, size_rule);
  size_rule();
  // Settings the preferences file fixes cannot be changed here.
  if (preference_fixed(1)) enable_control_range(this, 2204, 2206, false);
  // Disabling leaves the checked button as it was loaded, so read_values hands the fixed setting
  // back unchanged.
  if (preference_fixed(15)) enable_control_range(this, 2212, 2216, false);

  Page save = new_page(tabs_, "Save");
  radios(this, save.column, "Auto Save", {2221, 2222, 2223}, {"&Off", "O&n", "P&rompt"}, v.autosave_mode, 2220);
  auto* interval = new QFormLayout;
  save.column->addLayout(interval);
  add_line_field(this, interval, "&Interval:", 2225);
  write_real_field_exactly(this, 2225, v.autosave_interval);
  // The label gets an id of its own so that the range 2220-2225 takes in the whole group: box,
  // buttons, label and field.
  set_control_id(interval->labelForField(control(2225)), 2224);
  // The interval can be edited for On and Prompt, and is closed for Off.
  auto interval_rule = [this] { enable_control_range(this, 2225, 2225, !is_checked(this, 2221)); };
  for (int id : {2221, 2222, 2223})
    connect(static_cast<QRadioButton*>(control(id)), &QRadioButton::clicked, this, interval_rule);
  interval_rule();
  // Must follow interval_rule, which would otherwise open the interval field again. Once the
  // buttons are disabled they cannot be clicked, so the rule does not run a second time.
  if (preference_fixed(16)) {
    enable_control_range(this, 2220, 2225, false);
  }
}

// ---- The list pages ----

void GeometrySheet::build_level_page() {
  Page page = new_page(tabs_, "Layer Names");
  auto* level = add_line_field(this, page.form, "&Layer:", 2301);
  auto* name = add_line_field(this, page.form, "&Name:", 2302);
  name->setMaxLength(static_cast<int>(LEVEL_NAME_MOST));
  QListWidget* list = list_widget(this, page.column, 2303, true);
  auto* buttons = new QHBoxLayout;
  page.column->addLayout(buttons);
  QPushButton* add = add_button(this, buttons, "&Add", 2304);
  QPushButton* change = add_button(this, buttons, "&Change", 2305);
  QPushButton* del = add_button(this, buttons, "&Delete", 2306);
  QPushButton* all = add_button(this, buttons, "D&elete All", 2307);
  QPushButton* file = add_button(this, buttons, "&File", 2308);
  for (std::int32_t k = 0; k < LEVEL_COUNT; ++k) {
    const LevelNameRow& row = values_.levels[static_cast<std::size_t>(k)];
    // The count is brought into 0 to LEVEL_NAME_MOST before it sizes the view of the text, so a
    // negative or oversized count cannot make the view too long. A level whose count comes to 0
    // has no name and gets no item.
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(row.count, 0, LEVEL_NAME_MOST));
    if (n > 0) list->addItem(latin1(level_item_text(k, std::string_view(row.text, n))));
  }
  if (list->count() > 0) {
    list->setCurrentRow(0);
    // The selection is made before the signal is connected, so the fields are filled by hand this
    // once.
    show_selected_level();
  }
  enable_control_range(this, 2306, 2307, list->count() > 0);
  // Add and Change start disabled and open when the user types in one of the two fields.
  enable_control_range(this, 2304, 2305, false);
  connect(list, &QListWidget::currentRowChanged, this, [this] { show_selected_level(); });
  // textEdited reports typing and not text set by the program, so filling the fields from a
  // selected item does not open Add and Change.
  connect(level, &QLineEdit::textEdited, this, [this] { level_field_edited(2301); });
  connect(name, &QLineEdit::textEdited, this, [this] { level_field_edited(2302); });
  connect(add, &QPushButton::clicked, this, [this] { add_level(); });
  connect(change, &QPushButton::clicked, this, [this] { change_level(); });
  connect(del, &QPushButton::clicked, this, [this] { delete_level(); });
  connect(all, &QPushButton::clicked, this, [this] { delete_all_levels(); });
  connect(file, &QPushButton::clicked, this, [this] { write_level_file(); });
}

// Add and Change follow the field named by id alone, without looking at the other one. Clearing
// the name closes both buttons even while the layer field holds a number.
void GeometrySheet::level_field_edited(int id) {
  enable_control_range(this, 2304, 2305, !field_text(this, id).empty());
}

void GeometrySheet::show_selected_level() {
  auto* list = static_cast<QListWidget*>(control(2303));
  // An emptied list has no current item; the fields then keep the text they had.
  if (list->currentItem() == nullptr) return;
  const std::string item = engine_text(list->currentItem()->text());
  // An item whose text gives no level leaves the layer field alone, but the name field is still
  // filled.
  if (const std::optional<std::int32_t> level = level_of_item(item)) write_int_field(this, 2301, *level);
  set_field_text(this, 2302, name_of_item(item));
}

namespace {

// The item of `level`, or null.
QListWidgetItem* level_item(QListWidget* list, std::int32_t level) {
  // The first four characters of an item's text identify its level, and the name after them plays
  // no part. The item text must keep its level in that fixed width, or this search and the add and
  // change steps built on it would match wrongly.
  const std::string start = level_item_text(level, "").substr(0, 4);
  for (int k = 0; k < list->count(); ++k)
    if (engine_text(list->item(k)->text()).starts_with(start)) return list->item(k);
  return nullptr;
}

}  // namespace

// The level in the "&Layer:" field, 0-1023; a field without one is refused.
std::optional<std::int32_t> GeometrySheet::level_field() {
  std::int32_t ok = 0;
  const std::int32_t level = read_int_field(this, 2301, ok);
  // An empty field is refused separately from an unreadable one, so it is never taken as a level,
  // whatever the read reports. Thus 1023 passes and 1024 is rejected. Callers only have to return
  // on nullopt, as the field has already been refused here.
  if (ok == 1 && !field_text(this, 2301).empty() && level >= 0 && level < LEVEL_COUNT) return level;
  reject_field(this, 2301);
  return std::nullopt;
}

void GeometrySheet::add_level() {
  const std::optional<std::int32_t> field = level_field();
  if (!field) return;
  const std::int32_t level = *field;
  auto* list = static_cast<QListWidget*>(control(2303));
  if (QListWidgetItem* item = level_item(list, level)) {
    list->setCurrentItem(item);
    list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    if (ask_yes_no(this, "Level Names", "Level already exists. Modify level?")) change_level();
    return;
  }
  const std::string name(cut_level_name(field_text(this, 2302)));
  auto* item = new QListWidgetItem(latin1(level_item_text(level, name)));
  list->addItem(item);
  // Selected by pointer, since the sorted list decides which row the new item gets.
  list->setCurrentItem(item);
  enable_control_range(this, 2306, 2307, true);
  // Closed again until the user next edits a field.
  enable_control_range(this, 2304, 2305, false);
}

void GeometrySheet::change_level() {
  const std::optional<std::int32_t> field = level_field();
  if (!field) return;
  const std::int32_t level = *field;
  auto* list = static_cast<QListWidget*>(control(2303));
  QListWidgetItem* old = level_item(list, level);
  if (old == nullptr) {
    // add_level is called only when the list has no item for this level, so it takes its adding
    // path and does not come back here.
    if (ask_yes_no(this, "Level Names", "Level not currently named. Add as a new level?")) add_level();
    return;
  }
  const std::string name(cut_level_name(field_text(this, 2302)));
  // The level and the name must both be read before this. Deleting the item removes it from the
  // list and can move the selection, and show_selected_level then overwrites both fields with
  // another entry.
  delete old;
  auto* item = new QListWidgetItem(latin1(level_item_text(level, name)));
  list->addItem(item);
  list->setCurrentItem(item);
  enable_control_range(this, 2304, 2305, false);
}

void GeometrySheet::delete_level() {
  auto* list = static_cast<QListWidget*>(control(2303));
  // Deleting an item also takes it out of the list, and with nothing selected this deletes null,
  // which does nothing. The selection may move to a neighbour, whose level and name then fill the
  // fields.
  delete list->currentItem();
  enable_control_range(this, 2306, 2307, list->count() > 0);
  level_field_edited(2301);
  level_field_edited(2302);
}

void GeometrySheet::delete_all_levels() {
  static_cast<QListWidget*>(control(2303))->clear();
  enable_control_range(this, 2306, 2307, false);
  level_field_edited(2301);
  level_field_edited(2302);
}

// Gives the items' full text, level and name together, in the list's order. Both the level file
// and read_values turn these strings back into a table with levels_from_items.
std::vector<std::string> GeometrySheet::level_items() const {
  auto* list = static_cast<QListWidget*>(control(2303));
  std::vector<std::string> items;
  for (int k = 0; k < list->count(); ++k) items.push_back(engine_text(list->item(k)->text()));
  return items;
}

void GeometrySheet::write_level_file() {
  QFileDialog chooser(this);
  chooser.setOption(QFileDialog::DontUseNativeDialog, true);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setFileMode(QFileDialog::AnyFile);
  chooser.setNameFilter(QStringLiteral("Level Names (*.lvl)"));
  // Added when the user types a file name without an extension.
  chooser.setDefaultSuffix(QStringLiteral("lvl"));
  chooser.setDirectory(QDir::currentPath());
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  const std::string path = engine_text(chooser.selectedFiles().front());
  // The names are collected first, so the report shows the list as it is.
  values_.levels = levels_from_items(level_items());
  write_level_names_file(path.c_str(), values_.levels.data(), static_cast<std::int32_t>(path.size()));
}

void GeometrySheet::build_weight_page() {
  Page page = new_page(tabs_, "Line Weights");
  QListWidget* list = list_widget(this, page.column, 9001, true);
  add_line_field(this, page.form, "&Weight:", 9002);
  // A starting value for a new weight. It stays in the field because the first row is selected
  // before the selection signal is connected.
  write_real_field_exactly(this, 9002, 0.001f);
  auto* buttons = new QHBoxLayout;
  page.column->addLayout(buttons);
  QPushButton* add = add_button(this, buttons, "&Add", 9004);
  QPushButton* modify = add_button(this, buttons, "&Modify", 9005);
  for (std::size_t k = 0; k < values_.weights.size(); ++k) {
    auto* item = new QListWidgetItem(latin1(weight_item_text(values_.weights[k], values_.display_precision)));
    // Sorting separates the row from the weight's place in values_.weights, so each item carries
    // its index. The handlers go by this number and never by the row.
    item->setData(Qt::UserRole, static_cast<int>(k));
    list->addItem(item);
  }
  if (list->count() > 0) list->setCurrentRow(0);
  enable_control_range(this, 9005, 9005, list->count() > 0);
  connect(list, &QListWidget::currentRowChanged, this, [this] { show_selected_weight(); });
  connect(add, &QPushButton::clicked, this, [this] { add_weight(); });
  connect(modify, &QPushButton::clicked, this, [this] { modify_weight(); });
}

void GeometrySheet::show_selected_weight() {
  auto* list = static_cast<QListWidget*>(control(9001));
  if (list->currentItem() == nullptr) return;
  const int k = list->currentItem()->data(Qt::UserRole).toInt();
  // An index outside the table is ignored, so the lookup below stays within the weights.
  if (k < 0 || static_cast<std::size_t>(k) >= values_.weights.size()) return;
  write_real_field_exactly(this, 9002, values_.weights[static_cast<std::size_t>(k)]);
  auto* field = static_cast<QLineEdit*>(control(9002));
  // Focus and a full selection let the user type a new value straight over the old one.
  field->setFocus();
  field->selectAll();
  enable_control_range(this, 9005, 9005, true);
}

void GeometrySheet::add_weight() {
  float weight = 0;
  if (!real_field_above(this, 9002, 0.0f, weight)) return;
  auto* list = static_cast<QListWidget*>(control(9001));
  // A weight already in the table ends quietly, a full table refuses the field, and only a weight
  // really added gets a list item.
  switch (add_sheet_weight(values_.weights, weight)) {
    case WeightAdd::ALREADY_THERE: return;
    case WeightAdd::FULL: reject_field(this, 9002); return;
    case WeightAdd::ADDED: break;
  }
  auto* item = new QListWidgetItem(latin1(weight_item_text(weight, values_.display_precision)));
  // The index is that of the last weight, so a table grown to five gives the new item 4. This
  // needs add_sheet_weight to append at the end, and it must be set before the item is selected,
  // because show_selected_weight reads it.
  item->setData(Qt::UserRole, static_cast<int>(values_.weights.size() - 1));
  list->addItem(item);
  list->setCurrentItem(item);
  enable_control_range(this, 9005, 9005, true);
}

void GeometrySheet::modify_weight() {
  float weight = 0;
  if (!real_field_above(this, 9002, 0.0f, weight)) return;
  auto* list = static_cast<QListWidget*>(control(9001));
  QListWidgetItem* old = list->currentItem();
  if (old == nullptr) return;
  const int k = old->data(Qt::UserRole).toInt();
  if (k < 0 || static_cast<std::size_t>(k) >= values_.weights.size()) return;
  // The new weight and the index are read before the deletion, which can move the selection and
  // rewrite the weight field through show_selected_weight.
  delete old;
  // The table is updated before the new item is selected, since selecting it fills the field from
  // this slot. The weight keeps its index; only its row in the sorted list may change.
  values_.weights[static_cast<std::size_t>(k)] = weight;
  auto* item = new QListWidgetItem(latin1(weight_item_text(weight, values_.display_precision)));
  item->setData(Qt::UserRole, k);
  list->addItem(item);
  list->setCurrentItem(item);
}

void GeometrySheet::build_colour_list_page() {
  Page page = new_page(tabs_, "Colors");
  // Not sorted, because here the row itself has meaning: row r is colour r + 1 for rows 0 to 13,
  // and rows 14 and 15 are the two entries added after them.
  QListWidget* list = list_widget(this, page.column, 2401, false);
  list->setItemDelegate(new ColourComboDelegate(list, true));
  // Red to Sea Green, then the two slots that have no colour number.
  for (int k = 1; k <= 14; ++k) list->addItem(latin1(values_.colour_names[static_cast<std::size_t>(k)]));
  list->addItem(QStringLiteral("Background"));
  list->addItem(QStringLiteral("Entity Highlight"));
  auto* buttons = new QHBoxLayout;
  page.column->addLayout(buttons);
  QPushButton* colour = add_button(this, buttons, "Modify &Color", 2402);
  QPushButton* name = add_button(this, buttons, "Modify &Name", 2403);
  // Connected before the first row is selected, so that selection also sets the state of Modify
  // Name. The button is closed for Background and Entity Highlight, rows 14 and 15, which have no
  // colour name to change.
  connect(list, &QListWidget::currentRowChanged, this,
          [this](int row) { enable_control_range(this, 2403, 2403, row >= 0 && row <= 13); });
  list->setCurrentRow(0);
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { modify_colour(); });
  connect(colour, &QPushButton::clicked, this, [this] { modify_colour(); });
  connect(name, &QPushButton::clicked, this, [this] { modify_colour_name(); });
}

void GeometrySheet::modify_colour() {
  const int row = static_cast<QListWidget*>(control(2401))->currentRow();
  if (row < 0 || row > 15) return;
  // The list starts at colour 1, so row 0 asks for the slot of 1 and row 15 for that of 16.
  const std::int32_t slot = colour_slot(row + 1);
  std::int32_t palette[ENGINE_COLOURS] = {};
  // The whole palette is read, one slot replaced and the whole loaded again, so the other colours
  // keep their values.
  read_palette_colours(palette);
  QColorDialog chooser(QColor::fromRgb(static_cast<QRgb>(palette[slot])));
  if (chooser.exec() != QDialog::Accepted) return;
  const QColor c = chooser.selectedColor();
  // The new colour shows at once; Cancel on the sheet puts the old back.
  palette[slot] = static_cast<std::int32_t>(c.rgb() & 0xFFFFFF);
  load_palette_colours(palette);
  // The items' text has not changed, so the list is told to repaint for the new colour to show.
  static_cast<QListWidget*>(control(2401))->viewport()->update();
}

void GeometrySheet::modify_colour_name() {
  auto* list = static_cast<QListWidget*>(control(2401));
  const int row = list->currentRow();
  // Rows 14 and 15 have no entry in the table of colour names, so their text must stay as it is.
  if (row < 0 || row > 13) return;
  QDialog box(this);
  box.setWindowTitle(QStringLiteral("Modify Color Name"));
  auto* column = new QVBoxLayout(&box);
  auto* form = new QFormLayout;
  column->addLayout(form);
  QLineEdit* field = add_line_field(&box, form, "ColorName:", 501);
  // The drawing keeps 24 characters of a colour name.
  field->setMaxLength(COLOUR_NAME_CHARS);
  field->setText(list->item(row)->text().left(COLOUR_NAME_CHARS));
  add_ok_cancel(&box, column);
  if (box.exec() != QDialog::Accepted) return;
  // The new name is held by the list item alone until read_values collects it, so Cancel on the
  // sheet discards it.
  list->item(row)->setText(field->text());
  list->setCurrentRow(row);
}

void GeometrySheet::build_folder_page() {
  Page page = new_page(tabs_, "Directories");
  static constexpr const char* LABELS[3] = {"&User files:", "&Temporary files:", "&Public patterns:"};
  for (int k = 0; k < 3; ++k) {
    auto* row = new QHBoxLayout;
    // Fields and browse buttons alternate: the fields are 13501, 13503 and 13505, and each button
    // has the number after its field.
    auto* field = with_id(new QLineEdit, 13501 + 2 * k);
    field->setMaxLength(259);  // the page's buffers hold 260 characters
    row->addWidget(field);
    auto* browse = with_id(new QPushButton(QStringLiteral("...")), 13502 + 2 * k);
    // Keeps Enter pressed in a field from setting off a browse button as the dialog's default.
    browse->setAutoDefault(false);
    row->addWidget(browse);
    page.form->addRow(QString::fromLatin1(LABELS[k]), row);
    connect(browse, &QPushButton::clicked, this, [this, k] { browse_folder(k); });
  }
  page.column->addWidget(
      new QLabel(QStringLiteral("Changes to these directories will not take effect until CAD Vek is restarted")));
  load_folder_fields();
}

void GeometrySheet::read_folder_fields() {
  values_.home = field_text(this, 13501);
  values_.temporary = field_text(this, 13503);
  values_.patterns = field_text(this, 13505);
}

void GeometrySheet::load_folder_fields() {
  set_field_text(this, 13501, values_.home);
  set_field_text(this, 13503, values_.temporary);
  set_field_text(this, 13505, values_.patterns);
}

void GeometrySheet::browse_folder(int field) {
  static constexpr const char* TITLES[3] = {"Select the user file directory", "Select the temporary file directory",
                                            "Select the public patterns directory"};
  // Same order as the titles and as the k passed by the browse buttons: user, temporary, patterns.
  // All three must change together.
  std::string* folders[3] = {&values_.home, &values_.temporary, &values_.patterns};
  const QString chosen =
      QFileDialog::getExistingDirectory(this, QString::fromLatin1(TITLES[field]), latin1(*folders[field]),
                                        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  // An empty path means the user cancelled, and the folder stays as it was.
  if (chosen.isEmpty()) return;
  *folders[field] = engine_text(chosen);
  load_folder_fields();
}

// ---- Reading and checking ----

std::optional<GeometrySheetValues> GeometrySheet::read_values(std::int32_t* bad) const {
  // The control helpers take a dialog that can be changed, while this method only reads from it.
  auto* self = const_cast<GeometrySheet*>(this);
  // Starting from values_ brings along what has no field to read at the end: the line weights
  // edited through their buttons, the pens scrolled out of view, and the names of pages that were
  // not opened.
  GeometrySheetValues v = values_;
  auto real = [&](std::int32_t id, float& value) {
    std::int32_t ok = 0;
    const float r = read_real_field(self, id, ok);
    // An empty field counts as bad even if the read reports success. The target is written only
    // after both checks, and bad may be null when the caller does not need the field's id.
    if (ok != 1 || field_text(self, id).empty()) {
      if (bad) *bad = id;
      return false;
    }
    value = r;
    return true;
  };
  auto integer = [&](std::int32_t id, std::int32_t& value) {
    std::int32_t ok = 0;
    const std::int32_t r = read_int_field(self, id, ok);
    if (ok != 1 || field_text(self, id).empty()) {
      if (bad) *bad = id;
      return false;
    }
    value = r;
    return true;
  };
  static constexpr std::int32_t GRID_IDS[6] = {3707, 3708, 3710, 3709, 3711, 3712};
  // Reading stops at the first field that fails, so bad names the earliest one in this order.
  for (int k = 0; k < 6; ++k)
    if (!real(GRID_IDS[k], v.grid[k])) return std::nullopt;
  for (int k = 0; k < 6; ++k)
    if (!real(8901 + k, v.dashes[k])) return std::nullopt;
  // The crosshair size and the save interval are read even while their fields are disabled, so
  // they must always hold a number; the pages fill them when they are built.
  if (!integer(2211, v.crosshair_size) || !real(2202, v.display_tolerance) || !integer(2203, v.display_precision) ||
      !real(2225, v.autosave_interval))
    return std::nullopt;

  v.display_scale = is_checked(self, 3704);
  v.grid_display = radio_position(self, {3701, 3702, 3703, 3713});
  v.grid_snap = radio_position(self, {3705, 3706});
  v.grid_on = is_checked(self, 3714);
  v.rescale_prompt = is_checked(self, 10601);
  v.delete_mode = radio_position(self, {3501, 3502});
  v.drag_prompt = is_checked(self, 1401);
  v.drag_mode = radio_position(self, {1407, 1408});
  v.copy_layer_mode = radio_position(self, {1402, 1403});
  v.mirror_mode = radio_position(self, {1404, 1405, 1406});
  v.mirror_text_mode = radio_position(self, {1409, 1410, 1411});
  v.xref_mode = radio_position(self, {8701, 8702, 8703, 8704, 8705});
  // Adds the eight pens now on show; the others are already in the copy, saved by scroll_pens as
  // they left view.
  save_pen_combos(v.pens);
  v.use_default_colours = is_checked(self, 8607);
  for (int k = 0; k < 6; ++k) {
    const int chosen = static_cast<QComboBox*>(control(8601 + k))->currentIndex();
    // A combo with no selection leaves the stored colour, which may be one the list does not
    // offer.
    if (chosen >= 0) v.default_colours[k] = chosen;
  }
  v.coplanar_text = is_checked(self, 8201);
  // Without a visit to the Layer Names page the table from values_ goes through as it came,
  // instead of being rebuilt from the list's text.
  if (opened_.levels) v.levels = levels_from_items(level_items());
  v.partial_select = is_checked(self, 2201);
  v.small_crosshair = radio_position(self, {2209, 2210});
  v.highlight_mode = radio_position(self, {2207, 2208});
  v.data_display_mode = radio_position(self, {2213, 2214, 2215, 2216});
  v.implicit_points = radio_position(self, {2205, 2206});
  v.autosave_mode = radio_position(self, {2221, 2222, 2223});
  if (opened_.colours) {
    auto* list = static_cast<QListWidget*>(control(2401));
    // Row k holds the name of colour k + 1, so rows 0 to 13 fill names 1 to 14. Names 0 and 15 are
    // not in the list and keep their values.
    for (int k = 0; k < 14; ++k)
      v.colour_names[static_cast<std::size_t>(k + 1)] = engine_text(list->item(k)->text().left(COLOUR_NAME_CHARS));
  }
  // Read from the fields directly, because OK may be pressed while the Directories page is
  // showing, before leaving it has stored them in values_.
  v.home = field_text(self, 13501);
  v.temporary = field_text(self, 13503);
  v.patterns = field_text(self, 13505);
  return v;
}

// OK closes the sheet only when the values were read and passed the check. On false
// QDialog::accept is not called, so the sheet stays open for the user to correct the entry.
void GeometrySheet::accept() {
  if (take_checked_sheet_values(
          this, tabs_, [this](std::int32_t* bad) { return read_values(bad); }, first_bad_geometry_field, values_))
    QDialog::accept();
}

// ---- The wrapper ----

bool run_geometry_modals_sheet(std::int32_t& no_rescale_prompt, LevelNameRow* level_names) {
  CMDSTA.key_status = 0;
  if (!engine_dialogs_available()) return false;
  // A caller without a table of its own works on the drawing's level names, both for filling the
  // sheet and for writing the result.
  if (level_names == nullptr) level_names = drawing_words.level_name_table;
  std::int32_t saved[ENGINE_COLOURS] = {};
  // Taken before the sheet opens, because the Colors page loads each new colour into the palette
  // at once. After OK the changed palette simply stays.
  read_palette_colours(saved);
  GeometrySheet sheet(geometry_sheet_values_from_engine(no_rescale_prompt, level_names), engine_dialog_owner());
  sheet.setWindowModality(Qt::ApplicationModal);
  if (sheet.exec() != QDialog::Accepted) {
    // Colours changed on the Colors page showed at once: they go back.
    load_palette_colours(saved);
    CMDSTA.key_status = 0;
    return false;
  }
  // The opened flags go along with the values, so the writer can tell whether the level and colour
  // pages were visited. Its result is also the result of the call.
  return write_geometry_sheet_values(sheet.accepted(), sheet.opened(), no_rescale_prompt, level_names);
}
