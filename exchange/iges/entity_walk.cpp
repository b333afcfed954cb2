// The interchange writers' entity walk and its break key.
#include "exchange/iges/entity_walk.h"

#include "engine/exec/block_icntl.h"
#include "engine/store/entity_read.h"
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
    eu01a(id);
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
