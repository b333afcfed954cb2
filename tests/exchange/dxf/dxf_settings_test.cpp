// DXF values, colours, line types and the run's layer mapping.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// The C library's reading of a value token: strtoll in base 10 and strtod
// (with "D" for "E"), each taking the whole token, no range error, within
// 32 bits or single precision.
std::optional<std::int32_t> library_integer(const std::string& t) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  if (end == t.c_str() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(v);
}
std::optional<float> library_real(std::string t) {
  for (char& c : t)
    if (c == 'D' || c == 'd') c = 'E';
  if (t.find_first_not_of("0123456789+-.Ee") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  // Out of range: what rounds to no finite single (past the largest single
  // and half its last place).
  if (end == t.c_str() || *end != '\0' || errno != 0 || !std::isfinite(v) || std::fabs(v) >= 3.4028235677973366e+38)
    return std::nullopt;
  return static_cast<float>(v);
}

// Every group code and value of a file is read by the reader's own loops;
// they must read each token exactly as the library does: signs, points at
// either end, exponents in every spelling, ranges, underflows, long digit
// runs, and tokens made at random of the characters that matter.
TEST(DxfValues, TokensReadAsTheCLibraryReadsThem) {
  std::vector<std::string> tokens = {"0",
                                     "-0",
                                     "+0",
                                     "10",
                                     "  7",
                                     "+5",
                                     "-5",
                                     "+-5",
                                     "-+5",
                                     "++5",
                                     "--5",
                                     "+",
                                     "-",
                                     "",
                                     "5-",
                                     "1 2",
                                     "\v12",
                                     "\f-3",
                                     "12\v",
                                     "0x1F",
                                     "1e3",
                                     "2147483647",
                                     "2147483648",
                                     "-2147483648",
                                     "-2147483649",
                                     "99999999999999999999",
                                     "-99999999999999999999",
                                     "000000000000000000012",
                                     "1.5",
                                     ".5",
                                     "5.",
                                     ".",
                                     "-.5",
                                     "+.5",
                                     "1.E5",
                                     ".5E-3",
                                     "1.5e",
                                     "1.5E+",
                                     "1.5E-",
                                     "1.5-3",
                                     "1D5",
                                     "1d-5",
                                     "2.5D+2",
                                     "1E38",
                                     "3.4E38",
                                     "3.5E38",
                                     "-3.4028235E38",
                                     ".3402823E39",  // the largest single as the writer gives it
                                     "3.4028236E38",
                                     "3.40282357E38",
                                     "1E39",
                                     "1E308",
                                     "1E309",
                                     "1E-30",
                                     "1E-38",
                                     "1E-45",
                                     "1E-46",
                                     "1E-300",
                                     "1E-310",
                                     "1E-400",
                                     "0E-400",
                                     "0.0000",
                                     "-0.0",
                                     "00012.5000",
                                     "123456789012345678901234567890",
                                     "0.1000000000000000055511151231257827",
                                     "1.00000005960464477539062",
                                     "16777217",
                                     "16777216.5",
                                     "inf",
                                     "nan",
                                     "INF",
                                     "1,5",
                                     "1.2.3",
                                     "1EE5",
                                     "1E5.5",
                                     "E5",
                                     "-E5",
                                     ".E5",
                                     "1e+05",
                                     "9.999999999999999999999999999e37",
                                     std::string(70, '9'),
                                     "1." + std::string(80, '0') + "1",
                                     std::string(63, '1') + "E-60"};
  std::mt19937 random(12345);
  const std::string alphabet = "0123456789+-.EeD";
  for (int k = 0; k < 20000; ++k) {
    std::string t(1 + random() % 9, ' ');
    for (char& c : t) c = alphabet[random() % alphabet.size()];
    tokens.push_back(t);
  }
  for (const std::string& t : tokens) {
    EXPECT_EQ(dxf_integer_value(t), library_integer(t)) << '"' << t << '"';
    const std::optional<float> got = dxf_real_value(t), want = library_real(t);
    ASSERT_EQ(got.has_value(), want.has_value()) << '"' << t << '"';
    if (got) {
      EXPECT_EQ(*got, *want) << '"' << t << '"';
      EXPECT_EQ(std::signbit(*got), std::signbit(*want)) << '"' << t << '"';  // a negative zero stays negative
    }
  }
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
