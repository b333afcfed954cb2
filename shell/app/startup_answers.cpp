// The start-up answers written as the answer file the engine's start-up reads.
#include "shell/app/startup_answers.h"

#include <charconv>
#include <cstdio>

#include "engine/window/window_services.h"

namespace {

// A typed text as one line of the file, cut to its room.
std::string line_text(std::string_view text, std::size_t room) {
  // Text after a line break is dropped, as it would shift the answers that follow by a line.
  // Without a break, npos keeps the whole text.
  text = text.substr(0, text.find_first_of("\r\n"));
  return std::string(text.substr(0, room));
}

// Accepts a whole decimal number with blanks around it: " 12 " gives 12, while "", "1 2", "+3" and
// a value too large for 32 bits give 0.
std::int32_t number_or_zero(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  std::size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace

// The answers are known by their order alone, and some lines depend on earlier answers. The
// defaults give seven lines: vudo.me, me, 1, 3, 2, 1, 2.
std::string startup_answers_text(const StartupAnswers& a) {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\n"; };
  line("vudo." + line_text(a.user_name, 19));
  line(line_text(a.pattern_directory, 79));
  line(std::to_string(a.backup));
  line(std::to_string(a.display));
  if (a.display == 1 || a.display == 2 || a.display == 5) line("1");
  line(std::to_string(a.menu_colour));
  line(std::to_string(a.recording));
  if (a.recording == 5) line(std::to_string(number_or_zero(a.playbacks)));
  if (a.recording != 1) line(line_text(a.keylog_file, 79));
  line(std::to_string(a.mouse_buttons));
  if (a.display < 3) line(std::to_string(a.menu_font));
  return text;
}

bool write_startup_answers(const StartupAnswers& answers) {
  std::string path = startup_answers_file();
  // The path is empty when the temporary file could not be made.
  if (path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::string text = startup_answers_text(answers);
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose comes first in the test so that the file is closed even after a short write; its result
  // also shows a failed final flush.
  return std::fclose(file) == 0 && written;
}
