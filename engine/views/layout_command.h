// The view layout command's decisions that touch no shared words: the slots
// of a four-view choice and the viewport under a position.
#pragma once

#include <cstdint>

// The slots of a four-view choice keyed as (upper left, lower left, upper
// right, lower right): taken in the order upper left, lower left, lower
// right, upper right; values below 0 or above `defined` are dropped and the
// rest fill slots 1 upward (a 0 stays, an empty slot). Returns the number
// kept; slots past it are not written.
std::int32_t four_view_slots(const std::int32_t values[4], std::int32_t defined, std::int32_t slots[4]);

// The first of `count` view-table entries (five words each) whose viewport
// box, grown by 24 pixels on every side, holds `pixel`; 0 when none does.
std::int32_t viewport_entry_at(const std::int32_t* table, std::int32_t count, const std::int32_t pixel[2]);

// The preset four-view choices of items 5-7 as (upper left, lower left,
// upper right, lower right); false for any other item.
bool preset_four_views(std::int32_t item, std::int32_t values[4]);
