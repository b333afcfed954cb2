// The engine's palette and the frame menus that show drawing settings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/window/device_palette.h"

inline constexpr int PALETTE_COLOURS = ENGINE_COLOURS;

// Renames the colour menu items from a "*"-separated list.
void set_colour_menu_names(std::string_view list);
// Rebuilds the line-weight menu.
void set_weight_menu(std::span<const float> weights);
// Fills the "Zoom To" menu with the named views.
void set_zoom_to_menu(std::span<const std::string> names);

// The shell's flag that keeps the first two palette colours in place after
// a drawing is read (nonzero).
std::int32_t palette_exchange_blocked();
