// The tablet definition (a ".tab" file): the grid of cells of a digitizer
// tablet menu, one line of keystrokes per cell, kept in a scratch file of
// 512-byte pages that a tablet pick reads the cell's keystrokes from.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::int32_t TABLET_MOST_CELLS = 2560;
inline constexpr std::int32_t TABLET_PAGE_BYTES = 512;

struct TabletCell {
  std::int32_t position;  // 1-based byte of its keystrokes in the scratch file
  std::int32_t count;  // number of keystrokes
};

// tablet_cell_table: the cells in file order (row by row), the grid and the
// scratch page held in memory.
struct TabletCellTable {
  std::int32_t rows;  // R
  std::int32_t columns;  // C
  std::int32_t page_in_memory;  // 1-based page of the scratch file, 0 none
  std::int32_t cell_count;  // cells read
  std::int32_t in_use;  // 1 once the tablet is set up and calibrated
  float mapping[4];  // a, b, c, d of the calibration: y = a x + b, x = c y + d
  TabletCell cells[TABLET_MOST_CELLS];
};
extern TabletCellTable tablet_cell_table;

// read_cell_list_file, tablet definition: reads the tablet cell file open on
// unit 21 (the caller opens and closes it) into tablet_cell_table and a new
// scratch file. Status 0 when every cell was read; 1 when the file ended
// early or a line could not be read, `position` then holding the row and
// column of the cell being read ((0, 0) when the fault lies in the first
// three lines or the grid is larger than the table holds). The cells read
// before a fault stay.
void read_cell_list_file(std::int32_t (&position)[2], std::int32_t& status);

// The keystrokes of cell n (from 1) as stored; empty for no such cell.
std::string tablet_cell_keys(std::int32_t n);
