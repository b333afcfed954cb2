// "Projected Entities" and "Projection With Surfaced Edges" (links 95 and
// 96): the selected curves are copied and moved along the work view's depth
// by a keyed distance; projection lines join each end, quadrant or vertex
// point of a source to its copy, and in the surfaced mode a ruled surface
// joins each curve to its copy.
//
// Sections: rules without shared words; the prompting command; the engine.
#include "engine/select/projected_entities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/command_prompts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/entity_builders.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Rules

std::vector<float> quadrant_angles(float start, float end) {
  constexpr float QUARTER = 1.57079633f;
  std::vector<float> out;
  if (!std::isfinite(start) || !std::isfinite(end) || end <= start) return out;
  if (std::fabs(end - start - 4 * QUARTER) < 0.0001f)
    return {start + QUARTER, start + 2 * QUARTER, start + 3 * QUARTER};
  // Every multiple of a quarter turn strictly inside the sweep, at most one
  // turn of them.
  const auto first = static_cast<std::int64_t>(std::floor(start / QUARTER)) + 1;
  for (std::int64_t q = first; out.size() < 4; ++q) {
    const float a = static_cast<float>(q) * QUARTER;
    if (a >= end - 0.0001f) break;
    if (a > start + 0.0001f) out.push_back(a);
  }
  return out;
}

std::int32_t end_match_count(const float previous[6], const float ends[6]) {
  std::int32_t m = 0;
  for (int k = 0; k < 2; ++k) {
    std::int32_t same = 0;
    gm07b(&previous[3 * k], &ends[0], 2, same);
    if (same == 1) m += 2;
    gm07b(&previous[3 * k], &ends[3], 2, same);
    if (same == 1) m += 1;
  }
  return m;
}

namespace {

constexpr std::int32_t PARALLEL_PICKING_BIT = 16;
constexpr std::int32_t MOST_SELECTED = 250;
constexpr std::int32_t SELECTED_IDS_AT = 6;
constexpr std::int32_t PROJECTION_TYPES = 0x53E;  // types 1-5, 8 and 10
constexpr std::int32_t HELP_PROJECTED = 47579136;
constexpr std::int32_t HELP_SURFACED = 49348608;
// A batch is drawn once more than this many entities are made; one entity
// adds at most 23, so the display list (256 at once) never overflows.
constexpr std::int32_t BATCH_MADE = 233;
// 2-D strings of more points get no vertex lines.
constexpr std::int32_t MOST_VERTEX_POINTS = 21;

enum ProjectionStep : std::int32_t { STEP_DISTANCE = 2, STEP_SELECTED = 4, STEP_PROJECTED = 5 };

// What the engine keeps across its display batches.
struct ProjectionWork {
  std::int32_t mode = 0;  // 1: ruled surfaces as well
  std::vector<std::int32_t> ids;  // the selected entities
  std::size_t next = 0;  // the next one to project
  std::int32_t state = 0;  // the end-match state, 0-3
  float previous[6] = {};  // work-view ends of the entity before
  float first[6] = {};  // work-view ends of the first entity of a chain
  std::int32_t previous_id = 0;
  float far[3] = {};  // the chain's far end
  float depth = 0;  // the keyed distance
  float tolerance = 0;
  ProgressCounter progress;
  std::vector<std::array<float, 6>> lines;  // projection lines of this batch
  std::int32_t made = 0;
};

ProjectionWork work;

void remember_made(std::int32_t id) {
  if (work.made >= DISPLAY_ID_LIST_SIZE) return;
  display_id_list[work.made++] = id;
}

// Real word k of the current entity (after eu04) changed in its page;
// nothing outside its words.
void set_current_real(std::int32_t k, float value) {
  if (k < 0 || k >= ENTHDR.real_count) return;
  set_page_real(REAL_KIND, ENTHDR.real_offset + k, value);
  mark_page_changed(REAL_KIND);
}

// A work-view point back to model coordinates with its depth raised by d.
void store_work_point(std::int32_t word, const float p[3], float d) {
  const float w[3] = {p[0], p[1], p[2] + d};
  float m[3];
  map15(w, m);
  for (int k = 0; k < 3; ++k) set_current_real(word + k, m[k]);
}

// The projection line from work-view point p to p moved by the distance,
// unless one within the tolerance was made in this batch.
void projection_line(const float p[3]) {
  const float top[3] = {p[0], p[1], p[2] + work.depth};
  std::array<float, 6> line{};
  map15(p, line.data());
  map15(top, line.data() + 3);
  for (const auto& made : work.lines) {
    bool same = true;
    for (int k = 0; k < 6 && same; ++k)
      same = std::fabs(made[static_cast<std::size_t>(k)] - line[static_cast<std::size_t>(k)]) < work.tolerance;
    if (same) return;
  }
  work.lines.push_back(line);
  const float reals[8] = {0, 1, line[0], line[1], line[2], line[3], line[4], line[5]};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
  if (id > 0) remember_made(id);
}

// The intermediate points of source `id` (type and subtype given), in the
// work view.
std::vector<std::array<float, 3>> intermediate_points(std::int32_t id, std::int32_t type, std::int32_t subtype) {
  std::vector<std::array<float, 3>> out;
  eu04(id);
  const std::int32_t view = ENTHDR.view;
  if (type == TYPE_ARC || (type == TYPE_CONIC && subtype == CONIC_ELLIPSE)) {
    for (const float a : quadrant_angles(entity_real(RANGE_START), entity_real(RANGE_END))) {
      float p[6] = {};
      evcur(-1, id, a, p);
      out.push_back({p[0], p[1], p[2]});
    }
  } else if (type == TYPE_2D_STRING && subtype == 1) {
    const auto points = static_cast<std::int32_t>(entity_real(STRING2D_COUNT));
    if (points >= 3 && points <= MOST_VERTEX_POINTS) {
      const float depth = entity_real(STRING2D_DEPTH);
      for (std::int32_t k = 1; k <= points - 2; ++k)
        out.push_back({entity_real(STRING2D_POINTS + 2 * k), entity_real(STRING2D_POINTS + 2 * k + 1), depth});
    }
  }
  if (view != VIEWST.work_view) {
    float m[12];
    gm14(view, VIEWST.work_view, m);
    for (auto& p : out) {
      float q[3];
      gm15(p.data(), m, q);
      p = {q[0], q[1], q[2]};
    }
  }
  return out;
}

bool planar(std::int32_t type) { return type >= TYPE_ARC && type <= TYPE_2D_STRING; }

// Whether the planar entity's own depth axis points away from the work
// view's.
bool faces_away(std::int32_t view) {
  if (view == VIEWST.work_view) return false;
  float m[12];
  gm14(view, VIEWST.work_view, m);
  const float o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  float a[3], b[3];
  gm15(o, m, a);
  gm15(z, m, b);
  return b[2] - a[2] < 0;
}

// Moves the copy by the distance; false when it was a line seen end-on and
// is gone.
bool move_copy(std::int32_t copy, std::int32_t type, const float ends[6]) {
  eu04(copy);
  const float d = planar(type) && faces_away(ENTHDR.view) ? -work.depth : work.depth;
  switch (type) {
    case TYPE_LINE: {
      std::int32_t same = 0;
      gm07b(&ends[0], &ends[3], 2, same);
      if (same == 1) {
        eu15(copy);
        return false;
      }
      store_work_point(LINE_START, &ends[0], d);
      store_work_point(LINE_END, &ends[3], d);
      return true;
    }
    case TYPE_ARC: set_current_real(ARC_DEPTH, entity_real(ARC_DEPTH) + d); return true;
    case TYPE_CONIC: set_current_real(CONIC_DEPTH, entity_real(CONIC_DEPTH) + d); return true;
    case TYPE_PLANAR_SPLINE: set_current_real(SPLINE_DEPTH, entity_real(SPLINE_DEPTH) + d); return true;
    case TYPE_2D_STRING: set_current_real(STRING2D_DEPTH, entity_real(STRING2D_DEPTH) + d); return true;
    case TYPE_3D_STRING: {
      const std::vector<std::int32_t> ints = current_entity_ints();
      const std::int32_t records =
          ints.empty() ? 0 : std::clamp(ints[0], 0, static_cast<std::int32_t>(ints.size()) - 1);
      for (std::int32_t r = 1; r <= records; ++r) {
        const std::int32_t record = ints[static_cast<std::size_t>(r)];
        if (!is_live_entity(record)) continue;
        eu04(record);
        if (ENTHDR.entity_type != TYPE_POINT_RECORD || ENTHDR.int_count < 2) continue;
        const std::int32_t stride = entity_int(RECORD_LAYOUT) >= 3 ? 6 : 3;
        const std::int32_t points = std::clamp(entity_int(RECORD_POINTS), 0, ENTHDR.real_count / stride);
        for (std::int32_t k = 0; k < points; ++k) {
          const float m[3] = {entity_real(stride * k), entity_real(stride * k + 1), entity_real(stride * k + 2)};
          float w[3];
          map16(m, w);
          store_work_point(stride * k, w, work.depth);
        }
      }
      return true;
    }
    case TYPE_COMPOSITE:
    case TYPE_NO_GEOMETRY:
    case TYPE_3D_SPLINE: return true;
    default: store_work_point(POINT_XYZ, &ends[0], d); return true;
  }
}

// The ruled surface between source and copy.
void ruled_surface(std::int32_t source, std::int32_t copy) {
  float reals[8] = {0, 0, 1, 1, 0, 0, 0, 0};
  const std::int32_t pair[2] = {source, copy};
  for (int k = 0; k < 2; ++k) {
    eu04(pair[k]);
    reals[4 + 2 * k] = entity_real(RANGE_START);
    reals[5 + 2 * k] = entity_real(RANGE_END);
    eu02(pair[k]);
    ENTHDR.flag_19 = 1;
    eu03(pair[k]);
  }
  const std::int32_t ints[2] = {source, copy};
  std::int32_t id = 0;
  store_surface_mesh({TYPE_RULED_SURFACE, 0, 2, 3, 8}, ints, reals, id);
  if (id > 0) remember_made(id);
}

// The far end a chain closes on, as the continuity test after the second
// member of a chain needs it.
void chain_far_end(std::int32_t current, const float ends[6]) {
  std::int32_t pair[2] = {work.previous_id, current};
  orient_line_chain(2, pair);
  const float* far = pair[0] < 0 ? &work.first[3] : &work.first[0];
  std::copy_n(far, 3, work.far);
  std::int32_t same = 0;
  gm07b(work.far, pair[1] < 0 ? &ends[0] : &ends[3], 2, same);
  work.state = same == 1 ? 0 : 2;
}

// Projects one source; its made entities join the made list.
void project_one(std::int32_t id) {
  show_percent_complete(work.progress.advance());
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  std::int32_t copy = id;
  dupl(copy);
  copy = ENTHDR.adcom_last_entity;
  if (copy < 1) return;
  remember_made(copy);
  float ends[6];
  gm05ca(copy, ends);

  std::int32_t m = 0;
  if (work.state != 0) {
    m = end_match_count(work.previous, ends);
    if (m == 1 || m == 2) {
      std::int32_t same = 0;
      gm07b(work.far, m == 1 ? &ends[0] : &ends[3], 2, same);
      if (same == 1) m = work.state = 3;
    } else {
      work.state = std::min(m, 3);
    }
  }
  if (!move_copy(copy, type, ends)) {
    --work.made;
    return;
  }
  if (work.mode == 1 && type != TYPE_COMPOSITE && type != TYPE_NO_GEOMETRY && type != TYPE_3D_SPLINE)
    ruled_surface(id, copy);

  if (type != TYPE_COMPOSITE && type != TYPE_NO_GEOMETRY && type != TYPE_3D_SPLINE) {
    if (m == 0 || m == 1) projection_line(&ends[0]);
    if (m == 0) {
      for (const auto& p : intermediate_points(id, type, subtype)) projection_line(p.data());
    }
    if (m == 0 || m == 2) projection_line(&ends[3]);
  }

  switch (work.state) {
    case 1: chain_far_end(id, ends); break;
    case 2: break;
    case 3: work.state = 0; break;
    default:
      work.state = 1;
      std::copy_n(ends, 6, work.first);
      // No far end until the chain has two members.
      std::fill_n(work.far, 3, 3.4e38f);
      break;
  }
  std::copy_n(ends, 6, work.previous);
  work.previous_id = id;
}

[[noreturn]] void display_batch() {
  Prompt36 text("Displaying Entities");
  ig01(QUESTION_AREA, text);
  work.lines.clear();
  std::int32_t n = -work.made;
  eg08(n);
}

}  // namespace

// ---- The prompting command

namespace {

// Asks the distance; false when the command ends: the back key ends it,
// and OK with the distance as offered goes on with it.
bool ask_depth() {
  show_message_line(work.mode == 0 ? "Projected Entities" : "Surfaced Projection");
  ICNTL.help_context = work.mode == 0 ? HELP_PROJECTED : HELP_SURFACED;
  CMDSTA.step = 3;
  eg02(0);
  const float preset[1] = {SYSMOD.projection_depth};
  float out[6] = {};
  if (ask_form(83, 0, preset, out) == FormAnswer::BACK) return false;
  SYSMOD.projection_depth = std::isfinite(out[0]) ? out[0] : 0.0f;
  return true;
}

[[noreturn]] void select_sources() {
  CMDSTA.modal_bits |= PARALLEL_PICKING_BIT;
  CMDSTA.step = STEP_SELECTED;
  eg02(0);
  CMDSTA.type_mask[0] = PROJECTION_TYPES;
  ig10(MOST_SELECTED, 8, SELECTED_IDS_AT, 1);
}

void end_projection_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = 1;
  CMDSTA.skip_selected = 0;
}

}  // namespace

void prompt_projection_entities() {
  switch (CMDSTA.step) {
    case STEP_SELECTED: {
      CMDSTA.modal_bits &= ~PARALLEL_PICKING_BIT;
      if (CMDSTA.key_status > 0) return end_projection_command();
      if (CMDSTA.key_status == 0 || CMDSTA.reply < 1) {
        if (!ask_depth()) return end_projection_command();
        select_sources();
      }
      const std::int32_t count = std::min(CMDSTA.reply, MOST_SELECTED);
      work.ids.clear();
      for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t id = listed_id(SELECTED_IDS_AT, k);
        if (is_live_entity(id)) work.ids.push_back(id);
      }
      ig08(CLEAR_MESSAGE_LINE);
      eg01();
      CMDSTA.step = STEP_PROJECTED;
      CMDSTA.link = 2;
      CMDSTA.skip_selected = 0;
      work.next = 0;
      CONWRK.head[3] = 1;  // the engine's first entry
      transfer_to_link(CMDSTA.next_link);
    }
    case STEP_DISTANCE:
    case STEP_PROJECTED: break;
    default: work.mode = CMDSTA.reply == 1 ? 1 : 0; break;
  }
  if (!ask_depth()) return end_projection_command();
  select_sources();
}

// ---- The engine

void project_entities_along_depth() {
  work.made = 0;
  work.lines.clear();
  if (CONWRK.head[3] == 1) {
    CONWRK.head[3] = 2;
    work.state = 0;
    const float t = std::max(CMDSTA.point_tolerance, 0.0f);
    work.tolerance = std::max(t * std::sqrt(t), 1e-6f);
    work.depth = SYSMOD.projection_depth;
    work.progress.start(static_cast<std::int32_t>(work.ids.size()));
    show_message_line("Projecting Entities");
    Prompt36 blank("    Percent Complete");
    ig01(QUESTION_AREA, blank);
  }
  CMDSTA.link = 96;
  while (work.next < work.ids.size()) {
    const std::int32_t id = work.ids[work.next++];
    if (is_live_entity(id)) project_one(id);
    if (work.made > BATCH_MADE && work.next < work.ids.size()) display_batch();
  }
  CMDSTA.sub_item = 3;
  ig08(CLEAR_MESSAGE_LINE);
  display_batch();
}
