// The curve and array definition dialogs of dialog mode: conics, the
// bearing segment of a string, the N-gon and hexagon, the rectangle, the
// circular and rectangular arrays and the partial-array selection. Each
// fills its controls when it opens, checks its fields in order on OK
// (refusing the first bad one and staying open), writes the engine's words
// and ends with its result code; Cancel ends with 0 and leaves the engine's
// words as they were.
//
// Sections: the dialog frame; conics; bearings; polygons; rectangles;
// circular arrays; rectangular arrays; partial arrays.
#include "engine/window/construction_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "dialogs/array_dialog_rules.h"
#include "dialogs/engine_dialog.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"
#include "shell/app/dialog_controls.h"
#include "shell/app/dialog_window.h"
#include "shell/block_strbrg.h"

namespace {

// ---- The dialog frame

using namespace engine_dialog;

bool positive(float v) { return v > 0; }
bool positive_int(std::int32_t v) { return v > 0; }

// A point's location group: three choices, the second keying the point in
// with the X and Y fields beside them.
struct Location {
  std::int32_t first, x, y;  // the first choice; the key-in is first + 1
  const char* title;
  std::array<const char*, 3> choices;
  std::array<const char*, 2> labels = {"&X:", "&Y:"};
};
constexpr Location ELLIPSE_CENTRE{
    2501, 2504, 2505, "Center Location", {"&Crosshair Position", "&Key In Coordinates", "Select &Point"}};
constexpr Location NGON_CENTRE{
    3001, 3004, 3005, "Center Location", {"&Crosshair Position", "&Key In Coordinates", "Select &Point"}};
constexpr Location CIRCULAR_ORIGIN{
    3206, 3209, 3210, "Array Origin", {"&Crosshair Position", "&Key-In Coordinates", "Choose &Point"}};
constexpr Location RECTANGULAR_ORIGIN{
    10701, 10704, 10705, "Array Origin", {"Crosshair Position", "Key In Coordinates", "Choose Point"}, {"X:", "Y:"}};

// The group at `row` of column 0 over `span` columns: the first choice
// checked, X and Y 0 and open only for the key-in.
void add_location(EngineDialog& d, const Location& at, int row, int span) {
  auto* choices = new QButtonGroup(&d);
  QGridLayout* g = d.group(at.title, choices,
                           {{at.first, at.choices[0]}, {at.first + 1, at.choices[1]}, {at.first + 2, at.choices[2]}},
                           row, 0, 1, span);
  d.field(g, at.x, at.labels[0], 0, 1);
  d.field(g, at.y, at.labels[1], 1, 1);
  check_radio(&d, at.first);
  write_real_field(&d, at.x, 0);
  write_real_field(&d, at.y, 0);
  couple_to_button(d, at.first + 1, at.x, at.y);
}
// The keyed point into `x` and `y` when the key-in is chosen; false when X
// or Y is refused.
bool take_location(EngineDialog& d, const Location& at, float& x, float& y) {
  return !is_checked(&d, at.first + 1) || (d.take_real(at.x, x) && d.take_real(at.y, y));
}

}  // namespace

// ---- Conics

std::int32_t run_conic_dialog(std::int32_t& kind) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Ellipse Definition", owner);
  add_location(d, ELLIPSE_CENTRE, 0, 1);
  d.field(d.body(), 2506, "&Start Angle:", 1, 0, 2511);
  d.field(d.body(), 2507, "&End Angle:", 2, 0, 2512);
  d.field(d.body(), 2508, "&Major Axis:", 3, 0, 2513);
  d.field(d.body(), 2509, "Mi&nor Axis:", 4, 0, 2514);
  d.field(d.body(), 2510, "&Rotation Angle:", 5, 0);
  d.add_buttons();
  const float u = CMDSTA.units_scale;
  float defaults[4] = {0, 360, 2 * u, u};
  if (kind == 3) {
    d.setWindowTitle("Parabola Definition");
    set_field_text(&d, 2511, "&Minimum Y:");
    set_field_text(&d, 2512, "Ma&ximum Y:");
    set_field_text(&d, 2513, "&Focal Length:");
    hide_field(d, 2509);
    defaults[0] = -1;
    defaults[1] = 1;
    defaults[2] = u;
  } else if (kind == 4) {
    d.setWindowTitle("Hyperbola Definition");
    set_field_text(&d, 2511, "&Start Angle:");
    set_field_text(&d, 2512, "&End Angle:");
    set_field_text(&d, 2513, "&Transverse Axis:");
    set_field_text(&d, 2514, "Co&njugate Axis:");
    defaults[0] = 315;
    defaults[1] = 415;
  }
  for (std::int32_t k = 0; k < 4; ++k) write_real_field(&d, 2506 + k, defaults[k]);
  write_real_field(&d, 2510, 0);
  d.accept_fields = [&d]() -> std::int32_t {
    if (!take_location(d, ELLIPSE_CENTRE, real_word(9), real_word(10))) return 0;
    if (!d.take_real(2506, real_word(1)) || !d.take_real(2507, real_word(2)) || !d.take_real(2508, real_word(3)))
      return 0;
    if (head_word(4) != 3 && !d.take_real(2509, real_word(4))) return 0;
    if (!d.take_real(2510, real_word(5))) return 0;
    return get_radio_choice(&d, 2501, 2503);
  };
  return run(d, saved);
}

// ---- Bearings

// run_bearing_segment_dialog: "String - Bearing Segment" on the words of
// STRBRG: 1-3 a remembered bearing, 4 the new one; 0 for "Done".
std::int32_t run_bearing_segment_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("String - Bearing Segment", owner);
  auto* choice = new QButtonGroup(&d);
  auto* box = new QGroupBox("Bearing Choice", &d);
  auto* g = new QGridLayout(box);
  const QString labels[4] = {"Bearing &1", "Bearing &2", "Bearing &3", "Enter New &Bearing Direction"};
  for (int k = 0; k < 4; ++k) {
    g->addWidget(d.radio(choice, 2535 + k, labels[k]), k, 0);
    auto* e = new QLineEdit(&d);
    set_control_id(e, 2531 + k);
    g->addWidget(e, k, 1);
  }
  d.body()->addWidget(box, 0, 0, 1, 2);
  d.body()->addWidget(d.check(2540, "&Reverse?"), 1, 0);
  d.field(d.body(), 2539, "&Distance:", 2, 0);
  d.add_buttons("Done");
  qobject_cast<QLineEdit*>(dialog_control(&d, 2534))->setMaxLength(19);
  // The remembered bearings as they were typed.
  for (int k = 0; k < 3; ++k) {
    const std::string_view text(STRBRG.recent[k], sizeof STRBRG.recent[k]);
    const std::size_t end = text.find_last_not_of(' ');
    set_field_text(&d, 2531 + k, text.substr(0, end == std::string_view::npos ? 0 : end + 1));
  }
  enable_control_range(&d, 2531, 2533, false);
  write_real_field(&d, 2539, CMDSTA.last_length);
  check_radio(&d, 2538);
  set_checked(&d, 2540, false);
  enable_control_range(&d, 2540, 2540, false);
  enable_control_range(&d, 2534, 2534, true);
  QObject::connect(choice, &QButtonGroup::buttonToggled, &d, [&d](QAbstractButton*, bool) {
    const bool fresh = is_checked(&d, 2538);
    enable_control_range(&d, 2534, 2534, fresh);
    enable_control_range(&d, 2540, 2540, !fresh);
  });
  d.accept_fields = [&d]() -> std::int32_t {
    const std::int32_t chosen = get_radio_choice(&d, 2535, 2538);
    if (chosen == 4) {
      const std::string text = field_text(&d, 2534).substr(0, 19);
      std::memset(STRBRG.new_bearing, ' ', sizeof STRBRG.new_bearing);
      std::memcpy(STRBRG.new_bearing, text.data(), text.size());
    }
    STRBRG.reverse = is_checked(&d, 2540) ? 1 : 0;
    if (!d.take_real(2539, CMDSTA.last_length)) return 0;
    return chosen;
  };
  return run(d, saved);
}

std::int32_t run_bearing_dialog(const std::array<std::string, 3>& recent, std::string& text, std::int32_t& reverse) {
  for (std::size_t k = 0; k < 3; ++k) {
    std::memset(STRBRG.recent[k], ' ', sizeof STRBRG.recent[k]);
    std::memcpy(STRBRG.recent[k], recent[k].data(), std::min(recent[k].size(), sizeof STRBRG.recent[k]));
  }
  std::memset(STRBRG.new_bearing, ' ', sizeof STRBRG.new_bearing);
  STRBRG.reverse = 0;
  const std::int32_t choice = run_bearing_segment_dialog();
  if (choice == 0) return 0;
  const std::string_view typed(STRBRG.new_bearing, sizeof STRBRG.new_bearing - 1);
  const std::size_t first = typed.find_first_not_of(' ');
  text = first == std::string_view::npos ? std::string()
                                         : std::string(typed.substr(first, typed.find(' ', first) - first));
  reverse = STRBRG.reverse;
  CMDSTA.polar_distance = CMDSTA.last_length;
  return choice;
}

// ---- Polygons

std::int32_t run_ngon_dialog(bool hexagon) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d(hexagon ? "Hexagon Definition" : "NGon Definition", owner);
  d.field(d.body(), 3006, "&No. of Sides:", 0, 0, 3011);
  d.body()->addWidget(d.check(3012, "&Define As Separate Lines?"), 0, 2);
  add_location(d, NGON_CENTRE, 1, 2);
  auto* alignment = new QButtonGroup(&d);
  d.group("Side Alignment", alignment,
          {{3013, "P&arallel to X Axis"}, {3014, "Parall&el to Y Axis"}, {3015, "&Bottom"}, {3016, "Le&ft-Side"}}, 1,
          2);
  auto* size = new QButtonGroup(&d);
  QGridLayout* sg = d.group("Size Definition", size,
                            {{3007, "Inside &Radius"}, {3008, "&Length of Side"}, {3009, "&Diagonal"}}, 2, 0, 1, 2);
  d.field(sg, 3010, "Si&ze:", 0, 1);
  d.add_buttons();
  if (hexagon) {
    hide_field(d, 3006);
    show_control_range(&d, 3015, 3016, false);
    check_radio(&d, 3013);
  } else {
    write_int_field(&d, 3006, 5);
    show_control_range(&d, 3013, 3014, false);
    check_radio(&d, 3015);
  }
  check_radio(&d, 3012);
  check_radio(&d, 3007);
  write_real_field(&d, 3010, CMDSTA.last_radius);
  QObject::connect(size, &QButtonGroup::buttonClicked, &d, [&d](QAbstractButton*) {
    const std::int32_t kind = get_radio_choice(&d, 3007, 3009);
    write_real_field(&d, 3010,
                     kind == 2   ? CMDSTA.last_length
                     : kind == 3 ? 2 * CMDSTA.last_radius
                                 : CMDSTA.last_radius);
  });
  d.accept_fields = [&d, hexagon]() -> std::int32_t {
    if (!hexagon && !d.take_int(3006, head_word(3), [](std::int32_t n) { return n >= 3 && n <= 20; })) return 0;
    if (!take_location(d, NGON_CENTRE, real_word(1), real_word(2))) return 0;
    if (!d.take_real(3010, real_word(5), positive)) return 0;
    const std::int32_t align = hexagon ? get_radio_choice(&d, 3013, 3014) : get_radio_choice(&d, 3015, 3016);
    return ngon_dialog_code(get_radio_choice(&d, 3001, 3003), align, get_radio_choice(&d, 3007, 3009),
                            is_checked(&d, 3012));
  };
  return run(d, saved);
}

// ---- Rectangles

std::int32_t run_rectangle_dialog(std::int32_t& one_string) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) {
    one_string = 0;
    return 0;
  }
  const SavedWords saved;
  EngineDialog d("Rectangle Definition ", owner);
  auto* mode = new QButtonGroup(&d);
  d.group("Corner Definition Mode", mode,
          {{3601, "Crosshair Positions"},
           {3602, "Key In Coordinates"},
           {3603, "Choose Points"},
           {3604, "Crosshair Position + Delta"},
           {3605, "Key In Coordinates + Delta"},
           {3606, "Choose Point + Delta"}},
          0, 0, 4, 1);
  d.body()->addWidget(d.check(3607, "Define As Separate Lines?"), 4, 0);
  auto* fields = new QGridLayout;
  d.body()->addLayout(fields, 0, 1, 4, 1);
  d.field(fields, 3608, "X1:", 0, 0);
  d.field(fields, 3609, "Y1:", 1, 0);
  d.field(fields, 3610, "X2:", 2, 0, 3612);
  d.field(fields, 3611, "Y2:", 3, 0, 3613);
  d.add_buttons();
  check_radio(&d, 3607);
  check_radio(&d, 3601);
  const float start[4] = {0, 0, 1, 1};
  for (std::int32_t k = 0; k < 4; ++k) write_real_field(&d, 3608 + k, start[k]);
  enable_control_range(&d, 3608, 3611, false);
  QObject::connect(mode, &QButtonGroup::buttonClicked, &d, [&d](QAbstractButton*) {
    const std::int32_t m = get_radio_choice(&d, 3601, 3606);
    if (m == 1 || m == 3) {
      enable_control_range(&d, 3608, 3611, false);
    } else if (m == 2) {
      enable_control_range(&d, 3608, 3611, true);
      set_field_text(&d, 3612, "X2:");
      set_field_text(&d, 3613, "Y2:");
      write_real_field(&d, 3610, 1);
      write_real_field(&d, 3611, 1);
    } else {
      enable_control_range(&d, 3608, 3609, m == 5);
      enable_control_range(&d, 3610, 3611, true);
      set_field_text(&d, 3612, "Delta X:");
      set_field_text(&d, 3613, "Delta Y:");
      write_real_field(&d, 3610, CMDSTA.last_delta[0]);
      write_real_field(&d, 3611, CMDSTA.last_delta[1]);
    }
  });
  d.accept_fields = [&d]() -> std::int32_t {
    const std::int32_t m = get_radio_choice(&d, 3601, 3606);
    if ((m == 2 || m == 5) && !(d.take_real(3608, real_word(1)) && d.take_real(3609, real_word(2)))) return 0;
    if ((m == 2 || m >= 4) && !(d.take_real(3610, real_word(3)) && d.take_real(3611, real_word(4)))) return 0;
    return m + (is_checked(&d, 3607) ? 0 : 8);
  };
  const std::int32_t code = run(d, saved);
  one_string = code / 8;
  return code & 7;
}

// ---- Circular arrays

std::int32_t run_circular_array_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  real_word(1) = 0;
  real_word(2) = 0;
  real_word(3) = CMDSTA.work_depth;
  real_word(4) = CMDSTA.last_radius;
  real_word(5) = 0;
  real_word(6) = 360;
  real_word(7) = 90;
  head_word(7) = 4;
  head_word(8) = 0;
  EngineDialog d("Circular Array Definition", owner);
  add_location(d, CIRCULAR_ORIGIN, 0, 2);
  auto* extent = new QButtonGroup(&d);
  d.group("Array Definition", extent, {{3212, "Entire Array"}, {3213, "Partial Array"}}, 1, 0, 1, 2);
  d.field(d.body(), 3201, "&Radius:", 2, 0);
  d.field(d.body(), 3202, "&Start Angle:", 3, 0);
  d.field(d.body(), 3203, "&End Angle:", 4, 0);
  d.field(d.body(), 3204, "&Number of Elements:", 5, 0);
  d.field(d.body(), 3205, "&Angle Between Elements:", 6, 0);
  d.add_buttons();
  write_real_field(&d, 3201, real_word(4));
  write_real_field(&d, 3202, real_word(5));
  write_real_field(&d, 3203, real_word(6));
  write_int_field(&d, 3204, head_word(7));
  write_real_field(&d, 3205, real_word(7));
  check_radio(&d, 3212);
  // The live coupling: a new start, end or count gives a new angle between
  // elements, a new angle a new count; the lock stops the count and angle
  // fields from feeding each other.
  const auto new_angle = [&d] {
    real_word(7) = array_angle_between();
    write_real_field(&d, 3205, real_word(7));
  };
  const auto angle_edit = [&d, new_angle](std::int32_t id, std::int32_t word) {
    QObject::connect(qobject_cast<QLineEdit*>(dialog_control(&d, id)), &QLineEdit::textChanged, &d,
                     [&d, id, word, new_angle] {
                       std::int32_t ok = 0;
                       const float v = read_real_field(&d, id, ok);
                       if (ok == 0) return;
                       real_word(word) = v;
                       new_angle();
                     });
  };
  angle_edit(3202, 5);
  angle_edit(3203, 6);
  QObject::connect(qobject_cast<QLineEdit*>(dialog_control(&d, 3204)), &QLineEdit::textChanged, &d, [&d, new_angle] {
    if (head_word(8) != 0) return;
    head_word(8) = 1;
    std::int32_t ok = 0;
    const std::int32_t n = read_int_field(&d, 3204, ok);
    if (ok == 1 && n > 0) {
      head_word(7) = n;
      new_angle();
    }
    head_word(8) = 0;
  });
  QObject::connect(qobject_cast<QLineEdit*>(dialog_control(&d, 3205)), &QLineEdit::textChanged, &d, [&d] {
    if (head_word(8) != 0) return;
    head_word(8) = 1;
    std::int32_t ok = 0;
    const float step = read_real_field(&d, 3205, ok);
    if (ok == 1 && step > 0) {
      real_word(7) = step;
      head_word(7) = array_count_for_angle();
      write_int_field(&d, 3204, head_word(7));
    }
    head_word(8) = 0;
  });
  d.accept_fields = [&d]() -> std::int32_t {
    if (!d.take_real(3201, real_word(4), positive) || !d.take_real(3202, real_word(5)) ||
        !d.take_real(3203, real_word(6)) || !d.take_int(3204, head_word(7), positive_int) ||
        !d.take_real(3205, real_word(7), positive))
      return 0;
    if (!take_location(d, CIRCULAR_ORIGIN, real_word(1), real_word(2))) return 0;
    return get_radio_choice(&d, 3206, 3208) + (is_checked(&d, 3213) ? 4 : 0);
  };
  return run(d, saved);
}

// ---- Rectangular arrays

std::int32_t run_rectangular_array_dialog() {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  const SavedWords saved;
  EngineDialog d("Rectangular Array Definition", owner);
  add_location(d, RECTANGULAR_ORIGIN, 0, 2);
  auto* extent = new QButtonGroup(&d);
  d.group("Array Definition", extent, {{10711, "Entire Array"}, {10712, "Partial Array"}}, 1, 0, 1, 2);
  auto* counts = new QGroupBox("Number of Elements", &d);
  auto* cg = new QGridLayout(counts);
  d.field(cg, 10706, "Horizontal:", 0, 0);
  d.field(cg, 10707, "Vertical:", 1, 0);
  d.body()->addWidget(counts, 2, 0);
  auto* spacing = new QGroupBox("Element Spacing", &d);
  auto* sg = new QGridLayout(spacing);
  d.field(sg, 10708, "Horizontal:", 0, 0);
  d.field(sg, 10709, "Vertical:", 1, 0);
  d.body()->addWidget(spacing, 2, 1);
  d.field(d.body(), 10710, "Tilt Angle:", 3, 0);
  d.add_buttons();
  check_radio(&d, 10711);
  write_int_field(&d, 10706, 2);
  write_int_field(&d, 10707, 2);
  write_real_field(&d, 10708, 1);
  write_real_field(&d, 10709, 1);
  write_real_field(&d, 10710, 0);
  d.accept_fields = [&d]() -> std::int32_t {
    if (!take_location(d, RECTANGULAR_ORIGIN, real_word(1), real_word(2))) return 0;
    if (!d.take_int(10706, head_word(7), positive_int) || !d.take_int(10707, head_word(8), positive_int) ||
        !d.take_real(10708, real_word(4), positive) || !d.take_real(10709, real_word(5), positive) ||
        !d.take_real(10710, real_word(6)))
      return 0;
    return get_radio_choice(&d, 10701, 10703) + (is_checked(&d, 10712) ? 4 : 0);
  };
  return run(d, saved);
}

// ---- Partial arrays

namespace {

constexpr std::int32_t ID_DEFINE_ALL = 10803;
constexpr std::int32_t ID_OMIT_ALL = 10804;
constexpr std::int32_t ID_ELEMENT_LIST = 10901;

// The partial-array form: a panel of element buttons placed in dialog units
// or a multiple-selection list, and the Define All and Omit All buttons.
struct PartialForm {
  EngineDialog dialog;
  QWidget* panel = nullptr;
  QListWidget* list = nullptr;
  std::vector<QPushButton*> buttons;

  explicit PartialForm(QWidget* owner) : dialog("Partial Array Definition", owner) {
    auto* define_all = new QPushButton("&Define All", &dialog);
    set_control_id(define_all, ID_DEFINE_ALL);
    auto* omit_all = new QPushButton("&Omit All", &dialog);
    set_control_id(omit_all, ID_OMIT_ALL);
    dialog.add_button(omit_all);
    dialog.add_button(define_all);
    dialog.add_buttons();
    QObject::connect(define_all, &QPushButton::clicked, &dialog, [this] { set_all(true); });
    QObject::connect(omit_all, &QPushButton::clicked, &dialog, [this] { set_all(false); });
  }

  void use_list(const QStringList& items) {
    list = new QListWidget(&dialog);
    set_control_id(list, ID_ELEMENT_LIST);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->addItems(items);
    dialog.body()->addWidget(list, 0, 0);
    set_all(true);
  }

  // A panel `width` by `height` dialog units for the buttons.
  void use_panel(std::int32_t width, std::int32_t height) {
    panel = new QWidget(&dialog);
    panel->setFixedSize(px_x(width), px_y(height));
    dialog.body()->addWidget(panel, 0, 0);
  }
  // A toggling element button, placed in dialog units.
  void add_button(std::int32_t id, const QString& text, const UnitRect& r) {
    auto* b = new QPushButton(text, panel);
    set_control_id(b, id);
    b->setCheckable(true);
    b->setChecked(true);
    b->setGeometry(px_x(r.left), px_y(r.top), px_x(r.width), px_y(r.height));
    buttons.push_back(b);
  }

  void set_all(bool on) {
    for (QPushButton* b : buttons) b->setChecked(on);
    if (list) {
      if (on)
        list->selectAll();
      else
        list->clearSelection();
    }
  }
  std::vector<bool> selected() const {
    std::vector<bool> out;
    for (int k = 0; list && k < list->count(); ++k) out.push_back(list->item(k)->isSelected());
    return out;
  }

  // Dialog units to pixels, by the dialog font's average character width
  // (4 units) and height (8 units).
  int px_x(std::int32_t units) const { return units * dialog.fontMetrics().averageCharWidth() / 4; }
  int px_y(std::int32_t units) const { return units * dialog.fontMetrics().height() / 8; }
};

// Writes `entries` into the work-area words from `first` (a CONWRK word
// numbered from 1 over the head and the integer data), within the area.
void write_entries(const std::vector<std::int32_t>& entries, std::int32_t first) {
  constexpr auto HEAD = static_cast<std::int32_t>(std::size(ConwrkBlock{}.head));
  constexpr auto INTS = static_cast<std::int32_t>(std::size(ConwrkBlock{}.int_params));
  std::int32_t word = first;
  for (const std::int32_t e : entries) {
    if (word > HEAD + INTS) break;
    if (word <= HEAD)
      CONWRK.head[word - 1] = e;
    else
      CONWRK.int_params[word - HEAD - 1] = e;
    ++word;
  }
}

}  // namespace

std::int32_t run_partial_circular_array_dialog(std::int32_t& elements) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available() || elements < 1) return 0;
  const SavedWords saved;
  PartialForm form(owner);
  const std::int32_t n = elements;
  if (n <= RING_MOST_ELEMENTS) {
    form.use_panel(5 + 150 + 21 + 5, 5 + 150 + 10 + 5);
    for (std::int32_t i = 0; i < n; ++i)
      form.add_button(FIRST_ELEMENT_BUTTON + i, QString::number(i + 1), ring_button_rect(i, n));
  } else {
    QStringList items;
    for (std::int32_t i = 1; i <= n; ++i) items << QString::number(i);
    form.use_list(items);
  }
  form.dialog.accept_fields = [&form, n]() -> std::int32_t {
    PartialEntries p;
    if (form.list) {
      p = list_entries(form.selected(), 1);
    } else {
      for (std::int32_t i = 0; i < n; ++i)
        if (form.buttons[static_cast<std::size_t>(i)]->isChecked()) p.entries.push_back(i + 1);
    }
    head_word(8) = 1 + static_cast<std::int32_t>(p.entries.size());
    head_word(9) = p.flag;
    write_entries(p.entries, 10);
    return 1;
  };
  return run(form.dialog, saved);
}

std::int32_t run_partial_rectangular_array_dialog(std::int32_t& columns, std::int32_t& rows) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available() || columns < 1 || rows < 1) return 0;
  const SavedWords saved;
  PartialForm form(owner);
  const std::int32_t c = columns, r = rows;
  if (c < GRID_COLUMNS_BELOW && r < GRID_ROWS_BELOW) {
    form.use_panel(5 + 136 + 32 + 5, 5 + 150 + 10 + 5);
    for (std::int32_t x = 1; x <= c; ++x)
      for (std::int32_t p = 1; p <= r; ++p) {
        const std::int32_t y = r - p + 1;
        form.add_button(grid_button_id(x, y, c), QString("(%1,%2)").arg(x).arg(y), grid_button_rect(x, p, c, r));
      }
  } else {
    QStringList items;
    for (std::int32_t i = 1; i <= c; ++i)
      for (std::int32_t j = 1; j <= r; ++j) items << QString("(%1,%2)").arg(i).arg(j);
    form.use_list(items);
  }
  form.dialog.accept_fields = [&form, c, r]() -> std::int32_t {
    PartialEntries p;
    if (form.list) {
      p = list_entries(form.selected(), 0);
      for (std::int32_t& e : p.entries) e = rect_list_element(e, c, r);
    } else {
      for (QPushButton* b : form.buttons)
        if (b->isChecked()) p.entries.push_back(b->objectName().toInt() - FIRST_ELEMENT_BUTTON);
      std::sort(p.entries.begin(), p.entries.end());
    }
    head_word(9) = 1 + static_cast<std::int32_t>(p.entries.size());
    head_word(10) = p.flag;
    write_entries(p.entries, 11);
    return 1;
  };
  return run(form.dialog, saved);
}
