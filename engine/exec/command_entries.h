// Command entry routines of the engine's own links: the common shape every
// entry follows (trace, link word, worker, next link), the description of one
// entry as a row of the link table, and the seam through which entries call
// their workers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"

// A worker: the routine that does a command's work, under its own name (the
// name lets a test see which worker an entry chose). No routine: nothing runs.
struct Worker {
  const char* name = nullptr;
  void (*run)() = nullptr;
};

// A worker that takes no arguments, under the name of its routine.
#define WORKER(routine) \
  Worker { #routine, routine }

// Calls a worker through the runner in force: the worker itself, or what a
// test put in its place.
void call_worker(const Worker& worker);
using WorkerRunner = void (*)(const Worker&);
// Puts `runner` in place (nullptr: call workers themselves); returns the one
// that was in force.
WorkerRunner set_worker_runner(WorkerRunner runner);

// What an entry sets CMDSTA.link to before its worker runs.
enum class LinkWord : std::int8_t {
  OWN,  // its own link number
  UNCHANGED,  // leaves the running command's number
  FIXED,  // word_value
};

// The shared word that picks the worker.
enum class Choose : std::int8_t {
  ALWAYS,  // the one worker
  SUB_ITEM,  // CMDSTA.sub_item, the item chosen in the command's menu
  DRAFTING_KIND,  // CMDSTA.drafting_kind
  DRAFTING_CODE,  // CMDSTA.drafting_code
  MODE_WORD,  // CONWRK.mode_word, the construction mode word
};

// Which link follows once the worker has returned.
enum class Next : std::int8_t {
  MENU,  // the operations menu (link 2)
  FIXED,  // next_value
  SAME,  // CMDSTA.link as the worker left it
  PREVIOUS,  // CMDSTA.previous_link
  RETURN,  // ADCOM.return_link
  VIEW_RETURN,  // CMDSTA.view_return_link
  REDRAW_RETURN,  // CMDSTA.redraw_return_link
  BY_WORKER,  // the worker transfers itself; if it returns, the run ends
};

// One choice of worker: used while the chooser word lies in first..last.
struct WorkerCase {
  std::int32_t first = 0;
  std::int32_t last = -1;
  Worker worker{};
};

constexpr std::size_t MAX_WORKER_CASES = 12;
constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();  // "n or less" ranges
constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();  // "n and above" ranges

// The engine's own entry for one link. Built with the helpers below; an
// entry with steps of its own gives its `body` instead of a worker choice.
struct CommandEntry {
  LinkWord word = LinkWord::OWN;
  std::int32_t word_value = 0;  // the link word with LinkWord::FIXED
  std::int32_t trace = -1;  // number given to halt; -1 the link's own
  bool view_return = false;  // the view-return rule of links 10 and 11
  void (*before)() = nullptr;  // words set before the worker
  Choose choose = Choose::ALWAYS;
  std::array<WorkerCase, MAX_WORKER_CASES> cases{};  // first match wins
  std::size_t case_count = 0;
  Worker worker{};  // ALWAYS: the worker; otherwise when no case matches
  void (*body)() = nullptr;  // steps of the entry's own, in place of the worker choice
  void (*after)() = nullptr;  // words set once the worker has returned
  Next next = Next::MENU;
  std::int32_t next_value = 0;  // the next link with Next::FIXED

  // A copy of this entry with `word` set to `value`: the step of every builder below.
  template <typename T, typename V>
  constexpr CommandEntry with(T CommandEntry::*word, V value) const {
    CommandEntry c = *this;
    c.*word = value;
    return c;
  }
  constexpr CommandEntry unchanged() const { return with(&CommandEntry::word, LinkWord::UNCHANGED); }
  constexpr CommandEntry link_word(std::int32_t n) const {
    return with(&CommandEntry::word, LinkWord::FIXED).with(&CommandEntry::word_value, n);
  }
  constexpr CommandEntry traced_as(std::int32_t n) const { return with(&CommandEntry::trace, n); }
  constexpr CommandEntry view_return_rule() const { return with(&CommandEntry::view_return, true); }
  constexpr CommandEntry before_worker(void (*f)()) const { return with(&CommandEntry::before, f); }
  constexpr CommandEntry after_worker(void (*f)()) const { return with(&CommandEntry::after, f); }
  constexpr CommandEntry then(Next n) const { return with(&CommandEntry::next, n); }
  constexpr CommandEntry then_link(std::int32_t n) const {
    return with(&CommandEntry::next, Next::FIXED).with(&CommandEntry::next_value, n);
  }
};

// An entry that runs one worker and then goes to the operations menu.
constexpr CommandEntry command(Worker w) {
  CommandEntry c;
  c.worker = w;
  return c;
}
// An entry that picks its worker by `word` among `cases`, else `otherwise`.
constexpr CommandEntry command_by(Choose word, std::initializer_list<WorkerCase> cases, Worker otherwise = {}) {
  CommandEntry c;
  c.choose = word;
  for (const WorkerCase& k : cases) c.cases[c.case_count++] = k;
  c.worker = otherwise;
  return c;
}
// An entry with steps of its own.
constexpr CommandEntry command_steps(void (*body)()) {
  CommandEntry c;
  c.body = body;
  return c;
}

// One row of the link table: the engine's own entry, or the entry routine of
// another subsystem run as it stands.
struct LinkRow {
  std::int32_t link;
  CommandEntry command{};
  LinkEntry entry = nullptr;
};

// Runs an engine entry in the common shape: halt, the link word, the worker
// (or the entry's own steps), the words set after it, the next link.
void run_command_entry(std::int32_t link, const CommandEntry& entry);

// The worker `entry` chooses with the shared words as they stand.
const Worker& chosen_worker(const CommandEntry& entry);

// Entry of a link that only passes on: traces the link, records it and goes
// on with `next`.
[[noreturn]] void pass_through_link(std::int32_t n, std::int32_t next);

// The body of a stand-in worker: records that it was called and goes back to
// the operations menu.
[[noreturn]] void unbuilt_worker(const char* name);
// The names recorded so far, oldest first, and forgetting them (tests).
const std::vector<std::string>& unbuilt_worker_calls();
void clear_unbuilt_worker_calls();
