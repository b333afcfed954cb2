// "Output CL-File" from the console: a drawing with a hand-built milling
// path opened by the program, the NC menu's item answered as a user would,
// and the CL file it writes read back line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"
#include "nc/tool_path_store.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/nc/apt_lines.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

class ClFileSession : public ConsoleSessionFixture {
 protected:
  // The drawing "shop": a tool and a profile path of one record block:
  // TOOLNO/1, COOLNT/ON, SPINDL/1200,CLW, FEDRAT/10, FROM (0, 0, 1) and a
  // GOTO of three points, then FINI.
  void make_shop() {
    Tool t;
    t.number = 1;
    t.use = 9;
    t.values[0] = 0.25f;
    t.values[2] = 4.0f;
    const std::int32_t tool = store_tool(t);
    PathRecordBlock b;
    b.point_kind = POINTS_XYZ;
    b.records = {5,    2000, 1025, 2,  8, 5,    2000, 1030, 1, 71, 7,    2000, 1031, 2, 9, 1,     60, 5,
                 2000, 1009, 2,    10, 5, 5000, 3,    1,    1, 5,  5000, 5,    3,    4, 3, 14000, 0};
    b.points = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::int32_t block = store_path_record_block(b);
    ToolPath p;
    p.type = TYPE_TOOL_PATH;
    p.subtype = PATH_PROFILE;
    p.ints = {tool, VIEWST.model_view, 1, 1, 1200, 0, 0, 1, 2, 1, block};
    p.reals = {0, 0, 0, 100, 10, 0, 0, 1, 1200, 10};
    const std::int32_t path = store_tool_path(p);
    set_path_block_flags(path);
    save_as("SHOP");
    fs::copy_file(path_of("SHOP"), work() / "shop.dwg", fs::copy_options::overwrite_existing);
  }
};

TEST_F(ClFileSession, TheFileHoldsThePathsStatementsScaledAndMovedThenTheJobStatements) {
  CMDSTA.dim_decimals = 3;  // the drawing's decimal places
  make_shop();
  // Additional Applications ('*'), N/C Machining (6), its start point's
  // three questions answered no, Output CL-File (9):
  // the name "abc", the part name, the translation (1, 0, 0), the scale 2,
  // no circular interpolation; the path picked at the cursor; a STOP and no
  // other path. Then back to the main menu, save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                           "*6\nn\nn\nn\n9\nabc<\nPART ONE<\n1<0<0<<\n2<\n1\nC\ny\nn\n" + "[\n[\n" +
                           session_keys::SAVE_AND_QUIT;
  const auto r = run(keys, {"shop"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* prompt : {"CL-File", "Key in File Name", " Enter Part Name", "Stop Wanted?", "Another Path?"})
    EXPECT_NE(r.out.find(prompt), std::string::npos) << prompt << "\n" << r.out;

  // Read back as a post-processor reads the file: the part name from column
  // 1, every other statement from column 7, its word, "/" and the items.
  const std::vector<std::string> lines = testsupport::read_lines(work() / "abc.clp");
  ASSERT_EQ(lines.size(), 14u) << r.out;
  EXPECT_EQ(lines[0], "PART ONE" + std::string(58, ' '));
  struct Statement {
    std::string word;
    std::vector<std::string> items;
  };
  // (0, 0, 1), (1, 0, 0), (1, 1, 0), (0, 1, 0) times 2, plus (1, 0, 0).
  const Statement expected[] = {{"TOOLNO", {"1.000"}},
                                {"COOLNT", {"ON"}},
                                {"SPINDL", {"1200.000", "CLW"}},
                                {"FEDRAT", {"10.000"}},
                                {"FROM", {"1.000", "0.000", "2.000"}},
                                {"GOTO", {"3.000", "0.000", "0.000"}},
                                {"GOTO", {"3.000", "2.000", "0.000"}},
                                {"GOTO", {"1.000", "2.000", "0.000"}},
                                {"STOP", {}},
                                {"COOLNT", {"OFF"}},
                                {"SPINDL", {"OFF"}},
                                {"REWIND", {"1.0000"}},
                                {"FINI", {}}};
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(lines[k + 1]);
    const AptLine line = read_apt_line(lines[k + 1]);
    EXPECT_EQ(line.indent, 6u);
    EXPECT_EQ(line.word, expected[k].word);
    EXPECT_EQ(line.slash, !expected[k].items.empty());
    EXPECT_EQ(line.items, expected[k].items);
  }
}

}  // namespace
