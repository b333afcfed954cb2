// Character files and the stroke-font file made from them: names, records,
// the segments of arcs and splines, chains, the template, and the font file
// read back through the stroke-font loader.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/character_files.h"
#include "engine/text/stroke_fonts.h"

namespace {

// Checks two halves of one path: drawn shapes become segments, and segments become the text of a
// font file. The character tests call small functions whose results depend on their arguments
// alone, so they need no fixture and run in any order. The font tests build the whole text in
// memory and cut it into records. They then compare records by position, so a change in the number
// of points moves the later offsets. One test also feeds the text to the loader, which ties the
// packing here to the unpacking there.
constexpr float PI = 3.14159265f;

// The name holds the character's code in decimal, so "A" gives 65. The way back takes the name
// without its ending and refuses a missing number, letters or five digits.
TEST(CharacterFiles, AKeyedCharacterNamesItsFileByItsCode) {
  EXPECT_EQ(character_file_name("A"), "c65.chr");
  EXPECT_EQ(character_file_name("7"), "c55.chr");
  EXPECT_FALSE(character_file_name("AB"));
  EXPECT_FALSE(character_file_name(""));
  EXPECT_EQ(character_code_of_name("c65"), 65);
  EXPECT_EQ(character_code_of_name("c828"), 828);
  EXPECT_FALSE(character_code_of_name("cAB"));
  EXPECT_FALSE(character_code_of_name("c"));
  EXPECT_FALSE(character_code_of_name("c12345"));
}

TEST(CharacterFiles, RecordsReadBackAndABadRecordIsReportedWithItsLine) {
  // These values are exact in binary and need at most four decimals, so the segment read back can
  // be compared with plain equality.
  const CharacterSegment s{1.5f, 2.25f, 10, 0.125f};
  const std::string record = character_record(s);
  EXPECT_EQ(record, "   2      1.5000      2.2500     10.0000      0.1250");
  // The record of type 1 in the middle is passed over without an error, and a carriage return
  // before the newline does no harm.
  const CharacterFileRead good = read_character_records(record + "\n   1      9.0000\n" + record + "\r\n");
  EXPECT_EQ(good.bad_line, 0);
  EXPECT_EQ(good.segments, (std::vector<CharacterSegment>{s, s}));
  // Lines count from 1, which leaves 0 free to mean that no record was bad.
  const CharacterFileRead bad = read_character_records(record + "\n   2      1.0000      x.0000\n" + record);
  EXPECT_EQ(bad.bad_line, 2);
  EXPECT_FALSE(bad.message.empty());
  EXPECT_EQ(read_character_records("  zz\n").bad_line, 1);
}

TEST(CharacterFiles, ArcsAndSplinesGiveSegmentsByTheirFactors) {
  // A quarter arc with factor 30: 30 x 0.25 = 7.5, cut to 7 points, 6 records.
  EXPECT_EQ(arc_character_points(30, 0, PI / 2), 7);
  // Centre (0, 0), radius 10, from angle 0 to a quarter turn: the first record starts at (10, 0)
  // and the last ends at (0, 10).
  const std::vector<CharacterSegment> quarter = arc_character_segments(0, 0, 10, 0, PI / 2, 30);
  ASSERT_EQ(quarter.size(), 6u);
  EXPECT_NEAR(quarter.front().x1, 10, 1e-4f);
  EXPECT_NEAR(quarter.back().y2, 10, 1e-4f);
  EXPECT_NEAR(quarter.back().x2, 0, 1e-4f);
  // A very short arc still gives 2 points and 1 record.
  EXPECT_EQ(arc_character_segments(0, 0, 10, 0, 0.001f, 30).size(), 1u);
  // A spline of 3 points with factor 4: 10 steps, 11 points.
  EXPECT_EQ(spline_character_steps(4, 3), 10);
}

TEST(CharacterFiles, SegmentsAreOrderedIntoChainsReversingWhereTheEndsMeet) {
  // The second end of b lies 0.0005 from the end of a, close enough to count as meeting it.
  const CharacterSegment a{0, 0, 10, 0}, b{10, 20, 10, 0.0005f}, apart{30, 30, 40, 40};
  // b is turned round and moved ahead of apart, but keeps its own 0.0005: ends are matched, not
  // snapped together.
  EXPECT_EQ(sort_character_segments({a, apart, b}), (std::vector<CharacterSegment>{a, {10, 0.0005f, 10, 20}, apart}));
  // A chain grows from its tail only. a touches the head of c, not its end at (10, 20), so a
  // follows unreversed.
  const CharacterSegment c{10, 0, 10, 20};
  EXPECT_EQ(sort_character_segments({c, a}), (std::vector<CharacterSegment>{c, a}));
}

TEST(CharacterFiles, TheTemplateOfEachSize) {
  struct Case {
    std::int32_t item, size;
    float baseline, radius;
  };
  // Sizes are one less than a power of two, the top coordinate of the grid. An item outside 1 to
  // 4, here 9, gets the smallest size.
  for (const Case c : {Case{1, 511, 146, 4.0f}, Case{2, 255, 72, 2.0f}, Case{3, 127, 36, 1.0f}, Case{4, 63, 18, 0.5f},
                       Case{9, 63, 18, 0.5f}}) {
    EXPECT_EQ(character_template_size(c.item), c.size);
    const CharacterTemplate t = character_template(c.size);
    EXPECT_EQ(t.lines[1], (CharacterSegment{static_cast<float>(c.size), 0, static_cast<float>(c.size),
                                            static_cast<float>(c.size)}));
    EXPECT_EQ(t.lines[4], (CharacterSegment{0, c.baseline, static_cast<float>(c.size), c.baseline}));
    EXPECT_FLOAT_EQ(t.cy, c.baseline);
    EXPECT_FLOAT_EQ(t.radius, c.radius);
  }
}

TEST(FontFiles, TheNameGetsItsEndingOnce) {
  EXPECT_EQ(font_file_name("font1"), "font1.fnt");
  EXPECT_EQ(font_file_name("font1.FNT"), "font1.FNT");
  // 92 characters and the four of ".fnt" make 96, the longest name accepted; 93 would make 97.
  EXPECT_EQ(font_file_name(std::string(92, 'f')), std::string(92, 'f') + ".fnt");
  EXPECT_FALSE(font_file_name(std::string(93, 'f')));
}

std::vector<std::string> records_of(const std::string& text) {
  std::vector<std::string> out;
  // Each record must end in a newline, the last one too, because the next search starts just past
  // the one found.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

TEST(FontFiles, TwoTouchingSegmentsGiveThreeCodesAndTheFileReadsBack) {
  std::string message;
  // The segments share the point (10, 0), so their four ends need only three points.
  const std::vector<FontCharacter> chars = {{65, {{0, 0, 10, 0}, {10, 0, 10, 20}}}};
  const auto text = font_file_text(1, 12.7f, 3.9f, chars, 0.001f, message);
  ASSERT_TRUE(text) << message;
  const std::vector<std::string> r = records_of(*text);
  // Header, 3 points, -999, 1,680 index values, -999, 840 widths.
  ASSERT_EQ(r.size(), 1u + 3u + 1u + 1680u + 1u + 840u);
  // The height 12.7 and descent 3.9 are cut to whole numbers, not rounded.
  EXPECT_EQ(r[0], "       1      12       3");
  // A point is packed as y x 512 + x, and a contour start adds 262144. The largest plain point,
  // 511 x 512 + 511 = 262143, stays just below that.
  EXPECT_EQ(r[1], "  262144");  // the contour start at (0, 0)
  EXPECT_EQ(r[2], "      10");
  // 20 x 512 + 10 = 10250.
  EXPECT_EQ(r[3], "   10250");  // (10, 20)
  EXPECT_EQ(r[4], "    -999");
  // The index holds a pair for each of 840 codes from 32 up: the number of points, then the first
  // point counted from 1. Code 65 has its pair at 66 and 67.
  const std::size_t index = 5, widths = 5 + 1680 + 1;
  EXPECT_EQ(r[index + 2 * (65 - 32)], "       3");
  EXPECT_EQ(r[index + 2 * (65 - 32) + 1], "       1");
  EXPECT_EQ(r[widths], "      40");  // no space file: the space width stays 40
  EXPECT_EQ(r[widths + 65 - 32], "      10");

  auto arrays = std::make_unique<StrokeArrays>();
  ASSERT_TRUE(read_stroke_font(*text, *arrays, message)) << message;
  EXPECT_EQ(arrays->point_count, 3);
  const std::int16_t xs[3] = {0, 10, 10}, ys[3] = {0, 0, 20}, pens[3] = {1, 0, 0};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(arrays->stroke_x[k], xs[k]) << k;
    EXPECT_EQ(arrays->stroke_y[k], ys[k]) << k;
    EXPECT_EQ(arrays->pen_flag[k], pens[k]) << k;
  }
  EXPECT_EQ(arrays->char_index[2 * (65 - 32)], 3);
  EXPECT_EQ(arrays->char_index[2 * (65 - 32) + 1], 1);
}

TEST(FontFiles, SegmentsApartStartTwoContoursAndTheSpaceFileGivesTheSpaceWidth) {
  std::string message;
  // The space's width comes from its first segment, 35 - 5 = 30; its segments add no points.
  const std::vector<FontCharacter> chars = {{32, {{5, 0, 35, 0}, {0, 0, 3, 3}}},
                                            {66, {{0, 0, 10, 0}, {20, 0, 20, 10}}}};
  const auto text = font_file_text(0, 50, 10, chars, 0.001f, message);
  ASSERT_TRUE(text) << message;
  const std::vector<std::string> r = records_of(*text);
  // 4 points: two contour starts and two ends; the space has none.
  EXPECT_EQ(r[1], "  262144");
  // 262144 + 20: the second contour starts at (20, 0).
  EXPECT_EQ(r[3], "  262164");
  EXPECT_EQ(r[5], "    -999");
  const std::size_t index = 6, widths = 6 + 1680 + 1;
  EXPECT_EQ(r[index], "       0");
  EXPECT_EQ(r[index + 1], "       0");
  EXPECT_EQ(r[index + 2 * (66 - 32)], "       4");
  EXPECT_EQ(r[widths], "      30");
  EXPECT_EQ(r[widths + 66 - 32], "      20");
}

TEST(FontFiles, CoordinatesOffTheGridAndTooManyPointsAreRefused) {
  std::string message;
  // Packed, x = 512 would read back as (0, 1), so it has to be refused.
  EXPECT_FALSE(font_file_text(0, 10, 2, {{65, {{0, 0, 512, 0}}}}, 0.001f, message));
  EXPECT_FALSE(message.empty());
  EXPECT_FALSE(font_file_text(0, 10, 2, {{65, {{-1, 0, 5, 0}}}}, 0.001f, message));
  EXPECT_TRUE(font_file_text(0, 10, 2, {{65, {{0, 0, 511, 511}}}}, 0.001f, message));
  // 4,250 segments apart: 8,500 points, one more than the loader holds.
  std::vector<CharacterSegment> many;
  // Each segment ends at (1, 1) and the next starts at (0, 0), so none share a point. They are
  // taken in the order given, without the reversing that would join them.
  for (int k = 0; k < 4250; ++k) many.push_back({0, 0, 1, 1});
  // Cleared so that the check below cannot pass on a message left by an earlier refusal.
  message.clear();
  EXPECT_FALSE(font_file_text(0, 10, 2, {{65, many}}, 0.001f, message));
  EXPECT_FALSE(message.empty());
  // One segment fewer: 8,498 points fit.
  many.pop_back();
  EXPECT_TRUE(font_file_text(0, 10, 2, {{65, many}}, 0.001f, message));
}

}  // namespace
