// The dialogs and message boxes the prompt layer shows in dialog mode.
#pragma once

#include <cstdint>
#include <string_view>

// The "Menu Title" list box: the caption, one item per option of a
// '*'-separated list of `count` options, and the buttons "Done" and
// "Cancel". Returns the 1-based item, 0 for Done with no item selected, -1
// for Cancel. The fixed form has a list of fixed height; the other sizes the
// list to the options.
std::int32_t run_menu_list_dialog(std::string_view caption, std::int32_t count, std::string_view options);
std::int32_t run_fixed_menu_list_dialog(std::string_view caption, std::int32_t count, std::string_view options);

// The "Prompt Title" yes/no box with the current message (CMDSTA.last_prompt)
// as caption: sets CMDSTA.reply to 1 for "Yes", 2 for "No" or closed, and
// CMDSTA.key_status to -1.
void run_yes_no_box(std::string_view question);

// Warning boxes captioned "CAD Vek"; '/' in the text becomes a line break.
void show_slash_message_box(std::string_view text);
void show_chain_message_box(std::string_view text);
