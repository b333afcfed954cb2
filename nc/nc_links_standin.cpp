// Stand-in until the NC commands' workers are built: each worker below shows
// "<item> Not Yet Available" for the NC menu item it belongs to, waits for a
// key and goes back to the menu, which shows the NC menu page again. A worker
// that is built takes its row out of this file.
#include "nc/nc_links.h"

#include <string>
#include <string_view>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"

namespace {

// Two lines: the longer items do not fit one message line with the words.
[[noreturn]] void not_yet_available(std::string_view item) {
  const Prompt36 lines[2] = {Prompt36(std::string(item) + "/"), Prompt36("Not Yet Available")};
  show_message_wait_key(lines);
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// The surfacing links serve both surfacing items of the NC menu.
std::string_view surfacing_item() { return CMDSTA.sub_item == 2 ? "5-Axis End Cutting" : "3-Axis Milling"; }

}  // namespace

void surfacing_command() { not_yet_available(surfacing_item()); }
void compute_surface_cut_spacing() { not_yet_available(surfacing_item()); }
void set_up_surface_patch() { not_yet_available(surfacing_item()); }
void next_five_axis_strip() { not_yet_available(surfacing_item()); }
void generate_surface_path() { not_yet_available(surfacing_item()); }
void generate_cut_pages() { not_yet_available(surfacing_item()); }
void define_containment() { not_yet_available(surfacing_item()); }
void search_cut_crossings() { not_yet_available(surfacing_item()); }
void decide_cut_containment() { not_yet_available(surfacing_item()); }
void apply_cut_containment() { not_yet_available(surfacing_item()); }
void build_edge_chains() { not_yet_available(surfacing_item()); }
void absolute_motion_command() { not_yet_available("Absolute Tool Motion"); }
void absolute_path_points() { not_yet_available("Absolute Tool Motion"); }
