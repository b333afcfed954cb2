// Text scanning, moves, the lines of a text and byte utilities.
//
// stchr  store a character at a position
// cmbyt  compare two runs of characters
// iscan  first position holding a character of a set
// nscan  first position holding a character outside a set
// jscan  first position of a pattern
// mvbyt  move characters
// movf   move 4-byte words
// movfd  move 8-byte reals
// movi   move 4-byte integers, overlap-safe
// nxtch  next classed character of a line
//
// Texts are fixed-length byte fields addressed by 1-based positions; the
// field's declared length is the size of the view or span passed. Positions
// and counts outside the field make a routine do nothing (moves, stores) or
// answer 0 (scans, searches): nothing here reads or writes past a field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The empty-word mark of integer-data pages.
inline constexpr std::uint32_t EMPTY_WORD_MARK = 0xFA673320u;

// ---- Character access and storage -------------------------------------------

// The code 0-255 of character k; 0 when k lies outside the text.
std::int32_t get_char_code(std::string_view text, std::int32_t k);
// Stores the low-order byte of the code as character k.
void put_char_code(std::int32_t code, std::span<char> text, std::int32_t k);
// stchr, store character: the character as character k. Touches no shared
// words.
void stchr(char character, std::span<char> text, std::int32_t k);
// A character word: the character in the word's first byte, blanks in the
// other three (storage order).
std::int32_t make_char_word(char character);
char char_of_word(std::int32_t word);
// Character k as a character word; a blank word when k lies outside the text.
std::int32_t read_text_char_word(std::string_view text, std::int32_t k);
// cmbyt, compare characters: n characters from k1 and k2; code1 - code2 of the
// first unequal pair, 0 when all are equal (or n <= 0, or a range leaves its
// text). Touches no shared words.
std::int32_t cmbyt(std::int32_t n, std::string_view text1, std::int32_t k1, std::string_view text2, std::int32_t k2);

// ---- Scanning ----------------------------------------------------------------
// n > 0 scans forward from k over n positions, n < 0 backward over |n|
// positions. The set is the setlen characters of `set` from setpos. Both
// answer 0 when no position qualifies.

// iscan, scan into a set: the first position whose character is in the set.
// Touches no shared words.
void iscan(std::string_view text, std::int32_t k, std::int32_t n, std::string_view set, std::int32_t setpos,
           std::int32_t setlen, std::int32_t& result);
// nscan, scan past a set: the first position whose character is not in it.
// Touches no shared words.
std::int32_t nscan(std::string_view text, std::int32_t k, std::int32_t n, std::string_view set, std::int32_t setpos,
                   std::int32_t setlen);
// jscan, find pattern: the first position p >= k at which the patlen characters
// of the pattern from patpos occur wholly inside the n positions from k; 0 when
// none. Touches no shared words.
void jscan(std::string_view text, std::int32_t k, std::int32_t n, std::string_view pattern, std::int32_t patpos,
           std::int32_t patlen, std::int32_t& result);
std::int32_t find_char_in_range(char character, std::string_view text, std::int32_t first, std::int32_t last);
// First and last position of the w-th word (runs other than blank and tab)
// of the first `length` characters; both 0 when there is no such word.
void find_nth_word(std::string_view text, std::int32_t length, std::int32_t w, std::int32_t& start, std::int32_t& end);

// ---- Moves (forward copies; nothing when n <= 0) --------------------------------

// mvbyt, move characters: n characters from ks to kd, byte by byte from the
// first on, so an overlapping move onto a later position repeats the source
// (callers use that to fill a field). Touches no shared words.
void mvbyt(std::int32_t n, std::string_view source, std::int32_t ks, std::span<char> destination, std::int32_t kd);
// As mvbyt with offsets counted from 0.
void copy_bytes_at(std::int32_t n, std::string_view source, std::int32_t offset_s, std::span<char> destination,
                   std::int32_t offset_d);
// movf, move words: n 4-byte words (reals or integers). Touches no shared
// words.
void movf(std::int32_t n, const void* source, void* destination);
// movfd, move double reals: n 8-byte reals. Touches no shared words.
void movfd(std::int32_t n, const double* source, double* destination);
// movi, move integers: n 4-byte integers; overlapping areas are copied as if
// through a buffer. Touches no shared words.
void movi(std::int32_t n, const void* source, void* destination);
void fill_words_empty_mark(std::int32_t n, std::int32_t* words);
void fill_words_empty_mark(std::int32_t n, std::uint32_t* words);
// Multiplies n reals in place by CMDSTA.units_scale.
void scale_reals_by_unit(std::int32_t n, float* reals);

// ---- Character readers --------------------------------------------------------
// Classes of nxtch and scan_text_char_class.
inline constexpr std::int32_t CHAR_CLASS_LETTER = 1;  // "A" to "Z"
inline constexpr std::int32_t CHAR_CLASS_DIGIT = 2;
inline constexpr std::int32_t CHAR_CLASS_OTHER = 3;  // lower case included

// nxtch, next character: mode < 0 starts a new line of max(klass, 0)
// characters; otherwise the next character as a character word and its class,
// mode > 0 skipping blanks. Past the end: word 0, class 3. Keeps its position
// between calls. Touches no shared words.
void nxtch(std::int32_t mode, std::string_view line, std::int32_t& word, std::int32_t& klass);
// The same with a position of its own; the reset reads next from `start`.
void scan_text_char_class(std::int32_t mode, std::string_view line, std::int32_t& word, std::int32_t& klass,
                          std::int32_t start);

// Token classes of next_token_char.
inline constexpr std::int32_t TOKEN_DIGIT = 0;
inline constexpr std::int32_t TOKEN_PLUS = 1;
inline constexpr std::int32_t TOKEN_MINUS = 2;
inline constexpr std::int32_t TOKEN_POINT = 9;
inline constexpr std::int32_t TOKEN_BLANK = 21;
inline constexpr std::int32_t TOKEN_OTHER = 23;
inline constexpr std::int32_t TOKEN_END = 9999;
// The token class of one character.
std::int32_t token_class(unsigned char c);
// mode 0 reads position 1, mode > 0 the next position, mode < 0 the current
// one again. Past n (or the text) code and class are both 9999.
void next_token_char(std::int32_t mode, std::string_view text, std::int32_t n, std::int32_t& code, std::int32_t& klass);

// ---- Lines --------------------------------------------------------------------

// The lines of `text`, split at each '\n', which no line keeps (a '\r' before
// it stays); the text after the last '\n' is a line only when it is not
// empty. Touches no shared words.
std::vector<std::string_view> text_lines(std::string_view text);

// ---- Blank-padded fields ---------------------------------------------------------

// The text from its first to its last character other than a blank; empty
// when it holds blanks only. Touches no shared words.
std::string_view blank_trimmed(std::string_view text);

// A decimal integer with blanks around it: an optional sign, then 1 to
// `most_digits` digits; blanks alone (or nothing) read as 0; anything else
// reads as nothing. Touches no shared words.
std::optional<std::int64_t> blank_padded_integer(std::string_view text, std::size_t most_digits);

// ---- Byte order, checksums and packing -----------------------------------------

std::int32_t is_little_endian_host();
// The one place where the bytes of file words are reversed.
void swap_word_bytes(std::uint32_t& word);
void swap_word_bytes(std::int32_t& word);
void swap_word_bytes(float& word);
// Every word of a run, the same way.
void swap_words_bytes(std::span<std::int32_t> words);
void swap_half_bytes(std::uint16_t& half);
void swap_half_bytes(std::int16_t& half);
// s = (s AND 16383) + (word AND 16383) over n words; 0 when n <= 0.
std::int32_t sum_words_checksum(std::int32_t n, const std::int32_t* words);
// The block after a run of n words in 128-word blocks.
std::int32_t add_blocks_for_words(std::int32_t block, std::int32_t n);
void ascii_to_ebcdic(std::int32_t n, std::span<char> text);
// Characters first .. first+n-1 of the word (ADCOM.bits_per_char bits each,
// numbered from the most significant end) stored as bytes from position k.
void unpack_bit_fields(std::int32_t n, std::int32_t word, std::int32_t first, std::span<char> bytes, std::int32_t k);
// n reals into 16-byte records of the binary cutter-location form: bytes
// 0-7 the value as a hexadecimal floating-point number (sign bit, exponent
// of 16 biased by 64, 56-bit fraction; most significant byte first), bytes
// 8-15 zero. Zero (and a value too small for the form) gives 16 zero bytes;
// a value too large for the form gives the largest one of its sign.
void pack_nc_binary_words(std::int32_t n, const double* values, std::span<unsigned char> records);
