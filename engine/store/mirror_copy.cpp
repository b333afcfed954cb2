// Mirror images of entities by type, their member records, and how the image is stored.
//
// Sections: reflections; member records; rules by type; eu12.
#include "engine/store/mirror_copy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/drafting/text_gap.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_scaling.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/text/text_layout.h"

namespace {

// One whole turn in radians; the rules below use it to unwrap end angles and to reverse angle
// ranges.
constexpr float kTwoPi = 6.2831855f;

// The image being built.
struct Image {
  // counts[0] is the number of integer words in use and counts[1] the number of real words. Both
  // go to the store with the data, so a rule that lowers a count shortens the stored image.
  std::int32_t counts[2] = {0, 0};
  std::int32_t ints[ENTITY_INT_BUFFER] = {};
  float reals[ENTITY_REAL_BUFFER] = {};
};

// ---- Reflections

// A point of view `from` reflected through the model view and given in view `to`.
void reflect_between_views(std::int32_t from, std::int32_t to, float p[3]) {
  // The mirror plane is held in model coordinates, so the point goes from its view to the model
  // view, is reflected there and is then mapped to the target view. The result replaces p.
  float m[12];
  gm14(from, VIEWST.model_view, m);
  gm15(p, m, p);
  mirror_point(0, p);
  gm14(VIEWST.model_view, to, m);
  gm15(p, m, p);
}

// The pair at w (x, y) at depth z of view `view` reflected in that view; only
// x and y are written back.
void reflect_pair(std::int32_t view, float* w, float z) {
  // The reflected depth p[2] is dropped here. Callers that store a new depth, such as
  // mirror_conic, take it from a reflection of their own.
  float p[3] = {w[0], w[1], z};
  reflect_between_views(view, view, p);
  w[0] = p[0];
  w[1] = p[1];
}

// The ranges rely on the numeric order of the type codes: a code between two ends counts as
// planar. eu12 applies its view tests to these types alone.
bool is_planar(std::int32_t type) {
  return (type >= TYPE_ARC && type <= TYPE_2D_STRING) || type == TYPE_LINE_ARC_STRING ||
         (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_NOTE) || type == TYPE_CROSSHATCH ||
         (type >= TYPE_ORDINATE_DIMENSION && type <= TYPE_TOLERANCE_FRAME);
}

// Must agree with the switch in eu12, which needs a case for every type accepted here; a type
// without one falls to the default there and returns with result 0.
bool has_rule(std::int32_t type) {
  switch (type) {
    case TYPE_POINT:
    case TYPE_LINE:
    case TYPE_ARC:
    case TYPE_CONIC:
    case TYPE_PLANAR_SPLINE:
    case TYPE_2D_STRING:
    case TYPE_3D_STRING:
    case TYPE_LINE_ARC_STRING:
    case TYPE_LINEAR_DIMENSION:
    case TYPE_LABEL:
    case TYPE_NOTE:
    case TYPE_CROSSHATCH:
    case TYPE_IGES_DRAFTING:
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: return true;
    default: return false;
  }
}

// Whether the entity's plane faces the current view (its z within 0.001).
bool faces_current_view(std::int32_t view) {
  // The z axis of the entity's view is taken into the current view. The absolute value also
  // accepts a view seen from behind. A tilt of 2 degrees gives 1 - 0.9994 = 0.0006 and passes; 3
  // degrees gives 0.0014 and fails.
  float m[12];
  gm14(view, VIEWST.current_view, m);
  const float z[3] = {0.0f, 0.0f, 1.0f};
  float seen[3];
  gm15a(z, m, seen);
  return 1.0f - std::fabs(seen[2]) <= 0.001f;
}

// ---- Member records

// Mirrors the members listed in owner's integer words [first, first + count)
// into images of their own; returns their ids (the members' own in place).
// Pairs: the members hold (x, y) pairs from real word 1 at the owner's depth
// `depth` in view `view`; otherwise they are point records in model
// coordinates.
std::vector<std::int32_t> mirror_members(std::int32_t owner, const std::vector<std::int32_t>& members, bool pairs,
                                         std::int32_t view, float depth, float& reflected_depth) {
  // Gets one entry per member in the same order, so the caller can copy the result straight over
  // the owner's id list.
  std::vector<std::int32_t> images;
  float axis[3] = {CONREAL.real_params[MIRROR_AXIS_WORD], CONREAL.real_params[MIRROR_AXIS_WORD + 1], 0.0f};
  std::int32_t flag = 0;
  unit(axis, axis, flag);
  // Separate from the static image in eu12, so the owner's copy there is not overwritten while its
  // members are worked on. Each member's data and counts are read into it afresh.
  static Image img;
  for (const std::int32_t member : members) {
    // An entry that names no live entity is passed on unchanged, which keeps the later ids at
    // their positions.
    if (member < 1 || !is_live_entity(member)) {
      images.push_back(member);
      continue;
    }
    eu04(member);
    copy_resident_data(img.counts, img.ints, img.reals);
    const std::int32_t n = img.counts[1];
    // Integer word 1 of a member is its point count; a negative one is taken as zero.
    const std::int32_t points = std::max(img.ints[1], 0);
    if (pairs) {
      // The second test keeps both words of a pair inside the real data: with n = 5, pairs 0 and 1
      // (words 1 to 4) are reflected and a third is not touched.
      for (std::int32_t j = 0; j < points && 2 + 2 * j < n; ++j) {
        float p[3] = {img.reals[1 + 2 * j], img.reals[2 + 2 * j], depth};
        reflect_between_views(view, view, p);
        img.reals[1 + 2 * j] = p[0];
        img.reals[2 + 2 * j] = p[1];
      }
      // The view's origin at the owner's depth stands for the whole plane. reflected_depth is
      // written only here, so the caller's starting value remains when no live member is mirrored.
      float d[3] = {0.0f, 0.0f, depth};
      reflect_between_views(view, view, d);
      reflected_depth = d[2];
      if (n > 0) img.reals[0] = d[2];
      // Keeps the depth word and the pairs, at most 9 words for 4 points, and drops what follows
      // them.
      img.counts[1] = std::min(n, 2 * points + 1);
    } else {
      // Integer word 0 tells the record form: below 3 a point has three words, otherwise six, the
      // position followed by its tangent.
      const std::int32_t stride = img.ints[0] < 3 ? 3 : 6;
      for (std::int32_t j = 0; j < points && stride * j + 2 < n; ++j) {
        float* w = img.reals + stride * j;
        mirror_point(0, w);
        if (stride == 6 && stride * j + 5 < n) {
          // The tangent is reflected about the mirror axis of the current view.
          float t[3] = {w[3], w[4], w[5]};
          model_direction_to_current_view(t, t);
          // Computes t' = 2 (t . a) a - t in x and y and leaves z alone. With the axis (1, 0), a
          // tangent (0.6, 0.8) gives along = 1.2 and becomes (0.6, -0.8).
          const float along = 2.0f * (t[0] * axis[0] + t[1] * axis[1]);
          t[0] = along * axis[0] - t[0];
          t[1] = along * axis[1] - t[1];
          current_view_direction_to_model(t, t);
          w[3] = t[0], w[4] = t[1], w[5] = t[2];
        }
      }
    }
    std::int32_t image_id = member;
    // In modify mode the member's own words are overwritten and its id stays in the list;
    // otherwise eu11 stores a new point record and its id takes the member's place.
    if (CMDSTA.modify_mode != 0) {
      eu04(member);
      write_resident_data(img.ints, img.counts[0], img.reals, img.counts[1]);
    } else {
      std::int32_t status = 0;
      eu11(TYPE_POINT_RECORD, 1, img.counts[0], img.ints, img.counts[1], img.reals, image_id, status);
    }
    images.push_back(image_id);
    // The work above left the member or its image current, so the owner is loaded again before the
    // next member or the return.
    eu04(owner);
  }
  return images;
}

// ---- Rules by type

void mirror_arc(std::int32_t view, Image& img) {
  // Rebuilds the arc from four reflected points: centre, start s, end t and middle m. They are
  // mapped into the current view, not back into the arc's own, which is why eu12 accepts arcs of
  // other views.
  float* w = img.reals;
  const float r = w[ARC_RADIUS];
  const float a0 = w[RANGE_START], a1 = w[RANGE_END];
  // Unwraps an end angle that is not past the start, so that the middle point lies on the arc.
  // From 350 to 10 degrees the end becomes 370 and the middle 360; without this the middle would
  // be 180, on the opposite side.
  const float e = a1 <= a0 ? a1 + kTwoPi : a1;
  const float mid = (a0 + e) / 2.0f;
  const bool full = std::fabs((a1 - a0) - kTwoPi) <= CMDSTA.chord_tolerance;
  float c[3] = {w[2], w[3], w[4]};
  float s[3] = {c[0] + r * std::cos(a0), c[1] + r * std::sin(a0), c[2]};
  float t[3] = {c[0] + r * std::cos(a1), c[1] + r * std::sin(a1), c[2]};
  float m[3] = {c[0] + r * std::cos(mid), c[1] + r * std::sin(mid), c[2]};
  for (float* p : {c, s, t, m}) reflect_between_views(view, VIEWST.current_view, p);
  // A reflection normally reverses the turn, so the image starts at the old end t and finishes at
  // the old start s.
  float b0 = at2pi(t[1] - c[1], t[0] - c[0]);
  float b1 = at2pi(s[1] - c[1], s[0] - c[0]);
  const float tri[6] = {t[0], t[1], m[0], m[1], s[0], s[1]};
  std::int32_t ccw = 0;
  gm36(tri, ccw);
  // The order new start, middle, new end must run counter-clockwise. A mirror plane parallel to
  // the view leaves x and y as they were: an arc from 0 to 90 degrees then has b0 = 90 and b1 = 0
  // here, and the swap restores 0 to 90.
  if (ccw == 0) std::swap(b0, b1);
  // Keeps the stored end angle greater than the start, also when the image crosses angle zero.
  if (b1 <= b0) b1 += kTwoPi;
  // A full circle has no ends to reflect: it stays one whole turn.
  if (full) b0 = 0.0f, b1 = kTwoPi;
  const float out[6] = {b0, b1, c[0], c[1], c[2], r};
  std::copy_n(out, 6, w);
  img.counts[0] = 0;
  img.counts[1] = 6;
}

void mirror_conic(std::int32_t view, Image& img) {
  float* w = img.reals;
  // The old depth is held in a local because all three points must be reflected from the same
  // plane; the depth word is replaced only after the loop.
  const float depth = w[CONIC_DEPTH];
  float reflected = depth;
  for (std::int32_t k : {CONIC_START, CONIC_END, CONIC_CENTRE}) {
    float p[3] = {w[k], w[k + 1], depth};
    reflect_between_views(view, view, p);
    w[k] = p[0], w[k + 1] = p[1];
    if (k == CONIC_CENTRE) reflected = p[2];
  }
  w[CONIC_DEPTH] = reflected;
  // The axis is a direction, so it is reflected in mode 1, without the plane's offset, and brought
  // back into the view by gm15a like the axis in faces_current_view.
  float axis[3] = {w[CONIC_COS], w[CONIC_SIN], 0.0f};
  view_direction_to_model(axis, view, axis);
  mirror_point(1, axis);
  float seen[3];
  float into[12];
  gm14(VIEWST.model_view, view, into);
  gm15a(axis, into, seen);
  w[CONIC_COS] = seen[0];
  w[CONIC_SIN] = seen[1];
  // The reflection reverses the parameter, so the ends change places as well as being negated. A
  // parabola's range 1 to 3 becomes -3 to -1; another conic's 0.5 to 2 becomes about 4.28 to 5.78.
  const float t0 = w[RANGE_START], t1 = w[RANGE_END];
  if (img.ints[0] == CONIC_PARABOLA) {
    w[RANGE_START] = -t1;
    w[RANGE_END] = -t0;
  } else {
    w[RANGE_START] = kTwoPi - t1;
    w[RANGE_END] = kTwoPi - t0;
    // A range that ended past one turn gives a negative start. An end of 7 gives about -0.72,
    // raised to 5.57; both ends move together so that the sweep stays the same. The guard bounds
    // the loop for extreme values.
    for (int guard = 0; w[RANGE_START] < 0.0f && guard < 64; ++guard) {
      w[RANGE_START] += kTwoPi;
      w[RANGE_END] += kTwoPi;
    }
  }
  img.counts[1] = std::min(img.counts[1], 13);
}

void mirror_planar_spline(std::int32_t view, Image& img) {
  float* w = img.reals;
  const std::int32_t n = img.counts[1];
  const float depth = w[SPLINE_DEPTH];
  reflect_pair(view, w + SPLINE_START, depth);
  reflect_pair(view, w + SPLINE_END, depth);
  w[SPLINE_OFFSET] = -w[SPLINE_OFFSET];
  // The point count is limited to what both arrays can hold: a spline of p points has p - 1 span
  // records and one closing knot word after them.
  const std::int32_t points =
      std::min({img.ints[0], (img.counts[0] + 2) / 2, (n - SPLINE_SPANS - 1) / SPLINE_SPAN_WORDS + 1});
  // With fewer than two points there is no span. The start, end and offset words above have been
  // mirrored all the same.
  if (points < 2) return;
  const auto rec = [&](std::int32_t k) { return w + SPLINE_SPANS + SPLINE_SPAN_WORDS * (k - 1); };
  // The last span's end point, from its chord before the reflection.
  float* last = rec(points - 1);
  // The last real word is the closing knot, and the knots measure chord length: a closing knot of
  // 12 and a last span knot of 9 give a chord of 3.
  const float length = w[n - 1] - last[SPAN_KNOT];
  float end[2] = {last[SPAN_X0] + length * std::cos(last[SPAN_ANGLE]),
                  last[SPAN_Y0] + length * std::sin(last[SPAN_ANGLE])};
  reflect_pair(view, end, depth);
  for (std::int32_t k = 1; k <= points - 1; ++k) {
    float* r = rec(k);
    reflect_pair(view, r + SPAN_X0, depth);
    r[SPAN_S0] = -r[SPAN_S0];
    r[SPAN_S1] = -r[SPAN_S1];
  }
  // A second pass is needed because a chord's angle depends on the reflected start of the next
  // span; the last span takes the end point worked out above.
  for (std::int32_t k = 1; k <= points - 1; ++k) {
    float* r = rec(k);
    const float* to = k < points - 1 ? rec(k + 1) + SPAN_X0 : end;
    r[SPAN_ANGLE] = at2pi(to[1] - r[SPAN_Y0], to[0] - r[SPAN_X0]);
  }
  // Clears the integer words from index `points` on: for 4 points these are words 4, 5 and 6, as
  // far as the data reach.
  for (std::int32_t k = points; k <= 2 * points - 2 && k < img.counts[0]; ++k) img.ints[k] = 0;
}

void mirror_line_arc_string(std::int32_t view, Image& img) {
  float* w = img.reals;
  const std::int32_t n = img.counts[1];
  const float depth = w[0];
  // Integer word 0 is the number of runs and one word per run follows, so the number is limited to
  // the words present. k walks through the reals across all runs.
  const std::int32_t runs = std::clamp(img.ints[0], 0, std::max(img.counts[0] - 1, 0));
  std::int32_t k = 1;
  for (std::int32_t run = 1; run <= runs && k < n; ++run) {
    const std::int32_t c = img.ints[run];
    // A run word c of zero or more stands for c + 1 points, a negative one for -c arcs. With the
    // integers 2, 3, -1 the points fill real words 1 to 8 and the arc words 9 to 13.
    if (c >= 0) {
      for (std::int32_t j = 0; j <= c && k + 1 < n; ++j, k += 2) reflect_pair(view, w + k, depth);
      continue;
    }
    // Every arc of the run, five words each: start and end degrees, centre, radius.
    for (std::int64_t j = 0; j < -static_cast<std::int64_t>(c) && k + 4 < n; ++j, k += 5) {
      float* arc = w + k;
      const float sweep = arc[1] - arc[0];
      const float end_angle = arc[1] * CMDSTA.deg_to_rad;
      // The end point must be worked out before the centre is reflected in place. The image starts
      // there and keeps its sweep: an arc from 0 to 90 degrees mirrored in x = 0 starts at 90 and
      // ends at 180.
      float end[2] = {arc[2] + arc[4] * std::cos(end_angle), arc[3] + arc[4] * std::sin(end_angle)};
      reflect_pair(view, arc + 2, depth);
      reflect_pair(view, end, depth);
      arc[0] = at2pi(end[1] - arc[3], end[0] - arc[2]) / CMDSTA.deg_to_rad;
      arc[1] = arc[0] + sweep;
    }
  }
}

// Writes consecutive words from `first` on but skips those at or beyond n, so a short record is
// not lengthened. With n = 22 and first = 21 only the first value is stored.
void set_words(float* w, std::int32_t n, std::int32_t first, std::initializer_list<float> values) {
  for (const float v : values) {
    if (first < n) w[first] = v;
    ++first;
  }
}

void mirror_note(std::int32_t view, Image& img) {
  // Needs at least five real words, which eu12 checks. With CMDSTA.select_state 0 the text itself
  // is mirrored: its angle is reflected and word 5 changes sign. Otherwise the angle is adjusted
  // so that the text does not read upside down.
  float* w = img.reals;
  const float pi = CMDSTA.pi;
  const float before = w[4];
  const float mirrored = mirror_angle(before);
  float angle = mirrored;
  if (CMDSTA.select_state != 0) {
    const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
    // An angle pointing to the left is turned by half a turn: 170 degrees becomes -10. The margins
    // leave exactly vertical text to the next test.
    if (angle > pi / 2.0f + 1e-6f && angle < 1.5f * pi - 1e-6f) angle -= pi;
    const bool upright =
        near(before, pi / 2.0f) || near(before, 1.5f * pi) || near(before, 2.5f * pi) || near(before, -pi / 2.0f);
    // Vertical text that the reflection turned end for end gets its old angle back: 90 degrees
    // mirrored in y = 0 gives 270, and 90 is restored.
    if (near(std::fabs(angle - before), pi) && upright) angle = before;
    const bool kept = near(angle, mirrored) || near(std::fabs(angle - mirrored), kTwoPi);
    // The note's text: font word in integer word 1, the record from word 2,
    // measured with the current text ratios and the modal gap.
    const float origin[3] = {w[0], w[1], w[2]};
    const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
    const std::span<const std::int32_t> ints(img.ints,
                                             static_cast<std::size_t>(std::clamp(img.counts[0], 0, ENTITY_INT_BUFFER)));
    const TextLayout layout =
        ints.size() > 2 ? layout_text_string(origin, ratios, ints.subspan(2), ints[1], 0.0f) : TextLayout{};
    const float length = (layout.box[2] - layout.box[0]) - 2.0f * CMDSTA.text_dim_gap;
    const std::int32_t justification = note_justification(img.ints[0]);
    if (kept && justification == 0) {
      w[0] += length * std::cos(before);
      w[1] += length * std::sin(before);
    } else if (kept && justification == 2) {
      w[0] -= length * std::cos(before);
      w[1] -= length * std::sin(before);
    } else if (!kept) {
      w[0] += w[2] * std::cos(before + pi / 2.0f);
      w[1] += w[2] * std::sin(before + pi / 2.0f);
    }
  }
  w[4] = angle;
  // The origin is reflected last, because the shifts above are measured along the unreflected
  // angle.
  reflect_pair(view, w, w[3]);
  if (CMDSTA.select_state == 0 && img.counts[1] > 5) w[5] = -w[5];
}

}  // namespace

// The normal is stored as given, and mirror_point relies on its unit length. The plane must be set
// before eu12, mirror_point or mirror_angle is used; the plane x = 5 is passed as 1, 0, 0, 5.
void eu14(const float plane[4]) {
  std::copy_n(plane, 4, &CONREAL.real_params[MIRROR_PLANE_WORD]);
  CONREAL.real_params[MIRROR_PLANE_WORD + 4] = 0.0f;
}

void mirror_point(std::int32_t mode, float p[3]) {
  const float* n = &CONREAL.real_params[MIRROR_PLANE_WORD];
  const float d = mode == 0 ? n[3] : 0.0f;
  // s is twice the signed distance from the plane and is complete before p changes. For the plane
  // x = 5 and p = (2, 3, 4), s = -6 and the image is (8, 3, 4); as a direction, s = 4 gives (-2,
  // 3, 4).
  const float s = 2.0f * (dot(n, p) - d);
  for (int i = 0; i < 3; ++i) p[i] -= s * n[i];
}

float mirror_angle(float a) {
  // Subtracting the reflected origin cancels the plane's offset. For the plane x = 5 and a = 0 the
  // origin goes to (10, 0) and the tip to (9, 0), which gives the angle pi.
  float origin[3] = {0.0f, 0.0f, 0.0f};
  float tip[3] = {std::cos(a), std::sin(a), 0.0f};
  mirror_point(0, origin);
  mirror_point(0, tip);
  return at2pi(tip[1] - origin[1], tip[0] - origin[0]);
}

// ---- eu12

void eu12(std::int32_t id, std::int32_t& result) {
  // Zero stands until an image is stored, so each early return reports that nothing was mirrored.
  // The path is: test type and view, copy the data into img, change the copy by type, then store
  // it once at the end.
  result = 0;
  if (id == 0 || !is_live_entity(id)) return;
  eu04(id);
  // The header values are copied out because loading members later on overwrites ENTHDR.
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t subtype = ENTHDR.subtype;
  const std::int32_t view = ENTHDR.view;
  if (!has_rule(type)) return;
  if (is_planar(type)) {
    // Arcs are exempt because mirror_arc converts them to the current view; the other planar types
    // are stored in their own view's coordinates.
    if (type != TYPE_ARC && view != VIEWST.current_view) return;
    if (!faces_current_view(view)) return;
  }
  static Image img;
  // Loads the entity again so that the data copied are its own, whatever the view mapping in
  // between left resident.
  eu04(id);
  copy_resident_data(img.counts, img.ints, img.reals);
  float* w = img.reals;
  const std::int32_t n = img.counts[1];
  std::int32_t new_subtype = subtype;
  switch (type) {
    case TYPE_POINT:
      mirror_point(0, w);
      new_subtype = 1;
      img.counts[0] = 0;
      img.counts[1] = std::min(n, 3);
      break;
    case TYPE_LINE:
      mirror_point(0, w + LINE_START);
      mirror_point(0, w + LINE_END);
      new_subtype = 1;
      img.counts[0] = 0;
      img.counts[1] = std::min(n, 8);
      break;
    case TYPE_ARC:
      mirror_arc(view, img);
      new_subtype = 1;
      break;
    case TYPE_CONIC: mirror_conic(view, img); break;
    case TYPE_PLANAR_SPLINE: mirror_planar_spline(view, img); break;
    case TYPE_2D_STRING: {
      // A point count larger than the real data can hold is cut, and the cut count is stored so
      // that count and data agree.
      const std::int32_t points = std::clamp(img.ints[0], 0, std::max((n - STRING2D_POINTS) / 2, 0));
      for (std::int32_t j = 0; j < points; ++j) reflect_pair(view, w + STRING2D_POINTS + 2 * j, w[STRING2D_DEPTH]);
      img.ints[0] = points;
      img.counts[1] = 2 * points + 3;
      break;
    }
    case TYPE_3D_STRING: {
      const std::int32_t count = std::clamp(img.ints[0], 0, std::max(img.counts[0] - 1, 0));
      // The ids are copied out because the member work replaces the resident data they came from.
      const std::vector<std::int32_t> members(img.ints + 1, img.ints + 1 + count);
      float unused = 0.0f;
      const std::vector<std::int32_t> images = mirror_members(id, members, false, view, 0.0f, unused);
      // The owner is read afresh after its members, and only then are the image ids put over its
      // list. In modify mode those ids equal the old ones.
      eu04(id);
      copy_resident_data(img.counts, img.ints, img.reals);
      std::copy(images.begin(), images.end(), img.ints + 1);
      break;
    }
    case TYPE_LINE_ARC_STRING: mirror_line_arc_string(view, img); break;
    case TYPE_LINEAR_DIMENSION: {
      // A dimension too short to hold the depth word is reflected at depth 0.
      const float depth = n > 15 ? w[15] : 0.0f;
      for (std::int32_t k : {0, 3, 5})
        if (k + 1 < n) reflect_pair(view, w + k, depth);
      if (n > 8) std::swap(w[7], w[8]);
      if (n > 12) std::swap(w[11], w[12]);
      if (n > 17) w[17] = -w[17];
      set_words(w, n, 21, {1.0f, 1.0f, -1.0f, -1.0f});
      set_words(w, n, 30, {0.0f, 0.0f});
      // Integer word 0 of the image names the entity it was made from.
      if (img.counts[0] > 0) img.ints[0] = id;
      break;
    }
    case TYPE_LABEL: {
      // The label's depth word.
      const float depth = n > 9 ? w[9] : 0.0f;
      for (std::int32_t k : {0, 3, 5, 7})
        if (k + 1 < n) reflect_pair(view, w + k, depth);
      if (n > 12) w[12] = -w[12];
      set_words(w, n, 16, {1.0f, 1.0f, -1.0f, -1.0f, 0.0f, 0.0f});
      if (n > 10) w[10] = mirror_angle(w[10]);
      new_subtype = 0;
      break;
    }
    case TYPE_NOTE:
      // A note with too few reals for an angle word keeps its data unchanged.
      if (n > 4) mirror_note(view, img);
      new_subtype = 1;
      break;
    case TYPE_CROSSHATCH: {
      const std::int32_t count = std::clamp(img.ints[0], 0, std::max(img.counts[0] - 1, 0));
      const std::vector<std::int32_t> members(img.ints + 1, img.ints + 1 + count);
      // Starts as the owner's depth, which remains when no live member supplies a reflected one.
      float reflected = w[0];
      const std::vector<std::int32_t> images = mirror_members(id, members, true, view, w[0], reflected);
      // The hatch direction is measured on the first image, from its first pair to its second: (0,
      // 0) to (1, 1) gives a quarter of pi. It stays 0 when there is no live first image.
      float direction = 0.0f;
      if (!images.empty() && images.front() > 0 && is_live_entity(images.front())) {
        eu04(images.front());
        direction = at2pi(entity_real(4) - entity_real(2), entity_real(3) - entity_real(1));
      }
      eu04(id);
      copy_resident_data(img.counts, img.ints, img.reals);
      std::copy(images.begin(), images.end(), img.ints + 1);
      w[0] = reflected;
      if (n > 1) w[1] = direction;
      set_words(w, n, 3, {1000000.0f, 1000000.0f, -1000000.0f, -1000000.0f});
      img.counts[1] = std::min(img.counts[1], 7);
      break;
    }
    case TYPE_IGES_DRAFTING: {
      const float depth = n > 3 ? w[3] : 0.0f;
      for (std::int32_t k : {0, 3, 5})
        if (k + 1 < n) reflect_pair(view, w + k, depth);
      if (n > 10) w[10] = -w[10];
      set_words(w, n, 14, {1.0f, 1.0f, -1.0f, -1.0f});
      set_words(w, n, 19, {0.0f});
      // The text's box centre, measured from the origin with the size word.
      float q[2] = {w[0], w[1]};
      if (n > 2 && img.counts[0] > 2) {
        const float block[3] = {w[0], w[1], w[2]};
        const std::span<const std::int32_t> record(img.ints + 2, static_cast<std::size_t>(img.counts[0] - 2));
        float gap = 0.0f;
        compute_text_gap_linear(block, block, record, img.ints[1], q, gap);
      }
      if (n > 6) {
        // The pair at words 5 and 6 is the reflected box centre, and q less the origin is the
        // centre's offset from the origin. A centre at (10, 5) with an offset of (3, 1) puts the
        // origin at (7, 4).
        const float x = w[5] - (q[0] - w[0]), y = w[6] - (q[1] - w[1]);
        w[0] = x;
        w[1] = y;
      }
      new_subtype = 0;
      break;
    }
    case TYPE_DRILL_PATH:
    case TYPE_TOOL_PATH: {
      // The count is in integer word 9 and the ids follow from word 10; word 8 equal to 1 means
      // that the members hold pairs rather than model points.
      const std::int32_t count = std::clamp(img.ints[9], 0, std::max(img.counts[0] - 10, 0));
      const std::vector<std::int32_t> members(img.ints + 10, img.ints + 10 + count);
      float unused = 0.0f;
      const bool pairs = img.ints[8] == 1;
      const std::vector<std::int32_t> images = mirror_members(id, members, pairs, view, w[0], unused);
      eu04(id);
      copy_resident_data(img.counts, img.ints, img.reals);
      std::copy(images.begin(), images.end(), img.ints + 10);
      break;
    }
    default: return;
  }
  // new_subtype reaches the store only through eu11; writing over the entity's own data below does
  // not pass it on.
  if (CMDSTA.modify_mode == 0) {
    std::int32_t status = 0;
    eu11(type, new_subtype, img.counts[0], img.ints, img.counts[1], img.reals, result, status);
    return;
  }
  eu04(id);
  write_resident_data(img.ints, img.counts[0], img.reals, img.counts[1]);
  // An arc of another view now holds current-view coordinates.
  if (type == TYPE_ARC && view != VIEWST.current_view) {
    // The arc's one use moves from its old view to the current one, in step with the view id
    // changed in its header below.
    add_view_use(view, -1.0f);
    add_view_use(VIEWST.current_view, 1.0f);
    eu02(id);
    ENTHDR.view = VIEWST.current_view;
    eu03(id);
    eu04(id);
  }
  result = id;
}
