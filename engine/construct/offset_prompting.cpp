// Offset Curves (link 70, item 2): the curves, the offset distance and the
// side, handed to the offset engine link.
#include <algorithm>
#include <cstdint>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t FORM_OFFSET_DISTANCE = 34;
// The picked curves are listed after this id-list entry; their count stands
// in it.
constexpr std::int32_t CURVE_LIST = 2;
constexpr std::int32_t CURVES_MOST = 200;

void show_title() {
  Prompt36 title("Offset Curve");
  ig01(MESSAGE_AREA, title);
}

// The offset distance from form 34, kept as the last keyed distance. False
// when the form was left with the back key.
bool ask_distance() {
  std::int32_t ints_in[10] = {}, ints_out[10] = {};
  float reals_in[10] = {CMDSTA.polar_distance}, reals_out[10] = {CMDSTA.polar_distance};
  key_in_numbered_form(FORM_OFFSET_DISTANCE, FORM_MODE_EDIT, ints_in, reals_in, ints_out, reals_out);
  if (CMDSTA.key_status == 0) return false;
  CMDSTA.polar_distance = reals_out[0];
  return true;
}

// The picked curves go to the chain list the engine reads: the count, then
// the ids.
void list_chain(std::int32_t count) {
  CONWRK.pick_list[0] = count;
  for (std::int32_t k = 1; k <= count; ++k) CONWRK.pick_list[k] = listed_id(CURVE_LIST, k);
}

}  // namespace

void prompt_offset_curve() {
  ICNTL.help_context = HELP_OFFSET_CURVE;
  for (;;) {
    switch (CMDSTA.step) {
      case 2:
        show_title();
        eg02(0);
        set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE});
        start_construction_pick(3, 2, CURVES_MOST, CURVE_LIST);
      case 3: {
        const bool counts = pick_counts();
        const std::int32_t count = std::clamp(CMDSTA.reply, 0, CURVES_MOST);
        if (count < 1 || (!counts && CMDSTA.key_status == 0)) {
          end_construction_command();
          return;
        }
        if (std::int32_t* w = id_list_entry(CURVE_LIST)) *w = count;
        list_chain(count);
        // An arc, conic or spline is offset in its own plane, which must be
        // the work plane.
        const std::int32_t first = CONWRK.pick_list[1];
        eu02(first);
        if (ENTHDR.entity_type != TYPE_LINE && ENTHDR.view != VIEWST.work_view) {
          eg01();
          CMDSTA.step = 2;
          break;
        }
        CMDSTA.step = 4;
        break;
      }
      case 4:
        repntm();
        show_title();
        if (!ask_distance()) {
          eg01();
          CMDSTA.step = 2;
          break;
        }
        // A distance of nothing or less has no side to go to.
        if (CMDSTA.polar_distance <= 0.0f) break;
        CMDSTA.step = 5;
        break;
      case 5: {
        if (work_plane_seen_edge_on()) refuse_position(6);
        float side[3];
        switch (indicate_position_as("Indicate Side", side, true)) {
          case PositionAnswer::BACK: CMDSTA.step = 4; continue;
          case PositionAnswer::DONE: end_construction_command(); return;
          case PositionAnswer::GIVEN: break;
        }
        std::copy_n(side, 3, CONREAL.real_params);
        CMDSTA.offset_distance = CMDSTA.polar_distance;
        CMDSTA.step = 1;
        eg01();
        transfer_to_link(CMDSTA.next_link);
      }
      case 6: end_construction_command(); return;
      default:
        ig08(CLEAR_MESSAGE_LINE);
        CMDSTA.step = 2;
        break;
    }
  }
}
