// The drawing layout command (link 133) and the drawing layout record.
//
// Sections: the record; the command.
#include "engine/modals/drawing_layout.h"

#include <algorithm>
#include <cstdlib>

#include "engine/display/block_dspsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/modal_commands.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/entity_words.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_repaint.h"
#include "engine/window/view_dialogs.h"

// ---- The record ---------------------------------------------------------------------------------

std::int32_t used_layout_slots(const DrawingLayoutRecord& r) {
  // A slot holding 0 counts as used, so a fresh all-zero record gives 8, while 3, -2, 5, 0, 0, 0,
  // 0, 0 gives 7. The offset and scale forms take their field counts from this number.
  std::int32_t n = 0;
  for (std::int32_t k = 0; k < LAYOUT_TEXT_SLOTS; ++k) n += r.ints[k] >= 0 ? 1 : 0;
  return n;
}

// The magnitude is used, so a slot that is off still gets its table entry. With views 2, -5, 9 in
// the first slots, word 17 at 3 and six defined views, the result is (0, 2) and (1, 5); the 9 is
// dropped because no such view is defined.
std::vector<std::pair<std::int32_t, std::int32_t>> layout_table_writes(const DrawingLayoutRecord& r,
                                                                       std::int32_t defined_views) {
  std::vector<std::pair<std::int32_t, std::int32_t>> writes;
  // The clamp also keeps the loop within the 16 slot words, so word 17, the count itself, is never
  // read as a view number.
  const std::int32_t slots = std::clamp(r.ints[LAYOUT_RECORD_INTS - 1], 0, LAYOUT_TABLE_SLOTS);
  for (std::int32_t j = 0; j < slots; ++j) {
    const std::int32_t number = std::abs(r.ints[j]);
    if (number >= 1 && number <= defined_views) writes.emplace_back(j, number);
  }
  return writes;
}

// Makes the record on demand: a missing or dead entity is replaced by a new all-zero one, and its
// id is kept in VIEWST so that a later store_drawing_layout finds it.
DrawingLayoutRecord load_drawing_layout() {
  DrawingLayoutRecord r;
  const std::int32_t id = VIEWST.layout_entity;
  if (id <= 0 || !is_live_entity(id)) {
    std::int32_t made = 0, status = 0;
    eu11(TYPE_ATTRIBUTE, 1, LAYOUT_RECORD_INTS, r.ints, LAYOUT_RECORD_REALS, r.reals, made, status);
    if (made > 0) VIEWST.layout_entity = made;
    SYSMOD.drawing_modified = 1;
    drop_drawing_layout_copy();
    return r;
  }
  // The entity has to be made current first, because the two reads below take the integers and
  // reals of the current entity.
  eu04(id);
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  // A stored record shorter than the struct leaves the remaining words at zero, and a longer one
  // is cut to size.
  std::copy_n(ints.begin(), std::min<std::size_t>(ints.size(), LAYOUT_RECORD_INTS), r.ints);
  std::copy_n(reals.begin(), std::min<std::size_t>(reals.size(), LAYOUT_RECORD_REALS), r.reals);
  return r;
}

// Does nothing when there is no live record, since only load_drawing_layout creates one; callers
// therefore load before they store.
void store_drawing_layout(const DrawingLayoutRecord& r) {
  const std::int32_t id = VIEWST.layout_entity;
  if (id <= 0 || !is_live_entity(id)) return;
  std::int32_t status = 0;
  eu11a(id, LAYOUT_RECORD_INTS, r.ints, LAYOUT_RECORD_REALS, r.reals, status);
  drop_drawing_layout_copy();
}

void write_layout_view_table(const DrawingLayoutRecord& r) {
  for (const auto& [entry, number] : layout_table_writes(r, VIEWST.defined_views)) {
    std::int32_t id = 0;
    view_number_to_id(number, id);
    // Each view has five words in the table and only the first of them, the view's id, is set
    // here; entry 2 goes to word 10.
    VIEWST.view_table[entry * 5] = id;
  }
}

// ---- The command --------------------------------------------------------------------------------

namespace {

enum LayoutStep : std::int32_t {
  LAYOUT_MENU = 1,
  LAYOUT_VIEWS = 3,
  LAYOUT_OFFSETS = 4,
  LAYOUT_SCALES = 5,
  LAYOUT_MORE_OFFSETS = 6,
  LAYOUT_END = 7,
};

Prompt36 layout_title("Drawing Layout");
OptionList<100> layout_options(4, "Layout On/Off*Specify Views*Define Offsets*Define Scales*");

// The views redrawn; the command comes back to its menu.
void redraw() {
  CMDSTA.step = LAYOUT_MENU;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}

// The layout shown with the views of its slots.
void apply_layout() {
  // With the layout off nothing is written, so switching it off leaves the ids already in the view
  // table as they are.
  if (VIEWST.layout_on != 1) return;
  write_layout_view_table(load_drawing_layout());
  DSPSTA.rebuild_display_list = 1;
}

// Form `number` with `fields` fields over `values`; how it was left.
FormAnswer ask_layout_form(std::int32_t number, std::int32_t fields, const float* values, float* out) {
  // These forms carry only real fields, so the integer answers land in this buffer and are not
  // read.
  std::int32_t ints_out[CATALOGUE_FIELDS] = {};
  // A negative mode gives the field count without naming another editor.
  key_in_numbered_form(number, -fields, nullptr, values, ints_out, out);
  return prompt_answered() ? FormAnswer::VALUES : prompt_backed() ? FormAnswer::BACK : FormAnswer::DONE;
}

// The edited record stored and the views redrawn with it.
void keep_and_redraw(const DrawingLayoutRecord& r) {
  store_drawing_layout(r);
  SYSMOD.drawing_modified = 1;
  redraw();
}

// Leaving the form by back or done returns before anything is copied, so the record and the view
// table change only on answered values.
void specify_views() {
  CMDSTA.step = LAYOUT_VIEWS;
  DrawingLayoutRecord r = load_drawing_layout();
  std::int32_t out[LAYOUT_TEXT_SLOTS] = {};
  if (ask_int_fields(163, 0, std::span<const std::int32_t>(r.ints, LAYOUT_TEXT_SLOTS), out) != FormAnswer::VALUES)
    return;
  // Only slots 1 to 8 are replaced. Word 17 keeps its value and still decides how many slots reach
  // the view table.
  std::copy(out, out + LAYOUT_TEXT_SLOTS, r.ints);
  write_layout_view_table(r);
  keep_and_redraw(r);
}

// Each used slot has two offsets, so up to 16 fields are needed. When they exceed CATALOGUE_FIELDS
// they are split over forms 164 and 165, and the loop lets back on the second form return to the
// first.
void define_offsets() {
  CMDSTA.step = LAYOUT_OFFSETS;
  DrawingLayoutRecord r = load_drawing_layout();
  const std::int32_t n = 2 * used_layout_slots(r);
  float out[2 * LAYOUT_TEXT_SLOTS] = {};
  // The answers start as the stored offsets, so fields the user leaves without answering keep
  // their old values when the result is copied back.
  std::copy(r.reals, r.reals + 2 * LAYOUT_TEXT_SLOTS, out);
  for (;;) {
    const std::int32_t first = std::min(n, CATALOGUE_FIELDS);
    if (first == 0) return;
    const FormAnswer a = ask_layout_form(164, first, r.reals, out);
    // Done ends the command only when there is a single form; otherwise it moves on to the second
    // one.
    if (a == FormAnswer::BACK || (a == FormAnswer::DONE && n <= CATALOGUE_FIELDS)) return;
    if (n <= CATALOGUE_FIELDS) break;
    CMDSTA.step = LAYOUT_MORE_OFFSETS;
    if (ask_layout_form(165, n - CATALOGUE_FIELDS, r.reals + CATALOGUE_FIELDS, out + CATALOGUE_FIELDS) !=
        FormAnswer::BACK)
      break;
    CMDSTA.step = LAYOUT_OFFSETS;  // back shows the first form again
  }
  std::copy(out, out + n, r.reals);
  keep_and_redraw(r);
}

// The scales follow the offsets of all 16 table slots, so they start at index 32 although the text
// form edits at most 8 of them.
void define_scales() {
  CMDSTA.step = LAYOUT_SCALES;
  DrawingLayoutRecord r = load_drawing_layout();
  const std::int32_t k = used_layout_slots(r);
  float out[LAYOUT_TEXT_SLOTS] = {};
  if (k == 0 || ask_layout_form(166, k, r.reals + 2 * LAYOUT_TABLE_SLOTS, out) != FormAnswer::VALUES) return;
  std::copy(out, out + k, r.reals + 2 * LAYOUT_TABLE_SLOTS);
  keep_and_redraw(r);
}

// The dialog works on flat copies of the record: the 17 integer words plus a loaded flag, and the
// reals in a larger array. Both are copied back and stored before the answer is tested, so an
// answer of 0 skips only the view table and the redraw.
void run_layout_dialog() {
  DrawingLayoutRecord r = load_drawing_layout();
  std::int32_t slots[18] = {};
  float reals[53] = {};
  std::copy(r.ints, r.ints + LAYOUT_RECORD_INTS, slots);
  slots[17] = 1;  // loaded
  std::copy(r.reals, r.reals + LAYOUT_RECORD_REALS, reals);
  const std::int32_t answer = run_drawing_layout_dialog(VIEWST.layout_on, slots, reals, VIEWST.defined_views);
  CMDSTA.gui_item = answer;
  std::copy(slots, slots + LAYOUT_RECORD_INTS, r.ints);
  std::copy(reals, reals + LAYOUT_RECORD_REALS, r.reals);
  store_drawing_layout(r);
  if (answer == 0) return;
  apply_layout();
  redraw();
}

}  // namespace

// The step in CMDSTA lets the command be entered again in the middle: the form it names is run
// first, and then the menu loop takes over. LAYOUT_END returns at once.
void edit_layout_views() {
  switch (CMDSTA.step) {
    case LAYOUT_VIEWS: specify_views(); break;
    case LAYOUT_OFFSETS:
    case LAYOUT_MORE_OFFSETS: define_offsets(); break;
    case LAYOUT_SCALES: define_scales(); break;
    case LAYOUT_END: return;
    default: break;
  }
  for (;;) {
    CMDSTA.step = LAYOUT_MENU;
    ICNTL.help_context = HELP_DRAWING_LAYOUT;
    if (!text_prompts()) {
      run_layout_dialog();
      ig08(CLEAR_MESSAGE_LINE);
      return;
    }
    ask_menu_with_file(8, 15, 0, 0, layout_title, layout_options);
    if (!prompt_answered() || CMDSTA.reply < 1 || CMDSTA.reply > 4) {
      ig08(CLEAR_MESSAGE_LINE);
      CMDSTA.step = LAYOUT_END;
      return;
    }
    const std::int32_t item = CMDSTA.reply;
    ICNTL.help_context = help_for_answer(HELP_DRAWING_LAYOUT, item);
    (void)load_drawing_layout();
    switch (item) {
      case 1:
        // Flips between 0 and 1. It must come before apply_layout, which tests the new value and
        // fills the view table only when the layout has just gone on.
        VIEWST.layout_on = 1 - VIEWST.layout_on;
        SYSMOD.drawing_modified = 1;
        apply_layout();
        redraw();
        ig08(CLEAR_MESSAGE_LINE);
        break;
      case 2: specify_views(); break;
      case 3: define_offsets(); break;
      default: define_scales(); break;
    }
  }
}
