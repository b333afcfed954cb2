// Surface grids for the external viewers: the counts a density gives, the
// planarity test, the grids of a few surfaces and the command's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"
#include "engine/views/surface_grids.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

TEST(SurfaceGridCounts, TheDensityScalesTheStoredCountsWithinTheLimits) {
  struct Case {
    GridSize stored;
    std::int32_t density;
    std::int32_t rows, columns;
  } cases[] = {
      {{21, 11}, DENSITY_NONE, 21, 11},
      {{40, 30}, DENSITY_MINIMUM, 13, 11},  // whatever is stored
      {{60, 60}, DENSITY_DOUBLE, 100, 100},  // 120 capped
      {{20, 20}, DENSITY_QUARTER, 13, 11},  // 20 / 4 + 1 = 6, raised
      {{40, 30}, DENSITY_HALF, 21, 16},
      {{2, 2}, DENSITY_NONE, 13, 11},
      {{-5, 2000000000}, DENSITY_DOUBLE, 13, 100},  // counts from a bad file stay bounded
  };
  for (const Case& c : cases) {
    const GridSize g = density_grid(c.stored, c.density);
    EXPECT_EQ(g.rows, c.rows) << c.stored.rows << " density " << c.density;
    EXPECT_EQ(g.columns, c.columns) << c.stored.columns << " density " << c.density;
  }
}

TEST(SurfaceGridCounts, TheStoredCountsAreThePointsPerPathWordsOfEachType) {
  // A plane's tail after its two curves: U-paths, V-paths, points per U-path
  // (the columns), per V-path (the rows).
  EXPECT_EQ(stored_grid_counts(TYPE_PLANE, 0, {7, 8, 11, 6, 12, 21, 0}).columns, 12);
  EXPECT_EQ(stored_grid_counts(TYPE_PLANE, 0, {7, 8, 11, 6, 12, 21, 0}).rows, 21);
  EXPECT_EQ(stored_grid_counts(TYPE_SPHERE, 0, {7, 11, 6, 13, 23, 0}).columns, 13);
  // A free-form surface of 2 x 3 curves: k = 2 + 3 + 2 = 7.
  const std::vector<std::int32_t> free_form = {9, 2, 3, 1, 1, 1, 1, 1, 11, 6, 14, 24, 0};
  EXPECT_EQ(stored_grid_counts(TYPE_FREE_FORM_SURFACE, 0, free_form).columns, 14);
  EXPECT_EQ(stored_grid_counts(TYPE_FREE_FORM_SURFACE, 0, free_form).rows, 24);
  // A composite of one member: k = 3.
  EXPECT_EQ(stored_grid_counts(TYPE_COMPOSITE_SURFACE, 1, {1, 9, 3, 2, 11, 6, 15, 25, 0}).rows, 25);
  // Counts a short record does not hold.
  EXPECT_EQ(stored_grid_counts(TYPE_PLANE, 0, {7, 8}).rows, 0);
  EXPECT_EQ(stored_grid_counts(TYPE_FREE_FORM_SURFACE, 0, {9, 400, 3}).rows, 0);
}

TEST(SurfaceGridPlanarity, PointsInOnePlaneAndOneOffIt) {
  const float square[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  float n[3];
  EXPECT_EQ(fit_plane_to_polygon(square, 4, n), 0);
  EXPECT_NEAR(std::fabs(n[2]), 1.0f, 1e-6f);
  const float bent[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0.5f};
  EXPECT_EQ(fit_plane_to_polygon(bent, 4, n), 6044);
  const float line[9] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
  EXPECT_EQ(fit_plane_to_polygon(line, 3, n), 4063);
}

class SurfaceGrids : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    VIEWST.current_view = VIEWST.model_view = VIEWST.work_view = add_view();
    CMDSTA.units_scale = 1;
  }
  std::int32_t plane() {
    const std::int32_t a = create(TYPE_LINE, {}, {0, 1, 0, 0, 0, 10, 0, 0});
    const std::int32_t b = create(TYPE_LINE, {}, {0, 1, 0, 10, 0, 10, 10, 0});
    return create(TYPE_PLANE, {a, b, 11, 6, 11, 21, 0}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  }
  // A tabulated cylinder along z over a full circle of radius 2: its first
  // parameter runs round the circle, so its first and last columns meet.
  std::int32_t seam_cylinder() {
    const std::int32_t circle = create(TYPE_ARC, {}, {0, 2 * kPi, 0, 0, 0, 2});
    return create(TYPE_TABULATED_CYLINDER, {circle, 11, 6, 11, 21, 0}, {0, 0, 2 * kPi, 3, 0, 0, 1});
  }
};

TEST_F(SurfaceGrids, APlaneIsTwoByTwoAtEveryDensityAndASeamCylinderClosesItsFirstParameter) {
  const std::int32_t p = plane();
  for (std::int32_t density = 1; density <= 5; ++density) {
    const SurfaceGrid3 g = tessellate_surface_grid(p, density);
    ASSERT_TRUE(g.produced);
    EXPECT_EQ(g.rows, 2) << density;
    EXPECT_EQ(g.columns, 2) << density;
    EXPECT_EQ(g.points.size(), 12u);
  }
  const SurfaceGrid3 c = tessellate_surface_grid(seam_cylinder(), DENSITY_MINIMUM);
  ASSERT_TRUE(c.produced);
  EXPECT_EQ(c.rows, 13);
  EXPECT_EQ(c.columns, 11);
  EXPECT_EQ(c.closed_first, 1);
  EXPECT_EQ(c.closed_second, 0);
  // Row 0 runs round the circle at z = 0, the last row at the top.
  for (std::size_t j = 0; j < 11; ++j) {
    EXPECT_NEAR(std::hypot(c.points[3 * j], c.points[3 * j + 1]), 2.0f, 1e-4f) << j;
    EXPECT_NEAR(c.points[3 * j + 2], 0.0f, 1e-5f) << j;
  }
  EXPECT_NEAR(c.points.back(), 3.0f, 1e-4f);
}

TEST_F(SurfaceGrids, WithoutSurfacesOrWithoutAViewerNothingIsWritten) {
  CMDSTA.sub_item = 17;
  type_lines({"1", "x"});
  shade_surfaces();
  std::string said = testsupport::read_file(box_.path() / "console.txt");
  EXPECT_NE(said.find("No Surfaces To Shade"), std::string::npos) << said;
  // A surface but no viewer installed: said so, and no point file.
  plane();
  const std::string before = shade_points_file();
  type_lines({"1", "x"});
  shade_surfaces();
  said = testsupport::read_file(box_.path() / "console.txt");
  EXPECT_NE(said.find("Not Installed"), std::string::npos) << said;
  EXPECT_EQ(shade_points_file(), before);
}

}  // namespace
