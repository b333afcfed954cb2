// Moving, copying and projecting from the console: a line keyed in a new
// drawing, copied, moved and projected through the Entity Manipulation menu,
// the drawing saved and read back through the store.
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

// Drawing Menu: Open Drawing, "moved", not metric; main menu item 10 (key
// '0'), Line/Chamfer, "Key In Coordinates": (0,0)-(10,5); back to the main
// menu.
const std::string ONE_LINE = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1moved<\nn\n" + "02\n0<0<10<5<]\n[[\n";
// Entity Manipulation (main menu item 13, key '#'), then the item given;
// "All Displayed" and DONE; scale 1; "Go Straight To Delta" (3, 4, 0).
std::string manipulate(char item) { return std::string("#") + item + "\n7]\n<\n5\n3<4<0<]\n"; }
// "Terminate" at the continuation menu, then back to the main menu.
const std::string TERMINATE = "1\n[\n";
using session_keys::SAVE_AND_QUIT;

class ManipulationSession : public ConsoleSessionFixture {
 protected:
  // The ends (x1, y1, x2, y2) of the lines of the drawing the program saved.
  std::vector<std::vector<float>> saved_lines() {
    std::vector<std::vector<float>> out;
    const fs::path written = work() / "moved.dwg";
    if (!fs::exists(written)) return out;
    fs::copy_file(written, dir_.path() / "moved.dwg", fs::copy_options::overwrite_existing);
    EXPECT_EQ(load("moved"), RETRIEVE_LOADED);
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type != TYPE_LINE) continue;
      out.push_back({real_of(id, 2), real_of(id, 3), real_of(id, 5), real_of(id, 6)});
    }
    return out;
  }
};

TEST_F(ManipulationSession, CopyAndTranslateAddsTheMovedLineBesideTheFirst) {
  // Item 7, Copy And Translate: one copy.
  const auto r = run(ONE_LINE + manipulate('7') + "1<\n" + TERMINATE + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Copy And Translate"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::vector<std::vector<float>> lines = saved_lines();
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0], (std::vector<float>{0, 0, 10, 5}));
  EXPECT_EQ(lines[1], (std::vector<float>{3, 4, 13, 9}));
}

TEST_F(ManipulationSession, TranslateMovesTheLineItself) {
  // Item 5, Translate.
  const auto r = run(ONE_LINE + manipulate('5') + TERMINATE + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::vector<float>> lines = saved_lines();
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(lines[0], (std::vector<float>{3, 4, 13, 9}));
}

TEST_F(ManipulationSession, ProjectedEntitiesCopiesTheLineAlongTheDepthWithTwoProjectionLines) {
  // Item 12 (key '@'), Projected Entities: "Delta Zt" 10, "All Displayed"
  // and DONE; "Rescale?" yes; back to the main menu.
  const auto r = run(ONE_LINE + "#@\n10<\n7]\ny\n[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Projected Entities"), std::string::npos) << r.out;
  std::vector<std::vector<float>> lines;
  for (const SavedEntity& e : saved_entities("moved"))
    if (e.type == TYPE_LINE && e.reals.size() >= 8) lines.emplace_back(e.reals.begin() + 2, e.reals.begin() + 8);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], (std::vector<float>{0, 0, 0, 10, 5, 0}));
  EXPECT_EQ(lines[1], (std::vector<float>{0, 0, 10, 10, 5, 10}));
  EXPECT_EQ(lines[2], (std::vector<float>{0, 0, 0, 0, 0, 10}));
  EXPECT_EQ(lines[3], (std::vector<float>{10, 5, 0, 10, 5, 10}));
}

}  // namespace
