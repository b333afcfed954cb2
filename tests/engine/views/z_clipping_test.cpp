// The Z-clip item: the depth range of a view, by key-in and by dialog.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/prompt/prompt_layout.h"
#include "engine/views/z_clipping.h"
#include "tests/engine/views/views_fixture.h"

namespace {

// Answers the questions from a script; a status 0 answer is the back key.
class ScriptedQuestions : public ZclipQuestions {
 public:
  // The status comes first and the rest default to 0, so {BACK} is a complete answer.
  struct Answer {
    std::int32_t status;
    std::int32_t number = 0;
    std::int32_t reply = 0;
    float min = 0, max = 0;
  };
  std::deque<Answer> answers;
  std::vector<std::string> messages;  // the message line at each question
  std::vector<std::pair<float, float>> offered_ranges;
  bool dialog_ok = false;
  std::vector<float> dialog_table;
  std::vector<float> dialog_edit;

  // The back key leaves the caller's number as it was.
  std::int32_t ask_view_number(std::int32_t& number) override {
    const Answer a = next();
    if (a.status != 0) number = a.number;
    return a.status;
  }
  std::int32_t ask_on_off(std::int32_t& reply) override {
    const Answer a = next();
    reply = a.reply;
    return a.status;
  }
  // The incoming limits are noted before an answer overwrites them: they are what the command
  // offers as defaults.
  std::int32_t ask_range(float& min, float& max) override {
    offered_ranges.push_back({min, max});
    const Answer a = next();
    if (a.status != 0) {
      min = a.min;
      max = a.max;
    }
    return a.status;
  }
  // The table holds three floats a view: switch, minimum, maximum. It is copied before the edit,
  // and the edit is written even when the result is Cancel, so a test can tell whether the caller
  // drops a changed table.
  bool run_dialog(float* table, std::int32_t views) override {
    dialog_table.assign(table, table + 3 * views);
    for (std::size_t k = 0; k < dialog_edit.size() && k < dialog_table.size(); ++k) table[k] = dialog_edit[k];
    return dialog_ok;
  }

 private:
  // The prompt is read here because the next question replaces it. An empty script answers with
  // the back key, so a command that asks more than expected is led out and does not wait for an
  // answer.
  Answer next() {
    messages.emplace_back(last_prompt().text, static_cast<std::size_t>(last_prompt().count));
    if (answers.empty()) return {0};
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

class ZClipping : public ViewsFixture {
 protected:
  // Runs after the base set-up, which turned the dialog on and the clip switch off. Both views
  // start as off, 1 to 2. The modified flag is cleared last, so that what a test finds in it comes
  // from the command.
  void SetUp() override {
    ViewsFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.display_mode = 7;  // one prompt per line: the message line keeps its text
    VIEWST.window_height = 768;
    build_prompt_layout(7, 9);
    VIEWST.defined_views = 2;
    for (std::int32_t n = 1; n <= 2; ++n) {
      set_record_word(views_[static_cast<std::size_t>(n)], 19, 1.0f);
      set_record_word(views_[static_cast<std::size_t>(n)], 20, 2.0f);
    }
    SYSMOD.drawing_modified = 0;
  }
  std::array<float, 3> clip_words(std::int32_t number) {
    const std::int32_t v = views_[static_cast<std::size_t>(number)];
    return {record_word(v, 18), record_word(v, 19), record_word(v, 20)};
  }
};

constexpr std::int32_t ANSWERED = -1;
constexpr std::int32_t BACK = 0;

TEST_F(ZClipping, AViewNumberOutOfRangeIsAskedAgainWithTheRange) {
  for (std::int32_t number : {3, 0, -4}) {
    SCOPED_TRACE("view " + std::to_string(number));
    ScriptedQuestions q;
    // The bad number must bring a second view question, whose message line is then checked; the
    // back key there ends the command.
    q.answers = {{ANSWERED, number}, {BACK}};
    set_z_clipping_with(q);
    ASSERT_EQ(q.messages.size(), 2u);
    EXPECT_EQ(q.messages[1], "Reenter From Range 1 To 2");
    EXPECT_EQ(CMDSTA.step, 1);
    EXPECT_EQ(SYSMOD.drawing_modified, 0);
  }
}

TEST_F(ZClipping, TheRangeIsStoredWithTheSwitchOnAndEqualLimitsAreAccepted) {
  struct Case {
    float min, max;
  };
  for (const Case c : {Case{-3.0f, 5.0f}, Case{4.0f, 4.0f}}) {
    SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.max));
    // Both cases write view 2, so the second is offered what the first stored: 1 to 2 in the first
    // round, -3 to 5 in the second.
    const std::array<float, 3> before = clip_words(2);
    ScriptedQuestions q;
    q.answers = {{ANSWERED, 2}, {ANSWERED, 0, 1}, {ANSWERED, 0, 0, c.min, c.max}, {BACK}};
    set_z_clipping_with(q);
    EXPECT_EQ(clip_words(2), (std::array<float, 3>{1.0f, c.min, c.max}));
    // The neighbouring view must keep its words.
    EXPECT_EQ(clip_words(1), (std::array<float, 3>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(SYSMOD.drawing_modified, 1);
    EXPECT_EQ(DSPSTA.rebuild_display_list, 1);
    // The stored range is offered first.
    ASSERT_FALSE(q.offered_ranges.empty());
    EXPECT_EQ(q.offered_ranges[0], std::make_pair(before[1], before[2]));
  }
}

TEST_F(ZClipping, AMaximumBelowTheMinimumIsAskedAgain) {
  ScriptedQuestions q;
  // 5 to 4 is refused and the range is asked again at once, without going back to the view or the
  // switch; 4 to 5 is then stored.
  q.answers = {{ANSWERED, 1}, {ANSWERED, 0, 1}, {ANSWERED, 0, 0, 5.0f, 4.0f}, {ANSWERED, 0, 0, 4.0f, 5.0f}, {BACK}};
  set_z_clipping_with(q);
  EXPECT_EQ(q.offered_ranges.size(), 2u);
  EXPECT_EQ(clip_words(1), (std::array<float, 3>{1.0f, 4.0f, 5.0f}));
}

TEST_F(ZClipping, OffKeepsTheRangeAndOnOffersItAgain) {
  ScriptedQuestions q;
  q.answers = {{ANSWERED, 1},
               {ANSWERED, 0, 1},
               {ANSWERED, 0, 0, -1.0f, 7.0f},  // on, -1..7
               {ANSWERED, 1},
               {ANSWERED, 0, 2},  // off
               {ANSWERED, 1},
               {ANSWERED, 0, 1},
               {BACK},  // on, then back
               {BACK},
               {BACK}};
  set_z_clipping_with(q);
  // The second "on" is left at its range question, so the switch is still 0 from the "off" before
  // it: on takes effect when a range is accepted.
  EXPECT_EQ(clip_words(1), (std::array<float, 3>{0.0f, -1.0f, 7.0f}));
  ASSERT_EQ(q.offered_ranges.size(), 2u);
  EXPECT_EQ(q.offered_ranges[1], std::make_pair(-1.0f, 7.0f));
}

TEST_F(ZClipping, TheDialogEditsEveryViewAndCancelChangesNothing) {
  // Cancel runs first. It must leave the words at their starting values, which the OK round then
  // expects to find in its table.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ICNTL.dialog_mode = 1;
    SYSMOD.drawing_modified = 0;
    ScriptedQuestions q;
    q.dialog_ok = ok;
    q.dialog_edit = {1.0f, -5.0f, 5.0f, 0.0f, 3.0f, 9.0f};
    set_z_clipping_with(q);
    EXPECT_EQ(q.dialog_table, (std::vector<float>{0, 1, 2, 0, 1, 2}));
    if (ok) {
      EXPECT_EQ(clip_words(1), (std::array<float, 3>{1.0f, -5.0f, 5.0f}));
      EXPECT_EQ(clip_words(2), (std::array<float, 3>{0.0f, 3.0f, 9.0f}));
      EXPECT_EQ(SYSMOD.drawing_modified, 1);
    } else {
      EXPECT_EQ(clip_words(1), (std::array<float, 3>{0.0f, 1.0f, 2.0f}));
      EXPECT_EQ(SYSMOD.drawing_modified, 0);
    }
    EXPECT_EQ(CMDSTA.step, 1);
  }
}

}  // namespace
