// Macro and journal state words of the input layer.
#pragma once

#include <cstdint>

struct MacstaBlock {
  std::int32_t state;  // 0 idle, 1 running, 2 recording
  std::int32_t step_mode;  // single-step
  std::int32_t prompt_busy;  // 1 while a macro waits for the user's own input
  std::int32_t key;  // a key produced by a macro and not yet returned
  std::int32_t key_pending;  // 1 while key holds a macro key for the input reader
  std::int32_t bulk_create;  // 1 while importers create entities
  std::int32_t journal_off;  // 1 while no undo journal is kept (imports switch it on for their run)
  std::int32_t journal_suspend;  // nonzero: created and changed entities write no edit-journal records
  std::int32_t undo_replaying;  // 1 while an undo replays the journal
  std::int32_t journal_to_redo;  // 1 while a replay journals into the redo journal
  std::int32_t pick_at_crosshair;  // 1 while link 5 picks at the crosshair, so a macro records the pick

  // Other names of words above; new code uses the storage name.
  static std::int32_t& journal_suspended;  // = MACSTA.journal_suspend
};

extern MacstaBlock MACSTA;

inline std::int32_t& MacstaBlock::journal_suspended = MACSTA.journal_suspend;
