// The shared run loop of the link-running fixtures: the stops and the run.
#include "tests/engine/exec/link_stops.h"

#include <utility>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_table.h"

namespace {

// Runs one entry as a link inside the dispatcher, with stops standing in for the other links from
// 0 to LINK_LAST, and reports where control went. Table entries take no arguments, so the entry,
// its link number and the result pass through these variables, which each run sets afresh; runs
// therefore cannot be nested.
std::function<void()> tested_entry;
std::int32_t tested_link = 0;
bool tested_entered = false;
StoppedRun stopped;

void note_stop(std::int32_t n) {
  stopped.reached = n;
  stopped.link_word = CMDSTA.link;
  stopped.step_word = CMDSTA.step;
  // Ends the run, so both CMDSTA words have to be copied before it.
  clink(LINK_END);
}

// The link under test runs once; a transfer back to it stops there too.
void run_tested_once() {
  if (!tested_entered) {
    tested_entered = true;
    tested_entry();
    return;
  }
  note_stop(tested_link);
}

template <int N>
void stop_at() {
  note_stop(N);
}

// An entry is not told its own number, so each link gets a function of its own: STOPS[53] is
// stop_at<53>, which notes 53.
template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_stops(std::index_sequence<I...>) {
  return {&stop_at<static_cast<int>(I)>...};
}
constexpr auto STOPS = make_stops(std::make_index_sequence<LINK_LAST + 1>{});

}  // namespace

StoppedRun run_link_with_stops(std::int32_t n, std::function<void()> entry) {
  tested_entry = std::move(entry);
  tested_link = n;
  tested_entered = false;
  stopped = {};
  for (std::int32_t m = 0; m <= LINK_LAST; ++m)
    set_link_entry(m, m == n ? run_tested_once : STOPS[static_cast<std::size_t>(m)]);
  std::int32_t link = n;
  clink(link);
  stopped.ended_with = link;
  return stopped;
}

void SavedLinkTable::save() {
  for (std::int32_t n = LINK_FIRST; n <= LINK_LAST; ++n)
    entries_[static_cast<std::size_t>(n - LINK_FIRST)] = link_table[n - LINK_FIRST];
}

void SavedLinkTable::restore() const {
  for (std::int32_t n = LINK_FIRST; n <= LINK_LAST; ++n) set_link_entry(n, entry(n));
}
