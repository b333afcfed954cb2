// Checks of a machined contour: its size, its joints and the cutter's
// nearest approach to it.
//
// Sections: decisions; the picked contour.
#include "nc/contour_checks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/hatch_boundary.h"
#include "engine/geom/segment_intersections.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

static_assert(CONTOUR_CHAIN_MOST == HATCH_MAX_PIECES);

namespace {

// How far a joint may lie beyond a piece's parameter range: the chain
// builder's own slack when it looks for a crossing.
constexpr float JOINT_SLACK = 0.01f;

bool meet(const float* a, const float* b, float point_tolerance) {
  const float dx = a[0] - b[0], dy = a[1] - b[1];
  return dx * dx + dy * dy <= point_tolerance;
}

bool within(float t, const float range[2]) {
  return t >= std::min(range[0], range[1]) - JOINT_SLACK && t <= std::max(range[0], range[1]) + JOINT_SLACK;
}

// Whether pieces a and b, joined at a's parameter ta and b's tb, meet there.
bool sound_joint(const ContourPiece& a, const ContourPiece& b, float ta, float tb, float point_tolerance) {
  for (int ea = 0; ea < 2; ++ea)
    for (int eb = 0; eb < 2; ++eb)
      if (meet(a.ends + 2 * ea, b.ends + 2 * eb, point_tolerance)) return true;
  // A string is never trimmed: it joins only where an end meets.
  if (a.string || b.string) return false;
  if (a.line && b.line) {
    // Lines join at their crossing, on both of them or just past an end.
    const float segs[8] = {a.ends[0], a.ends[1], a.ends[2], a.ends[3], b.ends[0], b.ends[1], b.ends[2], b.ends[3]};
    float x[2], t1 = 0, t2 = 0;
    std::int32_t code = 0;
    intersect_segments_2d(segs, x, code, t1, t2);
    const float unit[2] = {0, 1};
    return code != 0 && within(t1, unit) && within(t2, unit);
  }
  return within(ta, a.range) && within(tb, b.range);
}

double point_segment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double u = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  u = std::clamp(u, 0.0, 1.0);
  const double fx = ax + u * dx - px, fy = ay + u * dy - py;
  return std::sqrt(fx * fx + fy * fy);
}

double cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// The distance between segments p (p0, p1) and q (q0, q1).
double segment_segment(const float* p0, const float* p1, const float* q0, const float* q1) {
  const double d1 = cross(q0[0], q0[1], q1[0], q1[1], p0[0], p0[1]);
  const double d2 = cross(q0[0], q0[1], q1[0], q1[1], p1[0], p1[1]);
  const double d3 = cross(p0[0], p0[1], p1[0], p1[1], q0[0], q0[1]);
  const double d4 = cross(p0[0], p0[1], p1[0], p1[1], q1[0], q1[1]);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
  return std::min({point_segment(p0[0], p0[1], q0[0], q0[1], q1[0], q1[1]),
                   point_segment(p1[0], p1[1], q0[0], q0[1], q1[0], q1[1]),
                   point_segment(q0[0], q0[1], p0[0], p0[1], p1[0], p1[1]),
                   point_segment(q1[0], q1[1], p0[0], p0[1], p1[0], p1[1])});
}

}  // namespace

// ---- Decisions ----

std::string_view contour_count_refusal(std::int32_t count) {
  if (count >= CONTOUR_SELECTION_MOST) return "Selection Limit Of 250 Entities/Met: Contour Not Machined";
  if (count > CONTOUR_CHAIN_MOST) return "Chain Limit Of 199 Entities/Met: Contour Not Machined";
  return {};
}

std::string_view contour_joint_refusal(std::span<const ContourPiece> pieces, std::span<const float> intervals,
                                       bool closed, float point_tolerance) {
  const std::size_t n = std::min(pieces.size(), intervals.size() / 2);
  if (n == 0) return {};
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (!sound_joint(pieces[i], pieces[i + 1], intervals[2 * i + 1], intervals[2 * i + 2], point_tolerance))
      return "Contour Pieces Do Not Meet:/Not Machined";
  if (!closed) return {};
  const ContourPiece& last = pieces[n - 1];
  const bool joined = n == 1 ? meet(last.ends, last.ends + 2, point_tolerance)
                             : sound_joint(last, pieces[0], intervals[2 * n - 1], intervals[0], point_tolerance);
  return joined ? std::string_view() : "Contour Not Closed:/Not Machined";
}

double nearest_approach(std::span<const float> path, std::span<const float> boundary) {
  const std::size_t np = path.size() / 2, nb = boundary.size() / 2;
  if (np == 0 || nb == 0) return HUGE_VAL;
  double nearest = HUGE_VAL;
  // A polyline of one point is its point, a segment of no length.
  for (std::size_t i = 0; i < std::max<std::size_t>(np - 1, 1); ++i) {
    const float* p0 = path.data() + 2 * i;
    const float* p1 = np > 1 ? p0 + 2 : p0;
    for (std::size_t j = 0; j < std::max<std::size_t>(nb - 1, 1); ++j) {
      const float* q0 = boundary.data() + 2 * j;
      const float* q1 = nb > 1 ? q0 + 2 : q0;
      nearest = std::min(nearest, segment_segment(p0, p1, q0, q1));
    }
  }
  return nearest;
}

// ---- The picked contour ----

std::string_view picked_contour_refusal(bool closed) {
  const std::int32_t kept_mode = CMDSTA.chain_mode;
  CMDSTA.chain_mode = closed ? 1 : 2;
  float intervals[2 * (HATCH_MAX_PIECES + 1)] = {};
  join_hatch_boundary_chain(0, intervals);
  CMDSTA.chain_mode = kept_mode;
  const std::int32_t n = std::clamp(CONWRK.pick_list[0], 0, HATCH_MAX_PIECES);
  std::vector<ContourPiece> pieces;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t id = CONWRK.pick_list[1 + k];
    if (!is_live_entity(id)) continue;
    eu04(id);
    ContourPiece p;
    p.line = ENTHDR.entity_type == TYPE_LINE;
    p.string = ENTHDR.entity_type == TYPE_2D_STRING;
    if (!p.string && ENTHDR.real_count >= 2) {
      const std::vector<float> reals = resident_real_data();
      p.range[0] = reals[0];
      p.range[1] = reals[1];
    }
    float ends[6];
    gm05c(id, ends);
    p.ends[0] = ends[0];
    p.ends[1] = ends[1];
    p.ends[2] = ends[3];
    p.ends[3] = ends[4];
    pieces.push_back(p);
  }
  return contour_joint_refusal(pieces, std::span<const float>(intervals, 2 * pieces.size()), closed,
                               CMDSTA.point_tolerance);
}
