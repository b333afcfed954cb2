// The post-processor links of the CL-file edit: the word lookups of link
// 152, the statement key-in that link 153 starts, and how each typed
// statement joins the edit's buffers in the page area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "nc/block_ncstate.h"
#include "nc/cl_edit_buffers.h"
#include "nc/clfile/post_links.h"
#include "nc/clfile/post_statements.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

using Words = std::vector<std::int32_t>;

Words words_at(const ClEditBuffers& b, std::int32_t first, std::size_t n) {
  return Words(b.records.begin() + (first - 1), b.records.begin() + (first - 1) + static_cast<std::ptrdiff_t>(n));
}

// An empty record buffer of x,y,z points, as the edit starts one.
ClEditBuffers xyz_buffers() {
  ClEditBuffers b;
  b.records[0] = 2;
  return b;
}

TEST(PostStatementJoin, EachKindOfStatementGoesWhereTheEditKeepsIt) {
  ClEditBuffers b = xyz_buffers();
  ClEditCounters at;
  ASSERT_TRUE(append_post_statement(parse_post_statement("FEDRAT/10", at.next_param), b, at));
  EXPECT_EQ(words_at(b, 5, 5), (Words{5, 2000, 1009, 2, 8}));
  EXPECT_FLOAT_EQ(b.path_reals[7], 10.0f);  // real 8
  EXPECT_EQ(at.next_word, 10);
  EXPECT_EQ(at.next_param, 9);
  // A GOTO: the count word 1, the point kept with the block's points.
  ASSERT_TRUE(append_post_statement(parse_post_statement("GOTO/1,2,3", at.next_param), b, at));
  EXPECT_EQ(words_at(b, 10, 5), (Words{5, 5000, 5, 1, 1}));
  EXPECT_EQ(std::vector<float>(b.points.begin(), b.points.begin() + 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(at.next_point, 4);
  EXPECT_EQ(at.next_param, 9);  // the coordinates are no parameters
  // A GODLTA keeps its items after the count word; its numbers are parameters.
  ASSERT_TRUE(append_post_statement(parse_post_statement("GODLTA/0,0,-1", at.next_param), b, at));
  EXPECT_EQ(words_at(b, 15, 10), (Words{10, 5000, 4, 1, 2, 9, 2, 10, 2, 11}));
  EXPECT_FLOAT_EQ(b.path_reals[10], -1.0f);  // real 11
  EXPECT_EQ(at.next_word, 25);
  // A FROM with fewer numbers than the point form: the rest 0.
  ASSERT_TRUE(append_post_statement(parse_post_statement("FROM/7", at.next_param), b, at));
  EXPECT_EQ(words_at(b, 25, 5), (Words{5, 5000, 3, 1, 4}));
  EXPECT_EQ(std::vector<float>(b.points.begin() + 3, b.points.begin() + 6), (std::vector<float>{7, 0, 0}));

  // x,y points take two reals, after the level in real 1.
  ClEditBuffers xy;
  xy.records[0] = 1;
  ClEditCounters xy_at{5, 2, 8};
  ASSERT_TRUE(append_post_statement(parse_post_statement("GOTO/4,5,6", 8), xy, xy_at));
  EXPECT_EQ(std::vector<float>(xy.points.begin(), xy.points.begin() + 4), (std::vector<float>{0, 4, 5, 0}));
  EXPECT_EQ(xy_at.next_point, 4);
}

TEST(PostStatementJoin, APointTypedWithoutItsToolAxisKeepsTheToolsAxis) {
  // x,y,z,i,j,k points; the path's axis (its reals 1-3) tilted.
  ClEditBuffers b;
  b.records[0] = 3;
  b.path_reals[0] = 0.6f;
  b.path_reals[2] = 0.8f;
  ClEditCounters at;
  // At the block's start the path's axis; after a point, that point's.
  ASSERT_TRUE(append_post_statement(parse_post_statement("GOTO/1,2,3", at.next_param), b, at));
  EXPECT_EQ(std::vector<float>(b.points.begin(), b.points.begin() + 6), (std::vector<float>{1, 2, 3, 0.6f, 0, 0.8f}));
  ASSERT_TRUE(append_post_statement(parse_post_statement("GOTO/4,5,6,0,1,0", at.next_param), b, at));
  ASSERT_TRUE(append_post_statement(parse_post_statement("FROM/7,8", at.next_param), b, at));
  EXPECT_EQ(std::vector<float>(b.points.begin() + 6, b.points.begin() + 18),
            (std::vector<float>{4, 5, 6, 0, 1, 0, 7, 8, 0, 0, 1, 0}));
  EXPECT_EQ(at.next_point, 19);
  // A path without an axis of its own: +Z.
  ClEditBuffers none;
  none.records[0] = 3;
  ClEditCounters none_at;
  ASSERT_TRUE(append_post_statement(parse_post_statement("GOTO/1,2,3", none_at.next_param), none, none_at));
  EXPECT_EQ(std::vector<float>(none.points.begin(), none.points.begin() + 6), (std::vector<float>{1, 2, 3, 0, 0, 1}));
}

TEST(PostStatementJoin, AStatementTheBuffersCannotHoldChangesNothing) {
  ClEditBuffers b = xyz_buffers();
  const ClEditBuffers before = b;
  struct Case {
    std::string line;
    ClEditCounters at;
  };
  const Case cases[] = {
      {"FEDRAT/10", {1021, 1, 8}},  // the record past the record buffer
      {"FEDRAT/10", {5, 1, 1025}},  // the number past the reals
      {"GOTO/1,2,3", {5, 1023, 8}},  // the point past the point buffer
      {"FEDRAT/10", {0, 1, 8}},  // counters that name no word
      {"FEDRATE/10", {5, 1, 8}},  // not recognized
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ClEditCounters at = c.at;
    EXPECT_FALSE(append_post_statement(parse_post_statement(c.line, at.next_param), b, at));
    EXPECT_EQ(at.next_word, c.at.next_word);
    EXPECT_EQ(at.next_point, c.at.next_point);
    EXPECT_EQ(at.next_param, c.at.next_param);
    EXPECT_EQ(b.records, before.records);
    EXPECT_EQ(b.points, before.points);
    EXPECT_EQ(b.path_reals, before.path_reals);
  }
}

class PostLinks : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    saved_areas_ = work_file_areas;
    saved_ncstate_ = NCSTATE;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 200;
    CMDSTA.link = 151;
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    NCSTATE = saved_ncstate_;
    CommandFixture::TearDown();
  }
  std::size_t times_shown(const std::string& text) {
    const std::vector<std::string> lines = console_lines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
  }
  // Link 153 from the edit's Insert item, link 152's key-in, back to 153.
  LinkRun insert_statements(const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = 6;
    const LinkRun start = run_link(153, false);
    EXPECT_EQ(start.reached, 152);
    EXPECT_EQ(CMDSTA.previous_link, 153);
    EXPECT_EQ(NCSTATE.post_state, 3);
    const LinkRun key_in = run_link(152, false);
    EXPECT_EQ(key_in.reached, 153);
    return run_link(153, false);
  }
  WorkFileAreas saved_areas_{};
  NcstateBlock saved_ncstate_{};
};

TEST_F(PostLinks, TheLookupsGiveTheWordsOfCodes) {
  struct Case {
    std::int32_t state, type, code;
    std::string word;  // empty: not found
  };
  const Case cases[] = {{1, 2000, 1083, "BREAK "}, {1, 5000, 5, "GOTO  "}, {0, 14000, 0, "FINI  "}, {1, 2000, 4444, ""},
                        {2, 0, 119, "MULTRD"},     {2, 0, 60, "CLW   "},   {2, 0, 999, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.code));
    NCSTATE.post_state = c.state;
    NCSTATE.post_type = c.type;
    NCSTATE.post_code = c.code;
    std::fill(std::begin(NCSTATE.post_word), std::end(NCSTATE.post_word), 'x');
    CMDSTA.previous_link = 151;
    EXPECT_EQ(run_link(152, false).reached, 151);
    if (c.word.empty()) {
      EXPECT_EQ(c.state == 2 ? NCSTATE.post_code : NCSTATE.post_type, -1);
      EXPECT_EQ(std::string(NCSTATE.post_word, 6), "xxxxxx");
    } else {
      EXPECT_EQ(std::string(NCSTATE.post_word, 6), c.word);
    }
  }
}

TEST_F(PostLinks, TypedStatementsAreAppendedToTheEditsBuffers) {
  ASSERT_TRUE(save_cl_edit_buffers(xyz_buffers()));
  NCSTATE.edit_next_word = 5;
  NCSTATE.edit_next_point = 1;
  NCSTATE.edit_next_param = 8;
  NCSTATE.listing_line = 4;
  // A statement, three characters (asked again without a word), two that are
  // not recognized ("]" and "[" ask again), a GOTO, then the done key (an
  // empty Enter is an answer too short, asked again).
  const LinkRun back =
      insert_statements({"FEDRAT/10<", "abc<", "FEDRAT 10<", "]", "FEDRATE/10<", "[", "GOTO/1,2,3<", "]"});
  EXPECT_EQ(back.reached, 151);
  EXPECT_EQ(CMDSTA.step, 18);
  EXPECT_EQ(times_shown("Enter Post Processor Command"), 6u);
  EXPECT_EQ(times_shown("Not Recognized - Hit ] or [ "), 2u);
  EXPECT_EQ(NCSTATE.listing_line, 4 + 4);
  const ClEditBuffers b = restore_cl_edit_buffers();
  EXPECT_EQ(words_at(b, 5, 10), (Words{5, 2000, 1009, 2, 8, 5, 5000, 5, 1, 1}));
  EXPECT_FLOAT_EQ(b.path_reals[7], 10.0f);
  EXPECT_EQ(std::vector<float>(b.points.begin(), b.points.begin() + 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(NCSTATE.edit_next_word, 15);
  EXPECT_EQ(NCSTATE.edit_next_point, 4);
  EXPECT_EQ(NCSTATE.edit_next_param, 9);
}

TEST_F(PostLinks, AnyOtherKeyAfterTheRefusalEndsTheEntry) {
  ASSERT_TRUE(save_cl_edit_buffers(xyz_buffers()));
  NCSTATE.edit_next_word = 5;
  NCSTATE.edit_next_point = 1;
  NCSTATE.edit_next_param = 8;
  EXPECT_EQ(insert_statements({"COOLNT/MAYBE<", "x"}).reached, 151);
  EXPECT_EQ(times_shown("Enter Post Processor Command"), 1u);
  EXPECT_EQ(NCSTATE.edit_next_word, 5);
  EXPECT_EQ(restore_cl_edit_buffers().records[4], 0);
}

}  // namespace
