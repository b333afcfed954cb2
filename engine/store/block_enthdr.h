// Shared block ENTHDR: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct EnthdrBlock {
  std::int32_t colour;
  std::int32_t entity_type;
  std::int32_t field_24_25;
  std::int32_t field_26_31;
  std::int32_t field_w3_10;
  std::int32_t field_w3_26;
  std::int32_t field_w4_a;
  std::int32_t field_w4_b;
  std::int32_t flag_17;
  std::int32_t flag_18;
  std::int32_t flag_19;
  std::int32_t flag_20;
  std::int32_t flag_21;
  std::int32_t flag_22;
  std::int32_t flag_23;
  std::int32_t flag_w5_17;
  std::int32_t int_count;
  std::int32_t int_offset;
  std::int32_t level;
  std::int32_t pen;
  std::int32_t property_count;
  std::int32_t real_count;
  std::int32_t real_offset;
  std::int32_t selected;
  std::int32_t seq_no;
  std::int32_t seq_word;
  std::int32_t subtype;
  std::int32_t view;
  std::int32_t weight;
};

extern EnthdrBlock ENTHDR;
