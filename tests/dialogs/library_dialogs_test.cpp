// The design element library's dialogs as a user fills them in: the modals
// dialog's class controls, its refused pens and its Cancel; the continue
// options and where they stand beside the part just placed; Del
// Definition's size bounds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <array>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "engine/window/library_dialogs.h"
#include "library/block_delcom.h"
#include "library/core/library_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

QScrollBar* scroll(QWidget& d) { return qobject_cast<QScrollBar*>(dialog_control(&d, 6120)); }

class LibraryDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    sysmod_ = SYSMOD, attmod_ = ATTMOD, conreal_ = CONREAL, delcom_ = DELCOM;
    ATTMOD.weight_count = 2;
    SYSMOD.decimal_weights[0] = 0.02f;
    SYSMOD.decimal_weights[1] = 0.04f;
    const std::int32_t classes[6][4] = {{1, 1, 1, 1}, {1, 2, 1, 1}, {2, 5, 9, 2},
                                        {2, 2, 1, 1}, {3, 1, 1, 1}, {4, 1, 1, 1}};
    for (int k = 0; k < 6; ++k) std::copy_n(classes[k], 4, SYSMOD.library_line_class[k]);
    SYSMOD.library_thread_form = 1;
    SYSMOD.library_visibility = 0;
    DELCOM.no_centre_lines = 0;
    DELCOM.drag_mode = 0;
  }
  void TearDown() override { SYSMOD = sysmod_, ATTMOD = attmod_, CONREAL = conreal_, DELCOM = delcom_; }
  SysmodBlock sysmod_{};
  AttmodBlock attmod_{};
  ConrealBlock conreal_{};
  DelcomBlock delcom_{};
};

TEST_F(LibraryDialogs, ScrollingToAClassShowsItsFontPenWeightAndColour) {
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Design Element Library Modals");
    EXPECT_EQ(combo(d, 6118)->count(), 15);  // no "Black"
    EXPECT_EQ(combo(d, 6115)->count(), 10);  // the line fonts without the last, user-set one
    EXPECT_EQ(combo(d, 6117)->count(), 8 + 2 * 2);
    EXPECT_TRUE(is_checked(&d, 6102));  // 1: "Simpli&fied Form"
    EXPECT_EQ(field_text(&d, 6102), "Simpli&fied Form");
    EXPECT_EQ(field_text(&d, 6103), "Sche&matic Form");
    scroll(d)->setValue(2);
    EXPECT_EQ(qobject_cast<QGroupBox*>(dialog_control(&d, 6119))->title(), "Light Dash Lines");
    EXPECT_EQ(combo(d, 6115)->currentText(), "Short Dash");
    EXPECT_EQ(int_in(d, 6116), 5);
    EXPECT_EQ(combo(d, 6117)->currentIndex(), 8);  // the first decimal weight, square ends
    EXPECT_EQ(combo(d, 6118)->currentText(), "Red");
    click(d, 2);
  });
  EXPECT_EQ(run_del_modals_dialog(), 0);
}

TEST_F(LibraryDialogs, APenOutside1To16RefusesTheScrollAndTheOkAndStoresNothing) {
  DialogAnswer answer([](QWidget& d) {
    click(d, 6101);  // No Threads
    type_into(d, 6116, "17");
    scroll(d)->setValue(1);
    EXPECT_EQ(scroll(d)->value(), 0);
    EXPECT_EQ(qobject_cast<QGroupBox*>(dialog_control(&d, 6119))->title(), "Light Object Lines");
    type_into(d, 6116, "0");
    click(d, 1);
    EXPECT_TRUE(d.isVisible());
    type_into(d, 6116, "16");
    scroll(d)->setValue(1);
    EXPECT_EQ(int_in(d, 6116), 2);  // class 2's pen
    click(d, 1);
  });
  SYSMOD.drawing_modified = 0;
  EXPECT_EQ(run_del_modals_dialog(), 1);
  EXPECT_EQ(SYSMOD.library_line_class[0][1], 16);
  EXPECT_EQ(SYSMOD.library_thread_form, 0);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
}

TEST_F(LibraryDialogs, CancelAfterEditingSeveralClassesLeavesEveryWord) {
  std::int32_t before[6][4];
  for (int k = 0; k < 6; ++k) std::copy_n(SYSMOD.library_line_class[k], 4, before[k]);
  DialogAnswer answer([](QWidget& d) {
    type_into(d, 6116, "7");
    scroll(d)->setValue(3);
    type_into(d, 6116, "9");
    combo(d, 6118)->setCurrentIndex(5);
    scroll(d)->setValue(5);
    combo(d, 6115)->setCurrentIndex(0);
    click(d, 6112);  // Metric
    click(d, 6113);  // centre lines off
    click(d, 2);
  });
  EXPECT_EQ(run_del_modals_dialog(), 0);
  for (int k = 0; k < 6; ++k)
    for (int w = 0; w < 4; ++w) EXPECT_EQ(SYSMOD.library_line_class[k][w], before[k][w]) << k << " " << w;
  EXPECT_EQ(SYSMOD.library_metric, 0);
  EXPECT_EQ(DELCOM.no_centre_lines, 0);
}

TEST_F(LibraryDialogs, OkStoresTheChoicesAndTheEditedClasses) {
  DialogAnswer answer([](QWidget& d) {
    click(d, 6104);  // Detail
    click(d, 6107);  // Hidden Head and Body
    click(d, 6110);  // Phillips
    click(d, 6112);  // Metric
    click(d, 6113);  // centre lines off
    click(d, 6114);  // drag on
    scroll(d)->setValue(4);
    combo(d, 6118)->setCurrentIndex(2);  // Green
    click(d, 1);
  });
  EXPECT_EQ(run_del_modals_dialog(), 1);
  EXPECT_EQ(SYSMOD.library_thread_form, 3);
  EXPECT_EQ(SYSMOD.library_visibility, 2);
  EXPECT_EQ(SYSMOD.library_head_slot, 1);
  EXPECT_EQ(SYSMOD.library_metric, 1);
  EXPECT_EQ(DELCOM.no_centre_lines, 1);
  EXPECT_EQ(DELCOM.drag_mode, 1);
  EXPECT_EQ(SYSMOD.library_line_class[4][3], 3);
}

TEST_F(LibraryDialogs, ContinueOptionsReturnsTheOriginAndContinueChoices) {
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Continue Options");
      EXPECT_FALSE(dialog_control(&d, 5806)->isEnabled());
      click(d, 5805);  // Move
      EXPECT_TRUE(dialog_control(&d, 5806)->isEnabled());
      EXPECT_FALSE(dialog_control(&d, 5810)->isEnabled());
      click(d, 5807);  // Key-In Coordinates
      type_into(d, 5810, "1");
      type_into(d, 5811, "2");
      click(d, 1);
    });
    EXPECT_EQ(run_continue_options_dialog(), 42);
  }
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 1.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 2.0f);
  {
    DialogAnswer answer([](QWidget& d) {
      click(d, 5804);  // Rotate
      EXPECT_FALSE(dialog_control(&d, 5806)->isEnabled());
      EXPECT_TRUE(dialog_control(&d, 5812)->isEnabled());
      type_into(d, 5812, "90");
      click(d, 1);
    });
    EXPECT_EQ(run_continue_options_dialog(), 33);
  }
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 90.0f);
  {
    DialogAnswer answer([](QWidget& d) { click(d, 2); });
    EXPECT_EQ(run_continue_options_dialog(), 0);
  }
}

TEST_F(LibraryDialogs, DelDefinitionTakesOnlyASizeStrictlyBetweenItsBounds) {
  DELCOM.remembered[SLOT_SIZE - 1] = 0.25f;
  DELCOM.remembered[SLOT_LENGTH - 1] = 2.0f;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Grease Fittings");
      EXPECT_FLOAT_EQ(real_in(d, 6701), 0.25f);
      type_into(d, 6701, "0");
      click(d, 1);
      EXPECT_TRUE(d.isVisible());
      type_into(d, 6701, "1");
      click(d, 1);
      EXPECT_TRUE(d.isVisible());
      type_into(d, 6701, "0.5");
      click(d, 6713);  // Group?
      click(d, 6705);  // Side
      click(d, 6707);  // Key In Coordinates
      type_into(d, 6710, "3");
      type_into(d, 6711, "4");
      click(d, 1);
    });
    EXPECT_EQ(run_del_part_dialog("Grease Fittings", 0.0f, 1.0f), 1);
  }
  EXPECT_FLOAT_EQ(DELCOM.size, 0.5f);
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_SIZE - 1], 0.5f);
  EXPECT_FLOAT_EQ(DELCOM.length, 2.0f);
  EXPECT_EQ(DELCOM.group_wanted, 1);
  EXPECT_EQ(DELCOM.view, 2);
  EXPECT_EQ(SYSMOD.library_view, 2);
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 3.0f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 4.0f);
}

// The continue options stand clear of the part just placed: beside it where
// there is room, else where they cover least of it. A 1280 x 1024 screen,
// a box of 560 x 300, a 48-pixel gap kept round the part.
TEST(ContinueOptionsPlace, TheBoxStandsBesideThePartWhereThereIsRoomElseCoversTheLeast) {
  const std::int32_t screen[4] = {0, 0, 1280, 1024};
  struct Case {
    const char* what;
    std::int32_t part[4];  // left, top, right, bottom
    std::int32_t x, y;
  };
  const Case cases[] = {
      // Right of the part, centred on it: 600 + 48; 500 - 150.
      {"room on the right", {400, 400, 600, 600}, 648, 350},
      // Right has no room (1100 + 48 + 560 > 1280): left, 900 - 48 - 560.
      {"room on the left only", {900, 100, 1100, 300}, 292, 50},
      // Centred above the bottom edge it would be pushed up: held at the top.
      {"room on the left, held inside", {900, 0, 1100, 60}, 292, 0},
      // A part across the screen's width: below it, centred and held inside.
      {"below", {20, 100, 1260, 300}, 360, 348},
      // Across the width and low: above it, 900 - 48 - 300.
      {"above", {20, 900, 1260, 1000}, 360, 552},
      // Wherever it goes it covers some: beside the part 508 x 300 or
      // 560 x 248 pixels of it and its gap, in each corner 508 x 248, the
      // least; the first corner, the top left, is taken.
      {"nowhere clear", {100, 100, 1180, 924}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PlacedCorner at = place_clear_of(screen, 560, 300, c.part);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
  }
}

}  // namespace
