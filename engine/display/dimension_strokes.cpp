// The strokes of the dimensions: linear and diameter dimensions (types 32
// and 35, display pass 115) with their witness lines, the two halves of the
// dimension line, arrowheads, leader and shoulder; radius dimensions and
// labels (types 33 and 34, pass 116) with the leader, the broken radius line
// and the centre mark; angular dimensions (type 36, pass 117) with their
// witness lines and the dimension arc in chords; each with its rule or basic
// frame and its text.
//
// Sections: helpers; linear dimensions; diameter dimensions; the entry of
// pass 115; radius dimensions and labels; angular dimensions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/drafting_strokes.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

Point2 operator+(Point2 a, Point2 b) { return {a[0] + b[0], a[1] + b[1]}; }
Point2 operator-(Point2 a, Point2 b) { return {a[0] - b[0], a[1] - b[1]}; }
Point2 operator*(float s, Point2 a) { return {s * a[0], s * a[1]}; }

// Words count from 0 at the entity's offset, so a record of n reals holds words 0 to n - 1 and a
// test such as nr > 16 is what guards word 16.
float real_word(std::int32_t k) { return page_real(REAL_KIND, ENTHDR.real_offset + k); }
void set_real_word(std::int32_t k, float v) { set_page_real(REAL_KIND, ENTHDR.real_offset + k, v); }

void segment(const Point2& a, const Point2& b, float depth) {
  const float p[3] = {a[0], a[1], depth}, q[3] = {b[0], b[1], depth};
  // Pen up makes the first point a move; without it the segment would be joined to the end of the
  // stroke drawn before.
  DSPSTA.pen_down = 0;
  draw_to_point_listed(p);
  draw_to_point_listed(q);
}

// The entity's data lie inside their pages and hold the words read here.
bool readable(std::int32_t ints, std::int32_t reals) {
  // Offsets count from 1, so the last word lies at offset + count - 1: offset 5 with 4 words ends
  // at 8, which must not pass the page size. The callers return without drawing when this fails,
  // before they read a word.
  const std::int32_t io = ENTHDR.int_offset, ro = ENTHDR.real_offset;
  return ENTHDR.int_count >= ints && ENTHDR.real_count >= reals && io >= 1 && ro >= 1 &&
         io + ENTHDR.int_count - 1 <= page_size(INT_KIND) && ro + ENTHDR.real_count - 1 <= page_size(REAL_KIND);
}

// The text box of the entity: laid out afresh, or the box it stores;
// c1 and c2 are the prefix and suffix widths of a fresh layout.
struct Box {
  float b[4] = {0, 0, 0, 0};
  float c1 = 0, c2 = 0;
};

Box text_box(const std::vector<std::int32_t>& ints, std::size_t count_word, std::int32_t font, const float (&origin)[3],
             const float (&ratios)[3], float gap, std::int32_t stored_at) {
  Box out;
  if (stored_at >= 0) {
    const float s[4] = {real_word(stored_at), real_word(stored_at + 1), real_word(stored_at + 2),
                        real_word(stored_at + 3)};
    // A stored box of 1, 1, -1, -1 has its minimum above its maximum and marks a box not yet
    // known, so the text is laid out afresh. A stored box that is used leaves c1 and c2 at 0, as
    // no prefix or suffix widths are kept with it.
    if (!(s[0] == 1.0f && s[1] == 1.0f && s[2] == -1.0f && s[3] == -1.0f)) {
      std::copy(s, s + 4, out.b);
      return out;
    }
  }
  // The layout gets the integers from the count word to the end of the record; a count word past
  // the end gives an empty span, since subspan must not start beyond the data.
  const std::span<const std::int32_t> record = count_word < ints.size()
                                                   ? std::span<const std::int32_t>(ints).subspan(count_word)
                                                   : std::span<const std::int32_t>{};
  const TextLayout t = layout_text_string(origin, ratios, record, font, gap);
  std::copy(t.box, t.box + 4, out.b);
  out.c1 = t.prefix_width;
  out.c2 = t.suffix_width;
  return out;
}

// The text moved left by its share of justification `j` (a mirrored text
// justifies from the other end): real word 1 takes the moved origin x. B is
// the box with prefix and suffix, moved alike; w the width within the gaps.
struct Justified {
  float B[4];
  float w;
};

Justified justify_text(const Box& box, std::int32_t j, bool mirrored, float g, float origin_x) {
  // B is widened by the prefix and suffix, but w comes from the bare box less one gap at each end:
  // a box from 0 to 12 with g = 1 gives w = 10.
  Justified out{{box.b[0] - box.c1, box.b[1], box.b[2] + box.c2, box.b[3]}, (box.b[2] - box.b[0]) - 2.0f * g};
  float shift = 0.0f;
  if ((j == 2 && !mirrored) || (j == 0 && mirrored)) shift = out.w;
  if (j == 1) shift = out.w / 2.0f;
  // This changes the entity's own real word 0, which later layouts read back as the moved origin.
  // The caller must end with draw_text_at_origin, or the next drawing would shift an origin
  // already shifted.
  set_real_word(0, origin_x - shift);
  out.B[0] -= shift, out.B[2] -= shift;
  return out;
}

// An arrow end of `kind` at `tip`, pointing along `d` by `sign`, its line
// led from `from`.
void draw_arrow_led_from(const Point2& from, const Point2& tip, const Point2& d, float sign, std::int32_t kind,
                         float depth) {
  ArrowEnd arrow;
  arrow.kind = kind;
  arrow.lead = {from};
  arrow.tip = tip;
  arrow.d = d;
  arrow.sign = sign;
  arrow.depth = depth;
  draw_arrow_end(arrow);
}

// A rule through the middle of the text's box, a gap in from each end.
void draw_middle_rule(const Box& fresh, float g, float depth) {
  const float y = (fresh.b[1] + fresh.b[3]) / 2.0f;
  draw_drafting_line({fresh.b[0] + g, y}, {fresh.b[2] - g, y}, depth);
}

// The text origin back at its reference point and the text drawn there.
void draw_text_at_origin(std::int32_t id, const float (&origin)[3]) {
  set_real_word(0, origin[0]);
  set_real_word(1, origin[1]);
  std::int32_t text_id = id;
  draw_drafting_text(text_id);
}

// ---- Linear dimensions ----

void draw_linear(std::int32_t id) {
  if (!readable(5, 21)) return;
  const std::int32_t nr = ENTHDR.real_count;
  const std::vector<std::int32_t> ints = resident_int_data();
  // A dimension without character ratios takes the current ones for good: they are written into
  // its data and the page is marked changed, so later changes of the setting no longer reach it.
  if (real_word(16) == 0.0f && nr > 18) {
    for (std::int32_t k = 0; k < 3; ++k) set_real_word(16 + k, CMDSTA.char_ratios[k]);
    mark_page_changed(REAL_KIND);
  }
  const float origin[3] = {real_word(0), real_word(1), real_word(2)};
  const float ratios[3] = {real_word(16), real_word(17), real_word(18)};
  const std::int32_t word = ints[3];
  const float gap_word = nr > 16 ? real_word(20) : 0.0f;
  const float g = gap_word > 0.0f ? gap_word : CMDSTA.text_dim_gap;
  const Box box = text_box(ints, 4, word, origin, ratios, nr > 16 ? gap_word : CMDSTA.text_dim_gap, nr > 22 ? 21 : -1);
  const std::int32_t j = (word >> 14) & 3;
  // The call moves real word 0 as well as B. `origin` was copied before it, and that copy is what
  // puts the word back at the end.
  const Justified justified = justify_text(box, j, real_word(17) < 0.0f, g, origin[0]);
  const float(&B)[4] = justified.B;
  const float w = justified.w;
  const bool p = ((word >> 16) & 1) != 0;
  const std::int32_t q = (word >> 17) & 3;
  const bool rule = ((ints[2] >> 12) & 1) != 0 || ((word >> 8) & 1) != 0;
  const float depth = real_word(15);
  const std::int32_t a = ints[2] & 3;
  const std::int32_t k = ints[0] & 7;
  const Point2 P[2] = {{real_word(3), real_word(4)}, {real_word(5), real_word(6)}};
  const float offset[2] = {real_word(7), real_word(8)};
  const float half[2] = {real_word(11), real_word(12)};
  const Point2 anchor{real_word(13), real_word(14)};
  Point2 dir[2] = {{real_word(9), real_word(10)}, {real_word(9), real_word(10)}};
  // D is the stored witness direction turned a quarter turn counter-clockwise, so it runs along
  // the dimension line: a witness direction (0, 1) gives D = (-1, 0).
  Point2 D{-real_word(10), real_word(9)};
  // Kind 1 compares heights (y) and kind 2 compares x, each along the axis in which its witness
  // lines are turned below.
  const std::int32_t axis = k == 1 ? 1 : 0;
  if (k == 1 || k == 2) {
    float h = (B[1] + B[3]) / 2.0f;
    if (k == 2) {
      const float n = (ints[2] & 0xC00) != 0 ? 0.4f * real_word(2) : 0.0f;
      float x = (B[0] + B[2]) / 2.0f;
      float ref = 0.0f;
      if (p) {
        if (q == 0) ref = B[0] - g / 2.0f - n;
        // With p set, q picks the place along the text's left end. For a box with its left at 10
        // and a height of 4, q = 1 gives 10 + 2 = 12.
        if (q == 1) ref = B[0] + (B[3] - B[1]) / 2.0f;
        if (q >= 2) ref = B[0] + (B[3] - B[1]) + g + n;
      } else {
        ref = (ints[2] & 0x200) != 0 ? B[2] + 3.0f * real_word(2) - g : B[0] + g - 3.0f * real_word(2);
      }
      // The reference x replaces the middle of the box only with p set or with an arrangement of 2
      // or 3; otherwise the level of the dimension line stays at the middle of the text.
      if (p || (ints[2] & 2) != 0) x = ref;
      h = x;
    }
    const float d1 = P[0][static_cast<std::size_t>(axis)] - h;
    const float s = d1 > 0.0f ? 1.0f : (d1 < 0.0f ? -1.0f : 0.0f);
    // True when the dimension line's level h lies between the two points, so that one stored
    // direction cannot serve both. With P[0] at y = 10, P[1] at y = 0 and h = 5, s is 1, and the
    // directions become -1 for the first point and 1 for the second: both lead to the line.
    if (s != 0.0f && (P[0][static_cast<std::size_t>(axis)] - P[1][static_cast<std::size_t>(axis)]) * s > 0.0f &&
        (P[1][static_cast<std::size_t>(axis)] - h) * s < 0.0f) {
      dir[0][static_cast<std::size_t>(axis)] = -s;
      dir[1][static_cast<std::size_t>(axis)] = s;
    }
  }
  if (k == 4) {
    Point2 through = anchor;
    // Arrangements 2 and 3 have bit 1 set and run the dimension line through the stored anchor;
    // the others run it through the text at half the height of its box.
    if ((ints[2] & 2) == 0) {
      const float bw = B[2] - B[0];
      through = {(B[0] + B[2]) / 2.0f + (box.c2 - box.c1) / 2.0f - (j == 1 ? bw / 2.0f : (j == 2 ? bw : 0.0f)),
                 (B[1] + B[3]) / 2.0f};
    }
    // Each witness direction leads from its point to the foot gm01e gives on the line through
    // `through` along D. The two points may lie on opposite sides of that line, so each gets its
    // own direction.
    for (int e = 0; e < 2; ++e) {
      const float a0[2] = {through[0], through[1]};
      const float a1[2] = {through[0] + D[0], through[1] + D[1]};
      const float pt[2] = {P[e][0], P[e][1]};
      float foot[2], t = 0;
      gm01e(a0, a1, pt, foot, t);
      dir[e] = unit_or_zero({foot[0] - pt[0], foot[1] - pt[1]});
    }
  }
  Point2 tips[2];
  Point2 kept = P[0];
  const std::int32_t leader_end = (ints[2] & 0x100) != 0 ? 1 : 0;
  const std::int32_t arrow_kind = (word >> 10) & 15;
  for (int e = 0; e < 2; ++e) {
    const Point2 at = P[e];
    // A set bit e in ints[1] hides that witness line. With a gap of 1, an extension of 2 and an
    // offset of 20 the line runs from 1 to 22 along dir[e], while the arrow tip sits at 20; the
    // tip is worked out even when the line is hidden.
    if (((ints[1] >> e) & 1) == 0)
      segment(at + CMDSTA.witness_gap * dir[e], at + (CMDSTA.witness_extension + offset[e]) * dir[e], depth);
    const Point2 T = at + offset[e] * dir[e];
    tips[e] = T;
    float sign = e == 0 ? 1.0f : -1.0f;
    float f = half[e];
    Point2 d = D;
    bool as_three = a == 3;
    // Arrangement 1 puts the arrows outside: the sign is turned and the tail has a fixed length,
    // so an arrow size of 3 leads from 6 units beyond the tip, whatever half[e] holds.
    if (a == 1) {
      sign = -sign;
      f = 2.0f * CMDSTA.arrow_size;
    } else if (a == 2) {
      sign = -sign;
      as_three = k == 1 || k == 2;
    }
    if (as_three) {
      if (k == 1 || k == 2) {
        Point2 toward = anchor - T;
        // Clearing the component across the dimension line leaves a direction purely along it, so
        // an anchor above or below the tip does not tilt the arrow.
        toward[static_cast<std::size_t>(k == 1 ? 1 : 0)] = 0.0f;
        d = unit_or_zero(toward);
        sign = 1.0f;
      }
      // The end away from the leader turns its tail away from the anchor. With tips at x = 0 and
      // 10 and the anchor at 15, the leader end at 10 has its tail to the right and the end at 0
      // has it to the left, so both arrows point inwards.
      if (e != leader_end) {
        const bool longer = e == 0 ? half[0] > half[1] : half[1] > half[0];
        if (k == 1 || k == 2 || longer) sign = -1.0f;
      }
      f = half[e];
    }
    const Point2 E = T + (f * sign) * d;
    // The tail of the leader's end is kept, as the line from the anchor has to meet it once both
    // arrows are drawn.
    if (e == leader_end) kept = E;
    draw_arrow_led_from(E, T, d, sign, arrow_kind, depth);
  }
  // Arrangements 2 and 3 join the anchor to the kept tail. Arrangement 1 has its tails outside, so
  // with p set and q other than 1 the stretch between the tips needs a line of its own.
  // Arrangement 0 needs neither, since its arrow leads form the dimension line.
  if (q == 1 || a != 1 || !p) {
    if (a > 1) segment(anchor, kept, depth);
  } else {
    segment(tips[0], tips[1], depth);
  }
  if (rule || ((word >> 19) & 1) != 0) {
    if (rule) {
      // Real word 0 holds the justified origin by now, so the fresh layout gives the box where the
      // text will stand. The stored box is passed over with -1, as it may be out of step with that
      // origin.
      const float shifted[3] = {real_word(0), real_word(1), real_word(2)};
      const Box fresh = text_box(ints, 4, word, shifted, ratios, gap_word, -1);
      const float angle = nr > 19 ? real_word(19) : 0.0f;
      if (angle != 0.0f && nr > 15 && (ints[0] == 3 || p)) {
        const Point2 u{std::cos(angle), std::sin(angle)};
        Point2 start{fresh.b[0] + 1.5f * g, real_word(1)};
        // The turned rule keeps its length w and pivots on the justification point: a centred text
        // with w = 10 starts 5 back from the middle along u and ends 5 past it, and j = 2 steps
        // back the whole 10 from the right end.
        if (j == 1) start = Point2{fresh.b[0] + 1.5f * g + w / 2.0f, real_word(1)} - (w / 2.0f) * u;
        if (j == 2) start = Point2{fresh.b[2] - g / 2.0f, real_word(1)} - w * u;
        draw_drafting_line(start, start + w * u, depth);
      } else {
        draw_middle_rule(fresh, g, depth);
      }
    } else {
      draw_basic_frame(B, depth);
    }
  }
  draw_text_at_origin(id, origin);
}

// ---- Diameter dimensions ----

void draw_diameter(std::int32_t id) {
  if (!readable(2, 15)) return;
  const std::int32_t nr = ENTHDR.real_count;
  const std::vector<std::int32_t> ints = resident_int_data();
  const bool full = nr > 15;
  // A record of just 15 reals keeps its text word first; a longer one has two words of flags
  // before it. The test below asks for one integer more than the text word, because the text
  // record starts right after it.
  const std::size_t word_at = full ? 2 : 0;
  if (ints.size() <= word_at + 1) return;
  const std::int32_t word = ints[word_at];
  const float origin[3] = {real_word(0), real_word(1), real_word(2)};
  const float ratios[3] = {real_word(10), real_word(11), real_word(12)};
  const float g = real_word(14) > 0.0f ? real_word(14) : CMDSTA.text_dim_gap;
  const Box box = text_box(ints, word_at + 1, word, origin, ratios, real_word(14), nr >= 20 ? 16 : -1);
  const Justified justified = justify_text(box, (word >> 14) & 3, real_word(11) < 0.0f, g, origin[0]);
  const float(&B)[4] = justified.B;
  const bool rule = ((ints.size() > 2 ? ints[2] : 0) >> 17 & 1) != 0 || ((word >> 8) & 1) != 0;
  const float depth = real_word(9);
  const Point2 P1{real_word(3), real_word(4)}, P2{real_word(5), real_word(6)};
  const Point2 D = unit_or_zero(P2 - P1);
  const std::int32_t a = (ints[0] >> 3) & 1;
  const bool both = full && ((ints[0] >> 6) & 1) != 0;
  const std::int32_t arrow_kind = ((nr == 15 ? ints[0] : word) >> 10) & 15;
  Point2 kept = P1;
  // One-armed means a single arrow at P2 with no arrow at P1, so the loop then runs once.
  const bool one_armed = a == 1 && !both;
  for (int e = 0; e < (one_armed ? 1 : 2); ++e) {
    Point2 T = e == 0 ? P1 : P2;
    float f = real_word(7 + e);
    if (one_armed) {
      T = P2;
      // Word 7 is measured from P1, but this tail is measured from P2, so the distance between
      // them comes off. With the points 10 apart and word 7 at 14, the tail lies 4 beyond P2.
      f = real_word(7) - std::hypot(P2[0] - P1[0], P2[1] - P1[1]);
    }
    float sign = e == 0 ? 1.0f : -1.0f;
    // Both arrows from outside: the signs are turned and each tail gets two arrow sizes, as in the
    // linear dimension.
    if (a == 1 && both) {
      sign = -sign;
      f = 2.0f * CMDSTA.arrow_size;
    }
    const Point2 E = T + (f * sign) * D;
    if (e == 0) kept = E;
    draw_arrow_led_from(E, T, D, sign, arrow_kind, depth);
  }
  if (full && !both) {
    const float length = real_word(13);
    const float dx = (ints[0] & 1) != 0 ? -length : length;
    // The horizontal shoulder starts at the tail of the first arrow drawn, to the left when bit 0
    // of ints[0] is set. Arrows on both outsides have no leader and so no shoulder.
    segment(kept, kept + Point2{dx, 0.0f}, depth);
  }
  if (nr != 15 && (rule || ((ints[0] >> 19) & 1) != 0)) {
    if (rule) {
      const float shifted[3] = {real_word(0), real_word(1), real_word(2)};
      draw_middle_rule(text_box(ints, word_at + 1, word, shifted, ratios, real_word(14), -1), g, depth);
    } else {
      draw_basic_frame(B, depth);
    }
  }
  draw_text_at_origin(id, origin);
}

}  // namespace

// ---- The entry ----

void draw_pass_115_body(std::int32_t& id) {
  if (drafting_output_closed()) return;
  const float arrow = CMDSTA.arrow_size;
  {
    DraftingOutput output;
    // Each dimension draws its arrows in the size it was made with.
    const std::int32_t own = ENTHDR.entity_type == TYPE_LINEAR_DIMENSION ? 25 : 15;
    if (ENTHDR.real_count > own && page_real(REAL_KIND, ENTHDR.real_offset + own) > 0.0f)
      CMDSTA.arrow_size = page_real(REAL_KIND, ENTHDR.real_offset + own);
    if (ENTHDR.entity_type == TYPE_LINEAR_DIMENSION) draw_linear(id);
    if (ENTHDR.entity_type == TYPE_DIAMETER_DIMENSION) draw_diameter(id);
    ENTHDR.field_26_31 = 0;
  }
  CMDSTA.arrow_size = arrow;
}

// ---- Radius dimensions and labels ----

namespace {

float length_of(Point2 a) { return std::hypot(a[0], a[1]); }

// The extents of everything a label draws, while they are tracked.
struct Extents {
  bool on = false;
  // Starts inside out, so the first point added sets all four sides. If nothing was added the left
  // side stays above the right, which the test before the extents are stored relies on.
  float box[4] = {1e8f, 1e8f, -1e8f, -1e8f};
  void add(const Point2& p) {
    if (!on) return;
    box[0] = std::min(box[0], p[0]), box[1] = std::min(box[1], p[1]);
    box[2] = std::max(box[2], p[0]), box[3] = std::max(box[3], p[1]);
  }
};

void tracked_segment(const Point2& a, const Point2& b, float depth, Extents& x) {
  x.add(a), x.add(b);
  segment(a, b, depth);
}

void tracked_arrow(const ArrowEnd& arrow, Extents& x) {
  // The arrow's points are planned a second time just for the extents, so this is left out while
  // they are not tracked.
  if (x.on)
    for (const Point2& p : plan_arrow_end(arrow, CMDSTA.arrow_size).points) x.add(p);
  draw_arrow_end(arrow);
}

void draw_radius_or_label(std::int32_t id) {
  const bool label = ENTHDR.entity_type == TYPE_LABEL;
  const std::int32_t nr = ENTHDR.real_count;
  if (!readable(3, label ? 9 : 15)) return;
  const std::vector<std::int32_t> ints = resident_int_data();
  Extents tracked;
  // Extents are gathered only when the record is long enough to hold them, the boxes are not
  // marked valid, the entity belongs to the view being drawn and no full redraw is running.
  tracked.on = nr >= 23 && DSPSTA.boxes_valid != 1 && ENTHDR.view == drawn_view_id() && DSPSTA.redraw_all == 0;
  const Point2 T{real_word(3), real_word(4)};
  const Point2 origin{real_word(0), real_word(1)};
  Point2 P1, P2;
  float depth = 0.0f;
  if (label && nr == 9) {
    // The nine-real label has a single y for both ends of its shoulder, which is therefore
    // horizontal; longer labels store a y for each.
    depth = real_word(8), P1 = {real_word(6), real_word(7)}, P2 = {real_word(5), real_word(7)};
  } else if (label) {
    if (nr < 10) return;
    depth = real_word(9), P1 = {real_word(7), real_word(8)}, P2 = {real_word(5), real_word(6)};
  } else {
    depth = real_word(10), P1 = {real_word(6), real_word(7)}, P2 = {real_word(5), real_word(7)};
  }
  const Point2 C = nr > 9 ? Point2{real_word(8), real_word(9)} : T;
  const std::int32_t flags = ints[0];
  const std::int32_t word = ints[1];
  const std::int32_t kind = (word >> 10) & 15;
  // The text box of the radius dimension: laid out, or the stored one.
  const float text_at[3] = {origin[0], origin[1], real_word(2)};
  const float ratios[3] = {nr > 13 ? real_word(11) : CMDSTA.char_ratios[0], nr > 13 ? real_word(12) : 1.0f,
                           nr > 13 ? real_word(13) : CMDSTA.char_ratios[2]};
  const float gap_word = nr > 14 ? real_word(14) : 0.0f;
  const float g = gap_word > 0.0f ? gap_word : CMDSTA.text_dim_gap;
  Box box;
  bool inside = false;
  if (!label) {
    box = text_box(ints, 2, word, text_at, ratios, gap_word, nr > 16 ? 16 : -1);
    // The text lies inside the arc and reaches the leader's end.
    if (length_of(T - C) > length_of(origin - C)) {
      const float w = (box.b[2] - box.b[0]) - 2.0f * g;
      const std::int32_t j = (word >> 14) & 3;
      // Left end of the text after justification: origin 50, w = 20 and j = 1 give 40 to 60. With
      // flag bit 0 set the right end must reach real word 6, so 55 counts as inside and 62 does
      // not; with it clear the left end is tested instead.
      const float x0 = origin[0] - w * static_cast<float>(j) / 2.0f;
      inside = (flags & 1) != 0 ? x0 + w >= real_word(6) : x0 <= real_word(6);
    }
  }
  // The leader's direction from the tip; inside, the radius line broken
  // around the text.
  Point2 d;
  if (inside) {
    d = unit_or_zero(T - C);
    // Word 5 is used here as half the gap left for the text, not as an x coordinate. With P1 40
    // from the centre and word 5 at 8, Q1 lies at 32 and Q2 at 48, and the line is broken between
    // them.
    const float m = length_of(P1 - C) - real_word(5);
    const Point2 Q1 = C + m * d, Q2 = C + (m + 2.0f * real_word(5)) * d;
    // A negative word 5 swaps the two, so the one nearer the centre is chosen by distance; the
    // other becomes the point from which the arrow is led.
    const bool first_nearer = length_of(Q1 - C) <= length_of(Q2 - C);
    tracked_segment(C, first_nearer ? Q1 : Q2, depth, tracked);
    P2 = first_nearer ? Q2 : Q1;
  } else {
    d = unit_or_zero(P2 - T);
    // A leader end that falls on the tip gives no direction, so the shoulder's other end and then
    // the text origin are tried. If all coincide, d stays zero and the line to the centre is left
    // out.
    if (d == Point2{0, 0}) d = unit_or_zero(P1 - T);
    if (d == Point2{0, 0}) d = unit_or_zero(origin - T);
  }
  float sign = -1.0f;
  if (!inside) {
    // With the centre at 0 and the tip at 10, a leader end at 3 is nearer the centre and gives 1;
    // one at 15 is nearer the tip and keeps -1, which brings the extra line to the centre below.
    // Flag bit 1 forces 1.
    if ((flags & 2) != 0 || length_of(P2 - C) < length_of(P2 - T)) sign = 1.0f;
  }
  ArrowEnd arrow;
  arrow.kind = kind;
  arrow.lead = inside ? std::vector<Point2>{P2} : std::vector<Point2>{P1, P2};
  arrow.tip = T;
  arrow.d = d;
  arrow.sign = sign;
  arrow.depth = depth;
  arrow.open_to_tip = sign < 0.0f;
  tracked_arrow(arrow, tracked);
  // Arrows from outside the arc are carried on to the centre.
  if (sign < 0.0f && !inside && d != Point2{0, 0}) {
    Point2 from = T;
    // The line starts where the arrowhead ends, so it does not run through an open triangle or
    // circle: tip at x = 10, d = (1, 0) and size 3 start it at x = 7.
    if (kind == ARROW_OPEN_TRIANGLE) from = T + (sign * CMDSTA.arrow_size) * d;
    if (kind == ARROW_CIRCLE) from = T + (sign * circle_arrow_radius(CMDSTA.arrow_size)) * d;
    tracked_segment(from, C, depth, tracked);
  }
  if (!label && (flags & 0x1000) != 0) {
    const float a = CMDSTA.witness_gap;
    tracked_segment({C[0], C[1] - a}, {C[0], C[1] + a}, depth, tracked);
    tracked_segment({C[0] - a, C[1]}, {C[0] + a, C[1]}, depth, tracked);
  }
  const bool rule = (flags & 0x2000) != 0 || (word & 0x100) != 0;
  if (!label && (rule || (word & (1 << 19)) != 0)) {
    Box b = rule ? text_box(ints, 2, word, text_at, ratios, gap_word, -1) : box;
    // The frame takes in prefix and suffix, while the rule keeps to the bare text box.
    if (!rule) b.b[0] -= b.c1, b.b[2] += b.c2;
    const float w = (b.b[2] - b.b[0]) - 2.0f * g;
    const std::int32_t j = (word >> 14) & 3;
    const float shift = j == 1 ? w / 2.0f : (j == 2 ? w : 0.0f);
    // The justification is applied to this local box alone. Real word 0 is never moved in this
    // routine, so the text below can be drawn without putting the origin back.
    b.b[0] -= shift, b.b[2] -= shift;
    ENTHDR.field_26_31 = 0;
    restore_solid_screen_line(true);
    if (rule)
      draw_middle_rule(b, gap_word != 0.0f ? gap_word : CMDSTA.text_dim_gap, depth);
    else
      draw_basic_frame(b.b, depth);
  }
  std::int32_t text_id = id;
  draw_drafting_text(text_id);
  // A label's stored extents grow to what was drawn, in place.
  if (label && tracked.on && tracked.box[0] <= tracked.box[2]) {
    eu02(id);
    eu04(id);
    if (ENTHDR.real_count > 19) {
      // Minimum and maximum can only widen the stored box: a left side of 12 becomes 9 when
      // something was drawn at 9, and stays 12 when the drawing began at 15.
      set_real_word(16, std::min(real_word(16), tracked.box[0]));
      set_real_word(17, std::min(real_word(17), tracked.box[1]));
      set_real_word(18, std::max(real_word(18), tracked.box[2]));
      set_real_word(19, std::max(real_word(19), tracked.box[3]));
    }
  }
}

}  // namespace

// Serves radius dimensions and labels. Only a radius dimension brings its own arrow size in word
// 15; a label is drawn with the current one.
void draw_dimension_default(std::int32_t& id) {
  if (drafting_output_closed()) return;
  const float arrow = CMDSTA.arrow_size;
  {
    DraftingOutput output;
    if (ENTHDR.entity_type == TYPE_RADIUS_DIMENSION && ENTHDR.real_count > 15 && real_word(15) > 0.0f)
      CMDSTA.arrow_size = real_word(15);
    draw_radius_or_label(id);
    ENTHDR.field_26_31 = 0;
  }
  CMDSTA.arrow_size = arrow;
}

// ---- Angular dimensions ----

namespace {

constexpr float TWO_PI = 6.2831853f;

// The chords of the dimension arc at radius r about c from angle h over the
// span D, the first point a move.
void draw_arc_chords(const Point2& c, float r, float h, float D, float depth) {
  const float units = CMDSTA.units_scale > 0.0f ? CMDSTA.units_scale : 1.0f;
  // A chord of angle s leaves the arc by about r * s * s / 8, so this step holds the deviation
  // near 0.001 times the units scale at any radius. For r = 2 and scale 1 the step is 0.063, and a
  // quarter turn gives 24.8 + 2, cut to 26 chords.
  const float step = std::sqrt(0.008f * units / r);
  // Written as a negation so that NaN from a negative radius is refused too; a zero radius gives
  // an infinite step and is caught by isfinite.
  if (!(step > 0.0f) || !std::isfinite(step) || !std::isfinite(D)) return;
  // The 2 added keeps n above zero for the division below, even with a span of 0, and the cap
  // keeps the float within the range of the integer cast.
  const float count = std::min(std::fabs(D) / step + 2.0f, 100000.0f);
  const std::int32_t n = static_cast<std::int32_t>(count) * std::max(CMDSTA.output_target, 1);
  DSPSTA.pen_down = 0;
  for (std::int32_t i = 0; i <= n; ++i) {
    const float a = h + static_cast<float>(i) * D / static_cast<float>(n);
    const float p[3] = {c[0] + r * std::cos(a), c[1] + r * std::sin(a), depth};
    draw_to_point_listed(p);
  }
}

// An arc part counter-clockwise from a to b (b raised by a turn when below a).
void draw_arc_part(const Point2& c, float r, float a, float b, float depth) {
  // From a = 6.0 to b = 0.5 the end becomes 6.78, a span of 0.78 across the zero direction;
  // without the turn the arc would run backwards through 5.5.
  if (a > b) b += TWO_PI;
  draw_arc_chords(c, r, a, b - a, depth);
}

float signed_angle(const Point2& from, const Point2& to) {
  const float s1[4] = {0, 0, from[0], from[1]}, s2[4] = {0, 0, to[0], to[1]};
  float a = 0.0f;
  gm24(s1, s2, a);
  return a;
}

// Draws witness lines and arrows, then the pieces of arc that leave room for the text, then frame
// and text. Without a usable radius the arc and arrows drop out, but witness lines, frame and text
// are still drawn.
void draw_angular(std::int32_t id) {
  if (!readable(4, 25)) return;
  const std::int32_t nr = ENTHDR.real_count;
  const std::vector<std::int32_t> ints = resident_int_data();
  const Point2 C{real_word(3), real_word(4)};
  const float r = real_word(11);
  const float depth = real_word(20);
  const Point2 dir[2] = {{real_word(7), real_word(8)}, {real_word(9), real_word(10)}};
  const Point2 M[2] = {{real_word(14), real_word(15)}, {real_word(16), real_word(17)}};
  const float f[2] = {real_word(5), real_word(6)};
  const float start = real_word(18), end = real_word(19);
  const float gap_start = real_word(12), gap_end = real_word(13);
  const std::int32_t arrangement = (ints[1] & 3) + 1;
  const std::int32_t word = ints[2];
  const std::int32_t kind = (word >> 10) & 15;
  const bool arrows_out = arrangement == 2 || arrangement == 3;
  const float a = CMDSTA.arrow_size;
  const bool has_arc = r > 0.0f && std::isfinite(r);
  // An arc length divided by the radius is an angle: a text gap of 1 at r = 30 gives 0.1 radian
  // for the short tails behind outside arrows.
  const float e = has_arc ? 3.0f * CMDSTA.text_dim_gap / r : 0.0f;
  // The angle under a chord as long as the arrow: size 3 at r = 10 gives 2 * asin(0.15) = 0.30.
  // The cap at 0.75 r keeps the argument of asin in range when the arrow is large for the radius.
  const float v = has_arc ? 2.0f * std::asin(std::min(0.75f * r, a / 2.0f) / r) : 0.0f;
  for (int k = 0; k < 2; ++k) {
    if (((ints[0] >> k) & 1) == 0)
      segment(M[k] + CMDSTA.witness_gap * dir[k], M[k] + (CMDSTA.witness_extension + f[k]) * dir[k], depth);
    // A dimension without a radius has no arc and no arrows.
    if (!has_arc) continue;
    DSPSTA.pen_down = 0;
    const Point2 T = C + r * dir[k];
    float at = 0.0f;
    if (arrows_out)
      at = k == 0 ? start - v : end + v;
    else
      at = k == 0 ? start + v : end - v;
    const Point2 P = C + r * Point2{std::cos(at), std::sin(at)};
    ArrowEnd arrow;
    arrow.kind = kind;
    arrow.tip = T;
    // The order of the difference and the sign change together, so sign times d leads from the tip
    // to P at both ends.
    arrow.d = unit_or_zero(k == 0 ? T - P : P - T);
    arrow.sign = k == 0 ? -1.0f : 1.0f;
    arrow.depth = depth;
    draw_arrow_end(arrow);
  }
  if (has_arc) {
    // Where the text lies: 3 between the rays, 2 and 1 on either side.
    const float mid = (gap_start + gap_end) / 2.0f;
    const Point2 m{std::cos(mid), std::sin(mid)};
    const float a1 = signed_angle(m, dir[0]), a2 = signed_angle(m, dir[1]);
    const float a3 = signed_angle(m, Point2{-(dir[0][0] + dir[1][0]), -(dir[0][1] + dir[1][1])});
    // With rays at 0 and 90 degrees, a text at 45 is on side 3, one at -30 on side 2 (before the
    // start) and one at 120 on side 1 (past the end). The direction opposite the bisector divides
    // the outside between 2 and 1.
    const std::int32_t side = a1 <= 0.0f && a2 > 0.0f ? 3 : (a1 > 0.0f && a3 <= 0.0f ? 2 : 1);
    // An open triangle must stay empty, so the arc between inside arrows stops about one arrow
    // size short of each tip.
    const float shorten = kind == ARROW_OPEN_TRIANGLE ? std::atan(a / r) : 0.0f;
    float o1 = start;
    if (!arrows_out) o1 += shorten;
    if (arrows_out) {
      // Outside arrows get a short tail of angle e at an end without text; at the end where the
      // text stands the arc runs on to the text's gap instead.
      if (side == 1 || side == 3) {
        float s0 = o1 - e, s1 = o1;
        // Both ends are raised by a full turn, which leaves the span as it was: -0.05 to 0.05
        // becomes 6.23 to 6.33.
        if (s0 < 0.0f) s0 += TWO_PI, s1 += TWO_PI;
        draw_arc_chords(C, r, s0, s1 - s0, depth);
      } else {
        draw_arc_part(C, r, gap_end, o1, depth);
      }
      if (side == 2 || side == 3)
        draw_arc_chords(C, r, end, e, depth);
      else
        draw_arc_part(C, r, end, gap_start, depth);
    } else {
      // A text between the rays (side 3) takes both pieces and leaves the gap open; a text outside
      // takes one piece, which runs across the whole span and on to the text.
      if (side == 1 || side == 3) draw_arc_part(C, r, o1, gap_start, depth);
      if (side == 2 || side == 3) draw_arc_part(C, r, gap_end, end - shorten, depth);
    }
  }
  if ((word & (1 << 19)) != 0) {
    float b[4];
    if (nr > 34) {
      for (std::int32_t k = 0; k < 4; ++k) b[k] = real_word(33 + k);
    } else {
      const float text_at[3] = {real_word(0), real_word(1), real_word(2)};
      const float ratios[3] = {real_word(21), real_word(22), real_word(23)};
      const Box fresh = text_box(ints, 3, word, text_at, ratios, real_word(24), -1);
      std::copy(fresh.b, fresh.b + 4, b);
    }
    ENTHDR.field_26_31 = 0;
    restore_solid_screen_line(true);
    draw_basic_frame(b, depth);
  }
  std::int32_t text_id = id;
  draw_drafting_text(text_id);
}

}  // namespace

// The angular dimension's own arrow size is in word 25. It has to be set before draw_angular,
// which takes both the arrowheads and the shortening of the arc from the shared setting.
void draw_angular_dimension(std::int32_t& id) {
  if (drafting_output_closed()) return;
  const float arrow = CMDSTA.arrow_size;
  {
    DraftingOutput output;
    if (ENTHDR.real_count > 25 && real_word(25) > 0.0f) CMDSTA.arrow_size = real_word(25);
    draw_angular(id);
    ENTHDR.field_26_31 = 0;
  }
  CMDSTA.arrow_size = arrow;
}
