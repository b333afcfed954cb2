// What the surface engines share: construction entities that belong to a
// surface and are not shown or picked on their own.
#pragma once

#include <cstdint>
#include <span>

// Stores a construction entity of `type` (subtype 1, no integer words) with
// ENTHDR.flag_22 set: in the model view when `model` (its reals in model
// coordinates), else in the current view. Returns its id.
// Writes ENTHDR and what eu11 writes.
std::int32_t store_construction_entity(std::int32_t type, std::span<const float> reals, bool model);
