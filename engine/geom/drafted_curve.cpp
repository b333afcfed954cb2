// The drafted curve engine: samples of picked planar curves offset sideways
// at a draft angle, dropped to a depth or projected onto a surface, stored as
// trace records under one 3-D string.
//
// Sections: the drafted point and direction, the trace record writer, the
// walk over the picked curves, the engine.
#include "engine/geom/drafted_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/current_view_as.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/band_flattening.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- The drafted point and direction -----------------------------------------------

void drafted_depth_point(const float p0[3], const float n[2], float depth, float tan_angle, float out[3]) {
  const float s = p0[2] >= depth ? 1.0f : -1.0f;
  const float offset = (p0[2] - depth) * s * tan_angle;
  const float len = std::hypot(n[0], n[1]);
  const float f = len > 0 ? offset / len : 0.0f;
  out[0] = p0[0] + f * n[0];
  out[1] = p0[1] + f * n[1];
  out[2] = depth;
}

void draft_direction(const float n[2], float tan_angle, float out[3]) {
  out[0] = 0;
  out[1] = 0;
  out[2] = -1;
  if (tan_angle < 1e-6f) return;
  const float d[3] = {n[0], n[1], -std::hypot(n[0], n[1]) / tan_angle};
  std::int32_t flag = 0;
  unit(d, out, flag);
}

namespace {

// ---- The trace record writer -------------------------------------------------------

constexpr std::int32_t PLANE_LIKE_REALS = 12;
constexpr std::int32_t TRACE_LAYOUT = 3;  // a point and a vector per entry
// The curve evaluators follow this many records of a 3-D string, so the
// string lists no more.
constexpr std::int32_t MAX_TRACE_RECORDS = STRING3D_MAX_RECORDS;
constexpr std::int32_t INT_WORD_MODE = 21;
constexpr std::int32_t INT_WORD_SURFACE = 22;
constexpr std::int32_t MAX_PICKS = 200;
// Tries at a sample whose in-plane tangent vanishes, each 0.1 step further.
constexpr std::int32_t TANGENT_RETRIES = 9;
constexpr float TANGENT_EPS = 0.00001f;

// Collects entries and stores them 85 to a record. A full record is stored
// once the next entry shows that more follow, so that the last record is
// never empty.
class TraceWriter {
 public:
  bool full() const { return static_cast<std::int32_t>(ids_.size()) >= MAX_TRACE_RECORDS; }

  void add(const float entry[TRACE_ENTRY_REALS]) {
    if (entries() == TRACE_RECORD_ENTRIES) store(ids_.empty() ? TRACE_FIRST : TRACE_MIDDLE);
    if (full()) return;  // the string cannot list another record
    reals_.insert(reals_.end(), entry, entry + TRACE_ENTRY_REALS);
  }

  // Stores the last record; the total number of entries stored.
  std::int32_t finish() {
    if (entries() > 0 && !full()) store(TRACE_LAST);
    return total_;
  }
  const std::vector<std::int32_t>& ids() const { return ids_; }

 private:
  std::int32_t entries() const { return static_cast<std::int32_t>(reals_.size()) / TRACE_ENTRY_REALS; }

  void store(std::int32_t flag) {
    const std::int32_t m = entries();
    const std::int32_t ints[3] = {TRACE_LAYOUT, m, flag};
    std::int32_t id = 0, status = 0;
    eu11(TYPE_POINT_RECORD, 0, 3, ints, static_cast<std::int32_t>(reals_.size()), reals_.data(), id, status);
    ids_.push_back(id);
    total_ += m;
    reals_.clear();
  }

  std::vector<float> reals_;
  std::vector<std::int32_t> ids_;
  std::int32_t total_ = 0;
};

// ---- The walk over the picked curves -----------------------------------------------

class DraftWalk {
 public:
  DraftWalk(TraceWriter& out) : out_(out) {
    mode_ = CONWRK.int_params[INT_WORD_MODE] == DRAFT_TO_DEPTH ? DRAFT_TO_DEPTH : DRAFT_TO_SURFACE;
    tan_ = gm27f(CONREAL.real_params[0]);
    depth_ = CONREAL.real_params[1];
    side_point_[0] = CONREAL.real_params[2];
    side_point_[1] = CONREAL.real_params[3];
    tol_ = CMDSTA.path_tolerance > 0 ? CMDSTA.path_tolerance : 0.005f;
    work_ = VIEWST.work_view;
    if (mode_ == DRAFT_TO_SURFACE) {
      const std::int32_t surface = CONWRK.int_params[INT_WORD_SURFACE];
      surface_ok_ = surface >= 1;
      if (surface_ok_) {
        eu02(surface);
        const bool plane_like = ENTHDR.entity_type == TYPE_PLANE ||
                                (ENTHDR.entity_type == TYPE_RULED_SURFACE && ENTHDR.real_count == PLANE_LIKE_REALS);
        request_ = {surface, 4, plane_like ? 1 : 0, 0};
      }
    }
  }

  DraftMode mode() const { return mode_; }

  void curve(std::int32_t picked) {
    if (mode_ == DRAFT_TO_SURFACE && !surface_ok_) return;
    backwards_ = picked < 0;
    id_ = picked < 0 ? -picked : picked;
    std::int32_t view = 0, steps = 0, members = 0;
    float t0 = 0, t1 = 0;
    curve_step_plan(0, id_, tol_, view, t0, t1, steps, members);
    const std::int32_t type = ENTHDR.entity_type;
    // Lines, 3-D splines and strings are stored in model coordinates.
    if (stored_in_model_coordinates(type)) view = VIEWST.model_view;
    if (mode_ == DRAFT_TO_SURFACE && type == TYPE_LINE) {
      float ends[4];
      gm05aa(id_, ends);
      float len = 0;
      gm07(ends, ends + 2, len);
      const float piece = tol_ * 20 * CMDSTA.units_scale;
      steps = piece > 0 ? std::max(static_cast<std::int32_t>(std::min(len / piece, 1e5f)), 1) : 1;
    }
    mapped_ = view != work_;
    if (mapped_) gm14(view, work_, m_);
    first_of_curve_ = true;
    if (type < TYPE_PLANAR_SPLINE) return member(t0, t1, steps);
    for (std::int32_t j = 1; j <= members; ++j) {
      std::int32_t k = backwards_ ? members + 1 - j : j;
      std::int32_t spans = 0;
      curve_step_plan(1, id_, tol_, k, t0, t1, steps, spans);
      member(t0, t1, steps);
    }
  }

 private:
  void member(float t0, float t1, std::int32_t steps) {
    if (steps < 1 || out_.full()) return;
    if (backwards_) std::swap(t0, t1);
    const float dt = (t1 - t0) / static_cast<float>(steps);
    order_ = -2;
    for (std::int32_t i = 0; i <= steps; ++i) sample(i == steps ? t1 : t0 + static_cast<float>(i) * dt, t1, dt);
  }

  // The point and derivative at t in the work view; false when the
  // in-plane tangent vanishes.
  bool evaluate(float t, float p[3], float d[3]) {
    float out[6];
    evcur(order_, id_, t, out);
    if (mode_ == DRAFT_TO_DEPTH) order_ = 2;
    if (mapped_) {
      gm15(out, m_, p);
      gm15a(out + 3, m_, d);  // a direction takes the rotation only
    } else {
      std::copy(out, out + 3, p);
      std::copy(out + 3, out + 6, d);
    }
    return std::fabs(d[0]) > TANGENT_EPS || std::fabs(d[1]) > TANGENT_EPS;
  }

  void sample(float t, float t_end, float dt) {
    float p0[3], d[3];
    bool tangent = evaluate(t, p0, d);
    float n[2] = {side_[0], side_[1]};
    if (!tangent && std::fabs(t - t_end) > TANGENT_EPS) {
      float p[3];
      for (std::int32_t k = 0; k < TANGENT_RETRIES && !tangent; ++k) {
        t += 0.1f * dt;
        tangent = evaluate(t, p, d);
      }
      if (!tangent) return;  // no tangent near here: the sample is dropped
    }
    if (tangent) {
      n[0] = d[1];
      n[1] = -d[0];
      if (backwards_) {
        n[0] = -n[0];
        n[1] = -n[1];
      }
    }
    if (first_of_curve_) {
      first_of_curve_ = false;
      float r[2];
      if (first_sample_) {
        r[0] = side_point_[0] - p0[0];
        r[1] = side_point_[1] - p0[1];
      } else {
        r[0] = side_[0];
        r[1] = side_[1];
      }
      flip_ = r[0] * n[0] + r[1] * n[1] <= 0;
      first_sample_ = false;
    }
    if (tangent && flip_) {
      n[0] = -n[0];
      n[1] = -n[1];
    }
    side_[0] = n[0];
    side_[1] = n[1];
    float entry[TRACE_ENTRY_REALS];
    if (mode_ == DRAFT_TO_DEPTH)
      depth_entry(p0, n, entry);
    else
      surface_entry(p0, n, entry);
    out_.add(entry);
  }

  void depth_entry(const float p0[3], const float n[2], float entry[TRACE_ENTRY_REALS]) {
    float p[3];
    drafted_depth_point(p0, n, depth_, tan_, p);
    map15(p, entry);
    // The entry's vector is the drafted direction, from the sample to its
    // drafted point, in model coordinates.
    const float v[3] = {p[0] - p0[0], p[1] - p0[1], p[2] - p0[2]};
    view_direction_to_model(v, work_, entry + 3);
  }

  void surface_entry(const float p0[3], const float n[2], float entry[TRACE_ENTRY_REALS]) {
    float dir[3];
    draft_direction(n, tan_, dir);
    float point[7] = {p0[0], p0[1], p0[2], dir[0], dir[1], dir[2], hint_};
    if (work_ != VIEWST.model_view) {
      map15(p0, point);
      view_direction_to_model(dir, work_, point + 3);
    }
    std::int32_t status = 0;
    project_point_to_surface(request_.data(), point, result_, status);
    // Later projections start from the last answer, with a step of the size
    // the answers moved by.
    request_[1] = -4;
    if (projections_++ > 0) hint_ = std::max(std::hypot(result_[0] - last_uv_[0], result_[1] - last_uv_[1]), 1e-6f);
    last_uv_[0] = result_[0];
    last_uv_[1] = result_[1];
    std::copy(result_ + 2, result_ + 8, entry);
  }

  TraceWriter& out_;
  DraftMode mode_ = DRAFT_TO_DEPTH;
  float tan_ = 0, depth_ = 0, tol_ = 0.005f;
  float side_point_[2] = {};
  std::int32_t work_ = 0;
  std::int32_t id_ = 0;
  bool backwards_ = false;
  bool mapped_ = false;
  float m_[12] = {};
  std::int32_t order_ = -2;
  bool first_sample_ = true;  // the command's very first sample
  bool first_of_curve_ = true;
  bool flip_ = false;
  float side_[2] = {};
  bool surface_ok_ = false;
  std::array<std::int32_t, 4> request_{};
  float result_[14] = {};
  float hint_ = -1;
  float last_uv_[2] = {};
  std::int32_t projections_ = 0;
};

}  // namespace

// ---- The engine --------------------------------------------------------------------

void build_drafted_curve() {
  // Everything is made and projected with the work view current.
  CurrentViewAs in_work(VIEWST.work_view);
  TraceWriter out;
  DraftWalk walk(out);
  const std::int32_t picks = std::clamp(CONWRK.pick_list[0], 0, MAX_PICKS);
  for (std::int32_t k = 1; k <= picks; ++k) {
    if (CONWRK.pick_list[k] == 0) continue;
    walk.curve(CONWRK.pick_list[k]);
  }
  const std::int32_t total = out.finish();
  const std::vector<std::int32_t>& ids = out.ids();
  if (ids.empty()) transfer_to_link(CMDSTA.link);
  const std::int32_t records = static_cast<std::int32_t>(ids.size());
  CONWRK.int_params[0] = records;
  std::copy(ids.begin(), ids.end(), CONWRK.int_params + 1);
  const float reals[2] = {1.0f, static_cast<float>(total)};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_3D_STRING, walk.mode() + 2, records + 1, CONWRK.int_params, 2, reals, id, status);
  eg08(id);
}
