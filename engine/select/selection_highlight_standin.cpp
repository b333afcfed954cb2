// Stand-in until selection is built: there is no highlight to refresh.
#include "engine/select/selection_highlight.h"

void eg01a() {}
