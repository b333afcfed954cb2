// Stand-in until the frame's menus are built: there are no colour, weight or
// zoom menus to refresh, and nothing blocks the palette exchange.
#include "engine/window/palette.h"

void set_colour_menu_names(std::string_view) {}
void set_weight_menu(std::span<const float>) {}
void set_zoom_to_menu(std::span<const std::string>) {}

std::int32_t palette_exchange_blocked() { return 0; }
