// The page writer: numbers and texts, the document frame, strokes in points
// (72 to the inch), widths, colours, dashes, arcs and the measured EPS box.
#include <regex>
#include <string>
#include <vector>

#include "engine/store/block_enthdr.h"
#include "tests/output/postscript/postscript_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// ---- Texts ----

TEST(PostScriptNumbers, TenthsAreTruncatedAndWrittenWithThePointBeforeTheLastDigit) {
  struct Case {
    float value;
    bool strip;
    const char* text;
  } cases[] = {
      {1234.5f, true, "1234.5"},  {0.5f, true, ".5"},     {-0.5f, true, "-.5"},     {1234.0f, true, "1234."},
      {1234.0f, false, "1234.0"}, {0.0f, true, "0."},     {0.05f, true, "0."},      {-0.05f, false, "0."},
      {72.0f, true, "72."},       {12.39f, true, "12.3"}, {-12.39f, true, "-12.3"}, {100.0f, true, "100."},
  };
  for (const Case& c : cases) EXPECT_EQ(tenths_text(c.value, c.strip), c.text) << c.value;
  // The record form carries a length word before the characters.
  char record[24] = {};
  format_tenths(-0.5f, 1, record);
  std::int32_t n = 0;
  std::memcpy(&n, record, 4);
  EXPECT_EQ(std::string(record + 4, static_cast<std::size_t>(n)), "-.5");
}

TEST(PostScriptNumbers, RealsTakeThePointWhateverTheDisplayUses) {
  SYSMOD.decimal_separator = 1;
  EXPECT_EQ(point_real_text(0.24f, 2, false), "0.24");
  EXPECT_EQ(point_real_text(12.5f, 3, true), "12.5");
  EXPECT_EQ(point_real_text(12.0f, 3, true), "12.");
  SYSMOD.decimal_separator = 0;
}

TEST(PostScriptNumbers, CreationDateUsesATwelveHourClock) {
  // Columns 10-19 of the date text: month and day right-aligned, then the year.
  const std::string date = "* 9:05    3/ 7/2026 ";
  struct Case {
    std::int32_t hhmm;
    const char* text;
  } cases[] = {
      {905, " 3- 7-2026 9:05 AM"},   {0, " 3- 7-2026 12:00 AM"},    {30, " 3- 7-2026 12:30 AM"},
      {1000, " 3- 7-2026 10:00 AM"}, {1200, " 3- 7-2026 12:00 PM"}, {1230, " 3- 7-2026 12:30 PM"},
      {1305, " 3- 7-2026 1:05 PM"},  {2359, " 3- 7-2026 11:59 PM"},
  };
  for (const Case& c : cases) EXPECT_EQ(ps_creation_date(date, c.hhmm), c.text) << c.hhmm;
}

TEST(PostScriptNumbers, DashPatternIsFittedToTheSegmentLength) {
  struct Case {
    float points;
    const char* line;
  } cases[] = {
      {0.0f, "[10 5] 0 d"},  // a zero-length segment
      {10.0f, "[10 5] 0 d"},  // one dash exactly
      {25.0f, "[10 5] 0 d"},  // dash, gap, dash
      {36.0f, "[10 5] 1 d"},  // rem 1 is within half a gap
      {30.0f, "[7 4] 1 d"},  // rem 7: dash, gap, dash and dash again shortened
  };
  for (const Case& c : cases) EXPECT_EQ(fitted_dash_line(c.points), c.line) << c.points;
}

TEST(PostScriptNumbers, DashFittingNeverEmptiesThePattern) {
  // Lengths whose fitting would shrink the gap to nothing.
  for (float points : {540.0f, 900.0f, 1080.0f, 1260.0f}) {
    const std::string line = fitted_dash_line(points);
    EXPECT_EQ(line.find("[0 "), std::string::npos) << line;
    EXPECT_EQ(line.find(" 0]"), std::string::npos) << line;
  }
}

// ---- The document ----

using Writer = PostScriptFileTest;

// Mended: a plain page claims no EPS conventions in its first line (it
// has no bounding box); an EPS document does.
TEST_F(Writer, PlainPageStartsWithTheHeaderAndEndsWithShowpage) {
  start(8.0f, 10.5f);
  call(0, 0, 999);
  const Lines l = all_lines();
  ASSERT_GE(l.size(), 8u);
  EXPECT_EQ(l[0], "%!PS-Adobe-2.0");
  EXPECT_EQ(l[1], "%%Creator:Ostrel Software Inc");
  EXPECT_EQ(l[2], "%%For:Target Application");
  EXPECT_EQ(l[3], "%%Title:plan, sheet 3");
  EXPECT_TRUE(
      std::regex_match(l[4], std::regex("%%CreationDate:[ 0-9]{2}-[ 0-9]{2}-[0-9]{4} [0-9]{1,2}:[0-9]{2} [AP]M")))
      << l[4];
  EXPECT_EQ(l[5], "");  // the plain prolog's first line
  EXPECT_EQ(l[l.size() - 2], "showpage");
  EXPECT_EQ(l.back(), "%%Trailer");
  EXPECT_EQ(text().find('\r'), std::string::npos);
}

TEST_F(Writer, OnlyAPlainPageWiderThanHighIsRotated) {
  struct Case {
    std::int32_t paper;
    float width, height;
    bool rotated;
  } cases[] = {
      {PAPER_LETTER, 8.0f, 10.5f, false}, {PAPER_LETTER_ROTATED, 10.5f, 8.0f, true}, {PAPER_EPS, 10.5f, 8.0f, false}};
  for (const Case& c : cases) {
    plot_paper_code = c.paper;
    CMDSTA.move_point[1] = c.width;
    CMDSTA.move_point[2] = c.height;
    mark();
    start(c.width, c.height);
    // 8 inches of page height: 8 x 72 + 27 points.
    EXPECT_EQ(text().find("603 0 translate 90 rotate") != std::string::npos, c.rotated) << c.paper;
    call(0, 0, 999);
    // Next case in a fresh file.
    close_binary_file(STRIDS.aux_stream);
    std::int32_t status = -1;
    create_binary_file(path_.string(), STRIDS.aux_stream, status);
    ASSERT_EQ(status, 0);
  }
}

TEST_F(Writer, LineIsAMoveAndADrawInPointsStrokedOpen) {
  start(8.0f, 10.5f);
  mark();
  call(1.0f, 1.0f, 3);
  call(2.0f, 1.5f, 2);
  call(0, 0, 999);
  EXPECT_EQ(lines(), (Lines{"72. 72. m", "144. 108. l", "S", "showpage", "%%Trailer"}));
}

TEST_F(Writer, ScaleAndOffsetsAreAppliedByTheCallerNotTwice) {
  // The pipeline hands over page inches already scaled; the writer only
  // turns them into points (tenths truncated).
  CONREAL.real_params[0] = 2.0f;
  start(8.0f, 10.5f);
  mark();
  call(0.1f, 0.25f, 3);
  call(1.0f / 144.0f, 3.0f, 2);
  call(0, 0, 999);
  EXPECT_EQ(lines(), (Lines{"7.2 18. m", ".5 216. l", "S", "showpage", "%%Trailer"}));
}

TEST_F(Writer, PathBackAtItsStartIsClosedAndNegativePointsAreHeldAtZero) {
  start(8.0f, 10.5f);
  mark();
  call(1.0f, 1.0f, 3);
  call(2.0f, 1.0f, 2);
  call(1.0f, 1.0f, 2);
  call(-1.0f, -2.0f, 3);
  call(1.0f, 0.0f, 2);
  call(0, 0, 999);
  EXPECT_EQ(lines(),
            (Lines{"72. 72. m", "144. 72. l", "72. 72. l", "s", "0. 0. m", "72. 0. l", "S", "showpage", "%%Trailer"}));
}

TEST_F(Writer, MoveToThePenPointIsDroppedAndTwoMovesCloseTheFirst) {
  start(8.0f, 10.5f);
  mark();
  call(1.0f, 1.0f, 3);
  call(2.0f, 1.0f, 2);
  call(2.0f, 1.0f, 3);  // where the pen is: nothing
  call(2.0f, 2.0f, 2);
  call(3.0f, 3.0f, 3);
  call(4.0f, 4.0f, 3);  // the single point of the move before is closed
  call(0, 0, 999);
  EXPECT_EQ(lines(), (Lines{"72. 72. m", "144. 72. l", "144. 144. l", "S", "216. 216. m", "s", "288. 288. m", "s",
                            "showpage", "%%Trailer"}));
}

TEST_F(Writer, StandardWeightsSetButtCapsAndTheirWidths) {
  start(8.0f, 10.5f);
  mark();
  call(0, 0, 30);
  call(0, 0, 10);
  call(0, 0, 80);
  EXPECT_EQ(lines(), (Lines{"0 J", "1.80 w", "0.24 w", "5.40 w"}));
}

TEST_F(Writer, DecimalWeightsChooseCapsByOddnessAndWriteOnlyNewWidths) {
  SYSMOD.decimal_weights[0] = 0.02f;  // weights 8 and 9
  SYSMOD.decimal_weights[1] = 0.02f;  // weights 10 and 11
  SYSMOD.decimal_weights[2] = 0.05f;  // weights 12 and 13
  start(8.0f, 10.5f);
  mark();
  ENTHDR.weight = 9;  // odd: round caps, as the plain page starts
  call(0, 0, 15);
  ENTHDR.weight = 10;  // even: butt caps, same width
  call(0, 0, 15);
  ENTHDR.weight = 12;
  call(0, 0, 15);
  EXPECT_EQ(lines(), (Lines{"1.44 w", "0 J", "3.60 w"}));
}

TEST_F(Writer, DecimalWeightAfterAStandardWeightIsWrittenAgain) {
  SYSMOD.decimal_weights[0] = 0.02f;  // 1.44 points
  start(8.0f, 10.5f);
  mark();
  ENTHDR.weight = 9;
  call(0, 0, 15);
  call(0, 0, 10);  // 0.24 points now in force
  call(0, 0, 15);
  EXPECT_EQ(lines(), (Lines{"1.44 w", "0 J", "0.24 w", "1 J", "1.44 w"}));
}

TEST_F(Writer, ColoursComeFromThePaletteAndNotInBlackAndWhite) {
  start(8.0f, 10.5f);
  mark();
  call(0, 0, 900);  // colour 0: entry 1, black
  call(0, 0, 904);  // colour 4: entry 2, palette colour 2 (magenta)
  call(0, 0, 907);  // colour 7: entry 16, palette colour 16 (0xFFB400)
  plot_color_mode = 2;
  call(0, 0, 903);
  EXPECT_EQ(lines(), (Lines{"0. 0. 0. setrgbcolor", "1. 0. 1. setrgbcolor", "1. 0.71 0. setrgbcolor"}));
}

TEST_F(Writer, DashedSegmentGetsItsFittedPatternAndTheSolidLineComesBack) {
  start(8.0f, 10.5f);
  mark();
  call(0, 0, 150);
  call(0.0f, 0.0f, 3);
  call(0.5f, 0.0f, 2);  // 36 points
  call(0, 0, 160);
  call(1.0f, 1.0f, 3);
  call(2.0f, 1.0f, 2);
  call(0, 0, 999);
  EXPECT_EQ(lines(), (Lines{"0. 0. m", "[10 5] 1 d", "36. 0. l", "S", "[] 0 d", "72. 72. m", "144. 72. l", "S",
                            "showpage", "%%Trailer"}));
}

TEST_F(Writer, DrawAfterAPaintCarriesOnFromThePenPoint) {
  start(8.0f, 10.5f);
  mark();
  call(1.0f, 1.0f, 3);
  call(0, 0, 20);  // the width change paints the single point
  call(2.0f, 1.0f, 2);
  call(0, 0, 999);
  EXPECT_EQ(lines(),
            (Lines{"72. 72. m", "s", "0 J", "1.08 w", "72. 72. m", "144. 72. l", "S", "showpage", "%%Trailer"}));
}

TEST_F(Writer, FillModeAndPolygonsFill) {
  start(8.0f, 10.5f);
  mark();
  call(0, 0, 170);
  call(1.0f, 1.0f, 3);
  call(2.0f, 1.0f, 2);
  call(2.0f, 2.0f, 2);
  call(0, 0, 180);
  call(0, 0, 1000);
  call(0.0f, 0.0f, 3);
  call(1.0f, 0.0f, 2);
  call(0, 0, 1001);
  call(0.5f, 0.5f, 3);
  call(0.6f, 0.5f, 2);
  call(0, 0, 1002);
  EXPECT_EQ(lines(), (Lines{"72. 72. m", "144. 72. l", "144. 144. l", "f", "0. 0. m", "72. 0. l", "36. 36. m",
                            "43.2 36. l", "eofill"}));
}

TEST_F(Writer, EpsQuarterArcIsOneCurveWithRoundedControlPoints) {
  plot_paper_code = PAPER_EPS;
  start(8.0f, 10.5f);
  mark();
  call(1.0f, 1.0f, 300);  // centre 72, 72
  call(0.5f, 1.0f, 2);  // radius 36 points
  call(0.0f, 90.0f, 399);
  // One segment (90 degrees, radius not above 36): control points at 30 and
  // 60 degrees, 36 / cos 30 from the centre: 72 + 36 tan 30 = 92.7846.
  EXPECT_EQ(lines(), (Lines{"108. 72. m", "108. 92.7846 92.7846 108. 72. 108. C", "S"}));
}

TEST_F(Writer, EpsBoxIsMeasuredAndWrittenOverThePlaceholders) {
  plot_paper_code = PAPER_EPS;
  start(8.0f, 10.5f);
  call(1.0f, 1.0f, 3);
  call(2.0f, 1.5f, 2);
  call(0, 0, 999);
  const Lines l = all_lines();
  ASSERT_GE(l.size(), 10u);
  EXPECT_EQ(l[0], "%!PS-Adobe-2.0 EPSF-1.2");
  EXPECT_EQ(l[8], "%%BoundingBox:71 71 145 109" + std::string(44 - 27, ' '));
  EXPECT_EQ(l[9], "%%TemplateBox:108 90 108 90" + std::string(44 - 27, ' '));
  EXPECT_EQ(l[l.size() - 2], "%%Trailer");
  EXPECT_EQ(l.back(), "_E end");
  EXPECT_EQ(text().find("showpage"), std::string::npos);
}

TEST_F(Writer, EpsArcWidensTheBoxByItsCircle) {
  plot_paper_code = PAPER_EPS;
  start(8.0f, 10.5f);
  call(1.0f, 1.0f, 300);
  call(0.5f, 1.0f, 2);
  call(0.0f, 90.0f, 399);
  call(0, 0, 999);
  const Lines l = all_lines();
  ASSERT_GE(l.size(), 10u);
  EXPECT_EQ(l[8].substr(0, 27), "%%BoundingBox:35 35 109 109");
  EXPECT_EQ(l[9].substr(0, 26), "%%TemplateBox:72 72 72 72 ");
}

TEST_F(Writer, EmptyEpsDocumentGetsTheSmallestBox) {
  plot_paper_code = PAPER_EPS;
  start(8.0f, 10.5f);
  call(0, 0, 999);
  const Lines l = all_lines();
  ASSERT_GE(l.size(), 10u);
  EXPECT_EQ(l[8], "%%BoundingBox:-1 -1 1 1" + std::string(44 - 23, ' '));
  EXPECT_EQ(l[9], "%%TemplateBox:0 0 0 0" + std::string(44 - 21, ' '));
}

TEST_F(Writer, EpsColoursSetTheStrokePaint) {
  plot_paper_code = PAPER_EPS;
  start(8.0f, 10.5f);
  mark();
  call(0, 0, 900);
  call(1.0f / 48.0f, 0.5f, 3);  // 1.5 points: EPS keeps the fraction
  EXPECT_EQ(lines(), (Lines{"0. 0. 0. RGB", "1.5 36. m"}));
}

}  // namespace
