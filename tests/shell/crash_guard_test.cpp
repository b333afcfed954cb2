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

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/drawing_save_standin.h"
#include "shell/application.h"
#include "shell/engine_services.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

// Link entries that fault on purpose, as a broken command would. They have
// external linkage so the crash log can name them.
void crash_test_write_fault() {
  CMDSTA.link = 7;  // a command runs: a recovery save is due
  volatile std::uintptr_t where = 8;
  *reinterpret_cast<volatile int*>(where) = 1;
}

__attribute__((no_sanitize("undefined"))) void crash_test_divide_fault() {
  CMDSTA.link = 7;
  volatile int zero = 0;
  volatile int dividend = 7;
  volatile int result = dividend / zero;
  (void)result;
}

void crash_test_abort() {
  CMDSTA.link = 7;
  std::abort();
}

void crash_test_ends_normally() { CMDSTA.link = 7; }

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct EngineRun {
  testsupport::RunResult result;
  std::string log;      // VekLog.txt, empty when none was written
  std::string outcome;  // what the child saw of the shutdown
  int child_pid = 0;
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
    if (::chdir(box.path().c_str()) != 0) return 120;
    recovery_save_requests = RecoverySaveRequests{};
    set_link_entry(0, entry);
    char a0[] = "zovozi", a1[] = "-nodisplay", a2[] = "-user", a3[] = "tester";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    const int code = zovozi_application_main(4, argv);
    // A later shutdown does nothing more.
    std::int32_t again = -4;
    shut_down_engine(again);
    testsupport::write_file(outcome_file, std::to_string(recovery_save_requests.count) + " " +
                                              std::to_string(recovery_save_requests.last_code) + " " +
                                              recovery_save_requests.drawing_name + " " +
                                              std::to_string(::getpid()));
    return code;
  });
  run.outcome = testsupport::read_file(outcome_file);
  if (fs::exists(box.path() / "VekLog.txt")) run.log = testsupport::read_file(box.path() / "VekLog.txt");
  std::istringstream(run.outcome.substr(run.outcome.find_last_of(' ') + 1)) >> run.child_pid;
  return run;
}

struct FaultCase {
  const char* what;
  LinkEntry entry;
  const char* exception;
  const char* parameters;  // start of the parameters text
  const char* function;    // the routine that faulted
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

    // The shutdown ran once with code -4, and made the recovery save.
    EXPECT_EQ(run.outcome, "1 -4 " + name + " " + std::to_string(run.child_pid));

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
    EXPECT_EQ(log[2], "CAD Vek 0.0.0 0");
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

TEST(CrashGuard, NormalEndWritesNoCrashLog) {
  const EngineRun run = run_engine_with(&crash_test_ends_normally);
  EXPECT_EQ(run.result.exit_code, 0) << run.result.err;
  EXPECT_EQ(run.log, "");
  EXPECT_EQ(run.outcome.rfind("0 0 ", 0), 0u) << run.outcome;  // no recovery save
  EXPECT_EQ(run.result.err.find("Exception:"), std::string::npos);
}

}  // namespace
