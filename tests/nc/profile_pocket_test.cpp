// The profile and pocket command and its passes: the answers it keeps, the
// paths the passes write for a 4 by 3 rectangle with a 0.5 tool (worked out
// by hand), the levels and passes, the entry and retract modes, multi-axis
// output, a chain split over two record blocks, and the pocket's rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/block_dspsta.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"
#include "nc/nc_work_areas.h"
#include "nc/pass_records.h"
#include "nc/pocket_rings.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/support/path_records.h"

namespace {

namespace pr = path_records;
using Chain = std::vector<float>;
using Point = std::array<float, 3>;

// The rectangle 4 by 3 traced anticlockwise from the origin, closed.
const Chain RECTANGLE = {0, 0, 4, 0, 4, 3, 0, 3, 0, 0};

class ProfilePocket : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.menu_list_mode = 1;
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    VIEWST.current_view = VIEWST.model_view = add_view();
    const float identity[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    std::copy(identity, identity + 4, VIEWST.pixel_to_view);
    set_nc_drawing_defaults();
    // A tool of diameter 0.5, no flat, gage 4, numbered 1.
    Tool t;
    t.number = 1;
    t.use = 9;
    t.values[0] = 0.25f;
    t.values[2] = 4.0f;
    tool_ = store_tool(t);
    NCSTATE.tool_id = tool_;
    NCSTATE.last_tool = 1;
    NCSTATE.tool_radius = 0.25f;
    NCSTATE.multax = 0;
    NCSTATE.from_wanted = NCSTATE.rapto_wanted = 0;
    NCSTATE.thickness = 0;
    NCSTATE.base_passes = NCSTATE.side_passes = 0;
    NCSTATE.analysis = 1;
    NCSTATE.entry_mode = NCSTATE.retract_mode = 1;
    NCSTATE.zt_level = 0;
    NCSTATE.closed = 1;
    NCSTATE.reverse_finish = 2;
    NCSTATE.overlap = 0.0025f;
    NCSTATE.side_point[0] = 2;  // below the first side: outside
    NCSTATE.side_point[1] = -1;
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    CommandFixture::TearDown();
  }
  // The command (`operation` 1 profile, 2 pocket) from its start through
  // the answers `keys` to the boundary's selection, which comes back with
  // one curve.
  void up_to_the_boundary(std::int32_t operation, const std::vector<std::string>& keys) {
    CMDSTA.sub_item = operation;
    CMDSTA.next_link = operation == 2 ? 159 : 158;
    CMDSTA.step = 1;
    type_lines(keys);
    ASSERT_EQ(run_link(157, false).reached, 4);
    CMDSTA.key_status = -1;
    CMDSTA.reply = 1;
    CONWRK.head[7] = 4321;  // the first id of the list from entry 7
  }
  // The passes of `operation` (1 profile, 2 pocket) run on `chain` as the
  // chain builder would leave it for every pass; the path made.
  std::int32_t passes(std::int32_t operation, const Chain& chain) {
    NCSTATE.operation = operation;
    NCSTATE.pass_state = 1;
    NCPATH.ints[4] = 0;
    const std::int32_t link = operation == 2 ? 159 : 158;
    LinkRun r = run_link(link, false);
    for (int trips = 0; r.reached == 7 && trips < 10; ++trips) {
      EXPECT_TRUE(write_nc_area(NC_CHAIN_AREA, chain));
      CMDSTA.evaluation[0] = static_cast<float>(chain.size());
      r = run_link(link, false);
    }
    const std::vector<std::int32_t> ids = walk_all();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      eu02(*it);
      if (ENTHDR.entity_type == TYPE_TOOL_PATH) return *it;
    }
    return 0;
  }
  std::vector<std::int32_t> walk_all() {
    DSPSTA.walk_all = 1;
    std::vector<std::int32_t> ids = walk(eu01a);
    DSPSTA.walk_all = 0;
    return ids;
  }
  std::int32_t tool_ = 0;
  WorkFileAreas saved_areas_;
};

// What a path holds: its records over the blocks, and each GOTO point with
// the feed in force (0 after RAPID).
struct Moves {
  std::vector<std::string> names;
  std::vector<std::pair<float, Point>> points;
  std::vector<PathRecordBlock> blocks;
};

Moves moves_of(std::int32_t path_id) {
  Moves m;
  const std::optional<ToolPath> path = read_tool_path(path_id);
  if (!path) return m;
  float feed = 0;
  for (const std::int32_t id : path->block_ids()) {
    const std::optional<PathRecordBlock> b = read_path_record_block(id);
    if (!b) continue;
    m.blocks.push_back(*b);
    for (const pr::Record& r : pr::decode(b->records)) {
      m.names.push_back(r.name());
      if (r.cls == pr::POST && r.code == pr::FEDRAT) feed = pr::parameter(r, 0, path->reals);
      if (r.cls == pr::POST && r.code == pr::RAPID) feed = 0;
      if (r.cls == pr::MOTION && r.code == pr::GOTO)
        for (const Point& p : pr::motion_points(r, b->points, reals_per_point(b->point_kind)))
          m.points.push_back({feed, p});
    }
  }
  return m;
}

void expect_points(const std::vector<Point>& got, const std::vector<Point>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-5f) << "point " << i << " " << k;
}

std::vector<Point> points_at_feed(const Moves& m, float feed) {
  std::vector<Point> pts;
  for (const auto& [f, p] : m.points)
    if (f == feed) pts.push_back(p);
  return pts;
}

// ---- the paths ------------------------------------------------------------------------------

TEST_F(ProfilePocket, AProfileWithoutRoughPassesIsOneBlockWorkedOutByHand) {
  const std::int32_t id = passes(1, RECTANGLE);
  ASSERT_NE(id, 0);
  eu02(id);
  EXPECT_EQ(ENTHDR.subtype, 1);
  const std::optional<ToolPath> path = read_tool_path(id);
  ASSERT_TRUE(path);
  ASSERT_EQ(path->ints.size(), 11u);
  const std::vector<std::int32_t> head(path->ints.begin(), path->ints.begin() + 10);
  EXPECT_EQ(head, (std::vector<std::int32_t>{tool_, VIEWST.model_view, 1, 1, 50, 0, 0, 1, 2, 1}));
  EXPECT_EQ(path->reals, (std::vector<float>{0, 0, 0, 100, 10, 0, 0, 1, 50, 100, 10, 100}));

  const std::optional<PathRecordBlock> b = read_path_record_block(path->ints[10]);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->continuation, 0);
  EXPECT_EQ(b->point_kind, 2);
  const std::vector<std::int32_t> records = {
      5, 2000, 1025, 2, 8,    5,    2000, 1030, 1, 71,   7, 2000, 1031, 2, 9,     1, 60,
      5, 2000, 1009, 2, 10,   5,    5000, 5,    2, 1,    5, 2000, 1009, 2, 11,    5, 5000,
      5, 5,    7,    5, 2000, 1009, 2,    12,   5, 5000, 5, 2,    22,   3, 14000, 0};
  EXPECT_EQ(b->records, records);
  // The approach from the retract plane to the clearance plane at the first
  // corner, the rectangle grown by 0.25 with sharp corners at z 0, the
  // retract.
  const float lo = -0.25f, hx = 4.25f, hy = 3.25f;
  std::vector<Point> got;
  for (std::size_t k = 0; k + 2 < b->points.size(); k += 3)
    got.push_back({b->points[k], b->points[k + 1], b->points[k + 2]});
  expect_points(got, {{lo, lo, 4.5f},
                      {lo, lo, 4.0f},
                      {lo, lo, 0},
                      {hx, lo, 0},
                      {hx, hy, 0},
                      {lo, hy, 0},
                      {lo, lo, 0},
                      {lo, lo, 4.0f},
                      {lo, lo, 4.5f}});
}

TEST_F(ProfilePocket, DepthPassesAreCutOnTheFirstSidePassAndTheFinishPassOnlyAtTheFinalLevel) {
  NCSTATE.base_passes = 2;
  NCSTATE.depth_steps[0] = 0.5f;
  NCSTATE.depth_steps[1] = 0.25f;
  NCSTATE.side_passes = 1;
  NCSTATE.side_steps[0] = 0.1f;
  const Moves m = moves_of(passes(1, RECTANGLE));
  // The rough pass at 0.35 from the boundary on three levels, straight
  // down from one to the next; the finish pass at 0.25 at the final level.
  std::vector<Point> rough = points_at_feed(m, 40);
  std::vector<Point> finish = points_at_feed(m, 10);
  ASSERT_EQ(rough.size(), 15u);
  ASSERT_EQ(finish.size(), 5u);
  const float levels[3] = {0.5f, 0.25f, 0};
  for (std::size_t i = 0; i < 15; ++i) {
    EXPECT_NEAR(rough[i][2], levels[i / 5], 1e-6f) << i;
    EXPECT_NEAR(std::min(std::fabs(rough[i][0] + 0.35f), std::fabs(rough[i][0] - 4.35f)), 0, 1e-5f) << i;
  }
  for (const Point& p : finish) {
    EXPECT_NEAR(p[2], 0, 1e-6f);
    EXPECT_NEAR(std::min(std::fabs(p[0] + 0.25f), std::fabs(p[0] - 4.25f)), 0, 1e-5f);
  }
  // Only the approach and the final retract leave the work.
  EXPECT_EQ(points_at_feed(m, 100).size(), 4u);
}

TEST_F(ProfilePocket, AnOpenProfileRetractsAfterEveryLevelAndAClosedOneGoesStraightDown) {
  NCSTATE.base_passes = 1;
  NCSTATE.depth_steps[0] = 0.5f;
  NCSTATE.closed = 2;
  Moves m = moves_of(passes(1, {0, 0, 4, 0}));
  // Approach, retract, approach, retract: four rapid pairs.
  EXPECT_EQ(points_at_feed(m, 100).size(), 8u);
  EXPECT_EQ(points_at_feed(m, 10).size(), 4u);
  NCSTATE.base_passes = 1;
  NCSTATE.closed = 1;
  m = moves_of(passes(1, RECTANGLE));
  EXPECT_EQ(points_at_feed(m, 100).size(), 4u);
  EXPECT_EQ(points_at_feed(m, 10).size(), 10u);
}

TEST_F(ProfilePocket, EntryAndRetractModesAndMultiAxisOutputShapeTheRecords) {
  struct Case {
    const char* name;
    std::int32_t entry, retract, multax;
    std::vector<std::string> names;
    bool from_rapto = false, rapid = false;
  };
  const Case cases[] = {
      // FROM and its move to the retract plane first; RAPTO's pair last.
      {"from and rapto",
       1,
       1,
       0,
       {"TOOLNO", "COOLNT", "SPINDL", "FROM", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO",
        "FEDRAT", "GOTO", "FINI"},
       true},
      // The rapid feed mode moves at rapid instead of at the rapid feed:
      // RAPID before each move of the approach and the retract, as it holds
      // for one move only.
      {"rapid mode",
       1,
       1,
       0,
       {"TOOLNO", "COOLNT", "SPINDL", "RAPID", "GOTO", "RAPID", "GOTO", "FEDRAT", "GOTO", "RAPID", "GOTO", "RAPID",
        "GOTO", "FINI"},
       false,
       true},
      {"plunge and straight",
       1,
       1,
       0,
       {"TOOLNO", "COOLNT", "SPINDL", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FINI"}},
      {"no entry", 4, 1, 0, {"TOOLNO", "COOLNT", "SPINDL", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FINI"}},
      {"no retract", 1, 4, 0, {"TOOLNO", "COOLNT", "SPINDL", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FINI"}},
      {"multax",
       1,
       1,
       1,
       {"MULTAX", "TOOLNO", "COOLNT", "SPINDL", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FINI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NCSTATE.entry_mode = c.entry;
    NCSTATE.retract_mode = c.retract;
    NCSTATE.multax = c.multax;
    NCSTATE.from_wanted = NCSTATE.rapto_wanted = c.from_rapto ? 1 : 0;
    NCSTATE.feed_flags = c.rapid ? 1 : 0;
    NCSTATE.tool_axis[0] = 0;
    NCSTATE.tool_axis[1] = 0;
    NCSTATE.tool_axis[2] = 1;
    const std::int32_t id = passes(1, RECTANGLE);
    const Moves m = moves_of(id);
    EXPECT_EQ(m.names, c.names);
    ASSERT_EQ(m.blocks.size(), 1u);
    EXPECT_EQ(m.blocks[0].point_kind, c.multax ? 3 : 2);
    // The cut is first in the path without an approach.
    if (c.entry == 4) {
      EXPECT_NEAR(m.points.front().second[2], 0, 1e-6f);
    }
    if (c.retract == 4) {
      EXPECT_NEAR(m.points.back().second[2], 0, 1e-6f);
    }
    if (c.multax == 1) {
      const std::optional<ToolPath> p = read_tool_path(id);
      EXPECT_EQ(p->ints[8], 3);
      EXPECT_EQ(m.blocks[0].points.size() % 6, 0u);
      EXPECT_FLOAT_EQ(m.blocks[0].points[5], 1.0f);  // the axis after the first point
    }
  }
}

TEST_F(ProfilePocket, ALongChainGoesOnInASecondBlockWithAGotoAtItsFirstReal) {
  // 400 points written straight through the record writer.
  Chain chain;
  for (int k = 0; k < 400; ++k) {
    chain.push_back(0.01f * static_cast<float>(k));
    chain.push_back(static_cast<float>(k % 2));
  }
  NCPATH.reals[4] = 10;
  begin_pass_records();
  NCSTATE.chain_words = static_cast<std::int32_t>(chain.size());
  NCSTATE.depth = 0;
  for (std::int32_t request : {RECORDS_START, RECORDS_RETRACT, RECORDS_FINISH}) {
    NCSTATE.record_mode = request;
    ASSERT_TRUE(write_pass_records(chain));
  }
  ASSERT_EQ(NCPATH.ints[9], 2);
  ToolPath path;
  path.type = TYPE_TOOL_PATH;
  path.subtype = 1;
  path.ints.assign(NCPATH.ints, NCPATH.ints + 12);
  path.reals.assign(NCPATH.reals, NCPATH.reals + NCSTATE.next_header_real - 1);
  const std::int32_t id = store_tool_path(path);
  ASSERT_NE(id, 0);
  set_path_block_flags(id);
  const std::optional<PathRecordBlock> first = read_path_record_block(NCPATH.ints[10]);
  const std::optional<PathRecordBlock> second = read_path_record_block(NCPATH.ints[11]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->continuation, 2);
  EXPECT_EQ(second->continuation, 1);
  // The approach (2 points) and 334 chain points fill the 1,009 reals but one.
  EXPECT_EQ(first->points.size(), 1008u);
  const std::vector<pr::Record> r2 = pr::decode(second->records);
  ASSERT_FALSE(r2.empty());
  EXPECT_EQ(r2[0].name(), "GOTO");
  EXPECT_EQ(r2[0].words, (std::vector<std::int32_t>{66, 1}));
  EXPECT_FLOAT_EQ(second->points[0], 0.01f * 334);
}

TEST_F(ProfilePocket, ABoundaryChainLongerThanThePassesTakeIsRefusedWhole) {
  // 501 points: 1,002 words, two more than a profile pass reads.
  Chain chain;
  for (int k = 0; k <= 500; ++k) {
    chain.push_back(0.01f * static_cast<float>(k));
    chain.push_back(0);
  }
  type_lines({"x"});
  EXPECT_EQ(passes(1, chain), 0);
  bool told = false;
  for (const std::string& l : console_lines()) told = told || l.find("Not Machined") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(NCSTATE.pass_state, 0);
  // 1,000 words are taken (the line open: closed, the path back along it
  // would cut it).
  chain.resize(1000);
  NCSTATE.closed = 2;
  EXPECT_NE(passes(1, chain), 0);
  // Refused on the finish pass, after the rough pass wrote its records: the
  // path's record blocks go with it and the drawing keeps no part of it.
  const auto blocks = [this] {
    std::size_t n = 0;
    for (const std::int32_t id : walk_all()) {
      eu02(id);
      n += ENTHDR.entity_type == TYPE_POINT_RECORD ? 1 : 0;
    }
    return n;
  };
  const std::size_t before = blocks();
  NCSTATE.side_passes = 1;
  NCSTATE.side_steps[0] = 0.1f;
  NCSTATE.closed = 2;  // open: the 500 points of the line are cut as they are
  NCSTATE.operation = 1;
  NCSTATE.pass_state = 1;
  ASSERT_EQ(run_link(158, false).reached, 7);
  ASSERT_TRUE(write_nc_area(NC_CHAIN_AREA, chain));
  CMDSTA.evaluation[0] = static_cast<float>(chain.size());
  ASSERT_EQ(run_link(158, false).reached, 7);
  ASSERT_GT(blocks(), before);  // more than one block's points: stored already
  chain.resize(1002, 0);
  ASSERT_TRUE(write_nc_area(NC_CHAIN_AREA, chain));
  CMDSTA.evaluation[0] = static_cast<float>(chain.size());
  type_lines({"x"});
  EXPECT_EQ(run_link(158, false).reached, 2);
  EXPECT_EQ(blocks(), before);
}

// ---- the command ------------------------------------------------------------------------------

TEST_F(ProfilePocket, TheCommandCapsThePassesTakesTheModerateLevelOnDoneAndFiltersTheBoundary) {
  CMDSTA.sub_item = 1;
  CMDSTA.step = 1;
  type_lines({"y", "]", "7<", "0.4<", "0.3<", "0.2<", "0.1<", "5<", "0.05<", "0.04<", "0.03<", "]"});
  const LinkRun r = run_link(157, false);
  EXPECT_EQ(r.reached, 4);  // the selection
  EXPECT_EQ(NCSTATE.base_passes, 4);
  EXPECT_EQ(NCSTATE.side_passes, 3);
  EXPECT_FLOAT_EQ(NCSTATE.depth_steps[3], 0.1f);
  EXPECT_FLOAT_EQ(NCSTATE.side_steps[2], 0.03f);
  EXPECT_EQ(NCSTATE.analysis, 2);
  EXPECT_EQ(CMDSTA.type_mask[0], 0x73C);
  EXPECT_EQ(CMDSTA.type_mask[1], 0);
}

TEST_F(ProfilePocket, WithoutSidePassesNoReverseFinishIsAskedAndThePassesGetTheBoundary) {
  up_to_the_boundary(1, {"y", "]", "0<", "0<", "1"});
  type_lines({"1", "1", "C", "y", "]"});
  const LinkRun r = run_link(157, false);
  EXPECT_EQ(r.reached, 158);
  bool reverse = false, close = false;
  for (const std::string& l : console_lines()) {
    reverse = reverse || l.find("Reverse Finish?") != std::string::npos;
    close = close || l.find("Close Path?") != std::string::npos;
  }
  EXPECT_FALSE(reverse);
  EXPECT_TRUE(close);
  EXPECT_EQ(NCPATH.ints[4], 1);
  EXPECT_EQ(NCPATH.ints[5], 4321);
  EXPECT_EQ(NCSTATE.pass_state, 1);
  EXPECT_EQ(NCSTATE.closed, 1);
  EXPECT_EQ(CMDSTA.drafting_kind, 0);
  EXPECT_EQ(NCSTATE.analysis, 1);
}

TEST_F(ProfilePocket, BackAtThicknessGoesBackToTheToolAndThePocketsOverlapStaysBelowTheRadius) {
  CMDSTA.sub_item = 1;
  CMDSTA.step = 1;
  type_lines({"y", "[", "y", "]", "0<", "0<", "1"});
  EXPECT_EQ(run_link(157, false).reached, 4);
  std::size_t asked = 0;
  for (const std::string& l : console_lines()) asked += l.find("Use Last Tool?") != std::string::npos ? 1 : 0;
  EXPECT_EQ(asked, 2u);
  // A pocket with a tool without a flat: an overlap of 0.3 is not below the
  // tool radius 0.25 and is asked again.
  up_to_the_boundary(2, {"y", "]", "0<", "0<", "1"});
  // The refusal says why and takes a key.
  type_lines({"1", "1", "C", "n", "0.3<", "x", "0.1<", "]"});
  EXPECT_EQ(run_link(157, false).reached, 159);
  EXPECT_FLOAT_EQ(NCSTATE.overlap, 0.1f);
  EXPECT_FLOAT_EQ(NCSTATE.step_over, 0.0f);
  EXPECT_EQ(CMDSTA.drafting_kind, 1);
  std::size_t told = 0;
  for (const std::string& l : console_lines()) told += l.find("Than The Tool Radius") != std::string::npos ? 1 : 0;
  EXPECT_EQ(told, 1u);
}

TEST_F(ProfilePocket, EnterTakesNoRoughPassesAndAStepOverOfTheDiameterIsAskedAgain) {
  // Enter alone at "Base Ruffs" and "Side Ruffs": no passes, as shown.
  NCSTATE.base_passes = NCSTATE.side_passes = 2;
  up_to_the_boundary(2, {"y", "]", "<", "<", "1"});
  EXPECT_EQ(NCSTATE.base_passes, 0);
  EXPECT_EQ(NCSTATE.side_passes, 0);
  bool shown = false;
  for (const std::string& l : console_lines()) shown = shown || l.find("Base Ruffs = 0") != std::string::npos;
  EXPECT_TRUE(shown);
  // A constant step-over of the tool's diameter 0.5 is refused (a key) and
  // asked again; 0.45 is taken.
  type_lines({"1", "1", "C", "y", "0.5<", "x", "0.45<", "]"});
  EXPECT_EQ(run_link(157, false).reached, 159);
  EXPECT_FLOAT_EQ(NCSTATE.step_over, 0.45f);
  std::size_t offered = 0, told = 0;
  for (const std::string& l : console_lines()) {
    offered += l.find("Offset") != std::string::npos ? 1 : 0;
    told += l.find("Than The Tool Diameter") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(offered, 2u);
  EXPECT_EQ(told, 1u);
}

// A metric drawing's pocket is offered its inch sizes in millimetres: a
// constant step-over of 0.125 inch, 3.175, and an overlap of 0.0025 inch,
// 0.0635, each taken as offered with a tool of diameter 12.7.
TEST_F(ProfilePocket, AMetricDrawingsPocketIsOfferedItsStepOverAndOverlapInMillimetres) {
  CMDSTA.units_scale = 25.4f;
  Tool t;
  t.number = 2;
  t.use = 9;
  t.values[0] = 6.35f;
  t.values[2] = 101.6f;
  NCSTATE.tool_id = store_tool(t);
  NCSTATE.last_tool = 2;
  NCSTATE.tool_radius = 6.35f;
  const std::int32_t precision = CMDSTA.display_precision;
  CMDSTA.display_precision = 4;  // a metric drawing's
  for (const bool constant : {true, false}) {
    SCOPED_TRACE(constant ? "constant step-over" : "overlap");
    NCSTATE.step_over = 0;
    NCSTATE.overlap = 0;
    up_to_the_boundary(2, {"y", "]", "<", "<", "1"});
    type_lines({"1", "1", "C", constant ? "y" : "n", "<", "]"});
    EXPECT_EQ(run_link(157, false).reached, 159);
    EXPECT_NEAR(NCSTATE.step_over, constant ? 3.175f : 0.0f, 1e-5f);
    EXPECT_NEAR(NCSTATE.overlap, constant ? 0.0f : 0.0635f, 1e-6f);
  }
  CMDSTA.units_scale = 1.0f;
  CMDSTA.display_precision = precision;
}

// ---- the pocket -------------------------------------------------------------------------------

TEST_F(ProfilePocket, TheComputedStepOverFollowsTheSharpestCornerAndHasAFloor) {
  NCSTATE.flat_radius = 0;
  NCSTATE.overlap = 0.0025f;
  // A right angle: r (1 + sin 45) - overlap, r the tool radius without a flat.
  EXPECT_NEAR(pocket_corner_step(RECTANGLE), 0.25f * (1 + std::sqrt(0.5f)) - 0.0025f, 1e-6f);
  NCSTATE.flat_radius = 0.2f;
  EXPECT_NEAR(pocket_corner_step(RECTANGLE), 0.2f * (1 + std::sqrt(0.5f)) - 0.0025f, 1e-6f);
  // A 60 degree corner (an equilateral triangle): sin 30 = 0.5.
  const Chain triangle = {0, 0, 2, 0, 1, std::sqrt(3.0f), 0, 0};
  EXPECT_NEAR(pocket_corner_step(triangle), 0.2f * 1.5f - 0.0025f, 1e-5f);
  NCSTATE.overlap = 1;
  EXPECT_FLOAT_EQ(pocket_corner_step(RECTANGLE), 0.005f);
}

TEST_F(ProfilePocket, AConstantStepOverSpacesTheRingsAndTheOutermostLiesTheRadiusInside) {
  NCSTATE.side = 0;  // left of the anticlockwise rectangle: inside
  NCSTATE.closed = 1;
  NCSTATE.flat_diameter = NCSTATE.flat_radius = 0;
  NCSTATE.step_over = 0.3f;
  NCSTATE.ring_counter = -15;
  NCSTATE.exact_width = 0;
  NCSTATE.narrowest_width = 16383;
  const Chain rings = build_pocket_rings(RECTANGLE, 10000).value();
  // Four rings, then the fourth (1.7 by 0.7: half its height 0.35 within
  // the tool's 0.5 and above its half) collapses to its centre segment,
  // from the end nearer the ring's last point, its corner (1.15, 1.15).
  ASSERT_EQ(rings.size(), 44u);
  const std::vector<float> centre(rings.end() - 4, rings.end());
  const std::vector<float> want = {1.15f, 1.5f, 2.85f, 1.5f};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(centre[k], want[k], 1e-5f) << k;
  for (std::size_t k = 0; k < 4; ++k) {
    const float inset = 0.25f + 0.3f * static_cast<float>(k);
    const Chain ring(rings.begin() + static_cast<std::ptrdiff_t>(10 * k),
                     rings.begin() + static_cast<std::ptrdiff_t>(10 * k + 10));
    float min_x = 99, max_x = -99, min_y = 99;
    for (std::size_t i = 0; i < 10; i += 2) {
      min_x = std::min(min_x, ring[i]);
      max_x = std::max(max_x, ring[i]);
      min_y = std::min(min_y, ring[i + 1]);
    }
    EXPECT_NEAR(min_x, inset, 1e-5f) << k;
    EXPECT_NEAR(max_x, 4 - inset, 1e-5f) << k;
    EXPECT_NEAR(min_y, inset, 1e-5f) << k;
  }
}

TEST_F(ProfilePocket, TheRingWidthEndsThePocketWhenRingsStopNarrowingOrCollapse) {
  NCSTATE.analysis = 3;
  // A 4 by 2 ring: its far-pair width (8 / sqrt 20)^2 = 3.2 against the
  // square of twice the flat: exact widths from here on with a flat of 0.9
  // (3.24), not with 0.8 (2.56).
  const Chain ring = {0, 0, 4, 0, 4, 2, 0, 2, 0, 0};
  for (const float flat : {0.9f, 0.8f}) {
    NCSTATE.flat_diameter = flat;
    NCSTATE.exact_width = 0;
    NCSTATE.narrowest_width = 16383;
    const RingDecision d = pocket_ring_width(ring);
    EXPECT_EQ(NCSTATE.exact_width, flat == 0.9f ? 1 : 0) << flat;
    EXPECT_TRUE(d.go_on) << flat;
  }
  // Wider than the narrowest ring so far: the rings stopped narrowing.
  NCSTATE.flat_diameter = 0;
  NCSTATE.exact_width = 0;
  NCSTATE.narrowest_width = 1.0f;
  RingDecision d = pocket_ring_width(ring);
  EXPECT_FALSE(d.go_on);
  EXPECT_TRUE(d.ring.empty());
  EXPECT_EQ(NCSTATE.ring_counter, 1);
  // The exact width is measured across the points and the midpoints of the
  // sides: for a 3 by 0.8 ring the line through the midpoints of its short
  // sides leaves 0.4 on each side, 0.16 squared. Between (0.5 F)^2 and
  // (0.99 F)^2 (F 0.6) the ring collapses to that centre segment, from the
  // end nearer the ring's last point.
  const Chain narrow = {0, 0, 3, 0, 3, 0.8f, 0, 0.8f, 0, 0};
  NCSTATE.flat_diameter = 0.6f;
  NCSTATE.exact_width = 1;
  NCSTATE.narrowest_width = 16383;
  d = pocket_ring_width(narrow);
  EXPECT_FALSE(d.go_on);
  ASSERT_EQ(d.ring.size(), 4u);
  const std::vector<float> centre = {0, 0.4f, 3, 0.4f};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(d.ring[k], centre[k], 1e-6f) << k;
  EXPECT_NEAR(NCSTATE.narrowest_width, 0.16f, 1e-6f);
  // Narrower than half the flat: nothing more.
  const Chain thin = {0, 0, 3, 0, 3, 0.5f, 0, 0.5f, 0, 0};
  NCSTATE.narrowest_width = 16383;
  d = pocket_ring_width(thin);
  EXPECT_FALSE(d.go_on);
  EXPECT_TRUE(d.ring.empty());
}

TEST_F(ProfilePocket, APocketWithAToolWithoutAFlatClearsItsMiddle) {
  // The 4 by 3 pocket, a 0.5 tool without a flat, moderate clean-up, the
  // computed step-over 0.25 (1 + sin 45) - 0.0025 = 0.4243: rings inset
  // 0.25, 0.674 and 1.099; the last, 0.80 high, leaves a strip 0.30 wide
  // about y = 1.5 between the tool's passes along its long sides. Measured
  // by the tool's diameter it collapses to its centre segment, which cuts
  // the strip.
  NCSTATE.side_point[0] = 2;
  NCSTATE.side_point[1] = 1.5f;
  NCSTATE.step_over = 0;
  NCSTATE.analysis = 2;
  NCSTATE.flat_diameter = NCSTATE.flat_radius = 0;
  const std::vector<Point> cut = points_at_feed(moves_of(passes(2, RECTANGLE)), 10);
  ASSERT_GE(cut.size(), 2u);
  bool middle = false;
  for (std::size_t i = 0; i + 1 < cut.size(); ++i) {
    const bool along = std::fabs(cut[i][1] - 1.5f) < 0.15f && std::fabs(cut[i + 1][1] - 1.5f) < 0.15f;
    middle =
        middle || (along && std::min(cut[i][0], cut[i + 1][0]) < 1.2f && std::max(cut[i][0], cut[i + 1][0]) > 2.8f);
  }
  EXPECT_TRUE(middle);
}

TEST_F(ProfilePocket, APocketCutsFromItsInnermostRingOutwardAndStaysTheRadiusInside) {
  NCSTATE.side_point[0] = 2;  // inside
  NCSTATE.side_point[1] = 1.5f;
  NCSTATE.step_over = 0;
  const Moves m = moves_of(passes(2, RECTANGLE));
  const std::vector<Point> cut = points_at_feed(m, 10);
  ASSERT_GE(cut.size(), 10u);
  for (const Point& p : cut) {
    EXPECT_GE(p[0], 0.25f - 1e-5f);
    EXPECT_LE(p[0], 3.75f + 1e-5f);
    EXPECT_GE(p[1], 0.25f - 1e-5f);
    EXPECT_LE(p[1], 2.75f + 1e-5f);
  }
  // The last ring cut is the outermost one, the first the innermost.
  EXPECT_NEAR(std::min(cut.back()[0], 4 - cut.back()[0]), 0.25f, 1e-5f);
  EXPECT_GT(std::min(cut.front()[0], 4 - cut.front()[0]), 0.5f);
}

}  // namespace
