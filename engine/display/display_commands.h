// Display commands and screen services that the command entries and the return
// to the menu call.
//
//   gru19   menu-box panel
#pragma once

#include <cstdint>
#include <vector>

// The one-walk pass (link 85): the whole-drawing pass (draw_whole_drawing),
// every view drawn in one walk over the live entities, or measured (auto
// max-min, DSPSTA.extents_pass), or sent to a device (CMDSTA.output_target
// 2, SYSMOD.device). Ends at link 84 (an aborted walk too); an auto
// max-min widens the view windows by the measured extents and goes back to
// CMDSTA.resume_link. Reads and writes the display state of the passes,
// CMDSTA.walk_in_progress, the extents words and ICNTL.walk_done,
// redraw_aborted.
[[noreturn]] void compute_view_extents();
// Redraws curve entities after an edit (link 66): edit_and_redraw_curves,
// then back to CMDSTA.previous_link.
[[noreturn]] void redraw_curve_entities();
// The work of link 66 without the transfer. Reads CONWRK.int_params 1-7,
// CONWRK.edit_view, CONREAL.real_params 26-29, 33-34, 39-42,
// trim_point_area, CMDSTA.curve_trim_mode. Writes the edited curves (journal
// 'T' first), CONREAL.real_params 39-46, the screen.
void edit_and_redraw_curves();
// The trim points T1 and T2 (x, y, z each) in the current view, set by the
// commands that transfer to link 66.
extern float trim_point_area[6];

// Whether the redraw after an edit knows how to rewrite a curve of this
// type: points (journalled only), lines, arcs (not subtype 10), conics,
// planar splines, 2-D strings and 3-D splines.
bool curve_redraw_knows(std::int32_t type, std::int32_t subtype);
// Whether the end of the range (else the start) moves: the marker's
// parameter lies at least as near the end. Touches no shared words.
bool trim_moves_end(float t0, float t1, float t_marker);
// The base segment count of a conic trimmed to t0..t1 with sizes a, b.
std::int32_t conic_segment_count(float t0, float t1, float a, float b, float units);
// The reals of a 2-D string of n points (range words 0-1, depth, x, y
// pairs, an optional box) trimmed at parameter t to the point p: an end
// beyond the range is moved, else the string is cut (end side: points 1..k
// then p; start side: p then k+1..n) and a stored box becomes empty. Empty
// when the reals do not hold the string. Touches no shared words.
std::vector<float> rebuild_string_reals(const std::vector<float>& reals, std::int32_t n, float t, bool end_side,
                                        const float p[2]);
// grid: draws the grid of the graphics area.
void grid();
// gru19, menu-box panel: draws the on-screen menu-box panel of display mode 9.
void gru19();
// Redraws the screen furniture after a redraw: the view borders (while
// SYSMOD.view_borders is 1), the status line (outside dialog mode), the
// menu-box panel of display mode 9 and the hook of mode 10, and clears the
// redraw-pending mark as the status line and borders require.
void redraw_screen_furniture();
