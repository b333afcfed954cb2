// View frames: rotations of a working view, the frame of a plane or a
// normal, the view facing along a direction, the parallel test and the
// plane's view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/geom/view_mapping.h"
#include "engine/store/view_records.h"
#include "engine/views/plane_view.h"
#include "engine/views/view_frames.h"
#include "engine/views/view_tests.h"
#include "tests/engine/views/views_fixture.h"

namespace {

using Vec = std::array<float, 3>;
// A quarter turn in single precision. Its cosine is not exactly 0, so turned vectors are compared
// within a tolerance.
constexpr float RIGHT_ANGLE = 1.5707964f;

// The twelve words are three rows of a rotation and then a translation. Each result component is a
// row times v plus its translation word, so a matrix passed here must have all twelve words
// filled.
Vec moved_by(const float m[12], const Vec& v) {
  Vec out{};
  gm15(v.data(), m, out.data());
  return out;
}

void expect_vec(const Vec& got, const Vec& want, const std::string& what) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-5f) << what << " component " << k;
}

// Axes 0, 1 and 2 are x, y and z. The sense is not the same for all three: a positive angle about
// z takes x to y, and about y takes z to x, but about x it takes y to -z.
TEST(ViewRotations, AQuarterTurnAboutEachViewAxisMovesTheOtherAxes) {
  struct Case {
    std::int32_t axis;
    Vec in, out;
  };
  // Matrices row by row: z [c,-s,0; s,c,0; 0,0,1], x [1,0,0; 0,c,s; 0,-s,c],
  // y [c,0,s; 0,1,0; -s,0,c], with c = 0 and s = 1.
  const Case cases[] = {
      {2, {1, 0, 0}, {0, 1, 0}},  {2, {0, 1, 0}, {-1, 0, 0}}, {2, {0, 0, 1}, {0, 0, 1}},
      {0, {0, 1, 0}, {0, 0, -1}}, {0, {0, 0, 1}, {0, 1, 0}},  {0, {1, 0, 0}, {1, 0, 0}},
      {1, {1, 0, 0}, {0, 0, -1}}, {1, {0, 0, 1}, {1, 0, 0}},  {1, {0, 1, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    float q[12];
    view_axis_rotation(c.axis, RIGHT_ANGLE, q);
    expect_vec(moved_by(q, c.in), c.out, "axis " + std::to_string(c.axis));
    EXPECT_EQ(q[9], 0.0f);
    EXPECT_EQ(q[11], 0.0f);
  }
}

// With the turned unit vectors as rows, applying the matrix turns a vector the opposite way. About
// z, (1, 0, 0) goes to (0, -1, 0) here, whereas view_axis_rotation sends it to (0, 1, 0), so the
// two are not interchangeable.
TEST(ViewRotations, ARotationAboutADirectionTurnsTheUnitVectorsRowByRow) {
  struct Case {
    Vec axis, in, out;
  };
  // Row i is e_i turned about the axis: about z the rows are (0, 1, 0),
  // (-1, 0, 0), (0, 0, 1); about x they are (1, 0, 0), (0, 0, 1), (0, -1, 0).
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    float q[12];
    direction_rotation(c.axis.data(), RIGHT_ANGLE, q);
    expect_vec(moved_by(q, c.in), c.out, "about " + std::to_string(c.axis[0]) + std::to_string(c.axis[2]));
  }
}

// The new rotation acts after the one already in m, and the result replaces m. The translation (1,
// 2, 3) becomes (0 * 1 - 1 * 2, 1 * 1 + 0 * 2, 3) = (-2, 1, 3).
TEST(ViewRotations, AComposedRotationTurnsTheTranslationToo) {
  float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
  float q[12];
  view_axis_rotation(2, RIGHT_ANGLE, q);
  compose_rotation(m, q);
  const float want[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, -2, 1, 3};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(m[k], want[k], 1e-5f) << "word " << k;
}

// The y row runs from P0 to P1, the z row is the unit normal and the x row is y cross z. The depth
// word is d over the length of the normal: for (0, 2, 0, 4) it is 4 / 2 = 2, and the point (0, -2,
// 0) then gets -2 + 2 = 0.
TEST(PlaneFrames, APlaneGivesRowsFromTwoOfItsPointsAndDepthZeroOnIt) {
  struct Case {
    std::array<float, 4> plane;
    Vec x, y, z;
    float tz;
    Vec on_plane;
  };
  const Case cases[] = {
      // z = 5: P0 (0, 0, 5), P1 (1, 0, 5).
      {{0, 0, 1, -5}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, -5.0f, {0, 0, 5}},
      // x = 2: a largest, P0 (2, 0, 0), P1 (2, 1, 0).
      {{1, 0, 0, -2}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, -2.0f, {2, 0, 0}},
      // 2 y + 4 = 0: b largest, P0 (0, -2, 0), P1 (0, -2, 1).
      {{0, 2, 0, 4}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 2.0f, {0, -2, 0}},
      // c largest but negative with a not 0: the a points, P0 (-6, 0, 0).
      {{0.5f, 0, -1, 3}, {-0.894427f, 0, -0.447214f}, {0, 1, 0}, {0.447214f, 0, -0.894427f}, 2.683282f, {-6, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.plane[0]) + " " + std::to_string(c.plane[1]) + " " + std::to_string(c.plane[2]));
    float m[12];
    // Preset to a value other than 0, so the check proves that the call writes the flag.
    std::int32_t flag = 7;
    plane_to_matrix(c.plane.data(), flag, m);
    EXPECT_EQ(flag, 0);
    expect_vec({m[0], m[1], m[2]}, c.x, "x row");
    expect_vec({m[3], m[4], m[5]}, c.y, "y row");
    expect_vec({m[6], m[7], m[8]}, c.z, "z row");
    EXPECT_EQ(m[9], 0.0f);
    EXPECT_EQ(m[10], 0.0f);
    EXPECT_NEAR(m[11], c.tz, 1e-5f);
    EXPECT_NEAR(moved_by(m, c.on_plane)[2], 0.0f, 1e-5f);
  }
}

// The x row is the unit of reference cross normal, and the y row is normal cross x. With z as
// reference that product shrinks to nothing as the normal nears z, which is why y takes over
// there. The last case has 0.01 in x, below 1/64 = 0.015625.
TEST(PlaneFrames, ANormalNearZTakesYAsReferenceOtherwiseZ) {
  struct Case {
    Vec n, x, y;
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      // Within 1/64 of z: reference (0, 1, 0), x = unit((0, 1, 0) x n).
      {{0.01f, 0, 0.99995f}, {0.99995f, 0, -0.01f}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    float f[9];
    frame_from_normal(c.n.data(), f);
    const std::string what = std::to_string(c.n[0]) + " " + std::to_string(c.n[1]) + " " + std::to_string(c.n[2]);
    expect_vec({f[0], f[1], f[2]}, c.x, what + " x");
    expect_vec({f[3], f[4], f[5]}, c.y, what + " y");
    expect_vec({f[6], f[7], f[8]}, c.n, what + " n");
  }
}

class ViewFrames : public ViewsFixture {};

// Views 1 and 3 both face up, and the lower number wins. A normal pointing the opposite way does
// not match, and the result is then 0, not the -1 set before the call.
TEST_F(ViewFrames, TheViewFacingAlongANormalIsTheFirstAndNeverTheOpposite) {
  struct Case {
    Vec normal;
    std::int32_t number;  // 0: none
  };
  // Views 1 and 3 are top views (z up), 2 and 4 front views (z = (0, -1, 0)).
  const Case cases[] = {
      {{0, 0, 1}, 1}, {{0, -1, 0}, 2}, {{0, 0, -1}, 0}, {{0, 1, 0}, 0}, {{1, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    std::int32_t view = -1;
    find_view_with_normal(c.normal.data(), view);
    EXPECT_EQ(view, c.number == 0 ? 0 : views_[static_cast<std::size_t>(c.number)])
        << c.normal[0] << " " << c.normal[1] << " " << c.normal[2];
  }
}

// Unlike the search by normal, this test disregards the sense of the axes, so the bottom view
// counts as parallel to the top view. An id of 0 stands for the model view.
TEST_F(ViewFrames, ViewsAreParallelWhenTheirZAxesAreWhateverTheirSense) {
  struct Case {
    std::int32_t a, b, parallel;
  };
  const std::int32_t bottom = make_view({1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0});
  const Case cases[] = {
      {views_[1], views_[3], 1}, {views_[1], bottom, 1},
      {views_[1], views_[2], 0}, {0, views_[1], 1},  // the model view faces up
      {views_[2], views_[4], 1}, {views_[2], 0, 0},
  };
  for (const Case& c : cases) {
    std::int32_t result = 9;
    test_views_parallel(c.a, c.b, result);
    EXPECT_EQ(result, c.parallel) << c.a << " " << c.b;
  }
}

// The plane is z = 5, facing the same way as view 1, so that view is reused. The depth carries the
// distance, no view is added and option_word keeps its 0.
TEST_F(ViewFrames, APlaneFacingADefinedViewGivesThatViewAndItsDepth) {
  const float plane[4] = {0, 0, 1, -5};
  float depth = 0;
  std::int32_t view = 0;
  CMDSTA.option_word = 0;
  plane_view_matrix(plane, depth, view);
  EXPECT_EQ(view, views_[1]);
  EXPECT_NEAR(depth, 5.0f, 1e-5f);
  EXPECT_EQ(VIEWST.defined_views, 4);
  EXPECT_EQ(CMDSTA.option_word, 0);
}

// These are the same points, z = 5, but the normal points down, so view 1 will not do. The new
// view holds the distance in its own translation, and the depth therefore drops from the preset 3
// to 0.
TEST_F(ViewFrames, TheOppositePlaneGetsANewViewOnIt) {
  const float plane[4] = {0, 0, -1, 5};
  float depth = 3;
  std::int32_t view = 0;
  plane_view_matrix(plane, depth, view);
  EXPECT_EQ(VIEWST.defined_views, 5);
  std::int32_t fifth = 0;
  view_number_to_id(5, fifth);
  EXPECT_EQ(view, fifth);
  EXPECT_EQ(depth, 0.0f);
  EXPECT_EQ(CMDSTA.option_word, -999);
  // The model plane (0, 0, -1, 5): rows x (0, 1, 0), y (1, 0, 0), z (0, 0, -1),
  // T (0, 0, 5), so the plane's points lie at depth 0.
  const float want[12] = {0, 1, 0, 1, 0, 0, 0, 0, -1, 0, 0, 5};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(record_word(view, k + 1), want[k], 1e-5f) << "word " << k + 1;
}

// A view's record holds its matrix in words 1 to 12 and its window in words 13 to 16. Releasing
// view 4 is refused while the fifth lies behind it, and its record stays.
TEST_F(ViewFrames, OnlyTheLastViewRecordGivesItsRoomBack) {
  const float turned[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0};
  const float corners[4] = {1, 2, 3, 4};
  std::int32_t id = 0, number = 0;
  store_view_with_window(turned, corners, id, number);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(record_word(id, 13), 1.0f);
  EXPECT_EQ(record_word(id, 16), 4.0f);
  EXPECT_FALSE(release_view_record(views_[4]));
  EXPECT_TRUE(view_record_exists(views_[4]));
  EXPECT_TRUE(release_view_record(id));
  EXPECT_FALSE(view_record_exists(id));
  // The next record takes the same place.
  std::int32_t again = 0;
  // The id comes back for a different record, so an id kept from before the release would now name
  // the new view.
  store_view_with_window(turned, corners, again, number);
  EXPECT_EQ(again, id);
}

}  // namespace
