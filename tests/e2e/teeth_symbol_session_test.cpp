// Sprockets and finish marks from the console: a chain 80 sprocket and a
// finish mark placed at keyed origins, the drawing saved and opened again
// with both still there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "engine/store/drawing_file.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"

namespace {

using TeethSymbolSession = ConsoleSessionFixture;

// Additional Applications, Design Element Library; Splines/Teeth ('0'),
// Roller Chain Sprocket: chain 25, 20 teeth at 0 degrees, all 20 drawn; no
// group, keyed at (3, 3); Terminate and out of the kind menu. Symbols ('@'),
// Finish Mark: roughness 63 and 32, no waviness, no lay, angle 0; keyed at
// (8, 1); Terminate and out; out of the library and its applications.
const std::string SPROCKET_AND_MARK =
    "*2\n"
    "0\n1\n25<20<0<20<<\nn\n2\n3<3<0<\n1\n[\n"
    "@\n1\ny\n63<32<<\nn\nn\n0<<\nn\n2\n8<1<0<\n1\n[\n"
    "[\n[\n";

TEST_F(TeethSymbolSession, ASprocketAndAFinishMarkAreSavedAndOpenedAgain) {
  const auto r =
      run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1teeth<\nn\n" + SPROCKET_AND_MARK + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Create Teeth"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Roughness?"), std::string::npos);
  const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
  const auto check = [&](const std::vector<SavedEntity>& saved) {
    std::int32_t arcs = 0, lines = 0, notes = 0;
    bool seat = false;
    for (const SavedEntity& e : saved) {
      arcs += e.type == TYPE_ARC ? 1 : 0;
      lines += e.type == TYPE_LINE ? 1 : 0;
      notes += e.type == TYPE_NOTE ? 1 : 0;
      // Tooth 0's seat: about the roller centre 3 + Rp (cos 9, sin 9), Rp =
      // 0.25 / (2 sin 9) = 0.799057, of radius (1.005 x 0.13 + 0.003) / 2,
      // from 189 degrees.
      if (e.type == TYPE_ARC && near(e.reals[2], 3.789219f) && near(e.reals[3], 3.125f) &&
          near(e.reals[5], 0.066825f) && near(e.reals[0], 189 * 0.017453292f))
        seat = true;
    }
    EXPECT_EQ(arcs, 120);  // six arcs a tooth
    EXPECT_EQ(lines, 3);  // the mark's legs and extension
    EXPECT_EQ(notes, 2);  // 63 over 32
    EXPECT_TRUE(seat);
  };
  std::filesystem::copy_file(work() / "teeth.dwg", work() / "first.dwg");
  check(saved_entities("first"));

  const auto again = run("1teeth<\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_EQ(again.exit_code, 0) << again.out << again.err;
  check(saved_entities("teeth"));
}

}  // namespace
