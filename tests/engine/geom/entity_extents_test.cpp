// Lower-left corners of entity sets, depths in the current view, array element positions, the view normal.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/geom/entity_extents.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTurn = 6.2831855f;

// Covers routines that reduce entities to a corner, a depth or a position. The fixture supplies
// the store and the front view, and a test selects that view through VIEWST before the calls that
// depend on it.
class EntityExtents : public TransformFixture {
 protected:
  // The -99 preset shows whether gm33 wrote its result. For an empty list it must still write,
  // giving (0, 0).
  std::array<float, 2> corner(const std::vector<std::int32_t>& ids) {
    std::array<float, 2> out{-99, -99};
    gm33(static_cast<std::int32_t>(ids.size()), ids.data(), out.data());
    return out;
  }
};

TEST_F(EntityExtents, LowerLeftCorners) {
  const std::int32_t point = make_curve({1, 0, 0, {}, {3, 4, 5}});
  // Runs from (1, 7) to (-2, 9). The corner (-2, 7) takes x from one end and y from the other, so
  // it need not lie on the entity.
  const std::int32_t line = make_curve({2, 0, 0, {}, {0, 1, 1, 7, 0, -2, 9, 0}});
  // A full circle starting at 0.1: its 13 samples miss the lowest and the
  // leftmost points; the nearest are at 0.1 + pi and 0.1 + 3 pi / 2.
  const std::int32_t circle = make_curve({3, 0, 0, {}, {0.1f, 0.1f + kTurn, 0, 0, 0, 1}});
  // An arc from 180 to 360 degrees bulges below its ends: only the ends count.
  const std::int32_t bulge = make_curve({11, 0, 0, {1, -1}, {0, 180, 360, 0, 0, 1}});
  const std::int32_t string = make_curve({8, 0, 0, {2}, {1, 2, 0, 5, -1, 6, 2}});
  const std::int32_t note = make_curve({37, 0, 0, {}, {-3, 8, 1, 0}});
  const std::int32_t record_string = make_3d_string({{{4, -6, 0}, {5, 5, 5}}});
  struct Case {
    const char* what;
    std::vector<std::int32_t> ids;
    std::array<float, 2> want;
  } cases[] = {
      {"one point", {point}, {3, 4}},
      {"a line", {line}, {-2, 7}},
      {"a point and a line", {point, line}, {-2, 4}},
      {"nothing", {}, {0, 0}},
      {"a string", {string}, {5, -1}},
      {"a note's origin", {note, point}, {-3, 4}},
      {"3-D string records", {record_string}, {4, -6}},
      {"line and arc string ends", {bulge}, {-1, 0}},
  };
  for (const Case& c : cases) {
    const auto got = corner(c.ids);
    EXPECT_NEAR(got[0], c.want[0], 1e-5f) << c.what;
    EXPECT_NEAR(got[1], c.want[1], 1e-5f) << c.what;
  }
  const auto got = corner({circle});
  EXPECT_NEAR(got[0], -std::cos(0.1f), 1e-5f);
  EXPECT_NEAR(got[1], -std::cos(0.1f), 1e-5f);
  // Pins the sampling: an exact extent would return -1 here.
  EXPECT_GT(got[0], -1.0f);
}

TEST_F(EntityExtents, CornerInAnotherView) {
  // From the front, model (1, 2, 3) is (11, 23); a front-view string keeps
  // its own coordinates.
  const std::int32_t point = make_curve({1, 0, 0, {}, {1, 2, 3}});
  // Its lowest point (12, 30) lies above and to the right of the moved point, so the expected
  // corner comes from the point alone. Left unmoved, the point would give (1, 2).
  const std::int32_t string = make_curve({8, 0, front_, {2}, {1, 2, 0, 12, 30, 15, 40}});
  VIEWST.current_view = front_;
  const auto got = corner({point, string});
  EXPECT_NEAR(got[0], 11, 1e-5f);
  EXPECT_NEAR(got[1], 23, 1e-5f);
}

TEST_F(EntityExtents, DepthsInTheCurrentView) {
  const std::int32_t arc = make_curve({3, 0, 0, {}, {0, 1, 0, 0, 7, 1}});
  const std::int32_t other = make_curve({3, 0, 0, {}, {0, 1, 0, 0, 2, 1}});
  // Differs from the depths stored in the entities below, so a result of -4 can only be the
  // fallback.
  CMDSTA.work_depth = -4;
  // The composite lists the arc at depth 7 as a negative id and then one at depth 2. Getting 7
  // shows that the sign is removed before the member is read and that later members do not count.
  struct Case {
    const char* what;
    std::int32_t id;
    float want;
  } cases[] = {
      {"line: its start", make_curve({2, 0, 0, {}, {0, 1, 1, 2, 3, 4, 5, 6}}), 3},
      {"arc", arc, 7},
      {"conic", make_curve({4, 2, 0, {2, 1}, {0, 1, 5}}), 5},
      {"2-D string", make_curve({8, 0, 0, {0}, {0, 0, 6}}), 6},
      {"planar spline", make_curve({5, 0, 0, {1}, {0, 0, 0, 0, 0, 0, 0, 8}}), 8},
      {"line and arc string", make_curve({11, 0, 0, {0}, {9}}), 9},
      {"composite: its first member, stored negative", make_curve({6, 0, 0, {2, -arc, other}, {0, 0, 1, 2}}), 7},
      {"3-D string: the work depth", make_3d_string({{{1, 1, 1}}}), -4},
      {"note: the work depth", make_curve({37, 0, 0, {}, {1, 2, 3, 4}}), -4},
      {"point", make_curve({1, 0, 0, {}, {1, 2, 3}}), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(entity_depth_in_view(c.id), c.want) << c.what;
  // From the front, the depth of model (1, 2, 3) is 30 - 2.
  const std::int32_t point = make_curve({1, 0, 0, {}, {1, 2, 3}});
  VIEWST.current_view = front_;
  EXPECT_EQ(entity_depth_in_view(point), 28);
}

TEST_F(EntityExtents, ArrayElements) {
  // 3 per row, 2 rows, columns 2 apart and rows 3 apart; entry 4 omitted.
  const std::int32_t rect = make_curve({12, 0, 0, {0, 3, 2, 3, 1, 4}, {1, 1, 0, 2, 3, 0}});
  // Differs from rect only in the fifth integer: 1 omits the listed entries, 0 keeps them and
  // drops the rest.
  const std::int32_t kept = make_curve({12, 0, 0, {0, 3, 2, 3, 0, 4}, {1, 1, 0, 2, 3, 0}});
  // 6 around (1, 1) at radius 2, a quarter turn apart; entry 4 omitted (k = 3).
  const std::int32_t circ = make_curve({13, 0, 0, {0, 6, 3, 1, 4}, {1, 1, 5, 2, 0, kPi / 2}});
  // k counts from 0 along the rows. For k = 5 with 3 per row the row is 1 and the column 2, giving
  // (1 + 2 * 2, 1 + 1 * 3) = (5, 4). The circular k = 5 has turned past a full circle and lands
  // where k = 1 does.
  struct Case {
    const char* what;
    std::int32_t id, k;
    bool exists;
    std::int32_t more;
    std::array<float, 3> want;
  } cases[] = {
      {"last of 3 x 2", rect, 5, true, 0, {5, 4, 0}},
      {"first of 3 x 2", rect, 0, true, 1, {1, 1, 0}},
      {"omitted from a rectangular array", rect, 4, false, 1, {}},
      {"only the listed one kept", kept, 4, true, 1, {3, 4, 0}},
      {"not listed, not kept", kept, 3, false, 1, {}},
      {"circular, second", circ, 1, true, 1, {1, 3, 5}},
      {"omitted from a circular array", circ, 3, false, 1, {}},
      {"circular, last", circ, 5, true, 0, {1 + 2 * std::cos(5 * kPi / 2), 1 + 2 * std::sin(5 * kPi / 2), 5}},
  };
  for (const Case& c : cases) {
    std::array<float, 3> p{-99, -99, -99};
    EXPECT_EQ(locate_array_element(c.id, c.k, p.data()), c.exists) << c.what;
    // array_more is set for omitted elements too. A walk over the array has to stop on this value,
    // not on a false return, or it would end at the first gap.
    EXPECT_EQ(CMDSTA.array_more, c.more) << c.what;
    if (!c.exists) continue;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.want[i], 1e-5f) << c.what << " " << i;
  }
  // A row length of 0 has no elements rather than a division by zero.
  const std::int32_t empty = make_curve({12, 0, 0, {0, 0, 2, 2, 1}, {1, 1, 0, 2, 3, 0}});
  std::array<float, 3> p{};
  EXPECT_FALSE(locate_array_element(empty, 0, p.data()));
}

TEST_F(EntityExtents, CurrentViewNormal) {
  std::array<float, 3> v{};
  current_view_normal(v.data());
  EXPECT_EQ(v, (std::array<float, 3>{0, 0, 1}));
  VIEWST.current_view = front_;
  current_view_normal(v.data());
  // Depth in the front view is 30 - y, so it grows towards negative model y. The offset of 30 does
  // not affect a direction.
  EXPECT_EQ(v, (std::array<float, 3>{0, -1, 0}));
}

}  // namespace
