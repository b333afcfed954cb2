// The cursor readout at the right end of the status line.
#pragma once

#include <cstdint>
#include <string>

// The readout's two rows as last shown: an 8-character label and a value.
struct ReadoutRow {
  std::string label;
  std::string value;
};
const ReadoutRow& readout_row(int row);

// What the readout shows for the pointer (readout_mode, anchor, echo mode
// and grid words). Reads EVTREC.last_pointer, VIEWST, SYSMOD, CMDSTA,
// ICNTL.dialog_mode and ICNTL.menu_colour; writes readout_mode (5 becomes 0).
void show_cursor_readout();
