// The dialogs' shared control routines on a small dialog: radio groups,
// number fields, multi-line text, the weight combo, the line-font samples,
// list items, the owner-drawn combo items, and a dialog that comes back
// where it was left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <cstring>
#include <memory>
#include <string>

#include "engine/store/saved_state.h"
#include "shell/app/dialog_controls.h"
#include "shell/app/dialog_window.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Exercises the dialog routines on live Qt widgets, then paints combo items into an image and
// closes and reopens a real dialog. The fixture builds a dialog that stays hidden and names its
// widgets with control numbers, by which the test then sets, reads and fills them. The steps of
// the table test run in order on that one dialog, so a later step meets what an earlier one left
// in the combo. The display precision is shared program state, so it is saved before the test and
// restored after it.
class DialogControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is made, so this call has to precede
    // the dialog.
    ensure_application();
    clear_settings();
    owned_ = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog());
    // The three buttons share a parent, which makes them exclusive in Qt: checking one clears the
    // others.
    for (int id = 7803; id <= 7805; ++id) {
      auto* b = new QRadioButton(QString::number(id), dialog());
      b->setObjectName(QString::number(id));
      layout->addWidget(b);
    }
    auto* edit = new QLineEdit(dialog());
    edit->setObjectName("7801");
    layout->addWidget(edit);
    auto* combo = new QComboBox(dialog());
    combo->setObjectName("7802");
    layout->addWidget(combo);
    saved_precision_ = CMDSTA.display_precision;
  }
  // GoogleTest calls this even after a failed ASSERT has left the test early, so a changed
  // precision does not reach later tests.
  void TearDown() override { CMDSTA.display_precision = saved_precision_; }
  QDialog* dialog() const { return owned_.get(); }
  std::unique_ptr<QDialog> owned_;
  std::int32_t saved_precision_ = 0;
};

TEST_F(DialogControls, TheRoutinesInOneTable) {
  // Radio groups.
  EXPECT_EQ(get_radio_choice(dialog(), 7803, 7805), 0) << "none checked";
  // The choice counts from 1 within the range: 7805 - 7803 + 1 = 3, which leaves 0 free for no
  // button checked.
  check_radio(dialog(), 7805);
  EXPECT_EQ(get_radio_choice(dialog(), 7803, 7805), 3);

  // Number fields.
  struct Field {
    const char* text;
    std::int32_t ok;
    float real;
    // 1.5 is expected as 1, so the integer read drops the fraction; rounding would give 2.
    std::int32_t integer;
  } fields[] = {{"abc", 0, 0.0f, 0}, {"2*3", 1, 6.0f, 6}, {"1.5", 1, 1.5f, 1}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.text);
    set_field_text(dialog(), 7801, f.text);
    // Neither expected outcome is -1, so a real read that leaves ok unwritten fails the check.
    std::int32_t ok = -1;
    EXPECT_EQ(read_real_field(dialog(), 7801, ok), f.real);
    EXPECT_EQ(ok, f.ok);
    EXPECT_EQ(read_int_field(dialog(), 7801, ok), f.integer);
    EXPECT_EQ(ok, f.ok);
  }
  CMDSTA.display_precision = 2;
  write_real_field(dialog(), 7801, 3.14159f);
  EXPECT_EQ(field_text(dialog(), 7801), "3.14");
  write_int_field(dialog(), 7801, -42);
  EXPECT_EQ(field_text(dialog(), 7801), "-42");

  // Multi-line text.
  const char crlf[] = {'A', '\r', '\n', 'B', '\0'};
  char del[8] = {};
  // CR and LF together become one 0x7F, so the four characters A, CR, LF, B shrink to three.
  EXPECT_EQ(crlf_to_del(crlf, del), 3);
  // The literal is split because B is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(std::string(del, 3), std::string("A\x7f"
                                             "B"));
  char back[8];
  // The filler proves that the call writes the closing zero: three characters grow to four, and
  // the fifth byte compared must be 0.
  std::memset(back, 'x', sizeof back);
  del_to_crlf(del, back, 3);
  EXPECT_EQ(std::string(back, 5), std::string("A\r\nB\0", 5));

  // The weight combo.
  CMDSTA.display_precision = 3;
  const float weights[2] = {0.02f, 0.5f};
  fill_weight_combo(dialog(), 7802, 2, weights, 9);
  auto* combo = static_cast<QComboBox*>(dialog_control(dialog(), 7802));
  // Eight raster widths plus a square and a round item for each of the two weights: 8 + 2 * 2 =
  // 12.
  ASSERT_EQ(combo->count(), 12);
  EXPECT_EQ(combo->itemText(0), "1 Raster Units");
  EXPECT_EQ(combo->itemText(7), "8 Raster Units");
  EXPECT_EQ(combo->itemText(8), "0.020 Square");
  EXPECT_EQ(combo->itemText(11), "0.500 Round");
  // Selection 9 counts from 0: item 8 is the square form of 0.020 and item 9 the round one.
  EXPECT_EQ(combo->currentText(), "0.020 Round");

  // List items: a long one is cut at 63 characters, not overrun.
  const std::string long_item(80, 'w');
  fill_combo_from_list(dialog(), 7802, 2, "Short*" + long_item + "*", 1);
  // Two items, not fourteen: filling replaces the twelve weight items already there.
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1).size(), 63);
}

TEST(LineFontSamples, DottedAndSolid) {
  const auto dotted = line_font_sample_segments(9, 102);
  // A dot every 5 pixels from x 1 up to x 101 makes (101 - 1) / 5 + 1 = 21.
  EXPECT_EQ(dotted.size(), 21u);
  for (const auto& [x1, x2] : dotted) EXPECT_EQ(x2 - x1, 1) << "one pixel each";
  const auto solid = line_font_sample_segments(0, 102);
  ASSERT_EQ(solid.size(), 1u);
  // The end is exclusive, as with the dots above, so (1, 101) covers pixels 1 to 100.
  EXPECT_EQ(solid[0], (std::pair<int, int>{1, 101}));
}

// The owner-drawn items of the weight, line-font and colour combos, each
// painted into a 102 x 20 item over a magenta image: the pixels expected
// are worked out from the item's rules (a weight item k is a line k + 1
// pixels wide from x 10 to 91 at y 10; the solid font a line from x 1 to
// 100; the dotted font a pixel at x 1, 6, 11, ...; a colour item a black
// framed swatch from (2, 2), 16 pixels a side).
TEST(OwnerDrawnItems, EachItemPaintsItsLineOrSwatchOverItsBackgroundAndLeavesThePainterAsItWas) {
  ensure_application();
  enum Kind { WEIGHT, FONT, COLOUR };
  enum Expect { INK, BACKGROUND, BLACK, UNTOUCHED };
  struct Case {
    const char* what;
    Kind kind;
    int row;  // -1: an invalid index
    bool selected;
    QPoint at;
    Expect expect;
  };
  // The points sit just on or off each shape. Row 2 draws 3 pixels about y 10, so y 15 is clear,
  // and x 5 and 96 lie outside 10 to 91. A dot falls on x 51 = 1 + 10 * 5, while 53 lies between
  // two dots.
  const Case cases[] = {
      {"weight 1 on its line", WEIGHT, 0, false, {50, 10}, INK},
      {"weight 1 is one pixel high", WEIGHT, 0, false, {50, 12}, BACKGROUND},
      {"weight 3 on its line", WEIGHT, 2, false, {50, 10}, INK},
      {"weight 3 below its line", WEIGHT, 2, false, {50, 15}, BACKGROUND},
      {"weight 3 left of its line", WEIGHT, 2, false, {5, 10}, BACKGROUND},
      {"weight 3 right of its line", WEIGHT, 2, false, {96, 10}, BACKGROUND},
      {"a selected weight's line", WEIGHT, 2, true, {50, 10}, INK},
      {"a selected weight's background", WEIGHT, 2, true, {50, 15}, BACKGROUND},
      {"the solid font's line", FONT, 0, false, {50, 10}, INK},
      {"the solid font's end", FONT, 0, false, {100, 10}, INK},
      {"the solid font past its end", FONT, 0, false, {101, 10}, BACKGROUND},
      {"a dot of the dotted font", FONT, 9, false, {51, 10}, INK},
      {"between the dotted font's dots", FONT, 9, false, {53, 10}, BACKGROUND},
      {"the swatch's frame", COLOUR, 0, false, {2, 10}, BLACK},
      {"left of the swatch", COLOUR, 0, false, {1, 10}, BACKGROUND},
      {"an invalid weight item", WEIGHT, -1, false, {50, 10}, UNTOUCHED},
      {"an invalid font item", FONT, -1, false, {50, 10}, UNTOUCHED},
      {"an invalid colour item", COLOUR, -1, false, {1, 10}, UNTOUCHED},
  };
  // Ten rows make row 9, the dotted font, a valid index. The items hold no data, so the row alone
  // tells a delegate what to draw.
  QStandardItemModel model(10, 1);
  WeightComboDelegate weight(nullptr);
  LineFontComboDelegate font(nullptr);
  ColourComboDelegate colour(nullptr);
  for (const Case& c : cases) {
    QImage image(102, 20, QImage::Format_RGB32);
    // Magenta marks pixels that nothing painted, which tells a filled background from one left
    // alone.
    image.fill(Qt::magenta);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 102, 20);
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled;
    if (c.selected) option.state |= QStyle::State_Selected;
    const QModelIndex index = c.row < 0 ? QModelIndex() : model.index(c.row, 0);
    QPainter painter(&image);
    // Green is not a pen the items are expected to draw with, so a delegate that fails to restore
    // the painter shows up below. The brush stays at Qt's default, NoBrush.
    painter.setPen(Qt::green);
    // The casts give the three delegate types one common pointer type, which the conditional
    // operator needs.
    const QStyledItemDelegate* d = c.kind == WEIGHT ? static_cast<const QStyledItemDelegate*>(&weight)
                                   : c.kind == FONT ? static_cast<const QStyledItemDelegate*>(&font)
                                                    : static_cast<const QStyledItemDelegate*>(&colour);
    d->paint(&painter, option, index);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green)) << c.what << ": the pen as it was";
    EXPECT_EQ(painter.brush().style(), Qt::NoBrush) << c.what << ": the brush as it was";
    painter.end();
    const QPalette& p = option.palette;
    const QColor ink = c.selected ? p.highlightedText().color() : p.text().color();
    const QColor background = c.selected ? p.highlight().color() : p.base().color();
    const QColor want = c.expect == INK          ? ink
                        : c.expect == BACKGROUND ? background
                        : c.expect == BLACK      ? QColor(Qt::black)
                                                 : QColor(Qt::magenta);
    EXPECT_EQ(image.pixelColor(c.at).rgb(), want.rgb()) << c.what;
  }
}

// A dialog of our class, moved and closed, opens where it was left.
TEST(DialogPlacement, ADialogReopensWhereItWasLeft) {
  ensure_application();
  clear_settings();
  QPoint left_at;
  {
    VekDialog first;
    first.setWindowTitle("Placement Check");
    first.resize(200, 100);
    // exec() blocks until the dialog closes, so the answer has to be in place before it; accept()
    // is what lets exec() return.
    DialogAnswer answer([&](QWidget& w) {
      w.move(140, 90);
      // Takes the position Qt reports rather than assuming 140, 90, so the comparison holds even
      // if the window system adjusts the move.
      left_at = w.pos();
      static_cast<QDialog&>(w).accept();
    });
    first.exec();
  }
  VekDialog second;
  // The caption has to match the first dialog's, since placements are stored under it.
  second.setWindowTitle("Placement Check");
  second.resize(200, 100);
  QPoint opened_at;
  {
    DialogAnswer answer([&](QWidget& w) {
      opened_at = w.pos();
      static_cast<QDialog&>(w).reject();
    });
    second.exec();
  }
  EXPECT_EQ(opened_at, left_at);
}

}  // namespace
