// The screen shows what the drawing holds after every command, as a user
// meets it in the dialog style: after each command the graphics area is
// compared with the same area drawn again by View > Repaint (Ctrl+R), the
// pointer off the drawing so that no crosshair stands in it, and with what
// the command made or took away. A circle modified and divided, a point
// moved and a line undone that ended on it; a contour, a string, a wall and
// delta lines, one kept on Done and one taken back; a line deleted by
// Select & Edit and the tab data of a point. Driven with real X input on a
// real X server; checked on whole-screen screenshots and the text read off
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/e2e/window_session_steps.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace window_screen {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;
using window_steps::Changes;
using window_steps::changes;

bool dark(const Screenshot& shot, int x, int y) { return qGray(shot.image.pixel(x, y)) < 100; }

// Whether a dark pixel lies within `r` pixels of (x, y).
bool dark_near(const Screenshot& shot, int x, int y, int r = 1) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (dark(shot, x + dx, y + dy)) return true;
  return false;
}

// One program in the dialog style on a new drawing, and the steps its
// commands are driven with.
class WindowScreen : public testsupport::XSessionSuite<> {
 protected:
  void start(const std::string& test) {
    test_ = test;
    program_ = std::make_unique<XProgram>(*session_, window_steps::dialog_style_options());
    ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(*program_));
    at_ = window_steps::dialog_style_window(program_->geometry());
    ASSERT_NO_FATAL_FAILURE(window_steps::open_new_drawing(*session_, *program_, at_.window, "", test_));
    // The status bar is left out: the hint pane may change with a repaint.
    compared_ = {at_.area.x, at_.area.y, at_.area.width, at_.area.height - at_.status.height};
    park_pointer();
    empty_ = settled("06-empty");
  }

  // The question of the moment on the status bar.
  void when(const std::string& text, const std::string& step) {
    if (HasFatalFailure()) return;  // the steps after a failed one are not tried
    window_steps::status_waiter(*session_, at_.status, test_)(text, step);
  }
  // Escape until the main menu is asked (a pick left goes there at once, a
  // form left to its command's menu first): each Escape waits for the main
  // menu, or for the screen to settle on another picture (the command's own
  // menu), which takes the next Escape.
  void to_main_menu(const std::string& step) {
    if (HasFatalFailure()) return;
    for (int k = 0; k < 4; ++k) {
      program_->activate(top_window() != 0 ? top_window() : program_->window());
      const QImage asked = session_->screenshot().image;
      ASSERT_TRUE(session_->key("Escape"));
      Screenshot shot;
      QImage last;
      int poll = 0;
      bool at_main = false;
      testsupport::wait_until(
          [&] {
            shot = session_->screenshot();
            if (testsupport::ocr_contains(testsupport::ocr(shot, at_.status, testsupport::wait_scale(poll++)),
                                          "Main Menu"))
              return at_main = true;
            const bool settled_elsewhere = shot.image != asked && shot.image == last;
            last = shot.image;
            return settled_elsewhere;
          },
          15s, 200ms);
      session_->keep(shot, test_, step);
      if (at_main) return;
    }
    FAIL() << "no main menu at " << step;
  }
  // Group `group` of the main menu (its title `title`), its item `item`,
  // whose forms are filled in turn; the item's first form asked again is
  // left for the main menu.
  void key_in(const std::string& group, const std::string& title, const std::string& item,
              const std::vector<std::vector<std::string>>& forms, const std::string& step) {
    if (HasFatalFailure()) return;
    answer(group, title, step + "-menu");
    ASSERT_TRUE(session_->type(item));
    unsigned long form = 0;
    for (std::size_t k = 0; k < forms.size(); ++k)
      form = fill_form(forms[k], step + "-form-" + std::to_string(k + 1), form);
    ASSERT_NE(form != 0 ? next_box(form, step + "-again") : box(step + "-again"), 0u);
    to_main_menu(step + "-main-menu");
  }
  // A key (or keys) typed at the main window's question, then the question
  // that follows it.
  void answer(const std::string& keys, const std::string& then, const std::string& step) {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(session_->type(keys));
    when(then, step);
  }

  // A box of the program over the main window, with the keyboard; its id.
  unsigned long box(const std::string& step) {
    if (HasFatalFailure()) return 0;
    unsigned long shown = 0;
    EXPECT_TRUE(testsupport::wait_until(
        [&] {
          const auto windows = program_->visible_windows();
          if (windows.size() < 2) return false;
          shown = windows.back();
          return true;
        },
        60s))
        << "no box at " << step;
    if (shown != 0) program_->activate(shown);
    session_->screenshot(test_, step);
    return shown;
  }
  // The boxes gone and the main window given the keyboard back.
  void box_gone(const std::string& step) {
    if (HasFatalFailure()) return;
    EXPECT_TRUE(testsupport::wait_until([&] { return program_->visible_windows().size() == 1; }, 60s))
        << "a box stays at " << step;
    program_->activate(program_->window());
  }
  // The focused form's fields typed in turn (each field's text replaced),
  // then OK.
  void type_fields(const std::vector<std::string>& values) {
    if (HasFatalFailure()) return;
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (k > 0) {
        ASSERT_TRUE(session_->key("Tab"));
      }
      ASSERT_TRUE(session_->key("ctrl+a"));
      ASSERT_TRUE(session_->type(values[k]));
    }
    ASSERT_TRUE(session_->key("Return"));
  }
  // The same once the form is up; after the form `previous`, once the next
  // one is (the one answered may still be closing). The form's box.
  unsigned long fill_form(const std::vector<std::string>& values, const std::string& step, unsigned long previous = 0) {
    if (HasFatalFailure()) return 0;
    const unsigned long form = previous != 0 ? next_box(previous, step) : box(step);
    EXPECT_NE(form, 0u) << "no form at " << step;
    if (form != 0) type_fields(values);
    return form;
  }
  // Item `item` (from 1) of a list box, taken with its Select button; the
  // list is gone then (a box of the command may follow it).
  void choose(int item, const std::string& step) {
    if (HasFatalFailure()) return;
    const unsigned long list = box(step);
    ASSERT_NE(list, 0u);
    if (item == 1) {
      ASSERT_TRUE(session_->key("Down Up"));
    }
    for (int k = 1; k < item; ++k) ASSERT_TRUE(session_->key("Down"));
    ASSERT_TRUE(session_->key("Return"));
    ASSERT_TRUE(testsupport::wait_until(
        [&] {
          const unsigned long top = top_window();
          return top != 0 && top != list;
        },
        60s))
        << "the list stays at " << step;
    program_->activate(top_window());
  }
  // The program's topmost window, 0 when none is found.
  unsigned long top_window() const {
    const auto windows = program_->visible_windows();
    return windows.empty() ? 0 : windows.back();
  }
  // The button after the focused one pressed: Done of a list box with
  // nothing chosen, No of a yes/no box.
  void next_button(const std::string& step) {
    if (HasFatalFailure()) return;
    ASSERT_NE(box(step), 0u);
    ASSERT_TRUE(session_->key("Tab space"));
  }
  // The box that follows `shown` (a form asked again is a box of its own).
  unsigned long next_box(unsigned long shown, const std::string& step) {
    if (HasFatalFailure()) return 0;
    unsigned long next = 0;
    EXPECT_TRUE(testsupport::wait_until(
        [&] {
          const auto windows = program_->visible_windows();
          if (windows.size() < 2 || windows.back() == shown) return false;
          next = windows.back();
          return true;
        },
        60s))
        << "no next box at " << step;
    if (next != 0) program_->activate(next);
    session_->screenshot(test_, step);
    return next;
  }
  // Line/Chamfer, Delta, Crosshair Position: from position `at`, the first
  // segment's delta; the delta form asked again for the next segment (its
  // box, 0 when none came).
  unsigned long delta_chain(std::pair<int, int> at, const std::vector<std::string>& delta, const std::string& step) {
    if (HasFatalFailure()) return 0;
    answer("0", "Line/Chamfer", step + "-line-menu");
    EXPECT_TRUE(session_->type("&"));
    choose(1, step + "-start-menu");
    when("Indicate Position", step + "-start");
    EXPECT_TRUE(session_->click(at.first, at.second));
    const unsigned long first = box(step + "-first");
    if (first == 0) return 0;
    type_fields(delta);
    return next_box(first, step + "-again");
  }
  // Clicks at (x, y) and waits for the screen to settle.
  void click(std::pair<int, int> p, const std::string& step) {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(session_->click(p.first, p.second));
    settled(step);
  }

  // The pointer on the window's title bar, off the drawing (no crosshair)
  // and off every control (no tip).
  void park_pointer() { ASSERT_TRUE(session_->move_pointer(at_.window.x + at_.window.width / 2, at_.window.y - 8)); }

  Screenshot settled(const std::string& step) { return window_steps::settled(*session_, compared_, test_, step); }

  // The screen as the last command left it and after View > Repaint; what
  // differs between them in the compared area.
  struct Repainted {
    Screenshot left, repainted;
    Changes differ;
  };
  Repainted repaint(const std::string& step) {
    park_pointer();
    Repainted r;
    r.left = settled(step + "-left");
    EXPECT_TRUE(session_->key("ctrl+r"));
    r.repainted = settled(step + "-repainted");
    r.differ = changes(r.left, r.repainted, compared_);
    return r;
  }
  // The screen equals its repaint: the command left nothing behind and
  // drew everything it made.
  void expect_as_repainted(const Repainted& r) {
    EXPECT_EQ(r.differ.count, 0) << "the screen differs from its repaint in " << r.differ.count << " pixels, x "
                                 << r.differ.left << "-" << r.differ.right << ", y " << r.differ.top << "-"
                                 << r.differ.bottom << ": " << r.left.file << " and " << r.repainted.file;
  }

  // Arc/Circle/Fillet, item `item`: the arc picked at `at`, the one value
  // its form asks; the command left at its next pick, the screen and its
  // repaint.
  Repainted arc_changed(const std::string& item, std::pair<int, int> at, const std::string& value,
                        const std::string& step) {
    if (HasFatalFailure()) return {};
    answer("!", "Arc/Circle/Fillet", step + "-arc-menu");
    answer(item, "Select Arc Or Circle", step + "-pick");
    EXPECT_TRUE(session_->click(at.first, at.second));
    fill_form({value}, step + "-form");
    box_gone(step + "-form");
    when("Select Arc Or Circle", step + "-next-pick");
    to_main_menu(step + "-main-menu");
    return repaint(step);
  }
  // A point in the middle part of the drawing's field: fractions of the
  // window's width and height, right of the characteristics bar and above
  // the menu panel.
  std::pair<int, int> field_point(double fx, double fy) const {
    return {at_.window.x + static_cast<int>(at_.window.width * fx),
            at_.window.y + static_cast<int>(at_.window.height * fy)};
  }

  std::string test_;
  Screenshot empty_;  // the new drawing's screen
  std::unique_ptr<XProgram> program_;
  window_steps::DialogStyleWindow at_;
  Rect compared_;
};

// Where model coordinates land on the screen: found from a circle keyed at
// a known centre and radius.
struct ScreenMap {
  double cx = 0, cy = 0, x0 = 0, y0 = 0, scale = 1;
  int x(double mx) const { return static_cast<int>(std::lround(cx + (mx - x0) * scale)); }
  int y(double my) const { return static_cast<int>(std::lround(cy - (my - y0) * scale)); }
};

TEST_F(WindowScreen, AModifiedCircleAMovedPointADividedCircleAndAnUndoneLineLeaveNoOldPixels) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  ASSERT_NO_FATAL_FAILURE(start("WindowScreenModify"));

  // Arc/Circle/Fillet, Key In Center Coordinates: a circle at (4, 3) of
  // radius 1.
  ASSERT_NO_FATAL_FAILURE(key_in("!", "Arc/Circle/Fillet", "2", {{"4", "3"}, {"1"}}, "07-circle"));
  park_pointer();
  const Screenshot circle = settled("11-circle");
  const Changes ring = changes(empty_, circle, compared_);
  ASSERT_GT(ring.count, 100) << circle.file;
  ScreenMap map;
  map.cx = (ring.left + ring.right) / 2.0, map.cy = (ring.top + ring.bottom) / 2.0;
  map.x0 = 4, map.y0 = 3, map.scale = (ring.right - ring.left) / 2.0;
  ASSERT_GT(map.scale, 30) << circle.file;

  // Modify Radius/Angles: the circle's radius 1 becomes 0.5. Before any
  // repaint the old circle is gone and the new one drawn.
  // Points on the circles at 45 degrees lie off the grid's lines.
  constexpr double D1 = 0.7071, D2 = 0.3536;
  const Repainted modified = arc_changed("8", {map.x(4 + D1), map.y(3 + D1)}, "0.5", "12-modified");
  ASSERT_FALSE(HasFatalFailure());
  expect_as_repainted(modified);
  EXPECT_FALSE(dark_near(modified.left, map.x(4 + D1), map.y(3 + D1), 2))
      << "the old circle stays: " << modified.left.file;
  EXPECT_TRUE(dark_near(modified.left, map.x(4 + D2), map.y(3 + D2), 2)) << "no new circle: " << modified.left.file;

  // Divide An Arc Into N Segments: the circle becomes four arcs, and
  // nothing of the circle they replace stays under them.
  const Repainted divided = arc_changed("%", {map.x(4 + D2), map.y(3 + D2)}, "4", "17-divided");
  ASSERT_FALSE(HasFatalFailure());
  expect_as_repainted(divided);
  EXPECT_TRUE(dark_near(divided.repainted, map.x(4 + D2), map.y(3 + D2), 2)) << divided.repainted.file;

  // Point, Key In Coordinates: a point at (2.5, 4.5), off the grid.
  ASSERT_NO_FATAL_FAILURE(key_in("9", "Point", "2", {{"2.5", "4.5"}}, "23-point"));
  park_pointer();
  const Screenshot pointed = settled("26-point");
  ASSERT_TRUE(dark_near(pointed, map.x(2.5), map.y(4.5), 2)) << "no point: " << pointed.file;

  // Modify/Replace, Key In Coordinates: the point moves to (3.5, 4.5); the
  // old one is gone before any repaint.
  answer("9", "Point", "27-point-menu");
  answer("#", "Select Point", "27-point-modify-pick");
  ASSERT_TRUE(session_->click(map.x(2.5), map.y(4.5)));
  choose(2, "28-modification-mode");
  fill_form({"3.5", "4.5"}, "29-point-moved");
  box_gone("29-point-moved");
  park_pointer();
  ASSERT_TRUE(
      testsupport::wait_until([&] { return dark_near(session_->screenshot(), map.x(3.5), map.y(4.5), 2); }, 60s));
  ASSERT_NO_FATAL_FAILURE(to_main_menu("30-main-menu"));
  const Repainted moved = repaint("31-moved");
  expect_as_repainted(moved);
  EXPECT_FALSE(dark_near(moved.left, map.x(2.5), map.y(4.5), 2)) << "the old point stays: " << moved.left.file;
  EXPECT_TRUE(dark_near(moved.left, map.x(3.5), map.y(4.5), 2)) << moved.left.file;

  // Line/Chamfer, Key In Coordinates: a line from the point to (6.5, 4.5);
  // undo takes it away and the point it ended on stays drawn.
  ASSERT_NO_FATAL_FAILURE(key_in("0", "Line/Chamfer", "2", {{"3.5", "4.5", "0", "6.5", "4.5"}}, "33-line"));
  park_pointer();
  const Screenshot lined = settled("36-line");
  ASSERT_TRUE(dark_near(lined, map.x(5.25), map.y(4.5), 2)) << "no line: " << lined.file;
  ASSERT_TRUE(session_->key("ctrl+z"));
  ASSERT_TRUE(
      testsupport::wait_until([&] { return !dark_near(session_->screenshot(), map.x(5.25), map.y(4.5), 2); }, 60s));
  const Repainted undone = repaint("37-undone");
  expect_as_repainted(undone);
  EXPECT_TRUE(dark_near(undone.left, map.x(3.5), map.y(4.5), 2)) << "the point is gone: " << undone.left.file;
  EXPECT_FALSE(dark_near(undone.left, map.x(5.25), map.y(4.5), 2)) << undone.left.file;
}

TEST_F(WindowScreen, ContoursStringsWallsAndDeltaLinesShowWhatTheDrawingHolds) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  ASSERT_NO_FATAL_FAILURE(start("WindowScreenCurves"));

  // Other Curves, Contours: a start, a freehand trace, an end. What was
  // traced is drawn by the repaint too.
  answer("@", "Other Curves", "07-curves-menu");
  answer("7", "Indicate Start", "08-contour-start");
  const std::pair<int, int> trace_start = field_point(0.30, 0.20);
  const int ax = trace_start.first, ay = trace_start.second;
  ASSERT_TRUE(session_->click(ax, ay));
  when("Trace", "09-trace");
  for (int k = 1; k <= 24; ++k) ASSERT_TRUE(session_->move_pointer(ax + 6 * k, ay + k * k / 6));
  ASSERT_TRUE(session_->click(ax + 6 * 24, ay + 24 * 24 / 6));
  when("Indicate Start", "10-next-contour");
  ASSERT_NO_FATAL_FAILURE(to_main_menu("11-main-menu"));
  const Repainted contour = repaint("12-contour");
  expect_as_repainted(contour);
  const Rect traced{ax - 4, ay - 4, 6 * 24 + 8, 24 * 24 / 6 + 8};
  EXPECT_GT(changes(empty_, contour.repainted, traced).count, 60)
      << "the repaint leaves the contour out: " << contour.repainted.file;

  // Other Curves, String: three positions and done, kept as one string; the
  // first position's mark goes with the string's preview.
  answer("@", "Other Curves", "13-curves-menu");
  ASSERT_TRUE(session_->type("4"));
  choose(1, "14-string-start-menu");
  next_button("15-constrained");
  box_gone("15-constrained");
  when("Indicate Position", "16-string-start");
  click(field_point(0.55, 0.18), "17-string-first");
  click(field_point(0.70, 0.18), "18-string-second");
  click(field_point(0.70, 0.30), "19-string-third");
  ASSERT_TRUE(session_->type("]"));
  next_button("20-string-done");
  next_button("21-lines-and-arcs");
  box_gone("21-lines-and-arcs");
  ASSERT_NO_FATAL_FAILURE(to_main_menu("22-main-menu"));
  const Repainted string = repaint("23-string");
  expect_as_repainted(string);

  // Line/Chamfer, Multiple Parallel Lines (Wall), Wall To Right: three
  // positions and done, which closes the wall; its corners are trimmed.
  answer("0", "Line/Chamfer", "24-line-menu");
  ASSERT_TRUE(session_->type("!"));
  choose(2, "25-wall-creation");
  choose(1, "26-wall-start-menu");
  when("Wall Start", "27-wall-start");
  click(field_point(0.30, 0.42), "28-wall-first");
  click(field_point(0.45, 0.42), "29-wall-second");
  click(field_point(0.45, 0.60), "30-wall-third");
  ASSERT_TRUE(session_->type("]"));
  ASSERT_NE(box("31-wall-closed"), 0u);
  ASSERT_NO_FATAL_FAILURE(to_main_menu("32-main-menu"));
  const Repainted wall = repaint("33-wall");
  expect_as_repainted(wall);

  // Line/Chamfer, Delta: from a position, delta (1, 1); Done at the delta
  // asked again keeps the line and goes back to the start menu.
  const unsigned long chained = delta_chain(field_point(0.60, 0.55), {"1", "1"}, "34-delta");
  ASSERT_NE(chained, 0u);
  ASSERT_TRUE(session_->key("Tab Tab Tab Tab space"));
  const unsigned long menu = next_box(chained, "39-delta-done");
  ASSERT_NE(menu, 0u);
  EXPECT_EQ(program_->window_title(menu), "Delta Line - Start Point");
  ASSERT_NO_FATAL_FAILURE(to_main_menu("40-main-menu"));
  const Repainted kept = repaint("41-delta-kept");
  expect_as_repainted(kept);
  const Changes line = changes(wall.repainted, kept.repainted, compared_);
  EXPECT_GT(line.right - line.left, 30) << "no delta line after the repaint: " << kept.repainted.file;
  EXPECT_NEAR(line.right - line.left, line.bottom - line.top, 3) << kept.repainted.file;
  const int step = line.right - line.left;  // pixels a unit

  // Delta again: (1, 0), then (0, 1); the back key (Escape) at the delta
  // asked again takes the second segment back, off the screen too.
  const std::pair<int, int> taken_start = field_point(0.78, 0.60);
  const int ex = taken_start.first, ey = taken_start.second;
  const unsigned long second = delta_chain(taken_start, {"1", "0"}, "42-delta");
  ASSERT_NE(second, 0u);
  park_pointer();
  // The start is the position as the crosshair took it: where the segment
  // across begins.
  Changes across_line;
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        across_line = changes(kept.repainted, session_->screenshot(), {ex - 40, ey - 40, 80 + 2 * step, 80});
        return across_line.right - across_line.left >= step - 2;
      },
      60s));
  const int sx = across_line.left, sy = across_line.top;
  ASSERT_NO_FATAL_FAILURE(type_fields({"0", "1"}));
  const unsigned long third = next_box(second, "47-delta-up");
  ASSERT_NE(third, 0u);
  ASSERT_TRUE(
      testsupport::wait_until([&] { return dark_near(session_->screenshot(), sx + step, sy - step / 2, 2); }, 60s));
  ASSERT_TRUE(session_->key("Escape"));
  ASSERT_NE(next_box(third, "48-taken-back"), 0u);
  ASSERT_NO_FATAL_FAILURE(to_main_menu("49-main-menu"));
  const Repainted back = repaint("50-delta-taken-back");
  expect_as_repainted(back);
  EXPECT_TRUE(dark_near(back.left, sx + step / 2, sy, 1)) << "the first segment is gone: " << back.left.file;
  EXPECT_FALSE(dark_near(back.left, sx + step, sy - step / 2, 2)) << "the segment taken back stays: " << back.left.file;
}

TEST_F(WindowScreen, SelectAndEditDeletesOffTheScreenAndTheTabDataIsReadThenTheDrawingComesBack) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  ASSERT_NO_FATAL_FAILURE(start("WindowScreenEdit"));

  // A point at (2.5, 4.5) and a line from (2.5, 2.5) to (4.5, 2.5), keyed.
  ASSERT_NO_FATAL_FAILURE(key_in("9", "Point", "2", {{"2.5", "4.5"}}, "07-point"));
  park_pointer();
  const Screenshot pointed = settled("10-point");
  const Changes point = changes(empty_, pointed, compared_);
  ASSERT_GT(point.count, 0) << pointed.file;
  const int px = point.left, py = point.top;
  ASSERT_NO_FATAL_FAILURE(key_in("0", "Line/Chamfer", "2", {{"2.5", "2.5", "0", "4.5", "2.5"}}, "11-line"));
  park_pointer();
  const Screenshot lined = settled("14-line");
  const window_steps::PixelRun run = window_steps::longest_new_run(pointed, lined, compared_);
  ASSERT_GT(run.length(), 60) << lined.file;
  const int lx = (run.x0 + run.x1) / 2 + 7, ly = run.y;  // off the grid's line through the middle

  // Edit > Select, Single, the line, Done; Delete (15) in the Select & Edit
  // panel: the line goes off the screen, the point stays.
  ASSERT_TRUE(session_->key("alt+e"));
  ASSERT_TRUE(session_->key("s"));
  choose(1, "15-select-mode");
  click({lx, ly}, "16-line-picked");
  next_button("17-select-done");
  box_gone("17-select-done");
  when("Select & Edit", "18-edit-panel");
  ASSERT_TRUE(session_->type("%"));
  ASSERT_TRUE(testsupport::wait_until([&] { return !dark_near(session_->screenshot(), lx, ly, 1); }, 60s));
  ASSERT_NO_FATAL_FAILURE(to_main_menu("19-main-menu"));
  const Repainted deleted = repaint("20-deleted");
  expect_as_repainted(deleted);
  EXPECT_FALSE(dark_near(deleted.left, lx, ly, 1)) << "the deleted line stays: " << deleted.left.file;
  EXPECT_TRUE(dark_near(deleted.left, px, py, 0)) << deleted.left.file;

  // Additional Applications, Zov User Interface, Zov Utilities, Display Tab
  // Data, the point: its words are read on the screen; a key gives the
  // drawing back, the point no longer picked.
  answer("*", "Additional Applications", "21-applications");
  answer("4", "USER APPLICATIONS", "22-user-applications");
  answer("1", "Dwg Format", "23-format-utilities");
  ASSERT_TRUE(session_->type("5"));
  settled("24-tab-data-pick");
  ASSERT_TRUE(session_->click(px, py));
  const auto listing = testsupport::wait_for_text(*session_, "EC Array", compared_, test_, "25-tab-data", 60s);
  ASSERT_TRUE(listing.has_value()) << "the listing cannot be read";
  // The point's two coordinates are its first two real words.
  EXPECT_TRUE(
      testsupport::contains_all(*listing, {"Getting tab data", "TAB2 Array", "tab3 1 = 2.500", "tab3 2 = 4.500"}))
      << *listing;
  when("Press Any Key", "26-listing-waits");
  ASSERT_TRUE(session_->key("space"));
  ASSERT_TRUE(testsupport::wait_until([&] { return dark_near(session_->screenshot(), px, py, 0); }, 60s));
  ASSERT_NO_FATAL_FAILURE(to_main_menu("27-main-menu"));
  const Repainted back = repaint("28-drawing-back");
  expect_as_repainted(back);
  EXPECT_EQ(back.left.image.pixel(px, py) & 0xFFFFFFu, back.repainted.image.pixel(px, py) & 0xFFFFFFu);
  EXPECT_TRUE(dark_near(back.left, px, py, 0)) << back.left.file;
}

}  // namespace window_screen
