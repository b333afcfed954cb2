// The road back to the command loop after an entity-database error.
#include "engine/exec/return_to_menu.h"

#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"

void go_to_link_after_db_error() {
  CMDSTA.option_word = 30;
  CMDSTA.menu_group = 0;
  transfer_to_link(ADCOM.return_link);
}
