// The option lists of the main menu, Line/Chamfer, Zoom Control and the PDF
// and PostScript questions, read off the screen while they are asked, in
// both prompt styles: the common style lists them beside the graphics area,
// the dialog style in a panel over it. Each list is reached by clicking its
// option in the list before it, so the mouse answers them as the keys do.
// The dialog style's new drawing, which has no name yet, is then saved from
// Save/Quit/New Drawing through the save-as chooser. Driven with real X input
// on a real X server; checked by OCR of whole-screen screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

class WindowOptionLists : public testsupport::XSessionSuite<::testing::TestWithParam<const char*>> {};

// One question of the walk: the keys typed to reach it from the question
// before (after any click), what must be read while it is asked, and the
// word of the option then clicked (empty: none).
struct Question {
  const char* what;
  const char* keys;
  std::vector<std::string> read;
  const char* click;
};

const std::vector<std::string> MAIN_MENU = {"System Modals", "Zoom/Depth/View Control", "Plot/Input/Output",
                                            "Geometric Analysis"};

// The texts as the menus give them; the option clicked is found by a word
// that only it holds in its list.
const Question WALK[] = {
    {"main menu", "", MAIN_MENU, "line/chamfer"},
    {"line menu", "", {"Crosshair Position", "Key In Coordinates", "Chamfer", "Reflect Off Surface"}, ""},
    {"main menu again", "[", MAIN_MENU, "zoom/depth/view"},
    {"view menu", "", {"Zoom Control (Windowing)", "Change Depth", "Direct3D Shading"}, "(windowing)"},
    {"zoom control", "", {"Double Scale", "Half Scale", "Zoom With Diagonal Points", "Return To Last Zoom"}, ""},
    {"main menu from zoom control", "[[", MAIN_MENU, "plot/input/output"},
    // The last item's "MO" is read as "M0" in the common style's font.
    {"output menu", "", {"Create PostScript File", "Create PDF File", "Read STL File", "SS Interface"}, "pdf"},
    {"pdf page", "", {"PDF Format", "Legal Rotated", "B Size Rotated", "Key In Size Rotated"}, "letter"},
    {"pdf colour", "", {"Black And White", "Color"}, ""},
    {"output menu again", "[[", {"Create PostScript File", "Create PDF File"}, "postscript"},
    {"postscript page", "", {"Legal Rotated", "B Size Rotated", "Encapsulated PostScript"}, "letter"},
    {"postscript colour", "", {"Black And White", "Color"}, ""},
};

// Where the list is: the prompt column left of the graphics area in the
// common style; in the dialog style the option panel, found by its own
// background colour (the whole window while it is not shown).
constexpr QRgb PANEL_BACKGROUND = 0xF4F4E8;
Rect list_region(const Screenshot& shot, const Rect& window, const std::string& style) {
  if (style == "-common") return {window.x, window.y, 250, 480};
  int left = window.x + window.width, right = -1, top = window.y + window.height, bottom = -1;
  for (int y = window.y; y < window.y + window.height; y += 2)
    for (int x = window.x; x < window.x + window.width; x += 2)
      if ((shot.image.pixel(x, y) & 0xFFFFFFu) == PANEL_BACKGROUND) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return window;
  return {left, top, right - left + 1, bottom - top + 1};
}

// The box of the first word read in `region` (at `scale`) that holds
// `word` (as ocr_contains reads it).
Rect word_box(const Screenshot& shot, const Rect& region, const std::string& word, int scale) {
  for (const testsupport::OcrWord& w : testsupport::ocr_words(shot, region, scale))
    if (testsupport::ocr_contains(w.text, word)) return w.box;
  return {};
}

TEST_P(WindowOptionLists, EveryListIsReadWhileAskedAndItsOptionsAnswerToTheMouse) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string style = GetParam();
  const std::string test = "WindowOptionLists" + style;
  testsupport::XProgramOptions o;
  o.args = {style};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
  const Rect window = program.geometry();
  const Rect status{window.x, window.y + window.height - 40, window.width * 2 / 3, 40};

  // A new drawing "opts" in English units.
  // The text read in `where` (the list's region when it is empty) once it
  // holds every needle, or the last text read.
  auto read = [&](const std::vector<std::string>& needles, const Rect& where, const std::string& step) {
    std::string text;
    int poll = 0;
    testsupport::wait_until(
        [&] {
          const Screenshot shot = session_->screenshot(test, step);
          text = fold_text(testsupport::ocr(shot, where.empty() ? list_region(shot, window, style) : where,
                                            testsupport::wait_scale(poll++)));
          return testsupport::contains_all(text, needles);
        },
        60s, 300ms);
    return text;
  };
  const std::string form = read({"DWG SAVE"}, window, "01-layout-form");
  ASSERT_TRUE(testsupport::ocr_contains(form, "dwg save")) << form;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(session_->key("Return"));
  const std::string menu = read({"List Drawings"}, window, "02-drawing-menu");
  ASSERT_TRUE(testsupport::ocr_contains(menu, "list drawings")) << menu;
  // The graphics area takes the keyboard from the attribute bar.
  ASSERT_TRUE(session_->click(window.x + window.width - 150, window.y + window.height / 2));
  ASSERT_TRUE(session_->type("1"));
  if (style == "-windows") {
    // The open chooser asks the drawing; cancelled, a new drawing without a
    // name (the save names it below).
    ASSERT_NE(testsupport::wait_for_box_titled(program, "Open CAD Vek Drawing"), 0u);
    session_->screenshot(test, "03-open-chooser");
    ASSERT_TRUE(session_->key("Escape"));
    ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Open CAD Vek Drawing"));
  } else {
    const std::string asked = read({"Drawing Name"}, window, "03-name");
    ASSERT_TRUE(testsupport::ocr_contains(asked, "drawing name")) << asked;
    ASSERT_TRUE(session_->type("opts"));
    ASSERT_TRUE(session_->key("Return"));
  }
  if (style == "-windows") {
    // "Metric?" in its yes/no box: No, the second button.
    const unsigned long box = testsupport::wait_for_box(program);
    ASSERT_NE(box, 0u);
    program.activate(box);
    ASSERT_TRUE(session_->key("Tab space"));
    ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
    program.activate(program.window());
  } else {
    ASSERT_TRUE(session_->type("2"));
  }

  // In the dialog style the PDF and PostScript commands ask everything in
  // their output dialogs: the paper list is read there, and Cancel leaves
  // the command for the output menu.
  const std::string dialog_style = style == "-windows" ? "yes" : "";
  auto dialog_instead = [&](const std::string& what, const std::string& name) {
    const char* title = what == "pdf page" ? "Acrobat PDF Output" : "Postscript Output";
    const unsigned long box = testsupport::wait_for_box_titled(program, title);
    if (box == 0) return std::string("no \"") + title + "\" box";
    const std::vector<std::string> wanted =
        what == "pdf page"
            ? std::vector<std::string>{"Legal Rotated", "Key In Size Rotated", "Select Data With", "Options"}
            : std::vector<std::string>{"Legal Rotated", "Encapsulated PostScript", "Color Format"};
    const std::string text = read(wanted, program.window_geometry(box), name);
    program.activate(box);
    session_->key("Escape");
    testsupport::wait_for_box_gone(program, title);
    program.activate(program.window());
    return testsupport::contains_all(text, wanted) ? std::string() : "read: " + text;
  };
  int step = 4;
  for (const Question& q : WALK) {
    SCOPED_TRACE(q.what);
    const std::string name = (step < 10 ? "0" : "") + std::to_string(step) + "-" + q.what;
    ++step;
    const std::string what = q.what;
    if (!dialog_style.empty() && (what == "pdf page" || what == "postscript page")) {
      const std::string failed = dialog_instead(what, name);
      ASSERT_TRUE(failed.empty()) << failed;
      continue;
    }
    if (!dialog_style.empty() && (what == "pdf colour" || what == "postscript colour")) continue;
    if (*q.keys != '\0' && (dialog_style.empty() || what != "output menu again")) {
      ASSERT_TRUE(session_->type(q.keys));
    }
    const std::string text = read(q.read, {}, name);
    ASSERT_TRUE(testsupport::contains_all(text, q.read)) << "read: " << text;
    if (*q.click == '\0') continue;
    Rect box;
    int poll = 0;
    testsupport::wait_until(
        [&] {
          const Screenshot shot = session_->screenshot();
          box = word_box(shot, list_region(shot, window, style), q.click, testsupport::wait_scale(poll++));
          return !box.empty();
        },
        60s, 300ms);
    ASSERT_FALSE(box.empty()) << "no \"" << q.click << "\" to click";
    ASSERT_TRUE(session_->click(box.x + box.width / 2, box.y + box.height / 2));
    // Off the lists, whose line under the pointer is highlighted.
    ASSERT_TRUE(session_->move_pointer(window.x + window.width - 100, window.y + window.height - 120));
  }
  // Out of the colour question, the output menu and back to the main menu.
  ASSERT_TRUE(session_->type("[[["));
  const std::string back = read({"Main Menu"}, style == "-windows" ? status : Rect{}, "16-main-menu");
  EXPECT_TRUE(testsupport::ocr_contains(back, "main menu")) << back;
  if (style != "-windows") return;

  // Save/Quit/New Drawing, yes: the drawing of this style has no name yet,
  // and the save-as chooser names it before it is saved.
  ASSERT_TRUE(session_->type("4"));
  const std::string save = read({"Save Current Drawing?", "yes"}, {}, "17-save-question");
  ASSERT_TRUE(testsupport::contains_all(save, {"yes", "no"})) << save;
  ASSERT_TRUE(session_->type("1"));
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        const auto shown = program.visible_windows();
        return shown.size() >= 2 && program.window_title(shown.back()) == "Save CAD Vek Drawing As...";
      },
      60s));
  program.activate(program.top_window());
  session_->screenshot(test, "18-save-chooser");
  ASSERT_TRUE(session_->type("opts"));
  ASSERT_TRUE(session_->key("Return"));
  EXPECT_TRUE(testsupport::wait_until([&] { return program.window_title().rfind("opts.dwg -- ", 0) == 0; }, 60s))
      << program.window_title();
  EXPECT_TRUE(testsupport::wait_until([&] { return std::filesystem::exists(program.sandbox() / "opts.dwg"); }, 60s));
  session_->screenshot(test, "19-saved");
}

INSTANTIATE_TEST_SUITE_P(BothPromptStyles, WindowOptionLists, ::testing::Values("-common", "-windows"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param + 1); });

}  // namespace
