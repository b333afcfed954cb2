// The run over one corner or a chain of picked curves that the fillet and
// chamfer engines share, with the plane of two lines out of the current view.
#include "engine/construct/corner_chain.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/arc_engines.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/plane_view.h"

// Carries a run over one corner, or over consecutive pairs of picked curves, by means of shared
// parameter words. A start function saves the current view and takes the depth from the first
// curve; for a chain, each further call then loads the next pair and its corner estimate. Line
// pairs can be moved into the view of their own plane, which changes the current view in mid-run.
// Both ways out, the error and the normal end, therefore restore the saved view before they leave.
CornerRun corner_run{};

namespace {

constexpr std::int32_t ERROR_NO_PLANE = 4;
constexpr std::int32_t ERROR_ZERO_LENGTH = 30;

// Counts from 1, so k = 0 would reach before the array. The result is a reference: assigning to it
// or swapping it changes the shared word itself.
float& rw(std::int32_t k) { return CONREAL.real_params[k - 1]; }
std::int32_t& iw(std::int32_t k) { return CONWRK.int_params[k - 1]; }

// Whether the intersection of curves c1 and c2 nearest `near` lies within
// both curves' ranges widened by t.
bool curves_meet_within_ranges(std::int32_t c1, std::int32_t c2, const float near[2], float t) {
  const std::int32_t pair[2] = {c1, c2};
  float p[2] = {near[0], near[1]};
  gm02b(pair, near, p);
  for (const std::int32_t c : pair) {
    const std::int32_t request[2] = {1, c};
    float param = 0.0f;
    std::int32_t flag = 0;
    evcxt(request, p, param, flag);
    // Loads the curve so that the header's real offset points at its data; the first two reals are
    // read as its parameter range. They may stand in either order, hence the min and max below.
    eu04(c);
    const float lo = page_real(REAL_KIND, ENTHDR.real_offset), hi = page_real(REAL_KIND, ENTHDR.real_offset + 1);
    if (param < std::min(lo, hi) - t || param > std::max(lo, hi) + t) return false;
  }
  return true;
}

}  // namespace

// Index 201 gives position 1 of the list, 203 gives position 3.
std::int32_t chain_curve(std::int32_t index) { return listed_id(FILLET_CHAIN_OFFSET, index - CHAIN_START + 1); }

void start_single_corner(bool quick, float radius) {
  CONWRK.saved_view = VIEWST.current_view;
  CONWRK.fillet_counter = 1;
  corner_run.created = 0;
  float ends[6];
  gm05c(iw(1), ends);
  corner_run.depth = ends[2];
  if (quick) {
    float est[2];
    estimate_fillet_centre(iw(1), iw(2), est, radius);
    rw(2) = est[0];
    rw(3) = est[1];
  }
}

void start_corner_chain() {
  CONWRK.saved_view = VIEWST.current_view;
  corner_run.created = 0;
  const std::int32_t picked = std::clamp(iw(1), 0, FILLET_CHAIN_MOST);
  // Does not return. The made count is already zero here, so the run ends by going back to the
  // command's link.
  if (picked < 2) end_corner_run();
  float ends[6];
  gm05c(chain_curve(CHAIN_START), ends);
  corner_run.depth = ends[2];
  start_chain(picked);
  CONWRK.fillet_counter = picked;
}

void start_chain(std::int32_t picked) {
  // With 4 picked this is 203: the pairs start at 201, 202 and 203, and index 204 is left for the
  // closing pair.
  iw(8) = CHAIN_START + picked - 2;  // the index of the last pair's first curve
  iw(9) = CHAIN_START;
  iw(10) = picked;
}

bool next_chain_pair(float t, float radius, float estimate[2]) {
  const std::int32_t last = iw(8), index = iw(9);
  if (index > last + 1 || index < CHAIN_START || index >= CHAIN_START + FILLET_CHAIN_MOST) return false;
  iw(1) = chain_curve(index);
  if (index > last) {
    // Closing the chain back to its first curve.
    if (iw(10) <= 2) return false;
    iw(2) = chain_curve(CHAIN_START);
    // Reals 2-3 are used as they stand on entry, since the new estimate is made only after this
    // test.
    const float near[2] = {rw(2), rw(3)};
    if (!curves_meet_within_ranges(iw(1), iw(2), near, t)) return false;
  } else {
    iw(2) = chain_curve(index + 1);
  }
  estimate_fillet_centre(iw(1), iw(2), estimate, radius);
  iw(3) = iw(4) = CMDSTA.fillet_mode == 0 ? 1 : 0;  // trimmed in Automatic Trim only
  iw(9) = index + 1;
  return true;
}

void exchange_corner_curves() {
  std::swap(iw(1), iw(2));
  std::swap(iw(3), iw(4));
  for (int k = 0; k < 3; ++k) std::swap(rw(5 + k), rw(8 + k));
}

void lines_into_their_plane(std::int32_t c1, std::int32_t c2, float t) {
  float l1[6], l2[6];
  gm05b(c1, l1);
  gm05b(c2, l2);
  const float depth = corner_run.depth;
  if (std::fabs(depth - l2[2]) <= t && std::fabs(depth - l2[5]) <= t && std::fabs(depth - l1[5]) <= t) return;
  const float tol = CMDSTA.distance_tolerance;
  auto same = [tol](const float* a, const float* b) {
    return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol && std::fabs(a[2] - b[2]) <= tol;
  };
  const bool start_shared = same(l1, l2) || same(l1, l2 + 3);
  const bool end_shared = same(l1 + 3, l2) || same(l1 + 3, l2 + 3);
  // Both ends shared means the two lines are the same segment, which fixes no plane.
  if (start_shared && end_shared) corner_error(ERROR_NO_PLANE);
  // The normal from the first line's start towards its end and a point of
  // the second line; a degenerate pair is tried with the other points.
  const float* others[3] = {l2 + 3, l2, l1 + 3};
  float n[3] = {0.0f, 0.0f, 0.0f};
  bool found = false;
  // The first two tries cross the first line's direction with the vector from its start to either
  // end of the second line. The third uses the second line's direction instead, which helps when
  // the first line is too short to give one.
  for (int attempt = 0; attempt < 3 && !found; ++attempt) {
    float a[3], b[3];
    vsub(l1 + 3, l1, a);
    vsub(others[attempt == 2 ? 1 : attempt], l1, b);
    if (attempt == 2) vsub(l2 + 3, l2, a);
    axb(a, b, n);
    found = dot(n, n) >= CMDSTA.distance_tolerance2 && dot(n, n) > 0.0f;
  }
  if (!found) corner_error(ERROR_NO_PLANE);
  float plane[4];
  gm43(n, l1, plane);
  // The plane's coefficients are not of unit length, so dividing by the normal's length turns the
  // value below into a true distance. Skew lines fail here.
  const float norm = std::sqrt(dot(n, n));
  for (const float* p : {l2, l2 + 3})
    if (std::fabs(dot(plane, p) + plane[3]) / norm > tol) corner_error(ERROR_NO_PLANE);
  // Must be taken before the view changes, for the comparison at the end.
  float old_normal[3], new_normal[3];
  current_view_normal(old_normal);
  const std::int32_t old_view = VIEWST.current_view;
  float plane_depth = 0.0f;
  std::int32_t view = old_view;
  plane_view_matrix(plane, plane_depth, view);
  float m[12];
  gm14(old_view, view, m);
  // Carries the three points over one by one: each is lifted from depth 0 onto the plane, then
  // mapped by the old-to-new view matrix. The new view becomes current only afterwards.
  for (const std::int32_t first : {2, 5, 8}) {
    float xy[3] = {rw(first), rw(first + 1), 0.0f};
    lift_points_to_plane(1, xy, plane, xy);
    float moved[3];
    gm15(xy, m, moved);
    for (int k = 0; k < 3; ++k) rw(first + k) = moved[k];
  }
  VIEWST.current_view = view;
  corner_run.depth = plane_depth;
  current_view_normal(new_normal);
  // Seen from the other side, the turn from one line to the other reverses; the exchange restores
  // the order.
  if (dot(old_normal, new_normal) <= 0.0f) exchange_corner_curves();
}

bool corner_lines_cross(std::int32_t c1, std::int32_t c2, std::int32_t parallel_error) {
  float l1[4], l2[4];
  gm05a(c1, l1);
  gm05a(c2, l2);
  const float d1[2] = {l1[2] - l1[0], l1[3] - l1[1]};
  const float d2[2] = {l2[2] - l2[0], l2[3] - l2[1]};
  const float n1 = std::hypot(d1[0], d1[1]), n2 = std::hypot(d2[0], d2[1]);
  if (n1 == 0.0f || n2 == 0.0f) corner_error(ERROR_ZERO_LENGTH);
  // The cross product over both lengths is the sine of the angle: directions (3, 0) and (0, 2)
  // give 6 / 6 = 1, (3, 0) and (5, 0) give 0. The zero-length check above protects the division.
  if (std::fabs(d1[0] * d2[1] - d1[1] * d2[0]) / (n1 * n2) > CMDSTA.distance_tolerance2) return true;
  // A single corner starts at 1, so parallel lines are reported at once. A counter of 3 allows two
  // skips before the third parallel pair is an error.
  if (CONWRK.fillet_counter < 2) corner_error(parallel_error);
  CONWRK.fillet_counter -= 1;
  return false;
}

void corner_error(std::int32_t code) {
  VIEWST.current_view = CONWRK.saved_view;
  go_to_link_with_option(code);
}

void end_corner_run() {
  VIEWST.current_view = CONWRK.saved_view;
  // Three made gives -3; the clamp keeps the count within 512.
  std::int32_t listed = -std::clamp(corner_run.created, 0, 512);
  if (listed == 0) transfer_to_link(CMDSTA.link);
  eg08(listed);
}
