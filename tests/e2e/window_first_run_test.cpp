// The program on a real X display, as a new user meets it: the first start in
// an empty home, the Drawing Menu, a drawing name typed and echoed, the title
// bar. Driven with real X input in both prompt styles and checked on
// whole-screen screenshots (OCR of what the user reads).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::contains_all;
using testsupport::fold_confusable;
using testsupport::fold_text;
using testsupport::graphics_area;
using testsupport::ocr_contains;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::wait_for_prompt_text;
using testsupport::XProgram;
using testsupport::XSession;

// One X server for the whole program.
class WindowFirstRun : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { session_ = new XSession(); }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static XSession* session_;

  // The case's artifact folder: its name and the prompt style.
  static std::string test_name(const std::string& style) {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).substr(0, 40) + style;
  }
};
XSession* WindowFirstRun::session_ = nullptr;

// Cases of one prompt style, in the same X session.
class WindowFirstRunCommon : public WindowFirstRun {};

testsupport::XProgramOptions options(const char* style) {
  testsupport::XProgramOptions o;
  o.args = {style};
  return o;
}

const std::vector<std::string> AREA_NAMES = {"DWG SAVE", "PATTERNS", "USER DEF", "WORK DWG", "DISP BUF"};
// The options of the Drawing Menu ("Open" without its O, which the screen
// font draws like a zero); the title is on the status bar in the windows style.
const std::vector<std::string> DRAWING_MENU = {"pen Drawing", "List Drawings", "Change Directory", "List Directories",
                                               "Quit"};

// The box of the word "Open" (read with or without its caption "1.") of the
// Drawing Menu's first option; empty when it is not read.
Rect open_drawing_option(const std::vector<testsupport::OcrWord>& words) {
  for (std::size_t k = 0; k + 1 < words.size(); ++k) {
    const std::string next = fold_confusable(words[k + 1].text);
    if (words[k].line == words[k + 1].line && ocr_contains(words[k].text, "pen") &&
        next.rfind(fold_confusable("drawing"), 0) == 0)
      return words[k].box;
  }
  return {};
}

// A chooser's file name field: the row above its label "Files of type:"
// (read more surely than "File name:", whose mnemonic is underlined), right
// of the labels and short of the buttons; empty when the label is not read.
// The text cursor after the text may read as one more letter.
Rect file_name_field(const Screenshot& shot, const Rect& chooser) {
  for (const testsupport::OcrWord& w : testsupport::ocr_words(shot, chooser))
    if (fold_confusable(w.text) == fold_confusable("type:")) {
      // Inside the field's frame, which reads as a letter.
      const int left = w.box.x + w.box.width + 12;
      return {left, w.box.y - 33, chooser.x + chooser.width - 100 - left, 20};
    }
  return {};
}

std::string program_style(const std::string& test) {
  return test.find("-common") != std::string::npos ? "-common" : "-windows";
}

// Starts the program and answers the first run's layout form. With
// `look_closer`, the form is first examined as a new user meets it: what
// it asks is said, '?' gives its help, and a click on the canvas types
// nothing into it.
void reach_drawing_menu(const XSession& session, XProgram& program, const std::string& test, bool look_closer = false) {
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
  const std::string form = wait_for_prompt_text(session, program, AREA_NAMES, test, "01-layout-form");
  ASSERT_TRUE(contains_all(form, AREA_NAMES)) << "read: " << form;
  // The sizes are offered: the form shows numbers beside the names.
  EXPECT_TRUE(ocr_contains(form, "4300000")) << "read: " << form;
  // Nothing but the main window is open: no help box at start.
  EXPECT_EQ(program.visible_windows().size(), 1u);
  if (look_closer) {
    // What the form is and how it is answered, where the user looks.
    const std::string said = fold_text(testsupport::ocr(session.screenshot(test, "01a-form-said")));
    EXPECT_TRUE(ocr_contains(said, "work file areas")) << "read: " << said;
    // '?' opens the help of the question on screen.
    ASSERT_TRUE(session.key("question"));
    unsigned long help = 0;
    testsupport::wait_until(
        [&] {
          for (unsigned long w : program.visible_windows())
            if (program.window_title(w).find("Work File Layout") != std::string::npos) help = w;
          return help != 0;
        },
        60s, 300ms);
    session.screenshot(test, "01b-form-help");
    ASSERT_NE(help, 0u) << "no help window for the form";
    program.activate(help);
    ASSERT_TRUE(session.key("Escape"));
    testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s, 300ms);
    program.activate(program.window());
    if (program_style(test) == "-windows") {
      // Help > Contents: every topic, from the main menu's on.
      ASSERT_TRUE(session.key("alt+h"));
      testsupport::wait_until([&] { return program.visible_windows().size() > 1; }, 60s, 100ms);
      ASSERT_TRUE(session.key("c"));
      unsigned long contents = 0;
      testsupport::wait_until(
          [&] {
            for (unsigned long w : program.visible_windows())
              if (program.window_title(w).find("Contents") != std::string::npos) contents = w;
            return contents != 0;
          },
          60s, 300ms);
      const Screenshot page = session.screenshot(test, "01c-help-contents");
      ASSERT_NE(contents, 0u) << "Help > Contents showed nothing";
      const std::string text = fold_text(testsupport::ocr(page, program.window_geometry(contents)));
      EXPECT_TRUE(ocr_contains(text, "the main menu offers the command groups")) << "read: " << text;
      EXPECT_TRUE(ocr_contains(text, "session recording")) << "read: " << text;
      program.activate(contents);
      ASSERT_TRUE(session.key("Escape"));
      testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s, 300ms);
      program.activate(program.window());
    }
    // A click on the canvas is a pick: it types nothing into the form,
    // which the Returns below then accept.
    const Rect area = graphics_area(session.screenshot(), program.geometry());
    ASSERT_TRUE(session.click(area.x + area.width - 80, area.y + area.height - 80));
  }
  // Enter on each of the nine fields and once more accepts the form.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(session.key("Return"));
  std::vector<std::string> menu_text = DRAWING_MENU;
  if (program_style(test) == "-common") menu_text.push_back("Drawing Menu");
  const std::string menu = wait_for_prompt_text(session, program, menu_text, test, "02-drawing-menu");
  ASSERT_TRUE(contains_all(menu, menu_text)) << "read: " << menu;
}

TEST_P(WindowFirstRun, TheFirstStartShowsTheLayoutFormAndThenTheDrawingMenu) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, options(GetParam()));
  reach_drawing_menu(*session_, program, test_name(GetParam()), true);
}

// Where the name is typed: the graphics area of the common style (after
// "Key In Drawing Name"), the open chooser's file name field in the windows
// style, where a name of no drawing yet makes a new drawing of that name.
TEST_P(WindowFirstRun, ADrawingNameIsTypedEchoedWhereItIsAskedAndNamesTheWindow) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = test_name(GetParam());
  const bool windows = std::string(GetParam()) == "-windows";
  XProgram program(*session_, options(GetParam()));
  reach_drawing_menu(*session_, program, test);
  if (HasFatalFailure()) return;

  // A click in the graphics area takes the keyboard (from the attribute bar
  // in the windows style): the key typed next answers the menu there; in the
  // common style the option is clicked instead.
  const Screenshot menu = session_->screenshot(test, "03-before-click");
  const Rect area = graphics_area(menu, program.geometry());
  if (windows) {
    // The attribute bar's fields lie left of the graphics area.
    ASSERT_TRUE(session_->click(area.x - 60, area.y + 110));
  }
  ASSERT_TRUE(session_->click(area.x + 300, area.y + 400));
  // Where the typed name shows: the chooser's file name field in the
  // windows style.
  Rect typed_in;
  auto where = [&](const Screenshot& shot) { return windows ? typed_in : graphics_area(shot, program.geometry()); };
  if (windows) {
    ASSERT_TRUE(session_->type("1"));
    // "Open Drawing" shows the open chooser, its file name field ready.
    const unsigned long chooser = testsupport::wait_for_box_titled(program, "Open CAD Vek Drawing");
    ASSERT_NE(chooser, 0u) << "no open chooser";
    const Rect box = program.window_geometry(chooser);
    testsupport::wait_until(
        [&] {
          typed_in = file_name_field(session_->screenshot(test, "03-open-chooser"), box);
          return !typed_in.empty();
        },
        60s, 300ms);
    ASSERT_FALSE(typed_in.empty()) << "the chooser's file name field was not found";
  } else {
    // The option is picked with the mouse: a click on its line.
    Rect option;
    testsupport::wait_until(
        [&] {
          const Screenshot shot = session_->screenshot(test, "03-before-click");
          option = open_drawing_option(testsupport::ocr_words(shot, graphics_area(shot, program.geometry())));
          return !option.empty();
        },
        60s, 300ms);
    ASSERT_FALSE(option.empty()) << "the option \"Open Drawing\" was not found on the screen";
    ASSERT_TRUE(session_->click(option.x + option.width / 2, option.y + option.height / 2));
    const std::string asked =
        wait_for_prompt_text(*session_, program, {"Key In Drawing Name"}, test, "03-option-picked");
    ASSERT_TRUE(ocr_contains(asked, "Key In Drawing Name")) << "read: " << asked;
  }
  ASSERT_TRUE(session_->type("plate"));
  std::string typed;
  int poll = 0;
  testsupport::wait_until(
      [&] {
        const Screenshot shot = session_->screenshot(test, "04-name-typed");
        typed = fold_text(testsupport::ocr(shot, where(shot), testsupport::wait_scale(poll++)));
        return ocr_contains(typed, "plate");
      },
      60s, 300ms);
  ASSERT_TRUE(ocr_contains(typed, "plate")) << "read: " << typed;

  // Backspace takes characters off the screen as well.
  ASSERT_TRUE(session_->key("BackSpace BackSpace"));
  std::string shortened;
  poll = 0;
  testsupport::wait_until(
      [&] {
        const Screenshot shot = session_->screenshot(test, "05-backspace");
        shortened = fold_text(testsupport::ocr(shot, where(shot), testsupport::wait_scale(poll++)));
        return !ocr_contains(shortened, "plate") && ocr_contains(shortened, "pla");
      },
      60s, 300ms);
  EXPECT_FALSE(ocr_contains(shortened, "plate")) << "read: " << shortened;
  EXPECT_TRUE(ocr_contains(shortened, "pla")) << "read: " << shortened;

  // Typed again and accepted: a new drawing, inch units; the title bar names it.
  ASSERT_TRUE(session_->type("te"));
  ASSERT_TRUE(session_->key("Return"));
  if (windows) {
    // The dialog style asks the units with its yes/no box over the window:
    // the question is read on it, and No (the second button) is English.
    Rect box;
    std::string question;
    const bool asked = testsupport::wait_until(
        [&] {
          const auto shown = program.visible_windows();
          if (shown.size() < 2 || program.window_title(shown.back()) == "Open CAD Vek Drawing") return false;
          box = program.window_geometry(shown.back());
          program.activate(shown.back());
          const Screenshot shot = session_->screenshot(test, "06-units-question");
          question = fold_text(testsupport::ocr(shot, box));
          return ocr_contains(question, "metric");
        },
        60s, 300ms);
    ASSERT_TRUE(asked) << "read: " << question;
    ASSERT_TRUE(session_->key("Tab space"));
    // The drawing is made: the main menu's title is on the status bar.
    const Rect window = program.geometry();
    const Rect status_bar{window.x, window.y + window.height - 30, window.width / 2, 30};
    EXPECT_TRUE(testsupport::wait_for_text(*session_, "main menu", status_bar, test, "07-main-menu", 60s));
    // The attribute bar's Color list names the new drawing's colours: its
    // field shows the current one, White.
    const Rect colour_row{window.x, area.y, area.x - window.x - 10, 60};
    EXPECT_TRUE(testsupport::wait_for_text(*session_, "White", colour_row, test, "08-colour-list", 60s).has_value());
  } else {
    ASSERT_TRUE(session_->type("2"));
  }
  // Both styles name the new drawing as typed; none is written yet.
  std::string title;
  const bool named = testsupport::wait_until(
      [&] {
        title = program.window_title();
        return title.rfind("plate.dwg -- ", 0) == 0;
      },
      60s, 200ms);
  session_->screenshot(test, "07-drawing-created");
  EXPECT_TRUE(named) << "title: " << title;
  EXPECT_FALSE(std::filesystem::exists(program.sandbox() / "plate.dwg"));
}

// The splash shows from the start, behind the first question (here the
// start-up options of "-ntprompt", which the common style asks before the
// main window exists), and never takes its focus: the keys go to the
// question. Cancel there ends the program, and the splash with it. The
// options dialog belongs to the common style: the windows style has no such
// question.
TEST_F(WindowFirstRunCommon, TheSplashShowsBehindTheFirstQuestionWithoutTakingItsFocus) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = test_name("-common");
  testsupport::XProgramOptions o = testsupport::checked_exit_options();
  o.args = {"-common", "-ntprompt"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  unsigned long splash = 0, question = 0;
  testsupport::wait_until(
      [&] {
        splash = question = 0;
        for (const unsigned long w : program.visible_windows()) {
          if (program.is_splash(w)) splash = w;
          if (program.window_title(w) == "CAD Vek Options") question = w;
        }
        return splash != 0 && question != 0;
      },
      60s, 200ms);
  session_->screenshot(test, "01-splash-and-options");
  ASSERT_NE(splash, 0u) << "no splash";
  ASSERT_NE(question, 0u) << "no start-up options";
  // The splash is the picture alone, more than twice as wide as high.
  const Rect shown = program.window_geometry(splash);
  EXPECT_GT(shown.width, 2 * shown.height);
  const auto focus = session_->run_tool({"xdotool", "getwindowfocus"});
  ASSERT_TRUE(focus.has_value());
  EXPECT_EQ(std::stoul(*focus), question) << "the splash took the focus";
  ASSERT_TRUE(session_->key("Escape"));
  EXPECT_EQ(program.wait_exit(60s), std::optional<int>(0)) << program.output();
}

INSTANTIATE_TEST_SUITE_P(BothPromptStyles, WindowFirstRun, ::testing::Values("-common", "-windows"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param + 1); });

}  // namespace
