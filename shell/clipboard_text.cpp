// Clipboard text to and from notes.
#include "shell/clipboard_text.h"

std::string note_clipboard_text(std::string_view note) {
  std::string out;
  out.reserve(2 * note.size() + 2);
  for (const char c : note) {
    if (c == '\x7f') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out + "\r\n";
}

std::vector<std::string> pasted_note_lines(std::string_view text, std::size_t most) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    while (!line.empty() && most > 0) {
      lines.emplace_back(line.substr(0, most));
      line.remove_prefix(std::min(most, line.size()));
    }
    at = end + 1;
  }
  return lines;
}
