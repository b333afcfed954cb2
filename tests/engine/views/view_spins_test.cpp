// The attribute bar's view spins: the Work spin steps the view worked in
// through the layout and redraws through the repaint link, the Const spin
// steps the construction view through the drawing's views.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_spins.h"
#include "tests/engine/views/views_fixture.h"

namespace {

TEST(ViewSpinSteps, WorkPositionsWrapBothWays) {
  struct Case {
    std::int32_t current, count, change, want;
  };
  const Case cases[] = {
      {0, 4, -1, 1}, {3, 4, -1, 0},  // a negative change: the next
      {1, 4, 1, 0},  {0, 4, 1, 3},  // a positive one: the previous
      {2, 4, 0, 2},  // no change
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepped_work_position(c.current, c.count, c.change), c.want) << c.current << " " << c.change;
}

TEST(ViewSpinSteps, ConstructionNumbersWrapBothWays) {
  EXPECT_EQ(stepped_construction_number(1, 8, 1), 8);  // down from 1: the last
  EXPECT_EQ(stepped_construction_number(5, 8, 1), 4);
  EXPECT_EQ(stepped_construction_number(8, 8, -1), 1);  // up from the last: 1
  EXPECT_EQ(stepped_construction_number(5, 8, -1), 6);
}

constexpr std::int32_t SPIN_LINK = 150;

struct Spun {
  std::int32_t change = 0;
  std::vector<std::int32_t> links;  // the links the spin went on to
};
Spun spun;

class ViewSpins : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    for (std::int32_t n : {LINK_PASS_R, SPIN_LINK}) kept_.push_back({n, link_entry(n)});
    set_link_entry(LINK_PASS_R, [] {
      spun.links.push_back(LINK_PASS_R);
      transfer_to_link(LINK_END);
    });
    set_link_entry(SPIN_LINK, [] {
      spin_work_view(spun.change);
      transfer_to_link(LINK_END);
    });
    // Two views side by side, the first worked in.
    VIEWST.view_table[0] = top_;
    VIEWST.view_table[5] = front_;
    VIEWST.view_count = 2;
    VIEWST.layout_code = 2;
    VIEWST.active_slot = 1;
    VIEWST.active_pan = 1;
    VIEWST.current_view = top_;
    VIEWST.work_view = top_;
    SYSMOD.grid_on = 0;
    CMDSTA.vector_display = 0;
  }
  void TearDown() override {
    for (auto [n, entry] : kept_) set_link_entry(n, entry);
    ViewsFixture::TearDown();
  }
  // Spins the Work view by `change` from a link of its own.
  static void spin_work(std::int32_t change) {
    spun = Spun{};
    spun.change = change;
    std::int32_t n = SPIN_LINK;
    clink(n);
  }

  std::vector<std::pair<std::int32_t, LinkEntry>> kept_;
};

TEST_F(ViewSpins, WorkSpinMakesTheNextViewOfTheLayoutCurrentAndRepaints) {
  const std::vector<std::int32_t> table(VIEWST.view_table, VIEWST.view_table + 20);
  spin_work(-1);
  EXPECT_EQ(spun.links, std::vector<std::int32_t>{LINK_PASS_R});
  EXPECT_EQ(VIEWST.current_view, front_);
  EXPECT_EQ(VIEWST.active_slot, 2);
  EXPECT_EQ(VIEWST.viewport_code, 23);
  std::int32_t number = 0;
  view_id_to_number(front_, number);
  EXPECT_EQ(VIEWST.layout_number, number);
  EXPECT_EQ(CMDSTA.pass_mode, 2);
  EXPECT_EQ(display_code, 13);
  // The layout's table is as it was when the repaint starts.
  EXPECT_EQ(std::vector<std::int32_t>(VIEWST.view_table, VIEWST.view_table + 20), table);
  // And back round to the first.
  spin_work(-1);
  EXPECT_EQ(VIEWST.current_view, top_);
  EXPECT_EQ(VIEWST.active_slot, 1);
}

TEST_F(ViewSpins, WorkSpinWithASingleViewDoesNothing) {
  single_view(top_);
  spin_work(1);
  EXPECT_TRUE(spun.links.empty());
  EXPECT_EQ(VIEWST.current_view, top_);
}

TEST_F(ViewSpins, ConstSpinStepsTheWorkViewThroughTheDefinedViews) {
  single_view(top_);
  VIEWST.work_view = views_[1];
  spin_construction_view(1);  // down from 1: the last of the four
  EXPECT_EQ(VIEWST.work_view, views_[4]);
  spin_construction_view(-1);
  EXPECT_EQ(VIEWST.work_view, views_[1]);
  spin_construction_view(-1);
  EXPECT_EQ(VIEWST.work_view, views_[2]);
  // The current view stays.
  EXPECT_EQ(VIEWST.current_view, top_);
}

}  // namespace
