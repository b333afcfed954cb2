// CGM reader state.
#pragma once

#include <cstdint>

struct CgmstaBlock {
  std::int32_t file;
  std::int32_t encoding;  // 1 character, 2 binary, 3 clear text
  std::int32_t part_left;
  std::int32_t part_used;
  std::int32_t vdc_type;
  std::int32_t vdc_int_prec;
  std::int32_t vdc_real_prec;
  std::int32_t vdc_real_exp;
};

extern CgmstaBlock CGMSTA;
