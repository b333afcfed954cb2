// The screw definition (library main-menu item 2): round, flat, pan and
// fillister head machine screws of a listed or a custom size.
//
// Library states: 20 the kind menu; 140-143 the values step of kinds 1-4;
// 21-24 their drawing step. A kind's values (view, size, length, angle)
// come from form 201, or from its part dialog in dialog mode; its drawing
// step finds the size row, asks the custom values for size 0, checks the
// row, places the part and draws it.
//
// Sections: the kinds; the kind menu; the values step; the drawing step;
// the entry.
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
#include "library/drawings/screw_drawings.h"

namespace {

// ---- The kinds ----------------------------------------------------------------------

constexpr std::int32_t KIND_MENU_STATE = 20;
constexpr std::int32_t FIRST_VALUES_STATE = 140;  // + kind - 1
constexpr std::int32_t FIRST_DRAWING_STATE = 21;  // + kind - 1
constexpr std::int32_t HELP_SCREWS = 0x3210800;
constexpr std::int32_t VALUES_FORM = 201;

// The thread length of each row: 2 x body size + 0.25 (row 1 also the
// custom screw's keyed thread length).
SizeColumn thread_length{};

// One kind of screw: its drawing, dialog, custom form and the columns its
// fields show, in field order (body size, the head column or columns,
// pitch, thread length) with the remembered slot each custom field keeps.
struct ScrewKind {
  ScrewHead head;
  std::int32_t dialog_list;  // the inch list of the part dialog
  const char* title;
  std::int32_t custom_form;
  std::int32_t fields;  // 4, or 5 with two head columns
  std::array<const char*, 5> labels;
  std::array<SizeColumn*, 5> columns;
  std::array<RememberedSlot, 5> slots;
};

ScrewSizeTable& t = screw_size_table;
const ScrewKind KINDS[4] = {
    {ScrewHead::ROUND,
     LIST_ROUND_HEAD_SCREW,
     "Round Head Screw Definition",
     209,
     4,
     {"&Body Size:", "&Head Size:", "P&itch:", "Th&read Length:"},
     {&t.body_size, &t.round_head_size, &t.pitch, &thread_length},
     {SLOT_BODY_SIZE, SLOT_HEAD_SIZE, SLOT_PITCH, SLOT_THREAD_LENGTH}},
    {ScrewHead::FLAT,
     LIST_FLAT_HEAD_SCREW,
     "Flat Head Screw Definition",
     209,
     4,
     {"&Body Size:", "&Head Size:", "P&itch:", "Th&read Length:"},
     {&t.body_size, &t.flat_head_size, &t.pitch, &thread_length},
     {SLOT_BODY_SIZE, SLOT_HEAD_SIZE, SLOT_PITCH, SLOT_THREAD_LENGTH}},
    {ScrewHead::PAN,
     LIST_PAN_HEAD_SCREW,
     "Pan Head Screw Definition",
     210,
     4,
     {"&Body Size:", "&Head Height:", "P&itch:", "Th&read Length:"},
     {&t.body_size, &t.pan_head_height, &t.pitch, &thread_length},
     {SLOT_BODY_SIZE, SLOT_HEAD_HEIGHT, SLOT_PITCH, SLOT_THREAD_LENGTH}},
    {ScrewHead::FILLISTER,
     LIST_FILLISTER_HEAD_SCREW,
     "Fillister Head Screw Definition",
     202,
     5,
     {"&Body Size:", "&Head Size:", "Hea&d Height:", "P&itch:", "Th&read Length:"},
     {&t.body_size, &t.fillister_head_size, &t.fillister_head_height, &t.pitch, &thread_length},
     {SLOT_BODY_SIZE, SLOT_HEAD_SIZE, SLOT_HEAD_HEIGHT, SLOT_PITCH, SLOT_THREAD_LENGTH}},
};

// The head columns lie between the body size and the pitch.
std::int32_t head_columns(const ScrewKind& k) { return k.fields - 3; }

bool dialog_mode() { return ICNTL.dialog_mode == 1; }

// The size row the part dialog chose, kept for the drawing step's later
// entries (Repeat, a chosen point).
std::int32_t dialog_row = 0;

enum class Step { KIND_MENU, VALUES, DRAWING, LEAVE };

// The thread length of a table row, 2 x body size + 0.25; row 1 keeps the
// custom screw's keyed thread length for its repeats.
void set_thread_length(std::int32_t row) {
  if (row > CUSTOM_ROW && row <= SIZE_ROWS)
    thread_length[static_cast<std::size_t>(row - 1)] = 2.0f * size_at(t.body_size, row) + 0.25f;
}

// ---- The kind menu ------------------------------------------------------------------

Step kind_menu(std::int32_t& kind) {
  del_clear_area(2);
  CMDSTA.drafting_kind = KIND_MENU_STATE;
  DELCOM.place_step = PLACE_START;
  static Prompt36 title("Create Screw");
  static OptionList<80> options(4, "Round Head*Flat Head*Pan Head*Fillister Head*");
  ask_library_menu(HELP_SCREWS, 2, 0, title, options);
  if (dialog_mode() && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return Step::LEAVE;
  kind = screw_kind_of_reply(CMDSTA.reply);
  return Step::VALUES;
}

// ---- The values step ----------------------------------------------------------------

Step dialog_values(const ScrewKind& k) {
  for (std::int32_t r = 1; r <= SIZE_ROWS; ++r)
    thread_length[static_cast<std::size_t>(r - 1)] = 2.0f * size_at(t.body_size, r) + 0.25f;
  std::array<PartSizeField, 5> fields;
  for (std::int32_t f = 0; f < k.fields; ++f) fields[static_cast<std::size_t>(f)] = {k.labels[f], k.columns[f]};
  std::array<float, 5> values{};
  const std::int32_t row =
      run_bolt_dialog(k.dialog_list + SYSMOD.library_metric,
                      std::span(fields.data(), static_cast<std::size_t>(k.fields)), values, k.title);
  if (row == 0) return Step::KIND_MENU;
  if (row == CUSTOM_ROW)
    for (std::int32_t f = 0; f < k.fields; ++f) (*k.columns[f])[CUSTOM_ROW - 1] = values[static_cast<std::size_t>(f)];
  dialog_row = row;
  return Step::DRAWING;
}

Step values_step(std::int32_t kind) {
  CMDSTA.drafting_kind = FIRST_VALUES_STATE + kind - 1;
  // A point being chosen goes on with the placement.
  if (DELCOM.place_step == PLACE_CHOOSING_POINT) return Step::DRAWING;
  if (dialog_mode()) return dialog_values(KINDS[kind - 1]);
  for (;;) {
    del_clear_area(2);
    std::int32_t view[1] = {SYSMOD.library_view};
    if (!key_in_part_values(VALUES_FORM, view)) return Step::KIND_MENU;
    SYSMOD.library_view = DELCOM.view = view[0];
    if (DELCOM.view != 1 && DELCOM.view != 2) {
      show_library_message(3);
      continue;
    }
    if (DELCOM.size < 0.0f || DELCOM.length <= 0.0f) {
      show_library_message(1);
      continue;
    }
    return Step::DRAWING;
  }
}

// ---- The drawing step ---------------------------------------------------------------

// The custom form from the remembered slots; the answers become the slots
// and row 1. False (a message shown, or the form left) back to the values.
bool custom_values(const ScrewKind& k) {
  std::array<float, 5> values{};
  for (std::int32_t f = 0; f < k.fields; ++f) values[static_cast<std::size_t>(f)] = remembered(k.slots[f]);
  key_in_numbered_form(k.custom_form, FORM_MODE_EDIT, nullptr, values.data(), nullptr, values.data());
  if (CMDSTA.key_status == 0) return false;
  for (std::int32_t f = 0; f < k.fields; ++f) {
    remembered(k.slots[f]) = values[static_cast<std::size_t>(f)];
    (*k.columns[f])[CUSTOM_ROW - 1] = values[static_cast<std::size_t>(f)];
  }
  for (std::int32_t f = 1; f <= head_columns(k); ++f)
    if (values[static_cast<std::size_t>(f)] <= 0.0f) {
      show_library_message(1);
      return false;
    }
  return true;
}

// The message that refuses row `row` of kind k, 0 when it can be drawn: 2
// for a head the kind lacks in that size, 1 for a body size, pitch or
// thread length of 0 or less.
std::int32_t refusal(const ScrewKind& k, std::int32_t row) {
  for (std::int32_t f = 1; f <= head_columns(k); ++f)
    if (size_at(*k.columns[f], row) <= 0.0f) return 2;
  for (std::int32_t f = 0; f < k.fields; ++f)
    if (size_at(*k.columns[f], row) <= 0.0f) return 1;
  return 0;
}

Step drawing_step(std::int32_t kind) {
  const ScrewKind& k = KINDS[kind - 1];
  CMDSTA.drafting_kind = FIRST_DRAWING_STATE + kind - 1;
  std::int32_t row = dialog_row;
  if (!dialog_mode()) {
    DELCOM.work[0] = remembered(SLOT_SIZE);
    row = find_fastener_size_index();
    if (row == 0) return Step::VALUES;
    set_thread_length(row);
    if (DELCOM.place_step == PLACE_START && DELCOM.size == 0.0f && !custom_values(k)) return Step::VALUES;
    if (const std::int32_t message = refusal(k, row); message != 0) {
      show_library_message(message);
      return Step::VALUES;
    }
  }
  // A slotted crown needs a head wider than the slot (custom sizes).
  if (k.head != ScrewHead::PAN &&
      !(size_at(*k.columns[1], row) > smallest_slotted_head(k.head, SYSMOD.library_metric))) {
    show_library_message(1);
    return Step::VALUES;
  }
  if (const std::optional<Step> next = step_after_placement(Step::KIND_MENU, Step::VALUES)) return *next;
  draw_screw(k.head, DELCOM.view, screw_record(kind, row));
}

}  // namespace

// ---- The entry ----------------------------------------------------------------------

std::int32_t screw_kind_of_reply(std::int32_t reply) { return reply >= 2 && reply <= 4 ? reply : 1; }

std::array<float, 6> screw_record(std::int32_t kind, std::int32_t row) {
  const ScrewKind& k = KINDS[screw_kind_of_reply(kind) - 1];
  set_thread_length(row);
  std::array<float, 6> record{};
  for (std::int32_t f = 0; f < k.fields; ++f) record[static_cast<std::size_t>(f)] = size_at(*k.columns[f], row);
  record[static_cast<std::size_t>(k.fields)] = size_at(t.driver, row);
  return record;
}

void define_screw() {
  const std::int32_t state = CMDSTA.drafting_kind;
  std::int32_t kind = 1;
  Step step = Step::KIND_MENU;
  if (state >= FIRST_VALUES_STATE && state < FIRST_VALUES_STATE + 4) {
    kind = state - FIRST_VALUES_STATE + 1;
    step = Step::VALUES;
  } else if (state >= FIRST_DRAWING_STATE && state < FIRST_DRAWING_STATE + 4) {
    kind = state - FIRST_DRAWING_STATE + 1;
    step = Step::DRAWING;
  }
  for (;;) {
    switch (step) {
      case Step::KIND_MENU: step = kind_menu(kind); break;
      case Step::VALUES: step = values_step(kind); break;
      case Step::DRAWING: step = drawing_step(kind); break;
      case Step::LEAVE: return;
    }
  }
}
