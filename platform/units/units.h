// Numbered units: the record I/O run time the engine's routines use.
//
// Every routine addresses a file by a unit number (1-99). Text units hold
// formatted records (one line each); unformatted sequential units hold
// records framed by a 4-byte length before and after, so backspace works;
// direct-access units hold fixed-length records numbered from 1.
// Units 5 and 6 are the console (standard input and standard output) unless
// a file has been opened on them.
//
// Calls return an iostat-like status: 0 success, END_OF_FILE at the end of
// a sequential file, a positive error code otherwise. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace units {

constexpr int END_OF_FILE = -1;

// Error codes (positive statuses).
enum Error : int {
  ERR_BAD_UNIT = 1,  // unit number out of range
  ERR_NOT_OPEN = 2,  // unit is not connected
  ERR_OPEN_FAILED = 3,  // file could not be opened or created
  ERR_EXISTS = 4,  // status "NEW" and the file exists
  ERR_MISSING = 5,  // status "OLD" and the file does not exist
  ERR_WRONG_FORM = 6,  // formatted call on an unformatted unit or the reverse
  ERR_WRONG_ACCESS = 7,  // sequential call on a direct unit or the reverse
  ERR_BAD_RECORD = 8,  // record number < 1, record past the end, or a damaged record frame
  ERR_RECORD_TOO_LONG = 9,  // data longer than the direct record length
  ERR_IO = 10,  // read or write failed (short write, disk full)
  ERR_BAD_ARGUMENT = 11,  // invalid open arguments (e.g. direct access with no record length)
  ERR_AT_START = 12,  // backspace at the start of the file: nothing moved
};

enum class Status { Old, New, Unknown, Scratch, Replace };
enum class Access { Sequential, Direct, Append };
enum class Form { Formatted, Unformatted };

struct OpenSpec {
  std::string file;  // ignored for Scratch (a private temporary file is used)
  Status status = Status::Unknown;
  Access access = Access::Sequential;
  Form form = Form::Formatted;
  int record_length = 0;  // bytes; required for Direct access
  bool read_only = false;  // open for reading only (without it, a file that
                           // may only be read is opened for reading: writes then
                           // give ERR_WRONG_ACCESS, as they do on a read-only unit)
  bool exclusive = false;  // refuse when another process holds the file (write lock)
};

// Opens (connects) a file on a unit. A unit already open is closed first.
// Trailing blanks (and anything from a zero byte on) are not part of the
// file name. Files are created with mode 0644, scratch files with 0600 in
// the system's temporary folder. Access Append starts after the last record
// (inquire then reports Sequential).
[[nodiscard]] int open_unit(int unit, const OpenSpec& spec);

// Closes a unit; with delete_file the file is removed. Closing a unit that
// is not open is not an error (returns 0). Scratch files are always removed.
[[nodiscard]] int close_unit(int unit, bool delete_file = false);

// Closes every unit (keeping files, except scratch units).
void close_all_units();

// True when a file is connected, and always for the console units 5 and 6.
bool is_open(int unit);

// Every sequential write leaves the record written as the last one of the
// file (what followed it is cut off). After END_OF_FILE a backspace steps
// back before the end of the file, so that a write then adds a record.
// Writes on a read-only unit, a read on unit 6 or a write on unit 5 while
// they are the console give ERR_WRONG_ACCESS.

// Formatted sequential text records. The record is written as one line.
[[nodiscard]] int write_text(int unit, std::string_view record);
// A line on the console (unit 6). A console that cannot be written leaves no
// one to tell, so this is the one place that drops a write's status.
void write_console_line(std::string_view line);
// Reads one record (without its line end). END_OF_FILE at the end.
[[nodiscard]] int read_text(int unit, std::string& record);

// Unformatted sequential records.
[[nodiscard]] int write_record(int unit, const void* data, std::size_t bytes);
// Reads the next record into data (at most capacity bytes are copied; the
// rest of a longer record is skipped, as a short read list does). The
// record's full length goes to *length when given.
[[nodiscard]] int read_record(int unit, void* data, std::size_t capacity, std::size_t* length = nullptr);
[[nodiscard]] int read_record(int unit, std::vector<std::uint8_t>& record);

// Direct-access records, numbered from 1. A record shorter than the record
// length is padded with zero bytes on write (with blanks on a formatted
// unit). Reading a record that lies past the end of the file, or a record
// number < 1, gives ERR_BAD_RECORD; more bytes than the record length
// ERR_RECORD_TOO_LONG.
[[nodiscard]] int write_direct(int unit, int record, const void* data, std::size_t bytes);
[[nodiscard]] int read_direct(int unit, int record, void* data, std::size_t bytes);

// Positioning of sequential units.
[[nodiscard]] int rewind_unit(int unit);
[[nodiscard]] int backspace_unit(int unit);  // moves back over one record; at the start ERR_AT_START
[[nodiscard]] int endfile_unit(int unit);  // truncates the file at the current position

// Where a sequential unit stands, to come back to it after looking ahead or
// behind (a journal is checked before it is replayed).
struct UnitPosition {
  long long pos = 0;
  bool after_endfile = false;
};
int get_unit_position(int unit, UnitPosition& position);
int set_unit_position(int unit, const UnitPosition& position);

// Inquire by unit or by file name.
struct Inquiry {
  bool exists = false;  // the file exists (for a unit: it is connected to an existing file)
  bool opened = false;  // connected to a unit
  int unit = -1;  // the unit it is connected to, -1 if none
  std::string name;  // the file's name as opened
  Form form = Form::Formatted;
  Access access = Access::Sequential;
  int record_length = 0;
  long long next_record = 0;  // direct access: next record number
};
Inquiry inquire_unit(int unit);
Inquiry inquire_file(std::string_view file);

// Flushes all output units (and the console). Output is buffered: another
// open of the same file sees it after this or after close_unit. At exit the
// units still open are written out and closed.
void flush_all_units();

// List-directed input: splits a record into values separated by blanks or
// commas; quoted texts keep their blanks; "n*value" repeats; a slash ends it.
// A null value ("n*" alone, or nothing between two commas) gives an empty
// text; a repeat count gives at most 100,000 values in all.
std::vector<std::string> split_list_directed(std::string_view record);
// List-directed reads of one record from a unit into numbers; missing values
// leave the targets unchanged. Returns the status of the read, or
// ERR_BAD_RECORD when a value cannot be converted. values grows to count
// when shorter; it changes only when the read succeeds.
[[nodiscard]] int read_list(int unit, std::vector<double>& values, std::size_t count);
// As read_list, but a list that a record does not fill (and no slash ends)
// goes on in the next records, as a list-directed READ does: so empty
// records are skipped. END_OF_FILE when the file ends before the list is
// complete (the values are then unchanged).
[[nodiscard]] int read_list_continued(int unit, std::vector<double>& values, std::size_t count);

// Formatted numeric fields. Input fields ignore blanks; an empty field is
// 0. A real without a decimal point has `implied_decimals` decimals (Fw.d
// input); an exponent is E, D or Q with a signed integer, or a sign alone.
// ERR_BAD_RECORD when the field is not a number of the kind or out of range
// (value unchanged).
[[nodiscard]] int read_integer_field(std::string_view field, std::int32_t& value);
[[nodiscard]] int read_real_field(std::string_view field, int implied_decimals, double& value);
[[nodiscard]] int read_real_field(std::string_view field, int implied_decimals, float& value);
// read_real_field(word, 0, value) of a field known to hold no blank (a word
// a list was split into): the same value and status without looking for
// blanks.
[[nodiscard]] int read_real_word(std::string_view word, float& value);
// Output fields right-justified in `width` columns, all '*' when the value
// does not fit (width <= 0: as narrow as the value allows). Iw, Fw.d and
// Ew.d (0.ddddE+xx; the zero before the point goes when the field has no
// room for it).
std::string format_integer(long long value, int width);
std::string format_fixed(double value, int width, int decimals);
// The Fw.d field of format_fixed written into out[0, width) (width >= 1),
// with no allocation for the values a field of up to 32 columns can show.
void format_fixed_field(double value, int width, int decimals, char* out);
std::string format_exponent(double value, int width, int decimals);

// Formats held in text, as a run-time FORMAT: "(6F10.3)", "(2X,3E14.8)",
// "(1P,2(F8.2,1X),/,E12.4)". Parsed once; numbers are then read under it
// from records as a formatted READ of a list of reals does: a READ starts a
// record; X, T, TL and TR move in it; '/' starts the next record; a short
// record reads as padded with blanks; BN (the default) ignores blanks in a
// field and BZ takes those after its first character as zeros; kP divides a
// field without an exponent by 10^k; ':' ends the READ when the list is
// complete. A list longer than the format goes on in a new record from the
// last group at the outer level (the whole format when there is none). F, E,
// D, G, EN and ES fields read reals, with the implied decimals of Fw.d.
// Letters may be in either case; blanks between items do not count.
class TextFormat {
 public:
  // The format `text` ("(...)", text after the closing parenthesis is not
  // read). ERR_BAD_ARGUMENT, the format left as it was, for a text that is
  // none: unbalanced parentheses, an unknown item, a width or count of 0 or
  // above 1,000,000, groups nested more than 32 deep.
  [[nodiscard]] int parse(std::string_view text);
  // Whether a format has been parsed.
  bool valid() const { return root_ != nullptr; }

  // The parsed items (opaque outside the run time).
  struct Node;
  const Node* root() const { return root_.get(); }

 private:
  std::shared_ptr<const Node> root_;
};

// Gives the next record (0), or END_OF_FILE or an error status.
using RecordSource = std::function<int(std::string& record)>;

// Reads `values.size()` reals under `format` from the records `next` gives
// (at least one record, also for an empty list). 0 when every value was
// read; the source's status when it ended first; ERR_BAD_RECORD when a
// field is not a number, a field's descriptor reads no real (I, L, A, B, O,
// Z, a text or H item), or the format has no real field to take the list;
// ERR_BAD_ARGUMENT for a format never parsed. The values read before a
// failure are kept in `values`.
[[nodiscard]] int read_formatted(const RecordSource& next, const TextFormat& format, std::span<double> values);
[[nodiscard]] int read_formatted(const RecordSource& next, const TextFormat& format, std::span<float> values);
// The same from the records of a text unit.
[[nodiscard]] int read_formatted(int unit, const TextFormat& format, std::span<float> values);

// Internal files: a character buffer of `records` records of `length` bytes
// each, read and written record by record like a text unit, blank padded.
// A read gives the whole record, trailing blanks included; writing past the
// last record gives END_OF_FILE.
class InternalFile {
 public:
  InternalFile(char* buffer, std::size_t length, std::size_t records = 1);
  [[nodiscard]] int write_text(std::string_view record);  // blank-pads or cuts to the record length
  [[nodiscard]] int read_text(std::string& record);  // END_OF_FILE past the last record
  void rewind() { next_ = 0; }

 private:
  char* buffer_;
  std::size_t length_;
  std::size_t records_;
  std::size_t next_ = 0;
};

}  // namespace units
