// A drawing session from the console: a new drawing named at the Drawing
// Menu is saved and found on disk, and opened again from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::TempDir;

namespace {

// The start-up questions are answered by the new user's preference file; the
// first run in a fresh home accepts the work file's layout.
const std::string FIRST_START = testsupport::ACCEPT_WORK_FILE_LAYOUT;
const std::string START;

TEST(DrawingSession, ANewDrawingIsSavedAndOpenedAgainUnchanged) {
  TempDir box;
  fs::create_directories(box.path() / "work");
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = (box.path() / "work").string();
  // Open Drawing, "first" (sheet from the empty command line: none), English
  // units; Save/Quit/New: save yes, quit yes, new drawing no.
  o.input = FIRST_START + "1first<\nn\n4y\ny\nn\n";
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Menu"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Metric?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("first , sh 0"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.find("Save Current Drawing?") != std::string::npos ||
              r.out.find("Save the Drawing Modifications?") != std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const fs::path drawing = box.path() / "work" / "first.dwg";
  ASSERT_TRUE(fs::exists(drawing));
  const std::string saved = testsupport::read_file(drawing);

  // Named on the command line it is retrieved, not asked for: no Drawing
  // Menu, no units question. Quit without saving leaves the file as it was.
  o.args = {"first", "-nodisplay", "-user", "tester"};
  o.input = START + "4n\ny\nn\n";
  r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("Drawing Menu"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Metric?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Save Current Drawing?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Not Saved"), std::string::npos) << r.out;
  EXPECT_EQ(testsupport::count_of(r.out, "CAD Vek Main Menu"), 1u) << r.out;
  EXPECT_EQ(testsupport::read_file(drawing), saved);
}

TEST(DrawingSession, ADrawingNamedOnTheCommandLineThatIsMissingIsCreatedInEnglishUnits) {
  TempDir box;
  fs::create_directories(box.path() / "work");
  RunOptions o;
  o.args = {"bracket", "-nodisplay", "-user", "tester"};
  o.working_dir = (box.path() / "work").string();
  o.input = FIRST_START + "4y\ny\nn\n";
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("Metric?"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(box.path() / "work" / "bracket.dwg"));
}

}  // namespace
