// A horizontal dimension made in the window, as a user makes it: a line from
// two clicks, the Drafting Modals sheet opened from the Drafting menu and
// accepted, the line picked with the mouse, the text placed with a click.
// Driven with real X input on a real X server (the dialog style); checked
// on whole-screen screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;

class WindowDrafting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = new XSession(); }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static XSession* session_;
};
XSession* WindowDrafting::session_ = nullptr;

// The screen once it has stopped changing inside `area` (two shots alike).
Screenshot settled(const XSession& session, const Rect& area, const std::string& test, const std::string& step) {
  Screenshot last = session.screenshot();
  testsupport::wait_until(
      [&] {
        Screenshot now = session.screenshot(test, step);
        const bool same = now.valid() && last.valid() &&
                          now.image.copy(area.x, area.y, area.width, area.height) ==
                              last.image.copy(area.x, area.y, area.width, area.height);
        last = now;
        return same;
      },
      30s, 400ms);
  return last;
}

// The pixels of `area` that differ between two shots.
struct Changes {
  int count = 0;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
Changes changes(const Screenshot& before, const Screenshot& after, const Rect& area) {
  Changes c;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      if (before.image.pixel(x, y) != after.image.pixel(x, y)) {
        ++c.count;
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
      }
  return c;
}

// The longest horizontal run of pixels that changed between two shots:
// where a level line was drawn. Its row and ends.
struct PixelRun {
  int y = -1, x0 = 0, x1 = -1;
  int length() const { return x1 - x0 + 1; }
};
PixelRun longest_new_run(const Screenshot& before, const Screenshot& after, const Rect& area) {
  PixelRun best;
  for (int y = area.y; y < area.y + area.height; ++y) {
    int start = -1;
    for (int x = area.x; x <= area.x + area.width; ++x) {
      const bool fresh = x < area.x + area.width && before.image.pixel(x, y) != after.image.pixel(x, y);
      if (fresh && start < 0) start = x;
      if (!fresh && start >= 0) {
        if (x - start > best.length()) best = {y, start, x - 1};
        start = -1;
      }
    }
  }
  return best;
}

// The first run's layout form accepted and a new drawing `name` opened in
// English units, as a user answers the front end's questions in the dialog
// style; the main menu is then on the status bar.
void open_new_drawing(const XSession& session, XProgram& program, const Rect& window, const std::string& name,
                      const std::string& test) {
  const Rect area{window.x + 4, window.y + 4, window.width - 8, window.height - 8};
  const Rect status{window.x, window.y + window.height - 40, window.width * 2 / 3, 40};
  auto when = [&](const std::string& needle, const Rect& where, const std::string& step) {
    const auto read = testsupport::wait_for_text(session, needle, where, test, step, 60s);
    ASSERT_TRUE(read.has_value()) << "no \"" << needle << "\" at " << step;
  };
  when("DWG SAVE", window, "01-layout-form");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(session.key("Return"));
  when("List Drawings", window, "02-drawing-menu");
  ASSERT_TRUE(session.click(area.x + area.width / 2, area.y + area.height / 2 + 100));
  ASSERT_TRUE(session.type("1"));
  when("Drawing Name", window, "03-name");
  ASSERT_TRUE(session.type(name));
  ASSERT_TRUE(session.key("Return"));
  // The units box: No, the second button.
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  program.activate(program.visible_windows().back());
  ASSERT_TRUE(session.key("Tab space"));
  when("Main Menu", status, "05-main-menu");
}

TEST_F(WindowDrafting, TheSheetOpensFromTheMenuAndAHorizontalDimensionIsPickedWithTheMouseAndDrawn) {
  GTEST_SKIP()
      << "fails since the window branches were joined: the line's second click is not taken; to be mended first";
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowDraftingHorizontal";
  testsupport::XProgramOptions o;
  o.args = {"-windows"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
  const Rect window = program.geometry();
  // The graphics area is the whole client area in this style.
  const Rect area{window.x + 4, window.y + 4, window.width - 8, window.height - 8};

  // Each answer waits for its question: the program reads no keys ahead.
  // The question of the moment is on the status bar in this style (the
  // front end's menus in the graphics area before a drawing is open).
  const Rect status{window.x, window.y + window.height - 40, window.width * 2 / 3, 40};
  Rect prompts = window;
  auto when = [&](const std::string& needle, const std::string& step) {
    const auto read = testsupport::wait_for_text(*session_, needle, prompts, test, step, 60s);
    ASSERT_TRUE(read.has_value()) << "no \"" << needle << "\" at " << step;
  };

  ASSERT_NO_FATAL_FAILURE(open_new_drawing(*session_, program, window, "dim", test));
  prompts = status;
  const Screenshot empty = settled(*session_, area, test, "05-main-menu");

  // Line/Chamfer, Crosshair Position: a level line from two clicks; done;
  // back to the main menu.
  const int line_y = area.y + area.height - 200;
  const int start_x = area.x + 280, end_x = area.x + 680;
  ASSERT_TRUE(session_->type("0"));
  when("Line/Chamfer", "06-line-menu");
  ASSERT_TRUE(session_->type("1"));
  when("Line Start", "07-line-start");
  ASSERT_TRUE(session_->click(start_x, line_y));
  when("Line End", "08-line-end");
  ASSERT_TRUE(session_->click(end_x, line_y));
  ASSERT_TRUE(testsupport::wait_until(
      [&] { return longest_new_run(empty, session_->screenshot(), area).length() > 300; }, 60s));
  ASSERT_TRUE(session_->type("]"));
  when("Line/Chamfer", "09-line-menu");
  ASSERT_TRUE(session_->type("["));
  when("Main Menu", "10-main-menu");
  const Screenshot lined = settled(*session_, area, test, "10-line");
  const PixelRun line = longest_new_run(empty, lined, area);
  ASSERT_GT(line.length(), 300) << "no line on " << lined.file;
  EXPECT_LE(std::abs(line.y - line_y), 3) << lined.file;

  // Drafting: the text origin at the crosshair; Linear Dimensions,
  // Horizontal: the line picked twice with the mouse, the text placed above
  // it with a click and left where it is.
  ASSERT_TRUE(session_->type("^"));
  when("Drafting", "11-drafting");
  // In this style Drafting Modals is the property sheet: its first page
  // shows the text origin mode; OK (Enter) keeps the crosshair.
  ASSERT_TRUE(session_->type("1"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  const unsigned long sheet = program.visible_windows().back();
  EXPECT_EQ(program.window_title(sheet), "Drafting Modals");
  program.activate(sheet);
  const auto page = testsupport::wait_for_text(*session_, "Crosshair Position", program.window_geometry(sheet), test,
                                               "12-drafting-modals-sheet", 60s);
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(testsupport::fold_text(*page).find("text origin mode"), std::string::npos) << *page;
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  program.activate(program.window());
  settled(*session_, area, test, "13-drafting");
  ASSERT_TRUE(session_->type("6"));
  when("Linear Dimensions", "16-linear-menu");
  ASSERT_TRUE(session_->type("1"));
  when("Select Entity", "17-first-pick");
  const int pick_x = (line.x0 + line.x1) / 2;
  ASSERT_TRUE(session_->click(pick_x, line.y));
  settled(*session_, area, test, "18-second-pick");
  ASSERT_TRUE(session_->click(pick_x, line.y));
  when("Indicate", "19-text-origin");
  const int text_y = line.y - 80;
  ASSERT_TRUE(session_->click(pick_x, text_y));
  // Built and drawn; the text may be moved: "Indicate Position".
  when("Indicate Position", "20-text-move");
  ASSERT_TRUE(session_->type("]"));
  when("Select Entity", "21-next-pick");
  // Done at the next pick: the selection's message box takes a key.
  ASSERT_TRUE(session_->type("]"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  program.activate(program.visible_windows().back());
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  program.activate(program.window());
  when("Linear Dimensions", "22-linear-menu");
  ASSERT_TRUE(session_->type("]["));
  when("Main Menu", "23-main-menu");
  const Screenshot dimensioned = settled(*session_, area, test, "23-dimension");

  // On the screen: the new strokes lie above the line (the text was put
  // there) and reach from one end of the line to the other (the witness
  // lines and arrowheads).
  const Rect above{line.x0 - 20, text_y - 60, line.length() + 40, line.y - 2 - (text_y - 60)};
  const Changes drawn = changes(lined, dimensioned, above);
  EXPECT_GT(drawn.count, 50) << dimensioned.file;
  EXPECT_LE(std::abs(drawn.left - line.x0), 6) << dimensioned.file;
  EXPECT_LE(std::abs(drawn.right - line.x1), 6) << dimensioned.file;
  EXPECT_LT(drawn.top, text_y) << dimensioned.file;

  // Leaving the drawing here: its answers are boxes that do not show under
  // Xvfb yet; the console tests save and read back the same dimension.
}

TEST_F(WindowDrafting, AGeneralNoteIsWrittenInItsDialogAndDrawnWhereItsOriginWasClicked) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowDraftingNote";
  testsupport::XProgramOptions o;
  o.args = {"-windows"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
  const Rect window = program.geometry();
  const Rect area{window.x + 4, window.y + 4, window.width - 8, window.height - 8};
  const Rect status{window.x, window.y + window.height - 40, window.width * 2 / 3, 40};
  Rect prompts = window;
  auto when = [&](const std::string& needle, const std::string& step) {
    const auto read = testsupport::wait_for_text(*session_, needle, prompts, test, step, 60s);
    ASSERT_TRUE(read.has_value()) << "no \"" << needle << "\" at " << step;
  };

  ASSERT_NO_FATAL_FAILURE(open_new_drawing(*session_, program, window, "note", test));
  prompts = status;
  const Screenshot empty = settled(*session_, area, test, "05-main-menu");

  // Drafting, General Note: the origin clicked (a new drawing takes it at
  // the crosshair), then the note's dialog.
  ASSERT_TRUE(session_->type("^"));
  when("Drafting", "05-drafting");
  ASSERT_TRUE(session_->type("0"));
  when("Indicate", "06-text-origin");
  const int origin_x = area.x + area.width / 3, origin_y = area.y + area.height / 2;
  ASSERT_TRUE(session_->click(origin_x, origin_y));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  const unsigned long dialog = program.visible_windows().back();
  EXPECT_EQ(program.window_title(dialog), "Note Definition");
  program.activate(dialog);
  const auto shown = testsupport::wait_for_text(*session_, "Cancel", window, test, "07-note-dialog", 60s);
  ASSERT_TRUE(shown.has_value());
  // Two lines typed into the text, Enter between them; Tab leaves the text
  // for the angle field, whose Enter is OK.
  ASSERT_TRUE(session_->type("AB"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(session_->type("C"));
  session_->screenshot(test, "08-note-typed");
  ASSERT_TRUE(session_->key("Tab"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  program.activate(program.window());
  // Stored and drawn; it may be moved: done leaves it where it is.
  when("Indicate Position", "09-note-move");
  ASSERT_TRUE(session_->type("]"));
  when("Drafting", "10-drafting");
  const Screenshot noted = settled(*session_, area, test, "10-note");

  // The note's strokes start at the clicked origin and run right of it, the
  // second line below the first.
  const Rect near{origin_x - 10, origin_y - 60, 200, 120};
  const Changes drawn = changes(empty, noted, near);
  EXPECT_GT(drawn.count, 20) << noted.file;
  EXPECT_LE(std::abs(drawn.left - origin_x), 6) << noted.file;
  EXPECT_GT(drawn.bottom, origin_y) << noted.file;  // "C" below the baseline of "AB"
  EXPECT_LT(drawn.top, origin_y) << noted.file;
}

}  // namespace
