// Fitting a window of view coordinates into the graphics area, zooming
// relative to the screen, and the automatic extents (auto max-min).
//
// vz05  auto max-min step machine (returns to the command loop)
#pragma once

#include <cstdint>

// What a zoom relative to the screen does: the factor f and the pixel p
// that comes to the centre; reset when the zoom is a refit instead. An
// invalid box (kind 9 of zero width or height) gives valid = false.
struct ScreenZoom {
  bool reset = false;
  bool valid = true;
  float factor = 1.0f;
  std::int32_t point[2] = {0, 0};
};

// The zoom of `kind` for a box (x1, y1, x2, y2 pixels) and a factor, in an
// area of sw x sh pixels whose centre is `centre`. Touches no shared words.
ScreenZoom screen_zoom_for(std::int32_t kind, const std::int32_t box[4], float factor, const std::int32_t centre[2],
                           float sw, float sh);

// The scale and centring offsets that fit window (xmin, ymin, xmax, ymax)
// into the area, magnitudes taken or not. Touches no shared words but the
// default scale passed in.
struct WindowFit {
  float scale = 0.0f;
  float offset[2] = {0.0f, 0.0f};
};
WindowFit fit_of_window(const float window[4], const std::int32_t area_min[2], const std::int32_t area_max[2],
                        float default_scale, bool magnitude);

// The echo words a zoom keeps while it runs: the zoom command saves them
// when it starts a zoom (its menu, the wheel, the middle button) and the
// closing of a zoom or an auto max-min puts them back (once: held is then
// cleared), so that the interrupted command finds its echo again.
struct SavedInputModes {
  bool held = false;
  std::int32_t menu_mode = 0;  // SYSMOD.menu_mode
  std::int32_t drag_echo = 0;  // ICNTL.drag_echo
};
extern SavedInputModes saved_input_modes;
// Saves SYSMOD.menu_mode and ICNTL.drag_echo into saved_input_modes.
void save_input_modes();

// zoom_about_screen_point: zooms by kind (1 refit, 2 pan to a pixel, 3-5
// about a pixel, 6-8 about the centre, 9 to a box) and repaints through the
// command loop (repntd first in display mode 9). The echo words come back
// from saved_input_modes (the echo mode unless a middle-button drag runs)
// and the echo's anchor follows the tracked point. Writes VIEWST zoom words,
// CMDSTA.view_zoomed, CMDSTA.link, DSPSTA.rebuild_display_list,
// SYSMOD.view_changed, SYSMOD.drawing_modified, SYSMOD.menu_mode,
// SYSMOD.echo_anchor, ICNTL.drag_echo.
void zoom_about_screen_point(std::int32_t kind, const std::int32_t box[4], float factor);

// refit_views (declared with the view commands): after the graphics area
// changed, maps the union of the old and new areas (a zoomed single view) or
// lays out and fits again.

// zoom_to_named_window: n < 1 the window shown before the last zoom
// (SYSMOD.previous_window); n >= 1 named window n of zoom_window_table (a
// number past the table's count leaves the mapping as it is).
// VIEWST.window_min/max stay.
void zoom_to_named_window(std::int32_t n);

// The window to fit, VIEWST.window_min/max, as (x min, y min, x max, y max).
void window_words(float w[4]);
void set_window_words(const float w[4]);

// The part of the drawing the graphics area shows now, in current-view
// coordinates, into SYSMOD.previous_window.
void record_previous_window();

// key_in_window_max_min: asks "Xmin", "Ymin", "Xmax", "Ymax"; done 1 when a
// valid window was keyed in and made the window to fit.
void key_in_window_max_min(std::int32_t& done);

// vz05, auto max-min: the step machine over SHRWRK.maxmin_step and
// SHRWRK.maxmin_mode (1 and 11 for automatic extents). Transfers to the
// extents pass and, after the fit, repaints through the command loop.
void vz05();
// fit_views_auto_max_min: vz05 for callers that keep control: runs the
// collecting repaint itself and returns.
void fit_views_auto_max_min();
// fit_views_after_import: automatic extents after an import.
void fit_views_after_import();
// The views fitted to the drawing's extents for a command that goes on
// afterwards (the "Rescale?" answer): the automatic extents collected and
// fitted at once; the command's shared work words of the auto max-min
// (SHRWRK.maxmin_step, maxmin_mode, substep) and its return link are kept.
void fit_views_to_drawing();
