// The NC menu page's own steps: the start-point and tool-axis definition
// before the page and after a machining item, and the tool definition's
// resume flag cleared for "Define or Modify Tool".
#include "engine/exec/command_entries.h"
#include "engine/files/nc_services.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_links.h"

namespace {

constexpr std::int32_t FIRST_MACHINING_ITEM = 2;  // "Point to Point"
constexpr std::int32_t LAST_MACHINING_ITEM = 8;  // "CL-File Edit"
constexpr std::int32_t DEFINE_TOOL_ITEM = 11;

void run_definition() {
  CMDSTA.step = 1;
  call_worker(WORKER(define_nc_from_point));
}

}  // namespace

void enter_nc_menu_page() { run_definition(); }

bool take_nc_menu_choice(std::int32_t item) {
  if (item >= FIRST_MACHINING_ITEM && item <= LAST_MACHINING_ITEM) {
    // The definition reads the item from CMDSTA.sub_item, which the page
    // sets from its table only afterwards.
    run_definition();
    // The done key at its FROM or RAPTO list: the page again.
    if (CMDSTA.key_status == 0) return false;
  }
  if (item == DEFINE_TOOL_ITEM) NCSTATE.resume_flag = 0;
  return true;
}
