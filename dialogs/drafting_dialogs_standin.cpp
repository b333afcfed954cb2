// Stand-in until the drafting annotation dialogs are built: the radial
// dimension dialog answers as if OK took its opening choices (leader tail
// from the start of the text, arrow from the centre, a centre cross, arrows
// inside, no places).
#include "engine/window/drafting_dialogs.h"

#include "engine/construct/block_conwrk.h"

std::int32_t run_radial_dimension_dialog(std::int32_t& drafting_code) {
  CONWRK.places = 0;
  if (drafting_code == 37)
    CONWRK.head[8] = 0;
  else
    CONWRK.head[9] = 4096;
  return 1;
}
