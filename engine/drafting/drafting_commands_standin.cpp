// Stand-in until drafting is built: each command or builder records its call
// and goes back to the operations menu.
#include "engine/drafting/drafting_commands.h"

#include "engine/exec/command_entries.h"

std::int32_t linear_dimension_flag = 0;

void prompt_general_label() { unbuilt_worker("prompt_general_label"); }
void prompt_balloon() { unbuilt_worker("prompt_balloon"); }
void prompt_general_note() { unbuilt_worker("prompt_general_note"); }
void create_centerline() { unbuilt_worker("create_centerline"); }
void prompt_ordinate_dimension() { unbuilt_worker("prompt_ordinate_dimension"); }
void prompt_running_dimension() { unbuilt_worker("prompt_running_dimension"); }
void build_general_label() { unbuilt_worker("build_general_label"); }
void build_balloon() { unbuilt_worker("build_balloon"); }
void build_general_note() { unbuilt_worker("build_general_note"); }
void build_ordinate_dimension() { unbuilt_worker("build_ordinate_dimension"); }
void build_running_dimension() { unbuilt_worker("build_running_dimension"); }
void build_crosshatch_entity() { unbuilt_worker("build_crosshatch_entity"); }
void run_sectioning_cmd() { unbuilt_worker("run_sectioning_cmd"); }
void run_edit_drafting_cmd() { unbuilt_worker("run_edit_drafting_cmd"); }
void run_arrow_on_curve_cmd() { unbuilt_worker("run_arrow_on_curve_cmd"); }
void run_note_text_cmd() { unbuilt_worker("run_note_text_cmd"); }
void run_note_file_io_cmd() { unbuilt_worker("run_note_file_io_cmd"); }
void run_detail_magnification_cmd() { unbuilt_worker("run_detail_magnification_cmd"); }
void run_auto_recreation_cmd() { unbuilt_worker("run_auto_recreation_cmd"); }
