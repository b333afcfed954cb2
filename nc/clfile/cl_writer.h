// The cutter-location (CL) file: a text file of APT statements on numbered
// unit 15, the input of a post-processor. Its lines, the statements whose
// words the system fixes (part name, STOP, the end statements, GOTO lists,
// arcs and circles), and the statements of stored CL records.
//
// Every statement but the part-name line starts in column 7 after six
// blanks; the major word is followed by "/" when items follow, the items
// are separated by ","; numbers have the drawing's decimal places but never
// fewer than four, a "0" before the point below 1 and a "-" before negatives. A line longer than
// 132 characters goes on in the next line of the file.
//
// write_cl_line             one line, continued past 132 characters
// write_cl_fixed_statement  the statements of fixed words
// write_cl_statement        FROM, GOTO, GODLTA of one point
// write_cl_record           a stored CL record
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int CL_UNIT = 15;
inline constexpr std::size_t CL_LINE_MOST = 132;
// The part-name line: 11 groups of 6 characters from a buffer of 11 words
// of 8 characters (the group, then two characters that are dropped).
inline constexpr std::size_t CL_PART_NAME_CHARS = 66;
inline constexpr std::size_t CL_PART_BUFFER_CHARS = 88;

// The statements of write_cl_fixed_statement.
enum ClFixedKind : std::int32_t {
  CL_PART_NAME = 1,  // also every kind outside 2-10
  CL_STOP = 2,
  CL_COOLANT_OFF = 3,
  CL_SPINDLE_OFF = 4,
  CL_REWIND = 5,
  CL_FINI = 6,
  CL_SURFACE = 7,  // values: centre x, centre y, radius, z
  CL_NOTHING = 8,
  CL_GOTO_LIST = 9,  // n points, each three values (six in the x,y,z,i,j,k form)
  CL_ARCSLP = 10,  // values: start angle, end angle, radius (degrees); 1 ",CLW", 2 ",CCLW"
};
// The statements of write_cl_statement.
enum ClPointKind : std::int32_t { CL_FROM = 1, CL_GOTO = 2, CL_GODLTA = 3 };

// The fewest decimals a CL number has: a tenth of a thousandth of an inch, a
// tenth of a micrometre in a metric drawing.
inline constexpr std::int32_t CL_LEAST_DECIMALS = 4;

// The decimals CL numbers are written with: the drawing's dimension
// decimals, at least CL_LEAST_DECIMALS. Reads CMDSTA.dim_decimals.
std::int32_t cl_decimals();

// ---- The texts (no shared words) ----------------------------------------------------------

// A number with `decimals` places and "." for the point; a value that
// rounds to zero is written without a sign.
std::string cl_number_text(float value, std::int32_t decimals);
// The part-name line from the 88-character buffer.
std::string cl_part_name_text(std::string_view buffer);
// The lines of a fixed statement of kind 2-10; `point_values` (2, 3 or 6)
// is how many values each GOTO of kind 9 writes. Kind 1 and the kinds
// outside 2-10 give nothing here (the part name has its own text).
std::vector<std::string> cl_fixed_statement_text(std::int32_t kind, std::int32_t count_or_direction,
                                                 std::span<const float> values, std::int32_t point_values,
                                                 std::int32_t decimals);
// FROM, GOTO or GODLTA (any other kind as FROM) with the values given.
std::string cl_point_text(std::int32_t kind, std::span<const float> values, std::int32_t decimals);

// The lookup entity of the keyed items (kind 3): its integer data, searched
// from word 3 on for the key, and its reals, of which the one beside the key
// is written. Empty when there is none: every keyed item writes 0.
struct ClKeyedValues {
  std::span<const std::int32_t> keys;
  std::span<const float> values;
};
// A stored record (word 1 its length, 2 its type, 3 its code, then the
// items: (1, minor-word code), (2, 1-based index into `path_reals`), (3, a
// key), (4, a character count and the text in the words after it)). An
// unknown major or minor word is written "?", an index outside the reals as
// 0; items never run past the record's length or the span.
std::string cl_record_text(std::span<const std::int32_t> record, std::span<const float> path_reals,
                           std::int32_t decimals, ClKeyedValues keyed = {});

// ---- The file ------------------------------------------------------------------------------

// Opens `name` on unit 15 for writing from its start; false when it cannot
// be opened. A unit 15 already open is closed first (its file kept).
[[nodiscard]] bool open_cl_file(const std::string& name);
// Closes unit 15, keeping the file or deleting it; false when what was
// written could not all reach the file (then the file is deleted).
[[nodiscard]] bool close_cl_file(bool keep);
bool cl_file_is_open();
// Whether a write failed since the file was opened.
bool cl_file_write_failed();

// write_cl_line, one line: characters 1..n of `text` (n <= 0 writes
// nothing), in lines of 132 characters.
void write_cl_line(std::int32_t n, std::string_view text);
// write_cl_fixed_statement: the statement of `kind` (the part name from
// `part_name` for kind 1 and kinds outside 2-10). Reads CMDSTA.dim_decimals.
void write_cl_fixed_statement(std::int32_t kind, std::int32_t count_or_direction, std::span<const float> values,
                              std::int32_t point_values, std::string_view part_name = {});
// write_cl_statement: FROM, GOTO or GODLTA with the values given (as many
// as the point form writes). Reads CMDSTA.dim_decimals.
void write_cl_statement(std::int32_t kind, std::span<const float> values);
// write_cl_record: a stored record with the path's reals. Reads
// CMDSTA.dim_decimals.
void write_cl_record(std::span<const std::int32_t> record, std::span<const float> path_reals, ClKeyedValues keyed = {});
