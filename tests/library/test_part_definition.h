// Test support: a small part definition for the library's dispatcher, in
// the place of the slots (main-menu item 9), and recorders for the other
// twelve items. The test part is a square of lines of side 1 around the
// origin (a configurable number of lines for the larger parts), drawn after
// the placement step machine gave an origin.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "library/core/library_command.h"

namespace test_part {

// The rows: item 9 the test part (states 2-4, 75-78, 186-187), every other
// item a recorder that notes its name and the library state it was called
// with, then returns.
std::span<const LibraryDefinition> rows();

// What the recorders saw: "name@state" for each call.
extern std::vector<std::string> calls;
// Lines the test part draws: 4 the square, more add short lines.
extern std::int32_t line_count;
// Whether the test part's first two lines are its "centre lines" (m = 2).
extern bool centre_lines;
// What the test part's drawing sets before it finishes the part.
extern float place_angle;
extern float default_offset[2];
// The placement results the test part got, in order.
extern std::vector<std::int32_t> results;

// The program's own rows with the test part in the place of the slots.
std::span<const LibraryDefinition> probe_rows();

// Puts the rows in place for the dispatcher (and takes them away).
void install();
void uninstall();

}  // namespace test_part
