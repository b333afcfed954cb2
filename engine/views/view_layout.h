// The layout of the views of the graphics area: the view table, the
// viewport boxes and the screen mapping of each view.
//
// A view-table entry is five words: the view id, then its viewport box
// (x min, y min, x max, y max, screen pixels with y up). View-record words
// are counted from 1 here: 1-9 the rotation rows, 10-12 the translation,
// 13-16 the stored window, 18-20 the depth clipping switch and range.
#pragma once

#include <array>
#include <cstdint>

constexpr std::int32_t VIEW_ENTRY_WORDS = 5;
constexpr std::int32_t MAX_LAYOUT_VIEWS = 4;
// The drawing layout mode of the repaint uses entries up to this one.
constexpr std::int32_t MAX_VIEW_ENTRIES = 17;

// Record words 1-20 of a view (index 0 unused). False, and zeros, when the
// id names no stored view record. Makes the view's page resident.
bool read_view_words(std::int32_t view, std::array<float, 21>& words);

// The arrangement code 1-8 of a layout whose occupied slots are the set bits
// of `occupied` (bit 0 slot 1 ... bit 3 slot 4); 0 when fewer than two slots
// are occupied. Touches no shared words.
std::int32_t layout_code_of_slots(std::uint32_t occupied);

// build_layout_view_table: the views of the first SHRWRK.slot_count slots of
// SHRWRK.view_slots, in slot order, into word 1 of the view-table entries;
// VIEWST.view_count; VIEWST.layout_code from all four slots when two or more
// views result. A view number without a stored record counts as an empty
// slot. Reads SHRWRK, VIEWST.defined_views. Writes VIEWST.view_table,
// VIEWST.view_count, VIEWST.layout_code.
void build_layout_view_table();

// set_view_screen_transform: both rows of VIEWST.world_to_pixel for the view
// of view-table entry CMDSTA.pass_view. Reads VIEWST (screen_scale, zoom,
// view_pan, fit_offset, zoom_shift, view_table) and the view's record.
void set_view_screen_transform();

// set_view_clip_box: DSPSCR.clip_box, the screen box (VIEWST.screen_min and
// VIEWST.screen_max) in the coordinates of the view drawn, for the quick
// rejects of the strokes that test in view coordinates. Every walk sets it
// once it has set a view's mapping and box. Reads VIEWST.world_to_pixel.
void set_view_clip_box();

// use_view_screen_box: entry `v`'s viewport box becomes VIEWST.screen_min and
// VIEWST.screen_max, and set_view_clip_box follows.
void use_view_screen_box(std::int32_t v);

// layout_view_viewports: VIEWST.screen_scale, VIEWST.zoom_ratio, the viewport
// boxes of every entry and the mapping of the active slot (left in
// VIEWST.world_to_pixel and VIEWST.pixel_to_view). Writes CMDSTA.pass_view.
void layout_view_viewports();

// layout_views_from_windows: places the views of a multi-view layout beside
// or above each other (VIEWST.view_pan of entries 2-4) by VIEWST.layout_code
// and makes VIEWST.window_min/max the composite window. The caller fits.
void layout_views_from_windows();

// fit_window_to_screen: fits VIEWST.window_min/max into the graphics area
// (defined with the other fits in view_fit.cpp).
void fit_window_to_screen();
