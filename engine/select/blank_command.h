// The Blank/Unblank command (link 3, item 1): the rules it decides by, kept
// free of shared words so that they are tested alone. The worker,
// run_blank_cmd, is declared in select_commands.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Items of the "Blank/Unblank" menu (CMDSTA.drafting_kind).
enum BlankItem : std::int32_t {
  BLANK_ALL_OF_A_TYPE = 1,
  BLANK_ALL_EXCEPT_A_TYPE = 2,
  BLANK_ALL = 3,
  BLANK_SELECT_FROM_A_TYPE = 4,
  BLANK_SELECT_FROM_ALL = 5,
  BLANK_ALL_EXCEPT_N1_TO_N2 = 6,
  BLANK_LEVELS_PENS_COLORS = 7,
  UNBLANK_ALL = 8,
  UNBLANK_ALL_OF_A_TYPE = 9,
  UNBLANK_ALL_EXCEPT_A_TYPE = 10,
  UNBLANK_N1_TO_N2 = 11,
  UNBLANK_LEVELS_PENS_COLORS = 12,
  REVERSE_BLANK_STATUS = 13,
};

// The blank flag an item sets: 1 for the blanking items 1-7, 0 for the
// unblanking items 8-12 (13 inverts). Touches no shared words.
std::int32_t blank_target(std::int32_t item);

// The message-line title of record `record` (1-14); empty outside.
std::string_view blank_title(std::int32_t record);

// Whether the type walk takes an entity of `type` and line font `font`:
// with no line font chosen (class mask 0) by its bit in `type_mask` (bit t
// mod 16 of word t div 16, four words); with line fonts chosen by the font's
// bit (font + 1) of `class_mask` on the types that carry a line font, the
// type mask then not consulted. `except` takes the others. Touches no shared
// words.
bool type_walk_takes(std::int32_t type, std::int32_t font, const std::int32_t (&type_mask)[4], std::int32_t class_mask,
                     bool except);

// A pen range as "Range Of Pens" takes it: used only when both lie in 1-8,
// a "to" below "from" raised to "from".
struct PenRange {
  bool used = false;  // false: nothing changes
  std::int32_t from = 0;  // first pen
  std::int32_t to = 0;  // last pen
};
PenRange pen_range(std::int32_t from, std::int32_t to);

// The ids whose blank flag changed, to be drawn or erased one by one; once
// more change than `capacity` holds, the whole screen is repainted instead.
class RedrawList {
 public:
  RedrawList() = default;
  explicit RedrawList(std::int32_t capacity) : capacity_(capacity) {}
  void add(std::int32_t id) {
    if (static_cast<std::int32_t>(ids_.size()) < capacity_)
      ids_.push_back(id);
    else
      full_ = true;
  }
  bool full() const { return full_; }
  const std::vector<std::int32_t>& ids() const { return ids_; }

 private:
  std::int32_t capacity_ = 0;
  std::vector<std::int32_t> ids_;
  bool full_ = false;
};

// How many ids the redraw list holds for the drawing's limit word (its length
// word starts at 10 and an id is added while it is not above the limit),
// held to what the display-id list can take. Touches no shared words.
std::int32_t redraw_list_capacity(std::int32_t limit);
