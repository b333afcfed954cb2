// The link trace of the command entries into "halt.txt".
#include "engine/exec/link_trace.h"

#include <filesystem>

#include "platform/units/units.h"

namespace {
std::int32_t trace_on = 0;  // 1 after "halt.txt" was found and opened
std::int32_t looked_for = 0;  // 1 after the first call looked for it
}  // namespace

void reset_link_trace() {
  close_link_trace();
  looked_for = 0;
}

void close_link_trace() {
  // A trace that cannot be closed cleanly changes nothing of the run.
  if (trace_on == 1) (void)units::close_unit(LINK_TRACE_UNIT);
  trace_on = 0;
}

void halt(std::int32_t& n) {
  if (trace_on == 1) {
    // A trace that cannot be written must not stop the command it traces.
    (void)units::write_text(LINK_TRACE_UNIT, " HALT; CLX" + units::format_integer(n, 4));
    return;
  }
  if (looked_for == 0) {
    looked_for = 1;
    std::error_code ec;
    if (std::filesystem::exists("halt.txt", ec)) {
      units::OpenSpec spec;
      spec.file = "halt.txt";
      spec.status = units::Status::Unknown;
      if (units::open_unit(LINK_TRACE_UNIT, spec) == 0) trace_on = 1;
    }
  }
}
