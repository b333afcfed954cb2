// The drawing choosers in the window, as a user meets them: "Open Drawing",
// "List Drawings" and File > Open show the open chooser, which opens the
// drawing picked in it; started
// with -w the open chooser comes at once, and the delete chooser and the
// folder browser of Drawing Management work the same way. The bulk-data
// input and "Read STL File" ask with their open choosers, and the bulk-data
// output with its dialog, whose browse button names the file. Driven with real X
// input on a real X server (the dialog style); checked on whole-screen
// screenshots, the window titles and the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testsupport::fold_text;
using testsupport::Rect;
using testsupport::XProgram;
using testsupport::XSession;

class WindowChoosers : public testsupport::XSessionSuite<> {
 protected:
  static void SetUpTestSuite() {
    XSessionSuite::SetUpTestSuite();
    // A drawing "plate" made on the console, kept for both sessions.
    drawings_ = new testsupport::TempDir();
    testsupport::RunOptions o;
    o.args = {"-nodisplay"};
    o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1plate<\nn\n4y\ny\nn\n";
    o.working_dir = drawings_->str();
    made_ = testsupport::run_zovozi(*drawings_, o);
  }
  static void TearDownTestSuite() {
    XSessionSuite::TearDownTestSuite();
    delete drawings_;
    drawings_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(fs::exists(drawings_->path() / "plate.dwg")) << made_.out << made_.err; }

  // The drawings "plate" and "other" (a copy) in the program's folder.
  static void give_drawings(const XProgram& program) {
    fs::copy_file(drawings_->path() / "plate.dwg", program.sandbox() / "plate.dwg");
    fs::copy_file(drawings_->path() / "plate.dwg", program.sandbox() / "other.dwg");
  }

  // Waits until `needle` is read (folded) in the main window.
  static bool read_in_window(XProgram& program, const std::string& needle, const std::string& test,
                             const std::string& step) {
    return testsupport::wait_for_text(*session_, needle, program.geometry(), test, step, 60s).has_value();
  }

  // Waits for a box over the main window whose title begins with `title`
  // and which is not the box `not_this` (one answered, which may stay up a
  // while on a loaded machine), gives it the keys; the box, or 0.
  static unsigned long box_titled(XProgram& program, const std::string& title, const std::string& test,
                                  const std::string& step, unsigned long not_this = 0) {
    unsigned long box = 0;
    testsupport::wait_until(
        [&] {
          const auto windows = program.visible_windows();
          // A window without a title is no box: the file name's completion
          // list, still up over the chooser, is one.
          const std::string shown = windows.size() >= 2 ? program.window_title(windows.back()) : std::string();
          box = windows.size() >= 2 && windows.back() != not_this && !shown.empty() && shown.rfind(title, 0) == 0
                    ? windows.back()
                    : 0;
          return box != 0;
        },
        60s);
    if (box == 0) return 0;
    program.activate(box);
    session_->screenshot(test, step);
    return box;
  }

  // The first run's layout form accepted, the Drawing Menu; a click in the
  // graphics area gives it the keyboard.
  static void reach_drawing_menu(XProgram& program, const std::string& test) {
    ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
    ASSERT_TRUE(read_in_window(program, "DWG SAVE", test, "01-layout-form"));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(session_->key("Return"));
    ASSERT_TRUE(read_in_window(program, "List Drawings", test, "02-drawing-menu"));
    const Rect window = program.geometry();
    ASSERT_TRUE(session_->click(window.x + window.width - 150, window.y + window.height / 2));
  }

  static bool only_main_window(XProgram& program) {
    const bool closed = testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s);
    program.activate(program.window());
    return closed;
  }

  static bool titled(XProgram& program, const std::string& start) {
    return testsupport::wait_until([&] { return program.window_title().rfind(start, 0) == 0; }, 60s);
  }

  static testsupport::TempDir* drawings_;
  static testsupport::RunResult made_;
};
testsupport::TempDir* WindowChoosers::drawings_ = nullptr;
testsupport::RunResult WindowChoosers::made_;

TEST_F(WindowChoosers, OpenDrawingAndListDrawingsChooseTheDrawingToOpenAlsoAfterFileOpen) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowChoosersOpen";
  testsupport::XProgramOptions o;
  o.args = {"-windows"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  give_drawings(program);
  reach_drawing_menu(program, test);
  if (HasFatalFailure()) return;

  // List Drawings: the open chooser; cancelled, the Drawing Menu again.
  ASSERT_TRUE(session_->type("2"));
  ASSERT_TRUE(box_titled(program, "Open CAD Vek Drawing", test, "04-list-chooser"));
  ASSERT_TRUE(session_->key("Escape"));
  ASSERT_TRUE(only_main_window(program));
  ASSERT_TRUE(read_in_window(program, "List Drawings", test, "05-drawing-menu"));

  // Open Drawing: the chooser lists the folder's drawings; "plate" picked
  // is opened and names the window.
  ASSERT_TRUE(session_->type("1"));
  ASSERT_TRUE(box_titled(program, "Open CAD Vek Drawing", test, "06-open-chooser"));
  const auto listed = testsupport::wait_for_text(*session_, "other.dwg", program.window_geometry(program.top_window()),
                                                 test, "06-open-chooser", 60s);
  ASSERT_TRUE(listed.has_value());
  EXPECT_NE(listed->find("plate.dwg"), std::string::npos) << *listed;
  ASSERT_TRUE(session_->type("plate"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));
  EXPECT_TRUE(titled(program, "plate.dwg -- ")) << program.window_title();
  session_->screenshot(test, "07-plate-open");

  // File > Open (Ctrl+O): the open chooser at once; "other" picked is opened.
  ASSERT_TRUE(session_->key("ctrl+o"));
  ASSERT_TRUE(box_titled(program, "Open CAD Vek Drawing", test, "09-file-open-chooser"));
  ASSERT_TRUE(session_->type("other"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));
  EXPECT_TRUE(titled(program, "other.dwg -- ")) << program.window_title();
  session_->screenshot(test, "10-other-open");
}

// A file that is no drawing: its message, then the open chooser again at
// once (no Drawing Menu between), where the drawing is chosen anew.
TEST_F(WindowChoosers, AfterAnOpenErrorTheOpenChooserAsksAgain) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowChoosersOpenError";
  testsupport::XProgramOptions o;
  o.args = {"-windows"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  give_drawings(program);
  testsupport::write_file(program.sandbox() / "bad.dwg", "no drawing");
  reach_drawing_menu(program, test);
  if (HasFatalFailure()) return;

  ASSERT_TRUE(session_->type("1"));
  ASSERT_TRUE(box_titled(program, "Open CAD Vek Drawing", test, "03-open-chooser"));
  ASSERT_TRUE(session_->type("bad"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Open CAD Vek Drawing"));
  const unsigned long box = testsupport::wait_for_box(program);
  ASSERT_NE(box, 0u);
  program.activate(box);
  const auto message = testsupport::wait_for_text(*session_, "Drawing Name Invalid", program.window_geometry(box), test,
                                                  "04-message", 60s);
  ASSERT_TRUE(message.has_value());
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(box_titled(program, "Open CAD Vek Drawing", test, "05-open-chooser-again"));
  ASSERT_TRUE(session_->type("plate"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));
  EXPECT_TRUE(titled(program, "plate.dwg -- ")) << program.window_title();
  session_->screenshot(test, "06-plate-open");
}

TEST_F(WindowChoosers, BulkDataAndStlFilesAreNamedInTheirChoosersAndTheBulkDataDialog) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowChoosersBulkData";
  testsupport::XProgramOptions o;
  o.args = {"-windows"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  give_drawings(program);
  testsupport::write_file(program.sandbox() / "in.blk",
                          "   2       0.000       0.000       0.000       4.000       2.000       0.000\n");
  testsupport::write_file(program.sandbox() / "part.stl",
                          "solid p\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                          "endloop\nendfacet\nendsolid p\n");
  reach_drawing_menu(program, test);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(session_->type("1"));
  ASSERT_TRUE(box_titled(program, "Open CAD Vek Drawing", test, "03-open-chooser"));
  ASSERT_TRUE(session_->type("plate"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));
  ASSERT_TRUE(titled(program, "plate.dwg -- ")) << program.window_title();

  // Plot/Input/Output, Bulk Data Input: the open chooser; the line read.
  ASSERT_TRUE(session_->type("7"));
  ASSERT_TRUE(read_in_window(program, "Bulk Data Input", test, "04-output-menu"));
  ASSERT_TRUE(session_->type("6"));
  ASSERT_TRUE(box_titled(program, "Enter Bulk Data File Name", test, "05-bulk-input-chooser"));
  ASSERT_TRUE(session_->type("in.blk"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));

  // Read STL File: its own chooser of STL files.
  ASSERT_TRUE(read_in_window(program, "Read STL File", test, "06-line-read"));
  ASSERT_TRUE(session_->type("("));
  ASSERT_TRUE(box_titled(program, "STL File Input", test, "07-stl-chooser"));
  ASSERT_TRUE(session_->type("part.stl"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));

  // Bulk Data Output: the dialog; its browse button's save chooser names
  // the file, OK writes it in F12.3.
  ASSERT_TRUE(read_in_window(program, "Bulk Data Output", test, "08-facet-read"));
  ASSERT_TRUE(session_->type("5"));
  ASSERT_TRUE(box_titled(program, "Bulk Data Output", test, "09-bulk-output-dialog"));
  ASSERT_TRUE(session_->key("alt+period"));
  const unsigned long chooser = box_titled(program, "Bulk Data Output File", test, "10-bulk-output-chooser");
  ASSERT_NE(chooser, 0u);
  ASSERT_TRUE(session_->type("out"));
  ASSERT_TRUE(session_->key("Return"));
  // The dialog again, not the chooser (whose title begins alike) on its way out.
  ASSERT_TRUE(box_titled(program, "Bulk Data Output", test, "11-dialog-named", chooser));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));
  const fs::path out = program.sandbox() / "out.blk";
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        const std::vector<std::string> lines =
            fs::exists(out) ? testsupport::read_lines(out) : std::vector<std::string>{};
        return !lines.empty() && lines.back().rfind("   2", 0) == 0;
      },
      60s));
  const std::vector<std::string> lines = testsupport::read_lines(out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "   2       0.000       0.000       0.000       4.000       2.000       0.000");
  session_->screenshot(test, "12-written");
}

TEST_F(WindowChoosers, StartedWithWTheOpenAndDeleteChoosersAndTheFolderBrowserChoose) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowChoosersW";
  testsupport::XProgramOptions o;
  o.args = {"-windows", "-w"};
  XProgram program(*session_, o);
  ASSERT_TRUE(program.started());
  give_drawings(program);
  fs::create_directories(program.sandbox() / "sub");
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
  ASSERT_TRUE(read_in_window(program, "DWG SAVE", test, "01-layout-form"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(session_->key("Return"));

  // The open chooser at once, instead of the Drawing Menu.
  ASSERT_TRUE(box_titled(program, "Open CAD Vek Drawing", test, "02-open-chooser"));
  ASSERT_TRUE(session_->type("plate"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));
  ASSERT_TRUE(titled(program, "plate.dwg -- ")) << program.window_title();
  const Rect window = program.geometry();
  ASSERT_TRUE(session_->click(window.x + window.width - 150, window.y + window.height / 2));

  // Drawing/Pattern Management, Drawing Management, Delete Drawing: the
  // delete chooser; "other" picked and the question answered Yes.
  ASSERT_TRUE(session_->type("6"));
  ASSERT_TRUE(session_->type("1"));
  ASSERT_TRUE(session_->type("4"));
  const unsigned long chooser = box_titled(program, "Delete CAD Vek Drawing", test, "03-delete-chooser");
  ASSERT_NE(chooser, 0u);
  ASSERT_TRUE(session_->type("other"));
  ASSERT_TRUE(session_->key("Return"));
  const unsigned long question = box_titled(program, "", test, "04-delete-question", chooser);
  ASSERT_NE(question, 0u);
  // On a loaded machine the question may be mapped before it takes the
  // keyboard from the chooser going away: Yes is given to it again while it
  // is still up and the drawing still there.
  bool deleted = false;
  for (int k = 0; k < 3 && !deleted; ++k) {
    program.activate(question);
    ASSERT_TRUE(session_->key("Return"));
    deleted = testsupport::wait_until([&] { return !fs::exists(program.sandbox() / "other.dwg"); }, 20s);
    if (!deleted) {
      const auto shown = program.visible_windows();
      if (std::find(shown.begin(), shown.end(), question) == shown.end()) break;
    }
  }
  EXPECT_TRUE(deleted) << "other.dwg is still there";
  EXPECT_TRUE(fs::exists(program.sandbox() / "plate.dwg"));
  // The result is shown in a message box: OK.
  ASSERT_TRUE(box_titled(program, "", test, "05-deleted", question));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));

  // Change Directory: the folder browser names the current folder; "sub"
  // chosen becomes it, as the browser asked again says.
  const std::string sandbox = fs::canonical(program.sandbox()).string();
  ASSERT_TRUE(read_in_window(program, "Drawing Management", test, "06-drawing-management"));
  ASSERT_TRUE(session_->type("7"));
  ASSERT_TRUE(box_titled(program, "ENTER DIRECTORY", test, "07-folder-browser"));
  EXPECT_EQ(program.window_title(program.top_window()), "ENTER DIRECTORY  Currently: " + sandbox);
  ASSERT_TRUE(session_->type("sub"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(only_main_window(program));
  ASSERT_TRUE(read_in_window(program, "Drawing Management", test, "08-drawing-management"));
  ASSERT_TRUE(session_->type("7"));
  ASSERT_TRUE(box_titled(program, "ENTER DIRECTORY", test, "09-folder-browser-again"));
  EXPECT_EQ(program.window_title(program.top_window()), "ENTER DIRECTORY  Currently: " + sandbox + "/sub");
  ASSERT_TRUE(session_->key("Escape"));
  ASSERT_TRUE(only_main_window(program));
}

}  // namespace
