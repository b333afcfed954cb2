// The design element library command (link 87): the owners of the library
// states, the dispatcher with the first entry and the main menu, Delete
// Last, the library's messages and the prompt wrappers.
//
//   states        library_resume_point
//   wrappers      del_* and the library menus
//   messages      the message table
//   the command   first entry, main menu, Delete Last, the dispatcher
#include "library/core/library_command.h"

#include <algorithm>
#include <array>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/entity_delete.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_modals.h"
#include "library/core/part_placement.h"

// ---- States -------------------------------------------------------------------

ResumePoint library_resume_point(std::int32_t state, std::span<const LibraryDefinition> definitions) {
  for (std::size_t d = 0; d < definitions.size(); ++d)
    for (const StateRange& r : definitions[d].ranges)
      if (state >= r.first && state <= r.last) return {LibraryResume::DEFINITION, d};
  if (state == STATE_DELETE_LAST) return {LibraryResume::DELETE_LAST};
  if (state == STATE_DELETE_BATCH) return {LibraryResume::DELETE_BATCH};
  if (state == STATE_MODALS_MENU || state == STATE_MODALS_MENU + 1) return {LibraryResume::MODALS_MENU};
  if ((state >= STATE_FIRST_MODAL_ITEM && state <= 246) || state == 248) return {LibraryResume::MODAL_ITEM};
  return {LibraryResume::FIRST_ENTRY};
}

namespace {
std::span<const LibraryDefinition> test_rows;
}  // namespace

std::span<const LibraryDefinition> dispatched_definitions() {
  return test_rows.empty() ? library_definitions() : test_rows;
}
void use_library_definitions(std::span<const LibraryDefinition> rows) { test_rows = rows; }

// ---- Wrappers -------------------------------------------------------------------

void del_prompt(PromptRef record, std::int32_t area) { ig01(static_cast<PromptArea>(area), record); }
void del_menu(PromptRef title, OptionListRef options) { ig02(title, options); }
void del_clear_area(std::int32_t area) { ig08(static_cast<PromptClear>(area)); }
void del_form(std::int32_t* descriptor, const std::int32_t* ints_in, const float* reals_in, std::int32_t* ints_out,
              float* reals_out) {
  ig03(descriptor, ints_in, reals_in, ints_out, reals_out);
}
void del_message(std::span<const Prompt36> chain) { show_message_wait_key(chain); }
void del_yes_no(PromptRef question) { ig04(question); }
void del_text(PromptRef prompt, std::int32_t maximum, std::span<char> text) { ig05a(prompt, maximum, text); }
void del_wait_key(PromptRef prompt) { wait_key_with_prompt_c(prompt); }

void ask_library_menu(std::int32_t help, std::int32_t c, std::int32_t d, Prompt36& title, OptionListRef options) {
  ICNTL.help_context = help;
  load_menu_file(18, 2, c, d, title, options);
  del_menu(title, options);
}

void go_to_attribute_editor() {
  CMDSTA.step = 23;
  CMDSTA.sub_item = 2;
  transfer_to_link(LINK_ATTRIBUTE_EDITOR);
}

// ---- Messages -------------------------------------------------------------------

namespace {

constexpr std::string_view MESSAGE_1[] = {"A Zero Or Negative Value/", "Has Been Entered"};
constexpr std::string_view MESSAGE_2[] = {"The Item Selected Is Not/", "Available In The Size Indicated"};
constexpr std::string_view MESSAGE_3[] = {"Incorrect View Number"};
constexpr std::string_view MESSAGE_4[] = {"The Size Selected Is Not/", "A Standard Size"};
constexpr std::string_view MESSAGE_5[] = {"This Command Is Not Implemented/", "In This Release"};
constexpr std::string_view MESSAGE_6[] = {"The Defined Parameters Are/", "Not Available For This Type/", "Of Fastener"};
constexpr std::string_view MESSAGE_7[] = {"Metric Sizes Are Not Implemented/", "In This Release"};
constexpr std::span<const std::string_view> MESSAGES[] = {MESSAGE_1, MESSAGE_2, MESSAGE_3, MESSAGE_4,
                                                          MESSAGE_5, MESSAGE_6, MESSAGE_7};

void show_records(std::span<const std::string_view> records) {
  std::array<Prompt36, 3> chain{};
  const std::size_t n = std::min(records.size(), chain.size());
  for (std::size_t k = 0; k < n; ++k) chain[k].set(records[k]);
  del_message(std::span<const Prompt36>(chain.data(), n));
}

}  // namespace

std::span<const std::string_view> library_message_records(std::int32_t n) {
  if (n < 1 || n > static_cast<std::int32_t>(std::size(MESSAGES))) return {};
  return MESSAGES[n - 1];
}

void show_library_message(std::int32_t n) {
  const std::span<const std::string_view> records = library_message_records(n);
  if (!records.empty()) show_records(records);
}

std::optional<std::array<float, 3>> key_in_part_values(std::int32_t form, std::int32_t* ints) {
  float* const remembered = DELCOM.remembered;
  std::array<float, 3> reals = {remembered[SLOT_SIZE - 1], remembered[SLOT_LENGTH - 1], remembered[SLOT_ANGLE - 1]};
  key_in_numbered_form(form, FORM_MODE_EDIT, ints, reals.data(), ints, reals.data());
  if (CMDSTA.key_status == 0) return std::nullopt;
  remembered[SLOT_SIZE - 1] = DELCOM.size = reals[0];
  remembered[SLOT_LENGTH - 1] = DELCOM.length = reals[1];
  remembered[SLOT_ANGLE - 1] = DELCOM.angle = reals[2];
  return reals;
}

// ---- The command ----------------------------------------------------------------

namespace {

bool remembered_set = false;  // the remembered answers take their defaults once per run
std::int32_t delete_next = 0;  // next entry of the Delete Last erase
std::int32_t delete_kept_hold = 0;  // CMDSTA.rescale_hold before Delete Last held it

void set_state(std::int32_t s) { CMDSTA.drafting_kind = s; }

void set_remembered_defaults() {
  constexpr float DEFAULTS[16] = {0.109f, 1.375f, 0.562f, 0,     0,     0, 0.43f, 0.75f,
                                  0.5f,   1.0f,   0.06f,  0.32f, 0.75f, 0, 1.0f,  0.5f};
  std::copy(std::begin(DEFAULTS), std::end(DEFAULTS), DELCOM.remembered);
  // The further definition reals and the origin and offset words.
  DELCOM.library_diameter = DELCOM.library_thread_length = DELCOM.library_custom_a = 0;
  DELCOM.library_waviness = DELCOM.library_groove_angle = 0;
  std::fill(std::begin(DELCOM.saved_part_origin), std::end(DELCOM.saved_part_origin), 0.0f);
  std::fill(std::begin(DELCOM.old_origin), std::end(DELCOM.old_origin), 0.0f);
  DELCOM.last_origin_x = DELCOM.last_origin_y = 0;
  DELCOM.offset_x = DELCOM.offset_y = 0;
  DELCOM.default_offset_x = DELCOM.default_offset_y = 0;
  DELCOM.place_angle = 0;
  DELCOM.part_scale = 1.0f;
}

void first_entry() {
  DELCOM.saved_weight = SYSMOD.weight;
  DELCOM.saved_pen = ADCOM.current_pen;
  DELCOM.saved_font = CMDSTA.line_font;
  DELCOM.saved_colour = SYSMOD.colour;
  set_state(STATE_MAIN_MENU);
  DELCOM.place_step = PLACE_START;
  if (SYSMOD.library_view != 1 && SYSMOD.library_view != 2) {
    SYSMOD.library_view = 1;
    SYSMOD.drawing_modified = 1;
  }
  if (!remembered_set) {
    remembered_set = true;
    set_remembered_defaults();
    reset_placement_memory();
  }
  // A drawing that never held the library modals gets their defaults,
  // whenever it is opened in the run.
  if (library_classes_unset()) set_library_modal_defaults();
}

void leave_library() {
  CMDSTA.line_font = DELCOM.saved_font;
  ADCOM.current_pen = DELCOM.saved_pen;
  SYSMOD.weight = DELCOM.saved_weight;
  SYSMOD.colour = DELCOM.saved_colour;
  del_clear_area(2);
  set_state(STATE_MAIN_MENU);
  DELCOM.last_part_state = 0;
}

void show_records_of(std::initializer_list<std::string_view> records) {
  show_records(std::span<const std::string_view>(records.begin(), records.size()));
}

// Delete Last from its start (state 120); false when there was nothing to
// delete.
bool start_delete_last() {
  ICNTL.help_context = HELP_LIBRARY_DELETE_LAST;
  set_state(STATE_DELETE_LAST);
  if (DELCOM.last_part_state == 2) {
    show_records_of({"The Last Figure Has Already/", "Been Deleted"});
    return false;
  }
  if (DELCOM.last_part_state != 1) {
    show_records_of({"No Component Available To Delete"});
    return false;
  }
  SYSMOD.highlight_mode = 1;  // the passes erase
  delete_kept_hold = CMDSTA.rescale_hold;
  CMDSTA.rescale_hold = 1;
  delete_next = 0;
  set_state(STATE_DELETE_BATCH);
  return true;
}

// The erase batches (state 121), then the deletion.
void delete_last_batches() {
  SYSMOD.highlight_mode = 1;
  pass_kept_part(delete_next);
  SYSMOD.highlight_mode = 0;
  CMDSTA.rescale_hold = delete_kept_hold;
  const std::int32_t n = std::clamp(DELCOM.last_part_count, 0, MAX_PART_ENTITIES);
  for (std::int32_t k = 0; k < n; ++k)
    if (DELCOM.last_part_ids[k] > 0) eu15(DELCOM.last_part_ids[k]);
  DELCOM.last_part_state = 2;
  set_state(STATE_MAIN_MENU);
}

// The main menu until it is left (false) or an item has run (true).
bool main_menu() {
  set_state(STATE_MAIN_MENU);
  static Prompt36 title("Select Application");
  static OptionList<240> options(15,
                                 "Bolts*Screws*Nuts*Washers*Pins*Rivets*Set Screws*Holes *Slots *Splines/Teeth*"
                                 "Pipe/Hydraulic Fitting*Symbols*Miscellaneous Components*Delete Last*Modals*");
  ask_library_menu(HELP_LIBRARY_MAIN, 0, 0, title, options);
  if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) {
    leave_library();
    return false;
  }
  const std::int32_t item = CMDSTA.reply;
  if (item == 14) {
    if (start_delete_last()) delete_last_batches();
    return true;
  }
  if (item == 15) {
    run_library_modals_menu();
    return true;
  }
  for (const LibraryDefinition& d : dispatched_definitions())
    if (d.menu_item == item) {
      DELCOM.place_step = PLACE_START;
      d.entry();
      return true;
    }
  return true;
}

}  // namespace

void reset_library_memory() {
  remembered_set = false;
  delete_next = 0;
  reset_placement_memory();
}

void show_design_library_menu() {
  const std::int32_t state = CMDSTA.drafting_kind;
  const std::span<const LibraryDefinition> definitions = dispatched_definitions();
  const ResumePoint at = library_resume_point(state, definitions);
  switch (at.what) {
    case LibraryResume::FIRST_ENTRY: first_entry(); break;
    case LibraryResume::DEFINITION: definitions[at.definition].entry(); break;
    case LibraryResume::DELETE_LAST:
      if (start_delete_last()) delete_last_batches();
      break;
    case LibraryResume::DELETE_BATCH: delete_last_batches(); break;
    case LibraryResume::MODALS_MENU: run_library_modals_menu(); break;
    case LibraryResume::MODAL_ITEM:
      resume_library_modal_item(state);
      run_library_modals_menu();
      break;
  }
  while (main_menu()) {
  }
}

void run_design_library_command() {
  halt(std::int32_t{LINK_DESIGN_LIBRARY});
  CMDSTA.link = LINK_DESIGN_LIBRARY;
  show_design_library_menu();
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}
