// Grease fittings, retaining rings and springs in dialog mode: each dialog
// opened by its definition, checked as it opens, answered as a user does
// (Key In Coordinates at the test origin, OK) and the part drawn; the
// spring dialog's fit refusals.
#include <gtest/gtest.h>

#include <QComboBox>

#include "tests/dialogs/dialog_typing.h"
#include "tests/library/small_part_dialog_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class ComponentDialogs : public SmallPartDialogFixture {
 protected:
  void SetUp() override {
    SmallPartDialogFixture::SetUp();
    DELCOM.no_centre_lines = 1;
  }
  // Key In Coordinates (the origin group's second button) at the test origin.
  static void key_in(QWidget& d, std::int32_t origin, std::int32_t x) {
    click(d, origin + 1);
    type_into(d, x, "2");
    type_into(d, x + 1, "1");
  }
};

TEST_F(ComponentDialogs, TheGreaseFittingDialogOpensOnAStraightPipeThreadFittingAtNoAngle) {
  CMDSTA.drafting_kind = 228;
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Grease Fittings Definition");
    EXPECT_TRUE(is_checked(&d, 6201));
    EXPECT_TRUE(is_checked(&d, 6204));
    EXPECT_FLOAT_EQ(real_in(d, 6208), 0);
    key_in(d, 6210, 6214);
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 8u);  // the straight top view without centre lines
  expect_circle(s[6], 0.13f);
  EXPECT_EQ(DELCOM.library_kind, 1);
  EXPECT_EQ(DELCOM.library_subkind, 1);
  EXPECT_EQ(CMDSTA.drafting_kind, 102);  // the placement comes back next
}

TEST_F(ComponentDialogs, TheRingListHoldsTheFortySixSizesAndGivesTheRowOfTheChosenOne) {
  struct Case {
    int position;
    const char* text;
    float outside_radius;  // D / 2 of the row the position stands for
  };
  const Case cases[] = {{0, "0.2500", 0.134f}, {43, "3.0000", 1.591f}, {45, "3.1250", 1.6575f}};
  for (const Case& c : cases) {
    CMDSTA.drafting_kind = 231;
    DialogAnswer answer([&c](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Retaining Ring Definition");
      EXPECT_TRUE(is_checked(&d, 6310));
      auto* sizes = qobject_cast<QComboBox*>(dialog_control(&d, 6313));
      ASSERT_NE(sizes, nullptr);
      EXPECT_EQ(sizes->count(), 46);
      EXPECT_EQ(sizes->currentIndex(), 0);
      EXPECT_EQ(sizes->itemText(42), "2.8750");  // 2.9375 left out
      sizes->setCurrentIndex(c.position);
      EXPECT_EQ(sizes->currentText(), c.text);
      key_in(d, 6301, 6305);
      click(d, 1);
    });
    EXPECT_EQ(library().reached, 82) << c.text;
    const std::vector<Shape> s = part();
    ASSERT_EQ(s.size(), 10u) << c.text;
    EXPECT_NEAR(s[0].r, c.outside_radius, 1e-5f) << c.text;
    DELCOM.place_step = PLACE_START;
  }
}

TEST_F(ComponentDialogs, TheSpringDialogRefusesASpringThatDoesNotFitItsLength) {
  struct Case {
    bool extension;
    const char* diameter;
    const char* wire;
    const char* coils;
    const char* too_short;
    const char* fits;
    std::int32_t refused_field;
  };
  const Case cases[] = {{false, "0.5", "0.1", "10", "0.99", "1", 6415}, {true, "1", "0.1", "10", "2.59", "2.6", 6414}};
  for (const Case& c : cases) {
    CMDSTA.drafting_kind = 233;
    DialogAnswer answer([&c](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Spring Definition");
      EXPECT_TRUE(is_checked(&d, 6410));
      if (c.extension) click(d, 6411);
      type_into(d, 6412, c.diameter);
      type_into(d, 6413, c.wire);
      type_into(d, 6415, c.coils);
      type_into(d, 6414, c.too_short);
      key_in(d, 6404, 6408);
      click(d, 1);
      EXPECT_TRUE(d.isVisible()) << c.too_short;
      EXPECT_EQ(d.focusWidget(), dialog_control(&d, c.refused_field)) << c.too_short;
      type_into(d, 6414, c.fits);
      click(d, 1);
    });
    EXPECT_EQ(library().reached, 82) << c.fits;
    EXPECT_EQ(DELCOM.library_kind, c.extension ? 2 : 1);
    EXPECT_EQ(DELCOM.library_count, 10);
    EXPECT_EQ(part().size(), c.extension ? 7u : 2u);  // end-on
    DELCOM.place_step = PLACE_START;
  }
}

}  // namespace
