// The help viewer: the topic of the prompt on screen, looked up by its help
// context number in the help index of the data folder ("help/topics.txt").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HelpTopic {
  std::int32_t context = 0;
  std::string title;
  std::string text;  // lines joined by line feeds
};

// The topic of `context` in an index's text; nothing when it has none.
// Topic lines are "@<context> <title>"; a context that is not a number of
// at most ten digits within the word's range names no topic; lines are held
// to 200 characters and a topic to 200 lines. Touches no shared words.
std::optional<HelpTopic> find_help_topic(std::string_view index, std::int32_t context);

// Every topic of an index, in its order (each as find_help_topic reads it).
// Touches no shared words.
std::vector<HelpTopic> all_help_topics(std::string_view index);
// The contents page: each topic's title, underlined, then its text.
std::string help_contents_text(const std::vector<HelpTopic>& topics);

// "Help not available" and the context number.
std::string help_not_available_text(std::int32_t context);

// Shows the topic of ICNTL.help_context: on the console its title and text,
// with a display in the program's help window. Nothing is started. Reads
// ICNTL.help_context, ICNTL.no_display and the data folder.
void launch_help_viewer();
// Help > Contents: every topic of the help index in the help window.
void show_help_contents();
