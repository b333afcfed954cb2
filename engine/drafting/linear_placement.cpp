// Linear dimension placement: the order of the two points, the horizontal,
// vertical, point-to-point and parallel placements, and the outside layout
// of text beyond the witness lines.
//
// Sections: helpers; ordering; outside text; horizontal; vertical;
// point-to-point and parallel.
#include "engine/drafting/linear_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/drafting/text_gap.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

std::int32_t stacked_text_word = 0;

namespace {

constexpr float PI = 3.1415927f;
constexpr std::int32_t STATE_BITS = 3;
constexpr std::int32_t LEADER_END_BIT = 0x100;
constexpr std::int32_t TEXT_OUT_ARROWS_OUT = 3;

// The modal words a placement reads.
struct Modal {
  float a = 0;  // arrow size
  float g = 0;  // text gap
  std::int32_t control = 1;  // text/arrow control 1-4
  std::int32_t orientation = 0;  // 0 horizontal, 1 parallel to the lines
  std::int32_t position = 0;  // 0 above, 1 inserted, 2 below
  std::int32_t justification = 0;  // 0 left, 1 centre, 2 right
};

Modal modal() {
  return {CMDSTA.arrow_size,       CMDSTA.text_dim_gap,  CMDSTA.text_arrow_control,
          SYSMOD.text_orientation, SYSMOD.text_position, SYSMOD.text_justification};
}

bool arrows_in(std::int32_t control) { return control == 1 || control == 4; }

// Moves the box and the text origin by (dx, dy).
void move_text(LinearRecord& r, TextBox& box, float dx, float dy) {
  r[0] += dx, r[1] += dy;
  box[0] += dx, box[2] += dx;
  box[1] += dy, box[3] += dy;
}

// A text between the points at lo and hi on axis `axis` (0 x, 1 y), `fit`
// long where its room is judged and `length` long where it is moved, with
// `arrows` the room a pair of arrows takes: state 0 with the arrows inside
// the witness lines, 1 with them outside; the text is moved off a witness
// line it comes too near, and off the arrows inside.
std::int32_t fit_between(LinearRecord& r, TextBox& box, std::size_t axis, float lo, float hi, float fit, float length,
                         float arrows, const Modal& m, bool above_or_below) {
  const float g = m.g, D = hi - lo;
  std::int32_t state = 1;
  if (arrows_in(m.control)) state = D <= 2.0f * g + fit + arrows ? 1 : 0;
  if (above_or_below && 2.0f * g + fit < D) state = 0;
  const float k = static_cast<float>(1 - state) * (arrows / 2.0f);
  const float clear = above_or_below ? g : g + k;
  auto move = [&](float d) {
    if (axis == 0)
      move_text(r, box, d, 0.0f);
    else
      move_text(r, box, 0.0f, d);
  };
  if (box[axis] - lo < clear) move(lo + g + k - box[axis]);
  if (hi - box[axis + 2] < clear) move(hi - g - k - length - box[axis]);
  return state;
}

float distance(float x1, float y1, float x2, float y2) {
  return static_cast<float>(std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1)));
}

// The foot of p on the line through a along d, and its parameter there.
void foot_on_line(const float a[2], const float d[2], const float p[2], float foot[2], float& t) {
  const float b[2] = {a[0] + d[0], a[1] + d[1]};
  gm01e(a, b, p, foot, t);
}

// The flags word from the state bits, the kept bits of the word given and
// what the outside layout set.
std::int32_t rebuilt_flags(std::int32_t given, std::int32_t state, std::int32_t outside) {
  return (given & KEPT_FLAG_BITS) | state | outside;
}

// The outside layout with the state in the flags word, the control forced
// to "Text Out, Arrows Out" when `force_out`; the bits it set come back.
std::int32_t lay_out_outside(LinearRecord& r, const TextBox& box, DimensionWords& w, std::int32_t state,
                             bool force_out) {
  const std::int32_t given = w.flags;
  w.flags = (given & ~0x3FF) | state;
  const std::int32_t control = CMDSTA.text_arrow_control;
  if (force_out) CMDSTA.text_arrow_control = TEXT_OUT_ARROWS_OUT;
  place_outside_text(r, box, w);
  CMDSTA.text_arrow_control = control;
  const std::int32_t outside = w.flags & 0x3FF;
  w.flags = given;
  return outside;
}

}  // namespace

TextBox measure_without_gap(const DimensionText& text, float x, float y, float h) {
  const float gap = CMDSTA.text_dim_gap;
  CMDSTA.text_dim_gap = 0.0f;
  const float origin[3] = {x, y, h};
  const float ratios[3] = {text.ratios[0], text.ratios[1], text.ratios[2]};
  const TextLayout t = layout_text_chars(origin, ratios, text.chars, text.font_word, 0.0f);
  CMDSTA.text_dim_gap = gap;
  return {t.box[0], t.box[1], t.box[2], t.box[3]};
}

// ---- Ordering ----

bool order_dimension_points(LinearRecord& r, std::int32_t& witness) {
  const float rec[7] = {r[0], r[1], 0.0f, r[3], r[4], r[5], r[6]};
  std::int32_t sign = 1;
  turn_sign_of_three_points(rec, sign);
  if (sign >= 0) return false;
  std::swap(r[3], r[5]);
  std::swap(r[4], r[6]);
  const std::int32_t code = witness & 7;
  if (code == 1 || code == 2) witness = (witness & ~7) | (3 - code);
  return true;
}

// ---- Outside text ----

void place_outside_text(LinearRecord& r, const TextBox& b, DimensionWords& w) {
  const Modal m = modal();
  const float g = m.g, h = r[2];
  const bool vertical = w.kind == 2;
  const bool parallel_text = m.orientation == 1;
  const float box_w = b[2] - b[0], box_h = b[3] - b[1];
  const bool low_side = (w.flags & OUTSIDE_LOW_SIDE) != 0;
  float t[2];
  if (!vertical || !parallel_text) {
    r[13] = b[2];
    r[14] = (b[1] + b[3]) / 2.0f;
    if (parallel_text && m.position == 0) r[14] = b[1] - g / 2.0f;
    if (parallel_text && m.position == 2) r[14] = b[3] + g / 2.0f;
    const bool far_side_parallel = parallel_text && m.position != 1 && !vertical;
    if (!low_side) {
      t[0] = b[0] - 3.0f * h;
      r[13] = far_side_parallel ? b[2] : b[0] - g;
    } else {
      t[0] = b[2] + 3.0f * h;
      r[13] = far_side_parallel ? b[0] : b[2] + g;
    }
    t[1] = r[14];
    if (vertical) {
      r[9] = t[0] <= r[3] ? -1.0f : 1.0f;
      r[10] = 0.0f;
    }
  } else {
    const float lift = stacked_text_word != 0 ? 0.4f * h : 0.0f;
    switch (m.position) {
      case 1: r[13] = b[0] - h + box_h / 2.0f; break;
      case 0: r[13] = b[0] - h + box_h + g / 2.0f; break;
      default: r[13] = b[0] - h - g / 2.0f; break;
    }
    r[13] -= lift;
    const float oy = r[1];
    if (oy <= r[4] || oy <= r[6])
      r[14] = m.position == 1 ? oy + box_w + g : oy;
    else
      r[14] = m.position == 1 ? oy - g : oy + box_w;
    t[0] = r[13];
    t[1] = r[14];
  }
  float d[2] = {r[9], r[10]};
  float feet[2][2], dist[2];
  for (int k = 0; k < 2; ++k) {
    const float p[2] = {r[3 + 2 * k], r[4 + 2 * k]};
    float u = 0;
    foot_on_line(p, d, t, feet[k], u);
    r[7 + k] = distance(p[0], p[1], feet[k][0], feet[k][1]);
    dist[k] = distance(t[0], t[1], feet[k][0], feet[k][1]);
  }
  std::int32_t flags = w.flags & 0x3FF;
  if (arrows_in(m.control)) {
    flags = (flags & ~STATE_BITS) | 3;
    if (dist[1] < dist[0]) {
      r[11] = dist[0], r[12] = 0.0f;
      flags &= ~LEADER_END_BIT;
    } else {
      r[12] = dist[1], r[11] = 0.0f;
      flags |= LEADER_END_BIT;
    }
  } else if (dist[0] > dist[1]) {
    r[12] = dist[1];
    flags |= LEADER_END_BIT;
    r[11] = 2.0f * m.a;
  } else {
    r[11] = dist[0];
    flags &= ~LEADER_END_BIT;
    r[12] = 2.0f * m.a;
  }
  w.flags = flags;
}

// ---- Horizontal ----

void place_horizontal_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, std::int32_t align,
                                DimensionWords& w) {
  const Modal m = modal();
  const float g = m.g, a = m.a;
  const float W = box[2] - box[0], H = box[3] - box[1];
  const bool above_or_below = m.orientation == 1 && m.position != 1;
  stacked_text_word = (w.flags & 0xC00) != 0 ? 1 : 0;
  // 1. The line of the previous horizontal dimension.
  if (align == 1) {
    const float dl = CMDSTA.last_dim_line_y;
    float y0 = dl - H / 2.0f;
    if (m.orientation == 1 && m.position == 0) y0 = dl + g / 2.0f;
    if (m.orientation == 1 && m.position == 2) y0 = dl - g / 2.0f - H;
    move_text(r, box, 0.0f, y0 - box[1]);
  }
  std::int32_t state = 2;
  // 3. Automatic placement: centred between the points when it fits.
  {
    const float x1p = r[3], x2p = r[5];
    if (origin_mode == 4) {
      const bool beside = (box[0] > x1p && box[0] > x2p) || (box[2] < x1p && box[2] < x2p);
      if (align != 1 && beside)
        origin_mode = 0;
      else if (2.0f * g + W <= std::fabs(x1p - x2p))
        move_text(r, box, (x1p + x2p) / 2.0f - W / 2.0f - box[0], 0.0f);
    }
  }
  order_dimension_points(r, w.witness);
  const float x1p = r[3], y1p = r[4], x2p = r[5], y2p = r[6];
  const float lo = std::min(x1p, x2p), hi = std::max(x1p, x2p), D = std::fabs(x1p - x2p);
  const float c = (box[0] + box[2]) / 2.0f;
  enum class Side { Left, Middle, Right } side = Side::Middle;
  if (c < lo) side = Side::Left;
  if (c > hi) side = Side::Right;
  if (side == Side::Middle && 2.0f * g + W > D) side = c - lo >= hi - c ? Side::Right : Side::Left;
  const float out = g + 1.25f * a;
  if (side == Side::Left) {
    state = 0x202;
    if (lo - box[2] < out) move_text(r, box, lo - W - out - box[0], 0.0f);
  } else if (side == Side::Right) {
    if (box[0] - hi < out) move_text(r, box, hi + out - box[0], 0.0f);
  } else {
    state = fit_between(r, box, 0, lo, hi, W, W, 2.5f * a, m, above_or_below);
  }
  // 8. Witness direction, from the points towards the line.
  r[9] = 0.0f;
  r[10] = x2p <= x1p ? 1.0f : -1.0f;
  auto line_y = [&] {
    if (m.orientation == 0 || m.position == 1) return (box[1] + box[3]) / 2.0f;
    return m.position == 0 ? box[1] - g / 2.0f : box[3] + g / 2.0f;
  };
  std::int32_t outside = 0;
  if (state == 2 || state == 0x202) {
    r[10] = (box[1] + box[3]) / 2.0f >= y1p ? 1.0f : -1.0f;
    outside = lay_out_outside(r, box, w, state, 2.5f * a > D);
  } else {
    const float L = line_y();
    r[7] = std::fabs(y1p - L);
    r[8] = std::fabs(y2p - L);
    const float xl = lo, xr = hi;
    float left = 0, right = 0;
    if (m.orientation == 0 || m.position == 1) {
      left = box[0] - g - xl;
      right = xr - box[2] - g;
    } else {
      left = std::fabs(xl - xr);
    }
    const bool first_is_left = x1p <= x2p;
    r[11] = first_is_left ? left : right;
    r[12] = first_is_left ? right : left;
  }
  CMDSTA.last_dim_line_y = line_y();
  w.flags = rebuilt_flags(w.flags, state, outside);
}

// ---- Vertical ----

void place_vertical_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, std::int32_t align,
                              std::int32_t state_hint, DimensionWords& w) {
  const Modal m = modal();
  const float g = m.g, a = m.a, cs = r[2];
  const bool rotated = m.orientation == 1;
  const bool above_or_below = rotated && m.position != 1;
  // Extents of the text along the dimension line (y) and across it (x).
  const float W = box[2] - box[0], H = box[3] - box[1];
  const float along = rotated ? W : H;
  stacked_text_word = (w.flags & 0xC00) != 0 ? 1 : 0;
  float c = stacked_text_word != 0 ? 0.4f * cs : 0.0f;
  if (c / 2.0f + cs > std::fabs(box[3] - r[1])) {
    c = 0.0f;
    stacked_text_word = 0;
  }
  r[19] = rotated ? 90.0f * CMDSTA.deg_to_rad : 0.0f;
  // 1. The line of the previous vertical dimension.
  if (align == 1) {
    const float dl = CMDSTA.last_dim_line_x;
    float x0 = dl - W / 2.0f;
    if (rotated) {
      if (m.position == 0) x0 = dl - g / 2.0f - H + c + cs;
      if (m.position == 1) x0 = dl - H / 2.0f + c + cs;
      if (m.position == 2) x0 = dl + g / 2.0f + c + cs;
    }
    move_text(r, box, x0 - box[0], 0.0f);
  }
  // Automatic placement: centred along the line between the points.
  if (origin_mode == 4 && align != 1) {
    const float y1p = r[4], y2p = r[6];
    const float low_edge = rotated ? box[3] : r[1] + cs;
    const bool above = r[1] > y1p && r[1] > y2p;
    const bool below = low_edge < y1p && low_edge < y2p;
    if (above || below) {
      origin_mode = 0;
    } else {
      const float mid = (y1p + y2p) / 2.0f;
      move_text(r, box, 0.0f, mid - along / 2.0f - box[1]);
    }
  }
  // The ordering of points with one x looks from the box's middle.
  if (r[3] == r[5] && !rotated) {
    const float ox = r[0];
    r[0] = (box[0] + box[2]) / 2.0f;
    order_dimension_points(r, w.witness);
    r[0] = ox;
  } else {
    order_dimension_points(r, w.witness);
  }
  const float x1p = r[3], y1p = r[4], y2p = r[6];
  const float lo = std::min(y1p, y2p), hi = std::max(y1p, y2p), D = std::fabs(y1p - y2p);
  const float s = rotated ? W : cs;
  const float mid_y = (box[1] + box[3]) / 2.0f;
  std::int32_t state = 2;
  const bool inside = mid_y >= lo && mid_y <= hi && 2.0f * g + s <= D;
  if (!inside) {
    const bool upper = mid_y - lo > hi - mid_y;
    const float out = g + 2.0f * a;
    if (upper) {
      if (box[1] - hi < out) move_text(r, box, 0.0f, hi + out - box[1]);
    } else if (lo - box[3] < out) {
      move_text(r, box, 0.0f, lo - along - out - box[1]);
    }
    if (state_hint < 0)
      state = box[0] < x1p ? 0x202 : 2;
    else
      state = 2 | state_hint;
  } else {
    state = fit_between(r, box, 1, lo, hi, s, along, 3.0f * a, m, above_or_below);
  }
  auto line_x = [&] {
    if (!rotated) return (box[0] + box[2]) / 2.0f;
    if (m.position == 0) return box[0] - cs - c + H + g / 2.0f;
    if (m.position == 1) return box[0] - cs - c + H / 2.0f;
    return box[0] - cs - c - g / 2.0f;
  };
  std::int32_t outside = 0;
  if ((state & 3) == 2) {
    const float reach = rotated ? box[0] - H / 2.0f : box[2] + a;
    r[9] = reach > x1p ? 1.0f : -1.0f;
    r[10] = 0.0f;
    outside = lay_out_outside(r, box, w, state, 3.0f * a > D);
    if (!rotated && align != 1) {
      CMDSTA.last_dim_line_x = (state & OUTSIDE_LOW_SIDE) != 0 ? r[13] - g + 3.0f * cs : r[13] + g - 3.0f * cs;
    } else if (!rotated) {
      const float shift = CMDSTA.last_dim_line_x - (x1p + r[9] * r[7]);
      move_text(r, box, shift, 0.0f);
      r[13] += shift;
      r[7] += shift * r[9];
      r[8] += shift * r[9];
    } else {
      CMDSTA.last_dim_line_x = line_x();
    }
  } else {
    const float t = r[3] == r[5] ? (rotated ? box[0] : (box[0] + box[2]) / 2.0f) - x1p : y2p - y1p;
    r[9] = t > 0.0f ? 1.0f : -1.0f;
    r[10] = 0.0f;
    const float L = line_x();
    r[7] = std::fabs(r[3] - L);
    r[8] = std::fabs(r[5] - L);
    float low_piece = 0, high_piece = 0;
    if (!rotated || m.position == 1) {
      low_piece = box[1] - g - lo;
      high_piece = hi - box[3] - g;
    } else {
      low_piece = D;
    }
    if ((w.flags & 0xC00) != 0 && !rotated && CMDSTA.fraction_height + 0.15f >= 0.5f) {
      const float cut = (CMDSTA.fraction_height + 0.15f - 0.5f) * cs;
      low_piece -= cut;
      high_piece -= cut;
    }
    const bool first_is_low = t > 0.0f;
    r[11] = first_is_low ? low_piece : high_piece;
    r[12] = first_is_low ? high_piece : low_piece;
    CMDSTA.last_dim_line_x = L;
  }
  w.flags = rebuilt_flags(w.flags, state, outside);
}

// ---- Point-to-point and parallel ----

namespace {

// The span's end: point 2, or for a parallel dimension the foot of point 2
// on the line through point 1 along word 40.
void span_end(const LinearRecord& r, bool parallel, float f[2]) {
  if (!parallel) {
    f[0] = r[5], f[1] = r[6];
    return;
  }
  const float p1[2] = {r[3], r[4]};
  const float d[2] = {std::cos(r[40]), std::sin(r[40])};
  const float p2[2] = {r[5], r[6]};
  float t = 0;
  foot_on_line(p1, d, p2, f, t);
}

bool place_slanted(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, const DimensionText& text,
                   DimensionWords& w, bool parallel) {
  const Modal m = modal();
  const float g = m.g, a = m.a;
  float W = box[2] - box[0];
  const float H = box[3] - box[1];
  stacked_text_word = (w.flags & 0xC00) != 0 ? 1 : 0;
  const bool rotated = m.orientation == 1;
  const float share = m.justification == 1 ? 0.5f : (m.justification == 2 ? 1.0f : 0.0f);
  float f[2];
  bool shifted = false;
  for (int pass = 0; pass < 2; ++pass) {
    span_end(r, parallel, f);
    const float dx = f[0] - r[3], dy = f[1] - r[4];
    if (parallel && !parallel_dimension_has_span(&r[3], &r[5], r[40])) return false;
    float wd[2] = {dy, -dx};
    gm13(wd);
    r[9] = wd[0], r[10] = wd[1];
    if (rotated) {
      float theta = at2pi(dy, dx);
      if (theta > 0.75f * PI && theta < 1.75f * PI) theta -= PI;
      r[19] = theta;
      if (pass == 0 && share > 0.0f) {
        r[0] -= share * W * std::cos(theta);
        r[1] -= share * W * std::sin(theta);
        const TextBox b = measure_without_gap(text, r[0], r[1], r[2]);
        box = {r[0], b[1], r[0] + (b[2] - b[0]), b[3]};
        W = box[2] - box[0];
        shifted = true;
      }
    }
    if (pass == 1) break;
    if (origin_mode == 4) {
      const float top[2] = {(box[0] + box[2]) / 2.0f, box[3]};
      const float p1[2] = {r[3], r[4]};
      float foot[2], t = 0;
      gm01e(p1, f, top, foot, t);
      bool stays = false;
      if (!parallel)
        stays = t <= 0.0f || t >= 1.0f;
      else
        stays = (box[3] > r[4] && box[3] > f[1]) || (box[3] < r[4] && box[3] < f[1]);
      if (stays) {
        origin_mode = 0;
      } else {
        const float d = distance(top[0], top[1], foot[0], foot[1]);
        const float to[2] = {(r[3] + f[0]) / 2.0f + d * r[9], (r[4] + f[1]) / 2.0f + d * r[10]};
        move_text(r, box, to[0] - top[0], to[1] - top[1]);
      }
    }
    if (!order_dimension_points(r, w.witness)) break;
  }
  span_end(r, parallel, f);
  const float p1[2] = {r[3], r[4]};
  const float span = distance(r[3], r[4], f[0], f[1]);
  const float mid[2] = {(box[0] + box[2]) / 2.0f, (box[1] + box[3]) / 2.0f};
  float foot[2], t = 0;
  gm01e(p1, f, mid, foot, t);
  std::int32_t state = 1;
  std::int32_t outside = 0;
  const bool out = t < 0.0f || t > 1.0f || span == 0.0f;
  if (out) {
    state = foot[0] >= r[3] ? 2 : 0x202;
    if (rotated && shifted) {
      const float theta = r[19];
      r[0] += share * W * std::cos(theta);
      r[1] += share * W * std::sin(theta);
      r[0] -= share * W;
      const TextBox b = measure_without_gap(text, r[0], r[1], r[2]);
      box = {r[0], b[1], r[0] + (b[2] - b[0]), b[3]};
    }
    outside = lay_out_outside(r, box, w, state, 2.5f * a > span);
    r[19] = 0.0f;
    if (rotated && shifted) r[0] += share * W;
  } else {
    if (parallel && arrows_in(m.control) && span > 2.5f * a + 2.0f * g + W) state = 0;
    float line[2];
    float w_gap = W;
    if (!rotated) {
      line[0] = mid[0], line[1] = mid[1];
      r[7] = distance(mid[0], mid[1], foot[0], foot[1]);
      r[8] = r[7];
      if (parallel) {
        const float p2[2] = {r[5], r[6]};
        const float d[2] = {std::cos(r[40]), std::sin(r[40])};
        float f2[2], u = 0;
        foot_on_line(p2, d, mid, f2, u);
        r[8] = distance(mid[0], mid[1], f2[0], f2[1]);
      }
      const float from[2] = {mid[0] - r[9], mid[1] - r[10]};
      const float gapped[4] = {box[0] - g, box[1] - g, box[2] + g, box[3] + g};
      float centre[2];
      compute_box_gap(from, gapped, centre, w_gap, false);
    } else {
      const float theta = r[19];
      float k = H + g / 2.0f;
      if (m.position == 0) k = -g / 2.0f;
      if (m.position == 1) k = H / 2.0f;
      const float lift = k + box[1] - r[1];
      line[0] = r[0] - lift * std::sin(theta);
      line[1] = r[1] + lift * std::cos(theta);
      const float corner[2] = {box[0], box[1]};
      float cf[2], u = 0;
      gm01e(p1, f, corner, cf, u);
      r[7] = distance(line[0], line[1], cf[0], cf[1]);
      r[8] = r[7];
    }
    // The opposite points of the two witness lines on the dimension line.
    float opposite[2][2];
    for (int k = 0; k < 2; ++k) {
      const float px = r[3 + 2 * k], py = r[4 + 2 * k];
      float wd[2] = {r[9], r[10]};
      if (parallel) {
        const float along[2] = {-r[10], r[9]};
        const float p[2] = {px, py};
        float lf[2], u = 0;
        foot_on_line(line, along, p, lf, u);
        wd[0] = lf[0] - px, wd[1] = lf[1] - py;
        gm13(wd);
      }
      opposite[k][0] = px + r[7 + k] * wd[0];
      opposite[k][1] = py + r[7 + k] * wd[1];
    }
    if (!rotated) {
      for (int k = 0; k < 2; ++k) r[11 + k] = distance(opposite[k][0], opposite[k][1], mid[0], mid[1]) - w_gap / 2.0f;
    } else if (m.position == 1) {
      const float theta = r[19];
      const float tm[2] = {line[0] + W / 2.0f * std::cos(theta), line[1] + W / 2.0f * std::sin(theta)};
      for (int k = 0; k < 2; ++k) r[11 + k] = distance(opposite[k][0], opposite[k][1], tm[0], tm[1]) - (g + W / 2.0f);
    } else {
      r[11] = 0.0f;
      r[12] = distance(r[3], r[4], r[5], r[6]);
      if (arrows_in(m.control)) state = 0;
    }
    if (r[11] >= 1.5f * a + g && r[12] > 1.5f * a + g && arrows_in(m.control)) state = 0;
    if (rotated && shifted) {
      r[0] += share * W * std::cos(r[19]);
      r[1] += share * W * std::sin(r[19]);
    }
  }
  w.flags = rebuilt_flags(w.flags, state, outside);
  return true;
}

}  // namespace

bool parallel_dimension_has_span(const float p1[2], const float p2[2], float angle) {
  const float d[2] = {std::cos(angle), std::sin(angle)};
  float f[2], t = 0;
  foot_on_line(p1, d, p2, f, t);
  return !(f[0] - p1[0] == 0.0f && f[1] - p1[1] == 0.0f);
}

bool place_point_to_point_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, const DimensionText& text,
                                    DimensionWords& w) {
  return place_slanted(r, box, origin_mode, text, w, false);
}

bool place_parallel_dim_parts(LinearRecord& r, TextBox& box, std::int32_t& origin_mode, const DimensionText& text,
                              DimensionWords& w) {
  return place_slanted(r, box, origin_mode, text, w, true);
}
