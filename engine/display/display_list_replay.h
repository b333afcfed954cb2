// The quick redraw of the views from the display-list file, which the
// dynamic view command calls after each change of the mapping.
#pragma once

#include <cstdint>

// replay_display_list: redraws the graphics area from the display-list file
// through VIEWST.world_to_pixel. `valid` belongs to the caller: 0 when the
// file is new or has changed (the file is read and up to 10,000 records
// kept in memory); otherwise the memory copy is used when it holds the whole
// file. The replay sets it to 1. With SYSMOD.buffering_mode the drawing
// goes into the off-screen bitmap, shown at the end; otherwise the graphics
// area is erased and drawn as the records are read. The last point drawn
// carries over to the next call.
// Reads VIEWST.world_to_pixel, screen_min, screen_max, CMDSTA.display_mode,
// screen_origin_mode. Writes DSPSCR.screen_colour, CMDSTA.answer_marks,
// CMDSTA.prompt_layout.
void replay_display_list(std::int32_t& valid);

// Points 0..last as one polyline, and n points as n/2 segments, in the
// window or, with SYSMOD.buffering_mode, into the off-screen bitmap.
void draw_replay_polyline(const std::int32_t* x, const std::int32_t* y, std::int32_t& last);
void draw_replay_segments(const std::int32_t* x, const std::int32_t* y, std::int32_t& n);

// Forgets the memory copy and the carried point: a fresh start.
void reset_display_list_replay();
