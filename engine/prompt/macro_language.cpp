// The macro language's shared routines: arguments, variable and string
// names, numeric and string values, key texts, the run copy's blank removal
// and the lines a recording writes.
#include "engine/prompt/macro_language.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/exec/expression.h"
#include "engine/prompt/block_macrun.h"

namespace {

constexpr std::array<std::string_view, 14> ERROR_TEXTS = {
    "Bad syntax!",
    "Undefined variable!",
    "Variable cannot begin with digit!",
    "Variable name cannot be longer than 4 characters!",
    "String name cannot be longer than 5 characters!",
    "Undefined string!",
    "Characters must be enclosed in single quotes!",
    "Break must be within a repeat-continue loop!",
    "Label name not found!",
    "Error in reading from external file!",
    "Error in writing to external file!",
    "Wrong entity type!",
    "Undefined macro command!",
    "Bad Pointer Found!",
};

constexpr std::size_t STRING_NAME_CHARS = 8;

std::int32_t outputs_this_statement = 0;

std::string_view trim_right(std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

bool fail(std::int32_t code) {
  MACRUN.error = code;
  return false;
}

std::string padded_string_name(std::string_view name) {
  std::string padded(name.substr(0, STRING_NAME_CHARS));
  padded.resize(STRING_NAME_CHARS, ' ');
  return padded;
}

// One part of a string expression: a $name's value or a quoted literal's
// characters, without trailing blanks.
bool string_part(std::string_view part, std::string& out) {
  if (part.empty()) return fail(MACRO_NEEDS_QUOTES);
  if (part.front() == '$') {
    if (part.size() > 5) return fail(MACRO_STRING_TOO_LONG);
    const std::string padded = padded_string_name(part);
    const std::int32_t count = std::clamp(MACRUN.string_count, 0, MACRO_MAX_STRINGS);
    for (std::int32_t i = 0; i < count; ++i) {
      if (std::string_view(MACRUN.string_names[i], STRING_NAME_CHARS) == padded) {
        out = string_value(i);
        return true;
      }
    }
    return fail(MACRO_UNDEFINED_STRING);
  }
  if (part.front() == '\'') {
    if (part.size() < 2 || part.back() != '\'') return fail(MACRO_NEEDS_QUOTES);
    out = std::string(trim_right(part.substr(1, part.size() - 2)));
    return true;
  }
  return fail(MACRO_NEEDS_QUOTES);
}

}  // namespace

std::string_view macro_error_text(std::int32_t code) {
  if (code < 1 || code > static_cast<std::int32_t>(ERROR_TEXTS.size())) return {};
  return ERROR_TEXTS[static_cast<std::size_t>(code - 1)];
}

void clear_macro_run_state() {
  MACRUN.resume = 0;
  MACRUN.string_count = 0;
  MACRUN.repeat_depth = 0;
  MACRUN.var_count = 0;
  std::fill(std::begin(MACRUN.pending), std::end(MACRUN.pending), 0);
  std::fill(std::begin(MACRUN.var_values), std::end(MACRUN.var_values), 0.0f);
  MACRUN.key_pos = 0;
  MACRUN.point_count = 0;
  MACRUN.bind[0] = 0;
}

bool split_arguments(std::string_view text, std::vector<std::string>& arguments) {
  arguments.clear();
  std::string piece;
  bool quoted = false;
  for (const char c : text) {
    if (c == '\'') quoted = !quoted;
    if (c == ',' && !quoted) {
      if (arguments.size() + 1 >= MACRO_MAX_ARGUMENTS) return fail(MACRO_BAD_SYNTAX);
      arguments.push_back(piece.substr(0, MACRO_LINE_CHARS));
      piece.clear();
      continue;
    }
    piece.push_back(c);
  }
  arguments.push_back(piece.substr(0, MACRO_LINE_CHARS));
  return true;
}

bool check_name_start(std::string_view name) {
  if (!name.empty() && name.front() >= '0' && name.front() <= '9') return fail(MACRO_VARIABLE_DIGIT);
  return true;
}

std::int32_t packed_name_word(std::string_view name) {
  char bytes[4] = {0, 0, 0, 0};
  const std::size_t n = std::min<std::size_t>(name.size(), 4);
  if (n > 0) std::memcpy(bytes + 4 - n, name.data(), n);
  std::int32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word;
}

std::int32_t pack_variable_name(std::string_view name) {
  if (name.size() > 4) return fail(MACRO_VARIABLE_TOO_LONG), -1;
  if (name.empty()) return fail(MACRO_BAD_SYNTAX), -1;
  const std::int32_t word = packed_name_word(name);
  const std::int32_t count = std::clamp(MACRUN.var_count, 0, MACRO_MAX_VARIABLES);
  for (std::int32_t i = 0; i < count; ++i)
    if (MACRUN.var_names[i] == word) return i;
  // A 101st name is refused rather than written past the table.
  if (count == MACRO_MAX_VARIABLES) return fail(MACRO_BAD_SYNTAX), -1;
  MACRUN.var_names[count] = word;
  MACRUN.var_values[count] = 0.0f;
  MACRUN.var_count = count + 1;
  return count;
}

void reset_output_count() { outputs_this_statement = 0; }

std::int32_t output_variable(std::string_view name) {
  if (!check_name_start(name)) return -1;
  if (outputs_this_statement >= MACRO_MAX_OUTPUTS) return fail(MACRO_BAD_SYNTAX), -1;
  const std::int32_t slot = pack_variable_name(name);
  if (slot >= 0) ++outputs_this_statement;
  return slot;
}

std::int32_t find_string_slot(std::string_view name) {
  if (name.size() > 5) return fail(MACRO_STRING_TOO_LONG), -1;
  const std::string padded = padded_string_name(name);
  const std::int32_t count = std::clamp(MACRUN.string_count, 0, MACRO_MAX_STRINGS);
  for (std::int32_t i = 0; i < count; ++i)
    if (std::string_view(MACRUN.string_names[i], STRING_NAME_CHARS) == padded) return i;
  if (count == MACRO_MAX_STRINGS) return fail(MACRO_BAD_SYNTAX), -1;
  std::memcpy(MACRUN.string_names[count], padded.data(), STRING_NAME_CHARS);
  std::memset(MACRUN.string_values[count], ' ', MACRO_STRING_CHARS);
  MACRUN.string_count = count + 1;
  return count;
}

std::string string_value(std::int32_t slot) {
  if (slot < 0 || slot >= MACRO_MAX_STRINGS) return {};
  return std::string(trim_right(std::string_view(MACRUN.string_values[slot], MACRO_STRING_CHARS)));
}

void set_string_value(std::int32_t slot, std::string_view value) {
  if (slot < 0 || slot >= MACRO_MAX_STRINGS) return;
  std::memset(MACRUN.string_values[slot], ' ', MACRO_STRING_CHARS);
  if (!value.empty()) std::memcpy(MACRUN.string_values[slot], value.data(), std::min(value.size(), MACRO_STRING_CHARS));
}

bool evaluate_string_expression(std::string_view text, std::string& result) {
  const std::size_t join = text.rfind("//");
  std::string first, second;
  if (join == std::string_view::npos) {
    if (!string_part(text, first)) return false;
  } else if (!string_part(text.substr(0, join), first) || !string_part(text.substr(join + 2), second)) {
    return false;
  }
  // Whole: a joined file name cut short would name another file.
  result = first + second;
  return true;
}

bool evaluate_value(std::string_view text, float& value) {
  std::int32_t status = 0;
  value = 0.0f;
  const auto n = static_cast<std::int32_t>(std::min(text.size(), MACRO_LINE_CHARS));
  evaluate_expression(text, n, value, status);
  return status == 0;
}

bool evaluate_value_list(const std::vector<std::string>& arguments, std::size_t first, std::size_t count,
                         std::vector<float>& values) {
  values.assign(count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    if (first + i >= arguments.size() || !evaluate_value(arguments[first + i], values[i]))
      return fail(MACRO_UNDEFINED_VARIABLE);
  }
  return true;
}

std::int32_t command_key_at(std::string_view keys, std::size_t& position) {
  if (position >= keys.size()) return 0;
  const char c = keys[position++];
  if (c == '<') return 13;
  if (c != '|' || position >= keys.size()) return static_cast<unsigned char>(c);
  const char n = keys[position++];
  if (n >= 'A' && n <= 'Z') return n - 'A' + 1;
  if (n >= 'a' && n <= 'z') return n - 'a' + 1;
  switch (n) {
    case '@': return 0;
    case '[': return 27;
    case '|': return 28;
    case ']': return 29;
    case '^': return 30;
    case '_': return 31;
    default: return static_cast<unsigned char>(n);
  }
}

std::string run_copy_record(std::string_view line) {
  line = line.substr(0, MACRO_LINE_CHARS);
  std::string out;
  bool inside = false;
  for (const char c : line) {
    if (!inside) {
      if (c == '{' || c == '\'') inside = true;
    } else if (c == '\'' || c == '}') {
      inside = false;
      out.push_back(c);
      continue;
    }
    if (inside || (c != ' ' && c != '\t')) out.push_back(c);
  }
  out.resize(MACRO_LINE_CHARS, ' ');
  return out;
}

std::vector<std::string> recorded_lines(std::int32_t code, std::int32_t last_code, const std::string* box_keys) {
  if (code == -1) return {"@wait"};
  if (code == -2) {
    if (last_code == -2) return {};
    return {"getstat stat", "if stat>=0, end"};
  }
  if (code == 13) return {"command {<}"};
  if ((code >= 0 && code <= 12) || (code >= 14 && code <= 31)) {
    static constexpr std::string_view NAMES = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[|]^_";
    return {std::string("command {|") + NAMES[static_cast<std::size_t>(code)] + "}"};
  }
  if (code >= 32 && code <= 126) return {std::string("command {") + static_cast<char>(code) + "}"};
  if (code == 131 && box_keys != nullptr) return {"command {" + *box_keys + "}"};
  return {};
}

Comparison find_comparison(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("<=") || rest.starts_with(">=") || rest.starts_with("<>")) return {i, 2};
    if (rest.front() == '<' || rest.front() == '>' || rest.front() == '=') return {i, 1};
  }
  return {};
}

bool compare_values(std::string_view op, float left, float right) {
  if (op == "<=") return left <= right;
  if (op == ">=") return left >= right;
  if (op == "<>") return left != right;
  if (op == "<") return left < right;
  if (op == ">") return left > right;
  return left == right;
}
