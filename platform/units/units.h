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
#include <string>
#include <string_view>
#include <vector>

namespace units {

constexpr int END_OF_FILE = -1;

// Error codes (positive statuses).
enum Error : int {
  ERR_BAD_UNIT = 1,        // unit number out of range
  ERR_NOT_OPEN = 2,        // unit is not connected
  ERR_OPEN_FAILED = 3,     // file could not be opened or created
  ERR_EXISTS = 4,          // status "NEW" and the file exists
  ERR_MISSING = 5,         // status "OLD" and the file does not exist
  ERR_WRONG_FORM = 6,      // formatted call on an unformatted unit or the reverse
  ERR_WRONG_ACCESS = 7,    // sequential call on a direct unit or the reverse
  ERR_BAD_RECORD = 8,      // record number < 1, record past the end, or a damaged record frame
  ERR_RECORD_TOO_LONG = 9, // data longer than the direct record length
  ERR_IO = 10,             // read or write failed (short write, disk full)
  ERR_BAD_ARGUMENT = 11,   // invalid open arguments (e.g. direct access with no record length)
};

enum class Status { Old, New, Unknown, Scratch, Replace };
enum class Access { Sequential, Direct, Append };
enum class Form { Formatted, Unformatted };

struct OpenSpec {
  std::string file;                 // ignored for Scratch (a private temporary file is used)
  Status status = Status::Unknown;
  Access access = Access::Sequential;
  Form form = Form::Formatted;
  int record_length = 0;            // bytes; required for Direct access
  bool read_only = false;           // open for reading only
  bool exclusive = false;           // refuse when another process holds the file (write lock)
};

// Opens (connects) a file on a unit. A unit already open is closed first.
int open_unit(int unit, const OpenSpec& spec);

// Closes a unit; with delete_file the file is removed. Closing a unit that
// is not open is not an error (returns 0). Scratch files are always removed.
int close_unit(int unit, bool delete_file = false);

// Closes every unit (keeping files, except scratch units).
void close_all_units();

bool is_open(int unit);

// Formatted sequential text records. The record is written as one line.
int write_text(int unit, std::string_view record);
// Reads one record (without its line end). END_OF_FILE at the end.
int read_text(int unit, std::string& record);

// Unformatted sequential records.
int write_record(int unit, const void* data, std::size_t bytes);
// Reads the next record into data (at most capacity bytes are copied; the
// rest of a longer record is skipped, as a short read list does). The
// record's full length goes to *length when given.
int read_record(int unit, void* data, std::size_t capacity, std::size_t* length = nullptr);
int read_record(int unit, std::vector<std::uint8_t>& record);

// Direct-access records, numbered from 1. A record shorter than the record
// length is padded with zero bytes on write.
int write_direct(int unit, int record, const void* data, std::size_t bytes);
int read_direct(int unit, int record, void* data, std::size_t bytes);

// Positioning of sequential units.
int rewind_unit(int unit);
int backspace_unit(int unit);   // moves back over one record
int endfile_unit(int unit);     // truncates the file at the current position

// Inquire by unit or by file name.
struct Inquiry {
  bool exists = false;      // the file exists (for a unit: it is connected to an existing file)
  bool opened = false;      // connected to a unit
  int unit = -1;            // the unit it is connected to, -1 if none
  std::string name;         // the file's name as opened
  Form form = Form::Formatted;
  Access access = Access::Sequential;
  int record_length = 0;
  long long next_record = 0; // direct access: next record number
};
Inquiry inquire_unit(int unit);
Inquiry inquire_file(std::string_view file);

// Flushes all output units (and the console).
void flush_all_units();

// List-directed input: splits a record into values separated by blanks or
// commas; quoted texts keep their blanks; "n*value" repeats; a slash ends it.
std::vector<std::string> split_list_directed(std::string_view record);
// List-directed reads of one record from a unit into numbers; missing values
// leave the targets unchanged. Returns the status of the read, or
// ERR_BAD_RECORD when a value cannot be converted.
int read_list(int unit, std::vector<double>& values, std::size_t count);

// Internal files: a character buffer of `records` records of `length` bytes
// each, read and written record by record like a text unit, blank padded.
class InternalFile {
 public:
  InternalFile(char* buffer, std::size_t length, std::size_t records = 1);
  int write_text(std::string_view record);  // blank-pads or cuts to the record length
  int read_text(std::string& record);       // END_OF_FILE past the last record
  void rewind() { next_ = 0; }
 private:
  char* buffer_;
  std::size_t length_;
  std::size_t records_;
  std::size_t next_ = 0;
};

}  // namespace units
