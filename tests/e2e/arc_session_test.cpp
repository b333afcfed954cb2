// Arcs from the console: an arc keyed in by centre and radius in the
// Arc/Circle/Fillet group of the built program is saved with the drawing and
// found again in the drawing file read back through the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

class ArcSession : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    fs::create_directories(work());
  }
  fs::path work() const { return box_.path() / "work"; }

  testsupport::TempDir box_;
};

TEST_F(ArcSession, AnArcKeyedInByCentreAndRadiusIsSavedWithTheDrawing) {
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = work().string();
  // Open Drawing "arcs", English units; main menu item 11 (key '!'), item 2
  // "Key In Center Coordinates": centre (1, 2, 0), then radius 3 from 0 to
  // 90 degrees; '[' leaves the next centre form, '[' the group; Save/Quit.
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1arcs<\nn\n" + "!2\n1<2<0]\n3<0<90]\n[[\n" + "4y\ny\nn\n";
  const testsupport::RunResult r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Arc/Circle - Key In Center Coord."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  fs::copy_file(work() / "arcs.dwg", dir_.path() / "arcs.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("arcs"), RETRIEVE_LOADED) << retrieve_message();
  std::vector<std::int32_t> arcs;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_ARC) arcs.push_back(id);
  }
  ASSERT_EQ(arcs.size(), 1u);
  eu02(arcs[0]);
  EXPECT_EQ(ENTHDR.subtype, 1);
  // Radians from 0 to a quarter turn, centre, depth, radius.
  const float want[6] = {0, 1.5707964f, 1, 2, 0, 3};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(real_of(arcs[0], k), want[k], 1e-5f) << "word " << k;
}

}  // namespace
