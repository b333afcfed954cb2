// Design element library link (stand-in until the library is built).
#pragma once

void run_design_library_command();
