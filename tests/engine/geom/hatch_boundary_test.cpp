// Crosshatch boundaries: intervals of chained pieces, crossings, removed
// zero-length lines, the point lists and the points written to the stream.
#include <gtest/gtest.h>

#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/hatch_boundary.h"
#include "engine/store/word_streams.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

class HatchBoundary : public TransformFixture {
 protected:
  void SetUp() override {
    TransformFixture::SetUp();
    CMDSTA.chain_mode = 1;
    CMDSTA.block_words = 128;
  }
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({TYPE_LINE, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  void pick(const std::vector<std::int32_t>& ids) {
    CONWRK.pick_list[0] = static_cast<std::int32_t>(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) CONWRK.pick_list[1 + k] = ids[k];
    CONWRK.pick_list[1 + ids.size()] = -55;  // the word after the list
  }
  std::vector<float> chain() {
    std::vector<float> iv(2 * HATCH_MAX_PIECES, -9);
    join_hatch_boundary_chain(0, iv.data());
    iv.resize(2 * static_cast<std::size_t>(CONWRK.pick_list[0]));
    return iv;
  }
  // The 10 x 5 rectangle chained and written from block 60, at most `limit` words.
  void write_rectangle(std::int32_t limit) {
    pick({line(0, 0, 10, 0), line(10, 0, 10, 5), line(10, 5, 0, 5), line(0, 5, 0, 0)});
    std::vector<float> iv(8);
    join_hatch_boundary_chain(0, iv.data());
    CMDSTA.hatch_stream_block = 60;
    std::vector<std::int32_t> buffer(128, 0);
    hatch_boundary_to_points(buffer.data(), iv.data(), limit);
  }
  void expect_near(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-5) << "word " << k;
  }
};

}  // namespace

TEST_F(HatchBoundary, RectangleChainsEachLineOverItsWholeLengthInItsOwnDirection) {
  struct Case {
    const char* what;
    bool third_reversed;
    std::vector<float> intervals;
  };
  const Case cases[] = {
      {"all one way", false, {0, 1, 0, 1, 0, 1, 0, 1}},
      {"third line drawn backwards", true, {0, 1, 0, 1, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    pick({line(0, 0, 10, 0), line(10, 0, 10, 5), c.third_reversed ? line(0, 5, 10, 5) : line(10, 5, 0, 5),
          line(0, 5, 0, 0)});
    expect_near(chain(), c.intervals);
    EXPECT_EQ(CONWRK.pick_list[5], -55) << c.what;  // given back after the ring
  }
}

TEST_F(HatchBoundary, CrossingLinesAreTrimmedAtTheCrossing) {
  // Open chain of two: (0,0)-(10,0) meets (8,-1)-(8,5) at (8, 0).
  CMDSTA.chain_mode = 2;
  pick({line(0, 0, 10, 0), line(8, -1, 8, 5)});
  expect_near(chain(), {0, 0.8f, 1.0f / 6, 1});
}

TEST_F(HatchBoundary, ClosedTriangleOfOvershootingLinesIsTrimmedAtEveryCorner) {
  // y = 0, x + y = 10 and x = 0, each drawn one unit past both corners.
  pick({line(-1, 0, 11, 0), line(11, -1, -1, 11), line(0, 11, 0, -1)});
  const float a = 1.0f / 12, b = 11.0f / 12;
  expect_near(chain(), {a, b, a, b, a, b});
}

TEST_F(HatchBoundary, ZeroLengthLineIsRemovedBeforeChaining) {
  pick({line(0, 0, 10, 0), line(10, 0, 10, 5), line(3, 3, 3, 3), line(10, 5, 0, 5), line(0, 5, 0, 0)});
  expect_near(chain(), {0, 1, 0, 1, 0, 1, 0, 1});
  EXPECT_EQ(CONWRK.pick_list[0], 4);
}

TEST_F(HatchBoundary, SingleCircleTakesItsStoredRange) {
  pick({make_curve({TYPE_ARC, 0, 0, {}, {0, 6.2831855f, 0, 0, 0, 2}})});
  expect_near(chain(), {0, 6.2831855f});
}

TEST_F(HatchBoundary, ThinningKeepsTheFirstPointAndShortLists) {
  struct Case {
    const char* what;
    std::vector<float> in, out;
  };
  const Case cases[] = {
      {"two points stay", {0, 0, 0.0001f, 0}, {0, 0, 0.0001f, 0}},
      {"close points go", {0, 0, 0.0005f, 0, 1, 0, 1.0005f, 0, 2, 0}, {0, 0, 1, 0, 2, 0}},
      {"distance to the last kept point", {0, 0, 0.0006f, 0, 0.0012f, 0, 0.0018f, 0}, {0, 0, 0.0012f, 0}},
  };
  for (const Case& c : cases) {
    std::vector<float> pts = c.in;
    std::int32_t count = static_cast<std::int32_t>(pts.size());
    thin_point_list(pts.data(), count, 0.001f);
    EXPECT_EQ(std::vector<float>(pts.begin(), pts.begin() + count), c.out) << c.what;
  }
}

TEST_F(HatchBoundary, CollinearMiddlePointsAreDropped) {
  struct Case {
    const char* what;
    std::vector<float> in, out;
    std::int32_t start;
  };
  const Case cases[] = {
      {"straight run", {0, 0, 1, 0, 2, 0, 3, 1}, {0, 0, 2, 0, 3, 1}, 0},
      {"a bend stays", {0, 0, 1, 0, 1, 1}, {0, 0, 1, 0, 1, 1}, 0},
      {"neighbours coincide", {0, 0, 5, 5, 0, 0, 1, 1}, {0, 0, 1, 1}, 0},
      {"before the start untouched", {0, 0, 1, 0, 2, 0, 3, 0, 4, 0}, {0, 0, 1, 0, 4, 0}, 1},
  };
  for (const Case& c : cases) {
    std::vector<float> pts = c.in;
    std::int32_t count = static_cast<std::int32_t>(pts.size());
    drop_collinear_points(pts.data(), count, c.start, 1e-6f);
    EXPECT_EQ(std::vector<float>(pts.begin(), pts.begin() + count), c.out) << c.what;
  }
}

TEST_F(HatchBoundary, RectangleIsWrittenAsItsCornersToTheStream) {
  write_rectangle(1000);
  // Each line gives its two ends; the repeated corners are thinned away.
  const std::vector<float> corners = {0, 0, 10, 0, 10, 5, 0, 5, 0, 0};
  ASSERT_EQ(CMDSTA.evaluation[0], 10.0f);
  EXPECT_EQ(CMDSTA.evaluation[1], 60.0f);
  std::vector<std::int32_t> read(128, 0);
  read[0] = 128;
  std::int32_t arg = 60;
  read_block_stream(0, arg, read.data(), nullptr);
  std::vector<float> got(10);
  arg = 10;
  read_block_stream(1, arg, read.data(), got.data());
  EXPECT_EQ(got, corners);
}

TEST_F(HatchBoundary, StreamLimitCutsTheBoundary) {
  write_rectangle(6);
  EXPECT_EQ(CMDSTA.evaluation[0], 6.0f);
}

TEST_F(HatchBoundary, ANoteInTheListLeavesListAndIntervalsAsTheyWere) {
  const std::int32_t note = make_curve({37, 0, 0, {1, 0x41202020}, {0, 0, 1, 0, 0}});
  const std::int32_t a = line(0, 0, 10, 0), dot = line(3, 3, 3, 3);
  pick({a, dot, note});
  std::vector<float> iv(6, -9);
  join_hatch_boundary_chain(0, iv.data());
  EXPECT_EQ(CONWRK.pick_list[0], 3);
  EXPECT_EQ(CONWRK.pick_list[2], dot);
  EXPECT_EQ(iv, std::vector<float>(6, -9));
}
