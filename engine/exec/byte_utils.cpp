// Byte order, checksums and the character and word packing of the binary
// cutter-location output.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/exec/text_utils.h"
#include "engine/store/saved_state.h"

namespace {

// ASCII to EBCDIC for codes 0-127; higher codes use the entry of code mod 128.
constexpr unsigned char EBCDIC_TABLE[128] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x09, 0x06, 0x07, 0x08, 0x05, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12,
    0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x40, 0x5A, 0x7F, 0x7B, 0x5B, 0x6C,
    0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8,
    0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F, 0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2,
    0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xB4, 0xB1, 0xB5, 0x6A,
    0x6D, 0x4A, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98,
    0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xB2, 0x4F, 0xB3, 0x5F, 0xFF,
};

// One value as an 8-byte hexadecimal floating-point number.
void pack_hex_float(double value, unsigned char* out) {
  std::memset(out, 0, 8);
  if (value == 0.0 || std::isnan(value)) return;
  const bool negative = value < 0.0;
  std::uint64_t fraction = 0;
  int biased = 0;
  if (std::isinf(value)) {
    biased = 127;
    fraction = (std::uint64_t{1} << 56) - 1;
  } else {
    int p = 0;
    const double f = std::frexp(std::fabs(value), &p);  // |value| = f * 2^p, f in [0.5, 1)
    int e = (p + 3) >> 2;  // ceil(p / 4): 16^(e-1) <= |value| < 16^e
    fraction = static_cast<std::uint64_t>(std::llround(std::ldexp(f, p - 4 * e + 56)));
    if (fraction >> 56) {  // rounding carried into a new hexadecimal digit
      fraction >>= 4;
      ++e;
    }
    biased = e + 64;
    if (biased < 0) return;  // too small for the form: zero
    if (biased > 127) {
      biased = 127;
      fraction = (std::uint64_t{1} << 56) - 1;
    }
  }
  out[0] = static_cast<unsigned char>((negative ? 0x80 : 0) | biased);
  for (int i = 1; i < 8; ++i) out[i] = static_cast<unsigned char>(fraction >> (8 * (7 - i)));
}

}  // namespace

std::int32_t is_little_endian_host() { return std::endian::native == std::endian::little ? 1 : 0; }

void swap_word_bytes(std::uint32_t& word) { word = __builtin_bswap32(word); }

void swap_word_bytes(std::int32_t& word) {
  word = static_cast<std::int32_t>(__builtin_bswap32(static_cast<std::uint32_t>(word)));
}

// Drawing files run to tens of megabytes: where the processor has vector byte
// shuffles and additions the loops over their words use them (chosen once,
// when the program is loaded). clang before 16 names the chooser apart from
// the function, so callers in other files find no definition: those builds
// keep the plain loops.
#if defined(__x86_64__) && (!defined(__clang__) || __clang_major__ >= 16)
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif

VECTOR_CLONES void swap_words_bytes(std::span<std::int32_t> words) {
  std::int32_t* w = words.data();
  const std::size_t n = words.size();
  for (std::size_t i = 0; i < n; ++i)
    w[i] = static_cast<std::int32_t>(__builtin_bswap32(static_cast<std::uint32_t>(w[i])));
}

void swap_word_bytes(float& word) {
  word = std::bit_cast<float>(__builtin_bswap32(std::bit_cast<std::uint32_t>(word)));
}

void swap_half_bytes(std::uint16_t& half) { half = __builtin_bswap16(half); }

void swap_half_bytes(std::int16_t& half) {
  half = static_cast<std::int16_t>(__builtin_bswap16(static_cast<std::uint16_t>(half)));
}

// Every step keeps the low 14 bits of the running sum, so before the last
// word the sum is the plain sum of the words before it, modulo 16,384: one
// wrapping sum (which vectorises) instead of a chain of dependent steps.
VECTOR_CLONES std::int32_t sum_words_checksum(std::int32_t n, const std::int32_t* words) {
  if (n <= 0) return 0;
  std::uint32_t before_last = 0;
  for (std::int32_t i = 0; i < n - 1; ++i) before_last += static_cast<std::uint32_t>(words[i]);
  return static_cast<std::int32_t>(before_last & 16383u) + (words[n - 1] & 16383);
}

std::int32_t add_blocks_for_words(std::int32_t block, std::int32_t n) {
  return static_cast<std::int32_t>(block + (static_cast<std::int64_t>(n) + 127) / 128);
}

void ascii_to_ebcdic(std::int32_t n, std::span<char> text) {
  const std::size_t count = n <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), text.size());
  for (std::size_t i = 0; i < count; ++i)
    text[i] = static_cast<char>(EBCDIC_TABLE[static_cast<unsigned char>(text[i]) % 128]);
}

void unpack_bit_fields(std::int32_t n, std::int32_t word, std::int32_t first, std::span<char> bytes, std::int32_t k) {
  const std::int32_t per_word = ADCOM.chars_per_word;
  const std::int32_t bits = ADCOM.bits_per_char;
  if (n <= 0 || first < 1 || static_cast<std::int64_t>(n) + first > static_cast<std::int64_t>(per_word) + 1) return;
  if (bits <= 0 || bits > 8 || per_word <= 0 || bits * per_word > 32) return;
  if (k < 1 || static_cast<std::int64_t>(k) - 1 + n > static_cast<std::int64_t>(bytes.size())) return;
  const auto u = static_cast<std::uint32_t>(word);
  const std::uint32_t mask = (std::uint32_t{1} << bits) - 1;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t ch = first + i;
    const std::uint32_t value = (u >> (bits * (per_word - ch))) & mask;
    bytes[static_cast<std::size_t>(k - 1 + i)] = static_cast<char>(value);
  }
}

void pack_nc_binary_words(std::int32_t n, const double* values, std::span<unsigned char> records) {
  if (n <= 0 || records.size() / 16 < static_cast<std::size_t>(n)) return;
  for (std::int32_t i = 0; i < n; ++i) {
    unsigned char* record = records.data() + 16 * static_cast<std::size_t>(i);
    pack_hex_float(values[i], record);
    std::memset(record + 8, 0, 8);
  }
}
