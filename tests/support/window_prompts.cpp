// Test support: reading the program's prompts off a real X screen.
#include "tests/support/window_prompts.h"

namespace testsupport {

namespace {

bool is_black(QRgb p) { return (p & 0xFFFFFFu) == 0; }

}  // namespace

Rect graphics_area(const Screenshot& shot, const Rect& window) {
  const QImage& img = shot.image;
  const int mid_y = window.y + window.height / 2;
  int left = window.x;
  for (int x = window.x; x + 200 < window.x + window.width; ++x) {
    bool run = true;
    for (int k = 0; k < 200 && run; k += 4) run = is_black(img.pixel(x + k, mid_y));
    if (run) {
      left = x;
      break;
    }
  }
  int top = window.y;
  for (int y = window.y; y < mid_y; ++y)
    if (is_black(img.pixel(left + 150, y)) && is_black(img.pixel(left + 250, y))) {
      top = y;
      break;
    }
  return {left, top, 460, 330};
}

bool type_keys(const XSession& session, const std::string& keys) {
  std::string run;
  for (const char c : keys) {
    if (c != '<') {
      run += c;
      continue;
    }
    if ((!run.empty() && !session.type(run)) || !session.key("Return")) return false;
    run.clear();
  }
  return run.empty() || session.type(run);
}

unsigned long wait_for_box(XProgram& program, std::chrono::milliseconds limit) {
  unsigned long box = 0;
  wait_until(
      [&] {
        const auto shown = program.visible_windows();
        box = shown.size() >= 2 ? shown.back() : 0;
        return box != 0;
      },
      limit, std::chrono::milliseconds(200));
  return box;
}

unsigned long wait_for_box_titled(XProgram& program, const std::string& title, std::chrono::milliseconds limit) {
  unsigned long box = 0;
  wait_until(
      [&] {
        const auto shown = program.visible_windows();
        if (shown.size() < 2 || program.window_title(shown.back()) != title) return false;
        box = shown.back();
        return true;
      },
      limit, std::chrono::milliseconds(200));
  if (box != 0) program.activate(box);
  return box;
}

bool wait_for_box_gone(XProgram& program, const std::string& title, std::chrono::milliseconds limit) {
  // A look that finds no window at all is no answer: on a loaded machine
  // the look itself may fail while the box is still up.
  return wait_until(
      [&] {
        const auto shown = program.visible_windows();
        return !shown.empty() && program.window_title(shown.back()) != title;
      },
      limit, std::chrono::milliseconds(200));
}

bool contains_all(const std::string& text, const std::vector<std::string>& needles) {
  for (const auto& n : needles)
    if (!ocr_contains(text, n)) return false;
  return true;
}

std::string wait_for_prompt_text(const XSession& session, XProgram& program, const std::vector<std::string>& needles,
                                 const std::string& test, const std::string& step, std::chrono::milliseconds limit) {
  std::string text;
  // Only the last picture of the wait is kept, as wait_for_text does: each
  // poll's PNG was overwritten by the next.
  Screenshot shot;
  int poll = 0;
  wait_until(
      [&] {
        shot = session.screenshot();
        if (!shot.valid()) return false;
        text = fold_text(ocr(shot, graphics_area(shot, program.geometry()), wait_scale(poll++)));
        return contains_all(text, needles);
      },
      limit, std::chrono::milliseconds(300));
  session.keep(shot, test, step);
  return text;
}

}  // namespace testsupport
