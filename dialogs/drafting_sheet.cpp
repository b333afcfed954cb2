// The "Drafting Modals" property sheet: its ten pages, the enabling rules,
// the number fields and the engine-callable wrapper.
//
// Sections: building the pages; reading and checking; the wrapper.
#include "dialogs/drafting_sheet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogs/property_sheet.h"
#include "engine/store/saved_state.h"
#include "engine/window/modal_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "shell/frame/frame_popups.h"

namespace {

// ---- Building the pages ----

// Controls are found by their id, kept as the object name.
QString name_of(std::int32_t id) { return QString::number(id); }

// Adds a labelled number field to a page. The row is added before the value is written, because
// the writer gets only the form's parent widget and the id and has to find the field from them.
QLineEdit* real_field(QFormLayout* form, const QString& label, std::int32_t id, float value) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name_of(id));
  form->addRow(label, edit);
  write_real_field_exactly(form->parentWidget(), id, value);
  return edit;
}

QLineEdit* int_field(QFormLayout* form, const QString& label, std::int32_t id, std::int32_t value) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name_of(id));
  form->addRow(label, edit);
  // write_int_field searches the children of the page widget. Before addRow the edit has no parent
  // there, so the value would be dropped without a sign.
  write_int_field(form->parentWidget(), id, value);
  return edit;
}

QComboBox* combo(QFormLayout* form, const QString& label, std::int32_t id, const QStringList& items,
                 std::int32_t selection) {
  auto* box = new QComboBox;
  box->setObjectName(name_of(id));
  box->addItems(items);
  // A stored selection outside the list is ignored and the box stays on its first item: selection
  // 7 in a list of 5 shows item 0, and OK then stores 0. An empty list has no current item, index
  // -1, which read_values turns into 0.
  if (selection >= 0 && selection < box->count()) box->setCurrentIndex(selection);
  form->addRow(label, box);
  return box;
}

QCheckBox* check(QVBoxLayout* page, const QString& label, std::int32_t id, bool value) {
  auto* box = new QCheckBox(label);
  box->setObjectName(name_of(id));
  box->setChecked(value);
  page->addWidget(box);
  return box;
}

// A radio group with ids first, first + 1, ...; `checked` from 0.
QButtonGroup* radios(QVBoxLayout* page, QWidget* owner, const QString& title, std::int32_t first,
                     const QStringList& labels, std::int32_t checked) {
  auto* frame = new QGroupBox(title);
  auto* column = new QVBoxLayout(frame);
  // The group belongs to `owner`, the sheet, and makes the buttons exclude one another. Within the
  // group they count from 0, while their object names count from `first`: with first 1530, the
  // third button is 2 in the group and 1532 by name.
  auto* group = new QButtonGroup(owner);
  for (int k = 0; k < labels.size(); ++k) {
    auto* button = new QRadioButton(labels[k]);
    button->setObjectName(name_of(first + k));
    group->addButton(button, k);
    column->addWidget(button);
    // A value outside the labels checks no button, and read_values takes such a group as 0.
    if (k == checked) button->setChecked(true);
  }
  page->addWidget(frame);
  return group;
}

// The parts of one tab page. The pointers are borrowed: Qt's parent and child tree owns the widget
// and its layouts.
struct Page {
  QWidget* widget;
  QVBoxLayout* column;
  QFormLayout* form;
};

Page new_page(QTabWidget* tabs, const QString& title) {
  auto* w = new QWidget;
  auto* column = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  // Nesting the form in the page's column makes form->parentWidget() answer the page widget. The
  // field builders above depend on that to find the control they have just added.
  column->addLayout(form);
  tabs->addTab(w, title);
  return {w, column, form};
}

}  // namespace

// Builds the ten pages from the opening values and hooks up the enabling rules. The ids given here
// are repeated in read_values and in the rules, so a changed id has to change there too. accepted_
// starts as the opening values and gets new ones only through accept.
DraftingSheet::DraftingSheet(const DraftingSheetValues& v, const DraftingSheetLists& lists, QWidget* parent)
    : QDialog(parent), accepted_(v) {
  setWindowTitle(QStringLiteral("Drafting Modals"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  layout->addWidget(tabs_);

  Page text = new_page(tabs_, QStringLiteral("Text"));
  combo(text.form, QStringLiteral("Font:"), 1012, lists.fonts, v.font);
  real_field(text.form, QStringLiteral("Character Size:"), 1001, v.char_size);
  real_field(text.form, QStringLiteral("Char Delta:"), 1002, v.char_delta);
  real_field(text.form, QStringLiteral("Aspect Ratio:"), 1003, v.aspect);
  real_field(text.form, QStringLiteral("Down Space:"), 1004, v.down_space);
  real_field(text.form, QStringLiteral("% Char Ht.:"), 1005, v.fraction_height);
  real_field(text.form, QStringLiteral("% Spacing:"), 1006, v.fraction_spacing);
  int_field(text.form, QStringLiteral("Min Pixel Ht. for Display:"), 1009, v.min_pixels);
  radios(text.column, this, QStringLiteral("Text Origin Mode"), 1013,
         {QStringLiteral("Crosshair Position"), QStringLiteral("Key-In Coordinates"), QStringLiteral("Choose Point"),
          QStringLiteral("Automatic")},
         v.origin_mode);
  radios(text.column, this, QStringLiteral("Text Justification"), 1017,
         {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}, v.justification);

  Page units = new_page(tabs_, QStringLiteral("Units"));
  auto* units_box = combo(units.form, QStringLiteral("Dimension Units:"), 1501, lists.units, v.units);
  combo(units.form, QStringLiteral("Angular Units:"), 1502, lists.angular_units, v.angular_units);
  int_field(units.form, QStringLiteral("Decimal Places:"), 1505, v.decimals);
  // The value is the position in this list and not the denominator itself: 0 stands for 64, 2 for
  // 16 and 5 for 2.
  radios(units.column, this, QStringLiteral("Maximum Fraction Denominator"), 1551,
         {QStringLiteral("64"), QStringLiteral("32"), QStringLiteral("16"), QStringLiteral("8"), QStringLiteral("4"),
          QStringLiteral("2")},
         v.denominator);
  radios(units.column, this, QStringLiteral("Decimal Point Character"), 1549,
         {QStringLiteral("Baseline ."), QStringLiteral("Baseline ,")}, v.decimal_point);
  check(units.column, QStringLiteral("Add Inch Marks to Dimension?"), 1507, v.inch_marks);
  // Connected after the box has its items and selection, so filling it does not run the rule. The
  // call at the end of the constructor sets the opening state.
  connect(units_box, &QComboBox::currentIndexChanged, this, [this] { apply_units_rule(); });

  Page dim = new_page(tabs_, QStringLiteral("Dimension"));
  real_field(dim.form, QStringLiteral("Text-Dimen.:"), 1511, v.text_gap);
  real_field(dim.form, QStringLiteral("Witness-Pt.:"), 1512, v.witness_gap);
  real_field(dim.form, QStringLiteral("Witness-Ex.:"), 1513, v.witness_extension);
  radios(
      dim.column, this, QStringLiteral("Dimension Type"), 1530,
      {QStringLiteral("Ordinary"), QStringLiteral("Basic Using Enclosure Box"), QStringLiteral("Basic Using Word BSC"),
       QStringLiteral("Reference Using Parentheses"), QStringLiteral("Reference Using Word REF")},
      v.dimension_type);
  radios(dim.column, this, QStringLiteral("Dimension Text Orientation"), 1535,
         {QStringLiteral("Horizontal"), QStringLiteral("Parallel to Leader Lines")}, v.orientation);
  radios(dim.column, this, QStringLiteral("Dimension Text Positioning"), 1537,
         {QStringLiteral("Above Leader Lines"), QStringLiteral("Inserted in Leader Lines"),
          QStringLiteral("Below Leader Lines")},
         v.position);
  radios(dim.column, this, QStringLiteral("Witness Line Control"), 1522,
         {QStringLiteral("No Suppression"), QStringLiteral("Suppress First"), QStringLiteral("Suppress Second"),
          QStringLiteral("Suppress Both")},
         v.witness);
  check(dim.column, QStringLiteral("Ask for Dimension to be Input?"), 1506, v.ask_dimension_input);

  Page scale = new_page(tabs_, QStringLiteral("Scale"));
  real_field(scale.form, QStringLiteral("Drafting Scale Factor:"), 1007, v.drafting_factor);
  real_field(scale.form, QStringLiteral("Geometry Scale Factor:"), 1008, v.geometry_factor);

  Page tol = new_page(tabs_, QStringLiteral("Tolerance"));
  real_field(tol.form, QStringLiteral("Upper Tol:"), 1508, v.tol_upper);
  real_field(tol.form, QStringLiteral("Lower Tol:"), 1509, v.tol_lower);
  check(tol.column, QStringLiteral("Apply Tolerances as Limits?"), 1510, v.limits);

  Page leader = new_page(tabs_, QStringLiteral("Leader"));
  real_field(leader.form, QStringLiteral("Stem Length:"), 1029, v.stem_length);
  radios(leader.column, this, QStringLiteral("Label Leader Text Row Alignment"), 1020,
         {QStringLiteral("First Line, Minimum Box"), QStringLiteral("First Line, Start Close to Text"),
          QStringLiteral("Middle of Text")},
         v.row_alignment);
  radios(leader.column, this, QStringLiteral("Label Text Position"), 1025,
         {QStringLiteral("Above Leader Stem"), QStringLiteral("At End of Stem"), QStringLiteral("Below Leader Stem")},
         v.label_position);
  check(leader.column, QStringLiteral("Ask for Note and Label Angle?"), 1011, v.ask_angle);
  check(leader.column, QStringLiteral("Label Stem Desired?"), 1028, v.stem_desired);

  Page arrow = new_page(tabs_, QStringLiteral("Arrow"));
  combo(arrow.form, QStringLiteral("Arrow Type:"), 1503, lists.arrow_types, v.arrow_type);
  real_field(arrow.form, QStringLiteral("Arrow Size:"), 1504, v.arrow_size);
  check(arrow.column, QStringLiteral("Prompt for Arrow or Text Alignment?"), 1010, v.ask_alignment);
  radios(arrow.column, this, QStringLiteral("Arrow Control"), 1526,
         {QStringLiteral("Arrows In"), QStringLiteral("Arrows Out")}, v.arrows_out);

  Page arcs = new_page(tabs_, QStringLiteral("Arcs"));
  auto* radius = radios(arcs.column, this, QStringLiteral("Radius Indicator"), 1543,
                        {QStringLiteral("'R' Before Value with Qnty. Prompt"), QStringLiteral("'R' After Value"),
                         QStringLiteral("' R' After Value"), QStringLiteral("No Indicator")},
                        v.radius_indicator);
  // These two choices matter only with the first radius indicator, the one with the quantity
  // prompt; apply_arcs_rule greys them out for the others.
  radios(arcs.column, this, QString(), 1547, {QStringLiteral("nX Before Value"), QStringLiteral("Places After Value")},
         v.quantity_style);
  radios(arcs.column, this, QStringLiteral("Diameter Indicator"), 1540,
         {QStringLiteral("'D Sym.' Before Value"), QStringLiteral("'DIA' After Value"), QStringLiteral("No Indicator")},
         v.diameter_indicator);
  // idClicked answers clicks and not setChecked, so checking the opening button in radios does not
  // run the rule.
  connect(radius, &QButtonGroup::idClicked, this, [this] { apply_arcs_rule(); });

  Page prefix = new_page(tabs_, QStringLiteral("Prefix/Suffix"));
  auto* mode = radios(prefix.column, this, QStringLiteral("Linear Dimension Prefix/Suffix"), 1514,
                      {QStringLiteral("Prompt During Creation"), QStringLiteral("Predefine Here")}, v.predefine);
  // The text is passed with its length, so no ending zero is needed, and a stored prefix longer
  // than MOST_AFFIX_CHARS is cut to it. setMaxLength holds typed text to the same limit.
  auto* prefix_edit = new QLineEdit(
      QString::fromLatin1(v.prefix.data(), static_cast<int>(std::min(v.prefix.size(), MOST_AFFIX_CHARS))));
  prefix_edit->setObjectName(name_of(1517));
  prefix_edit->setMaxLength(static_cast<int>(MOST_AFFIX_CHARS));
  prefix.form->addRow(QStringLiteral("Prefix:"), prefix_edit);
  auto* suffix_edit = new QLineEdit(
      QString::fromLatin1(v.suffix.data(), static_cast<int>(std::min(v.suffix.size(), MOST_AFFIX_CHARS))));
  suffix_edit->setObjectName(name_of(1519));
  suffix_edit->setMaxLength(static_cast<int>(MOST_AFFIX_CHARS));
  prefix.form->addRow(QStringLiteral("Suffix:"), suffix_edit);
  connect(mode, &QButtonGroup::idClicked, this, [this] { apply_prefix_rule(); });

  Page user = new_page(tabs_, QStringLiteral("User-Defined Fonts"));
  int_field(user.form, QStringLiteral("Spline Factor:"), 1521, v.spline_factor);
  int_field(user.form, QStringLiteral("Arc Factor:"), 1529, v.arc_factor);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  // OK goes to the sheet's own accept, which checks the fields before it closes; Cancel goes
  // straight to reject.
  connect(buttons, &QDialogButtonBox::accepted, this, &DraftingSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &DraftingSheet::reject);
  // The rules run once here, when all the controls they look up exist, so that the sheet opens
  // with the right controls enabled.
  apply_units_rule();
  apply_arcs_rule();
  apply_prefix_rule();
}

// The cast drops const only because dialog_control takes a plain pointer; the lookup changes
// nothing. Callers cast the result without a check, so the id must exist and be of the type they
// expect.
QWidget* DraftingSheet::control(std::int32_t id) const { return dialog_control(const_cast<DraftingSheet*>(this), id); }

// Goes by the position in the units list, so reordering that list changes which units qualify.
// Item 1 enables the inch marks and the denominators, items 4 and 5 the denominators alone, and
// any other item neither. Only the enabling changes: a greyed control keeps its setting and
// read_values still reads it.
void DraftingSheet::apply_units_rule() {
  const int selection = static_cast<QComboBox*>(control(1501))->currentIndex();
  enable_control_range(this, 1507, 1507, selection == 1);
  enable_control_range(this, 1551, 1556, selection == 1 || selection == 4 || selection == 5);
}

// 1543 is the first radius indicator, so the quantity style can be chosen only while that one is
// checked.
void DraftingSheet::apply_arcs_rule() { enable_control_range(this, 1547, 1548, is_checked(this, 1543)); }

// 1515 is "Predefine Here". Two calls are used because the ids of the prefix and suffix fields are
// not adjacent. The texts stay in the fields while they are greyed.
void DraftingSheet::apply_prefix_rule() {
  const bool predefine = is_checked(this, 1515);
  enable_control_range(this, 1517, 1517, predefine);
  enable_control_range(this, 1519, 1519, predefine);
}

// ---- Reading and checking ----

std::optional<DraftingSheetValues> DraftingSheet::read_values(std::int32_t* bad) const {
  // Reads the whole sheet into a copy and gives nothing at the first field that is no number, with
  // that field's id in `bad` when the caller passed one. Real fields are tried before integer
  // fields, so if both 1504 and 1009 are wrong, 1504 is reported although 1009 is on an earlier
  // page.
  auto* self = const_cast<DraftingSheet*>(this);
  // An empty field is no number either.
  auto number = [&](std::int32_t id) { return !field_text(self, id).empty(); };
  // Working on a copy leaves accepted_ untouched when a later field turns out to be bad.
  DraftingSheetValues v = accepted_;
  struct RealField {
    std::int32_t id;
    float* value;
  };
  // Each row ties a field's id to its place in the local copy. A new real field needs a row here
  // as well as its control in the constructor.
  const RealField reals[] = {{1001, &v.char_size},       {1002, &v.char_delta},      {1003, &v.aspect},
                             {1004, &v.down_space},      {1005, &v.fraction_height}, {1006, &v.fraction_spacing},
                             {1511, &v.text_gap},        {1512, &v.witness_gap},     {1513, &v.witness_extension},
                             {1007, &v.drafting_factor}, {1008, &v.geometry_factor}, {1508, &v.tol_upper},
                             {1509, &v.tol_lower},       {1029, &v.stem_length},     {1504, &v.arrow_size}};
  for (const RealField& f : reals) {
    std::int32_t ok = 0;
    const float real = read_real_field(self, f.id, ok);
    if (ok != 1 || !number(f.id)) {
      if (bad) *bad = f.id;
      return std::nullopt;
    }
    *f.value = real;
  }
  struct IntField {
    std::int32_t id;
    std::int32_t* value;
  };
  const IntField ints[] = {{1009, &v.min_pixels}, {1505, &v.decimals}, {1521, &v.spline_factor}, {1529, &v.arc_factor}};
  for (const IntField& f : ints) {
    std::int32_t ok = 0;
    const std::int32_t integer = read_int_field(self, f.id, ok);
    if (ok != 1 || !number(f.id)) {
      if (bad) *bad = f.id;
      return std::nullopt;
    }
    *f.value = integer;
  }
  // The index is -1 when a box has no items; the reads below raise that to 0.
  auto selection = [&](std::int32_t id) { return static_cast<QComboBox*>(control(id))->currentIndex(); };
  auto checked = [&](std::int32_t id) { return is_checked(self, id); };
  // Radio groups count from 0 here; a group with none checked reads 0.
  auto radio_choice = [&](std::int32_t first, std::int32_t last) {
    // get_radio_choice counts from 1, with 0 for none checked. In the group 1540 to 1542 a checked
    // 1541 gives 2 and is stored as 1; with none checked, 0 - 1 is raised to 0.
    return std::max(get_radio_choice(self, first, last) - 1, 0);
  };
  v.font = std::max(selection(1012), 0);
  v.units = std::max(selection(1501), 0);
  v.angular_units = std::max(selection(1502), 0);
  v.arrow_type = std::max(selection(1503), 0);
  v.inch_marks = checked(1507);
  v.ask_dimension_input = checked(1506);
  v.limits = checked(1510);
  v.ask_angle = checked(1011);
  v.stem_desired = checked(1028);
  v.ask_alignment = checked(1010);
  v.origin_mode = radio_choice(1013, 1016);
  v.justification = radio_choice(1017, 1019);
  v.denominator = radio_choice(1551, 1556);
  v.decimal_point = radio_choice(1549, 1550);
  v.dimension_type = radio_choice(1530, 1534);
  v.orientation = radio_choice(1535, 1536);
  v.position = radio_choice(1537, 1539);
  v.witness = radio_choice(1522, 1525);
  v.row_alignment = radio_choice(1020, 1022);
  v.label_position = radio_choice(1025, 1027);
  v.arrows_out = radio_choice(1526, 1527);
  v.radius_indicator = radio_choice(1543, 1546);
  v.quantity_style = radio_choice(1547, 1548);
  v.diameter_indicator = radio_choice(1540, 1542);
  v.predefine = radio_choice(1514, 1515);
  // Cut to the limit and turned into Latin-1, one byte a character, which is also how the
  // constructor reads it. Blanks at either end are kept.
  v.prefix = static_cast<QLineEdit*>(control(1517))->text().left(MOST_AFFIX_CHARS).toLatin1().toStdString();
  v.suffix = static_cast<QLineEdit*>(control(1519))->text().left(MOST_AFFIX_CHARS).toLatin1().toStdString();
  return v;
}

// The sheet closes only when the helper reports success. It is given the reader for the fields,
// first_bad_sheet_field for judging the values, and accepted_ to receive them; otherwise the sheet
// stays open for correction.
void DraftingSheet::accept() {
  if (take_checked_sheet_values(
          this, tabs_, [this](std::int32_t* bad) { return read_values(bad); }, first_bad_sheet_field, accepted_))
    QDialog::accept();
}

// ---- The wrapper ----

namespace {

QStringList list_items(OptionListRef list) {
  QStringList items;
  // The view spans the list's full capacity, so the text needs no ending zero. The count decides
  // how many items are taken, and a negative count is treated as 0.
  const std::string_view all(list.text(), list.capacity());
  for (const std::string& item : counted_list_items(std::max(list.count(), 0), all))
    items << QString::fromLatin1(item.data(), static_cast<int>(item.size()));
  return items;
}

// Takes the first visible main window as the sheet's parent. Without one it falls back to the
// active window, which can be null, and the sheet then has no parent.
QWidget* main_window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
  return QApplication::activeWindow();
}

}  // namespace

bool run_drafting_modals_sheet(OptionListRef fonts, OptionListRef units, OptionListRef angular_units,
                               OptionListRef arrow_types, std::int32_t& spline_factor, std::int32_t& arc_factor) {
  // Must come before any widget is made, since Qt cannot create one without a QApplication. The
  // caller gets false, the same answer as for Cancel.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const DraftingSheetLists lists{list_items(fonts), list_items(units), list_items(angular_units),
                                 list_items(arrow_types)};
  // The sheet works on values copied from the engine state and the two factors, so nothing typed
  // reaches the engine while it is open.
  DraftingSheet sheet(sheet_values_from_engine(spline_factor, arc_factor), lists, main_window());
  sheet.setWindowModality(Qt::ApplicationModal);
  // Leaving here on Cancel skips write_sheet_values, so both factors keep the values they came
  // with. After OK, the result is whatever write_sheet_values reports.
  if (sheet.exec() != QDialog::Accepted) return false;
  return write_sheet_values(sheet.accepted(), spline_factor, arc_factor);
}
