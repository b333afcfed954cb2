// Data verification from the console: a line on level 2, an arc and a
// spline on level 0 are drawn and saved; a second run opens the drawing,
// verifies the line, the arc and the spline at the console's cursor, shows
// an entity's characteristics, counts the entities by type and lists the
// used levels, and saves again. What the console shows is checked, and
// every entity of the drawing is the same before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/block_enthdr.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

class VerificationSession : public ConsoleSessionFixture {
 protected:
  // Every entity of saved drawing `name` as its type, level and data words.
  std::vector<std::vector<double>> entities_of(const std::string& name, const std::string& copy) {
    fs::copy_file(work() / (name + ".dwg"), dir_.path() / (copy + ".dwg"), fs::copy_options::overwrite_existing);
    EXPECT_EQ(load(copy), RETRIEVE_LOADED);
    std::vector<std::vector<double>> all;
    for (const std::int32_t id : ids()) {
      eu02(id);
      std::vector<double> e = {double(ENTHDR.entity_type), double(ENTHDR.level), double(ENTHDR.pen),
                               double(ENTHDR.flag_18)};
      const std::int32_t ints = ENTHDR.int_count, reals = ENTHDR.real_count;
      for (std::int32_t k = 0; k < ints; ++k) e.push_back(int_of(id, k));
      for (std::int32_t k = 0; k < reals; ++k) e.push_back(real_of(id, k));
      all.push_back(e);
    }
    return all;
  }
};

TEST_F(VerificationSession, LineArcCountsAndLevelsAreShownAndNothingChanges) {
  // New drawing "ver", English units. Entity Characteristics (5), Set Level
  // (2): 2; out. Line/Chamfer (key '0'), Key In Coordinates: (0, 0)-(1, 1),
  // "Rescale?" yes; out. Level 0 again. Arc/Circle/Fillet ('!'), Key In
  // Center Coordinates: centre (0, 0, 0), radius 1 from 0 to 90 degrees;
  // out. Other Curves ('@'), Splines (1), Key In Coordinates (2): (0, 0),
  // (5, 3), (10, 0), done at the form and the menu; out. Save and quit.
  const std::string draw = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1ver<\nn\n" + "5\n2\n2<\n[\n[\n" +
                           "02\n0<0<1<1<]\ny\n[[\n" + "5\n2\n0<\n[\n[\n" + "!2\n0<0<0]\n1<0<90]\n[[\n" +
                           "@12\n0<0<]\n5<3<]\n10<0<]\n]]]\n[\n[\n" + "4y\ny\nn\n";
  const auto first = run(draw);
  ASSERT_FALSE(first.timed_out);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  ASSERT_NE(first.out.find("Drawing Has Been Saved"), std::string::npos) << first.out;
  const auto before = entities_of("ver", "before");
  ASSERT_EQ(before.size(), 3u);

  // Open "ver". Data Verification ('$'): Lines (2), One Line (1), the line
  // picked at the console's cursor, both pages shown; done at the next pick
  // (the selection's message takes a key). Arcs (3): the arc at the
  // cursor, both pages; done. Splines (4): the spline at the cursor, its
  // summary, then segments 1 and 2 (number, work-view and model pages);
  // done. Levels/Pens/Colors/Weights/Fonts (key '#'):
  // an entity at the cursor (a pick of any type asks Single or Chain
  // first: Single), its list; done (every type may be picked, so no
  // message waits for a key). Entity Type Count (key '&'): four pages.
  // List Used Levels (key '('): Displayed (1); back to the list and out.
  // Out to the main menu; save and quit.
  const std::string verify = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1ver<\n" + "$2\n1\nC\n<\n<\n]\n[\n" +
                             "3C\n<\n<\n]\n[\n" + "4C\n<\n<\n<\n<\n<\n<\n<\n]\n[\n" + "#C\n1\nC\n<\n]\n" +
                             "&<\n<\n<\n<\n" + "(\n1\n[\n[\n[\n" + "4y\ny\nn\n";
  const auto second = run(verify);
  ASSERT_FALSE(second.timed_out);
  ASSERT_EQ(second.exit_code, 0) << second.err;
  const std::string& out = second.out;
  EXPECT_NE(out.find("DV Line"), std::string::npos) << out;
  // The line at 45 degrees: its bearing labels the angle of the second page.
  EXPECT_NE(out.find("N45:00:00E = 45"), std::string::npos) << out;
  EXPECT_NE(out.find("3-D Length = 1"), std::string::npos) << out;
  // The arc from 0 to 90 degrees: radius 1, diameter 2, the start tangent
  // points down (270), the end tangent along +x (0).
  EXPECT_NE(out.find("DV Arc/Circle/Fillet"), std::string::npos) << out;
  EXPECT_NE(out.find("End Angle  = 90"), std::string::npos) << out;
  EXPECT_NE(out.find("Diameter   = 2"), std::string::npos) << out;
  EXPECT_NE(out.find("Strt Slope = 270"), std::string::npos) << out;
  // The spline's two segments run within (0, 0)-(10, 3); each segment
  // shows its end points.
  EXPECT_NE(out.find("No. Of Seg = 2"), std::string::npos) << out;
  EXPECT_NE(out.find("Max Xt     = 10"), std::string::npos) << out;
  EXPECT_NE(out.find("Max Yt     = 3"), std::string::npos) << out;
  EXPECT_NE(out.find("Xt-Seg Pt2 = 5"), std::string::npos) << out;
  EXPECT_NE(out.find("Pt2 X     = 10"), std::string::npos) << out;
  // All three entities are drawn with pen 1 in white, weight 1, solid.
  EXPECT_NE(out.find("DV Lvls/Pens/Clrs/Wghts/Fnts"), std::string::npos) << out;
  EXPECT_NE(out.find("2.Pen: 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Color: White"), std::string::npos) << out;
  EXPECT_NE(out.find("Font: Solid"), std::string::npos) << out;
  // One line, one arc and one spline, displayed and defined.
  EXPECT_NE(out.find("Displayed Entities"), std::string::npos) << out;
  EXPECT_NE(out.find("All Defined Entities"), std::string::npos) << out;
  EXPECT_NE(out.find("Lines      = 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Arcs       = 1"), std::string::npos) << out;
  EXPECT_NE(out.find("2D Splines = 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Total    = 3"), std::string::npos) << out;
  // The arc on level 0, the line on level 2.
  EXPECT_NE(out.find("Displayed Used Levels"), std::string::npos) << out;
  EXPECT_NE(out.find("    0, 2"), std::string::npos) << out;
  ASSERT_NE(out.find("Drawing Has Been Saved"), std::string::npos) << out;

  EXPECT_EQ(entities_of("ver", "after"), before);
}

}  // namespace
