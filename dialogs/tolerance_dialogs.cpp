// The "Datum Reference" (5500) and "Feature Control Frame" (5600) dialogs of
// the Geometric Tolerancing command: origin, leader and connection radios,
// the characteristic combo with its symbol pictures, the tolerance with its
// diameter sign and condition, and the three datum slots one field shows.
//
// Sections: pictures; the datum reference dialog; the frame dialog; the
// wrapper.
#include "engine/window/tolerance_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "dialogs/tolerance_dialog_rules.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/tolerance_frame_strokes.h"
#include "engine/store/saved_state.h"
#include "shell/app/dialog_controls.h"

namespace {

// ---- Pictures ----

constexpr int PICTURE_SIZE = 32;

// The picture of resource 8192 + index: the symbol's line work drawn in a
// 32-pixel square (a frame compartment is 3 by 2 character sizes).
QImage symbol_picture(std::int32_t resource) {
  // A new QImage has undefined pixels, so the white fill has to come before any drawing.
  QImage image(PICTURE_SIZE, PICTURE_SIZE, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  // The 3 by 2 compartment is fitted to the width: a unit is 32 / 3, about 10.67 pixels, so the
  // height takes 21.33 and a lift of 5.33 centres it.
  const float unit = PICTURE_SIZE / 3.0f;
  const float lift = (PICTURE_SIZE - 2.0f * unit) / 2.0f;
  // Symbol coordinates grow upward and image rows downward, so y is turned over: (0, 0) lands at
  // (0, 26.67) and (3, 2) at (32, 5.33).
  const auto at = [&](const Point2& q) { return QPointF(q[0] * unit, PICTURE_SIZE - lift - q[1] * unit); };
  for (const SymbolPiece& piece : tolerance_symbol_pieces(characteristic_of_picture(resource))) {
    if (piece.kind == SymbolPiece::ARC) {
      const QPointF c = at(piece.centre);
      const qreal r = piece.radius * unit;
      // QPainter::drawArc counts in sixteenths of a degree, counterclockwise, while the pieces
      // hold radians: a quarter turn of 1.5708 becomes about 90 * 16 = 1440.
      const int start = static_cast<int>(piece.start * 180.0f / 3.141592f * 16.0f);
      const int span = static_cast<int>((piece.end - piece.start) * 180.0f / 3.141592f * 16.0f);
      p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, span);
      continue;
    }
    QPolygonF poly;
    for (const Point2& q : piece.points) poly << at(q);
    if (piece.kind == SymbolPiece::FILL) {
      p.setBrush(Qt::black);
      p.drawPolygon(poly);
      p.setBrush(Qt::NoBrush);
    } else {
      p.drawPolyline(poly);
    }
  }
  return image;
}

// draw_tolerance_symbol_item: one characteristic of the combo, its picture
// one pixel inside the item's corner and its text 23 pixels in.
class SymbolItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the whole item, background first, so the selection colours have to be chosen here too.
  // The row number picks the picture, so the combo's items must stand in characteristic order: row
  // 0 takes resource 8192, the first characteristic.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!index.isValid()) return;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette& pal = option.palette;
    painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
    painter->drawImage(option.rect.topLeft() + QPoint(1, 1), symbol_picture(8192 + index.row()));
    painter->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    // The picture covers 32 pixels from pixel 1, so text that starts at 23 + 12 = 35 clears it.
    painter->drawText(option.rect.adjusted(23 + 12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data().toString());
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // At least 34 pixels high, which leaves one pixel above and one below the picture.
    s.setHeight(std::max(s.height(), std::max(23, PICTURE_SIZE + 2)));
    return s;
  }
};

// ---- Shared pieces ----

QRadioButton* radio(QWidget* owner, QLayout* layout, int id, const char* text, QButtonGroup* group) {
  // The same number serves as control id and group id, so what idClicked reports can be compared
  // with the ids the control helpers use.
  auto* b = new QRadioButton(QString::fromLatin1(text), owner);
  set_control_id(b, id);
  layout->addWidget(b);
  group->addButton(b, id);
  return b;
}

// Ids run upward from `first` in label order, so the order of the labels fixes the numbers that
// reach the result codes: from 5601 the third label is 5603 and reads as choice 3. The new button
// group comes back through `group`, so connections to it have to follow this call.
QGroupBox* radio_group(QWidget* owner, const char* title, int first, std::initializer_list<const char*> labels,
                       QButtonGroup*& group) {
  auto* box = new QGroupBox(QString::fromLatin1(title), owner);
  auto* v = new QVBoxLayout(box);
  group = new QButtonGroup(owner);
  int id = first;
  for (const char* l : labels) radio(box, v, id++, l, group);
  return box;
}

QLineEdit* edit(QWidget* owner, int id) {
  auto* e = new QLineEdit(owner);
  set_control_id(e, id);
  return e;
}

// OK closes the dialog only if `accept` returns true. The lambda takes `accept` by value because
// the reference may be gone once this function returns, well before a click.
void add_ok_cancel(QDialog* d, QVBoxLayout* layout, const std::function<bool()>& accept) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* ok = new QPushButton("OK", d);
  set_control_id(ok, 1);
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", d);
  set_control_id(cancel, 2);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  QObject::connect(ok, &QPushButton::clicked, d, [d, accept] {
    if (accept()) d->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
}

// The "X:" and "Y:" fields of a keyed origin.
QHBoxLayout* origin_fields(QWidget* owner, int x_id, int y_id) {
  auto* xy = new QHBoxLayout;
  xy->addWidget(new QLabel("X:", owner));
  xy->addWidget(edit(owner, x_id));
  xy->addWidget(new QLabel("Y:", owner));
  xy->addWidget(edit(owner, y_id));
  return xy;
}

// The origin fields: numbers only with Key In Coordinates; seeded from the
// last keyed symbol origin, which takes them once every field is accepted.
bool read_origin(QWidget* d, std::int32_t origin, int x_id, int y_id, float out[2]) {
  // For an origin that is not keyed in, `out` is the stored origin, so the callers can write it
  // back without a test and change nothing.
  out[0] = CMDSTA.symbol_origin[0], out[1] = CMDSTA.symbol_origin[1];
  if (!coordinates_keyed(origin)) return true;
  std::int32_t ok_x = 0, ok_y = 0;
  out[0] = read_real_field(d, x_id, ok_x);
  if (ok_x != 1) return reject_field(d, x_id) == 0;
  out[1] = read_real_field(d, y_id, ok_y);
  if (ok_y != 1) return reject_field(d, y_id) == 0;
  return true;
}

// Text into integer words from word `first` (numbered from 1), NUL ended.
void put_text(std::int32_t first, const std::string& text, std::size_t words) {
  // The zeroed buffer pads the text, so old contents of the words are overwritten: 0.005 into
  // three words is 5 characters and 7 NULs. Copying at most 15 characters keeps the buffer's last
  // byte NUL.
  char buffer[16] = {};
  std::memcpy(buffer, text.data(), std::min(text.size(), sizeof buffer - 1));
  std::memcpy(&CONWRK.int_params[first - 1], buffer, std::min(words * 4, sizeof buffer));
}

// ---- The datum reference dialog ----

enum DatumIds {
  // The ends of these ranges appear below as plain numbers (5505, 5510, 5516), so moving a range
  // means changing those too.
  D_ORIGIN = 5501,  // 5501-5505
  D_LEADER = 5506,  // 5506-5510
  D_CONNECTION = 5511,  // 5511-5516
  D_TEXT = 5517,
  D_X = 5518,
  D_Y = 5519,
  D_ARC = 5520,
};

// Clicks on origin and leader run update_enabled; OK runs accept_fields, which stores the letters
// and the origin and leaves the result in `code`. The wrapper reads `code` after an accepted exec.
class DatumReferenceDialog : public QDialog {
 public:
  explicit DatumReferenceDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle("Datum Reference");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Datum Reference:", this));
    auto* text = edit(this, D_TEXT);
    text->setMaxLength(8);
    top->addWidget(text);
    layout->addLayout(top);
    layout->addWidget(radio_group(this, "Origin", D_ORIGIN,
                                  {"Crosshair Position", "Key In Coordinates", "Choose Point",
                                   "Above Datum or Feature Control Box", "Below Datum or Feature Control Box"},
                                  origin_));
    layout->addLayout(origin_fields(this, D_X, D_Y));
    auto* arc = new QCheckBox("Leader to Center (Arcs Only)?", this);
    set_control_id(arc, D_ARC);
    layout->addWidget(arc);
    layout->addWidget(radio_group(this, "Leader or Extension Line", D_LEADER,
                                  {"None", "Leader to Start of Text", "Leader from End of Text",
                                   "Extension Line to Geometry", "Extension Line to Dimension"},
                                  leader_));
    layout->addWidget(radio_group(
        this, "Connection Location", D_CONNECTION,
        {"Middle Left", "Middle Right", "Lower Left", "Lower Right", "Upper Right", "Upper Left"}, connection_));
    connection_->setExclusive(false);  // none checked until one is chosen
    add_ok_cancel(this, layout, [this] { return accept_fields(); });
    check_radio(this, D_ORIGIN);
    check_radio(this, D_LEADER);
    write_real_field(this, D_X, CMDSTA.symbol_origin[0]);
    write_real_field(this, D_Y, CMDSTA.symbol_origin[1]);
    // With the group not exclusive, this handler keeps a single radio checked. Clicking the
    // checked radio switches it off and the loop switches it on again, so after the first choice
    // there is no way back to none. setChecked does not raise idClicked, so the handler does not
    // call itself.
    connect(connection_, &QButtonGroup::idClicked, this, [this](int id) {
      for (QAbstractButton* b : connection_->buttons()) b->setChecked(connection_->id(b) == id);
    });
    connect(origin_, &QButtonGroup::idClicked, this, [this] { update_enabled(); });
    connect(leader_, &QButtonGroup::idClicked, this, [this] { update_enabled(); });
    // idClicked comes from clicks and not from the checks made above, so the opening state has to
    // be set by a direct call.
    update_enabled();
  }
  std::int32_t code = 0;

 private:
  std::int32_t origin() const { return get_radio_choice(const_cast<DatumReferenceDialog*>(this), D_ORIGIN, 5505); }
  std::int32_t leader() const { return get_radio_choice(const_cast<DatumReferenceDialog*>(this), D_LEADER, 5510); }
  void update_enabled() {
    const std::int32_t o = origin(), l = leader();
    enable_control_range(this, D_X, D_Y, coordinates_keyed(o));
    enable_control_range(this, D_LEADER, 5510, leader_choosable(o));
    enable_control_range(this, D_CONNECTION, 5516, connection_choosable(o, l));
    enable_control_range(this, D_ARC, D_ARC, arc_box_choosable(o, l));
  }
  bool accept_fields() {
    const std::string text = field_text(this, D_TEXT);
    if (text.empty()) return reject_field(this, D_TEXT) == 0;
    DatumDialogChoices c;
    c.origin = origin();
    float at[2];
    if (!read_origin(this, c.origin, D_X, D_Y, at)) return false;
    // Written after the last test that can refuse, so a refused OK leaves the stored origin alone.
    CMDSTA.symbol_origin[0] = at[0], CMDSTA.symbol_origin[1] = at[1];
    c.leader = leader();
    c.connection = get_radio_choice(this, D_CONNECTION, 5516);
    // A tick can outlast the choice that allowed it, as when it is made with leader 2 and leader 4
    // is chosen afterwards. The rule is therefore tested again, and such a tick stays out of the
    // code.
    c.arc_centre = is_checked(this, D_ARC) && arc_box_choosable(c.origin, c.leader);
    c.letters = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 8));
    // At most eight letters go into words 5 to 7; three words hold 12 bytes, so a NUL follows even
    // a full text.
    put_text(5, text.substr(0, 8), 3);
    code = datum_dialog_code(c);
    return true;
  }
  QButtonGroup* origin_ = nullptr;
  QButtonGroup* leader_ = nullptr;
  QButtonGroup* connection_ = nullptr;
};

// ---- The frame dialog ----

enum FrameIds {
  F_ORIGIN = 5601,  // 5601-5605
  F_LEADER = 5606,  // 5606-5610
  F_CONNECTION = 5611,  // 5611-5616
  F_CHARACTERISTIC = 5617,
  F_TOLERANCE = 5618,
  F_DIAMETER = 5619,
  F_CONDITION = 5620,  // 5620-5623
  F_SLOT_LABEL = 5624,
  F_DATUM = 5625,
  F_DATUM_CONDITION = 5626,  // 5626-5629
  F_SCROLL = 5630,
  F_X = 5631,
  F_Y = 5632,
  F_ARC = 5633,
};

// The order is the numbering. The tolerance's own group reads these as 1 to 4, while a datum slot
// stores 0 to 3, so None is 1 in the one and 0 in the other.
constexpr const char* CONDITIONS[] = {"None", "Maximum Material Condition (MMC)", "Regardless of Feature Size (RFS)",
                                      "Least Material Condition (LMC)"};

// One field, one label and one set of condition radios stand for three datums. datum_slots_ holds
// the entries and datum_slot_index_ says which is shown; edits go straight into that slot, and
// show_slot brings the controls back in line. accept_fields therefore reads the slots and not the
// datum widgets.
class FeatureControlFrameDialog : public QDialog {
 public:
  FeatureControlFrameDialog(QWidget* owner, std::string_view list) : QDialog(owner) {
    setWindowTitle("Feature Control Frame");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    left->addWidget(radio_group(this, "Origin", F_ORIGIN,
                                {"Crosshair Position", "Key In Coordinates", "Choose Point",
                                 "Above Datum or Feature Control Frame", "Below Datum or Feature Control Frame"},
                                origin_));
    left->addLayout(origin_fields(this, F_X, F_Y));
    left->addWidget(radio_group(
        this, "Leader or Extension Line", F_LEADER,
        {"None", "From Start of Text", "From End of Text", "Extension Line to Geometry", "Extension Line to Dimension"},
        leader_));
    left->addWidget(radio_group(
        this, "Connection Location", F_CONNECTION,
        {"Middle Left", "Middle Right", "Lower Left", "Lower Right", "Upper Right", "Upper Left"}, connection_));
    auto* arc = new QCheckBox("Leader Arrow from Arc Center (Arcs only)?", this);
    set_control_id(arc, F_ARC);
    left->addWidget(arc);

    right->addWidget(new QLabel("Geometric Characteristic:", this));
    auto* combo = new QComboBox(this);
    set_control_id(combo, F_CHARACTERISTIC);
    combo->setItemDelegate(new SymbolItemDelegate(combo));
    // Thirteen items match the thirteen pictures, resources 8192 to 8204, which the delegate finds
    // by row.
    const std::vector<std::string> items = counted_list_items(13, list);
    for (const std::string& item : items) combo->addItem(QString::fromLatin1(item.c_str()));
    combo->setCurrentIndex(0);
    right->addWidget(combo);
    auto* tol = new QHBoxLayout;
    tol->addWidget(new QLabel("Tolerance:", this));
    tolerance_ = edit(this, F_TOLERANCE);
    tolerance_->setMaxLength(8);
    tol->addWidget(tolerance_);
    right->addLayout(tol);
    auto* diameter = new QCheckBox("Add Diameter Symbol?", this);
    set_control_id(diameter, F_DIAMETER);
    right->addWidget(diameter);
    right->addWidget(radio_group(this, "Material Condition Symbol", F_CONDITION,
                                 {CONDITIONS[0], CONDITIONS[1], CONDITIONS[2], CONDITIONS[3]}, condition_));
    auto* datums = new QGroupBox("Datum References", this);
    auto* dv = new QGridLayout(datums);
    label_ = new QLabel("Secondary:", datums);
    set_control_id(label_, F_SLOT_LABEL);
    datum_ = edit(datums, F_DATUM);
    datum_->setMaxLength(8);
    scroll_ = new QScrollBar(Qt::Vertical, datums);
    set_control_id(scroll_, F_SCROLL);
    scroll_->setRange(0, 2);
    scroll_->setPageStep(1);
    dv->addWidget(label_, 0, 0);
    dv->addWidget(datum_, 0, 1);
    dv->addWidget(scroll_, 0, 2);
    dv->addWidget(radio_group(datums, "Material Condition Symbol", F_DATUM_CONDITION,
                              {CONDITIONS[0], CONDITIONS[1], CONDITIONS[2], CONDITIONS[3]}, datum_condition_),
                  1, 0, 1, 3);
    right->addWidget(datums);
    add_ok_cancel(this, layout, [this] { return accept_fields(); });

    check_radio(this, F_ORIGIN);
    check_radio(this, F_LEADER);
    check_radio(this, F_CONNECTION);
    check_radio(this, F_CONDITION);
    check_radio(this, F_DATUM_CONDITION);
    write_real_field(this, F_X, CMDSTA.symbol_origin[0]);
    write_real_field(this, F_Y, CMDSTA.symbol_origin[1]);
    connect(origin_, &QButtonGroup::idClicked, this, [this] { update_enabled(); });
    connect(leader_, &QButtonGroup::idClicked, this, [this] { update_enabled(); });
    connect(diameter, &QCheckBox::toggled, this, [this](bool on) { tolerance_->setMaxLength(tolerance_limit(on)); });
    // textEdited reports typing and not setText, so show_slot can load another slot's letters
    // without this handler storing them again. Calling show_slot here enables the conditions with
    // the first letter and disables them when the field is emptied.
    connect(datum_, &QLineEdit::textEdited, this, [this](const QString& t) {
      datum_slots_[static_cast<std::size_t>(datum_slot_index_)].text = t.toLatin1().left(8).toStdString();
      show_slot();
    });
    connect(datum_condition_, &QButtonGroup::idClicked, this, [this](int id) {
      datum_slots_[static_cast<std::size_t>(datum_slot_index_)].condition = id - F_DATUM_CONDITION;
    });
    // The scroll bar's value is the slot number itself, so it is passed on as a thumb position.
    // When show_slot finds the same value in the bar it does not set it, and no second signal
    // follows.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
      datum_slot_index_ = scrolled_slot(datum_slot_index_, 4, v);
      show_slot();
    });
    update_enabled();
    show_slot();
  }
  std::int32_t code = 0;

 private:
  std::int32_t choice(int first, int last) { return get_radio_choice(this, first, last); }
  void update_enabled() {
    const std::int32_t o = choice(F_ORIGIN, 5605), l = choice(F_LEADER, 5610);
    enable_control_range(this, F_X, F_Y, coordinates_keyed(o));
    enable_control_range(this, F_LEADER, 5610, leader_choosable(o));
    enable_control_range(this, F_CONNECTION, 5616, connection_choosable(o, l));
    enable_control_range(this, F_ARC, F_ARC, arc_box_choosable(o, l));
  }
  // The shown slot: its label, letters and condition; the field only once
  // the slots before it have letters, the conditions only with letters.
  void show_slot() {
    const auto& s = datum_slots_[static_cast<std::size_t>(datum_slot_index_)];
    if (scroll_->value() != datum_slot_index_) scroll_->setValue(datum_slot_index_);
    label_->setText(slot_label(datum_slot_index_));
    // Setting the text moves the cursor to the end, so a field that already matches is left alone;
    // otherwise typing in the middle of a datum would make the cursor jump.
    if (datum_->text().toLatin1().toStdString() != s.text) datum_->setText(QString::fromLatin1(s.text.c_str()));
    check_radio(this, F_DATUM_CONDITION + s.condition);
    const bool usable = slot_usable(datum_slots_, datum_slot_index_);
    datum_->setEnabled(usable);
    enable_control_range(this, F_DATUM_CONDITION, 5629, usable && !s.text.empty());
  }
  bool accept_fields() {
    FrameDialogChoices c;
    c.origin = choice(F_ORIGIN, 5605);
    float at[2];
    if (!read_origin(this, c.origin, F_X, F_Y, at)) return false;
    // A combo without a current item has index -1, which the clamp turns into 0, the first
    // characteristic.
    c.characteristic =
        std::clamp(static_cast<QComboBox*>(dialog_control(this, F_CHARACTERISTIC))->currentIndex(), 0, 12);
    c.diameter = is_checked(this, F_DIAMETER);
    std::string tol = field_text(this, F_TOLERANCE);
    if (tol.empty()) return reject_field(this, F_TOLERANCE) == 0;
    // Eleven characters and a NUL fill the 12 bytes of the three words written below, and a length
    // up to 11 fits the four bits it has in the code.
    tol = tol.substr(0, 11);
    c.tolerance_length = static_cast<std::int32_t>(tol.size());
    // frame_dialog_code subtracts 1 from the condition, so a 0 here would take 4096 from the sum;
    // max holds it at 1, None.
    c.condition = std::max(choice(F_CONDITION, 5623), 1);
    c.datum_slots = datum_slots_;
    c.leader = std::max(choice(F_LEADER, 5610), 1);
    c.connection = std::max(choice(F_CONNECTION, 5616), 1);
    c.arc_centre = is_checked(this, F_ARC) && arc_box_choosable(c.origin, c.leader);
    // Nothing below can refuse, so a refused OK leaves the stored origin and the parameter words
    // as they were.
    CMDSTA.symbol_origin[0] = at[0], CMDSTA.symbol_origin[1] = at[1];
    put_text(3, tol, 3);
    for (std::size_t i = 0; i < 3; ++i) {
      // Each slot uses three words, its letter count and then two words of letters: 6 with 7 and
      // 8, 9 with 10 and 11, 12 with 13 and 14, clear of the tolerance in 3 to 5. An empty slot
      // writes a count of 0 and clears its old letters.
      const std::int32_t at = 6 + 3 * static_cast<std::int32_t>(i);
      put_text(at + 1, datum_slots_[i].text, 2);
      CONWRK.int_params[at - 1] = static_cast<std::int32_t>(datum_slots_[i].text.size());
    }
    code = frame_dialog_code(c);
    return true;
  }
  QButtonGroup* origin_ = nullptr;
  QButtonGroup* leader_ = nullptr;
  QButtonGroup* connection_ = nullptr;
  QButtonGroup* condition_ = nullptr;
  QButtonGroup* datum_condition_ = nullptr;
  QLineEdit* tolerance_ = nullptr;
  QLineEdit* datum_ = nullptr;
  QLabel* label_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  std::array<DatumSlot, 3> datum_slots_{};  // emptied on every opening
  std::int32_t datum_slot_index_ = 0;
};

// Takes the first visible main window among the top-level widgets and otherwise falls back on the
// active window, which may be null.
QWidget* owner_window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
  return QApplication::activeWindow();
}

}  // namespace

// ---- The wrapper ----

std::int32_t run_tolerance_frame_dialog(std::int32_t& kind, std::string_view characteristics) {
  // Kind 1 opens the datum reference and any other value the control frame, which alone uses
  // `characteristics`. The dialog is a local object that outlives its own closing, so `code` can
  // still be read after exec. Both codes include an origin of at least 1, which leaves 0 for
  // Cancel.
  if (kind == 1) {
    DatumReferenceDialog dialog(owner_window());
    return dialog.exec() == QDialog::Accepted ? dialog.code : 0;
  }
  FeatureControlFrameDialog dialog(owner_window(), characteristics);
  return dialog.exec() == QDialog::Accepted ? dialog.code : 0;
}
