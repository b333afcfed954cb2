// Key-in forms: the walk over the fields, option keys, captured names, the
// number-list form and the show form, with keys typed on the console.
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/exec/block_vartab.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/number_text.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/window/window_services.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/shell/frame/dialog_answer.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Kind words as the forms use them.
constexpr std::int32_t REAL = 0;
// Kind words are sums of bits: 1 makes the field an integer, 2 shows its value. So 3 is 2 + 1,
// LENGTH is 32 + 2 and READ_ONLY is 64 + 2.
constexpr std::int32_t LENGTH = 34;  // value shown, display units
constexpr std::int32_t SHOWN = 2;  // real with its value shown
constexpr std::int32_t INT_SHOWN = 3;
constexpr std::int32_t ENDS = 4;
constexpr std::int32_t READ_ONLY = 66;

// One row of a form under test. make_form copies at most the first ten characters of the label.
struct Field {
  const char* label;
  std::int32_t kind;
};

// Builds a form as the editors take it: the count word, then for each field its kind word and a
// twelve-byte label. A count of 0 stands for the number of fields, so a form that really has a
// zero count needs d[0] set afterwards.
std::vector<std::int32_t> make_form(const std::vector<Field>& fields, std::int32_t count = 0) {
  std::vector<std::int32_t> d(1 + FORM_FIELD_WORDS * fields.size());
  d[0] = count != 0 ? count : static_cast<std::int32_t>(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::int32_t* f = d.data() + 1 + FORM_FIELD_WORDS * i;
    // run_form reads FK_ENTERED back after the call, so a bit the editor failed to clear would
    // show up as an entry nobody made.
    f[0] = fields[i].kind | FK_ENTERED | 0x100;  // stale bits the editor must clear
    // The label is padded with blanks and has no closing zero. With ten characters copied at most,
    // the last two bytes stay blank.
    char label[12];
    std::memset(label, ' ', sizeof label);
    std::memcpy(label, fields[i].label, std::min<std::size_t>(std::strlen(fields[i].label), 10));
    std::memcpy(f + 1, label, sizeof label);
  }
  return d;
}

using FormEditorFn = void (*)(std::int32_t*, const std::int32_t*, const float*, std::int32_t*, float*);

// What one editor call leaves behind. The numbers in entered count from 1, as the fields do on the
// screen.
struct Outcome {
  std::int32_t key_status = 0;
  std::int32_t reply = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::set<int> entered;
};

// Output arrays are filled with this value before a call, so a test can tell a value that was
// written from one that was left alone.
constexpr std::int32_t UNTOUCHED = -777;

// Runs an editor with separate input and output arrays, so a kept value must have been copied
// across to appear in the result. The outputs hold at least one element, which gives the editor a
// real address even when the form has no field of that type.
Outcome run_form(FormEditorFn editor, std::vector<std::int32_t>& d, const std::vector<std::int32_t>& ints_in,
                 const std::vector<float>& reals_in) {
  Outcome o;
  o.ints.assign(std::max<std::size_t>(ints_in.size(), 1), UNTOUCHED);
  o.reals.assign(std::max<std::size_t>(reals_in.size(), 1), UNTOUCHED);
  editor(d.data(), ints_in.data(), reals_in.data(), o.ints.data(), o.reals.data());
  o.key_status = CMDSTA.key_status;
  o.reply = CMDSTA.reply;
  // Field f has its kind word at 1 + FORM_FIELD_WORDS * (f - 1). With four words a field, a form
  // of two fields has 9 words and the loop reads words 1 and 5.
  for (std::size_t f = 1; f < d.size() / FORM_FIELD_WORDS + 1 && 1 + FORM_FIELD_WORDS * (f - 1) < d.size(); ++f)
    if ((d[1 + FORM_FIELD_WORDS * (f - 1)] & FK_ENTERED) != 0) o.entered.insert(static_cast<int>(f));
  // The element added for an empty input is dropped again, so a form without integer fields
  // compares equal to an empty list.
  if (ints_in.empty()) o.ints.clear();
  if (reals_in.empty()) o.reals.clear();
  return o;
}

// The value stored under a captured name, read back as an entry "!name".
float named_value(const std::string& name) {
  // Going through chnum reads the name the way a typed entry does. The integer result is not used.
  std::string text = "!" + name;
  std::int32_t n = static_cast<std::int32_t>(text.size());
  float real = 0.0f;
  std::int32_t integer = 0;
  chnum(text, n, real, integer);
  return real;
}

class KeyInForms : public PromptFixture {
 protected:
  void SetUp() override {
    PromptFixture::SetUp();
    // Names captured by an earlier test would count towards the limit of thirty, so each test
    // starts with a fresh table.
    VARTAB = VartabBlock{};
    VARTAB.count = 151;
    // Two decimals give real fields texts such as "10.00", which the tests of field lines compare
    // in full.
    CMDSTA.display_precision = 2;
  }

  // Keys left over from an earlier run are dropped before the new ones are typed. In the key
  // strings '<' is Enter, ']' is done and '[' is back.
  Outcome run(FormEditorFn editor, std::vector<std::int32_t>& d, const std::vector<std::int32_t>& ints_in,
              const std::vector<float>& reals_in, const std::string& keys) {
    reset_console_keys();
    type(keys);
    return run_form(editor, d, ints_in, reals_in);
  }
};

// In these rows reply is -2 when nothing was entered, -1 when a value was, and the field's number
// when a field of kind ENDS closed the form. The row that only shows its form also gives -1.
// key_status is 0 for the back key and 1 for done with nothing entered.
struct FormCase {
  const char* name;
  std::vector<Field> fields;
  std::int32_t count;  // the count word; 0: the number of fields
  std::vector<std::int32_t> ints_in;
  std::vector<float> reals_in;
  std::string keys;
  std::int32_t key_status;
  std::int32_t reply;
  std::vector<std::int32_t> ints_out;
  std::vector<float> reals_out;
  std::set<int> entered;
  int bells;
};

// In "<<<29<]" three Enters keep A, B and C, '2' in the option wait picks field 2, "9<" gives it 9
// and ']' ends the form, so 1, 2, 3 becomes 1, 9, 3. In "1<3<]" Yt already has its value, so the
// two entries go to Xt and Zt. In "((<5<6<]" the first text rings the bell and Xt is asked again,
// so 5 still lands in Xt. In "<<52]" the '5' matches no field and rings the bell, then '2' opens B
// and ']' ends without a value.
TEST_F(KeyInForms, FormScenarios) {
  // One case a row: fields, count word, inputs, keys, then what comes back.
  // clang-format off
  const FormCase cases[] = {
      {"a negative count shows the form and returns", {{"Xt", REAL}, {"Zt", LENGTH}}, -2, {}, {1, 2}, "",
       -1, -1, {}, {1, 2}, {}, 0},
      {"one field: a value and Enter end the form", {{"Radius", LENGTH}}, 0, {}, {5}, "7<",
       -1, -1, {}, {7}, {1}, 0},
      {"one field with a value: Enter keeps it", {{"Radius", LENGTH}}, 0, {}, {5}, "<",
       -1, -2, {}, {5}, {}, 0},
      {"one field: the back key", {{"Radius", LENGTH}}, 0, {}, {5}, "[",
       0, -2, {}, {5}, {}, 0},
      {"one field without a value: asked once more, then the option wait", {{"Xt", REAL}}, 0, {}, {3}, "<<]",
       1, -2, {}, {3}, {}, 0},
      {"fields with values are walked in turn; an option key asks one again",
       {{"A", LENGTH}, {"B", LENGTH}, {"C", LENGTH}}, 0, {}, {1, 2, 3}, "<<<29<]",
       -1, -1, {}, {1, 9, 3}, {2}, 0},
      {"fields without values are asked first, then the option wait",
       {{"Xt", REAL}, {"Yt", LENGTH}, {"Zt", REAL}}, 0, {}, {0, 5, 0}, "1<3<]",
       -1, -1, {}, {1, 5, 3}, {1, 3}, 0},
      {"done after a value stores it and ends the form", {{"Xt", REAL}, {"Yt", REAL}}, 0, {}, {0, 0}, "4]",
       -1, -1, {}, {4, 0}, {1}, 0},
      {"done alone in the option wait", {{"A", LENGTH}, {"B", LENGTH}}, 0, {}, {1, 2}, "<<]",
       1, -2, {}, {1, 2}, {}, 0},
      {"a field that ends the form", {{"A", REAL}, {"B", ENDS}, {"C", REAL}}, 0, {}, {0, 0, 0}, "<6<",
       -1, 2, {}, {0, 6, 0}, {2}, 0},
      {"read-only fields are shown, never offered", {{"A", READ_ONLY}, {"B", READ_ONLY}, {"C", SHOWN}}, 0,
       {}, {1, 2, 3}, "7<1]", -1, -1, {}, {1, 2, 7}, {3}, 0},
      {"integer and real fields are numbered separately", {{"N", INT_SHOWN}, {"R1", SHOWN}, {"R2", SHOWN}}, 0,
       {4}, {1.5f, 2.5f}, "8<<9<]", -1, -1, {8}, {1.5f, 9}, {1, 3}, 0},
      {"a text that is no number is asked again in place", {{"Xt", REAL}, {"Yt", REAL}}, 0, {}, {0, 0},
       "((<5<6<]", -1, -1, {}, {5, 6}, {1, 2}, 1},
      {"an expression reads as its value", {{"Xt", REAL}}, 0, {}, {0}, "2*(3+4)<", -1, -1, {}, {14}, {1}, 0},
      {"an option key beyond the fields rings the bell", {{"A", LENGTH}, {"B", LENGTH}}, 0, {}, {1, 2},
       "<<52]", 1, -2, {}, {1, 2}, {}, 1},
  };
  // clang-format on
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> d = make_form(c.fields, c.count);
    // bells_rung is a running count, so each case compares the difference.
    const std::int32_t bells = bells_rung();
    const Outcome o = run(ig03, d, c.ints_in, c.reals_in, c.keys);
    EXPECT_EQ(o.key_status, c.key_status);
    EXPECT_EQ(o.reply, c.reply);
    EXPECT_EQ(o.ints, c.ints_out);
    EXPECT_EQ(o.reals, c.reals_out);
    EXPECT_EQ(o.entered, c.entered);
    EXPECT_EQ(bells_rung() - bells, c.bells);
    // However the form ended, by back, done or a closing field, the prompt state must be zero
    // again for the next command.
    EXPECT_EQ(CMDSTA.in_prompt, 0);
    EXPECT_EQ(CMDSTA.option_word, 0);
    EXPECT_EQ(ICNTL.text_entry, 0);
    // The stale bits above the kind bits are gone.
    for (std::size_t f = 0; f < c.fields.size(); ++f) EXPECT_EQ(d[1 + 4 * f] & 0x100, 0);
  }
}

// The start field counts from 1. Starting at 2, "6<" goes to B, which ends the form with reply 2.
// Starting at 4 is past the last of the three fields, so the form goes straight to the option
// wait, where "19<" is the key of field 1 and then the value 9. A start of 0 is taken as 1.
TEST_F(KeyInForms, AFormStartedAtAFieldWalksOnFromItForThatCallOnly) {
  // Three fields that end the form, each with a value, as a form shown
  // again after its first field ended it.
  const std::vector<Field> fields = {{"A", LENGTH | ENDS}, {"B", LENGTH | ENDS}, {"C", LENGTH | ENDS}};
  struct Case {
    const char* name;
    std::int32_t start;
    std::string keys;
    std::int32_t key_status, reply;
    std::vector<float> reals_out;
  };
  const Case cases[] = {
      {"at the second field", 2, "6<", -1, 2, {1, 6, 3}},
      {"passed over to the third", 2, "<7<", -1, 3, {1, 2, 7}},
      {"past the last: the option wait, done", 4, "]", 1, -2, {1, 2, 3}},
      {"past the last: a field by its key", 4, "19<", -1, 1, {9, 2, 3}},
      {"below the first: the first", 0, "8<", -1, 1, {8, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> d = make_form(fields);
    // The start holds for the next form only, so it is set again for each case, right before the
    // run.
    start_next_form_at(c.start);
    const Outcome o = run(ig03, d, {}, {1, 2, 3}, c.keys);
    EXPECT_EQ(o.key_status, c.key_status);
    EXPECT_EQ(o.reply, c.reply);
    EXPECT_EQ(o.reals, c.reals_out);
  }
  // The call after starts at the first field again.
  std::vector<std::int32_t> d = make_form(fields);
  // The first run uses up the start at field 3. Had it lasted, the second "5<" would change C and
  // reply 3 instead of changing A and replying 1.
  start_next_form_at(3);
  (void)run(ig03, d, {}, {1, 2, 3}, "5<");
  const Outcome again = run(ig03, d, {}, {1, 2, 3}, "5<");
  EXPECT_EQ(again.reply, 1);
  EXPECT_EQ(again.reals, (std::vector<float>{5, 2, 3}));
}

TEST_F(KeyInForms, FieldLinesShowCaptionLabelAndValue) {
  std::vector<std::int32_t> d = make_form({{"Count", INT_SHOWN}, {"Xt", REAL}});
  restart_console_capture();
  // The back key leaves at the first field, when both lines are already drawn.
  run(ig03, d, {7}, {0}, "[");
  const auto lines = console_lines();
  ASSERT_GE(lines.size(), 2u);
  // The label fills ten columns before the equals sign. A field without the value bit, like Xt in
  // the next line, ends after its label.
  EXPECT_EQ(lines[0], "1.  Count      = 7");
  EXPECT_EQ(lines[1], "2.  Xt");
}

TEST_F(KeyInForms, AFieldAskedAgainIsDrawnOnANewLine) {
  std::vector<std::int32_t> d = make_form({{"A", INT_SHOWN}, {"B", INT_SHOWN}});
  restart_console_capture();
  const Outcome o = run(ig03, d, {1, 2}, {}, "<<28<]");
  EXPECT_EQ(o.ints, (std::vector<std::int32_t>{1, 8}));
  const auto lines = console_lines();
  // The line is drawn again before the new value is typed, so both copies still show 2 although
  // the field ends up as 8.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "2.  B          = 2"), 2);
}

TEST_F(KeyInForms, MoreThanTenFieldsHaveBlankCaptionsAndTheirOwnOptionKeys) {
  // All twelve fields must fit in the layout at once for the captions and option keys below to
  // apply.
  ASSERT_GE(prompt_layout().capacity, 12);
  std::vector<Field> fields;
  std::vector<float> values;
  for (int i = 1; i <= 12; ++i) {
    fields.push_back({"F", SHOWN});
    values.push_back(static_cast<float>(i));
  }
  std::vector<std::int32_t> d = make_form(fields);
  // In the option wait '!' is a field's key. Inside a field the same character starts a captured
  // name, so the twelve Enters must come first.
  restart_console_capture();
  // Twelve Enters walk the fields; '!' is the option key of field 11.
  const Outcome o = run(ig03, d, {}, values, std::string(12, '<') + "!5<]");
  std::vector<float> expected = values;
  // Index 10 is field 11, the one that '!' picked.
  expected[10] = 5;
  EXPECT_EQ(o.reals, expected);
  EXPECT_EQ(o.entered, (std::set<int>{11}));
  const auto lines = console_lines();
  // Field 10 has the caption "0." and is drawn once. Field 11 has a blank caption and is drawn
  // twice, in the first display and again when it is picked.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "0.  F          = 10.00"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    F          = 11.00"), 2);
}

// An entry "value!name" fills the field and stores the value under the name, here 12.5 under "ab".
// Using "ab" again replaces the stored value, so it then reads 3.
TEST_F(KeyInForms, CapturedNamesKeepFieldValues) {
  std::vector<std::int32_t> first = make_form({{"Xt", REAL}});
  Outcome o = run(ig03, first, {}, {0}, "12.5!ab<");
  EXPECT_EQ(o.reals, std::vector<float>{12.5f});
  EXPECT_EQ(named_value("ab"), 12.5f);

  // "!ab" into a field with a value keeps that value and captures it.
  std::vector<std::int32_t> second = make_form({{"Radius", LENGTH}});
  o = run(ig03, second, {}, {3}, "!ab<");
  EXPECT_EQ(o.reals, std::vector<float>{3});
  // The value did not change, yet a capture alone marks the field as entered.
  EXPECT_EQ(o.entered, std::set<int>{1});
  EXPECT_EQ(named_value("ab"), 3.0f);

  // An integer field's value is kept as a real.
  std::vector<std::int32_t> third = make_form({{"Copies", INT_SHOWN}});
  o = run(ig03, third, {6}, {}, "!cnt<");
  EXPECT_EQ(o.ints, std::vector<std::int32_t>{6});
  EXPECT_EQ(named_value("cnt"), 6.0f);
}

// The link entries below are lambdas that capture nothing, so the message number reaches the test
// through this variable.
std::int32_t message_raised = 0;

// A refused name leaves the form by a transfer to LINK_SHOW_MESSAGE with the message number in
// CMDSTA.option_word. The form therefore runs as link 1 under clink, which carries out the
// transfer, and both entries used end at LINK_END so that clink returns.
TEST_F(KeyInForms, ThirtyCapturedNamesAreTheMostANewNameIsRefused) {
  for (int i = 0; i < 30; ++i) store_user_variable(pack_user_name("v" + std::to_string(i)), 1.0f);
  ASSERT_EQ(user_variable_count(), 30);
  // The link table is shared with other tests, so both entries are kept here and put back at the
  // end.
  const LinkEntry show_message = link_entry(LINK_SHOW_MESSAGE);
  const LinkEntry first_link = link_entry(1);
  set_link_entry(LINK_SHOW_MESSAGE, [] {
    message_raised = CMDSTA.option_word;
    transfer_to_link(LINK_END);
  });

  struct Case {
    const char* keys;
    std::int32_t message;
    float v3;
  };
  const Case cases[] = {
      {"4!new<", 29, 1.0f},  // a 31st name: the form is abandoned with message 29
      {"4!v3<", 0, 4.0f},  // a name already kept is set again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The second case raises no message, so the 29 of the first must be cleared before it.
    message_raised = 0;
    reset_console_keys();
    type(c.keys);
    set_link_entry(1, [] {
      static std::vector<std::int32_t> d;
      // The form is built anew on each entry, so the second case does not see kind bits left by
      // the first.
      d = make_form({{"Xt", REAL}});
      std::int32_t ints[1] = {};
      float reals[1] = {};
      ig03(d.data(), ints, reals, ints, reals);
      transfer_to_link(LINK_END);
    });
    std::int32_t link = 1;
    clink(link);
    EXPECT_EQ(message_raised, c.message);
    EXPECT_EQ(named_value("v3"), c.v3);
    // The count stays at 30 in both cases: the refused name adds nothing, and "v3" is set in the
    // place it already has.
    EXPECT_EQ(user_variable_count(), 30);
  }
  set_link_entry(LINK_SHOW_MESSAGE, show_message);
  set_link_entry(1, first_link);
}

TEST_F(KeyInForms, DialogModeWithoutFieldsLeavesEverything) {
  ICNTL.dialog_mode = 1;
  for (FormEditorFn editor : {ig03, show_form_values, key_in_number_list_form}) {
    std::vector<std::int32_t> d = make_form({{"Xt", REAL}}, -1);
    // make_form reads a count of 0 as the number of fields, so the zero has to be written by hand.
    d[0] = 0;
    // The 5 and 6 are markers. All three editors must return without touching the status, the
    // reply or the value arrays.
    CMDSTA.key_status = 5;
    CMDSTA.reply = 6;
    std::int32_t ints[1] = {UNTOUCHED};
    float reals[1] = {UNTOUCHED};
    editor(d.data(), ints, reals, ints, reals);
    EXPECT_EQ(CMDSTA.key_status, 5);
    EXPECT_EQ(CMDSTA.reply, 6);
    EXPECT_EQ(ints[0], UNTOUCHED);
    EXPECT_EQ(reals[0], UNTOUCHED);
  }
}

// ---- The form without the dialog ----

TEST_F(KeyInForms, CaptureModeKeepsValuesUnderNamesAndReadsNoNumbers) {
  // With capture mode on, "!cd" stores the shown 4 under the name, and the typed 77 is not read,
  // so B keeps 6. Both fields still count as entered.
  ICNTL.capture_mode = 1;
  std::vector<std::int32_t> d = make_form({{"A", LENGTH}, {"B", LENGTH}});
  const Outcome o = run(edit_form_fields_long, d, {}, {4, 6}, "!cd<77<]");
  EXPECT_EQ(o.reals, (std::vector<float>{4, 6}));
  EXPECT_EQ(o.entered, (std::set<int>{1, 2}));
  EXPECT_EQ(o.key_status, -1);
  EXPECT_EQ(o.reply, -1);
  EXPECT_EQ(named_value("cd"), 4.0f);
}

TEST_F(KeyInForms, OutsideCaptureModeANameGivesItsValue) {
  // Here the name is read instead of written: "!cd" puts the stored 9 in place of the field's 4.
  store_user_variable(pack_user_name("cd"), 9.0f);
  std::vector<std::int32_t> d = make_form({{"A", LENGTH}});
  const Outcome o = run(edit_form_fields_long, d, {}, {4}, "!cd<");
  EXPECT_EQ(o.reals, std::vector<float>{9});
}

TEST_F(KeyInForms, WithPiSetTheLongFormIsTheFormEditor) {
  CMDSTA.pi = 3.1415927f;
  // Capture mode is on as well, yet "5<" is read as a number, which shows that a set pi takes
  // precedence and the call behaves like ig03.
  ICNTL.capture_mode = 1;
  std::vector<std::int32_t> d = make_form({{"A", LENGTH}});
  const Outcome o = run(edit_form_fields_long, d, {}, {4}, "5<");
  EXPECT_EQ(o.reals, std::vector<float>{5});
}

TEST_F(KeyInForms, TheLongFormAsksARejectedFieldAgain) {
  std::vector<std::int32_t> d = make_form({{"A", REAL}, {"B", REAL}});
  // The rejected text must not move the form on. If it did, the 1 would land in B rather than in
  // A.
  const Outcome o = run(edit_form_fields_long, d, {}, {0, 0}, "((<1<2<]");
  EXPECT_EQ(o.reals, (std::vector<float>{1, 2}));
}

// ---- Show form ----

TEST_F(KeyInForms, ShowFormWaitsForOneKey) {
  struct Case {
    const char* keys;
    std::int32_t key_status;
  };
  // Of the three keys only back gives status 0. Even 'x', which means nothing to the form, ends
  // the wait with 1.
  for (const Case& c : {Case{"]", 1}, Case{"[", 0}, Case{"x", 1}}) {
    SCOPED_TRACE(c.keys);
    std::vector<std::int32_t> d = make_form({{"Dist", READ_ONLY}, {"Xt", LENGTH}});
    const Outcome o = run(show_form_values, d, {}, {1, 2}, c.keys);
    EXPECT_EQ(o.key_status, c.key_status);
    EXPECT_EQ(o.reply, -2);
    // Showing a form copies nothing out, so both outputs keep their filler.
    EXPECT_EQ(o.reals, (std::vector<float>{UNTOUCHED, UNTOUCHED}));
    EXPECT_EQ(CMDSTA.in_prompt, 0);
  }
}

TEST_F(KeyInForms, ShowFormBangCapturesShownValues) {
  // In "!!ef<<]" the first '!' opens the form for capture, "!ef<" keeps 4 under "ef", the next
  // Enter passes over field 2 and ']' ends.
  std::vector<std::int32_t> d = make_form({{"Area", READ_ONLY}, {"Perim", READ_ONLY}});
  // "!" opens the fields (read-only no longer): field 1 captured, field 2 left.
  const Outcome o = run(show_form_values, d, {}, {4, 6}, "!!ef<<]");
  EXPECT_EQ(o.key_status, 1);
  EXPECT_EQ(o.reply, -1);
  // Once the fields have been opened the values are copied to the outputs, unlike after a plain
  // showing.
  EXPECT_EQ(o.reals, (std::vector<float>{4, 6}));
  EXPECT_EQ(named_value("ef"), 4.0f);
  // Left on, capture mode would make the next long form ignore typed numbers.
  EXPECT_EQ(ICNTL.capture_mode, 0);
}

// ---- Number-list form ----

std::set<int> flags_set(const std::vector<std::int32_t>& flags) {
  // Only a flag of exactly 1 counts as set, so filler left in the array is not taken for a listed
  // number. The indexes start at 0 and are the listed numbers themselves.
  std::set<int> s;
  for (std::size_t k = 0; k < flags.size(); ++k)
    if (flags[k] == 1) s.insert(static_cast<int>(k));
  return s;
}

// Each listed number is the index of a flag. "5,8-12,15" sets seven of them, as the range 8-12
// includes both ends, and the flags not listed become 0.
TEST_F(KeyInForms, NumberListSetsTheListedFlags) {
  struct Case {
    const char* keys;
    std::int32_t key_status;
    std::set<int> flags;
    int bells;
  };
  const Case cases[] = {
      {"5,8-12,15<", -1, {5, 8, 9, 10, 11, 12, 15}, 0},
      {"1024<7<", -1, {7}, 1},  // outside 0..1023: the bell, and the field again
      {"<", -1, {3}, 0},  // Enter takes the shown level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::vector<std::int32_t> d = make_form({{"Level", 19}});
    reset_console_keys();
    type(c.keys);
    const std::int32_t level[1] = {3};
    // The filler is neither 0 nor 1, so the count of zeros below proves that the form wrote every
    // flag that was not listed.
    std::vector<std::int32_t> flags(NUMBER_LIST_FLAGS, UNTOUCHED);
    float reals[1] = {};
    const std::int32_t bells = bells_rung();
    key_in_number_list_form(d.data(), level, reals, flags.data(), reals);
    EXPECT_EQ(CMDSTA.key_status, c.key_status);
    EXPECT_EQ(CMDSTA.reply, -2);
    EXPECT_EQ(flags_set(flags), c.flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), 0), NUMBER_LIST_FLAGS - static_cast<int>(c.flags.size()));
    EXPECT_EQ(bells_rung() - bells, c.bells);
  }
}

// Leaving without an answer must not clear the flags, on the console or in the dialog. Typing '['
// covers the first mode and the Cancel button the second.
TEST_F(KeyInForms, NumberListBackOrCancelLeavesTheFlags) {
  for (std::int32_t dialog : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "dialog mode " << dialog);
    ICNTL.dialog_mode = dialog;
    std::vector<std::int32_t> d = make_form({{"Pen Number", 1}});
    reset_console_keys();
    type("[");
    const std::int32_t pen[1] = {0};
    std::vector<std::int32_t> flags(NUMBER_LIST_FLAGS, UNTOUCHED);
    if (dialog == 1) {
      // The number-list dialog shows; Cancel closes it.
      ensure_application();
      // The answer is set up before the call, because the dialog opens and must be closed while
      // key_in_number_list_form is running.
      DialogAnswer cancel([](QWidget& box) {
        // The button is looked up by its object name, the text "2".
        QPushButton* button = box.findChild<QPushButton*>(QString::number(2));
        ASSERT_NE(button, nullptr);
        button->click();
      });
      key_in_number_list_form(d.data(), pen, nullptr, flags.data(), nullptr);
    } else {
      key_in_number_list_form(d.data(), pen, nullptr, flags.data(), nullptr);
    }
    EXPECT_EQ(CMDSTA.key_status, 0);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), UNTOUCHED), NUMBER_LIST_FLAGS);
  }
}

// ---- Decisions ----

TEST(FormDecisions, NextFieldWithoutValue) {
  // The result is the number of the first field after current that has no value, or 0 when none
  // follows. With kinds 0, 34, 0 a current of 0 gives 1, 1 gives 3 because 34 has the value bit,
  // and 3 gives 0. A kind of 64 without the value bit is still found.
  struct Case {
    std::vector<std::int32_t> kinds;
    std::int32_t current, next;
  };
  const Case cases[] = {
      {{0, 34, 0}, 0, 1}, {{0, 34, 0}, 1, 3}, {{0, 34, 0}, 3, 0}, {{2, 8, 66}, 0, 0}, {{64, 0}, 0, 1}, {{}, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(next_field_without_value(c.kinds, c.current), c.next);
}

TEST(FormDecisions, IntegerAndRealFieldsAreNumberedSeparately) {
  // Bit 1 marks the integers, so fields 1, 2 and 5 take integer slots 1 to 3 and fields 3, 4 and 6
  // take real slots 1 to 3.
  const std::vector<std::int32_t> kinds = {1, 1, 0, 34, 3, 2};
  std::vector<std::int32_t> field_slots(kinds.size());
  number_form_fields(kinds, field_slots);
  EXPECT_EQ(field_slots, (std::vector<std::int32_t>{1, 2, 1, 2, 3, 3}));
}

// The name is what follows the '!', cut to four characters, so "abcdef" gives "abcd". Blanks at
// its end are dropped but one inside stays. With no '!' or nothing after it, the name is empty.
TEST(FormDecisions, CapturedName) {
  struct Case {
    const char* entry;
    const char* name;
  };
  const Case cases[] = {{"12.5!ab", "ab"}, {"!abcdef", "abcd"}, {"3", ""}, {"1!a b", "a b"}, {"2!", ""}, {"!x  ", "x"}};
  for (const Case& c : cases) EXPECT_EQ(captured_name(c.entry), c.name) << c.entry;
}

}  // namespace
