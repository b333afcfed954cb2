// Arc fitting of tool-path point lists: a sliding window of four points tests
// whether the path runs on a circle, and a small state machine turns the
// answers into runs of lines and arcs.
#include "engine/geom/arc_fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/store/saved_state.h"

namespace {

// Where the state machine stands after a window.
enum FitState { IN_ARC = 1, AFTER_ARC = 2, IN_LINES = 3, AT_START = 4, ENDED_AFTER_ARC = 5 };

void copy_point(const float* p, float* out, std::int32_t& o) {
  out[o] = p[0];
  out[o + 1] = p[1];
  out[o + 2] = p[2];
  o += 3;
}

void default_result(std::int32_t n, const float* pts, std::int32_t* runs, float* out) {
  runs[0] = n - 1;
  runs[1] = n - 1;
  std::copy(pts, pts + 3 * n, out);
}

// Three points on one line: exactly, or with the middle one off the line
// through the other two by no more than rounding leaves points of a straight
// path: a ten-thousandth of the span, and never less than some units in the
// last place of the coordinates. The circle through such points would be a
// huge arc that passes the sagitta test. The point tolerance is no bound
// here: the points of a small circle lie well within it of their chords.
bool on_one_line(const float tri[6], float circle[3]) {
  std::int32_t flag = 0;
  gm37(tri, circle, flag);
  if (flag == 1) return true;
  const float seg[4] = {tri[0], tri[1], tri[4], tri[5]};
  const float mid[2] = {tri[2], tri[3]};
  float foot[2], off = 0, span = 0;
  gm01a(seg, mid, foot);
  gm07(mid, foot, off);
  gm07(tri, tri + 4, span);
  float size = 0;
  for (int k = 0; k < 6; ++k) size = std::max(size, std::fabs(tri[k]));
  return off <= std::max(1e-4f * span, 16 * std::numeric_limits<float>::epsilon() * size);
}

// Whether the window A, B, C, D lies on one circle; K receives the circle
// through B, C, D with its radius negated for a counter-clockwise turn.
bool window_fits(const float* a, const float* b, const float* c, const float* d, float h, float k[3]) {
  const float abc[6] = {a[0], a[1], b[0], b[1], c[0], c[1]};
  const float bcd[6] = {b[0], b[1], c[0], c[1], d[0], d[1]};
  float unused[3];
  if (on_one_line(abc, unused) || on_one_line(bcd, k)) return false;
  std::int32_t ccw = 0;
  gm36(bcd, ccw);
  if (ccw == 1) k[2] = -k[2];
  const float centre[2] = {k[0], k[1]};
  const float chord[4] = {a[0], a[1], b[0], b[1]};
  float foot[2];
  gm01a(chord, centre, foot);
  float to_a = 0, to_foot = 0;
  gm07(a, centre, to_a);
  gm07(centre, foot, to_foot);
  if (to_a - to_foot > h) return false;
  float ab = 0, bc = 0;
  gm07(a, b, ab);
  gm07(b, c, bc);
  return std::fabs(ab - bc) < 2 * h;
}

// Each arc's circle through three points spread over the input points it
// stands for (its first, middle and last; a whole circle: its first and the
// points a third and two thirds round): the circle of the first window that
// fitted goes through three neighbouring points, and the tolerance those
// lie within moves it by far more. `pts` holds the m points the runs were
// made from; `out` the records as the state machine left them.
void fit_arc_circles(const float* pts, std::int32_t m, const std::int32_t* runs, std::int32_t run_count, float* out) {
  const auto same = [](const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1]; };
  std::int32_t record = 0, searched = 0;
  const auto find = [&](const float* p, std::int32_t from) {
    for (std::int32_t j = from; j < m; ++j)
      if (same(pts + 3 * j, p)) return j;
    return -1;
  };
  for (std::int32_t r = 1; r <= run_count; ++r) {
    if (runs[r] >= 0) {
      record += runs[r];
      continue;
    }
    for (std::int32_t a = 0; a < -runs[r]; ++a, record += 2) {
      float* start = out + 3 * record;
      float* circle = start + 3;
      const float* end = start + 6;
      const std::int32_t i = find(start, searched);
      const std::int32_t j = i < 0 ? -1 : find(end, i + 1);
      if (j < 0 || j - i < 3) continue;
      searched = j;
      const float* p1 = pts + 3 * (same(start, end) ? i + (j - i) / 3 : (i + j) / 2);
      const float* p2 = same(start, end) ? pts + 3 * (i + 2 * (j - i) / 3) : end;
      const float tri[6] = {start[0], start[1], p1[0], p1[1], p2[0], p2[1]};
      float k[3];
      std::int32_t flag = 0;
      gm37(tri, k, flag);
      if (flag == 1) continue;
      circle[0] = k[0];
      circle[1] = k[1];
      circle[2] = std::copysign(std::fabs(k[2]), circle[2]);
    }
  }
}

}  // namespace

void fit_arcs_with_tolerances(std::int32_t n, float* pts, std::int32_t* runs, float* out, float t, float h) {
  if (n < 1) {
    runs[0] = 0;
    runs[1] = 0;
    return;
  }
  default_result(n, pts, runs, out);
  const float t2 = t * t;
  for (std::int32_t k = 1; k < n; ++k)
    if (std::fabs(pts[3 * k + 2] - pts[2]) > t2) return;
  // Dropping the second of each consecutive equal pair, compared with the
  // point kept before it, is what rescanning from the start after every
  // removal comes to, in one pass.
  std::int32_t m = 1;
  for (std::int32_t k = 1; k < n; ++k) {
    const float* last = pts + 3 * (m - 1);
    const float* p = pts + 3 * k;
    if (std::fabs(p[0] - last[0]) < t2 && std::fabs(p[1] - last[1]) < t2) continue;
    if (m != k) std::copy(p, p + 3, pts + 3 * m);
    ++m;
  }
  if (m - 3 < 1) return;

  const auto P = [&](std::int32_t k) { return pts + 3 * k; };
  std::int32_t state = AT_START, run = 1, o = 0;
  float k[3] = {0, 0, 0};
  std::int32_t i = 1;
  for (; i <= m - 3; ++i) {
    const bool fit = window_fits(P(i - 1), P(i), P(i + 1), P(i + 2), h, k);
    const float* a = P(i - 1);
    switch (state) {
      case IN_ARC:
        if (!fit) {
          ++i;  // the window after the arc is passed over
          state = i > m - 3 ? ENDED_AFTER_ARC : AFTER_ARC;
        }
        break;
      case AFTER_ARC:
        if (fit) {
          --runs[run];
          copy_point(a, out, o);
          copy_point(k, out, o);
          state = IN_ARC;
        } else {
          runs[++run] = 1;
          copy_point(a, out, o);
          state = IN_LINES;
        }
        break;
      case IN_LINES:
        if (fit) {
          runs[++run] = -1;
          copy_point(a, out, o);
          copy_point(k, out, o);
          state = IN_ARC;
        } else {
          ++runs[run];
          copy_point(a, out, o);
        }
        break;
      default:  // AT_START
        runs[run] = fit ? -1 : 1;
        copy_point(a, out, o);
        if (fit) copy_point(k, out, o);
        state = fit ? IN_ARC : IN_LINES;
        break;
    }
    if (state == ENDED_AFTER_ARC) break;
  }
  switch (state) {
    case IN_ARC: copy_point(P(m - 1), out, o); break;
    case AFTER_ARC:
    case IN_LINES:
      if (runs[run] < 0)
        runs[++run] = 2;
      else
        runs[run] += 2;
      for (std::int32_t j = m - 3; j < m; ++j) copy_point(P(j), out, o);
      break;
    case ENDED_AFTER_ARC:
      runs[++run] = 1;
      copy_point(P(m - 2), out, o);
      copy_point(P(m - 1), out, o);
      break;
    default: return;
  }
  runs[0] = 0;
  for (std::int32_t r = 1; r <= run; ++r) runs[0] += std::abs(runs[r]);
  fit_arc_circles(pts, m, runs, run, out);
}

void fit_arcs_to_points(const std::int32_t& n, float* pts, std::int32_t* runs, float* out) {
  fit_arcs_with_tolerances(n, pts, runs, out, CMDSTA.fit_tol, CMDSTA.fit_chord_tol);
}
