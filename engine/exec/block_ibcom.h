// Indexed parameter array: entity-id lists of the library, NC and drafting, pick
// lists and counters of several commands. Word n (1-based) is words[n - 1].
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct IbcomBlock {
  std::int32_t words[5120];  // parameter words; each user says which it fills (named positions below)

  // Other names of words above; new code uses the storage name.
  static std::int32_t& pcl_copies;  // = IBCOM.words[0]
  static std::int32_t& dxf_output_headers;  // = IBCOM.words[0]
  static const std::span<std::int32_t, 6> pdf_part_bytes;  // = IBCOM.words[9] to [14]
  static std::int32_t& pdf_offset;  // = IBCOM.words[29]
  static std::int32_t& pdf_stream_bytes;  // = IBCOM.words[110]
};

extern IbcomBlock IBCOM;

inline std::int32_t& IbcomBlock::pcl_copies = IBCOM.words[0];
inline std::int32_t& IbcomBlock::dxf_output_headers = IBCOM.words[0];
inline const std::span<std::int32_t, 6> IbcomBlock::pdf_part_bytes{&IBCOM.words[9], 6};
inline std::int32_t& IbcomBlock::pdf_offset = IBCOM.words[29];
inline std::int32_t& IbcomBlock::pdf_stream_bytes = IBCOM.words[110];

static_assert(sizeof(IbcomBlock) == 5120 * 4);
static_assert(offsetof(IbcomBlock, words) == (1 - 1) * 4);
