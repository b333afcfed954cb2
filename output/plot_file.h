// The one plot file that can be open at a time: 12-byte records (x, y as
// singles in inches, a 32-bit code), first record code 10, in the byte order
// of the machine that wrote it.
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

// openplt: opens (creating when missing) the named plot file for reading
// and appending, checks its first record and rewinds it. Status 0, or 1 when
// it cannot be opened or is no plot file.
void openplt(std::string_view name, std::int32_t& status);
// closeplt: closes the open plot file, if any; status 0.
void closeplt(std::int32_t& status);
// Back to the first record.
void rewind_plot_file();
// The next record, its words swapped when the file has the other byte
// order; status 1 at the end of the file or on an error.
void read_plot_record(PlotRecord& record, std::int32_t& status);
// Appends a record as it is in memory; status 1 when it was not written.
void write_plot_record(const PlotRecord& record, std::int32_t& status);

// The 16 printer pen widths in drawing units of the print path, which the
// plot options dialog shows and changes.
extern float print_pen_widths[16];
