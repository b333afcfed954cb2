// PATRAN neutral files and Point Line 2D drawings from the console: two
// lines and an arc written as a PATRAN file through Plot/Input/Output item
// 14; a Point Line drawing written here read through item 17, each part on
// its own level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/point_line_files.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::NEW_SLICE;
using session_keys::SAVE_AND_QUIT;

// Two lines meeting at (10, 5); a quarter arc of radius 3 about (1, 2).
const std::string TWO_LINES_AND_AN_ARC = "02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n!2\n1<2<0]\n3<0<90]\n[[\n";
// Patran Interface (item 14, key '$'): "mesh", then "model.PAT" as typed.
const std::string PATRAN_FILES = "7$\nmesh<\n$\nmodel.PAT<\n[\n";

// The packet types of a neutral file's header cards, in order.
std::vector<int> packet_types(const std::vector<std::string>& cards) {
  std::vector<int> types;
  for (std::size_t k = 0; k < cards.size();) {
    const int type = std::stoi(cards[k].substr(0, 2));
    const int data_cards = std::stoi(cards[k].substr(18, 8));
    types.push_back(type);
    k += 1 + static_cast<std::size_t>(data_cards);
  }
  return types;
}

class ExchangeFilesSession : public ConsoleSessionFixture {};

TEST_F(ExchangeFilesSession, TwoLinesAndAQuarterArcGiveFiveGridAndFourLinePackets) {
  const auto r = run(NEW_SLICE + TWO_LINES_AND_AN_ARC + PATRAN_FILES + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "mesh.pat")) << r.out;
  EXPECT_TRUE(fs::exists(work() / "model.PAT")) << "a name ending in .PAT is kept";
  EXPECT_FALSE(fs::exists(work() / "model.PAT.pat"));
  EXPECT_NE(r.out.find("Writing Patran File"), std::string::npos);
  const std::vector<std::string> cards = testsupport::read_lines(work() / "mesh.pat");
  ASSERT_FALSE(cards.empty());
  // The lines share (10, 5): three nodes; the quarter arc is two pieces
  // with a node in the middle: three more.
  const std::vector<int> want = {25, 26, 31, 31, 31, 31, 31, 31, 32, 32, 32, 32, 99};
  EXPECT_EQ(packet_types(cards), want);
  EXPECT_EQ(cards[1], " ZOVOZI TO PATRAN");
  for (const std::string& c : cards)
    EXPECT_TRUE(c.size() == 66 || c.size() == 80 || c.size() == 48 || c.size() == 17 || c.size() == 20) << c;
  ASSERT_TRUE(fs::exists(work() / "slice.dwg")) << "the drawing is saved after the output";
}

// The Point Line drawing "plan": part "walls" with two lines (one of zero
// length), part "doors" with a circle and a line string of two points.
void write_plan(const fs::path& dir, bool second_layout) {
  using point_line_files::Part;
  Part walls, doors;
  walls.line(0, 0, 4, 0, 1);
  walls.line(2, 2, 2, 2);
  walls.line(4, 0, 4, 3, 1);
  doors.circle(1, 1, 0.5);
  doors.line_string({{0, 3}, {1, 3}});
  testsupport::write_file(dir / "plan.drw", point_line_files::index_text({"walls.prt", "doors.prt"},
                                                                         {{255, 0, 0}, {0, 0, 255}}, second_layout));
  testsupport::write_file(dir / "walls.prt", walls.bytes());
  testsupport::write_file(dir / "doors.prt", doors.bytes());
}

TEST_F(ExchangeFilesSession, APointLineDrawingComesInWithEachPartOnItsOwnLevel) {
  write_plan(work(), true);
  // Point Line Interface (item 17, key '&'): "plan" becomes plan.drw.
  const auto r = run(NEW_SLICE + "7&\nplan<\n[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "slice.dwg")) << r.out;
  std::vector<SavedEntity> lines, arcs;
  for (const SavedEntity& e : saved_entities("slice")) {
    if (e.type == 2) lines.push_back(e);
    if (e.type == 3) arcs.push_back(e);
  }
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0].level, 0);
  EXPECT_EQ(lines[1].level, 0);
  EXPECT_FLOAT_EQ(lines[1].reals[6], 3.0f);
  EXPECT_EQ(lines[2].level, 1) << "the two-point run of the second part";
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].level, 1);
  EXPECT_FLOAT_EQ(arcs[0].reals[5], 0.5f);
}

TEST_F(ExchangeFilesSession, ADamagedPointLinePartIsNamedAndNothingIsRead) {
  write_plan(work(), false);
  testsupport::write_file(work() / "doors.prt", std::string("\x64\0\0\0\0\0\0\x42", 8));
  const auto r = run(NEW_SLICE + "7&\nplan<\n<\n<\n[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Bad Point Line Part doors.prt"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Unknown Record Type 66 At Word 1"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "slice.dwg")) << r.out;
  EXPECT_TRUE(saved_entities("slice").empty()) << "the first part is not made either";
}

}  // namespace
