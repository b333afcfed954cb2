// How the NC commands read an answer: a menu answered with one of its
// options, yes to a question, yes or the done key, the one entity a
// selection picked, and a form of one field.
#include <gtest/gtest.h>

#include <string>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "tests/engine/exec/command_fixture.h"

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

class NcPickedEntity : public CommandFixture {};

// Only an answer names an entity, and only one the drawing holds.
TEST_F(NcPickedEntity, IsTheEntityAnAnswerPickedAndNothingElse) {
  const std::int32_t line = create(TYPE_LINE, {}, {0, 1, 0, 1, 0, 2, 1, 0});
  const struct {
    const char* what;
    std::int32_t key_status, reply, picked;
  } cases[] = {
      {"picked", -1, line, line},
      {"back", 0, line, 0},
      {"done", 1, line, 0},
      {"nothing", -1, 0, 0},
      {"no such entity", -1, line + 1000, 0},
  };
  for (const auto& c : cases) {
    CMDSTA.key_status = c.key_status;
    CMDSTA.reply = c.reply;
    EXPECT_EQ(nc_picked_entity(), c.picked) << c.what;
  }
}

class NcOneFieldForm : public CommandFixture {};

// The field shows 7: a typed value is taken, Enter keeps the 7, the done
// key goes on with it, and the back key answers false with the 7 kept.
TEST_F(NcOneFieldForm, TakesTheValueTypedAndKeepsItAfterTheBackKey) {
  ICNTL.dialog_mode = 0;  // the form at the console
  const struct {
    const char* what;
    std::string key;
    bool answered;
    float real;
    std::int32_t integer;
  } cases[] = {
      {"typed", "12<", true, 12.0f, 12},
      {"kept", "<", true, 7.0f, 7},
      {"done", "]", true, 7.0f, 7},
      {"back", "[", false, 7.0f, 7},
      {"typed, then back", "12[", false, 7.0f, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float real = 7.0f;
    type_lines({c.key});
    EXPECT_EQ(ask_nc_real({50, "Tool Rad"}, real), c.answered);
    EXPECT_FLOAT_EQ(real, c.real);
    std::int32_t integer = 7;
    type_lines({c.key});
    EXPECT_EQ(ask_nc_integer({3, "Step Count"}, integer), c.answered);
    EXPECT_EQ(integer, c.integer);
  }
}

// The thickness starts from 0 each time, whatever the last part's was.
TEST_F(NcOneFieldForm, TheThicknessStartsFromZero) {
  ICNTL.dialog_mode = 0;
  const struct {
    const char* key;
    bool answered;
    float thickness;
  } cases[] = {{"0.75<", true, 0.75f}, {"<", true, 0.0f}, {"[", false, 0.0f}};
  for (const auto& c : cases) {
    NCSTATE.thickness = 5.0f;
    type_lines({c.key});
    EXPECT_EQ(ask_nc_thickness(2), c.answered) << c.key;
    EXPECT_FLOAT_EQ(NCSTATE.thickness, c.thickness) << c.key;
  }
}

}  // namespace
