// The arithmetic expressions of keyed-in numbers: + - * / ^ (or **),
// parentheses, functions, PI, "@" (the field's previous value) and user or
// macro variables.
#pragma once

#include <cstdint>
#include <string_view>

// Operator and function codes.
enum ExpressionCode : std::int32_t {
  OP_ADD = 1,
  OP_SUBTRACT,
  OP_MULTIPLY,
  OP_DIVIDE,
  OP_POWER,
  FN_EXP,
  FN_LN,
  FN_LOG,
  FN_SIN,
  FN_COS,
  FN_TAN,
  FN_DSIN,
  FN_DCOS,
  FN_DTAN,
  FN_ASIN,
  FN_ACOS,
  FN_ATAN,
  FN_DASIN,
  FN_DACOS,
  FN_DATAN,
  FN_SINH,
  FN_COSH,
  FN_TANH,
  FN_ASINH,
  FN_ACOSH,
  FN_ATANH,
  FN_ABS,
  OP_OPEN_PAREN,
  FN_SQRT,
};

// Operator stack depth (above its bottom entry) and value stack depth:
// deeper nesting is an evaluation error.
inline constexpr int EXPRESSION_OPERATOR_DEPTH = 30;
inline constexpr int EXPRESSION_VALUE_DEPTH = 29;

// Evaluates the first n characters (at most 80). `value` holds on entry the
// previous value ("@") and receives the result; status 0 success, 1 error
// (the bell has sounded once and value is 0).
void evaluate_expression(std::string_view text, std::int32_t n, float& value, std::int32_t& status);
// Reads the number literal at 1-based `position` of the line: digits with at
// most one ".", then optionally E or e, a sign and one or two exponent
// digits (at most 35). position is left on the character after it, which is
// returned in `next` (a blank at the end). status 1 for a malformed literal
// or one beyond the single-precision range.
void read_number_literal(std::string_view line, std::int32_t& position, float& value, char& next, std::int32_t& status);
// left op right for codes 1-5, f(left) for 6-29; status 1 outside the
// operator's domain or when the result leaves the single-precision range.
float apply_operator(std::int32_t code, float left, float right, std::int32_t& status);
