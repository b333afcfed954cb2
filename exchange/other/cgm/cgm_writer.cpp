// The CGM writer: write_cgm_element turns the pipeline's moves, draws,
// widths, colours and polygon sets into metafile elements in the character,
// binary or clear-text encoding that CGMSTA.encoding names.
//
// Sections: encoding helpers; the byte output; binary partitions; the
// headers; the elements; the entry.
#include "exchange/other/cgm/cgm_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/number_text.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "exchange/other/block_cgmout.h"
#include "exchange/other/block_cgmsta.h"
#include "output/page_output_steps.h"

namespace {

constexpr std::string_view MAKER = "Ostrel Software, Inc.";
constexpr std::string_view PRODUCT = " Zovozi CGM Output";
constexpr std::size_t OUTPUT_CHUNK = 1 << 16;  // bytes kept before they go to the file
constexpr std::int32_t PARTITION_END = 256;  // last position of the element buffer
constexpr std::int32_t SHORT_FORM_MOST = 30;  // parameter bytes of a short-form element
constexpr std::int32_t COLOUR_TABLE_SIZE = 16;
// The engine colour (1-based palette word) of CGM colour index 0-15.
constexpr std::int32_t TABLE_COLOURS[COLOUR_TABLE_SIZE] = {1, 2, 8, 5, 4, 3, 7, 6, 17, 18, 19, 20, 21, 22, 23, 24};
constexpr char ESC = 27;
constexpr std::string_view SOS = "\x1bX";
constexpr std::string_view ST = "\x1b\\";

enum Code : std::int32_t {
  CODE_DRAW = 2,
  CODE_MOVE = 3,
  CODE_WIDTH_FIRST = 10,
  CODE_WIDTH_LAST = 80,
  CODE_BEGIN = 100,
  CODE_COLOUR_FIRST = 900,
  CODE_COLOUR_LAST = 998,
  CODE_END = 999,
  CODE_POLYGON = 1000,
  CODE_CLOSE_BOUNDARY = 1001,
  CODE_END_POLYGON = 1002,
};

// Where the metafile stands between calls (besides CGMOUT).
struct Output {
  std::string bytes;  // written but not yet sent to the file
  bool open = false;  // between code 100 and code 999
  CgmWriteEnd end = CgmWriteEnd::WRITTEN;
} out;

CgmClock clock_in_force = nullptr;

std::int32_t encoding() { return CGMSTA.encoding; }

// ---- Encoding helpers ----

// A decimal right-aligned in `width` characters.
std::string right_aligned(std::int64_t v, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(v));
  return text;
}

// The 24 bits of a colour interleaved from the most significant bit (r7 g7
// b7 r6 ...) in four 6-bit groups, each on 0x40.
std::string char_colour(std::uint32_t rgb) {
  const std::uint32_t c[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
  std::uint32_t bits = 0;
  for (int bit = 7; bit >= 0; --bit)
    for (std::uint32_t component : c) bits = (bits << 1) | ((component >> bit) & 1);
  std::string s;
  for (int group = 3; group >= 0; --group) s += static_cast<char>(0x40 | ((bits >> (6 * group)) & 0x3F));
  return s;
}

std::string word_bytes(std::int32_t v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// put_cgm_fixed_real: the whole part as a word, then the fraction x 65536.
std::string fixed_real_bytes(float r) {
  const auto whole = static_cast<std::int32_t>(r);
  const auto fraction = static_cast<std::int32_t>(std::fabs(r - static_cast<float>(whole)) * 65536.0f);
  return word_bytes(whole) + word_bytes(fraction);
}

// ---- The byte output ----

void send_to_file() {
  if (out.bytes.empty()) return;
  if (out.end == CgmWriteEnd::WRITTEN) {
    std::int32_t written = 0;
    const auto n = static_cast<std::int32_t>(out.bytes.size());
    write_file_bytes_at_record(CGMSTA.file, 0, out.bytes.data(), n, written);
    if (written != n) out.end = CgmWriteEnd::WRITE_FAILED;
  }
  out.bytes.clear();
}

// write_cgm_bytes: binary records padded to an even length, clear-text
// records each one line ending in a line feed.
void write_cgm_bytes(std::string_view data) {
  if (out.end != CgmWriteEnd::WRITTEN) return;
  out.bytes += data;
  if (encoding() == CGM_BINARY && data.size() % 2 == 1) out.bytes += '\0';
  if (encoding() == CGM_CLEAR_TEXT) out.bytes += '\n';
  if (out.bytes.size() >= OUTPUT_CHUNK) send_to_file();
}

// ---- Binary partitions ----

unsigned char* buffer() { return reinterpret_cast<unsigned char*>(CGMOUT.buffer); }

void put_buffer_word(std::int32_t v) {
  buffer()[CGMOUT.pos - 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
  buffer()[CGMOUT.pos] = static_cast<unsigned char>(v & 0xFF);
  CGMOUT.pos += 2;
}

std::string_view buffer_bytes(std::int32_t n) { return {CGMOUT.buffer, static_cast<std::size_t>(n)}; }

// flush_cgm_partition: what the buffer holds as one partition (a short-form
// element when it is a whole element of at most 30 parameter bytes).
void flush_cgm_partition(bool final) {
  const std::int32_t length = CGMOUT.pos - 3;
  const bool header = buffer()[0] != 0 || buffer()[1] != 0;
  if (header && final && length <= SHORT_FORM_MOST) {
    buffer()[1] = static_cast<unsigned char>(buffer()[1] + length);
    write_cgm_bytes(buffer_bytes(CGMOUT.pos - 1));
  } else {
    if (header) {
      buffer()[1] = static_cast<unsigned char>(buffer()[1] | 31);
      write_cgm_bytes(buffer_bytes(2));
    }
    const std::int32_t word = length | (final ? 0 : 0x8000);
    buffer()[0] = static_cast<unsigned char>(word >> 8);
    buffer()[1] = static_cast<unsigned char>(word & 0xFF);
    write_cgm_bytes(buffer_bytes(CGMOUT.pos - 1));
  }
  buffer()[0] = buffer()[1] = 0;
  CGMOUT.pos = 3;
}

// Room for `n` more parameter bytes, a partition flushed when there is not.
void make_room(std::int32_t n) {
  if (CGMOUT.pos + n > PARTITION_END) flush_cgm_partition(false);
}

// ---- The headers ----

std::string picture_name() {
  std::array<std::int32_t, 2> now{};
  if (clock_in_force != nullptr)
    clock_in_force(now);
  else
    datim(now);
  return cgm_picture_name(now);
}

std::array<std::uint32_t, COLOUR_TABLE_SIZE> table_colours() {
  std::int32_t words[ENGINE_COLOURS] = {};
  read_palette_colours(words);
  std::array<std::uint32_t, COLOUR_TABLE_SIZE> rgb{};
  for (std::int32_t k = 0; k < COLOUR_TABLE_SIZE; ++k)
    rgb[k] = static_cast<std::uint32_t>(words[TABLE_COLOURS[k] - 1]) & 0xFFFFFF;
  return rgb;
}

void clear_text_header(const std::string& name, const std::string& picture, std::int32_t x, std::int32_t y) {
  write_cgm_bytes("BegMF \"" + name + "\";");
  write_cgm_bytes(" MFVersion 1;");
  write_cgm_bytes(" MFDesc \"" + std::string(MAKER) + std::string(PRODUCT) + "\";");
  write_cgm_bytes(" MFElemList DrawingPlus;");
  write_cgm_bytes(" VDCType Integer;");
  write_cgm_bytes(" IntegerPrec -32767 32767;");
  write_cgm_bytes(" RealPrec -32767.0 32767.0 4;");
  write_cgm_bytes(" ColrPrec 255;");
  write_cgm_bytes(" ColrValueExt 0 0 0 255 255 255;");
  write_cgm_bytes(" BegPic \"" + picture + "\";");
  write_cgm_bytes("  VDCIntegerPrec -32767 32767;");
  // One VDC unit is a thousandth of an inch.
  write_cgm_bytes("  ScaleMode Metric 0.0254;");
  write_cgm_bytes("  VDCExt 0, 0, " + std::to_string(x) + ", " + std::to_string(y) + ";");
  write_cgm_bytes("  BegPicBody;");
  write_cgm_bytes("   IntStyle Solid;");
  write_cgm_bytes("   ColrTable 0");
  for (std::uint32_t rgb : table_colours())
    write_cgm_bytes("   " + right_aligned(rgb >> 16, 4) + right_aligned((rgb >> 8) & 0xFF, 4) +
                    right_aligned(rgb & 0xFF, 4));
  write_cgm_bytes("   ;");
}

void character_header(const std::string& name, const std::string& picture, std::int32_t x, std::int32_t y) {
  using namespace std::string_literals;
  write_cgm_bytes("0 "s + std::string(ST) + std::string(SOS) + name + std::string(ST));
  write_cgm_bytes("1 A");
  write_cgm_bytes("1!"s + std::string(SOS) + std::string(MAKER) + std::string(PRODUCT) + std::string(ST));
  write_cgm_bytes("\x31\x2A\x1B\x58\x41\x1B\x5C"s);  // METAFILE ELEMENT LIST "A"
  write_cgm_bytes("\x31\x22\x40"s);  // VDC TYPE integer
  write_cgm_bytes("\x31\x23\x60\x50"s);  // INTEGER PRECISION 16
  write_cgm_bytes("\x31\x24\x60\x50\x70\x50\x70\x50\x41"s);  // REAL PRECISION 16, -16, -16, no exponents
  write_cgm_bytes("\x31\x26\x48"s);  // COLOUR PRECISION 8
  write_cgm_bytes("\x31\x29\x40\x40\x40\x40\x7F\x7F\x7F\x7F"s);  // COLOUR VALUE EXTENT
  write_cgm_bytes("0\""s + std::string(SOS) + picture + std::string(ST));
  write_cgm_bytes("\x33\x20\x60\x50"s);  // VDC INTEGER PRECISION 16
  // SCALING MODE metric, 0.0254 mm a VDC unit.
  write_cgm_bytes("\x32\x20\x41"s + encode_cgm_char_real(0.0254f));
  write_cgm_bytes("\x32\x25\x40\x40"s + encode_cgm_char_integer(x) + encode_cgm_char_integer(y));
  write_cgm_bytes("0#6!\x41"s);  // BEGIN PICTURE BODY, INTERIOR STYLE solid
  std::string table = "\x36\x30\x40\x40"s;  // COLOUR TABLE from index 0
  for (std::uint32_t rgb : table_colours()) table += char_colour(rgb);
  write_cgm_bytes(table);
}

// A short-form or long-form binary element with a string parameter.
void binary_string_element(std::int32_t header, std::string_view text) {
  const auto length = static_cast<std::int32_t>(text.size()) + 1;
  std::string e;
  if (length <= SHORT_FORM_MOST) {
    e = word_bytes(header | length);
  } else {
    e = word_bytes(header | 31) + word_bytes(length);
  }
  e += static_cast<char>(text.size());
  e += text;
  write_cgm_bytes(e);
}

void binary_header(const std::string& name, const std::string& picture, std::int32_t x, std::int32_t y) {
  using namespace std::string_literals;
  binary_string_element(0x0020, name.substr(0, 254));  // BEGIN METAFILE
  write_cgm_bytes("\x10\x22\x00\x01"s);  // METAFILE VERSION 1
  const std::string description = std::string(MAKER) + std::string(PRODUCT);
  write_cgm_bytes(word_bytes(0x105F) + word_bytes(static_cast<std::int32_t>(description.size()) + 1) +
                  static_cast<char>(description.size()) + description);
  write_cgm_bytes("\x11\x66\x00\x01\xFF\xFF\x00\x01"s);  // METAFILE ELEMENT LIST: drawing-plus
  write_cgm_bytes("\x10\x62\x00\x00"s);  // VDC TYPE integer
  write_cgm_bytes("\x10\x82\x00\x10"s);  // INTEGER PRECISION 16
  write_cgm_bytes("\x10\xA6\x00\x01\x00\x10\x00\x10"s);  // REAL PRECISION fixed 16.16
  write_cgm_bytes("\x10\xE2\x00\x08"s);  // COLOUR PRECISION 8
  write_cgm_bytes("\x11\x46\x00\x00\x00\xFF\xFF\xFF"s);  // COLOUR VALUE EXTENT
  binary_string_element(0x0060, picture);  // BEGIN PICTURE
  write_cgm_bytes("\x30\x22\x00\x10"s);  // VDC INTEGER PRECISION 16
  // SCALING MODE metric; the factor is always a floating-point real.
  const auto factor = std::bit_cast<std::uint32_t>(0.0254f);
  write_cgm_bytes("\x20\x26\x00\x01"s + word_bytes(static_cast<std::int32_t>(factor >> 16)) +
                  word_bytes(static_cast<std::int32_t>(factor & 0xFFFF)));
  write_cgm_bytes("\x20\xC8\x00\x00\x00\x00"s + word_bytes(x) + word_bytes(y) + "\x00\x80"s);  // VDC EXTENT, body
  write_cgm_bytes("\x52\xC2\x00\x01"s);  // INTERIOR STYLE solid
  std::string table = "\x54\x5F\x00\x31\x00"s;  // COLOUR TABLE, 49 bytes, from index 0
  for (std::uint32_t rgb : table_colours()) {
    table += static_cast<char>(rgb >> 16);
    table += static_cast<char>((rgb >> 8) & 0xFF);
    table += static_cast<char>(rgb & 0xFF);
  }
  write_cgm_bytes(table);
}

// The VDC of a paper coordinate in inches; false beyond the 16-bit range.
bool vdc_of(float inches, std::int32_t& v) {
  const float thousandths = inches * 1000.0f;
  if (!(std::fabs(thousandths) < static_cast<float>(CGM_VDC_MOST + 1))) return false;
  v = static_cast<std::int32_t>(thousandths);
  return true;
}

void begin_metafile() {
  out = Output{};
  out.open = true;
  CGMOUT.line_open = 0;
  CGMOUT.in_polygon = 0;
  CGMOUT.first_point = 0;
  CGMOUT.pending = 0;
  buffer()[0] = buffer()[1] = 0;
  // The whole keyed paper: the usable size and its margin, in inches.
  const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  std::int32_t x = 0, y = 0;
  if (!vdc_of((CMDSTA.move_point[1] + 0.5f * units) / units, x) ||
      !vdc_of((CMDSTA.move_point[2] + 0.5f * units) / units, y)) {
    out.end = CgmWriteEnd::OUT_OF_RANGE;
    return;
  }
  const std::string name = drawing_sheet_title();
  const std::string picture = picture_name();
  switch (encoding()) {
    case CGM_CHARACTER: character_header(name, picture, x, y); break;
    case CGM_BINARY: binary_header(name, picture, x, y); break;
    default: clear_text_header(name, picture, x, y); break;
  }
  CGMOUT.pos = 1;
}

// ---- The elements ----

std::string point_line(std::int32_t x, std::int32_t y) { return "    " + right_aligned(x, 7) + right_aligned(y, 7); }

// Clear text and binary: the open polyline ended before another element.
void end_open_polyline() {
  if (CGMOUT.line_open == 0) return;
  if (encoding() == CGM_BINARY) flush_cgm_partition(true);
  if (encoding() == CGM_CLEAR_TEXT) write_cgm_bytes("   ;");
}

void draw_to(std::int32_t ix, std::int32_t iy) {
  const bool polygon = CGMOUT.in_polygon == 1;
  switch (encoding()) {
    case CGM_CHARACTER: {
      std::string e = encode_cgm_char_integer(ix - CGMOUT.last_x) + encode_cgm_char_integer(iy - CGMOUT.last_y);
      if (polygon) e += '\x40';
      write_cgm_bytes(e);
      break;
    }
    case CGM_BINARY:
      make_room(polygon ? 6 : 4);
      put_buffer_word(ix);
      put_buffer_word(iy);
      if (polygon) put_buffer_word(0);
      break;
    default: write_cgm_bytes(point_line(ix, iy) + (polygon ? " Invis" : "")); break;
  }
  CGMOUT.last_x = ix;
  CGMOUT.last_y = iy;
  CGMOUT.line_open = 1;
}

void move_to(std::int32_t ix, std::int32_t iy) {
  const bool polygon = CGMOUT.in_polygon == 1;
  switch (encoding()) {
    case CGM_CHARACTER:
      if (!polygon) {
        write_cgm_bytes(" " + encode_cgm_char_integer(ix) + encode_cgm_char_integer(iy));
      } else if (CGMOUT.first_point == 1) {
        CGMOUT.first_point = 0;
        write_cgm_bytes(encode_cgm_char_integer(ix) + encode_cgm_char_integer(iy) + '\x40');
      } else {
        write_cgm_bytes(encode_cgm_char_integer(ix - CGMOUT.last_x) + encode_cgm_char_integer(iy - CGMOUT.last_y) +
                        '\x40');
      }
      break;
    case CGM_BINARY:
      if (!polygon) {
        end_open_polyline();
        buffer()[0] = 0x40;  // POLYLINE
        buffer()[1] = 0x20;
        CGMOUT.pos = 3;
        put_buffer_word(ix);
        put_buffer_word(iy);
      } else {
        make_room(6);
        put_buffer_word(ix);
        put_buffer_word(iy);
        put_buffer_word(0);
      }
      break;
    default:
      if (!polygon) {
        end_open_polyline();
        write_cgm_bytes("   Line");
        write_cgm_bytes(point_line(ix, iy));
      } else {
        write_cgm_bytes(point_line(ix, iy) + " Invis");
      }
      break;
  }
  CGMOUT.last_x = ix;
  CGMOUT.last_y = iy;
  CGMOUT.line_open = 1;
  CGMOUT.pending = 1;
}

// The pending move once more: a lone move becomes a two-point polyline.
void repeat_pending_point() {
  if (encoding() == CGM_CHARACTER) {
    write_cgm_bytes("\x40\x40");
    return;
  }
  draw_to(CGMOUT.last_x, CGMOUT.last_y);
}

void line_width(std::int32_t code) {
  const float w = static_cast<float>(code) / 10.0f;
  if (CGMOUT.in_polygon == 0) end_open_polyline();
  switch (encoding()) {
    case CGM_CHARACTER: write_cgm_bytes("5\"" + encode_cgm_char_real(w)); break;
    case CGM_BINARY: write_cgm_bytes(std::string("\x50\x64", 2) + fixed_real_bytes(w)); break;
    default: {
      char text[16];
      std::snprintf(text, sizeof text, "%3.1f", static_cast<double>(w));
      write_cgm_bytes(std::string("   LineWidth ") + text + ";");
      break;
    }
  }
  CGMOUT.line_open = 0;
}

void colour(std::int32_t c) {
  if (CGMOUT.in_polygon == 0) end_open_polyline();
  switch (encoding()) {
    case CGM_CHARACTER: write_cgm_bytes("5#" + encode_cgm_char_integer(c) + "6\"" + encode_cgm_char_integer(c)); break;
    case CGM_BINARY: {
      const char index = static_cast<char>(c & 0xFF);
      write_cgm_bytes(std::string("\x50\x81", 2) + index);
      write_cgm_bytes(std::string("\x52\xE1", 2) + index);
      break;
    }
    default:
      write_cgm_bytes("   LineColr " + right_aligned(c, 2) + ";");
      write_cgm_bytes("   FillColr " + right_aligned(c, 2) + ";");
      break;
  }
  CGMOUT.line_open = 0;
}

void start_polygon_set() {
  switch (encoding()) {
    case CGM_CHARACTER:
      write_cgm_bytes("'");
      CGMOUT.first_point = 1;
      break;
    case CGM_BINARY:
      end_open_polyline();
      buffer()[0] = 0x41;  // POLYGON SET
      buffer()[1] = 0x00;
      CGMOUT.pos = 3;
      break;
    default:
      end_open_polyline();
      write_cgm_bytes("   PolygonSet");
      break;
  }
  CGMOUT.in_polygon = 1;
  CGMOUT.line_open = 0;
}

void close_boundary(bool last) {
  if (CGMOUT.in_polygon == 0) return;  // no polygon set to close
  switch (encoding()) {
    case CGM_CHARACTER: write_cgm_bytes("\x40\x40\x42"); break;
    case CGM_BINARY:
      make_room(6);
      put_buffer_word(CGMOUT.last_x);
      put_buffer_word(CGMOUT.last_y);
      put_buffer_word(2);
      if (last) flush_cgm_partition(true);
      break;
    default:
      write_cgm_bytes(point_line(CGMOUT.last_x, CGMOUT.last_y) + " CloseInvis");
      if (last) write_cgm_bytes("   ;");
      break;
  }
  if (last) {
    CGMOUT.in_polygon = 0;
    CGMOUT.line_open = 0;
  }
}

void end_metafile() {
  using namespace std::string_literals;
  switch (encoding()) {
    case CGM_CHARACTER: write_cgm_bytes("0$0!"); break;
    case CGM_BINARY:
      if (CGMOUT.line_open == 1 && CGMOUT.in_polygon == 0) flush_cgm_partition(true);
      write_cgm_bytes("\x00\xA0\x00\x40"s);
      break;
    default:
      if (CGMOUT.line_open == 1 && CGMOUT.in_polygon == 0) write_cgm_bytes("   ;");
      write_cgm_bytes(" EndPic;");
      write_cgm_bytes("EndMF;");
      break;
  }
  send_to_file();
  out.open = false;
  CGMOUT.line_open = 0;
  CGMOUT.in_polygon = 0;
}

bool repeats_pending_move(std::int32_t code) {
  return code == CODE_MOVE || (code >= CODE_WIDTH_FIRST && code <= CODE_WIDTH_LAST) ||
         (code >= CODE_COLOUR_FIRST && code <= CODE_COLOUR_LAST) || code == CODE_END;
}

}  // namespace

// ---- Encoding helpers ----

std::string encode_cgm_char_integer(std::int32_t v) {
  const std::uint64_t magnitude = v < 0 ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
  const int bits = std::max(1, static_cast<int>(std::bit_width(magnitude)));
  const int count = bits / 5 + 1;
  std::string s;
  for (int k = 0; k < count; ++k) {
    const int shift = 5 * (count - 1 - k);
    int byte = 0x40 | static_cast<int>((magnitude >> shift) & (k == 0 ? 0x0F : 0x1F));
    if (k == 0 && v < 0) byte |= 0x10;
    if (k + 1 < count) byte |= 0x20;
    s += static_cast<char>(byte);
  }
  return s;
}

std::string encode_cgm_char_real(float r) { return encode_cgm_char_integer(static_cast<std::int32_t>(r * 65536.0f)); }

std::string cgm_picture_name(std::span<const std::int32_t, 2> date_time) {
  std::array<char, 20> text{};
  dtbcd(date_time, text);
  const std::int32_t hhmm = date_time[1];
  const std::int32_t hour = hhmm / 100, minute = hhmm % 100;
  char time[16];
  // 12:00 to 23:59 is afternoon.
  std::snprintf(time, sizeof time, " %d:%02d %s", (hour + 11) % 12 + 1, minute, hhmm >= 1200 ? "PM" : "AM");
  return std::string(text.data() + 9, 10) + time;
}

CgmClock set_cgm_clock(CgmClock clock) {
  const CgmClock before = clock_in_force;
  clock_in_force = clock;
  return before;
}

CgmWriteEnd cgm_write_end() { return out.end; }

// ---- The entry ----

void write_cgm_element(float& x, float& y, std::int32_t& code) {
  if (code == CODE_BEGIN) {
    begin_metafile();
    return;
  }
  // Nothing reaches a file that no begin opened, nor one that failed.
  if (!out.open || out.end != CgmWriteEnd::WRITTEN) {
    if (code == CODE_END) {
      out.bytes.clear();
      out.open = false;
    }
    return;
  }
  std::int32_t ix = 0, iy = 0;
  if ((code == CODE_MOVE || code == CODE_DRAW) && (!vdc_of(x, ix) || !vdc_of(y, iy))) {
    out.end = CgmWriteEnd::OUT_OF_RANGE;
    out.bytes.clear();
    return;
  }
  if (CGMOUT.pending == 1 && CGMOUT.in_polygon == 0 && repeats_pending_move(code)) repeat_pending_point();
  CGMOUT.pending = 0;
  if (code == CODE_MOVE) {
    move_to(ix, iy);
  } else if (code == CODE_DRAW) {
    // A draw after another element continues from the last point in a
    // polyline of its own, never as parameters of that element.
    if (CGMOUT.line_open == 0 && CGMOUT.in_polygon == 0) {
      move_to(CGMOUT.last_x, CGMOUT.last_y);
      CGMOUT.pending = 0;
    }
    draw_to(ix, iy);
  } else if (code >= CODE_WIDTH_FIRST && code <= CODE_WIDTH_LAST) {
    line_width(code);
  } else if (code >= CODE_COLOUR_FIRST && code <= CODE_COLOUR_LAST) {
    colour(code - 899);
  } else if (code == CODE_END) {
    end_metafile();
  } else if (code == CODE_POLYGON) {
    start_polygon_set();
  } else if (code == CODE_CLOSE_BOUNDARY || code == CODE_END_POLYGON) {
    close_boundary(code == CODE_END_POLYGON);
  }
}
