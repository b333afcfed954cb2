// The common shape of the engine's command entries, the seam through which
// they call workers, and the record of the calls of stand-in workers.
#include "engine/exec/command_entries.h"

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_trace.h"
#include "engine/store/block_adcom.h"

namespace {

WorkerRunner worker_runner = nullptr;
std::vector<std::string> unbuilt_calls;

std::int32_t chooser_word(Choose word) {
  switch (word) {
    case Choose::SUB_ITEM: return CMDSTA.sub_item;
    case Choose::DRAFTING_KIND: return CMDSTA.drafting_kind;
    case Choose::DRAFTING_CODE: return CMDSTA.drafting_code;
    case Choose::MODE_WORD: return CONWRK.mode_word;
    case Choose::ALWAYS: break;
  }
  return 0;
}

std::int32_t next_link_of(const CommandEntry& e) {
  switch (e.next) {
    case Next::FIXED: return e.next_value;
    case Next::SAME: return CMDSTA.link;
    case Next::PREVIOUS: return CMDSTA.previous_link;
    case Next::RETURN: return ADCOM.return_link;
    case Next::VIEW_RETURN: return CMDSTA.view_return_link;
    case Next::REDRAW_RETURN: return CMDSTA.redraw_return_link;
    case Next::MENU:
    case Next::BY_WORKER: break;
  }
  return LINK_OPERATIONS_MENU;
}

}  // namespace

void call_worker(const Worker& worker) {
  if (worker.run == nullptr) return;
  if (worker_runner != nullptr)
    worker_runner(worker);
  else
    worker.run();
}

WorkerRunner set_worker_runner(WorkerRunner runner) {
  const WorkerRunner previous = worker_runner;
  worker_runner = runner;
  return previous;
}

const Worker& chosen_worker(const CommandEntry& e) {
  if (e.choose == Choose::ALWAYS) return e.worker;
  const std::int32_t w = chooser_word(e.choose);
  for (std::size_t i = 0; i < e.case_count; ++i)
    if (w >= e.cases[i].first && w <= e.cases[i].last) return e.cases[i].worker;
  return e.worker;
}

void run_command_entry(std::int32_t link, const CommandEntry& e) {
  std::int32_t traced = e.trace >= 0 ? e.trace : link;
  halt(traced);
  // The view-return flag is the first word of the integer work area. It is
  // 1 only between a run that ended and the next entry: a command entered
  // again by the redraw or the auto max-min it handed over to keeps the link
  // it came from (taking the redraw's link as its own way back, it would
  // never end).
  if (e.view_return && CONWRK.head[0] == 1) CMDSTA.view_return_link = CMDSTA.link;
  if (e.view_return) CONWRK.head[0] = 0;
  if (e.word == LinkWord::OWN) CMDSTA.link = link;
  if (e.word == LinkWord::FIXED) CMDSTA.link = e.word_value;
  if (e.before) e.before();
  if (e.body)
    e.body();
  else
    call_worker(chosen_worker(e));
  if (e.view_return) CONWRK.head[0] = 1;
  if (e.after) e.after();
  if (e.next == Next::BY_WORKER) return;
  transfer_to_link(next_link_of(e));
}

void pass_through_link(std::int32_t n, std::int32_t next) {
  halt(n);
  CMDSTA.link = n;
  transfer_to_link(next);
}

void unbuilt_worker(const char* name) {
  unbuilt_calls.emplace_back(name);
  // The main menu: a menu group that enters its command again without a
  // question (System Modals, Trim/Extend) would otherwise never end.
  CMDSTA.menu_group = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

const std::vector<std::string>& unbuilt_worker_calls() { return unbuilt_calls; }

void clear_unbuilt_worker_calls() { unbuilt_calls.clear(); }
