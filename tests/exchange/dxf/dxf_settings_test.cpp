// DXF colours, line types and the run's layer mapping.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "exchange/dxf/reader/dxf_settings.h"

namespace {

// Values are read into blank-padded fields and trimmed: blanks, tabs and
// carriage returns go from the end only, wherever the last character falls
// in a long padding.
TEST(DxfValues, TrimmingTakesTrailingBlanksTabsAndReturnsOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"LINE", "LINE"},
      {"LINE   ", "LINE"},
      {"  0 \t\r", "  0"},
      {"A B" + std::string(5117, ' '), "A B"},
      {"ABCDEFGH" + std::string(8, ' '), "ABCDEFGH"},
      {"ABCDEFG" + std::string(9, ' '), "ABCDEFG"},
      {"X\t" + std::string(14, ' '), "X"},
      {std::string(8, ' ') + "\r" + std::string(16, ' '), ""},
      {std::string(24, ' '), ""},
      {"", ""},
      {"\t", ""},
      {std::string(7, ' ') + "Z" + std::string(16, ' '), std::string(7, ' ') + "Z"},
      {"ABC" + std::string(37, ' '), "ABC"},
      {"Q" + std::string(20, ' ') + "\t" + std::string(43, ' '), "Q"},
      {std::string(40, 'x') + std::string(32, ' '), std::string(40, 'x')},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(trim_right(text), want) << '"' << text << '"';
}

TEST(DxfColours, TheReferenceTableFollowsHueSaturationAndValue) {
  struct Case {
    std::int32_t c;
    std::array<double, 3> rgb;
  };
  const Case cases[] = {
      {1, {255, 0, 0}},
      {7, {0, 0, 0}},
      {10, {255, 0, 0}},
      {11, {255, 127.5, 127.5}},
      {12, {165.75, 0, 0}},
      {20, {255, 63.75, 0}},
      {21, {255, 159.375, 127.5}},
      {33, {165.75, 124.3125, 82.875}},
      {240, {255, 0, 63.75}},
      {250, {84.15, 84.15, 84.15}},
      {255, {255, 255, 255}},
  };
  for (const Case& k : cases) {
    const std::array<double, 3> got = dxf_aci_rgb(k.c);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], k.rgb[i], 1e-9) << "colour " << k.c << " component " << i;
  }
}

TEST(DxfColours, ColourSevenIsAlwaysEngineColourZeroAndRedFindsTheRedEntry) {
  // Engine colour i is compared by palette entry (1, 8, 5, 4, 3, 7, 6, ...)[i].
  std::int32_t palette[27] = {};
  for (auto& w : palette) w = 0x808080;
  palette[0] = 0xFFFFFF;  // entry 1: engine colour 0
  palette[7] = 0xFF0000;  // entry 8: engine colour 1
  palette[4] = 0x0000FF;  // entry 5: engine colour 2
  EXPECT_EQ(nearest_engine_colour_in(7, palette), 0);
  EXPECT_EQ(nearest_engine_colour_in(1, palette), 1);
  EXPECT_EQ(nearest_engine_colour_in(5, palette), 2);
  EXPECT_EQ(nearest_engine_colour(7), 0);
}

TEST(DxfColours, NumbersOutsideTheTableNeverIndexIt) {
  std::int32_t palette[27] = {};
  for (const std::int32_t c : {0, 256, -3, 100000, -2147483647 - 1}) EXPECT_EQ(nearest_engine_colour_in(c, palette), 0);
}

TEST(DxfLineTypes, NamesGiveLineFontsByTheirBeginning) {
  struct Case {
    const char* name;
    std::int32_t font;  // -1: no change
  };
  const Case cases[] = {{"CONTINUOUS", 0}, {"Continuous", 0}, {"CONTINUOUS  ", 0}, {"DASHED2", 4}, {"DASHEDX2", 4},
                        {"PHANTOM", 2},    {"CENTERLINE", 3}, {"HIDDEN_ISO", 1},   {"DOT2", 9},    {"DASHDOT", 6},
                        {"BORDER", 8},     {"DIVIDEX2", 7},   {"Dashed", -1},      {"BYLAYER", -1}};
  for (const Case& k : cases) {
    const std::optional<std::int32_t> got = dxf_line_font(k.name);
    EXPECT_EQ(got.value_or(-1), k.font) << k.name;
  }
}

TEST(DxfLayers, NamesGetLevelsInTheOrderFirstMetForTheWholeRun) {
  forget_dxf_layer_names();
  bool added = false;
  EXPECT_EQ(map_dxf_layer_name("0", added).value(), 0);
  EXPECT_TRUE(added);
  EXPECT_EQ(map_dxf_layer_name("WALLS   ", added).value(), 1);
  EXPECT_TRUE(added);
  EXPECT_EQ(map_dxf_layer_name("0", added).value(), 0);
  EXPECT_FALSE(added);
  for (int k = 2; k < 1024; ++k) ASSERT_TRUE(map_dxf_layer_name("L" + std::to_string(k), added).has_value());
  EXPECT_FALSE(map_dxf_layer_name("ONE MORE", added).has_value()) << "a 1025th name has no level";
  EXPECT_EQ(map_dxf_layer_name("WALLS", added).value(), 1);
  forget_dxf_layer_names();
  EXPECT_EQ(layer_map_lines("WALLS  ", 1), "WALLS\n 1\n");
}

}  // namespace
