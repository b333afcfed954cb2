// Stand-in until the display passes are built: nothing is drawn; the entity
// becomes the last one and the running command is entered again at once, as
// the display pass would after drawing it.
#include "engine/select/new_entity_link.h"

#include "engine/store/saved_state.h"
#include "engine/exec/link_dispatch.h"

void eg08(std::int32_t& id) {
  ENTHDR.adcom_last_entity = id;
  transfer_to_link(CMDSTA.link);
}
