// Stand-in until font file creation from character files is built: the
// font command's item does nothing and the command shows its menu again.
#include "engine/text/font_file_creation.h"

void create_font_file_from_characters() {}
