// The design element library's dialogs: "Design Element Library Modals"
// (6100), "Continue Options" (5800) and "Del Definition" (6700), each on the
// plain values of engine/window/library_dialogs.h.
//
// Sections: the modals dialog; continue options; del definition.
#include "engine/window/library_dialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <array>

#include "dialogs/engine_dialog.h"
#include "shell/app/dialog_controls.h"

using engine_dialog::EngineDialog;

namespace {

// ---- The modals dialog --------------------------------------------------------

constexpr const char* COLOURS =
    "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*Sea Green*Black*";
constexpr const char* FONTS =
    "Solid*Short Dash*Phantom*Centerline*Medium Dash*Long Dash*Dash Dot*Dash Dot Dot*Dash Dash Dot*Dotted*"
    "Set Set Specifications*";
// The index is the class number 0-5 shared by the rows of form.classes, the working copy and the
// scroll bar's values, so a change of order here would put a title over another class's settings.
constexpr std::array<const char*, 6> CLASS_NAMES = {"Light Object Lines", "Heavy Object Lines", "Light Dash Lines",
                                                    "Heavy Dash Lines",   "Phantom Lines",      "Centerlines"};

// The ids of one radio group must stay consecutive: a stored choice is opened as first id plus
// choice, and the answer is read back over the range from first to last id.
enum : int {
  ID_THREAD = 6101,  // 6101-6104
  ID_VISIBILITY = 6105,  // 6105-6108
  ID_SLOTTED = 6109,
  ID_PHILLIPS = 6110,
  ID_INCH = 6111,
  ID_METRIC = 6112,
  ID_CENTRE_LINES = 6113,
  ID_DRAG = 6114,
  ID_FONT = 6115,
  ID_PEN = 6116,
  ID_WEIGHT = 6117,
  ID_COLOUR = 6118,
  ID_CLASS_GROUP = 6119,
  ID_CLASS_SCROLL = 6120,
};

// The delegate arrives with the dialog as its parent and is handed to the box, so it lives exactly
// as long as the list that draws with it.
QComboBox* combo(QWidget* owner, int id, QStyledItemDelegate* delegate) {
  auto* box = new QComboBox(owner);
  set_control_id(box, id);
  box->setItemDelegate(delegate);
  delegate->setParent(box);
  return box;
}

// Edits six line classes through one set of four controls. The class on display is in the controls
// and the other five are in copy_. Scrolling moves values between the two, and form_ is written
// only when OK is accepted, so a cancelled dialog leaves the caller's form as it was.
class ModalsDialog : public EngineDialog {
 public:
  ModalsDialog(LibraryModalsForm& form, QWidget* owner)
      : EngineDialog("Design Element Library Modals", owner), form_(form) {
    // Each class is four words in a fixed order: font, pen, weight, colour. Font, weight and
    // colour are list positions counted from 1; the pen is the number itself.
    for (std::size_t k = 0; k < 6; ++k) std::copy_n(form.classes[k], 4, copy_[k].data());
    auto* threads = new QButtonGroup(this);
    group("Thread Form", threads,
          {{ID_THREAD, "No &Threads"},
           {ID_THREAD + 1, "Simpli&fied Form"},
           {ID_THREAD + 2, "Sche&matic Form"},
           {ID_THREAD + 3, "&Detail Form"}},
          0, 0);
    auto* visibility = new QButtonGroup(this);
    group("Visibility", visibility,
          {{ID_VISIBILITY, "&Visible"},
           {ID_VISIBILITY + 1, "Hidden &Body"},
           {ID_VISIBILITY + 2, "Hidden Head and Bod&y"},
           {ID_VISIBILITY + 3, "&Head Only"}},
          0, 1);
    auto* slot = new QButtonGroup(this);
    group("Screw Head Slot", slot, {{ID_SLOTTED, "&Slotted"}, {ID_PHILLIPS, "&Phillips"}}, 1, 0);
    auto* sizes = new QButtonGroup(this);
    group("Fastener Sizes", sizes, {{ID_INCH, "&Inch"}, {ID_METRIC, "&Metric"}}, 1, 1);
    body()->addWidget(check(ID_CENTRE_LINES, "Draw &Centerlines?"), 2, 0);
    body()->addWidget(check(ID_DRAG, "Dra&g Mode?"), 2, 1);

    auto* box = new QGroupBox(CLASS_NAMES[0], this);
    set_control_id(box, ID_CLASS_GROUP);
    auto* g = new QGridLayout(box);
    auto* font_box = combo(this, ID_FONT, new LineFontComboDelegate(this));
    auto* weight_box = combo(this, ID_WEIGHT, new WeightComboDelegate(this));
    auto* colour_box = combo(this, ID_COLOUR, new ColourComboDelegate(this));
    const auto row = [&](int r, const char* label, QWidget* w) {
      auto* l = new QLabel(label, this);
      l->setBuddy(w);
      g->addWidget(l, r, 0);
      g->addWidget(w, r, 1);
    };
    row(0, "Line &Font:", font_box);
    auto* pen = new QLineEdit(this);
    set_control_id(pen, ID_PEN);
    row(1, "Pen &Number:", pen);
    row(2, "Line &Weight:", weight_box);
    row(3, "Line Co&lor:", colour_box);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    set_control_id(scroll_, ID_CLASS_SCROLL);
    // One scroll position per class. The page step is also 1, so a click in the trough moves to
    // the neighbouring class just as an arrow does.
    scroll_->setRange(0, 5);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(1);
    g->addWidget(scroll_, 0, 2, 4, 1);
    body()->addWidget(box, 3, 0, 1, 2);
    add_buttons();

    // Opening: the choices, then class 1 in the four controls. The colour
    // and font lists leave out their last item.
    check_radio(this, ID_THREAD + std::clamp(form.thread_form, 0, 3));
    // The clamp makes sure some button is chosen even for a stored value out of range: 7 becomes
    // 3, which checks id 6108.
    check_radio(this, ID_VISIBILITY + std::clamp(form.visibility, 0, 3));
    check_radio(this, form.head_slot == 1 ? ID_PHILLIPS : ID_SLOTTED);
    check_radio(this, form.metric == 1 ? ID_METRIC : ID_INCH);
    set_checked(this, ID_CENTRE_LINES, form.centre_lines == 1);
    set_checked(this, ID_DRAG, form.drag == 1);
    fill_combo_from_list(this, ID_COLOUR, 15, COLOURS, -1);
    fill_combo_from_list(this, ID_FONT, 10, FONTS, -1);
    fill_weight_combo(this, ID_WEIGHT, form.weight_count, form.weights, -1);
    // Must follow the filling of the three lists, because select() checks a position against the
    // number of items and would leave an empty list with nothing chosen.
    show_class(0);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int to) { scroll_to(to); });
    accept_fields = [this] { return accept_values(); };
  }

 private:
  // A position outside the list clears the choice instead of picking a neighbour. With ten fonts
  // listed, a stored font 11 asks for item 10 and shows nothing; selected() then hands the 11 back
  // unchanged, so a value the list can't show survives OK.
  void select(int id, std::int32_t item) {
    auto* box = qobject_cast<QComboBox*>(dialog_control(this, id));
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
  }
  std::int32_t selected(int id, std::int32_t kept) {
    const int item = qobject_cast<QComboBox*>(dialog_control(this, id))->currentIndex();
    return item < 0 ? kept : item + 1;  // no item chosen keeps the word
  }
  // shown_ changes together with the controls. store_shown() writes to the class shown_ names, so
  // if the two disagreed, one class would be overwritten with another's values.
  void show_class(int k) {
    shown_ = k;
    const auto& c = copy_[static_cast<std::size_t>(k)];
    qobject_cast<QGroupBox*>(dialog_control(this, ID_CLASS_GROUP))->setTitle(CLASS_NAMES[static_cast<std::size_t>(k)]);
    select(ID_FONT, c[0] - 1);
    write_int_field(this, ID_PEN, c[1]);
    select(ID_WEIGHT, c[2] - 1);
    select(ID_COLOUR, c[3] - 1);
  }
  // The shown class into the working copy; false (the pen refused) when the
  // pen field holds no number 1-16.
  bool store_shown() {
    std::int32_t pen = 0;
    // The pen is checked before anything is written, so a refusal leaves all four words of the
    // class as they were.
    if (!take_int(ID_PEN, pen, [](std::int32_t p) { return p >= 1 && p <= 16; })) return false;
    auto& c = copy_[static_cast<std::size_t>(shown_)];
    c[0] = selected(ID_FONT, c[0]);
    c[1] = pen;
    c[2] = selected(ID_WEIGHT, c[2]);
    c[3] = selected(ID_COLOUR, c[3]);
    return true;
  }
  // A class can be left only once its fields have been stored. Otherwise a refused pen number
  // would vanish when the next class filled the controls.
  void scroll_to(int to) {
    if (to == shown_) return;
    if (!store_shown()) {
      // The bar has already moved when this runs, so it is put back to the class still on display.
      // Its signal is held meanwhile so that the correction is not taken for another scroll.
      const QSignalBlocker hold(scroll_);
      scroll_->setValue(shown_);
      return;
    }
    show_class(std::clamp(to, 0, 5));
  }
  // Only the class on display still has to be stored, since the others went into copy_ when they
  // were scrolled away from.
  std::int32_t accept_values() {
    // A refused pen stores nothing.
    if (!store_shown()) return 0;
    // The radio answers count from 1 and the form's values from 0: the third button, id 6103,
    // answers 3 and is kept as 2, which the constructor turns back into 6103.
    form_.thread_form = get_radio_choice(this, ID_THREAD, ID_THREAD + 3) - 1;
    form_.visibility = get_radio_choice(this, ID_VISIBILITY, ID_VISIBILITY + 3) - 1;
    form_.head_slot = get_radio_choice(this, ID_SLOTTED, ID_PHILLIPS) - 1;
    form_.metric = get_radio_choice(this, ID_INCH, ID_METRIC) - 1;
    form_.centre_lines = is_checked(this, ID_CENTRE_LINES) ? 1 : 0;
    form_.drag = is_checked(this, ID_DRAG) ? 1 : 0;
    for (std::size_t k = 0; k < 6; ++k) std::copy_n(copy_[k].data(), 4, form_.classes[k]);
    return 1;
  }

  // A reference to the caller's form, which must outlive the dialog.
  LibraryModalsForm& form_;
  std::array<std::array<std::int32_t, 4>, 6> copy_{};  // the working copy of the classes
  int shown_ = 0;
  QScrollBar* scroll_ = nullptr;
};

// ---- Continue options -----------------------------------------------------------

enum : int {
  // The origin ids must follow the choice ids without a gap, because couple_continue_controls
  // connects 5801 to 5809 in a single loop.
  ID_TERMINATE = 5801,  // 5801-5805: Terminate, Repeat, New, Rotate, Move
  ID_CROSSHAIR = 5806,  // 5806-5809: Crosshair Position, Key-In, Choose Point, Offset
  ID_CONTINUE_X = 5810,
  ID_CONTINUE_Y = 5811,
  ID_CONTINUE_ANGLE = 5812,
};

// Enables only the controls the current choice uses. Repeat (2) and Move (5) open the origin
// buttons, Key-In among those opens X and Y, and Rotate (4) opens the angle. The OK handler in
// run_continue_options_form tests the same conditions to decide which fields to read, so the two
// must change together.
void couple_continue_controls(EngineDialog& d) {
  const auto update = [&d] {
    const std::int32_t choice = get_radio_choice(&d, ID_TERMINATE, ID_TERMINATE + 4);
    const bool origin = choice == 2 || choice == 5;
    // The Key-In button can stay checked while its group is disabled, so the choice has to be
    // tested as well.
    const bool keyed = origin && is_checked(&d, ID_CROSSHAIR + 1);
    enable_control_range(&d, ID_CROSSHAIR, ID_CROSSHAIR + 3, origin);
    enable_control_range(&d, ID_CONTINUE_X, ID_CONTINUE_Y, keyed);
    enable_control_range(&d, ID_CONTINUE_ANGLE, ID_CONTINUE_ANGLE, choice == 4);
  };
  // One click toggles two buttons, the one going off and the one coming on, so update runs twice.
  // It works everything out from the present state, so the last run leaves the right result.
  for (int id = ID_TERMINATE; id <= ID_CROSSHAIR + 3; ++id) {
    auto* b = qobject_cast<QAbstractButton*>(dialog_control(&d, id));
    QObject::connect(b, &QAbstractButton::toggled, &d, update);
  }
  // Sets the opening state, as no button has been toggled since the connections were made. The
  // caller must have checked its first choices by now.
  update();
}

}  // namespace

// Returns 1 when the dialog was accepted and form holds the answers, and 0 when no dialog could be
// shown or it ended with 0.
std::int32_t run_library_modals_form(LibraryModalsForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  ModalsDialog d(form, owner);
  return d.exec() == 0 ? 0 : 1;
}

// The two rectangles are laid out differently: area is x, y, width, height, while part is left,
// top, right, bottom. For an area 0, 0, 1000, 800, a box of 200 by 100 and a part 700, 300, 900,
// 500, the place on the right is pulled back from x 948 to 800 and covers 148 by 100. The place on
// the left, 452, 350, covers nothing and is taken.
PlacedCorner place_clear_of(const std::int32_t area[4], std::int32_t box_w, std::int32_t box_h,
                            const std::int32_t part[4]) {
  // Kept between the part and the box: the part's box is that of its
  // entities' markers, which lie inside its outline.
  constexpr std::int64_t GAP = 48;
  // Widened to 64 bits so that sums of coordinates and the product of the overlap's sides cannot
  // overflow.
  const std::int64_t ax = area[0], ay = area[1], aw = area[2], ah = area[3], w = box_w, h = box_h;
  const std::int64_t left = part[0], top = part[1], right = part[2], bottom = part[3];
  const std::int64_t cx = (left + right) / 2, cy = (top + bottom) / 2;
  // Held inside the area (at its left or top when the box is the larger).
  const auto inside_x = [&](std::int64_t x) { return std::max(ax, std::min(x, ax + aw - w)); };
  const auto inside_y = [&](std::int64_t y) { return std::max(ay, std::min(y, ay + ah - h)); };
  // Beside the part right, left, below and above, then the area's corners;
  // the first that leaves the part (and the gap round it) uncovered, else
  // the one that covers the least of it.
  const std::array<std::pair<std::int64_t, std::int64_t>, 8> wanted = {{
      {right + GAP, cy - h / 2},
      {left - GAP - w, cy - h / 2},
      {cx - w / 2, bottom + GAP},
      {cx - w / 2, top - GAP - h},
      {ax, ay},
      {ax + aw - w, ay},
      {ax, ay + ah - h},
      {ax + aw - w, ay + ah - h},
  }};
  PlacedCorner best;
  std::int64_t least = -1;
  for (const auto& [x0, y0] : wanted) {
    // Pulled inside the area before the overlap is measured, since that shift can push the box
    // back over the part.
    const std::int64_t x = inside_x(x0), y = inside_y(y0);
    const std::int64_t over_w = std::min(x + w, right + GAP) - std::max(x, left - GAP);
    const std::int64_t over_h = std::min(y + h, bottom + GAP) - std::max(y, top - GAP);
    // Both sides must be positive for a real overlap; two negative ones would otherwise multiply
    // to a positive area.
    const std::int64_t covered = over_w > 0 && over_h > 0 ? over_w * over_h : 0;
    // The strict comparison lets the earlier place win a tie, so the order of the list is the
    // order of preference.
    if (least < 0 || covered < least) {
      least = covered;
      best = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    }
    if (covered == 0) break;
  }
  return best;
}

namespace {

// The box beside the part just placed, where the user sees both: a box
// centred on the frame would hide the part. It may stand over the bars or
// beyond the frame when the graphics area has no room for it.
void place_beside_part(QDialog& d, const ContinueOptionsForm& form) {
  // Reversed edges mean there is no part to avoid, and the box is then left where it would open by
  // itself.
  if (form.part_right < form.part_left || form.part_bottom < form.part_top) return;
  QWidget* owner = d.parentWidget();
  QWidget* area = owner ? owner->findChild<QWidget*>("VekwinWindow") : nullptr;
  if (!area || !area->isVisible() || !area->screen()) return;
  // The dialog has not been shown yet, so it is given its proper size before its width and height
  // are used below.
  d.adjustSize();
  const QRect screen = area->screen()->availableGeometry();
  const std::int32_t region[4] = {screen.x(), screen.y(), screen.width(), screen.height()};
  // The part's edges are relative to the graphics area, while the screen and the dialog's position
  // are global. With the area's corner at 200, 150, a part edge at 40 becomes 240.
  const QPoint origin = area->mapToGlobal(QPoint(0, 0));
  const std::int32_t part[4] = {origin.x() + form.part_left, origin.y() + form.part_top, origin.x() + form.part_right,
                                origin.y() + form.part_bottom};
  // The window manager's frame goes round the box: a title bar's height and
  // a border's width are allowed for.
  constexpr int FRAME = 30;
  // The allowance is 10 across and 30 down, so a dialog of 300 by 200 is placed as if it were 310
  // by 230.
  const PlacedCorner at = place_clear_of(region, d.width() + FRAME / 3, d.height() + FRAME, part);
  d.move(at.x, at.y);
  // A window manager may place the box by its own rules once it maps it
  // (where the last box of its kind stood): the place is asked again once
  // the box is up.
  const QPoint wanted(at.x, at.y);
  for (const int ms : {0, 150})
    QTimer::singleShot(ms, &d, [&d, wanted] {
      if (d.isVisible() && d.pos() != wanted) d.move(wanted);
    });
}

}  // namespace

// OK answers origin + 8 * choice, both counted from 1. Move with Key-In gives 2 + 8 * 5 = 42, from
// which 42 / 8 is the choice and 42 % 8 the origin. The smallest such code is 9, so none can be
// mistaken for the 0 of a refusal.
std::int32_t run_continue_options_form(ContinueOptionsForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d("Continue Options", owner);
  auto* choices = new QButtonGroup(&d);
  d.group("Continue", choices,
          {{ID_TERMINATE, "Terminate"},
           {ID_TERMINATE + 1, "Repeat"},
           {ID_TERMINATE + 2, "New"},
           {ID_TERMINATE + 3, "Rotate"},
           {ID_TERMINATE + 4, "Move"}},
          0, 0, 2, 1);
  auto* origins = new QButtonGroup(&d);
  QGridLayout* g = d.group("Origin", origins,
                           {{ID_CROSSHAIR, "Crosshair Position"},
                            {ID_CROSSHAIR + 1, "Key-In Coordinates"},
                            {ID_CROSSHAIR + 2, "Choose Point"},
                            {ID_CROSSHAIR + 3, "Offset"}},
                           0, 1);
  d.field(g, ID_CONTINUE_X, "X:", 4, 0);
  d.field(g, ID_CONTINUE_Y, "Y:", 5, 0);
  d.field(d.body(), ID_CONTINUE_ANGLE, "Angle:", 1, 1);
  d.add_buttons();
  check_radio(&d, ID_TERMINATE);
  check_radio(&d, ID_CROSSHAIR);
  write_real_field(&d, ID_CONTINUE_X, 0);
  write_real_field(&d, ID_CONTINUE_Y, 0);
  write_real_field(&d, ID_CONTINUE_ANGLE, 0);
  // Comes after the first choices are checked, because it enables the fields according to them.
  couple_continue_controls(d);
  d.accept_fields = [&d, &form]() -> std::int32_t {
    const std::int32_t choice = get_radio_choice(&d, ID_TERMINATE, ID_TERMINATE + 4);
    const std::int32_t origin = get_radio_choice(&d, ID_CROSSHAIR, ID_CROSSHAIR + 3);
    ContinueOptionsForm f;
    // X and Y are read only when they are enabled, so text left in a disabled field can neither
    // refuse OK nor reach the form.
    if (origin == 2 && (choice == 2 || choice == 5)) {
      if (!d.take_real(ID_CONTINUE_X, f.x) || !d.take_real(ID_CONTINUE_Y, f.y)) return 0;
      f.keyed = true;
    }
    if (choice == 4) {
      if (!d.take_real(ID_CONTINUE_ANGLE, f.angle)) return 0;
      f.rotated = true;
    }
    // Replaces the whole form, the part's edges included, with a fresh one in which values not
    // read keep their defaults. The edges have been used by then, as place_beside_part runs before
    // the dialog does.
    form = f;
    return origin + 8 * choice;
  };
  place_beside_part(d, form);
  return engine_dialog::run_for_code(d);
}

std::int32_t run_del_definition_form(DelDefinitionForm& form) {
  QWidget* owner = engine_dialog_owner();
  if (!engine_dialogs_available()) return 0;
  EngineDialog d(QString::fromLatin1(form.title.data(), static_cast<int>(form.title.size())), owner);
  constexpr int SIZE = 6701, LENGTH = 6702, ANGLE = 6703, TOP = 6704, SIDE = 6705, ORIGIN = 6706, X = 6710, Y = 6711,
                GROUP = 6713;
  d.field(d.body(), SIZE, "Size:", 0, 0);
  d.field(d.body(), LENGTH, "Length:", 1, 0);
  d.field(d.body(), ANGLE, "Angle:", 2, 0);
  auto* views = new QButtonGroup(&d);
  d.group("View", views, {{TOP, "Top"}, {SIDE, "Side"}}, 0, 2, 2, 1);
  d.body()->addWidget(d.check(GROUP, "Group?"), 2, 2);
  // Static, so the OK handler below can use it without capturing it.
  static constexpr engine_dialog::OriginIds ORIGIN_IDS = {ORIGIN, X, Y};
  engine_dialog::add_origin_group(d, "Origin", ORIGIN_IDS, 3, 0, 1, 3, false);
  d.add_buttons();
  write_real_field_exactly(&d, SIZE, form.size);
  write_real_field_exactly(&d, LENGTH, form.length);
  write_real_field_exactly(&d, ANGLE, form.angle);
  check_radio(&d, form.view == 2 ? SIDE : TOP);
  set_checked(&d, GROUP, form.group == 1);
  d.accept_fields = [&d, &form]() -> std::int32_t {
    // Starts from a copy of the form so that the title and the size limits are kept, and so that a
    // field refused halfway leaves the caller's form untouched.
    DelDefinitionForm f = form;
    f.view = get_radio_choice(&d, TOP, SIDE);
    f.group = is_checked(&d, GROUP) ? 1 : 0;
    const float lower = form.lower, upper = form.upper;
    // Both limits are exclusive: with 0.5 and 2, neither 0.5 nor 2 itself is accepted.
    if (!d.take_real(SIZE, f.size, [lower, upper](float v) { return v > lower && v < upper; })) return 0;
    if (!d.take_real(LENGTH, f.length, [](float v) { return v > 0.0f; })) return 0;
    if (!d.take_real(ANGLE, f.angle)) return 0;
    if (!engine_dialog::take_origin(d, ORIGIN_IDS, f.origin_choice, f.x, f.y)) return 0;
    form = f;
    return 1;
  };
  return d.exec() == 0 ? 0 : 1;
}
