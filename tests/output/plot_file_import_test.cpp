// Read Plot File over files made by the plot routine: lines, long runs,
// polygons, attributes, progress, and the name rule of the command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/exec/block_ibcom.h"
#include "engine/store/entity_read.h"
#include "output/import/plot_file_import.h"
#include "output/plot/plot_routine.h"
#include "tests/output/output_command_fixture.h"

namespace fs = std::filesystem;

namespace {

// One record as it lies in the file: two floats and a 32-bit integer, 12 bytes, the size by which
// import divides the file's length.
struct Rec {
  float x, y;
  std::int32_t code;
};

class PlotFileImportTest : public OutputCommandTest {
 protected:
  // The records written by the plot routine in raw mode into `name`, after
  // the first record.
  void write_plot(const std::string& name, const std::vector<Rec>& records) {
    std::int32_t status = 1;
    openplt((work() / name).string(), status);
    ASSERT_EQ(status, 0);
    // Under the control device a call of the plot routine sets a mode, here raw records; the
    // device must be DEVICE_PLOT again before the records themselves are sent.
    SYSMOD.device = DEVICE_PLOT_CONTROL;
    float x = PLOT_CONTROL_RAW, y = 0.0f;
    std::int32_t code = 0;
    ::plot(x, y, code);
    SYSMOD.device = DEVICE_PLOT;
    // The record with code 10 goes in front, so a file holds one record more than the list given.
    std::vector<Rec> all = {{0, 0, 10}};
    all.insert(all.end(), records.begin(), records.end());
    for (Rec r : all) ::plot(r.x, r.y, r.code);
    closeplt(status);
    ASSERT_EQ(status, 0);
  }
  // Reads the file straight into the drawing: the progress reported.
  std::vector<std::int32_t> import(const std::string& name) {
    std::vector<std::int32_t> progress;
    std::int32_t status = 1;
    openplt((work() / name).string(), status);
    EXPECT_EQ(status, 0);
    const auto records = static_cast<std::int64_t>(fs::file_size(work() / name) / 12);
    read_plot_records_into_drawing(records, [&](std::int32_t p) { progress.push_back(p); });
    closeplt(status);
    return progress;
  }
  std::vector<std::int32_t> of_type(std::int32_t type) { return entities_of(type); }
};

TEST_F(PlotFileImportTest, TwoPointsMakeALine) {
  write_plot("line.plt", {{1, 2, 3}, {4, 6, 2}, {0, 0, 999}});
  import("line.plt");
  const std::vector<std::int32_t> lines = of_type(2);
  ASSERT_EQ(lines.size(), 1u);
  // ENTHDR holds one entity's header at a time, so eu02 comes before its subtype, colour, weight
  // or pen is read.
  eu02(lines[0]);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(reals_of(lines[0]), (std::vector<float>{0, 1, 1, 2, 0, 4, 6, 0}));
  EXPECT_TRUE(of_type(8).empty());
}

TEST_F(PlotFileImportTest, ALongRunIsCutAt510PointsKeepingTheJoiningSegment) {
  std::vector<Rec> run = {{0, 0, 3}};
  for (int k = 1; k < 600; ++k) run.push_back({static_cast<float>(k), static_cast<float>(k % 7), 2});
  run.push_back({0, 0, 999});
  write_plot("long.plt", run);
  import("long.plt");
  const std::vector<std::int32_t> strings = of_type(8);
  ASSERT_EQ(strings.size(), 2u);
  const std::vector<std::int32_t> counts = {ints_of(strings[0])[0], ints_of(strings[1])[0]};
  // 600 points: 510, then the last of them again and the 90 left.
  EXPECT_EQ(counts, (std::vector<std::int32_t>{510, 91}));
  const std::vector<float> second = reals_of(strings[1]);
  // Three reals stand before the points, which follow as x and y: index 3 is the first x and index
  // 5 the next. x is the point's number counted from 0, so 509 is the 510th point.
  EXPECT_EQ(second[3], 509.0f) << "the second string starts at the first one's last point";
  EXPECT_EQ(second[5], 510.0f);
  EXPECT_EQ(second[second.size() - 2], 599.0f);
}

TEST_F(PlotFileImportTest, APolygonOfTwoBoundariesIsOneSolidCrosshatch) {
  write_plot("fill.plt", {{0, 0, 3},
                          {0, 0, 1000},
                          {0, 0, 2},
                          {4, 0, 2},
                          {4, 4, 2},
                          {0, 0, 1001},
                          {1, 1, 3},
                          {2, 1, 2},
                          {2, 2, 2},
                          {0, 0, 1002},
                          {0, 0, 999}});
  import("fill.plt");
  const std::vector<std::int32_t> boundaries = of_type(14);
  ASSERT_EQ(boundaries.size(), 2u);
  // The boundary has 3 points: (0, 0) counts once, though it comes as a move before code 1000 and
  // as a draw after it. The reals are a leading 0 and the three pairs.
  EXPECT_EQ(ints_of(boundaries[0]), (std::vector<std::int32_t>{1, 3, -1}));
  EXPECT_EQ(reals_of(boundaries[0]), (std::vector<float>{0, 0, 0, 4, 0, 4, 4}));
  const std::vector<std::int32_t> hatches = of_type(39);
  ASSERT_EQ(hatches.size(), 1u);
  eu02(hatches[0]);
  EXPECT_EQ(ENTHDR.subtype, 8);
  EXPECT_EQ(ints_of(hatches[0]), (std::vector<std::int32_t>{2, boundaries[0], boundaries[1]}));
}

TEST_F(PlotFileImportTest, APolygonOfMoreBoundariesThanOneEntityHoldsGoesOnInAnother) {
  std::vector<Rec> r = {{0, 0, 1000}};
  // Each move inside the polygon starts a new boundary, with no code 1001 between them, so this
  // makes 511 boundaries of two points.
  for (int k = 0; k < 511; ++k) {
    r.push_back({static_cast<float>(k), 0, 3});
    r.push_back({static_cast<float>(k), 1, 2});
  }
  r.push_back({0, 0, 1002});
  write_plot("many.plt", r);
  import("many.plt");
  const std::vector<std::int32_t> hatches = of_type(39);
  ASSERT_EQ(hatches.size(), 2u);
  EXPECT_EQ(ints_of(hatches[0])[0], 510);
  // The count and 510 ids make 511 integers; the one boundary left over, the last of type 14, goes
  // into the second crosshatch.
  EXPECT_EQ(ints_of(hatches[0]).size(), 511u);
  EXPECT_EQ(ints_of(hatches[1]), (std::vector<std::int32_t>{1, of_type(14).back()}));
}

TEST_F(PlotFileImportTest, AttributesFollowTheRecords) {
  write_plot("attr.plt", {{0, 3.9f, 100},
                          {5, 0, 200},
                          {0, 0, 2003},
                          {0, 0, 3},
                          {1, 1, 2},
                          // A colour and a pen out of range leave them as they were.
                          {0, 99.0f, 100},
                          {0, 0, 2099},
                          {0, 0, 3},
                          {2, 2, 2},
                          {0, 0, 999}});
  import("attr.plt");
  const std::vector<std::int32_t> lines = of_type(2);
  ASSERT_EQ(lines.size(), 2u);
  // Colour comes from the y of code 100 with its fraction dropped, 3.9 to 3, weight from the x of
  // code 200, and pen from 2003 less 2000. The second line has the same values because 99 and 2099
  // are passed over.
  for (const std::int32_t id : lines) {
    eu02(id);
    EXPECT_EQ(ENTHDR.colour, 3);
    EXPECT_EQ(ENTHDR.weight, 5);
    EXPECT_EQ(ENTHDR.pen, 3);
  }
}

TEST_F(PlotFileImportTest, ProgressByFifths) {
  std::vector<Rec> r;
  // 48 draws, the end and the leading record make 50, so each fifth is 10 records.
  for (int k = 0; k < 48; ++k) r.push_back({static_cast<float>(k), 0, 2});
  r.push_back({0, 0, 999});
  write_plot("progress.plt", r);
  EXPECT_EQ(import("progress.plt"), (std::vector<std::int32_t>{20, 40, 60, 80, 100}));
  // Twenty characters and the terminating null: the number is left-justified in three columns, so
  // both texts have the same length.
  char text[21];
  EXPECT_EQ(plot_import_progress_text(20, text), "20  Percent Complete");
  EXPECT_EQ(plot_import_progress_text(100, text), "100 Percent Complete");
}

TEST_F(PlotFileImportTest, AFourCharacterNameGetsTheEndingEvenWhenItIsTheEnding) {
  write_plot(".plt.plt", {{1, 1, 3}, {2, 2, 2}, {0, 0, 999}});
  CMDSTA.drafting_kind = 1;
  // The name typed is just .plt, and the file that has to be found is .plt.plt.
  ASSERT_NO_FATAL_FAILURE(run(114, 10, ".plt<"));
  EXPECT_EQ(of_type(2).size(), 1u) << console();
}

TEST_F(PlotFileImportTest, ABadFileIsReportedAndChangesNothing) {
  // 24 bytes are exactly two records of 12, so this file cannot be refused for its size; its
  // contents have to give it away.
  std::ofstream(work() / "bad.plt", std::ios::binary) << std::string(24, 'x');
  std::ofstream(work() / "empty.plt", std::ios::binary) << "";
  const std::size_t before = walk(eu01a).size();
  CMDSTA.drafting_kind = 1;
  // The first < ends a name and the second answers the message it brings; the [ then leaves the
  // command.
  ASSERT_NO_FATAL_FAILURE(run(114, 10, "bad<<empty<<missing<<["));
  const std::string shown = console();
  EXPECT_NE(shown.find("File Cannot Be Opened"), std::string::npos);
  EXPECT_NE(shown.find("File Cannot Be Read"), std::string::npos) << shown;
  EXPECT_EQ(walk(eu01a).size(), before);
  EXPECT_FALSE(fs::exists(work() / "missing.plt")) << "a missing file is not made";
}

}  // namespace
