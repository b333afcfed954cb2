// Builders of entities that are made of other entities, which the edit
// journal's replay calls to rebuild what it undoes or redoes.
#pragma once

#include <cstdint>

// Makes the group (type 15, subtype 1) of the `count` entities listed in
// CONWRK.int_params[1 .. count] and, for each group among them, of its
// members depth first: each listed entity's group count rises by one, one
// already in 7 groups is left out, the list stops at 510. Shows "n Entities
// Now Grouped" and hands the group to the entity-store link, which stores it
// (it becomes ENTHDR.adcom_last_entity) and enters the running command
// (CMDSTA.link) again at its step. Writes ENTHDR (type, subtype, counts) and
// CONWRK.int_params. Never returns.
[[noreturn]] void mark_members_grouped(std::int32_t count);
// The same group stored at once, without the message and the store link;
// the new group is ENTHDR.adcom_last_entity. For the journal's replay, which
// goes on by itself.
void store_group_of_listed(std::int32_t count);

// What store_surface_mesh builds: the type (18-27 or 29), the subtype or
// SURFACE_REPLACE to rebuild `id` in place, the position (from 0) of the four
// state words in the integer data, and the data counts.
inline constexpr std::int32_t SURFACE_REPLACE = -99;
struct SurfaceMeshRequest {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::int32_t state_words_at = 0;
  std::int32_t int_count = 0;
  std::int32_t real_count = 0;
};
// Builds the surface from its integer and real data and stores it: a new
// entity (its id returned) or, for SURFACE_REPLACE, the entity `id`.
void store_surface_mesh(const SurfaceMeshRequest& request, const std::int32_t* ints, const float* reals,
                        std::int32_t& id);
