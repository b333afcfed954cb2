// The help viewer over the help index shipped in the data folder.
#include "engine/files/help_viewer.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/text_utils.h"
#include "engine/files/drawing_management.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

namespace {

constexpr std::size_t MOST_LINE = 200;
constexpr int MOST_LINES = 200;

std::optional<std::int32_t> topic_context(std::string_view number) {
  if (number.empty() || number.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc{} || end != number.data() + number.size() || value < 0 || value > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<HelpTopic> find_help_topic(std::string_view index, std::int32_t context) {
  std::optional<HelpTopic> found;
  int lines = 0;
  for (std::string_view line : text_lines(index)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MOST_LINE) line = line.substr(0, MOST_LINE);
    if (!line.empty() && line[0] == '#') continue;
    if (!line.empty() && line[0] == '@') {
      if (found) return found;
      const std::size_t blank = line.find(' ');
      const std::string_view number = line.substr(1, blank == std::string_view::npos ? line.npos : blank - 1);
      if (topic_context(number) == context) {
        found = HelpTopic{context, blank == std::string_view::npos ? "" : std::string(line.substr(blank + 1)), ""};
        lines = 0;
      }
      continue;
    }
    if (found && lines < MOST_LINES) {
      if (!found->text.empty()) found->text += '\n';
      found->text += line;
      ++lines;
    }
  }
  return found;
}

std::vector<HelpTopic> all_help_topics(std::string_view index) {
  std::vector<HelpTopic> topics;
  for (const std::string_view line : text_lines(index)) {
    if (line.empty() || line[0] != '@') continue;
    const std::size_t blank = line.find(' ');
    const std::string_view number = line.substr(1, blank == std::string_view::npos ? line.npos : blank - 1);
    if (const std::optional<std::int32_t> context = topic_context(number))
      if (std::optional<HelpTopic> topic = find_help_topic(index, *context)) topics.push_back(std::move(*topic));
  }
  return topics;
}

std::string help_contents_text(const std::vector<HelpTopic>& topics) {
  std::string page;
  for (const HelpTopic& t : topics) {
    if (!page.empty()) page += "\n\n";
    page += t.title + "\n" + std::string(t.title.size(), '-') + "\n" + t.text;
  }
  return page;
}

std::string help_not_available_text(std::int32_t context) {
  return "Help not available (context " + std::to_string(context) + ")";
}

namespace {

std::string help_index() {
  std::ifstream in(engine_startup.cad_home + "help/topics.txt", std::ios::binary);
  std::ostringstream all;
  if (in) all << in.rdbuf();
  return all.str();
}

}  // namespace

void show_help_contents() {
  const std::vector<HelpTopic> topics = all_help_topics(help_index());
  if (topics.empty()) {
    show_help_window("", "Help not available");
    return;
  }
  show_help_window("Contents", help_contents_text(topics));
}

void launch_help_viewer() {
  const std::optional<HelpTopic> topic = find_help_topic(help_index(), ICNTL.help_context);
  if (ICNTL.no_display == 1) {
    if (!topic) {
      units::write_console_line(help_not_available_text(ICNTL.help_context));
      return;
    }
    units::write_console_line(topic->title);
    std::size_t at = 0;
    while (at <= topic->text.size()) {
      std::size_t end = topic->text.find('\n', at);
      if (end == std::string::npos) end = topic->text.size();
      units::write_console_line(std::string_view(topic->text).substr(at, end - at));
      at = end + 1;
    }
    return;
  }
  if (!topic) {
    show_help_window("", help_not_available_text(ICNTL.help_context));
    return;
  }
  show_help_window(topic->title, topic->text);
}
