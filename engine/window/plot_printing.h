// Printing a plot file and its preview: what the plot command asks of the
// frame (or, without a frame, of the window layer). No Qt here.
#pragma once

#include <cstdint>
#include <string>

// The path the last file chooser left, and the temporary plot file that the
// frame's Print commands name for the plot command.
extern std::string chosen_file_path;
// The printable width and height of the chosen printer page, inches.
extern float print_page_size[2];
// Copies of the standalone printing (no frame).
extern std::int32_t plot_copies;
// Set by the Cancel button while a plot prints.
extern std::int32_t print_cancelled;

// Without a frame, in turn: the printer choice (CMDSTA.reply 1 on OK, 0 on
// Cancel outside dialog mode; on OK a new temporary name in
// chosen_file_path), printing of the plot file named there (then deleted),
// and the release of the plot-file object.
void choose_plot_printer();
void print_plot_file();
void release_plot_file();
// The plot options dialog of the frame's plot file, or of the standalone one.
void show_plot_options();
