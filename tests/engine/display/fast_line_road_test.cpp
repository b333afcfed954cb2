// The fast line road of whole redraws against the road as it stood before
// its per-entity work was cut (the output pipeline prepared for every line
// among others), kept here word for word: repaints of one
// drawing (lines inside, across the edge and beyond the screen, several
// colours, fonts and weights, arcs, a view change and two views) by both
// give the same calls of the screen's stroke sink, point for point, and
// after every entity the same shared words, header page and directory;
// and the run buffer's inline segment against its general add.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/fast_strokes.h"
#include "engine/display/screen_buffer.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/repaint_device.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "engine/window/drawing_modes.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/engine/views/views_fixture.h"

namespace {

// ---- The road before: the reference ----

namespace before {

constexpr std::int32_t PICK_FIELD_MAX = 2047;
constexpr std::int32_t SEGMENT_CODE = -4;

std::int32_t fast_screen_colour() {
  if (SYSMOD.highlight_mode == 1) return 7;
  if (SYSMOD.highlight_mode == 2) return 14;
  return ENTHDR.colour < 7 ? ENTHDR.colour : ENTHDR.colour + 9;
}

void set_fast_screen_pen() {
  const std::int32_t colour = fast_screen_colour();
  const std::int32_t weight = ENTHDR.weight;
  const std::int32_t font = ENTHDR.field_26_31;
  if (colour == DSPSCR.screen_colour && weight == DSPSCR.screen_width && font == DSPSCR.line_style_set) return;
  flush_screen_polyline();
  if (colour != DSPSCR.screen_colour) {
    set_drawing_colour(colour);
    DSPSCR.screen_colour = colour;
  }
  if (weight != DSPSCR.screen_width) {
    set_line_width(weight);
    DSPSCR.screen_width = weight;
  }
  if (font != DSPSCR.line_style_set) {
    set_line_style(font);
    DSPSCR.line_style_set = font;
  }
}

void draw_line_through_pipeline(std::int32_t id, const float (&ends)[6]) {
  float* buf = CMDSTA.stroke_buffer;
  std::copy(ends, ends + 6, buf);
  DSPSTA.pen_down = 0;
  draw_to_point_clipped(buf);
  draw_to_point_clipped(buf + 3);
  const float mid[3] = {(buf[0] + buf[3]) / 2, (buf[1] + buf[4]) / 2, (buf[2] + buf[5]) / 2};
  flush_entity_output(mid, id);
}

void draw_view_markers(std::int32_t id, std::int32_t mode) {
  set_fast_screen_pen();
  prepare_entity_output(1, 0);
  locate_entity_real_data(id);
  float ends[6];
  for (std::int32_t k = 0; k < 6; ++k) ends[k] = page_real(REAL_KIND, ENTHDR.real_offset + 2 + k);

  if (drag_redraw == 1 && SYSMOD.menu_mode == ECHO_DRAG) {
    draw_line_through_pipeline(id, ends);
    return;
  }
  float a[2], b[2];
  BoxPlace place;
  if (mode == 2) {
    const float view_a[2] = {ends[0], ends[1]}, view_b[2] = {ends[3], ends[4]};
    place = place_in_box(view_a, view_b, DSPSCR.clip_box);
    const float* w = VIEWST.world_to_pixel;
    a[0] = w[0] * ends[0] + w[3], a[1] = w[5] * ends[1] + w[7];
    b[0] = w[0] * ends[3] + w[3], b[1] = w[5] * ends[4] + w[7];
  } else {
    entity_pixel(ends, a);
    entity_pixel(ends + 3, b);
    place = place_in_pixel_box(a, b);
  }
  switch (place) {
    case BoxPlace::Beyond: return;
    case BoxPlace::Partly: draw_line_through_pipeline(id, ends); return;
    case BoxPlace::Inside: break;
  }
  const std::int32_t pixels[4] = {screen_pixel(a[0]), screen_pixel(a[1]), screen_pixel(b[0]), screen_pixel(b[1])};
  draw_screen_polyline(SEGMENT_CODE, pixels, 1);
  DSPSTA.entity_visible = 1;
  SYSMOD.screen_overlay = 1;
  if (CMDSTA.pass_view != VIEWST.active_slot) return;
  ENTHDR.field_w4_a = std::clamp((pixels[0] + pixels[2]) / 2, 0, PICK_FIELD_MAX);
  ENTHDR.field_w4_b = std::clamp((pixels[1] + pixels[3]) / 2, 0, PICK_FIELD_MAX);
  store_header_word4_fields(id);
}

}  // namespace before

// ---- What a repaint leaves ----

// One event of a repaint: a call of the stroke sink, or the words after an
// entity was drawn.
struct Event {
  enum Kind { POLYPOLYLINE, SEGMENTS, POLYLINE, LINE_FAST, LINE, ARC_FAST, ARC, PASS_ENTITY } kind;
  std::int32_t id = 0;
  std::vector<std::int32_t> words;
  bool operator==(const Event&) const = default;
};

template <typename T>
void append_words(std::vector<std::int32_t>& out, const T& block) {
  static_assert(sizeof(T) % 4 == 0);
  const std::size_t at = out.size();
  out.resize(at + sizeof(T) / 4);
  std::memcpy(out.data() + at, &block, sizeof(T));
}

// Every sink call with the pen caches it was made under.
class RecordingSink : public ScreenStrokeSink {
 public:
  std::vector<Event>* events = nullptr;
  void polypolyline(const std::int32_t* points, const std::int32_t* run_lengths, std::int32_t runs) override {
    Event& e = note(Event::POLYPOLYLINE);
    std::int32_t n = 0;
    for (std::int32_t r = 0; r < runs; ++r) {
      e.words.push_back(run_lengths[r]);
      n += run_lengths[r];
    }
    e.words.insert(e.words.end(), points, points + 2 * n);
  }
  void segments(const std::int32_t* x, const std::int32_t* y, std::int32_t count) override {
    Event& e = note(Event::SEGMENTS);
    e.words.insert(e.words.end(), x, x + count);
    e.words.insert(e.words.end(), y, y + count);
  }
  void polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t last) override {
    Event& e = note(Event::POLYLINE);
    e.words.insert(e.words.end(), x, x + last + 1);
    e.words.insert(e.words.end(), y, y + last + 1);
  }

 private:
  Event& note(Event::Kind kind) {
    events->push_back({kind, 0, {DSPSCR.screen_colour, DSPSCR.screen_width, DSPSCR.line_style_set}});
    return events->back();
  }
};

// Points the pipeline was given while one entity was drawn.
class PointCounter : public StrokeObserver {
 public:
  std::int32_t points = 0;
  void on_point(const float (&)[3], bool, std::int32_t) override { ++points; }
};

// Where a fast line went, told apart by what it left.
struct RoadsTaken {
  std::int32_t inside[2] = {}, partly[2] = {}, beyond[2] = {};  // index 0 mode 2, 1 mode 3
  std::int32_t picks_stored = 0, picks_kept = 0;  // lines inside the active view
  std::int32_t prepared = 0;  // lines that found the pipeline prepared
};

// The display pipeline with the fast line road chosen, every entity's words
// noted after it is drawn.
class RoadDevice : public DisplayRepaintDevice {
 public:
  bool before_road = false;
  std::vector<Event>* events = nullptr;
  PointCounter* counter = nullptr;
  RoadsTaken taken;

  void draw_pass_entity(std::int32_t pass_link, std::int32_t id) override {
    DisplayRepaintDevice::draw_pass_entity(pass_link, id);
    note(Event::PASS_ENTITY, id);
  }
  void draw_line(std::int32_t id) override {
    DisplayRepaintDevice::draw_line(id);
    note(Event::LINE, id);
  }
  void draw_arc(std::int32_t id) override {
    DisplayRepaintDevice::draw_arc(id);
    note(Event::ARC, id);
  }
  void draw_arc_fast(std::int32_t id) override {
    DisplayRepaintDevice::draw_arc_fast(id);
    note(Event::ARC_FAST, id);
  }
  bool draw_line_fast(std::int32_t id, std::int32_t mode, bool prepared) override {
    const std::int32_t points = counter->points;
    const std::uint32_t word4 = header_word(id, 4);
    // The road before prepared the pipeline for every line.
    bool kept = false;
    if (before_road)
      before::draw_view_markers(id, mode);
    else
      kept = DisplayRepaintDevice::draw_line_fast(id, mode, prepared);
    taken.prepared += prepared ? 1 : 0;
    const int m = mode == 2 ? 0 : 1;
    if (counter->points != points)
      ++taken.partly[m];
    else if (DSPSTA.entity_visible == 1)
      ++taken.inside[m];
    else
      ++taken.beyond[m];
    if (counter->points == points && DSPSTA.entity_visible == 1 && CMDSTA.pass_view == VIEWST.active_slot)
      ++(header_word(id, 4) != word4 ? taken.picks_stored : taken.picks_kept);
    note(Event::LINE_FAST, id);
    events->back().words.push_back(mode);
    return kept;
  }
  void register_abort() override {}
  bool poll_abort() override { return false; }
  void unregister_abort() override {}

 private:
  static std::uint32_t header_word(std::int32_t id, std::int32_t k) {
    load_entity_page(HEADER_KIND, id);
    return page_word(HEADER_KIND, id_offset(id) + k);
  }
  // The shared words, the resident header page and the directory's header.
  void note(Event::Kind kind, std::int32_t id) {
    Event e{kind, id, {}};
    append_words(e.words, saved_state);
    append_words(e.words, DSPSCR);
    append_words(e.words, adcom_pages.header_page);
    e.words.insert(e.words.end(), ADCOM1.words, ADCOM1.words + 28);
    events->push_back(std::move(e));
  }
};

class FastLineRoad : public ViewsFixture {
 protected:
  std::vector<std::int32_t> lines_;  // in the order made
  struct Trace {
    std::vector<Event> events;
    RoadsTaken taken;
  };

  std::int32_t line(float x1, float y1, float z1, float x2, float y2, float z2, std::int32_t colour,
                    std::int32_t weight = 0, std::int32_t font = 0, std::int32_t view = 0) {
    const std::int32_t id = make_curve({2, 0, view, {}, {0, 0, x1, y1, z1, x2, y2, z2}});
    set_line_style(id, colour, weight, font);
    lines_.push_back(id);
    return id;
  }
  void arc(float start, float end, float cx, float cy, float radius, std::int32_t colour) {
    const std::int32_t id = make_curve({3, 0, 0, {}, {start, end, cx, cy, 0, radius}});
    eu02(id);
    ENTHDR.colour = colour;
    eu03(id);
  }

  // The drawing: most of it in the top view's window (0, 0)-(10, 10).
  void make_drawing() {
    line(1, 1, 0, 9, 2, 0, 1);
    line(2, 8, 1, 3, 3, 2, 3);
    line(5, 5, 0, 5, 9, 0, 8);  // a palette colour
    line(0.5f, 9, 0, 9.5f, 9.5f, 0, 12, 0, 1);  // the dashed font
    line(1, 3, 0, 8, 3, 0, 2, 1);  // weights: the general routine
    line(4, 4, 0, 4, 4, 0, 2);  // a point
    line(1, 4, 0, 8, 4.5f, 0, 2, 2);
    line(1, 5, 3, 8, 5, 4, 2);
    line(5, 5, 0, 30, 5, 0, 4);  // across the right edge
    line(6, 1, 0, 7, 2, 0, 4);  // inside after a line the pipeline clipped
    line(-3, 2, 0, 4, 6, 0, 4, 0, 1);  // across the left edge
    arc(0, 3.1415927f, 5, 5, 2, 5);
    line(20, 20, 0, 30, 25, 0, 6);  // beyond the top right
    line(-10, -5, 0, -2, -1, 0, 6);  // beyond the bottom left
    line(2, 6, -4, 7, 6, 9, 1);
    line(1, 1, 1, 2, 2, 2, 5, 1, 0, front_);  // the general routine in the front view's projection
    line(2, 7, 0, 8, 7.5f, 0, 5);
    make_curve({1, 0, 0, {}, {4.5f, 6.5f, 0}});  // a point: a routine of its pass
    line(2, 7.2f, 0, 8, 7.7f, 0, 5);
    line(3, 0.2f, 0, 3, 9.8f, 0, 9);
    line(1.37f, 2.71f, 0, 6.83f, 4.49f, 0, 1);  // ends between pixels
    line(2.23f, 5.57f, 0, 7.77f, 1.19f, 0, 1);
    // Where the second view of the layout shows them.
    line(45, 1, 5, 75, 2, 50, 1);
    line(50, 0, 20, 60, 0, 20, 10);
    line(47.77f, 0, 13.33f, 66.66f, 0, 44.44f, 10);
    line(70, 3, 10, 90, 3, 30, 3);  // across its right edge
    line(55, 1, 30, 65, 1, 35, 3);
    arc(1, 2, 10, 5, 3, 3);  // across the right edge
  }

  // The repaints of the drawing by one road, from a fresh store.
  Trace run(bool before_road) {
    Trace trace;
    lines_.clear();
    RecordingSink sink;
    sink.events = &trace.events;
    PointCounter counter;
    RoadDevice device;
    device.before_road = before_road;
    device.events = &trace.events;
    device.counter = &counter;
    ScreenStrokeSink* old_sink = set_screen_stroke_sink(&sink);
    StrokeObserver* old_observer = set_stroke_observer(&counter);
    set_repaint_device(&device);

    make_drawing();
    CMDSTA.output_target = 1;
    CMDSTA.redraw_request = 0;
    DSPSTA.boxes_valid = 1;
    ICNTL.video_kind = 1;
    CMDSTA.display_tolerance = 0.005f;
    VIEWST.model_view = top_;
    DSPSCR.screen_colour = -1;
    DSPSCR.screen_width = 0;
    DSPSCR.line_style_set = 0;
    forget_view_widenings();
    flush_screen_polyline();
    trace.events.clear();

    layout_view_viewports();  // the window fitted to the 800 x 600 area
    repaint_all_views();
    repaint_all_views();  // every pick pixel found as stored
    // One field of two pick pixels changed behind the repaint's back.
    for (const auto& [id, field] :
         {std::pair{lines_[0], &EnthdrBlock::field_w4_a}, std::pair{lines_[1], &EnthdrBlock::field_w4_b}}) {
      eu02(id);
      ENTHDR.*field += 1;
      eu03(id);
    }
    SYSMOD.highlight_mode = 1;
    repaint_all_views();
    SYSMOD.highlight_mode = 0;
    set_window(top_, 3, -1, 11, 7);  // the view moved and zoomed in
    layout_view_viewports();
    repaint_all_views();
    // Two views side by side: the front view by full projection.
    VIEWST.view_table[0] = top_;
    VIEWST.view_table[5] = front_;
    const std::int32_t boxes[2][4] = {{0, 0, 399, 600}, {400, 0, 800, 600}};
    for (int k = 0; k < 4; ++k) {
      VIEWST.view_table[1 + k] = boxes[0][k];
      VIEWST.view_table[6 + k] = boxes[1][k];
    }
    VIEWST.view_count = 2;
    repaint_all_views();
    VIEWST.active_slot = 2;  // the front view's picks stored
    repaint_all_views();

    set_repaint_device(&device_);
    set_stroke_observer(old_observer);
    set_screen_stroke_sink(old_sink);
    trace.taken = device.taken;
    return trace;
  }
};

TEST_F(FastLineRoad, RepaintsGiveTheSameStrokesAndWordsAsTheRoadBefore) {
  const Trace before_road = run(true);
  // A fresh store for the second road, as the first found it.
  TearDown();
  SetUp();
  const Trace road = run(false);

  // Every road of the fast line was taken in both modes, and pick pixels
  // were both stored and found as stored.
  for (const Trace* t : {&before_road, &road}) {
    for (int m = 0; m < 2; ++m) {
      SCOPED_TRACE("mode " + std::to_string(m + 2));
      EXPECT_GT(t->taken.inside[m], 0);
      EXPECT_GT(t->taken.partly[m], 0);
      EXPECT_GT(t->taken.beyond[m], 0);
    }
    EXPECT_GT(t->taken.picks_stored, 0);
    EXPECT_GT(t->taken.picks_kept, 0);
  }
  EXPECT_EQ(before_road.taken.prepared, 0);
  EXPECT_GT(road.taken.prepared, 10);
  std::int32_t sink_calls = 0;
  for (const Event& e : road.events) sink_calls += e.kind <= Event::POLYLINE ? 1 : 0;
  EXPECT_GT(sink_calls, 5);

  ASSERT_EQ(road.events.size(), before_road.events.size());
  for (std::size_t k = 0; k < road.events.size(); ++k) {
    const Event& a = before_road.events[k];
    const Event& b = road.events[k];
    ASSERT_EQ(b.kind, a.kind) << "event " << k;
    ASSERT_EQ(b.id, a.id) << "event " << k;
    ASSERT_EQ(b.words.size(), a.words.size()) << "event " << k;
    const auto differ = std::mismatch(a.words.begin(), a.words.end(), b.words.begin());
    ASSERT_TRUE(differ.first == a.words.end())
        << "event " << k << " (kind " << a.kind << ", entity " << a.id << ") word " << (differ.first - a.words.begin())
        << ": " << *differ.first << " before, " << *differ.second << " now";
  }
}

// The run buffer's inline segment against its general add, case by case:
// the buffer empty, after a drawn run, after a pen-up nothing was drawn
// from, after a flush and with the point words nearly and wholly full.
TEST(ScreenRunBufferSegment, ALoneSegmentGivesWhatTheGeneralAddGives) {
  struct Sink : ScreenStrokeSink {
    std::vector<std::vector<std::int32_t>> calls;
    void polypolyline(const std::int32_t* points, const std::int32_t* lengths, std::int32_t runs) override {
      std::vector<std::int32_t> c(lengths, lengths + runs);
      std::int32_t n = 0;
      for (std::int32_t r = 0; r < runs; ++r) n += lengths[r];
      c.insert(c.end(), points, points + 2 * n);
      calls.push_back(c);
    }
    void segments(const std::int32_t*, const std::int32_t*, std::int32_t) override {}
    void polyline(const std::int32_t*, const std::int32_t*, std::int32_t) override {}
  };
  const std::int32_t run[6] = {1, 2, 3, 4, 5, 6};
  const std::int32_t pen_up[2] = {7, 8};
  struct Case {
    const char* what;
    std::int32_t before;  // lone segments before the one compared
    bool then_run;  // a run of three points after those
    bool then_pen_up;  // then a pen-up point
  };
  const Case cases[] = {
      {"into the empty buffer", 0, false, false},
      {"after a drawn run", 0, true, false},
      {"after a pen-up nothing was drawn from", 0, true, true},
      {"after other segments", 5, false, false},
      {"after the full buffer was drawn", 200, false, false},
      {"with the point words nearly full", 168, true, false},
      {"with the point words full", 169, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sink general_sink, inline_sink;
    ScreenRunBuffer general, fast;
    auto lead = [&](ScreenRunBuffer& b, Sink& s) {
      for (std::int32_t k = 0; k < c.before; ++k) {
        const std::int32_t seg[4] = {k, 2 * k, k + 3, 2 * k + 1};
        b.add(-4, seg, 600, s);
      }
      if (c.then_run) b.add(-6, run, 600, s);
      if (c.then_pen_up) b.add(-2, pen_up, 600, s);
    };
    lead(general, general_sink);
    lead(fast, inline_sink);
    const std::int32_t seg[4] = {100, 200, 300, 50};
    general.add(-4, seg, 600, general_sink);
    fast.add_segment(seg, 600, inline_sink);
    EXPECT_EQ(fast.runs(), general.runs());
    EXPECT_EQ(fast.next_word(), general.next_word());
    for (std::int32_t r = 1; r <= general.runs(); ++r) EXPECT_EQ(fast.run_length(r), general.run_length(r));
    // A continuation starts from the pen the segment left.
    const std::int32_t on[2] = {400, 60};
    general.add(2, on, 600, general_sink);
    fast.add(2, on, 600, inline_sink);
    general.flush(general_sink);
    fast.flush(inline_sink);
    EXPECT_EQ(inline_sink.calls, general_sink.calls);
  }
}

}  // namespace
