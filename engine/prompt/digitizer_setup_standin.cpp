// Stand-in until the digitizer tablet set-up is built: it returns at once.
#include "engine/prompt/digitizer_setup.h"

void configure_digitizer_tablet() {}
