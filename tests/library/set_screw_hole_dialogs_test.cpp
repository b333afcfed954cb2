// Set screws and holes in dialog mode: the part dialogs answered as a user
// does (a size chosen or Specify typed, the view, Key In Coordinates, OK),
// the part drawn at the keyed origin; the pipe tap and SAE port lists
// refused in metric sizes.
#include <gtest/gtest.h>

#include <QComboBox>

#include "engine/window/layer_messages.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/library/small_part_dialog_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

using SetScrewHoleDialogs = SmallPartBoxesFixture;

TEST_F(SetScrewHoleDialogs, ADogPointSetScrewSpecifiedInItsDialogHasItsDogFromTheDiameter) {
  CMDSTA.drafting_kind = 175;  // the dog point's first entry
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Dog Point Set Screw Definition");
    choose(d, 1);
    type_into(d, 5706, "0.3");
    type_into(d, 5707, "0.04");
    type_into(d, 5708, "0.15");
    type_into(d, 5704, "1");
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);  // the part shown
  const std::vector<Shape> s = part();
  ASSERT_GE(s.size(), 5u);
  expect_line(s[1], -0.15f, 0, 0.15f, 0);
  expect_line(s[2], -0.099f, -1, -0.099f, -1.06534f);  // Dp 0.66 x 0.3
  EXPECT_EQ(CMDSTA.drafting_kind, 60);  // its placement step comes next
}

TEST_F(SetScrewHoleDialogs, TheSquareHeadDialogHasItsTitleAndNoSpecify) {
  CMDSTA.drafting_kind = 176;
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Square Head Set Screw Definition");
    EXPECT_LT(sizes(d)->findData(1), 0);
    choose(d, 12);
    type_into(d, 5704, "1");
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);
  const std::vector<Shape> s = part();
  ASSERT_GE(s.size(), 6u);
  // The head's bottom line 1.414 D across the corners of the 1/4 square.
  bool bottom = false;
  for (const Shape& k : s)
    bottom = bottom || (k.type == TYPE_LINE && std::fabs(k.x1 + 0.17675f) < EPS && std::fabs(k.y1) < EPS &&
                        std::fabs(k.x2 - 0.17675f) < EPS && std::fabs(k.y2) < EPS);
  EXPECT_TRUE(bottom);
}

TEST_F(SetScrewHoleDialogs, ATapThruHoleChosenFromItsListIsDrawnOverItsLength) {
  CMDSTA.drafting_kind = 179;
  SYSMOD.library_thread_form = 0;
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Tap Thru Hole Definition");
    choose(d, 8);  // #10
    EXPECT_NEAR(real_in(d, 5706), 0.19f, 1e-6f);
    type_into(d, 5704, "1.5");
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 1u);  // no threads: the axis alone
  expect_line(s[0], 0, 0.095f, 0, -1.595f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 1.5f);
}

TEST_F(SetScrewHoleDialogs, PipeTapAndSaePortListsAreNotOfferedInMetricSizes) {
  SYSMOD.library_metric = 1;
  for (const std::int32_t state : {180, 183}) {
    SCOPED_TRACE(state);
    boxes.clear();
    CMDSTA.drafting_kind = state;
    type_lines({"[", "["});  // the hole menu shown again, then the main menu: both left
    (void)library();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "This item not available in metric sizes.");
    EXPECT_EQ(DELCOM.last_part_count, 0);
  }
}

}  // namespace
