// The view, layout and stretch dialogs: their answer words worked out from
// the buttons and fields, and each dialog filled in as a user does; Cancel
// changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/view_dialog_rules.h"
#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"
#include "engine/views/zoom_windows.h"
#include "engine/window/view_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

// The answer is one packed number. The first argument counts as it is, the flag adds 8, the choice
// is multiplied by 16 and the view by 64, so 1, on, 3 and 2 give 1 + 8 + 48 + 128 = 185.
TEST(ViewDialogRules, DisplayViewsAnswerPacksLayoutFitPlaneAndView) {
  // Key In View Number with view 2, one view, Auto Max-Min on.
  EXPECT_EQ(display_views_answer(1, true, 3, 2), 1 + 8 + 48 + 128);
  EXPECT_EQ(display_views_answer(4, false, 1, 7), 4 + 16);  // the view counts only for choice 3
  EXPECT_EQ(display_views_fields(4).size(), 4u);
  EXPECT_TRUE(display_views_fields(5).empty());
  EXPECT_FALSE(view_number_fits(4, 3));
  EXPECT_FALSE(view_number_fits(0, 3));
  EXPECT_TRUE(view_number_fits(3, 3));
}

// The answers keep the operation in the high half and a detail in the low half: add is 65536 plus
// the name's length (TOP gives 65536 + 3), modify is 2 * 65536 plus its argument, and delete 3 *
// 65536 plus its argument. An empty name answers 0, the same as nothing done.
TEST(ViewDialogRules, ZoomWindowAnswers) {
  char name[16];
  EXPECT_EQ(zoom_window_add_answer("TOP", name), 65539);
  // The name fills all 16 characters with trailing blanks and carries no terminator, so the string
  // must be built with an explicit length.
  EXPECT_EQ(std::string(name, 16), "TOP" + std::string(13, ' '));
  EXPECT_EQ(zoom_window_add_answer("", name), 0);
  EXPECT_EQ(zoom_window_modify_answer(1), 131073);
  EXPECT_EQ(zoom_window_delete_answer(2), 196610);
  // A blank inside the stored name ends it: the X after the gap is dropped, which trimming
  // trailing blanks alone would not do.
  const char stored[16] = {'T', 'O', 'P', ' ', 'X', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(zoom_window_item_name(stored), "TOP");
  const float box[4] = {1.0f, -2.5f, 10.25f, 4.0f};
  EXPECT_EQ(zoom_window_rectangle_text(box, 2), "(1.00, -2.50), (10.25, 4.00)");
}

TEST(ViewDialogRules, StretchLayoutAndRanges) {
  EXPECT_EQ(stretch_answer(1, 1, 1), 32);
  EXPECT_EQ(stretch_answer(2, 4, 4), 21 + 2 + 8 + 32);
  // Only five slots are given; the rest start at zero. The four positive entries count as in use
  // and -9 does not.
  std::array<std::int32_t, 18> places = {5, 6, 7, 8, -9};
  places[16] = 4;
  EXPECT_EQ(layout_views_in_use(places), 4);
  // Slots past the second turn negative but keep their view number, so the view can be offered
  // again later. A slot already negative stays as it is: -9 must not flip back to 9.
  drop_unused_layout_slots(places, 2);
  EXPECT_EQ((std::array<std::int32_t, 5>{places[0], places[1], places[2], places[3], places[4]}),
            (std::array<std::int32_t, 5>{5, 6, -7, -8, -9}));
  EXPECT_EQ(drawing_layout_answer(false, true), 1);
  EXPECT_EQ(drawing_layout_answer(false, false), 0);
  // The upper limit itself is accepted; the next line shows that anything above it is not.
  EXPECT_TRUE(pan_zoom_percentage_fits(100.0f));
  EXPECT_FALSE(pan_zoom_percentage_fits(100.5f));
  EXPECT_FALSE(pan_zoom_percentage_fits(-1.0f));
  EXPECT_FALSE(repeat_factor_fits(0));
  EXPECT_FALSE(z_range_fits(1.0f, 0.5f));
  // Equal limits are a valid range; only a maximum below the minimum is refused.
  EXPECT_TRUE(z_range_fits(1.0f, 1.0f));
}

TEST(ViewDialogRules, ALayoutPlaceOffersWhatTheDialogAccepts) {
  struct Case {
    std::int32_t view;
    float scale;
    std::int32_t offered_view;
    float offered_scale;
  } cases[] = {
      {3, 0.5f, 3, 0.5f},  // a place in use as it is
      {-2, 2.0f, 2, 2.0f},  // a place no longer used keeps its view
      {0, 0.0f, 1, 1.0f},  // never given a view or a scale
      {4, -1.0f, 4, 1.0f},
  };
  for (const Case& c : cases) {
    // View and scale are corrected independently: the view loses its sign and 0 becomes 1, while a
    // scale of zero or less becomes 1.0. So 4 with -1.0 keeps view 4 and changes only the scale.
    const LayoutPlaceOffer offer = layout_place_offer(c.view, c.scale, 8);
    EXPECT_EQ(offer.view, c.offered_view) << c.view;
    EXPECT_EQ(offer.scale, c.offered_scale) << c.view;
  }
}

// The dialogs work on global blocks, so the fixture copies those blocks before each test and puts
// them back afterwards. A test may then write to them freely without affecting the next one.
class ViewDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    viewst_ = VIEWST;
    cmdsta_ = CMDSTA;
    conwrk_ = CONWRK;
    // A fixed precision keeps formatted coordinates predictable; the zoom window test expects
    // three decimals.
    CMDSTA.display_precision = 3;
  }
  void TearDown() override {
    VIEWST = viewst_;
    CMDSTA = cmdsta_;
    CONWRK = conwrk_;
  }
  ViewstBlock viewst_{};
  CmdstaBlock cmdsta_{};
  ConwrkBlock conwrk_{};
};

TEST_F(ViewDialogs, DisplayViewsRefusesAViewPastTheDefinedOnesAndAnswersTheLayout) {
  VIEWST.defined_views = 3;
  std::int32_t record[4] = {9, 9, 9, 9};
  bool stayed = false;
  // The answer must be set up before the dialog is run, because the run call returns only once the
  // dialog has closed. The lambda captures locals by reference, and they are checked after that
  // return.
  DialogAnswer answer([&](QWidget& d) {
    click(d, 9113);  // four views: 1, 2, 3, 4 offered; 4 is past the three views
    click(d, 1);
    stayed = d.isVisible();
    type_into(d, 9109, "3");
    click(d, 1);
  });
  // Four views, the fit flag and choice 1 give 4 + 8 + 16 = 28. The keyed view 3 adds nothing
  // here, since a view is packed only for choice 3; it comes back through the record, where a
  // repeated view is allowed.
  EXPECT_EQ(run_display_views_dialog(record), 4 + 8 + 16);
  EXPECT_TRUE(stayed);
  EXPECT_EQ((std::array<std::int32_t, 4>{record[0], record[1], record[2], record[3]}),
            (std::array<std::int32_t, 4>{1, 2, 3, 3}));
}

TEST_F(ViewDialogs, DisplayViewsCancelChangesNothing) {
  VIEWST.defined_views = 3;
  std::int32_t record[4] = {9, 9, 9, 9};
  DialogAnswer answer([](QWidget& d) { click(d, 2); });
  EXPECT_EQ(run_display_views_dialog(record), 0);
  EXPECT_EQ(record[0], 9);
}

TEST_F(ViewDialogs, AuxiliaryViewOutputHandsTheSelectedPositions) {
  VIEWST.defined_views = 12;
  // The chooser hands back the whole path, which the 100 characters hold
  // only from a folder of a short path.
  testsupport::TempDir box(testsupport::short_temp_root());
  const std::string file = (box.path() / "aux.vws").string();
  ASSERT_LT(file.size(), 100u);
  // The chooser shows first, then the dialog itself.
  std::vector<std::function<void(QWidget&)>> answers = {
      [&](QWidget& w) {
        auto* chooser = qobject_cast<QFileDialog*>(&w);
        ASSERT_NE(chooser, nullptr);
        // These object names belong to Qt's own file dialog, so the lookup works only when Qt
        // draws the chooser and not the platform.
        auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = chooser->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(buttons, nullptr);
        edit->setText(QString::fromStdString(file));
        buttons->button(QDialogButtonBox::Save)->click();
      },
      [](QWidget& d) {
        auto* list = qobject_cast<QListWidget*>(dialog_control(&d, 9403));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 12);
        EXPECT_EQ(list->item(9)->text(), "View 10");
        click(d, 9404);
        list->item(9)->setSelected(true);
        click(d, 1);
      }};
  const DialogSequence sequence(answers);
  char name[100];
  EXPECT_EQ(run_aux_view_output_dialog(name, 100), 1);
  EXPECT_EQ(std::string(name, file.size()), file);
  // The path is shorter than the buffer, so its last character shows that the rest is filled with
  // blanks, not a terminator.
  EXPECT_EQ(name[99], ' ');
  EXPECT_EQ(CONWRK.view_selection[0], 1);
  // The selection holds a count followed by zero-based list positions, so "View 10" is stored as
  // 9.
  EXPECT_EQ(CONWRK.view_selection[1], 9);
}

TEST_F(ViewDialogs, DynamicModalsTakesAHundredPercentAndRefusesMore) {
  float fraction = 0.2f, angle = 30.0f;
  std::int32_t repeat = 1, buffering = 0;
  bool stayed = false;
  DialogAnswer answer([&](QWidget& d) {
    type_into(d, 7001, "100.5");
    click(d, 1);
    stayed = d.isVisible();
    type_into(d, 7001, "100");
    type_into(d, 7003, "3");
    click(d, 7005);
    click(d, 1);
  });
  run_dynamic_modals_dialog(fraction, angle, repeat, buffering);
  EXPECT_TRUE(stayed);
  // The field is in percent but the caller's value is a fraction, so 100 comes back as 1.0.
  EXPECT_FLOAT_EQ(fraction, 1.0f);
  EXPECT_EQ(repeat, 3);
  EXPECT_EQ(buffering, 1);
}

TEST_F(ViewDialogs, ZClippingKeepsAViewWhoseMaximumIsBelowItsMinimumAndCancelAnswersZero) {
  float table[6] = {0, 0, 0, 1, -1, 1};
  std::int32_t stayed_on = 0;
  DialogAnswer answer([&](QWidget& d) {
    click(d, 9201);
    type_into(d, 9202, "5");
    type_into(d, 9203, "1");
    auto* scroll = qobject_cast<QScrollBar*>(dialog_control(&d, 9205));
    ASSERT_NE(scroll, nullptr);
    // With minimum 5 and maximum 1 the move to view 2 is refused, and the bar is already back at 1
    // when its value is read on the next line.
    scroll->setValue(2);
    stayed_on = scroll->value();
    click(d, 2);
  });
  EXPECT_EQ(run_z_clipping_dialog(table, 2), 0);
  EXPECT_EQ(stayed_on, 1);
  // The switch clicked and the limits typed before Cancel never reach the caller's table.
  EXPECT_EQ(table[0], 0.0f);
}

TEST_F(ViewDialogs, ZoomWindowAddEndsWithTheNameLength) {
  ZoomWindowTable windows{};
  windows.count = 1;
  // Exactly 16 characters are copied, blanks included and without the literal's terminator.
  std::memcpy(windows.windows[0].name, "SIDE            ", 16);
  windows.windows[0].view = 2;
  DialogAnswer answer([](QWidget& d) {
    auto* list = qobject_cast<QTreeWidget*>(dialog_control(&d, 9601));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "SIDE");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "(0.000, 0.000), (0.000, 0.000)");
    type_into(d, 9605, "TOP");
    // This button ends the dialog by itself; no OK follows.
    click(d, 9602);
  });
  char name[16];
  EXPECT_EQ(run_zoom_window_dialog(windows, name), 65539);
  EXPECT_EQ(std::string(name, 16), "TOP" + std::string(13, ' '));
}

TEST_F(ViewDialogs, StretchDefaultsAnswerThirtyTwo) {
  DialogAnswer answer([](QWidget& d) { click(d, 1); });
  // Untouched, the dialog gives the same answer as stretch_answer(1, 1, 1).
  EXPECT_EQ(run_stretch_dialog(), 32);
}

TEST_F(ViewDialogs, DrawingLayoutLoweredToTwoViewsNegatesTheOthers) {
  std::int32_t on = 1;
  std::int32_t places[18] = {1, 2, 3, 4};
  places[16] = 4;
  float reals[53] = {};
  for (int k = 0; k < 4; ++k) reals[32 + k] = 1.0f;
  DialogAnswer answer([](QWidget& d) {
    auto* spin = qobject_cast<QSpinBox*>(dialog_control(&d, 9303));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 4);
    // Two steps down take the count from 4 to 2, so the third and fourth places are negated while
    // the layout stays on and the answer is 1.
    spin->stepDown();
    spin->stepDown();
    click(d, 1);
  });
  EXPECT_EQ(run_drawing_layout_dialog(on, places, reals, 8), 1);
  EXPECT_EQ((std::array<std::int32_t, 4>{places[0], places[1], places[2], places[3]}),
            (std::array<std::int32_t, 4>{1, 2, -3, -4}));
}

// A drawing whose layout was never set up: the dialog opens with 0 views
// and fields it accepts, so OK as it opens is taken; the layout stays off
// and no place is in use.
TEST_F(ViewDialogs, DrawingLayoutNeverSetUpTakesOkAsItOpens) {
  std::int32_t on = 0;
  std::int32_t places[18] = {};
  // With 16 here and every place zero, the views in use must still come out as 0, so this element
  // alone cannot be taken as that count.
  places[16] = 16;
  float reals[53] = {};
  bool closed = false;
  DialogAnswer answer([&closed](QWidget& d) {
    auto* spin = qobject_cast<QSpinBox*>(dialog_control(&d, 9303));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 0);
    // A stored view of 0 and scale of 0 are shown as 1 and 1.0, values the dialog accepts.
    EXPECT_EQ(int_in(d, 9304), 1);
    EXPECT_FLOAT_EQ(real_in(d, 9307), 1.0f);
    // The click may destroy the dialog. The guarded pointer then becomes null, so the check below
    // never touches a deleted widget.
    QPointer<QWidget> dialog(&d);
    click(d, 1);
    closed = !dialog || !dialog->isVisible();
  });
  EXPECT_EQ(run_drawing_layout_dialog(on, places, reals, 1), 0);
  EXPECT_TRUE(closed) << "OK was refused";
  EXPECT_EQ(on, 0);
  EXPECT_EQ(layout_views_in_use(places), 0);
}

}  // namespace
