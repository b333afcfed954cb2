// The import of rational B-spline curves (126) as sampled 3-D strings, of
// rational B-spline surfaces (128) as ruled surfaces or wireframes, and of
// surfaces of revolution (120) as native ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/import/iges_import_context.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Runs small IGES texts through the importer and checks the entities it leaves in the model, down
// to their integer and real records, along with the summary lines it reports. A test builds
// parameter strings by hand or with helpers such as net and parametric, wraps them with
// iges_file_of, calls import, and then reads back with entities_of, ints_of and reals_of. Entities
// pile up over the imports of one test, while the summary lines are those of the latest import, so
// looped tests compare entity counts with an earlier or running count. Settings in the shared
// SYSMOD, ICNTL and iges_duplicates have to be made before import is called.
class IgesBspline : public IgesFixture {
 protected:
  // The points of a 3-D string, through its records.
  std::vector<std::array<float, 3>> string_points(std::int32_t string) {
    std::vector<std::array<float, 3>> out;
    const auto ints = ints_of(string);
    // Starts at 1 because the string's first integer is not a record; the ids of its point records
    // follow it in order, as in {2, records[0], records[1]}. Joining the records in that order
    // keeps the points in curve order across a record boundary.
    for (std::size_t k = 1; k < ints.size(); ++k) {
      const auto reals = reals_of(ints[k]);
      // The bound p + 2 < size keeps the last triple whole: six reals give p = 0 and 3, and a
      // stray seventh would be ignored rather than read past the end.
      for (std::size_t p = 0; p + 2 < reals.size(); p += 3) out.push_back({reals[p], reals[p + 1], reals[p + 2]});
    }
    return out;
  }
};

std::int32_t subtype_of(std::int32_t id) {
  // eu02 fills the shared ENTHDR with this entity's header, so the field must be read before
  // another eu02 call replaces it.
  eu02(id);
  return ENTHDR.subtype;
}

// The Bezier cubic of four points at t, by its Bernstein form.
std::array<float, 3> bezier(const std::array<std::array<float, 3>, 4>& p, double t) {
  // The four factors sum to 1, so no division is needed, unlike in rational_bezier. At t = 0.5
  // they are 1/8, 3/8, 3/8 and 1/8, which for the control points of CUBIC gives (2, 1.5, 0.375).
  const double b[4] = {(1 - t) * (1 - t) * (1 - t), 3 * (1 - t) * (1 - t) * t, 3 * (1 - t) * t * t, t * t * t};
  std::array<float, 3> q{};
  for (int c = 0; c < 3; ++c)
    q[static_cast<std::size_t>(c)] =
        static_cast<float>(b[0] * p[0][c] + b[1] * p[1][c] + b[2] * p[2][c] + b[3] * p[3][c]);
  return q;
}

// ---- Curves ----

const std::string CUBIC =
    "126,3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,"
    "0.,0.,0.,1.,2.,0.,3.,2.,1.,4.,0.,0.,0.,1.;";

TEST_F(IgesBspline, ACubicWithFourControlPointsGivesAStringFromTheFirstToTheLast) {
  const IgesTranslation t = import(iges_file_of({{126, CUBIC}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(summary_lines().empty());
  const auto strings = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  EXPECT_EQ(subtype_of(strings[0]), 7);
  // The second real is the number of points over the whole string. It matches the middle integer
  // of the point record when there is one record, and the sum of those integers when there are
  // more.
  EXPECT_TRUE(near_all(reals_of(strings[0]), {1, 12}));
  const auto records = entities_of(TYPE_POINT_RECORD);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(subtype_of(records[0]), 1);
  EXPECT_EQ(ints_of(records[0]), (std::vector<std::int32_t>{2, 12, 0}));
  // One span sampled at t = k / 11: the Bezier curve of the control points.
  const std::array<std::array<float, 3>, 4> control = {{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}}};
  const auto points = string_points(strings[0]);
  ASSERT_EQ(points.size(), 12u);
  // The divisor is 11, not 12, because both ends are sampled: k = 0 gives the first control point
  // (0, 0, 0) and k = 11 the last one, (4, 0, 0). The index printed on failure tells which sample
  // is off.
  for (std::size_t k = 0; k < points.size(); ++k) {
    const auto want = bezier(control, static_cast<double>(k) / 11.0);
    EXPECT_TRUE(near_all({points[k].begin(), points[k].end()}, {want.begin(), want.end()}, 1e-5f)) << k;
  }
}

// Knot values k, k = 0 .. n, for a linear curve through (w, 0, 0).
std::string linear_curve(std::int32_t k) {
  // Count k and degree 1 call for k + 3 knots: a 0, then 0 to k, then k once more. The doubled end
  // knots make the curve start and end on its end points, and with points at x = 0, 1, .. k the x
  // of a sample equals its parameter. k also closes the parameter range, so the curve is sampled
  // over its whole length.
  std::string s = "126," + std::to_string(k) + ",1,0,0,1,0,0.";
  for (std::int32_t j = 0; j <= k; ++j) s += "," + std::to_string(j) + ".";
  s += "," + std::to_string(k) + ".";
  for (std::int32_t j = 0; j <= k; ++j) s += ",1.";
  for (std::int32_t j = 0; j <= k; ++j) s += "," + std::to_string(j) + ".,0.,0.";
  return s + ",0.," + std::to_string(k) + ".;";
}

// 341 points of three coordinates come to 1023 reals in a record, and the remainder goes into a
// second one: 400 = 341 + 59. The order of the ids in the string is checked too, since the points
// are read back through it.
TEST_F(IgesBspline, MoreThan341SamplesGiveSeveralPointRecords) {
  ASSERT_EQ(import(iges_file_of({{126, linear_curve(100)}}).text()).status, 0);
  EXPECT_TRUE(summary_lines().empty());
  const auto strings = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  const auto records = entities_of(TYPE_POINT_RECORD);
  ASSERT_EQ(records.size(), 2u);
  // 400 samples from 0 to 100 along x.
  EXPECT_EQ(ints_of(records[0]), (std::vector<std::int32_t>{2, 341, 0}));
  EXPECT_EQ(ints_of(records[1]), (std::vector<std::int32_t>{2, 59, 0}));
  EXPECT_EQ(ints_of(strings[0]), (std::vector<std::int32_t>{2, records[0], records[1]}));
  EXPECT_TRUE(near_all(reals_of(strings[0]), {1, 400}));
  const auto points = string_points(strings[0]);
  ASSERT_EQ(points.size(), 400u);
  // 400 samples span 399 intervals, so the second sample lies at x = 100 / 399, about 0.2506.
  // Dividing by 400 instead would give 0.25 and fall outside the tolerance.
  EXPECT_NEAR(points[1][0], 100.0f / 399.0f, 1e-4f);
  EXPECT_NEAR(points.back()[0], 100.0f, 1e-4f);
}

TEST_F(IgesBspline, APeriodicCurveIsSampledWithoutItsRepeatedPoints) {
  // Seven control points, the last three the first three again: closed over four spans.
  const std::string periodic =
      "126,6,3,0,0,1,1,0.,1.,2.,3.,4.,5.,6.,7.,8.,9.,10.,1.,1.,1.,1.,1.,1.,1.,"
      "0.,0.,0.,2.,0.,0.,2.,2.,0.,0.,2.,0.,0.,0.,0.,2.,0.,0.,2.,2.,0.,3.,7.;";
  ASSERT_EQ(import(iges_file_of({{126, periodic}}).text()).status, 0);
  EXPECT_TRUE(summary_lines().empty());
  const auto strings = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  const auto points = string_points(strings[0]);
  // The sample counts expected in these tests fit four per unit of count: 3 gives 12, 2 gives 8
  // and 100 gives 400. For this periodic curve the degree is taken off first, (6 - 3) * 4 = 12.
  ASSERT_EQ(points.size(), 12u);
  // Closure alone would hold wherever on the loop the sampling began; the check of the first point
  // below also fixes where it starts.
  EXPECT_TRUE(near_all({points[0].begin(), points[0].end()}, {points[11].begin(), points[11].end()}, 1e-5f));
  // At t = 0 the uniform cubic weighs P1, P2 and P3 by 1/6, 4/6 and 1/6:
  // ((2, 0) + 4 (2, 2) + (0, 2)) / 6.
  EXPECT_TRUE(near_all({points[0].begin(), points[0].end()}, {10.0f / 6.0f, 10.0f / 6.0f, 0}, 1e-5f));
}

// A rational Bezier curve at t (0 to 1): its Bernstein form with each
// control point weighted.
std::array<double, 3> rational_bezier(const std::vector<std::array<double, 3>>& p, const std::vector<double>& w,
                                      double t) {
  // The degree is one less than the number of points, so p must not be empty: the unsigned
  // subtraction would wrap. w needs an entry for each point.
  const std::size_t n = p.size() - 1;
  std::array<double, 3> q{};
  double sum = 0, choose = 1;
  for (std::size_t i = 0; i <= n; ++i) {
    // Builds the binomial coefficient from the one before it, without factorials: for n = 3 the
    // values run 1, 3, 3, 1. The factor is applied from i = 1 on, as C(n, 0) is the starting 1.
    if (i > 0) choose = choose * static_cast<double>(n - i + 1) / static_cast<double>(i);
    // At t = 0 and t = 1 this relies on std::pow(0, 0) being 1, which leaves just the first or the
    // last point with a non-zero factor.
    const double b = choose * std::pow(t, static_cast<double>(i)) * std::pow(1 - t, static_cast<double>(n - i)) * w[i];
    for (int c = 0; c < 3; ++c) q[static_cast<std::size_t>(c)] += b * p[i][static_cast<std::size_t>(c)];
    sum += b;
  }
  // Dividing by the summed weights brings the point back from homogeneous form, so the weights
  // must not sum to 0 at t. For the quarter circle at t = 0.5 the factors are 0.25, 0.3536 and
  // 0.25, and x = 0.6036 / 0.8536 = 0.7071, which is on the unit circle.
  for (double& v : q) v /= sum;
  return q;
}

// Curves whose knots or weights are not the uniform ones are sampled on the
// curve the knots and weights define, over the file's parameter range;
// knots that fall or a weight of 0 define none, and the curve is sampled as
// a uniform one with a summary line.
TEST_F(IgesBspline, ARationalCurveIsSampledOnTheCurveItsKnotsAndWeightsDefine) {
  const double h = std::sqrt(0.5);
  // The text in `what` is more than a label: the word "part" in it makes the loop below expect
  // half of the parameter range, so a new description must avoid that word unless it means the
  // same.
  struct Case {
    const char* what;
    std::string parameters;
    std::vector<std::array<double, 3>> control;
    std::vector<double> weights;  // of the Bezier curve the samples lie on; none: the uniform one
    std::size_t samples;
  };
  const Case cases[] = {
      {"a cubic weighted 1, 1, 2, 1 over knots 0 to 3",
       "126,3,3,0,0,0,0,0.,0.,0.,0.,3.,3.,3.,3.,1.,1.,2.,1.,0.,0.,0.,1.,2.,0.,3.,2.,1.,4.,0.,0.,0.,3.;",
       {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}},
       {1, 1, 2, 1},
       12},
      {"a quarter circle as a rational quadratic",
       "126,2,2,1,0,0,0,0.,0.,0.,1.,1.,1.,1.,0.70710678,1.,1.,0.,0.,1.,1.,0.,0.,1.,0.,0.,1.;",
       {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       {1, h, 1},
       8},
      {"the same cubic over part of its range: t from 0 to 1.5 of 3",
       "126,3,3,0,0,0,0,0.,0.,0.,0.,3.,3.,3.,3.,1.,1.,2.,1.,0.,0.,0.,1.,2.,0.,3.,2.,1.,4.,0.,0.,0.,1.5;",
       {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}},
       {1, 1, 2, 1},
       12},
      {"falling knots",
       "126,3,3,0,0,0,0,0.,0.,0.,0.,1.,0.5,1.,1.,1.,1.,2.,1.,0.,0.,0.,1.,2.,0.,3.,2.,1.,4.,0.,0.,0.,1.;",
       {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}},
       {},
       12},
      {"a weight of 0",
       "126,3,3,0,0,0,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,0.,2.,1.,0.,0.,0.,1.,2.,0.,3.,2.,1.,4.,0.,0.,0.,1.;",
       {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}},
       {},
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Strings from the earlier cases are still in the model, so the new one is recognised by the
    // count rising by one and by being the last in the list.
    const std::size_t before = entities_of(TYPE_3D_STRING).size();
    ASSERT_EQ(import(iges_file_of({{126, c.parameters}}).text()).status, 0);
    // An empty weight list stands for the fallback case, where the import still succeeds and makes
    // a string but reports one line. The samples are then compared with the curve of unit weights.
    const bool rational = !c.weights.empty();
    if (rational) {
      EXPECT_TRUE(summary_lines().empty());
    } else {
      ASSERT_EQ(summary_lines().size(), 1u);
      EXPECT_EQ(summary_lines()[0], "DE       1 TYPE 126: SAMPLED WITHOUT ITS KNOTS AND WEIGHTS");
    }
    const auto strings = entities_of(TYPE_3D_STRING);
    ASSERT_EQ(strings.size(), before + 1);
    const auto points = string_points(strings.back());
    ASSERT_EQ(points.size(), c.samples);
    // The part of the range sampled, as a share of the Bezier parameter.
    const double end = std::string(c.what).find("part") != std::string::npos ? 0.5 : 1.0;
    for (std::size_t k = 0; k < points.size(); ++k) {
      // Maps the sample index to the share of the Bezier parameter. For the partial range 0 to 1.5
      // over knots 0 to 3, end is 1.5 / 3 = 0.5, so the last of the 12 samples is at 0.5 * 11 / 11
      // = 0.5, not at the final control point.
      const double t = end * static_cast<double>(k) / static_cast<double>(c.samples - 1);
      const std::vector<double> unit(c.control.size(), 1.0);
      const auto want = rational_bezier(c.control, rational ? c.weights : unit, t);
      for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(points[k][static_cast<std::size_t>(a)], want[static_cast<std::size_t>(a)], 1e-5) << k << " " << a;
    }
  }
}

TEST_F(IgesBspline, AnyOtherFormGivesALineThroughTheFirstTwoControlPoints) {
  const IgesTranslation t =
      import(iges_file_of({{126, "126,1,1,1,0,1,0,0.,0.,1.,1.,1.,1.,1.,2.,3.,4.,5.,6.,0.,1.;", 1}}).text());
  ASSERT_EQ(t.status, 0);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  // The coordinates of a line start at its third real: start point (1, 2, 3), then end point (4,
  // 5, 6), here the two control points unchanged.
  EXPECT_TRUE(near_all(reals_of(lines[0]), {0, 1, 1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(entities_of(TYPE_3D_STRING).empty());
}

TEST_F(IgesBspline, UnusableCurveCountsGiveASummaryLineAndNoEntity) {
  // `line` is what follows the entity's prefix, and its spacing is part of the check. The count is
  // right-aligned in eight columns, so 99999999 fills them and touches the word COUNT, while 0 has
  // seven blanks before it.
  struct Case {
    std::string parameters;
    std::string line;
  };
  // The cases fail on a count or degree of 0, a count below the degree, a periodic curve whose
  // count equals its degree and so has no span left, a negative count and a huge one. The last has
  // usable counts but too little data: count and degree 3 need 8 knots, 4 weights and 12
  // coordinates, and 7 numbers are given.
  const std::vector<Case> cases = {
      {"126,0,1,0,0,1,0,0.,0.,1.,1.,0.,0.,0.,0.,1.;", "DEGREE     1 OR COUNT       0 NOT USABLE, ENTITY SKIPPED"},
      {"126,3,0,0,0,1,0,0.;", "DEGREE     0 OR COUNT       3 NOT USABLE, ENTITY SKIPPED"},
      {"126,2,3,0,0,1,0,0.;", "DEGREE     3 OR COUNT       2 NOT USABLE, ENTITY SKIPPED"},
      {"126,3,3,0,0,1,1,0.;", "DEGREE     3 OR COUNT       3 NOT USABLE, ENTITY SKIPPED"},
      {"126,-5,3,0,0,1,0,0.;", "DEGREE     3 OR COUNT      -5 NOT USABLE, ENTITY SKIPPED"},
      {"126,99999999,1,0,0,1,0,0.;", "DEGREE     1 OR COUNT99999999 NOT USABLE, ENTITY SKIPPED"},
      {"126,3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.;", "COUNT       3 BEYOND THE PARAMETER DATA, ENTITY SKIPPED"},
  };
  std::size_t lines_before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    const IgesTranslation t = import(iges_file_of({{110, "110,0.,0.,0.,1.,0.,0.;"}, {126, c.parameters}}).text());
    ASSERT_EQ(t.status, 0);
    ASSERT_EQ(summary_lines().size(), 1u);
    // Each entity takes two directory lines, so the curve, second in the file, is number 3. The
    // line entity ahead of it shows that a refused curve does not undo what was already imported.
    EXPECT_EQ(summary_lines()[0], "DE       3 TYPE 126: " + c.line);
    EXPECT_TRUE(entities_of(TYPE_3D_STRING).empty());
    EXPECT_TRUE(entities_of(TYPE_POINT_RECORD).empty());
    EXPECT_EQ(entities_of(TYPE_LINE).size(), ++lines_before);  // the line before it is kept
  }
}

TEST_F(IgesBspline, ACurveOfASurfacesParametersIsLeftToItsOwner) {
  // The same CUBIC gives a string in the first curve test; what differs is the status number. In
  // IGES its third pair of digits is the entity use, and 05 marks a curve in a surface's parameter
  // space. Such a curve is passed over without a summary line.
  const IgesTranslation t = import(iges_file_of({{126, CUBIC, 0, 0, 0, 0, 0, 0, 0, "00010500"}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(summary_lines().empty());
  EXPECT_TRUE(entities_of(TYPE_3D_STRING).empty());
}

// ---- Surfaces ----

// A net of cu x cv points (i, j, z(i, j)) of degree `degree` each way,
// clamped uniform knots and unit weights.
std::string net(std::int32_t cu, std::int32_t cv, std::int32_t degree, float (*z)(std::int32_t, std::int32_t)) {
  // c points of the given degree need c + degree + 1 knots. Clamping j - degree to 0 .. spans
  // repeats the end values: 4 points of degree 3 give 0,0,0,0,1,1,1,1, and 3 points of degree 1
  // give 0,0,1,2,2. c must not be less than the degree, as std::clamp needs its lower bound to be
  // no greater than its upper one.
  const auto knots = [degree](std::int32_t c) {
    std::string s;
    const std::int32_t spans = c - degree;
    for (std::int32_t j = 0; j < c + degree + 1; ++j) {
      const std::int32_t v = std::clamp(j - degree, 0, spans);
      s += "," + std::to_string(v) + ".";
    }
    return s;
  };
  std::string s = "128," + std::to_string(cu - 1) + "," + std::to_string(cv - 1) + "," + std::to_string(degree) + "," +
                  std::to_string(degree) + ",0,0,1,0,0" + knots(cu) + knots(cv);
  for (std::int32_t k = 0; k < cu * cv; ++k) s += ",1.";
  // i, the first direction, runs fastest, which is the order IGES 128 stores its control points
  // in. Swapping the loops would exchange u and v without changing the number of values, so the
  // file would still parse.
  for (std::int32_t j = 0; j < cv; ++j)
    for (std::int32_t i = 0; i < cu; ++i)
      s += "," + std::to_string(i) + ".," + std::to_string(j) + ".," + std::to_string(z(i, j));
  return s + ",0.,1.,0.,1.;";
}

// Used for nets that are refused for their counts or degrees, where the heights play no part.
float flat(std::int32_t, std::int32_t) { return 0.0f; }
// The height i * j is 0 along both edges through the origin and rises along the opposite ones, so
// exchanged directions or corners show up in the coordinates.
float twisted(std::int32_t i, std::int32_t j) { return static_cast<float>(i * j); }

TEST_F(IgesBspline, ABilinearNetGivesARuledSurfaceBetweenTwoFivePointStrings) {
  const IgesTranslation t = import(iges_file_of({{128, net(2, 2, 1, twisted)}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_TRUE(summary_lines().empty());
  const auto surfaces = entities_of(TYPE_RULED_SURFACE);
  ASSERT_EQ(surfaces.size(), 1u);
  const auto ints = ints_of(surfaces[0]);
  // The sizes are asserted before the reads below, which index two string ids and take a range of
  // eight reals; a shorter record would otherwise be read past its end.
  ASSERT_GE(ints.size(), 2u);
  const auto reals = reals_of(surfaces[0]);
  ASSERT_GE(reals.size(), 8u);
  EXPECT_TRUE(near_all({reals.begin(), reals.begin() + 8}, {0, 0, 1, 1, 1, 5, 1, 5}));
  // Along v at u = 0, then at u = 1 (where the twist lifts the far corner).
  const std::vector<std::vector<float>> want = {{0, 0, 0, 0, 0.25f, 0, 0, 0.5f, 0, 0, 0.75f, 0, 0, 1, 0},
                                                {1, 0, 0, 1, 0.25f, 0.25f, 1, 0.5f, 0.5f, 1, 0.75f, 0.75f, 1, 1, 1}};
  for (int s = 0; s < 2; ++s) {
    const std::int32_t string = ints[static_cast<std::size_t>(s)];
    EXPECT_EQ(subtype_of(string), 5);
    EXPECT_TRUE(near_all(reals_of(string), {1, 5}));
    const auto record = ints_of(string);
    ASSERT_EQ(record.size(), 2u);
    // The middle integer is again the point count. The last one is 2 for the edges of a ruled
    // surface, where a string from a 126 curve has 0 and one from a 112 spline has 1.
    EXPECT_EQ(ints_of(record[1]), (std::vector<std::int32_t>{2, 5, 2}));
    EXPECT_TRUE(near_all(reals_of(record[1]), want[static_cast<std::size_t>(s)]));
  }
}

TEST_F(IgesBspline, ABicubicNetGivesAWireframeOf144Lines) {
  const IgesTranslation t = import(iges_file_of({{128, net(4, 4, 3, twisted)}}).text());
  ASSERT_EQ(t.status, 0);
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 144u);
  // The grid's corners are the net's: the first line starts at (0,0,0),
  // the last ends at (3,3,9).
  const auto first = reals_of(lines.front()), last = reals_of(lines.back());
  // Reals 2 to 4 of a line are its start and 5 to 7 its end. The check also depends on entities_of
  // listing the lines in the order they were made.
  EXPECT_TRUE(near_all({first.begin() + 2, first.begin() + 5}, {0, 0, 0}));
  EXPECT_TRUE(near_all({last.begin() + 5, last.end()}, {3, 3, 9}, 1e-4f));
  EXPECT_TRUE(entities_of(TYPE_RULED_SURFACE).empty());
}

TEST_F(IgesBspline, UnusableNetsGiveASummaryLineAndNothing) {
  struct Case {
    std::string parameters;
    std::string line;
  };
  // 21 points in one direction and a degree of 0 are refused from the counts alone. The third net
  // has its knots cut short, with the count of 4 being its 2 x 2 points. In the last the data goes
  // far enough but the four weights are 0, so there is no weight sum to divide a point by.
  const std::vector<Case> cases = {
      {net(21, 4, 1, flat), "NET    21 X     4 OF DEGREES   1   1 NOT USABLE, ENTITY SKIPPED"},
      {net(3, 3, 0, flat), "NET     3 X     3 OF DEGREES   0   0 NOT USABLE, ENTITY SKIPPED"},
      {"128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.;", "COUNT       4 BEYOND THE PARAMETER DATA, ENTITY SKIPPED"},
      {"128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,0.,0.,0.,0.,0.,0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.;",
       "WEIGHTS GIVE NO POINT, ENTITY SKIPPED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const IgesTranslation t = import(iges_file_of({{128, c.parameters}}).text());
    ASSERT_EQ(t.status, 0);
    ASSERT_EQ(summary_lines().size(), 1u);
    EXPECT_EQ(summary_lines()[0], "DE       1 TYPE 128: " + c.line);
    EXPECT_TRUE(entities_of(TYPE_LINE).empty());
    EXPECT_TRUE(entities_of(TYPE_POINT_RECORD).empty());
  }
}

// ---- Parametric splines ----

// A 112 through the points (x, y, z) given, each segment's B coefficients
// the direction to the next (the last repeats), C and D zero.
std::string parametric(std::int32_t ctype, std::int32_t ndim, const std::vector<std::array<float, 3>>& p) {
  // n points make n - 1 segments, yet n breakpoints and n coefficient blocks are written: in IGES
  // 112 the extra block holds the values at the end of the last segment.
  const auto n = static_cast<std::int32_t>(p.size());
  std::string s = "112," + std::to_string(ctype) + ",1," + std::to_string(ndim) + "," + std::to_string(n - 1);
  for (std::int32_t k = 0; k < n; ++k) s += "," + std::to_string(k) + ".";
  for (std::int32_t k = 0; k < n; ++k) {
    const auto& a = p[static_cast<std::size_t>(k)];
    const auto& b = p[static_cast<std::size_t>(std::min(k + 1, n - 1))];
    // c is the neighbour before the last point and counts in the closing block alone. For (0, 0),
    // (1, 0.5), (2, 1) the second block has b - a = (1, 0.5) and the third a - c = (1, 0.5) again.
    // With a single point both indices clamp to 0 and the direction is zero.
    const auto& c = p[static_cast<std::size_t>(std::max(std::min(k + 1, n - 1) - 1, 0))];
    for (int x = 0; x < 3; ++x) {
      const float d = k + 1 < n ? b[static_cast<std::size_t>(x)] - a[static_cast<std::size_t>(x)]
                                : a[static_cast<std::size_t>(x)] - c[static_cast<std::size_t>(x)];
      s += "," + std::to_string(a[static_cast<std::size_t>(x)]) + "," + std::to_string(d) + ",0.,0.";
    }
  }
  return s + ";";
}

std::vector<std::array<float, 3>> along_x(std::int32_t n) {
  std::vector<std::array<float, 3>> p;
  // All the points lie on one straight line of slope 0.5, so each chord has the angle atan(0.5)
  // and the turn between spans is zero, which makes the expected spline easy to state for any n.
  for (std::int32_t k = 0; k < n; ++k) p.push_back({static_cast<float>(k), 0.5f * k, 0});
  return p;
}

TEST_F(IgesBspline, APlanarSplineOf164SegmentsIsConvertedSpanBySpan) {
  // 165 points is the largest planar spline accepted here; the next test shows 166 refused.
  ASSERT_EQ(import(iges_file_of({{112, parametric(3, 2, along_x(165))}}).text()).status, 0);
  EXPECT_TRUE(summary_lines().empty());
  const auto splines = entities_of(TYPE_PLANAR_SPLINE);
  ASSERT_EQ(splines.size(), 1u);
  const auto ints = ints_of(splines[0]);
  ASSERT_FALSE(ints.empty());
  EXPECT_EQ(ints[0], 165);
  const auto reals = reals_of(splines[0]);
  // Ten reals and six more per span, 994 for 164 spans. The x and y where span j starts are at 10
  // + 6 * j. The end point (164, 82) comes from along_x at k = 164.
  ASSERT_EQ(reals.size(), 10u + 6u * 164u);
  // Start and end, depth; the first span from (0, 0) along its chord with no turn.
  EXPECT_TRUE(near_all({reals.begin() + 3, reals.begin() + 8}, {0, 0, 164, 82, 0}, 1e-4f));
  const float chord_angle = std::atan2(0.5f, 1.0f);
  EXPECT_TRUE(near_all({reals.begin() + 9, reals.begin() + 15}, {0, 0, 0, chord_angle, 0, 0}, 1e-5f));
}

TEST_F(IgesBspline, PlanarSplinesOutsideTheirCountsAreNotLoaded) {
  // One point over the upper limit, and a single segment, which is too few for a planar spline.
  // Both are reported with the same two lines, and the import still ends with status 0. The label
  // is right-aligned in eight columns, hence the two blanks before CURVE1.
  for (const std::int32_t points : {166, 2}) {
    SCOPED_TRACE(points);
    const std::size_t before = entities_of(TYPE_PLANAR_SPLINE).size();
    ASSERT_EQ(
        import(
            iges_file_of({{112, parametric(3, 2, along_x(points)), 0, 0, 0, 0, 0, 0, 0, "00000000", "CURVE1"}}).text())
            .status,
        0);
    EXPECT_EQ(summary_lines(),
              (std::vector<std::string>{"IGES ENTITY TYPE 112 FORM NUMBER   0 \"  CURVE1\" NOT      LOADED",
                                        "  BECAUSE OF A PROCESSING ERROR"}));
    EXPECT_EQ(entities_of(TYPE_PLANAR_SPLINE).size(), before);
  }
}

TEST_F(IgesBspline, ASplineFittedThroughItsPointsPassesThemAll) {
  // Set before the import, which together with spline type 6 selects the fit through the points
  // instead of the span-by-span conversion. The circle points make the straight chord directions
  // written by parametric differ from the true tangents.
  SYSMOD.iges_vendor = 4;
  // On a circle of radius 10 about the origin, 20 degrees apart.
  std::vector<std::array<float, 3>> p;
  for (int k = 0; k < 4; ++k) {
    const double a = k * std::numbers::pi / 9;
    p.push_back({static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)), 2});
  }
  ASSERT_EQ(import(iges_file_of({{112, parametric(6, 2, p)}}).text()).status, 0);
  EXPECT_TRUE(summary_lines().empty());
  const auto splines = entities_of(TYPE_PLANAR_SPLINE);
  ASSERT_EQ(splines.size(), 1u);
  const auto reals = reals_of(splines[0]);
  ASSERT_EQ(reals.size(), 10u + 6u * 3u);
  EXPECT_TRUE(near_all({reals.begin() + 3, reals.begin() + 8}, {p[0][0], p[0][1], p[3][0], p[3][1], 2}, 1e-5f));
  // The three span starts cover the first three points; the fourth was checked above as the end of
  // the spline, (5, 8.66).
  for (std::size_t j = 0; j < 3; ++j)
    EXPECT_TRUE(near_all({reals.begin() + 10 + 6 * j, reals.begin() + 12 + 6 * j}, {p[j][0], p[j][1]}, 1e-5f)) << j;
}

TEST_F(IgesBspline, SpatialSplinesBecomeALineAStringOrA3dSpline) {
  struct Case {
    std::int32_t vendor;
    std::vector<std::array<float, 3>> points;
    std::size_t lines, strings, splines;
  };
  // The order matters, since the checks after the loop take lines[0] from the first case and
  // lines[1] from the second. The two equal points give no entity and no summary line, and the
  // vendor number decides whether 11 points become a string or several points a single line.
  const std::vector<Case> cases = {
      {0, {{0, 0, 0}, {4, 5, 6}}, 1, 0, 0},
      {8, {{0, 0, 0}, {4, 5, 6}, {9, 9, 9}}, 1, 0, 0},
      {0, {{1, 1, 1}, {1, 1, 1}}, 0, 0, 0},
      {3, along_x(11), 0, 1, 0},
      {0, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 0, 1}, {5, 0, 0}, {6, 1, 1}, {7, 0, 0}}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vendor);
    SYSMOD.iges_vendor = c.vendor;
    // Taken anew for each case because the model keeps the entities of the cases before it.
    const std::size_t lines = entities_of(TYPE_LINE).size(), strings = entities_of(TYPE_3D_STRING).size(),
                      splines = entities_of(TYPE_3D_SPLINE).size();
    ASSERT_EQ(import(iges_file_of({{112, parametric(3, 3, c.points)}}).text()).status, 0);
    EXPECT_TRUE(summary_lines().empty());
    EXPECT_EQ(entities_of(TYPE_LINE).size(), lines + c.lines);
    EXPECT_EQ(entities_of(TYPE_3D_STRING).size(), strings + c.strings);
    EXPECT_EQ(entities_of(TYPE_3D_SPLINE).size(), splines + c.splines);
  }
  // The line of the first case runs from the start to the end; Gerber's
  // from the first start to the second.
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(near_all(reals_of(lines[0]), {0, 1, 0, 0, 0, 4, 5, 6}));
  // The same end point for both lines, although the second file goes on to (9, 9, 9).
  EXPECT_TRUE(near_all(reals_of(lines[1]), {0, 1, 0, 0, 0, 4, 5, 6}));
  // Ten segments from UniGraphics: one record of 11 points.
  const auto strings = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  EXPECT_TRUE(near_all(reals_of(strings[0]), {1, 11}));
  const auto record = ints_of(strings[0]);
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(ints_of(record[1]), (std::vector<std::int32_t>{2, 11, 1}));
  // The point that only rises along z from the one before is dropped: 7 of 8 are fitted.
  const auto splines = entities_of(TYPE_3D_SPLINE);
  ASSERT_EQ(splines.size(), 1u);
  EXPECT_EQ(ints_of(splines[0])[0], 7);
  const auto reals = reals_of(splines[0]);
  // Two reals and then seven for each fitted point, its coordinates in places 1 to 3 of the seven.
  // The block at index 4 shows which point was dropped: with (3, 0, 1) gone it holds (5, 0, 0).
  ASSERT_EQ(reals.size(), 7u * 7u + 2u);
  EXPECT_TRUE(near_all({reals.begin() + 2 + 7 * 4 + 1, reals.begin() + 2 + 7 * 4 + 4}, {5, 0, 0}));
}

TEST_F(IgesBspline, ASpatialSplineOfMoreThan165PointsIsNotProcessed) {
  ASSERT_EQ(import(iges_file_of({{112, parametric(3, 3, along_x(166))}}).text()).status, 0);
  const auto lines = summary_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "  166 3-D SPLINE POINTS EXCEEDS MAX OF 165, ENTITY NOT PROCESSED.");
  // Compared as a prefix, since the line ends in a number that depends on the layout of the file;
  // rfind with position 0 matches at the start or not at all.
  EXPECT_EQ(lines[1].rfind("   SEE IGES FILE PARAMETER SECTION LINE NO.", 0), 0u);
  EXPECT_TRUE(entities_of(TYPE_3D_SPLINE).empty());
}

TEST_F(IgesBspline, AShortSplineIsNotLoadedAndTheImportGoesOn) {
  const IgesTranslation t =
      import(iges_file_of({{112, "112,3,1,2,3,0.,1.,2.,3.,0.,1.,0.,0.;"}, {110, "110,0.,0.,0.,1.,0.,0.;"}}).text());
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(summary_lines().size(), 2u);
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u);
  EXPECT_TRUE(entities_of(TYPE_PLANAR_SPLINE).empty());
}

// ---- Surfaces of revolution ----

TEST_F(IgesBspline, ASurfaceOfRevolutionTurnsItsCurveAboutTheNearerEndOfItsAxis) {
  const float pi = std::numbers::pi_v<float>;
  struct Case {
    std::string generatrix, angles;
    float v0, v1;
    std::vector<float> axis;  // direction, point
  };
  // The axis runs from z = 0 to z = 10. A curve at z 1 to 2 is nearer the lower end, so the axis
  // point is the origin and the direction leads there from the far end, (0, 0, -1); at z 7 to 9 it
  // is the upper end and (0, 0, 1). The angles are shifted by a full turn to lie within 0 to 2 pi:
  // -pi/2 .. 0 becomes 1.5 pi .. 2 pi, and 7 .. 8 becomes about 0.717 .. 1.717.
  const std::vector<Case> cases = {
      {"110,1.,0.,1.,1.,0.,2.;", "-1.5707963,0.", 1.5f * pi, 2 * pi, {0, 0, -1, 0, 0, 0}},
      {"110,1.,0.,1.,1.,0.,2.;", "0.,6.2831853", 0, 2 * pi, {0, 0, -1, 0, 0, 0}},
      {"110,1.,0.,7.,1.,0.,9.;", "7.,8.", 7 - 2 * pi, 8 - 2 * pi, {0, 0, 1, 0, 0, 10}},
  };
  std::size_t before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angles);
    const IgesTranslation t =
        import(iges_file_of({{110, c.generatrix}, {110, "110,0.,0.,0.,0.,0.,10.;"}, {120, "120,3,1," + c.angles + ";"}})
                   .text());
    ASSERT_EQ(t.status, 0);
    EXPECT_TRUE(summary_lines().empty());
    const auto surfaces = entities_of(TYPE_REVOLUTION_SURFACE);
    ASSERT_EQ(surfaces.size(), ++before);
    const auto reals = reals_of(surfaces.back());
    ASSERT_GE(reals.size(), 10u);
    EXPECT_NEAR(reals[1], c.v0, 1e-5f);
    EXPECT_NEAR(reals[3], c.v1, 1e-5f);
    EXPECT_TRUE(near_all({reals.begin() + 4, reals.begin() + 10}, c.axis));
    const auto lines = entities_of(TYPE_LINE);
    // Each import adds two lines, the generatrix first and the axis second, so the newest
    // generatrix is the last but one.
    const std::int32_t generatrix = lines[lines.size() - 2];
    EXPECT_EQ(ints_of(surfaces.back())[0], generatrix);
    // Loads the generatrix's header into ENTHDR; without this call flag_19 would belong to
    // whichever entity was read last.
    eu02(generatrix);
    EXPECT_EQ(ENTHDR.flag_19, 1);
  }
}

TEST_F(IgesBspline, AnAxisDroppedAsADuplicateGivesNoSurface) {
  ICNTL.iges_duplicate_check_off = 0;
  iges_duplicates.on = true;
  // The third line repeats the first and is dropped, which leaves two. The surface names entry 5,
  // the dropped one, as its axis, and is not made from the identical line kept under entry 1.
  const IgesTranslation t = import(iges_file_of({{110, "110,0.,0.,0.,0.,0.,10.;"},
                                                 {110, "110,1.,0.,1.,1.,0.,2.;"},
                                                 {110, "110,0.,0.,0.,0.,0.,10.;"},
                                                 {120, "120,5,3,0.,1.;"}})
                                       .text());
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 2u);
  EXPECT_TRUE(entities_of(TYPE_REVOLUTION_SURFACE).empty());
}

}  // namespace

namespace {

// A curve, one of another form, a ruled and a wireframe net, a surface of
// revolution, a planar and a spatial parametric spline and damaged counts
// of each kind: the fixture the fuzz seeds
// start from.
IgesTestFile bspline_fixture() {
  // The order is part of the data: entity k, counted from 0, has directory number 2k + 1, and the
  // surfaces of revolution name their axis and curve by it, 15 and 13 being the two 110 lines.
  // Inserting an entity ahead of them shifts these numbers and those expected in the test below.
  return iges_file_of({{126, CUBIC},
                       {126, "126,1,1,1,0,1,0,0.,0.,1.,1.,1.,1.,1.,2.,3.,4.,5.,6.,0.,1.;", 1},
                       {126, "126,3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.;"},
                       {128, net(2, 3, 1, twisted)},
                       {128, net(4, 4, 3, twisted)},
                       {128, "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.;"},
                       {110, "110,1.,0.,1.,1.,0.,2.;"},
                       {110, "110,0.,0.,0.,0.,0.,10.;"},
                       {120, "120,15,13,0.,3.;"},
                       {120, "120,99,13,0.;"},
                       {112, parametric(3, 2, along_x(5))},
                       {112, parametric(3, 3, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 0, 1}, {5, 0, 0}})},
                       {112, "112,3,1,2,3,0.,1.,2.,3.,0.,1.,0.,0.;"}});
}

TEST_F(IgesBspline, TheBsplineFixtureImports) {
  const std::string text = iges_data_file_as_described("bspline_import.igs", bspline_fixture());
  const IgesTranslation t = import(text);
  ASSERT_EQ(t.status, 0);
  // One line each for the short 126, the short 128 and the short 120, and two for the short 112.
  // The 120 stands before the 112 in the file but is reported after it.
  ASSERT_EQ(summary_lines().size(), 5u);
  EXPECT_EQ(summary_lines()[0], "DE       5 TYPE 126: COUNT       3 BEYOND THE PARAMETER DATA, ENTITY SKIPPED");
  EXPECT_EQ(summary_lines()[1], "DE      11 TYPE 128: COUNT       4 BEYOND THE PARAMETER DATA, ENTITY SKIPPED");
  // Surfaces of revolution wait for the third pass.
  EXPECT_EQ(summary_lines()[2], "IGES ENTITY TYPE 112 FORM NUMBER   0 \"        \" NOT      LOADED");
  EXPECT_EQ(summary_lines()[4], "DE      19 TYPE 120: PARAMETER DATA ENDED, ENTITY SKIPPED");
  // One string from the cubic and two as edges of the ruled surface.
  EXPECT_EQ(entities_of(TYPE_3D_STRING).size(), 1u + 2u);
  EXPECT_EQ(entities_of(TYPE_RULED_SURFACE).size(), 1u);
  EXPECT_EQ(entities_of(TYPE_REVOLUTION_SURFACE).size(), 1u);
  // One line from the curve of form 1, 144 from the wireframe and the two 110 entities.
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u + 144u + 2u);
  EXPECT_EQ(entities_of(TYPE_PLANAR_SPLINE).size(), 1u);
  EXPECT_EQ(entities_of(TYPE_3D_SPLINE).size(), 1u);
}

}  // namespace
