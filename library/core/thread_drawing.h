// Threads in the side view of a library part, in the form of the modal
// SYSMOD.library_thread_form: 0 no threads, 1 simplified (hidden lines at
// the root diameter), 2 schematic (pairs of short root and long crest
// lines), 3 detail (the saw-tooth profile of a 60-degree thread). The
// threaded shank of a screw or bolt, the tapped hole, and the tapered
// internal and external pipe threads.
//
// Each draws around the part origin (x0, y0) = CONREAL.real_params[0..1] in
// work-view coordinates, appends what it stores to the part list at n (n
// grows by one per entity) and sets its own line classes: the body class,
// class 4 for hidden major diameters, and in the schematic form the heavy
// class (the body class) for root lines and the light class (class 3 under
// a hidden visibility, else class 1) for crest lines. The y offset is added
// to the origin's y for the drawing; the origin is exactly as before
// afterwards.
//
// In the detail form each overwrites its pitch argument with half the
// pitch, and the pipe routines their diameter with the working diameter:
// callers pass copies.
#pragma once

#include <cstdint>

// draw_threaded_shank: the body of a screw or bolt of major diameter D hanging
// from y0 + yoff down over the length DELCOM.length, threaded over its
// lowest T; p is the pitch in the detail form and the end chamfer in the
// others. Nothing under SYSMOD.library_visibility 3 (head only), nor in the
// detail form when p is not below the length.
void draw_threaded_shank(std::int32_t& n, float D, float& p, float T, float yoff);

// draw_tapped_hole: an internal thread of major diameter D and pitch p from y0 +
// yoff up over H.
void draw_tapped_hole(std::int32_t& n, float D, float& p, float H, float yoff);

// draw_pipe_tap_hole: a tapered internal pipe thread from y0 + yoff down over L,
// D the diameter at its mouth, narrowing by 0.0312 per side per unit of
// length.
void draw_pipe_tap_hole(std::int32_t& n, float& D, float& p, float L, float yoff);

// draw_pipe_thread: the tapered external thread of a male pipe end of length T
// below y0 + yoff, threaded over its lowest L; everything below y0 + yoff
// - T + s is left out (s > 0: the part inside a fitting; s = 0 draws the
// whole end with its chamfer p).
void draw_pipe_thread(std::int32_t& n, float& D, float& p, float L, float yoff, float T, float s);

// The classes the schematic form draws in under `visibility`: the root
// lines' heavy class and the crest lines' light class. Touch no shared
// words.
std::int32_t thread_heavy_class(std::int32_t visibility);
std::int32_t thread_light_class(std::int32_t visibility);
