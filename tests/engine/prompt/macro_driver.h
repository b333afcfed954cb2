// Runs a macro in this process as the program does: an operations menu
// stand-in asks the interpreter for keys as the input reader does, and the
// real macro-continuation link takes the hand-offs of the statements that
// make or change entities (repeat mode sends eg08 straight back to it).
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/macro_run.h"

namespace macro_driver {

// What a run gave: the keys in order, and how it stopped.
struct Outcome {
  std::vector<std::int32_t> keys;
  bool waiting = false;  // the macro waits for the user's own input
};

inline Outcome& outcome() {
  static Outcome o;
  return o;
}
inline std::size_t& most_keys() {
  static std::size_t n = 1000;
  return n;
}

// The operations menu's input wait while a macro runs: the pending key
// first, then one call of the interpreter per key.
inline void operations_menu_stand_in() {
  Outcome& o = outcome();
  if (MACSTA.key_pending == 1 && MACSTA.prompt_busy == 0) {
    MACSTA.key_pending = 0;
    if (MACSTA.state == 1) o.keys.push_back(MACSTA.key);
  }
  while (MACSTA.state == 1 && MACSTA.prompt_busy != 1 && o.keys.size() < most_keys()) {
    MACSTA.key_pending = 1;
    std::int32_t key = 0, status = -1;
    run_macro(key, status, 1);
    const bool given = MACSTA.key_pending == 1;
    MACSTA.key_pending = 0;
    if (MACSTA.state != 1 || !given || MACSTA.prompt_busy == 1) break;
    o.keys.push_back(key);
  }
  o.waiting = MACSTA.state == 1 && MACSTA.prompt_busy == 1;
  clink(-1);
}

// The lines of `text`, split at '\n'.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Starts the loaded macro and runs it until it ends, waits for the user or
// gave `most` keys. Link 2's entry is the stand-in while it runs.
inline Outcome run_loaded(std::size_t most = 1000) {
  const LinkEntry menu = link_entry(LINK_OPERATIONS_MENU);
  set_link_entry(LINK_OPERATIONS_MENU, operations_menu_stand_in);
  outcome() = {};
  most_keys() = most;
  CMDSTA.repeat_mode = 1;
  CMDSTA.link = LINK_OPERATIONS_MENU;
  MACSTA.state = 1;
  MACSTA.prompt_busy = 0;
  MACSTA.key_pending = 0;
  std::int32_t link = LINK_OPERATIONS_MENU;
  clink(link);
  set_link_entry(LINK_OPERATIONS_MENU, menu);
  return outcome();
}

// Loads macro text as a macro file's lines and runs it.
inline Outcome run_text(const std::string& text, std::size_t most = 1000) {
  if (!load_macro_lines(lines_of(text))) return {};
  return run_loaded(most);
}

}  // namespace macro_driver
