// The drawing-management front end, the operations menu and the drawing and
// pattern commands that the command entries call.
#pragma once

#include <cstddef>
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
// The Pattern Management items (link 33): the name, listing, deletion,
// library, level rule and mirroring question; hands creation to link 34 and
// retrieval to link 35.
void run_patterns_command();
// The entities and origin of a new pattern (link 34).
void define_pattern_command();
// The retrieval's questions: group, scale and angle, location, mirroring
// (link 35).
void ask_pattern_to_retrieve();
// Reads the pattern into the drawing at the placement (link 37).
void read_pattern_file();
// Whether the placement just finished was the clipboard's paste; the
// answer is given once. Touches no shared words.
bool take_paste_placement();
// Turns and mirrors the read entities and draws them, a batch a call (link 35).
// Reads ADCOM.batch_limit.
void place_pattern_entities();
// How many of the `left` read entities one placement pass takes: at most
// `limit` (ADCOM.batch_limit, kept with the drawing) and at most the display
// list's room; a limit below 1 (a damaged drawing) takes the list's room.
// Touches no shared words.
std::size_t pattern_batch_size(std::size_t left, std::int32_t limit);
// Lists the current pattern library (the continuation menu's answer 5).
void show_pattern_library();
// Whether the current pattern's file exists: 2 it does, 1 it does not.
std::int32_t locate_pattern_file();
// Writes the listed entities as the current pattern (link 36).
void store_pattern_command();
// Command 'Y' (link 89): the link that serves the chosen item of a menu
// page, with the sub-modes that command expects set; below 0 for none.
std::int32_t forward_menu_page_choice();
// The help viewer at ICNTL.help_context (link 132) is in help_viewer.h.
void launch_help_viewer();
