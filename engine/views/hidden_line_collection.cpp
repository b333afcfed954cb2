// The collection step of hidden-line removal.
//
// Sections: the edge rule; the triangle rule; the entity walk; surface grids.
#include "engine/views/hidden_line_collection.h"

#include <algorithm>
#include <cmath>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float CLIP_MARGIN = 0.0005f;
constexpr float PIXEL_SAME_X = 0.9f;

float limit_of(const HiddenLineClip& clip) { return clip.zmax + CLIP_MARGIN; }

// The point of segment inside-outside at depth z.
void point_at_depth(const float in[3], const float out[3], float z, float p[3]) {
  const float t = (z - in[2]) / (out[2] - in[2]);
  p[0] = in[0] + t * (out[0] - in[0]);
  p[1] = in[1] + t * (out[1] - in[1]);
  p[2] = z;
}

}  // namespace

void line_through(const float a[3], const float b[3], bool vertical, const float at[3], float line[3]) {
  projected_line(a[0], a[1], b[0], b[1], vertical || a[0] == b[0], at[0], line);
}

// ---- The edge rule -----------------------------------------------------------------

bool store_clipped_edge(HiddenEdgeStore& edges, const float a[3], const float b[3], const float line[3],
                        const HiddenLineClip& clip, std::int32_t pen, std::int32_t colour) {
  float p[3] = {a[0], a[1], a[2]}, q[3] = {b[0], b[1], b[2]};
  if (clip.on) {
    const float limit = limit_of(clip);
    const bool a_beyond = a[2] > limit, b_beyond = b[2] > limit;
    if (a_beyond && b_beyond) return false;
    if (a_beyond) point_at_depth(b, a, clip.zmax, p);
    if (b_beyond) point_at_depth(a, b, clip.zmax, q);
  }
  edges.append({p[0], p[1], p[2], q[0], q[1], q[2], line[0], line[1], line[2], std::min(p[2], q[2]), pen, colour});
  return true;
}

// ---- The triangle rule --------------------------------------------------------------

namespace {

// A corner of a face: its point and the sides of the triangle it lies on
// (bit k: side k of the record order).
struct Corner {
  float p[3];
  unsigned sides;
};

void write_face(HiddenFaceStore& faces, const Corner (&c)[3], const float (&side_lines)[3][3], const float plane[4]) {
  HiddenFace f;
  for (int k = 0; k < 3; ++k) std::copy(c[k].p, c[k].p + 3, f.vertex[k]);
  for (int k = 0; k < 3; ++k) {
    const Corner& a = c[k];
    const Corner& b = c[(k + 1) % 3];
    const unsigned common = a.sides & b.sides;
    if (common != 0) {
      const int s = common & 1u ? 0 : (common & 2u ? 1 : 2);
      std::copy(side_lines[s], side_lines[s] + 3, f.side[k]);
    } else {
      // A new side, along the cut or across the kept part.
      projected_line(a.p[0], a.p[1], b.p[0], b.p[1], std::fabs(a.p[0] - b.p[0]) < 0.00001f, a.p[0], f.side[k]);
    }
  }
  bound_face(f);
  std::copy(plane, plane + 4, f.plane);
  faces.append(f);
}

}  // namespace

std::int32_t store_triangle_faces(HiddenFaceStore& faces, const float p[3], const float q[3], const float r[3],
                                  const float pixel_x[3], const HiddenLineClip& clip, const BackHalf& back) {
  // The plane: normal (r - p) x (q - p), of unit length.
  float rp[3], qp[3], n[3];
  vsub(r, p, rp);
  vsub(q, p, qp);
  axb(rp, qp, n);
  const float len = std::sqrt(dot(n, n));
  if (len < 0.0001f) return 0;
  float plane[4] = {n[0] / len, n[1] / len, n[2] / len, 0.0f};
  plane[3] = plane[0] * p[0] + plane[1] * p[1] + plane[2] * p[2];
  if (std::fabs(plane[2]) < 0.0001f) return 0;  // seen edge-on
  const float zmax = std::max({p[2], q[2], r[2]});
  if (back.set && !clip.on && back.centre_depth > zmax) return -1;

  // Record order (q, p, r): side 0 joins q-p (L1), side 1 p-r (L2), side 2 r-q (L3).
  float lines[3][3];
  line_through(p, q, std::fabs(pixel_x[0] - pixel_x[1]) < PIXEL_SAME_X, p, lines[0]);
  line_through(p, r, std::fabs(pixel_x[0] - pixel_x[2]) < PIXEL_SAME_X, p, lines[1]);
  line_through(r, q, std::fabs(pixel_x[2] - pixel_x[1]) < PIXEL_SAME_X, r, lines[2]);
  if (std::fabs(lines[0][1] - lines[1][1]) < 0.0001f && std::fabs(lines[0][2] - lines[1][2]) < 0.0001f) return 0;

  const float* v[3] = {q, p, r};
  // Vertex k lies on sides k and k - 1.
  const unsigned on_sides[3] = {1u | 4u, 1u | 2u, 2u | 4u};
  const float limit = limit_of(clip);
  if (!clip.on || zmax <= limit) {
    const Corner c[3] = {
        {{q[0], q[1], q[2]}, on_sides[0]}, {{p[0], p[1], p[2]}, on_sides[1]}, {{r[0], r[1], r[2]}, on_sides[2]}};
    write_face(faces, c, lines, plane);
    return 1;
  }
  if (std::min({p[2], q[2], r[2]}) > limit) return 0;

  int inside[3], beyond[3], ni = 0, nb = 0;
  for (int k = 0; k < 3; ++k) (v[k][2] > limit ? beyond[nb++] : inside[ni++]) = k;
  // The sides joining vertices a and b: the one bit they share.
  const auto side_of = [&](int a, int b) { return on_sides[a] & on_sides[b]; };
  const auto cut = [&](int in, int out) {
    Corner k{{0, 0, 0}, side_of(in, out)};
    point_at_depth(v[in], v[out], clip.zmax, k.p);
    return k;
  };
  const auto vertex = [&](int k) { return Corner{{v[k][0], v[k][1], v[k][2]}, on_sides[k]}; };
  if (ni == 1) {
    Corner c[3];
    for (int k = 0; k < 3; ++k) c[k] = k == inside[0] ? vertex(k) : cut(inside[0], k);
    write_face(faces, c, lines, plane);
    return 1;
  }
  const int i1 = inside[0], i2 = inside[1], o = beyond[0];
  const Corner k1 = cut(i1, o), k2 = cut(i2, o);
  const Corner first[3] = {vertex(i1), vertex(i2), k1};
  const Corner second[3] = {vertex(i2), k2, k1};
  write_face(faces, first, lines, plane);
  write_face(faces, second, lines, plane);
  return 2;
}

// ---- The entity walk -----------------------------------------------------------------

namespace {

void store_view_edge(HiddenEdgeStore& edges, const float model_a[3], const float model_b[3], const HiddenLineClip& clip,
                     std::int32_t pen, std::int32_t colour) {
  float a[3], b[3], line[3];
  map01(model_a, a);
  map01(model_b, b);
  projected_line(a[0], a[1], b[0], b[1], std::fabs(b[0] - a[0]) < 0.0001f, a[0], line);
  store_clipped_edge(edges, a, b, line, clip, pen, colour);
}

bool is_surface(std::int32_t type) { return type >= TYPE_PLANE && type <= TYPE_CONE; }

}  // namespace

HiddenLineSources collect_hidden_line_edges(HiddenEdgeStore& edges, const HiddenLineClip& clip) {
  HiddenLineSources found;
  std::int32_t id = 0;
  for (;;) {
    eu01(id);
    if (id <= 0) break;
    eu02(id);
    if (ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0 || ENTHDR.flag_17 != 0) continue;
    found.shown.push_back(id);
    const std::int32_t type = ENTHDR.entity_type;
    if (type == TYPE_LINE) {
      eu04(id);
      const std::int32_t pen = ENTHDR.pen, colour = ENTHDR.colour;
      float a[3], b[3];
      entity_reals(LINE_START, 3, a);
      entity_reals(LINE_END, 3, b);
      store_view_edge(edges, a, b, clip, pen, colour);
    } else if (type == TYPE_3D_STRING) {
      eu04(id);
      const std::int32_t pen = ENTHDR.pen, colour = ENTHDR.colour;
      const float end = std::clamp(entity_real(RANGE_END), -1e6f, 1e6f);
      const auto n = static_cast<std::int32_t>(end + 0.1f);
      if (n < 2) continue;
      float prev[3], next[3];
      evcur(-1, id, 1.0f, prev);
      for (std::int32_t k = 2; k <= n; ++k) {
        evcur(1, id, static_cast<float>(k), next);
        store_view_edge(edges, prev, next, clip, pen, colour);
        std::copy(next, next + 3, prev);
      }
    } else if (is_surface(type)) {
      if (found.surfaces.size() >= HIDDEN_SURFACE_LIST_LIMIT) {
        found.too_many_surfaces = true;
        break;
      }
      found.surfaces.push_back(id);
    }
  }
  return found;
}

// ---- Surface grids --------------------------------------------------------------------

namespace {

struct MeshCounts {
  std::int32_t nu = 2, nv = 2;
};

std::int32_t type_of(std::int32_t id) {
  if (id <= 0) return 0;
  eu02(id);
  return ENTHDR.entity_type;
}

float corner_gap(const float a[3], const float b[3]) {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

enum class RuledLines { GENERAL, FLAT, SKEW };

// Whether a ruled surface between two lines lies in one plane (no inner grid
// lines needed), is twisted, or has corners too close to tell.
RuledLines ruled_between_lines(std::int32_t id, const float rect[4]) {
  const float uv[4][2] = {{rect[0], rect[1]}, {rect[0], rect[3]}, {rect[2], rect[1]}, {rect[2], rect[3]}};
  float c[4][3];  // C00, C01, C10, C11
  for (int k = 0; k < 4; ++k) {
    CMDSTA.surf_u = uv[k][0];
    CMDSTA.surf_v = uv[k][1];
    const std::int32_t request[2] = {k == 0 ? -1 : 1, id};
    evsxx(request);
    std::copy(CMDSTA.surf_point, CMDSTA.surf_point + 3, c[k]);
  }
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      if (corner_gap(c[a], c[b]) < 0.0001f) return RuledLines::GENERAL;
  float e1[3], e2[3], n[3];
  vsub(c[3], c[0], e1);
  vsub(c[1], c[0], e2);
  axb(e1, e2, n);
  const float len = std::sqrt(dot(n, n));
  if (len < 0.0001f) return RuledLines::FLAT;  // the corners lie in a line
  svv(1.0f / len, n, n);
  return std::fabs(dot(n, c[2]) - dot(n, c[0])) < 0.00001f ? RuledLines::FLAT : RuledLines::SKEW;
}

// The grid counts of the current surface (eu04 done). Reads its words; may
// evaluate it (ruled surfaces between lines), which rereads it.
MeshCounts mesh_counts(std::int32_t id, std::int32_t type) {
  MeshCounts m;
  if (type == TYPE_PLANE) return m;
  std::int32_t s = 1;
  if (type == TYPE_RULED_SURFACE) s = 2;
  if (type == TYPE_FREE_FORM_SURFACE) s = 3 + std::clamp(entity_int(1), 0, 511) + std::clamp(entity_int(2), 0, 511);
  if (type == TYPE_FILLET_SURFACE) s = 3;
  const std::int32_t c1 = entity_int(s), c2 = entity_int(s + 1), c3 = entity_int(s + 2), c4 = entity_int(s + 3);
  m.nu = std::min(std::max(c2, c3), HIDDEN_GRID_SIDE);
  m.nv = std::min(std::max(c1, c4), HIDDEN_GRID_SIDE);
  if (type == TYPE_REVOLUTION_SURFACE) {
    if (type_of(entity_int(0)) == TYPE_LINE) m.nu = 2;
    eu04(id);
  } else if (type == TYPE_RULED_SURFACE) {
    const std::int32_t curve1 = entity_int(0), curve2 = entity_int(1);
    const std::int32_t w2 = entity_int(2), w3 = entity_int(3);
    float rect[4];
    entity_reals(0, 4, rect);
    if (type_of(curve1) == TYPE_LINE && type_of(curve2) == TYPE_LINE) {
      const RuledLines kind = ruled_between_lines(id, rect);
      if (kind == RuledLines::FLAT) m = {2, 2};
      if (kind == RuledLines::SKEW) m = {std::min(std::max(w2, w3), HIDDEN_GRID_SIDE), 3};
    }
    eu04(id);
  }
  return m;
}

// The back-half test of a sphere made by turning a half circle once round.
BackHalf back_half_of(std::int32_t type) {
  BackHalf back;
  if (type != TYPE_REVOLUTION_SURFACE) return back;
  const float u1 = entity_real(2), v1 = entity_real(3);
  float axis_point[3];
  entity_reals(7, 3, axis_point);
  const std::int32_t curve = entity_int(0);
  if (std::fabs(v1 - 6.2831855f) >= 0.0001f || std::fabs(u1 - 3.1415927f) >= 0.0001f) return back;
  if (type_of(curve) != TYPE_ARC) return back;
  float centre[3];
  map01(axis_point, centre);
  back.set = true;
  back.centre_depth = centre[2];
  return back;
}

}  // namespace

bool collect_surface_faces(std::int32_t id, HiddenEdgeStore& edges, HiddenFaceStore& faces, const HiddenLineClip& clip,
                           std::span<float> view_grids, std::span<float> pixel_grids) {
  constexpr std::size_t GRID = HIDDEN_GRID_SIDE * HIDDEN_GRID_SIDE;
  if (view_grids.size() < 3 * GRID || pixel_grids.size() < 2 * GRID) return false;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t pen = ENTHDR.pen, colour = ENTHDR.colour;
  const MeshCounts m = mesh_counts(id, type);
  if (m.nu < 2 || m.nv < 2) return false;  // du or dv would divide by zero
  const BackHalf back = back_half_of(type);
  eu04(id);

  float* gx = view_grids.data();
  float* gy = gx + GRID;
  float* gz = gy + GRID;
  float* px = pixel_grids.data();
  float* py = px + GRID;
  const auto at = [](std::int32_t i, std::int32_t j) { return (i - 1) + HIDDEN_GRID_SIDE * (j - 1); };
  const float du = 1.0f / static_cast<float>(m.nu - 1), dv = 1.0f / static_cast<float>(m.nv - 1);
  float u = -du;
  bool first = true;
  for (std::int32_t i = 1; i <= m.nu; ++i) {
    u += du;
    float v = -dv;
    for (std::int32_t j = 1; j <= m.nv; ++j) {
      v += dv;
      CMDSTA.surf_u = u;
      CMDSTA.surf_v = v;
      const std::int32_t request[2] = {first ? -3 : 3, id};
      first = false;
      evsxx(request);
      float view[3];
      map01(CMDSTA.surf_point, view);
      std::int32_t pixel[2];
      map02(view, pixel);
      const std::int32_t k = at(i, j);
      gx[k] = view[0];
      gy[k] = view[1];
      gz[k] = view[2];
      px[k] = static_cast<float>(pixel[0]);
      py[k] = static_cast<float>(pixel[1]);
    }
  }

  const auto point = [&](std::int32_t i, std::int32_t j, float out[3]) {
    const std::int32_t k = at(i, j);
    out[0] = gx[k];
    out[1] = gy[k];
    out[2] = gz[k];
  };
  const auto grid_edge = [&](std::int32_t ia, std::int32_t ja, std::int32_t ib, std::int32_t jb) {
    float a[3], b[3], line[3];
    point(ia, ja, a);
    point(ib, jb, b);
    line_through(a, b, std::fabs(px[at(ia, ja)] - px[at(ib, jb)]) < PIXEL_SAME_X, b, line);
    store_clipped_edge(edges, a, b, line, clip, pen, colour);
  };
  const auto triangle = [&](std::int32_t pi, std::int32_t pj, std::int32_t qi, std::int32_t qj, std::int32_t ri,
                            std::int32_t rj) {
    float p[3], q[3], r[3];
    point(pi, pj, p);
    point(qi, qj, q);
    point(ri, rj, r);
    const float pix[3] = {px[at(pi, pj)], px[at(qi, qj)], px[at(ri, rj)]};
    return store_triangle_faces(faces, p, q, r, pix, clip, back);
  };
  for (std::int32_t i = 1; i <= m.nu; ++i) {
    for (std::int32_t j = 1; j <= m.nv; ++j) {
      bool second_dropped = false;
      if (i < m.nu && j < m.nv) {
        triangle(i, j, i + 1, j, i, j + 1);
        second_dropped = triangle(i + 1, j + 1, i, j + 1, i + 1, j) < 0;
      }
      if (j > 1 && !second_dropped) grid_edge(i, j - 1, i, j);
    }
  }
  for (std::int32_t j = 1; j <= m.nv; ++j)
    for (std::int32_t i = 2; i <= m.nu; ++i) grid_edge(i - 1, j, i, j);
  return true;
}
