// The geometry of DXF polylines, solids and faces: bulged segments as
// points or arcs, the outline of a four-corner solid and the visible edges
// of a polyface face. Touches no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using DxfPoint2 = std::array<float, 2>;

// The chord tolerances with which a bulged segment becomes points.
struct BulgeTolerances {
  float inner = 0;  // chords stay at most this far inside the arc
  float outer = 0;  // and this far outside it
  float angle = 0;  // arcs of a smaller included angle stay straight
};

// The points that stand for the arc of bulge b from p to q (neither end
// included), at most `most` of them: an arc that would need more gets
// `most` points spread evenly and `cut` set. Empty for a segment that stays
// straight.
struct BulgePoints {
  std::vector<DxfPoint2> points;
  bool cut = false;
};
BulgePoints bulge_arc_points(DxfPoint2 p, DxfPoint2 q, float b, BulgeTolerances t, float pi, std::int32_t most);

// The arc of bulge b from s to e: counter-clockwise from `start` to `end`
// (radians) about `centre` with `radius`. `valid` is false when s and e
// coincide.
struct BulgeArc {
  float start = 0, end = 0, radius = 0;
  DxfPoint2 centre{0, 0};
  bool valid = false;
};
BulgeArc bulge_arc(DxfPoint2 s, DxfPoint2 e, float b, float pi);

// The outline of a SOLID (c3 = c4 gives the triangle c1, c2, c3, c1) or
// of a TRACE (always c1, c2, c4, c3, c1).
std::vector<DxfPoint2> solid_outline(DxfPoint2 c1, DxfPoint2 c2, DxfPoint2 c3, DxfPoint2 c4, bool trace);

// The visible edges of a polyface face as pairs of point numbers (from 1):
// corners 0 are no corners, each remaining corner runs to the next and the
// last back to the first; an edge whose starting index is negative is
// invisible.
std::vector<std::array<std::int32_t, 2>> polyface_edges(const std::array<std::int32_t, 4>& corners);
// The edges of an m x n polygon mesh (its vertices row by row, n to a row)
// as pairs of point numbers (from 1): each vertex to the next along its row
// and to the one below it, the last of a row back to its first when the
// mesh is closed in n, the last row back to the first when closed in m.
// Nothing when m x n is not the number of points. Touches no shared words.
std::vector<std::array<std::int32_t, 2>> polygon_mesh_edges(std::int32_t m, std::int32_t n, bool closed_m,
                                                            bool closed_n, std::size_t points);
