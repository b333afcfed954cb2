// The built program started from the command line: usage text, headless run, link trace.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::TempDir;

namespace {
// The work file's layout accepted, the start-up questions answered by the new
// user's preference file; a new drawing "first" in English units.
const std::string NEW_DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1first<\nn\n";
}  // namespace

TEST(Startup, HelpPrintsTheUsageTextAndStops) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-help"};
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0);
  // The text as the program's documentation gives it, one line per record.
  EXPECT_EQ(r.out, testsupport::read_file(fs::path(testsupport::test_data_dir()) / "usage_text.txt"));
  EXPECT_FALSE(fs::exists(box.path() / "home" / "vudo.tester"));
}

// How often `what` stands in `text`.
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Startup, NoDisplayRunGoesOnIntoTheMenuAndEndsWithTheInput) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.unset_env = {"DISPLAY", "QT_QPA_PLATFORM"};
  o.input = NEW_DRAWING + "9<<\n";  // the Point menu, done there and at the main menu: asked three times
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(count_of(r.out, "CAD Vek Main Menu"), 3u) << r.out;
  EXPECT_NE(r.out.find("Save/Quit/New Drawing"), std::string::npos);
  // The work file carries the logon name; the keystroke journal is in TMPDIR.
  EXPECT_TRUE(fs::exists(box.path() / "home" / "vudo.tester"));
  EXPECT_TRUE(fs::exists(box.path() / "tmp" / "keys1"));
}

TEST(Startup, NoDisplayRunEndsByTheUsersQuit) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.input = NEW_DRAWING + "4n\ny\nn\n1\n";  // no save, quit, no new drawing: the run ends; the 1 is never read
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(count_of(r.out, "CAD Vek Main Menu"), 1u) << r.out;
}

// A home folder whose path passes 131 characters, however short the
// temporary folder: the work file is made in it under its whole name, and
// no file under a cut one.
TEST(Startup, AHomeFolderOfMoreThan131CharactersHoldsTheWorkFileUnderItsWholeName) {
  TempDir box;
  const fs::path home = box.path() / "home" / std::string(70, 'h') / std::string(70, 'k');
  fs::create_directories(home);
  ASSERT_GT(home.string().size(), 131u);
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.env["HOME"] = home.string();
  o.input = NEW_DRAWING + "4n\ny\nn\n";
  const auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("CANNOT OPEN"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(home / "vudo.tester"));
  for (const auto& e : fs::recursive_directory_iterator(box.path() / "home"))
    if (e.is_regular_file()) {
      EXPECT_EQ(e.path().parent_path(), home);
    }
}

TEST(Startup, LinkTraceWhenHaltTxtExists) {
  TempDir box;
  testsupport::write_file(box.path() / "halt.txt", "");
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.input = NEW_DRAWING + "1\n";
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The first call only looks for the file: link 0 is not recorded. The work
  // file is laid out (29, 0), the new drawing asked for (29, 0) and handed
  // over (an empty drawing has no extents to measure, so no extents pass),
  // reset (1) and drawn (82, 84); the operations menu starts System Modals
  // (24), whose menu waits until the input ends.
  EXPECT_EQ(testsupport::read_file(box.path() / "halt.txt"),
            " HALT; CLX  29\n HALT; CLX   0\n HALT; CLX  29\n HALT; CLX   0\n HALT; CLX   1\n HALT; CLX  82\n"
            " HALT; CLX  84\n HALT; CLX   2\n HALT; CLX  24\n");
  EXPECT_TRUE(fs::exists(box.path() / "tmp" / "keys1"));
}

TEST(Startup, NoLinkTraceWithoutHaltTxt) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.input = NEW_DRAWING + "1\n";
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(box.path() / "halt.txt"));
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

// The display's colour class comes from the depth the start-up settles on:
// the colour items of Display Options work on a colour display and show
// their message on a monochrome one ("-mono").
TEST(Startup, TheColourItemsFollowTheDisplayDepthTheStartUpSettled) {
  struct Case {
    std::vector<std::string> args;
    bool monochrome;
  };
  const Case cases[] = {
      {{"-nodisplay", "-user", "tester"}, false},
      {{"-nodisplay", "-mono", "-user", "tester"}, true},
  };
  for (const Case& c : cases) {
    TempDir box;
    RunOptions o;
    o.args = c.args;
    // System Modals, Menu Display, System Operation Colors On/Off; a key for
    // a message; back to System Modals; leave.
    o.input = NEW_DRAWING + "1\n1\n6\n<\n[\n]\n";
    auto r = testsupport::run_zovozi(box, o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.find("On a Monochrome Display") != std::string::npos, c.monochrome) << c.args[1];
  }
}
