// Entry routine of the bulk-data file link and the CGM and MIF commands that
// engine entries call, which the link table wires.
// Qt-free, so that the engine's link table may include it.
#pragma once

void run_blk_file_command();
// FrameMaker MIF output (link 118).
void run_mif_command();
// CGM input and output (link 197).
void run_cgm_command();
