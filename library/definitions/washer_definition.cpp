// The washer definition: six washer kinds from their size columns or keyed
// sizes, in top or side view.
//
// Sections: the size columns; the outlines; the step machine.
#include <array>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/fastener_sizes.h"
#include "library/core/library_command.h"
#include "library/core/library_modals.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_placement.h"
#include "library/definitions/library_definitions.h"
#include "library/definitions/small_part_steps.h"

namespace {

// ---- The size columns -----------------------------------------------------------

enum WasherKind : std::int32_t { PLAIN = 1, SAE_FLAT, LOCK, HIGH_COLLAR, INTERNAL_STAR, EXTERNAL_STAR };

enum WasherColumn : std::size_t {
  PLAIN_ID,
  PLAIN_OD,
  PLAIN_T,
  SAE_ID,
  SAE_OD,
  SAE_T,
  LOCK_ID,
  LOCK_OD,
  LOCK_T,
  HC_OD,
  HC_T,
  INT_OD,
  EXT_OD,
  STAR_T,
  WASHER_COLUMNS
};

struct WasherRow {
  std::int32_t row;
  float values[WASHER_COLUMNS];
};

// Rows 2-9 #2-#12, 12-21 1/4-1 inch, 29-44 M2-M30 (millimetres).
constexpr WasherRow WASHER_ROWS[] = {
    // row  Plain ID/OD/T          SAE ID/OD/T            Lock ID/OD/T           HC OD/T       Int OD Ext OD Star T
    {2, {0.094f, 0.25f, 0.032f, 0, 0, 0, 0.094f, 0.172f, 0.02f, 0, 0, 0.2f, 0, 0.015f}},
    {3, {0.109f, 0.312f, 0.032f, 0, 0, 0, 0.107f, 0.195f, 0.025f, 0, 0, 0.23f, 0, 0.02f}},
    {4, {0.125f, 0.375f, 0.04f, 0, 0, 0, 0.12f, 0.209f, 0.025f, 0.173f, 0.022f, 0.27f, 0.26f, 0.02f}},
    {5, {0.141f, 0.406f, 0.04f, 0, 0, 0, 0.133f, 0.236f, 0.031f, 0.202f, 0.03f, 0.28f, 0, 0.02f}},
    {6, {0.156f, 0.438f, 0.04f, 0, 0, 0, 0.148f, 0.25f, 0.031f, 0.216f, 0.03f, 0.29f, 0.32f, 0.02f}},
    {7, {0.188f, 0.5f, 0.04f, 0, 0, 0, 0.174f, 0.293f, 0.04f, 0.267f, 0.047f, 0.34f, 0.38f, 0.02f}},
    {8, {0.203f, 0.562f, 0.04f, 0, 0, 0, 0.2f, 0.334f, 0.047f, 0.294f, 0.047f, 0.38f, 0.41f, 0.025f}},
    {9, {0.234f, 0.625f, 0.063f, 0, 0, 0, 0.227f, 0.377f, 0.056f, 0, 0, 0.41f, 0.475f, 0.025f}},
    {12,
     {0.312f, 0.734f, 0.063f, 0.281f, 0.625f, 0.065f, 0.262f, 0.489f, 0.062f, 0.365f, 0.078f, 0.48f, 0.51f, 0.025f}},
    {13, {0.375f, 0.87f, 0.083f, 0.344f, 0.688f, 0.065f, 0.326f, 0.586f, 0.078f, 0.46f, 0.093f, 0.61f, 0.61f, 0.034f}},
    {14, {0.438f, 1, 0.083f, 0.406f, 0.812f, 0.065f, 0.39f, 0.683f, 0.094f, 0.553f, 0.125f, 0.692f, 0.694f, 0.04f}},
    {15, {0.5f, 1.25f, 0.083f, 0.469f, 0.922f, 0.065f, 0.455f, 0.779f, 0.109f, 0.647f, 0.14f, 0.79f, 0.76f, 0.04f}},
    {16, {0.56f, 1.37f, 0.109f, 0.531f, 1.062f, 0.095f, 0.518f, 0.873f, 0.125f, 0.737f, 0.172f, 0.9f, 0.9f, 0.045f}},
    {17, {0.625f, 1.47f, 0.109f, 0.594f, 1.156f, 0.095f, 0.582f, 0.971f, 0.141f, 0, 0, 0.98f, 0.98f, 0.045f}},
    {18, {0.688f, 1.75f, 0.134f, 0.656f, 1.312f, 0.095f, 0.65f, 1.079f, 0.156f, 0.923f, 0.203f, 1.07f, 1.07f, 0.05f}},
    {19, {0.812f, 2, 0.148f, 0.812f, 1.47f, 0.134f, 0.775f, 1.27f, 0.188f, 1.11f, 0.218f, 1.25f, 1.25f, 0.055f}},
    {20, {0.938f, 2.25f, 0.165f, 0.938f, 1.75f, 0.134f, 0.905f, 1.464f, 0.219f, 1.29f, 0.234f, 1.41f, 1.41f, 0.06f}},
    {21, {1.062f, 2.5f, 0.165f, 1.062f, 2, 0.134f, 1.042f, 1.661f, 0.25f, 1.483f, 0.25f, 1.63f, 1.63f, 0.067f}},
    {29, {2.2f, 5, 0.3f, 0, 0, 0, 2.1f, 4.4f, 0.5f, 0, 0, 0, 0, 0}},
    {30, {2.7f, 6.5f, 0.5f, 0, 0, 0, 2.6f, 5.1f, 0.6f, 0, 0, 0, 0, 0}},
    {31, {3.2f, 7, 0.5f, 0, 0, 0, 3.1f, 6.2f, 0.8f, 5.6f, 1, 6, 6, 0.3f}},
    // HC T 12 at M4 is the value the washer has always been drawn with
    // (1.2 would fit the column); it stays until the size data are corrected.
    {32, {4.3f, 9, 0.8f, 0, 0, 0, 4.1f, 7.6f, 0.9f, 7, 12, 8, 8, 0.45f}},
    {33, {5.3f, 10, 1, 0, 0, 0, 5.1f, 9.2f, 1.2f, 8.8f, 1.6f, 10, 10, 0.65f}},
    {34, {6.4f, 12.5f, 1.6f, 0, 0, 0, 6.1f, 11.8f, 1.6f, 9.9f, 1.6f, 11, 11, 0.7f}},
    {35, {8.4f, 17, 1.6f, 0, 0, 0, 8.1f, 14.8f, 2, 12.7f, 2, 15, 15, 0.85f}},
    {36, {10.5f, 21, 2, 0, 0, 0, 10.2f, 18.1f, 2.2f, 16, 2.5f, 18, 18, 1.1f}},
    {37, {13, 24, 2.5f, 0, 0, 0, 12.2f, 21.1f, 2.5f, 18, 2.5f, 20.5f, 20.5f, 1.2f}},
    {38, {15, 28, 2.5f, 0, 0, 0, 14.2f, 24.1f, 3, 21.1f, 3, 24, 24, 1.3f}},
    {39, {17, 30, 3, 0, 0, 0, 16.2f, 27.4f, 3.5f, 24.4f, 3.5f, 26, 26, 1.4f}},
    {40, {19, 34, 3, 0, 0, 0, 18.2f, 29.4f, 3.5f, 26.4f, 3.5f, 30, 30, 1.4f}},
    {41, {21, 37, 3, 0, 0, 0, 20.2f, 33.6f, 4, 30.6f, 4.5f, 33, 33, 1.6f}},
    {42, {23, 39, 3, 0, 0, 0, 22.5f, 35.9f, 4, 32.9f, 4.5f, 36, 36, 1.8f}},
    {43, {25, 44, 4, 0, 0, 0, 24.5f, 40, 5, 35.9f, 5, 38, 38, 1.8f}},
    {44, {31, 56, 4, 0, 0, 0, 30.5f, 48.2f, 6, 44.1f, 6, 48, 48, 2.1f}},
};

// The columns by row; row 1 (Specify) is written by the definition.
std::array<SizeColumn, WASHER_COLUMNS> washer_columns = [] {
  std::array<SizeColumn, WASHER_COLUMNS> c{};
  for (const WasherRow& r : WASHER_ROWS)
    for (std::size_t k = 0; k < WASHER_COLUMNS; ++k) c[k][static_cast<std::size_t>(r.row - 1)] = r.values[k];
  return c;
}();

struct KindColumns {
  WasherColumn id, od, t;
};
constexpr KindColumns KIND_COLUMNS[] = {{PLAIN_ID, PLAIN_OD, PLAIN_T}, {SAE_ID, SAE_OD, SAE_T},
                                        {LOCK_ID, LOCK_OD, LOCK_T},    {LOCK_ID, HC_OD, HC_T},
                                        {SAE_ID, INT_OD, STAR_T},      {SAE_ID, EXT_OD, STAR_T}};
constexpr const char* TITLES[] = {"Plain Washer Definition",         "SAE Flat Washer Definition",
                                  "Lock Washer Definition",          "High Collar Lock Washer Definition",
                                  "Internal Star Washer Definition", "External Star Washer Definition"};

constexpr std::int32_t MENU_STATE = 35;
constexpr std::int32_t FIRST_ENTRY_STATE = 153;  // + kind - 1
constexpr std::int32_t REPEAT_STATE = 36;  // + kind - 1, both stars 40
constexpr std::int32_t HELP_WASHERS = 0x3211000;

// The kind menu (a menu file may replace its texts).
Prompt36 menu_title("Create Washer");
OptionList<120> menu_options(6, "Plain*SAE Flat*Lock*High Collar*Internal Star*External Star*");

std::int32_t washer_row = 0;  // the size row of the washer being placed, kept across the links

const KindColumns& columns_of(std::int32_t kind) { return KIND_COLUMNS[kind - 1]; }
SizeColumn& column(WasherColumn c) { return washer_columns[c]; }
float value_at(WasherColumn c, std::int32_t row) { return size_at(washer_columns[c], row); }
float& slot(std::int32_t s) { return DELCOM.remembered[s - 1]; }

// ---- The outlines -----------------------------------------------------------------

// The four outline lines of a side view.
void draw_side_outline(SmallPartPen& pen, float od, float t) {
  use_head_line_attrs();
  pen.line(-od / 2, 0, od / 2, 0);
  pen.line(-od / 2, t, od / 2, t);
  pen.line(-od / 2, 0, -od / 2, t);
  pen.line(od / 2, 0, od / 2, t);
}

void draw_bore(SmallPartPen& pen, float id, float t) {
  use_heavy_dash_line_attrs();
  pen.line(-id / 2, 0, -id / 2, t);
  pen.line(id / 2, 0, id / 2, t);
}

// Twelve teeth of five entities each, every group turned to its place.
// The flanks run radially from the tip arc (at 7.5 and 22.5 degrees) down
// to the mid radius.
void draw_star_teeth(SmallPartPen& pen, float id, float od, bool external) {
  const float rm = id / 2 + (od / 2 - id / 2) / 2;
  const float tip = external ? od / 2 : id / 2;
  for (std::int32_t k = 0; k < 12; ++k) {
    if (external) pen.arc(0, 0, tip, 7.5f, 22.5f);
    pen.arc(0, 0, rm, 0, 7.5f);
    pen.arc(0, 0, rm, 22.5f, 30);
    if (!external) pen.arc(0, 0, tip, 7.5f, 22.5f);
    pen.line(0.923f * tip, 0.38f * tip, 0.923f * rm, 0.38f * rm);
    pen.line(0.991f * tip, 0.13f * tip, 0.991f * rm, 0.13f * rm);
    pen.turn_last(5, 29.0f + 30.0f * static_cast<float>(k));
  }
}

[[noreturn]] void draw_washer(std::int32_t kind) {
  const std::int32_t row = washer_row;
  const KindColumns& c = columns_of(kind);
  const float id = value_at(c.id, row), od = value_at(c.od, row), t = value_at(c.t, row);
  SmallPartPen pen;
  const bool side = DELCOM.view == 2;
  const bool centre_lines = !side && DELCOM.no_centre_lines == 0;
  if (!side) {
    if (centre_lines) pen.centre_lines(0.75f * od);
    use_head_line_attrs();
    if (kind == EXTERNAL_STAR) {
      pen.circle(id / 2);
      draw_star_teeth(pen, id, od, true);
    } else if (kind == INTERNAL_STAR) {
      pen.circle(od / 2);
      draw_star_teeth(pen, id, od, false);
    } else {
      pen.circle(id / 2);
      pen.circle(od / 2);
    }
  } else {
    draw_side_outline(pen, od, t);
    if (kind == EXTERNAL_STAR) {
      constexpr float TEETH[6][2] = {{-0.1f, -0.2f}, {0.1f, 0},    {-0.25f, -0.35f},
                                     {0.25f, 0.15f}, {0.4f, 0.3f}, {-0.4f, -0.5f}};
      for (const auto& x : TEETH) pen.line(x[0] * od, 0, x[1] * od, t);
    }
    draw_bore(pen, id, t);
    if (kind == LOCK || kind == HIGH_COLLAR) {
      use_head_line_attrs();
      pen.line(-t / 2, t, 0, 0);
      pen.line(0, t, t / 2, 0);
    }
  }
  finish_small_part(pen, centre_lines, side ? t : 0.0f);
}

// ---- The step machine ---------------------------------------------------------------

using Step = SmallPartStep;

// The size asked: the dialog (its row kept in washer_row) or form 218.
Step first_entry(std::int32_t kind) {
  begin_small_part_values(FIRST_ENTRY_STATE, kind);
  const KindColumns& c = columns_of(kind);
  if (ICNTL.dialog_mode == 1) {
    const PartSizeField fields[3] = {
        {"Inside Diameter:", &column(c.id)}, {"Outside Diameter:", &column(c.od)}, {"Thickness:", &column(c.t)}};
    float values[3] = {};
    const std::int32_t list = LIST_PLAIN_WASHER + 2 * (kind - 1) + (SYSMOD.library_metric == 1 ? 1 : 0);
    const std::int32_t row = run_bolt_dialog(list, fields, values, TITLES[kind - 1]);
    if (row == 0) return Step::MENU;
    if (row == CUSTOM_ROW) {
      column(c.id)[0] = values[0];
      column(c.od)[0] = values[1];
      column(c.t)[0] = values[2];
    }
    washer_row = row;
    return Step::REPEAT;
  }
  del_prompt(menu_title, 2);
  std::int32_t view[1] = {SYSMOD.library_view};
  float reals[2] = {slot(SLOT_SIZE), slot(SLOT_ANGLE)};
  key_in_numbered_form(218, FORM_MODE_EDIT, view, reals, view, reals);
  if (CMDSTA.key_status == 0) return Step::MENU;
  DELCOM.view = view[0];
  slot(SLOT_SIZE) = DELCOM.size = reals[0];
  slot(SLOT_ANGLE) = reals[1];
  DELCOM.angle = slot(SLOT_ANGLE);
  DELCOM.length = slot(SLOT_LENGTH);
  if (view[0] != 1 && view[0] != 2) {
    return refuse_small_part(3);
  }
  SYSMOD.library_view = view[0];
  if (reals[0] < 0) {
    return refuse_small_part(1);
  }
  return Step::REPEAT;
}

// The size row of the answer; in text mode looked up again at every entry
// (a size of 0 at the start of a placement asks the Specify values).
Step repeat_step(std::int32_t kind) {
  CMDSTA.drafting_kind = kind >= INTERNAL_STAR ? REPEAT_STATE + 4 : REPEAT_STATE + kind - 1;
  if (ICNTL.dialog_mode == 1) return Step::PLACE;
  DELCOM.work[0] = slot(SLOT_SIZE);
  const std::int32_t row = find_fastener_size_index();
  if (row == 0) return Step::FIRST_ENTRY;
  const KindColumns& c = columns_of(kind);
  if (slot(SLOT_SIZE) == 0 && DELCOM.place_step == PLACE_START) {
    // Specify: inside and outside diameter and thickness in slots 3, 2, 1.
    float reals[3] = {slot(3), slot(2), slot(1)};
    key_in_numbered_form(219, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
    if (CMDSTA.key_status == 0) return Step::FIRST_ENTRY;
    slot(3) = reals[0];
    slot(2) = reals[1];
    slot(1) = reals[2];
    column(c.id)[0] = reals[0];
    column(c.od)[0] = reals[1];
    column(c.t)[0] = reals[2];
    if (!(reals[1] > 0) || !(reals[2] > 0)) {
      return refuse_small_part(1);
    }
  }
  // A star washer needs the inside diameter too: without it the teeth
  // would meet at the centre.
  const bool star = kind == INTERNAL_STAR || kind == EXTERNAL_STAR;
  if (!(value_at(c.od, row) > 0) || !(value_at(c.t, row) > 0) || (star && !(value_at(c.id, row) > 0))) {
    return refuse_small_part(2);
  }
  washer_row = row;
  return Step::PLACE;
}

}  // namespace

void define_washer() {
  const std::int32_t state = CMDSTA.drafting_kind;
  std::int32_t kind = PLAIN;
  Step step = small_part_resume(state, FIRST_ENTRY_STATE, 6, REPEAT_STATE, 4, kind);
  if (state == REPEAT_STATE + 4) {
    // Both stars share the state; the kind chosen last tells them apart.
    kind = DELCOM.kind == EXTERNAL_STAR ? EXTERNAL_STAR : INTERNAL_STAR;
    step = DELCOM.kind >= 1 && DELCOM.kind <= 6 ? Step::REPEAT : Step::FIRST_ENTRY;
  }
  static const SmallPartSteps STEPS = {6,           MENU_STATE,  HELP_WASHERS, 4, menu_title, menu_options,
                                       first_entry, repeat_step, draw_washer};
  run_small_part_steps(STEPS, step, kind);
}
