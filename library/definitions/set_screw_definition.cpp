// The set screw definition (library main-menu item 7): cup, cone, flat and
// dog point socket set screws, the square-head set screw and the stud
// threaded at both ends, drawn in place in top or side view.
//
// Library states: 56 the kind menu; 172-177 the values step of kinds 1-6;
// 57-62 their placement step (size lookup, the Specify form, checks,
// placement and drawing).
//
// Sections: the size columns; the kinds; the values step; the placement
// step; the drawings; the entry.
#include <array>

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_modals.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_entities.h"
#include "library/core/part_outlines.h"
#include "library/core/part_placement.h"
#include "library/core/remembered_values.h"
#include "library/core/thread_drawing.h"
#include "library/definitions/library_definitions.h"
#include "library/definitions/set_screw_sizes.h"
#include "library/definitions/small_part_steps.h"

// ---- The size columns -------------------------------------------------------------

namespace {

struct SetScrewRow {
  std::int32_t row;
  float D, P, H, Dp;
};

// Rows 2-9 #2-#12, 12-21 1/4-1 inch, 29-44 M2-M30 (millimetres). #12 and
// M30 are made as studs only.
constexpr SetScrewRow SET_SCREW_ROWS[] = {
    {2, 0.085f, 0.011f, 0.035f, 0.057f},
    {3, 0.098f, 0.013f, 0.05f, 0.066f},
    {4, 0.111f, 0.013f, 0.05f, 0.075f},
    {5, 0.124f, 0.016f, 0.062f, 0.083f},
    {6, 0.138f, 0.02f, 0.062f, 0.092f},
    {7, 0.163f, 0.02f, 0.078f, 0.109f},
    {8, 0.19f, 0.022f, 0.093f, 0.127f},
    {9, 0.215f, 0.026f, 0, 0},
    {12, 0.25f, 0.03f, 0.125f, 0.156f},
    {13, 0.31f, 0.03f, 0.156f, 0.203f},
    {14, 0.37f, 0.04f, 0.187f, 0.25f},
    {15, 0.43f, 0.06f, 0.218f, 0.296f},
    {16, 0.5f, 0.06f, 0.25f, 0.343f},
    {17, 0.56f, 0.07f, 0.25f, 0.39f},
    {18, 0.62f, 0.09f, 0.312f, 0.486f},
    {19, 0.75f, 0.09f, 0.375f, 0.562f},
    {20, 0.87f, 0.1f, 0.5f, 0.656f},
    {21, 1, 0.1f, 0.562f, 0.75f},
    {29, 2, 0.4f, 0.9f, 1.3f},
    {30, 2.5f, 0.5f, 1.3f, 1.7f},
    {31, 3, 0.5f, 1.5f, 2},
    {32, 4, 0.7f, 2, 2.5f},
    {33, 5, 0.8f, 2.5f, 3.5f},
    {34, 6, 1, 3, 4.5f},
    {35, 8, 1.25f, 4, 6},
    {36, 10, 1.25f, 5, 7},
    {37, 12, 1.75f, 6, 9},
    {38, 14, 2, 6, 10},
    {39, 16, 2, 8, 12},
    {40, 18, 2.5f, 10, 13},
    {41, 20, 2.5f, 10, 15},
    {42, 22, 2.5f, 12, 17},
    {43, 24, 3, 12, 18},
    {44, 30, 3.5f, 0, 0},
};

}  // namespace

SetScrewSizeTable set_screw_size_table = [] {
  SetScrewSizeTable t{};
  for (const SetScrewRow& r : SET_SCREW_ROWS) {
    const auto k = static_cast<std::size_t>(r.row - 1);
    t.diameter[k] = r.D, t.pitch[k] = r.P, t.socket_size[k] = r.H, t.dog_point[k] = r.Dp;
  }
  return t;
}();

float specified_dog_point(float D) { return 0.66f * D; }

namespace {

// ---- The kinds ----------------------------------------------------------------------

enum SetScrewKind : std::int32_t { CUP = 1, CONE, FLAT, DOG, SQUARE_HEAD, STUD };

constexpr std::int32_t MENU_STATE = 56;
constexpr std::int32_t FIRST_ENTRY_STATE = 172;  // + kind - 1
constexpr std::int32_t PLACEMENT_STATE = 57;  // + kind - 1
constexpr std::int32_t HELP_SET_SCREWS = 0x3211C00;

constexpr const char* TITLES[] = {"Cup Point Set Screw Definition", "Cone Point Set Screw Definition",
                                  "Flat Point Set Screw Definition", "Dog Point Set Screw Definition",
                                  "Square Head Set Screw Definition"};

// The kind menu (a menu file may replace its texts).
Prompt36 menu_title("Create Set Screws");
OptionList<80> menu_options(6, "Cup Point*Cone Point*Flat Point*Dog Point*Square Head*Stud* ");

SetScrewSizeTable& t = set_screw_size_table;
std::int32_t set_screw_row = 0;  // the size row of the part being placed, kept across the links

bool dialog_mode() { return ICNTL.dialog_mode == 1; }

using Step = SmallPartStep;

// ---- The values step ----------------------------------------------------------------

// The stud's values: form 223 (view, size, length, top and bottom thread,
// angle) or the stud dialog; the working length becomes half the length.
Step stud_values() {
  if (dialog_mode()) {
    set_screw_row = run_stud_dialog(SYSMOD.library_metric);
    if (set_screw_row == 0) return Step::MENU;
    DELCOM.length /= 2;
    return Step::REPEAT;
  }
  del_prompt(menu_title, 2);
  std::int32_t view[1] = {SYSMOD.library_view};
  float reals[5] = {remembered(SLOT_SIZE), remembered(SLOT_LENGTH), DELCOM.library_diameter,
                    DELCOM.library_thread_length, remembered(SLOT_ANGLE)};
  key_in_numbered_form(223, FORM_MODE_EDIT, view, reals, view, reals);
  if (CMDSTA.key_status == 0) return Step::MENU;
  SYSMOD.library_view = DELCOM.view = view[0];
  remembered(SLOT_SIZE) = DELCOM.size = reals[0];
  remembered(SLOT_LENGTH) = DELCOM.length = reals[1];
  DELCOM.library_diameter = DELCOM.angle = reals[2];
  DELCOM.library_thread_length = DELCOM.form_reals[0] = reals[3];
  remembered(SLOT_ANGLE) = DELCOM.form_reals[1] = reals[4];
  if (view[0] != 1 && view[0] != 2) return refuse_small_part(3);
  if (!(reals[0] > 0) || !(reals[1] > 0) || reals[2] < 0 || reals[3] < 0) return refuse_small_part(1);
  if (reals[2] + reals[3] > reals[1]) {
    std::array<Prompt36, 2> chain{};
    chain[0].set("Threads Are Longer/");
    chain[1].set("Than The Overall Length");
    del_message(chain);
    return Step::FIRST_ENTRY;
  }
  DELCOM.length /= 2;
  return Step::REPEAT;
}

Step first_entry(std::int32_t kind) {
  begin_small_part_values(FIRST_ENTRY_STATE, kind);
  if (kind == STUD) return stud_values();
  if (dialog_mode()) {
    const PartSizeField fields[3] = {
        {"Screw Diameter:", &t.diameter}, {"Pitch:", &t.pitch}, {"Hex Size:", &t.socket_size}};
    float values[3] = {};
    const std::int32_t list = LIST_CUP_POINT_SET_SCREW + 2 * (kind - 1) + (SYSMOD.library_metric == 1 ? 1 : 0);
    const std::int32_t row = run_bolt_dialog(list, fields, values, TITLES[kind - 1]);
    if (row == 0) return Step::MENU;
    if (row == CUSTOM_ROW) {
      t.diameter[0] = values[0], t.pitch[0] = values[1], t.socket_size[0] = values[2];
      t.dog_point[0] = specified_dog_point(values[0]);
    }
    set_screw_row = row;
    return Step::REPEAT;
  }
  del_prompt(menu_title, 2);
  std::int32_t view[1] = {SYSMOD.library_view};
  const std::optional<std::array<float, 3>> reals = key_in_part_values(201, view);
  if (!reals) return Step::MENU;
  set_screw_row = 0;  // new values: their size is looked up again
  SYSMOD.library_view = DELCOM.view = view[0];
  if (view[0] != 1 && view[0] != 2) return refuse_small_part(3);
  if ((*reals)[0] < 0 || (*reals)[1] < 0) return refuse_small_part(1);
  return Step::REPEAT;
}

// ---- The placement step -------------------------------------------------------------

// Specify: form 222 (diameter, length, pitch, socket size) into row 1.
// False when the form was left or the socket size refused.
bool specified_values() {
  float reals[4] = {remembered(SLOT_SIZE), remembered(SLOT_LENGTH), remembered(SLOT_PITCH), remembered(SLOT_SIZE) / 2};
  key_in_numbered_form(222, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
  if (CMDSTA.key_status == 0) return false;
  remembered(SLOT_SIZE) = t.diameter[0] = DELCOM.size = reals[0];
  remembered(SLOT_LENGTH) = DELCOM.length = reals[1];
  remembered(SLOT_PITCH) = t.pitch[0] = reals[2];
  t.socket_size[0] = reals[3];
  // The form does not ask the dog point: it follows from the diameter.
  t.dog_point[0] = specified_dog_point(reals[0]);
  if (!(reals[3] > 0)) {
    show_library_message(1);
    return false;
  }
  return true;
}

Step repeat_step(std::int32_t kind) {
  CMDSTA.drafting_kind = PLACEMENT_STATE + kind - 1;
  if (dialog_mode()) return set_screw_row >= CUSTOM_ROW && set_screw_row <= SIZE_ROWS ? Step::PLACE : Step::FIRST_ENTRY;
  // A specified set screw stays itself while it is placed again: its size
  // is no table size.
  if (kind != STUD && kind != SQUARE_HEAD && set_screw_row == CUSTOM_ROW && DELCOM.place_step != PLACE_START)
    return Step::PLACE;
  DELCOM.work[0] = remembered(SLOT_SIZE);
  std::int32_t row = find_fastener_size_index();
  if (row == 0) return Step::FIRST_ENTRY;
  set_screw_row = row;
  if (kind == STUD) return Step::PLACE;
  if (DELCOM.size == 0) {
    if (kind == SQUARE_HEAD) return refuse_small_part(6);
    if (DELCOM.place_step == PLACE_START) {
      set_screw_row = row = CUSTOM_ROW;
      if (!specified_values()) return Step::FIRST_ENTRY;
    }
  }
  if (!(DELCOM.length > 0) || !(size_at(t.diameter, row) > 0)) return refuse_small_part(1);
  if (!(size_at(t.socket_size, row) > 0)) return refuse_small_part(2);
  if (!(DELCOM.size > 0) || !(size_at(t.pitch, row) > 0)) return refuse_small_part(1);
  return Step::PLACE;
}

// ---- The drawings -------------------------------------------------------------------

void socket_top_view(SmallPartPen& pen, float D, float P, float H) {
  use_body_line_attrs();
  pen.circle(D / 2);
  use_heavy_dash_line_attrs();
  pen.circle(D / 2 - P);
  use_head_line_attrs();
  draw_part_hexagon(pen.count(), 1.154f * H);
}

void square_head_top_view(SmallPartPen& pen, float D, float P) {
  use_heavy_dash_line_attrs();
  pen.circle(D / 2);
  use_light_dash_line_attrs();
  pen.circle(D / 2 - P);
  use_head_line_attrs();
  draw_part_square(pen.count(), 1.414f * D);
}

void socket_side_view(SmallPartPen& pen, std::int32_t kind, float D, float P, float H, float Dp) {
  const float L = DELCOM.length;
  if (DELCOM.no_centre_lines == 0) {
    use_centerline_attrs();
    pen.line(0, D / 2, 0, -L - D / 2);
  }
  use_body_line_attrs();
  pen.line(-D / 2, 0, D / 2, 0);
  if (kind == CUP) {
    // The cup seen through the body.
    use_heavy_dash_line_attrs();
    pen.line(-D / 2 + P, -L, 0, -L + D / 4);
    pen.line(D / 2 - P, -L, 0, -L + D / 4);
  } else if (kind == CONE) {
    pen.line(-D / 2 + P, -L, 0, -L - 0.707f * D / 2);
    pen.line(D / 2 - P, -L, 0, -L - 0.707f * D / 2);
  } else if (kind == DOG) {
    const float e = -L - 0.33f * Dp;
    pen.line(-Dp / 2, -L, -Dp / 2, e);
    pen.line(Dp / 2, -L, Dp / 2, e);
    pen.line(-Dp / 2, e, Dp / 2, e);
  }
  float p = P;
  draw_threaded_shank(pen.count(), D, p, L, 0);
  use_light_dash_line_attrs();
  draw_hex_socket_side_view(pen.count(), H, 0);
}

// A head 0.78 D high over a square 1.414 D across its corners, seen across
// them.
void square_head_side_view(SmallPartPen& pen, float D, float P) {
  const float L = DELCOM.length;
  float p = P;
  draw_threaded_shank(pen.count(), D, p, L, 0);
  const float h = 0.707f * D, q = 0.3535f * D, top = 0.78f * D;
  const float edge = -(h - top) + 0.866f * h;
  use_head_line_attrs();
  pen.line(-h, 0, h, 0);
  pen.line(-h, 0, -h, edge);
  pen.line(0, 0, 0, edge);
  pen.line(h, 0, h, edge);
  pen.line(-q, top, q, top);
  if (DELCOM.no_centre_lines == 0) {
    use_centerline_attrs();
    pen.line(0, D, 0, -L - D / 2);
  }
  use_head_line_attrs();
  pen.arc(-q, top - h, h, 60, 120);
  pen.arc(q, top - h, h, 60, 120);
}

// Two threaded halves: the first drawn hanging from the origin and turned
// end over end into the upper half, the second below it; then the whole
// stud moved up so that the bottom thread lies below the origin.
void stud_side_view(SmallPartPen& pen, float D, float P) {
  const float half = DELCOM.length, L = 2 * half;
  const float Lt = DELCOM.angle, Lb = DELCOM.form_reals[0];
  use_body_line_attrs();
  float p = P;
  draw_threaded_shank(pen.count(), D, p, Lt, 0);
  const float y0 = CONREAL.real_params[1];
  CONREAL.real_params[1] = y0 - L / 4;
  pen.turn_last(pen.count(), 180);
  CONREAL.real_params[1] = y0;
  p = P;
  draw_threaded_shank(pen.count(), D, p, Lb, -half);
  if (DELCOM.no_centre_lines == 0) {
    use_centerline_attrs();
    pen.line(0, D / 2, 0, -L - D / 2);
  }
  const float angle_scale[2] = {0, 1};
  const float move[3] = {0, L - Lb, 0};
  for (std::int32_t k = 1; k <= pen.count(); ++k) transform_part_entity(k, angle_scale, move);
}

[[noreturn]] void draw_set_screw(std::int32_t kind) {
  const std::int32_t row = set_screw_row;
  const float D = size_at(t.diameter, row), P = size_at(t.pitch, row);
  const float H = size_at(t.socket_size, row), Dp = size_at(t.dog_point, row);
  SmallPartPen pen;
  const bool side = DELCOM.view == 2;
  const bool centre_lines = !side && DELCOM.no_centre_lines == 0;
  if (!side) {
    if (centre_lines) pen.centre_lines(0.75f * D);
    if (kind == SQUARE_HEAD) {
      square_head_top_view(pen, D, P);
    } else if (kind == STUD) {
      use_head_line_attrs();
      pen.circle(D / 2);
      use_heavy_dash_line_attrs();
      pen.circle(D / 2 - P);
    } else {
      socket_top_view(pen, D, P, H);
    }
  } else if (kind == SQUARE_HEAD) {
    square_head_side_view(pen, D, P);
  } else if (kind == STUD) {
    stud_side_view(pen, D, P);
  } else {
    socket_side_view(pen, kind, D, P, H, Dp);
  }
  finish_small_part(pen, centre_lines, 0);
}

}  // namespace

// ---- The entry ----------------------------------------------------------------------

void define_set_screw() {
  static const SmallPartSteps STEPS = {6,           MENU_STATE,  HELP_SET_SCREWS, 7, menu_title, menu_options,
                                       first_entry, repeat_step, draw_set_screw};
  define_small_part(STEPS, FIRST_ENTRY_STATE, PLACEMENT_STATE);
}
