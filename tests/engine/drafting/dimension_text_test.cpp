// Dimension value text: stacked fractions, feet and inches, the number
// display's plain fractions and the tolerance text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/drafting/dimension_text.h"
#include "engine/store/saved_state.h"

namespace {

// Runs the formatters directly on a text record: a four-byte character count, then the characters.
// They read their settings from the global SYSMOD and CMDSTA blocks, so both are copied before
// each test and put back after it; otherwise one test's units or step would leak into the next.
class DimensionText : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_sysmod = SYSMOD;
    saved_cmdsta = CMDSTA;
    SYSMOD.fraction_step = 1;
    SYSMOD.decimal_separator = 0;
    CMDSTA.dim_units = 1;
  }
  void TearDown() override {
    SYSMOD = saved_sysmod;
    CMDSTA = saved_cmdsta;
  }
  // Takes only as many characters as the count states, so the record must hold at least the four
  // count bytes.
  static std::string text_of(const std::string& record) {
    std::int32_t n = 0;
    std::memcpy(&n, record.data(), 4);
    return record.substr(4, static_cast<std::size_t>(n));
  }
  static std::string dimension(float v) {
    // The fill makes a count that is too large visible, as stray # characters in the compared
    // text.
    std::string r(64, '#');
    format_dimension_fraction(v, r);
    return text_of(r);
  }
  static std::string display(float v) {
    std::string r(64, '#');
    format_fraction_64ths(v, r);
    return text_of(r);
  }
  SysmodBlock saved_sysmod;
  CmdstaBlock saved_cmdsta;
};

TEST_F(DimensionText, CellsHoldTheReducedFractions) {
  struct Cell {
    int k;
    const char* want;
  };
  // A cell is four characters wide. Two-digit denominators follow a numerator right-aligned in two
  // places, so 2/64 reduces to 1/32 and reads " 132"; with one-digit denominators a blank follows
  // each digit, as in "1 8 ".
  const Cell cells[] = {{1, " 164"},  {2, " 132"},  {3, " 364"},  {4, " 116"},  {11, "1164"},
                        {31, "3164"}, {63, "6364"}, {8, "1 8 "},  {16, "1 4 "}, {24, "3 8 "},
                        {32, "1 2 "}, {40, "5 8 "}, {48, "3 4 "}, {56, "7 8 "}, {64, "0   "}};
  for (const Cell& c : cells)
    EXPECT_EQ(std::string(fraction_cell_table[static_cast<std::size_t>(c.k)].data(), 4), c.want) << c.k;
}

TEST_F(DimensionText, DimensionFractions) {
  struct Case {
    const char* what;
    int units, step;
    float value;
    std::string want;
  };
  // The backslash starts a fraction cell. The step counts 64ths and the remainder goes to the
  // nearest step: 0.49 x 64 = 31.36 gives 31/64, and 0.999 x 64 = 63.9 carries 9.999 to 10. With
  // step 32, 0.2 is 12.8 / 32 = 0.4 steps and drops, while 0.3 is 19.2 / 32 = 0.6 and becomes 1/2.
  const Case cases[] = {
      {"whole and 31/64", 1, 1, 2.49f, "2\\3164"},
      {"no leading zero", 1, 1, 0.5f, "\\1 2 "},
      {"zero", 1, 1, 0.0f, "0"},
      {"negative", 1, 1, -2.5f, "-2\\1 2 "},
      {"remainder below a step", 1, 1, 3.001f, "3"},
      {"rounds up to the next whole", 1, 1, 9.999f, "10"},
      {"halves: 2.2 stays 2", 1, 32, 2.2f, "2"},
      {"halves: 2.3 is 2 1/2", 1, 32, 2.3f, "2\\1 2 "},
      {"quarters: 2.3 is 2 1/4", 1, 16, 2.3f, "2\\1 4 "},
      {"too large", 1, 1, 12345.0f, "****"},
      {"feet base: 5.25 ft", 5, 1, 5.25f, "5'-3\""},
      {"feet base: 0.75 ft", 5, 1, 0.75f, "0'-9\""},
      {"feet base: 5.999 ft", 5, 1, 5.999f, "5'-11\\6364\""},
      {"feet base: zero", 5, 1, 0.0f, "0'-0\""},
      {"inch base: 8 in", 6, 1, 8.0f, "0'-8\""},
  };
  for (const Case& c : cases) {
    CMDSTA.dim_units = c.units;
    SYSMOD.fraction_step = c.step;
    EXPECT_EQ(dimension(c.value), c.want) << c.what;
  }
}

TEST_F(DimensionText, NumberDisplayFractions) {
  struct Case {
    const char* what;
    int mode;
    float value;
    std::string want;
  };
  // Mode 2 takes the value in feet and mode 3 in inches, so 5 + 3.5/12 feet and 63.5 inches give
  // the same text.
  const Case cases[] = {
      {"whole and half", 1, 2.5f, "2-1/2"},
      {"fraction alone", 1, 11.0f / 64, "11/64"},
      {"negative fraction alone", 1, -0.5f, "-1/2"},
      {"zero", 1, 0.0f, "0"},
      {"large numbers keep their digits", 1, 12345.0f, "12345"},
      {"too large", 1, 2e7f, "****"},
      {"feet and inches from feet", 2, 5.0f + 3.5f / 12, "5'3-1/2\""},
      {"feet and inches from inches", 3, 63.5f, "5'3-1/2\""},
      {"whole feet", 2, 2.0f, "2'0\""},
  };
  for (const Case& c : cases) {
    SYSMOD.data_display_mode = c.mode;
    EXPECT_EQ(display(c.value), c.want) << c.what;
  }
}

TEST_F(DimensionText, AStepSettingOutsideItsRangeCountsAsSixtyFourths) {
  for (int bad : {0, -3, 65, 1000}) {
    SYSMOD.fraction_step = bad;
    EXPECT_EQ(dimension(2.49f), "2\\3164") << bad;
  }
}

TEST_F(DimensionText, ShortRecordsAreCutNeverOverrun) {
  std::string r(7, '#');  // room for 3 characters
  format_dimension_fraction(2.49f, r);
  EXPECT_EQ(text_of(r), "2\\3");
  // Three bytes cannot hold even the count, so the record must stay untouched.
  std::string none(3, '#');
  format_fraction_64ths(2.5f, none);
  EXPECT_EQ(none, "###");
}

TEST_F(DimensionText, ToleranceText) {
  struct Case {
    const char* what;
    float upper, lower;
    int next_link, kind, angle_units;
    std::string want;
  };
  // Equal tolerances share one number after ~. The ^ needs both link 93 and kind 5; with angle
  // units 1, 0.5 degrees becomes 0^30'0".
  const Case cases[] = {
      {"equal", 0.005f, 0.005f, 0, 0, 0, "1.50~.005"},
      {"unequal", 0.005f, 0.002f, 0, 0, 0, "1.50+.005-.002"},
      {"angular in decimal degrees", 0.5f, 0.25f, 93, 5, 0, "1.50+.500^-.250"},
      {"linear never gets the degree sign", 0.5f, 0.25f, 93, 4, 0, "1.50+.500-.250"},
      {"angular in degrees, minutes, seconds", 0.5f, 0.25f, 93, 5, 1, "1.50+0^30'0\"-0^15'0\""},
  };
  for (const Case& c : cases) {
    SYSMOD.tol_upper = c.upper;
    SYSMOD.tol_lower = c.lower;
    SYSMOD.angle_units = c.angle_units;
    CMDSTA.next_link = c.next_link;
    CMDSTA.drafting_kind = c.kind;
    CMDSTA.dim_decimals = 3;
    std::string r(64, '#');
    // The tolerance is appended to text already in the record, so the count and value are put
    // there first.
    const std::int32_t n = 4;
    std::memcpy(r.data(), &n, 4);
    std::memcpy(r.data() + 4, "1.50", 4);
    append_tolerance_text(r);
    EXPECT_EQ(text_of(r), c.want) << c.what;
  }
}

}  // namespace
