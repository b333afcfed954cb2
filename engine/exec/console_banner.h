// The banner the engine prints on the console at start-up.
#pragma once

void print_console_banner();
