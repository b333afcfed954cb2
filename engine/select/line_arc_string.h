// The runs of a line/arc string (type 11) and the points that mark it on the
// screen and that picking measures. Touches no shared words.
//
// Layout, in the plane of the string's view: real word 0 the depth; integer
// word 0 the number of runs, then one signed count per run. A run of n > 0
// holds n + 1 points (x, y pairs, n segments); a run of -n holds n arcs of
// five reals (start and end angle in degrees, centre x, y, radius). Each run
// starts where the one before it ends in the real words, from word 1.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using PlanePoint = std::array<float, 2>;

struct StringRun {
  bool arcs = false;
  std::int32_t first = 0;  // real word of the run's first point or arc
  std::int32_t count = 0;  // segments or arcs
};

// The runs in order; the list stops at the first run that does not fit in
// the real words or whose count word is missing.
std::vector<StringRun> line_arc_string_runs(const std::vector<std::int32_t>& ints, std::int32_t real_count);

// The midpoint of every segment and the mid-angle point of every arc
// (angles times deg_to_rad, not normalised), run by run: the selection
// marks of a string.
std::vector<PlanePoint> line_arc_string_midpoints(const std::vector<std::int32_t>& ints,
                                                  const std::vector<float>& reals, float deg_to_rad);

// The points picking measures: for a line run its first point, then for
// each segment its midpoint and its next point; for an arc run the start
// point of its first arc, then for each arc its mid-angle and end-angle
// points.
std::vector<PlanePoint> line_arc_string_pick_points(const std::vector<std::int32_t>& ints,
                                                    const std::vector<float>& reals, float deg_to_rad);
