// The macro statements' view of entity properties: "property" makes one on
// an entity, "getproperty" reads its texts back and "inqproperty" counts the
// entities that carry a named one. The records are the Property command's
// (engine/modals/property_records.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Gives entity `id` a property `name` (cut to 32 characters, trailing blanks
// dropped) with one value record per text (each cut to 64 characters).
// Every older definition whose name begins with `name` is deleted first, and
// its carriers' counts go down with it. Nothing happens when `id` is not a
// live entity, already carries 7 properties or `name` is blank.
// Writes ENTHDR; journals every change.
void set_property(std::int32_t id, std::string_view name, std::span<const std::string> texts);

// Text `k` of the first definition (in store order) that entity `id`
// carries: k = 1 its name, with " = " and its number when it has one (a real
// at CMDSTA.dim_decimals places); k >= 2 the text of value record k - 1.
// Empty when there is no such text. Reads CMDSTA.dim_decimals.
std::string get_property_text(std::int32_t id, std::int32_t k);

// The number of carriers of the first definition (in store order) whose name
// equals `name`, trailing blanks ignored; 0 when none.
std::int32_t count_property_members(std::string_view name);
