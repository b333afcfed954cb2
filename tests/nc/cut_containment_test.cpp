// Surface cut containment: the segment rules, the ordering and the decision
// alone, then links 165, 148 and 166 on cuts and containment stores filled
// in by hand where the cut generator and the containment definition leave
// them (the current view is the model's).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "nc/block_ncstate.h"
#include "nc/cut_containment.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_path.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(ContainmentRules, ASegmentEndMovesAwayFromTheOtherEnd) {
  float s[4] = {0, 0, 3, 4};
  lengthen_segment_end(s, 1, 5);
  EXPECT_FLOAT_EQ(s[2], 6);
  EXPECT_FLOAT_EQ(s[3], 8);
  lengthen_segment_end(s, 0, 5);
  EXPECT_FLOAT_EQ(s[0], -3);
  EXPECT_FLOAT_EQ(s[1], -4);
}

TEST(ContainmentRules, AChainEndNearTheSegmentCrossesOnlyWhenLengthened) {
  const float segment[4] = {3, -1, 3, 1};
  const std::vector<float> chain = {0, 0, 1, 0, 2.9f, 0};
  EXPECT_TRUE(segment_chain_crossings(segment, chain, 0).empty());
  const std::vector<SegmentCrossing> c = segment_chain_crossings(segment, chain, 0.5f);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].segment, 2);
  EXPECT_NEAR(c[0].t, 0.5f, 1e-6f);
  EXPECT_NEAR(c[0].x, 3, 1e-6f);
}

TEST(ContainmentRules, CrossingsOnOneCutSegmentAreOrderedByT) {
  std::vector<CutCrossing> c = {{1, 1, 0, 1025, 0.7f},
                                {2, 1, 0, 1025, 0.2f},
                                {3, 1, 0, 1025, 0.2f},
                                {1, 2, 0, 1031, 0.9f},
                                {2, 5, 0, 1031, 0.1f}};
  ASSERT_TRUE(order_cut_crossings(c));
  std::vector<std::int32_t> chains, sequence;
  for (const CutCrossing& x : c) {
    chains.push_back(x.chain);
    sequence.push_back(x.sequence);
  }
  EXPECT_EQ(chains, (std::vector<std::int32_t>{2, 3, 1, 2, 1}));  // equal t: the earlier record first
  EXPECT_EQ(sequence, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  std::vector<CutCrossing> eleven(11, CutCrossing{1, 1, 0, 1025, 0.5f});
  EXPECT_FALSE(order_cut_crossings(eleven));
  std::vector<CutCrossing> ten(10, CutCrossing{1, 1, 0, 1025, 0.5f});
  EXPECT_TRUE(order_cut_crossings(ten));
}

TEST(ContainmentRules, TheDecisionSetsTheStartAndTheEndFromTheDriveChain) {
  // Chains: 1 drive, 2 and 3 the edge chains. The cut crosses edge 2, the
  // drive chain twice, edge 3.
  const std::vector<std::int32_t> kinds = {1, 0, 0};
  auto cut = [] {
    return std::vector<CutCrossing>{{2, 1, 1, 1025, 0.1f, 0, 5},
                                    {1, 4, 2, 1025, 0.3f, 3, 5},
                                    {1, 2, 3, 1025, 0.7f, 7, 5},
                                    {3, 1, 4, 1025, 0.9f, 10, 5}};
  };
  // The drive chain's crossings with the first record's chain (edge 2) and
  // with the last record's (edge 3): count, side, segment on the drive
  // chain, x, y.
  const ChainCrossings none{0, 0, 0, 0, 0};
  const ChainCrossings reached{1, -1, 3, 1, 1};
  const ChainCrossings unreached{1, 1, 6, 9, 9};
  struct Case {
    ChainCrossings with_first, with_last;
    std::optional<std::int32_t> outcome;
  };
  const Case cases[] = {
      {none, none, 0},  // the drive chain meets no edge: nothing settled
      {none, unreached, 0},  // two drive records: on after them, the scan runs out
      {none, reached, std::nullopt},  // the end crossing on the reached side: error 12
      {reached, unreached, 3},  // start and end set from the drive chain
      {reached, none, std::nullopt},  // the start set, no end with two drive records: error 12
      {unreached, none, 0},  // two drive records: on after them
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    std::vector<CutCrossing> c = cut();
    const Case& w = cases[k];
    const auto got = decide_crossings(c, kinds, [&](std::int32_t o, std::int32_t b) {
      EXPECT_EQ(o, 1);
      return b == 2 ? w.with_first : w.with_last;
    });
    EXPECT_EQ(got, w.outcome);
    if (got && *got == 3) {
      EXPECT_EQ(c.front().chain, 1);
      EXPECT_EQ(c.front().segment, 3);
      EXPECT_EQ(c.front().t, 0.0f);
      EXPECT_EQ(c.back().chain, 1);
      EXPECT_EQ(c.back().segment, 6);
      EXPECT_EQ(c.back().t, 1.0f);
    }
  }
  // One drive record whose crossing with the last edge is not reached:
  // the end alone is set (code 2).
  std::vector<CutCrossing> one = {{2, 1, 1, 1025, 0.1f}, {1, 4, 2, 1025, 0.3f}, {3, 1, 3, 1025, 0.9f}};
  EXPECT_EQ(decide_crossings(one, kinds, [&](std::int32_t, std::int32_t b) { return b == 2 ? none : unreached; }), 2);
  EXPECT_EQ(one.back().chain, 1);
}

TEST(ContainmentRules, CutFlagsCarryTheDropOfTheFirstPointToTheNextCut) {
  struct Case {
    std::int32_t previous;
    bool first;
    std::int32_t outcome, flags;
  };
  const Case cases[] = {{1, false, 0, 0x100}, {1, true, 0, 0},      {0, false, 1, 0x100},
                        {0, false, 2, 1},     {0, false, 3, 0x101}, {0x100, false, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(cut_flags_after(c.previous, c.first, c.outcome), c.flags);
}

TEST(ContainmentRules, TheOutcomeAppliesWithoutCrossingsOrWithTwoBeginningOnAnEdge) {
  const std::vector<std::int32_t> kinds = {1, 0, 0};
  EXPECT_TRUE(containment_applies({}, kinds));
  const std::vector<CutCrossing> edges = {{2}, {3}};
  EXPECT_TRUE(containment_applies(edges, kinds));
  const std::vector<CutCrossing> drive_first = {{1}, {3}};
  EXPECT_FALSE(containment_applies(drive_first, kinds));
  const std::vector<CutCrossing> three = {{2}, {1}, {3}};
  EXPECT_FALSE(containment_applies(three, kinds));
}

class CutContainment : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    VIEWST.current_view = VIEWST.model_view = add_view();
    set_nc_drawing_defaults();
    set_nc_startup_state();
    NCSTATE.offset_tol = 0.005f;
    NCSTATE.containment_flags = 1;
    NCSTATE.pass_mode = 2;
    NCSTATE.cut_counter = 3;
    NCSTATE.cut_count = 20;
    NCSTATE.cut_flags = 0;
    NCSTATE.drive_start_side = 257;
    NCSTATE.check_start_side = 1;
    CMDSTA.link = 162;
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    CommandFixture::TearDown();
  }
  // The containment store: each chain's kind and x, y points.
  void store(const std::vector<std::pair<std::int32_t, std::vector<float>>>& chains) {
    std::vector<float> dir = {static_cast<float>(chains.size())};
    std::vector<float> points;
    for (const auto& [kind, xy] : chains) {
      dir.push_back(static_cast<float>(xy.size() / 2 - 1));
      dir.push_back(static_cast<float>(kind));
      points.insert(points.end(), xy.begin(), xy.end());
    }
    ASSERT_TRUE(write_nc_area(NC_SEGMENT_AREA, dir));
    ASSERT_TRUE(write_nc_area(NC_SAVE_AREA, points));
  }
  // A cut of `n` points along x from 0 to 10 at y, z 0.
  void cut(std::int32_t n, float y) {
    std::vector<float> pts;
    for (std::int32_t k = 0; k < n; ++k)
      pts.insert(pts.end(), {10.0f * static_cast<float>(k) / static_cast<float>(n - 1), y, 0, 0, 0, 1});
    std::size_t p = 0;
    for (std::size_t at = 0;; at += 170, ++p) {
      std::vector<float> page(1024, 0.0f);
      const std::size_t take = std::min<std::size_t>(170, static_cast<std::size_t>(n) - at);
      std::copy_n(pts.begin() + static_cast<std::ptrdiff_t>(6 * at), 6 * take, page.begin());
      ASSERT_TRUE(write_nc_area(NC_PAGE_AREA, page, static_cast<std::int32_t>(8 * p)));
      if (at + 170 >= static_cast<std::size_t>(n)) {
        NCSTATE.path_position = static_cast<std::int32_t>(1024 * (p + 1) + 6 * take);
        break;
      }
    }
  }
  // Links 165, 148 and 166 in turn as link 163 would start them; the link
  // the last one reached.
  std::int32_t run_containment() {
    LinkRun r = run_link(165, false);
    if (r.reached != 148) return r.reached;
    r = run_link(148, false);
    if (r.reached != 166) return r.reached;
    return run_link(166, false).reached;
  }
  std::string console() {
    std::string all;
    for (const std::string& line : console_lines()) all += line + "\n";
    return all;
  }
  WorkFileAreas saved_areas_;
};

const std::vector<float> LEFT_EDGE = {0, -1, 0, 11};
const std::vector<float> RIGHT_EDGE = {10, -1, 10, 11};
const std::vector<float> DRIVE_SQUARE = {3, 1, 7, 1, 7, 3, 3, 3, 3, 1};

TEST_F(CutContainment, ZtLimitsOnlyLeaveTheCutAsGenerated) {
  NCSTATE.containment_flags = 2;
  cut(3, 5);
  EXPECT_EQ(run_link(165, false).reached, 162);
  EXPECT_EQ(NCSTATE.path_position, 1024 + 18);
}

TEST_F(CutContainment, ACutCrossingOnlyTheEdgesIsDroppedOnlyOutsideADriveCurve) {
  struct Case {
    bool drive;
    std::int32_t side;
    std::int32_t position;
  };
  const Case cases[] = {{true, 2 * 257, 1024}, {true, 257, 1024 + 18}, {false, 257, 1024 + 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    if (c.drive)
      store({{1, DRIVE_SQUARE}, {0, LEFT_EDGE}, {0, RIGHT_EDGE}});
    else
      store({{0, LEFT_EDGE}, {0, RIGHT_EDGE}});
    NCSTATE.drive_start_side = c.side;
    cut(3, 5);  // above the square
    EXPECT_EQ(run_containment(), 162);
    EXPECT_EQ(NCSTATE.path_position, c.position);
    EXPECT_EQ(NCSTATE.crossing_summary & 0xFF, 0);
  }
}

TEST_F(CutContainment, ChainEndsCountNearTheFirstAndTheLastSixCutsOnly) {
  // A drive chain ending 0.2 below the cut (within 100 x 0.005); a chip
  // delta pass across the cut never counts.
  store({{1, {4, 0, 4, 4.8f}}, {4, {6, 0, 6, 10}}});
  struct Case {
    std::int32_t counter;
    std::size_t crossings;
  };
  const Case cases[] = {{1, 1}, {3, 0}, {14, 0}, {15, 1}, {20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    NCSTATE.cut_counter = c.counter;
    cut(3, 5);
    EXPECT_EQ(run_link(165, false).reached, 148);
    EXPECT_EQ(current_cut_crossings().size(), c.crossings);
    if (c.crossings == 1) {
      EXPECT_EQ(current_cut_crossings()[0].chain, 1);
    }
  }
}

TEST_F(CutContainment, AnEleventhCrossingOnOneSegmentIsRefusedAndTheCutKept) {
  // A zigzag across y = 5 between x 1 and 9: eleven crossings of the cut's
  // one segment.
  std::vector<float> zigzag;
  for (int k = 0; k <= 11; ++k)
    zigzag.insert(zigzag.end(), {1.0f + 0.7f * static_cast<float>(k), k % 2 == 0 ? 4.0f : 6.0f});
  store({{1, zigzag}});
  type_lines({"x"});  // the key the message waits for
  cut(2, 5);
  EXPECT_EQ(run_containment(), 162);
  EXPECT_EQ(NCSTATE.path_position, 1024 + 12);
  const std::string shown = console();
  EXPECT_NE(shown.find("DUE TO SIZE LIMITATIONS FILLET\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("SURFACE NOT IMPLEMENTED"), std::string::npos) << shown;
}

TEST_F(CutContainment, MoreThanTwentyCrossingsEndTheCutsContainmentWithAMessage) {
  // Ten crossings on each of the cut's three segments.
  std::vector<float> zigzag;
  for (int k = 0; k <= 30; ++k)
    zigzag.insert(zigzag.end(), {0.2f + 0.31f * static_cast<float>(k), k % 2 == 0 ? 4.0f : 6.0f});
  store({{1, zigzag}});
  type_lines({"x"});
  cut(4, 5);
  EXPECT_EQ(run_containment(), 162);
  EXPECT_EQ(NCSTATE.path_position, 1024 + 24);
  EXPECT_NE(console().find("More Than 20 Times"), std::string::npos) << console();
}

TEST_F(CutContainment, TheFirstPointGoesAfterACutWhoseEndTheDriveCurveSet) {
  store({{0, LEFT_EDGE}, {0, RIGHT_EDGE}});
  NCSTATE.cut_flags = 1;  // the cut before ended on a drive curve
  cut(171, 5);
  ASSERT_EQ(NCSTATE.path_position, 2048 + 6);
  EXPECT_EQ(run_containment(), 162);
  EXPECT_EQ(NCSTATE.cut_flags, 0x100);
  EXPECT_EQ(NCSTATE.path_position, 2048);
  const std::vector<float> left = read_cut_points();
  ASSERT_EQ(left.size(), 170u * 6);
  EXPECT_NEAR(left[0], 10.0f / 170, 1e-5f);  // the second point is now the first
  EXPECT_NEAR(left[left.size() - 6], 10.0f, 1e-5f);
}

}  // namespace
