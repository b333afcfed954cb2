// Running a macro: the interpreter hands the input reader one key at a time.
#pragma once

#include <cstdint>

// run_macro: runs the loaded macro's statements to its next key (`key`,
// also left in MACSTA.key). `status` 1 on entry ends the macro; every end
// of the macro sets it to 1 and MACSTA.state to 0. `mode` is not read.
// Statements that make or change entities hand off to the engine with
// CMDSTA.link 198 and go on when link 198 calls here again.
// Reads and writes MACRUN, MACSTA, CMDSTA.link, ICNTL.user_break; reads
// the run copy (unit 66).
void run_macro(std::int32_t& key, std::int32_t& status, std::int32_t mode);

// The operations menu found a macro still marked running after a fatal
// database error: reports error 14 and ends the macro.
void macro_error_stop();

// Whether the statements that reach outside the drawing run: the data file
// ("open" then opens nothing and gives its variable an error status) and
// "system" (then reported as a failed command). Both on in the program.
// `statement_budget` statements may run before the macro ends as by the
// abort key; -1, the program's, sets no limit.
struct MacroHostStatements {
  bool data_files = true;
  bool system = true;
  std::int64_t statement_budget = -1;
};
extern MacroHostStatements macro_host_statements;
