// The font table at start-up without a window system: "cad_fonts" in the home
// folder, good or naming damaged stroke-font files, never stops the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using testsupport::RunOptions;
using testsupport::TempDir;

namespace {

// Runs one whole console session per case, with a font table in the home folder and, for some
// cases, a stroke font in the work folder. A session passes when it ends in time with exit code 0,
// leaves bracket.dwg behind and has not changed the font file.
TEST(FontTableAtStartUp, TableFilesGoodOrDamagedLetTheSessionRun) {
  struct Case {
    const char* what;
    // A std::string with an explicit length, because one table holds a zero byte: read as a C
    // string it would end after two bytes.
    std::string table;
    std::string font;  // written as work/fonts/first.fnt when not empty
  };
  const Case cases[] = {
      {"system faces", "Arial bitmap Helvetica\nTimes New Roman Bold scale\n", ""},
      {"a good stroke font first", "fonts/first.fnt\nArial bitmap Helvetica\n",
       "       1       0       0\n  262154\n  179210\n    -999\n       0\n       0\n       2\n       1\n    -999\n     "
       " 40\n      25\n"},
      {"a stroke font that ends inside its points", "fonts/first\n", "       0       0       0\n  262154\n"},
      {"a stroke font whose index points past its points", "fonts/first\n",
       "       0       0       0\n  262154\n    -999\n       0\n       0\n       9\n       1\n    -999\n"},
      {"bytes that are no text", std::string("\x01\xff\x00 bitmap\n", 10) + std::string(300, 'x') + "\n", ""},
      {"a missing stroke font", "fonts/none\n", ""},
  };
  for (const Case& c : cases) {
    // A fresh folder for each pass, so a bracket.dwg saved by an earlier case cannot satisfy this
    // one's check.
    TempDir box;
    fs::create_directories(box.path() / "work" / "fonts");
    fs::create_directories(box.path() / "home");
    testsupport::write_file(box.path() / "home" / "cad_fonts", c.table);
    if (!c.font.empty()) testsupport::write_file(box.path() / "work" / "fonts" / "first.fnt", c.font);
    RunOptions o;
    o.args = {"bracket", "-nodisplay", "-user", "tester"};
    o.working_dir = (box.path() / "work").string();
    o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "4y\ny\nn\n";
    const auto r = testsupport::run_zovozi(box, o);
    // A timeout ends the whole test here; the EXPECT checks below let the remaining cases run.
    ASSERT_FALSE(r.timed_out) << c.what;
    EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.err;
    EXPECT_TRUE(fs::exists(box.path() / "work" / "bracket.dwg")) << c.what;
    if (!c.font.empty()) {
      EXPECT_EQ(testsupport::read_file(box.path() / "work" / "fonts" / "first.fnt"), c.font) << c.what;
    }
  }
}

}  // namespace
