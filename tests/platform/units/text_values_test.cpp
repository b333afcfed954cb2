// Text values of the record run time: list-directed reads, internal files and fields.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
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

// The forms a real is written in, each read as a field and as a word
// (single and double precision): signs, no digits before or after the
// point, exponent letters and a sign alone, leading zeros, the ends of the
// exact range of each type, and the texts refused. The values are the
// correctly rounded ones, worked by hand or as the compiler rounds the
// literal; a refused text leaves the value as it was.
TEST(Fields, RealsOfEveryFormReadAsBefore) {
  constexpr float NO = -77.0f;  // refused
  constexpr double NO_D = -77.0;
  const struct {
    const char* text;
    float single;
    double twice;
  } cases[] = {
      {"1.370000e-01", 0.137f, 0.137},
      {"-6.000000e-01", -0.6f, -0.6},
      {"8.000000e-01", 0.8f, 0.8},
      {"1.250000e+00", 1.25f, 1.25},
      {"+.5", 0.5f, 0.5},
      {"-.25e1", -2.5f, -2.5},
      {".5", 0.5f, 0.5},
      {"5.", 5.0f, 5.0},
      {"007", 7.0f, 7.0},
      {"000.00100", 0.001f, 0.001},
      {"0.000000e+00", 0.0f, 0.0},
      {"1.5D2", 150.0f, 150.0},
      {"2.5q-1", 0.25f, 0.25},
      {"1.5+2", 150.0f, 150.0},
      {"1.5-2", 0.015f, 0.015},
      {"1e+0005", 100000.0f, 100000.0},  // a fifth exponent digit
      {"16777216", 16777216.0f, 16777216.0},
      {"16777217", 16777216.0f, 16777217.0},  // a tie: to the even float
      {"16777219", 16777220.0f, 16777219.0},
      {"9007199254740993", 9007199254740992.0f, 9007199254740992.0},  // a tie in double
      {"1e10", 1e10f, 1e10},
      {"1e11", 1e11f, 1e11},
      {"3e-10", 3e-10f, 3e-10},
      {"3e-11", 3e-11f, 3e-11},
      {"1e22", 1e22f, 1e22},
      {"1e23", 1e23f, 1e23},
      {"123456789012345678901", 123456789012345678901.0f, 123456789012345678901.0},
      {"0.1", 0.1f, 0.1},
      {"3.4028235e38", 3.4028235e38f, 3.4028235e38},
      {"1e39", NO, 1e39},
      {"1e-50", 0.0f, 1e-50},
      {"1e-400", 0.0f, 0.0},
      {"1e400", NO, NO_D},
      {"1e", NO, NO_D},
      {"e5", NO, NO_D},
      {".", NO, NO_D},
      {"-", NO, NO_D},
      {"+", NO, NO_D},
      {"--1", NO, NO_D},
      {"1.2.3", NO, NO_D},
      {"1e+", NO, NO_D},
      {"1e5.0", NO, NO_D},
      {"1x", NO, NO_D},
      {"0x10", NO, NO_D},
      {"1,5", NO, NO_D},
      {"inf", NO, NO_D},
      {"nan", NO, NO_D},
  };
  for (const auto& c : cases) {
    const bool single_read = c.single != NO, twice_read = c.twice != NO_D;
    float f = NO, w = NO;
    double d = NO_D;
    EXPECT_EQ(units::read_real_field(c.text, 0, f), single_read ? 0 : units::ERR_BAD_RECORD) << c.text;
    EXPECT_EQ(units::read_real_word(c.text, w), single_read ? 0 : units::ERR_BAD_RECORD) << c.text;
    EXPECT_EQ(units::read_real_field(c.text, 0, d), twice_read ? 0 : units::ERR_BAD_RECORD) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(c.single)) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(w), std::bit_cast<std::uint32_t>(c.single)) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(c.twice)) << c.text;
  }
  // The sign of zero is kept.
  for (const char* zero : {"-0", "-0.0e5", "-.000", "-0e99999"}) {
    float f = 1;
    double d = 1;
    ASSERT_EQ(units::read_real_word(zero, f), 0) << zero;
    ASSERT_EQ(units::read_real_field(zero, 0, d), 0) << zero;
    EXPECT_TRUE(f == 0.0f && std::signbit(f)) << zero;
    EXPECT_TRUE(d == 0.0 && std::signbit(d)) << zero;
  }
  // An empty word is zero, as an empty field is.
  float e = 5;
  EXPECT_EQ(units::read_real_word("", e), 0);
  EXPECT_EQ(e, 0.0f);
}

// Numbers as writers print them (printf's %e, %.7g, %.9g, %f and %.17g of
// random values over many magnitudes): the correctly rounded value strtof
// and strtod give, in either precision.
TEST(Fields, PrintedNumbersReadAsTheLibraryReadsThem) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> exponent(-12.0, 12.0), sign(-1.0, 1.0);
  std::int32_t wrong = 0;
  for (int k = 0; k < 40000; ++k) {
    const double x = std::pow(10.0, exponent(random)) * (sign(random) < 0 ? -1.0 : 1.0);
    for (const char* format : {"%e", "%.7g", "%.9g", "%f", "%.17g"}) {
      char text[64];
      std::snprintf(text, sizeof text, format, x);
      float f = 0, w = 0;
      double d = 0;
      const bool read = units::read_real_field(text, 0, f) == 0 && units::read_real_word(text, w) == 0 &&
                        units::read_real_field(text, 0, d) == 0;
      const float want_f = std::strtof(text, nullptr);
      if (!read || std::bit_cast<std::uint32_t>(f) != std::bit_cast<std::uint32_t>(want_f) ||
          std::bit_cast<std::uint32_t>(w) != std::bit_cast<std::uint32_t>(want_f) || d != std::strtod(text, nullptr))
        if (++wrong <= 10) ADD_FAILURE() << text;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Texts short and long (the digits of one longer than 128 characters are
// kept apart from those of a short one): the correctly rounded value
// strtod and strtof give, the same on either side of that length.
TEST(Fields, LongAndShortTextsGiveTheCorrectlyRoundedValue) {
  std::vector<std::string> texts;
  for (const std::size_t digits : {1u, 20u, 100u, 126u, 127u, 128u, 129u, 200u, 400u}) {
    std::string d(digits, '3');
    d[0] = '1';
    texts.push_back(d);
    texts.push_back("-0." + d);
    texts.push_back(d.substr(0, digits / 2) + "." + d.substr(digits / 2) + "e-" + std::to_string(digits));
    texts.push_back("0." + std::string(digits, '0') + "1234567");
    // Halfway between two floats, then a one far down.
    texts.push_back("1.00000005960464477539062" + std::string(digits, '0') + "1");
  }
  for (const std::string& text : texts) {
    // A value past the type's range is refused.
    const double want_v = std::strtod(text.c_str(), nullptr);
    const float want_f = std::strtof(text.c_str(), nullptr);
    double v = 0;
    float f = 0;
    EXPECT_EQ(units::read_real_field(text, 0, v), std::isinf(want_v) ? units::ERR_BAD_RECORD : 0) << text;
    EXPECT_EQ(units::read_real_field(text, 0, f), std::isinf(want_f) ? units::ERR_BAD_RECORD : 0) << text;
    if (!std::isinf(want_v)) {
      EXPECT_EQ(v, want_v) << text;
    }
    if (!std::isinf(want_f)) {
      EXPECT_EQ(f, want_f) << text;
    }
  }
  // Out of range either way, far past the short length.
  double v = 5;
  EXPECT_EQ(units::read_real_field("1" + std::string(300, '0') + "e10", 0, v), units::ERR_BAD_RECORD);
  EXPECT_EQ(units::read_real_field("0." + std::string(300, '0') + "1e-100", 0, v), 0);
  EXPECT_EQ(v, 0.0);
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

// What printf gives for "%#.*f" (the test runs in the C locale): the
// reference the fixed-point editing must meet digit for digit.
std::string printf_fixed(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%#.*f", decimals, value);
  return text;
}

// Values whose digits are easy to get wrong: exact halves at the last
// place (ties go to the even digit), halves that are not exact, negatives
// and -0.0 (the sign stays on values that round to 0), carries through the
// point, the largest whole numbers the exact road takes and the first it
// leaves to the library, subnormals and the extremes of both precisions.
std::vector<double> hard_fixed_values() {
  std::vector<double> v = {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           -2.5,
                           0.125,
                           0.375,
                           -0.125,
                           0.0625,
                           0.25,
                           0.75,
                           1.0 / 1024,
                           3.0 / 2048,
                           0.05,
                           0.15,
                           0.35,
                           -0.0004,
                           -0.00049999999999999,
                           0.9999995,
                           9.9999995,
                           999999.9995,
                           -999999.9995,
                           0.99999999999,
                           12345678.9,
                           static_cast<double>(12345678.9f),
                           static_cast<double>(0.1f),
                           static_cast<double>(-0.3f),
                           static_cast<double>(3.4028235e38f),
                           static_cast<double>(1.4e-45f),
                           static_cast<double>(1.17549435e-38f),
                           4503599627370495.5,
                           9007199254740993.0,
                           18446744073709549568.0,  // the largest double below 2^64
                           18446744073709551616.0,  // 2^64
                           -18446744073709551616.0,
                           1e19,
                           1e20,
                           1e300,
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(),
                           1e-310,
                           5e-10,
                           4.9999999999999995e-7,
                           5e-7,
                           5.000000000000001e-7};
  return v;
}

TEST(Fields, FixedDigitsAreWhatPrintfGives) {
  for (const double value : hard_fixed_values())
    for (int d = 0; d <= 12; ++d)
      EXPECT_EQ(units::format_fixed(value, 0, d), printf_fixed(value, d)) << value << " with " << d << " decimals";
  // Random bit patterns of doubles and of floats (as the drawing keeps its
  // reals), over every exponent, and random values in the range drawings use.
  std::mt19937_64 random(2026);
  for (int k = 0; k < 20000; ++k) {
    const std::uint64_t bits = random();
    double value = std::bit_cast<double>(bits);
    if (k % 3 == 1) value = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    if (k % 3 == 2)
      value = std::ldexp(static_cast<double>(static_cast<std::int64_t>(bits >> 11) - (std::int64_t{1} << 52)),
                         static_cast<int>(bits % 80) - 90);
    if (!std::isfinite(value)) continue;
    const int d = static_cast<int>(bits >> 60) % 10;
    ASSERT_EQ(units::format_fixed(value, 0, d), printf_fixed(value, d)) << std::hexfloat << value << " with " << d;
  }
  // Whole numbers, whose decimals are all zeros, and values a little off
  // them, of either sign.
  for (std::int64_t k = -1000; k <= 100000; k += 7)
    for (const double value :
         {static_cast<double>(k), static_cast<double>(k) + 0.5, std::nextafter(static_cast<double>(k), 1e300)})
      for (int d = 0; d <= 9; d += 3)
        ASSERT_EQ(units::format_fixed(value, 0, d), printf_fixed(value, d)) << value << " with " << d;
}

// The field written in place is the field in a string, for every width.
TEST(Fields, AFixedFieldWrittenInPlaceIsTheStringsField) {
  std::vector<double> values = hard_fixed_values();
  values.push_back(std::numeric_limits<double>::infinity());
  values.push_back(-std::numeric_limits<double>::infinity());
  values.push_back(std::nan(""));
  for (const double value : values)
    for (int width = 1; width <= 24; ++width)
      for (int d = 0; d <= 7; ++d) {
        std::string field(static_cast<std::size_t>(width), '?');
        units::format_fixed_field(value, width, d, field.data());
        EXPECT_EQ(field, units::format_fixed(value, width, d)) << value << " F" << width << "." << d;
      }
  // Hand-worked fields: the zero before the point dropped only when there is no room for it.
  const struct {
    double value;
    int width, decimals;
    const char* field;
  } cases[] = {{0.5, 12, 6, "    0.500000"},
               {0.5, 8, 6, "0.500000"},
               {0.5, 7, 6, ".500000"},
               {-0.5, 9, 6, "-0.500000"},
               {-0.5, 8, 6, "-.500000"},
               {-0.5, 7, 6, "*******"},
               {-0.0004, 12, 3, "      -0.000"},
               {2.5, 3, 0, " 2."},
               {3.5, 2, 0, "4."},
               {1e12, 12, 1, "************"},
               {99999999.99, 12, 2, " 99999999.99"}};
  for (const auto& c : cases) {
    std::string field(static_cast<std::size_t>(c.width), '?');
    units::format_fixed_field(c.value, c.width, c.decimals, field.data());
    EXPECT_EQ(field, c.field) << c.value;
  }
}

}  // namespace
