// Data verification (links 19 and 21) of curves and surfaces: the user picks
// entities and the values stored for them, and what follows from them, are
// shown. Nothing in the drawing changes. The other entities and the
// inquiries over the drawing are in drawing_inquiries.cpp.
//
// Sections: rules without shared words; surface rules; the common run
// (pick, show, end); point, line and arc; splines; conics; any entity (link
// 22, surfaces included).
#include "engine/modals/data_verification.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/verification_dialogs.h"
#include "engine/modals/verification_run.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

using namespace verification;

// ---- Rules ----------------------------------------------------------------------------

std::string bearing_text(float a) {
  double b = 0.0;
  char first = 'N', last = 'E';
  if (a < 90.0f) {
    b = 90.0 - a;
  } else if (a < 180.0f) {
    b = a - 90.0;
    last = 'W';
  } else if (a < 270.0f) {
    b = 270.0 - a;
    first = 'S';
    last = 'W';
  } else {
    b = a - 270.0;
    first = 'S';
  }
  b = std::clamp(b + 0.00013889, 0.0, 99.0);
  const int d = static_cast<int>(b);
  const double minutes = (b - d) * 60.0;
  const int m = std::clamp(static_cast<int>(minutes), 0, 59);
  const int s = std::clamp(static_cast<int>((minutes - m) * 60.0), 0, 59);
  // Room for any int the compiler cannot rule out, though d <= 99 here.
  char text[40];
  std::snprintf(text, sizeof text, "%c%02d:%02d:%02d%c", first, d, m, s, last);
  return text;
}

float shown_line_angle(float a) { return a >= 180.0f ? a - 180.0f : a; }

CrossingAngles crossing_angles(float a1, float a2) {
  if (a1 > 180.0f) a1 -= 180.0f;
  if (a2 > 180.0f) a2 -= 180.0f;
  const float first = std::fabs(a1 - a2);
  return {first, 180.0f - first};
}

double point_line_distance(const float q[3], const float a[3], const float b[3]) {
  double d[3], w[3];
  for (int k = 0; k < 3; ++k) {
    d[k] = static_cast<double>(b[k]) - a[k];
    w[k] = static_cast<double>(q[k]) - a[k];
  }
  const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double t = dd > 0.0 ? (w[0] * d[0] + w[1] * d[1] + w[2] * d[2]) / dd : 0.0;
  double sum = 0.0;
  for (int k = 0; k < 3; ++k) sum += (w[k] - t * d[k]) * (w[k] - t * d[k]);
  return std::sqrt(sum);
}

// ---- Surface rules --------------------------------------------------------------------

namespace {

// Word k of a surface's data, 0 beyond what it holds.
template <typename T>
T word_at(std::span<const T> words, std::int32_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < words.size() ? words[static_cast<std::size_t>(k)] : T{};
}

// The four display-path words of the tail from integer word `first` on.
std::vector<std::int32_t> path_words(std::span<const std::int32_t> ints, std::int32_t first) {
  std::vector<std::int32_t> out;
  for (std::int32_t k = 0; k < 4; ++k) out.push_back(word_at(ints, first + k));
  return out;
}

}  // namespace

SurfaceVerification surface_verification(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                                         std::span<const float> reals, float rad_to_deg) {
  const auto r = [&](std::int32_t k) { return word_at(reals, k); };
  const auto deg = [&](std::int32_t k) { return word_at(reals, k) * rad_to_deg; };
  // Umin, Umax, Vmin, Vmax: the rectangle is stored Umin, Vmin, Umax, Vmax.
  const std::vector<float> rectangle = {r(0), r(2), r(1), r(3)};
  // The surfaces turned about an axis keep the direction in words 4-6 and a
  // point on the axis in 7-9; their forms ask for the point first.
  const std::vector<float> axis_page_1 = {deg(1), deg(3), r(0), r(2), r(7), r(8)};
  switch (type) {
    case TYPE_PLANE:
      if (subtype == 9)
        return {"Plane",
                {{273, {}, {r(3), r(4), r(5), r(6), r(7), r(8), r(9), r(10), r(11), r(0)}}, {274, {}, {r(1), r(2)}}}};
      return {"Plane", {{252, path_words(ints, 2), rectangle}}};
    case TYPE_REVOLUTION_SURFACE:
      return {"Surface of Revolution", {{257, path_words(ints, 1), axis_page_1}, {258, {}, {r(9), r(4), r(5), r(6)}}}};
    case TYPE_TABULATED_CYLINDER:
      return {"Tabulated Cylinder",
              {{261, path_words(ints, 1), {r(1), r(3), r(0), r(2), r(4), r(5)}}, {262, {}, {r(6)}}}};
    case TYPE_RULED_SURFACE: return {"Ruled/Developable Surface", {{252, path_words(ints, 2), rectangle}}};
    case TYPE_FREE_FORM_SURFACE: {
      // The tail follows the crossing record, the two curve counts and the
      // curves; damaged counts are held to the entity's integer words.
      const std::int32_t fixed = std::clamp(word_at(ints, 1), 0, MAX_INT_WORDS);
      const std::int32_t variable = std::clamp(word_at(ints, 2), 0, MAX_INT_WORDS);
      return {"Free Form Surface", {{252, path_words(ints, 3 + fixed + variable), rectangle}}};
    }
    case TYPE_SPHERE:
      // The form names the turn's start, the half circle's range, then the
      // turn's end.
      return {"Sphere",
              {{263, path_words(ints, 1), {deg(1), deg(0), deg(2), deg(3), r(4), r(5)}},
               {264, {}, {r(6), r(7), r(8), r(9), r(10)}}}};
    case TYPE_CYLINDER:
      return {"Cylinder", {{257, path_words(ints, 1), axis_page_1}, {259, {}, {r(9), r(4), r(5), r(6), r(10)}}}};
    case TYPE_TORUS:
      return {"Torus",
              {{265, path_words(ints, 1), {deg(1), deg(3), deg(0), deg(2), r(4), r(5)}},
               {266, {}, {r(6), r(7), r(8), r(9), r(10), r(11)}}}};
    case TYPE_CONE: {
      // The radius at the axis end: the base radius widened by the half
      // angle over the axis length.
      const float wide = r(11) + r(12) * std::tan(r(10));
      return {"Cone",
              {{257, path_words(ints, 1), axis_page_1},
               {260, {}, {r(9), r(4), r(5), r(6), std::isfinite(wide) ? wide : r(11), deg(10), r(11)}}}};
    }
    default: return {};
  }
}

std::int32_t next_surface_page(std::int32_t page, std::int32_t key_status) {
  if (page == 1) return key_status == 1 ? 2 : 0;
  return key_status == 0 ? 1 : 0;
}

// ---- The common run -------------------------------------------------------------------

namespace verification {

bool show_pages(std::span<const Page> pages) {
  std::int32_t i = 0;
  while (i >= 0 && i < static_cast<std::int32_t>(pages.size())) {
    const Page& p = pages[static_cast<std::size_t>(i)];
    std::int32_t number = p.form;
    if (!p.first_label.empty()) {
      // The built form's first label is replaced, then the form is shown
      // again as it stands in the descriptor.
      auto d = catalogue_descriptor();
      if (build_catalogue_form(p.form, FORM_MODE_SHOW, d) && d[0] > 0) {
        char label[FORM_LABEL_CHARS];
        std::fill(label, label + FORM_LABEL_CHARS, ' ');
        std::memcpy(label, p.first_label.data(), std::min<std::size_t>(p.first_label.size(), FORM_LABEL_CHARS));
        std::memcpy(d.data() + 2, label, FORM_LABEL_CHARS);
        number = 0;
      }
    }
    std::array<std::int32_t, CATALOGUE_FIELDS> ints_out{};
    std::array<float, CATALOGUE_FIELDS> reals_out{};
    key_in_numbered_form(number, FORM_MODE_SHOW, p.ints, p.reals, ints_out.data(), reals_out.data());
    if (CMDSTA.key_status == 0) {
      if (p.back < 0) return false;
      i = p.back;
    } else {
      ++i;
    }
  }
  return true;
}

bool show_two_pages(std::int32_t form1, const float* reals1, std::int32_t form2, const float* reals2,
                    std::string first_label2) {
  const Page pages[] = {{form1, nullptr, reals1, -1}, {form2, nullptr, reals2, 0, std::move(first_label2)}};
  return show_pages(pages);
}

bool shown_in_dialog(std::int32_t kind, std::int32_t sub_kind, std::span<const float> values) {
  if (ICNTL.dialog_mode != 1) return false;
  std::int32_t count = static_cast<std::int32_t>(values.size());
  return run_verification_dialog(kind, sub_kind, count, values.data()) == 1;
}

VerifyWork work;

std::int32_t picked_id() {
  if (CMDSTA.key_status >= 0 || CMDSTA.pick_pending != 0 || CMDSTA.reply < 1) return 0;
  return CMDSTA.reply;
}

[[noreturn]] void pick_one(std::int32_t step) {
  CMDSTA.step = step;
  // One entity at the crosshair, back at once whatever its type: the fourth
  // word keeps the pick out of the 2-D string rule, which sends any other
  // entity to the selection menu, where DONE reported nothing picked.
  ig10(1, 1, 0, 1);
}

[[noreturn]] void pick_entity(std::initializer_list<std::int32_t> types, std::int32_t step) {
  eg02(0);
  set_pick_types(types);
  pick_one(step);
}

void end_verification() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  eg02(0);
  CMDSTA.step = 1;
}

void show_title(PromptRef title) { ig01(MESSAGE_AREA, title); }

void verify_one_at_a_time(std::int32_t picked, std::int32_t help, Prompt36* title,
                          const std::function<void(std::int32_t)>& show, void (*pick)(), void (*clear)(),
                          void (*nothing_picked)()) {
  if (CMDSTA.step == picked) {
    const std::int32_t id = picked_id();
    if (id == 0) return nothing_picked != nullptr ? nothing_picked() : end_verification();
    show(id);
    pick();
  }
  if (clear != nullptr) clear();
  ICNTL.help_context = help;
  if (title != nullptr) show_title(*title);
  pick();
}

bool ask_sub_menu(std::int32_t menu, Prompt36& title, OptionListRef options, std::int32_t help) {
  ask_menu_with_file(14, menu, 0, 0, title, options);
  show_title(title);
  if (CMDSTA.key_status >= 0) return false;
  work.item = CMDSTA.reply;
  ICNTL.help_context = help_for_answer(help, work.item);
  return true;
}

void string_point(std::int32_t k, float out[3]) {
  out[0] = entity_real(3 + 2 * (k - 1));
  out[1] = entity_real(4 + 2 * (k - 1));
  out[2] = entity_real(2);
}

}  // namespace verification

namespace {

// The point p of view `from` carried into view `to`.
void carry_point(std::int32_t from, std::int32_t to, const float p[3], float out[3]) {
  float m[12];
  gm14(from, to, m);
  gm15(p, m, out);
}

float direction_degrees(float dy, float dx) { return at2pi(dy, dx) / CMDSTA.deg_to_rad; }

// A direction as shown, from 0 to below 360: one that the display rounds to
// 360 (a tangent a hair below east, as at the end of an arc kept from 270 to
// 450 degrees) shows as 0. Reads CMDSTA.display_precision.
float shown_direction(float degrees) {
  const int places = std::clamp(CMDSTA.display_precision, 0, 14);
  return degrees >= 360.0 - 0.5 * std::pow(10.0, -places) ? 0.0f : degrees;
}

}  // namespace

// ---- Point, line and arc --------------------------------------------------------------

namespace {

// The item menu of the point or the line verification (sub-menu `menu`) at
// step `menu_step`: an item chosen asks the first pick, none ends the command.
void ask_item_then_pick(std::int32_t menu, std::int32_t menu_step, Prompt36& title, OptionListRef options,
                        std::int32_t help, void (*pick_first)()) {
  ICNTL.help_context = help;
  CMDSTA.step = menu_step;
  if (!ask_sub_menu(menu, title, options, help)) return end_verification();
  pick_first();
}

// The pick of a verification of two entities at a time: the entity picked,
// or 0 when nothing was picked and no first entity is held (the item menu
// follows). Nothing picked while a first entity is held lets that one go and
// `pick_first` asks for the first entity again.
std::int32_t pair_pick(void (*pick_first)()) {
  const std::int32_t id = picked_id();
  if (id == 0 && work.first != 0) {
    eg07(work.first, 0);
    pick_first();
  }
  return id;
}

// An entity verified alone: `show` shows it, it is let go and `pick_first`
// asks for the next.
void verify_alone(void (*show)(std::int32_t), std::int32_t id, void (*pick_first)()) {
  show(id);
  eg07(id, 0);
  pick_first();
}

enum PointStep : std::int32_t { POINT_START = 1, POINT_MENU = 2, POINT_PICKED = 3, POINT_LINE_PICKED = 4 };
enum PointItem : std::int32_t { ONE_POINT = 1, TWO_POINTS = 2, POINT_TO_LINE = 3 };

Prompt36 point_title("DV Point");
OptionList<60> point_options(3, "One Point*Two Points*Point To Line*");

[[noreturn]] void pick_first_point() {
  work.first = work.second = 0;
  pick_entity({TYPE_POINT}, POINT_PICKED);
}

void show_one_point(std::int32_t id) {
  float v[6];
  gm03m(id, v);
  gm03u(id, v + 3);
  if (!shown_in_dialog(1, 0, v)) key_in_numbered_form(96, FORM_MODE_SHOW, nullptr, v, nullptr, nullptr);
}

// Delta, 2-D and 3-D distance from p to q (work view), shown with sub-kind
// 0 (two points) or 1 (point to line).
void show_point_delta(const std::array<float, 5>& values, std::int32_t sub_kind) {
  if (!shown_in_dialog(2, sub_kind, values))
    key_in_numbered_form(97, FORM_MODE_SHOW, nullptr, values.data(), nullptr, nullptr);
}

std::array<float, 5> point_delta(const float p[3], const float q[3], const float* distance_3d) {
  std::array<float, 5> v = {q[0] - p[0], q[1] - p[1], q[2] - p[2], 0.0f, 0.0f};
  v[3] = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  v[4] = distance_3d == nullptr ? std::sqrt(v[3] * v[3] + v[2] * v[2]) : *distance_3d;
  return v;
}

}  // namespace

std::array<float, 5> point_to_line_values(std::int32_t point, std::int32_t line) {
  float q[3], ends[6];
  gm03u(point, q);
  gm05ba(line, ends);
  float foot[2], t = 0.0f;
  gm01e(ends, ends + 3, q, foot, t);
  const float f[3] = {foot[0], foot[1], ends[2] + t * (ends[5] - ends[2])};
  // The distance in the plane through the point and the line is the
  // distance of the point from the line in space.
  const float in_space = static_cast<float>(point_line_distance(q, ends, ends + 3));
  return point_delta(q, f, &in_space);
}

void verify_point_entity() {
  switch (CMDSTA.step) {
    case POINT_PICKED: {
      if (CMDSTA.key_status > 0) return end_verification();
      const std::int32_t id = pair_pick(pick_first_point);
      if (id == 0) break;
      if (work.item == ONE_POINT) verify_alone(show_one_point, id, pick_first_point);
      if (work.first == 0) {
        work.first = id;
        if (work.item == POINT_TO_LINE) pick_entity({TYPE_LINE}, POINT_LINE_PICKED);
        pick_entity({TYPE_POINT}, POINT_PICKED);
      }
      // The same point again is ignored.
      if (id == work.first) pick_entity({TYPE_POINT}, POINT_PICKED);
      float p[3], q[3];
      gm03u(work.first, p);
      gm03u(id, q);
      show_point_delta(point_delta(p, q, nullptr), 0);
      eg07(work.first, 0);
      eg07(id, 0);
      pick_first_point();
    }
    case POINT_LINE_PICKED: {
      if (CMDSTA.key_status > 0) return end_verification();
      const std::int32_t id = picked_id();
      if (id != 0) {
        show_point_delta(point_to_line_values(work.first, id), 1);
        eg07(id, 0);
      }
      eg07(work.first, 0);
      pick_first_point();
    }
    default:
      eg02(0);
      eg01();
      ig08(CLEAR_MESSAGE_LINE);
      break;
  }
  ask_item_then_pick(1, POINT_MENU, point_title, point_options, HELP_VERIFY_POINT, pick_first_point);
}

namespace {

enum LineStep : std::int32_t { LINE_START = 1, LINE_MENU = 2, LINE_PICKED = 3 };
enum LineItem : std::int32_t { ONE_LINE = 1, TWO_LINES = 2 };

Prompt36 line_title("DV Line");
OptionList<40> line_options(2, "One Line*Two Lines*");

[[noreturn]] void pick_line() { pick_entity({TYPE_LINE}, LINE_PICKED); }

[[noreturn]] void pick_first_line() {
  work.first = work.second = 0;
  pick_line();
}

void show_one_line(std::int32_t id) {
  float v[15];
  float ends[6];
  gm05ba(id, ends);
  eu04(id);
  entity_reals(2, 6, v);
  const float d[3] = {ends[3] - ends[0], ends[4] - ends[1], ends[5] - ends[2]};
  v[6] = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  const float a = direction_degrees(d[1], d[0]);
  v[7] = shown_line_angle(a);
  std::copy_n(ends, 6, v + 8);
  v[14] = std::sqrt(d[0] * d[0] + d[1] * d[1]);
  if (shown_in_dialog(3, 0, v)) return;
  show_two_pages(98, v, 99, v + 7, bearing_text(a));
}

// What follows a two-line verification: a new second line, a new pair, or
// the end of the command.
enum class AfterTwoLines { NEW_SECOND, NEW_PAIR, END };

// Two lines: their angles and crossing, or the distance of parallel lines.
AfterTwoLines show_two_lines(std::int32_t first, std::int32_t second) {
  const TwoLineValues t = two_line_values(first, second);
  if (t.crossing) {
    if (shown_in_dialog(4, 0, t.values)) return AfterTwoLines::NEW_SECOND;
    key_in_numbered_form(100, FORM_MODE_SHOW, nullptr, t.values.data(), nullptr, nullptr);
    return CMDSTA.key_status == 0 ? AfterTwoLines::NEW_SECOND : AfterTwoLines::NEW_PAIR;
  }
  if (shown_in_dialog(5, 0, t.values)) return AfterTwoLines::NEW_PAIR;
  key_in_numbered_form(101, FORM_MODE_SHOW, nullptr, t.values.data(), nullptr, nullptr);
  return CMDSTA.key_status == 0 ? AfterTwoLines::END : AfterTwoLines::NEW_PAIR;
}

}  // namespace

TwoLineValues two_line_values(std::int32_t first, std::int32_t second) {
  float segs[8];
  gm05aa(first, segs);
  gm05aa(second, segs + 4);
  float crossing[2] = {0.0f, 0.0f}, t1 = 0.0f, t2 = 0.0f;
  std::int32_t code = 0;
  gm02l(segs, crossing, code, t1, t2);
  const float a2 = direction_degrees(segs[7] - segs[5], segs[6] - segs[4]);
  if (code != 0) {
    const float a1 = direction_degrees(segs[3] - segs[1], segs[2] - segs[0]);
    const CrossingAngles angles = crossing_angles(a1, a2);
    return {true, {angles.first, angles.second, crossing[0], crossing[1]}};
  }
  float foot[2], t = 0.0f;
  gm01e(segs, segs + 2, segs + 6, foot, t);
  const float dx = segs[6] - foot[0], dy = segs[7] - foot[1];
  return {false, {std::sqrt(dx * dx + dy * dy), a2}};
}

void verify_line_entity() {
  switch (CMDSTA.step) {
    case LINE_PICKED: {
      if (CMDSTA.key_status > 0) return end_verification();
      const std::int32_t id = pair_pick(pick_first_line);
      if (id == 0) break;
      if (work.item != TWO_LINES) verify_alone(show_one_line, id, pick_first_line);
      if (work.first == 0) {
        work.first = id;
        pick_line();
      }
      if (id == work.first) pick_line();
      const AfterTwoLines after = show_two_lines(work.first, id);
      eg07(id, 0);
      if (after == AfterTwoLines::NEW_SECOND) pick_line();
      eg07(work.first, 0);
      if (after == AfterTwoLines::END) return end_verification();
      pick_first_line();
    }
    default:
      eg01();
      ig08(CLEAR_MESSAGE_LINE);
      break;
  }
  ask_item_then_pick(2, LINE_MENU, line_title, line_options, HELP_VERIFY_LINE, pick_first_line);
}

namespace {

enum ArcStep : std::int32_t { ARC_START = 1, ARC_PICKED = 2 };

Prompt36 arc_title("DV Arc/Circle/Fillet");

[[noreturn]] void pick_arc() { pick_entity({TYPE_ARC}, ARC_PICKED); }

void show_arc(std::int32_t id) {
  eu04(id);
  const float t0 = entity_real(0), t1 = entity_real(1), r = entity_real(5);
  const float c[3] = {entity_real(2), entity_real(3), entity_real(4)};
  const float s[3] = {c[0] + r * std::cos(t0), c[1] + r * std::sin(t0), c[2]};
  const float e[3] = {c[0] + r * std::cos(t1), c[1] + r * std::sin(t1), c[2]};
  const std::int32_t view = ENTHDR.view;
  float v[19];
  const float rad_to_deg = CMDSTA.rad_to_deg;
  v[0] = t0 * rad_to_deg;
  v[1] = t1 * rad_to_deg;
  v[2] = r;
  v[3] = 2.0f * r;
  float m[12];
  gm14(view, VIEWST.work_view, m);
  gm15(c, m, v + 4);
  gm15(s, m, v + 10);
  gm15(e, m, v + 13);
  carry_point(view, VIEWST.model_view, c, v + 7);
  v[16] = shown_direction(at2pi(-std::cos(t0), std::sin(t0)) * rad_to_deg);
  v[17] = shown_direction(at2pi(-std::cos(t1), std::sin(t1)) * rad_to_deg);
  v[18] = (t1 - t0) * r;
  if (!shown_in_dialog(6, 0, v)) show_two_pages(103, v, 104, v + 10);
}

}  // namespace

void verify_arc_entity() {
  verify_one_at_a_time(ARC_PICKED, HELP_VERIFY_ARC, &arc_title, show_arc, pick_arc, [] { eg02(0); });
}

// ---- Splines --------------------------------------------------------------------------

namespace {

enum SplineStep : std::int32_t { SPLINE_START = 1, SPLINE_PICKED = 2 };

Prompt36 spline_title("DV Spline");

// The parameter of point k (from 1) of the current planar spline.
float spline_point_parameter(std::int32_t k) { return entity_real(9 + 6 * (k - 1)); }

// The point of spline `id` at t (its own view), and the derivative there.
void spline_at(std::int32_t id, float t, bool fresh, float point[3], float derivative[3]) {
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {fresh ? -2 : 2, id};
  eval_planar_spline_f(request);
  std::copy_n(CMDSTA.evaluation + EVAL_POINT, 3, point);
  std::copy_n(CMDSTA.evaluation + EVAL_DERIV, 3, derivative);
}

// The summary of the spline's used range in the work view: number of
// segments, minimum x and y, maximum x and y, total length. False when
// the last segment to walk has no extent.
bool spline_summary(std::int32_t id, const float m[12], float out[6]) {
  eu04(id);
  const float t0 = entity_real(0), t1 = entity_real(1);
  const std::int32_t points = std::clamp(entity_int(0), 0, std::min(ENTHDR.int_count, (ENTHDR.real_count - 9) / 6 + 1));
  const float tolerance = CMDSTA.display_tolerance;
  const float f = tolerance > 0.0f ? std::sqrt(0.001f * CMDSTA.units_scale / tolerance) : 1.0f;
  std::vector<std::array<float, 3>> samples;
  std::int32_t first = 0, last = 0;
  for (std::int32_t k = 1; k < points; ++k) {
    if (spline_point_parameter(k + 1) <= t0 || spline_point_parameter(k) >= t1) continue;
    if (first == 0) first = k;
    last = k;
  }
  if (last == 0) return false;
  {
    eu04(id);
    const float lo = std::max(spline_point_parameter(last), t0), hi = std::min(spline_point_parameter(last + 1), t1);
    if (!(hi > lo)) return false;
  }
  bool fresh = true;
  for (std::int32_t k = first; k <= last; ++k) {
    eu04(id);
    const float a = spline_point_parameter(k), b = spline_point_parameter(k + 1);
    const float lo = std::max(a, t0), hi = std::min(b, t1);
    if (!(hi > lo) || !(b > a)) continue;
    float steps = static_cast<float>(entity_int(k)) * f + 1.0f;
    if ((k == first || k == last) && (lo > a || hi < b)) steps = std::max(steps * (hi - lo) / (b - a), 4.0f);
    const std::int32_t n = std::clamp(static_cast<std::int32_t>(steps), 1, 100000);
    for (std::int32_t i = samples.empty() ? 0 : 1; i <= n; ++i) {
      float p[3], d[3], q[3];
      spline_at(id, lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n), fresh, p, d);
      fresh = false;
      gm15(p, m, q);
      samples.push_back({q[0], q[1], q[2]});
    }
  }
  out[0] = static_cast<float>(points - 1);
  out[1] = out[3] = samples.front()[0];
  out[2] = out[4] = samples.front()[1];
  out[5] = 0.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    out[1] = std::min(out[1], samples[i][0]);
    out[2] = std::min(out[2], samples[i][1]);
    out[3] = std::max(out[3], samples[i][0]);
    out[4] = std::max(out[4], samples[i][1]);
    if (i > 0) out[5] += std::hypot(samples[i][0] - samples[i - 1][0], samples[i][1] - samples[i - 1][1]);
  }
  return true;
}

// The values of segment k (from 1) of spline `id`: the slopes at its two
// ends (degrees, in the work view), its end points in the work view and in
// the model view.
SplineEnds spline_segment(std::int32_t id, const float m[12], const float to_model[12], std::int32_t k) {
  eu04(id);
  const float a = spline_point_parameter(k), b = spline_point_parameter(k + 1);
  float p[2][3], d[2][3];
  spline_at(id, a, true, p[0], d[0]);
  spline_at(id, b, false, p[1], d[1]);
  SplineEnds s;
  for (int e = 0; e < 2; ++e) {
    float turned[3];
    gm15a(d[e], m, turned);
    s.slope[e] = shown_direction(direction_degrees(turned[1], turned[0]));
    gm15(p[e], m, s.work[e]);
    gm15(s.work[e], to_model, s.model[e]);
  }
  return s;
}

// Shows the spline's segments from the first on; false when the user went
// back.
bool show_spline_segments(std::int32_t id, const float m[12], std::int32_t segments) {
  float to_model[12];
  gm14(VIEWST.work_view, VIEWST.model_view, to_model);
  std::int32_t k = 1;
  while (k >= 1 && k <= segments) {
    std::int32_t number = k;
    key_in_numbered_form(105, FORM_MODE_EDIT, &k, nullptr, &number, nullptr);
    if (CMDSTA.key_status == 0) return false;
    if (CMDSTA.key_status > 0 || number < 1 || number > segments) return true;
    k = number;
    const SplineEnds s = spline_segment(id, m, to_model, k);
    float v[8];
    v[0] = s.slope[0], v[1] = s.slope[1];
    std::copy_n(&s.work[0][0], 6, v + 2);
    key_in_numbered_form(107, FORM_MODE_SHOW, nullptr, v, nullptr, nullptr);
    if (CMDSTA.key_status == 0) return false;
    key_in_numbered_form(108, FORM_MODE_SHOW, nullptr, &s.model[0][0], nullptr, nullptr);
    if (CMDSTA.key_status == 0) return false;
    ++k;
  }
  return true;
}

}  // namespace

std::vector<float> spline_dialog_record(std::span<const float, 6> summary,
                                        const std::function<SplineEnds(std::int32_t)>& segment) {
  const std::int32_t segments = std::max(static_cast<std::int32_t>(summary[0]), 0);
  std::vector<float> record(summary.begin(), summary.end());
  record.resize(SPLINE_RECORD_HEADER + SPLINE_RECORD_POINT * static_cast<std::size_t>(segments + 1), 0.0f);
  for (std::int32_t k = 1; k <= segments; ++k) {
    const SplineEnds s = segment(k);
    // Point k - 1 takes the segment's start, point k its end until the next
    // segment's start slope replaces it.
    for (int e = 0; e < 2; ++e) {
      float* p = record.data() + SPLINE_RECORD_HEADER + SPLINE_RECORD_POINT * static_cast<std::size_t>(k - 1 + e);
      p[0] = s.slope[e];
      std::copy_n(s.model[e], 3, p + 1);
      std::copy_n(s.work[e], 3, p + 4);
    }
  }
  return record;
}

namespace {

// Shows spline `id`: the summary of its used range, then its segments; in
// dialog mode all of it in the spline dialog.
void show_spline(std::int32_t id) {
  eu02(id);
  float m[12];
  gm14(ENTHDR.view, VIEWST.work_view, m);
  float summary[6];
  if (!spline_summary(id, m, summary)) {
    const Prompt36 message[] = {Prompt36("The System Has Found A Zero/"), Prompt36("Length Spline.  Press Any Key/"),
                                Prompt36("Or Mouse Button To Continue")};
    show_message_wait_key(message);
    return;
  }
  const std::int32_t segments = static_cast<std::int32_t>(summary[0]);
  if (ICNTL.dialog_mode == 1) {
    float to_model[12];
    gm14(VIEWST.work_view, VIEWST.model_view, to_model);
    const std::vector<float> record = spline_dialog_record(
        std::span<const float, 6>(summary, 6), [&](std::int32_t k) { return spline_segment(id, m, to_model, k); });
    if (run_spline_verify_dialog(record.data(), static_cast<std::int32_t>(record.size())) == 1) return;
  }
  // The count is the form's integer field; the reals fill the others.
  key_in_numbered_form(106, FORM_MODE_SHOW, &segments, summary + 1, nullptr, nullptr);
  if (CMDSTA.key_status != 0) show_spline_segments(id, m, segments);
}

[[noreturn]] void pick_spline() {
  show_title(spline_title);
  pick_entity({TYPE_PLANAR_SPLINE}, SPLINE_PICKED);
}

}  // namespace

void verify_spline_entity() {
  verify_one_at_a_time(
      SPLINE_PICKED, HELP_VERIFY_SPLINE, nullptr,
      [](std::int32_t id) {
        show_spline(id);
        eg07(id, 0);
      },
      pick_spline, eg01);
}

// ---- Conics ---------------------------------------------------------------------------

namespace {

enum ConicKind : std::int32_t { ELLIPSE = 2, PARABOLA = 3, HYPERBOLA = 4 };

// The direction of the conic's derivative at parameter t, in degrees.
float conic_slope(std::int32_t id, float t, bool fresh) {
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {fresh ? -2 : 2, id};
  eval_conic_point_f(request);
  return shown_direction(direction_degrees(CMDSTA.evaluation[EVAL_DERIV + 1], CMDSTA.evaluation[EVAL_DERIV]));
}

// Shows the values of conic `id` of `kind` (any kind but a parabola or a
// hyperbola as an ellipse): its range, axes or focal length, rotation,
// centre and end slopes.
void show_conic(std::int32_t id, std::int32_t kind) {
  eu04(id);
  const float f = 1.0f / CMDSTA.deg_to_rad;
  const float r0 = entity_real(0), r1 = entity_real(1);
  const float axis1 = entity_real(9), axis2 = entity_real(10);
  const float wy = entity_real(11), wx = entity_real(12);
  const float centre[3] = {entity_real(7), entity_real(8), entity_real(2)};
  const std::int32_t view = ENTHDR.view;
  std::vector<float> v;
  if (kind == PARABOLA) {
    v = {r0, r1, axis1 * 0.25f};
  } else {
    const float scale = kind == HYPERBOLA ? 1.0f : std::sqrt(wx * wx + wy * wy);
    v = {r0 * f, r1 * f, axis1 * scale, axis2 * scale};
  }
  v.push_back(shown_direction(at2pi(wy, wx) * f));
  const std::size_t first_page = v.size();
  float model[3], transform[3];
  carry_point(view, VIEWST.model_view, centre, model);
  map16(model, transform);
  v.insert(v.end(), model, model + 3);
  v.insert(v.end(), transform, transform + 3);
  v.push_back(conic_slope(id, r0, true));
  v.push_back(conic_slope(id, r1, false));
  const std::int32_t dialog_kind = kind == PARABOLA ? 8 : 7;
  if (shown_in_dialog(dialog_kind, kind == HYPERBOLA ? 1 : 0, v)) return;
  const std::int32_t form = kind == PARABOLA ? 112 : kind == HYPERBOLA ? 111 : 109;
  show_two_pages(form, v.data(), 110, v.data() + first_page);
}

// The kind a conic is shown as: any kind but a parabola or a hyperbola is
// shown as an ellipse.
std::int32_t shown_conic_kind(std::int32_t stored) {
  return stored == PARABOLA || stored == HYPERBOLA ? stored : ELLIPSE;
}

enum ConicStep : std::int32_t { CONIC_START = 1, CONIC_PICKED = 2 };

// One conic verification: `kind` conics are picked and shown until nothing
// is picked.
void verify_conics(std::int32_t kind, Prompt36& title, std::int32_t help) {
  verify_one_at_a_time(
      CONIC_PICKED, help, &title,
      [kind](std::int32_t id) {
        eu04(id);
        // A conic of another kind is picked again without a word.
        if (shown_conic_kind(entity_int(0)) == kind) show_conic(id, kind);
        eg07(id, 0);
      },
      [] { pick_entity({TYPE_CONIC}, CONIC_PICKED); }, eg01);
}

Prompt36 ellipse_title("DV Ellipse");
Prompt36 hyperbola_title("DV Hyperbola");
Prompt36 parabola_title("DV Parabola");

}  // namespace

void verify_ellipse_entity() { verify_conics(ELLIPSE, ellipse_title, HELP_VERIFY_ELLIPSE); }
void verify_hyperbola_entity() { verify_conics(HYPERBOLA, hyperbola_title, HELP_VERIFY_HYPERBOLA); }
void verify_parabola_entity() { verify_conics(PARABOLA, parabola_title, HELP_VERIFY_PARABOLA); }

// ---- Any entity -----------------------------------------------------------------------

namespace {

// The title of crosshatching: the material of its subtype.
const char* hatch_material(std::int32_t subtype) {
  static const char* const names[] = {"Iron, Brick, Stone Masonry",
                                      "Steel",
                                      "Bronze, Brass, Copper",
                                      "Plastic, Rubber",
                                      "Refractory Material",
                                      "Marble, Slate, Glass",
                                      "Lead, Zinc, Magnesium, Insulation",
                                      "Aluminum, Aluminum Alloys"};
  return subtype >= 0 && subtype < 8 ? names[subtype] : "Solid";
}

void show_any_title(std::string_view text) {
  Prompt36 title(text);
  ig01(MESSAGE_AREA, title);
}

void show_point_set(std::int32_t id) {
  eu04(id);
  const std::int32_t n = std::clamp(entity_int(0), 0, std::max((ENTHDR.real_count - 3) / 2, 0));
  float first[3], last[3];
  string_point(1, first);
  string_point(std::max(n, 1), last);
  float length = 0.0f;
  for (std::int32_t k = 1; k < n; ++k) {
    float p[3], q[3];
    string_point(k, p);
    string_point(k + 1, q);
    length += std::hypot(q[0] - p[0], q[1] - p[1]);
  }
  float v[7] = {static_cast<float>(n), entity_real(2), length, first[0], first[1], last[0], last[1]};
  if (shown_in_dialog(17, 0, v)) return;
  key_in_numbered_form(127, FORM_MODE_SHOW, &n, v + 1, nullptr, nullptr);
}

// Shows the pages of surface `id`. In dialog mode the form layer shows each
// page in its show dialog: no verification dialog holds a surface.
void show_surface(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  std::vector<std::int32_t> ints(static_cast<std::size_t>(std::clamp(ENTHDR.int_count, 0, MAX_INT_WORDS)));
  std::vector<float> reals(static_cast<std::size_t>(std::clamp(ENTHDR.real_count, 0, MAX_REAL_WORDS)));
  for (std::size_t k = 0; k < ints.size(); ++k) ints[k] = entity_int(static_cast<std::int32_t>(k));
  entity_reals(0, static_cast<std::int32_t>(reals.size()), reals.data());
  const SurfaceVerification shown = surface_verification(type, subtype, ints, reals, CMDSTA.rad_to_deg);
  if (shown.pages.empty()) return;
  show_any_title(shown.title);
  CONWRK.verify_page = VERIFY_PAGE_SURFACE;
  std::int32_t page = 1;
  while (page >= 1 && page <= static_cast<std::int32_t>(shown.pages.size())) {
    const SurfacePage& p = shown.pages[static_cast<std::size_t>(page - 1)];
    std::array<std::int32_t, CATALOGUE_FIELDS> page_ints{};
    std::array<float, CATALOGUE_FIELDS> page_reals{};
    std::copy_n(p.ints.begin(), std::min(p.ints.size(), page_ints.size()), page_ints.begin());
    std::copy_n(p.reals.begin(), std::min(p.reals.size(), page_reals.size()), page_reals.begin());
    key_in_numbered_form(p.form, FORM_MODE_SHOW, page_ints.data(), page_reals.data(), nullptr, nullptr);
    page = shown.pages.size() == 1 ? 0 : next_surface_page(page, CMDSTA.key_status);
  }
  CONWRK.verify_page = VERIFY_PAGE_DONE;
}

}  // namespace

void verify_any_entity() {
  ICNTL.help_context = HELP_VERIFY_ANY_ENTITY;
  const std::int32_t id = CMDSTA.reply;
  if (!is_live_entity(id)) return;
  eu02(id);
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: show_any_title("DV Point"); return show_one_point(id);
    case TYPE_LINE: show_any_title("DV Line"); return show_one_line(id);
    case TYPE_ARC: show_any_title("DV Arc/Circle/Fillet"); return show_arc(id);
    case TYPE_CONIC: {
      eu04(id);
      const std::int32_t kind = shown_conic_kind(entity_int(0));
      show_any_title(kind == PARABOLA ? "DV Parabola" : kind == HYPERBOLA ? "DV Hyperbola" : "DV Ellipse");
      return show_conic(id, kind);
    }
    case TYPE_PLANAR_SPLINE: show_any_title("DV Spline"); return show_spline(id);
    case TYPE_2D_STRING: show_any_title("DV Point Set"); return show_point_set(id);
    case TYPE_PLANE:
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_RULED_SURFACE:
    case TYPE_FREE_FORM_SURFACE:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE: return show_surface(id);
    case TYPE_CROSSHATCH: {
      show_any_title(hatch_material(ENTHDR.subtype));
      eu04(id);
      float v[3] = {entity_real(0), entity_real(1), entity_real(2)};
      key_in_numbered_form(128, FORM_MODE_SHOW, nullptr, v, nullptr, nullptr);
      return;
    }
    default: return;
  }
}
