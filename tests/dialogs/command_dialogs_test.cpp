// The polygon and array commands in dialog mode: each asks its definition
// in its dialog, which the test fills in as a user does, and the entity it
// stores follows from the dialog's fields; a dialog answered with Cancel
// stores nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "dialogs/dialog_controls.h"
#include "engine/construct/polygon_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "tests/engine/construct/arc_prompt_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Answers the modal dialogs that show one after the other, each with the
// next function; the test fails when fewer show.
class DialogSequence {
 public:
  explicit DialogSequence(std::vector<std::function<void(QWidget&)>> answers) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w == last_ || next_ >= answers_.size()) return;
      last_ = w;
      answers_[next_++](*w);
    });
    timer_.start(5);
  }
  ~DialogSequence() { EXPECT_EQ(next_, answers_.size()) << "dialogs shown"; }

 private:
  std::vector<std::function<void(QWidget&)>> answers_;
  std::size_t next_ = 0;
  QPointer<QWidget> last_;
  QTimer timer_;
};

void type_into(QWidget& d, std::int32_t id, const QString& text) {
  auto* e = qobject_cast<QLineEdit*>(dialog_control(&d, id));
  ASSERT_NE(e, nullptr) << id;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}
// Clicks button `id` near its left end, where a radio button or a check
// box has its mark.
void click(QWidget& d, std::int32_t id) {
  auto* b = qobject_cast<QAbstractButton*>(dialog_control(&d, id));
  ASSERT_NE(b, nullptr) << id;
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}
void cancel(QWidget& d) { click(d, 2); }

class CommandDialogs : public ArcPromptFixture {
 protected:
  void SetUp() override {
    ensure_application();
    ArcPromptFixture::SetUp();
    polygon_command = PolygonCommandState{};
    // The array display pass goes straight back to the command too.
    saved_links_.push_back({LINK_PASS_S, link_entry(LINK_PASS_S)});
    set_link_entry(LINK_PASS_S, [] { transfer_to_link(CMDSTA.return_link); });
    ICNTL.dialog_mode = 1;
    CMDSTA.display_precision = 3;
    CMDSTA.last_radius = 2;
  }
  void TearDown() override {
    ICNTL.dialog_mode = 0;
    ArcPromptFixture::TearDown();
  }
};

TEST_F(CommandDialogs, AFourSidedNgonOfInsideRadiusOneHasItsCornersAtPlusOrMinusOne) {
  {
    DialogSequence dialogs({[](QWidget& d) {
                              type_into(d, 3006, "4");
                              click(d, 3002);
                              type_into(d, 3004, "0");
                              type_into(d, 3005, "0");
                              type_into(d, 3010, "1");
                              click(d, 3012);  // one closed string
                              click(d, 1);
                            },
                            cancel});
    CMDSTA.sub_item = POLYGON_NGON;
    run(100, POLYGON_NGON, "");
  }
  EXPECT_TRUE(ended());
  const std::vector<std::int32_t> made = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(made.size(), 1u) << console();
  const std::vector<float> r = reals_of(made[0]);
  ASSERT_EQ(r.size(), 3u + 2 * 5);
  EXPECT_EQ(r[1], 5);
  // The sides lie along the axes: the corners at 45 degrees and on round.
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(std::fabs(r[3 + 2 * k]), 1, 1e-5) << k;
    EXPECT_NEAR(std::fabs(r[4 + 2 * k]), 1, 1e-5) << k;
  }
  // Going round, each corner is a quarter turn on from the last.
  for (int k = 0; k < 4; ++k) {
    const float ax = r[3 + 2 * k], ay = r[4 + 2 * k], bx = r[5 + 2 * k], by = r[6 + 2 * k];
    EXPECT_NEAR(ax * bx + ay * by, 0, 1e-5) << k;
  }
}

TEST_F(CommandDialogs, TheNgonDialogCancelledStoresNothing) {
  {
    DialogSequence dialogs({cancel});
    run(100, POLYGON_NGON, "");
  }
  EXPECT_TRUE(ended());
  EXPECT_TRUE(entities_of(TYPE_2D_STRING).empty());
  EXPECT_TRUE(entities_of(TYPE_LINE).empty());
}

TEST_F(CommandDialogs, ACircularArrayFromItsDialogsOmitsTheElementLeftOut) {
  use_real_selection_links();
  ICNTL.dialog_mode = 1;  // the selection words are those of text mode
  const std::int32_t base = line(0, 0, 4, 0);
  const auto [x, y] = at(2, 0);
  put_cursor(x, y);
  {
    DialogSequence dialogs({[](QWidget& d) {
                              click(d, 3207);
                              type_into(d, 3209, "3");
                              type_into(d, 3210, "4");
                              click(d, 3213);
                              click(d, 1);
                            },
                            [](QWidget& d) {
                              click(d, 102);  // element 2 left out
                              click(d, 1);
                            }});
    // Circular (2) from the type menu, the line picked at the cursor; the
    // input then ends at the type menu.
    run(13, 1, "2c");
  }
  const std::vector<std::int32_t> arrays = entities_of(TYPE_CIRC_ARRAY);
  ASSERT_EQ(arrays.size(), 1u) << console();
  EXPECT_EQ(ints_of(arrays[0]), (std::vector<std::int32_t>{base, 4, 3 + 2, 0, 1, 3, 4}));
  const std::vector<float> r = reals_of(arrays[0]);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_FLOAT_EQ(r[0], 3);
  EXPECT_FLOAT_EQ(r[1], 4);
  EXPECT_FLOAT_EQ(r[3], 2);
  EXPECT_NEAR(r[4], 0, 1e-6);
  EXPECT_NEAR(r[5], 90 * 0.017453292f, 1e-6);
}

TEST_F(CommandDialogs, TheArrayDialogCancelledStoresNothing) {
  use_real_selection_links();
  ICNTL.dialog_mode = 1;
  line(0, 0, 4, 0);
  {
    DialogSequence dialogs({cancel});
    run(13, 1, "1");
  }
  EXPECT_TRUE(entities_of(TYPE_RECT_ARRAY).empty());
  EXPECT_TRUE(ended());
}

}  // namespace
