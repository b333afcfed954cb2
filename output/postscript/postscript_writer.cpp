// The PostScript and EPS page writer (device code 4): the document frame
// with its header and measured EPS box, widths, colours, dashes, fills,
// polygons, arcs as Bezier curves, and the moves and draws of the strokes.
//
//   texts        line output, numbers, date, fitted dashes
//   state        the words kept between calls
//   painting     flush of the pending path, colour lines
//   codes        start, end, attributes, points, arcs
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/byte_file_buffer.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/number_text.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/device_palette.h"
#include "output/page_choice.h"
#include "output/postscript/postscript_output.h"

// ---- texts ----------------------------------------------------------------------

namespace {

// Lines wait here and go to their file a buffer at a time: a write per line
// cost a system call per line. Write results go unchecked, as for each line
// before.
ByteFileBuffer waiting;

}  // namespace

void put_ps_line(std::int32_t descriptor, std::string_view line) {
  // The standard streams are never the output file: text drawn with the
  // PostScript device outside an output run must not reach them.
  if (descriptor <= 2) return;
  (void)waiting.put_line(descriptor, line);
}

void flush_ps_output() { (void)waiting.flush(); }

std::string tenths_text(float value, bool strip) {
  // Held inside the 32-bit range so that a wild coordinate cannot overflow.
  const double tenths = std::trunc(std::clamp(static_cast<double>(value) * 10.0, -2.0e9, 2.0e9));
  const auto t = static_cast<std::int64_t>(tenths);
  if (t == 0) return "0.";
  std::string digits = std::to_string(t < 0 ? -t : t);
  std::string text = t < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - 1);
  text += '.';
  text += digits.back();
  if (strip)
    while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

void format_tenths(float value, std::int32_t strip, std::span<char> text) {
  if (text.size() < 4) return;
  const std::string s = tenths_text(value, strip >= 1);
  const std::size_t n = std::min(s.size(), text.size() - 4);
  const auto count = static_cast<std::int32_t>(n);
  std::memcpy(text.data(), &count, 4);
  std::memcpy(text.data() + 4, s.data(), n);
}

std::string point_real_text(float value, std::int32_t decimals, bool trim) {
  // The shared routines write the display's decimal mark; files always
  // take the point.
  const std::int32_t separator = SYSMOD.decimal_separator;
  SYSMOD.decimal_separator = 0;
  std::array<char, 40> record{};
  if (trim)
    flasc4(value, decimals, record);
  else
    flasc(value, decimals, record);
  SYSMOD.decimal_separator = separator;
  return std::string(prompt_record_text(record));
}

std::string ps_creation_date(std::string_view date_text, std::int32_t hhmm) {
  std::string date(date_text.substr(std::min<std::size_t>(9, date_text.size()), 10));
  std::replace(date.begin(), date.end(), '/', '-');
  std::int32_t h = hhmm >= 1300 ? hhmm - 1200 : hhmm;
  const std::int32_t minute = std::abs(h % 100);
  const std::string mm{static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
  std::string time;
  if (h < 100)
    time = "12:" + mm;
  else
    time = std::to_string(h / 100) + ":" + mm;
  return date + " " + time + (hhmm >= 1200 ? " PM" : " AM");
}

std::string fitted_dash_line(float length) {
  const auto d = static_cast<std::int32_t>(std::clamp(length + 0.5f, -1.0e9f, 1.0e9f));
  std::int32_t dash = 10, gap = 5;
  std::int32_t rem = ((d - 10) + ((d - 10) % 15) / 2) % 15;
  // Shortened dash, gap, dash in turn until the pattern ends near a dash
  // end; neither may reach zero, which would make the pattern divide by it.
  for (int turn = 0; rem > gap / 2; turn = (turn + 1) % 3) {
    std::int32_t& shortened = turn == 1 ? gap : dash;
    if (shortened <= 1) break;
    --shortened;
    const std::int32_t r = (d - dash) % (dash + gap);
    rem = ((d - dash) + r / 2) % (dash + gap);
  }
  return "[" + std::to_string(dash) + " " + std::to_string(gap) + "] " + std::to_string(rem) + " d";
}

std::int32_t device_colour_entry(std::int32_t c) {
  static constexpr std::int32_t FIRST_SEVEN[] = {1, 7, 4, 3, 2, 6, 5};
  if (c < 0) return std::max(c + 1, 0);
  if (c < 7) return FIRST_SEVEN[c];
  return c + 9;
}

std::string device_colour_text(std::uint32_t rgb, std::int32_t decimals) {
  std::string text;
  for (const int shift : {16, 8, 0}) {
    if (!text.empty()) text += ' ';
    text += point_real_text(static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f, decimals, true);
  }
  return text;
}

namespace {

// ---- state -----------------------------------------------------------------------

constexpr float POINTS_PER_INCH = 72.0f;
constexpr float SAME_POINT = 0.001f;
constexpr std::int32_t EPS_HEADER_LINES = 8;  // lines in front of the two box placeholders
constexpr std::int32_t COLOUR_ENTRIES = 23;

enum PathState : std::int32_t {
  PATH_NORMAL = 0,
  PATH_DASHED = 1,  // after 150: each segment gets a fitted dash and is stroked
  PATH_DASH_RESET = 2,  // after 160: the next drawing call restores the solid line
  PATH_PAINTED = 3,  // a path was just painted or an attribute just changed
};

enum Code : std::int32_t {
  CODE_DRAW = 2,
  CODE_MOVE = 3,
  CODE_WEIGHT_FIRST = 10,
  CODE_DECIMAL_WEIGHT = 15,
  CODE_WEIGHT_LAST = 80,
  CODE_START = 100,
  CODE_DASH_ON = 150,
  CODE_DASH_OFF = 160,
  CODE_FILL_ON = 170,
  CODE_FILL_OFF = 180,
  CODE_ARC_CENTRE = 300,
  CODE_ARC_WRITE = 399,
  CODE_COLOUR_FIRST = 900,
  CODE_COLOUR_LAST = 998,
  CODE_END = 999,
  CODE_POLYGON = 1000,
  CODE_POLYGON_NEXT = 1001,
  CODE_POLYGON_END = 1002,
};

struct Point {
  float x;
  float y;
};

struct WriterState {
  std::int32_t stream = -1;  // the file, copied at the start call
  bool eps = false;  // paper code 5 at the start call
  float current_width = 0.0f;  // points
  std::int32_t round_caps = 1;
  float box[4] = {};  // xmin, ymin, xmax, ymax in points
  bool box_started = false;
  Point last{-1.0f, -1.0f};  // last point of " m" or " l"
  Point subpath{0.0f, 0.0f};  // point of the last " m"
  bool current_point = false;  // the file's path has a current point
  std::int32_t path_pending = 0;
  std::int32_t fill_mode = 0;
  std::int32_t path_state = PATH_NORMAL;
  Point arc_centre{0.0f, 0.0f};
  float arc_radius = 0.0f;
  std::int32_t arc_pending = 0;
  std::int32_t arc_fill = 0;
  std::array<std::string, ENGINE_COLOURS + 1> colours{};  // colour texts by table entry (1-based)
  bool colours_built = false;
};

WriterState ps;

void put(std::string_view line) {
  put_ps_line(ps.stream, line);
  if (line == "S" || line == "s" || line == "f" || line == "eofill") ps.current_point = false;
}

// A coordinate: EPS keeps 3 (4 for curve points) decimals, a plain page tenths.
std::string coordinate(float v, std::int32_t eps_decimals = 3) {
  return ps.eps ? point_real_text(v, eps_decimals, true) : tenths_text(v, true);
}

std::string pair(Point p, std::int32_t eps_decimals = 3) {
  return coordinate(p.x, eps_decimals) + " " + coordinate(p.y, eps_decimals);
}

bool same(Point a, Point b) { return std::fabs(a.x - b.x) <= SAME_POINT && std::fabs(a.y - b.y) <= SAME_POINT; }

void widen_box(float xmin, float ymin, float xmax, float ymax) {
  if (!ps.eps) return;
  if (!ps.box_started) {
    ps.box[0] = xmin;
    ps.box[1] = ymin;
    ps.box[2] = xmax;
    ps.box[3] = ymax;
    ps.box_started = true;
    return;
  }
  ps.box[0] = std::min(ps.box[0], xmin);
  ps.box[1] = std::min(ps.box[1], ymin);
  ps.box[2] = std::max(ps.box[2], xmax);
  ps.box[3] = std::max(ps.box[3], ymax);
}

// ---- painting --------------------------------------------------------------------

// Paints the pending path: filled in fill mode, closed when it ends where it
// began, else stroked open.
void flush() {
  if (ps.path_pending != 1 || ps.path_state == PATH_DASHED) return;
  if (ps.fill_mode == 1) {
    put("f");
    ps.path_state = PATH_PAINTED;
  } else {
    put(same(ps.last, ps.subpath) ? "s" : "S");
  }
}

void after_attribute() {
  ps.path_pending = 0;
  if (ps.path_state != PATH_DASH_RESET) ps.path_state = PATH_PAINTED;
}

void build_colour_table() {
  std::int32_t words[ENGINE_COLOURS] = {};
  read_palette_colours(words);
  ps.colours.fill(std::string());
  ps.colours[1] = "0. 0. 0.";
  for (std::int32_t k = 2; k < static_cast<std::int32_t>(ps.colours.size()) && k < ENGINE_COLOURS; ++k) {
    ps.colours[static_cast<std::size_t>(k)] = device_colour_text(static_cast<std::uint32_t>(words[k]), 2);
  }
  ps.colours_built = true;
}

// ---- codes -----------------------------------------------------------------------

void start_document(float x, float y) {
  ps.stream = STRIDS.aux_stream;
  ps.eps = plot_paper_code == PAPER_EPS;
  // Only an EPS document claims the EPS conventions: a plain page has no
  // bounding box to go with them.
  put(ps.eps ? "%!PS-Adobe-2.0 EPSF-1.2" : "%!PS-Adobe-2.0");
  put("%%Creator:Ostrel Software Inc");
  put("%%For:Target Application");
  const std::string_view name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  const std::size_t end = name.find_last_not_of(' ');
  std::array<char, 16> sheet{};
  inasc(VIEWST.sheet_number, sheet);
  put("%%Title:" + std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1)) +
      ", sheet " + std::string(prompt_record_text(sheet)));
  std::int32_t now[2] = {};
  datim(now);
  char date[24] = {};
  dtbcd(now, std::span<char>(date, 20));
  put("%%CreationDate:" + ps_creation_date(std::string_view(date, 20), now[1]));
  if (ps.eps)
    write_ps_prolog();
  else
    write_ps_prolog_b();
  clear_ps_font_flags();
  const auto across = static_cast<std::int64_t>(std::clamp(x * POINTS_PER_INCH + 0.5f, -1.0e9f, 1.0e9f));
  const auto up = static_cast<std::int64_t>(std::clamp(y * POINTS_PER_INCH + 0.5f, -1.0e9f, 1.0e9f));
  if (!ps.eps && across > up) {
    const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
    put(point_real_text(CMDSTA.move_point[2] * POINTS_PER_INCH / units + 27.0f, 0, false) + " 0 translate 90 rotate");
  }
  ps.current_width = 0.24f;
  ps.round_caps = ps.eps ? 0 : 1;
  std::fill(std::begin(ps.box), std::end(ps.box), 0.0f);
  ps.box_started = false;
  ps.current_point = false;
  ps.path_pending = 0;
  ps.fill_mode = 0;
  ps.path_state = PATH_NORMAL;
  ps.arc_pending = 0;
  ps.arc_fill = 0;
}

// The measured box over the two placeholder lines, each kept at its length.
void write_boxes() {
  const auto t = [](float v) { return static_cast<std::int64_t>(std::clamp(v, -1.0e9f, 1.0e9f)); };
  const float* b = ps.box;
  std::string box = "%%BoundingBox:" + std::to_string(t(b[0] - 1.0f)) + " " + std::to_string(t(b[1] - 1.0f)) + " " +
                    std::to_string(t(b[2] + 1.0f)) + " " + std::to_string(t(b[3] + 1.0f));
  const std::string cx = std::to_string(t((b[0] + b[2]) / 2.0f));
  const std::string cy = std::to_string(t((b[1] + b[3]) / 2.0f));
  std::string centre = "%%TemplateBox:" + cx + " " + cy + " " + cx + " " + cy;
  // Nothing went to a standard stream, and none is read back.
  if (ps.stream <= 2) return;
  flush_ps_output();
  rewind_binary_file(ps.stream);
  // Past the eight lines in front of the placeholders (to the end of a
  // file that has fewer).
  std::vector<char> chunk(ByteFileBuffer::BYTES);
  const auto chunk_bytes = static_cast<std::int32_t>(chunk.size());
  std::int32_t feeds = 0, got = 1;
  while (feeds < EPS_HEADER_LINES && got > 0) {
    read_file_bytes_at_record(ps.stream, 0, chunk.data(), chunk_bytes, got);
    for (std::int32_t k = 0; k < got; ++k) {
      if (chunk[static_cast<std::size_t>(k)] == '\n' && ++feeds == EPS_HEADER_LINES) {
        seek_file_back(ps.stream, got - k - 1);  // to the byte after that line feed
        break;
      }
    }
  }
  std::string lines;
  for (std::string* line : {&box, &centre}) {
    line->resize(PS_BOX_LINE_CHARS, ' ');  // never longer than the placeholder
    lines += *line + '\n';
  }
  std::int32_t written = 0;
  write_file_bytes_at_record(ps.stream, 0, lines.data(), static_cast<std::int32_t>(lines.size()), written);
  // Back to the end of the file for whoever writes next.
  for (got = 1; got > 0;) read_file_bytes_at_record(ps.stream, 0, chunk.data(), chunk_bytes, got);
}

void end_document() {
  if (ps.arc_pending == 1) {
    // An arc that never got its angles writes nothing.
    ps.arc_pending = 0;
    ps.path_pending = 0;
  }
  flush();
  if (!ps.eps) put("showpage");
  put("%%Trailer");
  if (ps.eps) {
    put("_E end");
    write_boxes();
  }
  // The whole document is in the file at its end, whenever it is closed.
  flush_ps_output();
}

void set_width(std::int32_t code) {
  flush();
  if (code == CODE_DECIMAL_WEIGHT) {
    const std::int32_t weight = std::max(ENTHDR.weight, 8);
    const std::int32_t entry = std::clamp((weight - 8) / 2, 0, 99);
    const float width = SYSMOD.decimal_weights[entry] * POINTS_PER_INCH * CONREAL.real_params[0] * CMDSTA.units_scale;
    const std::int32_t wanted_caps = weight % 2 == 1 ? 1 : 0;
    if (wanted_caps != ps.round_caps) {
      put(wanted_caps == 1 ? "1 J" : "0 J");
      ps.round_caps = wanted_caps;
    }
    if (std::fabs(width - ps.current_width) >= SAME_POINT) {
      put(point_real_text(width, 2, false) + " w");
      ps.current_width = width;
    }
  } else {
    if (ps.round_caps == 1) {
      put("0 J");
      ps.round_caps = 0;
    }
    const float width = code == CODE_WEIGHT_FIRST ? 0.24f : static_cast<float>(code / 10 - 1) * 0.72f + 0.36f;
    put(point_real_text(width, 2, false) + " w");
    // Remembered too, so that a later decimal weight of the same width is
    // not taken as already in force when it is not.
    ps.current_width = width;
  }
  after_attribute();
}

void set_colour(std::int32_t colour) {
  flush();
  if (plot_color_mode == 1) write_ps_color(colour);
  after_attribute();
}

void write_arc(float a1, float a2) {
  const float r = ps.arc_radius;
  const Point c = ps.arc_centre;
  const float sweep = std::fabs(a2 - a1);
  const float per_segment = r > 36.0f ? (36.0f / r) * 90.0f : 90.0f;
  const auto n = std::clamp(static_cast<std::int32_t>(std::min(sweep / per_segment + 0.5f, 100.0f)), 1, 12);
  const float step = (a2 - a1) / static_cast<float>(n);
  constexpr float RADIANS = 3.14159265f / 180.0f;
  put(pair({r * std::cos(a1 * RADIANS) + c.x, r * std::sin(a1 * RADIANS) + c.y}) + " m");
  if (ps.path_state == PATH_DASHED) {
    const auto length = static_cast<std::int32_t>(std::min(sweep * r * 3.14159265f / 180.0f, 1.0e9f));
    std::int32_t dash = 10, gap = 5;
    float g = 5.0f;
    std::int32_t rem = length % 15;
    if (5.0f - static_cast<float>(rem / 2) <= 0.0f) {
      // Shorter dashes and gaps until the arc ends inside a gap's first part;
      // never down to an empty pattern.
      do {
        --dash;
        g -= 0.5f;
        gap = static_cast<std::int32_t>(g + 0.1f);
        rem = length % (dash + gap);
      } while (static_cast<float>(gap) - static_cast<float>(rem) / 2.0f < static_cast<float>(gap) / 3.0f && dash > 1 &&
               gap > 1);
    }
    const auto offset = static_cast<std::int32_t>(g - 0.5f * static_cast<float>(rem));
    put("[" + std::to_string(dash) + " " + std::to_string(gap) + "] " + std::to_string(offset) + " d");
  }
  for (std::int32_t k = 0; k < n; ++k) {
    const float t0 = (a1 + step * static_cast<float>(k)) * RADIANS;
    const float t1 = t0 + step * RADIANS;
    const float d = (t1 - t0) / 3.0f;
    const float q = std::cos(d) != 0.0f ? r / std::cos(d) : r;
    const Point p1{c.x + q * std::cos(t0 + d), c.y + q * std::sin(t0 + d)};
    const Point p2{c.x + q * std::cos(t1 - d), c.y + q * std::sin(t1 - d)};
    const Point p3{c.x + r * std::cos(t1), c.y + r * std::sin(t1)};
    put(pair(p1, 4) + " " + pair(p2, 4) + " " + pair(p3, 4) + " C");
  }
  if (ps.arc_fill == 1) {
    put("f");
    ps.arc_fill = 0;
  } else {
    put("S");
  }
  ps.path_pending = 0;
  ps.path_state = PATH_PAINTED;
  ps.arc_pending = 0;
}

void point(float x, float y, std::int32_t code) {
  const bool radius_call = ps.arc_pending == 1 && code != CODE_ARC_CENTRE;
  x = std::max(x, 0.0f);
  if (!radius_call) y = std::max(y, 0.0f);
  const Point p{x * POINTS_PER_INCH, y * POINTS_PER_INCH};
  if (radius_call) {
    const float r = std::fabs(p.x);
    widen_box(ps.arc_centre.x - r, ps.arc_centre.y - r, ps.arc_centre.x + r, ps.arc_centre.y + r);
  } else {
    widen_box(p.x, p.y, p.x, p.y);
  }
  if (code == CODE_MOVE && !radius_call && ps.path_state != PATH_DASHED && ps.path_state != PATH_PAINTED &&
      same(p, ps.last))
    return;
  if (ps.path_state == PATH_PAINTED) ps.path_state = PATH_NORMAL;
  if (radius_call) {
    ps.arc_radius = p.x;
    if (y < 0.0f) ps.arc_fill = 1;
    return;
  }
  if (code == CODE_ARC_CENTRE) {
    flush();
    ps.arc_centre = p;
    ps.path_pending = 1;
    ps.arc_pending = 1;
    return;
  }
  if (code == CODE_MOVE) {
    flush();
    ps.subpath = ps.last = p;
    put(pair(p) + " m");
    ps.current_point = true;
    ps.path_pending = 1;
    return;
  }
  if (!ps.current_point) {
    // A draw after the path was painted carries on from the pen's point.
    ps.subpath = ps.last;
    put(pair(ps.last) + " m");
    ps.current_point = true;
  }
  const bool dashed = ps.path_state == PATH_DASHED;
  if (dashed) put(fitted_dash_line(std::hypot(p.x - ps.last.x, p.y - ps.last.y)));
  put(pair(p) + " l");
  ps.last = p;
  if (dashed) {
    put("S");
    ps.path_pending = 0;
    ps.path_state = PATH_PAINTED;
  } else {
    ps.path_pending = 1;
  }
}

}  // namespace

void write_ps_color(std::int32_t colour) {
  if (last_device_colour == -1 || !ps.colours_built) build_colour_table();
  const std::int32_t k = device_colour_entry(colour);
  const bool known =
      k >= 1 && k < static_cast<std::int32_t>(ps.colours.size()) && !ps.colours[static_cast<std::size_t>(k)].empty();
  // Colours past the table are drawn black.
  const std::string& text = ps.colours[known ? static_cast<std::size_t>(k) : 1];
  put(text + (ps.eps ? " RGB" : " setrgbcolor"));
}

void write_postscript_stroke(float& x, float& y, std::int32_t& code) {
  const std::int32_t c = code;
  if (c == CODE_START) return start_document(x, y);
  if (c == CODE_END) return end_document();
  if (c == CODE_DASH_ON) {
    if (ps.path_state == PATH_DASH_RESET) {
      ps.path_state = PATH_DASHED;
      return;
    }
    flush();
    ps.path_pending = 0;
    ps.path_state = PATH_DASHED;
    return;
  }
  if (c == CODE_DASH_OFF) {
    ps.path_state = PATH_DASH_RESET;
    return;
  }
  if (c == CODE_FILL_ON) {
    if (ps.path_state == PATH_DASH_RESET) put("[] 0 d");
    flush();
    ps.path_pending = 0;
    ps.fill_mode = 1;
    ps.arc_fill = 1;
    ps.path_state = PATH_PAINTED;
    return;
  }
  if (c == CODE_POLYGON) {
    flush();
    ps.path_pending = 0;
    if (ps.path_state == PATH_DASH_RESET) put("[] 0 d");
    ps.path_state = PATH_PAINTED;
    return;
  }
  if (ps.path_state == PATH_DASH_RESET) {
    flush();
    put("[] 0 d");
    ps.path_pending = 0;
    ps.path_state = PATH_PAINTED;
  }
  const bool width_code = c == CODE_DECIMAL_WEIGHT || (c >= CODE_WEIGHT_FIRST && c <= CODE_WEIGHT_LAST && c % 10 == 0);
  if (width_code) return set_width(c);
  if (c >= CODE_COLOUR_FIRST && c <= CODE_COLOUR_LAST) return set_colour(c - CODE_COLOUR_FIRST);
  switch (c) {
    case CODE_FILL_OFF:
      if (ps.path_pending == 1 && ps.path_state != PATH_DASHED) {
        put("f");
        ps.path_state = PATH_PAINTED;
      }
      ps.path_pending = 0;
      ps.fill_mode = 0;
      ps.arc_fill = 0;
      return;
    case CODE_POLYGON_NEXT:
      ps.path_state = PATH_PAINTED;
      ps.path_pending = 0;
      return;
    case CODE_POLYGON_END:
      if (ps.path_pending == 1) ps.path_state = PATH_PAINTED;
      ps.path_pending = 0;
      ps.fill_mode = 0;
      ps.arc_fill = 0;
      put("eofill");
      return;
    case CODE_ARC_WRITE:
      if (ps.arc_pending == 1) return write_arc(x, y);
      break;
    default: break;
  }
  point(x, y, c);
}
