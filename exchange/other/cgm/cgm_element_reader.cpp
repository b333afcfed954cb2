// The CGM element reader: element codes, integers, reals, strings, points
// and colours of the three encodings, from a byte source.
//
// Sections: sources; reading state; bytes; the keyword table; element codes;
// separators and element ends; integers; reals; strings and points; colours.
#include "exchange/other/cgm/cgm_element_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/exec/byte_files.h"
#include "engine/window/device_palette.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_writer.h"

// ---- Sources ----

std::int32_t CgmMemorySource::read(unsigned char* bytes, std::int32_t n) {
  if (n <= 0 || at_ >= static_cast<std::int64_t>(bytes_.size())) return 0;
  const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(n, bytes_.size() - at_));
  std::memcpy(bytes, bytes_.data() + at_, static_cast<std::size_t>(count));
  at_ += count;
  return count;
}

void CgmMemorySource::seek(std::int64_t at) { at_ = std::clamp<std::int64_t>(at, 0, bytes_.size()); }

namespace {
constexpr std::size_t FILE_BLOCK = 1 << 16;
}  // namespace

CgmFileSource::CgmFileSource(std::int32_t descriptor) : descriptor_(descriptor), block_(FILE_BLOCK) {
  rewind_binary_file(descriptor_);
}

std::int32_t CgmFileSource::read(unsigned char* bytes, std::int32_t n) {
  std::int32_t done = 0;
  while (done < n) {
    if (next_ == filled_) {
      block_start_ += static_cast<std::int64_t>(filled_);
      filled_ = next_ = 0;
      std::int32_t count = 0;
      read_file_bytes_at_record(descriptor_, 0, block_.data(), static_cast<std::int32_t>(block_.size()), count);
      if (count <= 0) break;
      filled_ = static_cast<std::size_t>(count);
    }
    const std::size_t take = std::min(filled_ - next_, static_cast<std::size_t>(n - done));
    std::memcpy(bytes + done, block_.data() + next_, take);
    next_ += take;
    done += static_cast<std::int32_t>(take);
  }
  return done;
}

void CgmFileSource::seek(std::int64_t at) {
  at = std::max<std::int64_t>(at, 0);
  if (at >= block_start_ && at <= block_start_ + static_cast<std::int64_t>(filled_)) {
    next_ = static_cast<std::size_t>(at - block_start_);
    return;
  }
  // Byte positions of the file layer count from 1.
  seek_file_position(descriptor_, static_cast<std::int32_t>(std::min<std::int64_t>(at + 1, INT32_MAX)));
  block_start_ = at;
  filled_ = next_ = 0;
}

namespace {

// ---- Reading state ----

constexpr std::int32_t STRING_MOST = 1024;
constexpr std::int32_t KEYWORD_MOST = 15;
constexpr std::int32_t NO_COLOUR_MATCH = 1000000;  // larger than any colour distance
// The palette word (1-based) of colour positions 1-15.
constexpr std::int32_t PALETTE_MAP[CGM_PALETTE_POSITIONS] = {1, 8, 5, 4, 3, 7, 6, 17, 18, 19, 20, 21, 22, 23, 24};
// Integers longer than this many continuation bytes would pass 32 bits.
constexpr int INTEGER_MOST_BYTES = 7;
constexpr int REAL_MOST_BYTES = 12;

struct Reading {
  CgmSource* source = nullptr;
  CgmSummary summary;
  bool continues = false;  // binary: another partition follows the current one
  bool ended = false;  // a read since the last element code met the end of the file
  bool passes_end = false;  // binary: the element's stated length runs past the end of the file
  std::int32_t black[3] = {0, 0, 0};  // colour value extent
  std::int32_t white[3] = {255, 255, 255};
  // Nearest palette position of colour positions 16-193 (index 0 is 16).
  std::array<std::int32_t, CGM_NEAREST_LAST - CGM_PALETTE_POSITIONS> nearest{};
} reading;

void summary_line(std::string_view line) {
  if (reading.summary) reading.summary(line);
}

std::string right_aligned(std::int64_t v, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(v));
  return text;
}

// ---- Bytes ----

// One byte, or -1 at the end of the file.
int next_byte() {
  unsigned char c = 0;
  if (reading.source == nullptr || reading.source->read(&c, 1) != 1) {
    reading.ended = true;
    return -1;
  }
  return c;
}

void push_back(std::int32_t n) {
  if (reading.source != nullptr && n > 0) reading.source->seek(reading.source->position() - n);
}

std::int64_t where() { return reading.source != nullptr ? reading.source->position() : 0; }

void seek_to(std::int64_t at) {
  if (reading.source != nullptr) reading.source->seek(at);
}

std::int32_t read_raw(unsigned char* bytes, std::int32_t n) {
  if (reading.source == nullptr || n <= 0) return 0;
  const std::int32_t got = reading.source->read(bytes, n);
  if (got < n) reading.ended = true;
  return got;
}

// A big-endian unsigned value of `n` (1-8) parameter bytes.
std::uint64_t read_unsigned(int n) {
  unsigned char b[8] = {};
  n = std::clamp(n, 1, 8);
  read_cgm_bytes(b, n);
  std::uint64_t v = 0;
  for (int k = 0; k < n; ++k) v = (v << 8) | b[k];
  return v;
}

std::int64_t read_signed(int n) {
  n = std::clamp(n, 1, 8);
  const std::uint64_t v = read_unsigned(n);
  if (n == 8) return static_cast<std::int64_t>(v);
  const std::uint64_t sign = std::uint64_t{1} << (8 * n - 1);
  return (v & sign) != 0 ? static_cast<std::int64_t>(v) - static_cast<std::int64_t>(sign << 1)
                         : static_cast<std::int64_t>(v);
}

// Binary byte counts of a precision in bits: 8, 16, 24 or 32 (16 otherwise).
int precision_bytes(std::int32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits / 8 : 2; }

std::int32_t to_int32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

float to_finite_float(double v) {
  if (!std::isfinite(v)) return 0.0f;
  constexpr double MOST = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -MOST, MOST));
}

// ---- The keyword table ----

struct Keyword {
  std::string_view text;
  std::int32_t element_class;
  std::int32_t id;
  std::int32_t length;  // 2 for the incremental point lists and ENDMFDEFAULTS
};
constexpr Keyword KEYWORDS[] = {
    {"BEGMF", 0, 1, 1},          {"ENDMF", 0, 2, 1},          {"BEGPIC", 0, 3, 1},
    {"BEGPICBODY", 0, 4, 1},     {"ENDPIC", 0, 5, 1},         {"MFVERSION", 1, 1, 1},
    {"MFDESC", 1, 2, 1},         {"VDCTYPE", 1, 3, 1},        {"INTEGERPREC", 1, 4, 1},
    {"REALPREC", 1, 5, 1},       {"INDEXPREC", 1, 6, 1},      {"COLRPREC", 1, 7, 1},
    {"COLRINDEXPREC", 1, 8, 1},  {"MAXCOLRINDEX", 1, 9, 1},   {"COLRVALUEEXT", 1, 10, 1},
    {"MFELEMLIST", 1, 11, 1},    {"BEGMFDEFAULTS", 1, 12, 1}, {"ENDMFDEFAULTS", 1, 12, 2},
    {"FONTLIST", 1, 13, 1},      {"CHARSETLIST", 1, 14, 1},   {"CHARCODING", 1, 15, 1},
    {"SCALEMODE", 2, 1, 1},      {"COLRMODE", 2, 2, 1},       {"LINEWIDTHMODE", 2, 3, 1},
    {"MARKERSIZEMODE", 2, 4, 1}, {"EDGEWIDTHMODE", 2, 5, 1},  {"VDCEXT", 2, 6, 1},
    {"BACKCOLR", 2, 7, 1},       {"VDCINTEGERPREC", 3, 1, 1}, {"VDCREALPREC", 3, 2, 1},
    {"AUXCOLR", 3, 3, 1},        {"TRANSPARENCY", 3, 4, 1},   {"CLIPRECT", 3, 5, 1},
    {"CLIP", 3, 6, 1},           {"LINE", 4, 1, 1},           {"INCRLINE", 4, 1, 2},
    {"DISJTLINE", 4, 2, 1},      {"INCRDISJTLINE", 4, 2, 2},  {"MARKER", 4, 3, 1},
    {"INCRMARKER", 4, 3, 2},     {"TEXT", 4, 4, 1},           {"RESTRTEXT", 4, 5, 1},
    {"APNDTEXT", 4, 6, 1},       {"POLYGON", 4, 7, 1},        {"INCRPOLYGON", 4, 7, 2},
    {"POLYGONSET", 4, 8, 1},     {"INCRPOLYGONSET", 4, 8, 2}, {"CELLARRAY", 4, 9, 1},
    {"GDP", 4, 10, 1},           {"RECT", 4, 11, 1},          {"CIRCLE", 4, 12, 1},
    {"ARC3PT", 4, 13, 1},        {"ARC3PTCLOSE", 4, 14, 1},   {"ARCCTR", 4, 15, 1},
    {"ARCCTRCLOSE", 4, 16, 1},   {"ELLIPSE", 4, 17, 1},       {"ELLIPARC", 4, 18, 1},
    {"ELLIPARCCLOSE", 4, 19, 1}, {"LINEINDEX", 5, 1, 1},      {"LINETYPE", 5, 2, 1},
    {"LINEWIDTH", 5, 3, 1},      {"LINECOLR", 5, 4, 1},       {"MARKERINDEX", 5, 5, 1},
    {"MARKERTYPE", 5, 6, 1},     {"MARKERSIZE", 5, 7, 1},     {"MARKERCOLR", 5, 8, 1},
    {"TEXTINDEX", 5, 9, 1},      {"TEXTFONTINDEX", 5, 10, 1}, {"TEXTPREC", 5, 11, 1},
    {"CHAREXPAN", 5, 12, 1},     {"CHARSPACE", 5, 13, 1},     {"TEXTCOLR", 5, 14, 1},
    {"CHARHEIGHT", 5, 15, 1},    {"CHARORI", 5, 16, 1},       {"TEXTPATH", 5, 17, 1},
    {"TEXTALIGN", 5, 18, 1},     {"CHARSETINDEX", 5, 19, 1},  {"ALTCHARSETINDEX", 5, 20, 1},
    {"FILLINDEX", 5, 21, 1},     {"INTSTYLE", 5, 22, 1},      {"FILLCOLR", 5, 23, 1},
    {"HATCHINDEX", 5, 24, 1},    {"PATINDEX", 5, 25, 1},      {"EDGEINDEX", 5, 26, 1},
    {"EDGETYPE", 5, 27, 1},      {"EDGEWIDTH", 5, 28, 1},     {"EDGECOLR", 5, 29, 1},
    {"EDGEVIS", 5, 30, 1},       {"FILLREFPT", 5, 31, 1},     {"PATTABLE", 5, 32, 1},
    {"PATSIZE", 5, 33, 1},       {"COLRTABLE", 5, 34, 1},     {"ASF", 5, 35, 1},
    {"ESCAPE", 6, 1, 1},         {"MESSAGE", 7, 1, 1},        {"APPLDATA", 7, 2, 1},
    {"EOF", -1, -1, 1},
};
static_assert(std::size(KEYWORDS) == 97);

// ---- Element codes ----

constexpr std::int32_t INVALID_CLASS = 8;

// An opcode byte in column/row form: "3/01".
std::string column_row(int c) {
  char text[8];
  std::snprintf(text, sizeof text, "%d/%02d", (c >> 4) & 0x0F, c & 0x0F);
  return text;
}

// A two-byte character opcode: (class, id), or class 8 for an invalid d.
bool character_code(int first, int d, std::int32_t& element_class, std::int32_t& id) {
  auto within = [d](int low, int high) { return d >= low && d <= high; };
  switch (first) {
    case '0': element_class = 0, id = d; return within(1, 5);
    case '1': element_class = 1, id = d <= 12 ? d : d - 1; return within(1, 16);
    case '2': element_class = 2, id = d; return within(1, 7);
    case '3': element_class = 3, id = d; return within(1, 6);
    case '4': element_class = 4, id = d + 11; return within(1, 8);
    case '5':
      element_class = 5;
      id = d <= 8 ? d : d - 8;
      return within(1, 8) || within(17, 28);
    case '6':
      element_class = 5;
      id = d <= 13 ? d + 20 : d + 17;
      return within(1, 13) || within(17, 18);
    case '7':
      if (d == 1 || d == 17) {
        element_class = 6, id = d == 1 ? 1 : 2;
        return true;
      }
      element_class = 7, id = d - 1;
      return within(2, 3);
    default: return false;
  }
}

void character_opcode(std::int32_t& element_class, std::int32_t& id, std::int32_t& length) {
  length = 0;
  const int c = next_byte();
  if (c < 0) {
    element_class = id = -1;
    return;
  }
  if (c >= 0x20 && c <= 0x2A) {
    element_class = 4;
    id = c - 31;
    return;
  }
  std::string bytes = column_row(c);
  if (c >= '0' && c <= '7') {
    const int b = next_byte();
    if (b < 0) {
      element_class = id = -1;
      return;
    }
    if (character_code(c, b - 31, element_class, id)) return;
    bytes += "   " + column_row(b);
  }
  summary_line("Invalid OpCode: " + bytes);
  element_class = INVALID_CLASS;
  id = 0;
}

// Whether the file holds every parameter byte an element states, in all
// its partitions (the first of `part` bytes, another following when
// `continues`); the position stays at the first partition's data.
bool binary_element_fits(std::int32_t part, bool continues) {
  const std::int64_t start = where();
  std::int64_t at = start;
  bool fits = true;
  for (;;) {
    unsigned char b[2];
    if (part > 0) {
      seek_to(at + part - 1);
      if (read_raw(b, 1) != 1) {
        fits = false;
        break;
      }
    }
    if (!continues) break;
    at += part + part % 2;
    seek_to(at);
    if (read_raw(b, 2) != 2) {
      fits = false;
      break;
    }
    const std::int32_t w = (b[0] << 8) | b[1];
    part = w & 32767;
    continues = (w & 0x8000) != 0;
    at += 2;
  }
  seek_to(start);
  reading.ended = false;
  return fits;
}

void binary_opcode(std::int32_t& element_class, std::int32_t& id, std::int32_t& length) {
  unsigned char b[2];
  if (read_raw(b, 2) != 2) {
    element_class = id = -1;
    length = 0;
    return;
  }
  const std::int32_t w = (b[0] << 8) | b[1];
  element_class = w >> 12;
  id = (w >> 5) & 127;
  length = w & 31;
  reading.continues = false;
  if (length == 31) {
    if (read_raw(b, 2) != 2) {
      element_class = id = -1;
      length = 0;
      return;
    }
    const std::int32_t w2 = (b[0] << 8) | b[1];
    length = w2 & 32767;
    reading.continues = (w2 & 0x8000) != 0;
  }
  CGMSTA.part_left = length;
  CGMSTA.part_used = 0;
  if (reading.continues) sum_cgm_partitions(length);
  reading.passes_end = !binary_element_fits(CGMSTA.part_left, reading.continues);
}

void clear_text_opcode(std::int32_t& element_class, std::int32_t& id, std::int32_t& length) {
  std::string keyword;
  read_cgm_keyword(keyword, KEYWORD_MOST);
  for (const Keyword& k : KEYWORDS)
    if (k.text == keyword) {
      element_class = k.element_class;
      id = k.id;
      length = k.length;
      return;
    }
  summary_line("Unknown Metafile Element: " + keyword);
  element_class = INVALID_CLASS;
  id = 0;
  length = 1;
}

// ---- Integers ----

std::int32_t character_integer() {
  int c = next_byte();
  if (c < 0) return 0;
  const bool negative = (c & 0x10) != 0;
  std::int64_t value = c & 0x0F;
  int bytes = 1;
  bool too_long = false;
  while ((c & 0x20) != 0) {
    c = next_byte();
    if (c < 0) break;
    if (++bytes > INTEGER_MOST_BYTES) {
      too_long = true;  // the rest of the run is read and dropped
      continue;
    }
    value = value * 32 + (c & 31);
  }
  if (too_long) summary_line("Invalid integer: more than 32 bits");
  return to_int32(negative ? -value : value);
}

bool digit_value(int c, int radix, int& v) {
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else
    return false;
  return v < radix;
}

// A clear-text number's start: the separators passed over, its sign taken,
// and the byte after it.
struct NumberStart {
  int c;  // the first byte after the sign, -1 at the end
  bool negative;
};
NumberStart clear_text_number_start() {
  skip_cgm_separators();
  int c = next_byte();
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    c = next_byte();
  }
  return {c, negative};
}

std::int32_t clear_text_integer() {
  auto [c, negative] = clear_text_number_start();
  std::int64_t value = 0;
  int radix = 10;
  bool radix_seen = false;
  for (;; c = next_byte()) {
    if (c == '$' || c == '_') continue;
    int v = 0;
    if (c == '#' && !radix_seen) {
      radix_seen = true;
      if (value < 2 || value > 16) {
        summary_line("Invalid integer radix" + right_aligned(std::min<std::int64_t>(value, 99999), 5));
        radix = 10;
      } else {
        radix = static_cast<int>(value);
      }
      value = 0;
      continue;
    }
    if (c < 0 || !digit_value(c, radix, v)) break;
    value = std::min<std::int64_t>(value * radix + v, std::int64_t{1} << 40);
  }
  if (c >= 0) push_back(1);
  return to_int32(negative ? -value : value);
}

// ---- Reals ----

float character_real(std::int32_t real_format, std::int32_t default_exponent) {
  int c = next_byte();
  if (c < 0) return 0.0f;
  const bool negative = (c & 0x10) != 0;
  const bool no_exponents = real_format == 1;
  const bool exponent_follows = !no_exponents && (c & 0x08) != 0;
  double mantissa = no_exponents ? (c & 0x0F) : (c & 0x07);
  int bytes = 1;
  while ((c & 0x20) != 0) {
    c = next_byte();
    if (c < 0) break;
    if (++bytes <= REAL_MOST_BYTES) mantissa = mantissa * 32 + (c & 31);
  }
  std::int32_t exponent = default_exponent;
  if (exponent_follows) exponent = character_integer();
  const double value = std::ldexp(mantissa, std::clamp(exponent, -1100, 1100));
  return to_finite_float(negative ? -value : value);
}

float binary_real(std::int32_t real_format) {
  switch (real_format) {
    case 2: {
      const std::int64_t whole = read_signed(4);
      const std::uint64_t fraction = read_unsigned(4);
      return to_finite_float(static_cast<double>(whole) + static_cast<double>(fraction) / 4294967296.0);
    }
    case 3: return to_finite_float(std::bit_cast<float>(static_cast<std::uint32_t>(read_unsigned(4))));
    case 4: return to_finite_float(std::bit_cast<double>(read_unsigned(8)));
    default: {
      const std::int64_t whole = read_signed(2);
      const std::uint64_t fraction = read_unsigned(2);
      return to_finite_float(static_cast<double>(whole) + static_cast<double>(fraction) / 65536.0);
    }
  }
}

float clear_text_real() {
  auto [c, negative] = clear_text_number_start();
  double digits = 0.0;
  int decimals = 0;
  bool point = false;
  std::int32_t exponent = 0;
  for (;; c = next_byte()) {
    if (c == '$' || c == '_') continue;
    if (c >= '0' && c <= '9') {
      digits = digits * 10.0 + (c - '0');
      if (point) ++decimals;
      continue;
    }
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c == 'e' || c == 'E') {
      exponent = clear_text_integer();
      c = -1;  // the exponent's reader pushed its end back
    }
    break;
  }
  if (c >= 0) push_back(1);
  const double value = digits * std::pow(10.0, std::clamp(exponent, -400, 400) - std::min(decimals, 400));
  return to_finite_float(negative ? -value : value);
}

// ---- Colours ----

std::int32_t colour_word(std::int32_t red, std::int32_t green, std::int32_t blue) {
  return (std::clamp(red, 0, 255) << 16) | (std::clamp(green, 0, 255) << 8) | std::clamp(blue, 0, 255);
}

std::int32_t distance(std::int32_t word, std::int32_t red, std::int32_t green, std::int32_t blue) {
  const std::int32_t dr = ((word >> 16) & 0xFF) - red, dg = ((word >> 8) & 0xFF) - green, db = (word & 0xFF) - blue;
  return dr * dr + dg * dg + db * db;
}

// The palette position (1-15) nearest to a colour: the first of equals.
std::int32_t nearest_position(std::span<const std::int32_t, CGM_PALETTE_WORDS> palette, std::int32_t word) {
  std::int32_t best = NO_COLOUR_MATCH, found = 1;
  for (std::int32_t p = 1; p <= CGM_PALETTE_POSITIONS; ++p) {
    const std::int32_t d =
        distance(palette[PALETTE_MAP[p - 1] - 1], (word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
    if (d < best) {
      best = d;
      found = p;
    }
  }
  return found;
}

// A colour of the packed list mode (precision 2): one byte.
void packed_colour(std::int32_t& red, std::int32_t& green, std::int32_t& blue) {
  const int c = std::max(next_byte(), 0);
  red = (((c >> 5) & 1) << 1) | ((c >> 2) & 1);
  green = (((c >> 4) & 1) << 1) | ((c >> 1) & 1);
  blue = (((c >> 3) & 1) << 1) | (c & 1);
}

}  // namespace

// ---- Reading state ----

CgmReading::CgmReading(CgmSource& source, CgmSummary summary) {
  reading = Reading{};
  reading.source = &source;
  reading.summary = std::move(summary);
  reading.nearest.fill(1);
  CGMSTA.vdc_type = 0;
  CGMSTA.vdc_int_prec = -1;
  CGMSTA.vdc_real_prec = -1;
  CGMSTA.vdc_real_exp = -1;
  CGMSTA.part_left = 0;
  CGMSTA.part_used = 0;
}

CgmReading::~CgmReading() { reading = Reading{}; }

// ---- Element codes ----

void read_cgm_opcode(std::int32_t& element_class, std::int32_t& id, std::int32_t& length) {
  reading.ended = false;
  reading.passes_end = false;
  switch (CGMSTA.encoding) {
    case CGM_CHARACTER: character_opcode(element_class, id, length); break;
    case CGM_BINARY: binary_opcode(element_class, id, length); break;
    default: clear_text_opcode(element_class, id, length); break;
  }
}

void read_cgm_keyword(std::string& text, std::int32_t most) {
  text.clear();
  skip_cgm_separators();
  for (bool first = true;; first = false) {
    const int c = next_byte();
    if (c < 0) {
      if (first) text = "EOF";
      return;
    }
    if (c == '$' || c == '_') continue;
    const bool lower = c >= 'a' && c <= 'z';
    if (!lower && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) {
      push_back(1);
      return;
    }
    if (static_cast<std::int32_t>(text.size()) < most) text += static_cast<char>(lower ? c - 'a' + 'A' : c);
  }
}

void skip_cgm_separators() {
  for (;;) {
    const int c = next_byte();
    if (c < 0) return;
    if (c == ' ' || (c >= 8 && c <= 13) || c == ',') continue;
    if (c == '%') {
      for (int d = next_byte(); d >= 0 && d != '%'; d = next_byte()) {
      }
      continue;
    }
    push_back(1);
    return;
  }
}

void skip_cgm_element_rest() {
  for (int c = next_byte(); c >= 0; c = next_byte()) {
    if (c == ';' || c == '/') return;
    if (c == '%' || c == '"' || c == '\'') {
      for (int d = next_byte(); d >= 0 && d != c; d = next_byte()) {
      }
    }
  }
}

void sum_cgm_partitions(std::int32_t& length) {
  const std::int64_t start = where();
  std::int64_t total = length;
  std::int32_t part = length;
  for (;;) {
    seek_to(where() + part + (part % 2));
    unsigned char b[2];
    if (read_raw(b, 2) != 2) break;
    const std::int32_t w = (b[0] << 8) | b[1];
    part = w & 32767;
    total += part;
    if ((w & 0x8000) == 0) break;
  }
  seek_to(start);
  length = to_int32(total);
}

// ---- Parameters ----

bool cgm_clear_text() { return CGMSTA.encoding == CGM_CLEAR_TEXT; }
bool cgm_binary() { return CGMSTA.encoding == CGM_BINARY; }
bool cgm_character() { return CGMSTA.encoding == CGM_CHARACTER; }

std::int32_t read_cgm_enumerated() {
  std::int32_t v = 0;
  read_cgm_integer(v, 16);
  return v;
}

void read_cgm_integer(std::int32_t& value, std::int32_t precision) {
  switch (CGMSTA.encoding) {
    case CGM_CHARACTER: value = character_integer(); break;
    case CGM_BINARY: value = to_int32(read_signed(precision_bytes(precision))); break;
    default: value = clear_text_integer(); break;
  }
}

void read_cgm_real(float& value, std::int32_t real_format, std::int32_t default_exponent) {
  switch (CGMSTA.encoding) {
    case CGM_CHARACTER: value = character_real(real_format, default_exponent); break;
    case CGM_BINARY: value = binary_real(real_format); break;
    default: value = clear_text_real(); break;
  }
}

void read_cgm_string(std::string& text, std::int32_t& length) {
  text.clear();
  auto keep = [&text](int c) {
    if (static_cast<std::int32_t>(text.size()) < STRING_MOST) text += static_cast<char>(c);
  };
  if (CGMSTA.encoding == CGM_CHARACTER) {
    const std::int64_t start = where();
    if (next_byte() != 27 || next_byte() != 'X') {
      seek_to(start);
    } else {
      for (int c = next_byte(); c >= 0; c = next_byte()) {
        if (c != 27) {
          keep(c);
          continue;
        }
        const int d = next_byte();
        if (d < 0 || d == '\\') break;
        keep(d);
      }
    }
  } else if (CGMSTA.encoding == CGM_BINARY) {
    unsigned char b = 0;
    read_cgm_bytes(&b, 1);
    std::int32_t n = b;
    if (n == 255) n = static_cast<std::int32_t>(read_unsigned(2) & 32767);
    unsigned char piece[256];
    while (n > 0) {
      const std::int32_t take = std::min<std::int32_t>(n, sizeof piece);
      const std::int32_t got = read_cgm_bytes(piece, take);
      for (std::int32_t k = 0; k < got; ++k) keep(piece[k]);
      if (got < take) break;
      n -= take;
    }
  } else {
    skip_cgm_separators();
    const int quote = next_byte();
    if (quote == '"' || quote == '\'') {
      for (int c = next_byte(); c >= 0; c = next_byte()) {
        if (c != quote) {
          keep(c);
          continue;
        }
        const int d = next_byte();
        if (d == quote) {
          keep(d);
          continue;
        }
        if (d >= 0) push_back(1);
        break;
      }
    }
  }
  length = static_cast<std::int32_t>(text.size());
}

void read_cgm_vdc(float& value) {
  if (CGMSTA.vdc_type == 0) {
    std::int32_t v = 0;
    read_cgm_integer(v, CGMSTA.vdc_int_prec);
    value = static_cast<float>(v);
  } else {
    read_cgm_real(value, CGMSTA.vdc_real_prec, CGMSTA.vdc_real_exp);
  }
}

void read_cgm_point(float& x, float& y) {
  const bool clear_text = CGMSTA.encoding == CGM_CLEAR_TEXT;
  if (clear_text) {
    skip_cgm_separators();
    if (const int c = next_byte(); c >= 0 && c != '(') push_back(1);
  }
  read_cgm_vdc(x);
  read_cgm_vdc(y);
  if (clear_text) {
    skip_cgm_separators();
    if (const int c = next_byte(); c >= 0 && c != ')') push_back(1);
  }
}

std::int32_t cgm_list_ends() {
  if (CGMSTA.encoding == CGM_BINARY) return CGMSTA.part_used >= CGMSTA.part_left && !reading.continues ? 1 : 0;
  if (CGMSTA.encoding == CGM_CLEAR_TEXT) skip_cgm_separators();
  const int c = next_byte();
  if (c < 0) return 1;
  push_back(1);
  if (CGMSTA.encoding == CGM_CHARACTER) return (c & 0x40) == 0 ? 1 : 0;
  return c == ';' || c == '/' ? 1 : 0;
}

std::int32_t read_cgm_bytes(unsigned char* bytes, std::int32_t count) {
  std::int32_t done = 0;
  std::memset(bytes, 0, static_cast<std::size_t>(std::max(count, 0)));
  if (CGMSTA.encoding != CGM_BINARY) return read_raw(bytes, count);
  while (count > 0) {
    const std::int32_t left = std::max(CGMSTA.part_left - CGMSTA.part_used, 0);
    if (left >= count || !reading.continues) {
      const std::int32_t take = std::min(left, count);
      const std::int32_t got = read_raw(bytes + done, take);
      CGMSTA.part_used += got;
      return done + got;
    }
    const std::int32_t got = read_raw(bytes + done, left);
    done += got;
    count -= got;
    if (got < left) return done;
    if (CGMSTA.part_left % 2 == 1) {
      unsigned char pad = 0;
      (void)read_raw(&pad, 1);
    }
    unsigned char b[2];
    if (read_raw(b, 2) != 2) return done;
    const std::int32_t w = (b[0] << 8) | b[1];
    CGMSTA.part_left = w & 32767;
    CGMSTA.part_used = 0;
    reading.continues = (w & 0x8000) != 0;
  }
  return done;
}

void end_cgm_element() {
  if (CGMSTA.encoding == CGM_CLEAR_TEXT) {
    skip_cgm_element_rest();
    return;
  }
  if (CGMSTA.encoding != CGM_BINARY) return;
  for (;;) {
    const std::int32_t left = std::max(CGMSTA.part_left - CGMSTA.part_used, 0);
    seek_to(where() + left);
    CGMSTA.part_used = CGMSTA.part_left;
    if (!reading.continues) break;
    unsigned char b = 0;
    if (read_cgm_bytes(&b, 1) == 0) return;  // steps into the next partition
  }
  if (CGMSTA.part_left % 2 == 1) {
    unsigned char pad = 0;
    (void)read_raw(&pad, 1);
  }
}

void cgm_step_back(std::int32_t count) { push_back(std::clamp<std::int64_t>(count, 0, where())); }

std::int32_t skip_cgm_to_string(std::int32_t most) {
  bool escape = false;
  for (std::int32_t k = 0; k < most; ++k) {
    const int c = next_byte();
    if (c < 0) return 0;
    if (escape && c == 'X') {
      push_back(2);
      return 1;
    }
    if (!escape && c >= 0x20 && c <= 0x3F) {
      push_back(1);
      return 0;
    }
    escape = c == 27;
  }
  return 0;
}

std::int64_t cgm_position() { return where(); }

std::int32_t cgm_file_ended() { return reading.ended ? 1 : 0; }

std::int32_t cgm_element_passes_end() { return reading.passes_end ? 1 : 0; }

std::int32_t cgm_point_bytes() {
  if (CGMSTA.vdc_type == 0) return 2 * precision_bytes(CGMSTA.vdc_int_prec);
  return CGMSTA.vdc_real_prec % 2 != 0 ? 8 : 16;
}

void skip_cgm_parameters(std::int32_t count) {
  unsigned char piece[255];
  while (count > 0) {
    const std::int32_t take = std::min<std::int32_t>(count, sizeof piece);
    if (read_cgm_bytes(piece, take) < take) return;
    count -= take;
  }
}

// ---- Colours ----

void set_cgm_colour_value_extent(const std::int32_t (&black)[3], const std::int32_t (&white)[3]) {
  std::copy_n(black, 3, reading.black);
  std::copy_n(white, 3, reading.white);
}

void scale_cgm_direct_colour(std::int32_t& red, std::int32_t& green, std::int32_t& blue) {
  std::int32_t* c[3] = {&red, &green, &blue};
  for (int k = 0; k < 3; ++k) {
    const std::int64_t low = reading.black[k], high = reading.white[k];
    std::int64_t v = *c[k];
    // An empty or reversed extent scales nothing: the value is only kept to 0-255.
    if (high > low) v = ((v - low) * 255 * 2 + (high - low)) / (2 * (high - low));
    *c[k] = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, 255));
  }
}

void read_cgm_direct_colour(std::int32_t& red, std::int32_t& green, std::int32_t& blue, std::int32_t precision) {
  red = green = blue = 0;
  if (CGMSTA.encoding == CGM_CHARACTER) {
    const std::int32_t p = precision >= 1 && precision <= 32 ? precision : 8;
    std::int64_t c[3] = {0, 0, 0};
    for (std::int32_t k = 0; k < p / 2; ++k) {
      const int b = std::max(next_byte(), 0);
      for (int bit = 5; bit >= 0; --bit) c[(5 - bit) % 3] = (c[(5 - bit) % 3] << 1) | ((b >> bit) & 1);
    }
    if (p % 2 == 1) {
      const int b = std::max(next_byte(), 0);
      for (int k = 0; k < 3; ++k) c[k] = (c[k] << 1) | ((b >> (5 - k)) & 1);
    }
    red = to_int32(c[0]);
    green = to_int32(c[1]);
    blue = to_int32(c[2]);
  } else if (CGMSTA.encoding == CGM_BINARY) {
    const int n = precision_bytes(precision);
    red = to_int32(static_cast<std::int64_t>(read_unsigned(n)));
    green = to_int32(static_cast<std::int64_t>(read_unsigned(n)));
    blue = to_int32(static_cast<std::int64_t>(read_unsigned(n)));
  } else {
    red = clear_text_integer();
    green = clear_text_integer();
    blue = clear_text_integer();
  }
}

void store_cgm_colour_entry(std::int32_t position, std::span<std::int32_t, CGM_PALETTE_WORDS> palette, std::int32_t red,
                            std::int32_t green, std::int32_t blue) {
  if (position < 1 || position > CGM_NEAREST_LAST) return;
  const std::int32_t word = colour_word(red, green, blue);
  if (position <= CGM_PALETTE_POSITIONS) {
    palette[PALETTE_MAP[position - 1] - 1] = word;
    return;
  }
  reading.nearest[position - CGM_PALETTE_POSITIONS - 1] = nearest_position(palette, word);
}

void read_cgm_colour_table(std::int32_t index, std::span<std::int32_t, CGM_PALETTE_WORDS> palette,
                           std::int32_t colour_precision, std::int32_t parameter_length) {
  std::int64_t position = static_cast<std::int64_t>(index) + 1;
  auto store = [&](std::int32_t r, std::int32_t g, std::int32_t b) {
    scale_cgm_direct_colour(r, g, b);
    if (position >= 1 && position <= CGM_NEAREST_LAST)
      store_cgm_colour_entry(static_cast<std::int32_t>(position), palette, r, g, b);
    ++position;
  };
  std::int32_t r = 0, g = 0, b = 0;
  if (CGMSTA.encoding == CGM_BINARY) {
    const std::int32_t bits = precision_bytes(colour_precision) * 8;
    const std::int64_t colours = static_cast<std::int64_t>(std::max(parameter_length, 0)) * 8 / bits / 3;
    for (std::int64_t k = 0; k < colours && cgm_list_ends() == 0; ++k) {
      read_cgm_direct_colour(r, g, b, colour_precision);
      store(r, g, b);
    }
    return;
  }
  std::int32_t mode = 0;
  if (CGMSTA.encoding == CGM_CHARACTER) read_cgm_integer(mode, 16);
  while (cgm_list_ends() == 0) {
    const std::int64_t before = where();
    if (mode == 1 && colour_precision == 2) {
      packed_colour(r, g, b);
      store(r, g, b);
    } else if (mode == 2 || mode == 3) {
      read_cgm_direct_colour(r, g, b, colour_precision);
      scale_cgm_direct_colour(r, g, b);
      std::int32_t count = 0;
      read_cgm_integer(count, 16);
      // Only the repeats that land on a position are stored.
      const std::int64_t n = std::max<std::int64_t>(count, 0);
      const std::int64_t last = std::min<std::int64_t>(position + n, CGM_NEAREST_LAST + 1);
      for (std::int64_t p = std::max<std::int64_t>(position, 1); p < last; ++p)
        store_cgm_colour_entry(static_cast<std::int32_t>(p), palette, r, g, b);
      position += n;
    } else {
      read_cgm_direct_colour(r, g, b, colour_precision);
      store(r, g, b);
    }
    if (where() == before) return;  // nothing a colour could be read from
  }
}

void read_cgm_colour(std::int32_t& slot, std::int32_t mode, std::int32_t index_precision,
                     std::int32_t colour_precision) {
  if (mode == 0) {
    std::int32_t index = 0;
    read_cgm_integer(index, index_precision);
    if (index >= 0 && index < CGM_PALETTE_POSITIONS) {
      slot = index;
    } else if (index >= CGM_PALETTE_POSITIONS && index < CGM_NEAREST_LAST) {
      slot = reading.nearest[index - CGM_PALETTE_POSITIONS] - 1;
    } else {
      slot = 0;
    }
    return;
  }
  std::int32_t r = 0, g = 0, b = 0;
  read_cgm_direct_colour(r, g, b, colour_precision);
  scale_cgm_direct_colour(r, g, b);
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  slot = nearest_position(std::span<const std::int32_t, CGM_PALETTE_WORDS>(palette, CGM_PALETTE_WORDS),
                          colour_word(r, g, b)) -
         1;
}
