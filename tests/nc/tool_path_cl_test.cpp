// Stored tool paths written to a CL file: hand-built record blocks laid out
// as the path store keeps them, walked into statements that the test reads
// back with its own small APT reader; the scale and translation, the view
// mapping, increments, the end record, circular interpolation, and the tool
// positions of surfacing paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncout.h"
#include "nc/block_ncstate.h"
#include "nc/clfile/cl_writer.h"
#include "nc/clfile/tool_path_cl.h"
#include "nc/tool_path_store.h"
#include "tests/engine/geom/geom_store_fixture.h"
#include "tests/nc/apt_lines.h"
#include "tests/support/run_program.h"

namespace {

using Words = std::vector<std::int32_t>;
using Reals = std::vector<float>;

constexpr double EPS = 1e-3;  // three decimals are written

class ToolPathCl : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    saved_ncout_ = NCOUT;
    saved_ncstate_ = NCSTATE;
    NCOUT.scale = 1.0f;
    for (float& t : NCOUT.translation) t = 0.0f;
    NCOUT.arc_option = 1;
    NCSTATE.finish_tol = 0.005f;
    NCSTATE.rough_tol = 0.05f;
    CMDSTA.dim_decimals = 3;
    CMDSTA.rad_to_deg = 57.29578f;
  }
  void TearDown() override {
    (void)close_cl_file(false);
    NCOUT = saved_ncout_;
    NCSTATE = saved_ncstate_;
    GeomStoreFixture::TearDown();
  }

  static std::int32_t block(std::int32_t point_kind, Words records, Reals points) {
    PathRecordBlock b;
    b.point_kind = point_kind;
    b.records = std::move(records);
    b.points = std::move(points);
    const std::int32_t id = store_path_record_block(b);
    EXPECT_GT(id, 0);
    return id;
  }

  struct Path {
    std::vector<std::int32_t> blocks;
    std::int32_t subtype = PATH_PROFILE;
    std::int32_t view = 0;  // 0: the model view
    std::int32_t multax = 0;
    std::int32_t axis_code = 1;
    std::int32_t tool = 0;
    Reals reals = {0, 0, 0, 100, 10, 0, 0};
  };
  std::int32_t path(const Path& p) const {
    ToolPath t;
    t.type = TYPE_TOOL_PATH;
    t.subtype = p.subtype;
    t.ints = {p.tool, p.view != 0 ? p.view : top_,
              1,      1,
              50,     p.multax,
              0,      p.axis_code,
              2,      static_cast<std::int32_t>(p.blocks.size())};
    t.ints.insert(t.ints.end(), p.blocks.begin(), p.blocks.end());
    t.reals = p.reals;
    const std::int32_t id = store_tool_path(t);
    EXPECT_GT(id, 0);
    set_path_block_flags(id);
    return id;
  }

  // The lines the path writes, read back.
  std::vector<AptLine> written(std::int32_t id) {
    const std::string file = (dir_.path() / "path.clp").string();
    EXPECT_TRUE(open_cl_file(file));
    write_tool_path_cl(id);
    EXPECT_TRUE(close_cl_file(true));
    lines_ = testsupport::read_lines(file);
    return read_apt_lines(lines_);
  }
  std::string shown() const {
    std::string s;
    for (const std::string& l : lines_) s += l + "\n";
    return s;
  }

  static void expect_point(const AptLine& line, std::string_view word, const Reals& values) {
    EXPECT_EQ(line.word, word);
    ASSERT_EQ(line.items.size(), values.size()) << line.word;
    for (std::size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(line.number(k), values[k], EPS) << k;
  }

  testsupport::TempDir dir_;
  std::vector<std::string> lines_;
  NcoutBlock saved_ncout_{};
  NcstateBlock saved_ncstate_{};
};

// A GOTO record of `n` points from block real `first` (1-based).
Words goto_of(std::int32_t n, std::int32_t first) { return {5, 5000, 5, n, first}; }

TEST_F(ToolPathCl, PointsAreScaledThenTranslated) {
  NCOUT.scale = 2.0f;
  NCOUT.translation[0] = 1.0f;
  const std::int32_t id = path({{block(POINTS_XYZ, goto_of(1, 1), {1, 1, 1})}});
  const std::vector<AptLine> lines = written(id);
  ASSERT_EQ(lines.size(), 1u) << shown();
  expect_point(lines[0], "GOTO", {3, 2, 2});
  EXPECT_EQ(lines[0].indent, 6u);
}

TEST_F(ToolPathCl, EachRecordKindWritesItsStatements) {
  // Post-processor words; a FROM; two GODLTA increments of three values at
  // path reals 8-13; a GOTO of two x,y,z points.
  const Words records = {7,  2000,  1031, 2, 8, 1, 60,  // SPINDL/1200,CLW
                         5,  5000,  3,    1, 1,  // FROM point 1
                         16, 5000,  4,    2, 2, 9, 2,  10, 2, 11, 2, 12, 2, 13, 3, 0, 5, 5000, 5, 2, 4,  //
                         3,  14000, 0};
  Path p{{block(POINTS_XYZ, records, {0, 0, 5, 1, 2, 3, 4, 5, 6})}};
  p.reals = {0, 0, 0, 100, 10, 0, 0, 1200, 0.5f, 0, -1, 0, 0.25f};
  const std::vector<AptLine> lines = written(path(p));
  ASSERT_EQ(lines.size(), 6u) << shown();
  EXPECT_EQ(lines[0].word, "SPINDL");
  ASSERT_EQ(lines[0].items.size(), 2u);
  EXPECT_NEAR(lines[0].number(0), 1200, EPS);
  EXPECT_EQ(lines[0].items[1], "CLW");
  expect_point(lines[1], "FROM", {0, 0, 5});
  expect_point(lines[2], "GODLTA", {0.5f, 0, -1});
  expect_point(lines[3], "GODLTA", {0, 0.25f, 0});  // a keyed item (kind 3) is 0
  expect_point(lines[4], "GOTO", {1, 2, 3});
  expect_point(lines[5], "GOTO", {4, 5, 6});
}

TEST_F(ToolPathCl, TheEndRecordStopsItsBlockAndTheNextBlockIsWritten) {
  const std::int32_t first = block(POINTS_XYZ, {5, 5000, 5, 1, 1, 3, 14000, 0, 5, 5000, 5, 1, 4}, {1, 0, 0, 9, 9, 9});
  const std::int32_t second = block(POINTS_XYZ, goto_of(1, 1), {2, 0, 0});
  // An OFFSET record (7000) is written and ends its block too.
  const std::int32_t third = block(POINTS_XYZ, {5, 7000, 2, 2, 8, 5, 5000, 5, 1, 1}, {8, 8, 8});
  Path p{{first, second, third}};
  p.reals.push_back(0.125f);
  const std::vector<AptLine> lines = written(path(p));
  ASSERT_EQ(lines.size(), 3u) << shown();
  expect_point(lines[0], "GOTO", {1, 0, 0});
  expect_point(lines[1], "GOTO", {2, 0, 0});
  EXPECT_EQ(lines[2].word, "OFFSET");
}

TEST_F(ToolPathCl, XyPointsWriteTwoNumbersAndSixValuePointsSix) {
  // x,y blocks keep their level in real 1 and the points from real 2.
  const std::int32_t xy = block(POINTS_XY, {5, 5000, 3, 1, 2, 5, 5000, 5, 1, 4}, {0.5f, 1, 2, 3, 4});
  const std::int32_t six = block(POINTS_XYZIJK, goto_of(1, 1), {1, 2, 3, 0, 0, 1});
  Path p{{xy, six}};
  p.multax = 2;
  const std::vector<AptLine> lines = written(path(p));
  ASSERT_EQ(lines.size(), 3u) << shown();
  expect_point(lines[0], "FROM", {1, 2});
  expect_point(lines[1], "GOTO", {3, 4});
  expect_point(lines[2], "GOTO", {1, 2, 3, 0, 0, 1});
}

TEST_F(ToolPathCl, AnIncrementTypedWithThreeValuesIntoSixValuePointsIsWrittenAsTyped) {
  // GODLTA/0,0,-1 as the CL-file edit stores it in a block of x,y,z,i,j,k
  // points (path reals 8-10), then a GOTO.
  const Words records = {10, 5000, 4, 1, 2, 8, 2, 9, 2, 10, 5, 5000, 5, 1, 1};
  Path p{{block(POINTS_XYZIJK, records, {1, 2, 3, 0, 0, 1})}};
  p.multax = 1;
  p.reals = {0, 0, 1, 100, 10, 0, 0, 0, 0, -1};
  const std::vector<AptLine> lines = written(path(p));
  ASSERT_EQ(lines.size(), 2u) << shown();
  expect_point(lines[0], "GODLTA", {0, 0, -1});
  expect_point(lines[1], "GOTO", {1, 2, 3, 0, 0, 1});
}

TEST_F(ToolPathCl, APathInAnotherViewIsMappedUnlessAToolAxisIsWritten) {
  // The front view: x stays, view y is model z, view z is -model y, then
  // moved by (10, 20, 30): the model point (1, 2, 3) is (11, 23, 28) there.
  for (const std::int32_t multax : {0, 1}) {
    SCOPED_TRACE(multax);
    Path p{{block(POINTS_XYZ, goto_of(1, 1), {1, 2, 3})}};
    p.view = front_;
    p.multax = multax;
    const std::vector<AptLine> lines = written(path(p));
    ASSERT_EQ(lines.size(), 1u) << shown();
    expect_point(lines[0], "GOTO", multax == 0 ? Reals{11, 23, 28} : Reals{1, 2, 3});
  }
  // In the model view nothing moves.
  const std::vector<AptLine> lines = written(path({{block(POINTS_XYZ, goto_of(1, 1), {1, 2, 3})}}));
  ASSERT_EQ(lines.size(), 1u);
  expect_point(lines[0], "GOTO", {1, 2, 3});
}

// Ten points on the quarter circle of radius 2 about the origin, from (0, 2)
// clockwise to (2, 0), at z = 0.5.
Reals quarter_circle() {
  Reals pts;
  for (int k = 0; k < 10; ++k) {
    const double a = (90.0 - 10.0 * k) * std::acos(-1.0) / 180.0;
    pts.insert(pts.end(), {static_cast<float>(2 * std::cos(a)), static_cast<float>(2 * std::sin(a)), 0.5f});
  }
  return pts;
}

TEST_F(ToolPathCl, CircularInterpolationWritesArcsAsArcslpStatements) {
  NCOUT.arc_option = 2;
  const std::vector<AptLine> lines = written(path({{block(POINTS_XYZ, goto_of(10, 1), quarter_circle())}}));
  ASSERT_EQ(lines.size(), 3u) << shown();
  expect_point(lines[0], "GOTO", {0, 2, 0.5f});
  EXPECT_EQ(lines[1].word, "ARCSLP");
  ASSERT_EQ(lines[1].items.size(), 7u) << shown();
  EXPECT_EQ(lines[1].items[0], "START");
  EXPECT_NEAR(lines[1].number(1), 90, EPS);
  EXPECT_EQ(lines[1].items[2], "ENDARC");
  EXPECT_NEAR(lines[1].number(3), 0, EPS);
  EXPECT_EQ(lines[1].items[4], "RADIUS");
  EXPECT_NEAR(lines[1].number(5), 2, EPS);
  EXPECT_EQ(lines[1].items[6], "CLW");
  expect_point(lines[2], "GOTO", {2, 0, 0.5f});
}

TEST_F(ToolPathCl, CircularInterpolationAsSurfacesWritesTheCircleAndThePointsAlongIt) {
  NCOUT.arc_option = 3;
  const Reals pts = quarter_circle();
  const std::vector<AptLine> lines = written(path({{block(POINTS_XYZ, goto_of(10, 1), pts)}}));
  // A GOTO to the start, the circle, the start again and the points along
  // the arc up to the end point.
  ASSERT_EQ(lines.size(), 12u) << shown();
  expect_point(lines[0], "GOTO", {0, 2, 0.5f});
  expect_point(lines[1], "SURFACE", {0, 0, 0.5f, 0, 0, 1, 2});
  for (std::size_t k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    expect_point(lines[2 + k], "GOTO", {pts[3 * k], pts[3 * k + 1], 0.5f});
  }
}

TEST_F(ToolPathCl, CircularInterpolationOfStraightPointsGivesGotosOnly) {
  NCOUT.arc_option = 2;
  const Reals line = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0};
  const std::vector<AptLine> lines = written(path({{block(POINTS_XYZ, goto_of(6, 1), line)}}));
  ASSERT_EQ(lines.size(), 6u) << shown();
  for (std::size_t k = 0; k < 6; ++k) expect_point(lines[k], "GOTO", {static_cast<float>(k), 0, 0});
  // Five points or fewer are never fitted.
  const Reals arc = quarter_circle();
  const std::vector<AptLine> few = written(path({{block(POINTS_XYZ, goto_of(5, 1), arc)}}));
  ASSERT_EQ(few.size(), 5u) << shown();
  for (const AptLine& l : few) EXPECT_EQ(l.word, "GOTO");
}

TEST_F(ToolPathCl, ManyPointsAreWrittenInBatchesAndEachOnce) {
  // A full x,y block: its level and 504 points, more than a batch of 340.
  Reals pts = {0.5f};
  for (int k = 0; k < 504; ++k) pts.insert(pts.end(), {static_cast<float>(k), 1.0f});
  const std::vector<AptLine> lines = written(path({{block(POINTS_XY, goto_of(504, 2), pts)}}));
  ASSERT_EQ(lines.size(), 504u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].items.size(), 2u) << k;
    ASSERT_NEAR(lines[k].number(0), static_cast<double>(k), EPS) << k;
  }
}

// ---- Surfacing paths ----

TEST(ToolPositions, CutterSidesGiveTheirCoordinateAndAxis) {
  struct Case {
    std::int32_t code, coordinate;
    float axis[3];
  };
  const Case cases[] = {{1, 3, {0, 0, 1}},  {2, 2, {0, 1, 0}},  {3, 1, {1, 0, 0}},
                        {4, 3, {0, 0, -1}}, {5, 2, {0, -1, 0}}, {6, 1, {-1, 0, 0}}};
  for (const Case& c : cases) {
    const CutterSide s = cutter_side(c.code);
    EXPECT_EQ(s.coordinate, c.coordinate) << c.code;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.axis[k], c.axis[k]) << c.code;
  }
}

TEST(ToolPositions, ContactPointsBecomeToolTipPositions) {
  const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const float up[3] = {0, 0, 1};
  struct Case {
    const char* what;
    Reals point;  // x, y, z, i, j, k
    float b, r;
    Reals tip;
  };
  const Case cases[] = {
      // A ball (r = 0, b = R) on the plane z = 0: the tip on the surface.
      {"ball on a plane", {1, 2, 0, 0, 0, 1}, 0.5f, 0.0f, {1, 2, 0}},
      // No normal stored (d.d above 1.2): the point as it is.
      {"no normal", {5, 5, 5, 0, 0, 2}, 0.5f, 0.0f, {5, 5, 5}},
      // A normal shorter than 0.01: the fixed tool axis.
      {"no length", {1, 1, 1, 0, 0, 0}, 0.5f, 0.25f, {1, 1, 1}},
      // A ball on a slope: centre 0.8 along the normal, tip 0.8 below it.
      {"ball on a slope", {0, 0, 0, 0.6f, 0, 0.8f}, 0.8f, 0.0f, {0.48f, 0, -0.16f}},
      // A corner-radius tool: corner centre 0.25 along the normal, the axis
      // 0.25 further sideways, the tip 0.25 below the corner centre.
      {"flat tool on a slope", {0, 0, 0, 0.6f, 0, 0.8f}, 0.5f, 0.25f, {0.4f, 0, -0.05f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float out[3] = {9, 9, 9};
    tool_positions_from_normals(c.point, 1, c.b, c.r, out, 3, identity, identity, up);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[k], c.tip[static_cast<std::size_t>(k)], 1e-5) << k;
  }
}

TEST_F(ToolPathCl, ToolPositionsAreFoundInThePathsViewAndComeBackInModelCoordinates) {
  // In the front view the model normal (0.6, -0.8, 0) is (0.6, 0, 0.8): the
  // flat tool's offset (0.4, 0, -0.05) there is (0.4, 0.05, 0) in the model.
  float m[12], back[12];
  gm14(top_, front_, m);
  gm14(front_, top_, back);
  const Reals point = {1, 2, 3, 0.6f, -0.8f, 0};
  const float up[3] = {0, 0, 1};
  float out[3];
  tool_positions_from_normals(point, 1, 0.5f, 0.25f, out, 3, m, back, up);
  EXPECT_NEAR(out[0], 1.4f, 1e-5);
  EXPECT_NEAR(out[1], 2.05f, 1e-5);
  EXPECT_NEAR(out[2], 3.0f, 1e-5);
}

TEST_F(ToolPathCl, SurfacingPathsWriteToolPositionsAndLeaveTheNcModalsAlone) {
  Tool ball;
  ball.values[0] = 0.5f;  // radius; flat radius 0
  const std::int32_t tool = store_tool(ball);
  // Thickness 0.1 (real 6) and rough distance 0.2 (real 7): b = 0.8.
  const Reals reals = {0, 0, 0, 100, 10, 0.1f, 0.2f};
  const Reals contact = {0, 0, 0, 0.6f, 0, 0.8f, 3, 3, 3, 0, 0, 2};
  struct Case {
    std::int32_t subtype, multax;
    std::vector<Reals> lines;
  };
  const Case cases[] = {
      {PATH_FROM_PAGES, 0, {{0.48f, 0, -0.16f}, {3, 3, 3}}},
      {PATH_FROM_PAGES, 2, {{0.48f, 0, -0.16f, 0.6f, 0, 0.8f}, {3, 3, 3, 0, 0, 2}}},
      {PATH_FROM_PAGES, 1, {{0.48f, 0, -0.16f, 0, 0, 1}, {3, 3, 3, 0, 0, 1}}},
      // 5-axis: the point moved back by the thickness along its normal; no
      // normal stored gives the fixed tool axis.
      {PATH_FROM_PAGES_MULTAX, 2, {{-0.06f, 0, -0.08f, 0.6f, 0, 0.8f}, {3, 3, 3, 0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.subtype) + " " + std::to_string(c.multax));
    NCSTATE.finish_feed = 11.0f;
    NCSTATE.rapid_feed = 111.0f;
    NCSTATE.flat_radius = 0.75f;
    const NcstateBlock before = NCSTATE;
    Path p{{block(POINTS_XYZIJK, goto_of(2, 1), contact)}};
    p.subtype = c.subtype;
    p.multax = c.multax;
    p.tool = tool;
    p.reals = reals;
    const std::vector<AptLine> lines = written(path(p));
    ASSERT_EQ(lines.size(), c.lines.size()) << shown();
    for (std::size_t k = 0; k < lines.size(); ++k) expect_point(lines[k], "GOTO", c.lines[k]);
    EXPECT_EQ(std::memcmp(&before, &NCSTATE, sizeof NCSTATE), 0);
  }
}

TEST_F(ToolPathCl, EntitiesThatAreNoPathsAndDamagedRecordsWriteNothingAmiss) {
  const std::int32_t point = make_point();
  EXPECT_TRUE(written(point).empty());
  // A record shorter than its head, and one past the block, end the block.
  const std::int32_t bad = block(POINTS_XYZ, {5, 5000, 5, 1, 1, 1, 2000, 2}, {1, 0, 0});
  const std::int32_t past = block(POINTS_XYZ, {9, 2000, 1009, 2, 8}, {});
  // A GOTO whose points run past the block's reals writes those it has.
  const std::int32_t short_points = block(POINTS_XYZ, goto_of(5, 1), {7, 0, 0});
  const std::vector<AptLine> lines = written(path({{bad, past, short_points}}));
  ASSERT_EQ(lines.size(), 2u) << shown();
  expect_point(lines[0], "GOTO", {1, 0, 0});
  expect_point(lines[1], "GOTO", {7, 0, 0});
}

}  // namespace
