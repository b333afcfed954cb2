// Mirror images by type, stored as new entities or in place, and the entities that get none.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/mirror_copy.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.2831855f;

class MirrorCopy : public TransformFixture {
 protected:
  void SetUp() override {
    TransformFixture::SetUp();
    plane({1, 0, 0, 0});
  }
  void plane(std::array<float, 4> p) { eu14(p.data()); }
  std::int32_t mirrored(std::int32_t id) {
    std::int32_t result = -1;
    eu12(id, result);
    return result;
  }
  void expect_near(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k)
      EXPECT_NEAR(got[k], want[k], 2e-6f * std::max(1.0f, std::fabs(want[k]))) << what << " word " << k;
  }
};

TEST_F(MirrorCopy, PlaneAndAngles) {
  plane({0, 1, 0, 2});
  float p[3] = {1, 5, 3};
  mirror_point(0, p);
  EXPECT_EQ((std::array<float, 3>{p[0], p[1], p[2]}), (std::array<float, 3>{1, -1, 3}));
  float d[3] = {1, 5, 3};
  mirror_point(1, d);
  EXPECT_EQ((std::array<float, 3>{d[0], d[1], d[2]}), (std::array<float, 3>{1, -5, 3}));
  EXPECT_NEAR(mirror_angle(kPi / 4), 7 * kPi / 4, 1e-6f);
  plane({1, 0, 0, 0});
  EXPECT_NEAR(mirror_angle(0), kPi, 1e-6f);
}

TEST_F(MirrorCopy, ImagesByType) {
  struct Case {
    const char* what;
    std::array<float, 4> plane;
    Curve in;
    std::vector<float> want;
    std::int32_t subtype;
  } cases[] = {
      {"line in x = 5", {1, 0, 0, 5}, {2, 0, 0, {}, {0, 1, 1, 0, 0, 4, 2, 0}}, {0, 1, 9, 0, 0, 6, 2, 0}, 1},
      {"point", {0, 1, 0, 1}, {1, 0, 0, {}, {1, 2, 3}}, {1, 0, 3}, 1},
      {"full circle", {1, 0, 0, 0}, {3, 0, 0, {}, {0, kTurn, 3, 1, 0, 2}}, {0, kTurn, -3, 1, 0, 2}, 1},
      {"quarter arc", {1, 0, 0, 0}, {3, 0, 0, {}, {0, kPi / 2, 0, 0, 0, 1}}, {kPi / 2, kPi, 0, 0, 0, 1}, 1},
      {"parabola",
       {1, 0, 0, 0},
       {4, 3, 0, {3, 12}, {-2, 3, 0, 1, 1, 2, 2, 0, 0, 1, 0, 0, 1}},
       {-3, 2, 0, -1, 1, -2, 2, 0, 0, 1, 0, 0, -1},
       3},
      {"ellipse",
       {1, 0, 0, 0},
       {4, 2, 0, {2, 12}, {0.5f, 1, 0, 1, 1, 2, 2, 0, 0, 2, 1, 0, 1}},
       {kTurn - 1, kTurn - 0.5f, 0, -1, 1, -2, 2, 0, 0, 2, 1, 0, -1},
       2},
      {"2-D string", {1, 0, 0, 0}, {8, 0, 0, {2}, {1, 2, 3, 1, 1, 2, -1}}, {1, 2, 3, -1, 1, -2, -1}, 0},
      {"line and arc string",
       {1, 0, 0, 0},
       {11, 0, 0, {2, 0, -1}, {4, 2, 1, 0, 90, 0, 0, 1}},
       {4, -2, 1, 90, 180, 0, 0, 1},
       0},
  };
  for (const Case& c : cases) {
    plane(c.plane);
    const std::int32_t id = make_curve(c.in);
    const std::int32_t image = mirrored(id);
    ASSERT_GT(image, 0) << c.what;
    EXPECT_NE(image, id) << c.what;
    expect_near(reals_of(image), c.want, c.what);
    eu02(image);
    EXPECT_EQ(ENTHDR.subtype, c.subtype) << c.what;
    EXPECT_EQ(ints_of(image), c.in.type <= 3 ? std::vector<std::int32_t>{} : c.in.ints) << c.what;
    expect_near(reals_of(id), c.in.reals, "the original is kept");
  }
}

TEST_F(MirrorCopy, PlanarSplineReversesItsOffsetAndSlopes) {
  // Two fitted points (0, 0) and (1, 1); the chord angle pi/4 becomes 3 pi/4.
  const float l = std::sqrt(2.0f);
  const std::int32_t spline =
      make_curve({5, 0, 0, {2, 4, 0, 0}, {0, l, l, 0, 0, 1, 1, 0, 0.25f, 0, 0, 0, kPi / 4, 0.1f, 0.2f, l}});
  const std::int32_t image = mirrored(spline);
  expect_near(reals_of(image), {0, l, l, 0, 0, -1, 1, 0, -0.25f, 0, 0, 0, 3 * kPi / 4, -0.1f, -0.2f, l}, "spline");
  EXPECT_EQ(ints_of(image), (std::vector<std::int32_t>{2, 4, 0, 0}));
}

TEST_F(MirrorCopy, DraftingEntities) {
  std::vector<float> linear(32, 0.5f);
  linear[0] = 1, linear[7] = 2, linear[8] = 3, linear[11] = 4, linear[12] = 5, linear[17] = 6;
  const std::int32_t dimension = make_curve({32, 0, 0, {0}, linear});
  const std::int32_t image = mirrored(dimension);
  const std::vector<float> got = reals_of(image);
  EXPECT_EQ(got[0], -1);
  EXPECT_EQ((std::vector<float>{got[7], got[8], got[11], got[12], got[17]}), (std::vector<float>{3, 2, 5, 4, -6}));
  EXPECT_EQ((std::vector<float>{got[21], got[22], got[23], got[24], got[30], got[31]}),
            (std::vector<float>{1, 1, -1, -1, 0, 0}));
  EXPECT_EQ(ints_of(image)[0], dimension);

  // A note at angle 0 reads backwards (pi) unless the text is kept readable.
  const std::int32_t note = make_curve({37, 0, 0, {0}, {1, 2, 0.5f, 0, 0, 3}});
  std::vector<float> n = reals_of(mirrored(note));
  EXPECT_NEAR(n[4], kPi, 1e-6f);
  EXPECT_EQ(n[0], -1);
  EXPECT_EQ(n[5], -3);
  CMDSTA.select_state = 1;
  n = reals_of(mirrored(note));
  EXPECT_NEAR(n[4], 0, 1e-6f);
  EXPECT_EQ(n[5], 3);
}

TEST_F(MirrorCopy, InPlace) {
  CMDSTA.modify_mode = 1;
  const std::int32_t point = make_curve({1, 0, 0, {}, {1, 2, 3}});
  const std::size_t before = walk(eu01a).size();
  EXPECT_EQ(mirrored(point), point);
  EXPECT_EQ(walk(eu01a).size(), before);
  EXPECT_EQ(reals_of(point), (std::vector<float>{-1, 2, 3}));
  eu02(point);
  EXPECT_EQ(ENTHDR.subtype, 0);
  // An arc of another (parallel) view now lies in the current view: its
  // view's (1, 1, 0) is model (-4, 1, 0), mirrored (4, 1, 0).
  const std::int32_t shifted = make_view({1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0});
  const std::int32_t arc = make_curve({3, 0, shifted, {}, {0, kTurn, 1, 1, 0, 1}});
  EXPECT_EQ(mirrored(arc), arc);
  eu02(arc);
  EXPECT_EQ(ENTHDR.view, top_);
  expect_near(reals_of(arc), {0, kTurn, 4, 1, 0, 1}, "arc");
  // An arc of a view at right angles to the current one has no image.
  const std::int32_t standing = make_curve({3, 0, front_, {}, {0, kTurn, 1, 1, 0, 1}});
  EXPECT_EQ(mirrored(standing), 0);
}

TEST_F(MirrorCopy, MembersGetImagesOfTheirOwn) {
  const std::int32_t string = make_3d_string({{{1, 2, 3}, {4, 5, 6}}});
  const std::int32_t image = mirrored(string);
  eu04(image);
  const std::int32_t record = entity_int(1);
  eu04(string);
  EXPECT_NE(record, entity_int(1));
  EXPECT_EQ(reals_of(record), (std::vector<float>{-1, 2, 3, -4, 5, 6}));

  // A crosshatch boundary: pairs from word 1 at the crosshatch's depth.
  const std::int32_t boundary = make_curve({14, 1, 0, {1, 3, 0}, {0, 0, 0, 1, 0, 1, 1}});
  const std::int32_t hatch = make_curve({39, 0, 0, {1, boundary}, {0, 9, 0.5f, 0, 0, 0, 0}});
  const std::int32_t hatch_image = mirrored(hatch);
  const std::vector<float> h = reals_of(hatch_image);
  // The first segment of the image runs from (0, 0) to (-1, 0): angle pi.
  expect_near(h, {0, kPi, 0.5f, 1e6f, 1e6f, -1e6f, -1e6f}, "crosshatch");
  eu04(hatch_image);
  expect_near(reals_of(entity_int(1)), {0, 0, 0, -1, 0, -1, 1}, "boundary");
}

TEST_F(MirrorCopy, NoImage) {
  const std::int32_t conic = make_curve({4, 2, front_, {2, 12}, {0, 1, 0, 1, 1, 2, 2, 0, 0, 2, 1, 0, 1}});
  const std::int32_t spline3d = make_curve({9, 2, 0, {1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}});
  const std::int32_t group = make_curve({15, 0, 0, {0}, {}});
  for (const std::int32_t id : {0, conic, spline3d, group}) EXPECT_EQ(mirrored(id), 0) << id;
  // A planar entity seen at a slant from the current view.
  const std::int32_t string = make_curve({8, 0, front_, {1}, {1, 1, 0, 1, 1}});
  VIEWST.current_view = front_;
  EXPECT_NE(mirrored(string), 0);
  const std::int32_t top_string = make_curve({8, 0, top_, {1}, {1, 1, 0, 1, 1}});
  EXPECT_EQ(mirrored(top_string), 0);
}

}  // namespace
