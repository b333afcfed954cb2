// An array made from the console: a line keyed in, a rectangular array of
// it through the Entity Manipulation menu, the drawing saved and read back
// through the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Drawing Menu: Open Drawing, "grid", not metric; Line/Chamfer (main menu
// item 10), Key In Coordinates: (0, 0) to (4, 0).
const std::string NEW_LINE = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1grid<\nn\n02\n0<0<4<0<]\n[[\n";
// Entity Manipulation (main menu item 13, key '#'), Arrays (item 2):
// Rectangular, the line picked at the cursor, origin keyed in as (0, 0),
// 3 columns and 2 rows at 10 and 5, no tilt, the entire array; back at the
// type menu '[' ends the command and a second '[' leaves the group menu.
const std::string RECT_ARRAY = "#2\n1\nc\n2\n<<<\n3<2<10<5<<<\n3\n[\n[\n";
using session_keys::SAVE_AND_QUIT;

class ArraySession : public ConsoleSessionFixture {};

TEST_F(ArraySession, ARectangularArrayIsSavedWithItsBaseAndLayout) {
  const auto r = run(NEW_LINE + RECT_ARRAY + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Rectangular Array"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  fs::copy_file(work() / "grid.dwg", dir_.path() / "grid.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("grid"), RETRIEVE_LOADED);
  std::int32_t line = 0, array = 0, arrays = 0;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_LINE) line = id;
    if (ENTHDR.entity_type == TYPE_RECT_ARRAY) {
      array = id;
      ++arrays;
    }
  }
  ASSERT_GT(line, 0) << r.out;
  ASSERT_EQ(arrays, 1) << r.out;
  eu02(array);
  ASSERT_EQ(ENTHDR.int_count, 5);
  ASSERT_EQ(ENTHDR.real_count, 6);
  const std::vector<std::int32_t> ints = {int_of(array, 0), int_of(array, 1), int_of(array, 2), int_of(array, 3),
                                          int_of(array, 4)};
  EXPECT_EQ(ints, (std::vector<std::int32_t>{line, 3, 2, 2, 1}));
  const std::vector<float> want = {0, 0, 0, 10, 5, 0};
  for (std::int32_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(real_of(array, k), want[static_cast<std::size_t>(k)]) << k;
  // The base line keeps its place and asks before it is deleted.
  eu02(line);
  EXPECT_EQ(ENTHDR.flag_19, 1);
  EXPECT_FLOAT_EQ(real_of(line, 5), 4);
}

}  // namespace
