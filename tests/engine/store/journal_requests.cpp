// The record of the store's calls to the edit journal that the store tests
// check: an observer of the journal, set for the whole test program before any
// test runs.
#include "tests/engine/store/journal_requests.h"

#include "engine/store/edit_journal.h"

std::deque<JournalRequest> journal_requests;

namespace {

void note_journal_request(char letter, std::int32_t id, std::int32_t mode) {
  constexpr std::size_t kept = 1024;
  if (journal_requests.size() >= kept) journal_requests.pop_front();
  journal_requests.push_back({letter, id, mode});
}

// Set at start-up: every test program that links this log sees every call.
[[maybe_unused]] const bool observer_set = [] {
  set_journal_record_observer(note_journal_request);
  return true;
}();

}  // namespace
