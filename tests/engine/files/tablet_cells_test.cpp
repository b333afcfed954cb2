// The tablet definition file: grids, the keystrokes each cell stores, the
// scratch pages, and files that end early or hold too many cells.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/tablet_cells.h"
#include "platform/units/units.h"
#include "tests/support/run_program.h"

namespace {

class TabletCells : public ::testing::Test {
 protected:
  struct Result {
    std::int32_t status;
    std::int32_t row;
    std::int32_t column;
  };
  // Reads a tablet file of the given first line and cell key fields.
  Result read(const std::string& grid, const std::vector<std::string>& cells) {
    std::string text = grid + "\nAAAA\nBBBB\n";
    for (const std::string& c : cells) text += "label     " + c + "\n";
    const auto file = box_.path() / "test.tab";
    testsupport::write_file(file, text);
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Old;
    spec.read_only = true;
    EXPECT_EQ(units::open_unit(21, spec), 0);
    std::int32_t position[2] = {-7, -7}, status = -7;
    read_cell_list_file(position, status);
    EXPECT_EQ(units::close_unit(21), 0);
    return {status, position[0], position[1]};
  }
  testsupport::TempDir box_;
};

TEST_F(TabletCells, AFileThatEndsEarlyNamesTheCellBeingRead) {
  // R = 3, C = 0: nine cells; after seven the eighth is row 3, column 2.
  const Result r = read("03 0", {"a", "b", "c", "d", "e", "f", "g"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.row, 3);
  EXPECT_EQ(r.column, 2);
  EXPECT_EQ(tablet_cell_table.rows, 3);
  EXPECT_EQ(tablet_cell_table.columns, 3);
  EXPECT_EQ(tablet_cell_table.cell_count, 7);  // the cells read stay
  EXPECT_EQ(tablet_cell_keys(7), "g");
}

TEST_F(TabletCells, NineCellsWithOnlyEightLinesFailAtTheLastCell) {
  // " 3 0": three rows, columns 0 means as many as rows.
  const Result r = read(" 3 0", {"a", "b", "c", "d", "e", "f", "g", "h"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.row, 3);
  EXPECT_EQ(r.column, 3);
  EXPECT_EQ(tablet_cell_table.cell_count, 8);
}

TEST_F(TabletCells, ABarAndALetterStandForThatControlKey) {
  // "~" stays as written: the playback turns a leading one into Backspace.
  const Result ok = read("0102", {"|Cabc", "~<"});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(tablet_cell_keys(1), std::string("\x03"
                                             "abc"));
  EXPECT_EQ(tablet_cell_keys(2), std::string("~\r"));
}

TEST_F(TabletCells, ControlKeysAndEnterAreStoredAsTheirCodes) {
  const Result ok = read("0104", {"|F5<", "  |a<<x  ", "", "A|B"});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.row, 0);
  EXPECT_EQ(ok.column, 0);
  EXPECT_EQ(tablet_cell_keys(1), std::string("\x06"
                                             "5\r"));
  EXPECT_EQ(tablet_cell_keys(2), std::string("\x01\r\rx"));
  EXPECT_EQ(tablet_cell_keys(3), " ");  // a blank cell is one blank
  EXPECT_EQ(tablet_cell_keys(4), "A|B");  // only a leading bar and letter
  EXPECT_EQ(tablet_cell_table.cells[0].position, 1);
  EXPECT_EQ(tablet_cell_table.cells[0].count, 3);
  EXPECT_EQ(tablet_cell_table.cells[1].position, 4);
  EXPECT_EQ(tablet_cell_keys(5), "");
  EXPECT_EQ(tablet_cell_keys(0), "");
}

TEST_F(TabletCells, ACellThatWouldCrossItsPageStartsTheNext) {
  std::vector<std::string> cells;
  for (int k = 0; k < 9; ++k) cells.push_back(std::string(60, static_cast<char>('a' + k)));
  const Result r = read("0303", cells);
  ASSERT_EQ(r.status, 0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(tablet_cell_table.cells[k].position, 1 + 60 * k);
  EXPECT_EQ(tablet_cell_table.cells[8].position, 513);
  EXPECT_EQ(tablet_cell_keys(9), std::string(60, 'i'));
  EXPECT_EQ(tablet_cell_keys(1), std::string(60, 'a'));  // page 1 read back
  EXPECT_EQ(tablet_cell_keys(9), std::string(60, 'i'));
}

TEST_F(TabletCells, GridsBeyondTheTableOrWithoutRowsAreRefused) {
  for (const std::string grid : {"9999", "6050", "0005", "-101", "xx", "03-2"}) {
    SCOPED_TRACE(grid);
    const Result r = read(grid, {"a"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.row, 0);
    EXPECT_EQ(r.column, 0);
  }
  const Result largest = read("5051", std::vector<std::string>(2550, "k"));
  EXPECT_EQ(largest.status, 0);
  EXPECT_EQ(tablet_cell_table.cell_count, 2550);
}

}  // namespace
