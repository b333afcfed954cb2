// The MIF writer, output device 7 of the stroke pipeline: the state it keeps
// between calls (shared with the MIF text writer), its number, date and
// text helpers, and the record output on unit 11. The device entries
// write_mif_element and write_mif_text_line are declared with the other
// device writers (engine/display/output_devices.h).
//
// Codes of write_mif_element (x, y in paper inches, y up):
//   2 draw (during an arc: radius and fill flag), 3 move, 10-80 pen width
//   code (15 a decimal weight), 100 begin the file (paper width and height),
//   150 / 160 an entity begins / ends, 170 / 180 a filled polygon begins /
//   ends, 300 arc centre, 399 arc start and end angles in degrees, 999 end
//   the file, 1000 / 1001 / 1002 the first contour / the next contour / the
//   end of a filled polygon set.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The unit the MIF file is written on.
inline constexpr int MIF_UNIT = 11;

// Element states of MifWriterState::element_state.
enum MifElementState : std::int32_t {
  MIF_NORMAL = 0,
  MIF_IN_GROUP = 1,  // inside an entity bracket: each polyline carries the group
  MIF_GROUP_ENDED = 2,  // an entity bracket just ended
  MIF_NEW_ELEMENT = 3,  // the next move starts a new element
};

// What the writer keeps between calls, from the begin code to the end code.
struct MifWriterState {
  float page_height = 0.0f;  // the paper height given with the begin code (inches)
  bool pending = false;  // an open statement waits for its closing ">"
  std::int32_t element_state = MIF_NORMAL;  // MifElementState
  std::int32_t group_count = 0;  // entity brackets begun
  bool in_fill = false;  // a filled polygon or filled arc is being written
  std::int32_t polygon_set_mode = 0;  // 0, 1000 (first contour written) or 1001 (further contours)
  bool arc_pending = false;  // between an arc's centre call and its angle call
  float arc_centre[2] = {};  // x, y (y measured down the page)
  float arc_radius = 0.0f;  // inches
  float last_point[2] = {};  // x, y of the last point written
  float pen_width = 0.5f;  // last pen width written (points)
  bool round_caps = false;  // round caps were written last
  std::int32_t last_separation = -1;  // colour separation last written, -1 none
  std::int32_t last_font = -1;  // the text writer's last font number, -1 none
  std::int32_t last_size = -1;  // the text writer's last font size, -1 none
  bool write_failed = false;  // a record could not be written since the begin code
};

// The writer's state (one file at a time).
MifWriterState& mif_writer_state();

// A coordinate, size or angle: three decimals with the point, trailing
// zeros removed but the point kept ("1.25", "3.", "0.5"). Touches no
// shared words.
std::string mif_number(float v);

// The colour separation of an output colour (the entity colour 0-6 as it
// is, colours above 6 plus 9, highlight 7 and 14). Touches no shared words.
std::int32_t mif_separation_number(std::int32_t colour);

// The creation date of a packed date and time (datim's words): month, day
// and year as dtbcd orders them, joined by '-', a blank and the time on a
// 12-hour clock ("12-15-2020 3:07 PM"). Touches no shared words but the
// INTERNATIONAL_DATE setting.
std::string mif_creation_date(std::span<const std::int32_t, 2> date_time);

// The clock the creation date is taken from: datim unless a test put another
// in place (nullptr restores datim); returns the one in force before.
using MifClock = void (*)(std::span<std::int32_t, 2>);
MifClock set_mif_clock(MifClock clock);

// A text as the characters of a MIF string: apostrophe, grave accent, ">",
// backslash and tab as their backslash escapes, other characters outside
// printable ASCII as "\xnn " (two hexadecimal digits and a blank).
// mif_unescaped undoes them. Touch no shared words.
std::string mif_escaped(std::string_view text);
std::string mif_unescaped(std::string_view text);

// One record of the file on unit 11; a record that cannot be written is
// remembered in write_failed.
void write_mif_record(std::string_view record);
// The closing ">" of a pending statement.
void flush_mif_statement();

// write_mif_separation: the "<Separation nn>" statement of the current
// output colour (DSPSCR.screen_colour), when it differs from the last one.
void write_mif_separation();
