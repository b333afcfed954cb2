// A small reader of APT statement lines for the tests: the blanks before
// the major word, the word, and the items after its "/" split at ",", read
// the way a post-processor reads them and not with the writer's code.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

struct AptLine {
  std::size_t indent = 0;  // blanks before the major word
  std::string word;
  bool slash = false;  // items follow
  std::vector<std::string> items;
  // Item k read as a number.
  double number(std::size_t k) const { return k < items.size() ? std::strtod(items[k].c_str(), nullptr) : 0.0; }
};

inline AptLine read_apt_line(std::string_view line) {
  AptLine a;
  while (a.indent < line.size() && line[a.indent] == ' ') ++a.indent;
  line.remove_prefix(a.indent);
  const std::size_t slash = line.find('/');
  a.word = std::string(line.substr(0, slash));
  if (slash == std::string_view::npos) return a;
  a.slash = true;
  std::string_view rest = line.substr(slash + 1);
  for (;;) {
    const std::size_t comma = rest.find(',');
    a.items.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return a;
}

inline std::vector<AptLine> read_apt_lines(const std::vector<std::string>& lines) {
  std::vector<AptLine> out;
  for (const std::string& l : lines) out.push_back(read_apt_line(l));
  return out;
}
