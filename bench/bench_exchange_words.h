// The words the DXF and IGES exports and imports of the benchmarks read, in
// a console session's values.
#pragma once

#include "engine/exec/block_icntl.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/block_dxfwr.h"
#include "tests/support/iges_import_words.h"

namespace bench {

inline void set_exchange_words() {
  testsupport::set_iges_import_words();
  CMDSTA.char_ratios[0] = 1.15f;
  CMDSTA.char_ratios[1] = 0.775f;
  CMDSTA.char_ratios[2] = 1.5f;
  CMDSTA.arrow_size = 3.0f;
  CMDSTA.drafting_scale_factor = 1.0f;
  CMDSTA.chord_tolerance = 0.001f;
  ICNTL.no_display = 1;
  ICNTL.dialog_mode = 0;
  MACSTA.journal_suspend = 0;
  VIEWST.defined_views = 1;
  DXFWR = DxfwrBlock{};
  DXFRD = DxfrdBlock{};
}

}  // namespace bench
