// Reading a bulk-data file: the records turned into what they ask of the
// drawing (attribute changes, string levels and entities to create), in a
// reader that touches no shared words, and read_blk_file, which carries that
// out in the current drawing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The most columns of a record that are read: a text line of 256
// characters comes back whole.
inline constexpr std::size_t BLK_READ_COLUMNS = 261;
// The most characters of a note's text.
inline constexpr std::size_t BLK_NOTE_TEXT_MOST = 2036;
// A 2-D string is stored as a piece once a record takes it past this many
// real words before its extent (507 points when the points come three to a
// record); the next piece starts at the piece's last point.
inline constexpr std::size_t BLK_STRING_PIECE_WORDS = 1011;

// An entity the file asks for; a string's area-fill modal comes with it.
struct BlkEntity {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::int32_t area_fill = 0;  // 2-D strings: the fill of their header (0 or 1)
};

// One thing the records ask of the drawing, in file order.
struct BlkEvent {
  enum Kind { ATTRIBUTES, LEVEL, ENTITY } kind = ENTITY;
  std::array<std::int32_t, 5> attributes = {};  // level, pen, colour, weight, line font
  std::int32_t level = 0;  // a string header's level
  BlkEntity entity;
};

// The current text sizes a note takes when its record gives none.
struct BlkNoteDefaults {
  float height = 0.0f;  // used when the record's height is 0 or less
  float ratios[3] = {0.0f, 0.0f, 0.0f};  // character delta, aspect, downspace
};

// How a read ended.
struct BlkReadSummary {
  std::int64_t lines = 0;  // records taken
  std::int64_t stopped_at = 0;  // the record (from 1) that could not be read; 0 none
  std::int32_t bad_attributes = 0;  // attribute records and string levels out of range, skipped
};

// The reader of one file: lines in, events out. Touches no shared words.
class BlkReader {
 public:
  BlkReader(BlkNoteDefaults defaults, std::function<void(const BlkEvent&)> sink);
  // One record; false when it cannot be read (the read stops there, see
  // finish).
  bool take(std::string_view line);
  // The end of the file (or of the read): a pending string and note made.
  void finish();
  const BlkReadSummary& summary() const { return summary_; }

 private:
  void text_line(std::string_view line);
  void finish_note();
  void finish_string();
  void finish_piece();
  void send(BlkEntity e);

  BlkNoteDefaults defaults_;
  std::function<void(const BlkEvent&)> sink_;
  BlkReadSummary summary_;
  // The string under construction.
  bool string_open_ = false;
  float string_depth_ = 0.0f;
  std::int32_t string_fill_ = 0;
  std::vector<float> string_points_;  // x, y pairs
  // The note under construction.
  std::array<float, 13> note_reals_ = {};
  std::int32_t note_justification_ = 0;
  std::string note_text_;
};

// The characters of `text` four to an integer word, the first in the low
// byte, as a note keeps them. Touches no shared words.
std::vector<std::int32_t> blk_packed_text(std::string_view text);

// read_blk_file: reads the file open on `unit` into the drawing, `lines`
// its line count (for the progress shown, 10 ... 100 per cent, on the
// question line), and asks for the extents fit. The current level, pen,
// colour, weight and line font the file's records set are those of the
// entities made, and come back as they were; a record that cannot be read
// stops the read (what came before stays), with a message; attribute
// records out of range are skipped and reported. Reads and writes
// ADCOM.current_level, ADCOM.current_pen, SYSMOD.colour, SYSMOD.weight,
// CMDSTA.line_font, SYSMOD.area_fill (restored); MACSTA.journal_suspend
// while it creates; ICNTL.abort_request (cleared when it stops the read).
void read_blk_file(std::int32_t unit, std::int32_t lines);
