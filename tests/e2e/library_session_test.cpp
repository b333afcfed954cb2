// The design element library from the console: the modals set and listed, a
// test part placed at keyed coordinates and turned, a second part placed
// and taken back with Delete Last, the drawing saved and opened again with
// its library modals. The program is the one with the test part in the
// place of the slots (main-menu item 9). A hex bolt placed in side view by
// the program itself, saved and opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "engine/store/drawing_file.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"

namespace {

class LibrarySession : public ConsoleSessionFixture {
 protected:
  testsupport::RunResult run_probe(const std::string& keys, std::vector<std::string> args = {}) {
    testsupport::RunOptions o;
    o.args = std::move(args);
    o.args.insert(o.args.end(), {"-nodisplay", "-user", "tester"});
    o.working_dir = work().string();
    o.input = keys;
    return testsupport::run_zovozi_program(ZOVOZI_LIBRARY_PROBE, box_, o);
  }
};

// Additional Applications ('*'), Design Element Library ('2').
const std::string LIBRARY = "*2\n";
// Modals ('%'): Thread Form, Schematic; Visibility, Hidden Body; Display
// Modals, both pages; back to the main menu.
const std::string SET_AND_LIST_MODALS = "%\n13\n22\n8\n<\n<\n[\n";
// The test part: no group, Key In Coordinates at (1, 2); Rotate by 90;
// Terminate.
const std::string TURNED_PART = "9\nn\n2\n1<2<0<\n4\n90<\n1\n";
// A second part at (5, 5), Terminate, Delete Last.
const std::string DELETED_PART = "9\nn\n2\n5<5<0<\n1\n$\n";

TEST_F(LibrarySession, ModalsArePlacedPartsTurnedAndTakenBackAndTheModalsKeptWithTheDrawing) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1parts<\nn\n" + LIBRARY + SET_AND_LIST_MODALS +
                           TURNED_PART + DELETED_PART + "[\n[\n" + session_keys::SAVE_AND_QUIT;
  const auto r = run_probe(keys);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Select Application"), std::string::npos);
  EXPECT_NE(r.out.find("Thread Form: Schematic"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Visibility: Head/Body"), std::string::npos);
  EXPECT_NE(r.out.find("H.Dsh Font: Short Dash"), std::string::npos);  // the second page
  EXPECT_NE(r.out.find("Continue Options"), std::string::npos);

  // The turned part alone: a square of side 1 about (1, 2), its first side
  // (0.5, 1.5)-(1.5, 1.5) turned by 90 degrees to (1.5, 1.5)-(1.5, 2.5).
  const std::vector<SavedEntity> saved = saved_entities("parts");
  std::int32_t lines = 0;
  bool first_side = false;
  for (const SavedEntity& e : saved) {
    if (e.type != TYPE_LINE) continue;
    ++lines;
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (near(e.reals[2], 1.5f) && near(e.reals[3], 1.5f) && near(e.reals[5], 1.5f) && near(e.reals[6], 2.5f))
      first_side = true;
  }
  EXPECT_EQ(lines, 4);
  EXPECT_TRUE(first_side);
  // The library modals came back with the drawing.
  EXPECT_EQ(SYSMOD.library_thread_form, 2);
  EXPECT_EQ(SYSMOD.library_visibility, 1);
  EXPECT_EQ(SYSMOD.library_line_class[1][1], 2);

  // Opened again, the library lists what the drawing kept.
  const auto again = run_probe("1parts<\n" + LIBRARY + "%\n8\n<\n[\n[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("Thread Form: Schematic"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("Visibility: Head/Body"), std::string::npos);
}

// Bolts (1), Hex (1); form 201: side view (2), size 1/2, length 2, angle 0;
// no group, Key In Coordinates at (3, 4); Terminate; out of the bolt menu,
// the library and Additional Applications.
const std::string HEX_BOLT = "1\n1\n2<0.5<2<0<<\nn\n2\n3<4<0<\n1\n[\n[\n[\n";

TEST_F(LibrarySession, AHexBoltPlacedInSideViewIsSavedAndOpenedAgain) {
  const std::string keys =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1bolt<\nn\n" + LIBRARY + HEX_BOLT + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Create Bolt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Continue Options"), std::string::npos) << r.out;

  // The 1/2 hex bolt: 0.75 across the flats, so 0.8660508 across the
  // corners (h = 0.4330254); the bearing face on y = 4, the head's top
  // (0.375 W = 0.3247691 each side) at 4.32, the centre line from 4.57 to
  // 4 - 2 - 0.25 = 1.75.
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  const auto has_line = [&](const std::vector<SavedEntity>& saved, float x1, float y1, float x2, float y2) {
    for (const SavedEntity& e : saved)
      if (e.type == TYPE_LINE && e.reals.size() >= 8 && near(e.reals[2], x1) && near(e.reals[3], y1) &&
          near(e.reals[5], x2) && near(e.reals[6], y2))
        return true;
    return false;
  };
  const auto check = [&](const std::vector<SavedEntity>& saved) {
    EXPECT_TRUE(has_line(saved, 3 - 0.4330254f, 4, 3 + 0.4330254f, 4));
    EXPECT_TRUE(has_line(saved, 3 - 0.3247691f, 4.32f, 3 + 0.3247691f, 4.32f));
    EXPECT_TRUE(has_line(saved, 3, 4.57f, 3, 1.75f));
    std::int32_t arcs = 0;
    for (const SavedEntity& e : saved) arcs += e.type == TYPE_ARC ? 1 : 0;
    EXPECT_EQ(arcs, 3);  // the head's chamfer arcs
  };
  const std::vector<SavedEntity> first = saved_entities("bolt");
  check(first);

  // Opened again and saved: the bolt is still all there.
  const auto again = run("1bolt<\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  std::int32_t status = 0;
  close_drawing_file(status);  // the first file, read here
  const std::vector<SavedEntity> reopened = saved_entities("bolt");
  EXPECT_EQ(reopened.size(), first.size());
  check(reopened);
}

}  // namespace
