// Washers, pins and rivets in dialog mode: the definition's dialog
// answered as a user does (a size chosen or Specify typed, the view, Key
// In Coordinates, OK), the part drawn at the keyed origin; the pin lists
// refused in metric sizes; a pipe elbow from its pipe dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cmath>

#include "engine/window/layer_messages.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/library/small_part_dialog_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

using SmallPartDialogs = SmallPartBoxesFixture;

TEST_F(SmallPartDialogs, AHalfInchPlainWasherChosenFromItsListIsDrawnInSideView) {
  CMDSTA.drafting_kind = 153;  // the plain washer's first entry
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Plain Washer Definition");
    choose(d, 16);
    EXPECT_NEAR(real_in(d, 5707), 1.37f, 1e-6f);  // the outside diameter of 1/2
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);  // the part shown
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 6u);
  expect_line(s[1], -0.685f, 0.109f, 0.685f, 0.109f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0.109f);
  EXPECT_EQ(CMDSTA.drafting_kind, 36);  // the plain washer's repeat step comes next
}

TEST_F(SmallPartDialogs, AClevisPinSpecifiedInItsDialogIsDrawnFromTheTypedValues) {
  CMDSTA.drafting_kind = 159;
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Clevis Pin Definition");
    choose(d, 1);
    type_into(d, 5706, "0.3");
    type_into(d, 5707, "0.1");
    type_into(d, 5708, "0.5");
    type_into(d, 5709, "0.12");
    type_into(d, 5704, "2");
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 17u);
  expect_line(s[0], -0.25f, 0, 0.25f, 0);  // head diameter 0.5
  expect_line(s[7], -0.15f, 0, -0.15f, -2 + 0.03f);  // diameter 0.3, length 2
  expect_line(s[16], 0, 0.18f, 0, -2.15f);  // the axis past the end by half the diameter
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 2 - 0.1f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_SIZE - 1], 0.3f);
}

TEST_F(SmallPartDialogs, PinListsAreNotOfferedInMetricSizes) {
  SYSMOD.library_metric = 1;
  CMDSTA.drafting_kind = 164;  // the roll pin's first entry
  type_lines({"[", "["});  // the pin menu shown again, then the main menu: both left
  (void)library();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "This item not available in metric sizes.");
  EXPECT_EQ(CMDSTA.drafting_kind, STATE_MAIN_MENU);
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(SmallPartDialogs, ARivetDialogRefusesAHalfInchRoundCountersinkAndTakesALargerOne) {
  CMDSTA.drafting_kind = 167;
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Round Countersink Head Rivet Definition");
    type_into(d, 6701, "0.5");
    type_into(d, 6702, "1");
    click(d, 6705);
    click(d, 6707);
    type_into(d, 6710, "2");
    type_into(d, 6711, "1");
    click(d, 1);
    EXPECT_TRUE(d.isVisible());  // the size is refused: its limits are exclusive
    type_into(d, 6701, "0.6");
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 9u);
  expect_line(s[0], -0.905f * 0.6f, 0, 0.905f * 0.6f, 0);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 1);
}

// A 90 degree elbow defined in its pipe dialog: 1/2 inch, side view, end 2
// to the right, Key In Coordinates at the test origin; the bend arcs of
// the mirrored elbow about (x0 + 0.871, y0 + 0.231).
TEST_F(SmallPartDialogs, APipeElbowDefinedInItsDialogIsDrawnAtTheKeyedOrigin) {
  CMDSTA.drafting_kind = 195;  // the 90 degree elbow's definition step
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Pipe Definition");
    auto* sizes = qobject_cast<QComboBox*>(dialog_control(&d, 4510));
    ASSERT_NE(sizes, nullptr);
    sizes->setCurrentIndex(sizes->findData(6));
    click(d, 4502);  // side view
    click(d, 4517);  // End 2 right
    click(d, 4505);  // Key In Coordinates
    type_into(d, 4508, "2");
    type_into(d, 4509, "1");
    click(d, 1);
  });
  EXPECT_EQ(library().reached, 82);
  std::int32_t bends = 0;
  for (const Shape& e : part())
    if (e.type != TYPE_LINE && std::fabs(e.x1 - 0.871f) < EPS && std::fabs(e.y1 - 0.231f) < EPS) ++bends;
  EXPECT_EQ(bends, 2);
  EXPECT_EQ(DELCOM.pipe_end_rows[1], 6);
  EXPECT_EQ(CMDSTA.drafting_kind, 90);  // the check and placement comes next
}

}  // namespace
