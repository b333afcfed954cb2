// The pattern file's layout: a 512-byte header block, then a stream of
// counted records in 512-byte blocks, every word big-endian. This layer
// turns stream words into file bytes and back, and cuts a file into its
// records with every count, list position and member count held to the
// data read. Touches no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t PATTERN_BLOCK_BYTES = 512;
inline constexpr std::int32_t PATTERN_BLOCK_WORDS = 128;
inline constexpr std::int32_t PATTERN_STREAM_LIMIT = 6'000'000;
inline constexpr std::int32_t PATTERN_HEADER_WORDS = 8;
inline constexpr std::int32_t PATTERN_FONT_WORDS = 10;
inline constexpr std::int32_t PATTERN_VIEW_WORDS = 12;
// An entity keeps at most this many data words.
inline constexpr std::int32_t PATTERN_MOST_INTS = 511;
inline constexpr std::int32_t PATTERN_MOST_REALS = 1023;

// The marker word "PHD:" as this host keeps it in memory.
std::uint32_t pattern_marker_word();
// A character word with its four bytes reversed.
std::uint32_t reversed_char_word(std::uint32_t w);
// Four characters as one word in memory order (blank-padded).
std::uint32_t char_word(std::string_view four);

struct PatternHeader {
  std::int32_t date = 0;  // day + month*32 + year*512
  std::int32_t time = 0;  // hour*100 + minute
  std::int32_t stream_words = 0;  // count words included, padding excluded
  std::array<std::uint32_t, 2> name_words{};  // the first 8 name characters
  bool reversed = false;  // written on a host of the other byte order
};

// The whole file: header block and the stream in whole blocks (a zero word
// appended to an odd stream). `stream` holds host-order words.
std::string pattern_file_bytes(const PatternHeader& header, const std::vector<std::uint32_t>& stream);
// The header block of a file; nothing when it is shorter than a block or
// word 6 reads neither "PHD:" nor ":DHP". Names come back in reading order.
std::optional<PatternHeader> read_pattern_header(std::string_view bytes);

// The types whose header is followed by a font record.
bool pattern_font_type(std::int32_t type);

// Where an entity's member chain lies in its integer words (0-based): the
// members in order, first the extra one of type 46. Empty for types without
// a chain; nothing when the chain's words leave the data.
std::optional<std::vector<std::int32_t>> pattern_member_slots(std::int32_t type, const std::vector<std::int32_t>& ints);

// The data words that hold entity ids (0-based), integer and real.
struct ReferenceSlots {
  std::vector<std::int32_t> ints;
  std::vector<std::int32_t> reals;
};
ReferenceSlots pattern_reference_slots(std::int32_t type, std::int32_t int_count, std::int32_t real_count,
                                       const std::vector<std::int32_t>& ints);

struct PatternMember {
  std::array<std::uint32_t, PATTERN_HEADER_WORDS> header{};
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};

struct PatternEntity {
  std::array<std::uint32_t, PATTERN_HEADER_WORDS> header{};
  std::optional<std::array<std::uint32_t, PATTERN_FONT_WORDS>> font;
  std::optional<std::array<float, PATTERN_VIEW_WORDS>> view;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::vector<PatternMember> members;
  std::int32_t type() const { return static_cast<std::int32_t>(header[0] & 0xFFFFu); }
  std::int32_t subtype() const { return static_cast<std::int32_t>(header[1] & 0xFFu); }
  std::int32_t property_count() const { return static_cast<std::int32_t>(header[0] >> 16); }
  // The 1-based list position, or 0 for a file without positions.
  std::int32_t position() const { return static_cast<std::int32_t>(header[1] >> 8); }
};

// A property definition and its attribute records, as the file holds them.
struct PatternProperty {
  PatternMember definition;
  std::vector<PatternMember> attributes;
};

struct PatternContent {
  PatternHeader header;
  std::vector<PatternEntity> entities;
  std::vector<PatternProperty> properties;
};

// Whether a view id names a view beyond the drawing's first eight (the
// writer then puts its record in the file on its first use).
using ViewBeyondEighth = std::function<bool(std::int32_t view)>;

// Cuts the file into its records. False, with the reason, when the header,
// a count, a list position, a member chain or a record leaves the data read
// or the stream's stated length. Character words are turned to this host's
// order when the file comes from the other one (the texts inside integer
// data are left to the caller, which knows them by entity type).
bool parse_pattern_file(std::string_view bytes, const ViewBeyondEighth& beyond_eighth, PatternContent& out,
                        std::string& why);

// The stream writer: counted records, host-order words, held to the limit.
class PatternStream {
 public:
  void record(const std::uint32_t* words, std::int32_t n);
  void record(const std::vector<std::int32_t>& words);
  void record(const std::vector<float>& words);
  bool overflow() const { return overflow_; }
  std::vector<std::uint32_t>& words() { return words_; }

 private:
  std::vector<std::uint32_t> words_;
  bool overflow_ = false;
};
