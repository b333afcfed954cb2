// The dialogs the surface definition commands show in dialog mode instead
// of their questions: the axis of a cylinder or cone, the fillet surface
// options, the sphere, cylinder, torus and cone sizes and the surface path
// counts. Plain C++ types only. Every dialog answers 0 for Cancel and then
// writes nothing; without a windowed application every one answers 0. Words
// are CONREAL.real_params counted from 1.
#pragma once

#include <cstdint>

// "Axis Definition": start choice (1 crosshair, 2 key in, 3 choose point) +
// 4 x end choice (the same and 4 delta). A keyed start goes to words 2-4, a
// keyed end to 5-7; a delta is added to the start words.
std::int32_t run_axis_dialog();
// "Fillet Surface Definition": predefined path + 2 x edge curves + 4 x
// (quadrant choice - 1) + 8 x number of points (above 1). The radius (above
// 0) goes to words 238 and 239.
std::int32_t run_fillet_surface_dialog();
// "Sphere Definition": the centre choice 1-3. Keyed centre in words 1-3,
// radius (above 0) in 4, meridian angles in 5-6 and turn angles in 7-8,
// each end above its start.
std::int32_t run_sphere_dialog();
// "Cylinder Definition": 1 axis by a line, 2 by points. Turn angles in
// words 8-9 (a negative start adds 360 to both; the start must stay below
// the end), radius (above 0) in 10.
std::int32_t run_cylinder_dialog();
// "Torus Definition": the centre choice 1-3. Keyed centre in words 1-3,
// radii (above 0, the smaller first) in 4-5, angles round the tube in 7-8.
std::int32_t run_torus_dialog();
// "Cone Definition": 1 axis by a line, 2 by points. Turn angles in words
// 8-9, small radius (0 or more) in 10, half angle (degrees, above 0 and
// below 90) in 1.
std::int32_t run_cone_dialog();
// "Surface Path Definition" over the four path counts: each at least 2 is
// stored; 1 when "Modify Surfaces?" is ticked, 2 when not.
std::int32_t run_surface_path_dialog(std::int32_t counts[4]);
// "Surface Parameters" of a picked surface: kind 1 (plane, ruled, free
// form), 2 (revolution, cylinder, cone), 3 (tabulated cylinder), 4 (sphere,
// with its radius as the fifth real) or 5 (torus) names the four range
// fields. The path counts must be numbers of at least 2 (one that is not is
// shown as 2 for the user to confirm) and the reals must read. 0 after OK
// (counts and reals written), 1 after Cancel (nothing written).
std::int32_t run_surface_parameters_dialog(std::int32_t kind, std::int32_t counts[4], float reals[5]);
