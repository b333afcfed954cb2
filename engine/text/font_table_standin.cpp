// Stand-in until the font table is built: text keeps the built-in fonts.
#include "engine/text/font_table.h"

void load_font_table() {}
