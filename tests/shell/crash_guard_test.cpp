// The engine run inside the crash guard: a fault in a command is reported,
// logged, and ends in the shutdown with the recovery save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_services.h"
#include "shell/application.h"
#include "tests/engine/store/fresh_drawing.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

// A drawing with one line in it, on a work file laid out afresh.
void crash_test_make_drawing() {
  testsupport::start_fresh_drawing();
  testsupport::store_line(4.0f);
}

// Link entries that fault on purpose, as a broken command would. They have
// external linkage so the crash log can name them.
void crash_test_write_fault() {
  crash_test_make_drawing();
  CMDSTA.link = 7;  // a command runs: a recovery save is due
  volatile std::uintptr_t where = 8;
  *reinterpret_cast<volatile int*>(where) = 1;
}

__attribute__((no_sanitize("undefined"))) void crash_test_divide_fault() {
  crash_test_make_drawing();
  CMDSTA.link = 7;
  volatile int zero = 0;
  volatile int dividend = 7;
  volatile int result = dividend / zero;
  (void)result;
}

void crash_test_abort() {
  crash_test_make_drawing();
  CMDSTA.link = 7;
  std::abort();
}

// A fault with the store in a state the recovery save's page write-back
// refuses: the save ends on a database error.
void crash_test_fault_then_save_error() {
  crash_test_make_drawing();
  CMDSTA.link = 7;
  ADCOM.page_dirty[HEADER_KIND - 1] = 1;
  directory_word(DIR_RESIDENT_PAGE + HEADER_KIND - 1) = page_count(HEADER_KIND) + 5;
  volatile std::uintptr_t where = 8;
  *reinterpret_cast<volatile int*>(where) = 1;
}

void crash_test_ends_normally() {
  crash_test_make_drawing();
  CMDSTA.link = 7;
}

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct EngineRun {
  testsupport::RunResult result;
  std::string log;  // VekLog.txt, empty when none was written
  std::string outcome;  // the child's process id, once the run is over
  int child_pid = 0;
  std::string recovery_drawing;  // the recovery drawing's bytes, empty when none was saved
};

// Runs the program's main with "-nodisplay" in a child process whose link 0
// is `entry`.
EngineRun run_engine_with(LinkEntry entry) {
  testsupport::TempDir box;
  for (const char* sub : {"home", "tmp", "config"}) fs::create_directories(box.path() / sub);
  const std::string outcome_file = (box.path() / "outcome").string();
  EngineRun run;
  run.result = testsupport::run_in_child([&] {
    ::setenv("HOME", (box.path() / "home").c_str(), 1);
    ::setenv("TMPDIR", (box.path() / "tmp").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (box.path() / "config").c_str(), 1);
    // A test program has no data folder beside it, as the program has.
    ::setenv("ZIVADUZ", testsupport::data_dir().c_str(), 1);
    if (::chdir(box.path().c_str()) != 0) return 120;
    set_link_entry(0, entry);
    char a0[] = "zovozi", a1[] = "-nodisplay", a2[] = "-user", a3[] = "tester";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    const int code = zovozi_application_main(4, argv);
    // A later shutdown does nothing more.
    std::int32_t again = -4;
    shut_down_engine(again);
    testsupport::write_file(outcome_file, std::to_string(::getpid()));
    return code;
  });
  run.outcome = testsupport::read_file(outcome_file);
  if (fs::exists(box.path() / "VekLog.txt")) run.log = testsupport::read_file(box.path() / "VekLog.txt");
  std::istringstream(run.outcome) >> run.child_pid;
  const fs::path drawing = box.path() / (crash_drawing_name_for(static_cast<std::uint32_t>(run.child_pid)) + ".dwg");
  if (fs::exists(drawing)) run.recovery_drawing = testsupport::read_file(drawing);
  return run;
}

struct FaultCase {
  const char* what;
  LinkEntry entry;
  const char* exception;
  const char* parameters;  // start of the parameters text
  const char* function;  // the routine that faulted
};

TEST(CrashGuard, FaultInTheEngineEndsInTheRecoveryShutdown) {
  const FaultCase cases[] = {
      {"write to a bad address", &crash_test_write_fault, "Access Violation", " 0x1 0x8 ", "crash_test_write_fault"},
      {"integer division by zero", &crash_test_divide_fault, "Divide by Zero", " ", "crash_test_divide_fault"},
      {"abort", &crash_test_abort, "0x6", " ", ""},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    const EngineRun run = run_engine_with(c.entry);
    // The process ends with the crash code.
    EXPECT_EQ(run.result.exit_code, (-4) & 0xFF) << run.result.err;
    ASSERT_GT(run.child_pid, 0) << run.outcome;
    const std::string name = crash_drawing_name_for(static_cast<std::uint32_t>(run.child_pid));

    // The shutdown made the recovery save: a drawing file of the entry,
    // the header area and the line's blocks ("PHD:" as a little-endian host
    // writes it). A later shutdown did nothing more.
    ASSERT_GE(run.recovery_drawing.size(), 60u + 20u * 512u) << c.what;
    EXPECT_EQ(run.recovery_drawing.substr(60, 4), ":DHP");
    EXPECT_EQ(run.recovery_drawing.substr(0, 8), std::string("evas") + std::string(name.rbegin(), name.rbegin() + 4));

    // The report is shown (on the console without a display).
    EXPECT_NE(run.result.err.find(std::string("Exception: ") + c.exception + "\nAddress:"), std::string::npos)
        << run.result.err;
    EXPECT_NE(run.result.err.find("\nProgram will terminate\nSend VekLog.txt to Ostrel\nSaving drawing as " + name +
                                  ".dwg\n"),
              std::string::npos)
        << run.result.err;

    // The crash log.
    const auto log = lines_of(run.log);
    ASSERT_GE(log.size(), 11u) << run.log;
    EXPECT_EQ(log[0].size(), 24u) << log[0];  // the date and time
    EXPECT_EQ(log[1], "");
    EXPECT_EQ(log[2], "CAD Vek 4.1");
    EXPECT_EQ(log[3], "File: ");
    EXPECT_EQ(log[4], std::string("Exception: ") + c.exception);
    EXPECT_EQ(log[5].rfind("Address: ", 0), 0u);
    EXPECT_EQ(log[6].rfind(std::string("Parameters: ") + c.parameters, 0), 0u) << log[6];
    EXPECT_EQ(log[7].rfind("Last Error: ", 0), 0u);
    EXPECT_EQ(log[8], "");
    EXPECT_EQ(log[9], "Traceback");
    if (*c.function) {
      EXPECT_EQ(log[5].rfind(std::string("Address: ") + c.function + "()+", 0), 0u) << log[5];
      EXPECT_EQ(log[10].rfind(std::string(c.function) + "()+", 0), 0u) << log[10];
    }
  }
}

// The fault abandons the command loop where it stood; a database error in
// the recovery save that follows must end the save, not the process.
TEST(CrashGuard, ADatabaseErrorInTheRecoverySaveStillEndsInTheShutdown) {
  const EngineRun run = run_engine_with(&crash_test_fault_then_save_error);
  EXPECT_EQ(run.result.exit_code, (-4) & 0xFF) << run.result.err;
  EXPECT_GT(run.child_pid, 0) << run.outcome << run.result.err;
  EXPECT_NE(run.log, "") << run.result.err;
}

TEST(CrashGuard, NormalEndWritesNoCrashLog) {
  const EngineRun run = run_engine_with(&crash_test_ends_normally);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.log, "");
  EXPECT_GT(run.child_pid, 0) << run.outcome;
  EXPECT_EQ(run.recovery_drawing, "");  // no recovery save
  EXPECT_EQ(run.result.err.find("Exception:"), std::string::npos);
}

}  // namespace
