// CGM primitives to entities over hand-made metafiles: point lists in the
// three encodings, markers, ellipses, arcs, texts, polygons and their
// fills, circles and polygon sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "tests/exchange/other/cgm_file_fixture.h"
#include "tests/exchange/other/cgm_import_fixture.h"

namespace {

using namespace cgmtest;
using namespace std::string_literals;

using CgmPrimitives = CgmImportTest;

constexpr float PI = 3.1415927f;

struct Segment {
  float x1, y1, x2, y2;
};

void expect_lines(const std::vector<CgmImportTest::Made>& lines, const std::vector<Segment>& want) {
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(lines[k].reals.size(), 8u);
    EXPECT_FLOAT_EQ(lines[k].reals[0], 0.0f);
    EXPECT_FLOAT_EQ(lines[k].reals[1], 1.0f);
    EXPECT_FLOAT_EQ(lines[k].reals[2], want[k].x1);
    EXPECT_FLOAT_EQ(lines[k].reals[3], want[k].y1);
    EXPECT_FLOAT_EQ(lines[k].reals[5], want[k].x2);
    EXPECT_FLOAT_EQ(lines[k].reals[6], want[k].y2);
  }
}

TEST_F(CgmPrimitives, PolylinesInEachEncodingAndTheIncrementalForm) {
  // (0, 0), (10, 0), (0, 10): absolute in clear text LINE and binary; as
  // offsets in clear text INCRLINE and every character-encoded list.
  const struct {
    std::int32_t encoding;
    std::string file;
    std::vector<Segment> lines;
  } cases[] = {
      {CGM_CLEAR_TEXT, clear_metafile("INCRLINE (0,0) (10,0) (0,10);"), {{0, 0, 10, 0}, {10, 0, 10, 10}}},
      {CGM_CLEAR_TEXT, clear_metafile("LINE (0,0) (10,0) (0,10);"), {{0, 0, 10, 0}, {10, 0, 0, 10}}},
      {CGM_BINARY,
       binary_metafile(bin(4, 1, word(0) + word(0) + word(10) + word(0) + word(0) + word(10))),
       {{0, 0, 10, 0}, {10, 0, 0, 10}}},
      {CGM_CHARACTER,
       character_metafile("\x20"s + cint(0) + cint(0) + cint(10) + cint(0) + cint(0) + cint(10)),
       {{0, 0, 10, 0}, {10, 0, 10, 10}}},
      // A repeated point makes no line and the polyline goes on from it.
      {CGM_CLEAR_TEXT, clear_metafile("LINE (0,0) (0,0) (5,0) (5,0) (5,5);"), {{0, 0, 5, 0}, {5, 0, 5, 5}}},
      {CGM_CLEAR_TEXT, clear_metafile("DISJTLINE (0,0) (1,0) (2,2) (3,2);"), {{0, 0, 1, 0}, {2, 2, 3, 2}}},
      {CGM_CLEAR_TEXT, clear_metafile("INCRDISJTLINE (0,0) (1,0) (1,2) (1,0);"), {{0, 0, 1, 0}, {2, 2, 3, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(import(c.encoding, c.file), CgmImportEnd::END_METAFILE);
    expect_lines(made(TYPE_LINE), c.lines);
  }
}

TEST_F(CgmPrimitives, MarkersByTypeAndSize) {
  import(CGM_CLEAR_TEXT, clear_metafile("MARKERSIZEMODE ABSTRACT; MARKERSIZE 2; MARKERTYPE 4; MARKER (5,5);"
                                        " MARKERTYPE 1; MARKER (7,8); MARKERTYPE 2; MARKER (0,0);"));
  const auto circles = made(TYPE_ARC);
  ASSERT_EQ(circles.size(), 1u);
  const std::vector<float> circle = {0.0f, 2 * PI, 5.0f, 5.0f, 0.0f, 1.0f};
  for (std::size_t k = 0; k < circle.size(); ++k) EXPECT_NEAR(circles[0].reals[k], circle[k], 1e-5f) << k;
  const auto points = made(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].reals, (std::vector<float>{7.0f, 8.0f, 0.0f}));
  expect_lines(made(TYPE_LINE), {{-1, 0, 1, 0}, {0, -1, 0, 1}});
  // Markers take font 0 and weight 0.
  EXPECT_EQ(circles[0].font, 0);
  EXPECT_EQ(circles[0].weight, 0);
}

TEST_F(CgmPrimitives, EllipsesFromTheirConjugateDiameters) {
  const struct {
    const char* ends;
    float first, second, sine, cosine;
  } cases[] = {
      {"(2,0) (0,1)", 2, 1, 0, 1},
      {"(0,1) (2,0)", 2, 1, 0, 1},
      // Diameters at right angles with the longer one upright: the first
      // axis stands at 90 degrees.
      {"(0,2) (-1,0)", 2, 1, 1, 0},
      // Oblique diameters (2, 0) and (1, 1): semi-axes sqrt(3 +- sqrt 5),
      // the first at 13.2825 degrees (by hand from |a cos t + b sin t|).
      {"(2,0) (1,1)", 2.2882456f, 0.8740320f, 0.2297529f, 0.9732489f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ends);
    import(CGM_CLEAR_TEXT, clear_metafile("ELLIPSE (0,0) "s + c.ends + ";"));
    const auto conics = made(TYPE_CONIC);
    ASSERT_EQ(conics.size(), 1u);
    ASSERT_EQ(conics[0].reals.size(), 13u);
    EXPECT_EQ(conics[0].subtype, CONIC_ELLIPSE);
    EXPECT_EQ(conics[0].ints.size(), 2u);
    EXPECT_NEAR(conics[0].reals[9], c.first, 1e-4f);
    EXPECT_NEAR(conics[0].reals[10], c.second, 1e-4f);
    EXPECT_NEAR(conics[0].reals[11], c.sine, 1e-4f);
    EXPECT_NEAR(conics[0].reals[12], c.cosine, 1e-4f);
    EXPECT_NEAR(conics[0].reals[7], 0.0f, 1e-6f);
  }
}

TEST_F(CgmPrimitives, ThreePointArcsRunThroughTheirMiddlePoint) {
  const struct {
    const char* points;
    float start, end;
  } cases[] = {
      {"(1,0) (0,1) (-1,0)", 0, PI},
      {"(1,0) (0,-1) (-1,0)", PI, 2 * PI},
      {"(-1,0) (0,1) (1,0)", 0, PI},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    import(CGM_CLEAR_TEXT, clear_metafile("ARC3PT "s + c.points + ";"));
    const auto arcs = made(TYPE_ARC);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].reals[0], c.start, 1e-5f);
    EXPECT_NEAR(arcs[0].reals[1], c.end, 1e-5f);
    EXPECT_NEAR(arcs[0].reals[2], 0.0f, 1e-5f);
    EXPECT_NEAR(arcs[0].reals[3], 0.0f, 1e-5f);
    EXPECT_NEAR(arcs[0].reals[5], 1.0f, 1e-5f);
  }
  // Points on a line give the line from the first to the last.
  import(CGM_CLEAR_TEXT, clear_metafile("ARC3PT (0,0) (1,1) (2,2);"));
  EXPECT_TRUE(made(TYPE_ARC).empty());
  expect_lines(made(TYPE_LINE), {{0, 0, 2, 2}});
}

TEST_F(CgmPrimitives, CentreArcsAndTheirClosedForms) {
  import(CGM_CLEAR_TEXT,
         clear_metafile("ARCCTR (0,0) (0,1) (1,0) 2; ARCCTRCLOSE (10,0) (1,0) (0,3) 1 CHORD;"
                        " ARCCTRCLOSE (20,0) (1,0) (0,1) 1 PIE; ARCCTRCLOSE (30,0) (1,0) (0,1) 1 SQUARE;"
                        " ARCCTR (40,0) (1,0) (0,1) -1;"));
  const auto arcs = made(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 3u);
  // From 90 degrees round to 0: the end raised by a turn.
  EXPECT_NEAR(arcs[0].reals[0], PI / 2, 1e-5f);
  EXPECT_NEAR(arcs[0].reals[1], 2 * PI, 1e-5f);
  EXPECT_NEAR(arcs[0].reals[5], 2.0f, 1e-6f);
  // The chord from the end (10, 1) to the start (11, 0); the pie's two radii.
  expect_lines(made(TYPE_LINE), {{10, 1, 11, 0}, {20, 0, 21, 0}, {20, 0, 20, 1}});
  EXPECT_TRUE(summary_has("Invalid close-type for Circular Arc Centre Close: SQUARE"));
  EXPECT_TRUE(summary_has("Negative radius for Circular Arc Centre"));
}

TEST_F(CgmPrimitives, RestrictedTextShrinksIntoItsBox) {
  import(CGM_CLEAR_TEXT, clear_metafile("CHARHEIGHT 1; RESTRTEXT 5 2 (3,4) FINAL '0123456789';"));
  const auto notes = made(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 1u);
  const auto& r = notes[0].reals;
  ASSERT_EQ(r.size(), 13u);
  EXPECT_FLOAT_EQ(r[2], 0.5f) << "the width rule: 5 / 10";
  EXPECT_FLOAT_EQ(r[10], 3.0f + 5.0f);
  EXPECT_FLOAT_EQ(r[11], 4.0f + 0.5f);
  EXPECT_FLOAT_EQ(r[0], 3.0f);
  EXPECT_FLOAT_EQ(r[1], 4.0f);
  EXPECT_EQ(note_text(notes[0]), "0123456789");
  EXPECT_EQ(notes[0].ints.size(), 10u / 4u + 3u);
  // Too tall a box height: h = 1.3 h at most the box height.
  import(CGM_CLEAR_TEXT, clear_metafile("CHARHEIGHT 1; RESTRTEXT 50 1 (0,0) FINAL 'ab';"));
  const auto tall = made(TYPE_NOTE);
  ASSERT_EQ(tall.size(), 1u);
  EXPECT_NEAR(tall[0].reals[2], 0.7692308f, 1e-6f);
}

TEST_F(CgmPrimitives, TextInPiecesMakesOneNoteAtTheFirstPoint) {
  import(CGM_CLEAR_TEXT, clear_metafile("CHARHEIGHT 2; TEXT (1,2) NOTFINAL 'Hello, '; APNDTEXT FINAL 'world';"));
  const auto notes = made(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(note_text(notes[0]), "Hello, world");
  EXPECT_FLOAT_EQ(notes[0].reals[0], 1.0f);
  EXPECT_FLOAT_EQ(notes[0].reals[1], 2.0f);
  EXPECT_FLOAT_EQ(notes[0].reals[2], 2.0f);
  // Extent: x + h e n with 12 characters.
  EXPECT_FLOAT_EQ(notes[0].reals[10], 1.0f + 2.0f * 12.0f);
}

TEST_F(CgmPrimitives, TextAlignmentMovesThePointAndSetsTheJustification) {
  const struct {
    const char* alignment;
    float x, y;
    std::int32_t justification;
  } cases[] = {
      {"CTR BASE", 0, 0, 1},       {"RIGHT TOP", 0, -2, 2},      {"LEFT HALF", 0, -1.3f, 0},
      {"LEFT BOTTOM", 0, 0.6f, 0}, {"CONTHORIZ BASE", -4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    // Height 2, two characters; continuous factor 1 moves back h e n = 4.
    import(CGM_CLEAR_TEXT,
           clear_metafile("CHARHEIGHT 2; TEXTALIGN "s + c.alignment + " 1.0 0.0; TEXT (0,0) FINAL 'ab';"));
    const auto notes = made(TYPE_NOTE);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].reals[0], c.x, 1e-5f);
    EXPECT_NEAR(notes[0].reals[1], c.y, 1e-5f);
    EXPECT_EQ((notes[0].ints[0] >> 10) & 3, c.justification);
  }
}

TEST_F(CgmPrimitives, PolygonsAreBlankedOutlinesFilledByInteriorStyle) {
  CMDSTA.hatch_angle = 30.0f;
  CMDSTA.hatch_distance = 0.25f;
  const struct {
    const char* style;
    bool hatched;
    std::int32_t material;
    float angle;  // as stored: a swept hatch's angle, 0 for a solid fill
  } cases[] = {
      {"INTSTYLE SOLID;", true, 8, 0.0f},
      {"INTSTYLE HOLLOW;", false, 0, 0.0f},
      {"INTSTYLE HATCH; HATCHINDEX 5;", true, 6, 0.1f},  // 0 degrees, kept to at least 0.1
      {"INTSTYLE HATCH; HATCHINDEX 2;", true, 0, 90.0f},
      {"INTSTYLE HATCH; HATCHINDEX 1;", true, 0, 0.1f},
      {"INTSTYLE HATCH; HATCHINDEX 6;", true, 6, 45.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    // A picture 10 wide: the hatch lines 0.1 apart.
    import(CGM_CLEAR_TEXT, "BEGMF 't'; BEGPIC 'p'; VDCEXT (0,0) (10,10); BEGPICBODY; EDGEVIS OFF; "s + c.style +
                               " POLYGON (0,0) (10,0) (10,10) (0,10); ENDPIC; ENDMF;");
    const auto lines = made(TYPE_LINE);
    expect_lines(lines, {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}});
    for (const auto& l : lines) EXPECT_TRUE(l.blanked);
    const auto hatches = made(TYPE_CROSSHATCH);
    ASSERT_EQ(hatches.size(), c.hatched ? 1u : 0u);
    if (!c.hatched) continue;
    EXPECT_EQ(hatches[0].subtype, c.material);
    EXPECT_NEAR(hatches[0].reals[1], c.angle, 1e-4f);
    EXPECT_NEAR(hatches[0].reals[2], c.material == 8 ? 0.0f : 0.1f, 1e-6f);
    EXPECT_EQ(hatches[0].weight, 0);
  }
  EXPECT_FLOAT_EQ(CMDSTA.hatch_angle, 30.0f) << "the user's sectioning settings stay";
  EXPECT_FLOAT_EQ(CMDSTA.hatch_distance, 0.25f);
  // Edges on: the outline shows.
  import(CGM_CLEAR_TEXT, clear_metafile("EDGEVIS ON; RECT (0,0) (4,3);"));
  const auto shown = made(TYPE_LINE);
  expect_lines(shown, {{0, 0, 0, 3}, {4, 3, 0, 3}, {4, 3, 4, 0}, {0, 0, 4, 0}});
  for (const auto& l : shown) EXPECT_FALSE(l.blanked);
}

TEST_F(CgmPrimitives, CirclesWithANegativeRadiusAreReportedAndMakeNothing) {
  import(CGM_CLEAR_TEXT, clear_metafile("CIRCLE (0,0) -1; CIRCLE (3,4) 2;"));
  EXPECT_TRUE(summary_has("Negative radius for circle"));
  const auto arcs = made(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_FLOAT_EQ(arcs[0].reals[2], 3.0f);
  EXPECT_FLOAT_EQ(arcs[0].reals[5], 2.0f);
  EXPECT_NEAR(arcs[0].reals[1], 2 * PI, 1e-6f);
}

TEST_F(CgmPrimitives, APolygonSetBlanksItsInvisibleEdgesAndFillsItsRings) {
  // Two squares, the second's left edge invisible; solid: one crosshatch
  // of both rings.
  import(CGM_CLEAR_TEXT, clear_metafile("INTSTYLE SOLID; POLYGONSET (0,0) VIS (4,0) VIS (4,4) VIS (0,4) CLOSEVIS"
                                        " (10,0) VIS (14,0) VIS (14,4) VIS (10,4) CLOSEINVIS;"));
  const auto lines = made(TYPE_LINE);
  expect_lines(lines, {{0, 0, 4, 0},
                       {4, 0, 4, 4},
                       {4, 4, 0, 4},
                       {0, 4, 0, 0},
                       {10, 0, 14, 0},
                       {14, 0, 14, 4},
                       {14, 4, 10, 4},
                       {10, 4, 10, 0}});
  for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k].blanked, k == 7) << k;
  const auto hatches = made(TYPE_CROSSHATCH);
  ASSERT_EQ(hatches.size(), 1u);
  EXPECT_EQ(hatches[0].subtype, 8);
  // The one crosshatch covers both squares: its records reach x = 14.
  float most_x = 0.0f;
  for (std::size_t k = 1; k < hatches[0].ints.size(); ++k) {
    const auto pts = reals_of(hatches[0].ints[k]);
    for (std::size_t j = 1; j + 1 < pts.size(); j += 2) most_x = std::max(most_x, pts[j]);
  }
  EXPECT_GT(most_x, 12.0f);
}

TEST_F(CgmPrimitives, AFillFarLargerThanThePictureTakesAThousandLinesAtMost) {
  // A hundredth of the picture would be 1 apart: a million lines across
  // this rectangle. The spacing is raised to a thousandth of its width.
  import(CGM_CLEAR_TEXT,
         "BEGMF 't'; BEGPIC 'p'; VDCEXT (0,0) (100,100); BEGPICBODY; INTSTYLE HATCH; HATCHINDEX 2;"
         " RECT (0,0) (1000000,10); RECT (5,20) (15,30); ENDPIC; ENDMF;");
  const auto hatches = made(TYPE_CROSSHATCH);
  ASSERT_EQ(hatches.size(), 2u);
  auto segments = [this](const Made& hatch) {
    std::size_t n = 0;
    for (std::size_t k = 1; k < hatch.ints.size(); ++k) n += (reals_of(hatch.ints[k]).size() - 1) / 4;
    return n;
  };
  EXPECT_GE(segments(hatches[0]), 990u);
  EXPECT_LE(segments(hatches[0]), 1001u);
  EXPECT_NEAR(hatches[0].reals[2], 1000.0f, 1e-3f);
  // The next fill sweeps its own box, 1 apart: ten lines or so.
  EXPECT_GE(segments(hatches[1]), 9u);
  EXPECT_LE(segments(hatches[1]), 11u);
}

TEST_F(CgmPrimitives, TooManyEdgesForAFillEndTheElement) {
  std::string points;
  for (int k = 0; k < 300; ++k) points += " (" + std::to_string(k) + "," + std::to_string(k % 2) + ")";
  import(CGM_CLEAR_TEXT, clear_metafile("INTSTYLE SOLID; POLYGON" + points + "; LINE (0,50) (1,50);"));
  EXPECT_TRUE(summary_has("Too many edges for a fill boundary: rest of element passed over"));
  EXPECT_TRUE(made(TYPE_CROSSHATCH).empty());
  // 250 edges made; the next element is read as usual.
  EXPECT_EQ(made(TYPE_LINE).size(), 251u);
}

TEST_F(CgmPrimitives, OurOwnMetafilesReadBackWithTheirWeightsInEveryEncoding) {
  // Eight lines, each with its width code 10 (k + 1): the writer's scaled
  // widths 1.0 to 8.0 read back as weights 0 to 7.
  std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
  std::memcpy(VIEWST.drawing_name, "RT", 2);
  CMDSTA.move_point[1] = 8.0f;
  CMDSTA.move_point[2] = 10.5f;
  set_test_clock_time(905);
  std::vector<CgmCall> calls;
  for (int k = 0; k < 8; ++k) {
    const float y = 1.0f + 0.5f * static_cast<float>(k);
    calls.push_back(cgm_code(10 * (k + 1)));
    calls.push_back(cgm_move(1.0f, y));
    calls.push_back(cgm_draw(3.0f, y));
  }
  for (const std::int32_t encoding : {CGM_CHARACTER, CGM_BINARY, CGM_CLEAR_TEXT}) {
    SCOPED_TRACE(encoding);
    const std::string file = write_cgm_metafile(work() / "ours.cgm", encoding, calls);
    EXPECT_EQ(import(encoding, file), CgmImportEnd::END_METAFILE);
    for (const std::string& line : summary()) {
      EXPECT_EQ(line.find("Invalid"), std::string::npos) << line;
      EXPECT_EQ(line.find("Unknown"), std::string::npos) << line;
    }
    const auto lines = made(TYPE_LINE);
    ASSERT_EQ(lines.size(), 8u);
    for (int k = 0; k < 8; ++k) {
      // Thousandths of an inch.
      const float y = 1000.0f + 500.0f * static_cast<float>(k);
      EXPECT_EQ(lines[k].reals, (std::vector<float>{0, 1, 1000, y, 0, 3000, y, 0})) << k;
      EXPECT_EQ(lines[k].weight, k);
    }
  }
  set_cgm_clock(nullptr);
}

}  // namespace
