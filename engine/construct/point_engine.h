// The point construction engine, as the pick loop uses it.
#pragma once

#include <cstdint>

// The engine's implicit mode.
constexpr std::int32_t POINT_IMPLICIT = 7;

// Point construction engine: in POINT_IMPLICIT mode puts the implicit point
// of curve `id` nearest the cursor (CMDSTA.pick_point_box, current view) into
// CONREAL.real_params[0..2], in current-view coordinates, and returns.
void build_point_entity(std::int32_t mode, std::int32_t id);
