// Curve flattening in a tolerance band, the step planner per curve type, and
// closed boundary polylines restarted at a level line and offset.
//
// Sections: the band walk (flatten_curve_in_band), the step planner
// (curve_step_plan), the boundary restarter (restart_polylines_at_level).
#include "engine/geom/band_flattening.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/offset_chain.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// ---- The band walk -----------------------------------------------------------------

constexpr float GROW = 1.35f;
constexpr float SHRINK = 0.75f;
// Parameters within this of 0 are angles of a closed curve, so the cursor
// side test makes sense for them.
constexpr float ANGLE_LIMIT = 6.2f;

struct Pt {
  float x = 0, y = 0;
};

float distance(Pt p, Pt q) { return std::hypot(p.x - q.x, p.y - q.y); }

// A curve point with its two offset points: left of travel at distance a,
// right of travel at distance b.
struct Sample {
  Pt p, left, right;
};

class BandWalk {
 public:
  // Sets the walk up for a new curve; false when there is nothing to do.
  bool start(std::int32_t id, const BandRequest& r) {
    pending_.clear();
    done_ = true;
    if (r.tol_a == 0 && r.tol_b == 0) return false;
    id_ = id;
    end_ = r.end;
    sign_ = r.end >= r.start ? 1.0f : -1.0f;
    max_step_ = sign_ * std::fabs(r.step_max * CMDSTA.units_scale);
    min_step_ = sign_ * std::fabs(r.step_min * CMDSTA.units_scale);
    // A zero smallest step would let the walk stand still; a largest step
    // below the smallest would never grow.
    const float floor = std::max(std::fabs(r.end - r.start) * 1e-6f, 1e-12f);
    if (std::fabs(min_step_) < floor) min_step_ = sign_ * floor;
    if (std::fabs(max_step_) < std::fabs(min_step_)) max_step_ = min_step_;
    step_ = max_step_;
    a_ = r.tol_a;
    b_ = r.tol_b;
    w_ = a_ + b_;
    plain_ = w_ < 0.001f;

    eu02(id);
    const std::int32_t from = stored_in_model_coordinates(ENTHDR.entity_type) ? VIEWST.model_view : ENTHDR.view;
    const bool planar_spline = ENTHDR.entity_type == TYPE_PLANAR_SPLINE;
    gm14(from, VIEWST.current_view, m_);
    order_ = -2;
    normal_ = {0, 0};

    t_prev_ = r.start;
    const Pt p0 = evaluate(t_prev_);
    const bool angles = std::fabs(r.start) <= ANGLE_LIMIT && std::fabs(r.end) <= ANGLE_LIMIT;
    if (a_ != b_ && (planar_spline || angles)) {
      // The cursor tells which side the wider half of the band lies on.
      float cursor[3];
      map06(CMDSTA.cursor_pixel, cursor);
      const Pt c{cursor[0], cursor[1]};
      const Sample s = offsets(p0);
      if (!(distance(c, s.left) < distance(c, s.right))) std::swap(a_, b_);
    }
    last_ = p0;
    first_step_ = true;
    done_ = false;
    push(p0);
    return true;
  }

  // The points not yet written, as x, y pairs.
  std::deque<float>& pending() { return pending_; }
  bool done() const { return done_; }

  // One output step: appends the next point (two after the start point).
  void advance() {
    order_ = -2;  // a continuation call may come after other evaluations
    if (first_step_)
      first_output_step();
    else
      later_output_step();
  }

 private:
  enum Side { RIGHT, LEFT };

  Pt evaluate(float t) {
    float out[6];
    evcur(order_, id_, t, out);
    order_ = 2;
    float p[3], d[3];
    gm15(out, m_, p);
    gm15a(out + 3, m_, d);  // a direction takes the rotation only
    const float dx = sign_ * d[0], dy = sign_ * d[1];
    const float len = std::hypot(dx, dy);
    // Where the tangent vanishes the last normal stands.
    if (len > 1e-12f) normal_ = {-dy / len, dx / len};
    return {p[0], p[1]};
  }

  Sample offsets(Pt p) const {
    return {p, {p.x + a_ * normal_.x, p.y + a_ * normal_.y}, {p.x - b_ * normal_.x, p.y - b_ * normal_.y}};
  }

  bool within(Pt p, Pt q) const {
    const float dx = p.x - q.x, dy = p.y - q.y;
    return plain_ ? std::hypot(dx, dy) <= w_ : dx * dx + dy * dy <= w_ * w_;
  }

  // Whether the chord from the last point to c keeps its midpoint within the
  // band width of both offset points of the middle sample m.
  bool chord_fits(Pt c, const Sample& m) const {
    const Pt mid{(last_.x + c.x) / 2, (last_.y + c.y) / 2};
    return within(mid, m.left) && within(mid, m.right);
  }
  float chord_misfit(Pt c, const Sample& m) const {
    const Pt mid{(last_.x + c.x) / 2, (last_.y + c.y) / 2};
    return distance(mid, m.left) + distance(mid, m.right);
  }

  float trial_parameter() const {
    const float t = t_prev_ + step_;
    if (sign_ * (t - end_) > 0 || std::fabs(end_ - t_prev_) <= w_) return end_;
    return t;
  }

  struct Trial {
    float t;
    Sample at, middle;
  };
  Trial try_step() {
    Trial tr;
    tr.t = trial_parameter();
    tr.at = offsets(evaluate(tr.t));
    tr.middle = offsets(evaluate((t_prev_ + tr.t) / 2));
    return tr;
  }

  void take(float t, Pt p, Side side) {
    t_prev_ = t;
    last_ = p;
    side_ = side;
    push(p);
    if (t == end_) done_ = true;
  }

  void first_output_step() {
    first_step_ = false;
    // Once the step has shrunk it grows no more, or a step that fits and a
    // grown one that does not would take turns for ever.
    bool shrunk = false;
    for (;;) {
      const Trial tr = try_step();
      const bool right = chord_fits(tr.at.right, tr.middle);
      const bool left = chord_fits(tr.at.left, tr.middle);
      if (right != left) return take(tr.t, right ? tr.at.right : tr.at.left, right ? RIGHT : LEFT);
      const float next = step_ * (right ? GROW : SHRINK);
      const bool go_on =
          right ? !shrunk && std::fabs(next) <= std::fabs(max_step_) : std::fabs(next) > std::fabs(min_step_);
      shrunk = shrunk || !right;
      if (go_on) {
        step_ = next;
        continue;
      }
      // At the limit of the step the side nearer the curve wins, the right on a tie.
      // Sums equal but for rounding count as a tie.
      const float to_left = chord_misfit(tr.at.left, tr.middle), to_right = chord_misfit(tr.at.right, tr.middle);
      const bool take_left = to_left < to_right * (1 - 1e-5f);
      return take(tr.t, take_left ? tr.at.left : tr.at.right, take_left ? LEFT : RIGHT);
    }
  }

  void later_output_step() {
    bool shrunk = false;
    bool have_good = false;
    float good_t = 0, good_step = 0;
    Pt good_p;
    for (;;) {
      if (trial_parameter() == end_) {
        // The end of the curve closes the polyline on the curve itself.
        return take(end_, evaluate(end_), side_);
      }
      const Trial tr = try_step();
      const Pt same = side_ == RIGHT ? tr.at.right : tr.at.left;
      const Pt other = side_ == RIGHT ? tr.at.left : tr.at.right;
      if (chord_fits(same, tr.middle)) {
        if (shrunk) return take(tr.t, same, side_);
        have_good = true;
        good_t = tr.t;
        good_step = step_;
        good_p = same;
        const float next = step_ * GROW;
        if (std::fabs(next) < std::fabs(max_step_)) {
          step_ = next;
          continue;
        }
        return take(tr.t, same, side_);
      }
      if (have_good) {
        step_ = good_step;
        return take(good_t, good_p, side_);
      }
      if (chord_fits(other, tr.middle)) return take(tr.t, other, side_ == RIGHT ? LEFT : RIGHT);
      const float next = step_ * SHRINK;
      if (std::fabs(next) > std::fabs(min_step_)) {
        step_ = next;
        shrunk = true;
        continue;
      }
      // At the smallest step the left point is taken; the side stays.
      return take(tr.t, tr.at.left, side_);
    }
  }

  void push(Pt p) {
    pending_.push_back(p.x);
    pending_.push_back(p.y);
  }

  std::int32_t id_ = 0;
  std::int32_t order_ = -2;
  float end_ = 0, sign_ = 1, step_ = 0, max_step_ = 0, min_step_ = 0;
  float a_ = 0, b_ = 0, w_ = 0;
  bool plain_ = false;
  float m_[12] = {};
  Pt normal_, last_;
  float t_prev_ = 0;
  Side side_ = RIGHT;
  bool first_step_ = true;
  bool done_ = true;
  std::deque<float> pending_;
};

BandWalk band_walk;  // kept between a call that filled the array and its continuation

// ---- The step planner --------------------------------------------------------------

// Steps are held to this many, whatever the stored counts say.
constexpr std::int32_t MAX_STEPS = 100000;

std::int32_t nearest(float x) { return static_cast<std::int32_t>(std::lround(std::clamp(x, -1e9f, 1e9f))); }
std::int32_t held_steps(float x) { return std::clamp(nearest(x) + 1, 1, MAX_STEPS); }

// The range and steps of span k of a 3-D spline, the entity current.
void spline3d_span(std::int32_t k, float tol, float& t0, float& t1, std::int32_t& steps) {
  steps = 0;
  const std::int32_t knots = spline3d_knot_count();
  if (k < 1 || k > knots) return;
  if (ENTHDR.subtype == SPLINE3D_KNOTS_WITH_DERIVATIVES) {
    const std::int32_t knot = SPLINE3D_RECORDS + SPLINE3D_RECORD_WORDS * (k - 1);
    t0 = k == 1 ? entity_real(RANGE_START) : entity_real(knot - SPLINE3D_RECORD_WORDS);
    t1 = entity_real(knot);
    steps = std::clamp(entity_int(k), 1, MAX_STEPS);
    return;
  }
  const float from = k == 1 ? entity_real(RANGE_START) : entity_real(k + 1);
  const float to = entity_real(k + 2);
  const std::int32_t member = entity_int(SPLINE3D_PLAN);
  if (member < 1) return;
  eu04(member);
  steps = held_steps(std::sqrt(0.001f / tol) * static_cast<float>(entity_int(k)));
  if (k <= planar_spline_point_count()) {
    t0 = from;
    t1 = to;
  }
}

// ---- The boundary restarter --------------------------------------------------------

struct Box {
  float xmin = 1e20f, xmax = -1e20f, ymin = 1e20f, ymax = -1e20f;
};

Box box_of(const std::vector<float>& pts) {
  Box b;
  for (std::size_t k = 0; k + 1 < pts.size(); k += 2) {
    b.xmin = std::min(b.xmin, pts[k]);
    b.xmax = std::max(b.xmax, pts[k]);
    b.ymin = std::min(b.ymin, pts[k + 1]);
    b.ymax = std::max(b.ymax, pts[k + 1]);
  }
  return b;
}

float level_of(const Box& b, std::size_t points) {
  return b.ymin + (b.ymax - b.ymin) / std::sqrt(static_cast<float>(std::max<std::size_t>(points, 1)));
}

}  // namespace

void flatten_curve_in_band(std::int32_t id, const BandRequest& request, std::int32_t capacity, float* points,
                           std::int32_t& count) {
  if (count >= 0 && !band_walk.start(id, request)) {
    count = 0;
    return;
  }
  std::int32_t written = 0;
  std::deque<float>& pending = band_walk.pending();
  for (;;) {
    while (!pending.empty()) {
      if (written + 2 > capacity) {
        // An array that cannot take even one point would be asked again forever.
        count = written > 0 ? ~written : 0;
        return;
      }
      points[written++] = pending.front();
      pending.pop_front();
      points[written++] = pending.front();
      pending.pop_front();
    }
    if (band_walk.done()) break;
    band_walk.advance();
  }
  count = written;
}

std::int32_t arc_step_count(float sweep, float r, float tol) {
  const float radius = std::max(std::fabs(r), 1e-6f);
  const float t = tol > 0 ? tol : 1e-6f;
  return held_steps(std::fabs(sweep) * radius / std::sqrt(8 * radius * t));
}

void curve_step_plan(std::int32_t mode, std::int32_t id, float tol, std::int32_t& view, float& t0, float& t1,
                     std::int32_t& steps, std::int32_t& spans) {
  if (!(tol > 0)) tol = 1e-6f;
  const std::int32_t k = view;
  eu04(id);
  if (mode == 0) view = ENTHDR.view;
  const float r0 = entity_real(RANGE_START), r1 = entity_real(RANGE_END);
  if (mode == 0) {
    t0 = r0;
    t1 = r1;
  }
  spans = 1;
  steps = 0;
  switch (ENTHDR.entity_type) {
    case TYPE_LINE: steps = 1; break;
    case TYPE_ARC: steps = arc_step_count(r1 - r0, entity_real(ARC_RADIUS), tol); break;
    case TYPE_CONIC: {
      float f = std::sqrt(0.005f / tol) * static_cast<float>(entity_int(1));
      if (entity_int(0) == CONIC_ELLIPSE) {
        const float a = entity_real(CONIC_A), b = gm26f(entity_real(CONIC_B));
        f *= a * a / (b * b);
      }
      steps = held_steps(f);
      break;
    }
    case TYPE_PLANAR_SPLINE:
      steps = 1;
      spans = std::max(planar_spline_point_count() - 1, 0);
      break;
    case TYPE_3D_SPLINE:
      if (mode == 1) {
        spline3d_span(k, tol, t0, t1, steps);
        return;
      }
      steps = 1;
      spans = spline3d_knot_count();
      break;
    case TYPE_3D_STRING: steps = held_steps(entity_real(STRING2D_COUNT) - 2); break;
    default: spans = 0; break;
  }
  if (mode == 1 && steps > 0) {
    // A curve without spans of its own is cut into even pieces.
    const std::int32_t n = std::max(spans, 1);
    const std::int32_t piece = std::clamp(k, 1, n);
    t0 = r0 + (r1 - r0) * static_cast<float>(piece - 1) / static_cast<float>(n);
    t1 = r0 + (r1 - r0) * static_cast<float>(piece) / static_cast<float>(n);
  }
}

float restart_at_level(std::vector<float>& pts) {
  const std::size_t n = pts.size() / 2;
  if (n < 2) return n == 1 ? pts[0] : 0.0f;
  const Box b = box_of(pts);
  const float level = level_of(b, n);
  std::size_t best = n;
  float best_x = 0;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const float x1 = pts[2 * k], y1 = pts[2 * k + 1], x2 = pts[2 * k + 2], y2 = pts[2 * k + 3];
    if ((y1 - level) * (y2 - level) > 0) continue;
    // A segment lying on the level counts at its start.
    const float x = std::fabs(x2 - x1) <= 1e-7f || y2 == y1 ? x1 : x1 + (level - y1) * (x2 - x1) / (y2 - y1);
    if (best == n || x < best_x) {
      best = k;
      best_x = x;
    }
  }
  if (best == n) return pts[0];
  // Run once round the ring of distinct points from the chosen segment.
  const bool closed = pts[0] == pts[2 * n - 2] && pts[1] == pts[2 * n - 1];
  const std::size_t ring = closed ? n - 1 : n;
  std::vector<float> out;
  out.reserve(pts.size());
  for (std::size_t j = 0; j < ring; ++j) {
    const std::size_t from = (best + j) % ring;
    out.push_back(pts[2 * from]);
    out.push_back(pts[2 * from + 1]);
  }
  if (closed) {
    out.push_back(out[0]);
    out.push_back(out[1]);
  }
  pts = std::move(out);
  return best_x;
}

void restart_polylines_at_level(std::vector<std::int32_t>& counts, std::vector<float>& points, float dist) {
  ChainOffset how;
  how.distance = dist;
  how.closed = 1;
  how.analysis = 1;
  how.tolerance = 0.001f;
  std::vector<float> result;
  std::size_t at = 0;
  for (std::size_t p = 0; p < counts.size(); ++p) {
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(counts[p], 0)), (points.size() - at) / 2);
    std::vector<float> poly(points.begin() + static_cast<std::ptrdiff_t>(at),
                            points.begin() + static_cast<std::ptrdiff_t>(at + 2 * n));
    at += 2 * n;
    if (n >= 2) {
      const Box b = box_of(poly);
      const float level = level_of(b, n);
      const float width = b.xmax - b.xmin + 2;
      const float u = (restart_at_level(poly) - (b.xmin - 1)) / width;
      // The first polyline is the outer boundary, tested from outside; the
      // others are holes, tested from inside.
      const float test[2] = {(p == 0 ? u - 0.1f : u + 0.1f) * width + b.xmin - 1, level};
      const float seg[4] = {poly[0], poly[1], poly[2], poly[3]};
      float left[4], right[4];
      gm06(seg, 0, 0.5f, left);
      gm06(seg, 1, 0.5f, right);
      float dl = 0, dr = 0;
      gm07(left, test, dl);
      gm07(right, test, dr);
      how.side = dl > dr ? 0 : 1;
      offset_point_chain(poly, how);
    }
    counts[p] = static_cast<std::int32_t>(poly.size() / 2);
    result.insert(result.end(), poly.begin(), poly.end());
  }
  points = std::move(result);
}
