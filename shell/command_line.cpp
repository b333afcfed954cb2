// The argument table the engine reads its options from, and the window
// layer's own look at the command line.
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"

namespace {

const char* const program_name = "ZovOzi";
constexpr std::size_t argument_text_limit = 256;

// Entry 0 is the program name; the table never holds more than it has room for.
std::vector<std::string> argument_table{program_name};

bool has_word(const std::vector<std::string>& table, std::string_view a, std::string_view b = {}) {
  return std::any_of(table.begin(), table.end(),
                     [&](const std::string& w) { return w == a || (!b.empty() && w == b); });
}

}  // namespace

void set_command_line(const std::vector<std::string>& args) {
  argument_table.assign(1, program_name);
  const std::size_t n = std::min(args.size(), static_cast<std::size_t>(MAX_COMMAND_WORDS));
  argument_table.insert(argument_table.end(), args.begin(), args.begin() + static_cast<std::ptrdiff_t>(n));
}

void release_command_line() { argument_table.assign(1, program_name); }

void get_argument_count(std::int32_t& count) { count = static_cast<std::int32_t>(argument_table.size()) - 1; }

std::string get_argument_text(std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= argument_table.size()) return {};
  return argument_table[static_cast<std::size_t>(i)].substr(0, argument_text_limit);
}

std::vector<std::string> split_command_words(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  for (const std::string& arg : args) {
    std::string_view rest = arg;
    do {
      if (!rest.empty() && rest.front() == '"') {
        const std::size_t close = rest.find('"', 1);
        words.emplace_back(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
      } else {
        words.emplace_back(rest);
        rest = {};
      }
    } while (!rest.empty());
  }
  return words;
}

std::int32_t parse_command_line(const std::vector<std::string>& words, std::int32_t& console) {
  set_command_line(words);
  console = 1;
  if (has_word(argument_table, "-nodisplay")) console = 0;
  const bool common = has_word(argument_table, "-common", "-COMMON");
  if (console == 0) return 0;
  if (has_word(argument_table, "-console", "-CONSOLE")) console = 0;
  return has_word(argument_table, "-ntprompt") && common ? 1 : 0;
}

std::string crash_drawing_name_for(std::uint32_t process_id) {
  char name[16];
  std::snprintf(name, sizeof name, "save%4.4x", process_id & 0xFFFFu);
  return name;
}

std::string make_crash_drawing_name() { return crash_drawing_name_for(static_cast<std::uint32_t>(::getpid())); }
