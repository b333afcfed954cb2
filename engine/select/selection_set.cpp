// The selection set: adding and taking out entities, emptying the set, the
// pick filter masks and the marks that show selected entities.
//
//   marks      how a selected entity looks and is restored
//   eg07       one entity in or out
//   eg01/eg01a emptying the set in one or two walks
//   eg02       the masks
#include "engine/select/selection_set.h"

#include <algorithm>
#include <iterator>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_words.h"
#include "engine/select/line_arc_string.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t MARKER_SHOW = 1;
constexpr std::int32_t MARKER_REMOVE = 8;
constexpr std::int32_t HIGHLIGHT = 1;
constexpr std::int32_t NORMAL = -1;
constexpr std::int32_t DRAG_ECHO_MODE = 5;
constexpr std::int32_t LAST_DRAWN_TYPE = 50;

bool highlight_by_redraw() { return ATTMOD.highlight_mode == 1; }
bool has_members(std::int32_t type) { return type == TYPE_COMPOSITE || type == TYPE_GROUP; }

void draw_string_markers(std::int32_t id, std::int32_t kind) {
  eu04(id);
  const std::int32_t view = ENTHDR.view;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  if (reals.empty()) return;
  float m[12];
  gm14(view, VIEWST.model_view, m);
  for (const PlanePoint& p : line_arc_string_midpoints(ints, reals, CMDSTA.deg_to_rad)) {
    const float q[3] = {p[0], p[1], reals[0]};
    float model[3];
    gm15(q, m, model);
    std::int32_t pixel[2];
    map03(model, pixel);
    draw_cursor_marker(pixel, kind);
  }
}

// The mark of one entity that is not a group: drawn when `selected`,
// restored otherwise. `also_redraw` (the drag echo is running) redraws a
// restored entity normally in the marker style too. Reads ENTHDR's type and
// marker position as the caller unpacked them.
void draw_own_mark(std::int32_t id, bool selected, bool also_redraw) {
  const std::int32_t type = ENTHDR.entity_type;
  if (highlight_by_redraw()) {
    gru12a(id, selected ? HIGHLIGHT : NORMAL);
    return;
  }
  const std::int32_t kind = selected ? MARKER_SHOW : MARKER_REMOVE;
  if (type == TYPE_LINE_ARC_STRING) {
    draw_string_markers(id, kind);
  } else if (ENTHDR.field_w4_a != 0 || ENTHDR.field_w4_b != 0) {
    // No mark at the corner (0, 0): it is no drawn point. The last pass
    // cleared it for an entity found nowhere on the screen, and a group's
    // own is cleared when it is made; a pick draws none there, so letting
    // the entity go must not either (it would stand in the area's corner).
    draw_cursor_marker({ENTHDR.field_w4_a, ENTHDR.field_w4_b}, kind);
  }
  if (also_redraw && !selected) gru12a(id, NORMAL);
}

// The look of entity `id`, selected or restored: a group or composite curve
// by its members, one level deep.
void draw_look(std::int32_t id, bool selected, bool also_redraw) {
  unpack_header_pick_fields(id);
  if (!has_members(ENTHDR.entity_type)) {
    draw_own_mark(id, selected, also_redraw);
    return;
  }
  eu04(id);
  for (const std::int32_t member : current_member_ids()) {
    // A damaged list may name what is not there.
    if (!is_live_entity(member)) continue;
    unpack_header_pick_fields(member);
    draw_own_mark(member, selected, also_redraw);
  }
}

// Empties the set. `after_outside_additions` is eg01a: it also runs on a
// pending addition alone, then restores only the first selected entity, and
// passes over the entity types above 50 in its first walk when it reads
// whole entities.
void empty_selection(bool after_outside_additions) {
  std::int32_t& count = ENTHDR.adcom_selection_count;
  if (count <= 0 && (!after_outside_additions || ICNTL.selection_pending == 0)) {
    count = 0;
    if (after_outside_additions) ICNTL.selection_pending = 0;
    return;
  }
  const std::int32_t wanted = after_outside_additions ? std::max(count, 1) : count;
  const bool also_redraw = SYSMOD.menu_mode == DRAG_ECHO_MODE;
  const bool whole_entities = highlight_by_redraw() || also_redraw;
  std::int32_t found = 0;

  const auto walk = [&](bool first_walk) {
    std::int32_t id = 0;
    for (eu01a(id); id >= 1 && found < wanted; eu01a(id)) {
      if (after_outside_additions && first_walk && whole_entities) {
        unpack_header_display_flags(id);
        if (ENTHDR.entity_type > LAST_DRAWN_TYPE) continue;
      }
      if (whole_entities) {
        eu04(id);
      } else {
        get_entity_selected_flag(id);
      }
      if (ENTHDR.selected == 0) continue;
      unpack_header_type_and_word4(id);
      ENTHDR.selected = 0;
      store_entity_selected_flag(id);
      ++found;
      draw_look(id, false, also_redraw);
    }
  };

  walk(true);
  if (found < wanted) {
    // Selected entities that the plain walk passes over (hidden, blanked or
    // subordinate ones) are found by a walk that takes every entity.
    const std::int32_t kept = DSPSTA.walk_all;
    DSPSTA.walk_all = 1;
    walk(false);
    DSPSTA.walk_all = kept;
  }
  count = 0;
  if (after_outside_additions) ICNTL.selection_pending = 0;
}

}  // namespace

void eg07(std::int32_t id, std::int32_t mode) {
  if (id < 1) return;
  if (highlight_by_redraw()) {
    eu04(id);
  } else {
    eu02(id);
  }
  if (mode > 0) {
    if (ENTHDR.selected != 0) return;
    ENTHDR.selected = 1;
    ++ENTHDR.adcom_selection_count;
    ICNTL.selection_pending = 1;
    eu03(id);
    return;
  }
  if (ENTHDR.selected == 0) return;
  ENTHDR.selected = 0;
  if (ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
  eu03(id);
  draw_look(id, false, false);
}

void eg01() { empty_selection(false); }

void eg01a() { empty_selection(true); }

void eg02(std::int32_t v) {
  const std::int32_t bits = v != 0 ? -1 : 0;
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), bits);
  std::fill(std::begin(CMDSTA.class_mask), std::end(CMDSTA.class_mask), bits);
}

void pick_only_types(std::size_t word, std::int32_t types) {
  eg02(0);
  CMDSTA.type_mask[word] = types;
}

void show_selection_look(std::int32_t id) {
  if (id >= 1) draw_look(id, true, false);
}

void mark_string_segment_midpoints(std::int32_t id) {
  if (id >= 1) draw_string_markers(id, MARKER_SHOW);
}

void remark_string_midpoints(std::int32_t id) {
  if (id >= 1) draw_string_markers(id, MARKER_REMOVE);
}
