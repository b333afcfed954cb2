// The crash log's names, addresses and report, and the environment-setting field.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QtGlobal>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exec/crash_log.h"
#include "engine/exec/env_setting.h"
#include "engine/window/window_services.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

namespace fs = std::filesystem;

namespace {

// Checks the crash log from its pieces upward: signal and code to exception name, address to text,
// fault to parameter list, and then write_crash_log, which joins them in VekLog.txt and in the
// text it returns. The FaultReport values are filled in by hand, so no signal is raised. The log
// lands in the current folder, so those tests enter a temporary one and leave it before checking.
// The last test covers the environment setting, as a fixed field and as a string.
TEST(CrashLog, ExceptionNames) {
  struct Case {
    int signal, code;
    const char* name;
  } cases[] = {
      {SIGSEGV, SEGV_MAPERR, "Access Violation"},
      {SIGFPE, FPE_INTDIV, "Divide by Zero"},
      {SIGFPE, FPE_FLTDIV, "FP Divide by Zero"},
      {SIGFPE, FPE_FLTINV, "FP Invalid Operation"},
      {SIGFPE, FPE_INTOVF, "Integer Overflow"},
      {SIGILL, ILL_ILLOPC, "Illegal Instruction"},
      {SIGILL, ILL_PRVOPC, "Privileged Instruction"},
      {SIGBUS, BUS_ADRALN, "Datatype Misalignment"},
      {SIGBUS, BUS_ADRERR, "Page Error"},
      {SIGABRT, SI_TKILL, "0x6"},
      {SIGFPE, SI_USER, "0x8"},
  };
  // A pair with no name of its own falls back to the signal number in hexadecimal: SIGABRT is 6
  // and gives "0x6", SIGFPE from a plain kill gives "0x8".
  for (const auto& c : cases) EXPECT_EQ(exception_name(exception_code(c.signal, c.code)), c.name) << c.signal;
  EXPECT_EQ(exception_name(0xC00000FDu), "Stack Overflow");
  EXPECT_EQ(exception_name(0xE06D7363u), "0xe06d7363");
}

TEST(CrashLog, CodeAddresses) {
  // No module holds it: hexadecimal, at least eight digits.
  EXPECT_EQ(format_code_address(0x10), "0x00000010");
  EXPECT_EQ(format_code_address(0), "0x00000000");
  // Another module: its name first.
  const auto in_qt = reinterpret_cast<std::uintptr_t>(&qVersion);
  // Searching backwards from position 0 matches only a prefix, so whatever follows the symbol and
  // offset may vary.
  EXPECT_EQ(format_code_address(in_qt + 2).rfind("libQt6Core.so.6:qVersion+2", 0), 0u)
      << format_code_address(in_qt + 2);
}

TEST(CrashLog, ParameterText) {
  // A blank leads and another follows each value, so an empty list is a single blank. That is why
  // the reports below show two blanks after "Parameters:".
  EXPECT_EQ(fault_parameters_text({}), " ");
  EXPECT_EQ(fault_parameters_text({1, 0x7ffd0010}), " 0x1 0x7ffd0010 ");

  FaultReport fault;
  fault.signal = SIGSEGV;
  fault.access = 0;
  fault.data_address = 0x20;
  EXPECT_EQ(fault_parameters(fault), (std::vector<std::uintptr_t>{0, 0x20}));
  // The access and data address are still filled in, yet a SIGFPE reports neither.
  fault.signal = SIGFPE;
  EXPECT_TRUE(fault_parameters(fault).empty());
}

TEST(CrashLog, LogAndReport) {
  testsupport::TempDir box;
  const auto saved = fs::current_path();
  fs::current_path(box.path());
  FaultReport fault;
  fault.signal = SIGFPE;
  fault.code = FPE_INTDIV;
  fault.error_number = 2;
  fault.instruction = 0x10;
  // Of the frames 0x8, 0x10, null and 0x18, the trace keeps 0x10, which equals the instruction,
  // and 0x18.
  fault.frames[0] = reinterpret_cast<void*>(0x8);
  fault.frames[1] = reinterpret_cast<void*>(0x10);
  fault.frames[2] = nullptr;
  fault.frames[3] = reinterpret_cast<void*>(0x18);
  fault.frame_count = 4;
  const std::string report = write_crash_log(fault);
  const std::string log = testsupport::read_file(box.path() / "VekLog.txt");
  // The folder is restored before the checks because a failing ASSERT leaves the test at once and
  // would strand later tests in the temporary folder.
  fs::current_path(saved);

  // The drawing name is made a second time here, so the check relies on both calls giving the same
  // one.
  EXPECT_EQ(report,
            "Exception: Divide by Zero\nAddress:0x00000010\nParameters:  \nLast Error: 2\n"
            "Program will terminate\nSend VekLog.txt to Ostrel\nSaving drawing as " +
                make_crash_drawing_name() + ".dwg\n");
  // The date line, an empty line, then the fixed lines; the trace starts at
  // the faulting instruction and leaves out empty frames.
  const std::size_t date_end = log.find('\n');
  // The date itself changes, so only its length is checked. This must be an ASSERT: if no newline
  // were found, substr below would throw.
  ASSERT_EQ(date_end, 24u) << log;
  EXPECT_EQ(log.substr(date_end),
            "\n\nCAD Vek 4.1\nFile: \nException: Divide by Zero\nAddress: 0x00000010\nParameters:  \n"
            "Last Error: 2\n\nTraceback\n0x00000010\n0x00000018\n");
}

TEST(CrashLog, UnwritableLogStillGivesTheReport) {
  testsupport::TempDir box;
  // Opening a folder for writing fails even for the superuser, which a read-only file would not
  // guarantee.
  fs::create_directory(box.path() / "VekLog.txt");  // a folder in the log's place
  const auto saved = fs::current_path();
  fs::current_path(box.path());
  FaultReport fault;
  fault.signal = SIGSEGV;
  const std::string report = write_crash_log(fault);
  fs::current_path(saved);
  EXPECT_EQ(report.rfind("Exception: Access Violation\n", 0), 0u);
}

TEST(EnvSetting, FieldKeepsWhatTheCallerPutThere) {
  testsupport::ScopedEnv env;
  env.set("ZOVOZI_TEST_SETTING", "abc");
  char field[8];
  // The blanks show what is left alone: "abc" fills three places and the other five stay blank,
  // with no terminating zero.
  std::fill(std::begin(field), std::end(field), ' ');
  get_env_setting("ZOVOZI_TEST_SETTING", field, sizeof field);
  EXPECT_EQ(std::string(field, sizeof field), "abc     ");
  env.set("ZOVOZI_TEST_SETTING", "0123456789");
  get_env_setting("ZOVOZI_TEST_SETTING", field, sizeof field);
  // Ten characters are cut to the eight that fit, again without a terminator, so the string is
  // built with an explicit size.
  EXPECT_EQ(std::string(field, sizeof field), "01234567");
  EXPECT_EQ(get_env_setting("ZOVOZI_TEST_SETTING"), "0123456789");
}

}  // namespace
