// "Output CL-File" from the console: a drawing with a hand-built milling
// path opened by the program, the NC menu's item answered as a user would,
// and the CL file it writes read back line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"
#include "nc/tool_path_store.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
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

TEST_F(ClFileSession, Probe) {
  make_shop();
  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
  const std::string keys = "*6\n9\nabc<\nPART ONE<\n<<<<\n2<\n2\nC\n";
  const auto r = run(keys, {"shop"});
  std::cout << r.out << "\n----\n" << r.err;
  for (const auto& e : fs::directory_iterator(work())) std::cout << e.path() << "\n";
  std::ifstream f(work() / "abc.clp");
  std::cout << f.rdbuf();
}

}  // namespace
