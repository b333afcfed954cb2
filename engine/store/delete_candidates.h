// The collector of the bulk deletions (all displayed, not displayed, of a
// displayed or not displayed type, of a level).
#pragma once

#include <cstdint>

// Asks the question of the bulk-delete mode in the delete command's mode word
// and appends the ids to delete to the word stream opened at block `position`;
// the count goes to CONWRK.pick_list[0]. "[" leaves CMDSTA.key_status 0 and
// No leaves CMDSTA.reply 2.
void run_delete_command(std::int32_t position, std::int32_t mode);
