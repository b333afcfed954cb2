// The drafted curve engine: points drafted to a depth at an angle, the side
// they move to, the trace records that hold them and the string over them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/drafted_curve.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/store/entity_read.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

using P3 = std::array<float, 3>;

class DraftedCurve : public TransformFixture {
 protected:
  void SetUp() override {
    TransformFixture::SetUp();
    ICNTL.prompt_area_erased = 1;
    // eg08 goes back to the command in repeat mode; here that link ends the run.
    CMDSTA.repeat_mode = 1;
    CMDSTA.link = DRAFT_LINK;
    saved_entry_ = link_entry(DRAFT_LINK);
    set_link_entry(DRAFT_LINK, [] { clink(-2); });
    CMDSTA.path_tolerance = 0.01f;
  }
  void TearDown() override {
    set_link_entry(DRAFT_LINK, saved_entry_);
    TransformFixture::TearDown();
  }
  static constexpr std::int32_t DRAFT_LINK = 131;
  LinkEntry saved_entry_ = nullptr;
  std::int32_t line(P3 a, P3 b) {
    return make_curve({TYPE_LINE, 0, 0, {}, {0, 1, a[0], a[1], a[2], b[0], b[1], b[2]}});
  }

  // Runs the engine to a depth over the picks; the id of the string it
  // made, or 0.
  std::int32_t draft_to_depth(const std::vector<std::int32_t>& picks, float angle, float depth, float side_x,
                              float side_y) {
    CONWRK.pick_list[0] = static_cast<std::int32_t>(picks.size());
    for (std::size_t k = 0; k < picks.size(); ++k) CONWRK.pick_list[1 + k] = picks[k];
    CONWRK.int_params[21] = DRAFT_TO_DEPTH;
    CONREAL.real_params[0] = angle;
    CONREAL.real_params[1] = depth;
    CONREAL.real_params[2] = side_x;
    CONREAL.real_params[3] = side_y;
    ENTHDR.adcom_last_entity = -77;
    const CommandEnd end = run_command(build_drafted_curve);
    EXPECT_FALSE(end.db_error);
    return ENTHDR.adcom_last_entity == -77 ? 0 : ENTHDR.adcom_last_entity;
  }

  // The points of every entry of the string's records, in order.
  std::vector<P3> drafted_points(std::int32_t string) {
    std::vector<P3> out;
    const std::vector<std::int32_t> ints = ints_of(string);
    for (std::int32_t k = 1; k <= ints.at(0); ++k) {
      const std::vector<float> r = reals_of(ints.at(static_cast<std::size_t>(k)));
      for (std::size_t e = 0; e + 6 <= r.size(); e += 6) out.push_back({r[e], r[e + 1], r[e + 2]});
    }
    return out;
  }

  void expect_points(const std::vector<P3>& got, const std::vector<P3>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k)
      for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[k][i], want[k][i], 1e-4) << what << " point " << k;
  }
};

}  // namespace

TEST_F(DraftedCurve, DepthPointMovesSidewaysByTheDropTimesTheTangent) {
  struct Case {
    const char* what;
    P3 p0;
    std::array<float, 2> n;
    float depth, tan_angle;
    P3 want;
  };
  const Case cases[] = {
      {"no angle drops straight", {1, 2, 3}, {0, 5}, -1, 0, {1, 2, -1}},
      {"45 degrees from above", {1, 2, 3}, {0, 5}, -1, 1, {1, 6, -1}},
      {"45 degrees from below", {1, 2, -3}, {0, 5}, 1, 1, {1, 6, 1}},
      // tan(30) = 0.57735; the side vector's length does not matter.
      {"30 degrees along x", {0, 0, 0}, {-2, 0}, -3, 0.57735f, {-1.7320508f, 0, -3}},
      {"at the depth itself", {1, 1, 2}, {1, 0}, 2, 1, {1, 1, 2}},
  };
  for (const Case& c : cases) {
    float got[3];
    drafted_depth_point(c.p0.data(), c.n.data(), c.depth, c.tan_angle, got);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.want[static_cast<std::size_t>(i)], 1e-5) << c.what;
  }
}

TEST_F(DraftedCurve, SurfaceDirectionLeansOutwardsAtTheDraftAngle) {
  struct Case {
    const char* what;
    std::array<float, 2> n;
    float tan_angle;
    P3 want;
  };
  const Case cases[] = {
      {"no angle: straight down", {3, 4}, 0, {0, 0, -1}},
      {"below 1e-6: straight down", {3, 4}, 5e-7f, {0, 0, -1}},
      {"45 degrees", {2, 0}, 1, {0.70710678f, 0, -0.70710678f}},
      // (3, 4, -5 / 0.5) made a unit vector: length sqrt(125).
      {"steep", {3, 4}, 0.5f, {0.26832816f, 0.35777088f, -0.89442719f}},
  };
  for (const Case& c : cases) {
    float got[3];
    draft_direction(c.n.data(), c.tan_angle, got);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.want[static_cast<std::size_t>(i)], 1e-6) << c.what;
  }
}

TEST_F(DraftedCurve, TwoHundredSamplesFillThreeRecords) {
  std::vector<std::vector<P3>> records(2);
  for (int k = 0; k < 200; ++k) records[k / 100].push_back({static_cast<float>(k), 0, 5});
  const std::int32_t string = draft_to_depth({make_3d_string(records)}, 0, 0, 0, 10);
  ASSERT_GT(string, 0);
  eu02(string);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
  EXPECT_EQ(ENTHDR.subtype, 3);  // depth mode + 2
  const std::vector<std::int32_t> ints = ints_of(string);
  ASSERT_EQ(ints.size(), 4u);
  EXPECT_EQ(ints[0], 3);
  EXPECT_EQ(reals_of(string), (std::vector<float>{1, 200}));
  const std::int32_t want[3][3] = {{3, 85, 2}, {3, 85, 3}, {3, 30, 1}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(ints_of(ints[k + 1]), (std::vector<std::int32_t>(want[k], want[k] + 3))) << "record " << k;
    eu02(ints[k + 1]);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT_RECORD);
    EXPECT_EQ(reals_of(ints[k + 1]).size(), 6u * static_cast<std::size_t>(want[k][1])) << "record " << k;
  }
  // No angle: every sample drops straight to the depth.
  const std::vector<P3> got = drafted_points(string);
  ASSERT_EQ(got.size(), 200u);
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k][0], static_cast<float>(k), 1e-3) << k;
    EXPECT_EQ(got[k][1], 0.0f) << k;
    EXPECT_EQ(got[k][2], 0.0f) << k;
  }
}

TEST_F(DraftedCurve, SidePointChoosesTheSideOfTheFirstCurve) {
  struct Case {
    const char* what;
    bool backwards;
    float side_y;
    std::vector<P3> want;
  };
  // A 45 degree draft from z = 0 to z = -2 moves every point 2 sideways.
  const Case cases[] = {
      {"side point on the left", false, 5, {{0, 2, -2}, {10, 2, -2}}},
      {"side point on the right", false, -5, {{0, -2, -2}, {10, -2, -2}}},
      {"walked backwards", true, 5, {{10, 2, -2}, {0, 2, -2}}},
      {"walked backwards, right", true, -5, {{10, -2, -2}, {0, -2, -2}}},
  };
  for (const Case& c : cases) {
    const std::int32_t id = line({0, 0, 0}, {10, 0, 0});
    const std::int32_t string = draft_to_depth({c.backwards ? -id : id}, 45, -2, 5, c.side_y);
    ASSERT_GT(string, 0) << c.what;
    expect_points(drafted_points(string), c.want, c.what);
  }
}

TEST_F(DraftedCurve, LaterCurvesKeepTheSideOfTheOneBefore) {
  // Two sides of a square, the side point inside: both move inwards.
  const std::int32_t bottom = line({0, 0, 0}, {10, 0, 0});
  const std::int32_t right = line({10, 0, 0}, {10, 10, 0});
  const std::int32_t string = draft_to_depth({bottom, right}, 45, -2, 5, 5);
  ASSERT_GT(string, 0);
  expect_points(drafted_points(string), {{0, 2, -2}, {10, 2, -2}, {8, 0, -2}, {8, 10, -2}}, "square sides");
}

TEST_F(DraftedCurve, EntryVectorIsTheDraftedDirection) {
  const std::int32_t string = draft_to_depth({line({0, 0, 1}, {10, 0, 1})}, 45, -2, 5, 5);
  ASSERT_GT(string, 0);
  const std::vector<float> r = reals_of(ints_of(string).at(1));
  ASSERT_EQ(r.size(), 12u);
  // From (0, 0, 1) to (0, 3, -2).
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r[3 + i], (std::array<float, 3>{0, 3, -3})[i], 1e-5) << i;
}

TEST_F(DraftedCurve, NothingToSampleMakesNoEntity) {
  struct Case {
    const char* what;
    std::int32_t count;
    bool composite;
  };
  const Case cases[] = {
      {"negative pick count", -3, false},
      {"a curve that is not stepped", 1, true},
  };
  for (const Case& c : cases) {
    const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {0}, {0, 1}});
    CONWRK.pick_list[0] = c.count;
    CONWRK.pick_list[1] = composite;
    CONWRK.int_params[21] = DRAFT_TO_DEPTH;
    ENTHDR.adcom_last_entity = -77;
    const CommandEnd end = run_command(build_drafted_curve);
    EXPECT_FALSE(end.db_error) << c.what;
    EXPECT_EQ(ENTHDR.adcom_last_entity, -77) << c.what;
  }
}

TEST_F(DraftedCurve, SurfaceModeProjectsAlongTheDraftDirection) {
  // The plane z = 0 over x 0..4, y 0..3, and a line 1 above it along x.
  const std::int32_t c1 = line({0, 0, 0}, {4, 0, 0}), c2 = line({0, 3, 0}, {4, 3, 0});
  const std::int32_t plane = make_curve({SURFACE_PLANE, 0, 0, {c1, c2}, {0, 0, 1, 1, 0, 1, 0, 1}});
  struct Case {
    const char* what;
    float angle, side_y, y;
  };
  // Straight down without an angle; at 45 degrees the line through each
  // sample meets the plane 1 to the side of the side point.
  const Case cases[] = {
      {"no angle", 0, 3, 1.5f},
      {"45 degrees to the left", 45, 3, 2.5f},
      {"45 degrees to the right", 45, 0, 0.5f},
  };
  for (const Case& c : cases) {
    const std::int32_t id = line({1, 1.5f, 1}, {3, 1.5f, 1});
    CONWRK.pick_list[0] = 1;
    CONWRK.pick_list[1] = id;
    CONWRK.int_params[21] = DRAFT_TO_SURFACE;
    CONWRK.int_params[22] = plane;
    CONREAL.real_params[0] = c.angle;
    CONREAL.real_params[2] = 2;
    CONREAL.real_params[3] = c.side_y;
    ENTHDR.adcom_last_entity = -77;
    EXPECT_FALSE(run_command(build_drafted_curve).db_error) << c.what;
    const std::int32_t string = ENTHDR.adcom_last_entity;
    ASSERT_GT(string, 0) << c.what;
    eu02(string);
    EXPECT_EQ(ENTHDR.subtype, 4) << c.what;  // surface mode + 2
    // The line of length 2 is cut into pieces of 0.01 x 20: 10 pieces.
    std::vector<P3> want;
    for (int k = 0; k <= 10; ++k) want.push_back({1 + 0.2f * static_cast<float>(k), c.y, 0});
    expect_points(drafted_points(string), want, c.what);
    EXPECT_EQ(reals_of(string), (std::vector<float>{1, 11})) << c.what;
  }
}

TEST_F(DraftedCurve, SampleWithoutAnInPlaneTangentIsDroppedExceptAtTheEnd) {
  // A line straight down the view's z has no tangent in the work plane: its
  // start is tried nine times further on and dropped; its end keeps the
  // side vector it has (none), so it drops straight to the depth.
  const std::int32_t string = draft_to_depth({line({1, 2, 5}, {1, 2, 0})}, 45, -2, 5, 5);
  ASSERT_GT(string, 0);
  expect_points(drafted_points(string), {{1, 2, -2}}, "upright line");
}
