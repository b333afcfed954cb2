// Test support for the window sessions: a new drawing opened as a user
// answers the front end's questions in the dialog style.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"

namespace testsupport {

// The first run's layout form accepted and a new drawing opened in English
// units, as a user answers the front end's questions in the dialog style:
// "Open Drawing" shows the open chooser, where `name` is typed (a blank
// `name` cancels the chooser, which gives a new drawing without a name);
// the main menu is then on the status bar.
inline void open_new_drawing(const XSession& session, XProgram& program, const Rect& window, const std::string& name,
                             const std::string& test) {
  using namespace std::chrono_literals;
  const Rect area{window.x + 4, window.y + 4, window.width - 8, window.height - 8};
  const Rect status{window.x, window.y + window.height - 40, window.width * 2 / 3, 40};
  auto when = [&](const std::string& needle, const Rect& where, const std::string& step) {
    const auto read = wait_for_text(session, needle, where, test, step, 60s);
    ASSERT_TRUE(read.has_value()) << "no \"" << needle << "\" at " << step;
  };
  when("DWG SAVE", window, "01-layout-form");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(session.key("Return"));
  when("List Drawings", window, "02-drawing-menu");
  ASSERT_TRUE(session.click(area.x + area.width / 2, area.y + area.height / 2 + 100));
  ASSERT_TRUE(session.type("1"));
  ASSERT_NE(wait_for_box_titled(program, "Open CAD Vek Drawing"), 0u);
  session.screenshot(test, "03-open-chooser");
  if (name.empty()) {
    ASSERT_TRUE(session.key("Escape"));
  } else {
    ASSERT_TRUE(session.type(name));
    ASSERT_TRUE(session.key("Return"));
  }
  ASSERT_TRUE(wait_for_box_gone(program, "Open CAD Vek Drawing"));
  // The units box: No, the second button.
  ASSERT_TRUE(wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  program.activate(program.visible_windows().back());
  ASSERT_TRUE(session.key("Tab space"));
  when("Main Menu", status, "05-main-menu");
}

}  // namespace testsupport
