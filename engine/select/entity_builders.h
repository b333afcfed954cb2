// Builders of entities that are made of other entities, which the edit
// journal's replay calls to rebuild what it undoes or redoes.
#pragma once

#include <cstdint>

// Raises the group count of each of the `count` entities listed in
// CONWRK.int_params[1 .. count] and makes the group (type 15) of them; the
// new group is ENTHDR.adcom_last_entity. May end with a transfer that re-enters the
// running command (CMDSTA.link) instead of returning.
void mark_members_grouped(std::int32_t count);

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
