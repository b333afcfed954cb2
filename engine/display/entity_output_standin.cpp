// Stand-in until the output pipeline is built: a new entity's output only
// starts with no stroke drawn and the pen up.
#include "engine/display/entity_output.h"

#include "engine/store/saved_state.h"

void begin_entity_output(std::int32_t, std::int32_t) {
  DSPSTA.entity_visible = 0;
  DSPSTA.pen_down = 0;
}
