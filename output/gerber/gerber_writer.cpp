// write_gerber_stroke, the Gerber photoplotter writer: aperture selects by
// pen or size, moves, draws and counter-clockwise arcs as RS-274-D blocks,
// collected in a line buffer and written in lines of whole blocks.
//
// Sections: line lengths and coordinates; the aperture file; the writer's
// state; lines; blocks; write_gerber_stroke.
#include "output/gerber/gerber_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/construct/block_conreal.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_file_buffer.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/plot/plot_routine.h"

// ---- Line lengths and coordinates ----

std::size_t gerber_line_length(std::string_view pending) {
  // Zero means that nothing is to be written yet: the text is shorter than a line, or it holds no
  // finished block.
  if (pending.size() < GERBER_LINE_CHARS) return 0;
  std::size_t end = pending.substr(0, GERBER_LINE_CHARS).rfind('*');
  // A first block longer than the line is not split; the line runs over its length up to that
  // block's asterisk.
  if (end == std::string_view::npos) end = pending.find('*');
  return end == std::string_view::npos ? 0 : end + 1;
}

std::string format_gerber_coordinate(std::int32_t value, std::int32_t width, std::int32_t mode) {
  const bool negative = value < 0;
  // Widening comes before the negation because the lowest 32-bit value has no positive 32-bit
  // counterpart.
  const std::int64_t magnitude = negative ? -static_cast<std::int64_t>(value) : value;
  const std::string digits = std::to_string(magnitude);
  const std::string sign = negative ? "-" : "";
  // Removing leading zeros means not padding at all, so the width plays no part in this mode.
  if (mode == 1) return sign + digits;
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  // With width 5, 1250 becomes 01250, and mode 2 then shortens it to 0125. Digits beyond the width
  // are kept, and the sign is not counted in it.
  std::string field = digits.size() >= w ? digits : std::string(w - digits.size(), '0') + digits;
  if (mode == 2) {
    const std::size_t last = field.find_last_not_of('0');
    // A field of zeros alone has no last nonzero digit; erasing from index 1 leaves a single 0.
    field.erase(last == std::string::npos ? 1 : last + 1);
    if (field.empty()) field = "0";
  }
  return sign + field;
}

namespace {

// trunc(v) held to the 32-bit range.
std::int32_t truncated(double v) {
  // The comparison is negated so that a NaN also ends here, since converting one to an integer is
  // undefined.
  if (!(v > static_cast<double>(std::numeric_limits<std::int32_t>::min())))
    return std::numeric_limits<std::int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(v));
}

// The product is formed in single precision and cut toward zero: 1.25 at scale 10000 gives 12500.
// Above 16777216 units, single precision no longer holds every whole number.
std::int32_t output_units(float v) { return truncated(static_cast<double>(v * static_cast<float>(GBRFMT.scale))); }

std::string field(std::int32_t value) {
  return format_gerber_coordinate(value, GBRFMT.integer_digits + GBRFMT.decimal_digits, GBRFMT.zero_mode);
}

// A list-directed integer or real field; false when it is no number.
bool read_int(std::string_view text, std::int32_t& out) {
  if (text.empty()) return false;
  // strtol needs a NUL-ended string, which a view into the line is not.
  std::string s(text);
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The end pointer must reach the last character, so 12x is refused rather than read as 12.
  if (end != s.c_str() + s.size() || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool read_real(std::string_view text, float& out) {
  if (text.empty()) return false;
  std::string s(text);
  // strtof does not know the D exponent, so 1.5D-2 is turned into 1.5E-2 and read as 0.015.
  std::replace(s.begin(), s.end(), 'D', 'E');
  std::replace(s.begin(), s.end(), 'd', 'e');
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The fields of one line, separated by blanks, tabs or commas.
std::vector<std::string_view> fields_of(std::string_view line) {
  // The views point into the caller's line and hold only while it is unchanged. Runs of separators
  // count as one, so 1,,3 gives two fields, and a carriage return at the line's end is dropped.
  std::vector<std::string_view> out;
  std::size_t at = 0;
  auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
  while (at < line.size()) {
    while (at < line.size() && separator(line[at])) ++at;
    std::size_t end = at;
    while (end < line.size() && !separator(line[end])) ++end;
    if (end > at) out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

}  // namespace

// ---- The aperture file ----

std::string_view gerber_aperture_file_name(std::int32_t file_name_style) {
  if (file_name_style == 0) return "gerber_apertures";
  if (file_name_style == 2) return "gerber.ap";
  return "gerber_ap";
}

// A file that cannot be opened fails at the first header line and gives an empty table, with which
// gerber_aperture_for falls back to the default D-code for every size.
std::vector<GerberAperture> read_gerber_aperture_file(std::string_view name) {
  std::vector<GerberAperture> table;
  std::ifstream in{std::string(name)};
  std::string line;
  for (int header = 0; header < 2; ++header)
    if (!std::getline(in, line)) return table;
  while (table.size() < GERBER_APERTURES_MOST && std::getline(in, line)) {
    const std::vector<std::string_view> f = fields_of(line);
    if (f.empty()) continue;  // a list-directed read goes on past an empty line
    std::int32_t sequence = 0;
    GerberAperture a;
    // The first malformed line ends the reading, and the entries before it stay. The sequence
    // number must be an integer but is not kept; fields after the third are ignored.
    if (f.size() < 3 || !read_int(f[0], sequence) || !read_int(f[1], a.d_code) || !read_real(f[2], a.size)) break;
    table.push_back(a);
  }
  return table;
}

GerberAperture gerber_aperture_for(const std::vector<GerberAperture>& table, float size) {
  for (const GerberAperture& a : table)
    if (std::fabs(a.size - size) <= 0.0001f) return a;
  return GerberAperture{GERBER_DEFAULT_D_CODE, size};
}

// ---- The writer's state ----

namespace {

// An arc arrives over several calls, so its parts wait here: code 300 sets the centre, the next
// PEN_DRAW the radius, and code 399 brings the angles and writes the block.
struct GerberState {
  bool first_call = true;
  std::vector<GerberAperture> apertures;
  std::string pending;  // text not yet written
  ByteFileBuffer out;  // lines written, on their way to the file
  std::int32_t arc_centre[2] = {0, 0};  // output units
  std::int32_t arc_radius = 0;
  bool arc_pending = false;
};
GerberState gerber;

// The table is read once and kept until reset_gerber_writer; an empty result is kept too and not
// tried again at the next stroke.
void load_apertures() {
  if (!gerber.first_call) return;
  gerber.apertures = read_gerber_aperture_file(gerber_aperture_file_name(ICNTL.file_name_style));
  gerber.first_call = false;
}

// ---- Lines ----

void write_line(std::string_view text) {
  // A failed write is recorded in plot_output_failed and the writer carries on.
  if (!gerber.out.put_line(STRIDS.output_stream, text)) plot_output_failed = 1;
}

// At most one line a call, of whole blocks; the rest waits.
void write_full_line() {
  const std::size_t length = gerber_line_length(gerber.pending);
  if (length == 0) return;
  write_line(std::string_view(gerber.pending).substr(0, length));
  gerber.pending.erase(0, length);
}

// The pending text as one line, and everything written so far into the
// file.
void flush_all() {
  // The tail must enter the buffer before the flush, or it would stay behind in pending.
  if (!gerber.pending.empty()) {
    write_line(gerber.pending);
    gerber.pending.clear();
  }
  flush_gerber_output();
}

// ---- Blocks ----

void select_aperture(float& x, std::int32_t code) {
  std::int32_t p = code / 10;
  // Codes 10 to 100 give 1 to 10, and codes 800 to 900 give 80 to 90, moved down to 11 to 21. Code
  // 810 thus becomes 12 and reads upper_pen_sizes[1]. The values 9, 10 and 19 to 21 name no pen
  // and take x as the size.
  if (p > 10) p -= 69;
  const float scale = CONREAL.real_params[0];
  float size = x;
  if (p >= 1 && p <= 8) {
    size = scale * PLTMOD.pen_sizes[p - 1] * CMDSTA.units_scale;
  } else if (p >= 11 && p <= 18) {
    size = scale * PLTMOD.upper_pen_sizes[p - 11] * CMDSTA.units_scale;
  }
  const GerberAperture chosen = gerber_aperture_for(gerber.apertures, size);
  // A select by size learns the size of the aperture it got.
  if (p < 1 || (p > 8 && p < 11) || p > 18) x = chosen.size;
  // This is a reference to the shared plot setting, so the assignment below is seen outside this
  // writer as well.
  float& current = gerber_aperture_selected();
  // The requested size is compared, not the size of the aperture found, so two different sizes
  // served by one aperture each write a select.
  if (size == current) return;
  current = size;
  gerber.pending += "G54D" + std::to_string(chosen.d_code) + "*";
}

void append_arc(float a1, float a2) {
  const float two_pi = 2.0f * CMDSTA.pi;
  // A full turn gets identical angles so that start and end come out as the same point, which G75
  // draws as a whole circle. Rounding in the two cosines could otherwise part them by a unit.
  if (std::fabs(two_pi - std::fabs(a2 - a1)) <= 1e-6f) a2 = a1;
  // The cosine of a quarter turn is about -4e-8 in single precision. With centre 100 and radius
  // 10000 that would give 99.9996, cut to 99 instead of 100.
  auto axis = [](float v) { return std::fabs(v) < 1e-5f ? 0.0f : v; };
  const float c1 = axis(std::cos(a1)), s1 = axis(std::sin(a1));
  const float c2 = axis(std::cos(a2)), s2 = axis(std::sin(a2));
  const auto cx = static_cast<float>(gerber.arc_centre[0]), cy = static_cast<float>(gerber.arc_centre[1]);
  const auto r = static_cast<float>(gerber.arc_radius);
  const std::int32_t xs = truncated(cx + r * c1), ys = truncated(cy + r * s1);
  const std::int32_t xe = truncated(cx + r * c2), ye = truncated(cy + r * s2);
  const std::int32_t i = truncated(static_cast<double>(gerber.arc_centre[0]) - xs);
  const std::int32_t j = truncated(static_cast<double>(gerber.arc_centre[1]) - ys);
  // The pen moves to the start with D02, G75 allows an arc over several quadrants, G03 draws it
  // counter-clockwise, and G74 restores single-quadrant mode.
  gerber.pending += "G01X" + field(xs) + "Y" + field(ys) + "D02*G75*G03X" + field(xe) + "Y" + field(ye) + "I" +
                    field(i) + "J" + field(j) + "D01*G74*";
  // Until this is cleared, a PEN_DRAW is taken as a radius and draws no line.
  gerber.arc_pending = false;
}

}  // namespace

// This empties the line buffer alone; text still in gerber.pending stays until a full line or
// flush_all takes it.
void flush_gerber_output() {
  if (!gerber.out.flush()) plot_output_failed = 1;
}

// Text not yet written is dropped and the aperture file is read again at the next stroke. The zero
// size makes the next select of a nonzero size write its D-code.
void reset_gerber_writer() {
  gerber = GerberState{};
  gerber_aperture_selected() = 0.0f;
}

// ---- write_gerber_stroke ----

void write_gerber_stroke(float& x, float& y, std::int32_t& code) {
  load_apertures();
  if (code == PEN_MOVE) {
    gerber.pending += "G01X" + field(output_units(x)) + "Y" + field(output_units(y)) + "D02*";
  } else if (code == PEN_DRAW) {
    if (gerber.arc_pending)
      gerber.arc_radius = output_units(x);
    else
      gerber.pending += "G01X" + field(output_units(x)) + "Y" + field(output_units(y)) + "D01*";
  } else if ((code >= 10 && code <= 100) || (code >= 800 && code <= 900)) {
    select_aperture(x, code);
  } else if (code == 300) {
    gerber.arc_centre[0] = output_units(x);
    gerber.arc_centre[1] = output_units(y);
    gerber.arc_pending = true;
  } else if (code == 399) {
    append_arc(x, y);
  } else if (code == PEN_RESET) {
    flush_all();
    return;
  } else if (code == 999) {
    // M02 ends the program. The selected size is then forgotten so that a following document
    // writes its own select, while the aperture table stays loaded.
    gerber.pending += "XYD02M02*";
    flush_all();
    gerber_aperture_selected() = 0.0f;
    return;
  }
  write_full_line();
}
