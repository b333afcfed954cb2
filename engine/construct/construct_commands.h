// Curve construction commands and engines that the command entries call.
// The prompting routines are step machines: each keeps its step in CMDSTA.step
// and leaves by a transfer, or returns when its command is done. The engines
// compute the entity of the running command into CONWRK and CONREAL; they take
// the repeat flag (1 to run as in repeat mode) and the work depth.
#pragma once

#include <cstdint>

// Points: the prompting of the point modes (link 55).
void prompt_point_construction();
// Prompting of the curve-related point modes, picks restricted by type masks (position input, link
// 48).
void prompt_point_on_curve();
// Lines: the prompting of the 19 line modes (link 58).
void prompt_line_construction();
// "Multiple Parallel Lines (Wall)": the wall sub-machine of the line command,
// its state in CMDSTA.drafting_kind; the line command ends when it returns.
void build_wall_lines();
// Arcs/Circles/Fillets: the prompting of the 16 arc modes (link 63).
void prompt_arc_construction();
// Splines: spline point entry (link 67, item 1).
void prompt_spline_construction();
// Conics: the conic prompting (link 67, other items).
void prompt_conic_construction();
// Offset Curve: the curves, the offset distance and "Indicate Side" (link 70, item 2;
// offset_prompting.cpp).
void prompt_offset_curve();
// "Composite Curve": the member curves (link 72).
void prompt_composite_curve();
// String: segment-by-segment entry (link 75); names the next link itself.
void prompt_string_construction();
// "String - Indicate Arc": the arc segment of a string (link 76).
void prompt_string_arc_segment();
// The polygon command (link 100), one worker per item of its option list;
// each returns only when its command ends (polygon_commands.h).
// Triangle: three corners, or stippling copies placed by their centre.
void construct_triangle();
// Rectangle: two corners, or one corner and a delta.
void construct_rectangle();
// Regular hexagon: centre, size and the axis of its sides.
void construct_hexagon();
// Regular polygon of 3 to 20 sides: count, centre, size and side position.
void construct_ngon();
// Convert Curves (link 98).
void run_convert_curves_cmd();
// Move/Stretch (link 77; move_stretch.cpp).
void run_move_stretch_cmd();
// Trim/Extend curves (link 80; trim_extend.cpp).
void run_trim_extend_cmd();
// "Contours" (link 74; contours.cpp): a freehand trace from an indicated
// start, thinned and stored as 2-D strings of at most 508 points.
void trace_contour();
// The stretch engine (link 78; stretch_engine.cpp): moves the ends of the
// stretch lines that lie on the moved entities by the move vector (a line
// tangent to a moved arc stays tangent), then leaves the vector and the moved
// entities for the transform link. Reads CONREAL.real_params 1-6,
// CONWRK.head[5], CONWRK.head[4] and the lists of move_stretch.h. Writes
// CMDSTA.transform_vector, CONWRK.transform_count, CONWRK.pick_list and the
// stretched lines and arcs.
void stretch_connected_lines();
// "Define Lines From Surface" (link 121, item 13; lines_from_surface.cpp):
// replaces a picked surface by lines along its display paths.
void define_lines_from_surface();
// Stores the prepared entity record with eu11 and finishes with eg08 (link 69).
void store_prepared_entity();
// The chamfer engine (link 62): a step machine on CONWRK.mode_word (1 single,
// 2 multiple on the first entry, 4 a chain start, 3 after the trimming
// redraw); makes one chamfer line per corner, lets link 66 trim the lines
// and ends with eg08.
void build_chamfer_line();
// The fillet engine (link 65): a step machine on CONWRK.mode_word (1 single,
// 2 multiple on the first entry, 4 after the first redraw, 3 after the
// trimming redraw); solves each fillet, lets link 66 trim and redraw the
// curves, stores the fillets and ends with eg08.
void build_tangent_arc_general();
// Conic engine: computes the stored conic; CONWRK.conic_result 2 when none is to be stored (link 68).
void build_conic_entity(std::int32_t repeat);
