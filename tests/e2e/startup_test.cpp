// The built program started from the command line: usage text, headless run, link trace.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::TempDir;

TEST(Startup, HelpPrintsTheUsageTextAndStops) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-help"};
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0);
  // The text as the program's documentation gives it, one line per record.
  EXPECT_EQ(r.out, testsupport::read_file(fs::path(ZOVOZI_TEST_DATA_DIR) / "usage_text.txt"));
  EXPECT_FALSE(fs::exists(box.path() / "home" / "vudo.tester"));
}

TEST(Startup, NoDisplayRunReachesLinkZeroAndEnds) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.unset_env = {"DISPLAY", "QT_QPA_PLATFORM"};
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The work file carries the logon name; the keystroke journal is in TMPDIR.
  EXPECT_TRUE(fs::exists(box.path() / "home" / "vudo.tester"));
  EXPECT_TRUE(fs::exists(box.path() / "tmp" / "keys1"));
}

TEST(Startup, LinkTraceWhenHaltTxtExists) {
  TempDir box;
  testsupport::write_file(box.path() / "halt.txt", "");
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The first call only looks for the file: link 0 is not recorded. (The
  // run ends at link 0, so the records of later links are checked where the
  // trace is, in tests/engine/exec/link_trace_test.cpp.)
  EXPECT_EQ(testsupport::read_file(box.path() / "halt.txt"), "");
}

TEST(Startup, PromptWithEmptyAnswerEndsWithUserExit) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-prompt"};
  o.input = "\n";
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_NE(r.out.find("  Enter vudo or vudo.username"), std::string::npos);
  EXPECT_NE(r.out.find("USER EXIT"), std::string::npos);
  EXPECT_NE(r.exit_code, 0);
}
