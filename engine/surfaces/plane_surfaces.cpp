// Planes: the command that collects a plane by one of eight methods, the
// plane perpendicular to the work view that it stores itself, and the engine
// that makes the square patch of the other methods.
//
// Sections: the command; the plane perpendicular to the view; the engine.
#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/entity_builders.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"

namespace {

// word(n) yields a reference into the hand-over block. Code below copies three or four floats from
// &word(n) on, so words with consecutive numbers must lie next to each other.
constexpr auto& word = hand_over_word;

// The steps a pick comes back to.
enum PlaneStep : std::int32_t {
  PLANE_MENU = 1,
  THREE_POINTS = 4,
  POINT_OF_PARALLEL = 5,
  PLANE_OF_PARALLEL = 6,
  PLANE_AT_DISTANCE = 7,
  TWO_POINTS = 11,
  PLANE_TO_BE_PERPENDICULAR = 12,
  TWO_PLANES = 13,
  POINT_OF_PERPENDICULAR = 14,
  TWO_LINES = 15,
  // plane_surface_cmd tests steps by range, THREE_POINTS to LINE_IN_VIEW. A new step must lie
  // inside 4 to 18 or its pick would come back as a fresh start.
  LINE_IN_VIEW = 18,
};

// The plane-list pick leaves its count at CONWRK word 9 and the ids from
// word 11 on; the engine reads them as integer words 1-3.
constexpr std::int32_t PLANE_LIST_WORD = 9;
// Reads the ids into a local array before it writes any, so the copy holds even if list and target
// overlap. With n = 2 the third integer word is untouched; a later pick fills it.
void take_listed_ids(std::int32_t n) {
  std::int32_t listed[3] = {};
  for (std::int32_t k = 0; k < std::min(n, 3); ++k) listed[k] = listed_id(PLANE_LIST_WORD, k + 1);
  std::copy_n(listed, std::min(n, 3), CONWRK.int_params);
}

// The remembered depth of the plane perpendicular to the work view.
float remembered_depth = 0.0f;

// Leaves the command; plane_surface_cmd is entered again at `step`. A single pick comes back with
// the entity id in CMDSTA.reply, a multiple one with the count there and the ids in the list.
[[noreturn]] void pick(std::int32_t step, std::initializer_list<std::int32_t> types, std::int32_t wanted = 1) {
  set_pick_types(types);
  start_construction_pick(step, 0, wanted, wanted > 1 ? PLANE_LIST_WORD : 0);
}

void plane_perpendicular_to_view();

// "Indicate Center" twice: the centre and a corner of the patch, then the
// engine. Back on the corner asks for the centre again; back on the centre
// ends at the menu.
void ask_patch_and_hand_over() {
  for (;;) {
    float c[3], k[3];
    const PositionAnswer a = indicate_position_as("Indicate Center", c, false);
    if (a != PositionAnswer::GIVEN) return end_construction_command();
    const PositionAnswer b = indicate_position_as("Indicate Center", k, false);
    if (b == PositionAnswer::DONE) return end_construction_command();
    if (b == PositionAnswer::BACK) continue;
    // Centre in words 5-7, corner in 8-10, where build_plane_surface reads them. Words 1-4 may
    // already hold the coefficients or the distance and must survive this.
    std::copy_n(c, 3, &word(5));
    std::copy_n(k, 3, &word(8));
    eg01();
    // Control does not come back from the link; if it did, the loop would ask for the centre
    // again.
    run_engine_link(2);
  }
}

// The method menu; the method's first input. Every pick leaves here.
void ask_method() {
  for (;;) {
    ICNTL.help_context = surface_help_context(1);
    Prompt36 title("Indicate Form");
    OptionList<300> options(8,
                            "Coefficients*Thru Three Non-Collinear Points*Thru Point And Parlel A Plane*"
                            "Parlel A Plane At A Distance*Thru Two Points And Perpto A Plane*"
                            "Thru A Point And Perpto Two Planes*Between Two Lines*Perpto Work View Using Line*");
    load_menu_file(15, 1, 1, 0, title, options);
    ask_menu_choice(title, options);
    // Only a negative key status means an option was chosen; back and done both end the command
    // here.
    if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 8) return end_construction_command();
    ICNTL.help_context = surface_help_context(1) + 32 * CMDSTA.reply;
    // The method number, not the menu item, drives the switch here and in the engine, and is
    // stored as the entity's subtype.
    CONWRK.method = plane_method_of_item(CMDSTA.reply);
    switch (CONWRK.method) {
      case 1: {
        // The coefficients start at 0: a term left empty is none.
        const float preset[4] = {0, 0, 0, 0};
        float out[6] = {};
        // The four low bits stand for the four coefficient fields. This applies to the next form
        // only, so it has to come directly before ask_form.
        let_next_form_fields_stay_empty(0xFu);
        if (ask_form(181, 0, preset, out) != FormAnswer::VALUES) continue;
        std::copy_n(out, 4, &word(1));
        return ask_patch_and_hand_over();
      }
      // pick does not return, so this case and those below need no break.
      case 2: pick(THREE_POINTS, {TYPE_POINT}, 3);
      case 3: pick(POINT_OF_PARALLEL, {TYPE_POINT});
      case 4: pick(PLANE_AT_DISTANCE, {TYPE_PLANE});
      case 6: pick(TWO_POINTS, {TYPE_POINT}, 2);
      case 7: pick(TWO_PLANES, {TYPE_PLANE}, 2);
      case 8: pick(TWO_LINES, {TYPE_LINE}, 2);
      default: pick(LINE_IN_VIEW, {TYPE_LINE});
    }
  }
}

}  // namespace

// Runs once per pick: a step outside the pick range starts at the menu, any other takes the answer
// of that pick, stores it and either starts the next pick or goes on to the patch. Nothing local
// survives between picks, so ids are kept in CONWRK.int_params.
void plane_surface_cmd(std::int32_t) {
  const std::int32_t step = CMDSTA.step;
  if (step < THREE_POINTS || step > LINE_IN_VIEW) {
    show_command_title("Plane");
    eg02(0);
    return ask_method();
  }
  const PickAnswer went = pick_answer();
  if (went == PickAnswer::ENDED) return end_construction_command();
  const std::int32_t reply = CMDSTA.reply;
  switch (step) {
    case THREE_POINTS:
    case TWO_POINTS:
    case TWO_PLANES:
    case TWO_LINES: {
      const std::int32_t wanted = step == THREE_POINTS ? 3 : 2;
      // A wrong count ends the command without a message.
      if (went == PickAnswer::BACK) return ask_method();
      if (reply != wanted) return end_construction_command();
      // The ids must be saved before a follow-up pick starts. For two points or two planes they
      // fill integer words 0 and 1, and the entity picked next goes into word 2.
      take_listed_ids(wanted);
      if (step == TWO_POINTS) pick(PLANE_TO_BE_PERPENDICULAR, {TYPE_PLANE});
      if (step == TWO_PLANES) pick(POINT_OF_PERPENDICULAR, {TYPE_POINT});
      // Reached by three points and two lines only; the other two steps have left through their
      // second pick.
      return ask_patch_and_hand_over();
    }
    case POINT_OF_PARALLEL:
      if (went == PickAnswer::BACK) return ask_method();
      CONWRK.int_params[0] = reply;
      pick(PLANE_OF_PARALLEL, {TYPE_PLANE});
    case PLANE_OF_PARALLEL:
      // Back returns to the point pick rather than to the menu, and the new point then replaces
      // integer word 0.
      if (went == PickAnswer::BACK) pick(POINT_OF_PARALLEL, {TYPE_POINT});
      CONWRK.int_params[1] = reply;
      return ask_patch_and_hand_over();
    case PLANE_AT_DISTANCE: {
      if (went == PickAnswer::BACK) return ask_method();
      CONWRK.int_params[0] = reply;
      const float preset[1] = {0};
      float out[6] = {};
      if (ask_form(182, 0, preset, out) != FormAnswer::VALUES) pick(PLANE_AT_DISTANCE, {TYPE_PLANE});
      word(1) = out[0];
      return ask_patch_and_hand_over();
    }
    case PLANE_TO_BE_PERPENDICULAR:
    case POINT_OF_PERPENDICULAR:
      if (went == PickAnswer::BACK) return ask_method();
      CONWRK.int_params[2] = reply;
      return ask_patch_and_hand_over();
    case LINE_IN_VIEW:
      if (went == PickAnswer::BACK) return ask_method();
      CONWRK.int_params[0] = reply;
      return plane_perpendicular_to_view();
    default: return end_construction_command();
  }
}

// ---- The plane perpendicular to the view

namespace {

// Sweeps the picked line along the view's depth axis and stores the resulting patch directly,
// without the centre and corner questions or the engine link.
void plane_perpendicular_to_view() {
  const float preset[1] = {remembered_depth};
  float out[6] = {};
  const FormAnswer a = ask_form(83, 0, preset, out);
  // The pick leaves here, so going back does not change the remembered depth.
  if (a == FormAnswer::BACK) pick(LINE_IN_VIEW, {TYPE_LINE});
  remembered_depth = out[0];
  float ends[6];
  gm05b(CONWRK.int_params[0], ends);
  const float depth = CMDSTA.work_depth, far = depth + remembered_depth;
  // The line's own depths, ends[2] and ends[5], are not used: both edges are laid at fixed depths.
  // With work depth 5 and a keyed depth of 3, they lie at 5 and 8.
  const float view[4][3] = {
      {ends[0], ends[1], depth}, {ends[3], ends[4], depth}, {ends[0], ends[1], far}, {ends[3], ends[4], far}};
  Point3 m[4];
  for (int k = 0; k < 4; ++k) map05(view[k], m[k].data());
  // Tested before anything is stored, so a failure leaves no stray construction lines.
  Point3 n{};
  // A line seen end-on, or no depth keyed, spans no plane.
  if (!unit_plane_normal(m[0], m[1], m[2], n)) return end_construction_command();
  const float l1[8] = {0, 1, m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2]};
  const float l2[8] = {0, 1, m[2][0], m[2][1], m[2][2], m[3][0], m[3][1], m[3][2]};
  const std::int32_t ints[2] = {store_construction_entity(TYPE_LINE, l1, true),
                                store_construction_entity(TYPE_LINE, l2, true)};
  // Planes here satisfy n . p + d = 0, the opposite sign of d from FacetPlane. The plane z = 5
  // with normal (0, 0, 1) has d = -5.
  const float d = -(n[0] * m[0][0] + n[1] * m[0][1] + n[2] * m[0][2]);
  const float reals[12] = {0, 0, 1, 1, 0, 1, 0, 1, n[0], n[1], n[2], d};
  std::int32_t id = 0;
  store_surface_mesh({TYPE_PLANE, 0, 2, 3, 12}, ints, reals, id);
  // 19 lies above LINE_IN_VIEW, so plane_surface_cmd would take it as a fresh start, not as a
  // returning pick.
  CMDSTA.step = 19;
  eg08(id);
}

}  // namespace

// ---- The engine

namespace {

Point3 point_of(std::int32_t id) {
  Point3 p{};
  gm03t(id, p.data());
  return p;
}

// Parallel or zero vectors give a zero result, which the engine uses to detect input that spans no
// plane.
Point3 cross(const Point3& a, const Point3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Point3 sub(const Point3& a, const Point3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The plane through p with normal n: a, b, c, d.
std::array<float, 4> plane_through(const Point3& n, const Point3& p) {
  // n is not normalised, and d scales with it, so all four values must be kept together.
  return {n[0], n[1], n[2], -(n[0] * p[0] + n[1] * p[1] + n[2] * p[2])};
}

std::array<float, 4> plane_of(std::int32_t id) {
  std::array<float, 4> p{};
  plane_equation_of_entity(id, p.data());
  return p;
}

bool near_point(const Point3& a, const Point3& b) {
  return std::fabs(a[0] - b[0]) <= 0.001f && std::fabs(a[1] - b[1]) <= 0.001f && std::fabs(a[2] - b[2]) <= 0.001f;
}

// The plane between two lines, false when they coincide, stay parallel or
// are not in one plane.
bool plane_between_lines(std::array<float, 4>& plane) {
  float e1[6], e2[6];
  gm05b(CONWRK.int_params[0], e1);
  gm05b(CONWRK.int_params[1], e2);
  Point3 a1 = {e1[0], e1[1], e1[2]}, b1 = {e1[3], e1[4], e1[5]};
  Point3 a2 = {e2[0], e2[1], e2[2]}, b2 = {e2[3], e2[4], e2[5]};
  if (near_point(a1, b1) && near_point(a1, a2)) return false;
  // A first line without length borrows the second line's end, so that a1 to b1 still gives a
  // direction.
  if (near_point(a1, b1)) b1 = b2;
  // When both lines start at one point, the second line's far end is used; otherwise a2 - a1 would
  // be about zero.
  if (near_point(a1, a2)) a2 = b2;
  // The scale has a floor, so tol never falls below about 1e-10, even with a scale of 0.
  const float tol = 1e-4f * std::max(CMDSTA.units_scale, 1e-6f);
  Point3 n{};
  bool found = false;
  for (int attempt = 0; attempt < 3 && !found; ++attempt) {
    // If a2 lies on the first line the product vanishes and the other end is tried. For a1
    // (0,0,0), b1 (1,0,0), a2 (2,0,0), b2 (2,1,0) the first try gives 0, the second (0,0,1).
    n = cross(sub(b1, a1), sub(a2, a1));
    if (n[0] * n[0] + n[1] * n[1] + n[2] * n[2] >= tol * tol)
      found = true;
    else
      std::swap(a2, b2);
  }
  if (!found) return false;
  plane = plane_through(n, a1);
  const float n_len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The end not used for the normal must lie in the plane too, which rejects skew lines. The left
  // side is the distance times the length of n, hence the factor on the tolerance.
  return std::fabs(n[0] * b2[0] + n[1] * b2[1] + n[2] * b2[2] + plane[3]) <= tol * n_len;
}

// The plane of the method in the current view; false when there is none.
bool plane_of_method(std::int32_t method, std::array<float, 4>& plane) {
  const std::int32_t* ids = CONWRK.int_params;
  switch (method) {
    case 2: {
      const Point3 p1 = point_of(ids[0]), p2 = point_of(ids[1]), p3 = point_of(ids[2]);
      // Collinear points give a zero normal, rejected by the test at the end of the function.
      plane = plane_through(cross(sub(p2, p1), sub(p3, p1)), p1);
      break;
    }
    case 3: {
      const std::array<float, 4> e = plane_of(ids[1]);
      plane = plane_through({e[0], e[1], e[2]}, point_of(ids[0]));
      break;
    }
    case 4:
      plane = plane_of(ids[0]);
      // Adding to d moves the plane against its normal: (0, 0, 1, -5) with distance 2 becomes d =
      // -3, so z = 5 moves to z = 3.
      plane[3] += word(1);
      break;
    case 6: {
      const Point3 p1 = point_of(ids[0]), p2 = point_of(ids[1]);
      const std::array<float, 4> e = plane_of(ids[2]);
      // This normal is at right angles to both the line through the points and the picked plane's
      // normal, so the new plane contains the line and stands upright on the picked one.
      plane = plane_through(cross(sub(p2, p1), {e[0], e[1], e[2]}), p1);
      break;
    }
    case 7: {
      const std::array<float, 4> a = plane_of(ids[0]), b = plane_of(ids[1]);
      // The product of the two normals runs along the planes' common line; parallel planes give
      // zero and so no plane.
      plane = plane_through(cross({a[0], a[1], a[2]}, {b[0], b[1], b[2]}), point_of(ids[2]));
      break;
    }
    case 8:
      if (!plane_between_lines(plane)) return false;
      break;
    default: plane = {word(1), word(2), word(3), word(4)};
  }
  return plane[0] != 0.0f || plane[1] != 0.0f || plane[2] != 0.0f;
}

}  // namespace

// Computes the plane from the method's inputs, lifts a rectangle from the view onto it, and stores
// two opposite edges as lines before asking the store link for the surface.
void build_plane_surface(std::int32_t) {
  const std::int32_t method = CONWRK.method;
  std::array<float, 4> plane{};
  if (!plane_of_method(method, plane)) return end_construction_command();
  const Point3 c = {word(5), word(6), word(7)}, k = {word(8), word(9), word(10)};
  const float ex = k[0] - c[0], ey = k[1] - c[1];
  // Corners in order round the centre: centre (10, 10) and corner (13, 12) give (13, 12), (13, 8),
  // (7, 8), (7, 12). The signs of ex and ey only change which corner comes first.
  const float xy[8] = {c[0] + ex, c[1] + ey, c[0] + ex, c[1] - ey, c[0] - ex, c[1] - ey, c[0] - ex, c[1] + ey};
  float corners[12];
  lift_points_to_plane(4, xy, plane.data(), corners);
  std::array<Point3, 4> r{};
  for (int q = 0; q < 4; ++q) map05(&corners[3 * q], r[static_cast<std::size_t>(q)].data());
  // A corner in line with the centre across or down the view spans no patch.
  if (!square_patch(r)) return end_construction_command();
  const float l1[8] = {0, 1, r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2]};
  // Runs from corner 3 to corner 2, the same way as the first line from 0 to 1; reversed, the
  // patch between them would cross over itself.
  const float l2[8] = {0, 1, r[3][0], r[3][1], r[3][2], r[2][0], r[2][1], r[2][2]};
  const std::int32_t line1 = store_construction_entity(TYPE_LINE, l1, true);
  const std::int32_t line2 = store_construction_entity(TYPE_LINE, l2, true);
  float abc[3];
  // The normal goes through the same mapping as the corners while plane[3] is stored unchanged,
  // which relies on map05 turning about the origin without a shift.
  map05(plane.data(), abc);
  ENTHDR.entity_type = TYPE_PLANE;
  ENTHDR.subtype = method;
  ENTHDR.int_count = 3;
  ENTHDR.real_count = 12;
  // The picked ids are overwritten only now, after plane_of_method has read them.
  CONWRK.int_params[0] = line1;
  CONWRK.int_params[1] = line2;
  const float reals[12] = {0, 0, 1, 1, 0, 1, 0, 1, abc[0], abc[1], abc[2], plane[3]};
  std::copy_n(reals, 12, CONREAL.real_params);
  transfer_to_link(LINK_SURFACE_MESH_STORE);
}
