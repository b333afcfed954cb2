// The profile and pocket command (link 157): everything a profile or pocket
// needs, asked step by step (the tool, the stock, the rough passes, the
// boundary, the entry and retract, the tool side, the step-over and the
// final level), then the hand-over to the generation link of the operation.
// Every step is kept in CMDSTA.step before it prompts, so that the
// selection and the tool store through link 1 enter the command again there.
#include <algorithm>
#include <span>
#include <string_view>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/link_dispatch.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"
#include "nc/contour_checks.h"
#include "nc/milling_tools.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_steps.h"
#include "nc/pocket_rings.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  TOOL = 2,
  DEPTH_PASSES = 4,
  SIDE_PASSES = 5,
  ANALYSIS = 6,
  BOUNDARY = 7,
  ENTRY = 8,
  RETRACT = 9,
  TOOL_SIDE = 10,
  REVERSE_FINISH = 11,
  CLOSE_PATH = 12,
  CONSTANT_STEP = 13,
  OVERLAP = 14,
  STEP_OVER = 15,
  ZT_LEVEL = 16,
  HAND_OVER = 18,
  THICKNESS = 19,
  BOUNDARY_PICKED = 20,  // back from the selection
  ENDED = 99,
};

constexpr std::int32_t BOUNDARY_TYPES = 0x73C;  // lines, arcs, conics, planar splines, strings, 3-D splines
constexpr std::int32_t MOST_BOUNDARY_ENTITIES = CONTOUR_SELECTION_MOST;
constexpr std::int32_t PICKED_IDS_AT = 6;  // the ids from CONWRK word 7 on
constexpr std::int32_t BOUNDARY_WORD = 4;  // NCPATH integer word 5: the count, then the ids

[[noreturn]] void select_boundary() {
  CMDSTA.step = BOUNDARY_PICKED;
  pick_nc_entities({BOUNDARY_TYPES, 0, 0, 0}, MOST_BOUNDARY_ENTITIES, 3, PICKED_IDS_AT, 0);
}

// The picked boundary kept in the path header until the pass machine takes it.
void keep_boundary() {
  const std::vector<std::int32_t> ids = nc_picked_ids(MOST_BOUNDARY_ENTITIES, PICKED_IDS_AT);
  NCPATH.ints[BOUNDARY_WORD] = static_cast<std::int32_t>(ids.size());
  std::copy(ids.begin(), ids.end(), NCPATH.ints + BOUNDARY_WORD + 1);
}

// Yes (or the done key) to a yes/no question.
bool answered_yes() { return CMDSTA.key_status > 0 || CMDSTA.reply == 1; }

}  // namespace

std::string_view step_over_refusal(float step_over, float tool_radius) {
  if (!(step_over > 0)) return "Step-Over Must Be/Greater Than Zero";
  // Rings a diameter or more apart leave a band of stock between them.
  if (!(step_over < 2 * tool_radius)) return "Step-Over Must Be Smaller/Than The Tool Diameter";
  return {};
}

void profile_pocket_command() {
  // Steps 3 and 17 are no steps of this command.
  const std::int32_t entry = CMDSTA.step == 3 || CMDSTA.step == 17 ? START : nc_entry_step(START, BOUNDARY_PICKED);
  run_nc_steps(entry, ENDED, [](std::int32_t& step) {
    switch (step) {
      case START:
        NCSTATE.operation = CMDSTA.sub_item == 2 ? 2 : 1;
        // The path is the current view's: its CL file is written in that
        // view, not in one an earlier command left here.
        NCSTATE.nc_view = VIEWST.current_view;
        show_nc_message(NCSTATE.operation == 2 ? "Pocket" : "Profile");
        restart_milling_tool_selection();
        step = TOOL;
        break;
      case TOOL: step = milling_tool_selected() ? THICKNESS : ENDED; break;
      case THICKNESS: step = ask_nc_thickness(2) ? DEPTH_PASSES : START; break;
      case DEPTH_PASSES: step = ask_rough_passes(1) ? SIDE_PASSES : START; break;
      case SIDE_PASSES: step = ask_rough_passes(2) ? ANALYSIS : DEPTH_PASSES; break;
      case ANALYSIS:
        ask_nc_menu("Analysis", 3, "Simple*Moderate*Complex*");
        if (CMDSTA.key_status == 0) {
          step = SIDE_PASSES;
          break;
        }
        NCSTATE.analysis = CMDSTA.key_status > 0 ? 2 : std::clamp(CMDSTA.reply, 1, 3);
        step = BOUNDARY;
        break;
      case BOUNDARY: select_boundary();
      case BOUNDARY_PICKED:
        if (const std::optional<std::int32_t> next = step_after_pick(ENDED, ANALYSIS, BOUNDARY)) {
          step = *next;
        } else if (const std::string_view refused = contour_count_refusal(CMDSTA.reply); !refused.empty()) {
          // Cut short at a limit: picked again.
          eg01();
          show_nc_notice(refused);
          step = BOUNDARY;
        } else {
          keep_boundary();
          step = ENTRY;
        }
        break;
      case ENTRY: step = ask_entry_retract_mode(13) ? RETRACT : BOUNDARY; break;
      case RETRACT: step = ask_entry_retract_mode(14) ? TOOL_SIDE : BOUNDARY; break;
      case TOOL_SIDE: {
        float p[3] = {0, 0, 0};
        if (indicate_position_as("Indicate Tool Side", p, false) != PositionAnswer::GIVEN) {
          step = RETRACT;
          break;
        }
        NCSTATE.side_point[0] = p[0];
        NCSTATE.side_point[1] = p[1];
        step = REVERSE_FINISH;
        break;
      }
      case REVERSE_FINISH:
        if (NCSTATE.side_passes >= 1) {
          ask_nc_question("Reverse Finish?");
          if (CMDSTA.key_status == 0) {
            step = TOOL_SIDE;
            break;
          }
          NCSTATE.reverse_finish = answered_yes() ? 1 : 2;
        }
        step = CLOSE_PATH;
        break;
      case CLOSE_PATH:
        if (NCSTATE.operation == 2) {
          step = CONSTANT_STEP;
          break;
        }
        ask_nc_question("Close Path?");
        if (CMDSTA.key_status == 0) {
          step = TOOL_SIDE;
          break;
        }
        NCSTATE.closed = answered_yes() ? 1 : 2;
        NCSTATE.step_over = 0;
        step = ZT_LEVEL;
        break;
      case CONSTANT_STEP:
        NCSTATE.closed = 2;
        ask_nc_question("Constant Step-Over?");
        if (CMDSTA.key_status == 0) {
          step = TOOL_SIDE;
        } else if (answered_yes()) {
          step = STEP_OVER;
        } else {
          NCSTATE.step_over = 0;
          step = OVERLAP;
        }
        break;
      case OVERLAP: {
        static constexpr NcField FIELDS[] = {{34, "Overlap"}};
        // Below the flat radius, or the tool radius for a tool without a
        // flat, so that the computed step-over stays above the flat.
        const float bound = NCSTATE.flat_radius > 0 ? NCSTATE.flat_radius : NCSTATE.tool_radius;
        NCSTATE.overlap = 0.0025f * nc_units_scale();  // 0.0025 inch
        if (!ask_nc_form(FIELDS, nullptr, &NCSTATE.overlap))
          step = ENTRY;
        else if (NCSTATE.overlap < bound)
          step = ZT_LEVEL;
        else
          show_nc_notice(NCSTATE.flat_radius > 0 ? "Overlap Must Be Smaller/Than The Flat Radius"
                                                 : "Overlap Must Be Smaller/Than The Tool Radius");
        break;
      }
      case STEP_OVER: {
        float v = NCSTATE.step_over > 0 ? NCSTATE.step_over : 0.125f * nc_units_scale();
        if (!ask_nc_real({38, "Offset"}, v)) {
          step = CONSTANT_STEP;
        } else if (const std::string_view refused = step_over_refusal(v, NCSTATE.tool_radius); !refused.empty()) {
          show_nc_notice(refused);
        } else {
          NCSTATE.step_over = v;
          step = ZT_LEVEL;
        }
        break;
      }
      case ZT_LEVEL: {
        static constexpr NcField FIELDS[] = {{38, "Zt-Level"}};
        NCSTATE.zt_level = CMDSTA.work_depth;
        if (!ask_nc_form(FIELDS, nullptr, &NCSTATE.zt_level)) {
          eg01();
          step = ENDED;
          break;
        }
        step = HAND_OVER;
        break;
      }
      case HAND_OVER:
        eg01();
        NCSTATE.pass_state = 1;
        show_nc_message("Thinking");
        CMDSTA.drafting_kind = NCSTATE.operation - 1;
        CMDSTA.step = 1;
        transfer_to_link(CMDSTA.next_link);
      default: step = START; break;
    }
  });
  CMDSTA.step = 1;
}
