// The IGES parameter data reader: directory entries into
// iges_directory_entry, and an entity's free-format parameters (a run of
// reals, a run of integers or one Hollerith text) read value by value
// across its parameter records, each record checked to belong to the
// current directory entry.
//
// read_iges_directory_entry  both records of an entry
// read_iges_directory_type   the first record of an entry
// read_iges_parameters       reals, integers or one text
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// What the reader says of one value.
enum IgesValueStatus : std::int32_t {
  IGES_VALUE_PRESENT = 0,
  IGES_VALUE_EMPTY = -1,  // two delimiters in a row: value 0
  IGES_VALUE_ENDED = -2,  // the list had ended at or before it: value 0
};

// The reader's errors, which a converter passes back as its status.
enum IgesReadError : std::int32_t {
  IGES_READ_OK = 0,
  IGES_BACK_POINTER = 1,  // a parameter record belongs to another entry
  IGES_PARSE_ERROR = 2,  // a delimiter is missing or a number does not read
};

// read_iges_directory_entry: directory records de_number and de_number + 1
// into iges_directory_entry; blanks inside a numeric field are ignored and a
// field that does not read as an integer gives 0. A number outside the
// directory section gives an entry of zeros and blanks. Reads
// iges_section_counts; iges_de_number is not changed.
void read_iges_directory_entry(std::int32_t de_number);
// read_iges_directory_type: only the first record (fields 1-9).
void read_iges_directory_type(std::int32_t de_number);

// read_iges_parameters, the reader's one road. kind 'R' reals into `reals`,
// 'I' integers into `ints`, any other letter one Hollerith text into `text`
// (cut to its capacity; `text_length` = the characters stored). The number
// of values is the size of `reals` or `ints`, or |skip| parameters passed
// over when `skip` is not 0. `status` gets one word per value (one for a
// text). `section` 'P' checks the back pointer of every record ('G' would
// not). start_record: the entity's first parameter record, or 0 to go on at
// the cursor. Returns the error (IgesReadError). Reads iges_section_counts
// and iges_de_number; writes iges_parameter_record.
std::int32_t read_iges_parameters(char kind, std::span<char> text, std::int32_t& text_length,
                                  std::span<std::int32_t> ints, std::span<float> reals, char section,
                                  std::span<std::int32_t> status, std::int32_t skip, std::int32_t start_record);

// The reader for one kind. Each returns the error.
std::int32_t read_iges_reals(std::span<float> out, std::span<std::int32_t> status, std::int32_t start_record);
std::int32_t read_iges_integers(std::span<std::int32_t> out, std::span<std::int32_t> status, std::int32_t start_record);
std::int32_t read_iges_text(std::span<char> out, std::int32_t& length, std::int32_t& status, std::int32_t start_record);
std::int32_t skip_iges_parameters(std::int32_t n, std::int32_t start_record);

// A real token as the reader reads it: fixed point with an optional E or D
// exponent, blanks ignored; magnitudes below 1e-25 give 0 and above 1e35
// give 1e35 with their sign. False for anything else.
bool read_iges_real_token(std::string_view token, float& value);
// An integer token, blanks ignored; false for anything but an optional
// sign and digits within 32 bits.
bool read_iges_integer_token(std::string_view token, std::int32_t& value);
