// The dispatcher loop behind clink and the lookup of a link's entry.
#include "engine/exec/link_dispatch.h"

#include "engine/exec/engine_main.h"
#include "engine/exec/link_table.h"
#include "engine/prompt/console_keys.h"
#include "engine/window/window_services.h"
#include "platform/os/stop_signals.h"

std::int32_t link_cursor_state = -1;

namespace {

// 1 until the dispatcher loop runs; the loop sets it back when it ends so a
// later first call (a test, or a restarted engine) starts a fresh loop.
std::int32_t link_first_call = 1;
std::int32_t entered_link = LINK_END;

std::int32_t normalise_link(std::int32_t n) {
  if (n > LINK_LAST) return LINK_OPERATIONS_MENU;
  // Numbers below -4 index past the table when compared without sign: they
  // run the operations menu too.
  if (n < LINK_FIRST) return LINK_OPERATIONS_MENU;
  return n;
}

struct LoopGuard {
  ~LoopGuard() { link_first_call = 1; }
};

}  // namespace

bool link_dispatcher_active() { return link_first_call == 0; }

std::int32_t running_link() { return entered_link; }

void abandon_link_dispatcher() { link_first_call = 1; }

LinkEntry link_entry(std::int32_t n) {
  n = normalise_link(n);
  if (n >= LINK_END_AFTER_FAULT && n <= LINK_END) return nullptr;
  LinkEntry e = link_table[n - LINK_FIRST];
  return e ? e : link_table[LINK_OPERATIONS_MENU - LINK_FIRST];
}

void set_link_entry(std::int32_t n, LinkEntry entry) {
  if (n < LINK_FIRST || n > LINK_LAST) return;
  link_table[n - LINK_FIRST] = entry;
}

void transfer_to_link(std::int32_t n) {
  clink(n);
  throw LinkTransfer{n};
}

void clink(std::int32_t& n) {
  if (link_first_call == 0) throw LinkTransfer{n};

  link_first_call = 0;
  LoopGuard guard;
  std::int32_t next = n;
  for (;;) {
    next = normalise_link(next);
    n = next;
    set_cursor_shape(link_cursor_state);
    LinkEntry entry = link_entry(next);
    if (entry == nullptr) return;  // -4..-1: the run ends
    entered_link = next;
    try {
      entry();
      return;  // an entry that returns ends the run with its link number
    } catch (const LinkTransfer& t) {
      next = t.link;
    }
    // The shutdown's own links (the recovery save) run to their end.
    if (next >= 0 && stop_signal_received() != 0 && engine_startup.shutdown_done == 0) next = link_ending_stopped_run();
  }
}
