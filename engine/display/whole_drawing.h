// The whole-drawing pass: every entity of the drawing in every view, to the
// screen, to the device that SYSMOD.device names (plot and file output, the
// display-list file) or only into the extents box.
#pragma once

#include <cstdint>

// draw_whole_drawing: mode 1 draws only the selected entities (and leaves
// their marks alone); any other mode draws all and marks the selected ones
// again. A screen pass erases the window first (unless CMDSTA.no_erase is 1)
// and ends with the view borders, the status line and the menu-box panel;
// device output and auto max-min show their message and the progress in
// steps of 20 percent. The abort key stops it with every view word put back.
// Returns nonzero only when it handed over to the string preview.
// Reads and writes CMDSTA (output_target, redraw_request, pick_refresh,
// pass_view, pass_link, ...), DSPSTA (collect_extents, pass_request),
// SYSMOD (pass_done, repaint_pending, screen_changed, ...), ICNTL
// (abort_request, redraw_aborted) and what the walk of all views writes.
std::int32_t draw_whole_drawing(std::int32_t mode);

// The screen made ready for a pass that draws everything again: the prompt
// line words cleared, the window erased, the grey background and the grid
// drawn as the grid words ask, the prompt layout restored.
void prepare_screen_for_redraw();

// The view axes symbol where the view vectors setting asks for it (XOR on
// deep displays: once per redraw).
void draw_view_vectors_when_asked();
// The same, only when the window was erased since the symbol was last
// drawn: the end of a redraw whose passes drew the drawing again.
void redraw_view_vectors_if_erased();

// True once after a whole-drawing screen pass of all entities drew the
// furniture and the selection marks: the end of the redraw (link 84) that
// follows does not draw them again. Clears the mark.
bool take_whole_drawing_furniture();
