// Window and fence selection: corner and fence input, candidate outlines in
// the current view, and the decisions that take them.
#include "engine/select/area_select.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/string_preview.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/containment_tests.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/block_selwrk.h"
#include "engine/select/entity_words.h"
#include "engine/select/line_arc_string.h"
#include "engine/select/selection_scans.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t MODE_INSIDE_WINDOW = 1;
// SELWRK.mode_value carries fence modes as well as window modes. A window mode is compared
// directly with the INSIDE and OUTSIDE classes, while 6 and 7 are translated by fence_takes and
// select_in_fence.
constexpr std::int32_t MODE_INSIDE_FENCE = 6;
constexpr std::int32_t MODE_OUTSIDE_FENCE = 7;
constexpr std::int32_t MAX_ARC_POINTS = 512;
constexpr std::int32_t MAX_CURVE_POINTS = 10000;
constexpr std::int32_t MAX_NESTED_MEMBERS = 16;
constexpr std::int32_t TRIANGLE_SUBTYPE = 9;

// ---- Outlines ----

// Points (x, y, z) of view `from` (0: model coordinates) moved into the
// current view and kept as x, y.
void append_in_current_view(std::int32_t from, std::vector<float>& xyz, Outline& out) {
  // Only whole triples count: 7 floats give 2 points. The move between views works in place, so
  // the caller's `xyz` is changed, and z is dropped only after it because the mapping needs all
  // three coordinates.
  const auto n = static_cast<std::int32_t>(xyz.size() / 3);
  if (n < 1) return;
  if (from != VIEWST.current_view) move_points_between_views(from, VIEWST.current_view, xyz.data(), n);
  for (std::int32_t k = 0; k < n; ++k) {
    out.push_back(xyz[static_cast<std::size_t>(3 * k)]);
    out.push_back(xyz[static_cast<std::size_t>(3 * k + 1)]);
  }
}

// Fallback outline of a single point, taken from the pixel pair in the entity's header. With one
// point there are no edges, so the entity is judged by where its marker lies.
void append_marker(Outline& out) {
  const std::int32_t pixel[2] = {ENTHDR.field_w4_a, ENTHDR.field_w4_b};
  float v[3];
  map06a(pixel, v);
  out.push_back(v[0]);
  out.push_back(v[1]);
}

// n curve points at even parameter steps over real words 0-1 from a point
// evaluator of the entity's view.
void append_evaluated(std::int32_t id, std::int32_t n, void (*evaluate)(const std::int32_t[2]), Outline& out) {
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  // The view is noted before the evaluator runs, so the final mapping does not depend on what the
  // evaluator leaves in ENTHDR.
  const std::int32_t view = ENTHDR.view;
  std::vector<float> xyz;
  // The first call passes -1 with the id, and every later call passes 1.
  std::int32_t request[2] = {-1, id};
  for (std::int32_t k = 0; k < n; ++k) {
    // Dividing by n - 1 puts the last point on the end of the range: with t0 = 0, t1 = 4 and n = 5
    // the parameters are 0, 1, 2, 3, 4. The test for n > 1 avoids a division by zero.
    CMDSTA.evaluation[0] = n > 1 ? t0 + static_cast<float>(k) * ((t1 - t0) / static_cast<float>(n - 1)) : t0;
    evaluate(request);
    request[0] = 1;
    xyz.insert(xyz.end(), CMDSTA.evaluation + 1, CMDSTA.evaluation + 4);
  }
  append_in_current_view(view, xyz, out);
}

// The field order is the order in which append_arc hands the six values to the tessellation.
struct ArcRecord {
  float start, end, cx, cy, depth, r;
};

// Reads the entity currently in hand, so eu04 must have run for the arc. An upright arc keeps a
// separate phase, which is added to both ends: the arc is turned and its span stays the same.
ArcRecord arc_in_hand() {
  const float phase = ENTHDR.subtype == ARC_UPRIGHT ? entity_real(ARC_PHASE) : 0.0f;
  return {entity_real(RANGE_START) + phase, entity_real(RANGE_END) + phase, entity_real(ARC_CENTRE),
          entity_real(ARC_CENTRE + 1),      entity_real(ARC_DEPTH),         entity_real(ARC_RADIUS)};
}

void append_arc(Outline& out) {
  const ArcRecord a = arc_in_hand();
  const float rec[6] = {a.start, a.end, a.cx, a.cy, a.depth, a.r};
  std::vector<float> xyz(3 * MAX_ARC_POINTS);
  // The count is held to what the buffer can take, so the resize below can only shrink it and
  // never sees a negative size.
  const std::int32_t n = std::clamp(tessellate_arc_points(rec, xyz.data(), MAX_ARC_POINTS), 0, MAX_ARC_POINTS);
  xyz.resize(static_cast<std::size_t>(3 * n));
  append_in_current_view(ENTHDR.view, xyz, out);
}

// Handles both storage forms of a 2D string. In each the depth stands directly before the first
// coordinate pair, and the points share that one depth.
void append_2d_string(Outline& out) {
  const std::vector<float> reals = current_entity_reals();
  const std::int32_t n = entity_int(0);
  // Strings stored with their point count lead with 1 and the count.
  const bool counted = reals.size() > 2 && std::fabs(reals[0] - 1.0f) <= 1e-5f && reals[1] == static_cast<float>(n);
  const std::int32_t first = counted ? STRING2D_POINTS : 1;
  // Number of coordinate pairs the stored reals really hold. The loop is bounded by it, so a point
  // count larger than the data does not read past the end: 9 reals with first = 1 give 4 pairs.
  const std::int32_t fits = (static_cast<std::int32_t>(reals.size()) - first) / 2;
  if (fits < 1) return;
  const float depth = reals[static_cast<std::size_t>(first - 1)];
  std::vector<float> xyz;
  for (std::int32_t k = 0; k < std::clamp(n, 0, fits); ++k) {
    const auto at = static_cast<std::size_t>(first + 2 * k);
    xyz.insert(xyz.end(), {reals[at], reals[at + 1], depth});
  }
  append_in_current_view(ENTHDR.view, xyz, out);
}

// Strings together the runs of lines and arcs in stored order. Real word 0 is the depth of the
// whole string, and each run tells where its own reals begin.
void append_line_arc_string(Outline& out) {
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  if (reals.empty()) return;
  const float depth = reals[0];
  std::vector<float> xyz;
  for (const StringRun& run : line_arc_string_runs(ints, static_cast<std::int32_t>(reals.size()))) {
    if (!run.arcs) {
      // A line run counts segments, so it has one point more than its count: 3 segments read 4
      // pairs.
      for (std::int32_t k = 0; k <= run.count; ++k) {
        const auto at = static_cast<std::size_t>(run.first + 2 * k);
        xyz.insert(xyz.end(), {reals[at], reals[at + 1], depth});
      }
      continue;
    }
    for (std::int32_t k = 0; k < run.count; ++k) {
      // Each arc takes five reals: start and end angle in degrees, centre x and y, and radius. The
      // angles are turned into radians for arc_to_polyline_points.
      const auto at = static_cast<std::size_t>(run.first + 5 * k);
      const std::vector<float> pts =
          arc_to_polyline_points(reals[at] * CMDSTA.deg_to_rad, reals[at + 1] * CMDSTA.deg_to_rad, reals[at + 2],
                                 reals[at + 3], reals[at + 4]);
      for (std::size_t j = 0; j + 1 < pts.size(); j += 2) xyz.insert(xyz.end(), {pts[j], pts[j + 1], depth});
    }
  }
  append_in_current_view(ENTHDR.view, xyz, out);
}

void append_triangle(Outline& out) {
  // The corners occupy real words 3 to 11, so a record with fewer than 12 reals cannot supply them
  // and is treated as a marker.
  if (ENTHDR.real_count < 12) return append_marker(out);
  float c[9];
  entity_reals(3, 9, c);
  std::vector<float> xyz;
  for (int k = 0; k < 3; ++k) {
    const float* p = c + 3 * k;
    const float* q = c + 3 * ((k + 1) % 3);
    // Each corner is followed by the midpoint of the side to the next corner, the third side
    // leading back to the first. The outline therefore has six points.
    xyz.insert(xyz.end(), {p[0], p[1], p[2], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2, (p[2] + q[2]) / 2});
  }
  append_in_current_view(ENTHDR.view, xyz, out);
}

// Declared ahead because outline_of and append_members call each other for composites.
bool outline_of(std::int32_t id, Outline& out, std::int32_t depth);

void append_members(std::int32_t id, Outline& out, std::int32_t depth) {
  // Stops the recursion when composites contain each other in a ring; the self test in the loop
  // catches only a composite that lists itself directly. Members below the limit add nothing to
  // the outline.
  if (depth >= MAX_NESTED_MEMBERS) return;
  for (const std::int32_t m : current_member_ids()) {
    if (m == id || !is_live_entity(m)) continue;
    (void)outline_of(m, out, depth + 1);
  }
}

// The outline by type of entity `id` (read here).
bool outline_of(std::int32_t id, Outline& out, std::int32_t depth) {
  // Puts `id` in hand; the append functions below rely on that and read its header and words
  // without taking an id.
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  switch (type) {
    case TYPE_POINT_RECORD:
    case TYPE_PROPERTY:
    case TYPE_ATTRIBUTE:
    // False means the type has no outline of its own. Groups are taken through their members by
    // group_taken instead.
    case TYPE_GROUP: return false;
    case TYPE_POINT: {
      std::vector<float> xyz(3);
      entity_reals(POINT_XYZ, 3, xyz.data());
      // View 0 is passed because points, like lines, are stored in model coordinates. Most other
      // types pass the view of their own header.
      append_in_current_view(0, xyz, out);
      return true;
    }
    case TYPE_LINE: {
      float line[6];
      entity_reals(LINE_START, 6, line);
      // Clipping comes before the mapping because it works on the line's six stored coordinates.
      if (ENTHDR.flag_23 != 0) clip_line_to_graphics_area(line);
      std::vector<float> xyz(line, line + 6);
      append_in_current_view(0, xyz, out);
      return true;
    }
    case TYPE_NO_GEOMETRY: {
      std::vector<float> xyz(6);
      entity_reals(0, 6, xyz.data());
      append_in_current_view(ENTHDR.view, xyz, out);
      return true;
    }
    case TYPE_ARC: append_arc(out); return true;
    case TYPE_CONIC: {
      const float span = entity_real(RANGE_END) - entity_real(RANGE_START);
      // Three points for each whole unit of parameter span, at most 16. A span of 2.5 gives 6
      // points, 6.2 gives 16 instead of 18, and a tiny, negative or non-finite span gives 3.
      const float whole = std::isfinite(span) ? std::clamp(std::trunc(span), 1.0f, 16.0f) : 1.0f;
      append_evaluated(id, std::min(3 * static_cast<std::int32_t>(whole), 16), eval_conic_point_f, out);
      return true;
    }
    case TYPE_PLANAR_SPLINE: {
      // The 2n - 1 points below put one extra point between neighbours: a count of 5 gives 9
      // points. The clamp keeps the total at 9999 or less, even for a damaged count.
      const std::int32_t n = std::clamp(entity_int(0), 1, (MAX_CURVE_POINTS + 1) / 2);
      append_evaluated(id, 2 * n - 1, eval_planar_spline_f, out);
      return true;
    }
    // Returns true even when no member added a point; entity_outline checks for an empty result
    // afterwards.
    case TYPE_COMPOSITE: append_members(id, out, depth); return true;
    case TYPE_2D_STRING: append_2d_string(out); return true;
    case TYPE_LINE_ARC_STRING: append_line_arc_string(out); return true;
    default:
      if (type == TYPE_PLANE && ENTHDR.subtype == TRIANGLE_SUBTYPE) {
        append_triangle(out);
      } else {
        append_marker(out);
      }
      return true;
  }
}

// ---- Scans ----

std::array<float, 4> box_of(const Outline& pts) {
  // Needs at least one point, since the first one seeds both corners. The result is low x, low y,
  // high x, high y.
  std::array<float, 4> b = {pts[0], pts[1], pts[0], pts[1]};
  for (std::size_t k = 0; k + 1 < pts.size(); k += 2) {
    b[0] = std::min(b[0], pts[k]);
    b[1] = std::min(b[1], pts[k + 1]);
    b[2] = std::max(b[2], pts[k]);
    b[3] = std::max(b[3], pts[k + 1]);
  }
  return b;
}

std::int32_t classify_outline(const Outline& o, const float box[4]) {
  // Class 0 means nothing to judge. The callers never take such an entity, and group_taken passes
  // over such a member.
  if (o.size() < 2) return 0;
  return classify_polyline_in_box(static_cast<std::int32_t>(o.size() / 2), o.data(), 1, box);
}

// The members of group `id` that show (neither hidden nor blanked) are
// classified by `classify`; the group is taken as soon as their running
// class says so.
template <class Classify>
bool group_taken(std::int32_t id, std::int32_t mode_class, Classify&& classify) {
  eu04(id);
  std::int32_t running = 0;
  for (const std::int32_t m : current_member_ids()) {
    if (m == id || !is_live_entity(m)) continue;
    // Only the header is needed to see whether the member shows; `classify` reads the member
    // itself afterwards.
    eu02(m);
    if (ENTHDR.flag_17 != 0 || ENTHDR.field_w3_10 == 0 || ENTHDR.flag_18 != 0) continue;
    const std::int32_t k = classify(m);
    if (k == 0) continue;
    running = join_member_class(running, k);
    // Tested after each member, so the remaining members are not read once the answer is known. A
    // group none of whose members has a class falls through and is not taken.
    if (running == mode_class || (running == CROSSING && CMDSTA.region_select_boundary != 0)) return true;
  }
  return false;
}

bool never_area_selected(std::int32_t type) {
  return type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE;
}

// ---- Input ----

[[noreturn]] void end_input_without_scan() {
  // Used when the user backs out or ends before there is an area. The state goes back to 1, so the
  // next input starts with a first corner and not in the middle of an old one.
  CMDSTA.select_step = 2;
  CMDSTA.region_state = 1;
  transfer_to_link(LINK_SELECT_ENTITIES);
}

// Entries 2 and 3 of the id list: a fence is being input, further points.
std::int32_t& fence_running() { return CONWRK.int_params[1]; }
// Index of the last point given. The start point is number 0, so this is also the number of edges
// drawn so far.
std::int32_t& fence_count() { return CONWRK.int_params[2]; }
// Real word 0 holds the fence depth, and the x, y pairs follow it: point 0 is in words 1 and 2,
// point 3 in words 7 and 8. Neighbouring points are contiguous, so a pointer to one serves as a
// polyline.
float* fence_point(std::int32_t k) { return &CONREAL.real_params[1 + 2 * k]; }

bool ask_position(const char* text) {
  Prompt36 prompt(text);
  ig07(prompt);
  // Negative means a position was given. The callers then read key_status themselves: above 0 ends
  // the input, 0 goes one step back.
  return CMDSTA.key_status < 0;
}

void set_anchor() {
  SYSMOD.echo_anchor[0] = CMDSTA.cursor_pixel[0];
  SYSMOD.echo_anchor[1] = CMDSTA.cursor_pixel[1];
}

void store_fence_point(std::int32_t k) {
  float v[3];
  map06(CMDSTA.cursor_pixel, v);
  fence_point(k)[0] = v[0];
  fence_point(k)[1] = v[1];
}

// The XOR edge from point k - 1 to point k: drawn again, it goes away.
void draw_fence_edge(std::int32_t k) { gru14(2, fence_point(k - 1), CONREAL.real_params[0]); }

void anchor_at_fence_point(std::int32_t k) {
  // The fence keeps view coordinates, not pixels, so the anchor for the rubber line is mapped back
  // to the screen here.
  const float p[3] = {fence_point(k)[0], fence_point(k)[1], CONREAL.real_params[0]};
  map02(p, SYSMOD.echo_anchor);
}

[[noreturn]] void complete_fence() {
  std::int32_t& count = fence_count();
  // The start point is repeated as the last point to close the fence. With a full fence the count
  // becomes MAX_FENCE_POINTS + 1, a limit that select_in_fence also allows.
  count = std::clamp(count, 0, MAX_FENCE_POINTS) + 1;
  fence_point(count)[0] = fence_point(0)[0];
  fence_point(count)[1] = fence_point(0)[1];
  // Three edges, the closing one included, are the least that enclose an area: a start point and
  // two more.
  if (count >= 3) {
    // Drawing the open chain again in XOR removes it. After a start point and two more, count is
    // 3, so points 0 to 2 are drawn: exactly the two edges on the screen, as the closing edge was
    // never drawn.
    gru14(count, fence_point(0), CONREAL.real_params[0]);
    select_in_fence(nullptr);
  }
  fence_running() = 0;
  SYSMOD.menu_mode = 0;
  CMDSTA.region_state = 1;
  transfer_to_link(LINK_SELECT_ENTITIES);
}

[[noreturn]] void fence_input() {
  for (;;) {
    // State 5 means a fence was interrupted after its start point; its points are still in the
    // shared blocks and input goes on from them. Any other state clears the fence and asks for a
    // start point.
    if (CMDSTA.region_state != 5) {
      fence_running() = 0;
      fence_count() = 0;
      CONREAL.real_params[0] = CMDSTA.work_depth;
      SYSMOD.menu_mode = 0;
      CMDSTA.region_state = 4;
      if (!ask_position("Indicate Fence Start Point")) end_input_without_scan();
      store_fence_point(0);
      fence_running() = 1;
      set_anchor();
      CMDSTA.region_state = 5;
    } else if (fence_count() > 1 && CMDSTA.redraw_request == 0) {
      (void)preview_string_segments();
    }
    // Leaves room for at least one more point before the count is raised below.
    fence_count() = std::clamp(fence_count(), 0, MAX_FENCE_POINTS - 1);
    for (;;) {
      SYSMOD.menu_mode = 2;
      const bool given = ask_position("Indicate Next Fence Point");
      SYSMOD.menu_mode = 0;
      std::int32_t& count = fence_count();
      if (given) {
        ++count;
        store_fence_point(count);
        draw_fence_edge(count);
        set_anchor();
        // A full fence closes by itself, without waiting for the user to end it.
        if (count >= MAX_FENCE_POINTS) complete_fence();
        continue;
      }
      if (CMDSTA.key_status > 0) complete_fence();
      if (count == 0) break;  // back at the start point: the fence starts again
      // Going back one step: the edge is erased while both its points are still counted, then the
      // point is dropped and the rubber line hangs on the one before.
      draw_fence_edge(count);
      --count;
      anchor_at_fence_point(count);
    }
    CMDSTA.region_state = 4;
  }
}

[[noreturn]] void window_input() {
  // Static, so that a call arriving with region_state 3 still has the first corner and asks only
  // for the second.
  static float first_corner[3] = {0, 0, 0};
  const std::int32_t mode = SELWRK.mode_value;
  if (CMDSTA.region_state != 3) CMDSTA.region_state = 2;
  for (;;) {
    if (CMDSTA.region_state == 2) {
      if (!ask_position("Indicate Crosshair Position 1")) end_input_without_scan();
      const auto pushed = push_corner_outside(CMDSTA.cursor_pixel, VIEWST.screen_min, VIEWST.screen_max);
      // Kept in view coordinates and mapped to pixels again once the second corner is known, so
      // both corners are then expressed in the mapping of that moment.
      map06(pushed.data(), first_corner);
      set_anchor();
      CMDSTA.region_state = 3;
    }
    SYSMOD.menu_mode = 1;
    const bool given = ask_position("Indicate Crosshair Position 2");
    SYSMOD.menu_mode = 0;
    if (given) {
      const auto pushed = push_corner_outside(CMDSTA.cursor_pixel, VIEWST.screen_min, VIEWST.screen_max);
      SELWRK.corner2[0] = pushed[0];
      SELWRK.corner2[1] = pushed[1];
      map02(first_corner, SELWRK.corner1);
      // Restores the mode read on entry, so the scan uses it whatever happened to the shared word
      // during the prompts.
      SELWRK.mode_value = mode;
      select_in_window(nullptr);
      CMDSTA.region_state = 1;
      transfer_to_link(LINK_SELECT_ENTITIES);
    }
    if (CMDSTA.key_status > 0) end_input_without_scan();
    // Back at the second corner gives up the first one and asks for it again.
    CMDSTA.region_state = 2;
  }
}

}  // namespace

// ---- Decisions ----

std::array<std::int32_t, 2> push_corner_outside(const std::int32_t p[2], const std::int32_t low[2],
                                                const std::int32_t high[2]) {
  std::array<std::int32_t, 2> out = {p[0], p[1]};
  for (int i = 0; i < 2; ++i) {
    // A corner on or near the screen edge is moved 2 pixels beyond it, each axis on its own. With
    // limits 0 and 1000, 0 becomes -2, 998 becomes 1002, and 997 stays.
    if (p[i] <= low[i]) {
      out[i] = low[i] - 2;
    } else if (p[i] >= high[i] - 2) {
      out[i] = high[i] + 2;
    }
  }
  return out;
}

bool window_takes(std::int32_t klass, std::int32_t mode, std::int32_t boundary) {
  // A window mode has the same value as the class it asks for. Crossing outlines depend on the
  // boundary setting alone, whatever the mode.
  if (klass == INSIDE || klass == OUTSIDE) return klass == mode;
  return klass == CROSSING && boundary != 0;
}

bool fence_takes(const Outline& outline, std::int32_t mode, std::int32_t boundary, std::int32_t m, const float* fence,
                 const float bounds[4]) {
  // `m` is the number of fence edges; `fence` holds m + 1 points, the last equal to the first.
  if (outline.size() < 2 || m < 1) return false;
  const auto n = static_cast<std::int32_t>(outline.size() / 2);
  // The cheap test against the fence's bounding box comes first: what lies outside the box also
  // lies outside the fence.
  if (classify_polyline_in_box(n, outline.data(), 1, bounds) == OUTSIDE) return mode == MODE_OUTSIDE_FENCE;
  if (polylines_cross(n, outline.data(), 1, m, fence) == CROSSING) return boundary == 1;
  // With no crossing, the whole outline is on one side of the fence, so its first point decides.
  const Containment at = point_in_polygon_scaled(outline.data(), m, fence);
  return (mode == MODE_INSIDE_FENCE && at == INSIDE) || (mode == MODE_OUTSIDE_FENCE && at == OUTSIDE);
}

std::int32_t join_member_class(std::int32_t running, std::int32_t next) {
  // A running class of 0 means no member has been judged yet. Equal classes stay as they are, and
  // a mix of INSIDE and OUTSIDE becomes CROSSING in either order.
  if (running == 0) return next;
  if (next > running || (running == OUTSIDE && next == INSIDE)) return CROSSING;
  return running;
}

std::vector<float> arc_to_polyline_points(float start, float end, float cx, float cy, float r) {
  // One segment for each full 10 degrees: 95 degrees gives 9.5, cut to 9 segments and 10 points.
  // The value is limited before the cast because converting an out-of-range float to an integer is
  // undefined; short or backward spans get 2 segments.
  const float segments = (end - start) * CMDSTA.rad_to_deg * 0.1f;
  const std::int32_t n =
      std::isfinite(segments) ? std::clamp(static_cast<std::int32_t>(std::clamp(segments, -1e6f, 1e6f)), 2, 3600) : 2;
  std::vector<float> pts;
  pts.reserve(static_cast<std::size_t>(2 * (n + 1)));
  const float step = (end - start) / static_cast<float>(n);
  for (std::int32_t k = 0; k < n; ++k) {
    const float a = start + static_cast<float>(k) * step;
    pts.insert(pts.end(), {cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  // The last point is computed from `end` itself, so rounding in the steps cannot move it.
  pts.insert(pts.end(), {cx + r * std::cos(end), cy + r * std::sin(end)});
  return pts;
}

bool entity_outline(std::int32_t id, Outline& out) {
  out.clear();
  return outline_of(id, out, 0) && !out.empty();
}

std::int32_t classify_entity_in_box(std::int32_t id, const float box[4]) {
  eu04(id);
  // The shortcut compares stored centre and radius with the box, which is valid only if the arc
  // already lies in the current view's coordinates. Arcs whose square straddles an edge go on to
  // the full outline.
  if (ENTHDR.entity_type == TYPE_ARC && ENTHDR.view == VIEWST.current_view && ENTHDR.subtype != ARC_UPRIGHT) {
    // The square around the whole circle settles most arcs at once.
    const ArcRecord a = arc_in_hand();
    const float r = std::fabs(a.r);
    const float lo_x = a.cx - r, hi_x = a.cx + r, lo_y = a.cy - r, hi_y = a.cy + r;
    if (lo_x >= box[0] && hi_x <= box[2] && lo_y >= box[1] && hi_y <= box[3]) return INSIDE;
    if (hi_x < box[0] || lo_x > box[2] || hi_y < box[1] || lo_y > box[3]) return OUTSIDE;
  }
  Outline o;
  if (!entity_outline(id, o)) return 0;
  return classify_outline(o, box);
}

void select_in_window(std::int32_t*) {
  float a[3], b[3];
  map06a(SELWRK.corner1, a);
  map06a(SELWRK.corner2, b);
  // Sorting the corners lets the window be drawn in any direction.
  const float box[4] = {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1])};
  const std::int32_t mode = SELWRK.mode_value;
  const std::int32_t boundary = CMDSTA.region_select_boundary;
  ScanTaker taker;
  walk_scan(ScanKind::MATCHING, taker, [&](std::int32_t id) {
    const std::int32_t type = ENTHDR.entity_type;
    if (never_area_selected(type)) return;
    const bool taken = type == TYPE_GROUP
                           ? group_taken(id, mode, [&](std::int32_t m) { return classify_entity_in_box(m, box); })
                           : window_takes(classify_entity_in_box(id, box), mode, boundary);
    if (taken) taker.take(id);
  });
  taker.finish();
}

void select_in_fence(std::int32_t*) {
  const std::int32_t m = std::clamp(fence_count(), 0, MAX_FENCE_POINTS + 1);
  if (m < 3) return;
  const float* fence = fence_point(0);
  // Takes the closing point too, m + 1 pairs in all.
  Outline corners(fence, fence + 2 * (m + 1));
  const std::array<float, 4> bounds = box_of(corners);
  const std::int32_t mode = SELWRK.mode_value;
  const std::int32_t mode_class = mode == MODE_INSIDE_FENCE ? INSIDE : OUTSIDE;
  const std::int32_t boundary = CMDSTA.region_select_boundary;
  ScanTaker taker;
  // One outline is reused for the whole scan; entity_outline empties it before each use.
  Outline o;
  walk_scan(ScanKind::MATCHING, taker, [&](std::int32_t id) {
    const std::int32_t type = ENTHDR.entity_type;
    if (never_area_selected(type)) return;
    bool taken = false;
    if (type == TYPE_GROUP) {
      taken = group_taken(id, mode_class, [&](std::int32_t member) {
        return entity_outline(member, o) ? classify_outline(o, bounds.data()) : 0;
      });
    } else {
      taken = entity_outline(id, o) && fence_takes(o, mode, boundary, m, fence, bounds.data());
    }
    if (taken) taker.take(id);
  });
  taker.finish();
}

void window_fence_input() {
  // Neither input function returns, so window_input is reached only when no fence is being input.
  if (CMDSTA.region_state == 4 || CMDSTA.region_state == 5) fence_input();
  window_input();
}
