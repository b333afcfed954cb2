// The Gerber writer made ready for a test: the aperture file's name style,
// a fresh writer, 2.4 digits with leading zeros removed, plot scale 1.
#pragma once

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "output/block_gbrfmt.h"
#include "output/gerber/gerber_writer.h"

inline void set_up_gerber_writer_2_4() {
  ICNTL.file_name_style = 0;
  reset_gerber_writer();
  GBRFMT.integer_digits = 2;
  GBRFMT.decimal_digits = 4;
  GBRFMT.scale = 10000;
  GBRFMT.zero_mode = 1;
  CONREAL.real_params[0] = 1.0f;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.pi = 3.1415927f;
}
