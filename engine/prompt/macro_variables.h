// The numeric variables of the running macro.
#pragma once

#include <cstdint>

struct MacroVariableTable {
  std::int32_t names[100];  // 1-4 characters right-justified over zero bytes
  float values[100];
  std::int32_t count;  // variables in use, 0-100
  std::int32_t error;  // the macro's error word
};

extern MacroVariableTable macro_variable_table;
