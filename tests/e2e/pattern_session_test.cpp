// Patterns from the console: a pattern made in one drawing from all that is
// displayed, retrieved into another scaled, moved and mirrored, the drawing
// saved and read back through the store; another placed grouped and turned
// on its own level and as a template in the front view, read by ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/views/block_viewst.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::SAVE_AND_QUIT;

// Drawing "a": the lines (0, 0)-(10, 5) and (10, 5)-(20, 5) keyed in;
// Drawing/Pattern Management (main item 6), Pattern Management (2), Create A
// Pattern (1) "bolt", All Displayed (2), origin keyed in (2) at (0, 0, 0).
const std::string MAKE_BOLT = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1a<\nn\n" +
                              "02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n" + "62\n1\nbolt<\n2\n2\n0<0<0<]\n[[\n" +
                              SAVE_AND_QUIT;
// Open Pattern Library (5), Electrical (3); Create A Pattern "nut" of all
// displayed, origin keyed (0, 0); Open Pattern Library, User Specified
// Private Directory (9) "mylib"; back to the Private library (1).
const std::string OTHER_LIBRARIES = "5\n3\n" + std::string("1\nnut<\n2\n2\n0<0<]\n") + "5\n9\nmylib<\n" + "5\n1\n";
// Drawing "b": Pattern Management, Modals (option 9) asks about mirroring:
// yes; List Patterns (3); Delete a Pattern (4) "none", yes, a key after its
// message; Retrieve A Pattern (2) "bolt", no group, scale 2 and angle 90, Key In
// Coordinates (2) at (10, 10), no mirroring (1); the placement leaves the
// window: Rescale yes. Quick Repeat (2): only the coordinates, (10, 10), and
// the mirroring, Vertical Axis Mirror (2), are asked; inside the window now,
// no Rescale; Terminate (1). Then the other libraries.
const std::string RETRIEVE_BOLT = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1b<\nn\n" + "62\n9\ny\n" + "3\n" +
                                  "4\nnone<\ny\n<\n" + "2\nbolt<\nn\n2<90<]\n2\n10<10<]\n1\ny\n" +
                                  "2\n10<10<]\n2\n1\n" + OTHER_LIBRARIES + "[[\n" + SAVE_AND_QUIT;

using Segment = std::array<float, 4>;

// The line's ends in the plane (real words 2-3 and 5-6), the lower end (by
// x, then y) first.
Segment ends_of(const SavedEntity& e) {
  Segment s{e.reals[2], e.reals[3], e.reals[5], e.reals[6]};
  // Turned ends carry rounding: x within 0.001 counts as equal.
  if (s[2] < s[0] - 1e-3f || (std::fabs(s[2] - s[0]) <= 1e-3f && s[3] < s[1])) s = {s[2], s[3], s[0], s[1]};
  for (float& c : s) c = std::round(c * 1000) / 1000;
  return s;
}

class PatternSession : public ConsoleSessionFixture {
 protected:
  // The program with PATTERNS_DIRECTORY naming a folder of the sandbox.
  testsupport::RunResult run_with_patterns(const std::string& keys) {
    testsupport::RunOptions o;
    o.args = {"-nodisplay", "-user", "tester"};
    o.working_dir = work().string();
    o.input = keys;
    o.env["PATTERNS_DIRECTORY"] = patterns().string();
    return testsupport::run_zovozi(box_, o);
  }
  fs::path patterns() const { return box_.path() / "patterns"; }
};

TEST_F(PatternSession, APatternMadeInOneDrawingIsPlacedScaledAndMirroredInAnother) {
  const auto a = run(MAKE_BOLT);
  ASSERT_FALSE(a.timed_out);
  ASSERT_EQ(a.exit_code, 0) << a.err;
  // The private library of user "tester" in the home folder.
  const fs::path file = box_.path() / "home" / "tester.pns" / "bolt.pat";
  ASSERT_TRUE(fs::exists(file)) << a.out;
  {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 1024u);
    EXPECT_EQ(bytes.size() % 512, 0u);
    EXPECT_EQ(bytes.substr(24, 4), ":DHP");  // written on a little-endian host
  }

  fs::create_directories(patterns());
  const auto b = run_with_patterns(RETRIEVE_BOLT);
  ASSERT_FALSE(b.timed_out);
  ASSERT_EQ(b.exit_code, 0) << b.err;
  EXPECT_NE(b.out.find("Retrieval Continuation Mode"), std::string::npos) << b.out;
  // The private library's listing names the pattern; deleting one that is
  // not there says so.
  EXPECT_NE(b.out.find("Private tester Pattern List"), std::string::npos) << b.out;
  EXPECT_NE(b.out.find("\n  bolt "), std::string::npos) << b.out;
  EXPECT_NE(b.out.find("none Not Found"), std::string::npos) << b.out;
  // "Electrical" is the folder electrical.pns of the patterns folder; a
  // private library the user names lies in the home folder.
  EXPECT_TRUE(fs::exists(patterns() / "electrical.pns" / "nut.pat")) << b.out;
  EXPECT_TRUE(fs::is_directory(box_.path() / "home" / "mylib.pns")) << b.out;
  EXPECT_NE(b.out.find("Currently Electrical (6.2.5)"), std::string::npos) << b.out;
  // The quick repeat asks the coordinates and the mirroring, not the group,
  // scale, angle or location mode again.
  const std::size_t repeat = b.out.find("Retrieval Continuation Mode");
  const std::string after = b.out.substr(repeat);
  EXPECT_EQ(after.find("Group Desired?"), std::string::npos) << after;
  EXPECT_EQ(after.find("Scale Fac"), std::string::npos) << after;
  EXPECT_EQ(after.find("Retrieval Location Mode"), std::string::npos) << after;
  EXPECT_NE(after.find("Xt"), std::string::npos) << after;
  EXPECT_NE(after.find("Mirroring of Pattern"), std::string::npos) << after;

  std::vector<Segment> lines;
  for (const SavedEntity& e : saved_entities("b")) {
    if (e.type == TYPE_LINE) lines.push_back(ends_of(e));
  }
  // Worked by hand: scale 2 about the origin, moved to (10, 10): (10, 10)-
  // (30, 20)-(50, 20); turned by 90 degrees about (10, 10): (10, 10)-(0, 30)-
  // (0, 50). The repeat's image about the vertical line x = 10 through the
  // placement point: (10, 10)-(20, 30)-(20, 50).
  std::vector<Segment> want = {{0, 30, 10, 10}, {0, 30, 0, 50}, {10, 10, 20, 30}, {20, 30, 20, 50}};
  ASSERT_EQ(lines.size(), want.size()) << b.out;
  std::sort(lines.begin(), lines.end());
  std::sort(want.begin(), want.end());
  for (std::size_t i = 0; i < want.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(lines[i][k], want[i][k], 1e-4) << i << " " << k;
  }
}

// A placement of more entities than one display batch (120) that lands
// outside the window asks "Rescale?" once, after its last batch, and
// places every entity. Drawing "many" is made by the program and given
// here 300 short lines across x 0-9; Create A Pattern "rows" of all
// displayed at the origin. Drawing "c": mirroring asked (Modals, yes),
// Retrieve A Pattern "rows", no group, scale 1, angle 0, keyed at (500,
// 500), no mirroring: "Rescale?" no (so that every batch lands outside the
// window); Terminate.
TEST_F(PatternSession, APlacementOfManyBatchesAsksRescaleOnceAtItsEnd) {
  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1many<\nn\n" + SAVE_AND_QUIT).exit_code, 0);
  fs::copy_file(work() / "many.dwg", path_of("many"), fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("many"), RETRIEVE_LOADED) << retrieve_message();
  VIEWST.current_view = VIEWST.work_view;
  constexpr int LINES = 300;
  for (int k = 0; k < LINES; ++k) {
    const float x = 0.03f * static_cast<float>(k);
    ASSERT_GT(create(TYPE_LINE, {}, {0, 1, x, 0, 0, x, 1, 0}), 0);
  }
  save_as("many");
  fs::copy_file(path_of("many"), work() / "many.dwg", fs::copy_options::overwrite_existing);
  const auto made =
      run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1many<\n" + "62\n1\nrows<\n2\n2\n0<0<0<]\n[[\n" + SAVE_AND_QUIT);
  ASSERT_EQ(made.exit_code, 0) << made.err;
  ASSERT_TRUE(fs::exists(box_.path() / "home" / "tester.pns" / "rows.pat")) << made.out;

  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1c<\nn\n" + "62\n9\ny\n" +
                     "2\nrows<\nn\n1<0<]\n2\n500<500<]\n1\n" + "n\n" + "1\n" + "[[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t placed = r.out.find("Pattern Being Retrieved");
  ASSERT_NE(placed, std::string::npos) << r.out;
  const std::string after = r.out.substr(placed);
  std::size_t asked = 0;
  for (std::size_t at = after.find("Rescale?"); at != std::string::npos; at = after.find("Rescale?", at + 1)) ++asked;
  EXPECT_EQ(asked, 1u) << after;
  EXPECT_LT(after.find("Rescale?"), after.find("Retrieval Continuation Mode")) << after;
  std::size_t lines = 0;
  for (const SavedEntity& e : saved_entities("c"))
    if (e.type == TYPE_LINE) ++lines;
  EXPECT_EQ(lines, static_cast<std::size_t>(LINES)) << after;
}

// Drawing "red": current level 5 and colour Red (Entity Characteristics,
// Set Level, Color, the entities left as they are); the line (0, 0)-(10, 5)
// and the arc about (5, 0) of radius 2 from 0 to 90 degrees; Create A
// Pattern "ring" of all displayed at the origin.
const std::string MAKE_RING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1red<\nn\n" + "52\n5<]\nn\n4\n2\nn\n[\n" +
                              "02\n0<0<10<5<]\ny\n[[\n" + "!2\n5<0<0]\n2<0<90]\n[[\n" +
                              "62\n1\nring<\n2\n2\n0<0<0<\n[[\n" + SAVE_AND_QUIT;
// Drawing "blue": current level 7 and colour Blue; the mirroring asked
// (Modals, yes). Retrieve A Pattern "ring" grouped, scale 2, angle 30, at
// (100, 50), no mirroring, Rescale yes, Terminate; Level Processing, Set To
// Current Level. The front view alone (Change View(s) Displayed, Single,
// view 2, Auto Max-Min, the construction plane the work view), depth 2
// (Change Depth, Key In Depth); Retrieve As Template "ring", no group, scale
// 1, angle 0, at (20, 0), Horizontal Axis Mirror, Rescale yes, Terminate.
// Create A DXF File "blue" with header and tables.
const std::string PLACE_RING = "1blue<\nn\n" + std::string("52\n7<]\nn\n4\n4\nn\n[\n") + "62\n9\ny\n" +
                               "2\nring<\ny\n2<30<]\n2\n100<50<]\n1\ny\n1\n" + "6\n2\n[[\n" + "831\n2<\ny\n2\n" +
                               "21\n2<\n[" + "62\n8\nring<\nn\n1<0<]\n2\n20<0<]\n3\ny\n1\n[[\n" +
                               "7@\n1\n]\nblue<\n1\n[\n" + SAVE_AND_QUIT;

// What a placement takes from the pattern and from the drawing it lands in,
// in the DXF file as ezdxf reads it, worked by hand. Colour: the pattern's
// red (DXF 1) both times, not the current blue. The first placement keeps
// level 5: the line (0, 0)-(20, 10) turned by 30 degrees and moved to (100,
// 50) ends at (100 + 20 cos 30 - 10 sin 30, 50 + 20 sin 30 + 10 cos 30); the
// arc, radius 4, about (100 + 10 cos 30, 50 + 10 sin 30) from 30 to 120
// degrees; both in one new group. The template goes onto level 7 in the
// front view at depth 2: a front-view point (x, y) is the model's (x, -2,
// y); mirrored about its x axis through (20, 0), the line runs from (20, -2,
// 0) to (30, -2, -5) and the arc about (25, -2, 0) from (25, -2, -2) to
// (27, -2, 0).
TEST_F(PatternSession, APlacementKeepsThePatternsColourTakesTheLevelAskedAndATemplateLiesInTheView) {
  REQUIRE_EZDXF();
  ASSERT_EQ(run(MAKE_RING).exit_code, 0);
  const auto r = run(PLACE_RING);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Assign Entities To Current Level"), std::string::npos) << r.out;

  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "blue.dxf").string());
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  std::vector<testsupport::DxfEntity> lines, arcs;
  for (const testsupport::DxfEntity& e : c.entities) {
    if (e.type == "LINE") lines.push_back(e);
    if (e.type == "ARC") arcs.push_back(e);
  }
  ASSERT_EQ(lines.size(), 2u) << r.out;
  ASSERT_EQ(arcs.size(), 2u) << r.out;
  const double c30 = std::sqrt(3.0) / 2;
  struct Want {
    const testsupport::DxfEntity& got;
    const char* layer;
    std::vector<double> at;
  };
  const Want want[] = {
      {lines[0], "LAYER5", {100, 50, 0, 100 + 20 * c30 - 5, 50 + 10 + 10 * c30, 0}},
      {arcs[0],
       "LAYER5",
       {100 + 10 * c30, 55, 0, 100 + 10 * c30 + 4 * c30, 57, 0, 100 + 10 * c30 - 2, 55 + 4 * c30, 0}},
      {lines[1], "LAYER7", {20, -2, 0, 30, -2, -5}},
      {arcs[1], "LAYER7", {25, -2, 0, 25, -2, -2, 27, -2, 0}},
  };
  for (const Want& w : want) {
    EXPECT_EQ(w.got.layer, w.layer) << w.got.type;
    EXPECT_EQ(w.got.colour, 1) << w.got.type << " " << w.layer;
    const std::vector<double>& got = w.got.type == "ARC" ? w.got.model : w.got.numbers;
    ASSERT_GE(got.size(), w.at.size()) << w.got.type;
    for (std::size_t k = 0; k < w.at.size(); ++k)
      EXPECT_NEAR(got[k], w.at[k], 1e-4) << w.got.type << " " << w.layer << " number " << k;
  }

  // The group of the first placement: its line and arc, each in one group.
  std::vector<std::int32_t> grouped, members;
  for (const SavedEntity& e : saved_entities("blue")) {
    if (e.type == TYPE_GROUP) grouped.insert(grouped.end(), e.ints.begin(), e.ints.end());
    if (e.level == 5 && (e.type == TYPE_LINE || e.type == TYPE_ARC)) members.push_back(e.id);
  }
  ASSERT_EQ(members.size(), 2u);
  ASSERT_EQ(grouped.size(), 3u);
  EXPECT_EQ(grouped[0], 2);
  std::vector<std::int32_t> listed(grouped.begin() + 1, grouped.end());
  std::sort(listed.begin(), listed.end());
  std::sort(members.begin(), members.end());
  EXPECT_EQ(listed, members);
  for (const std::int32_t id : members) {
    eu02(id);
    EXPECT_EQ(ENTHDR.field_w3_10, 1) << "entity " << id;
  }
}

// '?' at the Property command's menu (Additional Applications '*', item 1)
// prints its topic; at the Line/Chamfer menu (main item 10), which has none,
// "Help not available" with the context number.
TEST_F(PatternSession, TheHelpKeyPrintsTheTopicOfThePromptOnScreen) {
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1h<\nn\n" + "*1\n?[\n[\n" + "0?[\n" + "4n\ny\nn\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t topic = r.out.find("Property Command\nProperties attach a named value");
  EXPECT_NE(topic, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Help not available (context ", topic), std::string::npos) << r.out;
}

}  // namespace
