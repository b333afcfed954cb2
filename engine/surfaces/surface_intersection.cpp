// The surface/surface intersection solver: each surface sampled into a grid,
// every pair of overlapping facets cut into a segment, the segments joined
// into polylines and each polyline stored, one per run.
//
// Sections: the joining; the records; the grids; the facet stage; the
// solver's state; sampling and refinement; storing; the run.
#include "engine/surfaces/surface_intersection.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <type_traits>

#include "engine/construct/block_conwrk.h"
#include "engine/display/surface_strokes.h"
#include "engine/exec/block_ibcom.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/select/entity_words.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/intersection_kernels.h"
#include "engine/surfaces/surface_work.h"

// ---- The joining

namespace {

float sum_distance(const IntersectionPoint& a, const IntersectionPoint& b) {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

}  // namespace

bool intersection_cells_neighbour(const std::array<std::int32_t, 4>& end, const IntersectionSegment& c,
                                  const IntersectionGrids& g) {
  const std::int32_t sizes[4] = {g.gu1, g.gv1, g.gu2, g.gv2};
  std::int32_t distance = 0, wraps = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::int32_t a = end[k], b = c.cells[k], n = sizes[k];
    if (n != 2 && ((a == 1 && b == n - 1) || (a == n - 1 && b == 1))) {
      ++distance;
      ++wraps;
    } else {
      distance += std::abs(a - b);
    }
  }
  if (distance == 1) return true;
  return distance == 2 && (c.corner[0] == 1 || c.corner[1] == 1 || wraps == 2);
}

namespace {

// A chain being grown at both ends, with the cells and corner flag of each
// end and the extents of the segment that seeded it.
struct Chain {
  std::deque<IntersectionPoint> points;
  std::array<std::int32_t, 4> front_cells{}, back_cells{};
  std::int32_t front_flag = 0, back_flag = 0;
  float ex = 0, ey = 0, ez = 0;
};

Chain seed_chain(const IntersectionSegment& seed) {
  Chain chain;
  chain.points = {seed.p, seed.q};
  chain.front_cells = chain.back_cells = seed.cells;
  chain.front_flag = seed.corner[0];
  chain.back_flag = seed.corner[1];
  chain.ex = std::fabs(seed.p[0] - seed.q[0]);
  chain.ey = std::fabs(seed.p[1] - seed.q[1]);
  chain.ez = std::fabs(seed.p[2] - seed.q[2]);
  return chain;
}

// How a candidate joins the chain: which end takes which of its points.
enum class Joins { NOT, FRONT_TAKES_Q, BACK_TAKES_Q, BACK_TAKES_P, FRONT_TAKES_P };

Joins how_it_joins(const Chain& chain, const IntersectionSegment& c, const IntersectionGrids& grids) {
  const bool by_flag_front = chain.front_flag == c.corner[0] || chain.front_flag == c.corner[1];
  const bool by_flag_back = chain.back_flag == c.corner[0] || chain.back_flag == c.corner[1];
  const bool near = (by_flag_front && intersection_cells_neighbour(chain.front_cells, c, grids)) ||
                    (by_flag_back && intersection_cells_neighbour(chain.back_cells, c, grids));
  if (!near || static_cast<std::int32_t>(chain.points.size()) >= INTERSECTION_MOST_POINTS) return Joins::NOT;
  const float largest = std::max({chain.ex, chain.ey, chain.ez, std::fabs(c.q[0] - c.p[0]), std::fabs(c.q[1] - c.p[1]),
                                  std::fabs(c.q[2] - c.p[2])});
  const float t = std::min(0.001f * largest, 0.005f);
  if (sum_distance(chain.points.front(), c.p) <= t) return Joins::FRONT_TAKES_Q;
  if (sum_distance(chain.points.back(), c.p) <= t) return Joins::BACK_TAKES_Q;
  if (sum_distance(chain.points.back(), c.q) <= t) return Joins::BACK_TAKES_P;
  if (sum_distance(chain.points.front(), c.q) <= t) return Joins::FRONT_TAKES_P;
  return Joins::NOT;
}

// The end the candidate meets takes its other end point, its cells and
// that point's corner flag.
void extend(Chain& chain, const IntersectionSegment& c, Joins how) {
  if (how == Joins::NOT) return;
  const bool front = how == Joins::FRONT_TAKES_Q || how == Joins::FRONT_TAKES_P;
  const bool q = how == Joins::FRONT_TAKES_Q || how == Joins::BACK_TAKES_Q;
  if (front)
    chain.points.push_front(q ? c.q : c.p);
  else
    chain.points.push_back(q ? c.q : c.p);
  (front ? chain.front_cells : chain.back_cells) = c.cells;
  (front ? chain.front_flag : chain.back_flag) = c.corner[q ? 1 : 0];
}

// The end-point grid. A match is a sum of coordinate differences of at
// most 0.005, so each difference is at most that (plus its rounding): the
// reach, a little more, takes every cell such a point can lie in, and a
// cell wider than twice the reach keeps that to two cells an axis.
constexpr double END_CELL = 0.0125;
constexpr double END_REACH = 0.0051;

std::int64_t end_cell(double x) {
  // Far coordinates share the outermost cells: more candidates, none lost.
  return static_cast<std::int64_t>(std::clamp(std::floor(x / END_CELL), -1e17, 1e17));
}

bool finite_point(const IntersectionPoint& p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

}  // namespace

IntersectionJoin::IntersectionJoin(std::vector<IntersectionSegment> segments, const IntersectionGrids& grids)
    : segments_(std::move(segments)), used_(segments_.size(), false), grids_(grids), left_(segments_.size()) {
  ends_.reserve(2 * segments_.size());
  const auto file = [&](const IntersectionPoint& p, std::size_t k) {
    // A point not finite meets nothing: its distances are never a number
    // at most the tolerance.
    if (finite_point(p)) ends_.push_back({{end_cell(p[0]), end_cell(p[1]), end_cell(p[2])}, k});
  };
  for (std::size_t k = 0; k < segments_.size(); ++k) {
    file(segments_[k].p, k);
    file(segments_[k].q, k);
  }
  std::sort(ends_.begin(), ends_.end());
  for (std::size_t from = 0; from < ends_.size();) {
    std::size_t to = from + 1;
    while (to < ends_.size() && ends_[to].cell == ends_[from].cell) ++to;
    cells_.emplace(ends_[from].cell, std::pair{from, to});
    from = to;
  }
}

std::size_t IntersectionJoin::CellHash::operator()(const Cell& c) const {
  std::uint64_t h = 0;
  for (const std::int64_t k : c) h = (h ^ static_cast<std::uint64_t>(k)) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::vector<IntersectionPoint> IntersectionJoin::next_curve() {
  while (first_ < segments_.size() && used_[first_]) ++first_;
  if (first_ == segments_.size()) return {};
  used_[first_] = true;
  --left_;
  Chain chain = seed_chain(segments_[first_]);
  // The scan of a pass joins, after the last segment it joined, the first
  // one that joins the ends as they now stand: that is the first such
  // segment from `from` on among those with an end near the chain's ends.
  const auto next_joining = [&](std::size_t from, Joins& how) {
    std::size_t best = segments_.size();
    for (const IntersectionPoint* e : {&chain.points.front(), &chain.points.back()}) {
      if (!finite_point(*e)) continue;
      Cell lo{}, hi{};
      for (std::size_t i = 0; i < 3; ++i) {
        lo[i] = end_cell(static_cast<double>((*e)[i]) - END_REACH);
        hi[i] = end_cell(static_cast<double>((*e)[i]) + END_REACH);
      }
      Cell cell{};
      for (cell[0] = lo[0]; cell[0] <= hi[0]; ++cell[0])
        for (cell[1] = lo[1]; cell[1] <= hi[1]; ++cell[1])
          for (cell[2] = lo[2]; cell[2] <= hi[2]; ++cell[2]) {
            const auto run = cells_.find(cell);
            if (run == cells_.end()) continue;
            const auto last = ends_.begin() + static_cast<std::ptrdiff_t>(run->second.second);
            auto it = std::partition_point(ends_.begin() + static_cast<std::ptrdiff_t>(run->second.first), last,
                                           [from](const End& end) { return end.segment < from; });
            for (; it != last && it->segment < best; ++it) {
              if (used_[it->segment]) continue;
              const Joins j = how_it_joins(chain, segments_[it->segment], grids_);
              if (j != Joins::NOT) {
                best = it->segment;
                how = j;
                break;
              }
            }
          }
    }
    return best;
  };
  // Passes until one joins nothing or nothing is left.
  bool joined = false;
  for (std::size_t from = 0; left_ > 0;) {
    Joins how = Joins::NOT;
    const std::size_t k = next_joining(from, how);
    if (k < segments_.size()) {
      extend(chain, segments_[k], how);
      used_[k] = true;
      --left_;
      joined = true;
      from = k + 1;
    } else if (joined) {
      joined = false;
      from = 0;
    } else {
      break;
    }
  }
  return {chain.points.begin(), chain.points.end()};
}

std::vector<IntersectionSegment> IntersectionJoin::segments_left() const {
  std::vector<IntersectionSegment> out;
  out.reserve(left_);
  for (std::size_t k = first_; k < segments_.size(); ++k)
    if (!used_[k]) out.push_back(segments_[k]);
  return out;
}

std::vector<IntersectionPoint> join_intersection_segments(std::vector<IntersectionSegment>& segments,
                                                          const IntersectionGrids& grids) {
  IntersectionJoin join(std::move(segments), grids);
  std::vector<IntersectionPoint> chain = join.next_curve();
  segments = join.segments_left();
  return chain;
}

// ---- The records

std::vector<std::int32_t> intersection_record_points(std::int32_t n) {
  std::vector<std::int32_t> out;
  for (std::int32_t done = 0; done < n; done += INTERSECTION_RECORD_POINTS)
    out.push_back(std::min(INTERSECTION_RECORD_POINTS, n - done));
  return out;
}

// ---- The grids

SurfaceGrid intersection_grid_of(const std::array<std::int32_t, 4>& paths) {
  // U-paths, V-paths, points per U-path, points per V-path.
  const auto held = [](std::int32_t a, std::int32_t b) { return std::clamp(std::max(a, b), 2, 100); };
  return {held(paths[1], paths[2]), held(paths[0], paths[3])};
}

// ---- The facet stage

namespace {

constexpr float SAME_CORNER = 0.00005f;
constexpr float FLAT = 0.00001f;

using P3 = IntersectionPoint;

bool same_point(const P3& a, const P3& b) {
  return std::fabs(a[0] - b[0]) <= SAME_CORNER && std::fabs(a[1] - b[1]) <= SAME_CORNER &&
         std::fabs(a[2] - b[2]) <= SAME_CORNER;
}

struct Box {
  float lo[3], hi[3];
};

Box box_of(const Facet<float>& f) {
  Box b{};
  for (std::size_t i = 0; i < 3; ++i) {
    b.lo[i] = b.hi[i] = f[0][i];
    for (const auto& p : f) {
      b.lo[i] = std::min(b.lo[i], p[i]);
      b.hi[i] = std::max(b.hi[i], p[i]);
    }
  }
  return b;
}

bool boxes_overlap(const Box& a, const Box& b) {
  for (int i = 0; i < 3; ++i)
    if (a.hi[i] < b.lo[i] || b.hi[i] < a.lo[i]) return false;
  return true;
}

float diagonal(const Box& b) {
  float s = 0;
  for (int i = 0; i < 3; ++i) s += (b.hi[i] - b.lo[i]) * (b.hi[i] - b.lo[i]);
  return std::sqrt(s);
}

// One cell: its corners (a collapsed edge replaced), its box over them, and
// its one or two facets.
struct Cell {
  P3 c[4];  // the corners in order round the cell
  Box box;
  Facet<float> facets[2];
  std::int32_t facet_count = 0;
};

Box cell_box(const Cell& cell) { return box_of({cell.c[0], cell.c[1], cell.c[2], cell.c[3]}); }

Cell cell_of(const std::vector<P3>& grid, SurfaceGrid g, std::int32_t col, std::int32_t row) {
  const auto at = [&](std::int32_t i, std::int32_t j) { return grid[static_cast<std::size_t>(i + g.gu * j)]; };
  Cell cell;
  cell.c[0] = at(col - 1, row - 1);
  cell.c[1] = at(col, row - 1);
  cell.c[2] = at(col, row);
  cell.c[3] = at(col - 1, row);
  if (same_point(cell.c[3], cell.c[0]))
    cell.c[3] = cell.c[2];
  else if (same_point(cell.c[1], cell.c[0]))
    cell.c[1] = cell.c[2];
  FacetPlane<float> plane{};
  const bool has_plane = plane_through_three_points(cell.c[0].data(), cell.c[1].data(), cell.c[3].data(), plane);
  const float off = plane[0] * cell.c[2][0] + plane[1] * cell.c[2][1] + plane[2] * cell.c[2][2] - plane[3];
  if (has_plane && std::fabs(off) <= FLAT) {
    cell.facets[cell.facet_count++] = {cell.c[0], cell.c[1], cell.c[2], cell.c[3]};
  } else {
    cell.facets[cell.facet_count++] = {cell.c[0], cell.c[1], cell.c[3], cell.c[3]};
    cell.facets[cell.facet_count++] = {cell.c[1], cell.c[2], cell.c[3], cell.c[3]};
  }
  cell.box = cell_box(cell);
  return cell;
}

// The cells of one row of a grid (row 1 to gv - 1), columns 1 to gu - 1.
void row_cells(const std::vector<P3>& grid, SurfaceGrid g, std::int32_t row, std::vector<Cell>& out) {
  for (std::int32_t col = 1; col < g.gu; ++col) out.push_back(cell_of(grid, g, col, row));
}

// The segment of one facet pair, in the precision T.
template <typename T>
bool facet_segment(const Facet<float>& f1, const Facet<float>& f2, const FacetPlane<T>& q1, const FacetPlane<T>& q2,
                   P3& p, P3& q) {
  Facet<T> g1{}, g2{};
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t i = 0; i < 3; ++i) {
      g1[k][i] = f1[k][i];
      g2[k][i] = f2[k][i];
    }
  FacetLine<T> line;
  if constexpr (std::is_same_v<T, float>)
    line = intersect_facet_planes(q1, q2, g1[0].data(), g2[0].data());
  else
    line = intersect_facet_planes_d(q1, q2, g1[0].data(), g2[0].data());
  if (line.code == 0) return false;
  Stretches s;
  for (std::int32_t axis = line.code;;) {
    std::int32_t k = 0;
    if constexpr (std::is_same_v<T, float>)
      k = clip_line_to_facets(axis, g1, g2, line, s);
    else
      k = clip_line_to_facets_d(axis, g1, g2, line, s);
    if (k == axis) {
      T a[3], b[3];
      bool met = false;
      if constexpr (std::is_same_v<T, float>)
        met = overlap_facet_intervals(s, axis, line, a, b);
      else
        met = overlap_facet_intervals_d(s, axis, line, a, b);
      if (!met) return false;
      for (std::size_t i = 0; i < 3; ++i) {
        p[i] = static_cast<float>(a[i]);
        q[i] = static_cast<float>(b[i]);
      }
      return true;
    }
    if (k == 1) return false;  // after z: no stretch on any axis
    axis = k;
  }
}

// The plane of a facet through its first, second and fourth corners (a
// triangle repeats its third corner as its fourth).
template <typename T>
FacetPlane<T> plane_of(const Facet<float>& f, bool& ok) {
  T a[3], b[3], c[3];
  for (std::size_t i = 0; i < 3; ++i) {
    a[i] = f[0][i];
    b[i] = f[1][i];
    c[i] = f[3][i];
  }
  FacetPlane<T> plane{};
  if constexpr (std::is_same_v<T, float>)
    ok = plane_through_three_points(a, b, c, plane);
  else
    ok = plane_through_three_points_d(a, b, c, plane);
  return plane;
}

bool on_a_corner(const P3& p, const Facet<float>& f1, const Facet<float>& f2) {
  for (const auto* f : {&f1, &f2})
    for (const auto& c : *f)
      if (std::fabs(p[0] - c[0]) <= 0.001f && std::fabs(p[1] - c[1]) <= 0.001f && std::fabs(p[2] - c[2]) <= 0.001f)
        return true;
  return false;
}

// Whether the pass goes on after a cell pair: it ends when a facet pair
// asks for finer grids or the segment list is full.
enum class CutGoes { ON, ENDED };

// Cuts cell a of surface 1 (column c1, row r1) with cell b of surface 2
// (c2, r2): every facet pair whose boxes meet, appending its segment.
CutGoes cut_cell_pair(const Cell& a, const Cell& b, std::array<std::int32_t, 4> cells, FacetPass& out) {
  if (!boxes_overlap(a.box, b.box)) return CutGoes::ON;
  for (std::int32_t i1 = 0; i1 < a.facet_count; ++i1)
    for (std::int32_t i2 = 0; i2 < b.facet_count; ++i2) {
      const Facet<float>& f1 = a.facets[i1];
      const Facet<float>& f2 = b.facets[i2];
      const Box fb1 = box_of(f1), fb2 = box_of(f2);
      if (!boxes_overlap(fb1, fb2)) continue;
      bool ok1 = false, ok2 = false;
      const FacetPlane<float> q1 = plane_of<float>(f1, ok1), q2 = plane_of<float>(f2, ok2);
      if (!ok1 || !ok2) continue;  // a facet without area
      if (std::fabs(q1[3] * q2[2] - q1[2] * q2[3]) < FLAT && std::fabs(q1[3] * q2[0] - q1[0] * q2[3]) < FLAT &&
          std::fabs(q1[3] * q2[1] - q1[1] * q2[3]) < FLAT) {
        out.segments.clear();
        out.refine = true;
        return CutGoes::ENDED;
      }
      const FacetLine<float> line = intersect_facet_planes(q1, q2, f1[0].data(), f2[0].data());
      if (line.code == 0) continue;
      // Single precision while the boxes are small and not far from the
      // line's point; double precision otherwise.
      bool single = diagonal(fb1) <= 1000 && diagonal(fb2) <= 1000;
      for (std::size_t i = 0; i < 3 && single; ++i) {
        const float need = 0.02f * std::fabs(line.point[i]);
        single = fb1.hi[i] - fb1.lo[i] >= need && fb2.hi[i] - fb2.lo[i] >= need;
      }
      IntersectionSegment s;
      bool found = false;
      if (single) {
        found = facet_segment<float>(f1, f2, q1, q2, s.p, s.q);
      } else {
        bool d1 = false, d2 = false;
        const FacetPlane<double> w1 = plane_of<double>(f1, d1), w2 = plane_of<double>(f2, d2);
        found = d1 && d2 && facet_segment<double>(f1, f2, w1, w2, s.p, s.q);
      }
      if (!found) continue;
      if (static_cast<std::int32_t>(out.segments.size()) >= INTERSECTION_MOST_POINTS - 1) return CutGoes::ENDED;
      s.cells = cells;
      s.corner = {on_a_corner(s.p, f1, f2) ? 1 : 0, on_a_corner(s.q, f1, f2) ? 1 : 0};
      out.segments.push_back(s);
    }
  return CutGoes::ON;
}

// A box that a missing (NaN) bound never keeps apart from another, as in
// boxes_overlap, so that unions of such boxes stay safe to cull by.
Box open_where_unknown(Box b) {
  for (int i = 0; i < 3; ++i) {
    if (std::isnan(b.lo[i])) b.lo[i] = -std::numeric_limits<float>::infinity();
    if (std::isnan(b.hi[i])) b.hi[i] = std::numeric_limits<float>::infinity();
  }
  return b;
}

// A tree of boxes over blocks of the cells of one surface, each block split
// in two across its longer side of the parameter grid. Cells next to each
// other in the grid lie next to each other in space, so a block's box stays
// close round its cells. A block's box holds each of its cells' boxes
// exactly (closed intervals), so no cell whose box meets another is missed.
class CellTree {
 public:
  CellTree(const std::vector<Cell>& cells, std::int32_t cols, std::int32_t rows) : cells_(cells), cols_(cols) {
    if (cols > 0 && rows > 0) build(0, cols, 0, rows);
  }

  // Appends the index (column - 1 + (gu - 1) (row - 1)) of every cell whose
  // box meets `box`.
  void meeting(const Box& box, std::vector<std::uint32_t>& out) const {
    if (nodes_.empty()) return;
    const Box q = open_where_unknown(box);
    std::int32_t stack[64];
    std::int32_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
      const Node& n = nodes_[static_cast<std::size_t>(stack[--depth])];
      if (!boxes_overlap(n.box, q)) continue;
      if (n.left < 0) {
        for (std::int32_t r = n.r0; r < n.r1; ++r)
          for (std::int32_t c = n.c0; c < n.c1; ++c) {
            const auto k = static_cast<std::uint32_t>(c + cols_ * r);
            if (boxes_overlap(cells_[k].box, box)) out.push_back(k);
          }
        continue;
      }
      stack[depth++] = n.right;
      stack[depth++] = n.left;
    }
  }

 private:
  static constexpr std::int32_t LEAF_CELLS = 4;

  struct Node {
    Box box;
    std::int32_t c0, c1, r0, r1;  // the block: columns c0..c1 - 1, rows r0..r1 - 1 (0-based)
    std::int32_t left = -1, right = -1;
  };

  std::int32_t build(std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1) {
    const auto at = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back({Box{}, c0, c1, r0, r1});
    Box box{};
    if ((c1 - c0) * (r1 - r0) <= LEAF_CELLS) {
      box = open_where_unknown(cells_[static_cast<std::size_t>(c0 + cols_ * r0)].box);
      for (std::int32_t r = r0; r < r1; ++r)
        for (std::int32_t c = c0; c < c1; ++c)
          box = joined(box, open_where_unknown(cells_[static_cast<std::size_t>(c + cols_ * r)].box));
    } else {
      std::int32_t left = 0, right = 0;
      if (c1 - c0 >= r1 - r0) {
        const std::int32_t mid = c0 + (c1 - c0) / 2;
        left = build(c0, mid, r0, r1);
        right = build(mid, c1, r0, r1);
      } else {
        const std::int32_t mid = r0 + (r1 - r0) / 2;
        left = build(c0, c1, r0, mid);
        right = build(c0, c1, mid, r1);
      }
      box = joined(nodes_[static_cast<std::size_t>(left)].box, nodes_[static_cast<std::size_t>(right)].box);
      nodes_[static_cast<std::size_t>(at)].left = left;
      nodes_[static_cast<std::size_t>(at)].right = right;
    }
    nodes_[static_cast<std::size_t>(at)].box = box;
    return at;
  }

  static Box joined(const Box& a, const Box& b) {
    Box u{};
    for (int i = 0; i < 3; ++i) {
      u.lo[i] = std::min(a.lo[i], b.lo[i]);
      u.hi[i] = std::max(a.hi[i], b.hi[i]);
    }
    return u;
  }

  const std::vector<Cell>& cells_;
  std::int32_t cols_;
  std::vector<Node> nodes_;
};

}  // namespace

FacetPass intersect_surface_grids(const std::vector<P3>& grid1, SurfaceGrid g1, const std::vector<P3>& grid2,
                                  SurfaceGrid g2) {
  FacetPass out;
  const std::int32_t cols1 = g1.gu - 1, cols2 = g2.gu - 1;
  std::vector<Cell> cells2;
  for (std::int32_t r2 = 1; r2 < g2.gv; ++r2) row_cells(grid2, g2, r2, cells2);
  const CellTree tree(cells2, cols2, g2.gv - 1);
  std::vector<Cell> row1;
  std::vector<std::uint32_t> met;
  std::vector<std::uint64_t> pairs;
  for (std::int32_t r1 = 1; r1 < g1.gv; ++r1) {
    row1.clear();
    row_cells(grid1, g1, r1, row1);
    // The pairs of this row whose cell boxes meet, put in the order of the
    // loops over every pair (row and column of surface 2, then column of
    // surface 1), which is the order of the segments.
    pairs.clear();
    for (std::int32_t c1 = 1; c1 < g1.gu; ++c1) {
      met.clear();
      tree.meeting(row1[static_cast<std::size_t>(c1 - 1)].box, met);
      for (const std::uint32_t k2 : met)
        pairs.push_back(static_cast<std::uint64_t>(k2) * static_cast<std::uint64_t>(cols1) +
                        static_cast<std::uint64_t>(c1 - 1));
    }
    std::sort(pairs.begin(), pairs.end());
    for (const std::uint64_t key : pairs) {
      const auto k2 = static_cast<std::int32_t>(key / static_cast<std::uint64_t>(cols1));
      const auto c1 = static_cast<std::int32_t>(key % static_cast<std::uint64_t>(cols1)) + 1;
      const std::int32_t c2 = k2 % cols2 + 1, r2 = k2 / cols2 + 1;
      if (cut_cell_pair(row1[static_cast<std::size_t>(c1 - 1)], cells2[static_cast<std::size_t>(k2)], {c1, r1, c2, r2},
                        out) == CutGoes::ENDED)
        return out;
    }
  }
  return out;
}

FacetPass intersect_surface_grids_every_pair(const std::vector<P3>& grid1, SurfaceGrid g1, const std::vector<P3>& grid2,
                                             SurfaceGrid g2) {
  FacetPass out;
  std::vector<Cell> cells2;
  for (std::int32_t r2 = 1; r2 < g2.gv; ++r2) row_cells(grid2, g2, r2, cells2);
  std::vector<Cell> row1;
  for (std::int32_t r1 = 1; r1 < g1.gv; ++r1) {
    row1.clear();
    row_cells(grid1, g1, r1, row1);
    std::size_t k2 = 0;
    for (std::int32_t r2 = 1; r2 < g2.gv; ++r2)
      for (std::int32_t c2 = 1; c2 < g2.gu; ++c2, ++k2)
        for (std::int32_t c1 = 1; c1 < g1.gu; ++c1)
          if (cut_cell_pair(row1[static_cast<std::size_t>(c1 - 1)], cells2[k2], {c1, r1, c2, r2}, out) ==
              CutGoes::ENDED)
            return out;
  }
  return out;
}

// ---- The solver's state

namespace {

constexpr std::int32_t RESULT_WORD = 3999;  // IBCOM word 4,000
constexpr std::int32_t MOST_TRIES = 5;
constexpr std::int32_t INTERSECTION_STRING = 5;  // the 3-D string's subtype

// What one pair keeps between runs: the segments left, with the grid sizes.
struct PairState {
  IntersectionJoin join;
};
PairState pair;

// A surface as the solver sees it: its id, type, path counts and grid.
struct Sampled {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::array<std::int32_t, 4> paths{2, 2, 2, 2};
  SurfaceGrid grid;
  std::vector<P3> points;
};

bool corners_coincide(const P3& a, const P3& b) { return sum_distance(a, b) < 0.0001f; }

// The four path counts the grid is made from, with the cases of planar
// surfaces a 2 x 2 grid holds exactly.
std::array<std::int32_t, 4> grid_paths(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::vector<std::int32_t> ints = current_entity_ints();
  std::array<std::int32_t, 4> paths{2, 2, 2, 2};
  if (type == TYPE_PLANE) return paths;
  const std::int32_t at =
      surface_mesh_ids_at(type, ENTHDR.subtype, ints.data(), static_cast<std::int32_t>(ints.size()));
  if (at >= 5 && at <= static_cast<std::int32_t>(ints.size()))
    for (std::size_t k = 0; k < 4; ++k) paths[k] = ints[static_cast<std::size_t>(at - 5) + k];
  const auto is_line = [](std::int32_t curve) {
    if (!is_live_entity(curve)) return false;
    eu02(curve);
    return ENTHDR.entity_type == TYPE_LINE;
  };
  if (type == TYPE_REVOLUTION_SURFACE && !ints.empty() && is_line(ints[0])) {
    paths[1] = paths[2] = 2;
  } else if (type == TYPE_RULED_SURFACE && ints.size() >= 2 && is_line(ints[0]) && is_line(ints[1])) {
    eu04(id);
    const float u0 = entity_real(0), v0 = entity_real(1), u1 = entity_real(2), v1 = entity_real(3);
    const float at_uv[4][2] = {{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}};
    P3 c[4];
    for (std::size_t k = 0; k < 4; ++k) {
      CMDSTA.surf_u = at_uv[k][0];
      CMDSTA.surf_v = at_uv[k][1];
      const std::int32_t request[2] = {k == 0 ? -1 : 1, id};
      if (evsxx(request) != 0) return paths;
      c[k] = {CMDSTA.surf_point[0], CMDSTA.surf_point[1], CMDSTA.surf_point[2]};
    }
    const bool coincide = corners_coincide(c[0], c[1]) || corners_coincide(c[2], c[1]) ||
                          corners_coincide(c[2], c[0]) || corners_coincide(c[3], c[2]) ||
                          corners_coincide(c[3], c[1]) || corners_coincide(c[3], c[0]);
    FacetPlane<float> plane{};
    if (!coincide && plane_through_three_points(c[0].data(), c[1].data(), c[3].data(), plane) &&
        std::fabs(plane[0] * c[2][0] + plane[1] * c[2][1] + plane[2] * c[2][2] - plane[3]) < 0.00001f)
      paths = {2, 2, 2, 2};
  }
  return paths;
}

// ---- Sampling and refinement

// Samples the surface over its grid, u in columns and v in rows; false when
// the evaluator cannot evaluate it.
bool sample(Sampled& s) {
  s.grid = intersection_grid_of(s.paths);
  s.points.assign(static_cast<std::size_t>(s.grid.gu * s.grid.gv), P3{});
  const float du = 1.0f / static_cast<float>(s.grid.gu - 1), dv = 1.0f / static_cast<float>(s.grid.gv - 1);
  bool first = true;
  float v = 0;
  for (std::int32_t j = 0; j < s.grid.gv; ++j, v += dv) {
    float u = 0;
    for (std::int32_t i = 0; i < s.grid.gu; ++i, u += du) {
      CMDSTA.surf_u = u;
      CMDSTA.surf_v = v;
      const std::int32_t request[2] = {first ? -3 : 3, s.id};
      first = false;
      if (evsxx(request) != 0) return false;
      s.points[static_cast<std::size_t>(i + s.grid.gu * j)] = {CMDSTA.surf_point[0], CMDSTA.surf_point[1],
                                                               CMDSTA.surf_point[2]};
    }
  }
  return true;
}

// Raises each path count by `by`; false when one would pass 100.
bool enlarge(Sampled& s, std::int32_t by) {
  for (std::int32_t& p : s.paths) {
    p += by;
    if (p > 100) return false;
  }
  return true;
}

}  // namespace

// ---- Storing

std::int32_t store_intersection_polyline(const std::vector<P3>& chain) {
  std::int32_t id = 0, status = 0;
  if (chain.size() == 2) {
    const float reals[8] = {0, 1, chain[0][0], chain[0][1], chain[0][2], chain[1][0], chain[1][1], chain[1][2]};
    eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
    return id;
  }
  const std::vector<std::int32_t> counts = intersection_record_points(static_cast<std::int32_t>(chain.size()));
  std::vector<std::int32_t> string = {static_cast<std::int32_t>(counts.size())};
  std::size_t next = 0;
  for (std::size_t r = 0; r < counts.size(); ++r) {
    const std::int32_t n = counts[r];
    const std::int32_t ints[3] = {2, n, r + 1 < counts.size() ? 2 : 1};
    std::vector<float> reals;
    reals.reserve(static_cast<std::size_t>(3 * n));
    for (std::int32_t k = 0; k < n; ++k, ++next) reals.insert(reals.end(), chain[next].begin(), chain[next].end());
    std::int32_t record = 0;
    eu11(TYPE_POINT_RECORD, 0, 3, ints, 3 * n, reals.data(), record, status);
    string.push_back(record);
  }
  const float reals[2] = {1.0f, static_cast<float>(counts.back())};
  eu11(TYPE_3D_STRING, INTERSECTION_STRING, static_cast<std::int32_t>(string.size()), string.data(), 2, reals, id,
       status);
  return id;
}

namespace {

// Facets the pair anew into pair.join; false when a surface cannot be
// evaluated.
bool facet_pair(std::int32_t id1, std::int32_t id2) {
  pair = PairState{};
  Sampled s1, s2;
  s1.id = id1;
  s2.id = id2;
  if (!is_live_entity(id1) || !is_live_entity(id2)) return false;
  s2.paths = grid_paths(id2);
  s2.type = ENTHDR.entity_type;
  eu04(id1);
  s1.type = ENTHDR.entity_type;
  s1.paths = grid_paths(id1);
  if (!sample(s1) || !sample(s2)) return false;
  for (std::int32_t tries = 1;; ++tries) {
    FacetPass pass = intersect_surface_grids(s1.points, s1.grid, s2.points, s2.grid);
    if (!pass.refine) {
      pair.join = IntersectionJoin(std::move(pass.segments), {s1.grid.gu, s1.grid.gv, s2.grid.gu, s2.grid.gv});
      return true;
    }
    const bool plane1 = s1.type == TYPE_PLANE, plane2 = s2.type == TYPE_PLANE;
    if (tries + 1 > MOST_TRIES || (plane1 && plane2)) return true;  // given up: no curve
    if (plane1) {
      if (!enlarge(s2, 1) || !sample(s2)) return true;
    } else if (plane2) {
      if (!enlarge(s1, 1) || !sample(s1)) return true;
    } else {
      if (!enlarge(s1, 1) || !enlarge(s2, 2) || !sample(s1) || !sample(s2)) return true;
    }
  }
}

}  // namespace

// ---- The run

PairResult intersect_two_surfaces(bool continuing) {
  eg01();
  if (!continuing && !facet_pair(pair_surface(0), pair_surface(1))) {
    pair = PairState{};
    return PairResult::NOT_EVALUATED;
  }
  if (pair.join.empty()) {
    CMDSTA.step = 1;
    return PairResult::DONE;
  }
  const std::vector<P3> chain = pair.join.next_curve();
  IBCOM.words[RESULT_WORD] = store_intersection_polyline(chain);
  return PairResult::STORED;
}
