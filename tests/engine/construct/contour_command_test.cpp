// Contours and lines from a surface: the thinning of a trace, its split into
// strings a record holds, the contour command on a recorded trace, and a
// surface replaced by the lines of its display paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/contours.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "platform/units/units.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

// n points on a circle of radius 1000 through the origin, 0.006 radians
// apart: no three are collinear within the thinning's 0.001 x |AC|.
std::vector<float> arc_points(std::int32_t n) {
  std::vector<float> xy;
  for (std::int32_t k = 0; k < n; ++k) {
    xy.push_back(static_cast<float>(1000 * std::cos(0.006 * k) - 1000));
    xy.push_back(static_cast<float>(1000 * std::sin(0.006 * k)));
  }
  return xy;
}

std::vector<std::size_t> point_counts(const std::vector<std::vector<float>>& strings) {
  std::vector<std::size_t> out;
  for (const auto& s : strings) out.push_back(s.size() / 2);
  return out;
}

TEST(CollinearPoints, PointsOnALineBetweenTheEndsAreRemoved) {
  struct Case {
    const char* name;
    std::vector<float> xy;
    std::vector<float> kept;
  };
  std::vector<float> twenty;
  for (int k = 0; k < 20; ++k) twenty.insert(twenty.end(), {static_cast<float>(k), 0});
  const std::vector<Case> cases = {
      {"20 points along x", twenty, {0, 0, 19, 0}},
      {"a corner stays", {0, 0, 1, 0, 2, 0, 2, 1, 2, 2}, {0, 0, 2, 0, 2, 2}},
      // 0.002 off a chord of 2 is above 0.001 x 2; 0.0015 off is not.
      {"just off the chord stays", {0, 0, 1, 0.0021f, 2, 0}, {0, 0, 1, 0.0021f, 2, 0}},
      {"just on the chord goes", {0, 0, 1, 0.0019f, 2, 0}, {0, 0, 2, 0}},
      {"two points stay", {0, 0, 1, 1}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three header words ahead of the points, as the contour buffer has.
    std::vector<float> buffer = {1, 0, 0};
    buffer.insert(buffer.end(), c.xy.begin(), c.xy.end());
    auto words = static_cast<std::int32_t>(buffer.size());
    remove_collinear_points(buffer.data(), words, 3);
    ASSERT_EQ(words, static_cast<std::int32_t>(3 + c.kept.size()));
    for (std::size_t k = 0; k < c.kept.size(); ++k) EXPECT_FLOAT_EQ(buffer[3 + k], c.kept[k]) << k;
  }
}

TEST(CollinearPoints, ThinningIsOnePassOverManyPoints) {
  // 100,000 points on one line thin to two; a removal that moved the rest
  // of the array down each time would take billions of moves here.
  std::vector<float> xy;
  for (int k = 0; k < 100000; ++k) xy.insert(xy.end(), {static_cast<float>(k) * 0.01f, 0});
  auto words = static_cast<std::int32_t>(xy.size());
  remove_collinear_points(xy.data(), words, 0);
  EXPECT_EQ(words, 4);
}

TEST(PointStrings, LongListsAreSplitAt508PointsEachStartingAtTheLastOne) {
  struct Case {
    std::int32_t points;
    std::vector<std::size_t> counts;
  };
  const std::vector<Case> cases = {
      {0, {}}, {1, {1}}, {507, {507}}, {508, {508, 1}}, {509, {508, 2}}, {1000, {508, 493}}, {1015, {508, 508, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const std::vector<float> xy = arc_points(c.points);
    const std::vector<std::vector<float>> strings = split_into_strings(xy);
    EXPECT_EQ(point_counts(strings), c.counts);
    for (std::size_t s = 1; s < strings.size(); ++s) {
      EXPECT_EQ(strings[s][0], strings[s - 1][strings[s - 1].size() - 2]);
      EXPECT_EQ(strings[s][1], strings[s - 1].back());
    }
  }
}

TEST(PointStrings, ATraceKeepsStringsOfTwoPointsOrMoreAndClosesOnTheStart) {
  struct Case {
    const char* name;
    std::int32_t points;
    bool closed;
    std::vector<std::size_t> counts;
  };
  const std::vector<Case> cases = {
      {"1,000 points", 1000, false, {508, 493}},
      {"1,000 points closed", 1000, true, {508, 494}},
      {"508 points: the carried point alone is not kept", 508, false, {508}},
      {"after a full string the start closes from its last point", 508, true, {508, 2}},
      {"one point", 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> xy = arc_points(c.points);
    const std::vector<std::vector<float>> strings = contour_strings(xy, c.closed);
    EXPECT_EQ(point_counts(strings), c.counts);
    if (c.closed && !strings.empty() && strings.back().size() < 2 * 508) {
      EXPECT_EQ(strings.back()[strings.back().size() - 2], xy[0]);
      EXPECT_EQ(strings.back().back(), xy[1]);
    }
  }
}

constexpr std::int32_t CONTOUR_LINK = 74;
constexpr std::int32_t SURFACE_CURVE_LINK = 121;

class ContourCommandTest : public ArcPromptFixture {
 public:
  using ArcPromptFixture::ints_of;
  using ArcPromptFixture::reals_of;
  void TearDown() override {
    (void)units::close_unit(TRACE_UNIT, true);
    ArcPromptFixture::TearDown();
  }
  // "Define Lines From Surface" coming back from its pick with `surface`
  // picked, the console typing `keys`.
  void lines_from_picked_surface(std::int32_t surface, const std::string& keys) {
    CMDSTA.sub_item = 13;
    CMDSTA.link = SURFACE_CURVE_LINK;
    CMDSTA.step = 3;
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = surface;
    resume(SURFACE_CURVE_LINK, keys, at(0, 0));
  }
  // Contours started with the pointer at (2.3, 3.6) and `key` at "Indicate
  // Start".
  void start_contour(const std::string& key) {
    const auto [x, y] = at(2.3f, 3.6f);
    put_cursor(x, y);
    run(CONTOUR_LINK, 0, key);
  }
  using ConstructFixture::console;
};

TEST_F(ContourCommandTest, ARecordedTraceIsStoredAsStringsOf508And493Points) {
  // The start indicated at the origin, a trace of 1,000 recorded points
  // along an arc, the end indicated.
  const auto [x, y] = at(0, 0);
  put_cursor(x, y);
  run(CONTOUR_LINK, 0, "C");
  ASSERT_TRUE(units::is_open(TRACE_UNIT)) << console();
  // The unit holds the start and the pointer where the trace began; 999
  // records of the arc, the start first, stand in for them, and the wait
  // for the end records the pointer at the origin as the 1,000th.
  const std::vector<float> xy = arc_points(999);
  ASSERT_EQ(units::rewind_unit(TRACE_UNIT), 0);
  for (std::size_t k = 0; k < xy.size(); k += 2)
    ASSERT_EQ(units::write_text(TRACE_UNIT, trace_record_text(xy[k], xy[k + 1])), 0);
  resume(CONTOUR_LINK, "C", at(0, 0));
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 2u) << console();
  const std::vector<std::int32_t> counts = {508, 493};
  std::vector<float> last;
  for (std::size_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    eu02(strings[s]);
    EXPECT_EQ(ENTHDR.subtype, 2);
    const std::vector<std::int32_t> ints = ints_of(strings[s]);
    ASSERT_EQ(ints, std::vector<std::int32_t>{counts[s]});
    const std::vector<float> r = reals_of(strings[s]);
    ASSERT_EQ(r.size(), static_cast<std::size_t>(2 * counts[s] + 7));
    EXPECT_FLOAT_EQ(r[0], 1);
    EXPECT_FLOAT_EQ(r[1], static_cast<float>(counts[s]));
    const std::vector<float> box(r.end() - 4, r.end());
    EXPECT_EQ(box, (std::vector<float>{1e11f, 1e11f, -1e11f, -1e11f}));
    if (s == 1) {
      // The second begins where the first ended.
      EXPECT_FLOAT_EQ(r[3], last[0]);
      EXPECT_FLOAT_EQ(r[4], last[1]);
    }
    last = {r[3 + 2 * (counts[s] - 1)], r[4 + 2 * (counts[s] - 1)]};
  }
  // The last point is the trace's last record.
  EXPECT_NEAR(last[0], 0, 1e-3f);
  EXPECT_NEAR(last[1], 0, 1e-3f);
}

TEST_F(ContourCommandTest, TheDoneKeyClosesTheTraceOnItsStart) {
  const auto [x, y] = at(0, 0);
  put_cursor(x, y);
  run(CONTOUR_LINK, 0, "C");
  const std::vector<float> xy = {0, 0, 5, 0, 5, 5};
  ASSERT_EQ(units::rewind_unit(TRACE_UNIT), 0);
  for (std::size_t k = 0; k < xy.size(); k += 2)
    ASSERT_EQ(units::write_text(TRACE_UNIT, trace_record_text(xy[k], xy[k + 1])), 0);
  // The pointer rests at (5, 5) while the done key ends the trace.
  resume(CONTOUR_LINK, "]", at(5, 5));
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 1u) << console();
  const std::vector<float> r = reals_of(strings[0]);
  const std::vector<float> want = {1, 4, 0, 0, 0, 5, 0, 5, 5, 0, 0, 1e11f, 1e11f, -1e11f, -1e11f};
  EXPECT_EQ(r, want);
}

// The first record of a contour started with `key`, grid snap on at spacing
// 1 from the origin and the pointer at (2.3, 3.6).
std::pair<float, float> start_recorded_with(ContourCommandTest& t, const std::string& key) {
  SYSMOD.grid_on = 1;
  SYSMOD.grid_on = 1;
  SYSMOD.grid_state = 0;
  SYSMOD.grid_spec[0] = SYSMOD.grid_spec[1] = 1;
  SYSMOD.grid_origin[0] = SYSMOD.grid_origin[1] = 0;
  t.start_contour(key);
  std::string record;
  float x = -1, y = -1;
  if (units::rewind_unit(TRACE_UNIT) != 0 || units::read_text(TRACE_UNIT, record) != 0 ||
      !read_trace_record(record, x, y))
    ADD_FAILURE() << "no start record: " << t.console();
  return {x, y};
}

TEST_F(ContourCommandTest, AStartIndicatedWithTheGridKeyIsTheGridNode) {
  const auto [x, y] = start_recorded_with(*this, "G");
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(y, 4);
}

TEST_F(ContourCommandTest, AStartIndicatedWithAnotherKeyIsThePointersPoint) {
  const auto [x, y] = start_recorded_with(*this, "C");
  EXPECT_NEAR(x, 2.3f, 1e-4f);
  EXPECT_NEAR(y, 3.6f, 1e-4f);
}

TEST_F(ContourCommandTest, AStartWithoutATraceStoresNothing) {
  const auto [x, y] = at(0, 0);
  put_cursor(x, y);
  run(CONTOUR_LINK, 0, "CC[");
  EXPECT_TRUE(entities_of(TYPE_2D_STRING).empty());
  EXPECT_TRUE(ended());
  EXPECT_FALSE(units::is_open(TRACE_UNIT));
}

TEST_F(ContourCommandTest, APlaneIsReplacedByTheLinesOfItsDisplayPaths) {
  // A plane whose mesh has a first family of 3 paths and a second of 4,
  // each of two points: 3 paths along x at y = 0, 1, 2 and 4 along y at x =
  // 0, 1, 2, 3.
  std::vector<std::array<float, 3>> pts;
  for (int k = 0; k < 3; ++k) pts.insert(pts.end(), {{0, float(k), 0}, {3, float(k), 0}});
  for (int k = 0; k < 4; ++k) pts.insert(pts.end(), {{float(k), 0, 0}, {float(k), 2, 0}});
  const std::int32_t record = make_point_record(pts);
  // Words 2-5: second-family paths, first-family paths, points on each.
  const std::int32_t plane = make_curve({TYPE_PLANE, 1, 0, {0, 0, 4, 3, 2, 2, 0, record}, {0, 0, 0, 1, 0, 0, 0}});
  lines_from_picked_surface(plane, "y[");
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 7u) << console();
  for (std::size_t k = 0; k < 7; ++k) {
    const std::vector<float> r = reals_of(lines[k]);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_FLOAT_EQ(r[0], 0);
    EXPECT_FLOAT_EQ(r[1], 1);
    const auto& a = pts[2 * k];
    const auto& b = pts[2 * k + 1];
    EXPECT_EQ((std::vector<float>(r.begin() + 2, r.end())), (std::vector<float>{a[0], a[1], a[2], b[0], b[1], b[2]}))
        << k;
  }
  EXPECT_TRUE(entities_of(TYPE_PLANE).empty());
  EXPECT_FALSE(is_live_entity(plane));
}

TEST_F(ContourCommandTest, ACompositeSurfaceWithoutPathsEndsTheCommandUnchanged) {
  const std::int32_t surface = make_curve({TYPE_COMPOSITE_SURFACE, 3, 0, {2, 0, 0}, {0, 0, 0}});
  lines_from_picked_surface(surface, "y");
  EXPECT_TRUE(is_live_entity(surface));
  EXPECT_TRUE(entities_of(TYPE_LINE).empty());
  EXPECT_TRUE(ended());
}

}  // namespace
