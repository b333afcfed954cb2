// Drawing files (.dwg): their record layouts and the record primitives.
//
// A drawing file is a sequence of records of 4-byte words: the 15-word
// directory entry, the 2,560-word header area in 20 records of 128 words,
// the page-directory overflow and the data blocks, 128 words each. This
// program writes layout 0 (no framing, words big-endian) and reads five:
//   0  no framing; big-endian words
//   1  each record framed by its length in bytes before and after; host order
//   2  as 1, every word (framing included) in the other byte order
//   3  an 8-word prefix at the start, then each record preceded by its
//      length in bytes; host order
//   4  as 3, in the other byte order
// Character words hold four characters in memory order, so a file written
// on a little-endian host carries its texts reversed (":DHP" for "PHD:").
//
// Two streams exist: the drawing stream (the drawing being edited, retrieved
// or saved; open for update it keeps other writers out) and a second stream
// for inspecting another drawing meanwhile. Status words are 0 on success
// and 1 on failure; nothing here shows a message.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t LAYOUT_PLAIN = 0;
inline constexpr std::int32_t LAYOUT_FRAMED = 1;
inline constexpr std::int32_t LAYOUT_FRAMED_SWAPPED = 2;
inline constexpr std::int32_t LAYOUT_PREFIXED = 3;
inline constexpr std::int32_t LAYOUT_PREFIXED_SWAPPED = 4;
inline constexpr std::int32_t LAYOUT_NOT_A_DRAWING = -1;

// Bytes the probe reads, and the prefix of layouts 3 and 4.
inline constexpr std::int32_t PROBE_BYTES = 104;
inline constexpr std::int32_t LAYOUT_PREFIX_BYTES = 32;

inline constexpr std::int32_t DIRECTORY_ENTRY_WORDS = 15;
inline constexpr std::int32_t RECORD_WORDS = 128;
inline constexpr std::int32_t HEADER_AREA_RECORDS = 20;
inline constexpr std::int32_t HEADER_AREA_WORDS = HEADER_AREA_RECORDS * RECORD_WORDS;  // 2,560
// Header words 257 to 2560 are the image of the drawing-state blocks.
inline constexpr std::int32_t HEADER_STATE_FIRST_WORD = 257;
inline constexpr std::int32_t HEADER_STATE_WORDS = HEADER_AREA_WORDS - HEADER_STATE_FIRST_WORD + 1;  // 2,304

using DirectoryEntry = std::array<std::int32_t, DIRECTORY_ENTRY_WORDS>;
using HeaderArea = std::array<std::int32_t, HEADER_AREA_WORDS>;

// Words of the directory entry (1-based).
namespace entry_word {
inline constexpr int name = 1;  // 7 words, 28 characters
inline constexpr int sheet = 8;
inline constexpr int released = 9;
inline constexpr int date = 10;  // day + 32 x month + 512 x year
inline constexpr int time = 11;  // 100 x hour + minute
inline constexpr int start_sector = 12;
inline constexpr int block_total = 13;  // blocks after the entry
inline constexpr int header_checksum = 14;
inline constexpr int data_checksum = 15;
}  // namespace entry_word

// Words of the header area (1-based).
namespace header_word {
inline constexpr int mark = 1;  // "PHD:"
inline constexpr int release_chars = 2;  // characters 5 and 6: release major and minor
inline constexpr int identity_mark = 3;  // "INIT" with an internal identity
inline constexpr int identity_length = 4;
inline constexpr int identity_name = 5;  // 7 words
inline constexpr int identity_sheet = 12;
inline constexpr int release = 314;  // major x 256 + minor
inline constexpr int released_flag = 356;
inline constexpr int directory_copy = 791;  // page-directory words 1-512
inline constexpr int directory_copy_words = 512;
inline constexpr int drawing_name = 1303;  // 7 words
inline constexpr int sheet_number = 1310;
}  // namespace header_word

// The release this program writes: 4.1.
inline constexpr std::int32_t CURRENT_RELEASE = 4 * 256 + 1;
// Drawings of earlier releases are converted after they are read.
inline constexpr std::int32_t OLDEST_DIRECT_RELEASE = 4 * 256;

// A character word holding four characters in memory order.
constexpr std::int32_t char_word(const char (&text)[5]) {
  std::uint32_t w = 0;
  for (int i = 0; i < 4; ++i) {
    const auto c = static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]));
    w |= std::endian::native == std::endian::little ? c << (8 * i) : c << (8 * (3 - i));
  }
  return static_cast<std::int32_t>(w);
}
inline constexpr std::int32_t HEADER_MARK = char_word("PHD:");

// One stream: its descriptor (-1 when closed) and layout kind.
struct DrawingStream {
  std::int32_t fd = -1;
  std::int32_t kind = LAYOUT_PLAIN;
  bool is_open() const { return fd >= 0; }
};

// The layout of the file open on fd, from its first 104 bytes; the file is
// left positioned at its start.
std::int32_t probe_drawing_file_layout(std::int32_t fd);

enum class DrawingOpen {
  update,  // reading and appending, created when missing; other writers kept out
  read,  // read-only
};

// Opens a file as a drawing stream of its own (the retrieve uses this to
// read a drawing before it replaces the open one): status 1 and a closed
// stream when the file cannot be opened, is held by another writer (update)
// or is not a drawing. Positioned at the first record.
DrawingStream open_drawing_stream(std::string_view name, DrawingOpen how, std::int32_t& status);
// Reads one record of exactly n words in the stream's layout into the
// first n words of the buffer, in host order. Status 1 (nothing trusted in
// the buffer) when n is not 1 to the buffer's size, the record is short or
// of another length, the framing disagrees or the kind is unknown.
void read_stream_record(DrawingStream& stream, std::span<std::int32_t> buffer, std::int32_t n, std::int32_t& status);
// Reads `records` records of 128 words in the stream's layout into the
// buffer, in host order, as read_stream_record would one by one, but
// moving a megabyte of the file at a time. Status 1 (the buffer partly
// filled) at the first record that is short or whose framing disagrees.
void read_stream_blocks(DrawingStream& stream, std::span<std::int32_t> buffer, std::int32_t records,
                        std::int32_t& status);
// The same, going on past records whose framing disagrees: each of them is
// filled with zero words and its number (from 0) appended to `unreadable`
// (when given). Status 1 only when the file ends short.
void read_stream_blocks_salvaging(DrawingStream& stream, std::span<std::int32_t> buffer, std::int32_t records,
                                  std::vector<std::int32_t>* unreadable, std::int32_t& status);
// Writes n words as a layout-0 record (big-endian); the buffer is unchanged.
void write_stream_record(DrawingStream& stream, std::span<const std::int32_t> buffer, std::int32_t n,
                         std::int32_t& status);
void rewind_stream(DrawingStream& stream);
// Closes the stream when open (status: 0, or 1 when the close failed).
void close_stream(DrawingStream& stream, std::int32_t& status);

// The two streams.
const DrawingStream& drawing_stream();
const DrawingStream& second_drawing_stream();
// Makes `stream` the drawing stream, closing the one open before.
void install_drawing_stream(DrawingStream stream);
// In dialog mode adds the drawing to the recent-file list under its display
// name, as the opens of the drawing stream do.
void note_recent_drawing(std::string_view name);

// The drawing stream. The update open adds the drawing to the recent-file
// list in dialog mode.
void open_drawing_file_update(std::string_view name, std::int32_t& status);
void open_drawing_file_read(std::string_view name, std::int32_t& status);
void read_drawing_record(std::span<std::int32_t> buffer, std::int32_t n, std::int32_t& status);
void write_drawing_record(std::span<const std::int32_t> buffer, std::int32_t n, std::int32_t& status);
void close_drawing_file(std::int32_t& status);
void rewind_drawing_file();

// The second stream (read-only).
void open_second_drawing_file(std::string_view name, std::int32_t& status);
void read_second_drawing_record(std::span<std::int32_t> buffer, std::int32_t n, std::int32_t& status);
void write_second_drawing_record(std::span<const std::int32_t> buffer, std::int32_t n, std::int32_t& status);
void close_second_drawing_file(std::int32_t& status);
void rewind_second_drawing_file();

// Whether the named file is open in this program: on one of the two
// streams or on a numbered unit.
bool drawing_file_open_here(std::string_view name);
