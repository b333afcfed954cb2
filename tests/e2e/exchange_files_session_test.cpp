// Interleaf documents, PATRAN neutral files and Point Line 2D drawings from
// the console: two lines and an arc written as an Interleaf document through
// Plot/Input/Output item 11 and as a PATRAN file through item 14; a Point
// Line drawing written here read through item 17, each part on its own
// level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
// Interleaf Interface (item 11, key '!'): "page", the frame of 8.5 by 11 as
// offered, scale 0.2 without offsets, the lower-left corner as origin; then
// "plan.ilf" the same way.
const std::string INTERLEAF_FILES = "7!\npage<\n]\n.2<0<0<]\n4\n!\nplan.ilf<\n]\n.2<0<0<]\n4\n[\n";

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

TEST_F(ExchangeFilesSession, TwoLinesAndAQuarterArcGoToAnInterleafDocumentAndAPatranFile) {
  const auto r = run(NEW_SLICE + TWO_LINES_AND_AN_ARC + PATRAN_FILES + INTERLEAF_FILES + SAVE_AND_QUIT);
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

  // The document: its head, a vector record per segment with y from the
  // top of the 11-inch frame, and the frame's end.
  ASSERT_TRUE(fs::exists(work() / "page.doc")) << r.out;
  EXPECT_TRUE(fs::exists(work() / "plan.ilf")) << "a name ending in .ilf is kept";
  const std::vector<std::string> doc = testsupport::read_lines(work() / "page.doc");
  ASSERT_GT(doc.size(), 27u);
  EXPECT_EQ(doc[0], "<!OPS, Version = 8.2>");
  EXPECT_EQ(doc[2], "<!CLASS,\"slice;0\">");
  EXPECT_EQ(doc[24], "(g9,1,0");
  std::size_t vectors = 0;
  for (const std::string& line : doc) {
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("    (v7,", 0) == 0) ++vectors;
  }
  EXPECT_GT(vectors, 2u) << "the two lines and the arc's strokes";
  // The line from (10, 5) to (20, 5) at scale 0.2 from the graphics area's
  // lower-left corner: one record along one height, 2 inches long.
  bool level_line = false;
  for (const std::string& line : doc) {
    if (line.rfind("    (v7,", 0) != 0) continue;
    std::vector<double> v;
    std::size_t at = 8;
    for (int k = 0; k < 7; ++k) {
      const std::size_t comma = line.find(',', at);
      const std::string field = line.substr(at, comma - at);
      v.push_back(field.empty() ? 0.0 : std::stod(field));
      at = comma + 1;
    }
    // id, 0, empty, x1, y1, x2, y2
    if (std::abs(v[4] - v[6]) < 1e-3 && std::abs(std::abs(v[5] - v[3]) - 2.0) < 2e-3) level_line = true;
  }
  EXPECT_TRUE(level_line);
  EXPECT_EQ(doc.back().substr(doc.back().size() - 3), "))>");
}

// The new drawing "ring": in the front view (Change View(s) Displayed,
// Single, view 2, the construction plane set to it) a whole circle about
// (1, 2) at depth 2, radius 3; Patran Interface, "ring". The front view's
// (x, y) at depth d is the model's (x, -d, y).
TEST_F(ExchangeFilesSession, AWholeCircleOfTheFrontViewClosesOnItsFirstNodeInThePatranFile) {
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1ring<\nn\n" + "831\n2<\ny\n2\n[" +
                     "!2\n1<2<2]\n3<0<360]\n[[" + "7$\nring<\n[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> cards = testsupport::read_lines(work() / "ring.pat");
  ASSERT_FALSE(cards.empty()) << r.out;
  // Five pieces of 72 degrees: five nodes round the circle and five LINE
  // packets, the last ending on the first node.
  const std::vector<int> want = {25, 26, 31, 31, 31, 31, 31, 32, 32, 32, 32, 32, 99};
  ASSERT_EQ(packet_types(cards), want);
  const double pi = std::acos(-1.0);
  for (int k = 0; k < 5; ++k) {
    const std::string& grid = cards[5 + 2 * static_cast<std::size_t>(k)];
    ASSERT_EQ(grid.size(), 48u) << grid;
    const double a = 2 * pi * k / 5;
    EXPECT_NEAR(std::stod(grid.substr(0, 16)), 1 + 3 * std::cos(a), 1e-5) << k;
    EXPECT_NEAR(std::stod(grid.substr(16, 16)), -2, 1e-5) << k;
    EXPECT_NEAR(std::stod(grid.substr(32, 16)), 2 + 3 * std::sin(a), 1e-5) << k;
  }
  for (int k = 0; k < 5; ++k) {
    const std::string& last = cards[14 + 4 * static_cast<std::size_t>(k) + 3];
    ASSERT_EQ(last.size(), 48u) << last;
    EXPECT_EQ(std::stoi(last.substr(32, 8)), k + 1) << last;
    EXPECT_EQ(std::stoi(last.substr(40, 8)), (k + 1) % 5 + 1) << last;
  }
}

TEST_F(ExchangeFilesSession, ALayoutOfTwoViewsWritesBothIntoTheDocument) {
  // Top-Bottom with views 1 (top) and 2 (front), each fitted; with two
  // views the Interleaf command asks no origin.
  const std::string two_views = "83\n2\n1<2<]\ny\n1\n[[\n";
  const std::string interleaf = "7!\npage<\n]\n.2<0<0<]\n[\n";
  const auto r = run(NEW_SLICE + "02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n" + two_views + interleaf + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> doc = testsupport::read_lines(work() / "page.doc");
  ASSERT_FALSE(doc.empty()) << r.out;
  EXPECT_EQ(std::count(doc.begin(), doc.end(), "<Frame,"), 1) << "one frame";
  std::size_t vectors = 0;
  for (const std::string& line : doc)
    if (line.rfind("    (v7,", 0) == 0) ++vectors;
  EXPECT_GE(vectors, 4u) << "two lines in each view";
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

// Started with -xdebug and with the marker file "zqvtest" in the folder,
// Interleaf Interface reads the named document instead of writing it: its
// vector as a line and its text item as a note, y mirrored about the
// 11-inch page. Without -xdebug the marker changes nothing: the document is
// written over.
TEST_F(ExchangeFilesSession, UnderXdebugWithTheMarkerFileTheInterleafCommandReadsTheDocument) {
  const std::string doc =
      "<!OPS, Version = 8.2>\n"
      "(g9,1,0\n"
      "    (v7,1,0,,1,1,2,1,7,0,0.750,0)\n"
      "    (t14,2,0,,1.250,3.500,0,7,0,0.0,,wst:dutch12,PART\\ NO.))>\n";
  testsupport::write_file(work() / "in.ilf", doc);
  testsupport::write_file(work() / "zqvtest", "");
  const auto r = run(NEW_SLICE + "7!\nin.ilf<\n[\n" + SAVE_AND_QUIT, {"-xdebug"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::read_file(work() / "in.ilf"), doc) << "the document is read, not written";
  std::vector<SavedEntity> lines, notes;
  for (const SavedEntity& e : saved_entities("slice")) {
    if (e.type == 2) lines.push_back(e);
    if (e.type == 37) notes.push_back(e);
  }
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(lines[0].reals, (std::vector<float>{0, 1, 1, 10, 0, 2, 10, 0}));
  ASSERT_EQ(notes.size(), 1u) << r.out;
  EXPECT_FLOAT_EQ(notes[0].reals.at(0), 1.25f);
  EXPECT_FLOAT_EQ(notes[0].reals.at(1), 7.5f);
  ASSERT_GE(notes[0].ints.size(), 4u);
  EXPECT_EQ(notes[0].ints[1], 20);
  std::string text;
  for (std::size_t k = 0; k < 8; ++k) text += static_cast<char>((notes[0].ints[2 + k / 4] >> (8 * (k % 4))) & 0xFF);
  EXPECT_EQ(text, "PART NO.");

  // Without -xdebug: the overwrite question (yes), the frame as offered,
  // scale 0.2 without offsets, the lower-left corner as origin.
  const std::string new_other = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1other<\nn\n";
  const auto w = run(new_other + "7!\nin.ilf<\ny\n]\n.2<0<0<]\n4\n[\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  const std::vector<std::string> written = testsupport::read_lines(work() / "in.ilf");
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written[2], "<!CLASS,\"other;0\">") << "the document is written";
  for (const SavedEntity& e : saved_entities("other")) EXPECT_NE(e.type, 37) << "nothing is read";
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
  EXPECT_NE(r.out.find("Unknown Record 66 At Word 1"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "slice.dwg")) << r.out;
  EXPECT_TRUE(saved_entities("slice").empty()) << "the first part is not made either";
}

}  // namespace
