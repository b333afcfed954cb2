// The line engines of links 59, 60 and 61, "Segment A Line", the break line
// and the geometric rules they share.
//
// Sections: rules without shared words; the work areas and frames; link 59;
// dividing and breaking lines; link 60; link 61.
#include "engine/construct/line_engines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/construct/attributes_as.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/tangent_points.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

BreakRequest break_request{};

namespace {

// Degrees to radians as the polar line keys them.
constexpr float POLAR_DEG_TO_RAD = 0.0174532925199433f;
// Half the length of the segment an infinite line is stored as.
constexpr float INFINITE_HALF_LENGTH = 10.0f;
// The break symbol's size per unit of drawing units over drawing scale.
constexpr float BREAK_SIZE = 0.0525f;
// Rounds of the common-tangent iteration, and the squared move that ends it.
constexpr std::int32_t TANGENT_ROUNDS = 100;
constexpr float TANGENT_SETTLED = 1e-10f;
// Option word left by an engine that found no tangent while re-creating.
constexpr std::int32_t NO_TANGENT_OPTION = 27;

}  // namespace

// ---- Rules without shared words

float line_direction_angle(float dx, float dy) {
  if (dx < 0.0f) {
    dx = -dx;
    dy = -dy;
  } else if (dx == 0.0f && dy < 0.0f) {
    dy = -dy;
  }
  if (dx == 0.0f && dy == 0.0f) dx = 1.0f;
  float theta = at2pi(dy, dx);
  constexpr float pi = 3.14159265f;
  if (theta > pi) theta -= pi;
  return theta;
}

void polar_line_end(const float s[3], float theta, float angle_deg, float length, float e[3]) {
  const float phi = angle_deg * POLAR_DEG_TO_RAD + theta;
  e[0] = s[0] + length * std::cos(phi);
  e[1] = s[1] + length * std::sin(phi);
  e[2] = s[2];
}

void infinite_line_through(const float p[3], std::int32_t orientation, float s[3], float e[3]) {
  s[0] = p[0];
  s[1] = p[1];
  s[2] = p[2];
  e[2] = s[2];
  if (orientation == ORIENT_VERTICAL) {
    e[0] = s[0];
    e[1] = s[1] + INFINITE_HALF_LENGTH;
    s[1] -= INFINITE_HALF_LENGTH;
  } else {
    e[0] = s[0] + INFINITE_HALF_LENGTH;
    e[1] = s[1];
    s[0] -= INFINITE_HALF_LENGTH;
  }
}

std::vector<float> equal_break_points(const float s[2], const float e[2], std::int32_t n) {
  std::vector<float> out;
  n = std::clamp(n, 1, MAX_EQUAL_BREAK_SEGMENTS);
  float length = 0.0f;
  gm07(s, e, length);
  float u[2] = {e[0] - s[0], e[1] - s[1]};
  gm13(u);
  const float step = length / static_cast<float>(n);
  for (std::int32_t i = 1; i < n; ++i) {
    out.push_back(s[0] + static_cast<float>(i) * step * u[0]);
    out.push_back(s[1] + static_cast<float>(i) * step * u[1]);
  }
  return out;
}

std::vector<Segment2> break_symbol_lines(const float s_in[2], const float e_in[2], std::vector<float> breaks, float g) {
  float s[2] = {s_in[0], s_in[1]};
  float e[2] = {e_in[0], e_in[1]};
  const std::size_t count = std::min<std::size_t>(breaks.size() / 2, MAX_BREAK_POINTS);
  breaks.resize(count * 2);
  float u[2] = {e[0] - s[0], e[1] - s[1]};
  gm13(u);
  const int axis = std::fabs(e[0] - s[0]) > std::fabs(e[1] - s[1]) ? 0 : 1;
  if (e[axis] < s[axis]) {
    std::swap(s[0], e[0]);
    std::swap(s[1], e[1]);
    u[0] = -u[0];
    u[1] = -u[1];
  }
  const float n[2] = {-u[1], u[0]};
  // Few points: a plain exchange sort keeps the pairs together.
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = 0; j + 1 < count - i; ++j)
      if (breaks[2 * j + static_cast<std::size_t>(axis)] > breaks[2 * (j + 1) + static_cast<std::size_t>(axis)]) {
        std::swap(breaks[2 * j], breaks[2 * j + 2]);
        std::swap(breaks[2 * j + 1], breaks[2 * j + 3]);
      }
  std::vector<Segment2> out;
  float p[2] = {s[0], s[1]};
  for (std::size_t k = 0; k < count; ++k) {
    const float b[2] = {breaks[2 * k], breaks[2 * k + 1]};
    const float before[2] = {b[0] - g * u[0], b[1] - g * u[1]};
    const float low[2] = {b[0] - g / 3.0f * u[0] - 2.0f * g * n[0], b[1] - g / 3.0f * u[1] - 2.0f * g * n[1]};
    const float high[2] = {b[0] + g / 3.0f * u[0] + 2.0f * g * n[0], b[1] + g / 3.0f * u[1] + 2.0f * g * n[1]};
    const float after[2] = {b[0] + g * u[0], b[1] + g * u[1]};
    out.push_back({p[0], p[1], before[0], before[1]});
    out.push_back({before[0], before[1], low[0], low[1]});
    out.push_back({low[0], low[1], high[0], high[1]});
    out.push_back({high[0], high[1], after[0], after[1]});
    p[0] = after[0];
    p[1] = after[1];
  }
  out.push_back({p[0], p[1], e[0], e[1]});
  return out;
}

void divided_piece(const float p1[3], const float p2[3], std::int32_t n, std::int32_t i, float s[3], float e[3]) {
  n = std::max(n, 1);
  for (int k = 0; k < 3; ++k) {
    const float d = (p2[k] - p1[k]) / static_cast<float>(n);
    s[k] = p1[k] + static_cast<float>(i - 1) * d;
    e[k] = p1[k] + static_cast<float>(i) * d;
  }
}

// ---- The work areas and frames

namespace {

// The engine's inputs, copied before any routine may change the work areas.
struct EngineInput {
  std::int32_t subtype;
  std::int32_t i[4];
  float r[6];
  std::int32_t mode;
};

EngineInput read_engine_input() {
  EngineInput in{};
  in.subtype = CONWRK.subtype;
  std::copy_n(CONWRK.int_params, 4, in.i);
  std::copy_n(CONREAL.real_params, 6, in.r);
  in.mode = CMDSTA.repeat_mode;
  return in;
}

// Positions of menu items 1, 2, 5 and 7 are taken as current-view
// coordinates; the others as work-view coordinates.
bool item_maps_from_current_view(std::int32_t item) { return item == 1 || item == 2 || item == 5 || item == 7; }

// Writes the line's real words 0-7: the parameter range and both ends in
// model coordinates, mapped from the current view or the work view.
void store_line_ends(const float s[3], const float e[3], bool from_current_view) {
  float ms[3], me[3];
  if (from_current_view) {
    map05(s, ms);
    map05(e, me);
  } else {
    map15(s, ms);
    map15(e, me);
  }
  float* r = CONREAL.real_params;
  r[RANGE_START] = 0.0f;
  r[RANGE_END] = 1.0f;
  std::copy_n(ms, 3, r + LINE_START);
  std::copy_n(me, 3, r + LINE_END);
}

// A line whose ends coincide is not stored: the command goes on at its step.
void refuse_coinciding_ends() {
  const float* r = CONREAL.real_params;
  if (r[2] == r[5] && r[3] == r[6] && r[4] == r[7]) transfer_to_link(CMDSTA.link);
}

// No tangent: the construction is abandoned.
[[noreturn]] void abandon_without_tangent(std::int32_t mode) {
  if (mode == 1) CMDSTA.option_word = NO_TANGENT_OPTION;
  transfer_to_link(ADCOM.return_link);
}

// Of two 2-D candidates, the one gm30 picks (by pick position `ref` in mode
// 2, by side code `code` otherwise); in mode 2 the side code of the
// direction from the chosen one to the other goes to `code`.
void choose_candidate(std::int32_t mode, const float cand[4], const float ref[2], std::int32_t& code, float out[2]) {
  const float ref3[3] = {ref[0], ref[1], 0.0f};
  gm30(mode, -2, cand, ref3, code, out);
  if (mode != 2) return;
  const bool first = out[0] == cand[0] && out[1] == cand[1];
  const float* other = first ? cand + 2 : cand;
  code = side_code_of_direction(other, out);
}

}  // namespace

// ---- Link 59

namespace {

// The foot on curve `id` of the perpendicular from s (work view), or the
// point a quarter turn off the tangent when s lies on the curve.
void perpendicular_end(std::int32_t id, const float s[3], float e[3]) {
  e[0] = s[0];
  e[1] = s[1];
  if (entity_type_of(id) == TYPE_3D_STRING) {
    float m[3], foot[3], back[3];
    float t = 0.0f;
    map15(s, m);
    gm01r(id, m, foot, t);
    map16(foot, back);
    if (back[0] != s[0] || back[1] != s[1]) {
      e[0] = back[0];
      e[1] = back[1];
      return;
    }
  } else {
    const CurrentViewAs work(VIEWST.work_view);
    float foot[2] = {s[0], s[1]};
    gm01l(id, s, foot);
    const float rx = std::fabs(foot[0] - s[0]) / std::fabs(2.0f * gm26f(foot[0] + s[0]));
    const float ry = std::fabs(foot[1] - s[1]) / std::fabs(2.0f * gm26f(foot[1] + s[1]));
    if (rx > 1e-6f || ry > 1e-6f) {
      e[0] = foot[0];
      e[1] = foot[1];
      return;
    }
  }
  const CurrentViewAs work(VIEWST.work_view);
  const std::int32_t request[2] = {2, id};
  float t = 0.0f;
  std::int32_t flag = 0;
  evcxt(request, s, t, flag);
  e[0] = s[0] - CMDSTA.evaluation[EVAL_DERIV + 1];
  e[1] = s[1] + CMDSTA.evaluation[EVAL_DERIV];
}

// Subtype 9: the parallel at distance R0 on the side of R1-R3.
void parallel_at_distance(const EngineInput& in, float s[3], float e[3]) {
  float line[6];
  gm05ba(in.i[0], line);
  const float seg[4] = {line[0], line[1], line[3], line[4]};
  float left[4], right[4];
  gm06(seg, 0, in.r[0], left);
  gm06(seg, 1, in.r[0], right);
  const float starts[4] = {left[0], left[1], right[0], right[1]};
  const float ends[4] = {left[2], left[3], right[2], right[3]};
  const float side[3] = {in.r[1], in.r[2], in.r[3]};
  gm30(in.mode, -2, starts, side, in.i[1], s);
  gm30(in.mode, -2, ends, side, in.i[1], e);
  CONREAL.real_params[8] = in.r[0];
  if (in.mode == 2) {
    float foot[2];
    gm01a(seg, side, foot);
    CONWRK.int_params[1] = side_code_of_direction(foot, side);
    s[2] = line[2];
    e[2] = line[5];
  } else {
    s[2] = e[2] = CMDSTA.work_depth;
  }
}

[[noreturn]] void break_line();

}  // namespace

void build_line_entity() {
  const EngineInput in = read_engine_input();
  const std::int32_t item = CMDSTA.sub_item;
  float s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
  switch (in.subtype) {
    case LINE_TWO_POSITIONS:
      std::copy_n(in.r, 3, s);
      std::copy_n(in.r + 3, 3, e);
      break;
    case LINE_TWO_POINTS:
      gm03t(in.i[0], s);
      gm03t(in.i[1], e);
      break;
    case LINE_INFINITE_HV: {
      float b[3];
      gm03u(in.i[0], b);
      infinite_line_through(b, in.i[1], s, e);
      break;
    }
    case LINE_POLAR: {
      gm03u(in.i[0], s);
      float ref[4];
      gm05aa(in.i[1], ref);
      polar_line_end(s, line_direction_angle(ref[2] - ref[0], ref[3] - ref[1]), in.r[0], in.r[1], e);
      CONREAL.real_params[8] = in.r[0];
      CONREAL.real_params[9] = in.r[1];
      break;
    }
    case LINE_PARALLEL_THRU_POINT: {
      gm03t(in.i[0], s);
      float line[6];
      gm05b(in.i[1], line);
      for (int k = 0; k < 3; ++k) e[k] = s[k] + (line[3 + k] - line[k]);
      break;
    }
    case LINE_PERPENDICULAR:
      gm03u(in.i[0], s);
      perpendicular_end(in.i[1], s, e);
      s[2] = e[2] = CMDSTA.work_depth;
      break;
    case LINE_PARALLEL_AT_DISTANCE: parallel_at_distance(in, s, e); break;
    case LINE_DIVIDED_PIECE: {
      divide_line(in.i, s, e);
      // The piece comes back in model coordinates; the mapping below takes
      // it from the frame of the item.
      float vs[3], ve[3];
      if (item_maps_from_current_view(item)) {
        map01(s, vs);
        map01(e, ve);
      } else {
        map16(s, vs);
        map16(e, ve);
      }
      std::copy_n(vs, 3, s);
      std::copy_n(ve, 3, e);
      break;
    }
    case LINE_MOVED_ALONG_Z: {
      float line[6];
      gm05b(in.i[0], line);
      std::copy_n(line, 3, s);
      std::copy_n(line + 3, 3, e);
      s[2] += in.r[0];
      e[2] += in.r[0];
      break;
    }
    case LINE_BREAK: break_line();
    default: return;
  }
  store_line_ends(s, e, item_maps_from_current_view(item));
  refuse_coinciding_ends();
}

// ---- Dividing and breaking lines

namespace {

// Creates a line of `subtype` in the work view and lists it in
// the display list at `index`, which eg08 of minus the count draws.
void create_listed_line(std::int32_t subtype, std::int32_t int_count, const std::int32_t* ints, const float reals[8],
                        std::int32_t index) {
  const CurrentViewAs work(VIEWST.work_view);
  std::int32_t id = 0;
  std::int32_t status = 0;
  eu11(TYPE_LINE, subtype, int_count, ints, 8, reals, id, status);
  if (index >= 0 && index < DISPLAY_ID_LIST_SIZE) display_id_list[index] = id;
}

[[noreturn]] void end_with_created(std::int32_t count) {
  std::int32_t listed = -count;
  eg08(listed);
}

void break_line() {
  const float* r = CONREAL.real_params;
  const float s[2] = {r[BREAK_LIST_START], r[BREAK_LIST_START + 1]};
  const float e[2] = {r[BREAK_LIST_END], r[BREAK_LIST_END + 1]};
  std::vector<float> breaks;
  if (break_request.break_mode == 1) {
    breaks = equal_break_points(s, e, break_request.segments);
  } else {
    const std::int32_t n = std::clamp(break_request.point_count, 0, MAX_BREAK_POINTS);
    breaks.assign(r + BREAK_LIST_POINTS, r + BREAK_LIST_POINTS + 2 * n);
  }
  const float scale = CMDSTA.drafting_scale != 0.0f ? CMDSTA.drafting_scale : 1.0f;
  const float g = CMDSTA.units_scale * BREAK_SIZE / scale;
  const std::vector<Segment2> lines = break_symbol_lines(s, e, breaks, g);
  const float z = CMDSTA.work_depth;
  std::int32_t count = 0;
  for (const Segment2& line : lines) {
    const float a[3] = {line.x1, line.y1, z};
    const float b[3] = {line.x2, line.y2, z};
    float reals[8] = {0.0f, 1.0f};
    map15(a, reals + 2);
    map15(b, reals + 5);
    create_listed_line(LINE_PLAIN, 0, nullptr, reals, count++);
  }
  end_with_created(count);
}

}  // namespace

void divide_line(const std::int32_t ints[3], float s[3], float e[3]) {
  const std::int32_t id = ints[0];
  const std::int32_t n = std::clamp(ints[1], 1, MAX_DIVIDED_PIECES);
  eu04(id);
  float p1[3], p2[3];
  for (int k = 0; k < 3; ++k) {
    p1[k] = page_real(REAL_KIND, ENTHDR.real_offset + LINE_START + k);
    p2[k] = page_real(REAL_KIND, ENTHDR.real_offset + LINE_END + k);
  }
  if (CMDSTA.modify_mode != 0) {
    divided_piece(p1, p2, n, std::clamp(ints[2], 1, n), s, e);
    return;
  }
  // The pieces take its place on the screen too.
  erase_entity_image(id);
  write_journal_record('P', id, 1);
  eu02(id);
  ENTHDR.flag_22 = 1;
  eu03(id);
  {
    const AttributesOf source(ENTHDR.pen, ENTHDR.level, ENTHDR.weight, ENTHDR.colour, ENTHDR.field_26_31);
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t piece_ints[3] = {id, n, i};
      float reals[8] = {0.0f, 1.0f};
      divided_piece(p1, p2, n, i, reals + 2, reals + 5);
      create_listed_line(LINE_DIVIDED_PIECE, 3, piece_ints, reals, i - 1);
    }
  }
  end_with_created(n);
}

// ---- Link 60

std::int32_t iterate_common_tangent(std::int32_t c1, std::int32_t c2, float p1[2], float p2[2]) {
  for (std::int32_t round = 1; round <= TANGENT_ROUNDS; ++round) {
    std::int32_t count = 0, count2 = 0;
    std::int32_t which = 0;
    // A curve with no tangent from the point leaves the point where it was.
    float t2[4] = {p2[0], p2[1], p2[0], p2[1]};
    tangent_points_to_curve(p1, c2, t2, count2);
    float n2[2] = {p2[0], p2[1]};
    gm07a(n2, t2, 2, which);
    float t1[4] = {p1[0], p1[1], p1[0], p1[1]};
    tangent_points_to_curve(n2, c1, t1, count);
    // The last round decides: where it found no tangent from one curve's
    // point to the other (a circle inside the other) the points are still
    // the picks, and no line touches both.
    const bool found = count != 0 && count2 != 0;
    float n1[2] = {p1[0], p1[1]};
    gm07a(n1, t1, 2, which);
    float moved1 = 0.0f, moved2 = 0.0f;
    gm07c(n1, p1, 0, moved1);
    gm07c(n2, p2, 0, moved2);
    p1[0] = n1[0];
    p1[1] = n1[1];
    p2[0] = n2[0];
    p2[1] = n2[1];
    if (round == TANGENT_ROUNDS || (moved1 <= TANGENT_SETTLED && moved2 <= TANGENT_SETTLED)) return found ? round : 0;
  }
  return 0;
}

void build_line_for_link60() {
  const EngineInput in = read_engine_input();
  const CurrentViewAs work(VIEWST.work_view);
  float s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
  if (in.subtype == LINE_TANGENT_THRU_POINT) {
    gm03u(in.i[0], s);
    float t[4] = {s[0], s[1], s[0], s[1]};
    std::int32_t k = 0;
    tangent_points_to_curve(s, in.i[1], t, k);
    if (k == -1) {
      e[0] = t[2];
      e[1] = t[3];
      CMDSTA.next_line_flag = 1;
    } else if (k == 1) {
      e[0] = t[0];
      e[1] = t[1];
    } else if (k == 2) {
      std::int32_t code = in.i[2];
      choose_candidate(in.mode, t, in.r, code, e);
      if (in.mode == 2) CONWRK.int_params[2] = code;
    } else {
      abandon_without_tangent(in.mode);
    }
    CONREAL.real_params[8] = in.r[0];
    CONREAL.real_params[9] = in.r[1];
  } else if (in.subtype == LINE_TANGENT_TWO_CURVES) {
    float p1[2] = {in.r[0], in.r[1]};
    float p2[2] = {in.r[2], in.r[3]};
    if (iterate_common_tangent(in.i[0], in.i[1], p1, p2) == 0) abandon_without_tangent(in.mode);
    s[0] = p1[0];
    s[1] = p1[1];
    e[0] = p2[0];
    e[1] = p2[1];
    std::copy_n(in.r, 4, CONREAL.real_params + 8);
    if (in.mode == 2) {
      curve_side_code(in.i[0], p1, CONWRK.int_params[2]);
      curve_side_code(in.i[1], p2, CONWRK.int_params[3]);
    }
  } else {
    return;
  }
  s[2] = e[2] = CMDSTA.work_depth;
  store_line_ends(s, e, false);
}

// ---- Link 61

void join_end(std::int32_t id, const float ref_xy[2], std::int32_t mode, std::int32_t& code, float out[3]) {
  float ends[6];
  gm05c(id, ends);
  const bool is_line = ENTHDR.entity_type == TYPE_LINE;
  const float ref[3] = {ref_xy[0], ref_xy[1], (ends[2] + ends[5]) / 2.0f};
  gm30(mode, 2, ends, ref, code, out);
  if (is_line) {
    const float ends_and_middle[6] = {
        out[0], out[1], out[2], (ends[0] + ends[3]) / 2.0f, (ends[1] + ends[4]) / 2.0f, (ends[2] + ends[5]) / 2.0f};
    float p[3] = {ref[0], ref[1], ref[2]};
    std::int32_t which = 0;
    gm07a(p, ends_and_middle, 3, which);
    std::copy_n(p, 3, out);
  }
  if (mode == 2) curve_side_code(id, out, code);
}

void build_line_for_link61() {
  const EngineInput in = read_engine_input();
  float s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
  if (in.subtype == LINE_JOIN) {
    std::int32_t code1 = in.i[2], code2 = in.i[3];
    join_end(in.i[0], in.r, in.mode, code1, s);
    join_end(in.i[1], in.r + 2, in.mode, code2, e);
    std::copy_n(in.r, 4, CONREAL.real_params + 8);
    if (in.mode == 2) {
      CONWRK.int_params[2] = code1;
      CONWRK.int_params[3] = code2;
    }
    store_line_ends(s, e, true);
    refuse_coinciding_ends();
    return;
  }
  float a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  if (in.subtype == LINE_TANGENT_PARALLEL || in.subtype == LINE_TANGENT_REFERENCE) {
    float line[4];
    gm05aa(in.i[1], line);
    a[0] = line[0];
    a[1] = line[1];
    b[0] = line[2];
    b[1] = line[3];
    if (in.subtype == LINE_TANGENT_REFERENCE) {
      const float angle = in.r[3];
      if (angle == 90.0f || angle == 270.0f) {
        const float ta[2] = {b[1], a[0]};
        const float tb[2] = {a[1], b[0]};
        a[0] = ta[0];
        a[1] = ta[1];
        b[0] = tb[0];
        b[1] = tb[1];
      } else if (angle != 0.0f && angle != 180.0f) {
        gm34(b, a, angle * CMDSTA.deg_to_rad);
      }
    }
  } else if (in.subtype == LINE_TANGENT_AT_ANGLE) {
    const float angle = in.r[2] * CMDSTA.deg_to_rad;
    const float ma[3] = {2.0f * std::cos(angle), 2.0f * std::sin(angle), 0.0f};
    const float mb[3] = {0.0f, 0.0f, 0.0f};
    map16(ma, a);
    map16(mb, b);
  } else {
    return;
  }
  const float d[2] = {a[0] - b[0], a[1] - b[1]};
  {
    const CurrentViewAs work(VIEWST.work_view);
    float t[4] = {0, 0, 0, 0};
    std::int32_t none = 0;
    tangent_points_parallel_to(d, in.i[0], t, none);
    if (none == 1) abandon_without_tangent(in.mode);
    std::int32_t code = in.i[2];
    choose_candidate(in.mode, t, in.r, code, s);
    if (in.mode == 2) CONWRK.int_params[2] = code;
  }
  e[0] = s[0] + (b[0] - a[0]);
  e[1] = s[1] + (b[1] - a[1]);
  s[2] = e[2] = CMDSTA.work_depth;
  store_line_ends(s, e, false);
  refuse_coinciding_ends();
}
