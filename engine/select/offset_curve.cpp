// The offset curve engine (link 71): every line, arc, conic and planar spline
// of a picked chain gets a parallel curve at the keyed distance on the side
// of the indicated point; consecutive offset lines are joined where they
// cross.
//
// Sections: the side; one piece by type; joining lines; the engine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/display_id_list.h"
#include "engine/select/select_commands.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t CHAIN_MOST = 200;
constexpr std::int32_t OFFSET_LINE = 10;  // subtype of an offset line
constexpr std::int32_t OFFSET_ARC = 1;
constexpr std::int32_t OFFSET_CONIC = 1;
constexpr std::int32_t OFFSET_SPLINE = 2;
constexpr float CLOSED_MATCH = 0.001f;

// The point (and derivative) of curve `id` at t, in current-view
// coordinates.
void point_and_slope(std::int32_t id, float t, float p[3], float d[3]) {
  float out[6] = {};
  evcur(-2, id, t, out);
  eu04(id);
  if (!stored_in_model_coordinates(ENTHDR.entity_type)) {
    std::copy_n(out, 3, p);
    std::copy_n(out + 3, 3, d);
    return;
  }
  const float ahead[3] = {out[0] + out[3], out[1] + out[4], out[2] + out[5]};
  float q[3];
  map01(out, p);
  map01(ahead, q);
  for (int k = 0; k < 3; ++k) d[k] = q[k] - p[k];
}

// ---- The side

// 1 when the side point lies to the left of (or on) the first curve as it
// runs, else 0; turned over when the first curve runs backwards.
std::int32_t side_of_first_curve(std::int32_t signed_id, const float side_point[2]) {
  const std::int32_t id = std::abs(signed_id);
  float ends[6];
  gm05c(id, ends);
  const std::int32_t request[2] = {-1, id};
  float t = 0.0f;
  std::int32_t flag = 0;
  evcxt(request, side_point, t, flag);
  eu04(id);
  const float s = entity_real(RANGE_START), e = entity_real(RANGE_END);
  float foot[3], d[3];
  if (t > s && t < e) {
    point_and_slope(id, t, foot, d);
  } else {
    float near[3] = {side_point[0], side_point[1], 0.0f};
    const float pts[4] = {ends[0], ends[1], ends[3], ends[4]};
    std::int32_t which = 0;
    gm07a(near, pts, 2, which);
    float p[3];
    point_and_slope(id, which == 0 ? s : e, p, d);
    foot[0] = pts[2 * which];
    foot[1] = pts[2 * which + 1];
  }
  const float tri[6] = {foot[0], foot[1], foot[0] + d[0], foot[1] + d[1], side_point[0], side_point[1]};
  std::int32_t ccw = 0;
  gm36(tri, ccw);
  const std::int32_t side = ccw == 1 ? 1 : 0;
  return signed_id < 0 ? 1 - side : side;
}

// ---- One piece by type

struct Piece {
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::int32_t type = 0;
  std::int32_t subtype = 0;
};

// The offset of a line, or nothing for a line of no length in the view.
bool offset_line(std::int32_t signed_id, std::int32_t side, float distance, Piece& out) {
  const std::int32_t id = std::abs(signed_id);
  eu04(id);
  float model[6];
  entity_reals(LINE_START, 6, model);
  const float w0 = entity_real(RANGE_START), w1 = entity_real(RANGE_END);
  float a[3], b[3];
  map01(model, a);
  map01(model + 3, b);
  float d[2] = {b[0] - a[0], b[1] - a[1]};
  if (d[0] == 0.0f && d[1] == 0.0f) return false;
  if (signed_id < 0) d[0] = -d[0], d[1] = -d[1];
  gm13(d);
  const float k = distance * (side == 1 ? -1.0f : 1.0f);
  const float v[2] = {d[1] * k, -d[0] * k};
  const float na[3] = {a[0] + v[0], a[1] + v[1], a[2]};
  const float nb[3] = {b[0] + v[0], b[1] + v[1], b[2]};
  float ma[3], mb[3];
  map05(na, ma);
  map05(nb, mb);
  out.type = TYPE_LINE;
  out.subtype = OFFSET_LINE;
  out.ints = {id, side_code_of_direction(na, a)};
  out.reals = {w0, w1, ma[0], ma[1], ma[2], mb[0], mb[1], mb[2], distance};
  return true;
}

// The offset of an arc, conic or planar spline (from its resident data), or
// nothing when its radius or a size would not stay above 0.
bool offset_curve_piece(std::int32_t signed_id, std::int32_t side, float distance, Piece& out) {
  const std::int32_t id = std::abs(signed_id);
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t s = signed_id >= 0 ? 1 : 0;
  const bool grow = side + s == 1;
  const float signed_distance = grow ? distance : -distance;
  std::vector<std::int32_t> ints = resident_int_data();
  std::vector<float> reals = resident_real_data();
  switch (type) {
    case TYPE_ARC: {
      if (reals.size() < 6) return false;
      reals.resize(6);
      reals[ARC_RADIUS] += signed_distance;
      if (reals[ARC_RADIUS] <= 0.0f) return false;
      out = {{}, reals, TYPE_ARC, OFFSET_ARC};
      return true;
    }
    case TYPE_CONIC: {
      if (reals.size() < 13 || ints.size() < 2) return false;
      ints.resize(2);
      reals.resize(13);
      reals[CONIC_A] += signed_distance;
      reals[CONIC_B] += signed_distance;
      if (reals[CONIC_A] <= 0.0f || reals[CONIC_B] <= 0.0f) return false;
      out = {ints, reals, TYPE_CONIC, OFFSET_CONIC};
      return true;
    }
    case TYPE_PLANAR_SPLINE: {
      const std::int32_t k = planar_spline_point_count();
      const auto n_ints = static_cast<std::size_t>(2 * k), n_reals = static_cast<std::size_t>(6 * k + 4);
      if (k < 2 || ints.size() < n_ints || reals.size() < n_reals) return false;
      ints.resize(n_ints);
      reals.resize(n_reals);
      // The ends move to the spline's left by e; its offset word keeps the
      // sum for the spans.
      const float e = grow ? -distance : distance;
      reals[SPLINE_OFFSET] += e;
      for (const bool at_end : {false, true}) {
        float p[6] = {};
        evcur(-2, id, reals[at_end ? RANGE_END : RANGE_START], p);
        float tangent[3];
        std::int32_t flag = 0;
        unit(p + 3, tangent, flag);
        const std::size_t w = at_end ? SPLINE_END : SPLINE_START;
        reals[w] = p[0] + e * -tangent[1];
        reals[w + 1] = p[1] + e * tangent[0];
      }
      out = {ints, reals, TYPE_PLANAR_SPLINE, OFFSET_SPLINE};
      return true;
    }
    default: return false;
  }
}

// ---- Joining lines

// The offset lines a and b meet where their lines cross: in each, the end
// nearer the crossing moves onto it.
void join_lines(std::int32_t a, std::int32_t b) {
  float la[6], lb[6];
  gm05b(a, la);
  gm05b(b, lb);
  const float segs[8] = {la[0], la[1], la[3], la[4], lb[0], lb[1], lb[3], lb[4]};
  float p[2];
  std::int32_t code = 0;
  float t1 = 0.0f, t2 = 0.0f;
  gm02l(segs, p, code, t1, t2);
  if (code == 0) return;
  for (const std::int32_t id : {a, b}) {
    float ends[6];
    gm05b(id, ends);
    float d_start = 0.0f, d_end = 0.0f;
    gm07(ends, p, d_start);
    gm07(ends + 3, p, d_end);
    const std::int32_t word = d_start < d_end ? LINE_START : LINE_END;
    const std::int32_t request[2] = {-1, id};
    float t = 0.0f;
    std::int32_t flag = 0;
    evcxt(request, p, t, flag);
    float q[3];
    evcur(-1, id, t, q);
    eu04(id);
    for (int k = 0; k < 3; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + word + k, q[k]);
    mark_page_changed(REAL_KIND);
  }
}

bool is_line(std::int32_t id) {
  eu02(id);
  return ENTHDR.entity_type == TYPE_LINE;
}

}  // namespace

// ---- The engine

void ofset(std::int32_t& n) {
  const std::int32_t saved_view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t made = 0;
  CMDSTA.chain_closed = 2;
  const std::int32_t count = std::clamp(CONWRK.pick_list[0], 0, CHAIN_MOST);
  std::vector<std::int32_t> chain;
  for (std::int32_t i = 1; i <= count; ++i)
    if (is_live_entity(std::abs(CONWRK.pick_list[i]))) chain.push_back(CONWRK.pick_list[i]);
  const auto pieces = static_cast<std::int32_t>(chain.size());
  const float distance = CMDSTA.offset_distance;
  if (pieces >= 1 && distance > 0.0f) {
    if (pieces > 1) {
      float first[6], last[6];
      gm05c(std::abs(chain.front()), first);
      gm05c(std::abs(chain.back()), last);
      for (const float* a : {first, first + 3})
        for (const float* b : {last, last + 3})
          if (std::fabs(a[0] - b[0]) < CLOSED_MATCH && std::fabs(a[1] - b[1]) < CLOSED_MATCH) CMDSTA.chain_closed = 1;
    }
    orient_line_chain(pieces, chain.data());
    const float side_point[2] = {CONREAL.real_params[0], CONREAL.real_params[1]};
    const std::int32_t side = side_of_first_curve(chain.front(), side_point);
    std::vector<std::int32_t> made_ids;
    bool last_piece_made = false;
    for (std::int32_t i = 0; i < pieces; ++i) {
      const std::int32_t signed_id = chain[static_cast<std::size_t>(i)];
      eu02(std::abs(signed_id));
      const std::int32_t type = ENTHDR.entity_type;
      const std::int32_t view = ENTHDR.view;
      Piece piece;
      const bool made_one = type == TYPE_ARC || type == TYPE_CONIC || type == TYPE_PLANAR_SPLINE
                                ? offset_curve_piece(signed_id, side, distance, piece)
                                : offset_line(signed_id, side, distance, piece);
      last_piece_made = made_one;
      if (!made_one) continue;
      std::int32_t id = 0, status = 0;
      // A curve's data are in its own view, so its offset keeps that view.
      if (piece.type != TYPE_LINE) VIEWST.current_view = view;
      eu11(piece.type, piece.subtype, static_cast<std::int32_t>(piece.ints.size()), piece.ints.data(),
           static_cast<std::int32_t>(piece.reals.size()), piece.reals.data(), id, status);
      VIEWST.current_view = VIEWST.work_view;
      if (piece.type == TYPE_LINE && !made_ids.empty() && is_line(made_ids.back())) join_lines(made_ids.back(), id);
      made_ids.push_back(id);
      made += 1;
      display_id_list[made - 1] = id;
      CONWRK.pick_list[made - 1] = signed_id < 0 ? -id : id;
    }
    if (CMDSTA.chain_closed == 1 && pieces > 2 && last_piece_made && made >= 2 && is_line(made_ids.back()) &&
        is_line(made_ids.front()))
      join_lines(made_ids.back(), made_ids.front());
    if (CMDSTA.chain_closed == 1 && made >= 1) CONWRK.pick_list[made] = CONWRK.pick_list[0];
  }
  VIEWST.current_view = saved_view;
  n = made;
}
