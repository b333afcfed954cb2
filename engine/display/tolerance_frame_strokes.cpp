// The strokes of the geometric tolerancing entity (type 43, display pass
// 116): a datum reference's box and text, or a feature control frame's
// compartments with the characteristic symbol as line work, the tolerance,
// the datum letters and the circled material-condition letters; then the
// leader with its arrow or the extension line to the geometry.
//
// Sections: the symbol's line work; helpers; the routine.
#include "engine/display/tolerance_frame_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/display/drafting_strokes.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_drawing.h"
#include "engine/text/text_layout.h"

// ---- The symbol's line work ----

namespace {

constexpr float PI_ROUNDED = 3.141592f;

SymbolPiece line(std::vector<Point2> points) {
  SymbolPiece p;
  p.points = std::move(points);
  return p;
}
SymbolPiece circle(float r) {
  SymbolPiece p;
  p.kind = SymbolPiece::ARC;
  p.centre = {1.5f, 1.0f};
  p.radius = r;
  p.start = 0.0f;
  p.end = 2.0f * PI_ROUNDED;
  return p;
}
// The upper half of a circle, from (2.5, 0.5) over (1.5, 1.5) to (0.5, 0.5); code 6 adds the
// straight line between those ends.
SymbolPiece profile_arc() {
  SymbolPiece p;
  p.kind = SymbolPiece::ARC;
  p.centre = {1.5f, 0.5f};
  p.radius = 1.0f;
  p.start = 0.0f;
  p.end = PI_ROUNDED;
  return p;
}

// The runout arrowhead at the shaft's end s: its outline K1, tip, K2, K1,
// then the fill of the same triangle.
void runout_head(std::vector<SymbolPiece>& out, const Point2& s) {
  // The shaft arrives at 45 degrees, so K1 and K2 lie 0.3 to either side of s, square to it, and
  // the tip lies 0.8 further along the shaft. The constants hold for that angle only.
  const Point2 k1{s[0] - 0.21213f, s[1] + 0.21213f};
  const Point2 tip{k1[0] + 0.77782f, k1[1] + 0.35356f};
  const Point2 k2{tip[0] - 0.35356f, tip[1] - 0.77782f};
  SymbolPiece outline = line({k1, tip, k2, k1});
  // Point 0 is just the move to the start, so all three sides of the head get the finishing
  // treatment in draw_symbol.
  outline.finish_from = 1;
  out.push_back(outline);
  SymbolPiece fill;
  fill.kind = SymbolPiece::FILL;
  fill.points = {k1, tip, k2};
  out.push_back(fill);
}

}  // namespace

// Coordinates are in letter heights from the frame's lower left corner. The symbol compartment is
// 3 wide and 2 high, so most shapes are laid out around (1.5, 1.0).
std::vector<SymbolPiece> tolerance_symbol_pieces(std::int32_t code) {
  std::vector<SymbolPiece> out;
  switch (code) {
    case 2: {
      // 0.57735 is the tangent of 30 degrees: over a height of 1 the sides lean by that much. Half
      // of it is taken off the left so that the parallelogram stays centred on x = 1.5.
      const float t = 0.57735f * 0.5f;
      SymbolPiece p = line({{0.75f - t, 0.5f},
                            {2.25f - t, 0.5f},
                            {2.25f - t + 0.57735f, 1.5f},
                            {0.75f - t + 0.57735f, 1.5f},
                            {0.75f - t, 0.5f}});
      p.finish_from = 2;
      out.push_back(p);
      break;
    }
    case 3: out.push_back(circle(0.75f)); break;
    case 4: {
      // The lines rise at 60 degrees. At mid height each is 0.57735 from the centre horizontally,
      // which is 0.5 measured square to the line, so the 0.07735 shift makes them touch the circle
      // of radius 0.5.
      const float f = 0.43301f;
      out.push_back(line({{1.0f - f - 0.07735f, 0.25f}, {1.0f + f - 0.07735f, 1.75f}}));
      out.push_back(line({{2.0f - f + 0.07735f, 0.25f}, {2.0f + f + 0.07735f, 1.75f}}));
      out.push_back(circle(0.5f));
      break;
    }
    case 5: out.push_back(profile_arc()); break;
    case 6:
      out.push_back(profile_arc());
      out.push_back(line({{0.5f, 0.5f}, {2.5f, 0.5f}}));
      break;
    case 7: {
      // The second side rises 0.8660252 over a run of 1.5, an angle of 30 degrees.
      SymbolPiece p = line({{2.25f, 0.5f}, {0.75f, 0.5f}, {2.25f, 0.5f + 0.8660252f}});
      p.finish_from = 2;
      out.push_back(p);
      break;
    }
    case 8:
      out.push_back(line({{0.5f, 0.25f}, {2.5f, 0.25f}}));
      out.push_back(line({{1.5f, 0.25f}, {1.5f, 1.75f}}));
      break;
    case 9: {
      const float f = 0.57735f * 0.75f;
      out.push_back(line({{1.2f - f, 0.25f}, {1.2f + f, 1.75f}}));
      out.push_back(line({{1.8f - f, 0.25f}, {1.8f + f, 1.75f}}));
      break;
    }
    case 10:
      out.push_back(line({{0.75f, 1.0f}, {2.25f, 1.0f}}));
      out.push_back(line({{1.5f, 0.25f}, {1.5f, 1.75f}}));
      out.push_back(circle(0.5f));
      break;
    case 11:
      out.push_back(circle(0.5f));
      out.push_back(circle(0.75f));
      break;
    case 12:
    case 13: {
      // The shaft stops short so that the head ends at the intended point: for code 12, 0.75 +
      // 0.93431 + 0.56569 puts the tip at x = 2.25, y = 1.75. Code 13 starts further left to make
      // room for the second arrow, whose tip is at x = 2.8.
      const float x0 = code == 12 ? 0.75f : 0.2f;
      const Point2 s{x0 + 0.93431f, 0.25f + 0.93431f};
      out.push_back(line({{x0, 0.25f}, s}));
      runout_head(out, s);
      if (code == 13) {
        const Point2 s2{1.3f + 0.93431f, 0.25f + 0.93431f};
        SymbolPiece shaft = line({{0.2f, 0.25f}, {1.3f, 0.25f}, s2});
        shaft.finish_from = 2;
        out.push_back(shaft);
        runout_head(out, s2);
      }
      break;
    }
    default:  // Straightness, and any code outside the thirteen
      out.push_back(line({{0.5f, 1.0f}, {2.5f, 1.0f}}));
      break;
  }
  return out;
}

// The box is 2h high, so y0 + h is the middle of a side. With the corner at the origin, w = 10 and
// h = 1, location 2 gives (10, 1) and 5 gives (10, 2); unlisted values take the middle of the left
// side.
Point2 tolerance_attachment_point(std::int32_t location, float x0, float y0, float w, float h) {
  switch (location) {
    case 2: return {x0 + w, y0 + h};
    case 3: return {x0, y0};
    case 4: return {x0 + w, y0};
    case 5: return {x0 + w, y0 + 2.0f * h};
    case 6: return {x0, y0 + 2.0f * h};
    default: return {x0, y0 + h};
  }
}

// A negative stored count becomes 0 and a too large one is cut to the field, so neighbouring words
// are not read as characters. The field itself must not be negative.
std::int32_t tolerance_text_cap(std::int32_t stored, std::int32_t field) { return std::clamp(stored, 0, field); }

// ---- Helpers ----

namespace {

constexpr std::int32_t STROKE_FINISH_ONLY = 2;
// Twelve characters fill integer words 3 to 5, just before the modifier word 6. A datum's eight
// fill the two words after its count.
constexpr std::int32_t FRAME_TEXT_FIELD = 12;
constexpr std::int32_t DATUM_TEXT_FIELD = 8;

// Reads the resident page at the header's current offset without a range check: readable() must
// have passed, and the entity must still be the resident one.
float real_word(std::int32_t k) { return page_real(REAL_KIND, ENTHDR.real_offset + k); }

bool readable(std::int32_t ints, std::int32_t reals) {
  // Offsets count from 1, so the last word is offset + count - 1. On a page of 512 words, 14 words
  // from offset 500 would end at 513 and be refused.
  const std::int32_t io = ENTHDR.int_offset, ro = ENTHDR.real_offset;
  return ENTHDR.int_count >= ints && ENTHDR.real_count >= reals && io >= 1 && ro >= 1 &&
         io + ENTHDR.int_count - 1 <= page_size(INT_KIND) && ro + ENTHDR.real_count - 1 <= page_size(REAL_KIND);
}

// The characters of `count` from integer word `first` on, within the data.
std::string chars_of(const std::vector<std::int32_t>& ints, std::size_t first, std::int32_t count) {
  if (first >= ints.size() || count <= 0) return {};
  // The count is limited again to the bytes left in the data, which keeps the copy inside the
  // vector.
  const std::size_t room = (ints.size() - first) * sizeof(std::int32_t);
  std::string s(std::min(static_cast<std::size_t>(count), room), ' ');
  std::memcpy(s.data(), ints.data() + first, s.size());
  return s;
}

void send(const Point2& p, float depth) { send_drafting_point(p, depth); }
void move_to(const Point2& p, float depth) {
  DSPSTA.pen_down = 0;
  send(p, depth);
}

void draw_text_at(const Point2& p, float h, float depth, std::string_view chars, std::int32_t font) {
  if (chars.empty()) return;
  // The working depth is shared state, so it is put back after the text; an empty text returns
  // before any of it is touched.
  const float saved_depth = CMDSTA.work_depth;
  CMDSTA.work_depth = depth;
  ICNTL.text_state = -1;
  float origin[3] = {p[0], p[1], depth};
  float angle = 0.0f;
  std::int32_t f = font;
  DSPSTA.pen_down = 0;
  draw_text_string(origin, h, static_cast<std::int32_t>(chars.size()), chars.data(), 1, angle, f, 0);
  CMDSTA.work_depth = saved_depth;
}

// The symbol's pieces, in units of h from the frame's corner.
void draw_symbol(std::int32_t code, const Point2& corner, float h, float depth) {
  // With h = 0.2 and the corner at (1, 1), the symbol centre (1.5, 1.0) lands at (1.3, 1.2).
  const auto at = [&](const Point2& p) { return Point2{corner[0] + h * p[0], corner[1] + h * p[1]}; };
  for (const SymbolPiece& piece : tolerance_symbol_pieces(code)) {
    if (piece.kind == SymbolPiece::ARC) {
      draw_drafting_arc(at(piece.centre), h * piece.radius, piece.start, piece.end, depth);
      continue;
    }
    if (piece.kind == SymbolPiece::FILL) {
      // The fill is left out in this state; the arrowhead's outline is a separate piece and is
      // still drawn.
      if (DSPSTA.redraw_all == 1) continue;
      std::vector<Point2> tri;
      for (const Point2& p : piece.points) tri.push_back(at(p));
      fill_drafting_triangle(tri, depth);
      continue;
    }
    DSPSTA.pen_down = 0;
    for (std::size_t k = 0; k < piece.points.size(); ++k) {
      // The position is set before the point is sent, so with finish_from = 2 the change starts
      // with the segment from point 1 to point 2. It stays set for the rest of the piece and is
      // cleared after it, or the next piece would inherit it.
      if (piece.finish_from > 0 && k >= static_cast<std::size_t>(piece.finish_from))
        ICNTL.stroke_position = STROKE_FINISH_ONLY;
      send(at(piece.points[k]), depth);
    }
    ICNTL.stroke_position = 0;
  }
}

// The width of one letter as the modifiers measure it.
float letter_width(char letter, const Point2& corner, float h, std::int32_t font, float gap) {
  const float origin[3] = {corner[0], corner[1], h};
  const TextLayout t = layout_text_chars(origin, CMDSTA.char_ratios, std::string_view(&letter, 1), font, gap);
  // The layout box includes the gap on both sides. For a box 1.4 wide, a gap of 0.1, h = 1 and a
  // ratio of 1, a font below 7 gives 1.4 - 0.2 - 0.2 = 1.0.
  float w = t.box[2] - t.box[0] - 2.0f * gap;
  if (font < 7) w -= 0.2f * h * CMDSTA.char_ratios[1];
  return w;
}

// A circled modifier letter centred on (cx, y0 + h).
void draw_modifier(std::int32_t condition, float cx, const Point2& corner, float h, float depth, std::int32_t font,
                   float gap) {
  draw_drafting_arc({cx, corner[1] + h}, 0.75f * h, 0.0f, 2.0f * PI_ROUNDED, depth);
  // Any condition other than 2 or 3 is drawn as M; callers leave out condition 0.
  const char letter = condition == 2 ? 'S' : condition == 3 ? 'L' : 'M';
  // Both widths must be measured before char_ratios[1] is changed below, since the measurement
  // depends on it.
  const float wm = letter_width('M', corner, h, font, gap);
  const float w = letter == 'M' ? wm : letter_width(letter, corner, h, font, gap);
  const float a = CMDSTA.char_ratios[1];
  // The ratio is chosen from the width of M, whichever letter is drawn, so the letters share one
  // scale. With a = 1, h = 1 and wm = 0.9 it becomes 0.889; a zero width keeps the old ratio and
  // avoids the division.
  const float a2 = wm != 0.0f ? a * 0.8f * h / wm : a;
  const float scale = a != 0.0f ? a2 / a : 1.0f;
  CMDSTA.char_ratios[1] = a2;
  const char text[1] = {letter};
  // The letter is 0.8h high and starts at 0.6h, which centres it on the circle at height h. The x
  // offset is half its width after both reductions: 0.9 * 0.8 * 0.889 / 2 = 0.32 for the M above.
  draw_text_at({cx - w * 0.8f * scale * 0.5f, corner[1] + 0.6f * h}, 0.8f * h, depth, std::string_view(text, 1), font);
  // The frame's later texts use the same ratio, so it is restored after each modifier.
  CMDSTA.char_ratios[1] = a;
}

void draw_frame_body(const std::vector<std::int32_t>& ints, const Point2& corner, float h, float depth) {
  const float x0 = corner[0], y0 = corner[1];
  const std::int32_t word = ints[1];
  const std::int32_t font = word & 0x1F;
  move_to({x0 + 3.0f * h, y0}, depth);
  send({x0 + 3.0f * h, y0 + 2.0f * h}, depth);
  draw_symbol((word >> 22) & 0x1F, corner, h, depth);
  ICNTL.stroke_position = 0;
  const std::int32_t count = tolerance_text_cap(ints[2], FRAME_TEXT_FIELD);
  draw_text_at({x0 + 3.5f * h, y0 + 0.5f * h}, h, depth, chars_of(ints, 3, count), font);
  const float gap = real_word(14) > 0.0f ? real_word(14) : CMDSTA.text_dim_gap;
  // One byte per compartment, lowest first: 0x0201 puts an M after the tolerance and an S after
  // the first datum.
  const std::int32_t modifiers = ints[6];
  if ((modifiers & 0xFF) != 0)
    draw_modifier(modifiers & 0xFF, x0 + real_word(4) - 1.25f * h, corner, h, depth, font, gap);
  // Without any datum width the frame ends at the tolerance compartment.
  if (real_word(5) + real_word(6) + real_word(7) <= 0.0f) return;
  float edge = x0 + real_word(4);
  for (std::int32_t i = 1; i <= 3; ++i) {
    // The counts are words 7, 10 and 13, each followed by two words of letters; the last ends at
    // word 15, hence the 16 integers asked of a frame.
    const std::size_t count_word = static_cast<std::size_t>(4 + 3 * i);
    const std::int32_t letters = tolerance_text_cap(ints[count_word], DATUM_TEXT_FIELD);
    // The first empty datum ends the row, even if a later one has letters.
    if (letters == 0) break;
    // The edge moves by the width of the datum before: with reals 4, 5 and 6 equal to 5, 2 and 2,
    // the dividers stand 5, 7 and 9 from the corner.
    if (i > 1) edge += real_word(3 + i);
    move_to({edge, y0}, depth);
    send({edge, y0 + 2.0f * h}, depth);
    draw_text_at({edge + 0.5f * h, y0 + 0.5f * h}, h, depth, chars_of(ints, count_word + 1, letters), font);
    const std::int32_t condition = (modifiers >> (8 * i)) & 0xFF;
    // The centre is 1.25h left of the compartment's right edge, which leaves 0.5h clear beside the
    // circle of radius 0.75h.
    if (condition != 0) draw_modifier(condition, edge + real_word(4 + i) - 1.25f * h, corner, h, depth, font, gap);
  }
}

void draw_leader(std::int32_t word, const Point2& corner, float w, float h, float depth, float elbow,
                 const Point2& tip) {
  // Modes 0 and 1 draw no leader. Modes 2 and 3 leave the middle of the left or right side with a
  // level elbow before turning to the tip; higher modes draw a straight extension line.
  const std::int32_t mode = (word >> 15) & 7;
  if (mode == 2 || mode == 3) {
    const Point2 s = mode == 2 ? Point2{corner[0], corner[1] + h} : Point2{corner[0] + w, corner[1] + h};
    const Point2 e{s[0] + (mode == 2 ? -elbow : elbow), s[1]};
    ArrowEnd arrow;
    arrow.kind = (word >> 10) & 0xF;
    arrow.lead = {s, e};
    arrow.tip = tip;
    // A leader of no length has no direction: the line runs to the tip and
    // no head is drawn.
    arrow.d = unit_or_zero({e[0] - tip[0], e[1] - tip[1]});
    arrow.depth = depth;
    draw_arrow_end(arrow);
  } else if (mode >= 4) {
    const Point2 q = tolerance_attachment_point((word >> 18) & 7, corner[0], corner[1], w, h);
    Point2 p = tip;
    // Only mode 4 keeps the witness gap open at the geometry; the higher modes start on the tip
    // itself.
    if (mode == 4) {
      const Point2 d = unit_or_zero({q[0] - p[0], q[1] - p[1]});
      p = {p[0] + CMDSTA.witness_gap * d[0], p[1] + CMDSTA.witness_gap * d[1]};
    }
    move_to(p, depth);
    send(q, depth);
  }
}

}  // namespace

// ---- The routine ----

void draw_tolerance_frame(std::int32_t& id) {
  if (drafting_output_closed()) return;
  const bool frame = ENTHDR.subtype == 2;
  // These minimums cover the fixed words read below, so they must grow if a higher word is used.
  // Three integers also keep the text room of a datum reference from going negative.
  if (!(frame ? readable(16, 22) : readable(3, 19))) return;
  const std::vector<std::int32_t> ints = resident_int_data();
  const Point2 corner{real_word(0), real_word(1)};
  const float h = real_word(2), depth = real_word(3);
  const float w = frame ? real_word(4) + real_word(5) + real_word(6) + real_word(7) : real_word(4);
  float saved_modals[3];
  // The entity's own character ratios replace the shared ones while it is drawn, so the current
  // ones are kept here and put back before the output ends.
  std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), saved_modals);
  {
    DraftingOutput output;
    const std::size_t modals = frame ? 11 : 7;
    for (std::size_t k = 0; k < 3; ++k) CMDSTA.char_ratios[k] = real_word(static_cast<std::int32_t>(modals + k));
    move_to(corner, depth);
    send({corner[0] + w, corner[1]}, depth);
    // The bottom edge is already sent at this point; the right, top and left edges follow with the
    // changed stroke position, which must be cleared before the text and symbol.
    ICNTL.stroke_position = STROKE_FINISH_ONLY;
    send({corner[0] + w, corner[1] + 2.0f * h}, depth);
    send({corner[0], corner[1] + 2.0f * h}, depth);
    send(corner, depth);
    ICNTL.stroke_position = 0;
    const float ref[3] = {corner[0], corner[1], depth};
    if (frame) {
      draw_frame_body(ints, corner, h, depth);
    } else {
      // Four characters to each word after the first three: 5 integers leave room for 8.
      const std::int32_t room = (static_cast<std::int32_t>(ints.size()) - 3) * 4;
      const std::int32_t count = tolerance_text_cap(ints[2], room);
      draw_text_at({corner[0] + 0.5f * h, corner[1] + 0.5f * h}, h, depth, chars_of(ints, 3, count), ints[1] & 0xFF);
      // A datum reference flushes its box and text before the leader is drawn; a frame's body has
      // no flush of its own here and shares the one after the leader.
      flush_entity_output(ref, id);
    }
    const Point2 tip = frame ? Point2{real_word(9), real_word(10)} : Point2{real_word(5), real_word(6)};
    draw_leader(ints[1], corner, w, h, depth, frame ? real_word(8) : real_word(17), tip);
    flush_entity_output(ref, id);
    std::copy(std::begin(saved_modals), std::end(saved_modals), CMDSTA.char_ratios);
    output.end();
  }
  ICNTL.stroke_position = 0;
}
