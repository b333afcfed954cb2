// PostScript and EPS output: the page writer of device code 4, its prologs,
// the Type 3 stroke-font text writers and the number and date texts they
// use. Everything goes to the file that the output command opened
// (STRIDS.aux_stream); every number uses the point as its decimal mark.
//
//   write_postscript_stroke  device writer: pen steps, attributes, arcs
//   write_ps_prolog          EPS prolog;  write_ps_prolog_b  plain prolog
//   write_ps_color           one colour line
//   format_tenths            plain-page coordinate text
//   write_ps_stroke_font     text in a built-in stroke font
//   write_ps_metric_font     text in a built-in outline font
//   write_ps_text            text in a system face (device font)
// (the three text writers are declared with the device writers)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/display/output_devices.h"

// Characters of each of the two EPS box lines before their line feed.
inline constexpr std::size_t PS_BOX_LINE_CHARS = 44;

// The scale of the current view that EPS output and device text take:
// `view_scale` (VIEWST.view_scale), or 1 while it is not above 0, the scale
// a drawing is opened with; a new or retrieved drawing leaves the word 0,
// which put every EPS point at the origin. Touches no shared words.
inline float ps_view_scale(float view_scale) { return view_scale > 0.0f ? view_scale : 1.0f; }

// Writes the line and a line feed to `descriptor` (no carriage return);
// nothing for a standard stream (descriptors 0-2).
void put_ps_line(std::int32_t descriptor, std::string_view line);
// Writes out the lines still waiting for their file. Whoever closes a file
// that the lines above went to calls it first.
void flush_ps_output();

// write_ps_prolog: the EPS prolog, with the two box placeholder lines.
// write_ps_prolog_b: the plain-page prolog. Reads STRIDS.aux_stream.
void write_ps_prolog();
void write_ps_prolog_b();

// format_tenths: the value in tenths truncated toward zero, with the point
// before the last digit (12345 tenths "1234.5", 5 tenths ".5", -5 "-.5");
// `strip` 1 or more drops trailing '0' characters; 0 and values whose tenths
// are 0 give "0.". `text` gets a length word and the characters.
void format_tenths(float value, std::int32_t strip, std::span<char> text);
// The same as a string. Touches no shared words.
std::string tenths_text(float value, bool strip);

// Real to text with the point as the decimal mark whatever the display uses:
// flasc (trim false) or flasc4 (trim true).
std::string point_real_text(float value, std::int32_t decimals, bool trim);

// The creation-date text: 10 characters of a date text from its tenth column
// with '/' made '-', a blank and the 12-hour time of hhmm with " AM" or " PM".
// Touches no shared words.
std::string ps_creation_date(std::string_view date_text, std::int32_t hhmm);

// The fitted dash line of a dashed segment `length` points long:
// "[dash gap] offset d". Touches no shared words.
std::string fitted_dash_line(float length);

// write_postscript_stroke, PostScript device: one pen step, attribute or path
// command (x, y in page inches; codes 100 start, 999 end, 10-80 and 15
// widths, 900 + c colour, 150/160 dashes, 170/180 fill mode, 1000-1002
// polygons, 300/radius/399 arcs, 3 move, 2 and others draw).
// Reads plot_paper_code, plot_color_mode, STRIDS.aux_stream (at the start),
// VIEWST.drawing_name, VIEWST.sheet_number, CMDSTA.move_point (page height),
// CMDSTA.units_scale, CONREAL plot scale, ENTHDR.weight,
// SYSMOD.decimal_weights, last_device_colour, the palette.
void write_postscript_stroke(float& x, float& y, std::int32_t& code);

// write_ps_color: the colour line of engine colour c ("r g b setrgbcolor",
// EPS "r g b RGB"). Reads plot_paper_code, last_device_colour, the palette.
void write_ps_color(std::int32_t colour);

// The colour table entry (1-based, 1 black) of engine colour c that the
// page writers use: 0->1, 1->7, 2->4, 3->3, 4->2, 5->6, 6->5, 7 and above
// c + 9, below 0 c + 1 (0 when that is no entry). Touches no shared words.
std::int32_t device_colour_entry(std::int32_t colour);
// The three components of 0xRRGGBB, each byte / 255 with `decimals`
// decimals and no trailing zeros, separated by blanks ("1. 0.5 0.").
std::string device_colour_text(std::uint32_t rgb, std::int32_t decimals);

// ---- Text ----

// clear_ps_font_flags: no font dictionary or glyph procedure written yet
// (codes 127, 128 and 131 never get one). Called at each document start.
void clear_ps_font_flags();

// escape_ps_string: `count` characters of `source` from `first` (1-based)
// as a PostScript string body: "(", ")" and "\" escaped, codes above 127 as
// a backslash and three octal digits, code 0 dropped. Returns the number of
// characters put into `out`. Touches no shared words.
std::int32_t escape_ps_string(const char* source, std::int32_t first, std::int32_t count, std::string& out);

// write_ps_line: `count` characters of `text` and a line feed to
// STRIDS.aux_stream.
void write_ps_line(const char* text, std::int32_t count);

// write_ps_font_dictionary: the Type 3 font dictionary of font number n
// (1-6). Reads STRIDS.aux_stream.
void write_ps_font_dictionary(std::int32_t n);
