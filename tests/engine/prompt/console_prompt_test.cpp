// Prompts without a display: keys from console lines and questions on standard output.
#include <gtest/gtest.h>

#include <string>

#include "engine/exec/link_dispatch.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/input_reader.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class ConsoleKeys : public PromptFixture {
 protected:
  std::int32_t next_key() {
    char key = 0;
    read_input_event(1, &key, 1);
    return static_cast<unsigned char>(key);
  }
};

TEST_F(ConsoleKeys, LettersThenLessThanGiveTheKeysAndEnter) {
  type_lines({"abc<", "", "x  ", "\xe9"});
  EXPECT_EQ(next_key(), 'a');
  EXPECT_EQ(next_key(), 'b');
  EXPECT_EQ(next_key(), 'c');
  EXPECT_EQ(next_key(), 13);
  // The empty line gives nothing; trailing blanks are no keys.
  EXPECT_EQ(next_key(), 'x');
  EXPECT_EQ(next_key(), 0xE9);
}

TEST_F(ConsoleKeys, EndOfInputEndsTheRunThroughLinkMinusOne) {
  type("a");
  set_link_entry(1, [] {
    char key = 0;
    for (;;) read_input_event(1, &key, 1);
  });
  std::int32_t link = 1;
  clink(link);
  EXPECT_EQ(link, -1);
}

TEST(ConsolePrompt, QuestionOnStandardOutputItemFromStandardInput) {
  testsupport::RunOptions o;
  o.input = "3<\ny\n";
  o.env["ZIVADUZ"] = testsupport::data_dir();
  o.time_limit = std::chrono::milliseconds(20000);
  const auto r = testsupport::run_program(CONSOLE_PROMPT_CHILD, o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(
      appear_in_order(r.out, {"Choose A Colour\n", "3.Green\n", "menu reply=3 status=-1\n", "Save Current Drawing?\n",
                              "1.Yes\n", "2.No\n", "yes/no reply=1 status=1\n", "ended with link -1\n"}));
  // 'y' is no key of the colour menu: the bell, and the question waits on.
  EXPECT_NE(r.err.find('\a'), std::string::npos);
}

}  // namespace
