// The screen vertex buffers behind draw_screen_polyline: the run buffer of
// ordinary screen strokes and the pen-code buffer of the group drag (echo
// mode 5), with the drag echo buffer. The buffers touch no shared words:
// what they draw goes to a sink, so their logic is tested on its own.
#pragma once

#include <array>
#include <cstdint>

// Where a buffer's strokes go.
class ScreenStrokeSink {
 public:
  virtual ~ScreenStrokeSink() = default;
  // Window points (x, y pairs, y down) in `runs` polylines of the given lengths.
  virtual void polypolyline(const std::int32_t* points, const std::int32_t* run_lengths, std::int32_t runs) = 0;
  // Engine points (y up): `count` points as count/2 separate segments.
  virtual void segments(const std::int32_t* x, const std::int32_t* y, std::int32_t count) = 0;
  // Engine points 0..last as one polyline.
  virtual void polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t last) = 0;
};

// Ordinary screen strokes gathered into runs of window points. Every run but
// the last ends with its end pixel (the last point with x + 1).
class ScreenRunBuffer {
 public:
  static constexpr std::int32_t POINT_WORDS = 1024;
  static constexpr std::int32_t MAX_RUNS = 255;

  // A batch of n points (x, y pairs of engine pixels, y up) under pen code
  // +-2n: negative starts a stroke at the first point, positive continues
  // it. `height` is the base of the y flip.
  void add(std::int32_t code, const std::int32_t* points, std::int32_t height, ScreenStrokeSink& sink);
  // add(-4, points, height, sink) for one separate segment, x1, y1, x2, y2.
  // Inline, since whole redraws put most lines so: after a drawn run and with
  // room for its end pixel and the segment (every case but the buffer's first
  // stroke and a flush) only a few words change.
  void add_segment(const std::int32_t (&points)[4], std::int32_t height, ScreenStrokeSink& sink) {
    if (runs_ == 0 || runs_ >= MAX_RUNS || lengths_[runs_ - 1] < 2 || next_ + 6 >= POINT_WORDS) [[unlikely]] {
      add(-4, points, height, sink);
      return;
    }
    // The drawn run's end pixel, then the segment as a run of its own.
    std::int32_t* p = points_.data() + (next_ - 1);
    std::int32_t* run = lengths_.data() + (runs_ - 1);
    p[0] = p[-2] + 1;
    p[1] = p[-1];
    ++run[0];
    run[1] = 2;
    p[2] = points[0];
    p[3] = height - points[1];
    p[4] = points[2];
    p[5] = height - points[3];
    pen_[0] = p[4];
    pen_[1] = p[5];
    ++runs_;
    next_ += 6;
  }
  // Draws what is held and empties the buffer.
  void flush(ScreenStrokeSink& sink);

  std::int32_t runs() const { return runs_; }
  std::int32_t next_word() const { return next_; }  // N, 1-based
  std::int32_t run_length(std::int32_t run) const { return lengths_[run - 1]; }

 private:
  void close_last_run();
  void append_end_pixel();

  std::int32_t runs_ = 0;  // R
  std::int32_t next_ = 1;  // N
  std::array<std::int32_t, MAX_RUNS> lengths_{};
  std::array<std::int32_t, POINT_WORDS> points_{};
  std::int32_t pen_[2] = {0, 0};  // window pixel of the last point given
};

// Seam for the tests: where the screen's vertex buffers draw (nullptr: the
// window); returns the sink set before.
ScreenStrokeSink* set_screen_stroke_sink(ScreenStrokeSink* sink);

// The drag echo buffer: the group drag's strokes as separate segments.
struct DragEchoBuffer {
  static constexpr std::int32_t SIZE = 1024;
  std::array<std::int32_t, SIZE> x{};
  std::array<std::int32_t, SIZE> y{};
  std::int32_t next = 1;  // E, 1-based; counts on past SIZE
  void append(std::int32_t px, std::int32_t py) {
    if (next >= 1 && next <= SIZE) {
      x[next - 1] = px;
      y[next - 1] = py;
    }
    ++next;
  }
};

// Strokes of the group drag (echo mode 5) in engine pixels, kept as separate
// segments or as one polyline.
class ScreenPointBuffer {
 public:
  static constexpr std::int32_t SIZE = 1024;

  // What a flush also feeds: the drag image (while a group is captured) and
  // the drag echo buffer (vector drag as well).
  struct Capture {
    bool image = false;
    bool vectors = false;
    DragEchoBuffer* echo = nullptr;
  };
  class CaptureSink {
   public:
    virtual ~CaptureSink() = default;
    virtual void drag_segments(const std::int32_t* x, const std::int32_t* y, std::int32_t count) = 0;
    virtual void drag_polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t last) = 0;
  };

  void add(std::int32_t code, const std::int32_t* points, ScreenStrokeSink& sink, const Capture& capture,
           CaptureSink* capture_sink);
  void flush(ScreenStrokeSink& sink, const Capture& capture, CaptureSink* capture_sink);
  bool empty() const { return next_ == 1 && last_code_ == 0; }
  std::int32_t held() const { return next_ - 1; }

 private:
  bool holds_segments() const { return last_code_ == -4; }
  void draw_held(bool as_segments, ScreenStrokeSink& sink, const Capture& capture, CaptureSink* capture_sink);
  void copy_from(std::int32_t at, const std::int32_t* points, std::int32_t n);

  std::array<std::int32_t, SIZE> x_{};
  std::array<std::int32_t, SIZE> y_{};
  std::int32_t next_ = 1;  // C
  std::int32_t last_code_ = 0;  // L
};
