// Stand-in until the DXF translator is built: the command records its call
// and goes back to the operations menu (the arrays stay held for the next run).
#include "engine/exec/command_entries.h"
#include "engine/exec/work_arrays.h"

void run_dxf_translator(std::span<void* const>) { unbuilt_worker("run_dxf_translator"); }
