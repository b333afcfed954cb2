// Work arrays held only while their routine runs, the shaded viewers' point
// file, program starts and shell commands.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/exec/work_arrays.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// An allocator that fails on the n-th call (counted from 1) and records the
// sizes asked.
std::vector<std::size_t> asked;
// Requests count from 1 because the size is recorded before the comparison, so 0 matches no
// request and every allocation succeeds.
std::size_t fail_at = 0;
void* failing_allocator(std::size_t bytes) {
  // Recorded before the failure test, so a refused request counts as well: with fail_at = 3, asked
  // ends with three entries, the last being the refused one.
  asked.push_back(bytes);
  if (asked.size() == fail_at) return nullptr;
  return std::calloc(1, bytes);
}

class WorkArrays : public ::testing::Test {
 protected:
  void SetUp() override {
    asked.clear();
    fail_at = 0;
    set_work_array_allocator(failing_allocator);
  }
  void TearDown() override { set_work_array_allocator(nullptr); }
  static bool all_empty() {
    for (void* p : work_array_slots())
      if (p != nullptr) return false;
    return true;
  }
};

TEST_F(WorkArrays, TheRoutineGetsZeroedArraysOfItsSizesAndNothingStaysHeld) {
  std::vector<std::size_t> sizes_seen;
  bool zeroed = true;
  // asked[i] serves as the byte length of arrays[i], which relies on the arrays being handed over
  // in the order they were requested.
  const std::int32_t ran = run_surface_intersection([&](std::span<void* const> arrays) {
    // Inside the lambda a failed ASSERT leaves only the lambda; the checks after the run still
    // execute.
    ASSERT_EQ(arrays.size(), 4u);
    for (std::size_t i = 0; i < arrays.size(); ++i) {
      const auto* bytes = static_cast<const unsigned char*>(arrays[i]);
      for (std::size_t b = 0; b < asked[i]; ++b) zeroed = zeroed && bytes[b] == 0;
    }
  });
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(asked, (std::vector<std::size_t>{120000, 120000, 4000, 2000}));
  EXPECT_TRUE(zeroed);
  EXPECT_TRUE(all_empty());
}

TEST_F(WorkArrays, AFailedAllocationFreesTheEarlierArraysAndSkipsTheRoutine) {
  // Two arrays are granted and the third is refused. Three recorded requests then show that the
  // fourth was not tried after the failure.
  fail_at = 3;
  bool called = false;
  EXPECT_EQ(import_iges_subfigure([&](std::span<void* const>) { called = true; }), 0);
  EXPECT_FALSE(called);
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_TRUE(all_empty());

  // Clearing the record restarts the count, since fail_at is compared with its size. The DXF set
  // has eleven arrays, so refusing the 11th fails at the last moment, with ten already held.
  asked.clear();
  fail_at = 11;
  EXPECT_FALSE(alloc_dxf_work_arrays());
  EXPECT_TRUE(all_empty());
}

TEST_F(WorkArrays, TheDxfSetIsAskedOnceWhileHeld) {
  ASSERT_TRUE(alloc_dxf_work_arrays());
  EXPECT_EQ(asked,
            (std::vector<std::size_t>{32768, 4096, 327680, 40964, 40960, 1572864, 40960, 40960, 4096, 4096, 4096}));
  EXPECT_TRUE(alloc_dxf_work_arrays());
  EXPECT_EQ(asked.size(), 11u) << "held arrays are not asked again";
  free_dxf_work_arrays();
  EXPECT_TRUE(all_empty());
}

TEST_F(WorkArrays, SurfaceMeshArraysAreHeldAroundTheDrawing) {
  ASSERT_EQ(alloc_surface_work_arrays(), 1);
  std::size_t seen = 0;
  // Here allocating, drawing and freeing are three separate calls, unlike the routines above that
  // hold arrays only for one run. The sizes are compared after the drawing, so a further request
  // made by it would show up there.
  draw_surface_with_work_arrays([&](std::span<void* const> arrays) {
    for (void* p : arrays) seen += p != nullptr;
  });
  EXPECT_EQ(seen, 4u);
  EXPECT_EQ(asked, (std::vector<std::size_t>{49152, 49152, 10800, 10800}));
  free_surface_work_arrays();
  EXPECT_TRUE(all_empty());
}

// Makes an empty temporary folder current for each test, so that a file written to or a viewer
// taken from the current folder can be noticed. The old folder is made current again in TearDown,
// before box_ is destroyed.
class ShadePoints : public ::testing::Test {
 protected:
  void SetUp() override {
    here_ = fs::current_path();
    fs::current_path(box_.path());
  }
  void TearDown() override {
    (void)launch_shade_viewer(1);  // closes a file a failed test left open
    // The installation folder is global state; left set, it would let a later test find a viewer
    // where it expects none.
    engine_startup.cad_home.clear();
    fs::current_path(here_);
  }
  testsupport::TempDir box_;
  fs::path here_;
};

// The words of one line of the point file.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST_F(ShadePoints, EachSurfaceIsOneLineOfCountsColourAndPoints) {
  std::vector<float> grid;
  // The x of each point is its own number, so the order of the points can be read back: point 11
  // starts at word 6 + 11 * 3 = 39 and must read 11.000000.
  for (int p = 0; p < 12; ++p) grid.insert(grid.end(), {static_cast<float>(p), 0.5f, -1.0f});
  ASSERT_EQ(write_shade_points(grid, 3, 4, 7, 8, 0x0000FF, 0), 1);
  ASSERT_EQ(write_shade_points(std::span<const float>(grid).first(6), 1, 2, 1, 1, 0, 0), 1);
  // The launch answers 1 when a viewer starts, 0 when no points were written and -1 when there are
  // points but no viewer to start. The file is read only after this call has closed it.
  EXPECT_EQ(launch_shade_viewer(1), -1);  // closed; no viewer is installed here

  // A private file of its own, not "pts.tmp" in the current folder.
  EXPECT_FALSE(fs::exists(box_.path() / "pts.tmp"));
  ASSERT_FALSE(shade_points_file().empty());
  EXPECT_EQ(fs::status(shade_points_file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<std::string> lines = testsupport::read_lines(shade_points_file());
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> first = words_of(lines[0]);
  // Six leading words, then three coordinates for each of the 3 * 4 points: 42 words.
  ASSERT_EQ(first.size(), 6u + 12u * 3u);
  // Red and blue exchanged: the entry 0x0000FF is shown as 0xFF0000.
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 6),
            (std::vector<std::string>{"3", "4", "7", "8", "16711680", "0"}));
  EXPECT_EQ(first[6], "0.000000");
  EXPECT_EQ(first[7], "0.500000");
  EXPECT_EQ(first[8], "-1.000000");
  EXPECT_EQ(first.back(), "-1.000000");
  EXPECT_EQ(first[6 + 11 * 3], "11.000000");
  // Checked on the raw line, because splitting into words drops the trailing blank.
  EXPECT_EQ(lines[0].back(), ' ') << "every group is followed by a blank";
  EXPECT_EQ(words_of(lines[1])[4], "16777215") << "colour 0 is shown white";
}

TEST_F(ShadePoints, ASecondRunStartsANewFile) {
  const std::vector<float> one = {1, 2, 3};
  ASSERT_EQ(write_shade_points(one, 1, 1, 0, 0, 1, 0), 1);
  EXPECT_EQ(launch_shade_viewer(2), -1);
  // The name is kept as a copy, to be compared with the name in use after the next write.
  const std::string first = shade_points_file();
  ASSERT_EQ(write_shade_points(one, 1, 1, 0, 0, 1, 0), 1);
  EXPECT_EQ(launch_shade_viewer(2), -1);
  EXPECT_NE(shade_points_file(), first);
  // One line only: the points of the first run are not carried over into the second file.
  EXPECT_EQ(testsupport::read_lines(shade_points_file()).size(), 1u);
}

TEST_F(ShadePoints, WithoutPointsNoViewerStarts) { EXPECT_EQ(launch_shade_viewer(1), 0); }

TEST_F(ShadePoints, AGridLargerThanItsPointsIsRefused) {
  const std::vector<float> two = {1, 2, 3, 4, 5, 6};
  // A 2 by 2 grid needs 12 floats and only 6 are given. The negative count below is refused in the
  // same way, with 0.
  EXPECT_EQ(write_shade_points(two, 2, 2, 0, 0, 0, 0), 0);
  EXPECT_EQ(write_shade_points(two, -1, 2, 0, 0, 0, 0), 0);
  EXPECT_FALSE(fs::exists(box_.path() / "pts.tmp"));
}

TEST_F(ShadePoints, TheViewerComesFromTheInstallationNotTheDrawingFolder) {
  // A planted viewer in the current folder must not run; the installed one does.
  fs::create_directories(box_.path() / "util");
  fs::create_directories(box_.path() / "install" / "util");
  // Writes an executable script whose only effect is to create the file `mark`, so the marks tell
  // which of two viewers of the same name has run.
  const auto plant = [](const fs::path& file, const std::string& mark) {
    testsupport::write_file(file, "#!/bin/sh\necho > " + mark + "\n");
    fs::permissions(file, fs::perms::owner_all);
  };
  plant(box_.path() / "util" / "VIZU3R.EXE", (box_.path() / "planted.ran").string());
  plant(box_.path() / "install" / "util" / "VIZU3R.EXE", (box_.path() / "installed.ran").string());
  engine_startup.cad_home = (box_.path() / "install").string() + "/";
  const std::vector<float> one = {1, 2, 3};
  ASSERT_EQ(write_shade_points(one, 1, 1, 0, 0, 1, 0), 1);
  // An answer of 1 says only that the viewer was started, not that it has finished, hence the wait
  // for its mark below.
  ASSERT_EQ(launch_shade_viewer(1), 1);
  // The viewer runs on its own: on a loaded machine its start can take seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(box_.path() / "installed.ran") && std::chrono::steady_clock::now() < deadline) ::usleep(10000);
  EXPECT_TRUE(fs::exists(box_.path() / "installed.ran"));
  EXPECT_FALSE(fs::exists(box_.path() / "planted.ran"));
  // An installation named by a relative path, or without the viewer, starts
  // nothing.
  engine_startup.cad_home = "install/";
  // Seen from the current folder, "install/" does lead to the planted viewer, so -1 shows that the
  // relative path itself is refused. Points are written again first, because without them the
  // launch would answer 0.
  ASSERT_EQ(write_shade_points(one, 1, 1, 0, 0, 1, 0), 1);
  EXPECT_EQ(launch_shade_viewer(1), -1);
  EXPECT_TRUE(shade_viewer_path(1).empty());
  engine_startup.cad_home = (box_.path() / "install").string() + "/";
  // Only the file for viewer 1 was installed, so viewer 2 has no path even under a valid
  // installation.
  EXPECT_TRUE(shade_viewer_path(2).empty());
}

TEST(ShellCall, AnswersTheExitStatusOfTheCommand) {
  EXPECT_EQ(shellcall("exit 3", 6), 3);
  // The first four characters are "true", so the exit 3 behind them is cut off and the status is
  // 0.
  EXPECT_EQ(shellcall("true; exit 3", 4), 0) << "only the first length characters run";
  EXPECT_EQ(shellcall("exit 1", -5), 0) << "no characters: an empty command";
}

TEST(ProgramStart, ArgumentsStayWholeWithoutAShell) {
  testsupport::TempDir box;
  const std::string name = (box.path() / "a b; touch pwned").string();
  // The shell is itself the program started here: "sh" becomes its $0 and the name its $1. The
  // blank and the semicolon must arrive within that one argument for the file of that exact name
  // to appear.
  EXPECT_EQ(run_program_with_arguments({"/bin/sh", "-c", "printf x > \"$1\"", "sh", name}, true), 0);
  EXPECT_TRUE(fs::exists(name));
  EXPECT_FALSE(fs::exists(box.path() / "pwned"));
  // A program that cannot be started answers -1, apart from the exit status 0 of the run above.
  EXPECT_EQ(run_program_with_arguments({(box.path() / "no such program").string()}, true), -1);
}

}  // namespace
