// The pin definition: seven pin kinds from their size columns, keyed sizes
// or taper pin numbers, with a length, in top or side view. The outlines
// are in pin_outlines.cpp.
//
// Sections: the size columns and rows; the step machine.
#include "library/definitions/pin_definition.h"

#include <array>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/fastener_sizes.h"
#include "library/core/library_command.h"
#include "library/core/library_dialogs.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_placement.h"
#include "library/definitions/library_definitions.h"
#include "library/definitions/pin_outlines.h"
#include "library/definitions/small_part_steps.h"

namespace {

// ---- The size columns and rows ----------------------------------------------------

enum PinColumn : std::size_t {
  PIN_D,
  COTTER_D,
  CLEVIS_HOLE,
  CLEVIS_HEAD_D,
  CLEVIS_HEAD_H,
  BIG_END_D,
  TAPER_FT,
  PIN_COLUMNS
};

struct PinRow {
  std::int32_t row;
  float values[PIN_COLUMNS];
};

// Rows 2-9 the small sizes 1/16-7/32, 12-21 1/4-1 inch; the taper columns
// by pin number 1-10 in rows 2-11.
constexpr PinRow PIN_ROWS[] = {
    // row  Pin D   Cotter D  hole    head D  head H   big end D  taper/ft
    {2, {0.062f, 0.06f, 0, 0, 0, 0.172f, 0.25f}},
    {3, {0.094f, 0.09f, 0, 0, 0, 0.193f, 0.25f}},
    {4, {0.109f, 0.104f, 0, 0, 0, 0.219f, 0.25f}},
    {5, {0.125f, 0.12f, 0, 0, 0, 0.25f, 0.25f}},
    {6, {0.141f, 0.134f, 0, 0, 0, 0.289f, 0.25f}},
    {7, {0.156f, 0.15f, 0, 0, 0, 0.341f, 0.25f}},
    {8, {0.18f, 0.15f, 0.093f, 0.312f, 0.06f, 0.409f, 0.25f}},
    {9, {0.219f, 0.207f, 0, 0, 0, 0.492f, 0.25f}},
    {10, {0, 0, 0, 0, 0, 0.591f, 0.25f}},
    {11, {0, 0, 0, 0, 0, 0.706f, 0.25f}},
    {12, {0.25f, 0.225f, 0.093f, 0.375f, 0.093f, 0, 0}},
    {13, {0.312f, 0.28f, 0.156f, 0.437f, 0.093f, 0, 0}},
    {14, {0.375f, 0.335f, 0.156f, 0.5f, 0.125f, 0, 0}},
    {15, {0.437f, 0.406f, 0.156f, 0.56f, 0.156f, 0, 0}},
    {16, {0.5f, 0.473f, 0.156f, 0.62f, 0.156f, 0, 0}},
    {17, {0.56f, 0, 0.156f, 0.687f, 0.171f, 0, 0}},
    {18, {0.625f, 0.598f, 0.156f, 0.812f, 0.203f, 0, 0}},
    {19, {0.75f, 0.723f, 0.156f, 0.937f, 0.25f, 0, 0}},
    {20, {0.875f, 0, 0.203f, 1.062f, 0.281f, 0, 0}},
    {21, {1, 0, 0.203f, 1.18f, 0.343f, 0, 0}},
};

std::array<SizeColumn, PIN_COLUMNS> pin_columns = [] {
  std::array<SizeColumn, PIN_COLUMNS> c{};
  for (const PinRow& r : PIN_ROWS)
    for (std::size_t k = 0; k < PIN_COLUMNS; ++k) c[k][static_cast<std::size_t>(r.row - 1)] = r.values[k];
  return c;
}();

SizeColumn& column(PinColumn c) { return pin_columns[c]; }
float value_at(PinColumn c, std::int32_t row) { return size_at(pin_columns[c], row); }

struct SizeRange {
  float low, high;
  std::int32_t row;
};
constexpr SizeRange PIN_RANGES[] = {
    {0.06f, 0.07f, 2},  {0.09f, 0.10f, 3},  {0.10f, 0.12f, 4},  {0.12f, 0.13f, 5},  {0.14f, 0.15f, 6},
    {0.15f, 0.16f, 7},  {0.17f, 0.19f, 8},  {0.20f, 0.22f, 9},  {0.24f, 0.26f, 12}, {0.30f, 0.32f, 13},
    {0.36f, 0.38f, 14}, {0.42f, 0.44f, 15}, {0.49f, 0.51f, 16}, {0.55f, 0.57f, 17}, {0.61f, 0.63f, 18},
    {0.74f, 0.76f, 19}, {0.86f, 0.88f, 20}, {0.99f, 1.01f, 21},
};

}  // namespace

std::int32_t pin_size_row(float size) {
  std::int32_t row = 0;
  for (const SizeRange& r : PIN_RANGES)
    if (size >= r.low && size <= r.high) row = r.row;
  return row;
}

std::int32_t taper_pin_row(std::int32_t number) { return number >= 0 && number <= 10 ? number + 1 : 0; }

namespace {

// ---- The step machine ---------------------------------------------------------------

constexpr std::int32_t MENU_STATE = 41;
constexpr std::int32_t REPEAT_STATE = 42;  // + kind - 1
constexpr std::int32_t FIRST_ENTRY_STATE = 159;  // + kind - 1
constexpr std::int32_t HELP_PINS = 0x3211400;

constexpr const char* TITLES[] = {"Clevis Pin Definition", "Cotter Pin Definition", "Dowel Pin Definition",
                                  "Taper Pin Definition",  "Round Pin Definition",  "Roll Pin Definition",
                                  "Spiral Pin Definition"};
// The inch size lists of the kinds with one (Round has none).
constexpr std::int32_t SIZE_LISTS[] = {68, 70, 72, 74, 0, 76, 78};

Prompt36 menu_title("Create Pins");
OptionList<120> menu_options(7, "Clevis*Cotter*Dowel*Taper*Round*Roll*Spiral *");

// Kept across the links of a placement.
std::int32_t pin_row = 0;  // the size row of the pin being placed
float taper_per_foot = 0.25f;  // the taper per foot in use

float& slot(std::int32_t s) { return DELCOM.remembered[s - 1]; }

using Step = SmallPartStep;

Step refuse(std::int32_t message) { return refuse_small_part(message); }

Step dialog_entry(std::int32_t kind) {
  if (kind == PIN_ROUND)
    return run_del_part_dialog(TITLES[kind - 1], 0.0f, 1000000.0f) == 0 ? Step::MENU : Step::REPEAT;
  PartSizeField fields[4];
  std::int32_t count = 0;
  const auto field = [&](const char* label, PinColumn c) { fields[count++] = {label, &column(c)}; };
  static constexpr PinColumn CLEVIS_FIELDS[] = {PIN_D, CLEVIS_HOLE, CLEVIS_HEAD_D, CLEVIS_HEAD_H};
  PinColumn stored[4] = {};
  if (kind == PIN_CLEVIS) {
    field("Diameter:", PIN_D);
    field("Hole Size:", CLEVIS_HOLE);
    field("Head Diameter:", CLEVIS_HEAD_D);
    field("Head Height:", CLEVIS_HEAD_H);
    for (std::int32_t k = 0; k < 4; ++k) stored[k] = CLEVIS_FIELDS[k];
  } else if (kind == PIN_COTTER) {
    field("Diameter:", COTTER_D);
    stored[0] = COTTER_D;
  } else if (kind == PIN_DOWEL) {
    field("Diameter:", PIN_D);
    stored[0] = PIN_D;
  } else if (kind == PIN_TAPER) {
    field("Big Diameter:", BIG_END_D);
    field("Taper / Foot:", TAPER_FT);
    stored[0] = BIG_END_D;
    stored[1] = TAPER_FT;
  }
  float values[4] = {};
  const std::int32_t list = SIZE_LISTS[kind - 1] + (SYSMOD.library_metric == 1 ? 1 : 0);
  const std::int32_t row = run_bolt_dialog(
      list, std::span<const PartSizeField>(fields, static_cast<std::size_t>(count)), values, TITLES[kind - 1]);
  if (row == 0) return Step::MENU;
  if (row == CUSTOM_ROW)
    for (std::int32_t k = 0; k < count; ++k) column(stored[k])[0] = values[k];
  pin_row = row;
  if (kind == PIN_TAPER) taper_per_foot = value_at(TAPER_FT, row);
  if (kind != PIN_COTTER && kind != PIN_TAPER) slot(SLOT_SIZE) = DELCOM.size = value_at(PIN_D, row);
  return Step::REPEAT;
}

Step first_entry(std::int32_t kind) {
  begin_small_part_values(FIRST_ENTRY_STATE, kind);
  if (ICNTL.dialog_mode == 1) return dialog_entry(kind);
  del_prompt(menu_title, 2);
  const bool taper = kind == PIN_TAPER;
  float size = 0, length = 0, angle = 0;
  std::int32_t view = 0, number = 0;
  if (taper) {
    std::int32_t ints[2] = {SYSMOD.library_view, DELCOM.taper_pin_number};
    float reals[2] = {slot(SLOT_LENGTH), slot(SLOT_ANGLE)};
    key_in_numbered_form(267, FORM_MODE_EDIT, ints, reals, ints, reals);
    view = ints[0], number = ints[1], length = reals[0], angle = reals[1];
  } else {
    std::int32_t ints[1] = {SYSMOD.library_view};
    float reals[3] = {slot(SLOT_SIZE), slot(SLOT_LENGTH), slot(SLOT_ANGLE)};
    key_in_numbered_form(201, FORM_MODE_EDIT, ints, reals, ints, reals);
    view = ints[0], size = reals[0], length = reals[1], angle = reals[2];
  }
  if (CMDSTA.key_status == 0) return Step::MENU;
  DELCOM.view = view;
  if (taper) {
    DELCOM.taper_pin_number = number;
  } else {
    slot(SLOT_SIZE) = DELCOM.size = size;
  }
  slot(SLOT_LENGTH) = DELCOM.length = length;
  slot(SLOT_ANGLE) = DELCOM.angle = angle;
  if (view != 1 && view != 2) return refuse(3);
  SYSMOD.library_view = view;
  switch (kind) {
    case PIN_CLEVIS:
      if (size < 0) return refuse(1);
      break;
    case PIN_COTTER:
      if (size <= 0) return refuse(6);
      if (length <= 0) return refuse(1);
      break;
    case PIN_DOWEL:
    case PIN_ROUND:
    case PIN_ROLL:
      if (size == 0) return refuse(6);
      if (size < 0 || length <= 0) return refuse(1);
      break;
    case PIN_SPIRAL:
      if (size == 0) return refuse(6);
      if (size < 0) return refuse(1);
      break;
    default:  // PIN_TAPER
      if (number < 0 || length <= 0) return refuse(1);
      taper_per_foot = 0.25f;
      break;
  }
  return Step::REPEAT;
}

// The size row in text mode, looked up again at every entry; a Specify
// size at the start of a placement asks the Specify values.
Step text_repeat(std::int32_t kind) {
  if (SYSMOD.library_metric == 1) return refuse(7);
  const float size = slot(SLOT_SIZE);
  std::int32_t row = 0;
  if (kind == PIN_TAPER) {
    row = taper_pin_row(DELCOM.taper_pin_number);
  } else if (kind == PIN_CLEVIS && size == 0) {
    row = CUSTOM_ROW;
  } else {
    if ((kind == PIN_COTTER || kind == PIN_DOWEL) && size == 0) return refuse(6);
    row = pin_size_row(size);
  }
  if (row == 0) return refuse(4);
  const bool specify = row == CUSTOM_ROW && DELCOM.place_step == PLACE_START;
  if (specify && kind == PIN_CLEVIS) {
    // Diameter, hole size, head diameter and head height in slots 9, 6, 5, 4.
    float reals[4] = {slot(9), slot(6), slot(5), slot(4)};
    key_in_numbered_form(220, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
    if (CMDSTA.key_status == 0) return Step::FIRST_ENTRY;
    slot(9) = reals[0], slot(6) = reals[1], slot(5) = reals[2], slot(4) = reals[3];
    column(PIN_D)[0] = reals[0];
    column(CLEVIS_HOLE)[0] = reals[1];
    column(CLEVIS_HEAD_D)[0] = reals[2];
    column(CLEVIS_HEAD_H)[0] = reals[3];
    // The drawing's size only: the size answer stays 0 so that the
    // placement's next entries keep the Specify row.
    DELCOM.size = reals[0];
    if (!(reals[3] > 0) || !(reals[2] > 0)) return refuse(1);
  } else if (specify && kind == PIN_TAPER) {
    float reals[2] = {slot(9), slot(6)};
    key_in_numbered_form(221, FORM_MODE_EDIT, nullptr, reals, nullptr, reals);
    if (CMDSTA.key_status == 0) return Step::FIRST_ENTRY;
    slot(9) = reals[0], slot(6) = reals[1];
    column(BIG_END_D)[0] = reals[0];
    column(TAPER_FT)[0] = reals[1];
    DELCOM.size = reals[0];
    taper_per_foot = reals[1];
    if (!(reals[0] > 0) || !(reals[1] > 0)) return refuse(1);
  }
  // Rows without the kind's dimensions are refused rather than drawn at
  // zero size.
  if (kind == PIN_CLEVIS && (!(value_at(CLEVIS_HEAD_H, row) > 0) || !(value_at(CLEVIS_HEAD_D, row) > 0)))
    return refuse(2);
  if (kind == PIN_TAPER && !(value_at(BIG_END_D, row) > 0)) return refuse(2);
  if (kind == PIN_COTTER && !(value_at(COTTER_D, row) > 0)) return refuse(2);
  pin_row = row;
  return Step::PLACE;
}

Step repeat_step(std::int32_t kind) {
  CMDSTA.drafting_kind = REPEAT_STATE + kind - 1;
  Step next = Step::PLACE;
  if (ICNTL.dialog_mode != 1 && kind != PIN_ROUND) next = text_repeat(kind);
  // A taper pin whose small end would vanish is refused by its length.
  if (next == Step::PLACE && kind == PIN_TAPER &&
      !(value_at(BIG_END_D, pin_row) - taper_per_foot / 12 * DELCOM.length > 0))
    return refuse(1);
  return next;
}

PinDimensions dimensions_of(std::int32_t kind, std::int32_t row) {
  PinDimensions p;
  p.length = DELCOM.length;
  p.size = DELCOM.size;
  switch (kind) {
    case PIN_CLEVIS:
      p.diameter = value_at(PIN_D, row);
      p.hole = value_at(CLEVIS_HOLE, row);
      p.head_diameter = value_at(CLEVIS_HEAD_D, row);
      p.head_height = value_at(CLEVIS_HEAD_H, row);
      break;
    case PIN_COTTER: p.diameter = value_at(COTTER_D, row); break;
    case PIN_DOWEL: p.diameter = value_at(PIN_D, row); break;
    case PIN_TAPER:
      p.diameter = value_at(BIG_END_D, row);
      p.taper = taper_per_foot / 12;
      break;
    default: p.diameter = DELCOM.size; break;  // Round, Roll, Spiral: the size itself
  }
  return p;
}

[[noreturn]] void draw_pin(std::int32_t kind) {
  const PinDimensions p = dimensions_of(kind, pin_row);
  const bool side = DELCOM.view == 2;
  SmallPartPen pen;
  const bool centre_lines = draw_pin_outline(pen, kind, side, p);
  finish_small_part(pen, centre_lines, pin_stacking_offset(kind, side, p));
}

}  // namespace

void define_pin() {
  static const SmallPartSteps STEPS = {7,           MENU_STATE,  HELP_PINS, 5, menu_title, menu_options,
                                       first_entry, repeat_step, draw_pin};
  define_small_part(STEPS, FIRST_ENTRY_STATE, REPEAT_STATE);
}
