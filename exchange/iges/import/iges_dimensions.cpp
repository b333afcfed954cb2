// The IGES converters of the dimensions: linear (216), radius (222),
// diameter (206), angular (202), ordinate (218) and point (220) dimensions,
// and general symbols (228). Their leaders, witness lines and text are read
// as iges_annotations.cpp reads them for every annotation.
//
// Sections: linear dimensions; radius and diameter dimensions; angular
// dimensions; ordinate dimensions; point dimensions and general symbols.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/text_gap.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"
#include "exchange/iges/import/iges_annotation_parts.h"
#include "exchange/iges/import/iges_annotations.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_parameters.h"
#include "exchange/iges/import/iges_update_records.h"
#include "platform/units/units.h"

using namespace iges_annotation;

// ---- Linear dimensions ----

namespace {

// The view placement of the vendor-5 and vendor-12 dimensions: each point
// (x, y at the given words, z = `z`) through the owner's view matrix and
// scale, plus the drawing view's offset where the view is listed.
void place_through_owner_view(float* r, std::initializer_list<std::pair<int, int>> points, float z) {
  // The offset comes from the listed drawing view, and the words of r are rewritten only when that
  // view is found. For an unlisted view they keep their values, whatever gm15 gave.
  const IgesDrawingView* d = iges_drawing_view_of(iges_note_state.view);
  for (const auto& [x, y] : points) {
    float p[3] = {r[x], r[y], z};
    gm15(p, iges_note_state.matrix, p);
    if (!d) continue;
    r[x] = p[0] * iges_note_state.scale + d->x_offset;
    r[y] = p[1] * iges_note_state.scale + d->y_offset;
  }
}

bool vendor_5_or_12() { return SYSMOD.iges_vendor == IGES_VENDOR_CADAM || SYSMOD.iges_vendor == 12; }

// The update record of a dimension: its text words (at most the count and
// two words) and the reals compared.
bool unchanged_dimension(std::int32_t type, const std::vector<std::int32_t>& text, std::vector<float> reals,
                         IgesUpdateRecord& now) {
  // The record is filled for every vendor before the vendor test, since make_dimension takes it
  // afterwards in either case. Text shorter than three words is padded with zeros up to six, and
  // so are the reals.
  now = IgesUpdateRecord{};
  now.ints.assign(text.begin(), text.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(text.size())));
  now.ints.resize(6, 0);
  // Counted before the padding, so the header tells how many reals were really given: the four of
  // a radius dimension count as 4 although six are stored.
  const auto compared = static_cast<std::int32_t>(reals.size());
  reals.resize(6, 0.0f);
  // The last header word is the entity id. It is 0 while the record is compared, because no entity
  // exists yet; make_dimension fills it in.
  const std::int32_t header[6] = {type, static_cast<std::int32_t>(text.size()), 1, compared, 1, 0};
  std::copy_n(header, 6, now.header);
  now.reals = reals;
  if (SYSMOD.iges_vendor != IGES_VENDOR_PRO_ENGINEER) return false;
  if (ICNTL.iges_colour_override > 0) SYSMOD.colour_used = 1;
  return ICNTL.iges_update_choice == 1 && iges_record_unchanged_in_previous_import(now);
}

// Creates the entity and then completes the record that unchanged_dimension prepared, so that call
// has to come first. The record is written only when its unit is open, and a failed creation (id
// 0) leaves neither a record nor a kept entity.
std::int32_t make_dimension(std::int32_t type, const std::vector<std::int32_t>& ints, std::span<const float> reals,
                            IgesUpdateRecord& record) {
  std::int32_t id = 0, st = 0;
  eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, st);
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER && id > 0) {
    record.header[5] = id;
    if (units::is_open(IGES_UPDATE_UNIT_THIS)) (void)write_iges_update_record(IGES_UPDATE_UNIT_THIS, record);
    if (ICNTL.iges_update_mode == 2) iges_kept_entities.push_back(id);
  }
  return id;
}

}  // namespace

namespace {

// One side of a linear dimension as it is worked out.
struct Side {
  float arrow[2] = {};
  float point[2] = {};  // the measured point
  float direction[2] = {};
  float h = 0, leader = 0;
  std::vector<std::array<float, 2>> tail;
};

// Exchanges the two sides together with their suppression bits: 1 becomes 2 and 2 becomes 1. The
// values 0 and 3 say the same of both sides and stay as they are.
void swap_sides(Side& a, Side& b, std::int32_t& suppressed) {
  std::swap(a, b);
  if (suppressed == 1 || suppressed == 2) suppressed ^= 3;
}

float distance(const float* p, const float* q) { return std::hypot(p[0] - q[0], p[1] - q[1]); }

// The distance from p to the line through the witness line's visible part.
float off_line(const IgesWitnessLine& w, const float* p) {
  const float seg[4] = {w.b[0], w.b[1], w.c[0], w.c[1]};
  float foot[2];
  gm01a(seg, p, foot);
  return distance(p, foot);
}

}  // namespace

// Builds the entity in stages: text, leaders, direction, arrow and text position, witness lines,
// order of the sides, then the integer and real words. Each stage uses the results of the ones
// before it, the tail points and arrowheads above all. A part that cannot be read ends the
// conversion with its status before anything is created for the dimension itself.
void convert_iges_216(std::int32_t& status) {
  const AnnotationOpening opening(status);
  if (!opening.placed) return;
  const IgesDirectoryEntry& dim = opening.entry;
  const bool had_view = opening.had_view;
  const IgesPlacement& placement = opening.placement;
  std::int32_t ptr[5] = {};
  if ((status = read_ints(ptr, dim.parameter_pointer)) != 0) return;
  // The note and both leaders must name entries. The two witness lines may be 0, which means the
  // side has none, but a pointer that is not 0 has to be valid as well.
  for (int k = 0; k < 3; ++k)
    if (!iges_pointer_names_entry(ptr[k])) return;
  for (int k = 3; k < 5; ++k)
    if (ptr[k] != 0 && !iges_pointer_names_entry(ptr[k])) return;
  // Emptied before the text is read, so that the loop at the end does not move notes left over
  // from an earlier dimension.
  iges_dimension_notes.clear();
  const std::int32_t note_form = owner_text(ptr[0], TYPE_LINEAR_DIMENSION, DIMENSION_CHARS, true);
  // A copy is taken because the pending note is shared by all the annotation converters; the rest
  // of this function works from the copy alone.
  const IgesPendingNote text = iges_pending_note;
  const std::int32_t text_view = VIEWST.current_view;
  float r[41] = {};
  r[0] = text.reals[0];
  r[1] = text.reals[1];
  r[2] = text.reals[2];
  r[15] = text.reals[3];
  std::copy_n(text.reals + 5, 3, r + 16);
  r[19] = text.reals[4];
  r[20] = r[2] * 5.0f / 6.0f;
  r[21] = r[22] = 1.0f;
  r[23] = r[24] = -1.0f;
  r[29] = 1.0f;
  const float t1 = static_cast<float>(static_cast<double>(CMDSTA.point_tolerance) * 0.1);
  IgesLeader l1, l2;
  if ((status = read_iges_leader(ptr[1], 4, placement.translation, l1)) != 0) return;
  if ((status = read_iges_leader(ptr[2], 4, placement.translation, l2)) != 0) return;
  // The leaders are taken in order, so the second one's head height is what remains in r[25].
  for (const IgesLeader* l : {&l1, &l2}) {
    r[25] = l->head_height;
    if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = r[25];
  }
  // A leader without tail points gets its own arrowhead as its tail. That keeps tail[0] valid
  // everywhere below and gives the leader a length of 0.
  if (l1.tail.empty()) l1.tail.push_back({l1.head[0], l1.head[1]});
  if (l2.tail.empty()) l2.tail.push_back({l2.head[0], l2.head[1]});
  Side s1, s2;
  std::copy_n(l1.head, 2, s1.arrow);
  std::copy_n(l2.head, 2, s2.arrow);
  s1.tail = l1.tail;
  s2.tail = l2.tail;
  const std::array<float, 2> T1 = l1.tail[0], T2 = l2.tail[0];
  // The kind is 1 when head and tail share their y, 2 when they share their x and 3 otherwise. A
  // head at (0, 0) with its tail at (5, 0) gives 1, a tail at (3, 4) gives 3. Once the first
  // leader has any length it decides alone, even when the answer is 3.
  std::int32_t kind = 3;
  bool decided = false;
  bool has_bend = false;
  float bend[2] = {};
  // The bend is the last of the 2 or 3 tail points that na announces. A point at exactly (0, 0)
  // counts as no bend. The second leader is asked later, so its bend replaces one found on the
  // first.
  auto bend_of = [&](const IgesLeader& l) {
    if ((l.na == 2 || l.na == 3) && l.tail.size() >= static_cast<std::size_t>(l.na)) {
      const auto& b = l.tail[static_cast<std::size_t>(l.na - 1)];
      if (b[0] != 0.0f || b[1] != 0.0f) {
        bend[0] = b[0];
        bend[1] = b[1];
        has_bend = true;
        return true;
      }
    }
    return false;
  };
  // With three tail points the length runs to the second of them, otherwise to the first. A head
  // at (0, 0) with the tail (0, 1), (0, 4), (2, 4) gives 4, and (2, 4) is the bend.
  auto leader_length = [](const IgesLeader& l) {
    const auto& q = l.na == 3 && l.tail.size() > 1 ? l.tail[1] : l.tail[0];
    return std::hypot(q[0] - l.head[0], q[1] - l.head[1]);
  };
  (void)bend_of(l1);
  s1.leader = leader_length(l1);
  if (l1.head[0] != T1[0] || l1.head[1] != T1[1]) {
    if (std::fabs(l1.head[1] - T1[1]) <= t1) kind = 1;
    if (std::fabs(l1.head[0] - T1[0]) <= t1) kind = 2;
    decided = true;
  }
  if (std::fabs(l1.head[1] - l2.head[1]) < 0.001f) r[19] = 0.0f;
  bool text_side = false;
  if (bend_of(l2)) text_side = true;
  s2.leader = leader_length(l2);
  // Reached when the first leader has no length. If the second has none either, both tests hold
  // and the later one wins, leaving kind 2.
  if (!decided) {
    if (std::fabs(l2.head[1] - T2[1]) <= t1) kind = 1;
    if (std::fabs(l2.head[0] - T2[0]) <= t1) kind = 2;
  }
  const float* A1 = l1.head;
  const float* A2 = l2.head;
  // c is 1 when the second leader runs outward, past both arrowheads, and 0 when it runs between
  // them. For kind 1 with arrowheads at x = 0 and x = 10, a tail at x = 13 gives 1 and a tail at x
  // = 6 gives 0. The other kinds compare y instead.
  std::int32_t c = 0;
  if (kind == 1)
    c = (A1[0] < A2[0] && A2[0] < T2[0]) || (T2[0] < A2[0] && A2[0] < A1[0]) ? 1 : 0;
  else
    c = (T2[1] > A1[1] && T2[1] > A2[1]) || (T2[1] < A1[1] && T2[1] < A2[1]) ? 1 : 0;
  const bool outside = kind == 1 ? (r[0] > A1[0] && r[0] > A2[0]) || (r[0] < A1[0] && r[0] < A2[0])
                                 : (r[1] > A1[1] && r[1] > A2[1]) || (r[1] < A1[1] && r[1] < A2[1]);
  // Text beyond both arrowheads raises c to 2 or 3. For kind 1 an outward leader (1) gives 2 and
  // an inward one (0) gives 3. For the other kinds 2 also requires that the second tail is no
  // farther from the second arrowhead than from the first.
  if (outside) {
    if (kind == 1)
      c = c == 0 ? 3 : 2;
    else if (c == 0 || std::hypot(T2[0] - A2[0], T2[1] - A2[1]) > std::hypot(T2[0] - A1[0], T2[1] - A1[1]))
      c = 3;
    else
      c = 2;
  }
  float Q[2] = {0, 0};
  // With the text outside, the first leader's tail is the provisional end point for the text's
  // leader. It is replaced by T2 if the sides are exchanged, and by the bend if there is one.
  if (c >= 2) {
    Q[0] = T1[0];
    Q[1] = T1[1];
  }
  // Witness lines.
  std::int32_t suppressed = 0;
  // In `suppressed`, bit 1 stands for the first side's witness line and bit 2 for the second's. A
  // bit is set when the line is absent or blanked.
  IgesWitnessLine w1, w2;
  const bool has_w1 = ptr[3] != 0, has_w2 = ptr[4] != 0;
  auto witness = [&](std::int32_t de, IgesWitnessLine& w, Side& s, std::int32_t bit) {
    if ((status = read_iges_witness_line(de, placement.translation, w)) != 0) return false;
    float d[2] = {w.c[0] - w.b[0], w.c[1] - w.b[1]};
    if (d[0] != 0.0f || d[1] != 0.0f) gm13(d);
    // When the first two points coincide, the file gives no gap, so the measured point is set back
    // from b by the current witness gap, against the line's direction. With b at (0, 0), direction
    // (0, 1) and a gap of 0.1 it becomes (0, -0.1).
    if (w.a[0] == w.b[0] && w.a[1] == w.b[1]) {
      w.a[0] = w.b[0] - CMDSTA.witness_gap * d[0];
      w.a[1] = w.b[1] - CMDSTA.witness_gap * d[1];
    }
    std::copy_n(w.a, 2, s.point);
    std::copy_n(d, 2, s.direction);
    if (w.blanked) suppressed |= bit;
    return true;
  };
  // A side without a witness line measures from its own arrowhead. Its h then comes out as 0,
  // which the matching below reads as "no line here".
  if (!has_w1) {
    suppressed |= 1;
    std::copy_n(A1, 2, s1.point);
  } else if (!witness(ptr[3], w1, s1, 1)) {
    return;
  }
  if (!has_w2) {
    // A single witness line listed first can still belong to the second arrowhead. If A2 lies on
    // it within the point tolerance, its point and direction move to side 2, and side 1 becomes
    // the suppressed one, measured from its arrowhead.
    if (has_w1 && off_line(w1, A2) <= CMDSTA.point_tolerance) {
      suppressed = 1;
      std::copy_n(s1.point, 2, s2.point);
      std::copy_n(s1.direction, 2, s2.direction);
      std::copy_n(A1, 2, s1.point);
      std::swap(s1.leader, s2.leader);
      // The matching below probes w2 when side 1 has no height, so w2 must hold the line that was
      // just moved.
      w2 = w1;
    } else {
      suppressed |= 2;
      std::copy_n(A2, 2, s2.point);
    }
  } else if (!witness(ptr[4], w2, s2, 2)) {
    return;
  }
  s1.h = distance(s1.arrow, s1.point);
  s2.h = distance(s2.arrow, s2.point);
  // Each witness line goes with the arrowhead nearer to it.
  const IgesWitnessLine* probe = s1.h != 0.0f ? &w1 : (s2.h != 0.0f ? &w2 : nullptr);
  if (probe) {
    const float e1 = off_line(*probe, A1), e2 = off_line(*probe, A2);
    // Only the witness data changes sides here; arrows, tails and leader lengths stay. For that
    // reason a side left without a line takes its own arrowhead as its point, and a remaining
    // height is measured again from the arrow it now belongs to.
    if (s1.h != 0.0f ? e2 < e1 : e1 < e2) {
      std::swap(s1.point, s2.point);
      std::swap(s1.direction, s2.direction);
      std::swap(s1.h, s2.h);
      if (s1.h == 0.0f) std::copy_n(A1, 2, s1.point);
      if (s2.h == 0.0f) std::copy_n(A2, 2, s2.point);
      if (s1.h != 0.0f) s1.h = distance(s1.arrow, s1.point);
      if (s2.h != 0.0f) s2.h = distance(s2.arrow, s2.point);
      if (suppressed == 1 || suppressed == 2) suppressed ^= 3;
    }
  }
  // The text position, the first measured point and the second are tested for their direction of
  // turn. A negative sign exchanges the two sides completely, so that the stored order of the
  // sides follows from where the text lies and not from the order in the file.
  const float turn_points[7] = {r[0], r[1], 0, s1.point[0], s1.point[1], s2.point[0], s2.point[1]};
  std::int32_t sign = 1;
  turn_sign_of_three_points(turn_points, sign);
  if (sign < 0) {
    swap_sides(s1, s2, suppressed);
    // Q was set from the first leader's tail, and what was the second leader now comes first.
    if (c >= 2) {
      Q[0] = T2[0];
      Q[1] = T2[1];
    }
    // The mark tells which side's leader carries the bend, so it turns over with the sides.
    // Without a bend it stays false.
    if (has_bend) text_side = !text_side;
  }
  if (has_bend) {
    Q[0] = bend[0];
    Q[1] = bend[1];
  }
  r[3] = s1.point[0];
  r[4] = s1.point[1];
  r[5] = s2.point[0];
  r[6] = s2.point[1];
  r[7] = s1.h;
  r[8] = s2.h;
  if (suppressed & 1) {
    // Without a first witness line the direction is taken at right angles to the line between the
    // arrowheads. Arrowheads at (0, 0) and (4, 0) give (0, -4) before gm13. Coinciding arrowheads
    // leave a zero vector, which is not passed to gm13.
    float d[2] = {s2.arrow[1] - s1.arrow[1], s1.arrow[0] - s2.arrow[0]};
    if (d[0] != 0.0f || d[1] != 0.0f) gm13(d);
    r[9] = d[0];
    r[10] = d[1];
  } else {
    r[9] = s1.direction[0];
    r[10] = s1.direction[1];
  }
  r[11] = s1.leader;
  r[12] = s2.leader;
  r[13] = Q[0];
  r[14] = Q[1];
  // The low bits hold c, 0x100 marks a bend on the second side, and 0x400 marks text with at least
  // one character other than a backslash.
  std::int32_t flags = c | (text_side ? 0x100 : 0);
  if (text.text.find_first_not_of('\\') != std::string::npos) flags |= 0x400;
  // Bits 10 to 13 of the text's attribute are cleared before the first leader's arrow type goes
  // in; without that the old type and the new one would be mixed. The other bits of the text are
  // kept.
  std::int32_t attribute = (text.attribute & ~(0xF << 10)) | (iges_arrow_type_of_leader_form(l1.form) << 10);
  // A text angle counts as turned when it is neither near 0 nor near a full turn. Bit 17 adds, for
  // kind 2 only, that the text lies to the right of the first arrow.
  if (std::fabs(r[19]) > 0.001f && std::fabs(r[19] - 6.2831855f) > 1e-5f) {
    attribute |= 1 << 16;
    if (kind == 2 && r[0] > s1.arrow[0]) attribute |= 1 << 17;
  }
  if (kind == 1 && r[1] > s1.arrow[1]) attribute |= 1 << 16;
  std::vector<std::int32_t> ints = {kind, suppressed, flags, attribute};
  const std::vector<std::int32_t> t = text_words(text.text);
  ints.insert(ints.end(), t.begin(), t.end());
  IgesUpdateRecord record;
  // The comparison comes before the creation: a dimension found unchanged since the previous
  // import returns here without an entity.
  if (unchanged_dimension(TYPE_LINEAR_DIMENSION, t, {r[0], r[1], r[3], r[4], r[5], r[6]}, record)) return;
  const std::int32_t id = make_dimension(TYPE_LINEAR_DIMENSION, ints, r, record);
  VIEWST.current_view = text_view;
  if (SYSMOD.iges_vendor == 8 && id > 0 && (note_form == 100 || c >= 2)) layout_imported_dimension(id);
  close_annotation(id, dim, had_view, true);
  // Vendor 12: the further notes of the text go through the dimension's view.
  if (SYSMOD.iges_vendor != 12 || iges_dimension_notes.empty()) return;
  // The starting values are the identity matrix, scale 1 and no offset, so without a view the
  // notes keep their place and size and only their angle is set.
  struct Through {
    float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    float scale = 1.0f, offset[2] = {0, 0}, angle = 0.0f;
    bool view = false;
  } through;
  through.angle = r[19];
  through.view = had_view;
  if (had_view) {
    if ((status = get_iges_view_transform(through.m, through.scale)) != 0) return;
    if (const IgesDrawingView* d = iges_drawing_view_of(dim.view)) {
      through.offset[0] = d->x_offset;
      through.offset[1] = d->y_offset;
    }
  }
  for (const std::int32_t note : iges_dimension_notes)
    change_iges_note_reals(
        note,
        [](std::vector<float>& w, const void* context) {
          // The callback captures nothing and gets its data through the context pointer; `through`
          // has to outlive the calls. Notes with fewer than five reals are left alone. With the
          // identity matrix, scale 2 and offset (10, 0), a note at (1, 1) goes to (12, 2), its
          // word 2 doubles and its angle becomes the dimension's text angle.
          const Through& t = *static_cast<const Through*>(context);
          if (w.size() < 5) return;
          float p[3] = {w[0], w[1], w[3]};
          if (t.view) gm15(p, t.m, p);
          w[0] = p[0] * t.scale + t.offset[0];
          w[1] = p[1] * t.scale + t.offset[1];
          w[2] *= t.scale;
          w[4] = t.angle;
        },
        &through);
}

// ---- Radius and diameter dimensions ----

void convert_iges_222(std::int32_t& status) {
  // The text's distance from the centre decides how words 5 to 7 are used. Inside the circle they
  // hold half the text gap and the middle of the gap; outside they describe the last segment of
  // the leader. A change to these words has to keep both uses apart.
  const AnnotationOpening opening(status);
  if (!opening.placed) return;
  const IgesDirectoryEntry& dim = opening.entry;
  const bool had_view = opening.had_view;
  const IgesPlacement& placement = opening.placement;
  const bool through_view = vendor_5_or_12() && dim.status_char(4) != '1';
  // The matrix is fetched before the dimension's own parameters. Fetching it reads another entry's
  // parameters, and the read of the centre below passes 0 to continue directly after the pointers.
  if (through_view && (status = get_iges_view_transform(iges_note_state.matrix, iges_note_state.scale)) != 0) return;
  std::int32_t ptr[2] = {};
  float centre[2] = {};
  std::int32_t centre_status[2] = {};
  if ((status = read_ints(ptr, dim.parameter_pointer)) != 0) return;
  if ((status = read_iges_reals(centre, centre_status, 0)) != 0) return;
  if (!iges_pointer_names_entry(ptr[0]) || !iges_pointer_names_entry(ptr[1])) return;
  float r[31] = {};
  for (int k = 0; k < 2; ++k)
    r[8 + k] =
        centre_status[k] == IGES_VALUE_PRESENT ? centre[k] * SYSMOD.iges_unit_factor + placement.translation[k] : 0.0f;
  r[25] = 1.0f;
  r[16] = r[17] = 1.0f;
  r[18] = r[19] = -1.0f;
  (void)owner_text(ptr[0], TYPE_RADIUS_DIMENSION, DIMENSION_CHARS, false);
  const IgesPendingNote text = iges_pending_note;
  r[0] = text.reals[0];
  r[1] = text.reals[1];
  r[2] = text.reals[2];
  r[10] = text.reals[3];
  std::copy_n(text.reals + 5, 3, r + 11);
  r[14] = r[2] * 5.0f / 6.0f;
  IgesLeader leader;
  if ((status = read_iges_leader(ptr[1], 3, placement.translation, leader)) != 0) return;
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = leader.head_height;
  r[3] = leader.head[0];
  r[4] = leader.head[1];
  // A centre the file leaves out is the tip; one at 0 is a centre on an axis.
  if (centre_status[0] != IGES_VALUE_PRESENT) r[8] = r[3];
  if (centre_status[1] != IGES_VALUE_PRESENT) r[9] = r[4];
  std::int32_t flags = 0;
  // Flag 2 says that the leader's first tail point is not the centre. The test is exact, and it
  // has to follow the step that fills in a missing centre from the tip.
  if (!leader.tail.empty() && (leader.tail[0][0] != r[8] || leader.tail[0][1] != r[9])) flags |= 2;
  const std::int32_t attribute = (text.attribute & ~(0x1F << 10)) | (iges_arrow_type_of_leader_form(leader.form) << 10);
  std::vector<std::int32_t> ints = {0, attribute};
  const std::vector<std::int32_t> t = text_words(text.text);
  ints.insert(ints.end(), t.begin(), t.end());
  const float C[2] = {r[8], r[9]};
  if (std::hypot(r[0] - C[0], r[1] - C[1]) <= std::hypot(r[3] - C[0], r[4] - C[1])) {
    // Text inside: its box centre goes onto the line from the centre to the tip.
    const float kept[2] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1]};
    // The layout call works with the shared character ratios, so they are set to this text's
    // ratios for the call and put back straight after it; otherwise later texts would be laid out
    // with them.
    CMDSTA.char_ratios[0] = r[11];
    CMDSTA.char_ratios[1] = r[12];
    const float block[3] = {r[0], r[1], r[2]};
    float mid[2] = {}, gap = 0.0f;
    compute_text_gap_linear(C, block, t, attribute, mid, gap);
    CMDSTA.char_ratios[0] = kept[0];
    CMDSTA.char_ratios[1] = kept[1];
    r[5] = gap / 2.0f;
    r[6] = mid[0];
    r[7] = mid[1];
    // The foot of the perpendicular from the text's middle gives the shift. With the centre at (0,
    // 0), the tip at (10, 0) and the middle at (5, 1), the foot is (5, 0) and the text moves down
    // by 1.
    const float seg[4] = {C[0], C[1], r[3], r[4]};
    float foot[2];
    gm01a(seg, mid, foot);
    r[0] += foot[0] - r[6];
    r[1] += foot[1] - r[7];
  } else if (!leader.tail.empty()) {
    const auto& last = leader.tail.back();
    r[6] = last[0];
    r[7] = last[1];
    // The x where the last segment begins: the tail point before the last, or the tip when there
    // is only one. Flag 1 means the segment runs to the left, as from x = 8 to x = 5.
    r[5] = leader.tail.size() > 1 ? leader.tail[leader.tail.size() - 2][0] : r[3];
    if (r[5] > r[6]) flags |= 1;
  }
  ints[0] = flags;
  IgesUpdateRecord record;
  if (unchanged_dimension(TYPE_RADIUS_DIMENSION, t, {r[0], r[1], r[8], r[9]}, record)) return;
  if (through_view && had_view) {
    place_through_owner_view(r, {{0, 1}, {3, 4}, {8, 9}}, r[10]);
    r[2] *= iges_note_state.scale;
  }
  const std::int32_t id = make_dimension(TYPE_RADIUS_DIMENSION, ints, r, record);
  close_annotation(id, dim, had_view, true);
}

void convert_iges_206(std::int32_t& status) {
  // A diameter may come with one leader or two, and with or without text. The steps below bring
  // these cases to one form, two arrow points and a text position, before the words are stored.
  const AnnotationOpening opening(status);
  if (!opening.placed) return;
  const IgesDirectoryEntry& dim = opening.entry;
  const bool had_view = opening.had_view;
  const IgesPlacement& placement = opening.placement;
  std::int32_t ptr[3] = {};
  float centre[2] = {};
  std::int32_t centre_status[2] = {};
  if ((status = read_ints(ptr, dim.parameter_pointer)) != 0) return;
  if ((status = read_iges_reals(centre, centre_status, 0)) != 0) return;
  // A second leader pointing past the end of the directory is treated as absent, so the dimension
  // is still made from its first leader. A bad first leader gives up the dimension.
  if (ptr[2] > iges_section_counts.directory) ptr[2] = 0;
  if ((ptr[0] != 0 && !iges_pointer_names_entry(ptr[0])) || !iges_pointer_names_entry(ptr[1]) ||
      (ptr[2] != 0 && !iges_pointer_names_entry(ptr[2])))
    return;
  float C[2];
  for (int k = 0; k < 2; ++k)
    C[k] =
        centre_status[k] == IGES_VALUE_PRESENT ? centre[k] * SYSMOD.iges_unit_factor + placement.translation[k] : 0.0f;
  float r[30] = {};
  r[15] = CMDSTA.arrow_size;
  r[16] = r[17] = 1.0f;
  r[18] = r[19] = -1.0f;
  r[24] = 1.0f;
  // The centre is only a provisional place for the blank text. The tests on the text position
  // below need one; the final place, midway between the arrow points, is set once those are known.
  if (ptr[0] == 0) {
    set_pending_blank();
    iges_pending_note.reals[0] = C[0];
    iges_pending_note.reals[1] = C[1];
  } else {
    (void)owner_text(ptr[0], TYPE_DIAMETER_DIMENSION, DIMENSION_CHARS, false);
  }
  const IgesPendingNote text = iges_pending_note;
  r[0] = text.reals[0];
  r[1] = text.reals[1];
  r[2] = text.reals[2];
  r[14] = r[2] * 5.0f / 6.0f;
  r[9] = text.reals[3];
  std::copy_n(text.reals + 5, 3, r + 10);
  IgesLeader l1, l2;
  if ((status = read_iges_leader(ptr[1], 3, placement.translation, l1)) != 0) return;
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = l1.head_height;
  if (l1.tail.empty()) l1.tail.push_back({l1.head[0], l1.head[1]});
  float A1[2] = {l1.head[0], l1.head[1]};
  const auto t1 = l1.tail[0];
  r[7] = std::hypot(t1[0] - A1[0], t1[1] - A1[1]);
  std::int32_t flags = 0;
  // r[13] is the horizontal length of the leader's outer segment: from the first tail point to the
  // second, or from the second to the third when there are three. Flag 1 says that this segment
  // ends to the right of the text position.
  if (l1.tail.size() > 1) {
    r[13] = std::fabs(l1.tail[1][0] - t1[0]);
    if (l1.na == 2 && l1.tail[1][0] > r[0]) flags = 1;
  }
  if (l1.tail.size() > 2) {
    r[13] = std::fabs(l1.tail[2][0] - l1.tail[1][0]);
    flags = l1.tail[2][0] > r[0] ? 1 : flags;
  }
  float A2[2];
  if (ptr[2] == 0) {
    // One leader: its arrowhead is the second arrow point and the first is
    // mirrored away from its tail.
    A2[0] = A1[0];
    A2[1] = A1[1];
    A1[0] = A2[0] - (t1[0] - A2[0]);
    A1[1] = A2[1] - (t1[1] - A2[1]);
    r[7] *= 2.0f;
    r[8] = 0.0f;
    flags |= 8;
  } else {
    if ((status = read_iges_leader(ptr[2], 2, placement.translation, l2)) != 0) return;
    if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = l2.head_height;
    if (l2.tail.empty()) l2.tail.push_back({l2.head[0], l2.head[1]});
    A2[0] = l2.head[0];
    A2[1] = l2.head[1];
    r[8] = std::hypot(l2.tail[0][0] - A2[0], l2.tail[0][1] - A2[1]);
    if (l1.tail.size() == 1 && l2.tail.size() > 1) r[13] = std::fabs(l2.tail[1][0] - l2.tail[0][0]);
    // Flag 64 marks text that lies nearer to the centre than the first arrowhead does.
    if (std::hypot(C[0] - r[0], C[1] - r[1]) < std::hypot(A1[0] - C[0], A1[1] - C[1])) flags |= 64;
  }
  // With two leaders and the text outside, the arrowhead nearer to the text has to be the second.
  // Arrowheads at (-5, 0) and (5, 0), a first tail at (-8, 0) and text at (-9, 0) exchange, as 4
  // is less than 14. r[7] is then measured from the same tail to the new first arrowhead, 13
  // instead of 3.
  if (!(flags & (8 | 64)) && std::hypot(A1[0] - r[0], A1[1] - r[1]) <= std::hypot(A2[0] - r[0], A2[1] - r[1])) {
    std::swap(A1, A2);
    r[7] = std::hypot(t1[0] - A1[0], t1[1] - A1[1]);
  }
  r[3] = A1[0];
  r[4] = A1[1];
  r[5] = A2[0];
  r[6] = A2[1];
  if (ptr[0] == 0) {
    r[0] = (A1[0] + A2[0]) * 0.5f;
    r[1] = (A1[1] + A2[1]) * 0.5f;
  }
  const std::int32_t attribute = (text.attribute & ~(0xF << 10)) | (iges_arrow_type_of_leader_form(l1.form) << 10);
  std::vector<std::int32_t> ints = {flags, 0, attribute};
  const std::vector<std::int32_t> t = text_words(text.text);
  ints.insert(ints.end(), t.begin(), t.end());
  IgesUpdateRecord record;
  if (unchanged_dimension(TYPE_DIAMETER_DIMENSION, t, {r[0], r[1], r[3], r[4], r[5], r[6]}, record)) return;
  if (had_view && vendor_5_or_12() && dim.status_char(4) != '1') {
    // The reads of the note and leaders may have left another entry loaded, and the view transform
    // is found through the loaded one, so the dimension's entry is put back first.
    iges_directory_entry = dim;
    if ((status = get_iges_view_transform(iges_note_state.matrix, iges_note_state.scale)) != 0) return;
    place_through_owner_view(r, {{0, 1}, {3, 4}, {5, 6}}, r[9]);
    // The call above moves points only; the lengths among the words have to be scaled separately.
    for (const int k : {2, 7, 8, 13}) r[k] *= iges_note_state.scale;
  }
  const std::int32_t id = make_dimension(TYPE_DIAMETER_DIMENSION, ints, r, record);
  close_annotation(id, dim, had_view, false);
}

// ---- Angular dimensions ----

namespace {

// Slightly less than two pi, so that an angle which rounding leaves just short of a full turn
// still wraps to near 0.
constexpr float FULL_TURN_32 = 6.283184f;

// The angular half-widths of the text box `b` seen from the vertex `v`,
// about the direction of the point `m`: where the circle through m about v
// crosses the box's left, top, right and bottom edges.
void text_half_widths(const float (&v)[2], const float (&b)[4], const float (&m)[2], float& w1, float& w2) {
  const float R = std::hypot(m[0] - v[0], m[1] - v[1]);
  float a = at2pi(m[1] - v[1], m[0] - v[0]);
  std::vector<float> hits;
  auto vertical = [&](float x) {
    // A negative q means that the circle does not reach this edge's line. Otherwise both crossings
    // are tried, and those within the edge are kept until there are two.
    const float q = R * R - (x - v[0]) * (x - v[0]);
    if (q < 0.0f) return;
    for (const float s : {1.0f, -1.0f}) {
      const float y = v[1] + s * std::sqrt(q);
      if (y >= b[1] && y <= b[3] && hits.size() < 2) hits.push_back(at2pi(y - v[1], x - v[0]));
    }
  };
  auto horizontal = [&](float y) {
    const float q = R * R - (y - v[1]) * (y - v[1]);
    if (q < 0.0f) return;
    for (const float s : {1.0f, -1.0f}) {
      const float x = v[0] + s * std::sqrt(q);
      if (x >= b[0] && x <= b[2] && hits.size() < 2) hits.push_back(at2pi(y - v[1], x - v[0]));
    }
  };
  vertical(b[0]);
  horizontal(b[3]);
  if (hits.size() < 2) vertical(b[2]);
  if (hits.size() < 2) horizontal(b[1]);
  // With fewer than two crossings s1 and s2 are equal, and the two widths add up to 0. The caller
  // makes use of that when it compares r[12] with r[13].
  float s1 = hits.empty() ? 0.0f : hits[0], s2 = hits.size() > 1 ? hits[1] : s1;
  const float pi = CMDSTA.pi;
  // Crossings more than half a turn apart lie on both sides of angle 0, so the small angles are
  // lifted by a full turn. Crossings at 0.2 and 6.1 with a at 0.05 become 6.483, 6.1 and 6.333,
  // giving widths of about 0.233 and 0.150.
  if (std::fabs(s2 - s1) > pi)
    for (float* x : {&s1, &s2, &a})
      if (*x < pi) *x += 2.0f * pi;
  if (s1 > s2) std::swap(s1, s2);
  w1 = a - s1;
  w2 = s2 - a;
}

float angle_from(const float (&v)[2], float x, float y) { return at2pi(y - v[1], x - v[0]); }

}  // namespace

void convert_iges_202(std::int32_t& status) {
  // The leaders are arcs about the vertex V, so most of the work is done in angles seen from it.
  // The arrowhead, tail and text angles decide the arrangement c, which in turn decides what r[12]
  // and r[13] hold.
  const AnnotationOpening opening(status);
  if (!opening.placed) return;
  const IgesDirectoryEntry& dim = opening.entry;
  const bool had_view = opening.had_view;
  const IgesPlacement& placement = opening.placement;
  std::int32_t ptr[3] = {}, leaders[2] = {};
  float vr[3] = {};
  // The three reads follow the order of the parameters and each continues where the last one
  // stopped, so they can neither be reordered nor have another entry's read placed between them.
  if ((status = read_ints(ptr, dim.parameter_pointer)) != 0 || (status = read_reals(vr)) != 0 ||
      (status = read_ints(leaders)) != 0)
    return;
  if (SYSMOD.iges_vendor == IGES_VENDOR_TARVO && ptr[1] > ptr[2]) std::swap(ptr[1], ptr[2]);
  for (const std::int32_t p : {ptr[0], ptr[1], ptr[2]})
    if (p != 0 && !iges_pointer_names_entry(p)) return;
  if (!iges_pointer_names_entry(leaders[0]) || !iges_pointer_names_entry(leaders[1])) return;
  const float u = SYSMOD.iges_unit_factor;
  const float V[2] = {vr[0] * u + placement.translation[0], vr[1] * u + placement.translation[1]};
  float r[34] = {};
  r[25] = CMDSTA.arrow_size;
  const bool through_view = had_view && vendor_5_or_12() && dim.status_char(4) != '1';
  if (through_view && (status = get_iges_view_transform(iges_note_state.matrix, iges_note_state.scale)) != 0) return;
  if (ptr[0] == 0) {
    set_pending_blank();
    iges_pending_note.reals[0] = V[0];
    iges_pending_note.reals[1] = V[1];
  } else {
    (void)owner_text(ptr[0], TYPE_ANGULAR_DIMENSION, DIMENSION_CHARS, false);
  }
  const IgesPendingNote text = iges_pending_note;
  const std::vector<std::int32_t> tw = text_words(text.text);
  r[0] = text.reals[0];
  r[1] = text.reals[1];
  r[2] = text.reals[2];
  r[20] = text.reals[3];
  std::copy_n(text.reals + 5, 3, r + 21);
  r[24] = r[2] * 5.0f * 0.16666667f;
  r[3] = V[0];
  r[4] = V[1];
  r[11] = vr[2] * u;
  IgesLeader l1, l2;
  if ((status = read_iges_leader(leaders[0], 4, placement.translation, l1)) != 0) return;
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = l1.head_height;
  if ((status = read_iges_leader(leaders[1], 4, placement.translation, l2)) != 0) return;
  if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = l2.head_height;
  if (l1.tail.empty()) l1.tail.push_back({l1.head[0], l1.head[1]});
  if (l2.tail.empty()) l2.tail.push_back({l2.head[0], l2.head[1]});
  const float l1a = angle_from(V, l1.tail[0][0], l1.tail[0][1]);
  const float l2a = angle_from(V, l2.tail[0][0], l2.tail[0][1]);
  r[12] = l1a;
  r[13] = l2a;
  const float a1 = angle_from(V, l1.head[0], l1.head[1]), a2 = angle_from(V, l2.head[0], l2.head[1]);
  const float t = angle_from(V, r[0], r[1]);
  // The text seen from the vertex.
  const float origin[3] = {r[0], r[1], r[2]};
  const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  const TextLayout box = layout_text_string(origin, ratios, tw, CMDSTA.text_font, 0.0f);
  const float b[4] = {box.box[0], box.box[1], box.box[2], box.box[3]};
  const float centre[2] = {(b[0] + b[2]) * 0.5f, (b[1] + b[3]) * 0.5f};
  const float tc = angle_from(V, centre[0], centre[1]);
  float w1 = 0, w2 = 0;
  text_half_widths(V, b, centre, w1, w2);
  const float w = w1 + w2;
  // The angles turned so that the first arrowhead's lies at or after 0.
  const float pi = CMDSTA.pi, two_pi = CMDSTA.pi + CMDSTA.pi;
  // Copies are shifted, because the file's own angles a1, a2, l1a and l2a are needed again below.
  float s[5] = {a1, a2, t, l1a, l2a};  // a1', a2', t', l1', l2'
  auto shift = [&](float by) {
    for (float& x : s) {
      x += by;
      if (x >= FULL_TURN_32) x -= FULL_TURN_32;  // the angle the shift meant to bring to 0 does not stay at a full turn
    }
  };
  // The first arrowhead lies just before angle 0 and the second just after it. With a1 = 6.0 and
  // a2 = 0.5 the shift is 0.283, which brings a1 to about 0 and a2 to 0.783.
  if (a2 < a1 && a1 - a2 >= pi) shift(FULL_TURN_32 - a1);
  if (s[3] < s[0]) shift(two_pi - s[0]);
  if (s[1] < s[4]) {
    float by = two_pi - s[4];
    if (by < 0.0f) by += 2.8f * pi;
    shift(by);
  }
  bool swapped = false;
  if (s[1] < s[0]) {
    std::swap(s[0], s[1]);
    swapped = true;
  }
  const float lo = std::min(s[0], s[1]), hi = std::max(s[0], s[1]);
  auto inside = [&](float x) { return lo <= x && x <= hi; };
  // c stays 0 when the text and both leader tails lie all between the arrowheads or all outside
  // them. Otherwise 3 is provisional, and the block below settles on 1 or 3.
  std::int32_t c = inside(s[2]) == inside(s[3]) && inside(s[3]) == inside(s[4]) ? 0 : 3;
  if (c == 3) {
    c = 1;
    // A margin of pi / 1440, an eighth of a degree, keeps an arrowhead at the very end of a
    // leader's arc from counting as inside it.
    const float e = pi * 0.00069444446f;
    auto within = [&](float from, float to, float x) {
      if (from > FULL_TURN_32 || to > FULL_TURN_32) {
        from -= FULL_TURN_32;
        to -= FULL_TURN_32;
      }
      return x > from + e && x < to - e;
    };
    const float m1 = l1a < a1 ? l1a + FULL_TURN_32 : l1a, m2 = a2 < l2a ? a2 + FULL_TURN_32 : a2;
    // The arcs run from a1 to the first tail and from the second tail to a2, and an end may have
    // been lifted past a full turn. Each arrowhead is therefore tried a turn higher and a turn
    // lower too. One strictly inside an arc makes c 3.
    for (const float x : {a1, a1 + FULL_TURN_32, a1 - FULL_TURN_32, a2, a2 + FULL_TURN_32, a2 - FULL_TURN_32})
      if (within(a1, m1, x) || within(l2a, m2, x)) c = 3;
  }
  if (c == 0) {
    // The three tests below each need tails that stand apart by more than twice the text's angular
    // width. With a width of 0.3, tails at 0.5 and 1.4 qualify, as 0.9 exceeds 0.6.
    const bool apart = std::fabs(std::fabs(l1a) - std::fabs(l2a)) > 2.0f * w;
    if ((!swapped && apart && (s[2] < s[0] || s[2] > s[1])) || (swapped && apart && (s[2] < s[1] || s[2] > s[0])) ||
        (!swapped && s[4] < s[1] && s[3] < s[2] && s[2] < s[4] && s[0] < s[3] &&
         std::fabs(std::fabs(s[3]) - std::fabs(s[4])) > 2.0f * w))
      c = 2;
  }
  if (c >= 2) {
    // The leaders now end at the two edges of the text. When c is 1 both end at the angle of the
    // text position, and when c is 0 they keep their own tail angles.
    r[12] = tc - w1;
    r[13] = tc + w2;
  } else if (c == 1) {
    r[12] = r[13] = t;
  }
  if (c == 3 && r[12] == r[13] && l2.tail.size() > 1) r[12] = angle_from(V, l2.tail[1][0], l2.tail[1][1]);
  // The angles have to rise from the first arrowhead on. With a1 = 6.0, tails at 0.2 and 0.5
  // become 6.483 and 6.783.
  if (c == 0) {
    if (r[12] < a1) r[12] += FULL_TURN_32;
    if (r[13] < r[12]) r[13] += FULL_TURN_32;
  }
  // Witness lines.
  std::int32_t missing = 0;
  const float* heads[2] = {l1.head, l2.head};
  for (int i = 0; i < 2; ++i) {
    // Both sides use the same code through these aliases into r: the measured point in words 14 to
    // 17, the direction in 7 to 10, the height in 5 and 6 and the direction's angle in 18 and 19.
    float* P = r + 14 + 2 * i;
    float* d = r + 7 + 2 * i;
    float& h = r[5 + i];
    float& B = r[18 + i];
    const float* H = heads[i];
    IgesWitnessLine wl;
    if (ptr[1 + i] == 0) {
      missing |= 1 << i;
      h = 0.0f;
      d[0] = H[0] - V[0];
      d[1] = H[1] - V[1];
      if (d[0] != 0.0f || d[1] != 0.0f) gm13(d);
      P[0] = H[0];
      P[1] = H[1];
    } else {
      if ((status = read_iges_witness_line(ptr[1 + i], placement.translation, wl)) != 0) return;
      P[0] = wl.a[0];
      P[1] = wl.a[1];
      // For this vendor the direction comes from the vertex and the arrowhead, not from the
      // witness line's own points.
      if (SYSMOD.iges_vendor == 12) {
        d[0] = H[0] - V[0];
        d[1] = H[1] - V[1];
      } else {
        d[0] = wl.c[0] - wl.b[0];
        d[1] = wl.c[1] - wl.b[1];
      }
      if (d[0] != 0.0f || d[1] != 0.0f) gm13(d);
      if (wl.a[0] == wl.b[0] && wl.a[1] == wl.b[1]) {
        P[0] = wl.b[0] - CMDSTA.witness_gap * d[0];
        P[1] = wl.b[1] - CMDSTA.witness_gap * d[1];
      }
      // The height is measured from whichever arrowhead is nearer to the line's far end, so it
      // does not depend on the lines being listed in the leaders' order.
      const float* nearer = distance(l1.head, wl.c) <= distance(l2.head, wl.c) ? l1.head : l2.head;
      h = distance(nearer, P);
      if (wl.blanked) missing |= 1 << i;
    }
    B = at2pi(d[1], d[0]);
  }
  // The second direction's angle must not lie below the first: 5.5 and 0.4 become 5.5 and 6.683.
  if (ptr[2] != 0 && r[19] < r[18]) r[19] += FULL_TURN_32;
  if (ptr[0] == 0) {
    r[0] = (r[14] + r[16]) * 0.5f;
    r[1] = (r[15] + r[17]) * 0.5f;
  }
  const std::int32_t attribute = (text.attribute & ~(0x1F << 10)) | (iges_arrow_type_of_leader_form(l1.form) << 10);
  std::vector<std::int32_t> ints = {missing, c, attribute};
  ints.insert(ints.end(), tw.begin(), tw.end());
  IgesUpdateRecord record;
  if (unchanged_dimension(TYPE_ANGULAR_DIMENSION, tw, {r[0], r[1], r[3], r[4], r[12], r[13]}, record)) return;
  if (through_view) {
    iges_directory_entry = dim;
    if ((status = get_iges_view_transform(iges_note_state.matrix, iges_note_state.scale)) != 0) return;
    place_through_owner_view(r, {{0, 1}, {3, 4}, {14, 15}, {16, 17}}, r[20]);
    for (const int k : {2, 5, 6, 11, 25}) r[k] *= iges_note_state.scale;
  }
  const std::int32_t id = make_dimension(TYPE_ANGULAR_DIMENSION, ints, r, record);
  close_annotation(id, dim, had_view, true);
}

// ---- Ordinate dimensions ----

void convert_iges_218(std::int32_t& status) {
  const AnnotationOpening opening(status);
  if (!opening.placed) return;
  const IgesDirectoryEntry& dim = opening.entry;
  const bool had_view = opening.had_view;
  const IgesPlacement& placement = opening.placement;
  std::int32_t ptr[2] = {};
  if ((status = read_ints(ptr, dim.parameter_pointer)) != 0) return;
  if (!iges_pointer_names_entry(ptr[0]) || !iges_pointer_names_entry(ptr[1])) return;
  float r[27] = {};
  r[16] = CMDSTA.arrow_size;
  r[17] = r[18] = 1.0f;
  r[19] = r[20] = -1.0f;
  r[24] = 1.0f;
  (void)owner_text(ptr[0], TYPE_ORDINATE_DIMENSION, DIMENSION_CHARS, false);
  const IgesPendingNote text = iges_pending_note;
  r[0] = text.reals[0];
  r[1] = text.reals[1];
  r[2] = text.reals[2];
  r[15] = r[2] * 5.0f / 6.0f;
  r[11] = text.reals[3];
  std::copy_n(text.reals + 5, 3, r + 12);
  std::int32_t attribute = text.attribute & ~(0xF << 10);
  // The second pointer may name a witness line (type 106) or a leader, so its type is looked up
  // first. The lookup changes the loaded entry, which is set back to the dimension's before either
  // is read.
  read_iges_directory_type(ptr[1]);
  const bool witness = iges_directory_entry.entity_type == 106;
  iges_directory_entry = dim;
  if (witness) {
    IgesWitnessLine w;
    if ((status = read_iges_witness_line(ptr[1], placement.translation, w)) != 0) return;
    r[5] = w.a[0];
    r[6] = w.a[1];
    r[7] = w.c[0];
    r[8] = w.c[1];
    // A witness line has no arrowhead to take a type from, so type 4 is stored, and r[16] keeps
    // the current arrow size.
    attribute |= 4 << 10;
  } else {
    IgesLeader l;
    if ((status = read_iges_leader(ptr[1], 1, placement.translation, l)) != 0) return;
    r[16] = l.head_height;
    if (SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER) CMDSTA.arrow_size = r[16];
    if (l.tail.empty()) l.tail.push_back({l.head[0], l.head[1]});
    r[5] = l.head[0];
    r[6] = l.head[1];
    r[7] = l.tail[0][0];
    r[8] = l.tail[0][1];
    attribute |= iges_arrow_type_of_leader_form(l.form) << 10;
  }
  // The first word is 2 when both points of the line have exactly the same y, and 1 otherwise.
  std::vector<std::int32_t> ints = {r[6] == r[8] ? 2 : 1, 0, 0, attribute};
  const std::vector<std::int32_t> t = text_words(text.text);
  ints.insert(ints.end(), t.begin(), t.end());
  std::int32_t id = 0, st = 0;
  eu11(TYPE_ORDINATE_DIMENSION, 0, static_cast<std::int32_t>(ints.size()), ints.data(), 27, r, id, st);
  close_annotation(id, dim, had_view, false);
}

// ---- Point dimensions and general symbols ----

namespace {

// A coordinate scaled, and 0 below 1e-5.
float scaled(float v) {
  // The limit applies after scaling, to the model value, so that rounding noise around 0 cannot
  // disturb the angles worked out from it.
  v *= SYSMOD.iges_unit_factor;
  return std::fabs(v) < 1e-5f ? 0.0f : v;
}

// A short text with a circle and maybe a leader (a point dimension or a
// general symbol): one entity of type 41 with a leader, a note and an arc
// without one.
void convert_balloon(std::int32_t note_de, std::int32_t leader_de, std::int32_t geometry_de, std::int32_t& status) {
  // The owner's entry is kept because the geometry's entry is loaded over it below. Level and
  // status flags come from the owner, the line font of the arc from the geometry.
  const IgesDirectoryEntry owner = iges_directory_entry;
  const bool had_view = owner.view != 0;
  const bool dependent = deleted_at_end(owner, false);
  IgesPlacement placement;
  if (!place_annotation(placement, status)) return;
  const float* T = placement.translation;
  (void)owner_text(note_de, TYPE_IGES_DRAFTING, 3, false);
  const IgesPendingNote text = iges_pending_note;
  const std::string chars = text.text.substr(0, 3);
  const std::vector<std::int32_t> t = text_words(chars);
  if (leader_de == 0) {
    std::int32_t id = make_iges_pending_note(chars), st = 0;
    if (id > 0) finish_annotation(id, owner, had_view, dependent);
    iges_de_number = geometry_de;
    read_iges_directory_entry(geometry_de);
    const IgesDirectoryEntry geometry = iges_directory_entry;
    float g[7] = {};
    status = read_reals(g, geometry.parameter_pointer);
    // Restored before the status is tested, so the owner's entry is loaded again even when the
    // read failed.
    iges_directory_entry = owner;
    if (status != 0) return;
    for (int k = 1; k < 7; ++k) g[k] = scaled(g[k]);
    // An end within a relative 1e-5 of the start is put onto it. A circle whose ends are x = 2 and
    // x = 2.00001 differs by 5e-6 and closes, instead of becoming a sliver of an arc. Equal values
    // are left out first, which also avoids dividing 0 by 0.
    for (const int k : {5, 6})
      if (g[k] != g[k - 2] && std::fabs(g[k] - g[k - 2]) / std::max(std::fabs(g[k]), std::fabs(g[k - 2])) <= 1e-5f)
        g[k] = g[k - 2];
    float a1 = at2pi(g[4] - g[2], g[3] - g[1]) * 57.29578f;
    float a2 = at2pi(g[6] - g[2], g[5] - g[1]) * 57.29578f;
    if (a1 < 0.0f) a1 += 360.0f;
    // Equal angles mean a full circle: 0 and 0 become 0 and 360 degrees.
    if (a2 <= a1) a2 += 360.0f;
    const float arc[6] = {a1 * 0.017453292f, a2 * 0.017453292f, g[1] + T[0],
                          g[2] + T[1],       g[0] + T[2],       std::hypot(g[3] - g[1], g[4] - g[2])};
    id = 0;
    eu11(TYPE_ARC, 1, 0, nullptr, 6, arc, id, st);
    if (id <= 0) return;
    eu02(id);
    set_iges_level(owner.level);
    if (geometry.line_font >= 1 && geometry.line_font <= 64) {
      ENTHDR.field_26_31 = geometry.line_font - 1;
    } else {
      // The line font is applied from the loaded entry, so the geometry's is loaded for this call
      // only.
      iges_directory_entry = geometry;
      (void)apply_iges_line_font(IGES_GIVE_LINE_FONT);
      iges_directory_entry = owner;
    }
    if (owner.status_char(2) != '0' && owner.status_char(2) != ' ') ENTHDR.flag_18 = 1;
    if (dependent) ENTHDR.flag_22 = 1;
    eu03(id);
    return;
  }
  float r[20] = {};
  r[0] = text.reals[0];
  r[1] = text.reals[1];
  r[2] = text.reals[2];
  r[8] = text.reals[3];
  std::copy_n(text.reals + 5, 3, r + 9);
  r[12] = r[2] * 5.0f * 0.16666667f;
  r[13] = CMDSTA.arrow_size;
  r[14] = r[15] = 1.0f;
  r[16] = r[17] = -1.0f;
  IgesLeader l;
  if ((status = read_iges_leader(leader_de, 0, placement.translation, l)) != 0) return;
  r[13] = l.head_height;
  r[3] = l.head[0];
  r[4] = l.head[1];
  iges_de_number = geometry_de;
  read_iges_directory_entry(geometry_de);
  float g[5] = {};
  status = read_reals(g, iges_directory_entry.parameter_pointer);
  iges_directory_entry = owner;
  if (status != 0) return;
  // Only the centre and the start point are needed here, as the entity stores a centre and a
  // radius and no arc angles.
  for (int k = 1; k < 5; ++k) g[k] = scaled(g[k]);
  r[5] = g[1] + T[0];
  r[6] = g[2] + T[1];
  r[7] = std::hypot(g[3] - g[1], g[4] - g[2]);
  std::vector<std::int32_t> ints = {0, iges_arrow_type_of_leader_form(l.form) << 10};
  ints.insert(ints.end(), t.begin(), t.end());
  std::int32_t id = 0, st = 0;
  eu11(TYPE_IGES_DRAFTING, 0, static_cast<std::int32_t>(ints.size()), ints.data(), 20, r, id, st);
  if (id > 0) finish_annotation(id, owner, had_view, dependent);
}

}  // namespace

void convert_iges_220(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  std::int32_t ptr[3] = {};
  if ((status = read_ints(ptr, iges_directory_entry.parameter_pointer)) != 0) return;
  // The leader alone may be 0; convert_balloon then makes a separate note and arc instead of one
  // entity.
  if (!iges_pointer_names_entry(ptr[0]) || (ptr[1] != 0 && !iges_pointer_names_entry(ptr[1])) ||
      !iges_pointer_names_entry(ptr[2]))
    return;
  convert_balloon(ptr[0], ptr[1], ptr[2], status);
}

void convert_iges_228(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  std::int32_t head[2] = {};
  if ((status = read_ints(head, iges_directory_entry.parameter_pointer)) != 0) return;
  // The first geometry entity and the first leader are used.
  std::int32_t geometry = 0, leader = 0, n[1] = {0};
  // The geometry pointers after the first are skipped, not ignored, because the leader count
  // follows them: with a count of 3, one is read and two are passed over.
  if (head[1] >= 1) {
    if ((status = read_ints(std::span<std::int32_t>(&geometry, 1))) != 0) return;
    if (head[1] > 1 && (status = skip_iges_parameters(head[1] - 1, 0)) != 0) return;
  }
  if ((status = read_ints(n)) != 0) return;
  if (n[0] >= 1 && (status = read_ints(std::span<std::int32_t>(&leader, 1))) != 0) return;
  if (!iges_pointer_names_entry(head[0]) || !iges_pointer_names_entry(geometry) ||
      (leader != 0 && !iges_pointer_names_entry(leader)))
    return;
  convert_balloon(head[0], leader, geometry, status);
}
