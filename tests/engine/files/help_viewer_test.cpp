// The help index: topics found by context number, and what has none.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/files/help_viewer.h"
#include "tests/support/test_paths.h"

namespace {

// Looks up topics with find_help_topic, first in this small index and then in the topics file of
// the test data. An "@" line with a valid number opens a topic and gives its title, and the lines
// up to the next "@" line are its text.
const char* const INDEX =
    "# notes are not shown\n"
    "@100 First\n"
    "line one\n"
    "line two\r\n"
    "@200 Second\n"
    "only line\n"
    "@12x Bad number\n"
    "never\n"
    "@99999999999 Too long\n"
    "never\n"
    "@300\n";

TEST(HelpIndex, TopicsAreFoundByTheirContextNumber) {
  struct Case {
    std::int32_t context;
    bool found;
    const char* title;
    const char* text;
  };
  // Topic 100 also shows that a carriage return is dropped from a line's end, and 300 that a topic
  // without title or text is still found.
  const Case cases[] = {
      {100, true, "First", "line one\nline two"},
      {200, true, "Second", "only line"},
      {300, true, "", ""},
      {12, false, "", ""},
      {INT32_MAX, false, "", ""},  // "99999999999" names no topic
      {400, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    const auto topic = find_help_topic(INDEX, c.context);
    ASSERT_EQ(topic.has_value(), c.found);
    if (!topic) continue;
    EXPECT_EQ(topic->title, c.title);
    EXPECT_EQ(topic->text, c.text);
  }
  EXPECT_EQ(help_not_available_text(52461568), "Help not available (context 52461568)");
}

TEST(HelpIndex, TheShippedIndexHasThePropertyMenusTopic) {
  std::ifstream in(testsupport::data_dir() + "/help/topics.txt");
  // Without this check an unreadable file would look like an index lacking the topic.
  ASSERT_TRUE(in);
  std::ostringstream all;
  all << in.rdbuf();
  const auto topic = find_help_topic(all.str(), 52461568);
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->title, "Property Command");
}

}  // namespace
