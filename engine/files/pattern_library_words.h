// Words of the pattern libraries that the start-up sets: the private
// library of the user and the folder patterns were chosen from last.
#pragma once

#include <cstdint>
#include <string>

struct PatternLibraryWords {
  std::string private_library_name = "PRIVATE";  // 16 characters at most
  std::string private_library_path;  // home folder + name + ".pns"
  std::int32_t library_kind = 0;  // 1 once the private library is current
  std::string chosen_pattern_folder;  // folder of the last pattern chosen
  std::string pattern_library_path;  // folder of the current library (".pns" included) but the private one
};

extern PatternLibraryWords pattern_library_words;
