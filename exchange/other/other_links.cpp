#include "exchange/other/other_links.h"

#include "engine/exec/command_entries.h"

void run_blk_file_command() {
  pass_through_link(199, 2);
}
