// The status bar, the print preview and a delete in the window, as a user
// meets them: the units hint gone once the units are answered; View > Work
// and the Level selection of Delete asking their own questions with no
// "Select your next operation" beside them; a line deleted with Delete >
// Last leaving the line it crossed whole and no mark behind; a washer placed
// in the middle of the area with the continue options beside it; Escape on
// the print preview giving the drawing, the menus and the status bar back
// as Close does; Escape on the Level selection, on a level name typed in
// the drawing's field and on the number list of Blank > Levels going back
// as the back key does, the key-in's mark gone and the next line drawn.
// Driven with real X input on a real X server; checked on whole-screen
// screenshots and the text read off them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/window_session_steps.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::fold_text;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;
using window_steps::settled;

class WindowStatus : public testsupport::XSessionSuite<> {};

bool dark(const Screenshot& shot, int x, int y) { return qGray(shot.image.pixel(x, y)) < 100; }

// The dark pixels of `r`.
int dark_in(const Screenshot& shot, const Rect& r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) n += dark(shot, x, y) ? 1 : 0;
  return n;
}

bool white(const Screenshot& shot, int x, int y) { return (shot.image.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu; }

// The drawing's white field on the screen (the grid off), right of the
// characteristics bar and above the status bar: found from the window's
// right part at a third of its height.
Rect white_field(const Screenshot& shot, const Rect& window) {
  const int row = window.y + window.height / 3;
  int right = window.x + window.width - 8;
  while (right > window.x && !white(shot, right, row)) --right;
  int left = right;
  while (left > window.x && white(shot, left - 1, row)) --left;
  const int column = left + 40;
  int top = row, bottom = row;
  while (top > window.y && white(shot, column, top - 1)) --top;
  while (bottom < window.y + window.height - 1 && white(shot, column, bottom + 1)) ++bottom;
  return {left, top, right - left + 1, bottom - top + 1};
}

// The row near `y` where most of x0..x1 is dark: where a level line runs.
int line_row_near(const Screenshot& shot, int x0, int x1, int y) {
  int best = y, most = -1;
  for (int r = y - 4; r <= y + 4; ++r) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += dark(shot, x, r) ? 1 : 0;
    if (n > most) most = n, best = r;
  }
  return best;
}

TEST_F(WindowStatus, TheStatusBarAsksWhatTheCommandAsksAndPreviewAndDeleteLeaveTheScreenWhole) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowStatus";
  XProgram program(*session_, window_steps::dialog_style_options());
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "", test, at));
  const Rect& window = at.window;
  const auto when = window_steps::status_waiter(*session_, at.status, test);
  // The whole status bar: the prompt pane and the hint pane beside it.
  const Rect bar{window.x, window.y + window.height - 40, window.width, 40};
  const auto status_text = [&](const std::string& step) {
    Screenshot shot = session_->screenshot();
    session_->keep(shot, test, step);
    return fold_text(testsupport::ocr(shot, bar));
  };

  // The units were answered: their hint is gone with them.
  const std::string at_menu = status_text("06-main-menu-status");
  EXPECT_EQ(at_menu.find("metric"), std::string::npos) << at_menu;

  // The grid off: the drawing's field is plain white, and clicks are the
  // points they give.
  ASSERT_TRUE(session_->key("ctrl+g"));
  ASSERT_TRUE(session_->move_pointer(window.x + 5, window.y + window.height / 2));
  Rect area;
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        const Screenshot shot = session_->screenshot();
        area = white_field(shot, window);
        return area.width > window.width / 2 && dark_in(shot, {area.x + 10, area.y + 10, area.width / 2, 60}) == 0;
      },
      60s, 300ms))
      << "the grid stayed";

  // View > Work asks for the work area, and only for it.
  ASSERT_TRUE(session_->key("alt+v"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  ASSERT_TRUE(session_->key("w"));
  when("Indicate Work Area", "07-work-area");
  const std::string work = status_text("08-work-area-status");
  EXPECT_EQ(work.find("next operation"), std::string::npos) << work;
  ASSERT_TRUE(session_->click(area.x + area.width / 2, area.y + area.height / 3));
  when("View Control", "09-view-menu");

  // Two lines crossing above the menu panel: a level one and an upright one
  // through its middle.
  const int y0 = area.y + area.height / 4, x0 = area.x + area.width / 2;
  const int left = area.x + 80, right = area.x + area.width - 80;
  ASSERT_TRUE(session_->key("alt+l"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  ASSERT_TRUE(session_->key("Return"));  // Freehand Or Grid Snap
  when("Indicate Line Start", "13-line-start");
  ASSERT_TRUE(session_->click(left, y0));
  when("Indicate Line End", "14-line-end");
  ASSERT_TRUE(session_->click(right, y0));
  ASSERT_TRUE(session_->key("bracketleft"));  // a new start
  when("Indicate Line Start", "15-second-start");
  ASSERT_TRUE(session_->click(x0, y0 - 70));
  when("Indicate Line End", "16-second-end");
  ASSERT_TRUE(session_->click(x0, y0 + 70));
  ASSERT_TRUE(session_->key("bracketright"));
  when("Line/Chamfer", "17-lines-drawn");
  // The pointer over the bars: no crosshair in the graphics area.
  ASSERT_TRUE(session_->move_pointer(window.x + 5, window.y + window.height / 2));
  const Rect crossing{x0 - 30, y0 - 60, 61, 121};
  const Screenshot drawn = settled(*session_, crossing, test, "18-crossing");
  const int row = line_row_near(drawn, x0 - 20, x0 + 20, y0);
  ASSERT_TRUE(dark(drawn, x0, y0 - 40) && dark(drawn, x0, y0 + 40)) << "no upright line: " << drawn.file;

  // Delete > Last takes the upright line away: the level line it crossed
  // is whole, and nothing of the upright line or of a mark stays.
  ASSERT_TRUE(session_->key("alt+d"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  ASSERT_TRUE(session_->key("l"));
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        const Screenshot now = session_->screenshot();
        return !dark(now, x0, y0 - 40) && !dark(now, x0, y0 + 40);
      },
      60s, 200ms));
  const Screenshot deleted = settled(*session_, crossing, test, "19-deleted");
  int gaps = 0;
  for (int x = x0 - 20; x <= x0 + 20; ++x) gaps += dark(deleted, x, row) ? 0 : 1;
  EXPECT_EQ(gaps, 0) << "the level line has a gap where the deleted one crossed it: " << deleted.file;
  const int above = dark_in(deleted, {crossing.x, crossing.y, crossing.width, row - 2 - crossing.y});
  const int below = dark_in(deleted, {crossing.x, row + 3, crossing.width, crossing.y + crossing.height - row - 3});
  EXPECT_EQ(above + below, 0) << "something of the deleted line or a mark stays: " << deleted.file;

  // A plain washer of the first size placed in the middle of the area,
  // where a box centred on the frame would stand: the continue options
  // stand beside it, their frame clear of it.
  ASSERT_TRUE(session_->type("["));
  when("Main Menu", "20-main-menu");
  ASSERT_TRUE(session_->type("*"));
  when("Additional Applications", "20-applications");
  ASSERT_TRUE(session_->type("2"));
  when("Select Application", "20-library");
  ASSERT_TRUE(session_->type("4"));
  when("Create Washer", "20-washers");
  ASSERT_TRUE(session_->type("1"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Plain Washer Definition"), 0u);
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Plain Washer Definition"));
  program.activate(program.window());
  when("Indicate Position", "20-washer-position");
  const int wx = area.x + area.width / 2, wy = area.y + area.height / 2;
  ASSERT_TRUE(session_->click(wx, wy));
  const unsigned long options = testsupport::wait_for_box_titled(program, "Continue Options");
  ASSERT_NE(options, 0u);
  const Screenshot placed = settled(*session_, {wx - 20, wy - 20, 41, 41}, test, "20-continue-options");
  {
    const Rect box = program.window_geometry(options);
    const Rect framed{box.x - 4, box.y - 30, box.width + 8, box.height + 34};
    const Rect washer{wx - 20, wy - 20, 41, 41};  // the washer of #2, 0.25 inch across
    const bool apart = framed.x + framed.width <= washer.x || washer.x + washer.width <= framed.x ||
                       framed.y + framed.height <= washer.y || washer.y + washer.height <= framed.y;
    EXPECT_TRUE(apart) << "the continue options cover the washer: " << placed.file;
    EXPECT_GT(dark_in(placed, washer), 10) << "no washer: " << placed.file;
  }
  ASSERT_TRUE(session_->key("Return"));  // Terminate
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Continue Options"));
  program.activate(program.window());
  when("Create Washer", "20-washers-after");
  for (const char* menu : {"Select Application", "Additional Applications", "Main Menu"}) {
    ASSERT_TRUE(session_->type("["));
    when(menu, std::string("20-back-to-") + menu);
  }

  // File > Print Preview with the dialog's values; Escape: the drawing, the
  // menus and the status bar as Close gives them back.
  ASSERT_TRUE(session_->key("alt+f"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  ASSERT_TRUE(session_->key("v"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Printer/Plotter Output Control"), 0u);
  session_->screenshot(test, "20-output-control");
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Printer/Plotter Output Control"));
  program.activate(program.window());
  const Rect top{window.x, window.y, 400, 40};
  const auto top_reads = [&](const std::string& needle, const std::string& step) {
    return testsupport::wait_for_text(*session_, needle, top, test, step, 60s).has_value();
  };
  ASSERT_TRUE(top_reads("close", "21-preview")) << "no preview";
  ASSERT_TRUE(session_->key("Escape"));
  EXPECT_TRUE(top_reads("file", "22-preview-left")) << "the menus stay hidden";
  when("Main Menu", "23-main-menu");
  const Screenshot back = settled(*session_, area, test, "24-drawing-back");
  // The drawing's white field, not the preview's grey, and the level line.
  EXPECT_EQ(back.image.pixel(area.x + 20, area.y + 20) & 0xFFFFFFu, 0xFFFFFFu) << back.file;
  EXPECT_TRUE(dark(back, x0 - 20, row) && dark(back, x0 + 20, row)) << back.file;
  // Delete > Levels (Layers) asks for the levels, and only for them.
  ASSERT_TRUE(session_->key("alt+d"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  ASSERT_TRUE(session_->key("v"));
  when("Enter Levels", "25-levels");
  const std::string levels = status_text("26-levels-status");
  EXPECT_EQ(levels.find("next operation"), std::string::npos) << levels;

  // The level list is typed in the drawing's field, whose insertion mark
  // stands at its top left while the key-in is open.
  const Rect keyin_mark{area.x, area.y, 80, 90};
  const Screenshot asking = settled(*session_, keyin_mark, test, "27-levels-mark");
  EXPECT_GT(dark_in(asking, keyin_mark), 0) << "no insertion mark: " << asking.file;
  // Where the menu panel lists the options, bottom right.
  const Rect panel{window.x + window.width / 2, window.y + window.height / 2, window.width / 2, window.height / 2};
  const auto panel_reads = window_steps::text_waiter(*session_, test);
  // A line drawn with the mouse at row `y` of the left half: it shows, and
  // no insertion mark is left.
  const auto line_drawn = [&](int y, const std::string& step) {
    const Rect band{area.x, y - 15, area.width / 2, 31};
    ASSERT_TRUE(session_->move_pointer(window.x + 5, window.y + window.height / 2));
    const Screenshot before = settled(*session_, band, test, step + "-before");
    ASSERT_TRUE(session_->key("alt+l"));
    ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
    ASSERT_TRUE(session_->key("Return"));  // Freehand Or Grid Snap
    when("Indicate Line Start", step + "-start");
    const int xl = area.x + 60, xr = area.x + area.width / 2 - 80;
    ASSERT_TRUE(session_->click(xl, y));
    when("Indicate Line End", step + "-end");
    ASSERT_TRUE(session_->click(xr, y));
    ASSERT_TRUE(session_->key("bracketright"));
    when("Line/Chamfer", step + "-done");
    ASSERT_TRUE(session_->move_pointer(window.x + 5, window.y + window.height / 2));
    const Screenshot after = settled(*session_, band, test, step + "-drawn");
    const window_steps::PixelRun run = window_steps::longest_new_run(before, after, band);
    EXPECT_GE(run.length(), (xr - xl) * 3 / 4) << "no line drawn: " << after.file;
    EXPECT_LE(std::abs(run.y - y), 3) << "the line is not where it was drawn: " << after.file;
    EXPECT_EQ(dark_in(after, keyin_mark), 0) << "an insertion mark is left: " << after.file;
  };

  // Escape leaves the Level selection as the back key does: back at the
  // Delete menu, the key-in closed and its mark gone; then lines are drawn.
  ASSERT_TRUE(session_->key("Escape"));
  panel_reads("of a level", panel, "28-levels-left");
  const Screenshot backed = settled(*session_, keyin_mark, test, "29-levels-mark-gone");
  EXPECT_EQ(dark_in(backed, keyin_mark), 0) << "the insertion mark stays: " << backed.file;
  ASSERT_NO_FATAL_FAILURE(line_drawn(area.y + area.height / 2 + 30, "30-line"));

  // Entity Characteristics > Level Name Management > Name A Level: the
  // level in its form, then the name typed in the drawing's field. Escape
  // on the name goes back to the form; the form's close box goes back to
  // the menu.
  ASSERT_TRUE(session_->type("["));
  when("Main Menu", "31-main-menu");
  ASSERT_TRUE(session_->type("5"));
  when("Entity Characteristics", "32-characteristics");
  ASSERT_TRUE(session_->type("0"));
  when("Level Name Management", "33-level-names");
  ASSERT_TRUE(session_->type("1"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Name a Level"), 0u);
  ASSERT_TRUE(session_->key("ctrl+a"));
  ASSERT_TRUE(session_->type("7"));
  session_->screenshot(test, "34-level-7");
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Name a Level"));
  program.activate(program.window());
  when("Key In Level Name", "35-level-name");
  const Screenshot unnamed = settled(*session_, keyin_mark, test, "35-level-name-mark");
  ASSERT_TRUE(session_->type("AB"));
  const Screenshot naming = settled(*session_, keyin_mark, test, "36-level-name-typed");
  EXPECT_GT(dark_in(naming, keyin_mark), 0) << "no insertion mark: " << naming.file;
  // What is typed shows on the light field: the two letters darken more
  // than the insertion mark alone did.
  EXPECT_GT(dark_in(naming, keyin_mark), dark_in(unnamed, keyin_mark) + 20)
      << "the typed name does not show: " << naming.file;
  ASSERT_TRUE(session_->key("Escape"));
  const unsigned long again = testsupport::wait_for_box_titled(program, "Name a Level");
  ASSERT_NE(again, 0u) << "Escape on the name did not go back to the level's form";
  session_->screenshot(test, "37-level-form-again");
  {
    const Rect box = program.window_geometry(again);
    ASSERT_TRUE(session_->click(box.x + box.width - 9, box.y - 10));  // the close box
  }
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Name a Level"));
  program.activate(program.window());
  panel_reads("initialize level names", panel, "38-level-names-again");
  const Screenshot named = settled(*session_, area, test, "39-name-left");
  EXPECT_EQ(dark_in(named, keyin_mark), 0) << "the insertion mark or the typed name stays: " << named.file;
  ASSERT_NO_FATAL_FAILURE(line_drawn(area.y + area.height / 2 + 60, "40-line"));

  // Blank > Blank > Levels asks for the levels in a number list box;
  // Escape leaves it as its Cancel does, back at the Blank/Unblank menu.
  ASSERT_TRUE(session_->key("alt+b"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  ASSERT_TRUE(session_->key("b"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 3; }, 60s));
  ASSERT_TRUE(session_->key("l"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Level = "), 0u);
  session_->screenshot(test, "41-blank-levels");
  ASSERT_TRUE(session_->key("Escape"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Level = "));
  program.activate(program.window());
  panel_reads("reverse blank status", panel, "42-blank-menu");
  ASSERT_NO_FATAL_FAILURE(line_drawn(area.y + area.height / 2 + 90, "43-line"));
  program.kill();
}

}  // namespace
