// Storage of the shared blocks of this folder.
#include "engine/geom/block_geoscr.h"

GeoscrBlock GEOSCR{};
