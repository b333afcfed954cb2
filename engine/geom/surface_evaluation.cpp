// Surface evaluation: the evsxx dispatcher, the parameter mapping and the workers of each surface family.
//
// Sections: small vector helpers and curve access; the dispatcher (evsxx and
// the member evaluator); ruled surfaces; surfaces of revolution and the
// tabulated cylinder; free-form surfaces; swept-arc surfaces; composite
// surfaces.
#include "engine/geom/surface_evaluation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/exec/real_to_int.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// ---- Small vector helpers and curve access ------------------------------------------

constexpr float TINY_LENGTH2 = 1e-6f;  // squared length below which a vector counts as degenerate

float* point_out() { return CMDSTA.surf_point; }
float* normal_out() { return CMDSTA.surf_normal; }
float* tu_out() { return CMDSTA.surf_tangent_u; }
float* tv_out() { return CMDSTA.surf_tangent_v; }

void copy3(const float a[3], float out[3]) { std::copy(a, a + 3, out); }

// out = unit(a x b); for parallel vectors the raw cross product, normalised
// in double precision when it has any length at all.
void unit_normal(const float a[3], const float b[3], float out[3]) {
  std::int32_t flag = 0;
  axbu(a, b, out, flag);
  if (flag == 0) return;
  const double len = std::sqrt(double(out[0]) * out[0] + double(out[1]) * out[1] + double(out[2]) * out[2]);
  if (len > 0.0) {
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(out[i] / len);
  }
}

std::int32_t order_of(std::int32_t k) { return k < 0 ? (k < -1000 ? 1000 : -k) : k; }

bool coordinates_are_model(std::int32_t type) {
  return type == TYPE_POINT || type == TYPE_LINE || type == TYPE_3D_SPLINE || type == TYPE_3D_STRING;
}

// The view a curve's evaluated points are in; 0 when id names no entity.
std::int32_t curve_view(std::int32_t id) {
  if (!is_live_entity(id)) return 0;
  eu02(id);
  return coordinates_are_model(ENTHDR.entity_type) ? VIEWST.model_view : ENTHDR.view;
}

// A curve of a surface: its id and the transform from its coordinates to
// those the surface works in.
struct SurfaceCurve {
  std::int32_t id = 0;
  float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
};

// Sets c up for curve id mapped into view `to`; false when id names no entity.
bool set_up_curve(SurfaceCurve& c, std::int32_t id, std::int32_t to) {
  c.id = id;
  const std::int32_t from = curve_view(id);
  if (from == 0) return false;
  gm14(from, to, c.m);
  return true;
}

// The curve's point at t (and its derivative into d when d is given), mapped.
void curve_at(const SurfaceCurve& c, float t, float p[3], float* d = nullptr) {
  float out[6] = {0, 0, 0, 0, 0, 0};
  evcur(d != nullptr ? -2 : -1, c.id, t, out);
  gm15(out, c.m, p);
  if (d != nullptr) gm15a(out + 3, c.m, d);
}

// ---- The dispatcher ---------------------------------------------------------------------

// The mapping from the unit square into a surface's parameter rectangle.
struct Mapping {
  std::int32_t surface = 0;  // the surface the rectangle was read from
  float u_lo = 0, v_lo = 0, u_hi = 1, v_hi = 1;
};
Mapping evsxx_mapping;
Mapping member_mapping;

// Calls the worker of the surface eu04 has read; what evsxx returns.
// evaluated is false for the types that are not evaluated.
std::int32_t run_worker(const std::int32_t worker_request[2], bool member, bool& evaluated) {
  evaluated = false;
  switch (ENTHDR.entity_type) {
    case SURFACE_PLANE:
    case SURFACE_RULED: eval_ruled_surface(worker_request); break;
    case SURFACE_FREE_FORM: eval_free_form_surface(worker_request); break;
    case SURFACE_SWEPT_ARC: eval_swept_arc_surface(worker_request); break;
    case SURFACE_NOT_EVALUATED: return SURFACE_NOT_EVALUATED_RETURN;
    case SURFACE_COMPOSITE:
      // A composite member that is itself composite is not evaluated: the
      // member table would recurse without end on a damaged drawing.
      if (member) return 0;
      if (ENTHDR.subtype >= 2 && ENTHDR.subtype <= 4) return ENTHDR.subtype - 2;
      eval_composite_surface(worker_request);
      break;
    default: eval_revolved_surface(worker_request); break;
  }
  evaluated = true;
  return 0;
}

std::int32_t dispatch(const std::int32_t request[2], Mapping& mapping, bool member) {
  const std::int32_t k = request[0];
  const std::int32_t id = request[1];
  const std::int32_t n = order_of(k);
  // Ids come from entity data (composite members): one that names no entity
  // leaves the results as they were.
  if (!is_live_entity(id)) return 0;
  eu04(id);
  const float kept_u = CMDSTA.surf_u, kept_v = CMDSTA.surf_v;
  std::int32_t worker_k = k;
  if (n >= 3) {
    if (k < -2 || mapping.surface != id) {
      mapping.surface = id;
      mapping.u_lo = entity_real(0);
      mapping.v_lo = entity_real(1);
      mapping.u_hi = entity_real(2);
      mapping.v_hi = entity_real(3);
    }
    CMDSTA.surf_u = mapping.u_lo + (mapping.u_hi - mapping.u_lo) * kept_u;
    CMDSTA.surf_v = mapping.v_lo + (mapping.v_hi - mapping.v_lo) * kept_v;
    worker_k = k > 0 ? k - 2 : k + 2;
  }
  const std::int32_t worker_request[2] = {worker_k, id};
  bool evaluated = false;
  const std::int32_t result = run_worker(worker_request, member, evaluated);
  if (evaluated && (n == 2 || n >= 4)) {
    std::int32_t flag = 0;
    unit(tu_out(), tu_out(), flag);
    unit(tv_out(), tv_out(), flag);
  }
  // The caller's (u, v) come back on every path, the unevaluated types too.
  if (n >= 3) {
    CMDSTA.surf_u = kept_u;
    CMDSTA.surf_v = kept_v;
  }
  return result;
}

}  // namespace

std::int32_t evsxx(const std::int32_t request[2]) { return dispatch(request, evsxx_mapping, false); }

std::int32_t eval_member_surface(const std::int32_t request[2]) { return dispatch(request, member_mapping, true); }

// ---- Ruled surfaces -----------------------------------------------------------------------

namespace {

struct RuledSetUp {
  std::int32_t surface = 0;
  bool valid = false;
  SurfaceCurve c1, c2;
  float r1[2] = {0, 1}, r2[2] = {0, 1};  // the curves' parameter ranges
} ruled;

// The ruling's ends at u.
void ruling_ends(float u, float p1[3], float p2[3]) {
  curve_at(ruled.c1, ruled.r1[0] + (ruled.r1[1] - ruled.r1[0]) * u, p1);
  curve_at(ruled.c2, ruled.r2[0] + (ruled.r2[1] - ruled.r2[0]) * u, p2);
}

void ruled_point(float u, float v, float out[3]) {
  float p1[3], p2[3];
  ruling_ends(u, p1, p2);
  lncm(1.0f - v, p1, v, p2, out);
}

}  // namespace

void eval_ruled_surface(const std::int32_t request[2]) {
  if (request[0] < 0 || ruled.surface != request[1]) {
    ruled.surface = request[1];
    const std::int32_t id1 = entity_int(0), id2 = entity_int(1);
    ruled.r1[0] = entity_real(4);
    ruled.r1[1] = entity_real(5);
    ruled.r2[0] = entity_real(6);
    ruled.r2[1] = entity_real(7);
    ruled.valid = set_up_curve(ruled.c1, id1, VIEWST.model_view) && set_up_curve(ruled.c2, id2, VIEWST.model_view);
  }
  if (!ruled.valid) return;
  const float u = CMDSTA.surf_u, v = CMDSTA.surf_v;
  float p1[3], p2[3];
  ruling_ends(u, p1, p2);
  float point[3];
  lncm(1.0f - v, p1, v, p2, point);
  copy3(point, point_out());
  if (order_of(request[0]) < 2) return;

  const float b = u <= 0.5f ? 1.0f : -1.0f;
  float tu[3], tv[3];
  vsub(p2, p1, tv);
  if (dot(tv, tv) <= TINY_LENGTH2) {
    // The rulings meet here: move along u until they part.
    float moved = u;
    float q[3];
    for (int move = 0; move < 5 && dot(tv, tv) <= TINY_LENGTH2; ++move) {
      moved += b * 0.001f;
      ruling_ends(moved, p1, p2);
      vsub(p2, p1, tv);
    }
    lncm(1.0f - v, p1, v, p2, q);
    vsub(q, point, tu);
    svv(b, tu, tu);
  } else {
    float ahead[3], behind[3];
    float vv = v;
    for (int move = 0;; ++move) {
      ruled_point(u + 0.001f * b, vv, ahead);
      ruled_point(u - 0.001f * b, vv, behind);
      vsub(ahead, behind, tu);
      svv(b, tu, tu);
      if (dot(tu, tu) > TINY_LENGTH2 || move == 3) break;
      vv += 0.01f * b;
    }
  }
  copy3(tu, tu_out());
  copy3(tv, tv_out());
  unit_normal(tu, tv, normal_out());
}

// ---- Surfaces of revolution and the tabulated cylinder ------------------------------

namespace {

struct RevolutionSetUp {
  std::int32_t surface = 0;
  bool valid = false;
  bool tabulated = false;
  SurfaceCurve curve;  // mapped into the surface's view
  float axis_point[3] = {0, 0, 0};
  float axis[3] = {0, 0, 1};  // the axis direction, or the generating direction
  float ms[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  // surface view to model
} rev;

// The circle through c about the axis: its centre f, radius vector r and
// the vector w = D x r a quarter turn on.
void circle_frame(const float c[3], float f[3], float r[3], float w[3]) {
  float ca[3];
  vsub(c, rev.axis_point, ca);
  const float along = dot(ca, rev.axis);
  for (int i = 0; i < 3; ++i) f[i] = rev.axis_point[i] + along * rev.axis[i];
  vsub(c, f, r);
  axb(rev.axis, r, w);
}

void circle_point(const float f[3], const float r[3], const float w[3], float c, float s, float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = f[i] + c * r[i] + s * w[i];
}

}  // namespace

void eval_revolved_surface(const std::int32_t request[2]) {
  if (request[0] < 0 || rev.surface != request[1]) {
    rev.surface = request[1];
    rev.tabulated = ENTHDR.entity_type == SURFACE_TABULATED;
    const std::int32_t surface_view = ENTHDR.view;
    const std::int32_t curve = entity_int(0);
    entity_reals(4, 3, rev.axis);
    entity_reals(7, 3, rev.axis_point);
    rev.valid = set_up_curve(rev.curve, curve, surface_view);
    gm14(surface_view, VIEWST.model_view, rev.ms);
  }
  if (!rev.valid) return;
  const bool tangents = order_of(request[0]) == 2;
  const float u = CMDSTA.surf_u, v = CMDSTA.surf_v;
  float c[3], dc[3] = {0, 0, 0};
  curve_at(rev.curve, u, c, tangents ? dc : nullptr);

  float point[3], f[3], r[3], w[3];
  // cos v straight away: the same as the root of 1 - sin^2 v with its sign
  // taken from the quadrant over 0..2 pi, and exact near the poles.
  const float s = std::sin(v), co = std::cos(v);
  if (rev.tabulated) {
    for (int i = 0; i < 3; ++i) point[i] = c[i] + v * rev.axis[i];
  } else {
    circle_frame(c, f, r, w);
    circle_point(f, r, w, co, s, point);
  }
  gm15(point, rev.ms, point_out());
  if (!tangents) return;

  float tu[3], tv[3], normal[3];
  if (rev.tabulated) {
    copy3(dc, tu);
    copy3(rev.axis, tv);
    unit_normal(rev.axis, dc, normal);
  } else {
    for (int i = 0; i < 3; ++i) tv[i] = co * w[i] - s * r[i];
    const bool pole = dot(tv, tv) <= TINY_LENGTH2;
    // Tu: the difference to the circle point of the curve point moved on by its
    // derivative; off the axis if that lands on it.
    float moved[3], mf[3], mr[3], mw[3], q[3];
    bool off_axis = false;
    for (int step = 1; step <= 2 && !off_axis; ++step) {
      for (int i = 0; i < 3; ++i) moved[i] = c[i] + static_cast<float>(step) * dc[i];
      circle_frame(moved, mf, mr, mw);
      off_axis = dot(mr, mr) > TINY_LENGTH2;
    }
    if (off_axis) {
      circle_point(mf, mr, mw, co, s, q);
      vsub(q, point, tu);
    } else {
      // Still on the axis: advance u and take the axis as Tu there.
      float ua = u;
      for (int advance = 0; advance < 2; ++advance) {
        ua += 0.001f;
        float ca[3];
        curve_at(rev.curve, ua, ca);
        circle_frame(ca, f, r, w);
        if (dot(r, r) > TINY_LENGTH2) break;
      }
      copy3(rev.axis, tu);
      for (int i = 0; i < 3; ++i) tv[i] = co * w[i] - s * r[i];
    }
    if (pole) {
      unit_normal(tu, rev.axis, tv);
      float pa[3];
      vsub(point, rev.axis_point, pa);
      if (dot(pa, rev.axis) > 0.0f) svv(-1.0f, tv, tv);
    }
    unit_normal(tu, tv, normal);
  }
  gm15a(tu, rev.ms, tu_out());
  gm15a(tv, rev.ms, tv_out());
  gm15a(normal, rev.ms, normal_out());
}

// ---- Free-form surfaces -------------------------------------------------------------------

void hermite_blend(float x, float out[8]) {
  const float x2 = x * x, x3 = x2 * x;
  out[0] = 1.0f - 3.0f * x2 + 2.0f * x3;
  out[1] = x2 * (3.0f - 2.0f * x);
  out[2] = x * (1.0f - x) * (1.0f - x);
  out[3] = x2 * (x - 1.0f);
  out[4] = 6.0f * x * (x - 1.0f);
  out[5] = -6.0f * x * (x - 1.0f);
  out[6] = 1.0f - 4.0f * x + 3.0f * x2;
  out[7] = x * (3.0f * x - 2.0f);
}

namespace {

struct FreeFormSetUp {
  std::int32_t surface = 0;
  bool valid = false;
  std::int32_t nu = 0, nv = 0;
  std::vector<SurfaceCurve> v_curves;  // one per u index, running in v
  std::vector<SurfaceCurve> u_curves;  // one per v index, running in u
  std::vector<float> params;  // p, q per node
  std::vector<float> twists;  // 3 per node
  std::vector<float> nodes;  // 3 per node
  float u_lo = 0, v_lo = 0, u_hi = 1, v_hi = 1;
} ff;

// Reads the network; false when its counts do not fit the data they index.
bool set_up_free_form() {
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> reals = resident_real_data();
  if (ints.size() < 3 || reals.size() < 4) return false;
  const std::int64_t nu = ints[1], nv = ints[2];
  if (nu < 2 || nv < 2) return false;
  const std::int64_t nodes = nu * nv;
  if (static_cast<std::int64_t>(ints.size()) < nu + nv + 3) return false;
  if (static_cast<std::int64_t>(reals.size()) < 4 + 5 * nodes) return false;
  ff.nu = static_cast<std::int32_t>(nu);
  ff.nv = static_cast<std::int32_t>(nv);
  ff.u_lo = reals[0];
  ff.v_lo = reals[1];
  ff.u_hi = reals[2];
  ff.v_hi = reals[3];
  ff.params.assign(reals.begin() + 4, reals.begin() + 4 + 2 * nodes);
  ff.twists.assign(reals.begin() + 4 + 2 * nodes, reals.begin() + 4 + 5 * nodes);
  const std::int32_t node_entity = ints[0];
  std::vector<std::int32_t> v_ids(ints.begin() + 3, ints.begin() + 3 + nu);
  std::vector<std::int32_t> u_ids(ints.begin() + 3 + nu, ints.begin() + 3 + nu + nv);

  if (!is_live_entity(node_entity)) return false;
  eu04(node_entity);
  const std::vector<float> node_reals = resident_real_data();
  if (static_cast<std::int64_t>(node_reals.size()) < 3 * nodes) return false;
  ff.nodes.assign(node_reals.begin(), node_reals.begin() + 3 * nodes);

  ff.v_curves.assign(v_ids.size(), SurfaceCurve{});
  ff.u_curves.assign(u_ids.size(), SurfaceCurve{});
  for (std::size_t i = 0; i < v_ids.size(); ++i) {
    if (!set_up_curve(ff.v_curves[i], v_ids[i], VIEWST.model_view)) return false;
  }
  for (std::size_t j = 0; j < u_ids.size(); ++j) {
    if (!set_up_curve(ff.u_curves[j], u_ids[j], VIEWST.model_view)) return false;
  }
  return true;
}

std::int32_t patch_index(float t, std::int32_t count) { return std::clamp(truncate_to_int32(t), 0, count - 2); }

float free_form_param(std::int32_t i, std::int32_t j, std::int32_t which) {
  return ff.params[static_cast<std::size_t>(2 * (j * ff.nu + i) + which)];
}

const float* free_form_node(const std::vector<float>& words, std::int32_t i, std::int32_t j) {
  return &words[static_cast<std::size_t>(3 * (j * ff.nu + i))];
}

float clamped(float t, float lo, float hi) { return std::clamp(t, std::min(lo, hi), std::max(lo, hi)); }

}  // namespace

bool eval_free_form_point(float u, float v, float out[3]) {
  if (!ff.valid) return false;
  const std::int32_t i = patch_index(u, ff.nu), j = patch_index(v, ff.nv);
  const float x = u - static_cast<float>(i), y = v - static_cast<float>(j);
  const float scale = (free_form_param(i + 1, 0, 0) - free_form_param(i, 0, 0)) *
                      (free_form_param(0, j + 1, 1) - free_form_param(0, j, 1));
  float hx[8], hy[8];
  hermite_blend(x, hx);
  hermite_blend(y, hy);
  float vc[2][3], uc[2][3];
  for (std::int32_t k = 0; k < 2; ++k) {
    const float q0 = free_form_param(i + k, j, 1), q1 = free_form_param(i + k, j + 1, 1);
    curve_at(ff.v_curves[static_cast<std::size_t>(i + k)], q0 + (q1 - q0) * y, vc[k]);
    const float p0 = free_form_param(i, j + k, 0), p1 = free_form_param(i + 1, j + k, 0);
    curve_at(ff.u_curves[static_cast<std::size_t>(j + k)], p0 + (p1 - p0) * x, uc[k]);
  }
  for (int c = 0; c < 3; ++c) {
    float s = hx[0] * vc[0][c] + hx[1] * vc[1][c] + hy[0] * uc[0][c] + hy[1] * uc[1][c];
    for (std::int32_t k = 0; k < 2; ++k) {
      for (std::int32_t m = 0; m < 2; ++m) {
        s -= hx[k] * hy[m] * free_form_node(ff.nodes, i + k, j + m)[c];
        s += hx[k + 2] * hy[m + 2] * scale * free_form_node(ff.twists, i + k, j + m)[c];
      }
    }
    out[c] = s;
  }
  return true;
}

void eval_free_form_surface(const std::int32_t request[2]) {
  if (request[0] < 0 || ff.surface != request[1]) {
    ff.surface = request[1];
    ff.valid = set_up_free_form();
  }
  if (!ff.valid) return;
  const float u = CMDSTA.surf_u, v = CMDSTA.surf_v;
  if (order_of(request[0]) >= 2) {
    float a[3], b[3], tu[3], tv[3];
    const float ua = clamped(u - 0.0001f, ff.u_lo, ff.u_hi), ub = clamped(u + 0.0001f, ff.u_lo, ff.u_hi);
    const float va = clamped(v - 0.0001f, ff.v_lo, ff.v_hi), vb = clamped(v + 0.0001f, ff.v_lo, ff.v_hi);
    eval_free_form_point(ua, v, a);
    eval_free_form_point(ub, v, b);
    vsub(b, a, tu);
    svv(1.0f / gm26f(ub - ua), tu, tu);
    eval_free_form_point(u, va, a);
    eval_free_form_point(u, vb, b);
    vsub(b, a, tv);
    svv(1.0f / gm26f(vb - va), tv, tv);
    copy3(tu, tu_out());
    copy3(tv, tv_out());
    unit_normal(tu, tv, normal_out());
  }
  eval_free_form_point(u, v, point_out());
}

// ---- Swept-arc surfaces -------------------------------------------------------------------

bool swept_arc_offset(const float d1[3], const float d2[3], float v, float out[3]) {
  const double l1 = std::sqrt(double(dot(d1, d1))), l2 = std::sqrt(double(dot(d2, d2)));
  if (l1 <= 0.0 || l2 <= 0.0) return false;
  // The angle from the product of the two lengths, held to [-1, 1]: rounding
  // must not take the cosine out of arccos's domain.
  const double cosphi = std::clamp(double(dot(d1, d2)) / (l1 * l2), -1.0, 1.0);
  const double phi = std::acos(cosphi);
  if (std::sin(phi) < 0.00001) return false;
  // e1 along d1, e2 in the plane of d1 and d2, a quarter turn towards d2.
  double e1[3], e2[3];
  for (int i = 0; i < 3; ++i) e1[i] = d1[i] / l1;
  double along = 0.0;
  for (int i = 0; i < 3; ++i) along += e1[i] * d2[i];
  double len2 = 0.0;
  for (int i = 0; i < 3; ++i) {
    e2[i] = d2[i] - along * e1[i];
    len2 += e2[i] * e2[i];
  }
  const double len = std::sqrt(len2);
  if (len <= 0.0) return false;
  const double a = v * phi;
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(l1 * (std::cos(a) * e1[i] + std::sin(a) * e2[i] / len));
  return true;
}

namespace {

struct SweptArcSetUp {
  std::int32_t surface = 0;
  bool valid = false;
  SurfaceCurve a, b, c;
  float a_end = 1;  // the end of the centre curve's parameter range
} swept;

}  // namespace

bool swept_arc_point(float u, float v, float out[3]) {
  if (!swept.valid) return false;
  float a[3], b[3], c[3], d1[3], d2[3], x[3];
  curve_at(swept.a, u, a);
  curve_at(swept.b, u, b);
  curve_at(swept.c, u, c);
  vsub(b, a, d1);
  vsub(c, a, d2);
  if (!swept_arc_offset(d1, d2, v, x)) return false;
  vadd(a, x, out);
  return true;
}

void eval_swept_arc_surface(const std::int32_t request[2]) {
  if (request[0] < 0 || swept.surface != request[1]) {
    swept.surface = request[1];
    const std::int32_t ia = entity_int(0), ib = entity_int(1), ic = entity_int(2);
    const std::int32_t m = VIEWST.model_view;
    swept.valid = set_up_curve(swept.a, ia, m) && set_up_curve(swept.b, ib, m) && set_up_curve(swept.c, ic, m);
    if (swept.valid) {
      eu04(ia);
      swept.a_end = entity_real(RANGE_END);
    }
  }
  const float u = CMDSTA.surf_u, v = CMDSTA.surf_v;
  float point[3];
  if (!swept_arc_point(u, v, point)) return;
  if (order_of(request[0]) >= 2) {
    float p0[3], p1[3], tu[3], tv[3];
    // Forward, central or backward differences over 0.01 so that no sample
    // falls off the ends of the strings or of the arc.
    auto difference = [](float t, float lo, float hi, bool along_u, float fixed, float q0[3], float q1[3],
                         float out[3]) {
      float a = t, b = t + 0.01f, scale = 100.0f;
      if (t >= lo && t <= hi) {
        a = t - 0.01f;
        scale = 50.0f;
      } else if (t > hi) {
        a = t - 0.01f;
        b = t;
      }
      const bool ok = along_u ? swept_arc_point(a, fixed, q0) && swept_arc_point(b, fixed, q1)
                              : swept_arc_point(fixed, a, q0) && swept_arc_point(fixed, b, q1);
      if (!ok) return false;
      vsub(q1, q0, out);
      svv(scale, out, out);
      return true;
    };
    if (!difference(u, 1.01f, swept.a_end - 0.01f, true, v, p0, p1, tu)) return;
    if (!difference(v, 0.01f, 0.99f, false, u, p0, p1, tv)) return;
    copy3(tu, tu_out());
    copy3(tv, tv_out());
    unit_normal(tu, tv, normal_out());
  }
  copy3(point, point_out());
}

// ---- Composite surfaces -------------------------------------------------------------------

namespace {

struct CompositeMember {
  std::int32_t id = 0;
  std::int32_t orientation = 1;  // 1-4
  std::int32_t reversal = 0;  // 3 or more: v runs backwards
};

struct CompositeSetUp {
  std::int32_t surface = 0;
  std::vector<CompositeMember> members;
} composite;

}  // namespace

void eval_composite_surface(const std::int32_t request[2]) {
  if (request[0] < 0 || composite.surface != request[1]) {
    composite.surface = request[1];
    composite.members.clear();
    const std::vector<std::int32_t> ints = resident_int_data();
    // The member count is held to the triples the data really hold.
    const std::int64_t stored = ints.empty() ? 0 : ints[0];
    const std::int64_t fits = ints.empty() ? 0 : (static_cast<std::int64_t>(ints.size()) - 1) / 3;
    const std::int64_t d = std::clamp<std::int64_t>(stored, 0, fits);
    for (std::int64_t b = 0; b < d; ++b) {
      const auto at = static_cast<std::size_t>(1 + 3 * b);
      composite.members.push_back({ints[at], ints[at + 1], ints[at + 2]});
    }
  }
  const auto d = static_cast<std::int32_t>(composite.members.size());
  if (d < 1) return;
  const float u = CMDSTA.surf_u, v = CMDSTA.surf_v;
  const float share = 1.0f / static_cast<float>(d);
  std::int32_t b = 1;
  float end = share;
  while (b < d && end < u) {
    ++b;
    end += share;
  }
  float f = 1.0f - (static_cast<float>(b) / static_cast<float>(d) - u) * static_cast<float>(d);
  const CompositeMember& m = composite.members[static_cast<std::size_t>(b - 1)];
  const bool swapped = m.orientation == 2 || m.orientation == 4;
  const bool u_back = m.orientation == 3 || m.orientation == 4;
  const bool v_back = m.reversal >= 3;
  if (u_back) f = 1.0f - f;
  const float mv = v_back ? 1.0f - v : v;
  CMDSTA.surf_u = swapped ? mv : f;
  CMDSTA.surf_v = swapped ? f : mv;
  const std::int32_t member_request[2] = {-(order_of(request[0]) + 2), m.id};
  const std::int32_t k = request[0];
  (void)eval_member_surface(member_request);
  CMDSTA.surf_u = u;
  CMDSTA.surf_v = v;
  if (order_of(k) == 1) return;
  float tu[3], tv[3];
  copy3(swapped ? tv_out() : tu_out(), tu);
  copy3(swapped ? tu_out() : tv_out(), tv);
  if (u_back) svv(-1.0f, tu, tu);
  if (v_back) svv(-1.0f, tv, tv);
  copy3(tu, tu_out());
  copy3(tv, tv_out());
  unit_normal(tu, tv, normal_out());
}
