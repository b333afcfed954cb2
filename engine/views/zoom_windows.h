// The named zoom windows of the zoom control command.
#pragma once

#include <cstdint>

constexpr std::int32_t MAX_ZOOM_WINDOWS = 10;
constexpr std::int32_t ZOOM_WINDOW_NAME_CHARS = 16;

struct ZoomWindow {
  char name[ZOOM_WINDOW_NAME_CHARS];  // blank-padded name
  std::int32_t view;  // VIEWST.current_view_number of the view it was defined in
  float box[4];  // minimum X, Y, maximum X, Y in that view's coordinates
};

struct ZoomWindowTable {
  std::int32_t count;  // windows defined, 0 to MAX_ZOOM_WINDOWS
  ZoomWindow windows[MAX_ZOOM_WINDOWS];  // window k at index k - 1
};

extern ZoomWindowTable zoom_window_table;

// Removes window n (1-based); the later ones move up by one. Touches only the
// table.
void delete_zoom_window(std::int32_t n);
