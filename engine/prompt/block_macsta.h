// Shared block MACSTA: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct MacstaBlock {
  std::int32_t bulk_create;
  std::int32_t journal_off;
  std::int32_t journal_suspend;
  std::int32_t journal_suspended;
  std::int32_t journal_to_redo;
  std::int32_t key;
  std::int32_t key_pending;
  std::int32_t prompt_busy;
  std::int32_t state;
  std::int32_t step_mode;
  std::int32_t undo_replaying;
};

extern MacstaBlock MACSTA;
