// Stand-in until the return-to-menu routines are built: only the transfer
// that follows a database error.
#include "engine/exec/return_to_menu.h"

#include <cstdint>
#include <cstdlib>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/block_adcom.h"

void go_to_link_after_db_error() {
  CMDSTA.option_word = 30;
  CMDSTA.menu_group = 0;
  std::int32_t link = ADCOM.return_link;
  clink(link);
  std::abort();  // clink transfers once the dispatcher runs
}
