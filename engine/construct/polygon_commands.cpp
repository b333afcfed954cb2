// The polygon command of link 100: the triangle, rectangle, hexagon and N-gon
// step machines, and how a finished polygon is stored.
//
// Sections: rules without shared words; prompts, picks and positions;
// storing a polygon; the triangle; the rectangle; the hexagon; the N-gon.
#include "engine/construct/polygon_commands.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "engine/window/construction_dialogs.h"

PolygonCommandState polygon_command{};

// ---- Rules without shared words

void rectangle_vertices(float x1, float y1, float x2, float y2, float out[10]) {
  const float v[10] = {x1, y1, x1, y2, x2, y2, x2, y1, x1, y1};
  std::copy(v, v + 10, out);
}

double hexagon_vertex_radius(std::int32_t method, double size) {
  switch (method) {
    case SIZE_SIDE_LENGTH: return size;
    case SIZE_DIAGONAL: return size * 0.5;
    default: return size * 1.1546944397260979;  // slightly below 2 / sqrt 3, as hexagons have always been drawn
  }
}

double ngon_vertex_radius(std::int32_t method, double size, std::int32_t n, double pi) {
  if (n < NGON_FEWEST_SIDES || n > NGON_MOST_SIDES) return 0.0;
  switch (method) {
    case SIZE_SIDE_LENGTH: return size * 0.5 / std::sin(pi / n);
    case SIZE_DIAGONAL: return size * 0.5;
    default: return size / std::cos(pi / n);
  }
}

void hexagon_vertices(float cx, float cy, float r, float first_degrees, float deg_to_rad, float out[14]) {
  for (int k = 0; k <= 6; ++k) {
    const float theta = (first_degrees + 60.0f * static_cast<float>(k)) * deg_to_rad;
    out[2 * k] = cx + r * std::cos(theta);
    out[2 * k + 1] = cy + r * std::sin(theta);
  }
}

void ngon_vertices(std::int32_t n, float cx, float cy, float r, float first, float step, float out[42]) {
  n = std::clamp(n, NGON_FEWEST_SIDES, NGON_MOST_SIDES);
  float theta = first;
  for (std::int32_t k = 0; k < n; ++k) {
    out[2 * k] = cx + r * std::cos(theta);
    out[2 * k + 1] = cy + r * std::sin(theta);
    theta += step;
  }
  out[2 * n] = out[0];
  out[2 * n + 1] = out[1];
}

float ngon_first_angle(std::int32_t n, bool left_side, float pi, float one_and_half_pi) {
  const float half_step = pi / static_cast<float>(std::clamp(n, NGON_FEWEST_SIDES, NGON_MOST_SIDES));
  return left_side ? half_step + pi : half_step + one_and_half_pi;
}

namespace {

// ---- Prompts, picks and positions

PolygonCommandState& s = polygon_command;

// Rubber-band echo modes.

// "Create As Separate Lines?": `one_string` 1 one closed string (No), 0
// separate lines (Yes). False for the back key, which leaves the flag as it
// was: the question is a command's first, so going back leaves the command.
bool ask_one_string(std::int32_t& one_string) {
  Prompt36 question("Create As Separate Lines?");
  CMDSTA.option_word = 0;
  ig04(question);
  if (CMDSTA.key_status == 0) return false;
  one_string = CMDSTA.reply == 1 ? 0 : 1;
  return true;
}

// How a menu, form or position question was answered.
enum class Answer { GIVEN, BACK, DONE };

Answer answer_of_key_status() {
  if (CMDSTA.key_status == 0) return Answer::BACK;
  return CMDSTA.key_status > 0 ? Answer::DONE : Answer::GIVEN;
}

// A menu: the chosen item in CMDSTA.reply when GIVEN.
Answer ask_menu(PromptRef title, OptionListRef list) {
  CMDSTA.option_word = 0;
  ask_menu_choice(title, list);
  return answer_of_key_status();
}

// Menu (12, 5, c, d) of these texts, which its menu file may replace (the
// texts kept for the run): the chosen item in CMDSTA.reply when GIVEN.
Answer ask_polygon_menu(std::int32_t c, std::int32_t d, std::string_view title, std::int32_t count,
                        std::string_view options) {
  KeptMenu& menu = kept_menu(12, 5, c, d, title, count, options);
  load_menu_file(12, 5, c, d, menu.title, menu.options);
  return ask_menu(menu.title, menu.options);
}

// "Center Location Method": the first three options of the location list.
Answer ask_centre_method() {
  static Prompt36 title("Center Location Method");
  static OptionList<120> list(5,
                              "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*"
                              "Go Straight To Delta*");
  list.count = 3;
  return ask_menu(title, list);
}

// A numbered form with real presets; the values left in the form go to `out`.
Answer key_in(std::int32_t form, std::initializer_list<float> preset, float out[4]) {
  std::int32_t ints[10] = {};
  float reals[10] = {};
  std::copy(preset.begin(), preset.end(), reals);
  CMDSTA.option_word = 0;
  key_in_numbered_form(form, FORM_MODE_EDIT, ints, reals, ints, reals);
  std::copy(reals, reals + 4, out);
  return answer_of_key_status();
}

// A numbered form of one count; the value left in the form goes to `out`.
Answer key_in_count(std::int32_t form, std::int32_t preset, std::int32_t& out) {
  std::int32_t ints[10] = {preset};
  float reals[10] = {};
  CMDSTA.option_word = 0;
  key_in_numbered_form(form, FORM_MODE_EDIT, ints, reals, ints, reals);
  out = ints[0];
  return answer_of_key_status();
}

// A position on the work plane (work-view coordinates). A crosshair method
// first refuses an edge-on work plane: the command resumes at `end_step`
// after error 28 and ends there.
Answer crosshair_position(std::string_view question, std::int32_t end_step, float out[3]) {
  if (work_plane_seen_edge_on()) refuse_position(end_step);
  CMDSTA.option_word = 0;
  switch (indicate_position_as(question, out)) {
    case PositionAnswer::GIVEN: return Answer::GIVEN;
    case PositionAnswer::BACK: return Answer::BACK;
    default: return Answer::DONE;
  }
}

// Starts a pick of one entity of `type` with every other filter off; the
// command comes back at `return_step`. Never returns.
[[noreturn]] void pick_one(std::int32_t type, std::int32_t return_step) {
  eg02(0);
  set_pick_types({type});
  start_construction_pick(return_step, 0);
}

// How a pick came back: GIVEN with the id in CMDSTA.reply; DONE also when
// the pick ended without an entity.
Answer pick_answer() {
  if (pick_counts()) return Answer::GIVEN;
  return CMDSTA.key_status == 0 && CMDSTA.pick_pending == 0 ? Answer::BACK : Answer::DONE;
}

// The answer of a point pick, with the point (work view) in `p` when given.
Answer picked_point(float p[3]) {
  const Answer a = pick_answer();
  if (a == Answer::GIVEN) gm03u(CMDSTA.reply, p);
  return a;
}

// The rubber-band box from a work-view point.
void box_from(const float p[3]) {
  anchor_echo_at_work_point(p);
  SYSMOD.menu_mode = ECHO_BOX;
}

// Ends the command: selection and message line cleared, no echo, step 1.
void end_polygon_command() {
  SYSMOD.menu_mode = ECHO_NONE;
  end_construction_command();
}

// The separate-lines question of polygon `kind`; false when the back key
// ended the command.
bool separate_lines_asked(std::int32_t kind) {
  if (ask_one_string(s.one_string[kind])) return true;
  end_polygon_command();
  return false;
}

// An answer that was not given: the back key goes to `back_step`; the done
// key ends the command, and then the caller returns (true).
bool left_command(Answer a, std::int32_t back_step) {
  if (a == Answer::DONE) {
    end_polygon_command();
    return true;
  }
  CMDSTA.step = back_step;
  return false;
}

// ---- Storing a polygon

// Stores the closed polygon of `points` vertices (x, y pairs in the work
// view, the last repeating the first) at the work depth: one closed 2-D
// string in the work view, or one line per side. CMDSTA.step is where the
// command goes on; ends with eg08. Writes CONREAL.real_params,
// display_id_list, ENTHDR.adcom_last_entity.
[[noreturn]] void store_polygon(std::int32_t kind, const float* xy, std::int32_t points) {
  SYSMOD.menu_mode = ECHO_NONE;
  const float depth = CMDSTA.work_depth;
  std::int32_t id = 0, status = 0;
  if (s.one_string[kind] != 0) {
    // The string is assembled in the work area: 1.0, the count, the depth,
    // then the pairs.
    float* r = CONREAL.real_params;
    r[0] = 1.0f;
    r[1] = static_cast<float>(points);
    r[2] = depth;
    std::copy(xy, xy + 2 * points, r + 3);
    {
      const CurrentViewAs in_work_view(VIEWST.work_view);
      eu11(TYPE_2D_STRING, 1, 1, &points, 2 * points + 3, r, id, status);
    }
    eg08(id);
  }
  const std::int32_t sides = points - 1;
  for (std::int32_t k = 0; k < sides; ++k) {
    const float a[3] = {xy[2 * k], xy[2 * k + 1], depth}, b[3] = {xy[2 * k + 2], xy[2 * k + 3], depth};
    float line[8] = {0.0f, 1.0f};
    map15(a, line + 2);
    map15(b, line + 5);
    eu11(TYPE_LINE, 1, 0, nullptr, 8, line, id, status);
    // The display passes draw the ids of this list after eg08 with minus
    // their count.
    display_id_list[k] = id;
  }
  ENTHDR.adcom_last_entity = id;
  std::int32_t listed = -sides;
  eg08(listed);
}

}  // namespace

// ---- The triangle

namespace {

constexpr std::int32_t TRIANGLE_END = 14;
constexpr std::int32_t TRIANGLE_BY_LINE = 1;  // remembered method after a line gave the last corners

float triangle_corners[8];  // corners 1-4 (x, y each, work view); corner 4 closes on corner 1

// Adds a corner given by the step `method`; true when the third is in.
bool add_corner(float x, float y, std::int32_t method) {
  if (s.corner_count >= 3) return true;
  triangle_corners[2 * s.corner_count] = x;
  triangle_corners[2 * s.corner_count + 1] = y;
  s.corner_count += 1;
  if (method != 3) s.corners_by_crosshair = 0;
  if (s.corner_count < 3) return false;
  s.location_method[POLYGON_TRIANGLE] = method;
  return true;
}

// The three corners are in: the triangle is stored. A crosshair triangle
// stored as one string keeps its corners' offsets from their centroid for
// stippling copies. Never returns.
[[noreturn]] void finish_triangle() {
  triangle_corners[6] = triangle_corners[0];
  triangle_corners[7] = triangle_corners[1];
  if (s.stippling == 1) {
    CMDSTA.step = 12;
  } else if (s.one_string[POLYGON_TRIANGLE] != 0 && s.corners_by_crosshair == 1) {
    const double third = 0.3333333333333333;
    const float cx = static_cast<float>((triangle_corners[0] + triangle_corners[2] + triangle_corners[4]) * third);
    const float cy = static_cast<float>((triangle_corners[1] + triangle_corners[3] + triangle_corners[5]) * third);
    for (int k = 0; k < 3; ++k) {
      s.stipple_offsets[2 * k] = triangle_corners[2 * k] - cx;
      s.stipple_offsets[2 * k + 1] = triangle_corners[2 * k + 1] - cy;
    }
    CMDSTA.step = 11;
  } else {
    CMDSTA.step = s.location_method[POLYGON_TRIANGLE] == TRIANGLE_BY_LINE ? 1 : 9;
  }
  eg01();
  store_polygon(POLYGON_TRIANGLE, triangle_corners, 4);
}

// Back or done at a corner input: the corner menu, or the triangle when its
// three corners are in.
void corner_menu_or_finish() {
  if (s.corner_count >= 3) finish_triangle();
  CMDSTA.step = 2;
}

// A corner input came back: one not given brings back the corner menu (or
// the triangle when its three corners are in); a given one (x, y at `p`)
// joins the corners, the third finishing the triangle. True when given.
bool take_corner(bool given, const float* p, std::int32_t method) {
  if (!given) {
    corner_menu_or_finish();
    return false;
  }
  if (add_corner(p[0], p[1], method)) finish_triangle();
  return true;
}

// The corner method menu; "Choose Line" is hidden while exactly two corners
// exist.
Answer ask_corner_method() {
  static Prompt36 title("Corner Location Method");
  static OptionList<80> list(4, "Crosshair Position*Key In Coordinates*Choose Points*Choose Line*");
  static std::int32_t loaded_count = 0;
  if (loaded_count == 0) {
    load_menu_file(12, 5, 1, 0, title, list);
    loaded_count = std::max(list.count, 1);
  }
  list.count = s.corner_count == 2 ? std::min(loaded_count, 3) : loaded_count;
  if (ICNTL.dialog_mode == 1) {
    Prompt36 dialog_title("Triangle Corners");
    return ask_menu(dialog_title, list);
  }
  return ask_menu(title, list);
}

}  // namespace

void construct_triangle() {
  for (;;) {
    switch (CMDSTA.step) {
      case 10:
        show_command_title("Triangle");
        if (!separate_lines_asked(POLYGON_TRIANGLE)) return;
        CMDSTA.step = 2;
        break;
      case 2: {
        const Answer a = ask_corner_method();
        if (a == Answer::BACK && ICNTL.dialog_mode == 1) {
          // The separate-lines box answers No when it is closed: going back
          // to it would only bring this list back, so the back key leaves.
          end_polygon_command();
          return;
        } else if (a == Answer::BACK) {
          CMDSTA.step = 10;
        } else if (a == Answer::DONE) {
          if (s.corner_count >= 3) finish_triangle();
          end_polygon_command();
          return;
        } else {
          constexpr std::int32_t STEP_OF_METHOD[5] = {2, 3, 6, 4, 7};
          CMDSTA.step = STEP_OF_METHOD[std::clamp(CMDSTA.reply, 0, 4)];
        }
        break;
      }
      case 3: {
        float p[3] = {};
        take_corner(crosshair_position("Indicate Triangle Corner Position", TRIANGLE_END, p) == Answer::GIVEN, p, 3);
        break;
      }
      case 4: pick_one(TYPE_POINT, 5);
      case 5: {
        float p[3] = {};
        if (take_corner(picked_point(p) == Answer::GIVEN, p, 4)) CMDSTA.step = 4;
        break;
      }
      case 6: {
        show_command_title("Triangle - Key In Coordinates");
        float v[4] = {};
        take_corner(key_in(23, {0.0f, 0.0f}, v) == Answer::GIVEN, v, 6);
        break;
      }
      case 7: pick_one(TYPE_LINE, 8);
      case 8: {
        if (pick_answer() != Answer::GIVEN) {
          corner_menu_or_finish();
          break;
        }
        float ends[6];
        gm05ba(CMDSTA.reply, ends);
        // Both ends become corners; a third corner makes the triangle.
        if (!add_corner(ends[0], ends[1], TRIANGLE_BY_LINE)) add_corner(ends[3], ends[4], TRIANGLE_BY_LINE);
        if (s.corner_count >= 3) finish_triangle();
        CMDSTA.step = 2;
        break;
      }
      case 9: {
        show_command_title("Triangle");
        s.corner_count = 0;
        s.corners_by_crosshair = 1;
        s.stippling = 0;
        const std::int32_t method = s.location_method[POLYGON_TRIANGLE];
        CMDSTA.step = method == 3 || method == 4 || method == 6 || method == 7 ? method
                      : method == TRIANGLE_BY_LINE                             ? 10
                                                                               : 2;
        break;
      }
      case 11: {
        show_command_title("Triangle");
        Prompt36 question("Repeat For Stippling?");
        CMDSTA.option_word = 0;
        ig04(question);
        // Yes, or the done key, which answers Yes: the copies; Back and No
        // go on with the next triangle.
        if (CMDSTA.key_status != 0 && CMDSTA.reply == 1) {
          s.corner_count = 0;
          s.stippling = 1;
          CMDSTA.step = 12;
        } else {
          CMDSTA.step = 9;
        }
        break;
      }
      case 12: {
        float c[3];
        if (crosshair_position("Indicate Triangle Center", TRIANGLE_END, c) != Answer::GIVEN) {
          s.stippling = 0;
          s.corner_count = 0;
          s.corners_by_crosshair = 1;
          CMDSTA.step = 2;
          break;
        }
        s.stippling = 1;
        for (int k = 0; k < 3; ++k) {
          triangle_corners[2 * k] = c[0] + s.stipple_offsets[2 * k];
          triangle_corners[2 * k + 1] = c[1] + s.stipple_offsets[2 * k + 1];
        }
        s.corner_count = 3;
        finish_triangle();
      }
      case TRIANGLE_END: end_polygon_command(); return;
      default:
        s.corner_count = 0;
        s.corners_by_crosshair = 1;
        s.stippling = 0;
        eg02(0);
        CMDSTA.step = 10;
        break;
    }
  }
}

// ---- The rectangle

namespace {

constexpr std::int32_t RECTANGLE_END = 16;

// The step of each rectangle method (the items of the "Rectangle" list).
constexpr std::int32_t RECTANGLE_STEP[7] = {2, 3, 7, 5, 8, 11, 9};

bool dialog_mode() { return ICNTL.dialog_mode == 1; }

// Back at a first-corner input: the dialog again, or the rectangle menu.
std::int32_t rectangle_back_step() { return dialog_mode() ? 14 : 2; }

// Both corners are in: the rectangle is stored. Never returns.
[[noreturn]] void finish_rectangle() {
  float v[10];
  rectangle_vertices(s.corners[0], s.corners[1], s.corners[2], s.corners[3], v);
  const std::int32_t method = s.location_method[POLYGON_RECTANGLE];
  CMDSTA.step = dialog_mode() && method != 3 && method != 5 ? 1 : 13;
  eg01();
  store_polygon(POLYGON_RECTANGLE, v, 5);
}

// How the answer to a rectangle's first corner went: the corner taken,
// back to the step before it, or the command ended by the done key.
enum class Corner { TAKEN, BACK, ENDED };

// Takes the answer `a` to the first corner, the point `p` when given.
Corner take_first_corner(Answer a, const float p[3]) {
  if (a != Answer::GIVEN) return left_command(a, rectangle_back_step()) ? Corner::ENDED : Corner::BACK;
  s.corners[0] = p[0];
  s.corners[1] = p[1];
  return Corner::TAKEN;
}

// Takes method step `step` and goes there.
void rectangle_method(std::int32_t step) {
  s.location_method[POLYGON_RECTANGLE] = step;
  CMDSTA.step = step;
}

}  // namespace

void construct_rectangle() {
  static Prompt36 title("Rectangle");
  static OptionList<160> list(6,
                              "Crosshair Position*Key In Coordinates*Choose Points*Crosshair Position + DX,DY*"
                              "Key In Coordinates + DX,DY*Choose Point + DX,DY*");
  for (;;) {
    switch (CMDSTA.step) {
      case 14: {
        load_menu_file(12, 5, 2, 0, title, list);
        ig01(MESSAGE_AREA, title);
        if (dialog_mode()) {
          std::int32_t one_string = 1;
          const std::int32_t mode = run_rectangle_dialog(one_string);
          if (mode < 1 || mode > 6) {
            end_polygon_command();
            return;
          }
          s.one_string[POLYGON_RECTANGLE] = one_string != 0 ? 1 : 0;
          rectangle_method(RECTANGLE_STEP[mode]);
          break;
        }
        if (!separate_lines_asked(POLYGON_RECTANGLE)) return;
        CMDSTA.step = 2;
        break;
      }
      case 2: {
        const Answer a = ask_menu(title, list);
        if (a != Answer::GIVEN) {
          if (left_command(a, 14)) return;
        } else {
          rectangle_method(RECTANGLE_STEP[std::clamp(CMDSTA.reply, 0, 6)]);
        }
        break;
      }
      case 3: {
        float p[3] = {};
        const Corner c = take_first_corner(crosshair_position("Indicate Crosshair Position 1", RECTANGLE_END, p), p);
        if (c == Corner::ENDED) return;
        if (c == Corner::TAKEN) {
          box_from(p);
          CMDSTA.step = 4;
        }
        break;
      }
      case 4: {
        float p[3];
        const Answer a = crosshair_position("Indicate Crosshair Position 2", RECTANGLE_END, p);
        if (a != Answer::GIVEN) {
          if (left_command(a, 3)) return;
          break;
        }
        s.corners[2] = p[0];
        s.corners[3] = p[1];
        finish_rectangle();
      }
      case 5: pick_one(TYPE_POINT, 6);
      case 6: {
        float p[3] = {};
        const Corner c = take_first_corner(picked_point(p), p);
        if (c == Corner::ENDED) return;
        if (c == Corner::BACK) break;
        box_from(p);
        pick_one(TYPE_POINT, 15);
      }
      case 15: {
        float p[3] = {};
        const Answer a = picked_point(p);
        if (a == Answer::BACK) {
          SYSMOD.menu_mode = ECHO_NONE;
          eg01();
          CMDSTA.step = 5;
          break;
        }
        if (a == Answer::DONE) {
          end_polygon_command();
          return;
        }
        s.corners[2] = p[0];
        s.corners[3] = p[1];
        finish_rectangle();
      }
      case 7: {
        float v[4] = {CONREAL.real_params[0], CONREAL.real_params[1], CONREAL.real_params[2], CONREAL.real_params[3]};
        if (!dialog_mode()) {
          const Answer a = key_in(25, {0.0f, 0.0f, 0.0f, 0.0f}, v);
          if (a != Answer::GIVEN) {
            if (left_command(a, 2)) return;
            break;
          }
        }
        std::copy(v, v + 4, s.corners);
        finish_rectangle();
      }
      case 8:
      case 10: {
        float p[3] = {};
        const Answer a = CMDSTA.step == 8 ? crosshair_position("Indicate Position", RECTANGLE_END, p) : picked_point(p);
        const Corner c = take_first_corner(a, p);
        if (c == Corner::ENDED) return;
        if (c == Corner::TAKEN) CMDSTA.step = 12;
        break;
      }
      case 9: pick_one(TYPE_POINT, 10);
      case 11: {
        float v[4] = {CONREAL.real_params[0], CONREAL.real_params[1]};
        if (!dialog_mode()) {
          const Answer a = key_in(23, {0.0f, 0.0f}, v);
          if (a != Answer::GIVEN) {
            if (left_command(a, 2)) return;
            break;
          }
        }
        s.corners[0] = v[0];
        s.corners[1] = v[1];
        CMDSTA.step = 12;
        break;
      }
      case 12: {
        float v[4] = {CONREAL.real_params[2], CONREAL.real_params[3]};
        if (!dialog_mode() && key_in(26, {CMDSTA.last_delta[0], CMDSTA.last_delta[1]}, v) == Answer::BACK) {
          CMDSTA.step = 2;
          break;
        }
        // The done key takes the values shown.
        CMDSTA.last_delta[0] = v[0];
        CMDSTA.last_delta[1] = v[1];
        s.corners[2] = s.corners[0] + v[0];
        s.corners[3] = s.corners[1] + v[1];
        finish_rectangle();
      }
      case 13: {
        ig01(MESSAGE_AREA, title);
        eg02(0);
        const std::int32_t method = s.location_method[POLYGON_RECTANGLE];
        const bool known = method == 3 || method == 5 || method == 7 || method == 8 || method == 9 || method == 11;
        CMDSTA.step = known ? method : 2;
        break;
      }
      case RECTANGLE_END: end_polygon_command(); return;
      default:
        eg02(0);
        CMDSTA.step = 14;
        break;
    }
  }
}

// ---- The hexagon and the N-gon

namespace {

constexpr std::int32_t REGULAR_END = 14;

// The dialog's answer, kept in CMDSTA.gui_item: bits 0-1 the centre
// method, 2-3 the side alignment, 4-5 the size method, 6 separate lines.
std::int32_t dialog_centre_method() { return CMDSTA.gui_item & 3; }
std::int32_t dialog_alignment() { return (CMDSTA.gui_item >> 2) & 3; }
std::int32_t dialog_size_method() { return (CMDSTA.gui_item >> 4) & 3; }

// Runs the definition dialog; false on Cancel. The keyed centre stands in
// the work area.
bool run_definition_dialog(std::int32_t kind) {
  const std::int32_t code = run_ngon_dialog(kind == POLYGON_HEXAGON);
  if (code == 0) return false;
  CMDSTA.gui_item = code;
  s.one_string[kind] = (code >> 6) & 1 ? 0 : 1;
  s.centre[0] = CONREAL.real_params[0];
  s.centre[1] = CONREAL.real_params[1];
  if (kind == POLYGON_NGON) s.sides = std::clamp(CONWRK.head[2], NGON_FEWEST_SIDES, NGON_MOST_SIDES);
  return true;
}

// A centre answered `a` at p: kept, with its method step, when GIVEN.
Answer keep_centre(Answer a, const float* p, std::int32_t kind, std::int32_t step) {
  if (a != Answer::GIVEN) return a;
  s.centre[0] = p[0];
  s.centre[1] = p[1];
  s.location_method[kind] = step;
  return a;
}

// The centre from a position, a picked point or the form. GIVEN when the
// centre is in; the centre method step is remembered.
Answer centre_by_crosshair(std::int32_t kind, std::int32_t step) {
  float p[3];
  const Answer a = crosshair_position("Indicate Center", REGULAR_END, p);
  return keep_centre(a, p, kind, step);
}

Answer centre_by_point(std::int32_t kind, std::int32_t step) {
  float p[3];
  const Answer a = picked_point(p);
  return keep_centre(a, p, kind, step);
}

Answer centre_by_form(std::int32_t kind, std::int32_t step) {
  float v[4];
  const Answer a = key_in(27, {0.0f, 0.0f}, v);
  return keep_centre(a, v, kind, step);
}

// The size forms: an inside radius (form 28), a side (29) or a diagonal
// (30), preset with the last values; in dialog mode the dialog's size. A
// size of 0 or less is refused with error 24 and the same form is asked
// again from `step`. GIVEN with the size.
Answer key_in_size(std::int32_t method, std::int32_t step, float& size) {
  if (dialog_mode()) {
    size = CONREAL.real_params[4];
  } else {
    const std::int32_t form = method == SIZE_SIDE_LENGTH ? 29 : method == SIZE_DIAGONAL ? 30 : 28;
    const float preset = method == SIZE_SIDE_LENGTH ? CMDSTA.polar_distance
                         : method == SIZE_DIAGONAL  ? 2.0f * CMDSTA.last_radius
                                                    : CMDSTA.last_radius;
    float v[4];
    const Answer a = key_in(form, {preset}, v);
    if (a != Answer::GIVEN) return a;
    size = v[0];
    CONREAL.real_params[4] = size;
  }
  if (!(size > 0.0f)) construction_error(ERROR_NOT_POSITIVE, step);
  return Answer::GIVEN;
}

// The held values after a size: an inside radius is remembered as it is, a
// diagonal as half of it, a side as the last side.
void remember_size(std::int32_t method, float size) {
  if (method == SIZE_SIDE_LENGTH)
    CMDSTA.polar_distance = size;
  else if (method == SIZE_DIAGONAL)
    CMDSTA.last_radius = size * 0.5f;
  else
    CMDSTA.last_radius = size;
}

// The "Definition Method" menu of `kind` (key 12/5/3/1 or 12/5/4/1);
// in dialog mode the dialog's method. GIVEN with the method 1-3.
Answer ask_size_method(std::int32_t kind, std::int32_t& method) {
  if (dialog_mode()) {
    method = dialog_size_method();
  } else {
    const Answer a = ask_polygon_menu(kind == POLYGON_HEXAGON ? 3 : 4, 1, "Definition Method", 3,
                                      "Inside Radius*Length Of Side*Diagonal*");
    if (a != Answer::GIVEN) return a;
    method = CMDSTA.reply;
  }
  if (method < SIZE_INSIDE_RADIUS || method > SIZE_DIAGONAL) method = SIZE_INSIDE_RADIUS;
  return Answer::GIVEN;
}

// The size step of a hexagon or N-gon: GIVEN with the vertex radius in
// polygon_command.vertex_radius.
Answer size_step(std::int32_t kind, std::int32_t method, std::int32_t step) {
  float size = 0.0f;
  const Answer a = key_in_size(method, step, size);
  if (a != Answer::GIVEN) return a;
  const double r = kind == POLYGON_HEXAGON ? hexagon_vertex_radius(method, size)
                                           : ngon_vertex_radius(method, size, s.sides, CMDSTA.deg_to_rad * 180.0f);
  remember_size(method, size);
  s.vertex_radius = static_cast<float>(r);
  return a;
}

// The steps of the machine the hexagon and the N-gon share, by number; the
// N-gon asks its side count before the centre, so that its numbers differ.
struct RegularSteps {
  std::int32_t kind;  // POLYGON_HEXAGON or POLYGON_NGON
  std::string_view title;
  std::int32_t before_centre;  // where the back key leaves the centre menu for
  std::int32_t centre_menu;
  std::int32_t crosshair;  // the centre by a position,
  std::int32_t pick;  // by a point picked (the pick comes back at `picked`),
  std::int32_t picked;
  std::int32_t form;  // or keyed in
  std::int32_t size_menu;
  std::int32_t first_size;  // the sizes by inside radius, side and diagonal from here on
  std::int32_t orientation;
  std::int32_t again;  // the next polygon of the same kind
  // The orientation question and the vertices it gives: GIVEN with `points`
  // vertices (the last repeating the first) in `v`.
  Answer (*vertices)(float* v, std::int32_t& points);
};

// Takes the definition dialog's answer: the step of its centre method,
// which is remembered (a keyed centre as the form's); false on Cancel.
bool take_definition_dialog(const RegularSteps& r) {
  if (!run_definition_dialog(r.kind)) return false;
  const std::int32_t step_of_centre[4] = {r.crosshair, r.crosshair, r.size_menu, r.pick};
  CMDSTA.step = step_of_centre[dialog_centre_method()];
  s.location_method[r.kind] = CMDSTA.step == r.size_menu ? r.form : CMDSTA.step;
  return true;
}

// How a step of the shared machine went.
enum class Stepped { ON, ENDED, NOT_SHARED };

// One step of the hexagon or N-gon that the two share.
Stepped regular_step(const RegularSteps& r) {
  const std::int32_t step = CMDSTA.step;
  if (step == REGULAR_END) {
    end_polygon_command();
    return Stepped::ENDED;
  }
  if (step == r.centre_menu) {
    const Answer a = ask_centre_method();
    if (a != Answer::GIVEN) return left_command(a, r.before_centre) ? Stepped::ENDED : Stepped::ON;
    CMDSTA.step = CMDSTA.reply == 2 ? r.form : CMDSTA.reply == 3 ? r.pick : r.crosshair;
    return Stepped::ON;
  }
  if (step == r.pick) pick_one(TYPE_POINT, r.picked);
  if (step == r.crosshair || step == r.picked || step == r.form) {
    const Answer a = step == r.crosshair ? centre_by_crosshair(r.kind, r.crosshair)
                     : step == r.form    ? centre_by_form(r.kind, r.form)
                                         : centre_by_point(r.kind, r.pick);
    if (a != Answer::GIVEN)
      return left_command(a, dialog_mode() && step != r.form ? 1 : r.centre_menu) ? Stepped::ENDED : Stepped::ON;
    CMDSTA.step = r.size_menu;
    return Stepped::ON;
  }
  if (step == r.size_menu) {
    std::int32_t method = 0;
    const Answer a = ask_size_method(r.kind, method);
    if (a != Answer::GIVEN) return left_command(a, r.centre_menu) ? Stepped::ENDED : Stepped::ON;
    if (r.kind == POLYGON_NGON) CONWRK.head[6] = method;  // the size method, as the dialog leaves it
    CMDSTA.step = r.first_size - 1 + method;
    return Stepped::ON;
  }
  if (step >= r.first_size && step < r.first_size + 3) {
    const Answer a = size_step(r.kind, step - (r.first_size - 1), step);
    if (a != Answer::GIVEN) return left_command(a, r.size_menu) ? Stepped::ENDED : Stepped::ON;
    CMDSTA.step = r.orientation;
    return Stepped::ON;
  }
  if (step == r.orientation) {
    float v[42];
    std::int32_t points = 0;
    const Answer a = r.vertices(v, points);
    if (a != Answer::GIVEN) return left_command(a, r.size_menu) ? Stepped::ENDED : Stepped::ON;
    CMDSTA.step = dialog_mode() ? 1 : r.again;
    eg01();
    store_polygon(r.kind, v, points);
  }
  if (step == r.again) {
    show_command_title(r.title);
    eg02(0);
    const std::int32_t method = s.location_method[r.kind];
    CMDSTA.step = method == r.crosshair || method == r.pick || method == r.form ? method : r.centre_menu;
    return Stepped::ON;
  }
  return Stepped::NOT_SHARED;
}

// "Axis Of Side": a hexagon's first vertex on the x axis or 30 degrees off it.
Answer hexagon_orientation(float* v, std::int32_t& points) {
  std::int32_t axis = 1;
  if (dialog_mode()) {
    axis = dialog_alignment();
  } else {
    const Answer a = ask_polygon_menu(3, 2, "Axis Of Side", 2, "X-Axis*Y-Axis*");
    if (a != Answer::GIVEN) return a;
    axis = CMDSTA.reply;
  }
  hexagon_vertices(s.centre[0], s.centre[1], s.vertex_radius, axis == 2 ? 30.0f : 0.0f, CMDSTA.deg_to_rad, v);
  points = 7;
  return Answer::GIVEN;
}

// "Position Of Side": an N-gon on its bottom or its left side; one of a
// multiple of four sides has both and is not asked.
Answer ngon_orientation(float* v, std::int32_t& points) {
  const std::int32_t n = std::clamp(s.sides, NGON_FEWEST_SIDES, NGON_MOST_SIDES);
  std::int32_t side = dialog_mode() ? dialog_alignment() : 0;
  if (side != 1 && side != 2) {
    if (n % 4 == 0) {
      side = 1;
    } else {
      const Answer a = ask_polygon_menu(4, 2, "Position Of Side", 2, "Bottom*Left Side*");
      if (a != Answer::GIVEN) return a;
      side = CMDSTA.reply == 2 ? 2 : 1;
    }
  }
  const float pi = CMDSTA.deg_to_rad * 180.0f;
  const float first = ngon_first_angle(n, side == 2, pi, 1.5f * CMDSTA.pi);
  ngon_vertices(n, s.centre[0], s.centre[1], s.vertex_radius, first, CMDSTA.deg_to_rad * 360.0f / n, v);
  points = n + 1;
  return Answer::GIVEN;
}

constexpr RegularSteps HEXAGON_STEPS = {POLYGON_HEXAGON,    "Hexagon", 13, 3, 4, 5, 6, 7, 2, 8, 11, 12,
                                        hexagon_orientation};
constexpr RegularSteps NGON_STEPS = {POLYGON_NGON, "N-Gon", 3, 4, 5, 6, 15, 7, 8, 9, 12, 13, ngon_orientation};

}  // namespace

void construct_hexagon() {
  for (;;) {
    const Stepped shared = regular_step(HEXAGON_STEPS);
    if (shared == Stepped::ENDED) return;
    if (shared == Stepped::ON) continue;
    if (CMDSTA.step != 13) {
      show_command_title("Hexagon");
      eg02(0);
      CMDSTA.step = 13;
    } else if (!dialog_mode()) {
      if (!separate_lines_asked(POLYGON_HEXAGON)) return;
      CMDSTA.step = 3;
    } else if (!take_definition_dialog(HEXAGON_STEPS)) {
      end_polygon_command();
      return;
    }
  }
}

void construct_ngon() {
  for (;;) {
    const Stepped shared = regular_step(NGON_STEPS);
    if (shared == Stepped::ENDED) return;
    if (shared == Stepped::ON) continue;
    switch (CMDSTA.step) {
      case 2:
        if (!separate_lines_asked(POLYGON_NGON)) return;
        CMDSTA.step = 3;
        break;
      case 3: {
        std::int32_t n = 0;
        // The count is preset with 5 each time; the done key takes it.
        if (key_in_count(31, 5, n) == Answer::BACK) {
          CMDSTA.step = 1;
          break;
        }
        if (n < NGON_FEWEST_SIDES || n > NGON_MOST_SIDES) {
          CMDSTA.step = 2;
          break;
        }
        s.sides = n;
        CMDSTA.step = 4;
        break;
      }
      default:
        show_command_title("N-Gon");
        eg02(0);
        if (!dialog_mode()) {
          CMDSTA.step = 2;
          break;
        }
        if (!take_definition_dialog(NGON_STEPS)) {
          end_polygon_command();
          return;
        }
        break;
    }
  }
}
