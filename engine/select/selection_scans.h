// The scans that select many entities at once (all of a colour, all
// displayed, all on chosen levels) and what window and fence selection share
// with them: the filters, the walk and the taking of a matched entity.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/store/drawing_words.h"

// Word L (from 0) is 1 when level L (of LEVEL_COUNT) is chosen for
// select_on_chosen_levels.
extern std::int32_t chosen_levels[LEVEL_COUNT];

// Which scan filters: the displayed scan also refuses types 14, 16, 17 and 50.
enum class ScanKind { MATCHING, DISPLAYED };

// Whether the entity whose header eu02 left in ENTHDR passes the scan
// filters: no group member or auxiliary entity, the skip-selected rule
// (CMDSTA.skip_selected 1 skips an entity whose selected flag equals
// ICNTL.select_mode; taking out always skips unselected ones), the property
// rule (ICNTL.property_pick_only), the type or line-font masks, types 49 and
// 51-60 never, and planar entities outside the work view only in a parallel
// view while CMDSTA.modal_bits has bit value 16 (arcs exempt for command 18).
bool passes_scan_filters(std::int32_t id, ScanKind kind);

// Counts and records what one scan takes. The count starts from
// ADCOM.select_done; each entity taken is shown selected (or restored) by
// ICNTL.select_mode, enters or leaves the selection set, clears
// CMDSTA.pick_pending and goes by ADCOM.select_list_offset: 1 into
// CMDSTA.reply (the scan then ends), 2 or more into the id list (CONWRK.int_params) from
// entry offset + 1 (taking out closes the gap), 0 appended to the selection
// stream when adding; a negative ADCOM.select_kind nowhere but the set.
class ScanTaker {
 public:
  ScanTaker();
  // False once the wanted count is reached, the id list is full or the
  // single id was given.
  [[nodiscard]] bool more_wanted() const;
  void take(std::int32_t id);
  // ADCOM.select_done = the count when more than one entity was wanted.
  void finish() const;
  [[nodiscard]] std::int32_t count() const { return count_; }

 private:
  std::int32_t count_ = 0;
  bool ended_ = false;
};

// Walks the entities from the newest (hidden, blanked and subordinate ones
// passed over) while the taker wants more, calling `visit` with each id that
// passes the filters; ENTHDR holds its header. DSPSTA.walk_all is restored.
void walk_scan(ScanKind kind, const ScanTaker& taker, const std::function<void(std::int32_t)>& visit);

// The id list lies at the start of CONWRK: entry k (from 1) is the block's
// word k counted from 0, so entries 1-9 are CONWRK.head[1] to [9] and entry
// 10 + j is CONWRK.int_params[j]. Every writer and reader of picked ids goes
// through these.
// The entry, or nullptr outside 1 to id_list_last_entry().
std::int32_t* id_list_entry(std::int32_t k);
// The last entry: the integer data's end, or CMDSTA.id_list_capacity when smaller.
std::int32_t id_list_last_entry();
// The id at entry `offset` + k (k from 1) of a request with list offset
// `offset`; 0 outside the list.
std::int32_t listed_id(std::int32_t offset, std::int32_t k);
// The pick loop counts CONWRK words from 1 over the head and the integer
// data; the word number of entry k there.
constexpr std::int32_t id_list_pick_word(std::int32_t k) { return k + 1; }

// Selects (or takes out) every entity of colour SELWRK.mode_value.
void select_all_of_colour();
// Selects (or takes out) every displayed entity that passes the filters.
void select_all_displayed();
// Link 90: selects (or takes out) every entity on a chosen level, then the
// selection command goes on.
void select_on_chosen_levels(std::int32_t* work);
