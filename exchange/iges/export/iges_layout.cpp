// The IGES records as written: the record buffer and its flushes, the
// parameter items, the directory entries, and the S, G and T sections.
//
// Sections: the record sinks; decisions; parameters; directory entries;
// start, global and terminate.
#include "exchange/iges/export/iges_layout.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/exec/number_text.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/blank_delete_common.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/real_text.h"

namespace {

std::size_t write_limit = 0;  // the tests' full disk; 0 none
// One tally for every sink: bytes taken into a file's buffer, whether or not they have reached the
// disk yet. Held records join it once they are written to a file, so a spilled sink counts its
// bytes at the spill and they count again when copied into another file. reset() zeroes it.
std::size_t bytes_written = 0;
std::size_t parameter_memory = 0;  // a test's bound; 0 the usual

// Indexed by IgesSection in flush_record, so the letters must stay in the order of that enum.
constexpr char SECTION_LETTERS[] = "SGDPT";

// At namespace scope and named directly here: the record routines reach it
// many times a record, and neither a function's own static (checked for its
// first use each time) nor a call to the public accessor is then paid.
IgesExportContext export_context;

// The buffer of an export file: a few large writes instead of many.
constexpr std::size_t FILE_BUFFER_BYTES = 1 << 16;
// Held records grow by blocks of this size.
constexpr std::size_t HELD_BLOCK_BYTES = 1 << 20;

// The decimal digits of `value` into `out` (room for 20); their count.
std::size_t decimal_digits(std::int64_t value, char* out) {
  // The longest case is the smallest 64-bit value, a sign and 19 digits: exactly the 20 characters
  // of room, with no terminator written.
  return static_cast<std::size_t>(std::to_chars(out, out + 20, value).ptr - out);
}

// `value` right-justified in the `width` columns at `at`, blank-filled;
// false (the columns left in any state) when its text is wider.
bool fill_right(char* at, std::int64_t value, std::size_t width, bool blank = false) {
  char* p = at + width;
  // Negated as unsigned, because the smallest 64-bit value has no positive counterpart and
  // negating it as signed would overflow.
  std::uint64_t u = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    // Tested before each digit goes in, so nothing is written left of `at`. With width 2, the
    // value 123 places 3 and 2, then fails with those two digits left behind.
    if (p == at) return false;
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (value < 0) {
    if (p == at) return false;
    *--p = '-';
  }
  // `blank` says the caller has already blanked the columns; otherwise what lies left of the
  // number would keep its old characters.
  if (!blank) std::memset(at, ' ', static_cast<std::size_t>(p - at));
  return true;
}

// A record's text as it is put together, without a string per field. Its
// room holds every field of a directory record at its widest (a record of
// 80 columns grows by at most 3 a field); text past the room is dropped.
// The room starts blank, so blank columns are only stepped over.
struct RecordText {
  char text[192];
  std::size_t size = 0;
  RecordText() { std::memset(text, ' ', sizeof text); }
  void add(std::string_view t) {
    const std::size_t n = std::min(t.size(), sizeof text - size);
    std::memcpy(text + size, t.data(), n);
    size += n;
  }
  void blanks(std::size_t n) { size += std::min(n, sizeof text - size); }
  // iges_right's text: in place when the digits fit the width, as they
  // nearly always do; a wider number overwrites what the try left.
  void right(std::int64_t value, std::size_t width) {
    // Passing blank = true relies on the constructor's spaces and on nothing having been written
    // past `size`. Only a successful try moves `size`; after a failed one the code below starts
    // again from the same column. A nine-digit number in a field of 8 is written whole and pushes
    // the later fields one column right.
    if (width <= sizeof text - size && fill_right(text + size, value, width, true)) {
      size += width;
      return;
    }
    char digits[20];
    const std::size_t n = decimal_digits(value, digits);
    if (n < width) blanks(width - n);
    add(std::string_view(digits, n));
  }
  std::string_view view() const { return {text, size}; }
};

// The first `width` characters of iges_right(value, width) at `at`; the
// width is fixed, so the blanks go in as one word.
template <std::size_t WIDTH>
void put_right(char* at, std::int64_t value) {
  static_assert(WIDTH <= 8);
  std::memcpy(at, "        ", WIDTH);
  if (fill_right(at, value, WIDTH, true)) return;
  char digits[20];
  const std::size_t n = decimal_digits(value, digits);
  std::memcpy(at, digits, std::min(n, WIDTH));  // wider: its first digits
}

}  // namespace

// The limit is compared with the running tally of bytes, so it covers the output of all sinks
// together since the last reset, not each file by itself.
void set_iges_write_limit(std::size_t bytes) { write_limit = bytes; }
void set_iges_parameter_memory(std::size_t bytes) { parameter_memory = bytes; }
std::size_t iges_parameter_memory() { return parameter_memory != 0 ? parameter_memory : PARAMETER_BYTES_HELD; }

// ---- The record sinks ----

bool IgesRecordSink::create(const std::string& path) {
  // Whatever this sink made before is deleted first, so a sink whose file is to be kept must not
  // be reused through create() or hold().
  remove();
  return open_new(path);
}

bool IgesRecordSink::open_new(const std::string& path) {
  // O_EXCL makes an existing file at the path a failure instead of overwriting it. Since path_ is
  // set only after success, a later remove() cannot delete a file that this sink did not create.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  buffer_.resize(FILE_BUFFER_BYTES);
  buffered_ = 0;
  path_ = path;
  failed_ = false;
  return true;
}

// Starts the sink in memory. Once more than `spill_bytes` are held, everything moves to a new file
// at `spill_path`, which is not opened before then; 0 means the records stay in memory however
// many there are.
void IgesRecordSink::hold(std::size_t spill_bytes, const std::string& spill_path) {
  remove();
  holding_ = true;
  spill_bytes_ = spill_bytes;
  spill_path_ = spill_path;
}

// Takes one record without its line end and adds the newline. It returns nothing: an error sets
// failed_, further output is then dropped, and the caller learns of it from failed(), close() or
// copy_into().
void IgesRecordSink::put(std::string_view record) {
  // Straight into the file's buffer when there is room and nothing to count.
  if (fd_ >= 0 && !failed_ && write_limit == 0 && record.size() < buffer_.size() - buffered_) {
    // The size test above is strict so that one byte is left for the newline. A holding sink has
    // no descriptor and so never comes this way.
    std::memcpy(buffer_.data() + buffered_, record.data(), record.size());
    buffered_ += record.size();
    buffer_[buffered_++] = '\n';
    bytes_written += record.size() + 1;
    return;
  }
  char line[128];
  if (record.size() >= sizeof line) {
    put_bytes(record);
    put_bytes("\n");
    return;
  }
  // Record and newline are joined first so that they go down as one piece, which for an 80-column
  // record means 81 bytes in a single call.
  std::memcpy(line, record.data(), record.size());
  line[record.size()] = '\n';
  put_bytes(std::string_view(line, record.size() + 1));
}

void IgesRecordSink::put_bytes(std::string_view bytes) {
  if (failed_) return;
  if (!holding_) {
    write_file(bytes);
    return;
  }
  // A piece is never split between blocks: if it does not fit, a new block is begun. Reserving the
  // block's full size up front means appending never moves the text already held.
  if (held_.empty() || held_.back().size() + bytes.size() > HELD_BLOCK_BYTES) {
    held_.emplace_back();
    held_.back().reserve(std::max(HELD_BLOCK_BYTES, bytes.size()));
  }
  held_.back().append(bytes);
  held_bytes_ += bytes.size();
  if (spill_bytes_ != 0 && held_bytes_ > spill_bytes_) spill();
}

void IgesRecordSink::write_file(std::string_view bytes) {
  // Reached with no open file, for instance after close() or a failed create(): the sink is marked
  // failed and the bytes are dropped.
  if (fd_ < 0) {
    failed_ = true;
    return;
  }
  std::size_t n = bytes.size();
  // The part that still fits is written and the sink then fails, as on a disk filling up. With a
  // limit of 100 and 81 bytes written, the next 81 are cut to 19. The inner comparison keeps the
  // subtraction from wrapping when the tally is already past the limit.
  if (write_limit != 0 && bytes_written + n > write_limit)
    n = write_limit > bytes_written ? write_limit - bytes_written : 0;
  bytes_written += n;
  if (n != bytes.size()) failed_ = true;
  for (const char* from = bytes.data(); n > 0;) {
    // The buffer is flushed only when it is full and more bytes are waiting, so the last part of a
    // file stays in memory until close().
    if (buffered_ == buffer_.size() && !flush_buffer()) return;
    const std::size_t take = std::min(n, buffer_.size() - buffered_);
    std::memcpy(buffer_.data() + buffered_, from, take);
    buffered_ += take;
    from += take;
    n -= take;
  }
}

bool IgesRecordSink::flush_buffer() {
  // write() may take fewer bytes than offered, so the loop goes on from where it stopped, and a
  // call interrupted by a signal is repeated. On an error the rest of the buffer is discarded and
  // failed_ set.
  for (std::size_t at = 0; at < buffered_;) {
    const ssize_t put = ::write(fd_, buffer_.data() + at, buffered_ - at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failed_ = true;
      buffered_ = 0;
      return false;
    }
    at += static_cast<std::size_t>(put);
  }
  buffered_ = 0;
  return true;
}

void IgesRecordSink::spill() {
  // Cleared before the file is opened, so that later records go to the file. If opening fails,
  // failed_ makes copy_into() report false, although the held blocks are still there.
  holding_ = false;
  if (!open_new(spill_path_)) {
    failed_ = true;
    return;
  }
  for (const std::string& block : held_) write_file(block);
  held_.clear();
  held_bytes_ = 0;
}

// Appends this sink's records to `out`, from memory or from the spilled file. The bytes go through
// put_bytes, not put, because they already carry their newlines. A spilled sink is closed here and
// its file read back by name, so a record put into it afterwards marks it failed.
bool IgesRecordSink::copy_into(IgesRecordSink& out) {
  if (holding_) {
    for (const std::string& block : held_) out.put_bytes(block);
    return !failed_ && !out.failed();
  }
  if (!close()) return false;
  std::FILE* in = std::fopen(path_.c_str(), "rb");
  if (in == nullptr) return false;
  // The file holds the records as lines already: copied in blocks.
  std::vector<char> block(FILE_BUFFER_BYTES);
  for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), in)) > 0;)
    out.put_bytes(std::string_view(block.data(), n));
  const bool read = std::ferror(in) == 0;
  std::fclose(in);
  return read && !out.failed();
}

// Gives the records held in memory; it is empty once they have spilled to a file.
std::string IgesRecordSink::text() const {
  std::string all;
  for (const std::string& block : held_) all += block;
  return all;
}

// The flush result can be ignored because flush_buffer records its error in failed_. A failing
// ::close counts too, since some file systems report a write error only there. With no file open
// it just reports whether the sink has failed.
bool IgesRecordSink::close() {
  if (fd_ < 0) return !failed_;
  (void)flush_buffer();
  if (::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

// Throws the output away: buffered bytes are not flushed, and the file is deleted even if close()
// finished it earlier, because path_ outlives close(). Every flag is back at its start, so the
// sink can be used again.
void IgesRecordSink::remove() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  buffered_ = 0;
  if (!path_.empty()) std::remove(path_.c_str());
  path_.clear();
  held_.clear();
  held_bytes_ = 0;
  holding_ = false;
  failed_ = false;
}

// Readies the counters and the record under construction for a new export. The column is 1-based,
// and the record must be all blanks because the writers fill in just the columns they use. The two
// sinks and defined_views are left as they are.
void IgesExportContext::reset() {
  std::fill(std::begin(counts), std::end(counts), 0);
  std::fill(std::begin(record), std::end(record), ' ');
  column = 1;
  pending = 0;
  bad_reals = 0;
  neutral_header = false;
  bytes_written = 0;
}

IgesExportContext& iges_export_context() { return export_context; }

// ---- Decisions ----

std::string iges_right(std::int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  // A number as wide as the field or wider comes back whole, so the result can be longer than
  // `width`.
  if (digits.size() >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

// The count is in bytes and covers the text alone: "INCH" becomes "4HINCH".
std::string iges_hollerith(std::string_view text) { return std::to_string(text.size()) + "H" + std::string(text); }

std::int32_t iges_colour_number(std::int32_t c, std::int32_t defined_views) {
  static constexpr std::array<std::int32_t, 6> BASIC = {2, 3, 4, 6, 5, 7};
  if (c >= 1 && c <= 6) return BASIC[static_cast<std::size_t>(c - 1)];
  if (c >= 7 && c <= 14) return -(2 * defined_views + 2 * (c - 7) + 1);
  return 8;
}

// Native 1 to 7 become 2 to 8, which stays within the 8 gradations declared in the global section;
// anything else gives 0, the receiver's default.
std::int32_t iges_weight_number(std::int32_t w) { return w >= 1 && w <= 7 ? w + 1 : 0; }

// Each result is exactly 8 characters, blanks included, because directory_record_2 adds it
// unpadded and the columns after it depend on its length.
std::string iges_category_keyword(std::int32_t type, std::int32_t form, std::int32_t native_type) {
  switch (type) {
    case 116: return "   POINT";
    case 110: return "    LINE";
    case 100: return "     ARC";
    case 104: return "   CONIC";
    case 112: return native_type == TYPE_PLANAR_SPLINE ? "2D SPLIN" : "        ";
    case 106: return "COP DATA";
    case 124: return "  MATRIX";
    case 202: return " ANG DIM";
    case 206: return " DIA DIM";
    case 210: return "   LABEL";
    case 212: return "    NOTE";
    case 214: return "  LEADER";
    case 216: return " LIN DIM";
    case 218: return " ORD DIM";
    case 222: return " RAD DIM";
    case 230: return " SECTION";
    case 314: return "   COLOR";
    case 402: return form == 7 ? "   GROUP" : "        ";
    case 404: return " DRAWING";
    case 410: return "    VIEW";
    case 406:
      if (form == 15) return "DRW NAME";
      if (form == 16) return "DRW SIZE";
      if (form == 17) return "DRW UNIT";
      return "        ";
    default: return "        ";
  }
}

// Four two-digit codes: blank status, subordinate, use, hierarchy. The tests on the subordinate
// digit run in order and later ones win: codes 2 and 3 override the attribute flag, and group
// membership counts only for code 0, where it overrides the flag as well. A blanked entity in one
// group, with subordinate code 0 and use code 1, gives "01020100".
std::string iges_status_number(const IgesHeaderFields& h, std::int32_t subordinate_code, std::int32_t use_code) {
  char subordinate = '0';
  if (subordinate_code == 1) subordinate = '1';
  if (h.attribute_flag != 0) subordinate = '1';
  if (subordinate_code == 2) subordinate = '2';
  if (subordinate_code == 3) subordinate = '3';
  if (subordinate_code == 0 && h.group_count > 0) subordinate = '2';
  const char status[8] = {
      '0', h.blanked != 0 ? '1' : '0', '0', subordinate, '0', use_code == 0 ? '0' : use_code == 1 ? '1' : '2', '0',
      '0'};
  return std::string(status, sizeof status);
}

namespace {

void directory_record_1(RecordText& r, std::int32_t type, std::int32_t pointer, std::int32_t font, std::int32_t level,
                        std::int32_t matrix, std::string_view status, std::int32_t first) {
  // Seven fields of 8, 8 blanks and the 8-character status fill columns 1 to 72, leaving D for
  // column 73 and the sequence number for 74 to 80.
  for (const std::int32_t field : {type, pointer, 1, font, level, 0, matrix}) r.right(field, 8);
  r.blanks(8);
  r.add(status);
  r.add("D");
  r.right(first, 7);
}

void directory_record_2(RecordText& r, std::int32_t type, std::int32_t weight, std::int32_t colour, std::int32_t lines,
                        std::int32_t form, std::string_view label, std::int32_t second) {
  for (const std::int32_t field : {type, weight, colour, lines, form}) r.right(field, 8);
  r.blanks(16);
  r.add(label);
  r.blanks(8);
  r.add("D");
  r.right(second, 7);
}

}  // namespace

std::string iges_directory_record_1(std::int32_t type, std::int32_t pointer, std::int32_t font, std::int32_t level,
                                    std::int32_t matrix, std::string_view status, std::int32_t first) {
  RecordText r;
  directory_record_1(r, type, pointer, font, level, matrix, status, first);
  return std::string(r.view());
}

std::string iges_directory_record_2(std::int32_t type, std::int32_t weight, std::int32_t colour, std::int32_t lines,
                                    std::int32_t form, std::string_view label, std::int32_t second) {
  RecordText r;
  directory_record_2(r, type, weight, colour, lines, form, label, second);
  return std::string(r.view());
}

std::string iges_date_text(std::int32_t packed, bool international) {
  const std::int32_t words[2] = {packed, 0};
  char text[20];
  write_date_time_text(std::span<const std::int32_t, 2>(words), std::span<char>(text), international);
  // The date is the 10 characters from offset 9 of the date and time text; the start section's
  // padding counts on that length.
  return std::string(text + 9, 10);
}

std::string iges_generation_time(const std::tm& t) {
  char text[40];
  // Each part is cut to two digits, so the text is always 13 characters, which the global section
  // relies on when it puts a fixed "13H" in front.
  std::snprintf(text, sizeof text, "%02d%02d%02d.%02d%02d%02d", (t.tm_year + 1900) % 100, (t.tm_mon + 1) % 100,
                t.tm_mday % 100, t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
  return text;
}

// ---- Parameters ----

namespace {

// Parameter records give up columns 65 to 72 to the number of the directory entry they belong to.
std::int32_t data_width(IgesSection section) { return section == IGES_P ? 64 : 72; }

// Completes the 80 columns, sends the record to its sink and leaves a blank one. `inside_entity`
// is true for a record the entity continues beyond; these are tallied in `pending`, and end_entity
// adds the last one.
void flush_record(IgesSection section, std::int32_t unit, bool inside_entity) {
  IgesExportContext& c = export_context;
  c.record[72] = SECTION_LETTERS[section];
  // The entity's directory entry is not written yet, so its first line will be the count so far
  // plus one. This holds only if the parameters are finished before the entry and no other entry
  // comes between.
  if (section == IGES_P) put_right<8>(c.record + 64, c.counts[IGES_D] + 1);
  ++c.counts[section];
  put_right<7>(c.record + 73, c.counts[section]);
  (unit == IGES_FILE_UNIT ? c.file : c.scratch).put(std::string_view(c.record, 80));
  std::fill(std::begin(c.record), std::end(c.record), ' ');
  c.column = 1;
  if (inside_entity) ++c.pending;
}

void put_at_column(std::string_view text) {
  IgesExportContext& c = export_context;
  const auto at = static_cast<std::size_t>(c.column - 1);
  const std::size_t n = std::min(text.size(), sizeof c.record - at);
  std::memcpy(c.record + at, text.data(), n);
  c.column += static_cast<std::int32_t>(text.size());
}

// Ends the list with a semicolon and always flushes, so the next entity starts on a record of its
// own. `lines_out` is set here and nowhere earlier: the full records before this one, plus this
// one.
void end_entity(IgesSection section, std::int32_t unit, std::int32_t& lines_out) {
  IgesExportContext& c = export_context;
  put_at_column(";");
  flush_record(section, unit, false);
  lines_out = c.pending + 1;
  c.pending = 0;
  c.column = 1;
}

// One number's text, never split: a new record when it and its delimiter
// do not fit.
void put_item(std::string_view text, bool last_ends, IgesSection section, std::int32_t unit, std::int32_t& lines_out) {
  IgesExportContext& c = export_context;
  const auto l = static_cast<std::int32_t>(text.size());
  // The free columns must hold the item and one delimiter. In a parameter record at column 60,
  // five are free, so a five-digit number needing six moves to a new record; at column 59 it fits
  // and its comma lands in column 64.
  if (data_width(section) - c.column + 1 < l + 1) flush_record(section, unit, true);
  put_at_column(text);
  if (last_ends) {
    end_entity(section, unit, lines_out);
    return;
  }
  put_at_column(",");
}

// A real's text in `r`.
std::string_view real_item(float v, RealText& r) {
  // A value that is not finite is counted but still formatted and written; the count lets the
  // caller find out afterwards.
  if (!std::isfinite(v)) ++export_context.bad_reals;
  format_iges_real(v, r);
  return {r.text, static_cast<std::size_t>(r.length)};
}

}  // namespace

void write_iges_parameters(char kind, std::string_view text, std::span<const std::int32_t> ints,
                           std::span<const float> reals, IgesSection section, std::int32_t end_flag, std::int32_t unit,
                           std::int32_t& lines_out) {
  IgesExportContext& c = export_context;
  const bool ends = end_flag > 0;
  if (kind == 'I' || kind == 'R') {
    const std::size_t n = kind == 'I' ? ints.size() : reals.size();
    // An empty list writes just the semicolon and closes the entity, without consulting
    // `end_flag`.
    if (n == 0) {
      end_entity(section, unit, lines_out);
      return;
    }
    // Both buffers live outside the loop body because `item` is only a view into one of them.
    char digits[20];
    RealText real;
    for (std::size_t k = 0; k < n; ++k) {
      const std::string_view item =
          kind == 'I' ? std::string_view(digits, decimal_digits(ints[k], digits)) : real_item(reals[k], real);
      put_item(item, ends && k + 1 == n, section, unit, lines_out);
    }
    return;
  }
  // Text may run over records; with 5 columns or fewer left it starts on
  // a new one.
  const std::int32_t w = data_width(section);
  const auto n = static_cast<std::int32_t>(text.size());
  std::int32_t used = 0;
  // In a parameter record at column 10, a text of 100 has 55 columns free: 55 characters go in,
  // the record is flushed, and the other 45 start the next one with the delimiter in column 46. A
  // text of exactly 55 fills the record and leaves its delimiter to the next.
  if (n > 0 && w - c.column + 1 < n + 1) {
    do {
      const std::int32_t left = w - c.column + 1;
      if (left > 5) {
        const std::int32_t take = std::min(left, n - used);
        put_at_column(text.substr(static_cast<std::size_t>(used), static_cast<std::size_t>(take)));
        used += take;
      }
      flush_record(section, unit, true);
    } while (n - used + 1 > w);
  }
  put_at_column(text.substr(static_cast<std::size_t>(used)));
  if (ends) {
    end_entity(section, unit, lines_out);
    return;
  }
  put_at_column(",");
}

namespace {
// Parameters go to the scratch sink while directory entries go straight to the file, since the
// file has the whole directory section ahead of the parameters.
void p_items(char kind, std::string_view text, std::span<const std::int32_t> ints, std::span<const float> reals,
             bool end) {
  write_iges_parameters(kind, text, ints, reals, IGES_P, end ? 1 : 0, IGES_SCRATCH_UNIT,
                        iges_directory_entry.parameter_line_count);
}
}  // namespace

void iges_ints(std::initializer_list<std::int32_t> values, bool end) {
  p_items('I', {}, std::span<const std::int32_t>(values.begin(), values.size()), {}, end);
}
void iges_int_list(std::span<const std::int32_t> values, bool end) { p_items('I', {}, values, {}, end); }
void iges_reals(std::initializer_list<float> values, bool end) {
  p_items('R', {}, {}, std::span<const float>(values.begin(), values.size()), end);
}
void iges_real_list(std::span<const float> values, bool end) { p_items('R', {}, {}, values, end); }
void iges_text(std::string_view text, bool end) { p_items('T', text, {}, {}, end); }

// ---- Directory entries ----

void begin_iges_entity(std::int32_t type, std::int32_t form) {
  IgesDirectoryEntry& e = iges_directory_entry;
  e.entity_type = type;
  e.entity_type_2 = type;
  e.form = form;
  e.parameter_pointer = export_context.counts[IGES_P] + 1;
  e.transformation_matrix = -1;  // from the view unless a writer places one
  e.parameter_line_count = 0;
  iges_ints({type});
}

// The two zeros are the closing counts of associated entities and of properties, both none.
void end_iges_parameters() { iges_ints({0, 0}, true); }

// The directory number of the newest entry is its first, odd line: after three entries the count
// is 6 and the result 5. Before any entry it is -1.
std::int32_t last_iges_entity() { return export_context.counts[IGES_D] - 1; }

namespace {

IgesHeaderFields header_fields() {
  IgesHeaderFields h;
  const IgesExportContext& c = export_context;
  // With a neutral header the defaults of IgesHeaderFields stand, so nothing of the current native
  // entity leaks into an entry made for the export itself.
  if (c.neutral_header) return h;
  h.native_type = ENTHDR.entity_type;
  h.line_font = ENTHDR.field_26_31;
  h.level = ENTHDR.level;
  // Starts at 0, which fails the n >= 1 test for a matrix, so a view without a number yields no
  // pointer.
  std::int32_t n = 0;
  view_id_to_number(ENTHDR.view, n);
  h.view_number = n;
  h.blanked = ENTHDR.flag_18;
  h.attribute_flag = ENTHDR.flag_w5_17;
  h.group_count = ENTHDR.field_w3_10;
  h.weight = ENTHDR.weight;
  h.colour = ENTHDR.colour;
  return h;
}

}  // namespace

void write_iges_directory_entry(std::int32_t subordinate_code, std::int32_t use_code) {
  IgesExportContext& c = export_context;
  IgesDirectoryEntry& e = iges_directory_entry;
  const IgesHeaderFields h = header_fields();
  // Native fonts count from 0 and the file's from 1; a type that carries no font gets 1, solid.
  const std::int32_t font = carries_line_font(h.native_type) ? h.line_font + 1 : 1;
  std::int32_t matrix = 0;
  // 0 or more was placed by the entity's writer and is taken as it is, so 0 there means no matrix
  // on purpose; -1 asks for the view's.
  if (e.transformation_matrix >= 0) {
    matrix = e.transformation_matrix;
  } else if (e.entity_type != 124 && e.entity_type != 314 && e.entity_type != 406 && e.entity_type != 402) {
    // Entities kept in model coordinates need no matrix; a view that is not
    // among the matrices written has none to point at. A group (402) takes
    // none either: its members carry their own, and a reader applies the
    // group's on top of theirs.
    const bool model = !c.neutral_header && stored_in_model_coordinates(h.native_type);
    const std::int32_t n = c.neutral_header && e.entity_type == 410 ? 1 : h.view_number;
    if (!model && n >= 1 && n <= c.defined_views) matrix = 2 * n - 1;
  }
  // The resolved number replaces the -1, so another entry written without begin_iges_entity would
  // keep this matrix.
  e.transformation_matrix = matrix;
  e.line_font = font;
  e.level = h.level;
  e.colour = iges_colour_number(h.colour, c.defined_views);
  e.line_weight = iges_weight_number(h.weight);
  const std::string status = iges_status_number(h, subordinate_code, use_code);
  const std::string label = iges_category_keyword(e.entity_type, e.form, h.native_type);
  const std::int32_t first = c.counts[IGES_D] + 1;
  RecordText one, two;
  directory_record_1(one, e.entity_type, e.parameter_pointer, font, h.level, matrix, status, first);
  directory_record_2(two, e.entity_type, e.line_weight, e.colour, e.parameter_line_count, e.form, label, first + 1);
  c.file.put(one.view());
  c.file.put(two.view());
  // Advanced once both lines are out; last_iges_entity() and the back pointers of the next
  // parameter records are worked out from it.
  c.counts[IGES_D] += 2;
}

// ---- Start, global and terminate ----

void write_iges_start_section(std::string_view name, std::int32_t sheet, std::int32_t today, std::int32_t revised,
                              bool international) {
  IgesExportContext& c = export_context;
  std::string shown(name.substr(0, std::min<std::size_t>(name.size(), 28)));
  // An empty name, one starting with a zero byte and one of blanks alone are treated alike.
  const bool unnamed = shown.empty() || shown[0] == '\0' || shown.find_first_not_of(' ') == std::string::npos;
  if (unnamed) shown = "(Untitled)";
  shown.resize(60, ' ');
  // The paddings bring each text to 72 columns, so the S falls in column 73: in the first, 23
  // characters, a date of 10 and 39 blanks.
  const std::string records[4] = {
      "  CAD Vek - IGES FILE  " + iges_date_text(today, international) + std::string(39, ' '),
      "  NAME IS: " + shown + " ",
      "  SHEET NO. IS: " + iges_right(sheet, 6) + std::string(50, ' '),
      "  DATE LAST REVISED:  " + iges_date_text(revised != 0 ? revised : today, international) + std::string(40, ' '),
  };
  for (std::int32_t k = 0; k < 4; ++k)
    c.file.put(records[k].substr(0, 72) + std::string(72 - std::min<std::size_t>(72, records[k].size()), ' ') + "S" +
               iges_right(k + 1, 7));
  c.counts[IGES_S] = 4;
}

// The fields are known by position alone, so the order of the calls is the format and a default
// must stand in for an empty answer. Records go directly to the file, and the last call's
// semicolon leaves the record blank and `pending` at 0 for the first entity.
void write_iges_global_section(const IgesGlobalAnswers& answers, std::string_view file_name, bool metric,
                               float line_weight_width, const std::tm& now, float max_coordinate) {
  std::int32_t lines = 0;
  auto text = [&](std::string_view t, bool end = false) {
    write_iges_parameters('T', t, {}, {}, IGES_G, end ? 1 : 0, IGES_FILE_UNIT, lines);
  };
  auto ints = [&](std::initializer_list<std::int32_t> v) {
    write_iges_parameters('I', {}, std::span<const std::int32_t>(v.begin(), v.size()), {}, IGES_G, 0, IGES_FILE_UNIT,
                          lines);
  };
  auto real = [&](float v) {
    write_iges_parameters('R', {}, {}, std::span<const float>(&v, 1), IGES_G, 0, IGES_FILE_UNIT, lines);
  };
  auto or_default = [](const std::string& s, std::string_view d) { return s.empty() ? std::string(d) : s; };
  // Two fields in one call: the parameter delimiter and the record delimiter, the same comma and
  // semicolon that put_item and end_entity write.
  text("1H,,1H;");
  text(iges_hollerith(or_default(answers.sender, "STANDARD PART")));
  text(iges_hollerith(file_name));
  text(iges_hollerith("Ostrel Software, Inc. - CAD Vek - Release 4.0"));
  text(iges_hollerith("CAD Vek IGES Translator Release 4.0 - for IGES Version 4.0"));
  ints({32, 38, 7, 308, 15});
  text(iges_hollerith(or_default(answers.receiver, "STANDARD PART")));
  text("1.");
  // The unit flag and the unit name after it must agree: 2 with millimetres, 1 with inches.
  ints({metric ? 2 : 1});
  text(metric ? "2HMM" : "4HINCH");
  ints({8});
  text(iges_real_text(line_weight_width));
  text("13H" + iges_generation_time(now));
  real(1.0e-6f);
  real(max_coordinate);
  text(iges_hollerith(or_default(answers.author, "AUTHOR")));
  text(iges_hollerith(or_default(answers.organization, "ORGANIZATION")));
  text("6");
  text("0", true);
}

// Records how many lines each section has, so it comes after the last of them. Four groups of 8
// and 40 blanks make 72 columns, and T with its sequence number makes up the 80.
void write_iges_terminate_section() {
  IgesExportContext& c = export_context;
  c.file.put("S" + iges_right(c.counts[IGES_S], 7) + "G" + iges_right(c.counts[IGES_G], 7) + "D" +
             iges_right(c.counts[IGES_D], 7) + "P" + iges_right(c.counts[IGES_P], 7) + std::string(40, ' ') +
             "T      1");
}
