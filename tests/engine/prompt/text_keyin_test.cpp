// Text key-in: typed characters, Enter, done and back, full fields, backspace
// over one- and two-byte characters, continuation, and the answer field of a
// question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/exec/link_dispatch.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

constexpr std::int32_t AT[2] = {100, 200};

class TextKeyIn : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    saved_charset_ = text_charset;
    text_charset = 0;
  }
  void TearDown() override {
    text_charset = saved_charset_;
    PromptFixture::TearDown();
  }

 private:
  std::int32_t saved_charset_ = 0;
};

TEST_F(TextKeyIn, TypedKeysFillWholeWordsAndLeaveTheRestOfTheBuffer) {
  struct Case {
    const char* what;
    std::string keys;
    std::int32_t maximum;
    std::int32_t reply;
    std::int32_t key_status;
    std::string text;  // the caller's 12-character buffer afterwards (it starts as "wxyzwxyzwxyz")
    int bells;
  };
  const Case cases[] = {
      {"two characters and Enter", "AB<", 10, 2, -1, "AB  wxyzwxyz", 0},
      {"Enter at once copies nothing", "<", 10, 0, -1, "wxyzwxyzwxyz", 0},
      {"a full field ends without Enter", "ABCD", 3, 3, -1, "ABC wxyzwxyz", 0},
      {"done is not stored", "AB]", 10, 2, 1, "AB  wxyzwxyz", 0},
      {"back is not stored", "AB[", 10, 2, 0, "AB  wxyzwxyz", 0},
      {"five characters take two words", "ABCDE<", 10, 5, -1, "ABCDE   wxyz", 0},
      {"a blank is a character", "A B<", 10, 3, -1, "A B wxyzwxyz", 0},
      {"backspace removes the last character", "AB\bC<", 10, 2, -1, "AC  wxyzwxyz", 0},
      {"backspace at the start does nothing", "\bA<", 10, 1, -1, "A   wxyzwxyz", 0},
      {"backspace down to nothing", "AB\b\b<", 10, 0, -1, "wxyzwxyzwxyz", 0},
      {"a control key rings the bell",
       "A\x01"
       "B<",
       10, 2, -1, "AB  wxyzwxyz", 1},
      {"a maximum below 1 reads one character", "AB", 0, 1, -1, "A   wxyzwxyz", 0},
      {"the caller's buffer bounds the field", "ABCDEFGHIJKLMNOP", 200, 12, -1, "ABCDEFGHIJKL", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_console_keys();
    type(c.keys);
    std::string buffer = "wxyzwxyzwxyz";
    Prompt36 none;
    CMDSTA.option_word = 9;
    const std::int32_t bells_before = bells_rung();
    ig05(none, AT, c.maximum, std::span<char>(buffer.data(), buffer.size()));
    EXPECT_EQ(CMDSTA.reply, c.reply);
    EXPECT_EQ(CMDSTA.key_status, c.key_status);
    EXPECT_EQ(buffer, c.text);
    EXPECT_EQ(bells_rung() - bells_before, c.bells);
    EXPECT_EQ(CMDSTA.option_word, 0);
    EXPECT_EQ(CMDSTA.in_prompt, 0);
    EXPECT_EQ(ICNTL.keyin_open, 0);
    EXPECT_EQ(SYSMOD.wait_kind, 0);
    EXPECT_EQ(CMDSTA.input_mask, 0);  // the wait clears its flags when it returns
  }
}

TEST_F(TextKeyIn, BackspaceTakesADoubleByteCharacterWhole) {
  // Code page 932: 0x81-0x9F lead a two-byte character; 0x88 is one.
  text_charset = 128;
  struct Case {
    const char* what;
    std::string keys;
    std::int32_t maximum;
    std::int32_t reply;
    std::string text;
    int bells;
  };
  const Case cases[] = {
      {"a two-byte character counts two bytes", "A\x88\x40<", 4, 3, "A\x88\x40 ", 0},
      {"backspace removes both bytes", "A\x88\x40\bZ<", 4, 2, "AZ  ", 0},
      {"backspace after a lone lead byte removes it", "A\x88\bZ<", 4, 2, "AZ  ", 0},
      {"a two-byte character fills the field", "AB\x88\x40", 4, 4, "AB\x88\x40", 0},
      {"no room for both bytes: refused", "ABC\x88Z", 4, 4, "ABCZ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_console_keys();
    type(c.keys);
    std::string buffer = "wxyz";
    Prompt36 none;
    const std::int32_t bells_before = bells_rung();
    ig05(none, AT, c.maximum, std::span<char>(buffer.data(), buffer.size()));
    EXPECT_EQ(CMDSTA.reply, c.reply);
    EXPECT_EQ(buffer, c.text);
    EXPECT_EQ(bells_rung() - bells_before, c.bells);
  }
}

TEST_F(TextKeyIn, TheEditorKeepsCellWidthsOfOneAndTwoByteCharacters) {
  KeyInEditor e;
  std::int32_t removed = -1;
  EXPECT_EQ(e.take_key('A', false, true, removed), KeyInStep::STORED);
  e.set_last_width(7);
  EXPECT_EQ(e.take_key(0x81, true, true, removed), KeyInStep::LEAD_STORED);
  EXPECT_EQ(e.text_width, 7);  // a lead byte has no width of its own
  EXPECT_EQ(e.take_key(0x40, false, true, removed), KeyInStep::STORED);
  EXPECT_EQ(e.last_char_start(), 1);
  e.set_last_width(14);
  EXPECT_EQ(e.text_width, 21);
  EXPECT_EQ(e.take_key(8, false, true, removed), KeyInStep::REMOVED);
  EXPECT_EQ(removed, 14);
  EXPECT_EQ(e.text_width, 7);
  EXPECT_EQ(e.typed(), 1);
  EXPECT_EQ(std::string(e.buffer, 3), "A  ");
  // The in-place echo keeps the freed bytes in the buffer.
  EXPECT_EQ(e.take_key('B', false, false, removed), KeyInStep::STORED);
  e.set_last_width(7);
  EXPECT_EQ(e.take_key(8, false, false, removed), KeyInStep::REMOVED);
  EXPECT_EQ(e.buffer[1], 'B');
  EXPECT_EQ(e.take_key(8, false, false, removed), KeyInStep::REMOVED);
  EXPECT_EQ(e.take_key(8, false, false, removed), KeyInStep::IGNORED);
  EXPECT_EQ(e.text_width, 0);
  EXPECT_EQ(e.take_key(13, false, false, removed), KeyInStep::FINISH);
  EXPECT_EQ(e.take_key(31, false, false, removed), KeyInStep::REFUSED);
  EXPECT_EQ(e.take_key(256, false, false, removed), KeyInStep::REFUSED);
}

TEST_F(TextKeyIn, TheInPlaceEchoErasesOnlyWhenTheTextCannotGrowInPlace) {
  struct Case {
    const char* what;
    bool blank_or_backspace;
    std::int32_t justification, font_word, font_11_kind;
    bool erases;
  };
  const Case cases[] = {
      {"left-justified, stroke font: extended", false, 0, 1, 0, false},
      {"centred: drawn anew", false, 1, 1, 0, true},
      {"right-justified: drawn anew", false, 2, 1, 0, true},
      {"a blank always erases", true, 0, 1, 0, true},
      {"font word 11 of kind 1", false, 0, 11, 1, true},
      {"font word 12 while font 11 is of kind 1", false, 0, 12, 1, true},
      {"font word 11 of another kind", false, 0, 11, 0, false},
      {"font word 10 while font 11 is of kind 1", false, 0, 10, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(in_place_echo_erases(c.blank_or_backspace, c.justification, c.font_word, c.font_11_kind), c.erases)
        << c.what;
}

TEST_F(TextKeyIn, AKeyInEnteredAgainGoesOnWithWhatWasTyped) {
  type_lines({"AB]", "C<"});
  std::string first = "    ";
  Prompt36 none;
  ig05(none, AT, 10, std::span<char>(first.data(), first.size()));
  EXPECT_EQ(first, "AB  ");
  // The command is entered again while the key-in is still open.
  ICNTL.keyin_open = 1;
  std::string second = "    ";
  ig05(none, AT, 10, std::span<char>(second.data(), second.size()));
  EXPECT_EQ(CMDSTA.reply, 3);
  EXPECT_EQ(second, "ABC ");
  EXPECT_EQ(ICNTL.keyin_open, 0);
}

std::int32_t entered_link = 0;

TEST_F(TextKeyIn, AKeyInLeftForAnotherCommandIsClosedAndTheNextStartsAfresh) {
  // Keys that leave the running command from inside the key-in's wait:
  // Ctrl-F for the main menu (the frame's menus post it before their keys)
  // and Ctrl-D for the delete menu. The menus themselves are not under test.
  struct Case {
    const char* what;
    std::string keys;
    std::int32_t link;
  };
  const Case cases[] = {
      {"Ctrl-F", "AB\x06", LINK_OPERATIONS_MENU},
      {"Ctrl-D", "AB\x04", LINK_BLANK_DELETE},
  };
  const LinkEntry menu = link_entry(LINK_OPERATIONS_MENU);
  const LinkEntry blank_delete = link_entry(LINK_BLANK_DELETE);
  set_link_entry(LINK_OPERATIONS_MENU, [] { entered_link = LINK_OPERATIONS_MENU; });
  set_link_entry(LINK_BLANK_DELETE, [] { entered_link = LINK_BLANK_DELETE; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_console_keys();
    type_lines({c.keys, "C<"});
    CMDSTA.link = 5;  // a command runs
    entered_link = 0;
    std::string first = "    ";
    Prompt36 none;
    EXPECT_THROW(ig05(none, AT, 10, std::span<char>(first.data(), first.size())), LinkTransfer);
    EXPECT_EQ(entered_link, c.link);
    EXPECT_EQ(ICNTL.keyin_open, 0);
    EXPECT_EQ(CMDSTA.in_prompt, 0);
    // The next key-in has nothing of the one left.
    std::string second = "    ";
    ig05(none, AT, 10, std::span<char>(second.data(), second.size()));
    EXPECT_EQ(CMDSTA.reply, 1);
    EXPECT_EQ(second, "C   ");
  }
  set_link_entry(LINK_OPERATIONS_MENU, menu);
  set_link_entry(LINK_BLANK_DELETE, blank_delete);
}

TEST_F(TextKeyIn, ATextInWordsIsFilledWordByWord) {
  type("NAME<");
  std::int32_t words[3] = {0, 0, 0x31313131};
  Prompt36 none;
  ig05(none, AT, 8, std::span<std::int32_t>(words));
  EXPECT_EQ(CMDSTA.reply, 4);
  char first[4];
  std::memcpy(first, &words[0], 4);
  EXPECT_EQ(std::string(first, 4), "NAME");
  EXPECT_EQ(words[1], 0);  // nothing typed there
  EXPECT_EQ(words[2], 0x31313131);
}

TEST_F(TextKeyIn, AQuestionWithMaximumZeroReadsNothing) {
  type("X<");
  Prompt36 question("Key In File Name");
  CMDSTA.reply = 77;
  MACSTA.prompt_busy = 1;
  std::string buffer = "....";
  ig05a(question, 0, std::span<char>(buffer.data(), buffer.size()));
  EXPECT_EQ(CMDSTA.reply, 77);
  EXPECT_EQ(buffer, "....");
  EXPECT_EQ(ICNTL.text_entry, 0);
  EXPECT_EQ(MACSTA.prompt_busy, 0);
  EXPECT_EQ(CMDSTA.option_word, 0);
  const auto lines = console_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Key In File Name"), lines.end());
  // The key is still there for the next question.
  ig05a(question, 5, std::span<char>(buffer.data(), buffer.size()));
  EXPECT_EQ(CMDSTA.reply, 1);
  EXPECT_EQ(buffer, "X   ");
}

TEST_F(TextKeyIn, TheAnswerFieldFollowsThePromptLayout) {
  struct Case {
    const char* what;
    std::int32_t display_mode;
    std::int32_t maximum;
    // Layout before: q_line, q_cells_left, column, q_x.
    std::int32_t q_line, cells_left, column, q_x;
    // After: q_line, q_cells_left, column, q_x, line; the answer mark.
    std::int32_t want_q_line, want_cells_left, want_column, want_q_x, want_line;
    std::int32_t mark_width, mark_y;
  };
  // Question area at y 500, cells of 10 characters, 5 lines a column, two
  // columns 35 characters wide, characters 7 by 9 pixels.
  const Case cases[] = {
      // Line layouts: the line after the question, two lines on.
      {"line layout", 7, 20, 1, 3, 1, 10, 3, 3, 1, 10, 3, 0, 485},
      // Cells: 25 characters need 2 more cells, which the line still has.
      {"cells, room on the line", 0, 25, 1, 3, 1, 10, 1, 0, 1, 10, 0, 210, 503},
      {"cells, two of three left", 6, 15, 1, 2, 1, 10, 1, 0, 1, 10, 0, 210, 503},
      // No room: the next line, from its first cell.
      {"cells, a new line", 0, 25, 1, 1, 1, 10, 2, 0, 1, 10, 2, 210, 494},
      // The column is full: the next column, x moved by (35 + 4) * 7.
      {"cells, the next column", 0, 25, 5, 0, 1, 10, 1, 0, 2, 283, 1, 210, 503},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_console_keys();
    type("A<");
    CMDSTA.display_mode = c.display_mode;
    PromptLayout& l = prompt_layout();
    l.q_cell = 10;
    l.q_lines = 5;
    l.q_y = 500;
    l.columns = 2;
    l.text_width = 35;
    l.char_width = 7;
    l.line_height = 9;
    l.q_line = c.q_line;
    l.q_cells_left = c.cells_left;
    l.column = c.column;
    l.q_x = c.q_x;
    l.line = 0;
    Prompt36 empty;
    std::string buffer(32, ' ');
    ig05a(empty, c.maximum, std::span<char>(buffer.data(), buffer.size()));
    EXPECT_EQ(CMDSTA.reply, 1);
    EXPECT_EQ(l.q_line, c.want_q_line);
    EXPECT_EQ(l.q_cells_left, c.want_cells_left);
    EXPECT_EQ(l.column, c.want_column);
    EXPECT_EQ(l.q_x, c.want_q_x);
    EXPECT_EQ(l.line, c.want_line);
    EXPECT_EQ(answer_marks()[1].width, c.mark_width);
    EXPECT_EQ(answer_marks()[1].y, c.mark_y);
  }
}

}  // namespace
