// The surface edge curve's decisions that touch no shared words: which edge
// an indicated position names, and how the points fill the point records.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Points of one edge-curve point record.
inline constexpr std::int32_t EDGE_RECORD_POINTS = 42;
// Records of one edge curve; with 42 points each they hold 2,142.
inline constexpr std::int32_t EDGE_MOST_RECORDS = 51;
inline constexpr std::int32_t EDGE_MOST_POINTS = EDGE_RECORD_POINTS * EDGE_MOST_RECORDS;

// Position flags of a trace record: another follows it, it is in the
// middle, it is the last.
enum EdgeRecordFlag : std::int32_t { RECORD_LAST = 1, RECORD_FIRST = 2, RECORD_MIDDLE = 3 };

// The point count the form's value gives: below 2 it is 2; above 2,142 it is
// refused (0), so that the records never overflow.
std::int32_t edge_point_count_of(std::int32_t keyed);

// The records of an edge curve of n points (2 to 2,142): their point
// counts and position flags.
struct EdgeRecord {
  std::int32_t points, flag;
};
std::vector<EdgeRecord> edge_curve_records(std::int32_t n);

// The edge (1 v = Vmin, 2 u = Umin, 3 v = Vmax, 4 u = Umax) whose midpoint
// lies nearest the position in x and y; a tie keeps the earlier.
std::int32_t nearest_surface_edge(const std::array<std::array<float, 2>, 4>& midpoints, float x, float y);
