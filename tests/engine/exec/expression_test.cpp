// Keyed-in expressions: literals, precedence, functions, variables, errors and domains.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/exec/block_vartab.h"
#include "engine/exec/expression.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/saved_state.h"

namespace {

// Runs keyed-in text through evaluate_expression and also calls read_number_literal and
// apply_operator directly. Variable names are compared as four-byte words, which packed builds by
// copying bytes in memory order. The fixture puts two user variables in VARTAB and sets
// MACSTA.state to 0; with the state at 1, names are looked up in MACRUN instead. The helper eval
// turns an error status into NaN, so values and errors can both be tested with one call.
std::int32_t packed(const char* bytes) {
  std::int32_t w = 0;
  std::memcpy(&w, bytes, 4);
  return w;
}

class Expressions : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_vartab = VARTAB;
    saved_state = MACSTA.state;
    VARTAB = {};
    // The count must reach past index 152 for both names to be found. Names sit at the right end
    // of the word with blanks before them.
    VARTAB.count = 153;
    VARTAB.names[151] = packed(" PIX");
    VARTAB.values[151] = 2.0f;
    VARTAB.names[152] = packed("  AB");
    VARTAB.values[152] = 3.0f;
    MACSTA.state = 0;
  }
  void TearDown() override {
    VARTAB = saved_vartab;
    MACSTA.state = saved_state;
    // MACRUN is cleared, not restored, so the macro test's variable and error do not reach later
    // tests.
    MACRUN = {};
  }

  // The value, or NaN for an evaluation error.
  static float eval(const std::string& text, float previous = 0.0f) {
    // The value goes in as well as out: on entry it holds the previous result, which "@" reads.
    float value = previous;
    // Starting from -1, which is neither accepted status, shows that the call really sets it.
    std::int32_t status = -1;
    evaluate_expression(text, static_cast<std::int32_t>(text.size()), value, status);
    EXPECT_TRUE(status == 0 || status == 1);
    if (status == 1) {
      // An error also zeroes the value, so 0 alone could not be told from a valid result such as
      // that of "*5"; hence the NaN.
      EXPECT_EQ(value, 0.0f) << text;
      return std::nanf("");
    }
    return value;
  }

  VartabBlock saved_vartab{};
  std::int32_t saved_state = 0;
};

TEST_F(Expressions, PrecedenceAssociativityAndSigns) {
  struct Case {
    const char* text;
    float want;
  };
  // Powers group from the left, so "2^3^2" is 8^2 = 64. A sign before a number belongs to the
  // number, so "-2^2" is 4, but before a parenthesis it applies after the power, so "-(2)^2" is
  // -4. "*5" gives 0, as if a zero stood before it, and the stray parenthesis in "2)" is ignored.
  const Case cases[] = {
      {"2+3*4", 14},    {"2*3+4", 10},       {"2-3-4", -5},
      {"8/4/2", 1},     {"2^3^2", 64},       {"2**3", 8},
      {"(2+3)*4", 20},  {"-2^2", 4},         {"-(2)^2", -4},
      {"2^-1", 0.5f},   {"2^-(1+1)", 0.25f}, {"2--3", 5},
      {"2*-3", -6},     {"-+-4", 4},         {"  1 +  2 ", 3},
      {"*5", 0},        {"2)", 2},           {"2^-PI*3", static_cast<float>(std::pow(2.0, -3.1415927) * 3)},
      {"((((7))))", 7}, {"1.5E3", 1500},     {"1.5e-3*2", 0.003f},
      {"2.", 2},        {".5", 0.5f},        {"2^0.5", std::sqrt(2.0f)},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(eval(c.text), c.want) << c.text;
  // The sign belongs to the 8, so this is a cube root of -8; the exponent is only close to a
  // third, hence the tolerance.
  EXPECT_NEAR(eval("-8^0.33333334"), -2.0f, 1e-6f);
}

TEST_F(Expressions, FunctionsConstantsAndVariables) {
  struct Case {
    const char* text;
    float want;
  };
  // Names starting with D work in degrees, the plain ones in radians, and letter case does not
  // matter.
  const Case cases[] = {
      {"2*PI", 6.2831854f},
      {"pi", 3.1415927f},
      {"Pi/2", 1.5707964f},
      {"dsin(30)", 0.5f},
      {"DCOS(60)", 0.5f},
      {"DTAN(45)", 1.0f},
      {"DASIN(0.5)", 30.0f},
      {"DATAN(1)", 45.0f},
      {"SQRT(16)+ABS(-3)", 7},
      {"LOG(1000)", 3},
      {"LN(EXP(2))", 2},
      {"EXP(1)", 2.7182817f},
      {"TANH(20)", 1},
      {"TANH(-20)", -1},
      {"TANH(0.5)", std::tanh(0.5f)},
      {"SINH(1)", std::sinh(1.0f)},
      {"ASINH(1E-6)", 1e-6f},
      {"ASINH(-2)", std::asinh(-2.0f)},
      {"ACOSH(1)", 0},
      {"ATANH(0.5)", std::atanh(0.5f)},
      {"cos(0)", 1},
      {"ATAN(1)*4", 3.1415927f},
      {"2^SQRT(4)", 4},
      {"PIX", 2},
      {"PIX*AB", 6},
      {"B+1", 4},  // a token matches the last characters of a stored name
  };
  // The tolerance is relative for results above 1 and a fixed 2e-6 below that, so an expected 0
  // still has some room.
  for (const auto& c : cases) EXPECT_NEAR(eval(c.text), c.want, 2e-6f * std::max(1.0f, std::fabs(c.want))) << c.text;
  EXPECT_FLOAT_EQ(eval("@*2", 5.0f), 10.0f);
  EXPECT_FLOAT_EQ(eval("-@", 5.0f), -5.0f);
}

TEST_F(Expressions, Errors) {
  // Some of these are limits of size, not of form: a divisor of 1e-9 counts as zero, EXP(90) is
  // about 1.2e39 and exceeds single precision, and the literal 1.5E36 is refused although a float
  // could hold it.
  const char* cases[] = {
      "1/0",    "1/1e-9", "LN(0)",    "LOG(-1)", "EXP(90)",     "SINH(-90)",  "1E35*1E35", "10^39",
      "0^-1",   "-8^0.5", "SQRT(-1)", "ASIN(2)", "DACOS(-1.5)", "ACOSH(0.5)", "ATANH(1)",  "SIN(",
      "SIN 30", "(2",     "()",       "2+",      "2*(*3)",      "/",          "2 3",       "2(3)",
      "PI PI",  "2#",     "",         "   ",     ".",           "1.5E36",     "1.5E100",   "1.5E",
      "1E+",    "ZZ",     "ABCDE",    "PI2",     "2@",
  };
  for (const char* text : cases) EXPECT_TRUE(std::isnan(eval(text))) << '"' << text << '"';
}

TEST_F(Expressions, OnlyTheFirstEightyCharactersAreUsed) {
  std::string text(79, ' ');
  // The 1 is the eightieth character and the 2 the eighty-first, so the value is 1, not 12.
  text += "12";
  EXPECT_FLOAT_EQ(eval(text), 1.0f);
  float value = 0;
  std::int32_t status = -1;
  evaluate_expression("1+2+3", 3, value, status);  // n counts
  EXPECT_EQ(value, 3.0f);
  // A negative length is an error, like an empty text.
  evaluate_expression("1+2", -4, value, status);
  EXPECT_EQ(status, 1);
}

TEST_F(Expressions, NestingBeyondTheStacksIsAnError) {
  auto nested = [](int depth, const std::string& open) {
    std::string t;
    for (int i = 0; i < depth; ++i) t += open;
    t += "1";
    t += std::string(static_cast<std::size_t>(depth), ')');
    return t;
  };
  EXPECT_FLOAT_EQ(eval(nested(30, "(")), 1.0f);
  EXPECT_TRUE(std::isnan(eval(nested(31, "("))));
  // Each level takes two places, the function and its parenthesis, so 15 levels fill the same 30
  // that plain parentheses reached above.
  EXPECT_FLOAT_EQ(eval(nested(15, "ABS(")), 1.0f);
  EXPECT_TRUE(std::isnan(eval(nested(31, "ABS("))));
  // Ten ones are added to the innermost 1, giving 11, with 20 operators waiting; 16 levels would
  // need 32.
  EXPECT_FLOAT_EQ(eval(nested(10, "1+(")), 11.0f);
  EXPECT_TRUE(std::isnan(eval(nested(16, "1+("))));  // two operators a level
}

TEST_F(Expressions, MacroVariablesWhileAMacroRuns) {
  // Macro names are padded with zero bytes instead of blanks. The explicit length of 4 is needed
  // because the string would otherwise end at the first zero and be empty.
  MACRUN.var_names[0] = packed(std::string("\0\0AB", 4).c_str());
  MACRUN.var_values[0] = 7.0f;
  MACRUN.var_count = 1;
  MACSTA.state = 1;
  EXPECT_FLOAT_EQ(eval("AB+1"), 8.0f);
  EXPECT_TRUE(std::isnan(eval("B")));  // whole names only in a macro
  EXPECT_EQ(MACRUN.error, 2);
  // Clearing the error lets the next check show that it is set anew.
  MACRUN.error = 0;
  EXPECT_TRUE(std::isnan(eval("PIX")));  // the user variables are not seen
  EXPECT_EQ(MACRUN.error, 2);
  MACSTA.state = 0;
  // With the macro over, AB is the user variable again, 3 instead of 7.
  EXPECT_FLOAT_EQ(eval("AB+1"), 4.0f);
}

TEST(NumberLiterals, PositionAndNextCharacter) {
  struct Case {
    const char* line;
    std::int32_t from;
    float value;
    std::int32_t after;
    char next;
    bool ok;
  };
  // Positions count from 1, and the one returned is that of the first character not used: "12.5X"
  // ends at 5, where the X stands. Past the end of the line the next character is a blank. "1.2.3"
  // stops at its second point and is still a valid 1.2.
  const Case cases[] = {
      {"12.5X", 1, 12.5f, 5, 'X', true},    {"a1e2+", 2, 100.0f, 5, '+', true}, {"1E-35", 1, 1e-35f, 6, ' ', true},
      {"1.5E35", 1, 1.5e35f, 7, ' ', true}, {"1.5E36", 1, 0, 1, ' ', false},    {"1E123", 1, 0, 1, ' ', false},
      {"1.2.3", 1, 1.2f, 4, '.', true},     {".", 1, 0, 1, ' ', false},         {"5", 2, 0, 2, ' ', false},
  };
  for (const auto& c : cases) {
    std::int32_t position = c.from, status = -1;
    float value = -1;
    char next = '?';
    read_number_literal(c.line, position, value, next, status);
    EXPECT_EQ(status == 0, c.ok) << c.line;
    // After a failure only the status is compared, so the other columns of those rows are not
    // checked.
    if (!c.ok) continue;
    EXPECT_FLOAT_EQ(value, c.value) << c.line;
    EXPECT_EQ(position, c.after) << c.line;
    EXPECT_EQ(next, c.next) << c.line;
  }
}

TEST(Operators, DomainsAndPowers) {
  struct Case {
    std::int32_t code;
    float left, right;
    float want;
    bool ok;
  };
  // A negative base takes whole exponents and odd roots, so -27 to 0.33333334 gives -3, while 0.5
  // is refused. An exponent of 0 is refused for -2 but gives 1 for a base of 0. The smallest
  // accepted divisor here is 2e-8, and 9e-9 is already an error. The code 99 stands for no
  // operator and fails.
  const Case cases[] = {
      {OP_DIVIDE, 1, 2e-8f, 5e7f, true}, {OP_DIVIDE, 1, 9e-9f, 0, false},
      {OP_POWER, -2, 3, -8, true},       {OP_POWER, -2, 2, 4, true},
      {OP_POWER, -2, -1, -0.5f, true},   {OP_POWER, -27, 0.33333334f, -3, true},
      {OP_POWER, -2, 0.5f, 0, false},    {OP_POWER, -2, 0, 0, false},
      {OP_POWER, 0, 0, 1, true},         {OP_POWER, 0, -2, 0, false},
      {OP_OPEN_PAREN, 4, 9, 4, true},    {FN_EXP, 89, 0, 0, false},  // beyond single precision
      {FN_COSH, -89.5f, 0, 0, false},    {99, 1, 1, 0, false},
  };
  for (const auto& c : cases) {
    std::int32_t status = -1;
    const float got = apply_operator(c.code, c.left, c.right, status);
    EXPECT_EQ(status == 0, c.ok) << c.code << " " << c.left << " " << c.right;
    if (c.ok) {
      // The tolerance scales with the expected value, so an accepted case that expects 0 would
      // have to match exactly.
      EXPECT_NEAR(got, c.want, 1e-5f * std::fabs(c.want)) << c.code << " " << c.left;
    }
  }
}

}  // namespace
