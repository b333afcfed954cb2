// The dialogs the drafting commands show in dialog mode instead of their
// chains of questions. Plain C++ types only; every dialog answers 0 for
// Cancel and then writes nothing.
#pragma once

#include <cstdint>

// run_radial_dimension_dialog: "Radius Dimension", or "Diameter Dimension"
// when `drafting_code` is 37: 1 for OK with the number of places in
// CONWRK.places and the flags word in CONWRK.head[9] (radius: leader tail
// from the end 1, arrow not from the centre 2, centre cross 4096) or
// CONWRK.head[8] (diameter: tail from the end 1, arrows outside 8).
std::int32_t run_radial_dimension_dialog(std::int32_t& drafting_code);

// run_crosshatch_dialog: "Cross Hatching" over the counted material list
// (`count` options, each ended by '*'): 1 for OK with the material in
// CMDSTA.hatch_material, the angle (reduced), distance (at least its least
// value) and the two tolerances in CONREAL.real_params words 1-4, the box
// start values from word 5 and CONWRK.head[3], CONWRK.head[4] cleared.
std::int32_t run_crosshatch_dialog(std::int32_t& count, const char* materials);
