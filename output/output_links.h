// Plot, print and output-file commands that the command entries call, which
// the link table wires. Qt-free, so that the engine's link table may include it.
#pragma once

#include <cstdint>

// Plot/Print (link 102).
void run_plot_command();
// PATRAN neutral file (link 43).
void write_patran_file();
// PCL5 output (link 44).
void write_pcl5_file();
// PostScript/EPS output (link 44, item 2).
void write_postscript_file();
// PDF output (link 44, item 18).
void write_pdf_file();
// Interleaf output (link 51).
void write_interleaf_file();
// Reads a Point Line 2D drawing (link 88).
void read_point_line_file();
// Reads a Gerber file (link 114, item 8).
void import_gerber_file();
// Reads an HP-GL or PCL5/HP-GL/2 file (link 114, item 9).
void import_hpgl_file();
// "Read Plot File" (link 114, item 10) is import_plot_file, declared with the
// Output menu's items (engine/modals/modal_commands.h).
