// The window layer's command line table, its options and the crash drawing's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"

namespace {

// Follows the program's words from splitting, through the parse that fills the command line table,
// to reading them back by number. The table outlasts a parse and is shared, so a test parses its
// own words before it reads. Word 0 is the program name and is not in the count, which is why this
// helper reads up to and including the count. The crash drawing's name is checked apart, from
// given process ids.
std::vector<std::string> table() {
  std::int32_t count = -1;
  get_argument_count(count);
  std::vector<std::string> words;
  for (std::int32_t i = 0; i <= count; ++i) words.push_back(get_argument_text(i));
  return words;
}

// A closing quote ends the word even with no blank after it, so "a b"c makes two words. A pair of
// quotes with nothing inside still makes an empty word.
TEST(CommandWords, QuotedWordsLoseTheirQuotes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(split_command_words({"\"my drawing.dwg\"", "2"}), (V{"my drawing.dwg", "2"}));
  EXPECT_EQ(split_command_words({"\"open to the end"}), (V{"open to the end"}));
  EXPECT_EQ(split_command_words({"\"a b\"c", "\"\""}), (V{"a b", "c", ""}));
  EXPECT_EQ(split_command_words({"\"x\"\"y z\""}), (V{"x", "y z"}));
  // A word the shell already split keeps its blanks; inner quotes stay.
  EXPECT_EQ(split_command_words({"two words", "a\"b"}), (V{"two words", "a\"b"}));
}

// A number outside the table, on either side, reads as empty text.
TEST(CommandLine, TableHoldsTheProgramNameAndTheWords) {
  std::int32_t console = -1;
  parse_command_line(split_command_words({"-user", "\"Jo Ann\"", "test_1.dwg"}), console);
  EXPECT_EQ(table(), (std::vector<std::string>{"ZovOzi", "-user", "Jo Ann", "test_1.dwg"}));
  EXPECT_EQ(get_argument_text(4), "");
  EXPECT_EQ(get_argument_text(-1), "");
  EXPECT_EQ(console, 1);
}

// Word n sits at place n, so "w19" in the last place shows that the limit leaves out w20 to w40.
TEST(CommandLine, MoreWordsThanTheTableHoldsAreNotTaken) {
  std::vector<std::string> words;
  for (int i = 1; i <= 40; ++i) words.push_back("w" + std::to_string(i));
  std::int32_t console = -1;
  parse_command_line(words, console);
  std::int32_t count = 0;
  get_argument_count(count);
  EXPECT_EQ(count, MAX_COMMAND_WORDS);
  EXPECT_EQ(get_argument_text(MAX_COMMAND_WORDS), "w19");
  EXPECT_EQ(get_argument_text(MAX_COMMAND_WORDS + 1), "");
  // An option past the table's room is not acted on either.
  words[30] = "-nodisplay";
  parse_command_line(words, console);
  // Had the option been taken, this would be 0.
  EXPECT_EQ(console, 1);
}

TEST(CommandLine, LongWordsAreCutWhenRead) {
  std::int32_t console = 0;
  parse_command_line({std::string(300, 'a')}, console);
  EXPECT_EQ(get_argument_text(1), std::string(256, 'a'));
}

struct OptionCase {
  std::vector<std::string> words;
  std::int32_t answer;  // 1: the start-up options dialog runs
  std::int32_t console;  // 0: the console stays
};

// The dialog needs both options, in either order, and "-nodisplay" holds it back. "-common" and
// "-console" also count in all capitals, but not in mixed case; the other two count in small
// letters only.
TEST(CommandLine, WindowLayerOptions) {
  const OptionCase cases[] = {
      {{}, 0, 1},
      {{"-ntprompt"}, 0, 1},  // without the common interface: no dialog
      {{"-ntprompt", "-common"}, 1, 1},
      {{"-COMMON", "-ntprompt"}, 1, 1},
      {{"-NTPROMPT", "-common"}, 0, 1},  // other letter cases are not the option
      {{"-ntprompt", "-Common"}, 0, 1},
      {{"-nodisplay", "-ntprompt", "-common"}, 0, 0},
      {{"-NODISPLAY"}, 0, 1},
      {{"-console"}, 0, 0},
      {{"-CONSOLE", "-ntprompt", "-common"}, 1, 0},
      {{"-Console"}, 0, 1},
      {{"ZovOzi"}, 0, 1},
  };
  for (const OptionCase& c : cases) {
    std::int32_t console = -1;
    std::string shown;
    for (const auto& w : c.words) shown += w + " ";
    EXPECT_EQ(parse_command_line(c.words, console), c.answer) << shown;
    EXPECT_EQ(console, c.console) << shown;
  }
}

// Only four digits are kept: 0x12345 loses its leading 1, so process ids 65536 apart share a name.
TEST(CrashDrawingName, LowSixteenBitsOfTheProcessIdInHex) {
  EXPECT_EQ(crash_drawing_name_for(7), "save0007");
  EXPECT_EQ(crash_drawing_name_for(0x12345), "save2345");
  EXPECT_EQ(crash_drawing_name_for(0xABCDE), "savebcde");
  EXPECT_EQ(crash_drawing_name_for(0x10000), "save0000");
  EXPECT_EQ(make_crash_drawing_name(), crash_drawing_name_for(static_cast<std::uint32_t>(::getpid())));
}

}  // namespace
