// The section checks over small hand-written files, and their messages.
#include <gtest/gtest.h>

#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"
#include "tests/exchange/iges/iges_fixture.h"

namespace {

// The smallest complete file: one record each of start, global, parameter and terminate, and two
// of directory.
IgesTestFile one_line() {
  IgesTestFile f;
  f.entities = {{110, "110,0.,0.,0.,1.,1.,0.;"}};
  return f;
}

std::string with_eol(std::string eol) {
  IgesTestFile f = one_line();
  f.eol = eol;
  return f.text();
}

// Copies the message records into strings, so that they compare with plain literals and print
// readably on a failure.
std::vector<std::string> texts(const std::vector<Prompt36>& records) {
  std::vector<std::string> out;
  for (const Prompt36& r : records) out.emplace_back(r.view());
  return out;
}

using IgesSections = IgesFixture;

TEST_F(IgesSections, LineEndsOfEveryKindAreReadAndSettleTheRecordLength) {
  struct Case {
    const char* name;
    std::string eol;
    std::int32_t length;
  };
  // The record length is the 80 columns plus the line end: 81 for one character, 82 for two, and
  // 80 when the records follow each other directly.
  const Case cases[] = {{"LF", "\n", 81}, {"CR LF", "\r\n", 82}, {"lone CR", "\r", 81}, {"none", "", 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(with_eol(c.eol)), 0);
    EXPECT_EQ(iges_input.record_length, c.length);
    EXPECT_FALSE(truncated_);
    EXPECT_EQ(iges_section_counts.start, 1);
    EXPECT_EQ(iges_section_counts.global, 1);
    EXPECT_EQ(iges_section_counts.directory, 2);
    EXPECT_EQ(iges_section_counts.parameter, 1);
    EXPECT_EQ(iges_section_counts.terminate, 1);
  }
}

TEST_F(IgesSections, DamagedFilesGiveTheErrorOfTheirSection) {
  // Each damaged file below is a copy of these six sound records with one change, so the error
  // code can be put down to that change alone. The indexes follow the order S=0, G=1, D=2 and 3,
  // P=4, T=5.
  std::vector<std::string> r = one_line().records();  // S G D D P T
  auto join = [](const std::vector<std::string>& records) {
    std::string t;
    for (const std::string& x : records) t += x + "\n";
    return t;
  };
  struct Case {
    const char* name;
    std::string text;
    std::int32_t code;
  };
  std::vector<std::string> compressed = r;
  // Index 72 is column 73, the place of the section letter; a 'C' there marks the compressed form.
  compressed[1][72] = 'C';
  std::vector<std::string> no_start(r.begin() + 1, r.end());
  std::vector<std::string> odd = r;
  // A third directory record, correctly numbered, leaves only the odd count as the error, since an
  // entry takes two records.
  odd.insert(odd.begin() + 4, iges_record("", 'D', 3));
  std::vector<std::string> terminate_off = r;
  // The totals claim two parameter records where the file has one.
  terminate_off[5] = iges_record("S      1G      1D      2P      2", 'T', 1);
  std::vector<std::string> global_gap = r;
  global_gap[1] = iges_record("1H,,1H;;", 'G', 2);
  std::vector<std::string> parameter_gap = r;
  parameter_gap[4] = iges_record("110,0.,0.,0.,1.,1.,0.;", 'P', 3);
  // The first 81 characters are the start record and its line end. The six characters put in after
  // it shift what follows, so column 73 of the next record no longer holds its section letter, and
  // the check answers with the code of the compressed form.
  const std::string shifted = join(r).substr(0, 81) + "Zovozi" + join(r).substr(81);  // the records after it move
  const Case cases[] = {
      {"empty", "", IGES_START_ERROR},
      {"compressed form", join(compressed), IGES_COMPRESSED_FORM},
      {"no start record", join(no_start), IGES_START_ERROR},
      {"odd directory count", join(odd), IGES_DIRECTORY_ERROR},
      {"terminate count off by one", join(terminate_off), IGES_TERMINATE_ERROR},
      {"global sequence gap", join(global_gap), IGES_GLOBAL_ERROR},
      {"parameter sequence gap", join(parameter_gap), IGES_PARAMETER_ERROR},
      {"shifted records", shifted, IGES_COMPRESSED_FORM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(c.text), c.code);
  }
  // The record number of a directory error counts the records before it.
  EXPECT_EQ(check(join(odd)), IGES_DIRECTORY_ERROR);
  // The number is one past the records counted so far: 1 start, 1 global and 3 directory records
  // give 6.
  EXPECT_EQ(texts(iges_section_message(IGES_DIRECTORY_ERROR)),
            (std::vector<std::string>{"** Error **/", "Problem With Directory Section/", "Record 6"}));
}

TEST_F(IgesSections, AFileWithoutTerminateRecordIsReadAfterTheWarning) {
  IgesTestFile f = one_line();
  f.terminate = false;
  EXPECT_EQ(check(f.text()), 0);
  // The return code is still 0, so only this flag tells a file that breaks off from a complete
  // one.
  EXPECT_TRUE(truncated_);
  EXPECT_EQ(iges_section_counts.parameter, 1);
}

TEST_F(IgesSections, AGlobalRecordNamingTheSenderOfCodeSevenMarksIt) {
  IgesTestFile f = one_line();
  f.global = {"1H,,1H;,7HAutoCAD,8Htest.igs;"};
  EXPECT_EQ(check(f.text()), 0);
  EXPECT_EQ(iges_autocad_sender, 7);
  // A second file without the sender's name must bring the mark back to 0; otherwise it would
  // carry over from one import to the next.
  EXPECT_EQ(check(one_line().text()), 0);
  EXPECT_EQ(iges_autocad_sender, 0);
}

TEST_F(IgesSections, EveryMessageReadsAsItsRecordsWithTheRecordNumber) {
  // Made-up totals, different for each section, show which ones are added up: the directory
  // message gives 3 + 4 + 6 + 1 = 14, the parameter message 3 + 4 + 6 + 8 + 1 = 22.
  iges_section_counts = {3, 4, 6, 8, 0};
  struct Case {
    std::int32_t code;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {1, {"** Error **/", "Problem With Start Section/", "Record 4"}},
      {2, {"** Error **/", "Problem With Global Section/", "Record 8"}},
      {3, {"** Error **/", "Problem With Directory Section/", "Record 14"}},
      {4, {"** Error **/", "Problem With Parameter Section/", "Record 22"}},
      {5, {"** Error **/", "Inconsistencies In Data In/", "Terminate Section"}},
      {6, {"** Error **/", "Cannot Process Compressed/", "ASCII Form Of IGES File"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(iges_section_message(c.code)), c.records) << c.code;
}

// Integer fields as the directory and parameter records give them: blanks
// anywhere, an optional sign before the digits, 32 bits at the most.
TEST(IgesIntegerField, BlanksAnywhereASignFirstAndThirtyTwoBits) {
  struct Case {
    const char* field;
    bool read;
    std::int32_t value;
  };
  // Blanks drop out before the digits are judged, so "  -  12 " is -12, and an empty field or a
  // lone sign reads as 0. The limits are those of 32 bits: -2147483648 is accepted, 2147483648 is
  // not. The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int
  // before the minus is applied.
  const Case cases[] = {
      {"     110", true, 110},
      {"      -5", true, -5},
      {"+7      ", true, 7},
      {"        ", true, 0},
      {"", true, 0},
      {"  +     ", true, 0},
      {"  -  12 ", true, -12},
      {" 12  3  ", true, 123},
      {"1 2", true, 12},
      {"12-", false, 0},
      {"+-1", false, 0},
      {"1a", false, 0},
      {"  1.    ", false, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"21474836480", false, 0},
      {"- 2147483648", true, -2147483647 - 1},
      {"99999999999", false, 0},
      {"00000042", true, 42},
  };
  for (const Case& c : cases) {
    std::int32_t value = 99;
    const std::string field = c.field;
    EXPECT_EQ(read_iges_integer_field(field.data(), field.size(), value), c.read) << '"' << c.field << '"';
    // The value is compared only after a successful read; nothing is promised here about what a
    // refused field leaves in it.
    if (c.read) {
      EXPECT_EQ(value, c.value) << '"' << c.field << '"';
    }
  }
}

}  // namespace
