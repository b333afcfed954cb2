// The table of shared-block word names that the tests check against the list
// of names the subsystems rely on.
#pragma once

#include <string>
#include <vector>

struct SharedWordEntry {
  std::string name;  // "BLOCK.word" as the subsystems spell it
  const void* address;  // where the word lives
};

const std::vector<SharedWordEntry>& shared_word_table();
