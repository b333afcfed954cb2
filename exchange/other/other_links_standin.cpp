// Stand-in until the bulk-data file command is built: the bulk-data link
// traces its number and goes on to the operations menu.
#include "exchange/other/other_links.h"

#include "engine/exec/command_entries.h"
#include "engine/exec/link_numbers.h"

void run_blk_file_command() { pass_through_link(199, LINK_OPERATIONS_MENU); }
