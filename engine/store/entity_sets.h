// Entity sets on the store: the bulk-delete candidates, curve chains followed
// from a picked curve or ordered from a given list, and the highlighting of an
// entity with the members of its group or composite curve.
//
// eu18  chain the curves that join a picked curve end to end
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string_view>

// Collects the entities the chosen bulk-delete item (CMDSTA.reply - 4, 1-6;
// a reply below 5 reuses the mode of the previous run) removes, one id a word,
// into a word stream at CMDSTA.work_area_start[1]. `buffer` is the caller's
// one-block stream buffer (CMDSTA.block_words words); its first word is set
// before the stream is opened. The count goes to CONWRK.pick_list[0]; nothing
// is deleted here, because deleting would end the walk.
// Reads CMDSTA.reply, CMDSTA.type_mask, CMDSTA.class_mask, DSPSTA.walk_all
// (restored). Writes CONWRK.pick_list[0], CMDSTA.key_status.
void run_delete_command(std::int32_t* buffer);

// eu18, chain from a picked curve: list[0] holds the picked curve; `count`
// holds the list's capacity on entry and the number of ids chained (the picked
// one included) on return. The chain grows from the end of the curve nearer
// the cursor until it comes back to the other end, no curve continues it or
// the list is full; each curve added is selected and highlighted.
// Reads CMDSTA.cursor_pixel, CMDSTA.type_mask, CMDSTA.class_mask,
// CMDSTA.chord_tolerance, VIEWST.zoom_ratio. Writes selection flags.
void eu18(std::int32_t* list, std::int32_t& count);

// Reorders the `count` ids of `list` into a chain that starts at the list's
// first line (type 2); `count` becomes the chain's length.
// Reads CMDSTA.cursor_pixel, CMDSTA.chord_tolerance, VIEWST.zoom_ratio.
void order_composite_curve_ids(std::int32_t* list, std::int32_t& count);

// Highlights (ICNTL.select_mode 1) or restores (0) entity |id| and, for a
// group or composite curve, each member; strings get their segment marks. A
// positive id also sets or clears its selected flag.
// Reads ICNTL.select_mode, ATTMOD.highlight_mode, CMDSTA.repeat_mode.
// Writes ENTHDR.selected, ENTHDR.adcom_selection_count.
void highlight_entity_and_members(std::int32_t id);

// ---- Decisions of the bulk delete (no shared words unless said) ----

// The levels a level delete takes (0-1023).
struct LevelSet {
  std::bitset<1024> levels;  // bit n: level n is taken
  void add_range(std::int32_t lo, std::int32_t hi) {
    for (std::int32_t n = lo < 0 ? 0 : lo; n <= hi && n < 1024; ++n) levels.set(static_cast<std::size_t>(n));
  }
  bool contains(std::int32_t level) const {
    return level >= 0 && level < 1024 && levels.test(static_cast<std::size_t>(level));
  }
};

// A level typed as a decimal number 0-1023 (blanks around it allowed).
bool parse_level_number(std::string_view text, std::int32_t& level);
// Two levels typed as "n1/n2", both 0-1023; n2 below n1 counts as n1. Adds
// the range to levels; false when the text is not that.
bool parse_level_range(std::string_view text, LevelSet& levels);
// A level list: numbers 0-1023 separated by blanks or commas; false (levels
// unchanged or partly set) when any entry is not a level or there is none.
bool parse_level_list(std::string_view text, LevelSet& levels);

// Entities no bulk delete takes: members (a group count), point records,
// types 16, 17 and 49, and types above 50.
bool never_bulk_deleted(std::int32_t type, std::int32_t group_count);

// The by-type filter: with class_mask[0] nonzero a curve of types 2-5, 8 or 11
// whose bit line_font + 1 is set; otherwise bit type mod 16 of type_mask word
// type div 16.
bool passes_delete_type_filter(std::int32_t type, std::int32_t line_font, const std::int32_t type_mask[4],
                               const std::int32_t class_mask[2]);

// Whether the current entity (ENTHDR) is displayed; a group by its members,
// MIXED when some are and some are not. Reads the members' headers (eu02).
enum class DisplayState { SHOWN, HIDDEN, MIXED };
DisplayState display_state_of_current();

// What a bulk delete collects.
struct DeleteRule {
  enum Kind { SHOWN, HIDDEN, LEVELS } kind = SHOWN;  // displayed, not displayed, or by level
  bool type_filter = false;  // also pass passes_delete_type_filter
  LevelSet levels;  // the levels of a LEVELS rule
};

// Walks the entities (eu01a, under DSPSTA.walk_all as it stands) and hands
// each one the rule takes to `take`; returns how many. Subordinate entities
// are never taken. Reads CMDSTA.type_mask, CMDSTA.class_mask.
std::int32_t collect_delete_candidates(const DeleteRule& rule, const std::function<void(std::int32_t)>& take);
