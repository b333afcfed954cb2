// The GENIO file writer: the file of a line to the character, the origin of
// the records, the null point of 2-D strings, the two records of a point,
// the layout pairs, the kinds that are not written, arcs, 3-D strings and
// line/arc strings, each file also read by the tests' own decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/geom/spline_fitting.h"
#include "engine/store/entity_delete.h"
#include "exchange/other/moss/genio_writer.h"
#include "platform/units/units.h"
#include "tests/exchange/other/moss_file_fixture.h"
#include "tests/support/genio_decoder.h"

namespace {

using Lines = std::vector<std::string>;

// Lines of the text writer alone.
struct TextLines {
  Lines lines;
  GenioText text{[this](std::string_view l) { lines.emplace_back(l); }};
};

class GenioWriter : public MossFileTest {};

TEST_F(GenioWriter, ALineGivesTheGoldenFile) {
  line(1, 2, 4, 6);
  const Lines want = {
      "CREATE   ROAD                ",
      "GENIO   ROAD                ",
      "001FORMAT(3E14.8)",
      "003,ORDR,4=1,1,2,3",
      "080,0001,5=0.00000000E+00,0.00000000E+00,3,-.10000000E+01,-.10000000E+01",
      "0.10000000E+010.20000000E+010.00000000E+00",
      "0.40000000E+010.60000000E+010.00000000E+00",
      "-.10000000E+01-.10000000E+010.00000000E+00",
      "999",
      "FINISH",
  };
  EXPECT_EQ(write_drawing("ROAD"), want);
  const genio_decoder::DecodedFile d = genio_decoder::decode(want);
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(d.model, "ROAD");
}

TEST_F(GenioWriter, AnOriginBelowZeroKeepsTheDataPositive) {
  line(-3, 2, 4, 6);
  const Lines lines = write_drawing("x");
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[4], "080,0001,5=-.30000000E+01,0.00000000E+00,3,-.40000000E+01,-.10000000E+01");
  EXPECT_EQ(lines[5], "0.00000000E+000.20000000E+010.00000000E+00");
  EXPECT_EQ(lines[6], "0.70000000E+010.60000000E+010.00000000E+00");
  EXPECT_EQ(lines[7], "-.40000000E+01-.10000000E+010.00000000E+00") << "the null point is the origin less 1";
  const genio_decoder::DecodedFile d = genio_decoder::decode(lines);
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.strings.size(), 1u);
  EXPECT_EQ(d.strings[0].points, (std::vector<std::array<double, 3>>{{-3, 2, 0}, {4, 6, 0}}));
}

TEST(GenioText, The2DStringsNullPointCompletesTheLastLineOrMakesOneOfItsOwn) {
  const struct {
    std::vector<GenioPoint2> points;
    Lines data;
  } cases[] = {
      {{{-1, 1}, {2, 3}, {4, 2}},
       {"0.00000000E+000.10000000E+010.30000000E+010.30000000E+01",
        "0.50000000E+010.20000000E+01-.10000000E+01-.10000000E+01"}},
      {{{1, 1}, {2, 3}, {4, 2}, {5, 5}},
       {"0.10000000E+010.10000000E+010.20000000E+010.30000000E+01",
        "0.40000000E+010.20000000E+010.50000000E+010.50000000E+01",
        "-.10000000E+01-.10000000E+010.00000000E+000.00000000E+00"}},
  };
  for (const auto& c : cases) {
    TextLines t;
    t.text.plane_string(2.5f, genio_origin(c.points), c.points);
    ASSERT_EQ(t.lines.size(), 3 + c.data.size());
    EXPECT_EQ(t.lines[0], "001FORMAT(4E14.8)");
    EXPECT_EQ(t.lines[1], "003,ORDR,4=2,1,2");
    const std::string origin = c.points[0][0] < 0 ? "-.10000000E+01" : "0.00000000E+00";
    EXPECT_EQ(t.lines[2], "080,0001,4=0.25000000E+01," + origin + ",0.00000000E+00,2,-1.0,-1.0");
    EXPECT_EQ(Lines(t.lines.begin() + 3, t.lines.end()), c.data);
  }
}

TEST_F(GenioWriter, APointIsTwoRecordsOfItsDiagonals) {
  CMDSTA.last_plot_scale = 2.0f;  // an inch drawing: 1/64 inch each way
  point(2, 3, 0.5f);
  line(0, 0, 1, 1);
  const Lines lines = write_drawing("pt");
  const Lines want_point = {
      "001FORMAT(4E14.8)",
      "003,ORDR,4=2,1,2",
      "080,0001,4=0.50000000E+00,0.0,0.0,2,0.20000000E+01,0.30000000E+01",
      "0.19843750E+010.29843750E+010.20156250E+010.30156250E+01",
      "0.20000000E+010.30000000E+010.00000000E+000.00000000E+00",
      "080,0002,4=0.50000000E+00,0.0,0.0,2,0.20000000E+01,0.30000000E+01",
      "0.19843750E+010.30156250E+010.20156250E+010.29843750E+01",
      "0.20000000E+010.30000000E+010.00000000E+000.00000000E+00",
  };
  ASSERT_GE(lines.size(), 2 + want_point.size() + 3);
  EXPECT_EQ(Lines(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(want_point.size())), want_point);
  EXPECT_EQ(lines[2 + want_point.size() + 2].substr(0, 8), "080,0003") << "the next entity takes the next number";
  const genio_decoder::DecodedFile d = genio_decoder::decode(lines);
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.strings.size(), 3u);
  EXPECT_TRUE(d.strings[0].point_form && d.strings[1].point_form);
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(d.strings[static_cast<std::size_t>(k)].points.size(), 2u);
    for (const auto& p : d.strings[static_cast<std::size_t>(k)].points) {
      EXPECT_DOUBLE_EQ(std::fabs(p[0] - 2.0), 1.0 / 64);
      EXPECT_DOUBLE_EQ(std::fabs(p[1] - 3.0), 1.0 / 64);
    }
  }
}

TEST_F(GenioWriter, TheLayoutPairComesWhenTheLayoutChanges) {
  const struct {
    std::vector<int> types;  // 2 a line, 3 an arc
    std::vector<std::string> layouts;
  } cases[] = {
      {{2, 3}, {"3-D", "2-D"}},
      {{3, 3}, {"2-D"}},
      {{2, 3, 2}, {"3-D", "2-D", "3-D"}},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(run);
    // Only the entities of this case: the ones before are deleted.
    for (const MossEntity& e : stored()) eu15(e.id);
    for (const int type : c.types) {
      if (type == 2) line(0, 0, 1, 1);
      if (type == 3) make_curve({3, 1, 0, {}, {0.0f, 1.5f, 5.0f, 5.0f, 0.0f, 2.0f}});
    }
    const genio_decoder::DecodedFile d =
        genio_decoder::decode(write_drawing("m", "c" + std::to_string(run++) + ".gio"));
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.layouts, c.layouts);
  }
}

TEST_F(GenioWriter, NotesConicsAndSurfacesAreNotWrittenAndTakeNoNumber) {
  line(0, 0, 1, 1);
  make_curve({37, 0, 0, {0, 2, 0x4241}, {1, 1, 0.2f, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}});
  make_curve({4, 2, 0, {0, 0}, {0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0}});
  make_curve({24, 0, 0, {}, {0, 0, 0, 1}});
  line(2, 2, 3, 3);
  const genio_decoder::DecodedFile d = genio_decoder::decode(write_drawing("m"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.strings.size(), 2u);
  EXPECT_EQ(d.strings[0].number, 1);
  EXPECT_EQ(d.strings[1].number, 2);
}

TEST_F(GenioWriter, AnArcIsWrittenAsPointsOnItsCircle) {
  // Radius 2 about (5, 5), 0 to 1.5 radians: a chord tolerance of 0.001 at
  // scale 1 gives trunc(1.5 / sqrt(0.004)) + 2 = 25 points.
  VIEWST.screen_scale = 1.0f;
  make_curve({3, 1, 0, {}, {0.0f, 1.5f, 5.0f, 5.0f, 0.25f, 2.0f}});
  const genio_decoder::DecodedFile d = genio_decoder::decode(write_drawing("arc"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.strings.size(), 1u);
  const genio_decoder::DecodedString& s = d.strings[0];
  EXPECT_EQ(s.xo, 0.0);
  EXPECT_EQ(s.yo, 0.0) << "the circle's lowest corner (3, 3) lies above 0";
  EXPECT_DOUBLE_EQ(s.z, 0.25);
  ASSERT_EQ(s.points.size(), 25u);
  for (std::size_t k = 0; k < s.points.size(); ++k) {
    const double a = 1.5 * static_cast<double>(k) / 24.0;
    EXPECT_NEAR(s.points[k][0], 5 + 2 * std::cos(a), 2e-5) << k;
    EXPECT_NEAR(s.points[k][1], 5 + 2 * std::sin(a), 2e-5) << k;
  }
}

TEST(GenioArcPoints, TheCountFollowsTheChordToleranceAndIsBounded) {
  const struct {
    float sweep, tolerance, scale, radius;
    std::int32_t target;
    std::int32_t count;
  } cases[] = {
      {1.5f, 0.001f, 1.0f, 2.0f, 1, 25},  // 1.5 / 0.0632 = 23.7
      {1.5f, 0.001f, 1.0f, 2.0f, 2, 50},  // twice on a device
      {1.5f, 0.001f, 1.0f, 2.0f, 0, 25},  // nothing drawn yet: as on the screen
      {1.5f, 0.004f, 4.0f, 2.0f, 1, 25},  // the tolerance over the scale
      {0.01f, 0.001f, 1.0f, 2.0f, 1, 2},  // a short arc: its two ends
      {1.5f, 0.0f, 1.0f, 2.0f, 1, 25},  // no tolerance: the default 0.001
      {6.0f, 1e-30f, 1.0f, 1.0f, 1, 100000},  // held
      {-1.0f, 0.001f, 1.0f, 2.0f, 1, 2},  // a sweep below 0: the least
  };
  for (const auto& c : cases)
    EXPECT_EQ(genio_arc_point_count(c.sweep, c.tolerance, c.scale, c.radius, c.target, 1.0f), c.count)
        << c.sweep << " " << c.tolerance << " " << c.target;
}

TEST_F(GenioWriter, A3DStringWritesEveryMembersPointsAndALineArcStringItsRunsAndArcs) {
  make_3d_string({{{-2, 1, 3}, {1, 2, 4}}, {{1, 2, 4}, {5, 6, 7}}});
  // One line run of two lines, then a run of one arc from 270 to 360
  // degrees about (4, 3) of radius 1, which starts where the lines end.
  make_curve({11, 0, 0, {2, 2, -1}, {0.5f, 0, 0, 2, 0, 4, 2, 270, 360, 4, 3, 1}});
  const genio_decoder::DecodedFile d = genio_decoder::decode(write_drawing("s"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.strings.size(), 2u);
  const genio_decoder::DecodedString& space = d.strings[0];
  EXPECT_EQ(space.values_per_point, 3);
  EXPECT_EQ(space.xo, -2.0);
  EXPECT_EQ(space.points, (std::vector<std::array<double, 3>>{{-2, 1, 3}, {1, 2, 4}, {1, 2, 4}, {5, 6, 7}}));
  const genio_decoder::DecodedString& plane = d.strings[1];
  EXPECT_EQ(plane.values_per_point, 2);
  EXPECT_DOUBLE_EQ(plane.z, 0.5);
  // The lines' three points, then the arc in trunc(90 x 0.2 + 1) = 19 steps
  // from its start.
  ASSERT_EQ(plane.points.size(), 3u + 19u);
  EXPECT_EQ(plane.points[2][0], 4.0);
  EXPECT_EQ(plane.points[2][1], 2.0);
  EXPECT_NEAR(plane.points[3][0], 4 + std::cos((270 + 90.0 / 19) * M_PI / 180), 1e-5);
  EXPECT_NEAR(plane.points.back()[0], 5.0, 1e-5);
  EXPECT_NEAR(plane.points.back()[1], 3.0, 1e-5);
}

TEST_F(GenioWriter, AnArcRunThatEndsWhereTheLinesStopIsTurnedAround) {
  // The arc from 0 to 90 degrees about (4, 1) of radius 1 runs from (5, 1)
  // to (4, 2); the lines end at (4, 2): the arc is written from there.
  make_curve({11, 0, 0, {2, 1, -1}, {0, 0, 0, 4, 2, 0, 90, 4, 1, 1}});
  const genio_decoder::DecodedFile d = genio_decoder::decode(write_drawing("t"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.strings.size(), 1u);
  const auto& p = d.strings[0].points;
  ASSERT_EQ(p.size(), 2u + 19u);
  EXPECT_NEAR(p[2][0], 4 + std::cos((90 - 90.0 / 19) * M_PI / 180), 1e-5) << "one step from the end at 90 degrees";
  EXPECT_NEAR(p.back()[0], 5.0, 1e-5);
  EXPECT_NEAR(p.back()[1], 1.0, 1e-5);
}

TEST_F(GenioWriter, SplinesAreWrittenAsPointsAtEqualStepsOfTheirSpans) {
  // The planar spline fitted through three points in a row at depth 0.5:
  // two spans of two points, the data from the start and each span less its
  // first point.
  auto in = std::make_unique<PlanarSplineInput>();
  in->n = 3;
  const float xs[3] = {0, 1, 2};
  std::copy(xs, xs + 3, in->xs);
  in->depth = 0.5f;
  auto fit = std::make_unique<PlanarSplineData>();
  ASSERT_EQ(fit_planar_spline(*in, *fit), FIT_OK);
  ASSERT_EQ(fit->ints[1], 2);
  ASSERT_EQ(fit->ints[2], 2);
  make_curve({5, 1, 0, std::vector<std::int32_t>(fit->ints, fit->ints + fit->int_count),
              std::vector<float>(fit->reals, fit->reals + fit->real_count)});
  // A 3-D spline of two knots whose tangents lie along the chord from
  // (0, 0, 0) to (1, 1, 1): one span of four steps.
  make_curve({9, 2, 0, {2, 4}, {0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}});
  const genio_decoder::DecodedFile d = genio_decoder::decode(write_drawing("sp"));
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.strings.size(), 2u);
  const genio_decoder::DecodedString& plane = d.strings[0];
  EXPECT_DOUBLE_EQ(plane.z, 0.5);
  ASSERT_EQ(plane.points.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(plane.points[k][0], static_cast<double>(k), 1e-5) << k;
    EXPECT_NEAR(plane.points[k][1], 0.0, 1e-5) << k;
  }
  const genio_decoder::DecodedString& space = d.strings[1];
  ASSERT_EQ(space.points.size(), 5u) << "the start, then four steps";
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(space.points[k][0], space.points[k][1], 1e-5) << k;
    EXPECT_NEAR(space.points[k][0], space.points[k][2], 1e-5) << k;
  }
  EXPECT_NEAR(space.points[0][0], 0.0, 1e-6);
  EXPECT_NEAR(space.points[4][0], 1.0, 1e-5);
}

TEST(GenioText, RecordNumbersPast9999TakeTheRoomTheyNeed) {
  TextLines t;
  for (int k = 0; k < 10000; ++k) t.text.line({0, 0}, {0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(t.lines[2].substr(0, 9), "080,0001,");
  EXPECT_EQ(t.lines[2 + 4 * 9998].substr(0, 9), "080,9999,");
  EXPECT_EQ(t.lines[2 + 4 * 9999].substr(0, 10), "080,10000,") << "not run over the comma";
  EXPECT_EQ(t.text.records(), 10000);
}

TEST_F(GenioWriter, RealsGoSixToALineInFieldsOfTheirKind) {
  units::OpenSpec spec;
  spec.file = (work() / "reals.txt").string();
  ASSERT_EQ(units::open_unit(MOSS_UNIT, spec), 0);
  const float v[7] = {1, -2.5f, 3, 4, 5, 6, 1234.5f};
  write_genio_reals(2, 7, v);
  write_genio_reals(9, 1, v);
  write_genio_reals(3, -1, v);
  ASSERT_EQ(units::close_unit(MOSS_UNIT), 0);
  EXPECT_EQ(testsupport::read_lines(work() / "reals.txt"),
            (Lines{"    1.000   -2.500    3.000    4.000    5.000    6.000", " 1234.500", "   1.000"}));
}

}  // namespace
