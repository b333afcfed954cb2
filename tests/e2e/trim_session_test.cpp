// Trimming from the console: a line keyed in a new drawing is extended to a
// keyed point through the Entity Manipulation menu's Trim/Extend Curves, the
// drawing saved and read back through the store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"

namespace {

class TrimSession : public ConsoleSessionFixture {};

TEST_F(TrimSession, ALineTrimmedToAKeyedPointIsSavedWithItsNewEnd) {
  // Open Drawing "trim", English units; Line/Chamfer (key '0'), Key In
  // Coordinates: (0, 0)-(10, 0); '[' leaves the form and the group.
  // Entity Manipulation (main menu item 13, key '#'), Trim/Extend Curves
  // (item 11, key '!'), "To A Point": the line is picked at the cursor,
  // then Tab makes the point to trim to: the implicit point menu's Key In
  // Coordinates, (6, 0). Done ends the next pick and the menu; '[' leaves
  // the group; Save/Quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1trim<\nn\n" + "02\n0<0<10<0<]\n[[\n" +
                           "#!6\nC\t26<0<]\n]]\n[\n" + "4y\ny\nn\n";
  const testsupport::RunResult r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Trim/Extend Curves"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  std::filesystem::copy_file(work() / "trim.dwg", dir_.path() / "trim.dwg",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(load("trim"), RETRIEVE_LOADED) << retrieve_message();
  std::vector<std::vector<float>> lines;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_LINE) lines.push_back({real_of(id, 2), real_of(id, 3), real_of(id, 5), real_of(id, 6)});
  }
  ASSERT_EQ(lines.size(), 1u) << r.out;
  // The end nearer the pick moved to (6, 0); the other stayed.
  const std::vector<float>& l = lines[0];
  const bool start_moved = std::fabs(l[0] - 6) < 1e-3f;
  const std::vector<float> want = start_moved ? std::vector<float>{6, 0, 10, 0} : std::vector<float>{0, 0, 6, 0};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(l[k], want[k], 1e-3f) << "word " << k << "\n" << r.out;
}

}  // namespace
