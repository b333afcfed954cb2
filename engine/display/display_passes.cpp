// The display passes and their per-type dispatchers.
//
// Sections: the pass table and stroke routines by type; dispatchers and their
// view rules; the full passes; the one-walk pass's helpers; the incremental
// passes; link entries; the one-walk pass (link 85).
#include "engine/display/display_passes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/arc_strokes.h"
#include "engine/display/block_dspscr.h"
#include "engine/display/display_commands.h"
#include "engine/display/line_strokes.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/display/whole_drawing.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/display_id_list.h"
#include "engine/store/block_cache.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/opening_survey.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/repaint_device.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "engine/window/cursor.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/window_events.h"
#include "platform/units/units.h"

std::int32_t rescale_modal = 0;

namespace {

constexpr std::int32_t NO_NEXT_PASS = 999;
constexpr std::int32_t VIEW_ENTRIES = 17;  // entries of VIEWST.view_table
constexpr std::int32_t HIGHLIGHT_INDEX = 15;
constexpr std::int32_t LINK_RESCALE_STEP = 9;
constexpr std::int32_t RESCALE_QUESTION = 31;
constexpr std::int32_t VIEW_DEPTH_CLIP_WORD = 17;  // view record words, counted from 0
constexpr float ORIENTATION_TOLERANCE = 0.001f;

constexpr std::array<std::int32_t, 7> PASS_LINKS = {LINK_PASS_R, LINK_PASS_S, LINK_PASS_s,  LINK_PASS_t,
                                                    LINK_PASS_u, LINK_PASS_w, LINK_PASS_147};

// ---- The pass table and stroke routines by type ----------------------------

struct PassRow {
  std::int32_t link;
  std::vector<std::int32_t> types;
};
const PassRow PASS_ROWS[] = {
    {LINK_PASS_R, {1, 2, 3, 8, 11}},
    {LINK_PASS_S, {4, 5, 12, 13}},
    {LINK_PASS_s, {32, 35}},
    {LINK_PASS_t, {33, 34, 37, 40, 41, 42, 43}},
    {LINK_PASS_u, {36}},
    {LINK_PASS_w, {38, 39}},
    {LINK_PASS_147, {7, 9, 10, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 44, 45, 46, 47, 48}},
    // Types 62-69 have no pass: link 195 is the macro-folder command.
};

std::array<std::int32_t, LAST_ENTITY_TYPE + 1> build_pass_table() {
  std::array<std::int32_t, LAST_ENTITY_TYPE + 1> t{};
  t.fill(LINK_OPERATIONS_MENU);
  for (const PassRow& row : PASS_ROWS)
    for (const std::int32_t type : row.types) t[static_cast<std::size_t>(type)] = row.link;
  return t;
}
const std::array<std::int32_t, LAST_ENTITY_TYPE + 1> display_pass_table = build_pass_table();

void draw_centerline(std::int32_t& id) {
  std::int32_t resident = 1;
  draw_drafting_entity_device(id, resident);
}
void draw_surface(std::int32_t& id) {
  std::int32_t display = 0;
  float output[4] = {};
  draw_surface_with_work_arrays([&](std::span<void* const> arrays) { draw_surface_mesh(id, display, output, arrays); });
}

// ---- Dispatchers -----------------------------------------------------------

std::int32_t view_entry_id(std::int32_t v) {
  if (v < 1 || v > VIEW_ENTRIES) return 0;
  return VIEWST.view_table[(v - 1) * VIEW_ENTRY_WORDS];
}

bool in_other_view() { return ENTHDR.view != view_entry_id(CMDSTA.pass_view); }

// The point (0, 0, 1) of the entity's view seen in the pass view.
void facing(float n[3]) {
  float m[12];
  gm14(ENTHDR.view, view_entry_id(CMDSTA.pass_view), m);
  const float up[3] = {0.0f, 0.0f, 1.0f};
  gm15(up, m, n);
}
bool parallel(const float n[3], bool either_facing) {
  const float z = either_facing ? std::fabs(n[2]) : n[2];
  return std::fabs(z - 1.0f) <= ORIENTATION_TOLERANCE;
}
bool edge_on(const float n[3]) {
  return std::fabs(std::sqrt(n[0] * n[0] + n[1] * n[1]) - 1.0f) <= ORIENTATION_TOLERANCE;
}
bool edge_on_in_pass_view() {
  float n[3];
  facing(n);
  return edge_on(n);
}

// Whether the drafting entity is drawn in the pass view; sets
// DSPSTA.entity_visible to -1 when its orientation hides it.
bool drafting_view_rule(bool either_facing, bool angular) {
  const bool extents = measuring_extents();
  if (!in_other_view()) return true;
  if (extents && !angular) return true;
  float n[3];
  if (ENTHDR.flag_21 != 0) {
    if (extents) return true;
    if (ATTMOD.coplanar_text != 1 || (facing(n), !parallel(n, either_facing))) {
      DSPSTA.entity_visible = -1;
      return false;
    }
    return true;
  }
  if (edge_on_in_pass_view()) {
    DSPSTA.entity_visible = -1;
    return false;
  }
  return true;
}

// The entity whose whole header the full pass has just unpacked into
// ENTHDR, neither changed since, while its stroke routine runs; 0 none.
std::int32_t header_just_unpacked = 0;

void fetch(std::int32_t id) {
  DSPSTA.entity_id = id;
  const bool unpacked = id == header_just_unpacked;
  header_just_unpacked = 0;
  if (unpacked)
    fetch_unpacked_entity_for_display(id);
  else
    fetch_entity_for_display(id);
}

void call_stroke(std::int32_t pass, std::int32_t& id) {
  if (StrokeRoutine r = stroke_routine_of(pass, ENTHDR.entity_type)) r(id);
}

// A drafting entity drawn by the strokes of `link` when the view rule (as
// drafting_view_rule above) lets it be.
void draw_drafting_entity(std::int32_t& id, bool either_facing, bool angular, std::int32_t link) {
  fetch(id);
  if (drafting_view_rule(either_facing, angular)) call_stroke(link, id);
}

// ---- Full passes -----------------------------------------------------------

// The mapping and screen box a pass changes view by view: put back at the
// pass's end, and when a database error ends the pass before.
struct SavedMapping {
  float world_to_pixel[8];
  std::int32_t screen_min[2], screen_max[2];
  bool restored = false;
  SavedMapping() {
    std::copy_n(VIEWST.world_to_pixel, 8, world_to_pixel);
    std::copy_n(VIEWST.screen_min, 2, screen_min);
    std::copy_n(VIEWST.screen_max, 2, screen_max);
  }
  SavedMapping(const SavedMapping&) = delete;
  SavedMapping& operator=(const SavedMapping&) = delete;
  ~SavedMapping() {
    if (!restored) restore();
  }
  void restore() {
    std::copy_n(world_to_pixel, 8, VIEWST.world_to_pixel);
    std::copy_n(screen_min, 2, VIEWST.screen_min);
    std::copy_n(screen_max, 2, VIEWST.screen_max);
    set_view_clip_box();
    restored = true;
  }
};

// Entry v's box, unless `keep` holds, and the quick-reject box of either.
void take_view_box(std::int32_t v, bool keep) {
  if (keep)
    set_view_clip_box();
  else
    use_view_screen_box(v);
}

void set_depth_clip(std::int32_t v) {
  CMDSTA.zclip_on = 0;
  const std::int32_t view = view_entry_id(v);
  // An entry naming no view record (a damaged drawing's) has no depth to
  // clip, as it has no mapping of its own.
  if (view <= 0 || !view_record_exists(view)) return;
  load_entity_page(VIEW_KIND, view);
  const std::int32_t at = id_offset(view);
  const float on = page_real(VIEW_KIND, at + VIEW_DEPTH_CLIP_WORD);
  CMDSTA.zclip_on = std::isfinite(on) && std::fabs(on) < 2e9f ? static_cast<std::int32_t>(on) : 0;
  CMDSTA.zclip_min = page_real(VIEW_KIND, at + VIEW_DEPTH_CLIP_WORD + 1);
  CMDSTA.zclip_max = page_real(VIEW_KIND, at + VIEW_DEPTH_CLIP_WORD + 2);
}

bool skipped_while_dragging(std::int32_t v) {
  return drag_redraw == 1 && SYSMOD.menu_mode == ECHO_DRAG && VIEWST.current_view != view_entry_id(v);
}

// Slots of a pass: the views, or in a drawing layout shown in one view the
// sheet and the layout's views.
std::int32_t view_slots(bool layout_slots) {
  std::int32_t n = VIEWST.view_count;
  if (layout_slots && VIEWST.view_count <= 1 && VIEWST.layout_on == 1) n = VIEWST.layout_view_count + 1;
  return std::clamp(n, 0, VIEW_ENTRIES);
}

bool layout_view_hidden(std::int32_t slot) { return slot > 1 && VIEWST.layout_views[slot - 2] < 0; }

// All live entities from the last to the first, the hidden, blanked and
// subordinate ones included: the passes decide about those themselves.
// Listed, or left in the ascending runs of the retrieve's survey.
struct WalkedIds {
  std::vector<std::int32_t> list;
  std::vector<IdRun> runs;
  // f(id, last) for each id from the last entity to the first.
  template <class F>
  void each(F&& f) const {
    if (!runs.empty()) {
      for (auto r = runs.rbegin(); r != runs.rend(); ++r)
        for (std::int32_t k = r->count - 1; k >= 0; --k) f(r->id(k), k == 0 && r + 1 == runs.rend());
      return;
    }
    for (std::size_t k = 0; k < list.size(); ++k) f(list[k], k + 1 == list.size());
  }
};
WalkedIds live_entities_backwards() {
  WalkedIds ids;
  // The redraw that shows a drawing just opened takes them from the
  // retrieve's walk when it saw every entity and nothing changed since.
  if (take_surveyed_runs(ids.runs)) return ids;
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  // The walk of eu01 a page at a time: the same ids, walk words and pages.
  read_walked_headers(-1, [&ids](std::int32_t id, const std::uint32_t*) { ids.list.push_back(id); });
  DSPSTA.walk_all = walk_all;
  return ids;
}

enum class LayoutRule { Draw, NotDrawnCounted, NotDrawn };

// The drawing-layout rules of pass 82 for slot view v of n slots.
LayoutRule layout_rule(std::int32_t v, std::int32_t n) {
  const bool annotation = ENTHDR.flag_w5_17 != 0;
  if (annotation && !(VIEWST.layout_on != 0 && VIEWST.view_count <= 1)) return LayoutRule::NotDrawnCounted;
  if (annotation && v != 1 && VIEWST.layout_on == 1) return LayoutRule::NotDrawn;
  if (VIEWST.layout_on != 1) return LayoutRule::Draw;
  if (VIEWST.view_count == 1 && v == 1 && !annotation && !measuring_extents() && VIEWST.current_view_number == 1)
    return LayoutRule::NotDrawn;
  if (annotation && VIEWST.current_view_number != 1 && n == 1) return LayoutRule::NotDrawn;
  return LayoutRule::Draw;
}

// The not-displayed flag of the resident entity before it is drawn in slot
// view v of a whole-drawing pass: set on a drawing layout's sheet, cleared
// in the active view. True when it changed the header.
bool keep_display_flag_before_drawing(std::int32_t id, std::int32_t v, bool suppress) {
  if (suppress || DSPSTA.track_display_flags == 0) return false;
  if (VIEWST.view_count == 1 && v == 1 && VIEWST.layout_on == 1) {
    ENTHDR.flag_17 = 1;
    set_entity_pass_flag(id);
    return true;
  }
  if (v == VIEWST.active_slot && ENTHDR.flag_17 != 0) {
    ENTHDR.flag_17 = 0;
    clear_entity_pass_flag(id);
    return true;
  }
  return false;
}

// While one lives, the stroke routine's fetch of `id` finds its header
// already unpacked; a link transfer out of the routine ends it too.
struct HeaderJustUnpacked {
  explicit HeaderJustUnpacked(std::int32_t id) { header_just_unpacked = id; }
  ~HeaderJustUnpacked() { header_just_unpacked = 0; }
  HeaderJustUnpacked(const HeaderJustUnpacked&) = delete;
  HeaderJustUnpacked& operator=(const HeaderJustUnpacked&) = delete;
};

// While one lives, the pass vouches to the plain screen line's output that
// nothing is output between the entities of one view's walk: the loop only
// unpacks headers and keeps their flags between them. A link transfer out
// of a stroke routine ends it too.
struct PlainLineRun {
  PlainLineRun() { vouch_for_plain_line_output(false); }
  ~PlainLineRun() { vouch_for_plain_line_output(false); }
  PlainLineRun(const PlainLineRun&) = delete;
  PlainLineRun& operator=(const PlainLineRun&) = delete;
  // Before each entity drawn: the first of a view's walk follows the view's
  // set-up, the others follow the entity drawn before.
  static void before_entity(bool first_of_view) { vouch_for_plain_line_output(!first_of_view); }
};

// After drawing: an entity seen in a drawing layout is displayed; one that
// reached nothing of the active view on the screen is not, and its screen
// position is cleared. A pass that only measures marks nothing.
void keep_display_flag_after_drawing(std::int32_t id, std::int32_t v, bool measuring) {
  if (VIEWST.layout_on == 1 && DSPSTA.entity_visible != 0) {
    eu02(id);
    ENTHDR.flag_17 = 0;
    clear_entity_pass_flag(id);
  } else if (!measuring && CMDSTA.output_target <= 1 && v == VIEWST.active_slot && DSPSTA.entity_visible == 0) {
    eu02(id);
    ENTHDR.flag_17 = 1;
    ENTHDR.field_w4_a = 0;
    ENTHDR.field_w4_b = 0;
    eu03(id);
  }
}

[[noreturn]] void run_full_pass(std::int32_t pass) {
  const bool first_pass = pass == LINK_PASS_R;
  const bool suppress = measuring_extents() || CMDSTA.active_view_only != 0;
  std::int32_t next = NO_NEXT_PASS;
  if ((pass == LINK_PASS_R || pass == LINK_PASS_S) && measuring_extents() && SYSMOD.extents_started == 0) {
    std::fill_n(CMDSTA.extents_min, 3, 1e12f);
    std::fill_n(CMDSTA.extents_max, 3, -1e12f);
    SYSMOD.extents_started = 1;
  }
  SavedMapping saved;
  const std::int32_t n = view_slots(first_pass);
  const StrokeRoutine dispatcher = display_pass_dispatcher(pass);
  const WholeDrawingWalk walk;
  // Each view's walk reads the pages backwards in block order.
  const ScratchReadAhead read_ahead;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (CMDSTA.output_target == 2 && VIEWST.layout_on == 0 && i != VIEWST.active_slot) continue;
    if (first_pass && layout_view_hidden(i)) continue;
    std::int32_t v = i;
    if (i == 1) {
      v = suppress ? VIEWST.active_slot : 1;
    } else if (suppress && (!first_pass || VIEWST.layout_on == 0 || CMDSTA.active_view_only == 1)) {
      break;
    }
    if (v < 1 || v > VIEW_ENTRIES) continue;
    CMDSTA.pass_view = v;
    set_view_screen_transform();
    if (skipped_while_dragging(v)) continue;
    set_depth_clip(v);
    const bool keep_box = first_pass && VIEWST.layout_on != 0 && i != 1 && VIEWST.view_count <= 1 &&
                          !(VIEWST.view_count == 1 && VIEWST.current_view_number != 1);
    take_view_box(v, keep_box);
    set_highlight_colour(HIGHLIGHT_INDEX);
    flush_screen_polyline();

    const PlainLineRun plain_lines;
    bool first_of_view = true;
    // Lines after a plain screen line may go its short road when this walk
    // draws them as it draws every line: nothing between them then reads
    // what their unpacking would set. The walk's last entity goes the whole
    // way, which leaves ENTHDR as the walk leaves it.
    const bool plain_road = !suppress && dispatcher == draw_pass_r_entity && display_pass_of_type(TYPE_LINE) == pass &&
                            VIEWST.layout_on != 1;
    live_entities_backwards().each([&](std::int32_t id, bool last) {
      if (plain_road && !first_of_view && !last && draw_walked_plain_line(id)) return;
      eu02(id);
      const std::int32_t u = display_pass_of_type(ENTHDR.entity_type);
      if (u != pass) {
        if (is_display_pass_link(u) && u > pass && u < next) next = u;
        return;
      }
      if (ENTHDR.flag_22 != 0 || ENTHDR.flag_18 != 0) return;
      const LayoutRule rule = first_pass ? layout_rule(v, n) : LayoutRule::Draw;
      if (rule == LayoutRule::NotDrawn) return;
      if (rule == LayoutRule::NotDrawnCounted) {
        DSPSTA.entity_visible = 0;
      } else {
        const bool changed = keep_display_flag_before_drawing(id, v, suppress);
        DSPSTA.entity_visible = 0;
        const HeaderJustUnpacked unpacked(changed ? 0 : id);
        PlainLineRun::before_entity(first_of_view);
        first_of_view = false;
        dispatcher(id);
      }
      keep_display_flag_after_drawing(id, v, measuring_extents());
    });
  }
  saved.restore();
  if (!suppress && CMDSTA.output_target < 2) flush_screen_polyline();
  CMDSTA.zclip_on = 0;
  if (next == NO_NEXT_PASS) finish_whole_window_redraw();
  transfer_to_link(next == NO_NEXT_PASS ? LINK_REDRAW_END : next);
}

// ---- Incremental passes ----------------------------------------------------

// Draws one entity in every view of the layout and keeps its not-displayed
// flag in the active view.
void draw_in_every_view(std::int32_t pass, std::int32_t id, std::int32_t n) {
  const StrokeRoutine dispatcher = display_pass_dispatcher(pass);
  for (std::int32_t v = 1; v <= n; ++v) {
    CMDSTA.pass_view = v;
    if (layout_view_hidden(v)) continue;
    set_view_screen_transform();
    if (skipped_while_dragging(v)) continue;
    take_view_box(v, VIEWST.layout_on != 0 && v != 1 && VIEWST.view_count <= 1);
    set_highlight_colour(HIGHLIGHT_INDEX);
    flush_screen_polyline();
    unpack_header_display_flags(id);
    const bool annotation = ENTHDR.flag_w5_17 != 0;
    if (annotation && (VIEWST.layout_on == 0 || VIEWST.view_count > 1)) {
      DSPSTA.entity_visible = 0;
    } else if (!(annotation && v != 1 && VIEWST.layout_on == 1)) {
      if (VIEWST.layout_on == 1 && VIEWST.view_count == 1 && v == 1) {
        ENTHDR.flag_17 = 1;
        set_entity_pass_flag(id);
      }
      // Each view reports its own drawing, not the one before.
      DSPSTA.entity_visible = 0;
      std::int32_t drawn = id;
      dispatcher(drawn);
      if (DSPSTA.entity_visible != 0 && VIEWST.layout_on == 1) {
        eu02(id);
        ENTHDR.flag_17 = 0;
        clear_entity_pass_flag(id);
        continue;
      }
    }
    if (v == VIEWST.active_slot) {
      unpack_header_display_flags(id);
      const std::int32_t hidden = 1 - DSPSTA.entity_visible != 0 ? 1 : 0;
      if ((ENTHDR.flag_17 != 0 ? 1 : 0) != hidden) {
        eu02(id);
        ENTHDR.flag_17 = hidden;
        if (DSPSTA.entity_visible == 0) ENTHDR.field_w4_a = ENTHDR.field_w4_b = 0;
        eu03(id);
      }
    }
  }
}

std::int32_t incremental_continuation(std::int32_t pass, bool drafting_passed_on) {
  switch (pass) {
    case LINK_PASS_R: return LINK_PASS_S;
    case LINK_PASS_S: return drafting_passed_on ? LINK_PASS_s : LINK_PASS_147;
    case LINK_PASS_s: return LINK_PASS_t;
    case LINK_PASS_t: return LINK_PASS_u;
    case LINK_PASS_u: return LINK_PASS_w;
    default: return LINK_PASS_147;
  }
}

[[noreturn]] void run_incremental_pass(std::int32_t pass) {
  const std::int32_t n = view_slots(true);
  SavedMapping saved;
  std::int32_t& last = ENTHDR.adcom_last_entity;
  const std::int32_t k = last < 0 ? std::min(-last, DISPLAY_ID_LIST_SIZE) : 0;
  std::int32_t m = 0;
  bool drafting_passed_on = false;
  DSPSTA.clipped = 0;
  if (last > 0) {
    draw_in_every_view(pass, last, n);
  } else {
    for (std::int32_t j = 1; j <= k; ++j) {
      const std::int32_t id = display_id_list[j - 1];
      if (id <= 0) continue;  // no entity to draw or to pass on
      eu02(id);
      const std::int32_t type = ENTHDR.entity_type;
      if (is_incremental_own_type(pass, type)) {
        last = id;
        draw_in_every_view(pass, id, n);
      } else if (!(pass == LINK_PASS_R && type == TYPE_PROPERTY)) {
        display_id_list[m] = id;
        ++m;
        if (type >= TYPE_LINEAR_DIMENSION && type <= TYPE_TOLERANCE_FRAME) drafting_passed_on = true;
      }
    }
  }
  flush_screen_polyline();
  saved.restore();
  const bool erasing = SYSMOD.highlight_mode == 1 && CMDSTA.output_target < 2;
  if (erasing) note_screen_erase(ScreenErase::BY_PASS);
  if (DSPSTA.clipped > 0) CMDSTA.rescale_wanted = 1;
  if (m > 0) {
    last = -m;
    transfer_to_link(incremental_continuation(pass, drafting_passed_on));
  }
  DSPSTA.boxes_valid = 1;
  // A pass for a command that draws its entities in batches (a pattern
  // placement) leaves the question to that command, which asks it once.
  if (DSPSTA.clipped <= 0 || rescale_modal != 0 || CMDSTA.rescale_hold != 0 || CMDSTA.single_entity_pass == 1) {
    // What the command made takes the place of a picture it erased: the
    // grid and the curves that picture crossed are drawn whole again too.
    if (!erasing && screen_erase() == ScreenErase::DIRECT) redraw_after_erase(CMDSTA.return_link);
    transfer_to_link(CMDSTA.return_link);
  }
  CMDSTA.drafting_code = RESCALE_QUESTION;
  transfer_to_link(LINK_RESCALE_STEP);
}

}  // namespace

// ---- Tables ----------------------------------------------------------------

std::int32_t display_pass_of_type(std::int32_t type) {
  if (type < TYPE_POINT) return LINK_OPERATIONS_MENU;
  return display_pass_table[static_cast<std::size_t>(std::min(type, LAST_ENTITY_TYPE))];
}

bool is_display_pass_link(std::int32_t link) {
  return std::find(PASS_LINKS.begin(), PASS_LINKS.end(), link) != PASS_LINKS.end();
}

bool is_redraw_link(std::int32_t link) {
  return is_display_pass_link(link) || link == LINK_ONE_WALK_REDRAW || link == LINK_REDRAW_END;
}

void end_redraw_after_error() {
  DSPSTA.redraw_all = 0;
  DSPSTA.extents_pass = 0;
  DSPSTA.boxes_valid = 1;
  CMDSTA.active_view_only = 0;
  CMDSTA.walk_in_progress = 0;
  CMDSTA.zclip_on = 0;
  SYSMOD.extents_started = 0;
  drop_whole_window_redraw();
}

bool is_incremental_own_type(std::int32_t pass, std::int32_t type) {
  if (pass == LINK_PASS_147) return true;
  for (const PassRow& row : PASS_ROWS)
    if (row.link == pass) return std::find(row.types.begin(), row.types.end(), type) != row.types.end();
  return false;
}

StrokeRoutine stroke_routine_of(std::int32_t pass, std::int32_t type) {
  switch (pass) {
    case LINK_PASS_R:
      switch (type) {
        case TYPE_POINT: return draw_point_entity;
        case TYPE_LINE: return draw_line_entity;
        case TYPE_ARC: return draw_arc_entity;
        case TYPE_2D_STRING: return draw_string_2d_entity;
        case TYPE_LINE_ARC_STRING: return draw_type11_entity;
        default: return nullptr;
      }
    case LINK_PASS_S:
      switch (type) {
        case TYPE_CONIC: return draw_conic_type4;
        case TYPE_PLANAR_SPLINE: return draw_conic_type5;
        case TYPE_RECT_ARRAY:
        case TYPE_CIRC_ARRAY: return draw_type12_13_entity;
        default: return nullptr;
      }
    case LINK_PASS_s:
      return type == TYPE_LINEAR_DIMENSION || type == TYPE_DIAMETER_DIMENSION ? draw_pass_115_body : nullptr;
    case LINK_PASS_t:
      switch (type) {
        case TYPE_RADIUS_DIMENSION:
        case TYPE_LABEL: return draw_dimension_default;
        case TYPE_NOTE: return draw_drafting_text;
        case TYPE_ORDINATE_DIMENSION: return draw_ordinate_dimension;
        case TYPE_IGES_DRAFTING: return draw_iges_drafting_entity;
        case TYPE_RUNNING_DIMENSION: return draw_running_dimension;
        case TYPE_TOLERANCE_FRAME: return draw_tolerance_frame;
        default: return nullptr;
      }
    case LINK_PASS_u: return type == TYPE_ANGULAR_DIMENSION ? draw_angular_dimension : nullptr;
    case LINK_PASS_w: return type == TYPE_CROSSHATCH ? draw_type39_entity : draw_centerline;
    case LINK_PASS_147:
      if (type == TYPE_NO_GEOMETRY) return skip_entity_stroke;
      if (type == TYPE_3D_SPLINE) return draw_type7_9_entity;
      if (type == TYPE_3D_STRING) return draw_type10_entity;
      if (type >= TYPE_PLANE && type <= TYPE_COMPOSITE_SURFACE) return draw_surface;
      if (type == TYPE_DRILL_PATH || type == 48) return draw_member_point_lists;
      if (type == TYPE_TOOL_PATH) return draw_tool_path_entity;
      return nullptr;
    default: return nullptr;
  }
}

// ---- Dispatchers -----------------------------------------------------------

void draw_pass_r_entity(std::int32_t& id) {
  fetch(id);
  if (ENTHDR.flag_21 != 0 && in_other_view() && !measuring_extents()) return;
  // Lines are most of a drawing: their routine is called without the
  // table's look-up (the routine the table gives them).
  if (ENTHDR.entity_type == TYPE_LINE) {
    draw_line_entity(id);
    return;
  }
  call_stroke(LINK_PASS_R, id);
}

void draw_pass_s_entity(std::int32_t& id) {
  fetch(id);
  if (ENTHDR.flag_21 != 0 && in_other_view() && !measuring_extents()) return;
  call_stroke(LINK_PASS_S, id);
}

void draw_pass_115_entity(std::int32_t& id) {
  fetch(id);
  ENTHDR.field_26_31 = 0;
  if (drafting_view_rule(false, false)) call_stroke(LINK_PASS_s, id);
}

void draw_pass_116_entity(std::int32_t& id) { draw_drafting_entity(id, true, false, LINK_PASS_t); }

void draw_pass_117_entity(std::int32_t& id) { draw_drafting_entity(id, false, true, LINK_PASS_u); }

void draw_pass_119_entity(std::int32_t& id) { draw_drafting_entity(id, false, false, LINK_PASS_w); }

void draw_pass_147_entity(std::int32_t& id) {
  fetch(id);
  const bool extents = measuring_extents();
  if (!extents && ENTHDR.flag_21 != 0 && in_other_view()) return;
  if (extents && ENTHDR.entity_type >= 44 && ENTHDR.entity_type <= 48) return;
  call_stroke(LINK_PASS_147, id);
}

StrokeRoutine display_pass_dispatcher(std::int32_t link) {
  switch (link) {
    case LINK_PASS_R: return draw_pass_r_entity;
    case LINK_PASS_S: return draw_pass_s_entity;
    case LINK_PASS_s: return draw_pass_115_entity;
    case LINK_PASS_t: return draw_pass_116_entity;
    case LINK_PASS_u: return draw_pass_117_entity;
    case LINK_PASS_w: return draw_pass_119_entity;
    case LINK_PASS_147: return draw_pass_147_entity;
    default: return nullptr;
  }
}

// ---- Passes and link entries -----------------------------------------------

void run_display_pass_r() { run_full_pass(LINK_PASS_R); }
void run_display_pass_s() { run_full_pass(LINK_PASS_S); }
void run_display_pass_115() { run_full_pass(LINK_PASS_s); }
void run_display_pass_116() { run_full_pass(LINK_PASS_t); }
void run_display_pass_117() { run_full_pass(LINK_PASS_u); }
void run_display_pass_119() { run_full_pass(LINK_PASS_w); }
void run_display_pass_147() { run_full_pass(LINK_PASS_147); }
void run_display_pass_r_alt() { run_incremental_pass(LINK_PASS_R); }
void run_display_pass_s_alt() { run_incremental_pass(LINK_PASS_S); }
void run_display_pass_115_alt() { run_incremental_pass(LINK_PASS_s); }
void run_display_pass_116_alt() { run_incremental_pass(LINK_PASS_t); }
void run_display_pass_117_alt() { run_incremental_pass(LINK_PASS_u); }
void run_display_pass_119_alt() { run_incremental_pass(LINK_PASS_w); }
void run_display_pass_147_alt() { run_incremental_pass(LINK_PASS_147); }

void run_display_pass() { transfer_to_link(LINK_PASS_R); }

namespace {
bool screen_repaint_due = false;  // a repaint owed (owe_screen_repaint)
}  // namespace

void owe_screen_repaint() { screen_repaint_due = true; }
bool take_owed_screen_repaint() { return std::exchange(screen_repaint_due, false); }

// A redraw of the whole drawing on the screen (the repaint's road, link
// 82 with the boxes valid): nothing measured, every view, all entities.
bool whole_screen_redraw(std::int32_t link) {
  return link == LINK_PASS_R && CMDSTA.output_target < 2 && !measuring_extents() && CMDSTA.active_view_only == 0 &&
         CMDSTA.pick_refresh == 0;
}

void display_pass_entry(std::int32_t link) {
  halt(link);
  if (!is_display_pass_link(link)) transfer_to_link(LINK_OPERATIONS_MENU);
  // The later passes of a redraw carry on the one its first pass began.
  if (link == LINK_PASS_R) {
    if (DSPSTA.boxes_valid != 0 && whole_screen_redraw(link))
      begin_whole_window_redraw();
    else
      drop_whole_window_redraw();
  }
  if (DSPSTA.boxes_valid == 0) run_incremental_pass(link);
  // A redraw of the whole drawing starts from an erased window, so a repaint
  // or a zoom leaves one picture.
  if (whole_screen_redraw(link)) {
    (void)take_owed_screen_repaint();
    prepare_screen_for_redraw();
  }
  run_full_pass(link);
}

bool entity_plane_edge_on() { return edge_on_in_pass_view(); }

// ---- The one-walk pass (link 85) ---------------------------------------------

std::int32_t WalkProgress::advance(float fraction) {
  if (!(fraction > threshold)) return -1;
  const auto percent = static_cast<std::int32_t>(std::trunc(threshold * 100.0f + 0.2f));
  threshold += step;
  return percent;
}

void compute_view_extents() {
  CMDSTA.walk_in_progress = LINK_ONE_WALK_REDRAW;
  const bool extents = measuring_extents();
  // The whole-drawing pass: one walk of every view through the repaint's
  // walker, whatever the strokes are for (screen, device, extents).
  (void)draw_whole_drawing(0);
  ICNTL.walk_done = 1;
  CMDSTA.zclip_on = 0;
  CMDSTA.walk_in_progress = 0;
  // An abandoned walk ends the redraw too, an extents run included.
  if (!extents || ICNTL.redraw_aborted == 1) transfer_to_link(LINK_REDRAW_END);
  // Auto max-min: the extents run ends as the end of a redraw would end it,
  // and the command that asked is entered again to fit them.
  DSPSTA.extents_pass = 0;
  DSPSTA.redraw_all = 0;
  CMDSTA.active_view_only = 0;
  SYSMOD.extents_started = 0;
  transfer_to_link(CMDSTA.resume_link);
}
