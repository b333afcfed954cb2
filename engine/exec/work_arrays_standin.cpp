// Stand-in until the work-array runners are built: the commands record their
// call and go back to the operations menu.
#include "engine/exec/work_arrays.h"

#include "engine/exec/command_entries.h"

bool alloc_dxf_work_arrays() { unbuilt_worker("alloc_dxf_work_arrays"); }
void run_dxf_with_work_arrays() { unbuilt_worker("run_dxf_with_work_arrays"); }
void free_dxf_work_arrays() { }
bool run_hidden_line_removal() { unbuilt_worker("run_hidden_line_removal"); }
