// The PDF writer (device code 11): five fixed objects around one page whose
// content stream is compressed line by line, the byte counts kept as the file
// is written so that the cross-reference table can be written at the end.
//
//   file routines   the C stream and the deflate stream
//   content state   the words kept between calls, paths, widths, colours
//   codes           begin, finish, points and attributes
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "output/page_choice.h"
#include "output/pdf/pdf_output.h"
#include "output/postscript/postscript_output.h"

// Widths are in inches, pen n at index n - 1. The pen codes multiply them by 72, so pen 10 at
// 0.010 strokes 0.72 points wide.
float pdf_pen_widths[16] = {0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f,
                            0.009f, 0.010f, 0.011f, 0.012f, 0.013f, 0.014f, 0.015f, 0.016f};

namespace {

// ---- file routines ------------------------------------------------------------------

constexpr std::size_t DEFLATE_CHUNK = 1024;

std::FILE* pdf_file = nullptr;
z_stream deflater{};
// True only between a successful deflateInit and its deflateEnd, so the state is released once and
// lines sent outside a stream are dropped.
bool deflating = false;

// Runs deflate with `flush` until it has taken all input (and, finishing,
// until the stream ends); the compressed bytes written.
std::int32_t pump(int flush) {
  std::int32_t written = 0;
  std::array<unsigned char, DEFLATE_CHUNK> out{};
  for (;;) {
    deflater.next_out = out.data();
    deflater.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&deflater, flush);
    const std::size_t have = out.size() - deflater.avail_out;
    if (have > 0 && pdf_file != nullptr)
      written += static_cast<std::int32_t>(std::fwrite(out.data(), 1, have, pdf_file));
    if (result == Z_STREAM_ERROR) break;
    // Room left in the block means deflate has used up the input; a full block may hide more
    // output, so the loop goes round again. Finishing waits for Z_STREAM_END instead. A short line
    // often yields 0 bytes, because deflate holds it back for a later call.
    if (flush == Z_FINISH ? result == Z_STREAM_END : deflater.avail_out != 0) break;
  }
  return written;
}

// ---- content state ---------------------------------------------------------------

constexpr float POINTS_PER_INCH = 72.0f;
constexpr float SAME_POINT = 0.001f;
constexpr std::int32_t COLOUR_ENTRIES = 23;

// DASH_ON means dashes are asked for and the next move writes the pattern. DASH_RESET means solid
// lines are asked for but "[] 0 d" is still to be written. DASH_PAINTED means the last path is
// finished, so the next move must write its "m" even at an unchanged point.
enum DashState : std::int32_t { DASH_NONE = 0, DASH_ON = 1, DASH_RESET = 2, DASH_PAINTED = 3 };

struct Point {
  float x;
  float y;
};

struct Content {
  float line_width = 0.24f;
  std::int32_t round_caps = 1;
  // Pen points are held at 0 or above, so this value cannot match the first move, which would
  // otherwise be skipped as a repeat.
  Point current{-1.0f, -1.0f};
  Point start{0.0f, 0.0f};
  bool current_point = false;  // the stream's path has a current point
  std::int32_t path_pending = 0;
  std::int32_t fill_mode = 0;
  std::int32_t dash_state = DASH_NONE;
  std::array<std::string, COLOUR_ENTRIES + 1> colours{};  // by table entry, 1-based
  bool colours_built = false;
};
Content pdf;

// IBCOM words 10-15, 30 and 111.
std::int32_t& part_bytes(std::int32_t part) { return IBCOM.words[9 + part]; }
std::int32_t& offset_word() { return IBCOM.words[29]; }
std::int32_t& stream_bytes() { return IBCOM.words[110]; }

// Content lines go through here so that the compressed byte count stays right. A painting operator
// ends the path, so a later draw has to open a new one.
void line(std::string_view text) {
  stream_bytes() += write_pdf_stream_line(text);
  if (text == "S" || text == "s" || text == "f" || text == "f*") pdf.current_point = false;
}

bool same(Point a, Point b) { return std::fabs(a.x - b.x) <= SAME_POINT && std::fabs(a.y - b.y) <= SAME_POINT; }

std::string pair(Point p) { return tenths_text(p.x, true) + " " + tenths_text(p.y, true); }

// Paints the pending path but leaves path_pending set; callers clear it or start a new path. A
// path from (72, 72) to (144, 72) and back ends where it started and is closed with "s"; one that
// stops at (144, 72) gets "S". A move without a draw also takes the "s" branch.
void end_of_path() {
  if (pdf.dash_state == DASH_ON || pdf.path_pending != 1) return;
  if (pdf.fill_mode == 1) {
    line("f");
    pdf.dash_state = DASH_PAINTED;
  } else {
    line(same(pdf.current, pdf.start) ? "s" : "S");
  }
}

// Follows an attribute change. A waiting DASH_RESET is kept, or the solid pattern would never be
// written.
void reset() {
  pdf.path_pending = 0;
  if (pdf.dash_state != DASH_RESET) pdf.dash_state = DASH_PAINTED;
}

// The pending path is painted first, because a stroke takes the dash pattern in force when it is
// painted.
void dash_reset() {
  end_of_path();
  line("[] 0 d");
  pdf.dash_state = DASH_PAINTED;
  pdf.path_pending = 0;
}

void width_line() { line(point_real_text(pdf.line_width, 6, true) + " w"); }

void build_colours() {
  std::int32_t words[ENGINE_COLOURS] = {};
  read_palette_colours(words);
  // An entry left empty counts as unknown, and write_pdf_color then falls back to black.
  pdf.colours.fill(std::string());
  pdf.colours[1] = "0.";
  for (std::int32_t k = 2; k <= COLOUR_ENTRIES && k < ENGINE_COLOURS; ++k)
    pdf.colours[static_cast<std::size_t>(k)] = device_colour_text(static_cast<std::uint32_t>(words[k]), 3);
  pdf.colours_built = true;
}

// ---- codes -----------------------------------------------------------------------

void object(std::int32_t part, std::initializer_list<std::string_view> lines) {
  for (std::string_view l : lines) part_bytes(part) += write_pdf_text(l, 1);
}

void begin_file(float x, float y) {
  // The counts are only ever added to, so a second file in the same run would get wrong offsets
  // without this.
  for (std::int32_t k = 0; k < 6; ++k) part_bytes(k) = 0;
  stream_bytes() = 0;
  part_bytes(0) += write_pdf_text("%PDF-1.2", 1);
  object(1, {"1 0 obj", "<<", "/Type /Catalog", "/Pages 2 0 R", ">>", "endobj"});
  object(2, {"2 0 obj", "<<", "/Type /Pages", "/Count 1", "/Kids [ 3 0 R ]", ">>", "endobj"});
  // Whole points, truncated; a size that lies within a hundredth of a point
  // below a whole one is that one: a metric drawing's page comes back from
  // millimetres a rounding short (10.5 inches as 755.99 points).
  const auto t = [](float v) {
    // The clamp keeps the value within what the integer cast can hold. The nudge points away from
    // zero, so 8.5 inches gives 612 and 755.5 points still gives 755.
    const double points = std::clamp(static_cast<double>(v) * POINTS_PER_INCH, -1.0e9, 1.0e9);
    return std::to_string(static_cast<std::int64_t>(points + (points >= 0.0 ? 0.01 : -0.01)));
  };
  const std::string media = "/MediaBox [ 0 0 " + t(x) + " " + t(y) + " ]";
  object(3, {"3 0 obj", "<<", "/Type /Page", "/Parent 2 0 R", "/Resources << /ProcSet [ /PDF ] >>", media,
             "/Contents 4 0 R", ">>", "endobj"});
  // The length is a reference to object 5, since the compressed size is known only once the stream
  // has ended.
  object(4, {"4 0 obj", "<<", "/Length 5 0 R", "/Filter /FlateDecode", ">>"});
  // The stream keyword may not be followed by a lone "\r", hence mode 2 here.
  part_bytes(4) += write_pdf_text("stream", 2);
  (void)begin_pdf_stream();
  pdf.line_width = ICNTL.pen_line_widths == 1 ? pdf_pen_widths[0] : 0.24f;
  pdf.round_caps = 1;
  for (std::string_view l : {"0.24 w", "1.42 M", "1 J", "1 j"}) line(l);
  pdf.fill_mode = 0;
  pdf.path_pending = 0;
  pdf.dash_state = DASH_NONE;
  pdf.current = {-1.0f, -1.0f};
  pdf.current_point = false;
  pdf.colours_built = false;  // the palette is read again for every file
}

// Ten digits, the 8 characters after them and "\r\n" make the fixed 20 bytes of a cross-reference
// entry.
std::string ten_digits(std::int64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%010lld", static_cast<long long>(std::max<std::int64_t>(v, 0)));
  return text;
}

void finish_file() {
  line("S");
  stream_bytes() += end_pdf_stream();
  // Added once, after the stream has ended, because ending it still releases held-back bytes.
  part_bytes(4) += stream_bytes();
  object(4, {"endstream", "endobj"});
  object(5, {"5 0 obj", std::to_string(stream_bytes()), "endobj"});
  (void)write_pdf_text("xref", 1);
  (void)write_pdf_text("0 6", 1);
  (void)write_pdf_text("0000000000 65535 f", 2);
  offset_word() = part_bytes(0);
  // Each offset is written before its object's size is added. The header takes 9 bytes and object
  // 1 takes 49, so the entries begin 9, 58. After the loop the word holds the position of "xref",
  // which startxref needs.
  for (std::int32_t k = 1; k <= 5; ++k) {
    (void)write_pdf_text(ten_digits(offset_word()) + " 00000 n", 2);
    offset_word() += part_bytes(k);
  }
  for (std::string_view l : {"trailer", "<<", "/Size 6", "/Root 1 0 R", ">>", "startxref"}) (void)write_pdf_text(l, 1);
  (void)write_pdf_text(std::to_string(offset_word()), 1);
  (void)write_pdf_text("%%EOF", 1);
}

void move(Point p) {
  // Moving to where the pen already stands keeps the path open, so the next draw extends it.
  if (pdf.dash_state == DASH_NONE && same(p, pdf.current)) return;
  if (pdf.dash_state == DASH_RESET) dash_reset();
  if (pdf.dash_state == DASH_PAINTED) pdf.dash_state = DASH_NONE;
  end_of_path();
  // Set after end_of_path, which compares the old current and start points.
  pdf.current = pdf.start = p;
  if (pdf.dash_state == DASH_ON) line("[10 5] 0 d");
  line(pair(p) + " m");
  pdf.current_point = true;
  pdf.path_pending = 1;
}

void draw(Point p) {
  if (pdf.dash_state == DASH_RESET) dash_reset();
  if (pdf.dash_state == DASH_PAINTED) pdf.dash_state = DASH_NONE;
  if (!pdf.current_point) {
    // A draw after the path was painted carries on from the current point.
    pdf.start = pdf.current;
    line(pair(pdf.current) + " m");
    pdf.current_point = true;
  }
  line(pair(p) + " l");
  pdf.current = p;
  // The first dashed segment is stroked at once. Later ones collect into ordinary paths, still
  // dashed because the pattern stays in force until "[] 0 d".
  if (pdf.dash_state == DASH_ON) {
    line("S");
    pdf.path_pending = 0;
    pdf.dash_state = DASH_PAINTED;
  } else {
    pdf.path_pending = 1;
  }
}

void raster_weight(std::int32_t n) {
  end_of_path();
  if (pdf.round_caps == 0) {
    line("1 J");
    pdf.round_caps = 1;
  }
  // Code 30 arrives as n = 3 and gives 2 * 0.72 + 0.36 = 1.8 points.
  pdf.line_width = n == 1 ? 0.24f : static_cast<float>(n - 1) * 0.72f + 0.36f;
  width_line();
  reset();
}

void decimal_weight() {
  end_of_path();
  const std::int32_t weight = std::max(ENTHDR.weight, 8);
  // Weights 12 and 13 both use entry 2; weights from 206 up use entry 99.
  const std::int32_t entry = std::clamp((weight - 8) / 2, 0, 99);
  const float width = SYSMOD.decimal_weights[entry] * POINTS_PER_INCH * CONREAL.real_params[0] * CMDSTA.units_scale;
  if (std::fabs(width - pdf.line_width) >= SAME_POINT) {
    const std::int32_t wanted = weight % 2 == 1 ? 1 : 0;
    if (wanted != pdf.round_caps) {
      line(wanted == 1 ? "1 J" : "0 J");
      pdf.round_caps = wanted;
    }
    pdf.line_width = width;
    width_line();
  }
  reset();
}

// The pen must be 1 to 16, which the caller's code range ensures. An unchanged width writes
// nothing, but the path is still ended.
void pen_width(std::int32_t pen) {
  end_of_path();
  const float width = pdf_pen_widths[pen - 1] * POINTS_PER_INCH;
  if (std::fabs(width - pdf.line_width) >= SAME_POINT) {
    if (pdf.round_caps == 0) {
      line("1 J");
      pdf.round_caps = 1;
    }
    pdf.line_width = width;
    width_line();
  }
  reset();
}

}  // namespace

// ---- file routines ------------------------------------------------------------------

void open_pdf_output(std::string_view name, std::int32_t& status) {
  if (pdf_file != nullptr) std::fclose(pdf_file);
  // Binary mode keeps the line ends as written, which the byte offsets rely on.
  pdf_file = std::fopen(std::string(name).c_str(), "wb");
  status = pdf_file != nullptr ? 0 : 1;
}

void close_pdf_output(std::int32_t& status) {
  // Covers a file closed before code 999 has ended its stream.
  if (deflating) {
    deflateEnd(&deflater);
    deflating = false;
  }
  // Closing flushes buffered output, so a late write error shows up in this status.
  if (pdf_file != nullptr) status = std::fclose(pdf_file);
  pdf_file = nullptr;
}

std::int32_t write_pdf_text(std::string_view text, std::int32_t mode) {
  if (pdf_file == nullptr) return 0;
  std::int32_t written = static_cast<std::int32_t>(std::fwrite(text.data(), 1, text.size(), pdf_file));
  if (mode == 1) written += static_cast<std::int32_t>(std::fwrite("\r", 1, 1, pdf_file));
  if (mode == 2) written += static_cast<std::int32_t>(std::fwrite("\r\n", 1, 2, pdf_file));
  return written;
}

std::int32_t begin_pdf_stream() {
  if (deflating) deflateEnd(&deflater);
  // Zeroed allocator fields make zlib use its own defaults.
  deflater = z_stream{};
  const int result = deflateInit(&deflater, 9);
  deflating = result == Z_OK;
  return result;
}

std::int32_t write_pdf_stream_line(std::string_view text) {
  if (!deflating) return 0;
  // The copy only has to live until pump returns, as pump takes all the input.
  std::string bytes(text);
  bytes.push_back('\r');
  deflater.next_in = reinterpret_cast<Bytef*>(bytes.data());
  deflater.avail_in = static_cast<uInt>(bytes.size());
  return pump(Z_NO_FLUSH);
}

std::int32_t end_pdf_stream() {
  std::int32_t written = 0;
  if (deflating) {
    deflater.next_in = nullptr;
    deflater.avail_in = 0;
    written = pump(Z_FINISH);
    deflateEnd(&deflater);
    deflating = false;
  }
  return written + write_pdf_text("", 1);
}

// ---- codes -------------------------------------------------------------------------

void write_pdf_color(std::int32_t colour) {
  if (!pdf.colours_built) build_colours();
  const std::int32_t k = device_colour_entry(colour);
  const bool known = k >= 1 && k <= COLOUR_ENTRIES && !pdf.colours[static_cast<std::size_t>(k)].empty();
  // Colours past the table are drawn black.
  if (!known || k == 1) {
    line("0. G");
    line("0. g");
    return;
  }
  const std::string& rgb = pdf.colours[static_cast<std::size_t>(k)];
  // Both colours are set, since a path may be stroked or filled.
  line(rgb + " RG");
  line(rgb + " rg");
}

void write_pdf_stroke(float& x, float& y, std::int32_t& code) {
  const std::int32_t c = code;
  if (c == 100) return begin_file(x, y);
  if (c == 999) return finish_file();
  if (c == 150) {
    // Dashes asked for again before any drawing cancel the waiting reset.
    if (pdf.dash_state == DASH_RESET) {
      pdf.dash_state = DASH_ON;
      return;
    }
    end_of_path();
    pdf.path_pending = 0;
    pdf.dash_state = DASH_ON;
    return;
  }
  if (c == 160) {
    pdf.dash_state = DASH_RESET;
    return;
  }
  if (c == 170) {
    if (pdf.dash_state == DASH_RESET) line("[] 0 d");
    end_of_path();
    pdf.dash_state = DASH_PAINTED;
    pdf.path_pending = 0;
    pdf.fill_mode = 1;
    return;
  }
  if (c == 180) {
    if (pdf.dash_state != DASH_ON && pdf.path_pending == 1) {
      line("f");
      pdf.dash_state = DASH_PAINTED;
    }
    pdf.path_pending = 0;
    pdf.fill_mode = 0;
    return;
  }
  if (c == 1000) {
    end_of_path();
    pdf.path_pending = 0;
    if (pdf.dash_state == DASH_RESET) line("[] 0 d");
    pdf.dash_state = DASH_PAINTED;
    return;
  }
  // Clearing the pending flag stops the next move from painting, so several contours gather in one
  // path for the single "f*" of code 1002. Its even-odd rule leaves inner contours as holes.
  if (c == 1001) {
    pdf.dash_state = DASH_PAINTED;
    pdf.path_pending = 0;
    return;
  }
  if (c == 1002) {
    if (pdf.path_pending == 1) pdf.dash_state = DASH_PAINTED;
    pdf.path_pending = 0;
    pdf.fill_mode = 0;
    line("f*");
    return;
  }
  if (c >= 900 && c <= 998) {
    // The old path is painted before the colour changes, and is ended even when no colour is
    // written.
    end_of_path();
    if (plot_color_mode == 1) write_pdf_color(c - 900);
    reset();
    return;
  }
  // Tested before the raster range, where 15 / 10 would select weight 1.
  if (c == 15) return decimal_weight();
  if (c >= 10 && c <= 80) return raster_weight(c / 10);
  if (c >= 801 && c <= 816) return pen_width(c - 800);
  // Pen codes that name no pen are not sent; they draw nothing.
  if (c >= 800 && c <= 899) return;
  x = std::max(x, 0.0f);
  y = std::max(y, 0.0f);
  const Point p{x * POINTS_PER_INCH, y * POINTS_PER_INCH};
  if (c == 3)
    move(p);
  else
    draw(p);
}
