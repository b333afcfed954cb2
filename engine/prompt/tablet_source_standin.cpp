// Stand-in until the tablet source is built: the tablet has nothing to
// report, so the reader reads again.
#include "engine/prompt/tablet_source.h"

bool poll_tablet() { return false; }
