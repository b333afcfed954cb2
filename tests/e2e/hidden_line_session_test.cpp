// Hidden-line removal from the console: lines keyed in 3-D, the command run
// on level 5, and the saved drawing read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace {

// Open Drawing "hidden", English units. Line/Chamfer (main item 10, key
// '0'), Key In Coordinates (2): Xt1, Yt1, Xt2 and Yt2 in turn, then field 3
// (Zt1) and field 6 (Zt2) picked by number; ']' makes the line.
const std::string NEW_DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hidden<\nn\n";
const std::string TWO_LINES =
    "02\n"
    "0<0<10<5<32<67<]\n"
    "10<5<20<5<]\n"
    "y\n"
    "[[\n";
// Zoom/Depth/View Control (main item 8), Hidden Line Removal (item 12, key
// '@'): level 5; '[' leaves the menu.
const std::string HIDDEN_LINES_ON_5 = "8@5<\n[\n";

struct Line {
  std::int32_t level;
  bool blanked;
  std::vector<float> ends;
};

class HiddenLineSession : public ConsoleSessionFixture {
 protected:
  std::vector<Line> saved_lines() {
    std::filesystem::copy_file(work() / "hidden.dwg", dir_.path() / "hidden.dwg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(load("hidden"), RETRIEVE_LOADED) << retrieve_message();
    std::vector<Line> found;
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type != 2) continue;
      Line l{ENTHDR.level, ENTHDR.flag_18 != 0, {}};
      for (std::int32_t k = 2; k < 8; ++k) l.ends.push_back(real_of(id, k));
      found.push_back(l);
    }
    return found;
  }
};

TEST_F(HiddenLineSession, TheVisibleLinesComeBackOnLevelFiveAndTheSourcesAreBlanked) {
  const auto r = run(NEW_DRAWING + TWO_LINES + HIDDEN_LINES_ON_5 + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Hidden Line Removal"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  const std::vector<Line> lines = saved_lines();
  const std::vector<float> first = {0, 0, 2, 10, 5, 7}, second = {10, 5, 0, 20, 5, 0};
  std::vector<Line> sources, made;
  for (const Line& l : lines) (l.blanked ? sources : made).push_back(l);
  ASSERT_EQ(sources.size(), 2u);
  ASSERT_EQ(made.size(), 2u);
  for (const Line& l : sources) EXPECT_NE(l.level, 5);
  // Nothing hides a wireframe: every line comes back whole on level 5.
  for (const std::vector<float>& want : {first, second}) {
    const auto same = [&](const Line& l) {
      return l.level == 5 && std::equal(want.begin(), want.end(), l.ends.begin(),
                                        [](float a, float b) { return std::abs(a - b) < 1e-4f; });
    };
    EXPECT_EQ(std::count_if(made.begin(), made.end(), same), 1);
  }
}

}  // namespace
