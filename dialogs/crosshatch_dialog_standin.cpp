// Stand-in until the crosshatch dialog is built: answers as if OK took its
// opening values (the first material, the kept angle, distance and
// tolerances, brought into their ranges).
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/sectioning_command.h"
#include "engine/store/saved_state.h"
#include "engine/window/drafting_dialogs.h"

std::int32_t run_crosshatch_dialog(std::int32_t&, const char*) {
  CMDSTA.hatch_material = 0;
  CONWRK.head[3] = CONWRK.head[4] = 0;
  CONREAL.real_params[0] = reduce_hatch_angle(CMDSTA.hatch_angle);
  CONREAL.real_params[1] = least_hatch_distance(CMDSTA.hatch_distance, CMDSTA.units_scale);
  CONREAL.real_params[2] = CMDSTA.hatch_intol > 0 ? CMDSTA.hatch_intol : 0;
  CONREAL.real_params[3] = CMDSTA.hatch_outol > 0 ? CMDSTA.hatch_outol : 0;
  CONREAL.real_params[4] = 10000, CONREAL.real_params[5] = -10000, CONREAL.real_params[6] = -10000;
  return 1;
}
