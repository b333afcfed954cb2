// The engine's palette and the frame menus that show drawing settings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int PALETTE_COLOURS = 27;

// The 27 engine colours as 0xRRGGBB words.
void read_palette_colours(std::span<std::int32_t, PALETTE_COLOURS> colours);
// Sets the 27 engine colours and realises the palette.
void load_palette_colours(std::span<const std::int32_t, PALETTE_COLOURS> colours);

// Renames the colour menu items from a "*"-separated list.
void set_colour_menu_names(std::string_view list);
// Rebuilds the line-weight menu.
void set_weight_menu(std::span<const float> weights);
// Fills the "Zoom To" menu with the named views.
void set_zoom_to_menu(std::span<const std::string> names);

// Waits n / 1000 milliseconds.
void timewait(std::int32_t n);

// The shell's flag that keeps the first two palette colours in place after
// a drawing is read (nonzero).
std::int32_t palette_exchange_blocked();
