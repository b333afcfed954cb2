// The NC menu page's own steps: the start-point and tool-axis definition
// before the page and after a machining item (resumed when its "Choose
// Point" selection comes back to the page), and the tool definition's resume
// flag cleared for "Define or Modify Tool".
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/files/nc_services.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_links.h"

namespace {

constexpr std::int32_t FIRST_MACHINING_ITEM = 2;  // "Point to Point"
constexpr std::int32_t POINT_TO_POINT_ITEM = 2;
constexpr std::int32_t LAST_MACHINING_ITEM = 8;  // "CL-File Edit"
constexpr std::int32_t DEFINE_TOOL_ITEM = 11;

bool is_machining_item(std::int32_t item) { return item >= FIRST_MACHINING_ITEM && item <= LAST_MACHINING_ITEM; }

void run_definition(std::int32_t item) {
  CMDSTA.step = 1;
  NCSTATE.definition_pending = 0;
  CMDSTA.sub_item = item;
  call_worker(WORKER(define_nc_from_point));
}

}  // namespace

std::int32_t enter_nc_menu_page(bool arriving) {
  // No operation is chosen yet before the page: the definition must not
  // read the item of the menu the page was chosen from. A definition left
  // pending by a selection that never came back is dropped.
  if (arriving) {
    run_definition(0);
    return 0;
  }
  if (NCSTATE.definition_pending == 1) {
    // The definition's selection came back to the page: the definition goes
    // on at the step it kept, for the item it ran for.
    const std::int32_t item = NCSTATE.definition_item;
    CMDSTA.sub_item = item;
    call_worker(WORKER(define_nc_from_point));
    return is_machining_item(item) && CMDSTA.key_status != 0 ? item : 0;
  }
  return 0;
}

bool take_nc_menu_choice(std::int32_t item) {
  // In dialog mode the point-to-point dialog lays out the axis and the
  // start and set points itself.
  const bool by_dialog = item == POINT_TO_POINT_ITEM && ICNTL.dialog_mode == 1;
  if (is_machining_item(item) && !by_dialog) {
    // The definition reads the item from CMDSTA.sub_item, which the page
    // sets from its table only afterwards.
    run_definition(item);
    // The done key at its FROM or RAPTO list: the page again.
    if (CMDSTA.key_status == 0) return false;
    CMDSTA.sub_item = item;
  }
  if (item == DEFINE_TOOL_ITEM) NCSTATE.resume_flag = 0;
  return true;
}
