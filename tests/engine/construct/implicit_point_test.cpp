// The "Implicit Point" command run while another command waits for a pick:
// the point it hands back, the three reused temporary slots, the regular
// points of the other modal setting, and the caller's state kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

using Ints = std::vector<std::int32_t>;
using Reals = std::vector<float>;

constexpr std::int32_t CALLER = LINK_LINE_MENU;  // a command waiting for its pick
constexpr std::int32_t CALLER_STEP = 7;

std::int32_t caller_reached = 0;
std::int32_t caller_step_seen = 0;
void caller() {
  ++caller_reached;
  caller_step_seen = CMDSTA.step;
  clink(LINK_END);
}

class ImplicitPoint : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    keep_link(CALLER);
    set_link_entry(CALLER, caller);
    caller_reached = 0;
    caller_step_seen = 0;
  }

  // Keys in a point at (x, y, 0) through link 48 from the waiting caller.
  void key_in(float x, float y) {
    CMDSTA.link = CALLER;
    CMDSTA.step = CALLER_STEP;
    CMDSTA.implicit_made = 0;
    CMDSTA.previous_link = 0;
    CONWRK.int_params[0] = 4242;  // the caller's own work area
    const std::string keys =
        "2" + std::to_string(static_cast<int>(x)) + "<" + std::to_string(static_cast<int>(y)) + "<]";
    ASSERT_TRUE(run_keys(keys));
  }
  bool run_keys(const std::string& keys) {
    const std::int32_t before = caller_reached;
    ConstructFixture::run(LINK_POSITION_INPUT, 0, keys);
    return caller_reached == before + 1;
  }
  // Runs link 48 as the caller does: the caller's link and step are current.
  std::vector<float> xyz(std::int32_t id) {
    const Reals r = reals_of(id);
    return {r.at(0), r.at(1), r.at(2)};
  }
};

TEST_F(ImplicitPoint, AKeyedPointIsHandedBackAndTheCallerGoesOnAtItsStep) {
  key_in(3, 4);
  ASSERT_EQ(caller_reached, 1) << console();
  EXPECT_EQ(caller_step_seen, CALLER_STEP);
  EXPECT_EQ(CMDSTA.link, CALLER);
  EXPECT_EQ(CONWRK.int_params[0], 4242);
  EXPECT_EQ(CMDSTA.implicit_made, 1);  // the waiting pick takes the new point
  const Ints points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(ENTHDR.adcom_last_entity, points[0]);
  EXPECT_EQ(xyz(points[0]), (std::vector<float>{3, 4, 0}));
  eu02(points[0]);
  EXPECT_EQ(ENTHDR.flag_22, 1);
  EXPECT_EQ(implicit_point_slots.slot[2], points[0]);
}

TEST_F(ImplicitPoint, IntersectTwoEntitiesPicksBothLinesThroughTheSelectionLinks) {
  use_real_selection_links();
  const std::int32_t a = line(0, 0, 10, 10);
  const std::int32_t b = line(0, 10, 10, 0);
  CMDSTA.link = CALLER;
  CMDSTA.step = CALLER_STEP;
  CMDSTA.implicit_made = 0;
  CMDSTA.previous_link = 0;
  const auto [x, y] = at(5, 5);
  put_cursor(x, y);
  // Item 9, then two picks at the crossing: the second passes over the
  // line the first selected.
  ASSERT_TRUE(run_keys("9cc")) << console();
  EXPECT_EQ(caller_step_seen, CALLER_STEP);
  EXPECT_EQ(CMDSTA.implicit_made, 1);
  const Ints points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(xyz(points[0]), (std::vector<float>{5, 5, 0}));
  const Ints refs = ints_of(points[0]);
  ASSERT_GE(refs.size(), 2u);
  EXPECT_EQ(std::min(refs[0], refs[1]), std::min(a, b));
  EXPECT_EQ(std::max(refs[0], refs[1]), std::max(a, b));
  // Both picked lines are let go again.
  EXPECT_FALSE(selected_flag(a));
  EXPECT_FALSE(selected_flag(b));
}

TEST_F(ImplicitPoint, SlotsFillFromTheTopThenTheFourthMovesTheFirst) {
  for (int k = 1; k <= 3; ++k) key_in(static_cast<float>(k), 0);
  const ImplicitPointSlots s = implicit_point_slots;
  ASSERT_EQ(entities_of(TYPE_POINT).size(), 3u) << console();
  EXPECT_EQ(xyz(s.slot[2]), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(xyz(s.slot[1]), (std::vector<float>{2, 0, 0}));
  EXPECT_EQ(xyz(s.slot[0]), (std::vector<float>{3, 0, 0}));

  // The fourth moves slot 2's point, the fifth slot 0's, the sixth slot 1's.
  const std::int32_t order[] = {2, 0, 1};
  for (int k = 4; k <= 6; ++k) {
    SCOPED_TRACE(k);
    key_in(static_cast<float>(k), 5);
    const std::int32_t moved = s.slot[order[k - 4]];
    EXPECT_EQ(xyz(moved), (std::vector<float>{static_cast<float>(k), 5, 0}));
    EXPECT_EQ(ENTHDR.adcom_last_entity, moved);
    EXPECT_EQ(entities_of(TYPE_POINT).size(), 3u);
  }
  EXPECT_EQ(implicit_point_slots.slot[0], s.slot[0]);
  EXPECT_EQ(implicit_point_slots.slot[1], s.slot[1]);
  EXPECT_EQ(implicit_point_slots.slot[2], s.slot[2]);
}

TEST_F(ImplicitPoint, AnEmptiedSlotIsFilledAgainBeforeAnyPointMoves) {
  for (int k = 1; k <= 3; ++k) key_in(static_cast<float>(k), 0);
  const std::int32_t first = implicit_point_slots.slot[2];
  // The first point lost its flag: it is no longer a temporary point.
  eu02(first);
  ENTHDR.flag_22 = 0;
  eu03(first);
  key_in(9, 9);
  EXPECT_EQ(xyz(first), (std::vector<float>{1, 0, 0}));
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 4u);
  EXPECT_EQ(xyz(implicit_point_slots.slot[2]), (std::vector<float>{9, 9, 0}));
}

TEST_F(ImplicitPoint, DefineAsRegularPointsMakesAnOrdinaryPointEachTime) {
  ATTMOD.implicit_point_mode = 1;
  for (int k = 1; k <= 4; ++k) key_in(static_cast<float>(k), 1);
  const Ints points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 4u);
  for (const std::int32_t id : points) {
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_22, 0);
  }
  EXPECT_EQ(implicit_point_slots.slot[2], 0);
}

TEST_F(ImplicitPoint, EndingTheMenuMakesNoPoint) {
  CMDSTA.link = CALLER;
  CMDSTA.step = CALLER_STEP;
  CMDSTA.implicit_made = 1;
  ASSERT_TRUE(run_keys("]"));
  EXPECT_EQ(CMDSTA.implicit_made, 0);
  EXPECT_TRUE(entities_of(TYPE_POINT).empty());
}

TEST_F(ImplicitPoint, CrosshairPositionWhileTheWorkPlaneIsEdgeOnReportsAndAsksTheMenuAgain) {
  VIEWST.work_view = front_;
  CMDSTA.link = CALLER;
  CMDSTA.step = CALLER_STEP;
  ASSERT_TRUE(run_keys("1 ]"));
  EXPECT_NE(console().find("Option Is Not Valid When"), std::string::npos) << console();
  EXPECT_TRUE(entities_of(TYPE_POINT).empty());
}

TEST_F(ImplicitPoint, EndpointOfALineNearThePick) {
  line(0, 0, 10, 0);
  CMDSTA.link = CALLER;
  CMDSTA.step = CALLER_STEP;
  std::int32_t before = caller_reached;
  ConstructFixture::run(LINK_POSITION_INPUT, 0, "8c", {at(8, 0)});
  EXPECT_EQ(caller_reached, before + 1) << console();
  const Ints points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(xyz(points[0]), (std::vector<float>{10, 0, 0}));
}

}  // namespace
