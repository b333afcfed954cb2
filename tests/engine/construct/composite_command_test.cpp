// The composite curve command (link 72) with the real composite store (link
// 73): curves picked in turn become one composite whose members run on from
// each other, each keeping its id and counting the composite it belongs to.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

constexpr std::int32_t COMPOSITE_LINK = 72;
constexpr std::int32_t COMPOSITE_STORE_LINK = 73;

class CompositeCommandTest : public ArcPromptFixture {
 public:
  using ArcPromptFixture::ints_of;
  using ArcPromptFixture::reals_of;

  void SetUp() override {
    ArcPromptFixture::SetUp();
    CMDSTA.next_link = COMPOSITE_STORE_LINK;
  }

  // The command from its start, the curves picked at `picks` in turn.
  void pick_in_turn(const std::string& keys, const std::vector<std::pair<float, float>>& picks) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pixels;
    for (const auto& p : picks) pixels.push_back(at(p.first, p.second));
    run(COMPOSITE_LINK, 0, keys, pixels);
  }
  std::int32_t group_count(std::int32_t id) {
    eu02(id);
    return ENTHDR.field_w3_10;
  }
};

TEST_F(CompositeCommandTest, CurvesPickedInTurnRunOnFromEachOther) {
  // A runs (0, 0) to (10, 0); B is stored from (10, 5) to (10, 0), so it
  // runs backwards from A's end; the arc C then starts at B's far end
  // (10, 5), the centre (10, 10) below it, and turns to (15, 10).
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(10, 5, 10, 0);
  const std::int32_t c = arc(10, 10, 5, 4.712389f, 6.2831855f);
  pick_in_turn("CCC", {{5, 0}, {10, 3}, {13.5355f, 6.4645f}});
  const std::vector<std::int32_t> made = entities_of(TYPE_COMPOSITE);
  ASSERT_EQ(made.size(), 1u) << console();
  EXPECT_EQ(ints_of(made[0]), (std::vector<std::int32_t>{3, a, -b, c}));
  // Spans 1, 1 and pi / 2 summed.
  const std::vector<float> r = reals_of(made[0]);
  const std::vector<float> want = {0, 3.5707964f, 1, 2, 3.5707964f};
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(r[k], want[k], 1e-5f) << k;
  // The members stay in the drawing, each now inside one composite.
  for (const std::int32_t id : {a, b, c}) EXPECT_EQ(group_count(id), 1) << id;
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 2u);
  EXPECT_EQ(entities_of(TYPE_ARC).size(), 1u);
}

TEST_F(CompositeCommandTest, ACurvePickedTwiceIsOneMember) {
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(10, 0, 20, 0);
  pick_in_turn("CCC", {{5, 0}, {5, 0}, {15, 0}});
  const std::vector<std::int32_t> made = entities_of(TYPE_COMPOSITE);
  ASSERT_EQ(made.size(), 1u) << console();
  EXPECT_EQ(ints_of(made[0]), (std::vector<std::int32_t>{2, a, b}));
  EXPECT_EQ(group_count(a), 1);
}

TEST_F(CompositeCommandTest, OnlyCurvesArePickedAndTheBackKeyMakesNothing) {
  line(0, 0, 10, 0);
  pick_in_turn("[", {{5, 0}});
  EXPECT_TRUE(entities_of(TYPE_COMPOSITE).empty());
  EXPECT_TRUE(ended());
  // Lines, arcs, conics, splines and strings; no points, text or surfaces.
  EXPECT_EQ(CMDSTA.type_mask[0], 0x73C);
  for (std::size_t k = 1; k < std::size(CMDSTA.type_mask); ++k) EXPECT_EQ(CMDSTA.type_mask[k], 0) << k;
}

TEST_F(CompositeCommandTest, TheSpansOfTheMembersAreSummed) {
  // Arcs about the origin spanning 1, 2 and 3 radians, the first two of
  // radius 1 and 2, picked at their middles.
  arc(0, 0, 1, 0, 1);
  arc(0, 0, 2, 1, 3);
  arc(0, 0, 3, 3, 6);
  pick_in_turn("CCC", {{std::cos(0.5f), std::sin(0.5f)},
                       {2 * std::cos(2.0f), 2 * std::sin(2.0f)},
                       {3 * std::cos(4.5f), 3 * std::sin(4.5f)}});
  const std::vector<std::int32_t> made = entities_of(TYPE_COMPOSITE);
  ASSERT_EQ(made.size(), 1u) << console();
  const std::vector<float> r = reals_of(made[0]);
  const std::vector<float> want = {0, 6, 1, 3, 6};
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(r[k], want[k], 1e-5f) << k;
}

}  // namespace
