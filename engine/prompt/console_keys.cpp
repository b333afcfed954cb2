// Keys from console lines: one line read from unit 5 is handed out key by key.
#include "engine/prompt/console_keys.h"

#include <string>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "platform/os/stop_signals.h"
#include "platform/units/units.h"

namespace {
constexpr std::size_t CONSOLE_LINE_CHARS = 256;

std::string console_line;
std::size_t console_length = 0;
std::size_t next_position = 1;  // 1-based
}  // namespace

void reset_console_keys() {
  console_line.clear();
  console_length = 0;
  next_position = 1;
}

std::int32_t link_ending_stopped_run() { return SYSMOD.drawing_modified == 1 ? LINK_END_WITH_SAVE : LINK_END; }

void end_run_on_stop_signal() {
  if (stop_signal_received() != 0) transfer_to_link(link_ending_stopped_run());
}

void read_console_key(std::int32_t& key) {
  if (next_position > console_length) {
    end_run_on_stop_signal();
    // What was written so far must be on the console before the wait.
    units::flush_all_units();
    std::string record;
    if (units::read_text(5, record) != 0) {
      reset_console_keys();
      end_run_on_stop_signal();
      // The input is gone: work not yet saved goes to the recovery drawing
      // rather than being lost; a saved drawing is left as it is.
      clink(SYSMOD.drawing_modified == 1 ? LINK_END_WITH_SAVE : LINK_END);
      key = ']';
      return;
    }
    // A line typed or piped with a carriage return before its line feed.
    if (!record.empty() && record.back() == '\r') record.pop_back();
    if (record.size() > CONSOLE_LINE_CHARS) record.resize(CONSOLE_LINE_CHARS);
    console_line = std::move(record);
    console_length = trimmed_length(console_line);
    next_position = 1;
    if (console_length == 0) {
      key = 10;
      return;
    }
  }
  key = static_cast<unsigned char>(console_line[next_position - 1]);
  ++next_position;
}
