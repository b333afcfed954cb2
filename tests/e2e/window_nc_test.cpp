// The N/C Modals dialog in the window, as a user reaches it: Additional
// Applications, N/C Machining (the start point's three questions answered
// No in their boxes), N/C Modals; the surface speed typed and a rough outol
// below its minimum refused on OK, the minimum written into the rough intol
// field; the outol mended and OK; the dialog opened again shows what was
// stored, and Cancel leaves it. Real X input on a real X server, checked on
// screenshots read with OCR.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/e2e/window_session_steps.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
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
  testsupport::XProgramOptions o;
  o.args = {"-windows"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
  const Rect window = program.geometry();
  const Rect status{window.x, window.y + window.height - 40, window.width * 2 / 3, 40};
  auto when = [&](const std::string& needle, const Rect& where, const std::string& step) {
    const auto read = testsupport::wait_for_text(*session_, needle, where, test, step, 60s);
    ASSERT_TRUE(read.has_value()) << "no \"" << needle << "\" at " << step;
  };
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

}  // namespace
