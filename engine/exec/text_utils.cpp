#include "engine/exec/text_utils.h"

#include <cstring>

std::int32_t is_little_endian_host() {
  const std::uint32_t word = 1;
  unsigned char first = 0;
  std::memcpy(&first, &word, 1);
  return first == 1 ? 1 : 0;
}
