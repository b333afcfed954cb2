// The selection command (link 4) with its mode menus, chained selection and
// DONE flow, and the pick at the crosshair (link 5) with its "not found"
// messages.
#include "engine/select/selection_command.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/block_selwrk.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/select/selection_stream.h"
#include "engine/store/entity_read.h"
#include "engine/store/entity_sets.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_services.h"

namespace {

// Steps of the selection command (CMDSTA.select_step).
enum Step : std::int32_t {
  FIRST_ENTRY = 1,
  MENU = 2,
  AFTER_SINGLE = 3,
  AFTER_CHAIN = 4,
  CHAIN_CONFIRM = 6,
  AFTER_AREA = 7,
  LEVELS_FORM = 8,
  COLOUR_MENU = 9,
};

// What the pick link reports (SELWRK.pick_result).
enum PickResult : std::int32_t { PICK_BACK = 1, PICK_CONTINUE = 2, PICK_MENU = 3, PICK_DIRECTION = 4 };

// Sub-modes of the pick link (ADCOM.select_submode).
enum Submode : std::int32_t {
  SINGLE = 1,
  CHAIN_START = 3,
  CHAIN_DIRECTION = 4,
  CHAIN_NOT_FOUND = 5,
  FINISHED = 6,
};

constexpr std::int32_t OPTION_SEVERAL = 116;
constexpr std::int32_t OPTION_ONE = 117;
constexpr std::int32_t MAX_CHAIN = 5119;
constexpr std::int32_t COLOURS_OFFERED = 15;
constexpr std::int32_t LEVELS_FORM_NUMBER = 46;
constexpr std::int32_t STRING_2D_BIT = 1 << 8;

constexpr std::string_view SELECT_TITLE = "Entity Select Mode";
constexpr std::string_view UNSELECT_TITLE = "Entity Unselect Mode";
constexpr std::string_view SELECT_OPTIONS =
    "Single*Chain*Inside Region*Outside Region*Individual Levels*All Of A Color*All Displayed*Inside Fenced "
    "Area*Outside Fenced Area*Reverse Mode*";
constexpr std::string_view UNSELECT_OPTIONS =
    "Single*Chain*Inside Region*Outside Region*Individual Levels*All Of A Color*All Selected Entities*Inside Fenced "
    "Area*Outside Fenced Area*Reverse Mode*";

struct ModeMenu {
  Prompt36 title;
  OptionList<160> options;
};

ModeMenu select_menu{Prompt36(SELECT_TITLE), OptionList<160>(2, SELECT_OPTIONS)};
ModeMenu unselect_menu{Prompt36(UNSELECT_TITLE), OptionList<160>(2, UNSELECT_OPTIONS)};

ModeMenu& menu_for(bool adding) { return adding ? select_menu : unselect_menu; }

// The title followed by one to three blanks tells the menus of 2, 4 and 10
// options apart.
void size_menus(std::int32_t kind) {
  const std::int32_t n = selection_menu_size(kind);
  const std::int32_t blanks = n == 2 ? 1 : n == 4 ? 2 : 3;
  select_menu.options.count = n;
  unselect_menu.options.count = n;
  select_menu.title.count = static_cast<std::int32_t>(SELECT_TITLE.size()) + blanks;
  unselect_menu.title.count = static_cast<std::int32_t>(UNSELECT_TITLE.size()) + blanks;
}

// The picked chain start, kept for the direction and for taking it back.
std::int32_t chain_first = 0;
std::int32_t kept_range_pick = 0;
// The one entity of a single pick that the 2-D string rule took and kept
// picked for DONE (0: none in this request).
std::int32_t single_string_rule_pick = 0;

bool adding() { return ICNTL.select_mode == 1; }
bool text_mode() { return ICNTL.dialog_mode != 1; }
bool anything_selected() { return ADCOM.select_done > 0; }

void show_lines(std::initializer_list<std::string_view> lines) {
  std::vector<Prompt36> chain;
  for (const std::string_view l : lines) chain.emplace_back(l);
  show_message_wait_key(chain);
}

void show_nothing_found() {
  if (text_mode()) {
    show_lines({"There Are No Entities Displayed/", "Which Are Legal For The/", "Current Operation.  Press Any/",
                "Key To Continue"});
  } else {
    show_lines({"No Entities Were Found Which Meet/", "The Selection Criteria. One Of/",
                "The Entity Types Listed In The/", "Select Message On The Status Bar/",
                "Must Be Present And Selectable./", "Select OK To Continue"});
  }
}

void show_all_selected() {
  if (text_mode()) {
    show_lines({"All Legal Entities Have Been/", "Selected.  Press Any Key/", "To Continue"});
  } else {
    show_lines({"All Legal Entities Have Been/", "Selected.  Select OK/", "To Continue"});
  }
}

void show_out_of_range() {
  Prompt36 m("Object not found in crosshair range");
  ig01(MESSAGE_AREA, m);
  bell();
}

bool range_pick_repeats() { return !text_mode() && ICNTL.range_pick != 0 && ICNTL.crosshair_limit == 1; }

// Back from a pick that emptied the set: the count and the ids written for
// the request go with it, so that a later DONE reports none.
void forget_selected() {
  eg01();
  open_selection_stream();  // the stream starts again with the set
  const std::int32_t offset = ADCOM.select_list_offset;
  if (ADCOM.select_kind >= 0 && offset >= 2) {
    for (std::int32_t k = 1; k <= ADCOM.select_done; ++k) {
      std::int32_t* w = id_list_entry(offset + k);
      if (w == nullptr) break;
      *w = 0;
    }
  }
  ADCOM.select_done = 0;
  single_string_rule_pick = 0;
}

// The end of a request in the selection command; the link entry then
// returns to the asking command.
void finish() {
  close_selection_stream();
  CMDSTA.select_step = FIRST_ENTRY;
  if (ADCOM.select_wanted > 1) CMDSTA.reply = ADCOM.select_done;
  if (anything_selected() && text_mode()) ig08(CLEAR_MESSAGE_LINE);
  ICNTL.select_mode = 1;
}

void finish_with_status() {
  CMDSTA.key_status = anything_selected() ? -1 : 1;
  finish();
  // The menu's answer took the reply's place: the one entity wanted is it.
  if (ADCOM.select_wanted == 1 && CMDSTA.key_status < 0 && single_string_rule_pick > 0)
    CMDSTA.reply = single_string_rule_pick;
}

[[noreturn]] void go_pick(std::int32_t step, std::int32_t submode) {
  CMDSTA.select_step = step;
  ADCOM.select_submode = submode;
  SYSMOD.position_wait = 1;
  transfer_to_link(LINK_PICK_AT_CROSSHAIR);
}

// Writes `ids` into the id list after the entities already selected.
void record_chain(const std::vector<std::int32_t>& ids) {
  const std::int32_t offset = ADCOM.select_list_offset;
  if (ADCOM.select_kind >= 0 && offset == 0)
    for (const std::int32_t id : ids) append_to_selection_stream(id);
  if (ADCOM.select_kind < 0 || offset < 2) return;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    std::int32_t* w = id_list_entry(offset + ADCOM.select_done + 1 + static_cast<std::int32_t>(k));
    if (w == nullptr) break;
    *w = ids[k];
  }
}

enum class Flow { MENU, FINISH };

// After the chain was taken: the menu again while more are wanted.
Flow after_chain(std::int32_t taken) {
  ADCOM.select_done += taken;
  if (ADCOM.select_done < ADCOM.select_wanted && kind_repeats_menu(ADCOM.select_kind)) return Flow::MENU;
  finish_with_status();
  return Flow::FINISH;
}

// Back from the direction of a chain: follows it and asks for confirmation.
Flow take_chain() {
  const std::int32_t first = CMDSTA.reply;
  if (CMDSTA.key_status > 0) {
    record_chain({first});
    return after_chain(1);
  }
  const std::int32_t capacity = std::clamp(ADCOM.select_wanted - ADCOM.select_done, 1, MAX_CHAIN);
  std::vector<std::int32_t> chain(static_cast<std::size_t>(capacity), 0);
  chain[0] = first;
  std::int32_t count = capacity;
  eu18(chain.data(), count);
  chain.resize(static_cast<std::size_t>(std::clamp(count, 1, capacity)));
  record_chain(chain);

  CMDSTA.select_step = CHAIN_CONFIRM;
  Prompt36 title("Chained Entities");
  ig01(MESSAGE_AREA, title);
  Prompt36 done_line("Select DONE when finished");
  ig01(HINT_AREA, done_line);
  Prompt36 question("Selection OK?");
  ig04(question);
  // Yes by its item or by the done key.
  if (CMDSTA.reply == 1) return after_chain(static_cast<std::int32_t>(chain.size()));
  // No: every curve of the chain leaves the set, the first one too.
  for (const std::int32_t id : chain) eg07(id, 0);
  go_pick(AFTER_CHAIN, CHAIN_START);
}

// The colour menu; false after the back key.
bool choose_colour() {
  static Prompt36 title("Select Single Color");
  static OptionList<160> colours(
      COLOURS_OFFERED,
      "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*Sea Green*Black*");
  ask_menu_choice(title, colours);
  if (CMDSTA.key_status >= 0) return false;
  if (CMDSTA.reply < 1 || CMDSTA.reply > COLOURS_OFFERED) return false;
  SELWRK.mode_value = CMDSTA.reply - 1;
  return true;
}

// The levels form; false after the back key.
bool choose_levels() {
  const std::int32_t shown[1] = {0};
  const float no_reals[1] = {0};
  float reals_out[1] = {0};
  std::vector<std::int32_t> flags(LEVEL_COUNT, 0);
  key_in_numbered_form(LEVELS_FORM_NUMBER, FORM_MODE_NUMBER_LIST, shown, no_reals, flags.data(), reals_out);
  if (CMDSTA.key_status == 0) return false;
  for (std::int32_t l = 0; l < LEVEL_COUNT; ++l) chosen_levels[l] = flags[static_cast<std::size_t>(l)] == 1 ? 1 : 0;
  return true;
}

// The menu, until a mode leaves it or the request ends.
void run_menu() {
  for (;;) {
    CMDSTA.select_step = MENU;
    if (anything_selected()) {
      Prompt36 line(text_mode() ? "Press ] Or Button 3 When Done" : "Select DONE when finished");
      ig01(MESSAGE_AREA, line);
    }
    if (adding()) {
      Hint56 hint("Choose a mode, select entities, then select DONE");
      ig01(HINT_AREA, hint);
    }
    ModeMenu& m = menu_for(adding());
    ask_menu_choice(m.title, m.options);
    if (CMDSTA.key_status > 0) return finish_with_status();
    if (CMDSTA.key_status == 0) {
      // The pick the 2-D string rule kept for DONE goes with the request it
      // was kept for: left selected, the next pick of it would pass over it.
      if (single_string_rule_pick > 0) forget_selected();
      CMDSTA.key_status = 0;
      return finish();
    }
    const std::int32_t answer = CMDSTA.reply;
    switch (answer) {
      case 2: go_pick(AFTER_CHAIN, CHAIN_START);
      case 3:
      case 4:
      case 8:
      case 9:
        SELWRK.mode_value = answer - 2;
        CMDSTA.select_step = AFTER_AREA;
        ADCOM.select_submode = CHAIN_START;
        SYSMOD.position_wait = 1;
        if (answer >= 8) CMDSTA.region_state = 4;
        transfer_to_link(LINK_WINDOW_FENCE);
      case 5:
        CMDSTA.select_step = LEVELS_FORM;
        if (!choose_levels()) continue;
        CMDSTA.select_step = AFTER_AREA;
        transfer_to_link(LINK_SELECT_LEVELS);
      case 6:
        CMDSTA.select_step = COLOUR_MENU;
        if (choose_colour()) select_all_of_colour();
        continue;
      case 7: select_all_displayed(); continue;
      case 10: ICNTL.select_mode = 1 - ICNTL.select_mode; continue;
      default: go_pick(AFTER_SINGLE, SINGLE);
    }
  }
}

// ---- Pick at the crosshair ----

// Ends the request from the pick link: the link entry returns to the
// asking command.
void end_request(std::int32_t key_status) {
  close_selection_stream();
  CMDSTA.key_status = key_status;
  CMDSTA.select_step = FIRST_ENTRY;
  ADCOM.select_submode = SINGLE;
  if (ADCOM.select_wanted > 1) CMDSTA.reply = ADCOM.select_done;
}

[[noreturn]] void back_to_command(std::int32_t result) {
  SELWRK.pick_result = result;
  transfer_to_link(LINK_SELECT_ENTITIES);
}

// The menu again while more are wanted, else the end of the request.
void after_picks() {
  if (ADCOM.select_done < ADCOM.select_wanted && kind_repeats_menu(ADCOM.select_kind)) back_to_command(PICK_CONTINUE);
  end_request(anything_selected() ? -1 : 1);
}

void run_pick_loop(std::int32_t position) {
  std::int32_t mask[6];
  std::copy_n(CMDSTA.type_mask, 4, mask);
  std::copy_n(CMDSTA.class_mask, 2, mask + 4);
  PickPromptText names;
  build_type_names_text(mask, names);
  Prompt36 prompt(names.view());
  CMDSTA.option_word = CMDSTA.saved_option;
  ig09(prompt, position);
}

// The 2-D string rule: one pick that ends the request on a 2-D string.
void string_pick() {
  run_pick_loop(0);
  if (CMDSTA.key_status == 0) {
    // Back with nothing selected abandons the request, as from any single
    // pick: the menu it brought took the next command's keys as its answers.
    if (!anything_selected()) return end_request(0);
    back_to_command(PICK_BACK);
  }
  if (CMDSTA.key_status > 0) return end_request(anything_selected() ? -1 : 1);
  if (CMDSTA.pick_pending != 0) {
    show_nothing_found();
    return end_request(anything_selected() ? -1 : 1);
  }
  const std::int32_t id = CMDSTA.reply;
  if (ADCOM.select_wanted > 1 && adding()) {
    if (ADCOM.select_kind >= 0 && ADCOM.select_list_offset >= 2)
      if (std::int32_t* w = id_list_entry(ADCOM.select_list_offset + 1)) *w = id;
    ADCOM.select_done = 1;
  } else if (ADCOM.select_wanted == 1 && adding()) {
    // The one entity wanted is picked and stays picked: DONE at the menu
    // takes it (a pick of it again passes over it, as it is selected).
    single_string_rule_pick = id;
    ADCOM.select_done = 1;
  }
  CMDSTA.type_mask[0] &= ~STRING_2D_BIT;
  eu02(id);
  if (ENTHDR.entity_type == TYPE_2D_STRING) {
    CMDSTA.key_status = -1;
    CMDSTA.select_step = FIRST_ENTRY;
    ADCOM.select_submode = SINGLE;
    if (ADCOM.select_wanted > 1) CMDSTA.reply = ADCOM.select_done;
    return;
  }
  // Back as from a single pick, keeping what it took: a request that went
  // straight to the pick has not been through the first entry, which would
  // start the set again.
  if (ADCOM.select_wanted != 1) size_menus(ADCOM.select_kind);
  CMDSTA.select_step = AFTER_SINGLE;
  back_to_command(PICK_MENU);
}

void single_pick() {
  for (;;) {
    ADCOM.select_submode = SINGLE;
    const std::int32_t wanted = ADCOM.select_wanted;
    const std::int32_t offset = ADCOM.select_list_offset;
    if (ADCOM.select_extra == 0 && (CMDSTA.type_mask[0] & STRING_2D_BIT) != 0) return string_pick();

    std::int32_t position = 0;
    std::int32_t entry = 0;  // the first free list entry of a listed run
    const std::int32_t left = std::max(wanted - ADCOM.select_done, 1);
    if (wanted == 1 || offset == 1) {
      position = 0;
    } else if (ADCOM.select_kind < 0 || offset < 1) {
      position = -left;
    } else {
      entry = offset + ADCOM.select_done + 1;
      std::int32_t* w = id_list_entry(entry);
      if (w == nullptr) return end_request(anything_selected() ? -1 : 1);  // the list is full
      position = id_list_pick_word(entry);
      // The free entry tells the pick loop how many it may take, unless the
      // loop is going on with a run of its own.
      if (SYSMOD.pick_resume == 0) {
        std::int32_t room = 1;
        while (room < left && id_list_entry(entry + room) != nullptr) ++room;
        *w = room;
      }
    }
    run_pick_loop(position);
    // A run that took nothing leaves no limit word behind in the list.
    if (position > 0 && CMDSTA.reply <= 0) {
      if (std::int32_t* w = id_list_entry(entry)) *w = 0;
    }

    if (CMDSTA.key_status == 0) {
      if (!anything_selected() && (position == 0 || CMDSTA.reply <= 0)) return end_request(0);
      // What this run left in the list goes with the set.
      if (position != 0) ADCOM.select_done += std::max(CMDSTA.reply, 0);
      back_to_command(PICK_BACK);
    }
    if (CMDSTA.pick_pending != 0) {
      if (position != 0) ADCOM.select_done += std::max(CMDSTA.reply, 0);
      if (text_mode()) ADCOM.select_submode = FINISHED;
      if (!anything_selected()) {
        if (range_pick_repeats() && CMDSTA.key_status != 1) {
          show_out_of_range();
          continue;
        }
        show_nothing_found();
      } else {
        show_all_selected();
      }
      return after_picks();
    }
    if (wanted == 1) {
      CMDSTA.select_step = FIRST_ENTRY;
      ADCOM.select_submode = SINGLE;
      return;
    }
    const std::int32_t count = position == 0 ? (CMDSTA.key_status < 0 ? 1 : 0) : CMDSTA.reply;
    if (count < 0) return end_request(0);
    ADCOM.select_done += count;
    return after_picks();
  }
}

void chain_pick() {
  for (;;) {
    if (ADCOM.select_submode != CHAIN_DIRECTION) {
      ADCOM.select_submode = CHAIN_START;
      run_pick_loop(0);
      if (CMDSTA.key_status == 0) back_to_command(PICK_BACK);
      if (CMDSTA.key_status > 0) return end_request(anything_selected() ? -1 : 1);
      if (CMDSTA.pick_pending != 0) {
        ADCOM.select_submode = CHAIN_NOT_FOUND;
        if (range_pick_repeats()) {
          show_out_of_range();
          continue;
        }
        show_nothing_found();
        return end_request(anything_selected() ? -1 : 1);
      }
      chain_first = CMDSTA.reply;
      kept_range_pick = ICNTL.range_pick;
      ADCOM.select_submode = CHAIN_DIRECTION;
    }
    SYSMOD.position_wait = 1;
    ICNTL.range_pick = 0;
    Prompt36 prompt("Indicate Direction");
    ig07(prompt);
    ICNTL.range_pick = kept_range_pick;
    if (CMDSTA.key_status != 0) {
      CMDSTA.reply = chain_first;
      back_to_command(PICK_DIRECTION);
    }
    // Back: the curve leaves the set and a new start is asked.
    eg07(chain_first, 0);
    chain_first = 0;
    ADCOM.select_submode = CHAIN_START;
  }
}

}  // namespace

std::int32_t selection_menu_size(std::int32_t kind) {
  const std::int32_t k = std::abs(kind);
  if (k == 4 || k == 7) return 4;
  if (k == 8) return 10;
  return 2;
}

bool kind_repeats_menu(std::int32_t kind) {
  const std::int32_t k = std::abs(kind);
  return k == 3 || k == 4 || k == 8;
}

std::int32_t selection_menu_options(bool adding) { return menu_for(adding).options.count; }
std::int32_t selection_menu_title_count(bool adding) { return menu_for(adding).title.count; }

std::string_view selection_menu_text(bool adding) {
  const std::string_view all = adding ? SELECT_OPTIONS : UNSELECT_OPTIONS;
  std::size_t end = 0;
  for (std::int32_t k = 0; k < menu_for(adding).options.count && end < all.size(); ++k) end = all.find('*', end) + 1;
  return all.substr(0, end);
}

void reset_selection_menus() {
  size_menus(1);
  chain_first = 0;
  single_string_rule_pick = 0;
}

void run_select_entities_cmd() {
  CMDSTA.saved_option =
      CMDSTA.option_word >= 1 ? CMDSTA.option_word : (ADCOM.select_wanted == 1 ? OPTION_ONE : OPTION_SEVERAL);
  CMDSTA.region_state = 1;
  switch (CMDSTA.select_step) {
    case AFTER_SINGLE:
      if (SELWRK.pick_result == PICK_BACK) forget_selected();
      return run_menu();
    case AFTER_CHAIN:
      if (SELWRK.pick_result == PICK_BACK) forget_selected();
      if (SELWRK.pick_result != PICK_DIRECTION) return run_menu();
      if (take_chain() == Flow::MENU) run_menu();
      return;
    case AFTER_AREA:
      if (ADCOM.select_done == ADCOM.select_wanted) return finish_with_status();
      return run_menu();
    case MENU:
    case CHAIN_CONFIRM:
    case LEVELS_FORM:
    case COLOUR_MENU: return run_menu();
    default: break;
  }
  // First entry.
  ICNTL.select_mode = 1;
  ADCOM.select_done = 0;
  single_string_rule_pick = 0;
  if (ADCOM.select_wanted - ADCOM.select_done != 1) size_menus(ADCOM.select_kind);
  if (std::abs(ADCOM.select_kind) == 2) go_pick(AFTER_CHAIN, CHAIN_START);
  run_menu();
}

void pick_entity_at_crosshair() {
  const std::int32_t submode = ADCOM.select_submode;
  if (submode == CHAIN_START || submode == CHAIN_DIRECTION || submode == CHAIN_NOT_FOUND) return chain_pick();
  single_pick();
}
