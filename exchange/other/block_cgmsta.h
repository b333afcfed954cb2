// CGM reader state.
#pragma once

#include <cstdint>

struct CgmstaBlock {
  std::int32_t file;  // descriptor of the open CGM byte file; -1 when none is open
  std::int32_t encoding;  // 1 character, 2 binary, 3 clear text
  std::int32_t part_left;  // binary: parameter bytes of the current partition
  std::int32_t part_used;  // binary: bytes of the current partition already read
  std::int32_t vdc_type;  // 0 integer VDC, 1 real VDC
  std::int32_t vdc_int_prec;  // VDC integer precision in bits (-1 unset, 16 at the first BEGIN PICTURE)
  std::int32_t vdc_real_prec;  // binary: real format 1 fixed 16.16, 2 fixed 32.32, 3 IEEE single, 4 IEEE double;
                               // character: 1 no exponent
  std::int32_t vdc_real_exp;  // character encoding: default exponent of VDC reals (-10 once set)
};

extern CgmstaBlock CGMSTA;
