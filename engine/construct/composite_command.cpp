// The composite curve command: gathers the picked curves in pick order,
// turns each to run on from the one before, and hands the list to the
// composite store link.
#include <algorithm>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/turn_tests.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"

namespace {

enum CompositeStep : std::int32_t { STEP_START = 1, STEP_PICK = 2, STEP_PICKED = 3 };

// The most curves one composite gathers.
constexpr std::int32_t MOST_PICKED = 200;
// The picked ids start after this entry of the id list.
constexpr std::int32_t PICK_OFFSET = 2;

[[noreturn]] void pick_curves() {
  CMDSTA.step = STEP_PICKED;
  set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE, TYPE_3D_STRING});
  ig10(MOST_PICKED, 3, PICK_OFFSET, 1);
}

// The members in CONWRK.int_params: the count, then the ids, each negated
// when its curve runs backwards in the chain.
void list_members(std::int32_t n) {
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 1; k <= n; ++k) {
    // A curve picked twice would be a member twice over: it is taken once.
    const std::int32_t id = listed_id(PICK_OFFSET, k);
    if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  const auto count = static_cast<std::int32_t>(ids.size());
  CONWRK.piece_count = count;
  CONWRK.int_params[0] = count;
  std::copy(ids.begin(), ids.end(), CONWRK.int_params + 1);
  orient_line_chain(count, CONWRK.int_params + 1);
}

}  // namespace

void prompt_composite_curve() {
  if (CMDSTA.step == STEP_PICKED) {
    ig08(CLEAR_MESSAGE_LINE);
    CMDSTA.skip_selected = 0;
    const std::int32_t n = std::clamp(CMDSTA.reply, 0, MOST_PICKED);
    if (n != 0 && CMDSTA.key_status != 0) {
      list_members(n);
      eg01();
      CMDSTA.step = STEP_PICK;
      if (CONWRK.piece_count > 0) transfer_to_link(CMDSTA.next_link);
    }
    // The back key, or no curve picked: nothing is made.
    eg01();
    CMDSTA.step = STEP_START;
    return;
  }
  if (CMDSTA.step != STEP_PICK) {
    eg02(0);
    eg01();
    show_command_title("Composite Curve");
  }
  pick_curves();
}
