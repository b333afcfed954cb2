// Shared block MACRUN: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct MacrunBlock {
  std::int32_t bind;
  std::int32_t entity_id;
  std::int32_t error;
  std::int32_t header_copy;
  std::int32_t key_pos;
  std::int32_t line;
  std::int32_t line_count;
  std::int32_t pending;
  std::int32_t points;
  std::int32_t repeat_depth;
  std::int32_t resume;
  std::int32_t saved_link;
  std::int32_t saved_step;
  std::int32_t string_count;
  std::int32_t string_names;
  std::int32_t string_values;
  std::int32_t var_count;
  std::int32_t var_names;
  std::int32_t var_values;
};

extern MacrunBlock MACRUN;
