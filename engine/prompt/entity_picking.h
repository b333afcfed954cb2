// Interactive entity selection: the selection request a command states and
// the pick loop that the pick at the crosshair runs.
//
// ig10  state a selection request and hand over to the selection links
// ig09  the pick loop
#pragma once

#include <cstdint>
#include <span>

#include "engine/prompt/prompt_record.h"

// ig10, selection request: `count` the most entities wanted, `mode` 1 a pick
// at the crosshair (any other value the selection-modes menu), `kind` where
// the ids go, `list` the request's fourth word. Stores them in
// ADCOM.select_wanted, ADCOM.select_kind, ADCOM.select_list_offset and
// ADCOM.select_extra and never returns: the command's link becomes the
// return link and the selection links enter it again at its step.
// Reads CMDSTA.link, CMDSTA.force_select_menu. Writes CMDSTA.previous_link,
// CMDSTA.select_step (1), CMDSTA.pick_pending (1) and, for a pick at the
// crosshair, ICNTL.select_mode (1), ADCOM.select_done (0) and
// ADCOM.select_submode (2).
[[noreturn]] void ig10(std::int32_t count, std::int32_t mode, std::int32_t kind, std::int32_t list);

// ig09, pick loop: `list` 0 picks one entity (its id in CMDSTA.reply), -n up
// to n entities without a list, k > 0 up to the number in CONWRK word k,
// storing the ids in words k, k+1, ... (CONWRK words counted from 1: words
// 1-10 the head, 11 on the integer data). Otherwise CMDSTA.reply is the
// number picked, and -2 when the filter admits nothing. CMDSTA.key_status: 1
// done, 0 back with nothing to take back, -1 after a pick; a pick that finds
// nothing ends the loop with CMDSTA.pick_missed 1 and CMDSTA.pick_pending 1.
// 'X' makes a point on the work plane and 'I' an implicit point on a curve;
// both end their creation through eg08 (no return), and the command calls
// ig09 again, which goes on with the new point (SYSMOD.pick_resume). Tab
// transfers to link 48.
// Reads and writes CMDSTA.type_mask and CMDSTA.class_mask (restored), the
// pick words of CMDSTA, SYSMOD.pick_preset, SYSMOD.pick_resume,
// ICNTL.select_mode, CMDSTA.cursor_pixel, CMDSTA.pick_point_box, the grid
// words of SYSMOD and ATTMOD, ATTMOD.highlight_mode,
// ATTMOD.implicit_point_mode, ENTHDR, CONWRK. Writes CMDSTA.reply,
// CMDSTA.key_status, CMDSTA.option_word (0), CMDSTA.input_mask.
void ig09(PromptRef prompt, std::int32_t list);

// The three slots of implicit points (0 free) and the turn index of the slot
// reused when all three are in use.
struct ImplicitPointSlots {
  std::int32_t slot[3] = {0, 0, 0};  // ids of the temporary point entities
  std::int32_t turn = 2;  // slot reused next, 2 at program start
};
extern ImplicitPointSlots implicit_point_slots;
// Whether slot entity `id` is still one of the temporary points: a live
// point entity whose flag 22 is set. Reads the entity; writes ENTHDR.
bool implicit_slot_point_alive(std::int32_t id);

// ---- The loop's decisions (no shared words) ----

// The slot a new implicit point takes: the first free one in the order 2, 1,
// 0; -1 when all three are in use.
std::int32_t free_implicit_slot(const ImplicitPointSlots& slots);
// The turn after reusing slot `turn`: 2, 0, 1, 2, ...
std::int32_t next_implicit_turn(std::int32_t turn);

// Takes `id` out of the first `count` entries of `ids`: the later entries
// move down one place. Returns the new count (count when id is not there).
std::int32_t remove_picked_id(std::span<std::int32_t> ids, std::int32_t count, std::int32_t id);

// CONWRK word k (from 1), or nullptr outside the block's integer words.
std::int32_t* conwrk_word(std::int32_t k);
// The number of CONWRK words from word k to the last integer word.
std::int32_t conwrk_words_from(std::int32_t k);
