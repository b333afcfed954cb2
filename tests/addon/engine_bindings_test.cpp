// The add-on's prompt-layer bindings: the records they build and what the
// prompt routines make of them on the console, and the console road of the
// add-on's own Yes/No box and chooser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "addon/addon_dialogs.h"
#include "addon/engine_bindings.h"
#include "addon/zov_choosers.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/store/saved_state.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

std::string list_text(const AddonOptionList& l) {
  const std::string_view all(l.text, OPTION_LIST_ROOM);
  return std::string(all.substr(0, all.find_last_of('*') + 1));
}

TEST(AddonRecordsTest, OptionListEndsEveryLabelWithAStar) {
  struct Case {
    std::vector<std::string_view> labels;
    std::int32_t count;
    std::string text;
  };
  const std::string long_label(500, 'L');
  const Case cases[] = {
      {{"Yes", "No"}, 2, "Yes*No*"},
      {{"Format"}, 1, "Format*"},
      {{"Add", "Delete", "Refresh Title Block"}, 3, "Add*Delete*Refresh Title Block*"},
      {{}, 0, ""},
      // The second label does not fit in the 788 characters: the list ends before it.
      {{long_label, long_label, "Last"}, 1, long_label + "*"},
  };
  for (const Case& c : cases) {
    const AddonOptionList l = make_option_list(c.labels);
    EXPECT_EQ(l.count, c.count);
    EXPECT_EQ(list_text(l), c.text);
  }
}

TEST(AddonRecordsTest, MessageRecordCountsItsLines) {
  struct Case {
    const char* text;
    std::int32_t count;
    std::int32_t lines;
  };
  for (const Case c : {Case{"A/B/C", 5, 3}, Case{"One line", 8, 1}, Case{"", 0, 1}, Case{"Ends/", 5, 2}}) {
    const MessageRecord m = make_message_record(c.text);
    EXPECT_EQ(m.count, c.count) << c.text;
    EXPECT_EQ(m.lines, c.lines) << c.text;
    EXPECT_EQ(m.text, c.text);
  }
}

TEST(AddonRecordsTest, FormDescriptorHoldsKindsAndTwelveCharacterLabels) {
  const std::vector<std::string_view> labels = {"Count", "A very long label"};
  const std::vector<std::int32_t> kinds = {3, 0};
  const std::vector<std::int32_t> d = make_form_descriptor(labels, kinds);
  ASSERT_EQ(d.size(), 9u);
  EXPECT_EQ(d[0], 2);
  EXPECT_EQ(d[1], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[2]), 12), "Count       ");
  EXPECT_EQ(d[5], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[6]), 12), "A very long ");
}

TEST(AddonRecordsTest, PromptRecordsAreCutToTheirRoom) {
  const MenuTitleRecord title = make_prompt_record<MENU_TITLE_ROOM>(std::string(60, 'T'));
  EXPECT_EQ(title.count, 44);
  const Prompt36 prompt = make_prompt_record<ADDON_PROMPT_ROOM>("Enter Seating Plan Number");
  EXPECT_EQ(prompt.view(), "Enter Seating Plan Number");
}

class AddonPromptBindings : public PromptFixture {};

TEST_F(AddonPromptBindings, MenuAnswerComesBackInReplyAndKeyStatus) {
  type("2");
  const std::vector<std::string_view> labels = {"Yes", "No"};
  addon::show_menu("Save Zov File?", labels);
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_TRUE(appear_in_order(testsupport::read_file(box().path() / "console.txt"), {"Save Zov File?"}));
}

TEST_F(AddonPromptBindings, KeyInEndsTheAnswerAfterTheTypedCharacters) {
  struct Case {
    const char* what;
    std::string keys;
    std::int32_t maximum;
    std::size_t room;
    std::string answer;
  };
  const Case cases[] = {
      {"four characters into ten", "abcd<", 10, 10, "abcd"},
      {"the maximum is kept", "abcdefgh<", 5, 10, "abcde"},
      {"a maximum past the answer leaves room for the terminator", "abcdefghijkl<", 40, 6, "abcde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_console_keys();
    type(c.keys);
    std::vector<char> answer(c.room + 4, 'x');  // four guard bytes after the room
    addon::key_in_text("Enter Seating Plan Number", c.maximum, std::span<char>(answer.data(), c.room));
    EXPECT_EQ(CMDSTA.reply, static_cast<std::int32_t>(c.answer.size()));
    EXPECT_EQ(std::string(answer.data()), c.answer);
    for (std::size_t i = c.room; i < answer.size(); ++i) EXPECT_EQ(answer[i], 'x') << "guard " << i;
  }
}

TEST_F(AddonPromptBindings, MessageShowsItsLines) {
  type("<");
  addon::show_message("A/B/C");
  const auto lines = console_lines();
  EXPECT_TRUE(appear_in_order(testsupport::read_file(box().path() / "console.txt"), {"A", "B", "C"}));
  EXPECT_GE(lines.size(), 3u);
}

TEST_F(AddonPromptBindings, FormEditsTheValuesAndMarksTheKinds) {
  constexpr std::int32_t INT_SHOWN = FK_INTEGER | FK_HAS_VALUE;
  const std::vector<std::string_view> labels = {"Copies", "Sheet"};
  std::vector<std::int32_t> kinds = {INT_SHOWN, INT_SHOWN};
  const std::int32_t in[2] = {1, 2};
  std::int32_t out[2] = {1, 2};
  type("<<28<]");
  addon::show_form(labels, kinds, in, nullptr, out, nullptr);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 8);
  EXPECT_EQ(kinds[0] & FK_ENTERED, 0);
  EXPECT_NE(kinds[1] & FK_ENTERED, 0);
}

TEST_F(AddonPromptBindings, WaitShowsThePrompt) {
  type("c");
  addon::prompt_and_wait("Indicate Sticker Position");
  EXPECT_EQ(console_lines(), std::vector<std::string>{"Indicate Sticker Position"});
}

// Without a window the add-on's own boxes ask on the console.
TEST_F(AddonPromptBindings, ConsoleYesNoBoxAsksThroughTheYesNoQuestion) {
  for (const auto& [keys, yes] : {std::pair<const char*, bool>{"1", true}, {"2", false}}) {
    reset_console_keys();
    type(keys);
    EXPECT_EQ(addon_yes_no_box("Zov Save", "Save Zov File?"), yes) << keys;
  }
}

TEST_F(AddonPromptBindings, ConsoleChooserTakesATypedName) {
  type_lines({"abc<", "<"});
  char path[300] = "start.zov";
  EXPECT_EQ(choose_zov_file_to_save("*.zov", box().str(), path), 1);
  EXPECT_EQ(std::string(path), box().str() + "/abc.zov");
  // An empty answer cancels and changes nothing.
  EXPECT_EQ(choose_zov_file_to_save("*.zov", box().str(), path), 0);
  EXPECT_EQ(std::string(path), box().str() + "/abc.zov");
}

}  // namespace
