// 3-axis milling of a surface from the console: a 10 by 10 plane made
// through the Surfaces menu, then "3-Axis Milling" with a ball tool answered
// as a user would, through the cut count worked by hand to "Thinking" and the
// path generator.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace {

class SurfacingSession : public ConsoleSessionFixture {};

TEST_F(SurfacingSession, ThreeAxisMillingOfATenByTenPlaneAsksTheCutsWorkedByHand) {
  // Open Drawing "mill"; Line/Chamfer, Key In Coordinates: (0, 0) to
  // (10, 0); Extended Geometry ('%'), Surfaces (1), Plane (1), Perpto Work
  // View Using Line (8): the line picked at the console's cursor and a
  // depth of 10, so the plane stands 10 by 10 on the line.
  const std::string plane = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                            "1mill<\nn\n"
                            "02\n0<0<10<0<]\n[[\n"
                            "%1\n1\n8\nc\n10<\n[\n[[\n";
  // Additional Applications ('*'), N/C Machining (6), no start point; 3-Axis
  // Milling (5), no start point again. Finish (2); the sweep limits as
  // offered; Plunge (1), Straight (1); the plane picked at the cursor; a
  // tool of diameter 0.5 (no flat, gage 4); no stock; no containment; Lace
  // (1); tool start and end of the first cut both at the cursor, so the cuts
  // run along v (up the plane) from the nearest corner; a scallop of 0.01.
  const std::string no_start = "n\nn\nn\n";
  const std::string milling = "*6\n" + no_start + "5\n" + no_start +
                              "2\n]\n"
                              "1\n1\n"
                              "c\n"
                              "0.5<\n]\n]\n"
                              "]\n"
                              "n\n"
                              "1\n"
                              "c\nc\n";
  // The scallop changed: the count is worked again and the form shown
  // again, which is taken as it stands. The path is generated; the key
  // after it is one the NC menu does not offer; then out of the NC menu and
  // Additional Applications.
  const std::string scallop = "<0.01<\n]\n]\n";
  const auto r = run(plane + milling + scallop + "x\n" + "[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("3-Axis Surfacing"), std::string::npos) << r.out;
  // The plane is 10 across: with a ball of radius 0.25 and the offered
  // scallop 0.05 the step-over is 2 sqrt(0.25^2 - 0.2^2) = 0.3, so
  // trunc(10 / 0.3) + 2 = 35 cuts; with 0.01 it is 0.14 and 73 cuts.
  const std::size_t first = r.out.find("No of Cuts = 35\n2.  Scallop Ht = 0.050");
  const std::size_t second = r.out.find("No of Cuts = 73\n2.  Scallop Ht = 0.010");
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);
  const std::size_t thinking = r.out.find("Thinking", second);
  ASSERT_NE(thinking, std::string::npos) << r.out;
  // The 73 cuts are assembled into the path, the progress counted in tenths,
  // and the NC menu comes back.
  const std::size_t done = r.out.find(" 90 Percent Complete\nN/C Machining", thinking);
  EXPECT_NE(done, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
}

}  // namespace
