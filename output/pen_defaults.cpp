// The pen-size defaults files of the program folder.
#include "output/pen_defaults.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/exec/env_setting.h"

// Parses fixed-column pen sizes into the caller's array; the file reader passes a whole file's
// text through the same parser and drops the count, so entries past the last size taken keep the
// caller's values.
std::int32_t read_pen_defaults(std::string_view text, std::span<float> sizes) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line)) return 0;  // the heading
  std::int32_t taken = 0;
  while (static_cast<std::size_t>(taken) < sizes.size() && std::getline(in, line)) {
    // The file is opened in binary, so a CR can survive getline and would fail the full-match test
    // below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() <= 2) break;
    std::string field = line.substr(2, 20);
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) break;
    // "  0.010 " has first 2 and last 6, so 5 characters stay.
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    char* end = nullptr;
    const float size = std::strtof(field.c_str(), &end);
    // Trailing text such as "0.01in" is refused; the negated comparison also catches NaN, and the
    // upper limit infinity.
    if (end != field.c_str() + field.size() || !(size > 0.0f) || size > 1.0e6f) break;
    sizes[static_cast<std::size_t>(taken++)] = size;
  }
  return taken;
}

bool read_pen_defaults_file(std::string_view name, std::span<float> sizes) {
  std::ifstream in(get_env_setting("ZIVADUZ") + "/" + std::string(name), std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  (void)read_pen_defaults(text, sizes);
  // True even when no size was taken.
  return true;
}
