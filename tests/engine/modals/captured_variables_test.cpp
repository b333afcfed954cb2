// Captured variables: the listing's forms of ten, their labels, and link 23
// listing and clearing the variables keyed with "!NAME".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/exec/block_vartab.h"
#include "engine/exec/number_text.h"
#include "engine/modals/captured_variables.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(CapturedVariables, TheListingShowsFormsOfTenThenTheRest) {
  struct Case {
    std::int32_t n;
    std::vector<std::int32_t> sizes;
  } cases[] = {{0, {}}, {3, {3}}, {10, {10}}, {11, {10, 1}}, {23, {10, 10, 3}}, {30, {10, 10, 10}}};
  for (const Case& c : cases) EXPECT_EQ(captured_form_sizes(c.n), c.sizes) << c.n;
}

TEST(CapturedVariables, EachFieldIsLabelledWithItsNameAndShowsItsValue) {
  const std::int32_t names[2] = {pack_user_name("A"), pack_user_name("WIDE")};
  std::vector<std::int32_t> form = captured_variables_form(names);
  ASSERT_EQ(form.size(), 1u + 2u * FORM_FIELD_WORDS);
  EXPECT_EQ(form[0], 2);
  EXPECT_EQ(form_field_kind(form.data(), 1), FK_HAS_VALUE);
  EXPECT_EQ(form_field_label(form.data(), 1), "A         ");
  EXPECT_EQ(form_field_label(form.data(), 2), "WIDE      ");
}

class CapturedVariablesLink : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    saved_ = VARTAB;
    VARTAB.count = 151;
    CMDSTA.menu_list_mode = 1;
    ICNTL.dialog_mode = 0;
    for (int k = 1; k <= 23; ++k)
      store_user_variable(pack_user_name("V" + std::to_string(k)), static_cast<float>(k) * 0.5f);
    SYSMOD.drawing_modified = 0;
  }
  void TearDown() override {
    VARTAB = saved_;
    CommandFixture::TearDown();
  }
  // Console lines that hold `text`.
  std::int32_t lines_with(const std::string& text) {
    const auto lines = console_lines();
    return static_cast<std::int32_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  VartabBlock saved_{};
};

TEST_F(CapturedVariablesLink, TwentyThreeVariablesAreListedOnThreeFormsAndNotChanged) {
  type_lines({"1", "<", "<", "<"});
  const LinkRun r = run_link(23, false);
  EXPECT_EQ(r.reached, 2);
  for (int k = 1; k <= 23; ++k) EXPECT_GE(lines_with("V" + std::to_string(k) + " "), 1) << k;
  // Each form numbers its fields from 1 (the tenth is "0."): 10, 10 and 3.
  for (const char* field : {"1.  V1 ", "0.  V10 ", "1.  V11 ", "0.  V20 ", "1.  V21 ", "3.  V23 "})
    EXPECT_EQ(lines_with(field), 1) << field;
  EXPECT_EQ(user_variable_count(), 23);
  EXPECT_FLOAT_EQ(VARTAB.values[151 + 22], 11.5f);
}

TEST_F(CapturedVariablesLink, BackOnTheFirstFormEndsTheListing) {
  type_lines({"1", "["});
  const LinkRun r = run_link(23, false);
  EXPECT_EQ(r.reached, 2);
  EXPECT_GE(lines_with("V10 "), 1);
  EXPECT_EQ(lines_with("V11 "), 0);
}

TEST_F(CapturedVariablesLink, ClearingEmptiesTheListAndTheNextListingShowsNothing) {
  // "No" keeps them.
  type_lines({"2", "2"});
  run_link(23, false);
  EXPECT_EQ(user_variable_count(), 23);
  type_lines({"2", "1"});
  const LinkRun r = run_link(23, false);
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(VARTAB.count, 151);
  EXPECT_EQ(user_variable_count(), 0);
  EXPECT_EQ(VARTAB.names[151], 0);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  EXPECT_EQ(find_user_variable(pack_user_name("V1")), 0);
  type_lines({"1"});
  EXPECT_EQ(run_link(23, false).reached, 2);
  EXPECT_EQ(lines_with("V1 "), 0);
}

}  // namespace
