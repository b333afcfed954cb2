// Stand-in until the platform services of the executive are built.
#include "engine/exec/console_banner.h"

void print_console_banner() {}
