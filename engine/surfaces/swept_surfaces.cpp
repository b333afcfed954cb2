// Surfaces swept from picked curves: the surface of revolution and the
// tabulated cylinder (a curve turned about or swept along a picked line),
// and the ruled and developable surfaces between two curves, with the
// commands that pick them and the finishes that make their store requests.
//
// Sections: shared words; revolution and tabulated command; ruled command;
// revolution and tabulated finish; ruled finish and developable adjustment.
#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"

// ---- Shared words

namespace {

constexpr auto& word = hand_over_word;

// The curves a swept surface may be built on, and points for a ruled
// surface to a point.
void allow_swept_curves(bool and_points) {
  set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_COMPOSITE, TYPE_2D_STRING, TYPE_3D_SPLINE,
                  TYPE_3D_STRING});
  if (and_points) CMDSTA.type_mask[0] |= 1 << TYPE_POINT;
}

// The id list of a multiple pick of the revolution command: its count at
// CONWRK word 61, the ids from word 63 on.
constexpr std::int32_t CURVE_LIST_WORD = 61;
constexpr std::int32_t MOST_REVOLVED_CURVES = 50;

// Ends a swept-surface command without a surface (link 2 follows).
[[noreturn]] void end_to_menu() {
  end_construction_command();
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// A curve's own parameter range (its real words 0 and 1).
std::array<float, 2> parameter_range(std::int32_t id) {
  eu04(id);
  return {entity_real(0), entity_real(1)};
}

void mark_referenced(std::int32_t id) {
  eu02(id);
  ENTHDR.flag_19 = 1;
  eu03(id);
}

}  // namespace

// ---- Revolution and tabulated command

namespace {

enum SweepStep : std::int32_t { SWEEP_START = 1, SWEEP_CURVES = 3, SWEEP_VECTOR = 4 };

[[noreturn]] void pick_curves(std::int32_t kind) {
  allow_swept_curves(false);
  CMDSTA.pick_mode = 1;
  if (kind == 1) start_construction_pick(SWEEP_CURVES, 0, MOST_REVOLVED_CURVES, CURVE_LIST_WORD);
  start_construction_pick(SWEEP_CURVES, 0);
}

[[noreturn]] void pick_vector() {
  Prompt36 prompt("Pick Vector");
  ig01(QUESTION_AREA, prompt);
  set_pick_types({TYPE_LINE});
  start_construction_pick(SWEEP_VECTOR, 0);
}

bool is_picked_curve(std::int32_t id) {
  const std::int32_t n = std::clamp(CONWRK.curve_count, 0, MOST_REVOLVED_CURVES);
  return std::find(CONWRK.curve_list, CONWRK.curve_list + n, id) != CONWRK.curve_list + n;
}

}  // namespace

void revolution_tabulated_surface_cmd(std::int32_t kind) {
  const bool revolution = kind == 1;
  if (CMDSTA.step != SWEEP_CURVES && CMDSTA.step != SWEEP_VECTOR) {
    show_command_title(revolution ? "Surface Of Revolution" : "Tabulated Cylinder");
    ICNTL.help_context = surface_help_context(revolution ? 2 : 3);
    eg02(0);
    eg01();
    pick_curves(kind);
  }
  if (CMDSTA.step == SWEEP_CURVES) {
    if (pick_answer() != PickAnswer::TAKEN) end_to_menu();
    if (revolution) {
      const std::int32_t n = std::clamp(CMDSTA.reply, 0, MOST_REVOLVED_CURVES);
      if (n < 1) end_to_menu();
      CONWRK.curve_count = n;
      // The list holds the count first, then the ids.
      for (std::int32_t k = 0; k < n; ++k) CONWRK.curve_list[k] = listed_id(CURVE_LIST_WORD, k + 1);
    } else {
      CONWRK.curve_count = 1;
      CONWRK.curve_list[0] = CMDSTA.reply;
    }
    CONWRK.head[3] = CONWRK.curve_list[0];
    pick_vector();
  }
  const PickAnswer went = pick_answer();
  if (went == PickAnswer::ENDED) end_to_menu();
  if (went == PickAnswer::BACK) pick_curves(kind);
  // A picked curve cannot be its own axis: the vector is asked again.
  if (is_picked_curve(CMDSTA.reply)) pick_vector();
  CONWRK.vector_line = CMDSTA.reply;
  cursor_into_words(8);
  for (;;) {
    const float preset[2] = {0, revolution ? 360.0f : 1.0f};
    float out[6] = {};
    if (ask_form(revolution ? 14 : 183, 0, preset, out) == FormAnswer::BACK) pick_vector();
    const std::array<float, 2> range = parameter_range(CONWRK.head[3]);
    word(1) = range[0];
    word(2) = out[0];
    word(3) = range[1];
    word(4) = out[1];
    eg01();
    CMDSTA.step = SWEEP_START;
    return;
  }
}

// ---- Ruled command

namespace {

enum RuledStep : std::int32_t { RULED_START = 1, RULED_CURVE_1 = 3, RULED_CURVE_2 = 5 };

[[noreturn]] void pick_ruled_curve(std::int32_t kind, std::int32_t step) {
  Prompt36 prompt(step == RULED_CURVE_1 ? "Pick End Of Curve 1" : "Pick End Of Curve 2");
  ig01(QUESTION_AREA, prompt);
  allow_swept_curves(kind == 1);
  start_construction_pick(step, 0);
}

}  // namespace

void ruled_surface_cmd(std::int32_t kind) {
  const bool developable = kind == 2;
  if (CMDSTA.step != RULED_CURVE_1 && CMDSTA.step != RULED_CURVE_2) {
    show_command_title(developable ? "Developable Surface" : "Ruled Surface");
    ICNTL.help_context = surface_help_context(developable ? 5 : 4);
    eg01();
    eg02(0);
    pick_ruled_curve(kind, RULED_CURVE_1);
  }
  const PickAnswer went = pick_answer();
  if (CMDSTA.step == RULED_CURVE_1) {
    if (went != PickAnswer::TAKEN) end_to_menu();
    CONWRK.int_params[0] = CMDSTA.reply;
    cursor_into_words(10);
    pick_ruled_curve(kind, RULED_CURVE_2);
  }
  if (went == PickAnswer::ENDED) end_to_menu();
  if (went == PickAnswer::BACK) {
    eg07(CONWRK.int_params[0], 0);
    pick_ruled_curve(kind, RULED_CURVE_1);
  }
  // The same curve twice rules nothing: asked again.
  if (CMDSTA.reply == CONWRK.int_params[0]) pick_ruled_curve(kind, RULED_CURVE_2);
  CONWRK.int_params[1] = CMDSTA.reply;
  cursor_into_words(13);
  if (developable) {
    for (;;) {
      const float preset[1] = {2.0f};
      float out[6] = {};
      if (ask_form(184, 0, preset, out) == FormAnswer::BACK) pick_ruled_curve(kind, RULED_CURVE_2);
      const float s = std::sin(out[0] * CMDSTA.deg_to_rad);
      if (s > 0.0f) {
        word(9) = s;
        break;
      }
    }
  }
  eg01();
  CMDSTA.step = RULED_START;
}

// ---- Revolution and tabulated finish

void finish_revolution_tabulated(std::int32_t kind) {
  const bool revolution = kind == 1;
  float v0 = word(2), v1 = word(4);
  if (revolution) {
    const std::array<float, 2> turn = revolution_angles(v0, v1);
    v0 = turn[0] * CMDSTA.deg_to_rad;
    v1 = turn[1] * CMDSTA.deg_to_rad;
    if (!(v1 > v0)) v1 += 2 * CMDSTA.pi;
  }
  float ends[6];
  gm05c(CONWRK.vector_line, ends);
  float near[3] = {word(8), word(9), word(10)};
  std::int32_t which = 0;
  gm07a(near, ends, 3, which);
  const float* p = ends + 3 * which;
  const float* q = ends + 3 * (1 - which);
  float d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (!(l > 0.0f)) return;
  for (float& c : d) c /= l;
  const std::int32_t n = std::clamp(CONWRK.curve_count, 1, MOST_REVOLVED_CURVES);
  for (std::int32_t k = 0; k < n; ++k) mark_referenced(CONWRK.curve_list[k]);
  const float reals[10] = {word(1), v0, word(3), v1, d[0], d[1], d[2], p[0], p[1], p[2]};
  std::copy_n(reals, 10, CONREAL.real_params);
  // Link 146 makes one surface per picked curve of a revolution.
  CONWRK.pick_list[0] = revolution ? n : 1;
  std::copy_n(CONWRK.curve_list, n, CONWRK.int_params);
  ENTHDR.entity_type = revolution ? TYPE_REVOLUTION_SURFACE : TYPE_TABULATED_CYLINDER;
  ENTHDR.subtype = 0;
  ENTHDR.int_count = 2;
  ENTHDR.real_count = revolution ? 10 : 7;
  transfer_to_link(LINK_SURFACE_MESH_STORE);
}

// ---- Ruled finish and developable adjustment

namespace {

// A curve's point and unit tangent at t, taken into the view `into`.
struct CurvePoint {
  Point3 p, t;
};
CurvePoint curve_point(std::int32_t id, float t, std::int32_t into) {
  float out[6];
  evcur(-2, id, t, out);
  const std::int32_t view = ENTHDR.view;
  float pt[3] = {out[0], out[1], out[2]};
  float ahead[3] = {out[0] + out[3], out[1] + out[4], out[2] + out[5]};
  if (view != into) {
    move_points_between_views(view, into, pt, 1);
    move_points_between_views(view, into, ahead, 1);
  }
  Point3 tan = {ahead[0] - pt[0], ahead[1] - pt[1], ahead[2] - pt[2]};
  const float l = std::sqrt(tan[0] * tan[0] + tan[1] * tan[1] + tan[2] * tan[2]);
  if (l > 0.0f)
    for (float& c : tan) c /= l;
  return {{pt[0], pt[1], pt[2]}, tan};
}

// n . T2 for the ruling from curve 1 at t1 to curve 2 at t2.
float ruling_twist(std::int32_t c1, float t1, std::int32_t c2, float t2, std::int32_t view) {
  const CurvePoint a = curve_point(c1, t1, view), b = curve_point(c2, t2, view);
  const Point3 u = {a.p[0] - b.p[0], a.p[1] - b.p[1], a.p[2] - b.p[2]};
  const Point3 w = {a.p[0] + a.t[0] - b.p[0], a.p[1] + a.t[1] - b.p[1], a.p[2] + a.t[2] - b.p[2]};
  Point3 n{};
  if (!unit_plane_normal({0, 0, 0}, u, w, n)) return 0.0f;
  return n[0] * b.t[0] + n[1] * b.t[1] + n[2] * b.t[2];
}

// Moves words 6 and 7 along curve 2 until each end ruling is developable
// within the sine s; false when a search passes six steps without a sign
// change.
bool adjust_developable(float reals[8], float s) {
  const std::int32_t c1 = CONWRK.int_params[0], c2 = CONWRK.int_params[1];
  eu02(c1);
  const std::int32_t view = ENTHDR.view;
  const float other[2] = {reals[7], reals[6]};
  for (std::int32_t k = 0; k < 2; ++k) {
    const float t1 = reals[4 + k];
    float t2 = reals[6 + k];
    float f = ruling_twist(c1, t1, c2, t2, view);
    if (std::fabs(f) <= s) continue;
    float d = (other[k] - t2) / 6;
    bool accepted = false;
    // Each sign change narrows the step; the search is bounded all the same.
    for (std::int32_t rounds = 0; rounds < 20 && !accepted; ++rounds) {
      bool turned = false;
      for (std::int32_t step = 0; step < 6; ++step) {
        t2 += d;
        const float g = ruling_twist(c1, t1, c2, t2, view);
        if (std::fabs(g) <= s || f * g == 0.0f) {
          accepted = true;
          break;
        }
        if (f * g < 0.0f) {
          f = g;
          d = -d / 6;
          turned = true;
          break;
        }
      }
      if (!accepted && !turned) return false;
    }
    if (!accepted) return false;
    reals[6 + k] = t2;
  }
  return true;
}

// The parameters of a curve running from the end nearer the pick: its range
// as stored or reversed.
std::array<float, 2> ruling_range(std::int32_t id, const float picked[3]) {
  float ends[6];
  gm05c(id, ends);
  const std::array<float, 2> range = parameter_range(id);
  // A closed curve: its direction comes from points 1 and 99 per cent along.
  if (ends[0] == ends[3] && ends[1] == ends[4]) {
    float out[3];
    eu02(id);
    const std::int32_t view = ENTHDR.view;
    for (std::int32_t k = 0; k < 2; ++k) {
      const float t = range[0] + (k == 0 ? 0.01f : 0.99f) * (range[1] - range[0]);
      evcur(-1, id, t, out);
      if (view != VIEWST.current_view) move_points_between_views(view, VIEWST.current_view, out, 1);
      std::copy_n(out, 3, ends + 3 * k);
    }
  }
  const float d0 = (ends[0] - picked[0]) * (ends[0] - picked[0]) + (ends[1] - picked[1]) * (ends[1] - picked[1]);
  const float d1 = (ends[3] - picked[0]) * (ends[3] - picked[0]) + (ends[4] - picked[1]) * (ends[4] - picked[1]);
  if (d1 < d0) return {range[1], range[0]};
  return range;
}

}  // namespace

void finish_ruled_surface(std::int32_t kind) {
  float reals[8] = {0, 0, 1, 1, 0, 0, 0, 0};
  for (std::int32_t k = 0; k < 2; ++k) {
    const std::int32_t id = CONWRK.int_params[k];
    const float picked[3] = {word(10 + 3 * k), word(11 + 3 * k), word(12 + 3 * k)};
    const std::array<float, 2> r = ruling_range(id, picked);
    reals[4 + 2 * k] = r[0];
    reals[5 + 2 * k] = r[1];
    mark_referenced(id);
  }
  if (kind == 2 && !adjust_developable(reals, word(9))) {
    CMDSTA.step = 1;
    CONWRK.method = 1;
    if (CMDSTA.repeat_mode == 1) CMDSTA.option_word = 23;
    transfer_to_link(ADCOM.menu_return_link);
  }
  std::copy_n(reals, 8, CONREAL.real_params);
  ENTHDR.entity_type = TYPE_RULED_SURFACE;
  ENTHDR.subtype = 0;
  ENTHDR.int_count = 3;
  ENTHDR.real_count = 8;
  transfer_to_link(LINK_SURFACE_MESH_STORE);
}
