// The bulk-data, CGM, MOSS and MIF commands that engine entries call, which
// the link table wires.
// Qt-free, so that the engine's link table may include it.
#pragma once

// Bulk-data output and input (link 199).
void run_blk_file_command();
// FrameMaker MIF output (link 118).
void run_mif_command();
// CGM input and output (link 197).
void run_cgm_command();
// The MOSS interface: GENIO files written and read, Picard and MOSS
// graphics files read (link 26).
void run_moss_command();
