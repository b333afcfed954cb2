// Text scanning, moves and byte utilities.
#pragma once

#include <cstdint>

// 1 when the host stores the low byte of a word first.
std::int32_t is_little_endian_host();
