// The edit journal: every change to the entity store is recorded before or as
// it happens, so that it can be undone and redone.
#pragma once

#include <cstdint>

// Records entity `id` for undo: letter 'E' created, 'D' deleted, 'M' moved,
// 'T' curve data changed, 'R' drafting entity rebuilt, 'P' properties
// changed, 'X' nothing. The id names the entity in its state before the
// change (after it for 'E'); mode 4 is a full copy, any other mode normal.
void write_journal_record(char letter, std::int32_t id, std::int32_t mode);
