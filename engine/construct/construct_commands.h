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
// Triangle by corners or centre (link 100).
void construct_triangle();
// Rectangle from two crosshair corners (link 100, item 2).
void construct_rectangle();
// Hexagon by centre and edge or vertex (link 100, item 3).
void construct_hexagon();
// N-Gon with a keyed side count (link 100, item 4).
void construct_ngon();
// Convert Curves (link 98).
void run_convert_curves_cmd();
// Move/Stretch (link 77; move_stretch.cpp).
void run_move_stretch_cmd();
// Trim/Extend curves (link 80; trim_extend.cpp).
void run_trim_extend_cmd();
// The curve edit command (link 74).
void edit_curve_worker();
// The stretch engine (link 78; stretch_engine.cpp): moves the ends of the
// stretch lines that lie on the moved entities by the move vector (a line
// tangent to a moved arc stays tangent), then leaves the vector and the moved
// entities for the transform link. Reads CONREAL.real_params 1-6,
// CONWRK.pick_state, CONWRK.pick2 and the lists of move_stretch.h. Writes
// CMDSTA.transform_vector, CONWRK.transform_count, CONWRK.pick_list and the
// stretched lines and arcs.
void stretch_connected_lines();
// Item 13 of the surface curve menu (link 121).
void surface_curve_item_worker();
// Stores the prepared entity record with eu11 and finishes with eg08 (link 69).
void store_prepared_entity();
// Arc tangent to picked curves (link 62).
void build_arc_tangent_curves();
// The fillet engine (link 65): a step machine on CONWRK.mode_word (1 single,
// 2 multiple on the first entry, 4 after the first redraw, 3 after the
// trimming redraw); solves each fillet, lets link 66 trim and redraw the
// curves, stores the fillets and ends with eg08.
void build_tangent_arc_general();
// Conic engine: computes the stored conic; CONWRK.conic_result 2 when none is to be stored (link 68).
void build_conic_entity(std::int32_t repeat);
