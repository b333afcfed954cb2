// The numbered form catalogue: forms built by number, their labels from the
// label files, and each mode's editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/form_labels.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/prompt_tables.h"
#include "tests/engine/prompt/prompt_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using Descriptor = std::array<std::int32_t, 1 + 4 * CATALOGUE_FIELDS>;

std::string label_of(const Descriptor& d, std::int32_t f) { return std::string(form_field_label(d.data(), f)); }

// Labels are compared at their full field width of 10. Shorter text is filled with blanks, and an
// empty label becomes ten blanks.
std::string padded(std::string s) {
  s.resize(10, ' ');
  return s;
}

struct ExpectedField {
  std::int32_t field;
  const char* label;
  std::int32_t kind;
};

// Only the listed fields are compared; the count covers the form as a whole.
struct FormCase {
  std::int32_t number;
  std::int32_t count;
  std::vector<ExpectedField> fields;
};

TEST(FormCatalogue, FormsHoldTheirFieldsLabelsAndKinds) {
  // Typed from the catalogue's list; kinds by the kind codes
  // (l 34, a 18, r 2, p 50, i 3, j 19, n 1, z 0, 4, 7, 16, 22, 66).
  const FormCase cases[] = {
      {1, 3, {{1, "Xt", 0}, {2, "Yt", 0}, {3, "Zt", 34}}},
      {2, 2, {{1, "Angle", 18}, {2, "Distance", 34}}},
      {7, 3, {{1, "Xt", 4}, {2, "Yt", 4}, {3, "Zt", 4}}},
      {8, 3, {{1, "1st Param", 66}, {2, "End Param", 66}, {3, "Parameter", 2}}},
      {10, 1, {{1, "No. Segs", 1}}},
      {35, 2, {{1, "Paper Xmax", 50}, {2, "Paper Ymax", 50}}},
      {39, 10, {{1, "Pen Wt. 1", 18}, {10, "Pen Wt. 10", 18}}},
      {46, 1, {{1, "Level", 19}}},
      {48, 1, {{1, "Pen Number", 1}}},
      {74, 2, {{1, "Delta Ang", 22}, {2, "Number", 7}}},
      {90, 1, {{1, "Slope", 16}}},
      {96, 6, {{1, " X", 34}, {6, " Zt", 34}}},
      {99, 8, {{1, "", 2}, {2, " Pt1 Xt", 34}, {8, "2-D Length", 34}}},
      {113, 6, {{2, "     Y", 34}, {4, "Base-Xt", 34}}},
      {129, 10, {{1, "Points", 3}, {10, "Rec Arrays", 3}}},
      {130, 10, {{10, "  Total", 3}}},
      // Kept choice: the catalogue's two "Fstm-Yt" labels, not the
      // results' "Fstm-Xt", "Fstm-Yt".
      {136, 2, {{1, "Fstm-Yt", 2}, {2, "Fstm-Yt", 2}}},
      {172, 3, {{1, "Origin Xt", 0}, {2, "Origin Yt", 0}, {3, "Origin Xt", 34}}},
      {225, 5, {{1, "View No.", 3}, {3, "C\"Bore", 2}, {5, "Angle", 2}}},
      {226, 5, {{3, "Chf. Dia.", 2}, {4, "Chf. Angle", 2}, {5, "Angle", 2}}},
      {250, 1, {{1, "Level", 19}}},
      {260, 7, {{5, "Radius", 2}, {6, "Half Angle", 34}}},
      {276, 3, {{1, "Pen Number", 19}, {2, "Line Font", 19}, {3, "Delta Dist", 34}}},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "form " << c.number);
    Descriptor d{};
    ASSERT_TRUE(build_catalogue_form(c.number, 0, d));
    // Word 0 of a descriptor is the number of fields, and four words for each possible field
    // follow it.
    EXPECT_EQ(d[0], c.count);
    for (const ExpectedField& f : c.fields) {
      EXPECT_EQ(label_of(d, f.field), padded(f.label)) << "field " << f.field;
      EXPECT_EQ(form_field_kind(d.data(), f.field), f.kind) << "field " << f.field;
    }
  }
}

TEST(FormCatalogue, HoldsNineHundredElevenFieldsOfAtMostTen) {
  std::int32_t total = 0;
  for (std::int32_t n = 1; n <= 276; ++n) {
    Descriptor d{};
    // Mode -10 asks forms 164 to 166 for as many fields as they define. In mode 0 form 166 would
    // have none and fail the lower bound.
    ASSERT_TRUE(build_catalogue_form(n, -10, d));
    EXPECT_GE(d[0], 1) << n;
    EXPECT_LE(d[0], 10) << n;
    total += d[0];
  }
  // Forms 164-166 define 10, 6 and 8 fields.
  EXPECT_EQ(total, 911);
}

// For forms 164 to 166 the count is the size of the mode, whatever its sign, held to the fields
// the form defines: 165 with -9 gives 6, and 164 with -20 gives 10. Form 163 ignores the mode and
// keeps its 8.
TEST(FormCatalogue, ViewLocationFormsTakeTheirCountFromTheMode) {
  struct Case {
    std::int32_t number, mode, count;
  };
  const Case cases[] = {
      {164, -4, 4}, {164, -10, 10}, {164, 4, 4}, {164, -20, 10}, {165, -3, 3},
      {165, -9, 6}, {166, -8, 8},   {166, 0, 0}, {163, -2, 8},
  };
  for (const Case& c : cases) {
    Descriptor d{};
    ASSERT_TRUE(build_catalogue_form(c.number, c.mode, d));
    EXPECT_EQ(d[0], c.count) << c.number << " mode " << c.mode;
  }
  Descriptor d{};
  ASSERT_TRUE(build_catalogue_form(164, -4, d));
  const char* labels[] = {"Loc1 Del X", "Loc1 Del Y", "Loc2 Del X", "Loc2 Del Y"};
  for (std::int32_t f = 1; f <= 4; ++f) EXPECT_EQ(label_of(d, f), labels[f - 1]);
}

TEST(FormCatalogue, UnknownNumbersLeaveTheBufferAlone) {
  // 0 and 277 are the numbers just outside the catalogue's 1 to 276.
  for (std::int32_t n : {0, 277, -1, 100000}) {
    Descriptor d{};
    // The buffer is filled with a real form first, so that a refused number which cleared it would
    // be noticed.
    ASSERT_TRUE(build_catalogue_form(5, 0, d));
    const Descriptor before = d;
    EXPECT_FALSE(build_catalogue_form(n, 0, d));
    EXPECT_EQ(d, before) << n;
  }
}

TEST(FormCatalogue, LabelTablesHoldEveryLabelOnce) {
  std::size_t labels = 0;
  for (std::int32_t key : {1, 2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18}) {
    EXPECT_FALSE(form_label_table(key).empty()) << key;
    labels += form_label_table(key).size();
  }
  // The same total as the fields of all the forms, so the tables hold one label for each field.
  // Keys 0, 3 and 19 have no table.
  EXPECT_EQ(labels, 911u);
  EXPECT_TRUE(form_label_table(3).empty());
  EXPECT_TRUE(form_label_table(0).empty());
  EXPECT_TRUE(form_label_table(19).empty());
}

// A suite of its own, since googletest does not let TEST and TEST_F share one suite name.
class NumberedForms : public PromptFixture {};

TEST_F(NumberedForms, ALabelFileRenamesTheFormsOfItsTable) {
  // Form 1 opens the construction table (key 09).
  std::span<FormLabel> table = form_label_table(9);
  ASSERT_GE(table.size(), 3u);
  const std::vector<FormLabel> built_in(table.begin(), table.end());
  // The third label is followed by blanks well past the field's width:
  // they are not copied past it.
  write_home_file("menus/09.inp", "Xa\nYa-long-label-cut\nZb" + std::string(40, ' ') + "\n");
  read_label_file(9, table);
  Descriptor d{};
  // The form is built after the file is read, because building takes the labels from the table as
  // it stands then.
  ASSERT_TRUE(build_catalogue_form(1, 0, d));
  EXPECT_EQ(label_of(d, 1), padded("Xa"));
  EXPECT_EQ(label_of(d, 2), "Ya-long-la");
  EXPECT_EQ(label_of(d, 3), padded("Zb"));
  // The file has three lines, so the labels from the fourth on must still be the built-in ones.
  for (std::size_t k = 3; k < table.size(); ++k)
    EXPECT_EQ(std::string_view(table[k].text, 10), std::string_view(built_in[k].text, 10)) << k;
  std::copy(built_in.begin(), built_in.end(), table.begin());
}

TEST_F(NumberedForms, EachModeRunsItsEditor) {
  struct Case {
    const char* name;
    std::int32_t number, mode;
    std::string keys;
    std::vector<float> reals_in;
    std::int32_t key_status, reply;
    std::vector<float> reals_out;
  };
  // A value no case enters. Where it remains in the output, the editor did not write that place:
  // the fifth value of form 164 with four fields, and all of form 13 in mode 2.
  const float U = -777;
  // In the keys, "<" closes an entry and "]" ends the form. A bare "<" keeps the value shown, so
  // "<<<<" walks four fields without changing them. A form that ends with a value replies with
  // that field's number, as form 7 does with 1.
  const Case cases[] = {
      // Xt and Yt are asked, then the option wait: "3" picks Zt, which keeps 9.
      {"form 1 asks Xt, then Yt, then waits", 1, 0, "1<2<3<]", {7, 8, 9}, -1, -1, {1, 2, 9}},
      {"form 7 ends with its first value", 7, 0, "5<", {0, 0, 0}, -1, 1, {5, 0, 0}},
      {"form 8 offers only Parameter", 8, 0, "4<1]", {1, 2, 3}, -1, -1, {1, 2, 4}},
      {"form 164 with mode -4 walks four fields", 164, -4, "<<<<]", {1, 2, 3, 4, U}, 1, -2, {1, 2, 3, 4, U}},
      {"form 13 in mode 2 only shows", 13, 2, "]", {1, 2, 3}, 1, -2, {U, U, U}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting before typing lets each case start with its own keys, not with what an earlier
    // case left behind.
    reset_console_keys();
    type(c.keys);
    std::int32_t ints_in[2] = {3, 3};
    std::int32_t ints_out[2] = {-777, -777};
    // Input and output are separate arrays here, so a kept value has to be copied across: Zt of
    // form 1 comes out as 9 without being retyped.
    std::vector<float> reals_out(c.reals_in.size(), U);
    key_in_numbered_form(c.number, c.mode, ints_in, c.reals_in.data(), ints_out, reals_out.data());
    EXPECT_EQ(CMDSTA.key_status, c.key_status);
    EXPECT_EQ(CMDSTA.reply, c.reply);
    EXPECT_EQ(reals_out, c.reals_out);
  }
}

TEST_F(NumberedForms, Form74EndsWithEitherField) {
  // Delta Ang (real) then Number (integer): entering either ends the form.
  struct Case {
    std::string keys;
    std::int32_t reply;
    float angle;
    std::int32_t number;
  };
  // "30<" ends the form at field 1, so the number stays 4. In "<6<" the first "<" keeps the angle
  // at 15 and moves on, and 6 ends the form at field 2.
  const Case cases[] = {{"30<", 1, 30, 4}, {"<6<", 2, 15, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    reset_console_keys();
    type(c.keys);
    // Reals and integers are counted separately, so the form's second field is the first integer.
    // The same arrays serve as input and output, which leaves an unentered value as it was.
    std::int32_t number[1] = {4};
    float angle[1] = {15};
    key_in_numbered_form(74, 0, number, angle, number, angle);
    EXPECT_EQ(CMDSTA.key_status, -1);
    EXPECT_EQ(CMDSTA.reply, c.reply);
    EXPECT_EQ(angle[0], c.angle);
    EXPECT_EQ(number[0], c.number);
  }
}

TEST_F(NumberedForms, AnUnknownNumberShowsThePreviousForm) {
  reset_console_keys();
  type("7<");
  std::int32_t ints[1] = {0};
  float reals[3] = {0, 0, 0};
  // This first call leaves form 7 in the shared descriptor. Number 277 builds nothing, so the
  // second call edits what is still there.
  key_in_numbered_form(7, 0, ints, reals, ints, reals);
  reset_console_keys();
  type("8<");
  key_in_numbered_form(277, 0, ints, reals, ints, reals);
  // Form 7 again: its first field ends the form.
  EXPECT_EQ(CMDSTA.reply, 1);
  EXPECT_EQ(reals[0], 8);
  EXPECT_EQ(catalogue_descriptor()[0], 3);
  EXPECT_EQ(std::string(form_field_label(catalogue_descriptor().data(), 1)), padded("Xt"));
}

TEST_F(NumberedForms, Mode3ReadsALevelList) {
  reset_console_keys();
  type("1,5,10-20<");
  std::int32_t level[1] = {0};
  // The list's flags come back in the integer output, which therefore needs room for
  // NUMBER_LIST_FLAGS words. Filling it with 9 shows that the editor writes every flag, zeros
  // included.
  std::vector<std::int32_t> flags(NUMBER_LIST_FLAGS, 9);
  float reals[1] = {0};
  key_in_numbered_form(46, 3, level, reals, flags.data(), reals);
  EXPECT_EQ(CMDSTA.key_status, -1);
  std::set<int> set;
  // The index is the listed number itself, with no offset: level 5 sets flags[5].
  for (int k = 0; k < NUMBER_LIST_FLAGS; ++k)
    if (flags[static_cast<std::size_t>(k)] == 1) set.insert(k);
  EXPECT_EQ(set, (std::set<int>{1, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  // 1 and 5 give two flags and 10-20 gives eleven, so 13 are set and the rest must be 0.
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 0), NUMBER_LIST_FLAGS - 13);
}

}  // namespace

namespace {

// The same editor runs in a child process, with the keys coming through its standard input. The
// test can then check the printed form and how the program ends, besides the values.
TEST(FormFromStandardInput, AFormIsFilledFromConsoleKeys) {
  testsupport::RunOptions o;
  // Xt 1.5 and Yt "2*3"; the option wait: 3 picks Zt, "!zz" keeps its 4.5.
  o.input = "1.5<2*3<3!zz<]\n";
  o.env["ZIVADUZ"] = testsupport::data_dir();
  o.time_limit = std::chrono::milliseconds(20000);
  o.args = {"form"};
  const auto r = testsupport::run_program(CONSOLE_PROMPT_CHILD, o);
  // A run that hit the time limit stops the test here, before its exit code and output are judged.
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  // The keyed values marked the drawing changed: the end of the input asks
  // for the recovery save (link -3).
  EXPECT_TRUE(appear_in_order(r.out, {"1.  Xt\n", "2.  Yt\n", "3.  Zt         = 4.50\n",
                                      "form reply=-1 status=-1 values=1.5,6,4.5\n", "ended with link -3\n"}));
}

}  // namespace
