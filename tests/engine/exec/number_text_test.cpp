// Numbers to text and back: reals, integers, angles, dates, and records never overrun.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "engine/exec/block_vartab.h"
#include "engine/exec/number_text.h"
#include "engine/store/saved_state.h"

namespace {

// Runs a record-writing routine on a record of `size` bytes and returns its text.
template <class F>
std::string record_of(F write, std::size_t size = 28) {
  std::string rec(size, '#');
  write(std::span<char>(rec));
  const std::int32_t n = prompt_record_count(std::span<const char>(rec.data(), rec.size()));
  EXPECT_GE(n, 0);
  EXPECT_LE(static_cast<std::size_t>(n), size - 4);
  return std::string(rec.data() + 4, static_cast<std::size_t>(n));
}

class NumberText : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_sysmod = SYSMOD;
    saved_adcom = ADCOM;
    saved_vartab = VARTAB;
    SYSMOD.decimal_separator = 0;
    SYSMOD.data_display_mode = 0;
    SYSMOD.drawing_modified = 0;
    ADCOM.chars_per_word = 4;
    ADCOM.bits_per_char = 8;
    VARTAB = {};
    VARTAB.count = 151;
  }
  void TearDown() override {
    SYSMOD = saved_sysmod;
    ADCOM = saved_adcom;
    VARTAB = saved_vartab;
  }
  SysmodBlock saved_sysmod{SYSMOD};
  AdcomBlock saved_adcom{ADCOM};
  VartabBlock saved_vartab{};
};

enum class Kind { Flasc, Flasc2, Display, Flasc4, Trim };

struct RealCase {
  Kind kind;
  float value;
  std::int32_t decimals;
  std::int32_t separator;
  const char* want;
};

TEST_F(NumberText, RealsToText) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const RealCase cases[] = {
      {Kind::Flasc, -0.0004f, 2, 0, "-0.00"},
      {Kind::Flasc, 0.5f, 0, 0, "1"},
      {Kind::Flasc, 2.5f, 0, 0, "3"},
      {Kind::Flasc, 0.25f, 0, 0, "0"},
      {Kind::Flasc, 1.5e21f, 3, 0, "0.150E22"},
      {Kind::Flasc, 1.5e21f, 0, 0, "0.2E22"},  // an exponent keeps one decimal
      {Kind::Flasc, 12.5f, 2, 0, "12.50"},
      {Kind::Flasc, 0.125f, 2, 0, "0.13"},  // half up at the last decimal
      {Kind::Flasc, 123456.7f, 1, 0, "123456.7"},
      {Kind::Flasc, 1.0e19f, 2, 0, "10000000000000000000"},  // cut at 20 characters
      {Kind::Flasc, -3.0f, 0, 0, "-3"},
      {Kind::Flasc, 0.0f, 1, 0, "0.0"},
      {Kind::Flasc, 1.25f, 2, 1, "1,25"},
      {Kind::Flasc, 1.25f, 2, 59, "1;25"},
      {Kind::Flasc, nan, 2, 0, "NaN"},
      {Kind::Flasc, -inf, 2, 0, "-Inf"},
      {Kind::Flasc, 3.2f, -1, 0, "3"},  // negative decimals count as 0
      {Kind::Flasc2, 0.5f, 2, 0, ".50"},
      {Kind::Flasc2, 0.5f, 0, 0, "1"},
      {Kind::Flasc2, 0.25f, 0, 0, "0"},
      {Kind::Flasc2, 1.25f, 2, 59, "1,25"},  // any non-zero setting is a comma here
      {Kind::Flasc2, 12345678.0f, 9, 0, "12345680.0000000"},  // 7 digits, cut at 16
      {Kind::Display, 0.5f, 2, 0, "0.50"},
      {Kind::Display, 2.0f, 0, 0, "2"},
      {Kind::Flasc4, 3.0f, 3, 0, "3."},
      {Kind::Flasc4, 2.5f, 3, 0, "2.5"},
      {Kind::Flasc4, 30.0f, 0, 0, "30"},  // no decimals: nothing removed
      {Kind::Flasc4, 5e29f, 3, 0, "0.5E30"},  // the exponent's zeros stay
      {Kind::Trim, 3.0f, 3, 0, "3"},
      {Kind::Trim, 0.0f, 2, 0, "0"},
      {Kind::Trim, -2.5f, 2, 1, "-2,5"},
      {Kind::Trim, 5e29f, 3, 0, "0.5E30"},
      {Kind::Trim, nan, 3, 0, "NaN"},
  };
  for (const auto& c : cases) {
    SYSMOD.decimal_separator = c.separator;
    const std::string got = record_of([&](std::span<char> r) {
      switch (c.kind) {
        case Kind::Flasc: flasc(c.value, c.decimals, r); break;
        case Kind::Flasc2: flasc2(c.value, c.decimals, r); break;
        case Kind::Display: format_real_display_text(c.value, c.decimals, r); break;
        case Kind::Flasc4: flasc4(c.value, c.decimals, r); break;
        case Kind::Trim: format_real_trim_zeros(c.value, c.decimals, r); break;
      }
    });
    EXPECT_EQ(got, c.want) << static_cast<int>(c.kind) << " " << c.value << " d=" << c.decimals;
  }
}

TEST_F(NumberText, RecordsAreNeverOverrun) {
  std::string small(8, '#');  // room for 4 characters
  flasc(123456.0f, 2, small);
  EXPECT_EQ(prompt_record_count(small), 4);
  EXPECT_EQ(small.substr(4), "1234");
  std::string tiny(3, '#');  // no room even for the count
  flasc(1.0f, 2, tiny);
  EXPECT_EQ(tiny, "###");
}

TEST_F(NumberText, FractionDisplayGoesToTheFractionText) {
  SYSMOD.data_display_mode = 1;
  EXPECT_EQ(record_of([](std::span<char> r) { format_real_display_text(2.5f, 2, r); }), "2-1/2");
  // Too large for fractions: the decimal text with its exponent.
  EXPECT_EQ(record_of([](std::span<char> r) { format_real_display_text(1.5e21f, 3, r); }), "0.150E22");
}

TEST_F(NumberText, DegreesMinutesSeconds) {
  struct Case {
    float angle;
    const char* want;
  };
  const Case cases[] = {
      {12.5f, "12^30'0\""},     {0.0f, "0^0'0\""},         {-0.5f, "-0^30'0\""},
      {45.2625f, "45^15'45\""}, {359.99999f, "360^0'0\""},
  };
  for (const auto& c : cases) EXPECT_EQ(record_of([&](std::span<char> r) { flasc3(c.angle, r); }), c.want) << c.angle;
}

TEST_F(NumberText, UserNamesAreRightJustifiedOverBlanks) {
  struct Case {
    const char* name;
    const char* bytes;
  };
  const Case cases[] = {{"", "    "}, {"a", "   a"}, {"cd", "  cd"}, {"abcd", "abcd"}, {"abcdef", "abcd"}};
  for (const Case& c : cases) {
    const std::int32_t word = pack_user_name(c.name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&word), 4), c.bytes) << '"' << c.name << '"';
  }
  // A form field never typed into has no text at all.
  const std::int32_t none = pack_user_name(std::string_view{});
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&none), 4), "    ");
}

TEST_F(NumberText, IntegersToText) {
  std::string rec(15, '#');
  EXPECT_EQ(inasc(-2147483647 - 1, rec), 11);
  EXPECT_EQ(prompt_record_text(rec), "-2147483648");
  EXPECT_EQ(inasc(0, rec), 1);
  EXPECT_EQ(prompt_record_text(rec), "0");

  char text[12];
  std::int32_t count = 0;
  format_int_text(-305, count, text);
  EXPECT_EQ(std::string(text, static_cast<std::size_t>(count)), "-305");

  struct Case {
    std::int32_t value, width;
    const char* want;
  };
  const Case cases[] = {
      {7, 3, "007"}, {12345, 3, "123"}, {-42, 5, "-0042"}, {-42, 2, "-4"}, {0, 2, "00"}, {5, 0, ""}, {-5, 2, "-5"},
  };
  for (const auto& c : cases) {
    std::string field(6, '.');
    ascii(c.value, c.width, field);
    EXPECT_EQ(field, std::string(c.want) + std::string(6 - std::strlen(c.want), '.')) << c.value << " " << c.width;
  }
  std::string narrow(2, '.');
  ascii(7, 4, narrow);  // never past the field
  EXPECT_EQ(narrow, "00");
}

TEST_F(NumberText, SingleAndDoubleConversions) {
  float singles[2] = {0.1f, -2.5f};
  double doubles[2] = {};
  pconv(singles, doubles, 2, 0);
  EXPECT_EQ(doubles[0], 0.1);  // widened through its text, not bit for bit
  EXPECT_EQ(doubles[1], -2.5);
  doubles[0] = 1.0 / 3.0;
  pconv(singles, doubles, 1, 1);
  EXPECT_EQ(singles[0], 1.0f / 3.0f);
}

TEST_F(NumberText, DateAndTimeText) {
  const std::int32_t packed = 16 + 12 * 32 + 2026 * 512;
  struct Case {
    std::int32_t date, time;
    bool international;
    const char* want;
  };
  const Case cases[] = {
      {packed, 1425, false, "* 14:25  12/16/2026"},
      {packed, 1425, true, "* 14:25  16/12/2026"},
      {5 + 3 * 32 + 2026 * 512, 905, false, "*  9:05   3/ 5/2026"},
      {5 + 3 * 32 + 99 * 512, 45, false, "*   :45   3/ 5/1999"},
      {5 + 3 * 32 + 99 * 512, -45, true, "*   :45   5/ 3/1999"},
      {1 + 1 * 32 + 123456 * 512, 0, false, "*   :00   1/ 1/****"},
  };
  for (const auto& c : cases) {
    std::string text(21, '#');
    const std::int32_t words[2] = {c.date, c.time};
    write_date_time_text(words, text, c.international);
    EXPECT_EQ(text.substr(0, 19), c.want);
    EXPECT_EQ(text.substr(19), "##");  // position 20 is not written
  }
}

TEST_F(NumberText, DtbcdReadsTheDateStyleSetting) {
  ::setenv("INTERNATIONAL_DATE", "true please", 1);
  const std::int32_t words[2] = {16 + 12 * 32 + 2026 * 512, 1425};
  char text[20];
  dtbcd(words, text);
  ::unsetenv("INTERNATIONAL_DATE");
  EXPECT_EQ(std::string(text, 19), "* 14:25  16/12/2026");
}

TEST_F(NumberText, DatimPacksTheLocalDateAndTime) {
  std::int32_t words[2] = {};
  datim(words);
  EXPECT_GE(words[0] & 31, 1);
  EXPECT_GE((words[0] >> 5) & 15, 1);
  EXPECT_LE((words[0] >> 5) & 15, 12);
  EXPECT_GE(words[0] >> 9, 2000);
  EXPECT_LE(words[1] % 100, 59);
  EXPECT_LE(words[1] / 100, 23);
}

// The pair is one minute of the local clock: the one before the call or the
// one after it, never the date of one and the time of the other (midnight
// passing between two readings of the clock put a save made then a whole
// day back).
TEST_F(NumberText, DatimIsTheLocalMinuteOfItsCall) {
  const auto packed = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::array<std::int32_t, 2>{local.tm_mday + 32 * (local.tm_mon + 1) + 512 * (local.tm_year + 1900),
                                       100 * local.tm_hour + local.tm_min};
  };
  const std::array<std::int32_t, 2> before = packed();
  std::array<std::int32_t, 2> words{};
  datim(words);
  const std::array<std::int32_t, 2> after = packed();
  EXPECT_TRUE(words == before || words == after) << words[0] << " " << words[1] << " is neither " << before[0] << " "
                                                 << before[1] << " nor " << after[0] << " " << after[1];
}

struct KeyIn {
  std::string text;
  std::int32_t n;
  float real;
  std::int32_t integer;
};

KeyIn key_in(std::string text, float previous = 0.0f) {
  KeyIn k{text, static_cast<std::int32_t>(text.size()), previous, -12345};
  chnum(k.text, k.n, k.real, k.integer);
  return k;
}

TEST_F(NumberText, KeyedInNumbers) {
  struct Case {
    std::string text;
    float real;
    std::int32_t integer;
    bool unusable;
  };
  const Case cases[] = {
      {"12.5", 12.5f, 12, false},
      {"-3", -3.0f, -3, false},
      {"+.5", 0.5f, 0, false},
      {"-2.7", -2.7f, -2, false},
      {"3000000000", 3e9f, 0, false},
      {"2*3", 6.0f, 6, false},
      {" 12", 12.0f, 12, false},
      {"2+", 2.0f, 2, true},
      {"-4x", -4.0f, -4, true},
      {"1.2.3", 1.2f, 1, true},
      {"1e40", 1.0f, 1, true},
      {"3e9*10", 3e10f, -2147483647 - 1, false},  // out of the 32-bit range: a defined answer
      {std::string("1") + std::string(45, '0'), 0.0f, 0, true},  // beyond single precision
  };
  for (const auto& c : cases) {
    const KeyIn k = key_in(c.text);
    EXPECT_FLOAT_EQ(k.real, c.real) << c.text;
    EXPECT_EQ(k.integer, c.integer) << c.text;
    EXPECT_EQ(k.n, c.unusable ? -99 : static_cast<std::int32_t>(c.text.size())) << c.text;
  }
  const KeyIn empty = key_in("");
  EXPECT_EQ(empty.real, 0.0f);
  EXPECT_EQ(empty.integer, 0);
  EXPECT_EQ(empty.n, 0);
  EXPECT_FLOAT_EQ(key_in("@*2", 5.0f).real, 10.0f);

  std::string field = "7.5   ";  // n counts only the first three
  std::int32_t n = 3, integer = 0;
  float real = 0;
  chnum(field, n, real, integer);
  EXPECT_EQ(real, 7.5f);
  n = 99;  // a count past the field is cut to it
  chnum(field, n, real, integer);
  EXPECT_EQ(real, 7.5f);
}

TEST_F(NumberText, UserVariablesAssignedAndRead) {
  const KeyIn set = key_in("2*3!AB");
  EXPECT_EQ(set.real, 6.0f);
  EXPECT_EQ(set.integer, 6);
  EXPECT_EQ(set.n, 3);
  EXPECT_EQ(set.text, "2*3   ");  // blanked from the "!" on
  EXPECT_EQ(VARTAB.count, 152);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  char name[4];
  std::memcpy(name, &VARTAB.names[151], 4);
  EXPECT_EQ(std::string(name, 4), "  AB");

  const KeyIn get = key_in("!AB");
  EXPECT_EQ(get.real, 6.0f);
  EXPECT_EQ(get.integer, 6);
  const KeyIn spaced = key_in("  !AB ");
  EXPECT_EQ(spaced.real, 6.0f);
  const KeyIn missing = key_in("!ZZ");
  EXPECT_EQ(missing.real, 0.0f);
  EXPECT_EQ(missing.integer, 0);

  SYSMOD.drawing_modified = 0;
  key_in("2.5!AB");  // an existing name: its value changes, nothing is appended
  EXPECT_EQ(VARTAB.count, 152);
  EXPECT_EQ(SYSMOD.drawing_modified, 0);
  EXPECT_EQ(key_in("!AB").integer, 3);  // halves away from zero
  EXPECT_EQ(key_in("AB*2").real, 5.0f);  // the evaluator reads it too

  // A failed expression stores the number read before the fault.
  const KeyIn bad = key_in("7+!Q");
  EXPECT_EQ(bad.n, -99);
  EXPECT_EQ(key_in("!Q").real, 7.0f);
  // Only the first four characters after "!" name the variable.
  key_in("1!LONGNAME");
  EXPECT_EQ(key_in("!LONG").real, 1.0f);
}

TEST_F(NumberText, UserVariableTableNeverGrowsPastItsLastEntry) {
  VARTAB.count = 256;
  const KeyIn k = key_in("5!NEW");
  EXPECT_EQ(k.real, 5.0f);
  EXPECT_EQ(VARTAB.count, 256);
  EXPECT_EQ(key_in("!NEW").real, 0.0f);

  // A count below the reserved entries never lets a name land among them.
  VARTAB = {};
  key_in("4!X");
  EXPECT_EQ(VARTAB.count, 152);
  EXPECT_EQ(VARTAB.values[151], 4.0f);
  EXPECT_EQ(VARTAB.values[0], 0.0f);
}

}  // namespace
