// The run loop the link-running fixtures share: one entry run as a link
// inside the dispatcher, every other link replaced by a stop that notes
// where the run went, and the link table kept and put back around it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"

// How a run inside a link ended.
struct StoppedRun {
  std::int32_t reached = -1;  // the link transferred to, or -1 when the entry returned
  std::int32_t link_word = 0;  // CMDSTA.link when that link was reached
  std::int32_t step_word = 0;  // CMDSTA.step then
  std::int32_t ended_with = 0;  // the link number the dispatcher ended with
};

// Runs `entry` as the entry of link `n` in the dispatcher. Every link of 0
// to LINK_LAST other than `n` stops the run on arrival, and so does a
// transfer back to `n`. The stops stay in the table: a fixture keeps the
// table with SavedLinkTable and puts it back after the test.
StoppedRun run_link_with_stops(std::int32_t n, std::function<void()> entry);

// The link table's entries as they were, every link from LINK_FIRST on
// (empty ones empty: link_entry() would give link 2's entry for them).
class SavedLinkTable {
 public:
  void save();
  void restore() const;
  // The entry link `n` had when saved.
  LinkEntry entry(std::int32_t n) const { return entries_[static_cast<std::size_t>(n - LINK_FIRST)]; }

 private:
  std::array<LinkEntry, LINK_TABLE_SIZE> entries_{};
};
