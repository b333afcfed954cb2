// The named zoom windows of the zoom control command.
#pragma once

#include <cstdint>
#include <iterator>

#include "engine/modals/block_sysmod.h"

constexpr std::int32_t MAX_ZOOM_WINDOWS = 10;
constexpr std::int32_t ZOOM_WINDOW_NAME_CHARS = 16;

// The table itself is SYSMOD.zoom_window_table, saved and retrieved with
// the drawing.
static_assert(sizeof ZoomWindow::name == ZOOM_WINDOW_NAME_CHARS);
static_assert(std::size(ZoomWindowTable{}.windows) == MAX_ZOOM_WINDOWS);

// Marks the table changed and kept with the drawing when it is saved.
// Writes SYSMOD.drawing_modified, SYSMOD.weights_mark.
void keep_zoom_windows_with_drawing();

// Removes window n (1-based); the later ones move up by one. Touches only the
// table.
void delete_zoom_window(std::int32_t n);
