// The surface/surface intersection: the segments of two faceted surfaces,
// their joining into polylines, how a polyline is stored, and the solver
// that runs them pair by pair. The decisions here touch no shared words.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// One segment of the facet stage: its end points, the cells that gave it
// (column and row of the surface-1 cell, then of the surface-2 cell) and
// whether each end lies on a corner of one of its two facets.
struct IntersectionSegment {
  std::array<float, 3> p{}, q{};
  std::array<std::int32_t, 4> cells{};
  std::array<std::int32_t, 2> corner{};
};

// The grid sizes: points in u and v of surface 1, then of surface 2.
struct IntersectionGrids {
  std::int32_t gu1 = 2, gv1 = 2, gu2 = 2, gv2 = 2;
};

using IntersectionPoint = std::array<float, 3>;

// Whether a candidate's cells neighbour a chain end's cells: a cell
// distance of 1, or of 2 when an end of the candidate lies on a facet
// corner or two of the indices wrap from the first to the last cell of
// their direction (a direction of more than 2 points). Touches no shared
// words.
bool intersection_cells_neighbour(const std::array<std::int32_t, 4>& end, const IntersectionSegment& c,
                                  const IntersectionGrids& g);

// Joins segments to the first one, end to end, into one polyline: a
// segment joins an end when its cells neighbour that end's cells and one
// of its end points meets the end. The list is scanned in passes, each
// joining what meets the ends as they stand when it is reached, until a
// pass joins nothing. The joined segments are removed; those left keep
// their order. Touches no shared words.
std::vector<IntersectionPoint> join_intersection_segments(std::vector<IntersectionSegment>& segments,
                                                          const IntersectionGrids& grids);

// The segments of one pair joined into polylines one at a time, each the
// one join_intersection_segments gives on the segments then left. The
// segments that meet a chain end are found through a grid of end points
// built once, so a pair of n segments costs about n log n rather than a
// scan of every segment left on every pass of every curve. Touches no
// shared words.
class IntersectionJoin {
 public:
  IntersectionJoin() = default;
  IntersectionJoin(std::vector<IntersectionSegment> segments, const IntersectionGrids& grids);
  bool empty() const { return left_ == 0; }
  std::size_t size() const { return left_; }
  // The next polyline, seeded by the first segment left; its segments are
  // removed. Empty when none is left.
  std::vector<IntersectionPoint> next_curve();
  // The segments left, in their order.
  std::vector<IntersectionSegment> segments_left() const;

 private:
  using Cell = std::array<std::int64_t, 3>;
  struct CellHash {
    std::size_t operator()(const Cell& c) const;
  };
  // One finite end point of a segment, filed under its grid cell.
  struct End {
    Cell cell;
    std::size_t segment;
    auto operator<=>(const End&) const = default;
  };
  std::vector<IntersectionSegment> segments_;
  std::vector<bool> used_;  // joined into a curve already
  std::vector<End> ends_;  // sorted by cell, then segment
  std::unordered_map<Cell, std::pair<std::size_t, std::size_t>, CellHash> cells_;  // each cell's run of ends_
  IntersectionGrids grids_;
  std::size_t first_ = 0;  // no segment before it is left
  std::size_t left_ = 0;
};

// Points per trace record of a stored intersection string.
inline constexpr std::int32_t INTERSECTION_RECORD_POINTS = 341;
// The point counts of the trace records of a polyline of n points (above 2).
std::vector<std::int32_t> intersection_record_points(std::int32_t n);
// The most points one stored string holds: 510 records of 341.
inline constexpr std::int32_t INTERSECTION_MOST_POINTS = 510 * INTERSECTION_RECORD_POINTS;
// Stores a polyline of at least two points: a line (type 2, subtype 1) for
// two, else a 3-D string of subtype 5 over trace records of at most 341
// points. Returns its id. Writes what eu11 writes.
std::int32_t store_intersection_polyline(const std::vector<IntersectionPoint>& chain);

// The grid of a surface: points in u (GU) and v (GV), each 2 to 100, from
// its four path counts (U-paths, V-paths, points per U-path, per V-path).
struct SurfaceGrid {
  std::int32_t gu = 2, gv = 2;
};
SurfaceGrid intersection_grid_of(const std::array<std::int32_t, 4>& paths);

// The segments of two gridded surfaces: grid k holds gu x gv points, point
// (i, j) at i + gu j. Refine: a facet pair lies in one plane (or in planes
// through the origin), so the grids must be made finer; no segments then.
struct FacetPass {
  std::vector<IntersectionSegment> segments;
  bool refine = false;
};
// Only the cell pairs whose boxes meet are cut, found through a tree of cell
// boxes; the segments come in the order of a loop over every pair (row of
// surface 1, row and column of surface 2, column of surface 1).
FacetPass intersect_surface_grids(const std::vector<IntersectionPoint>& grid1, SurfaceGrid g1,
                                  const std::vector<IntersectionPoint>& grid2, SurfaceGrid g2);
// The same pass trying every cell pair in that loop: what the tests hold
// the culled pass to.
FacetPass intersect_surface_grids_every_pair(const std::vector<IntersectionPoint>& grid1, SurfaceGrid g1,
                                             const std::vector<IntersectionPoint>& grid2, SurfaceGrid g2);

// How one run of the solver on the pair (CONWRK head words 2 and 3) ended.
enum class PairResult {
  STORED,  // a curve was stored: its id is in IBCOM word 4,000
  DONE,  // no curve (left) for the pair
  NOT_EVALUATED,  // a surface of the pair cannot be evaluated
};

// intersect_two_surfaces: one run on the pair. `continuing` goes on with the
// segments the last run left; otherwise the pair is faceted anew. The
// curve is stored (line or 3-D string of subtype 5) in the current view.
// Reads CONWRK.head[2] and [3], the surfaces. Writes IBCOM word 4,000, ENTHDR
// and the evaluation words; eg01 first.
PairResult intersect_two_surfaces(bool continuing);

// How the commands' run of one pair ended: a curve stored (its id in
// IBCOM word 4,000), nothing (left) to store, or no work arrays to be had.
enum class PairRun { STORED, DONE, NO_MEMORY };
// One run of the solver on surfaces a and b (CONWRK head words 2 and 3) with
// its work arrays, CMDSTA.step 1 for a new pair. Without the arrays
// "Insufficient Memory For Operation./", and for a surface that cannot be
// evaluated "Surface Cannot Be Evaluated./" (the pair then gives DONE), each
// waiting for a key.
PairRun run_surface_pair(std::int32_t a, std::int32_t b, bool continuing);
// After a STORED run: the command is to come back at `resume_step`, and the
// stored curve (IBCOM word 4,000) goes to the new-entity link. Writes
// CMDSTA.step.
[[noreturn]] void hand_over_pair_curve(std::int32_t resume_step);
