// The surface path assembly: entry and retract points, cut pages, and the
// path link 162 makes from cuts filled in by hand where the cut generator
// would leave them (each cut a row of points across a plane at z 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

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
#include "nc/surface_path.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/support/path_records.h"

namespace {

namespace pr = path_records;
using Point = std::array<float, 3>;

const float IDENTITY[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

TEST(EntryRetractPoints, EachModeMakesTheMovesOfItsRow) {
  // The cut's first point (entry) or last point (retract) at (1, 2, -0.5)
  // with axis (0, 0, 1); the entry or retract point at (7, 8); planes 4
  // (clear) and 4.5 (retract); ramp heights 2 and 1.
  const EntryRetractPlanes planes{4.0f, 4.5f, {2.0f, 1.0f}, {7.0f, 8.0f}};
  struct Case {
    std::int32_t kind, mode;
    Point first, second;
  };
  const Case cases[] = {
      {1, 1, {1, 2, 4.5f}, {1, 2, 4}},  // plunge: above the point, retract then clear plane
      {1, 2, {7, 8, 4.5f}, {7, 8, 4}},  // ramp: at the entry point
      {1, 3, {7, 8, 4.5f}, {7, 8, -0.5f}},  // depth: down to the point's height
      {2, 1, {1, 2, 4}, {1, 2, 4.5f}},  // straight: clear then retract plane
      {2, 2, {7, 8, 2}, {7, 8, 1}},  // ramp: the two ramp heights
      {2, 3, {7, 8, -0.5f}, {7, 8, 4.5f}},  // depth: at the point's height, then up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
    float e[18] = {};
    const float cut[6] = {1, 2, -0.5f, 0, 0, 1};
    std::copy(cut, cut + 6, c.kind == 1 ? e + 12 : e);
    entry_retract_points(c.kind, c.mode, IDENTITY, planes, e);
    const float* made = c.kind == 1 ? e : e + 6;
    EXPECT_EQ((Point{made[0], made[1], made[2]}), c.first);
    EXPECT_EQ((Point{made[6], made[7], made[8]}), c.second);
    EXPECT_EQ(made[5], 1.0f);  // the cut point's axis
    EXPECT_EQ(made[11], 1.0f);
  }
  // None makes nothing.
  float e[18] = {};
  e[12] = 1;
  entry_retract_points(1, 4, IDENTITY, planes, e);
  EXPECT_EQ(e[0], 0.0f);
  EXPECT_EQ(e[6], 0.0f);
}

TEST(EntryRetractPoints, HeightsAreTakenInTheCurrentView) {
  // A view whose z is model -y (front view): R rows (1,0,0), (0,0,1), (0,-1,0).
  const float front[12] = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};
  const EntryRetractPlanes planes{4.0f, 4.5f, {2.0f, 1.0f}, {0, 0}};
  float e[18] = {};
  const float cut[6] = {1, 2, 3, 0, -1, 0};
  std::copy(cut, cut + 6, e + 12);
  entry_retract_points(1, 1, front, planes, e);
  // Above the point in that view: model y = -4.5, then -4; x and z kept.
  EXPECT_NEAR(e[0], 1, 1e-6);
  EXPECT_NEAR(e[1], -4.5f, 1e-6);
  EXPECT_NEAR(e[2], 3, 1e-6);
  EXPECT_NEAR(e[7], -4.0f, 1e-6);
}

TEST(CutPages, ThePositionTellsThePointsOfEachPage) {
  // Page p holds points numbered from 1000 p on.
  auto page = [](std::int32_t p) {
    std::vector<float> w(1024, 0.0f);
    for (int k = 0; k < 170; ++k) w[6 * k] = static_cast<float>(1000 * p + k);
    return w;
  };
  struct Case {
    std::int32_t position;
    std::size_t points;
    float last_x;
  };
  const Case cases[] = {{1024, 0, -1}, {1024 + 1020, 170, 169}, {2048 + 6, 171, 1000}, {3072 + 12, 342, 2001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const std::vector<float> pts = points_of_cut_pages(c.position, page);
    ASSERT_EQ(pts.size(), 6 * c.points);
    if (c.points > 0) {
      EXPECT_EQ(pts[pts.size() - 6], c.last_x);
    }
  }
}

TEST(Progress, PercentIsTheThresholdInTenths) {
  EXPECT_EQ(progress_percent(0.1f), 10);
  EXPECT_EQ(progress_percent(0.1f + 0.1f + 0.1f), 30);
  float t = 0.1f;
  for (int k = 0; k < 9; ++k) t += 0.1f;
  EXPECT_EQ(progress_percent(t), 100);
}

class SurfacePath : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    VIEWST.current_view = VIEWST.model_view = add_view();
    set_nc_drawing_defaults();
    set_nc_startup_state();
    CMDSTA.sub_item = 1;
    NCSTATE.multax = 0;
    NCSTATE.from_wanted = NCSTATE.rapto_wanted = 0;
    NCSTATE.entry_mode = NCSTATE.retract_mode = 1;
    NCSTATE.cut_form = 2;  // finish: feed 10
    NCSTATE.containment_flags = 0;
    NCSTATE.pass_pending = 0;
    NCSTATE.step_start = NCSTATE.step_value = 0;
    NCSTATE.step_far = 2;
    NCSTATE.cut_start = 0;
    NCSTATE.cut_end = 10;
    NCSTATE.cut_sign = 1;
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    CommandFixture::TearDown();
  }
  // Link 162 run from its first sub-state; every time it asks for the next
  // cut (link 163) the cut is written as `points` points evenly from
  // cut_start to cut_end along x at y = the current step value, z 0. The
  // path made, or 0.
  std::int32_t run_path(std::int32_t points) {
    NCSTATE.path_substate = 1;
    LinkRun r = run_link(162, false);
    for (int trips = 0; r.reached == 163 && trips < 200; ++trips) {
      std::vector<float> cut;
      for (int k = 0; k < points; ++k) {
        const float f = points > 1 ? static_cast<float>(k) / static_cast<float>(points - 1) : 0;
        const float x = NCSTATE.cut_start + f * (NCSTATE.cut_end - NCSTATE.cut_start);
        cut.insert(cut.end(), {x, NCSTATE.step_value, 0, 0, 0, 1});
      }
      write_cut(cut);
      cuts_seen_.push_back(NCSTATE.step_value);
      r = run_link(162, false);
    }
    DSPSTA.walk_all = 1;
    const std::vector<std::int32_t> ids = walk(eu01a);
    DSPSTA.walk_all = 0;
    for (const std::int32_t id : ids) {
      eu02(id);
      if (ENTHDR.entity_type == TYPE_TOOL_PATH) return id;
    }
    return 0;
  }
  void write_cut(const std::vector<float>& cut) {
    const std::size_t n = cut.size() / 6;
    std::size_t p = 0;
    for (std::size_t at = 0; at < n || p == 0; at += 170, ++p) {
      std::vector<float> page(1024, 0.0f);
      const std::size_t take = std::min<std::size_t>(170, n - std::min(at, n));
      std::copy_n(cut.begin() + static_cast<std::ptrdiff_t>(6 * at), 6 * take, page.begin());
      ASSERT_TRUE(write_nc_area(NC_PAGE_AREA, page, static_cast<std::int32_t>(8 * p)));
      if (at + 170 >= n) {
        NCSTATE.path_position = static_cast<std::int32_t>(1024 * (p + 1) + 6 * take);
        break;
      }
    }
  }
  struct Moves {
    std::vector<std::string> names;
    std::vector<std::pair<float, Point>> points;  // feed, point
    std::vector<PathRecordBlock> segments;
  };
  Moves moves_of(std::int32_t id) {
    Moves m;
    const std::optional<ToolPath> path = read_tool_path(id);
    if (!path) return m;
    float feed = 0;
    for (const std::int32_t b : path->block_ids()) {
      const std::optional<PathRecordBlock> seg = read_path_record_block(b);
      if (!seg) continue;
      m.segments.push_back(*seg);
      for (const pr::Record& r : pr::decode(seg->records)) {
        m.names.push_back(r.name());
        if (r.cls == pr::POST && r.code == pr::FEDRAT) feed = pr::parameter(r, 0, path->reals);
        if (r.cls == pr::MOTION && r.code == pr::GOTO)
          for (const Point& p : pr::motion_points(r, seg->points, 6)) m.points.push_back({feed, p});
      }
    }
    return m;
  }
  std::vector<float> cuts_seen_;
  WorkFileAreas saved_areas_;
};

TEST_F(SurfacePath, NonLaceCutsRunOneWayWithRetractAndEntryBetween) {
  NCSTATE.pass_mode = 2;
  NCSTATE.cut_count = 3;
  const std::int32_t id = run_path(3);
  ASSERT_NE(id, 0);
  EXPECT_EQ(cuts_seen_, (std::vector<float>{0, 1, 2}));  // (2 - 0) / (3 - 1) apart
  const Moves m = moves_of(id);
  std::vector<std::string> want = {"COOLNT", "SPINDL"};
  for (int k = 0; k < 3; ++k) want.insert(want.end(), {"FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO"});
  want.push_back("FINI");
  EXPECT_EQ(m.names, want);
  std::vector<std::pair<float, Point>> expected;
  for (float y : {0.0f, 1.0f, 2.0f}) {
    expected.push_back({100, {0, y, 4.5f}});
    expected.push_back({100, {0, y, 4}});
    for (float x : {0.0f, 5.0f, 10.0f}) expected.push_back({10, {x, y, 0}});
    expected.push_back({100, {10, y, 4}});
    expected.push_back({100, {10, y, 4.5f}});
  }
  EXPECT_EQ(m.points, expected);
  // The entity: type 46, subtype 3; rapid, feed, thickness, rough distance, speed.
  const std::optional<ToolPath> path = read_tool_path(id);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->subtype, 3);
  ASSERT_GE(path->reals.size(), 8u);
  EXPECT_EQ(path->reals[3], 100.0f);
  EXPECT_EQ(path->reals[4], 10.0f);
  EXPECT_EQ(path->reals[5], 0.0f);
  EXPECT_EQ(path->reals[6], 0.0f);
  EXPECT_EQ(path->reals[7], 50.0f);
  EXPECT_EQ(path->ints[8], 3);  // six reals a point
  // Each segment says so too: its points are read six reals at a time
  // (position and axis), not as two positions.
  ASSERT_FALSE(m.segments.empty());
  for (const PathRecordBlock& seg : m.segments) EXPECT_EQ(seg.point_kind, POINTS_XYZIJK);
  // Progress: one step per cut, 10 then 20 percent (the third cut ends the path).
  std::vector<std::string> progress;
  for (const std::string& line : console_lines())
    if (line.find("Percent Complete") != std::string::npos && line.find_first_not_of(' ') < 4) progress.push_back(line);
  EXPECT_EQ(progress, (std::vector<std::string>{" 10 Percent Complete", " 20 Percent Complete"}));
}

TEST_F(SurfacePath, LaceCutsFollowEachOtherBackAndForthInOneMove) {
  NCSTATE.pass_mode = 1;
  NCSTATE.cut_count = 3;
  NCSTATE.entry_mode = 3;  // depth, at the entry point (7, 8)
  NCSTATE.entry_point[0] = 7;
  NCSTATE.entry_point[1] = 8;
  const std::int32_t id = run_path(2);
  ASSERT_NE(id, 0);
  const Moves m = moves_of(id);
  EXPECT_EQ(m.names, (std::vector<std::string>{"COOLNT", "SPINDL", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO",
                                               "FINI"}));
  const std::vector<std::pair<float, Point>> expected = {
      {100, {7, 8, 4.5f}}, {100, {7, 8, 0}},  // entry at the depth
      {10, {0, 0, 0}},     {10, {10, 0, 0}}, {10, {10, 1, 0}},  {10, {0, 1, 0}},  // back on the second cut
      {10, {0, 2, 0}},     {10, {10, 2, 0}}, {100, {10, 2, 4}}, {100, {10, 2, 4.5f}}};
  EXPECT_EQ(m.points, expected);
  // The user's entry mode stays for the next path.
  EXPECT_EQ(NCSTATE.entry_mode, 3);
}

TEST_F(SurfacePath, OneLongCutIsSplitIntoSegmentsOfFortyPointsAtMostInTheMiddle) {
  NCSTATE.pass_mode = 2;
  NCSTATE.cut_count = 1;
  const std::int32_t id = run_path(100);
  ASSERT_NE(id, 0);
  ASSERT_EQ(cuts_seen_, (std::vector<float>{1}));  // the middle of 0 .. 2
  const Moves m = moves_of(id);
  // Entry 2 + 100 + retract 2 = 104 points, 624 reals: three segments.
  ASSERT_EQ(m.segments.size(), 3u);
  for (std::size_t k = 0; k < m.segments.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_LE(m.segments[k].points.size(), 240u);
    if (k > 0) {
      EXPECT_EQ(pr::decode(m.segments[k].records).front().name(), "GOTO");
    }
  }
  ASSERT_EQ(m.points.size(), 104u);
  for (std::size_t k = 0; k < 100; ++k) {
    EXPECT_NEAR(m.points[2 + k].second[0], 10.0f * static_cast<float>(k) / 99.0f, 1e-5f);
    EXPECT_EQ(m.points[2 + k].second[1], 1.0f);
  }
  const std::optional<ToolPath> path = read_tool_path(id);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->ints[9], 3);
  EXPECT_EQ(path->ints.size(), 13u);
}

TEST_F(SurfacePath, NoEntryOrRetractAtTheEndsLeavesOnlyTheFromAndReturnMoves) {
  NCSTATE.pass_mode = 2;
  NCSTATE.cut_count = 2;
  NCSTATE.entry_mode = NCSTATE.retract_mode = 4;
  NCSTATE.from_wanted = NCSTATE.rapto_wanted = 1;
  const float from[6] = {-1, -1, 6, 0, 0, 1};
  std::copy(from, from + 6, NCSTATE.from_point);
  std::copy(from, from + 6, NCSTATE.rapto_point);
  const std::int32_t id = run_path(2);
  ASSERT_NE(id, 0);
  const Moves m = moves_of(id);
  EXPECT_EQ(m.names, (std::vector<std::string>{"COOLNT", "SPINDL", "FROM", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT",
                                               "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FINI"}));
  const std::vector<std::pair<float, Point>> expected = {
      {100, {-1, -1, 4.5f}},  // over the FROM point
      {10, {0, 0, 0}},       {10, {10, 0, 0}},  // first cut, no entry
      {100, {10, 0, 4}},     {100, {10, 0, 4.5f}},  // between the cuts
      {100, {0, 2, 4.5f}},   {100, {0, 2, 4}},     {10, {0, 2, 0}}, {10, {10, 2, 0}},  // no retract after the last
      {100, {-1, -1, 4.5f}}, {100, {-1, -1, 6}}};  // the return
  EXPECT_EQ(m.points, expected);
}

TEST_F(SurfacePath, CutsTheContainmentDroppedMoveNothingNotEvenARetract) {
  // Four "Non-Lace" cuts, the second and the last dropped (no points): the
  // path holds the first and the third, each with its entry and retract,
  // and nothing for the dropped ones.
  NCSTATE.pass_mode = 2;
  NCSTATE.cut_count = 4;
  NCSTATE.path_substate = 1;
  LinkRun r = run_link(162, false);
  int asked = 0;
  std::vector<float> kept;
  for (int trips = 0; r.reached == 163 && trips < 20; ++trips) {
    ++asked;
    std::vector<float> cut;
    if (asked % 2 == 1) {
      cut = {0, NCSTATE.step_value, 0, 0, 0, 1, 10, NCSTATE.step_value, 0, 0, 0, 1};
      kept.push_back(NCSTATE.step_value);
    }
    write_cut(cut);
    r = run_link(162, false);
  }
  ASSERT_EQ(asked, 4);
  ASSERT_EQ(kept.size(), 2u);
  DSPSTA.walk_all = 1;
  const std::vector<std::int32_t> ids = walk(eu01a);
  DSPSTA.walk_all = 0;
  std::int32_t id = 0;
  for (const std::int32_t e : ids) {
    eu02(e);
    if (ENTHDR.entity_type == TYPE_TOOL_PATH) id = e;
  }
  ASSERT_NE(id, 0);
  const Moves m = moves_of(id);
  std::vector<std::string> want = {"COOLNT", "SPINDL"};
  for (int k = 0; k < 2; ++k) want.insert(want.end(), {"FEDRAT", "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO"});
  want.push_back("FINI");
  EXPECT_EQ(m.names, want);
  std::vector<std::pair<float, Point>> expected;
  for (const float y : kept) {
    expected.push_back({100, {0, y, 4.5f}});
    expected.push_back({100, {0, y, 4}});
    expected.push_back({10, {0, y, 0}});
    expected.push_back({10, {10, y, 0}});
    expected.push_back({100, {10, y, 4}});
    expected.push_back({100, {10, y, 4.5f}});
  }
  EXPECT_EQ(m.points, expected);
}

TEST_F(SurfacePath, AFirstCutWithoutPointsCountsTwice) {
  // With five cuts and an empty first one the counter skips a cut: four
  // cuts are asked for, the path holds the three with points.
  NCSTATE.pass_mode = 2;
  NCSTATE.cut_count = 5;
  NCSTATE.path_substate = 1;
  LinkRun r = run_link(162, false);
  int asked = 0;
  for (int trips = 0; r.reached == 163 && trips < 20; ++trips) {
    ++asked;
    std::vector<float> cut;
    if (asked > 1) cut = {0, NCSTATE.step_value, 0, 0, 0, 1, 10, NCSTATE.step_value, 0, 0, 0, 1};
    write_cut(cut);
    r = run_link(162, false);
  }
  EXPECT_EQ(asked, 4);
}

}  // namespace
