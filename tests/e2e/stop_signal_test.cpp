// SIGTERM and SIGHUP end a running session as the end of its input does:
// a drawing with unsaved changes goes to the recovery drawing, read back
// here whole; a drawing without changes is left as it is.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// A new drawing named "kept", saved at once (Save/Quit/New: save, no quit).
const std::string NEW_KEPT_DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1kept<\nn\n";
// Line/Chamfer, Key In Coordinates: a line outside the new drawing's window
// (the rescale question answered yes), then back to the main menu.
const std::string KEYED_LINE = "02\n0<0<10<5<]\ny\n[[\n";
// What the console shows when the line menu gives way to the main menu.
const std::string BACK_AT_THE_MAIN_MENU = "Reflect Off Surface Or Curve\nCAD Vek Main Menu";

struct StopCase {
  const char* name;
  int signal;
  bool changed;  // a line drawn since the drawing was saved
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopSignal : public ConsoleSessionFixture, public ::testing::WithParamInterface<StopCase> {
 protected:
  // The recovery drawings ("save" and four hexadecimal digits) in the
  // working folder and the home folder.
  std::vector<fs::path> recovery_drawings() const {
    std::vector<fs::path> out;
    for (const fs::path& folder : {work(), box_.path() / "home"}) {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 12 && name.rfind("save", 0) == 0 && name.substr(8) == ".dwg") out.push_back(entry.path());
      }
    }
    return out;
  }
};

TEST_P(StopSignal, EndsTheRunAndKeepsUnsavedWork) {
  const StopCase& c = GetParam();
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = work().string();
  // The drawing is made and saved as "kept" first: Save/Quit/New, save, not quit.
  o.input = NEW_KEPT_DRAWING + "4y\nn\n" + (c.changed ? KEYED_LINE : "02\n[[\n");
  o.signal = c.signal;
  o.signal_after = BACK_AT_THE_MAIN_MENU;
  const auto r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out) << r.out.substr(r.out.size() > 300 ? r.out.size() - 300 : 0);
  EXPECT_EQ(r.exit_code, 128 + c.signal) << r.err;

  const std::vector<fs::path> recovered = recovery_drawings();
  if (!c.changed) {
    EXPECT_TRUE(recovered.empty());
    return;
  }
  ASSERT_EQ(recovered.size(), 1u) << r.out;
  fs::copy_file(recovered[0], path_of("RECOVERED"));
  ASSERT_EQ(load("RECOVERED"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(types(), (std::vector<std::int32_t>{2}));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{"TermWithAChange", SIGTERM, true},
                                           StopCase{"HangupWithAChange", SIGHUP, true},
                                           StopCase{"TermWithoutChanges", SIGTERM, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
