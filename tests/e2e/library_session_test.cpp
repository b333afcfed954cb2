// The design element library from the console: the modals set and listed, a
// test part placed at keyed coordinates and turned, a second part placed
// and taken back with Delete Last, the drawing saved and opened again with
// its library modals (the program with the test part in the place of the
// slots, main-menu item 9); a hex nut and a round head screw placed with the
// program itself, saved, and written to DXF for ezdxf to read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/dxf_check.h"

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

// A 1/2 hex nut seen from above at (1, 2) and a #10 round head screw seen
// from the side at (4, 2), each keyed in and terminated.
const std::string NUT_AND_SCREW = "3\n1\n1<0.5<0<]\nn\n2\n1<2<0<\n1\n[\n2\n1\n2<10<1<0<]\nn\n2\n4<2<0<\n1\n[\n[\n[\n";
// Plot/Input/Output item 12, "Create A DXF File" "parts", header and tables.
const std::string PARTS_DXF = "7@\n1\n]\nparts<\n1\n[\n";

TEST_F(LibrarySession, AHexNutAndARoundHeadScrewAreSavedAndWrittenToDxf) {
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1parts<\nn\n" + LIBRARY + NUT_AND_SCREW +
                     session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The nut: two centre lines, six hexagon edges, three circles; the screw
  // drawn after it, its head's underside first.
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  std::int32_t circles = 0;
  bool underside = false;
  for (const SavedEntity& e : saved_entities("parts")) {
    if (e.type == TYPE_ARC && near(e.reals[2], 1) && near(e.reals[3], 2) && near(e.reals[1], 6.2831855f)) ++circles;
    if (e.type == TYPE_LINE && near(e.reals[2], 3.8205f) && near(e.reals[3], 2) && near(e.reals[5], 4.1795f))
      underside = true;
  }
  EXPECT_EQ(circles, 3);
  EXPECT_TRUE(underside);

  // Opened again and written to DXF.
  const auto again = run("1parts<\n" + PARTS_DXF + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  REQUIRE_EZDXF();
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "parts.dxf").string());
  ASSERT_TRUE(c.read);
  // The hexagon 0.75 across flats: corners 0.75 / 0.866 / 2 = 0.433013 from
  // (1, 2) on the x axis, the flats 0.375 above and below.
  const double a = 0.75 / 0.866 / 2, f = a / 2, h = 0.866 * a;
  const double edges[6][4] = {{1 - f, 2 - h, 1 + f, 2 - h}, {1 - f, 2 + h, 1 + f, 2 + h}, {1 - a, 2, 1 - f, 2 - h},
                              {1 - a, 2, 1 - f, 2 + h},     {1 + f, 2 + h, 1 + a, 2},     {1 + a, 2, 1 + f, 2 - h}};
  std::vector<testsupport::DxfEntity> lines;
  for (const testsupport::DxfEntity& e : c.entities)
    if (e.type == "LINE") lines.push_back(e);
  ASSERT_GE(lines.size(), 8u);
  for (int k = 0; k < 6; ++k) {
    const std::vector<double>& p = lines[static_cast<std::size_t>(k) + 2].numbers;
    ASSERT_GE(p.size(), 6u);
    EXPECT_NEAR(p[0], edges[k][0], 1e-4) << "edge " << k;
    EXPECT_NEAR(p[1], edges[k][1], 1e-4) << "edge " << k;
    EXPECT_NEAR(p[3], edges[k][2], 1e-4) << "edge " << k;
    EXPECT_NEAR(p[4], edges[k][3], 1e-4) << "edge " << k;
  }
}

}  // namespace
