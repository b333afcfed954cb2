// The CL-file edit driven with console keys on hand-built paths: single
// steps through a GOTO, the line count of "Proceed to Line N", a previous
// line taken back, a path rebuilt over several blocks, the records that end
// or are left out of the replay, the new path in the old one's place, and
// the tool motion on a clock of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/files/nc_services.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "nc/block_ncstate.h"
#include "nc/cl_file_edit.h"
#include "nc/clfile/apt_vocabulary.h"
#include "nc/tool_path_store.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(ClListing, TheLineNumberHasFourDigits) {
  EXPECT_EQ(cl_listing_line(1, "GOTO/1,2,3"), "0001  GOTO/1,2,3");
  EXPECT_EQ(cl_listing_line(1234, "FINI"), "1234  FINI");
}

double fake_now = 0;
std::vector<double> clock_readings;
bool press_key = false;

class ClFileEdit : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.menu_list_mode = 1;
    set_nc_drawing_defaults();
    CMDSTA.dim_decimals = 4;
    fake_now = 100;
    press_key = false;
    // Room in the work file's areas for the buffers kept around the statement entry.
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 200;
    set_tool_motion_hooks({[] { return fake_now += 0.01; }, [] { return press_key; }});
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    set_tool_motion_hooks({});
    CommandFixture::TearDown();
  }
  WorkFileAreas saved_areas_{};
  // A profile path over `blocks`, with header reals `reals` (from real 1).
  std::int32_t make_path(std::vector<PathRecordBlock> blocks, std::vector<float> reals) {
    ToolPath p;
    p.type = TYPE_TOOL_PATH;
    p.subtype = PATH_PROFILE;
    p.ints = {0, VIEWST.model_view, 1, 1, 50, 0, 0, 1, POINTS_XYZ, static_cast<std::int32_t>(blocks.size())};
    for (PathRecordBlock& b : blocks) p.ints.push_back(store_path_record_block(b));
    p.reals = std::move(reals);
    const std::int32_t id = store_tool_path(p);
    set_path_block_flags(id);
    return id;
  }
  static PathRecordBlock block(std::vector<std::int32_t> records, std::vector<float> points) {
    PathRecordBlock b;
    b.point_kind = POINTS_XYZ;
    b.records = std::move(records);
    b.points = std::move(points);
    return b;
  }
  // The edit of `path` with the keys given, from its start.
  LinkRun edit(std::int32_t path, const std::vector<std::string>& keys) {
    NCSTATE.cl_edit_path = path;
    CMDSTA.drafting_kind = 3;
    CMDSTA.step = 1;
    type_lines(keys);
    return run_link(151, false);
  }
  // Back at the edit after link 149 or 153 with the keys given.
  LinkRun back_at(std::int32_t step, const std::vector<std::string>& keys) {
    CMDSTA.drafting_kind = 3;
    CMDSTA.step = step;
    type_lines(keys);
    return run_link(151, false);
  }
  std::vector<std::string> listing() {
    std::vector<std::string> out;
    for (const std::string& l : console_lines())
      if (l.size() > 6 && l.compare(4, 2, "  ") == 0 && std::isdigit(static_cast<unsigned char>(l[0])))
        out.push_back(l);
    return out;
  }
  // The drawing's paths of type 46, newest first.
  std::vector<std::int32_t> paths() {
    std::vector<std::int32_t> ids;
    walk_entities_in_place(-1, [&](std::int32_t id, const std::uint32_t* w) {
      if (header_entity_type(w) == TYPE_TOOL_PATH) ids.push_back(id);
      return true;
    });
    return ids;
  }
  std::size_t record_blocks() {
    std::size_t n = 0;
    const std::int32_t kept = DSPSTA.walk_all;
    DSPSTA.walk_all = 1;
    walk_entities_in_place(-1, [&](std::int32_t, const std::uint32_t* w) {
      n += header_entity_type(w) == TYPE_POINT_RECORD ? 1 : 0;
      return true;
    });
    DSPSTA.walk_all = kept;
    return n;
  }
  // The records of the only new path, all blocks in order, and its points.
  struct Rebuilt {
    std::vector<std::int32_t> records;
    std::vector<float> points;
    std::vector<PathRecordBlock> blocks;
    ToolPath path;
  };
  Rebuilt rebuilt() {
    Rebuilt r;
    const std::vector<std::int32_t> ids = paths();
    EXPECT_EQ(ids.size(), 1u);
    if (ids.empty()) return r;
    r.path = *read_tool_path(ids[0]);
    for (const std::int32_t b : r.path.block_ids()) {
      const std::optional<PathRecordBlock> blk = read_path_record_block(b);
      EXPECT_TRUE(blk);
      if (!blk) continue;
      r.blocks.push_back(*blk);
      r.records.insert(r.records.end(), blk->records.begin(), blk->records.end());
      r.points.insert(r.points.end(), blk->points.begin(), blk->points.end());
    }
    return r;
  }
};

// FEDRAT 10 (real 8), GOTO five points, FINI.
std::vector<std::int32_t> five_point_records() {
  return {5, APT_POST, 1009, 2, 8, 5, APT_MOTION, APT_GOTO, 5, 1, 3, APT_END, 0};
}
std::vector<float> five_points() { return {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0}; }
std::vector<float> header_reals() { return {0, 0, 0, 0, 10, 0, 0, 10}; }

TEST_F(ClFileEdit, SingleStepsThroughAFivePointGotoShowOneGotoLineEach) {
  const std::int32_t path = make_path({block(five_point_records(), five_points())}, header_reals());
  // No tool display; six single steps (the FEDRAT, then the five points);
  // then the back key ends the edit.
  edit(path, {"1", "3", "3", "3", "3", "3", "3", "["});
  const std::vector<std::string> lines = listing();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(0, 12), "0001  FEDRAT");
  for (std::size_t k = 1; k < 6; ++k) {
    EXPECT_EQ(lines[k].substr(0, 10), cl_listing_line(static_cast<std::int32_t>(k) + 1, "GOTO")) << lines[k];
    EXPECT_NE(lines[k].find(std::to_string(k - 1)), std::string::npos) << lines[k];
  }
  // The back key: the old path stays, no new block is left behind.
  EXPECT_EQ(paths(), (std::vector<std::int32_t>{path}));
  EXPECT_EQ(record_blocks(), 1u);
}

TEST_F(ClFileEdit, ProceedToALineBelowTheCurrentOneRunsOneLine) {
  const std::int32_t path = make_path({block(five_point_records(), five_points())}, header_reals());
  // Three single steps, then "Proceed to Line N": link 149 asks N.
  const LinkRun r = edit(path, {"1", "3", "3", "3", "5"});
  ASSERT_EQ(r.reached, 149);
  EXPECT_EQ(CMDSTA.previous_link, 151);
  NCSTATE.line_count = 2;
  CMDSTA.key_status = -1;
  back_at(21, {"["});
  EXPECT_EQ(listing().size(), 4u);
}

TEST_F(ClFileEdit, ReplacePreviousLineAfterAFeedTakesItOut) {
  const std::int32_t path = make_path({block(five_point_records(), five_points())}, header_reals());
  // The FEDRAT, then "Replace Previous Line": the statement entry of 153.
  const LinkRun r = edit(path, {"1", "3", "7"});
  ASSERT_EQ(r.reached, 153);
  bool struck = false;
  for (const std::string& l : console_lines()) struck = struck || l == std::string(40, '-');
  EXPECT_TRUE(struck);
  // Back with nothing typed; proceed to the end.
  back_at(18, {"2"});
  const Rebuilt n = rebuilt();
  EXPECT_EQ(n.records, (std::vector<std::int32_t>{5, APT_MOTION, APT_GOTO, 5, 1, 3, APT_END, 0}));
  EXPECT_EQ(n.points, five_points());
}

TEST_F(ClFileEdit, TheNewPathTakesTheOldOnesPlaceWithItsSequenceNumberAndLevel) {
  ADCOM.current_level = 7;
  const std::int32_t path = make_path({block(five_point_records(), five_points())}, header_reals());
  ADCOM.current_level = 0;
  eu02(path);
  const std::int32_t seq = ENTHDR.seq_no;
  const std::vector<std::int32_t> old_blocks = read_tool_path(path)->block_ids();
  edit(path, {"1", "1"});
  const Rebuilt n = rebuilt();
  EXPECT_EQ(n.records, five_point_records());
  EXPECT_EQ(n.points, five_points());
  EXPECT_EQ(n.path.reals, header_reals());
  const std::int32_t id = paths()[0];
  EXPECT_NE(id, path);
  eu02(id);
  EXPECT_EQ(ENTHDR.seq_no, seq);
  EXPECT_EQ(ENTHDR.level, 7);
  EXPECT_FALSE(is_live_entity(path));
  for (const std::int32_t b : old_blocks) EXPECT_FALSE(is_live_entity(b));
  EXPECT_EQ(record_blocks(), 1u);
  EXPECT_EQ(listing().size(), 6u);  // FEDRAT and five GOTO lines; FINI ends the replay unlisted
}

TEST_F(ClFileEdit, ACutterRecordEndsTheReplayAndOffsetsAndPocketsAreDropped) {
  const std::vector<std::int32_t> records = {4, APT_OFFSET, 1,          0,        3, APT_POCKET, 1,
                                             5, APT_MOTION, APT_GOTO,   1,        1, 3,          APT_CUTTER,
                                             1, 5,          APT_MOTION, APT_GOTO, 1, 4};
  const std::int32_t path = make_path({block(records, {1, 2, 3, 4, 5, 6})}, header_reals());
  edit(path, {"1", "2"});
  const Rebuilt n = rebuilt();
  EXPECT_EQ(n.records, (std::vector<std::int32_t>{5, APT_MOTION, APT_GOTO, 1, 1, 3, APT_END, 0}));
  EXPECT_EQ(n.points, (std::vector<float>{1, 2, 3}));
}

TEST_F(ClFileEdit, APathTooBigForOneBlockIsRebuiltInOrderOverSeveral) {
  // 400 points in two old blocks of 200: the new blocks fill to 1,009 reals
  // (336 points), the GOTO going on in a GOTO of its own.
  std::vector<PathRecordBlock> blocks;
  std::vector<float> all;
  for (int b = 0; b < 2; ++b) {
    std::vector<float> pts;
    for (int k = 0; k < 200; ++k) pts.insert(pts.end(), {static_cast<float>(200 * b + k), 1, 2});
    all.insert(all.end(), pts.begin(), pts.end());
    std::vector<std::int32_t> rec = {5, APT_MOTION, APT_GOTO, 200, 1};
    if (b == 1) rec.insert(rec.end(), {3, APT_END, 0});
    blocks.push_back(block(rec, pts));
  }
  const std::int32_t path = make_path(blocks, header_reals());
  edit(path, {"1", "2"});
  const Rebuilt n = rebuilt();
  ASSERT_EQ(n.blocks.size(), 2u);
  EXPECT_EQ(n.points, all);
  EXPECT_EQ(n.blocks[0].records,
            (std::vector<std::int32_t>{5, APT_MOTION, APT_GOTO, 200, 1, 5, APT_MOTION, APT_GOTO, 136, 601}));
  EXPECT_EQ(n.blocks[1].records, (std::vector<std::int32_t>{5, APT_MOTION, APT_GOTO, 64, 1, 3, APT_END, 0}));
  EXPECT_EQ(n.blocks[0].continuation, BLOCK_FIRST);
  EXPECT_EQ(n.blocks[1].continuation, BLOCK_LAST);
}

TEST_F(ClFileEdit, AFeedOfSixtyMovesTheToolOneUnitASecondOnTheClock) {
  // FEDRAT 60, a GOTO of two points 2 apart.
  const std::int32_t path =
      make_path({block({5, APT_POST, 1009, 2, 8, 5, APT_MOTION, APT_GOTO, 2, 1, 3, APT_END, 0}, {0, 0, 0, 2, 0, 0})},
                {0, 0, 0, 0, 10, 0, 0, 60});
  clock_readings.clear();
  set_tool_motion_hooks({[] {
                           clock_readings.push_back(fake_now += 0.01);
                           return fake_now;
                         },
                         [] { return false; }});
  // Real time display; proceed: the tool first shown at the first point,
  // then moved to the second along the clock.
  edit(path, {"3", "1"});
  EXPECT_FLOAT_EQ(tool_motion_record().speed, 1.0f);
  ASSERT_GE(clock_readings.size(), 2u);
  EXPECT_NEAR(clock_readings.back() - clock_readings.front(), 2.0, 0.02);
  EXPECT_FLOAT_EQ(tool_motion_record().position[0], 2.0f);
  EXPECT_GE(tool_motion_record().images, 3);  // images on the way
}

TEST_F(ClFileEdit, AtTheEndOfEachMotionTheToolJumpsWithNoImagesBetween) {
  const std::int32_t path = make_path({block(five_point_records(), five_points())}, header_reals());
  clock_readings.clear();
  edit(path, {"2", "1"});
  EXPECT_EQ(tool_motion_record().images, 5);
  EXPECT_FLOAT_EQ(tool_motion_record().position[0], 4.0f);
}

TEST_F(ClFileEdit, ARapidWithoutARapidFeedOfItsOwnUsesTheModalOne) {
  NCSTATE.rapid_feed = 120;
  const std::int32_t path =
      make_path({block({3, APT_POST, 5, 5, APT_MOTION, APT_GOTO, 1, 1, 3, APT_END, 0}, {1, 2, 3})}, header_reals());
  edit(path, {"1", "3", "["});
  EXPECT_FLOAT_EQ(tool_motion_record().speed, 2.0f);
}

TEST_F(ClFileEdit, AKeyWhileTheToolMovesEndsTheEditWithTheOldPathUnchanged) {
  // 400 points: the first new block is stored before the key comes.
  std::vector<float> pts;
  for (int k = 0; k < 400; ++k) pts.insert(pts.end(), {static_cast<float>(k), 0, 0});
  const std::int32_t path = make_path(
      {block({5, APT_POST, 1009, 2, 8, 5, APT_MOTION, APT_GOTO, 336, 1},
             std::vector<float>(pts.begin(), pts.begin() + 1008)),
       block({5, APT_MOTION, APT_GOTO, 64, 1, 3, APT_END, 0}, std::vector<float>(pts.begin() + 1008, pts.end()))},
      {0, 0, 0, 0, 10, 0, 0, 60000});
  const std::size_t blocks = record_blocks();
  static std::int32_t looks = 0;
  looks = 0;
  set_tool_motion_hooks({[] { return fake_now += 0.01; }, [] { return ++looks > 300; }});
  const LinkRun r = edit(path, {"3", "1"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(looks, 301);
  EXPECT_EQ(paths(), (std::vector<std::int32_t>{path}));
  EXPECT_EQ(record_blocks(), blocks);
}

}  // namespace
