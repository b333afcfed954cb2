// Polygons from the console: a rectangle drawn through the Other Curves and
// Polygons menus of the built program is saved with the drawing and found
// again, as four lines, in the drawing file read back through the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

class PolygonSession : public ConsoleSessionFixture {};

TEST_F(PolygonSession, ARectangleAsSeparateLinesIsSavedAsFourLines) {
  // Open Drawing "poly", English units; main menu item 12 (key '@'), Other
  // Curves item 5 "Polygons", item 2 "Rectangle"; separate lines, "Key In
  // Coordinates" with the corners (0, 0) and (10, 5); the lines drawn reach
  // past the view, whose "Rescale?" is answered No; the form asked again is
  // left with ']', the menus with '['; Save/Quit.
  const auto r =
      run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1poly<\nn\n" + "@52\ny\n2\n0<0<10<5<]\nn\n]\n[[\n" + "4y\ny\nn\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Create As Separate Lines?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  fs::copy_file(work() / "poly.dwg", dir_.path() / "poly.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("poly"), RETRIEVE_LOADED);
  const std::vector<std::vector<float>> want = {{0, 0, 0, 5}, {0, 5, 10, 5}, {10, 5, 10, 0}, {10, 0, 0, 0}};
  std::vector<std::vector<float>> got;
  for (const std::int32_t id : ids()) {
    eu02(id);
    EXPECT_EQ(ENTHDR.entity_type, TYPE_LINE);
    got.push_back({real_of(id, 2), real_of(id, 3), real_of(id, 5), real_of(id, 6)});
  }
  ASSERT_EQ(got.size(), 4u) << r.out;
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[i][k], want[i][k]) << i << " " << k;
}

TEST_F(PolygonSession, BackAtCreateAsSeparateLinesLeavesEachPolygonForThePolygonsMenu) {
  // Other Curves, Polygons: each of Triangle, Rectangle, Hexagon and N-Gon
  // chosen and its first question answered with '['; then out to the main
  // menu and Save/Quit.
  const auto r =
      run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1pb<\nn\n" + "@5\n1\n[\n2\n[\n3\n[\n4\n[\n[[\n" + "4y\ny\nn\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Back goes to the question before: the menu the polygon was chosen from,
  // not on to the command's next question.
  const std::string polygons = "Polygons\n1.Triangle\n2.Rectangle\n3.Hexagon\n4.N-Gon\n";
  const std::string question = "Create As Separate Lines?\n1.Yes\n2.No\n";
  for (const char* title : {"Triangle", "Rectangle", "Hexagon", "N-Gon"}) {
    SCOPED_TRACE(title);
    EXPECT_NE(r.out.find(polygons + title + "\n" + question + polygons), std::string::npos) << r.out;
  }
  for (const char* next : {"Corner Location Method", "Center Location Method", "No. Sides", "Crosshair Position +"})
    EXPECT_EQ(r.out.find(next), std::string::npos) << next;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  fs::copy_file(work() / "pb.dwg", dir_.path() / "pb.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("pb"), RETRIEVE_LOADED);
  EXPECT_TRUE(ids().empty());
}

}  // namespace
