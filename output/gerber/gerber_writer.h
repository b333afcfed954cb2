// The Gerber photoplotter writer (output device 6): RS-274-D blocks from the
// pen changes, moves, draws and arcs of a plot, apertures chosen by size
// from the aperture file.
//
//   write_gerber_stroke        the writer (declared with the device writers)
//   flush_gerber_output        its lines into the file
//   format_gerber_coordinate   a coordinate in the M.N field and zero mode
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One aperture of the aperture file.
struct GerberAperture {
  std::int32_t d_code = 0;
  float size = 0.0f;  // in the plot's length unit
};

// The most apertures the table holds.
inline constexpr std::size_t GERBER_APERTURES_MOST = 256;
// Lines are written once this many characters are pending.
inline constexpr std::size_t GERBER_LINE_CHARS = 72;
// The D-code written when no aperture of the size is known.
inline constexpr std::int32_t GERBER_DEFAULT_D_CODE = 10;

// gerber_line_length: how many characters of `pending` to write as the next
// line: none while fewer than GERBER_LINE_CHARS are pending; otherwise up to
// the last block end ('*') within the first GERBER_LINE_CHARS, or to the
// first block end when one block is longer, or none while no block has
// ended. A line never ends inside a block: readers take a line feed inside a
// number as the number's end. Touches no shared words.
std::size_t gerber_line_length(std::string_view pending);

// format_gerber_coordinate: `value` in a field of `width` digits (M + N),
// mode 0 zeros kept, 1 leading zeros removed, 2 trailing zeros removed. A
// value with more digits than the field keeps all its digits. Touches no
// shared words.
std::string format_gerber_coordinate(std::int32_t value, std::int32_t width, std::int32_t mode);

// The aperture file's name by ICNTL.file_name_style: 0 "gerber_apertures",
// 2 "gerber.ap", others "gerber_ap".
std::string_view gerber_aperture_file_name(std::int32_t file_name_style);
// The apertures of the named file: two header lines, then one aperture a
// line (sequence, D-code, size, ...); reading stops at the first line that
// does not read as numbers and at 256 apertures. Empty when the file cannot
// be read or has no two header lines. Touches no shared words.
std::vector<GerberAperture> read_gerber_aperture_file(std::string_view name);
// The D-code of the first aperture whose size lies within 0.0001 of `size`,
// and that aperture's size; D-code 10 and `size` itself when none does.
// Touches no shared words.
GerberAperture gerber_aperture_for(const std::vector<GerberAperture>& table, float size);

// Writes into the file every line the writer has made (they go a buffer at
// a time; a flush and the end of the file write them too); a write not
// whole sets plot_output_failed. Due before the file is closed and before
// plot_output_failed is looked at.
void flush_gerber_output();
// Forgets the aperture table and everything pending or unwritten, so that
// the next call reads the aperture file again (as at program start).
void reset_gerber_writer();
