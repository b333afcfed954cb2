// Screen text, the pick prompt of the type filter and the status-line fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Gives the bit inside one 16-bit mask word; the caller picks the word, which is type / 16. Type
// 37 is bit 5, value 32, of the third word.
std::int32_t bit(std::int32_t type) { return 1 << (type % 16); }

struct MaskCase {
  std::int32_t mask[6];
  const char* name;
};

TEST(PickPromptTest, KindNameFollowsTheTypeFilter) {
  // Names belong to whole mask values and are not put together from single bits: type 3 alone is
  // "Arc Or Circle", but with type 1 it becomes "Point Or Circle". A bit in another word can
  // change the name too: type 20 is "Surface", and adding type 32 makes it "Entity".
  const MaskCase cases[] = {
      {{bit(1), 0, 0, 0, 0, 0}, "Point Or Implicit Point"},
      {{bit(2), 0, 0, 0, 0, 0}, "Line"},
      {{bit(3), 0, 0, 0, 0, 0}, "Arc Or Circle"},
      {{bit(1) | bit(3), 0, 0, 0, 0, 0}, "Point Or Circle"},
      {{0xFFFF, 0, 0, 0, 0, 0}, "Entity"},
      {{0xFFFE, 1, 0, 0, 0, 0}, "Entity"},
      {{0x8000, 0, 0, 0, 0, 0}, "Group"},
      {{0x3000, 0, 0, 0, 0, 0}, "Array"},
      {{0x4000, 0, 0, 0, 0, 0}, "Entity"},  // another value from 4096 up
      {{bit(1) | bit(4), 0, 0, 0, 0, 0}, "Point Or 2-D Curve"},
      {{bit(2) | bit(4), 0, 0, 0, 0, 0}, "Line Or 2-D Curve"},
      {{bit(4), 0, 0, 0, 0, 0}, "Conic"},
      {{bit(4) | bit(5), 0, 0, 0, 0, 0}, "2-D Curve"},  // 48: no named value, no point or line bit
      {{bit(1) | bit(2) | bit(9), 0, 0, 0, 0, 0}, "Point, Line Or Curve"},
      {{bit(2) | bit(9), 0, 0, 0, 0, 0}, "Line Or Curve"},
      {{bit(9) | bit(3), 0, 0, 0, 0, 0}, "Curve"},
      {{0, bit(18) | bit(21), 0, 0, 0, 0}, "Plane"},
      {{0, bit(20), 0, 0, 0, 0}, "Surface"},
      {{0, bit(20), bit(32), 0, 0, 0}, "Entity"},
      {{0, 0, bit(34) | bit(37), 0, 0, 0}, "Note Or Label"},
      {{bit(1), 0, bit(32), 0, 0, 0}, "Text Or Point"},
      {{0, 0, bit(39), 0, 0, 0}, "Cross-Hatching"},
      {{0, 0, bit(37), 0, 0, 0}, "Note"},
      {{0, 0, bit(32), 0, 0, 0}, "Dimension"},
      {{0, 0, bit(32) | bit(37), 0, 0, 0}, "Text"},
      {{0, 0, bit(40), 0, 0, 0}, "Text"},
      {{0, 0, bit(44), 0, 0, 0}, "Tool Path"},
      {{0, 0, 0, bit(50), 0, 0}, "Entity"},
      {{bit(2), 0, bit(32), 0, 0, 0}, "Entity"},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(type_filter_name(c.mask), c.name);
  }
}

TEST(PickPromptTest, SelectOrUnselectComesFirst) {
  // Clears selection_mode, which decides between "Select" and "Unselect". The block is global, so
  // it is cleared again at the end for the tests that follow.
  ICNTL = IcntlBlock{};
  PickPromptText text;
  const std::int32_t points[6] = {bit(1), 0, 0, 0, 0, 0};
  build_type_names_text(points, text);
  EXPECT_EQ(text.view(), "Select Point Or Implicit Point");
  // "Select " is 7 characters and the name is 23.
  EXPECT_EQ(text.count, 30);
  const std::int32_t notes[6] = {0, 0, bit(34) | bit(37), 0, 0, 0};
  ICNTL.selection_mode = 1;
  // The same text object is filled again, so the second build must replace the first prompt and
  // not add to it.
  build_type_names_text(notes, text);
  EXPECT_EQ(text.view(), "Unselect Note Or Label");
  ICNTL = IcntlBlock{};
}

class ScreenTextTest : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    ADCOM = AdcomBlock{};
    AUTOSV = AutosvBlock{};
    // Set before load_prompt_tables, so that the tables are loaded with the test data directory in
    // place.
    engine_startup.cad_home = testsupport::data_dir() + "/";
    load_prompt_tables();
    CMDSTA.units_scale = 1.0f;
    CMDSTA.display_precision = 3;
    SYSMOD.decimal_weights[0] = 0.5f;
    SYSMOD.decimal_weights[1] = 0.25f;
  }
};

TEST_F(ScreenTextTest, ZeroBytesAreShownAsBlanksAndLeftAsBlanks) {
  // The array has no terminator and a zero byte in the middle, so its length must be passed. It is
  // writable because gru02 changes the bytes in place.
  char text[] = {'A', '\0', 'B'};
  gru02(3, text, {10, 10}, 1);
  EXPECT_EQ(std::string(text, 3), "A B");
  EXPECT_EQ(console_lines().at(0), "A B");
}

TEST_F(ScreenTextTest, NumbersAreWrittenAsIntegersOrReals) {
  // The first argument chooses which value is shown: 1 takes the integer, 0 the real. The real is
  // written with the display_precision of 3 decimals.
  show_number_at(1, 42, 0.0f, {0, 0}, 1);
  show_number_at(0, 0, 2.5f, {0, 0}, 1);
  const auto lines = console_lines();
  EXPECT_EQ(lines.at(0), "42");
  EXPECT_EQ(lines.at(1), "2.500");
}

TEST_F(ScreenTextTest, WeightFieldShowsRasterUnitsOrTheDecimalWeightWithItsEnds) {
  struct Case {
    std::int32_t code;
    const char* text;
  };
  // Small codes show code + 1 raster units. Codes 8 and 9 share the first decimal weight and 11
  // uses the second; the odd ones are rounded, the even one square. Trailing blanks give both
  // endings the same length.
  const Case cases[] = {
      {2, "Weight: 3 Raster Units"}, {0, "Weight: 1 Raster Units"},  {9, "Weight: 0.500 Rounded "},
      {8, "Weight: 0.500 Square  "}, {11, "Weight: 0.250 Rounded "},
  };
  for (const Case& c : cases) {
    SYSMOD.weight = c.code;
    EXPECT_EQ(status_field_text(5), c.text) << c.code;
  }
}

TEST_F(ScreenTextTest, FieldsCarryTheirValuesAfterTheirCaptions) {
  // Pens are stored from 0 and shown from 1, while the level is shown as stored.
  ADCOM.current_pen = 2;
  ADCOM.current_level = 17;
  CMDSTA.dim_decimals = 4;
  AUTOSV.mode = 2;
  EXPECT_EQ(status_field_text(1), "Pen #: 3");
  EXPECT_EQ(status_field_text(2), "Level: 17");
  EXPECT_EQ(status_field_text(10), "Drafting Dec. Places: 4");
  EXPECT_EQ(status_field_text(12), "Autosave: Prompt");
  AUTOSV.mode = 0;
  EXPECT_EQ(status_field_text(12), "Autosave: Off   ");
  EXPECT_EQ(status_field_text(13), "");
}

TEST_F(ScreenTextTest, StatusLineIsNotDrawnWhileRepeatModeIsZero) {
  // Each gru20 call has one condition that stops it: first repeat mode 0 with the display on, then
  // no_display with repeat mode 2. The final check covers both calls.
  ICNTL.no_display = 0;
  SYSMOD.status_line = 1;
  CMDSTA.repeat_mode = 0;
  gru20();  // without a window nothing could show; it must not write either
  CMDSTA.repeat_mode = 2;
  ICNTL.no_display = 1;
  gru20();
  EXPECT_TRUE(console_lines().empty());
}

}  // namespace
