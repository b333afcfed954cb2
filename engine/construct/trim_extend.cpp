// Trim/Extend Curves (link 80): trims or extends curves to a boundary, to
// each other, between two boundaries, to a position or point and to a plane,
// and breaks curves in two. The trim point and the end that moves are worked
// out here; the curve redraw link moves the end and comes back at step 5.
//
// Sections: rules without shared words; picks and small services; the
// changes handed to the redraw link; breaking; the plane; the step machine.
#include "engine/construct/trim_extend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/display_commands.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/real_to_int.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Rules without shared words

TrimReference trim_reference(float s, float e, float t_p, float t_x, bool x_at_start, bool x_at_end,
                             bool both_changed) {
  if (x_at_start) return TrimReference::START;
  if (x_at_end) return TrimReference::END;
  const auto outside = [&](float t) { return t < s || t > e; };
  if (t_p == t_x || (both_changed && (outside(t_p) || outside(t_x)))) return TrimReference::PICK;
  if (t_x < s) return TrimReference::START;
  if (t_x > e) return TrimReference::END;
  return t_p < t_x ? TrimReference::START : TrimReference::END;
}

float trim_end_parameter(float s, float e, bool at_end, bool is_line, float f) {
  if (is_line) return at_end ? e : s;
  return at_end ? s + (1.0f - f) * (e - s) : s + f * (e - s);
}

float trim_end_fraction(float zoom_scale) { return 0.01f / std::max(zoom_scale, 1.0f); }

bool two_boundary_side(float t1, float t2, float e) { return std::fabs(t2 - e) < std::fabs(t1 - e); }

StringPieces break_string_points(const std::vector<float>& xy, float t, const float p[2]) {
  StringPieces out;
  const auto m = static_cast<std::int32_t>(xy.size() / 2);
  if (!(t > 1.0f && t < static_cast<float>(m))) return out;
  const std::int32_t k = std::clamp(truncate_to_int32(t) + 1, 2, m);
  auto point = [&](std::vector<float>& to, std::int32_t i) {  // point i counted from 1
    to.push_back(xy[static_cast<std::size_t>(2 * (i - 1))]);
    to.push_back(xy[static_cast<std::size_t>(2 * (i - 1) + 1)]);
  };
  for (std::int32_t i = 1; i <= k - 1; ++i) point(out.first, i);
  out.first.insert(out.first.end(), {p[0], p[1]});
  out.second.insert(out.second.end(), {p[0], p[1]});
  for (std::int32_t i = k; i <= m; ++i) point(out.second, i);
  return out;
}

float curve_parameter_near(std::int32_t id, const float p[2]) {
  const std::int32_t request[2] = {-1, id};
  float t = 0.0f;
  std::int32_t flag = 0;
  evcxt(request, p, t, flag);
  return t;
}

bool beyond_segment(const float p1[3], const float p2[3], const float x[3]) {
  for (int k = 0; k < 3; ++k) {
    const float a = p1[k] - x[k], b = p2[k] - x[k];
    if (a != 0.0f && b != 0.0f) return (a > 0.0f) == (b > 0.0f);
  }
  return false;
}

namespace {

// ---- Picks and small services

// The menu's modes.
enum TrimMode : std::int32_t {
  ONE_END = 1,
  TWO_CURVES = 2,
  MIDDLE = 3,
  BOTH_ENDS = 4,
  TO_CROSSHAIRS = 5,
  TO_POINT = 6,
  BREAK_AT_INTERSECTION = 7,
  BREAK_AT_CROSSHAIRS = 8,
  TO_PLANE = 9,
};

// Steps: the asking steps carry their own numbers, a pick comes back at its
// step plus PICKED.
constexpr std::int32_t STEP_MENU = 1;
constexpr std::int32_t STEP_REDRAWN = 5;
constexpr std::int32_t PICKED = 100;
constexpr float EMPTY_BOX = 1.0e11f;

// Word k of the trim's integer words as the redraw link numbers them: 1, 2
// the two picks, 3, 4 their change flags, 5 the second boundary, 6 the
// no-erase flag, 7 the first boundary, 8 the mode, 9 the duplicate.
std::int32_t& iw(std::int32_t k) { return CONWRK.int_params[k - 1]; }
float& rw(std::int32_t k) { return CONREAL.real_params[k - 1]; }

// What the command keeps between its entries.
struct TrimState {
  float pick1[3] = {};  // first pick position (current view)
  float pick2[3] = {};  // second pick position
  float second_x[3] = {};  // the second trim point of a two-boundary cut
  bool side = false;  // the first change of a two-boundary cut moves the end
  std::int32_t saved_trim_mode = 0;  // CMDSTA.curve_trim_mode before the redraw link
  float plane_point[3] = {};  // plane of "To A Plane": a point and the normal
  float plane_normal[3] = {};
  std::int32_t plane = 0;  // its id
};
TrimState state;

std::int32_t mode() { return iw(8); }

// Starts a pick of one curve (or of `types`) for the question `text`; the
// command comes back at `step` + PICKED. Never returns.
[[noreturn]] void pick(std::int32_t step, std::string_view text,
                       std::initializer_list<std::int32_t> types = {TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE,
                                                                    TYPE_2D_STRING}) {
  show_command_title(text);
  eg02(0);
  set_pick_types(types);
  // One curve ends the pick whatever its type: the selection menu that a
  // single pick of a curve other than a 2-D string would otherwise bring up
  // has nothing to add here.
  CMDSTA.step = step + PICKED;
  CMDSTA.option_word = step;
  CMDSTA.pick_echo = 0;
  CMDSTA.input_kind = 1;
  CMDSTA.pick_style = 1;
  ig10(1, 1, 0, 1);
}

enum class Picked { ENTITY, BACK, DONE, NOTHING };

Picked pick_result() {
  if (pick_counts()) return CMDSTA.reply >= 1 ? Picked::ENTITY : Picked::NOTHING;
  return CMDSTA.key_status == 0 ? Picked::BACK : Picked::DONE;
}

// The pick position in current-view coordinates.
void pick_position(float out[3]) { map06(CMDSTA.cursor_pixel, out); }

// The point of `id` at t in current-view coordinates.
void point_at(std::int32_t id, float t, float out[3]) {
  float p[6] = {};
  evcur(-1, id, t, p);
  eu04(id);
  if (ENTHDR.entity_type == TYPE_LINE || ENTHDR.entity_type == TYPE_3D_SPLINE) {
    map01(p, out);
  } else {
    std::copy_n(p, 3, out);
  }
}

// The parameter range of `id`.
void range_of(std::int32_t id, float& s, float& e) {
  eu04(id);
  s = entity_real(RANGE_START);
  e = entity_real(RANGE_END);
}

// The ends of `id` in the current view; an unbounded line's ends are its
// crossings with the viewport.
void ends_of(std::int32_t id, float out[6]) {
  eu04(id);
  if (ENTHDR.entity_type == TYPE_LINE && ENTHDR.flag_23 != 0) {
    float line[6];
    entity_reals(LINE_START, 6, line);
    clip_line_to_viewport(line);
    map01(line, out);
    map01(line + 3, out + 3);
    return;
  }
  gm05c(id, out);
}

// The point of `id` that stands for its start or end.
void end_reference(std::int32_t id, bool at_end, float out[3]) {
  float s = 0.0f, e = 0.0f;
  range_of(id, s, e);
  const bool line = ENTHDR.entity_type == TYPE_LINE;
  const float t = trim_end_parameter(s, e, at_end, line, trim_end_fraction(VIEWST.screen_scale));
  if (line) {
    float ends[6];
    ends_of(id, ends);
    std::copy_n(ends + (at_end ? 3 : 0), 3, out);
    return;
  }
  point_at(id, t, out);
}

// The reference point of a curve that is to move to x.
void reference_point(std::int32_t id, const float pick_at[3], const float x[3], bool both_changed, float out[3]) {
  float ends[6];
  ends_of(id, ends);
  const std::int32_t type = ENTHDR.entity_type;
  float s = 0.0f, e = 0.0f;
  range_of(id, s, e);
  std::int32_t at_start = 0, at_end = 0;
  if (type == TYPE_LINE || type == TYPE_ARC) {
    points_equal_fine(x, ends, 2, at_start);
    points_equal_fine(x, ends + 3, 2, at_end);
  } else {
    gm07b(x, ends, 2, at_start);
    gm07b(x, ends + 3, 2, at_end);
  }
  const float t_p = curve_parameter_near(id, pick_at), t_x = curve_parameter_near(id, x);
  switch (trim_reference(s, e, t_p, t_x, at_start == 1, at_end == 1, both_changed)) {
    case TrimReference::START: end_reference(id, false, out); break;
    case TrimReference::END: end_reference(id, true, out); break;
    case TrimReference::PICK: std::copy_n(pick_at, 3, out); break;
  }
}

// ---- The changes handed to the redraw link

// Ends the command: selection and message line cleared, step 1.
void end_trim() {
  end_construction_command();
  SYSMOD.menu_mode = ECHO_NONE;
}

// Hands the change to the redraw link: x into every trim-point slot, the
// reference points as the markers, which the redraw keeps. Never returns.
[[noreturn]] void hand_to_redraw(std::int32_t stage, const float x[3], const float ref1[3], const float ref2[3]) {
  const float point[3] = {x[0], x[1], CMDSTA.work_depth};
  for (std::int32_t c = 0; c < 2; ++c) {
    std::copy_n(point, 3, trim_point_area + 3 * c);
    rw(26 + 2 * c) = point[0];
    rw(27 + 2 * c) = point[1];
  }
  rw(33) = point[0];
  rw(34) = point[1];
  rw(39) = ref1[0], rw(40) = ref1[1];
  rw(41) = ref2[0], rw(42) = ref2[1];
  CONWRK.edit_view = VIEWST.current_view;
  CMDSTA.sub_item = stage;
  CMDSTA.step = STEP_REDRAWN;
  CMDSTA.previous_link = LINK_TRIM_EXTEND;
  state.saved_trim_mode = CMDSTA.curve_trim_mode;
  CMDSTA.curve_trim_mode = 1;
  transfer_to_link(LINK_CURVE_REDRAW);
}

// The step that repeats the pick sequence of a stage.
std::int32_t stage_step(std::int32_t stage) {
  switch (stage) {
    case 1: return 2;
    case 2: return 7;
    case 4: return 10;
    case 5: return 19;
    case 6: return 15;
    default: return 0;
  }
}

// Two lines: true when they can be trimmed to each other; false (after the
// message for parallel lines) when the stage starts again.
bool lines_cross(std::int32_t a, std::int32_t b) {
  if (entity_type_of(a) != TYPE_LINE || entity_type_of(b) != TYPE_LINE) return true;
  float l1[6], l2[6];
  ends_of(a, l1);
  ends_of(b, l2);
  const float d1[2] = {l1[3] - l1[0], l1[4] - l1[1]}, d2[2] = {l2[3] - l2[0], l2[4] - l2[1]};
  const float n1 = std::hypot(d1[0], d1[1]), n2 = std::hypot(d2[0], d2[1]);
  if (n1 == 0.0f || n2 == 0.0f) return false;
  if (std::fabs(d1[0] * d2[1] - d1[1] * d2[0]) / (n1 * n2) > CMDSTA.distance_tolerance2) return true;
  const Prompt36 message[2] = {Prompt36("The Two Selected Lines Are/"), Prompt36("Parallel And Cannot Be Trimmed")};
  show_message_wait_key(std::span<const Prompt36>(message, 2));
  return false;
}

// The crossing of two curves nearest r; false when they do not meet.
bool crossing(std::int32_t a, std::int32_t b, const float r[2], float x[3]) {
  const std::int32_t pair[2] = {a, b};
  x[0] = r[0], x[1] = r[1], x[2] = CMDSTA.work_depth;
  gm02b(pair, r, x);
  return CMDSTA.option_word == 0;
}

// Modes 1 and 2: one trim point. Returns the step to go on at when the
// change cannot be made; otherwise leaves for the redraw link.
std::int32_t trim_to_crossing(std::int32_t stage) {
  const bool both = mode() == TWO_CURVES;
  const std::int32_t restart = stage_step(stage);
  float r[3];
  if (both) {
    for (int k = 0; k < 3; ++k) r[k] = 0.5f * (state.pick1[k] + state.pick2[k]);
  } else {
    std::copy_n(state.pick2, 3, r);
  }
  if (!lines_cross(iw(1), iw(2))) return restart;
  float x[3];
  if (!crossing(iw(1), iw(2), r, x)) return restart;
  float ref1[3] = {x[0], x[1], 0.0f}, ref2[3] = {x[0], x[1], 0.0f};
  if (both) reference_point(iw(1), state.pick1, x, true, ref1);
  reference_point(iw(2), state.pick2, x, both, ref2);
  hand_to_redraw(stage, x, ref1, ref2);
}

// Modes 3, 4 and 7: the curve iw(2) between the first boundary iw(7) and the
// second iw(5). Returns the step to go on at when the curve is to be picked
// again; otherwise leaves for the redraw link.
std::int32_t trim_between() {
  const std::int32_t curve = iw(2);
  float x1[3], x2[3];
  if (!crossing(curve, iw(7), state.pick2, x1) || !crossing(curve, iw(5), state.pick2, x2)) return 10;
  const float t1 = curve_parameter_near(curve, x1), t2 = curve_parameter_near(curve, x2);
  float s = 0.0f, e = 0.0f;
  range_of(curve, s, e);
  const auto outside = [&](float t) { return t < s || t > e; };
  std::int32_t stage = 3;
  if (mode() != BOTH_ENDS) {
    if ((t1 <= s && t2 <= s) || (t1 >= e && t2 >= e)) return 10;
    if (outside(t1) || outside(t2)) {
      stage = 4;
    } else {
      std::int32_t id = curve;
      dupl(id);
      iw(9) = ENTHDR.adcom_last_entity;
    }
  }
  const float* first_x = x1;
  if (stage == 4) {
    // One crossing lies beyond the curve: only the inside one cuts it, and
    // the side is towards the other.
    const float t = outside(t1) ? t1 : t2;
    state.side = std::fabs(t - e) < std::fabs(t - s);
    if (outside(t1)) {
      iw(1) = iw(5);
      first_x = x2;
    }
  } else {
    state.side = two_boundary_side(t1, t2, e);
    if (mode() == BOTH_ENDS) state.side = !state.side;
    std::copy_n(x2, 3, state.second_x);
  }
  float ref[3];
  end_reference(curve, state.side, ref);
  const float none[3] = {first_x[0], first_x[1], 0.0f};
  hand_to_redraw(stage, first_x, none, ref);
}

// The second half of a two-boundary cut, after the first change came back.
[[noreturn]] void second_half() {
  iw(1) = iw(5);
  if (mode() != BOTH_ENDS) {
    // The curve's part is done: it is let go as the copy takes its place.
    eg07(iw(2), 0);
    iw(2) = iw(9);
    iw(6) = 1;
  }
  state.side = !state.side;
  float ref[3];
  end_reference(iw(2), state.side, ref);
  const float none[3] = {state.second_x[0], state.second_x[1], 0.0f};
  hand_to_redraw(4, state.second_x, none, ref);
}

// Modes 5 and 6: the curve iw(1) to the point of it nearest the target.
[[noreturn]] void trim_to_target(const float target[3]) {
  const std::int32_t curve = iw(1);
  const float t = curve_parameter_near(curve, target);
  float x[3];
  point_at(curve, t, x);
  // The one curve changes: the second pick's word would still name the
  // curve of an earlier command, which the end lets go (and which may be
  // gone, as a divided line is).
  iw(2) = 0;
  iw(3) = 1;
  iw(4) = 0;
  const float none[3] = {x[0], x[1], 0.0f};
  hand_to_redraw(5, x, state.pick1, none);
}

// ---- Breaking

// Stores the two pieces of a 2-D string broken at t in place of it.
void break_string(std::int32_t id, float t) {
  eu04(id);
  const std::vector<float> reals = resident_real_data();
  const std::int32_t m = std::clamp(entity_int(0), 0, std::max<std::int32_t>(0, (ENTHDR.real_count - 3) / 2));
  if (m < 2 || static_cast<std::int32_t>(reals.size()) < 3 + 2 * m) return;
  const std::vector<float> xy(reals.begin() + 3, reals.begin() + 3 + 2 * m);
  float p[3];
  evcur(-1, id, t, p);
  const StringPieces pieces = break_string_points(xy, t, p);
  if (pieces.first.empty()) return;
  eu02(id);
  const std::int32_t view = ENTHDR.view;
  const std::int32_t font = ENTHDR.field_26_31, level = ENTHDR.level, pen = ENTHDR.pen, colour = ENTHDR.colour,
                     weight = ENTHDR.weight;
  const std::int32_t current = VIEWST.current_view;
  VIEWST.current_view = view;
  std::int32_t made = 0;
  for (const std::vector<float>* piece : {&pieces.first, &pieces.second}) {
    const auto n = static_cast<std::int32_t>(piece->size() / 2);
    std::vector<float> data = {1.0f, static_cast<float>(n), reals[STRING2D_DEPTH]};
    data.insert(data.end(), piece->begin(), piece->end());
    data.insert(data.end(), {EMPTY_BOX, EMPTY_BOX, -EMPTY_BOX, -EMPTY_BOX});
    std::int32_t new_id = 0, status = 0;
    eu11(TYPE_2D_STRING, 2, 1, &n, static_cast<std::int32_t>(data.size()), data.data(), new_id, status);
    // The pieces look as the string did.
    eu02(new_id);
    ENTHDR.field_26_31 = font, ENTHDR.level = level, ENTHDR.pen = pen, ENTHDR.colour = colour;
    ENTHDR.weight = weight;
    eu03(new_id);
    display_id_list[made++] = new_id;
  }
  VIEWST.current_view = current;
  eu15(id);
}

// Any other curve: it ends at t and a copy of it starts there.
void break_curve(std::int32_t id, float t) {
  float p[3];
  evcur(-1, id, t, p);
  std::int32_t source = id;
  dupl(source);
  const std::int32_t copy = ENTHDR.adcom_last_entity;
  for (const std::int32_t c : {id, copy}) {
    const bool is_source = c == id;
    eu04(c);
    const std::int32_t type = ENTHDR.entity_type;
    if (type == TYPE_LINE) {
      const std::int32_t w = is_source ? LINE_END : LINE_START;
      for (int k = 0; k < 3; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + w + k, p[k]);
    } else {
      set_page_real(REAL_KIND, ENTHDR.real_offset + (is_source ? RANGE_END : RANGE_START), t);
      if (type == TYPE_CONIC || type == TYPE_PLANAR_SPLINE) {
        const std::int32_t w =
            type == TYPE_CONIC ? (is_source ? CONIC_END : CONIC_START) : (is_source ? SPLINE_END : SPLINE_START);
        set_page_real(REAL_KIND, ENTHDR.real_offset + w, p[0]);
        set_page_real(REAL_KIND, ENTHDR.real_offset + w + 1, p[1]);
      }
    }
    mark_page_changed(REAL_KIND);
  }
  display_id_list[0] = id;
  display_id_list[1] = copy;
}

// Mode 8 after the pick: the curve is broken at the point nearest the pick.
// Returns false when the pick is to be asked again.
bool break_at_pick(std::int32_t id) {
  eu04(id);
  // The pieces do not cover the curve's picture pixel for pixel (a slanted
  // line's steps fall otherwise from a new end, an infinite line is cut to
  // the viewport): it is taken off first, and the display pass that draws
  // the pieces then draws the views whole.
  if (ENTHDR.entity_type == TYPE_LINE && ENTHDR.flag_23 != 0) {
    erase_entity_image(id);
    eu04(id);
    float line[6];
    entity_reals(LINE_START, 6, line);
    clip_line_to_viewport(line);
    for (int k = 0; k < 6; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + LINE_START + k, line[k]);
    mark_page_changed(REAL_KIND);
    ENTHDR.flag_23 = 0;
    eu03(id);
  }
  const float t = curve_parameter_near(id, state.pick1);
  float s = 0.0f, e = 0.0f;
  range_of(id, s, e);
  if (!(t > s && t < e)) return false;
  write_journal_record('M', id, 0);
  eg07(id, 0);
  erase_entity_image(id);
  if (entity_type_of(id) == TYPE_2D_STRING) {
    break_string(id, t);
  } else {
    break_curve(id, t);
  }
  return true;
}

// ---- The plane

// Mode 9: the line `id` ends on the plane. Returns false when it is parallel
// to the plane.
bool line_to_plane(std::int32_t id) {
  eu04(id);
  float p1[3], p2[3];
  entity_reals(LINE_START, 3, p1);
  entity_reals(LINE_END, 3, p2);
  const float* n = state.plane_normal;
  const float d[3] = {p1[0] - p2[0], p1[1] - p2[1], p1[2] - p2[2]};
  const float nd = n[0] * d[0] + n[1] * d[1] + n[2] * d[2];
  if (std::fabs(nd) < 1e-7f) return false;
  const float c = n[0] * state.plane_point[0] + n[1] * state.plane_point[1] + n[2] * state.plane_point[2];
  const float s = (c - (n[0] * p2[0] + n[1] * p2[1] + n[2] * p2[2])) / nd;
  const float x[3] = {p2[0] + s * d[0], p2[1] + s * d[1], p2[2] + s * d[2]};
  bool move_first = false;
  if (beyond_segment(p1, p2, x)) {
    float d1 = 0.0f, d2 = 0.0f;
    gm07c(p1, x, 3, d1);
    gm07c(p2, x, 3, d2);
    move_first = d1 <= d2;
  } else {
    // Between the ends: the end nearer the pick on the screen moves.
    float v1[3], v2[3];
    map01(p1, v1);
    map01(p2, v2);
    std::int32_t s1[2], s2[2];
    map03(v1, s1);
    map03(v2, s2);
    const auto pixel_distance = [](const std::int32_t a[2], const std::int32_t b[2]) {
      return std::hypot(static_cast<double>(a[0] - b[0]), static_cast<double>(a[1] - b[1]));
    };
    move_first = pixel_distance(s1, CMDSTA.cursor_pixel) <= pixel_distance(s2, CMDSTA.cursor_pixel);
  }
  const float* other = move_first ? p2 : p1;
  const float data[8] = {0.0f, 1.0f, x[0], x[1], x[2], other[0], other[1], other[2]};
  std::int32_t status = 0;
  eu11a(id, 0, nullptr, 8, data, status);
  return true;
}

// ---- The step machine

// The erases of a change took pixels from the curves the old pictures
// crossed: the views are drawn whole (a boundary kept picked for the next
// curve drawn picked again) and the command entered again at `step`.
void redraw_after_change(std::int32_t step) {
  CMDSTA.step = step;
  redraw_if_erased(LINK_TRIM_EXTEND);
}

// The menu: the mode and the first step of its pick sequence; 0 ends.
std::int32_t ask_mode() {
  static Prompt36 title("Trim/Extend Curves");
  static OptionList<200> options(9,
                                 "One End*Intersection Of Two Curves*Middle*Both Ends*TO Crosshairs*To A Point*"
                                 "Break Entity At Intersection*Break Entity At Crosshairs*To A Plane*");
  eg02(0);
  eg01();
  ICNTL.help_context = HELP_TRIM_EXTEND;
  CMDSTA.option_word = 0;
  ask_menu_with_file(13, 11, 0, 0, title, options);
  if (CMDSTA.key_status >= 0) return 0;
  iw(8) = std::clamp(CMDSTA.reply, 1, 9);
  ICNTL.help_context = help_for_answer(HELP_TRIM_EXTEND, iw(8));
  switch (iw(8)) {
    case ONE_END:
    case BREAK_AT_INTERSECTION: return 6;
    case MIDDLE:
    case BOTH_ENDS: return 8;
    case TO_CROSSHAIRS:
    case TO_POINT: return 19;
    case BREAK_AT_CROSSHAIRS: return 15;
    case TO_PLANE: return 22;
    default: return 2;
  }
}

// The pick of a step came back: true with the entity in CMDSTA.reply.
// Otherwise `step` is where the step machine goes on: `back_step` after the
// back key (the curve `held` picked before, if any, then loses its
// highlight), the menu after done, 0 (the end) after an empty pick.
bool took_pick(std::int32_t back_step, std::int32_t& step, std::int32_t held = 0) {
  switch (pick_result()) {
    case Picked::ENTITY: return true;
    case Picked::BACK:
      step = back_step;
      if (held != 0) eg07(held, 0);
      return false;
    case Picked::DONE: step = STEP_MENU; return false;
    case Picked::NOTHING: step = 0; return false;
  }
  return false;
}

// The pick of the first curve (or boundary) came back: true with it in word 1
// and where it was picked in state.pick1; otherwise as took_pick, back to
// the menu.
bool took_first_curve(std::int32_t& step) {
  if (!took_pick(STEP_MENU, step)) return false;
  iw(1) = CMDSTA.reply;
  pick_position(state.pick1);
  return true;
}

// One step of the command: the next step, or STEPS_END when it ends.
std::int32_t trim_extend_step() {
  std::int32_t next = 0;
  switch (CMDSTA.step) {
    case 2: iw(6) = 0; pick(2, "Trim/Extend");
    case 2 + PICKED:
      if (took_first_curve(next)) next = 3;
      break;
    case 3: pick(3, "Trim/Extend");
    case 3 + PICKED:
      if (took_pick(2, next, iw(1))) {
        iw(2) = CMDSTA.reply;
        pick_position(state.pick2);
        iw(3) = iw(4) = 1;
        next = trim_to_crossing(1);
        eg01();
      }
      break;
    case 6: iw(6) = 0; pick(6, "Indicate Boundary");
    case 6 + PICKED:
      if (took_first_curve(next)) {
        if (mode() == BREAK_AT_INTERSECTION) {
          iw(5) = iw(7) = iw(1);
          next = 10;
        } else {
          next = 7;
        }
      }
      break;
    case 7: iw(6) = 0; pick(7, "Indicate Curve");
    case 7 + PICKED:
      if (took_pick(6, next, iw(1))) {
        iw(2) = CMDSTA.reply;
        pick_position(state.pick2);
        iw(3) = 0;
        iw(4) = 1;
        next = trim_to_crossing(2);
        eg07(iw(2), 0);
      }
      break;
    case 8: pick(8, "Indicate First Boundary");
    case 8 + PICKED:
      if (took_pick(STEP_MENU, next)) {
        iw(7) = CMDSTA.reply;
        next = 9;
      }
      break;
    case 9: pick(9, "Indicate Second Boundary");
    case 9 + PICKED:
      if (took_pick(8, next, iw(7))) {
        iw(5) = CMDSTA.reply;
        next = 10;
      }
      break;
    case 10: iw(6) = 0; pick(10, "Indicate Curve");
    case 10 + PICKED: {
      const bool breaking = mode() == BREAK_AT_INTERSECTION;
      if (took_pick(breaking ? 6 : 9, next, breaking ? iw(1) : iw(5))) {
        iw(2) = CMDSTA.reply;
        pick_position(state.pick2);
        iw(1) = iw(7);
        iw(3) = 0;
        iw(4) = 1;
        next = trim_between();
        eg07(iw(2), 0);
      }
      break;
    }
    case 19: iw(6) = 0; pick(19, "Trim/Extend");
    case 19 + PICKED:
      if (took_first_curve(next)) next = 12;
      break;
    case 12: {
      const bool crosshairs = mode() == TO_CROSSHAIRS;
      show_command_title(crosshairs ? "Trim To Crosshairs" : "Trim To Point");
      if (entity_type_of(iw(1)) == TYPE_LINE) {
        // A rubber band from the line's far end follows the cursor.
        float ends[6];
        ends_of(iw(1), ends);
        float near[3] = {state.pick1[0], state.pick1[1], state.pick1[2]};
        std::int32_t which = 0;
        gm07a(near, ends, 3, which);
        std::int32_t pixel[2];
        map03(ends + (which == 0 ? 3 : 0), pixel);
        anchor_echo_at_pixel(pixel);
        SYSMOD.menu_mode = ECHO_LINE;
      }
      if (!crosshairs) {
        CMDSTA.step = 12;
        eg02(0);
        set_pick_types({TYPE_POINT});
        start_construction_pick(12 + PICKED, 12);
      }
      float target[3];
      const PositionAnswer answer = indicate_position(target, false);
      SYSMOD.menu_mode = ECHO_NONE;
      if (answer == PositionAnswer::GIVEN) trim_to_target(target);
      if (answer == PositionAnswer::BACK) {
        eg07(iw(1), 0);
        next = 19;
      } else {
        next = STEP_MENU;
      }
      break;
    }
    case 12 + PICKED:
      SYSMOD.menu_mode = ECHO_NONE;
      if (took_pick(19, next, iw(1))) {
        float target[3];
        gm03t(CMDSTA.reply, target);
        eg07(CMDSTA.reply, 0);
        trim_to_target(target);
      }
      break;
    case STEP_REDRAWN: {
      CMDSTA.curve_trim_mode = state.saved_trim_mode;
      const std::int32_t stage = CMDSTA.sub_item;
      if (stage == 3) second_half();
      next = stage_step(stage);
      if (next == 0) {
        return STEPS_END;
      }
      eg07(iw(2), 0);
      if (stage == 1 || stage == 5) eg01();
      redraw_after_change(next);
      break;
    }
    case 15: pick(15, "Trim/Extend");
    case 15 + PICKED:
      if (took_pick(STEP_MENU, next)) {
        const std::int32_t id = CMDSTA.reply;
        pick_position(state.pick1);
        if (!break_at_pick(id)) {
          eg07(id, 0);
          next = 15;
          break;
        }
        CMDSTA.step = 15;
        std::int32_t drawn = -2;
        eg08(drawn);
      }
      break;
    case 22: pick(22, "Trim/Extend", {SURFACE_PLANE});
    case 22 + PICKED:
      if (took_pick(STEP_MENU, next)) {
        state.plane = CMDSTA.reply;
        CMDSTA.surf_u = CMDSTA.surf_v = 1.0f;
        const std::int32_t request[2] = {1, state.plane};
        (void)evsxx(request);
        std::copy_n(CMDSTA.surf_point, 3, state.plane_point);
        std::copy_n(CMDSTA.surf_normal, 3, state.plane_normal);
        next = 23;
      }
      break;
    case 23: pick(23, "Trim/Extend", {TYPE_LINE});
    case 23 + PICKED:
      if (pick_result() != Picked::ENTITY) {
        eg07(state.plane, 0);
        return STEPS_END;
      }
      {
        std::int32_t id = CMDSTA.reply;
        eg07(id, 0);
        if (!line_to_plane(id)) {
          next = 23;
          break;
        }
        CMDSTA.step = 23;
        eg08(id);
      }
    case 21: return STEPS_END;
    default: next = ask_mode(); break;
  }
  return next == 0 ? STEPS_END : next;
}

}  // namespace

void run_trim_extend_cmd() { run_construction_steps(trim_extend_step, end_trim); }
