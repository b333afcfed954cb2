// Entity transformation in place: rotation transforms, rotation by type, journal, arcs carried into a new plane.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/store/entity_read.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

using Matrix = std::array<float, 12>;

class EntityTransform : public TransformFixture {
 protected:
  void expect_near(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 2e-6f) << what << " word " << k;
  }
  void rotate(std::int32_t id, float degrees, std::array<float, 2> c, std::int32_t mode = -ROTATE_IN_VIEW,
              float scale = 1.0f, std::array<float, 3> d = {0, 0, 0}) {
    const float p[2] = {degrees, scale};
    gm35(id, c.data(), p, mode, d.data());
  }
};

Matrix built(std::int32_t kind, std::int32_t line, std::array<float, 3> q, float angle, RotationStatus want) {
  Matrix m;
  m.fill(7.0f);
  const std::int32_t k[2] = {kind, line};
  EXPECT_EQ(build_rotation_transform(k, q.data(), angle, m.data()), want) << "kind " << kind;
  return m;
}

TEST_F(EntityTransform, RotationTransformsAboutTheAxes) {
  struct Case {
    const char* what;
    std::int32_t kind;
    std::array<float, 3> q;
    Matrix want;
  } cases[] = {
      // The single-precision sine of 90 degrees is exactly 1; the clean-up
      // removes the cosine's residue beside it.
      {"z, 90 degrees", 1, {0, 0, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"no kind is z", 0, {0, 0, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"x, 90 degrees", 2, {0, 0, 0}, {1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0}},
      {"y, 90 degrees", 3, {0, 0, 0}, {0, 0, 1, 0, 1, 0, -1, 0, 0, 0, 0, 0}},
      // About (1, 0, 0): T = q - R q = (1, 0, 0) - (0, 1, 0).
      {"z about a point", 1, {1, 0, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 1, 1, -1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(built(c.kind, 0, c.q, 90, ROTATION_BUILT), c.want) << c.what;
  // A kind above 4 leaves the transform as it was.
  Matrix untouched;
  untouched.fill(7.0f);
  EXPECT_EQ(built(5, 0, {0, 0, 0}, 90, ROTATION_UNCHANGED), untouched);
}

TEST_F(EntityTransform, RotationTransformAboutALine) {
  const std::int32_t axis = make_curve({2, 0, 0, {}, {0, 1, 0, 0, 0, 0, 0, 1}});
  // Each row is the image of a unit vector turned about the line's direction
  // (here z); the centre nearer its start keeps the angle.
  EXPECT_EQ(built(4, axis, {0, 0, 0}, 90, ROTATION_BUILT), (Matrix{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}));
  // Nearer its end, the angle is negated.
  EXPECT_EQ(built(4, axis, {0, 0, 1}, 90, ROTATION_BUILT), (Matrix{0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
  // A line of no length has no axis: the transform is cleared and refused.
  const std::int32_t dot = make_curve({2, 0, 0, {}, {0, 1, 2, 2, 2, 2, 2, 2}});
  Matrix cleared{};
  EXPECT_EQ(built(4, dot, {0, 0, 0}, 90, ROTATION_NO_AXIS), cleared);
  EXPECT_EQ(built(4, 0, {0, 0, 0}, 90, ROTATION_NO_AXIS), cleared);
}

TEST_F(EntityTransform, RotationInTheViewPlaneByType) {
  struct Case {
    const char* what;
    Curve in;
    std::vector<float> want;
  } cases[] = {
      {"point", {1, 0, 0, {}, {2, 1, 5}}, {1, 2, 5}},
      {"line", {2, 0, 0, {}, {0, 1, 2, 1, 0, 3, 1, 0}}, {0, 1, 1, 2, 0, 1, 3, 0}},
      {"arc: angles advanced, centre turned", {3, 0, 0, {}, {0, kPi / 2, 2, 1, 3, 1}}, {kPi / 2, kPi, 1, 2, 3, 1}},
      {"conic: axis turned with the points",
       {4, 2, 0, {2, 10}, {0, 1, 0, 2, 1, 0, 1, 1, 1, 1, 1, 0, 1}},
       {0, 1, 0, 1, 2, 1, 0, 1, 1, 1, 1, 1, 0}},
      {"2-D string", {8, 0, 0, {2}, {1, 2, 4, 2, 1, 1, 3}}, {1, 2, 4, 1, 2, -1, 1}},
      {"line and arc string: arc angles in degrees",
       {11, 0, 0, {2, 0, -1}, {4, 2, 1, 10, 20, 2, 1, 1}},
       {4, 1, 2, 100, 110, 1, 2, 1}},
      {"label", {34, 0, 0, {}, {2, 1, 9, 2, 1, 2, 1, 2, 1, 0, 0.5f}}, {1, 2, 9, 1, 2, 1, 2, 1, 2, 0, 0.5f + kPi / 2}},
      {"note", {37, 0, 0, {}, {2, 1, 1, 0, 0.25f}}, {1, 2, 1, 0, 0.25f + kPi / 2}},
      {"centerline", {38, 0, 0, {}, {0, 2, 1, 1, 0.25f}}, {0, 1, 2, 1, 0.25f + kPi / 2}},
      {"linear dimension: unchanged", {32, 0, 0, {}, {2, 1, 1, 2, 1}}, {2, 1, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    const std::int32_t id = make_curve(c.in);
    rotate(id, 90, {1, 1});
    expect_near(reals_of(id), c.want, c.what);
  }
}

TEST_F(EntityTransform, PlanarSplineAnglesStayInOneTurn) {
  const std::int32_t spline = make_curve({5, 0, 0, {2, 5, 7, 7}, {0, 1, 1, 1, 1, 2, 1, 0, 0, 0, 1, 1, 6, 0, 0, 1}});
  rotate(spline, 90, {1, 1});
  EXPECT_EQ(ints_of(spline), (std::vector<std::int32_t>{2, 5, 0, 0}));
  // 6 + pi/2 is beyond a turn: it comes back as 6 + pi/2 - 2 pi.
  expect_near(reals_of(spline), {0, 1, 1, 1, 1, 1, 2, 0, 0, 0, 1, 1, 6 + kPi / 2 - 2 * kPi, 0, 0, 1}, "spline");
}

TEST_F(EntityTransform, MemberRecordsAreTurned) {
  const std::int32_t string = make_3d_string({{{2, 1, 4}, {1, 1, 5}}});
  rotate(string, 90, {1, 1});
  eu04(string);
  const std::int32_t record = entity_int(1);
  expect_near(reals_of(record), {1, 2, 4, 1, 1, 5}, "3-D string record");
}

TEST_F(EntityTransform, ScaleAndMoveAfterARotation) {
  const std::int32_t point = make_curve({1, 0, 0, {}, {2, 1, 5}});
  // Scale 1: the move is not applied.
  rotate(point, 90, {1, 1}, -ROTATE_IN_VIEW, 1.0f, {100, 0, 0});
  expect_near(reals_of(point), {1, 2, 5}, "scale 1");
  // Scale 2: about the origin, then the move.
  rotate(point, 0, {1, 1}, -ROTATE_IN_VIEW, 2.0f, {1, 0, 0});
  expect_near(reals_of(point), {3, 4, 10}, "scale 2");
  // Move and scale only.
  const float p[2] = {0.0f, 2.0f};
  const float c[2] = {0.0f, 0.0f};
  const float d[3] = {1, 1, 1};
  gm35(point, c, p, -MOVE_AND_SCALE, d);
  expect_near(reals_of(point), {7, 9, 21}, "move and scale");
}

TEST_F(EntityTransform, RotationHappensInTheCurrentViewsPlane) {
  const std::int32_t line = make_curve({2, 0, 0, {}, {0, 1, 0, 0, 0, 1, 0, 0}});
  VIEWST.current_view = front_;
  // Seen from the front, (0, 0, 0) is (10, 20) and (1, 0, 0) is (11, 20);
  // turned about (10, 20) the end rises to (10, 21): model z 1.
  rotate(line, 90, {10, 20});
  expect_near(reals_of(line), {0, 1, 0, 0, 0, 0, 0, 1}, "line");
  // A conic of another view is not rotated.
  const std::int32_t conic = make_curve({4, 2, top_, {2, 10}, {0, 1, 0, 2, 1, 0, 1, 1, 1, 1, 1, 0, 1}});
  rotate(conic, 90, {10, 20});
  expect_near(reals_of(conic), {0, 1, 0, 2, 1, 0, 1, 1, 1, 1, 1, 0, 1}, "conic");
}

TEST_F(EntityTransform, JournalOnlyForAPositiveMode) {
  const std::int32_t point = make_curve({1, 0, 0, {}, {2, 1, 5}});
  const std::int32_t dimension = make_curve({32, 0, 0, {}, {2, 1, 1, 2, 1}});
  rotate(point, 90, {1, 1}, -ROTATE_IN_VIEW);
  EXPECT_EQ(count_journalled('M', point, 0), 0);
  rotate(point, 90, {1, 1}, ROTATE_IN_VIEW);
  EXPECT_EQ(count_journalled('M', point, 0), 1);
  // A dimension is recorded even though a rotation leaves it as it is.
  rotate(dimension, 90, {1, 1}, ROTATE_IN_VIEW);
  EXPECT_EQ(count_journalled('M', dimension, 0), 1);
  expect_near(reals_of(dimension), {2, 1, 1, 2, 1}, "dimension");
}

TEST_F(EntityTransform, GeneralTransforms) {
  const std::int32_t point = make_curve({1, 0, 0, {}, {2, 1, 5}});
  // A cleared transform (a refused axis) would collapse the entity: refused.
  std::fill_n(general_transform(), 12, 0.0f);
  rotate(point, 0, {0, 0}, GENERAL_TRANSFORM);
  expect_near(reals_of(point), {2, 1, 5}, "cleared transform");
  EXPECT_EQ(count_journalled('M', point, 0), 0);

  const std::int32_t z90[2] = {1, 0};
  const float origin[3] = {0, 0, 0};
  ASSERT_EQ(build_rotation_transform(z90, origin, 90, general_transform()), ROTATION_BUILT);
  rotate(point, 0, {0, 0}, -GENERAL_TRANSFORM);
  expect_near(reals_of(point), {-1, 2, 5}, "point");
  // A conic turned in its plane keeps its shape; its axis turns with it.
  const std::int32_t conic = make_curve({4, 2, 0, {2, 10}, {0, 1, 3, 2, 0, 0, 2, 0, 0, 2, 1, 0, 1}});
  rotate(conic, 0, {0, 0}, -GENERAL_TRANSFORM);
  expect_near(reals_of(conic), {0, 1, 3, 0, 2, -2, 0, 0, 0, 2, 1, 1, 0}, "conic");
  // Tilted out of its plane it is left as it was.
  const std::int32_t x90[2] = {2, 0};
  ASSERT_EQ(build_rotation_transform(x90, origin, 90, general_transform()), ROTATION_BUILT);
  rotate(conic, 0, {0, 0}, -GENERAL_TRANSFORM);
  expect_near(reals_of(conic), {0, 1, 3, 0, 2, -2, 0, 0, 0, 2, 1, 1, 0}, "tilted conic");
}

TEST_F(EntityTransform, ArcCarriedIntoTheViewOfItsNewPlane) {
  const std::int32_t arc = make_curve({3, 0, 0, {}, {0, kPi / 2, 1, 2, 0, 1}});
  // Turned 90 degrees about x, the top view's arc stands in the front view's
  // plane: centre (1, 0, 2) in the model, (11, 22, 30) in the front view.
  const std::int32_t x90[2] = {2, 0};
  const float origin[3] = {0, 0, 0};
  ASSERT_EQ(build_rotation_transform(x90, origin, 90, general_transform()), ROTATION_BUILT);
  replane_arc_by_transform(arc, general_transform());
  expect_near(reals_of(arc), {0, kPi / 2, 11, 22, 30, 1}, "arc");
  eu02(arc);
  EXPECT_EQ(ENTHDR.view, front_);
  EXPECT_EQ(view_use(top_), -1.0f);
  EXPECT_EQ(view_use(front_), 1.0f);
  // Turned about z it stays in the current view.
  const std::int32_t flat = make_curve({3, 0, 0, {}, {0, kPi / 2, 1, 0, 0, 1}});
  const std::int32_t z90[2] = {1, 0};
  ASSERT_EQ(build_rotation_transform(z90, origin, 90, general_transform()), ROTATION_BUILT);
  rotate(flat, 0, {0, 0}, -GENERAL_TRANSFORM);
  expect_near(reals_of(flat), {kPi / 2, kPi, 0, 1, 0, 1}, "flat arc");
  eu02(flat);
  EXPECT_EQ(ENTHDR.view, top_);
  // A transform that flattens its plane leaves it alone, and so does a
  // rotation of an arc of another view while the transform is cleared.
  const float flatten[12] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  replane_arc_by_transform(flat, flatten);
  expect_near(reals_of(flat), {kPi / 2, kPi, 0, 1, 0, 1}, "flattened");
  std::fill_n(general_transform(), 12, 0.0f);
  rotate(arc, 90, {0, 0});
  expect_near(reals_of(arc), {0, kPi / 2, 11, 22, 30, 1}, "cleared transform");
  // An arc without a radius is left alone.
  const std::int32_t none = make_curve({3, 0, 0, {}, {0, 1, 1, 2, 0, 0}});
  replane_arc_by_transform(none, general_transform());
  EXPECT_EQ(reals_of(none), (std::vector<float>{0, 1, 1, 2, 0, 0}));
}

}  // namespace
