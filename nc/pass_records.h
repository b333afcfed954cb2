// The pass record writer of the profile and pocket passes: the path header
// (tool, coolant, spindle), the optional FROM point, the approach to each
// chain, the cutting moves at the pass depth, the moves between passes, the
// retract, the optional return to the set point and the end record. The
// records of the block being written are kept here between the passes; a
// full block is stored as a path record block at once and the next one
// begins, its ids listed in the NC path header.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "nc/tool_path_store.h"

// Requests of the record writer (NCSTATE.record_mode).
enum PassRecordRequest : std::int32_t {
  RECORDS_START = 1,  // start of a pass
  RECORDS_CUT = 2,  // cut along the chain at NCSTATE.depth
  RECORDS_RETRACT = 3,  // end of a pass or a level
  RECORDS_FINISH = 5,  // end of the path
  RECORDS_APPROACH = 7,  // start of a pass on an open chain
};

// The first ten integer words of a path from the NC modals: tool, view,
// coolant, spindle direction and speed, multax, 0, the axis code 1, the
// point kind of the blocks (3 with multi-axis output, else 2), no blocks.
// Reads NCSTATE.
std::array<std::int32_t, PATH_HEADER_WORDS> path_header_from_modals();

// Forgets the path being written: before the first pass.
void begin_pass_records();

// Writes the records the request in NCSTATE.record_mode asks for, with
// `chain` (x, y pairs in the current view) the pass's offset chain. False
// when a record block could not be stored or the path header is full; the
// path is then given up.
// Reads NCSTATE (modals, start point, tool axis, planes, modes, points,
// depth) and the current tool. Writes NCSTATE (the writer's counters and
// last_cut), NCPATH (header words and reals, block ids).
[[nodiscard]] bool write_pass_records(std::span<const float> chain);

// The block being written (for tests).
const PathRecordBlock& pass_block_in_progress();
