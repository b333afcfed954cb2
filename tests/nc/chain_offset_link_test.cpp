// Link 53: the chain in the chain area offset by the tool radius towards the
// indicated side, closed or open by its ends, thinned, written back where
// the command wants it, and refused whole when it is longer than the link's
// buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "nc/block_ncstate.h"
#include "nc/chain_offset_link.h"
#include "nc/nc_work_areas.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

using Chain = std::vector<float>;
constexpr std::int32_t RUNNING = 164;  // the containment definition

void expect_chain(const Chain& got, const Chain& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "word " << i;
}

class ChainOffsetLink : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    saved_areas_ = work_file_areas;
    for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) work_file_areas.blocks[k] = 100;
    VIEWST.current_view = VIEWST.model_view = add_view();
    NCSTATE.nc_view = VIEWST.model_view;
    // A pixel is one unit of the view: pixel (x, y) is the point (x, y).
    const float identity[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    std::copy(identity, identity + 4, VIEWST.pixel_to_view);
    CMDSTA.work_depth = 0.0f;
    NCSTATE.tool_radius = 1.0f;
    NCSTATE.offset_tol = 0.005f;
    NCSTATE.closed = 7;
    NCSTATE.analysis = 3;
    CMDSTA.link = RUNNING;
    CMDSTA.drafting_kind = 2;
  }
  void TearDown() override {
    work_file_areas = saved_areas_;
    CommandFixture::TearDown();
  }
  // The chain in the chain area, the side indicated at pixel (x, y), link 53.
  LinkRun offset(const Chain& chain, std::int32_t x, std::int32_t y) {
    EXPECT_TRUE(write_nc_area(NC_CHAIN_AREA, chain));
    CONWRK.int_params[CHAIN_POINT_COUNT_PARAM] = static_cast<std::int32_t>(chain.size() / 2);
    CMDSTA.cursor_pixel[0] = x;
    CMDSTA.cursor_pixel[1] = y;
    return run_link(53, false);
  }
  Chain area(NcArea a) { return read_nc_area(a, 2 * std::int64_t{CONWRK.int_params[CHAIN_POINT_COUNT_PARAM]}); }
  WorkFileAreas saved_areas_;
};

// The square 0..10 traced anticlockwise, closed.
const Chain SQUARE = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0};

TEST_F(ChainOffsetLink, TheSideFollowsTheIndicatedPointAndTheWordsComeBack) {
  // Outside (below the first segment): right of the direction of travel.
  LinkRun r = offset(SQUARE, 5, -3);
  EXPECT_EQ(r.reached, RUNNING);
  EXPECT_EQ(NCSTATE.side, 1);
  expect_chain(area(NC_CHAIN_AREA), {-1, -1, 11, -1, 11, 11, -1, 11, -1, -1});
  EXPECT_EQ(CONWRK.int_params[CHAIN_POINT_COUNT_PARAM], 5);
  // The caller's closed word and clean-up level come back; the offset is the tool's.
  EXPECT_EQ(NCSTATE.closed, 7);
  EXPECT_EQ(NCSTATE.analysis, 3);
  EXPECT_FLOAT_EQ(NCSTATE.offset, 1.0f);
  // Inside: left.
  offset(SQUARE, 5, 3);
  EXPECT_EQ(NCSTATE.side, 0);
  expect_chain(area(NC_CHAIN_AREA), {1, 1, 9, 1, 9, 9, 1, 9, 1, 1});
}

TEST_F(ChainOffsetLink, EndsAThousandthApartCloseTheChainAndFurtherOpenIt) {
  struct Case {
    float gap;
    bool closed;
  };
  // The stored reals are single precision: 0.001 must still count as closed.
  for (const Case c : {Case{0.001f, true}, Case{0.0011f, false}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.gap);
    Chain chain = SQUARE;
    chain[8] = c.gap;  // the last point beside the first
    offset(chain, 5, -3);
    const Chain out = area(NC_CHAIN_AREA);
    ASSERT_GE(out.size(), 4u);
    // A closed offset starts and ends at the outer corner by the first
    // point; an open one starts at the first segment's offset start and
    // ends beside the last point.
    const std::size_t last = out.size() - 2;
    if (c.closed) {
      EXPECT_NEAR(out[0], -1.0f, 0.01);
      EXPECT_NEAR(out[1], -1.0f, 0.01);
      EXPECT_FLOAT_EQ(out[last], out[0]);
      EXPECT_FLOAT_EQ(out[last + 1], out[1]);
    } else {
      EXPECT_NEAR(out[0], 0.0f, 1e-4);
      EXPECT_NEAR(out[1], -1.0f, 1e-4);
      EXPECT_NEAR(out[last + 1], 0.0f, 0.01);
    }
  }
  EXPECT_TRUE(points_within(std::vector<float>{0.0f, 0.0f}.data(), std::vector<float>{0.001f, 0.0f}.data(), 0.001f));
  EXPECT_FALSE(points_within(std::vector<float>{0.0f, 0.0f}.data(), std::vector<float>{0.0011f, 0.0f}.data(), 0.001f));
  // Away from the origin the coordinates' own rounding is allowed for.
  EXPECT_TRUE(points_within(std::vector<float>{7.0f, 3.0f}.data(), std::vector<float>{7.001f, 3.0f}.data(), 0.001f));
  EXPECT_FALSE(points_within(std::vector<float>{7.0f, 3.0f}.data(), std::vector<float>{7.0011f, 3.0f}.data(), 0.001f));
}

TEST_F(ChainOffsetLink, CoincidentPointsAreDroppedAndTheCountFollows) {
  // Two points repeated (one exactly, one a ten-thousandth off) and a
  // collinear joint: the offset doubles the joint, the thinning drops every
  // point within 0.001 of the one before.
  const Chain doubled = {0, 0, 5, 0, 5, 0, 10, 0, 10, 0.0001f, 10, 10};
  offset(doubled, 5, 3);
  const Chain out = area(NC_CHAIN_AREA);
  EXPECT_EQ(CONWRK.int_params[CHAIN_POINT_COUNT_PARAM], static_cast<std::int32_t>(out.size() / 2));
  for (std::size_t i = 2; i + 1 < out.size(); i += 2)
    EXPECT_GT(std::hypot(out[i] - out[i - 2], out[i + 1] - out[i - 1]), 0.001f) << "point " << i / 2;
  EXPECT_EQ(drop_coincident_points(Chain{1, 1, 1, 1, 1.0005f, 1, 2, 2, 2, 2.002f}), (Chain{1, 1, 2, 2, 2, 2.002f}));
}

TEST_F(ChainOffsetLink, ThePageAreaTakesTheResultForKindOne) {
  ASSERT_TRUE(write_nc_area(NC_PAGE_AREA, Chain(10, 99.0f)));
  CMDSTA.drafting_kind = 1;
  offset(SQUARE, 5, 3);
  expect_chain(area(NC_PAGE_AREA), {1, 1, 9, 1, 9, 9, 1, 9, 1, 1});
  // The chain area keeps the boundary as it was.
  expect_chain(read_nc_area(NC_CHAIN_AREA, 10), SQUARE);
}

TEST_F(ChainOffsetLink, AChainLongerThanTheBufferIsRefusedWholeWithAMessage) {
  Chain line;
  for (int i = 0; i <= 1000; ++i) {  // 1,001 points: 2,002 words
    line.push_back(static_cast<float>(i));
    line.push_back(0.0f);
  }
  type_lines({"x"});
  const LinkRun r = offset(line, 5, 3);
  EXPECT_EQ(r.reached, RUNNING);
  EXPECT_EQ(CONWRK.int_params[CHAIN_POINT_COUNT_PARAM], 1001);
  expect_chain(read_nc_area(NC_CHAIN_AREA, 2002), line);
  bool told = false;
  for (const std::string& l : console_lines())
    if (l.find("Chain Not Offset") != std::string::npos) told = true;
  EXPECT_TRUE(told);
  EXPECT_EQ(NCSTATE.closed, 7);
  EXPECT_EQ(NCSTATE.analysis, 3);
  // A thousand points are taken.
  line.resize(2000);
  offset(line, 5, 3);
  EXPECT_EQ(NCSTATE.side, 0);
  EXPECT_NEAR(area(NC_CHAIN_AREA)[1], 1.0f, 1e-4);
}

TEST_F(ChainOffsetLink, ACountTheAreaCannotHoldIsRefused) {
  work_file_areas.blocks[SCRATCH_AREA_1] = 1;  // 128 words
  ASSERT_TRUE(write_nc_area(NC_CHAIN_AREA, SQUARE));
  CONWRK.int_params[CHAIN_POINT_COUNT_PARAM] = 100;
  type_lines({"x"});
  EXPECT_EQ(run_link(53, false).reached, RUNNING);
  EXPECT_EQ(CONWRK.int_params[CHAIN_POINT_COUNT_PARAM], 100);
  CONWRK.int_params[CHAIN_POINT_COUNT_PARAM] = -3;
  type_lines({"x"});
  EXPECT_EQ(run_link(53, false).reached, RUNNING);
  expect_chain(read_nc_area(NC_CHAIN_AREA, 10), SQUARE);
}

TEST(NcWorkAreas, ThePageAreaOfTheProgramsLayoutHoldsTheEditBuffers) {
  // The layout a new work file gets: the separate-files total divided as the
  // program divides it.
  const WorkFileAreas saved = work_file_areas;
  std::int32_t header[BLOCK_WORDS] = {};
  header[HEADER_TOTAL_WORD - 1] = SEPARATE_FILE_SECTORS;
  const std::int32_t four_percent = static_cast<std::int32_t>(0.04f * static_cast<float>(SEPARATE_FILE_SECTORS));
  for (int k = 0; k < WORK_AREA_COUNT; ++k) header[HEADER_AREA_WORD - 1 + k] = 1000;
  for (int k = SCRATCH_AREA_1; k <= SCRATCH_AREA_4; ++k) header[HEADER_AREA_WORD - 1 + k] = four_percent;
  derive_work_file_areas(header);
  EXPECT_TRUE(page_area_holds_edit_buffers());
  // The four NC areas follow one another inside the work file.
  for (int k = 0; k + 1 < NC_AREA_COUNT; ++k)
    EXPECT_EQ(nc_area_first_block(static_cast<NcArea>(k)) + nc_area_words(static_cast<NcArea>(k)) / 128,
              nc_area_first_block(static_cast<NcArea>(k + 1)));
  // A page area of 157 blocks is one block short of the last buffer.
  work_file_areas.blocks[SCRATCH_AREA_2] = 157;
  EXPECT_FALSE(page_area_holds_edit_buffers());
  work_file_areas.blocks[SCRATCH_AREA_2] = 158;
  EXPECT_TRUE(page_area_holds_edit_buffers());
  work_file_areas = saved;
}

}  // namespace
