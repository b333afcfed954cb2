// How the NC commands read an answer: a menu answered with one of its
// options, yes to a question, and yes or the done key.
#include <gtest/gtest.h>

#include "nc/nc_forms.h"

namespace {

// The key status is below 0 for an answer, 0 for the back key and above 0
// for the done key; the reply is the option chosen (1 yes, 2 no).
TEST(NcAnswers, AMenuIsAnsweredOnlyByOneOfItsOptions) {
  const struct {
    std::int32_t key_status, reply, count;
    bool answered;
  } cases[] = {
      {-1, 1, 2, true},  {-1, 2, 2, true},  {-1, 4, 4, true},   {-7, 1, 1, true},  // any answer
      {-1, 3, 2, false}, {-1, 0, 3, false}, {-1, -1, 3, false},  // outside the options
      {0, 1, 2, false},  // back
      {1, 1, 2, false},  // done
  };
  for (const auto& c : cases)
    EXPECT_EQ(nc_menu_answered(c.key_status, c.reply, c.count), c.answered)
        << c.key_status << " " << c.reply << " of " << c.count;
}

TEST(NcAnswers, YesOrDoneGoesOnAndNoOrBackDoesNot) {
  const struct {
    std::int32_t key_status, reply;
    bool yes, yes_or_done;
  } cases[] = {
      {-1, 1, true, true},  {-1, 2, false, false},  // yes, no
      {1, 0, false, true},  {1, 2, false, true},  // done, whatever the reply
      {0, 1, false, false},  // back
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nc_answered_yes(c.key_status, c.reply), c.yes) << c.key_status << " " << c.reply;
    EXPECT_EQ(nc_yes_or_done(c.key_status, c.reply), c.yes_or_done) << c.key_status << " " << c.reply;
  }
}

}  // namespace
