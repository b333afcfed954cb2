// The interchange writers' entity walk and its break key; the readers' undo of an import.
#include "exchange/iges/entity_walk.h"

#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/property_records.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor.h"

namespace {

// Entities between two looks at the window's break key.
constexpr std::int32_t ENTITIES_PER_BREAK_POLL = 64;

}  // namespace

bool walk_entities_until_break(const std::function<bool(std::int32_t)>& visit) {
  bool stopped = false;
  register_abort_key();
  std::int32_t id = 0;
  for (std::int32_t walked = 0;; ++walked) {
    // eu01a steps `id` on from the value it holds, starting at 0, and a negative id marks the end
    // of the walk.
    eu01a(id);
    // The remainder is zero for counts 0, 64, 128 and so on, so the key is looked at before the
    // first visit too. The request flag itself is tested on each pass.
    if (walked % ENTITIES_PER_BREAK_POLL == 0 && poll_abort_key() != 0) ICNTL.abort_request = 1;
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      stopped = true;
      break;
    }
    if (id < 0 || !visit(id)) break;
  }
  unregister_abort_key();
  return stopped;
}

void delete_entities_made_since(std::int32_t first_seq) {
  std::vector<std::int32_t> made;
  // The ids are gathered before anything is deleted, and eu02 brings each header into ENTHDR for
  // the sequence test.
  for (const std::int32_t id : all_entity_ids(-1)) {
    eu02(id);
    if (ENTHDR.seq_no >= first_seq) made.push_back(id);
  }
  const std::int32_t kept = ATTMOD.fast_delete;
  ATTMOD.fast_delete = 1;
  // Liveness is tested again here because an earlier deletion in this loop may already have taken
  // the entity.
  for (const std::int32_t id : made)
    if (is_live_entity(id)) eu15(id);
  ATTMOD.fast_delete = kept;
}
