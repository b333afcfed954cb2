// The attribute editor's keystroke swap over the command keystroke table.
#include "shell/frame/attribute_keys.h"

#include <utility>

#include "engine/exec/block_icntl.h"
#include "engine/window/wait_bridge.h"
#include "shell/frame/command_keys.h"

namespace {

// Editor option ids, Edit-menu command ids, how many.
struct KeyRun {
  std::int32_t editor, command, count;
};
constexpr KeyRun RUNS[] = {
    {0x41A6, 0x4172, 10},  // line types 1-10
    {0x41B0, 0x417D, 24},  // level, pens 1-8, colours 1-15
    {0x41C8, 0x4196, 8},  // weights 1-8
    {0x41D0, 0x419F, 1},  // area fill
    {0x4224, 0x416D, 4},  // pens 9-12
    {0x402A, 0x417C, 1},  // pen 13
    {0x402C, 0x4195, 1},  // pen 14
    {0x4056, 0x419E, 1},  // pen 15
    {0x4058, 0x4021, 1},  // pen 16
};

void swap_all_runs() {
  for (const KeyRun& r : RUNS) swap_command_key_words(r.editor, r.command, r.count);
}

bool keyed(std::int32_t id) { return id >= FIRST_KEYED_COMMAND && id <= LAST_KEYED_COMMAND; }

}  // namespace

void swap_command_key_words(std::int32_t first, std::int32_t second, std::int32_t count) {
  auto& table = command_key_table();
  for (std::int32_t k = 0; k < count; ++k) {
    if (!keyed(first + k) || !keyed(second + k)) continue;
    std::swap(table[static_cast<std::size_t>(first + k - FIRST_KEYED_COMMAND)],
              table[static_cast<std::size_t>(second + k - FIRST_KEYED_COMMAND)]);
  }
}

void swap_in_attribute_keys() {
  if (ICNTL.attribute_keys == 1) return;
  ICNTL.attribute_keys = 1;
  swap_all_runs();
}

void restore_command_keys() {
  if (ICNTL.attribute_keys == 0) return;
  ICNTL.attribute_keys = 0;
  swap_all_runs();
}
