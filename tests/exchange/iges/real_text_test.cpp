// The real-number text of the interchange writers, in its two forms.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exchange/iges/real_text.h"
#include "tests/exchange/iges/real_text_reference.h"

namespace {

struct Case {
  float value;
  const char* dxf;  // flasc1
  const char* iges;  // format_iges_real
};

TEST(RealText, SevenSignificantDigitsInTheShortestText) {
  const Case cases[] = {
      {0.0f, "0.", "0."},
      {-0.0f, "0.", "0."},
      {1.0f, "1.", "1."},
      {0.5f, ".5", "0.5"},
      {-0.5f, "-.5", "-0.5"},
      {-2.5f, "-2.5", "-2.5"},
      {25.4f, "25.4", "25.4"},
      {3.0f, "3.", "3."},
      {123.456f, "123.456", "123.456"},
      {0.001f, ".001", "0.001"},
      {0.001234567f, ".001234567", "0.001234567"},
      {0.0001f, ".0001", "0.0001"},
      // Eight digits and more: only seven show.
      {123456789.0f, "123456800.", "123456800."},
      {-12345678.0f, "-12345680.", "-12345680."},
      {-10000000.0f, "-10000000.", "-10000000."},
      {-98765432.0f, "-98765430.", "-98765430."},
      // Just below 1e10 still without an exponent.
      {9.999999e9f, "9999999000.", "9999999000."},
      // The exponent form: from 1e10 up and below 0.0001.
      {1.2345678e10f, ".1234568E11", ".1234568E11"},
      {5.0e10f, ".5E11", ".5E11"},
      {1.0e11f, "1.E11", "1.E11"},
      {1.0e10f, "1.E10", "1.E10"},
      {0.00001234f, ".1234E-4", "0.1234E-4"},
      {0.00009f, ".9E-4", "0.9E-4"},
      {1.0e-6f, ".1E-5", "0.1E-5"},
      {-1.0e-6f, "-.1E-5", "-0.1E-5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(flasc1_text(c.value), c.dxf) << c.value;
    EXPECT_EQ(iges_real_text(c.value), c.iges) << c.value;
  }
}

// A number's text is the same whatever numbers were written before it:
// each case again after a run of other numbers in both forms.
TEST(RealText, ATextDoesNotDependOnTheNumbersWrittenBeforeIt) {
  const Case cases[] = {{0.5f, ".5", "0.5"},
                        {-2.5f, "-2.5", "-2.5"},
                        {123456789.0f, "123456800.", "123456800."},
                        {1.0e-6f, ".1E-5", "0.1E-5"},
                        {25.4f, "25.4", "25.4"}};
  std::uint32_t bits = 0x3F800000u;  // 1.0 and its neighbours
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      EXPECT_EQ(iges_real_text(c.value), c.iges) << c.value;
      for (int k = 0; k < 3000; ++k, bits += 977) {
        (void)iges_real_text(std::bit_cast<float>(bits));
        (void)flasc1_text(std::bit_cast<float>(bits));
      }
      EXPECT_EQ(flasc1_text(c.value), c.dxf) << c.value;
      EXPECT_EQ(iges_real_text(c.value), c.iges) << c.value;
    }
}

TEST(RealText, NumbersThatAreNotFiniteGiveZero) {
  for (const float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(flasc1_text(v), "0.");
    EXPECT_EQ(iges_real_text(v), "0.");
  }
}

TEST(RealText, TheRecordHoldsTheCountAndNeverMoreThanTwentyCharacters) {
  RealText r;
  std::fill(std::begin(r.text), std::end(r.text), '#');
  const float v = -0.5f;
  flasc1(v, r);
  EXPECT_EQ(r.length, 3);
  EXPECT_EQ(std::string(r.text, 4), "-.5#");  // nothing past the count is touched
  for (const float big : {-3.4e38f, 3.4e38f, -1.0e-38f, 1.17549435e-38f, -9999999.0f, 0.1234567f}) {
    flasc1(big, r);
    EXPECT_GE(r.length, 1);
    EXPECT_LE(r.length, 20);
  }
  EXPECT_EQ(flasc1_text(-3.4e38f), "-.34E39");
}

// The rounding to seven digits against the C library's own road, the
// "%.6E" edit read back by strtod, word for word: the named edges (ties to
// an even digit, the carry into an eighth digit, the powers of ten, the ends
// of the range done without the library) and a sweep over every magnitude.
TEST(RealText, SevenDigitRoundingIsTheLibrarysEditReadBack) {
  auto edited = [](float v) {
    char edit[32];
    std::snprintf(edit, sizeof edit, "%.6E", static_cast<double>(v));
    return std::strtod(edit, nullptr);
  };
  auto same = [&](float v) {
    const double want = edited(v), got = real_to_seven_digits(v);
    return std::bit_cast<std::uint64_t>(want) == std::bit_cast<std::uint64_t>(got);
  };
  const float edges[] = {0.0f,           -0.0f,          1.0f,          0.1f,          0.3f,          1234567.5f,
                         1234568.5f,     16777215.0f,    16777213.0f,   9999999.5f,    9999999.0f,    99999.995f,
                         0.99999997f,    1e7f,           1e22f,         1e23f,         9.999999e21f,  1e-16f,
                         8.881784e-16f,  8.8817835e-16f, 1.2379400e27f, 1.2379401e27f, 3.4028235e38f, 1e-45f,
                         1.1754944e-38f, 2.5e-8f,        0.00012345f,   65504.0f,      123456.75f,    0.5f};
  for (const float v : edges) {
    EXPECT_TRUE(same(v)) << v;
    EXPECT_TRUE(same(-v)) << -v;
  }
  std::int32_t wrong = 0;
  // Every 4099th pattern of the finite positive floats, and runs of every
  // float where the eighth digit is a half: just above 2^23 and 10^6.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 4099) wrong += !same(std::bit_cast<float>(bits));
  for (const float start : {8388608.0f, 1000000.0f, 0.001f})
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(start), k = 0; k < 20000; ++k, ++bits)
      wrong += !same(std::bit_cast<float>(bits)) + !same(-std::bit_cast<float>(bits));
  EXPECT_EQ(wrong, 0);
}

// The text's value is x rounded to 7 significant digits as the C library
// rounds it (printf's "%.6E", ties to even, read back by strtod), in both
// forms: at ties, at the ends of the exponent forms, at the magnitudes
// where the exact rounding hands over to the library's own, and on a sweep
// of bit patterns through every magnitude.
TEST(RealText, TheTextReadsBackAsTheLibrarysSevenDigitRounding) {
  std::vector<float> values = {1234567.5f,    1234568.5f,     16777205.0f,  16777215.0f, 9999999.5f,   999999.94f,
                               0.1f,          0.3f,           1.0f / 3.0f,  0.0001f,     0.000099999f, 9999999999.0f,
                               1.0e10f,       123456.75f,     -98765.4321f, 1.0e-24f,    9.99e-25f,    1.2345678e-23f,
                               1.2345678e28f, 1.2345678e29f,  9.999999e28f, 1.0e22f,     1.0e-16f,     3.4028235e38f,
                               1.0e38f,       1.1754944e-38f, 1.0e-45f,     -0.0f,       1.0e-5f,      65536.5f,
                               8388607.5f,    0.5f,           -2.5f};
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
    float x = 0;
    const auto word = static_cast<std::uint32_t>(bits);
    std::memcpy(&x, &word, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
  }
  for (const float x : values) {
    char edit[32];
    std::snprintf(edit, sizeof edit, "%.6E", static_cast<double>(x));
    const double want = std::strtod(edit, nullptr);
    const std::string dxf = flasc1_text(x), iges = iges_real_text(x);
    EXPECT_EQ(std::strtod(dxf.c_str(), nullptr), want) << edit << " " << dxf;
    EXPECT_EQ(std::strtod(iges.c_str(), nullptr), want) << edit << " " << iges;
  }
}

// Both forms and the rounding, character for character and bit for bit
// against the texts made before the digits came from integers alone (the
// digit loop and the library's rounding, kept as the reference): a sweep of
// bit patterns through every magnitude and sign, every whole number to
// 50,000 and runs of neighbours at the places where the roads part (whole
// numbers of eight digits, 10^-4, 10^10, powers of ten, ties of the
// seventh digit), and random magnitudes from 1E-30 to 1E30, over a
// million in all. Every float was compared once when the integer road was
// made.
TEST(RealText, BothFormsAreTheReferenceTextsCharacterForCharacter) {
  std::vector<float> values;
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 6151)
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
  for (std::int32_t k = -50000; k <= 50000; ++k) values.push_back(static_cast<float>(k));
  for (const float start : {1.0e-4f, 1.0e10f, 1.0e7f, 16777216.0f, 9999999.0f, 1.0f, 0.1f, 1.0e-10f, 1.0e-24f, 1.0e22f,
                            1.0e38f, 1234567.5f, 0.5f, 8388608.0f, 99999.995f})
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(start) - 2000, k = 0; k < 4000; ++k, ++bits) {
      values.push_back(std::bit_cast<float>(bits));
      values.push_back(-std::bit_cast<float>(bits));
    }
  std::mt19937 random(20240601);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0), sign(-1.0, 1.0);
  for (int k = 0; k < 200000; ++k)
    values.push_back(static_cast<float>(std::pow(10.0, exponent(random)) * (sign(random) < 0 ? -1.0 : 1.0)));
  std::int64_t wrong = 0;
  for (const float x : values) {
    const std::string dxf = reference::flasc1_text(x), iges = reference::iges_real_text(x);
    RealText made;
    flasc1(x, made);
    bool same = std::string_view(made.text, static_cast<std::size_t>(made.length)) == dxf;
    format_iges_real(x, made);
    same = same && std::string_view(made.text, static_cast<std::size_t>(made.length)) == iges;
    char chars[20];
    const std::int32_t n = flasc1_chars(x, chars);
    same = same && std::string_view(chars, static_cast<std::size_t>(n)) == dxf;
    same = same && (std::isnan(x) || std::bit_cast<std::uint64_t>(real_to_seven_digits(x)) ==
                                         std::bit_cast<std::uint64_t>(reference::real_to_seven_digits(x)));
    if (!same && ++wrong <= 10)
      ADD_FAILURE() << std::bit_cast<std::uint32_t>(x) << ": " << flasc1_text(x) << " / " << dxf;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(values.size(), 1000000u);
}

}  // namespace
