// Stand-in until the pattern commands, the region-select modals and the help
// viewer are built: each records its call and goes back to the operations
// menu.
#include "engine/files/drawing_management.h"

#include "engine/exec/command_entries.h"

void set_region_select_modals() { unbuilt_worker("set_region_select_modals"); }
void run_patterns_command() { unbuilt_worker("run_patterns_command"); }
void define_pattern_command() { unbuilt_worker("define_pattern_command"); }
void ask_pattern_to_retrieve() { unbuilt_worker("ask_pattern_to_retrieve"); }
void read_pattern_file() { unbuilt_worker("read_pattern_file"); }
void place_pattern_entities() { unbuilt_worker("place_pattern_entities"); }
void show_pattern_library() { unbuilt_worker("show_pattern_library"); }
std::int32_t locate_pattern_file() { unbuilt_worker("locate_pattern_file"); }
void store_pattern_command() { unbuilt_worker("store_pattern_command"); }
void launch_help_viewer() { unbuilt_worker("launch_help_viewer"); }
