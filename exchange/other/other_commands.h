// CGM and MIF commands that the command entries call.
#pragma once

#include <cstdint>

// FrameMaker MIF output (link 118).
void run_mif_command();
// Clear-text CGM input and output (link 197).
void run_cgm_command();
