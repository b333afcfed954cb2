// Storage of the shared blocks of this folder.
#include "output/block_gbrfmt.h"
#include "output/block_plotst.h"
#include "output/block_pltmod.h"

GbrfmtBlock GBRFMT{};
PlotstBlock PLOTST{};
PltmodBlock PLTMOD{};

#include "output/plot_file.h"

float print_pen_widths[16] = {};

#include "output/page_choice.h"

std::int32_t plot_paper_code = PAPER_LETTER;
std::int32_t plot_color_mode = 1;
