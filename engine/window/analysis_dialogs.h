// The dialogs of the geometric analysis in dialog mode: the reference
// origin and tolerances, the 3-D geometry definition and the two results
// dialogs. Plain C++ types only; without a windowed application the two
// questions answer 0 and the results dialogs show nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// What the origin dialog was given and what its OK left.
struct ReferenceOrigin {
  float in_tol = 0, out_tol = 0;  // the tolerances shown first, then those typed
  float x = 0, y = 0;  // the keyed origin (mode 2 only)
};
// The origin mode 1-4 and fields that an OK accepts; 0 and `origin`
// unchanged for Cancel. Touches no shared words.
std::int32_t run_reference_origin_dialog(ReferenceOrigin& origin);

// What the 3-D geometry dialog leaves: the depths only for the projection.
struct SolidDefinition {
  float initial_z = -1, final_z = 1, density = 1;
};
// The construction 1-3, 0 when closed with Esc. Touches no shared words.
std::int32_t run_3d_geometry_dialog(SolidDefinition& definition);

// The read-only results: 13 and 18 values in the orders of the results
// dialogs, `decimals` for every number.
std::int32_t show_2d_analysis_results(std::span<const float, 13> values, std::int32_t decimals);
std::int32_t show_3d_analysis_results(std::span<const float, 18> values, std::int32_t decimals);

// The texts the results dialogs show: a value with `decimals` decimals, and
// the one-line centre of gravity "X  =  x,    Y  =  y" of two flasc texts.
std::string analysis_value_text(float value, std::int32_t decimals);
std::string centre_of_gravity_text(float x, float y, std::int32_t decimals);
