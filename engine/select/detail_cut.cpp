// The cut by a circle (link 106): the geometry of a segment or an arc
// against the detail circle, the per-type copies and the two passes over
// the drawing.
//
// Sections: circle geometry; the per-type routines; the link.
#include "engine/select/detail_cut.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/current_view_as.h"
#include "engine/display/block_dspsta.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/command_prompts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Circle geometry ----------------------------------------------------------------------------

namespace {
// A piece shorter than this part of the detail radius only touches the
// circle: well past float rounding, far below anything drawn.
constexpr double TOUCHING = 1e-5;
}  // namespace

// The test runs in double and is strict, so a point exactly on the circle counts as outside, and
// with a detail radius of 0 no point is inside.
bool DetailCircles::inside(float x, float y) const {
  const double ddx = static_cast<double>(x) - cx, ddy = static_cast<double>(y) - cy;
  return std::sqrt(ddx * ddx + ddy * ddy) < static_cast<double>(r1);
}

// Puts a + t d into the circle's equation, solves the quadratic for the two crossings and clips
// them to the segment. With centre (0, 0), radius 5 and the segment (-10, 0)-(10, 0): qa = 400, qb
// = -200, qc = 75, root = 100, so t runs from 0.25 to 0.75 and the part is (-5, 0)-(5, 0).
std::optional<std::array<float, 4>> segment_inside_circle(const DetailCircles& c, float x1, float y1, float x2,
                                                          float y2) {
  const double length = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  // Written as a negation so that a NaN length is rejected along with zero; qa, the square of this
  // length, is a divisor below.
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  // Nearly vertical means a horizontal extent of at most 0.002 of the length: for a length of 100,
  // up to 0.2. Ordering by x would then hang on tiny differences, so y decides.
  const bool vertical = std::fabs(static_cast<double>(x2) - x1) <= 0.002 * length;
  const bool swap = vertical ? y2 < y1 : x2 < x1;
  if (swap) std::swap(x1, x2), std::swap(y1, y2);
  // a + t d with t from 0 to 1 runs along the ordering axis.
  const double ax = x1, ay = y1, ddx = static_cast<double>(x2) - x1, ddy = static_cast<double>(y2) - y1;
  const double ex = ax - c.cx, ey = ay - c.cy;
  // qb is half the usual linear coefficient, which is why the discriminant has no factor 4 and the
  // roots are divided by qa, not 2 qa.
  const double qa = ddx * ddx + ddy * ddy, qb = ddx * ex + ddy * ey;
  const double qc = ex * ex + ey * ey - static_cast<double>(c.r1) * c.r1;
  const double disc = qb * qb - qa * qc;
  // Zero is a tangent line and negative a miss; neither gives a part.
  if (!(disc > 0.0)) return std::nullopt;
  const double root = std::sqrt(disc);
  // When both crossings lie beyond the same end of the segment, the clipping leaves hi at or below
  // lo, and the length test that follows rejects it.
  const double lo = std::max(0.0, (-qb - root) / qa), hi = std::min(1.0, (-qb + root) / qa);
  // An end put on the circle (the command's joining line starts on the
  // detail circle) may land a rounding inside it: that touches the circle,
  // it gives no piece.
  if (!((hi - lo) * length > TOUCHING * c.r1)) return std::nullopt;
  return std::array<float, 4>{static_cast<float>(ax + lo * ddx), static_cast<float>(ay + lo * ddy),
                              static_cast<float>(ax + hi * ddx), static_cast<float>(ay + hi * ddy)};
}

// Finds the stretch of the arc's full circle that lies inside, then intersects it with start..end.
// For a detail circle at (0, 0) of radius 5 and an arc centred at (5, 0) of radius 5, toward is
// 180 degrees and half is 60, so the inside stretch is 120 to 240 degrees.
std::vector<std::pair<float, float>> arc_pieces_inside_circle(const DetailCircles& c, float ax, float ay, float r,
                                                              float start, float end) {
  constexpr double TWO_PI = 2.0 * std::numbers::pi;
  std::vector<std::pair<float, float>> pieces;
  // Must come before the loop below, which raises the end by whole turns until it reaches the
  // start and would not finish on an infinite angle.
  if (!(r > 0.0f) || !std::isfinite(start) || !std::isfinite(end)) return pieces;
  double s = start, e = end;
  while (e < s) e += TWO_PI;
  const double dx = static_cast<double>(c.cx) - ax, dy = static_cast<double>(c.cy) - ay;
  const double d = std::hypot(dx, dy), r1 = c.r1, rr = r;
  // The whole arc is inside, even when it touches the circle from within; the angles go back as
  // given, without the turns added to e.
  if (rr + d <= r1) {
    pieces.emplace_back(start, end);
    return pieces;
  }
  // The circles cross only for |r1 - rr| < d < r1 + rr. Tangent circles, separate ones and an
  // arc's circle that surrounds the detail circle all end here. Passing also means d > 0, which
  // the division below needs.
  if (!(d < r1 + rr) || !(d > std::fabs(r1 - rr))) return pieces;
  // The crossing points seen from the arc's centre: at the angle of the
  // centres' line plus and minus the half angle of the common chord.
  const double toward = std::atan2(dy, dx);
  // Law of cosines in the triangle of the two centres and a crossing point. The clamp stops a
  // rounding past 1 or -1 from turning the angle into NaN.
  const double half = std::acos(std::clamp((rr * rr + d * d - r1 * r1) / (2.0 * rr * d), -1.0, 1.0));
  // fmod keeps the sign of its argument, so a negative angle needs one more turn to land in 0 to 2
  // pi.
  auto in_range = [](double a) {
    a = std::fmod(a, TWO_PI);
    return a < 0 ? a + TWO_PI : a;
  };
  double a1 = in_range(toward - half), a2 = in_range(toward + half);
  // Keeps a2 after a1, so that mid falls within the stretch running counter-clockwise from a1 to
  // a2. Crossings at 350 and 10 degrees become 350 and 370, with mid at 360.
  if (a2 < a1) a2 += TWO_PI;
  const double mid = 0.5 * (a1 + a2);
  double i0 = a1, i1 = a2;
  // Between two crossings the circle stays on one side, so a single point decides for the whole
  // stretch; if it is outside, the complementary stretch is taken.
  if (!c.inside(static_cast<float>(ax + rr * std::cos(mid)), static_cast<float>(ay + rr * std::sin(mid)))) {
    i0 = a2;
    i1 = a1 + TWO_PI;
  }
  // The arc's angles may lie in another turn than the stretch, so the stretch is tried shifted by
  // up to two turns either way. An arc from 200 to 500 degrees against 120 to 240 gives two
  // pieces: 200 to 240, and 480 to 500 from the next turn.
  for (int turn = -2; turn <= 2; ++turn) {
    const double lo = std::max(s, i0 + turn * TWO_PI), hi = std::min(e, i1 + turn * TWO_PI);
    if (lo < hi) pieces.emplace_back(static_cast<float>(lo), static_cast<float>(hi));
  }
  return pieces;
}

// ---- The per-type routines ----------------------------------------------------------------------

namespace {

// The new ids of the cut in hand; full once MOST_CUT_ENTITIES are made.
struct NewIds {
  std::int32_t* ids = nullptr;
  // A reference to the caller's counter, so the count carries on from one source entity to the
  // next and the limit holds for the whole cut.
  std::int32_t& count;
  bool full() const { return count >= MOST_CUT_ENTITIES; }
};

// The modals of new entities taken from the source entity (ENTHDR) while
// its pieces are stored, with the work view current; all put back after.
class SourceModals {
 public:
  // The initialisers run before the body, so the old words are held before they are overwritten.
  // ENTHDR must still describe the source entity at this point.
  SourceModals() : words_(CurrentAttributeWords::now()), view_(VIEWST.work_view) {
    SYSMOD.area_fill = ENTHDR.field_24_25;
    CMDSTA.line_font = ENTHDR.field_26_31;
    ADCOM.current_pen = ENTHDR.pen;
    SYSMOD.colour = ENTHDR.colour;
    SYSMOD.weight = ENTHDR.weight;
  }
  ~SourceModals() { words_.put_back(); }
  // A copy would put the saved words back a second time, so copying is barred.
  SourceModals(const SourceModals&) = delete;
  SourceModals& operator=(const SourceModals&) = delete;

 private:
  CurrentAttributeWords words_;
  CurrentViewAs view_;
};

// Stores one piece; false when the list of new ids is full.
bool store_piece(NewIds& made, std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                 const std::vector<float>& reals) {
  // Tested before eu11, so that no entity is stored without a slot for its id.
  if (made.full()) return false;
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  made.ids[made.count++] = id;
  return true;
}

// A work-view point mapped into the magnified circle at its depth and
// taken back to model coordinates.
std::array<float, 3> mapped_model_point(const DetailCircles& c, float x, float y) {
  // The source's own depth is dropped here: every mapped point takes the depth z2 of the magnified
  // circle.
  const std::array<float, 2> m = c.map(x, y);
  const float w[3] = {m[0], m[1], c.z2};
  float out[3];
  map15(w, out);
  return {out[0], out[1], out[2]};
}

// The opposite direction to mapped_model_point: model coordinates to the work view, where the
// circle is defined.
std::array<float, 3> model_to_work(const float p[3]) {
  float out[3];
  map16(p, out);
  return {out[0], out[1], out[2]};
}

// A line of the inside part `s` (work view), its ends in model coordinates.
bool store_line_piece(const DetailCircles& c, const std::array<float, 4>& s, NewIds& made) {
  const std::array<float, 3> a = mapped_model_point(c, s[0], s[1]), b = mapped_model_point(c, s[2], s[3]);
  return store_piece(made, TYPE_LINE, 1, {}, {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]});
}

// As in the other cut routines, mode 0 only reports whether the entity is touched and may be given
// a null list; `made` is used only when copies are stored.
bool cut_point(std::int32_t mode, const DetailCircles& c, NewIds* made) {
  if (ENTHDR.real_count < 3) return false;
  float p[3];
  entity_reals(POINT_XYZ, 3, p);
  const std::array<float, 3> w = model_to_work(p);
  if (!c.inside(w[0], w[1])) return false;
  if (mode == 0) return true;
  const std::array<float, 3> q = mapped_model_point(c, w[0], w[1]);
  store_piece(*made, TYPE_POINT, 1, {}, {q[0], q[1], q[2]});
  return true;
}

// The ends are held in model coordinates, so a line of any view can be taken; only its x and y in
// the work view are compared with the circle.
bool cut_line(std::int32_t mode, const DetailCircles& c, NewIds* made) {
  if (ENTHDR.real_count < 8) return false;
  float a[3], b[3];
  entity_reals(LINE_START, 3, a);
  entity_reals(LINE_END, 3, b);
  const std::array<float, 3> wa = model_to_work(a), wb = model_to_work(b);
  const auto inside = segment_inside_circle(c, wa[0], wa[1], wb[0], wb[1]);
  if (!inside) return false;
  if (mode == 1) store_line_piece(c, *inside, *made);
  return true;
}

// Limited to arcs of the work view: seen from a tilted view an arc is in general an ellipse, which
// the circle-to-circle test cannot handle.
bool cut_arc(std::int32_t mode, const DetailCircles& c, NewIds* made) {
  if (ENTHDR.view != VIEWST.work_view || ENTHDR.real_count < 6) return false;
  const std::vector<float> w = current_entity_reals();
  const auto pieces = arc_pieces_inside_circle(c, w[ARC_CENTRE], w[ARC_CENTRE + 1], w[ARC_RADIUS], w[0], w[1]);
  if (pieces.empty()) return false;
  if (mode == 0) return true;
  const std::array<float, 2> centre = c.map(w[ARC_CENTRE], w[ARC_CENTRE + 1]);
  // The mapping is a uniform scale and a shift, so the radius is multiplied by the factor while
  // the start and end angles stay as they are.
  const float radius = c.factor() * w[ARC_RADIUS];
  for (const auto& [s, e] : pieces)
    if (!store_piece(*made, TYPE_ARC, 1, {}, {s, e, centre[0], centre[1], c.z2, radius})) break;
  return true;
}

bool cut_string(std::int32_t mode, const DetailCircles& c, NewIds* made) {
  // The stored point count is limited to the points that the real data can hold. The inner max
  // keeps the upper bound from going below 0, as std::clamp needs ordered bounds.
  const std::int32_t n =
      std::clamp(ENTHDR.int_count > 0 ? entity_int(0) : 0, 0, std::max((ENTHDR.real_count - STRING2D_POINTS) / 2, 0));
  if (n < 1) return false;
  const std::vector<float> w = current_entity_reals();
  const float depth = w[STRING2D_DEPTH];
  std::vector<float> pts;
  for (std::int32_t i = 0; i < n; ++i)
    pts.insert(pts.end(), {w[STRING2D_POINTS + 2 * i], w[STRING2D_POINTS + 2 * i + 1], depth});
  // Converts the points in place, as x, y, depth triples, so that they share the circle's
  // coordinates before any test.
  move_points_between_views(ENTHDR.view, VIEWST.work_view, pts.data(), n);
  bool all_inside = true;
  for (std::int32_t i = 0; i < n && all_inside; ++i) all_inside = c.inside(pts[3 * i], pts[3 * i + 1]);
  // A circle's interior is convex, so when all the points are inside, every segment is too, and
  // the string can be copied whole as one string.
  if (all_inside) {
    if (mode == 0) return true;
    std::vector<float> reals = {1.0f, static_cast<float>(n), c.z2};
    for (std::int32_t i = 0; i < n; ++i) {
      const std::array<float, 2> m = c.map(pts[3 * i], pts[3 * i + 1]);
      reals.insert(reals.end(), {m[0], m[1]});
    }
    store_piece(*made, TYPE_2D_STRING, 1, {n}, reals);
    return true;
  }
  // A string that is partly inside is broken up: each segment with a part inside becomes a
  // separate line entity.
  bool taken = false;
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    const auto s = segment_inside_circle(c, pts[3 * i], pts[3 * i + 1], pts[3 * i + 3], pts[3 * i + 4]);
    if (!s) continue;
    if (mode == 0) return true;
    taken = true;
    if (!store_line_piece(c, *s, *made)) break;
  }
  return taken;
}

// The planar spline in hand (`id`, in the work view): the parameters where
// it crosses the detail circle, found on a fine sampling and refined by
// halving, and whether it starts inside.
struct SplineCrossings {
  bool starts_inside = false;
  std::vector<float> at;  // at most 100
};

SplineCrossings spline_crossings(std::int32_t id, const DetailCircles& c, float t0, float t1, std::int32_t spans) {
  constexpr std::int32_t MOST_CROSSINGS = 100;
  const double r1 = c.r1;
  // Squared distance from the centre less the squared radius: negative inside, and no root is
  // needed as only the sign matters. Only the first evaluation passes -1 to evcur, the later ones
  // 1.
  auto excess = [&](float t, bool fresh) {
    float p[6];
    evcur(fresh ? -1 : 1, id, t, p);
    const double dx = static_cast<double>(p[0]) - c.cx, dy = static_cast<double>(p[1]) - c.cy;
    return dx * dx + dy * dy - r1 * r1;
  };
  SplineCrossings out;
  // 32 samples a span, within 64 to 8192: one span gives 64, 300 spans give 8192. A crossing shows
  // as a change of side between neighbouring samples, so the step sets the shortest stretch that
  // is noticed.
  const std::int32_t steps = std::clamp(32 * spans, 64, 8192);
  const double first = excess(t0, true);
  const double second = excess(t0 + (t1 - t0) / static_cast<float>(steps), false);
  // On the circle the start counts as inside only when the curve heads in.
  out.starts_inside = first < 0.0 || (first == 0.0 && second < 0.0);
  bool inside = out.starts_inside;
  float t_before = t0;
  for (std::int32_t i = 1; i <= steps && std::ssize(out.at) < MOST_CROSSINGS; ++i) {
    // Computed afresh from i rather than by adding steps, so rounding does not build up along the
    // curve.
    const float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(steps);
    const double now = excess(t, false);
    if ((now < 0.0) != inside) {
      float lo = t_before, hi = t;
      // Forty halvings go past the 24 bits of a float's precision. `lo` stays on the side held
      // before the crossing and `hi` on the other.
      for (int k = 0; k < 40; ++k) {
        const float mid = 0.5f * (lo + hi);
        if ((excess(mid, false) < 0.0) == inside) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      out.at.push_back(0.5f * (lo + hi));
      inside = !inside;
    }
    t_before = t;
  }
  return out;
}

bool cut_spline(std::int32_t mode, std::int32_t id, const DetailCircles& c, NewIds* made) {
  if (ENTHDR.view != VIEWST.work_view || ENTHDR.real_count < SPLINE_SPANS || ENTHDR.int_count < 1) return false;
  std::vector<std::int32_t> ints = current_entity_ints();
  std::vector<float> reals = current_entity_reals();
  const float t0 = reals[RANGE_START], t1 = reals[RANGE_END];
  // The division drops a remainder, so a single word kept after the spans is not taken for another
  // span.
  const auto spans = static_cast<std::int32_t>((reals.size() - SPLINE_SPANS) / SPLINE_SPAN_WORDS);
  if (!(t1 > t0) || spans < 1) return false;
  const SplineCrossings x = spline_crossings(id, c, t0, t1, spans);
  if (mode == 0) return x.starts_inside || !x.at.empty();
  // The inside stretches: from an entry (or the start) to the next exit
  // (or the end).
  std::vector<std::pair<float, float>> stretches;
  // Each crossing flips the state. Starting outside with crossings at 2, 5 and 7 gives the
  // stretches 2 to 5 and 7 to t1; the last is closed after the loop.
  bool inside = x.starts_inside;
  float open = t0;
  for (const float t : x.at) {
    if (inside) stretches.emplace_back(open, t);
    open = t;
    inside = !inside;
  }
  if (inside) stretches.emplace_back(open, t1);
  if (stretches.empty()) return false;
  // The magnified copy of the whole spline that every stretch shares.
  const float k = c.factor();
  // The knots, and later the range of each piece, are scaled by the same k, so they keep their
  // relation: with k = 2 a knot at 4 moves to 8 and a stretch 3 to 5 becomes 6 to 10.
  std::vector<float> m = reals;
  m[SPLINE_LAST_KNOT] *= k;
  m[SPLINE_OFFSET] *= k;
  m[SPLINE_DEPTH] = CMDSTA.work_depth;
  for (std::int32_t j = 0; j < spans; ++j) {
    float* span = m.data() + SPLINE_SPANS + SPLINE_SPAN_WORDS * j;
    span[SPAN_KNOT] *= k;
    const std::array<float, 2> origin = c.map(span[SPAN_X0], span[SPAN_Y0]);
    span[SPAN_X0] = origin[0];
    span[SPAN_Y0] = origin[1];
  }
  // The total chord length kept after the spans.
  if (static_cast<std::int32_t>(m.size()) > SPLINE_SPANS + SPLINE_SPAN_WORDS * spans) m.back() *= k;
  // From a factor of 2 up, the integers 1 to `spans` are scaled and rounded and those after them
  // cleared; with k = 2.5 a 3 becomes 8. Below 2 they are copied unchanged.
  if (k >= 2.0f)
    for (std::size_t j = 1; j < ints.size(); ++j)
      ints[j] = j <= static_cast<std::size_t>(spans) ? static_cast<std::int32_t>(std::lround(ints[j] * k)) : 0;
  for (const auto& [a, b] : stretches) {
    float pa[6], pb[6];
    // The ends are evaluated on the source spline with unscaled parameters and mapped afterwards.
    // Each stretch starts again with -1, as eu11 runs between stretches.
    evcur(-1, id, a, pa);
    evcur(1, id, b, pb);
    const std::array<float, 2> ma = c.map(pa[0], pa[1]), mb = c.map(pb[0], pb[1]);
    std::vector<float> piece = m;
    piece[RANGE_START] = k * a;
    piece[RANGE_END] = k * b;
    piece[SPLINE_START] = ma[0], piece[SPLINE_START + 1] = ma[1];
    piece[SPLINE_END] = mb[0], piece[SPLINE_END + 1] = mb[1];
    if (!store_piece(*made, TYPE_PLANAR_SPLINE, 1, ints, piece)) break;
  }
  return true;
}

// The kept segments of one hatch record, mapped, and its integer words.
struct HatchPiece {
  std::int32_t word0 = 0, word2 = 0;
  std::vector<float> segments;  // x1, y1, x2, y2 each
};

// Reads all the records and collects their mapped segments first, then stores the new records, and
// last the crosshatch that lists their ids.
bool cut_crosshatch(std::int32_t mode, const DetailCircles& c, NewIds* made) {
  if (ENTHDR.view != VIEWST.work_view) return false;
  // The owner's subtype, integers and reals are taken now because eu04 on the records below
  // replaces the entity in hand.
  const std::int32_t owner_subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> own_reals = current_entity_reals();
  // Word 0 is the number of record ids that follow, so it is limited to the words actually present
  // after it.
  const std::int32_t records = ints.empty() ? 0 : std::clamp(ints[0], 0, static_cast<std::int32_t>(ints.size()) - 1);
  std::vector<HatchPiece> pieces;
  // A segment may straddle two records. Five points in a record make two segments, and the fifth
  // point is carried over to become the first point of the next record read.
  bool carry = false;
  float carried[2] = {0, 0};
  for (std::int32_t r = 1; r <= records; ++r) {
    if (!is_live_entity(ints[static_cast<std::size_t>(r)])) continue;
    eu04(ints[static_cast<std::size_t>(r)]);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD || ENTHDR.int_count < 2) continue;
    const std::vector<std::int32_t> ri = current_entity_ints();
    const std::vector<float> rr = current_entity_reals();
    // The first real is not part of a point, hence the size less 1, two words to a point.
    const std::int32_t points = std::clamp(ri[1], 0, std::max((static_cast<std::int32_t>(rr.size()) - 1) / 2, 0));
    std::vector<float> xy;
    if (carry) xy.insert(xy.end(), {carried[0], carried[1]});
    for (std::int32_t k = 0; k < points; ++k) xy.insert(xy.end(), {rr[1 + 2 * k], rr[2 + 2 * k]});
    carry = xy.size() % 4 != 0;
    if (carry) carried[0] = xy[xy.size() - 2], carried[1] = xy[xy.size() - 1];
    HatchPiece piece{ri[0], ri.size() > 2 ? ri[2] : 0, {}};
    for (std::size_t k = 0; k + 3 < xy.size(); k += 4) {
      const auto s = segment_inside_circle(c, xy[k], xy[k + 1], xy[k + 2], xy[k + 3]);
      if (!s) continue;
      if (mode == 0) return true;
      const std::array<float, 2> a = c.map((*s)[0], (*s)[1]), b = c.map((*s)[2], (*s)[3]);
      piece.segments.insert(piece.segments.end(), {a[0], a[1], b[0], b[1]});
    }
    if (!piece.segments.empty()) pieces.push_back(std::move(piece));
  }
  // Mode 0 returns true at the first segment found, so reaching this line in that mode means none
  // was.
  if (pieces.empty() || mode == 0) return false;
  // Slot 0 is held for the count, which is filled in once it is known how many records were
  // stored.
  std::vector<std::int32_t> record_ids = {0};
  for (const HatchPiece& p : pieces) {
    std::vector<float> reals = {c.z2};
    reals.insert(reals.end(), p.segments.begin(), p.segments.end());
    // Four words make a segment and two a point, so half the word count is the number of points: 3
    // segments are 12 words and 6 points.
    if (!store_piece(*made, TYPE_POINT_RECORD, 0, {p.word0, static_cast<std::int32_t>(p.segments.size() / 2), p.word2},
                     reals))
      break;
    record_ids.push_back(made->ids[made->count - 1]);
  }
  record_ids[0] = static_cast<std::int32_t>(record_ids.size() - 1);
  const float w1 = own_reals.size() > 1 ? own_reals[1] : 0.0f, w2 = own_reals.size() > 2 ? own_reals[2] : 0.0f;
  // Stored after its records because it needs their ids; without a stored record there is no
  // crosshatch. Its third real is scaled with the drawing, its second kept.
  if (record_ids[0] > 0) store_piece(*made, TYPE_CROSSHATCH, owner_subtype, record_ids, {c.z2, w1, w2 * c.factor()});
  return true;
}

}  // namespace

// Mode 0 appends `id` to `ids` when the entity has something inside; otherwise the copies are made
// and their ids appended. `count` is both the fill so far and the result, so the caller passes the
// same one for the whole pass.
void cut_entities_by_circle(std::int32_t mode, std::int32_t id, const float* circle, std::int32_t& count,
                            std::int32_t* ids) {
  // The live check precedes eu04, so a deleted id is never loaded, and ENTHDR describes this
  // entity from there on.
  if (!is_live_entity(id)) return;
  eu04(id);
  if (ENTHDR.flag_18 != 0 || ENTHDR.flag_22 != 0) return;
  const DetailCircles c = DetailCircles::from_record(circle);
  if (mode == 0) {
    if (count >= MOST_CUT_SOURCES) return;
    bool taken = false;
    switch (ENTHDR.entity_type) {
      case TYPE_POINT: taken = cut_point(0, c, nullptr); break;
      case TYPE_LINE: taken = cut_line(0, c, nullptr); break;
      case TYPE_ARC: taken = cut_arc(0, c, nullptr); break;
      case TYPE_PLANAR_SPLINE: taken = cut_spline(0, id, c, nullptr); break;
      case TYPE_2D_STRING: taken = cut_string(0, c, nullptr); break;
      case TYPE_CROSSHATCH: taken = cut_crosshatch(0, c, nullptr); break;
      default: break;
    }
    if (taken) ids[count++] = id;
    return;
  }
  NewIds made{ids, count};
  if (made.full()) return;
  // Built after eu04, as it reads the source's header, and before a cut routine can load another
  // entity. It lasts to the end of the function, so every piece is stored under it.
  const SourceModals modals;
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: cut_point(1, c, &made); break;
    case TYPE_LINE: cut_line(1, c, &made); break;
    case TYPE_ARC: cut_arc(1, c, &made); break;
    case TYPE_PLANAR_SPLINE: cut_spline(1, id, c, &made); break;
    case TYPE_2D_STRING: cut_string(1, c, &made); break;
    case TYPE_CROSSHATCH: cut_crosshatch(1, c, &made); break;
    default: break;
  }
}

// ---- The link -----------------------------------------------------------------------------------

CutDisplay cut_display(std::int32_t made) {
  // 256 entities are still listed, 257 cause a redraw. The bound also keeps a listed cut within
  // the 1024 entries of display_id_list, which a full cut of 5120 would overrun.
  constexpr std::int32_t MOST_DRAWN_ONE_BY_ONE = 256;
  if (made <= 0) return CutDisplay::NOTHING;
  return made > MOST_DRAWN_ONE_BY_ONE ? CutDisplay::WHOLE : CutDisplay::LISTED;
}

void run_cut_by_circle() {
  constexpr std::size_t CIRCLE_WORDS_AT = 11;  // words 12-19, from 1
  float circle[8];
  // A local copy, so both passes work with the same circle whatever is done to the shared words
  // meanwhile.
  std::copy(CONREAL.real_params + CIRCLE_WORDS_AT, CONREAL.real_params + CIRCLE_WORDS_AT + 8, circle);
  const std::int32_t walk = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  // The sources are gathered in full before anything is created, so the walk over the drawing does
  // not meet the new copies and cut them again.
  std::vector<std::int32_t> sources(MOST_CUT_SOURCES, 0);
  std::int32_t count = 0;
  std::int32_t id = 0;
  // The walk starts from id 0; eu01 moves it on, and an id of 0 or less ends it.
  for (eu01(id); id > 0 && count < MOST_CUT_SOURCES; eu01(id))
    cut_entities_by_circle(0, id, circle, count, sources.data());
  std::vector<std::int32_t> made(MOST_CUT_ENTITIES, 0);
  std::int32_t results = 0;
  for (std::int32_t i = 0; i < count && results < MOST_CUT_ENTITIES; ++i)
    cut_entities_by_circle(1, sources[static_cast<std::size_t>(i)], circle, results, made.data());
  // Put back before the message and the drawing, so that these run with the caller's setting and
  // not with hidden entities included.
  DSPSTA.walk_all = walk;
  if (results >= MOST_CUT_ENTITIES) show_message_waiting("Detail Stopped, Too Many Entities");
  const CutDisplay shown = cut_display(results);
  // The drawing of the new entities, or the redraw, returns to the command.
  CMDSTA.link = LINK_DETAIL_MAGNIFICATION;
  if (shown == CutDisplay::WHOLE) {
    if (CMDSTA.display_mode == 9) repntd();
    repnt();
  }
  if (shown == CutDisplay::LISTED) {
    std::copy(made.begin(), made.begin() + results, display_id_list);
    std::int32_t drawn = -results;
    eg08(drawn);
  }
  // Control must not come back from here, as the function is declared noreturn; the NOTHING case
  // arrives directly.
  transfer_to_link(LINK_DETAIL_MAGNIFICATION);
}
