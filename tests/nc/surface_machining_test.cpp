// Surface machining set-up and cut generation: the step-over and cut count
// of the cut spacing worked by hand, the start corner rules, the patch
// set-up and the five-axis strips of a 10 by 10 plane, the cuts generated on
// a plane and a cylinder (every point checked against the surface's own
// equation), the page positions of long cuts, the link point of a lace cut,
// the edge chains and the containment store's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/files/nc_services.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "nc/block_ncstate.h"
#include "nc/nc_links.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_cuts.h"
#include "tests/engine/geom/surface_fixture.h"

namespace {

// ---- rules worked by hand -----------------------------------------------------------------

struct StepOverCase {
  const char* what;
  float radius, flat_radius, flat, scallop;
  float step_over;  // by hand
};

TEST(SurfaceCutSpacing, StepOverFollowsTheScallopAndTheToolLimits) {
  const StepOverCase cases[] = {
      // 2 sqrt(0.25^2 - 0.24^2) = 2 sqrt(0.0049)
      {"ball 0.25, scallop 0.01", 0.25f, 0, 0, 0.01f, 0.14f},
      // the corner radius 0.15 is below the scallop: 2 x 0.15 + the flat 0.2
      {"scallop above the corner radius", 0.25f, 0.1f, 0.2f, 1.0f, 0.5f},
      // the flat 0.6 is wider than the tool (0.5): 1.9 x 0.25
      {"flat wider than the tool", 0.25f, 0.3f, 0.6f, 0.01f, 0.475f},
      // no tool at all: the least step-over
      {"step-over of 0", 0, 0, 0, 0.01f, 0.0005f},
  };
  for (const StepOverCase& c : cases)
    EXPECT_NEAR(surface_step_over(c.radius, c.flat_radius, c.flat, c.scallop), c.step_over, 1e-6f) << c.what;
}

TEST(SurfaceCutSpacing, CutCountIsTheWholeStepOversPlusTwoAndNeverBelowTwo) {
  EXPECT_EQ(three_axis_cut_count(10.0f, 0.14f), 73);  // trunc(71.43) + 2
  EXPECT_EQ(three_axis_cut_count(0.0f, 0.14f), 2);
  EXPECT_EQ(three_axis_cut_count(1.0f, 0.5f), 4);
}

TEST(SurfacePatchSetUp, TheSameOrTheDiagonalCornerGivesTheCornerAcrossV) {
  struct Case {
    std::int32_t start, end, settled;
  };
  const Case cases[] = {{1, 1, 3}, {1, 4, 3}, {2, 3, 4}, {2, 2, 4}, {3, 3, 1}, {3, 2, 1},
                        {4, 4, 2}, {4, 1, 2}, {1, 2, 2}, {1, 3, 3}, {4, 3, 3}};
  for (const Case& c : cases) EXPECT_EQ(settled_end_corner(c.start, c.end), c.settled) << c.start << " to " << c.end;
}

TEST(SurfacePatchSetUp, NearestCornerTakesTheLowerNumberOnATie) {
  const float corners[4][2] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  EXPECT_EQ(nearest_corner(corners, 1, 2), 1);
  EXPECT_EQ(nearest_corner(corners, 9, 8), 4);
  EXPECT_EQ(nearest_corner(corners, 5, 0), 1);  // as near 1 as 2
  EXPECT_EQ(nearest_corner(corners, 10, 5), 2);  // as near 2 as 4
}

TEST(SurfacePatchSetUp, ToolAxisCodesNameTheirComponent) {
  const std::int32_t want[7] = {2, 2, 1, 0, 2, 1, 0};  // code 0 as code 1
  for (std::int32_t code = 1; code <= 6; ++code) EXPECT_EQ(tool_axis_component(code), want[code]) << code;
}

// ---- on surfaces ----------------------------------------------------------------------------

class SurfaceMachining : public SurfaceFixture {
 protected:
  void SetUp() override {
    SurfaceFixture::SetUp();
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    set_nc_drawing_defaults();
    const float identity[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    std::copy(identity, identity + 4, VIEWST.pixel_to_view);
    NCSTATE.tool_axis_code = 1;
    NCSTATE.tool_radius = 0.25f;
    NCSTATE.flat_radius = 0;
    NCSTATE.flat_diameter = 0;
    NCSTATE.offset_tol = 0.005f;
    NCSTATE.min_sweep = 0.001f;
    NCSTATE.max_sweep = 0.1f;
    NCSTATE.pass_mode = 2;
    NCSTATE.cut_counter = 1;
    NCSTATE.page_state = 0;
    NCSTATE.side_sign = 1;
    clear_containment_store();
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    SurfaceFixture::TearDown();
  }

  // The plane z = 0 over (0, 0)-(10, 10): u along x, v along y.
  std::int32_t plane10() { return ruled(SURFACE_PLANE, line({0, 0, 0}, {10, 0, 0}), line({0, 10, 0}, {10, 10, 0})); }
  // The cylinder x^2 + y^2 = 4 from z = 0 to 5: u along z, v the angle.
  std::int32_t cylinder() { return revolved(SURFACE_CYLINDER, line({2, 0, 0}, {2, 0, 5}), 0, 1); }

  // One cut along `along` (1 u, 2 v) from a to b at across value `at`.
  void cut(std::int32_t surface, std::int32_t along, float a, float b, float at) {
    NCSTATE.surface_id = surface;
    NCSTATE.along_index = along;
    NCSTATE.across_index = 3 - along;
    NCSTATE.cut_start = a;
    NCSTATE.cut_end = b;
    NCSTATE.cut_sign = b < a ? -1 : 1;
    NCSTATE.step_value = at;
    ASSERT_TRUE(generate_cut_pages_into_area());
  }
  // The points of the cut in the page area, six reals each.
  static std::vector<std::array<float, 6>> points() {
    const std::vector<float> w = read_cut_points();
    std::vector<std::array<float, 6>> out;
    for (std::size_t i = 0; i + 5 < w.size(); i += 6) {
      std::array<float, 6> p{};
      std::copy_n(w.begin() + static_cast<std::ptrdiff_t>(i), 6, p.begin());
      out.push_back(p);
    }
    return out;
  }
  // The pixel whose current-view point lies at (x, y).
  static void pixel_at(float x, float y, std::int32_t out[2]) {
    // The view scale of the fixture: found from two pixels.
    const std::int32_t p0[2] = {0, 0}, p1[2] = {100, 100};
    float a[3], b[3];
    map06(p0, a);
    map06(p1, b);
    out[0] = static_cast<std::int32_t>(std::lround((x - a[0]) / (b[0] - a[0]) * 100));
    out[1] = static_cast<std::int32_t>(std::lround((y - a[1]) / (b[1] - a[1]) * 100));
  }

  WorkFileAreas saved_areas_{};
};

TEST_F(SurfaceMachining, PatchSetUpTakesTheCutsFromTheIndicatedCorners) {
  const std::int32_t plane = plane10();
  struct Case {
    const char* what;
    float start[2], end[2];
    std::int32_t along;
    float cut_start, cut_end, step_start, step_far;
    std::int32_t sign;
  };
  const Case cases[] = {
      {"corner 1 to 2: along u", {1, 1}, {9, 1}, 1, 0, 1, 0, 1, 1},
      {"corner 1 twice: along v", {1, 1}, {1, 1}, 2, 0, 1, 0, 1, 1},
      {"corner 4 to its diagonal: along v down", {9, 9}, {1, 1}, 2, 1, 0, 1, 0, -1},
      {"corner 3 to 4: along u from the far v", {1, 9}, {9, 9}, 1, 0, 1, 1, 0, 1},
      {"corner 2 to 1: along u backwards", {9, 1}, {1, 1}, 1, 1, 0, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NCSTATE.surface_id = plane;
    pixel_at(c.start[0], c.start[1], NCSTATE.tool_start_pixel);
    pixel_at(c.end[0], c.end[1], NCSTATE.first_cut_end_pixel);
    NCSTATE.cut_counter = 7;
    set_up_surface_patch();
    EXPECT_EQ(NCSTATE.along_index, c.along);
    EXPECT_EQ(NCSTATE.across_index, 3 - c.along);
    EXPECT_FLOAT_EQ(NCSTATE.cut_start, c.cut_start);
    EXPECT_FLOAT_EQ(NCSTATE.cut_end, c.cut_end);
    EXPECT_FLOAT_EQ(NCSTATE.step_start, c.step_start);
    EXPECT_FLOAT_EQ(NCSTATE.step_far, c.step_far);
    EXPECT_FLOAT_EQ(NCSTATE.step_value, c.step_start);
    EXPECT_EQ(NCSTATE.cut_sign, c.sign);
    EXPECT_EQ(NCSTATE.cut_counter, 1);
  }
}

TEST_F(SurfaceMachining, SurfaceSideFollowsTheNormalAndTheAxisCode) {
  NCSTATE.surface_id = plane10();
  const float nz = eval(-2, NCSTATE.surface_id, 0.5f, 0.5f).normal[2];
  ASSERT_NEAR(std::fabs(nz), 1.0f, 1e-5f);
  pixel_at(1, 1, NCSTATE.tool_start_pixel);
  pixel_at(9, 1, NCSTATE.first_cut_end_pixel);
  for (const std::int32_t code : {1, 4, 2}) {
    NCSTATE.tool_axis_code = code;
    set_up_surface_patch();
    // +ZT takes the normal's z as it is, -ZT reversed; +YT reads y, which
    // is 0 on this plane and so not negative.
    const float signed_z = code == 4 ? -nz : nz;
    const std::int32_t want = code == 2 ? 1 : signed_z < 0 ? -1 : 1;
    EXPECT_EQ(NCSTATE.side_sign, want) << "code " << code;
  }
}

TEST_F(SurfaceMachining, CutSpacingOfTheTenByTenPlane) {
  NCSTATE.surface_id = plane10();
  NCSTATE.along_index = 1;
  NCSTATE.across_index = 2;
  NCSTATE.cut_start = 0;
  NCSTATE.cut_end = 1;
  NCSTATE.step_start = 0;
  NCSTATE.step_far = 1;
  NCSTATE.scallop_height = 0.01f;
  CMDSTA.sub_item = 1;
  compute_surface_cut_spacing();
  EXPECT_EQ(NCSTATE.cut_count, 73);
  // Five-axis: a parameter unit is 10 long; the tool's width 0.5 and the
  // bite 0.25 in parameter units.
  CMDSTA.sub_item = 2;
  NCSTATE.min_bite_keyed = 0.25f;
  compute_surface_cut_spacing();
  EXPECT_NEAR(NCSTATE.five_axis_step, 0.05f, 1e-6f);
  EXPECT_NEAR(NCSTATE.min_bite, 0.025f, 1e-6f);
}

TEST_F(SurfaceMachining, FiveAxisStripsEndExactlyAtTheFarEdge) {
  NCSTATE.surface_id = plane10();
  NCSTATE.along_index = 1;
  NCSTATE.across_index = 2;
  NCSTATE.cut_start = 0;
  NCSTATE.cut_end = 1;
  // A flat wider than the strip: the strips keep their width.
  NCSTATE.flat_diameter = 0.6f;
  NCSTATE.flat_radius = 0.3f;
  for (const float bite : {0.025f, 0.0f}) {
    SCOPED_TRACE(bite);
    NCSTATE.step_start = 0;
    NCSTATE.step_far = 1;
    NCSTATE.step_value = 0;
    NCSTATE.step_increment = 0;
    NCSTATE.five_axis_step = 0.05f;  // a strip 0.5 wide
    NCSTATE.min_bite = bite;
    NCSTATE.cut_counter = 1;
    std::int32_t strips = 0;
    float edge = 0;
    while (strips < 100) {
      next_five_axis_strip();
      ++strips;
      // Each strip begins where the one before ended.
      EXPECT_NEAR(NCSTATE.step_value - NCSTATE.step_increment, edge, 1e-5f);
      edge = NCSTATE.step_value + NCSTATE.step_increment;
      if (NCSTATE.cut_count < 0) break;
      EXPECT_EQ(NCSTATE.cut_count, 7);
    }
    EXPECT_EQ(NCSTATE.cut_count, -7);
    // 20 strips of 0.05, or 21 when the sum falls short by a rounding.
    EXPECT_GE(strips, 20);
    EXPECT_LE(strips, 21);
    EXPECT_FLOAT_EQ(edge, 1.0f);
    EXPECT_EQ(NCSTATE.cut_counter, 1 + strips);
  }
}

TEST_F(SurfaceMachining, OnAPlaneThePointsLieMaxSweepApartOnTheSurface) {
  NCSTATE.max_sweep = 0.125f;
  cut(plane10(), 1, 0, 1, 0.25f);
  const auto p = points();
  ASSERT_EQ(p.size(), 9u);
  for (std::size_t k = 0; k < p.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(p[k][0], 1.25f * static_cast<float>(k), 1e-4f);
    EXPECT_NEAR(p[k][1], 2.5f, 1e-4f);
    EXPECT_NEAR(p[k][2], 0.0f, 1e-5f);  // z = 0
    EXPECT_NEAR(std::fabs(p[k][5]), 1.0f, 1e-5f);
  }
  EXPECT_EQ(NCSTATE.path_position, 1024 + 9 * 6);
  // The side sign turns every axis round.
  const float k_up = p[0][5];
  NCSTATE.side_sign = -1;
  cut(NCSTATE.surface_id, 1, 1, 0, 0.25f);
  const auto q = points();
  ASSERT_EQ(q.size(), 9u);
  EXPECT_NEAR(q[0][0], 10.0f, 1e-4f);
  EXPECT_NEAR(q[8][0], 0.0f, 1e-4f);
  for (const auto& pt : q) EXPECT_FLOAT_EQ(pt[5], -k_up);
}

TEST_F(SurfaceMachining, OnACylinderEveryChordKeepsTheTolerance) {
  NCSTATE.max_sweep = 1.0f;
  NCSTATE.min_sweep = 0.001f;
  const float e = NCSTATE.offset_tol;
  cut(cylinder(), 2, 0, 2 * kPi, 0.5f);
  const auto p = points();
  ASSERT_GT(p.size(), 10u);
  for (std::size_t k = 0; k < p.size(); ++k) {
    SCOPED_TRACE(k);
    const float r = std::hypot(p[k][0], p[k][1]);
    EXPECT_NEAR(r, 2.0f, 1e-4f);  // x^2 + y^2 = 4
    EXPECT_NEAR(p[k][2], 2.5f, 1e-4f);
    // The axis is the radial direction, in or out.
    EXPECT_NEAR(std::fabs(p[k][3] * p[k][0] / r + p[k][4] * p[k][1] / r), 1.0f, 1e-4f);
    if (k == 0) continue;
    // A chord's middle lies inside the circle by its sagitta.
    const float mx = (p[k][0] + p[k - 1][0]) / 2, my = (p[k][1] + p[k - 1][1]) / 2;
    EXPECT_LE(2.0f - std::hypot(mx, my), e * 1.01f);
  }
  EXPECT_NEAR(p.back()[0], 2.0f, 1e-4f);
  EXPECT_NEAR(p.back()[1], 0.0f, 1e-3f);
  // Sagitta e on radius 2: a step of 2 acos(1 - e / 2) = 0.1415, grown to at
  // most 1.25 times what passed: about 2 pi / 0.14 points.
  EXPECT_LE(p.size(), 60u);
}

TEST_F(SurfaceMachining, LongCutsFillPagesOf170Points) {
  // Steps of 1/256 add up exactly.
  NCSTATE.max_sweep = 1.0f / 256;
  NCSTATE.min_sweep = 1.0f / 256;
  const std::int32_t plane = plane10();
  struct Case {
    std::int32_t points, position;
  };
  for (const Case c : {Case{171, 2048 + 6}, Case{170, 1024 + 1020}, Case{341, 3072 + 6}}) {
    SCOPED_TRACE(c.points);
    cut(plane, 1, 0, static_cast<float>(c.points - 1) / 256, 0.5f);
    EXPECT_EQ(NCSTATE.path_position, c.position);
    const auto p = points();
    ASSERT_EQ(p.size(), static_cast<std::size_t>(c.points));
    // Across the page change the points go on evenly.
    for (std::size_t k = 0; k < p.size(); ++k) ASSERT_NEAR(p[k][0], 10.0f * static_cast<float>(k) / 256, 1e-4f) << k;
  }
}

TEST_F(SurfaceMachining, ALaceCutBeginsWithALinkPointHalfwayFromTheCutBefore) {
  NCSTATE.max_sweep = 0.25f;
  NCSTATE.pass_mode = 1;
  const std::int32_t plane = plane10();
  cut(plane, 1, 0, 1, 0.2f);
  EXPECT_EQ(points().size(), 5u);  // the first cut has no link point
  NCSTATE.cut_counter = 2;
  cut(plane, 1, 1, 0, 0.4f);
  const auto p = points();
  ASSERT_EQ(p.size(), 6u);
  EXPECT_NEAR(p[0][0], 10.0f, 1e-4f);
  EXPECT_NEAR(p[0][1], 3.0f, 1e-4f);  // between v = 0.2 and 0.4
  EXPECT_NEAR(p[1][0], 10.0f, 1e-4f);
  EXPECT_NEAR(p[1][1], 4.0f, 1e-4f);
  // Non-lace cuts have none.
  NCSTATE.pass_mode = 2;
  cut(plane, 1, 1, 0, 0.6f);
  EXPECT_EQ(points().size(), 5u);
}

TEST_F(SurfaceMachining, EdgeChainsRunAcrossAtTheCutStartAndEndAfterTheDriveChains) {
  const std::vector<float> drive = {3, 3, 7, 3, 7, 7, 3, 7, 3, 3};
  ASSERT_TRUE(append_containment_chain(drive, 1));
  NCSTATE.surface_id = plane10();
  NCSTATE.along_index = 1;
  NCSTATE.across_index = 2;
  NCSTATE.cut_start = 0;
  NCSTATE.cut_end = 1;
  NCSTATE.cut_sign = 1;
  NCSTATE.step_start = 0;
  NCSTATE.step_far = 1;
  NCSTATE.step_value = 0.5f;
  NCSTATE.pass_mode = 1;
  NCSTATE.max_sweep = 0.25f;
  ASSERT_TRUE(make_edge_chains());
  const ContainmentDirectory d = read_containment_directory();
  ASSERT_EQ(d.count, 3);
  EXPECT_EQ(d.chains[0], (std::array<std::int32_t, 2>{4, 1}));
  EXPECT_EQ(d.chains[1], (std::array<std::int32_t, 2>{4, 0}));
  EXPECT_EQ(d.chains[2], (std::array<std::int32_t, 2>{4, 0}));
  EXPECT_EQ(read_containment_chain(1), drive);
  // Along v (y) from the step start to the far edge, at x = 0 and x = 10.
  const std::vector<float> first = read_containment_chain(2), second = read_containment_chain(3);
  ASSERT_EQ(first.size(), 10u);
  ASSERT_EQ(second.size(), 10u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(first[2 * k], 0.0f, 1e-4f);
    EXPECT_NEAR(first[2 * k + 1], 2.5f * static_cast<float>(k), 1e-4f);
    EXPECT_NEAR(second[2 * k], 10.0f, 1e-4f);
    EXPECT_NEAR(second[2 * k + 1], 2.5f * static_cast<float>(k), 1e-4f);
  }
  // The cut set-up is as it was.
  EXPECT_EQ(NCSTATE.along_index, 1);
  EXPECT_EQ(NCSTATE.pass_mode, 1);
  EXPECT_FLOAT_EQ(NCSTATE.step_value, 0.5f);
  EXPECT_FLOAT_EQ(NCSTATE.cut_end, 1.0f);
}

TEST_F(SurfaceMachining, ABadContainmentDirectoryIsHeldToItsAreas) {
  // K far too large, and a chain whose points would run past the save area.
  std::vector<float> words = {1000, 3, 1, 1.0e8f, 2};
  ASSERT_TRUE(write_nc_area(NC_SEGMENT_AREA, words, 0));
  const ContainmentDirectory d = read_containment_directory();
  EXPECT_EQ(d.count, 1);
  EXPECT_TRUE(read_containment_chain(2).empty());
  // No room: a chain longer than the save area is refused and stores nothing.
  clear_containment_store();
  const std::vector<float> huge(static_cast<std::size_t>(nc_area_words(NC_SAVE_AREA)) + 2, 1.0f);
  EXPECT_FALSE(append_containment_chain(huge, 1));
  EXPECT_EQ(read_containment_directory().count, 0);
}

}  // namespace
