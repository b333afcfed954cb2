// Move/Stretch (link 77): the entities to move, the lines to stretch (found
// or picked), a base and a move location, then the hand-over to the stretch
// engine (link 78, which has the transform link move the entities) or first
// to the bounding-box link for a lower-left-corner base.
//
// Sections: small services; the automatic search; the hand-over; the step
// machine.
#include "engine/construct/move_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/trim_extend.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/view_dialogs.h"

namespace {

constexpr std::int32_t STEP_FIRST = 15;
constexpr std::int32_t LINK_BOX_SERVICE_WORD = 3;  // CONWRK.mode_word: the box and transform links read the lists
constexpr std::int32_t FORM_BASE = 78;
constexpr std::int32_t FORM_MOVE = 82;
constexpr std::int32_t FORM_DELTA = 6;
// A pick comes back at its step plus PICKED.
constexpr std::int32_t PICKED = 100;

float& rw(std::int32_t k) { return CONREAL.real_params[k - 1]; }

// Id-list entry k, when the list reaches it.
void set_list_word(std::int32_t k, std::int32_t value) {
  if (std::int32_t* w = id_list_entry(k)) *w = value;
}

// What the command keeps between its entries.
struct StretchRun {
  std::int32_t chosen_link = 0;  // the link the hand-over goes to first
  std::int32_t engine_link = 0;  // the stretch engine's link
  bool listed = false;  // the hand-over's list has been drawn highlighted
};
StretchRun run;

void end_stretch() {
  end_construction_command();
  eg02(0);
}

enum class Answer { CHOSEN, BACK, DONE };
Answer answer() {
  if (CMDSTA.key_status < 0) return Answer::CHOSEN;
  return CMDSTA.key_status == 0 ? Answer::BACK : Answer::DONE;
}

Answer ask_lines_mode() {
  static Prompt36 title("Lines to Stretch");
  static OptionList<60> options(2, "System Determines*User Selects*");
  ask_menu_with_file(13, 10, 1, 0, title, options);
  return answer();
}

Answer ask_base_mode() {
  static Prompt36 title("Base Location Mode");
  static OptionList<100> options(4, "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*");
  ig02(title, options);
  return answer();
}

Answer ask_move_mode() {
  static Prompt36 title("Stretch Location Mode");
  static OptionList<100> options(4, "Crosshair Position*Key In Coordinates*Choose Point*Delta*");
  ig02(title, options);
  return answer();
}

bool dialog_road() { return ICNTL.dialog_mode == 1; }

// The modes of the Stretch dialog's answer 32 + (lines - 1) + 2 (base - 1)
// + 8 (move - 1), each 1 to its count.
std::int32_t dialog_lines_mode() { return ((CMDSTA.gui_item - 32) & 1) + 1; }
std::int32_t dialog_base_mode() { return (((CMDSTA.gui_item - 32) >> 1) & 3) + 1; }
std::int32_t dialog_move_mode() { return (((CMDSTA.gui_item - 32) >> 3) & 3) + 1; }

// The step a location mode asks at, and its title.
std::int32_t base_step(std::int32_t mode) {
  if (mode != LOCATION_CORNER_OR_DELTA) show_command_title("Base Location");
  switch (mode) {
    case LOCATION_CROSSHAIR: return 6;
    case LOCATION_KEY_IN: return 8;
    case LOCATION_POINT: return 7;
    default: return 4;
  }
}
std::int32_t move_step(std::int32_t mode) {
  if (mode != LOCATION_CORNER_OR_DELTA) show_command_title("Move Location");
  switch (mode) {
    case LOCATION_CROSSHAIR: return 9;
    case LOCATION_KEY_IN: return 11;
    case LOCATION_POINT: return 10;
    default: return 12;
  }
}

// Back from a move location: the move mode menu once more; "Delta" asks the
// delta, another mode is kept and the base is asked again. 0: end.
std::int32_t move_mode_again() {
  // In dialog mode the dialog is the menu: back shows it again.
  if (dialog_road()) {
    eg01();
    return 16;
  }
  switch (ask_move_mode()) {
    case Answer::DONE: return 0;
    case Answer::BACK: eg01(); return 5;
    case Answer::CHOSEN: break;
  }
  const std::int32_t mode = std::clamp(CMDSTA.reply, 1, 4);
  if (mode == LOCATION_CORNER_OR_DELTA) {
    CONWRK.head[4] = mode;
    return 12;
  }
  CONWRK.head[4] = mode;
  return 5;
}

// The base and the move location: the reals they fill, the step after
// them and the step back from a position or a pick.
struct Location {
  std::int32_t first_real;
  std::int32_t given;
  std::int32_t (*back)();
};
const Location BASE_LOCATION{1, 4, [] { return dialog_road() ? std::int32_t{16} : std::int32_t{5}; }};
const Location MOVE_LOCATION{4, 13, move_mode_again};

// A location by the crosshair, refused to step `refuse` while the work plane
// is seen edge-on. The next step; 0 ends.
std::int32_t location_by_crosshair(const Location& at, std::int32_t refuse) {
  if (work_plane_seen_edge_on()) refuse_position(refuse);
  float p[3];
  switch (indicate_position(p, true)) {
    case PositionAnswer::BACK: return at.back();
    case PositionAnswer::DONE: return 0;
    case PositionAnswer::GIVEN: break;
  }
  std::copy_n(p, 3, &rw(at.first_real));
  return at.given;
}

// A location at a picked point, the point deselected.
std::int32_t location_by_pick(const Location& at) {
  if (pick_counts() && CMDSTA.reply >= 1) {
    gm03u(CMDSTA.reply, &rw(at.first_real));
    eg07(CMDSTA.reply, 0);
    return at.given;
  }
  return CMDSTA.key_status == 0 ? at.back() : 0;
}

// A location keyed in form `form`; back from the form goes to back().
std::int32_t location_by_form(const Location& at, std::int32_t form, std::int32_t (*back)()) {
  float p[3];
  if (ask_form(form, CMDSTA.option_word, {&rw(at.first_real), 3}, p) == FormAnswer::BACK) return back();
  std::copy_n(p, 3, &rw(at.first_real));
  return at.given;
}

// ---- The automatic search

// The lines that end where a moved entity ends, or on the inside of one.
void find_stretch_lines() {
  const std::int32_t saved_view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  std::vector<std::int32_t> moved;
  std::vector<float> ends;  // x, y, z triples
  for (std::int32_t k = 1; k <= stretch_moved_count(); ++k) {
    const std::int32_t id = stretch_moved_id(k);
    if (!is_live_entity(id)) continue;
    moved.push_back(id);
    eu02(id);
    const std::int32_t type = ENTHDR.entity_type;
    if (type == TYPE_POINT) {
      float p[3];
      gm03u(id, p);
      ends.insert(ends.end(), {p[0], p[1], p[2], p[0], p[1], p[2]});
    } else if (type <= TYPE_3D_STRING && type != TYPE_NO_GEOMETRY) {
      float e[6];
      gm05ca(id, e);
      ends.insert(ends.end(), e, e + 6);
    }
  }
  // The lines first, so that the tests below do not disturb the walk.
  std::vector<std::int32_t> walked, candidates;
  std::int32_t id = 0;
  for (eu01(id); id > 0; eu01(id)) walked.push_back(id);
  for (const std::int32_t line : walked) {
    eu02(line);
    if (ENTHDR.entity_type != TYPE_LINE || ENTHDR.selected != 0 || ENTHDR.field_w3_10 != 0 || ENTHDR.flag_18 != 0 ||
        ENTHDR.flag_22 != 0)
      continue;
    candidates.push_back(line);
  }
  const float tol = CMDSTA.distance_tolerance;
  std::int32_t found = 0;
  for (const std::int32_t line : candidates) {
    if (found >= STRETCH_LINES_MOST) break;
    float l[6];
    gm05ca(line, l);
    bool stretch = false;
    for (std::size_t k = 0; k + 2 < ends.size() && !stretch; k += 3) {
      std::int32_t a = 0, b = 0;
      gm07b(l, &ends[k], 3, a);
      gm07b(l + 3, &ends[k], 3, b);
      stretch = a == 1 || b == 1;
    }
    for (const std::int32_t e : moved) {
      if (stretch) break;
      eu02(e);
      const std::int32_t type = ENTHDR.entity_type;
      if (type > TYPE_3D_STRING || type == TYPE_NO_GEOMETRY) continue;
      float m[6];
      gm05ca(e, m);
      const float g[2] = {(l[0] + l[3] + m[0] + m[3]) / 4.0f, (l[1] + l[4] + m[1] + m[4]) / 4.0f};
      const std::int32_t pair[2] = {line, e};
      float x[2] = {g[0], g[1]};
      gm02b(pair, g, x);
      const float t = curve_parameter_near(e, x), u = curve_parameter_near(line, x);
      eu04(e);
      stretch = line_ends_inside_entity(u, t, entity_real(RANGE_START), entity_real(RANGE_END), tol);
    }
    if (!stretch) continue;
    std::int32_t* entry = id_list_entry(STRETCH_LINE_LIST + found + 1);
    if (entry == nullptr) break;
    found += 1;
    *entry = line;
  }
  set_list_word(STRETCH_LINE_LIST, found);
  CONWRK.pick1 = found;
  VIEWST.current_view = saved_view;
}

// ---- The hand-over

// The moved entities and the stretch lines in the display list; their count.
std::int32_t list_everything() {
  std::int32_t n = 0;
  for (std::int32_t k = 1; k <= stretch_moved_count(); ++k) display_id_list[n++] = stretch_moved_id(k);
  for (std::int32_t k = 1; k <= stretch_line_count(); ++k) display_id_list[n++] = stretch_line_id(k);
  return n;
}

[[noreturn]] void hand_over() {
  show_command_title("Thinking");
  const bool corner_first = CONWRK.head[5] == LOCATION_CORNER_OR_DELTA && CONWRK.head[4] != LOCATION_CORNER_OR_DELTA;
  run.chosen_link = corner_first ? CMDSTA.next_link2 : CMDSTA.next_link;
  CMDSTA.previous_link = CMDSTA.next_link;
  run.engine_link = CMDSTA.next_link;
  CONWRK.mode_word = LINK_BOX_SERVICE_WORD;
  // The box link reads the moved entities as a counted list.
  const std::int32_t n = stretch_moved_count();
  CONWRK.pick_list[0] = n;
  for (std::int32_t k = 1; k <= n; ++k) CONWRK.pick_list[k] = stretch_moved_id(k);
  run.listed = true;
  CMDSTA.step = 17;
  const std::int32_t count = list_everything();
  eg01();
  // Everything that moves or stretches goes off the screen first; the
  // display pass that draws it moved then draws the views whole, for the
  // grid and the curves its old pictures crossed.
  for (std::int32_t k = 0; k < count; ++k) erase_entity_image(display_id_list[k]);
  transfer_to_link(CMDSTA.link);
}

}  // namespace

void run_move_stretch_cmd() {
  for (;;) {
    std::int32_t next = 0;
    switch (CMDSTA.step) {
      case STEP_FIRST:
        eg01();
        show_command_title("Pick Move Entities");
        set_pick_types({TYPE_POINT,
                        TYPE_LINE,
                        TYPE_ARC,
                        TYPE_CONIC,
                        TYPE_PLANAR_SPLINE,
                        TYPE_COMPOSITE,
                        TYPE_2D_STRING,
                        TYPE_3D_SPLINE,
                        TYPE_3D_STRING,
                        TYPE_LINE_ARC_STRING,
                        TYPE_GROUP,
                        TYPE_LINEAR_DIMENSION,
                        TYPE_RADIUS_DIMENSION,
                        TYPE_LABEL,
                        TYPE_DIAMETER_DIMENSION,
                        TYPE_ANGULAR_DIMENSION,
                        TYPE_NOTE,
                        TYPE_CENTRE_MARK,
                        TYPE_CROSSHATCH,
                        TYPE_ORDINATE_DIMENSION,
                        TYPE_IGES_DRAFTING,
                        TYPE_RUNNING_DIMENSION,
                        TYPE_TOLERANCE_FRAME,
                        TYPE_DRILL_PATH,
                        TYPE_TOOL_PATH});
        start_construction_pick(2, STEP_FIRST, STRETCH_MOVED_MOST, STRETCH_MOVED_LIST);
      case 2: {
        const bool counts = pick_counts();
        const std::int32_t n = std::clamp(CMDSTA.reply, 0, STRETCH_MOVED_MOST);
        if (n < 1 || (!counts && CMDSTA.key_status == 0)) break;
        set_list_word(STRETCH_MOVED_LIST, n);
        next = 16;
        break;
      }
      case 16:
        if (dialog_road()) {
          CMDSTA.gui_item = run_stretch_dialog();
          if (CMDSTA.gui_item < 32) break;
          if (dialog_lines_mode() == 2) {
            next = 3;
          } else {
            find_stretch_lines();
            next = 5;
          }
          break;
        }
        switch (ask_lines_mode()) {
          case Answer::BACK: next = STEP_FIRST; break;
          case Answer::DONE: break;
          case Answer::CHOSEN:
            if (CMDSTA.reply == 2) {
              next = 3;
            } else {
              find_stretch_lines();
              next = 5;
            }
            break;
        }
        break;
      case 3:
        show_command_title("Pick Stretch Lines");
        set_pick_types({TYPE_LINE});
        start_construction_pick(3 + PICKED, 3, STRETCH_LINES_MOST, STRETCH_LINE_LIST);
      case 3 + PICKED: {
        const bool counts = pick_counts();
        const std::int32_t n = std::clamp(CMDSTA.reply, 0, STRETCH_LINES_MOST);
        if (!counts && CMDSTA.key_status == 0 && n < 1) {
          next = 16;
          break;
        }
        if (n < 1) break;
        set_list_word(STRETCH_LINE_LIST, n);
        CONWRK.pick1 = n;
        next = 5;
        break;
      }
      case 5:
        if (dialog_road()) {
          // A keyed base is in words 1-3 already.
          CONWRK.head[5] = dialog_base_mode();
          eg01();
          next = base_step(CONWRK.head[5]);
          if (CONWRK.head[5] == LOCATION_KEY_IN) next = 4;
          break;
        }
        switch (ask_base_mode()) {
          case Answer::BACK: next = 16; break;
          case Answer::DONE: break;
          case Answer::CHOSEN:
            CONWRK.head[5] = std::clamp(CMDSTA.reply, 1, 4);
            eg01();
            next = base_step(CONWRK.head[5]);
            break;
        }
        break;
      case 6: next = location_by_crosshair(BASE_LOCATION, 5); break;
      case 7: set_pick_types({TYPE_POINT}); start_construction_pick(7 + PICKED, 7);
      case 7 + PICKED: next = location_by_pick(BASE_LOCATION); break;
      case 8: next = location_by_form(BASE_LOCATION, FORM_BASE, [] { return std::int32_t{5}; }); break;
      case 4:
        if (dialog_road()) {
          // A keyed move is in words 4-6 already, a delta in the delta words.
          CONWRK.head[4] = dialog_move_mode();
          next = move_step(CONWRK.head[4]);
          if (CONWRK.head[4] == LOCATION_KEY_IN || CONWRK.head[4] == LOCATION_CORNER_OR_DELTA) next = 13;
          break;
        }
        switch (ask_move_mode()) {
          case Answer::BACK:
            eg01();
            next = 5;
            break;
          case Answer::DONE: break;
          case Answer::CHOSEN:
            CONWRK.head[4] = std::clamp(CMDSTA.reply, 1, 4);
            next = move_step(CONWRK.head[4]);
            break;
        }
        break;
      case 9: next = location_by_crosshair(MOVE_LOCATION, 4); break;
      case 10: set_pick_types({TYPE_POINT}); start_construction_pick(10 + PICKED, 10);
      case 10 + PICKED: next = location_by_pick(MOVE_LOCATION); break;
      case 11: next = location_by_form(MOVE_LOCATION, FORM_MOVE, move_mode_again); break;
      case 12: {
        float d[3];
        if (ask_form(FORM_DELTA, CMDSTA.option_word, CMDSTA.last_delta, d) == FormAnswer::BACK) {
          next = move_mode_again();
          break;
        }
        std::copy_n(d, 3, CMDSTA.last_delta);
        std::copy_n(d, 3, CMDSTA.transform_vector);
        next = 13;
        break;
      }
      case 13: hand_over();
      case 17:
        if (!run.listed) hand_over();
        run.listed = false;
        SYSMOD.highlight_mode = 0;
        CMDSTA.step = 14;
        transfer_to_link(run.chosen_link);
      case 14:
        if (run.chosen_link != run.engine_link) {
          // The corner is the base now; the engine goes next.
          run.chosen_link = run.engine_link;
          CMDSTA.step = 18;
          transfer_to_link(run.engine_link);
        }
        [[fallthrough]];
      case 18:
        CMDSTA.step = STEP_FIRST;
        {
          std::int32_t drawn = -list_everything();
          eg08(drawn);
        }
      default:
        for (std::int32_t k = 1; k <= 6; ++k) rw(k) = 0.0f;
        eg02(0);
        next = STEP_FIRST;
        break;
    }
    if (next == 0) {
      end_stretch();
      return;
    }
    CMDSTA.step = next;
  }
}
