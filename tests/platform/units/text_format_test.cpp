// Formats held in text: reals edited and read as a Fortran run time does
// (gfortran's own output, tests/data/moss/fortran_numbers.txt, is the
// oracle), formats parsed, and lists read under them across records.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/units/units.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace {

// The records of `lines` one after the other, then the end of the file.
units::RecordSource records_of(const std::vector<std::string>& lines, std::size_t& taken) {
  return [&lines, &taken](std::string& record) {
    if (taken >= lines.size()) return units::END_OF_FILE;
    record = lines[taken++];
    return 0;
  };
}

std::vector<std::string> oracle_lines() {
  return testsupport::read_lines(std::filesystem::path(testsupport::test_data_dir()) / "moss" / "fortran_numbers.txt");
}

TEST(FortranNumbers, E14_8TextsAreTheFortranRunTimesOwn) {
  int checked = 0;
  for (const std::string& line : oracle_lines()) {
    if (line[0] != 'E' && line[0] != 'D') continue;
    const std::size_t open = line.find('|'), close = line.rfind('|');
    ASSERT_NE(open, std::string::npos) << line;
    const std::string written = line.substr(open + 1, close - open - 1);
    ASSERT_EQ(written.size(), 14u) << line;
    if (line[0] == 'E') {
      // The bits of a single-precision value, as the writer keeps its reals.
      const auto bits = static_cast<std::int32_t>(std::stol(line.substr(1, open - 1)));
      const float value = std::bit_cast<float>(bits);
      EXPECT_EQ(units::format_exponent(value, 14, 8), written) << value;
      ++checked;
    } else {
      // A double of three exponent digits: the exponent letter gives way.
      std::string number = line.substr(2, line.find(' ', 2) - 2);
      number[number.find('D')] = 'E';
      EXPECT_EQ(units::format_exponent(std::strtod(number.c_str(), nullptr), 14, 8), written) << number;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 12) << "every edited value of the oracle";
}

TEST(FortranNumbers, F10_3FieldsReadAsTheFortranRunTimeReadsThem) {
  units::TextFormat format;
  ASSERT_EQ(format.parse("(F10.3)"), 0);
  int checked = 0;
  for (const std::string& line : oracle_lines()) {
    if (line[0] != 'F') continue;
    const std::vector<std::string> field = {line.substr(2, 10)};
    const auto bits = static_cast<std::int32_t>(std::stol(line.substr(13)));
    std::size_t taken = 0;
    float value[1] = {-99.0f};
    ASSERT_EQ(units::read_formatted(records_of(field, taken), format, value), 0) << field[0];
    EXPECT_EQ(std::bit_cast<std::int32_t>(value[0]), bits)
        << "'" << field[0] << "' read " << value[0] << ", Fortran " << std::bit_cast<float>(bits);
    ++checked;
  }
  EXPECT_EQ(checked, 8);
}

struct ReadCase {
  const char* what;
  const char* format;
  std::vector<std::string> records;
  std::size_t count;
  int status;
  std::vector<double> values;  // the values read (the ones before a failure)
  std::size_t records_taken;
};

class TextFormatReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextFormatReads, ReadsTheListAcrossItsRecords) {
  const ReadCase& c = GetParam();
  units::TextFormat format;
  ASSERT_EQ(format.parse(c.format), 0) << c.format;
  std::size_t taken = 0;
  std::vector<double> values(c.count, -99.0);
  EXPECT_EQ(units::read_formatted(records_of(c.records, taken), format, values), c.status);
  for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_DOUBLE_EQ(values[k], c.values[k]) << "value " << k + 1;
  EXPECT_EQ(taken, c.records_taken);
}

const double NOT_READ = -99.0;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormatReads,
    ::testing::Values(
        ReadCase{"a short record reads as blanks", "(6F10.3)", {"     1.000     2.000"}, 6, 0, {1, 2, 0, 0, 0, 0}, 1},
        ReadCase{"fields of E14.8 side by side",
                 "(3E14.8)",
                 {"0.10000000E+01-.20000000E+010.30000000E+01"},
                 3,
                 0,
                 {1, -2, 3},
                 1},
        ReadCase{"implied decimals and blanks inside", "(2F5.2)", {"1 2 3  150"}, 2, 0, {1.23, 1.5}, 1},
        ReadCase{"X skips columns", "(2X,F5.1)", {"xx  1.5"}, 1, 0, {1.5}, 1},
        ReadCase{"T and TL go back", "(F4.1,T1,F2.0,TL1,F1.0)", {"12.5"}, 3, 0, {12.5, 12, 2}, 1},
        ReadCase{"TR goes on", "(F1.0,TR2,F1.0)", {"1xx2"}, 2, 0, {1, 2}, 1},
        ReadCase{"a slash starts the next record", "(F3.0/F3.0)", {"  1", "  2"}, 2, 0, {1, 2}, 2},
        ReadCase{"a longer list goes on in a new record", "(F3.0)", {"  1", "  2", "  3"}, 3, 0, {1, 2, 3}, 3},
        ReadCase{"from the last group of the outer level",
                 "(F3.0,2(F3.0))",
                 {"  1  2  3", "  4  5", "  9"},
                 5,
                 0,
                 {1, 2, 3, 4, 5},
                 2},
        ReadCase{
            "a scale factor divides a field without an exponent", "(1P,2F6.0)", {"   150 1.5E2"}, 2, 0, {15, 150}, 1},
        ReadCase{"BZ takes blanks after the first character as zeros",
                 "(BZ,F5.0,BN,F5.0)",
                 {"1 2  1 2  "},
                 2,
                 0,
                 {10200, 12},
                 1},
        ReadCase{"letters in either case, blanks between items",
                 "( 2f 5 . 1 , 1x , e 6.1 )",
                 {"  1.5  2.5 3.E+1"},
                 3,
                 0,
                 {1.5, 2.5, 30},
                 1},
        ReadCase{"G and D read as F", "(G5.1,D5.1)", {"   15  2.5"}, 2, 0, {1.5, 2.5}, 1},
        ReadCase{"an empty list still takes a record", "(F5.1)", {"  1.5", "  2.5"}, 0, 0, {}, 1},
        ReadCase{"an empty list under a format of no fields", "(5X)", {"abc"}, 0, 0, {}, 1},
        ReadCase{"a colon ends the list before a text", "(F3.0,:,'x',F3.0)", {"  7"}, 1, 0, {7}, 1},
        ReadCase{"the file ends inside the list", "(F3.0)", {"  1"}, 2, units::END_OF_FILE, {1, NOT_READ}, 1},
        ReadCase{"a field that is no number", "(2F5.1)", {"  1.5  abc"}, 2, units::ERR_BAD_RECORD, {1.5, NOT_READ}, 1},
        ReadCase{"an integer field reads no real", "(I5)", {"   12"}, 1, units::ERR_BAD_RECORD, {NOT_READ}, 1},
        ReadCase{"a text item is nothing to read", "('abc',F3.0)", {"abc  1"}, 1, units::ERR_BAD_RECORD, {NOT_READ}, 1},
        ReadCase{"a format of no real field cannot take a list",
                 "(5X)",
                 {"  1", "  2"},
                 1,
                 units::ERR_BAD_RECORD,
                 {NOT_READ},
                 1},
        ReadCase{"a format that would walk for ages gives up",
                 "(1000000(1000000(1000000X)),F3.0)",
                 {"  1"},
                 1,
                 units::ERR_BAD_RECORD,
                 {NOT_READ},
                 1}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
      std::string name;
      for (const char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(TextFormatParse, TextsThatAreNoFormatAreRefusedAndLeaveTheFormatAsItWas) {
  units::TextFormat format;
  float value[1] = {0.0f};
  std::size_t taken = 0;
  const std::vector<std::string> none;
  EXPECT_EQ(units::read_formatted(records_of(none, taken), format, value), units::ERR_BAD_ARGUMENT)
      << "a format never parsed";
  ASSERT_EQ(format.parse("(F5.1)"), 0);
  std::string deep(40, '(');
  deep += "F5.1" + std::string(40, ')');
  for (const std::string bad :
       {"F5.1", "(F5.1", "(F5)", "(0F5.1)", "(F0.1)", "(Q5)", "(3)", "(2000000F5.1)", "(T5.1)", "('open)"})
    EXPECT_EQ(format.parse(bad), units::ERR_BAD_ARGUMENT) << bad;
  EXPECT_EQ(format.parse(deep), units::ERR_BAD_ARGUMENT) << "groups 40 deep";
  // Still the format of before.
  const std::vector<std::string> line = {"  2.5"};
  EXPECT_EQ(units::read_formatted(records_of(line, taken), format, value), 0);
  EXPECT_FLOAT_EQ(value[0], 2.5f);
}

TEST(TextFormatUnits, ARecordOfAUnitIsReadUnderTheFormat) {
  testsupport::TempDir dir;
  const std::string name = (dir.path() / "values.txt").string();
  testsupport::write_file(name, "   1.000   2.000\n   3.000\n");
  units::OpenSpec spec;
  spec.file = name;
  spec.status = units::Status::Old;
  ASSERT_EQ(units::open_unit(31, spec), 0);
  units::TextFormat format;
  ASSERT_EQ(format.parse("(2F8.3)"), 0);
  float v[3] = {};
  EXPECT_EQ(units::read_formatted(31, format, v), 0);
  EXPECT_FLOAT_EQ(v[0], 1.0f);
  EXPECT_FLOAT_EQ(v[1], 2.0f);
  EXPECT_FLOAT_EQ(v[2], 3.0f) << "the list goes on in the next record";
  EXPECT_EQ(units::read_formatted(31, format, std::span<float>(v, 1)), units::END_OF_FILE);
  EXPECT_EQ(units::close_unit(31), 0);
}

}  // namespace
