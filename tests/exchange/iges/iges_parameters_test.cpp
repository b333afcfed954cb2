// The parameter data reader: values, statuses and errors over small
// parameter lists, Hollerith texts across records and directory fields.
#include <gtest/gtest.h>

#include <string>

#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_parameters.h"
#include "tests/exchange/iges/iges_fixture.h"

namespace {

using IgesParameters = IgesFixture;

// A file of one entity whose parameter records are `p` (data columns
// 1-64), owned by directory entry `owner` (1 unless said).
std::string file_with(const std::vector<std::string>& p, std::int32_t owner = 1, const std::string& d1 = "") {
  // The global record "1H,,1H;;" spells out both delimiters: the one-character text ",", a
  // separator, the one-character text ";" and the end mark. The lists of these tests depend on
  // them.
  std::vector<std::string> r = {iges_record("test", 'S', 1), iges_record("1H,,1H;;", 'G', 1)};
  char d[81];
  // Nine fields of eight columns fill columns 1-72 of a directory record. The type stays 314
  // whatever number opens the list, so lists of type 110, 116 or 402 can be read through the same
  // entry.
  std::snprintf(d, sizeof d, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", 314, 1, 0, 0, 0, 0, 0, 0, "00000000");
  r.push_back(iges_record(d1.empty() ? d : d1, 'D', 1));
  std::snprintf(d, sizeof d, "%8d%8d%8d%8d%8d%8d%8d%8s%8d", 314, 0, 0, static_cast<int>(p.size()), 0, 0, 0, "  LABEL",
                0);
  r.push_back(iges_record(d, 'D', 2));
  for (std::size_t k = 0; k < p.size(); ++k) {
    std::string data = p[k];
    // Padding to exactly 64 columns puts the owner into columns 65-72 as the back pointer. A
    // longer string would be cut here without notice, so callers split long lists themselves.
    data.resize(64, ' ');
    char back[16];
    std::snprintf(back, sizeof back, "%8d", owner);
    r.push_back(iges_record(data + back, 'P', static_cast<std::int32_t>(k + 1)));
  }
  char t[64];
  // The terminate record repeats the section totals; the directory counts 2 because one entry
  // takes two records.
  std::snprintf(t, sizeof t, "S%7dG%7dD%7dP%7zu", 1, 1, 2, p.size());
  r.push_back(iges_record(t, 'T', 1));
  std::string text;
  for (const std::string& x : r) text += x + "\n";
  return text;
}

// An empty value between two commas reads 0 with status -1, while a value at or past the closing
// ';' reads 0 with status -2. So "116,1.,2.,;" asked for four values gives 1, 2, 0, 0. Sizes are
// held to a range too: 2.E40 comes back as 1e35 and 1.E-30 as 0.
TEST_F(IgesParameters, RealsComeWithTheStatusOfEachValue) {
  struct Case {
    const char* list;
    std::vector<float> values;
    std::vector<std::int32_t> statuses;
    std::int32_t error;
  };
  const Case cases[] = {
      {"110,0.,0.,0.,1.,1.,0.;", {0, 0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0, -2}, 0},
      {"116,1.,2.,;", {1, 2, 0, 0}, {0, 0, -2, -2}, 0},
      {"116,,2.,3.;", {0, 2, 3}, {-1, 0, 0}, 0},
      {"116,1.5D+02,1.E-30,-2.E40,2.E40;", {150, 0, -1e35f, 1e35f}, {0, 0, 0, 0}, 0},
      {"116, 1 . 5 , 2.;", {1.5f, 2}, {0, 0}, 0},
      {"116,1.2.3,4.;", {0}, {0}, 2},
      {"116,1.,2.", {1, 0}, {0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ASSERT_EQ(check(file_with({c.list})), 0);
    // The reader compares this entry number with the back pointer of the record it reads, so it
    // has to be set before the call.
    iges_de_number = 1;
    // The fill values -7 and 9 occur in no expected result, so a slot the reader leaves untouched
    // shows up in the comparison.
    std::vector<float> v(c.values.size(), -7.0f);
    std::vector<std::int32_t> s(c.values.size(), 9);
    EXPECT_EQ(read_iges_reals(v, s, 1), c.error);
    // After an error only the return code is compared; the values listed in such a case merely set
    // how many are asked for.
    if (c.error != 0) continue;
    EXPECT_EQ(v, c.values);
    EXPECT_EQ(s, c.statuses);
  }
}

TEST_F(IgesParameters, IntegersAreReadAndARealWhereAnIntegerIsDueIsAnError) {
  ASSERT_EQ(check(file_with({"402,3,5,7;"})), 0);
  iges_de_number = 1;
  std::int32_t v[4], s[4];
  EXPECT_EQ(read_iges_integers(v, s, 1), 0);
  // Four integers are asked of a list of three: the fourth reads 0, and only its status -2 tells
  // it from a zero in the file.
  EXPECT_EQ(std::vector<std::int32_t>(v, v + 4), (std::vector<std::int32_t>{3, 5, 7, 0}));
  EXPECT_EQ(std::vector<std::int32_t>(s, s + 4), (std::vector<std::int32_t>{0, 0, 0, -2}));
  ASSERT_EQ(check(file_with({"402,2.5;"})), 0);
  EXPECT_EQ(read_iges_integers(std::span<std::int32_t>(v, 1), std::span<std::int32_t>(s, 1), 1), IGES_PARSE_ERROR);
}

TEST_F(IgesParameters, ARecordOfAnotherEntryGivesTheBackPointerError) {
  // The record names entry 3 as its owner while entry 1 is being read.
  ASSERT_EQ(check(file_with({"110,0.,0.,0.,1.,1.,0.;"}, 3)), 0);
  iges_de_number = 1;
  float v[6];
  std::int32_t s[6];
  EXPECT_EQ(read_iges_reals(v, s, 1), IGES_BACK_POINTER);
  // A list without its ';' runs into the next record, which is past the section.
  ASSERT_EQ(check(file_with({"110,0.,0.,0.,"})), 0);
  EXPECT_EQ(read_iges_reals(v, s, 1), IGES_BACK_POINTER);
  // A start record outside the parameter section belongs to no entry.
  EXPECT_EQ(read_iges_reals(v, s, 9), IGES_BACK_POINTER);
}

TEST_F(IgesParameters, HollerithTextsRunAcrossRecordsAndAreCutToTheirField) {
  const std::string text70 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?#$%&*+";
  ASSERT_EQ(text70.size(), 70u);
  std::string first = "314,100.,50.,0.,";
  first.resize(36, ' ');
  // The count "70H" fills columns 37-39, so 25 characters fit up to column 64 and the other 45
  // open the second record.
  first += "70H" + text70.substr(0, 25);  // the text starts in column 40
  const std::string second = text70.substr(25) + ";";
  ASSERT_EQ(check(file_with({first, second})), 0);
  iges_de_number = 1;
  float cc[3];
  std::int32_t s[3];
  ASSERT_EQ(read_iges_reals(cc, s, 1), 0);
  char out[80];
  std::int32_t length = 0, status = 9;
  // A start record of 0 goes on where the previous read stopped, here behind the three reals; a
  // positive one starts a list afresh at that record.
  EXPECT_EQ(read_iges_text(out, length, status, 0), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), text70);
  EXPECT_EQ(iges_parameter_record, 2);
  // Into a field of 24 characters the text is cut, never overrun.
  ASSERT_EQ(read_iges_reals(cc, s, 1), 0);
  char field[25];
  // The mark just behind the 24 characters handed over shows a write past the span.
  field[24] = '@';
  EXPECT_EQ(read_iges_text(std::span<char>(field, 24), length, status, 0), 0);
  EXPECT_EQ(length, 24);
  EXPECT_EQ(std::string(field, 24), text70.substr(0, 24));
  EXPECT_EQ(field[24], '@');
  // 10HABCDEFGHIJ and an empty text.
  ASSERT_EQ(check(file_with({"406,10HABCDEFGHIJ,,2;"})), 0);
  EXPECT_EQ(read_iges_text(out, length, status, 1), 0);
  EXPECT_EQ(std::string(out, static_cast<std::size_t>(length)), "ABCDEFGHIJ");
  EXPECT_EQ(read_iges_text(out, length, status, 0), 0);
  EXPECT_EQ(status, IGES_VALUE_EMPTY);
  std::int32_t last[1], ls[1];
  EXPECT_EQ(read_iges_integers(last, ls, 0), 0);
  EXPECT_EQ(last[0], 2);
}

TEST_F(IgesParameters, BlanksInsideDirectoryFieldsAreIgnored) {
  char d[81];
  // Blanks inside a field drop out: "3 1 4" reads as 314 and " 1 2" as 12.
  std::snprintf(d, sizeof d, "%8s%8s%8d%8d%8s%8d%8s%8d%8s", "3 1 4", "1", 0, 0, " 1 2", 0, "x", 0, "00010000");
  ASSERT_EQ(check(file_with({"314,1.,2.,3.;"}, 1, d)), 0);
  read_iges_directory_entry(1);
  EXPECT_EQ(iges_directory_entry.entity_type, 314);
  EXPECT_EQ(iges_directory_entry.parameter_pointer, 1);
  EXPECT_EQ(iges_directory_entry.level, 12);
  EXPECT_EQ(iges_directory_entry.transformation_matrix, 0);  // a field that is no number
  // Status characters are counted from 1: in "00010000" the '1' is the fourth.
  EXPECT_EQ(iges_directory_entry.status_char(4), '1');
  // The label "  LABEL" has seven characters, so "%8s" puts one more blank before it.
  EXPECT_EQ(std::string(iges_directory_entry.label, 8), "   LABEL");
  // An entry past the directory section reads as zeros.
  read_iges_directory_entry(7);
  EXPECT_EQ(iges_directory_entry.entity_type, 0);
  EXPECT_EQ(iges_directory_entry.parameter_pointer, 0);
}

}  // namespace
