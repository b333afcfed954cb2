// The link trace of halt and the pass-through entry of links not built yet.
#include "engine/exec/link_trace.h"

#include <filesystem>

#include "engine/exec/command_entries.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {
std::int32_t trace_on = 0;
std::int32_t looked_for = 0;
}  // namespace

void reset_link_trace() {
  trace_on = 0;
  looked_for = 0;
}

void halt(std::int32_t& n) {
  if (trace_on == 1) {
    // A trace that cannot be written must not stop the command it traces.
    (void)units::write_text(16, " HALT; CLX" + units::format_integer(n, 4));
    return;
  }
  if (looked_for == 0) {
    looked_for = 1;
    std::error_code ec;
    if (std::filesystem::exists("halt.txt", ec)) {
      units::OpenSpec spec;
      spec.file = "halt.txt";
      spec.status = units::Status::Unknown;
      if (units::open_unit(16, spec) == 0) trace_on = 1;
    }
  }
}

void pass_through_link(std::int32_t n, std::int32_t next) {
  halt(n);
  CMDSTA.link = n;
  transfer_to_link(next);
}
