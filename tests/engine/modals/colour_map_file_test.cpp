// The colour map file: reading, writing and applying ".clr" text, and the
// colour names it fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/modals/colour_names.h"
#include "engine/modals/system_modals.h"
#include "engine/store/saved_state.h"

namespace {

class ColourMap : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = SYSMOD;
    std::memcpy(SYSMOD.colour_names, built_in_colour_words().data(), sizeof SYSMOD.colour_names);
    for (std::int32_t w = 1; w <= COLOUR_COUNT; ++w) colour_map_word(w) = 0x010101 * w;
    rebuild_colour_name_list();
  }
  void TearDown() override { SYSMOD = saved_; }
  SysmodBlock saved_;
};

TEST_F(ColourMap, NamesAndMapWordsPairAsTheFileOrderSays) {
  // File line k describes name k and the map word its palette slot keeps.
  const std::int32_t expected[16] = {2, 8, 5, 4, 3, 7, 6, 9, 10, 11, 12, 13, 14, 15, 16, 1};
  for (std::int32_t k = 1; k <= 16; ++k) EXPECT_EQ(colour_map_word_of_name(k), expected[k - 1]) << k;
  EXPECT_EQ(colour_map_word_of_name(0), 0);
  EXPECT_EQ(colour_map_word_of_name(17), 0);
  EXPECT_EQ(colour_name(1), "White");
  EXPECT_EQ(colour_name(16), "Black");
  EXPECT_EQ(colour_name(17), "");
}

TEST_F(ColourMap, TheFileLinesAreThreeColumnValuesAndTheName) {
  colour_map_word(2) = 0xffffff;  // White
  colour_map_word(8) = 0x0a0b0c;  // Red
  const std::string text = colour_map_file_text();
  EXPECT_EQ(text.substr(0, 18), "255 255 255 White\n");
  EXPECT_EQ(text.substr(18, 16), " 10  11  12 Red\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
}

TEST_F(ColourMap, WritingAndReadingBackRestoresAllSixteen) {
  for (std::int32_t k = 1; k <= 16; ++k) set_colour_name(k, "Colour " + std::to_string(k));
  for (std::int32_t w = 1; w <= 16; ++w) colour_map_word(w) = (w * 15) << 16 | (w * 7) << 8 | (255 - w);
  const SysmodBlock written = SYSMOD;
  const std::string text = colour_map_file_text();

  for (std::int32_t k = 1; k <= 16; ++k) set_colour_name(k, "x");
  for (std::int32_t w = 1; w <= 16; ++w) colour_map_word(w) = 0;
  const ColourMapFile file = parse_colour_map_text(text);
  ASSERT_EQ(file.error, "");
  ASSERT_EQ(file.lines.size(), 16u);
  apply_colour_map(file);
  EXPECT_EQ(std::memcmp(SYSMOD.colour_names, written.colour_names, sizeof written.colour_names), 0);
  for (std::int32_t w = 1; w <= 8; ++w) EXPECT_EQ(SYSMOD.palette_low[w - 1], written.palette_low[w - 1]);
  for (std::int32_t w = 1; w <= 8; ++w) EXPECT_EQ(SYSMOD.palette_high[w - 1], written.palette_high[w - 1]);
  EXPECT_EQ(colour_name_list().substr(0, 18), "Colour 1*Colour 2*");
}

TEST_F(ColourMap, AThreeLineFileChangesWhiteRedAndGreenOnly) {
  const SysmodBlock before = SYSMOD;
  const ColourMapFile file = parse_colour_map_text("250 251 252 Snow\n  1   2   3 Crimson\n 0 128 0 Leaf Green\n");
  ASSERT_EQ(file.error, "");
  apply_colour_map(file);
  EXPECT_EQ(colour_map_word(2), 0xfafbfc);
  EXPECT_EQ(colour_map_word(8), 0x010203);
  EXPECT_EQ(colour_map_word(5), 0x008000);
  EXPECT_EQ(colour_name(1), "Snow");
  EXPECT_EQ(colour_name(2), "Crimson");
  EXPECT_EQ(colour_name(3), "Leaf Green");
  for (std::int32_t w : {1, 3, 4, 6, 7, 9, 16}) EXPECT_EQ(colour_map_word(w), 0x010101 * w) << w;
  EXPECT_EQ(std::memcmp(SYSMOD.colour_names + 3 * 24, before.colour_names + 3 * 24, 13 * 24), 0);
  EXPECT_EQ(colour_name_list().substr(0, 25), "Snow*Crimson*Leaf Green*B");
}

TEST_F(ColourMap, AShorterNameKeepsNothingOfTheOldOne) {
  set_colour_name(1, "Deep Sea Bright White");
  apply_colour_map(parse_colour_map_text("1 2 3 Ash\n"));
  EXPECT_EQ(colour_name(1), "Ash");
  EXPECT_EQ(std::string(SYSMOD.colour_names, 24), "Ash" + std::string(21, ' '));
}

TEST_F(ColourMap, ALongNameIsCutToTwentyFourAndALineWithoutNameKeepsTheOld) {
  apply_colour_map(parse_colour_map_text("1 2 3 " + std::string(30, 'L') + "\n4 5 6\n"));
  EXPECT_EQ(colour_name(1), std::string(24, 'L'));
  EXPECT_EQ(colour_name(2), "Red");
  EXPECT_EQ(colour_map_word(8), 0x040506);
}

TEST_F(ColourMap, ANameCutAtABlankReadsAsItIsStored) {
  // 23 letters, a blank, then more: cut to 24 characters the name ends in
  // the blank, which the stored (blank-padded) name does not keep.
  const ColourMapFile file = parse_colour_map_text("1 2 3 " + std::string(23, 'N') + " XY\n");
  ASSERT_EQ(file.error, "");
  ASSERT_EQ(file.lines.size(), 1u);
  EXPECT_EQ(file.lines[0].name, std::string(23, 'N'));
  apply_colour_map(file);
  EXPECT_EQ(colour_name(1), std::string(23, 'N'));
}

TEST_F(ColourMap, ControlCharactersInANameBecomeBlanks) {
  const std::string text = std::string("1 2 3 Sky\t30\r \n4 5 6 Br") + '\0' + "ck\x7f\n";
  const ColourMapFile file = parse_colour_map_text(text);
  ASSERT_EQ(file.error, "");
  ASSERT_EQ(file.lines.size(), 2u);
  EXPECT_EQ(file.lines[0].name, "Sky 30");
  EXPECT_EQ(file.lines[1].name, "Br ck");
}

TEST_F(ColourMap, BadFilesAreRefusedWholeWithTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string error_part;
  };
  const Case cases[] = {
      {"red above 255 would spill into the next channel", "1 2 3 One\n256 0 0 Big\n", "line 2"},
      {"blue above 255", "0 0 300 Big\n", "\"300\""},
      {"negative value", "-1 0 0 Minus\n", "line 1"},
      {"not a number", "a b c Letters\n", "\"a\""},
      {"four digits", "0255 0 0 Wide\n", "line 1"},
      {"ten digits, past any integer", "0 5555555555 0 Huge\n", "\"55555555\""},
      {"two values", "1 2\n", "fewer than 3"},
      {"empty file", "", "no colours"},
      {"blank line between", "1 2 3 A\n\n4 5 6 B\n", "line 2"},
  };
  const SysmodBlock before = SYSMOD;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColourMapFile file = parse_colour_map_text(c.text);
    EXPECT_NE(file.error.find(c.error_part), std::string::npos) << file.error;
    EXPECT_LE(file.error.size(), 34u);  // one message line
    apply_colour_map(file);
    EXPECT_EQ(std::memcmp(&SYSMOD, &before, sizeof before), 0);
  }
}

TEST_F(ColourMap, LinesAfterTheSixteenthAndTrailingBlankLinesAreNotRead) {
  std::string text;
  for (int k = 1; k <= 18; ++k) text += std::to_string(k) + " 0 0 N" + std::to_string(k) + "\n";
  const ColourMapFile many = parse_colour_map_text(text);
  ASSERT_EQ(many.error, "");
  EXPECT_EQ(many.lines.size(), 16u);
  const ColourMapFile trailing = parse_colour_map_text("1 2 3 A\r\n\n  \n");
  ASSERT_EQ(trailing.error, "");
  ASSERT_EQ(trailing.lines.size(), 1u);
  EXPECT_EQ(trailing.lines[0].name, "A");
}

}  // namespace
