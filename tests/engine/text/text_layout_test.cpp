// Text measurement: the stacked-part grammar, the box of a text with its
// prefix and suffix, several lines, proportional fonts, and the leader
// anchors of a note block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/store/saved_state.h"
#include "engine/text/block_txtmod.h"
#include "engine/text/stroke_fonts.h"
#include "engine/text/text_layout.h"
#include "engine/window/text_fonts.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

const std::string ESC_P = "\x1bP";
const std::string ESC_S = "\x1bS";
const std::string DEL = "\x7f";

// A text record of `text`: the count word, then the characters.
std::vector<std::int32_t> record_of(const std::string& text) {
  std::vector<std::int32_t> words(1 + (text.size() + 3) / 4, 0x20202020);
  words[0] = static_cast<std::int32_t>(text.size());
  std::memcpy(words.data() + 1, text.data(), text.size());
  return words;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    TXTMOD = TxtmodBlock{};
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.fraction_height = 0.75f;
    SYSMOD.fraction_spacing = 0.3f;
    SYSMOD.leader_gap = 0.15f;
  }

  TextLayout layout(const std::string& text, std::int32_t font_word = 0, float h = 0.125f, float margin = 0.1f) {
    const float origin[3] = {0.0f, 0.0f, h};
    const float ratios[3] = {1.1f, 1.0f, 1.5f};
    const std::vector<std::int32_t> record = record_of(text);
    return layout_text_string(origin, ratios, record, font_word, margin);
  }
};

struct StackCase {
  std::string text;
  StackedParts parts;
};

TEST(StackedParts, GrammarTable) {
  const std::vector<StackCase> cases = {
      {"1.000+.005-.002", {5, 5, 5, 5}},  // upper and lower tolerance: a stack of five columns
      {"1.000+.005", {5, 5, 0, 0}},  // an upper tolerance alone stays in line
      {"1.000~.005", {5, 0, 5, 0}},  // a plus-minus tolerance alone stays in line
      {"2\\3 8 ", {2, 2, 2, -1}},  // a fraction cell with a one-digit denominator
      {"2\\ 164", {2, 2, 2, -2}},  // and with a two-digit one
      {"-1.5", {4, 0, 0, 0}},  // a minus sign in the base is the value's own
      {"12+.1-.2X", {2, 3, 3, 3}},  // a letter in the lower part ends the scan
      {"AB" + DEL + "C", {2, 0, 0, 0}},  // the scan ends at the line's end
      {"", {0, 0, 0, 0}},
  };
  for (const StackCase& c : cases)
    EXPECT_EQ(split_stacked_text(c.text, 1, static_cast<std::int32_t>(c.text.size())), c.parts) << c.text;
}

TEST(StackedParts, ScansOnlyTheGivenRangeAndNothingOutsideTheText) {
  const std::string text = "AB1.0+.1-.2";
  EXPECT_EQ(split_stacked_text(text, 3, 9), (StackedParts{3, 3, 3, 3}));
  EXPECT_EQ(split_stacked_text(text, 3, 500), (StackedParts{3, 3, 3, 3}));
  EXPECT_EQ(split_stacked_text(text, 3, 6), (StackedParts{3, 3, 0, 0}));
  EXPECT_EQ(split_stacked_text(text, 1, 0), (StackedParts{}));
  EXPECT_EQ(split_stacked_text(text, 0, 5), (StackedParts{}));
  // A cell cut short by the end of the text counts as a one-digit cell.
  EXPECT_EQ(split_stacked_text("2\\3", 1, 3), (StackedParts{2, 2, 2, -1}));
}

struct BoxCase {
  const char* what;
  std::string text;
  float box[4];
  float prefix;
  float suffix;
};

TEST_F(TextLayoutTest, FixedPitchBoxes) {
  // h = 0.125, delta 1.1, aspect 1, margin 0.1: a character is 0.125 wide
  // and each further one adds 0.1375; a stack reaches v = 0.4 h = 0.05.
  const std::vector<BoxCase> cases = {
      {"three letters", "ABC", {-0.1f, -0.1f, 0.5f, 0.225f}, 0, 0},
      // 0.125 + 0.1375 + 2 x 0.1 x 0.125; the box covers 1.000 only.
      {"prefix", "2X" + ESC_P + "1.000", {-0.1f, -0.1f, 0.775f, 0.225f}, 0.2875f, 0},
      // The suffix MAX: 0.125 + 2 x 0.1375 + 0.025.
      {"suffix", "1.0" + ESC_S + "MAX", {-0.1f, -0.1f, 0.5f, 0.225f}, 0, 0.425f},
      // 0.125 x 0.75 + 0.1375 x (4 x 0.75 + 5) = 1.19375, 0.05 above and below.
      {"tolerance stack", "1.000+.005-.002", {-0.1f, -0.15f, 1.29375f, 0.275f}, 0, 0},
      {"upper tolerance alone", "1.000+.005", {-0.1f, -0.1f, 1.4625f, 0.225f}, 0, 0},
      // 2 then the 3/8 cell: 0.125 x 0.75 + 0.1375 x 1.
      {"fraction cell", "2\\3 8 ", {-0.1f, -0.15f, 0.33125f, 0.275f}, 0, 0},
      // Two lines: the bottom 1.5 h lower.
      {"two lines", "AB" + DEL + "C", {-0.1f, -0.2875f, 0.3625f, 0.225f}, 0, 0},
      {"a last 127 opens no line", "AB" + DEL, {-0.1f, -0.1f, 0.3625f, 0.225f}, 0, 0},
      // The widest line sets the right edge.
      {"widest line", "A" + DEL + "ABC", {-0.1f, -0.2875f, 0.5f, 0.225f}, 0, 0},
  };
  for (const BoxCase& c : cases) {
    const TextLayout got = layout(c.text);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got.box[k], c.box[k], 1e-5f) << c.what << " word " << k;
    EXPECT_NEAR(got.prefix_width, c.prefix, 1e-5f) << c.what;
    EXPECT_NEAR(got.suffix_width, c.suffix, 1e-5f) << c.what;
  }
}

TEST_F(TextLayoutTest, MarginFallsBackToTheTextGapAndOriginMoves) {
  CMDSTA.text_dim_gap = 0.25f;
  const float origin[3] = {2.0f, 3.0f, 0.125f};
  const float ratios[3] = {1.1f, 1.0f, 1.5f};
  const TextLayout got = layout_text_string(origin, ratios, record_of("ABC"), 0, 0.0f);
  EXPECT_NEAR(got.box[0], 1.75f, 1e-5f);
  EXPECT_NEAR(got.box[1], 2.75f, 1e-5f);
  EXPECT_NEAR(got.box[2], 2.65f, 1e-5f);
  EXPECT_NEAR(got.box[3], 3.375f, 1e-5f);
}

TEST_F(TextLayoutTest, EmptyPrefixOrSuffixHasNoWidth) {
  const TextLayout got = layout(ESC_P + "AB" + ESC_S);
  EXPECT_EQ(got.prefix_width, 0.0f);
  EXPECT_EQ(got.suffix_width, 0.0f);
  EXPECT_NEAR(got.box[2], 0.3625f, 1e-5f);
}

TEST_F(TextLayoutTest, TheRecordCountIsHeldToItsWords) {
  std::vector<std::int32_t> record = record_of("ABC");
  record[0] = 1000;  // a count far beyond the record's one word of characters
  const float origin[3] = {0.0f, 0.0f, 0.125f};
  const float ratios[3] = {1.1f, 1.0f, 1.5f};
  // "ABC" and one blank of padding: four characters.
  const TextLayout got = layout_text_string(origin, ratios, record, 0, 0.1f);
  EXPECT_NEAR(got.box[2], 0.125f + 3 * 0.1375f + 0.1f, 1e-5f);
  EXPECT_EQ(text_record_chars(std::span<const std::int32_t>()).size(), 0u);
}

TEST_F(TextLayoutTest, ProportionalFontsAddTheirTableWidths) {
  // Helvetica Regular (font 9): widths in fiftieths of the height.
  const StrokeFontView regular = helvetica_font(false);
  const float wa = static_cast<float>(regular.widths['A' - 32]);
  const float wb = static_cast<float>(regular.widths['B' - 32]);
  const float wc = static_cast<float>(regular.widths['C' - 32]);
  const float h = 1.0f;
  // AB closed by 127: two gaps of 0.1; the last line C: no gap.
  const float first = (2 * 0.1f + (wa + wb) / 50.0f) * h;
  const float second = (wc / 50.0f) * h;
  const TextLayout got = layout("AB" + DEL + "C", 9, h, 0.1f);
  EXPECT_NEAR(got.box[2], std::max(first, second) + 0.1f, 1e-4f);
  EXPECT_NEAR(got.box[1], -1.5f - 0.1f, 1e-5f);
  EXPECT_NEAR(got.box[3], 1.0f + 0.1f, 1e-5f);
  // Bit 23 of the font word is bit 8 of the font number: 0x800009 is 265,
  // a font without widths whose line measures only its gaps.
  const TextLayout none = layout("AB", 0x800009, h, 0.1f);
  EXPECT_NEAR(none.box[2], 0.1f + 0.1f, 1e-5f);
}

class TextPixelWidth : public DeviceTest {};

TEST_F(TextPixelWidth, ALineLongerThanTheMeasuringBufferIsMeasuredWhole) {
  // Notes hold lines of up to 2,000 characters; the window layer measures
  // 256 at a time. A line is as wide as its characters are, give or take a
  // pixel for each piece's rounding.
  const std::string hundreds(200, 'x');
  const float per_char = static_cast<float>(get_text_width(hundreds.data(), 200)) / 200.0f;
  ASSERT_GT(per_char, 0.0f);
  for (const std::size_t n : {std::size_t{255}, std::size_t{257}, std::size_t{600}, std::size_t{2000}}) {
    const float pieces = static_cast<float>(n / 256 + 1);
    EXPECT_NEAR(text_pixel_width(std::string(n, 'x')), static_cast<float>(n) * per_char, 2.0f * pieces) << n;
  }
}

TEST(FontWord, NumberTakesBitsZeroToSevenNineAndTwentyThree) {
  EXPECT_EQ(font_number_of_word(0x0000000F), 15);
  EXPECT_EQ(font_number_of_word(0x00000200 | 3), 0x203);
  EXPECT_EQ(font_number_of_word(0x00800000 | 1), 0x101);
  EXPECT_EQ(font_number_of_word(0x00000100 | 0x4000 | 2), 2);  // bits 8 and 14 are not the font's
}

struct AnchorCase {
  const char* what;
  std::int32_t flags;
  float aspect;
  float points[4];
};

TEST_F(TextLayoutTest, NoteLeaderAnchors) {
  // Standard, h = 1, delta 1.1, two lines AB and CDE: widest 3 x 1.1, first
  // 2 x 1.1; gap 0.1, leader stub 0.15; anchors at h / 2.
  const std::string text = "AB" + DEL + "CDE";
  const std::vector<AnchorCase> cases = {
      {"start side", 0x00, 1.0f, {-0.25f, 0.5f, -0.1f, 0.5f}},
      {"end side, mode 0: widest line", 0x01, 1.0f, {3.55f, 0.5f, 3.4f, 0.5f}},
      {"end side, mode 1: first line", 0x11, 1.0f, {3.55f, 0.5f, 2.3f, 0.5f}},
      {"end side, mode 2: block middle", 0x21, 1.0f, {3.55f, -0.25f, 3.4f, -0.25f}},
      {"bit 7 makes mode 0", 0xA1, 1.0f, {3.55f, 0.5f, 3.4f, 0.5f}},
      {"mirrored text", 0x01, -1.0f, {-3.55f, 0.5f, -3.4f, 0.5f}},
  };
  for (const AnchorCase& c : cases) {
    CMDSTA.char_ratios[0] = 1.1f;
    CMDSTA.char_ratios[1] = c.aspect;
    CMDSTA.char_ratios[2] = 1.5f;
    std::vector<std::int32_t> note = {c.flags, 0};
    const std::vector<std::int32_t> record = record_of(text);
    note.insert(note.end(), record.begin(), record.end());
    const float origin[3] = {0.0f, 0.0f, 1.0f};
    float points[4] = {};
    measure_text_lines(c.flags, origin, 0.0f, note, points);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(points[k], c.points[k], 1e-5f) << c.what << " word " << k;
  }
}

TEST_F(TextLayoutTest, NoteAnchorsTurnWithTheAngleAndShortLinesDoNotCount) {
  CMDSTA.char_ratios[0] = 1.1f;
  CMDSTA.char_ratios[1] = 1.0f;
  CMDSTA.char_ratios[2] = 1.5f;
  const float origin[3] = {0.0f, 0.0f, 1.0f};
  // A one-character line closed by 127 is no line: BCD is the first.
  std::vector<std::int32_t> note = {0x11, 0};
  const std::vector<std::int32_t> record = record_of("A" + DEL + "BCD");
  note.insert(note.end(), record.begin(), record.end());
  float points[4] = {};
  measure_text_lines(1, origin, 0.0f, note, points);
  EXPECT_NEAR(points[2], 3.3f + 0.1f, 1e-5f);
  // At 90 degrees the start-side stub runs down the text's baseline.
  note[0] = 0;
  measure_text_lines(0, origin, std::numbers::pi_v<float> / 2.0f, note, points);
  EXPECT_NEAR(points[0], -0.5f, 1e-5f);
  EXPECT_NEAR(points[1], -0.25f, 1e-5f);
  EXPECT_NEAR(points[2], -0.5f, 1e-5f);
  EXPECT_NEAR(points[3], -0.1f, 1e-5f);
}

}  // namespace
