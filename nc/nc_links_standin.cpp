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

}  // namespace

void lathe_command() { not_yet_available("Lathe"); }
