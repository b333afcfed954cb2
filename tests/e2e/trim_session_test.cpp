// Trimming from the console: a line keyed in a new drawing is trimmed to a
// position through the Entity Manipulation menu's Trim/Extend Curves, the
// drawing saved and read back through the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"

namespace {

class TrimSession : public ConsoleSessionFixture {
 protected:
  // The lines of the saved drawing "trim", each (x1, y1, x2, y2), read back
  // through the store; a line kept marked deleted (as a divided line is) is
  // left out.
  std::vector<std::vector<float>> saved_lines() {
    std::vector<std::vector<float>> lines;
    std::filesystem::copy_file(work() / "trim.dwg", dir_.path() / "trim.dwg",
                               std::filesystem::copy_options::overwrite_existing);
    if (load("trim") != RETRIEVE_LOADED) {
      ADD_FAILURE() << retrieve_message();
      return lines;
    }
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type == TYPE_LINE && ENTHDR.flag_22 == 0)
        lines.push_back({real_of(id, 2), real_of(id, 3), real_of(id, 5), real_of(id, 6)});
    }
    return lines;
  }
};

TEST_F(TrimSession, ALineTrimmedToTheCrosshairIsSavedWithItsNewEnd) {
  // Open Drawing "trim", English units; Line/Chamfer (key '0'), Key In
  // Coordinates: (2, 1)-(12, 1); '[' leaves the form and the group.
  // Entity Manipulation (main menu item 13, key '#'), Trim/Extend Curves
  // (item 11, key '!'), "TO Crosshairs": the line is picked at the
  // console's cursor and the same cursor is the position it goes to.
  // Done ends the next pick (the selection says it found nothing; any key
  // goes on) and the menu; '[' leaves the group; Save/Quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1trim<\nn\n" + "02\n2<1<12<1<]\n[[\n" +
                           "#!5\nCC\n]]]\n[\n" + "4y\ny\nn\n";
  const testsupport::RunResult r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Trim/Extend Curves"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  const std::vector<std::vector<float>> lines = saved_lines();
  ASSERT_EQ(lines.size(), 1u) << r.out;
  // The end nearer the cursor moved along the line to the cursor's foot on
  // it; the other end stayed.
  const std::vector<float>& l = lines[0];
  EXPECT_NEAR(l[1], 1.0f, 1e-3f);
  EXPECT_NEAR(l[3], 1.0f, 1e-3f);
  const bool start_kept = std::fabs(l[0] - 2) < 1e-3f, end_kept = std::fabs(l[2] - 12) < 1e-3f;
  EXPECT_NE(start_kept, end_kept) << l[0] << " " << l[2] << "\n" << r.out;
}

// The line divided in two first (Line/Chamfer item 13, key '#', "No.
// Segs" 2): the trim to the crosshair that follows changes the piece it
// picks, with no database error from the divided line the command before
// had left behind, and the drawing keeps both pieces.
TEST_F(TrimSession, ALineTrimmedToTheCrosshairAfterADivideKeepsTheStoreWhole) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1trim<\nn\n" + "02\n2<1<12<1<]\n[[\n" +
                           "0#\nC\n2<\n[[[\n" + "#!5\nCC\n]]]\n[\n" + "4y\ny\nn\n";
  const testsupport::RunResult r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Line - Divide Line"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Trim To Crosshairs"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("fatal database errors"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  const std::vector<std::vector<float>> lines = saved_lines();
  ASSERT_EQ(lines.size(), 2u) << r.out;
  // Each piece stays on y = 1; the one not picked is half of the line as
  // divided, (2, 7) or (7, 12).
  int halves = 0;
  for (const std::vector<float>& l : lines) {
    EXPECT_NEAR(l[1], 1.0f, 1e-3f);
    EXPECT_NEAR(l[3], 1.0f, 1e-3f);
    const float x0 = std::min(l[0], l[2]), x1 = std::max(l[0], l[2]);
    const bool left = std::fabs(x0 - 2) < 1e-3f && std::fabs(x1 - 7) < 1e-3f;
    const bool right = std::fabs(x0 - 7) < 1e-3f && std::fabs(x1 - 12) < 1e-3f;
    if (left || right) ++halves;
  }
  EXPECT_GE(halves, 1) << r.out;
}

}  // namespace
