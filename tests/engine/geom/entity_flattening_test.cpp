// Arcs seen from another view (arc, ellipse, line) and entities flattened into the current view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/geom/entity_flattening.h"
#include "engine/geom/entity_layouts.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.2831855f;

// A view turned by `degrees` about the model x axis: its rows are the model
// axes seen from it.
Transform tilted_about_x(double degrees) {
  const auto c = static_cast<float>(std::cos(degrees * 3.14159265358979 / 180.0));
  const auto s = static_cast<float>(std::sin(degrees * 3.14159265358979 / 180.0));
  return {1, 0, 0, 0, c, -s, 0, s, c, 0, 0, 0};
}

class EntityFlattening : public TransformFixture {
 protected:
  Copy flattened(std::int32_t id, float s, std::array<float, 3> o) {
    return copied(flatten_entity_data_to_view, id, s, o);
  }
  void expect_near(const std::vector<float>& got, const std::vector<float>& want, float tol, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " word " << k;
  }
};

TEST_F(EntityFlattening, ArcOfTheCurrentViewIsScaledAndOffset) {
  const std::int32_t arc = make_curve({3, 0, 0, {}, {0.5f, 2, 1, 2, 3, 4}});
  const Copy got = flattened(arc, 2, {1, 1, 5});
  EXPECT_EQ(ENTHDR.entity_type, 3);
  EXPECT_EQ(got.real_vector(), (std::vector<float>{0.5f, 2, 3, 5, 0, 8}));
}

TEST_F(EntityFlattening, ArcTiltedSixtyDegreesBecomesAnEllipse) {
  const std::int32_t view = make_view(tilted_about_x(60));
  const std::int32_t circle = make_curve({3, 0, view, {}, {0, kTurn, 0, 0, 0, 2}});
  const Copy got = flattened(circle, 1, {0, 0, 0});
  EXPECT_EQ(ENTHDR.entity_type, 4);
  EXPECT_EQ(ENTHDR.subtype, 2);
  // The major axis lies across the tilt (along x), the minor size is r cos 60
  // = r / 2; a full circle starts and ends on the major axis. Count: the
  // conic count of (0, 2 pi, 2, 1), 29.
  EXPECT_EQ(got.int_vector(), (std::vector<std::int32_t>{2, 29}));
  expect_near(got.real_vector(), {0, kTurn, 0, 2, 0, 2, 0, 0, 0, 2, 1, 0, 1}, 1e-5f, "ellipse");
}

TEST_F(EntityFlattening, ArcSeenEdgeOnBecomesALine) {
  const std::int32_t view = make_view(tilted_about_x(90));
  // A full circle spans its diameter, 2r.
  const std::int32_t circle = make_curve({3, 0, view, {}, {0, kTurn, 0, 0, 0, 2}});
  Copy got = flattened(circle, 1, {0, 0, 0});
  EXPECT_EQ(ENTHDR.entity_type, 2);
  EXPECT_EQ(got.counts[0], 0);
  expect_near(got.real_vector(), {0, 1, -2, 0, 0, 2, 0, 0}, 1e-5f, "full circle");
  // A quarter arc from its x axis to its y axis spans x 0 to 2 (its y axis is
  // seen end on).
  const std::int32_t quarter = make_curve({3, 0, view, {}, {0, kPi / 2, 0, 0, 0, 2}});
  got = flattened(quarter, 1, {0, 0, 0});
  expect_near(got.real_vector(), {0, 1, 0, 0, 0, 2, 0, 0}, 1e-5f, "quarter arc");
}

TEST_F(EntityFlattening, ArcReexpressedInTheModelView) {
  // Face on, the arc keeps its angles and its centre takes the transform:
  // its view lies 5 along x from the model.
  const std::int32_t shifted = make_view({1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0});
  const std::int32_t arc = make_curve({3, 0, shifted, {}, {0, 1, 1, 1, 0, 2}});
  Copy got;
  const float o[3] = {0, 0, 0};
  reexpress_arc_in_view(arc, o, 1, got.counts, got.ints, got.reals);
  EXPECT_EQ(ENTHDR.entity_type, 3);
  expect_near(got.real_vector(), {0, 1, -4, 1, 0, 2}, 1e-6f, "arc");
}

TEST_F(EntityFlattening, OtherTypes) {
  struct Case {
    const char* what;
    Curve in;
    std::vector<float> want;
  } cases[] = {
      {"point: depth 0", {1, 0, 0, {}, {1, 2, 3}}, {3, 5, 0}},
      {"line", {2, 0, 0, {}, {0, 1, 1, 2, 3, 4, 5, 6}}, {0, 1, 3, 5, 0, 9, 11, 0}},
      {"2-D string: depth 0", {8, 0, 0, {2}, {1, 2, 3, 1, 1, 2, 2}}, {1, 2, 0, 3, 3, 5, 5}},
      {"note", {37, 0, 0, {}, {1, 2, 3, 4}}, {3, 5, 6, 9}},
      {"centerline: unchanged", {38, 0, 0, {}, {1, 2, 3, 4}}, {1, 2, 3, 4}},
      {"crosshatch", {39, 0, 0, {}, {1, 2, 3, 4}}, {0, 2, 6, 4}},
      {"circular array", {13, 0, 0, {0, 6}, {1, 2, 3, 4, 0, 1}}, {3, 5, 7, 8, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(flattened(make_curve(c.in), 2, {1, 1, 1}).real_vector(), c.want) << c.what;
  // A conic's display count grows with the scale.
  const Copy conic = flattened(make_curve({4, 2, 0, {2, 10}, {0, 1, 0, 2, 1, 0, 1, 1, 1, 1, 1, 0, 1}}), 3, {0, 0, 0});
  EXPECT_EQ(conic.ints[1], 30);
}

TEST_F(EntityFlattening, ThreeDStringBecomesATwoDString) {
  // Two equal consecutive points appear once.
  const std::int32_t string = make_3d_string({{{1, 2, 3}, {1, 2, 7}}, {{4, 5, 6}}});
  const Copy got = flattened(string, 1, {0, 0, 0});
  EXPECT_EQ(ENTHDR.entity_type, 8);
  EXPECT_EQ(ENTHDR.subtype, 2);
  EXPECT_EQ(got.int_vector(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(got.real_vector(), (std::vector<float>{1, 2, 0, 1, 2, 4, 5}));
}

}  // namespace
