// The form-label tables that the label files "menus/NN.inp" replace.
#pragma once

#include <cstdint>
#include <span>

struct FormLabel {
  char text[10];
};

// The form-label table of label file key a; empty when there is none.
std::span<FormLabel> form_label_table(std::int32_t a);
