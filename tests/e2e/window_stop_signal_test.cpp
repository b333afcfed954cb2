// SIGTERM ends a window session as it ends a console one: the program on a
// real X display, waiting in its event loop with a line drawn and not saved,
// gets the signal, writes the recovery drawing and exits; the drawing is read
// back here with the line in it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/entity_pages.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testsupport::XProgram;
using testsupport::XSession;

// One X server for the suite.
class WindowStopSignal : public DrawingFileFixture {
 protected:
  static void SetUpTestSuite() { session_ = new XSession(); }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static XSession* session_;

  // The recovery drawings ("save" and four hexadecimal digits) in the
  // program's working folder and its home.
  static std::vector<fs::path> recovery_drawings(const XProgram& program) {
    std::vector<fs::path> out;
    for (const fs::path& folder : {program.sandbox(), program.home()}) {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 12 && name.rfind("save", 0) == 0 && name.substr(8) == ".dwg") out.push_back(entry.path());
      }
    }
    return out;
  }
};
XSession* WindowStopSignal::session_ = nullptr;

const std::string TEST = "WindowStopSignal";
// The recovery save of a one-line drawing and the exit take well under this.
constexpr std::chrono::milliseconds EXIT_LIMIT{10000};

TEST_F(WindowStopSignal, TermWithAnUnsavedLineWritesTheRecoveryDrawing) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const XSession& x = *session_;
  // The exit status is checked.
  testsupport::XProgramOptions options = testsupport::checked_exit_options();
  options.args = {"-common"};
  XProgram program(x, options);
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();

  // The first run's layout form: Enter on its nine fields and once more.
  const std::string form =
      testsupport::wait_for_prompt_text(x, program, {"WORK DWG", "DISP BUF"}, TEST, "01-layout-form");
  ASSERT_TRUE(testsupport::contains_all(form, {"WORK DWG", "DISP BUF"})) << "read: " << form;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(x.key("Return"));
  const std::string menu = testsupport::wait_for_prompt_text(x, program, {"List Drawings"}, TEST, "02-drawing-menu");
  ASSERT_TRUE(testsupport::contains_all(menu, {"List Drawings"})) << "read: " << menu;

  // A click in the graphics area takes the keys; a new drawing "kept" in
  // inches.
  const testsupport::Screenshot shot = x.screenshot();
  const testsupport::Rect area = testsupport::graphics_area(shot, program.geometry());
  ASSERT_TRUE(x.click(area.x + 300, area.y + 400));
  ASSERT_TRUE(testsupport::type_keys(x, "1kept<2"));
  std::string title;
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        title = program.window_title();
        return title.rfind("kept.dwg -- ", 0) == 0;
      },
      60s, 200ms))
      << "title: " << title;

  // Line/Chamfer, Key In Coordinates: the line (1,1)-(2,2), inside the new
  // drawing's window. Keys typed ahead wait in the program's queue.
  ASSERT_TRUE(testsupport::type_keys(x, "02"));
  const std::string keyin =
      testsupport::wait_for_prompt_text(x, program, {"Key in Coordinates"}, TEST, "03-key-in-form");
  ASSERT_TRUE(testsupport::contains_all(keyin, {"Key in Coordinates"})) << "read: " << keyin;
  // The line, then back to the main menu: once it shows, the line is stored
  // and the program waits for input in its event loop.
  ASSERT_TRUE(testsupport::type_keys(x, "1<1<2<2<][["));
  const std::string main_menu = testsupport::wait_for_prompt_text(x, program, {"System Modals"}, TEST, "04-line-drawn");
  ASSERT_TRUE(testsupport::contains_all(main_menu, {"System Modals"})) << "read: " << main_menu;
  ASSERT_TRUE(program.running()) << program.output();

  // The signal must end the wait at once, not at the next event that
  // happens to wake the event loop (an idle window can go many seconds
  // without one).
  const auto signalled = std::chrono::steady_clock::now();
  ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
  const std::optional<int> status = program.wait_exit(EXIT_LIMIT);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
  std::printf("the program ended %lld ms after SIGTERM\n", static_cast<long long>(took.count()));
  x.screenshot(TEST, "05-after-signal");
  ASSERT_TRUE(status.has_value()) << "still running " << EXIT_LIMIT.count() << " ms after SIGTERM";
  EXPECT_EQ(*status, 128 + SIGTERM) << program.output();

  const std::vector<fs::path> recovered = recovery_drawings(program);
  ASSERT_EQ(recovered.size(), 1u) << program.output();
  fs::copy_file(recovered[0], path_of("RECOVERED"));
  ASSERT_EQ(load("RECOVERED"), RETRIEVE_LOADED) << retrieve_message();
  ASSERT_EQ(types(), (std::vector<std::int32_t>{2}));
  std::int32_t id = 0;
  DSPSTA.walk_all = 1;
  eu01a(id);
  DSPSTA.walk_all = 0;
  eu04(id);
  const float expected[6] = {1, 1, 0, 2, 2, 0};
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 2 + k), expected[k]) << k;
}

}  // namespace
