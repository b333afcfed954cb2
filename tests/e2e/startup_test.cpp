// The built program started from the command line: usage text, headless run, link trace.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

TEST(Startup, NoDisplayRunGoesOnIntoTheMenuAndEndsWithTheInput) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.unset_env = {"DISPLAY", "QT_QPA_PLATFORM"};
  o.input = NEW_DRAWING + "9<<\n";  // the Point menu, done there and at the main menu: asked three times
  auto r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::count_of(r.out, "CAD Vek Main Menu"), 3u) << r.out;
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
  EXPECT_EQ(testsupport::count_of(r.out, "CAD Vek Main Menu"), 1u) << r.out;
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

// ZIVADUZ naming a folder that is not the data folder: one that does not
// exist, one that exists but is empty, one with menus but no help. Each is
// refused at once, before the work file is laid out, with the message that
// names the folder; a copy of the bundled folder starts.
TEST(Startup, AZivaduzFolderWithoutMenusAndHelpIsRefusedNamingIt) {
  struct Case {
    const char* name;
    std::vector<const char*> made;  // folders made under the named folder ("" the folder itself)
  };
  // A new drawing and out, with ZIVADUZ naming `data`.
  auto start_with = [](const TempDir& box, const fs::path& data) {
    RunOptions o;
    o.args = {"-nodisplay", "-user", "tester"};
    o.env["ZIVADUZ"] = data.string();
    o.input = NEW_DRAWING + "4n\ny\nn\n";
    return testsupport::run_zovozi(box, o);
  };
  const Case cases[] = {{"missing", {}}, {"empty", {""}}, {"menus only", {"menus"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir box;
    const fs::path data = box.path() / "data folder";
    for (const char* sub : c.made) fs::create_directories(data / sub);
    const auto r = start_with(box, data);
    ASSERT_FALSE(r.timed_out);
    EXPECT_NE(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("CANNOT FIND THE DATA FOLDER; LOOKED IN:\n  " + data.string() + "\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("SET ZIVADUZ TO THE FOLDER THAT HOLDS menus AND help"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Work File Areas"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(box.path() / "home" / "vudo.tester"));
  }
  // A copy of the bundled folder under the same name is taken.
  TempDir box;
  const fs::path data = box.path() / "data folder";
  fs::copy(testsupport::data_dir(), data, fs::copy_options::recursive);
  const auto r = start_with(box, data);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(r.out.find("CANNOT FIND THE DATA FOLDER"), std::string::npos) << r.out;
}

// The work file's header (HOME/vudo.NAME) damaged in this release's layout:
// the save area 2,147,483,647 blocks long, or all nine sizes -5. The next
// start shows the area form instead of taking the sizes; a drawing is then
// made and saved, and the start after it asks nothing and opens and saves
// the drawing again.
TEST(Startup, ADamagedWorkFileHeaderLeadsToTheAreaFormAndTheNextStartsOpenAndSave) {
  struct Case {
    const char* name;
    int first, last;  // the sizes changed, 0-based from the save area
    std::int32_t size;
  };
  const Case cases[] = {{"save area 2,147,483,647", 0, 0, 2147483647}, {"all nine -5", 0, 8, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir box;
    fs::create_directories(box.path() / "work");
    auto start = [&](const std::string& keys) {
      RunOptions o;
      o.args = {"-nodisplay", "-user", "tester"};
      o.working_dir = (box.path() / "work").string();
      o.input = keys;
      return testsupport::run_zovozi(box, o);
    };
    // The first start lays the work file out; its header is then damaged.
    ASSERT_EQ(start(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
    const fs::path work_file = box.path() / "home" / "vudo.tester";
    std::string header = testsupport::read_file(work_file);
    ASSERT_EQ(header.size(), 512u);
    // Header words 52-60 (from 1), in the host's order as the program
    // writes them.
    for (int k = c.first; k <= c.last; ++k) std::memcpy(&header[4 * (51 + k)], &c.size, 4);
    testsupport::write_file(work_file, header);

    auto r = start(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1part<\nn\n02\n0<0<4<0<]\n[[\n4y\ny\nn\n");
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Work File Areas, 512 Byte Sectors\n1.  DWG SAVE   = 4300000"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("SCRATCH AREA IS FULL"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("fatal database errors"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(box.path() / "work" / "part.dwg")) << r.out;
    const std::string first_save = testsupport::read_file(box.path() / "work" / "part.dwg");

    r = start("1part<\n02\n0<1<4<1<]\n[[\n4y\ny\nn\n");
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.find("Work File Areas"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("fatal database errors"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
    // The second line went into the file.
    EXPECT_NE(testsupport::read_file(box.path() / "work" / "part.dwg"), first_save) << r.out;
  }
}
