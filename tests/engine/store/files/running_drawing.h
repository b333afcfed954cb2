// The running drawing written out as a drawing file, as a host of either
// byte order would write it: the test's own small save.
#pragma once

#include "tests/engine/store/files/drawing_fixtures.h"

namespace fixtures {

// The entry, the header area (the state image, the page directory and
// "PHD:" with release 4.1), the directory overflow and the data blocks of
// the running drawing. Changed pages are written back first. Character
// words of the header come as the writing host holds them.
DrawingImage image_of_running_drawing(bool big_endian_writer);

}  // namespace fixtures
