// Shared block CGMSTA: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct CgmstaBlock {
  std::int32_t encoding;
  std::int32_t file;
  std::int32_t part_left;
  std::int32_t part_used;
  std::int32_t vdc_int_prec;
  std::int32_t vdc_real_exp;
  std::int32_t vdc_real_prec;
  std::int32_t vdc_type;
};

extern CgmstaBlock CGMSTA;
