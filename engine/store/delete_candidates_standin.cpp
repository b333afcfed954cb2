// Stand-in until the bulk-delete collector of the store is built: it collects
// nothing and answers as the back key, so the delete command goes back to its
// menu.
#include "engine/store/delete_candidates.h"

#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"

void run_delete_command(std::int32_t, std::int32_t) {
  CONWRK.pick_list[0] = 0;
  CMDSTA.key_status = 0;
}
