// Setting every entity's Z coordinates to 0.
#pragma once

// Journals every entity of a displayable type and sets its Z coordinates
// to 0.
void zero_all_z_coordinates();
