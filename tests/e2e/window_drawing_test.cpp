// Drawing in the main window on a real X display, as a user works it: the
// rubber band, rubber circle, box and crosshair follow the pointer; the
// cursor readout; zooms, repaint, wheel and resize each leave one picture;
// a long run of view changes keeps the program answering; Exit asks about
// unsaved work; an opened drawing keeps the new drawing's colours; PDF export
// from the frame's chooser; the idle program uses no processor time; the
// transform and depth dialogs; a grid snap moves the pointer. Real X input
// (XTest through xdotool), whole-screen screenshots kept as artifacts.
//
// Sections: the user's helpers; pixels and pictures; the echo session; the
// view session; the colours and export session; the transform session.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/window_dialog_user.h"
#include "tests/support/cgm_decoder.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::fold_text;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;

// ---- The user's helpers ----------------------------------------------------------------------

class WindowDrawing : public ::testing::Test {
 public:
  // The screen now, not kept.
  Screenshot shot_quiet() const { return session_->screenshot(); }
  // Keeps a screenshot as a numbered artifact of this test.
  void keep(const Screenshot& shot, const std::string& step) {
    if (!shot.valid()) return;
    char n[16];  // room for any int the counter reaches
    std::snprintf(n, sizeof n, "%02d-", ++shots_);
    const fs::path dir = fs::path(testsupport::artifacts_dir()) / (test_name() + testsupport::program_run_suffix());
    fs::create_directories(dir);
    testsupport::save_artifact(shot.image, dir / (n + step + ".png"));
  }

 protected:
  static void SetUpTestSuite() { session_ = new XSession(); }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static XSession* session_;

  std::string test_name() const { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  int shots_ = 0;
};
XSession* WindowDrawing::session_ = nullptr;

bool is_white(QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }
bool is_dark(QRgb p) { return qGray(p) < 100; }

// The status bar: the strip at the bottom of the main window.
Rect status_bar(const Rect& window) { return {window.x, window.y + window.height - 24, window.width, 24}; }

// The graphics area on the screen: the white field of the drawing, found
// from the main window's right part at half height.
Rect graphics_area(const QImage& img, const Rect& window) {
  const int mid = window.y + window.height / 2;
  int right = window.x + window.width - 8;
  while (right > window.x && !is_white(img.pixel(right, mid))) --right;
  int left = right;
  while (left > window.x && is_white(img.pixel(left - 1, mid))) --left;
  const int column = left + 40;
  int top = mid, bottom = mid;
  while (top > window.y && is_white(img.pixel(column, top - 1))) --top;
  while (bottom < window.y + window.height - 1 && is_white(img.pixel(column, bottom + 1))) ++bottom;
  return {left, top, right - left + 1, bottom - top + 1};
}

// Any of the 3x3 pixels about p is dark.
bool dark_near(const QImage& img, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (img.rect().contains(x + dx, y + dy) && is_dark(img.pixel(x + dx, y + dy))) return true;
  return false;
}

struct Point {
  int x = 0;
  int y = 0;
};

Point along(Point a, Point b, double t) {
  return {int(std::lround(a.x + t * (b.x - a.x))), int(std::lround(a.y + t * (b.y - a.y)))};
}

// How many of the points at 20%..80% of the segment a-b are dark.
int dark_along(const QImage& img, Point a, Point b) {
  int n = 0;
  for (double t : {0.2, 0.35, 0.5, 0.65, 0.8})
    if (dark_near(img, along(a, b, t).x, along(a, b, t).y)) ++n;
  return n;
}

// A circle of radius r about c: dark pixels at its top, bottom, left and
// right, each looked for within 6 pixels (the centre may have been taken to
// the nearest grid node), and light inside: looked at off the lines through
// the centre, which a full-screen crosshair may draw. With `bottom_hidden`
// the bottom is not looked at (a menu panel may cover it).
bool circle_near(const QImage& img, Point c, int r, bool bottom_hidden = false) {
  auto dark_between = [&](int x0, int y0, int dx, int dy) {
    for (int k = -6; k <= 6; ++k)
      if (dark_near(img, x0 + k * dx, y0 + k * dy)) return true;
    return false;
  };
  return dark_between(c.x, c.y - r, 0, 1) && (bottom_hidden || dark_between(c.x, c.y + r, 0, 1)) &&
         dark_between(c.x - r, c.y, 1, 0) && dark_between(c.x + r, c.y, 1, 0) &&
         !dark_near(img, c.x + r / 3, c.y + r / 3);
}

// The centre of a circle of radius r found within `slack` pixels of
// `guess` (looked at every second pixel), if there is one.
std::optional<Point> circle_about(const QImage& img, Point guess, int r, int slack, bool bottom_hidden = false) {
  for (int dy = -slack; dy <= slack; dy += 2)
    for (int dx = -slack; dx <= slack; dx += 2)
      if (circle_near(img, {guess.x + dx, guess.y + dy}, r, bottom_hidden)) return Point{guess.x + dx, guess.y + dy};
  return std::nullopt;
}

// Dark pixels of a region, as a set of offsets, to compare two pictures.
long differing_pixels(const QImage& a, const QImage& b, const Rect& r) {
  long n = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      if (is_dark(a.pixel(x, y)) != is_dark(b.pixel(x, y))) ++n;
  return n;
}

// The rightmost column of r holding a dark pixel; r.x - 1 when none does.
int rightmost_dark(const QImage& img, const Rect& r) {
  for (int x = r.x + r.width - 1; x >= r.x; --x)
    for (int y = r.y; y < r.y + r.height; ++y)
      if (is_dark(img.pixel(x, y))) return x;
  return r.x - 1;
}

long dark_pixels(const QImage& img, const Rect& r) {
  long n = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      if (is_dark(img.pixel(x, y))) ++n;
  return n;
}

// The processor time (user + system, clock ticks) the process has used.
long cpu_ticks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int k = 3; k <= 15 && rest >> field; ++k) {
    if (k == 14) utime = std::stol(field);
    if (k == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// The user at the program: keys, clicks and what the status bar says.
class User {
 public:
  User(WindowDrawing& t, XSession& s, XProgram& p) : test_(t), s_(s), p_(p) {}

  Rect window() const { return p_.geometry(); }

  std::string status(const Screenshot& shot) const { return fold_text(testsupport::ocr(shot, status_bar(window()))); }

  // Waits until the status bar reads `needle`; the last screenshot is kept.
  bool wait_status(const std::string& needle, const std::string& step, std::chrono::milliseconds limit = 60s) {
    bool found = false;
    testsupport::wait_until(
        [&] {
          last_ = test_.shot_quiet();
          found = testsupport::ocr_contains(status(last_), needle);
          return found || !p_.running();
        },
        limit, 300ms);
    test_.keep(last_, step);
    return found;
  }

  // Waits until the status bar no longer reads `needle` (the command moved
  // on); the last screenshot is kept.
  bool wait_status_gone(const std::string& needle, const std::string& step, std::chrono::milliseconds limit = 60s) {
    bool gone = false;
    testsupport::wait_until(
        [&] {
          last_ = test_.shot_quiet();
          gone = last_.valid() && !testsupport::ocr_contains(status(last_), needle);
          return gone || !p_.running();
        },
        limit, 300ms);
    test_.keep(last_, step);
    return gone;
  }

  // Starts the program in a fresh home: the first run's layout form, then
  // the Drawing Menu.
  bool reach_drawing_menu() {
    if (!p_.started() || !p_.wait_for_main_window(60s)) return false;
    // The layout form of the first run is answered field by field.
    testsupport::wait_until([&] { return testsupport::ocr_contains(testsupport::ocr(test_.shot_quiet()), "disp buf"); },
                            60s, 500ms);
    for (int i = 0; i < 10; ++i) s_.key("Return");
    return wait_status("Drawing Menu", "drawing-menu");
  }

  // A new metric drawing named `name`, its grid switched off.
  bool new_drawing(const std::string& name) {
    if (!reach_drawing_menu()) return false;
    const Rect w = window();
    // The attribute bar keeps the keyboard at start: a click in the
    // graphics area takes it.
    s_.click(w.x + w.width - 150, w.y + w.height / 2);
    s_.type("1");
    // Open Drawing asks the drawing in the open chooser: a name of no
    // drawing yet makes a new drawing of that name.
    if (testsupport::wait_for_box_titled(p_, "Open CAD Vek Drawing", 60s) == 0) return false;
    s_.type(name);
    s_.key("Return");
    if (!testsupport::wait_for_box_gone(p_, "Open CAD Vek Drawing", 60s)) return false;
    // "Metric?" is asked in a dialog box: yes.
    if (!answer_dialog("Return")) return false;
    if (!wait_status("Main Menu", "main-menu")) return false;
    // The grid a new drawing shows in dialog mode is switched off.
    s_.key("ctrl+g");
    settled("grid-off");
    return true;
  }

  // The topmost window of the program other than the main window is given
  // the focus and the keys.
  bool answer_dialog(const std::string& keys, std::chrono::milliseconds limit = 60s) {
    const unsigned long box = wait_for_dialog_box(limit);
    if (box == 0) return false;
    p_.activate(box);
    return s_.key(keys);
  }

  // The topmost dialog of the program takes the keyboard.
  bool activate_dialog() {
    const unsigned long box = dialog_box();
    return box != 0 && p_.activate(box);
  }

  // Where a dialog stands once the window manager has placed it (two equal
  // readings in a row).
  Rect placed(unsigned long box) { return window_user::placed_geometry(p_, box); }

  // Clicks the first button of the program's topmost dialog (OK): its
  // buttons lie along its bottom edge.
  bool click_default_button(std::chrono::milliseconds limit = 60s) {
    const unsigned long box = wait_for_dialog_box(limit);
    if (box == 0) return false;
    const Rect r = placed(box);
    return s_.click(r.x + r.width / 4, r.y + r.height - 22);
  }

  // Clicks the second button of the topmost dialog (Done, Cancel).
  bool click_second_button() {
    const unsigned long box = dialog_box();
    if (box == 0) return false;
    const Rect r = placed(box);
    return s_.click(r.x + 3 * r.width / 4, r.y + r.height - 22);
  }

  std::string dialog_title() {
    const unsigned long box = dialog_box();
    return box != 0 ? p_.window_title(box) : std::string();
  }

  // The program's topmost window other than the main window (0: none).
  unsigned long dialog_box() {
    unsigned long box = 0;
    for (unsigned long w : p_.visible_windows())
      if (w != p_.window()) box = w;
    return box;
  }
  unsigned long wait_for_dialog_box(std::chrono::milliseconds limit) {
    unsigned long box = 0;
    testsupport::wait_until([&] { return (box = dialog_box()) != 0; }, limit, 200ms);
    return box;
  }

  // The graphics area as the screen shows it now.
  Rect area() {
    const Screenshot now = test_.shot_quiet();
    return graphics_area(now.image, window());
  }

  // A menu command by its keys ("alt+z", "m", "a"): each key that opens a
  // menu is followed by a wait for it, as a user looks before the next key.
  void menu(std::initializer_list<const char*> keys) { window_steps::choose_by_keys(s_, p_, keys); }

  void move(Point p) { s_.move_pointer(p.x, p.y); }
  void click(Point p) { s_.click(p.x, p.y); }
  void key(const std::string& k) { s_.key(k); }

  // A screenshot once the screen stopped changing (the program drew what the
  // last input asked for): the program is idle (asleep, using no processor
  // time, for a while), and two shots of the screen are alike.
  Screenshot settled(const std::string& step) {
    p_.wait_until_idle(300ms, 60s);
    Screenshot before = test_.shot_quiet();
    testsupport::wait_until(
        [&] {
          Screenshot after = test_.shot_quiet();
          const bool same = after.valid() && before.valid() && after.image == before.image;
          before = after;
          return same;
        },
        60s, 150ms);
    test_.keep(before, step);
    return before;
  }

 private:
  WindowDrawing& test_;
  XSession& s_;
  XProgram& p_;
  Screenshot last_;
};

}  // namespace

namespace {

// ---- The echo session ------------------------------------------------------------------------

TEST_F(WindowDrawing, RubberBandCircleAndBoxFollowThePointerAndDrawingThemTwiceRestoresTheScreen) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, {});
  User u(*this, *session_, program);
  ASSERT_TRUE(u.new_drawing("echo")) << program.output();
  const Rect g = u.area();
  ASSERT_GT(g.width, 300);
  ASSERT_GT(g.height, 300);
  auto at = [&](double fx, double fy) { return Point{g.x + int(fx * g.width), g.y + int(fy * g.height)}; };

  // Waiting at a prompt the program uses no processor time (measured once
  // the start-up's last work is over: a second asleep).
  ASSERT_TRUE(program.wait_until_idle(1s, 60s));
  const long clock_tick = sysconf(_SC_CLK_TCK);
  const long before = cpu_ticks(program.pid());
  std::this_thread::sleep_for(5s);
  const long used = cpu_ticks(program.pid()) - before;
  EXPECT_LT(used * 100, 2 * 5 * clock_tick) << used << " ticks in 5 s";

  // Line > Freehand: after the first click a band runs to the pointer.
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "line-start"));
  const Point A = at(0.25, 0.3), B = at(0.7, 0.75), C = at(0.75, 0.2), D = at(0.2, 0.8);
  u.click(A);
  ASSERT_TRUE(u.wait_status("Indicate Line End", "line-end"));
  u.move(B);
  const Screenshot to_b = u.settled("band-to-b");
  EXPECT_EQ(dark_along(to_b.image, A, B), 5);
  // The crosshair is drawn about the pointer.
  EXPECT_TRUE(dark_near(to_b.image, B.x - 12, B.y) && dark_near(to_b.image, B.x + 12, B.y) &&
              dark_near(to_b.image, B.x, B.y - 12) && dark_near(to_b.image, B.x, B.y + 12));
  u.move(C);
  const Screenshot to_c = u.settled("band-to-c");
  EXPECT_EQ(dark_along(to_c.image, A, C), 5);
  EXPECT_EQ(dark_along(to_c.image, A, B), 0);
  // Drawn twice, the exclusive-or echo leaves the screen as it was.
  u.move(B);
  const Screenshot back = u.settled("band-to-b-again");
  EXPECT_EQ(differing_pixels(to_b.image, back.image, g), 0);

  // The second click leaves the line; the band goes on from its end.
  u.click(C);
  u.move(D);
  const Screenshot made = u.settled("line-made");
  EXPECT_EQ(dark_along(made.image, A, C), 5);
  EXPECT_EQ(dark_along(made.image, C, D), 5);
  EXPECT_EQ(dark_along(made.image, A, B), 0);
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "line-done"));
  const Screenshot done = u.settled("line-done-settled");
  EXPECT_EQ(dark_along(done.image, A, C), 5);
  EXPECT_EQ(dark_along(done.image, C, D), 0);

  // Arc/Circle > Center/Edge: a rubber circle through the pointer.
  u.menu({"alt+a", "n"});
  ASSERT_TRUE(u.wait_status("Indicate", "circle-centre"));
  const Point E = at(0.45, 0.55);
  const int r = g.height / 6;
  u.click(E);
  ASSERT_TRUE(u.wait_status("Indicate Edge", "circle-edge"));
  u.move({E.x + r, E.y});
  const Screenshot rubber = u.settled("rubber-circle");
  EXPECT_TRUE(circle_near(rubber.image, E, r));
  EXPECT_FALSE(dark_near(rubber.image, E.x - r / 2, E.y - r / 2));
  u.click({E.x + r, E.y});
  // The start and end angles are asked in a form: accepted as offered.
  ASSERT_TRUE(u.click_default_button());
  ASSERT_TRUE(u.wait_status("Indicate", "circle-made"));
  u.move(at(0.95, 0.95));
  const Screenshot circle = u.settled("circle-made-settled");
  EXPECT_TRUE(circle_near(circle.image, E, r));
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "circle-done"));

  // Zoom > Max-Min > Points: a box from the first corner to the pointer.
  u.menu({"alt+z", "m", "p"});
  ASSERT_TRUE(u.wait_status("Position 1", "box-first"));
  const Point P = at(0.1, 0.1), Q = at(0.6, 0.45);
  u.click(P);
  ASSERT_TRUE(u.wait_status("Position 2", "box-second"));
  u.move(Q);
  const Screenshot box = u.settled("box");
  EXPECT_EQ(dark_along(box.image, P, {Q.x, P.y}), 5);
  EXPECT_EQ(dark_along(box.image, {Q.x, P.y}, Q), 5);
  EXPECT_EQ(dark_along(box.image, Q, {P.x, Q.y}), 5);
  EXPECT_EQ(dark_along(box.image, {P.x, Q.y}, P), 5);
  u.key("bracketright");
  u.key("bracketright");
  EXPECT_TRUE(u.wait_status_gone("Position", "box-done"));
}

}  // namespace

namespace {

// ---- The view session ------------------------------------------------------------------------

// The zoom the attribute bar shows ("Zoom:" and its value, read by OCR), or
// a negative value when it cannot be read.
// The rows of the attribute bar from the main window's top: "Zoom:" and,
// three rows below, "Const:" with its spin's arrows at the right.
constexpr int ZOOM_ROW_Y = 232;
constexpr int CONST_ROW_Y = ZOOM_ROW_Y + 84;
constexpr int SPIN_ARROW_X = 198;

double bar_zoom(const Screenshot& shot, const Rect& window) {
  // The "Zoom:" row of the attribute bar, label and field.
  const std::string text = fold_text(testsupport::ocr(shot, {window.x, window.y + ZOOM_ROW_Y, 200, 30}, 4));
  const std::size_t at = text.find("zoom");
  if (at == std::string::npos) return -1;
  const std::size_t digit = text.find_first_of("0123456789", at);
  if (digit == std::string::npos) return -1;
  // The field shows four decimals; a point the reading lost is put back.
  const std::size_t end = text.find_first_not_of("0123456789.", digit);
  const std::string number = text.substr(digit, end == std::string::npos ? std::string::npos : end - digit);
  if (number.find('.') == std::string::npos && number.size() > 4) return std::atof(number.c_str()) / 10000.0;
  return std::atof(number.c_str());
}

// The two numbers of the status bar's "X, Y: (x, y)" readout.
bool readout(const std::string& status, double& x, double& y) {
  // The label's "y" may be read as another letter.
  const std::size_t open = status.find('(', status.find("x, "));
  if (open == std::string::npos) return false;
  return std::sscanf(status.c_str() + open, "(%lf, %lf", &x, &y) == 2;
}

TEST_F(WindowDrawing, ZoomsRepaintWheelAndResizeLeaveOnePictureAndTheProgramKeepsAnswering) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, testsupport::checked_exit_options());
  User u(*this, *session_, program);
  ASSERT_TRUE(u.new_drawing("views")) << program.output();
  Rect g = u.area();
  auto at = [&](double fx, double fy) { return Point{g.x + int(fx * g.width), g.y + int(fy * g.height)}; };
  // What the screen shows after View > Repaint, to compare with.
  auto repainted = [&](const std::string& step) {
    u.key("ctrl+r");
    return u.settled(step);
  };
  // Compared right of the left third of the area: the prompt layer keeps
  // the rows there for its text menus and clears them as it needs.
  auto same_picture = [&](const Screenshot& a, const Screenshot& b) {
    return differing_pixels(a.image, b.image, {g.x + g.width / 3, g.y + 3, 2 * g.width / 3 - 3, g.height - 6});
  };

  // Three lines by clicks, closed by the done key; the done key again ends
  // the command.
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "line-start"));
  for (const Point p : {at(0.3, 0.3), at(0.6, 0.7), at(0.7, 0.25)}) {
    u.click(p);
    ASSERT_TRUE(u.wait_status("Indicate Line End", "line-end"));
  }
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "triangle-closed"));
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "triangle"));
  const double first_zoom = bar_zoom(u.settled("triangle-settled"), u.window());

  // A keyed line far outside the window; "Rescale?" yes fits the drawing.
  u.menu({"alt+l", "k"});
  ASSERT_TRUE(u.answer_dialog("ctrl+a"));
  for (const char* v : {"400", "400", "0", "500", "450", "0"}) {
    u.key("ctrl+a");
    session_->type(v);
    u.key("Tab");
  }
  ASSERT_TRUE(u.click_default_button());
  testsupport::wait_until([&] { return u.dialog_title().find("Rescale?") != std::string::npos; }, 60s);
  ASSERT_NE(u.dialog_title().find("Rescale?"), std::string::npos);
  ASSERT_TRUE(u.answer_dialog("Return"));
  // The key-in form comes back for the next line: Done.
  testsupport::wait_until([&] { return u.dialog_title().find("Key in") != std::string::npos; }, 60s);
  ASSERT_TRUE(u.click_second_button());
  ASSERT_TRUE(u.wait_status_gone("Key in", "keyed-line"));
  const Screenshot rescaled = u.settled("rescaled");
  const double fitted_zoom = bar_zoom(rescaled, u.window());
  EXPECT_GT(first_zoom, 0);
  EXPECT_LT(fitted_zoom, first_zoom / 10) << "the keyed line lies far away";
  EXPECT_GT(dark_pixels(rescaled.image, g), 50);

  // Cursor Pos (X,Y): the readout follows the pointer on the status bar, in
  // drawing units: 100 pixels to the right are 100 / zoom units.
  u.menu({"alt+v", "p", "x"});
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "readout-prompt"));
  const Point R = at(0.3, 0.5);
  u.move(R);
  const std::string here = u.status(u.settled("readout-here"));
  u.move({R.x + 100, R.y});
  const std::string there = u.status(u.settled("readout-there"));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(readout(here, x1, y1)) << here;
  ASSERT_TRUE(readout(there, x2, y2)) << there;
  EXPECT_NEAR(x2 - x1, 100 / fitted_zoom, 1.01) << here << " / " << there;
  EXPECT_NEAR(y2, y1, 1.01);
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "readout-done"));

  // Zoom > Max-Min > Auto, then View > Repaint: one and the same picture.
  u.menu({"alt+z", "m", "a"});
  const Screenshot automatic = u.settled("auto-max-min");
  EXPECT_EQ(same_picture(automatic, repainted("auto-repainted")), 0);
  EXPECT_GT(dark_pixels(automatic.image, g), 50);

  // Edit > Undo and Redo of the keyed line, by their shortcuts.
  u.key("ctrl+z");
  const Screenshot undone = u.settled("undo");
  u.key("ctrl+y");
  const Screenshot redone = u.settled("redo");
  EXPECT_GT(same_picture(undone, redone), 0) << "undo took nothing away";

  // Original scale, double, half: each one picture, the bar's zoom follows.
  u.menu({"alt+z", "o"});
  const Screenshot original = u.settled("original-scale");
  EXPECT_EQ(same_picture(original, repainted("original-repainted")), 0);
  const double z0 = bar_zoom(original, u.window());
  u.menu({"alt+z", "s", "d"});
  const Screenshot doubled = u.settled("double");
  EXPECT_NEAR(bar_zoom(doubled, u.window()), 2 * z0, 0.01 * z0 + 0.01);
  EXPECT_EQ(same_picture(doubled, repainted("double-repainted")), 0);
  u.menu({"alt+z", "s", "h"});
  const Screenshot halved = u.settled("half");
  EXPECT_NEAR(bar_zoom(halved, u.window()), z0, 0.01 * z0 + 0.01);
  EXPECT_EQ(same_picture(halved, repainted("half-repainted")), 0);
  EXPECT_EQ(same_picture(halved, original), 0);

  // One wheel step forward at the operations menu: 3 percent closer.
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Zoom Control", "zoom-left"));
  session_->click(g.x + g.width / 2, g.y + g.height / 2, 4);
  const Screenshot wheeled = u.settled("wheel");
  EXPECT_NEAR(bar_zoom(wheeled, u.window()), 1.03 * z0, 0.01 * z0 + 0.01);
  EXPECT_EQ(same_picture(wheeled, repainted("wheel-repainted")), 0);

  // A larger window: the drawing is laid out over the new graphics area.
  session_->run_tool({"xdotool", "windowsize", std::to_string(program.window()), "1200", "900"});
  const Screenshot resized = u.settled("resized");
  const Rect bigger = graphics_area(resized.image, u.window());
  EXPECT_GT(bigger.width, g.width + 100);
  EXPECT_GT(bigger.height, g.height + 100);
  g = bigger;
  EXPECT_GT(dark_pixels(resized.image, g), 50);
  EXPECT_EQ(same_picture(resized, repainted("resized-repainted")), 0);

  // Tools > Dynamic, then Pan > Left: the step is drawn from the picture
  // recorded when the module began, moved left by a share of the area; the
  // upper half is looked at, above the module's menu box.
  const Rect upper{g.x + 3, g.y + 3, g.width - 6, g.height / 2};
  u.menu({"alt+t", "y"});
  const Screenshot dynamic = u.settled("dynamic");
  u.menu({"alt+p", "l"});
  const Screenshot panned = u.settled("dynamic-pan-left");
  const int right_before = rightmost_dark(dynamic.image, upper), right_after = rightmost_dark(panned.image, upper);
  ASSERT_GT(right_before, upper.x) << "nothing drawn in the upper half";
  EXPECT_GT(right_before - right_after, g.width / 10) << right_before << " -> " << right_after;
  EXPECT_LT(right_before - right_after, g.width / 3) << right_before << " -> " << right_after;
  EXPECT_GT(dark_pixels(panned.image, upper), 50);

  // The program still answers its menus: File > Exit asks about the unsaved
  // work, and No ends the program.
  u.menu({"alt+f", "x"});
  testsupport::wait_until([&] { return !u.dialog_title().empty(); }, 60s);
  EXPECT_EQ(u.dialog_title(), "Save the Drawing Modifications?");
  ASSERT_TRUE(u.answer_dialog("alt+n"));
  const std::optional<int> status = program.wait_exit(60s);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0) << program.output();
}

// ---- The colours and export session ------------------------------------------------------------

// The colour of the darkest pixel within `reach` pixels of p.
QRgb darkest_near(const QImage& img, Point p, int reach = 3) {
  QRgb best = img.pixel(p.x, p.y);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (img.rect().contains(p.x + dx, p.y + dy) && qGray(img.pixel(p.x + dx, p.y + dy)) < qGray(best))
        best = img.pixel(p.x + dx, p.y + dy);
  return best & 0xFFFFFFu;
}

TEST_F(WindowDrawing, AKeyedCircleLiesWhereTheViewPutsItIsExportedAndReopensInTheSameColours) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, {});
  User u(*this, *session_, program);
  ASSERT_TRUE(u.new_drawing("reopen")) << program.output();
  const Rect g = u.area();
  auto at = [&](double fx, double fy) { return Point{g.x + int(fx * g.width), g.y + int(fy * g.height)}; };
  const Point blank = at(0.9, 0.1);

  // A line by clicks, with the readout on: the drawing point under C (to
  // the drawing's decimals) will be the circle's centre.
  u.menu({"alt+v", "p", "x"});
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "line-start"));
  const Point C = at(0.6, 0.5);
  u.move(C);
  const Screenshot centre_shot = u.settled("readout-centre");
  const std::string here = u.status(centre_shot);
  double cx = 0, cy = 0;
  ASSERT_TRUE(readout(here, cx, cy)) << here;
  const double pixels_per_unit = bar_zoom(centre_shot, u.window());
  ASSERT_GT(pixels_per_unit, 0);
  const Point A = at(0.4, 0.2), B = at(0.45, 0.8);
  u.click(A);
  ASSERT_TRUE(u.wait_status("Indicate Line End", "line-end"));
  u.click(B);
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "line-done"));
  u.move(at(0.95, 0.95));
  const Screenshot drawn = u.settled("line-drawn");
  const QRgb background = drawn.image.pixel(blank.x, blank.y) & 0xFFFFFFu;
  const QRgb line_colour = darkest_near(drawn.image, along(A, B, 0.5));
  EXPECT_EQ(background, 0xFFFFFFu) << "a new drawing shows on white";
  EXPECT_LT(qGray(line_colour), 100) << "its lines are dark";

  // Arc/Circle > Key In Coordinates: the centre at the readout's point,
  // radius 2 from 0 to 360 degrees; Done ends the next centre form.
  char number[32];
  u.menu({"alt+a", "k"});
  ASSERT_TRUE(u.answer_dialog("ctrl+a"));
  for (const double v : {cx, cy, 0.0}) {
    std::snprintf(number, sizeof number, "%.4f", v);
    u.key("ctrl+a");
    session_->type(number);
    u.key("Tab");
  }
  // The radius form is a box of its own, with the centre form's title.
  const unsigned long centre_form = u.dialog_box();
  ASSERT_TRUE(u.click_default_button());
  testsupport::wait_until(
      [&] {
        const unsigned long box = u.dialog_box();
        return box != 0 && box != centre_form;
      },
      60s);
  u.settled("radius-form");
  ASSERT_TRUE(u.answer_dialog("ctrl+a"));
  for (const char* v : {"2", "0", "360"}) {
    u.key("ctrl+a");
    session_->type(v);
    u.key("Tab");
  }
  ASSERT_TRUE(u.click_default_button());
  u.settled("next-centre-form");
  ASSERT_TRUE(u.click_second_button());
  u.move(at(0.95, 0.95));
  const Screenshot circle = u.settled("keyed-circle");
  // The readout rounds to the drawing's decimals: the centre lies within
  // half a unit of C, the radius is two units at the bar's zoom. The
  // Arc/Circle menu panel in the corner covers the circle's bottom.
  const int radius = int(std::lround(2 * pixels_per_unit));
  ASSERT_GT(radius, 8) << "the circle is too small to see at this zoom";
  const int slack = int(std::ceil(pixels_per_unit / 2)) + 2;
  const std::optional<Point> centre = circle_about(circle.image, C, radius, slack, true);
  ASSERT_TRUE(centre.has_value()) << "no circle of radius " << radius << " px about " << C.x << ", " << C.y;

  // File > Save, then File > Export... as a PDF named in the chooser: the
  // page holds the drawing's strokes.
  // A drawing never saved is named in the Save As chooser.
  u.key("ctrl+s");
  const fs::path saved = program.sandbox() / "reopen.dwg";
  // The drawing was named when it was made: the save may go straight to
  // the file, so whichever comes first is taken.
  testsupport::wait_until([&] { return fs::exists(saved) || !u.dialog_title().empty(); }, 60s);
  if (!u.dialog_title().empty()) {
    u.settled("save-as-chooser");
    ASSERT_TRUE(u.answer_dialog("ctrl+a"));
    session_->type(saved.string());
    u.key("Return");
  }
  testsupport::wait_until([&] { return fs::exists(saved) && u.dialog_title().empty(); }, 60s);
  // The save says so on the status bar, though the menu follows at once.
  EXPECT_TRUE(u.wait_status("Drawing Has Been Saved", "saved-said", 60s));
  u.settled("saved");
  ASSERT_TRUE(fs::exists(saved)) << "the drawing was not saved";
  // File > Export... with `path` typed in the chooser; whatever the command
  // asks next is answered as offered: a box with its default (OK of the
  // output dialog, which shows the exported path), a position with a click
  // in the graphics area; until `written` holds.
  // `notice`: what the status bar says once the file is written (nothing to
  // look for when empty).
  auto export_as = [&](const fs::path& path, const std::function<bool()>& written, const std::string& step,
                       const std::string& notice) {
    u.menu({"alt+f", "e"});
    testsupport::wait_until([&] { return u.dialog_title().find("Export") != std::string::npos; }, 60s);
    ASSERT_NE(u.dialog_title().find("Export"), std::string::npos);
    u.settled(step + "-chooser");
    ASSERT_TRUE(u.answer_dialog("ctrl+a"));
    session_->type(path.string());
    u.key("Return");
    std::string asked;
    for (int k = 0; k < 12 && !written(); ++k) {
      testsupport::wait_until(
          [&] {
            if (written() || !u.dialog_title().empty()) return true;
            const std::string now = u.status(shot_quiet());
            return testsupport::ocr_contains(now, "indicate") || testsupport::ocr_contains(now, "select");
          },
          20s);
      if (written()) break;
      const Screenshot question = u.settled(step + "-question");
      const std::string title = u.dialog_title();
      asked += "[" + title + " | " + u.status(question) + "] ";
      if (title == "Acrobat PDF Output" || title == "CGM Output") {
        ASSERT_TRUE(u.answer_dialog("Return")) << asked;
      } else if (!title.empty()) {
        ASSERT_TRUE(u.click_default_button()) << asked;
      } else if (testsupport::ocr_contains(u.status(question), "indicate")) {
        u.click(at(0.2, 0.9));
      } else if (testsupport::ocr_contains(u.status(question), "select")) {
        u.key("1");  // a list of the command: its first option
      } else {
        break;
      }
    }
    testsupport::wait_until(written, 60s);
    if (!notice.empty()) {
      EXPECT_TRUE(u.wait_status(notice, step + "-said", 60s));
    }
    u.settled(step + "-written");
    ASSERT_TRUE(written()) << "no whole " << path << " after " << asked;
  };
  auto file_ends_with = [](const fs::path& path, const std::string& mark) {
    return [path, mark] {
      std::ifstream in(path, std::ios::binary);
      const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      return all.find(mark) != std::string::npos;
    };
  };
  // The PDF is written once it ends with the trailer's end mark.
  const fs::path pdf = program.sandbox() / "chosen.pdf";
  ASSERT_NO_FATAL_FAILURE(export_as(pdf, file_ends_with(pdf, "%%EOF"), "export-pdf", "PDF File Written"));
  const fs::path page =
      fs::path(testsupport::artifacts_dir()) / (test_name() + testsupport::program_run_suffix()) / "page";
  ASSERT_TRUE(session_->run_tool({"pdftoppm", "-r", "60", "-png", "-singlefile", pdf.string(), page.string()}));
  QImage pixels(QString::fromStdString(page.string() + ".png"));
  ASSERT_FALSE(pixels.isNull());
  long ink = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (qGray(pixels.pixel(x, y)) < 230) ++ink;
  // A circle of two units alone leaves hundreds of grey pixels at 60 dpi.
  EXPECT_GT(ink, 100) << "the page is blank";

  // Exported as CGM: the CGM Output dialog shows the chosen path and OK
  // takes its clear text, letter paper, fitted scale and lower-left corner;
  // the file keeps the name as chosen. The test's decoder finds the line
  // and the circle: one stroke of many points at one distance from their
  // middle.
  const fs::path cgm = program.sandbox() / "Chosen.CGM";
  ASSERT_NO_FATAL_FAILURE(export_as(cgm, file_ends_with(cgm, "EndMF;\n"), "export-cgm", ""));
  const testsupport::CgmPictureData metafile = testsupport::decode_cgm_clear_text(testsupport::read_file(cgm));
  EXPECT_EQ(metafile.error, "");
  EXPECT_EQ(metafile.metafile_name, "reopen, sheet 0");
  bool round = false;
  for (const testsupport::CgmStroke& s : metafile.lines) {
    if (s.points.size() < 16) continue;
    double mx = 0, my = 0;
    for (const testsupport::CgmPoint q : s.points) mx += q.x, my += q.y;
    mx /= static_cast<double>(s.points.size()), my /= static_cast<double>(s.points.size());
    double low = 1e9, high = 0;
    for (const testsupport::CgmPoint q : s.points) {
      const double r = std::hypot(q.x - mx, q.y - my);
      low = std::min(low, r), high = std::max(high, r);
    }
    round = round || (low > 100 && high - low <= 0.05 * high);
  }
  EXPECT_TRUE(round) << metafile.lines.size() << " strokes, none a circle";
  EXPECT_GE(metafile.lines.size(), 2u);

  // File > Open of the saved drawing: the same background; the drawing is
  // fitted to the graphics area, as every opened drawing is, so the circle
  // is looked for where the readout's mapping puts its centre, at the new
  // zoom, and drawn in the line's colour.
  u.key("ctrl+o");
  testsupport::wait_until([&] { return !u.dialog_title().empty(); }, 60s);
  u.settled("open-chooser");
  ASSERT_TRUE(u.answer_dialog("ctrl+a"));
  session_->type(saved.string());
  u.key("Return");
  ASSERT_TRUE(u.wait_status("Main Menu", "reopened"));
  u.move(at(0.95, 0.95));
  const Screenshot reopened = u.settled("reopened-settled");
  EXPECT_EQ(reopened.image.pixel(blank.x, blank.y) & 0xFFFFFFu, background);
  const double fitted_ppu = bar_zoom(reopened, u.window());
  ASSERT_GT(fitted_ppu, 0);
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "reopened-line-start"));
  // In a corner, so that the crosshair's lines keep off the circle.
  const Point P = at(0.95, 0.05);
  u.move(P);
  const Screenshot mapped = u.settled("reopened-readout");
  double px = 0, py = 0;
  ASSERT_TRUE(readout(u.status(mapped), px, py)) << u.status(mapped);
  const Point guess{P.x + int(std::lround((cx - px) * fitted_ppu)), P.y - int(std::lround((cy - py) * fitted_ppu))};
  const int fitted_radius = int(std::lround(2 * fitted_ppu));
  const int fitted_slack = int(std::ceil(fitted_ppu / 2)) + 2;
  const std::optional<Point> fitted_centre = circle_about(mapped.image, guess, fitted_radius, fitted_slack);
  ASSERT_TRUE(fitted_centre.has_value()) << "no circle of radius " << fitted_radius << " px about " << guess.x << ", "
                                         << guess.y;
  // Within the reach the circle search allows (6 pixels and one more about
  // each).
  EXPECT_EQ(darkest_near(mapped.image, {fitted_centre->x, fitted_centre->y + fitted_radius}, 8), line_colour);

  // The bar's Const spin while the line waits for its start: down from
  // view 1 to the last of the drawing's eight views, and up again.
  const Rect w = u.window();
  auto const_row = [&](const std::string& step) {
    return fold_text(testsupport::ocr(u.settled(step), {w.x, w.y + CONST_ROW_Y, 200, 30}, 4));
  };
  EXPECT_NE(const_row("const-before").find('1'), std::string::npos);
  u.click({w.x + SPIN_ARROW_X, w.y + CONST_ROW_Y + 20});
  const std::string down = const_row("const-down");
  EXPECT_NE(down.find('8'), std::string::npos) << down;
  u.click({w.x + SPIN_ARROW_X, w.y + CONST_ROW_Y + 10});
  const std::string up = const_row("const-up");
  EXPECT_NE(up.find('1'), std::string::npos) << up;
  // Back over the drawing the status bar shows the prompt again: the line
  // still waits for its start.
  u.move(P);
  EXPECT_TRUE(u.wait_status("Indicate Line Start", "still-waiting"));
}

}  // namespace

namespace {

// ---- The transform session -------------------------------------------------------------------

// The depth the attribute bar's "Z:" row shows, or a negative value when it
// cannot be read.
constexpr int DEPTH_ROW_Y = ZOOM_ROW_Y + 28;

double bar_depth(const Screenshot& shot, const Rect& window) {
  const std::string text = fold_text(testsupport::ocr(shot, {window.x, window.y + DEPTH_ROW_Y, 200, 30}, 4));
  const std::size_t at = text.find("z:");
  if (at == std::string::npos) return -1;
  const std::size_t digit = text.find_first_of("-0123456789", at);
  return digit == std::string::npos ? -1 : std::atof(text.c_str() + digit);
}

// The selection of dialog mode: "Entity Select Mode", Single, a click on
// the entity, then DONE in the mode menu.
bool pick_single(User& u, Point on, const std::string& step) {
  // The menu's title is its prompt record, blank-padded.
  auto shown = [&] { return u.dialog_title().rfind("Entity Select Mode", 0) == 0; };
  if (!testsupport::wait_until(shown, 60s, 200ms)) return false;
  u.settled(step + "-select-mode");
  // Single, the first row of the list, then its Select button.
  u.activate_dialog();
  u.key("Down");
  u.key("Up");
  u.settled(step + "-single");
  u.key("Return");
  if (!testsupport::wait_until([&] { return !shown(); }, 60s, 200ms)) {
    u.settled(step + "-still-select-mode");
    return false;
  }
  u.settled(step + "-pick");
  u.click(on);
  // The mode menu again: its button with no row chosen is DONE.
  if (!testsupport::wait_until(shown, 60s, 200ms)) return false;
  u.settled(step + "-picked");
  if (!u.click_default_button()) return false;
  return testsupport::wait_until([&] { return !shown(); }, 60s, 200ms);
}

// Modify > Translate and Copy/Rotate and View > Depth in the windows style
// ask their dialogs first: the keyed delta moves the picked line, the
// rotation copies it about the indicated base, Cancel leaves the drawing as
// it was, and the Depth dialog sets the depth the attribute bar shows. Then
// a click snapped to the shown grid takes the pointer to the node.
TEST_F(WindowDrawing, TheTransformDialogsMoveAndCopyAPickedLineAndTheDepthDialogSetsTheDepth) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, {});
  User u(*this, *session_, program);
  ASSERT_TRUE(u.new_drawing("moves")) << program.output();
  // The pointer off the window while the area is measured: over the
  // graphics area at the main menu it opens the menu box.
  const Rect w = u.window();
  u.move({w.x + w.width + 40, w.y + w.height / 4});
  const Screenshot area_shot = u.settled("area");
  const Rect g = graphics_area(area_shot.image, w);
  ASSERT_GT(g.width, 300);
  ASSERT_GT(g.height, 300);
  auto at = [&](double fx, double fy) { return Point{g.x + int(fx * g.width), g.y + int(fy * g.height)}; };
  const Point corner{w.x + w.width + 40, w.y + w.height / 4};
  const double ppu = bar_zoom(u.settled("zoom"), u.window());
  ASSERT_GT(ppu, 2) << "the lines would move too little to see";

  // Distances in whole quarter units, about a quarter of the area wide.
  const double length = std::floor(g.width * 0.2 / ppu * 4) / 4;
  const double shift = std::floor(length * 2) / 4;
  ASSERT_GT(shift, 0) << "zoom " << ppu << ", area " << g.width;
  auto pixels = [&](double units) { return int(std::lround(units * ppu)); };
  char number[32];

  // A horizontal line by clicks.
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "line-start"));
  // Low and left in the area: clear of the dialogs over the middle of the
  // window and of the menu box at the lower right.
  const Point A = at(0.05, 0.92);
  const Point B{A.x + pixels(length), A.y};
  u.click(A);
  ASSERT_TRUE(u.wait_status("Indicate Line End", "line-end"));
  u.click(B);
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "line-done"));
  u.move(corner);
  const Screenshot drawn = u.settled("line-drawn");
  ASSERT_EQ(dark_along(drawn.image, A, B), 5);

  // Modify > Translate: Delta (shift, shift) in the dialog, then the line
  // picked.
  u.menu({"alt+m", "t"});
  const unsigned long translation = testsupport::wait_for_box_titled(program, "Translation", 60s);
  ASSERT_NE(translation, 0u) << "no Translation dialog";
  u.settled("translation-dialog");
  program.activate(translation);
  u.key("alt+d");
  // The mnemonic clicks the button a moment later: only then may dX take
  // the keyboard.
  u.settled("delta-chosen");
  std::snprintf(number, sizeof number, "%.2f", shift);
  for (const char* field : {"alt+x", "alt+y"}) {
    u.key(field);
    u.key("ctrl+a");
    session_->type(number);
  }
  u.settled("translation-keyed");
  u.key("Return");
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Translation", 60s));
  ASSERT_TRUE(pick_single(u, along(A, B, 0.5), "translate"));
  const Point dA{A.x + pixels(shift), A.y - pixels(shift)};
  const Point dB{B.x + pixels(shift), B.y - pixels(shift)};
  Screenshot moved;
  testsupport::wait_until(
      [&] {
        u.move(corner);
        moved = shot_quiet();
        return dark_along(moved.image, dA, dB) == 5;
      },
      60s, 500ms);
  moved = u.settled("translated");
  EXPECT_EQ(dark_along(moved.image, dA, dB), 5) << "the line is not at its new place";
  EXPECT_EQ(dark_along(moved.image, A, B), 0) << "the line is still at its old place";

  // Cancel in the Translation dialog leaves everything as it was.
  ASSERT_TRUE(u.wait_status("Select your next operation", "next-operation"));
  const Screenshot before_cancel = u.settled("before-cancel");
  u.menu({"alt+m", "t"});
  const unsigned long again = testsupport::wait_for_box_titled(program, "Translation", 60s);
  ASSERT_NE(again, 0u);
  program.activate(again);
  u.key("Escape");
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Translation", 60s));
  ASSERT_TRUE(u.wait_status("Select your next operation", "cancelled"));
  u.move(corner);
  const Screenshot after_cancel = u.settled("after-cancel");
  EXPECT_EQ(differing_pixels(before_cancel.image, after_cancel.image, g), 0);

  // Modify > Copy/Rotate: 90 degrees about the line's start, one copy.
  u.menu({"alt+m", "o"});
  const unsigned long rotate = testsupport::wait_for_box_titled(program, "Rotate", 60s);
  ASSERT_NE(rotate, 0u) << "no Rotate dialog";
  program.activate(rotate);
  u.key("alt+a");
  u.key("ctrl+a");
  session_->type("90");
  u.settled("rotate-keyed");
  u.key("Return");
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Rotate", 60s));
  ASSERT_TRUE(pick_single(u, along(dA, dB, 0.5), "rotate"));
  ASSERT_TRUE(u.wait_status("Indicate Rotate Base Position", "rotate-base"));
  u.click(dA);
  // Counter-clockwise on the screen: the copy runs up from the base.
  const Point up{dA.x, dA.y - (dB.x - dA.x)};
  Screenshot copied;
  testsupport::wait_until(
      [&] {
        u.move(corner);
        copied = shot_quiet();
        return dark_along(copied.image, dA, up) == 5;
      },
      60s, 500ms);
  copied = u.settled("rotated-copy");
  EXPECT_EQ(dark_along(copied.image, dA, up), 5) << "no rotated copy";
  EXPECT_EQ(dark_along(copied.image, dA, dB), 5) << "the original went";

  // View > Depth: the Depth dialog, its depth keyed.
  ASSERT_TRUE(u.wait_status("Select your next operation", "before-depth"));
  u.menu({"alt+v", "d"});
  const unsigned long depth = testsupport::wait_for_box_titled(program, "Depth", 60s);
  ASSERT_NE(depth, 0u) << "no Depth dialog";
  program.activate(depth);
  u.key("alt+d");
  u.key("ctrl+a");
  session_->type("2.5");
  u.settled("depth-keyed");
  u.key("Return");
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Depth", 60s));
  double shown = -1;
  testsupport::wait_until(
      [&] {
        shown = bar_depth(shot_quiet(), u.window());
        return std::fabs(shown - 2.5) < 1e-3;
      },
      60s, 500ms);
  u.settled("depth-set");
  EXPECT_NEAR(shown, 2.5, 1e-3);

  // With the grid shown (at a quarter of the zoom, where its lines fit), a
  // click at a position takes the nearest grid node, and the pointer goes
  // there too.
  u.menu({"alt+z", "s", "h"});
  u.settled("half");
  u.menu({"alt+z", "s", "h"});
  u.settled("quarter");
  u.key("ctrl+g");
  u.settled("grid-on");
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "snap-start"));
  const Point off_node = at(0.43, 0.37);
  u.click(off_node);
  ASSERT_TRUE(u.wait_status("Indicate Line End", "snapped"));
  const auto where = session_->run_tool({"xdotool", "getmouselocation", "--shell"});
  ASSERT_TRUE(where.has_value());
  int px = -1, py = -1;
  std::sscanf(where->c_str(), "X=%d Y=%d", &px, &py);
  EXPECT_TRUE(px != off_node.x || py != off_node.y) << "the pointer stayed at " << px << ", " << py;
  // The nearest node lies within one grid square (ten units at most).
  EXPECT_LT(std::hypot(px - off_node.x, py - off_node.y), 10 * ppu / 4) << px << ", " << py;
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "snap-done"));
}

// ---- The draftsman's session -------------------------------------------------------------------

// The program's topmost box other than the main window answered by keys:
// a list box takes the item `row` (from 1) with the arrow keys and Return
// (End first, so that the first item is chosen, not only current).
bool pick_list_row(User& u, int row) {
  std::string keys = "End Home";
  for (int k = 1; k < row; ++k) keys += " Down";
  return u.answer_dialog(keys + " Return");
}

// The selection's mode box is up (its title is padded with blanks).
bool selecting(User& u) { return u.dialog_title().find("Entity Select Mode") != std::string::npos; }

// The selection's mode box answered with the done key, which ends the
// selection (Return would take the mode the list stands on), until the box
// is gone.
bool finish_selection(User& u) {
  for (int k = 0; k < 4 && selecting(u); ++k) {
    const unsigned long box = u.dialog_box();
    if (!u.answer_dialog("bracketright")) return false;
    testsupport::wait_until([&] { return u.dialog_box() != box; }, 20s);
    u.settled("selection-done");
  }
  return !selecting(u);
}

TEST_F(WindowDrawing, TheDraftsmansSessionDrawsWhatItMakesAndKeepsTheWindowUsable) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, testsupport::checked_exit_options());
  User u(*this, *session_, program);
  ASSERT_TRUE(u.new_drawing("bracket")) << program.output();
  const Rect g = u.area();
  auto at = [&](double fx, double fy) { return Point{g.x + int(fx * g.width), g.y + int(fy * g.height)}; };

  // A square by clicks: Line > Freehand, closed by the done key.
  const Point A = at(0.2, 0.25), B = at(0.55, 0.25), C = at(0.55, 0.75), D = at(0.2, 0.75);
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "square-start"));
  for (const Point p : {A, B, C, D}) u.click(p);
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "square-closed"));
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "square"));

  // A second square, crosshatched from the menu: Drafting > Misc >
  // X-Hatch, the material and settings in its dialog, tolerances given.
  const Point E = at(0.65, 0.3), F = at(0.85, 0.3), G = at(0.85, 0.6), H = at(0.65, 0.6);
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "square2-start"));
  for (const Point p : {E, F, G, H}) u.click(p);
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "square2-closed"));
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Indicate", "square2"));
  u.menu({"alt+r", "m", "h"});
  testsupport::wait_until([&] { return u.dialog_title() == "Cross Hatching"; }, 60s);
  u.settled("hatch-dialog");
  ASSERT_EQ(u.dialog_title(), "Cross Hatching");
  // A spacing that fits the square (a metric drawing's default is 6.35).
  ASSERT_TRUE(u.answer_dialog("alt+d"));
  u.key("ctrl+a");
  session_->type("0.2");
  u.key("alt+i");
  u.key("ctrl+a");
  session_->type("0.01");
  u.key("alt+o");
  u.key("ctrl+a");
  session_->type("0.01");
  u.settled("hatch-dialog-filled");
  u.key("Return");
  // The boundary is asked: its four lines, picked one at a time.
  testsupport::wait_until([&] { return selecting(u); }, 60s);
  u.settled("hatch-boundary");
  ASSERT_TRUE(pick_list_row(u, 1));
  for (const Point p : {along(E, F, 0.5), along(F, G, 0.5), along(G, H, 0.5), along(H, E, 0.5)}) {
    ASSERT_TRUE(u.wait_status("Select Line Or Curve", "hatch-pick"));
    u.click(p);
  }
  u.key("bracketright");
  // No island (the done key with nothing picked): the crosshatch is built
  // and shown, and its question asked; yes keeps it, and the same at the
  // next main boundary ends the command.
  testsupport::wait_until([&] { return selecting(u); }, 60s);
  u.settled("hatch-island");
  ASSERT_TRUE(finish_selection(u));
  // The crosshatch is on the screen while its question (a box of the
  // program's own title, "Are the Results As Desired?") is asked.
  testsupport::wait_until([&] { return !u.dialog_title().empty() && !selecting(u); }, 60s);
  ASSERT_EQ(u.dialog_title(), "zovozi") << "no question after the crosshatch";
  const Screenshot hatched = u.settled("hatch-built");
  long shown_inside = 0;
  for (int y = E.y + 4; y < H.y - 4; ++y)
    for (int x = E.x + 4; x < F.x - 4; ++x) shown_inside += is_dark(hatched.image.pixel(x, y)) ? 1 : 0;
  EXPECT_GT(shown_inside, (F.x - E.x) * 2) << "the crosshatch is not shown when its question is asked";
  ASSERT_TRUE(u.answer_dialog("Return"));
  testsupport::wait_until([&] { return selecting(u); }, 60s);
  ASSERT_TRUE(finish_selection(u));
  ASSERT_TRUE(u.wait_status_gone("Cross-Hatching", "hatch-done"));
  // Hatch lines at 45 degrees cross the square: the diagonal of the square
  // from E to G meets them, and no line lies outside it.
  const Screenshot after_hatch = u.settled("hatch-seen");
  EXPECT_GE(dark_along(after_hatch.image, along(E, G, 0.1), along(E, G, 0.9)), 1);
  long inside = 0, outside = 0;
  for (int y = E.y + 4; y < H.y - 4; ++y)
    for (int x = E.x + 4; x < F.x - 4; ++x) inside += is_dark(after_hatch.image.pixel(x, y)) ? 1 : 0;
  for (int y = E.y + 4; y < H.y - 4; ++y)
    for (int x = F.x + 6; x < F.x + 40; ++x) outside += is_dark(after_hatch.image.pixel(x, y)) ? 1 : 0;
  EXPECT_GT(inside, (F.x - E.x) * 2) << "no hatch lines inside the square";
  EXPECT_EQ(outside, 0) << "hatch lines outside the square";

  // Arc/Circle > Fillet at the corner B.
  u.menu({"alt+a", "f", "Return"});
  u.settled("fillet-modes");
  ASSERT_TRUE(pick_list_row(u, 1));
  u.settled("fillet-next");
  u.key("1");
  u.settled("fillet-single");
  u.click(at(0.45, 0.25));
  u.settled("fillet-first");
  u.click(at(0.55, 0.35));
  u.settled("fillet-second");
  ASSERT_TRUE(u.answer_dialog("ctrl+a"));
  session_->type("1");
  u.settled("fillet-radius");
  ASSERT_TRUE(u.click_default_button());
  u.settled("fillet-after-radius");
  u.click(at(0.5, 0.32));
  // The fillet is drawn as soon as it is made: an arc of the keyed radius
  // (1 unit, the bar's zoom in pixels) from the top edge to the right edge,
  // and the corner it rounds gone.
  u.move(at(0.9, 0.9));
  const Screenshot filleted = u.settled("fillet-made");
  const double ppu = bar_zoom(filleted, u.window());
  ASSERT_GT(ppu, 10);
  const int r = int(std::lround(ppu));
  const Point centre{B.x - r, B.y + r};
  const double c45 = std::sqrt(0.5);
  EXPECT_TRUE(dark_near(filleted.image, centre.x + int(r * c45), centre.y - int(r * c45))) << "no arc at 45 degrees";
  EXPECT_FALSE(dark_near(filleted.image, B.x - 2, B.y + 2)) << "the corner is still there";
  // No pick marker is left on the two lines picked (their midpoints): only
  // the lines themselves are dark there.
  const Point top_middle = along(A, B, 0.5), right_middle = along(B, C, 0.5);
  EXPECT_EQ(dark_pixels(filleted.image, {top_middle.x - 5, top_middle.y - 7, 11, 5}), 0) << "a pick marker is left";
  EXPECT_EQ(dark_pixels(filleted.image, {right_middle.x + 3, right_middle.y - 5, 5, 11}), 0) << "a pick marker is left";
  u.key("bracketright");
  u.key("bracketright");
  ASSERT_TRUE(u.wait_status_gone("Fillet", "fillet-left"));

  // Line > Freehand: the crosshair over the square's bottom edge leaves the
  // edge whole while it lies on it, and after it moved away.
  u.menu({"alt+l", "f"});
  ASSERT_TRUE(u.wait_status("Indicate Line Start", "crosshair-start"));
  u.move(along(D, C, 0.5));
  const Screenshot on_line = u.settled("crosshair-on-line");
  EXPECT_EQ(dark_along(on_line.image, D, C), 5);
  u.move(at(0.8, 0.9));
  const Screenshot off_line = u.settled("crosshair-off-line");
  EXPECT_EQ(dark_along(off_line.image, D, C), 5);
  // Away from the window (over the attribute bar) no crosshair is left.
  const Rect w = u.window();
  u.move({w.x + 60, w.y + w.height / 2});
  const Screenshot away = u.settled("crosshair-away");
  EXPECT_EQ(dark_pixels(away.image, {g.x + 3, at(0, 0.8).y, g.width - 6, 1}), 0) << "a crosshair line is left";

  // The wheel at the line's start zooms (3 percent a step) and the line
  // command goes on: its question is asked again.
  const double before_wheel = bar_zoom(u.settled("before-wheel"), u.window());
  session_->click(at(0.8, 0.9).x, at(0.8, 0.9).y, 4);
  const Screenshot wheeled = u.settled("wheel-at-line-start");
  EXPECT_NEAR(bar_zoom(wheeled, u.window()), 1.03 * before_wheel, 0.01 * before_wheel + 0.01);
  EXPECT_TRUE(u.wait_status("Indicate Line Start", "wheel-command-goes-on"));
  session_->click(at(0.8, 0.9).x, at(0.8, 0.9).y, 5);
  const Screenshot unwheeled = u.settled("wheel-back");
  EXPECT_NEAR(bar_zoom(unwheeled, u.window()), 1.03 * 0.97 * before_wheel, 0.01 * before_wheel + 0.01);

  // A middle-button drag moves the drawing by the pointer's travel.
  auto left_edge = [&](const Screenshot& shot) {
    // The first dark pixel from the left on the row through the squares' middle.
    const int y = along(A, D, 0.5).y;
    for (int x = g.x + 3; x < g.x + g.width - 3; ++x)
      if (is_dark(shot.image.pixel(x, y))) return x;
    return -1;
  };
  const int edge_before = left_edge(unwheeled);
  const Point grab = at(0.75, 0.85);
  session_->run_tool({"xdotool", "mousemove", std::to_string(grab.x), std::to_string(grab.y), "mousedown", "2"});
  for (int step = 1; step <= 4; ++step)
    session_->run_tool({"xdotool", "mousemove", std::to_string(grab.x + 20 * step), std::to_string(grab.y)});
  session_->run_tool({"xdotool", "mouseup", "2"});
  const Screenshot panned = u.settled("middle-drag");
  EXPECT_NEAR(left_edge(panned) - edge_before, 80, 12) << edge_before << " -> " << left_edge(panned);
  EXPECT_TRUE(u.wait_status("Indicate Line Start", "drag-command-goes-on"));

  // Zoom control ('z'; Ctrl+Z is the frame's Undo): Ind New Center, then
  // the zoom key again shows the zoom menu (not the centre again);
  // Automatic Max-Mins fits the drawing.
  u.key("z");
  ASSERT_TRUE(u.wait_status("Zoom Control", "zoom-menu"));
  u.key("2");
  ASSERT_TRUE(u.wait_status("Indicate Zoom Window Center", "zoom-centre"));
  // Left for the main menu by its control key, then chosen again.
  u.key("ctrl+f");
  ASSERT_TRUE(u.wait_status("Main Menu", "zoom-left-for-main-menu"));
  u.key("z");
  ASSERT_TRUE(u.wait_status("Zoom Control (Windowing)", "zoom-menu-again"));
  u.key("exclam");
  const Screenshot fitted = u.settled("auto-max-min");
  // Fitted, the drawing reaches across most of the area.
  const int fitted_left = left_edge(fitted);
  const int fitted_right = rightmost_dark(fitted.image, {g.x + 3, along(A, D, 0.5).y, g.width - 6, 1});
  EXPECT_GT(fitted_right - fitted_left, g.width / 2) << fitted_left << " .. " << fitted_right;

  // The option panel of the main menu: its fold button leaves only its
  // title, and its title drags it aside; both stay for the next menu.
  auto panel_of = [&](const Screenshot& shot) {
    Rect box;
    int left = g.x + g.width, top = g.y + g.height, right = g.x, bottom = g.y;
    for (int y = g.y; y < g.y + g.height; ++y)
      for (int x = g.x; x < g.x + g.width; ++x)
        if ((shot.image.pixel(x, y) & 0xFFFFFFu) == 0xF4F4E8u) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (right > left) box = {left, top, right - left + 1, bottom - top + 1};
    return box;
  };
  const Rect panel = panel_of(fitted);
  ASSERT_FALSE(panel.empty()) << "no option panel";
  u.click({panel.x + panel.width - 12, panel.y + 12});
  const Screenshot folded = u.settled("panel-folded");
  const Rect small = panel_of(folded);
  EXPECT_LT(small.height, 50) << "the panel did not fold";
  EXPECT_GT(small.height, 10);
  // Dragged by its title to the top left of the area.
  const Point title{small.x + 30, small.y + small.height / 2};
  session_->run_tool({"xdotool", "mousemove", std::to_string(title.x), std::to_string(title.y), "mousedown", "1"});
  for (int step = 1; step <= 5; ++step)
    session_->run_tool({"xdotool", "mousemove", std::to_string(title.x - (title.x - g.x - 60) * step / 5),
                        std::to_string(title.y - (title.y - g.y - 30) * step / 5)});
  session_->run_tool({"xdotool", "mouseup", "1"});
  const Screenshot dragged = u.settled("panel-dragged");
  const Rect moved = panel_of(dragged);
  EXPECT_LT(moved.x, g.x + g.width / 3) << "the panel did not move";
  EXPECT_LT(moved.y, g.y + g.height / 3) << "the panel did not move";
  // What lay under it is visible: the hatched square's lower right corner.
  EXPECT_GT(dark_pixels(dragged.image, {panel.x, panel.y, panel.width, panel.height}), 50);
  u.key("l");  // Line/Chamfer: the next menu's panel is folded where it was left
  const Screenshot next_menu = u.settled("panel-next-menu");
  const Rect kept = panel_of(next_menu);
  EXPECT_LT(kept.height, 50);
  EXPECT_LT(kept.y, g.y + g.height / 3);
  u.key("bracketleft");
  u.settled("panel-back");

  // Drafting > Dimension > Linear: the pop-ups open inside the frame (near
  // its right edge they open leftwards).
  u.menu({"alt+r", "d", "l"});
  testsupport::wait_until([&] { return program.visible_windows().size() >= 4; }, 60s, 100ms);
  u.settled("submenus");
  const Rect frame = program.window_geometry(program.window());
  int popups = 0;
  for (unsigned long w : program.visible_windows()) {
    if (w == program.window()) continue;
    const Rect r = program.window_geometry(w);
    ++popups;
    EXPECT_LE(r.x + r.width, frame.x + frame.width + 2) << "a menu opens past the frame's right edge";
  }
  EXPECT_GE(popups, 3);
  u.key("Escape");
  u.key("Escape");
  u.key("Escape");
  testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 10s, 100ms);

  // File > Print Preview: a field that cannot be taken says why; the
  // dialog's defaults are taken as they are; Close gives the frame back as
  // it was.
  const Rect area_before = u.area();
  u.menu({"alt+f", "v"});
  testsupport::wait_until([&] { return u.dialog_title().find("Output Control") != std::string::npos; }, 60s);
  ASSERT_NE(u.dialog_title().find("Output Control"), std::string::npos) << u.dialog_title();
  u.settled("printer-dialog");
  ASSERT_TRUE(u.answer_dialog("alt+s"));
  u.key("ctrl+a");
  session_->type("abc");
  u.key("Return");
  // Read where the box stands, where the reason is shown beside the field.
  const Rect printer_box = program.window_geometry(u.dialog_box());
  std::string said;
  testsupport::wait_until(
      [&] {
        said = fold_text(testsupport::ocr(shot_quiet(), {printer_box.x, printer_box.y, printer_box.width, 160}));
        return testsupport::ocr_contains(said, "not a number");
      },
      20s, 300ms);
  u.settled("printer-refused");
  EXPECT_TRUE(testsupport::ocr_contains(said, "is not a number")) << said;
  u.key("ctrl+a");
  session_->type("1");
  u.key("Return");
  testsupport::wait_until([&] { return u.dialog_title().empty(); }, 60s);
  const Screenshot preview = u.settled("preview");
  const std::string preview_text = fold_text(testsupport::ocr(preview, {u.window().x, u.window().y, 400, 40}));
  ASSERT_TRUE(testsupport::ocr_contains(preview_text, "close")) << preview_text;
  for (const testsupport::OcrWord& word : testsupport::ocr_words(preview, {u.window().x, u.window().y, 400, 40}))
    if (testsupport::fold_confusable(word.text) == testsupport::fold_confusable("close"))
      u.click({word.box.x + word.box.width / 2, word.box.y + word.box.height / 2});
  ASSERT_TRUE(u.wait_status("Main Menu", "preview-closed"));
  const Screenshot preview_closed = u.settled("preview-closed-settled");
  // The graphics window's left edge low in the frame (below any box the
  // start opens): where the attribute bar ends; white or black, as the
  // drawing's background is shown or not yet.
  auto graphics_left = [](const Screenshot& shot, const Rect& w) {
    const int y = w.y + w.height - 60;
    for (int x = w.x + 100; x < w.x + w.width; ++x) {
      const QRgb p = shot.image.pixel(x, y) & 0xFFFFFFu;
      if (p == 0xFFFFFFu || p == 0) return x;
    }
    return -1;
  };
  const int left_before = graphics_left(preview_closed, u.window());
  const Rect area_after = u.area();
  EXPECT_EQ(area_after.x, area_before.x);
  EXPECT_EQ(area_after.y, area_before.y);
  EXPECT_EQ(area_after.width, area_before.width);
  EXPECT_EQ(area_after.height, area_before.height);

  // Exit (the drawing is not kept) and a new start in the same home: the
  // frame opens laid out as it was.
  u.menu({"alt+f", "x"});
  testsupport::wait_until([&] { return !u.dialog_title().empty(); }, 60s);
  ASSERT_TRUE(u.answer_dialog("alt+n"));
  ASSERT_TRUE(program.wait_exit(60s).has_value());
  testsupport::XProgramOptions again = testsupport::checked_exit_options();
  again.env.push_back({"HOME", program.home().string()});
  again.env.push_back({"XDG_CONFIG_HOME", (program.sandbox() / "config").string()});
  XProgram second(*session_, again);
  ASSERT_TRUE(second.wait_for_main_window(60s));
  User v(*this, *session_, second);
  int left_after = -1;
  testsupport::wait_until(
      [&] {
        left_after = graphics_left(shot_quiet(), second.geometry());
        return left_after == left_before;
      },
      60s, 300ms);
  v.settled("restarted");
  EXPECT_EQ(left_after, left_before) << "the attribute bar's width changed";
  EXPECT_GT(left_before, 100);

  // SIGTERM while a modal box (the open chooser) waits: the box is
  // cancelled and the program shuts down at once.
  ASSERT_FALSE(v.dialog_title().empty()) << "no box open";
  ASSERT_EQ(::kill(second.pid(), SIGTERM), 0);
  const std::optional<int> stopped = second.wait_exit(60s);
  ASSERT_TRUE(stopped.has_value()) << "SIGTERM ignored while a box is open";
  EXPECT_EQ(*stopped, 128 + SIGTERM) << second.output();
}

}  // namespace
