// The screen vertex buffers: runs of window points with their end pixels,
// the continuation of a stroke across a full buffer, and the pen-code buffer
// of the group drag with its drag echo buffer.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/display/screen_buffer.h"

namespace {

using Point = std::pair<std::int32_t, std::int32_t>;
using Stroke = std::vector<Point>;

struct RecordingSink : ScreenStrokeSink, ScreenPointBuffer::CaptureSink {
  std::vector<std::vector<Stroke>> polypolylines;  // one entry per call
  std::vector<Stroke> segment_calls;
  std::vector<Stroke> polyline_calls;
  std::vector<Stroke> drag_segment_calls;
  std::vector<Stroke> drag_polyline_calls;

  void polypolyline(const std::int32_t* points, const std::int32_t* run_lengths, std::int32_t runs) override {
    std::vector<Stroke> call;
    std::int32_t at = 0;
    for (std::int32_t r = 0; r < runs; ++r) {
      Stroke run;
      for (std::int32_t i = 0; i < run_lengths[r]; ++i, ++at) run.emplace_back(points[2 * at], points[2 * at + 1]);
      call.push_back(run);
    }
    polypolylines.push_back(call);
  }
  static Stroke points(const std::int32_t* x, const std::int32_t* y, std::int32_t n) {
    Stroke run;
    for (std::int32_t i = 0; i < n; ++i) run.emplace_back(x[i], y[i]);
    return run;
  }
  void segments(const std::int32_t* x, const std::int32_t* y, std::int32_t count) override {
    segment_calls.push_back(points(x, y, count));
  }
  void polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t last) override {
    polyline_calls.push_back(points(x, y, last + 1));
  }
  void drag_segments(const std::int32_t* x, const std::int32_t* y, std::int32_t count) override {
    drag_segment_calls.push_back(points(x, y, count));
  }
  void drag_polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t last) override {
    drag_polyline_calls.push_back(points(x, y, last + 1));
  }
};

constexpr std::int32_t HEIGHT = 100;

class RunBufferTest : public ::testing::Test {
 protected:
  void move(std::int32_t x, std::int32_t y) { add(-2, {x, y}); }
  void draw(std::int32_t x, std::int32_t y) { add(2, {x, y}); }
  void add(std::int32_t code, std::vector<std::int32_t> points) { buffer.add(code, points.data(), HEIGHT, sink); }
  void flush() { buffer.flush(sink); }

  ScreenRunBuffer buffer;
  RecordingSink sink;
};

TEST_F(RunBufferTest, MoveAndOneDrawGiveOneRunOfThreePointsWithTheEndPixel) {
  move(10, 20);
  draw(15, 20);
  EXPECT_TRUE(sink.polypolylines.empty());  // nothing is drawn before the flush
  flush();
  ASSERT_EQ(sink.polypolylines.size(), 1u);
  EXPECT_EQ(sink.polypolylines[0], (std::vector<Stroke>{{{10, 80}, {15, 80}, {16, 80}}}));
  EXPECT_EQ(buffer.runs(), 0);
  EXPECT_EQ(buffer.next_word(), 1);
}

TEST_F(RunBufferTest, FlushOnAnEmptyBufferDrawsNothing) {
  flush();
  EXPECT_TRUE(sink.polypolylines.empty());
}

TEST_F(RunBufferTest, SecondPenUpInARowDiscardsTheFirst) {
  move(1, 1);
  move(5, 5);
  draw(6, 5);
  flush();
  EXPECT_EQ(sink.polypolylines, (std::vector<std::vector<Stroke>>{{{{5, 95}, {6, 95}, {7, 95}}}}));
}

TEST_F(RunBufferTest, TrailingPenUpDrawsOnlyTheRunsBeforeIt) {
  move(10, 0);
  draw(20, 0);
  move(50, 50);
  flush();
  ASSERT_EQ(sink.polypolylines.size(), 1u);
  const std::vector<Stroke>& runs = sink.polypolylines[0];
  ASSERT_EQ(runs.size(), 1u);
  // The closed run's end pixel, then the pen-up's words taking the end
  // pixel of that run once more: nothing goes toward (50, 50).
  EXPECT_EQ(runs[0], (Stroke{{10, 100}, {20, 100}, {21, 100}, {22, 100}}));
}

TEST_F(RunBufferTest, StrokesAndSegmentsBecomeRunsOfTheirOwn) {
  add(-6, {0, 0, 4, 0, 4, 4});
  add(-4, {10, 10, 12, 10});
  add(2, {12, 12});
  flush();
  EXPECT_EQ(sink.polypolylines, (std::vector<std::vector<Stroke>>{{
                                    {{0, 100}, {4, 100}, {4, 96}, {5, 96}},
                                    {{10, 90}, {12, 90}, {12, 88}, {13, 88}},
                                }}));
}

TEST_F(RunBufferTest, SixHundredDrawsFillTheBufferAndTheStrokeGoesOnWithoutAGap) {
  move(0, 10);
  for (std::int32_t k = 1; k <= 600; ++k) draw(k, 10);
  // 511 points fill the 1,024 words with the end pixel; draw 511 no longer fits.
  ASSERT_EQ(sink.polypolylines.size(), 1u);
  flush();
  ASSERT_EQ(sink.polypolylines.size(), 2u);
  const Stroke& first = sink.polypolylines[0].at(0);
  const Stroke& second = sink.polypolylines[1].at(0);
  ASSERT_EQ(first.size(), 512u);
  EXPECT_EQ(first.front(), (Point{0, 90}));
  EXPECT_EQ(first[510], (Point{510, 90}));
  EXPECT_EQ(first.back(), (Point{511, 90}));  // the end pixel
  // The second call starts where the pen stood: at the last point of draw 510.
  ASSERT_EQ(second.size(), 92u);
  EXPECT_EQ(second.front(), (Point{510, 90}));
  EXPECT_EQ(second[1], (Point{511, 90}));
  EXPECT_EQ(second[90], (Point{600, 90}));
  EXPECT_EQ(second.back(), (Point{601, 90}));
}

TEST_F(RunBufferTest, SegmentIntoAFullBufferNeverWritesPastIt) {
  // Filled to where a two-point batch still fits, but closing the open run
  // with its end pixel would leave no room for the segment's own end pixel:
  // the buffer is drawn first.
  move(0, 0);
  for (std::int32_t k = 1; k <= 508; ++k) draw(k, 0);
  EXPECT_EQ(buffer.next_word(), 1019);
  add(-4, {5, 5, 6, 5});
  ASSERT_EQ(sink.polypolylines.size(), 1u);
  EXPECT_EQ(sink.polypolylines[0][0].size(), 510u);
  flush();
  EXPECT_EQ(sink.polypolylines[1], (std::vector<Stroke>{{{5, 95}, {6, 95}, {7, 95}}}));
}

class PointBufferTest : public ::testing::Test {
 protected:
  void add(std::int32_t code, std::vector<std::int32_t> points) {
    buffer.add(code, points.data(), sink, capture, &sink);
  }
  void flush() { buffer.flush(sink, capture, &sink); }

  ScreenPointBuffer buffer;
  RecordingSink sink;
  DragEchoBuffer echo;
  ScreenPointBuffer::Capture capture{true, true, &echo};
};

TEST_F(PointBufferTest, ThreeSegmentsAreDrawnTogetherAndLandInTheDragEchoBuffer) {
  add(-4, {0, 0, 10, 0});
  add(-4, {0, 5, 10, 5});
  add(-4, {0, 9, 10, 9});
  EXPECT_TRUE(sink.segment_calls.empty());
  flush();
  const Stroke six{{0, 0}, {10, 0}, {0, 5}, {10, 5}, {0, 9}, {10, 9}};
  EXPECT_EQ(sink.segment_calls, std::vector<Stroke>{six});
  EXPECT_EQ(sink.drag_segment_calls, std::vector<Stroke>{six});
  EXPECT_EQ(echo.next, 7);
  for (std::size_t i = 0; i < six.size(); ++i) EXPECT_EQ((Point{echo.x[i], echo.y[i]}), six[i]);
  EXPECT_TRUE(buffer.empty());
}

TEST_F(PointBufferTest, PolylineOfFourPointsAddsSixSegmentPointsToTheEchoBuffer) {
  add(-8, {0, 0, 1, 1, 2, 0, 3, 1});
  flush();
  EXPECT_EQ(sink.polyline_calls, (std::vector<Stroke>{{{0, 0}, {1, 1}, {2, 0}, {3, 1}}}));
  EXPECT_EQ(sink.drag_polyline_calls.size(), 1u);
  EXPECT_EQ(echo.next, 7);
  const Stroke expected{{0, 0}, {1, 1}, {1, 1}, {2, 0}, {2, 0}, {3, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((Point{echo.x[i], echo.y[i]}), expected[i]);
}

TEST_F(PointBufferTest, WithoutCaptureOnlyTheScreenIsDrawn) {
  capture = ScreenPointBuffer::Capture{};
  add(-4, {0, 0, 10, 0});
  flush();
  EXPECT_EQ(sink.segment_calls.size(), 1u);
  EXPECT_TRUE(sink.drag_segment_calls.empty());
  EXPECT_EQ(echo.next, 1);
  // Bitmap drag: the image is fed, the echo buffer is not.
  capture = {true, false, &echo};
  add(-4, {0, 0, 10, 0});
  flush();
  EXPECT_EQ(sink.drag_segment_calls.size(), 1u);
  EXPECT_EQ(echo.next, 1);
}

TEST_F(PointBufferTest, ChangingFromPolylineToSegmentsDrawsTheHeldPolylineFirst) {
  add(-4, {0, 0, 1, 0});  // first call: held as segments
  add(-6, {5, 5, 6, 6, 7, 5});  // a new stroke: the segments go first
  EXPECT_EQ(sink.segment_calls.size(), 1u);
  add(2, {8, 8});
  add(-4, {20, 20, 21, 20});  // a segment after a polyline: the polyline goes
  EXPECT_EQ(sink.polyline_calls, (std::vector<Stroke>{{{5, 5}, {6, 6}, {7, 5}, {8, 8}}}));
  flush();
  // The segment after the polyline starts a segment list of its own.
  EXPECT_EQ(sink.polyline_calls.size(), 1u);
  EXPECT_EQ(sink.segment_calls.back(), (Stroke{{20, 20}, {21, 20}}));
}

TEST_F(PointBufferTest, FullPolylineGoesOnFromItsLastPoint) {
  std::vector<std::int32_t> batch;
  for (std::int32_t i = 0; i < 500; ++i) batch.insert(batch.end(), {i, 0});
  add(-1000, batch);
  add(1000, batch);
  add(1000, batch);  // 1,500 points do not fit
  ASSERT_EQ(sink.polyline_calls.size(), 1u);
  EXPECT_EQ(sink.polyline_calls[0].size(), 1000u);
  flush();
  ASSERT_EQ(sink.polyline_calls.size(), 2u);
  EXPECT_EQ(sink.polyline_calls[1].size(), 501u);
  EXPECT_EQ(sink.polyline_calls[1].front(), (Point{499, 0}));
}

TEST(DragEchoBufferTest, KeepsCountingPastItsEndWithoutStoring) {
  DragEchoBuffer echo;
  echo.next = 1024;
  echo.append(7, 8);
  echo.append(9, 9);
  EXPECT_EQ(echo.next, 1026);
  EXPECT_EQ(echo.x[1023], 7);
  EXPECT_EQ(echo.y[1023], 8);
}

}  // namespace
