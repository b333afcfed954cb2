// The words an IGES import reads, in a console session's values, shared by
// the IGES tests' fixture and the exchange benchmark: single-precision pi
// and its angle factors, inch units, a point tolerance of 1e-6, no abort,
// names as given, duplicates not checked, the file's own colours and
// levels, a new import (no update), the journal on, the file's unit factor
// and no particular sender.
#pragma once

#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/saved_state.h"

namespace testsupport {

inline void set_iges_import_words() {
  CMDSTA.pi = 3.1415927f;
  CMDSTA.deg_to_rad = 0.017453292f;
  CMDSTA.rad_to_deg = 57.29578f;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.point_tolerance = 0.000001f;
  ICNTL.abort_request = 0;
  ICNTL.file_name_style = 0;
  ICNTL.iges_duplicate_check_off = 1;
  ICNTL.iges_colour_override = -1;
  ICNTL.iges_level_override = -1;
  ICNTL.iges_update_mode = 0;
  MACSTA.journal_off = 0;
  SYSMOD.iges_unit_factor = 1.0f;
  SYSMOD.iges_vendor = 0;
}

}  // namespace testsupport
