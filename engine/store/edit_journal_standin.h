// What the edit-journal stand-in was asked to record, so that the store's
// journalling can be checked before the journal is built. Goes with the
// stand-in.
#pragma once

#include <cstdint>
#include <deque>

struct JournalRequest {
  char letter = 0;
  std::int32_t id = 0;
  std::int32_t mode = 0;
};

// The latest requests, oldest first; only the last 1,024 are kept.
extern std::deque<JournalRequest> journal_requests;
