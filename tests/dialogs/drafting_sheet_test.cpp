// The "Drafting Modals" sheet: its values from and back to the engine words
// (dimension units, fraction denominators, the drafting scale factor, the
// affixes, fixed preferences), and the sheet itself answered through Qt.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "dialogs/drafting_sheet.h"
#include "dialogs/drafting_sheet_values.h"
#include "engine/exec/block_prefs.h"
#include "engine/exec/preferences_file.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fntmod.h"
#include "engine/window/modal_dialogs.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

class DraftingSheetWords : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = saved_state;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.char_size = 0.25f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.witness_gap = 0.0625f;
    CMDSTA.witness_extension = 0.125f;
    CMDSTA.arrow_size = 0.125f;
    CMDSTA.fraction_height = 0.75f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.dim_units = 1;
    CMDSTA.dim_decimals = 3;
    CMDSTA.witness_control = 1;
    CMDSTA.text_origin_mode = 1;
    CMDSTA.auto_dimensions = 1;
    SYSMOD.leader_stem_length = 0.15f;
    SYSMOD.drafting_scale = 1.0f;
    SYSMOD.fraction_step = 1;
    SYSMOD.fraction_spacing = 0.3f;
    SYSMOD.modals_changed = 0;
    CMDSTA.display_precision = 4;  // the fields show 0.0625 as it is
  }
  void TearDown() override {
    saved_state = saved_;
    reset_preference_slots();
  }
  // The values round-tripped through the sheet's write-back.
  static bool write(const DraftingSheetValues& v) {
    std::int32_t spline = v.spline_factor, arc = v.arc_factor;
    return write_sheet_values(v, spline, arc);
  }
  SavedState saved_{};
};

TEST_F(DraftingSheetWords, FractionsWithInchMarksShowAsFractionsWithTheCheckAndGoBack) {
  CMDSTA.dim_units = 20;
  DraftingSheetValues v = sheet_values_from_engine(5, 90);
  EXPECT_EQ(v.units, 1);
  EXPECT_TRUE(v.inch_marks);
  struct Case {
    std::int32_t selection;
    bool check;
    std::int32_t stored;
  } cases[] = {{1, true, 20}, {1, false, 2}, {3, true, 4}, {0, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    v.units = c.selection;
    v.inch_marks = c.check;
    write(v);
    EXPECT_EQ(CMDSTA.dim_units, c.stored);
  }
}

TEST_F(DraftingSheetWords, TheFractionStepShowsItsDenominatorButton) {
  struct Case {
    std::int32_t step, button;
  } cases[] = {{1, 0}, {2, 1}, {4, 2}, {32, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    SYSMOD.fraction_step = c.step;
    DraftingSheetValues v = sheet_values_from_engine(5, 90);
    EXPECT_EQ(v.denominator, c.button);
    SYSMOD.fraction_step = 0;
    write(v);
    EXPECT_EQ(SYSMOD.fraction_step, c.step);
  }
}

TEST_F(DraftingSheetWords, ADraftingScaleFactorOfTwoHalvesTheStoredLengths) {
  DraftingSheetValues v = sheet_values_from_engine(5, 90);
  v.drafting_factor = 2.0f;
  write(v);
  EXPECT_FLOAT_EQ(CMDSTA.drafting_scale_factor, 2.0f);
  EXPECT_FLOAT_EQ(CMDSTA.char_size, 0.125f);
  EXPECT_FLOAT_EQ(CMDSTA.text_dim_gap, 0.05f);
  EXPECT_FLOAT_EQ(CMDSTA.witness_gap, 0.03125f);
  EXPECT_FLOAT_EQ(CMDSTA.witness_extension, 0.0625f);
  EXPECT_FLOAT_EQ(CMDSTA.arrow_size, 0.0625f);
  EXPECT_FLOAT_EQ(SYSMOD.leader_stem_length, 0.075f);
  // The fraction height is a ratio of the character size: it stays.
  EXPECT_FLOAT_EQ(CMDSTA.fraction_height, 0.75f);
  // Shown again, the fields read as before.
  const DraftingSheetValues again = sheet_values_from_engine(5, 90);
  EXPECT_FLOAT_EQ(again.char_size, 0.25f);
  EXPECT_FLOAT_EQ(again.arrow_size, 0.125f);
  EXPECT_EQ(SYSMOD.modals_changed, 1);
}

TEST_F(DraftingSheetWords, ArrowControlThreeShowsArrowsOutAndIsWrittenBackAsTwo) {
  CMDSTA.text_arrow_control = 3;
  const DraftingSheetValues v = sheet_values_from_engine(5, 90);
  EXPECT_EQ(v.arrows_out, 1);
  write(v);
  EXPECT_EQ(CMDSTA.text_arrow_control, 2);
}

TEST_F(DraftingSheetWords, TheAlignmentCheckKeepsTheOtherBitsOfItsWord) {
  CMDSTA.modal_bits = 0x10010 | 1;
  DraftingSheetValues v = sheet_values_from_engine(5, 90);
  EXPECT_TRUE(v.ask_alignment);
  v.ask_alignment = false;
  write(v);
  EXPECT_EQ(CMDSTA.modal_bits, 0x10010);
}

TEST_F(DraftingSheetWords, PrefixesAreHeldToSixteenCharacters) {
  DraftingSheetValues v = sheet_values_from_engine(5, 90);
  v.prefix = "ABCDEFGHIJKLMNOP";  // exactly 16
  v.suffix = "0123456789ABCDEFGHIJ";  // 20: cut at 16
  write(v);
  EXPECT_EQ(ATTMOD.prefix_len, 16);
  EXPECT_EQ(std::string(ATTMOD.prefix_text, 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(ATTMOD.suffix_len, 16);
  EXPECT_EQ(std::string(ATTMOD.suffix_text, 16), "0123456789ABCDEF");
  // A longer count stored by other commands is shown cut, not overrun.
  ATTMOD.prefix_len = 300;
  EXPECT_EQ(sheet_values_from_engine(5, 90).prefix.size(), 16u);
}

TEST_F(DraftingSheetWords, AFixedArrowTypeKeepsItsValueAndIsReported) {
  PREFS.fixed[12 - 1] = 1;
  SYSMOD.arrow_type = 2;
  DraftingSheetValues v = sheet_values_from_engine(5, 90);
  v.arrow_type = 5;
  v.char_size = 0.5f;
  EXPECT_TRUE(write(v));
  EXPECT_EQ(SYSMOD.arrow_type, 2);
  EXPECT_FLOAT_EQ(CMDSTA.char_size, 0.5f);
  // Unchanged, it is no refusal.
  v.arrow_type = 2;
  EXPECT_FALSE(write(v));
}

TEST_F(DraftingSheetWords, OutOfRangeFieldsAreNamedByTheirControl) {
  DraftingSheetValues v = sheet_values_from_engine(5, 90);
  EXPECT_EQ(first_bad_sheet_field(v), std::nullopt);
  v.aspect = -1.0f;  // mirrored text is allowed
  EXPECT_EQ(first_bad_sheet_field(v), std::nullopt);
  v.decimals = 7;
  EXPECT_EQ(first_bad_sheet_field(v), 1505);
  v.decimals = 6;
  v.arc_factor = 361;
  EXPECT_EQ(first_bad_sheet_field(v), 1529);
}

// ---- The sheet through Qt ----

class DraftingSheetDialog : public DraftingSheetWords {
 protected:
  void SetUp() override {
    ensure_application();
    DraftingSheetWords::SetUp();
  }
  static OptionList<400> list(std::int32_t n, const char* items) { return OptionList<400>(n, items); }
  bool run(std::int32_t& spline, std::int32_t& arc) {
    OptionList<400> fonts = list(2, "Standard*Dummy Display*");
    OptionList<400> units =
        list(15,
             "Decimal*Fractions*Feet*Inches*Feet/Inches (Base In Feet)*Feet/Inches (Base In Inches)*Millimeters*"
             "Centimeters*Meters*Dual In Feet/Meters*Dual In Inches/Centimeters*Dual In Inches/Millimeters*"
             "Dual In Meters/Feet*Dual In Centimeters/Inches*Dual In Millimeters/Inches*");
    OptionList<400> angular = list(2, "Decimal Degrees*Degrees, Minutes, Seconds*");
    OptionList<400> arrows = list(3, "Triangle*Open Triangle*Filled Triangle*");
    return run_drafting_modals_sheet(fonts, units, angular, arrows, spline, arc);
  }
  static void press(QWidget& w, QDialogButtonBox::StandardButton which) {
    auto* buttons = w.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(which)->click();
  }
};

TEST_F(DraftingSheetDialog, CancelAfterEditingLeavesEveryWordAsItWas) {
  const SavedState before = saved_state;
  std::int32_t spline = 5, arc = 90;
  {
    DialogAnswer answer([](QWidget& w) {
      auto& sheet = static_cast<DraftingSheet&>(w);
      static_cast<QLineEdit*>(sheet.control(1001))->setText("9");
      static_cast<QLineEdit*>(sheet.control(1521))->setText("7");
      static_cast<QComboBox*>(sheet.control(1501))->setCurrentIndex(3);
      press(w, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(run(spline, arc));
  }
  EXPECT_EQ(std::memcmp(&before, &saved_state, sizeof before), 0);
  EXPECT_EQ(spline, 5);
  EXPECT_EQ(arc, 90);
}

TEST_F(DraftingSheetDialog, FractionsWithInchMarksOpenCheckedAndOkStoresTheNewSize) {
  CMDSTA.dim_units = 20;
  std::int32_t spline = 5, arc = 90;
  {
    DialogAnswer answer([](QWidget& w) {
      auto& sheet = static_cast<DraftingSheet&>(w);
      EXPECT_EQ(static_cast<QComboBox*>(sheet.control(1501))->currentIndex(), 1);
      EXPECT_TRUE(sheet.control(1507)->isEnabled());
      static_cast<QLineEdit*>(sheet.control(1001))->setText("0.5");
      press(w, QDialogButtonBox::Ok);
    });
    run(spline, arc);
  }
  EXPECT_EQ(CMDSTA.dim_units, 20);
  EXPECT_FLOAT_EQ(CMDSTA.char_size, 0.5f);
  EXPECT_EQ(SYSMOD.modals_changed, 1);
}

TEST_F(DraftingSheetDialog, OkWithFieldsLeftAloneKeepsSizesFinerThanTheDisplayPrecision) {
  // No decimals shown by default (a new drawing): 0.25 must not come back
  // as 0 (refused) nor 1.5 as 2.
  CMDSTA.display_precision = 0;
  std::int32_t spline = 5, arc = 90;
  {
    DialogAnswer answer([](QWidget& w) {
      auto& sheet = static_cast<DraftingSheet&>(w);
      // A value the display precision shows exactly is shown so.
      EXPECT_EQ(static_cast<QLineEdit*>(sheet.control(1008))->text(), "1");
      EXPECT_EQ(static_cast<QLineEdit*>(sheet.control(1001))->text(), "0.25");
      press(w, QDialogButtonBox::Ok);
      // A refused field keeps the sheet open: closed here all the same.
      if (w.isVisible()) press(w, QDialogButtonBox::Cancel);
    });
    run(spline, arc);
  }
  EXPECT_FLOAT_EQ(CMDSTA.char_size, 0.25f);
  EXPECT_FLOAT_EQ(CMDSTA.char_ratios[0], 1.1f);
  EXPECT_FLOAT_EQ(CMDSTA.char_ratios[2], 1.5f);
  EXPECT_FLOAT_EQ(CMDSTA.witness_gap, 0.0625f);
  EXPECT_FLOAT_EQ(SYSMOD.leader_stem_length, 0.15f);
  EXPECT_FLOAT_EQ(SYSMOD.fraction_spacing, 0.3f);
  EXPECT_EQ(SYSMOD.modals_changed, 1);
}

TEST_F(DraftingSheetDialog, ANumberFieldWithoutANumberKeepsTheSheetOpenOnIt) {
  DraftingSheetLists lists;
  lists.fonts << "Standard";
  lists.units << "Decimal"
              << "Fractions";
  lists.angular_units << "Decimal Degrees";
  lists.arrow_types << "Triangle";
  DraftingSheet sheet(sheet_values_from_engine(5, 90), lists);
  static_cast<QLineEdit*>(sheet.control(1512))->setText("abc");
  sheet.accept();
  EXPECT_EQ(sheet.result(), 0);
  EXPECT_EQ(sheet.tabs()->currentIndex(), 2);  // the "Dimension" page
  // The enabling rule of the units page: the denominators only for
  // fractions and feet and inches.
  EXPECT_FALSE(sheet.control(1551)->isEnabled());
}

}  // namespace
