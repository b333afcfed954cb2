// Test support: reading the program's prompts off a real X screen: where its
// graphics area lies on a screenshot, and waits until text shows there.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/x_session.h"

namespace testsupport {

// The graphics area inside the main window: the black field right of and
// below the bars (the whole client area in the common style).
Rect graphics_area(const Screenshot& shot, const Rect& window);

// Waits until every needle is read (as contains_all reads them, at
// wait_scale) in the graphics area's prompt region; keeps the last screenshot as <test>/<step>.png. Returns the text
// read last.
std::string wait_for_prompt_text(const XSession& session, XProgram& program, const std::vector<std::string>& needles,
                                 const std::string& test, const std::string& step,
                                 std::chrono::milliseconds limit = std::chrono::seconds(60));

// Types `keys` into the focused window, each "<" as Enter (as the console
// scripts write it).
bool type_keys(const XSession& session, const std::string& keys);

// Waits until the program shows a box over its main window (two windows or
// more); the topmost, or 0 when none showed in `limit`.
unsigned long wait_for_box(XProgram& program, std::chrono::milliseconds limit = std::chrono::seconds(60));
// Waits until the program's topmost window is a box titled `title` and gives
// it the keyboard; the box's window, or 0 when none showed in `limit`.
unsigned long wait_for_box_titled(XProgram& program, const std::string& title,
                                  std::chrono::milliseconds limit = std::chrono::seconds(60));
// Waits until the program's topmost window is no box titled `title`.
bool wait_for_box_gone(XProgram& program, const std::string& title,
                       std::chrono::milliseconds limit = std::chrono::seconds(60));

// Whether `text` holds every needle, as ocr_contains reads them.
bool contains_all(const std::string& text, const std::vector<std::string>& needles);

}  // namespace testsupport
