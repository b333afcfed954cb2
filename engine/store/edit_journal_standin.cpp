// Stand-in until the edit journal is built: records which entries were asked
// for and writes nothing.
#include "engine/store/edit_journal.h"
#include "engine/store/edit_journal_standin.h"

std::deque<JournalRequest> journal_requests;

void write_journal_record(char letter, std::int32_t id, std::int32_t mode) {
  constexpr std::size_t kept = 1024;
  if (journal_requests.size() >= kept) journal_requests.pop_front();
  journal_requests.push_back({letter, id, mode});
}
