// Evaluation of keyed-in arithmetic expressions on an operator and a value stack.
//
// Sections: names and variables; the evaluator; single-precision arithmetic;
// evaluation, number literals and operators.
#include "engine/exec/expression.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/exec/block_vartab.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/window/window_services.h"

namespace {

// ---- Names and variables --------------------------------------------------

constexpr std::size_t WORK_LINE = 80;
constexpr float PI_VALUE = 3.1415927f;
// A single-precision literal widened to double, so the degree functions multiply by the float
// nearest to pi/180.
constexpr double DEG_TO_RAD = 0.017453292f;
constexpr double RAD_TO_DEG = 57.2957763671875;
// Entries 1 to 151 are never searched; a table with fewer than 152 entries holds no user variable.
constexpr std::int32_t FIRST_USER_VARIABLE = 152;  // 1-based entry of VARTAB

struct FunctionName {
  const char* name;
  std::int32_t code;
};

constexpr FunctionName FUNCTIONS[] = {
    {"EXP", FN_EXP},     {"LN", FN_LN},     {"LOG", FN_LOG},     {"SIN", FN_SIN},     {"COS", FN_COS},
    {"TAN", FN_TAN},     {"DSIN", FN_DSIN}, {"DCOS", FN_DCOS},   {"DTAN", FN_DTAN},   {"ASIN", FN_ASIN},
    {"ACOS", FN_ACOS},   {"ATAN", FN_ATAN}, {"DASIN", FN_DASIN}, {"DACOS", FN_DACOS}, {"DATAN", FN_DATAN},
    {"SINH", FN_SINH},   {"COSH", FN_COSH}, {"TANH", FN_TANH},   {"ASINH", FN_ASINH}, {"ACOSH", FN_ACOSH},
    {"ATANH", FN_ATANH}, {"ABS", FN_ABS},   {"SQRT", FN_SQRT},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The cast to unsigned char is needed because std::toupper is undefined for negative char values.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Matches the whole word in either case, so SIN and SINH stay apart. 0 is no operator or function
// code, so it can mean "not a function".
std::int32_t function_code(std::string_view word) {
  const std::string u = upper(word);
  for (const auto& f : FUNCTIONS)
    if (u == f.name) return f.code;
  return 0;
}

// Relies on the enum order: codes 6 to 29 are all groups, since OP_OPEN_PAREN (28) sits between
// FN_ABS and FN_SQRT. A new binary operator must stay outside this range.
bool is_group_code(std::int32_t code) { return code >= FN_EXP && code <= FN_SQRT; }  // "(" or a function

// A variable of the running macro: names match as whole words, packed
// right-justified over zero bytes.
bool macro_variable(std::string_view name, float& value) {
  char bytes[4] = {0, 0, 0, 0};
  // The name may have at most 4 characters, which word() checks beforehand; a longer one would
  // copy in front of the buffer. "AB" becomes the bytes 0, 0, 'A', 'B'.
  std::memcpy(bytes + 4 - name.size(), name.data(), name.size());
  std::int32_t word = 0;
  std::memcpy(&word, bytes, 4);
  const std::int32_t count = std::clamp(MACRUN.var_count, 0, 100);
  for (std::int32_t i = 0; i < count; ++i)
    if (MACRUN.var_names[i] == word) {
      value = MACRUN.var_values[i];
      return true;
    }
  // An unknown name also leaves an error code in the macro's state, besides failing the
  // expression.
  MACRUN.error = 2;
  return false;
}

// A user variable: the first stored name whose last characters are the token.
bool user_variable(std::string_view name, float& value) {
  const std::int32_t last = std::min<std::int32_t>(VARTAB.count, 256);
  for (std::int32_t entry = FIRST_USER_VARIABLE; entry <= last; ++entry) {
    char stored[4];
    std::memcpy(stored, &VARTAB.names[entry - 1], 4);
    // Case counts here, unlike for function names. Because only the tail is compared, the token X
    // also matches a stored name ending in AX if that entry comes first.
    if (std::string_view(stored + 4 - name.size(), name.size()) == name) {
      value = VARTAB.values[entry - 1];
      return true;
    }
  }
  return false;
}

// ---- The evaluator --------------------------------------------------------

// A binary operator: its code and how many characters it takes.
struct BinaryOperator {
  std::int32_t code;  // OP_ADD .. OP_POWER, 0 for none
  std::size_t length;
};

// The binary operator at `i` of the first `end` characters of `line`; "**"
// raises to a power as '^' does.
BinaryOperator binary_operator_at(const char* line, std::size_t end, std::size_t i) {
  switch (line[i]) {
    case '+': return {OP_ADD, 1};
    case '-': return {OP_SUBTRACT, 1};
    case '/': return {OP_DIVIDE, 1};
    case '^': return {OP_POWER, 1};
    // The bound check keeps a '*' in the last place a plain multiplication and stops the
    // look-ahead from leaving the text.
    case '*': return i + 1 < end && line[i + 1] == '*' ? BinaryOperator{OP_POWER, 2} : BinaryOperator{OP_MULTIPLY, 1};
    default: return {0, 0};
  }
}

// Evaluates the line in one pass from left to right. Operands go onto the value stack, while
// operators and open groups wait on the operator stack until a weaker operator, a ")" or the end
// of the line releases them. An object serves for one run, since run() uses up both stacks.
class Evaluator {
 public:
  Evaluator(std::string_view text, std::int32_t n, float previous) : previous_(previous) {
    std::fill(std::begin(line_), std::end(line_), ' ');
    // A negative n counts as 0, and n is cut to the text's length and to 80, so the copy stays
    // inside both buffers. An empty expression then fails in run().
    end_ = std::clamp<std::size_t>(n < 0 ? 0 : static_cast<std::size_t>(n), 0, std::min(text.size(), WORK_LINE));
    std::copy_n(text.begin(), end_, line_);
  }

  bool run(float& result);

 private:
  // AfterOperand is the one state that accepts a binary operator. Start alone tolerates a leading
  // '*', '/', '^' or ")", and AfterOpen makes "()" an error.
  enum class State { Start, AfterOperand, AfterOperator, AfterOpen };

  bool push_operator(std::int32_t code) {
    if (operator_count_ >= EXPRESSION_OPERATOR_DEPTH) return false;
    // Incrementing first leaves entry 0 untouched, which is why the array has one element more
    // than the depth.
    operators_[++operator_count_] = code;
    return true;
  }
  bool push_value(float v) {
    if (value_count_ >= EXPRESSION_VALUE_DEPTH) return false;
    values_[value_count_++] = v;
    return true;
  }
  // With nothing pending this gives the bottom entry 0, which is neither an operator nor a group,
  // so the loops testing top() stop there without checking the count.
  std::int32_t top() const { return operators_[operator_count_]; }

  // Applies the operator on top of the stack to the values it takes.
  bool apply_top() {
    const std::int32_t code = operators_[operator_count_--];
    std::int32_t status = 0;
    if (code >= OP_ADD && code <= OP_POWER) {
      if (value_count_ < 2) return false;
      // The right operand was pushed last and comes off first: for 7-2 the 2 is popped and the 7
      // is overwritten with 5.
      const float right = values_[--value_count_];
      values_[value_count_ - 1] = apply_operator(code, values_[value_count_ - 1], right, status);
    } else {
      if (value_count_ < 1) return false;
      values_[value_count_ - 1] = apply_operator(code, values_[value_count_ - 1], 0.0f, status);
    }
    return status == 0;
  }

  // An operand is complete: a power operator waiting for it is applied.
  bool operand(float v) {
    if (!push_value(v)) return false;
    // Applying powers at once makes them bind tightest and run left to right: 2^3^2 becomes 8^2 =
    // 64.
    while (top() == OP_POWER)
      if (!apply_top()) return false;
    state_ = State::AfterOperand;
    return true;
  }

  bool binary_operator(std::int32_t code) {
    if (code != OP_POWER) {
      // Pending operators binding at least as tightly go first (left to right).
      const std::int32_t weakest = (code == OP_ADD || code == OP_SUBTRACT) ? OP_ADD : OP_MULTIPLY;
      while (top() >= weakest && top() <= OP_POWER)
        if (!apply_top()) return false;
    }
    if (!push_operator(code)) return false;
    state_ = State::AfterOperator;
    return true;
  }

  bool close_group() {
    bool open = false;
    // The search comes first because the loop below stops only at a group and would otherwise run
    // past the bottom of the stack.
    for (int i = operator_count_; i > 0 && !open; --i) open = is_group_code(operators_[i]);
    if (!open) return true;  // a ")" with nothing open is ignored
    while (!is_group_code(top()))
      if (!apply_top()) return false;
    // A plain "(" is just dropped, as its value is already on top; a function replaces that value
    // with its result.
    if (top() == OP_OPEN_PAREN)
      --operator_count_;
    else if (!apply_top())
      return false;
    // A power in front of the group has waited beneath it: in 2^(1+2) the '^' is applied here and
    // gives 8.
    while (top() == OP_POWER)
      if (!apply_top()) return false;
    return true;
  }

  bool word(std::size_t& i);
  bool literal(std::size_t& i, bool negative);

  char line_[WORK_LINE];
  std::size_t end_ = 0;
  float previous_;
  std::int32_t operators_[EXPRESSION_OPERATOR_DEPTH + 1] = {0};
  int operator_count_ = 0;  // operators_[0] is the bottom entry 0
  float values_[EXPRESSION_VALUE_DEPTH] = {};
  int value_count_ = 0;
  State state_ = State::Start;
};

bool Evaluator::literal(std::size_t& i, bool negative) {
  // The literal reader counts positions from 1, the evaluator from 0.
  std::int32_t position = static_cast<std::int32_t>(i) + 1;
  float v = 0.0f;
  char next = ' ';
  std::int32_t status = 0;
  read_number_literal(std::string_view(line_, end_), position, v, next, status);
  if (status != 0) return false;
  i = static_cast<std::size_t>(position - 1);
  // The sign belongs to the literal before any power is applied, so -2^2 is 4, while -X^2 with X =
  // 2 is -4.
  return operand(negative ? -v : v);
}

// PI, a function name with its "(", or a variable name.
bool Evaluator::word(std::size_t& i) {
  std::size_t j = i;
  while (j < end_ && (is_letter(line_[j]) || is_digit(line_[j]))) ++j;
  const std::string_view name(line_ + i, j - i);
  const char after = j < end_ ? line_[j] : ' ';
  // Tested before the variables, so PI followed by one of these characters is the constant even if
  // a variable has that name.
  if (upper(name) == "PI" && std::strchr("+-/^)* ", after) != nullptr) {
    i = j;
    return operand(PI_VALUE);
  }
  if (const std::int32_t code = function_code(name)) {
    // The "(" must follow directly: "SIN (1)" is an error. The function's code stands for the
    // parenthesis too, so no separate "(" is pushed.
    if (after != '(' || !push_operator(code)) return false;
    i = j + 1;
    state_ = State::AfterOpen;
    return true;
  }
  // Both lookups work on 4-byte names and need this limit.
  if (name.size() > 4) return false;
  float v = 0.0f;
  // A running macro sees its own variables alone; there is no fallback to the user variables.
  const bool found = MACSTA.state == 1 ? macro_variable(name, v) : user_variable(name, v);
  if (!found) return false;
  i = j;
  return operand(v);
}

bool Evaluator::run(float& result) {
  std::size_t i = 0;
  for (;;) {
    while (i < end_ && line_[i] == ' ') ++i;
    if (i >= end_) break;
    const char c = line_[i];
    if (state_ == State::AfterOperand) {
      if (c == ')') {
        ++i;
        if (!close_group()) return false;
        continue;
      }
      const BinaryOperator op = binary_operator_at(line_, end_, i);
      if (op.code == 0) return false;  // no implied multiplication, no unknown characters
      i += op.length;
      if (!binary_operator(op.code)) return false;
      continue;
    }
    // An operand is expected.
    if (c == '+' || c == '-') {
      bool negative = false;
      // A run of signs folds into one: in 5--3 the first '-' is the operator, the second negates
      // the 3, and the result is 8.
      while (i < end_ && (line_[i] == '+' || line_[i] == '-' || line_[i] == ' ')) {
        if (line_[i] == '-') negative = !negative;
        ++i;
      }
      if (i >= end_) return false;
      if (is_digit(line_[i]) || line_[i] == '.') {
        if (!literal(i, negative)) return false;
      } else if (negative) {
        // -X^2 is -(X^2), and 2^-X raises 2 to -X as a whole.
        if (!push_value(-1.0f) || !push_operator(OP_MULTIPLY)) return false;
        // Leaving Start keeps "-*3" an error; in Start the '*' would be given a left operand of 0.
        state_ = State::AfterOperator;
      }
      continue;
    }
    if (is_digit(c) || c == '.') {
      if (!literal(i, false)) return false;
    } else if (c == '@') {
      ++i;
      if (!operand(previous_)) return false;
    } else if (is_letter(c)) {
      if (!word(i)) return false;
    } else if (c == '(') {
      ++i;
      if (!push_operator(OP_OPEN_PAREN)) return false;
      state_ = State::AfterOpen;
    } else if ((c == '*' || c == '/' || c == '^') && state_ == State::Start) {
      // At the very start the left operand is 0.
      if (!push_value(0.0f)) return false;
      // The character is not consumed; the next pass reads it as a binary operator, so "*3" is
      // 0*3.
      state_ = State::AfterOperand;
    } else if (c == ')' && state_ == State::Start) {
      ++i;  // nothing can be open yet
    } else {
      return false;
    }
  }
  // Rejects an empty or blank line and one that ends in an operator, such as "3+".
  if (state_ != State::AfterOperand) return false;
  while (operator_count_ > 0) {
    if (is_group_code(top())) return false;  // "(" or a function left open
    if (!apply_top()) return false;
  }
  if (value_count_ != 1) return false;
  result = values_[0];
  return true;
}

// ---- Single-precision arithmetic ------------------------------------------

// Rounds to single precision; false when the result is not a finite single.
bool to_single(double r, float& out) {
  // The range is checked before the cast because converting a double beyond the float range is
  // undefined. Tiny values pass and may round to 0.
  if (!std::isfinite(r) || std::fabs(r) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(r);
  return true;
}

double power(double x, double y, bool& ok) {
  ok = true;
  if (x >= 0.0) {
    if (x == 0.0 && y < 0.0) ok = false;
    return ok ? std::pow(x, y) : 0.0;
  }
  const double ay = std::fabs(y);
  const double whole = std::nearbyint(y);
  // A negative base needs a whole exponent, here within 1e-7. The power is taken of the magnitude
  // and the parity gives the sign: (-2)^3 is -8.
  if (ay >= 1.0 && std::fabs(y - whole) <= 1e-7) {
    const double r = std::pow(-x, y);
    return std::fmod(whole, 2.0) != 0.0 ? -r : r;
  }
  // An exponent within 1e-5 of 1/3 counts as a cube root, so (-8)^(1/3) gives -2.
  if (ay < 1.0 && std::fabs(y - static_cast<double>(0.33333334f)) <= 1e-5) return -std::pow(-x, y);
  ok = false;
  return 0.0;
}

}  // namespace

// ---- Evaluation, number literals and operators ----------------------------

void evaluate_expression(std::string_view text, std::int32_t n, float& value, std::int32_t& status) {
  // The evaluator must be built before `value` is cleared, because it keeps the old value for "@".
  Evaluator evaluator(text, n, value);
  value = 0.0f;
  float result = 0.0f;
  if (evaluator.run(result)) {
    value = result;
    status = 0;
    return;
  }
  value = 0.0f;
  status = 1;
  bell();
}

void read_number_literal(std::string_view line, std::int32_t& position, float& value, char& next,
                         std::int32_t& status) {
  // Failure is preset, so each early return reports it and leaves position, value and next
  // unchanged.
  status = 1;
  if (position < 1 || static_cast<std::size_t>(position) > line.size()) return;
  std::size_t p = static_cast<std::size_t>(position) - 1;
  const std::size_t start = p;
  bool point = false, digit = false;
  // A second "." ends the literal: "1.2.3" reads as 1.2 with '.' as the next character.
  while (p < line.size() && (is_digit(line[p]) || (line[p] == '.' && !point))) {
    if (line[p] == '.')
      point = true;
    else
      digit = true;
    ++p;
  }
  if (!digit) return;  // a lone "."
  std::string literal(line.substr(start, p - start));
  if (p < line.size() && (line[p] == 'E' || line[p] == 'e')) {
    std::size_t q = p + 1;
    bool negative = false;
    if (q < line.size() && (line[q] == '+' || line[q] == '-')) negative = line[q++] == '-';
    std::size_t digits = 0;
    int exponent = 0;
    while (q < line.size() && is_digit(line[q])) {
      if (++digits > 2) return;  // a third exponent digit
      exponent = exponent * 10 + (line[q++] - '0');
    }
    if (digits == 0) return;  // no exponent digits
    if (negative) exponent = -exponent;
    // Only large exponents are refused here: 1E-99 passes and rounds to 0, while 9999E35 is caught
    // by to_single below.
    if (exponent > 35) return;
    literal += 'e' + std::to_string(exponent);
    p = q;
  }
  float v = 0.0f;
  if (!to_single(std::strtod(literal.c_str(), nullptr), v)) return;
  value = v;
  position = static_cast<std::int32_t>(p) + 1;
  next = p < line.size() ? line[p] : ' ';
  status = 0;
}

float apply_operator(std::int32_t code, float left, float right, std::int32_t& status) {
  // The work is done in double and rounded once at the end. Functions use x alone and ignore
  // `right`.
  const double x = left, y = right;
  bool ok = true;
  double r = 0.0;
  switch (code) {
    case OP_ADD: r = x + y; break;
    case OP_SUBTRACT: r = x - y; break;
    case OP_MULTIPLY: r = x * y; break;
    case OP_DIVIDE:
      // A divisor smaller than 1e-8 in magnitude counts as zero, so 1/1E-9 is an error.
      ok = std::fabs(y) >= 1e-8;
      if (ok) r = x / y;
      break;
    case OP_POWER: r = power(x, y, ok); break;
    case FN_EXP:
    case FN_SINH:
    case FN_COSH:
      // A coarse limit on both sides: EXP(-90) is refused too, and EXP(89), about 4.5e38, passes
      // here but fails in to_single.
      ok = std::fabs(x) <= 89.0;
      if (ok) r = code == FN_EXP ? std::exp(x) : code == FN_SINH ? std::sinh(x) : std::cosh(x);
      break;
    case FN_TANH:
      // From 10 on, the result differs from 1 by less than single precision can show, and the
      // exponentials can no longer overflow into infinity over infinity.
      if (std::fabs(x) < 10.0) {
        const double a = std::exp(x), b = std::exp(-x);
        r = (a - b) / (a + b);
      } else {
        r = x > 0.0 ? 1.0 : -1.0;
      }
      break;
    case FN_LN:
    case FN_LOG:
      ok = x > 0.0;
      if (ok) r = code == FN_LN ? std::log(x) : std::log10(x);
      break;
    case FN_SIN: r = std::sin(x); break;
    case FN_COS: r = std::cos(x); break;
    case FN_TAN:
      ok = std::fabs(std::cos(x)) >= 1e-8;
      if (ok) r = std::tan(x);
      break;
    case FN_DSIN: r = std::sin(x * DEG_TO_RAD); break;
    case FN_DCOS: r = std::cos(x * DEG_TO_RAD); break;
    case FN_DTAN:
      ok = std::fabs(std::cos(x * DEG_TO_RAD)) >= 1e-8;
      if (ok) r = std::tan(x * DEG_TO_RAD);
      break;
    case FN_ASIN:
    case FN_ACOS:
    case FN_DASIN:
    case FN_DACOS:
      ok = std::fabs(x) <= 1.0;
      if (ok) {
        r = (code == FN_ASIN || code == FN_DASIN) ? std::asin(x) : std::acos(x);
        if (code == FN_DASIN || code == FN_DACOS) r *= RAD_TO_DEG;
      }
      break;
    case FN_ATAN: r = std::atan(x); break;
    case FN_DATAN: r = std::atan(x) * RAD_TO_DEG; break;
    case FN_ASINH: r = std::asinh(x); break;
    case FN_ACOSH:
      ok = x >= 1.0;
      if (ok) r = std::acosh(x);
      break;
    case FN_ATANH:
      ok = std::fabs(x) < 1.0;  // infinite at +-1
      if (ok) r = std::atanh(x);
      break;
    case FN_ABS: r = std::fabs(x); break;
    // Parentheses leave their value unchanged; close_group() drops a "(" without coming here.
    case OP_OPEN_PAREN: r = x; break;
    case FN_SQRT:
      ok = x >= 0.0;
      if (ok) r = std::sqrt(x);
      break;
    default: ok = false; break;
  }
  float out = 0.0f;
  status = ok && to_single(r, out) ? 0 : 1;
  return status == 0 ? out : 0.0f;
}
