// The arc command of link 63: the step machine of the "Arcs/Circles/Fillets"
// modes, its completion into the work areas and the fillet questions.
//
// Sections: rules without shared words; prompts, picks and forms; completion
// and ending; the modes, step by step; the step machine; the fillet
// questions.
#include "engine/construct/arc_prompting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/construct/arc_engines.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/vector_math.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

ArcCommandState arc_command{};

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;

constexpr ArcCompletion COMPLETIONS[16] = {
    {1, 0, 6, LINK_ARC_STORE},    {1, 0, 6, LINK_ARC_STORE},  {2, 1, 6, LINK_ARC_STORE},   {3, 2, 6, LINK_ARC_STORE},
    {6, 3, 6, LINK_ARC_STORE},    {5, 3, 6, LINK_ARC_STORE},  {4, 2, 6, LINK_ARC_STORE},   {7, 1, 6, LINK_ARC_STORE},
    {8, 6, 12, LINK_TANGENT_ARC}, {9, 3, 6, LINK_ARC_STORE},  {10, 2, 10, LINK_ARC_STORE}, {11, 4, 12, LINK_ARC_STORE},
    {1, 0, 6, LINK_ARC_STORE},    {12, 3, 6, LINK_ARC_STORE}, {14, 2, 6, LINK_ARC_STORE},  {15, 1, 8, LINK_ARC_STORE},
};

// The foot of p on the segment s (x1, y1, x2, y2), held to its ends.
void nearest_on_segment(const float s[4], const float p[2], float out[2]) {
  const float a[2] = {s[0], s[1]}, b[2] = {s[2], s[3]};
  float t = 0.0f;
  gm01e(a, b, p, out, t);
  if (!(t >= 0.0f)) {
    out[0] = a[0];
    out[1] = a[1];
  } else if (t > 1.0f) {
    out[0] = b[0];
    out[1] = b[1];
  }
}

// The bisector point at the crossing of lines a and b (angles in degrees).
bool bisector(const float a[4], const float b[4], float at[2], float q[2]) {
  const float segs[8] = {a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]};
  std::int32_t code = 0;
  float t1 = 0.0f, t2 = 0.0f;
  gm02l(segs, at, code, t1, t2);
  if (code == 0) return false;
  const float aa = at2pi(a[3] - a[1], a[2] - a[0]) / DEG_TO_RAD;
  const float ab = at2pi(b[3] - b[1], b[2] - b[0]) / DEG_TO_RAD;
  float d = ab - aa;
  if (d < 0.0f) d += 360.0f;
  if (d > 180.0f) d -= 180.0f;
  const float angle = (ab + (180.0f - d) * 0.5f) * DEG_TO_RAD;
  q[0] = at[0] + std::cos(angle);
  q[1] = at[1] + std::sin(angle);
  return true;
}

// Where the lines of segments a and b cross; false when they are parallel.
bool lines_cross(const float a[4], const float b[4], float at[2]) {
  const float segs[8] = {a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]};
  std::int32_t code = 0;
  float t1 = 0.0f, t2 = 0.0f;
  gm02l(segs, at, code, t1, t2);
  return code != 0;
}

// A point on the inside bisector at the corner `at` of a triangle whose
// other corners are u and v; false when a corner coincides with it.
bool inside_bisector(const float at[2], const float u[2], const float v[2], float q[2]) {
  const double ux = double(u[0]) - at[0], uy = double(u[1]) - at[1];
  const double vx = double(v[0]) - at[0], vy = double(v[1]) - at[1];
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  if (!(lu > 1e-6) || !(lv > 1e-6)) return false;
  q[0] = static_cast<float>(at[0] + ux / lu + vx / lv);
  q[1] = static_cast<float>(at[1] + uy / lu + vy / lv);
  return true;
}

}  // namespace

std::uint32_t radius_fields_without_value(float radius, bool dialog) { return dialog && !(radius > 0.0f) ? 1u : 0u; }

ArcCompletion arc_completion(std::int32_t item) {
  if (item < 1 || item > 16) item = 1;
  return COMPLETIONS[item - 1];
}

bool circle_fits_screen(float radius, float default_scale, float zoom, const std::int32_t screen_min[2],
                        const std::int32_t screen_max[2]) {
  const double pixels = std::trunc(double(default_scale) * radius * zoom);
  const std::int32_t extent = std::max(screen_max[0] - screen_min[0], screen_max[1] - screen_min[1]);
  return pixels < extent;
}

bool inscribed_arc(const float l1[4], const float l2[4], const float l3[4], float centre[2], float& radius,
                   float& start, float& end) {
  float i1[2], q1[2], i2[2], q2[2];
  if (!bisector(l1, l2, i1, q1) || !bisector(l2, l3, i2, q2)) return false;
  // Three lines that make a triangle: the circle inside it, whatever order
  // they were picked in. The bisectors above follow the pick order and as
  // often meet outside the triangle, at the centre of a circle that touches
  // one side and the other two beyond their corners.
  float i3[2], inside1[2], inside2[2];
  if (lines_cross(l3, l1, i3) && inside_bisector(i1, i3, i2, inside1) && inside_bisector(i2, i1, i3, inside2)) {
    std::copy_n(inside1, 2, q1);
    std::copy_n(inside2, 2, q2);
  }
  const float segs[8] = {i1[0], i1[1], q1[0], q1[1], i2[0], i2[1], q2[0], q2[1]};
  std::int32_t code = 0;
  float t1 = 0.0f, t2 = 0.0f;
  gm02l(segs, centre, code, t1, t2);
  if (code == 0) return false;
  const float base[4] = {i1[0], i1[1], i2[0], i2[1]};
  float foot[2];
  gm01a(base, centre, foot);
  gm07(centre, foot, radius);
  float n1[2], n3[2];
  nearest_on_segment(l1, centre, n1);
  nearest_on_segment(l3, centre, n3);
  start = at2pi(n1[1] - centre[1], n1[0] - centre[0]) / DEG_TO_RAD;
  end = at2pi(n3[1] - centre[1], n3[0] - centre[0]) / DEG_TO_RAD;
  return radius > 0.0f;
}

namespace {

// ---- Prompts, picks and forms

// Menu items of the arc group that the steps test.
enum ArcItem : std::int32_t {
  ITEM_CROSSHAIR_CENTRE = 1,
  ITEM_KEY_IN_CENTRE = 2,
  ITEM_CENTRE_POINT = 3,
  ITEM_CENTRE_TANGENT = 4,
  ITEM_THREE_POINTS = 5,
  ITEM_CENTRE_TWO_EDGES = 6,
  ITEM_EDGE_TANGENT = 7,
  ITEM_MODIFY_RADIUS = 8,
  ITEM_FILLET = 9,
  ITEM_MODIFY_REPLACE = 10,
  ITEM_DYNAMIC = 11,
  ITEM_INSCRIBED = 12,
  ITEM_CENTRE_EDGE = 13,
  ITEM_TANGENT_THREE = 14,
  ITEM_DIVIDE = 15,
  ITEM_POLAR = 16,
};

// Steps the table leaves free, used for the returns of the three curve picks
// of "Tangent To Three Curves".
constexpr std::int32_t STEP_CURVE1_PICKED = 8;
constexpr std::int32_t STEP_CURVE2_PICKED = 18;
constexpr std::int32_t STEP_CURVE3_PICKED = 24;
// Set before error 28: the command ends when entered again.
constexpr std::int32_t STEP_REFUSED = 34;

// Rubber-band echo modes.

// The id list offset of a three-entity pick: its ids come back in entries
// 11-13, integer words 2-4 of the work area, whose word 2 first holds the
// number wanted; they move to CONWRK.pick_list when the pick comes back.
constexpr std::int32_t THREE_PICK_OFFSET = 10;

// Copies the three listed ids after the kind word of CONWRK.pick_list.
void take_three_picks() {
  CONWRK.pick_list[0] = 3;
  for (std::int32_t k = 1; k <= 3; ++k) CONWRK.pick_list[k] = listed_id(THREE_PICK_OFFSET, k);
}

constexpr std::string_view HINT_IMPLICIT = "Press I key for implicit pt (see function keys help)";
constexpr std::string_view HINT_RADIUS_FORM = "Enter data and OK.  A diameter may be entered as D/2";

float& rw(std::int32_t k) { return CONREAL.real_params[k - 1]; }
std::int32_t& iw(std::int32_t k) { return CONWRK.int_params[k - 1]; }

ArcCommandState& w = arc_command;

// A radius form that never offers a radius the command refuses.
FormAnswer ask_radius_form(std::int32_t form, std::int32_t option, std::span<const float> preset,
                           std::span<float> out) {
  return ask_form_without_values(form, option, preset, out,
                                 radius_fields_without_value(preset[0], ICNTL.dialog_mode == 1));
}

void echo(std::int32_t mode) {
  if (SYSMOD.menu_mode != ECHO_MIDDLE_DRAG) SYSMOD.menu_mode = mode;
}
void echo_off() {
  if (SYSMOD.menu_mode != ECHO_MIDDLE_DRAG) SYSMOD.menu_mode = ECHO_NONE;
}

// The rubber band's anchor at a work-view point (the window row unless the
// screen is not flipped).
void anchor_at(const float p[3]) { anchor_echo_at_work_point(p); }

// Starts a pick of `count` entities of `types` for question `option`; the
// command comes back at `return_step`. Never returns.
[[noreturn]] void pick(std::initializer_list<std::int32_t> types, std::int32_t option, std::int32_t return_step,
                       std::int32_t count = 1) {
  eg02(0);
  set_pick_types(types);
  start_construction_pick(return_step, option, count, count > 1 ? THREE_PICK_OFFSET : 0);
}

// The position of the last pick on the work plane.
void pick_position(float out[3]) { map17(CMDSTA.cursor_pixel, out); }

// A position may be asked only while the work plane is not seen edge-on.
void require_work_plane() {
  if (work_plane_seen_edge_on()) refuse_position(STEP_REFUSED);
}

// ---- Completion and ending

void end_arc_command() {
  end_construction_command();
  SYSMOD.menu_mode = ECHO_NONE;
}

// The step the next run starts from.
std::int32_t continuation_step() {
  switch (w.mode) {
    case ITEM_DYNAMIC: return 21;
    case ITEM_INSCRIBED: return 28;
    case ITEM_TANGENT_THREE: return 36 + std::clamp(CONWRK.tanto_option, 1, 3);
    default: return 2;
  }
}

// The definition is complete: the keyed angles go to their words, the work
// areas get the row of the item and the picked ids, and the engine link is
// entered. A modification is journalled first. Never returns.
[[noreturn]] void complete_arc() {
  const std::int32_t k = std::clamp(iw(1), 1, 20);
  rw(k) = rw(22);
  rw(k + 1) = rw(23);
  if (w.mode == ITEM_MODIFY_RADIUS) rw(k + 2) = rw(21);
  const ArcCompletion row = arc_completion(CMDSTA.sub_item);
  CONWRK.entity_type = TYPE_ARC;
  CONWRK.subtype = row.subtype;
  CONWRK.int_count = row.int_count;
  CONWRK.real_count = row.real_count;
  for (std::int32_t i = 0; i < row.int_count; ++i) CONWRK.int_params[i] = CONWRK.pick_list[1 + i];
  CMDSTA.step = continuation_step();
  if (CMDSTA.modify_mode == 1) {
    if (!begin_modification(ENTHDR.adcom_last_entity)) {
      end_arc_command();
      transfer_to_link(LINK_OPERATIONS_MENU);
    }
  }
  if (w.mode != ITEM_DYNAMIC && w.mode != ITEM_TANGENT_THREE && w.mode != ITEM_INSCRIBED) eg01();
  CMDSTA.skip_selected = 1;
  echo_off();
  transfer_to_link(row.subtype == ARC_FILLET ? CMDSTA.next_link2 : CMDSTA.next_link);
}

// Radius and angle defaults unless an arc is being modified.
void default_radius_and_angles() {
  if (CMDSTA.modify_mode == 1) return;
  rw(21) = CMDSTA.last_radius;
  rw(22) = 0.0f;
  rw(23) = 360.0f;
}

// ---- The modes, step by step

// The engine has just made a view for a three-point arc in a plane of its
// own: its number is announced before the command goes on.
void announce_new_view() {
  CMDSTA.option_word = 0;
  const bool dialog = ICNTL.dialog_mode == 1;
  if (dialog) show_command_title(menu_group_names[10].view());
  const std::string number = std::to_string(VIEWST.defined_views).substr(0, 34) + "/";
  const Prompt36 chain[4] = {Prompt36("New View No. Is/"), Prompt36(number),
                             Prompt36(dialog ? "Select OK To Continue" : "Press Any Key Or Mouse Button/"),
                             Prompt36("To Continue")};
  show_message_wait_key(std::span<const Prompt36>(chain, dialog ? 3 : 4));
}

std::int32_t start_step() {
  CMDSTA.drafting_kind = 1;
  if (CMDSTA.sub_item != ITEM_FILLET) show_command_title(menu_group_names[10].view());
  return 2;
}

std::int32_t dispatch_step() {
  eg02(0);
  iw(1) = 1;
  CMDSTA.modify_mode = 0;
  CMDSTA.pick_pending = 0;
  w.mode = CMDSTA.sub_item;
  CMDSTA.skip_selected = 1;
  switch (CMDSTA.sub_item) {
    case ITEM_CROSSHAIR_CENTRE: show_command_title("Arc/Circle - Freehand Or Grid Snap"); return 4;
    case ITEM_CENTRE_EDGE: show_command_title("Arc/Circle - Center/Edge"); return 4;
    case ITEM_KEY_IN_CENTRE:
      show_command_title("Arc/Circle - Key In Center Coord.");
      rw(2) = CMDSTA.last_centre[0];
      rw(3) = CMDSTA.last_centre[1];
      rw(4) = CMDSTA.work_depth;
      return 5;
    case ITEM_CENTRE_POINT: show_command_title("Arc/Circle - Center Point"); return 3;
    case ITEM_CENTRE_TANGENT: show_command_title("Arc/Circle - Ctr/Tan Curve"); return 3;
    case ITEM_EDGE_TANGENT: show_command_title("Arc/Circle - Edge Pt/Tan Crv"); return 3;
    case ITEM_THREE_POINTS:
    case ITEM_CENTRE_TWO_EDGES: return 9;
    case ITEM_MODIFY_RADIUS: show_command_title("Arc/Circle - Mod Rad/Angles"); return 10;
    case ITEM_DIVIDE: show_command_title("Arc/Circle - Divide"); return 10;
    case ITEM_POLAR: show_command_title("Arc/Circle - Polar From Arc"); return 10;
    case ITEM_FILLET: return 11;
    case ITEM_MODIFY_REPLACE: return 13;
    case ITEM_DYNAMIC: CMDSTA.sub_item = ITEM_CROSSHAIR_CENTRE; return 12;
    case ITEM_INSCRIBED: show_command_title("Arc/Circle - Inscribed"); return 28;
    case ITEM_TANGENT_THREE: return 35;
    default: return STEPS_END;
  }
}

// Step 3: the point entity of modes 3, 4 and 7.
[[noreturn]] void point_pick_step() {
  if (w.mode == ITEM_CENTRE_POINT || w.mode == ITEM_CENTRE_TANGENT) show_construction_hint(HINT_IMPLICIT);
  pick({TYPE_POINT}, 260, 16);
}

// Step 16: the point picked.
std::int32_t point_picked_step() {
  if (pick_outcome() != PickOutcome::ENTITY) return STEPS_END;
  CONWRK.pick_list[0] = 1;
  CONWRK.pick_list[1] = CMDSTA.reply;
  if (w.mode == ITEM_CENTRE_POINT) {
    iw(1) = 2;
    default_radius_and_angles();
    return 6;
  }
  if (w.mode == ITEM_CENTRE_TANGENT) {
    float p[3];
    gm03u(CONWRK.pick_list[1], p);
    anchor_at(p);
  }
  return 7;
}

// Step 7: the tangent curve of modes 4 and 7.
[[noreturn]] void tangent_pick_step() {
  if (w.mode == ITEM_CENTRE_TANGENT) {
    echo(ECHO_RUBBER_CIRCLE);
    show_construction_hint(HINT_TANGENCY);
  }
  pick({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_2D_STRING, TYPE_3D_SPLINE}, 264, 17);
}

// Step 17: the tangent curve picked, with the crosshair near the tangency.
std::int32_t tangent_picked_step() {
  echo_off();
  switch (pick_outcome()) {
    case PickOutcome::BACK: eg07(CONWRK.pick_list[1], 0); return 3;
    case PickOutcome::END: return STEPS_END;
    case PickOutcome::ENTITY: break;
  }
  CONWRK.pick_list[2] = CMDSTA.reply;
  float p[3];
  pick_position(p);
  std::copy_n(p, 3, &rw(3));
  return 15;
}

// The centre is known (reals 2-4): remembered, and the radius form next.
std::int32_t centre_done() {
  CMDSTA.last_centre[0] = rw(2);
  CMDSTA.last_centre[1] = rw(3);
  if (CMDSTA.modify_mode != 1) CONWRK.pick_list[0] = 0;
  iw(1) = 5;
  default_radius_and_angles();
  return 6;
}

// Step 4: "Indicate Arc/Circle Center".
std::int32_t centre_position_step() {
  require_work_plane();
  show_construction_hint(HINT_CANCEL);
  CMDSTA.option_word = 261;
  float p[3];
  switch (indicate_position_as("Indicate Arc/Circle Center", p)) {
    case PositionAnswer::BACK: return w.mode == ITEM_MODIFY_REPLACE ? 14 : STEPS_END;
    case PositionAnswer::DONE: return STEPS_END;
    case PositionAnswer::GIVEN: break;
  }
  std::copy_n(p, 3, &rw(2));
  if (w.mode == ITEM_CENTRE_EDGE) {
    CONWRK.saved_pixel[0] = CMDSTA.cursor_pixel[0];
    CONWRK.saved_pixel[1] = CMDSTA.cursor_pixel[1];
    CMDSTA.last_centre[0] = p[0];
    CMDSTA.last_centre[1] = p[1];
    CONWRK.pick_list[0] = 0;
    iw(1) = 5;
    return 29;
  }
  return centre_done();
}

// Step 5: the centre keyed in.
std::int32_t centre_key_in_step() {
  if (w.mode == ITEM_KEY_IN_CENTRE) show_construction_hint(HINT_FORM);
  const float preset[3] = {rw(2), rw(3), rw(4)};
  float v[6];
  if (ask_form(13, 262, preset, v) == FormAnswer::BACK) return w.mode == ITEM_MODIFY_REPLACE ? 14 : STEPS_END;
  std::copy_n(v, 3, &rw(2));
  return centre_done();
}

// The step the radius form's cancel goes back to.
std::int32_t centre_step_of_mode() {
  switch (w.mode) {
    case ITEM_CROSSHAIR_CENTRE: return 4;
    case ITEM_KEY_IN_CENTRE: return 5;
    case ITEM_CENTRE_POINT: return 3;
    case ITEM_MODIFY_REPLACE: return w.centre_choice == 2 ? 5 : 4;
    default: return STEPS_END;
  }
}

// Step 6: radius and angles.
std::int32_t radius_form_step() {
  if (w.mode == ITEM_MODIFY_REPLACE) {
    show_command_title("Arc/Circle - Modify/Replace");
  } else if (w.mode >= ITEM_CROSSHAIR_CENTRE && w.mode <= ITEM_CENTRE_POINT) {
    show_construction_hint(HINT_RADIUS_FORM);
  }
  const float preset[3] = {rw(21), rw(22), rw(23)};
  float v[6];
  if (ask_radius_form(12, 263, preset, v) == FormAnswer::BACK) return centre_step_of_mode();
  if (!(v[0] > 0.0f)) construction_error(ERROR_NOT_POSITIVE, 6);
  rw(21) = v[0];
  rw(22) = v[1];
  rw(23) = v[2];
  rw(1) = v[0];
  if (CMDSTA.modify_mode != 1) CMDSTA.last_radius = v[0];
  complete_arc();
}

// Step 29: "Indicate Edge" of mode 13.
std::int32_t edge_position_step() {
  anchor_echo_at_pixel(CONWRK.saved_pixel);
  echo(ECHO_RUBBER_CIRCLE);
  float p[3];
  const PositionAnswer answer = indicate_position_as("Indicate Edge", p);
  echo_off();
  switch (answer) {
    case PositionAnswer::BACK: return 4;
    case PositionAnswer::DONE: return STEPS_END;
    case PositionAnswer::GIVEN: break;
  }
  std::copy_n(p, 3, &rw(6));
  const float c[2] = {rw(2), rw(3)};
  float r = 0.0f;
  gm07(c, p, r);
  if (!(r > 0.0f)) construction_error(ERROR_NOT_POSITIVE, 4);
  rw(1) = r;
  return 15;
}

// Step 15: the angles (modes 4, 7, 13) or radius and angles (mode 8).
std::int32_t angles_form_step() {
  float v[6];
  if (w.mode == ITEM_MODIFY_RADIUS) {
    const float preset[3] = {rw(21), rw(22), rw(23)};
    if (ask_form(12, 263, preset, v) != FormAnswer::BACK) {
      if (!(v[0] > 0.0f)) construction_error(ERROR_NOT_POSITIVE, 15);
      rw(21) = v[0];
      rw(22) = v[1];
      rw(23) = v[2];
      complete_arc();
    }
  } else {
    const float preset[2] = {0.0f, 360.0f};
    if (ask_form(14, 265, preset, v) != FormAnswer::BACK) {
      rw(22) = v[0];
      rw(23) = v[1];
      complete_arc();
    }
  }
  switch (w.mode) {
    case ITEM_CENTRE_TANGENT:
    case ITEM_EDGE_TANGENT: eg07(CONWRK.pick_list[2], 0); return 7;
    case ITEM_CENTRE_EDGE: return 29;
    default: eg01(); return 2;
  }
}

// Step 19: the three points of modes 5 and 6 picked.
std::int32_t three_points_picked_step() {
  if (pick_outcome() != PickOutcome::ENTITY || CMDSTA.reply < 3) return STEPS_END;
  take_three_picks();
  complete_arc();
}

// Step 20: the arc of modes 8, 15 and 16 picked.
std::int32_t arc_picked_step() {
  if (pick_outcome() != PickOutcome::ENTITY) return STEPS_END;
  const std::int32_t id = CMDSTA.reply;
  CONWRK.pick_list[0] = 1;
  CONWRK.pick_list[1] = id;
  if (w.mode == ITEM_DIVIDE) return 33;
  if (w.mode == ITEM_POLAR) return 40;
  ENTHDR.adcom_last_entity = id;
  CMDSTA.modify_mode = 1;
  eu04(id);
  rw(21) = page_real(REAL_KIND, ENTHDR.real_offset + ARC_RADIUS);
  rw(22) = page_real(REAL_KIND, ENTHDR.real_offset) / DEG_TO_RAD;
  rw(23) = page_real(REAL_KIND, ENTHDR.real_offset + 1) / DEG_TO_RAD;
  return 15;
}

// Step 33: the number of segments of a division.
std::int32_t segment_count_step() {
  const std::int32_t id = CONWRK.pick_list[1];
  eu02(id);
  if (ENTHDR.seq_word != 0) {
    eg07(id, 0);
    return STEPS_END;
  }
  std::int32_t count = 2;
  if (ask_form(10, 0, {}, {}, &count, &count) == FormAnswer::BACK) {
    eg07(id, 0);
    return 10;
  }
  if (count < 1) construction_error(ERROR_NOT_POSITIVE, 33);
  CONWRK.pick_list[2] = count;
  complete_arc();
}

// Step 40: angle and distance of a polar copy.
std::int32_t polar_form_step() {
  if (!ask_polar_form(0, &rw(21))) {
    eg07(CONWRK.pick_list[1], 0);
    return 10;
  }
  complete_arc();
}

// Step 22: the arc to modify is read into the centre record's words.
std::int32_t modify_arc_picked_step() {
  if (pick_outcome() != PickOutcome::ENTITY) return STEPS_END;
  const std::int32_t id = CMDSTA.reply;
  ENTHDR.adcom_last_entity = id;
  eu04(id);
  CMDSTA.sub_item = ENTHDR.subtype == ARC_CENTRE_RECORD ? ITEM_KEY_IN_CENTRE : ITEM_CROSSHAIR_CENTRE;
  CONWRK.pick_list[0] = 1;
  CONWRK.pick_list[1] = ENTHDR.int_count > 0 ? page_int(INT_KIND, ENTHDR.int_offset) : 0;
  CONWRK.pick_list[2] = ENTHDR.int_count > 1 ? page_int(INT_KIND, ENTHDR.int_offset + 1) : 0;
  const std::int32_t r0 = ENTHDR.real_offset;
  rw(21) = page_real(REAL_KIND, r0 + ARC_RADIUS);
  rw(2) = page_real(REAL_KIND, r0 + ARC_CENTRE);
  rw(3) = page_real(REAL_KIND, r0 + ARC_CENTRE + 1);
  rw(4) = page_real(REAL_KIND, r0 + ARC_DEPTH);
  rw(22) = page_real(REAL_KIND, r0) / DEG_TO_RAD;
  rw(23) = page_real(REAL_KIND, r0 + 1) / DEG_TO_RAD;
  CMDSTA.modify_mode = 1;
  return 14;
}

// Step 14: "Center Definition Mode" of Modify/Replace.
std::int32_t centre_choice_step() {
  static Prompt36 question("Center Definition Mode");
  static OptionList<80> choices(
      2, "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*Go Straight To Delta*");
  choices.count = 2;
  CMDSTA.option_word = 272;
  ig02(question, choices);
  if (CMDSTA.key_status == 0) {
    eg07(ENTHDR.adcom_last_entity, 0);
    CMDSTA.modify_mode = 0;
    return 13;
  }
  if (CMDSTA.key_status > 0) return STEPS_END;
  w.centre_choice = CMDSTA.reply == 2 ? 2 : 1;
  return w.centre_choice == 2 ? 5 : 4;
}

// Step 12: the radius of dynamic circles, and the fit test.
std::int32_t dynamic_radius_step() {
  show_command_title("Arc/Circle - Dynamic");
  const float preset[3] = {CMDSTA.last_radius, 0.0f, 360.0f};
  float v[6];
  if (ask_radius_form(12, 263, preset, v) == FormAnswer::BACK) return STEPS_END;
  if (!(v[0] > 0.0f)) construction_error(ERROR_NOT_POSITIVE, 12);
  rw(1) = v[0];
  CMDSTA.last_radius = v[0];
  rw(22) = v[1];
  rw(23) = v[2];
  iw(1) = 5;
  // The zoom ratio, not the screen scale: the default scale already turns
  // drawing units into pixels.
  if (!circle_fits_screen(v[0], VIEWST.default_scale, VIEWST.zoom_ratio, VIEWST.screen_min, VIEWST.screen_max)) {
    const Prompt36 message[2] = {Prompt36("Circle as Defined Will Not/"), Prompt36("Fit On The Screen")};
    show_message_wait_key(message);
    return 12;
  }
  return 21;
}

// Step 21: the centre of the next dynamic circle.
std::int32_t dynamic_centre_step() {
  const float r = CMDSTA.last_radius;
  rw(1) = r;
  iw(1) = 5;
  CONWRK.pick_list[0] = 0;
  SYSMOD.echo_anchor[0] = static_cast<std::int32_t>(std::trunc(double(VIEWST.default_scale) * r * VIEWST.screen_scale));
  require_work_plane();
  echo(ECHO_FIXED_CIRCLE);
  float p[3];
  CMDSTA.option_word = 261;
  const PositionAnswer answer = indicate_position_as("Indicate Center", p);
  echo_off();
  switch (answer) {
    case PositionAnswer::BACK: CMDSTA.sub_item = ITEM_CROSSHAIR_CENTRE; return 12;
    case PositionAnswer::DONE: return STEPS_END;
    case PositionAnswer::GIVEN: break;
  }
  std::copy_n(p, 3, &rw(2));
  complete_arc();
}

// Step 26: the three lines picked; the inscribed arc is worked out.
std::int32_t lines_picked_step() {
  if (pick_outcome() != PickOutcome::ENTITY || CMDSTA.reply < 3) return STEPS_END;
  take_three_picks();
  CONWRK.pick_list[4] = 0;
  float l[3][4];
  {
    const CurrentViewAs work(VIEWST.work_view);
    for (int k = 0; k < 3; ++k) gm05a(CONWRK.pick_list[1 + k], l[k]);
  }
  float c[2], r = 0.0f, start = 0.0f, end = 0.0f;
  if (!inscribed_arc(l[0], l[1], l[2], c, r, start, end)) {
    eg01();
    return 28;
  }
  rw(2) = c[0];
  rw(3) = c[1];
  rw(21) = r;
  rw(22) = start;
  rw(23) = end;
  return 27;
}

// Step 27: radius and angles of the inscribed arc.
std::int32_t inscribed_form_step() {
  show_command_title("Arc/Circle - Inscribed");
  const float preset[3] = {rw(21), rw(22), rw(23)};
  float v[6];
  if (ask_radius_form(12, 263, preset, v) == FormAnswer::BACK) {
    eg01();
    return 28;
  }
  if (!(v[0] > 0.0f)) construction_error(ERROR_NOT_POSITIVE, 27);
  rw(1) = v[0];
  rw(21) = v[0];
  rw(22) = v[1];
  rw(23) = v[2];
  rw(4) = CMDSTA.work_depth;
  iw(1) = 5;
  complete_arc();
}

// Step 35: which curves the next arcs of "Tangent To Three Curves" reuse.
std::int32_t tanto_mode_step() {
  static Prompt36 title("Tanto 3 Curves Select Mode");
  static OptionList<120> options(3, " #1, #2, #3* #1, #2, #3, Then #2 & #3 Again* #1, #2, #3, Then #3 Again*");
  show_command_title("Arc/Circle - Tanto 3 Crvs");
  load_menu_file(11, 14, 0, 0, title, options);
  ask_menu_choice(title, options);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 3) return STEPS_END;
  CONWRK.tanto_option = CMDSTA.reply;
  return 30;
}

// Steps 30-32: the three curves, each with the crosshair near its tangency.
[[noreturn]] void tangent_curve_pick(std::int32_t n) {
  if (n == 1) require_work_plane();
  set_pick_types({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE});
  start_construction_pick(n == 1 ? STEP_CURVE1_PICKED : n == 2 ? STEP_CURVE2_PICKED : STEP_CURVE3_PICKED, 264);
}

std::int32_t tangent_curve_picked(std::int32_t n) {
  switch (pick_outcome()) {
    case PickOutcome::BACK:
      if (n == 1) return 35;
      eg07(CONWRK.pick_list[n - 1], 0);
      return 29 + n - 1;
    case PickOutcome::END: return STEPS_END;
    case PickOutcome::ENTITY: break;
  }
  CONWRK.pick_list[0] = 3;
  CONWRK.pick_list[n] = CMDSTA.reply;
  float p[3];
  pick_position(p);
  std::copy_n(p, 3, &rw(41 + 3 * (n - 1)));
  if (n < 3) return 30 + n;
  complete_arc();
}

// Steps 37-39: after an arc of "Tangent To Three Curves", the curves the
// chosen option does not reuse are released.
std::int32_t reuse_curves_step(std::int32_t step) {
  const std::int32_t first_asked = step - 36;  // 1, 2 or 3
  for (std::int32_t n = first_asked; n <= 3; ++n) eg07(CONWRK.pick_list[n], 0);
  return 29 + first_asked;
}

// How a fillet pick came back.
enum class FilletPick { TAKEN, BACK, ABANDONED };

// A fillet pick came back: the id goes to integer word `id_word` and the
// pick position (current view) to the reals from `position_word`; a pick
// ended with the done key abandons the fillet.
FilletPick take_fillet_pick(std::int32_t id_word, std::int32_t position_word) {
  switch (pick_outcome()) {
    case PickOutcome::BACK: return FilletPick::BACK;
    case PickOutcome::END:
      CMDSTA.key_status = 0;
      ig08(CLEAR_MESSAGE_LINE);
      return FilletPick::ABANDONED;
    case PickOutcome::ENTITY: break;
  }
  iw(id_word) = CMDSTA.reply;
  float p[3];
  map06(CMDSTA.cursor_pixel, p);
  std::copy_n(p, 3, &rw(position_word));
  return FilletPick::TAKEN;
}

}  // namespace

// ---- The step machine

namespace {

// One step of the arc command: the next step, or STEPS_END.
std::int32_t arc_step() {
  switch (CMDSTA.step) {
    case 2: return dispatch_step();
    case 3: point_pick_step();
    case 4: return centre_position_step();
    case 5: return centre_key_in_step();
    case 6: return radius_form_step();
    case 7: tangent_pick_step();
    case STEP_CURVE1_PICKED: return tangent_curve_picked(1);
    case 9:
      CMDSTA.skip_selected = 0;
      iw(2) = 3;
      pick({TYPE_POINT}, 268, 19, 3);
    case 10: pick({TYPE_ARC}, 269, 20);
    case 11:
      prompt_fillet();
      if (CMDSTA.key_status == 0) return STEPS_END;
      complete_arc();
    case 12: return dynamic_radius_step();
    case 13: show_command_title("Arc/Circle - Modify/Replace"); pick({TYPE_ARC}, 271, 22);
    case 14: return centre_choice_step();
    case 15: return angles_form_step();
    case 16: return point_picked_step();
    case 17: return tangent_picked_step();
    case STEP_CURVE2_PICKED: return tangent_curve_picked(2);
    case 19: return three_points_picked_step();
    case 20: return arc_picked_step();
    case 21: return dynamic_centre_step();
    case 22: return modify_arc_picked_step();
    case STEP_CURVE3_PICKED: return tangent_curve_picked(3);
    case 26: return lines_picked_step();
    case 27: return inscribed_form_step();
    case 28: eg01(); pick({TYPE_LINE}, 0, 26, 3);
    case 29: return edge_position_step();
    case 30: tangent_curve_pick(1);
    case 31: tangent_curve_pick(2);
    case 32: tangent_curve_pick(3);
    case 33: return segment_count_step();
    case STEP_REFUSED: return STEPS_END;
    case 35: return tanto_mode_step();
    case 37:
    case 38:
    case 39: return reuse_curves_step(CMDSTA.step);
    case 40: return polar_form_step();
    default: return start_step();
  }
}

}  // namespace

void prompt_arc_construction() {
  if (CMDSTA.option_word == -999) announce_new_view();
  run_construction_steps(arc_step, end_arc_command);
}

// ---- The fillet questions

void prompt_fillet() {
  static Prompt36 modes_title("Fillet Generation Modes");
  static OptionList<80> modes(5, "Automatic Trim*Manual Trim*No Trim*Fixed Line Fillets*Quick Fillets*");
  constexpr std::int32_t AUTOMATIC = 0, MANUAL = 1, FIXED = 3, QUICK = 4;
  // Sub-steps the pick returns come back at.
  constexpr std::int32_t CURVE1_PICKED = 19, CURVE2_PICKED = 20, LINE1_PICKED = 21, LINE2_PICKED = 22;
  CMDSTA.step = 11;
  for (;;) {
    switch (CMDSTA.drafting_kind) {
      case 1:
      case 5:
      case 6:
      case 7: {
        // The fillet modes' help stands while the menu is asked.
        ICNTL.help_context = HELP_FILLET_MODES;
        if (ask_generation_mode(11, 9, modes_title, modes, 5, HELP_FILLET_MODES) == ChoiceAnswer::BACK) {
          ig08(CLEAR_MESSAGE_LINE);
          return;
        }
        CMDSTA.drafting_kind = 2;
        break;
      }
      case 2:
        eg02(0);
        CONWRK.mode_word = 1;
        iw(3) = iw(4) = 1;
        show_command_title("Fillet");
        if (CMDSTA.fillet_mode == FIXED) {
          CMDSTA.drafting_kind = 16;
          break;
        }
        CMDSTA.drafting_kind = CMDSTA.fillet_mode == MANUAL || CMDSTA.fillet_mode == QUICK ? 8 : 4;
        break;
      case 4: {
        const ChoiceAnswer a = ask_single_or_multiple("Fillet Mode");
        if (a == ChoiceAnswer::DONE) {
          CMDSTA.key_status = 0;
          ig08(CLEAR_MESSAGE_LINE);
          return;
        }
        CMDSTA.drafting_kind = a == ChoiceAnswer::BACK ? 1 : 8;
        break;
      }
      case 8:
        eg01();
        CONWRK.multi_select = CONWRK.mode_word;
        set_pick_types({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE});
        CMDSTA.drafting_kind = CURVE1_PICKED;
        if (CONWRK.mode_word == 2) {
          // Up to 200 curves, listed after entry FILLET_CHAIN_OFFSET.
          start_construction_pick(11, 274, FILLET_CHAIN_MOST, FILLET_CHAIN_OFFSET);
        }
        start_construction_pick(11, 274);
      case CURVE1_PICKED:
        if (CONWRK.mode_word == 2) {
          if (CMDSTA.key_status == 0 && CMDSTA.reply < 1) {
            CMDSTA.drafting_kind = CMDSTA.fillet_mode == QUICK ? 9 : 4;
            break;
          }
          CMDSTA.input_kind = 0;
          // A chain needs two curves; the done key that ends the list with
          // fewer abandons the fillet.
          if (CMDSTA.reply < 2) {
            if (CMDSTA.key_status > 0) {
              CMDSTA.key_status = 0;
              ig08(CLEAR_MESSAGE_LINE);
              return;
            }
            CMDSTA.drafting_kind = 8;
            break;
          }
          iw(1) = std::min(CMDSTA.reply, 200);
          CMDSTA.drafting_kind = 9;
          break;
        }
        switch (take_fillet_pick(1, 11)) {
          case FilletPick::ABANDONED: return;
          case FilletPick::BACK: CMDSTA.drafting_kind = CMDSTA.fillet_mode == QUICK ? 9 : 1; continue;
          case FilletPick::TAKEN: CMDSTA.drafting_kind = 18; continue;
        }
        break;
      case 18:
        set_pick_types({TYPE_POINT, TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE});
        CMDSTA.drafting_kind = CURVE2_PICKED;
        start_construction_pick(11, 274);
      case CURVE2_PICKED: {
        const FilletPick got = take_fillet_pick(2, 14);
        if (got == FilletPick::ABANDONED) return;
        if (got == FilletPick::BACK) {
          eg07(iw(1), 0);
          CMDSTA.drafting_kind = 8;
          break;
        }
        if (CMDSTA.fillet_mode == QUICK) {
          rw(1) = CMDSTA.last_radius;
          iw(3) = iw(4) = 0;
          CMDSTA.drafting_kind = 30;
          break;
        }
        CMDSTA.drafting_kind = 9;
        break;
      }
      case 9: {
        repntm();
        show_command_title("Fillet");
        const float preset[1] = {CMDSTA.last_radius};
        float v[6];
        if (ask_radius_form(15, 275, preset, v) == FormAnswer::BACK) {
          CMDSTA.drafting_kind = CMDSTA.fillet_mode == QUICK ? 1 : CONWRK.mode_word == 2 ? 8 : 2;
          break;
        }
        if (!(v[0] > 0.0f)) construction_error(ERROR_NOT_POSITIVE, 11);
        CMDSTA.last_radius = v[0];
        rw(1) = v[0];
        if (CMDSTA.fillet_mode == QUICK)
          CMDSTA.drafting_kind = 8;
        else if (CONWRK.mode_word == 1)
          CMDSTA.drafting_kind = 10;
        else
          CMDSTA.drafting_kind = 31;
        break;
      }
      case 10: {
        CMDSTA.option_word = 276;
        float p[3];
        const PositionAnswer answer = indicate_position_as("Indicate Center", p, false);
        if (answer == PositionAnswer::BACK) {
          CMDSTA.drafting_kind = 9;
          break;
        }
        if (answer == PositionAnswer::DONE) {
          CMDSTA.key_status = 0;
          ig08(CLEAR_MESSAGE_LINE);
          return;
        }
        std::copy_n(p, 3, &rw(2));
        CMDSTA.drafting_kind = 31;
        break;
      }
      case 31:
        // The trim decision.
        if (CMDSTA.fillet_mode == MANUAL) {
          CMDSTA.drafting_kind = 11;
        } else {
          if (CMDSTA.fillet_mode != AUTOMATIC) iw(3) = iw(4) = 0;
          CMDSTA.drafting_kind = 30;
        }
        break;
      case 11:
      case 13: {
        const bool first = CMDSTA.drafting_kind == 11;
        const std::int32_t curve = first ? iw(1) : iw(2);
        const std::int32_t flag = first ? 3 : 4;
        eu02(curve);
        if (ENTHDR.entity_type == TYPE_POINT) {
          iw(flag) = 0;
          CMDSTA.drafting_kind = first ? 13 : 30;
          break;
        }
        CMDSTA.option_word = first ? 250 : 252;
        Prompt36 question(first ? "Trim 1st?" : "Trim 2nd?");
        ig04(question);
        if (CMDSTA.key_status == 0) {
          // Back, as at "Indicate Trim End": a fresh definition, no fillet made.
          CMDSTA.drafting_kind = 2;
          break;
        }
        iw(flag) = CMDSTA.reply == 1 ? 1 : 0;
        if (iw(flag) == 0) {
          CMDSTA.drafting_kind = first ? 13 : 30;
          break;
        }
        CMDSTA.option_word = first ? 251 : 253;
        float p[3];
        if (indicate_position_as("Indicate Trim End", p, false) != PositionAnswer::GIVEN) {
          CMDSTA.drafting_kind = 2;
          break;
        }
        std::copy_n(p, 3, &rw(first ? 5 : 8));
        CMDSTA.drafting_kind = first ? 13 : 30;
        break;
      }
      case 16:
        set_pick_types({TYPE_LINE});
        CONWRK.multi_select = 1;
        CMDSTA.drafting_kind = LINE1_PICKED;
        start_construction_pick(11, 0);
      case LINE1_PICKED:
        switch (take_fillet_pick(1, 5)) {
          case FilletPick::ABANDONED: return;
          case FilletPick::BACK: CMDSTA.drafting_kind = 1; continue;
          case FilletPick::TAKEN: break;
        }
        set_pick_types({TYPE_LINE});
        CMDSTA.drafting_kind = LINE2_PICKED;
        start_construction_pick(11, 0);
      case LINE2_PICKED:
        switch (take_fillet_pick(2, 8)) {
          case FilletPick::ABANDONED: return;
          case FilletPick::BACK:
            eg07(iw(1), 0);
            CMDSTA.drafting_kind = 16;
            continue;
          case FilletPick::TAKEN: break;
        }
        rw(1) = CMDSTA.last_radius;
        iw(3) = iw(4) = 0;
        CMDSTA.drafting_kind = 30;
        break;
      case 30:
        // Complete: the next fillet starts at the pick set-up, modes kept.
        CMDSTA.drafting_kind = 2;
        std::copy_n(CONWRK.int_params, 4, &CONWRK.pick_list[1]);
        CONWRK.pick_list[5] = CONWRK.pick_list[6] = 0;
        ig08(CLEAR_MESSAGE_LINE);
        CMDSTA.pick_style = 0;
        CMDSTA.key_status = 1;
        return;
      default: CMDSTA.drafting_kind = 1; break;
    }
  }
}
