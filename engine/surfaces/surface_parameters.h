// "Modify Surface Parameters": which form a surface type is edited in and
// how its values are checked. The decisions here touch no shared words.
#pragma once

#include <array>
#include <cstdint>

// The form (and dialog kind) of a surface type: 252-256 and kinds 1-5; form
// 0 for the types edited without one (23, 28, 29, 30). v_first: the form
// shows Vmin, Vmax before Umin, Umax; v_degrees: V in degrees (and U too for
// kinds 4 and 5); radius: a sphere's fifth value.
struct SurfaceParameterForm {
  std::int32_t form, kind;
  const char* title;
  bool v_first, v_degrees, radius;
};
SurfaceParameterForm surface_parameter_form(std::int32_t type);

// The title the command shows for a surface type ("Plane", "Sphere", ...).
const char* surface_kind_title(std::int32_t type);

// Orders each pair of range values (1-2 and 3-4) low to high; false when a
// pair is then equal or, for a sphere, the radius (value 5) is not above 0.
bool accept_surface_parameters(float r[5], bool sphere);

// The path counts with each raised to at least 2.
std::array<std::int32_t, 4> raised_path_counts(const std::array<std::int32_t, 4>& counts);
