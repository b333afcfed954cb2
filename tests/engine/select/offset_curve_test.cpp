// The offset curve engine: lines and arcs offset towards the side point, a
// closed chain's offset lines joined at its corners, pieces that cannot be
// offset left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/select_commands.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/select/select_fixture.h"

namespace {

// Each test builds source curves, sends them through ofset by way of the shared command blocks,
// and compares the stored words of the curves made.
class OffsetCurve : public SelectFixture {
 protected:
  // Real words are the parameter range 0 to 1, then both end points as x, y, z.
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({TYPE_LINE, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  // Angles are in radians; the radius is real word 5, after the centre's z.
  std::int32_t arc(float cx, float cy, float r, float start, float end) {
    return make_curve({TYPE_ARC, 0, 0, {}, {start, end, cx, cy, 0, r}});
  }
  // Offsets the chain by `distance` towards (x, y); the ids made.
  std::vector<std::int32_t> offset(const std::vector<std::int32_t>& chain, float distance, float x, float y) {
    // On entry word 0 holds the count and the ids start at word 1.
    CONWRK.pick_list[0] = static_cast<std::int32_t>(chain.size());
    std::copy(chain.begin(), chain.end(), CONWRK.pick_list + 1);
    CMDSTA.offset_distance = distance;
    CONREAL.real_params[0] = x;
    CONREAL.real_params[1] = y;
    std::int32_t n = -1;
    ofset(n);
    // A count left at -1 gives an empty list instead of a reversed range.
    return {display_id_list, display_id_list + std::max(n, 0)};
  }
  // Skips the two range words and takes the six coordinates, so the entity must have at least
  // eight real words.
  std::vector<float> line_ends(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    return {r.begin() + 2, r.begin() + 8};
  }
};

// The size check returns before any word is indexed, but it leaves only this helper; the calling
// test goes on.
void expect_near(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << what << " word " << k;
}

TEST_F(OffsetCurve, ALineIsOffsetParallelOnTheSideOfThePoint) {
  struct Case {
    const char* name;
    float side_x, side_y;
    std::vector<float> ends;
    std::int32_t side_code;
  };
  const Case cases[] = {{"above", 5, 7, {0, 5, 0, 10, 5, 0}, 1010}, {"below", 5, -7, {0, -5, 0, 10, -5, 0}, 1009}};
  for (const Case& c : cases) {
    const std::int32_t source = line(0, 0, 10, 0);
    const std::vector<std::int32_t> made = offset({source}, 5, c.side_x, c.side_y);
    ASSERT_EQ(made.size(), 1u) << c.name;
    expect_near(line_ends(made[0]), c.ends, c.name);
    // The ENTHDR checks below read the header of the entity last loaded, hence this call for the
    // new line.
    eu02(made[0]);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_LINE);
    EXPECT_EQ(ENTHDR.subtype, 10);
    // The offset line keeps its source id and a code for the side: 1010 above, 1009 below for a
    // line running towards +x.
    EXPECT_EQ(ints_of(made[0]), (std::vector<std::int32_t>{source, c.side_code})) << c.name;
    // The distance follows the eight words of a plain line, and is positive on either side.
    EXPECT_FLOAT_EQ(reals_of(made[0]).at(8), 5.0f);
    EXPECT_EQ(CMDSTA.chain_closed, 2);
  }
}

TEST_F(OffsetCurve, AnArcGrowsOrShrinksByTheDistance) {
  struct Case {
    const char* name;
    float distance, side_x, side_y;
    std::size_t made;
    float radius;
  };
  // The side point's distance from the centre decides: 15 is outside radius 10, giving 10 + 3 =
  // 13; 5 is inside, giving 10 - 3 = 7. With distance 12 the radius would be -2, so no arc is
  // made.
  const Case cases[] = {{"outward by 3", 3, 0, 15, 1, 13},
                        {"inward by 3", 3, 0, 5, 1, 7},
                        {"inward beyond the centre: nothing", 12, 0, 5, 0, 0}};
  for (const Case& c : cases) {
    const std::int32_t source = arc(0, 0, 10, 0, 3.1415927f);
    const std::vector<std::int32_t> made = offset({source}, c.distance, c.side_x, c.side_y);
    ASSERT_EQ(made.size(), c.made) << c.name;
    if (c.made == 0) continue;
    expect_near(reals_of(made[0]), {0, 3.1415927f, 0, 0, 0, c.radius}, c.name);
  }
}

TEST_F(OffsetCurve, AClosedRectangleOffsetOutwardIsJoinedAtItsCorners) {
  const std::vector<std::int32_t> chain = {line(0, 0, 10, 0), line(10, 0, 10, 5), line(10, 5, 0, 5), line(0, 5, 0, 0)};
  // The point (5, -3) lies below the bottom side, hence outside. The bottom line moves to y = -1
  // and its ends stretch from 0..10 to -1..11, where the moved neighbours cross it.
  const std::vector<std::int32_t> made = offset(chain, 1, 5, -3);
  ASSERT_EQ(made.size(), 4u);
  const std::vector<std::vector<float>> want = {
      {-1, -1, 0, 11, -1, 0}, {11, -1, 0, 11, 6, 0}, {11, 6, 0, -1, 6, 0}, {-1, 6, 0, -1, -1, 0}};
  for (std::size_t i = 0; i < 4; ++i) expect_near(line_ends(made[i]), want[i], "side " + std::to_string(i));
  EXPECT_EQ(CMDSTA.chain_closed, 1);
  // Afterwards the list holds the new ids from word 0, over the former count, and the first id
  // again after the fourth to close the chain.
  EXPECT_EQ(CONWRK.pick_list[4], CONWRK.pick_list[0]);
  EXPECT_EQ(CONWRK.pick_list[0], made[0]);
}

TEST_F(OffsetCurve, ALineIsNotJoinedToAnArc) {
  // The arc ends at (0, 10), where the line ends too. The line moves to y = 11 with its x values
  // unchanged, and the arc's radius grows to 11.
  const std::vector<std::int32_t> made = offset({line(-10, 10, 0, 10), arc(0, 0, 10, 0, 1.5707964f)}, 1, -5, 12);
  ASSERT_EQ(made.size(), 2u);
  expect_near(line_ends(made[0]), {-10, 11, 0, 0, 11, 0}, "line");
  EXPECT_NEAR(reals_of(made[1]).at(5), 11.0f, 1e-4f);
}

}  // namespace
