// Stand-in until the window layer sounds the beep.
#include "shell/bell.h"

void bell() {}
