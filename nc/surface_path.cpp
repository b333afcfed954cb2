// The surface path assembly: entry and retract points, the cut store and
// its segments, the stored path, and the driver of link 162.
//
//   points      entry_retract_points, read_cut_points
//   segments    the segment being written, its records and its store
//   cut store   begin_cut_store, store_cut_records, store_assembled_path
//   driver      generate_surface_path (link 162)
#include "nc/surface_path.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_work_areas.h"
#include "nc/tool_path_store.h"

// ---- points --------------------------------------------------------------------------------

void entry_retract_points(std::int32_t kind, std::int32_t mode, const float m[12], const EntryRetractPlanes& planes,
                          float buffer[18]) {
  if (mode == 4) return;
  const bool entry = kind == 1;
  // The cut point the moves belong to: the first (E2) for an entry, the
  // last (E0) for a retract.
  const float* cut_point = entry ? buffer + 12 : buffer;
  float view[3];
  gm15(cut_point, m, view);
  const bool at_point = mode == 1;
  const float x = at_point ? view[0] : planes.at_xy[0];
  const float y = at_point ? view[1] : planes.at_xy[1];
  float heights[2];
  if (entry) {
    heights[0] = planes.retract_plane;
    heights[1] = mode == 3 ? view[2] : planes.clear_plane;
  } else if (mode == 2) {
    heights[0] = planes.ramps[0];
    heights[1] = planes.ramps[1];
  } else {
    heights[0] = mode == 3 ? view[2] : planes.clear_plane;
    heights[1] = planes.retract_plane;
  }
  // Entry: E0, E1; retract: E1, E2.
  float* out = entry ? buffer : buffer + 6;
  for (int k = 0; k < 2; ++k) {
    const float p[3] = {x, y, heights[k]};
    gm16(p, m, out + 6 * k);
    std::copy(cut_point + 3, cut_point + 6, out + 6 * k + 3);
  }
}

std::vector<float> read_cut_points() {
  const auto area_pages = static_cast<std::int32_t>(nc_area_words(NC_PAGE_AREA) / CUT_PAGE_WORDS);
  const std::int32_t position = std::clamp(NCSTATE.path_position, 0, area_pages * CUT_PAGE_WORDS + CUT_PAGE_WORDS - 1);
  return points_of_cut_pages(std::min(position, area_pages * CUT_PAGE_WORDS), [](std::int32_t p) {
    return read_nc_area(NC_PAGE_AREA, CUT_PAGE_WORDS, CUT_PAGE_BLOCKS * p);
  });
}

std::int32_t progress_percent(float threshold) { return static_cast<std::int32_t>(threshold * 100.0f + 0.2f); }

// ---- segments ------------------------------------------------------------------------------

namespace {

constexpr std::int32_t POST_FEDRAT = 1009, POST_COOLNT = 1030, POST_SPINDL = 1031;
constexpr std::int32_t MULTAX_CODE = 2;
constexpr std::int32_t PARAM_MINOR = 1, PARAM_REAL = 2;
constexpr std::int32_t COOLANT_MINOR[5] = {71, 72, 89, 90, 91};  // on, none, flood, mist, tap
constexpr std::int32_t SPINDLE_CLOCKWISE = 60, SPINDLE_COUNTER = 59;
constexpr std::int32_t SPEED_VALUE = 8;  // the value table's spindle speed
constexpr std::int32_t FIRST_FEED_VALUE = 9;  // the value table's first FEDRAT entry

struct Assembly {
  PathRecordBlock segment{POINTS_XYZIJK, BLOCK_ONLY, {}, {}};  // the segment being written: six reals a point
  std::int32_t open_goto = NO_PATH_RECORD;  // records index of the open GOTO, if any
  float last_point[6] = {};  // the last cut point written
  bool has_last_point = false;
};
Assembly a;

std::int32_t segment_reals() { return static_cast<std::int32_t>(a.segment.points.size()); }
std::int32_t next_real() { return segment_reals() + 1; }

void append(std::initializer_list<std::int32_t> words) {
  a.segment.records.insert(a.segment.records.end(), words.begin(), words.end());
}

void append_point(const float p[6]) { a.segment.points.insert(a.segment.points.end(), p, p + 6); }

void open_goto() {
  append({5, RECORD_MOTION, MOTION_GOTO, 0, next_real()});
  a.open_goto = static_cast<std::int32_t>(a.segment.records.size()) - 5;
}

void close_goto() { close_goto_record(a.segment, a.open_goto, 6); }

// The segment stored as a path record block and listed in the header; a
// new, empty segment begins.
bool store_segment() {
  close_goto();
  return store_listed_path_block(a.segment);
}

bool fedrat(float feed) {
  const std::int32_t h = add_path_header_real(feed);
  if (h == 0) return false;
  append({5, RECORD_POST, POST_FEDRAT, PARAM_REAL, h});
  return true;
}

// A rapid move through `n` points of six reals; the segment is stored first
// when the points would take it past its size.
bool rapid_move(const float* points, std::int32_t n) {
  if (segment_reals() + 6 * n > SEGMENT_MOST_REALS && !store_segment()) return false;
  if (!fedrat(NCSTATE.rapid_feed)) return false;
  append({5, RECORD_MOTION, MOTION_GOTO, n, next_real()});
  for (std::int32_t k = 0; k < n; ++k) append_point(points + 6 * k);
  return true;
}

void model_to_view(float m[12]) { view_transform(VIEWST.current_view, m); }
// The path's own view, whose z its planes are heights of: the current view
// of a surfacing path, the model view of an absolute path.
void model_to_path_view(float m[12]) { view_transform(NCSTATE.nc_view, m); }

// A model point `p` (with its axis) moved along the path's z to `height`.
void at_path_height(const float p[6], float height, float out[6]) {
  float m[12], v[3];
  model_to_path_view(m);
  gm15(p, m, v);
  v[2] = height;
  gm16(v, m, out);
  std::copy(p + 3, p + 6, out + 3);
}

// A point of the current view (x, y, z) with its axis, in model coordinates.
void view_point_to_model(const float m[12], const float p[3], const float axis[3], float out[6]) {
  gm16(p, m, out);
  std::copy(axis, axis + 3, out + 3);
}

EntryRetractPlanes planes_with(const float at_xy[2]) {
  return {NCSTATE.clear_plane,
          NCSTATE.retract_plane,
          {NCSTATE.ramp_heights[0], NCSTATE.ramp_heights[1]},
          {at_xy[0], at_xy[1]}};
}

float cutting_feed() { return NCSTATE.cut_form == 2 ? NCSTATE.finish_feed : NCSTATE.rough_feed; }

// ---- cut store -----------------------------------------------------------------------------

// The path header, the value table and the path's first records.
bool start_path() {
  const bool multax = NCSTATE.multax > 0;
  const std::int32_t header[PATH_HEADER_WORDS] = {NCSTATE.tool_id,
                                                  NCSTATE.nc_view,
                                                  NCSTATE.coolant,
                                                  NCSTATE.spindle_dir,
                                                  NCSTATE.spindle_speed,
                                                  NCSTATE.multax,
                                                  0,
                                                  NCSTATE.tool_axis_code,
                                                  POINTS_XYZIJK,
                                                  0};
  std::copy(std::begin(header), std::end(header), NCPATH.ints);
  for (int k = 0; k < 3; ++k) NCPATH.reals[k] = multax ? NCSTATE.tool_axis[k] : 0.0f;
  NCPATH.reals[3] = NCSTATE.rapid_feed;
  NCPATH.reals[4] = cutting_feed();
  NCPATH.reals[5] = NCSTATE.thickness;
  NCPATH.reals[6] = NCSTATE.cut_form == 2 ? 0.0f : NCSTATE.depth;
  NCPATH.reals[SPEED_VALUE - 1] = static_cast<float>(NCSTATE.spindle_speed);
  NCSTATE.next_header_real = FIRST_FEED_VALUE;
  if (multax) append({3, RECORD_MULTAX, MULTAX_CODE});
  append({5, RECORD_POST, POST_COOLNT, PARAM_MINOR, COOLANT_MINOR[std::clamp(NCSTATE.coolant, 1, 5) - 1]});
  append({7, RECORD_POST, POST_SPINDL, PARAM_REAL, SPEED_VALUE, PARAM_MINOR,
          NCSTATE.spindle_dir == 2 ? SPINDLE_COUNTER : SPINDLE_CLOCKWISE});
  if (NCSTATE.from_wanted != 0) {
    float m[12];
    model_to_view(m);
    float from[6];
    view_point_to_model(m, NCSTATE.from_point, NCSTATE.from_point + 3, from);
    append({5, RECORD_MOTION, MOTION_FROM, 1, next_real()});
    append_point(from);
    float over[6];
    at_path_height(from, NCSTATE.retract_plane, over);
    if (!rapid_move(over, 1)) return false;
  }
  NCSTATE.path_started = 1;
  return true;
}

// The entry moves to the cut's first point, then the cutting feed and an
// open GOTO.
bool enter_cut(const float* first) {
  float e[18] = {};
  std::copy(first, first + 6, e + 12);
  // The chosen entry mode applies to the path's first cut only; every later
  // cut plunges. The modal keeps the user's choice for the next path.
  const bool first_cut = NCSTATE.first_cut_stored == 0;
  const std::int32_t mode = first_cut ? NCSTATE.entry_mode : 1;
  NCSTATE.first_cut_stored = 1;
  if (!first_cut || NCSTATE.entry_mode <= 3) {
    float m[12];
    model_to_path_view(m);
    entry_retract_points(1, mode, m, planes_with(NCSTATE.entry_point), e);
    if (!rapid_move(e, 2)) return false;
  }
  if (!fedrat(cutting_feed())) return false;
  if (segment_reals() >= SEGMENT_MOST_REALS && !store_segment()) return false;
  open_goto();
  return true;
}

// The cut's points into the open GOTO, a segment stored whenever it is full.
bool copy_points(const std::vector<float>& points) {
  for (std::size_t at = 0; at + 6 <= points.size(); at += 6) {
    if (segment_reals() + 6 > SEGMENT_MOST_REALS) {
      if (!store_segment()) return false;
      open_goto();
    }
    append_point(points.data() + at);
  }
  std::copy(points.end() - 6, points.end(), a.last_point);
  a.has_last_point = true;
  return true;
}

// The retract from the last point written, when the mode makes one.
bool retract(bool last) {
  close_goto();
  if (!a.has_last_point) return true;
  const std::int32_t mode = last ? NCSTATE.retract_mode : 1;
  if (mode >= 4) return true;
  float e[18] = {};
  std::copy(a.last_point, a.last_point + 6, e);
  float m[12];
  model_to_path_view(m);
  entry_retract_points(2, mode, m, planes_with(NCSTATE.retract_point), e);
  return rapid_move(e + 6, 2);
}

// The return move, the end record and the last segment.
bool finish_path() {
  if (NCSTATE.rapto_wanted != 0) {
    float m[12];
    model_to_view(m);
    float moves[12];
    view_point_to_model(m, NCSTATE.rapto_point, NCSTATE.rapto_point + 3, moves + 6);
    at_path_height(moves + 6, NCSTATE.retract_plane, moves);
    if (!rapid_move(moves, 2)) return false;
  }
  append({3, RECORD_FINI, 0});
  return store_segment();
}

}  // namespace

void begin_cut_store() {
  a = Assembly{};
  NCSTATE.path_started = 0;
  NCSTATE.first_cut_stored = 0;
  NCPATH.ints[PATH_BLOCK_COUNT_WORD] = 0;
}

bool is_last_cut() {
  if (CMDSTA.sub_item == 2) return NCSTATE.cut_count < 0;
  return NCSTATE.cut_counter >= NCSTATE.cut_count;
}

bool store_cut_records() {
  if (NCSTATE.path_started == 0) {
    a = Assembly{};
    NCPATH.ints[PATH_BLOCK_COUNT_WORD] = 0;
    if (!start_path()) return false;
  }
  const std::vector<float> points = read_cut_points();
  const bool last = is_last_cut();
  const bool linked = NCSTATE.pass_mode == 1;
  if (!points.empty()) {
    // A "Lace" cut goes on in the GOTO of the cut before it.
    const bool enter = NCSTATE.cut_store_mode == 1 || !linked || a.open_goto == NO_PATH_RECORD;
    if (enter && !enter_cut(points.data())) return false;
    if (!copy_points(points)) return false;
  } else if (!last || !linked) {
    // A cut the containment dropped moves nothing: the cut before it has
    // already retracted, unless it runs on in one "Lace" move.
    return !last || finish_path();
  }
  if (linked && !last) return true;
  if (!retract(last)) return false;
  return !last || finish_path();
}

namespace {

// The path given up: the segments stored so far deleted, so that the
// drawing is left as it was; the notice, then the menu.
[[noreturn]] void give_up_path() {
  delete_listed_path_blocks();
  ig08(CLEAR_MESSAGE_LINE);
  show_nc_notice("Tool Path Too Large/To Store");
  transfer_to_link(LINK_OPERATIONS_MENU);
}

}  // namespace

void store_cut_records_or_give_up() {
  if (!store_cut_records()) give_up_path();
}

[[noreturn]] void store_assembled_path() {
  ToolPath path;
  path.type = TYPE_TOOL_PATH;
  path.subtype = CMDSTA.sub_item + 2;
  const std::int32_t segments = std::clamp(NCPATH.ints[PATH_BLOCK_COUNT_WORD], 0, MAX_INT_WORDS - PATH_HEADER_WORDS);
  path.ints.assign(NCPATH.ints, NCPATH.ints + PATH_HEADER_WORDS + segments);
  path.reals.assign(NCPATH.reals, NCPATH.reals + std::clamp(NCSTATE.next_header_real - 1, 0, MAX_REAL_WORDS));
  std::int32_t id = store_tool_path(path);
  if (id == 0) give_up_path();
  set_path_block_flags(id);
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.link = LINK_OPERATIONS_MENU;
  eg08(id);
}

// ---- driver --------------------------------------------------------------------------------

namespace {

constexpr std::int32_t LINK_CUT_PAGES = 163;
constexpr std::int32_t LINK_CUT_SPACING = 161;
constexpr std::int32_t STRIP_SUBSTATE = 3;  // link 161: the next five-axis strip

bool five_axis() { return CMDSTA.sub_item == 2; }

void show_progress_record(std::string_view text) {
  Prompt36 record(text);
  ig01(QUESTION_AREA, record);
}

void show_progress(std::int32_t percent) {
  std::string text = "    Percent Complete";
  char digits[8];
  std::snprintf(digits, sizeof digits, "%3d", std::clamp(percent, 0, 999));
  text.replace(0, 3, digits, 3);
  show_progress_record(text);
}

[[noreturn]] void next_cut_pages(std::int32_t substate) {
  NCSTATE.path_substate = substate;
  transfer_to_link(LINK_CUT_PAGES);
}

}  // namespace

void generate_surface_path() {
  std::int32_t substate = NCSTATE.path_substate;
  for (;;) {
    switch (substate) {
      case 2: next_cut_pages(3);
      case 3:
        // A first cut without points leaves the counter one further on.
        if (NCSTATE.path_position == CUT_PAGE_WORDS) NCSTATE.cut_counter += 1;
        NCSTATE.cut_store_mode = 1;
        substate = 6;
        break;
      case 6:
        store_cut_records_or_give_up();
        NCSTATE.cut_counter += 1;
        NCSTATE.cut_store_mode = 3;
        if (five_axis()) {
          if (NCSTATE.cut_count < 0) store_assembled_path();
          NCSTATE.path_substate = 5;
          CMDSTA.drafting_code = STRIP_SUBSTATE;
          transfer_to_link(LINK_CUT_SPACING);
        }
        substate = 4;
        break;
      case 4: {
        if (NCSTATE.cut_counter > NCSTATE.cut_count) store_assembled_path();
        const float done = static_cast<float>(NCSTATE.cut_counter) / static_cast<float>(NCSTATE.cut_count);
        if (done >= NCSTATE.progress_threshold) {
          show_progress(progress_percent(NCSTATE.progress_threshold));
          NCSTATE.progress_threshold += 0.1f;
        }
        NCSTATE.step_value += NCSTATE.step_increment;
        substate = 5;
        break;
      }
      case 5:
        if (NCSTATE.pass_mode == 1) {
          std::swap(NCSTATE.cut_start, NCSTATE.cut_end);
          NCSTATE.cut_sign = -NCSTATE.cut_sign;
        }
        next_cut_pages(NCSTATE.cut_store_mode == 1 ? 3 : 6);
      default:
        NCSTATE.cut_counter = 1;
        begin_cut_store();
        NCSTATE.progress_threshold = 0.1f;
        show_nc_message("Generating 3-Axis Machining Path");
        show_progress_record("    Percent Complete");
        if (five_axis()) {
          NCSTATE.path_substate = 2;
          CMDSTA.drafting_code = STRIP_SUBSTATE;
          NCSTATE.step_increment = 0;
          NCSTATE.step_value = NCSTATE.step_start;
          transfer_to_link(LINK_CUT_SPACING);
        }
        if (NCSTATE.cut_count > 1)
          NCSTATE.step_increment = (NCSTATE.step_far - NCSTATE.step_value) / static_cast<float>(NCSTATE.cut_count - 1);
        else
          NCSTATE.step_value = (NCSTATE.step_value + NCSTATE.step_far) / 2;
        next_cut_pages(3);
    }
  }
}
