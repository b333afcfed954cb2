// PCL5 files and Gerber files read from the console: four lines written as
// a PCL5 job through Plot/Input/Output item 16 and read back into a new
// drawing through item 8; a hand-written RS-274-D file with its aperture
// list read through item 7.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using session_keys::SAVE_AND_QUIT;
using session_keys::SLICE_WITH_LINES;

// Create HP Laserjet (HP-GL) File (item 16, key '^'), "laser"; Letter; scale
// 0.2 without offsets; the line widths and one copy as offered; origin keyed
// at (0, 0); out of the Output menu.
const std::string PCL5_LASER = "7^\nlaser<\n1\n.2<0<0<]\n]\n]\n2\n0<0<]\n[\n";
// Save, quit, start a new drawing "second" (sheet 1), not metric.
const std::string NEW_DRAWING = "4y\ny\ny\n1second<\n]\nn\n";
// Read HP-GL(/2) Or PCL5 File (item 8): "laser" becomes laser.hgl, which is
// not there, so laser.pcl is read.
const std::string READ_LASER = "78\nlaser<\n[\n";

using Segment = std::array<float, 4>;

Segment ordered(float x1, float y1, float x2, float y2) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) return {x2, y2, x1, y1};
  return {x1, y1, x2, y2};
}

// Every segment of the saved lines and strings.
std::vector<Segment> segments_of(const std::vector<SavedEntity>& entities) {
  std::vector<Segment> out;
  for (const SavedEntity& e : entities) {
    if (e.type == 2 && e.reals.size() >= 8) out.push_back(ordered(e.reals[2], e.reals[3], e.reals[5], e.reals[6]));
    if (e.type == 8 && e.reals.size() >= 3) {
      const auto n = static_cast<std::size_t>(e.reals[1]);
      for (std::size_t k = 0; k + 1 < n && 3 + 2 * k + 3 < e.reals.size(); ++k)
        out.push_back(ordered(e.reals[3 + 2 * k], e.reals[4 + 2 * k], e.reals[5 + 2 * k], e.reals[6 + 2 * k]));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

class Pcl5GerberSession : public ConsoleSessionFixture {};

TEST_F(Pcl5GerberSession, FourLinesWrittenAsPcl5ComeBackThroughTheHpglReader) {
  const auto r = run(SLICE_WITH_LINES + PCL5_LASER + NEW_DRAWING + READ_LASER + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "laser.pcl")) << r.out;
  const std::string job = testsupport::read_file(work() / "laser.pcl");
  EXPECT_EQ(job.rfind("\x1b"
                      "E\n\x1b&l2A\n\x1b&l0O\n",
                      0),
            0u)
      << "a letter portrait job";
  EXPECT_NE(job.find("\x1b%1B\n"), std::string::npos);
  ASSERT_TRUE(fs::exists(work() / "second_1.dwg")) << r.out;

  // The lines at the plot scale 0.2, to 1/1016 inch.
  const std::vector<Segment> got = segments_of(saved_entities("second_1"));
  std::vector<Segment> want = {ordered(0, 0, 2, 1), ordered(2, 1, 4, 1), ordered(4, 1, 4, 0), ordered(4, 0, 2, 0)};
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[k][j], want[k][j], 1.0 / 1016) << k << " " << j;

  // hp2xx reads the job's HP-GL/2 body, between the commands that enter and
  // leave it.
  NEED_TOOL(hp2xx, "hp2xx", "hp2xx");
  const std::size_t from = job.find("\x1b%1B\n"), to = job.find("\x1b%1A\n");
  ASSERT_NE(to, std::string::npos);
  testsupport::write_file(work() / "body.hgl", job.substr(from + 5, to - from - 5));
  const auto converted = testsupport::run_tool(*hp2xx, {"-m", "eps", "-f", "body.eps", "body.hgl"}, work());
  ASSERT_EQ(converted.exit_code, 0) << converted.err;
  EXPECT_GT(fs::file_size(work() / "body.eps"), 0u);
}

TEST_F(Pcl5GerberSession, ALayoutOfTwoViewsIsOneJobWithBothViews) {
  // Zoom/Depth/View Control, Change View(s) Displayed: Top-Bottom with views
  // 1 (top) and 2 (front), each fitted; the construction plane unchanged.
  // With two views the PCL5 command asks no origin.
  const std::string two_views = "83\n2\n1<2<]\ny\n1\n[[\n";
  const std::string pcl5 = "7^\nlaser<\n1\n.2<0<0<]\n]\n]\n[\n";
  const auto r = run(SLICE_WITH_LINES + two_views + pcl5 + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> l = testsupport::read_lines(work() / "laser.pcl");
  ASSERT_FALSE(l.empty()) << r.out;
  EXPECT_EQ(std::count(l.begin(), l.end(), "\x1b%1B"), 1) << "one job";
  EXPECT_EQ(std::count(l.begin(), l.end(),
                       "\x1b"
                       "E"),
            2)
      << "one reset before and one after it";
  // The top view shows the four lines; the front view sees them edge on, as
  // draws along one height, after them.
  std::vector<std::string> draws;
  for (const std::string& line : l)
    if (line.rfind("PD", 0) == 0) draws.push_back(line);
  ASSERT_GT(draws.size(), 4u) << "both views are drawn";
  const std::string front_height = draws.back().substr(draws.back().find(','));
  for (std::size_t k = 4; k < draws.size(); ++k) EXPECT_EQ(draws[k].substr(draws[k].find(',')), front_height);
  // The views stand on the page as on the screen: the top view above the
  // front view, clear of it, over the same width.
  const auto x_of = [](const std::string& d) { return std::stoi(d.substr(2)); };
  const auto y_of = [](const std::string& d) { return std::stoi(d.substr(d.find(',') + 1)); };
  const int front = y_of(draws.back());
  int top_low = 1 << 30;
  std::array<int, 2> top_x = {1 << 30, -(1 << 30)}, front_x = top_x;
  for (const std::string& line : l) {
    if ((line.rfind("PD", 0) != 0 && line.rfind("PU", 0) != 0) || line.find(',') == std::string::npos) continue;
    const int y = y_of(line);
    std::array<int, 2>& range = y == front ? front_x : top_x;
    range = {std::min(range[0], x_of(line)), std::max(range[1], x_of(line))};
    if (y != front) top_low = std::min(top_low, y);
  }
  EXPECT_GT(top_low, front + 254) << "a quarter inch at least between the views";
  EXPECT_NEAR(front_x[0], top_x[0], 2);
  EXPECT_NEAR(front_x[1], top_x[1], 2);
}

TEST_F(Pcl5GerberSession, AHandWrittenGerberFileGivesItsTracksAndFlashes) {
  const fs::path data = fs::path(testsupport::test_data_dir()) / "gerber";
  fs::copy_file(data / "two_tracks_two_flashes.gbr", work() / "board.gbr");
  fs::copy_file(data / "valid.apr", work() / "valid.apr");
  // Read Gerber File (item 7), "board"; M 2, N 4; no zero elimination;
  // absolute; out of the Output menu.
  const std::string keys =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1board<\nn\n" + "77\nboard<\n2<4<]\n1\n2\n[\n" + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "board.dwg")) << r.out;
  const std::vector<SavedEntity> saved = saved_entities("board");
  std::vector<SavedEntity> tracks, circles, squares;
  for (const SavedEntity& e : saved) {
    if (e.type == 2 || (e.type == 8 && e.reals.size() == 3 + 2 * 3)) tracks.push_back(e);
    if (e.type == 3) circles.push_back(e);
    if (e.type == 8 && e.reals.size() == 13) squares.push_back(e);
  }
  // A string of three points from (0, 0) and a line from (3, 1) to (4, 1).
  const std::vector<Segment> got = segments_of(tracks);
  const std::vector<Segment> want = {ordered(0, 0, 2, 0), ordered(2, 0, 2, 1), ordered(3, 1, 4, 1)};
  ASSERT_EQ(got.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[k][j], std::vector<Segment>(want)[k][j], 1e-4) << k << " " << j;
  // D11 is a 0.05 square: two flashes of five corners, 0.025 about (1, 2)
  // and (3, 2); no circle, since D10 is never flashed.
  EXPECT_TRUE(circles.empty());
  ASSERT_EQ(squares.size(), 2u) << r.out;
  EXPECT_NEAR(squares[0].reals[3], 0.975f, 1e-5);
  EXPECT_NEAR(squares[0].reals[4], 1.975f, 1e-5);
  EXPECT_NEAR(squares[1].reals[3], 2.975f, 1e-5);
}

TEST_F(Pcl5GerberSession, FourLinesWrittenAsGerberComeBackThroughTheGerberReader) {
  // Create Gerber File "g" as the plot session writes it (2.4 digits,
  // leading zeros removed, scale 0.2, origin (0, 0)); a new drawing reads
  // g.gbr through item 7 in the same format, absolute.
  const std::string gerber = "73\n1g<\n8<10<]\n.2<0<0<]\n]\n2\n]\n]\n2\n0<0<]\ny\n[\n";
  const std::string read = "77\ng<\n2<4<]\n2\n2\n[\n";
  const auto r = run(SLICE_WITH_LINES + gerber + NEW_DRAWING + read + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "g.gbr")) << r.out;
  ASSERT_TRUE(fs::exists(work() / "second_1.dwg")) << r.out;
  const std::vector<Segment> got = segments_of(saved_entities("second_1"));
  std::vector<Segment> want = {ordered(0, 0, 2, 1), ordered(2, 1, 4, 1), ordered(4, 1, 4, 0), ordered(4, 0, 2, 0)};
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(got[k][j], want[k][j], 1e-4) << k << " " << j;
}

TEST_F(Pcl5GerberSession, AnApertureFileThatDoesNotReadLeavesTheDrawingEmpty) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "gerber" / "two_tracks_two_flashes.gbr", work() / "board.gbr");
  testsupport::write_file(work() / "gerber_apertures", "apertures\nseq D size shape\n1 10 0.010 zero\n");
  // The message is acknowledged with Enter; then out of the Output menu.
  const std::string keys =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1board<\nn\n" + "77\nboard<\n2<4<]\n1\n2\n<\n[\n" + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Error In Reading"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Aperture File!"), std::string::npos);
  EXPECT_EQ(r.out.find("Reading Gerber File"), std::string::npos) << "nothing is imported";
  ASSERT_TRUE(fs::exists(work() / "board.dwg")) << r.out;
  for (const SavedEntity& e : saved_entities("board")) EXPECT_NE(e.type, 2) << "no track was made";
}

}  // namespace
