// The chamfer engine of link 62: one chamfer line per corner, single or along
// a chain of picked lines, the lines trimmed by link 66, the chamfers stored.
// Real and integer parameters are counted from 1 below (real 1 is
// CONREAL.real_params[0]); stored entity words from 0.
#include "engine/construct/chamfer_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/arc_engines.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/corner_chain.h"
#include "engine/display/display_commands.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

void chamfer_points(const float s[2], const float e[2], const float x[2], const float c[2], float d,
                    float angle_degrees, float rad_to_deg, float deg_to_rad, float q1[2], float q2[2]) {
  // Which end of the line lies nearer the corner: 0 the start, 1 the end.
  const float ends[4] = {s[0], s[1], e[0], e[1]};
  float probe[2] = {x[0], x[1]};
  std::int32_t which = 0;
  gm07a(probe, ends, 2, which);
  const bool end_nearer = which == 1;
  const float len = std::hypot(e[0] - s[0], e[1] - s[1]);
  float u[2] = {len > 0.0f ? (e[0] - s[0]) / len : 1.0f, len > 0.0f ? (e[1] - s[1]) / len : 0.0f};
  if (end_nearer) d = -d;
  q1[0] = x[0] + d * u[0];
  q1[1] = x[1] + d * u[1];
  // u then points from the chamfer point toward the corner.
  if (!end_nearer) u[0] = -u[0], u[1] = -u[1];
  const float theta = at2pi(u[1], u[0]);
  const float rec[7] = {c[0], c[1], 0.0f, s[0], s[1], e[0], e[1]};
  std::int32_t sign = 1;
  turn_sign_of_three_points(rec, sign);
  float a = angle_degrees;
  if ((sign == 1 && end_nearer) || (sign == -1 && !end_nearer)) a = -a;
  const float phi = (theta * rad_to_deg + a) * deg_to_rad;
  const float r = std::fabs(d);
  q2[0] = q1[0] + r * std::cos(phi);
  q2[1] = q1[1] + r * std::sin(phi);
}

namespace {

// Numbered messages of the chamfer engine.
constexpr std::int32_t ERROR_ZERO_LENGTH = 30;
constexpr std::int32_t ERROR_PARALLEL = 31;

// Chamfer generation modes (CMDSTA.fillet_mode).
constexpr std::int32_t CHAMFER_QUICK = 3;

float& rw(std::int32_t k) { return CONREAL.real_params[k - 1]; }
std::int32_t& iw(std::int32_t k) { return CONWRK.int_params[k - 1]; }

// The trim mode link 66 found before the chamfer's redraw, given back after.
std::int32_t saved_trim_mode = 0;

// The next pair of a multiple chamfer, its reference point from the
// estimate with the chamfer distance made positive.
bool next_chamfer_pair(float t) {
  rw(11) = std::fabs(rw(11));
  float est[2];
  if (!next_chain_pair(t, rw(11), est)) return false;
  rw(2) = est[0];
  rw(3) = est[1];
  return true;
}

// The intersection of curves a and b nearest c (current view).
void corner_of(std::int32_t a, std::int32_t b, const float c[2], float out[2]) {
  const std::int32_t pair[2] = {a, b};
  out[0] = c[0];
  out[1] = c[1];
  gm02b(pair, c, out);
}

// A point of the current view at the run's depth in model coordinates.
void to_model(const float p[2], float out[3]) {
  const float v[3] = {p[0], p[1], corner_run.depth};
  map05(v, out);
}

// One chamfer of the loop: computed, stored, its second end put on the
// second line, then the trimming redraw of link 66, which comes back at mode
// word 3. Never returns.
[[noreturn]] void make_one_chamfer(float t) {
  for (;;) {
    corner_run.created += 1;
    const float start_ref[2] = {rw(2), rw(3)};
    for (std::int32_t k = 5; k <= 10; ++k) rw(k) = 0.0f;
    float x[2];
    corner_of(iw(1), iw(2), start_ref, x);
    rw(5) = rw(8) = x[0];
    rw(6) = rw(9) = x[1];
    rw(7) = rw(10) = corner_run.depth;
    std::int32_t types[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      eu02(iw(1 + k));
      types[k] = ENTHDR.entity_type;
      if (ENTHDR.view != VIEWST.current_view && ENTHDR.entity_type > TYPE_LINE) corner_error(ERROR_OUTSIDE_WORK_VIEW);
    }
    if (types[0] == TYPE_LINE && types[1] == TYPE_LINE) {
      lines_into_their_plane(iw(1), iw(2), t);
      if (!corner_lines_cross(iw(1), iw(2), ERROR_PARALLEL)) {
        corner_run.created -= 1;
        if (CONWRK.multi_select == 2 && next_chamfer_pair(t)) continue;
        end_corner_run();
      }
    }
    // The chamfer's own geometry, in the current view.
    const float c[2] = {rw(2), rw(3)};
    float l1[4];
    gm05a(iw(1), l1);
    if (l1[0] == l1[2] && l1[1] == l1[3]) corner_error(ERROR_ZERO_LENGTH);
    corner_of(iw(1), iw(2), c, x);
    float q1[2], q2[2];
    chamfer_points(l1, l1 + 2, x, c, rw(11), rw(12), CMDSTA.rad_to_deg, CMDSTA.deg_to_rad, q1, q2);
    rw(32) = 0.0f;
    rw(33) = 1.0f;
    to_model(q1, &rw(34));
    to_model(q2, &rw(37));
    std::int32_t id = 0, status = 0;
    eu11(TYPE_LINE, 1, 0, nullptr, 8, &rw(32), id, status);
    const std::int32_t slot = corner_run.created - 1;
    if (slot >= 0 && slot < DISPLAY_ID_LIST_SIZE) display_id_list[slot] = id;
    // The chamfer ends exactly on the second line, whatever the angle.
    float z[2];
    corner_of(id, iw(2), c, z);
    float zm[3];
    to_model(z, zm);
    eu04(id);
    for (int k = 0; k < 3; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + 5 + k, zm[k]);
    mark_page_changed(REAL_KIND);
    q2[0] = z[0];
    q2[1] = z[1];

    // The work words of the trimming redraw: each trimmed line's end nearer
    // the corner moves to its chamfer point.
    rw(20) = rw(26) = q1[0];
    rw(21) = rw(27) = q1[1];
    rw(23) = rw(28) = q2[0];
    rw(24) = rw(29) = q2[1];
    rw(34) = c[0];
    rw(35) = c[1];
    rw(38) = start_ref[0];
    rw(39) = start_ref[1];
    rw(40) = rw(42) = x[0];
    rw(41) = rw(43) = x[1];
    // Link 66 as built here reads its marker points one word lower (reals
    // 39-42): the corner stands there for both lines too.
    for (const std::int32_t k : {39, 41}) {
      rw(k) = x[0];
      rw(k + 1) = x[1];
    }
    const float trims[6] = {q1[0], q1[1], corner_run.depth, q2[0], q2[1], corner_run.depth};
    std::copy(trims, trims + 6, trim_point_area);
    CONWRK.fillet_counter -= 1;
    CONWRK.mode_word = 3;
    iw(6) = 0;
    CONWRK.edit_view = VIEWST.current_view;
    saved_trim_mode = CMDSTA.curve_trim_mode;
    CMDSTA.curve_trim_mode = 1;  // the corner stands as the marker of both lines
    transfer_to_link(LINK_CURVE_REDRAW);
  }
}

// The first entry of a multiple chamfer: the chain of the picked lines.
void start_chamfer_chain(float t) {
  start_corner_chain();
  if (!next_chamfer_pair(t)) end_corner_run();
}

}  // namespace

void build_chamfer_line() {
  const float t = CMDSTA.distance_tolerance;
  switch (CONWRK.mode_word) {
    case 1: {
      CONWRK.multi_select = 1;
      start_single_corner(CMDSTA.fillet_mode == CHAMFER_QUICK, rw(11));
      break;
    }
    case 2:
    case 4:
      CONWRK.multi_select = 2;
      start_chamfer_chain(t);
      break;
    case 3:
      CMDSTA.curve_trim_mode = saved_trim_mode;
      VIEWST.current_view = CONWRK.saved_view;
      if (CONWRK.multi_select == 2 && next_chamfer_pair(t)) break;
      end_corner_run();
    default: end_corner_run();
  }
  make_one_chamfer(t);
}
