// The read-only dialogs of the data verification commands: one frame for
// the seventeen value dialogs (a table of rows per kind), the spline dialog
// with its point scroll bar, and the characteristics, type-count and
// levels-in-use dialogs. None writes anything back.
//
// Sections: the value dialogs; the spline dialog; the text, count and level
// dialogs.
#include "engine/modals/verification_dialogs.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "dialogs/engine_dialog.h"
#include "shell/app/dialog_controls.h"

using engine_dialog::EngineDialog;

namespace {

constexpr int FIRST_FIELD = 4301;

// One row of a value dialog: a group word in the first column (may be
// empty), the label, and how many values the row shows (1, or X Y, or
// X Y Z). `label_id` names a label that the code of the dialog changes.
struct Row {
  const char* group;
  const char* label;
  int values;
  int label_id = 0;
};

struct Template {
  const char* caption;
  std::initializer_list<Row> rows;
};

// The dialogs 4201-4219 by kind; kinds 16 and 18 have their own routines.
const Template* value_template(std::int32_t kind) {
  static const Template templates[] = {
      {"Point Verification", {{"", "Model Space:", 3}, {"", "Transform Space:", 3}}},
      {"Point to Point Verification", {{"", "Delta:", 3}, {"", "Distance (2D):", 1}, {"", "Distance (3D):", 1}}},
      {"Line Verification",
       {{"Model Space", "Point 1:", 3},
        {"", "Point 2:", 3},
        {"", "Length (3D):", 1},
        {"", "Angle:", 1},
        {"Transform Space", "Point 1:", 3},
        {"", "Point 2:", 3},
        {"", "Length (2D):", 1}}},
      {"Two Line Verification", {{"", "Angle 1:", 1}, {"", "Angle 2:", 1}, {"", "Intersection:", 2}}},
      {"Two Line Verification", {{"", "Distance:", 1}, {"", "Slope:", 1}}},
      {"Arc Verification",
       {{"Start", "Angle:", 1},
        {"End", "Angle:", 1},
        {"", "Radius:", 1},
        {"", "Diameter:", 1},
        {"", "Center (Transform Space):", 3},
        {"", "Center (Model Space):", 3},
        {"Start", "Point:", 3},
        {"End", "Point:", 3},
        {"Start", "Slope:", 1},
        {"End", "Slope:", 1},
        {"", "Arc Length:", 1}}},
      {"Ellipse Verification",
       {{"", "Start Angle:", 1},
        {"", "End Angle:", 1},
        {"", "SemiMajor Axis:", 1, 4314},
        {"", "SemiMinor Axis:", 1, 4315},
        {"", "Rotation:", 1},
        {"", "Center (Model Space):", 3},
        {"", "Center (Transform Space):", 3},
        {"", "Start Slope:", 1},
        {"", "End Slope:", 1}}},
      {"Parabola Verification",
       {{"", "Minimum Y:", 1},
        {"", "Maximum Y:", 1},
        {"", "Focal Length:", 1},
        {"", "Rotation:", 1},
        {"", "Center (Model Space):", 3},
        {"", "Center (Transform Space):", 3},
        {"", "Start Slope:", 1},
        {"", "End Slope:", 1}}},
      {"Drafting Entity Verification",
       {{"", "Origin:", 2}, {"", "Character Size:", 1}, {"", "Leader Angle:", 1, 4305}}},
      {"Triangle Verification",
       {{"Model Space", "Point 1:", 3},
        {"", "Point 2:", 3},
        {"", "Point 3:", 3},
        {"Transform Space", "Point 1:", 3},
        {"", "Point 2:", 3},
        {"", "Point 3:", 3}}},
      {"Rectangle Verification",
       {{"Model Space", "Point 1:", 3},
        {"", "Delta:", 3},
        {"", "Perimeter:", 1},
        {"", "Area:", 1},
        {"Transform Space", "Point 1:", 3},
        {"", "Delta:", 3}}},
      {"Hexagon Verification",
       {{"", "Center (Model Space):", 3}, {"", "Center (Transform Space):", 3}, {"", "Side Length:", 1}}},
      {"Circular Array Verification",
       {{"", "Number of Positions:", 1},
        {"", "Radius:", 1},
        {"", "Start Angle:", 1},
        {"", "End Angle:", 1},
        {"", "Center (Model Space):", 3},
        {"", "Center (Transform Space):", 3}}},
      {"Rectangular Array Verification",
       {{"", "Horizontal Positions:", 1},
        {"", "Veritical Positions:", 1},
        {"", "Horizontal Delta:", 1},
        {"", "Vertical Delta:", 1},
        {"", "Tilt Angle:", 1},
        {"", "Center (Model Space):", 3},
        {"", "Center (Transform Space):", 3}}},
      {"General Measurements",
       {{"Model Space", "Point 1:", 3},
        {"", "Point 2:", 3},
        {"Transform Space", "Point 1:", 3},
        {"", "Point 2:", 3},
        {"", "Delta:", 3},
        {"", "Distance:", 1}}},
      {"", {}},
      {"Point Set Verification",
       {{"", "Number of Points:", 1},
        {"", "Depth:", 1},
        {"", "Total Length:", 1},
        {"", "Start Point:", 2},
        {"", "End Point:", 2}}},
      {"", {}},
      {"Group Verification", {{"", "Number of Entities:", 1, 4302}}},
  };
  if (kind < 1 || kind > static_cast<std::int32_t>(std::size(templates))) return nullptr;
  const Template& t = templates[kind - 1];
  return t.rows.size() == 0 ? nullptr : &t;
}

// A read-only field with id `id` in `grid`.
QLineEdit* value_field(QWidget& d, QGridLayout* grid, int id, int row, int column) {
  auto* e = new QLineEdit(&d);
  e->setReadOnly(true);
  set_control_id(e, id);
  grid->addWidget(e, row, column);
  return e;
}

// The rows of `rows` laid out from grid row `row`: group word, label, then
// one field per value, the fields numbered from `first`. Returns the next
// free field id.
int lay_out_rows(QWidget& d, QGridLayout* grid, std::span<const Row> rows, int first, int row = 0) {
  int id = first;
  for (const Row& r : rows) {
    if (*r.group != '\0') grid->addWidget(new QLabel(r.group, &d), row, 0);
    auto* label = new QLabel(r.label, &d);
    if (r.label_id != 0) set_control_id(label, r.label_id);
    grid->addWidget(label, row, 1);
    for (int k = 0; k < r.values; ++k) {
      QLineEdit* e = value_field(d, grid, id++, row, 2 + k);
      if (k == 0) label->setBuddy(e);
    }
    ++row;
  }
  return id;
}

// A dialog with the one OK button the verification dialogs have.
void add_ok(EngineDialog& d) {
  QObject::connect(d.add_lone_ok(), &QPushButton::clicked, &d, [&d] { d.done(1); });
}

std::int32_t whole(float v) { return std::isfinite(v) ? static_cast<std::int32_t>(std::trunc(v)) : 0; }

}  // namespace

// ---- The value dialogs

std::int32_t run_verification_dialog(std::int32_t kind, std::int32_t sub_kind, std::int32_t count,
                                     const float* values) {
  const Template* t = value_template(kind);
  if (t == nullptr || !engine_dialogs_available()) return 0;
  EngineDialog d(t->caption, engine_dialog_owner());
  const std::span<const Row> rows(t->rows.begin(), t->rows.size());
  const int fields = lay_out_rows(d, d.body(), rows, FIRST_FIELD) - FIRST_FIELD;
  add_ok(d);
  const std::int32_t shown = std::clamp(count, 0, fields);
  for (std::int32_t i = 0; i < shown; ++i) write_real_field(&d, FIRST_FIELD + i, values[i]);
  switch (kind * 64 + sub_kind) {
    case 129: d.setWindowTitle("Point to Line Verification"); break;
    case 449:
      d.setWindowTitle("Hyperbola Verification");
      set_field_text(&d, 4314, "SemiTransverse Axis");
      set_field_text(&d, 4315, "SemiConjugate Axis");
      break;
    case 576:
      // A note or a dimension has no leader: the label's fourth row goes.
      engine_dialog::hide_field(d, 4304);
      break;
    case 1217:
      d.setWindowTitle("View of Definition Verification");
      set_field_text(&d, 4302, "View of Definition:");
      break;
    default: break;
  }
  const std::int32_t code = kind * 64 + sub_kind;
  if (shown > 0 && (code == 832 || code == 1088 || code == 1216 || code == 1217 || code == 896))
    write_int_field(&d, FIRST_FIELD, whole(values[0]));
  if (shown > 1 && code == 896) write_int_field(&d, FIRST_FIELD + 1, whole(values[1]));
  d.exec();
  return 1;
}

// ---- The spline dialog

namespace {

constexpr int SPLINE_SCROLL_BAR = 4250;
constexpr int SPLINE_HEADER = 6;
constexpr int SPLINE_POINT_VALUES = 7;

constexpr Row spline_header_rows[] = {{"", "Number of Segments:", 1}, {"", "Minimum X:", 1}, {"", "Minimum Y:", 1},
                                      {"", "Maximum X:", 1},          {"", "Maximum Y:", 1}, {"", "Total Length:", 1}};
constexpr Row spline_point_rows[] = {
    {"", "Point:", 1}, {"", "Slope:", 1}, {"", "Model Space (X,Y,Z):", 3}, {"", "Transform Space (X,Y,Z):", 3}};

}  // namespace

std::int32_t run_spline_verify_dialog(const float* record, std::int32_t count) {
  if (!engine_dialogs_available() || count < SPLINE_HEADER) return 0;
  EngineDialog d("Spline Verification", engine_dialog_owner());
  int next = lay_out_rows(d, d.body(), spline_header_rows, FIRST_FIELD);
  auto* page = new QGridLayout;
  lay_out_rows(d, page, spline_point_rows, next);
  d.body()->addLayout(page, static_cast<int>(std::size(spline_header_rows)), 0, 1, 5);
  auto* scroll = new QScrollBar(Qt::Horizontal, &d);
  set_control_id(scroll, SPLINE_SCROLL_BAR);
  d.body()->addWidget(scroll, static_cast<int>(std::size(spline_header_rows)) + 1, 0, 1, 5);
  add_ok(d);
  // The points the record holds: never more than its length allows.
  const std::int32_t points = (count - SPLINE_HEADER) / SPLINE_POINT_VALUES;
  const std::int32_t last = std::clamp(whole(record[0]), 0, std::max(points - 1, 0));
  write_int_field(&d, FIRST_FIELD, whole(record[0]));
  for (int k = 1; k < SPLINE_HEADER; ++k) write_real_field(&d, FIRST_FIELD + k, record[k]);
  const auto show_point = [&d, record, points, next](int k) {
    write_int_field(&d, next, k + 1);
    if (k >= points) return;
    const float* p = record + SPLINE_HEADER + SPLINE_POINT_VALUES * k;
    for (int i = 0; i < SPLINE_POINT_VALUES; ++i) write_real_field(&d, next + 1 + i, p[i]);
  };
  scroll->setRange(0, last);
  scroll->setSingleStep(1);
  scroll->setPageStep(3);
  scroll->setValue(0);
  QObject::connect(scroll, &QScrollBar::valueChanged, &d, show_point);
  show_point(0);
  d.exec();
  return 1;
}

// ---- The characteristics, type-count and levels dialogs

std::int32_t run_characteristics_dialog(const char* text) {
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Entity Characteristics Verification", engine_dialog_owner());
  static constexpr Row rows[] = {
      {"", "Layer:", 1}, {"", "Pen Number:", 1}, {"", "Color:", 1}, {"", "Weight:", 1}, {"", "Entity Font:", 1}};
  lay_out_rows(d, d.body(), rows, FIRST_FIELD);
  add_ok(d);
  // Each item: its label, ':', the value, '*'.
  std::string_view rest(text);
  for (int k = 0; k < 5; ++k) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
    const std::size_t star = std::min(rest.find('*'), rest.size());
    std::string_view value = rest.substr(0, star);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    set_field_text(&d, FIRST_FIELD + k, value);
    rest.remove_prefix(std::min(star + 1, rest.size()));
  }
  d.exec();
  return 1;
}

std::int32_t run_type_count_dialog(const std::int32_t* counts) {
  if (!engine_dialogs_available()) return 0;
  static constexpr const char* rows[] = {
      "Points:",     "Lines:",   "Arcs:",       "Conics:",     "2D Splines:", "Point Sets:", "3D Splines:",
      "3D Strings:", "Strings:", "Rec Arrays:", "Cir Arrays:", "Groups:",     "Surfaces:",   "Dimensions:",
      "Notes:",      "Labels:",  "Balloons:",   "X-Hatch:",    "Geo Tol:",    "Total:"};
  EngineDialog d("Entity Type Count", engine_dialog_owner());
  QGridLayout* g = d.body();
  g->addWidget(new QLabel("Displayed", &d), 0, 1);
  g->addWidget(new QLabel("Defined", &d), 0, 2);
  for (int r = 0; r < 20; ++r) {
    g->addWidget(new QLabel(rows[r], &d), r + 1, 0);
    for (int column = 0; column < 2; ++column) {
      const int id = 2101 + 20 * column + r;
      value_field(d, g, id, r + 1, column + 1);
      write_int_field(&d, id, counts[20 * column + r]);
    }
  }
  add_ok(d);
  d.exec();
  return 1;
}

std::int32_t run_layers_in_use_dialog(const std::int32_t* flags) {
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Layers in Use", engine_dialog_owner());
  QGridLayout* g = d.body();
  const auto list = [&d, g](int id, const char* title, int column) {
    g->addWidget(new QLabel(title, &d), 0, column);
    auto* l = new QListWidget(&d);
    set_control_id(l, id);
    g->addWidget(l, 1, column);
    return l;
  };
  QListWidget* displayed = list(4252, "Displayed", 0);
  QListWidget* blanked = list(4221, "Blanked", 1);
  for (int level = 0; level < 1024; ++level) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", level);
    if (flags[level] != 0) displayed->addItem(text);
    if (flags[1024 + level] != 0) blanked->addItem(text);
  }
  add_ok(d);
  // OK ends the command; Escape or the close box goes back to the list of
  // level choices.
  return d.exec() == 1 ? 1 : 2;
}
