// Stand-in until the coordinate key-in and echo routine is built: coord draws
// no view vectors.
#include "engine/prompt/view_vectors.h"

void coord() {}
