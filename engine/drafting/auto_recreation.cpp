// "Automatic Recreation" (link 113): chosen drafting entities brought up to
// date from the geometry they reference: attachment points, the measured
// value, the value text and the text's place between the new points.
//
// Sections: the reference table; the text place; the command's state; the
// kinds; the step machine.
#include "engine/drafting/auto_recreation.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/text_gap.h"
#include "engine/drafting/value_text.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

// ---- The reference table ----

namespace {

// Each row gives the type, the fewest real words its record must have, the number of references,
// whether their ids lie in integer words, the id words and the parameter words. A linear dimension
// has its ids in real words 30 and 31 and their parameters in 32 and 33. A -1 marks an unused
// slot, which word() and iword() read as 0. The least real count also protects the direct writes
// further down, such as reals[26] of an angular dimension.
constexpr RecreationReferences REFERENCES[] = {
    {TYPE_LINEAR_DIMENSION, 41, 2, false, {30, 31}, {32, 33}},
    {TYPE_RADIUS_DIMENSION, 31, 1, false, {20, -1}, {21, -1}},
    {TYPE_LABEL, 22, 1, false, {20, -1}, {21, -1}},
    {TYPE_DIAMETER_DIMENSION, 17, 1, true, {1, -1}, {-1, -1}},
    {TYPE_ANGULAR_DIMENSION, 34, 2, false, {29, 30}, {31, 32}},
    {TYPE_CENTRE_MARK, 0, 1, true, {1, -1}, {-1, -1}},
    {TYPE_ORDINATE_DIMENSION, 27, 2, true, {1, 2}, {9, 10}},
    {TYPE_BALLOON, 20, 1, true, {0, -1}, {19, -1}},
    {TYPE_RUNNING_DIMENSION, 24, 2, true, {1, 2}, {11, 12}},
};
// Tolerance frames are one type with two record layouts, so they stand outside the table, and
// recreation_references picks between the two by subtype.
constexpr RecreationReferences DATUM_REFERENCE = {TYPE_TOLERANCE_FRAME, 19, 1, true, {0, -1}, {12, -1}};
constexpr RecreationReferences CONTROL_FRAME = {TYPE_TOLERANCE_FRAME, 22, 1, true, {0, -1}, {16, -1}};

bool one_of(std::int32_t t, std::initializer_list<std::int32_t> types) {
  return std::find(types.begin(), types.end(), t) != types.end();
}

}  // namespace

// The result points into the constant tables and must not be freed. It is null for a type without
// a row, and next_entity passes over such an entity without counting it as skipped.
const RecreationReferences* recreation_references(std::int32_t type, std::int32_t subtype) {
  if (type == TYPE_TOLERANCE_FRAME) return subtype == 1 ? &DATUM_REFERENCE : &CONTROL_FRAME;
  for (const RecreationReferences& r : REFERENCES)
    if (r.type == type) return &r;
  return nullptr;
}

// The attach code has a say for tolerance frames only; references_hold passes it for every type,
// and the other cases ignore it.
bool recreation_reference_accepted(std::int32_t type, std::int32_t ref_type, std::int32_t attach_code) {
  switch (type) {
    case TYPE_LINEAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return one_of(ref_type, {1, 2, 3, 4, 5, 8, 10, 38});
    case TYPE_RADIUS_DIMENSION: return ref_type == TYPE_ARC;
    case TYPE_LABEL:
    case TYPE_BALLOON: return one_of(ref_type, {1, 2, 3, 4, 5, 8, 10});
    case TYPE_ANGULAR_DIMENSION: return ref_type == TYPE_LINE;
    case TYPE_DIAMETER_DIMENSION:
    case TYPE_CENTRE_MARK: return ref_type > 0;
    case TYPE_TOLERANCE_FRAME:
      // Codes 1 and 5 are refused before the reference type is looked at. Codes 0, 6 and 7 then
      // take a reference of any type, which leaves codes 2, 3 and 4 depending on the list.
      if (attach_code == 1 || attach_code == 5) return false;
      return one_of(ref_type, {1, 2, 3, 4, 5, 8, 10}) || one_of(attach_code, {0, 6, 7});
    default: return false;
  }
}

// ---- The text place ----

RecreatedPlace recreated_linear_place(std::int32_t type, std::int32_t kind, const float old_p[4], const float new_p[4],
                                      const float text[2], const float box[4], float c, std::int32_t justification,
                                      bool orientation_bit, float direction) {
  // The text starts at its old place and moves only when a rule below applies. The rules compare
  // the old box with the old points to learn which side the text was on, and with the new points
  // to see whether it is still clear of them by c.
  RecreatedPlace out;
  out.text[0] = text[0], out.text[1] = text[1];
  const float ox0 = std::min(old_p[0], old_p[2]), ox1 = std::max(old_p[0], old_p[2]);
  const float oy0 = std::min(old_p[1], old_p[3]), oy1 = std::max(old_p[1], old_p[3]);
  const float nx0 = std::min(new_p[0], new_p[2]), nx1 = std::max(new_p[0], new_p[2]);
  const float ny0 = std::min(new_p[1], new_p[3]), ny1 = std::max(new_p[1], new_p[3]);
  const float x1 = box[0], y1 = box[1], x2 = box[2], y2 = box[3];
  const float width = x2 - x1, h = width / 2.0f;
  const float dx = std::fabs(new_p[2] - new_p[0]), dy = std::fabs(new_p[3] - new_p[1]);
  // The text keeps its share of the span between the points.
  auto follow = [](float t, float lo, float hi, float nlo, float nhi) {
    // Without a span there is no share to keep, and the division below would be by zero.
    if (hi <= lo) return t;
    // Text at 3 between old points 0 and 10 has the share 0.3, so between new points 20 and 40 it
    // goes to 26. Text at 12 has the share 1.2, lies outside the points and stays at 12.
    const float f = (t - lo) / (hi - lo);
    return f > 0.0f && f < 1.0f ? nlo + f * (nhi - nlo) : t;
  };
  // Text that was above both old points is lifted until its lower edge is c above the higher new
  // point; text that was below both is lowered in the same way. With y1 = 12, the old top at 10,
  // the new top at 15 and c = 3, the edge goes to 18. Adding text[1] - y1 keeps the origin's
  // offset from the edge. Text level with the old points is not moved.
  auto above_below = [&](float below_room) {
    if (y1 - oy1 > 0.0f && y1 - ny1 < c) out.text[1] = ny1 + c + (text[1] - y1);
    if (y2 - oy0 < 0.0f && ny0 - y2 < below_room) out.text[1] = ny0 - c - (y2 - text[1]);
  };
  if (type == TYPE_LINEAR_DIMENSION) {
    if (kind == 1) {
      out.value = dx;
      out.text[0] = follow(text[0], ox0, ox1, nx0, nx1);
      above_below(c);
    } else if (kind == 2) {
      out.value = dy;
      out.text[1] = follow(text[1], oy0, oy1, ny0, ny1);
      // Justification 0, 1 or 2 shifts the text left of its origin by none, half or all of its
      // width. With a width of 8 and justification 1, jh is 4, so the origin goes to nx1 + c + 4
      // and the text's left side still ends c away from the points.
      const float jh = static_cast<float>(justification) * h;
      if (x1 - jh - ox1 > 0.0f && x1 - jh - nx1 < c) out.text[0] = nx1 + c + jh;
      if (!orientation_bit) {
        if (ox0 - (x1 + jh) > 0.0f && nx0 - (x1 + jh) < c)
          out.text[0] = nx0 - c - static_cast<float>(2 - justification) * h;
      } else if (ox0 - x1 > 0.0f && nx0 - x1 < c) {
        out.text[0] = nx0 - c;
      }
    } else if (kind == 3) {
      out.value = std::hypot(new_p[2] - new_p[0], new_p[3] - new_p[1]);
    } else {
      // The distance along the measuring direction from P1 to the foot of
      // the perpendicular from P2.
      const float u[2] = {std::cos(direction), std::sin(direction)};
      // For P1 (0, 0) and P2 (3, 4), direction 0 gives 3 and a quarter turn gives 4, where kind 3
      // gives 5. The absolute value makes the result the same whichever way the direction points.
      out.value = std::fabs((new_p[2] - new_p[0]) * u[0] + (new_p[3] - new_p[1]) * u[1]);
    }
  } else if (type == TYPE_ORDINATE_DIMENSION) {
    if (kind == 1) {
      out.value = dx;
      if (y1 - oy1 > 0.0f && y1 - ny1 < c) out.text[1] = ny1 + c + (text[1] - y1);
      // The room below takes in the text's width, not its height. With a width of 8, c = 3 and the
      // lower new point at 20, the origin goes to 9, so a length of 8 upwards from it ends 3 short
      // of the point.
      if (y2 - oy0 < 0.0f && ny0 - y2 < width + c) out.text[1] = ny0 - c - width;
    } else {
      out.value = dy;
      if (x1 - ox1 > 0.0f && x1 - nx1 < c) out.text[0] = nx1 + c;
      if (ox0 - x1 > 0.0f && nx0 - x1 < width + c) out.text[0] = nx0 - c - width;
    }
  } else if (type == TYPE_RUNNING_DIMENSION) {
    if (kind == 1) {
      out.value = dx;
      above_below(c);
    } else {
      out.value = dy;
      if (x1 - ox1 > 0.0f && x1 - nx1 < c) out.text[0] = nx1 + c;
      if (ox0 - (x1 + width) > 0.0f && nx0 - (x1 + width) < c) out.text[0] = nx0 - c - width;
    }
  }
  return out;
}

// ---- The command's state ----

namespace {

// Erasing, drawing and laying out leave the command, which is entered again at the step left in
// CMDSTA.step. STEP_NEXT and all the laid-out steps lead to next_entity; kinds that need no layout
// set STEP_NEXT themselves.
enum Step : std::int32_t {
  STEP_START = 1,
  STEP_CHOSEN = 2,
  STEP_NEXT = 3,
  STEP_ERASED = 4,
  STEP_LINEAR_LAID_OUT = 5,
  STEP_ORDINATE_LAID_OUT = 6,
  STEP_RUNNING_LAID_OUT = 7,
  STEP_DIAMETER_LAID_OUT = 8,
  STEP_ANGULAR_LAID_OUT = 9,
  STEP_FRAME_LAID_OUT = 10,
};

constexpr std::int32_t MOST_CHOSEN = 500;
// The same offset must go to ig10, which fills the id list, and to listed_id, which reads it back.
constexpr std::int32_t LIST_OFFSET = 101;
// Types 32-36, 38 and 40-43 of the type-mask word of types 32-47.
constexpr std::int32_t RECREATED_TYPES = 0xF5F;

// What the command keeps between its entries.
struct RecreationRun {
  std::int32_t chosen = 0;  // entities selected
  // Counts from 1; next_entity raises it before reading, so 0 means that no entity has been taken
  // yet.
  std::int32_t position = 0;  // place in the id list
  std::int32_t id = 0;  // the entity in hand
  std::int32_t skipped = 0;  // entities whose references no longer hold
  // These dimensions are still recreated and stored; only their text words stay as they were.
  std::int32_t text_kept = 0;  // dimensions whose old value text was not found
};
RecreationRun run;

// A copy of the record, not a view of it: reading a reference replaces the resident entity and
// ENTHDR, and the words of the dimension in hand must outlast that.
struct Entity {
  std::int32_t type = 0, subtype = 0, view = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};

Entity read_entity(std::int32_t id) {
  eu04(id);
  Entity e;
  e.type = ENTHDR.entity_type;
  e.subtype = ENTHDR.subtype;
  e.view = ENTHDR.view;
  e.ints = resident_int_data();
  e.reals = resident_real_data();
  return e;
}

// A word past the record's end, or at index -1, reads as 0, so short records need no check on
// reading. Writes through reals[...] have no such guard and rely on min_reals or on a size test of
// their own.
float word(const std::vector<float>& r, std::int32_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < r.size() ? r[static_cast<std::size_t>(k)] : 0.0f;
}
std::int32_t iword(const std::vector<std::int32_t>& w, std::int32_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < w.size() ? w[static_cast<std::size_t>(k)] : 0;
}

// Ids kept in real words are cut back to integers; a float holds whole numbers exactly up to
// 16,777,216.
std::int32_t reference_id(const Entity& e, const RecreationReferences& r, std::int32_t n) {
  return r.int_ids ? iword(e.ints, r.id_word[n]) : static_cast<std::int32_t>(word(e.reals, r.id_word[n]));
}

// The entity's references all name live geometry of an accepted type.
bool references_hold(const Entity& e, const RecreationReferences& r) {
  // This comes first because the recreate functions index the real words directly once an entity
  // has passed here.
  if (static_cast<std::int32_t>(e.reals.size()) < r.min_reals) return false;
  // Bits 15 to 17 of integer word 1: a word of 0x30000 gives code 6.
  const std::int32_t attach = (iword(e.ints, 1) >> 15) & 7;
  for (std::int32_t n = 0; n < r.count; ++n) {
    const std::int32_t id = reference_id(e, r, n);
    if (id == 0) return false;
    // Starts as a failure, so the id counts as good only if eu30 sets the status to 0.
    std::int32_t status = 1;
    eu30(id, status);
    if (status != 0 || !is_live_entity(id)) return false;
    eu02(id);
    if (!recreation_reference_accepted(e.type, ENTHDR.entity_type, attach)) return false;
  }
  return true;
}

// The curve parameter of a dimension's pick code on reference `id`: the
// builders store which end of a curve they measured (0 its first, 1 its
// second), which is the curve's stored range parameter there (a line's 0
// and 1, an arc's start and end angles); points and centerline arms take
// the code as it is.
float parameter_of_pick_code(std::int32_t id, float code) {
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_POINT || type == TYPE_CENTRE_MARK) return code;
  eu04(id);
  const std::vector<float> w = resident_real_data();
  if (w.size() < 2) return code;
  // For an arc running from 0.5 to 2.0 radians, code 1 gives 2.0 and code 0 gives 0.5. Splitting
  // at one half avoids comparing floats for equality.
  return code >= 0.5f ? w[RANGE_END] : w[RANGE_START];
}

// Reference n evaluated at its parameter, in the current view.
void reference_point(const Entity& e, const RecreationReferences& r, std::int32_t n, float out[3]) {
  const std::int32_t id = reference_id(e, r, n);
  float p[6] = {};
  evcur(-1, id, parameter_of_pick_code(id, word(e.reals, r.param_word[n])), p);
  // The header is read again for the view the reference lies in. Its point is mapped only when
  // that differs from the current view, which the caller has set to the dimension's own view
  // beforehand.
  eu02(id);
  if (ENTHDR.view != VIEWST.current_view) {
    float m[12];
    gm14(ENTHDR.view, VIEWST.current_view, m);
    gm15(p, m, out);
  } else {
    std::copy(p, p + 3, out);
  }
}

// The text's box of a dimension moved inward by the text gap.
void inset_text_box(const Entity& e, std::int32_t ratio_word, std::int32_t count_word, std::int32_t font_word,
                    float box[4]) {
  const float origin[3] = {word(e.reals, 0), word(e.reals, 1), word(e.reals, 2)};
  const float ratios[3] = {word(e.reals, ratio_word), word(e.reals, ratio_word + 1), word(e.reals, ratio_word + 2)};
  std::span<const std::int32_t> record;
  if (static_cast<std::size_t>(count_word) < e.ints.size())
    record = std::span<const std::int32_t>(e.ints).subspan(static_cast<std::size_t>(count_word));
  // Laid out with no gap of its own and then drawn in by the text gap on each side: with a gap of
  // 2, a box from 10 to 30 becomes 12 to 28.
  const TextLayout t = layout_text_string(origin, ratios, record, iword(e.ints, font_word), 0.0f);
  const float g = CMDSTA.text_dim_gap;
  box[0] = t.box[0] + g, box[1] = t.box[1] + g, box[2] = t.box[2] - g, box[3] = t.box[3] - g;
}

void end_command() {
  CMDSTA.step = STEP_START;
  ig08(CLEAR_MESSAGE_LINE);
  // Shown after the message line is cleared, or it would be wiped at once. A run with nothing
  // skipped and no text kept ends without a message.
  if (run.skipped > 0 || run.text_kept > 0) {
    const std::string m = "Skipped " + std::to_string(run.skipped) + ", Texts Kept " + std::to_string(run.text_kept);
    Prompt36 message(m);
    ig01(MESSAGE_AREA, message);
  }
  // Leaves the command; next_entity counts on not getting control back from here once the list is
  // used up.
  transfer_to_link(2);
}

// ---- The kinds ----

// Stores the recomputed words under the same id (so groups, properties and
// frames that name it still do), journals the state before the layout and
// lays it out; the layout re-enters the command at `step`.
[[noreturn]] void store_and_lay_out(const Entity& e, const std::vector<std::int32_t>& ints, std::vector<float>& reals,
                                    std::int32_t mode, std::int32_t step) {
  std::int32_t status = 0;
  eu11a(run.id, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
        reals.data(), status);
  write_journal_record('R', run.id, 0);
  CONWRK.layout_entity = run.id;
  CONWRK.layout_mode = mode;
  CONWRK.text_step = 1;
  CONREAL.real_params[0] = word(reals, 0);
  CONREAL.real_params[1] = word(reals, 1);
  // Has to be set before the layout is called, because a layout that succeeds does not come back
  // to this function.
  CMDSTA.step = step;
  (void)e;
  layout_drafting_entity();
  // The entity could not be laid out: go on with the next one.
  CMDSTA.step = STEP_NEXT;
  eg08(run.id);
}

// The value text rewritten for `value`; a text that does not hold its old
// number is kept and counted.
std::vector<std::int32_t> rewritten(const Entity& e, float value) {
  // The text is matched against the old words in e, which is why the callers put their new values
  // in a separate copy of the real words.
  const RewrittenValue v = rewrite_value_text(e.type, e.ints, e.reals, value);
  if (!v.found) ++run.text_kept;
  return v.ints;
}

[[noreturn]] void recreate_two_points(Entity& e, const RecreationReferences& r) {
  const std::int32_t view = VIEWST.current_view;
  // reference_point maps into the current view, so the dimension's own view stands in for it
  // during the two calls. The shared word is put back before the layout or any drawing can see it.
  VIEWST.current_view = e.view;
  float p1[3], p2[3];
  reference_point(e, r, 0, p1);
  reference_point(e, r, 1, p2);
  VIEWST.current_view = view;
  // Word positions of the linear dimension, replaced below for the ordinate and running kinds; all
  // three share the count word 4 and the font word 3. Only the low two bits of the kind word count
  // for those other two.
  std::int32_t ratio = 16, count = 4, font = 3, clearance = 25, value_word = 26;
  std::int32_t kind = iword(e.ints, 0), mode = LAYOUT_LINEAR, step = STEP_LINEAR_LAID_OUT;
  const float gap = CMDSTA.text_dim_gap;
  Entity measured = e;
  if (e.type == TYPE_ORDINATE_DIMENSION) {
    ratio = 12, clearance = 16, value_word = 21, kind = kind & 3;
    mode = LAYOUT_ORDINATE, step = STEP_ORDINATE_LAID_OUT;
    if (measured.reals.size() > 15) measured.reals[15] = gap;
  } else if (e.type == TYPE_RUNNING_DIMENSION) {
    ratio = 14, clearance = 18, value_word = 19, kind = kind & 3;
    mode = LAYOUT_RUNNING, step = STEP_RUNNING_LAID_OUT;
    if (measured.reals.size() > 17) measured.reals[17] = gap;
  }
  float box[4];
  inset_text_box(measured, ratio, count, font, box);
  const float old_p[4] = {word(e.reals, 3), word(e.reals, 4), word(e.reals, 5), word(e.reals, 6)};
  const float new_p[4] = {p1[0], p1[1], p2[0], p2[1]};
  const float text[2] = {word(e.reals, 0), word(e.reals, 1)};
  // Bits 14 and 15 of the font word; the value 3, which has no placement rule, is taken as 2.
  const std::int32_t j = std::clamp((iword(e.ints, 3) >> 14) & 3, 0, 2);
  // The clearance is three times the stored word, so 0.125 asks for 0.375. The direction in word
  // 40 matters to linear dimensions alone, whose records must have at least 41 real words; for
  // shorter records it reads as 0 and goes unused.
  const RecreatedPlace place =
      recreated_linear_place(e.type, kind, old_p, new_p, text, box, 3.0f * word(e.reals, clearance), j,
                             ((iword(e.ints, 3) >> 16) & 1) != 0, word(e.reals, 40));
  // The value word holds the measure before the division by the geometry
  // scale, as each of these dimensions stores it when it is made.
  const float value = place.value;
  std::vector<float> reals = e.reals;
  reals[0] = place.text[0], reals[1] = place.text[1];
  reals[3] = p1[0], reals[4] = p1[1], reals[5] = p2[0], reals[6] = p2[1];
  const std::vector<std::int32_t> ints = rewritten(e, value);
  reals[static_cast<std::size_t>(value_word)] = value;
  store_and_lay_out(e, ints, reals, mode, step);
}

[[noreturn]] void recreate_diameter(Entity& e) {
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = e.view;
  float circle[4];
  gm04(iword(e.ints, 1), circle);
  VIEWST.current_view = view;
  std::vector<float> reals = e.reals;
  float a[2], b[2];
  // The two points lie opposite each other on the circle, at 45 and 225 degrees. For centre (10,
  // 10) and radius 5 they are about (13.54, 13.54) and (6.46, 6.46), and the value is 10.
  gm08(a, circle, circle[3], 45.0f * CMDSTA.deg_to_rad);
  gm08(b, circle, circle[3], 225.0f * CMDSTA.deg_to_rad);
  reals[3] = a[0], reals[4] = a[1], reals[5] = b[0], reals[6] = b[1];
  const float value = 2.0f * circle[3];
  const std::vector<std::int32_t> ints = rewritten(e, value);
  // The table asks for only 17 real words of a diameter dimension, so the value word may be
  // absent.
  if (reals.size() > 21) reals[21] = value;
  store_and_lay_out(e, ints, reals, LAYOUT_DIAMETER, STEP_DIAMETER_LAID_OUT);
}

[[noreturn]] void recreate_angular(Entity& e, const RecreationReferences& r) {
  float p[2][6] = {}, q[2][6] = {};
  for (std::int32_t n = 0; n < 2; ++n) {
    const std::int32_t id = reference_id(e, r, n);
    const float t = word(e.reals, r.param_word[n]);
    evcur(-1, id, t, p[n]);
    // A line's parameter runs from 0 to 1, so 1 - t is its other end: p holds the picked ends and
    // q the far ones, and each leg's direction runs from q to p.
    evcur(-1, id, 1.0f - t, q[n]);
  }
  const float segs[8] = {p[0][0], p[0][1], q[0][0], q[0][1], p[1][0], p[1][1], q[1][0], q[1][1]};
  float vertex[2] = {0, 0}, t1 = 0, t2 = 0;
  std::int32_t code = 0;
  gm02l(segs, vertex, code, t1, t2);
  if (code == 0) {
    // Lines made parallel: the dimension stays as it was.
    CMDSTA.step = STEP_NEXT;
    // The dimension was erased before this step, so it goes through eg08 even though its words
    // have not changed; otherwise it would stay off the screen.
    eg08(run.id);
  }
  float d[2][2];
  float a[2];
  for (std::int32_t n = 0; n < 2; ++n) {
    d[n][0] = p[n][0] - q[n][0], d[n][1] = p[n][1] - q[n][1];
    a[n] = at2pi(d[n][1], d[n][0]);
    gm13(d[n]);
  }
  // The angle is measured from the first leg round to the second in the positive sense. Legs at
  // 350 and 20 degrees make the second 380, and the value is 30, not -330.
  if (a[0] > a[1]) a[1] += 2.0f * CMDSTA.pi;
  const float value = (a[1] - a[0]) * CMDSTA.rad_to_deg;
  std::vector<float> reals = e.reals;
  reals[3] = vertex[0], reals[4] = vertex[1];
  reals[7] = d[0][0], reals[8] = d[0][1], reals[9] = d[1][0], reals[10] = d[1][1];
  reals[14] = p[0][0], reals[15] = p[0][1], reals[16] = p[1][0], reals[17] = p[1][1];
  // The leg angles are stored in radians, while the value in word 26 is in degrees.
  reals[18] = a[0], reals[19] = a[1];
  const std::vector<std::int32_t> ints = rewritten(e, value);
  reals[26] = value;
  store_and_lay_out(e, ints, reals, LAYOUT_ANGULAR, STEP_ANGULAR_LAID_OUT);
}

[[noreturn]] void recreate_radius(Entity& e, const RecreationReferences& r) {
  const std::int32_t arc = reference_id(e, r, 0);
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = e.view;
  float circle[4];
  gm04(arc, circle);
  VIEWST.current_view = view;
  const float radius = circle[3];
  std::vector<float> reals = e.reals;
  const float c[3] = {circle[0], circle[1], radius};
  // Text that starts inside the circle gets a new leader worked out from its box; otherwise only
  // the arrow point is moved onto the new circle.
  const bool inside = std::hypot(word(e.reals, 0) - circle[0], word(e.reals, 1) - circle[1]) < radius;
  if (inside) {
    float h = word(e.reals, 14);
    // A record without a usable gap of its own falls back on the current one.
    if (h <= 0.0f) h = CMDSTA.text_dim_gap;
    const float origin[3] = {e.reals[0], e.reals[1], e.reals[2]};
    const float ratios[3] = {e.reals[11], e.reals[12], e.reals[13]};
    const auto record = std::span<const std::int32_t>(e.ints).subspan(std::min<std::size_t>(2, e.ints.size()));
    const TextLayout t = layout_text_string(origin, ratios, record, iword(e.ints, 1), h);
    // The box's width without its padding, that is the width of the text itself. For a box from 0
    // to 14 with h = 2 it is 10, so the text's left side starts at 2, at -3 when centred and at -8
    // for justification 2.
    const float slack = (t.box[2] - t.box[0]) - 2.0f * h;
    const std::int32_t j = (iword(e.ints, 1) >> 14) & 3;
    float at[3] = {t.box[0] + h, t.box[1] + h, e.reals[2]};
    if (j == 1) at[0] -= slack / 2.0f;
    if (j == 2) at[0] -= slack;
    float saved[3];
    std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), saved);
    const float saved_gap = CMDSTA.text_dim_gap;
    // The entity's own ratios and gap stand in for the current settings during the gap computation
    // only. They must be put back afterwards, or text made later would take them over.
    std::copy(ratios, ratios + 3, CMDSTA.char_ratios);
    CMDSTA.text_dim_gap = h;
    float middle[2] = {0, 0}, gap = 0;
    const float centre[2] = {circle[0], circle[1]};
    compute_text_gap_radial(centre, at, record, iword(e.ints, 1), middle, gap);
    std::copy(saved, saved + 3, CMDSTA.char_ratios);
    CMDSTA.text_dim_gap = saved_gap;
    reals[6] = middle[0], reals[7] = middle[1];
    float arrow[2];
    gm01c(c, middle, arrow);
    reals[3] = arrow[0], reals[4] = arrow[1];
    reals[5] = gap / 2.0f;
  } else {
    const float towards[2] = {word(e.reals, 5), word(e.reals, 7)};
    float arrow[2];
    gm01c(c, towards, arrow);
    reals[3] = arrow[0], reals[4] = arrow[1];
  }
  reals[8] = circle[0], reals[9] = circle[1];
  VIEWST.current_view = VIEWST.work_view;
  const std::int32_t request[2] = {1, arc};
  const float at[2] = {reals[3], reals[4]};
  float t = 0;
  std::int32_t flag = 0;
  evcxt(request, at, t, flag);
  VIEWST.current_view = view;
  // The same word the reference table names for the radius parameter, kept in step with the new
  // arrow point.
  reals[21] = t;
  // The value word holds the radius divided by the geometry scale, as the
  // radius dimension stores it when it is made.
  const float scale = word(e.reals, 25);
  // A radius of 50 at scale 2 is stored as 25; a scale of 0, or a missing one, leaves the radius
  // undivided.
  const float value = scale != 0.0f ? radius / scale : radius;
  const std::vector<std::int32_t> ints = rewritten(e, value);
  reals[22] = value;
  std::int32_t status = 0;
  eu11a(run.id, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
        reals.data(), status);
  // A radius dimension has no layout step: its points and leader are already final, so it is drawn
  // and the run goes on.
  CMDSTA.step = STEP_NEXT;
  eg08(run.id);
}

// Labels, balloons and tolerance frames: the arrow point follows the
// reference, patched in place.
[[noreturn]] void recreate_arrow_point(Entity& e, const RecreationReferences& r) {
  const std::int32_t id = reference_id(e, r, 0);
  float p[6] = {};
  evcur(-1, id, word(e.reals, r.param_word[0]), p);
  // These are the bits the builders set as LABEL_TO_ARC_CENTRE in the label's flags word and
  // BALLOON_FROM_ARC_CENTRE in the balloon's format word.
  const bool on_circle = (e.type == TYPE_LABEL && (iword(e.ints, 0) & 4) != 0) ||
                         (e.type == TYPE_BALLOON && ((iword(e.ints, 1) >> 22) & 1) != 0);
  if (on_circle) {
    eu04(id);
    const std::vector<float> circle = resident_real_data();
    if (circle.size() >= 6) {
      // The arrow point is put where the line from the arc's centre to words 5 and 6 crosses the
      // circle, in place of the point at the stored parameter. For centre (0, 0), radius 5 and
      // words (30, 40), the direction is (0.6, 0.8) and the point (3, 4).
      float u[2] = {word(e.reals, 5) - circle[2], word(e.reals, 6) - circle[3]};
      gm13(u);
      const float centre[2] = {circle[2], circle[3]};
      gm51(centre, circle[5], u, p);
    }
  }
  // Labels and balloons hold the arrow point in real words 3 and 4, a tolerance frame of subtype 1
  // in 5 and 6, and other frames in 9 and 10.
  std::size_t at = 3;
  if (e.type == TYPE_TOLERANCE_FRAME) at = e.subtype == 1 ? 5 : 9;
  std::vector<float> reals = e.reals;
  reals[at] = p[0], reals[at + 1] = p[1];
  // Recorded before the words are written, while the stored entity still has its old arrow point.
  write_journal_record('R', run.id, 0);
  // The reference may be the resident entity by now. Without this reload, write_resident_data
  // would put the annotation's words into the reference's record.
  eu04(run.id);
  write_resident_data(e.ints.data(), static_cast<std::int32_t>(e.ints.size()), reals.data(),
                      static_cast<std::int32_t>(reals.size()));
  if (e.type == TYPE_TOLERANCE_FRAME) {
    CONWRK.layout_entity = run.id;
    CONWRK.layout_mode = LAYOUT_TOLERANCE_FRAME;
    CONWRK.text_step = 1;
    CONREAL.real_params[0] = reals[0];
    CONREAL.real_params[1] = reals[1];
    CMDSTA.step = STEP_FRAME_LAID_OUT;
    layout_drafting_entity();
  }
  CMDSTA.step = STEP_NEXT;
  eg08(run.id);
}

[[noreturn]] void recreate_centerline(Entity& e) {
  eu04(iword(e.ints, 1));
  const std::vector<float> ref = resident_real_data();
  std::vector<float> reals = e.reals;
  // The centre mark's row sets no least word count, so both records are checked here; if either is
  // too short, the old words are written back unchanged.
  if (ref.size() > 5 && reals.size() > 3) reals[3] = ref[5];
  // Journalled like every other in-place change, so undo gives the old size.
  write_journal_record('R', run.id, 0);
  eu04(run.id);
  write_resident_data(e.ints.data(), static_cast<std::int32_t>(e.ints.size()), reals.data(),
                      static_cast<std::int32_t>(reals.size()));
  CMDSTA.step = STEP_NEXT;
  eg08(run.id);
}

[[noreturn]] void recreate_erased() {
  // Undoes the two settings next_entity made for the erasing pass, so that the entity is drawn
  // normally from here on.
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  Entity e = read_entity(run.id);
  // Not null here: next_entity sends an entity to this step only after finding its row. The cases
  // below need no break, because none of the recreate functions returns.
  const RecreationReferences* r = recreation_references(e.type, e.subtype);
  switch (e.type) {
    case TYPE_LINEAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: recreate_two_points(e, *r);
    case TYPE_DIAMETER_DIMENSION: recreate_diameter(e);
    case TYPE_ANGULAR_DIMENSION: recreate_angular(e, *r);
    case TYPE_RADIUS_DIMENSION: recreate_radius(e, *r);
    case TYPE_CENTRE_MARK: recreate_centerline(e);
    default: recreate_arrow_point(e, *r);
  }
}

// ---- The step machine ----

[[noreturn]] void next_entity() {
  // Runs until an entity can be recreated or the list ends. Entities that are gone or whose
  // references fail are counted as skipped, and they stay on the screen because nothing is erased
  // before the checks pass.
  for (;;) {
    if (++run.position > run.chosen) end_command();
    run.id = listed_id(LIST_OFFSET, run.position);
    if (run.id <= 0 || !is_live_entity(run.id)) {
      ++run.skipped;
      continue;
    }
    eg07(run.id, 0);
    eu02(run.id);
    const RecreationReferences* r = recreation_references(ENTHDR.entity_type, ENTHDR.subtype);
    if (r == nullptr) continue;
    const Entity e = read_entity(run.id);
    if (!references_hold(e, *r)) {
      ++run.skipped;
      continue;
    }
    // The step and the erasing settings must be in place before eg08, which leaves the command;
    // recreate_erased takes over on the next entry.
    CMDSTA.step = STEP_ERASED;
    SYSMOD.highlight_mode = 1;
    CMDSTA.list_redraw = 1;
    eg08(run.id);
  }
}

}  // namespace

void run_auto_recreation_cmd() {
  ICNTL.help_context = HELP_AUTO_RECREATION;
  switch (CMDSTA.step) {
    case STEP_CHOSEN:
      SYSMOD.position_wait = 0;
      if (CMDSTA.key_status >= 0) end_command();
      // The counts and the position start afresh for each selection; chosen is filled in only
      // after this reset.
      run = RecreationRun{};
      // The reply carries the number of entities selected, held to what the id list was asked to
      // take.
      run.chosen = std::clamp(CMDSTA.reply, 0, MOST_CHOSEN);
      next_entity();
    case STEP_NEXT:
    case STEP_LINEAR_LAID_OUT:
    case STEP_ORDINATE_LAID_OUT:
    case STEP_RUNNING_LAID_OUT:
    case STEP_DIAMETER_LAID_OUT:
    case STEP_ANGULAR_LAID_OUT:
    case STEP_FRAME_LAID_OUT: next_entity();
    case STEP_ERASED: recreate_erased();
    // Any other step, a first entry included, falls through to the selection prompt below.
    default: break;
  }
  Prompt36 title("Automatic Recreation");
  ig01(MESSAGE_AREA, title);
  // Set before the selection is asked for, so that the answer arrives at STEP_CHOSEN.
  CMDSTA.step = STEP_CHOSEN;
  CMDSTA.option_word = 0;
  pick_only_types(2, RECREATED_TYPES);
  SYSMOD.position_wait = 1;
  ig10(MOST_CHOSEN, 8, LIST_OFFSET, 1);
}
