// Runners that give large commands their zeroed work arrays.
#pragma once

#include <cstdint>

// Allocates the DXF translator's work arrays; false when they cannot be had.
bool alloc_dxf_work_arrays();
// Runs the DXF translator with its work arrays (link 112).
void run_dxf_with_work_arrays();
// Frees the DXF translator's work arrays.
void free_dxf_work_arrays();
// Hidden-line removal with its work arrays; false when they cannot be had (link 178).
bool run_hidden_line_removal();
