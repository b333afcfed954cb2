// The turning paths: the contour cut to its zone and check line, the cut
// direction, the roughing passes, the path records and the chain store of
// the semi-finish passes.
//
//   contour      cut_to_zone, cut_at_check_line, lathe_cut_direction, engage and lift
//   roughing     roughing_passes
//   records      LatheRecords
//   chain store  LatheChainStore
#include "nc/lathe_paths.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/geom/offset_chain.h"

namespace {

// ---- contour -------------------------------------------------------------------------------

struct Crossing {
  float t;  // along the contour segment, 0 at its first point
  float x, y;
};

// Integer division drops an unpaired trailing value, so loops bounded by this count do not read
// half a point.
std::size_t point_count(std::span<const float> c) { return c.size() / 2; }

// The crossing of contour segment k with the line's segment; t may run
// below 0 on the first segment and above 1 on the last.
std::optional<Crossing> cross_segment(std::span<const float> c, std::size_t k, const LatheLine& l) {
  const std::size_t n = point_count(c);
  const double px = c[2 * k], py = c[2 * k + 1], qx = c[2 * k + 2], qy = c[2 * k + 3];
  const double dx = qx - px, dy = qy - py, ex = l.x2 - l.x1, ey = l.y2 - l.y1;
  // den is the cross product of the two directions. Crossing both sides of P + t*d = L1 + u*e with
  // e, then with d, isolates t and u, and both share this divisor.
  const double den = dx * ey - dy * ex;
  // Parallel directions end here, and so does a contour segment or a line of zero length, before
  // anything is divided by den.
  if (std::fabs(den) < 1e-12) return std::nullopt;
  const double t = ((l.x1 - px) * ey - (l.y1 - py) * ex) / den;
  const double u = ((l.x1 - px) * dy - (l.y1 - py) * dx) / den;
  constexpr double EPS = 1e-7;
  // The line counts between its own two points, with a little slack so that a line ending exactly
  // on the contour still crosses it.
  if (u < -EPS || u > 1 + EPS) return std::nullopt;
  // A two-point contour has one segment that is both first and last, so t is then unlimited in
  // both directions. Elsewhere the limits on t keep a crossing within its segment.
  const bool first = k == 0, last = k + 2 == n;
  if ((t < -EPS && !first) || (t > 1 + EPS && !last)) return std::nullopt;
  return Crossing{static_cast<float>(t), static_cast<float>(px + t * dx), static_cast<float>(py + t * dy)};
}

void push(std::vector<float>& v, float x, float y) {
  v.push_back(x);
  v.push_back(y);
}

// Which side of the line a point lies on: +1 left, -1 right, 0 on it.
int side_of(const LatheLine& l, double x, double y) {
  const double c = (l.x2 - l.x1) * (y - l.y1) - (l.y2 - l.y1) * (x - l.x1);
  return c > 1e-9 ? 1 : c < -1e-9 ? -1 : 0;
}

}  // namespace

// Walks the contour once. The first line met opens the kept part, whichever of the two it is, and
// the other line closes it. With contour (0,0) to (10,0), start line at x = 2 and end line at x =
// 7, the result is (2,0), (7,0).
ZoneCut cut_to_zone(std::span<const float> contour, const LatheLine& start, const LatheLine& end) {
  ZoneCut out;
  // The whole contour is the fallback result: it is replaced when both lines were met, and
  // otherwise goes back to the caller uncut.
  out.points.assign(contour.begin(), contour.end() - static_cast<std::ptrdiff_t>(contour.size() % 2));
  const std::size_t n = point_count(contour);
  if (n < 2) return out;
  const LatheLine* lines[2] = {&start, &end};
  std::vector<float> kept;
  int opener = -1;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const float qx = contour[2 * k + 2], qy = contour[2 * k + 3];
    if (opener < 0) {
      for (int which = 0; which < 2 && opener < 0; ++which) {
        const std::optional<Crossing> c = cross_segment(contour, k, *lines[which]);
        if (!c) continue;
        opener = which;
        // A negative t means the line crosses the prolongation before the contour. The part then
        // begins at the contour's own first point, so the cut does not lengthen the contour.
        if (c->t < 0)
          push(kept, contour[0], contour[1]);
        else
          push(kept, c->x, c->y);
      }
      if (opener < 0) continue;
      // Both lines across one segment: the two crossings, the start line's first.
      const std::optional<Crossing> other = cross_segment(contour, k, *lines[1 - opener]);
      // Here the start line's crossing leads even if it lies further along the segment, so the two
      // points can run against the contour's order. Over several segments the points stay in
      // contour order.
      if (other) {
        // A crossing on a prolongation is pulled back to the contour's end: t above 1 gives the
        // segment's last point, t below 0 the contour's first.
        const float ox = other->t > 1 ? qx : other->t < 0 ? contour[0] : other->x;
        const float oy = other->t > 1 ? qy : other->t < 0 ? contour[1] : other->y;
        if (opener == 1)
          kept.insert(kept.begin(), {ox, oy});
        else
          push(kept, ox, oy);
        out.outcome = ZoneOutcome::KEPT;
        out.points = std::move(kept);
        return out;
      }
      // The closing line lies further on, so the rest of the opening segment belongs to the kept
      // part.
      push(kept, qx, qy);
      continue;
    }
    const std::optional<Crossing> c = cross_segment(contour, k, *lines[1 - opener]);
    if (!c) {
      push(kept, qx, qy);
      continue;
    }
    // Beyond the last point the contour's own end closes the part, as at the opening.
    if (c->t > 1)
      push(kept, qx, qy);
    else
      push(kept, c->x, c->y);
    out.outcome = ZoneOutcome::KEPT;
    out.points = std::move(kept);
    return out;
  }
  // One line was met and the other was not. The points gathered in kept are dropped and out.points
  // still holds the full contour.
  if (opener >= 0) out.outcome = ZoneOutcome::UNCLOSED;
  return out;
}

// Keeps the first run of the contour that lies on the tool's side of the check line, taken as
// infinite, and may then extend the run's free end onto that line. A contour wholly on the other
// side gives an empty result.
std::vector<float> cut_at_check_line(std::span<const float> contour, const LatheLine& check, const float tool_side[2],
                                     bool engine) {
  const std::size_t n = point_count(contour);
  const int tool = side_of(check, tool_side[0], tool_side[1]);
  // A tool point on the line, or a line of zero length, gives no side to keep, so the contour is
  // returned uncut.
  if (n < 2 || tool == 0) return {contour.begin(), contour.begin() + static_cast<std::ptrdiff_t>(2 * n)};
  std::vector<float> kept;
  // Comparing with the opposite side makes points exactly on the line count as inside, so touching
  // the line does not split the contour.
  bool inside = side_of(check, contour[0], contour[1]) != -tool;
  bool started_at_crossing = false, ended_at_crossing = false;
  if (inside) push(kept, contour[0], contour[1]);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const float qx = contour[2 * k + 2], qy = contour[2 * k + 3];
    const bool next_inside = side_of(check, qx, qy) != -tool;
    if (next_inside != inside) {
      // The crossing on the infinite check line.
      const double px = contour[2 * k], py = contour[2 * k + 1];
      const double a = (check.x2 - check.x1) * (py - check.y1) - (check.y2 - check.y1) * (px - check.x1);
      const double b = (check.x2 - check.x1) * (qy - check.y1) - (check.y2 - check.y1) * (qx - check.x1);
      // a and b are the signed areas of the segment's two ends, proportional to their distances
      // from the line. With a = 2 and b = -6 the crossing is at t = 2 / 8 = 0.25.
      const double t = std::fabs(a - b) < 1e-12 ? 0 : a / (a - b);
      push(kept, static_cast<float>(px + t * (qx - px)), static_cast<float>(py + t * (qy - py)));
      if (!inside) {
        started_at_crossing = kept.size() == 2;
      } else {
        ended_at_crossing = true;
        // The walk ends at the first exit, so a later return to the tool's side is not kept.
        break;
      }
      inside = next_inside;
    }
    if (inside) push(kept, qx, qy);
  }
  // One end of the kept part lies on the check line: the other, an end of
  // the contour, is closed onto it where the lathe and the line's slope say.
  if (started_at_crossing != ended_at_crossing && kept.size() >= 4) {
    const double ex = check.x2 - check.x1, ey = check.y2 - check.y1;
    const bool vertical = std::fabs(ex) < 1e-7;
    // A line at exactly 45 degrees counts as steep.
    const bool steep = vertical || std::fabs(ey) >= std::fabs(ex);
    // Index of the free end's x: the first point when the run stopped at the line, the last point
    // when it started there.
    const std::size_t at = ended_at_crossing ? 0 : kept.size() - 2;
    const float x = kept[at], y = kept[at + 1];
    std::optional<std::pair<float, float>> close;
    // Closes along y at constant x. For a check line from (0,0) to (10,5) and a free end at (4,9),
    // the added point is (4,2). The slope test also keeps ex away from zero.
    if (engine && !vertical && !steep) close = std::pair{x, static_cast<float>(check.y1 + ey / ex * (x - check.x1))};
    if (!engine && steep && std::fabs(ey) > 1e-7)
      close = std::pair{static_cast<float>(check.x1 + ex / ey * (y - check.y1)), y};
    // The new point goes outside the free end, before the first point or after the last, so the
    // order of the run is kept.
    if (close) {
      if (ended_at_crossing)
        kept.insert(kept.begin(), {close->first, close->second});
      else
        push(kept, close->first, close->second);
    }
  }
  return kept;
}

// Compares the distances of the contour's two ends from the origin. Ends at distances 3 and 5 give
// 1 when toward_head is false and 2 when it is true; equal distances give the same two answers.
std::int32_t lathe_cut_direction(std::span<const float> contour, bool toward_head) {
  const std::size_t n = point_count(contour);
  if (n == 0) return 1;
  const double r1 = std::hypot(contour[0], contour[1]);
  const double r2 = std::hypot(contour[2 * n - 2], contour[2 * n - 1]);
  return (!toward_head && r1 <= r2) || (toward_head && r1 > r2) ? 1 : 2;
}

void lathe_engage_point(const float start[2], float engage_angle, float d, float out[2]) {
  // The half turn puts the point behind the start, so that moving from it along engage_angle
  // arrives at the start. For 90 degrees, d = 2 and start (0,0) it is (0,-2).
  const double a = (engage_angle - 180.0) * M_PI / 180.0;
  out[0] = static_cast<float>(start[0] + d * std::cos(a));
  out[1] = static_cast<float>(start[1] + d * std::sin(a));
}

void lathe_lift_point(const float end[2], float lift_angle, float d, float out[2]) {
  // No half turn here: the point lies ahead of the end in the direction of the lift angle.
  const double a = lift_angle * M_PI / 180.0;
  out[0] = static_cast<float>(end[0] + d * std::cos(a));
  out[1] = static_cast<float>(end[1] + d * std::sin(a));
}

std::int32_t semi_finish_main_steps(float over, float first, float main_step, float final_step) {
  const float fin = std::fabs(final_step), main = std::fabs(main_step);
  // first sets the distance to divide when it is larger than the final step; otherwise over does.
  const float b = std::fabs(first) > fin ? std::fabs(first) : std::fabs(over);
  if (main <= 0) return 0;
  // With over 10, first 0, main step 2 and final step 1 this is trunc(9 / 2 - 1) = 3. A distance
  // too short for a main step gives zero or less, which is returned as 0.
  const double m = std::trunc((b - fin) / main - 1.0);
  return m < 1 ? 0 : static_cast<std::int32_t>(std::min(m, 10000.0));
}

// ---- roughing ------------------------------------------------------------------------------

bool rough_cuts_constant_x(bool engine, std::int32_t mode) { return engine ? mode == 1 : mode != 3; }

namespace {

// Exchanges x and y of each point. Roughing calls it on its input and again on its passes, so that
// one algorithm stepping in x serves both cut directions.
std::vector<float> swapped(std::span<const float> v) {
  std::vector<float> out(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2 * 2));
  for (std::size_t k = 0; k + 1 < out.size(); k += 2) std::swap(out[k], out[k + 1]);
  return out;
}

// Which side of the cut line x = p a point's x lies on, seen from the
// material: above 0 beyond the line (towards the tool), else in the material.
double beyond(double x, double p, double dir) { return (p - x) * dir; }

// The pass trimmed to the material the previous cut line x = prev left: a
// start beyond it is cut at the first crossing walking from the start, an
// end beyond it at the last crossing walking from the end.
std::vector<float> trim_to_previous(std::vector<float> pass, double prev, double dir) {
  // Only the two ends are trimmed. A stretch in the middle that lies beyond the previous line
  // stays, which keeps the pass one connected path.
  const std::size_t n = pass.size() / 2;
  if (n < 2) return pass;
  // The tolerance treats points on the previous line itself as material, so rounding does not trim
  // them.
  const auto out = [&](std::size_t k) { return beyond(pass[2 * k], prev, dir) > 1e-6; };
  const auto crossing = [&](std::size_t a, std::size_t b) {
    const double xa = pass[2 * a], xb = pass[2 * b];
    const double t = std::fabs(xb - xa) < 1e-12 ? 0 : (prev - xa) / (xb - xa);
    // x is set to prev itself rather than interpolated, so the cut end lies exactly on the
    // previous line. With prev = 8, between (10,0) and (6,4), t is 0.5 and the point is (8,2).
    return std::pair{static_cast<float>(prev),
                     static_cast<float>(pass[2 * a + 1] + t * (pass[2 * b + 1] - pass[2 * a + 1]))};
  };
  std::size_t first = 0, last = n - 1;
  std::optional<std::pair<float, float>> head, tail;
  if (out(0)) {
    while (first + 1 < n && out(first + 1)) ++first;
    if (first + 1 >= n) return {};  // all of it lies where the previous pass cut
    head = crossing(first, first + 1);
    ++first;
  }
  if (out(n - 1)) {
    while (last > first && out(last - 1)) --last;
    tail = crossing(last, last - 1);
    --last;
  }
  std::vector<float> kept;
  if (head) push(kept, head->first, head->second);
  for (std::size_t k = first; k <= last && k < n; ++k) push(kept, pass[2 * k], pass[2 * k + 1]);
  if (tail) push(kept, tail->first, tail->second);
  return kept;
}

}  // namespace

// Steps a cut line from the blank's largest x towards zero and builds one pass per step: straight
// while clear of the contour, following it where the line meets it, and the contour itself once
// the line is at or below its smallest x. Each pass is then trimmed against the line before it.
std::vector<std::vector<float>> roughing_passes(std::span<const float> blank_in, std::span<const float> contour_in,
                                                const RoughingSetup& setup) {
  std::vector<std::vector<float>> passes;
  const bool constant_x = rough_cuts_constant_x(setup.engine, setup.mode);
  std::vector<float> blank = constant_x ? std::vector<float>(blank_in.begin(), blank_in.end()) : swapped(blank_in);
  std::vector<float> contour =
      constant_x ? std::vector<float>(contour_in.begin(), contour_in.end()) : swapped(contour_in);
  blank.resize(blank.size() / 2 * 2);
  contour.resize(contour.size() / 2 * 2);
  if (blank.size() < 2 || contour.size() < 4 || setup.sizes.empty()) return passes;
  // Passes end on the line at the contour's ends on an Engine turn or bore
  // and a Vertical Turret face or turn.
  const bool line_ends = setup.engine ? !constant_x : constant_x;

  double sign = blank[0] >= 0 ? 1 : -1;
  double xb = 0, yb_signed = 0, xmin = 1e30, xmax = 0, yc = -1;
  std::size_t yc_at = 0;
  for (std::size_t k = 0; k < blank.size(); k += 2) {
    // One negative x in the blank is enough to place the whole cut on the negative side.
    if (blank[k] < 0) sign = -1;
    xb = std::max(xb, static_cast<double>(std::fabs(blank[k])));
    if (std::fabs(blank[k + 1]) > std::fabs(yb_signed)) yb_signed = blank[k + 1];
  }
  for (std::size_t k = 0; k < contour.size(); k += 2) {
    xmin = std::min(xmin, static_cast<double>(std::fabs(contour[k])));
    xmax = std::max(xmax, static_cast<double>(std::fabs(contour[k])));
    if (std::fabs(contour[k + 1]) > yc) {
      yc = std::fabs(contour[k + 1]);
      yc_at = k;
    }
  }
  // Read before the contour is extended below, because the straight passes need the y of the
  // original ends.
  const float c_first_y = contour[1], c_last_y = contour[contour.size() - 1];
  // When the blank reaches further in y than the contour, a last point is appended at the x of the
  // contour's furthest point. If that is (10,-40) and the blank reaches -50, the point is
  // (10,-50).
  if (std::fabs(yb_signed) > yc) push(contour, contour[yc_at], static_cast<float>(yb_signed));

  const double line_x = sign * xb;
  const float ya = std::min(c_first_y, c_last_y);
  const float yb_line = std::max(blank[1], blank[blank.size() - 1]);
  // The material lies towards the reference point at half the line's x.
  const double dir = line_x > 0 ? -1 : 1;
  // Counted after the extension, so the added point takes part in each pass.
  const std::size_t n = contour.size() / 2;

  double p = line_x, prev = line_x;
  for (std::size_t k = 0; k < setup.sizes.size(); ++k) {
    const double s = std::fabs(setup.sizes[k]);
    // A zero size ends the roughing altogether, including the sizes after it.
    if (s <= 0) break;
    std::int64_t count = 0;
    // Sizes before the last use their own count, 1 if none is given and 0 if it is negative. The
    // last size repeats to the bottom: from 50 to an xmin of 20 in steps of 8 gives trunc(30 / 8 +
    // 1) = 4 passes, at 42, 34, 26 and 18.
    if (k + 1 < setup.sizes.size())
      count = k < setup.counts.size() ? std::max(setup.counts[k], 0) : 1;
    else
      count = static_cast<std::int64_t>(std::trunc((std::fabs(p) - xmin) / s + 1));
    // The quotient is negative when the line is already well below xmin, and huge for a tiny size;
    // both are bounded here.
    count = std::clamp<std::int64_t>(count, 0, 100000);
    for (std::int64_t c = 0; c < count; ++c) {
      p += dir * s;
      std::vector<float> pass;
      if (std::fabs(p) > xmax) {
        pass = {static_cast<float>(p), ya, static_cast<float>(p), yb_line};
      } else if (std::fabs(p) <= xmin) {
        pass = contour;
      } else {
        // Contour points beyond the line are ones the tool must go around. With the line at x = 20
        // stepping down, a contour point at x = 30 is followed, while one at x = 10 is passed over
        // on the line.
        const auto outside = [&](std::size_t i) { return beyond(contour[2 * i], p, dir) > 0; };
        const auto on_line = [&](std::size_t i) { return std::pair{static_cast<float>(p), contour[2 * i + 1]}; };
        if (outside(0))
          push(pass, contour[0], contour[1]);
        else if (line_ends)
          push(pass, on_line(0).first, on_line(0).second);
        for (std::size_t i = 0; i + 1 < n; ++i) {
          const bool a = outside(i), b = outside(i + 1);
          // The two ends lie on different sides, so their x values differ and the division below
          // cannot be by zero.
          if (a != b) {
            const double xa = contour[2 * i], xb2 = contour[2 * i + 2];
            const double t = (p - xa) / (xb2 - xa);
            const float y = static_cast<float>(contour[2 * i + 1] + t * (contour[2 * i + 3] - contour[2 * i + 1]));
            push(pass, static_cast<float>(p), y);
          }
          if (b) push(pass, contour[2 * i + 2], contour[2 * i + 3]);
        }
        if (!outside(n - 1) && line_ends) push(pass, on_line(n - 1).first, on_line(n - 1).second);
        // With no contour point beyond the line and no ends placed on it, nothing was gathered,
        // and the pass becomes a straight cut over the full length.
        if (pass.empty())
          pass = outside(0) ? contour : std::vector<float>{static_cast<float>(p), ya, static_cast<float>(p), yb_line};
      }
      pass = trim_to_previous(std::move(pass), prev, dir);
      // Moves on even when the trimmed pass is empty, so the next pass is measured against this
      // line.
      prev = p;
      if (pass.size() < 2) continue;
      passes.push_back(constant_x ? std::move(pass) : swapped(pass));
    }
  }
  return passes;
}

// ---- records -------------------------------------------------------------------------------

namespace {
constexpr std::int32_t POST_FEDRAT = 1009, POST_TOOLNO = 1025, POST_COOLNT = 1030, POST_SPINDL = 1031;
constexpr std::int32_t POST_RAPID = 5, MINOR_IPM = 73, MINOR_IPR = 74;
constexpr std::int32_t COOLANT_MINOR[5] = {71, 72, 89, 90, 91};
}  // namespace

// Each record begins with its own length in words. A 2 in a post record is followed by a 1-based
// index into values_, a 1 by a plain code.
LatheRecords::LatheRecords(const LatheRecordSetup& setup) : setup_(setup) {
  setup_.segment_points = std::max(setup_.segment_points, 4);
  // The order is fixed by the indexes in the records below: tool number 8, spindle speed 9, rapid
  // rate 10.
  values_ = {0, 0, 0, setup.rapid_feed, setup.feed_rate, 0, 0, setup.tool_number, setup.spindle_speed, setup.rapid_ipm};
  block_.point_kind = POINTS_XY;
  // The first entry is a filler that holds no coordinate, so real points start at the 1-based
  // index 2 used by the FROM record.
  block_.points = {0};
  auto& r = block_.records;
  r.insert(r.end(), {5, RECORD_POST, POST_TOOLNO, 2, 8});
  r.insert(r.end(), {7, RECORD_POST, POST_SPINDL, 2, 9, 1, setup.spindle_dir == 2 ? 59 : 60});
  r.insert(r.end(), {5, RECORD_POST, POST_COOLNT, 1, COOLANT_MINOR[std::clamp(setup.coolant, 1, 5) - 1]});
  r.insert(r.end(), {7, RECORD_POST, POST_FEDRAT, 2, 10, 1, MINOR_IPM});
  r.insert(r.end(), {5, RECORD_MOTION, MOTION_FROM, 1, 2});
  block_.points.push_back(setup.set_point[0]);
  block_.points.push_back(setup.set_point[1]);
  r.insert(r.end(), {3, RECORD_POST, POST_RAPID});
  open_goto();
}

std::int32_t LatheRecords::points_in_segment() const {
  // Leaves out the filler. In the first segment the set point is included, so a limit of 4 leaves
  // room for three GOTO points there.
  return static_cast<std::int32_t>((block_.points.size() - 1) / 2);
}

void LatheRecords::open_goto() {
  // The record's position is kept as an index, which stays valid when the vector grows. Its point
  // count is written as 0 and filled in by close_goto.
  open_ = static_cast<std::int64_t>(block_.records.size());
  block_.records.insert(block_.records.end(),
                        {5, RECORD_MOTION, MOTION_GOTO, 0, static_cast<std::int32_t>(block_.points.size()) + 1});
}

void LatheRecords::close_goto() {
  if (open_ < 0) return;
  const auto at = static_cast<std::size_t>(open_);
  const std::int32_t first = block_.records[at + 4];
  // Derived from the coordinates added since opening. With the first at index 4 and 9 entries now,
  // (9 + 1 - 4) / 2 = 3 points. Dropping an empty GOTO by truncation needs it to be the last
  // record, so close it before appending another.
  const std::int32_t n = (static_cast<std::int32_t>(block_.points.size()) + 1 - first) / 2;
  if (n == 0)
    block_.records.resize(at);  // an empty GOTO is left out
  else
    block_.records[at + 3] = n;
  open_ = -1;
}

void LatheRecords::cut_segment() {
  close_goto();
  // Stores a copy, then empties the block for reuse and restores the filler. values_ is left
  // alone, so its indexes run on across segments.
  segments_.push_back(block_);
  block_.records.clear();
  block_.points = {0};
}

void LatheRecords::point(const float p[2]) {
  if (open_ < 0) open_goto();
  // Tested before the point is added, so a full segment is cut when a further point arrives and
  // not earlier.
  if (points_in_segment() >= setup_.segment_points) {
    cut_segment();
    open_goto();
  }
  block_.points.push_back(p[0]);
  block_.points.push_back(p[1]);
}

void LatheRecords::points(std::span<const float> xy, bool reversed) {
  const std::size_t n = xy.size() / 2;
  for (std::size_t k = 0; k < n; ++k) point(&xy[2 * (reversed ? n - 1 - k : k)]);
}

void LatheRecords::feed() {
  close_goto();
  // Each call appends the rate anew and refers to that entry; the first call uses index 11.
  values_.push_back(setup_.feed_rate);
  block_.records.insert(block_.records.end(),
                        {7, RECORD_POST, POST_FEDRAT, 2, static_cast<std::int32_t>(values_.size()), 1, MINOR_IPR});
  open_goto();
}

void LatheRecords::rapid() {
  // Closing first removes a GOTO without points, so repeated feed or rapid calls leave no empty
  // ones behind.
  close_goto();
  block_.records.insert(block_.records.end(), {3, RECORD_POST, POST_RAPID});
  open_goto();
}

void LatheRecords::finish() {
  // The last block reaches segments_ here, so the list is complete only after this call.
  close_goto();
  block_.records.insert(block_.records.end(), {3, RECORD_FINI, 0});
  segments_.push_back(block_);
  block_.records.clear();
  block_.points = {0};
}

// ---- chain store ---------------------------------------------------------------------------

namespace {

std::FILE* open_scratch(const char* unit, std::string& name) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return nullptr;
  std::string pattern = (dir / ("zovozi-" + std::to_string(::getpid()) + "-" + unit + "-XXXXXX")).string();
  // Replaces the X characters in pattern with the name chosen. The file is unlinked at once, so
  // its storage is released when the stream is closed or the process ends.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  ::unlink(pattern.c_str());
  std::FILE* f = ::fdopen(fd, "w+b");
  // A successful fdopen takes over the descriptor; after a failure it must be closed here.
  if (!f) ::close(fd);
  name = pattern;
  return f;
}

bool write_at(std::FILE* f, long offset, const void* data, std::size_t bytes) {
  // Seeking before each transfer also meets the C rule that a stream needs repositioning between
  // reading and writing.
  return std::fseek(f, offset, SEEK_SET) == 0 && std::fwrite(data, 1, bytes, f) == bytes;
}
bool read_at(std::FILE* f, long offset, void* data, std::size_t bytes) {
  return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(data, 1, bytes, f) == bytes;
}

}  // namespace

bool LatheChainStore::open() {
  // Drops all chains stored so far, so open before adding.
  close();
  chain_file_ = open_scratch("22", names_[0]);
  point_file_ = open_scratch("23", names_[1]);
  if (chain_file_ && point_file_) return true;
  close();
  return false;
}

void LatheChainStore::close() {
  if (chain_file_) std::fclose(chain_file_);
  if (point_file_) std::fclose(point_file_);
  chain_file_ = point_file_ = nullptr;
  table_.clear();
  memory_.clear();
  total_words_ = 0;
  spilled_chains_ = 0;
  next_point_record_ = 1;
}

bool LatheChainStore::add(std::span<const float> chain) {
  const auto words = static_cast<std::int32_t>(chain.size() / 2 * 2);
  // total_words_ includes spilled chains, so once one has spilled the later ones spill too, and
  // table_ keeps the order in which chains were added.
  const bool fits = total_words_ + words < MEMORY_WORDS && table_.size() < MEMORY_CHAINS;
  if (fits) {
    table_.push_back({false, static_cast<std::int32_t>(memory_.size()), words});
    memory_.insert(memory_.end(), chain.begin(), chain.begin() + words);
    total_words_ += words;
    return true;
  }
  // Chains that fit in memory need no open files; one that has to spill is refused without them.
  if (!is_open()) return false;
  const std::int32_t record = spilled_chains_ + 1;
  const std::int32_t head[3] = {total_words_, words, next_point_record_};
  // A chain record is three 32-bit words, 12 bytes, and a point record two floats, 8 bytes; both
  // are numbered from 1. After a failed write the table and counters are unchanged, so the next
  // spill reuses the same places.
  if (!write_at(chain_file_, static_cast<long>(record - 1) * 12, head, sizeof head)) return false;
  if (words > 0 &&
      !write_at(point_file_, static_cast<long>(next_point_record_ - 1) * 8, chain.data(), sizeof(float) * words))
    return false;
  std::fflush(point_file_);
  std::fflush(chain_file_);
  table_.push_back({true, record, words});
  spilled_chains_ = record;
  // Advances by points, not words: a chain of 6 words stored at record 1 leaves 4 as the next.
  next_point_record_ += words / 2;
  total_words_ += words;
  return true;
}

// Returns a copy. An index out of range or a failed read gives an empty vector, as does a stored
// chain without points, so the caller cannot tell these apart.
std::vector<float> LatheChainStore::chain(std::size_t k, bool reversed) const {
  if (k >= table_.size()) return {};
  const Entry& e = table_[k];
  std::vector<float> out;
  if (!e.spilled) {
    out.assign(memory_.begin() + e.first, memory_.begin() + e.first + e.words);
  } else {
    std::int32_t head[3];
    if (!chain_file_ || !read_at(chain_file_, static_cast<long>(e.first - 1) * 12, head, sizeof head)) return {};
    // The size on file must agree with the table before it is used to locate the points.
    if (head[1] != e.words || head[2] < 1) return {};
    out.resize(static_cast<std::size_t>(e.words));
    if (e.words > 0 && !read_at(point_file_, static_cast<long>(head[2] - 1) * 8, out.data(), sizeof(float) * e.words))
      return {};
  }
  if (reversed) reverse_point_chain(static_cast<std::int32_t>(out.size()), 2, out.data());
  return out;
}
