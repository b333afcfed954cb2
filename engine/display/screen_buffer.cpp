// The screen vertex buffers and the screen layer's direct drawing: the pen
// routine every screen stroke passes, one segment in a colour code, the
// erase of the graphics area, filled boxes and the XOR highlight polyline.
//
// Sections: run buffer; pen-code buffer; the screen routines.
#include "engine/display/screen_buffer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/graphics_area.h"
#include "engine/display/screen_layer.h"
#include "engine/display/screen_readback.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

namespace {
// A full batch still fits the run buffer right after a flush that restarts from the pen: next_ is
// 3, 2 * 510 + 3 = 1023 stays under 1024, and the closing end pixel takes the last two words. A
// larger cap would write past points_.
constexpr std::int32_t MAX_BATCH_POINTS = 510;
constexpr std::int32_t GROUP_DRAG_ECHO = 5;
constexpr std::int32_t SEGMENT_CODE = -4;  // two points: a separate segment
constexpr std::int32_t XOR_POLYLINE_MAX = 512;

// Code -4 gives 2 points and code 7 gives 3; codes -1 to 1 give 0, which both add methods ignore.
std::int32_t batch_points(std::int32_t code) { return std::min(std::abs(code) / 2, MAX_BATCH_POINTS); }
}  // namespace

// ---- Run buffer ----

void ScreenRunBuffer::append_end_pixel() {
  // Needs a run with at least one point, since it reads the two words before next_. A run ending
  // at (40, 90) gains (41, 90).
  const std::int32_t at = next_ - 1;  // 0-based word of the new point
  points_[at] = points_[at - 2] + 1;
  points_[at + 1] = points_[at - 1];
  next_ += 2;
  ++lengths_[runs_ - 1];
}

void ScreenRunBuffer::close_last_run() {
  if (runs_ == 0) return;
  std::int32_t& last = lengths_[runs_ - 1];
  if (last >= 2) {
    append_end_pixel();
  } else if (last == 1) {
    // A pen-up nothing was drawn from: its words take the end pixel of the
    // run before, and the run goes.
    next_ -= 2;
    last = 0;
    --runs_;
    if (runs_ > 0) append_end_pixel();
  } else {
    --runs_;
  }
}

// Empties the buffer but leaves pen_ as it was, because add restarts a continued stroke from it. A
// pen-up alone sends nothing to the sink.
void ScreenRunBuffer::flush(ScreenStrokeSink& sink) {
  if (next_ > 1) {
    close_last_run();
    if (runs_ > 0) sink.polypolyline(points_.data(), lengths_.data(), runs_);
  }
  runs_ = 0;
  next_ = 1;
  lengths_[0] = 0;
}

void ScreenRunBuffer::add(std::int32_t code, const std::int32_t* points, std::int32_t height, ScreenStrokeSink& sink) {
  const std::int32_t g = batch_points(code);
  if (g == 0) return;
  // A pen-up after a drawn run closes that run with its end pixel: that
  // needs room too, or the last point words would run past the buffer.
  const bool closes_run = code < 0 && runs_ > 0 && lengths_[runs_ - 1] >= 2;
  // add_segment tests the same limit as next_ + 6 (end pixel plus two points), so the two must
  // change together. With next_ at 1019 a segment fits if no run has to be closed (1023), but
  // after a drawn run the sum is 1025 and the buffer is flushed first.
  if (2 * g + next_ + (closes_run ? 2 : 0) >= POINT_WORDS || runs_ == MAX_RUNS) {
    flush(sink);
    if (code > 0) {
      // The stroke goes on from where the pen stood, without a gap.
      runs_ = 1;
      // pen_ already holds window pixels, so it is copied without the y flip.
      lengths_[0] = 1;
      points_[0] = pen_[0];
      points_[1] = pen_[1];
      next_ = 3;
    }
  }
  if (code < 0) {
    if (runs_ == 0) {
      runs_ = 1;
      lengths_[0] = 0;
    } else if (lengths_[runs_ - 1] >= 2) {
      append_end_pixel();
      ++runs_;
      lengths_[runs_ - 1] = 0;
    } else if (lengths_[runs_ - 1] == 1) {
      // Two pen-ups in a row leave only the later point, so no one-point run stays between drawn
      // ones.
      next_ -= 2;  // the earlier pen-up point is dropped; the run is reused
      lengths_[runs_ - 1] = 0;
    }
  } else if (runs_ == 0) {
    // A continuing batch that finds the buffer empty starts at its own first point; only the
    // overflow restart above joins it to pen_.
    runs_ = 1;
    lengths_[0] = 0;
  }
  for (std::int32_t i = 0; i < g; ++i) {
    // next_ is 1-based, so x goes to index next_ - 1 and y to index next_. With height 600, an
    // engine y of 10 becomes 590.
    points_[next_ - 1] = points[2 * i];
    points_[next_] = height - points[2 * i + 1];
    next_ += 2;
  }
  lengths_[runs_ - 1] += g;
  pen_[0] = points_[next_ - 3];
  pen_[1] = points_[next_ - 2];
}

// ---- Pen-code buffer ----

void ScreenPointBuffer::copy_from(std::int32_t at, const std::int32_t* points, std::int32_t n) {
  // `at` is a 1-based slot; points that would land beyond SIZE are dropped.
  for (std::int32_t i = 0; i < n && at + i <= SIZE; ++i) {
    x_[at + i - 1] = points[2 * i];
    y_[at + i - 1] = points[2 * i + 1];
  }
}

// Leaves next_ and the held points alone: each caller resets next_ itself, and add still reads the
// last point afterwards to carry a polyline on.
void ScreenPointBuffer::draw_held(bool as_segments, ScreenStrokeSink& sink, const Capture& capture,
                                  CaptureSink* capture_sink) {
  const std::int32_t count = next_ - 1;
  if (count < 2) return;
  if (as_segments)
    sink.segments(x_.data(), y_.data(), count);
  else
    sink.polyline(x_.data(), y_.data(), count - 1);
  // Without the image flag the echo buffer gets nothing either, whatever the vectors flag says.
  if (!capture.image) return;
  if (capture_sink) {
    if (as_segments)
      capture_sink->drag_segments(x_.data(), y_.data(), count);
    else
      capture_sink->drag_polyline(x_.data(), y_.data(), count - 1);
  }
  DragEchoBuffer* echo = capture.echo;
  // An exactly full echo has next at 1025 and is let through, so a further stroke moves next past
  // that mark without being stored; from then on strokes are skipped here.
  if (!capture.vectors || !echo || echo->next > DragEchoBuffer::SIZE + 1) return;
  if (as_segments) {
    for (std::int32_t i = 0; i < count; ++i) echo->append(x_[i], y_[i]);
    return;
  }
  // A polyline as separate segments: every inner point twice.
  echo->append(x_[0], y_[0]);
  // Four held points become six entries: 1 2, 2 3, 3 4.
  for (std::int32_t i = 1; i < count - 1; ++i) {
    echo->append(x_[i], y_[i]);
    echo->append(x_[i], y_[i]);
  }
  echo->append(x_[count - 1], y_[count - 1]);
}

void ScreenPointBuffer::flush(ScreenStrokeSink& sink, const Capture& capture, CaptureSink* capture_sink) {
  draw_held(holds_segments(), sink, capture, capture_sink);
  next_ = 1;
  // Code 0 marks the buffer as fresh: empty() tests it, and the next add stores its batch whatever
  // the sign.
  last_code_ = 0;
}

void ScreenPointBuffer::add(std::int32_t code, const std::int32_t* points, ScreenStrokeSink& sink,
                            const Capture& capture, CaptureSink* capture_sink) {
  const std::int32_t n = batch_points(code);
  if (n == 0) return;
  // The first batch after a flush is only stored; its code, kept below, decides whether it is
  // later drawn as segments or as a polyline.
  if (last_code_ == 0) {
    copy_from(next_, points, n);
    next_ = std::min(next_ + n, SIZE + 1);
  } else if (code == SEGMENT_CODE && holds_segments()) {
    if (next_ + 1 > SIZE) {
      draw_held(true, sink, capture, capture_sink);
      next_ = 1;
    }
    copy_from(next_, points, 2);
    next_ += 2;
  } else if (code == SEGMENT_CODE) {
    // A separate segment cannot share the buffer with a polyline, so the polyline is drawn first.
    draw_held(false, sink, capture, capture_sink);
    copy_from(1, points, 2);
    next_ = 3;
  } else if (code < 0) {
    draw_held(holds_segments(), sink, capture, capture_sink);
    copy_from(1, points, n);
    next_ = n + 1;
  } else {
    // With 1000 points held and 30 more coming, the 1000 are drawn, the last of them moves to slot
    // 1 and the new ones fill slots 2 to 31, so the line has no gap.
    if (next_ - 1 + n > SIZE) {
      draw_held(false, sink, capture, capture_sink);
      x_[0] = x_[next_ - 2];
      y_[0] = y_[next_ - 2];
      next_ = 2;
    }
    copy_from(next_, points, n);
    next_ += n;
  }
  last_code_ = code;
}

// ---- The screen routines ----

std::int32_t drag_capture = 0;

namespace {

// One object takes both roles, but a test sink replaces only the stroke side: drag captures still
// go to screen_sink.
class ScreenSink : public ScreenStrokeSink, public ScreenPointBuffer::CaptureSink {
 public:
  void polypolyline(const std::int32_t* points, const std::int32_t* run_lengths, std::int32_t runs) override {
    draw_polypolyline(points, run_lengths, runs);
  }
  void segments(const std::int32_t* x, const std::int32_t* y, std::int32_t count) override {
    draw_segments(x, y, count);
  }
  void polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t last) override { draw_polyline(x, y, last); }
  void drag_segments(const std::int32_t* x, const std::int32_t* y, std::int32_t count) override {
    add_drag_segments(x, y, count);
  }
  void drag_polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t last) override {
    add_drag_polyline_b(x, y, last);
  }
};

ScreenSink screen_sink;
ScreenStrokeSink* stroke_sink = &screen_sink;  // the window unless a test set another
ScreenRunBuffer run_buffer;
ScreenPointBuffer point_buffer;
DragEchoBuffer drag_echo;

// Built anew at each call, so held points are captured according to the state when they are drawn,
// not when they were added.
ScreenPointBuffer::Capture group_capture() {
  ScreenPointBuffer::Capture c;
  c.image = drag_capture == 1 && SYSMOD.menu_mode == GROUP_DRAG_ECHO;
  c.vectors = ATTMOD.drag_mode == 1;
  c.echo = &drag_echo;
  return c;
}

}  // namespace

DragEchoBuffer& drag_echo_buffer() { return drag_echo; }

// Returns nullptr when the window was in use, so handing the result back restores it. Nothing is
// flushed here: strokes already held go to the new sink.
ScreenStrokeSink* set_screen_stroke_sink(ScreenStrokeSink* sink) {
  ScreenStrokeSink* previous = stroke_sink == &screen_sink ? nullptr : stroke_sink;
  stroke_sink = sink != nullptr ? sink : &screen_sink;
  return previous;
}

// The echo mode picks the buffer, and a flush reaches only the buffer of the current mode, so
// flush before menu_mode changes. A negative `flush` reads neither code nor points, which may then
// be null.
void draw_screen_polyline(std::int32_t code, const std::int32_t* points, std::int32_t flush) {
  if (SYSMOD.menu_mode != GROUP_DRAG_ECHO) {
    if (flush < 0)
      run_buffer.flush(*stroke_sink);
    else
      run_buffer.add(code, points, SCRWIN.height, *stroke_sink);
    return;
  }
  if (flush < 0 && point_buffer.empty()) return;
  set_highlight_colour(15);
  if (flush < 0) {
    point_buffer.flush(*stroke_sink, group_capture(), &screen_sink);
    return;
  }
  SYSMOD.screen_changed = 1;
  point_buffer.add(code, points, *stroke_sink, group_capture(), &screen_sink);
}

void draw_screen_polyline_segment(const std::int32_t (&pixels)[4]) {
  if (SYSMOD.menu_mode != GROUP_DRAG_ECHO) [[likely]]
    run_buffer.add_segment(pixels, SCRWIN.height, *stroke_sink);
  else
    draw_screen_polyline(SEGMENT_CODE, pixels, 1);
}

void flush_screen_polyline() { draw_screen_polyline(0, nullptr, -1); }

// Held strokes are flushed before width or colour change, or they would be drawn with this
// segment's settings. Codes 4, -4 and -5 select colours 8, 0 and 8; another code is itself the
// colour.
void draw_screen_segment(std::int32_t code, const std::int32_t (&segment)[4]) {
  flush_screen_polyline();
  if (DSPSCR.screen_width != 0 && (code == 4 || code == -4 || code == -5)) {
    DSPSCR.screen_width = 0;
    set_line_width(0);
  }
  std::int32_t highlight = 15;
  std::int32_t colour = code;
  bool always = false;
  if (code == 4) {
    highlight = 8;
    colour = 8;
  } else if (code == -4) {
    colour = 0;
  } else if (code == -5) {
    colour = 8;
    always = true;
  }
  set_highlight_colour(highlight);
  // The device colour is set only when it differs from the recorded one; code -5 sets it
  // regardless.
  if (always || DSPSCR.screen_colour != colour) {
    DSPSCR.screen_colour = colour;
    set_drawing_colour(colour);
  }
  // Colour and width stay set even when the segment is not drawn.
  if (ICNTL.no_display == 1) return;
  const std::int32_t x[2] = {segment[0], segment[2]};
  const std::int32_t y[2] = {segment[1], segment[3]};
  draw_segments_b(x, y, 1);
}

void clear_redraw_pending() { SYSMOD.screen_changed = 0; }

// Both ends count in the height: rows 0 to 599 give 600.
void gru8b(std::int32_t kind) {
  const std::int32_t top = CMDSTA.screen_kind == 18 ? SCRWIN.height : VIEWST.screen_max[1];
  fill_rectangle(kind, VIEWST.screen_min[0], 5, VIEWST.screen_max[0] - VIEWST.screen_min[0] + 3,
                 top - VIEWST.screen_min[1] + 1);
}

void fill_screen_box(std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  if (kind == 0) note_box_erased();
  fill_rectangle(kind, x, y, width, height);
}

void draw_status_box(const std::int32_t* box, std::int32_t colour) {
  // The box lists its corners as x, y pairs: word 2 is the second corner's x and word 5 the third
  // corner's y.
  const std::int32_t x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[5];
  set_highlight_colour(15);
  // Recorded along with the device call, so that draw_screen_segment's comparison stays true.
  DSPSCR.screen_colour = colour;
  set_drawing_colour(colour);
  if (CMDSTA.screen_kind == 17) {
    // Flipped to y down and kept one pixel inside the border. With height 600 and corners (10, 20)
    // and (110, 50) this gives x 11, y 551, width 99, height 29.
    const std::int32_t inside[4] = {x0 + 1, SCRWIN.height - y1 + 1, x1 - x0 - 1, y1 - y0 - 1};
    fill_rect_second_pen(inside);
  } else if (CMDSTA.screen_kind == 18) {
    fill_rect_second_pen(box);
  }
}

void gru14(std::int32_t n, const float* points, float z) {
  if (n < 2) return;
  // Bounds the stack arrays; points after the 512th are left out.
  n = std::min(n, XOR_POLYLINE_MAX);
  std::int32_t x[XOR_POLYLINE_MAX];
  std::int32_t y[XOR_POLYLINE_MAX];
  for (std::int32_t i = 0; i < n; ++i) {
    const float p[3] = {points[2 * i], points[2 * i + 1], z};
    std::int32_t pixel[2] = {0, 0};
    map02(p, pixel);
    x[i] = pixel[0];
    y[i] = pixel[1];
  }
  note_xor_polyline(x, y, n);
  set_highlight_colour(8);
  // Takes the index of the last point, where note_xor_polyline takes the count.
  draw_xor_polyline(x, y, n - 1);
}
