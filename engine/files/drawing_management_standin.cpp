// Stand-in until the pattern commands are built: each records its call and
// goes back to the operations menu. The help viewer shows the help topic
// through the window layer and returns.
#include "engine/files/drawing_management.h"

#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/window/window_services.h"

void run_patterns_command() { unbuilt_worker("run_patterns_command"); }
void define_pattern_command() { unbuilt_worker("define_pattern_command"); }
void ask_pattern_to_retrieve() { unbuilt_worker("ask_pattern_to_retrieve"); }
void read_pattern_file() { unbuilt_worker("read_pattern_file"); }
void place_pattern_entities() { unbuilt_worker("place_pattern_entities"); }
void show_pattern_library() { unbuilt_worker("show_pattern_library"); }
std::int32_t locate_pattern_file() { unbuilt_worker("locate_pattern_file"); }
void store_pattern_command() { unbuilt_worker("store_pattern_command"); }
// The help viewer returns to its caller (the input wait goes on waiting).
void launch_help_viewer() { show_help_topic(ICNTL.help_context); }
