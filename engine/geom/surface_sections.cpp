// Surface sections: the two-surface point solve, the section march with its point records, and the edge crossing
// search.
//
// Sections: helpers; the point on two surfaces; the record writer; the
// march; the edge search.
#include "engine/geom/surface_sections.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// ---- Helpers ------------------------------------------------------------------------------------

constexpr float SQUARE[4] = {0.0f, 0.0f, 1.0f, 1.0f};

float distance2(const float a[3], const float b[3]) {
  float d[3];
  vsub(a, b, d);
  return dot(d, d);
}

// The surface point and unit normal at (u, v) of the unit square.
void surface_at(std::int32_t id, float u, float v, float out[6]) {
  CMDSTA.surf_u = u;
  CMDSTA.surf_v = v;
  const std::int32_t request[2] = {-4, id};
  (void)evsxx(request);
  std::copy(CMDSTA.surf_point, CMDSTA.surf_point + 3, out);
  std::copy(CMDSTA.surf_normal, CMDSTA.surf_normal + 3, out + 3);
}

// The plane a x + b y + c z = d through p with normal n.
void plane_through(const float n[3], const float p[3], float plane[4]) {
  std::copy(n, n + 3, plane);
  plane[3] = dot(n, p);
}

// One side of the two-surface solve: a surface found by projection, or the
// cutting plane.
struct SolveSide {
  std::int32_t request[4] = {0, 0, 0, 0};
  float result[PROJECT_RESULT_WORDS] = {};
  float hint = -0.075f;
  std::int32_t stalls = 0;
  bool first = true;

  // The foot of x: point and normal into s and n; the projection status.
  std::int32_t foot(const float x[3], float s[3], float n[3]) {
    const float before[2] = {result[0], result[1]};
    const float point[7] = {x[0], x[1], x[2], 0, 0, 0, hint};
    std::int32_t status = 0;
    project_point_to_surface(request, point, result, status);
    first = false;
    std::copy(result + 2, result + 5, s);
    std::copy(result + 5, result + 8, n);
    const float du = result[0] - before[0], dv = result[1] - before[1];
    const float step = std::sqrt(du * du + dv * dv);
    if (step < 1e-10f) ++stalls;
    hint = 0.075f * step;
    return status;
  }
};

}  // namespace

// ---- The point on two surfaces ----------------------------------------------------------------

void step_surface_plane_section(const float start[3], const SectionCut& cut, const std::int32_t surface[4],
                                bool& failed, float point[6], float uv[2]) {
  failed = false;
  const float base = 0.0004f * CMDSTA.units_scale;
  float e = base * base;
  SolveSide first;
  first.request[PROJECT_SURFACE] = surface[PROJECT_SURFACE];
  first.request[PROJECT_MODE] = -3;  // the foot, from the given (u, v), in the unit square
  first.request[PROJECT_KIND] = surface[PROJECT_KIND];
  first.request[PROJECT_CLIP] = surface[PROJECT_CLIP];
  first.result[0] = uv[0];
  first.result[1] = uv[1];
  SolveSide second;
  const bool by_plane = cut.surface[PROJECT_SURFACE] == 0;
  second.request[PROJECT_SURFACE] = cut.surface[PROJECT_SURFACE];
  second.request[PROJECT_MODE] = 3;  // from the middle of the cutting surface the first time
  second.request[PROJECT_KIND] = cut.surface[PROJECT_KIND];
  second.request[PROJECT_CLIP] = cut.surface[PROJECT_CLIP];

  float x[3] = {start[0], start[1], start[2]};
  float s1[3], n1[3], s2[3], n2[3], mid[3];
  for (std::int32_t iteration = 1;; ++iteration) {
    if (iteration > 30 || first.stalls > 3 || second.stalls > 3) {
      failed = true;
      return;
    }
    if (iteration > 29) e = 25.0f * base * base;
    std::int32_t status = first.foot(x, s1, n1);
    if (status > 0) {
      failed = true;
      return;
    }
    if (status < 0) {
      std::copy(s1, s1 + 3, x);  // not found: carry on from where it got to
      continue;
    }
    for (int i = 0; i < 3; ++i) s1[i] += cut.offset[0] * n1[i];
    float plane2[4];
    if (by_plane) {
      float p[3];
      plane_at_offset_along_axis(cut.scale, cut.frame, p, plane2);
      const float nn = dot(plane2, plane2);
      if (nn <= 0.0f) {
        failed = true;
        return;
      }
      const float off = (dot(plane2, x) - plane2[3]) / nn;
      for (int i = 0; i < 3; ++i) s2[i] = x[i] - off * plane2[i];
      std::int32_t flag = 0;
      unit(plane2, n2, flag);
      for (int i = 0; i < 3; ++i) s2[i] += cut.offset[1] * n2[i];
      plane_through(n2, s2, plane2);
    } else {
      status = second.foot(x, s2, n2);
      second.request[PROJECT_MODE] = -3;
      if (status > 0) {
        failed = true;
        return;
      }
      if (status < 0) {
        std::copy(s2, s2 + 3, x);
        continue;
      }
      for (int i = 0; i < 3; ++i) s2[i] += cut.offset[1] * n2[i];
      plane_through(n2, s2, plane2);
    }
    for (int i = 0; i < 3; ++i) mid[i] = 0.5f * (s1[i] + s2[i]);
    if (distance2(s1, s2) < e) break;
    // The next point: on both tangent planes, nearest the midpoint.
    float plane1[4], along[4];
    plane_through(n1, s1, plane1);
    std::int32_t flag = 0;
    axbu(n1, n2, along, flag);
    if (flag != 0) {
      std::copy(mid, mid + 3, x);  // tangent planes parallel: no line to step to
      continue;
    }
    along[3] = dot(along, mid);
    three_plane_point(plane1, plane2, along, x);
  }
  std::copy(mid, mid + 3, point);
  std::copy(n2, n2 + 3, point + 3);
  uv[0] = first.result[0];
  uv[1] = first.result[1];
}

// ---- The record writer ------------------------------------------------------------------------

namespace {

// Gathers the traced points into point records of at most 216 words.
struct RecordWriter {
  std::int32_t stride = 3;
  std::vector<float> words;
  std::vector<std::int32_t> ids;
  std::int32_t points = 0;  // points stored in records so far
  bool failed = false;

  std::int32_t per_record() const { return SECTION_RECORD_WORDS / stride; }

  // Stores the gathered words; last marks the trace's final record.
  void flush(bool last) {
    if (words.empty() || failed) return;
    std::int32_t n = static_cast<std::int32_t>(words.size()) / stride;
    if (n >= 2) {
      const float* a = &words[static_cast<std::size_t>((n - 2) * stride)];
      const float* b = &words[static_cast<std::size_t>((n - 1) * stride)];
      if (distance2(a, b) < CMDSTA.point_tolerance / 8.0f) --n;  // a last point on top of the one before
    }
    if (static_cast<std::int32_t>(ids.size()) >= SECTION_MAX_RECORDS) {
      failed = true;
      return;
    }
    const bool first = ids.empty();
    const std::int32_t continuation = last ? (first ? 0 : 1) : (first ? 2 : 3);
    const std::int32_t ints[3] = {stride == 6 ? 3 : 2, n, continuation};
    std::int32_t id = 0, status = 0;
    eu11(TYPE_POINT_RECORD, 1, 3, ints, n * stride, words.data(), id, status);
    if (status != 0 || id < 1) {
      failed = true;
      return;
    }
    ids.push_back(id);
    points += n;
    words.clear();
  }

  void add(const float p[6]) {
    if (static_cast<std::int32_t>(words.size()) + stride > SECTION_RECORD_WORDS) flush(false);
    words.insert(words.end(), p, p + stride);
  }

  // The last point gathered, replaced (the closing point).
  void replace_last(const float p[6]) {
    if (words.size() >= static_cast<std::size_t>(stride)) std::copy(p, p + stride, words.end() - stride);
  }
};

void widen(float box[4], const float uv[2]) {
  box[0] = std::min(box[0], uv[0]);
  box[1] = std::min(box[1], uv[1]);
  box[2] = std::max(box[2], uv[0]);
  box[3] = std::max(box[3], uv[1]);
}

// The direction of the section at a point of the traced surface, in (u, v):
// the line of the tangent plane and the cutting normal, along the tangents.
void section_direction(std::int32_t id, const float uv[2], const float cut_normal[3], float out[2]) {
  float here[6];
  surface_at(id, uv[0], uv[1], here);
  float t[3];
  std::int32_t flag = 0;
  axbu(here + 3, cut_normal, t, flag);
  const float* su = CMDSTA.surf_tangent_u;
  const float* sv = CMDSTA.surf_tangent_v;
  const float cs = dot(su, sv);
  const float den = gm26f(1.0f - cs * cs);
  out[0] = (dot(t, su) - dot(t, sv) * cs) / den;
  out[1] = (dot(t, sv) - dot(t, su) * cs) / den;
}

bool scale_to(float d[2], float h) {
  const float len = std::sqrt(d[0] * d[0] + d[1] * d[1]);
  if (len <= 0.0f) return false;
  d[0] *= h / len;
  d[1] *= h / len;
  return true;
}

}  // namespace

// ---- The march --------------------------------------------------------------------------------------

std::int32_t trace_surface_plane_section(const SectionTrace& trace, const SectionCut& cut, const SectionStart& start,
                                         float box[4], SectionEnd* end) {
  const std::int32_t id = trace.surface[PROJECT_SURFACE];
  box[0] = box[2] = start.uv[0];
  box[1] = box[3] = start.uv[1];
  if (!is_live_entity(id)) return SECTION_NO_START;
  const std::int32_t n = std::clamp(trace.steps, 1, 10000);
  const float h = 1.25f / static_cast<float>(n);
  const float smallest2 = 0.0001f * h * h;
  const bool closed = trace.closed == 2;
  RecordWriter out;
  out.stride = trace.layout == 6 ? 6 : 3;
  CMDSTA.section_length = cut.start_length;

  float uv[2] = {start.uv[0], start.uv[1]};
  float pt[6] = {};
  float dir[2] = {0, 0};
  if (trace.start_kind >= 1 && trace.start_kind <= 4) {
    std::copy(start.point, start.point + 6, pt);
    // From an edge the first step goes straight inwards.
    const std::int32_t k = trace.start_kind;
    dir[0] = k == 1 ? h : k == 3 ? -h : 0.0f;
    dir[1] = k == 2 ? h : k == 4 ? -h : 0.0f;
  } else {
    bool failed = false;
    step_surface_plane_section(start.point, cut, trace.surface, failed, pt, uv);
    if (failed) return SECTION_NO_START;
    section_direction(id, uv, pt + 3, dir);
    if (!scale_to(dir, trace.direction < 0 ? -h : h)) return SECTION_NO_START;
  }
  widen(box, uv);
  out.add(pt);
  float first[6], last_pt[6];
  std::copy(pt, pt + 6, first);
  std::copy(pt, pt + 6, last_pt);
  std::int32_t count = 1;
  float reference = -1.0f;  // the closing distance, squared, once known
  std::int32_t stalls = 0;
  std::int32_t result = SECTION_TRACED;
  bool ended_at_border = false;

  while (count < 5 * n && !out.failed) {
    float guess[2] = {uv[0] + dir[0], uv[1] + dir[1]};
    if (closed) {
      if (guess[1] < 0.0f) guess[1] += 1.0f;
      if (guess[1] > 1.0f) guess[1] -= 1.0f;
    }
    std::int32_t side = 0;
    clip_uv_step(SQUARE, uv, guess, side);
    // A step that lands exactly on a border ends there too: one more step
    // would only be cut back to the same point.
    const bool on_border = guess[0] <= 0.0f || guess[0] >= 1.0f || (!closed && (guess[1] <= 0.0f || guess[1] >= 1.0f));
    const bool at_border = side != 0 || on_border;
    CMDSTA.section_length += cut.step;
    float next[6], next_uv[2];
    bool failed = true;
    for (std::int32_t halving = 0; halving <= 10 && failed; ++halving) {
      if (halving > 0) {
        guess[0] = 0.5f * (uv[0] + guess[0]);
        guess[1] = 0.5f * (uv[1] + guess[1]);
      }
      float here[6];
      surface_at(id, guess[0], guess[1], here);
      for (int i = 0; i < 3; ++i) here[i] += cut.offset[0] * here[3 + i];
      next_uv[0] = guess[0];
      next_uv[1] = guess[1];
      step_surface_plane_section(here, cut, trace.surface, failed, next, next_uv);
    }
    if (failed) {
      result = SECTION_STOPPED;
      break;
    }
    float d[2] = {next_uv[0] - uv[0], next_uv[1] - uv[1]};
    if (closed && std::fabs(d[1]) >= 0.75f) d[1] += d[1] > 0.0f ? -1.0f : 1.0f;  // across the seam
    widen(box, next_uv);
    ++count;
    const float step2 = distance2(next, last_pt);
    if (reference < 0.0f || trace.end_kind == 1) {
      reference = trace.end_kind == 1 ? step2 : 1.44f * step2;
    }
    if (count > 3 && distance2(next, first) <= 1.05f * reference) {
      out.add(next);
      out.replace_last(first);
      break;  // back at the start: the section is closed
    }
    out.add(next);
    uv[0] = next_uv[0];
    uv[1] = next_uv[1];
    if (at_border) {
      ended_at_border = true;
      break;
    }
    if (d[0] * d[0] + d[1] * d[1] < smallest2) {
      if (++stalls > 5) {
        result = SECTION_STOPPED;
        break;
      }
      dir[0] *= 2.0f;
      dir[1] *= 2.0f;
    } else {
      dir[0] = d[0];
      dir[1] = d[1];
      scale_to(dir, h);
    }
    std::copy(next, next + 6, last_pt);
  }
  out.flush(true);
  if (out.failed) result = SECTION_STOPPED;
  if (end != nullptr) {
    end->uv[0] = uv[0];
    end->uv[1] = uv[1];
    end->at_border = ended_at_border && result == SECTION_TRACED;
  }

  // The 3-D string's store request for the caller.
  const auto records = static_cast<std::int32_t>(out.ids.size());
  CONWRK.entity_type = TYPE_3D_STRING;
  CONWRK.subtype = 1;
  CONWRK.int_params[0] = records;
  std::copy(out.ids.begin(), out.ids.end(), CONWRK.int_params + 1);
  CONWRK.int_count = records + 1;
  CONREAL.real_params[0] = 1.0f;
  CONREAL.real_params[1] = static_cast<float>(out.points);
  CONWRK.real_count = 2;
  ENTHDR.entity_type = CONWRK.entity_type;
  ENTHDR.subtype = CONWRK.subtype;
  ENTHDR.int_count = CONWRK.int_count;
  ENTHDR.real_count = CONWRK.real_count;
  return result;
}

// ---- The edge search --------------------------------------------------------------------------------

bool surface_edge_is_straight(std::int32_t type, std::int32_t which) {
  // Edges along which v runs (u held), then those along which u runs. The
  // cylinder's and the cone's generating lines run in u, so their straight
  // edges are those along which u runs.
  struct Kinds {
    std::int32_t type;
    bool v_edges, u_edges;
  };
  static constexpr Kinds table[] = {
      {SURFACE_PLANE, true, true},     {SURFACE_TABULATED, true, false}, {SURFACE_RULED, true, false},
      {SURFACE_CYLINDER, false, true}, {SURFACE_CONE, false, true},
  };
  for (const Kinds& k : table) {
    if (k.type == type) return which == 0 ? k.v_edges : k.u_edges;
  }
  return false;
}

namespace {

// The (u, v) of parameter t along edge e.
void edge_uv(std::int32_t e, float t, float uv[2]) {
  uv[0] = e == 1 ? 0.0f : e == 3 ? 1.0f : t;
  uv[1] = e == 2 ? 0.0f : e == 4 ? 1.0f : t;
}

bool crossing_between(const float p0[3], const float p[3], const float q[3]) {
  const float span = distance2(p, p0);
  return span >= distance2(p0, q) && span >= distance2(p, q);
}

struct EdgeSearch {
  std::int32_t id = 0;
  const std::int32_t* other = nullptr;
  std::int32_t samples = 0;

  // The surface point at t on edge e, and its foot q on the other surface;
  // false when the foot is not found.
  bool sample(std::int32_t e, float t, float p[6], float q[3]) {
    ++samples;
    float uv[2];
    edge_uv(e, t, uv);
    surface_at(id, uv[0], uv[1], p);
    float result[PROJECT_RESULT_WORDS] = {};
    const float point[7] = {p[0], p[1], p[2], 0, 0, 0, 0};
    std::int32_t status = 0;
    project_point_to_surface(other, point, result, status);
    std::copy(result + 2, result + 5, q);
    return status >= 0;
  }

  // The parameter of the crossing on edge e, or a negative value.
  float search(std::int32_t e, bool straight, bool from_low, float tol2) {
    samples = 0;
    const float t0 = from_low ? 0.0f : 1.0f;
    const float sign = from_low ? 1.0f : -1.0f;
    float p0[6], p[6], q[3];
    if (straight) {
      float unused[3];
      (void)sample(e, t0, p0, unused);
      if (!sample(e, 1.0f - t0, p, q) || !crossing_between(p0, p, q)) return -1.0f;
      const float span = std::sqrt(distance2(p, p0));
      if (span <= 0.0f) return -1.0f;
      return t0 + sign * std::min(std::sqrt(distance2(p0, q)) / span, 1.0f);
    }
    float unused[3];
    (void)sample(e, t0, p0, unused);
    float ta = t0;
    for (int i = 1; i <= 4 && samples < 146; ++i) {
      const float tb = t0 + sign * 0.25f * static_cast<float>(i);
      if (!sample(e, tb, p, q)) {
        std::copy(p, p + 6, p0);
        ta = tb;
        continue;
      }
      if (crossing_between(p0, p, q)) {
        float a = ta, b = tb;
        float pa[6], pb[6];
        std::copy(p0, p0 + 6, pa);
        std::copy(p, p + 6, pb);
        while (distance2(pa, pb) > tol2 && samples < 146) {
          const float m = 0.5f * (a + b);
          float pm[6], qm[3];
          if (sample(e, m, pm, qm) && crossing_between(pa, pm, qm)) {
            b = m;
            std::copy(pm, pm + 6, pb);
          } else {
            a = m;
            std::copy(pm, pm + 6, pa);
          }
        }
        return 0.5f * (a + b);
      }
      std::copy(p, p + 6, p0);
      ta = tb;
    }
    return -1.0f;
  }
};

}  // namespace

void sample_surface_edge_points(const std::int32_t surface[4], const std::int32_t other[4], std::int32_t& edge,
                                std::int32_t end, float point[6], float uv[2]) {
  const std::int32_t id = surface[PROJECT_SURFACE];
  if (!is_live_entity(id) || edge == 0) {
    edge = 0;
    return;
  }
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t stride = edge < 0 ? 2 : 1;
  const std::int32_t first = std::clamp(edge < 0 ? -edge : edge, 1, 4);
  const float tol = 0.0004f * CMDSTA.units_scale;
  EdgeSearch search;
  search.id = id;
  search.other = other;
  std::int32_t e = first;
  do {
    const bool straight = surface_edge_is_straight(type, e == 1 || e == 3 ? 0 : 1);
    const float t = search.search(e, straight, end == 1 || end == 2, tol * tol);
    if (t >= 0.0f) {
      edge_uv(e, t, uv);
      surface_at(id, uv[0], uv[1], point);
      edge = e;
      return;
    }
    e = (e - 1 + stride) % 4 + 1;
  } while (e != first);
  edge = 0;
}
