// What the surface commands and engines share: the hand-over words, how a
// pick came back, and construction entities that belong to a surface and
// are not shown or picked on their own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/prompt/prompt_areas.h"

// CONREAL word k of the hand-over, counted from 1 as the commands count them.
inline float& hand_over_word(std::int32_t k) { return CONREAL.real_params[k - 1]; }

// The two surfaces an intersection works on (CONWRK head words 2 and 3).
inline std::int32_t& pair_surface(std::size_t k) { return CONWRK.head[2 + k]; }

// How a pick came back to its command: taken (the id or count in
// CMDSTA.reply), back, or ended (done or a held pick).
enum class PickAnswer { TAKEN, BACK, ENDED };
// Reads CMDSTA.key_status and CMDSTA.pick_pending; writes what pick_counts
// writes.
PickAnswer pick_answer();

// The cursor position of the last answer, in the current view, into
// hand-over words `first` to `first` + 2. Reads CMDSTA.cursor_pixel.
void cursor_into_words(std::int32_t first);

// Stores a construction entity of `type` (subtype 1, no integer words) with
// ENTHDR.flag_22 set: in the model view when `model` (its reals in model
// coordinates), else in the current view. Returns its id.
// Writes ENTHDR and what eu11 writes.
std::int32_t store_construction_entity(std::int32_t type, std::span<const float> reals, bool model);

// Sets the pick filter to admit every surface type (18 to 29) and nothing
// else. Writes CMDSTA.type_mask.
void set_surface_pick_types();

// Asks `prompt` in prompt area `area` (the question area unless given) and
// starts a single pick of a surface (types 18 to 29); the command is
// entered again at `step`. Never returns.
// Writes CMDSTA.type_mask, CMDSTA.pick_mode (1) and what
// start_construction_pick writes.
[[noreturn]] void pick_one_surface(std::int32_t step, std::string_view prompt, PromptArea area = QUESTION_AREA);
