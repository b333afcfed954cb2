// Font commands that the command entries call.
#pragma once

#include <cstdint>

// run_character_editor: the character editor of link 180 for the font
// command's item in CMDSTA.sub_item (1 create, 2 read, 3 delete a character
// file, 6 the character template), entered again at CMDSTA.step after an
// entity selection. Ends in the font menu (link 179).
void run_character_editor();
