// The program as the window layer starts it: with and without a display,
// and with its settings files.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::TempDir;

namespace {

const std::vector<std::string> no_window_system = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// The work file's layout accepted, then "Quit" at the Drawing Menu (the
// preference file answers the start-up questions).
const std::string QUIT_AT_DRAWING_MENU = testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n";

void write_ini(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  testsupport::write_file(file, text);
}

// The first start's help is shown once, so later runs keep quiet.
void mark_started_once(const TempDir& box) {
  write_ini(box.path() / "config/Ostrel/zovozi.ini", "[Startup]\nStartOnce=0\n");
}

TEST(WindowLayer, NoDisplayNeedsNoWindowSystem) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.unset_env = no_window_system;
  o.input = QUIT_AT_DRAWING_MENU;
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(box.path() / "home" / "vudo.tester"));
  // On the console alone the first-start help is not offered (there is no
  // window to show it in), and is kept for the first start with a display.
  EXPECT_EQ(r.err.find("Help not available"), std::string::npos) << r.err;
  EXPECT_EQ(testsupport::read_file(box.path() / "config/Ostrel/zovozi.ini").find("StartOnce=0"), std::string::npos);
}

TEST(WindowLayer, HelpNeedsNoWindowSystem) {
  TempDir box;
  RunOptions o;
  o.args = {"-help"};
  o.unset_env = no_window_system;
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("usage:\n", 0), 0u) << r.out;
}

TEST(WindowLayer, WithoutAnyWindowSystemTheProgramSaysSo) {
  TempDir box;
  RunOptions o;
  o.unset_env = no_window_system;
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("use -nodisplay"), std::string::npos) << r.err;
}

TEST(WindowLayer, WithADisplayTheEngineRunsInAQtApplication) {
  TempDir box;
  mark_started_once(box);
  RunOptions o;
  o.args = {"-user", "tester"};
  o.env = {{"QT_QPA_PLATFORM", "offscreen"}};
  // The engine starts in the Qt application, sets up its work file and
  // waits at the Drawing Menu for the user, who is not there: the run is
  // ended once the work file is there, however long a loaded machine takes.
  const fs::path work_file = box.path() / "home" / "vudo.tester";
  o.signal = SIGKILL;
  o.signal_once_exists = work_file.string();
  o.time_limit = std::chrono::milliseconds(60000);
  auto r = testsupport::run_zovozi(box, o);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 128 + SIGKILL) << r.err;
  EXPECT_TRUE(fs::exists(work_file));
  o.signal = 0;
  o.signal_once_exists.clear();
  o.time_limit = std::chrono::milliseconds(30000);

  // Without a window system that run cannot start.
  o.env.clear();
  o.unset_env = no_window_system;
  r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_NE(r.exit_code, 0);
}

TEST(WindowLayer, WithADisplayTheConsoleGoesToScratchFiles) {
  TempDir box;
  mark_started_once(box);
  RunOptions o;
  o.env = {{"QT_QPA_PLATFORM", "offscreen"}};
  o.input = "vudo\n";

  // The console question is asked of an empty scratch file: the run stops.
  o.args = {"-prompt"};
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.exit_code, 0);

  // "-console" keeps the console: the question is asked and answered there.
  o.args = {"-prompt", "-console", "-user", "tester"};
  r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_NE(r.out.find("  Enter vudo or vudo.username"), std::string::npos) << r.out;
  // The next question is asked there too; the input has ended: USER EXIT.
  EXPECT_NE(r.out.find("  Enter Your Private Pattern"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("USER EXIT"), std::string::npos) << r.out;
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(fs::exists(box.path() / "home" / "vudo.tester"));
}

struct HomeCase {
  const char* what;
  const char* user_ini;  // nullptr: no user settings
  const char* machine_ini;  // nullptr: no machine settings
  const char* home;  // where the work file goes, under the sandbox
};

TEST(WindowLayer, EngineFoldersComeFromTheSettingsWithoutEnvironment) {
  const HomeCase cases[] = {
      {"user setting", "[Environment]\nHOME=@BOX@/user-home\n", "[Environment]\nHOME=@BOX@/site-home\n", "user-home"},
      {"machine setting", nullptr, "[Environment]\nHOME=@BOX@/site-home\n", "site-home"},
      {"computed default", nullptr, nullptr, "data/Ostrel/CAD Vek"},
  };
  for (const HomeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir box;
    auto fill = [&](std::string text) {
      for (std::size_t at; (at = text.find("@BOX@")) != std::string::npos;) text.replace(at, 5, box.str());
      return text + "[Startup]\nStartOnce=0\n";
    };
    write_ini(box.path() / "config/Ostrel/zovozi.ini", fill(c.user_ini ? c.user_ini : ""));
    if (c.machine_ini) write_ini(box.path() / "system/Ostrel/ZOVOZI.ini", fill(c.machine_ini));
    fs::create_directories(box.path() / "user-home");
    fs::create_directories(box.path() / "site-home");
    fs::create_directories(box.path() / "tmp");

    RunOptions o;
    o.args = {"-nodisplay", "-user", "tester"};
    o.unset_env = {"HOME", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    o.env = {{"TMPDIR", box.str() + "/tmp"},
             {"ZIVADUZ", testsupport::data_dir()},
             {"XDG_CONFIG_HOME", box.str() + "/config"},
             {"XDG_CONFIG_DIRS", box.str() + "/system"},
             {"XDG_DATA_HOME", box.str() + "/data"},
             {"XDG_DATA_DIRS", box.str() + "/system-data"}};
    o.working_dir = box.str();
    o.input = QUIT_AT_DRAWING_MENU;
    auto r = testsupport::run_program(testsupport::program_path(), o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(fs::exists(box.path() / c.home / "vudo.tester")) << r.err;
  }
}

}  // namespace
