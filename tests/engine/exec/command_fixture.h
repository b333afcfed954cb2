// Running one link of the link table with its workers seen by a recorder:
// an empty entity store, console keys from a file, every other link replaced
// by an entry that only notes that it was reached.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/link_stops.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/support/run_program.h"

// What running a link showed.
struct LinkRun {
  std::int32_t reached = -1;  // the link transferred to, or -1 when the entry returned
  std::int32_t ended_with = 0;  // the link number the dispatcher ended with
  std::vector<std::string> workers;  // workers called, in order
  std::int32_t link_word = 0;  // CMDSTA.link when the next link was reached
};

class CommandFixture : public EntityStoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs link n with every other link of 0..224 stopped on arrival and the
  // workers recorded instead of run (unless `record` is false).
  LinkRun run_link(std::int32_t n, bool record = true);
  // The same with `entry` run as link n instead of its own entry.
  LinkRun run_as_link(std::int32_t n, LinkEntry entry, bool record = true);

  // Clears what other tests of the program leave in the command state, the
  // system modals and the dialog mode; called before SetUp, which reads them.
  static void clear_words_left_behind() {
    CMDSTA = CmdstaBlock{};
    SYSMOD = SysmodBlock{};
    ICNTL.dialog_mode = 0;
  }

  // The keys the console will type, one line each.
  void type_lines(const std::vector<std::string>& lines);
  // The lines the console showed so far.
  std::vector<std::string> console_lines();

  testsupport::TempDir box_;
  SavedLinkTable saved_links_;
};

// The names the recorder saw; a worker named here runs `action` as well.
extern std::vector<std::string> recorded_workers;
extern void (*recorder_action)(const Worker&);
