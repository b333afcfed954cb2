// Font files made from character files, as the font command asks for them.
#pragma once

// Gathers the character files of a font into a stroke-font file.
void create_font_file_from_characters();
