// The layout of stored drafting entities around a new text position
// (link 99) and of linear dimensions read from an exchange file.
//
// Sections: helpers; linear dimensions; radius and diameter dimensions;
// labels and balloons; ordinate and running dimensions; tolerance frames;
// the layout by mode; the store side.
#include "engine/drafting/drafting_layout.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/drafting/linear_placement.h"
#include "engine/drafting/text_gap.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

// Lays out a drafting entity's integer and real words again for a new text origin, with one helper
// for most modes and the mode switch in lay_out_drafting_words. That function loads the entity's
// own text ratios and text settings into the shared CMDSTA and SYSMOD words, runs the helper and
// then puts the shared words back, because the text measuring reads them. The helpers measure the
// text, then rebuild text box, leader and arrow words around the requested point. At the end of
// the file stand the store functions, which read an entity into a LayoutEntity, have it laid out
// and write it back. Arcs that leaders end on are reached through an ArcLookup, so the layout
// itself does no store reads for them.
constexpr float TWO_PI = 6.2831853f;
// Bits 22-26 of a linear dimension's flags: the geometric characteristic.
constexpr std::int32_t CHARACTERISTIC_BITS = 0x1F << 22;

// Reads past the end give 0, so a short record acts as if its missing words were zero; set
// likewise drops a write past the end instead of growing the record.
float word(const std::vector<float>& r, std::size_t k) { return k < r.size() ? r[k] : 0.0f; }
void set(std::vector<float>& r, std::size_t k, float v) {
  if (k < r.size()) r[k] = v;
}

// The text record of an entity whose count stands at integer word k.
std::span<const std::int32_t> record_at(const std::vector<std::int32_t>& ints, std::size_t k) {
  // The span starts at the count word and borrows the vector's storage, so ints must not be
  // resized while a record is in use. An index past the end gives an empty record.
  if (k >= ints.size()) return {};
  return std::span<const std::int32_t>(ints).subspan(k);
}

float G() { return CMDSTA.text_dim_gap; }

// The text laid out at (x, y) with height h and the margin `margin`; a margin
// of 0 is a true 0 (the layout would otherwise take the text gap).
TextLayout lay_text(float x, float y, float h, std::span<const std::int32_t> record, std::int32_t font_word,
                    float margin) {
  // The shared gap is zeroed for the length of the call and put back after it. The ratios also
  // come from CMDSTA, so the entity's own ratios must be loaded there before any text is measured.
  const float gap = CMDSTA.text_dim_gap;
  if (margin <= 0.0f) CMDSTA.text_dim_gap = 0.0f;
  const float origin[3] = {x, y, h};
  const float ratios[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  const TextLayout t = layout_text_string(origin, ratios, record, font_word, margin > 0.0f ? margin : 0.0f);
  CMDSTA.text_dim_gap = gap;
  return t;
}

// How far the text start lies before its justification point: for width 4 it is 0 at justification
// 0, 2 at 1 and 4 at 2. Any other value counts as 0.
float share_of(std::int32_t justification, float w) {
  if (justification == 1) return w / 2.0f;
  if (justification == 2) return w;
  return 0.0f;
}

// The point of an arc at the angle from its centre towards q when that angle
// lies on the arc, else at the arc's middle angle.
void arc_point_towards(const LayoutArc& arc, float qx, float qy, float out[2]) {
  float a = at2pi(qy - arc.cy, qx - arc.cx);
  // An arc that crosses the zero angle has an end above 2 pi, so the angle is also tried one turn
  // on. For an arc from 5.5 to 7.0, the angle 0.5 fails as it is but passes as 6.78.
  const bool on = (arc.start <= a && a <= arc.end) || (arc.start <= a + TWO_PI && a + TWO_PI <= arc.end);
  if (!on) a = (arc.start + arc.end) / 2.0f;
  const float c[2] = {arc.cx, arc.cy};
  gm08(out, c, arc.radius, a);
}

std::optional<LayoutArc> live_arc(const ArcLookup& arcs, float id_word) {
  // The id is held in a real word, so NaN, infinities and values outside 1 to 2.0e9 are turned
  // away before the cast; converting an out-of-range float to an integer is undefined. An empty
  // lookup also gives none.
  if (!arcs || !std::isfinite(id_word) || id_word < 1.0f || id_word > 2.0e9f) return std::nullopt;
  return arcs(static_cast<std::int32_t>(id_word));
}

// ---- Linear dimensions ----

void lay_out_linear(LayoutEntity& e, const LayoutRequest& q) {
  auto& rw = e.reals;
  auto& iw = e.ints;
  if (iw.size() < 5) return;
  // The work is done on a fixed-size copy, and the entity's words are written at the end, so a
  // placement that fails leaves this function's results out of the entity. Words the entity lacks
  // read as 0.
  LinearRecord r{};
  for (std::size_t k = 0; k < r.size() && k < rw.size(); ++k) r[k] = rw[k];
  // With a keyed step the stored origin stands and the requested point is ignored.
  if (q.text_step != TEXT_STEP_KEYED) r[0] = q.point[0], r[1] = q.point[1];
  const std::int32_t font = iw[3];
  const auto record = record_at(iw, 4);
  const float g = G();
  // Measured without a margin, because the gap is added by hand to the box words 21-24, while the
  // placement calls get the bare box widened by prefix and suffix.
  const TextLayout t = lay_text(r[0], r[1], r[2], record, font, 0.0f);
  TextBox b{t.box[0], t.box[1], t.box[2], t.box[3]};
  const float wp = t.prefix_width, ws = t.suffix_width;
  if (rw.size() > 22) {
    r[21] = b[0] - wp - g, r[22] = b[1] - g, r[23] = b[2] + ws + g, r[24] = b[3] + g;
  }
  // Taken before the box is widened, so the justification share leaves out the prefix and suffix.
  const float W = b[2] - b[0];
  b[0] -= wp;
  b[2] += ws;
  const std::int32_t j = (font >> 14) & 3;
  const std::int32_t saved_j = SYSMOD.text_justification;
  // Set for the placement calls and restored before the failure return below, so no path leaves
  // the entity's justification in the shared word.
  SYSMOD.text_justification = j;
  const std::int32_t kind = iw[0];
  const bool horizontal_text = SYSMOD.text_orientation == 0;
  const bool vertical_parallel = kind == 2 && !horizontal_text;
  const float share = share_of(j, W);
  // The origin and box are moved back to the text start for the placing, and the share is added to
  // the origin again afterwards. With width 4 and centred text the origin goes 2 back and later 2
  // forward. Vertical dimensions with text that is not horizontal do this along y.
  if (kind == 1 || kind == 2 || horizontal_text) {
    if (vertical_parallel)
      r[1] -= share, b[1] -= share, b[3] -= share;
    else
      r[0] -= share, b[0] -= share, b[2] -= share;
  }
  r[20] = g;
  DimensionWords w{kind, iw[1], iw[2]};
  const std::int32_t given_flags = iw[2];
  std::int32_t origin_mode = q.text_step;
  DimensionText text;
  text.chars = text_record_chars(record);
  text.font_word = font;
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), text.ratios);
  bool placed = true;
  switch (kind) {
    case 2: {
      // The entity's stored side bit is handed on only when the vertical flag option is on; -1
      // stands for no hint.
      const std::int32_t hint = SYSMOD.vertical_flag_option != 0 ? (given_flags & OUTSIDE_LOW_SIDE) : -1;
      place_vertical_dim_parts(r, b, origin_mode, q.step7, hint, w);
      if (vertical_parallel)
        r[1] += share;
      else
        r[0] += share;
      break;
    }
    case 3:
    case 4:
      placed = kind == 3 ? place_point_to_point_dim_parts(r, b, origin_mode, text, w)
                         : place_parallel_dim_parts(r, b, origin_mode, text, w);
      if (horizontal_text) r[0] += share;
      break;
    default: {
      // A negative word 17 makes the text run the other way from its justification point during
      // the placing. The three shifts cancel for each justification: with width 4 they are 0, -4,
      // +4 for 0; -2, 0, +2 for 1; and -4, +4, 0 for 2.
      const bool mirrored = r[17] < 0.0f;
      if (mirrored) {
        const float extra = j == 0 ? -W : (j == 2 ? W : 0.0f);
        r[0] += extra, b[0] += extra, b[2] += extra;
      }
      place_horizontal_dim_parts(r, b, origin_mode, q.step7, w);
      if (!mirrored)
        r[0] += share;
      else
        r[0] += j == 0 ? W : (j == 1 ? W / 2.0f : 0.0f);
      break;
    }
  }
  SYSMOD.text_justification = saved_j;
  if (!placed) return;
  // The placing may have moved the origin, so the box is measured again at the final place, now
  // with the gap as the layout's own margin. Kinds 3 and 4 skip this and keep the box words as
  // they stand in r after their placement call.
  if ((kind == 1 || kind == 2 || kind < 1 || kind > 4) && rw.size() > 22) {
    const TextLayout again = lay_text(r[0], r[1], r[2], record, font, g);
    r[21] = again.box[0] - again.prefix_width, r[22] = again.box[1];
    r[23] = again.box[2] + again.suffix_width, r[24] = again.box[3];
  }
  if (q.step7 == 1) {
    if (kind == 2)
      CMDSTA.dim_line_level_v = CONREAL.real_params[255];
    else
      CMDSTA.dim_line_level_h = CONREAL.real_params[255];
  }
  for (std::size_t k = 0; k < r.size() && k < rw.size(); ++k) rw[k] = r[k];
  iw[1] = w.witness;
  // The flag word is replaced by the placement's result, so the characteristic bits are merged
  // back from the flags the entity came with.
  iw[2] = w.flags | (given_flags & CHARACTERISTIC_BITS);
}

// ---- Radius and diameter dimensions ----

void lay_out_radius(LayoutEntity& e, const LayoutRequest& q, const ArcLookup& arcs) {
  auto& r = e.reals;
  auto& iw = e.ints;
  if (r.size() < 15 || iw.size() < 3) return;
  const float g = G();
  r[14] = g;
  const std::int32_t font = iw[1];
  const auto record = record_at(iw, 2);
  const float h = r[2];
  const TextLayout t = lay_text(r[0], r[1], h, record, font, g);
  // The text is measured at its old origin, and the box is then carried over by the distance to
  // the new one, so the old origin must still be in words 0 and 1 here.
  const float dx = q.point[0] - r[0], dy = q.point[1] - r[1];
  float b[4] = {t.box[0] + dx, t.box[1] + dy, t.box[2] + dx, t.box[3] + dy};
  const float w = (t.box[2] - t.box[0]) - 2.0f * g;
  if (r.size() > 16 && r.size() >= 20) {
    r[16] = b[0] - t.prefix_width, r[17] = b[1], r[18] = b[2] + t.suffix_width, r[19] = b[3];
  }
  r[0] = q.point[0], r[1] = q.point[1];
  const bool limits_form = (iw[0] & 0x2000) != 0 || (font & 0x100) != 0;
  // The tall form puts the leader at the middle of the whole box, counted down from its top. With
  // origin y 10, height 2, gap 1 and box height 8 that is 10 + 2 + 1 - 4 = 9, where the plain form
  // gives 11. For a one-line box of height 4 both give 11.
  r[7] = limits_form ? r[1] + h + r[14] - (b[3] - b[1]) / 2.0f : r[1] + h / 2.0f;
  const float shift = share_of((font >> 14) & 3, w);
  b[0] -= shift, b[2] -= shift;
  const float stub = std::fabs(SYSMOD.leader_gap);
  // Bit 0 of the flags picks the side the leader leaves the text: clear for the left, set for the
  // right. Word 6 is the end at the text and word 5 the end one stub length further out.
  if ((iw[0] & 1) == 0) {
    r[6] = b[0] - t.prefix_width;
    r[5] = r[6] - stub;
  } else {
    r[6] = b[2] + t.suffix_width;
    r[5] = r[6] + stub;
  }
  const float centre[2] = {r[8], r[9]};
  const float radius = std::hypot(r[3] - r[8], r[4] - r[9]);
  const float to_origin = std::hypot(r[0] - r[8], r[1] - r[9]);
  const std::optional<LayoutArc> arc = r.size() > 30 ? live_arc(arcs, r[20]) : std::nullopt;
  // Places the arrow point for a leader that comes from the stub end, so words 5 and 7 must be set
  // before it is called. On a known arc the point is then moved to an angle the arc really covers.
  auto outside = [&] {
    const float circle[3] = {centre[0], centre[1], radius};
    const float toward[2] = {r[5], r[7]};
    float p[2];
    gm01c(circle, toward, p);
    r[3] = p[0], r[4] = p[1];
    if (!arc) return;
    const float a = at2pi(centre[1] - p[1], centre[0] - p[0]);
    const float bb = a + 3.1415927f;
    // The direction of the arrow point is tried first, as it is and one turn back, then the
    // opposite side, then both one turn on. For a point at 0.5 the values are a = 3.64 and bb =
    // 6.78; an arc from 0 to 1.57 rejects 6.78 and takes 0.5. If none fits, the arc's middle angle
    // stands.
    const float candidates[5] = {bb, bb - TWO_PI >= 0.0f ? bb - TWO_PI : a, a, bb + TWO_PI, a + TWO_PI};
    float chosen = (arc->start + arc->end) / 2.0f;
    for (float c : candidates)
      if (arc->start <= c && c <= arc->end) {
        chosen = c;
        break;
      }
    const float on_arc = r.size() > 25 ? r[22] * r[25] : radius;
    float out[2];
    gm08(out, centre, on_arc, chosen);
    r[3] = out[0], r[4] = out[1];
  };
  // A text origin exactly on the circle counts as outside.
  if (radius <= to_origin) {
    outside();
    return;
  }
  if (arc) {
    const float a = at2pi(r[1] - centre[1], r[0] - centre[0]);
    const bool on = (arc->start <= a && a <= arc->end) || (arc->start <= a + TWO_PI && a + TWO_PI <= arc->end);
    // Text inside the circle but in a direction the arc does not cover is also laid out as
    // outside, since a leader straight through it would miss the arc.
    if (!on) {
      outside();
      return;
    }
  }
  const float block[3] = {r[0], r[1], h};
  float mid[2], gap = 0;
  compute_text_gap_radial(centre, block, record, font, mid, gap);
  // For text inside, words 5-7 change their meaning: 6 and 7 become the middle of the text gap and
  // 5 half the gap length, replacing the stub ends and leader height set above.
  r[6] = mid[0], r[7] = mid[1];
  const float circle[3] = {centre[0], centre[1], radius};
  float p[2];
  gm01c(circle, mid, p);
  r[3] = p[0], r[4] = p[1];
  r[5] = gap / 2.0f;
}

void lay_out_diameter(LayoutEntity& e, const LayoutRequest& q) {
  auto& r = e.reals;
  auto& iw = e.ints;
  if (r.size() < 15) return;
  // A record of exactly 15 reals is the short form: its integers begin with the font word and have
  // no flag word, so iw[0] must not be treated as flags there.
  const bool short_form = r.size() < 16;
  const std::size_t font_at = short_form ? 0 : 2;
  if (iw.size() < font_at + 2) return;
  const std::int32_t font = iw[font_at];
  const auto record = record_at(iw, font_at + 1);
  const float g = G();
  // The centre and radius come from the two stored ends of the diameter. They and the earlier side
  // of the text must be read before those words are overwritten.
  const float c[2] = {(r[3] + r[5]) / 2.0f, (r[4] + r[6]) / 2.0f};
  const float R = std::hypot(r[3] - c[0], r[4] - c[1]);
  const bool was_outside = R < std::hypot(r[0] - c[0], r[1] - c[1]);
  r[14] = g;
  const float h = r[2];
  const TextLayout t = lay_text(q.point[0], q.point[1], h, record, font, g);
  float box[4] = {t.box[0] - t.prefix_width, t.box[1], t.box[2] + t.suffix_width, t.box[3]};
  if (r.size() > 16 && r.size() >= 20) std::copy(box, box + 4, r.begin() + 16);
  const float bw = box[2] - box[0];
  const float w = bw - 2.0f * r[14];
  const float shift = share_of((font >> 14) & 3, w);
  float px = q.point[0] - shift;
  const float py = q.point[1];
  box[0] -= shift, box[2] -= shift;
  const bool middle_y = !short_form && ((font & (1 << 17)) != 0 || (font & 0x100) != 0);
  float sx = px + bw + t.suffix_width - 2.0f * r[14];
  float sy = middle_y ? (box[1] + box[3]) / 2.0f : py + h / 2.0f;
  // The short form counts as inside wherever the text stands, which also keeps the flag changes in
  // the outside branch away from its font word.
  const bool outside = std::hypot(q.point[0] - c[0], q.point[1] - c[1]) >= R && r.size() != 15;
  if (outside) {
    if (was_outside && (iw[0] & 1) == 0) {
      sx = px - r[14] - r[13] - t.prefix_width;
    } else {
      // A stub length that is not above 0 is filled from the current leader gap and stays stored
      // in the entity.
      if (!(r[13] > 0.0f)) r[13] = SYSMOD.leader_gap;
      sx = (iw[0] & 1) == 0 ? px - t.prefix_width - g - r[13] : box[2] + g + r[13];
    }
    iw[0] &= ~(1 << 6);
  } else {
    sx = (box[0] + box[2]) / 2.0f;
    sy = (box[1] + box[3]) / 2.0f;
    if (!short_form) iw[0] |= 1 << 6;
  }
  // The angle points from the text through the centre, so words 3-4 get the end on the far side
  // and words 5-6 the one nearer the text. With the text to the right of the centre, the first end
  // is the leftmost point of the circle.
  const float a = at2pi(c[1] - sy, c[0] - sx);
  r[3] = c[0] + R * std::cos(a), r[4] = c[1] + R * std::sin(a);
  r[5] = c[0] + R * std::cos(a + 3.1415927f), r[6] = c[1] + R * std::sin(a + 3.1415927f);
  const float from[2] = {r[3], r[4]};
  const float block[3] = {px, py, h};
  float mid[2], gap = 0;
  compute_text_gap_radial(from, block, record, font, mid, gap);
  px += shift;
  const float d1 = std::hypot(r[3] - sx, r[4] - sy), d2 = std::hypot(r[5] - sx, r[6] - sy);
  if (outside) {
    // Outside, one line runs from the far end across the circle to the stub, so the second length
    // is 0. Inside, there is a line from each end to the text, each less half the gap: with radius
    // 5, text centre 2 off the centre and gap 2, the lengths are 7 - 1 = 6 and 3 - 1 = 2.
    r[7] = d1, r[8] = 0.0f;
  } else {
    float a1 = d1, a2 = d2;
    if (a1 >= 2.0f * R || a2 >= 2.0f * R) (a1 < a2 ? a1 : a2) = 2.0f * R;
    r[7] = a1 - gap / 2.0f, r[8] = a2 - gap / 2.0f;
  }
  r[0] = px, r[1] = py;
}

// ---- Labels and balloons ----

void lay_out_label(LayoutEntity& e, const LayoutRequest& q, const ArcLookup& arcs) {
  auto& r = e.reals;
  auto& iw = e.ints;
  if (r.size() < 15 || iw.size() < 3) return;
  r[0] = q.point[0], r[1] = q.point[1];
  const float g = G();
  r[14] = g;
  const std::int32_t flags = iw[0];
  const std::int32_t side = flags & 3;
  const bool single_stem = (flags & 0x80) != 0;
  if (((flags >> 8) & 3) == 0) {
    const float origin[3] = {r[0], r[1], r[2]};
    const float angle = r.size() > 10 ? r[10] : 0.0f;
    float points[4];
    measure_text_lines(side - 2, origin, angle, std::span<const std::int32_t>(iw), points);
    std::copy(points, points + 4, r.begin() + 5);
    // A single stem has both its points in one place. Here the second point is kept, while the
    // other branch keeps the first.
    if (single_stem) r[5] = r[7], r[6] = r[8];
  } else {
    const TextLayout t = lay_text(r[0], r[1], r[2], record_at(iw, 2), iw[1], g);
    if (side == 2) {
      r[5] = t.box[0];
      r[7] = t.box[2] - g;
    } else {
      r[5] = t.box[2];
      r[7] = t.box[0] + g;
    }
    if (single_stem) r[7] = r[5];
    const std::int32_t alignment = (flags >> 4) & 7;
    // The box includes the margin, so half a gap inwards puts the stem midway between the box edge
    // and the text. With the text bottom at 10 and a gap of 0.2 the edge is 9.8 and the stem 9.9.
    const float row = alignment == 1 ? t.box[1] + g / 2.0f : t.box[3] - g / 2.0f;
    r[6] = row, r[8] = row;
  }
  // Done last, because the arrow point is sought from the stem point in words 5-6. When the arc
  // cannot be found, the stored arrow point stays.
  if ((flags & 4) != 0 && r.size() > 16 && r.size() > 20) {
    if (const std::optional<LayoutArc> arc = live_arc(arcs, r[20])) {
      float p[2];
      arc_point_towards(*arc, r[5], r[6], p);
      r[3] = p[0], r[4] = p[1];
    }
  }
}

void lay_out_balloon(LayoutEntity& e, const LayoutRequest& q, const ArcLookup& arcs) {
  auto& r = e.reals;
  auto& iw = e.ints;
  if (r.size() < 13 || iw.size() < 3) return;
  r[0] = q.point[0], r[1] = q.point[1];
  const float g = G();
  r[12] = g;
  const float block[3] = {r[0], r[1], r[2]};
  float centre[2], gap = 0;
  compute_text_gap_linear(block, block, record_at(iw, 2), iw[1], centre, gap);
  r[5] = centre[0], r[6] = centre[1];
  const float d = std::hypot(r[0] - centre[0], r[1] - centre[1]);
  // The balloon's radius grows when the text needs it but does not shrink. With gap 0.2 and
  // distance 1.0 a radius of 1.05 becomes 1.2, while 1.5 stays.
  if (r[7] - g / 2.0f < d) r[7] = d + g;
  if ((iw[1] & (1 << 22)) != 0 && r.size() > 19) {
    if (const std::optional<LayoutArc> arc = live_arc(arcs, static_cast<float>(iw[0]))) {
      float p[2];
      arc_point_towards(*arc, r[5], r[6], p);
      r[3] = p[0], r[4] = p[1];
    }
  }
}

// ---- Ordinate and running dimensions ----

float shortest_leader() {
  // A quarter unit divided by the drafting scale: with a units scale of 1 and a drafting scale of
  // 2 it is 0.125. A scale of 0 is left out of the division.
  const float s = CMDSTA.drafting_scale_factor;
  return s != 0.0f ? 0.25f * CMDSTA.units_scale / s : 0.25f * CMDSTA.units_scale;
}

void lay_out_ordinate(LayoutEntity& e, const LayoutRequest& q) {
  auto& r = e.reals;
  auto& iw = e.ints;
  if (r.size() < 16 || iw.size() < 5) return;
  const float g = G(), m = shortest_leader();
  const std::int32_t font = iw[3];
  const auto record = record_at(iw, 4);
  const float th = r[2];
  const TextLayout t = lay_text(q.point[0], q.point[1], th, record, font, g);
  const float wp = t.prefix_width, ws = t.suffix_width;
  const float hh = (t.box[3] - t.box[1]) - 2.0f * g;
  const float mx = r[5], my = r[6];
  // The leader along axis k (0 x, 1 y) kept at least m long from the mark
  // at `mark`: its end r[7 + k] and the text origin r[k] go with it. Beyond
  // the mark the text starts past the leader's end, before it the text ends there.
  auto keep_shortest_leader = [&](std::size_t k, float mark, bool beyond) {
    float& end = r[7 + k];
    float& origin = r[k];
    // With the mark at 10 and a least length of 0.25, an end at 10.1 goes to 10.25. On the other
    // side an end at 9.9 moves back 0.15 and takes the origin with it; an end already past the
    // mark, at 12, moves back 2.25 to 9.75.
    if (beyond) {
      if (end - mark <= m) {
        end = mark + m;
        origin = end + g + wp;
      }
    } else if (mark - end <= m) {
      const float d = m - (mark - end);
      end -= d;
      origin -= d;
    }
  };
  if ((iw[0] & 3) == 1) {
    r[1] = q.point[1];
    // Centres the text block across the leader. The offset uses the whole height less one line, so
    // a block of several lines is centred as a whole; for one line it is half the text height.
    r[0] = mx - hh / 2.0f + th;
    r[7] = mx;
    r[8] = q.point[1] - g - wp;
    r[15] = g;
    const bool beyond = q.point[1] > my;
    if (!beyond) {
      const TextLayout again = lay_text(r[0], r[1], th, record, font, g);
      const float L = (again.box[2] + ws) - (again.box[0] - wp);
      // Before the mark, the leader meets the far end of the text. With origin 10, gap 1, prefix 2
      // and a full length of 9, the text starts at 7 and the leader ends at 10 + 9 - 1 - 2 = 16.
      r[8] = r[1] + L - g - wp;
    }
    keep_shortest_leader(1, my, beyond);
  } else {
    r[0] = q.point[0];
    r[1] = my + hh / 2.0f - th;
    r[7] = q.point[0] - g - wp;
    r[8] = my;
    const bool beyond = q.point[0] > mx;
    if (!beyond) {
      const TextLayout again = lay_text(r[0], r[1], th, record, font, g);
      r[7] = again.box[2] + ws;
    }
    keep_shortest_leader(0, mx, beyond);
  }
  // Measured once more, since the leader rule may have moved the origin after the earlier
  // measurements.
  const TextLayout last = lay_text(r[0], r[1], th, record, font, g);
  if (r.size() > 20) r[17] = last.box[0] - wp, r[18] = last.box[1], r[19] = last.box[2] + ws, r[20] = last.box[3];
}

void lay_out_running(LayoutEntity& e, const LayoutRequest& q) {
  auto& r = e.reals;
  auto& iw = e.ints;
  if (r.size() < 18 || iw.size() < 5) return;
  const std::int32_t saved_orientation = SYSMOD.text_orientation, saved_position = SYSMOD.text_position;
  const std::int32_t font = iw[3];
  // The entity's own orientation and position replace the shared ones while it is measured and are
  // restored at the end, so a return added in between would have to restore them too.
  SYSMOD.text_orientation = (font >> 16) & 1;
  SYSMOD.text_position = (font >> 17) & 3;
  const bool parallel = SYSMOD.text_orientation == 1;
  const std::int32_t pos = SYSMOD.text_position;
  const std::int32_t terminator = (iw[0] >> 2) & 0xFF;
  const float h = r[2];
  const float e_clear =
      (terminator == 1 || terminator == 4 || terminator == 5 || (iw[0] & 0x200) != 0) ? 0.4f * h : 0.0f;
  const float g = G(), m = shortest_leader();
  const auto record = record_at(iw, 4);
  r[0] = q.point[0], r[1] = q.point[1];
  r[17] = g;
  // Measures at the origin as it stands at the time of the call, so it has to run before the
  // origin is shifted for the shortest leader; the shift is then added to the leader end and the
  // origin alike.
  auto box = [&] { return lay_text(r[0], r[1], h, record, font, g); };
  if ((iw[0] & 3) == 2) {
    const TextLayout t = box();
    const float s = t.box[2] - r[0] - g;
    r[7] = (t.box[2] + r[0]) / 2.0f;
    if (parallel) {
      if (pos == 0) r[7] = r[0] + g / 2.0f + e_clear;
      if (pos == 1) r[7] = r[0] - h / 2.0f;
      if (pos == 2) r[7] = r[0] - h - g / 2.0f - e_clear;
    }
    r[8] = r[6];
    r[9] = r[7];
    if (r[1] > r[6]) {
      // Parallel text in position 0 or 2 stands beside the leader, which therefore runs on along
      // the text's whole length. In the other cases it stops a gap before the text.
      r[10] = parallel && pos != 1 ? r[1] + s : r[1] - g - e_clear;
      if (r[1] - g - r[8] <= m) {
        const float up = m - (r[1] - g - r[8]);
        r[10] += up;
        r[1] += up;
      }
    } else {
      r[10] = r[1] + h + g + e_clear;
      if (parallel && pos == 1) r[10] = r[1] + s + g;
      if (parallel && pos != 1) r[10] = r[1];
      // The length test uses the end of the text nearest the mark, even where the leader itself
      // runs on beside the text to its origin.
      const float end = parallel && pos != 1 ? r[1] + s + g : r[10];
      if (r[8] - end <= m) {
        const float down = m - (r[8] - end);
        r[10] -= down;
        r[1] -= down;
      }
    }
  } else {
    r[7] = r[5];
    r[8] = r[1] + h / 2.0f;
    if (parallel && pos == 0) r[8] = r[1] - g / 2.0f - e_clear;
    if (parallel && pos == 2) r[8] = r[1] + h + e_clear + g / 2.0f;
    r[10] = r[8];
    // The same rule along x: beside the text the leader covers its full length, otherwise it ends
    // at the near side.
    const bool far = parallel && pos != 1;
    if (r[0] > r[5]) {
      const TextLayout t = box();
      r[9] = far ? t.box[2] - g : r[0] - g;
      if (r[0] - g - r[5] <= m) {
        const float right = m - (r[0] - g - r[5]);
        r[9] += right;
        r[0] += right;
      }
    } else {
      const TextLayout t = box();
      r[9] = far ? r[0] : t.box[2];
      if (r[5] - t.box[2] - g <= m) {
        const float left = m - (r[5] - t.box[2] - g);
        r[9] -= left;
        r[0] -= left;
      }
    }
  }
  SYSMOD.text_orientation = saved_orientation;
  SYSMOD.text_position = saved_position;
}

// ---- Tolerance frames ----

void lay_out_tolerance_frame(LayoutEntity& e, const LayoutRequest& q) {
  auto& r = e.reals;
  auto& iw = e.ints;
  if (r.size() < 11 || iw.size() < 3) return;
  r[0] = q.point[0], r[1] = q.point[1];
  const float h = r[2], g = G();
  auto width_of = [&](std::size_t count_at) {
    // An absent cell gives -1, which sets it apart from a cell with a measured width of 0; the
    // callers turn it into 0 for the text part or the whole cell.
    if (count_at >= iw.size() || iw[count_at] == 0) return -1.0f;
    const TextLayout t = lay_text(r[0], r[1], h, record_at(iw, count_at), iw[1], g);
    return (t.box[2] - t.box[0]) - 2.0f * g;
  };
  if (e.subtype == 1) {
    r[10] = g;
    const float w = width_of(2);
    r[4] = (w < 0.0f ? 0.0f : w) + h;
  } else {
    if (r.size() < 15 || iw.size() < 14) return;
    r[14] = g;
    const std::int32_t symbols = iw[6];
    const float w0 = width_of(2);
    // The first cell gets 4 text heights of extra room and the other three get 1; a symbol adds 2
    // more in any of them. With height 2, text width 5 and a symbol, the first is 5 + 8 + 4 = 17
    // and another 5 + 2 + 4 = 11. An absent cell stays 0 wide.
    r[4] = w0 < 0.0f ? 0.0f : w0 + 4.0f * h + ((symbols & 0xF) != 0 ? 2.0f * h : 0.0f);
    const std::size_t at[3] = {7, 10, 13};
    for (int k = 0; k < 3; ++k) {
      const float w = width_of(at[k]);
      // Byte k + 1 of the symbol word belongs to cell k + 1, and its low 4 bits tell whether a
      // symbol is there; byte 0 serves the first cell.
      const bool symbol = ((symbols >> (8 * (k + 1))) & 0xF) != 0;
      r[5 + static_cast<std::size_t>(k)] = w < 0.0f ? 0.0f : w + h + (symbol ? 2.0f * h : 0.0f);
    }
  }
  const std::int32_t align = iw[1];
  const std::int32_t attach = (align >> 15) & 7;
  // With attachment 4 or 5, one coordinate of the requested point is overridden by a stored one: y
  // when bit 21 is clear, x when it is set. The other coordinate stays as requested.
  if (attach != 4 && attach != 5) return;
  const std::int32_t where = (align >> 18) & 7;
  const bool subtype1 = e.subtype == 1;
  if ((align & (1 << 21)) == 0) {
    r[1] = word(r, subtype1 ? 6 : 10);
    if (where == 1 || where == 2) r[1] -= h;
    if (where == 5 || where == 6) r[1] -= 2.0f * h;
  } else {
    r[0] = word(r, subtype1 ? 5 : 9);
    if (where == 2 || where == 4 || where == 5) {
      // Moves the frame left by its full width, so the cell widths above must already be worked
      // out.
      r[0] -= r[4];
      if (!subtype1) r[0] -= r[5] + r[6] + r[7];
    }
  }
}

// The first real word of a mode's own text ratios (-1 none).
std::int32_t ratio_word(std::int32_t mode, std::int32_t subtype) {
  switch (mode) {
    case LAYOUT_LINEAR: return 16;
    case LAYOUT_RADIUS:
    case LAYOUT_LABEL: return 11;
    case LAYOUT_DIAMETER: return 10;
    case LAYOUT_ANGULAR: return 21;
    case LAYOUT_NOTE: return 5;
    case LAYOUT_ORDINATE: return 12;
    case LAYOUT_BALLOON: return 9;
    case LAYOUT_RUNNING: return 14;
    case LAYOUT_TOLERANCE_FRAME: return subtype == 1 ? 7 : 11;
    default: return -1;
  }
}

}  // namespace

// ---- The layout by mode ----

bool lay_out_drafting_words(LayoutEntity& e, const LayoutRequest& q, const ArcLookup& arcs) {
  // These two modes are refused before anything is touched, and the false result keeps the caller
  // from writing the entity.
  if (q.mode == LAYOUT_CENTERLINE || q.mode == LAYOUT_CROSSHATCH) return false;
  float saved_ratios[3];
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), saved_ratios);
  const std::int32_t saved_control = CMDSTA.text_arrow_control;
  const std::int32_t saved_orientation = SYSMOD.text_orientation, saved_position = SYSMOD.text_position;
  const std::int32_t rw = ratio_word(q.mode, e.subtype);
  if (rw >= 0 && static_cast<std::size_t>(rw) + 2 < e.reals.size()) {
    auto* own = &e.reals[static_cast<std::size_t>(rw)];
    // A first ratio of 0 means the entity has none of its own: the current ratios are copied into
    // it and are stored with it from then on. Otherwise its ratios take the place of the shared
    // ones until the end of this function.
    if (own[0] == 0.0f)
      std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), own);
    else
      std::copy(own, own + 3, CMDSTA.char_ratios);
  }
  if (q.mode == LAYOUT_LINEAR && e.ints.size() > 3) {
    // The low two flag bits, 0 to 3, become the control values 1 to 4.
    CMDSTA.text_arrow_control = (e.ints[2] & 3) + 1;
    SYSMOD.text_orientation = (e.ints[3] >> 16) & 1;
    SYSMOD.text_position = (e.ints[3] >> 17) & 3;
  }
  if (q.mode == LAYOUT_ANGULAR && e.ints.size() > 1) CMDSTA.text_arrow_control = (e.ints[1] & 3) + 1;
  switch (q.mode) {
    case LAYOUT_LINEAR: lay_out_linear(e, q); break;
    case LAYOUT_RADIUS: lay_out_radius(e, q, arcs); break;
    case LAYOUT_LABEL: lay_out_label(e, q, arcs); break;
    case LAYOUT_DIAMETER: lay_out_diameter(e, q); break;
    case LAYOUT_ANGULAR: {
      set(e.reals, 0, q.point[0]);
      set(e.reals, 1, q.point[1]);
      set(e.reals, 24, G());
      if (e.reals.size() > 34 && e.ints.size() > 3) {
        const TextLayout t = lay_text(e.reals[0], e.reals[1], e.reals[2], record_at(e.ints, 3), e.ints[2], G());
        std::copy(t.box, t.box + 4, e.reals.begin() + 33);
      }
      const std::int32_t mode = CMDSTA.text_origin_mode;
      // The angular layout reads the origin mode from the shared word, so it is set for this one
      // call, 4 for a keyed text and 1 otherwise, and then put back.
      CMDSTA.text_origin_mode = q.text_step == TEXT_STEP_KEYED ? 4 : 1;
      layout_angular_dim_arc(e.ints, e.reals);
      CMDSTA.text_origin_mode = mode;
      break;
    }
    case LAYOUT_ORDINATE: lay_out_ordinate(e, q); break;
    case LAYOUT_BALLOON: lay_out_balloon(e, q, arcs); break;
    case LAYOUT_RUNNING: lay_out_running(e, q); break;
    case LAYOUT_TOLERANCE_FRAME: lay_out_tolerance_frame(e, q); break;
    default:
      set(e.reals, 0, q.point[0]);
      set(e.reals, 1, q.point[1]);
      break;
  }
  std::copy(std::begin(saved_ratios), std::end(saved_ratios), CMDSTA.char_ratios);
  CMDSTA.text_arrow_control = saved_control;
  SYSMOD.text_orientation = saved_orientation;
  SYSMOD.text_position = saved_position;
  // True means the mode is one that is laid out. It is also returned when a helper stopped early
  // on a short record or a failed placement, so the caller still writes the words.
  return true;
}

// ---- The store side ----

ArcLookup store_arcs(std::int32_t owner) {
  // The returned function keeps the owner's id by value, so it can outlive this call.
  return [owner](std::int32_t id) -> std::optional<LayoutArc> {
    std::int32_t status = 1;
    eu30(id, status);
    std::optional<LayoutArc> found;
    if (status == 0 && is_live_entity(id)) {
      eu02(id);
      // The header is checked before the data words are read: the entity must be an arc with at
      // least 6 reals, since word 5 is used below.
      if (ENTHDR.entity_type == TYPE_ARC && ENTHDR.real_count >= 6) {
        eu04(id);
        const std::vector<float> a = resident_real_data();
        found = LayoutArc{a[0], a[1], a[2], a[3], a[5]};
      }
    }
    // Looking up the arc replaces the resident entity, so the owner is read back on both the found
    // and the not-found path.
    eu04(owner);
    return found;
  };
}

LayoutEntity read_layout_entity(std::int32_t id) {
  eu04(id);
  LayoutEntity e;
  e.type = ENTHDR.entity_type;
  e.subtype = ENTHDR.subtype;
  e.ints = resident_int_data();
  e.reals = resident_real_data();
  return e;
}

void write_layout_entity(std::int32_t id, const LayoutEntity& e) {
  // Makes the target resident first, because the write goes to whichever entity is resident and
  // the layout may have read others.
  eu04(id);
  write_resident_data(e.ints.data(), static_cast<std::int32_t>(e.ints.size()), e.reals.data(),
                      static_cast<std::int32_t>(e.reals.size()));
}

void layout_drafting_entity() {
  std::int32_t id = CONWRK.layout_entity;
  if (!is_live_entity(id)) return;
  LayoutEntity e = read_layout_entity(id);
  LayoutRequest q;
  q.mode = CONWRK.layout_mode;
  q.text_step = CONWRK.text_step;
  q.point[0] = CONREAL.real_params[0];
  q.point[1] = CONREAL.real_params[1];
  // Only in step 7 of the command does a linear layout store its dimension line level in CMDSTA
  // for later use.
  q.step7 = CMDSTA.step == 7 ? 1 : 0;
  if (!lay_out_drafting_words(e, q, store_arcs(id))) return;
  write_layout_entity(id, e);
  // Comes after the write, as it is given nothing but the id.
  eg08(id);
}

void layout_imported_dimension(std::int32_t id) {
  if (!is_live_entity(id)) return;
  LayoutEntity e = read_layout_entity(id);
  if (e.type != TYPE_LINEAR_DIMENSION || e.ints.size() < 5 || e.reals.size() < 41) return;
  const std::int32_t kind = e.ints[0];
  // Kinds other than 2 and 3 are laid out as kind 1, and the real kind is put back before the
  // write. A dimension of kind 4 is thus placed as a horizontal one but stays kind 4 in the store.
  if (kind != 2 && kind != 3) e.ints[0] = 1;
  LayoutRequest q;
  q.mode = LAYOUT_LINEAR;
  q.text_step = 1;
  // The stored origin is used as the requested point, so the text starts from where it already is.
  q.point[0] = e.reals[0];
  q.point[1] = e.reals[1];
  // A null lookup is enough here because the linear layout takes no arcs, and the result can be
  // ignored because the linear mode is not one of the refused ones.
  lay_out_drafting_words(e, q, nullptr);
  e.ints[0] = kind;
  write_layout_entity(id, e);
}
