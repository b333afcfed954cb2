// The bulk-data file's records: the fixed-column layout (a record code in
// columns 1-4, then fields of 12 columns), the split of a note's text into
// its text-line records, and the writers of the records that do not come
// straight from a stored entity: the attribute record and the line and text
// records of output device 8.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The unit every bulk-data file is written and read on.
inline constexpr int BLK_UNIT = 8;
// The most characters of one text line in a 137 record.
inline constexpr std::size_t BLK_TEXT_LINE_MOST = 256;
// The character that separates the lines of a note's text.
inline constexpr char BLK_LINE_SEPARATOR = 127;
// The width of every field after the record code.
inline constexpr int BLK_FIELD_WIDTH = 12;
// The most fields of a real record the writers make.
inline constexpr std::size_t BLK_MOST_FIELDS = 6;

// Record codes.
enum BlkRecordCode : std::int32_t {
  BLK_ATTRIBUTES = 0,
  BLK_POINT = 1,
  BLK_LINE = 2,
  BLK_ARC = 3,
  BLK_STRING_HEADER = 8,
  BLK_NOTE_HEADER = 37,
  BLK_STRING_POINTS = 108,
  BLK_TEXT_LINE = 137,
};

// The decimals of the file's real fields for the number-format word (IBCOM
// word 1): 1-5 as they stand, anything else 6. Touches no shared words.
std::int32_t blk_decimals(std::int32_t format_word);

// One record of reals: the code in columns 1-4, then each value in Fw.d
// with w 12 and `decimals` d (12 asterisks for a value too wide). Touches no
// shared words.
std::string blk_real_record(std::int32_t code, std::span<const float> values, std::int32_t decimals);
// The attribute record: code 0 and level, pen, colour, weight, line font as
// integers of 12 columns. Touches no shared words.
std::string blk_attribute_record(const std::array<std::int32_t, 5>& attributes);
// A text-line record: " 137 " and the line's characters, unpadded.
std::string blk_text_line_record(std::string_view line);
// The lines of a text cut at each separator, each cut to its first 256
// characters: n separators give n + 1 lines. Touches no shared words.
std::vector<std::string_view> blk_text_lines(std::string_view text);
// Whether a written record holds a field of asterisks (a value too wide).
bool blk_record_has_overflow(std::string_view record);

// What the writers keep for the file being written.
struct BlkWriterState {
  std::array<std::int32_t, 5> last_attributes = {-1, -1, -1, -1, -1};  // -1: none written yet
  float pen[2] = {0.0f, 0.0f};  // device 8's pen position (kept from file to file)
  std::int32_t write_errors = 0;  // records the unit refused (a full disk)
  std::int32_t too_wide = 0;  // values written as asterisks
};
extern BlkWriterState blk_writer_state;

// One record on the bulk-data unit, counted in blk_writer_state when it
// fails or holds a value too wide for its field.
void write_blk_record(std::string_view record);
// The record blk_real_record gives, made in place and written so.
void write_blk_real_record(std::int32_t code, std::span<const float> values, std::int32_t decimals);
// The note's text as 137 records, lines split as blk_text_lines says.
void write_blk_text_lines(std::string_view text);

// write_blk_attribute_record: flag 0 forgets the attributes written (all
// five -1); flag 1 writes an attribute record of ENTHDR.level, pen, colour,
// weight and field_26_31 (the line font) when any differs from the last one
// written, and remembers them. Reads ENTHDR, IBCOM word 1.
void write_blk_attribute_record(std::int32_t flag);
// write_blk_draw_record (declared with the output devices): device 8's
// stroke writer; mode 3 moves the pen, mode 2 writes the line record from
// the pen to (x, y), z 0, and moves the pen there. Reads IBCOM word 1.
// write_blk_text_record (declared there too): a 37 record of the text's x,
// y, depth 0, height, angle in degrees and justification, then its lines.
