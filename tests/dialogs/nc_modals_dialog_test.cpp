// The N/C Modals dialog as a user fills it in: it opens with the NC modal
// words, refuses a bad field (the tolerance minimum written into the inside
// field and focused), stores nothing until every field passes, and Cancel
// changes nothing. The N/C Modals command opens it in dialog mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <functional>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/nc_dialogs.h"
#include "nc/block_ncstate.h"
#include "nc/nc_links.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Each test lets run_nc_modals_dialog() or the command block on the dialog while a DialogAnswer
// callback types, clicks and checks from inside it. SetUp gives the NCSTATE words known values and
// keeps a copy in before_, so a refused or cancelled dialog can be told from one that stored
// something. The callback has to end by closing the dialog with button 1 or 2, and what was stored
// is checked after the call returns.
class NcModalsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    clear_settings();
    // Three decimals are set here, yet the tolerances with four, such as 0.0008, must still read
    // back whole from their fields.
    CMDSTA.display_precision = 3;
    NCSTATE = NcstateBlock{};
    NCSTATE.sfm = 210;
    NCSTATE.path_display = 3;
    NCSTATE.coolant = 4;
    NCSTATE.spindle_dir = 2;
    // The low bit goes with the Rapid button. The 0x1000 bit belongs to something else and has to
    // survive a change of feed mode.
    NCSTATE.feed_flags = 0x1001;
    NCSTATE.rough_feed = 41;
    NCSTATE.finish_feed = 11;
    NCSTATE.rapid_feed = 101;
    NCSTATE.spindle_speed = 60;
    NCSTATE.retract_plane = 5.5f;
    NCSTATE.clear_plane = 4.25f;
    NCSTATE.rough_intol = 0.004f;
    NCSTATE.rough_outol = 0.006f;
    NCSTATE.finish_intol = 0.0008f;
    NCSTATE.finish_outol = 0.0009f;
    // Taken last, so that the copy holds every value set above.
    before_ = NCSTATE;
  }
  // The DialogAnswer must exist before the call, since the call returns only when the dialog has
  // closed.
  static std::int32_t answered(const std::function<void(QWidget&)>& answer) {
    DialogAnswer a(answer);
    return run_nc_modals_dialog();
  }
  // Compares the whole block, so a change in a word that no field shows counts as well.
  bool unchanged() const { return std::memcmp(&before_, &NCSTATE, sizeof before_) == 0; }
  NcstateBlock before_{};
};

TEST_F(NcModalsDialog, ItOpensWithTheWordsAndOkKeepsThem) {
  const std::int32_t code = answered([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "N/C Modals");
    EXPECT_EQ(int_in(d, 10201), 210);
    EXPECT_TRUE(is_checked(&d, 10204));  // Both Finish
    EXPECT_TRUE(is_checked(&d, 10208));  // Mist
    EXPECT_TRUE(is_checked(&d, 10219));  // Rapid
    EXPECT_TRUE(is_checked(&d, 10212));  // Counterclockwise
    EXPECT_FLOAT_EQ(real_in(d, 10221), 41);
    EXPECT_FLOAT_EQ(real_in(d, 10222), 11);
    EXPECT_FLOAT_EQ(real_in(d, 10223), 101);
    EXPECT_EQ(int_in(d, 10210), 60);
    EXPECT_FLOAT_EQ(real_in(d, 10216), 5.5f);
    EXPECT_FLOAT_EQ(real_in(d, 10217), 4.25f);
    EXPECT_FLOAT_EQ(real_in(d, 10213), 0.004f);
    EXPECT_FLOAT_EQ(real_in(d, 10214), 0.006f);
    EXPECT_FLOAT_EQ(real_in(d, 10215), 0.0008f);
    EXPECT_FLOAT_EQ(real_in(d, 10220), 0.0009f);
    // SetUp gives no values for these four, so they are what the dialog shows for a fresh
    // NcstateBlock.
    const float deep_hole[4] = {1, 0.5f, 1, 1};
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(real_in(d, 10224 + k), deep_hole[k]) << k;
    click(d, 1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(unchanged());
}

TEST_F(NcModalsDialog, OkStoresEveryFieldWithTheRapidFeedMode) {
  const std::int32_t code = answered([](QWidget& d) {
    type_into(d, 10201, "300");
    // These four clicks each pick a button other than the one SetUp's words select, so a choice
    // that was not stored would show.
    click(d, 10202);  // Finish (Tangent)
    click(d, 10207);  // Flood
    click(d, 10218);  // Fedrat/nnn
    click(d, 10211);  // Clockwise
    type_into(d, 10221, "30");
    type_into(d, 10222, "5");
    type_into(d, 10223, "150");
    type_into(d, 10210, "900");
    type_into(d, 10216, "3");
    type_into(d, 10217, "2");
    type_into(d, 10213, "0.01");
    type_into(d, 10214, "0.02");
    type_into(d, 10215, "0.002");
    type_into(d, 10220, "0.003");
    click(d, 1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(NCSTATE.sfm, 300);
  EXPECT_EQ(NCSTATE.path_display, 1);
  EXPECT_EQ(NCSTATE.coolant, 3);
  // 0x1001 less the Rapid bit: the other flag is kept.
  EXPECT_EQ(NCSTATE.feed_flags, 0x1000);
  EXPECT_EQ(NCSTATE.spindle_dir, 1);
  EXPECT_FLOAT_EQ(NCSTATE.rough_feed, 30);
  EXPECT_FLOAT_EQ(NCSTATE.finish_feed, 5);
  EXPECT_FLOAT_EQ(NCSTATE.rapid_feed, 150);
  EXPECT_EQ(NCSTATE.spindle_speed, 900);
  EXPECT_FLOAT_EQ(NCSTATE.retract_plane, 3);
  EXPECT_FLOAT_EQ(NCSTATE.clear_plane, 2);
  EXPECT_FLOAT_EQ(NCSTATE.rough_intol, 0.01f);
  EXPECT_FLOAT_EQ(NCSTATE.rough_outol, 0.02f);
  EXPECT_FLOAT_EQ(NCSTATE.finish_intol, 0.002f);
  EXPECT_FLOAT_EQ(NCSTATE.finish_outol, 0.003f);
}

TEST_F(NcModalsDialog, ATolerancePairBelowItsMinimumPutsTheMinimumInTheInsideField) {
  const std::int32_t code = answered([this](QWidget& d) {
    type_into(d, 10201, "250");
    // Only the outside value is too small; the inside one still holds 0.004. The refusal
    // nevertheless overwrites the inside field with the minimum, 0.0005, and leaves the outside
    // field as typed.
    type_into(d, 10214, "0.0004");
    click(d, 1);
    ASSERT_TRUE(d.isVisible());
    EXPECT_FLOAT_EQ(real_in(d, 10213), 0.0005f);
    EXPECT_EQ(d.focusWidget(), dialog_control(&d, 10213));
    EXPECT_TRUE(unchanged());  // nothing stored, not even the surface speed
    // Both rough ones now at the minimum or above; a finish outol below its
    // minimum is refused the same way.
    type_into(d, 10214, "0.0005");
    // The rough pair, now 0.0005 and 0.0005, passes because a value equal to the minimum is
    // accepted. The check then reaches the finish pair, whose minimum is 0.000005.
    type_into(d, 10220, "0.000004");
    click(d, 1);
    ASSERT_TRUE(d.isVisible());
    EXPECT_FLOAT_EQ(real_in(d, 10215), 0.000005f);
    EXPECT_EQ(d.focusWidget(), dialog_control(&d, 10215));
    EXPECT_TRUE(unchanged());
    type_into(d, 10220, "0.00001");
    click(d, 1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(NCSTATE.sfm, 250);
  // The inside tolerances stored are the minimums the refusals wrote, not the opening 0.004 and
  // 0.0008.
  EXPECT_FLOAT_EQ(NCSTATE.rough_intol, 0.0005f);
  EXPECT_FLOAT_EQ(NCSTATE.rough_outol, 0.0005f);
  EXPECT_FLOAT_EQ(NCSTATE.finish_intol, 0.000005f);
  EXPECT_FLOAT_EQ(NCSTATE.finish_outol, 0.00001f);
}

TEST_F(NcModalsDialog, ANonPositiveSpeedOrToleranceIsRefusedAndCancelChangesNothing) {
  struct Case {
    std::int32_t field;
    const char* text;
  };
  // A value that is not positive, or not a number, puts the focus on the field itself. That
  // differs from a positive tolerance below its minimum, which sends the focus to the inside field
  // of the pair.
  const Case cases[] = {{10201, "0"}, {10201, "-5"}, {10213, "0"}, {10220, "-0.001"}, {10221, "fast"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::int32_t code = answered([&c](QWidget& d) {
      type_into(d, c.field, c.text);
      click(d, 1);
      ASSERT_TRUE(d.isVisible());
      EXPECT_EQ(d.focusWidget(), dialog_control(&d, c.field));
      click(d, 2);
    });
    // Cancel returns 1 just as OK does, so only the block shows which one ended the dialog.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(unchanged());
  }
}

TEST_F(NcModalsDialog, TheNcModalsCommandOpensItInDialogMode) {
  ICNTL.dialog_mode = 1;
  {
    DialogAnswer a([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "N/C Modals");
      type_into(d, 10201, "222");
      click(d, 1);
    });
    nc_modals_command();
  }
  // The fixture has no TearDown, so the test puts the mode back itself.
  ICNTL.dialog_mode = 0;
  EXPECT_EQ(NCSTATE.sfm, 222);
  EXPECT_EQ(CMDSTA.step, 1);
}

}  // namespace
