// User variables: names of up to four characters, right-aligned over blanks
// in their word, with single-precision values. Entries 1-151 belong to other
// shared data; user variables occupy entries 152-256.
#pragma once

#include <cstdint>

struct VartabBlock {
  std::int32_t count;  // entries in use, the 151 reserved ones included
  std::int32_t names[256];  // entry names: up to four characters, right-aligned over blanks in the word
  float values[256];  // entry values, single precision, parallel to names
};

extern VartabBlock VARTAB;
