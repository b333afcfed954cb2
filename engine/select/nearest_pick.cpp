// Nearest-entity picking: the filters, the walk and the view switch.
#include "engine/select/nearest_pick.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/pick_measure.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_tests.h"

std::int32_t pick_view_switched = 0;
float pick_depth = 0.0f;
float previous_pick_depth = 0.0f;

namespace {

constexpr std::int32_t FAR_AWAY = 25000;
constexpr std::int32_t PARALLEL_VIEW_RULE = 16;
constexpr std::int32_t VIEWPORT_WORDS = 5;
constexpr std::int32_t SAVED_VIEWPORTS = 4;
constexpr std::int32_t VIEWPORT_MARGIN = 6;
constexpr std::int32_t MAPPING_WORDS = 34;

// The commands whose picks refuse group members in the 'P' position mode.
constexpr std::int32_t LINK_3 = 3, LINK_13 = 13;

static_assert(offsetof(ViewstBlock, window_max) + 2 * sizeof(float) - offsetof(ViewstBlock, scale) ==
              MAPPING_WORDS * sizeof(float));

bool never_picked(std::int32_t type) {
  return type < TYPE_POINT || type == TYPE_POINT_RECORD || type == TYPE_PROPERTY || type == TYPE_ATTRIBUTE ||
         type == TYPE_TOOL || type > 50;
}

// Group members pass in the 'I' position mode, and in the 'P' mode except
// for the picks of command 3 items 1-2 and command 13 item 3.
bool members_pass() {
  const std::int32_t key = SYSMOD.position_key;
  if (key == 'I' || key == 'i') return true;
  if (key != 'P' && key != 'p') return false;
  const std::int32_t asking = CMDSTA.previous_link, item = CMDSTA.sub_item;
  return !((asking == LINK_3 && (item == 1 || item == 2)) || (asking == LINK_13 && item == 3));
}

// The filters, on the header eu02 left in ENTHDR.
bool pick_candidate(std::int32_t id) {
  const std::int32_t type = ENTHDR.entity_type;
  if (never_picked(type) || ENTHDR.flag_18 != 0) return false;
  if (!passes_pick_masks(type, ENTHDR.field_26_31, ENTHDR.flag_22 != 0, CMDSTA.type_mask, CMDSTA.class_mask))
    return false;
  const bool member = ENTHDR.field_w3_10 != 0;
  if (SYSMOD.pick_members_only != 0) return member && id != CMDSTA.pick_exclude;
  if (member && !members_pass()) return false;

  const bool selected = ENTHDR.selected != 0;
  // Removing from the set picks only selected entities.
  const bool takes = selected || ICNTL.select_mode != 0;
  if (!passes_parallel_view_rule(type)) return false;
  if (!takes) return false;
  if (ICNTL.select_mode == 1 && CMDSTA.skip_selected == 1 && selected) return false;
  if (ICNTL.property_pick_only != 0 && ENTHDR.field_w3_26 == 0) return false;
  return id != CMDSTA.pick_exclude;
}

}  // namespace

bool passes_parallel_view_rule(std::int32_t type) {
  const bool planar = type >= TYPE_ARC && type <= TYPE_3D_SPLINE;
  const bool exempt_arc = type == TYPE_ARC && CMDSTA.previous_link == LINK_MIRROR;
  if ((CMDSTA.modal_bits & PARALLEL_VIEW_RULE) == 0 || !planar || ENTHDR.view == VIEWST.work_view || exempt_arc)
    return true;
  std::int32_t parallel = 0;
  test_views_parallel(ENTHDR.view, VIEWST.work_view, parallel);
  return parallel != 0;
}

namespace {

// The view words a pick in another viewport changes.
struct ViewportWords {
  std::int32_t current_viewport = 0;
  std::int32_t viewport_code = 0;
  std::int32_t current_view = 0;
  std::int32_t screen_min[2] = {};
  std::int32_t screen_max[2] = {};
  float mapping[MAPPING_WORDS] = {};
  float layout_words[8] = {};
  std::int32_t view_table[SAVED_VIEWPORTS * VIEWPORT_WORDS] = {};
};

ViewportWords save_viewport_words() {
  ViewportWords w;
  w.current_viewport = VIEWST.active_slot;
  w.viewport_code = VIEWST.viewport_code;
  w.current_view = VIEWST.current_view;
  std::copy(std::begin(VIEWST.screen_min), std::end(VIEWST.screen_min), w.screen_min);
  std::copy(std::begin(VIEWST.screen_max), std::end(VIEWST.screen_max), w.screen_max);
  std::memcpy(w.mapping, &VIEWST.scale, sizeof w.mapping);
  std::copy(std::begin(CMDSTA.layout_extents), std::end(CMDSTA.layout_extents), w.layout_words);
  std::copy_n(VIEWST.view_table, std::size(w.view_table), w.view_table);
  return w;
}

void restore_viewport_words(const ViewportWords& w) {
  VIEWST.active_slot = w.current_viewport;
  VIEWST.viewport_code = w.viewport_code;
  VIEWST.current_view = w.current_view;
  std::copy(std::begin(w.screen_min), std::end(w.screen_min), VIEWST.screen_min);
  std::copy(std::begin(w.screen_max), std::end(w.screen_max), VIEWST.screen_max);
  layout_view_viewports();
  std::memcpy(&VIEWST.scale, w.mapping, sizeof w.mapping);
  std::copy(std::begin(w.layout_words), std::end(w.layout_words), CMDSTA.layout_extents);
  std::copy(std::begin(w.view_table), std::end(w.view_table), VIEWST.view_table);
}

// The viewport (1-4) whose screen box, widened by 6 pixels, holds the
// cursor, other than the current viewport showing the current view; 0 when
// there is none.
std::int32_t viewport_under_cursor() {
  const std::int32_t x = CMDSTA.cursor_pixel[0], y = CMDSTA.cursor_pixel[1];
  const std::int32_t count = std::min(VIEWST.view_count, SAVED_VIEWPORTS);
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t* e = VIEWST.view_table + (i - 1) * VIEWPORT_WORDS;
    if (i == VIEWST.active_slot && e[0] == VIEWST.current_view) continue;
    if (x >= e[1] - VIEWPORT_MARGIN && x <= e[3] + VIEWPORT_MARGIN && y >= e[2] - VIEWPORT_MARGIN &&
        y <= e[4] + VIEWPORT_MARGIN)
      return i;
  }
  return 0;
}

void switch_to_viewport(std::int32_t i) {
  VIEWST.active_slot = i;
  VIEWST.viewport_code = 19 + 2 * i;
  VIEWST.current_view = VIEWST.view_table[(i - 1) * VIEWPORT_WORDS];
  layout_view_viewports();
}

// After a pick in another viewport: the point of the picked curve nearest
// to the cursor there, in model coordinates; false for an entity that is not
// a curve of types 2-5 or 10.
bool picked_curve_point(std::int32_t id, float model[3]) {
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (!((type >= TYPE_LINE && type <= TYPE_PLANAR_SPLINE) || type == TYPE_3D_STRING)) return false;
  const std::int32_t view = ENTHDR.view;
  float cursor[3];
  map06(CMDSTA.cursor_pixel, cursor);
  const std::int32_t request[2] = {-2, id};
  float t = 0.0f;
  std::int32_t flag = 0;
  evcxt(request, cursor, t, flag);
  float p[3];
  std::copy_n(CMDSTA.evaluation + EVAL_POINT, 3, p);
  if (type == TYPE_LINE || type == TYPE_3D_STRING) {
    std::copy(p, p + 3, model);
  } else {
    // Arcs, conics and planar splines are stored in their own view.
    float m[12];
    view_transform(view, m);
    gm16(p, m, model);
  }
  return true;
}

}  // namespace

bool passes_pick_masks(std::int32_t type, std::int32_t line_font, bool auxiliary, const std::int32_t type_mask[4],
                       const std::int32_t class_mask[2]) {
  if (auxiliary || type < 0 || type >= 64) return false;
  if ((static_cast<std::uint32_t>(type_mask[type / 16]) >> (type % 16) & 1u) != 0) return true;
  if (class_mask[0] <= 0 || type >= TYPE_PROPERTY) return false;
  const bool curve = type == TYPE_LINE || type == TYPE_ARC || type == TYPE_CONIC || type == TYPE_PLANAR_SPLINE ||
                     type == TYPE_2D_STRING || type == TYPE_LINE_ARC_STRING;
  const std::int32_t bit = line_font + 1;
  if (!curve || bit < 0 || bit >= 32) return false;
  return (static_cast<std::uint32_t>(class_mask[0]) >> bit & 1u) != 0;
}

void pick_nearest_entity(std::int32_t& id) {
  const std::int32_t kept_walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 0;
  pick_view_switched = 0;
  ViewportWords kept_viewport;
  if (VIEWST.view_count > 2) {
    if (const std::int32_t i = viewport_under_cursor(); i != 0) {
      kept_viewport = save_viewport_words();
      switch_to_viewport(i);
      // Entities hidden in the old viewport may show in this one.
      DSPSTA.walk_all = 1;
      pick_view_switched = 1;
    }
  }

  ENTHDR.adcom_pick_distance = FAR_AWAY;
  bool accepted = false;
  const bool range_rule = ICNTL.range_pick != 0 && ICNTL.crosshair_limit == 1;
  std::int32_t e = 0;
  for (eu01(e); e >= 1; eu01(e)) {
    eu02(e);
    if (!pick_candidate(e)) continue;
    ENTHDR.adcom_pick_hit = 0;
    measure_entity_in_hand(e);
    if (ENTHDR.adcom_pick_hit == 0) continue;
    // Beyond the crosshair range nothing is taken, though the minimum stays
    // where it was lowered to.
    if (range_rule && ENTHDR.adcom_pick_distance > ICNTL.crosshair_size) continue;
    id = e;
    CMDSTA.pick_pending = 0;
    accepted = true;
    if (ENTHDR.adcom_pick_distance <= 1) break;
  }
  DSPSTA.walk_all = kept_walk_all;
  if (pick_view_switched == 0) return;

  float model[3];
  const bool on_curve = accepted && picked_curve_point(id, model);
  restore_viewport_words(kept_viewport);
  if (!on_curve) return;
  float v[3];
  map01(model, v);
  map02(v, CMDSTA.cursor_pixel);
  previous_pick_depth = pick_depth;
  pick_depth = v[2];
}
