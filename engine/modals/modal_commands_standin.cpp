// Stand-in until the System Modals and drafting modals commands are built:
// both return at once with every modal as it was, so the wait goes on.
#include "engine/modals/modal_commands.h"

void set_system_modals() {}
void set_drafting_modals() {}
