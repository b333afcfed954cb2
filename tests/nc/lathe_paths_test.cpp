// The turning paths worked out by hand: the zone of a contour, the cut
// direction, engage and lift points, the semi-finish step count, the
// roughing passes of a flat and a stepped shaft, the path records and their
// segments, and the scratch store of the semi-finish chains.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "nc/lathe_paths.h"

namespace {

using Chain = std::vector<float>;

void expect_chain(const Chain& got, const Chain& want, float tol = 1e-5f) {
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "word " << k;
}

LatheLine vertical(float x) { return {x, -1, x, 1}; }

TEST(LatheZone, KeepsThePartBetweenTheLinesInTheContoursOrder) {
  const Chain c = {0, 0, 1, 0, 2, 0, 3, 0};
  struct Case {
    const char* what;
    LatheLine start, end;
    ZoneOutcome outcome;
    Chain kept;
  };
  const Case cases[] = {
      {"start then end", vertical(0.5f), vertical(2.5f), ZoneOutcome::KEPT, {0.5f, 0, 1, 0, 2, 0, 2.5f, 0}},
      {"end line met first", vertical(2.5f), vertical(0.5f), ZoneOutcome::KEPT, {0.5f, 0, 1, 0, 2, 0, 2.5f, 0}},
      {"beyond the first point", vertical(-0.5f), vertical(1.5f), ZoneOutcome::KEPT, {0, 0, 1, 0, 1.5f, 0}},
      {"beyond the last point", vertical(1.5f), vertical(4), ZoneOutcome::KEPT, {1.5f, 0, 2, 0, 3, 0}},
      {"one segment, start line first", vertical(1.75f), vertical(1.25f), ZoneOutcome::KEPT, {1.75f, 0, 1.25f, 0}},
      {"crossing nothing", {0, 5, 3, 5}, {0, 6, 3, 6}, ZoneOutcome::WHOLE, c},
      {"never closed", vertical(0.5f), {0, 5, 3, 5}, ZoneOutcome::UNCLOSED, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const ZoneCut z = cut_to_zone(c, k.start, k.end);
    EXPECT_EQ(z.outcome, k.outcome);
    if (k.outcome != ZoneOutcome::UNCLOSED) expect_chain(z.points, k.kept);
  }
}

TEST(LatheZone, AZoneLineShorterThanTheContourCountsOnlyWhereItReaches) {
  // The start line stops short of the contour: the zone opens at the end line.
  const Chain c = {0, 0, 4, 0};
  const ZoneCut z = cut_to_zone(c, {1, 1, 1, 2}, vertical(3));
  EXPECT_EQ(z.outcome, ZoneOutcome::UNCLOSED);
}

TEST(LatheContour, CheckLineKeepsTheToolSideAndClosesOntoTheLine) {
  // The contour (0, 1)-(4, 1)-(4, 0) and a check line at y = 0.5 with the
  // tool above it: the part down to (4, 0.5). An Engine lathe closes the
  // other end onto the shallow line at its x, (0, 0.5); a Vertical Turret
  // lathe closes only onto lines of 45 degrees and steeper.
  const Chain c = {0, 1, 4, 1, 4, 0};
  const float tool[2] = {2, 2};
  expect_chain(cut_at_check_line(c, {-1, 0.5f, 5, 0.5f}, tool, true), {0, 0.5f, 0, 1, 4, 1, 4, 0.5f});
  expect_chain(cut_at_check_line(c, {-1, 0.5f, 5, 0.5f}, tool, false), {0, 1, 4, 1, 4, 0.5f});
  // A contour wholly on the tool side stays as it is.
  expect_chain(cut_at_check_line(c, {-1, -1, 5, -1}, tool, true), c);
}

TEST(LatheContour, DirectionByTheDistancesOfTheEndsFromTheHead) {
  struct Case {
    Chain c;
    bool toward;
    std::int32_t word;
  };
  const Case cases[] = {{{1, 0, 5, 0}, false, 1},
                        {{1, 0, 5, 0}, true, 2},
                        {{5, 0, 1, 0}, true, 1},
                        {{5, 0, 1, 0}, false, 2},
                        {{3, 4, 5, 0}, false, 1}};
  for (const Case& k : cases) EXPECT_EQ(lathe_cut_direction(k.c, k.toward), k.word);
}

TEST(LatheContour, EngageAndLiftPointsWithTheDefaults) {
  // 225 - 180 = 45 degrees and 45 degrees at 0.25: 0.25 / sqrt 2 each way.
  const float start[2] = {1, 1}, end[2] = {2, 3};
  float e[2], l[2];
  lathe_engage_point(start, 225, 0.25f, e);
  lathe_lift_point(end, 45, 0.25f, l);
  EXPECT_NEAR(e[0], 1.1768f, 1e-4f);
  EXPECT_NEAR(e[1], 1.1768f, 1e-4f);
  EXPECT_NEAR(l[0], 2.1768f, 1e-4f);
  EXPECT_NEAR(l[1], 3.1768f, 1e-4f);
}

TEST(LatheContour, SemiFinishMainSteps) {
  struct Case {
    float over, first, main, fin;
    std::int32_t steps;
  };
  const Case cases[] = {
      {0.5f, 0.05f, 0.1f, 0.05f, 3},  // first not above final: B = over, trunc(4.5 - 1)
      {0.5f, 0.3f, 0.1f, 0.05f, 1},  // B = first: trunc(2.5 - 1)
      {0.1f, 0.05f, 0.1f, 0.05f, 0},  // trunc(0.5 - 1) is 0
      {0.2f, 0.05f, 0.5f, 0.05f, 0},  // negative: at least 0
      {-0.5f, -0.05f, -0.1f, -0.05f, 3},  // absolute values
  };
  for (const Case& k : cases) EXPECT_EQ(semi_finish_main_steps(k.over, k.first, k.main, k.fin), k.steps);
}

TEST(LatheRoughing, CutLineOrientationByLatheAndMode) {
  struct Case {
    bool engine;
    std::int32_t mode;
    bool constant_x;
  };
  const Case cases[] = {{true, 1, true},  {true, 2, false}, {true, 3, false},
                        {false, 1, true}, {false, 2, true}, {false, 3, false}};
  for (const Case& k : cases) EXPECT_EQ(rough_cuts_constant_x(k.engine, k.mode), k.constant_x);
}

TEST(LatheRoughing, OneStepSizeCutsFromTheBlankToTheContour) {
  // Engine turning: the blank's top at y = 1, the contour at y = 0.5, steps
  // of 0.3: trunc(0.5 / 0.3 + 1) = 2 passes, the line y = 0.7, then the
  // contour itself. An Engine "Bore" cuts the same lines.
  RoughingSetup s;
  s.sizes = {0.3f};
  for (const std::int32_t mode : {2, 3}) {
    s.mode = mode;
    const auto passes = roughing_passes(Chain{0, 1, 2, 1}, Chain{0, 0.5f, 2, 0.5f}, s);
    ASSERT_EQ(passes.size(), 2u);
    expect_chain(passes[0], {0, 0.7f, 2, 0.7f});
    expect_chain(passes[1], {0, 0.5f, 2, 0.5f});
  }
  // Facing on an Engine lathe and turning on a Vertical Turret lathe cut
  // lines of constant x: the same shaft turned on its side.
  for (const auto& [engine, mode] : {std::pair{true, 1}, std::pair{false, 2}}) {
    s.engine = engine;
    s.mode = mode;
    const auto passes = roughing_passes(Chain{1, 0, 1, 2}, Chain{0.5f, 0, 0.5f, 2}, s);
    ASSERT_EQ(passes.size(), 2u);
    expect_chain(passes[0], {0.7f, 0, 0.7f, 2});
    expect_chain(passes[1], {0.5f, 0, 0.5f, 2});
  }
}

TEST(LatheRoughing, ABlankReachingFartherAddsAContourPoint) {
  // Facing: the blank reaches y = 3, the contour only y = 2: the point
  // (0.5, 3) joins the contour, so the last pass runs up to the blank.
  RoughingSetup s;
  s.engine = true;
  s.mode = 1;
  s.sizes = {0.3f};
  const auto passes = roughing_passes(Chain{1, 0, 1, 3}, Chain{0.5f, 0, 0.5f, 2}, s);
  ASSERT_EQ(passes.size(), 2u);
  expect_chain(passes[0], {0.7f, 0, 0.7f, 3});
  expect_chain(passes[1], {0.5f, 0, 0.5f, 2, 0.5f, 3});
}

TEST(LatheRoughing, SteppedShaftPassesStayInTheMaterialTheLastOneLeft) {
  // The tool-centre contour of a shaft of radius 1 up to x = 2 and 0.5 up
  // to x = 4, offset 0.15: (0, 1.15)-(2.15, 1.15)-(2.15, 0.65)-(4, 0.65); the
  // blank of radius 1.5 up to x = 4.2. Steps of 0.25 from y = 1.5:
  // trunc((1.5 - 0.65) / 0.25 + 1) = 4 passes at 1.25, 1.0, 0.75, 0.5; the
  // contour gains (4.2, 0.65) at the blank's end. Each pass starts where the
  // previous cut line left material.
  RoughingSetup s;
  s.engine = true;
  s.mode = 2;
  s.sizes = {0.25f};
  const Chain blank = {0, 1.5f, 4.2f, 1.5f, 4.2f, 0};
  const Chain contour = {0, 1.15f, 2.15f, 1.15f, 2.15f, 0.65f, 4, 0.65f};
  const auto passes = roughing_passes(blank, contour, s);
  ASSERT_EQ(passes.size(), 4u);
  expect_chain(passes[0], {0, 1.25f, 4.2f, 1.25f});
  expect_chain(passes[1], {0, 1.15f, 2.15f, 1.15f, 2.15f, 1.0f, 4.2f, 1.0f});
  expect_chain(passes[2], {2.15f, 1.0f, 2.15f, 0.75f, 4.2f, 0.75f});
  expect_chain(passes[3], {2.15f, 0.75f, 2.15f, 0.65f, 4, 0.65f, 4.2f, 0.65f});
}

TEST(LatheRoughing, StepSizesWithRepeatCounts) {
  // Two passes of 0.1, then 0.3 down to the contour at 0.5 from 1.2:
  // 1.1, 1.0, then trunc((1.0 - 0.5) / 0.3 + 1) = 2: 0.7 and 0.4 (the contour).
  RoughingSetup s;
  s.sizes = {0.1f, 0.3f};
  s.counts = {2};
  const auto passes = roughing_passes(Chain{0, 1.2f, 2, 1.2f}, Chain{0, 0.5f, 2, 0.5f}, s);
  ASSERT_EQ(passes.size(), 4u);
  EXPECT_NEAR(passes[0][1], 1.1f, 1e-5f);
  EXPECT_NEAR(passes[1][1], 1.0f, 1e-5f);
  EXPECT_NEAR(passes[2][1], 0.7f, 1e-5f);
  expect_chain(passes[3], {0, 0.5f, 2, 0.5f});
}

LatheRecordSetup setup_of(std::int32_t segment_points) {
  LatheRecordSetup s;
  s.segment_points = segment_points;
  s.tool_number = 7;
  s.spindle_speed = 50;
  s.spindle_dir = 1;
  s.coolant = 1;
  s.rapid_feed = 2540;  // a metric drawing's, 100 inches a minute
  s.rapid_ipm = 100;
  s.feed_rate = 0.01f;
  s.set_point[0] = 5;
  s.set_point[1] = 6;
  return s;
}

TEST(LatheRecords, AFinishPathsRecordsAndValueTable) {
  LatheRecords r(setup_of(500));
  const float engage[2] = {0.5f, 0.5f}, lift[2] = {3, 2}, rapto[2] = {8, 9};
  r.point(engage);
  r.feed();
  r.points(Chain{1, 1, 2, 1}, false);
  r.point(lift);
  r.rapid();
  r.point(rapto);
  r.finish();
  ASSERT_EQ(r.segments().size(), 1u);
  const PathRecordBlock& b = r.segments()[0];
  EXPECT_EQ(b.point_kind, POINTS_XY);
  const std::vector<std::int32_t> want = {
      5, 2000, 1025, 2,  8, 7,    2000, 1031, 2, 9, 1,    60, 5, 2000, 1030, 1, 71, 7, 2000,  1009,
      2, 10,   1,    73, 5, 5000, 3,    1,    2, 3, 2000, 5,  5, 5000, 5,    1, 4,  7, 2000,  1009,
      2, 11,   1,    74, 5, 5000, 5,    3,    6, 3, 2000, 5,  5, 5000, 5,    1, 12, 3, 14000, 0};
  EXPECT_EQ(b.records, want);
  expect_chain(b.points, {0, 5, 6, 0.5f, 0.5f, 1, 1, 2, 1, 3, 2, 8, 9});
  // The header's rapid feed in drawing units, the IPM statement's in inches.
  expect_chain(r.values(), {0, 0, 0, 2540, 0.01f, 0, 0, 7, 50, 100, 0.01f});
}

TEST(LatheRecords, ALongCutGoesOnInTheNextSegmentWithAGotoOfItsOwn) {
  // Segments of 4 points: the set point and 9 cut points make 3 segments
  // (4, 4, 2 points), the cut going on in a GOTO at each new one.
  LatheRecords r(setup_of(4));
  for (int k = 0; k < 9; ++k) {
    const float p[2] = {static_cast<float>(k), 0};
    r.point(p);
  }
  r.finish();
  ASSERT_EQ(r.segments().size(), 3u);
  std::size_t total = 0;
  for (const PathRecordBlock& b : r.segments()) {
    const std::size_t n = (b.points.size() - 1) / 2;
    EXPECT_LE(n, 4u);
    total += n;
  }
  EXPECT_EQ(total, 10u);
  const std::vector<std::int32_t> second = {5, 5000, 5, 4, 2};
  EXPECT_EQ(r.segments()[1].records, second);
  const std::vector<std::int32_t> third = {5, 5000, 5, 2, 2, 3, 14000, 0};
  EXPECT_EQ(r.segments()[2].records, third);
}

class LatheChains : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    if (old) kept_ = old;
    had_ = old != nullptr;
    dir_ = std::filesystem::temp_directory_path() / ("lathe-chains-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ::setenv("TMPDIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (had_)
      ::setenv("TMPDIR", kept_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::filesystem::remove_all(dir_);
  }
  bool dir_empty() const { return std::filesystem::is_empty(dir_); }
  std::filesystem::path dir_;
  std::string kept_;
  bool had_ = false;
};

Chain numbered(std::size_t words, float base) {
  Chain c(words);
  for (std::size_t k = 0; k < words; ++k) c[k] = base + static_cast<float>(k);
  return c;
}

TEST_F(LatheChains, ChainsBeyondThreeThousandWordsSpillAndReadBackBothWays) {
  LatheChainStore store;
  ASSERT_TRUE(store.open());
  // The files lie in the temporary folder and are gone from it at once.
  EXPECT_EQ(std::filesystem::path(store.chain_file_name()).parent_path(), dir_);
  EXPECT_NE(store.chain_file_name(), store.point_file_name());
  EXPECT_TRUE(dir_empty());
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(store.add(numbered(1000, 10000.0f * k)));
  EXPECT_FALSE(store.spilled(1));  // 2,000 words
  EXPECT_TRUE(store.spilled(2));  // 3,000 would not stay below the limit
  EXPECT_TRUE(store.spilled(3));
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Chain want = numbered(1000, 10000.0f * static_cast<float>(k));
    expect_chain(store.chain(k, false), want, 0);
    const Chain back = store.chain(k, true);
    ASSERT_EQ(back.size(), 1000u);
    EXPECT_EQ(back[0], want[998]);
    EXPECT_EQ(back[1], want[999]);
    EXPECT_EQ(back[998], want[0]);
  }
  store.close();
  EXPECT_TRUE(dir_empty());
}

TEST_F(LatheChains, TheFiveHundredAndFirstChainSpills) {
  LatheChainStore store;
  ASSERT_TRUE(store.open());
  for (int k = 0; k < 501; ++k) ASSERT_TRUE(store.add(Chain{static_cast<float>(k), 0}));
  EXPECT_FALSE(store.spilled(499));
  EXPECT_TRUE(store.spilled(500));
  expect_chain(store.chain(500, false), {500, 0}, 0);
}

TEST_F(LatheChains, AFolderThatCannotBeWrittenFailsTheOpen) {
  ::setenv("TMPDIR", (dir_ / "missing").c_str(), 1);
  LatheChainStore store;
  EXPECT_FALSE(store.open());
  EXPECT_FALSE(store.is_open());
}

}  // namespace
