// View state: the open drawing's name, the screen mapping of the current view
// (the 34 view-mapping words from scale on, saved and restored as one run by
// multi-view output), the view table of the layout and the graphics area.
// Part of the saved-state image: positions are header-area word numbers;
// reals are single precision.
#pragma once

#include <cstdint>

struct ViewstBlock {
  char drawing_name[28];  // open drawing's name, blank padded, no folder, sheet or extension
  std::int32_t sheet_number;  // 0 no sheet suffix
  float scale;  // pixels per view unit set by the last fit (first of the 34 view-mapping words)
  float screen_scale;  // scale x zoom: pixels per view unit of the current view
  float zoom_ratio;  // screen_scale / default_scale
  float default_scale;  // scale kept when the window to fit has zero size
  float pixel_to_view[4];  // scale x, offset x, scale y, offset y from a pixel to view coordinates
  float world_to_pixel[8];  // rows (a, b, c, d) for x and y: pixel = aX + bY + cZ + d
  float zoom;  // zoom factor relative to the last fit
  float zoom_shift[2];  // screen shift x, y in pixels after zooming
  float fit_offset[2];  // screen offset x, y that centres the fitted window
  float entity_projection[8];  // two rows of four reals mapping CMDSTA.projection_view to pixels
  float view_scale;  // scale of the current view (1.0 when a drawing is opened)
  float window_min[2];  // window to be fitted into the graphics area, view units
  float window_max[2];  // maximum x, y of that window, view units
  std::int32_t defined_views;  // number of views the drawing defines
  std::int32_t view_count;  // entries of the view table (1-4)
  std::int32_t layout_code;  // arrangement code 1-8 of a layout of two to four views
  std::int32_t viewport_code;  // code of the current viewport: 19 + 2 x its index
  std::int32_t active_slot;  // 1-based view-table entry the user works in
  std::int32_t current_view_number;  // number of the current view, shown after "View ="
  std::int32_t current_view;  // id of the current view
  std::int32_t model_view;  // id of the model view
  std::int32_t active_pan;  // designates the pan pair of the active slot
  std::int32_t view_index;  // 1-based index of the view being processed
  std::int32_t view_entity_slot;  // slot of the current view entity in the header pages, counted from 1
  std::int32_t spare_1356[4];  // free (header words 1356-1359)
  std::int32_t screen_min[2];  // lower-left pixel of the graphics area
  std::int32_t screen_max[2];  // upper-right pixel of the graphics area
  std::int32_t window_width;  // client width in pixels
  std::int32_t window_height;  // client height in pixels; y from the top flips to height - y
  std::int32_t base_screen_box[4];  // graphics area when the drawing was opened (xmin, ymin, xmax, ymax)
  std::int32_t view_table[85];  // 17 entries of 5 words: view id, viewport box xmin, ymin, xmax, ymax
  float view_pan[8];  // per layout entry an x, y translation in view units
  float entity_to_pixel[8];  // rows (a, b, c, offset) for x and y, set per entity
  float pixel_box[4];  // x min, y min, x max, y max
  float pixel_step;  // pixels per view unit of the entity being drawn (circle radii)
  float plot_scale;  // display scale on output devices
  float rotation[2];  // in-plane rotation of the screen mapping (1, 0 unrotated)
  float offset[3];  // screen offsets
  float rotation_angle;  // last rotation angle, degrees (30 for a new drawing)
  std::int32_t drawn_box[4];  // screen extents drawn by the display output (empty: 25000, 25000, -25000, -25000)
  std::int32_t off_screen_box[4];  // pixel box of points drawn outside the screen box
  std::int32_t layout_on;  // 1 while the drawing layout is shown
  std::int32_t layout_entity;  // id of the drawing layout record (0 none)
  std::int32_t layout_number;  // entity number of the layout view being worked in, shown in "Work:"
  std::int32_t layout_views[16];  // view numbers of the layout's views (negative: not shown)
  std::int32_t layout_view_count;  // number of entries used in layout_views
  float layout_pixel_scale;  // pixels per drawing unit of a decimal line weight on the layout
  std::int32_t sheet_mode;  // 1 while the placed views of a sheet layout are drawn instead of the view itself
  std::int32_t spare_1513[13];  // free (header words 1513-1525)
  std::int32_t word_1526;  // 1 in every drawing: a reading sets it, a new drawing starts with it
  std::int32_t spare_1527[74];  // free (header words 1527-1600)
  char views_mark[4];  // "INIT" once the words below are in use
  std::int32_t spare_1602[9];  // free (header words 1602-1610)
  std::int32_t view_defaults_1611[6];  // 5, 5, 5, 4, 1, 2 when the table is first set up
  std::int32_t spare_1617[4];  // free (header words 1617-1620)
  std::int32_t work_view;  // id of the work view

  // Other names of words above; new code uses the storage name.
  static std::int32_t& drawing_number;  // = VIEWST.sheet_number
  static float& effective_scale;  // = VIEWST.screen_scale
  static float& display_factor;  // = VIEWST.screen_scale
  static float& pixel_scale;  // = VIEWST.screen_scale
  static float& zoom_scale;  // = VIEWST.screen_scale
  static float& stroke_scale;  // = VIEWST.screen_scale
  static float& tolerance_scale;  // = VIEWST.zoom_ratio
  static float& zoom_factor;  // = VIEWST.zoom
  static std::int32_t& active_view_slot;  // = VIEWST.viewport_code
  static std::int32_t& view_slot;  // = VIEWST.viewport_code
  static std::int32_t& active_view_index;  // = VIEWST.active_slot
  static std::int32_t& current_viewport;  // = VIEWST.active_slot
  static std::int32_t (&offscreen_box)[4];  // = VIEWST.off_screen_box
  static std::int32_t& drawing_layout_mode;  // = VIEWST.layout_on
  static std::int32_t& drawing_layout_entity;  // = VIEWST.layout_entity
  static std::int32_t& grid_snap_choice;  // = ATTMOD.grid_snap_mode
};
