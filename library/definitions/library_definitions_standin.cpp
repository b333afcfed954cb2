// Stand-in until the part definitions are built: each unbuilt definition
// shows library message 5 ("This Command Is Not Implemented In This
// Release") and returns to the main menu. Set screws and holes replace
// theirs with LIB-6, pipe fittings with LIB-7, teeth and symbols with LIB-8,
// slots and the miscellaneous components with LIB-9; each deletes its
// function here.
#include "library/definitions/library_definitions.h"

#include "library/core/library_command.h"

void define_slot() { show_library_message(5); }
void define_gear_teeth() { show_library_message(5); }
void define_pipe_fitting() { show_library_message(5); }
void define_drafting_symbol() { show_library_message(5); }
void define_misc_component() { show_library_message(5); }
