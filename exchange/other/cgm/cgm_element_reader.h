// The CGM element reader: element codes and typed parameters of a metafile
// in the character, binary or clear-text encoding (CGMSTA.encoding), the
// lower half of CGM import. The interpreter pulls one element at a time:
//
//   CgmFileSource file(CGMSTA.file);   // or CgmMemorySource over bytes
//   CgmReading reading(file, summary); // reader state reset, summary lines to `summary`
//   read_cgm_opcode(cls, id, length);  // then the element's parameters:
//   read_cgm_integer(v, 16); read_cgm_point(x, y); ...
//
// Every (class, id) is the element's binary-encoding code in all three
// encodings (class 8: invalid or unknown, class -1: end of file). Problems
// met are reported as summary lines while reading goes on. Nothing read
// from the file indexes anything before it is checked; a read past the end
// of the file (or of a binary element) gives zeros and empty texts, and
// says so (cgm_file_ended, cgm_element_passes_end), so that the
// interpreter makes nothing of it. No Qt here.
//
// Reads and writes CGMSTA (encoding; reader fields vdc_type, vdc_int_prec,
// vdc_real_prec, vdc_real_exp, part_left, part_used).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// ---- Where the bytes come from ----

class CgmSource {
 public:
  virtual ~CgmSource() = default;
  // Up to n bytes from the current position; the count read (0 at the end).
  virtual std::int32_t read(unsigned char* bytes, std::int32_t n) = 0;
  // The current position, in bytes from the start, and a move to one.
  virtual std::int64_t position() const = 0;
  virtual void seek(std::int64_t at) = 0;
};

// Bytes in memory (the caller keeps them alive).
class CgmMemorySource final : public CgmSource {
 public:
  explicit CgmMemorySource(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  std::int32_t read(unsigned char* bytes, std::int32_t n) override;
  std::int64_t position() const override { return at_; }
  void seek(std::int64_t at) override;

 private:
  std::span<const unsigned char> bytes_;
  std::int64_t at_ = 0;
};

// An open byte file (a descriptor of the byte-file layer), read in blocks.
class CgmFileSource final : public CgmSource {
 public:
  explicit CgmFileSource(std::int32_t descriptor);
  std::int32_t read(unsigned char* bytes, std::int32_t n) override;
  std::int64_t position() const override { return block_start_ + static_cast<std::int64_t>(next_); }
  void seek(std::int64_t at) override;

 private:
  std::int32_t descriptor_;
  std::vector<unsigned char> block_;
  std::int64_t block_start_ = 0;  // file position of block_[0]
  std::size_t filled_ = 0;  // bytes of block_ read from the file
  std::size_t next_ = 0;  // next byte of block_
};

// One import's reading: the reader reads `source`, with its fields of
// CGMSTA at their values before the first picture (vdc_type 0, the
// precisions -1), an empty nearest-slot table, and summary lines to
// `summary` (dropped when empty). Ends when destroyed.
using CgmSummary = std::function<void(std::string_view line)>;
class CgmReading {
 public:
  CgmReading(CgmSource& source, CgmSummary summary);
  ~CgmReading();
  CgmReading(const CgmReading&) = delete;
  CgmReading& operator=(const CgmReading&) = delete;
};

// ---- Element codes ----

// The next element's code. Length: binary, the parameter bytes (the total
// of a partitioned element); clear text, 2 for the incremental point-list
// keywords and ENDMFDEFAULTS, else 1; character, 0.
void read_cgm_opcode(std::int32_t& element_class, std::int32_t& id, std::int32_t& length);
// Clear text: the next keyword in upper case, at most `most` characters
// ("EOF" at the end of the file); '$' and '_' are dropped.
void read_cgm_keyword(std::string& text, std::int32_t most);
// Clear text: blanks, control characters 8-13, ',' and %comments%.
void skip_cgm_separators();
// Clear text: everything up to and including the element's ';' or '/'
// (quoted strings and comments skipped whole).
void skip_cgm_element_rest();
// After an element's parameters: clear text, skip_cgm_element_rest; binary,
// whatever of the element is left unread, then the pad byte when its last
// partition's length is odd.
void end_cgm_element();
// Binary: the total length of a partitioned element whose first partition
// holds `length` bytes; the position stays at the first partition's data.
void sum_cgm_partitions(std::int32_t& length);

// ---- Parameters ----

// The metafile's encoding (CGMSTA.encoding), which decides how each
// parameter is written.
bool cgm_clear_text();
bool cgm_binary();
bool cgm_character();

// One signed integer; `precision` in bits (binary: 8, 16, 24 or 32).
void read_cgm_integer(std::int32_t& value, std::int32_t precision);
// One enumerated parameter: an integer of 16 bits in the binary encoding.
std::int32_t read_cgm_enumerated();
// One real. `real_format`: binary 1 fixed 16.16, 2 fixed 32.32, 3 IEEE
// single, 4 IEEE double; character 1 when the reals have no exponent.
// `default_exponent`: character encoding. Never infinite or NaN.
void read_cgm_real(float& value, std::int32_t real_format, std::int32_t default_exponent);
// One string: at most 1,024 characters kept; `length` their count.
void read_cgm_string(std::string& text, std::int32_t& length);
// One point and one VDC value, by CGMSTA.vdc_type and its precisions.
void read_cgm_point(float& x, float& y);
void read_cgm_vdc(float& value);
// 1 when the parameter list ends here (character and clear text: the next
// token is an opcode, ';' or '/'; binary: the element's bytes are used up;
// always at the end of the file), else 0.
std::int32_t cgm_list_ends();
// `count` bytes: in the binary encoding parameter bytes across partitions
// (zeros past the element's end), in the others the next bytes of the file
// as they stand; the count read. skip_cgm_parameters drops `count` bytes.
std::int32_t read_cgm_bytes(unsigned char* bytes, std::int32_t count);
void skip_cgm_parameters(std::int32_t count);
// Moves the reading position back by `count` bytes (never before the
// start): bytes read to look ahead are read again.
void cgm_step_back(std::int32_t count);
// Character encoding: drops bytes up to the next string's SOS (ESC X),
// a stray ST among them too, and stays before it: 1. An opcode byte met
// first (or `most` bytes, or the end of the file) ends the search: 0, with
// the opcode byte left to read.
std::int32_t skip_cgm_to_string(std::int32_t most);
// The reading position, in bytes from the start of the file.
std::int64_t cgm_position();
// 1 when a read since the last element code met the end of the file.
std::int32_t cgm_file_ended();
// Binary: 1 when the element code just read states more parameter bytes
// (in all its partitions) than the file holds, else 0.
std::int32_t cgm_element_passes_end();
// Binary: the bytes of one point by CGMSTA.vdc_type and its precisions.
std::int32_t cgm_point_bytes();

// ---- Colours ----

// Engine palette words (27, 0xRRGGBB) as read_palette_colours gives them.
inline constexpr std::int32_t CGM_PALETTE_WORDS = 27;
// CGM colour positions (index + 1) 1-15 live in the palette; 16-193 are
// remembered as their nearest palette position.
inline constexpr std::int32_t CGM_PALETTE_POSITIONS = 15;
inline constexpr std::int32_t CGM_NEAREST_LAST = 193;

// The colour value extent (black and white references, r, g, b) that
// direct colours of the palette, of colour tables and of the nearest-colour
// search are scaled through to 0-255; 0 to 255 until set.
void set_cgm_colour_value_extent(const std::int32_t (&black)[3], const std::int32_t (&white)[3]);
void scale_cgm_direct_colour(std::int32_t& red, std::int32_t& green, std::int32_t& blue);
// One direct colour, `precision` bits a component, as read.
void read_cgm_direct_colour(std::int32_t& red, std::int32_t& green, std::int32_t& blue, std::int32_t precision);
// The colour list of a COLOUR TABLE whose start index has been read, into
// positions index + 1 onward, each colour scaled through the colour value
// extent. `parameter_length`: binary, the list's bytes.
void read_cgm_colour_table(std::int32_t index, std::span<std::int32_t, CGM_PALETTE_WORDS> palette,
                           std::int32_t colour_precision, std::int32_t parameter_length);
// Position 1-15: the colour replaces its palette word; 16-193: its nearest
// palette position is remembered; any other position is ignored.
// Components are kept to 0-255.
void store_cgm_colour_entry(std::int32_t position, std::span<std::int32_t, CGM_PALETTE_WORDS> palette, std::int32_t red,
                            std::int32_t green, std::int32_t blue);
// One colour parameter as a drawing colour slot 0-14: mode 0 an index
// (15 and above through the nearest-slot table, slot 0 for an index the
// table does not hold), mode 1 a direct colour, scaled through the colour
// value extent, matched to the current palette (read_palette_colours).
void read_cgm_colour(std::int32_t& slot, std::int32_t mode, std::int32_t index_precision,
                     std::int32_t colour_precision);
