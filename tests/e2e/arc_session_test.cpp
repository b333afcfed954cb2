// Arcs from the console: an arc keyed in by centre and radius in the
// Arc/Circle/Fillet group of the built program is saved with the drawing
// and read back from the .dwg through the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/run_program.h"

namespace {

using testsupport::RunOptions;
using testsupport::TempDir;

class ArcSession : public DrawingFileFixture {};

TEST_F(ArcSession, AnArcKeyedInByCentreAndRadiusIsSavedWithTheDrawing) {
  TempDir box;
  RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = dir_.str();
  // Open Drawing "first", English units; main menu item 11 (key '!'), item
  // 2 "Key In Center Coordinates": centre (1, 2, 0), radius 3 from 0 to 90
  // degrees; '[' leaves the next centre form and then the group; Save/Quit.
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1first<\nn\n!21<2<0]3<0<90][[4y\ny\nn\n";
  const testsupport::RunResult r = testsupport::run_zovozi(box, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Arc/Circle - Key In Center Coord."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  ASSERT_EQ(load("first"), RETRIEVE_LOADED) << retrieve_message();
  std::vector<std::int32_t> arcs;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_ARC) arcs.push_back(id);
  }
  ASSERT_EQ(arcs.size(), 1u);
  eu02(arcs[0]);
  EXPECT_EQ(ENTHDR.subtype, 1);
  const float want[6] = {0, 1.5707964f, 1, 2, 0, 3};  // radians, centre, depth, radius
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(real_of(arcs[0], k), want[k], 1e-5f) << "word " << k;
}

}  // namespace
