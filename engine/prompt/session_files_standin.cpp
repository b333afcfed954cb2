// Stand-in until session recording and the key and colour definition files
// are built: a recording file is only checked for being openable in the way
// asked (and created for recording), and the definitions keep the built-in
// keys and colours.
#include <cstdio>
#include <string>

#include "engine/prompt/session_files.h"
#include "engine/store/file_utilities.h"

namespace {
void check_openable(std::string_view name, const char* how, std::int32_t& status) {
  const std::string path = name_from_field(name);
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), how);
  status = f == nullptr ? 1 : 0;
  if (f != nullptr) std::fclose(f);
}
}  // namespace

void open_event_file(std::string_view name, std::int32_t& status) { check_openable(name, "ab", status); }
void open_event_file_read(std::string_view name, std::int32_t& status) { check_openable(name, "rb", status); }
void rewind_event_file() {}
void load_key_definitions() {}
void load_colour_definitions() {}
