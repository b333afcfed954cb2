// The string command's segment link (link 76): bearing and distance, arcs
// that continue the string tangentially, the next point snapped to a
// curve's end and an arc along a picked arc. Every way out goes back to the
// string command (link 75) with the step that takes the result.
//
// Sections: helpers; bearings; tangent arcs; connecting to a curve; arcs
// on a picked arc; the step machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/string_construction.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/construction_dialogs.h"

namespace {

constexpr std::int32_t ARC_SUBTYPE_CIRCLE = 10;  // a full circle: no ends to run along
constexpr std::int32_t BEARING_CHARS = 11;

StringCommandWords& s = string_command;

bool back_key() { return CMDSTA.key_status == 0; }

// Back to the string command at `step`, the segment link idle again.
void back_to_string(std::int32_t step) {
  CMDSTA.step = step;
  s.segment_state = SEGMENT_IDLE;
}

// A form of reals: false after the back key.
bool ask_form(std::int32_t form, float* values, std::int32_t count) {
  const auto out = edit_reals(form, {values, static_cast<std::size_t>(count)});
  if (back_key()) return false;
  std::copy_n(out.begin(), count, values);
  return true;
}

// ---- Bearings

// The bearing text the user gave, in text mode or in the dialog; false when
// the entry was given up.
bool ask_bearing_text(std::string& text) {
  if (ICNTL.dialog_mode == 1) {
    std::array<std::string, 3> recent;
    for (std::size_t k = 0; k < 3; ++k) {
      std::string entry(s.history.text + BEARING_CHARS * k, BEARING_CHARS);
      entry.erase(0, entry.find_first_not_of(' '));
      recent[k] = entry;
    }
    std::string typed;
    std::int32_t reverse = 0;
    const std::int32_t choice = run_bearing_dialog(recent, typed, reverse);
    if (choice < 1 || choice > 4) return false;
    // A remembered bearing is taken as its number would be typed.
    text = choice == 4 ? typed.substr(0, typed.find(' ')) : (reverse == 1 ? "-" : "") + std::to_string(choice);
    return true;
  }
  show_command_title("Bearing/Distance Entry");
  PromptText<33> prompt;
  std::copy(s.history.text, s.history.text + 33, prompt.text);
  prompt.count = 33;
  char typed[KEYIN_BUFFER_CHARS];
  std::fill(std::begin(typed), std::end(typed), ' ');
  ig05a(prompt, BEARING_CHARS, std::span<char>(typed, 12));
  if (back_key()) return false;
  const std::int32_t n = std::clamp(CMDSTA.reply, 0, BEARING_CHARS);
  text.assign(typed, static_cast<std::size_t>(n));
  return true;
}

// The number a short bearing text reads as; not a number when it does not.
double short_number(const std::string& text) {
  char buffer[4] = {' ', ' ', ' ', ' '};
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(text.size(), 3)), buffer);
  std::int32_t n = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 3));
  float real = 0;
  std::int32_t integer = 0;
  chnum(std::span<char>(buffer, 4), n, real, integer);
  return n == -99 ? std::nan("") : static_cast<double>(real);
}

}  // namespace

std::int32_t key_in_bearing_segment() {
  if (s.fresh_history) {
    s.history = fresh_bearing_history();
    s.fresh_history = false;
  }
  for (;;) {
    std::string text;
    if (!ask_bearing_text(text)) return 1;
    const double number = text.size() <= 2 ? short_number(text) : 0.0;
    const BearingEntry e = read_bearing(text, s.history, number);
    if (e.outcome == BearingEntry::GIVE_UP) return 1;
    if (e.outcome == BearingEntry::ASK_AGAIN) continue;
    float distance = CMDSTA.polar_distance;
    if (ICNTL.dialog_mode != 1) {
      float v[1] = {distance};
      if (!ask_form(5, v, 1)) continue;
      distance = v[0];
    }
    CMDSTA.polar_distance = distance;
    const float angle = static_cast<float>(e.degrees) * CMDSTA.deg_to_rad;
    const StringPoint p = s.table.last();
    s.adding = {p[0] + distance * std::cos(angle), p[1] + distance * std::sin(angle)};
    return -1;
  }
}

namespace {

void bearing() {
  s.segment_state = SEGMENT_BEARING_DONE;
  const std::int32_t result = key_in_bearing_segment();
  show_command_title("String");
  CMDSTA.step = result == -1 ? STRING_STEP_ADD_POINT : STRING_STEP_MENU;
  if (result != -1) s.segment_state = SEGMENT_IDLE;
}

// ---- Tangent arcs

void tangent_arc() {
  if (!s.table.has_segment()) return back_to_string(STRING_STEP_MENU);
  for (;;) {
    show_command_title(s.item == STRING_CLW_ARC ? "String - CLW Arc" : "String - CCLW Arc");
    float v[3] = {CMDSTA.last_radius, 0, 0};
    if (!ask_form(67, v, 3)) return back_to_string(STRING_STEP_MENU);
    float radius = v[0], length = v[1], sweep = v[2];
    // Both values keyed, neither keyed or no radius: the form again.
    if (length != 0 && sweep != 0) continue;
    if (length == 0 && sweep == 0) continue;
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(length) || !std::isfinite(sweep)) continue;
    limit_tangent_arc_values(radius, length, sweep);
    CMDSTA.last_radius = radius;
    TangentArcInput in;
    in.item = s.item;
    in.radius = radius;
    in.length = length;
    in.sweep = sweep;
    in.p = s.table.last();
    in.q = s.table.before_last();
    in.after_arc = s.table.ends_in_arc();
    const StringArc last = s.table.last_arc();
    in.arc_centre = {last[2], last[3]};
    in.last_direction = s.last_arc_direction;
    const ArcSegment a = tangent_string_arc(in, CMDSTA.deg_to_rad, CMDSTA.rad_to_deg);
    s.arc = a.record;
    s.adding = a.end;
    s.last_arc_direction = a.direction;
    return back_to_string(STRING_STEP_ADD_ARC);
  }
}

// ---- Connecting to a curve

[[noreturn]] void start_pick(std::int32_t state, std::initializer_list<std::int32_t> types) {
  s.segment_state = state;
  eg02(0);
  set_pick_types(types);
  start_construction_pick(CMDSTA.step, 0);
}

void connect_to_curve() {
  const bool counts = pick_counts();
  const std::int32_t id = CMDSTA.reply;
  if (!counts || id < 1 || work_plane_seen_edge_on()) return back_to_string(STRING_STEP_MENU);
  float w[3];
  map17(CMDSTA.cursor_pixel, w);
  eu02(id);
  if (ENTHDR.entity_type == TYPE_LINE_ARC_STRING) {
    nearest_string_vertex(id, w);
  } else {
    float ends[6];
    gm05ca(id, ends);
    const float pts[4] = {ends[0], ends[1], ends[3], ends[4]};
    std::int32_t which = 0;
    gm07a(w, pts, 2, which);
  }
  s.adding = {w[0], w[1]};
  back_to_string(STRING_STEP_ADD_POINT);
}

// ---- Arcs on a picked arc

// The picked arc, or false when the pick must be made again.
bool picked_arc(std::int32_t id, PickedArc& out) {
  eu04(id);
  if (ENTHDR.view != VIEWST.work_view) return false;
  if (ENTHDR.entity_type == TYPE_ARC) {
    if (ENTHDR.subtype == ARC_SUBTYPE_CIRCLE) return false;
    float r[6];
    entity_reals(0, 6, r);
    out = {r[0], r[1], {r[2], r[3]}, r[5]};
  } else {
    float at[3];
    map17(CMDSTA.cursor_pixel, at);
    float near[2];
    float dist2 = 0;
    std::int32_t where[2] = {0, 0};
    gm01s(id, at, near, dist2, where);
    if (dist2 >= 99999.0f || entity_int(where[0] - ENTHDR.int_offset) >= 0) return false;
    float a[STRING_ARC_WORDS];
    entity_reals(where[1] - ENTHDR.real_offset, STRING_ARC_WORDS, a);
    out = {a[0] * CMDSTA.deg_to_rad, a[1] * CMDSTA.deg_to_rad, {a[2], a[3]}, a[4]};
  }
  return out.radius > 0 && std::isfinite(out.radius);
}

// The arc along the picked arc from the string's end, or first the line to
// the picked arc's circle.
void arc_on_picked_arc() {
  const ArcOnArc a = string_arc_on_arc(s.picked, s.table.last(), s.picked_length, s.picked_sweep, CMDSTA.deg_to_rad,
                                       CMDSTA.rad_to_deg);
  if (a.needs_line) {
    s.adding = a.from;
    s.segment_state = SEGMENT_ARC_AFTER_LINE;
    CMDSTA.step = STRING_STEP_ADD_POINT;
    return;
  }
  s.arc = a.arc.record;
  s.adding = a.arc.end;
  s.last_arc_direction = a.arc.direction;
  back_to_string(STRING_STEP_ADD_ARC);
}

// After the arc pick: the form of the arc, or the pick again.
void indicate_arc() {
  const bool counts = pick_counts();
  const std::int32_t id = CMDSTA.reply;
  eg01();
  if (!counts || id < 1) return back_to_string(STRING_STEP_MENU);
  if (!picked_arc(id, s.picked)) start_pick(SEGMENT_ARC_PICK, {TYPE_ARC, TYPE_LINE_ARC_STRING});
  s.segment_state = SEGMENT_ARC_FORM;
  show_command_title("String - Indicate Arc");
  float v[2] = {0, 0};
  if (!ask_form(68, v, 2)) start_pick(SEGMENT_ARC_PICK, {TYPE_ARC, TYPE_LINE_ARC_STRING});
  s.picked_length = v[0];
  s.picked_sweep = v[1];
  arc_on_picked_arc();
}

}  // namespace

void nearest_string_vertex(std::int32_t id, float p[2]) {
  float near[2] = {p[0], p[1]};
  float dist2 = 0;
  std::int32_t where[2] = {0, 0};
  gm01s(id, p, near, dist2, where);
  if (dist2 >= 99999.0f) return;
  const std::int32_t word = where[1] - ENTHDR.real_offset;
  float ends[4];
  if (entity_int(where[0] - ENTHDR.int_offset) < 0) {
    float a[STRING_ARC_WORDS];
    entity_reals(word, STRING_ARC_WORDS, a);
    gm08(ends, a + 2, a[4], a[0] * CMDSTA.deg_to_rad);
    gm08(ends + 2, a + 2, a[4], a[1] * CMDSTA.deg_to_rad);
  } else {
    entity_reals(word, 4, ends);
  }
  std::int32_t which = 0;
  gm07a(p, ends, 2, which);
}

void prompt_string_arc_segment() {
  switch (s.segment_state) {
    case SEGMENT_CURVE_PICK: connect_to_curve(); return;
    case SEGMENT_ARC_PICK: indicate_arc(); return;
    case SEGMENT_ARC_AFTER_LINE: arc_on_picked_arc(); return;
    default: break;
  }
  switch (s.item) {
    case STRING_BEARING: bearing(); return;
    case STRING_CLW_ARC:
    case STRING_CCLW_ARC:
      s.segment_state = SEGMENT_TANGENT_ARC;
      tangent_arc();
      return;
    case STRING_CONNECT:
      start_pick(SEGMENT_CURVE_PICK, {TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_COMPOSITE,
                                      TYPE_2D_STRING, TYPE_3D_SPLINE, TYPE_3D_STRING, TYPE_LINE_ARC_STRING});
    case STRING_INDICATE_ARC: start_pick(SEGMENT_ARC_PICK, {TYPE_ARC, TYPE_LINE_ARC_STRING});
    default: back_to_string(STRING_STEP_MENU); return;
  }
}
