// Absolute tool motion: the pages the points fill, the page counter, the
// directions turned towards the viewer and the depth levels; then links 172
// and 173 from the selection's return with the entry and retract asked on
// the console, on points stored by hand.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/block_dspsta.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_scans.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "nc/absolute_motion.h"
#include "nc/block_ncstate.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/support/path_records.h"

namespace {

const float IDENTITY[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

std::vector<float> numbered_points(int n) {
  std::vector<float> p;
  for (int k = 0; k < n; ++k) p.insert(p.end(), {static_cast<float>(k), 0, 0, 0, 0, 1});
  return p;
}

TEST(AbsolutePages, PointsFillPagesOfOneHundredSeventyPoints) {
  struct Case {
    int points;
    std::vector<std::int32_t> used;  // words held by each page
  };
  const Case cases[] = {{1, {6}}, {170, {1020}}, {340, {1020, 1020}}, {341, {1020, 1020, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const std::vector<PathPage> pages = pages_of_points(numbered_points(c.points));
    std::vector<std::int32_t> used;
    for (const PathPage& p : pages) used.push_back(p.used);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(pages.back().words[static_cast<std::size_t>(pages.back().used) - 6], static_cast<float>(c.points - 1));
  }
  EXPECT_TRUE(pages_of_points({}).empty());
}

TEST(AbsolutePages, TheCounterGrowsByAPageForFullPagesAndByTheWordsOfTheLast) {
  // 341 points: two full pages, then one of six words: 1,024 + 2 x 1,024 + 6,
  // the path word position of three pages with one point in the last.
  std::int32_t counter = 1024;
  counter = page_counter_after(counter, 0);
  counter = page_counter_after(counter, 0);
  counter = page_counter_after(counter, 6);
  EXPECT_EQ(counter, 3 * 1024 + 6);
  EXPECT_EQ(page_counter_after(1024, 1020), 1024 + 1020);
}

TEST(AbsoluteDirections, ADirectionAwayFromTheViewerIsTurned) {
  std::vector<float> p = {1, 2, 3, 0, 0, -1, 4, 5, 6, 0.6f, 0, 0.8f};
  direct_points_up(p, IDENTITY);
  EXPECT_EQ((std::vector<float>{1, 2, 3, 0, 0, 1, 4, 5, 6, 0.6f, 0, 0.8f}), p);
  // In a view that looks up from below (z the model's -z) the upward one turns.
  const float below[12] = {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0};
  direct_points_up(p, below);
  EXPECT_EQ(p[5], -1.0f);
  EXPECT_EQ(p[11], -0.8f);
}

TEST(AbsoluteLevels, TheNextLevelLiesTheStepLowerInZOrAlongTheDirections) {
  std::vector<float> p = {1, 2, 3, 0.6f, 0, 0.8f};
  std::vector<float> q = p;
  lower_points(p, 0.1f, false);
  EXPECT_FLOAT_EQ(p[0], 1);
  EXPECT_FLOAT_EQ(p[2], 2.9f);
  lower_points(q, 0.1f, true);
  EXPECT_FLOAT_EQ(q[0], 0.94f);
  EXPECT_FLOAT_EQ(q[1], 2);
  EXPECT_FLOAT_EQ(q[2], 2.92f);
  EXPECT_FLOAT_EQ(q[5], 0.8f);  // the direction stays
}

class AbsoluteMotion : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.menu_list_mode = 1;
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    VIEWST.current_view = VIEWST.model_view = add_view();
    set_nc_drawing_defaults();
    set_nc_startup_state();
    NCSTATE.multax = 0;
    NCSTATE.from_wanted = NCSTATE.rapto_wanted = 0;
    NCSTATE.base_passes = 1;
    NCSTATE.depth_steps[0] = 0.1f;
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    CommandFixture::TearDown();
  }
  // The command entered back from the selection with `ids` picked, plunge
  // and straight retract chosen on the console, then link 173; the path
  // stored, or 0.
  std::int32_t run_motion(const std::vector<std::int32_t>& ids) {
    for (std::size_t k = 0; k < ids.size(); ++k)
      if (std::int32_t* w = id_list_entry(6 + static_cast<std::int32_t>(k) + 1)) *w = ids[k];
    CMDSTA.step = 8;  // back from the selection
    CMDSTA.key_status = -1;
    CMDSTA.reply = static_cast<std::int32_t>(ids.size());
    CMDSTA.next_link = 173;  // as the NC menu page sets it for the item
    type_lines({"1", "1", "x"});
    const LinkRun r = run_link(172, false);
    if (r.reached != 173) return 0;
    run_link(173, false);
    DSPSTA.walk_all = 1;
    const std::vector<std::int32_t> all = walk(eu01a);
    DSPSTA.walk_all = 0;
    for (const std::int32_t id : all) {
      eu02(id);
      if (ENTHDR.entity_type == TYPE_TOOL_PATH) return id;
    }
    return 0;
  }
  WorkFileAreas saved_areas_;
};

// The cutting and rapid points of a path, each with its feed.
std::vector<std::pair<float, std::array<float, 3>>> moves_of(std::int32_t id) {
  namespace pr = path_records;
  std::vector<std::pair<float, std::array<float, 3>>> m;
  const std::optional<ToolPath> path = read_tool_path(id);
  if (!path) return m;
  float feed = 0;
  for (const std::int32_t b : path->block_ids()) {
    const std::optional<PathRecordBlock> seg = read_path_record_block(b);
    if (!seg) continue;
    for (const pr::Record& r : pr::decode(seg->records)) {
      if (r.cls == pr::POST && r.code == pr::FEDRAT) feed = pr::parameter(r, 0, path->reals);
      if (r.cls == pr::MOTION && r.code == pr::GOTO)
        for (const auto& p : pr::motion_points(r, seg->points, 6)) m.push_back({feed, p});
    }
  }
  return m;
}

TEST_F(AbsoluteMotion, FivePointsAreCutThroughAtTwoLevels) {
  const std::vector<std::array<float, 2>> at = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
  std::vector<std::int32_t> ids;
  for (const auto& p : at) ids.push_back(create(TYPE_POINT, {}, {p[0], p[1], 0}));
  const std::int32_t id = run_motion(ids);
  ASSERT_NE(id, 0);
  eu02(id);
  EXPECT_EQ(ENTHDR.subtype, 3);
  // Each level: plunge over the first point (retract plane 4.5, clearance
  // 4), the five points at the finish feed, straight up over the last; the
  // second level 0.1 lower.
  std::vector<std::pair<float, std::array<float, 3>>> want;
  for (const float z : {0.0f, -0.1f}) {
    want.push_back({100, {1, 1, 4.5f}});
    want.push_back({100, {1, 1, 4}});
    for (const auto& p : at) want.push_back({10, {p[0], p[1], z}});
    want.push_back({100, {5, 3, 4}});
    want.push_back({100, {5, 3, 4.5f}});
  }
  const auto got = moves_of(id);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(got[k].first, want[k].first);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[k].second[c], want[k].second[c], 1e-6f);
  }
  // The step word of the rough passes is left as the user set it.
  EXPECT_EQ(NCSTATE.base_passes, 1);
}

TEST_F(AbsoluteMotion, APointWithADirectionCutsAlongItWithMultiAxisOutput) {
  // A point of subtype 14 whose direction (0, 0.6, -0.8) points away from
  // the viewer: turned to (0, -0.6, 0.8); the second level lies 0.1 back
  // along it.
  NCSTATE.multax = 1;
  const std::int32_t p = create(TYPE_POINT, {}, {1, 2, 3, 0, 0.6f, -0.8f}, 14);
  const std::int32_t id = run_motion({p});
  ASSERT_NE(id, 0);
  eu02(id);
  EXPECT_EQ(ENTHDR.subtype, 4);
  std::vector<std::array<float, 3>> cuts;
  for (const auto& [feed, q] : moves_of(id))
    if (feed == 10) cuts.push_back(q);
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_NEAR(cuts[0][1], 2, 1e-6f);
  EXPECT_NEAR(cuts[1][0], 1, 1e-6f);
  EXPECT_NEAR(cuts[1][1], 2.06f, 1e-6f);
  EXPECT_NEAR(cuts[1][2], 2.92f, 1e-6f);
}

TEST_F(AbsoluteMotion, NoPointsAreRefusedWithAMessage) {
  // A 3-D string without member records gives no point.
  const std::int32_t s = create(TYPE_3D_STRING, {0}, {});
  EXPECT_EQ(run_motion({s}), 0);
  std::string shown;
  for (const std::string& line : console_lines()) shown += line + "\n";
  EXPECT_NE(shown.find("No Points To Machine"), std::string::npos) << shown;
}

}  // namespace
