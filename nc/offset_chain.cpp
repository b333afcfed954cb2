// Chain offsetting: a boundary chain moved sideways by the cutter's offset,
// joined at its corners and cleaned of the loops and gouges the offset makes.
#include "engine/geom/offset_chain.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "nc/block_ncstate.h"

namespace {

constexpr std::size_t MAX_LISTED_CORNERS = 100;
// Points a clean-up pass may add, per point of the chain, before it gives up:
// a chain that keeps crossing itself past this is numerically degenerate.
constexpr std::size_t MAX_GROWTH = 8;

struct Pt {
  float x, y;
};

float dist2(Pt a, Pt b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

std::vector<Pt> to_points(const std::vector<float>& w) {
  std::vector<Pt> p(w.size() / 2);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = {w[2 * i], w[2 * i + 1]};
  return p;
}

void crossing(Pt a0, Pt a1, Pt b0, Pt b1, std::int32_t& code, float x[2], float& t1, float& t2) {
  const float segs[8] = {a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y};
  code = 0;
  t1 = t2 = -1;
  intersect_segments_2d(segs, x, code, t1, t2);
}

// The segments' j range for segment k: the first segment is not tried
// against the last, which meets it where a closed chain closes.
std::size_t j_end(std::size_t k, std::size_t count) { return k == 0 ? count - 2 : count - 1; }

// A proper crossing of two segments splits both there: the crossing point
// goes in after each segment's start, so the loop is kept as two chains'
// worth of points meeting at it.
void split_loops(std::vector<Pt>& p) {
  const std::size_t limit = p.size() * MAX_GROWTH + 16;
  std::size_t k = 0;
  while (p.size() > 3 && k + 3 < p.size()) {
    bool split = false;
    for (std::size_t j = k + 2; j < j_end(k, p.size()) && p.size() < limit; ++j) {
      std::int32_t code = 0;
      float x[2], t1 = 0, t2 = 0;
      crossing(p[k], p[k + 1], p[j], p[j + 1], code, x, t1, t2);
      if (code == 0 || t1 < 0.001f || t1 > 0.999f || t2 < 0.001f || t2 > 0.999f) continue;
      const Pt cross{x[0], x[1]};
      p.insert(p.begin() + static_cast<std::ptrdiff_t>(k + 1), cross);
      p.insert(p.begin() + static_cast<std::ptrdiff_t>(j + 2), cross);
      split = true;
      break;
    }
    if (!split) ++k;
  }
}

// Points nearer the boundary than the offset less a quarter of the
// tolerance would gouge it; points crowded nearer than half the tolerance to
// the last one tried add nothing.
void drop_gouges(std::vector<Pt>& p, const std::vector<Pt>& boundary, float d, float t) {
  const float g = (d - t / 4) * (d - t / 4);
  const float spacing = t * t / 4;
  std::vector<Pt> kept;
  kept.reserve(p.size());
  Pt last_tested{};
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (i > 0 && dist2(p[i], last_tested) < spacing) continue;
    last_tested = p[i];
    bool gouges = false;
    for (std::size_t s = 0; s + 1 < boundary.size() && !gouges; ++s) {
      const Pt a = boundary[s], b = boundary[s + 1];
      const float dx = b.x - a.x, dy = b.y - a.y;
      const float len2 = dx * dx + dy * dy;
      if (len2 > 0) {
        const float u = ((p[i].x - a.x) * dx + (p[i].y - a.y) * dy) / len2;
        if (u >= 0 && u <= 1 && dist2(p[i], {a.x + u * dx, a.y + u * dy}) < g) gouges = true;
      }
      if (dist2(p[i], a) < g) gouges = true;
    }
    if (!gouges) kept.push_back(p[i]);
  }
  p = std::move(kept);
}

// A loop the offset made (two segments crossing) is cut out: the chain goes
// from the first segment's start to the crossing and on from the second
// segment's end.
void cut_loops(std::vector<Pt>& p) {
  std::size_t k = 0;
  while (p.size() > 3 && k + 3 < p.size()) {
    bool cut = false;
    for (std::size_t j = k + 2; j < j_end(k, p.size()); ++j) {
      std::int32_t code = 0;
      float x[2], t1 = 0, t2 = 0;
      crossing(p[k], p[k + 1], p[j], p[j + 1], code, x, t1, t2);
      if (code != 4) continue;
      p[k + 1] = {x[0], x[1]};
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(k + 2), p.begin() + static_cast<std::ptrdiff_t>(j + 1));
      cut = true;
      break;
    }
    if (!cut) ++k;
  }
}

}  // namespace

CornerJoin join_offset_corner(const float* chain, std::int32_t side, float distance) {
  CornerJoin c;
  gm06(chain, side, distance, c.segs);
  gm06(chain + 2, side, distance, c.segs + 4);
  std::int32_t code = 0;
  intersect_segments_2d(c.segs, c.point, code, c.t1, c.t2);
  c.parallel = code == 0;
  if (!c.parallel) {
    c.join = (c.t1 >= 0 && c.t1 <= 1 && c.t2 >= 0 && c.t2 <= 1) || c.t1 > 1;
    c.beyond = c.t1 > 1 && c.t2 < 0;
  }
  return c;
}

void reverse_point_chain(std::int32_t nwords, std::int32_t group, float* points) {
  if (group <= 0 || nwords < 2 * group) return;
  const std::int32_t groups = nwords / group;
  for (std::int32_t a = 0, b = groups - 1; a < b; ++a, --b)
    std::swap_ranges(points + a * group, points + (a + 1) * group, points + b * group);
}

void offset_point_chain(std::vector<float>& points) {
  points.resize(points.size() & ~std::size_t{1});
  const float d = NCSTATE.offset;
  const std::int32_t s = NCSTATE.side;
  const float t = NCSTATE.offset_tol;
  const std::vector<Pt> boundary = to_points(points);
  if (boundary.size() < 2) return;
  if (boundary.size() == 2) {
    float out[4];
    gm06(points.data(), s, d, out);
    std::copy_n(out, 4, points.begin());
    return;
  }
  // A closed chain repeats its second point, so that the corner at its start
  // is joined like the others.
  std::vector<float> w = points;
  const bool closed = NCSTATE.closed == 1;
  if (closed) {
    w.push_back(w[2]);
    w.push_back(w[3]);
  }
  const std::size_t n = w.size() / 2;
  float first[4];
  gm06(w.data(), s, d, first);
  Pt c{first[0], first[1]};
  std::vector<std::pair<std::size_t, Pt>> listed;
  CornerJoin last;
  for (std::size_t i = 0; i + 2 < n; ++i) {
    last = join_offset_corner(w.data() + 2 * i, s, d);
    w[2 * i] = c.x;
    w[2 * i + 1] = c.y;
    if (last.join || last.beyond) {
      c = {last.point[0], last.point[1]};
    } else {
      c = {last.segs[4], last.segs[5]};
      if (listed.size() < MAX_LISTED_CORNERS) listed.push_back({i, {last.segs[2], last.segs[3]}});
    }
  }
  std::vector<Pt> p = to_points(w);
  if (closed) {
    p.pop_back();
    p.front() = c;
    p.back() = c;
  } else {
    p[n - 2] = c;
    p[n - 1] = {last.segs[6], last.segs[7]};
  }
  for (std::size_t j = listed.size(); j-- > 0;)
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(listed[j].first + 1), listed[j].second);
  if (!listed.empty() && p.size() >= 2 && dist2(p[p.size() - 2], p.back()) <= t * t) p.erase(p.end() - 2);
  const std::int32_t level = NCSTATE.analysis;
  if (level == 2 || level == 3) {
    split_loops(p);
    drop_gouges(p, boundary, d, t);
  }
  if (level == 1 || level == 3) cut_loops(p);
  points.resize(2 * p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    points[2 * i] = p[i].x;
    points[2 * i + 1] = p[i].y;
  }
}

void drop_gouging_points(std::vector<float>& chain, std::span<const float> boundary, float distance, float tolerance) {
  std::vector<Pt> p = to_points(std::vector<float>(chain.begin(), chain.end()));
  drop_gouges(p, to_points(std::vector<float>(boundary.begin(), boundary.end())), distance, tolerance);
  chain.resize(2 * p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    chain[2 * i] = p[i].x;
    chain[2 * i + 1] = p[i].y;
  }
}

void offset_point_chain(std::vector<float>& points, const ChainOffset& how) {
  const NcstateBlock saved = NCSTATE;
  NCSTATE.offset = how.distance;
  NCSTATE.side = how.side;
  NCSTATE.closed = how.closed;
  NCSTATE.analysis = how.analysis;
  NCSTATE.offset_tol = how.tolerance;
  offset_point_chain(points);
  NCSTATE.offset = saved.offset;
  NCSTATE.side = saved.side;
  NCSTATE.closed = saved.closed;
  NCSTATE.analysis = saved.analysis;
  NCSTATE.offset_tol = saved.offset_tol;
}
