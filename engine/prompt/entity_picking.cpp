// Interactive entity selection: the selection request (ig10) and the pick loop (ig09) with its points.
//
// Sections: decisions; CONWRK words; the filter; points made while picking;
// ig09; ig10.
#include "engine/prompt/entity_picking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/point_engine.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/grid_snap.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/line_arc_string.h"
#include "engine/select/nearest_pick.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/select/selection_stream.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/entity_sets.h"
#include "engine/store/saved_state.h"

ImplicitPointSlots implicit_point_slots;

bool implicit_slot_point_alive(std::int32_t id) {
  if (id <= 0) return false;
  std::int32_t not_header = 1;
  eu30(id, not_header);
  if (not_header != 0 || !is_live_entity(id)) return false;
  eu02(id);
  return ENTHDR.entity_type == TYPE_POINT && ENTHDR.flag_22 != 0;
}

// ---- Decisions ----

std::int32_t free_implicit_slot(const ImplicitPointSlots& slots) {
  for (std::int32_t k = 2; k >= 0; --k)
    if (slots.slot[k] == 0) return k;
  return -1;
}

std::int32_t next_implicit_turn(std::int32_t turn) { return (std::clamp(turn, 0, 2) + 1) % 3; }

std::int32_t remove_picked_id(std::span<std::int32_t> ids, std::int32_t count, std::int32_t id) {
  const std::int32_t n = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(ids.size()));
  for (std::int32_t k = 0; k < n; ++k) {
    if (ids[static_cast<std::size_t>(k)] != id) continue;
    std::copy(ids.begin() + k + 1, ids.begin() + n, ids.begin() + k);
    return count - 1;
  }
  return count;
}

// ---- CONWRK words ----

namespace {
constexpr std::int32_t CONWRK_HEAD_WORDS = 10;
constexpr std::int32_t CONWRK_LIST_WORDS = CONWRK_HEAD_WORDS + 4096;
}  // namespace

std::int32_t* conwrk_word(std::int32_t k) {
  if (k < 1 || k > CONWRK_LIST_WORDS) return nullptr;
  if (k <= CONWRK_HEAD_WORDS) return &CONWRK.head[k - 1];
  return &CONWRK.int_params[k - CONWRK_HEAD_WORDS - 1];
}

std::int32_t conwrk_words_from(std::int32_t k) {
  if (k < 1 || k > CONWRK_LIST_WORDS) return 0;
  return CONWRK_LIST_WORDS - k + 1;
}

namespace {

// ---- The filter ----

constexpr std::int32_t POINTS_BIT = 1 << 1;
constexpr std::int32_t COMPOSITE_BIT = 1 << 6;
constexpr std::int32_t GROUP_BIT = 1 << 15;
constexpr std::int32_t CURVE_TYPES = 0xF7C;  // types 2-6 and 8-11

constexpr std::int32_t KEY_TAB = 9;

// The filter as the pick sequence found it; kept across the re-entries
// after a point was made.
std::int32_t saved_filter[6] = {0, 0, 0, 0, 0, 0};

void save_filter() {
  std::copy(CMDSTA.type_mask, CMDSTA.type_mask + 4, saved_filter);
  std::copy(CMDSTA.class_mask, CMDSTA.class_mask + 2, saved_filter + 4);
}
void restore_filter() {
  std::copy(saved_filter, saved_filter + 4, CMDSTA.type_mask);
  std::copy(saved_filter + 4, saved_filter + 6, CMDSTA.class_mask);
}
bool filter_admits_nothing() {
  return std::all_of(CMDSTA.type_mask, CMDSTA.type_mask + 4, [](std::int32_t w) { return w == 0; }) &&
         CMDSTA.class_mask[0] == 0 && CMDSTA.class_mask[1] == 0;
}
bool points_only() { return CMDSTA.type_mask[0] == POINTS_BIT && CMDSTA.type_mask[1] == 0 && CMDSTA.type_mask[2] == 0; }

// The entity nearest the cursor, 0 when none is in range. The pending word
// stays 1 when nothing was found, as the pick link reads it.
std::int32_t pick_at_cursor() {
  CMDSTA.pick_pending = 1;
  std::int32_t id = 0;
  pick_nearest_entity(id);
  if (id != 0) CMDSTA.pick_missed = 0;
  return id;
}

// ---- Points made while picking ----

struct Candidate {
  float p[3];
};

float distance2(const float* p, const float* cursor) {
  const float dx = p[0] - cursor[0], dy = p[1] - cursor[1];
  return dx * dx + dy * dy;
}

// Points given in the plane of the current entity's view (x, y at `depth`),
// moved into the current view.
std::vector<Candidate> from_entity_view(const std::vector<PlanePoint>& points, float depth) {
  float m[12];
  gm14(ENTHDR.view, VIEWST.current_view, m);
  std::vector<Candidate> out;
  for (const PlanePoint& q : points) {
    const float p[3] = {q[0], q[1], depth};
    Candidate c;
    gm15(p, m, c.p);
    out.push_back(c);
  }
  return out;
}

PlanePoint midpoint(const PlanePoint& a, const PlanePoint& b) { return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2}; }

// A 2-D string: every vertex and every segment midpoint.
std::vector<Candidate> string2d_candidates(std::int32_t id) {
  eu04(id);
  const std::int32_t n = string2d_point_count();
  std::vector<PlanePoint> points;
  for (std::int32_t k = 0; k < n; ++k) {
    const PlanePoint v = {entity_real(STRING2D_POINTS + 2 * k), entity_real(STRING2D_POINTS + 2 * k + 1)};
    if (k > 0) points.push_back(midpoint(points.back(), v));
    points.push_back(v);
  }
  return from_entity_view(points, entity_real(STRING2D_DEPTH));
}

// A line/arc string: the vertices and segment midpoints of its line runs,
// the end points of its arcs.
std::vector<Candidate> line_arc_string_candidates(std::int32_t id) {
  eu04(id);
  std::vector<std::int32_t> ints(static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = entity_int(static_cast<std::int32_t>(k));
  const std::int32_t real_count = std::max(ENTHDR.real_count, 0);
  std::vector<PlanePoint> points;
  for (const StringRun& run : line_arc_string_runs(ints, real_count)) {
    if (!run.arcs) {
      for (std::int32_t k = 0; k <= run.count; ++k) {
        const PlanePoint v = {entity_real(run.first + 2 * k), entity_real(run.first + 2 * k + 1)};
        if (k > 0) points.push_back(midpoint(points.back(), v));
        points.push_back(v);
      }
      continue;
    }
    for (std::int32_t k = 0; k < run.count; ++k) {
      const std::int32_t w = run.first + 5 * k;
      const float cx = entity_real(w + 2), cy = entity_real(w + 3), r = entity_real(w + 4);
      for (const std::int32_t end : {w, w + 1}) {
        const float a = entity_real(end) * CMDSTA.deg_to_rad;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
      }
    }
  }
  return from_entity_view(points, entity_real(0));
}

// Points of a curve that an implicit point may take, in the current view.
std::vector<Candidate> implicit_candidates(std::int32_t id) {
  std::vector<Candidate> out;
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_2D_STRING) return string2d_candidates(id);
  if (type == TYPE_LINE_ARC_STRING) return line_arc_string_candidates(id);
  if (type == TYPE_LINE) {
    float ends[6];
    gm05b(id, ends);
    out.push_back({{ends[0], ends[1], ends[2]}});
    out.push_back({{ends[3], ends[4], ends[5]}});
    out.push_back({{(ends[0] + ends[3]) / 2, (ends[1] + ends[4]) / 2, (ends[2] + ends[5]) / 2}});
    return out;
  }
  if (type == TYPE_ARC) {
    float arc[4];  // centre x, y, depth, radius in the arc's own view
    gm04a(id, arc);
    float range[6];
    gm05c(id, range);
    const std::int32_t arc_view = ENTHDR.view;
    float m[12];
    gm14(arc_view, VIEWST.current_view, m);
    // A full circle starts and ends at one point.
    const bool full = std::fabs(range[0] - range[3]) < 1e-6f && std::fabs(range[1] - range[4]) < 1e-6f;
    if (full) {
      const float r = arc[3];
      const float local[5][3] = {{arc[0] + r, arc[1], arc[2]},
                                 {arc[0], arc[1] + r, arc[2]},
                                 {arc[0] - r, arc[1], arc[2]},
                                 {arc[0], arc[1] - r, arc[2]},
                                 {arc[0], arc[1], arc[2]}};
      for (const auto& q : local) {
        Candidate c;
        gm15(q, m, c.p);
        out.push_back(c);
      }
      return out;
    }
  }
  std::int32_t curve[6] = {id};
  float near[3] = {CMDSTA.pick_point_box[0], CMDSTA.pick_point_box[1], 0};
  build_point_entity(POINT_IMPLICIT, POINT_ENDPOINT, curve, near, CMDSTA.work_depth);
  out.push_back({{near[0], near[1], near[2]}});
  return out;
}

// The new place of an implicit point, in the current view: the candidate
// nearest the cursor, or the intersection with a second curve there.
bool choose_implicit_point(float point[3]) {
  const std::int32_t saved_word0 = CMDSTA.type_mask[0];
  CMDSTA.type_mask[0] = CURVE_TYPES;
  const std::int32_t first = pick_at_cursor();
  if (first == 0) {
    CMDSTA.type_mask[0] = saved_word0;
    return false;
  }
  eu02(first);
  std::int32_t second = 0;
  if (ENTHDR.entity_type != TYPE_LINE_ARC_STRING) {
    // The first curve is selected for a moment so that the second pick
    // passes over it.
    const std::int32_t saved_mode = ICNTL.select_mode;
    const std::int32_t saved_skip = CMDSTA.skip_selected;
    ICNTL.select_mode = 1;
    CMDSTA.skip_selected = 1;
    eg07(first, 1);
    second = pick_at_cursor();
    eg07(first, 0);
    // The crossing routine reads a line/arc string's runs as member ids: no
    // crossing with one.
    if (second != 0) {
      eu02(second);
      if (ENTHDR.entity_type == TYPE_LINE_ARC_STRING) second = 0;
    }
    ICNTL.select_mode = saved_mode;
    CMDSTA.skip_selected = saved_skip;
    CMDSTA.pick_missed = 0;
  }
  CMDSTA.type_mask[0] = saved_word0;

  const float* cursor = CMDSTA.pick_point_box;
  std::vector<Candidate> candidates = implicit_candidates(first);
  if (second != 0) {
    const std::int32_t saved_option = CMDSTA.option_word;
    const std::int32_t ids[2] = {first, second};
    float crossing[2];
    gm02b(ids, cursor, crossing);
    if (CMDSTA.option_word != 1 && !candidates.empty())
      candidates.push_back({{crossing[0], crossing[1], candidates.front().p[2]}});
    CMDSTA.option_word = saved_option;
  }
  if (candidates.empty()) return false;
  const Candidate* best = &candidates.front();
  for (const Candidate& c : candidates)
    if (distance2(c.p, cursor) < distance2(best->p, cursor)) best = &c;
  std::copy(best->p, best->p + 3, point);
  return true;
}

// Stores the implicit point at `model` and returns its id.
std::int32_t place_implicit_point(const float model[3]) {
  std::int32_t id = 0, status = 0;
  if (ATTMOD.implicit_point_mode != 0) {
    eu11(TYPE_POINT, 0, 0, nullptr, 3, model, id, status);
    return id;
  }
  ImplicitPointSlots& s = implicit_point_slots;
  // At most one pass frees a dead slot; the second finds a free one.
  for (int round = 0; round < 2; ++round) {
    const std::int32_t free = free_implicit_slot(s);
    if (free >= 0) {
      eu11(TYPE_POINT, 0, 0, nullptr, 3, model, id, status);
      eu02(id);
      ENTHDR.flag_22 = 1;
      eu03(id);
      s.slot[free] = id;
      return id;
    }
    const std::int32_t t = std::clamp(s.turn, 0, 2);
    if (!implicit_slot_point_alive(s.slot[t])) {
      s.slot[t] = 0;
      continue;
    }
    id = s.slot[t];
    eu11a(id, 0, nullptr, 3, model, status);
    eu02(id);
    ENTHDR.flag_22 = 1;
    eu03(id);
    ENTHDR.adcom_last_entity = id;
    s.turn = next_implicit_turn(t);
    return id;
  }
  return id;
}

// A point made while picking becomes the pick once its creation has ended:
// the command calls ig09 again, which goes on with it.
[[noreturn]] void end_point_creation(std::int32_t id) {
  CMDSTA.pick_id = id;
  CMDSTA.pick_missed = 0;
  CMDSTA.key_status = -1;
  SYSMOD.pick_resume = 1;
  eg08(id);
}

// 'X': a point on the work plane under the cursor.
[[noreturn]] void make_work_plane_point() {
  float on_plane[3], model[3];
  map17(CMDSTA.cursor_pixel, on_plane);
  map15(on_plane, model);
  std::int32_t id = 0, status = 0;
  eu11(TYPE_POINT, 0, 0, nullptr, 3, model, id, status);
  end_point_creation(id);
}

// ---- ig09 ----

enum class Next { WAIT, ACCEPTED, FINISH };

// Shows a picked entity selected (or not) and records it.
Next accept_pick(std::int32_t id, std::int32_t list) {
  const bool adding = ICNTL.select_mode == 1;
  CMDSTA.pick_id = id;
  if (adding) ++CMDSTA.pick_count;
  eu02(id);
  if ((CMDSTA.type_mask[0] & (COMPOSITE_BIT | GROUP_BIT)) != 0 || ENTHDR.entity_type == TYPE_LINE_ARC_STRING) {
    highlight_entity_and_members(id);
  } else {
    if (adding) {
      // An entity picked again while it is selected (commands that take the
      // same curve twice) already shows its exclusive-or mark: a second one
      // would take it off, and taking the entity out of the set later would
      // leave a mark standing where the drawing has none.
      const bool was_selected = ENTHDR.selected != 0;
      if (ATTMOD.highlight_mode == 1) gru12a(id, 1);
      eg07(id, 1);
      if (ATTMOD.highlight_mode != 1 && !was_selected) show_selection_look(id);
    } else {
      eg07(id, 0);
    }
  }
  if (list == 0) {
    CMDSTA.reply = id;
    return Next::FINISH;
  }
  // A run that records no ids feeds the request's stream when it has one.
  if (list < 0 && adding) append_to_selection_stream(id);
  if (list > 0) {
    if (adding) {
      if (std::int32_t* w = conwrk_word(list + CMDSTA.pick_count - 1)) *w = id;
    } else {
      // Only an id that the list holds leaves it; the others stay put.
      std::vector<std::int32_t> ids;
      const std::int32_t n = std::min(CMDSTA.pick_count, conwrk_words_from(list));
      for (std::int32_t k = 0; k < n; ++k) ids.push_back(*conwrk_word(list + k));
      const std::int32_t left = remove_picked_id(ids, n, id);
      for (std::int32_t k = 0; k < n; ++k) *conwrk_word(list + k) = ids[static_cast<std::size_t>(k)];
      if (left < n) CMDSTA.pick_count = std::max(CMDSTA.pick_count - 1, 0);
    }
  }
  return Next::ACCEPTED;
}

void finish_pick(std::int32_t list) {
  ig08(CLEAR_QUESTION_COLUMN);
  if (list != 0) CMDSTA.reply = CMDSTA.pick_count;
  CMDSTA.pick_count = 0;
  CMDSTA.pick_id = 0;
  CMDSTA.pick_unselected = 0;
  CMDSTA.pick_max = 0;
  restore_filter();
  CMDSTA.option_word = 0;
}

// The most a pick sequence takes: |list|, or the count in CONWRK word list,
// held to the words the list has room for.
std::int32_t pick_limit(std::int32_t list) {
  if (list > 0) {
    const std::int32_t* w = conwrk_word(list);
    const std::int32_t asked = w ? *w : 0;
    return std::clamp(asked, 0, conwrk_words_from(list));
  }
  return list == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : std::abs(list);
}

}  // namespace

void ig09(PromptRef prompt, std::int32_t list) {
  Next next = Next::WAIT;
  if (SYSMOD.pick_resume == 1) {
    SYSMOD.pick_resume = 0;
    next = accept_pick(CMDSTA.pick_id, list);
  } else {
    if (filter_admits_nothing() && ATTMOD.grid_snap_mode == 0) {
      CMDSTA.reply = -2;
      CMDSTA.key_status = 0;
      CMDSTA.option_word = 0;
      return;
    }
    if (SYSMOD.pick_preset == 0) ig01(QUESTION_AREA, prompt);
    save_filter();
    CMDSTA.reply = 0;
    const std::int32_t limit = pick_limit(list);
    if (CMDSTA.pick_max <= 0) CMDSTA.pick_max = limit;
    if (list > 0) CMDSTA.pick_max = std::min(CMDSTA.pick_max, conwrk_words_from(list));
  }

  for (;;) {
    if (next == Next::FINISH) break;
    if (next == Next::ACCEPTED && CMDSTA.pick_count >= CMDSTA.pick_max) break;
    next = Next::WAIT;

    CMDSTA.input_mask = 4;
    restore_filter();
    // A preset pick reads no key, so the answer of an earlier wait must not
    // end it.
    const bool preset = SYSMOD.pick_preset != 0;
    if (!preset) {
      std::int32_t event_class = 0, answer = 0;
      gru03(event_class, answer);
    }
    if (!preset && CMDSTA.key_status == 1) break;
    if (!preset && CMDSTA.key_status == 0) {
      if (CMDSTA.pick_count > 0 && CMDSTA.pick_id != 0) {
        eg07(CMDSTA.pick_id, ICNTL.select_mode == 1 ? 0 : 1);
        --CMDSTA.pick_count;
        CMDSTA.pick_unselected = CMDSTA.pick_id;
        CMDSTA.pick_id = 0;
        continue;
      }
      break;
    }

    CMDSTA.pick_missed = 1;
    map06(CMDSTA.cursor_pixel, CMDSTA.pick_point_box);

    if (SYSMOD.pick_preset != 0) {
      const std::int32_t id = ENTHDR.adcom_last_entity;
      SYSMOD.pick_preset = 0;
      CMDSTA.pick_missed = 0;
      if (list != 0 && CMDSTA.pick_max - CMDSTA.pick_count > 1) ig01(QUESTION_AREA, prompt);
      next = accept_pick(id, list);
      continue;
    }

    const std::int32_t key = SYSMOD.last_key;
    if (key == KEY_TAB) transfer_to_link(LINK_POSITION_INPUT);
    if ((key == 'X' || key == 'x') && (CMDSTA.type_mask[0] & POINTS_BIT) != 0) {
      if (ATTMOD.grid_snap_mode == 0 && SYSMOD.grid_state != 4 && SYSMOD.grid_on == 1) snap_cursor_to_grid();
      std::int32_t edge_on = 0;
      work_plane_edge_on(edge_on);
      if (edge_on == 0) make_work_plane_point();
    } else if ((key == 'I' || key == 'i') && points_only()) {
      float point[3];
      if (!choose_implicit_point(point)) break;
      float model[3];
      map05(point, model);
      end_point_creation(place_implicit_point(model));
    }

    const std::int32_t id = pick_at_cursor();
    if (id == 0) break;
    next = accept_pick(id, list);
  }
  finish_pick(list);
}

// ---- ig10 ----

void ig10(std::int32_t count, std::int32_t mode, std::int32_t kind, std::int32_t list) {
  CMDSTA.previous_link = CMDSTA.link;
  ADCOM.select_wanted = count;
  ADCOM.select_kind = mode;
  ADCOM.select_list_offset = kind;
  ADCOM.select_extra = list;
  CMDSTA.select_step = 1;
  CMDSTA.pick_pending = 1;
  open_selection_stream();
  if (mode != 1 || CMDSTA.force_select_menu != 0) transfer_to_link(LINK_SELECT_ENTITIES);
  ICNTL.select_mode = 1;
  ADCOM.select_done = 0;
  ADCOM.select_submode = 2;
  transfer_to_link(LINK_PICK_AT_CROSSHAIR);
}
