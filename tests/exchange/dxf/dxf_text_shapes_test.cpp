// The DXF text codes and note placement rules, and the shapes of bulged
// segments, solids and polyface faces, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "exchange/dxf/reader/dxf_shapes.h"
#include "exchange/dxf/reader/dxf_text.h"

namespace {

constexpr float PI = 3.1415927f;
constexpr float DEG = 0.017453292f;
constexpr float RAD = 57.29578f;
const std::string BREAK(1, '\x7f');

TEST(DxfTextCodes, SpecialSequencesBecomeEngineCodesOrGo) {
  struct Case {
    std::string in, out;
    std::int32_t lines, removed;
  };
  const Case cases[] = {
      {"100%%D", "100^", 1, 0},
      {"%%UNOTE%%U", "NOTE", 1, 0},
      {"%%U%%DX", "^X", 1, 0},  // the sequence right after a removed switch is converted
      {"%%c10 %%p0.1 %%%",
       "\x81"
       "10 ~0.1 %",
       1, 0},
      {"%%127%%129", std::string("^") + "\x81", 1, 0},
      {"LINE1\\PLINE2", "LINE1" + BREAK + "LINE2", 2, 0},
      {"{\\fSans|b0|i0;ABC}", "ABC", 1, 13},
      {"{\\fArial|b0|i0;ABC}", "ABC", 1, 14},
      {"\\S+0.1^ -0.1;", "+0.1" + BREAK + "-0.1", 1, 2},
      {"A\\\\\\PB", "A\\" + BREAK + "B", 2, 0},  // the kept backslash is not read again
      {"\\A1;X\\C3;Y", "XY", 1, 8},
      {"\\fArial no end", "\\fArial no end", 1, 0},  // no ";": left as it is
      {"\\S1/2", "\\S1/2", 1, 0},
      {"\\S1/2; and more", "1/2 and more", 1, 2},  // no divider inside the stack: the rest stays
      {"\\H2x;tall", "\\H2x;tall", 1, 0},  // other codes stay
      {"A^JB^J", "A" + BREAK + "B" + BREAK, 3, 0},  // the caret line feed
      {"C:\\NEW", "C:\\NEW", 1, 0},  // a column break only in an MTEXT
  };
  for (const Case& c : cases) {
    const DxfTextCodes got = convert_dxf_text_codes(c.in);
    EXPECT_EQ(got.text, c.out) << c.in;
    EXPECT_EQ(got.lines, c.lines) << c.in;
    EXPECT_EQ(got.removed, c.removed) << c.in;
  }
  const DxfTextCodes columns = convert_dxf_text_codes("ONE\\NTWO", true);
  EXPECT_EQ(columns.text, "ONE" + BREAK + "TWO");
  EXPECT_EQ(columns.lines, 2);
}

DxfTextRecord text_record(std::string text, float h) {
  DxfTextRecord r;
  r.text = std::move(text);
  r.style = "STANDARD";
  r.height = h;
  return r;
}

TEST(DxfNotes, StylesGiveFontsAndAlignmentsGiveJustification) {
  struct Case {
    const char* style;
    DxfTextKind kind;
    std::int32_t attachment, horizontal;
    std::int32_t word;
  };
  const Case cases[] = {
      {"ROMANT", DxfTextKind::TEXT, 0, 0, 6},
      {"romant", DxfTextKind::TEXT, 0, 0, 0},
      {"STANDARD", DxfTextKind::TEXT, 0, 1, 0x400},
      {"STANDARD", DxfTextKind::TEXT, 0, 2, 0x800},
      {"STANDARD", DxfTextKind::TEXT, 0, 3, 0xC00},
      {"STANDARD", DxfTextKind::TEXT, 0, 4, 0x400},
      {"STANDARD", DxfTextKind::TEXT, 0, 5, 0},
      {"STANDARD", DxfTextKind::TEXT, 0, 9, 0},  // no such alignment: left
      {"STANDARD", DxfTextKind::MTEXT, 5, 0, 0x400},
      {"STANDARD", DxfTextKind::MTEXT, 9, 0, 0x800},
      {"STANDARD", DxfTextKind::MTEXT, 7, 0, 0},
  };
  for (const Case& c : cases) {
    DxfTextRecord r = text_record("AB", 1);
    r.style = c.style, r.kind = c.kind, r.attachment = c.attachment, r.horizontal = c.horizontal;
    r.p2[0] = r.p2[1] = 5.0f;
    EXPECT_EQ(dxf_note_of(r, DEG, RAD).font_word, c.word) << c.style << " " << c.attachment << " " << c.horizontal;
  }
}

TEST(DxfNotes, TheShapeFontStylesChooseBoldOrRegularFromTheText) {
  // ADESK1 MTEXT far narrower than its box: 1.2 h n = 2.4 < 100.
  struct Case {
    const char* text;
    std::int32_t font;
  };
  for (const Case c : {Case{"{\\fArial|b1|i0;AB}", 8}, Case{"{\\fArial|b0;AB}", 10}, Case{"AB", 10}}) {
    DxfTextRecord r = text_record(c.text, 1);
    r.kind = DxfTextKind::MTEXT, r.style = "ADESK1", r.width = 100;
    const DxfNote n = dxf_note_of(r, DEG, RAD);
    EXPECT_EQ(n.font_word & 0x3F, c.font) << c.text;
    EXPECT_FLOAT_EQ(n.reals[5], 1.15f);
    EXPECT_FLOAT_EQ(n.reals[6], 0.775f);
  }
}

TEST(DxfNotes, AlignmentGroupsPlaceTheOrigin) {
  struct Case {
    std::int32_t h72, v73;
    float p1x, p1y, x, y;
  };
  // P2 = (5, 5), height 2, no rotation.
  const Case cases[] = {
      {1, 0, 0, 0, 5, 5},  // centre: at P2
      {0, 3, 7, 8, 5, 3},  // left, top: a height below P2 (its second point is the one meant)
      {0, 2, 7, 8, 5, 4},  // left, middle: half a height below P2
      {4, 0, 7, 8, 5, 4},  // middle alignment: both
      {2, 1, 7, 8, 5, 5},  // right, bottom
      {3, 0, 7, 8, 7, 8},  // aligned: along its baseline from the first point
      {5, 0, 7, 8, 7, 8},  // fit: the first point
      {0, 0, 7, 8, 7, 8},  // left baseline
  };
  for (const Case& c : cases) {
    DxfTextRecord r = text_record("AB", 2);
    r.horizontal = c.h72, r.vertical = c.v73;
    r.p1[0] = c.p1x, r.p1[1] = c.p1y, r.p2[0] = 5, r.p2[1] = 5;
    const DxfNote n = dxf_note_of(r, DEG, RAD);
    EXPECT_FLOAT_EQ(n.reals[0], c.x) << c.h72 << "/" << c.v73;
    EXPECT_FLOAT_EQ(n.reals[1], c.y) << c.h72 << "/" << c.v73;
  }
  // Without a second point the alignment groups leave the first point.
  DxfTextRecord r = text_record("AB", 2);
  r.horizontal = 2, r.p1[0] = 7, r.p1[1] = 8;
  const DxfNote n = dxf_note_of(r, DEG, RAD);
  EXPECT_FLOAT_EQ(n.reals[0], 7);
  EXPECT_FLOAT_EQ(n.reals[1], 8);
}

TEST(DxfNotes, MtextAttachmentMovesTheOriginByItsLines) {
  struct Case {
    std::int32_t attachment;
    float y;  // unturned
    float x_turned;  // turned to 90 degrees
    std::int32_t justification;
  };
  // Insertion point (2, 3), height h = 1, two lines: block height
  // H = 1 + 1.5 = 2.5. The first baseline lies h below the insertion point
  // of a top attachment (1-3), H/2 - h = 0.25 above it for a middle one
  // (4-6) and H - h = 1.5 above it for a bottom one (7-9, and any other
  // value). Turned to 90 degrees the text's up is -x, so that the origin
  // moves along x by as much: 2 + 1, 2 - 0.25, 2 - 1.5. Along each row the
  // justification is left, centre, right.
  const Case cases[] = {
      {1, 2.0f, 3.0f, 0},   {2, 2.0f, 3.0f, 0x400},   {3, 2.0f, 3.0f, 0x800},  // top
      {4, 3.25f, 1.75f, 0}, {5, 3.25f, 1.75f, 0x400}, {6, 3.25f, 1.75f, 0x800},  // middle
      {7, 4.5f, 0.5f, 0},   {8, 4.5f, 0.5f, 0x400},   {9, 4.5f, 0.5f, 0x800},  // bottom
      {0, 4.5f, 0.5f, 0},   {10, 4.5f, 0.5f, 0},  // none: bottom left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attachment " << c.attachment);
    DxfTextRecord r = text_record("LINE1\\PLINE2", 1);
    r.kind = DxfTextKind::MTEXT, r.attachment = c.attachment, r.width = 0;
    r.p1[0] = 2, r.p1[1] = 3;
    const DxfNote n = dxf_note_of(r, DEG, RAD);
    EXPECT_FLOAT_EQ(n.reals[0], 2.0f);
    EXPECT_FLOAT_EQ(n.reals[1], c.y);
    EXPECT_FLOAT_EQ(n.reals[7], 1.5f);
    EXPECT_EQ(n.font_word & 0xC00, c.justification);
    r.rotation = 90;
    const DxfNote turned = dxf_note_of(r, DEG, RAD);
    EXPECT_NEAR(turned.reals[0], c.x_turned, 1e-5f);
    EXPECT_NEAR(turned.reals[1], 3.0f, 1e-5f);
  }
  // A direction (11, 21) of (0, 1) turns the text to 90 degrees.
  DxfTextRecord r = text_record("A", 1);
  r.kind = DxfTextKind::MTEXT, r.p2[0] = 0, r.p2[1] = 1;
  EXPECT_NEAR(dxf_note_of(r, DEG, RAD).reals[4], PI / 2, 1e-5f);
}

TEST(DxfNotes, SpacingAndAspectFollowTheWidthAndTheFit) {
  struct Case {
    const char* name;
    DxfTextKind kind;
    const char* style;
    std::string text;
    float height, width;
    std::int32_t h72;
    float spacing, aspect;
  };
  const Case cases[] = {
      {"fit of 5 characters over 10", DxfTextKind::TEXT, "STANDARD", "ABCDE", 1, 1, 5, 1.1f, 10.0f / 5.4f},
      {"fit of 30 characters over 10", DxfTextKind::TEXT, "STANDARD", std::string(30, 'A'), 1, 1, 5, 1.15f,
       10.0f / 34.35f},
      {"fit without a height", DxfTextKind::TEXT, "STANDARD", "ABCDE", 0, 1, 5, 1.1f, 10.0f / 5.4f},
      {"width 2, MONOTXT", DxfTextKind::TEXT, "MONOTXT", "AB", 1, 2, 0, 1.0f, 2.0f},
      {"width 2, STANDARD", DxfTextKind::TEXT, "STANDARD", "AB", 1, 2, 0, 1.15f, 1.55f},
      {"no width", DxfTextKind::TEXT, "STANDARD", "AB", 1, 0, 0, 1.15f, 0.775f},
      {"MTEXT with an alignment code", DxfTextKind::MTEXT, "STANDARD", "\\A1;AB", 1, 1000, 0, 1.15f, 0.61f},
      {"MTEXT twice as wide as its text", DxfTextKind::MTEXT, "STANDARD", "AB", 1, 5, 0, 1.15f, 0.61f},
      {"MTEXT fitted to its width", DxfTextKind::MTEXT, "STANDARD", "AB", 1, 3, 0, 1.1f, 3.0f / 2.1f},
      {"MTEXT without a width", DxfTextKind::MTEXT, "STANDARD", "AB", 0.25f, 0, 0, 1.15f, 0.79f},
      {"MTEXT without a width, tall", DxfTextKind::MTEXT, "STANDARD", "AB", 2, 0, 0, 1.15f, 0.61f},
  };
  for (const Case& c : cases) {
    DxfTextRecord r = text_record(c.text, c.height);
    r.kind = c.kind, r.style = c.style, r.width = c.width, r.horizontal = c.h72;
    r.p2[0] = 10, r.p2[1] = 0;
    const DxfNote n = dxf_note_of(r, DEG, RAD);
    EXPECT_FLOAT_EQ(n.reals[5], c.spacing) << c.name;
    EXPECT_NEAR(n.reals[6], c.aspect, 1e-5f) << c.name;
  }
}

TEST(DxfNotes, ATextLongerThanANoteHoldsIsCut) {
  const DxfNote fits = dxf_note_of(text_record(std::string(2036, 'A'), 1), DEG, RAD);
  EXPECT_EQ(fits.chars.size(), 2036u);
  EXPECT_FALSE(fits.cut);
  const DxfNote cut = dxf_note_of(text_record(std::string(2100, 'A'), 1), DEG, RAD);
  EXPECT_EQ(cut.chars.size(), 2036u);
  EXPECT_TRUE(cut.cut);
}

TEST(DxfShapes, ABulgedSegmentBecomesPointsWithinTheTolerances) {
  // (0, 0) to (2, 0) with bulge 1: the lower half circle about (1, 0).
  // a1 = acos(0.99 / 1.01), a2 = acos(0.99): m = 7, 8 points; phi =
  // pi / (2 (8 + a2 / a1)), psi = (pi - 16 phi) / 2, radius cos psi / cos phi.
  const BulgePoints b = bulge_arc_points({0, 0}, {2, 0}, 1.0f, {0.01f, 0.01f, 0.0f}, PI, 505);
  ASSERT_EQ(b.points.size(), 8u);
  EXPECT_FALSE(b.cut);
  for (const DxfPoint2& p : b.points) {
    EXPECT_NEAR(std::hypot(p[0] - 1.0f, p[1]), 1.0082f, 1e-4f);
    EXPECT_LT(p[1], 0.0f) << "below the chord";
  }
  EXPECT_LT(b.points.front()[0], b.points.back()[0]) << "from P towards Q";
  // A negative bulge runs above.
  EXPECT_GT(bulge_arc_points({0, 0}, {2, 0}, -1.0f, {0.01f, 0.01f, 0.0f}, PI, 505).points[3][1], 0.0f);
  // No tolerance, or an angle below the least: straight.
  EXPECT_TRUE(bulge_arc_points({0, 0}, {2, 0}, 1.0f, {0, 0, 0}, PI, 505).points.empty());
  EXPECT_TRUE(bulge_arc_points({0, 0}, {2, 0}, 0.001f, {0.01f, 0.01f, 0.1f}, PI, 505).points.empty());
  // Tolerances far finer than the scratch holds: as many points as it takes.
  const BulgePoints fine = bulge_arc_points({0, 0}, {2, 0}, 1.0f, {1e-7f, 1e-7f, 0.0f}, PI, 505);
  EXPECT_TRUE(fine.cut);
  ASSERT_EQ(fine.points.size(), 505u);
  for (const DxfPoint2& p : fine.points) EXPECT_NEAR(std::hypot(p[0] - 1.0f, p[1]), 1.0f, 1e-4f);
}

TEST(DxfShapes, LightWeightBulgesGiveArcsCounterClockwise) {
  const BulgeArc up = bulge_arc({0, 0}, {2, 0}, 1.0f, PI);
  ASSERT_TRUE(up.valid);
  EXPECT_NEAR(up.centre[0], 1, 1e-6f);
  EXPECT_NEAR(up.centre[1], 0, 1e-6f);
  EXPECT_NEAR(up.radius, 1, 1e-6f);
  EXPECT_NEAR(up.start, PI, 1e-6f);
  EXPECT_NEAR(up.end, 2 * PI, 1e-6f);
  const BulgeArc down = bulge_arc({0, 0}, {2, 0}, -1.0f, PI);
  EXPECT_NEAR(down.start, 0, 1e-6f);
  EXPECT_NEAR(down.end, PI, 1e-6f);
  // A quarter circle: bulge tan(22.5 degrees) from (1, 0) to (0, 1) about the origin.
  const BulgeArc quarter = bulge_arc({1, 0}, {0, 1}, std::tan(PI / 8), PI);
  EXPECT_NEAR(quarter.centre[0], 0, 1e-5f);
  EXPECT_NEAR(quarter.centre[1], 0, 1e-5f);
  EXPECT_NEAR(quarter.start, 0, 1e-5f);
  EXPECT_NEAR(quarter.end, PI / 2, 1e-5f);
  EXPECT_FALSE(bulge_arc({1, 1}, {1, 1}, 1.0f, PI).valid);
}

TEST(DxfShapes, SolidOutlinesRunRoundTheirCorners) {
  using Outline = std::vector<DxfPoint2>;
  EXPECT_EQ(solid_outline({0, 0}, {1, 0}, {0, 1}, {1, 1}, false), (Outline{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  EXPECT_EQ(solid_outline({0, 0}, {1, 0}, {0, 1}, {0, 1}, false), (Outline{{0, 0}, {1, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(solid_outline({0, 0}, {1, 0}, {0, 1}, {0, 1}, true), (Outline{{0, 0}, {1, 0}, {0, 1}, {0, 1}, {0, 0}}));
}

TEST(DxfShapes, PolyfaceEdgesSkipInvisibleOnesAndMissingCorners) {
  using Edges = std::vector<std::array<std::int32_t, 2>>;
  EXPECT_EQ(polyface_edges({1, 2, 3, 0}), (Edges{{1, 2}, {2, 3}, {3, 1}}));
  EXPECT_EQ(polyface_edges({1, -2, 3, 4}), (Edges{{1, 2}, {3, 4}, {4, 1}}));
  EXPECT_EQ(polyface_edges({-1, -2, -3, 0}), Edges{});
}

}  // namespace
