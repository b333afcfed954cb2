// Stroke-font files: the header and the metrics, the decoded points, the
// space width, and files that are refused whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/stroke_fonts.h"
#include "tests/engine/text/text_fixture.h"

namespace {

using texttest::font_file;
using texttest::point;

// Builds stroke-font files in memory with the fixture's writers, feeds them to read_stroke_font
// and checks the StrokeArrays it fills, or the reason it gives when it returns false. Each file
// test starts from a zeroed block made by fresh, so leftovers cannot pass for results; where a
// stale value matters, the test plants it before the read. One test sends a font through
// write_stroke_font and back. The last test needs no file and checks two character lookups.
std::unique_ptr<StrokeArrays> fresh() { return std::make_unique<StrokeArrays>(); }

TEST(StrokeFontFile, MetricsComeFromTheLargestYOrTheHeader) {
  struct Case {
    std::vector<long long> header;
    float h, d;
  };
  // A height of 0 in the header takes the largest y, 350, and a baseline of 0 takes two sevenths
  // of the height. h is what remains above the baseline: {0, 400, 0} gives 400 - 114 = 286 and {0,
  // 0, 50} gives 350 - 50 = 300.
  const Case cases[] = {
      {{0, 0, 0}, 250, 100},  // d = 2 x 350 / 7 = 100, h = 350 - 100
      {{0, 400, 100}, 300, 100},
      {{0, 400, 0}, 286, 114},  // d = integer part of 800 / 7
      {{0, 0, 50}, 300, 50},
  };
  for (const Case& c : cases) {
    auto font = fresh();
    std::string why;
    // Index values come in pairs of point count and first point, counted from 1. The pair 0, 0
    // leaves character 32 without points, and 2, 1 gives character 33 both points.
    ASSERT_TRUE(read_stroke_font(font_file(c.header, {point(0, 0, true), point(5, 350, false)}, {0, 0, 2, 1}, {40, 7}),
                                 *font, why))
        << why;
    EXPECT_FLOAT_EQ(font->metrics[0], 50.0f);
    EXPECT_FLOAT_EQ(font->metrics[1], c.h) << c.header[1] << " " << c.header[2];
    EXPECT_FLOAT_EQ(font->metrics[2], c.d) << c.header[1] << " " << c.header[2];
  }
}

TEST(StrokeFontFile, TheSpaceWidthIsInFiftiethsOfTheHeight) {
  // h = 250: 40 fiftieths are 200 grid units, with or without a widths section.
  for (const bool with_widths : {true, false}) {
    auto font = fresh();
    std::string why;
    const std::vector<long long> widths = with_widths ? std::vector<long long>{40, 30} : std::vector<long long>{};
    ASSERT_TRUE(
        read_stroke_font(texttest::font_file({0, 0, 0}, {point(10, 350, true)}, {0, 0, 1, 1}, widths), *font, why));
    EXPECT_EQ(font->widths[0], 200) << with_widths;
    // Only the first width is scaled, 40 x 250 / 50 = 200; the second stays 30 as stored, or 0 if
    // the file has none.
    EXPECT_EQ(font->widths[1], with_widths ? 30 : 0);
  }
}

TEST(StrokeFontFile, PointCodesDecodeIntoXYAndContourStarts) {
  auto font = fresh();
  std::string why;
  // A code is x + 512 y, plus 262144 where a contour starts. The second code is 262143, the
  // largest without that bit, so x and y must both come out as 511 and the flag as 0.
  ASSERT_TRUE(
      read_stroke_font(font_file({0, 0, 0}, {262144 + 512 * 70 + 10, 511 + 512 * 511}, {2, 1}, {40}), *font, why));
  EXPECT_EQ(font->point_count, 2);
  EXPECT_EQ(font->stroke_x[0], 10);
  EXPECT_EQ(font->stroke_y[0], 70);
  EXPECT_EQ(font->pen_flag[0], 1);
  EXPECT_EQ(font->stroke_x[1], 511);
  EXPECT_EQ(font->stroke_y[1], 511);
  EXPECT_EQ(font->pen_flag[1], 0);
  EXPECT_EQ(font->point_codes[2], 0);  // the slot of the end mark
  EXPECT_EQ(font->char_index[0], 2);
  EXPECT_EQ(font->char_index[1], 1);
}

TEST(StrokeFontFile, ExtraIndexValuesAndWidthsAreReadAndIgnored) {
  std::vector<long long> index(1700, 0);
  index[2] = 1;
  index[3] = 1;
  std::vector<long long> widths(900, 9);
  auto font = fresh();
  std::string why;
  ASSERT_TRUE(read_stroke_font(font_file({1, 0, 0}, {point(1, 350, true)}, index, widths), *font, why)) << why;
  EXPECT_EQ(font->filled_flag, 1);
  EXPECT_EQ(font->char_index[2], 1);
  EXPECT_EQ(font->widths[839], 9);
}

TEST(StrokeFontFile, AnEmptyFileIsAnEmptyFont) {
  auto font = fresh();
  // A stale count shows that an empty file resets the font, whereas a refused file leaves it
  // alone.
  font->point_count = 99;
  std::string why;
  ASSERT_TRUE(read_stroke_font("", *font, why));
  EXPECT_EQ(font->point_count, 0);
  // The default of 40 stays unscaled here, since there is no height to scale it by.
  EXPECT_EQ(font->widths[0], 40);
}

TEST(StrokeFontFile, BadFilesAreRefusedWholeWithAReason) {
  // This file has 142 characters, so its first half stops at 71: past the header (25) and five
  // points (45), one character into the first end mark.
  const std::string good = texttest::box_font();
  // Cases that append to the bare header can leave out the end marks, which font_file would add.
  const std::string header = texttest::record({0, 0, 0});
  // With three points, a count of 4 from point 1 and a count of 1 from point 4 both run past the
  // end.
  const std::vector<long long> box = {point(10, 100, true), point(10, 350, false), point(20, 350, false)};
  struct Case {
    const char* what;
    std::string content;
    const char* reason;
  };
  // 524288 is one more than the largest valid code, 262144 + 262143. A baseline equal to the
  // height is refused too, as nothing would remain above it.
  const Case cases[] = {
      {"ends inside its points", header + texttest::record({point(1, 1, true)}), "ends inside its points"},
      {"ends inside its index",
       header + texttest::record({point(1, 1, true)}) + texttest::record({-999}) + texttest::record({1}),
       "ends inside its index"},
      {"truncated halfway", good.substr(0, good.size() / 2), "ends inside"},
      {"a count past the points", font_file({0, 0, 0}, box, {0, 0, 4, 1}, {40}), "Character 33"},
      {"a first point past the points", font_file({0, 0, 0}, box, {0, 0, 1, 4}, {40}), "Character 33"},
      {"a first point of 0", font_file({0, 0, 0}, box, {0, 0, 1, 0}, {40}), "Character 33"},
      {"a negative count", font_file({0, 0, 0}, box, {0, 0, -2, 1}, {40}), "Character 33"},
      {"the end mark inside a pair", font_file({0, 0, 0}, box, {0, 0, 3}, {40}), "inside a pair"},
      {"a word that is no number", header + "   12x\n", "Bad number"},
      {"a point code past 19 bits", font_file({0, 0, 0}, {524288}, {}, {}), "Bad point code"},
      {"a negative point code", font_file({0, 0, 0}, {-5}, {}, {}), "Bad point code"},
      {"a baseline above the height", font_file({0, 100, 100}, box, {0, 0, 3, 1}, {40}), "not above its baseline"},
      {"a negative height", font_file({0, -4, 0}, box, {0, 0, 3, 1}, {40}), "out of range"},
      {"a bad width", font_file({0, 0, 0}, box, {0, 0, 3, 1}, {40}) + "    --3\n", "Bad number"},
  };
  for (const Case& c : cases) {
    auto font = fresh();
    font->point_count = 77;  // what the previous font left
    font->stroke_x[0] = 123;
    std::string why;
    EXPECT_FALSE(read_stroke_font(c.content, *font, why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    // A caller that gets false still holds its previous font, so no field may change before the
    // whole file has passed.
    EXPECT_EQ(font->point_count, 77) << c.what;
    EXPECT_EQ(font->stroke_x[0], 123) << c.what;
  }
}

TEST(StrokeFontFile, MoreThan8499PointsAreRefused) {
  // The count sits exactly on the limit; one more point below tips it over.
  std::vector<long long> many(8499, point(1, 1, false));
  auto font = fresh();
  std::string why;
  EXPECT_TRUE(read_stroke_font(font_file({0, 10, 0}, many, {0, 0}, {40}), *font, why)) << why;
  EXPECT_EQ(font->point_count, 8499);
  many.push_back(point(1, 1, false));
  EXPECT_FALSE(read_stroke_font(font_file({0, 10, 0}, many, {0, 0}, {40}), *font, why));
  EXPECT_NE(why.find("8499"), std::string::npos);
}

TEST(StrokeFontFile, WrittenFontsReadBackTheSame) {
  auto first = fresh();
  std::string why;
  ASSERT_TRUE(read_stroke_font(texttest::box_font(1), *first, why));
  auto second = fresh();
  ASSERT_TRUE(read_stroke_font(write_stroke_font(*first), *second, why)) << why;
  EXPECT_EQ(second->point_count, first->point_count);
  EXPECT_EQ(second->filled_flag, 1);
  for (int k = 0; k < first->point_count; ++k) {
    EXPECT_EQ(second->stroke_x[k], first->stroke_x[k]);
    EXPECT_EQ(second->stroke_y[k], first->stroke_y[k]);
    EXPECT_EQ(second->pen_flag[k], first->pen_flag[k]);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(second->char_index[i], first->char_index[i]);
  // The writer has to undo the scaling of the space width. If it wrote 200 instead of 40, this
  // read would give 200 x 250 / 50 = 1000.
  EXPECT_EQ(second->widths[0], 200);
  EXPECT_EQ(second->widths[1], 30);
  EXPECT_FLOAT_EQ(second->metrics[1], 250.0f);
  EXPECT_FLOAT_EQ(second->metrics[2], 100.0f);
}

TEST(StrokeFontFile, ProgressIsHeardAtEachTenth) {
  std::vector<std::int32_t> heard;
  auto font = fresh();
  std::string why;
  std::vector<long long> points(40, point(1, 350, false));
  ASSERT_TRUE(read_stroke_font(font_file({0, 0, 0}, points, {0, 0}, {40}), *font, why,
                               [&](std::int32_t percent) { heard.push_back(percent); }));
  // Comparing the whole list also rules out a report at 0, a repeated step and a final report
  // short of 100.
  EXPECT_EQ(heard, (std::vector<std::int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST(StrokeFontTables, FillMaskAndKoreanVariants) {
  struct Mask {
    char c;
    std::uint16_t mask;
  };
  for (const Mask m : {Mask{'!', 1}, Mask{'"', 1}, Mask{'%', 6}, Mask{':', 1}, Mask{';', 1}, Mask{'=', 1}, Mask{'?', 1},
                       Mask{'i', 1}, Mask{'j', 1}, Mask{'~', 1}, Mask{'o', 0}, Mask{'A', 0}})
    EXPECT_EQ(contour_fill_mask(m.c), m.mask) << m.c;
  struct Variant {
    std::int32_t row;
    char c;
    std::int32_t variant;
  };
  // Row and letter decide together: 'r' gives 0 in row 1, 4 in row 5 and 7 in row 8, and in row 9
  // 'b' and 'A' differ.
  const Variant variants[] = {
      {1, 'r', 0}, {2, 'A', 1}, {2, 'b', 0}, {3, 'z', 2}, {4, 'b', 1}, {4, 'E', 3}, {5, 't', 3},
      {5, 'r', 4}, {6, 't', 4}, {6, 'W', 5}, {7, '&', 1}, {7, 't', 5}, {7, 'r', 6}, {8, 'r', 7},
      {8, 's', 6}, {8, 'Z', 1}, {9, 'b', 2}, {9, 'A', 3}, {9, 'r', 1}, {9, '!', 1}, {9, ' ', 0},
  };
  for (const Variant& v : variants) EXPECT_EQ(hangul_variant(v.row, v.c), v.variant) << v.row << " " << v.c;
  // Rows just outside 1 to 9 give 0.
  EXPECT_EQ(hangul_variant(0, 'r'), 0);
  EXPECT_EQ(hangul_variant(10, 'r'), 0);
  // A code beyond ASCII gives 0 even in row 2, where 'A' gives 1.
  EXPECT_EQ(hangul_variant(2, 200), 0);
}

}  // namespace
