// Steps the window sessions share: a program started in the dialog style and
// where its window shows things, the screen once it has settled, the pixels
// two shots differ in, the longest new run of pixels, and a new drawing
// opened in the dialog style.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"

namespace window_steps {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;

// The options of a program run in the dialog style (`program` empty: the
// built zovozi), with `more` arguments after the style's.
inline testsupport::XProgramOptions dialog_style_options(std::string program = {}, std::vector<std::string> more = {}) {
  testsupport::XProgramOptions o;
  o.program = std::move(program);
  o.args = {"-windows"};
  o.args.insert(o.args.end(), more.begin(), more.end());
  return o;
}

// The program started and its main window shown.
inline void wait_until_up(XProgram& program) {
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
}

// Where a dialog-style main window shows what a session reads: the window,
// its graphics area (the whole client area in this style) and the status
// bar (the question of the moment once a drawing is open).
struct DialogStyleWindow {
  Rect window;
  Rect area;
  Rect status;
};
inline DialogStyleWindow dialog_style_window(const Rect& window) {
  return {window,
          {window.x + 4, window.y + 4, window.width - 8, window.height - 8},
          {window.x, window.y + window.height - 40, window.width * 2 / 3, 40}};
}

// What a failed wait for `needle` in `where` says: the region and what is
// read there now.
inline std::string not_read(const XSession& session, const std::string& needle, const Rect& where,
                            const std::string& step) {
  return "no \"" + needle + "\" at " + step + " in (" + std::to_string(where.x) + ", " + std::to_string(where.y) +
         ") " + std::to_string(where.width) + "x" + std::to_string(where.height) +
         "; read there: " + testsupport::ocr(session.screenshot(), where);
}

// A wait for text on the status bar, kept as the step's artifact; it fails
// the test when the text does not show in a minute.
inline auto status_waiter(const XSession& session, const Rect& status, const std::string& test) {
  return [&session, status, test](const std::string& needle, const std::string& step) {
    const auto read = testsupport::wait_for_text(session, needle, status, test, step, 60s);
    ASSERT_TRUE(read.has_value()) << not_read(session, needle, status, step);
  };
}

// The same anywhere on the screen.
inline auto text_waiter(const XSession& session, const std::string& test) {
  return [&session, test](const std::string& needle, const Rect& where, const std::string& step) {
    const auto read = testsupport::wait_for_text(session, needle, where, test, step, 60s);
    ASSERT_TRUE(read.has_value()) << not_read(session, needle, where, step);
  };
}

// A menu command of the frame by its keys ("alt+z", "m", "a"): each key
// that opens a menu is followed by a wait for it, as a user looks before the
// next key. A key followed by "Return" picks one of several items sharing
// its letter: it opens nothing, so the wait there is for the highlight to
// move.
inline void choose_by_keys(const XSession& session, const XProgram& program, std::initializer_list<const char*> keys) {
  const std::vector<std::string> all(keys.begin(), keys.end());
  for (std::size_t n = 0; n < all.size(); ++n) {
    const bool last = n + 1 == all.size();
    const bool highlights = !last && all[n + 1] == "Return";
    const std::size_t shown = program.visible_windows().size();
    const QImage before = highlights ? session.screenshot().image : QImage();
    session.key(all[n]);
    if (last) break;
    if (highlights)
      testsupport::wait_until([&] { return session.screenshot().image != before; }, 60s, 50ms);
    else
      testsupport::wait_until([&] { return program.visible_windows().size() > shown; }, 60s, 50ms);
  }
}

// The screen once it has stopped changing inside `area` (two shots alike,
// taken 400 ms apart: shots taken one right after the other are alike while
// a key's effect is still on its way, such as the click that a button's
// mnemonic starts and finishes a tenth of a second later), kept as the
// step's artifact.
inline Screenshot settled(const XSession& session, const Rect& area, const std::string& test, const std::string& step) {
  constexpr auto APART = 400ms;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  Screenshot last = session.screenshot();
  for (;;) {
    std::this_thread::sleep_for(APART);
    Screenshot now = session.screenshot();
    const bool same = now.valid() && last.valid() &&
                      now.image.copy(area.x, area.y, area.width, area.height) ==
                          last.image.copy(area.x, area.y, area.width, area.height);
    last = now;
    if (same || std::chrono::steady_clock::now() >= deadline) break;
  }
  session.keep(last, test, step);
  return last;
}

// The pixels of `area` that differ between two shots.
struct Changes {
  int count = 0;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
inline Changes changes(const Screenshot& before, const Screenshot& after, const Rect& area) {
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
// where a level line was drawn. Its row and ends. Gaps of a few pixels are
// bridged: where the line crosses a grid line of its own colour nothing changes.
struct PixelRun {
  int y = -1, x0 = 0, x1 = -1;
  int length() const { return x1 - x0 + 1; }
};
inline PixelRun longest_new_run(const Screenshot& before, const Screenshot& after, const Rect& area) {
  constexpr int MOST_GAP = 4;
  PixelRun best;
  for (int y = area.y; y < area.y + area.height; ++y) {
    int start = -1, last = -1;
    for (int x = area.x; x <= area.x + area.width; ++x) {
      const bool fresh = x < area.x + area.width && before.image.pixel(x, y) != after.image.pixel(x, y);
      if (fresh) {
        if (start < 0) start = x;
        last = x;
      }
      const bool ended = start >= 0 && (x == area.x + area.width || (!fresh && x - last > MOST_GAP));
      if (ended) {
        if (last - start + 1 > best.length()) best = {y, start, last};
        start = -1;
      }
    }
  }
  return best;
}

// A drawing made on the console by `keys` in a folder of its own and saved
// there as `name`.dwg, then put in the folder of `program`, where the open
// chooser finds it by name.
inline void drawing_made_on_console(const XProgram& program, const std::string& keys, const std::string& name) {
  testsupport::TempDir made_in;
  testsupport::RunOptions ro;
  ro.args = {"-nodisplay"};
  ro.working_dir = made_in.str();
  ro.input = keys;
  const testsupport::RunResult made = testsupport::run_zovozi(made_in, ro);
  const std::filesystem::path drawing = made_in.path() / (name + ".dwg");
  ASSERT_TRUE(std::filesystem::exists(drawing)) << made.out << made.err;
  std::filesystem::copy_file(drawing, program.sandbox() / (name + ".dwg"));
}

// The first run's layout form accepted and "Open Drawing" chosen from the
// drawing menu, as a user answers the front end in the dialog style: the
// open chooser is up.
inline void reach_open_chooser(const XSession& session, XProgram& program, const Rect& window,
                               const std::string& test) {
  const DialogStyleWindow at = dialog_style_window(window);
  const Rect& area = at.area;
  const auto when = text_waiter(session, test);
  when("DWG SAVE", window, "01-layout-form");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(session.key("Return"));
  when("List Drawings", window, "02-drawing-menu");
  ASSERT_TRUE(session.click(area.x + area.width / 2, area.y + area.height / 2 + 100));
  ASSERT_TRUE(session.type("1"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Open CAD Vek Drawing"), 0u);
}

// The drawing `name`, which lies in the program's folder, opened at the
// first run through the open chooser; the main menu is then on the status
// bar.
inline void open_existing_drawing(const XSession& session, XProgram& program, const Rect& window,
                                  const std::string& name, const std::string& test) {
  ASSERT_NO_FATAL_FAILURE(reach_open_chooser(session, program, window, test));
  ASSERT_TRUE(session.type(name));
  ASSERT_TRUE(session.key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Open CAD Vek Drawing"));
  program.activate(program.window());
  text_waiter(session, test)("Main Menu", dialog_style_window(window).status, "03-opened");
}

// The first run's layout form accepted and a new drawing opened in English
// units: "Open Drawing" shows the open chooser, where `name` is typed (a
// blank `name` cancels the chooser, which gives a new drawing without a
// name); the main menu is then on the status bar.
inline void open_new_drawing(const XSession& session, XProgram& program, const Rect& window, const std::string& name,
                             const std::string& test) {
  const DialogStyleWindow at = dialog_style_window(window);
  const Rect& area = at.area;
  const auto when = text_waiter(session, test);
  ASSERT_NO_FATAL_FAILURE(reach_open_chooser(session, program, window, test));
  session.screenshot(test, "03-open-chooser");
  if (name.empty()) {
    ASSERT_TRUE(session.key("Escape"));
  } else {
    ASSERT_TRUE(session.type(name));
    ASSERT_TRUE(session.key("Return"));
  }
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Open CAD Vek Drawing"));
  // The units box: No, the second button.
  const unsigned long box = testsupport::wait_for_box(program);
  ASSERT_NE(box, 0u);
  program.activate(box);
  ASSERT_TRUE(session.key("Tab space"));
  // The menu's title may stand on the status bar already while the box is
  // up: the box is gone first, and the new drawing's light background is
  // on the screen (a busy program shows the box's last picture a while).
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        const Screenshot shot = session.screenshot();
        int dark = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x)
            if (qGray(shot.image.pixel(area.x + area.width / 2 + x, area.y + area.height / 2 + y)) < 60) ++dark;
        return dark < 400;
      },
      60s, 300ms));
  // The status bar's own line, where the window is now (the window manager
  // may have placed it after `window` was taken): the menu panel's last
  // lines, just above it, can keep OCR from reading it.
  const Rect now = dialog_style_window(program.geometry()).status;
  const Rect line{now.x, now.y + now.height - 26, now.width, 26};
  when("Main Menu", line, "05-main-menu");
}

// A case's start in the dialog style: the program up, where its window
// shows things in `at`, and a new drawing `name` opened as open_new_drawing
// opens it (a blank `name`: one without a name); the main menu is then on
// the status bar.
inline void start_with_new_drawing(const XSession& session, XProgram& program, const std::string& name,
                                   const std::string& test, DialogStyleWindow& at) {
  ASSERT_NO_FATAL_FAILURE(wait_until_up(program));
  at = dialog_style_window(program.geometry());
  ASSERT_NO_FATAL_FAILURE(open_new_drawing(session, program, at.window, name, test));
}

// The same with the drawing `name` of the program's folder opened as
// open_existing_drawing opens it.
inline void start_with_drawing(const XSession& session, XProgram& program, const std::string& name,
                               const std::string& test, DialogStyleWindow& at) {
  ASSERT_NO_FATAL_FAILURE(wait_until_up(program));
  at = dialog_style_window(program.geometry());
  ASSERT_NO_FATAL_FAILURE(open_existing_drawing(session, program, at.window, name, test));
}

}  // namespace window_steps
