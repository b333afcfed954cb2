// The visibility pass of hidden-line removal.
//
// Sections: the point of an edge at a parameter; crossings of an edge's
// picture with a face's sides; the decision on the hidden span; the pass.
#include "engine/views/hidden_line_pass.h"

#include <algorithm>
#include <cmath>

namespace {

struct Point {
  float x, y, z;
};

struct Crossing {
  float t, ze, zf;
};

Point at(const HiddenEdge& e, float t) {
  return {e.x1 + t * (e.x2 - e.x1), e.y1 + t * (e.y2 - e.y1), e.z1 + t * (e.z2 - e.z1)};
}

// A piece of `e` from p to q, keeping its line, pen and colour.
HiddenEdge piece(const HiddenEdge& e, Point p, Point q) {
  HiddenEdge out = e;
  out.x1 = p.x;
  out.y1 = p.y;
  out.z1 = p.z;
  out.x2 = q.x;
  out.y2 = q.y;
  out.z2 = q.z;
  out.zmin = std::min(p.z, q.z);
  return out;
}

bool same_point(const float* v, float x, float y, float z) {
  return std::fabs(v[0] - x) < 0.001f && std::fabs(v[1] - y) < 0.001f && std::fabs(v[2] - z) < 0.001f;
}

// The edge is side k of the face: both ends at the side's two vertices.
bool is_side(const HiddenEdge& e, const float* va, const float* vb) {
  return (same_point(va, e.x1, e.y1, e.z1) && same_point(vb, e.x2, e.y2, e.z2)) ||
         (same_point(vb, e.x1, e.y1, e.z1) && same_point(va, e.x2, e.y2, e.z2));
}

enum class SideResult { NONE, CROSSING, PASS_FACE };

// Where the edge's picture crosses side k (0-2) of the face's picture.
SideResult cross_side(const HiddenEdge& e, const HiddenFace& f, int k, Crossing& out, float& cx, float& cy) {
  const float* va = f.vertex[k];
  const float* vb = f.vertex[(k + 1) % 3];
  const float ak = f.side[k][0], bk = f.side[k][1], ck = f.side[k][2];
  const float det = e.b * ak - e.a * bk;
  if (std::fabs(det) < 0.00001f) {
    if (k == 2) return SideResult::PASS_FACE;
    return is_side(e, va, vb) ? SideResult::PASS_FACE : SideResult::NONE;
  }
  const float x = (e.c * ak - e.a * ck) / det;
  const float y = (e.b * ck - e.c * bk) / det;
  if (!((vb[0] - x) * (va[0] - x) < 0.00001f) && !((vb[1] - y) * (va[1] - y) < 0.00001f)) return SideResult::NONE;
  const float dx = e.x2 - e.x1, dy = e.y2 - e.y1, dz = e.z2 - e.z1;
  float t;
  if (std::fabs(dx) > std::fabs(dy)) {
    t = (x - e.x1) / dx;
  } else if (dy != 0.0f) {
    t = (y - e.y1) / dy;
  } else {
    return SideResult::NONE;  // seen end-on: its picture is a point
  }
  float s, g;
  if (std::fabs(vb[0] - va[0]) > std::fabs(vb[1] - va[1])) {
    s = (e.x1 + t * dx - va[0]) / (vb[0] - va[0]);
    g = va[0] + s * (vb[0] - va[0]);
    if (!((g - vb[0]) * (g - va[0]) <= 0.00001f)) return SideResult::NONE;
  } else {
    if (vb[1] == va[1]) return SideResult::NONE;  // a side of no length
    s = (e.y1 + t * dy - va[1]) / (vb[1] - va[1]);
    g = va[1] + s * (vb[1] - va[1]);
    if (!((g - vb[1]) * (g - va[1]) <= 0.00001f)) return SideResult::NONE;
  }
  out = {t, e.z1 + t * dz, va[2] + s * (vb[2] - va[2])};
  cx = x;
  cy = y;
  return SideResult::CROSSING;
}

enum class Change { NONE, REMOVE, KEEP, KEEP_AND_NEW };

// The change the two crossings ask for: the record becomes `keep` and, for
// KEEP_AND_NEW, `extra` is stored.
Change decide(const HiddenEdge& e, Crossing c1, Crossing c2, float tc, HiddenEdge& keep, HiddenEdge& extra) {
  if (c1.t > c2.t) std::swap(c1, c2);
  const float t1 = c1.t, t2 = c2.t;
  if (t1 > 0.9999f || t2 < 0.0001f) return Change::NONE;
  const float d1 = c1.ze - c1.zf, d2 = c2.ze - c2.zf;
  if (d1 > -0.001f && d2 > -0.001f) return Change::NONE;
  const Point p1{e.x1, e.y1, e.z1}, p2{e.x2, e.y2, e.z2};
  Point q1 = at(e, t1), q2 = at(e, t2);
  q1.z = c1.ze;
  q2.z = c2.ze;
  const Point pc = at(e, tc);
  if (d1 < 0.0001f && d2 < 0.0001f) {  // behind at both: t1..t2 hidden
    if (t1 <= 0.0001f && t2 >= 0.9999f) return Change::REMOVE;
    if (t1 > 0.0001f && t2 >= 0.9999f) return keep = piece(e, p1, q1), Change::KEEP;
    if (t1 <= 0.0001f) return keep = piece(e, q2, p2), Change::KEEP;
    keep = piece(e, p1, q1);
    extra = piece(e, q2, p2);
    return Change::KEEP_AND_NEW;
  }
  if (c1.ze > c1.zf && c2.ze < c2.zf) {  // through the plane at tc, hidden from tc to t2
    if (tc <= 0.00001f) {
      if (t2 >= 0.9999f) return Change::REMOVE;
      return keep = piece(e, q2, p2), Change::KEEP;
    }
    if (t2 >= 0.9999f && tc >= 0.0001f && tc < 1.001f) return keep = piece(e, p1, pc), Change::KEEP;
    if (t2 < 0.99999f && tc >= 0.00001f && tc < 1.001f) {
      keep = piece(e, p1, pc);
      extra = piece(e, q2, p2);
      return Change::KEEP_AND_NEW;
    }
    return Change::NONE;
  }
  if (c1.ze < c1.zf && c2.ze > c2.zf) {  // hidden from t1 to the plane at tc
    if (tc >= 0.999999f && t2 >= 0.999999f) {
      if (t1 <= 0.0001f) return Change::REMOVE;
      return keep = piece(e, p1, q1), Change::KEEP;
    }
    if (tc > -0.0001f && tc <= 0.999999f) {
      keep = piece(e, pc, p2);
      if (t1 <= 0.0001f) return Change::KEEP;
      extra = piece(e, p1, q1);
      return Change::KEEP_AND_NEW;
    }
    return Change::NONE;
  }
  return Change::NONE;
}

}  // namespace

EdgeVerdict hide_edge_behind_face(HiddenEdgeStore& edges, std::int32_t n, const HiddenFace& f, bool& end_face) {
  end_face = false;
  if (edges.quick_zmin(n) >= f.zmax || edges.quick_colour(n) > HIGHEST_EDGE_COLOUR ||
      edges.quick_outside(n, f.xmin, f.xmax, f.ymin, f.ymax)) {
    return EdgeVerdict::PASSED;
  }
  const HiddenEdge e = edges.read(n);
  if (e.colour > HIGHEST_EDGE_COLOUR || e.zmin >= f.zmax) return EdgeVerdict::PASSED;
  if ((e.x1 <= f.xmin && e.x2 <= f.xmin) || (e.y1 <= f.ymin && e.y2 <= f.ymin) || (e.x1 >= f.xmax && e.x2 >= f.xmax) ||
      (e.y1 >= f.ymax && e.y2 >= f.ymax)) {
    return EdgeVerdict::PASSED;
  }
  const float a = f.plane[0], b = f.plane[1], c = f.plane[2], d = f.plane[3];
  const auto zp = [&](float x, float y) { return (d - a * x - b * y) / c; };
  if (std::fabs(e.z1 - zp(e.x1, e.y1)) < 0.0001f && std::fabs(e.z2 - zp(e.x2, e.y2)) < 0.0001f) {
    return EdgeVerdict::PASSED;
  }
  const float dx = e.x2 - e.x1, dy = e.y2 - e.y1, dz = e.z2 - e.z1;
  if (std::fabs(dy) + std::fabs(dx) + std::fabs(dz) < 0.0005f) {
    edges.remove(n);
    return EdgeVerdict::REMOVED;
  }
  const float den = a * dx + b * dy + c * dz;
  const float tc = std::fabs(den) > 0.00001f ? (d - (a * e.x1 + b * e.y1 + c * e.z1)) / den : 1000.0f;

  Crossing found[2];
  int count = 0;
  float x = 0, y = 0;
  const auto look = [&](int k) {
    const SideResult r = cross_side(e, f, k, found[count], x, y);
    if (r == SideResult::CROSSING) ++count;
    return r != SideResult::PASS_FACE;
  };
  if (!look(0)) return EdgeVerdict::PASSED;
  const float* v2 = f.vertex[1];
  const bool through_vertex_2 = count == 1 && std::fabs(found[0].zf - found[0].ze) < 0.001f &&
                                std::fabs(x - v2[0]) < 0.001f && std::fabs(y - v2[1]) < 0.001f;
  if (!through_vertex_2 && !look(1)) return EdgeVerdict::PASSED;
  if (count == 0) return EdgeVerdict::PASSED;
  if (count == 1 && (!look(2) || count < 2)) return EdgeVerdict::PASSED;

  HiddenEdge keep, extra;
  switch (decide(e, found[0], found[1], tc, keep, extra)) {
    case Change::NONE: return EdgeVerdict::PASSED;
    case Change::REMOVE: edges.remove(n); return EdgeVerdict::REMOVED;
    case Change::KEEP: edges.write(n, keep); return EdgeVerdict::SHORTENED;
    case Change::KEEP_AND_NEW: {
      edges.write(n, keep);
      const std::int32_t before = edges.count();
      const std::int32_t m = edges.store_new(extra);
      end_face = m > before && n >= edges.count() - 1;
      return EdgeVerdict::SPLIT;
    }
  }
  return EdgeVerdict::PASSED;
}

bool run_visibility_pass(HiddenEdgeStore& edges, const HiddenFaceStore& faces,
                         const std::function<void(std::int32_t)>& progress, const std::function<bool()>& stop) {
  const std::int32_t face_count = faces.count();
  std::int32_t last = 0;
  for (std::int32_t k = 1; k <= face_count; ++k) {
    if (stop && stop()) return false;
    const std::int32_t p = static_cast<std::int32_t>((100LL * k) / face_count);
    if (p >= last + 5) {
      last += 5;
      if (progress) progress(last);
    }
    const std::optional<HiddenFace> face = faces.read(k);
    if (!face) return false;
    for (std::int32_t n = 1; n <= edges.count(); ++n) {
      bool end_face = false;
      hide_edge_behind_face(edges, n, *face, end_face);
      if (end_face || !edges.ok()) break;
    }
    if (!edges.ok()) return false;
  }
  return true;
}
