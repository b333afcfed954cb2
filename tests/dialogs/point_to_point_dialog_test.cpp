// The Point to Point Tool Path Definition dialog as a user fills it in: the
// first tool and its computed feed, the spin control's limits, the tool
// table stepped through with the scroll bar, the tap's threads per inch in
// inch and metric drawings, a refused field keeping the dialog on its tool,
// and OK storing the axis, the positions and the cycle program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <functional>

#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"
#include "engine/window/nc_dialogs.h"
#include "nc/block_ncstate.h"
#include "nc/point_to_point.h"
#include "nc/tool_path_store.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class PointToPointDialog : public EntityStoreFixture {
 protected:
  void SetUp() override {
    EntityStoreFixture::SetUp();
    ensure_application();
    clear_settings();
    CMDSTA.display_precision = 4;
    CMDSTA.units_scale = 1.0f;
    NCSTATE = NcstateBlock{};
    NCSTATE.sfm = 200;
    NCSTATE.tool_radius = 0.25f;
    NCSTATE.gage_length = 4.0f;
    NCSTATE.clear_plane = 0.1f;
    NCSTATE.retract_plane = 1.0f;
    begin_cycle_program();
  }
  static std::int32_t answered(const std::function<void(QWidget&)>& answer) {
    DialogAnswer a(answer);
    return run_point_to_point_dialog();
  }
  static QString tool_title(QWidget& d) { return qobject_cast<QGroupBox*>(dialog_control(&d, 10329))->title(); }
  static QSpinBox* spin(QWidget& d) { return qobject_cast<QSpinBox*>(dialog_control(&d, 10353)); }
  static QScrollBar* scroll(QWidget& d) { return qobject_cast<QScrollBar*>(dialog_control(&d, 10351)); }
};

TEST_F(PointToPointDialog, ItOpensWithOneSpotDrillAndItsComputedFeed) {
  const std::int32_t code = answered([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Point to Point Tool Path Definition");
    EXPECT_EQ(tool_title(d), "Tool 1");
    EXPECT_TRUE(is_checked(&d, 10320));  // Spot Drill
    EXPECT_TRUE(is_checked(&d, 10303));  // View Normal
    EXPECT_TRUE(is_checked(&d, 10308));
    EXPECT_TRUE(is_checked(&d, 10314));
    EXPECT_TRUE(is_checked(&d, 10335));  // Default Cycle
    EXPECT_FALSE(dialog_control(&d, 10302)->isEnabled());
    EXPECT_FALSE(dialog_control(&d, 10311)->isEnabled());
    EXPECT_EQ(int_in(d, 10352), 1);
    EXPECT_FLOAT_EQ(real_in(d, 10330), 0.5f);
    EXPECT_FLOAT_EQ(real_in(d, 10331), 4.0f);
    EXPECT_FLOAT_EQ(real_in(d, 10333), 1.0f);  // body diameter 4x
    // A spot drill of 0.5: k = 4, b = (0.5 - 0.0625) x 0.016 x 0.8, feed b x 200.
    EXPECT_NEAR(real_in(d, 10338), 1.12f, 1e-4);
    EXPECT_FLOAT_EQ(real_in(d, 10340), 0.1f);
    EXPECT_FALSE(dialog_control(&d, 10342)->isVisibleTo(&d));
    EXPECT_FALSE(dialog_control(&d, 10334)->isVisibleTo(&d));
    click(d, 2);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(NCSTATE.cycle_count, 0);
}

TEST_F(PointToPointDialog, ItsControlsAnswerToTheirAltKeysAndEscapeCancels) {
  const std::int32_t code = answered([](QWidget& d) {
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const auto alt = [&](Qt::Key key) {
      // Through the window, as the window system sends keys, so that the
      // shortcuts see them.
      QTest::keyClick(d.windowHandle(), key, Qt::AltModifier);
      QTest::qWait(250);  // a button's key clicks it as the mouse would, after a moment
    };
    alt(Qt::Key_M);  // Multax Output?, which lets the axis be keyed
    EXPECT_TRUE(is_checked(&d, 10301));
    alt(Qt::Key_K);
    EXPECT_TRUE(is_checked(&d, 10302));
    EXPECT_TRUE(dialog_control(&d, 10305)->isEnabled());
    alt(Qt::Key_O);  // the FROM point keyed
    EXPECT_TRUE(is_checked(&d, 10309));
    alt(Qt::Key_A);  // Tap
    EXPECT_TRUE(is_checked(&d, 10321));
    alt(Qt::Key_Y);  // No Cycle
    EXPECT_TRUE(is_checked(&d, 10336));
    alt(Qt::Key_G);  // into the gage length
    EXPECT_EQ(QApplication::focusWidget(), dialog_control(&d, 10331));
    QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(NCSTATE.cycle_count, 0);
}

TEST_F(PointToPointDialog, TheSpinStopsAtEightAndOneAndARemovedToolShowsTheNewLast) {
  answered([](QWidget& d) {
    for (int k = 0; k < 10; ++k) spin(d)->stepUp();
    EXPECT_EQ(int_in(d, 10352), 8);
    EXPECT_EQ(scroll(d)->maximum(), 7);
    for (int k = 0; k < 10; ++k) spin(d)->stepDown();
    EXPECT_EQ(int_in(d, 10352), 1);
    EXPECT_EQ(scroll(d)->maximum(), 0);
    // Three tools: the second made a bore of 0.75, the third a ream.
    spin(d)->stepUp();
    spin(d)->stepUp();
    scroll(d)->setValue(1);
    EXPECT_EQ(tool_title(d), "Tool 2");
    click(d, 10323);
    type_into(d, 10330, "0.75");
    scroll(d)->setValue(2);
    EXPECT_EQ(tool_title(d), "Tool 3");
    EXPECT_TRUE(is_checked(&d, 10320));  // tool 3 starts as tool 1 did
    click(d, 10327);
    // Down to two tools while tool 3 is shown: tool 2 with its own values.
    spin(d)->stepDown();
    EXPECT_EQ(tool_title(d), "Tool 2");
    EXPECT_TRUE(is_checked(&d, 10323));
    EXPECT_FLOAT_EQ(real_in(d, 10330), 0.75f);
    click(d, 2);
  });
}

TEST_F(PointToPointDialog, ATapProposesThirtyTwoThreadsPerInchOrTheMetricEquivalent) {
  answered([](QWidget& d) {
    click(d, 10321);
    EXPECT_EQ(field_text(&d, 10332), "Threads / Inch:");
    EXPECT_FLOAT_EQ(real_in(d, 10333), 32.0f);
    EXPECT_TRUE(dialog_control(&d, 10350)->isVisibleTo(&d));
    click(d, 2);
  });
  CMDSTA.units_scale = 25.4f;
  answered([](QWidget& d) {
    click(d, 10321);
    EXPECT_EQ(field_text(&d, 10333), "1.2598");
    click(d, 2);
  });
}

TEST_F(PointToPointDialog, ABadFieldKeepsTheDialogOnItsTool) {
  answered([](QWidget& d) {
    spin(d)->stepUp();
    type_into(d, 10338, "fast");
    scroll(d)->setValue(1);
    EXPECT_EQ(tool_title(d), "Tool 1");
    EXPECT_EQ(scroll(d)->value(), 0);
    EXPECT_EQ(d.focusWidget(), dialog_control(&d, 10338));
    click(d, 1);
    EXPECT_TRUE(d.isVisible());
    click(d, 2);
  });
  EXPECT_EQ(NCSTATE.cycle_count, 0);
}

TEST_F(PointToPointDialog, OkStoresTheAxisThePositionsAndTheCycleProgram) {
  const std::int32_t code = answered([](QWidget& d) {
    click(d, 10301);  // Multax Output?
    click(d, 10302);  // Key-In Axis
    type_into(d, 10305, "0");
    type_into(d, 10306, "1");
    type_into(d, 10307, "0");
    click(d, 10309);
    type_into(d, 10311, "1");
    type_into(d, 10312, "2");
    type_into(d, 10313, "3");
    click(d, 10315);
    type_into(d, 10317, "4");
    type_into(d, 10318, "5");
    type_into(d, 10319, "6");
    // One drill with chip relief and No Cycle.
    click(d, 10322);
    click(d, 10334);
    click(d, 10336);
    click(d, 1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(NCSTATE.multax, 1);
  EXPECT_FLOAT_EQ(NCSTATE.tool_axis[1], 1.0f);
  EXPECT_FLOAT_EQ(NCSTATE.from_point[2], 3.0f);
  EXPECT_FLOAT_EQ(NCSTATE.rapto_point[0], 4.0f);
  EXPECT_EQ(NCSTATE.from_wanted, 1);
  EXPECT_EQ(NCSTATE.rapto_wanted, 1);
  ASSERT_EQ(NCSTATE.cycle_count, 1);
  const std::int32_t* entry = CONWRK.int_params + CYCLE_PROGRAM_FIRST_INT - 1;
  EXPECT_EQ(entry[1], CYCLE_MODE_NO_CYCLE);
  EXPECT_EQ(std::vector<std::int32_t>(entry + 2, entry + 7), (std::vector<std::int32_t>{4, 16, 9, 11, 10}));
  const std::optional<Tool> t = read_tool(entry[0]);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->kind, CYCLE_DRILL);
  EXPECT_FLOAT_EQ(t->values[0], 0.25f);
}

}  // namespace
