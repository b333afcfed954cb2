// Walls through the line command's "Multiple Parallel Lines (Wall)": the
// lines of each segment at their offsets, the corners trimmed, a wall on
// its centreline, a closed wall, deleted segments, the definition's range
// message and the segment rule itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/construct/wall_lines.h"
#include "engine/geom/entity_layouts.h"
#include "tests/engine/construct/line_prompt_fixture.h"

namespace {

using Line = std::vector<float>;  // x1, y1, x2, y2

class WallLinesTest : public LinePromptFixture {
 public:
  using LinePromptFixture::reals_of;

  void SetUp() override {
    LinePromptFixture::SetUp();
    wall_lines = WallLineState{};
    CMDSTA.metric_units = 1;
  }

  std::vector<Line> lines() {
    std::vector<Line> out;
    for (const std::int32_t id : entities_of(TYPE_LINE)) {
      const std::vector<float> r = reals_of(id);
      out.push_back({r[2], r[3], r[5], r[6]});
    }
    return out;
  }
};

void expect_lines(const std::vector<Line>& got, const std::vector<Line>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-4f) << "line " << i << " word " << k;
}

TEST_F(WallLinesTest, WallsAreParallelLinesTrimmedAtTheirCorners) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<Line> want;  // in the order made
  };
  const std::vector<Case> cases = {
      // Two lines 2.5 apart to the right of (0, 0), (10, 0), (10, 10): the
      // outer lines meet at (12.5, -2.5), the inner ones already at (10, 0).
      {"to the right, two segments",
       "220<0<]10<0<]10<10<]]]",
       {{0, 0, 10, 0}, {0, -2.5f, 12.5f, -2.5f}, {10, 0, 10, 10}, {12.5f, -2.5f, 12.5f, 10}}},
      {"to the left, one segment", "420<0<]10<0<]]]", {{0, 0, 10, 0}, {0, 2.5f, 10, 2.5f}}},
      // Three lines at 2 and 4 on the centreline: the middle one on the path.
      {"on the centreline", "13]1<1<]1<1<2]1<1<4]320<0<]10<0<]]]", {{0, 2, 10, 2}, {0, 0, 10, 0}, {0, -2, 10, -2}}},
      // Closed after four points: the last corner is trimmed against the
      // first segment as well.
      {"a closed square",
       "220<0<]10<0<]10<10<]0<10<]]6]",
       {{0, 0, 10, 0},
        {-2.5f, -2.5f, 12.5f, -2.5f},
        {10, 0, 10, 10},
        {12.5f, -2.5f, 12.5f, 12.5f},
        {10, 10, 0, 10},
        {12.5f, 12.5f, -2.5f, 12.5f},
        {0, 10, 0, 0},
        {-2.5f, 12.5f, -2.5f, -2.5f}}},
      // Three segments, then "Delete Last Segment" twice.
      {"two segments deleted", "220<0<]10<0<]10<10<]0<10<]]55]", {{0, 0, 10, 0}, {0, -2.5f, 12.5f, -2.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run_line(11, {{c.keys}});
    expect_lines(lines(), c.want);
    EXPECT_TRUE(ended());
  }
}

TEST_F(WallLinesTest, ACountOutOfRangeIsCorrectedWithTheRangeMessage) {
  run_line(11, {{"17]<"}});
  const std::string shown = console();
  EXPECT_NE(shown.find("Number Entered Is Out Of Range."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Number Of Lines Supported is 2-5."), std::string::npos);
  EXPECT_EQ(wall_lines.keyed_count, 5);
  EXPECT_EQ(wall_lines.wall_line_count, 2);  // nothing kept before the last line is in
}

TEST_F(WallLinesTest, TheDefaultsFollowTheDrawingUnits) {
  WallLineState w;
  default_wall_settings(2, w);
  EXPECT_EQ(w.wall_line_count, 2);
  EXPECT_FLOAT_EQ(w.wall_offsets[1], 0.1f);
  EXPECT_FLOAT_EQ(w.wall_offsets[4], 0.5f);
  default_wall_settings(1, w);
  EXPECT_FLOAT_EQ(w.wall_offsets[1], 2.5f);
  EXPECT_FLOAT_EQ(w.wall_offsets[4], 12.5f);
  EXPECT_EQ(w.wall_line_attributes[3][0], 1);
  EXPECT_EQ(w.wall_line_attributes[3][1], 1);
}

TEST_F(WallLinesTest, WallLinesOfThicknessTAreParallelAtDistanceT) {
  struct Case {
    std::int32_t side;
    float p[3], q[3];
    std::vector<Line> want;
  };
  const float offsets[WALL_MOST_LINES] = {0, 1.5f, 3, 0, 0};
  const std::vector<Case> cases = {
      {WALL_TO_RIGHT, {0, 0, 0}, {0, 4, 0}, {{0, 0, 0, 4}, {1.5f, 0, 1.5f, 4}, {3, 0, 3, 4}}},
      {WALL_TO_LEFT, {0, 0, 0}, {0, 4, 0}, {{0, 0, 0, 4}, {-1.5f, 0, -1.5f, 4}, {-3, 0, -3, 4}}},
      {WALL_ON_CENTERLINE, {0, 0, 0}, {4, 0, 0}, {{0, 1.5f, 4, 1.5f}, {0, 0, 4, 0}, {0, -1.5f, 4, -1.5f}}},
      // A diagonal along (0.6, 0.8): off along the right normal (0.8, -0.6).
      {WALL_TO_RIGHT, {0, 0, 0}, {3, 4, 0}, {{0, 0, 3, 4}, {1.2f, -0.9f, 4.2f, 3.1f}, {2.4f, -1.8f, 5.4f, 2.2f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    float out[WALL_MOST_LINES][6];
    wall_segment_lines(c.p, c.q, c.side, 3, offsets, out);
    std::vector<Line> got;
    for (int k = 0; k < 3; ++k) got.push_back({out[k][0], out[k][1], out[k][3], out[k][4]});
    expect_lines(got, c.want);
  }
}

}  // namespace
