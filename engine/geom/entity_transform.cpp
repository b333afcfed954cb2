// Entity transformation in place: rotation by type, members, move and scale;
// rotation transforms; arcs carried into the plane a transform puts them in.
//
// Sections: helpers; member records; rotation by type; gm35; rotation
// transforms; arcs in a new plane.
#include "engine/geom/entity_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_scaling.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/plane_view.h"

namespace {

// Transforms one stored entity at a time, in place. gm35 turns away types and views it cannot
// handle, journals the entity when asked, rotates it through rotate_entity and then moves and
// scales it, either as a whole or member by member. Data mostly take one path: eu04 selects the
// entity into ENTHDR, its words are copied to local buffers and changed there, and eu04 selects it
// again before they are written back. Arcs that leave their plane go through
// replane_arc_by_transform, which writes the stored words directly and can change the entity's
// view. build_rotation_transform makes 12-word transforms of the kind gm35 reads from
// general_transform().
constexpr float kTwoPi = 6.2831855f;

bool is_surface(std::int32_t type) { return type >= TYPE_PLANE && type <= TYPE_CONE; }

// Passing this test does not mean a type can be rotated: dimensions and surfaces pass, yet
// rotate_entity returns DONE for them, so they only take a plain move and scale.
bool served(std::int32_t type) {
  return (type >= TYPE_POINT && type <= TYPE_PLANAR_SPLINE) ||
         (type >= TYPE_2D_STRING && type <= TYPE_LINE_ARC_STRING) || is_surface(type) ||
         (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_TOLERANCE_FRAME) || type == TYPE_DRILL_PATH ||
         type == TYPE_TOOL_PATH || (type >= 65 && type <= 69);
}

bool has_member_records(std::int32_t type) {
  return type == TYPE_3D_STRING || type == TYPE_CROSSHATCH || type == TYPE_DRILL_PATH || type == TYPE_TOOL_PATH ||
         (type >= 65 && type <= 69);
}

// How a rotation acts on current-view coordinates.
struct Rotation {
  std::int32_t magnitude;  // ROTATE_IN_VIEW or GENERAL_TRANSFORM
  float c[2];  // centre (magnitude 2)
  float a;  // radians (magnitude 2)
  // Points at the shared CONREAL words, not at a copy. gm35 sets it for mode 2 as well, where
  // point() does not read it.
  const float* m;  // 12-word transform (magnitude 3)

  void point(float p[3]) const {
    if (magnitude == GENERAL_TRANSFORM) {
      gm15(p, m, p);
    } else {
      gm34(p, c, a);
    }
  }
  // x, y only, at depth z for a general transform.
  void pair(float* w, float z) const {
    // z counts because a tilting transform mixes depth into x and y. The depth that comes out is
    // dropped, so a caller that needs it must transform the point itself, as transform_planar_copy
    // does.
    float p[3] = {w[0], w[1], z};
    point(p);
    w[0] = p[0];
    w[1] = p[1];
  }
};

// The member list of an owner copy: (first index, count), held to its integer words.
void member_list(std::int32_t type, const std::int32_t counts[2], const std::int32_t* ints, std::int32_t& first,
                 std::int32_t& count) {
  // at is the index of the count word, and the member ids follow it directly.
  std::int32_t at = 0;
  switch (type) {
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: at = 9; break;
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: at = 6; break;
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_FILLET_SURFACE:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS: at = 5; break;
    case TYPE_CONE: at = 2; break;
    case TYPE_FREE_FORM_SURFACE:
      // Here the count word sits behind two runs of variable length: with ints[1] = 4 and ints[2]
      // = 3 it is word 14 and the ids start at word 15. The 64-bit sum cannot overflow, and the
      // clamp keeps the index inside the buffer.
      at = static_cast<std::int32_t>(
          std::clamp<std::int64_t>(std::int64_t{ints[1]} + ints[2] + 7, 0, ENTITY_INT_BUFFER - 1));
      break;
    default: at = 0; break;
  }
  first = at + 1;
  // A damaged count cannot run past the record: for a tool path with counts[0] = 13 and ints[9] =
  // 5, first is 10 and count becomes 3. The inner max keeps the upper bound from falling below 0,
  // which std::clamp requires.
  count = std::clamp(ints[at], 0, std::max(counts[0] - first, 0));
}

}  // namespace

float* general_transform() { return &CONREAL.real_params[GENERAL_TRANSFORM_WORD]; }

// Returns the ids in a vector of their own, so a caller can select and edit members while walking
// the list. Call it only for types that list members: for others the default reads word 0 as a
// count. The owner is left selected in ENTHDR.
std::vector<std::int32_t> listed_members(std::int32_t owner) {
  std::int32_t counts[2], ints[ENTITY_INT_BUFFER];
  static float reals[ENTITY_REAL_BUFFER];
  eu04(owner);
  const std::int32_t type = ENTHDR.entity_type;
  copy_resident_data(counts, ints, reals);
  std::int32_t first = 0, count = 0;
  member_list(type, counts, ints, first, count);
  return {ints + first, ints + first + count};
}

namespace {

// ---- Member records

void rotate_member_records(std::int32_t owner, const Rotation& r) {
  const std::vector<std::int32_t> members = listed_members(owner);
  const bool other_view = VIEWST.model_view != VIEWST.current_view;
  for (const std::int32_t member : members) {
    if (member < 1 || !is_live_entity(member)) continue;
    std::int32_t mc[2], mi[ENTITY_INT_BUFFER];
    static float mr[ENTITY_REAL_BUFFER];
    eu04(member);
    copy_resident_data(mc, mi, mr);
    const std::int32_t layout = mi[0];
    // Layout 2 stores x, y, z per point and layouts from 3 up store six words. Any other layout
    // stores x, y pairs behind one depth word, which is why its points start at word 1.
    const std::int32_t stride = layout == 2 ? 3 : layout >= 3 ? 6 : 2;
    const std::int32_t first_word = stride == 2 ? 1 : 0;
    const std::int32_t points = std::max(mi[1], 0);
    for (std::int32_t j = 0; j < points; ++j) {
      float* w = mr + first_word + stride * j;
      // Stops at the first point whose last coordinate lies beyond the real count. For pairs, j =
      // 2 uses words 5 and 6 and so needs a count of at least 7.
      if (first_word + stride * j + (stride == 2 ? 1 : 2) >= mc[1]) break;
      if (stride == 2) {
        // Pairs lie in the owner's plane at the record's depth.
        r.pair(w, mr[0]);
        continue;
      }
      // Points are model coordinates; a layout-3 direction is carried as the
      // tip p + d, turned with p, and taken back as a direction.
      const bool direction = layout == 3 && first_word + stride * j + 5 < mc[1];
      float p[3] = {w[0], w[1], w[2]};
      float dir[3] = {direction ? w[3] : 0.0f, direction ? w[4] : 0.0f, direction ? w[5] : 0.0f};
      // The rotation is defined in current-view coordinates, so model coordinates are mapped there
      // first and mapped back after the turn. When both views are the same the two steps are
      // skipped.
      if (other_view) {
        map01(p, p);
        model_direction_to_current_view(dir, dir);
      }
      float tip[3];
      vadd(p, dir, tip);
      r.point(p);
      r.point(tip);
      // Subtracting two transformed points cancels the translation, so the direction only takes
      // the rotation. Without a stored direction tip equals p and dir is not written.
      vsub(tip, p, dir);
      if (other_view) {
        map05(p, p);
        current_view_direction_to_model(dir, dir);
      }
      w[0] = p[0], w[1] = p[1], w[2] = p[2];
      if (direction) w[3] = dir[0], w[4] = dir[1], w[5] = dir[2];
    }
    // The integer count of 0 writes back the reals alone; the layout and point count have not
    // changed.
    eu04(member);
    write_resident_data(mi, 0, mr, mc[1]);
    mark_page_changed(REAL_KIND);
  }
  eu04(owner);
}

// Each listed member moved and scaled as an entity of its own.
void scale_members(std::int32_t owner, const float d[3], float s) {
  const std::vector<std::int32_t> members = listed_members(owner);
  for (const std::int32_t member : members) {
    if (member < 1 || !is_live_entity(member)) continue;
    std::int32_t mc[2], mi[ENTITY_INT_BUFFER];
    static float mr[ENTITY_REAL_BUFFER];
    // This fills the buffers and leaves the store as it was, so the write below is what changes
    // the member. It also brings view pages in, hence the second eu04 before writing.
    scale_translate_entity_data(member, d, s, mc, mi, mr);
    eu04(member);
    write_resident_data(mi, mc[0], mr, mc[1]);
  }
  eu04(owner);
}

// ---- Rotation by type

// The points of a line/arc string copy turned; arc angles (degrees) advanced.
void rotate_line_arc_string(const Rotation& r, float degrees, const std::int32_t counts[2], const std::int32_t* ints,
                            float* w) {
  // Each integer after word 0 describes one run: c >= 0 means c + 1 points of two words, c < 0
  // means -c arcs of five words. With ints = {2, 2, -1} the points fill reals 1 to 6, and the arc
  // has its angles in 7 and 8, its point in 9 and 10, and word 11 left untouched.
  const std::int32_t n = counts[1];
  const std::int32_t runs = std::clamp(ints[0], 0, std::max(counts[0] - 1, 0));
  std::int32_t k = 1;
  for (std::int32_t run = 1; run <= runs && k < n; ++run) {
    const std::int32_t c = ints[run];
    if (c >= 0) {
      for (std::int32_t j = 0; j <= c && k + 1 < n; ++j, k += 2) r.pair(w + k, w[0]);
    } else {
      // Widened before the sign change, because the most negative 32-bit value has no positive
      // counterpart.
      for (std::int64_t j = 0; j < -static_cast<std::int64_t>(c) && k + 3 < n; ++j, k += 5) {
        w[k] += degrees;
        w[k + 1] += degrees;
        r.pair(w + k + 2, w[0]);
      }
    }
  }
}

// A conic or a 2-D string under a general transform: it stays in its plane
// only when the transform keeps the view's z axis; then its points follow
// the transform and its axis turns with it. Returns false when it is left alone.
bool transform_planar_copy(std::int32_t type, const float* m, const std::int32_t counts[2], const std::int32_t* ints,
                           float* w) {
  // m[8] is the share of the z axis that stays on z. The limit lets through a tilt of about 2.5
  // degrees; a transform that turns the plane over gives -1 and is refused too.
  if (m[8] < 0.999f) return false;
  // For a turn about z, m[0] holds the cosine and m[3] the sine, so this recovers the angle.
  const float turn = std::atan2(m[3], m[0]);
  if (type == TYPE_CONIC) {
    const float depth = w[CONIC_DEPTH];
    float centre[3] = {w[CONIC_CENTRE], w[CONIC_CENTRE + 1], depth};
    gm15(centre, m, centre);
    for (std::int32_t k : {CONIC_START, CONIC_END, CONIC_CENTRE}) {
      float p[3] = {w[k], w[k + 1], depth};
      gm15(p, m, p);
      w[k] = p[0], w[k + 1] = p[1];
    }
    // The record has a single depth, taken from the transformed centre.
    w[CONIC_DEPTH] = centre[2];
    const float s = w[CONIC_SIN], c = w[CONIC_COS];
    // The axis is stored as sine and cosine, so the turn is added by the angle-sum formulas: an
    // axis at 0 degrees (0, 1) turned by 90 becomes (1, 0).
    w[CONIC_SIN] = s * std::cos(turn) + c * std::sin(turn);
    w[CONIC_COS] = c * std::cos(turn) - s * std::sin(turn);
    return true;
  }
  const std::int32_t points = std::max(ints[0], 0);
  // Kept aside because each point in the loop still needs the old depth. The last point's depth is
  // stored; a string without points keeps the depth it had.
  float new_depth = w[STRING2D_DEPTH];
  for (std::int32_t j = 0; j < points && STRING2D_POINTS + 2 * j + 1 < counts[1]; ++j) {
    float p[3] = {w[STRING2D_POINTS + 2 * j], w[STRING2D_POINTS + 2 * j + 1], w[STRING2D_DEPTH]};
    gm15(p, m, p);
    w[STRING2D_POINTS + 2 * j] = p[0], w[STRING2D_POINTS + 2 * j + 1] = p[1];
    new_depth = p[2];
  }
  w[STRING2D_DEPTH] = new_depth;
  return true;
}

// DONE makes gm35 stop at once, so the entity is neither scaled nor moved; SCALE lets it go on.
enum class AfterRotation { SCALE, DONE };

// Works on a copy and writes it back once at the end. Branches that store their own results, arcs
// in a new plane and member records, return early, since writing the copy after them would bring
// the old data back. degrees is the same angle as r.a, for line/arc strings, which keep their
// angles in degrees.
AfterRotation rotate_entity(std::int32_t id, const Rotation& r, float degrees) {
  std::int32_t counts[2], ints[ENTITY_INT_BUFFER];
  static float w[ENTITY_REAL_BUFFER];
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t subtype = ENTHDR.subtype;
  const std::int32_t view = ENTHDR.view;
  copy_resident_data(counts, ints, w);
  const std::int32_t n = counts[1];
  // Skips a pair that reaches past the real count, so short records need no checks of their own in
  // the cases below.
  const auto turn = [&](std::int32_t k) {
    if (k + 1 < n) r.pair(w + k, 0.0f);
  };
  const auto advance = [&](std::int32_t k) {
    if (k < n) w[k] += r.a;
  };
  bool write_ints = false;
  switch (type) {
    case TYPE_POINT:
    case TYPE_LINE: {
      const bool other_view = VIEWST.model_view != VIEWST.current_view;
      const std::int32_t words[2] = {type == TYPE_POINT ? POINT_XYZ : LINE_START, LINE_END};
      for (std::int32_t i = 0; i < (type == TYPE_POINT ? 1 : 2); ++i) {
        const std::int32_t k = words[i];
        if (k + 2 >= n) continue;
        float p[3] = {w[k], w[k + 1], w[k + 2]};
        if (other_view) map01(p, p);
        r.point(p);
        if (other_view) map05(p, p);
        w[k] = p[0], w[k + 1] = p[1], w[k + 2] = p[2];
      }
      break;
    }
    case TYPE_ARC:
      // An arc outside the current view is carried by the general transform even in mode 2, where
      // centre and angle are then not used. The caller must have prepared that transform to match;
      // gm35 tests its determinant for this case as well.
      if (r.magnitude == GENERAL_TRANSFORM || view != VIEWST.current_view) {
        replane_arc_by_transform(id, general_transform());
        return AfterRotation::SCALE;
      }
      advance(RANGE_START);
      advance(RANGE_END);
      turn(ARC_CENTRE);
      break;
    case TYPE_CONIC:
      if (r.magnitude == GENERAL_TRANSFORM) {
        if (!transform_planar_copy(type, r.m, counts, ints, w)) return AfterRotation::DONE;
      } else if (n > CONIC_COS) {
        const float s = w[CONIC_SIN], c = w[CONIC_COS];
        w[CONIC_SIN] = s * std::cos(r.a) + c * std::sin(r.a);
        w[CONIC_COS] = c * std::cos(r.a) - s * std::sin(r.a);
        turn(CONIC_START);
        turn(CONIC_END);
        turn(CONIC_CENTRE);
      }
      break;
    case TYPE_PLANAR_SPLINE: {
      const std::int32_t points = std::clamp(ints[0], 0, counts[0] / 2);
      // With 4 points this clears words 4 to 7. It is the only case that changes integers, hence
      // write_ints.
      for (std::int32_t k = points; k <= 2 * points - 1 && k < counts[0]; ++k) ints[k] = 0;
      write_ints = true;
      turn(SPLINE_START);
      turn(SPLINE_END);
      for (std::int32_t k = 1; k <= points - 1; ++k) {
        const std::int32_t rec = SPLINE_SPANS + SPLINE_SPAN_WORDS * (k - 1);
        if (rec + SPAN_ANGLE >= n) break;
        turn(rec + SPAN_X0);
        float angle = w[rec + SPAN_ANGLE] + r.a;
        // Brings the angle back to one turn: 6.0 + 1.0 = 7.0 becomes about 0.717. The guard ends
        // the loop for values so large that subtracting a turn hardly changes them.
        for (int guard = 0; angle > kTwoPi && guard < 64; ++guard) angle -= kTwoPi;
        for (int guard = 0; angle < 0.0f && guard < 64; ++guard) angle += kTwoPi;
        w[rec + SPAN_ANGLE] = angle;
      }
      break;
    }
    case TYPE_2D_STRING:
      if (r.magnitude == GENERAL_TRANSFORM) {
        if (!transform_planar_copy(type, r.m, counts, ints, w)) return AfterRotation::DONE;
      } else {
        const std::int32_t points = std::max(ints[0], 0);
        for (std::int32_t j = 0; j < points; ++j) turn(STRING2D_POINTS + 2 * j);
      }
      break;
    case TYPE_LINE_ARC_STRING: rotate_line_arc_string(r, degrees, counts, ints, w); break;
    case TYPE_LABEL:
      turn(0);
      turn(3);
      turn(5);
      turn(7);
      advance(10);
      if (subtype == 2) turn(11);
      break;
    case TYPE_NOTE:
      turn(0);
      advance(4);
      break;
    case TYPE_CENTRE_MARK:
      turn(MARK_CENTRE);
      if (n > 4) advance(MARK_ANGLE);
      break;
    default:
      if (has_member_records(type)) {
        rotate_member_records(id, r);
        return AfterRotation::SCALE;
      }
      // 3-D splines, dimensions, surfaces and the rest keep their data.
      return AfterRotation::DONE;
  }
  eu04(id);
  write_resident_data(ints, write_ints ? counts[0] : 0, w, n);
  return AfterRotation::SCALE;
}

// Says whether gm35 hands the move and scale to the members instead of the entity's own data. The
// wide test by type number applies only after a rotation.
bool moves_members(std::int32_t type, bool rotated) {
  return type == TYPE_3D_STRING || type == TYPE_CROSSHATCH || type == TYPE_DRILL_PATH || type == TYPE_TOOL_PATH ||
         is_surface(type) || (rotated && type >= TYPE_CROSSHATCH);
}

}  // namespace

// ---- gm35

void gm35(std::int32_t id, const float c[2], const float p[2], std::int32_t mode, const float d[3]) {
  if (id < 1) return;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (!served(type)) return;
  const std::int32_t magnitude = std::abs(mode);
  // Outside the current view only points, lines, arcs, surfaces and the two path types go on.
  // Points and lines are mapped through model coordinates and arcs can change plane, while other
  // planar records hold angles and pairs that mean something only in their own view.
  if (magnitude != MOVE_AND_SCALE && ENTHDR.view != VIEWST.current_view && type > TYPE_ARC && !is_surface(type) &&
      type != TYPE_DRILL_PATH && type != TYPE_TOOL_PATH)
    return;
  const bool rotating = magnitude == ROTATE_IN_VIEW || magnitude == GENERAL_TRANSFORM;
  // A transform without a usable rotation (a cleared one above all) would
  // collapse the entity to a point.
  const bool uses_transform = magnitude == GENERAL_TRANSFORM ||
                              (magnitude == ROTATE_IN_VIEW && type == TYPE_ARC && ENTHDR.view != VIEWST.current_view);
  // A rotation has determinant 1 and a cleared transform 0. The test comes before the journal
  // call, so an entity refused here leaves no record.
  if (uses_transform && std::fabs(det3(general_transform())) < 1e-6f) return;
  // The journal record has to be written before the data change. eu04 follows so that ENTHDR
  // describes this entity again.
  if (mode > 0) {
    write_journal_record('M', id, 0);
    eu04(id);
  }
  if (rotating) {
    const Rotation r{magnitude, {c[0], c[1]}, p[0] * CMDSTA.deg_to_rad, general_transform()};
    if (rotate_entity(id, r, p[0]) == AfterRotation::DONE) return;
    if (p[1] == 1.0f) return;
  } else if (magnitude != MOVE_AND_SCALE) {
    return;
  }
  if (moves_members(type, rotating)) {
    scale_members(id, d, p[1]);
    return;
  }
  std::int32_t counts[2], ints[ENTITY_INT_BUFFER];
  static float reals[ENTITY_REAL_BUFFER];
  // The result is built in the buffers from the stored data, which already include any rotation
  // made above; d is turned into the entity's storage frame there.
  scale_translate_entity_data(id, d, p[1], counts, ints, reals);
  eu04(id);
  write_resident_data(ints, counts[0], reals, counts[1]);
}

// ---- Rotation transforms

RotationStatus build_rotation_transform(const std::int32_t kind[2], const float q[3], float angle, float m[12]) {
  std::int32_t k = kind[0] <= 0 ? 1 : kind[0];
  // Tested before m is cleared, so this status leaves the caller's transform intact.
  if (k > 4) return ROTATION_UNCHANGED;
  float a = angle * CMDSTA.deg_to_rad;
  // Clearing comes before the axis tests, so each ROTATION_NO_AXIS return leaves a zero transform,
  // which gm35 refuses by its determinant.
  std::fill_n(m, 12, 0.0f);
  float r[9] = {};
  if (k == 4) {
    float ends[6];
    if (kind[1] < 1 || !is_live_entity(kind[1])) return ROTATION_NO_AXIS;
    eu02(kind[1]);
    if (ENTHDR.entity_type != TYPE_LINE) return ROTATION_NO_AXIS;
    gm05b(kind[1], ends);
    float p1[3] = {ends[0], ends[1], ends[2]}, p2[3] = {ends[3], ends[4], ends[5]};
    float axis[3], u[3];
    vsub(p2, p1, axis);
    std::int32_t flag = 0;
    unit(axis, u, flag);
    if (flag != 0) return ROTATION_NO_AXIS;
    float to1[3], to2[3];
    vsub(q, p1, to1);
    vsub(q, p2, to2);
    // q also sets the sense of the turn: nearer the first end keeps the angle, nearer the second
    // or midway reverses it. On a line from x = 0 to x = 10, q at 2 keeps +30 degrees and q at 8
    // gives -30.
    if (!(dot(to1, to1) < dot(to2, to2))) a = -a;
    const float cs = std::cos(a), sn = std::sin(a);
    // Each row is a unit vector turned about u: the part along the axis stays, and the part across
    // it is turned within the plane at right angles to u.
    for (int row = 0; row < 3; ++row) {
      float e[3] = {0.0f, 0.0f, 0.0f};
      e[row] = 1.0f;
      const float along = dot(e, u);
      float perp[3], across[3];
      for (int i = 0; i < 3; ++i) perp[i] = e[i] - along * u[i];
      axb(u, perp, across);
      for (int i = 0; i < 3; ++i) r[3 * row + i] = cs * perp[i] + sn * across[i] + along * u[i];
    }
  } else {
    const float cs = std::cos(a), sn = std::sin(a);
    const float rows[3][9] = {
        {cs, -sn, 0, sn, cs, 0, 0, 0, 1}, {1, 0, 0, 0, cs, -sn, 0, sn, cs}, {cs, 0, sn, 0, 1, 0, -sn, 0, cs}};
    std::copy_n(rows[k - 1], 9, r);
  }
  // An entry of exactly 1 is an exact axis: the residue beside it goes.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (std::fabs(r[3 * row + col]) == 1.0f)
        for (int other = 0; other < 3; ++other)
          if (other != col) r[3 * row + other] = 0.0f;
  float rot[12] = {};
  std::copy_n(r, 9, rot);
  // Moving q to the origin, turning and moving back keeps q fixed, so the order of the two
  // products matters. For q at x = 5 and a half turn about z, a point at x = 7 goes to 2, then -2,
  // then 3.
  const float back[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, -q[0], -q[1], -q[2]};
  const float forth[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, q[0], q[1], q[2]};
  float first[12];
  gm17(back, rot, first);
  gm17(first, forth, m);
  return ROTATION_BUILT;
}

// ---- Arcs in a new plane

void replane_arc_by_transform(std::int32_t id, const float m[12]) {
  eu04(id);
  if (ENTHDR.entity_type != TYPE_ARC) return;
  float w[6];
  entity_reals(0, 6, w);
  const float r = w[ARC_RADIUS];
  // Written as a negated test so that a NaN radius is refused too.
  if (!(r > 0.0f)) return;
  const std::int32_t old_view = ENTHDR.view;
  const float a0 = w[RANGE_START], a1 = w[RANGE_END];
  // A point 45 degrees past the start gives a second direction that cannot be parallel to the
  // first. The arc's end would not do: on a half or full circle it lies on the same line through
  // the centre, and the normal would vanish.
  const float quarter = a0 + CMDSTA.pi / 4.0f;
  float pts[4][3] = {{w[2], w[3], w[4]},
                     {w[2] + r * std::cos(a0), w[3] + r * std::sin(a0), w[4]},
                     {w[2] + r * std::cos(quarter), w[3] + r * std::sin(quarter), w[4]},
                     {w[2] + r * std::cos(a1), w[3] + r * std::sin(a1), w[4]}};
  if (old_view != VIEWST.current_view) move_points_between_views(old_view, VIEWST.current_view, pts[0], 4);
  for (auto& p : pts) gm15(p, m, p);
  float cs[3], cq[3], n[3], plane[4];
  vsub(pts[1], pts[0], cs);
  vsub(pts[2], pts[0], cq);
  axb(cs, cq, n);
  // A transform that flattens the arc's plane leaves no plane to put it in.
  const double r2 = static_cast<double>(r) * r;
  if (!(static_cast<double>(dot(n, n)) > 1e-20 * r2 * r2)) return;
  gm13a(n);
  gm43(n, pts[0], plane);
  float depth = 0.0f;
  std::int32_t v = 0;
  plane_view_matrix(plane, depth, v);
  if (v != VIEWST.current_view) {
    // The points are in current-view coordinates: when the current view
    // already faces along the new plane they may stay as they are.
    float t[12];
    // t[8] near 1 means both views have the same z direction; the arc then stays in the current
    // view and its points need no mapping.
    gm14(VIEWST.current_view, v, t);
    if (std::fabs(t[8] - 1.0f) <= 0.001f) {
      v = VIEWST.current_view;
    } else {
      move_points_between_views(VIEWST.current_view, v, pts[0], 4);
    }
  }
  float b0 = at2pi(pts[1][1] - pts[0][1], pts[1][0] - pts[0][0]);
  float b1 = at2pi(pts[3][1] - pts[0][1], pts[3][0] - pts[0][0]);
  // Taken again because the points may have been moved into another view since the normal was
  // formed.
  vsub(pts[1], pts[0], cs);
  vsub(pts[2], pts[0], cq);
  // The stored range runs counterclockwise from start to end. A negative cross product means the
  // arc now runs the other way, as with a start at (1, 0) and the 45-degree point at (0.7, -0.7),
  // so its ends change places.
  if (cs[0] * cq[1] - cs[1] * cq[0] < 0.0f) std::swap(b0, b1);
  // The end must lie above the start: 5.5 to 0.8 becomes 5.5 to about 7.083.
  if (b1 <= b0) b1 += kTwoPi;
  // A full circle has both ends at one point, and rounding can put the end just above the start.
  // Such a tiny sweep is taken as a whole turn.
  if (b1 - b0 < CMDSTA.chord_tolerance) b1 += kTwoPi;
  eu04(id);
  const float stored[5] = {b0, b1, pts[0][0], pts[0][1], pts[0][2]};
  // Only the range and the centre are written; the radius word keeps its value.
  for (std::int32_t k = 0; k < 5 && k < ENTHDR.real_count; ++k)
    set_page_real(REAL_KIND, ENTHDR.real_offset + k, stored[k]);
  mark_page_changed(REAL_KIND);
  // The use counts move together with the view. eu02 loads the header afresh, so eu03 stores it
  // with only the view changed.
  if (v != old_view) {
    add_view_use(old_view, -1.0f);
    add_view_use(v, 1.0f);
    eu02(id);
    ENTHDR.view = v;
    eu03(id);
    eu04(id);
  }
}
