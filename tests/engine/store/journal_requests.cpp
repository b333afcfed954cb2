// The record of the store's calls to the edit journal that the store tests check.
#include "tests/engine/store/journal_requests.h"

#include "engine/store/edit_journal.h"

std::deque<JournalRequest> journal_requests;

// The linker sends every call of write_journal_record from the library here
// (--wrap); the real routine is then reached as __real_<name>.
extern "C" void __real__Z20write_journal_recordcii(char letter, std::int32_t id, std::int32_t mode);
extern "C" void __wrap__Z20write_journal_recordcii(char letter, std::int32_t id, std::int32_t mode) {
  constexpr std::size_t kept = 1024;
  if (journal_requests.size() >= kept) journal_requests.pop_front();
  journal_requests.push_back({letter, id, mode});
  __real__Z20write_journal_recordcii(letter, id, mode);
}
