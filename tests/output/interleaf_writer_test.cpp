// The Interleaf document writer against documents worked out by hand: the
// head, vector records with y from the top, 80-column records, the ends
// after a draw, a group and a text, full circles and curves, numbers, text
// items and their sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/store/saved_state.h"
#include "output/interleaf/interleaf_writer.h"

namespace {

// A document begun on a frame of 8.5 by 11 inches for drawing "plan",
// sheet 2; the lines after the 25 of the head are what a test adds.
class InterleafDocument : public ::testing::Test {
 protected:
  // Code 100 begins the document and takes the frame's width and height in place of a position.
  void SetUp() override { w.stroke(8.5f, 11.0f, 100, {"plan", 2}); }
  // Copies what follows the head, so a test sees the lines as they stood at the call. It needs the
  // head already written, since it steps 25 lines in.
  std::vector<std::string> body() const {
    return std::vector<std::string>(w.lines().begin() + HEAD_LINES, w.lines().end());
  }
  static constexpr std::ptrdiff_t HEAD_LINES = 25;
  InterleafWriter w;
};

// The last line leaves its group open; the end code 999 closes it, which is why later tests find
// an extra parenthesis before the final mark.
TEST_F(InterleafDocument, TheHeadNamesTheDrawingAndTheFrame) {
  const std::vector<std::string> want = {"<!OPS, Version = 8.2>",
                                         "<!Document>",
                                         "<!CLASS,\"plan;2\">",
                                         "",
                                         " <!Master Frame,",
                                         " Name = \"At Anchor\",",
                                         " Placement = At Anchor,",
                                         "Width = 8.5 Inches,",
                                         "Height = 11 Inches,",
                                         " Diagram =",
                                         " V11,",
                                         " (g9,0,0)>",
                                         "",
                                         " <!End Declarations>",
                                         "",
                                         "<\"plan;2\">",
                                         "",
                                         "<Frame,",
                                         "Name = \"plan, sheet 2\",",
                                         "Placement = At Anchor,",
                                         "Width = 8.5 Inches,",
                                         "Height = 11 Inches,",
                                         "Diagram =",
                                         "V11,",
                                         "(g9,1,0"};
  EXPECT_EQ(w.lines(), want);
}

TEST(InterleafHead, ALongNameIsCutToNineteenInTheClassLinesOnly) {
  InterleafWriter w;
  w.stroke(8.5f, 11.0f, 100, {"abcdefghijklmnopqrstuvwxyz", 0});
  EXPECT_EQ(w.lines()[2], "<!CLASS,\"abcdefghijklmnopqrs;0\">");
  EXPECT_EQ(w.lines()[18], "Name = \"abcdefghijklmnopqrstuvwxyz, sheet 0\",");
}

// Code 3 moves and code 2 draws. A drawn vector is held back, because a following end code may
// have to add closing marks to its line. The first pair makes one vector, of no length but still
// numbered 1, and the move of the second pair writes it; the vector checked here therefore has id
// 2.
TEST_F(InterleafDocument, AMoveAndOneDrawGiveOneVectorWrittenByTheNextMove) {
  w.stroke(0.0f, 0.0f, 3);
  w.stroke(0.0f, 0.0f, 2);  // two vectors first, so that the third has id 3
  w.stroke(1.5f, 11.0f - 2.0f, 3);
  w.stroke(3.25f, 11.0f - 2.0f, 2);
  EXPECT_EQ(body().size(), 1u) << "the vector waits for the next code";
  w.stroke(0.0f, 0.0f, 3);
  ASSERT_EQ(body().size(), 2u);
  EXPECT_EQ(body()[1], "    (v7,2,0,,1.5,2,3.25,2,7,0,0.750,0)");
}

TEST_F(InterleafDocument, TheEndAfterADrawClosesTheFrame) {
  w.stroke(1.0f, 10.0f, 3);
  w.stroke(2.0f, 10.0f, 2);
  w.stroke(0.0f, 0.0f, 999);
  ASSERT_EQ(body().size(), 1u);
  // The first parenthesis closes the record and the second the frame's group, on the vector's own
  // line.
  EXPECT_EQ(body()[0], "    (v7,1,0,,1,1,2,1,7,0,0.750,0))>");
}

// Code 170 opens two levels and 180 closes both. The pending vector collects every mark: one
// parenthesis for itself, two for the polygon, one for the frame's group.
TEST_F(InterleafDocument, APolygonGroupIsClosedBeforeTheFrame) {
  w.stroke(0.0f, 0.0f, 170);
  w.stroke(1.0f, 10.0f, 3);
  w.stroke(2.0f, 10.0f, 2);
  w.stroke(0.0f, 0.0f, 180);
  w.stroke(0.0f, 0.0f, 999);
  const std::vector<std::string> want = {"(p8,1,0,5,7,0", "  (g9,1,0", "    (v7,1,0,,1,1,2,1,7,0,0.750,0))))>"};
  EXPECT_EQ(body(), want);
}

// A move without a draw makes no vector, so the closing marks have no record to join and take
// lines of their own.
TEST_F(InterleafDocument, EmptyGroupsAndAnEndWithNothingPendingStillClose) {
  w.stroke(0.0f, 0.0f, 170);
  w.stroke(0.0f, 0.0f, 180);
  w.stroke(1.0f, 1.0f, 3);
  w.stroke(0.0f, 0.0f, 999);
  const std::vector<std::string> want = {"(p8,1,0,5,7,0", "  (g9,1,0", "))", ")>"};
  EXPECT_EQ(body(), want);
}

// Each vector carries its own width, so the first stays at 0.750 and the second gets 1.500. The
// repeated 200 opens no further level: a single 299 is enough, and the last line has one
// parenthesis each for record, object group and frame.
TEST_F(InterleafDocument, AWidthCodeInsideAnObjectGroupKeepsThePendingVector) {
  w.stroke(0.0f, 0.0f, 200);
  w.stroke(1.0f, 10.0f, 3);
  w.stroke(2.0f, 10.0f, 2);
  w.stroke(0.0f, 0.0f, 20);  // width 1.5
  w.stroke(0.0f, 0.0f, 200);  // a second group code inside the first
  w.stroke(1.0f, 9.0f, 3);
  w.stroke(2.0f, 9.0f, 2);
  w.stroke(0.0f, 0.0f, 299);
  w.stroke(0.0f, 0.0f, 999);
  const std::vector<std::string> want = {"  (g9,1,0", "    (v7,1,0,,1,1,2,1,7,0,0.750,0)",
                                         "    (v7,2,0,,1,2,2,2,7,0,1.500,0)))>"};
  EXPECT_EQ(body(), want);
}

// Code 300 gives the centre, the next draw the radius in x, and 399 the start and end angles. A
// half circle of radius 2 needs a curve record too long for one line.
TEST_F(InterleafDocument, RecordsAreCutAtEightyColumns) {
  w.stroke(0.0f, 0.0f, 300);
  w.stroke(2.0f, 0.0f, 2);  // radius 2
  w.stroke(0.0f, 180.0f, 399);
  w.stroke(0.0f, 0.0f, 999);
  for (const std::string& line : w.lines()) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(InterleafDocument, AnArcOf359AndAHalfDegreesIsAFullCircle) {
  w.stroke(4.0f, 6.0f, 300);
  w.stroke(1.0f, -1.0f, 2);  // radius 1, filled
  w.stroke(0.0f, 359.5f, 399);
  w.stroke(0.0f, 0.0f, 999);
  // The centre is (4, 5) from the top; the square's corners follow.
  ASSERT_EQ(body().size(), 1u);
  // The centre's y is 11 - 6 = 5, so radius 1 puts the three corners at (3, 6), (5, 6) and (3, 4).
  EXPECT_EQ(body()[0], "    (e9,1,0,,3,6,5,6,3,4,7,0,5,7,0,0.750,0))>");
}

// The sign of the second value in the radius stroke chooses the fill: -1 gave 7,0 after the
// corners, +1 gives 0,127. A plain move writes the waiting circle, with no frame end added.
TEST_F(InterleafDocument, AnOutlineCircleHasNoFill) {
  w.stroke(4.0f, 6.0f, 300);
  w.stroke(1.0f, 1.0f, 2);
  w.stroke(0.0f, 360.0f, 399);
  w.stroke(0.0f, 0.0f, 3);
  EXPECT_EQ(body()[0], "    (e9,1,0,,3,6,5,6,3,4,0,127,5,7,0,0.750,0)");
}

// The point count N of the curve record of an arc.
std::int32_t curve_points(float radius, float from, float to) {
  InterleafWriter w;
  w.stroke(8.5f, 11.0f, 100);
  w.stroke(0.0f, 0.0f, 300);
  w.stroke(radius, 0.0f, 2);
  w.stroke(from, to, 399);
  w.stroke(0.0f, 0.0f, 999);
  // The lines are joined without breaks because a long record is cut across lines, which could
  // split the mark searched for.
  std::string all;
  for (std::size_t k = 25; k < w.lines().size(); ++k) all += w.lines()[k];
  const std::size_t at = all.find("5,0,127,");
  EXPECT_NE(at, std::string::npos) << all;
  // The mark is 8 characters long and the count follows it; stoi stops at the next comma.
  return std::stoi(all.substr(at + 8));
}

// With k steps the count is k + 3, the start being written twice and the last point once more: k =
// 2 gives 5, k = 12 gives 15.
TEST(InterleafCurves, ArcPointCounts) {
  EXPECT_EQ(curve_points(0.1f, 0.0f, 90.0f), 5) << "a small arc";
  EXPECT_EQ(curve_points(1.0f, 0.0f, 90.0f), 15) << "a quarter arc of radius 1: k = 12";
}

TEST_F(InterleafDocument, ACurveStartsAtTheArcsStartAndDoublesItsEnds) {
  w.stroke(0.0f, 11.0f, 300);  // centre (0, 0) from the top
  w.stroke(0.1f, 0.0f, 2);
  w.stroke(0.0f, 90.0f, 399);
  w.stroke(0.0f, 0.0f, 999);
  std::string all;
  for (const std::string& line : body()) all += line;
  // N = 5: (0, 0) twice, i = 1, 2, and i = 2 again; step = pi/2 / m with
  // m = d/44 + 2.
  EXPECT_EQ(all.rfind("    (S14,1,0,,0.1,0,5,0,127,5,0,0,7,0,0.938,0,0,0,7,0,0.938,0,", 0), 0u) << all;
  EXPECT_NE(all.find(",7,0,0.938,0,O))>"), std::string::npos) << all;
}

// Trimming drops trailing zeros and a bare point after rounding, but a minus sign survives a value
// that rounds to zero. The fixed form keeps all its decimals.
TEST(InterleafNumbers, TrimmedAndFixedForms) {
  struct Case {
    float v;
    std::int32_t decimals;
    bool trim;
    const char* text;
  } cases[] = {
      {-0.0001f, 3, true, "-0"}, {1.23456f, 3, true, "1.235"}, {2.0f, 3, true, "2"},      {2.5f, 3, true, "2.5"},
      {0.0f, 3, true, "0"},      {0.75f, 3, false, "0.750"},   {90.0f, 1, false, "90.0"}, {1.25f, 4, true, "1.25"},
  };
  for (const Case& c : cases) EXPECT_EQ(interleaf_number(c.v, c.decimals, c.trim), c.text) << c.v;
}

TEST(InterleafTexts, EscapesAndItemSizes) {
  EXPECT_EQ(escape_interleaf_text("PART NO."), "PART\\ NO.");
  EXPECT_EQ(escape_interleaf_text("a,b(c)d\\e^f>g"), "a\\,b\\(c\\)d\\\\e\\^f\\>g");
  // Each comma becomes two characters, so the 256 hold exactly 128 whole escapes.
  EXPECT_EQ(escape_interleaf_text(std::string(300, ',')).size(), 256u) << "cut, an escape never split";
  // Heights are in inches at 72 points each: 5.2 points goes up to 6, and 30 comes down to 24.
  EXPECT_EQ(interleaf_text_points(1.0f, 5.2f / 72.0f), 6);
  EXPECT_EQ(interleaf_text_points(1.0f, 30.0f / 72.0f), 24);
  EXPECT_EQ(interleaf_text_points(1.0f, 12.0f / 72.0f), 12);
}

// The position is already measured from the top and is written unmirrored, with three fixed
// decimals. The frame end joins the item's line, and the single line proves it is not written
// again.
TEST_F(InterleafDocument, ATextItemLastGainsTheFrameEndOnce) {
  w.text_item(1.25f, 3.5f, 0, 90.0f, 12, "PART NO.");
  w.text_done();
  w.stroke(0.0f, 0.0f, 999);
  ASSERT_EQ(body().size(), 1u);
  EXPECT_EQ(body()[0], "    (t14,1,0,,1.250,3.500,0,7,0,90.0,,wst:dutch12,PART\\ NO.))>");
}

}  // namespace

namespace {

// A text handed over by the text layer: lines at DEL, each its own item,
// one line advance apart, y from the top.
TEST(InterleafDeviceText, ATextOfTwoLinesGivesTwoItems) {
  // The text layer's entry writes to this shared writer, so the test must use it too and not one
  // of its own.
  InterleafWriter& w = interleaf_writer();
  float fw = 8.5f, fh = 11.0f;
  std::int32_t begin = 100;
  write_interleaf_stroke(fw, fh, begin);
  CONREAL.real_params[0] = 1.0f;  // the plot scale and offsets
  CONREAL.real_params[1] = CONREAL.real_params[2] = 0.0f;
  CMDSTA.deg_to_rad = 3.1415927f / 180.0f;
  CMDSTA.char_ratios[2] = 1.5f;  // down space
  ADCOM.current_pen = 0;
  float origin[3] = {1.0f, 10.0f, 0.0f};
  float height = 0.25f, angle = 0.0f;
  std::int32_t count = 4, start = 1, font = 1, justification = 0;
  // The literal is split because a hex escape takes every hex digit that follows, and C is one.
  // The count of 4 includes the DEL.
  const char text[] =
      "AB\x7f"
      "C";
  write_interleaf_text(origin, height, count, text, start, angle, font, justification);
  const std::vector<std::string> lines = w.take_lines();
  ASSERT_EQ(lines.size(), 27u);
  // y is 11 - 10 = 1 from the top, and a height of 0.25 inch is 18 points, hence the font name.
  EXPECT_EQ(lines[25], "    (t14,1,0,,1.000,1.000,0,7,0,0.0,,wst:dutch18,AB)");
  // The second line lies 0.25 * 1.5 = 0.375 lower, at 1.375.
  EXPECT_EQ(lines[26], "    (t14,2,0,,1.000,1.375,0,7,0,0.0,,wst:dutch18,C)");
}

}  // namespace
