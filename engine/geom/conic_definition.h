// Conic data from a stored definition: a general second-degree equation or a
// centred description becomes the 13 real words of a conic arc entity.
#pragma once

#include <cstdint>

// Builds the conic arc described by CONREAL.real_params and CONWRK.conic_kind:
// kind 1, the general equation A x^2 + B x y + C y^2 + D x + E y + F = 0 with
// real parameters 1-6 = A..F; kinds 2 ellipse, 3 parabola, 4 hyperbola, the
// centred form (1 start, 2 end in degrees - the parabola's own parameter for
// the parabola -, 3 a, 4 b, 5 turn angle in degrees, 9-10 centre, 12-13 a
// point near the hyperbola's branch). Real parameter 15 is the depth.
// On success real parameters 1-13 hold the conic's real words 0-12,
// CONWRK.conic_kind the kind (2-4), CONWRK.int_params[0..1] the entity's
// integer words (kind, display segment count, at most 250), CONWRK.head[0]
// the current view, CONWRK.conic_result 1. An equation that is degenerate or
// has no real points sets CONWRK.conic_result to 2 and changes nothing else;
// a parabola whose focal size is below 0.001 ends without any result.
// `flag` becomes 1 when a hyperbola came from the general equation.
// Reads CMDSTA.units_scale, CMDSTA.pi, VIEWST.current_view.
void build_curve_from_stored_params(std::int32_t& flag);
