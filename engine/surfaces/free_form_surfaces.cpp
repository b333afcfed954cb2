// Free-form surfaces: the command that picks the fixed and the variable
// curves, the mesh check that finds where each pair meets at a defining
// point, the crossing-point record and the surface's store request.
//
// Sections: defining points (no shared words); the command; the mesh check;
// the store.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"

// ---- Defining points

std::int32_t free_form_variable_limit(std::int32_t fixed) {
  // With no fixed curve there is nothing to divide by, so the limit is 0. Up to 6 fixed curves the
  // cap of 30 decides; from 7 on the reals do: 1019 / 35 gives 29, and 30 fixed curves leave room
  // for 6 variable ones.
  if (fixed < 1) return 0;
  // 5ab + 4 reals within 1,023: b at most 1,019 / 5a.
  return std::min(30, 1019 / (5 * fixed));
}

// Picks out of a curve's stored reals the parameters of its defining points. A type not handled
// here gives an empty list, and such a curve then meets no other in the mesh check.
std::vector<float> defining_parameters(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                                       const std::vector<float>& reals) {
  std::vector<float> out;
  // Both the clamp and the end test bound the reading, so a count larger than the stored data
  // gives a shorter list, not a read past the end.
  const auto take = [&](std::int32_t n, std::size_t first, std::size_t stride) {
    for (std::int32_t k = 0; k < std::clamp(n, 0, 1023); ++k) {
      const std::size_t at = first + stride * static_cast<std::size_t>(k);
      if (at >= reals.size()) break;
      out.push_back(reals[at]);
    }
  };
  const auto word = [&](std::size_t k) { return k < ints.size() ? ints[k] : 0; };
  switch (type) {
    // The first parameter is real 9 and the next ones follow every 6 reals: 9, 15, 21.
    case TYPE_PLANAR_SPLINE: take(word(0), 9, 6); break;
    case TYPE_3D_SPLINE:
      if (subtype == 2)
        take(word(0), 2, 7);
      else
        take(word(3), 2, 1);
      break;
    case TYPE_LINE:
    case TYPE_ARC:
    // The first two reals are the parameters taken, so these curves can mesh at just those two
    // points, not somewhere between them.
    case TYPE_CONIC: take(2, 0, 1); break;
    default: break;
  }
  return out;
}

namespace {

// The crossing parameters of the running mesh check, (variable, fixed) per
// crossing, variable curve outer; kept from the check to the store.
std::vector<float> crossings;

// A curve's defining points, model coordinates, with their parameters.
struct DefiningPoint {
  float t;
  float p[3];
};
// Evaluates the curve at each defining parameter and brings the points into the model view, so
// that curves drawn in different views can be compared.
std::vector<DefiningPoint> defining_points(std::int32_t id) {
  eu04(id);
  // A negative count is raised to 0 first; cast to size_t it would ask for an enormous vector.
  std::vector<std::int32_t> ints(static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = entity_int(static_cast<std::int32_t>(k));
  std::vector<float> reals(static_cast<std::size_t>(std::max(ENTHDR.real_count, 0)));
  for (std::size_t k = 0; k < reals.size(); ++k) reals[k] = entity_real(static_cast<std::int32_t>(k));
  const std::vector<float> ts = defining_parameters(ENTHDR.entity_type, ENTHDR.subtype, ints, reals);
  std::vector<DefiningPoint> out;
  for (const float t : ts) {
    float q[3];
    evcur(-1, id, t, q);
    const std::int32_t view = ENTHDR.view;
    if (view != VIEWST.model_view) move_points_between_views(view, VIEWST.model_view, q, 1);
    out.push_back({t, {q[0], q[1], q[2]}});
  }
  return out;
}

// Tests each axis by itself, not the distance: points 0.0009 apart on all three axes coincide,
// although they lie about 0.0016 apart.
bool coincide(const float a[3], const float b[3]) {
  return std::fabs(a[0] - b[0]) <= 0.001f && std::fabs(a[1] - b[1]) <= 0.001f && std::fabs(a[2] - b[2]) <= 0.001f;
}

}  // namespace

// ---- The command

namespace {

// These values travel in CMDSTA.step between links. The mesh check compares with 1 and sets 7 as
// plain numbers, so a change here must be made there too.
enum FreeFormStep : std::int32_t { FREE_START = 1, FIXED_PICK = 3, VARIABLE_PICK = 5, MESH_FAILED = 7 };

// The lists of the two picks: each count at its word, the ids from two
// words on.
constexpr std::int32_t FIXED_LIST_WORD = 42;
// Thirty fixed ids from word 44 on would reach word 73 and run into this list, so the command
// copies the fixed ids to CONWRK before it starts the variable pick.
constexpr std::int32_t VARIABLE_LIST_WORD = 72;

[[noreturn]] void pick_fixed() {
  Prompt36 prompt("Fixed Curves");
  ig01(QUESTION_AREA, prompt);
  set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_3D_SPLINE});
  CMDSTA.pick_mode = 1;
  start_construction_pick(FIXED_PICK, 0, 30, FIXED_LIST_WORD);
}

// CONWRK.fixed_count must be set before this call, because the number of picks allowed depends on
// it: 10 fixed curves allow 20 variable ones.
[[noreturn]] void pick_variable() {
  Prompt36 prompt("Variable Curves");
  ig01(QUESTION_AREA, prompt);
  set_pick_types({TYPE_PLANAR_SPLINE, TYPE_3D_SPLINE});
  CMDSTA.pick_mode = 1;
  start_construction_pick(VARIABLE_PICK, 0, free_form_variable_limit(CONWRK.fixed_count), VARIABLE_LIST_WORD);
}

std::int32_t sequence_number(std::int32_t id) {
  if (!is_live_entity(id)) return 0;
  eu02(id);
  return ENTHDR.seq_no;
}

}  // namespace

// Runs once per step: a pick or a link transfer does not return, and its answer arrives in a new
// call with CMDSTA.step set. That is why cases ending in a pick need no break.
void free_form_surface_cmd() {
  switch (CMDSTA.step) {
    case FIXED_PICK: {
      if (!pick_counts() || CMDSTA.reply < 2) return end_construction_command();
      const std::int32_t n = std::min(CMDSTA.reply, 30);
      CONWRK.fixed_count = n;
      for (std::int32_t k = 0; k < n; ++k) CONWRK.fixed_curves[k] = listed_id(FIXED_LIST_WORD, k + 1);
      pick_variable();
    }
    case VARIABLE_PICK: {
      if (!pick_counts()) {
        // Going back from the variable pick reopens the fixed pick, which replaces the earlier
        // list; other ways out end the command.
        if (CMDSTA.key_status == 0 && CMDSTA.pick_pending == 0) pick_fixed();
        return end_construction_command();
      }
      const std::int32_t n = std::min(CMDSTA.reply, free_form_variable_limit(CONWRK.fixed_count));
      if (n < 2) return end_construction_command();
      CONWRK.variable_count = n;
      for (std::int32_t k = 0; k < n; ++k) CONWRK.variable_curves[k] = listed_id(VARIABLE_LIST_WORD, k + 1);
      show_command_title("Thinking");
      CONWRK.head[1] = 1;  // the mesh check is still to be made
      CMDSTA.drafting_kind = 1;
      // The mesh check hands control straight back to link 125 unless the step is 1.
      CMDSTA.step = FREE_START;
      transfer_to_link(126);
    }
    case MESH_FAILED: {
      // The check left the variable curve in fixed_count and the fixed one
      // in variable_count.
      const Prompt36 message[1] = {Prompt36("Curves Can't Mesh!/")};
      show_message_wait_key(message);
      const std::string pair = "SEQ. NO. " + std::to_string(sequence_number(CONWRK.fixed_count)) + "  SEQ. NO. " +
                               std::to_string(sequence_number(CONWRK.variable_count));
      Prompt36 line(pair);
      ig01(MESSAGE_AREA, line);
      return end_construction_command();
    }
    default:
      ig08(CLEAR_MESSAGE_LINE);
      eg01();
      ICNTL.help_context = surface_help_context(6);
      show_command_title("Free Form Surface");
      pick_fixed();
  }
}

// ---- The mesh check

void free_form_mesh_check() {
  if (CMDSTA.step != 1) transfer_to_link(125);
  CONWRK.head[1] = 2;
  // The list outlives a run, and leftovers would make the store's size test fail.
  crossings.clear();
  const std::int32_t a = std::clamp(CONWRK.fixed_count, 0, 30), b = std::clamp(CONWRK.variable_count, 0, 30);
  std::vector<std::vector<DefiningPoint>> fixed(static_cast<std::size_t>(a));
  // The fixed curves are evaluated once up front, since each variable curve is compared with them
  // again.
  for (std::int32_t i = 0; i < a; ++i) fixed[static_cast<std::size_t>(i)] = defining_points(CONWRK.fixed_curves[i]);
  std::vector<float> points;
  for (std::int32_t j = 0; j < b; ++j) {
    const std::int32_t variable = CONWRK.variable_curves[j];
    const std::vector<DefiningPoint> v = defining_points(variable);
    for (std::int32_t i = 0; i < a; ++i) {
      bool met = false;
      for (const DefiningPoint& pv : v) {
        for (const DefiningPoint& pf : fixed[static_cast<std::size_t>(i)]) {
          // The first match settles a pair, even if the curves meet again, so each pair adds
          // exactly one crossing. The position then follows from the loops: with 3 fixed curves,
          // variable 1 and fixed 2 (from 0) give crossing 1 * 3 + 2 = 5, its parameters at 10 and
          // 11.
          if (!coincide(pv.p, pf.p)) continue;
          crossings.insert(crossings.end(), {pv.t, pf.t});
          points.insert(points.end(), pv.p, pv.p + 3);
          met = true;
          break;
        }
        if (met) break;
      }
      if (!met) {
        // From here both count words hold entity ids and are no use as counts until new picks set
        // them.
        CONWRK.fixed_count = variable;
        CONWRK.variable_count = CONWRK.fixed_curves[i];
        CMDSTA.step = 7;
        transfer_to_link(125);
      }
    }
  }
  CONWRK.head[1] = 1;
  CMDSTA.drafting_kind = 2;
  // The crossing-point record, through the entity store, which comes back.
  CONWRK.int_params[0] = 0;
  CONWRK.int_params[1] = 0;
  CONWRK.int_params[2] = -1;
  // The pick limit keeps the crossings to 203 at most, so no more than 609 reals are copied.
  std::copy(points.begin(), points.end(), CONREAL.real_params);
  ENTHDR.entity_type = -TYPE_POINT_RECORD;
  ENTHDR.subtype = 0;
  ENTHDR.int_count = 3;
  ENTHDR.real_count = static_cast<std::int32_t>(points.size());
  CMDSTA.link = 126;
  transfer_to_link(LINK_STORE_ENTITY);
}

// ---- The store

void store_free_form_surface() {
  const std::int32_t a = std::clamp(CONWRK.fixed_count, 0, 30), b = std::clamp(CONWRK.variable_count, 0, 30);
  const auto ab = static_cast<std::size_t>(a * b);
  // Nothing is stored unless the check left two parameters for every pair and the reals fit the
  // record.
  if (a < 2 || b < 2 || crossings.size() != 2 * ab || 5 * ab + 4 > 1023) return;
  // The last stored entity goes in first, so the crossing-point record must be the latest one
  // stored when this runs.
  std::vector<std::int32_t> ints = {ENTHDR.adcom_last_entity, a, b};
  ints.insert(ints.end(), CONWRK.fixed_curves, CONWRK.fixed_curves + a);
  ints.insert(ints.end(), CONWRK.variable_curves, CONWRK.variable_curves + b);
  // Marks the curves themselves in the store: each header is read, changed and written back before
  // the next is read.
  for (const std::int32_t id : std::vector<std::int32_t>(ints.begin() + 3, ints.end())) {
    eu02(id);
    ENTHDR.flag_19 = 1;
    eu03(id);
  }
  std::vector<float> reals = {0, 0, static_cast<float>(a - 1), static_cast<float>(b - 1)};
  reals.insert(reals.end(), crossings.begin(), crossings.end());
  // Three zero reals per crossing complete the 5ab + 4 layout: 2 fixed and 3 variable curves give
  // 4 + 12 + 18 = 34.
  reals.resize(reals.size() + 3 * ab, 0.0f);
  std::copy(ints.begin(), ints.end(), CONWRK.int_params);
  std::copy(reals.begin(), reals.end(), CONREAL.real_params);
  ENTHDR.entity_type = TYPE_FREE_FORM_SURFACE;
  ENTHDR.subtype = 0;
  ENTHDR.int_count = static_cast<std::int32_t>(ints.size()) + 1;
  ENTHDR.real_count = static_cast<std::int32_t>(reals.size());
  CMDSTA.link = 125;
  CMDSTA.step = 9;  // a repeat ends the command
  transfer_to_link(LINK_SURFACE_MESH_STORE);
}
