// The design element library from the console: the modals set and listed, a
// test part placed at keyed coordinates and turned, a second part placed
// and taken back with Delete Last, the drawing saved and opened again with
// its library modals (the program with the test part in the place of the
// slots, main-menu item 9); a hex bolt in side view, a washer, a pin and a
// rivet, a slot, a retaining ring and a spring, and a hex nut and a round
// head screw placed by the program itself, saved and opened again, the nut
// and screw also written to DXF for ezdxf; a pipe elbow and tee placed,
// saved and opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "engine/store/drawing_file.h"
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

// A 1/2 plain washer in top view at (1, 1), a 1/4 round pin 1 long in side
// view at (4, 1) and a 1/4 button head rivet 1 long in side view at (7, 1),
// each form ended with Enter, each part with Terminate and its kind menu left.
const std::string WASHER_PIN_RIVET =
    "4\n1\n1<0.5<0<<\nn\n2\n1<1<0<\n1\n[\n"
    "5\n5\n2<0.25<1<0<<\nn\n2\n4<1<0<\n1\n[\n"
    "6\n1\n2<0.25<1<0<<\nn\n2\n7<1<0<\n1\n[\n";

TEST_F(LibrarySession, AWasherAPinAndARivetArePlacedSavedAndOpenedAgain) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1parts<\nn\n" + LIBRARY + WASHER_PIN_RIVET +
                           "[\n[\n" + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Create Washer"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Create Pins"), std::string::npos);
  EXPECT_NE(r.out.find("Create Rivets"), std::string::npos);
  const auto count = [](const std::vector<SavedEntity>& saved, std::int32_t type) {
    std::int32_t n = 0;
    for (const SavedEntity& e : saved) n += e.type == type ? 1 : 0;
    return n;
  };
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  // The first session's file, read under another name (a drawing is read
  // here once under a name).
  std::filesystem::copy_file(work() / "parts.dwg", work() / "first.dwg");
  std::vector<SavedEntity> saved = saved_entities("first");
  // Washer: two centre lines and two circles; pin: four lines and its
  // axis; rivet: head line, shank, axis and the dome.
  EXPECT_EQ(count(saved, TYPE_LINE), 12);
  EXPECT_EQ(count(saved, TYPE_ARC), 3);
  bool washer_rim = false, pin_end = false, rivet_dome = false;
  for (const SavedEntity& e : saved) {
    if (e.type == TYPE_ARC && near(e.reals[2], 1) && near(e.reals[3], 1) && near(e.reals[5], 0.685f)) washer_rim = true;
    if (e.type == TYPE_ARC && near(e.reals[2], 7) && near(e.reals[3], 1 - 0.015f * 0.25f) &&
        near(e.reals[5], 0.875f * 0.25f))
      rivet_dome = true;
    if (e.type == TYPE_LINE && near(e.reals[2], 3.875f) && near(e.reals[3], 0) && near(e.reals[5], 4.125f) &&
        near(e.reals[6], 0))
      pin_end = true;
  }
  EXPECT_TRUE(washer_rim);
  EXPECT_TRUE(pin_end);
  EXPECT_TRUE(rivet_dome);

  // Opened again, a second washer joins the three parts.
  const auto again =
      run("1parts<\n" + LIBRARY + "4\n1\n1<0.5<0<<\nn\n2\n1<4<0<\n1\n[\n[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  saved = saved_entities("parts");
  EXPECT_EQ(count(saved, TYPE_LINE), 14);
  EXPECT_EQ(count(saved, TYPE_ARC), 5);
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

// Pipe fittings (!), Low Pressure Pipe (1): a 1/2 90 degree elbow (5) in
// side view at (3, 4), end 2 to the left, both ends' hidden threads shown;
// then a 1/2 tee (7) in side view at (6, 4), branch to the left; out of the
// kind and family menus, the library and Additional Applications.
const std::string ELBOW_AND_TEE =
    "!\n1\n5\n2<0.5<0.5<0<<\n1\ny\ny\nn\n2\n3<4<0<\n1\n"
    "7\n2<0.5<0.5<0.5<0<<\n1\ny\ny\ny\nn\n2\n6<4<0<\n1\n[\n[\n[\n[\n";

TEST_F(LibrarySession, AnElbowAndATeeArePlacedSavedAndOpenedAgain) {
  const std::string keys =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1pipes<\nn\n" + LIBRARY + ELBOW_AND_TEE + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Low Pressure Pipe"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("This Command Is Not Implemented"), std::string::npos) << r.out;
  // The elbow bends about (3 - 0.871, 4 + 0.231), radii 0.33235 and
  // 1.40965; the tee's run and branch join in arcs of radius c + A - t - r
  // = 0.33235 about (6 - 0.871, 4.231) and (6 - 0.871, 4 + 0.48 - 2.24 +
  // 0.249).
  const auto arcs_about = [](const std::vector<SavedEntity>& saved, float x, float y, float r) {
    std::int32_t n = 0;
    for (const SavedEntity& e : saved)
      if (e.type == TYPE_ARC && e.reals.size() >= 6 && std::fabs(e.reals[2] - x) < 1e-4f &&
          std::fabs(e.reals[3] - y) < 1e-4f && std::fabs(e.reals[5] - r) < 1e-4f)
        ++n;
    return n;
  };
  const auto check = [&](const std::vector<SavedEntity>& saved) {
    EXPECT_EQ(arcs_about(saved, 2.129f, 4.231f, 0.33235f), 1);
    EXPECT_EQ(arcs_about(saved, 2.129f, 4.231f, 1.40965f), 1);
    EXPECT_EQ(arcs_about(saved, 5.129f, 4.231f, 0.33235f), 1);
    EXPECT_EQ(arcs_about(saved, 5.129f, 2.489f, 0.33235f), 1);
  };
  const std::vector<SavedEntity> first = saved_entities("pipes");
  check(first);
  const auto again = run("1pipes<\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  std::int32_t status = 0;
  close_drawing_file(status);
  const std::vector<SavedEntity> reopened = saved_entities("pipes");
  EXPECT_EQ(reopened.size(), first.size());
  check(reopened);
}

// A round-end slot 0.5 by 2 at (1, 1); a 1 inch internal retaining ring
// seen flat at (4, 1); a compression spring of 10 coils, 1 across, wire
// 0.1 and 2 long, from the side at (7, 3); each keyed in and terminated.
const std::string SLOT_RING_SPRING =
    "9\n1\n0.5<2<0<<\nn\n2\n1<1<0<\n1\n[\n"
    "#\n2\n1\n1<1.0<0<<\nn\n2\n4<1<0<\n1\n"
    "3\n1\n2<1<0.1<2<10<0<<\nn\n2\n7<3<0<\n1\n[\n";

TEST_F(LibrarySession, ASlotARingAndASpringArePlacedSavedAndOpenedAgain) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1parts<\nn\n" + LIBRARY + SLOT_RING_SPRING +
                           "[\n[\n" + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Create Slots"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Retaining Rings"), std::string::npos);
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  const auto check = [&](const std::vector<SavedEntity>& saved) {
    // Slot 7, ring 12, spring 60 entities.
    EXPECT_EQ(saved.size(), 79u);
    bool slot_side = false, ring_rim = false, spring_foot = false;
    for (const SavedEntity& e : saved) {
      if (e.type == TYPE_LINE && near(e.reals[2], 0.25f) && near(e.reals[3], 0.75f) && near(e.reals[5], 1.75f) &&
          near(e.reals[6], 0.75f))
        slot_side = true;
      if (e.type == TYPE_ARC && near(e.reals[2], 4) && near(e.reals[3], 1) && near(e.reals[5], 0.533f)) ring_rim = true;
      // The spring's ground bottom end, its length below the origin.
      if (e.type == TYPE_LINE && near(e.reals[2], 6.55f) && near(e.reals[3], 1) && near(e.reals[5], 7.5f) &&
          near(e.reals[6], 1))
        spring_foot = true;
    }
    EXPECT_TRUE(slot_side);
    EXPECT_TRUE(ring_rim);
    EXPECT_TRUE(spring_foot);
  };
  std::filesystem::copy_file(work() / "parts.dwg", work() / "first.dwg");
  check(saved_entities("first"));

  // Opened again and saved: all three are still there.
  const auto again = run("1parts<\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  check(saved_entities("parts"));
}

// A 1/4 tapped hole seen from above at (1, 1) and a 1/4 cup point set
// screw 1 long seen from the side at (4, 3), each keyed in and terminated.
const std::string HOLE_AND_SET_SCREW =
    "8\n2\n1<0.25<1<0<<\nn\n2\n1<1<0<\n1\n[\n"
    "7\n1\n2<0.25<1<0<<\nn\n2\n4<3<0<\n1\n[\n";

TEST_F(LibrarySession, ATappedHoleAndASetScrewArePlacedSavedAndOpenedAgain) {
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1holes<\nn\n" + LIBRARY + HOLE_AND_SET_SCREW + "[\n[\n" +
                     session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Create Set Screws"), std::string::npos) << r.out;
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  // The hole: its thread's minor (1/8 - 0.03) and major circles; the set
  // screw: its top face 1/4 wide and its axis 1/8 past each end.
  const auto check = [&](const std::vector<SavedEntity>& saved) {
    bool minor = false, major = false, face = false, axis = false;
    for (const SavedEntity& e : saved) {
      if (e.type == TYPE_ARC && near(e.reals[2], 1) && near(e.reals[3], 1)) {
        minor = minor || near(e.reals[5], 0.095f);
        major = major || near(e.reals[5], 0.125f);
      }
      if (e.type == TYPE_LINE && near(e.reals[2], 3.875f) && near(e.reals[3], 3) && near(e.reals[5], 4.125f) &&
          near(e.reals[6], 3))
        face = true;
      if (e.type == TYPE_LINE && near(e.reals[2], 4) && near(e.reals[3], 3.125f) && near(e.reals[5], 4) &&
          near(e.reals[6], 1.875f))
        axis = true;
    }
    EXPECT_TRUE(minor);
    EXPECT_TRUE(major);
    EXPECT_TRUE(face);
    EXPECT_TRUE(axis);
  };
  std::filesystem::copy_file(work() / "holes.dwg", work() / "first.dwg");
  const std::vector<SavedEntity> first = saved_entities("first");
  check(first);

  // Opened again and saved: both parts are still there.
  const auto again = run("1holes<\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  const std::vector<SavedEntity> reopened = saved_entities("holes");
  EXPECT_EQ(reopened.size(), first.size());
  check(reopened);
}

}  // namespace
