// Command entry routines of the engine's own links.
//
// Until the commands are built, each entry only traces its link, records it
// as the current link and returns, which ends the run with that link number.
#pragma once

#include <cstdint>

#include "engine/store/saved_state.h"
#include "engine/exec/link_trace.h"

template <int N>
void engine_command_entry() {
  std::int32_t n = N;
  halt(n);
  CMDSTA.link = N;
}

// Entry of a link served by a subsystem that is not built yet: traces the
// link, records it and goes on with `next`.
[[noreturn]] void pass_through_link(std::int32_t n, std::int32_t next);
