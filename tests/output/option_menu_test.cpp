// The output commands' menus on the caller's own buffers: the menu file's
// texts replace the built-in ones, and the answer tells how it was left.
#include <gtest/gtest.h>

#include <string>

#include "engine/exec/block_cmdsta.h"
#include "output/page_output_steps.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

class OptionMenu : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    CMDSTA.menu_list_mode = 1;  // the options are listed
    write_home_file("menus.310/071501.mnu", "Encoding Kind\nChars\nBinary Words\nPlain Text\n");
  }
};

TEST_F(OptionMenu, ShowsTheMenuFilesTextsAndTellsHowItWasLeft) {
  const struct {
    const char* what;
    std::string key;
    Answer left;
    std::int32_t reply;  // when given
  } cases[] = {
      {"option 2", "2", Answer::GIVEN, 2},
      {"option 3", "3", Answer::GIVEN, 3},
      {"back", "[", Answer::BACK, 0},
      {"done", "]", Answer::DONE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart_console_capture();
    // The same buffers on every call, as a command's menu keeps them.
    static Prompt36 title("CGM Encoding Format");
    static OptionList<80> options(3, "Character*Binary*Clear Text*");
    type(c.key);
    EXPECT_EQ(ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 15, 1, 0}), c.left);
    if (c.left == Answer::GIVEN) {
      EXPECT_EQ(CMDSTA.reply, c.reply);
    }
    std::string shown;
    for (const std::string& line : console_lines()) shown += line + "\n";
    EXPECT_TRUE(appear_in_order(shown, {"Encoding Kind", "Chars", "Binary Words", "Plain Text"}));
    EXPECT_EQ(shown.find("Clear Text"), std::string::npos) << shown;
  }
}

// Without a menu key the built-in texts are asked as they stand.
TEST_F(OptionMenu, WithoutAKeyAsksTheBuiltInTexts) {
  static Prompt36 title("CGM Encoding Format");
  static OptionList<80> options(3, "Character*Binary*Clear Text*");
  type("1");
  EXPECT_EQ(ask_option_menu(title, options, std::nullopt), Answer::GIVEN);
  EXPECT_EQ(CMDSTA.reply, 1);
  std::string shown;
  for (const std::string& line : console_lines()) shown += line + "\n";
  EXPECT_TRUE(appear_in_order(shown, {"CGM Encoding Format", "Character", "Binary", "Clear Text"}));
}

// A menu asked through the list helper, whose buffers are its own, shows the
// menu file's texts every time it is asked, not the first time only.
TEST_F(OptionMenu, TheListHelperShowsTheMenuFilesTextsEveryTime) {
  for (int time = 1; time <= 3; ++time) {
    SCOPED_TRACE(time);
    restart_console_capture();
    type("2");
    EXPECT_EQ(ask_option_list("CGM Encoding Format", 3, "Character*Binary*Clear Text*",
                              std::array<std::int32_t, 4>{7, 15, 1, 0}),
              2);
    std::string shown;
    for (const std::string& line : console_lines()) shown += line + "\n";
    EXPECT_TRUE(appear_in_order(shown, {"Encoding Kind", "Chars", "Binary Words", "Plain Text"})) << shown;
    EXPECT_EQ(shown.find("Clear Text"), std::string::npos) << shown;
  }
}

}  // namespace
