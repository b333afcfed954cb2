// The Blank/Unblank command (link 3, item 1): hides entities without
// deleting them and shows them again.
//
// Sections: rules without shared words; the command's state; changing one
// entity; the walks of each item; the redisplay (entity by entity through
// the display passes, which come back at steps 13 and 14); the worker.
#include "engine/select/blank_command.h"

#include <algorithm>
#include <array>

#include "engine/display/screen_layer.h"
#include "engine/display/type_chooser.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/display_id_list.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- Rules

std::int32_t blank_target(std::int32_t item) { return item >= 1 && item <= 7 ? 1 : 0; }

std::string_view blank_title(std::int32_t record) {
  static constexpr std::array<std::string_view, 14> TITLES = {
      "Blank - All Of A Type",       "Blank - All Except A Type",   "Blank - Select From A Type",
      "Blank - Select From All",     "Blank - All Except N1 To N2", "Blank - Levels (Layers)",
      "Blank - Pen Numbers",         "Blank - Single Color",        "Unblank - All Of A Type",
      "Unblank - All Except A Type", "Unblank - N1 To N2",          "Unblank - Levels (Layers)",
      "Unblank - Pen Numbers",       "Unblank - Single Color",
  };
  if (record < 1 || record > 14) return {};
  return TITLES[static_cast<std::size_t>(record - 1)];
}

bool type_walk_takes(std::int32_t type, std::int32_t font, const std::int32_t (&type_mask)[4], std::int32_t class_mask,
                     bool except) {
  if (class_mask == 0) {
    const bool bit = type >= 0 && type < 64 && ((type_mask[type / 16] >> (type % 16)) & 1) != 0;
    return except ? !bit : bit;
  }
  const std::int32_t f = font + 1;
  const bool font_bit = f >= 0 && f < 32 && ((class_mask >> f) & 1) != 0;
  const bool matches = font_bit && carries_line_font(type);
  if (except) return type >= TYPE_PROPERTY || !matches;
  return type < TYPE_PROPERTY && matches;
}

PenRange pen_range(std::int32_t from, std::int32_t to) {
  PenRange r;
  if (from < 1 || from > 8 || to < 1 || to > 8) return r;
  r.used = true;
  r.from = from;
  r.to = std::max(to, from);
  return r;
}

std::int32_t redraw_list_capacity(std::int32_t limit) { return std::clamp(limit - 9, 0, DISPLAY_ID_LIST_SIZE); }

namespace {

// ---- The command's state, kept across the selection and the display passes

enum BlankStep : std::int32_t {
  STEP_START = 1,
  STEP_SELECTION = 3,
  STEP_REDISPLAYED = 13,
  STEP_ENTITY_ERASED = 14,
};

struct BlankWork {
  std::int32_t item = 0;  // the menu item
  std::int32_t target = 0;  // the blank flag the item sets
  RedrawList listed;  // entities to redisplay
  std::int32_t kept_last = 0;  // ENTHDR.adcom_last_entity kept over the redisplay
  std::size_t next = 0;  // next entity of the erase loop
};

BlankWork work;

constexpr std::int32_t ENTRY_ERROR_NEGATIVE = 23;

void show_title(std::int32_t record) {
  Prompt36 title(blank_title(record));
  ig01(MESSAGE_AREA, title);
}

bool interrupted() {
  if (ICNTL.abort_request != 1) return false;
  ICNTL.abort_request = 0;
  return true;
}

// ---- Changing one entity

// Gives entity `id` the blank flag `value` with a journal record; false when
// it had it already.
bool set_blank(std::int32_t id, std::int32_t value) {
  eu02(id);
  if (ENTHDR.flag_18 == value) return false;
  write_journal_record('P', id, 1);
  eu02(id);
  ENTHDR.flag_18 = value;
  eu03(id);
  return true;
}

// Changes `id` and lists it; a group or composite curve also changes and
// lists its members (and is listed itself only when `list_owner`).
void change_with_members(std::int32_t id, bool list_owner) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  std::vector<std::int32_t> members;
  if (type == TYPE_GROUP || type == TYPE_COMPOSITE) members = current_member_ids();
  if (set_blank(id, work.target) && (list_owner || members.empty())) work.listed.add(id);
  for (std::int32_t m : members) {
    if (!is_live_entity(m)) continue;
    if (set_blank(m, work.target)) work.listed.add(m);
  }
}

// Visits every entity the command may change, oldest first, with ENTHDR
// unpacked. The ids are gathered first: the changes write journal records,
// which must not disturb a walk in progress. An interrupt request ends it.
template <typename Visit>
void walk_entities(Visit visit) {
  const std::vector<std::int32_t> ids = walked_entity_ids(WalkOrder::OLDEST_FIRST, false, [](std::int32_t) {
    return ENTHDR.flag_22 == 0 && !is_untouchable_type(ENTHDR.entity_type);
  });
  for (std::int32_t each : ids) {
    if (interrupted()) break;
    eu02(each);
    visit(each);
  }
}

// ---- The walks

void type_walk(bool except) {
  std::int32_t mask[4];
  std::copy(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), mask);
  const std::int32_t class_mask = CMDSTA.class_mask[0];
  walk_entities([&](std::int32_t id) {
    if (!type_walk_takes(ENTHDR.entity_type, ENTHDR.field_26_31, mask, class_mask, except)) return;
    const bool group = ENTHDR.entity_type == TYPE_GROUP;
    if (set_blank(id, work.target) && !group) work.listed.add(id);
  });
  eg02(0);
}

bool any_mask_set() {
  return std::any_of(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), [](std::int32_t w) { return w != 0; }) ||
         CMDSTA.class_mask[0] != 0;
}

// Asks the types; false when the command is to end.
bool ask_types() {
  choose_entity_filter();
  return CMDSTA.key_status != 0;
}

void all_walk() {
  walk_entities([&](std::int32_t id) {
    const bool group = ENTHDR.entity_type == TYPE_GROUP;
    if (group && ENTHDR.flag_17 == 1) {
      ENTHDR.flag_17 = 0;
      eu03(id);
    }
    if (set_blank(id, work.target) && !group && work.item == UNBLANK_ALL) work.listed.add(id);
  });
  if (work.item == BLANK_ALL) clear_graphics_area(CMDSTA.display_mode != 9 && CMDSTA.display_mode != 10);
}

void selection_walk() {
  std::vector<std::int32_t> selected;
  walk_entities([&](std::int32_t id) {
    if (ENTHDR.selected == 1) selected.push_back(id);
  });
  for (std::int32_t id : selected) {
    eu04(id);
    const std::int32_t type = ENTHDR.entity_type;
    std::vector<std::int32_t> members;
    if (type == TYPE_GROUP || type == TYPE_COMPOSITE) members = current_member_ids();
    // The selection marker goes with the picture it marks.
    const std::int32_t pixel[2] = {ENTHDR.field_w4_a, ENTHDR.field_w4_b};
    if (type == TYPE_LINE_ARC_STRING)
      remark_string_midpoints(id);
    else if (ATTMOD.highlight_mode != 1 && members.empty())
      draw_cursor_marker(pixel, 8);
    write_journal_record('P', id, 1);
    eu02(id);
    ENTHDR.selected = 0;
    if (ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
    ENTHDR.flag_18 = 1;
    eu03(id);
    if (members.empty()) work.listed.add(id);
    for (std::int32_t m : members) {
      if (!is_live_entity(m)) continue;
      if (ATTMOD.highlight_mode == 1) gru12a(m, -1);
      if (set_blank(m, 1)) work.listed.add(m);
    }
  }
}

// Form 45 until the second number is not below the first; false on back.
bool ask_sequence_range(std::int32_t& n1, std::int32_t& n2) {
  for (;;) {
    std::int32_t in[2] = {0, 0};
    std::int32_t out[2] = {0, 0};
    float reals[2] = {0, 0};
    key_in_numbered_form(45, FORM_MODE_EDIT, in, reals, out, reals);
    if (CMDSTA.key_status >= 0) return false;
    if (out[0] < 0 || out[1] < 0) {
      CMDSTA.step = STEP_START;
      go_to_link_with_option(ENTRY_ERROR_NEGATIVE);
    }
    if (out[1] >= out[0]) {
      n1 = out[0];
      n2 = out[1];
      return true;
    }
  }
}

void sequence_walk(std::int32_t n1, std::int32_t n2) {
  const bool inside_wanted = work.item == UNBLANK_N1_TO_N2;
  walk_entities([&](std::int32_t id) {
    const bool inside = ENTHDR.seq_no >= n1 && ENTHDR.seq_no <= n2;
    if (inside != inside_wanted) return;
    if (ENTHDR.entity_type == TYPE_GROUP) {
      const bool was_blanked = ENTHDR.flag_18 == 1;
      if (set_blank(id, work.target) && was_blanked) {
        eu02(id);
        ENTHDR.flag_17 = 0;
        eu03(id);
      }
      return;
    }
    if (set_blank(id, work.target)) work.listed.add(id);
  });
}

// Levels, pens and colours: walks with the test `takes`; members of groups
// and composite curves follow when `members_follow`.
template <typename Takes>
void attribute_walk(bool top_level_only, bool members_follow, Takes takes) {
  std::vector<std::int32_t> chosen;
  walk_entities([&](std::int32_t id) {
    if (top_level_only && ENTHDR.field_w3_10 != 0) return;
    if (takes()) chosen.push_back(id);
  });
  for (std::int32_t id : chosen) {
    if (members_follow) {
      change_with_members(id, true);
    } else if (set_blank(id, work.target)) {
      work.listed.add(id);
    }
  }
}

// A list form (46 levels, 48 pens): the flags of the numbers keyed; false
// on back or done.
bool ask_number_list(std::int32_t form, std::int32_t shown, std::vector<std::int32_t>& flags) {
  std::int32_t in[1] = {shown};
  float reals[1] = {0};
  flags.assign(1024, 0);
  key_in_numbered_form(form, FORM_MODE_NUMBER_LIST, in, reals, flags.data(), reals);
  return CMDSTA.key_status < 0;
}

bool ask_pair(std::int32_t form, std::int32_t& a, std::int32_t& b) {
  std::int32_t in[2] = {0, 0};
  std::int32_t out[2] = {0, 0};
  float reals[2] = {0, 0};
  key_in_numbered_form(form, FORM_MODE_EDIT, in, reals, out, reals);
  if (CMDSTA.key_status >= 0) return false;
  a = out[0];
  b = out[1];
  return true;
}

bool flag_set(const std::vector<std::int32_t>& flags, std::int32_t k) {
  return k >= 0 && k < static_cast<std::int32_t>(flags.size()) && flags[static_cast<std::size_t>(k)] != 0;
}

// The "Levels/Pens/Colors" sub-menu; returns when the walk is done or the
// command is to end.
void levels_pens_colours() {
  const bool blanking = work.item == BLANK_LEVELS_PENS_COLORS;
  const std::int32_t offset = blanking ? 0 : 6;
  static Prompt36 blank_menu_title("Blank Levels/Pens/Colors");
  static Prompt36 unblank_menu_title("Unblank Levels/Pens/Colors");
  static OptionList<120> blank_menu(5, "Individual Levels*Range Of Levels*Individual Pens*Range Of Pens*Single Color*");
  static OptionList<120> unblank_menu(5,
                                      "Individual Levels*Range Of Levels*Individual Pens*Range Of Pens*Single Color*");
  Prompt36& title = blanking ? blank_menu_title : unblank_menu_title;
  OptionList<120>& options = blanking ? blank_menu : unblank_menu;
  for (;;) {
    ask_menu_with_file(2, work.item, 0, 0, title, options);
    if (CMDSTA.key_status >= 0) return;
    std::int32_t line = CMDSTA.reply;
    if (line < 1 || line > 5) line = 1;
    ICNTL.help_context = help_for_answer(HELP_BLANK + HELP_PER_ITEM * work.item, line);
    switch (line) {
      case 1: {
        show_title(6 + offset);
        std::vector<std::int32_t> flags;
        if (!ask_number_list(46, ADCOM.current_level, flags)) return;
        attribute_walk(true, true, [&] { return flag_set(flags, ENTHDR.level); });
        return;
      }
      case 2: {
        show_title(6 + offset);
        std::int32_t from = 0, to = 0;
        if (!ask_pair(47, from, to)) return;
        to = std::max(to, from);
        attribute_walk(true, true, [&] { return ENTHDR.level >= from && ENTHDR.level <= to; });
        return;
      }
      case 3: {
        show_title(7 + offset);
        std::vector<std::int32_t> flags;
        if (!ask_number_list(48, ADCOM.current_pen + 1, flags)) return;
        attribute_walk(true, false, [&] { return ENTHDR.pen + 1 <= 16 && flag_set(flags, ENTHDR.pen + 1); });
        return;
      }
      case 4: {
        show_title(7 + offset);
        std::int32_t from = 0, to = 0;
        if (!ask_pair(49, from, to)) return;
        const PenRange r = pen_range(from, to);
        if (!r.used) return;
        attribute_walk(false, false, [&] { return ENTHDR.pen + 1 >= r.from && ENTHDR.pen + 1 <= r.to; });
        return;
      }
      default: {
        static Prompt36 blank_colour_title("Blank Single Color");
        static Prompt36 unblank_colour_title("Unblank Single Color");
        static OptionList<160> colours(15,
                                       "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*"
                                       "Deep Pink*Orange*Sea Green*Black*");
        if (ICNTL.dialog_mode == 1) show_title(8 + offset);
        ask_menu_choice(blanking ? blank_colour_title : unblank_colour_title, colours);
        if (CMDSTA.key_status == 0) continue;
        if (CMDSTA.key_status > 0) return;
        const std::int32_t chosen = CMDSTA.reply;
        attribute_walk(false, false, [&] { return ENTHDR.colour + 1 == chosen; });
        return;
      }
    }
  }
}

void reverse_walk() {
  ICNTL.help_context = HELP_BLANK_REVERSE;
  std::vector<std::int32_t> groups;
  walk_entities([&](std::int32_t id) {
    const bool group = ENTHDR.entity_type == TYPE_GROUP;
    if (group) groups.push_back(id);
    if (group && ENTHDR.flag_18 == 0) return;
    (void)set_blank(id, ENTHDR.flag_18 == 1 ? 0 : 1);
  });
  // A group whose members are all blanked is blanked with them.
  for (std::int32_t g : groups) {
    eu04(g);
    const std::vector<std::int32_t> members = current_member_ids();
    const bool all_blanked = !members.empty() && std::all_of(members.begin(), members.end(), [](std::int32_t m) {
      if (!is_live_entity(m)) return true;
      eu02(m);
      return ENTHDR.flag_18 == 1;
    });
    if (all_blanked) (void)set_blank(g, 1);
  }
  work.kept_last = ENTHDR.adcom_last_entity;
  CMDSTA.step = STEP_REDISPLAYED;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}

// ---- Redisplay and the end

void end_command() {
  CMDSTA.step = STEP_START;
  DSPSTA.walk_all = 0;
  ig08(CLEAR_MESSAGE_LINE);
  // Each blanked picture was drawn in the background colour over the pixels
  // it shared with the grid and the curves it crossed: the views are drawn
  // whole, and the operations menu follows the redraw as it follows the end.
  redraw_if_erased(LINK_OPERATIONS_MENU);
}

// Erases the listed entities one by one from `work.next` (each round trip
// through the display pass comes back at step 14), then returns.
void erase_listed() {
  const std::vector<std::int32_t>& ids = work.listed.ids();
  while (work.next < ids.size()) {
    std::int32_t id = ids[work.next];
    ++work.next;
    if (!is_live_entity(id)) continue;
    eu02(id);
    ENTHDR.flag_18 = 0;
    eu03(id);
    erase_image_then(id, STEP_ENTITY_ERASED);
  }
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
}

// Shows the outcome of a walk: returns when the command is to end.
void redisplay() {
  const auto n = static_cast<std::int32_t>(work.listed.ids().size());
  CMDSTA.step = STEP_START;
  if (n == 0 && !work.listed.full()) return;
  const std::vector<std::int32_t>& ids = work.listed.ids();
  std::copy(ids.begin(), ids.end(), display_id_list);
  work.kept_last = ENTHDR.adcom_last_entity;
  CMDSTA.step = STEP_REDISPLAYED;
  if (work.listed.full()) {
    if (CMDSTA.display_mode == 9) repntd();
    repnt();
    ENTHDR.adcom_last_entity = work.kept_last;
    return;
  }
  if (work.target == 1) {
    work.next = 0;
    erase_listed();
    ENTHDR.adcom_last_entity = work.kept_last;
    return;
  }
  std::int32_t count = -n;
  eg08(count);
}

// The first entry: the item's question and walk.
void start_item() {
  work = BlankWork{};
  work.item = CMDSTA.drafting_kind;
  work.target = blank_target(work.item);
  work.listed = RedrawList(redraw_list_capacity(ADCOM.redraw_list_limit));
  CMDSTA.skip_selected = 1;
  eg01a();
  eg02(0);
  ICNTL.help_context = HELP_BLANK + HELP_PER_ITEM * work.item;
  switch (work.item) {
    case BLANK_ALL_OF_A_TYPE:
    case UNBLANK_ALL_OF_A_TYPE:
      show_title(work.item == BLANK_ALL_OF_A_TYPE ? 1 : 9);
      CMDSTA.option_word = work.item == BLANK_ALL_OF_A_TYPE ? 40 : 41;
      CMDSTA.step = 4;
      if (!ask_types()) return;
      type_walk(false);
      break;
    case BLANK_ALL_EXCEPT_A_TYPE:
    case UNBLANK_ALL_EXCEPT_A_TYPE:
      show_title(work.item == BLANK_ALL_EXCEPT_A_TYPE ? 2 : 10);
      CMDSTA.option_word = work.item == BLANK_ALL_EXCEPT_A_TYPE ? 42 : 43;
      CMDSTA.step = 5;
      if (!ask_types() || !any_mask_set()) return;
      type_walk(true);
      break;
    case BLANK_ALL:
    case UNBLANK_ALL: all_walk(); break;
    case BLANK_SELECT_FROM_A_TYPE:
    case BLANK_SELECT_FROM_ALL:
      if (work.item == BLANK_SELECT_FROM_A_TYPE) {
        show_title(3);
        CMDSTA.option_word = 44;
        CMDSTA.step = 2;
        if (!ask_types() || !any_mask_set()) return;
      } else {
        eg02(1);
      }
      CMDSTA.step = STEP_SELECTION;
      show_title(work.item == BLANK_SELECT_FROM_A_TYPE ? 3 : 4);
      CMDSTA.option_word = 39;
      ig10(SELECT_ANY_NUMBER, SELECT_FULL_MENU_NO_IDS, 0, 0);
    case BLANK_ALL_EXCEPT_N1_TO_N2:
    case UNBLANK_N1_TO_N2: {
      CMDSTA.step = 6;
      show_title(work.item == BLANK_ALL_EXCEPT_N1_TO_N2 ? 5 : 11);
      std::int32_t n1 = 0, n2 = 0;
      if (!ask_sequence_range(n1, n2)) return;
      sequence_walk(n1, n2);
      break;
    }
    case BLANK_LEVELS_PENS_COLORS:
    case UNBLANK_LEVELS_PENS_COLORS:
      CMDSTA.step = 7;
      levels_pens_colours();
      break;
    case REVERSE_BLANK_STATUS: reverse_walk(); return;
    default: return;
  }
  redisplay();
}

}  // namespace

void run_blank_cmd() {
  const std::int32_t item = CMDSTA.drafting_kind;
  if (item >= UNBLANK_ALL && item <= REVERSE_BLANK_STATUS) DSPSTA.walk_all = 1;
  switch (CMDSTA.step) {
    case STEP_SELECTION:
      if (CMDSTA.key_status == 0) {
        eg01();
        break;
      }
      if (CMDSTA.reply > 0) {
        DSPSTA.walk_all = 1;
        selection_walk();
        DSPSTA.walk_all = 0;
      }
      redisplay();
      break;
    case STEP_ENTITY_ERASED: {
      const std::vector<std::int32_t>& ids = work.listed.ids();
      if (work.next >= 1 && work.next <= ids.size()) {
        const std::int32_t id = ids[work.next - 1];
        if (is_live_entity(id)) {
          eu02(id);
          ENTHDR.flag_18 = 1;
          eu03(id);
        }
      }
      erase_listed();
      ENTHDR.adcom_last_entity = work.kept_last;
      break;
    }
    case STEP_REDISPLAYED: ENTHDR.adcom_last_entity = work.kept_last; break;
    default: start_item(); break;
  }
  end_command();
}
