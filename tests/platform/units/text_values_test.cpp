// Text values of the record run time: list-directed reads, internal files and fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/units/units.h"
#include "tests/support/run_program.h"

namespace {

using Texts = std::vector<std::string>;

// ---- Splitting list-directed records -------------------------------------------

struct SplitCase {
  const char* record;
  Texts values;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, Splits) { EXPECT_EQ(units::split_list_directed(GetParam().record), GetParam().values); }

INSTANTIATE_TEST_SUITE_P(
    Records, SplitTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"1 2  3", {"1", "2", "3"}},
                      SplitCase{" 1 , 2 ,3", {"1", "2", "3"}}, SplitCase{"1\t2", {"1", "2"}},
                      SplitCase{"1,,4", {"1", "", "4"}}, SplitCase{",5", {"", "5"}}, SplitCase{"5,", {"5"}},
                      SplitCase{"5, ,6", {"5", "", "6"}}, SplitCase{"3*7", {"7", "7", "7"}},
                      SplitCase{"2* 9", {"", "", "9"}}, SplitCase{"2*,9", {"", "", "9"}}, SplitCase{"1*x", {"x"}},
                      SplitCase{"0*5", {"0*5"}}, SplitCase{"a*b", {"a*b"}},
                      SplitCase{"'a b' \"c\"\"d\"", {"a b", "c\"d"}}, SplitCase{"'it''s'", {"it's"}},
                      SplitCase{"2*'x y'", {"x y", "x y"}}, SplitCase{"'a/b,c' d", {"a/b,c", "d"}},
                      SplitCase{"1 2 / 3", {"1", "2"}}, SplitCase{"1/2", {"1"}}, SplitCase{"/ 1", {}},
                      SplitCase{"'open to the end", {"open to the end"}}));

TEST(ListDirected, RepeatCountsAreBounded) { EXPECT_EQ(units::split_list_directed("999999999*1").size(), 100000u); }

// ---- Reading numbers list-directed ---------------------------------------------

class ListReadTest : public ::testing::Test {
 protected:
  void TearDown() override { units::close_all_units(); }
  void open_with(const std::string& content) {
    testsupport::write_file(dir_.path() / "list", content);
    units::OpenSpec spec;
    spec.file = (dir_.path() / "list").string();
    spec.status = units::Status::Old;
    ASSERT_EQ(units::open_unit(67, spec), 0);
  }
  testsupport::TempDir dir_;
};

TEST_F(ListReadTest, NullsAndMissingValuesLeaveTargetsUnchanged) {
  open_with("1.5, 2*3 ,, 1e2\n1 2 / 9\n");
  std::vector<double> v(6, -1);
  ASSERT_EQ(units::read_list(67, v, 6), 0);
  EXPECT_EQ(v, (std::vector<double>{1.5, 3, 3, -1, 100, -1}));
  std::vector<double> w{-1, -1, -1};
  ASSERT_EQ(units::read_list(67, w, 3), 0);
  EXPECT_EQ(w, (std::vector<double>{1, 2, -1}));
  EXPECT_EQ(units::read_list(67, w, 3), units::END_OF_FILE);
}

TEST_F(ListReadTest, GrowsTheTargetsToTheCount) {
  open_with("4 5\n");
  std::vector<double> v;
  ASSERT_EQ(units::read_list(67, v, 3), 0);
  EXPECT_EQ(v, (std::vector<double>{4, 5, 0}));
}

struct NumberCase {
  const char* text;
  double value;  // NaN: not a number
};

class ListNumberTest : public ListReadTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ListNumberTest, ConvertsOrRefuses) {
  open_with(std::string(GetParam().text) + "\n");
  std::vector<double> v{-7};
  const int st = units::read_list(67, v, 1);
  if (std::isnan(GetParam().value)) {
    EXPECT_EQ(st, units::ERR_BAD_RECORD);
    EXPECT_EQ(v[0], -7);  // unchanged
  } else {
    ASSERT_EQ(st, 0);
    EXPECT_EQ(v[0], GetParam().value);
  }
}

const double kBad = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Numbers, ListNumberTest,
                         ::testing::Values(NumberCase{"42", 42}, NumberCase{"-3.25", -3.25}, NumberCase{"+.5", 0.5},
                                           NumberCase{"7.", 7}, NumberCase{"1d3", 1000}, NumberCase{"2.5E-1", 0.25},
                                           NumberCase{"1.0+2", 100}, NumberCase{"1e-999", 0}, NumberCase{"abc", kBad},
                                           NumberCase{"'5'", kBad}, NumberCase{"1e999", kBad}, NumberCase{"inf", kBad},
                                           NumberCase{"nan", kBad}, NumberCase{"0x10", kBad}, NumberCase{"1.2.3", kBad},
                                           NumberCase{"-", kBad}, NumberCase{"1e", kBad}));

TEST_F(ListReadTest, ContinuedReadsGoOnInTheNextRecords) {
  open_with("1\n\n2 3\n4\n,5\n");
  std::vector<double> v(3, -1);
  ASSERT_EQ(units::read_list_continued(67, v, 3), 0);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
  // A comma starting the next record only separates.
  std::vector<double> w(2, -1);
  ASSERT_EQ(units::read_list_continued(67, w, 2), 0);
  EXPECT_EQ(w, (std::vector<double>{4, 5}));
  std::vector<double> x{-1};
  EXPECT_EQ(units::read_list_continued(67, x, 1), units::END_OF_FILE);
  EXPECT_EQ(x[0], -1);
}

TEST_F(ListReadTest, ContinuedReadEndsAtASlash) {
  open_with("1 /\n2\n");
  std::vector<double> v(2, -1);
  ASSERT_EQ(units::read_list_continued(67, v, 2), 0);
  EXPECT_EQ(v, (std::vector<double>{1, -1}));
}

// ---- Internal files -----------------------------------------------------------

TEST(InternalFile, RecordsArePaddedOrCutAndEndAfterTheLast) {
  char buffer[10];
  units::InternalFile f(buffer, 5, 2);
  ASSERT_EQ(f.write_text("ab"), 0);
  ASSERT_EQ(f.write_text("toolong"), 0);
  EXPECT_EQ(f.write_text("x"), units::END_OF_FILE);
  EXPECT_EQ(std::string(buffer, 10), "ab   toolo");
  f.rewind();
  std::string r;
  ASSERT_EQ(f.read_text(r), 0);
  EXPECT_EQ(r, "ab   ");
  ASSERT_EQ(f.read_text(r), 0);
  EXPECT_EQ(r, "toolo");
  EXPECT_EQ(f.read_text(r), units::END_OF_FILE);
}

TEST(InternalFile, AnEmptyBufferHasNoRecords) {
  units::InternalFile f(nullptr, 8, 3);
  std::string r;
  EXPECT_EQ(f.write_text("x"), units::END_OF_FILE);
  EXPECT_EQ(f.read_text(r), units::END_OF_FILE);
}

// ---- Numeric fields -------------------------------------------------------------

TEST(Fields, IntegerFieldsIgnoreBlanks) {
  const struct {
    const char* field;
    int status;
    std::int32_t value;
  } cases[] = {
      {" 1 2 ", 0, 12},
      {"", 0, 0},
      {"   ", 0, 0},
      {"-5", 0, -5},
      {"+7", 0, 7},
      {"-2147483648", 0, INT32_MIN},
      {"2147483648", units::ERR_BAD_RECORD, 99},
      {"1.0", units::ERR_BAD_RECORD, 99},
      {"12a", units::ERR_BAD_RECORD, 99},
      {"-", units::ERR_BAD_RECORD, 99},
  };
  for (const auto& c : cases) {
    std::int32_t v = 99;
    EXPECT_EQ(units::read_integer_field(c.field, v), c.status) << c.field;
    EXPECT_EQ(v, c.value) << c.field;
  }
}

TEST(Fields, RealFieldsTakeImpliedDecimals) {
  const struct {
    const char* field;
    int decimals;
    int status;
    double value;
  } cases[] = {
      {"123", 2, 0, 1.23},
      {"1.5", 2, 0, 1.5},
      {" 1 0 . 0 ", 0, 0, 10},
      {"10", 0, 0, 10},
      {"12e1", 1, 0, 12},
      {"-25", 1, 0, -2.5},
      {"", 3, 0, 0},
      {"1.5D2", 0, 0, 150},
      {"abc", 0, units::ERR_BAD_RECORD, 99},
      {"1e400", 0, units::ERR_BAD_RECORD, 99},
  };
  for (const auto& c : cases) {
    double v = 99;
    EXPECT_EQ(units::read_real_field(c.field, c.decimals, v), c.status) << c.field;
    EXPECT_DOUBLE_EQ(v, c.value) << c.field;
  }
}

TEST(Fields, SinglePrecisionFieldsRoundOnce) {
  float f = 0;
  ASSERT_EQ(units::read_real_field("0.1", 0, f), 0);
  EXPECT_EQ(f, 0.1f);
  EXPECT_EQ(units::read_real_field("1e39", 0, f), units::ERR_BAD_RECORD);
}

TEST(Fields, IntegerOutput) {
  EXPECT_EQ(units::format_integer(5, 4), "   5");
  EXPECT_EQ(units::format_integer(-123, 4), "-123");
  EXPECT_EQ(units::format_integer(12345, 4), "****");
  EXPECT_EQ(units::format_integer(-12, 0), "-12");
}

TEST(Fields, ExponentOutput) {
  const struct {
    double value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {1.5, 16, 8, "  0.15000000E+01"},
      {-1.5, 16, 8, " -0.15000000E+01"},
      {1.5, 14, 8, "0.15000000E+01"},
      {-1.5, 14, 8, "-.15000000E+01"},
      {0.0, 16, 8, "  0.00000000E+00"},
      {1e-5, 16, 8, "  0.10000000E-04"},
      {0.999999999, 16, 8, "  0.10000000E+01"},
      {123.456, 10, 3, " 0.123E+03"},
      {1e150, 16, 8, "  0.10000000+151"},
      {1.5, 5, 3, "*****"},
      {std::nan(""), 5, 2, "  NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(units::format_exponent(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(Fields, FixedOutput) {
  EXPECT_EQ(units::format_fixed(1.5, 6, 2), "  1.50");
  EXPECT_EQ(units::format_fixed(0.5, 3, 2), ".50");
  EXPECT_EQ(units::format_fixed(-0.5, 4, 2), "-.50");
  EXPECT_EQ(units::format_fixed(123.0, 5, 0), " 123.");
  EXPECT_EQ(units::format_fixed(1e10, 5, 2), "*****");
  EXPECT_EQ(units::format_fixed(-std::numeric_limits<double>::infinity(), 9, 1), "-Infinity");
  EXPECT_EQ(units::format_fixed(std::numeric_limits<double>::infinity(), 4, 1), " Inf");
}

}  // namespace
