// The DXF writer of geometric tolerancing: a datum reference's box and
// letters, or a feature control frame's compartments with the
// characteristic symbol, the tolerance, the datums and their circled
// material-condition letters; then the leader or the extension line.
//
// Sections: pieces; the symbol figure; the writer.
#include <algorithm>
#include <cmath>

#include "engine/display/block_dspsta.h"
#include "engine/display/tolerance_frame_strokes.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"
#include "exchange/dxf/writer/dxf_drafting.h"
#include "exchange/dxf/writer/dxf_entities.h"

namespace {

constexpr float FULL_TURN = 6.283184f;
constexpr std::int32_t FRAME_TEXT_FIELD = 12;
constexpr std::int32_t DATUM_TEXT_FIELD = 8;
constexpr std::int32_t DATUM_REFERENCE = 1;

// ---- Pieces ----

// The text of `count` characters from integer word `first` on, held to its
// field and to the entity's data.
std::string chars_at(std::int32_t first, std::int32_t count, std::int32_t field) {
  const std::int32_t n = std::clamp(count, 0, field);
  std::string s;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t word = first + k / 4;
    if (word >= ENTHDR.int_count) break;
    const auto w = static_cast<std::uint32_t>(entity_int(word));
    s.push_back(static_cast<char>((w >> (8 * (k % 4))) & 0xFF));
  }
  return s;
}

Point2 unit(Point2 v) {
  float w[2] = {v[0], v[1]};
  gm13(w);
  return {w[0], w[1]};
}

struct Frame {
  float x0 = 0, y0 = 0, h = 0, z = 0;
  std::int32_t font = 0;
  float ratios[3] = {0, 0, 0};
};

void text_at(const Frame& f, float x, float y, float height, std::string_view chars, const float* ratios = nullptr) {
  write_dxf_text({x, y, f.z}, height, chars, 0.0f, 0, 1.0f, f.font, ratios);
}

// The width of a one-letter text as the reference width is measured.
float letter_width(const Frame& f, char letter, float gap) {
  const float origin[3] = {f.x0, f.y0, f.h};
  const std::string text(1, letter);
  const TextLayout t = layout_text_chars(origin, f.ratios, text, f.font, gap);
  float w = (t.box[2] - t.box[0]) - 2.0f * gap;
  if (f.font <= 6) w -= 0.2f * f.h * f.ratios[1];
  return w;
}

// A circled material-condition letter centred at (cx, y0 + h).
void circled_letter(const Frame& f, std::int32_t condition, float cx, float wm, float gap) {
  drafting_circle({cx, f.y0 + f.h}, 0.75f * f.h, f.z, false, FULL_TURN);
  const char letter = condition == 2 ? 'S' : condition == 3 ? 'L' : 'M';
  const float wl = letter == 'M' ? wm : letter_width(f, letter, gap);
  // The letter's characters are narrowed so that an "M" fills 0.8 h.
  float ratios[3] = {f.ratios[0], f.ratios[1], f.ratios[2]};
  float narrowing = 1.0f;
  if (wm != 0.0f) {
    ratios[1] = f.ratios[1] * 0.8f * f.h / wm;
    narrowing = 0.8f * f.h / wm;
  }
  text_at(f, cx - 0.4f * wl * narrowing, f.y0 + 0.6f * f.h, 0.8f * f.h, std::string_view(&letter, 1), ratios);
}

// ---- The symbol figure ----

void symbol_figure(const Frame& f, std::int32_t code) {
  auto at = [&](const Point2& p) { return Point2{f.x0 + p[0] * f.h, f.y0 + p[1] * f.h}; };
  const std::vector<SymbolPiece> pieces = tolerance_symbol_pieces(code);
  for (const SymbolPiece& piece : pieces) {
    if (piece.kind == SymbolPiece::POLYLINE) {
      for (std::size_t k = 0; k + 1 < piece.points.size(); ++k)
        drafting_line(at(piece.points[k]), at(piece.points[k + 1]), f.z);
    } else if (piece.kind == SymbolPiece::ARC) {
      drafting_circle(at(piece.centre), piece.radius * f.h, f.z, false, piece.end);
    }
  }
  // The runout arrows' fills follow all the lines.
  if (DSPSTA.extents_pass != 0) return;
  for (const SymbolPiece& piece : pieces) {
    if (piece.kind != SymbolPiece::FILL || piece.points.size() < 3) continue;
    const Point2 p = at(piece.points[0]), q = at(piece.points[1]), r = at(piece.points[2]);
    drafting_solid(p, q, r, r, f.z);
  }
}

// The arrowhead at the end T of a leader from the elbow E.
void leader_arrow(std::int32_t kind, Point2 e, Point2 t, Point2 u, float z) {
  const float arrow = CMDSTA.arrow_size;
  const float dot = static_cast<float>(arrow * TOLERANCE_DOT_FACTOR);
  if (kind == ARROW_SLASH) {
    const auto tick = slash_tick_ends(t, u, 1.0f, arrow);
    drafting_line(e, t, z);
    drafting_line(tick[0], tick[1], z);
    drafting_line(tick[1], t, z);
    return;
  }
  const auto c = arrowhead_corners(t, u, 1.0f, arrow);
  switch (kind) {
    case ARROW_INTEGRAL:
      drafting_line(e, t, z);
      drafting_arc_arrowhead(t, u, 1.0f, z);
      return;
    case ARROW_CIRCLE: {
      const auto small = arrowhead_corners(t, u, 1.0f, dot);
      drafting_line(e, line_crossing(e, t, small[0], small[1], t), z);
      drafting_circle(t, dot, z, false, 2.0f * CMDSTA.pi);
      return;
    }
    case ARROW_FILLED_CIRCLE:
      drafting_line(e, t, z);
      drafting_circle(t, dot, z, true, 2.0f * CMDSTA.pi);
      return;
    case ARROW_OPEN_TRIANGLE: drafting_line(e, line_crossing(e, t, c[0], c[1], t), z); break;
    default: drafting_line(e, t, z); break;
  }
  drafting_line(t, c[0], z);
  if (kind != ARROW_WEDGE) drafting_line(c[0], c[1], z);
  drafting_line(c[1], t, z);
  if (kind == ARROW_FILLED_TRIANGLE && DSPSTA.extents_pass == 0) drafting_solid(t, c[0], c[1], c[1], z);
}

}  // namespace

// ---- The writer ----

void write_dxf_geometric_tolerance() {
  const bool datum = ENTHDR.subtype == DATUM_REFERENCE;
  const std::int32_t w1 = entity_int(1);
  Frame f;
  f.x0 = entity_real(0), f.y0 = entity_real(1), f.h = entity_real(2), f.z = entity_real(3);
  f.font = datum ? font_number_of_word(w1) : (w1 & 31);
  const std::int32_t ratio_word = datum ? 7 : 11;
  for (std::int32_t k = 0; k < 3; ++k) f.ratios[k] = entity_real(ratio_word + k);
  const float x0 = f.x0, y0 = f.y0, h = f.h, z = f.z;
  float right = x0 + entity_real(4);
  if (!datum) right += entity_real(5) + entity_real(6) + entity_real(7);

  drafting_line({x0, y0}, {right, y0}, z);
  drafting_line({right, y0}, {right, y0 + 2.0f * h}, z);
  drafting_line({right, y0 + 2.0f * h}, {x0, y0 + 2.0f * h}, z);
  drafting_line({x0, y0 + 2.0f * h}, {x0, y0}, z);

  if (datum) {
    text_at(f, x0 + 0.5f * h, y0 + 0.5f * h, h, chars_at(3, entity_int(2), ENTHDR.int_count * 4));
  } else {
    drafting_line({x0 + 3.0f * h, y0}, {x0 + 3.0f * h, y0 + 2.0f * h}, z);
    symbol_figure(f, (w1 >> 22) & 31);
    text_at(f, x0 + 3.5f * h, y0 + 0.5f * h, h, chars_at(3, entity_int(2), FRAME_TEXT_FIELD));
    const float gap = entity_real(14) > 0.0f ? entity_real(14) : CMDSTA.text_dim_gap;
    const float wm = letter_width(f, 'M', gap);
    const auto conditions = static_cast<std::uint32_t>(entity_int(6));
    auto condition = [&](std::int32_t k) { return static_cast<std::int32_t>((conditions >> (8 * k)) & 0xFF); };
    if (condition(0) != 0) circled_letter(f, condition(0), x0 + entity_real(4) - 1.25f * h, wm, gap);
    if (entity_real(5) + entity_real(6) + entity_real(7) > 0.0f) {
      float xk = x0;
      for (std::int32_t k = 1; k <= 3; ++k) {
        const std::int32_t count_word = 4 + 3 * k;
        const std::int32_t count = entity_int(count_word);
        // An empty datum ends the datums: later ones are not written.
        if (count == 0) break;
        xk = k == 1 ? x0 + entity_real(4) : xk + entity_real(3 + k);
        drafting_line({xk, y0}, {xk, y0 + 2.0f * h}, z);
        text_at(f, xk + 0.5f * h, y0 + 0.5f * h, h, chars_at(count_word + 1, count, DATUM_TEXT_FIELD));
        if (condition(k) != 0) circled_letter(f, condition(k), xk + entity_real(4 + k) - 1.25f * h, wm, gap);
      }
    }
  }

  const std::int32_t leader = (w1 >> 15) & 7, location = (w1 >> 18) & 7;
  const Point2 t{entity_real(datum ? 5 : 9), entity_real(datum ? 6 : 10)};
  const float shoulder = entity_real(datum ? 17 : 8);
  const float ym = y0 + h;
  chain_break();
  if (leader == 2 || leader == 3) {
    const Point2 b{leader == 2 ? x0 : right, ym};
    const Point2 e{leader == 2 ? x0 - shoulder : right + shoulder, ym};
    drafting_line(b, e, z);
    leader_arrow((w1 >> 10) & 15, e, t, unit(Point2{e[0] - t[0], e[1] - t[1]}), z);
  } else if (leader >= 4) {
    const Point2 p = tolerance_attachment_point(location, x0, y0, right - x0, h);
    const Point2 u = unit(Point2{p[0] - t[0], p[1] - t[1]});
    Point2 q = t;
    if (leader == 4) {
      float moved[2];
      gm51(t.data(), CMDSTA.witness_gap, u.data(), moved);
      q = {moved[0], moved[1]};
    }
    drafting_line(q, p, z);
  }
}
