// Macro and journal state words of the input layer.
#pragma once

#include <cstdint>

struct MacstaBlock {
  std::int32_t state;  // 0 idle, 1 running, 2 recording
  std::int32_t step_mode;  // single-step
  std::int32_t prompt_busy;  // 1 while a macro waits for the user's own input
  std::int32_t key;  // a key produced by a macro and not yet returned
  std::int32_t key_pending;
  std::int32_t bulk_create;  // 1 while importers create entities
  std::int32_t journal_off;
  std::int32_t journal_suspend;
  std::int32_t undo_replaying;
  std::int32_t journal_to_redo;
  std::int32_t pick_at_crosshair;  // 1 while link 5 picks at the crosshair, so a macro records the pick

  // Other names of words above (shared storage).
  static std::int32_t& journal_suspended;
};

extern MacstaBlock MACSTA;

inline std::int32_t& MacstaBlock::journal_suspended = MACSTA.journal_suspend;
