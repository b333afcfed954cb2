// The help viewer.
#pragma once

// Starts the help viewer at the current help context (ICNTL.help_context)
// and returns.
void launch_help_viewer();
