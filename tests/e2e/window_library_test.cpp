// The design element library in the window, as a user works it: drag mode
// switched on in the library modals dialog, a part placed at a click, dragged
// with the pointer and dropped at a second click, the continue options
// dialog left with Terminate; a 1/2 x 2 hex bolt chosen in its "Hex Bolt
// Definition" dialog and drawn in side view at a click, the continue
// options beside it, then a hex nut dialog opening at 1/2" and a nut
// chosen in it and drawn; a plain washer chosen in its dialog and
// drawn in side view at a click, then a pipe coupling chosen in its
// dialog and drawn. The program is the one with the test part
// (a square of 1 inch) in the place of the slots. Driven with real X input
// on a real X server; checked on whole-screen screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "tests/e2e/window_session_steps.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;
using window_steps::longest_new_run;
using window_steps::PixelRun;
using window_steps::settled;

class WindowLibrary : public testsupport::XSessionSuite<> {};

// Whether `shot` shows the test part (a square of 1 inch, 77 pixels at the
// first zoom) about (x, y): its left and right sides as runs of dark pixels
// of about the square's height, gaps of a few pixels bridged (a dragged
// outline is drawn in exclusive-or, so it is light where it crosses the
// grid). The grid's lines are dashed and the crosshair's run across the
// whole area.
bool square_about(const Screenshot& shot, int x, int y) {
  constexpr int MOST_GAP = 3;
  const auto dark = [&](int c, int r) { return qGray(shot.image.pixel(c, r)) < 128; };
  const auto end_of_run = [&](int c, int step) {
    int at = y, gap = 0;
    for (int r = y + step; std::abs(r - y) <= 120 && gap <= MOST_GAP; r += step) {
      if (dark(c, r)) {
        at = r;
        gap = 0;
      } else {
        ++gap;
      }
    }
    return at;
  };
  const auto side_between = [&](int from, int to) {
    for (int c = from; c <= to; ++c) {
      const int run = end_of_run(c, 1) - end_of_run(c, -1) + 1;
      if (run >= 60 && run <= 100) return true;
    }
    return false;
  };
  return side_between(x - 50, x - 26) && side_between(x + 26, x + 50);
}

// What the steps of a library session work with: the screen, the program,
// the test's name for its artifacts and the status bar's reader.
struct LibraryRun {
  const XSession& session;
  XProgram& program;
  std::string test;
  std::function<void(const std::string& needle, const std::string& step)> when;
};

// `keys` typed at a menu, then `prompt` on the status bar, kept as `step`.
void choose_from_menu(const LibraryRun& r, const std::string& keys, const std::string& prompt,
                      const std::string& step) {
  ASSERT_TRUE(r.session.type(keys));
  r.when(prompt, step);
}

// Additional Applications, Design Element Library: the library's main menu.
void open_library(const LibraryRun& r) {
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(r, "*", "Additional Applications", "06-applications"));
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(r, "2", "Select Application", "07-library"));
}

// Return on the box titled `title` (its default button): the box gone and
// the main window active again.
void leave_box(const LibraryRun& r, const std::string& title) {
  ASSERT_TRUE(r.session.key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(r.program, title));
  r.program.activate(r.program.window());
}

// The size dialog `title` (the window `dialog`) as answered, kept as
// `dialog_step`, then OK: "Indicate Position" on the status bar, kept as
// `position_step`.
void accept_size_dialog(const LibraryRun& r, unsigned long dialog, const std::string& title,
                        const std::string& dialog_step, const std::string& position_step) {
  settled(r.session, r.program.window_geometry(dialog), r.test, dialog_step);
  ASSERT_NO_FATAL_FAILURE(leave_box(r, title));
  r.when("Indicate Position", position_step);
}

// A part placed with a click at (x, y), the pointer there first: the
// longest new level run of its picture within `half_width` of x, looked for
// above and below the click's row, where the crosshair goes away; the
// screenshot of the part drawn, kept as `drawn_step`, names `drawn_file`.
void level_run_of_part_placed_at(const LibraryRun& r, int x, int y, int half_width, const std::string& before_step,
                                 const std::string& drawn_step, PixelRun& longest, std::string& drawn_file) {
  ASSERT_TRUE(r.session.move_pointer(x, y));
  const Rect above{x - half_width, y - 45, 2 * half_width, 42}, below{x - half_width, y + 3, 2 * half_width, 42},
      both{x - half_width, y - 45, 2 * half_width, 90};
  const Screenshot before = settled(r.session, both, r.test, before_step);
  ASSERT_TRUE(r.session.click(x, y));
  ASSERT_NE(testsupport::wait_for_box_titled(r.program, "Continue Options"), 0u);
  const Screenshot drawn = settled(r.session, both, r.test, drawn_step);
  longest = longest_new_run(before, drawn, above);
  const PixelRun lower = longest_new_run(before, drawn, below);
  if (lower.length() > longest.length()) longest = lower;
  drawn_file = drawn.file.string();
}

TEST_F(WindowLibrary, APartIsDraggedFromWhereItWasPlacedToWhereItIsDropped) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowLibraryDrag";
  XProgram program(*session_, window_steps::dialog_style_options(ZOVOZI_LIBRARY_PROBE));
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "", test, at));
  const Rect& window = at.window;
  const Rect& area = at.area;
  const Rect& status = at.status;
  const auto when = window_steps::status_waiter(*session_, status, test);
  const LibraryRun run{*session_, program, test, when};
  ASSERT_NO_FATAL_FAILURE(open_library(run));

  // Modals: the library modals dialog; "Dra&g Mode?" on, OK.
  ASSERT_TRUE(session_->type("%"));
  const unsigned long modals = testsupport::wait_for_box_titled(program, "Design Element Library Modals");
  ASSERT_NE(modals, 0u);
  // The check box "Drag Mode?" is clicked where the screen shows its label.
  const Rect box = program.window_geometry(modals);
  std::optional<testsupport::OcrWord> drag;
  testsupport::wait_until(
      [&] {
        for (const testsupport::OcrWord& w : testsupport::ocr_words(session_->screenshot(), box))
          if (testsupport::fold_confusable(w.text).rfind(testsupport::fold_confusable("drag"), 0) == 0) drag = w;
        return drag.has_value();
      },
      60s, 500ms);
  ASSERT_TRUE(drag.has_value()) << "no \"Drag Mode?\" in the modals dialog";
  ASSERT_TRUE(session_->click(drag->box.x - 12, drag->box.y + drag->box.height / 2));
  session_->screenshot(test, "08-modals-dialog");
  ASSERT_NO_FATAL_FAILURE(leave_box(run, "Design Element Library Modals"));
  when("Select Application", "09-library-again");
  (void)settled(*session_, area, test, "09-empty");

  // Below the middle of the window, where the continue options dialog
  // leaves the graphics area in view (it lies right of the characteristics
  // panel).
  const int y1 = window.y + window.height - 120, y2 = y1;
  const int x1 = window.x + 350, x2 = window.x + window.width - 200;

  // The test part at a click: drawn there, then picked up by the pointer,
  // which moves on in small steps as a hand does.
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "9", "Indicate Position", "10-first-position"));
  ASSERT_TRUE(session_->click(x1, y1));
  settled(*session_, area, test, "11-picked-up");
  for (int k = 1; k <= 10; ++k) ASSERT_TRUE(session_->move_pointer(x1 + (x2 - x1) * k / 10, y1));
  Screenshot dragging;
  const bool following = testsupport::wait_until(
      [&] {
        dragging = session_->screenshot();
        return square_about(dragging, x2, y2);
      },
      60s, 300ms);
  session_->keep(dragging, test, "12-dragging");
  EXPECT_TRUE(following) << "the part does not follow the pointer: " << dragging.file;
  EXPECT_FALSE(square_about(dragging, x1, y1)) << "the part stays where it was drawn: " << dragging.file;

  // Dropped at a click: the continue options, the part there alone.
  ASSERT_TRUE(session_->click(x2, y2));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Continue Options"), 0u);
  const Screenshot dropped = settled(*session_, {x1 - 80, y1 - 80, x2 - x1 + 160, 160}, test, "13-dropped");
  EXPECT_TRUE(square_about(dropped, x2, y2)) << dropped.file;
  EXPECT_FALSE(square_about(dropped, x1, y1)) << dropped.file;

  // Terminate (the dialog's first choice): the library's main menu again.
  ASSERT_NO_FATAL_FAILURE(leave_box(run, "Continue Options"));
  when("Select Application", "13-library-after");
  program.kill();
}

TEST_F(WindowLibrary, ABoltAndANutSizeChosenInTheirDialogsAreDrawnAtTheClickedOrigin) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowLibraryBolt";
  XProgram program(*session_, window_steps::dialog_style_options(ZOVOZI_LIBRARY_PROBE));
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "", test, at));
  const Rect& window = at.window;
  const Rect& status = at.status;
  const auto when = window_steps::status_waiter(*session_, status, test);
  const LibraryRun run{*session_, program, test, when};
  // Where the nut goes (gx + 250, gy), below and left of the bolt.
  const int gx = window.x + 350, gy = window.y + window.height - 140;
  // With the grid shown a clicked origin would go to the nearest grid
  // node: Ctrl+G switches it off, and its lines leave the parts' area.
  ASSERT_TRUE(session_->key("ctrl+g"));
  ASSERT_TRUE(session_->move_pointer(window.x + 5, window.y + window.height - 10));  // no crosshair
  const Rect parts{gx - 100, gy - 66, 150, 132};  // left of the menu panel
  ASSERT_TRUE(testsupport::wait_until(
      [&] { return testsupport::count_pixels_unlike(session_->screenshot().image, parts, 0xFFFFFF) == 0; }, 60s, 200ms))
      << "the grid stayed";
  ASSERT_NO_FATAL_FAILURE(open_library(run));

  // Bolts, Hex: the hex bolt's dialog. Size 1/2 (the thirteenth entry,
  // after #2-#12 and 1/4-7/16), side view, length 2; OK with the
  // crosshair origin.
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "1", "Create Bolt", "20-bolt-menu"));
  ASSERT_TRUE(session_->type("1"));
  const unsigned long dialog = testsupport::wait_for_box_titled(program, "Hex Bolt Definition");
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(session_->key("alt+z Home"));
  for (int k = 0; k < 12; ++k) ASSERT_TRUE(session_->key("Down"));
  ASSERT_TRUE(session_->key("alt+s alt+l"));
  ASSERT_TRUE(session_->type("2"));
  ASSERT_NO_FATAL_FAILURE(accept_size_dialog(run, dialog, "Hex Bolt Definition", "21-bolt-dialog", "22-position"));

  // The origin at a click near the area's top right, where the 2 inch shank
  // (154 pixels at 77 a inch) stays in the area. The
  // head's top is 0.32 inch (25 pixels) above the bearing face, 0.65 inch
  // (50 pixels) long, its chamfer arcs touching it a few pixels beyond.
  const int x = window.x + window.width - 100, y = window.y + 220;
  ASSERT_TRUE(session_->move_pointer(x, y));
  const Rect band{x - 60, y - 45, 120, 30};
  const Rect shank{x - 40, y + 10, 80, 130};  // where the shank's sides run
  const Screenshot before = settled(*session_, {x - 60, y - 45, 120, 230}, test, "23-before");
  ASSERT_TRUE(session_->click(x, y));
  const unsigned long options = testsupport::wait_for_box_titled(program, "Continue Options");
  ASSERT_NE(options, 0u);
  const Screenshot drawn = settled(*session_, {x - 60, y - 45, 120, 230}, test, "24-drawn");
  // The continue options stand beside the bolt, not over it: the box with
  // its title bar clear of the head and the shank.
  {
    const Rect box = program.window_geometry(options);
    const Rect framed{box.x, box.y - 30, box.width, box.height + 30};
    const Rect bolt{x - 40, y - 30, 80, 190};
    const bool apart = framed.x + framed.width <= bolt.x || bolt.x + bolt.width <= framed.x ||
                       framed.y + framed.height <= bolt.y || bolt.y + bolt.height <= framed.y;
    EXPECT_TRUE(apart) << "the continue options cover the bolt: " << drawn.file;
  }
  const PixelRun top = longest_new_run(before, drawn, band);
  EXPECT_GE(top.length(), 48) << drawn.file;
  EXPECT_LE(top.length(), 64) << drawn.file;
  EXPECT_NEAR(top.y, y - 25, 4) << drawn.file;
  // The crosshair's point is the origin to the nearest tenth of an inch (8
  // pixels) or so.
  const int centre = (top.x0 + top.x1) / 2;
  EXPECT_NEAR(centre, x, 8) << drawn.file;
  // The shank's sides, 0.5 inch (38 pixels) apart, down from the head.
  const auto side_near = [&](int centre) {
    for (int c = centre - 4; c <= centre + 4; ++c) {
      int fresh = 0;
      for (int r = shank.y; r < shank.y + shank.height; ++r)
        fresh += before.image.pixel(c, r) != drawn.image.pixel(c, r) ? 1 : 0;
      if (fresh > shank.height * 3 / 4) return true;
    }
    return false;
  };
  EXPECT_TRUE(side_near(centre - 19)) << drawn.file;
  EXPECT_TRUE(side_near(centre + 19)) << drawn.file;

  ASSERT_NO_FATAL_FAILURE(leave_box(run, "Continue Options"));
  when("Create Bolt", "25-bolt-menu-after");

  // In the dialog `title`: the last size but "Specify" (1 inch) chosen from
  // the keyboard, OK, and the origin clicked at (px, gy); `flat` the longest
  // run of pixels the part drew in `band`. Steps first to first + 3.
  auto drawn_from_dialog = [&](const std::string& title, int px, const Rect& band, int first, PixelRun& flat) {
    const auto step = [&](int k, const std::string& what) { return std::to_string(first + k) + "-" + what; };
    const unsigned long dialog = testsupport::wait_for_box_titled(program, title);
    ASSERT_NE(dialog, 0u) << title;
    // Top view: the bolt before was drawn in side view, which the dialog
    // offers again.
    ASSERT_TRUE(session_->key("alt+z End Up alt+t"));
    ASSERT_NO_FATAL_FAILURE(accept_size_dialog(run, dialog, title, step(0, "dialog"), step(1, "position")));
    ASSERT_TRUE(session_->move_pointer(px, gy));
    const Screenshot before = settled(*session_, band, test, step(2, "before"));
    ASSERT_TRUE(session_->click(px, gy));
    ASSERT_NE(testsupport::wait_for_box_titled(program, "Continue Options"), 0u);
    const Screenshot drawn = settled(*session_, band, test, step(3, "drawn"));
    flat = longest_new_run(before, drawn, band);
    EXPECT_NEAR((flat.x0 + flat.x1) / 2, px, 4) << drawn.file;
    // Terminate.
    ASSERT_NO_FATAL_FAILURE(leave_box(run, "Continue Options"));
  };

  // Nuts, Hex Nut of 1 inch (hex size 1.5) seen from above, further right:
  // its flats A / 2 = 0.866 inch long (67 pixels) 0.75 inch (58 pixels)
  // above and below the click.
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "[", "Select Application", "26-library-again"));
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "3", "Create Nut", "26-nut-kinds"));
  ASSERT_TRUE(session_->type("1"));
  // The nut's dialog opens at the size the bolt was given, 1/2".
  {
    const unsigned long nut = testsupport::wait_for_box_titled(program, "Hex Nut Definition");
    ASSERT_NE(nut, 0u);
    // The size list's line at the top of the box, read alone.
    const Rect box = program.window_geometry(nut);
    const Rect size_line{box.x, box.y + 30, 240, 50};
    const auto read = testsupport::wait_for_text(*session_, "1/2", size_line, test, "26-nut-dialog-opened", 60s);
    EXPECT_TRUE(read.has_value()) << "the nut's dialog does not open at 1/2\"";
  }
  const int nx = gx + 250;
  PixelRun flat;
  ASSERT_NO_FATAL_FAILURE(drawn_from_dialog("Hex Nut Definition", nx, Rect{nx - 100, gy - 66, 200, 36}, 27, flat));
  EXPECT_NEAR(flat.length(), 67, 5);
  EXPECT_NEAR(flat.y, gy - 58, 4);
  when("Create Nut", "31-nut-kinds-after");
  program.kill();
}

TEST_F(WindowLibrary, AWasherChosenInItsDialogIsDrawnInSideViewAtTheClickedOrigin) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowLibraryWasher";
  XProgram program(*session_, window_steps::dialog_style_options());
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "", test, at));
  const Rect& window = at.window;
  const Rect& status = at.status;
  const auto when = window_steps::status_waiter(*session_, status, test);
  const LibraryRun run{*session_, program, test, when};
  ASSERT_NO_FATAL_FAILURE(open_library(run));

  // Washers, Plain: the 1/2 inch size (the 13th entry: eight gauge sizes,
  // then 1/4 to 1/2) chosen from the keyboard, the side view, OK with the
  // crosshair origin.
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "4", "Create Washer", "31-washer-menu"));
  ASSERT_TRUE(session_->type("1"));
  const unsigned long dialog = testsupport::wait_for_box_titled(program, "Plain Washer Definition");
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(session_->key("alt+z Home Down Down Down Down Down Down Down Down Down Down Down Down alt+s"));
  ASSERT_NO_FATAL_FAILURE(
      accept_size_dialog(run, dialog, "Plain Washer Definition", "32-washer-dialog", "33-position"));

  // The side view at a click: its top line 1.37 inch long (105 pixels at
  // 77 an inch), 0.109 inch (8 pixels) above the origin, which the grid
  // snap may move from the click.
  const int x = window.x + 350, y = window.y + window.height - 140;
  PixelRun top;
  std::string drawn;
  ASSERT_NO_FATAL_FAILURE(level_run_of_part_placed_at(run, x, y, 80, "34-before", "35-drawn", top, drawn));
  EXPECT_NEAR(top.length(), 105, 5) << drawn;
  EXPECT_NEAR((top.x0 + top.x1) / 2, x, 4) << drawn;

  ASSERT_NO_FATAL_FAILURE(leave_box(run, "Continue Options"));
  when("Create Washer", "36-washer-menu-after");

  // Out to the main menu; Pipe/Hydraulic Fitting (!), Low Pressure Pipe,
  // Coupling: the 1/2 inch size (the fourth entry, from 1/8) in side view.
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "[", "Select Application", "41-library-again"));
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "!", "Pipe/Hydraulic Fittings", "42-pipe-family"));
  ASSERT_NO_FATAL_FAILURE(choose_from_menu(run, "1", "Low Pressure Pipe", "43-pipe-kinds"));
  ASSERT_TRUE(session_->type("2"));
  const unsigned long pipe = testsupport::wait_for_box_titled(program, "Pipe Definition");
  ASSERT_NE(pipe, 0u);
  ASSERT_TRUE(session_->key("alt+z Home Down Down Down alt+s"));
  ASSERT_NO_FATAL_FAILURE(accept_size_dialog(run, pipe, "Pipe Definition", "44-coupling-dialog", "45-position"));
  // The coupling's faces and band edges: 1.197 inch wide (92 pixels), the
  // top face 0.48 inch above the origin. A second column to the right of
  // the washer.
  const int cx = x + 200;
  PixelRun face;
  std::string coupling;
  ASSERT_NO_FATAL_FAILURE(
      level_run_of_part_placed_at(run, cx, y, 70, "46-before", "47-coupling-drawn", face, coupling));
  EXPECT_NEAR(face.length(), 92, 5) << coupling;
  EXPECT_NEAR((face.x0 + face.x1) / 2, cx, 4) << coupling;
  ASSERT_NO_FATAL_FAILURE(leave_box(run, "Continue Options"));
  program.kill();
}

}  // namespace
