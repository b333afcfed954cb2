// Stand-in until the graphics device is built: the palette is kept here and
// there are no menus to refresh.
#include "shell/palette.h"

#include <algorithm>
#include <array>

#include "engine/exec/system_services.h"

namespace {

std::array<std::int32_t, PALETTE_COLOURS> palette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0xFFD700,
    0x87CEEB, 0xD2B48C, 0xA020F0, 0xFFC0CB, 0xFF1493, 0xFFA500, 0x2E8B57, 0x808080, 0x808080,
    0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080, 0x808080};

}  // namespace

void read_palette_colours(std::span<std::int32_t, PALETTE_COLOURS> colours) {
  std::copy(palette.begin(), palette.end(), colours.begin());
}

void load_palette_colours(std::span<const std::int32_t, PALETTE_COLOURS> colours) {
  std::copy(colours.begin(), colours.end(), palette.begin());
}

void set_colour_menu_names(std::string_view) {}
void set_weight_menu(std::span<const float>) {}
void set_zoom_to_menu(std::span<const std::string>) {}

void timewait(std::int32_t n) { sleep_microseconds(n); }

std::int32_t palette_exchange_blocked() { return 0; }
