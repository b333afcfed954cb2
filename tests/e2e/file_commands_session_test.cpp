// Every command of the Plot/Input/Output menu that writes a file, run one
// after the other in one console session: each asks before it writes over
// an existing file and, refused, asks the name again; a name in a folder that
// is missing is told and asked again; backing out leaves the disk as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::LEAVE_OUTPUT_MENU;
using session_keys::SAVE_AND_QUIT;
using session_keys::SLICE_WITH_LINES;

// The answers once a command asks its name: "keep" (the file exists), No to
// the overwrite question; "nodir/out" (its folder is missing), and `ack` at
// "File Cannot Be Opened" to have the name asked again.
std::string refused_names(const std::string& ack) { return "keep<\nn\nnodir/out<\n" + ack + "\n"; }

struct Command {
  const char* what;
  std::string to_name;  // from the Plot/Input/Output menu to the name question
  const char* extension;  // the one a keyed name gets
  std::string ack;  // the key that asks the name again after the failure
  std::string back;  // from the name question back to the menu
};

class FileCommandsSession : public ConsoleSessionFixture {};

TEST_F(FileCommandsSession, EachFileCommandKeepsAnExistingFileAndAsksAgainForAFolderThatIsMissing) {
  const Command commands[] = {
      // Laser Printer or EPS Format: A Size (Letter); Black And White.
      {"PostScript", "2\n1\n1\n", ".pos", "<", "[\n[\n[\n"},
      // PDF Format: A Size (Letter); Color.
      {"PDF", "*\n1\n2\n", ".pdf", "<", "[\n[\n[\n"},
      {"PCL5", "^\n", ".pcl", "<", "[\n"},
      // Choose An Option: Start Output File.
      {"plot", "1\n1", ".plt", "<", "[\n[\n"},
      {"Interleaf", "!\n", ".doc", "<", "[\n"},
      {"PATRAN", "$\n", ".pat", "<", "[\n"},
      {"MIF", "#\n", ".mif", "<", "[\n"},
      // CGM Interface: Create A CGM File; the previous-prompt key asks again.
      {"CGM", "%\n1\n", ".cgm", "[", "[\n[\n"},
      {"bulk data", "5\n", ".blk", "<", "[\n"},
      // MOSS Interface: Create A MOSS GENIO File; the previous-prompt key asks again.
      {"MOSS", "Q\n1\n", ".gio", "[", "[\n[\n"},
  };
  std::string keys = SLICE_WITH_LINES + "7\n";
  for (const Command& c : commands) {
    testsupport::write_file(work() / (std::string("keep") + c.extension), std::string(c.what) + "\n");
    keys += c.to_name + refused_names(c.ack) + c.back;
  }
  keys += LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The keys stayed in step with the questions to the end.
  EXPECT_TRUE(fs::exists(work() / "slice.dwg")) << r.out;
  const auto count = [&r](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = r.out.find(text); at != std::string::npos; at = r.out.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("File Exists, Overwrite?"), std::size(commands)) << r.out;
  EXPECT_EQ(count("File Cannot Be Opened"), std::size(commands)) << r.out;
  for (const Command& c : commands)
    EXPECT_EQ(testsupport::read_file(work() / (std::string("keep") + c.extension)), std::string(c.what) + "\n")
        << c.what;
  EXPECT_FALSE(fs::exists(work() / "nodir")) << r.out;
}

}  // namespace
