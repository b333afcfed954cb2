// PDF output: the one-page PDF 1.2 writer of device code 11 with its
// deflate-compressed content stream, and the small file routines it writes
// through. Every number uses the point as its decimal mark.
//
//   write_pdf_stroke       device writer: file layout and content stream
//   write_pdf_color        stroke and fill colour of an engine colour
//   open_pdf_output, close_pdf_output, write_pdf_text,
//   begin_pdf_stream, write_pdf_stream_line, end_pdf_stream   file routines
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/display/output_devices.h"

// Pen widths in inches of pens 1 to 16, used while ICNTL.pen_line_widths is 1.
extern float pdf_pen_widths[16];

// write_pdf_stroke, PDF device: x, y in page inches (negative values are
// held at 0, in the caller's words too); codes 100 begin the file (the page
// size), 999 finish it, 3 move, 2 and others draw, 10-80 raster weights, 15
// decimal weight, 801-816 pen widths, 900 + c colour, 150/160 dashes,
// 170/180 fill mode, 1000-1002 polygons. Reads ICNTL.pen_line_widths,
// ENTHDR.weight, SYSMOD.decimal_weights, CONREAL plot scale,
// CMDSTA.units_scale, plot_color_mode. Writes IBCOM.words (the part sizes
// at words 10-15, the offset at 30 and the stream bytes at 111).
// (declared with the device writers)

// The pen widths of a "pdf.mlf" text into `widths` (pens 1 to 16): the first
// line is a heading, each further line a 2-column pen number and a
// 20-column width in inches; reading stops at the first line that holds no
// positive width. Returns the widths taken. Touches no shared words.
std::int32_t read_pdf_pen_widths(std::string_view text, float (&widths)[16]);

// write_pdf_color: the stroke and fill colour lines of engine colour c.
void write_pdf_color(std::int32_t colour);

// open_pdf_output: opens `name` for writing (binary); status 0, or 1 when
// it cannot. close_pdf_output: closes the open file, status its result;
// nothing (status unchanged) when none is open.
void open_pdf_output(std::string_view name, std::int32_t& status);
void close_pdf_output(std::int32_t& status);
// write_pdf_text: the text and the line end of `mode` (1 "\r", 2 "\r\n",
// other none); the bytes written.
std::int32_t write_pdf_text(std::string_view text, std::int32_t mode);
// begin_pdf_stream: a deflate stream at level 9; zlib's result.
std::int32_t begin_pdf_stream();
// write_pdf_stream_line: the line and "\r" into the stream; the compressed
// bytes written to the file.
std::int32_t write_pdf_stream_line(std::string_view line);
// end_pdf_stream: the rest of the stream and one plain "\r"; the bytes
// written, the "\r" included.
std::int32_t end_pdf_stream();
