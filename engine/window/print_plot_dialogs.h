// The dialogs of the plot and print command in dialog mode, its file
// choosers and the screen copy's chooser. Plain C++ types only; a dialog
// that cannot be shown (no window system) answers Cancel.
#pragma once

#include <cstdint>
#include <string>

// "Plot Output": the output name in and out (an empty name shows
// chosen_file_path), and the pen array: the weight and fill pen sizes
// (inches), then the two sizes as keyed (drawing units). 0 on Cancel, else
// the terminate bit (1) plus 2 x the origin choice (1 crosshair, 2 keyed,
// 3 chosen point, 4 lower-left corner). Writes the plot words on OK.
std::int32_t ask_plot_output(std::string& name, float (&pens)[4]);
// "Printer/Plotter Output Control": as "Plot Output" without name and paper;
// the name becomes chosen_file_path. 0 on Cancel, else 1 + 2 x origin
// choice + 32 x the colour flag (CMDSTA.gui_item on OK).
std::int32_t ask_printer_output_control(std::string& name, float (&pens)[4]);
// "Gerber Output", with the Gerber pen sizes (inches: pens 1-8, fill pens
// 1 and 2, pens 9-16), which it only shows. Result as "Plot Output".
std::int32_t ask_gerber_output(std::string& name, const float (&gerber_pens)[18]);
// The continuation dialog for the open plot file: 1 Continue, 3 Terminate,
// 2 Cancel.
std::int32_t ask_plot_continuation(const std::string& name);

// The save chooser of plot files and the open chooser of plot files to read;
// the Gerber output chooser (owned by the main window); the bitmap chooser of
// the screen copy. True with the chosen path, false on Cancel.
bool choose_plot_file_to_write(std::string& path);
bool choose_plot_file_to_read(std::string& path);
bool choose_gerber_file(std::string& path);
bool choose_bitmap_file(std::string& path);
// The open chooser of a DXF file to read, "Enter DXF File Name"; the file
// must exist.
bool choose_dxf_input_file(std::string& path);
// The save chooser "DXF Output File", starting from the name in `path`; it
// asks before an existing file is overwritten.
bool choose_dxf_output_file(std::string& path);
