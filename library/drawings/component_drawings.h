// The miscellaneous components' drawings: grease fittings, retaining rings
// and springs. Each reads the part being defined from DELCOM (the view in
// DELCOM.view, the values in the definition's real and integer words),
// draws it about the part origin CONREAL.real_params[0..2] into the part
// list, finishes the placement and shows the part; none returns.
#pragma once

#include <cstdint>

// draw_grease_fitting: DELCOM.library_kind 1 straight, 2 90 degree, 3 45
// degree (any other kind straight); DELCOM.library_subkind 1 1/8-27 NPT,
// otherwise 1/4-28; the view 2 side, otherwise top; the angle DELCOM.size.
// Its dimensions are inches whatever the library's Inch/Metric modal says.
[[noreturn]] void draw_grease_fitting();

// The retaining ring size rows 2-47 (nominal 0.25 to 3.125 inch).
inline constexpr std::int32_t FIRST_RING_ROW = 2;
inline constexpr std::int32_t LAST_RING_ROW = 47;
// Whether the external ring of size row `row` has dimensions (four sizes
// have none). Touches no shared words.
bool external_ring_available(std::int32_t row);

// draw_retaining_ring: the ring of size row `row` (2-47); DELCOM.library_kind
// 2 external, otherwise internal; the view 2 side, otherwise top; the
// angle DELCOM.length.
[[noreturn]] void draw_retaining_ring(std::int32_t row);

// draw_spring: DELCOM.library_kind 2 extension, otherwise compression; the
// view 2 side, otherwise end; coils DELCOM.form_ints[0]; outside diameter
// DELCOM.size, wire diameter DELCOM.length, length DELCOM.angle, angle
// DELCOM.form_reals[0]. The definition has checked the values.
[[noreturn]] void draw_spring();
