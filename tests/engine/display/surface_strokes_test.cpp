// Surface strokes: display paths drawn from the point records as separate
// polylines, across records of any size, the subtype-9 triangle, the mesh
// block of each type, and the grid handed to the shaded renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/display/output_devices.h"
#include "engine/display/shade_collect.h"
#include "engine/display/stroke_routines.h"
#include "engine/display/surface_strokes.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/entity_builders.h"
#include "engine/store/entity_read.h"
#include "tests/engine/display/display_fixture.h"

namespace {

class SurfaceStrokes : public DisplayFixture {
 protected:
  // draw_surface_mesh takes the id and the mode as variables, so local copies are passed. The
  // empty array list means that no grid buffers are offered.
  void draw(std::int32_t id, std::int32_t mode = 0) {
    std::int32_t e = id, m = mode;
    std::vector<void*> none;
    draw_surface_mesh(e, m, last_, none);
  }
  // A tabulated cylinder over the line (0,0,0)-(10,0,0) swept 5 up z.
  std::int32_t cylinder() {
    // The counts are, in order, U-paths, V-paths, points on a U-path and points on a V-path. This
    // gives 2 * 5 + 3 * 4 = 22 mesh points.
    CMDSTA.surface_path_counts[0] = 3;
    CMDSTA.surface_path_counts[1] = 2;
    CMDSTA.surface_path_counts[2] = 4;
    CMDSTA.surface_path_counts[3] = 5;
    const std::int32_t ints[1] = {line(0, 0, 10, 0)};
    const float reals[7] = {0, 0, 1, 5, 0, 0, 1};
    // The store call fills in the id.
    std::int32_t id = 0;
    store_surface_mesh({TYPE_TABULATED_CYLINDER, 0, 1, 2, 7}, ints, reals, id);
    return id;
  }
  // Receives the last point drawn when the mode is 2.
  float last_[4] = {};
};

TEST_F(SurfaceStrokes, EachDisplayPathIsItsOwnPolylineInStoreOrder) {
  const std::int32_t s = cylinder();
  draw(s);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 5u);  // 2 V-paths, then 3 U-paths
  // The V-paths come first with five points each, then the U-paths with four. If a path failed to
  // start with a move, two entries would merge into one.
  const std::size_t counts[] = {5, 5, 4, 4, 4};
  for (std::size_t k = 0; k < strokes.size(); ++k) EXPECT_EQ(strokes[k].size(), counts[k]) << k;
  // V-path 1 runs back down at u = 1; U-path 1 runs back at v = 2.5.
  EXPECT_NEAR(strokes[1].front()[0], 10.0f, 1e-4f);
  EXPECT_NEAR(strokes[1].front()[2], 5.0f, 1e-4f);
  // Paths alternate in direction, so every second one starts at the far end. Three U-paths over a
  // height of 5 lie at z = 0, 2.5 and 5, and this is the middle one.
  EXPECT_NEAR(strokes[3].front()[0], 10.0f, 1e-4f);
  EXPECT_NEAR(strokes[3].front()[2], 2.5f, 1e-4f);
  ASSERT_EQ(recorder.calls.front().kind, StrokeCall::Begin);
  const StrokeCall& flush = recorder.calls.back();
  ASSERT_EQ(flush.kind, StrokeCall::Flush);
  EXPECT_EQ(flush.id, s);
  // The pick position comes from the last mesh point, U-path 2 ending at u = 1, v = 5.
  EXPECT_NEAR(flush.p[0], 10.0f, 1e-4f);
  EXPECT_NEAR(flush.p[2], 5.0f, 1e-4f);
}

TEST_F(SurfaceStrokes, ModesOneAndTwoOnlyStrokeAndTwoReturnsTheLastPoint) {
  const std::int32_t s = cylinder();
  draw(s, 1);
  // There is no Begin and no Flush in these modes, so the points become part of whatever entity
  // the caller has open.
  for (const StrokeCall& c : recorder.calls) EXPECT_EQ(c.kind, StrokeCall::Point);
  recorder.calls.clear();
  draw(s, 2);
  for (const StrokeCall& c : recorder.calls) EXPECT_EQ(c.kind, StrokeCall::Point);
  EXPECT_NEAR(last_[0], 10.0f, 1e-4f);
  EXPECT_NEAR(last_[2], 5.0f, 1e-4f);
}

TEST_F(SurfaceStrokes, PathsRunOnAcrossRecordsOf33PointsWithoutJoiningCurves) {
  // 200 points: 4 curves of 25, then 4 of 25, in records of 99 reals.
  std::vector<std::int32_t> ints = {line(0, 0, 1, 0), 4, 4, 25, 25, 7};
  // Each record holds 33 points of three reals. Six full ones make 198 points, so the seventh
  // holds only two. The x of a point is its running number, which makes a lost or repeated point
  // show up.
  for (std::int32_t r = 0; r < 7; ++r) {
    std::vector<float> reals;
    for (std::int32_t k = 0; k < 33 && 33 * r + k < 200; ++k) reals.insert(reals.end(), {float(33 * r + k), 0, 0});
    ints.push_back(make_curve({TYPE_POINT_RECORD, 0, 0, {2, static_cast<std::int32_t>(reals.size() / 3), 0}, reals}));
  }
  // The integers are the line, the four path counts, the number of records and then the record
  // ids.
  const std::int32_t s = make_curve({TYPE_TABULATED_CYLINDER, 0, 0, ints, {0, 0, 1, 1, 0, 0, 1}});
  draw(s);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 8u);
  for (std::size_t c = 0; c < strokes.size(); ++c) {
    ASSERT_EQ(strokes[c].size(), 25u) << c;
    // Curve 1 covers points 25 to 49 and so crosses from the first record to the second at point
    // 33. The numbers must run on there without a break. They are small whole numbers, so an exact
    // comparison holds.
    for (std::size_t k = 0; k < 25; ++k) EXPECT_EQ(strokes[c][k][0], float(25 * c + k));
  }
}

TEST_F(SurfaceStrokes, ASubtypeNinePlaneIsAClosedTriangleOfItsCorners) {
  // The last nine reals are the corners (0, 0, 0), (4, 0, 0) and (0, 3, 0). There are no point
  // records; the outline comes from these corners, with the first one repeated to close it.
  const std::int32_t s = make_curve({TYPE_PLANE, 9, 0, {0, 0}, {0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 3, 0}});
  draw(s);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 1u);
  ASSERT_EQ(strokes[0].size(), 4u);
  EXPECT_EQ(strokes[0][0], (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(strokes[0][1], (std::array<float, 3>{4, 0, 0}));
  EXPECT_EQ(strokes[0][2], (std::array<float, 3>{0, 3, 0}));
  EXPECT_EQ(strokes[0][3], (std::array<float, 3>{0, 0, 0}));
}

TEST_F(SurfaceStrokes, RecordIdsThatNameNoPointRecordEndTheDrawing) {
  // A line serves both as the base curve and as an id that exists but names an entity of the wrong
  // type.
  const std::int32_t other = line(0, 0, 1, 1);
  for (const std::vector<std::int32_t>& ids :
       {std::vector<std::int32_t>{other}, std::vector<std::int32_t>{0}, std::vector<std::int32_t>{999999}}) {
    // One path each way with two points, and one record, so the header is complete and only the
    // record id is bad.
    std::vector<std::int32_t> ints = {other, 1, 1, 2, 2, 1};
    ints.insert(ints.end(), ids.begin(), ids.end());
    recorder.calls.clear();
    draw(make_curve({TYPE_TABULATED_CYLINDER, 0, 0, ints, {0, 0, 1, 1, 0, 0, 1}}));
    EXPECT_TRUE(recorder.points().empty());
  }
}

TEST(SurfaceMeshBlock, TheFirstRecordIdFollowsEachTypesDefinitionWords) {
  struct Case {
    std::int32_t type, subtype;
    std::vector<std::int32_t> ints;
    // A zero-based index into the integers, or -1 when the entity has no mesh block.
    std::int32_t at;
  } cases[] = {
      {TYPE_PLANE, 1, {0, 0, 0, 0, 0, 0, 0, 0}, 7},
      {TYPE_PLANE, 9, {0, 0}, -1},
      {TYPE_RULED_SURFACE, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 7},
      {TYPE_REVOLUTION_SURFACE, 0, {0, 0, 0, 0, 0, 0, 0}, 6},
      {TYPE_SPHERE, 1, {0, 0, 0, 0, 0, 0, 0}, 6},
      {TYPE_FREE_FORM_SURFACE, 0, {0, 2, 3}, 13},
      {TYPE_FREE_FORM_SURFACE, 0, {0, -2, 3}, -1},
      {TYPE_FILLET_SURFACE, 1, {0, 0, 0}, 8},
      {TYPE_COMPOSITE_SURFACE, 1, {2}, 12},
      {TYPE_COMPOSITE_SURFACE, 2, {0, 3}, 13},
      {TYPE_COMPOSITE_SURFACE, 3, {2}, -1},
      {TYPE_COMPOSITE_SURFACE, 4, {2}, -1},
      {TYPE_LINE, 0, {0}, -1},
  };
  // The index is worked out from the definition words and may lie beyond the integers passed in:
  // the free-form row gives three words and gets 13. With -2 in place of 2 the same row gets -1.
  for (const Case& c : cases)
    EXPECT_EQ(surface_mesh_ids_at(c.type, c.subtype, c.ints.data(), static_cast<std::int32_t>(c.ints.size())), c.at)
        << c.type << "/" << c.subtype;
}

// A renderer that keeps what the surface display hands it.
struct RecordingRenderer : ShadeCollector {
  // Pass 0 only counts surfaces; in pass 1 their grids are handed over.
  std::int32_t pass = 0;
  bool rising = false;
  std::int32_t counted = 0;
  struct Grid {
    std::int32_t r, g, b, nu, nv;
    // These are copies, because the arrays passed in belong to the caller and are filled again by
    // the next surface.
    std::vector<float> points, normals;
  };
  std::vector<Grid> grids;
  std::int32_t collect_pass() const override { return pass; }
  bool rising_v() const override { return rising; }
  void count_shade_object() override { ++counted; }
  std::int32_t add_shade_object(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t nu, std::int32_t nv,
                                const float* points, const float* normals) override {
    // A grid has nu * nv points of three floats, so 4 by 5 makes 60 floats in each array.
    const auto n = static_cast<std::size_t>(3 * nu * nv);
    grids.push_back({r, g, b, nu, nv, {points, points + n}, {normals, normals + n}});
    return 1;
  }
};

class SurfaceGrids : public SurfaceStrokes {
 protected:
  void SetUp() override {
    // The base fixture prepares the engine first; the collector and the device are set on top of
    // that.
    SurfaceStrokes::SetUp();
    set_shade_collector(&renderer);
    SYSMOD.device = DEVICE_SHADE_COLLECT;
  }
  void TearDown() override {
    // The renderer is a member of this fixture, so it has to be unregistered before it is
    // destroyed.
    set_shade_collector(nullptr);
    SurfaceStrokes::TearDown();
  }
  void hand_over(std::int32_t id) {
    std::int32_t e = id, m = 0;
    // The first array receives the points and the second the normals.
    std::vector<void*> arrays = {points_.data(), normals_.data(), nullptr, nullptr};
    draw_surface_mesh(e, m, last_, arrays);
  }
  RecordingRenderer renderer;
  // Room for 4096 grid points of three floats each; the surfaces drawn here need only 20.
  std::vector<float> points_ = std::vector<float>(12288), normals_ = std::vector<float>(12288);
};

TEST_F(SurfaceGrids, TheCountingPassCountsTheSurfaceAndDrawsNothing) {
  hand_over(cylinder());
  EXPECT_EQ(renderer.counted, 1);
  EXPECT_TRUE(renderer.grids.empty());
  // With the shading device selected, the surface must not also go out as strokes.
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(SurfaceGrids, TheGridRunsUOuterAndVDownFromOneUnlessTheSwitchIsSet) {
  const std::int32_t s = cylinder();  // 2 V-paths of 5, 3 U-paths of 4
  renderer.pass = 1;
  // The same surface is handed over twice, so the two grids differ only through the switch.
  for (const bool rising : {false, true}) {
    renderer.rising = rising;
    hand_over(s);
  }
  ASSERT_EQ(renderer.grids.size(), 2u);
  EXPECT_TRUE(recorder.calls.empty());
  for (std::size_t g = 0; g < 2; ++g) {
    const RecordingRenderer::Grid& grid = renderer.grids[g];
    // nu = max(V-paths, U-path points) = 4, nv = max(U-paths, V-path points) = 5.
    EXPECT_EQ(grid.nu, 4);
    EXPECT_EQ(grid.nv, 5);
    // Grid 0 was taken with the switch off and starts at v = 1, the top of the sheet at z = 5.
    // Grid 1 starts at the bottom.
    const float first_z = g == 0 ? 5.0f : 0.0f;
    EXPECT_NEAR(grid.points[2], first_z, 1e-4f);  // u = 0, v = 1 (down) or 0 (up)
    // The point at row i and column j starts at float 3 * (i * nv + j), so with nv = 5 the second
    // row begins at point 5.
    EXPECT_NEAR(grid.points[3 * 5 + 0], 10.0f / 3.0f, 1e-4f);  // u = 1/3 starts the second row
    // Point 19 is the last of the 20, at u = 1, and so lies at x = 10 in whichever direction v
    // runs.
    EXPECT_NEAR(grid.points[3 * 19 + 0], 10.0f, 1e-4f);
    // The normals are the evaluator's unit normals: across the sheet, along y.
    EXPECT_NEAR(std::fabs(grid.normals[1]), 1.0f, 1e-4f);
    EXPECT_NEAR(grid.normals[0], 0.0f, 1e-4f);
  }
}

}  // namespace
