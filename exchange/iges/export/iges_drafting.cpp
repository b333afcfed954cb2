// The IGES export of drafting entities.
//
// Sections: shared pieces; dimensions; labels, centerlines and hatches;
// point dimensions and symbols; tolerance frames.
#include "exchange/iges/export/iges_drafting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"
#include "exchange/iges/export/iges_geometry.h"
#include "exchange/iges/export/iges_layout.h"
#include "exchange/iges/export/iges_note.h"
#include "exchange/iges/import/iges_annotations.h"

namespace {

// Bit pattern of a real word that was never set. As a float it is a NaN, which compares unequal
// even to itself, so the test has to be made on the copied bits.
constexpr std::uint32_t ALL_ONES = 0xFFFFFFFFu;
// Tested in the attribute word of linear and radius dimensions: when set, the four lines of a box
// around the text follow the dimension.
constexpr std::int32_t BOX_BIT = 1 << 19;

// Pairs the drawing entity with whatever IGES entity was written last, so it must be called after
// that entity is complete and before the next one begins.
void record_member(std::int32_t id) { iges_group_members().emplace_back(id, last_iges_entity()); }

// The text record (count word and characters) of the current entity at
// integer word `at`, held to the entity's words.
std::vector<std::int32_t> text_record(std::int32_t at) {
  // The result runs to the end of the entity's integer words, not to the end of the text; the
  // count word in front says how much is text. If `at` lies past the last word, a single zero
  // count is returned, which stands for an empty text.
  std::vector<std::int32_t> r;
  for (std::int32_t k = at; k < ENTHDR.int_count; ++k) r.push_back(entity_int(k));
  if (r.empty()) r.push_back(0);
  return r;
}

std::string text_at(std::int32_t at) {
  const std::vector<std::int32_t> r = text_record(at);
  return std::string(text_record_chars(r));
}

// Fonts 1, 3 and 5 are written with a slant of 15, every other font upright.
float slant_of(std::int32_t attribute) {
  const std::int32_t font = font_number_of_word(attribute);
  return font == 1 || font == 3 || font == 5 ? 15.0f : 0.0f;
}

// The character spacing, width ratio and line spacing words from `at`, or
// the text modals where the entity holds none.
IgesNoteStyle style_at(std::int32_t at) {
  // The count is tested first so that the three reads stay inside the entity: with `at` 16 it
  // needs at least 19 real words. A zero spacing counts as no style, and then all three values
  // come from the modals together.
  if (ENTHDR.real_count >= at + 3 && entity_real(at) != 0.0f)
    return {entity_real(at), entity_real(at + 1), entity_real(at + 2)};
  return {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
}

// The drafting text as a general note; its directory number.
struct DraftNote {
  // The first fields are indexes into the current entity's words, not values: x is at `origin`, y
  // at the word after it, and the depth may sit elsewhere. The angle, justification, subordinate
  // code and attribute are passed as values already taken from the entity.
  std::int32_t origin = 0, depth = 0, height = 2;  // real words
  std::int32_t text = 0;  // integer word of the count
  float angle = 0.0f;
  std::int32_t justification = 0;
  std::int32_t subordinate = 1;
  std::int32_t attribute = 0;
  std::int32_t style = 0;  // real word of the spacing factor
};

// Reads the current entity, so it has to run while that entity is still loaded. The dimension
// writers call it first because the dimension entity, written last, points to the returned number.
// A two-bit justification can be 3, which the clamp turns into 2.
std::int32_t write_note(const DraftNote& n) {
  const float point[3] = {entity_real(n.origin), entity_real(n.origin + 1), entity_real(n.depth)};
  write_iges_general_note(point, entity_real(n.height), text_at(n.text), n.angle, std::clamp(n.justification, 0, 2),
                          n.subordinate, slant_of(n.attribute), style_at(n.style));
  return last_iges_entity();
}

void line_entity(const float (&a)[2], const float (&b)[2], float z) {
  begin_iges_entity(110, 0);
  iges_reals({a[0], a[1], z, b[0], b[1], z});
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

// The four lines of a text box after the entity written last; the
// dispatcher records the last line.
void write_text_box(std::int32_t id, const float (&box)[4], float z) {
  record_member(id);
  const float x1 = box[0], y1 = box[1], x2 = box[2], y2 = box[3];
  // The first corner is repeated as the fifth so that line k can always run from corner k to k + 1
  // and the box closes.
  const float corners[5][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  for (int k = 0; k < 4; ++k) {
    line_entity(corners[k], corners[k + 1], z);
    if (k < 3) record_member(id);
  }
}

// The box words at `at`, or the measured box while they hold the marker.
void text_box(std::int32_t at, std::int32_t origin, std::int32_t ratios, std::int32_t text, std::int32_t attribute,
              std::int32_t further, float (&box)[4]) {
  entity_reals(at, 4, box);
  // The marker has its left edge right of its right edge, 1 against -1, so a real box cannot be
  // mistaken for it. An entity with fewer than 16 real words is measured whatever the four words
  // hold.
  const bool marker = box[0] == 1.0f && box[1] == 1.0f && box[2] == -1.0f && box[3] == -1.0f;
  if (ENTHDR.real_count >= 16 && !marker) return;
  const float o[3] = {entity_real(origin), entity_real(origin + 1), entity_real(further)};
  const float r[3] = {entity_real(ratios), entity_real(ratios + 1), 1.0f};
  const TextLayout l = layout_text_string(o, r, text_record(text), attribute, 0.0f);
  // The layout's box leaves out the prefix and suffix, so their widths are added outside it. A box
  // from 0 to 10 with a prefix of 2 and a suffix of 3 becomes -2 to 13; the heights stay.
  box[0] = l.box[0] - l.prefix_width;
  box[1] = l.box[1];
  box[2] = l.box[2] + l.suffix_width;
  box[3] = l.box[3];
}

// A group (402 form 7) of the pieces that stand for one drafting entity.
void write_drafting_group(std::span<const std::int32_t> members) {
  // The member count must come before the directory numbers, which are written in the order given.
  begin_iges_entity(402, 7);
  iges_ints({static_cast<std::int32_t>(members.size())});
  iges_int_list(members);
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

// A vector of no length is left at zero instead of being divided by zero, so a caller that adds a
// multiple of it stays on its starting point.
void unit(float (&v)[2]) {
  const float l = std::hypot(v[0], v[1]);
  if (l > 0.0f) {
    v[0] /= l;
    v[1] /= l;
  }
}

}  // namespace

// ---- Shared pieces ----

void write_iges_leader(std::span<const float> points, float depth, std::int32_t subordinate_code,
                       std::int32_t arrow_type) {
  // The arrow type picks the form number of the 214 entity. The first pair in `points` is the
  // arrowhead, so at least one pair is needed.
  const float a = CMDSTA.arrow_size;
  const float third = static_cast<float>(static_cast<double>(a) / 3.0);
  begin_iges_entity(214, iges_leader_form_of_arrow_type(arrow_type));
  // Counts the segments, one less than the points: six floats are three points and give 2.
  iges_ints({static_cast<std::int32_t>(points.size() / 2) - 1});
  // Types 0 to 3 get a head of full arrow size by a third of it; the other types get a third both
  // ways.
  iges_reals({arrow_type >= 0 && arrow_type <= 3 ? a : third, third, depth});
  // Rounds down to whole pairs, so that an odd float at the end is not written as half a point.
  iges_real_list(points.first(points.size() / 2 * 2));
  end_iges_parameters();
  write_iges_directory_entry(subordinate_code, 1);
}

// Writes copious data of x, y pairs at one common depth: 1 is the pair layout and 3 the number of
// points. Callers give the measured point, the point after the gap and the far end, in that order.
void write_iges_witness_line(const float (&points)[6], float depth) {
  begin_iges_entity(106, 40);
  iges_ints({1, 3});
  iges_reals({depth});
  iges_real_list(points);
  end_iges_parameters();
  write_iges_directory_entry(1, 1);
}

// ---- Dimensions ----

void write_iges_linear_dimension(std::int32_t id) {
  // The pieces are written before the 216 entity that points to them: the note, then a witness
  // line and a leader for each side. Two bits of integer word 2 choose the arrangement of the
  // leaders, and its bit 8 says which side carries the text.
  const std::int32_t attribute = entity_int(3);
  const std::int32_t note = write_note({0, 15, 2, 4, entity_real(19), (attribute >> 14) & 3, 1, attribute, 16});
  const std::int32_t kind = entity_int(0), suppressed = entity_int(1), c = entity_int(2) & 3;
  const std::int32_t w = (entity_int(2) >> 8) & 1;
  const float z = entity_real(15);
  // Both witness directions start out equal, and `e`, the direction of the dimension line, is that
  // direction turned a quarter turn counter-clockwise: (0, 1) gives (-1, 0).
  float d[2][2] = {{entity_real(9), entity_real(10)}, {entity_real(9), entity_real(10)}};
  float e[2] = {-entity_real(10), entity_real(9)};
  const float P[2][2] = {{entity_real(3), entity_real(4)}, {entity_real(5), entity_real(6)}};
  const float h[2] = {entity_real(7), entity_real(8)};
  const float L[2] = {entity_real(11), entity_real(12)};
  const float Q[2] = {entity_real(13), entity_real(14)};
  // Witness lines on opposite sides of the text run in opposite directions.
  const int axis = kind == 1 ? 1 : kind == 2 ? 0 : -1;
  if (axis >= 0) {
    const float t = entity_real(axis);
    // The test holds only when the text lies strictly between the two measured points on this
    // axis. With points at 10 and 2 and the text at 6, `s` is 1, the products are 8 and -4, and
    // the directions become -1 and 1, each towards the text.
    const float s = P[0][axis] > t ? 1.0f : P[0][axis] < t ? -1.0f : 0.0f;
    if (s != 0.0f && (P[0][axis] - P[1][axis]) * s > 0.0f && (P[1][axis] - t) * s < 0.0f) {
      d[0][axis] = -s;
      d[1][axis] = s;
    }
  }
  std::int32_t witness[2] = {}, leader[2] = {};
  const std::int32_t blank = ENTHDR.flag_18;
  for (int i = 0; i < 2; ++i) {
    const float f = i == 0 ? 1.0f : -1.0f;
    const float wp[6] = {P[i][0],
                         P[i][1],
                         P[i][0] + CMDSTA.witness_gap * d[i][0],
                         P[i][1] + CMDSTA.witness_gap * d[i][1],
                         P[i][0] + (CMDSTA.witness_extension + h[i]) * d[i][0],
                         P[i][1] + (CMDSTA.witness_extension + h[i]) * d[i][1]};
    // The flag in the header is borrowed so that one witness line can be written blanked by its
    // own bit, then put back before the leader is written. A suppressed line is still written, so
    // the dimension always has both witness pointers.
    ENTHDR.flag_18 = (suppressed >> i) & 1;
    write_iges_witness_line(wp, z);
    ENTHDR.flag_18 = blank;
    witness[i] = last_iges_entity();
    // The arrow tip lies `h` along the witness direction, and the witness line passes it by the
    // extension.
    const float t[2] = {P[i][0] + h[i] * d[i][0], P[i][1] + h[i] * d[i][1]};
    float len = L[i], sense = f;
    const bool text_side = i == w;
    // Arrangement 1 turns both leaders round and makes them two arrow sizes long, whatever length
    // the entity holds.
    if (c == 1) {
      len = 2.0f * CMDSTA.arrow_size;
      sense = -f;
    } else if (c >= 2 && (kind == 1 || kind == 2)) {
      // The direction is taken afresh from this side's tip towards Q and held to one axis. For
      // kind 1 with the tip at (4, 2) and Q at (9, 5), (5, 3) becomes (5, 0) and then (1, 0). The
      // text side runs that way and the other side against it.
      e[0] = Q[0] - t[0];
      e[1] = Q[1] - t[1];
      e[kind == 1 ? 1 : 0] = 0.0f;
      unit(e);
      sense = text_side ? 1.0f : -1.0f;
    } else if (c == 2) {
      sense = -f;
    } else if (c == 3) {
      const bool longer = i == 0 ? L[0] > L[1] : L[1] > L[0];
      sense = !text_side && longer ? -1.0f : f;
    }
    std::vector<float> pts = {t[0], t[1], t[0] + len * sense * e[0], t[1] + len * sense * e[1]};
    // Only the side with the text gets a third point, which bends its leader to Q.
    if (c >= 2 && text_side) pts.insert(pts.end(), {Q[0], Q[1]});
    write_iges_leader(pts, z, 1, (attribute >> 10) & 0xF);
    leader[i] = last_iges_entity();
  }
  begin_iges_entity(216, 0);
  iges_ints({note, leader[0], leader[1], witness[0], witness[1]});
  end_iges_parameters();
  write_iges_directory_entry(0, 1);
  // The box must follow the 216 entity, because write_text_box begins by recording the entity
  // written last.
  if (attribute & BOX_BIT) {
    float box[4];
    text_box(21, 0, 16, 4, attribute, 20, box);
    write_text_box(id, box, z);
  }
}

void write_iges_radius_dimension(std::int32_t id) {
  const std::int32_t attribute = entity_int(1), flags = entity_int(0);
  const std::int32_t note = write_note({0, 10, 2, 2, 0.0f, (attribute >> 14) & 3, 1, attribute, 11});
  const float z = entity_real(10);
  const float T[2] = {entity_real(3), entity_real(4)}, C[2] = {entity_real(8), entity_real(9)};
  const float O[2] = {entity_real(0), entity_real(1)};
  std::vector<float> pts = {T[0], T[1]};
  // Compares the text origin and the arrow tip by their distance from the centre. With the centre
  // at (0, 0), a tip at (5, 0) and text at (2, 1), the text is inside (about 2.24 against 5) and
  // the leader runs straight from tip to centre.
  if (std::hypot(O[0] - C[0], O[1] - C[1]) < std::hypot(T[0] - C[0], T[1] - C[1])) {
    pts.insert(pts.end(), {C[0], C[1]});
  } else {
    // Text outside: the leader passes through the centre unless bit 1 is set, then ends in a level
    // stretch, as its last two points share real word 7 for y.
    if (!(flags & 2)) pts.insert(pts.end(), {C[0], C[1]});
    pts.insert(pts.end(), {entity_real(5), entity_real(7), entity_real(6), entity_real(7)});
  }
  write_iges_leader(pts, z, 1, (attribute >> 10) & 0x1F);
  const std::int32_t leader = last_iges_entity();
  begin_iges_entity(222, 0);
  iges_ints({note, leader});
  iges_reals({C[0], C[1]});
  end_iges_parameters();
  write_iges_directory_entry(0, 1);
  if (attribute & BOX_BIT) {
    float box[4];
    text_box(16, 0, 11, 2, attribute, 14, box);
    write_text_box(id, box, z);
  }
  // Bit 12 asks for a centre mark of two crossing lines, each two witness gaps long. A record goes
  // before each line to take in the entity written ahead of it, so the last line is left to the
  // dispatcher.
  if (flags & (1 << 12)) {
    const float g = CMDSTA.witness_gap;
    record_member(id);
    line_entity({C[0], C[1] - g}, {C[0], C[1] + g}, z);
    record_member(id);
    line_entity({C[0] - g, C[1]}, {C[0] + g, C[1]}, z);
  }
}

void write_iges_diameter_dimension(std::int32_t) {
  // Unset data is left out; the drawing is not touched.
  std::uint32_t x = 0, y = 0;
  const float r0 = entity_real(0), r1 = entity_real(1);
  std::memcpy(&x, &r0, 4);
  std::memcpy(&y, &r1, 4);
  if (x == ALL_ONES || y == ALL_ONES) return;
  // Entities of 16 or more real words have a flags word in front, with the attribute in word 2 and
  // the text from word 3. Shorter ones have no flags, so these count as zero, and their attribute
  // and text are in words 0 and 1.
  const bool current = ENTHDR.real_count >= 16;
  const std::int32_t flags = current ? entity_int(0) : 0;
  const std::int32_t attribute = current ? entity_int(2) : entity_int(0);
  const std::int32_t note = write_note({0, 9, 2, current ? 3 : 1, 0.0f, 0, 1, attribute, 10});
  const float z = entity_real(9);
  const float A1[2] = {entity_real(3), entity_real(4)}, A2[2] = {entity_real(5), entity_real(6)};
  float u[2] = {A2[0] - A1[0], A2[1] - A1[1]};
  unit(u);
  const std::int32_t arrow = ((ENTHDR.real_count == 15 ? entity_int(0) : entity_int(2)) >> 10) & 0xF;
  const bool one = (flags & 8) != 0;
  const float t1[2] = {A1[0] + entity_real(7) * u[0], A1[1] + entity_real(7) * u[1]};
  // With bit 3 set there is one leader, which starts at the far point A2 and runs across to the
  // end reckoned from A1. The second pointer of the 206 entity then stays 0.
  std::vector<float> side1 = {one ? A2[0] : A1[0], one ? A2[1] : A1[1], t1[0], t1[1]};
  // The shoulder is a level stretch at the end of the first leader, turned left by bit 0. Bit 6
  // leaves it out, as does the shorter layout, which is not read for one.
  if (current && !(flags & 64)) {
    const float shoulder = (flags & 1) ? -entity_real(13) : entity_real(13);
    side1.insert(side1.end(), {t1[0] + shoulder, t1[1]});
  }
  write_iges_leader(side1, z, 1, arrow);
  const std::int32_t leader1 = last_iges_entity();
  std::int32_t leader2 = 0;
  if (!one) {
    const std::vector<float> side2 = {A2[0], A2[1], A2[0] - entity_real(8) * u[0], A2[1] - entity_real(8) * u[1]};
    write_iges_leader(side2, z, 1, arrow);
    leader2 = last_iges_entity();
  }
  begin_iges_entity(206, 0);
  iges_ints({note, leader1, leader2});
  // The centre is not read but taken halfway between the two arrow points: (0, 0) and (10, 0) give
  // (5, 0).
  iges_reals({(A1[0] + A2[0]) * 0.5f, (A1[1] + A2[1]) * 0.5f});
  end_iges_parameters();
  write_iges_directory_entry(0, 1);
}

void write_iges_angular_dimension(std::int32_t) {
  const std::int32_t attribute = entity_int(2), c = entity_int(1) & 3, blank_bits = entity_int(0);
  const std::int32_t note = write_note({0, 20, 2, 3, 0.0f, (entity_int(1) >> 9) & 3, 1, attribute, 21});
  const float z = entity_real(20);
  const float V[2] = {entity_real(3), entity_real(4)};
  const float R = entity_real(11);
  const float A1 = entity_real(12), A2 = entity_real(13), B1 = entity_real(18), B2 = entity_real(19);
  const float d[2][2] = {{entity_real(7), entity_real(8)}, {entity_real(9), entity_real(10)}};
  const float P[2][2] = {{entity_real(14), entity_real(15)}, {entity_real(16), entity_real(17)}};
  const float h[2] = {entity_real(5), entity_real(6)};
  std::int32_t witness[2] = {};
  const std::int32_t blank = ENTHDR.flag_18;
  for (int i = 0; i < 2; ++i) {
    const float gap = CMDSTA.witness_gap, ext = CMDSTA.witness_extension;
    float wp[6] = {P[i][0],
                   P[i][1],
                   P[i][0] + gap * d[i][0],
                   P[i][1] + gap * d[i][1],
                   P[i][0] + (ext + h[i]) * d[i][0],
                   P[i][1] + (ext + h[i]) * d[i][1]};
    // When the point after the gap lies farther from the vertex than the dimension arc, the line
    // is drawn from the vertex outwards instead, so that it can reach the arc. With an arc radius
    // of 3 and that point 5 away, the vertex is used.
    if (R < std::hypot(wp[2] - V[0], wp[3] - V[1])) {
      const float far = std::fabs(h[i]) + ext;
      const float from_vertex[6] = {
          V[0], V[1], V[0] + gap * d[i][0], V[1] + gap * d[i][1], V[0] + far * d[i][0], V[1] + far * d[i][1]};
      std::copy_n(from_vertex, 6, wp);
    }
    ENTHDR.flag_18 = (blank_bits >> i) & 1;
    write_iges_witness_line(wp, z);
    ENTHDR.flag_18 = blank;
    witness[i] = last_iges_entity();
  }
  auto on_arc = [&](float a, std::vector<float>& pts) {
    float co = std::cos(a), si = std::sin(a);
    // Tiny cosines and sines are set to zero so that points at quarter turns share the exact x or
    // y of the vertex.
    if (std::fabs(co) < 1e-6f) co = 0.0f;
    if (std::fabs(si) < 1e-6f) si = 0.0f;
    pts.insert(pts.end(), {V[0] + R * co, V[1] + R * si});
  };
  // The angles below are measured against the direction halfway between the two text angles A1 and
  // A2, so their signs tell on which side of the text each witness direction lies.
  const float mid = (A1 + A2) * 0.5f;
  const float m[4] = {0, 0, std::cos(mid), std::sin(mid)};
  auto angle_to = [&](float x, float y) {
    const float s[4] = {0, 0, x, y};
    float out = 0.0f;
    gm24(m, s, out);
    return out;
  };
  const float a1 = angle_to(d[0][0], d[0][1]), a2 = angle_to(d[1][0], d[1][1]);
  const float a3 = angle_to(-(d[0][0] + d[1][0]), -(d[0][1] + d[1][1]));
  // The two tests cannot both hold, as one needs `a1` above zero and the other does not, so their
  // order is free. Anything else stays at 1.
  std::int32_t k = 1;
  if (a3 <= 0.0f && a1 > 0.0f) k = 2;
  if (a1 <= 0.0f && a2 > 0.0f) k = 3;
  // Turns a length into an angle by dividing by the radius: a text gap of 0.5 on a radius of 30
  // gives 0.05 radians. A zero radius is replaced by 1 to keep the division defined.
  const float o = 3.0f * CMDSTA.text_dim_gap / (R != 0.0f ? R : 1.0f);
  std::vector<float> l1, l2;
  on_arc(B1, l1);
  on_arc(B2, l2);
  // Each leader starts at its own end of the arc, B1 or B2; the case chooses where it goes. Case 0
  // runs both to the text, and case 3 keeps the first to a hundredth of the sweep. Otherwise `k`
  // sends at most one leader to the text, and the rest are short pieces outside the sides.
  switch (c) {
    case 0:
      on_arc(A1, l1);
      on_arc(A2, l2);
      break;
    case 3:
      on_arc(B1 + (B2 - B1) / 100.0f, l1);
      on_arc(k == 1 ? A1 : A2, l2);
      break;
    default:
      on_arc(k == 2 ? A2 : B1 - o, l1);
      on_arc(k == 1 ? A1 : B2 + o, l2);
      break;
  }
  const std::int32_t arrow = (attribute >> 10) & 0x1F;
  write_iges_leader(l1, z, 1, arrow);
  const std::int32_t leader1 = last_iges_entity();
  write_iges_leader(l2, z, 1, arrow);
  const std::int32_t leader2 = last_iges_entity();
  begin_iges_entity(202, 0);
  iges_ints({note, witness[0], witness[1]});
  iges_reals({V[0], V[1], R});
  // Arrangements 1 and 2 name the leaders in the opposite order. The vertex and radius must
  // already be written, since parameters go out in the order of these calls.
  if (c == 1 || c == 2)
    iges_ints({leader2, leader1});
  else
    iges_ints({leader1, leader2});
  end_iges_parameters();
  write_iges_directory_entry(0, 1);
}

void write_iges_ordinate_dimension(std::int32_t) {
  const std::int32_t attribute = entity_int(3);
  // A value of 1 in the low two bits turns the text by a quarter turn, in radians; any other value
  // leaves it level.
  const float angle = (entity_int(0) & 3) == 1 ? 90.0f * CMDSTA.deg_to_rad : 0.0f;
  const std::int32_t note = write_note({0, 11, 2, 4, angle, 0, 1, attribute, 12});
  const float z = entity_real(11);
  const float P1[2] = {entity_real(5), entity_real(6)}, P2[2] = {entity_real(7), entity_real(8)};
  const std::int32_t arrow = (attribute >> 10) & 0x1F;
  // Arrow code 4 has the point tied by a witness line, every other code by a leader of three
  // points. Either way one piece is written, and the 218 entity points to it after the note.
  if (arrow == 4) {
    float u[2] = {P1[0] - P2[0], P1[1] - P2[1]};
    unit(u);
    const float wp[6] = {P1[0], P1[1], P1[0] + CMDSTA.witness_gap * u[0], P1[1] + CMDSTA.witness_gap * u[1],
                         P2[0], P2[1]};
    const std::int32_t blank = ENTHDR.flag_18;
    // The witness line is written with the flag cleared, whatever the entity holds, and the flag
    // is restored for the 218 entity.
    ENTHDR.flag_18 = 0;
    write_iges_witness_line(wp, z);
    ENTHDR.flag_18 = blank;
  } else {
    const float pts[6] = {P1[0], P1[1], P2[0], P2[1], entity_real(9), entity_real(10)};
    write_iges_leader(pts, z, 1, arrow);
  }
  const std::int32_t piece = last_iges_entity();
  begin_iges_entity(218, 0);
  iges_ints({note, piece});
  end_iges_parameters();
  write_iges_directory_entry(0, 1);
}

// This dimension goes out as a note, a line and a leader held together by a group. The pieces have
// subordinate code 0, and each is recorded as soon as it is written; the group, written last, is
// left to the dispatcher.
void write_iges_running_dimension(std::int32_t id) {
  const std::int32_t attribute = entity_int(3);
  const std::int32_t note = write_note({0, 13, 2, 4, 0.0f, 0, 0, attribute, 0});
  record_member(id);
  const float z = entity_real(13);
  const float S[2] = {entity_real(5), entity_real(6)}, E[2] = {entity_real(7), entity_real(8)};
  float u[2] = {E[0] - S[0], E[1] - S[1]};
  unit(u);
  // The line overshoots E by the extension and stops a gap short of S. With S (0, 0), E (10, 0), a
  // gap of 1 and an extension of 2, it runs from (12, 0) to (1, 0).
  line_entity({E[0] + CMDSTA.witness_extension * u[0], E[1] + CMDSTA.witness_extension * u[1]},
              {S[0] + CMDSTA.witness_gap * u[0], S[1] + CMDSTA.witness_gap * u[1]}, z);
  const std::int32_t line = last_iges_entity();
  record_member(id);
  const float pts[4] = {E[0], E[1], entity_real(9), entity_real(10)};
  write_iges_leader(pts, z, 0, (attribute >> 10) & 0x1F);
  const std::int32_t leader = last_iges_entity();
  record_member(id);
  const std::int32_t members[3] = {note, line, leader};
  write_drafting_group(members);
}

// ---- Labels, centerlines and hatches ----

void write_iges_general_label(std::int32_t) {
  const std::int32_t attribute = entity_int(1);
  const std::int32_t note = write_note({0, 9, 2, 2, entity_real(10), (attribute >> 9) & 3, 1, attribute, 11});
  const float pts[6] = {entity_real(3), entity_real(4), entity_real(5), entity_real(6), entity_real(7), entity_real(8)};
  write_iges_leader(pts, entity_real(9), 1, (attribute >> 10) & 0x1F);
  const std::int32_t leader = last_iges_entity();
  begin_iges_entity(210, 0);
  // The 1 is the number of leaders that follow the note.
  iges_ints({note, 1, leader});
  end_iges_parameters();
  write_iges_directory_entry(0, 1);
}

void write_iges_centerline(std::int32_t) {
  // The angle is an optional fifth real word; without it the cross stands level.
  const float a = ENTHDR.real_count >= 5 ? entity_real(4) : 0.0f;
  const float r = entity_real(3) + CMDSTA.witness_extension;
  const float cx = entity_real(1), cy = entity_real(2);
  const float co = std::cos(a), si = std::sin(a);
  begin_iges_entity(106, 21);
  iges_ints({1, 4});
  // The four points are the ends of two lines at right angles through the centre. With centre (0,
  // 0), half length 5 and angle 0 they are (-5, 0), (5, 0), (0, -5) and (0, 5).
  iges_reals({entity_real(0), cx - r * co, cy - r * si, cx + r * co, cy + r * si, cx + r * si, cy - r * co, cx - r * si,
              cy + r * co});
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

namespace {

// The x, y points of the hatch's member records; the hatch is current again
// on return.
std::vector<std::vector<float>> hatch_members(std::int32_t id) {
  std::vector<std::int32_t> ids;
  // The member count is held to the integer words behind it. The ids are copied out before the
  // loop below, because eu04 makes each member current and entity_int would then read that
  // member's words.
  const std::int32_t n = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  for (std::int32_t k = 1; k <= n; ++k) ids.push_back(entity_int(k));
  std::vector<std::vector<float>> members;
  for (const std::int32_t m : ids) {
    if (m <= 0 || !is_live_entity(m)) continue;
    eu04(m);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD) continue;
    // Word 0 is not part of a point, so 8 real words hold at most 3 pairs, whatever count the
    // record gives.
    const std::int32_t count = std::clamp(entity_int(1), 0, std::max(ENTHDR.real_count - 1, 0) / 2);
    std::vector<float> xy(static_cast<std::size_t>(2 * count));
    entity_reals(1, 2 * count, xy.data());
    members.push_back(std::move(xy));
  }
  // Callers still read ENTHDR through the directory writer after this, so the hatch has to be
  // loaded again.
  eu04(id);
  return members;
}

}  // namespace

// The members are joined before trimming, so a segment may take its two points from neighbouring
// members. A segment is four floats: 10 floats are cut to 8.
std::vector<float> iges_section_line_points(const std::vector<std::vector<float>>& members) {
  std::vector<float> all;
  for (const std::vector<float>& m : members) all.insert(all.end(), m.begin(), m.end());
  all.resize(all.size() / 4 * 4);  // a point left over has no segment
  return all;
}

void write_iges_section_lines(std::int32_t id) {
  const float depth = entity_real(0);
  // Subtypes 0 to 7 map to forms 31 to 38, and a subtype outside that range is brought to the
  // nearest end.
  const std::int32_t pattern = std::clamp(ENTHDR.subtype, 0, 7);
  const std::vector<float> pts = iges_section_line_points(hatch_members(id));
  begin_iges_entity(106, pattern + 31);
  // The count says the points written, so that a leftover point is not promised.
  iges_ints({1, static_cast<std::int32_t>(pts.size() / 2)});
  iges_reals({depth});
  if (!pts.empty()) iges_real_list(pts);
  end_iges_parameters();
  write_iges_directory_entry(0, 1);
}

void write_iges_sectioned_area_from_hatch(std::int32_t id) {
  const float depth = entity_real(0);
  // The members are read after the depth, and each one with at least one point becomes a closed
  // boundary. For vendor 7 the function returns after the first such boundary, with no sectioned
  // area; for the others a 230 entity then ties all boundaries together.
  const std::vector<std::vector<float>> members = hatch_members(id);
  const bool autocad = iges_export_context().vendor == 7;
  std::vector<std::int32_t> boundaries;
  for (const std::vector<float>& m : members) {
    if (m.size() < 2) continue;
    begin_iges_entity(106, autocad && members.size() == 1 ? 63 : 11);
    // One more than the stored points, because the first point is written again at the end to
    // close the curve: four points give a count of 5.
    iges_ints({1, static_cast<std::int32_t>(m.size() / 2) + 1});
    iges_reals({depth});
    iges_real_list(m);
    iges_reals({m[0], m[1]});
    end_iges_parameters();
    write_iges_directory_entry(autocad ? 0 : 1, 0);
    boundaries.push_back(last_iges_entity());
    if (autocad) return;
  }
  if (boundaries.empty()) return;
  begin_iges_entity(230, 0);
  // The first boundary is the outer curve, and the others are counted and listed as islands: three
  // boundaries give a count of 2.
  iges_ints({boundaries[0], 19});
  iges_reals({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  iges_ints({static_cast<std::int32_t>(boundaries.size()) - 1});
  iges_int_list(std::span<const std::int32_t>(boundaries).subspan(1));
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

// ---- Point dimensions and symbols ----

void write_iges_drafting_41(std::int32_t id) {
  const std::int32_t attribute = entity_int(1);
  const std::int32_t note = write_note({0, 8, 2, 2, 0.0f, 0, 0, attribute, 9});
  record_member(id);
  const float z = entity_real(8), cx = entity_real(5), cy = entity_real(6), r = entity_real(7);
  begin_iges_entity(100, 0);
  // Start and end are the same point, which in a 100 entity means a full circle.
  iges_reals({z, cx, cy, cx + r, cy, cx + r, cy});
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
  const std::int32_t circle = last_iges_entity();
  record_member(id);
  const float head[2] = {entity_real(3), entity_real(4)};
  float u[2] = {head[0] - cx, head[1] - cy};
  unit(u);
  // The leader ends on the circle at the point facing the arrowhead: with centre (0, 0), radius 5
  // and the head at (13, 0), it ends at (5, 0).
  const float pts[4] = {head[0], head[1], cx + r * u[0], cy + r * u[1]};
  write_iges_leader(pts, z, 0, (attribute >> 10) & 0x1F);
  const std::int32_t leader = last_iges_entity();
  record_member(id);
  const std::int32_t members[3] = {note, circle, leader};
  write_drafting_group(members);
}

// ---- Tolerance frames ----

namespace {

// Pieces past this number are still written and recorded, but the group does not list them.
constexpr std::size_t MOST_FRAME_MEMBERS = 40;

// The pieces of one frame, each recorded for the group.
class Frame {
 public:
  Frame(std::int32_t id, float x0, float y0, float h, float z) : id_(id), x0_(x0), y0_(y0), h_(h), z_(z) {}

  // The piece written last becomes a member.
  void member() {
    record_member(id_);
    if (members_.size() < MOST_FRAME_MEMBERS) members_.push_back(last_iges_entity());
  }
  // A line between two points given in units of h from the corner.
  void cell_line(float x1, float y1, float x2, float y2) {
    // Only the cell functions scale by h: with the corner at x 10 and h 3, a cell x of 0.5 becomes
    // 11.5. `line`, `circle`, `arc` and `note` take drawing coordinates.
    line({x0_ + x1 * h_, y0_ + y1 * h_}, {x0_ + x2 * h_, y0_ + y2 * h_});
  }
  void line(const float (&a)[2], const float (&b)[2]) {
    line_entity(a, b, z_);
    member();
  }
  void circle(float cx, float cy, float r) { arc(cx, cy, r, 0.0f, 0.0f, true); }
  // An arc from angle a0 to a1 counter-clockwise (a full circle: start = end).
  void arc(float cx, float cy, float r, float a0, float a1, bool full = false) {
    begin_iges_entity(100, 0);
    iges_reals({z_, cx, cy, cx + r * std::cos(a0), cy + r * std::sin(a0), full ? cx + r : cx + r * std::cos(a1),
                full ? cy : cy + r * std::sin(a1)});
    end_iges_parameters();
    write_iges_directory_entry(0, 0);
    member();
  }
  void note(float x, float y, float height, const std::string& text, std::int32_t attribute) {
    // Real words 11 to 13 come from the current entity, so the tolerance frame must still be
    // loaded. Each zero word falls back to its own modal, unlike style_at, which replaces all
    // three at once.
    const float point[3] = {x, y, z_};
    write_iges_general_note(point, height, text, 0.0f, 0, 0, slant_of(attribute),
                            {entity_real(11) != 0.0f ? entity_real(11) : CMDSTA.char_ratios[0],
                             entity_real(12) != 0.0f ? entity_real(12) : CMDSTA.char_ratios[1],
                             entity_real(13) != 0.0f ? entity_real(13) : CMDSTA.char_ratios[2]});
    member();
  }
  // A filled arrowhead with its tip near (qx, qy) in units of h.
  void arrowhead(float qx, float qy) {
    // (qx, qy) falls on the middle of the back edge between p1 and p3, and p2 points 0.56569 h
    // beyond it in both x and y. A shaft drawn at 45 degrees to (qx, qy) therefore meets the head
    // squarely.
    const float h = h_;
    const float p1[2] = {x0_ + (qx - 0.21213f) * h, y0_ + (qy + 0.21213f) * h};
    const float p2[2] = {p1[0] + 0.77782f * h, p1[1] + 0.35356f * h};
    const float p3[2] = {p2[0] - 0.35356f * h, p2[1] - 0.77782f * h};
    begin_iges_entity(106, 63);
    iges_ints({1, 4});
    iges_reals({z_, p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], p1[0], p1[1]});
    end_iges_parameters();
    write_iges_directory_entry(0, 0);
    // The outline has to be recorded before the area is written, since a record takes the entity
    // written last.
    member();
    write_iges_sectioned_area();
  }
  void modifier(float xm, std::int32_t byte, std::int32_t attribute) {
    const float h = h_;
    circle(xm, y0_ + h, 0.75f * h);
    const char* letter = byte == 2 ? "S" : byte == 3 ? "L" : "M";
    // The letter starts at 0.6 h and is 0.8 h high, so its middle is at h, the centre of the
    // circle. The shift to the left follows the width ratio.
    note(xm - 0.32f * h * CMDSTA.char_ratios[1], y0_ + 0.6f * h, 0.8f * h, letter, attribute);
  }
  void group() { write_drafting_group(members_); }

 private:
  std::int32_t id_;
  float x0_, y0_, h_, z_;
  std::vector<std::int32_t> members_;
};

// The symbol of geometric characteristic `g` in the symbol cell.
void characteristic_symbol(Frame& f, std::int32_t g, float x0, float y0, float h) {
  // The symbol cell is 3 h wide and 2 h high, with its centre at (1.5 h, h). 0.57735 is the
  // tangent of 30 degrees: the sideways run of a line that rises by 1 at 60 degrees.
  const float a = 0.57735f;
  const float g12 = 0.93431f;
  switch (g) {
    case 2: {
      const float s = a / 2.0f;
      f.cell_line(0.75f - s, 0.5f, 2.25f - s, 0.5f);
      f.cell_line(2.25f - s + a, 1.5f, 2.25f - s, 0.5f);
      f.cell_line(2.25f - s + a, 1.5f, 0.75f - s + a, 1.5f);
      f.cell_line(0.75f - s, 0.5f, 0.75f - s + a, 1.5f);
      break;
    }
    case 3: f.circle(x0 + 1.5f * h, y0 + h, 0.75f * h); break;
    case 4: {
      // The offset `d` makes both slanted lines touch the circle: at mid height they pass 0.57735
      // from its centre, which at 60 degrees is a true distance of 0.5, the circle's radius.
      const float c = 0.43301f, d = 0.07735f;
      f.cell_line(1 - c - d, 0.25f, 1 + c - d, 1.75f);
      f.cell_line(2 - c + d, 0.25f, 2 + c + d, 1.75f);
      f.circle(x0 + 1.5f * h, y0 + h, 0.5f * h);
      break;
    }
    case 5:
    case 6:
      // Both codes draw the upper half of a circle of radius h; code 6 closes it with a line
      // below.
      f.arc(x0 + 1.5f * h, y0 + 0.5f * h, h, 0.0f, CMDSTA.pi);
      if (g == 6) f.cell_line(0.5f, 0.5f, 2.5f, 0.5f);
      break;
    case 7:
      f.cell_line(2.25f, 0.5f, 0.75f, 0.5f);
      f.cell_line(2.25f, 0.5f + 0.8660252f, 0.75f, 0.5f);
      break;
    case 8:
      f.cell_line(0.5f, 0.25f, 2.5f, 0.25f);
      f.cell_line(1.5f, 0.25f, 1.5f, 1.75f);
      break;
    case 9: {
      const float e = 0.75f * a;
      f.cell_line(1.2f - e, 0.25f, 1.2f + e, 1.75f);
      f.cell_line(1.8f - e, 0.25f, 1.8f + e, 1.75f);
      break;
    }
    case 10:
      f.cell_line(0.75f, 1.0f, 2.25f, 1.0f);
      f.cell_line(1.5f, 0.25f, 1.5f, 1.75f);
      f.circle(x0 + 1.5f * h, y0 + h, 0.5f * h);
      break;
    case 11:
      f.circle(x0 + 1.5f * h, y0 + h, 0.5f * h);
      f.circle(x0 + 1.5f * h, y0 + h, 0.75f * h);
      break;
    case 12:
      f.cell_line(0.75f, 0.25f, 0.75f + g12, 0.25f + g12);
      f.arrowhead(0.75f + g12, 0.25f + g12);
      break;
    case 13:
      f.cell_line(0.2f, 0.25f, 0.2f + g12, 0.25f + g12);
      f.arrowhead(0.2f + g12, 0.25f + g12);
      f.cell_line(0.2f, 0.25f, 1.3f, 0.25f);
      f.cell_line(1.3f + g12, 0.25f + g12, 1.3f, 0.25f);
      f.arrowhead(1.3f + g12, 0.25f + g12);
      break;
    // Every code without a case of its own, 0 and 1 included, gets a single level line.
    default: f.cell_line(0.5f, 1.0f, 2.5f, 1.0f); break;
  }
}

// The characters of a datum: its count word at `at`, up to 8 characters behind it.
std::string datum_text(std::int32_t at) {
  // Two words hold eight characters, so the count is held to 0 to 8 before the record is read.
  std::vector<std::int32_t> r = {std::clamp(entity_int(at), 0, 8), entity_int(at + 1), entity_int(at + 2)};
  return std::string(text_record_chars(r));
}

}  // namespace

void write_iges_tolerance_frame(std::int32_t id) {
  const float x0 = entity_real(0), y0 = entity_real(1), h = entity_real(2), z = entity_real(3);
  const std::int32_t attribute = entity_int(1);
  const bool framed_text = ENTHDR.subtype == 1;
  // Subtype 1 is a single cell with its width in word 4. The other frames add up four widths: the
  // symbol and tolerance cell, then up to three datum cells.
  const float W = framed_text ? entity_real(4) : entity_real(4) + entity_real(5) + entity_real(6) + entity_real(7);
  Frame f(id, x0, y0, h, z);
  f.line({x0, y0}, {x0 + W, y0});
  f.line({x0 + W, y0}, {x0 + W, y0 + 2 * h});
  f.line({x0 + W, y0 + 2 * h}, {x0, y0 + 2 * h});
  f.line({x0, y0 + 2 * h}, {x0, y0});
  const std::string text = text_at(2);
  const std::int32_t leader_code = (attribute >> 15) & 7;
  if (framed_text) {
    f.note(x0 + 0.5f * h, y0 + 0.5f * h, h, text, attribute);
  } else {
    f.cell_line(3.0f, 0.0f, 3.0f, 2.0f);
    characteristic_symbol(f, (attribute >> 22) & 0x1F, x0, y0, h);
    // A leading 0x81 is not written as text: it is cut off, the note moves right by one character
    // width, and the sign is drawn as a circle with a slanted line through it.
    const bool diameter = !text.empty() && static_cast<unsigned char>(text[0]) == 0x81;
    const float shift = diameter ? h * entity_real(11) * entity_real(12) : 0.0f;
    f.note(x0 + 3.5f * h + shift, y0 + 0.5f * h, h, diameter ? text.substr(1) : text, attribute);
    if (diameter) {
      f.cell_line(3.6f, 0.4f, 4.4f, 1.6f);
      f.circle(x0 + 4.0f * h, y0 + h, 0.5f * h);
    }
    const std::int32_t modifiers = entity_int(6);
    // A modifier is centred this far left of its cell's right edge. The lowest byte of the
    // modifier word belongs to the tolerance, and the next three to the datums in order.
    const float cell = 1.25f * h * entity_real(12);
    if (modifiers & 0xFF) f.modifier(x0 + entity_real(4) - cell, modifiers & 0xFF, attribute);
    if (entity_real(5) + entity_real(6) + entity_real(7) > 0.0f) {
      float x = x0 + entity_real(4);
      for (int k = 0; k < 3; ++k) {
        const std::int32_t at = 7 + 3 * k;
        // An empty datum ends the row, so datums must be filled from the first one on.
        if (entity_int(at) == 0) break;
        // `x` is the left edge of the cell and moves by the width of the cell before it. With
        // widths 10, 4 and 4 in words 4 to 6, the edges lie 10, 14 and 18 from the corner.
        if (k > 0) x += entity_real(4 + k);
        f.line({x, y0}, {x, y0 + 2 * h});
        f.note(x + 0.5f * h, y0 + 0.5f * h, h, datum_text(at), attribute);
        const std::int32_t byte = (modifiers >> (8 * (k + 1))) & 0xFF;
        if (byte != 0) f.modifier(x + entity_real(5 + k) - cell, byte, attribute);
      }
    }
    if (leader_code == 2 || leader_code == 3) {
      const float sx = leader_code == 2 ? x0 - entity_real(8) : x0 + W + entity_real(8);
      const float ex = leader_code == 2 ? x0 : x0 + W;
      // Code 2 leaves from the left side and code 3 from the right. The leader goes from the arrow
      // point to a shoulder at mid height, then level to the frame.
      const float pts[6] = {entity_real(9), entity_real(10), sx, y0 + h, ex, y0 + h};
      write_iges_leader(pts, z, 0, (attribute >> 10) & 0x1F);
      f.member();
    }
  }
  if (leader_code >= 4) {
    const float A[2] = {framed_text ? entity_real(5) : entity_real(9), framed_text ? entity_real(6) : entity_real(10)};
    // Starts at the middle of the left side, which the default keeps. Values 2 to 6 choose the
    // right middle, lower left, lower right, upper right and upper left.
    float E[2] = {x0, y0 + h};
    switch ((attribute >> 18) & 7) {
      case 2: E[0] = x0 + W; break;
      case 3: E[1] = y0; break;
      case 4:
        E[0] = x0 + W;
        E[1] = y0;
        break;
      case 5:
        E[0] = x0 + W;
        E[1] = y0 + 2 * h;
        break;
      case 6: E[1] = y0 + 2 * h; break;
      default: break;
    }
    float start[2] = {A[0], A[1]};
    // Code 4 begins the line one witness gap away from the point; higher codes begin it on the
    // point itself.
    if (leader_code == 4) {
      float u[2] = {E[0] - A[0], E[1] - A[1]};
      unit(u);
      start[0] += CMDSTA.witness_gap * u[0];
      start[1] += CMDSTA.witness_gap * u[1];
    }
    f.line(start, E);
  }
  // The group comes last because it lists the directory numbers of pieces already written. It is
  // not recorded here.
  f.group();
}
