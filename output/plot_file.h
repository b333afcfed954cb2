// The one plot file that can be open at a time: 12-byte records (x, y as
// singles in inches, a 32-bit code), first record code 10, in the byte order
// of the machine that wrote it.
//
//   openplt                open a plot file (created when missing), checked
//   closeplt               close it
//   rewind_plot_file       back to the first record
//   read_plot_record       the next record, in this machine's byte order
//   write_plot_record      append a record, in the file's own byte order
//   probe_plot_file_order  which byte order the file has
#pragma once

#include <cstdint>
#include <string_view>

struct PlotRecord {
  float x;  // inches, or a colour's 0x00RRGGBB bits (code 100), or a weight (code 200)
  float y;  // inches, or the engine colour number (code 100)
  std::int32_t
      code;  // 3 move, 2 draw, 10-499 pen by weight, 100 colour, 200 weight, 999 end, 1000-1002 fill, 2000 + pen
};
static_assert(sizeof(PlotRecord) == 12);

// Record codes of a plot file.
enum PlotCode : std::int32_t {
  PLOT_DRAW = 2,
  PLOT_MOVE = 3,
  PLOT_FIRST = 10,  // the first record of every plot file
  PLOT_COLOUR = 100,
  PLOT_WEIGHT = 200,
  PLOT_END_OF_RUN = -3,
  PLOT_END = 999,
  PLOT_POLYGON_START = 1000,
  PLOT_POLYGON_RING_END = 1001,
  PLOT_POLYGON_FILL = 1002,
  PLOT_PEN_BASE = 2000,  // 2000 + pen (0-15)
};

// The file's byte order as the probe found it.
enum PlotByteOrder : std::int32_t {
  PLOT_NOT_A_PLOT_FILE = -1,
  PLOT_NATIVE_ORDER = 0,
  PLOT_OTHER_ORDER = 1,  // every word is reversed on reading and on writing
};

// openplt: closes a plot file still open, then opens (creating when missing)
// the named plot file for reading and appending (only for reading when it
// may not be written), checks its first record and rewinds it. Status 0, or 1 when it cannot be opened or is no plot
// file (a refused file is closed again).
void openplt(std::string_view name, std::int32_t& status);
// closeplt: closes the open plot file, if any; status 0, or 1 when the close
// reported an error (data may not have reached the disk).
void closeplt(std::int32_t& status);
// Back to the first record.
void rewind_plot_file();
// The next record, its words swapped when the file has the other byte
// order; status 1 at the end of the file or on an error.
void read_plot_record(PlotRecord& record, std::int32_t& status);
// Appends a record in the file's own byte order (so that a file never mixes
// orders); status 1 when it was not written whole.
void write_plot_record(const PlotRecord& record, std::int32_t& status);
// Rewinds; reads the first record and sets the byte order: native when the
// code is 10 or the file is shorter than a record, the other order when the
// reversed code is 10, else not a plot file. Returns what it found.
PlotByteOrder probe_plot_file_order();

// The 16 printer pen widths in drawing units of the print path, which the
// plot options dialog shows and changes.
extern float print_pen_widths[16];
