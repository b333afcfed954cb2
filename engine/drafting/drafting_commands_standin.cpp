// Stand-in until drafting is built: each command or builder records its call
// and goes back to the operations menu.
#include "engine/drafting/drafting_commands.h"

#include "engine/exec/command_entries.h"

std::int32_t linear_dimension_flag = 0;

void run_note_file_io_cmd() { unbuilt_worker("run_note_file_io_cmd"); }
void run_detail_magnification_cmd() { unbuilt_worker("run_detail_magnification_cmd"); }
