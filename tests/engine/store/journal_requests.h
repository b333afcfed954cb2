// The calls the store makes to the edit journal, seen by the tests through
// the journal's observer (set_journal_record_observer), which this log sets
// for the whole test program.
#pragma once

#include <cstdint>
#include <deque>

struct JournalRequest {
  char letter = 0;
  std::int32_t id = 0;
  std::int32_t mode = 0;
};

// The latest calls, oldest first; only the last 1,024 are kept.
extern std::deque<JournalRequest> journal_requests;
