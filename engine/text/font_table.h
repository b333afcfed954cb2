// The font table "cad_fonts" and the stroke fonts it names.
#pragma once

// Loads the font table once a run; its stroke-font files become available
// to text drawing.
void load_font_table();
