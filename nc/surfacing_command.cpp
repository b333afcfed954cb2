// The surfacing command (link 160): the dialogue of 3-axis milling and
// 5-axis end cutting of a surface. The cut form, the sweep limits, the entry
// and retract, the surface, the tool and the stock, the containment, the
// pass mode, the start corner and the first cut's direction, and the number
// of cuts or the scallop height; then the hand-over to the path generator.
// Every step is kept in CMDSTA.step before it prompts or leaves, so that the
// links it runs enter it again there.
#include <algorithm>
#include <cmath>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/milling_tools.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_steps.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  CUT_FORM = 2,
  ROUGH_DISTANCE = 3,
  SWEEP = 4,
  ENTRY = 5,
  RETRACT = 6,
  SURFACE = 7,
  SURFACE_PICKED = 8,
  TOOL = 9,
  THICKNESS = 10,
  AFTER_CONTAINMENT = 11,
  PASS_MODE = 12,
  TOOL_START = 13,
  FIRST_CUT_END = 14,
  SPACING = 15,
  CUT_COUNT = 16,
  AFTER_SPACING = 17,
  THINKING = 18,
  GENERATE = 19,
  ENDED = 99,
};

constexpr std::int32_t SURFACE_TYPES = 0x3FFC;  // types 18-29, in the second mask word
constexpr std::int32_t FIRST_SURFACE_TYPE = 18, LAST_SURFACE_TYPE = 29;
constexpr float SCALLOP_CHANGE = 2.5e-6f;

bool five_axis() { return CMDSTA.sub_item == 2; }

[[noreturn]] void to_set_up_link(std::int32_t substate, Step resume) {
  CMDSTA.step = resume;
  CMDSTA.drafting_code = substate;
  CMDSTA.previous_link = 160;
  transfer_to_link(161);
}

// The indicated pixel; false when the user did not indicate.
PositionAnswer indicate_pixel(std::string_view question, std::int32_t out[2]) {
  float p[3];
  const PositionAnswer a = indicate_position_as(question, p, false);
  if (a == PositionAnswer::GIVEN) {
    out[0] = CMDSTA.cursor_pixel[0];
    out[1] = CMDSTA.cursor_pixel[1];
  }
  return a;
}

// The sweep limits as keyed: both above 0, the smaller first.
bool sweep_limits_sound(const float v[3]) { return v[0] > 0 && v[1] > 0 && v[0] <= v[1]; }

}  // namespace

void surfacing_command() {
  run_nc_steps(nc_entry_step(START, GENERATE), ENDED, [](std::int32_t& step) {
    switch (step) {
      default:
      case START:
        eg02(0);
        NCSTATE.rough_tol = std::max(NCSTATE.rough_intol, NCSTATE.rough_outol);
        NCSTATE.finish_tol = std::max(NCSTATE.finish_intol, NCSTATE.finish_outol);
        NCSTATE.nc_view = VIEWST.current_view;
        CMDSTA.previous_link = 160;
        NCSTATE.surfacing_fields = five_axis() ? 3 : 2;
        if (five_axis()) NCSTATE.min_bite_keyed = 0;
        show_nc_message(five_axis() ? "5-Axis Surfacing" : "3-Axis Surfacing");
        step = CUT_FORM;
        break;
      case CUT_FORM:
        ask_nc_menu("Cut Form", 2, "Rough*Finish*");
        if (!nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 2)) {
          step = ENDED;
          break;
        }
        NCSTATE.cut_form = CMDSTA.reply;
        NCSTATE.depth = 0;
        NCSTATE.offset_tol = NCSTATE.finish_intol;
        if (NCSTATE.cut_form == 1) {
          NCSTATE.offset_tol = NCSTATE.rough_intol;
          step = ROUGH_DISTANCE;
        } else {
          step = SWEEP;
        }
        break;
      case ROUGH_DISTANCE: {
        static constexpr NcField FIELDS[] = {{34, "Rough Dist"}};
        step = ask_nc_form(FIELDS, nullptr, &NCSTATE.depth) ? SWEEP : CUT_FORM;
        break;
      }
      case SWEEP: {
        static constexpr NcField FIELDS[] = {{50, "Min Sweep"}, {50, "Max Sweep"}, {50, "Min Bite"}};
        float v[3] = {NCSTATE.min_sweep, NCSTATE.max_sweep, 0.25f};
        if (!ask_nc_form(std::span<const NcField>(FIELDS).first(static_cast<std::size_t>(NCSTATE.surfacing_fields)),
                         nullptr, v)) {
          step = CUT_FORM;
          break;
        }
        // A step of 0, or a smallest step above the largest, would let a cut
        // stand still: the form is asked again.
        if (!sweep_limits_sound(v)) break;
        NCSTATE.min_sweep = v[0];
        NCSTATE.max_sweep = v[1];
        if (five_axis()) NCSTATE.min_bite_keyed = v[2];
        step = ENTRY;
        break;
      }
      case ENTRY: step = ask_entry_retract_mode(13) ? RETRACT : SWEEP; break;
      case RETRACT: step = ask_entry_retract_mode(14) ? SURFACE : ENTRY; break;
      case SURFACE: CMDSTA.step = SURFACE_PICKED; pick_nc_entities({0, SURFACE_TYPES, 0, 0}, 1, 1, 0, 0);
      case SURFACE_PICKED: {
        if (CMDSTA.key_status == 0) {
          step = RETRACT;
          break;
        }
        const std::int32_t id = nc_picked_entity();
        if (id == 0) {
          step = ENDED;
          break;
        }
        eu02(id);
        if (ENTHDR.entity_type < FIRST_SURFACE_TYPE || ENTHDR.entity_type > LAST_SURFACE_TYPE) {
          step = SURFACE;
          break;
        }
        NCSTATE.surface_id = id;
        restart_milling_tool_selection();
        step = TOOL;
        break;
      }
      case TOOL: step = milling_tool_selected() ? THICKNESS : ENTRY; break;
      case THICKNESS: {
        if (!ask_nc_thickness(34)) {
          step = SURFACE;
          break;
        }
        NCSTATE.pass_mode = 1;
        NCSTATE.pass_pending = 0;
        NCSTATE.containment_flags = 0;
        ask_nc_question("Containment Desired?");
        CMDSTA.step = AFTER_CONTAINMENT;
        if (nc_answered_yes(CMDSTA.key_status, CMDSTA.reply)) {
          NCSTATE.containment_step = 1;
          transfer_to_link(164);
        }
        step = AFTER_CONTAINMENT;
        break;
      }
      case AFTER_CONTAINMENT:
        CMDSTA.previous_link = 160;
        step = PASS_MODE;
        break;
      case PASS_MODE:
        ask_nc_menu("Multiple Pass Mode", 2, "Lace*Non-Lace*");
        if (CMDSTA.key_status == 0) {
          step = TOOL;
          restart_milling_tool_selection();
          break;
        }
        if (nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 2)) NCSTATE.pass_mode = CMDSTA.reply;
        step = TOOL_START;
        break;
      case TOOL_START: {
        const PositionAnswer a = indicate_pixel("Indicate Tool Start", NCSTATE.tool_start_pixel);
        step = a == PositionAnswer::BACK ? THICKNESS : a == PositionAnswer::DONE ? ENDED : FIRST_CUT_END;
        break;
      }
      case FIRST_CUT_END: {
        const PositionAnswer a = indicate_pixel("Indicate End of 1st Cut", NCSTATE.first_cut_end_pixel);
        if (a != PositionAnswer::GIVEN) {
          step = a == PositionAnswer::BACK ? THICKNESS : ENDED;
          break;
        }
        to_set_up_link(2, SPACING);
      }
      case SPACING:
        NCSTATE.cut_count = 1;
        // 0.05 inch, in the drawing's units.
        NCSTATE.scallop_height = 0.05f * nc_units_scale();
        to_set_up_link(1, AFTER_SPACING);
      case AFTER_SPACING:
        if (five_axis()) {
          step = THINKING;
          break;
        }
        NCSTATE.kept_scallop = NCSTATE.scallop_height;
        step = CUT_COUNT;
        break;
      case CUT_COUNT: {
        static constexpr NcField FIELDS[] = {{3, "No of Cuts"}, {34, "Scallop Ht"}};
        std::int32_t cuts = NCSTATE.cut_count;
        float height = NCSTATE.scallop_height;
        if (!ask_nc_form(FIELDS, &cuts, &height)) {
          step = THICKNESS;
          break;
        }
        NCSTATE.scallop_height = height;
        if (std::fabs(height - NCSTATE.kept_scallop) > SCALLOP_CHANGE) to_set_up_link(1, AFTER_SPACING);
        // Fewer than one cut makes no path: the form is asked again.
        if (cuts < 1) break;
        NCSTATE.cut_count = cuts;
        step = THINKING;
        break;
      }
      case THINKING:
        show_nc_message("Thinking");
        if (NCSTATE.pass_pending != 0) {
          CMDSTA.step = GENERATE;
          transfer_to_link(174);
        }
        step = GENERATE;
        break;
      case GENERATE:
        NCSTATE.path_substate = 1;
        CMDSTA.previous_link = 162;
        CMDSTA.step = 1;
        transfer_to_link(162);
    }
  });
  eg01();
  eg02(0);
  CMDSTA.step = 1;
}
