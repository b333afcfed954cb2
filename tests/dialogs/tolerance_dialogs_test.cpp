// The geometric tolerancing dialogs: the result codes of the worked
// examples, the enable rules, the datum slots and the symbol pictures, then
// the frame dialog as a user fills it in and cancels it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest/QTest>
#include <algorithm>
#include <cstring>

#include "dialogs/tolerance_dialog_rules.h"
#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"
#include "engine/window/tolerance_dialogs.h"
#include "shell/app/dialog_controls.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

TEST(ToleranceDialogRules, TheFrameSumOfTheWorkedExample) {
  // Crosshair, Straightness, no diameter, "0.005", condition None, no
  // datums, leader None, Middle Left, no arc box.
  FrameDialogChoices c;
  c.tolerance_length = 5;
  // Origin 1, characteristic 1 from bit 3 (8), text length 5 from bit 8 (1280), leader 1 from bit
  // 20 (1048576) and connection 1 from bit 23 (8388608). The other fields add 0.
  EXPECT_EQ(frame_dialog_code(c), 1 + 8 + 1280 + 1048576 + 8388608);
  // Middle Right (2) sets bit 24 through the location alone: the command
  // reads the arc box as set for locations 2, 3, 6 and 7 (bit 1 of the
  // location), clear for 1, 4 and 5.
  for (std::int32_t location = 1; location <= 6; ++location) {
    c.connection = location;
    // The location takes bits 23 to 25, so bit 24 is its middle bit: set in 2 (010), 3 (011) and 6
    // (110), clear in 1, 4 (100) and 5 (101).
    const bool arc_box_read = (frame_dialog_code(c) & (1 << 24)) != 0;
    EXPECT_EQ(arc_box_read, location == 2 || location == 3 || location == 6) << location;
    EXPECT_EQ((frame_dialog_code(c) >> 23) & 7, location);
  }
  // Every field in its bits.
  FrameDialogChoices all;
  // The characteristic is an index from 0 and is stored one higher, 12 as 13. The tolerance
  // condition is stored one lower, 4 as 3, which fits its two bits. The datum conditions go in
  // unchanged.
  all.origin = 3, all.characteristic = 12, all.diameter = true, all.tolerance_length = 11, all.condition = 4;
  all.datum_slots = {DatumSlot{"A", 1}, DatumSlot{"B", 2}, DatumSlot{"C", 3}};
  all.leader = 5, all.connection = 1;
  const std::int32_t code = frame_dialog_code(all);
  EXPECT_EQ(code & 7, 3);
  EXPECT_EQ((code >> 3) & 15, 13);
  EXPECT_EQ((code >> 7) & 1, 1);
  EXPECT_EQ((code >> 8) & 15, 11);
  EXPECT_EQ((code >> 12) & 3, 3);
  EXPECT_EQ((code >> 14) & 3, 1);
  EXPECT_EQ((code >> 16) & 3, 2);
  EXPECT_EQ((code >> 18) & 3, 3);
  EXPECT_EQ((code >> 20) & 7, 5);
}

TEST(ToleranceDialogRules, TheDatumCodeOfTheWorkedExample) {
  // "A", Choose Point, leader from end of text, the arc box: 3 + 24 + 512.
  DatumDialogChoices c;
  c.origin = 3, c.leader = 3, c.connection = 0, c.arc_centre = true, c.letters = 1;
  EXPECT_EQ(datum_dialog_code(c), 539);
  c.letters = 8, c.connection = 6, c.arc_centre = false;
  // The number of letters is stored less one from bit 10, so 8 letters add 7 * 1024 and a single
  // letter adds nothing. The connection starts at bit 6: 6 * 64 = 384.
  EXPECT_EQ(datum_dialog_code(c), 3 + 24 + 384 + 7 * 1024);
}

TEST(ToleranceDialogRules, WhichControlsAChoiceEnables) {
  // A leader can be chosen for origins 1 to 3. Within those, leaders 4 and 5 open the connection
  // and leaders 2 and 3 the arc box; coordinates belong to origin 2 alone. The row {5, 2} shows
  // that the origin is decisive: leader 2 does not open the arc box there.
  const struct {
    std::int32_t origin, leader;
    bool leaders, connection, arc, xy;
  } cases[] = {
      {1, 1, true, false, false, false},  {2, 2, true, false, true, true}, {3, 3, true, false, true, false},
      {1, 4, true, true, false, false},   {2, 5, true, true, false, true}, {4, 4, false, false, false, false},
      {5, 2, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Names the failing row by two digits: 32 is origin 3 with leader 2.
    SCOPED_TRACE(c.origin * 10 + c.leader);
    EXPECT_EQ(leader_choosable(c.origin), c.leaders);
    EXPECT_EQ(connection_choosable(c.origin, c.leader), c.connection);
    EXPECT_EQ(arc_box_choosable(c.origin, c.leader), c.arc);
    EXPECT_EQ(coordinates_keyed(c.origin), c.xy);
  }
  EXPECT_EQ(tolerance_limit(true), 11);
  EXPECT_EQ(tolerance_limit(false), 12);
}

TEST(ToleranceDialogRules, TheScrollBarMovesBetweenThreeSlots) {
  // The result stays within slots 0 to 2. From the rows: code 3 at the last slot does not move,
  // codes 4 and 5 go to the thumb position (a thumb of 9 ends at 2), 6 goes to the first slot, 7
  // to the last, and 8 stays where it was.
  const struct {
    std::int32_t index, code, thumb, to;
  } cases[] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {2, 3, 0, 2}, {2, 2, 0, 1}, {1, 5, 2, 2},
               {2, 6, 0, 0}, {0, 7, 0, 2}, {1, 8, 0, 1}, {0, 4, 9, 2}};
  for (const auto& c : cases) EXPECT_EQ(scrolled_slot(c.index, c.code, c.thumb), c.to) << c.index << " " << c.code;
  std::array<DatumSlot, 3> s{};
  // The first slot is open from the start; a later one opens when the slot before it has text, so
  // datums are filled without gaps.
  EXPECT_TRUE(slot_usable(s, 0));
  EXPECT_FALSE(slot_usable(s, 1));
  s[0].text = "A";
  EXPECT_TRUE(slot_usable(s, 1));
  EXPECT_FALSE(slot_usable(s, 2));
  EXPECT_STREQ(slot_label(0), "Primary:");
  EXPECT_STREQ(slot_label(2), "Tertiary:");
}

TEST(ToleranceDialogRules, ThePicturesMapToTheThirteenCharacteristics) {
  // Pictures 8192 to 8204 map to 1 to 13, and the numbers on either side give 0 for "no
  // characteristic".
  for (std::int32_t k = 0; k < 13; ++k) EXPECT_EQ(characteristic_of_picture(8192 + k), k + 1);
  EXPECT_EQ(characteristic_of_picture(8191), 0);
  EXPECT_EQ(characteristic_of_picture(8205), 0);
}

// Each name, the last included, ends with an asterisk. The order matters, since the position in
// the list is the characteristic's number.
constexpr const char* CHARACTERISTICS =
    "Straightness*Flatness*Circularity*Cylindricity*Profile To A Line*Profile To A Surface*Angularity*"
    "Perpendicularity*Parallelism*Position*Concentricity*Circular Runout*Total Runout*";

class ToleranceDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application();
    // Zeroed so that a word still 0 after a dialog can be read as not written.
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    CMDSTA.symbol_origin[0] = 1, CMDSTA.symbol_origin[1] = 2;
    CMDSTA.display_precision = 3;
  }
};

// Selecting the old text first makes the typed text replace it. The keys are sent one by one, so
// the field's checks and signals run as they do for a user.
void type_into(QWidget& d, int id, const QString& text) {
  auto* e = qobject_cast<QLineEdit*>(dialog_control(&d, id));
  ASSERT_NE(e, nullptr) << id;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}
// QAbstractButton::click() does nothing on a disabled button, so a test has to open the control
// before clicking it.
void click(QWidget& d, int id) {
  auto* b = qobject_cast<QAbstractButton*>(dialog_control(&d, id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

TEST_F(ToleranceDialogs, TheFrameDialogKeepsTheSecondaryDatumBehindThePrimaryAndStoresItsSum) {
  // The kind picks the dialog: 2 opens the feature control frame, 1 the datum reference of the
  // Cancel test.
  std::int32_t kind = 2;
  std::int32_t code = 0;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Feature Control Frame");
      EXPECT_FALSE(dialog_control(&d, 5631)->isEnabled());  // X
      EXPECT_FALSE(dialog_control(&d, 5611)->isEnabled());  // connection
      EXPECT_FALSE(dialog_control(&d, 5626)->isEnabled());  // datum condition: no letters yet
      auto* scroll = qobject_cast<QScrollBar*>(dialog_control(&d, 5630));
      // The three datum slots share one set of controls, and the scroll bar chooses which slot
      // they show. It can be moved to a slot that is not yet usable; the letter field is then
      // disabled.
      scroll->setValue(1);  // Secondary while the Primary is empty
      EXPECT_EQ(field_text(&d, 5624), "Secondary:");
      EXPECT_FALSE(dialog_control(&d, 5625)->isEnabled());
      scroll->setValue(0);
      type_into(d, 5625, "A");
      EXPECT_TRUE(dialog_control(&d, 5627)->isEnabled());
      click(d, 5627);  // A at MMC
      scroll->setValue(1);
      EXPECT_TRUE(dialog_control(&d, 5625)->isEnabled());
      type_into(d, 5625, "B");
      type_into(d, 5618, "0.005");
      click(d, 5621);  // MMC
      click(d, 1);
    });
    code = run_tolerance_frame_dialog(kind, CHARACTERISTICS);
  }
  // 5 * 256 is the length of "0.005", 4096 the tolerance condition and 16384 the condition of A. B
  // was given none, so its bits from 16 up add nothing. The last two terms are leader 1 and
  // connection 1.
  EXPECT_EQ(code, 1 + 8 + 5 * 256 + 4096 + 16384 + 1048576 + 8388608);
  // The characters are packed four to a word from index 2, so the five of "0.005" run on into
  // index 3. The datums follow in steps of three words: lengths at 5, 8 and 11, each with its
  // letters after it, as B at 9 shows.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&CONWRK.int_params[2]), 5), "0.005");
  EXPECT_EQ(CONWRK.int_params[5], 1);
  EXPECT_EQ(CONWRK.int_params[8], 1);
  EXPECT_EQ(CONWRK.int_params[11], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&CONWRK.int_params[9]), 1), "B");
}

TEST_F(ToleranceDialogs, CancelStoresNothing) {
  std::int32_t kind = 1;
  // Starts at -1, so the 0 expected for Cancel cannot be a value left untouched.
  std::int32_t code = -1;
  {
    DialogAnswer answer([](QWidget& d) {
      EXPECT_EQ(d.windowTitle(), "Datum Reference");
      type_into(d, 5517, "A");
      click(d, 5502);
      type_into(d, 5518, "7");
      click(d, 2);
    });
    code = run_tolerance_frame_dialog(kind, "");
  }
  EXPECT_EQ(code, 0);
  // The letter and the coordinate typed before Cancel stay in the dialog: the word is still 0 and
  // the origin still the 1 from SetUp.
  EXPECT_EQ(CONWRK.int_params[4], 0);
  EXPECT_FLOAT_EQ(CMDSTA.symbol_origin[0], 1.0f);
}

}  // namespace
