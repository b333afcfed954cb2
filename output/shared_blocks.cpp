// Storage of the shared blocks of this folder.
#include "output/block_gbrfmt.h"
#include "output/block_plotst.h"
#include "output/block_pltmod.h"

GbrfmtBlock GBRFMT{};
PlotstBlock PLOTST{};
PltmodBlock PLTMOD{};

#include "output/plot_file.h"

float print_pen_widths[16] = {};
