// The NC links' own steps: the words set around their workers, the key-in
// link of the CL-file edit (149) and the CL-file edit's entry (151).
#include "nc/nc_links.h"

#include <array>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"

// ---- words around the workers --------------------------------------------------------------

void go_on_after_cut_pages() { transfer_to_link(NCSTATE.pass_pending != 0 ? 165 : 162); }

void return_when_zt_limits_only() {
  if (NCSTATE.containment_flags == 2) transfer_to_link(CMDSTA.link);
}

void resume_after_tool_definition() {
  if (NCSTATE.resume_flag != 1) return;
  NCSTATE.resume_flag = 0;
  // A saved link that would end the run (below 0) is no command to resume.
  if (NCSTATE.resume_link < 0) return;
  CMDSTA.link = NCSTATE.resume_link;
  CMDSTA.step = NCSTATE.resume_step;
  transfer_to_link(NCSTATE.resume_link);
}

void start_surface_path_generation() { NCSTATE.path_substate = 1; }

// ---- link 149: the key-in of the CL-file edit ----------------------------------------------

std::span<const NcField> nc_key_in_fields(std::int32_t state, std::int32_t first_parameter) {
  static constexpr NcField ROUGH[] = {{34, "Ruff Dist."}};
  static constexpr NcField ZIJK[] = {{0, "Z Value"}, {2, "I Value"}, {2, "J Value"}, {2, "K Value"}};
  static constexpr NcField XYZIJK[] = {{0, "X Value"}, {0, "Y Value"}, {0, "Z Value"},
                                       {2, "I Value"}, {2, "J Value"}, {2, "K Value"}};
  static constexpr NcField LINES[] = {{1, "N"}};
  switch (state) {
    case 2: return ROUGH;
    case 3: return {};
    case 4: return std::span<const NcField>(ZIJK).first(first_parameter == 2 ? 1 : 4);
    case 5: return std::span<const NcField>(XYZIJK).first(first_parameter == 1 ? 2 : first_parameter == 2 ? 3 : 6);
    default: return LINES;
  }
}

void key_in_nc_value() {
  const std::int32_t state = NCSTATE.keyin_state;
  const std::span<const NcField> fields = nc_key_in_fields(state, CONWRK.int_params[0]);
  switch (state) {
    case 2: ask_nc_form(fields, nullptr, &NCSTATE.depth); break;
    case 3: CMDSTA.drafting_kind = 1; break;
    case 4: ask_nc_form(fields, nullptr, &NCSTATE.edit_point[2]); break;
    case 5: ask_nc_form(fields, nullptr, NCSTATE.edit_point); break;
    default: ask_nc_form(fields, &NCSTATE.line_count, nullptr); break;
  }
}

// ---- link 151: the CL-file edit's entry ----------------------------------------------------

void cl_file_edit_entry() {
  switch (CMDSTA.drafting_kind) {
    case 2:
      // Back from the selection: a done key or no pick ends the command.
      if (nc_picked_entity() == 0) return;
      NCSTATE.cl_edit_path = CMDSTA.reply;
      CMDSTA.drafting_kind = 3;
      [[fallthrough]];
    case 3:
      ig08(CLEAR_MESSAGE_LINE);
      call_worker(WORKER(edit_cl_path));
      CMDSTA.redraw_request = 0;
      return;
    default:
      // Only tool paths and their neighbours, types 41 to 48, may be picked.
      CMDSTA.type_mask[0] = 0;
      CMDSTA.type_mask[1] = 0;
      CMDSTA.type_mask[2] = 0xFE00;
      CMDSTA.type_mask[3] = 1;
      IBCOM.words[0] = 0;
      IBCOM.words[99] = 0;
      CMDSTA.drafting_kind = 2;
      ig10(1, 1, 0, 0);
  }
}
