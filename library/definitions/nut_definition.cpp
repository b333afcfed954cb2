// The nut definition (library main-menu item 3): hex, hex jam, elastic
// lock, flange, slotted hex, acorn, wing, square and press-in nuts of a
// listed or a custom size.
//
// Library states: 26 the kind menu; 27 the values step of DELCOM.kind; 28
// the drawing step of every kind; 144-152 the values steps of kinds 1-9.
// The values (view, size, angle, and the press-in nut's clinch size code)
// come from form 211 (217), or from the kind's dialog in dialog mode.
//
// Sections: the kinds; the records; the kind menu; the values step; the
// drawing step; the entry.
#include <array>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/fastener_sizes.h"
#include "library/core/library_command.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_placement.h"
#include "library/core/remembered_values.h"
#include "library/definitions/fastener_definition_rules.h"
#include "library/definitions/library_definitions.h"
#include "library/drawings/nut_drawings.h"

namespace {

// ---- The kinds ----------------------------------------------------------------------

constexpr std::int32_t KIND_MENU_STATE = 26;
constexpr std::int32_t KIND_VALUES_STATE = 27;
constexpr std::int32_t DRAWING_STATE = 28;
constexpr std::int32_t FIRST_VALUES_STATE = 144;  // + kind - 1
constexpr std::int32_t HELP_NUTS = 0x3210C00;
constexpr std::int32_t VALUES_FORM = 211;
constexpr std::int32_t PRESS_IN_VALUES_FORM = 217;
constexpr std::int32_t PRESS_IN_CUSTOM_FORM = 216;
constexpr std::int32_t PRESS_IN = 9;

// One kind of nut: its dialog's title, labels and columns; its custom form
// and the columns the custom answers fill, in field order; the columns a
// size must have (0 or less: message 2 for the kind's own, message 1 for
// the others).
struct NutKindRow {
  const char* title;
  std::int32_t dialog_fields;
  std::array<const char*, 6> labels;
  std::array<SizeColumn*, 6> dialog_columns;
  std::int32_t custom_form;  // 0: no custom size (message 6)
  std::int32_t custom_fields;
  std::array<SizeColumn*, 6> custom_columns;
  std::array<SizeColumn*, 4> own;
  std::array<SizeColumn*, 4> needed;
};

NutSizeTable& t = nut_size_table;
constexpr std::array<const char*, 6> HEX_LABELS = {"&Nut Size:", "&Hex Size:", "He&x Height:", "P&itch:"};

const NutKindRow KINDS[8] = {
    {"Hex Nut Definition",
     4,
     HEX_LABELS,
     {&t.nut_size, &t.hex_size, &t.hex_height, &t.pitch},
     212,
     4,
     {&t.nut_size, &t.hex_size, &t.hex_height, &t.pitch},
     {&t.hex_size, &t.hex_height},
     {&t.nut_size, &t.pitch}},
    {"Jam Nut Definition",
     4,
     HEX_LABELS,
     {&t.nut_size, &t.hex_size, &t.jam_height, &t.pitch},
     212,
     4,
     {&t.nut_size, &t.hex_size, &t.jam_height, &t.pitch},
     {&t.hex_size, &t.jam_height},
     {&t.nut_size, &t.pitch}},
    {"Elastic Lock Nut Definition",
     4,
     HEX_LABELS,
     {&t.nut_size, &t.lock_hex_size, &t.lock_height, &t.pitch},
     212,
     4,
     {&t.nut_size, &t.lock_hex_size, &t.lock_height, &t.pitch},
     {&t.lock_hex_size, &t.lock_height},
     {&t.nut_size, &t.pitch}},
    {"Flanged Nut Definition",
     4,
     {"&Nut Size:", "&Head Size:", "&Flange Thickness:", "P&itch:"},
     {&t.nut_size, &t.hex_size, &t.flange_thickness, &t.pitch},
     215,
     4,
     {&t.nut_size, &t.hex_size, &t.flange_thickness, &t.pitch},
     {&t.flange_thickness},
     {&t.nut_size, &t.pitch}},
    // The dialog shows the slotted nut's own hex sizes; the drawing takes
    // the hex size column.
    {"Slotted Hex Nut Definition",
     6,
     {"&Nut Size:", "&Hex Size:", "He&x Height:", "P&itch:", "Slot &Width:", "&Unslotted Width:"},
     {&t.nut_size, &t.slotted_hex_size, &t.hex_height, &t.pitch, &t.slot_width, &t.unslotted_width},
     213,
     6,
     {&t.nut_size, &t.hex_size, &t.hex_height, &t.pitch, &t.slot_width, &t.unslotted_width},
     {&t.slot_width, &t.unslotted_width},
     {&t.hex_size, &t.nut_size, &t.hex_height, &t.pitch}},
    {"Acorn Nut Definition",
     4,
     HEX_LABELS,
     {&t.nut_size, &t.hex_size, &t.hex_height, &t.pitch},
     0,
     0,
     {},
     {&t.hex_size, &t.nut_size, &t.hex_height, &t.pitch},
     {}},
    {"Wing Nut Definition",
     6,
     {"&Wing Width:", "&Nut Size:", "Win&g Height:", "N&ut Diameter:", "Nut Heig&ht:", "P&itch:"},
     {&t.wing_width, &t.nut_size, &t.wing_height, &t.wing_nut_diameter, &t.wing_nut_height, &t.pitch},
     0,
     0,
     {},
     {&t.wing_width, &t.nut_size, &t.wing_height},
     {}},
    {"Square Nut Definition",
     4,
     {"&Nut Size:", "S&quare Size:", "Square Height:", "P&itch:"},
     {&t.nut_size, &t.square_size, &t.square_height, &t.pitch},
     214,
     4,
     {&t.nut_size, &t.square_size, &t.square_height, &t.pitch},
     {&t.square_size, &t.square_height},
     {&t.nut_size, &t.pitch}},
};

bool dialog_mode() { return ICNTL.dialog_mode == 1; }

// What the kind's dialog chose, kept for the drawing step's later entries
// (Repeat, a chosen point): the size row and the press-in nut's clinch
// depth.
std::int32_t dialog_row = 0;
float dialog_clinch_depth = 0;

enum class Step { KIND_MENU, VALUES, DRAWING, LEAVE };

// ---- The kind menu ------------------------------------------------------------------

Step kind_menu() {
  del_clear_area(2);
  CMDSTA.drafting_kind = KIND_MENU_STATE;
  DELCOM.place_step = PLACE_START;
  static Prompt36 title("Create Nut");
  static OptionList<160> options(9,
                                 "Hex Nut*Hex Jam Nut*Elastic Lock Nut*Flange Nut  *Slotted Hex Nut*Acorn Nut*"
                                 "Wing Nut*Square Nut*Pem Nut*");
  ask_library_menu(HELP_NUTS, 3, 0, title, options);
  if (dialog_mode() && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return Step::LEAVE;
  DELCOM.kind = CMDSTA.reply;
  CMDSTA.drafting_kind = KIND_VALUES_STATE;
  return Step::VALUES;
}

// ---- The values step ----------------------------------------------------------------

Step dialog_values(std::int32_t kind) {
  std::array<float, 6> values{};
  std::int32_t row = 0;
  if (kind == PRESS_IN) {
    row = run_pem_nut_dialog(SYSMOD.library_metric, t.nut_size, t.pem_diameter, t.pem_height, t.pem_hole_size, t.pitch,
                             values);
  } else {
    const NutKindRow& k = KINDS[kind - 1];
    std::array<PartSizeField, 6> fields;
    for (std::int32_t f = 0; f < k.dialog_fields; ++f)
      fields[static_cast<std::size_t>(f)] = {k.labels[f], k.dialog_columns[f]};
    row = run_bolt_dialog(LIST_HEX_NUT + 2 * (kind - 1) + SYSMOD.library_metric,
                          std::span(fields.data(), static_cast<std::size_t>(k.dialog_fields)), values, k.title);
  }
  if (row == 0) return Step::KIND_MENU;
  // The dialog's angle; a nut has no length.
  DELCOM.angle = remembered(SLOT_ANGLE);
  DELCOM.length = remembered(SLOT_LENGTH);
  if (row == CUSTOM_ROW) {
    if (kind == PRESS_IN) {
      SizeColumn* const columns[6] = {&t.nut_size, &t.pem_diameter, &t.pem_height, &t.pem_hole_size, nullptr, &t.pitch};
      for (std::size_t f = 0; f < 6; ++f)
        if (columns[f]) (*columns[f])[CUSTOM_ROW - 1] = values[f];
    } else {
      const NutKindRow& k = KINDS[kind - 1];
      for (std::int32_t f = 0; f < k.custom_fields; ++f)
        (*k.custom_columns[f])[CUSTOM_ROW - 1] = values[static_cast<std::size_t>(f)];
      if (kind == static_cast<std::int32_t>(NutKind::SLOTTED_HEX)) t.slotted_hex_size[CUSTOM_ROW - 1] = values[1];
    }
  }
  dialog_row = row;
  dialog_clinch_depth = values[4];
  return Step::DRAWING;
}

Step values_step(std::int32_t kind) {
  DELCOM.kind = kind;
  CMDSTA.drafting_kind = FIRST_VALUES_STATE + kind - 1;
  // A point being chosen goes on with the placement.
  if (DELCOM.place_step == PLACE_CHOOSING_POINT) return Step::DRAWING;
  if (dialog_mode()) return dialog_values(kind);
  const bool press_in = kind == PRESS_IN;
  for (;;) {
    del_clear_area(2);
    std::int32_t ints[2] = {SYSMOD.library_view, DELCOM.clinch_code};
    float reals[2] = {remembered(SLOT_SIZE), remembered(SLOT_ANGLE)};
    key_in_numbered_form(press_in ? PRESS_IN_VALUES_FORM : VALUES_FORM, FORM_MODE_EDIT, ints, reals, ints, reals);
    if (CMDSTA.key_status == 0) return Step::KIND_MENU;
    SYSMOD.library_view = DELCOM.view = ints[0];
    remembered(SLOT_SIZE) = DELCOM.size = reals[0];
    remembered(SLOT_ANGLE) = DELCOM.angle = reals[1];
    if (press_in) DELCOM.clinch_code = ints[1];
    DELCOM.length = remembered(SLOT_LENGTH);
    if (DELCOM.view != 1 && DELCOM.view != 2) {
      show_library_message(3);
      continue;
    }
    if (DELCOM.size < 0.0f) {
      show_library_message(1);
      continue;
    }
    return Step::DRAWING;
  }
}

// ---- The drawing step ---------------------------------------------------------------

// The custom form of kinds 1-5 and 8 from the remembered slots (the slotted
// nut's slot widths start at the pitch and three times it, and are not
// remembered); the answers become the slots and row 1. False (a message
// shown, or the form left) back to the values.
bool custom_values(std::int32_t kind, const NutKindRow& k) {
  constexpr RememberedSlot SLOTS[4] = {SLOT_BODY_SIZE, SLOT_HEX_SIZE, SLOT_HEX_HEIGHT, SLOT_PITCH};
  std::array<float, 6> v{};
  for (std::size_t f = 0; f < 4; ++f) v[f] = remembered(SLOTS[f]);
  v[4] = remembered(SLOT_PITCH);
  v[5] = 3.0f * remembered(SLOT_PITCH);
  key_in_numbered_form(k.custom_form, FORM_MODE_EDIT, nullptr, v.data(), nullptr, v.data());
  if (CMDSTA.key_status == 0) return false;
  for (std::size_t f = 0; f < 4; ++f) remembered(SLOTS[f]) = v[f];
  for (std::int32_t f = 0; f < k.custom_fields; ++f)
    (*k.custom_columns[f])[CUSTOM_ROW - 1] = v[static_cast<std::size_t>(f)];
  const bool slotted = kind == static_cast<std::int32_t>(NutKind::SLOTTED_HEX);
  if (slotted) t.slotted_hex_size[CUSTOM_ROW - 1] = v[1];
  // The kind's own values: the second and third fields, and the slots.
  const bool own_empty = v[1] <= 0.0f || v[2] <= 0.0f || (slotted && (v[4] <= 0.0f || v[5] <= 0.0f));
  if (own_empty) {
    show_library_message(1);
    return false;
  }
  return true;
}

// The message refusing row `row` of a kind: 2 for a column the kind lacks
// in that size, 1 for one of the others; 0 when it can be drawn.
std::int32_t refusal(const NutKindRow& k, std::int32_t row) {
  for (const SizeColumn* c : k.own)
    if (c && size_at(*c, row) <= 0.0f) return 2;
  for (const SizeColumn* c : k.needed)
    if (c && size_at(*c, row) <= 0.0f) return 1;
  return 0;
}

// The press-in nut's custom form 216 from its slots; the answers become the
// slots (the clinch depth slot 5) and row 1. False back to the values.
bool custom_press_in_values() {
  constexpr RememberedSlot SLOTS[6] = {SLOT_BODY_SIZE, SLOT_HEX_SIZE,     SLOT_HEX_HEIGHT,
                                       SLOT_HOLE_SIZE, SLOT_CLINCH_DEPTH, SLOT_PITCH};
  std::array<float, 6> v{};
  for (std::size_t f = 0; f < 6; ++f) v[f] = remembered(SLOTS[f]);
  key_in_numbered_form(PRESS_IN_CUSTOM_FORM, FORM_MODE_EDIT, nullptr, v.data(), nullptr, v.data());
  if (CMDSTA.key_status == 0) return false;
  for (std::size_t f = 0; f < 6; ++f) remembered(SLOTS[f]) = v[f];
  SizeColumn* const columns[6] = {&t.nut_size, &t.pem_diameter, &t.pem_height, &t.pem_hole_size, nullptr, &t.pitch};
  for (std::size_t f = 0; f < 6; ++f)
    if (columns[f]) (*columns[f])[CUSTOM_ROW - 1] = v[f];
  for (const float value : v)
    if (value <= 0.0f) {
      show_library_message(1);
      return false;
    }
  return true;
}

void show_invalid_clinch() {
  std::array<Prompt36, 2> chain{};
  chain[0].set("Invalid Clinch Size For/");
  chain[1].set("Pem Nut Selected");
  del_message(chain);
}

// The text mode's size row and checks; 0 back to the values step.
std::int32_t checked_row(std::int32_t kind, float& clinch_depth) {
  DELCOM.work[0] = remembered(SLOT_SIZE);
  const std::int32_t row = find_fastener_size_index();
  if (row == 0) return 0;
  const bool custom = DELCOM.place_step == PLACE_START && DELCOM.size == 0.0f;
  if (kind == PRESS_IN) {
    if (custom && !custom_press_in_values()) return 0;
    // Row 1 keeps the keyed clinch depth for the custom nut's repeats.
    clinch_depth = row == CUSTOM_ROW ? remembered(SLOT_CLINCH_DEPTH) : clinch_depth_of(row, DELCOM.clinch_code);
    if (!(clinch_depth > 0.0f)) {
      show_invalid_clinch();
      return 0;
    }
    return row;
  }
  const NutKindRow& k = KINDS[kind - 1];
  if (k.custom_form == 0 && row == CUSTOM_ROW) {
    show_library_message(6);
    return 0;
  }
  if (custom && k.custom_form != 0 && !custom_values(kind, k)) return 0;
  if (const std::int32_t message = refusal(k, row); message != 0) {
    show_library_message(message);
    return 0;
  }
  return row;
}

Step drawing_step(std::int32_t kind) {
  DELCOM.kind = kind;
  CMDSTA.drafting_kind = DRAWING_STATE;
  std::int32_t row = dialog_row;
  float clinch_depth = dialog_clinch_depth;
  if (!dialog_mode()) {
    row = checked_row(kind, clinch_depth);
    if (row == 0) return Step::VALUES;
  }
  const std::array<float, 6> record = nut_record(kind, row, clinch_depth);
  // A custom slotted nut's slot must stay inside the thread's core.
  if (kind == static_cast<std::int32_t>(NutKind::SLOTTED_HEX) &&
      !slotted_nut_slot_fits(record[0], record[3], record[4])) {
    show_library_message(1);
    return Step::VALUES;
  }
  if (const std::optional<Step> next = step_after_placement(Step::KIND_MENU, Step::VALUES)) return *next;
  draw_nut(static_cast<NutKind>(kind), DELCOM.view, record);
}

}  // namespace

// ---- The records --------------------------------------------------------------------

std::int32_t nut_kind_of(std::int32_t kind) { return kind >= 1 && kind <= 9 ? kind : 1; }

float clinch_depth_of(std::int32_t row, std::int32_t code) {
  if (code < 0 || code > 3) return 0.0f;
  return size_at(t.clinch_depth[code], row);
}

std::array<float, 6> nut_record(std::int32_t kind, std::int32_t row, float clinch_depth) {
  const auto at = [row](const SizeColumn& c) { return size_at(c, row); };
  switch (static_cast<NutKind>(nut_kind_of(kind))) {
    case NutKind::HEX: return {at(t.nut_size), at(t.hex_size), at(t.hex_height), at(t.pitch)};
    case NutKind::JAM: return {at(t.nut_size), at(t.hex_size), at(t.jam_height), at(t.pitch)};
    case NutKind::ELASTIC_LOCK: {
      // A custom lock nut is keyed by its own hex size and height: the
      // collar takes its hex size and the hexagon 0.7 of its height, as in
      // the listed fractional sizes.
      if (row == CUSTOM_ROW)
        return {at(t.nut_size), 0.7f * at(t.lock_height), at(t.lock_hex_size), at(t.lock_height),
                at(t.pitch),    at(t.lock_hex_size)};
      return {at(t.nut_size), at(t.hex_height), at(t.lock_hex_size), at(t.lock_height), at(t.pitch), at(t.hex_size)};
    }
    case NutKind::FLANGE: return {at(t.nut_size), at(t.hex_size), at(t.flange_thickness), at(t.pitch)};
    case NutKind::SLOTTED_HEX:
      return {at(t.nut_size), at(t.hex_size), at(t.hex_height), at(t.pitch), at(t.slot_width), at(t.unslotted_width)};
    case NutKind::ACORN: {
      // The hexagon is 1.3 times the hex nut's height (a custom height as
      // keyed) and the hole three quarters of the hexagon, not the other
      // way round: a 1/4 acorn nut's hexagon is 0.2925 high, its hole
      // 0.219375 deep.
      const float h = at(t.hex_height), hexagon = row == CUSTOM_ROW ? h : 1.3f * h;
      return {at(t.nut_size), at(t.hex_size), h, at(t.pitch), hexagon, 0.75f * hexagon};
    }
    case NutKind::WING:
      return {at(t.wing_width),        at(t.nut_size),        at(t.wing_height),
              at(t.wing_nut_diameter), at(t.wing_nut_height), at(t.pitch)};
    case NutKind::SQUARE: return {at(t.nut_size), at(t.square_size), at(t.square_height), at(t.pitch)};
    case NutKind::PRESS_IN:
      return {at(t.nut_size), at(t.pem_diameter), at(t.pem_height), at(t.pem_hole_size), clinch_depth, at(t.pitch)};
  }
  return {};
}

// ---- The entry ----------------------------------------------------------------------

void define_nut() {
  const std::int32_t state = CMDSTA.drafting_kind;
  std::int32_t kind = nut_kind_of(DELCOM.kind);
  Step step = Step::KIND_MENU;
  if (state >= FIRST_VALUES_STATE && state < FIRST_VALUES_STATE + 9) {
    kind = state - FIRST_VALUES_STATE + 1;
    step = Step::VALUES;
  } else if (state == KIND_VALUES_STATE) {
    step = Step::VALUES;
  } else if (state == DRAWING_STATE) {
    step = Step::DRAWING;
  }
  for (;;) {
    switch (step) {
      case Step::KIND_MENU:
        step = kind_menu();
        kind = nut_kind_of(DELCOM.kind);
        break;
      case Step::VALUES: step = values_step(kind); break;
      case Step::DRAWING: step = drawing_step(kind); break;
      case Step::LEAVE: return;
    }
  }
}
