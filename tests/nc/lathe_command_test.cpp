// The lathe command's dialogue run with console keys, its selections and
// chain builds answered as those links would: the tool it takes or makes,
// the step-size questions, the finish, semi-finish and roughing paths of a
// stepped shaft worked out by hand, the hand-over to the tool definition and
// the scratch files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_scans.h"
#include "engine/store/entity_read.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "nc/block_ncstate.h"
#include "nc/nc_work_areas.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/support/path_records.h"

namespace {

namespace pr = path_records;
using Chain = std::vector<float>;
using Point = std::array<float, 2>;

constexpr std::int32_t LATHE = 167;
constexpr std::int32_t PICKED_AT = 6;  // the list the selection fills

// The stepped shaft as the chain builder leaves it: radius 1 from the head
// to x = 2, radius 0.5 to x = 4; its blank, radius 1.5 to x = 4.2.
const Chain SHAFT = {0, 1, 2, 1, 2, 0.5f, 4, 0.5f};
const Chain BLANK = {0, 1.5f, 4.2f, 1.5f, 4.2f, 0};

class LatheCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.menu_list_mode = 1;
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    VIEWST.current_view = VIEWST.model_view = add_view();
    // The console's cursor (pixel 500, 0) lies at (0.5, 9): above the shaft.
    const float mapping[4] = {0.001f, 0.0f, 1.0f, 9.0f};
    std::copy(mapping, mapping + 4, VIEWST.pixel_to_view);
    set_nc_drawing_defaults();
    NCSTATE.spindle_speed = 50;
    NCSTATE.rapid_feed = 100;
    line_ = create(TYPE_LINE, {}, {0, 1, 0, 1, 0, 2, 1, 0});
    CMDSTA.step = 1;
    tmp_ = std::filesystem::temp_directory_path() / ("lathe-command-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp_);
    const char* old = std::getenv("TMPDIR");
    had_tmp_ = old != nullptr;
    if (old) kept_tmp_ = old;
    ::setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    if (had_tmp_)
      ::setenv("TMPDIR", kept_tmp_.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    std::filesystem::remove_all(tmp_);
    work_file_areas = saved_areas_;
    CommandFixture::TearDown();
  }
  LinkRun lathe(const std::vector<std::string>& keys) {
    type_lines(keys);
    return run_link(LATHE, false);
  }
  // Back from a list selection with `n` entities picked.
  void picked(std::size_t n) {
    CMDSTA.key_status = -1;
    CMDSTA.reply = static_cast<std::int32_t>(n);
    for (std::size_t k = 1; k <= n; ++k) *id_list_entry(PICKED_AT + static_cast<std::int32_t>(k)) = line_;
  }
  // Back from the chain builder with `chain`.
  void chained(const Chain& chain) {
    ASSERT_TRUE(write_nc_area(NC_CHAIN_AREA, chain));
    CMDSTA.evaluation[0] = static_cast<float>(chain.size());
  }
  // The dialogue up to the contour selection: Engine, the tolerances and
  // radius offered, the cut mode, Away From Head.
  void up_to_contour(const std::string& mode) { ASSERT_EQ(lathe({"1", "]", "]", mode, "1"}).reached, 4); }
  std::optional<ToolPath> newest_path() {
    std::optional<ToolPath> found;
    for (const std::int32_t id : walk(eu01))
      if (const auto p = read_tool_path(id); p && p->subtype == PATH_LATHE) found = p;
    return found;
  }
  std::size_t shown(const std::string& text) {
    std::size_t n = 0;
    for (const std::string& l : console_lines()) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // What the console showed, for the failure messages.
  std::string screen() {
    std::string all;
    for (const std::string& l : console_lines()) all += l + "\n";
    return all;
  }
  bool tmp_empty() const { return std::filesystem::is_empty(tmp_); }

  std::int32_t line_ = 0;
  WorkFileAreas saved_areas_;
  std::filesystem::path tmp_;
  std::string kept_tmp_;
  bool had_tmp_ = false;
};

// The feed moves of a path: each pass's points from its IPR FEDRAT to the
// next RAPID, with the value of the feed.
struct Pass {
  float feed;
  std::vector<Point> points;
};
std::vector<Pass> passes_of(const ToolPath& path, std::vector<std::string>* names = nullptr,
                            std::vector<std::size_t>* segment_points = nullptr) {
  std::vector<Pass> out;
  bool feeding = false;
  for (const std::int32_t id : path.block_ids()) {
    const std::optional<PathRecordBlock> b = read_path_record_block(id);
    if (!b) continue;
    if (segment_points) segment_points->push_back((b->points.size() - 1) / 2);
    for (const pr::Record& r : pr::decode(b->records)) {
      if (names) names->push_back(r.name());
      if (r.cls == pr::POST && r.code == pr::FEDRAT && r.words.size() >= 4 && r.words[3] == 74) {
        feeding = true;
        const auto v = static_cast<std::size_t>(r.words[1] - 1);
        out.push_back({v < path.reals.size() ? path.reals[v] : -1, {}});
      }
      if (r.cls == pr::POST && r.code == pr::RAPID) feeding = false;
      if (feeding && r.cls == pr::MOTION && r.code == pr::GOTO)
        for (std::int32_t k = 0; k < r.words[0]; ++k) {
          const auto at = static_cast<std::size_t>(r.words[1] - 1 + 2 * k);
          out.back().points.push_back({b->points[at], b->points[at + 1]});
        }
    }
  }
  return out;
}

void expect_points(const std::vector<Point>& got, const std::vector<Point>& want) {
  ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k][0], want[k][0], 1e-4f) << "point " << k;
    EXPECT_NEAR(got[k][1], want[k][1], 1e-4f) << "point " << k;
  }
}

constexpr float D = 0.1767767f;  // 0.25 at 45 degrees

TEST_F(LatheCommand, TheFinishPathOfTheSteppedShaft) {
  up_to_contour("3");
  picked(3);
  // The angles and distance offered; the cursor as the tool side; the whole
  // contour; the set point keyed at (6, 3); done at "Rapto" (the set point);
  // feed 0.01; tool number 1 accepted.
  ASSERT_EQ(lathe({"]", "C", "y", "2", "6<3<]", "]", "0.01<", "y"}).reached, 7) << screen();
  EXPECT_EQ(shown("Tool Number is 1,  OK?"), 1u);
  chained(SHAFT);
  const LinkRun r = lathe({});
  EXPECT_NE(r.reached, 2);
  const std::optional<ToolPath> path = newest_path();
  ASSERT_TRUE(path);
  // The header and the value table of 11 reals.
  ASSERT_GE(path->ints.size(), 11u);
  EXPECT_EQ(path->ints[7], 2);
  EXPECT_EQ(path->ints[8], 1);
  const std::vector<float> values = {0, 0, 0, 100, 0.01f, 0, 0, 1, 50, 100, 0.01f};
  EXPECT_EQ(path->reals, values);
  std::vector<std::string> names;
  const std::vector<Pass> passes = passes_of(*path, &names);
  EXPECT_EQ(names, (std::vector<std::string>{"TOOLNO", "SPINDL", "COOLNT", "FEDRAT", "FROM", "RAPID", "GOTO", "FEDRAT",
                                             "GOTO", "RAPID", "GOTO", "FINI"}));
  // The shaft offset 0.005 + 0.05 upwards, the lift point at 45 degrees.
  ASSERT_EQ(passes.size(), 1u);
  expect_points(passes[0].points, {{0, 1.055f}, {2.055f, 1.055f}, {2.055f, 0.555f}, {4, 0.555f}, {4 + D, 0.555f + D}});
  // The set point, the engage point, the rapto point (the set point).
  const std::optional<PathRecordBlock> b = read_path_record_block(path->block_ids().at(0));
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->points[1], 6, 1e-6f);
  EXPECT_NEAR(b->points[2], 3, 1e-6f);
  EXPECT_NEAR(b->points[3], 0 + D, 1e-4f);
  EXPECT_NEAR(b->points[4], 1.055f + D, 1e-4f);
  EXPECT_NEAR(b->points[b->points.size() - 2], 6, 1e-6f);
  EXPECT_NEAR(b->points[b->points.size() - 1], 3, 1e-6f);
  // The new tool: number 1, radius 0.05, gage 4; the NC tool numbers moved on.
  const std::optional<Tool> tool = read_tool(path->ints[0]);
  ASSERT_TRUE(tool);
  EXPECT_EQ(tool->subtype, 1);
  EXPECT_EQ(tool->number, 1);
  EXPECT_EQ(tool->use, 1);
  EXPECT_FLOAT_EQ(tool->values[0], 0.05f);
  EXPECT_FLOAT_EQ(tool->values[2], 4.0f);
  EXPECT_EQ(NCSTATE.next_tool, 1);
  EXPECT_EQ(NCSTATE.last_tool, 1);
}

TEST_F(LatheCommand, TheToolOfTheRadiusDecides) {
  const auto tool = [](std::int32_t number, float r) {
    Tool t;
    t.subtype = 1;
    t.number = number;
    t.use = 1;
    t.values[0] = r;
    t.values[2] = 4;
    return store_tool(t);
  };
  tool(3, 0.05f);
  const std::int32_t newest = tool(4, 0.05f);
  tool(5, 0.1f);
  struct Case {
    const char* what;
    std::int32_t last_tool;
    bool asked;
  };
  for (const Case& c : {Case{"another number", 9, false}, Case{"the last tool", 4, true}}) {
    SCOPED_TRACE(c.what);
    NCSTATE.last_tool = c.last_tool;
    const std::size_t before = shown("Last Tool, Accept?");
    CMDSTA.step = 1;
    std::vector<std::string> keys = {"1", "]", "]"};
    if (c.asked) keys.push_back("y");
    keys.insert(keys.end(), {"3", "1"});
    ASSERT_EQ(lathe(keys).reached, 4);
    EXPECT_EQ(shown("Last Tool, Accept?") - before, c.asked ? 1u : 0u);
    picked(1);
    ASSERT_EQ(lathe({"]", "C", "y", "2", "6<3<]", "]", "0.01<", "y"}).reached, 7);
    EXPECT_GE(shown("Tool Number is 4,  OK?"), 1u);
    chained(SHAFT);
    lathe({});
    const std::optional<ToolPath> path = newest_path();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->ints[0], newest);
    EXPECT_FLOAT_EQ(path->reals[7], 4.0f);
  }
}

TEST_F(LatheCommand, ARefusedToolNumberGoesToTheToolDefinitionToComeBackAtStep37) {
  NCSTATE.next_tool = 6;
  up_to_contour("3");
  picked(1);
  const LinkRun r = lathe({"]", "C", "y", "2", "6<3<]", "]", "0.01<", "2"});
  EXPECT_EQ(shown("Tool Number is 7,  OK?"), 1u);
  EXPECT_EQ(r.reached, 168);
  EXPECT_EQ(NCSTATE.resume_flag, 1);
  EXPECT_EQ(NCSTATE.resume_step, 37);
  EXPECT_EQ(NCSTATE.resume_link, 167);
  EXPECT_EQ(CMDSTA.step, 2);
  // Resumed at step 37 the new tool is made and the contour chained.
  CMDSTA.step = 37;
  EXPECT_EQ(lathe({}).reached, 7);
  EXPECT_EQ(NCSTATE.next_tool, 7);
}

TEST_F(LatheCommand, EmptySelectionsAndBadValuesAreAskedAgain) {
  up_to_contour("2");
  picked(0);
  EXPECT_EQ(lathe({}).reached, 4);  // the contour again
  picked(1);
  // Semi-Finish: Main Steps 0 is asked again, as is Over Stock below Final
  // Step; then the values are taken.
  ASSERT_EQ(lathe({"]", "0.3<0.05<0<0.05<]", "0.01<0.05<0.1<0.05<]", "0.3<0.05<0.1<0.05<]", "C", "y", "2", "6<3<]", "]",
                   "0<", "0.01<", "y"})
                .reached,
            7);
  EXPECT_EQ(shown("Over Stock"), 3u);
  // A feed rate of 0 is asked again.
  EXPECT_EQ(shown("Enter Finish Feed Rate, IPR"), 2u);
}

TEST_F(LatheCommand, SemiFinishPassesFromTheOutermostChainIn) {
  // Over Stock 0.3, First Step 0.05 (not above Final Step 0.05), Main Steps
  // 0.1: trunc((0.3 - 0.05) / 0.1 - 1) = 1 main step; no extra chain. The
  // chains at 0.05 + 0.005 + 0.05 = 0.105 and 0.205 above the line y = 1,
  // cut outermost first.
  up_to_contour("2");
  picked(1);
  ASSERT_EQ(lathe({"]", "0.3<0.05<0.1<0.05<]", "C", "y", "2", "6<3<]", "]", "0.01<", "y"}).reached, 7);
  chained({0, 1, 4, 1});
  lathe({});
  const std::optional<ToolPath> path = newest_path();
  ASSERT_TRUE(path);
  const std::vector<Pass> passes = passes_of(*path);
  ASSERT_EQ(passes.size(), 2u);
  expect_points(passes[0].points, {{0, 1.205f}, {4, 1.205f}, {4 + D, 1.205f + D}});
  expect_points(passes[1].points, {{0, 1.105f}, {4, 1.105f}, {4 + D, 1.105f + D}});
  EXPECT_EQ(path->reals.size(), 12u);  // one feed entry a pass
  EXPECT_TRUE(tmp_empty());
}

TEST_F(LatheCommand, ATwoPointContoursSemiFinishSegmentsHoldEightyPoints) {
  // 2.02 over stock in main steps of 0.05: trunc(1.97 / 0.05 - 1) = 38 main
  // steps, 39 passes of 4 points each.
  up_to_contour("2");
  picked(1);
  ASSERT_EQ(lathe({"]", "2.02<0.05<0.05<0.05<]", "C", "y", "2", "6<3<]", "]", "0.01<", "y"}).reached, 7);
  chained({0, 1, 4, 1});
  lathe({});
  const std::optional<ToolPath> path = newest_path();
  ASSERT_TRUE(path);
  std::vector<std::size_t> sizes;
  const std::vector<Pass> passes = passes_of(*path, nullptr, &sizes);
  EXPECT_EQ(passes.size(), 39u);
  ASSERT_GE(sizes.size(), 2u);
  for (const std::size_t n : sizes) EXPECT_LE(n, 80u);
  EXPECT_EQ(sizes[0], 80u);
}

TEST_F(LatheCommand, FiveStepSizesEndWithoutTheQuestionAndANonPositiveStepBecomesTheDefault) {
  up_to_contour("1");
  // The blank, then Turn, the contour.
  picked(1);
  ASSERT_EQ(lathe({"2"}).reached, 4);
  picked(1);
  // Angles, stock; tool side; whole contour; no check line; set point;
  // rapto the set point; five step sizes, the second keyed as 0 and so
  // shown again as 0.005 and taken; Don't Follow; feed; tool accepted.
  ASSERT_EQ(lathe({"]", "]",  "C",    "y", "n",  "2",    "6<3<]", "]",  "0.1<", "n", "1<",    "0<", "]",
                   "n", "1<", "0.1<", "n", "1<", "0.1<", "n",     "1<", "0.1<", "2", "0.01<", "y"})
                .reached,
            7);
  EXPECT_EQ(shown("Use Last Size For Rest of Zone?"), 4u);
  EXPECT_EQ(shown("Next Step"), 5u);
  // The sizes taken: 0.1, 0.005, 0.1, 0.1, once each from the blank's 1.5,
  // then 0.1 down to the contour: the second pass lies 0.005 below the first.
  chained(SHAFT);
  ASSERT_EQ(lathe({}).reached, 7);
  chained(BLANK);
  lathe({});
  const std::optional<ToolPath> path = newest_path();
  ASSERT_TRUE(path);
  const std::vector<Pass> passes = passes_of(*path);
  ASSERT_EQ(passes.size(), 10u);
  EXPECT_NEAR(passes[0].points[0][1], 1.4f, 1e-4f);
  EXPECT_NEAR(passes[1].points[0][1], 1.395f, 1e-4f);
  EXPECT_NEAR(passes[2].points[0][1], 1.295f, 1e-4f);
}

TEST_F(LatheCommand, RoughingTheSteppedShaftInStepsOfAQuarter) {
  up_to_contour("1");
  picked(2);  // the blank
  ASSERT_EQ(lathe({"2"}).reached, 4);  // Turn
  picked(3);
  // Stock 0.05 as offered: the tool centre 0.05 + 0.05 + 0.05 off the shaft.
  ASSERT_EQ(lathe({"]", "]", "C", "y", "n", "2", "0<8<]", "]", "0.25<", "y", "2", "0.02<", "y"}).reached, 7);
  chained(SHAFT);
  ASSERT_EQ(lathe({}).reached, 7);  // the blank chained
  chained(BLANK);
  lathe({});
  EXPECT_TRUE(tmp_empty());
  const std::optional<ToolPath> path = newest_path();
  ASSERT_TRUE(path);
  std::vector<std::size_t> sizes;
  const std::vector<Pass> passes = passes_of(*path, nullptr, &sizes);
  // From the blank's 1.5 in steps of 0.25: 1.25 over the whole blank, 1.0
  // lifted over the radius-1 part, 0.75 and the contour (0.65) beyond the
  // step only, where the previous passes left material; the contour runs
  // out to the blank's end at x = 4.2.
  ASSERT_EQ(passes.size(), 4u);
  expect_points(passes[0].points, {{0, 1.25f}, {4.2f, 1.25f}, {4.2f + D, 1.25f + D}});
  expect_points(passes[1].points, {{0, 1.15f}, {2.15f, 1.15f}, {2.15f, 1.0f}, {4.2f, 1.0f}, {4.2f + D, 1.0f + D}});
  expect_points(passes[2].points, {{2.15f, 1.0f}, {2.15f, 0.75f}, {4.2f, 0.75f}, {4.2f + D, 0.75f + D}});
  expect_points(passes[3].points, {{2.15f, 0.75f}, {2.15f, 0.65f}, {4, 0.65f}, {4.2f, 0.65f}, {4.2f + D, 0.65f + D}});
  for (const Pass& p : passes) EXPECT_FLOAT_EQ(p.feed, 0.02f);
  for (const std::size_t n : sizes) EXPECT_LE(n, 80u);
}

TEST_F(LatheCommand, TheScratchFilesLeaveNothingBehind) {
  // Rough: the files open at the contour's preparation, before the blank
  // is chained; their names are gone from the temporary folder at once, and
  // a run left at its first step closes them.
  up_to_contour("1");
  picked(2);
  ASSERT_EQ(lathe({"2"}).reached, 4);
  picked(3);
  ASSERT_EQ(lathe({"]", "]", "C", "y", "n", "2", "0<8<]", "]", "0.25<", "y", "2", "0.02<", "y"}).reached, 7);
  chained(SHAFT);
  ASSERT_EQ(lathe({}).reached, 7);
  EXPECT_TRUE(tmp_empty());
  CMDSTA.step = 1;
  const std::int32_t left = lathe({"["}).reached;
  EXPECT_TRUE(left == -1 || left == 2) << left;
  EXPECT_TRUE(tmp_empty());
}

TEST_F(LatheCommand, AScratchFileThatCannotBeOpenedEndsTheCommandWithANotice) {
  // A temporary folder that does not exist: the notice, then the menu.
  ::setenv("TMPDIR", (tmp_ / "missing").c_str(), 1);
  up_to_contour("2");
  picked(1);
  ASSERT_EQ(lathe({"]", "0.3<0.05<0.1<0.05<]", "C", "y", "2", "6<3<]", "]", "0.01<", "y"}).reached, 7);
  chained(SHAFT);
  EXPECT_EQ(lathe({"x"}).reached, 2);
  EXPECT_EQ(shown("Lathe Scratch Files"), 1u);
  EXPECT_FALSE(newest_path());
}

}  // namespace
