// The real-number text of the interchange writers, in its two forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "exchange/iges/real_text.h"

namespace {

struct Case {
  float value;
  const char* dxf;  // flasc1
  const char* iges;  // format_iges_real
};

TEST(RealText, SevenSignificantDigitsInTheShortestText) {
  const Case cases[] = {
      {0.0f, "0.", "0."},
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

}  // namespace
