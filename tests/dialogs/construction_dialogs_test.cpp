// The curve and array definition dialogs: their window-free rules (the
// circular array's angle and count, the partial-array buttons and lists, the
// polygon code), and the dialogs themselves as a user fills them in, each
// answered and closed by the test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/array_dialog_rules.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"
#include "engine/window/construction_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "shell/block_strbrg.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// ---- Rules

TEST(ArrayDialogRules, TheAngleBetweenElementsCountsGapsOfAnOpenSweep) {
  // The sweep is end minus start, with 360 added when the end lies before the start. A full turn
  // has as many gaps as elements, an open sweep one fewer: 180 over 4 elements is 180 / 3 = 60.
  // The last two cases are those where the number of gaps would be zero: the lone element takes
  // the whole sweep, and no elements give 0.
  struct Case {
    float start, end;
    std::int32_t n;
    float angle;
  };
  const Case cases[] = {
      {0, 360, 4, 90},  // a full turn: four gaps
      {0, 180, 4, 60},  // open: three gaps
      {30, 10, 5, 85},  // 360 added once: 340 over four gaps
      {0, 90, 1, 90},  // one element on an open sweep takes the sweep
      {0, 360, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(angle_between_elements(c.start, c.end, c.n), c.angle) << c.start << " " << c.end << " " << c.n;
}

TEST(ArrayDialogRules, TheElementCountForAnAngleAddsTheEndOfAnOpenSweep) {
  // The inverse of the angle rule. On a full turn the end falls on the start, so 360 / 90 stays 4;
  // an open sweep also counts its end, so 180 / 90 + 1 = 3. A step of 0 gives a count of 0 instead
  // of a division.
  struct Case {
    float start, end, step;
    std::int32_t n;
  };
  const Case cases[] = {
      {30, 10, 100, 4},  // trunc(340 / 100) + 1
      {0, 360, 90, 4},
      {0, 180, 90, 3},
      {0, 180, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(element_count_for_angle(c.start, c.end, c.step), c.n) << c.step;
}

TEST(ArrayDialogRules, RingAndGridButtonsAreWhereTheirDialogUnitsPutThem) {
  // Element 1 at the right, element 2 a quarter turn on, at the top.
  const UnitRect first = ring_button_rect(0, 4), second = ring_button_rect(1, 4);
  // Both positions fit a circle of radius 75 about (80, 80), with tops growing downwards: 80 + 75
  // = 155 for the first element's left, 80 - 75 = 5 for the second's top.
  EXPECT_EQ(first.left, 155);
  EXPECT_EQ(first.top, 80);
  EXPECT_EQ(second.left, 80);
  EXPECT_EQ(second.top, 5);
  EXPECT_EQ(first.width, 21);
  EXPECT_EQ(first.height, 10);
  // Ids start at 101 and run along the rows: 100 + column + (row - 1) * columns. Column 2 of row 1
  // is 102, and column 1 of row 2 in a grid three wide is 100 + 1 + 3 = 104.
  EXPECT_EQ(grid_button_id(2, 1, 5), 102);
  EXPECT_EQ(grid_button_id(1, 2, 3), 104);
  const UnitRect g = grid_button_rect(2, 3, 5, 11);
  // The spacing is the span shared among the gaps, one fewer than the columns or rows: 136 / 4 =
  // 34 puts column 2 at 39, and two row steps of 15 put row 3 at 35.
  EXPECT_EQ(g.left, 5 + 136 / 4);
  EXPECT_EQ(g.top, 5 + 2 * 150 / 10);
  // A single column has no gaps to divide by and must stay at the left margin.
  EXPECT_EQ(grid_button_rect(1, 1, 1, 1).left, 5);
}

TEST(ArrayDialogRules, AListRecordsTheSmallerHalf) {
  struct Case {
    std::int32_t selected;
    std::int32_t flag;
    std::size_t entries;
  };
  // 23 elements: 23 / 2 = 11 selected already lists the omitted ones.
  const Case cases[] = {{12, 1, 11}, {11, 1, 12}, {10, 0, 10}};
  for (const Case& c : cases) {
    std::vector<bool> chosen(23, false);
    // Picks every second element, up to index 22 when k is 11, so no index is hit twice and the
    // number chosen is exactly the case's count.
    for (std::int32_t k = 0; k < c.selected; ++k) chosen[static_cast<std::size_t>(2 * k % 23)] = true;
    const PartialEntries p = list_entries(chosen, 1);
    EXPECT_EQ(p.flag, c.flag) << c.selected;
    ASSERT_EQ(p.entries.size(), c.entries) << c.selected;
    // Entries count from 1 and the vector from 0, hence e - 1. With flag 1 an entry has to be an
    // element left out, with flag 0 one that was chosen.
    for (const std::int32_t e : p.entries) EXPECT_EQ(chosen[static_cast<std::size_t>(e - 1)], c.flag == 0) << e;
  }
}

TEST(ArrayDialogRules, ARectangularListItemNamesItsElementIndex) {
  // 6 columns, 2 rows: the list runs (1,1), (1,2), (2,1), ...; item (2,1)
  // is column 2 of row 1, element index 1.
  EXPECT_EQ(rect_list_element(2, 6, 2), 1);
  // The list runs down the rows of a column, the element index along the columns of a row. Item 1
  // is (1,2), so its index is 1 * 6 + 0 = 6.
  EXPECT_EQ(rect_list_element(1, 6, 2), 6);
  EXPECT_EQ(rect_list_element(11, 6, 2), 11);
}

// The first choice sits in the lowest bits, the second starts at bit 2 and the third at bit 4, so
// 3 becomes 48. The last argument adds 64 and stands for separate lines: 118 in all.
TEST(ArrayDialogRules, TheNgonCodePacksItsChoices) { EXPECT_EQ(ngon_dialog_code(2, 1, 3, true), 2 | 4 | 48 | 64); }

// ---- The dialogs

class ConstructionDialogs : public ::testing::Test {
 protected:
  // Clearing both blocks lets the tests tell a word the dialog wrote from one left by an earlier
  // test. The remembered radius, length and depth differ from one another, so a field filled from
  // the wrong one shows up.
  void SetUp() override {
    ensure_application();
    clear_settings();
    CONREAL = ConrealBlock{};
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    CMDSTA.display_precision = 3;
    CMDSTA.work_depth = 0.5f;
    CMDSTA.last_radius = 2;
    CMDSTA.last_length = 3;
    CMDSTA.units_scale = 1;
  }
};

// The order of the typing matters, because each value is worked out from the fields as the step
// before left them. The count of 7 gives 30 because the sweep is still 0 to 180: 180 / 6.
TEST_F(ConstructionDialogs, TheCircularArrayCouplesAnglesCountAndAngleBetween) {
  std::int32_t code = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Circular Array Definition");
      EXPECT_FLOAT_EQ(real_in(d, 3201), 2);  // the last radius
      EXPECT_EQ(int_in(d, 3204), 4);
      EXPECT_FLOAT_EQ(real_in(d, 3205), 90);
      EXPECT_FALSE(dialog_control(&d, 3209)->isEnabled());
      // An end of 180: three gaps of 60; the count written back stays 4.
      type_into(d, 3203, "180");
      EXPECT_FLOAT_EQ(real_in(d, 3205), 60);
      EXPECT_EQ(int_in(d, 3204), 4);
      // Typing the count updates the angle; the angle's own change leaves the
      // count as typed.
      type_into(d, 3204, "7");
      EXPECT_FLOAT_EQ(real_in(d, 3205), 30);
      EXPECT_EQ(int_in(d, 3204), 7);
      // From 30 to 10 at 100 apart: 340 / 100 truncated, plus the end.
      type_into(d, 3202, "30");
      type_into(d, 3203, "10");
      type_into(d, 3205, "100");
      EXPECT_EQ(int_in(d, 3204), 4);
      // A partial array about a keyed centre.
      click(d, 3207);
      EXPECT_TRUE(dialog_control(&d, 3209)->isEnabled());
      type_into(d, 3209, "3");
      type_into(d, 3210, "4");
      click(d, 3213);
      click(d, 1);
    });
    code = run_circular_array_dialog();
  }
  // A keyed centre answers 2 and the partial array adds 4.
  EXPECT_EQ(code, 2 + 4);
  const float* r = CONREAL.real_params;
  EXPECT_FLOAT_EQ(r[0], 3);
  EXPECT_FLOAT_EQ(r[1], 4);
  EXPECT_FLOAT_EQ(r[2], 0.5f);  // the work depth
  EXPECT_FLOAT_EQ(r[3], 2);
  EXPECT_FLOAT_EQ(r[4], 30);
  EXPECT_FLOAT_EQ(r[5], 10);
  EXPECT_FLOAT_EQ(r[6], 100);
  // The count stored is the one derived from the 100 degree step, not the 7 typed earlier.
  EXPECT_EQ(CONWRK.head[6], 4);
}

TEST_F(ConstructionDialogs, TheCircularArrayRefusesABadFieldAndCancelWritesNothing) {
  // A marker in the word that takes the radius. It must survive, since neither the refused OK nor
  // the Cancel may write anything.
  CONREAL.real_params[3] = 77;
  std::int32_t code = -1;
  {
    DialogAnswer answer([](QWidget& d) {
      type_into(d, 3201, "-1");
      click(d, 1);
      EXPECT_TRUE(d.isVisible()) << "a radius below 0 is refused";
      // A refusal puts the focus on the offending field with its text selected, so the user can
      // type straight over it.
      EXPECT_EQ(d.focusWidget(), dialog_control(&d, 3201));
      EXPECT_EQ(qobject_cast<QLineEdit*>(dialog_control(&d, 3201))->selectedText(), "-1");
      click(d, 2);
    });
    code = run_circular_array_dialog();
  }
  EXPECT_EQ(code, 0);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 77);
  EXPECT_EQ(CONWRK.head[6], 0);
}

TEST_F(ConstructionDialogs, TheNgonTakesThreeToTwentySidesAndPacksItsAnswer) {
  std::int32_t code = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "NGon Definition");
      EXPECT_EQ(int_in(d, 3006), 5);
      EXPECT_FLOAT_EQ(real_in(d, 3010), 2);  // inside radius: the last radius
      click(d, 3008);
      EXPECT_FLOAT_EQ(real_in(d, 3010), 3);  // a side: the last length
      click(d, 3009);
      EXPECT_FLOAT_EQ(real_in(d, 3010), 4);  // a diagonal: twice the last radius
      click(d, 3007);
      // 2 and 21 lie just outside the range and "x" is no number. Each refusal leaves the same
      // dialog open, which is why the loop can go on to the next one.
      for (const char* refused : {"2", "21", "x"}) {
        type_into(d, 3006, refused);
        click(d, 1);
        EXPECT_TRUE(d.isVisible()) << refused;
      }
      type_into(d, 3006, "4");
      // The keyed centre has to be chosen before its X and Y are typed, as they are closed until
      // then.
      click(d, 3002);
      type_into(d, 3004, "1.5");
      type_into(d, 3005, "-2");
      type_into(d, 3010, "1");
      click(d, 3012);  // separate lines off
      click(d, 1);
    });
    code = run_ngon_dialog(false);
  }
  // Keyed centre 2, first size choice 1 << 2 and third choice 1 << 4, with no 64 because separate
  // lines were switched off: 22.
  EXPECT_EQ(code, ngon_dialog_code(2, 1, 1, false));
  EXPECT_EQ(CONWRK.head[2], 4);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 1.5f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], -2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 1);
  // Twenty sides are taken; the hexagon form reads no count.
  {
    DialogAnswer answer([](QWidget& d) {
      type_into(d, 3006, "20");
      click(d, 1);
    });
    EXPECT_NE(run_ngon_dialog(false), 0);
  }
  EXPECT_EQ(CONWRK.head[2], 20);
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Hexagon Definition");
      // Visibility is asked relative to the dialog, which tells whether the control itself has
      // been hidden.
      EXPECT_FALSE(dialog_control(&d, 3006)->isVisibleTo(&d));
      EXPECT_TRUE(dialog_control(&d, 3013)->isVisibleTo(&d));
      EXPECT_FALSE(dialog_control(&d, 3015)->isVisibleTo(&d));
      click(d, 3014);
      click(d, 1);
    });
    EXPECT_EQ(run_ngon_dialog(true), ngon_dialog_code(1, 2, 1, true));
  }
  // Still the 20 of the run before: the hexagon form leaves the count word alone.
  EXPECT_EQ(CONWRK.head[2], 20);
}

TEST_F(ConstructionDialogs, TheRectangleAnswersItsModeAndTheSeparateLinesFlag) {
  // The remembered deltas fill the size fields once the delta form is chosen, and reach the
  // parameters without being typed.
  CMDSTA.last_delta[0] = 6;
  CMDSTA.last_delta[1] = 7;
  std::int32_t one_string = -1, mode = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Rectangle Definition ");
      click(d, 3604);
      EXPECT_EQ(field_text(&d, 3612), "Delta X:");
      EXPECT_FLOAT_EQ(real_in(d, 3610), 6);
      EXPECT_FALSE(dialog_control(&d, 3608)->isEnabled());
      click(d, 3607);  // the separate-lines box cleared
      click(d, 1);
    });
    mode = run_rectangle_dialog(one_string);
  }
  EXPECT_EQ(mode, 4);
  // The result is the reverse of the box: clearing separate lines yields 1, one string.
  EXPECT_EQ(one_string, 1);
  EXPECT_FLOAT_EQ(CONREAL.real_params[2], 6);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 7);
  {
    DialogAnswer answer([](QWidget& d) { click(d, 2); });
    mode = run_rectangle_dialog(one_string);
  }
  EXPECT_EQ(mode, 0);
  // Cancel does write the flag: it held 1 from the run before and comes back as 0, along with mode
  // 0.
  EXPECT_EQ(one_string, 0);
}

TEST_F(ConstructionDialogs, TheRectangularArrayKeepsItsCountsSpacingsAndTilt) {
  std::int32_t code = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      type_into(d, 10706, "3");
      // The 3 columns typed before the refusal stay in their field, so just the rows need typing
      // again.
      type_into(d, 10707, "0");
      click(d, 1);
      EXPECT_TRUE(d.isVisible()) << "no rows";
      type_into(d, 10707, "2");
      type_into(d, 10708, "10");
      type_into(d, 10709, "5");
      type_into(d, 10710, "90");
      click(d, 1);
    });
    code = run_rectangular_array_dialog();
  }
  // The origin is left at the crosshair, the first choice, and no partial array is asked for. With
  // a keyed origin the answer is 2.
  EXPECT_EQ(code, 1);
  EXPECT_EQ(CONWRK.head[6], 3);
  EXPECT_EQ(CONWRK.head[7], 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 10);
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 5);
  EXPECT_FLOAT_EQ(CONREAL.real_params[5], 90);
}

TEST_F(ConstructionDialogs, APartialCircularArrayListsTheDefinedElementsOfItsRing) {
  std::int32_t n = 4;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Partial Array Definition");
      EXPECT_EQ(dialog_control(&d, 10901), nullptr) << "four elements make a ring";
      click(d, 102);  // element 2 omitted
      click(d, 1);
    });
    EXPECT_EQ(run_partial_circular_array_dialog(n), 1);
  }
  // The ring records the elements still defined, here 1, 3 and 4, even though the omitted list
  // would be shorter. The first word is one more than the number of entries, the next is the flag,
  // 0 for defined; the first entry follows in the head and the rest go to the integer parameters.
  EXPECT_EQ(CONWRK.head[7], 1 + 3);
  EXPECT_EQ(CONWRK.head[8], 0);
  EXPECT_EQ(CONWRK.head[9], 1);
  EXPECT_EQ(CONWRK.int_params[0], 3);
  EXPECT_EQ(CONWRK.int_params[1], 4);
  // Omit All, then Define All, then Cancel: nothing is written.
  CONWRK.head[7] = 55;
  {
    DialogAnswer answer([](QWidget& d) {
      // Omit All must clear a button that was on, and Define All must set it again, so one button
      // is read after each.
      click(d, 10804);
      EXPECT_FALSE(qobject_cast<QAbstractButton*>(dialog_control(&d, 101))->isChecked());
      click(d, 10803);
      EXPECT_TRUE(qobject_cast<QAbstractButton*>(dialog_control(&d, 103))->isChecked());
      click(d, 2);
    });
    EXPECT_EQ(run_partial_circular_array_dialog(n), 0);
  }
  // The marker set before the run is untouched, so Cancel wrote nothing.
  EXPECT_EQ(CONWRK.head[7], 55);
}

TEST_F(ConstructionDialogs, TwentyThreeCircularElementsAreAListAndTheOmittedAreRecorded) {
  std::int32_t n = 23;
  {
    DialogAnswer answer([](QWidget& d) {
      auto* list = qobject_cast<QListWidget*>(dialog_control(&d, 10901));
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->count(), 23);
      EXPECT_EQ(list->selectedItems().size(), 23);
      // 12 selected: items 1-12.
      for (int k = 12; k < 23; ++k) list->item(k)->setSelected(false);
      click(d, 1);
    });
    EXPECT_EQ(run_partial_circular_array_dialog(n), 1);
  }
  // 12 selected is not below 23 / 2 = 11, so the 11 omitted are recorded and the flag is 1.
  // Element 13 sits in the head and 14 to 23 in the integer parameters.
  EXPECT_EQ(CONWRK.head[7], 1 + 11);
  EXPECT_EQ(CONWRK.head[8], 1);
  EXPECT_EQ(CONWRK.head[9], 13);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(CONWRK.int_params[k], 14 + k);
}

TEST_F(ConstructionDialogs, APartialRectangularArrayUsesAGridUpToFiveByElevenElseAList) {
  std::int32_t c = 5, r = 11;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(dialog_control(&d, 10901), nullptr);
      EXPECT_EQ(field_text(&d, 102), "(2,1)");
      // Omit All first, so the two buttons clicked next are the two elements defined.
      click(d, 10804);
      click(d, 102);
      click(d, 101 + 4 + 5 * 10);  // (5,11)
      click(d, 1);
    });
    EXPECT_EQ(run_partial_rectangular_array_dialog(c, r), 1);
  }
  // The same layout as the circular array, one word further on, since the rows take the word
  // before. Here the entries all go to the integer parameters and count from 0: (2,1) is 1 and
  // (5,11) is 10 * 5 + 4 = 54.
  EXPECT_EQ(CONWRK.head[8], 1 + 2);
  EXPECT_EQ(CONWRK.head[9], 0);
  EXPECT_EQ(CONWRK.int_params[0], 1);
  EXPECT_EQ(CONWRK.int_params[1], 54);
  c = 6;
  r = 2;
  {
    DialogAnswer answer([](QWidget& d) {
      auto* list = qobject_cast<QListWidget*>(dialog_control(&d, 10901));
      ASSERT_NE(list, nullptr);
      // Six columns are too many for the grid. With two rows the list runs (1,1), (1,2), (2,1), so
      // row 2 of the widget is column 2 of row 1.
      EXPECT_EQ(list->item(2)->text(), "(2,1)");
      list->item(2)->setSelected(false);
      click(d, 1);
    });
    EXPECT_EQ(run_partial_rectangular_array_dialog(c, r), 1);
  }
  // One of twelve omitted: recorded as omitted, at its element index.
  EXPECT_EQ(CONWRK.head[8], 1 + 1);
  // 11 of 12 are still selected, not below the half of 6, so the one left out is what gets
  // recorded.
  EXPECT_EQ(CONWRK.head[9], 1);
  EXPECT_EQ(CONWRK.int_params[0], 1);
}

TEST_F(ConstructionDialogs, TheBearingDialogOffersTheRememberedBearings) {
  CMDSTA.last_length = 12;
  std::string text;
  // Starts at a value that is neither answer, so the 1 checked later must have been written by the
  // dialog.
  std::int32_t reverse = -1;
  const std::array<std::string, 3> recent = {"-N45:00:00E", "S30:00:00W", "N00:00:00E"};
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "String - Bearing Segment");
      EXPECT_EQ(field_text(&d, 2531), "-N45:00:00E");
      EXPECT_EQ(field_text(&d, 2532), "S30:00:00W");
      EXPECT_FALSE(dialog_control(&d, 2540)->isEnabled());
      // Choosing this remembered bearing opens the reverse box and closes the field for a typed
      // one. It answers 2, and the typed distance goes to the polar distance.
      click(d, 2536);
      EXPECT_TRUE(dialog_control(&d, 2540)->isEnabled());
      EXPECT_FALSE(dialog_control(&d, 2534)->isEnabled());
      click(d, 2540);
      type_into(d, 2539, "7.5");
      click(d, 1);
    });
    EXPECT_EQ(run_bearing_dialog(recent, text, reverse), 2);
  }
  EXPECT_EQ(reverse, 1);
  EXPECT_FLOAT_EQ(CMDSTA.polar_distance, 7.5f);
  {
    DialogAnswer answer([](QWidget& d) {
      // A typed bearing answers 4 and is read up to the first blank, so "extra" is dropped.
      type_into(d, 2534, "N12:00:00E extra");
      click(d, 1);
    });
    EXPECT_EQ(run_bearing_dialog(recent, text, reverse), 4);
  }
  EXPECT_EQ(text, "N12:00:00E");
  {
    DialogAnswer answer([](QWidget& d) { click(d, 2); });
    EXPECT_EQ(run_bearing_dialog(recent, text, reverse), 0);
  }
}

// The ellipse's and the N-gon's centre and the arrays' origin: the
// crosshair first, X and Y at 0 and closed until Key In Coordinates; a keyed
// X that is no number is refused, a keyed point goes to its two words.
TEST_F(ConstructionDialogs, EveryLocationGroupReadsItsPointOnlyWhenKeyedIn) {
  struct Case {
    const char* what;
    // The conic and N-gon dialogs take an argument and the array dialogs none, so each is wrapped
    // to be called the same way.
    std::function<std::int32_t()> run;
    std::int32_t first, x;  // the first choice and the X field; Y follows X
    std::size_t word;  // CONREAL.real_params index of X; Y follows it
    std::int32_t code;  // the dialog's answer with the point keyed in
  };
  const Case cases[] = {
      {"ellipse",
       [] {
         std::int32_t kind = 2;
         return run_conic_dialog(kind);
       },
       2501, 2504, 8, 2},
      {"n-gon", [] { return run_ngon_dialog(false); }, 3001, 3004, 0, ngon_dialog_code(2, 1, 1, true)},
      {"circular array", [] { return run_circular_array_dialog(); }, 3206, 3209, 0, 2},
      {"rectangular array", [] { return run_rectangular_array_dialog(); }, 10701, 10704, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both words start at a value the test never types, so the 3 and 4 found afterwards must have
    // come from the dialog.
    CONREAL.real_params[c.word] = CONREAL.real_params[c.word + 1] = 77;
    std::int32_t code = 0;
    {
      DialogAnswer answer([&c](QWidget& d) {
        EXPECT_TRUE(is_checked(&d, c.first));
        for (const std::int32_t id : {c.x, c.x + 1}) {
          EXPECT_FALSE(dialog_control(&d, id)->isEnabled()) << id;
          EXPECT_FLOAT_EQ(real_in(d, id), 0) << id;
        }
        // Key In Coordinates is the control right after the first choice in each of the four
        // dialogs.
        click(d, c.first + 1);
        EXPECT_TRUE(dialog_control(&d, c.x)->isEnabled());
        EXPECT_TRUE(dialog_control(&d, c.x + 1)->isEnabled());
        type_into(d, c.x, "x");
        type_into(d, c.x + 1, "4");
        click(d, 1);
        EXPECT_TRUE(d.isVisible()) << "a keyed X that is no number";
        // Only X is typed again: the 4 in Y has to survive the refusal and is checked at the end.
        type_into(d, c.x, "3");
        click(d, 1);
      });
      code = c.run();
    }
    EXPECT_EQ(code, c.code);
    EXPECT_FLOAT_EQ(CONREAL.real_params[c.word], 3);
    EXPECT_FLOAT_EQ(CONREAL.real_params[c.word + 1], 4);
  }
}

TEST_F(ConstructionDialogs, TheConicDialogFollowsItsKind) {
  CONWRK.head[3] = 3;  // the parabola's copy of its kind: no minor axis
  // A marker in the word of the axis the parabola does not have. The hidden field must leave it as
  // it is.
  CONREAL.real_params[3] = 55;
  std::int32_t kind = 3;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Parabola Definition");
      EXPECT_EQ(field_text(&d, 2513), "&Focal Length:");
      EXPECT_FALSE(dialog_control(&d, 2509)->isVisibleTo(&d));
      EXPECT_FLOAT_EQ(real_in(d, 2506), -1);
      // The third location choice, which is the 3 the dialog answers; the size fields are left as
      // they open.
      click(d, 2503);
      click(d, 1);
    });
    EXPECT_EQ(run_conic_dialog(kind), 3);
  }
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], -1);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 1);
  EXPECT_FLOAT_EQ(CONREAL.real_params[2], 1);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 55);  // hidden: not read
  EXPECT_FLOAT_EQ(CONREAL.real_params[4], 0);
}

}  // namespace
