// The command fixture: links run with a recording worker runner.
#include "tests/engine/exec/command_fixture.h"

#include <filesystem>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_table.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/views/block_viewst.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"

std::vector<std::string> recorded_workers;
void (*recorder_action)(const Worker&) = nullptr;

namespace {

std::int32_t reached_link = -1;
std::int32_t link_word_at_stop = 0;

// The link under test runs once; a transfer back to it stops there too.
std::int32_t tested_link = 0;
LinkEntry tested_entry = nullptr;
bool tested_entered = false;

void run_tested_once() {
  if (!tested_entered) {
    tested_entered = true;
    tested_entry();
    return;
  }
  reached_link = tested_link;
  link_word_at_stop = CMDSTA.link;
  clink(LINK_END);
}

void record_worker(const Worker& w) {
  recorded_workers.emplace_back(w.name);
  if (recorder_action) recorder_action(w);
}

template <int N>
void stop_at() {
  reached_link = N;
  link_word_at_stop = CMDSTA.link;
  clink(LINK_END);
}

template <std::size_t... I>
constexpr std::array<LinkEntry, sizeof...(I)> make_stops(std::index_sequence<I...>) {
  return {&stop_at<static_cast<int>(I)>...};
}
constexpr auto STOPS = make_stops(std::make_index_sequence<LINK_LAST + 1>{});

}  // namespace

void CommandFixture::SetUp() {
  EntityStoreFixture::SetUp();
  // The table's own entries, empty ones empty: link_entry() would give link
  // 2's entry for them, and putting that back would leave them assigned.
  for (std::int32_t n = LINK_FIRST; n <= LINK_LAST; ++n) saved_entries_[n - LINK_FIRST] = link_table[n - LINK_FIRST];
  ICNTL.no_display = 1;
  VIEWST.window_height = 600;
  build_prompt_layout(7, 9);
  prompt_layout() = saved_prompt_layout();
  reset_console_keys();
  reset_menu_cache();
  engine_startup.cad_home = box_.str() + "/";
  (void)units::close_unit(6);  // not open is not an error
  units::OpenSpec spec;
  spec.file = (box_.path() / "console.txt").string();
  spec.status = units::Status::Replace;
  ASSERT_EQ(units::open_unit(6, spec), 0);
  type_lines({});
  clear_unbuilt_worker_calls();
  recorded_workers.clear();
  recorder_action = nullptr;
}

void CommandFixture::TearDown() {
  set_worker_runner(nullptr);
  for (std::int32_t n = LINK_FIRST; n <= LINK_LAST; ++n) set_link_entry(n, saved_entries_[n - LINK_FIRST]);
  (void)units::close_unit(5);  // not open is not an error
  (void)units::close_unit(6);  // not open is not an error
  reset_console_keys();
  EntityStoreFixture::TearDown();
}

LinkRun CommandFixture::run_link(std::int32_t n, bool record) {
  LinkEntry entry = saved_entries_[n - LINK_FIRST];
  // An empty entry runs link 2's, as the dispatcher does.
  if (entry == nullptr) entry = saved_entries_[LINK_OPERATIONS_MENU - LINK_FIRST];
  return run_as_link(n, entry, record);
}

LinkRun CommandFixture::run_as_link(std::int32_t n, LinkEntry entry, bool record) {
  tested_link = n;
  tested_entry = entry;
  tested_entered = false;
  for (std::int32_t m = 0; m <= LINK_LAST; ++m)
    set_link_entry(m, m == n ? run_tested_once : STOPS[static_cast<std::size_t>(m)]);
  recorded_workers.clear();
  reached_link = -1;
  link_word_at_stop = 0;
  const WorkerRunner previous = set_worker_runner(record ? record_worker : nullptr);
  std::int32_t link = n;
  clink(link);
  set_worker_runner(previous);
  LinkRun r;
  r.reached = reached_link;
  r.ended_with = link;
  r.workers = recorded_workers;
  r.link_word = reached_link >= 0 ? link_word_at_stop : CMDSTA.link;
  return r;
}

void CommandFixture::type_lines(const std::vector<std::string>& lines) {
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", lines));
}

std::vector<std::string> CommandFixture::console_lines() {
  units::flush_all_units();
  return testsupport::read_lines(box_.path() / "console.txt");
}
