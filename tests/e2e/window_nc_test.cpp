// The N/C Modals dialog in the window, as a user reaches it: Additional
// Applications, N/C Machining (the start point's three questions answered
// No in their boxes), N/C Modals; the surface speed typed and a rough outol
// below its minimum refused on OK, the minimum written into the rough intol
// field; the outol mended and OK; the dialog opened again shows what was
// stored, and Cancel leaves it. A drawing with a pocket, a profile and a
// drill path, made on the console, opened in the window: its paths drawn
// dashed, again after a zoom. Real X input on a real X server, checked on
// screenshots read with OCR and by their pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "tests/e2e/session_keys.h"
#include "tests/e2e/window_session_steps.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::XProgram;
using testsupport::XSession;

class WindowNc : public testsupport::XSessionSuite<DrawingFileFixture> {};

TEST_F(WindowNc, TheNcModalsDialogRefusesATooSmallToleranceAndKeepsWhatOkStored) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowNcModals";
  XProgram program(*session_, window_steps::dialog_style_options());
  ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(program));
  const window_steps::DialogStyleWindow at = window_steps::dialog_style_window(program.geometry());
  const Rect& window = at.window;
  const Rect& status = at.status;
  const auto when = window_steps::text_waiter(*session_, test);
  ASSERT_NO_FATAL_FAILURE(window_steps::open_new_drawing(*session_, program, window, "ncw", test));

  // Additional Applications ('*'), N/C Machining (6): the three questions
  // of the start point, each a box answered No (its second button).
  ASSERT_TRUE(session_->type("*"));
  when("Additional Applications", status, "06-additional");
  ASSERT_TRUE(session_->type("6"));
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s)) << k;
    const unsigned long box = program.visible_windows().back();
    program.activate(box);
    session_->screenshot(test, "07-question-" + std::to_string(k + 1));
    ASSERT_TRUE(session_->key("Tab space"));
    ASSERT_TRUE(testsupport::wait_until(
        [&] {
          const auto shown = program.visible_windows();
          return shown.empty() || shown.back() != box;
        },
        60s))
        << k;
  }
  program.activate(program.window());
  when("N/C Machining", status, "08-nc-page");

  // N/C Modals (1): the dialog.
  ASSERT_TRUE(session_->type("1"));
  unsigned long dialog = testsupport::wait_for_box_titled(program, "N/C Modals");
  ASSERT_NE(dialog, 0u);
  Rect box = program.window_geometry(dialog);
  when("Deep Hole Parameters", box, "09-dialog");
  // The surface speed and the rough outol, each reached through its label's
  // key (Alt+S, Alt+L).
  ASSERT_TRUE(session_->key("alt+s"));
  ASSERT_TRUE(session_->key("ctrl+a"));
  ASSERT_TRUE(session_->type("275"));
  ASSERT_TRUE(session_->key("alt+l"));
  ASSERT_TRUE(session_->key("ctrl+a"));
  ASSERT_TRUE(session_->type("0.0004"));
  ASSERT_TRUE(session_->key("Return"));
  // Refused: still open, the rough intol holds the minimum, selected in its
  // focused field (End leaves the selection, so that the text reads plainly).
  ASSERT_EQ(testsupport::wait_for_box_titled(program, "N/C Modals", 5s), dialog);
  ASSERT_TRUE(session_->key("End"));
  when("0.0005", box, "10-refused");
  ASSERT_TRUE(session_->key("alt+l"));
  ASSERT_TRUE(session_->key("ctrl+a"));
  ASSERT_TRUE(session_->type("0.002"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "N/C Modals"));
  program.activate(program.window());
  when("N/C Machining", status, "11-nc-page-again");

  // Opened again: the stored surface speed; Cancel leaves it.
  ASSERT_TRUE(session_->type("1"));
  dialog = testsupport::wait_for_box_titled(program, "N/C Modals");
  ASSERT_NE(dialog, 0u);
  box = program.window_geometry(dialog);
  // The surface speed's row read on its own: OCR of the whole dialog misses
  // it. It lies above the spindle speed's row, whose label OCR finds.
  std::string speed;
  const bool read = testsupport::wait_until(
      [&] {
        const testsupport::Screenshot shot = session_->screenshot();
        for (const testsupport::OcrWord& w : testsupport::ocr_words(shot, box)) {
          if (w.text.rfind("Speed", 0) != 0) continue;
          const Rect row{box.x, w.box.y - 70, box.width / 3, 60};
          speed = testsupport::ocr(shot, row, 4);
          if (speed.find("275") != std::string::npos) return true;
        }
        return false;
      },
      60s, 500ms);
  session_->screenshot(test, "12-dialog-again");
  EXPECT_TRUE(read) << speed;
  ASSERT_TRUE(session_->key("Escape"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "N/C Modals"));
}

// The rows of `area` that hold a dashed line: at least six short runs (2 to
// 40 pixels) of pixels other than the background, with gaps of at most 30.
int dashed_rows(const testsupport::Screenshot& shot, const Rect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.y; y < area.y + area.height; y += 7)
    for (int x = area.x; x < area.x + area.width; x += 7) ++counts[shot.image.pixel(x, y)];
  QRgb background = 0;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) most = n, background = colour;
  int rows = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    int dashes = 0, run = 0, gap = 0;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const bool ink = shot.image.pixel(x, y) != background;
      if (ink) {
        if (run == 0 && gap > 30) dashes = 0;
        ++run;
        gap = 0;
      } else {
        if (run >= 2 && run <= 40) ++dashes;
        if (run > 40) dashes = 0;
        run = 0;
        ++gap;
      }
      if (dashes >= 6) break;
    }
    if (dashes >= 6) ++rows;
  }
  return rows;
}

TEST_F(WindowNc, ADrillPathAndAProfileAreDrawnDashedAndAgainAfterAZoom) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowNcPaths";
  // On the console: the rectangle (-2, 8)-(2, 11) and the point (3, 6); a
  // pocket and a profile of the rectangle with a 0.5 tool; the point
  // drilled from and back to (-1, 12), so that the drill path's rapid
  // crosses the view; saved as "paths".
  testsupport::TempDir made_in;
  testsupport::RunOptions ro;
  ro.args = {"-nodisplay"};
  ro.working_dir = made_in.str();
  const std::string rectangle = "81%\n2\n[\n[\n92\n3<6<]\n[[\n@52\nn\n2\n-2<8<2<11<]\n]\n[[\n";
  const std::string enter = "*6\nn\nn\nn\n";
  const std::string pick_at_cursor = "1\nC\n]\n]\n";
  const std::string pocket = "4\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n" + pick_at_cursor + "1\n1\nC\nn\n]\n]\n";
  const std::string profile = "3\nn\nn\nn\ny\n]\n]\n]\n1\n" + pick_at_cursor + "1\n1\nC\ny\n]\n";
  const std::string drill = "2\nn\n2\n-1<12<4<]\n2\n-1<12<4<]\n7\n]\n3\n0.5<\n]\n1\nn\n]\n]\n";
  ro.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1paths<\nn\n" + rectangle + enter + pocket + "[\n[\n" +
             "81!\n[\n[\n" + enter + profile + "[\n[\n" + enter + drill + "[\n[\n" + session_keys::SAVE_AND_QUIT;
  const testsupport::RunResult made = testsupport::run_zovozi(made_in, ro);
  ASSERT_TRUE(std::filesystem::exists(made_in.path() / "paths.dwg")) << made.out << made.err;

  XProgram program(*session_, window_steps::dialog_style_options());
  ASSERT_TRUE(program.started());
  std::filesystem::copy_file(made_in.path() / "paths.dwg", program.sandbox() / "paths.dwg");
  ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(program));
  const window_steps::DialogStyleWindow at = window_steps::dialog_style_window(program.geometry());
  const Rect& window = at.window;
  const Rect& area = at.area;
  const Rect& status = at.status;
  const auto when = window_steps::text_waiter(*session_, test);
  when("DWG SAVE", window, "01-layout-form");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(session_->key("Return"));
  when("List Drawings", window, "02-drawing-menu");
  ASSERT_TRUE(session_->click(area.x + area.width / 2, area.y + area.height / 2 + 100));
  ASSERT_TRUE(session_->type("1"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Open CAD Vek Drawing"), 0u);
  ASSERT_TRUE(session_->type("paths"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Open CAD Vek Drawing"));
  program.activate(program.window());
  when("Main Menu", status, "03-opened");
  // The drawing's part of the graphics area, above where the menu box stands.
  const Rect graphics{window.x + 240, window.y + 60, window.width / 2, window.height / 2 - 40};
  const testsupport::Screenshot opened = window_steps::settled(*session_, graphics, test, "04-paths-drawn");
  EXPECT_GE(dashed_rows(opened, graphics), 2);
  // Zoom Control, Half Scale: the paths drawn again at the new scale, the
  // drill path's moves to the set point now in the view.
  ASSERT_TRUE(session_->type("8"));
  when("Zoom/Depth/View Control", status, "05-zoom-menu");
  ASSERT_TRUE(session_->type("1"));
  when("Zoom Control", status, "06-zoom-control");
  ASSERT_TRUE(session_->type("7"));
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        const window_steps::Changes c = window_steps::changes(opened, session_->screenshot(), graphics);
        return c.count > 500;
      },
      60s, 300ms));
  const testsupport::Screenshot zoomed = window_steps::settled(*session_, graphics, test, "07-zoomed");
  EXPECT_GE(dashed_rows(zoomed, graphics), 2);
}

}  // namespace
