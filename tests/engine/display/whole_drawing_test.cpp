// The whole-drawing pass: device output with its messages and progress, the
// selected entities alone, the abort key, and a large drawing drawn whole on
// the engine's window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/display/graphics_area.h"
#include "engine/display/screen_readback.h"
#include "engine/display/stroke_output.h"
#include "engine/display/whole_drawing.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/view_records.h"
#include "engine/views/graphics_area.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "engine/window/main_window.h"
#include "platform/units/units.h"
#include "shell/device/graphics_device.h"
#include "tests/engine/views/views_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace {

class WholeDrawing : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    CMDSTA.output_target = 1;
    CMDSTA.no_erase = 1;
    CMDSTA.redraw_request = 0;
    SYSMOD.view_borders = 0;
    SYSMOD.status_line = 0;
    clear_screen_readback();
  }
  void TearDown() override {
    (void)units::close_unit(6);
    ViewsFixture::TearDown();
  }
  // What the pass shows without a display goes to this file.
  void capture_console() {
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    (void)units::close_unit(6);
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  std::vector<std::string> console_lines() {
    units::flush_all_units();
    std::vector<std::string> lines;
    std::ifstream in(box_.path() / "console.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::int32_t> lines(int n) {
    std::vector<std::int32_t> ids;
    for (int k = 0; k < n; ++k) ids.push_back(make_line());
    return ids;
  }

  testsupport::TempDir box_;
};

TEST_F(WholeDrawing, ADisplayListPassShowsItsMessageAndProgressBelowOneHundred) {
  lines(100);
  capture_console();
  ICNTL.dialog_mode = 0;
  CMDSTA.display_mode = 7;  // prompts in the text prompt area
  const PromptLayout layout = prompt_layout(), saved_layout = saved_prompt_layout();
  VIEWST.window_height = 600;
  build_prompt_layout(7, 9);
  prompt_layout() = saved_prompt_layout();
  CMDSTA.output_target = 2;
  SYSMOD.device = 2;
  EXPECT_EQ(draw_whole_drawing(0), 0);
  std::set<int> percents;
  bool message = false;
  for (const std::string& line : console_lines()) {
    if (line.find("Creating Dynamic File") != std::string::npos) message = true;
    const auto at = line.find("Percent Complete");
    if (at != std::string::npos) percents.insert(std::stoi(line.substr(0, at)));
  }
  prompt_layout() = layout;
  saved_prompt_layout() = saved_layout;
  EXPECT_TRUE(message);
  EXPECT_EQ(percents, (std::set<int>{0, 20, 40, 60, 80}));
  EXPECT_EQ(device_.calls.size(), 100u);
  EXPECT_EQ(SYSMOD.pass_done, 1);
  EXPECT_EQ(CMDSTA.pass_link, 0);
}

TEST_F(WholeDrawing, APlotWithDuplicateLinesRemovedKeepsTheirFileOnlyWhileItRuns) {
  lines(2);
  ICNTL.remove_duplicate_lines = 1;
  CMDSTA.output_target = 2;
  SYSMOD.device = 0;
  std::vector<bool> open_while_drawing;
  device_.on_draw = [&](std::int32_t) { open_while_drawing.push_back(units::is_open(43)); };
  draw_whole_drawing(0);
  EXPECT_EQ(open_while_drawing, (std::vector<bool>{true, true}));
  EXPECT_FALSE(units::is_open(43));
}

TEST_F(WholeDrawing, TypesSixtyTwoToSixtyNineAreNeverDrawn) {
  const std::int32_t line = make_line();
  for (std::int32_t type = 62; type <= 69; ++type) make_curve({type, 0, 0, {}, {0, 0, 0}});
  draw_whole_drawing(0);
  EXPECT_EQ(device_.drawn_ids(), std::vector<std::int32_t>{line});
}

TEST_F(WholeDrawing, ModeOneDrawsOnlyTheSelectedEntitiesAndLeavesTheirMarks) {
  const std::vector<std::int32_t> ids = lines(3);
  eu02(ids[1]);
  ENTHDR.field_w4_a = 100;
  ENTHDR.field_w4_b = 50;
  eu03(ids[1]);
  eg07(ids[1], 1);
  ASSERT_EQ(ENTHDR.adcom_selection_count, 1);
  device_.on_draw = [](std::int32_t) { DSPSTA.entity_visible = 1; };  // drawn on the screen

  draw_whole_drawing(1);
  EXPECT_EQ(device_.drawn_ids(), std::vector<std::int32_t>{ids[1]});
  EXPECT_TRUE(shown_markers().empty());

  // A pass of everything draws all three and marks the selected one again.
  device_.calls.clear();
  draw_whole_drawing(0);
  EXPECT_EQ(device_.calls.size(), 3u);
  EXPECT_EQ(shown_markers(), (std::vector<ShownMarker>{{100, 50}}));
}

TEST_F(WholeDrawing, AnAbortAfterTwentyEntitiesPutsTheScaleAndBoxBack) {
  lines(50);
  ICNTL.no_display = 0;  // the abort key is polled only with a display
  VIEWST.scale = 3.5f;
  VIEWST.world_to_pixel[3] = 123.0f;
  set_area(1, 2, 700, 500);
  const ViewstBlock before = VIEWST;
  device_.abort_at_poll = 1;  // the poll at the 20th entity
  DSPSTA.rebuild_display_list = 0;
  draw_whole_drawing(0);
  EXPECT_EQ(device_.calls.size(), 19u);
  EXPECT_EQ(VIEWST.scale, 3.5f);
  EXPECT_EQ(VIEWST.world_to_pixel[3], 123.0f);
  EXPECT_EQ(std::memcmp(&VIEWST.scale, &before.scale, 34 * 4), 0);
  EXPECT_EQ(VIEWST.screen_min[0], 1);
  EXPECT_EQ(VIEWST.screen_min[1], 2);
  EXPECT_EQ(VIEWST.screen_max[0], 700);
  EXPECT_EQ(VIEWST.screen_max[1], 500);
  EXPECT_EQ(DSPSTA.rebuild_display_list, 1);
  EXPECT_EQ(ICNTL.redraw_aborted, 1);
  EXPECT_EQ(SYSMOD.pass_done, 0);
}

// The walk's real stroke routines, counted.
class CountingDevice : public DisplayRepaintDevice {
 public:
  std::int32_t lines = 0;
  void draw_line(std::int32_t id) override {
    ++lines;
    DisplayRepaintDevice::draw_line(id);
  }
  bool draw_line_fast(std::int32_t id, std::int32_t mode, bool prepared) override {
    ++lines;
    return DisplayRepaintDevice::draw_line_fast(id, mode, prepared);
  }
  bool poll_abort() override { return false; }
};

using Window = PictureWindow;

TEST_F(WholeDrawing, AHundredThousandLinesAreDrawnWholeOnTheWindow) {
  Window window;
  window.open();
  ICNTL.no_display = 0;
  ICNTL.dialog_mode = 1;
  VIEWST.window_height = Window::HEIGHT;
  set_area(0, 0, Window::WIDTH - 1, Window::HEIGHT - 1);
  layout_view_viewports();  // the view's window (0, 0)-(10, 10) fitted to the area
  // Horizontal lines from x = 2 to 8, 0.00006 apart from y = 2 up to y = 8:
  // together a solid block.
  constexpr int N = 100000;
  use_layout(50, 40000, 40100, 40200, 40300);  // room for the lines' pages
  for (int k = 0; k < N; ++k) {
    const float y = 2.0f + 6.0f * static_cast<float>(k) / N;
    const std::int32_t id = make_curve({2, 0, 0, {}, {0, 1, 2, y, 0, 8, y, 0}});
    eu02(id);
    ENTHDR.colour = 1;
    eu03(id);
  }
  CountingDevice counting;
  set_repaint_device(&counting);
  draw_whole_drawing(0);
  set_repaint_device(&device_);
  EXPECT_EQ(counting.lines, N);

  // The view's window (0, 0)-(10, 10) is fitted at 10 pixels a unit from
  // the area's corner, so the block covers engine pixels 20-80 both ways:
  // window rows 240 - 80 = 160 to 240 - 20 = 220, every pixel of it drawn.
  const std::vector<QPoint> drawn = Window::drawn_pixels();
  QRect box;
  for (const QPoint& p : drawn) box |= QRect(p, QSize(1, 1));
  EXPECT_EQ(box, QRect(QPoint(20, 160), QPoint(80, 220)));
  EXPECT_EQ(drawn.size(), 61u * 61u);
  window.close();
}

// The bounding box of the drawn pixels.
QRect drawn_box() {
  QRect box;
  for (const QPoint& p : Window::drawn_pixels()) box |= QRect(p, QSize(1, 1));
  return box;
}

TEST_F(WholeDrawing, AWindowResizeRepaintsTheViewsToTheNewSize) {
  Window window;
  window.open();
  ICNTL.no_display = 0;
  ICNTL.dialog_mode = 1;
  std::int32_t mode = 0;
  resize_graphics_area(mode);  // the area of the 320 x 240 window, the views laid out and fitted
  const std::int32_t id = make_curve({2, 0, 0, {}, {0, 1, 2, 5, 0, 8, 5, 0}});  // (2, 5)-(8, 5)
  eu02(id);
  ENTHDR.colour = 1;
  eu03(id);
  CountingDevice display;
  set_repaint_device(&display);
  repaint_all_views();
  const QRect before = drawn_box();
  ASSERT_GT(before.width(), 10);
  const std::int32_t old_min[2] = {VIEWST.screen_min[0], VIEWST.screen_min[1]};
  const std::int32_t old_max[2] = {VIEWST.screen_max[0], VIEWST.screen_max[1]};

  // The user drags the window to twice its size: the window layer keeps the
  // picture and scales it with the area, then the next redraw paints it.
  graphics_device()->window->resize(2 * Window::WIDTH, 2 * Window::HEIGHT);
  QCoreApplication::processEvents();
  carry_out_window_resize();
  gru8b(1);  // the redraw erases the old picture first
  repaint_all_views();
  set_repaint_device(&device_);
  const QRect after = drawn_box();

  // The picture is scaled by the smaller of the two growths of the area and
  // keeps its place relative to the area's centre (window rows run down, so
  // only the horizontal run is compared exactly).
  float r = 1e9f;
  for (int axis = 0; axis < 2; ++axis)
    r = std::min(r, static_cast<float>(VIEWST.screen_max[axis] - VIEWST.screen_min[axis] + 1) /
                        static_cast<float>(old_max[axis] - old_min[axis] + 1));
  EXPECT_GT(r, 1.8f);
  EXPECT_NEAR(after.width(), r * before.width(), 2.0);
  const float old_centre = (old_min[0] + old_max[0]) / 2.0f;
  const float new_centre = (VIEWST.screen_min[0] + VIEWST.screen_max[0]) / 2.0f;
  EXPECT_NEAR(after.center().x(), new_centre + r * (before.center().x() - old_centre), 2.0);
  EXPECT_EQ(after.height(), 1);
  EXPECT_GE(after.left(), VIEWST.screen_min[0]);
  EXPECT_LE(after.right(), VIEWST.screen_max[0]);

  const std::filesystem::path folder = std::filesystem::path(testsupport::artifacts_dir());
  std::filesystem::create_directories(folder);
  Window::canvas().save(QString::fromStdString((folder / "resized_views.png").string()));
  window.close();
}

// What a pass leaves and hands on: every stroke point, each view's
// window after each entity and the layout window, word for word. On the
// plain road every widening takes all eight corners of the box, as if no
// view had been widened before.
class PassRecord : public StrokeObserver {
 public:
  explicit PassRecord(bool plain, std::vector<std::int32_t> views) : plain_(plain), views_(std::move(views)) {}
  void on_point(const float (&p)[3], bool listed, std::int32_t pen_down) override {
    words.insert(words.end(), {bits(p[0]), bits(p[1]), bits(p[2]), static_cast<std::uint32_t>(listed),
                               static_cast<std::uint32_t>(pen_down)});
  }
  void on_flush(const float (&)[3], std::int32_t) override {
    // The windows the last entity left, before this one widens them.
    record_windows();
    if (plain_) forget_view_widenings();
  }
  void record_windows() {
    for (std::int32_t view : views_) {
      load_entity_page(VIEW_KIND, view);
      for (int k = 0; k < 4; ++k) words.push_back(page_word(VIEW_KIND, id_offset(view) + VIEW_WINDOW_WORD + k));
    }
    for (float v : {VIEWST.window_min[0], VIEWST.window_min[1], VIEWST.window_max[0], VIEWST.window_max[1]})
      words.push_back(bits(v));
  }
  std::vector<std::uint32_t> words;

 private:
  static std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
  bool plain_;
  std::vector<std::int32_t> views_;
};

TEST_F(WholeDrawing, APassWidensTheViewWindowsWordForWordAsWideningByTheWholeBoxEachTime) {
  // A fifth view at an odd angle and off the origin, whose transform rounds.
  const std::int32_t oblique =
      make_view({0.8660253f, -0.25f, 0.4330126f, 0, 0.8660253f, 0.5f, -0.5f, -0.4330126f, 0.75f, 1.5f, -2.25f, 0.125f});
  VIEWST.defined_views = 5;
  const std::vector<std::int32_t> views = {views_[1], views_[2], views_[3], views_[4], oblique};
  // The layout shows the top view twice (the first place takes the window
  // offset), the front view and the oblique one.
  VIEWST.view_count = 4;
  const std::int32_t table[4][5] = {
      {top_, 0, 0, 399, 299}, {front_, 400, 0, 800, 299}, {oblique, 0, 300, 399, 600}, {top_, 400, 300, 800, 600}};
  for (int j = 0; j < 4; ++j) std::copy(table[j], table[j] + 5, VIEWST.view_table + 5 * j);
  CMDSTA.view_window_offset = 3;
  DSPSTA.redraw_all = 0;
  DSPSTA.extents_pass = 0;
  DSPSTA.extents_view = 0;
  // Lines that grow the box on one side, on several, in depth alone, not at
  // all, through -0 and far out; two of them drawn in the front view.
  struct Line {
    std::int32_t view;
    std::array<float, 6> ends;
  };
  const Line drawing[] = {
      {0, {0, 0, 0, 1, 1, 0}},
      {0, {2, 0, 0, 3, 1, 0}},
      {0, {0.5f, 0.5f, 0, 0.7f, 0.2f, 0}},
      {0, {-0.0f, 0, 0, 1, 1, 4}},
      {0, {-3, -0.0f, -2, 1, 1, 0}},
      {front_, {1, 2, 3, 4, 5, 6}},
      {0, {-3, 9.5f, 0, 31, 1, 6}},
      {0, {1e6f, -7, 0.25f, 0, 0, 0}},
      {front_, {-5, 0, 0, -5, 0, 0}},
      {0, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
      {0, {-1e6f, 1e5f, -3e4f, 2, 2, 2}},
  };
  for (const Line& l : drawing)
    make_curve({2, 0, l.view, {}, {0, 1, l.ends[0], l.ends[1], l.ends[2], l.ends[3], l.ends[4], l.ends[5]}});
  CountingDevice walker;
  set_repaint_device(&walker);
  const auto run = [&](bool plain) {
    forget_view_widenings();
    for (std::int32_t view : views) set_window(view, 5, 5, 6, 6);
    VIEWST.window_min[0] = VIEWST.window_min[1] = 4;
    VIEWST.window_max[0] = VIEWST.window_max[1] = 5;
    for (int k = 0; k < 3; ++k) CMDSTA.extents_min[k] = 1e12f, CMDSTA.extents_max[k] = -1e12f;
    PassRecord record(plain, views);
    StrokeObserver* before = set_stroke_observer(&record);
    draw_whole_drawing(0);
    set_stroke_observer(before);
    record.record_windows();
    return record.words;
  };
  const std::vector<std::uint32_t> plain = run(true);
  const std::vector<std::uint32_t> fast = run(false);
  set_repaint_device(&device_);
  EXPECT_EQ(walker.lines, 2 * 4 * 11);  // every line in each of the four places, twice
  EXPECT_EQ(fast, plain);
  // Worked by hand: the top view's window ends at the x and y extents of
  // all the lines (the front view's lines reach model x -5 and 4).
  load_entity_page(VIEW_KIND, top_);
  std::array<float, 4> top{};
  for (int k = 0; k < 4; ++k) top[k] = page_real(VIEW_KIND, id_offset(top_) + VIEW_WINDOW_WORD + k);
  EXPECT_EQ(top, (std::array<float, 4>{-1e6f, -7, 1e6f, 1e5f}));
  // The fifth view, the last stored, is widened too: x +-1e6 turns to
  // about +-866,000 across its window.
  load_entity_page(VIEW_KIND, oblique);
  EXPECT_LT(page_real(VIEW_KIND, id_offset(oblique) + VIEW_WINDOW_WORD), -8e5f);
  EXPECT_GT(page_real(VIEW_KIND, id_offset(oblique) + VIEW_WINDOW_WORD + 2), 8e5f);
}

}  // namespace
