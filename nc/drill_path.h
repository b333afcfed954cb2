// The drill path writer (link 156): the hole positions listed from the
// picked points, arcs, circles and arrays, and the cycle program turned,
// cycle by cycle and hole by hole, into path records, their record blocks
// and the drill path that lists them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nc/tool_path_store.h"

// The most words the hole list takes; the hole that crosses it stays.
inline constexpr std::int32_t DRILL_HOLE_LIST_WORDS = 1018;
// The most header reals of a drill path (the post-processor values).
inline constexpr std::int32_t DRILL_HEADER_REALS = 250;

// The holes of the picked entities, in current-view coordinates: x, y, z
// each, followed by a direction (i, j, k, model) when `with_direction`.
// An arc or circle gives its centre, a point its position (and its real
// words 3-5), an array its present elements in order. `left_out` counts the
// holes past the list's bound. Reads the entity store, VIEWST.current_view,
// NCSTATE.tool_axis.
struct DrillHoles {
  std::vector<float> words;
  std::int32_t left_out = 0;
};
DrillHoles collect_drill_holes(std::span<const std::int32_t> entities, bool with_direction);

// The drill path's records: the blocks in order (each within what a record
// block holds), the path's integer words (as the NC path header holds them,
// the block ids still 0) and header reals; `ended_at_cycle` and
// `ended_at_hole` (from 1) say where the header reals ran out, 0 when they
// did not. Reads NCSTATE (modals, planes, start point, tool axis, multax)
// and the tools; the points are mapped from the current view to the model.
struct DrillPathRecords {
  std::vector<PathRecordBlock> blocks;
  ToolPath path;
  std::int32_t ended_at_cycle = 0;
  std::int32_t ended_at_hole = 0;
};
DrillPathRecords write_drill_records(std::span<const float> holes, std::span<const std::int32_t> program,
                                     std::span<const float> cycle_reals, std::int32_t cycle_count);

// The notice of what the path leaves out ("" when nothing is). Touches no
// shared words.
std::string drill_path_left_out_notice(std::int32_t holes_left_out, std::int32_t ended_at_cycle,
                                       std::int32_t ended_at_hole);
