// The drawing-management front end, the operations menu and the drawing and
// pattern commands that the command entries call.
#pragma once

#include <cstdint>

// The front end of link 0: opens or creates the drawing and sets up the
// session; ends with a transfer into the command loop.
void run_drawing_management();
// The operations menu of link 2, "Select your next operation"; ends with a
// transfer to the chosen command.
void run_drawing_file_menu();
// Resets the drawing-management step to 1 and clears its option words (link
// 1 at step 0).
void reset_drawing_menu();
// Save, save as and release (link 28).
void save_drawing_command();
// The pattern library menu (link 33).
void run_patterns_command();
// "Choose name, select entities and define origin" (link 34).
void define_pattern_command();
// Asks which pattern to retrieve (link 35).
void ask_pattern_to_retrieve();
// Reads the pattern file's blocks into the first scratch area (link 37).
void read_pattern_file();
// Places the retrieved pattern's entities at the indicated origin (link 35).
void place_pattern_entities();
// Shows the pattern library on a cleared screen (link 35, answer 5).
void show_pattern_library();
// Locates the pattern file of the pattern being stored or shown; returns the
// answer of its question (2 replace, 3 keep) or 0.
std::int32_t locate_pattern_file();
// Writes the selected entities as a pattern file (link 36).
void store_pattern_command();
// Command 'Y' (link 89): the link that serves the chosen item of a menu
// page, with the sub-modes that command expects set; below 0 for none.
std::int32_t forward_menu_page_choice();
// Opens the help viewer at ICNTL.help_context (link 132).
void launch_help_viewer();
