// The finish mark and weld dialogs as a user fills them in: the mark's
// opening state and what its OK writes; the weld dialog's labels and
// location buttons by kind, its refusals and what its OK writes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/symbol_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/dialogs/dialog_typing.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Reads the caption of a label or a button. qobject_cast gives null for a null pointer as well as
// for another class, so a missing control ends in an empty string instead of a crash, and the
// comparison with the expected text fails.
QString text_of(QWidget& d, int id) {
  QWidget* w = dialog_control(&d, id);
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return {};
}

// The dialogs read and write CONREAL, DELCOM and the reply in CMDSTA. The fixture saves them
// before each test and restores them afterwards, so a test may overwrite these without affecting
// others.
class SymbolDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    conreal_ = CONREAL, delcom_ = DELCOM;
    reply_ = CMDSTA.reply;
  }
  void TearDown() override {
    CONREAL = conreal_, DELCOM = delcom_;
    CMDSTA.reply = reply_;
  }
  ConrealBlock conreal_{};
  DelcomBlock delcom_{};
  std::int32_t reply_ = 0;
};

TEST_F(SymbolDialogs, TheFinishMarkOpensEmptyAndWritesTheRoughnessLayAndAngle) {
  DELCOM.library_waviness = 0.5f;
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(d.windowTitle(), "Finish Mark Definition");
    EXPECT_EQ(int_in(d, 6502), 0);
    EXPECT_EQ(int_in(d, 6503), 0);
    EXPECT_FLOAT_EQ(real_in(d, 6505), 0);
    // The roughness and waviness fields stay closed until their own box is ticked; 6501 opens the
    // first two and leaves 6505 closed.
    EXPECT_FALSE(enabled(d, 6502) || enabled(d, 6503) || enabled(d, 6505));
    EXPECT_TRUE(is_checked(&d, 6506));  // Lay None
    click(d, 6501);
    EXPECT_TRUE(enabled(d, 6502) && enabled(d, 6503));
    type_into(d, 6502, "63");
    type_into(d, 6503, "32");
    click(d, 6512);  // Radial
    type_into(d, 6514, "30");
    click(d, 6516);  // Key In Coordinates
    type_into(d, 6519, "4");
    type_into(d, 6520, "5");
    click(d, 1);
  });
  // Starts as true so that the false expected below must have been written by the dialog.
  bool waviness = true;
  EXPECT_EQ(run_finish_mark_dialog(waviness), 1);
  EXPECT_FALSE(waviness);
  EXPECT_FLOAT_EQ(DELCOM.library_waviness, 0.5f);  // untouched without Waviness?
  // Each roughness value is written to two places: 63 to view and library_kind, 32 to the first
  // form integer and library_subkind. Both copies must stay equal.
  EXPECT_EQ(DELCOM.view, 63);
  EXPECT_EQ(DELCOM.library_kind, 63);
  EXPECT_EQ(DELCOM.form_ints[0], 32);
  EXPECT_EQ(DELCOM.library_subkind, 32);
  // The lay is stored as a number, and Radial's 6 equals the distance of its button from None:
  // 6512 - 6506.
  EXPECT_EQ(DELCOM.library_option, 6);
  // SLOT_ANGLE counts from 1, the array from 0.
  EXPECT_FLOAT_EQ(DELCOM.remembered[SLOT_ANGLE - 1], 30);
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_FLOAT_EQ(CONREAL.real_params[0], 4);
  EXPECT_FLOAT_EQ(CONREAL.real_params[1], 5);
}

TEST_F(SymbolDialogs, TheWeldDialogLabelsItsFieldsByKind) {
  struct Case {
    std::int32_t kind;
    const char *second, *third, *both;
    bool grooves, third_location;
  };
  // One row per weld kind. The caption of 6613 is checked even for kind 2, where the button is
  // hidden, so text and visibility are set independently. Kinds 5 and 11 share their labels and
  // are the ones that show the groove controls.
  const Case cases[] = {
      {1, "Length:", "Pitch:", "Both Sides", false, true},     {2, "Fill Depth:", "Pitch:", "Both Sides", false, false},
      {3, "Quantity:", "Pitch:", "Either Side", false, true},  {4, "Length:", "Pitch:", "Either Side", false, true},
      {5, "End 1 Size:", "Length:", "Both Sides", true, true}, {11, "End 1 Size:", "Length:", "Both Sides", true, true},
  };
  for (const Case& c : cases) {
    // A new answer is made for each kind. The row can be captured by reference because the dialog
    // runs and closes within the same pass of the loop.
    DialogAnswer answer([&c](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Weld Definition");
      EXPECT_EQ(text_of(d, 6614), c.second) << c.kind;
      EXPECT_EQ(text_of(d, 6615), c.third) << c.kind;
      EXPECT_EQ(text_of(d, 6613), c.both) << c.kind;
      EXPECT_EQ(shown(d, 6613), c.third_location) << c.kind;
      EXPECT_EQ(shown(d, 6604) && shown(d, 6605), c.grooves) << c.kind;
      click(d, 2);  // Cancel
    });
    EXPECT_EQ(run_weld_dialog(c.kind), 0) << c.kind;
  }
}

TEST_F(SymbolDialogs, TheWeldDialogRefusesNoSizeAndWritesItsValues) {
  // The dialog opens with the values kept in DELCOM. A size of 0 makes the first OK fail, while
  // the count of 2 shows that the old values were read.
  DELCOM.library_diameter = 0;
  DELCOM.library_count = 2;
  DialogAnswer answer([](QWidget& d) {
    EXPECT_EQ(int_in(d, 6602), 2);
    click(d, 1);
    EXPECT_TRUE(d.isVisible());  // a weld size of 0 is refused
    type_into(d, 6601, "0.25");
    type_into(d, 6602, "4");
    type_into(d, 6603, "1.5");
    type_into(d, 6610, "SMAW");
    click(d, 6606);
    click(d, 6613);  // Either Side
    click(d, 1);
  });
  // The code reports the location chosen: 3 for "Either Side", as against 0 for Cancel in the test
  // above.
  EXPECT_EQ(run_weld_dialog(3), 3);
  EXPECT_FLOAT_EQ(DELCOM.library_diameter, 0.25f);
  EXPECT_EQ(DELCOM.library_count, 4);
  EXPECT_FLOAT_EQ(DELCOM.library_custom_a, 1.5f);
  EXPECT_EQ(DELCOM.library_kind, 1);
  EXPECT_EQ(DELCOM.library_subkind, 0);
  EXPECT_EQ(DELCOM.library_option, 1);
  EXPECT_EQ(DELCOM.weld_process_length, 4);
  // Exactly four characters are read, as many as the stored length says, without relying on a
  // terminator.
  EXPECT_EQ(std::string(DELCOM.weld_process_text, 4), "SMAW");
}

}  // namespace
