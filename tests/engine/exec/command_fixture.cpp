// The command fixture: links run with a recording worker runner.
#include "tests/engine/exec/command_fixture.h"

#include <filesystem>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/views/block_viewst.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"

// The two globals below carry what a running link does back to the test: the recorder appends
// worker names to the list and calls the action if one is set. run_link picks the entry from the
// saved table, and run_as_link swaps the recorder in, runs the link with stops and packs the
// outcome in a LinkRun. SetUp must come first, since it saves the link table that run_link reads
// and TearDown restores.
std::vector<std::string> recorded_workers;
void (*recorder_action)(const Worker&) = nullptr;

namespace {

void record_worker(const Worker& w) {
  // The name goes in before the action runs, so an action finds its own worker last in the list.
  recorded_workers.emplace_back(w.name);
  if (recorder_action) recorder_action(w);
}

}  // namespace

void CommandFixture::SetUp() {
  EntityStoreFixture::SetUp();
  saved_links_.save();
  ASSERT_TRUE(start_console_in(box_.path()));
  type_lines({});
  clear_unbuilt_worker_calls();
  recorded_workers.clear();
  recorder_action = nullptr;
}

void CommandFixture::TearDown() {
  set_worker_runner(nullptr);
  saved_links_.restore();
  (void)units::close_unit(5);  // not open is not an error
  (void)units::close_unit(6);  // not open is not an error
  reset_console_keys();
  EntityStoreFixture::TearDown();
}

LinkRun CommandFixture::run_link(std::int32_t n, bool record) {
  LinkEntry entry = saved_links_.entry(n);
  // An empty entry runs link 2's, as the dispatcher does.
  if (entry == nullptr) entry = saved_links_.entry(LINK_OPERATIONS_MENU);
  return run_as_link(n, entry, record);
}

LinkRun CommandFixture::run_as_link(std::int32_t n, LinkEntry entry, bool record) {
  recorded_workers.clear();
  // The runner that was set before is put back after the run, so the recorder does not outlast it.
  const WorkerRunner previous = set_worker_runner(record ? record_worker : nullptr);
  const StoppedRun stopped = run_link_with_stops(n, entry);
  set_worker_runner(previous);
  LinkRun r;
  r.reached = stopped.reached;
  r.ended_with = stopped.ended_with;
  // This is a copy, so the clear at the start of the next run leaves earlier results intact.
  r.workers = recorded_workers;
  // With reached at -1 no stop noted the word, so the present CMDSTA.link is taken.
  r.link_word = stopped.reached >= 0 ? stopped.link_word : CMDSTA.link;
  return r;
}

void CommandFixture::type_lines(const std::vector<std::string>& lines) {
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", lines));
}

std::vector<std::string> CommandFixture::console_lines() {
  units::flush_all_units();
  return testsupport::read_lines(box_.path() / "console.txt");
}
