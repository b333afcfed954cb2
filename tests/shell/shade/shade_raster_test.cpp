// The renderer's rasterising and lighting: triangles scan-converted into
// small images checked pixel by pixel, the depth test, culling, the
// projections of a unit cube, the view moves and the guarded divisions.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/shell/shade/shade_fixture.h"

namespace {

class ShadeRasterTest : public ShadeTest {
 protected:
  static ShadeTriangle triangle(std::array<std::int32_t, 3> x, std::array<std::int32_t, 3> y, std::uint8_t colour,
                                float z = 0.0f) {
    ShadeTriangle t;
    t.x = x;
    t.y = y;
    t.z = {z, z, z};
    t.colour = colour;
    return t;
  }
  static constexpr std::uint8_t A = 65, B = 66, C = 67;
  const std::vector<std::pair<std::uint8_t, char>> legend = {{A, 'A'}, {B, 'B'}, {C, 'C'}};
};

TEST_F(ShadeRasterTest, ARightTriangleFillsItsRowsFromTheLeftSideToTheHypotenuse) {
  image_of(7, 6);  // 8 x 7
  fill_shade_triangle(3, triangle({0, 4, 0}, {0, 0, 4}, A), {});
  const std::vector<std::string> want = {"........", "........", "A.......", "AA......",
                                         "AAA.....", "AAAA....", "AAAAA..."};
  EXPECT_EQ(image_text(legend), want);
}

TEST_F(ShadeRasterTest, APixelSharedByTwoTrianglesIsDrawnOnceByTheFirst) {
  image_of(7, 6);
  fill_shade_triangle(3, triangle({0, 4, 0}, {0, 0, 4}, A), {});
  fill_shade_triangle(3, triangle({4, 4, 0}, {0, 4, 4}, B), {});
  const std::vector<std::string> want = {"........", "........", "ABBBB...", "AABBB...",
                                         "AAABB...", "AAAAB...", "AAAAA..."};
  EXPECT_EQ(image_text(legend), want);
}

TEST_F(ShadeRasterTest, TheDepthTestIsStrict) {
  image_of(7, 6);
  fill_shade_triangle(3, triangle({0, 4, 0}, {0, 0, 4}, A, 1.0f), {});
  fill_shade_triangle(3, triangle({0, 4, 0}, {0, 0, 4}, B, 1.0f), {});
  EXPECT_EQ(image_text(legend)[6], "AAAAA...");  // equal depth: the first stays
  fill_shade_triangle(3, triangle({0, 4, 0}, {0, 0, 4}, C, 1.5f), {});
  EXPECT_EQ(image_text(legend)[6], "CCCCC...");  // nearer wins
  fill_shade_triangle(3, triangle({0, 4, 0}, {0, 0, 4}, A, 0.5f), {});
  EXPECT_EQ(image_text(legend)[6], "CCCCC...");
}

TEST_F(ShadeRasterTest, DegenerateTrianglesDrawOnePixelOrNothing) {
  image_of(7, 6);
  // All three vertices on row 2: only vertex 0's pixel.
  fill_shade_triangle(3, triangle({1, 4, 6}, {2, 2, 2}, A), {});
  // Two vertices on one pixel: nothing.
  fill_shade_triangle(3, triangle({3, 3, 6}, {5, 5, 0}, B), {});
  const std::vector<std::string> want = {"........", "........", "........", "........",
                                         ".A......", "........", "........"};
  EXPECT_EQ(image_text(legend), want);
}

TEST_F(ShadeRasterTest, ATrianglePartlyOutsideDrawsOnlyItsPixelsInside) {
  image_of(7, 6);
  fill_shade_triangle(3, triangle({-2, 10, -2}, {-2, -2, 10}, A), {});
  // Row r spans columns -2 .. 8 - r.
  const std::vector<std::string> want = {"AAA.....", "AAAA....", "AAAAA...", "AAAAAA..",
                                         "AAAAAAA.", "AAAAAAAA", "AAAAAAAA"};
  EXPECT_EQ(image_text(legend), want);
}

TEST_F(ShadeRasterTest, EdgeSpansFollowTheSidesSteepness) {
  struct Case {
    std::int32_t xa, ya, xb, yb, row;
    bool found;
    std::int32_t first, last;
  };
  const Case cases[] = {
      {0, 0, 6, 0, 0, true, 0, 6},  // within one row
      {0, 0, 6, 0, 1, false, 0, 0},  // another row
      {0, 0, 2, 6, 3, true, 1, 1},  // steep: 0 + 3 x 2 / 6
      {0, 0, 6, 2, 1, true, 1, 4},  // shallow: trunc(6 x 0.5 / 2) .. trunc(6 x 1.49 / 2)
  };
  for (const Case& c : cases) {
    std::int32_t first = 0, last = 0;
    EXPECT_EQ(edge_span_on_row(c.xa, c.ya, c.xb, c.yb, c.row, first, last), c.found) << c.row;
    if (!c.found) continue;
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

// One cell 0..4 x 0..4 mapped one unit a pixel, drawn flat.
class ShadeCellTest : public ShadeRasterTest {
 protected:
  void prepare(float nz) {
    image_of(7, 6);
    ShadeState& s = shade_state();
    ShadeObject o = plane_grid(2, 2, 0.0f, nz);
    for (std::size_t p = 0; p < o.points.size(); p += 3) o.points[p] *= 4, o.points[p + 1] *= 4;
    s.objects = {o};
    build_shade_ramps();
    s.lights[0] = {1, 1, 1.0f, 0, 0, 0, 0, 0};
    s.settings.ambient = 1.0f;
    s.maximum = {4, 4, 0};
    s.minimum = {0, 0, 0};
    map_shade_screen();
    // One unit a pixel from the image's corner.
    s.scale = 1.0f;
    s.half_width = 0.0f;
    s.half_height = 0.0f;
  }
};

TEST_F(ShadeCellTest, BackFacesAreCulledOnlyWhenAsked) {
  prepare(-1.0f);
  set_back_face_culling(1);
  ASSERT_EQ(render_mode(3), 1);
  for (const std::string& row : image_text()) EXPECT_EQ(row, "........");
  set_back_face_culling(0);
  ASSERT_EQ(render_mode(3), 1);
  EXPECT_EQ(image_text()[6], "#####...");
  EXPECT_EQ(image_text()[2], "#####...");
}

TEST_F(ShadeCellTest, AFullAmbientLightGivesTheWhiteEndOfTheRampNeverBeyond) {
  prepare(1.0f);
  shade_state().lights[1] = {1, 1, 5.0f, 0, 0, 0, 0, 0};  // far too strong
  ASSERT_EQ(render_mode(3), 1);
  const ShadeState& s = shade_state();
  EXPECT_EQ(s.image[0], 255);  // ramp[S - 1]
  ASSERT_EQ(render_mode(4), 1);
  EXPECT_EQ(s.image[0], 255);
  const std::vector<float> v = light_vertices(s.objects[0]);
  for (float i : v) EXPECT_EQ(i, 212.0f);
}

TEST_F(ShadeCellTest, HiddenLinesOutlineTheCellAndLeaveItsInsideBlank) {
  prepare(1.0f);
  ASSERT_EQ(render_mode(2), 1);
  const auto rows = image_text();
  EXPECT_EQ(rows[2], "#####...");  // top row
  EXPECT_EQ(rows[6], "#####...");  // bottom row
  EXPECT_EQ(rows[4], "#...#...");  // the sides; the diagonal is not drawn
}

TEST_F(ShadeCellTest, EdgesAreDrawnInTheEdgeColourWithoutTheDiagonal) {
  prepare(1.0f);
  set_show_edges(1);
  set_white_edges(0);
  ASSERT_EQ(render_mode(3), 1);
  const ShadeState& s = shade_state();
  const auto at = [&](std::int32_t c, std::int32_t r) { return s.image[static_cast<std::size_t>(r * s.width + c)]; };
  // The full ambient light shades the cell white; black edges.
  EXPECT_EQ(at(0, 2), 0);  // on side A-B
  EXPECT_EQ(at(2, 4), 0);  // on side B-D
  EXPECT_EQ(at(2, 2), 255);  // on the diagonal A-D only
  EXPECT_EQ(at(1, 2), 255);
}

TEST_F(ShadeRasterTest, TheUnitCubeProjectsAsWorkedByHand) {
  ShadeState& s = shade_state();
  ShadeObject cube;
  cube.per_row = 2;
  cube.rows = 2;
  cube.points = {1, 1, 1, -1, -1, -1, 1, 1, -1, 0, 0, 0};
  cube.normals.assign(12, 0.0f);
  s.objects = {cube};
  s.scale = 10.0f;
  s.half_width = 50.0f;
  s.half_height = 40.0f;
  struct Case {
    std::int32_t projection;
    std::array<float, 3> eye;
    std::array<float, 6> screen;  // (sx, sy) of the first three points
  };
  const Case cases[] = {
      {0, {0, 0, 100}, {60, 50, 40, 30, 60, 50}},
      // Oblique: sx = (x - z ex / ez) 10 + 50 with eye (1, 2, 10).
      {0, {1, 2, 10}, {59, 48, 41, 32, 61, 52}},
      // Perspective: k = z / (ez - z), sx = (x - k (ex - x)) 10 + 50.
      {1,
       {0, 0, 10},
       {50 + 100.0f / 9.0f, 40 + 100.0f / 9.0f, 50 - 100.0f / 11.0f, 40 - 100.0f / 11.0f, 50 + 100.0f / 11.0f,
        40 + 100.0f / 11.0f}},
  };
  for (const Case& c : cases) {
    s.settings.projection = c.projection;
    s.settings.eye = c.eye;
    project_shade_points();
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_NEAR(s.objects[0].screen[k], c.screen[k], 1e-3f) << c.projection << " " << c.eye[0] << " word " << k;
  }
}

TEST_F(ShadeRasterTest, AnEyeLevelWithAPointOrOnTheImagePlaneGivesFinitePixels) {
  ShadeState& s = shade_state();
  s.objects = {plane_grid(2, 2, 10.0f, 1.0f)};
  s.scale = 10.0f;
  s.settings.projection = 1;
  s.settings.eye = {0, 0, 10};  // every point level with the eye
  project_shade_points();
  for (float v : s.objects[0].screen) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(shade_pixel(std::nanf("")), shade_pixel(-1e30f));
  s.settings.projection = 0;
  s.settings.eye = {1, 1, 0};  // oblique without a depth: seen straight on
  project_shade_points();
  EXPECT_FLOAT_EQ(s.objects[0].screen[2], 10.0f);
}

TEST_F(ShadeRasterTest, AModelWithoutXAndYRangeIsMappedAtAUnitScale) {
  image_of(40, 30);
  ShadeState& s = shade_state();
  s.maximum = {0, 0, 5};
  s.minimum = {0, 0, -5};
  map_shade_screen();
  EXPECT_EQ(s.extent, 1.0f);
  EXPECT_FLOAT_EQ(s.scale, 21.0f);  // 0.7 x 30
}

TEST_F(ShadeRasterTest, PansAddUpAndAZoomIsUndoneByItsInverse) {
  ShadeState& s = shade_state();
  s.extent = 3.0f;
  s.objects = {plane_grid(3, 2, 1.0f, 1.0f)};
  ShadeState twice = s;
  pan_shade_model(0.2f, 1);
  pan_shade_model(0.2f, 1);
  const std::vector<float> two = s.objects[0].points;
  s.objects = twice.objects;
  pan_shade_model(0.4f, 1);
  for (std::size_t k = 0; k < two.size(); ++k) EXPECT_NEAR(two[k], s.objects[0].points[k], 1e-5f);
  EXPECT_NEAR(s.objects[0].points[0], 1.2f, 1e-6f);  // 0 + 0.4 x 3
  const std::vector<float> before = s.objects[0].points;
  zoom_shade_model(0.2f);
  EXPECT_NEAR(s.objects[0].points[3], (1.0f + 1.2f) * 1.2f, 1e-5f);
  zoom_shade_model(1.0f / 1.2f - 1.0f);
  for (std::size_t k = 0; k < before.size(); ++k) EXPECT_NEAR(before[k], s.objects[0].points[k], 1e-5f);
  EXPECT_NEAR(s.extent, 3.0f, 1e-5f);
}

TEST_F(ShadeRasterTest, TurnsFollowTheRightHandRule) {
  ShadeState& s = shade_state();
  ShadeObject o;
  o.per_row = 1;
  o.rows = 1;
  o.points = {0, 1, 0};
  o.normals = {1, 0, 0};
  s.objects = {o};
  rotate_shade_model(1.5707964f, 1);  // y to z
  EXPECT_NEAR(s.objects[0].points[2], 1.0f, 1e-6f);
  rotate_shade_model(1.5707964f, 3);  // x to y, on the normal
  EXPECT_NEAR(s.objects[0].normals[1], 1.0f, 1e-6f);
  rotate_shade_model(1.5707964f, 2);  // z to x
  EXPECT_NEAR(s.objects[0].points[0], 1.0f, 1e-6f);
}

TEST_F(ShadeRasterTest, ANegativeBaseToAFractionalPowerGivesNoHighlight) {
  EXPECT_EQ(shade_power(-0.5f, 1.5f), 0.0f);
  EXPECT_FLOAT_EQ(shade_power(-0.5f, 2.0f), 0.25f);
  EXPECT_FLOAT_EQ(shade_power(0.25f, 0.5f), 0.5f);
}

}  // namespace
