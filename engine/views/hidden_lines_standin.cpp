// Stand-in until hidden-line removal is built: the command records its call
// and goes back to the operations menu (the arrays stay held for the next run).
#include "engine/exec/command_entries.h"
#include "engine/exec/work_arrays.h"

void remove_hidden_lines(std::span<void* const>) { unbuilt_worker("remove_hidden_lines"); }
