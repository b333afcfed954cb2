// Stand-in until group and composite highlighting is built: the entity is
// added to or taken out of the selection (eg07 carries the members) and shown
// in the selection look when added.
#include "engine/exec/block_icntl.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_sets.h"

void highlight_entity_and_members(std::int32_t id) {
  const std::int32_t mode = ICNTL.select_mode == 1 ? 1 : 0;
  eg07(id, mode);
  if (mode == 1) show_selection_look(id);
}
