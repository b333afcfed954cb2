// The routines that put pixels on the engine's window. Point lists are two
// arrays of x and y in engine coordinates (origin at the bottom left of the
// window, y upwards) unless a routine says window coordinates; each routine
// first makes its drawing mode current. They do nothing before the window
// exists. No Qt here.
//
// saveview     keep the viewport's pixels in the off-screen bitmap
// restoreview  put them back on the window
#pragma once

#include <cstdint>

using PixelList = const std::int32_t*;

// ---- Lines ----
// Points 0..last as one polyline; the end point's pixel is drawn too.
void draw_polyline(PixelList x, PixelList y, std::int32_t last);
// `count` points as one polyline, the end point's pixel drawn too.
void draw_polyline_end(PixelList x, PixelList y, std::int32_t count);
// `count` points as one polyline without the end point's pixel.
void draw_polyline_n(PixelList x, PixelList y, std::int32_t count);
void draw_polyline_open(PixelList x, PixelList y, std::int32_t count);
// Points 0..last with the second pen.
void draw_polyline_b(PixelList x, PixelList y, std::int32_t last);
// Points 0..last in the highlight mode (exclusive-or).
void draw_xor_polyline(PixelList x, PixelList y, std::int32_t last);
void draw_xor_polyline_b(PixelList x, PixelList y, std::int32_t last);
// `count` points as count/2 separate segments.
void draw_segments(PixelList x, PixelList y, std::int32_t count);
// `segments` segments (2 x segments points) with the second pen.
void draw_segments_b(PixelList x, PixelList y, std::int32_t segments);
// Points 0..last as (last+1)/2 exclusive-or segments clipped to the viewport.
void draw_xor_segments(PixelList x, PixelList y, std::int32_t last);
// Window points (x, y pairs) in `runs` separate polylines of the given lengths.
void draw_polypolyline(const std::int32_t* points, const std::int32_t* run_lengths, std::int32_t runs);
// The segment (x[0], y[0])-(x[1], y[1]) with its end pixel.
void draw_line_end(PixelList x, PixelList y);
void draw_line_end_b(PixelList x, PixelList y);
// A segment between real positions; flag 0 draws it with a flat-ended pen of
// the geometry width, otherwise with the geometry pen.
void draw_thick_line(const float start[2], const float end[2], std::int32_t flag);
void draw_xor_point(std::int32_t x, std::int32_t y);

// ---- Areas ----
// Polygons of window points (x, y pairs) filled together, alternate rule,
// 3 pixels down; with a pattern fill style set they clear or set the bits of
// palette index 8 instead.
void fill_polygons(std::int32_t polygons, const std::int32_t* counts, const std::int32_t* points);
// One polygon of window points, 4 pixels down.
void fill_polygon(std::int32_t count, const std::int32_t* points);
// One polygon of interleaved engine x, y pairs, with the second brush.
void fill_polygon_b(std::int32_t count, const std::int32_t* points);
// A window rectangle (x, y, width, height) with the second brush.
void fill_rect_second_pen(const std::int32_t rect[4]);
// Circles in the box x-r, y-r+4, x+r, y+r+4 (window coordinates).
void draw_circle(std::int32_t x, std::int32_t y, std::int32_t r);
void draw_circle_outline(std::int32_t x, std::int32_t y, std::int32_t r, std::int32_t unused, std::int32_t flag);
// The arc counter-clockwise from the radial of angle a1 to that of a2 (radians).
void draw_arc(std::int32_t x, std::int32_t y, std::int32_t r, float a1, float a2);

// ---- Text and menu area (window coordinates) ----
void draw_text(std::int32_t x, std::int32_t y, const char* text, std::int32_t kind);
void fill_rectangle(std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
void clear_menu_bitmap();
void highlight_menu_item(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
// Engine coordinates.
void erase_text_cell(std::int32_t x, std::int32_t y, std::int32_t width);
void mark_prompt_cursor(std::int32_t x, std::int32_t y, std::int32_t flag);

// ---- Saved view and background image ----
// saveview, save the view: the viewport's pixels of the window copied into
// the off-screen bitmap. Touches no shared words.
void saveview();
// restoreview, restore the view: the pixels saveview kept copied back into
// the viewport. Touches no shared words.
void restoreview();
void blit_back_to_window();
void clear_back_bitmap();
void draw_back_segments(PixelList x, PixelList y, std::int32_t count);
void draw_back_polyline(PixelList x, PixelList y, std::int32_t last);
void set_back_pen_colour(std::int32_t colour);

// ---- Drag image ----
void reset_drag_image();
void reset_drag_image_b();
void add_drag_polyline(std::int32_t last, PixelList x, PixelList y);
void add_drag_polyline_b(PixelList x, PixelList y, std::int32_t last);
void add_drag_segments(PixelList x, PixelList y, std::int32_t count);
void show_drag_image(std::int32_t dx, std::int32_t dy);
void show_drag_image_b(std::int32_t dx, std::int32_t dy);

// Hooks that have nothing to do on this platform.
inline void prepare_drag_overlay() {}
inline void sync_display_mode() {}
// Makes what was drawn visible: the window shows the canvas at its next paint.
void flush_graphics();

// Forgets the menu highlight, the prompt marker and the drag box (window
// layer shutdown).
void reset_primitive_state();
